/*
 * Lets the user edit a text of one row or many, and keeps track of what its owner already holds.
 * Keys, mouse and menu commands enter through handle_message and change text, caret and anchor; an
 * edit then passes through text_changed, which lays out the rows, asks for validation and
 * announces the change. The steps in history serve both Undo and the refusal of an invalid text.
 * When the box is left, finish_typing or put_typing_aside hands the text over, and owners_text
 * lets an unchanged text be held back. An anchor of -1 means that nothing is selected.
 */
#include "ui/controls/edit_box.h"

#include "tqos/platform/platform_services.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/properties/widget_property_names.h"
#include "tqos/system/error_report.h"
#include "tqos/system/image_base.h"
#include "ui/controls/menu_item.h"
#include "ui/dialogs/keyboard_dialog.h"
#include "ui/screens/screen.h"
#include "ui/skin/appearance.h"
#include "ui/skin/skin.h"

#include <algorithm>
#include <string>

// These codes name properties of the box and also values carried inside its events, so code that
// sends to it depends on them. A shorter name is filled up with spaces to four characters, as in
// "id  ".
static constexpr PROPERTY_CODE TEXT = four_char_code("text");
static constexpr PROPERTY_CODE VALUE = four_char_code("valu");
static constexpr PROPERTY_CODE TOP_LINE = four_char_code("topl");
static constexpr PROPERTY_CODE MULTILINE = four_char_code("mlti");
static constexpr PROPERTY_CODE HIDE_TEXT = four_char_code("hdtx");
static constexpr PROPERTY_CODE INVALID = four_char_code("nvld");
static constexpr PROPERTY_CODE AUTO_SELECT = four_char_code("auts");
static constexpr PROPERTY_CODE ASK_FOR_FOCUS = four_char_code("afoc");
static constexpr PROPERTY_CODE ALLOW_NEWLINES = four_char_code("alnl");
static constexpr PROPERTY_CODE SHOW_CURSOR_WITH_SELECTION = four_char_code("scws");
static constexpr PROPERTY_CODE SHOW_SELECTION_UNFOCUSSED = four_char_code("swnf");
static constexpr PROPERTY_CODE SELECT_ON_FOCUS = four_char_code("sonf");
static constexpr PROPERTY_CODE CHANGE_DELAY = four_char_code("eved");
static constexpr PROPERTY_CODE CURSOR = four_char_code("curs");
static constexpr PROPERTY_CODE KEY = four_char_code("key ");
static constexpr PROPERTY_CODE CODE = four_char_code("code");
static constexpr PROPERTY_CODE MODIFIERS = four_char_code("mods");
static constexpr PROPERTY_CODE INPUT_FLAGS = four_char_code("inpf");
static constexpr PROPERTY_CODE POSITION = four_char_code("posn");
static constexpr PROPERTY_CODE ITEMS = four_char_code("itms");
static constexpr PROPERTY_CODE ID = four_char_code("id  ");
static constexpr PROPERTY_CODE DISABLED = four_char_code("disa");
static constexpr PROPERTY_CODE UPDATE = four_char_code("uped");
static constexpr PROPERTY_CODE CARET = four_char_code("crps");
static constexpr PROPERTY_CODE ANCHOR = four_char_code("anch");
static constexpr PROPERTY_CODE PUT_ASIDE_OVER = four_char_code("asid");

// Bits of the MODIFIERS value in a key event. Several can be set at once, so they are tested with
// masks: 3 is Shift together with Ctrl.
static constexpr uint32_t SHIFT = 1;
static constexpr uint32_t CTRL = 2;
static constexpr uint32_t ALT = 4;

static constexpr uint32_t LEFT_CENTRE_Y = 6;
static constexpr uint32_t LEFT_TOP = 20;

// One composition at a time for the whole program, as there is one
// keyboard.
static bool composition_open = false;

// Gives the frame used by boxes that have none of their own: index 0 for a single row, 1 for
// multiline. It is made at the first request and then stays in the static array for all later
// callers, so a caller must not delete it.
static APPEARANCE* shared_frame(int32_t index)
{
    static APPEARANCE* frames[2] = {};
    static const char* const names[2] = { "edit_box/frame", "edit_box/multi" };
    if (!frames[index])
        frames[index]
            = new APPEARANCE(STRING(names[index]), /*use_over=*/true, /*fixed_width=*/false, /*fixed_height=*/false);
    return frames[index];
}

// The real text and its masked twin get the same alignment and font, because the twin is measured
// and drawn in place of the text while the text is hidden.
EDIT_BOX::EDIT_BOX()
{
    const SKIN& skin = get_skin();
    set_width(int16_t(skin.default_control_width));
    set_height(int16_t(skin.default_control_height));
    set_flags(0x20008e00, true);
    text.set_alignment(LEFT_CENTRE_Y);
    text.set_multiline(false);
    masked.set_alignment(LEFT_CENTRE_Y);
    masked.set_multiline(false);
    text.get_font().init_from_skin(FONT_SPEC_FLAGS::TEXT);
    masked.get_font().init_from_skin(FONT_SPEC_FLAGS::TEXT);
    selection_colour = COLOUR::from_named_colour(SYMBOL("hilight"));
    // A period of 0 from the skin is raised to 1; with 0 the caret would count as due for a blink
    // at every update, even with no time gone by.
    blink_timer.set_period(std::max<uint32_t>(skin.caret_period, 1));
}

// Defined where APPEARANCE is a complete type, which the unique pointers in own_frames need to
// delete their frames.
EDIT_BOX::~EDIT_BOX() = default;

const PERSISTENT_CLASS_INFO& EDIT_BOX::class_info()
{
    return CLASS_INFO_TEMPLATE<EDIT_BOX>::instance(four_char_code("edit"), four_char_code("widg"), "EDIT_BOX");
}

// Ties the words a layout may use to property codes. The four event words have no case in the
// switches of get_property and set_property; those methods offer a code to the event links before
// they reach the switch.
void EDIT_BOX::register_property_names()
{
    static constexpr PROPERTY_WORD words[] = {
        { "multiline", MULTILINE },
        { "return_event", four_char_code("rtev") },
        { "edit_event", four_char_code("edev") },
        { "scroll_event", four_char_code("scev") },
        { "invalid_event", four_char_code("einv") },
        { "hide_text", HIDE_TEXT },
        { "invalid", INVALID },
        { "auto_select", AUTO_SELECT },
        { "ask_for_focus", ASK_FOR_FOCUS },
        { "allow_newlines", ALLOW_NEWLINES },
        { "show_cursor_with_selection", SHOW_CURSOR_WITH_SELECTION },
        { "show_selection_when_not_focussed", SHOW_SELECTION_UNFOCUSSED },
        { "select_on_focus", SELECT_ON_FOCUS },
    };
    register_property_words(words);
}

