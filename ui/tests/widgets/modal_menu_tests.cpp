// The pop-up menu on its sheet: pointer, keys, type-ahead, sub-menus,
// choices and placement; and the sheet itself.
#include "ui/controls/modal_menu.h"

#include "tqos/platform/clock.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/image_base.h"
#include "ui/controls/edit_box.h"
#include "ui/dialogs/dialog.h"
#include "ui/tests/dialog_test_support.h"
#include "ui/widgets/widget_transition.h"

#include <gtest/gtest.h>

namespace {

struct MENU_FIXTURE : ::testing::Test, MODAL_FIXTURE {
    MENU_FIXTURE()
    {
        set_clock(&clock);
        clock.set_ticks(1000);
        owner = new LOGGING_CONTAINER("owner", log);
        owner->logged = { code_of("itsl"), code_of("SAVE"), code_of("mits"), code_of("mcan") };
        owner->set_rectangle(RECTANGLE(0, 0, 640, 480));
        root.add_child(owner, false, 0);
    }
    ~MENU_FIXTURE() override { set_clock(nullptr); }

    MODAL_MENU* open(RECTANGLE bounds, uint32_t mode = 2, bool mouse_mode = false)
    {
        PROPERTY_VALUE_LIST properties;
        properties.set(four_char_code("itms"), contents->as_value());
        properties.set(four_char_code("targ"), TYPED_VALUE(static_cast<const void*>(static_cast<WIDGET*>(owner))));
        properties.set(four_char_code("tbnd"), TYPED_VALUE(bounds));
        properties.set(four_char_code("mode"), TYPED_VALUE(mode));
        properties.set(four_char_code("mmod"), TYPED_VALUE(mouse_mode));
        return MODAL_MENU::open_popup(properties);
    }
    // The pointer over the middle of the row of item `index`.
    void point_at(MODAL_MENU* menu, int32_t index, uint32_t id = code_of("msmv"))
    {
        EVENT event(id, 0);
        const RECTANGLE row = menu->item_screen_rectangle(*contents->get_item(index));
        event.set(four_char_code("posn"), TYPED_VALUE(COORDINATE(int16_t(row.left + 2), int16_t(row.top + row.height / 2))));
        menu->handle_event(event);
    }
    void type(MODAL_MENU* menu, char16_t character)
    {
        EVENT event(code_of("keyp"), 0);
        event.set(four_char_code("key "), TYPED_VALUE(character));
        menu->handle_event(event);
    }
    int32_t menus_on_sheet()
    {
        MODAL_SHEET* sheet = top_sheet();
        int32_t count = 0;
        for (int32_t i = 0; sheet && i < sheet->child_count(); ++i)
            count += dynamic_cast<MODAL_MENU*>(sheet->child_at(i)) != nullptr;
        return count;
    }
    STRING current_text(MODAL_MENU* menu)
    {
        return menu->get_current_item() ? menu->get_current_item()->get_text() : STRING();
    }

    MANUAL_CLOCK clock;
    LOGGING_CONTAINER* owner = nullptr;
    MENU_ITEM_SOURCE_REF contents { new MENU_ITEM_SOURCE };
};

} // namespace

TEST_F(MENU_FIXTURE, a_release_chooses_only_after_the_press_time)
{
    contents->add_item("Open", code_of("open"));
    contents->add_item("Save", code_of("save"));

    MODAL_MENU* quick = open(RECTANGLE(10, 10, 60, 20), 2, true);
    ASSERT_NE(quick, nullptr);
    point_at(quick, 1);
    EXPECT_EQ(current_text(quick), STRING("Save"));
    clock.advance(100);
    send(*quick, code_of("msup"));
    EXPECT_FALSE(quick->is_mouse_mode());
    EXPECT_EQ(get_modal_layer_count(), 1);
    EXPECT_TRUE(log.empty());
    send(*quick, code_of("mcan"));
    EXPECT_EQ(get_modal_layer_count(), 0);

    log.clear();
    MODAL_MENU* held = open(RECTANGLE(10, 10, 60, 20), 2, true);
    point_at(held, 1);
    clock.advance(251);
    send(*held, code_of("msup"));
    EXPECT_EQ(log, (OFFERS { "owner:itsl", "owner:mits", "owner:mcan" }));
    EXPECT_EQ(get_modal_layer_count(), 0);
}

