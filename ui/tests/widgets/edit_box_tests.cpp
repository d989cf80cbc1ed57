// The edit box: caret and selection keys, deleting, overwrite and undo,
// validation by attachments, its events and their delay, hidden text, the
// context menu and the clipboard; input checks of numbers through a box.
#include "ui/controls/edit_box.h"

#include "tqos/platform/clock.h"
#include "tqos/platform/platform_services.h"
#include "tqos/platform/utf8.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "ui/attachments/is_number_attachment.h"
#include "ui/attachments/max_length_attachment.h"
#include "ui/controls/edit_control.h"
#include "ui/controls/menu_item.h"
#include "ui/controls/scroll_bar.h"
#include "ui/tests/default_skin_pictures.h"
#include "ui/tests/screen_test_support.h"
#include "ui/tests/toolkit_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr PROPERTY_CODE TEXT = four_char_code("text");
constexpr uint32_t SHIFT = 1;
constexpr uint32_t CTRL = 2;

// A parent that records the events of its box.
class OWNER : public CONTAINER {
public:
    bool handle_message(uint32_t id, EVENT& event) override
    {
        if (id == four_char_code("chgd") || id == four_char_code("retn") || id == four_char_code("edtd")
            || id == four_char_code("bad!") || id == four_char_code("scrl")) {
            events.push_back(id);
            texts.push_back(event.get(TEXT).as_string().to_u16string());
            if (lowest != 0 && shown_in && id != four_char_code("chgd"))
                shown_in->set_property(
                    TEXT, TYPED_VALUE(STRING(std::max(event.get(TEXT).as_string().to_long(), lowest))));
            return true;
        }
        if (id == EDIT_BOX::TYPING_NOTICE) {
            const int32_t phase = event.get(EDIT_BOX::TYPING_PHASE).as_long();
            if (phase == EDIT_BOX::STILL_PUT_ASIDE) {
                if (ended_typing)
                    event.set(EDIT_BOX::TYPING_ENDED, TYPED_VALUE(true));
                return true;
            }
            notices.push_back(phase);
            if (phase == EDIT_BOX::FINISHING && takes_back)
                event.set(EDIT_BOX::TYPING_TAKEN_BACK, TYPED_VALUE(true));
            return true;
        }
        return CONTAINER::handle_message(id, event);
    }
    std::vector<uint32_t> events;
    std::vector<std::u16string> texts;
    // The typing notices heard, and whether the owner answers the
    // finishing one that it took back what the putting aside stored.
    std::vector<int32_t> notices;
    bool takes_back = false;
    // An owner that stores a number handed over held up to its lowest,
    // and shows that in the box, as a record page does; and whether it
    // has ended the typing put aside (what it stored was undone since).
    int32_t lowest = 0;
    EDIT_BOX* shown_in = nullptr;
    bool ended_typing = false;
};

struct BOX_RIG {
    BOX_RIG() { add_box(); }
    // Another box of the owner's, with the same events, now the rig's.
    void add_box()
    {
        box = new EDIT_BOX;
        owner.add_child(box, false, -1);
        box->set_rectangle(RECTANGLE(0, 0, 200, 20));
        box->set_property(four_char_code("chev"), TYPED_VALUE(four_char_code("chgd")));
        box->set_property(four_char_code("rtev"), TYPED_VALUE(four_char_code("retn")));
        box->set_property(four_char_code("edev"), TYPED_VALUE(four_char_code("edtd")));
    }
    bool key(int32_t code, uint32_t modifiers = 0, char16_t character = 0)
    {
        EVENT event(four_char_code("keyp"), 0);
        event.set(four_char_code("code"), TYPED_VALUE(code));
        event.set(four_char_code("mods"), TYPED_VALUE(modifiers));
        event.set(four_char_code("key "), TYPED_VALUE(int32_t(character)));
        return box->handle_message(four_char_code("keyp"), event);
    }
    void type(const char* characters)
    {
        for (const char* c = characters; *c; ++c)
            key(0, 0, char16_t(*c));
    }
    bool command(uint32_t id)
    {
        EVENT event(id, 0);
        return box->handle_message(id, event);
    }
    std::u16string text() const { return std::u16string(box->get_text().view()); }

    OWNER owner;
    EDIT_BOX* box = nullptr;
};

} // namespace

TEST(EDIT_BOX, caret_keys_move_extend_and_clear_the_selection)
{
    struct CASE {
        const char* name;
        int32_t caret;
        int32_t anchor;
        int32_t code;
        uint32_t modifiers;
        int32_t expected_caret;
        int32_t expected_anchor;
    };
    // "abcd efgh" has nine characters.
    const CASE cases[] = {
        { "Left leaves a selection one left of its start", 7, 3, 12, 0, 2, -1 },
        { "Right leaves it one right of its end", 3, 7, 13, 0, 8, -1 },
        { "Shift+Left extends", 5, -1, 12, SHIFT, 4, 5 },
        { "Shift+Right extends from the anchor", 5, 2, 13, SHIFT, 6, 2 },
        { "Home", 5, -1, 8, 0, 0, -1 },
        { "End", 2, -1, 9, 0, 9, -1 },
        { "Shift+End selects to the end", 2, -1, 9, SHIFT, 9, 2 },
        { "Ctrl+Left to the word start", 7, -1, 12, CTRL, 5, -1 },
        { "Left at 0 stays", 0, -1, 12, 0, 0, -1 },
    };
    for (const CASE& c : cases) {
        BOX_RIG rig;
        rig.box->set_property(TEXT, TYPED_VALUE("abcd efgh"));
        rig.box->set_caret(c.caret, c.anchor);
        EXPECT_TRUE(rig.key(c.code, c.modifiers)) << c.name;
        EXPECT_EQ(rig.box->get_caret(), c.expected_caret) << c.name;
        EXPECT_EQ(rig.box->get_anchor(), c.expected_anchor) << c.name;
    }
}

