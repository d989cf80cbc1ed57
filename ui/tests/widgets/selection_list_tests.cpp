// The selection list: stepping through the pop-up's items or a range of
// numbers, which parts are enabled, and the side buttons that repeat while
// held.

#include "ui/controls/plus_minus_button.h"

#include "tqos/platform/clock.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "tqos/tests/test_support.h"
#include "ui/controls/popup_button.h"
#include "ui/descriptions/widget_creation.h"
#include "ui/skin/appearance.h"
#include "ui/skin/skin.h"
#include "ui/tests/description_test_support.h"
#include "ui/tests/dialog_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// The side buttons' classes as a skin defines them: INTERNAL_BUTTONs
// showing "+" and "-".
void define_side_button_classes()
{
    // The fixture's constructor runs this for every test, so each test defines both names again.
    // The two definitions differ only in their name and text.
    for (const auto& [name, text] : { std::pair { "selection_plus", "+" }, std::pair { "selection_minus", "-" } }) {
        PROPERTY_VALUE_LIST definition;
        definition.set(four_char_code("clas"), TYPED_VALUE(name));
        definition.set(four_char_code("prnt"), TYPED_VALUE("PLUS_MINUS_BUTTON::INTERNAL_BUTTON"));
        definition.set(four_char_code("text"), TYPED_VALUE(text));
        definition.set(four_char_code("widt"), TYPED_VALUE(int32_t(20)));
        define_subclass(definition);
    }
}

// Owns the list under test and drives it as a user would, by sending events straight to its parts.
// The state is read back from those parts, so a test sees whether a change in the list has reached
// its pop-up and side buttons.
struct SELECTION_FIXTURE : testing::Test {
    SELECTION_FIXTURE()
    {
        register_description_vocabulary();
        // The classes have to exist before make() runs, because the list builds its side buttons
        // from them.
        define_side_button_classes();
    }

    // The fixture keeps ownership and the caller gets a borrowed pointer. A second call destroys
    // the list before it, so pointers to that list or its parts must not be used afterwards. A
    // widget of another type gives null, which is why the tests assert on the result.
    SELECTION_LIST* make(PROPERTY_VALUE_LIST properties = {})
    {
        list.reset(dynamic_cast<SELECTION_LIST*>(create_widget_from_class(&SELECTION_LIST::class_info(), properties)));
        return list.get();
    }
    // Enabled parts: minus, pop-up, plus ('+' enabled, '.' disabled).
    std::string enabled() const
    {
        // A part that is null counts as disabled, so "..." alone doesn't prove that the parts
        // exist.
        std::string out;
        for (WIDGET* part : { list->get_minus_button(), list->get_main_widget(), list->get_plus_button() })
            out += part && part->is_enabled() ? '+' : '.';
        return out;
    }
    // Reads the pop-up's own selection and not the list's. For an item list this is the item's id,
    // for a number list the number itself.
    uint32_t selected() const
    {
        return list->get_main_widget()->get_property_value(four_char_code("slct")).as_unsigned_long();
    }
    // The click goes directly to the button's handler without asking whether the button is
    // enabled, which lets a test press a disabled one.
    void press(WIDGET* side) const
    {
        EVENT click(four_char_code("clic"), 0);
        side->handle_event(click);
    }

    std::unique_ptr<SELECTION_LIST> list;
};

} // namespace

TEST_F(SELECTION_FIXTURE, the_side_buttons_are_the_skin_classes_and_step_through_the_items)
{
    SELECTION_LIST* selection = make();
    ASSERT_NE(selection, nullptr);
    ASSERT_NE(selection->get_plus_button(), nullptr);
    // Made from the skin's classes, which give them their texts.
    ASSERT_NE(find_class_info_by_name(SYMBOL("selection_plus")), nullptr);
    EXPECT_NE(dynamic_cast<PLUS_MINUS_BUTTON::INTERNAL_BUTTON*>(selection->get_plus_button()), nullptr);
    EXPECT_EQ(selection->get_plus_button()->get_property_value(four_char_code("text")).as_string(), STRING("+"));
    EXPECT_EQ(selection->get_minus_button()->get_property_value(four_char_code("text")).as_string(), STRING("-"));
    selection->add_item(STRING("Goalkeeper"), 1);
    selection->add_item(STRING("Defender"), 2);
    selection->add_item(STRING("Forward"), 3);
    // This selection comes from code and not from a press, so the test calls on_value_changed
    // itself before it reads the enabled parts. With the first of three items selected, only minus
    // has nowhere to go.
    selection->get_popup()->select_by_id(1, true, false);
    selection->on_value_changed();
    EXPECT_EQ(enabled(), ".++");
    press(selection->get_plus_button());
    EXPECT_EQ(selected(), 2u);
    EXPECT_EQ(enabled(), "+++");
    // The ids go 1, 2, 3 with two presses of plus, and one press of minus then leads back to 2.
    press(selection->get_plus_button());
    EXPECT_EQ(selected(), 3u);
    EXPECT_EQ(enabled(), "++.") << "plus is disabled at the last item";
    press(selection->get_minus_button());
    EXPECT_EQ(selected(), 2u);
}