TEST_F(MENU_FIXTURE, typing_searches_item_texts_within_one_second)
{
    for (const char* text : { "Apple", "Banana", "Box", "Cherry" })
        contents->add_item(text, code_of(text));
    MODAL_MENU* menu = open(RECTANGLE(10, 10, 60, 20));
    type(menu, u'b');
    EXPECT_EQ(current_text(menu), STRING("Banana"));
    clock.advance(300);
    type(menu, u'o');
    EXPECT_EQ(current_text(menu), STRING("Box"));
    EXPECT_TRUE(menu->is_keyboard_mode());
    // After the second the search starts again, from the item after the
    // current one, wrapping.
    clock.advance(1100);
    type(menu, u'b');
    EXPECT_EQ(current_text(menu), STRING("Banana"));
    // The same letter again cycles.
    clock.advance(100);
    type(menu, u'b');
    EXPECT_EQ(current_text(menu), STRING("Box"));
    // A space that would start a search is not consumed.
    clock.advance(1100);
    EVENT space(code_of("keyp"), 0);
    space.set(four_char_code("key "), TYPED_VALUE(u' '));
    EXPECT_FALSE(menu->handle_message(code_of("keyp"), space));
    EXPECT_TRUE(menu->get_typed_text().is_empty());
}

// A menu opened with no current item is entered at its near end: Down
// takes the first item that can be current, Up the last (both did nothing).
TEST_F(MENU_FIXTURE, keys_enter_a_menu_at_its_near_end_and_move_past_what_cannot_be_current)
{
    contents->add_item("Two", 2)->set(four_char_code("disa"), TYPED_VALUE(true));
    contents->add_item("One", 1);
    contents->add_separator();
    contents->add_item("Three", 3);
    contents->add_item("Four", 4)->set(four_char_code("disa"), TYPED_VALUE(true));
    MODAL_MENU* menu = open(RECTANGLE(10, 10, 60, 20));
    key(*menu, 15);
    EXPECT_EQ(current_text(menu), STRING("One")) << "Down: the first item that can be current";
    key(*menu, 15); // past the separator
    EXPECT_EQ(current_text(menu), STRING("Three"));
    key(*menu, 14);
    EXPECT_EQ(current_text(menu), STRING("One"));
    key(*menu, 1);
    EXPECT_EQ(get_modal_layer_count(), 0);

    menu = open(RECTANGLE(10, 10, 60, 20));
    key(*menu, 14);
    EXPECT_EQ(current_text(menu), STRING("Three")) << "Up: the last item that can be current";
    key(*menu, 1);
    EXPECT_EQ(get_modal_layer_count(), 0);
}

TEST_F(MENU_FIXTURE, a_submenu_opens_after_its_delay_and_not_when_left_before)
{
    contents->add_item("First", 1);
    contents->add_submenu("More", 2)->add_item("Inner", 3);
    MODAL_MENU* menu = open(RECTANGLE(10, 10, 60, 20));
    point_at(menu, 1);
    EXPECT_EQ(current_text(menu), STRING("More"));
    send(*menu, code_of("subm"));
    EXPECT_EQ(menus_on_sheet(), 1);
    clock.advance(350);
    send(*menu, code_of("subm"));
    EXPECT_EQ(menus_on_sheet(), 1);
    clock.advance(1);
    send(*menu, code_of("subm"));
    EXPECT_EQ(menus_on_sheet(), 2);
    // Another item closes it again.
    point_at(menu, 0);
    EXPECT_EQ(menus_on_sheet(), 1);
    point_at(menu, 1);
    clock.advance(200);
    point_at(menu, 0);
    clock.advance(400);
    send(*menu, code_of("subm"));
    EXPECT_EQ(menus_on_sheet(), 1);
}