TEST(EDIT_BOX, editing_cases)
{
    struct CASE {
        const char* name;
        std::function<void(BOX_RIG&)> steps;
        std::u16string text;
        int32_t caret;
    };
    const CASE cases[] = {
        { "overwrite replaces and one Undo restores",
            [](BOX_RIG& rig) {
                rig.box->set_caret(0, -1);
                rig.key(6);
                rig.type("x");
                EXPECT_EQ(rig.text(), u"xb");
                rig.command(four_char_code("UNDO"));
            },
            u"ab", 1 },
        { "insert mode needs an Undo per character",
            [](BOX_RIG& rig) {
                rig.box->set_caret(1, -1);
                rig.type("xy");
                rig.command(four_char_code("UNDO"));
                EXPECT_EQ(rig.text(), u"axb");
                rig.command(four_char_code("UNDO"));
            },
            u"ab", 1 },
        { "overwrite at the end overwrites nothing and undoes one step",
            [](BOX_RIG& rig) {
                rig.box->set_caret(2, -1);
                rig.type("c");
                rig.key(6);
                rig.type("d");
                rig.command(four_char_code("UNDO"));
            },
            u"abc", 3 },
        { "Ctrl+Backspace selects back, Backspace deletes",
            [](BOX_RIG& rig) {
                rig.box->set_caret(2, -1);
                rig.key(3, CTRL);
                EXPECT_EQ(rig.text(), u"ab");
                EXPECT_EQ(rig.box->get_anchor(), 0);
                rig.key(3);
            },
            u"", 0 },
        { "Delete at the end does nothing, Backspace at 0 neither",
            [](BOX_RIG& rig) {
                rig.box->set_caret(2, -1);
                rig.key(7);
                rig.box->set_caret(0, -1);
                rig.key(3);
            },
            u"ab", 0 },
        { "Clear empties the text as one undoable step",
            [](BOX_RIG& rig) {
                rig.command(four_char_code("DELE"));
                EXPECT_EQ(rig.text(), u"");
                rig.command(four_char_code("UNDO"));
            },
            u"ab", 2 },
        { "select all leaves the caret at 0",
            [](BOX_RIG& rig) {
                rig.command(four_char_code("ALL "));
                EXPECT_EQ(rig.box->get_anchor(), 2);
            },
            u"ab", 0 },
    };
    for (const CASE& c : cases) {
        BOX_RIG rig;
        rig.box->set_property(TEXT, TYPED_VALUE("ab"));
        c.steps(rig);
        EXPECT_EQ(rig.text(), c.text) << c.name;
        EXPECT_EQ(rig.box->get_caret(), c.caret) << c.name;
    }
}

TEST(EDIT_BOX, a_new_text_selects_all_and_sends_nothing_but_the_dialog_answer_validates)
{
    BOX_RIG rig;
    rig.box->set_property(TEXT, TYPED_VALUE("abcdef"));
    EXPECT_EQ(rig.box->get_caret(), 6);
    EXPECT_EQ(rig.box->get_anchor(), 0);
    EXPECT_TRUE(rig.owner.events.empty());
    EXPECT_EQ(rig.box->undo_count(), 0u);
    EVENT answer(four_char_code("dUPD"), 0);
    answer.set(four_char_code("edit"), TYPED_VALUE("ghi"));
    rig.box->handle_message(four_char_code("dUPD"), answer);
    EXPECT_EQ(rig.owner.events, std::vector<uint32_t>({ four_char_code("chgd") }));
}

TEST(EDIT_BOX, a_refused_change_is_undone_with_the_invalid_event_or_a_beep)
{
    for (bool with_invalid_event : { false, true }) {
        BOX_RIG rig;
        MAX_LENGTH_ATTACHMENT* limit = new MAX_LENGTH_ATTACHMENT;
        limit->set_property(four_char_code("lgth"), TYPED_VALUE(int32_t(3)));
        rig.box->add_attachment(limit, true);
        if (with_invalid_event)
            rig.box->set_property(four_char_code("einv"), TYPED_VALUE(four_char_code("bad!")));
        rig.box->set_property(TEXT, TYPED_VALUE("abc"));
        rig.box->set_caret(3, -1);
        rig.type("d");
        EXPECT_EQ(rig.text(), u"abc");
        EXPECT_EQ(rig.box->get_caret(), 3);
        EXPECT_EQ(rig.box->undo_count(), 0u);
        // The restored text passes and is announced; then the refusal.
        const std::vector<uint32_t> expected = with_invalid_event
            ? std::vector<uint32_t>({ four_char_code("chgd"), four_char_code("bad!") })
            : std::vector<uint32_t>({ four_char_code("chgd") });
        EXPECT_EQ(rig.owner.events, expected);
    }
}

TEST(EDIT_BOX, numbers_are_checked_on_every_keystroke)
{
    struct CASE {
        int32_t minimum;
        int32_t maximum;
        const char* typed;
        std::u16string kept;
    };
    const CASE cases[] = {
        { 1, 99, "05", u"5" },
        { 1, 99, "100", u"10" },
        { 0, 99, "007", u"007" },
        { -10, 10, "-5", u"-5" },
        { -10, 10, "-11", u"-1" },
        { 0, 10, "-3", u"3" },
        { -10, 10, "--5", u"-5" },
        { -2000000000, 2000000000, "-99999999999", u"-999999999" },
        { 0, 0, "12345678901234", u"12345678901234" },
    };
    for (const CASE& c : cases) {
        BOX_RIG rig;
        IS_NUMBER_ATTACHMENT* numbers = new IS_NUMBER_ATTACHMENT;
        numbers->set_property(four_char_code("minv"), TYPED_VALUE(c.minimum));
        numbers->set_property(four_char_code("maxv"), TYPED_VALUE(c.maximum));
        rig.box->add_attachment(numbers, true);
        rig.type(c.typed);
        EXPECT_EQ(rig.text(), c.kept) << c.typed << " in " << c.minimum << ".." << c.maximum;
    }
    BOX_RIG fractions;
    IS_NUMBER_ATTACHMENT* numbers = new IS_NUMBER_ATTACHMENT;
    numbers->set_property(four_char_code("allf"), TYPED_VALUE(true));
    fractions.box->add_attachment(numbers, true);
    fractions.type("1.2.3");
    EXPECT_EQ(fractions.text(), u"1.23");
}