// A frame set for this box through the "aprn" property goes before the shared one. Its images are
// loaded at the first use, so even asking for the content rectangle can trigger the loading.
APPEARANCE* EDIT_BOX::get_frame(int32_t index)
{
    APPEARANCE* frame = own_frames[index] ? own_frames[index].get() : shared_frame(index);
    if (!frame->is_loaded())
        frame->load_images();
    return frame;
}

RECTANGLE EDIT_BOX::get_content_rectangle()
{
    RECTANGLE area = rectangle();
    if (APPEARANCE* frame = get_frame(multiline ? 1 : 0))
        frame->get_content_rectangle(get_flags(), area, /*inward=*/true, /*apply_fixed=*/false);
    return area;
}

// The rows depend on the rectangle, so the text is laid out again at once. The masked twin is laid
// out when it is next drawn or hit-tested.
void EDIT_BOX::set_layout_rectangle(const RECTANGLE& new_rectangle)
{
    WIDGET::set_layout_rectangle(new_rectangle);
    text.layout(get_content_rectangle());
}

// Hidden text becomes one star for each character, with newlines kept: "ab\ncd" is shown as
// "**\n**". The length stays the same, so caret and anchor positions hold for both strings.
STRING EDIT_BOX::get_shown_text() const
{
    if (!hide_text)
        return text.get_text();
    STRING stars;
    for (int32_t i = 0; i < text.get_text().get_length(); ++i)
        stars.append_char(text.get_text().char_at(i) == u'\n' ? u'\n' : u'*');
    return stars;
}

// Switching the mode also resets auto_select, on for a single row and off for multiline. A caller
// that wants it otherwise must set auto_select after multiline, or its choice is overwritten.
void EDIT_BOX::set_multiline(bool on)
{
    multiline = on;
    text.set_multiline(on);
    masked.set_multiline(on);
    text.set_alignment(on ? LEFT_TOP : LEFT_CENTRE_Y);
    masked.set_alignment(on ? LEFT_TOP : LEFT_CENTRE_Y);
    auto_select = !on;
}

// [SECTION] Events

void EDIT_BOX::send_link_event(EVENT_LINK& link, PROPERTY_CODE code, const TYPED_VALUE& value)
{
    EVENT* configured = link.get_event();
    if (!configured)
        return;
    // The value goes into a copy, so the configured event stays as the layout set it, and the copy
    // outlives a handler that changes the link while the event is on its way. A code of 0 sends
    // the event without an added value.
    EVENT event(*configured);
    if (code != 0)
        event.set(code, value);
    send_event_to_target(event);
}

void EDIT_BOX::send_changed_event() { send_link_event(changed_link, TEXT, TYPED_VALUE(get_text())); }

// Without a configured event nothing is handed over, and history and owners_text stay as they are,
// so the box can still undo the typing itself.
void EDIT_BOX::hand_over_text(EVENT_LINK& link)
{
    if (!link.get_event())
        return;
    send_link_event(link, TEXT, TYPED_VALUE(get_text()));
    // What was typed is the owner's now (a stored field is one step of the
    // program's own undo): Undo in the box goes on to the owner instead of
    // taking the typing apart behind the stored value. The owner may have
    // shown another text while it took this one (what it stored).
    history.clear();
    owners_text = get_text();
}

void EDIT_BOX::hand_over_changed_text(EVENT_LINK& link)
{
    // Text the owner put there, or was handed already, is his: handing it
    // over again would make him store what he holds (a step of the
    // program's undo that changes nothing, and Redo gone after an undo).
    if (get_text() == owners_text)
        return;
    hand_over_text(link);
}

// Both events must be configured and equal. With only a return event set this is false, and Return
// then hands the text over whether it has changed or not.
bool EDIT_BOX::return_ends_the_edit() const
{
    const EVENT* returned = return_link.get_event();
    const EVENT* edited = edit_link.get_event();
    return returned && edited && returned->equals(*edited);
}

void EDIT_BOX::hand_over_on_return()
{
    if (!return_ends_the_edit()) {
        finish_typing(return_link, /*only_changed=*/false);
        return;
    }
    // An owner that hears Return as it hears the box left (one event for
    // both: the text is done, store it) gets only a text it has not got,
    // as when the box is left. The edit has ended all the same: what was
    // typed and taken back is not the box's to undo any more, and Undo
    // goes on to the owner.
    finish_typing(return_link, /*only_changed=*/true);
    history.clear();
}

// Sends the phase through the box's own handle_event and reads the answer from the same notice: a
// hearer replies by setting TYPING_TAKEN_BACK in it. With no reply the result rests on the flag
// being absent, which callers take as no.
bool EDIT_BOX::send_typing_notice(TYPING_PHASE_VALUE phase)
{
    EVENT notice(TYPING_NOTICE, 0);
    notice.set(TYPING_PHASE, TYPED_VALUE(int32_t(phase)));
    handle_event(notice);
    return notice.get_bool(TYPING_TAKEN_BACK);
}

// Asks whether the typing put aside still counts. A hearer says no by setting TYPING_ENDED in the
// notice; if nobody answers, the typing is held to be still put aside.
bool EDIT_BOX::hearer_holds_typing_put_aside()
{
    EVENT notice(TYPING_NOTICE, 0);
    notice.set(TYPING_PHASE, TYPED_VALUE(int32_t(STILL_PUT_ASIDE)));
    handle_event(notice);
    return !notice.get_bool(TYPING_ENDED);
}

// Puts the user's unfinished text back in the box without touching owners_text, so that it still
// differs from what the owner holds and is handed over when the typing ends. replace_text would
// not do here, as it may select the whole text and clears the history.
void EDIT_BOX::show_typing_put_aside(const STRING& typed, int32_t typed_caret, int32_t typed_anchor)
{
    typing_put_aside = true;
    if (typed != get_text()) {
        text.set_text(typed);
        text.layout(get_content_rectangle());
    }
    // The old caret belongs to the text shown until now and may lie past the end of the restored
    // one, so it is brought inside before set_caret compares against it.
    anchor = -1;
    caret = std::min(caret, typed.get_length());
    set_caret(typed_caret, typed_anchor);
    invalidate();
}

// Lets the owner store the text while the user keeps what he typed. Say the owner takes nothing
// below 10 and the user typed "5": the owner gets "5" and shows "10", which becomes owners_text,
// and then "5" is shown again with its caret and selection. When the typing is finished later, "5"
// differs from "10" and is handed over once more. A text equal to owners_text is not put aside at
// all.
void EDIT_BOX::put_typing_aside()
{
    if (!edit_link.get_event() || get_text() == owners_text)
        return;
    // Text, caret and anchor are copied before the first notice, since the owner may replace all
    // three while it takes the text.
    const STRING typed = get_text();
    const int32_t typed_caret = caret;
    const int32_t typed_anchor = anchor;
    // What the owner shows for what it stores now is its own, even where
    // the typing was put aside before.
    typing_put_aside = false;
    send_typing_notice(PUTTING_ASIDE);
    hand_over_text(edit_link);
    send_typing_notice(PUT_ASIDE);
    // The owner shows what it stored, which may be another text (a number
    // held up to its lowest): the user has not finished, and goes on from
    // what he typed.
    show_typing_put_aside(typed, typed_caret, typed_anchor);
}