TEST_F(MENU_FIXTURE, an_item_event_replaces_the_select_event_before_mits)
{
    contents->add_item("Save", code_of("save"), code_of("SAVE"));
    MODAL_MENU* menu = open(RECTANGLE(10, 10, 60, 20));
    key(*menu, 8);
    key(*menu, 5);
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "owner:SAVE");
    EXPECT_EQ(log[1], "owner:mits");
    EXPECT_EQ(get_modal_layer_count(), 0);
}

TEST_F(MENU_FIXTURE, the_menu_turns_over_near_the_window_edges)
{
    for (int32_t i = 0; i < 4; ++i)
        contents->add_item("Item", uint32_t(i + 1));
    // The height the four rows need, with or without skin pictures.
    MODAL_MENU* probe = open(RECTANGLE(10, 200, 60, 20), 2);
    const int16_t needed = probe->get_preferred_height();
    send(*probe, code_of("mcan"));
    ASSERT_GT(needed, 61);
    ASSERT_LT(needed, 128);
    struct CASE {
        const char* what;
        RECTANGLE bounds;
        uint32_t mode;
        uint32_t expected_mode;
        int32_t expected_top;
    };
    const CASE cases[] = {
        // 61 pixels below, fewer than needed and fewer than 128: above.
        { "flips up", RECTANGLE(10, 400, 60, 20), 2, 1, 400 - needed + 1 },
        { "stays below", RECTANGLE(10, 200, 60, 20), 2, 2, 219 },
        // 30 pixels above: below instead.
        { "flips down", RECTANGLE(10, 30, 60, 20), 1, 2, 49 },
        { "stays above", RECTANGLE(10, 300, 60, 20), 1, 1, 300 - needed + 1 },
    };
    for (const CASE& c : cases) {
        MODAL_MENU* menu = open(c.bounds, c.mode);
        EXPECT_EQ(menu->get_mode() & 0xFF, c.expected_mode) << c.what;
        EXPECT_EQ(menu->rectangle().top, c.expected_top) << c.what;
        EXPECT_EQ(menu->rectangle().height, needed) << c.what;
        send(*menu, code_of("mcan"));
    }

    // At least 128 pixels below: below anyway, cut to the space.
    for (int32_t i = 0; i < 16; ++i)
        contents->add_item("More", uint32_t(100 + i));
    MODAL_MENU* long_menu = open(RECTANGLE(10, 300, 60, 20), 2);
    EXPECT_EQ(long_menu->get_mode() & 0xFF, 2u);
    EXPECT_EQ(long_menu->rectangle().height, 161);
    EXPECT_GT(long_menu->get_scroll_limit(), 0);
    send(*long_menu, code_of("mcan"));
}

TEST_F(MENU_FIXTURE, submenus_open_to_the_left_within_160_pixels_of_the_right_edge)
{
    contents->add_submenu("More", 2)->add_item("Inner", 3);
    struct CASE {
        int16_t x;
        uint32_t side;
    };
    const CASE cases[] = { { 10, MODAL_MENU::SIDE_RIGHT }, { 560, MODAL_MENU::SIDE_LEFT } };
    for (const CASE& c : cases) {
        MODAL_MENU* menu = open(RECTANGLE(c.x, 10, 40, 20));
        EXPECT_EQ(menu->get_submenu_side(), c.side) << c.x;
        send(*menu, code_of("mcan"));
    }
}

TEST_F(MENU_FIXTURE, the_sheet_swallows_input_and_an_outside_click_cancels_the_menu)
{
    contents->add_item("Open", 1);
    MODAL_MENU* menu = open(RECTANGLE(10, 10, 60, 20));
    MODAL_SHEET* sheet = top_sheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_FALSE(sheet->is_dark());
    EXPECT_EQ(menu->get_id(), code_of("popr"));
    for (const char* id : { "keyp", "msmv", "whlm" })
        EXPECT_TRUE(send(*sheet, code_of(id))) << id;
    EXPECT_EQ(get_modal_layer_count(), 1);
    send(*sheet, code_of("clic"));
    EXPECT_EQ(get_modal_layer_count(), 0);
    EXPECT_EQ(log, OFFERS { "owner:mcan" });
}