TEST(EDIT_BOX, return_and_newlines)
{
    struct CASE {
        bool multiline;
        bool allow_newlines;
        std::u16string text;
        size_t returns;
    };
    const CASE cases[] = { { false, true, u"ab", 1 }, { true, true, u"ab\n", 0 }, { true, false, u"ab", 1 } };
    for (const CASE& c : cases) {
        BOX_RIG rig;
        rig.box->set_property(four_char_code("mlti"), TYPED_VALUE(c.multiline));
        rig.box->set_property(four_char_code("alnl"), TYPED_VALUE(c.allow_newlines));
        rig.type("ab");
        rig.owner.events.clear();
        EXPECT_TRUE(rig.key(4));
        EXPECT_EQ(rig.text(), c.text);
        EXPECT_EQ(rig.owner.events.size() - (c.returns == 0 ? rig.owner.events.size() : 0), c.returns == 0 ? 0 : 1u);
        if (c.returns == 1) {
            EXPECT_EQ(rig.owner.events.back(), four_char_code("retn"));
            EXPECT_EQ(rig.owner.texts.back(), u"ab");
        }
    }
}

// What a layout set a box to send reads back, so that its owner's events
// can be checked against the layout; an event never set reads as none.
TEST(EDIT_BOX, the_events_it_sends_read_back_as_they_were_set)
{
    BOX_RIG rig;
    const auto event_id = [&](PROPERTY_CODE link) {
        TYPED_VALUE held;
        EXPECT_TRUE(rig.box->get_property(link, held));
        return held.type_id() != TYPED_VALUE::TYPE_PROPERTY_LIST
            ? 0u
            : uint32_t(held.as_property_list().get(EVENT::CODE_ID).as_unsigned_long());
    };
    EXPECT_EQ(event_id(four_char_code("chev")), four_char_code("chgd"));
    EXPECT_EQ(event_id(four_char_code("rtev")), four_char_code("retn"));
    EXPECT_EQ(event_id(four_char_code("edev")), four_char_code("edtd"));
    EXPECT_EQ(event_id(four_char_code("einv")), 0u);
}