// Ends the typing in a fixed order: the FINISHING notice, the hand-over, the FINISHED notice. If a
// hearer answers the first with TYPING_TAKEN_BACK, the text is handed over even when it equals
// owners_text, because the comparison alone would hold it back.
void EDIT_BOX::finish_typing(EVENT_LINK& link, bool only_changed)
{
    // What the owner shows of the finished text is the box's to show.
    typing_put_aside = false;
    if (send_typing_notice(FINISHING) || !only_changed)
        hand_over_text(link);
    else
        hand_over_changed_text(link);
    send_typing_notice(FINISHED);
}

// [SECTION] Editing

void EDIT_BOX::set_caret(int32_t position, int32_t new_anchor)
{
    // The position is clamped, so callers may pass a target one before the start or one past the
    // end. An anchor of -1 passes through unchanged as the sign for no selection; any other is
    // only limited at the upper end.
    const int32_t length = get_text().get_length();
    position = std::clamp(position, 0, length);
    if (new_anchor != -1)
        new_anchor = std::min(new_anchor, length);
    if (new_anchor == anchor && position == caret)
        return;
    const bool moved_back = position < caret;
    anchor = new_anchor;
    caret = position;
    if (multiline)
        scroll_to_caret(moved_back);
    // A selection that has shrunk to nothing is dropped, so set_caret(3, 3) leaves the caret at 3
    // and the anchor at -1.
    if (anchor == caret)
        anchor = -1;
    // A moved caret is shown at once and its blinking starts over, so that it does not vanish in
    // the middle of a run of key presses.
    if (focused) {
        caret_visible = true;
        blink_timer.restart();
    }
    invalidate();
}

// Call this while the caret still stands where the characters go in, since the step takes its
// position from it. delete_selection sets the position itself afterwards.
void EDIT_BOX::record_undo(const STRING& characters, uint8_t kind)
{
    EDIT step;
    step.kind = kind;
    step.overwrite = false;
    step.position = has_selection() && anchor > caret ? std::max(anchor, caret) : caret;
    step.text = characters;
    history.push_back(step);
}

// Removes the selection or, when there is none, the one character after the caret; backspace and
// delete_forward rely on the second case. In "abcd" with anchor 1 and caret 3 the range is 1 to 3,
// "bc" goes and the caret ends at 1. At the end of the text the range is empty and no step is
// recorded.
void EDIT_BOX::delete_selection()
{
    STRING content = get_text();
    int32_t from = caret;
    int32_t to = caret + 1;
    if (has_selection()) {
        from = selection_start();
        to = selection_end();
        if (caret > anchor)
            caret = anchor;
    }
    anchor = -1;
    invalidate();
    to = std::min(to, content.get_length());
    if (from >= to)
        return;
    // The end given to substring and remove_range is the last character itself, hence to - 1.
    record_undo(content.substring(from, to - 1), EDIT::DELETION);
    history.back().position = from;
    content.remove_range(from, to - 1);
    text.set_text(content);
    caret = from;
    text_changed(/*force=*/false);
}

// Each typed character is a step of its own in the history. A selection is deleted first and makes
// a separate step, so undoing the character leaves the selected text still deleted until the next
// undo.
void EDIT_BOX::insert_character(char16_t character)
{
    bool overwrote = false;
    if (has_selection()) {
        delete_selection();
    } else if (overwrite && caret < get_text().get_length()) {
        // Overwriting selects the next character and deletes it. In "abc" with the caret at 1,
        // typing X records the deletion of "b" at 1 and then the insertion of "X" at 1, giving
        // "aXc".
        anchor = caret + 1;
        delete_selection();
        overwrote = true;
    }
    STRING content = get_text();
    record_undo(STRING(&character, 1), EDIT::INSERTION);
    // The extra undo step belongs only to an insertion that really
    // replaced a character.
    history.back().overwrite = overwrote;
    content.insert_char(caret, character);
    text.set_text(content);
    ++caret;
    text_changed(/*force=*/false);
}

// Takes back the latest step and passes the result through text_changed, so an undone text is
// validated and announced like a typed one. No step is kept for redoing it.
void EDIT_BOX::undo()
{
    if (history.empty())
        return;
    const EDIT step = history.back();
    history.pop_back();
    STRING content = get_text();
    if (step.kind == EDIT::INSERTION) {
        // A paste can record an empty insertion, for which the range would end before it starts.
        if (step.text.get_length() > 0)
            content.remove_range(step.position, step.position + step.text.get_length() - 1);
        text.set_text(content);
        // The insertion came with a deletion recorded just before it, so both are undone together.
        // For "aXc" made from "abc", the first pass leaves "ac" and the second puts "b" back at 1,
        // with the caret after it at 2.
        if (step.overwrite && !history.empty()) {
            undo();
            return;
        }
        caret = std::min(step.position, content.get_length());
    } else {
        content.insert(step.position, step.text.get_chars(), step.text.get_length());
        text.set_text(content);
        caret = step.position + step.text.get_length();
    }
    anchor = -1;
    text_changed(/*force=*/false);
}

// The common end of edits, to be called after text, caret and history are up to date: a refused
// text is undone by means of the newest history step. With force the change event is sent without
// waiting for the delay.
void EDIT_BOX::text_changed(bool force)
{
    text.layout(get_content_rectangle());
    EVENT check(four_char_code("vldt"), 0);
    check.set(TEXT, TYPED_VALUE(get_text()));
    handle_event(check);
    // A hearer refuses the text by setting INVALID in the check event. undo calls text_changed
    // again for the earlier text, and as each round removes a step, the recursion ends at the
    // latest with an empty history. The refused text itself is not announced; the beep sounds when
    // nobody handles the invalid event.
    if (check.get(INVALID).as_bool()) {
        const size_t before = history.size();
        undo();
        bool handled = false;
        if (EVENT* configured = invalid_link.get_event()) {
            EVENT invalid(*configured);
            handled = send_event_to_target(invalid);
        }
        if (!handled)
            play_warning_beep();
        (void)before;
        return;
    }
    // With a delay, typing is announced once it pauses. For a delay of 500, the first key clears
    // change_delay_armed and restarts the timer, a key 300 later restarts it again, and the update
    // that finds 500 gone since then sends one event. If a key comes after the time is up but
    // before such an update, the event is sent right here.
    const uint32_t delay = change_delay_timer.get_period();
    if (force || delay <= 1) {
        send_changed_event();
    } else if (change_delay_armed) {
        change_delay_armed = false;
        change_delay_timer.restart();
    } else if (change_delay_timer.elapsed() < int32_t(delay)) {
        change_delay_timer.restart();
    } else {
        send_changed_event();
    }
    if (multiline)
        scroll_to_caret(!history.empty() && history.back().kind == EDIT::DELETION);
    invalidate();
}