TEST_F(MENU_FIXTURE, with_a_client_a_closing_menu_fades_out_ignoring_input_and_then_closes)
{
    contents->add_item("Open", code_of("open"));
    ATTACHED_CLIENT attached(screen);
    MODAL_MENU* menu = open(RECTANGLE(10, 10, 60, 20));
    ASSERT_NE(menu, nullptr);
    point_at(menu, 0);
    send(*menu, code_of("mcan"));
    EXPECT_NE(menu->get_transition(), nullptr);
    EXPECT_EQ(attached.client->get_running_transitions(), 1);
    EXPECT_EQ(menus_on_sheet(), 1) << "still there while it fades";
    key(*menu, 5);
    send(*menu, code_of("mcan"));
    EXPECT_EQ(log, OFFERS {}) << "nothing chosen, nothing told, while it fades";

    IMAGE image;
    image.resize_and_fill(640, 480, COLOUR(0xFF000000u));
    image.set_clip_rectangle(RECTANGLE(0, 0, 640, 480));
    menu->draw(image);
    clock.advance(WIDGET_TRANSITION::DURATION_MS);
    menu->draw(image);
    send(*menu, code_of("TRAN"));
    EXPECT_EQ(log, OFFERS { "owner:mcan" }) << "closed when the fade ended";
    EXPECT_EQ(get_modal_layer_count(), 0);
    EXPECT_EQ(attached.client->get_running_transitions(), 0);
}

TEST_F(MENU_FIXTURE, a_menu_is_its_targets_dependent_while_open_and_closes_when_the_target_goes)
{
    contents->add_item("Open", code_of("open"));
    MODAL_MENU* menu = open(RECTANGLE(10, 10, 60, 20));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(owner->get_dependent_count(), 1);
    send(*menu, code_of("mcan"));
    EXPECT_EQ(owner->get_dependent_count(), 0) << "closing leaves the target";
    EXPECT_EQ(log, OFFERS { "owner:mcan" });

    // Deleted while open (the screen going): it leaves its target too.
    ASSERT_NE(open(RECTANGLE(10, 10, 60, 20)), nullptr);
    EXPECT_EQ(owner->get_dependent_count(), 1);
    layer->remove_all_children(true);
    screen.delete_pending_widgets();
    EXPECT_EQ(owner->get_dependent_count(), 0);

    // The target deleted first: the menu closes without sending to it.
    ASSERT_NE(open(RECTANGLE(10, 10, 60, 20)), nullptr);
    log.clear();
    root.remove_child(root.index_of_child(owner), true);
    screen.delete_pending_widgets();
    owner = nullptr;
    EXPECT_EQ(get_modal_layer_count(), 0);
    EXPECT_EQ(log, OFFERS {});
}

TEST(MODAL_SHEET, a_dark_sheet_veils_what_lies_beneath_at_half_strength)
{
    SYMBOL("black").set_property(four_char_code("colr"), TYPED_VALUE(COLOUR(0xFF000000)));
    IMAGE image;
    image.allocate(8, 8);
    image.fill_rectangle_alpha(RECTANGLE(0, 0, 8, 8), COLOUR(0xFFFFFFFF), 255);
    MODAL_SHEET sheet;
    sheet.set_rectangle(RECTANGLE(0, 0, 4, 8));
    sheet.draw_content(image);
    uint16_t stride = 0;
    const uint32_t* pixels = image.region_address_for_read(RECTANGLE(0, 0, 8, 8), stride);
    const COLOUR veiled(pixels[0]);
    EXPECT_GE(veiled.get_red(), 126);
    EXPECT_LE(veiled.get_red(), 130);
    EXPECT_EQ(pixels[7], 0xFFFFFFFFu);
    sheet.set_property(four_char_code("dark"), TYPED_VALUE(false));
    image.fill_rectangle_alpha(RECTANGLE(0, 0, 8, 8), COLOUR(0xFFFFFFFF), 255);
    sheet.draw_content(image);
    EXPECT_EQ(pixels[0], 0xFFFFFFFFu);
}

