// The attachments that bind widgets to globals and settings, flash their
// colour, and check the text typed into edit boxes.

#include "tqos/properties/class_registry.h"
#include "tqos/properties/colour.h"
#include "tqos/properties/event.h"
#include "tqos/properties/symbol.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/settings.h"
#include "tqos/tests/test_support.h"
#include "ui/attachments/flash_colour_attachment.h"
#include "ui/attachments/get_global_attachment.h"
#include "ui/attachments/get_setting_attachment.h"
#include "ui/attachments/is_allowable_char_attachment.h"
#include "ui/attachments/legal_filename_attachment.h"
#include "ui/attachments/line_up_attachment.h"
#include "ui/attachments/max_length_attachment.h"
#include "ui/attachments/moveable_attachment.h"
#include "ui/attachments/slide_out_attachment.h"
#include "ui/widgets/widget_transition.h"
#include "ui/controls/menu_item.h"
#include "ui/tests/screen_test_support.h"
#include "ui/toolkit_classes.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Tests name GLOBAL in 'getp' as the source and TARGET in 'setp' as the destination, so one
// recording widget serves the global, test-value and setting attachments alike.
constexpr uint32_t TARGET = four_char_code("tval");
constexpr uint32_t GLOBAL = four_char_code("glob");

// Writes down every value set on the property TARGET (and on 'colr').
class RECORDING_WIDGET : public WIDGET {
public:
    // A recorded value is answered with true and goes no further, so each write adds one entry,
    // even when it repeats the value before it. The tests count entries to tell a repeated write
    // from none at all. Other codes still go to WIDGET, which keeps the ordinary properties
    // working.
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override
    {
        if (code == TARGET || code == four_char_code("colr")) {
            values.push_back(value);
            if (code == four_char_code("colr"))
                colour = value.as_colour();
            return true;
        }
        return WIDGET::set_property(code, value);
    }
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override
    {
        // Answers from the field, so a colour that a test assigns directly is what a reader of
        // 'colr' gets, without an entry in values.
        if (code == four_char_code("colr")) {
            value = TYPED_VALUE(colour);
            return true;
        }
        return WIDGET::get_property(code, value);
    }

    std::vector<TYPED_VALUE> values;
    COLOUR colour { 0xFF102030 };
};

// Makes an attachment, sets its properties and only then adds it to the widget, so it is
// configured before the widget can pass it an event. The callers do not delete the returned
// pointer; it serves only to look at the attachment's state.
template <typename KIND>
KIND* attach(WIDGET& widget, std::initializer_list<std::pair<PROPERTY_CODE, TYPED_VALUE>> properties)
{
    auto* attachment = new KIND;
    // A refused property is reported with its code in hexadecimal and the loop goes on.
    // ASSERT_TRUE could not stand here, because it needs a function that returns void.
    for (const auto& [code, value] : properties)
        EXPECT_TRUE(attachment->set_property(code, value)) << std::hex << code;
    widget.add_attachment(attachment, true);
    return attachment;
}

// Hands an event straight to the widget, past the window and the client's subscriptions, so the
// test picks the moment of every tick. A tag of 0 sends the event without a property. The event is
// local, so an answer written on it is lost; a test that needs the answer builds its own event.
void send(WIDGET& widget, uint32_t id, PROPERTY_CODE tag = 0, const TYPED_VALUE& value = TYPED_VALUE())
{
    EVENT event(id, 0);
    if (tag)
        event.set(tag, value);
    widget.handle_event(event);
}

// Each value goes to the list as a separate heap object that this function does not delete. The
// list is then returned by value, ready to be wrapped in a TYPED_VALUE.
TYPED_LIST list_of(std::initializer_list<int32_t> values)
{
    TYPED_LIST list;
    for (int32_t value : values)
        list.add(new TYPED_VALUE(value));
    return list;
}

} // namespace

// [SECTION] Input checks

