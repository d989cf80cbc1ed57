// Action panel: the two columns, entering and going back through the
// history, choosing with and without closing, the red button and the keys
// it swallows.
#include "ui/controls/action_panel.h"

#include "tqos/properties/event.h"
#include "tqos/properties/flag_names.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "ui/controls/action_menu.h"
#include "ui/dialogs/small_dialogs.h"
#include "ui/tests/toolkit_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr PROPERTY_CODE ITEMS = four_char_code("itms");
constexpr PROPERTY_CODE HIDDEN = four_char_code("hidn");

bool flag_of(const WIDGET& widget, PROPERTY_CODE code)
{
    TYPED_VALUE value;
    widget.get_property(code, value);
    return value.as_bool();
}

// The root "plain", "deep" (d1, "deeper" (e1, "deepest" (f1)), "empty"
// (nothing). The panel lives on a host inside a root container, as on a
// modal sheet; its target logs what the panel tells it.
struct ACTION_PANEL_FIXTURE : ::testing::Test {
    ACTION_PANEL_FIXTURE()
    {
        // The target records what the panel tells it: `log` keeps the order of these three events,
        // `chosen` the ids sent with 'itsl', and `from_menu` the 'sfmd' flag of the last 'mcan'.
        target.logged = { code_of("itsl"), code_of("mits"), code_of("mcan") };
        target.on_message = [this](uint32_t id, EVENT& event) {
            if (id == code_of("itsl"))
                chosen.push_back(event.get(four_char_code("slct")).as_unsigned_long());
            if (id == code_of("mcan"))
                from_menu = event.get(four_char_code("sfmd")).as_bool();
        };
        host = new CONTAINER;
        root.add_child(host, false, -1);
        panel = new ACTION_PANEL;
        panel->set_rectangle(RECTANGLE(0, 0, 800, 600));
        host->add_child(panel, false, -1);
        panel->set_property(four_char_code("targ"), TYPED_VALUE(static_cast<const void*>(&target)));
    }
    MENU_ITEM_SOURCE* tree()
    {
        MENU_ITEM_SOURCE* source = new MENU_ITEM_SOURCE;
        source->add_item(STRING("plain"), code_of("plan"));
        MENU_ITEM_SOURCE* deep = source->add_submenu(STRING("deep"), code_of("deep"));
        deep->add_item(STRING("d1"), code_of("d1__"));
        MENU_ITEM_SOURCE* deeper = deep->add_submenu(STRING("deeper"), code_of("der_"));
        deeper->add_item(STRING("e1"), code_of("e1__"));
        deeper->add_submenu(STRING("deepest"), code_of("dst_"))->add_item(STRING("f1"), code_of("f1__"));
        source->add_submenu(STRING("empty"), code_of("empt"));
        return source;
    }
    void give(MENU_ITEM_SOURCE* source) { panel->set_property(ITEMS, source->as_value()); }
    void direction(uint32_t which) { panel->navigate_within(which); }
    // Closing takes the whole host out of the root, not just the panel out of its host, so an
    // empty root means closed.
    bool closed() const { return root.child_count() == 0; }

    // Declared first and so destroyed last: a screen stays current while the root and its widgets
    // go, and widgets still waiting to be deleted are deleted after that.
    SCOPED_SCREEN screen;
    OFFERS log;
    CONTAINER root;
    CONTAINER* host = nullptr;
    ACTION_PANEL* panel = nullptr;
    LOGGING_WIDGET target { "target", log };
    std::vector<uint32_t> chosen;
    bool from_menu = false;
};