// The flag chooses which end the caret stands at. In a multiline box that also decides what is in
// view, because set_caret scrolls to the caret.
void EDIT_BOX::select_all(bool caret_at_end)
{
    const int32_t length = get_text().get_length();
    if (caret_at_end)
        set_caret(length, 0);
    else
        set_caret(0, length);
}

void EDIT_BOX::copy_selection()
{
    // A hidden text must not reach the clipboard, where it could be read in the clear.
    if (!has_selection() || hide_text)
        return;
    const STRING selected = get_text().substring(selection_start(), selection_end() - 1);
    platform_set_clipboard_text(selected.view());
}

void EDIT_BOX::paste()
{
    if (has_selection())
        delete_selection();
    std::u16string clipboard;
    platform_get_clipboard_text(clipboard);
    STRING kept;
    // Characters below 32 are left out, newlines and tabs among them, so "one\ntwo" is pasted as
    // "onetwo".
    for (char16_t character : clipboard)
        if (character >= 32)
            kept.append_char(character);
    // The whole paste is one step, so a single Undo removes it. A selection it replaced was
    // recorded before as a step of its own.
    record_undo(kept, EDIT::INSERTION);
    STRING content = get_text();
    content.insert(caret, kept.get_chars(), kept.get_length());
    text.set_text(content);
    caret += kept.get_length();
    text_changed(/*force=*/false);
}

// Shows a text that did not come from typing, without validation and without a change event; a
// caller that needs these calls text_changed afterwards. With auto_select the whole text is
// selected, so the next character typed replaces it.
void EDIT_BOX::replace_text(const STRING& new_text)
{
    text.set_text(new_text);
    anchor = -1;
    const int32_t length = get_text().get_length();
    if (auto_select) {
        caret = length;
        anchor = length > 0 ? 0 : -1;
    } else {
        caret = std::min(caret, length);
    }
    // The recorded positions fit only the text they were made in; applied to the new one they
    // would cut or insert at the wrong places.
    history.clear();
    text.layout(get_content_rectangle());
    invalidate();
}

// [SECTION] Keys and caret movement

void EDIT_BOX::locate(int32_t position, int32_t& line, int32_t& column)
{
    // The rows are searched from the last to the first for one that starts at or before the
    // position. With rows starting at 0, 4 and 9, position 6 is row 1, column 2, and position 9 is
    // row 2, column 0. Without any rows the answer is row 0 with the position as its column.
    text.layout_if_needed(get_content_rectangle());
    line = 0;
    column = position;
    for (int32_t i = text.line_count() - 1; i >= 0; --i) {
        const int32_t start = text.position_of(i, 0);
        if (start <= position) {
            line = i;
            column = position - start;
            return;
        }
    }
}

void EDIT_BOX::move_horizontally(bool right, uint32_t modifiers)
{
    const bool extend = (modifiers & SHIFT) != 0;
    int32_t target = caret;
    if (modifiers & CTRL)
        target = right ? get_text().find_word_end(caret) : get_text().find_word_start(caret);
    else if (!extend && has_selection())
        target = right ? selection_end() + 1 : selection_start() - 1;
    else
        target = caret + (right ? 1 : -1);
    // With Shift an existing anchor stays and a new selection starts at the present caret; without
    // Shift the selection is dropped. The target may be out of range by now, which set_caret
    // corrects.
    set_caret(target, extend ? (anchor >= 0 ? anchor : caret) : -1);
}

void EDIT_BOX::move_to_row_edge(bool end, uint32_t modifiers)
{
    const bool extend = (modifiers & SHIFT) != 0;
    int32_t target = 0;
    if (modifiers & CTRL) {
        target = end ? get_text().get_length() : 0;
    } else {
        int32_t line = 0;
        int32_t column = 0;
        locate(caret, line, column);
        // The end of a row is taken as one before the start of the next, which puts the caret in
        // front of the newline. In "hello\nworld" the second row starts at 6, so End from position
        // 2 goes to 5.
        if (!end)
            target = caret - column;
        else if (line + 1 < text.line_count())
            target = text.position_of(line + 1, 0) - 1;
        else
            target = get_text().get_length();
    }
    set_caret(target, extend ? (anchor >= 0 ? anchor : caret) : -1);
}

// Keeps the column counted in characters, not in pixels. On the first or last row the caret has
// nowhere to go and stays, though without Shift the selection is still dropped.
void EDIT_BOX::move_vertically(bool down, uint32_t modifiers)
{
    int32_t line = 0;
    int32_t column = 0;
    locate(caret, line, column);
    const int32_t wanted = line + (down ? 1 : -1);
    int32_t target = caret;
    if (wanted >= 0 && wanted < text.line_count()) {
        const int32_t start = text.position_of(wanted, 0);
        const int32_t end = wanted + 1 < text.line_count() ? text.position_of(wanted + 1, 0) - 1
                                                           : get_text().get_length();
        // A shorter row stops the caret at its end: from column 7 to a row that starts at 10, with
        // the next one at 14, the target is the smaller of 17 and 13. The wider column is not
        // remembered for the next move.
        target = std::min(start + column, end);
    }
    const bool extend = (modifiers & SHIFT) != 0;
    set_caret(target, extend ? (anchor >= 0 ? anchor : caret) : -1);
}

void EDIT_BOX::backspace(uint32_t modifiers)
{
    if (get_text().is_empty())
        return;
    if (modifiers & CTRL) {
        anchor = get_text().find_word_start(caret);
        if (anchor == caret)
            anchor = -1;
        return;
    }
    if (has_selection()) {
        delete_selection();
        return;
    }
    if (caret == 0)
        return;
    // With the caret moved back and no anchor, delete_selection removes the character after the
    // caret, which is the one that stood before it.
    --caret;
    anchor = -1;
    delete_selection();
}

void EDIT_BOX::delete_forward(uint32_t modifiers)
{
    if (get_text().is_empty())
        return;
    // Ctrl first selects up to the end of the word, and the deletion below then treats it like a
    // selection made by hand. An existing selection is kept as it is.
    if ((modifiers & CTRL) && !has_selection())
        anchor = get_text().find_word_end(caret);
    if (has_selection()) {
        delete_selection();
        return;
    }
    anchor = -1;
    if (caret < get_text().get_length())
        delete_selection();
}