TEST(INPUT_CHECK_ATTACHMENTS, accept_and_refuse_texts_by_their_rules)
{
    struct CASE {
        const char* name;
        PROPERTY_CODE code; // 0 for none
        TYPED_VALUE value;
        std::u16string text;
        bool valid;
    };
    IS_ALLOWABLE_CHAR_ATTACHMENT digits;
    ASSERT_TRUE(digits.set_property(four_char_code("allc"), TYPED_VALUE("0123456789")));
    IS_ALLOWABLE_CHAR_ATTACHMENT no_xyz;
    ASSERT_TRUE(no_xyz.set_property(four_char_code("dalc"), TYPED_VALUE("xyz")));
    // The letter x stands in both lists, so the text "xax" shows which one wins. It is accepted,
    // which means the disallowed list has no say once allowable characters are given.
    IS_ALLOWABLE_CHAR_ATTACHMENT both;
    ASSERT_TRUE(both.set_property(four_char_code("allc"), TYPED_VALUE("xa")));
    ASSERT_TRUE(both.set_property(four_char_code("dalc"), TYPED_VALUE("x")));
    IS_ALLOWABLE_CHAR_ATTACHMENT neither;
    LEGAL_FILENAME_ATTACHMENT file_name;
    MAX_LENGTH_ATTACHMENT none_long;
    // A length of 0 is a real limit here and does not mean "no limit": the empty text passes and a
    // single character is refused.
    ASSERT_TRUE(none_long.set_property(four_char_code("lgth"), TYPED_VALUE(int32_t(0))));
    MAX_LENGTH_ATTACHMENT three_long;
    ASSERT_TRUE(three_long.set_property(four_char_code("lgth"), TYPED_VALUE(int32_t(3))));

    // The pointer has the common base type, so one loop drives all three kinds of check through
    // is_valid. The attachments stand alone on the stack, which shows that is_valid gives its
    // verdict without a widget.
    struct CHECK {
        const char* name;
        const EDIT_BOX_ATTACHMENT* check;
        std::u16string text;
        bool valid;
    };
    const CHECK checks[] = {
        { "digits only", &digits, u"0123", true },
        { "a letter among digits", &digits, u"01a23", false },
        { "empty text with allowable characters", &digits, u"", true },
        { "no disallowed character", &no_xyz, u"abc", true },
        { "a disallowed character", &no_xyz, u"abyc", false },
        { "allowable characters decide alone", &both, u"xax", true },
        { "neither list", &neither, u"anything: at all", true },
        { "a name of 256 characters", &file_name, std::u16string(256, u'n'), true },
        { "a name of 257 characters", &file_name, std::u16string(257, u'n'), false },
        { "a plain name with a dot", &file_name, u"squad.html", true },
        { "colon", &file_name, u"a:b", false },
        { "slash", &file_name, u"a/b", false },
        { "backslash", &file_name, u"a\\b", false },
        { "double quote", &file_name, u"a\"b", false },
        { "asterisk", &file_name, u"a*b", false },
        { "question mark", &file_name, u"a?b", false },
        { "less-than", &file_name, u"a<b", false },
        { "greater-than", &file_name, u"a>b", false },
        { "vertical bar", &file_name, u"a|b", false },
        { "length 0 takes the empty text", &none_long, u"", true },
        { "length 0 refuses one character", &none_long, u"a", false },
        { "at the length", &three_long, u"abc", true },
        { "past the length", &three_long, u"abcd", false },
    };
    for (const CHECK& c : checks) {
        SCOPED_TRACE(c.name);
        // The length is passed explicitly and counts UTF-16 units, which is what the 256 and 257
        // character rows measure.
        EXPECT_EQ(c.check->is_valid(STRING(c.text.c_str(), int32_t(c.text.size()))), c.valid);
    }
}

// Goes through the widget's event handling where the table above calls is_valid directly. With
// 'lgth' at 2, "ab" leaves 'nvld' false and "abc" turns it true.
TEST(INPUT_CHECK_ATTACHMENTS, an_invalid_text_marks_the_validation_event_and_stops_it)
{
    RECORDING_WIDGET box;
    attach<MAX_LENGTH_ATTACHMENT>(box, { { four_char_code("lgth"), TYPED_VALUE(int32_t(2)) } });
    for (const auto& [text, refused] : { std::pair { "ab", false }, std::pair { "abc", true } }) {
        SCOPED_TRACE(text);
        // Built by hand and not through send(), because the verdict is written on the event and
        // has to be read back after handling.
        EVENT event(EDIT_BOX_ATTACHMENT::VALIDATE, 0);
        event.set(four_char_code("text"), TYPED_VALUE(text));
        box.handle_event(event);
        EXPECT_EQ(event.get(four_char_code("nvld")).as_bool(), refused);
    }
}

