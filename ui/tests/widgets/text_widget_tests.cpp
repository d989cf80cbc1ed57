// The text widget: hovering links, their events with the shared list,
// navigation from link to link and the navigation actions, in the default
// skin's fonts.
#include "ui/controls/text.h"

#include "tqos/properties/event.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/settings.h"
#include "tqos/system/standard_folders.h"
#include "ui/skin/appearance.h"
#include "ui/tests/description_test_support.h"
#include "ui/tests/skin_test_support.h"
#include "ui/tests/toolkit_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Selects which parts of the click event a link carries, and so whether it can become a navigation
// action. DESCRIBED brings its own text, UNDESCRIBED depends on the current screen for one, and
// BARE_ID gets no action at all, though it can still be hovered and stepped to.
enum class CLICK { DESCRIBED, UNDESCRIBED, BARE_ID };

// A link's hidden part: a click event 'go_N' described as "Link N" (or the
// same event without a description, or a bare id), and a shared list
// naming the link.
std::u16string link(int32_t n, const char16_t* shown, CLICK click = CLICK::DESCRIBED)
{
    // Packs four characters into one number, first character highest, and writes it in decimal: n
    // = 0 gives 0x676F5F30, so "1735352112". The last character is '0' + n, so n must stay within
    // 0 to 9 to remain a digit.
    const std::string id = std::to_string(int32_t(uint32_t('g') << 24 | uint32_t('o') << 16 | uint32_t('_') << 8 | uint32_t('0' + n)));
    std::string record = "<record>";
    if (click == CLICK::DESCRIBED)
        record += "<record id=\"click_event\"><unsigned id=\"event_id\" value=\"" + id
            + "\"/><string id=\"navigation_description\" value=\"Link " + std::to_string(n) + "\"/></record>";
    else if (click == CLICK::UNDESCRIBED)
        record += "<record id=\"click_event\"><unsigned id=\"event_id\" value=\"" + id + "\"/></record>";
    else
        record += "<unsigned id=\"click_event\" value=\"" + id + "\"/>";
    record += "<record id=\"shared\"><string id=\"name\" value=\"link " + std::to_string(n) + "\"/></record></record>";
    // \x01 opens the hidden record, \x02 ends it and starts the shown words, and a second \x01
    // closes the link. The record is plain ASCII, so appending it char by char widens it
    // correctly.
    std::u16string out(1, u'\x01');
    out.append(record.begin(), record.end());
    out += u'\x02';
    out += shown;
    out += u'\x01';
    return out;
}

class TEXT_WIDGET_TEST : public SKIN_TEST {
protected:
    TEXT_WIDGET_TEST()
    {
        const std::string root
            = std::filesystem::weakly_canonical(std::filesystem::path(TQ_GOLDEN_FOLDER) / ".." / ".." / "..").string();
        set_application_folder_path(STRING((root + "/").c_str()));
        forget_standard_folders();
        forget_search_folders();
        set_setting(SYMBOL("cache_skin"), TYPED_VALUE(false));
        register_description_vocabulary();
        load_skin(STRING("metallic2006"), false);
        // Dropping the low byte compares just the first three characters, so go_0 to go_9 all
        // match and other messages are ignored. The name kept comes from the link's shared list,
        // which shows that the list travelled with the event.
        parent.on_message = [this](uint32_t id, EVENT& event) {
            if ((id >> 8) == (code_of("go_0") >> 8))
                sent.push_back(event.get(four_char_code("name")).as_string());
        };
        text = new TEXT;
        parent.add_child(text, false, -1);
        text->set_rectangle(RECTANGLE(0, 0, 400, 100));
        const std::u16string body = u"Scout " + link(0, u"Arsenal") + u" and " + link(1, u"Celtic") + u" or "
            + link(2, u"Hearts", CLICK::BARE_ID) + u" today.";
        text->set_property(four_char_code("text"), TYPED_VALUE(STRING(body.c_str())));
        // Layout follows the rectangle and the text, since it works from both. Tests that replace
        // the text and then navigate or collect actions send this event again.
        EVENT layout(four_char_code("layo"), 0);
        text->handle_event(layout);
    }
    ~TEXT_WIDGET_TEST() override
    {
        forget_all();
        reload_appearances();
    }
    // Aims two units in from the spot's x and y, so that the pointer lands within the link and not
    // on its edge.
    void move_to(const HOT_SPOT& spot)
    {
        EVENT moved(four_char_code("msmv"), 0);
        moved.set(four_char_code("posn"), TYPED_VALUE(COORDINATE(int16_t(spot.x + 2), int16_t(spot.y + 2))));
        text->handle_event(moved);
    }

    // Declared before parent, which is constructed with a reference to it; members are destroyed
    // in reverse order, so the log also outlives the container.
    OFFERS log;
    LOGGING_CONTAINER parent { "parent", log };
    TEXT* text = nullptr;
    std::vector<STRING> sent;
};

} // namespace

TEST_F(TEXT_WIDGET_TEST, a_hovered_link_is_clicked_with_its_shared_list)
{
    ASSERT_EQ(text->get_text().hot_spot_count(), 3);
    move_to(text->get_text().hot_spot(1));
    // Compares addresses: the hovered link is the widget's own hot spot, not a copy.
    EXPECT_EQ(text->get_hovered_link(), &text->get_text().hot_spot(1));
    EXPECT_EQ(text->get_property_value(four_char_code("curs")).as_long(), 1);
    // The click carries no position, so the link it activates is the one found by the earlier
    // move.
    EVENT click(four_char_code("clic"), 0);
    EXPECT_TRUE(text->handle_message(four_char_code("clic"), click));
    ASSERT_EQ(sent.size(), 1u);
    // The lower-case name comes from the shared list; the description would read "Link 1".
    EXPECT_TRUE(sent[0] == "link 1");
    // Setting the same text keeps the hovered link; a new text forgets it.
    text->set_property(four_char_code("text"), text->get_property_value(four_char_code("text")));
    EXPECT_NE(text->get_hovered_link(), nullptr);
    text->set_property(four_char_code("text"), TYPED_VALUE("No links."));
    EXPECT_EQ(text->get_hovered_link(), nullptr);
    EXPECT_FALSE(text->handle_message(four_char_code("clic"), click));
}