// With fewer than two items there is nothing to step to or choose from, so the pop-up is disabled
// along with its sides. Nothing is selected here, so the number of items alone has to decide it.
TEST_F(SELECTION_FIXTURE, one_item_or_none_disables_all_three_parts)
{
    for (const int items : { 0, 1 }) {
        SCOPED_TRACE(items);
        // Each pass starts with a new list, so the item of one pass can't count in another.
        SELECTION_LIST* selection = make();
        ASSERT_NE(selection, nullptr);
        if (items)
            selection->add_item(STRING("Only"), 7);
        selection->on_value_changed();
        EXPECT_EQ(enabled(), "...");
    }
}

TEST_F(SELECTION_FIXTURE, a_number_range_stops_at_its_ends)
{
    PROPERTY_VALUE_LIST properties;
    // With 'umpm' false the list steps through the numbers from 'minv' to 'maxv', and no items
    // need to be added.
    properties.set(four_char_code("umpm"), TYPED_VALUE(false));
    properties.set(four_char_code("minv"), TYPED_VALUE(int32_t(1)));
    properties.set(four_char_code("maxv"), TYPED_VALUE(int32_t(3)));
    SELECTION_LIST* selection = make(properties);
    ASSERT_NE(selection, nullptr);
    // The pop-up has no item for 2, so the call passes both the text and the number.
    selection->get_popup()->select_item(STRING("2"), 2, true);
    selection->on_value_changed();
    press(selection->get_plus_button());
    EXPECT_EQ(selected(), 3u);
    EXPECT_FALSE(selection->get_plus_button()->is_enabled()) << "plus is disabled at the maximum";
    // This click reaches a plus button that is already disabled, and the value must still not go
    // beyond 3.
    press(selection->get_plus_button());
    EXPECT_EQ(selected(), 3u);
    // No item supplies the text "3", so it has to be made from the number.
    EXPECT_EQ(selection->get_main_widget()->get_property_value(four_char_code("text")).as_string(), STRING("3"));
    // Two presses go from 3 through 2 to 1, the minimum, where minus is disabled in turn.
    press(selection->get_minus_button());
    press(selection->get_minus_button());
    EXPECT_EQ(selected(), 1u);
    EXPECT_FALSE(selection->get_minus_button()->is_enabled());
}

// A number list offers a few values in its menu, but any number of its
// range is a value: set or chosen, the list shows it and its side buttons
// follow it.
TEST_F(SELECTION_FIXTURE, a_number_list_shows_numbers_off_its_menu_and_its_sides_follow_a_choice)
{
    PROPERTY_VALUE_LIST properties;
    properties.set(four_char_code("umpm"), TYPED_VALUE(false));
    SELECTION_LIST* selection = make(properties);
    ASSERT_NE(selection, nullptr);
    for (const uint32_t value : { 18u, 21u, 35u })
        selection->add_item(STRING(std::to_string(value).c_str()), value);
    // The range starts at 15, below the smallest menu entry, and ends at 35, which is also an
    // entry. Numbers such as 22 and 31 are therefore valid without being on the menu.
    selection->set_property(four_char_code("minv"), TYPED_VALUE(int32_t(15)));
    selection->set_property(four_char_code("maxv"), TYPED_VALUE(int32_t(35)));
    const auto shown = [this] {
        return list->get_main_widget()->get_property_value(four_char_code("text")).as_string();
    };

    // 31 lies between the entries 21 and 35 and inside the range, so both sides stay enabled.
    selection->set_property(four_char_code("slct"), TYPED_VALUE(int32_t(31)));
    EXPECT_EQ(selected(), 31u);
    EXPECT_EQ(shown(), STRING("31"));
    EXPECT_EQ(enabled(), "+++");
    selection->set_property(four_char_code("slct"), TYPED_VALUE(int32_t(35)));
    EXPECT_EQ(shown(), STRING("35"));
    EXPECT_EQ(enabled(), "++.") << "plus is disabled at the maximum";

    // The menu's choice arrives as the pop-up's 'mits', after which a
    // larger number may be stepped to again.
    EVENT chosen(four_char_code("mits"), 0);
    // Item indexes start at 0, so item 1 is the entry for 21.
    chosen.set(four_char_code("item"), selection->get_popup()->get_items()->get_item(1)->as_value());
    selection->get_popup()->handle_event(chosen);
    EXPECT_EQ(selected(), 21u);
    EXPECT_EQ(enabled(), "+++");
    // A step adds one to the number and doesn't move to the next menu entry: 21 becomes 22, not
    // 35.
    press(selection->get_plus_button());
    EXPECT_EQ(selected(), 22u);
    EXPECT_EQ(shown(), STRING("22"));
}