TEST_F(MENU_FIXTURE, items_are_offered_for_adjustment_before_they_are_measured)
{
    contents->add_item("Open", code_of("open"));
    contents->add_item("Save", code_of("save"), code_of("SAVE"));
    contents->add_item("Quit", code_of("quit"));
    std::vector<uint32_t> ids;
    owner->logged = { code_of("mupi") };
    owner->on_message = [&ids](uint32_t id, EVENT& event) {
        if (id != code_of("mupi"))
            return;
        ids.push_back(event.get(four_char_code("id  ")).as_unsigned_long());
        // The application hides an item before the menu measures it.
        if (MENU_ITEM* item = MENU_ITEM::from_pointer_value(event.get(four_char_code("item"))))
            if (item->get_item_id() == code_of("quit"))
                item->set(four_char_code("hidn"), TYPED_VALUE(true));
    };
    MODAL_MENU* menu = open(RECTANGLE(10, 10, 60, 20));
    EXPECT_EQ(ids, (std::vector<uint32_t> { code_of("mupi"), code_of("SAVE"), code_of("mupi") }));
    // The hidden item takes no row: the rows of the two others are the
    // whole content.
    EXPECT_FALSE(contents->get_item(2)->is_visible());
    const int16_t two_rows = int16_t(menu->row_height(*contents->get_item(0)) + menu->row_height(*contents->get_item(1)));
    EXPECT_EQ(menu->item_screen_rectangle(*contents->get_item(1)).top - menu->item_screen_rectangle(*contents->get_item(0)).top,
        menu->row_height(*contents->get_item(0)));
    EXPECT_LE(menu->get_preferred_height() - two_rows, menu->row_height(*contents->get_item(0)));

    // 'slct' makes an item current without a word to the target; a
    // disabled one is not taken.
    log.clear();
    menu->set_property(four_char_code("slct"), TYPED_VALUE(code_of("save")));
    EXPECT_EQ(current_text(menu), STRING("Save"));
    contents->get_item(0)->set(four_char_code("disa"), TYPED_VALUE(true));
    menu->set_property(four_char_code("slct"), TYPED_VALUE(code_of("open")));
    EXPECT_EQ(menu->get_current_item(), nullptr);
    EXPECT_TRUE(log.empty());

    // The tool tip is the hilighted item's, disabled or not.
    contents->get_item(0)->set(four_char_code("hint"), TYPED_VALUE("Opens a database"));
    menu->select_item(contents->get_item(0), false);
    EXPECT_EQ(menu->get_current_item(), nullptr);
    EXPECT_EQ(menu->get_property_value(four_char_code("hint")).as_string(), STRING("Opens a database"));
}

// The menu gives the keys back to the box it took them from, closed by a
// choice or by a cancel, also where a hidden page holds a box of the same
// id that a search by id finds first. Given back by id, they went to the
// hidden box.
TEST_F(MENU_FIXTURE, the_keys_go_back_to_the_box_they_were_taken_from)
{
    contents->add_item("Open", code_of("open"));
    EDIT_BOX* boxes[2] = {};
    for (EDIT_BOX*& box : boxes) {
        auto* page = new CONTAINER;
        page->set_rectangle(RECTANGLE(0, 0, 300, 100));
        box = new EDIT_BOX;
        box->set_id(code_of("name"));
        box->set_rectangle(RECTANGLE(0, 0, 200, 20));
        page->add_child(box, /*initialise=*/false, -1);
        screen.add_child(page, /*initialise=*/false, -1);
        page->send_init();
    }
    boxes[1]->get_parent()->hide();
    ASSERT_EQ(screen.find_child(code_of("name")), boxes[1]) << "the search by id finds the hidden box";
    for (const bool chosen : { true, false }) {
        SCOPED_TRACE(chosen ? "chosen" : "cancelled");
        screen.set_focus(boxes[0]);
        MODAL_MENU* menu = open(RECTANGLE(10, 10, 60, 20));
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(screen.get_focus_widget(), menu) << "the menu has the keys while open";
        if (chosen) {
            key(*menu, 8); // Home: the first item
            key(*menu, 5);
        } else
            send(*menu, code_of("mcan"));
        EXPECT_EQ(get_modal_layer_count(), 0);
        EXPECT_EQ(screen.get_focus_widget(), boxes[0]);
        EXPECT_TRUE(boxes[0]->get_flags() & WIDGET::FOCUSED);
    }
    screen.set_focus(nullptr);
    screen.remove_all_children(true);
    screen.delete_pending_widgets();
}