// Handles a character that is still being composed. With flags 1 it is provisional and the caret
// stays in front of it, so the next one replaces it; with flags 2 it is final and the caret moves
// past it. In "ab" with the caret at 1, x, then y, both provisional, then a final z give "axb",
// "ayb" and "azb", with the caret at 2.
bool EDIT_BOX::handle_composition(char16_t character, int32_t flags)
{
    if (has_selection())
        delete_selection();
    // Worked out before the text changes: only a character left by an earlier provisional call may
    // be replaced, otherwise room is made for a new one.
    const bool in_place = composition_open && caret < get_text().get_length();
    // The provisional forms leave no steps behind, so Undo removes the finished character in one
    // go.
    if (flags == 2)
        record_undo(STRING(&character, 1), EDIT::INSERTION);
    STRING content = get_text();
    if (in_place) {
        content.set_char(caret, character);
    } else {
        if (overwrite && caret < content.get_length())
            content.remove_at(caret);
        content.insert_char(caret, character);
    }
    text.set_text(content);
    if (flags == 1) {
        composition_open = true;
    } else {
        composition_open = false;
        ++caret;
    }
    text_changed(/*force=*/false);
    return true;
}

bool EDIT_BOX::handle_key(EVENT& event)
{
    const int32_t code = event.get(CODE).as_long();
    const uint32_t modifiers = event.get(MODIFIERS).as_unsigned_long();
    const bool shift = (modifiers & SHIFT) != 0;
    // Returning false means the box has not used the key, so it can still serve others: up and
    // down in a single-row box, for example. Codes without a case go on to the character part
    // below.
    switch (code) {
    case 3: backspace(modifiers); return true;
    case 4:
    case 5:
        if (multiline && allow_newlines)
            insert_character(u'\n');
        else
            hand_over_on_return();
        return true;
    case 6:
        if (modifiers & (SHIFT | CTRL))
            return false;
        overwrite = !overwrite;
        return true;
    case 7:
        if (shift)
            return false;
        delete_forward(modifiers);
        return true;
    case 8: move_to_row_edge(/*end=*/false, modifiers); return true;
    case 9: move_to_row_edge(/*end=*/true, modifiers); return true;
    case 12: move_horizontally(/*right=*/false, modifiers); return true;
    case 13: move_horizontally(/*right=*/true, modifiers); return true;
    case 14:
    case 15:
        if (!multiline)
            return false;
        move_vertically(code == 15, modifiers);
        return true;
    }
    const char16_t character = char16_t(event.get(KEY).as_long());
    const bool control = (modifiers & CTRL) != 0;
    const bool control_alt = (modifiers & (CTRL | ALT)) == (CTRL | ALT);
    // Ctrl alone marks a shortcut, not text, but Ctrl with Alt is let through, since some keyboard
    // layouts enter characters that way. Newlines do not pass here; they come from the Return
    // cases.
    if (character < 32 || (control && !control_alt))
        return false;
    const int32_t input_flags = event.get(INPUT_FLAGS).as_long();
    if (input_flags == 1 || input_flags == 2)
        return handle_composition(character, input_flags);
    insert_character(character);
    return true;
}

// Gives the text position nearest to a point, or -1 in a multiline box when the point is above the
// text area or below the last row. In a single-row box the height of the point does not matter.
// Hidden text is measured as its stars, because that is what the user sees.
int32_t EDIT_BOX::hit_test(COORDINATE point)
{
    const RECTANGLE area = get_content_rectangle();
    MULTI_LINE_STRING& drawn = hide_text ? masked : text;
    if (hide_text)
        masked.set_text(get_shown_text());
    drawn.layout_if_needed(area);
    FONT_SPEC& font = drawn.get_font();
    // At least 1, as the row is found by dividing by it.
    const int32_t line_height = std::max<int32_t>(1, font.get_line_height());
    const int32_t lines = std::max<int32_t>(1, drawn.line_count());
    int32_t line = 0;
    if (multiline) {
        if (point.y < area.top)
            return -1;
        // With a row height of 16, an area starting at 100 and top row 3, a point at 140 gives 40
        // / 16 = 2 and so row 5.
        line = drawn.get_top_line() + (point.y - area.top) / line_height;
        if (line >= lines)
            return -1;
    }
    const STRING row_text = multiline ? drawn.line_text(line) : get_shown_text();
    const int32_t row_start = multiline ? drawn.position_of(line, 0) : 0;
    const int32_t x = point.x - area.left - (multiline ? 0 : scroll_x);
    // The point lies in a character: its left half puts the caret before
    // it, its right half after it.
    int32_t previous = 0;
    // Each edge is measured from the start of the row, not summed from single characters. For a
    // character 7 wide the half is 3 + 1 = 4: offsets 0 to 3 put the caret before it, 4 to 6 after
    // it. A point left of the text gives the start of the row.
    for (int32_t i = 1; i <= row_text.get_length(); ++i) {
        const int32_t edge = font.measure_text_width(row_text.left(i), /*all_advances=*/false);
        if (x < edge)
            return row_start + (x - previous < (edge - previous) / 2 + ((edge - previous) % 2) ? i - 1 : i);
        previous = edge;
    }
    return row_start + row_text.get_length();
}

// [SECTION] Scrolling and drawing

void EDIT_BOX::scroll_to_caret(bool upwards)
{
    // Moves the top row just far enough to bring the caret's row into view. With 5 rows fitting,
    // top row 2 and the caret in row 9, the new top is 9 - 5 + 1 = 5.
    const RECTANGLE area = get_content_rectangle();
    text.layout_if_needed(area);
    const int32_t fitting = std::max<int32_t>(1, text.lines_fitting(area));
    // After each scroll the position is checked again, as the scroll event may have led its hearer
    // to change the box. The bound ends the loop even if the top row never settles.
    for (int32_t guard = 0; guard <= text.line_count(); ++guard) {
        int32_t line = 0;
        int32_t column = 0;
        locate(caret, line, column);
        const int32_t top = text.get_top_line();
        int32_t wanted = top;
        if (line < top)
            wanted = line;
        else if (line >= top + fitting)
            wanted = line - fitting + 1;
        (void)upwards;
        if (wanted == top)
            return;
        text.set_top_line(wanted);
        send_link_event(scroll_link, TOP_LINE, TYPED_VALUE(wanted));
        invalidate();
    }
}

int32_t EDIT_BOX::text_x_of(int32_t position)
{
    const STRING shown = get_shown_text();
    return text.get_font().measure_text_width(shown.left(position), /*all_advances=*/false);
}