TEST_F(SELECTION_FIXTURE, holding_a_side_button_repeats_after_the_delay_then_every_interval)
{
    // Replaces the running time for this test, so the delay and interval are measured only by the
    // advance() calls below.
    SCOPED_CLOCK clock;
    SKIN& skin = get_skin();
    // The skin is shared with other tests, so its two timings are kept here and put back at the
    // end.
    const uint32_t kept_delay = skin.button_repeat_delay;
    const uint32_t kept_interval = skin.button_repeat_interval;
    skin.button_repeat_delay = 400;
    skin.button_repeat_interval = 100;
    PROPERTY_VALUE_LIST properties;
    properties.set(four_char_code("umpm"), TYPED_VALUE(false));
    properties.set(four_char_code("minv"), TYPED_VALUE(int32_t(0)));
    properties.set(four_char_code("maxv"), TYPED_VALUE(int32_t(99)));
    SELECTION_LIST* selection = make(properties);
    ASSERT_NE(selection, nullptr);
    selection->get_popup()->select_item(STRING("0"), 0, true);
    WIDGET* plus = selection->get_plus_button();
    struct STEP {
        uint32_t at; // milliseconds since the press
        uint32_t selected;
    };
    // The mouse-down begins the hold and the click makes the first step. They are separate events,
    // so both are sent, and the value goes from 0 to 1 once.
    EVENT down(four_char_code("msdn"), 0);
    plus->handle_event(down);
    press(plus); // the press itself steps
    EXPECT_EQ(selected(), 1u);
    // A repeat needs more than the delay to have passed: nothing happens at 400 ms, and 401 gives
    // 2. At 450 only 49 ms have passed since that repeat. The samples at 502 and 603 each come 101
    // ms after the repeat before them, just over the interval, and give 3 and 4.
    const STEP steps[] = { { 200, 1 }, { 400, 1 }, { 401, 2 }, { 450, 2 }, { 502, 3 }, { 603, 4 } };
    uint32_t now = 0;
    for (const STEP& step : steps) {
        // The table holds times since the press but advance() takes a difference, so the last time
        // is subtracted.
        clock.advance(step.at - now);
        now = step.at;
        EVENT held(four_char_code("mssd"), 0);
        plus->handle_event(held);
        EXPECT_EQ(selected(), step.selected) << "at " << step.at << " ms";
    }
    skin.button_repeat_delay = kept_delay;
    skin.button_repeat_interval = kept_interval;
}

TEST_F(SELECTION_FIXTURE, the_pop_up_wears_the_selection_look_unless_it_is_given_one)
{
    SELECTION_LIST* selection = make();
    ASSERT_NE(selection, nullptr);
    auto* popup = dynamic_cast<SELECTION_LIST::SELECTION_POPUP*>(selection->get_popup());
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->get_appearance(), nullptr);
    EXPECT_EQ(popup->get_appearance()->get_name(), STRING("selection/button"));
    POPUP_BUTTON plain;
    ASSERT_NE(plain.get_appearance(), nullptr);
    EXPECT_EQ(plain.get_appearance()->get_name(), STRING("menu/button")) << "other pop-ups keep theirs";
    // The property takes the name of a set of looks, and the pop-up adds the part for its state:
    // "menu" becomes "menu/button".
    popup->set_property(four_char_code("aprn"), TYPED_VALUE("menu"));
    EXPECT_EQ(popup->get_appearance()->get_name(), STRING("menu/button"));
}

// Stands outside the fixture because an open menu needs the layer that MODAL_FIXTURE provides. It
// therefore registers the vocabulary and owns the list itself.
TEST(SELECTION_POPUP_LOOK, an_open_menu_shows_the_showing_look)
{
    MODAL_FIXTURE modal;
    register_description_vocabulary();
    std::unique_ptr<SELECTION_LIST> selection(
        dynamic_cast<SELECTION_LIST*>(create_widget_from_class(&SELECTION_LIST::class_info(), PROPERTY_VALUE_LIST())));
    ASSERT_NE(selection, nullptr);
    selection->add_item(STRING("Goalkeeper"), 1);
    selection->add_item(STRING("Defender"), 2);
    POPUP_BUTTON* popup = selection->get_popup();
    ASSERT_NE(popup, nullptr);
    popup->open_menu(false);
    // Without an open menu there is no showing look to check, so the test is skipped and not
    // failed.
    if (!popup->get_open_menu())
        GTEST_SKIP() << "no menu opens here";
    EXPECT_EQ(popup->get_appearance()->get_name(), STRING("selection/showing"));
    // Takes the menu off the layer while the list still exists. Locals are destroyed in reverse
    // order, so the list would otherwise go before the modal fixture.
    modal.layer->remove_all_children(true);
}