TEST(INPUT_CHECK_ATTACHMENTS, are_made_by_their_registered_names)
{
    // The classes have to be registered before the lookup, which finds them by their code together
    // with the category 'atch'.
    register_toolkit_classes();
    const std::pair<uint32_t, const char*> classes[] = {
        { four_char_code("isac"), "IS_ALLOWABLE_CHAR_ATTACHMENT" }, { four_char_code("lgfn"), "LEGAL_FILENAME_ATTACHMENT" },
        { four_char_code("mxln"), "MAX_LENGTH_ATTACHMENT" }, { four_char_code("gglb"), "GET_GLOBAL_ATTACHMENT" }, { four_char_code("tglb"), "TEST_GLOBAL_ATTACHMENT" },
        { four_char_code("gstg"), "GET_SETTING_ATTACHMENT" }, { four_char_code("flcl"), "FLASH_COLOUR_ATTACHMENT" }, { four_char_code("soat"), "SLIDE_OUT_ATTACHMENT" },
        { four_char_code("mvat"), "MOVEABLE_ATTACHMENT" }, { four_char_code("luat"), "LINE_UP_ATTACHMENT" },
    };
    for (const auto& [code, name] : classes) {
        SCOPED_TRACE(name);
        const PERSISTENT_CLASS_INFO* info = find_class_info_by_id(code, four_char_code("atch"));
        // Stops the test at the first code that is not found, since the next line reads through
        // the pointer. The names are then compared by their characters and not by address.
        ASSERT_NE(info, nullptr);
        EXPECT_STREQ(info->get_class_name(), name);
    }
}

// [SECTION] Globals

TEST(GET_GLOBAL_ATTACHMENT, copies_the_global_on_init_and_when_it_changes)
{
    // The widget is not made a child of rig.screen, yet the attachment reads its global from
    // there. The rig therefore has to exist before the first event is sent.
    WINDOWED_SCREEN rig(100, 100);
    RECORDING_WIDGET widget;
    attach<GET_GLOBAL_ATTACHMENT>(widget, { { four_char_code("getp"), TYPED_VALUE(GLOBAL) },
                                              { four_char_code("setp"), TYPED_VALUE(TARGET) } });
    rig.screen.set_global(GLOBAL, TYPED_VALUE(int32_t(5)));
    send(widget, four_char_code("init"));
    ASSERT_EQ(widget.values.size(), 1u);
    EXPECT_EQ(widget.values[0].as_long(), 5);

    rig.screen.set_global(GLOBAL, TYPED_VALUE(int32_t(6)));
    // The global already holds 6, but this update names another one, so the attachment must stay
    // quiet and the count remains 1. It also shows that set_global alone wrote nothing to the
    // widget.
    send(widget, four_char_code("updg"), four_char_code("othr"), TYPED_VALUE(true));
    EXPECT_EQ(widget.values.size(), 1u);
    send(widget, four_char_code("updg"), GLOBAL, TYPED_VALUE(true));
    send(widget, four_char_code("updg"), four_char_code("allg"), TYPED_VALUE(true));
    // The update naming GLOBAL and the one tagged 'allg' each add an entry, 1 + 1 + 1 = 3. Both
    // carry 6, so the attachment does not hold back a value that equals the last one.
    ASSERT_EQ(widget.values.size(), 3u);
    EXPECT_EQ(widget.values[2].as_long(), 6);
}