void EDIT_BOX::draw_content(IMAGE_BASE& image)
{
    if (APPEARANCE* frame = get_frame(multiline ? 1 : 0))
        frame->draw(image, rectangle(), get_flags());
    const RECTANGLE area = get_content_rectangle();
    // The earlier clip is put back at the end, so that drawing after this box is not cut to its
    // text area.
    const RECTANGLE earlier_clip = image.get_clip_rectangle();
    RECTANGLE clip = area;
    image.clip_rectangle(clip);
    image.set_clip_rectangle(clip);

    MULTI_LINE_STRING& drawn = hide_text ? masked : text;
    // The twin is filled afresh at each drawing, as edits go only to the real text, and it takes
    // over the top row so that both show the same part.
    if (hide_text) {
        masked.set_text(get_shown_text());
        masked.set_top_line(text.get_top_line());
    }
    // Single-line: keep the caret on the last pixel column at most while
    // the user edits; a box he is not in shows its text from the start, so
    // that a name too long for it is not cut at its first letters.
    int32_t line = 0;
    int32_t column = 0;
    locate(caret, line, column);
    const STRING shown = get_shown_text();
    FONT_SPEC& font = drawn.get_font();
    if (!multiline && !focused)
        scroll_x = 0;
    if (!multiline && focused) {
        // scroll_x is 0 or negative. For an area 100 wide and a caret at 130 it becomes 100 - 130
        // - 1 = -31, which puts the caret in column 99. If the caret then goes back to 20, 20 - 31
        // is below 0 and the text returns to its start.
        const int32_t caret_x = font.measure_text_width(shown.left(caret), /*all_advances=*/false);
        if (caret_x + scroll_x >= area.width)
            scroll_x = int16_t(area.width - caret_x - 1);
        else if (caret_x + scroll_x < 0)
            scroll_x = 0;
    }
    // Moves the left edge and widens by the same amount, so the right edge stays: left 10, width
    // 100 and a scroll of -31 give left -21 and width 131, both ending at 110. The clip hides what
    // sticks out.
    const RECTANGLE shifted(int16_t(area.left + scroll_x), area.top, int16_t(area.width - scroll_x), area.height);
    const int32_t line_height = font.get_line_height();
    const int32_t text_top = multiline ? area.top : area.top + font.get_vertical_offset(area.height, LEFT_CENTRE_Y);
    // The selection behind the text, row by row.
    const uint8_t selection_alpha = focused ? 255 : show_selection_when_not_focussed ? 76 : 0;
    if (has_selection() && selection_alpha > 0) {
        drawn.layout_if_needed(area);
        for (int32_t row = drawn.get_top_line(); row < drawn.line_count(); ++row) {
            const int32_t start = drawn.position_of(row, 0);
            const STRING row_text = drawn.line_text(row);
            // Cuts the selection to this row. For a row "world" starting at 6 and a selection from
            // 3 to 8, the part is 6 to 8, drawn behind "wo". Rows the selection does not touch are
            // skipped.
            const int32_t from = std::max(selection_start(), start);
            const int32_t to = std::min(selection_end(), start + row_text.get_length());
            if (from >= to)
                continue;
            const int32_t x1 = font.measure_text_width(row_text.left(from - start), /*all_advances=*/false);
            const int32_t x2 = font.measure_text_width(row_text.left(to - start), /*all_advances=*/false);
            const int32_t y = text_top + (row - drawn.get_top_line()) * line_height;
            image.fill_rectangle_alpha(RECTANGLE(int16_t(shifted.left + x1), int16_t(y), int16_t(x2 - x1),
                                           int16_t(line_height)),
                selection_colour, selection_alpha);
        }
    }
    drawn.draw(image, multiline ? area : shifted, is_enabled());
    // Drawn after the text so that it lies on top. The column comes from locate, and the row is
    // counted from the top row shown.
    if (caret_visible && (show_cursor_with_selection || !has_selection())) {
        drawn.layout_if_needed(area);
        const STRING row_text = multiline ? drawn.line_text(line) : shown;
        const int32_t x = shifted.left + font.measure_text_width(row_text.left(column), /*all_advances=*/false);
        const int32_t y = text_top + (multiline ? (line - drawn.get_top_line()) * line_height : 0);
        image.fill_rectangle_alpha(RECTANGLE(int16_t(x), int16_t(y), 1, int16_t(line_height)), font.get_colour(), 255);
    }
    image.set_clip_rectangle(earlier_clip);
}

// [SECTION] Messages and properties

void EDIT_BOX::lose_focus_quietly()
{
    unsubscribe(UPDATE);
    if (SCREEN* screen = get_current_screen())
        if (screen->get_focus_widget() == this) {
            // Hidden or greyed, the box is done with: the typing ends here,
            // before the keys go on.
            finish_typing(edit_link, /*only_changed=*/true);
            if (!screen->move_focus(/*backward=*/false, nullptr, this, 0))
                screen->set_focus(nullptr);
        }
    set_flags(FOCUSABLE, false);
}