// A dialog that a menu's choice opens stands over the menu while it fades
// out; closed, it gives the keys back to the box the menu took them from,
// past the fading menu. Taken for a dialog beneath, the menu was handed
// them, and they went with it.
TEST_F(MENU_FIXTURE, a_dialog_its_choice_opened_gives_the_keys_back_past_the_fading_menu)
{
    contents->add_item("Open", code_of("open"));
    ATTACHED_CLIENT attached(screen);
    EDIT_BOX* box = add_box();
    screen.set_focus(box);
    MODAL_MENU* menu = open(RECTANGLE(10, 10, 60, 20));
    ASSERT_NE(menu, nullptr);
    key(*menu, 8);
    key(*menu, 5);
    ASSERT_TRUE(menu->is_closing());
    ASSERT_EQ(screen.get_focus_widget(), box) << "given back as the choice went out";
    // What the choice asked for.
    PROPERTY_VALUE_LIST properties;
    properties.set(four_char_code("type"), TYPED_VALUE(uint32_t(2)));
    auto* dialog = dynamic_cast<DIALOG*>(create_widget_from_class(&DIALOG::class_info(), properties));
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->show_modal());
    ASSERT_EQ(get_modal_layer_count(), 2) << "the dialog over the fading menu";
    key(*dialog, 1);
    EXPECT_EQ(get_modal_layer_count(), 1) << "the menu still fading";
    EXPECT_EQ(screen.get_focus_widget(), box);
    EXPECT_TRUE(box->get_flags() & WIDGET::FOCUSED);
    // The fade runs to its end.
    IMAGE image;
    image.resize_and_fill(640, 480, COLOUR(0xFF000000u));
    image.set_clip_rectangle(RECTANGLE(0, 0, 640, 480));
    menu->draw(image);
    clock.advance(WIDGET_TRANSITION::DURATION_MS);
    menu->draw(image);
    send(*menu, code_of("TRAN"));
    EXPECT_EQ(get_modal_layer_count(), 0);
    EXPECT_EQ(screen.get_focus_widget(), box) << "the menu gone, the box keeps the keys";
    screen.set_focus(nullptr);
    screen.remove_all_children(true);
    screen.delete_pending_widgets();
}

// While a menu is open the keys are its own, whatever has the focus: a
// letter typed is its search, not the box's beneath. Once a choice lets go
// of them, they go to the box the menu gave them back to, while the menu
// fades out too: a menu that held on to them as it went out lost what the
// user typed meanwhile.
TEST_F(MENU_FIXTURE, keys_typed_while_a_chosen_menu_fades_out_reach_the_box_it_gave_them_back_to)
{
    contents->add_item("Open", code_of("open"));
    ATTACHED_CLIENT attached(screen);
    EDIT_BOX* box = add_box();
    screen.set_focus(box);
    MODAL_MENU* menu = open(RECTANGLE(10, 30, 60, 20));
    ASSERT_NE(menu, nullptr);
    press_key(0, u'o');
    EXPECT_EQ(box->get_text(), STRING()) << "a letter typed in the menu is the menu's";
    press_key(8, 0); // Home: the first item
    press_key(5, 13);
    ASSERT_TRUE(menu->is_closing()) << "chosen, fading out";
    ASSERT_EQ(get_modal_layer_count(), 1);
    press_key(0, u'z');
    EXPECT_EQ(box->get_text(), STRING("z")) << "typed while the menu fades out";
    screen.set_focus(nullptr);
    screen.remove_all_children(true);
    screen.delete_pending_widgets();
}