TEST(GET_GLOBAL_ATTACHMENT, a_missing_global_leaves_the_widget_alone_unless_nulls_are_wanted)
{
    // No global is set in either round. With 'sknl' true the widget receives nothing; with it
    // false the widget receives one value of the null type, which clears the target where skipping
    // would keep the old value.
    for (const bool skip_if_null : { true, false }) {
        SCOPED_TRACE(skip_if_null);
        WINDOWED_SCREEN rig(100, 100);
        RECORDING_WIDGET widget;
        attach<GET_GLOBAL_ATTACHMENT>(widget, { { four_char_code("getp"), TYPED_VALUE(GLOBAL) },
                                                  { four_char_code("setp"), TYPED_VALUE(TARGET) },
                                                  { four_char_code("sknl"), TYPED_VALUE(skip_if_null) } });
        send(widget, four_char_code("init"));
        // An assertion and not an expectation, because the check below reads the first entry and
        // that must exist.
        ASSERT_EQ(widget.values.size(), skip_if_null ? 0u : 1u);
        if (!skip_if_null) {
            EXPECT_EQ(widget.values[0].type_id(), TYPED_VALUE::TYPE_NULL);
        }
    }
}

TEST(TEST_GLOBAL_ATTACHMENT, compares_the_global_with_its_test_values)
{
    struct CASE {
        int32_t global;
        uint32_t mode;
        bool skip_if_false;
        bool skip_if_true;
        // What the widget must receive, in order. An empty list means no write at all, which is a
        // different result from one write of false.
        std::vector<bool> sent;
    };
    // The test values are 1 and 2. In mode 0 the answer is whether the global is among them, so 2
    // gives true and 3 gives false; mode 1 turns the answer round. 'skfl' drops a false and 'sktr'
    // a true, yet with both set the false for 3 still arrives, so the two flags together do not
    // silence the attachment.
    const CASE cases[] = {
        { 2, 0, false, false, { true } },
        { 3, 0, false, false, { false } },
        { 3, 0, true, false, {} },
        { 2, 0, false, true, {} },
        { 3, 0, true, true, { false } },
        { 2, 1, false, false, { false } },
        { 3, 1, false, false, { true } },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << "global " << c.global << " mode " << c.mode << " skip false "
                                        << c.skip_if_false << " skip true " << c.skip_if_true);
        WINDOWED_SCREEN rig(100, 100);
        RECORDING_WIDGET widget;
        attach<TEST_GLOBAL_ATTACHMENT>(widget, { { four_char_code("getp"), TYPED_VALUE(GLOBAL) },
                                                   { four_char_code("setp"), TYPED_VALUE(TARGET) },
                                                   { four_char_code("valu"), TYPED_VALUE(list_of({ 1, 2 })) },
                                                   { four_char_code("mode"), TYPED_VALUE(c.mode) },
                                                   { four_char_code("skfl"), TYPED_VALUE(c.skip_if_false) },
                                                   { four_char_code("sktr"), TYPED_VALUE(c.skip_if_true) } });
        // Set before 'init', since that event makes the comparison; later changes would need an
        // 'updg'.
        rig.screen.set_global(GLOBAL, TYPED_VALUE(c.global));
        send(widget, four_char_code("init"));
        std::vector<bool> sent;
        for (const TYPED_VALUE& value : widget.values)
            sent.push_back(value.as_bool());
        EXPECT_EQ(sent, c.sent);
    }
}

TEST(TEST_GLOBAL_ATTACHMENT, without_test_values_matches_a_null_global)
{
    WINDOWED_SCREEN rig(100, 100);
    RECORDING_WIDGET widget;
    // No 'valu' is given, so only a null global counts as a match. 'sknl' has to be false here, or
    // the missing global would be skipped before any answer was sent.
    attach<TEST_GLOBAL_ATTACHMENT>(widget, { { four_char_code("getp"), TYPED_VALUE(GLOBAL) },
                                               { four_char_code("setp"), TYPED_VALUE(TARGET) },
                                               { four_char_code("sknl"), TYPED_VALUE(false) } });
    // Nothing has been set yet, so the global is null and the first answer is true. After it
    // becomes 1, the update below brings the second answer, false.
    send(widget, four_char_code("init"));
    rig.screen.set_global(GLOBAL, TYPED_VALUE(int32_t(1)));
    send(widget, four_char_code("updg"), GLOBAL, TYPED_VALUE(true));
    ASSERT_EQ(widget.values.size(), 2u);
    EXPECT_TRUE(widget.values[0].as_bool());
    EXPECT_FALSE(widget.values[1].as_bool());
}

