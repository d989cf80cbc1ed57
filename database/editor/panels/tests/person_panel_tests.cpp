// The person record panel: making, selecting and deleting people, the page
// shown ('poss') and the page menu.
#include "database/code/data_item_list.h"
#include "database/code/records/people/person_names.h"
#include "database/editor/panels/people/person_detail_panel.h"
#include "database/editor/panels/people/person_panel.h"
#include "database/editor/panels/tests/detail_page_rig.h"
#include "database/editor/tests/person_setter_test_support.h"
#include "database/editor/widgets/editor_titled_boxes.h"
#include "tqos/properties/event.h"
#include "ui/controls/edit_box.h"
#include "ui/controls/menu_item.h"

#include <gtest/gtest.h>

namespace {

// The id handed to lay_out_record_panel and again to the 'asub' property, so that the panel looks
// for its pages in the container that was laid out for them. The two uses must stay the same.
constexpr uint32_t PAGES = four_char_code("pags");
constexpr uint32_t OTHER_PAGE = four_char_code("patp");

// The panel with its heading and two pages in 'pags': the detail page
// 'dtls' and a plain page 'patp', which 'dsub' names first.
struct PANEL_RIG {
    // Puts the panel in the state the tests start from: database loaded, both pages added, no page
    // chosen yet. It sends no 'init', so a test can look at the panel before that event. Each test
    // declares its world ahead of the rig, so the rig is destroyed while the world still exists.
    explicit PANEL_RIG(EDITOR_WORLD& world)
    {
        world.editor.set_loaded(true);
        CONTAINER* pages = lay_out_record_panel(panel, PAGES).pages;
        detail = new PERSON_DETAIL_PANEL;
        detail->set_id(PERSON_PANEL::DETAIL_PAGE);
        detail->set_property(four_char_code("name"), TYPED_VALUE("Details"));
        pages->add_child(detail, false, -1);
        other = new CONTAINER;
        other->set_id(OTHER_PAGE);
        other->set_property(four_char_code("name"), TYPED_VALUE("Attributes"));
        pages->add_child(other, false, -1);
        panel.set_property(four_char_code("asub"), TYPED_VALUE(PAGES));
        // Names the page added second. A test that finds 'patp' shown after 'init' therefore knows
        // that this property decided it and not the order of the children.
        panel.set_property(PERSON_PANEL::FIRST_PAGE, TYPED_VALUE(OTHER_PAGE));
    }
    void init()
    {
        // Delivered straight to the panel's handler, so its effect can be checked as soon as the
        // call returns. Tests may send it more than once.
        EVENT init(four_char_code("init"), 0);
        panel.handle_message(init.get_id(), init);
    }
    uint32_t shown() { return panel.get_property_value(PERSON_PANEL::SHOWN_PAGE).as_unsigned_long(); }

    PERSON_PANEL panel;
    PERSON_DETAIL_PANEL* detail;
    CONTAINER* other;
};

} // namespace

TEST(PERSON_PANEL, shows_no_page_until_one_is_chosen_and_keeps_it_for_an_unknown_id)
{
    EDITOR_WORLD world;
    PANEL_RIG rig(world);
    EXPECT_EQ(rig.shown(), PERSON_PANEL::NO_PAGE);
    rig.init();
    EXPECT_EQ(rig.shown(), OTHER_PAGE);
    EXPECT_TRUE(rig.other->is_visible());
    EXPECT_FALSE(rig.detail->is_visible());
    // 'zzzz' is the id of neither page, so the request has to leave 'patp' shown instead of hiding
    // everything.
    rig.panel.set_property(PERSON_PANEL::SHOWN_PAGE, TYPED_VALUE(four_char_code("zzzz")));
    EXPECT_EQ(rig.shown(), OTHER_PAGE);
    // Moves off the first page on purpose. Were 'patp' still shown, the second 'init' below could
    // go back to the first page without the test noticing.
    rig.panel.set_property(PERSON_PANEL::SHOWN_PAGE, TYPED_VALUE(PERSON_PANEL::DETAIL_PAGE));
    EXPECT_EQ(rig.shown(), PERSON_PANEL::DETAIL_PAGE);
    // A second 'init' leaves the page chosen.
    rig.init();
    EXPECT_EQ(rig.shown(), PERSON_PANEL::DETAIL_PAGE);
}