bool EDIT_BOX::handle_message(uint32_t id, EVENT& event)
{
    switch (id) {
    case four_char_code("init"):
        set_flags(FOCUSABLE, true);
        if (get_property_value(ASK_FOR_FOCUS).as_bool())
            take_focus();
        break;
    case four_char_code("shwn"):
    case four_char_code("shwp"):
    case four_char_code("enbd"): set_flags(FOCUSABLE, true); break;
    case four_char_code("hidn"):
    case four_char_code("hidp"):
    case four_char_code("dsbd"): lose_focus_quietly(); break;
    case four_char_code("focg"):
        subscribe(UPDATE);
        caret_visible = true;
        focused = true;
        blink_timer.restart();
        if (select_on_focus)
            select_all(/*caret_at_end=*/true);
        invalidate();
        return true;
    case four_char_code("focl"):
        // A cleared flag means that a change is still waiting for its delay. It is announced now,
        // before the text is handed over, because the box stops hearing updates here.
        if (!change_delay_armed) {
            text_changed(/*force=*/true);
            change_delay_armed = true;
        }
        unsubscribe(UPDATE);
        caret_visible = false;
        focused = false;
        invalidate();
        // The user going on to another widget ends the typing; keys taken
        // by a menu, a dialog or another screen only put it aside.
        if (event.get_bool(FOCUS_TAKEN))
            finish_typing(edit_link, /*only_changed=*/true);
        else
            put_typing_aside();
        return true;
    case four_char_code("uped"):
        if (!focused)
            return true;
        // Updates are subscribed to on gaining the focus and dropped on losing it, so the caret
        // blinks and the delay runs out only in the box being edited.
        if (blink_timer.elapsed() >= int32_t(blink_timer.get_period())) {
            blink_timer.restart();
            caret_visible = !caret_visible;
            invalidate();
        }
        // The time since the last restart is up, so the text is announced and the flag set again;
        // the next change then begins a new wait. A period of 1 means no delay, and text_changed
        // has already sent the event.
        if (change_delay_timer.get_period() > 1
            && change_delay_timer.elapsed() >= int32_t(change_delay_timer.get_period())) {
            text_changed(/*force=*/true);
            change_delay_armed = true;
            change_delay_timer.restart();
        }
        return true;
    case four_char_code("keyp"): return handle_key(event);
    case four_char_code("msdn"): {
        const int32_t position = hit_test(event.get(POSITION).as_coordinate());
        // A press outside the rows leaves the caret where it is and only drops the selection.
        if (position >= 0)
            set_caret(position, -1);
        else
            set_caret(caret, -1);
        return true;
    }
    case four_char_code("msmv"): {
        // Only a drag with the lowest button bit set selects. The first move fixes the anchor at
        // the caret the press has set, and later moves keep it.
        if (!(event.get(four_char_code("buts")).as_unsigned_long() & 1))
            return true;
        const int32_t position = hit_test(event.get(POSITION).as_coordinate());
        if (position >= 0)
            set_caret(position, anchor >= 0 ? anchor : caret);
        return true;
    }
    case four_char_code("dclc"): {
        const int32_t position = hit_test(event.get(POSITION).as_coordinate());
        if (position < 0)
            return true;
        const STRING& content = get_text();
        int32_t end = content.find_word_end(position);
        // Spaces after the word are left out of the selection: in "one two", a word end of 4 is
        // brought back to 3. The loop stops at the clicked position, so a click among spaces
        // cannot run back into the word before.
        while (end > position && content.char_at(end - 1) == u' ')
            --end;
        const int32_t start = position == 0 || content.char_at(position - 1) == u' '
            ? position
            : content.find_word_start(position);
        set_caret(end, start);
        return true;
    }
    case four_char_code("msuo"):
    case four_char_code("msup"): return true;
    case four_char_code("cntx"): {
        // The item from from_value is released below whether or not entries were added, so a new
        // early return must release it too. The message is reported as not handled, so others can
        // still answer it.
        MENU_ITEM* item = MENU_ITEM_SOURCE::from_value(event.get(ITEMS));
        if (item && item->has_submenu()) {
            MENU_ITEM_SOURCE& menu = *static_cast<MENU_ITEM_SOURCE*>(item);
            menu.add_separator(/*force=*/false);
            // Each code serves both as the entry's identity, by which "mupi" decides if it is
            // greyed, and as the command message handled further down. A new entry therefore needs
            // a case in both places.
            static const std::pair<const char*, uint32_t> commands[] = { { "Cut", four_char_code("CUT ") },
                { "Copy", four_char_code("COPY") }, { "Paste", four_char_code("PAST") },
                { "Undo", four_char_code("UNDO") }, { "Clear", four_char_code("DELE") },
                { "Select All", four_char_code("ALL ") } };
            for (const auto& [name, command] : commands)
                menu.add_item(STRING(name), command, command);
        }
        if (item)
            item->release();
        return false;
    }
    case four_char_code("mupi"): {
        MENU_ITEM* item = MENU_ITEM::from_pointer_value(event.get(four_char_code("item")));
        if (!item)
            return false;
        // Mirrors the conditions under which the commands do something: Cut and Copy need a
        // selection in a text that is not hidden, Undo needs a recorded step. Unknown entries are
        // left to others.
        bool disabled = false;
        switch (event.get(ID).as_unsigned_long()) {
        case four_char_code("DELE"):
        case four_char_code("ALL "): disabled = get_text().is_empty(); break;
        case four_char_code("CUT "):
        case four_char_code("COPY"): disabled = !has_selection() || hide_text; break;
        case four_char_code("PAST"): disabled = !platform_clipboard_has_text(); break;
        case four_char_code("UNDO"): disabled = history.empty(); break;
        default: return false;
        }
        item->set(DISABLED, TYPED_VALUE(disabled));
        return true;
    }
    case four_char_code("CUT "):
        // For a hidden text the copy would do nothing, so the deletion is skipped as well;
        // otherwise Cut would lose the text without putting it on the clipboard.
        if (has_selection() && !hide_text) {
            copy_selection();
            delete_selection();
        }
        take_focus();
        return true;
    case four_char_code("COPY"):
        copy_selection();
        take_focus();
        return true;
    case four_char_code("PAST"):
        paste();
        take_focus();
        return true;
    case four_char_code("UNDO"):
        // With nothing of its own to undo the box lets the command go on,
        // so that the program's own undo answers Ctrl+Z.
        if (history.empty())
            break;
        undo();
        take_focus();
        return true;
    case four_char_code("ALL "):
        select_all(/*caret_at_end=*/false);
        take_focus();
        return true;
    case four_char_code("DELE"):
        // Clear goes by way of a selection, so the whole text becomes one deletion step that a
        // single Undo brings back.
        select_all(/*caret_at_end=*/false);
        if (has_selection())
            delete_selection();
        take_focus();
        return true;
    case four_char_code("kdIC"):
        if (const TYPED_VALUE* key = event.find(four_char_code("kbCD"))) {
            // The on-screen keyboard types over nothing: the selection is
            // dropped, not deleted.
            anchor = -1;
            invalidate();
            insert_character(char16_t(key->as_unsigned_long()));
        }
        return true;
    case four_char_code("bspc"):
        // As with typing on the on-screen keyboard, the selection is dropped first, so one
        // character goes and not the selected text.
        anchor = -1;
        invalidate();
        backspace(event.get(four_char_code("mods")).as_unsigned_long());
        return true;
    case four_char_code("dUPD"):
        if (const TYPED_VALUE* edited = event.find(four_char_code("edit"))) {
            // The answer of the keyboard dialog opened by do_navigation_action. replace_text tells
            // nobody, so text_changed must follow to have the text validated and announced.
            replace_text(edited->as_string());
            text_changed(/*force=*/false);
        }
        return true;
    }
    return WIDGET::handle_message(id, event);
}

// Offers one action that names this box as its object; do_navigation_action carries it out by
// opening the keyboard dialog.
bool EDIT_BOX::add_navigation_actions(TYPED_LIST& actions)
{
    STRING description;
    description.assign_translated(
        "Edit Text<COMMENT: Xbox360 - Navigation button that lets you edit the text in a edit box>");
    PROPERTY_VALUE_LIST action;
    // The pointer is turned into a WIDGET pointer before it loses its type. Whoever reads it back
    // must cast to that same class, as the address of another base of the box can differ.
    action.set(four_char_code("objt"), TYPED_VALUE(static_cast<const void*>(static_cast<const WIDGET*>(this))));
    action.set(four_char_code("acte"), TYPED_VALUE(four_char_code("NULL")));
    action.set(four_char_code("nvDS"), TYPED_VALUE(description));
    actions.add_value(TYPED_VALUE(action));
    return true;
}

// Returns at once with the dialog open. The edited text comes back later as a "dUPD" event, for
// which this box is set as the target, here by its EVENT_HANDLER address.
bool EDIT_BOX::do_navigation_action(const PROPERTY_VALUE_LIST&)
{
    STRING title;
    title.assign_translated("Edit text");
    if (KEYBOARD_DIALOG* dialog = show_keyboard_dialog(title, get_text(), four_char_code("dUPD")))
        dialog->set_property(
            four_char_code("evtg"), TYPED_VALUE(static_cast<const void*>(static_cast<const EVENT_HANDLER*>(this))));
    return true;
}