// [SECTION] Settings

TEST(GET_SETTING_ATTACHMENT, copies_a_setting_once_and_leaves_the_widget_alone_without_one)
{
    CLIENT_RIG rig;
    RECORDING_WIDGET widget;
    attach<GET_SETTING_ATTACHMENT>(widget, { { four_char_code("gets"), TYPED_VALUE(SYMBOL("attachment_test_missing")) },
                                               { four_char_code("setp"), TYPED_VALUE(TARGET) } });
    send(widget, four_char_code("init"));
    EXPECT_TRUE(widget.values.empty());

    ASSERT_TRUE(set_setting(SYMBOL("attachment_test_present"), TYPED_VALUE(int32_t(42))));
    // A fresh widget starts with an empty record, so the single entry expected below can only come
    // from the setting that exists.
    RECORDING_WIDGET other;
    attach<GET_SETTING_ATTACHMENT>(other, { { four_char_code("gets"), TYPED_VALUE(SYMBOL("attachment_test_present")) },
                                              { four_char_code("setp"), TYPED_VALUE(TARGET) } });
    send(other, four_char_code("init"));
    ASSERT_EQ(other.values.size(), 1u);
    EXPECT_EQ(other.values[0].as_long(), 42);
    // Settings are reached through free functions and not through the rig, so the entry is taken
    // out by hand to keep it from later tests.
    remove_setting(SYMBOL("attachment_test_present"));
}

// [SECTION] Flashing

TEST(FLASH_COLOUR_ATTACHMENT, swings_to_the_second_colour_in_one_period_and_back_in_the_next)
{
    CLIENT_RIG rig(new TEST_SCREEN(1));
    rig.settle();
    ASSERT_NE(get_current_screen(), nullptr);
    RECORDING_WIDGET widget;
    attach<FLASH_COLOUR_ATTACHMENT>(widget, { { four_char_code("rate"), TYPED_VALUE(uint32_t(500)) },
                                                { four_char_code("col2"), TYPED_VALUE(COLOUR(0xFFFFFFFF)) } });
    // Assigned after the attachment was added and before 'init', so the swing starts from black
    // only if the colour is read no earlier than 'init'. Direct assignment also leaves values
    // untouched.
    widget.colour = COLOUR(0xFF000000);
    send(widget, four_char_code("init"));
    EXPECT_EQ(rig.client->subscriber_count(FLASH_COLOUR_ATTACHMENT::FLASH_TICK), 1);

    struct STEP {
        // Time since the step before, not since the start: the steps fall at 0, 125, 250, 500, 750
        // and 1000. With 'rate' at 500, the first swing ends at 500 and the way back at 1000.
        uint32_t after;
        uint32_t colour;
    };
    // Each byte from black to white, truncated: a quarter is 0x3F, half 0x7F.
    const STEP steps[] = {
        { 0, 0xFF000000 }, { 125, 0xFF3F3F3F }, { 125, 0xFF7F7F7F }, { 250, 0xFFFFFFFF },
        { 250, 0xFF808080 }, { 250, 0xFF000000 },
    };
    // On the way up a byte is 255 * 125 / 500 = 63.75, cut to 0x3F. On the way down the change is
    // cut and not the result: halfway it is 127.5, cut to 127, and 255 - 127 = 128, which is 0x80.
    // Hence the middle colours differ between the two directions.
    for (const STEP& step : steps) {
        rig.clock.advance(step.after);
        send(widget, FLASH_COLOUR_ATTACHMENT::FLASH_TICK);
        EXPECT_EQ(widget.colour.get_word(), step.colour) << "after " << step.after;
    }

    // The same colour again is not set again.
    const size_t sets = widget.values.size();
    // The clock has not moved, so the colour works out the same. The recording widget would have
    // noted even an equal colour, so an unchanged count means the attachment did not write.
    send(widget, FLASH_COLOUR_ATTACHMENT::FLASH_TICK);
    EXPECT_EQ(widget.values.size(), sets);

    // Hiding ends the subscription to the tick and showing takes it up again, so a hidden widget
    // costs no flashing work.
    send(widget, four_char_code("hidn"));
    EXPECT_EQ(rig.client->subscriber_count(FLASH_COLOUR_ATTACHMENT::FLASH_TICK), 0);
    send(widget, four_char_code("shwn"));
    EXPECT_EQ(rig.client->subscriber_count(FLASH_COLOUR_ATTACHMENT::FLASH_TICK), 1);
    // The widget is declared after the rig and so destroyed before it. Its subscription is ended
    // here, while both still exist.
    rig.client->unsubscribe(&widget, FLASH_COLOUR_ATTACHMENT::FLASH_TICK);
}

