// Action menu: rows from the two contents, moving and paging through the
// window, selecting by index and id, the select and click events, the
// box's placement and what it draws.
#include "ui/controls/action_menu.h"

#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "ui/controls/action_panel.h"
#include "ui/skin/appearance.h"
#include "ui/tests/default_skin_pictures.h"
#include "ui/tests/skin_test_support.h"
#include "ui/tests/toolkit_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr PROPERTY_CODE ITEMS = four_char_code("itms");
constexpr PROPERTY_CODE ITEM = four_char_code("item");

std::string text_of(const STRING& text)
{
    std::string out;
    for (int32_t i = 0; i < text.get_length(); ++i)
        out += char(text.get_chars()[i]);
    return out;
}

// The menu sends its select and click events up to a logging parent, whose handler turns them into
// labels in `selected` and `clicked`, so a test can check which entry was sent and how often.
struct ACTION_MENU_FIXTURE : ::testing::Test {
    ACTION_MENU_FIXTURE()
    {
        parent.logged = { code_of("misl"), code_of("micl") };
        parent.on_message = [this](uint32_t id, EVENT& event) {
            // `logged` limits what goes into `log`, not what reaches on_message, so the handler
            // drops the other ids itself; otherwise they would be counted as clicks.
            if (id != code_of("misl") && id != code_of("micl"))
                return;
            const MENU_ITEM* item = MENU_ITEM::from_pointer_value(event.get(ITEM));
            (id == code_of("misl") ? selected : clicked).push_back(item ? text_of(item->get_text()) : "?");
        };
        menu = new ACTION_MENU;
        menu->set_rectangle(RECTANGLE(0, 0, 600, 400));
        // The event ids are set before any contents are given, so that a selection made while the
        // menu takes in its contents is recorded as well.
        menu->set_property(EVENT_LINK::SELECT, TYPED_VALUE(code_of("misl")));
        menu->set_property(EVENT_LINK::CLICK, TYPED_VALUE(code_of("micl")));
        parent.add_child(menu, false, -1);
    }
    // Entries "r0", "r1", ... with ids 'i000' + n.
    static MENU_ITEM_SOURCE* numbered(int32_t count)
    {
        MENU_ITEM_SOURCE* source = new MENU_ITEM_SOURCE;
        for (int32_t i = 0; i < count; ++i)
            source->add_item(STRING(std::string("r").append(std::to_string(i)).c_str()), code_of("i000") + uint32_t(i));
        return source;
    }
    void give(MENU_ITEM_SOURCE* source, PROPERTY_CODE code = ITEMS) { menu->set_property(code, source->as_value()); }
    std::vector<std::string> row_texts() const
    {
        std::vector<std::string> texts;
        for (int32_t i = 0; i < menu->get_rows()->item_count(); ++i) {
            const MENU_ITEM* row = menu->get_rows()->get_item(i);
            texts.push_back(row->is_separator() ? "--" : text_of(row->get_text()));
        }
        return texts;
    }
    // The position among the rows, which differs from the entry's index when hidden entries come
    // before it. It is -1 when there is no current row, as in an empty menu.
    int32_t current_position() const { return menu->get_rows()->index_of_item(menu->get_current_row()); }
    // Performs an action as a footer button would. The menu has to answer true even when nothing
    // changes, as when an empty menu is paged or a disabled one is asked to choose.
    void act(uint32_t action)
    {
        PROPERTY_VALUE_LIST list;
        list.set(four_char_code("acte"), TYPED_VALUE(action));
        EXPECT_TRUE(menu->do_navigation_action(list));
    }

    // Declared before `parent`, which keeps a pointer to it for its whole life.
    OFFERS log;
    LOGGING_CONTAINER parent { "parent", log };
    ACTION_MENU* menu = nullptr;
    std::vector<std::string> selected;
    std::vector<std::string> clicked;
};