// Once its owner has the text (Return, or the focus lost, with the box's
// event set), the box's typing is the owner's: Undo in the box goes on to
// the owner (the program's undo of the stored value) instead of taking
// the stored text apart. Typing not yet handed over is the box's to undo.
TEST(EDIT_BOX, undo_goes_on_to_the_owner_once_the_text_is_handed_over)
{
    struct CASE {
        const char* what;
        bool with_events;
        const char* hand_over; // "return", "focus" or ""
        bool box_undoes;
        std::u16string after_undo;
    };
    const CASE cases[] = {
        { "typing not handed over", true, "", true, u"4" },
        { "Return hands it over", true, "return", false, u"42" },
        { "losing the focus hands it over", true, "focus", false, u"42" },
        // Nobody took it: the box keeps its own undo.
        { "Return with no return event", false, "return", true, u"4" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        BOX_RIG rig;
        if (!c.with_events) {
            // A box of its own, with no events: nobody takes its text.
            rig.box->remove_from_parent();
            rig.box = new EDIT_BOX;
            rig.owner.add_child(rig.box, false, -1);
            rig.box->set_rectangle(RECTANGLE(0, 0, 200, 20));
        }
        rig.command(four_char_code("focg"));
        rig.type("42");
        const std::string hand_over = c.hand_over;
        if (hand_over == "return")
            rig.key(5);
        if (hand_over == "focus")
            rig.command(four_char_code("focl"));
        EXPECT_EQ(rig.command(four_char_code("UNDO")), c.box_undoes);
        EXPECT_EQ(rig.text(), c.after_undo);
    }
}

// Leaving the box hands over (the edit event) only a text its owner has
// not got: not the one it set, nor the one Return or an earlier leave
// handed over. A box that handed its text over on every leave made the
// program store what it held after an undo, a step that changed nothing,
// and Redo was gone.
TEST(EDIT_BOX, leaving_hands_over_only_a_text_the_owner_has_not_got)
{
    using HANDED = std::vector<std::pair<uint32_t, std::u16string>>;
    const uint32_t RETURN = four_char_code("retn");
    const uint32_t EDITED = four_char_code("edtd");
    struct CASE {
        const char* what;
        std::function<void(BOX_RIG&)> act; // the box has the owner's "12" and the focus
        HANDED handed;
    };
    const auto leave = [](BOX_RIG& rig) { rig.command(four_char_code("focl")); };
    const auto come_back = [](BOX_RIG& rig) { rig.command(four_char_code("focg")); };
    const CASE cases[] = {
        { "the owner's text left as it is", leave, {} },
        { "typed", [&](BOX_RIG& rig) { rig.type("3"); leave(rig); }, { { EDITED, u"123" } } },
        { "typed and taken back", [&](BOX_RIG& rig) { rig.type("3"); rig.key(3); leave(rig); }, {} },
        { "typed, then left twice", [&](BOX_RIG& rig) { rig.type("3"); leave(rig); come_back(rig); leave(rig); },
            { { EDITED, u"123" } } },
        { "typed and Return", [&](BOX_RIG& rig) { rig.type("3"); rig.key(5); leave(rig); }, { { RETURN, u"123" } } },
        // The owner's undo puts its old text back.
        { "typed, Return, and the owner's text put back",
            [&](BOX_RIG& rig) {
                rig.type("3");
                rig.key(5);
                rig.box->set_property(TEXT, TYPED_VALUE("12"));
                leave(rig);
                come_back(rig);
                leave(rig);
            },
            { { RETURN, u"123" } } },
        { "typed, Return, typed again",
            [&](BOX_RIG& rig) {
                rig.type("3");
                rig.key(5);
                rig.type("4");
                leave(rig);
            },
            { { RETURN, u"123" }, { EDITED, u"1234" } } },
        { "the on-screen keyboard's answer",
            [&](BOX_RIG& rig) {
                EVENT answer(four_char_code("dUPD"), 0);
                answer.set(four_char_code("edit"), TYPED_VALUE("ghi"));
                rig.box->handle_message(four_char_code("dUPD"), answer);
                leave(rig);
            },
            { { EDITED, u"ghi" } } },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        BOX_RIG rig;
        rig.box->set_property(TEXT, TYPED_VALUE("12"));
        rig.command(four_char_code("focg"));
        rig.box->set_caret(2, -1);
        c.act(rig);
        HANDED handed;
        for (size_t i = 0; i < rig.owner.events.size(); ++i)
            if (rig.owner.events[i] == RETURN || rig.owner.events[i] == EDITED)
                handed.emplace_back(rig.owner.events[i], rig.owner.texts[i]);
        EXPECT_EQ(handed, c.handed);
    }
}

// Keys taken for a while (a menu, a dialog or another screen: 'focl'
// naming no widget that takes them) put the typing aside: the box hands
// over what was typed, between the notices that tell its parents so. The
// user moving on to another widget, or Return, finishes it between two
// more; an owner that answers the finishing notice that it took back what
// the putting aside stored gets the text again, changed or not, so that it
// stores what the user finished with.
TEST(EDIT_BOX, keys_taken_for_a_while_put_the_typing_aside_and_moving_on_finishes_it)
{
    using HANDED = std::vector<std::pair<uint32_t, std::u16string>>;
    using NOTICES = std::vector<int32_t>;
    const uint32_t RETURN = four_char_code("retn");
    const uint32_t EDITED = four_char_code("edtd");
    const int32_t ASIDE = EDIT_BOX::PUTTING_ASIDE, PUT = EDIT_BOX::PUT_ASIDE, FINISHING = EDIT_BOX::FINISHING,
                  DONE = EDIT_BOX::FINISHED;
    const auto taken_for_a_while = [](BOX_RIG& rig) { rig.command(four_char_code("focl")); };
    const auto moved_on = [](BOX_RIG& rig) {
        EVENT lost(four_char_code("focl"), 0);
        lost.set(WIDGET::FOCUS_TAKEN, TYPED_VALUE(true));
        rig.box->handle_message(four_char_code("focl"), lost);
    };
    const auto back = [](BOX_RIG& rig) { rig.command(four_char_code("focg")); };
    struct CASE {
        const char* what;
        bool takes_back;
        std::function<void(BOX_RIG&)> act; // the box has the owner's "12" and the focus
        NOTICES notices;
        HANDED handed;
    };
    const CASE cases[] = {
        { "nothing typed, the keys taken", false, taken_for_a_while, {}, {} },
        { "typed, moved on", false, [&](BOX_RIG& rig) { rig.type("3"); moved_on(rig); }, { FINISHING, DONE },
            { { EDITED, u"123" } } },
        { "typed, the keys taken", false, [&](BOX_RIG& rig) { rig.type("3"); taken_for_a_while(rig); },
            { ASIDE, PUT }, { { EDITED, u"123" } } },
        { "typed, the keys taken, back, typed, Return", true,
            [&](BOX_RIG& rig) {
                rig.type("3");
                taken_for_a_while(rig);
                back(rig);
                rig.type("4");
                rig.key(5);
            },
            { ASIDE, PUT, FINISHING, DONE }, { { EDITED, u"123" }, { RETURN, u"1234" } } },
        { "typed, the keys taken, back, moved on, taken back", true,
            [&](BOX_RIG& rig) {
                rig.type("3");
                taken_for_a_while(rig);
                back(rig);
                moved_on(rig);
            },
            { ASIDE, PUT, FINISHING, DONE }, { { EDITED, u"123" }, { EDITED, u"123" } } },
        { "typed, the keys taken, back, moved on, nothing taken back", false,
            [&](BOX_RIG& rig) {
                rig.type("3");
                taken_for_a_while(rig);
                back(rig);
                moved_on(rig);
            },
            { ASIDE, PUT, FINISHING, DONE }, { { EDITED, u"123" } } },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        BOX_RIG rig;
        rig.owner.takes_back = c.takes_back;
        rig.box->set_property(TEXT, TYPED_VALUE("12"));
        rig.command(four_char_code("focg"));
        rig.box->set_caret(2, -1);
        c.act(rig);
        HANDED handed;
        for (size_t i = 0; i < rig.owner.events.size(); ++i)
            if (rig.owner.events[i] == RETURN || rig.owner.events[i] == EDITED)
                handed.emplace_back(rig.owner.events[i], rig.owner.texts[i]);
        EXPECT_EQ(handed, c.handed);
        EXPECT_EQ(rig.owner.notices, c.notices);
    }
}

// A number typed into a box whose owner holds it up to 45 (a record page's
// pitch width), the keys then taken for a while: the owner stores 45 and
// shows it, and the box goes on showing the "7" typed, with the caret
// after it and nothing selected, so that the "2" typed once the keys are
// back makes 72, which the owner is handed. The owner showing its 45 again
// leaves the typing shown; another value, or its 45 once the hearer of the
// notices has ended the typing (what it stored undone since), replaces it.
// The box's place, given to a box that shows the owner's 45 on a screen
// built again, shows the typing as it was left. The box showed the 45
// selected, and the "2" typed next replaced it.
TEST(EDIT_BOX, a_typing_put_aside_shows_what_was_typed_over_what_the_owner_stored)
{
    const auto shows = [](const char* text) {
        return [text](BOX_RIG& rig) { rig.box->set_property(TEXT, TYPED_VALUE(text)); };
    };
    // The box's place given to another box, which shows `text` first.
    const auto placed_in_another_box = [](const char* text) {
        return [text](BOX_RIG& rig) {
            TYPED_VALUE place;
            ASSERT_TRUE(rig.box->get_property(WIDGET::KEYS_PLACE, place));
            rig.add_box();
            rig.owner.shown_in = rig.box;
            rig.box->set_property(TEXT, TYPED_VALUE(text));
            rig.box->set_property(WIDGET::KEYS_PLACE, place);
        };
    };
    // The same, once the hearer of the notices has ended the typing.
    const auto once_ended = [](std::function<void(BOX_RIG&)> then) {
        return [then](BOX_RIG& rig) {
            rig.owner.ended_typing = true;
            then(rig);
        };
    };
    // The keys back, "2" typed, and Return pressed or not.
    const auto keys_back = [](bool with_return) {
        return [with_return](BOX_RIG& rig) {
            rig.command(four_char_code("focg"));
            rig.type("2");
            if (with_return)
                rig.key(5);
        };
    };
    struct CASE {
        const char* what;
        std::function<void(BOX_RIG&)> then; // after "7" typed and the keys taken
        const char* shown;
        int32_t caret;
        bool selected;
        std::vector<std::u16string> handed = { u"7" }; // to the owner, in the end
    };
    // The texts handed over by the edit and the return events.
    const auto handed = [](const BOX_RIG& rig) {
        std::vector<std::u16string> texts;
        for (size_t i = 0; i < rig.owner.events.size(); ++i)
            if (rig.owner.events[i] != four_char_code("chgd"))
                texts.push_back(rig.owner.texts[i]);
        return texts;
    };
    const CASE cases[] = {
        { "nothing more", [](BOX_RIG&) { }, "7", 1, false },
        { "the owner shows its 45 again", shows("45"), "7", 1, false },
        { "the owner shows another value", shows("60"), "60", 2, true },
        { "the typing ended, the owner shows its 45 again", once_ended(shows("45")), "45", 2, true },
        { "the keys back, 2 typed", keys_back(false), "72", 2, false },
        { "the keys back, 2 typed, Return", keys_back(true), "72", 2, false, { u"7", u"72" } },
        { "its place given to a box that shows the 45", placed_in_another_box("45"), "7", 1, false },
        { "its place given to a box that shows another value", placed_in_another_box("60"), "60", 2, false },
        { "the typing ended, its place given to a box that shows the 45", once_ended(placed_in_another_box("45")),
            "45", 2, false },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        BOX_RIG rig;
        rig.owner.lowest = 45;
        rig.owner.shown_in = rig.box;
        rig.box->set_property(TEXT, TYPED_VALUE("60"));
        rig.command(four_char_code("focg"));
        rig.command(four_char_code("ALL "));
        rig.type("7");
        rig.command(four_char_code("focl"));
        ASSERT_EQ(handed(rig), std::vector<std::u16string> { u"7" }) << "what was typed is handed over";
        c.then(rig);
        EXPECT_EQ(rig.text(), utf8_to_utf16(c.shown));
        EXPECT_EQ(rig.box->get_caret(), c.caret);
        EXPECT_EQ(rig.box->has_selection(), c.selected);
        EXPECT_EQ(handed(rig), c.handed);
    }
}

// Return sends the return event whatever the text to an owner that hears
// Return apart from the box being left (a dialog's box answers like OK, the
// record list's filter box applies its filter, the file dialog's name box
// confirms the name), and on every press. An owner that gave the box one
// event for both stores what it is handed either way (a record page): Return
// hands it only a text it has not got, as leaving does, and ends the edit
// all the same, Undo then going on to the owner. A record page handed its
// own text on Return stored it again, a step that changed nothing (Redo
// gone after an undo), or the rounded text a box shows over the finer value
// held.
TEST(EDIT_BOX, return_hands_an_owner_that_hears_it_as_leaving_only_a_text_it_has_not_got)
{
    using HANDED = std::vector<std::pair<uint32_t, std::u16string>>;
    const uint32_t RETURN = four_char_code("retn");
    const uint32_t EDITED = four_char_code("edtd");
    const auto press_return = [](BOX_RIG& rig) { EXPECT_TRUE(rig.key(5)) << "Return is the box's either way"; };
    const auto leave = [](BOX_RIG& rig) { rig.command(four_char_code("focl")); };
    const auto come_back = [](BOX_RIG& rig) { rig.command(four_char_code("focg")); };
    // The owner's events: Return apart, as a dialog's; one for both, as a
    // record page's; one of the same id with another argument, which is
    // another event.
    enum class OWNER_KIND { APART, ONE_EVENT, SAME_ID_OTHER_ARGUMENT };
    struct CASE {
        const char* what;
        std::function<void(BOX_RIG&)> act; // the box has the owner's "12" and the focus
        HANDED apart;
        HANDED one_event;
        bool box_undoes_after; // whether Undo is then the box's own
    };
    const CASE cases[] = {
        { "Return on the owner's text", press_return, { { RETURN, u"12" } }, {}, false },
        { "typed, Return", [&](BOX_RIG& rig) { rig.type("3"); press_return(rig); }, { { RETURN, u"123" } },
            { { EDITED, u"123" } }, false },
        { "typed, Return twice",
            [&](BOX_RIG& rig) {
                rig.type("3");
                press_return(rig);
                press_return(rig);
            },
            { { RETURN, u"123" }, { RETURN, u"123" } }, { { EDITED, u"123" } }, false },
        // Typing that came to nothing is no change, and not the box's to
        // undo once Return has ended the edit.
        { "typed, taken back, Return",
            [&](BOX_RIG& rig) {
                rig.type("3");
                rig.key(3);
                press_return(rig);
            },
            { { RETURN, u"12" } }, {}, false },
        // The owner's undo puts its old text back.
        { "typed, Return, the owner's text put back, left, come back to, Return",
            [&](BOX_RIG& rig) {
                rig.type("3");
                press_return(rig);
                rig.box->set_property(TEXT, TYPED_VALUE("12"));
                leave(rig);
                come_back(rig);
                press_return(rig);
            },
            { { RETURN, u"123" }, { RETURN, u"12" } }, { { EDITED, u"123" } }, false },
        { "typed, left, come back to, Return",
            [&](BOX_RIG& rig) {
                rig.type("3");
                leave(rig);
                come_back(rig);
                press_return(rig);
            },
            { { EDITED, u"123" }, { RETURN, u"123" } }, { { EDITED, u"123" } }, false },
        // The owner stores another text than the one typed (what it holds,
        // rounded): that one is his too.
        { "typed, Return, the owner shows its own text, Return",
            [&](BOX_RIG& rig) {
                rig.type("3");
                press_return(rig);
                rig.box->set_property(TEXT, TYPED_VALUE("12.3"));
                press_return(rig);
            },
            { { RETURN, u"123" }, { RETURN, u"12.3" } }, { { EDITED, u"123" } }, false },
        { "typed, not handed over", [&](BOX_RIG& rig) { rig.type("3"); }, {}, {}, true },
    };
    for (const OWNER_KIND kind : { OWNER_KIND::APART, OWNER_KIND::ONE_EVENT, OWNER_KIND::SAME_ID_OTHER_ARGUMENT })
        for (const CASE& c : cases) {
            SCOPED_TRACE(std::string(c.what)
                + (kind == OWNER_KIND::APART           ? ", Return heard apart"
                        : kind == OWNER_KIND::ONE_EVENT ? ", one event for both"
                                                        : ", one id with another argument for Return"));
            BOX_RIG rig;
            if (kind == OWNER_KIND::ONE_EVENT)
                rig.box->set_property(four_char_code("rtev"), TYPED_VALUE(EDITED));
            if (kind == OWNER_KIND::SAME_ID_OTHER_ARGUMENT) {
                EVENT edited(EDITED, 0);
                edited.set(four_char_code("indx"), TYPED_VALUE(int32_t(1)));
                rig.box->set_property(four_char_code("edev"), TYPED_VALUE(static_cast<const PROPERTY_VALUE_LIST&>(edited)));
                EVENT returned(EDITED, 0);
                returned.set(four_char_code("indx"), TYPED_VALUE(int32_t(2)));
                rig.box->set_property(
                    four_char_code("rtev"), TYPED_VALUE(static_cast<const PROPERTY_VALUE_LIST&>(returned)));
            }
            rig.box->set_property(TEXT, TYPED_VALUE("12"));
            rig.command(four_char_code("focg"));
            rig.box->set_caret(2, -1);
            c.act(rig);
            HANDED handed;
            for (size_t i = 0; i < rig.owner.events.size(); ++i)
                if (rig.owner.events[i] == RETURN || rig.owner.events[i] == EDITED)
                    handed.emplace_back(kind == OWNER_KIND::APART ? rig.owner.events[i] : EDITED, rig.owner.texts[i]);
            HANDED wanted = kind == OWNER_KIND::ONE_EVENT ? c.one_event : c.apart;
            if (kind == OWNER_KIND::SAME_ID_OTHER_ARGUMENT)
                for (auto& one : wanted)
                    one.first = EDITED;
            EXPECT_EQ(handed, wanted);
            EXPECT_EQ(rig.box->undo_count() > 0, c.box_undoes_after);
        }
}

// A box hidden while it has the focus passes the focus on and hands over
// what the user typed there, once, and nothing it was given.
TEST(EDIT_BOX, hidden_with_the_focus_hands_over_only_what_was_typed_and_once)
{
    for (const bool typed : { false, true }) {
        SCOPED_TRACE(typed ? "typed" : "as the owner set it");
        WINDOWED_SCREEN screen(200, 100);
        BOX_RIG rig;
        EDIT_BOX* next = new EDIT_BOX;
        rig.owner.add_child(next, false, -1);
        next->set_rectangle(RECTANGLE(0, 40, 200, 20));
        screen.screen.add_child(&rig.owner, false, -1);
        for (WIDGET* box : { static_cast<WIDGET*>(rig.box), static_cast<WIDGET*>(next) }) {
            EVENT init(four_char_code("init"), 0);
            box->handle_message(four_char_code("init"), init);
        }
        rig.box->set_property(TEXT, TYPED_VALUE("12"));
        screen.screen.set_focus(rig.box);
        ASSERT_EQ(screen.screen.get_focus_widget(), rig.box);
        if (typed) {
            rig.box->set_caret(2, -1);
            rig.type("3");
        }
        rig.command(four_char_code("hidn"));
        EXPECT_EQ(screen.screen.get_focus_widget(), next);
        EXPECT_EQ(std::count(rig.owner.events.begin(), rig.owner.events.end(), four_char_code("edtd")), typed ? 1 : 0);
        // The rig keeps its boxes: the screen lets go of them first.
        screen.screen.set_focus(nullptr);
        screen.screen.remove_child(screen.screen.index_of_child(&rig.owner), /*destroy=*/false);
    }
}

TEST(EDIT_BOX, up_and_down_move_by_rows_only_in_a_multi_line_box)
{
    BOX_RIG rig;
    EXPECT_FALSE(rig.key(14));
    EXPECT_FALSE(rig.key(15));
    rig.box->set_property(four_char_code("mlti"), TYPED_VALUE(true));
    rig.box->set_rectangle(RECTANGLE(0, 0, 200, 200));
    rig.type("abc");
    rig.key(4);
    rig.type("de");
    EXPECT_EQ(rig.box->get_caret(), 6);
    EXPECT_TRUE(rig.key(14));
    EXPECT_EQ(rig.box->get_caret(), 2);
    EXPECT_TRUE(rig.key(15));
    EXPECT_EQ(rig.box->get_caret(), 6);
}

TEST(EDIT_BOX, hidden_text_shows_asterisks_and_stays_off_the_clipboard)
{
    ASSERT_TRUE(platform_start_headless_clipboard());
    for (bool multiline : { false, true }) {
        BOX_RIG rig;
        rig.box->set_property(four_char_code("mlti"), TYPED_VALUE(multiline));
        rig.box->set_property(four_char_code("hdtx"), TYPED_VALUE(true));
        rig.box->set_property(TEXT, TYPED_VALUE("pin"));
        EXPECT_EQ(rig.box->get_shown_text().to_u16string(), u"***");
        platform_set_clipboard_text(u"kept");
        rig.command(four_char_code("ALL "));
        rig.command(four_char_code("COPY"));
        rig.command(four_char_code("CUT "));
        std::u16string clipboard;
        platform_get_clipboard_text(clipboard);
        EXPECT_EQ(clipboard, u"kept");
        EXPECT_EQ(rig.text(), u"pin");
    }
    BOX_RIG shown;
    shown.box->set_property(TEXT, TYPED_VALUE("one two"));
    shown.command(four_char_code("ALL "));
    shown.command(four_char_code("COPY"));
    shown.box->set_caret(shown.box->get_text().get_length(), -1);
    shown.command(four_char_code("PAST"));
    EXPECT_EQ(shown.text(), u"one twoone two");
    // Pasting drops line breaks and other control characters.
    platform_set_clipboard_text(u"x\ty\nz");
    shown.command(four_char_code("PAST"));
    EXPECT_EQ(shown.text(), u"one twoone twoxyz");
}

TEST(EDIT_BOX, the_context_menu_enables_what_applies)
{
    ASSERT_TRUE(platform_start_headless_clipboard());
    platform_set_clipboard_text(u"x");
    BOX_RIG rig;
    MENU_ITEM_SOURCE_REF menu(new MENU_ITEM_SOURCE);
    EVENT context(four_char_code("cntx"), 0);
    context.set(four_char_code("itms"), menu->as_value());
    rig.box->handle_message(four_char_code("cntx"), context);
    ASSERT_EQ(menu->item_count(), 6);
    std::vector<bool> disabled;
    for (int32_t i = 0; i < menu->item_count(); ++i) {
        MENU_ITEM* item = menu->get_item(i);
        EVENT update(four_char_code("mupi"), 0);
        update.set(four_char_code("id  "), TYPED_VALUE(item->get_item_id()));
        update.set(four_char_code("item"), item->as_value());
        rig.box->handle_message(four_char_code("mupi"), update);
        disabled.push_back(item->get_bool(four_char_code("disa")));
    }
    // Cut, Copy, Paste, Undo, Clear, Select All on an empty box.
    EXPECT_EQ(disabled, std::vector<bool>({ true, true, false, true, true, true }));
}

TEST(EDIT_BOX, a_change_delay_holds_back_and_then_repeats_the_changed_event)
{
    MANUAL_CLOCK clock;
    set_clock(&clock);
    clock.set_ticks(10000);
    {
        BOX_RIG rig;
        rig.box->set_property(four_char_code("eved"), TYPED_VALUE(uint32_t(500)));
        rig.command(four_char_code("focg"));
        rig.type("a");
        EXPECT_TRUE(rig.owner.events.empty());
        const auto tick = [&rig] { rig.command(four_char_code("uped")); };
        clock.advance(400);
        tick();
        EXPECT_TRUE(rig.owner.events.empty());
        clock.advance(100);
        tick();
        EXPECT_EQ(rig.owner.events, std::vector<uint32_t>({ four_char_code("chgd") }));
        clock.advance(500);
        tick();
        EXPECT_EQ(rig.owner.events.size(), 2u);
        rig.command(four_char_code("focl"));
        EXPECT_EQ(rig.owner.events.back(), four_char_code("edtd"));
    }
    set_clock(nullptr);
}

namespace {
class EDIT_BOX_PICTURES : public DEFAULT_SKIN_PICTURES { };
} // namespace

TEST_F(EDIT_BOX_PICTURES, edit_boxes_in_their_states)
{
    CONTAINER parent;
    IMAGE image;
    fill(image, 220, 150);
    struct CASE {
        RECTANGLE area;
        const char* text;
        bool multiline;
        bool hidden;
        bool focused;
        bool enabled;
        int32_t caret;
        int32_t anchor;
    };
    const CASE cases[] = {
        { RECTANGLE(8, 8, 200, 22), "Manchester United", false, false, true, true, 10, 0 },
        { RECTANGLE(8, 36, 200, 22), "secret", false, true, false, true, 6, -1 },
        { RECTANGLE(8, 64, 200, 22), "Disabled", false, false, false, false, 0, -1 },
        { RECTANGLE(8, 92, 200, 50), "First line\nSecond line", true, false, true, true, 14, -1 },
    };
    for (const CASE& c : cases) {
        EDIT_BOX* box = new EDIT_BOX;
        parent.add_child(box, false, -1);
        box->set_property(four_char_code("mlti"), TYPED_VALUE(c.multiline));
        box->set_property(four_char_code("hdtx"), TYPED_VALUE(c.hidden));
        box->set_layout_rectangle(c.area);
        box->set_property(TEXT, TYPED_VALUE(c.text));
        if (c.focused) {
            EVENT focus(four_char_code("focg"), 0);
            box->handle_message(four_char_code("focg"), focus);
        }
        box->set_caret(c.caret, c.anchor);
        box->set_flags(WIDGET::ENABLED, c.enabled);
        box->draw_content(image);
    }
    expect_golden_picture("edit_boxes", image);
}

TEST_F(EDIT_BOX_PICTURES, an_edit_control_scrolls_in_step_with_its_text)
{
    CONTAINER parent;
    EDIT_CONTROL* control = new EDIT_CONTROL;
    parent.add_child(control, false, -1);
    control->set_property(four_char_code("mlti"), TYPED_VALUE(true));
    control->set_rectangle(RECTANGLE(0, 0, 200, 60));
    control->send_init();
    EVENT layout(four_char_code("layo"), EVENT::NO_BUBBLE);
    control->handle_message(four_char_code("layo"), layout);
    EDIT_BOX* box = control->get_edit_box();
    SCROLL_BAR_VERTICAL* bar = control->get_scroll_bar();
    ASSERT_NE(box, nullptr);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->get_maximum(), 0);
    const int32_t fitting = box->get_rows_fitting(box->get_content_rectangle());
    ASSERT_GT(fitting, 0);
    // Rows typed beyond the visible ones raise the maximum one by one.
    for (int32_t row = 1; row < fitting + 2; ++row) {
        EVENT key(four_char_code("keyp"), 0);
        key.set(four_char_code("key "), TYPED_VALUE(int32_t('x')));
        box->handle_message(four_char_code("keyp"), key);
        EVENT newline(four_char_code("keyp"), 0);
        newline.set(four_char_code("code"), TYPED_VALUE(int32_t(4)));
        box->handle_message(four_char_code("keyp"), newline);
    }
    const int32_t rows = box->get_row_count(box->get_content_rectangle());
    EXPECT_EQ(bar->get_maximum(), rows - fitting);
    EXPECT_GT(bar->get_maximum(), 0);
    // The text scrolled to keep the caret in view; the bar followed.
    EXPECT_EQ(bar->get_value(), box->get_property_value(four_char_code("topl")).as_long());
    EXPECT_GT(bar->get_value(), 0);
    bar->set_property(four_char_code("valu"), TYPED_VALUE(int32_t(0)));
    EXPECT_EQ(box->get_property_value(four_char_code("topl")).as_long(), 0);
}