// Takes the list that get_property gives for KEYS_PLACE, perhaps from an earlier box for the same
// value. Anything but a property list is ignored, and a list without an anchor means no selection.
void EDIT_BOX::put_keys_back(const TYPED_VALUE& place)
{
    if (place.type_id() != TYPED_VALUE::TYPE_PROPERTY_LIST)
        return;
    const PROPERTY_VALUE_LIST& left = place.as_property_list();
    // A typing put aside, over what its owner showed then and shows again:
    // the user goes on from what he typed, unless it has been ended.
    const TYPED_VALUE* put_aside_over = left.find(PUT_ASIDE_OVER);
    // For a typed "5" put aside over a shown "10", the list holds "5" as its text and "10" here.
    // Only if the box shows "10" again, as set by its owner, and no hearer has ended the typing,
    // does "5" come back.
    if (put_aside_over && put_aside_over->as_string() == get_text() && owners_text == get_text()
        && hearer_holds_typing_put_aside()) {
        const TYPED_VALUE* kept_anchor = left.find(ANCHOR);
        show_typing_put_aside(
            left.get(TEXT).as_string(), left.get(CARET).as_long(), kept_anchor ? kept_anchor->as_long() : -1);
        return;
    }
    // The caret and selection stand in the text they were left in; in
    // another one (the owner stored the text otherwise) typing goes on
    // after the whole of it.
    if (left.get(TEXT).as_string() != get_text()) {
        set_caret(get_text().get_length(), -1);
        return;
    }
    const TYPED_VALUE* kept_anchor = left.find(ANCHOR);
    set_caret(left.get(CARET).as_long(), kept_anchor ? kept_anchor->as_long() : -1);
}

bool EDIT_BOX::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    // The events read back as a layout set them, as a button's are.
    for (const EVENT_LINK* link : { &changed_link, &return_link, &scroll_link, &edit_link, &invalid_link })
        if (link->get_property(code, value))
            return true;
    switch (code) {
    case TEXT:
    case VALUE: value = TYPED_VALUE(get_text()); return true;
    case MULTILINE: value = TYPED_VALUE(multiline); return true;
    case HIDE_TEXT: value = TYPED_VALUE(hide_text); return true;
    case ALLOW_NEWLINES: value = TYPED_VALUE(allow_newlines); return true;
    case SHOW_CURSOR_WITH_SELECTION: value = TYPED_VALUE(show_cursor_with_selection); return true;
    case SHOW_SELECTION_UNFOCUSSED: value = TYPED_VALUE(show_selection_when_not_focussed); return true;
    case SELECT_ON_FOCUS: value = TYPED_VALUE(select_on_focus); return true;
    case CHANGE_DELAY: value = TYPED_VALUE(change_delay_timer.get_period()); return true;
    case KEYS_PLACE: {
        // A hidden text is kept nowhere but in its box.
        if (hide_text)
            return false;
        PROPERTY_VALUE_LIST place;
        place.set(TEXT, TYPED_VALUE(get_text()));
        place.set(CARET, TYPED_VALUE(caret));
        place.set(ANCHOR, TYPED_VALUE(anchor));
        // Present only for a typing put aside; put_keys_back tells by it whether the text is to be
        // restored or just the caret.
        if (typing_put_aside)
            place.set(PUT_ASIDE_OVER, TYPED_VALUE(owners_text));
        value = TYPED_VALUE(place);
        return true;
    }
    case CURSOR:
        if (!is_enabled())
            return false;
        value = TYPED_VALUE(int32_t(focused ? 6 : 5));
        return true;
    }
    if (text.get_property(code, value))
        return true;
    return WIDGET::get_property(code, value);
}

bool EDIT_BOX::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    for (EVENT_LINK* link : { &changed_link, &return_link, &scroll_link, &edit_link, &invalid_link })
        if (link->set_property(code, value))
            return true;
    // A target concerns all five events alike, so it is passed to each link and then to the widget
    // itself, whose answer is the one returned.
    if (code == EVENT::CODE_TARGET || code == EVENT::CODE_FORCE_TARGET) {
        for (EVENT_LINK* link : { &changed_link, &return_link, &scroll_link, &edit_link, &invalid_link })
            link->set_property(code, value);
        return WIDGET::set_property(code, value);
    }
    switch (code) {
    case TEXT:
    case VALUE:
        // The owner showing again what it stored of a typing put aside
        // leaves the typing shown while it is put aside still.
        if (typing_put_aside && value.as_string() == owners_text && hearer_holds_typing_put_aside())
            return true;
        typing_put_aside = false;
        // Noted even when the box already shows this text, so that leaving it does not hand the
        // owner his own value back.
        owners_text = value.as_string();
        // An owner that echoes each change thus leaves caret, selection and history alone;
        // replace_text would disturb them while the user types.
        if (value.as_string() == get_text())
            return true;
        replace_text(value.as_string());
        return true;
    case MULTILINE: set_multiline(value.as_bool()); invalidate(); return true;
    case HIDE_TEXT: hide_text = value.as_bool(); invalidate(); return true;
    case AUTO_SELECT: auto_select = value.as_bool(); return true;
    case ALLOW_NEWLINES: allow_newlines = value.as_bool(); return true;
    case SHOW_CURSOR_WITH_SELECTION: show_cursor_with_selection = value.as_bool(); return true;
    case SHOW_SELECTION_UNFOCUSSED: show_selection_when_not_focussed = value.as_bool(); return true;
    case SELECT_ON_FOCUS: select_on_focus = value.as_bool(); return true;
    case KEYS_PLACE: put_keys_back(value); return true;
    case CHANGE_DELAY:
        // A delay of 0 becomes 1, which text_changed takes as no delay. Setting the flag makes the
        // next change start a full wait.
        change_delay_timer.set_period(std::max<uint32_t>(value.as_unsigned_long(), 1));
        change_delay_timer.restart();
        change_delay_armed = true;
        return true;
    case four_char_code("aprn"): {
        const STRING name = value.as_string();
        // Both modes get a frame with the same name, so switching multiline later keeps the look.
        // From now on get_frame no longer uses the shared frames for this box.
        own_frames[0]
            = std::make_unique<APPEARANCE>(name, /*use_over=*/true, /*fixed_width=*/false, /*fixed_height=*/false);
        own_frames[1]
            = std::make_unique<APPEARANCE>(name, /*use_over=*/true, /*fixed_width=*/false, /*fixed_height=*/false);
        invalidate();
        return true;
    }
    }
    bool changed = false;
    bool needs_layout = false;
    // What the box does not know itself may be a matter of the text, such as its font. The masked
    // twin must get the same value, or hidden text would be measured and drawn differently.
    if (text.set_property(code, value, changed, needs_layout)) {
        masked.set_property(code, value, changed, needs_layout);
        // Scrolling from outside is announced like scrolling by the caret, with the row really
        // reached and not the one asked for.
        if (code == TOP_LINE && changed)
            send_link_event(scroll_link, TOP_LINE, TYPED_VALUE(text.get_top_line()));
        if (changed || needs_layout)
            invalidate();
        return true;
    }
    return WIDGET::set_property(code, value);
}