TEST_F(ACTION_PANEL_FIXTURE, without_submenus_the_left_menu_is_centred_and_a_click_chooses_at_once)
{
    MENU_ITEM_SOURCE* flat = new MENU_ITEM_SOURCE;
    flat->add_item(STRING("one"), code_of("one_"));
    flat->add_item(STRING("two"), code_of("two_"));
    give(flat);
    TYPED_VALUE alignment;
    panel->get_left_menu()->get_property(four_char_code("algn"), alignment);
    ALIGNMENT_FLAGS flags;
    flags.from_typed_value(alignment);
    EXPECT_EQ(flags.get_bits(), ALIGNMENT_FLAGS::CENTRE);
    EXPECT_TRUE(flag_of(*panel->get_right_menu(), HIDDEN));
    direction(ACTION_PANEL::DOWN_DIRECTION);
    PROPERTY_VALUE_LIST choose;
    choose.set(four_char_code("acte"), TYPED_VALUE(code_of("slmi")));
    // The action goes to the menu, so this also checks that the panel picks up the menu's click.
    // The target hears 'itsl' with the id, then 'mits', and last 'mcan', which comes even though
    // something was chosen.
    panel->get_left_menu()->do_navigation_action(choose);
    EXPECT_EQ(chosen, (std::vector<uint32_t> { code_of("two_") }));
    EXPECT_EQ(log, (OFFERS { "target:itsl", "target:mits", "target:mcan" }));
    EXPECT_TRUE(closed());
}

TEST_F(ACTION_PANEL_FIXTURE, entering_twice_and_going_back_twice_returns_to_the_root)
{
    give(tree());
    ACTION_MENU* left = panel->get_left_menu();
    ACTION_MENU* right = panel->get_right_menu();
    // Three enters give a depth of two. The first moves the focus into the preview on the right.
    // The second brings the contents of "deep" to the left menu with "deeper" hilighted and makes
    // the depth 1; the third does the same one level down. The steps down are needed because each
    // menu starts on a plain entry.
    direction(ACTION_PANEL::DOWN_DIRECTION);
    EXPECT_FALSE(flag_of(*right, HIDDEN)) << "hilighting 'deep' previews it";
    direction(ACTION_PANEL::ENTER_DIRECTION);
    EXPECT_TRUE(panel->is_focus_right());
    EXPECT_TRUE(flag_of(*left, four_char_code("disa")));
    direction(ACTION_PANEL::DOWN_DIRECTION);
    direction(ACTION_PANEL::ENTER_DIRECTION);
    EXPECT_EQ(panel->get_history_depth(), 1);
    EXPECT_TRUE(flag_of(*left, four_char_code("shla")));
    EXPECT_EQ(left->get_current_id(), code_of("der_"));
    direction(ACTION_PANEL::DOWN_DIRECTION);
    direction(ACTION_PANEL::ENTER_DIRECTION);
    EXPECT_EQ(panel->get_history_depth(), 2);
    // Going back mirrors this: the first step returns the focus to the left menu, and each one
    // after it takes a level off the history, 2 to 1 to 0. 'shla' stays set while a level remains.
    direction(ACTION_PANEL::BACK_DIRECTION);
    EXPECT_FALSE(panel->is_focus_right());
    direction(ACTION_PANEL::BACK_DIRECTION);
    EXPECT_EQ(panel->get_history_depth(), 1);
    EXPECT_TRUE(flag_of(*left, four_char_code("shla")));
    direction(ACTION_PANEL::BACK_DIRECTION);
    EXPECT_EQ(panel->get_history_depth(), 0);
    EXPECT_FALSE(flag_of(*left, four_char_code("shla")));
    EXPECT_EQ(left->get_current_id(), code_of("deep")) << "the entry first entered stays hilighted";
    direction(ACTION_PANEL::BACK_DIRECTION);
    EXPECT_FALSE(closed()) << "going back from the root does not close";
}

TEST_F(ACTION_PANEL_FIXTURE, hilighting_an_empty_submenu_keeps_the_previous_preview)
{
    give(tree());
    direction(ACTION_PANEL::DOWN_DIRECTION);
    MENU_ITEM_SOURCE* previewed = panel->get_right_source();
    // The empty entry is a disabled row; hilight it by its id.
    panel->get_left_menu()->set_property(four_char_code("slct"), TYPED_VALUE(code_of("empt")));
    EXPECT_EQ(panel->get_right_source(), previewed);
    EXPECT_FALSE(flag_of(*panel->get_right_menu(), HIDDEN));
}