// [SECTION] Slide-out, dragging and line-ups

TEST(SLIDE_OUT_ATTACHMENT, closes_and_opens_one_timer_period_after_the_mouse_leaves_or_enters)
{
    CLIENT_RIG rig(new TEST_SCREEN(1));
    rig.settle();
    ASSERT_EQ(get_modal_layer_count(), 0);
    struct CASE {
        uint32_t mode;
        // Closing leaves a strip 8 pixels thick along the side that stays. Mode 2 keeps the right
        // edge at 300, so x becomes 300 - 8 = 292; mode 8 keeps the bottom edge at 160, so y
        // becomes 160 - 8 = 152. Modes 1 and 4 keep the corner and change only the size.
        RECTANGLE closed;
    };
    // The side the mode names stays; the panel is 100 x 60 at (200, 100).
    const CASE cases[] = {
        { 1, RECTANGLE(200, 100, 8, 60) },
        { 2, RECTANGLE(292, 100, 8, 60) },
        { 4, RECTANGLE(200, 100, 100, 8) },
        { 8, RECTANGLE(200, 152, 100, 8) },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.mode);
        RECORDING_WIDGET panel;
        panel.set_rectangle(RECTANGLE(200, 100, 100, 60));
        SLIDE_OUT_ATTACHMENT* slide = attach<SLIDE_OUT_ATTACHMENT>(panel, { { four_char_code("mode"),
                                                                              TYPED_VALUE(c.mode) } });
        send(panel, four_char_code("init"));
        EXPECT_TRUE(panel.get_flags() & WIDGET::CLICKABLE);

        // The timer comes due on the first tick after its period.
        send(panel, four_char_code("msex"));
        // Exactly one period is not enough: the tick at 1000 leaves the panel as it was, and the
        // one at 1001 starts the slide.
        rig.clock.advance(1000);
        send(panel, SLIDE_OUT_ATTACHMENT::SLIDE_TICK);
        EXPECT_EQ(panel.rectangle(), RECTANGLE(200, 100, 100, 60)) << "before the period is over";
        rig.clock.advance(1);
        send(panel, SLIDE_OUT_ATTACHMENT::SLIDE_TICK);
        // The slide ends with the attachment's own event, which the widget
        // is sent when the transition is over.
        ASSERT_NE(panel.get_transition(), nullptr);
        EXPECT_EQ(panel.get_transition()->get_end_event(), four_char_code("souf"));
        send(panel, four_char_code("TRAE"));
        EXPECT_EQ(panel.rectangle(), RECTANGLE(200, 100, 100, 60)) << "another transition's end";
        // The transition is not played; its end event is sent by hand. When closing, the rectangle
        // shrinks only now, whereas 'TRAE' above, which belongs to some other transition, must not
        // shrink it.
        send(panel, four_char_code("souf"));
        EXPECT_EQ(panel.rectangle(), c.closed);
        // The attachment remembers the full size along the direction it slides, which it needs to
        // open again. The mask 0xc picks modes 4 and 8, which change the height of 60; modes 1 and
        // 2 change the width of 100.
        EXPECT_EQ(slide->get_shown_size(), (c.mode & 0xc) ? 60 : 100);

        send(panel, four_char_code("msen"));
        rig.clock.advance(1001);
        send(panel, SLIDE_OUT_ATTACHMENT::SLIDE_TICK);
        ASSERT_NE(panel.get_transition(), nullptr);
        EXPECT_EQ(panel.get_transition()->get_end_event(), four_char_code("sinf"));
        // Opening works the other way round from closing: the rectangle has its full size as soon
        // as the slide begins, before 'sinf' is sent.
        EXPECT_EQ(panel.rectangle(), RECTANGLE(200, 100, 100, 60));
        // The panel lives for one pass of the loop while the client lives through all of them, so
        // the subscription and the transition are both dropped before the panel goes.
        rig.client->unsubscribe(&panel, SLIDE_OUT_ATTACHMENT::SLIDE_TICK);
        panel.set_transition(nullptr);
    }
}