TEST_F(TEXT_WIDGET_TEST, navigation_steps_through_the_links_and_leaves_past_either_end)
{
    // could is the answer expected before the step, index the current link expected after it.
    struct STEP {
        int32_t direction;
        bool could;
        int32_t index;
    };
    // Directions 4 and 2 go forward, 1 and 3 back. From no link, 4 enters at 0; from the last
    // link, 2, another 4 leaves and resets the index to -1; 1 then enters again from the end, at
    // 2.
    const STEP steps[] = { { 4, true, 0 }, { 4, true, 1 }, { 2, true, 2 }, { 4, false, -1 }, { 1, true, 2 },
        { 3, true, 1 } };
    for (const STEP& step : steps) {
        EXPECT_EQ(text->can_navigate_within(step.direction), step.could ? 1 : 0) << step.direction;
        // Called even when the answer was no, because that is the step which leaves the links and
        // clears the index.
        text->navigate_within(step.direction);
        EXPECT_EQ(text->get_navigation_index(), step.index) << step.direction;
    }
    // The current link's action activates it.
    TYPED_LIST actions;
    text->add_navigation_actions(actions);
    ASSERT_EQ(actions.get_count(), 1);
    // An acte of -1 means the current link, here index 1 where the walk ended, whereas actions
    // listed under shON carry an index of their own.
    EXPECT_TRUE(text->do_navigation_action(PROPERTY_VALUE_LIST(four_char_code("acte"), TYPED_VALUE(int32_t(-1)))));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0] == "link 1");
    // A text without links cannot be navigated within.
    text->set_property(four_char_code("text"), TYPED_VALUE("No links."));
    EVENT layout(four_char_code("layo"), 0);
    text->handle_event(layout);
    EXPECT_EQ(text->can_navigate_within(4), 0);
}

TEST_F(TEXT_WIDGET_TEST, show_all_on_navigate_offers_every_described_link_in_order)
{
    text->set_property(four_char_code("shON"), TYPED_VALUE(true));
    TYPED_LIST actions;
    text->add_navigation_actions(actions);
    // The text has three links, but the third, Hearts, has only a bare id.
    ASSERT_EQ(actions.get_count(), 2) << "a bare event id gives no action";
    for (int32_t i = 0; i < actions.get_count(); ++i) {
        const PROPERTY_VALUE_LIST& action = actions.value_at(int16_t(i)).as_property_list();
        EXPECT_EQ(action.get(four_char_code("acte")).as_long(), i);
        EXPECT_TRUE(action.get(four_char_code("nvDS")).as_string() == (i == 0 ? "Link 0" : "Link 1"));
    }
}

namespace {

// Describes the events of links that carry no description of their own,
// by the shared list they would send.
class DESCRIBING_SCREEN : public SCREEN {
public:
    // Builds the text from the event's name, so the result is right only if the widget has put the
    // link's shared list into the event before asking.
    bool describe_navigation_event(const EVENT& event, STRING& out) override
    {
        asked.push_back(event.get_id());
        out = STRING("Scout ") + event.get(four_char_code("name")).as_string();
        return true;
    }
    // Ids in the order asked, so a test can also prove which links were never asked about.
    std::vector<uint32_t> asked;
};

} // namespace

TEST_F(TEXT_WIDGET_TEST, a_link_without_a_description_is_described_by_the_screen)
{
    const std::u16string body = u"Scout " + link(3, u"Dundee", CLICK::UNDESCRIBED) + u" or "
        + link(4, u"Hearts", CLICK::BARE_ID) + u" today.";
    text->set_property(four_char_code("text"), TYPED_VALUE(STRING(body.c_str())));
    EVENT layout(four_char_code("layo"), 0);
    text->handle_event(layout);
    text->set_property(four_char_code("shON"), TYPED_VALUE(true));

    // The screens of this program describe nothing: no action.
    SCOPED_SCREEN plain;
    TYPED_LIST none;
    text->add_navigation_actions(none);
    EXPECT_EQ(none.get_count(), 0);

    DESCRIBING_SCREEN screen;
    // The text and its links stay as they were; changing the current screen alone turns no actions
    // into one.
    set_current_screen(&screen);
    TYPED_LIST actions;
    text->add_navigation_actions(actions);
    ASSERT_EQ(actions.get_count(), 1) << "a bare event id is still no navigation action";
    const PROPERTY_VALUE_LIST& action = actions.value_at(0).as_property_list();
    EXPECT_EQ(action.get(four_char_code("acte")).as_long(), 0);
    EXPECT_TRUE(action.get(four_char_code("nvDS")).as_string() == "Scout link 3");
    // A single entry shows that the bare link, go_4, is passed over before the screen is
    // consulted.
    EXPECT_EQ(screen.asked, (std::vector<uint32_t> { code_of("go_3") }));
    // Locals are destroyed in reverse order, so screen goes before plain; switching back first
    // keeps the current screen from pointing at a destroyed object.
    set_current_screen(&plain.screen);
}
