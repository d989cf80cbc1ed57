#pragma once
#include "tqos/properties/colour.h"
#include "tqos/properties/property_link.h"
#include "tqos/system/timer.h"
#include "tqos/text/string.h"
#include "ui/skin/forward.h"
#include "ui/text/multi_line_string.h"
#include "ui/widgets/widget.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

// One undoable step of an edit box: the characters deleted or inserted at
// a position. `overwrite` marks an insertion that replaced a character, so
// that undoing it also undoes the deletion recorded just before it.
class EDIT {
public:
    static constexpr uint8_t DELETION = 0;
    static constexpr uint8_t INSERTION = 1;

    uint8_t kind = DELETION;
    bool overwrite = false;
    int32_t position = 0;
    STRING text;
};

// EDIT_BOX ('edit'): the text-entry widget. A caret and a selection (from
// the anchor to the caret), insert and overwrite modes, an undo history,
// the clipboard and a context menu. After every change the box sends
// itself 'vldt' with 'text'; a handler (an attachment or a parent) that
// refuses it sets 'nvld', and the change is undone. Its owner hears of it
// through the changed ('chev', optionally delayed by 'eved'), return
// ('rtev'), edit ('edev', on losing the focus with a text other than the
// one the owner set or was handed last), scroll ('scev') and invalid
// ('einv') events. Return sends the return event whatever the text (a
// dialog's box answers like OK, a filter box applies its filter), except
// to an owner that gave the box one event for both Return and leaving: it
// stores the text either way, so Return too hands over only a text other
// than the owner's (Return with nothing changed stores nothing, as
// leaving does). Once the return or the edit event has handed the text
// over, or Return found nothing to hand over, the box's own undo history
// is empty, so that Undo goes on to the owner (the program's undo of the
// stored value).
//
// Hidden text ("hide_text") draws as asterisks, single- and multi-line,
// and never goes to the clipboard.
//
// When a menu, a dialog or another screen takes the keys for a while
// ('focl' without FOCUS_TAKEN), the box hands over what was typed so far,
// so that nothing typed is lost whatever the command leads to, and the
// typing is put aside; the user finishes it with Return or by going on to
// another widget. Around each hand-over it tells its parents (the screen)
// with TYPING_NOTICE, so that whoever stores the text can take back what
// was stored while the typing was put aside before the finished text is
// stored: the value then ends as typing it at once ends. A text taken
// back is handed over whatever it is. While the typing is put aside the
// box shows what the user typed, with its caret, whatever the owner shows
// for what it stored (a number held up to its lowest): the owner showing
// that again leaves the typing shown, unless the hearer of the notices
// answers STILL_PUT_ASIDE that the typing is put aside no more (what it
// stored has since been undone, or the record is another); any other text
// the owner sets ends it.
//
// Its KEYS_PLACE is its text, caret and anchor, and whether the typing is
// put aside with the owner's text: a box given back the keys on a screen
// shown again keeps typing where the user left off, rather than over the
// text selected whole as its owner set it, and a typing put aside shows
// again as the user left it.
class EDIT_BOX : public WIDGET {
public:
    static constexpr uint32_t TYPING_NOTICE = four_char_code("typg");
    static constexpr PROPERTY_CODE TYPING_PHASE = four_char_code("phas");
    // Set on the FINISHING notice by the hearer that took back what was
    // stored while the typing was put aside.
    static constexpr PROPERTY_CODE TYPING_TAKEN_BACK = four_char_code("tkbk");
    // Set on the STILL_PUT_ASIDE notice by the hearer for whom the typing
    // is put aside no more.
    static constexpr PROPERTY_CODE TYPING_ENDED = four_char_code("tend");
    enum TYPING_PHASE_VALUE : int32_t { PUTTING_ASIDE, PUT_ASIDE, FINISHING, FINISHED, STILL_PUT_ASIDE };

    EDIT_BOX();
    ~EDIT_BOX() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
    static void register_property_names();

    bool handle_message(uint32_t id, EVENT& event) override;
    void set_layout_rectangle(const RECTANGLE& new_rectangle) override;
    int16_t get_preferred_width() override { return -1; }
    int16_t get_preferred_height() override { return -1; }
    void draw_content(IMAGE_BASE& image) override;
    bool is_navigable() override { return true; }
    // One action, "Edit Text", which opens the on-screen keyboard on the
    // box's text; its answer comes back as 'dUPD'.
    bool add_navigation_actions(TYPED_LIST& actions) override;
    bool do_navigation_action(const PROPERTY_VALUE_LIST& action) override;
    bool get_navigation_state(TYPED_VALUE&) override { return false; }
    bool set_navigation_state(const TYPED_VALUE&) override { return false; }
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    // [SECTION] Editing
    void set_caret(int32_t position, int32_t new_anchor);
    void insert_character(char16_t character);
    void delete_selection();
    void record_undo(const STRING& characters, uint8_t kind);
    void undo();
    void text_changed(bool force);
    void select_all(bool caret_at_end);
    void paste();
    // The selected characters to the clipboard; hidden text never goes.
    void copy_selection();