TEST(SLIDE_OUT_ATTACHMENT, slid_out_and_slid_in_sent_from_elsewhere_close_and_settle_the_panel)
{
    WINDOWED_SCREEN rig(400, 300);
    RECORDING_WIDGET panel;
    panel.set_rectangle(RECTANGLE(200, 100, 100, 60));
    attach<SLIDE_OUT_ATTACHMENT>(panel, { { four_char_code("mode"), TYPED_VALUE(uint32_t(2)) } });
    // Sent without a mouse event or a tick before it, so the closing must depend on 'souf' alone.
    // Mode 2 again gives 200 + 100 - 8 = 292.
    send(panel, four_char_code("souf"));
    EXPECT_EQ(panel.rectangle(), RECTANGLE(292, 100, 8, 60));
    // 'sinf' only asks for layout: the size was set when the slide began.
    send(panel, four_char_code("sinf"));
    EXPECT_EQ(panel.rectangle(), RECTANGLE(292, 100, 8, 60));
}

TEST(SLIDE_OUT_ATTACHMENT, does_not_open_before_it_has_once_closed)
{
    WINDOWED_SCREEN rig(400, 300);
    SCOPED_CLOCK clock;
    RECORDING_WIDGET panel;
    // The panel starts as thin as a closed one, but no 'souf' has passed through the attachment,
    // so it has no full size to open to. The mouse entering and the timer running out must then
    // change nothing.
    panel.set_rectangle(RECTANGLE(0, 0, 8, 60));
    attach<SLIDE_OUT_ATTACHMENT>(panel, {});
    send(panel, four_char_code("msen"));
    clock.advance(1001);
    send(panel, SLIDE_OUT_ATTACHMENT::SLIDE_TICK);
    EXPECT_EQ(panel.rectangle(), RECTANGLE(0, 0, 8, 60));
}

TEST(MOVEABLE_ATTACHMENT, drags_the_widget_and_keeps_it_in_its_parent)
{
    struct CASE {
        const char* name;
        bool pin_in_parent;
        bool keep_in_parent;
        COORDINATE pointer;
        RECTANGLE expected;
    };
    // The parent is (0, 0, 100, 100); the widget (10, 10, 20, 20) is
    // grabbed 5 pixels left of and above its centre.
    const CASE cases[] = {
        { "inside", false, true, COORDINATE(50, 50), RECTANGLE(45, 45, 20, 20) },
        { "kept in past the right and bottom", false, true, COORDINATE(200, 150), RECTANGLE(80, 80, 20, 20) },
        { "kept in past the left and top", false, true, COORDINATE(-40, -3), RECTANGLE(0, 0, 20, 20) },
        { "pinned pointer overhangs", true, false, COORDINATE(200, 150), RECTANGLE(94, 94, 20, 20) },
        { "free", false, false, COORDINATE(200, 150), RECTANGLE(195, 145, 20, 20) },
    };
    // The press at (15, 15) lies 5 right of and below the corner (10, 10), and the drag keeps that
    // distance. Free, the pointer (200, 150) gives (195, 145). Kept in the parent, each coordinate
    // stops at 100 - 20 = 80, or at 0 on the other side. Pinned, the pointer itself stops at 99,
    // so the corner is 99 - 5 = 94 and the widget hangs over the edge.
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        WINDOWED_SCREEN rig(400, 300);
        CONTAINER parent;
        parent.set_rectangle(RECTANGLE(0, 0, 100, 100));
        auto* widget = new RECORDING_WIDGET;
        widget->set_rectangle(RECTANGLE(10, 10, 20, 20));
        parent.add_child(widget, false, -1);
        attach<MOVEABLE_ATTACHMENT>(*widget, { { four_char_code("pinp"), TYPED_VALUE(c.pin_in_parent) },
                                                 { four_char_code("kinp"), TYPED_VALUE(c.keep_in_parent) } });
        // The press has to come before the drag, since it fixes where the widget is held. It also
        // takes the widget out of its parent's layout, which would otherwise compete with the drag
        // over the position.
        send(*widget, four_char_code("msdn"), four_char_code("posn"), TYPED_VALUE(COORDINATE(15, 15)));
        EXPECT_TRUE(widget->get_flags() & WIDGET::EXCLUDED_FROM_LAYOUT) << "layout switched off";
        send(*widget, four_char_code("mssd"), four_char_code("posn"), TYPED_VALUE(c.pointer));
        EXPECT_EQ(widget->rectangle(), c.expected);
    }
}