// Moves: 'u' up, 'd' down, 'U' page up, 'D' page down.
struct WINDOW_CASE {
    const char* name;
    int32_t rows;
    const char* moves;
    // Expected after the moves: the first and last visible row, both inclusive, and the current
    // row. With no rows they are 0, -1 and -1.
    int32_t first, last, current;
};

class WINDOW_TEST : public ACTION_MENU_FIXTURE, public ::testing::WithParamInterface<WINDOW_CASE> { };

TEST_P(WINDOW_TEST, moves_and_pages_keep_the_window_on_the_current_row)
{
    const WINDOW_CASE& wanted = GetParam();
    give(numbered(wanted.rows));
    for (const char* move = wanted.moves; *move; ++move) {
        switch (*move) {
        case 'u': menu->navigate_within(ACTION_MENU::UP_DIRECTION); break;
        case 'd': menu->navigate_within(ACTION_MENU::DOWN_DIRECTION); break;
        case 'U': act(code_of("mnnu")); break;
        case 'D': act(code_of("mnnd")); break;
        }
    }
    EXPECT_EQ(menu->get_first_visible(), wanted.first);
    EXPECT_EQ(menu->get_last_visible(), wanted.last);
    EXPECT_EQ(current_position(), wanted.current);
}

// A full window is 16 rows. With 20 rows the last full one starts at 20 - 16 = 4, so a page down
// from row 0 shows 4 to 19, not 16 to 19, with row 4 current. A second page down cannot move the
// window and takes row 19; a third wraps to row 0. Single steps stop at both ends, while paging
// wraps.
INSTANTIATE_TEST_SUITE_P(ACTION_MENU, WINDOW_TEST,
    ::testing::Values(WINDOW_CASE { "starts_on_the_first_page", 20, "", 0, 15, 0 },
        WINDOW_CASE { "down_to_the_page_end", 20, "ddddddddddddddd", 0, 15, 15 },
        WINDOW_CASE { "down_past_the_page_end_scrolls_one", 20, "dddddddddddddddd", 1, 16, 16 },
        WINDOW_CASE { "up_at_the_top_does_not_wrap", 20, "u", 0, 15, 0 },
        WINDOW_CASE { "down_at_the_bottom_does_not_wrap", 3, "dddd", 0, 2, 2 },
        WINDOW_CASE { "page_down_shows_the_last_full_page", 20, "D", 4, 19, 4 },
        WINDOW_CASE { "page_down_again_goes_to_the_last_row", 20, "DD", 4, 19, 19 },
        WINDOW_CASE { "page_down_on_the_last_row_wraps_to_the_top", 20, "DDD", 0, 15, 0 },
        WINDOW_CASE { "page_up_on_the_first_row_wraps_to_the_last_page", 20, "U", 4, 19, 4 },
        WINDOW_CASE { "page_up_inside_the_first_page_goes_to_row_0", 20, "ddU", 0, 15, 0 },
        WINDOW_CASE { "page_down_in_a_short_menu_takes_the_last_row", 5, "D", 0, 4, 4 },
        WINDOW_CASE { "paging_an_empty_menu_does_nothing", 0, "DUdu", 0, -1, -1 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ACTION_MENU_FIXTURE, separators_never_open_close_or_double_a_run)
{
    // Each rule for separators has its case in this source: the one before "a" and the one after
    // "b" disappear, and the two in a row between them become one.
    MENU_ITEM_SOURCE* source = new MENU_ITEM_SOURCE;
    source->add_separator(true);
    source->add_item(STRING("a"), code_of("a___"));
    source->append_item(new MENU_ITEM_SEPARATOR);
    source->append_item(new MENU_ITEM_SEPARATOR);
    source->add_item(STRING("b"), code_of("b___"));
    source->append_item(new MENU_ITEM_SEPARATOR);
    give(source);
    EXPECT_EQ(row_texts(), (std::vector<std::string> { "a", "--", "b" }));
}

TEST_F(ACTION_MENU_FIXTURE, an_empty_submenu_row_is_disabled_and_skipped_by_moving)
{
    MENU_ITEM_SOURCE* source = new MENU_ITEM_SOURCE;
    source->add_item(STRING("a"), code_of("a___"));
    source->add_submenu(STRING("empty"), code_of("e___"));
    MENU_ITEM_SOURCE* full = source->add_submenu(STRING("full"), code_of("f___"));
    full->add_item(STRING("f1"), code_of("f1__"));
    give(source);
    ASSERT_EQ(menu->get_rows()->item_count(), 3);
    // A sub-menu without entries keeps its row and still counts as a sub-menu, but there is
    // nothing to enter, so the row is disabled.
    EXPECT_FALSE(menu->get_rows()->get_item(1)->is_enabled());
    EXPECT_TRUE(menu->get_rows()->get_item(1)->has_submenu());
    EXPECT_TRUE(menu->get_rows()->get_item(2)->is_enabled());
    menu->navigate_within(ACTION_MENU::DOWN_DIRECTION);
    EXPECT_EQ(current_position(), 2);
}

TEST_F(ACTION_MENU_FIXTURE, row_ids_count_extra_items_first_and_hidden_entries_too)
{
    // The numbering runs over the extra items and then the items: r0 is 0, r1 is 1, the hidden x
    // is 2 and y is 3. With x not shown, y stands at position 2 with item id 3, and 'seli' answers
    // with 3, not with the position.
    MENU_ITEM_SOURCE* extra = numbered(2);
    MENU_ITEM_SOURCE* source = new MENU_ITEM_SOURCE;
    source->add_item(STRING("x"), code_of("x___"))->set(four_char_code("hidn"), TYPED_VALUE(true));
    source->add_item(STRING("y"), code_of("y___"));
    menu->set_property(four_char_code("exti"), extra->as_value());
    give(source);
    ASSERT_EQ(row_texts(), (std::vector<std::string> { "r0", "r1", "y" }));
    EXPECT_EQ(menu->get_rows()->get_item(2)->get_item_id(), 3u);
    menu->set_property(four_char_code("slct"), TYPED_VALUE(code_of("y___")));
    EXPECT_EQ(current_position(), 2);
    EXPECT_EQ(menu->get_current_id(), code_of("y___"));
    TYPED_VALUE index;
    ASSERT_TRUE(menu->get_property(four_char_code("seli"), index));
    EXPECT_EQ(index.as_long(), 3);
    // The select event carries the entry, not the row.
    EXPECT_EQ(selected.back(), "y");
    const std::size_t sent = selected.size();
    // The first id belongs to no entry. The second is that of r0, which is on show as an extra
    // item and still is not found. Neither may move the current row or send another select event.
    menu->set_property(four_char_code("slct"), TYPED_VALUE(code_of("r0__")));
    menu->set_property(four_char_code("slct"), TYPED_VALUE(code_of("i000")));
    EXPECT_EQ(current_position(), 2) << "ids are looked up among the items only";
    EXPECT_EQ(selected.size(), sent);
}

TEST_F(ACTION_MENU_FIXTURE, selecting_a_row_beyond_the_window_shows_its_page)
{
    give(numbered(40));
    menu->set_property(four_char_code("seli"), TYPED_VALUE(int32_t(35)));
    // Selecting picks the page by whole windows: 35 / 16 = 2, so it starts at 2 * 16 = 32 and ends
    // with the last row, 39. The window is left with eight rows, where a page down would have kept
    // it full. Row 3 lies on the first page, 0 to 15.
    EXPECT_EQ(menu->get_first_visible(), 32);
    EXPECT_EQ(menu->get_last_visible(), 39);
    menu->set_property(four_char_code("seli"), TYPED_VALUE(int32_t(3)));
    EXPECT_EQ(menu->get_first_visible(), 0);
    EXPECT_EQ(menu->get_last_visible(), 15);
}

TEST_F(ACTION_MENU_FIXTURE, auto_select_tick_starts_on_the_page_of_the_ticked_entry)
{
    MENU_ITEM_SOURCE* source = numbered(40);
    // Both marks are set before give(), because the menu chooses its starting row while it takes
    // in the contents. Row 20 lies on the page from 16 to 31.
    source->get_item(20)->set(four_char_code("tick"), TYPED_VALUE(true));
    source->set(four_char_code("asti"), TYPED_VALUE(true));
    give(source);
    EXPECT_EQ(current_position(), 20);
    EXPECT_EQ(menu->get_first_visible(), 16);
    EXPECT_EQ(menu->get_last_visible(), 31);
    // There is a single select event: the menu must not announce row 0 first and then move to the
    // ticked one.
    EXPECT_EQ(selected, (std::vector<std::string> { "r20" }));
}

TEST_F(ACTION_MENU_FIXTURE, choosing_sends_the_entry_and_the_submenu_check_holds_back_plain_rows)
{
    MENU_ITEM_SOURCE* source = numbered(1);
    source->add_submenu(STRING("sub"), code_of("s___"))->add_item(STRING("s1"), code_of("s1__"));
    give(source);
    // Row 0 is a plain entry, so 'slsm' leaves it alone while 'slmi' chooses it. On the sub-menu
    // row 'slsm' goes through too, and the click event carries the sub-menu's entry.
    act(code_of("slsm"));
    EXPECT_TRUE(clicked.empty());
    act(code_of("slmi"));
    menu->navigate_within(ACTION_MENU::DOWN_DIRECTION);
    act(code_of("slsm"));
    EXPECT_EQ(clicked, (std::vector<std::string> { "r0", "sub" }));
    menu->set_property(four_char_code("disa"), TYPED_VALUE(true));
    act(code_of("slmi"));
    EXPECT_EQ(clicked.size(), 2u) << "a disabled menu chooses nothing";
}

TEST_F(ACTION_MENU_FIXTURE, offers_the_three_coloured_buttons)
{
    TYPED_LIST actions;
    EXPECT_TRUE(menu->add_navigation_actions(actions));
    ASSERT_EQ(actions.get_count(), 3);
    // Pairs of action and button, in the order in which they must be offered. Each action also
    // names this menu under 'objt', compared by address.
    const char* const wanted[3][2] = { { "slmi", "xGRa" }, { "mnnu", "xBLa" }, { "mnnd", "xYLa" } };
    for (int32_t i = 0; i < 3; ++i) {
        const PROPERTY_VALUE_LIST& action = actions.value_at(int16_t(i)).as_property_list();
        EXPECT_EQ(action.get(four_char_code("acte")).as_unsigned_long(), code_of(wanted[i][0]));
        EXPECT_EQ(action.get(four_char_code("nvBT")).as_unsigned_long(), code_of(wanted[i][1]));
        EXPECT_EQ(action.get(four_char_code("objt")).as_pointer(), static_cast<const void*>(menu));
    }
}

struct PLACEMENT_CASE {
    const char* name;
    int32_t alignment;
    int16_t left;
};

class PLACEMENT_TEST : public ACTION_MENU_FIXTURE, public ::testing::WithParamInterface<PLACEMENT_CASE> { };

// The box is at least the menu width (275) and sits about the centre line
// x = 300 of the 600-wide widget, 4 pixels off it when aligned to a side.
TEST_P(PLACEMENT_TEST, the_box_sits_about_the_centre_line)
{
    menu->set_property(four_char_code("algn"), TYPED_VALUE(GetParam().alignment));
    give(numbered(3));
    EXPECT_EQ(menu->get_box().width, 275);
    EXPECT_EQ(menu->get_box().left, GetParam().left);
}

// Centred, half of 275 rounds down to 137 and the box starts at 163. Aligned left it runs from 21
// to 296, 4 short of the centre line; aligned right it starts at 304, 4 past it.
INSTANTIATE_TEST_SUITE_P(ACTION_MENU, PLACEMENT_TEST,
    ::testing::Values(PLACEMENT_CASE { "centred", 3, 300 - 137 }, PLACEMENT_CASE { "left", 4, 300 - 275 - 4 },
        PLACEMENT_CASE { "right", 8, 304 }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

// [SECTION] Drawing, with plain pictures of the test's own skin

namespace {

// Colours for counting: GREEN and HOVER each fill one of the pictures below, ARROW fills both
// arrows, and no other picture uses them, so finding such a pixel shows that the picture was
// drawn.
constexpr uint32_t GREEN = 0xFF00C000;
constexpr uint32_t HOVER = 0xFF3060C0;
constexpr uint32_t ARROW = 0xFFC0C000;

class ACTION_MENU_PICTURE_TEST : public SKIN_TEST {
protected:
    ACTION_MENU_PICTURE_TEST()
    {
        const std::pair<const char*, std::tuple<int32_t, int32_t, uint32_t>> pictures[] = {
            { "box", { 6, 6, 0xFF202020 } }, { "item", { 10, 12, 0xFF808080 } }, { "item_over", { 10, 12, HOVER } },
            { "separator", { 10, 4, 0xFF404040 } }, { "line", { 10, 1, 0xFF000000 } }, { "right", { 6, 8, ARROW } },
            { "left", { 6, 8, ARROW } }, { "button/green", { 8, 8, GREEN } }, { "button/red", { 8, 8, 0xFFC00000 } },
            { "button/blue", { 8, 8, 0xFF0000C0 } }, { "button/yellow", { 8, 8, 0xFFE0E000 } },
            { "tick", { 6, 6, 0xFFFFFFFF } }, { "up", { 12, 5, 0xFF00E0E0 } }, { "down", { 12, 5, 0xFF00E0E0 } },
        };
        for (const auto& [name, picture] : pictures)
            write_picture(std::string("skin/graphics/menu/test/") + name, std::get<0>(picture), std::get<1>(picture),
                std::get<2>(picture));
        // The pictures have to be on disk and their folder registered before the reload, since
        // appearances loaded by an earlier test are shared and would otherwise keep what they had.
        register_data_subfolder("skin");
        reload_appearances();
    }
    ~ACTION_MENU_PICTURE_TEST() override
    {
        // The skin is forgotten before the reload so that the shared appearances let go of these
        // pictures. The base class's destructor forgets too, but runs later and reloads nothing.
        forget_all();
        reload_appearances();
    }
    // Twenty rows: a ticked one, a sub-menu, an empty sub-menu, a separator.
    static MENU_ITEM_SOURCE* contents()
    {
        MENU_ITEM_SOURCE* source = new MENU_ITEM_SOURCE;
        source->set(four_char_code("shti"), TYPED_VALUE(true));
        source->add_item(STRING("a"), code_of("a___"))->set(four_char_code("tick"), TYPED_VALUE(true));
        source->add_submenu(STRING("sub"), code_of("sub_"))->add_item(STRING("s"), code_of("s___"));
        source->add_submenu(STRING("empty"), code_of("empt"));
        source->add_separator();
        for (int32_t i = 0; i < 16; ++i)
            source->add_item(STRING("r"), code_of("r000") + uint32_t(i));
        return source;
    }
    void draw(bool enabled, IMAGE& image)
    {
        ACTION_MENU menu;
        menu.set_rectangle(RECTANGLE(0, 0, 320, 300));
        menu.set_property(four_char_code("aprn"), TYPED_VALUE("menu/test"));
        menu.set_property(four_char_code("shla"), TYPED_VALUE(true));
        menu.set_property(ITEMS, contents()->as_value());
        // The step moves to the "sub" row while the menu is still enabled, so the enabled and the
        // disabled picture have the same current row and differ in 'disa' alone.
        menu.navigate_within(ACTION_MENU::DOWN_DIRECTION);
        menu.set_property(four_char_code("disa"), TYPED_VALUE(!enabled));
        image.resize_and_fill(320, 300, COLOUR(0xFFFFFFFF));
        menu.draw_content(image);
    }
    static int32_t count_of(const IMAGE& image, uint32_t colour)
    {
        const std::vector<uint32_t> pixels = pixels_of(image);
        return int32_t(std::count(pixels.begin(), pixels.end(), colour));
    }
};

TEST_F(ACTION_MENU_PICTURE_TEST, the_menu_draws_rows_arrows_ticks_and_footer_buttons)
{
    IMAGE image;
    draw(true, image);
    expect_golden_picture("action_menu", image);
}

TEST_F(ACTION_MENU_PICTURE_TEST, a_disabled_menu_hilights_no_row_and_has_no_footer)
{
    IMAGE enabled;
    // The enabled picture is the control: it shows that both colours are found when they are
    // drawn, which gives the zeros below their meaning. The green button is 8 by 8 and drawn once
    // at its own size, hence 64 pixels.
    draw(true, enabled);
    EXPECT_EQ(count_of(enabled, GREEN), 64);
    EXPECT_GT(count_of(enabled, HOVER), 0);
    IMAGE disabled;
    draw(false, disabled);
    EXPECT_EQ(count_of(disabled, GREEN), 0);
    EXPECT_EQ(count_of(disabled, HOVER), 0);
    EXPECT_GT(count_of(disabled, ARROW), 0) << "the back arrow and the sub-menu arrows stay";
}

} // namespace

// The action panel as a controller user sees it, in the default skin: the
// left menu with its title band, a ticked row, a row leading to the
// previewed sub-menu on the right, and the footer naming the buttons.
class ACTION_PANEL_DEFAULT_SKIN : public DEFAULT_SKIN_PICTURES { };

TEST_F(ACTION_PANEL_DEFAULT_SKIN, the_panel_with_a_submenu_previewed)
{
    // Declared before `root`, so that a screen is still current while the root and its widgets are
    // destroyed.
    SCOPED_SCREEN screen;
    CONTAINER root;
    root.set_rectangle(RECTANGLE(0, 0, 720, 300));
    ACTION_PANEL* panel = new ACTION_PANEL;
    panel->set_rectangle(RECTANGLE(0, 0, 720, 300));
    root.add_child(panel, false, -1);
    MENU_ITEM_SOURCE* source = new MENU_ITEM_SOURCE;
    source->set(four_char_code("text"), TYPED_VALUE("Player"));
    source->set(four_char_code("shti"), TYPED_VALUE(true));
    source->add_item(STRING("View profile"), code_of("view"))->set(four_char_code("tick"), TYPED_VALUE(true));
    MENU_ITEM_SOURCE* transfer = source->add_submenu(STRING("Transfer"), code_of("trns"));
    transfer->add_item(STRING("Offer a contract"), code_of("offr"));
    transfer->add_item(STRING("Loan out"), code_of("loan"));
    source->add_item(STRING("Release"), code_of("rels"))->set(four_char_code("disa"), TYPED_VALUE(true));
    source->add_item(STRING("Compare"), code_of("comp"));
    // The menus' own pictures, made in this skin: the shared defaults may
    // have been loaded by an earlier test without it.
    for (ACTION_MENU* menu : { panel->get_left_menu(), panel->get_right_menu() })
        menu->set_property(four_char_code("aprn"), TYPED_VALUE("menu/action"));
    panel->set_property(ITEMS, source->as_value());
    // One step down reaches "Transfer", and being on a sub-menu row is what brings up its contents
    // in the right menu.
    panel->navigate_within(ACTION_PANEL::DOWN_DIRECTION);
    // Nothing else here asks for a layout, so this broadcast has to go through the tree before it
    // is drawn.
    EVENT layout(four_char_code("layo"), EVENT::BROADCAST);
    root.handle_event(layout);
    IMAGE image;
    fill(image, 720, 300);
    root.draw(image);
    expect_golden_picture("action_panel", image);
}