TEST_F(ACTION_PANEL_FIXTURE, an_entry_with_dcos_keeps_the_panel_open_on_its_row)
{
    MENU_ITEM_SOURCE* flat = new MENU_ITEM_SOURCE;
    flat->add_item(STRING("one"), code_of("one_"));
    flat->add_item(STRING("stay"), code_of("stay"))->set(four_char_code("dcos"), TYPED_VALUE(true));
    give(flat);
    // The entry with 'dcos' is the second row. Compared with an ordinary choice, 'mcan' is missing
    // and the host stays in the root, and the hilight must not jump back to the first row.
    direction(ACTION_PANEL::DOWN_DIRECTION);
    PROPERTY_VALUE_LIST choose;
    choose.set(four_char_code("acte"), TYPED_VALUE(code_of("slmi")));
    panel->get_left_menu()->do_navigation_action(choose);
    EXPECT_EQ(chosen, (std::vector<uint32_t> { code_of("stay") }));
    EXPECT_EQ(log, (OFFERS { "target:itsl", "target:mits" }));
    EXPECT_FALSE(closed());
    EXPECT_EQ(panel->get_left_menu()->get_current_id(), code_of("stay"));
}

TEST_F(ACTION_PANEL_FIXTURE, the_red_button_cancels_without_a_choice)
{
    give(tree());
    TYPED_LIST actions;
    ASSERT_TRUE(panel->add_navigation_actions(actions));
    // One more than the three a menu offers by itself, with the red one first. It is handed back
    // below just as it was offered, so the panel has to accept its own action.
    ASSERT_EQ(actions.get_count(), 4);
    const PROPERTY_VALUE_LIST& red = actions.value_at(0).as_property_list();
    EXPECT_EQ(red.get(four_char_code("nvBT")).as_unsigned_long(), code_of("xRDa"));
    EXPECT_TRUE(panel->do_navigation_action(red));
    EXPECT_EQ(log, (OFFERS { "target:mcan" }));
    EXPECT_TRUE(from_menu);
    EXPECT_TRUE(closed());
}

struct KEY_CASE {
    const char* name;
    uint32_t key;
    bool swallowed;
};

class PANEL_KEY_TEST : public ACTION_PANEL_FIXTURE, public ::testing::WithParamInterface<KEY_CASE> { };

TEST_P(PANEL_KEY_TEST, only_the_button_letters_are_swallowed)
{
    // A true answer swallows the key. The match is on the whole number, without folding case or
    // cutting it to a byte: 'G' and 0x0167, whose low byte is 0x67, have to pass through.
    EVENT key(code_of("keyp"), four_char_code("key "), TYPED_VALUE(GetParam().key), 0);
    EXPECT_EQ(panel->handle_message(code_of("keyp"), key), GetParam().swallowed);
}