TEST(EDIT_BOX, composition_shows_in_place_and_commits_as_one_step)
{
    BOX_RIG rig;
    rig.box->set_property(TEXT, TYPED_VALUE("ab"));
    rig.box->set_caret(1, -1);
    const auto compose = [&rig](char16_t character, int32_t flags) {
        EVENT event(four_char_code("keyp"), 0);
        event.set(four_char_code("key "), TYPED_VALUE(int32_t(character)));
        event.set(four_char_code("inpf"), TYPED_VALUE(flags));
        return rig.box->handle_message(four_char_code("keyp"), event);
    };
    EXPECT_TRUE(compose(u'x', 1));
    EXPECT_EQ(rig.text(), u"axb");
    EXPECT_EQ(rig.box->get_caret(), 1);
    compose(u'y', 1);
    EXPECT_EQ(rig.text(), u"ayb");
    compose(u'\u6f22', 2);
    EXPECT_EQ(rig.text(), u"a\u6f22b");
    EXPECT_EQ(rig.box->get_caret(), 2);
    EXPECT_EQ(rig.box->undo_count(), 1u);
    rig.command(four_char_code("UNDO"));
    EXPECT_EQ(rig.text(), u"ab");
    // Without a composition open, a result is simply typed.
    compose(u'c', 2);
    EXPECT_EQ(rig.text(), u"acb");
}