TEST(PERSON_PANEL, makes_a_new_person_on_an_empty_table_and_shows_his_details)
{
    EDITOR_WORLD world;
    PANEL_RIG rig(world);
    MENU_ITEM_SOURCE* screen_menu = new MENU_ITEM_SOURCE;
    // The test keeps its own reference until the last check, because page_menu is a plain pointer
    // to a submenu of this menu and is read again near the end.
    screen_menu->add_reference();
    MENU_ITEM_SOURCE* page_menu = screen_menu->add_submenu(STRING("People"), four_char_code("prsp"));
    ASSERT_TRUE(rig.panel.build_page_menu(screen_menu, page_menu));
    // One entry for each of the two pages the rig added.
    ASSERT_EQ(page_menu->item_count(), 2);
    rig.init();
    // 'init' has shown 'patp', so when the detail page is visible further down, making the person
    // and setting the focus must have switched to it. The record is selected only after that
    // check.
    EXPECT_FALSE(rig.detail->is_visible());

    EXPECT_TRUE(rig.panel.can_create_record());
    const int32_t index = rig.panel.create_record();
    ASSERT_EQ(index, 0);
    EXPECT_TRUE(rig.panel.set_initial_focus());
    EXPECT_EQ(rig.shown(), PERSON_PANEL::DETAIL_PAGE);
    EXPECT_TRUE(rig.detail->is_visible());
    ASSERT_TRUE(rig.panel.select_record(index));
    PERSON* made = rig.detail->get_person();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(plain_text(made->get_first_name()->get_name()), "New");
    EXPECT_EQ(plain_text(made->get_second_name()->get_name()), "Person");
    EXPECT_TRUE(made->is_player());
    // The menu was built before any page was shown, so the tick must have followed the later page
    // change. The position is checked first because get_item needs a real one.
    const int32_t ticked = page_menu->index_of_id(PERSON_PANEL::DETAIL_PAGE);
    ASSERT_GE(ticked, 0);
    EXPECT_TRUE(page_menu->get_item(ticked)->get(four_char_code("tick")).as_bool());
    screen_menu->release();
}

TEST(PERSON_PANEL, refuses_indices_outside_the_table_and_keeps_the_person_shown)
{
    PERSON_SETTER_WORLD people;
    PANEL_RIG rig(people.world);
    rig.panel.set_property(PERSON_PANEL::SHOWN_PAGE, TYPED_VALUE(PERSON_PANEL::DETAIL_PAGE));
    ASSERT_TRUE(rig.panel.select_record(people.staff->get_table_index()));
    // One index below the table and two above it. Checking the person after each shows that a
    // refused index neither empties the detail page nor moves it to someone else.
    for (const int32_t index : { -1, 8, 1000 }) {
        SCOPED_TRACE(index);
        EXPECT_FALSE(rig.panel.select_record(index));
        EXPECT_EQ(rig.detail->get_person(), people.staff);
    }
}

TEST(PERSON_PANEL, names_and_deletes_the_current_person_until_none_is_left)
{
    EDITOR_WORLD world;
    PANEL_RIG rig(world);
    ASSERT_EQ(rig.panel.create_record(), 0);
    DATA_ITEM_LIST* list = rig.panel.get_panel_data_item_list();
    ASSERT_NE(list, nullptr);
    // The naming and deleting calls take no index and go by the list's current entry, so the test
    // has to set it to the new person's index, 0, before using them.
    list->set_current(0);
    STRING name;
    ASSERT_TRUE(rig.panel.get_current_record_name(name));
    EXPECT_EQ(plain_text(name), "New Person");
    EXPECT_TRUE(rig.panel.can_delete_record());
    ASSERT_TRUE(rig.panel.delete_current_record());
    // The editor screen rebuilds the lists after a deletion.
    list->rebuild();
    EXPECT_FALSE(rig.panel.can_delete_record()) << "the list is empty";
    // The other way to have no current person: the first check rests on an empty list, this one on
    // an explicit choice of none.
    list->set_current(SUB_OPTIONS::NONE);
    EXPECT_FALSE(rig.panel.can_delete_record());
    expect_no_current_record_name(rig.panel);
}

TEST(PERSON_PANEL, disables_its_pages_while_no_person_is_shown)
{
    PERSON_SETTER_WORLD people;
    // Has to come before the database is marked unloaded, because the rig's constructor marks it
    // loaded.
    PANEL_RIG rig(people.world);
    // A control inside the detail page, to show that disabling and enabling a page reaches its
    // children as well.
    auto* first_name = new EDIT_BOX;
    first_name->set_id(four_char_code("frst"));
    rig.detail->add_child(first_name, false, -1);
    // What the pages show before a database is loaded: nothing to edit.
    people.world.editor.set_loaded(false);
    rig.init();
    EXPECT_FALSE(rig.detail->is_enabled());
    EXPECT_FALSE(rig.other->is_enabled());
    EXPECT_FALSE(first_name->is_enabled());

    people.world.editor.set_loaded(true);
    // Selecting a person is enough to enable both pages and the control inside; no further 'init'
    // is sent in between.
    ASSERT_TRUE(rig.panel.select_record(people.player->get_table_index()));
    EXPECT_TRUE(rig.detail->is_enabled());
    EXPECT_TRUE(rig.other->is_enabled());
    EXPECT_TRUE(first_name->is_enabled());
    rig.init();
    EXPECT_TRUE(first_name->is_enabled()) << "a second 'init' keeps the person";

    // The editor screen's reset, before another database is loaded, hands
    // the panel no record.
    rig.panel.set_record(TYPED_VALUE(int32_t(0)));
    EXPECT_FALSE(rig.detail->is_enabled());
    EXPECT_FALSE(first_name->is_enabled());
}