INSTANTIATE_TEST_SUITE_P(ACTION_PANEL, PANEL_KEY_TEST,
    ::testing::Values(KEY_CASE { "g", 'g', true }, KEY_CASE { "z", 'z', true }, KEY_CASE { "a", 'a', false },
        KEY_CASE { "capital_G", 'G', false },
        // U+0167 and U+0467 end in the byte of "g".
        KEY_CASE { "t_with_stroke", 0x0167, false }, KEY_CASE { "cyrillic_big_yus", 0x0467, false }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ACTION_PANEL_FIXTURE, the_history_stops_growing_at_its_bound_and_still_leads_home)
{
    // A chain of nested sub-menus deeper than the history can hold.
    MENU_ITEM_SOURCE* source = new MENU_ITEM_SOURCE;
    MENU_ITEM_SOURCE* level = source;
    // The number added to the code keeps the ids apart. The leaf below gives the innermost
    // sub-menu an entry, since an empty one would be a disabled row.
    for (int32_t i = 0; i < ACTION_PANEL::MAX_HISTORY + 10; ++i)
        level = level->add_submenu(STRING("in"), code_of("l000") + uint32_t(i));
    level->add_item(STRING("leaf"), code_of("leaf"));
    give(source);
    // The first enter moves the focus and each later one would add a level, MAX_HISTORY + 9 in
    // all, so the bound is reached with enters to spare.
    for (int32_t i = 0; i < ACTION_PANEL::MAX_HISTORY + 10; ++i)
        direction(ACTION_PANEL::ENTER_DIRECTION);
    EXPECT_EQ(panel->get_history_depth(), ACTION_PANEL::MAX_HISTORY);
    panel->get_right_menu()->navigate_within(ACTION_MENU::DOWN_DIRECTION);
    // This step brings the focus back to the left menu; the loop then takes off one level at a
    // time. Ending on the root's own source shows that a full history still holds its oldest
    // level.
    direction(ACTION_PANEL::BACK_DIRECTION);
    for (int32_t i = 0; i < ACTION_PANEL::MAX_HISTORY; ++i)
        direction(ACTION_PANEL::BACK_DIRECTION);
    EXPECT_EQ(panel->get_history_depth(), 0);
    EXPECT_EQ(panel->get_left_source(), source);
}

// A screen that keeps the action panel it is offered.
struct PANEL_SCREEN : SCREEN {
    WIDGET* get_action_panel() const override { return panel; }
    void set_action_panel(WIDGET* offered) override
    {
        panel = offered;
        offers.push_back(offered);
    }
    WIDGET* panel = nullptr;
    std::vector<WIDGET*> offers;
};

struct PANEL_SCREEN_FIXTURE : ::testing::Test {
    PANEL_SCREEN_FIXTURE()
    {
        set_current_screen(&screen);
        root.add_child(previous, false, -1);
        // Set directly rather than offered, so that `offers` starts empty and counts just what a
        // test causes.
        screen.panel = previous;
    }
    // Pending widgets are deleted while the screen is still current, since a panel that goes may
    // give the screen its previous panel back.
    ~PANEL_SCREEN_FIXTURE() override
    {
        screen.delete_pending_widgets();
        set_current_screen(nullptr);
    }
    PANEL_SCREEN screen;
    CONTAINER root;
    WIDGET* previous = new WIDGET;
};

TEST_F(PANEL_SCREEN_FIXTURE, a_panel_takes_the_screen_and_gives_the_previous_panel_back)
{
    ACTION_PANEL* panel = new ACTION_PANEL;
    root.add_child(panel, false, -1);
    panel->send_init();
    EXPECT_EQ(screen.panel, panel);
    // Removing the panel leaves its deletion to the screen's next call, so the check comes after
    // both, when the panel is gone.
    root.remove_child(root.index_of_child(panel), true);
    screen.delete_pending_widgets();
    EXPECT_EQ(screen.panel, previous);
}

TEST_F(PANEL_SCREEN_FIXTURE, a_previous_panel_that_goes_first_is_not_given_back)
{
    ACTION_PANEL* panel = new ACTION_PANEL;
    root.add_child(panel, false, -1);
    panel->send_init();
    // The order matters: `previous` is deleted while the panel still has it as the one to give
    // back. The panel has to notice, or the screen would be left pointing to a deleted widget.
    root.remove_child(root.index_of_child(previous), true);
    screen.delete_pending_widgets();
    root.remove_child(root.index_of_child(panel), true);
    screen.delete_pending_widgets();
    // The address is compared without being followed: the screen keeps the last widget it was
    // offered, here still the panel.
    EXPECT_EQ(screen.panel, panel) << "nothing was given back";
}

TEST_F(PANEL_SCREEN_FIXTURE, the_resize_dialog_hands_its_buttons_over_from_the_sizing_step)
{
    SCREEN_RESIZE_DIALOG dialog;
    WIDGET* buttons = new WIDGET;
    buttons->set_id(four_char_code("btns"));
    dialog.add_child(buttons, false, -1);
    dialog.start(RECTANGLE(0, 0, 10, 10), code_of("area"));
    // The same two keys are pressed twice. In the first round neither leads to an offer, in the
    // second each leads to one, so the step the dialog is in decides, not the key. `offered` holds
    // the running total after each key.
    const char keys[] = { 'd', 'j', 'd', 'j' };
    std::vector<std::size_t> offered;
    for (char key : keys) {
        EVENT event(four_char_code("keyp"), 0);
        event.set(four_char_code("key "), TYPED_VALUE(int32_t(key)));
        dialog.handle_message(four_char_code("keyp"), event);
        offered.push_back(screen.offers.size());
    }
    EXPECT_EQ(offered, (std::vector<std::size_t> { 0, 0, 1, 2 }));
    EXPECT_EQ(screen.panel, buttons);
}

} // namespace