TEST_F(EDIT_BOX_PICTURES, the_mouse_places_the_caret_and_selects_words)
{
    BOX_RIG rig;
    rig.box->set_layout_rectangle(RECTANGLE(0, 0, 300, 22));
    rig.box->set_property(TEXT, TYPED_VALUE("alpha beta  gamma"));
    const RECTANGLE area = rig.box->get_content_rectangle();
    FONT_SPEC& font = rig.box->get_font();
    const auto x_of = [&](int32_t characters) {
        return int16_t(area.left + font.measure_text_width(rig.box->get_text().left(characters), false));
    };
    const auto mouse = [&](uint32_t id, int16_t x, uint32_t buttons = 0) {
        EVENT event(id, 0);
        event.set(four_char_code("posn"), TYPED_VALUE(COORDINATE(x, int16_t(area.top + 5))));
        event.set(four_char_code("buts"), TYPED_VALUE(buttons));
        rig.box->handle_message(id, event);
    };
    mouse(four_char_code("msdn"), int16_t(x_of(2) + 1));
    EXPECT_EQ(rig.box->get_caret(), 2);
    EXPECT_EQ(rig.box->get_anchor(), -1);
    mouse(four_char_code("msmv"), int16_t(x_of(8) + 1), 1);
    EXPECT_EQ(rig.box->get_caret(), 8);
    EXPECT_EQ(rig.box->get_anchor(), 2);
    mouse(four_char_code("dclc"), int16_t(x_of(7) + 1));
    EXPECT_EQ(rig.box->get_anchor(), 6);
    EXPECT_EQ(rig.box->get_caret(), 10);
    // Hidden text is hit by its asterisks.
    rig.box->set_property(four_char_code("hdtx"), TYPED_VALUE(true));
    const int32_t star = font.measure_text_width(STRING("***"), false);
    mouse(four_char_code("msdn"), int16_t(area.left + star + 1));
    EXPECT_EQ(rig.box->get_caret(), 3);
}