    const STRING& get_text() const { return text.get_text(); }
    int32_t get_caret() const { return caret; }
    int32_t get_anchor() const { return anchor; }
    bool has_selection() const { return anchor >= 0 && anchor != caret; }
    int32_t selection_start() const { return has_selection() ? std::min(anchor, caret) : caret; }
    int32_t selection_end() const { return has_selection() ? std::max(anchor, caret) : caret; }
    bool is_overwrite() const { return overwrite; }
    size_t undo_count() const { return history.size(); }
    bool is_multiline() const { return multiline; }
    // The caret position at a point, -1 above or below the text; hidden
    // text is hit by its asterisks.
    int32_t hit_test(COORDINATE point);
    // The text as drawn: asterisks for hidden text.
    STRING get_shown_text() const;
    RECTANGLE get_content_rectangle();
    int16_t get_scroll_offset() const { return scroll_x; }
    int32_t get_row_count(const RECTANGLE& area)
    {
        text.layout_if_needed(area);
        return text.line_count();
    }
    int32_t get_rows_fitting(const RECTANGLE& area) { return text.lines_fitting(area); }

    virtual APPEARANCE* get_frame(int32_t index);
    FONT_SPEC& get_font() { return text.get_font(); }

private:
    bool handle_key(EVENT& event);
    bool handle_composition(char16_t character, int32_t flags);
    void backspace(uint32_t modifiers);
    void delete_forward(uint32_t modifiers);
    void move_horizontally(bool right, uint32_t modifiers);
    void move_vertically(bool down, uint32_t modifiers);
    void move_to_row_edge(bool end, uint32_t modifiers);
    // Line and column of a position in the laid-out text.
    void locate(int32_t position, int32_t& line, int32_t& column);
    void send_link_event(EVENT_LINK& link, PROPERTY_CODE code, const TYPED_VALUE& value);
    void send_changed_event();
    // Sends the return or edit event with the text, when the box has one;
    // its undo history then ends.
    void hand_over_text(EVENT_LINK& link);
    // The keys are taken for a while: what was typed is handed over, with
    // the notices around it.
    void put_typing_aside();
    // The user is done with the text: the link's event, with the notices
    // around it; `only_changed` hands over only a text the owner has not
    // got, unless what the putting aside stored was taken back.
    void finish_typing(EVENT_LINK& link, bool only_changed);
    // The notice of the phase to the box's parents; whether the hearer
    // took back what the typing stored while put aside.
    bool send_typing_notice(TYPING_PHASE_VALUE phase);
    // Whether the hearer of the notices holds the typing put aside still
    // (STILL_PUT_ASIDE not answered with TYPING_ENDED).
    bool hearer_holds_typing_put_aside();
    // The text the user typed shown again, with its caret and anchor, over
    // what the owner shows for what it stored.
    void show_typing_put_aside(const STRING& typed, int32_t typed_caret, int32_t typed_anchor);
    // The link's event, when the text is not the one its owner last set
    // or was handed.
    void hand_over_changed_text(EVENT_LINK& link);
    // Whether the owner gave Return and leaving the box one event.
    bool return_ends_the_edit() const;
    void hand_over_on_return();
    void lose_focus_quietly();
    void scroll_to_caret(bool upwards);
    void set_multiline(bool on);
    void replace_text(const STRING& new_text);
    // The caret and selection given back from KEYS_PLACE.
    void put_keys_back(const TYPED_VALUE& place);
    int32_t text_x_of(int32_t position);

    bool caret_visible = false;
    TIMER blink_timer { TIMER::COUNTING, 500 };
    TIMER change_delay_timer { TIMER::COUNTING, 1 };
    bool change_delay_armed = true;
    int32_t anchor = -1;
    int32_t caret = 0;
    bool overwrite = false;
    bool multiline = false;
    bool allow_newlines = true;
    bool focused = false;
    bool show_cursor_with_selection = true;
    bool show_selection_when_not_focussed = false;
    bool select_on_focus = false;
    bool auto_select = true;
    bool hide_text = false;
    bool composing = false;
    int16_t scroll_x = 0;
    COLOUR selection_colour;
    EVENT_LINK changed_link { four_char_code("chev") };
    EVENT_LINK return_link { four_char_code("rtev") };
    EVENT_LINK scroll_link { four_char_code("scev") };
    EVENT_LINK edit_link { four_char_code("edev") };
    EVENT_LINK invalid_link { four_char_code("einv") };
    MULTI_LINE_STRING text;
    MULTI_LINE_STRING masked;
    // The text the owner last set (the 'text' property) or was handed (the
    // return or edit event): leaving the box hands over only another one,
    // and so does Return when it ends the edit.
    STRING owners_text;
    // The text shown is a typing put aside: handed over, the owner holding
    // what it stored of it, and not finished.
    bool typing_put_aside = false;
    std::vector<EDIT> history;
    std::unique_ptr<APPEARANCE> own_frames[2];
};