TEST(MOVEABLE_ATTACHMENT, leaves_presses_on_children_alone)
{
    WINDOWED_SCREEN rig(400, 300);
    CONTAINER parent;
    parent.set_rectangle(RECTANGLE(0, 0, 100, 100));
    auto* child = new RECORDING_WIDGET;
    child->set_rectangle(RECTANGLE(12, 12, 4, 4));
    parent.add_child(child, false, -1);
    // The attachment sits on the parent while both events go to the child. The press at (13, 13)
    // is inside both rectangles, so only the widget it was sent to tells them apart, and the
    // parent must stay put.
    attach<MOVEABLE_ATTACHMENT>(parent, {});
    send(*child, four_char_code("msdn"), four_char_code("posn"), TYPED_VALUE(COORDINATE(13, 13)));
    send(*child, four_char_code("mssd"), four_char_code("posn"), TYPED_VALUE(COORDINATE(60, 60)));
    EXPECT_EQ(parent.rectangle(), RECTANGLE(0, 0, 100, 100));
}

TEST(LINE_UP_ATTACHMENT, makes_a_child_per_visible_item_and_marks_the_last)
{
    register_toolkit_classes();
    WINDOWED_SCREEN rig(400, 300);
    CONTAINER bar;
    attach<LINE_UP_ATTACHMENT>(bar, { { four_char_code("getp"), TYPED_VALUE(four_char_code("menu")) } });
    MENU_ITEM_SOURCE_REF menu(new MENU_ITEM_SOURCE);
    menu->add_item(STRING("File"), four_char_code("file"));
    menu->add_item(STRING("Edit"), four_char_code("edit"));
    // Three items but two children: the hidden one gets none. 'last' must therefore fall on "Edit"
    // at index 1, not on the final entry of the menu.
    menu->add_item(STRING("Hidden"), four_char_code("hide"))->set(four_char_code("hidn"), TYPED_VALUE(true));
    rig.screen.set_global(four_char_code("menu"), menu->as_value());
    send(bar, four_char_code("updg"), four_char_code("menu"), TYPED_VALUE(true));
    ASSERT_EQ(bar.child_count(), 2);
    EXPECT_FALSE(bar.child_at(0)->get_property_value(four_char_code("last")).as_bool());
    EXPECT_TRUE(bar.child_at(1)->get_property_value(four_char_code("last")).as_bool());
    EXPECT_EQ(bar.child_at(0)->get_property_value(four_char_code("text")).as_string(), STRING("File"));

    // The number 0 is a value but not a menu, so the bar has to drop its old children and not keep
    // them. The 'allg' update reaches the attachment although it does not name 'menu'.
    rig.screen.set_global(four_char_code("menu"), TYPED_VALUE(int32_t(0)));
    send(bar, four_char_code("updg"), four_char_code("allg"), TYPED_VALUE(true));
    EXPECT_EQ(bar.child_count(), 0) << "a global without a menu empties the bar";
}