TEST(EDIT_BOX, on_screen_keyboard_keys_drop_the_selection_instead_of_replacing_it)
{
    struct CASE {
        const char* name;
        uint32_t id;
        int32_t character; // 0: the event carries no 'kbCD'
        std::u16string kept;
        int32_t caret;
        bool selection_stays;
    };
    const CASE cases[] = {
        { "a key types at the caret", four_char_code("kdIC"), 'x', u"abcxd", 4, false },
        { "a key event without a character changes nothing", four_char_code("kdIC"), 0, u"abcd", 3, true },
        { "backspace takes the character before the caret", four_char_code("bspc"), 0, u"abd", 2, false },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        BOX_RIG rig;
        rig.type("abcd");
        rig.box->set_caret(3, 1); // "bc" selected, caret after "c"
        EVENT event(c.id, 0);
        if (c.character != 0)
            event.set(four_char_code("kbCD"), TYPED_VALUE(c.character));
        EXPECT_TRUE(rig.box->handle_message(c.id, event));
        EXPECT_EQ(rig.text(), c.kept);
        EXPECT_EQ(rig.box->get_caret(), c.caret);
        EXPECT_EQ(rig.box->has_selection(), c.selection_stays);
    }
}

TEST(EDIT_BOX, offers_one_navigation_action_to_edit_the_text)
{
    BOX_RIG rig;
    TYPED_LIST actions;
    EXPECT_TRUE(rig.box->add_navigation_actions(actions));
    ASSERT_EQ(actions.get_count(), 1);
    const PROPERTY_VALUE_LIST& action = actions.value_at(0).as_property_list();
    EXPECT_EQ(action.get(four_char_code("acte")).as_unsigned_long(), four_char_code("NULL"));
    EXPECT_EQ(action.get(four_char_code("objt")).as_pointer(), static_cast<void*>(static_cast<WIDGET*>(rig.box)));
    EXPECT_EQ(action.get(four_char_code("nvDS")).as_string().to_u16string(), u"Edit Text");
}

TEST_F(EDIT_BOX_PICTURES, a_box_shows_a_long_text_from_its_start_until_the_user_is_in_it)
{
    // A name set by a page into a box too narrow for it shows its first
    // letters, not its last; the user in the box sees his caret.
    CONTAINER parent;
    IMAGE image;
    fill(image, 120, 30);
    EDIT_BOX* box = new EDIT_BOX;
    parent.add_child(box, false, -1);
    box->set_layout_rectangle(RECTANGLE(4, 4, 60, 22));
    box->set_property(TEXT, TYPED_VALUE("Quillon Elverson of Westhaven"));
    box->set_caret(box->get_text().get_length(), -1);
    box->draw_content(image);
    EXPECT_EQ(box->get_scroll_offset(), 0);
    EVENT focus(four_char_code("focg"), 0);
    box->handle_message(focus.get_id(), focus);
    box->draw_content(image);
    EXPECT_LT(box->get_scroll_offset(), 0) << "the caret at the end kept in view";
    EVENT leave(four_char_code("focl"), 0);
    box->handle_message(leave.get_id(), leave);
    box->draw_content(image);
    EXPECT_EQ(box->get_scroll_offset(), 0);
}
