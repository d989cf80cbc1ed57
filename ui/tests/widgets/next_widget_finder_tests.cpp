// Focus traversal: Tab and Shift+Tab through the focusable widgets; and
// navigation by direction, with the arrow keys and a controller's
// directions, through a table's rows, a text's links, an action menu and
// an action panel, all played through a screen.
#include "ui/screens/next_widget_finder.h"

#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "ui/controls/action_menu.h"
#include "ui/controls/action_panel.h"
#include "ui/controls/basic_button.h"
#include "ui/controls/edit_box.h"
#include "ui/controls/label.h"
#include "ui/controls/menu_item.h"
#include "ui/controls/table.h"
#include "ui/controls/text.h"
#include "ui/screens/screen.h"
#include "ui/tests/description_test_support.h"
#include "ui/tests/screen_test_support.h"
#include "ui/widgets/group_box.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

TEST(NEXT_WIDGET_FINDER, tab_wraps_round_and_shift_tab_goes_the_other_way)
{
    OFFERS log;
    std::vector<WIDGET*> widgets;
    TEST_SCREEN* screen = new TEST_SCREEN(1, &log);
    screen->build = [&](TEST_SCREEN& built) {
        widgets.clear();
        for (int i = 0; i < 4; ++i) {
            WIDGET* widget = place_widget(built, "w", log, RECTANGLE(int16_t(10 + 30 * i), 10, 20, 20),
                i == 2 ? 0 : WIDGET::FOCUSABLE);
            widgets.push_back(widget);
        }
    };
    CLIENT_RIG rig(screen);
    rig.settle();
    ASSERT_EQ(screen->get_focus_widget(), widgets[0]) << "the first focusable widget on opening";
    struct STEP {
        uint8_t modifiers;
        int expected;
    };
    // w2 is not focusable.
    const STEP steps[] = { { 0, 1 }, { 0, 3 }, { 0, 0 }, { INPUT_EVENT::SHIFT, 3 }, { INPUT_EVENT::SHIFT, 1 },
        { INPUT_EVENT::SHIFT, 0 }, { INPUT_EVENT::SHIFT, 3 } };
    for (const STEP& step : steps) {
        rig.window->queue_key(INPUT_EVENT::KEY_TAB, step.modifiers);
        rig.client->tick();
        EXPECT_EQ(screen->get_focus_widget(), widgets[size_t(step.expected)]);
        EXPECT_TRUE(widgets[size_t(step.expected)]->get_flags() & WIDGET::FOCUSED);
    }
}

TEST(NEXT_WIDGET_FINDER, skips_widgets_without_the_required_flags_or_with_excluded_ones)
{
    CONTAINER box;
    WIDGET* a = sized_widget(1, 1);
    WIDGET* b = sized_widget(1, 1);
    WIDGET* c = sized_widget(1, 1);
    for (WIDGET* widget : { a, b, c }) {
        widget->set_flags(WIDGET::FOCUSABLE | WIDGET::NOT_INITIALISED, true);
        box.add_child(widget, false, -1);
    }
    a->set_flags(WIDGET::NOT_INITIALISED, false);
    c->set_flags(WIDGET::NOT_INITIALISED, false);
    c->disable();
    NEXT_WIDGET_FINDER from_a(a, NEXT_WIDGET_FINDER::FOCUS_REQUIRED, NEXT_WIDGET_FINDER::FOCUS_EXCLUDED);
    box.find_visible_widget_forward(from_a);
    EXPECT_EQ(from_a.get_result(), a) << "b is uninitialised and c disabled: round to a";
    NEXT_WIDGET_FINDER no_start(nullptr, NEXT_WIDGET_FINDER::FOCUS_REQUIRED, NEXT_WIDGET_FINDER::FOCUS_EXCLUDED);
    box.find_visible_widget_backward(no_start);
    EXPECT_EQ(no_start.get_result(), a);
}


// [SECTION] Navigation by direction

namespace {

// A table of rows x columns cells of the class, 20 pixels a row, that
// navigates by the mode ("navigate_rows," or "navigate_cells,").
TABLE* add_navigated_table(
    CONTAINER& parent, const char* mode, int32_t rows, int32_t columns, const PERSISTENT_CLASS_INFO& cell_class)
{
    TABLE* table = new TABLE;
    table->set_rectangle(RECTANGLE(10, 10, 300, 100));
    std::string widths = "-1";
    for (int32_t column = 1; column < columns; ++column)
        widths += ",-1";
    table->set_property(four_char_code("layo"), TYPED_VALUE(widths.c_str()));
    table->set_property(four_char_code("mode"), TYPED_VALUE(mode));
    table->set_property(four_char_code("rowh"), TYPED_VALUE(uint16_t(20)));
    parent.add_child(table, false, -1);
    for (int32_t row = 0; row < rows; ++row)
        for (int32_t column = 0; column < columns; ++column) {
            PROPERTY_VALUE_LIST cell(four_char_code("text"), TYPED_VALUE(STRING("Player")));
            cell.set(four_char_code("heig"), TYPED_VALUE(int32_t(20)));
            table->create_cell_widget(column, row, &cell_class, cell);
        }
    return table;
}

// A screen with, top to bottom: a table of three rows that navigates by
// rows, a text with two links and a plain widget that can be navigated to.
struct NAVIGATION_RIG {
    NAVIGATION_RIG()
    {
        // The links' descriptions are read with the toolkit's words.
        register_description_vocabulary();
        screen = new TEST_SCREEN(1, &log);
        screen->build = [this](TEST_SCREEN& built) {
            table = add_navigated_table(built, "navigate_rows,", 3, 1, LABEL::class_info());
            text = new TEXT;
            text->set_rectangle(RECTANGLE(10, 120, 300, 40));
            // (The markers stand apart: "\x02A" would be one character.)
            const std::u16string body = u"See \x01<record><string id=\"name\" value=\"a\"/></record>\x02"
                                        u"Arsenal\x01 and \x01<record><string id=\"name\" value=\"c\"/></record>\x02"
                                        u"Celtic\x01.";
            text->set_property(four_char_code("text"), TYPED_VALUE(STRING(body.c_str())));
            built.add_child(text, false, -1);
            below = place_widget(built, "below", log, RECTANGLE(10, 180, 80, 20), WIDGET::NAVIGABLE);
        };
        rig = std::make_unique<CLIENT_RIG>(screen);
        rig->settle();
        screen->logged = { four_char_code("nFoG"), four_char_code("nFoL") };
    }
    void key(uint32_t code)
    {
        rig->window->queue_key(code, 0);
        rig->client->tick();
    }
    int32_t navigated_row() const
    {
        TYPED_VALUE state;
        table->get_navigation_state(state);
        const int32_t absolute = state.as_typed_list().value_at(0).as_long();
        return absolute < 0 ? -1 : table->to_relative(absolute);
    }

    OFFERS log;
    TEST_SCREEN* screen = nullptr;
    TABLE* table = nullptr;
    TEXT* text = nullptr;
    WIDGET* below = nullptr;
    std::unique_ptr<CLIENT_RIG> rig;
};

} // namespace

TEST(SCREEN_NAVIGATION, arrow_keys_move_through_a_tables_rows_then_a_texts_links_then_on)
{
    NAVIGATION_RIG nav;
    ASSERT_EQ(nav.text->get_text().hot_spot_count(), 2);
    EXPECT_EQ(nav.screen->get_navigated_widget(), nullptr);

    struct STEP {
        uint32_t key;
        const char* where;
        int32_t row;
        int32_t link;
    };
    // Entering a widget moves within it once: the first row or link going
    // down, the last going up.
    const STEP steps[] = {
        { INPUT_EVENT::KEY_DOWN, "table", 0, -1 },
        { INPUT_EVENT::KEY_DOWN, "table", 1, -1 },
        { INPUT_EVENT::KEY_DOWN, "table", 2, -1 },
        { INPUT_EVENT::KEY_DOWN, "text", -1, 0 },
        { INPUT_EVENT::KEY_RIGHT, "text", -1, 1 },
        { INPUT_EVENT::KEY_DOWN, "below", -1, -1 },
        { INPUT_EVENT::KEY_DOWN, "below", -1, -1 },
        { INPUT_EVENT::KEY_UP, "text", -1, 1 },
        { INPUT_EVENT::KEY_UP, "text", -1, 0 },
        { INPUT_EVENT::KEY_UP, "table", 2, -1 },
    };
    for (const STEP& step : steps) {
        SCOPED_TRACE(std::string(step.where) + " after key " + std::to_string(step.key));
        nav.key(step.key);
        const std::string where = step.where;
        WIDGET* expected = where == "table" ? static_cast<WIDGET*>(nav.table)
            : where == "text"               ? static_cast<WIDGET*>(nav.text)
                                            : nav.below;
        EXPECT_EQ(nav.screen->get_navigated_widget(), expected);
        EXPECT_TRUE(expected->has_flags(WIDGET::NAVIGATION_MARK));
        EXPECT_EQ(nav.navigated_row(), step.row);
        EXPECT_EQ(nav.text->get_navigation_index(), step.link);
    }
    EXPECT_FALSE(nav.text->has_flags(WIDGET::NAVIGATION_MARK));
    EXPECT_FALSE(nav.below->has_flags(WIDGET::NAVIGATION_MARK));
    EXPECT_TRUE(nav.table->get_cell_widget(0, 2)->has_flags(TABLE::NAVIGATED_ROW_MARK));
}

TEST(SCREEN_NAVIGATION, left_and_right_go_through_the_history_until_something_is_navigated)
{
    NAVIGATION_RIG nav;
    nav.screen->logged = { four_char_code("GOTO") };
    nav.key(INPUT_EVENT::KEY_RIGHT);
    EXPECT_EQ(nav.screen->get_navigated_widget(), nullptr) << "Right went forward in the history instead";
    nav.key(INPUT_EVENT::KEY_DOWN);
    ASSERT_EQ(nav.screen->get_navigated_widget(), nav.table);
    // Sideways from a row there is no other widget: the navigation stays.
    nav.key(INPUT_EVENT::KEY_LEFT);
    EXPECT_EQ(nav.screen->get_navigated_widget(), nav.table);
    EXPECT_EQ(nav.navigated_row(), 0);
}

TEST(SCREEN_NAVIGATION, a_controllers_directions_move_a_menu_on_its_own)
{
    OFFERS log;
    ACTION_MENU* menu = nullptr;
    TEST_SCREEN* screen = new TEST_SCREEN(1, &log);
    screen->build = [&](TEST_SCREEN& built) {
        menu = new ACTION_MENU;
        menu->set_rectangle(RECTANGLE(0, 0, 400, 300));
        built.add_child(menu, false, -1);
        MENU_ITEM_SOURCE* items = new MENU_ITEM_SOURCE;
        for (const char* name : { "Squad", "Tactics", "Finances" })
            items->add_item(STRING(name), code_of(name));
        menu->set_property(four_char_code("itms"), items->as_value());
    };
    CLIENT_RIG rig(screen);
    rig.settle();
    ASSERT_EQ(menu->get_current_index(), 0);
    const auto press = [&](const char* button) {
        EVENT direction(code_of(button), 0);
        EXPECT_TRUE(screen->handle_event(direction)) << button;
    };
    // Reaching the menu leaves its current row where it was.
    press("xDOa");
    EXPECT_EQ(screen->get_navigated_widget(), menu);
    EXPECT_EQ(menu->get_current_index(), 0);
    press("xDOa");
    press("xDOa");
    EXPECT_EQ(menu->get_current_index(), 2);
    press("xDOa");
    EXPECT_EQ(menu->get_current_index(), 2) << "the last row stays; the menu keeps the navigation";
    EXPECT_EQ(screen->get_navigated_widget(), menu);
    press("xUPa");
    EXPECT_EQ(menu->get_current_index(), 1);
}

TEST(SCREEN_NAVIGATION, an_action_panel_takes_the_navigation_and_gives_it_back_with_its_state)
{
    NAVIGATION_RIG nav;
    nav.key(INPUT_EVENT::KEY_DOWN);
    nav.key(INPUT_EVENT::KEY_DOWN);
    ASSERT_EQ(nav.navigated_row(), 1);

    CONTAINER* host = create_container_on_modal_layer(&GROUP_BOX::class_info(), PROPERTY_VALUE_LIST());
    ASSERT_NE(host, nullptr);
    host->set_rectangle(RECTANGLE(0, 0, 640, 480));
    ACTION_PANEL* panel = new ACTION_PANEL;
    panel->set_rectangle(RECTANGLE(0, 0, 640, 480));
    MENU_ITEM_SOURCE* items = new MENU_ITEM_SOURCE;
    items->add_item(STRING("Squad"), code_of("squd"));
    MENU_ITEM_SOURCE* more = items->add_submenu(STRING("More"), code_of("more"));
    more->add_item(STRING("Finances"), code_of("fina"));
    more->add_item(STRING("Staff"), code_of("staf"));
    panel->set_property(four_char_code("itms"), items->as_value());
    nav.log.clear();
    host->add_child(panel, true, -1);
    EXPECT_EQ(nav.screen->get_navigated_widget(), panel);
    EXPECT_EQ(nav.navigated_row(), -1) << "the table lost its row with the navigation";

    // The arrow keys now move the panel: down to "More", into it, down.
    nav.key(INPUT_EVENT::KEY_DOWN);
    EXPECT_EQ(panel->get_left_menu()->get_current_id(), code_of("more"));
    nav.key(INPUT_EVENT::KEY_RIGHT);
    EXPECT_TRUE(panel->is_focus_right());
    nav.key(INPUT_EVENT::KEY_DOWN);
    EXPECT_EQ(panel->get_right_menu()->get_current_id(), code_of("staf"));
    nav.key(INPUT_EVENT::KEY_LEFT);
    EXPECT_FALSE(panel->is_focus_right());
    EXPECT_EQ(nav.screen->get_navigated_widget(), panel);

    // The red button closes it: the table has its row and the navigation.
    PROPERTY_VALUE_LIST cancel(four_char_code("acte"), TYPED_VALUE(code_of("cncm")));
    EXPECT_TRUE(panel->do_navigation_action(cancel));
    nav.rig->client->tick();
    EXPECT_EQ(get_modal_layer_count(), 0);
    EXPECT_EQ(nav.screen->get_navigated_widget(), nav.table);
    EXPECT_EQ(nav.navigated_row(), 1);
    nav.key(INPUT_EVENT::KEY_DOWN);
    EXPECT_EQ(nav.navigated_row(), 2);
}

TEST(SCREEN_NAVIGATION, a_navigated_widget_that_goes_away_is_forgotten)
{
    NAVIGATION_RIG nav;
    for (int i = 0; i < 4; ++i)
        nav.key(INPUT_EVENT::KEY_DOWN);
    ASSERT_EQ(nav.screen->get_navigated_widget(), nav.text);
    nav.text->remove_from_parent();
    nav.rig->client->tick();
    EXPECT_EQ(nav.screen->get_navigated_widget(), nullptr);
    nav.key(INPUT_EVENT::KEY_UP);
    EXPECT_EQ(nav.screen->get_navigated_widget(), nav.below) << "from nothing, Up starts at the last widget";
}

// For a user of the keyboard the frame and the focus are one mark: the
// arrows move both, Tab moves both, Return and Space press the framed
// button, and a click takes the frame away from another widget.
TEST(SCREEN_NAVIGATION, the_framed_button_is_the_one_return_and_space_press)
{
    OFFERS log;
    std::vector<WIDGET*> buttons;
    TEST_SCREEN* screen = new TEST_SCREEN(1, &log);
    screen->build = [&](TEST_SCREEN& built) {
        buttons.clear();
        for (int i = 0; i < 3; ++i) {
            auto* button = new LOGGING<BASIC_BUTTON>("button" + std::to_string(i), log);
            button->set_rectangle(RECTANGLE(10, int16_t(10 + 40 * i), 100, 24));
            button->set_property(four_char_code("clke"), TYPED_VALUE(four_char_code("pres")));
            button->logged = { four_char_code("none") };
            built.add_child(button, true, -1);
            buttons.push_back(button);
        }
    };
    screen->logged = { four_char_code("pres") };
    CLIENT_RIG rig(screen);
    rig.settle();
    ASSERT_EQ(screen->get_focus_widget(), buttons[0]) << "the first focusable widget on opening";
    const auto key = [&](uint32_t code, char16_t character = 0) {
        rig.window->queue_key(code, 0);
        rig.window->queue_character(character, 0, INPUT_EVENT::TYPED, /*replace=*/true);
        rig.window->end_keystroke();
        rig.client->tick();
    };
    const auto framed = [&](int i) {
        SCOPED_TRACE("button" + std::to_string(i));
        EXPECT_EQ(screen->get_navigated_widget(), buttons[size_t(i)]);
        EXPECT_EQ(screen->get_focus_widget(), buttons[size_t(i)]);
        for (int other = 0; other < 3; ++other)
            EXPECT_EQ(buttons[size_t(other)]->has_flags(WIDGET::NAVIGATION_MARK), other == i);
    };

    key(INPUT_EVENT::KEY_DOWN);
    key(INPUT_EVENT::KEY_DOWN);
    framed(1);
    log.clear();
    key(INPUT_EVENT::KEY_RETURN);
    key(0, u' ');
    EXPECT_EQ(log, (OFFERS { "screen1:pres", "screen1:pres" }));
    EXPECT_EQ(buttons[1]->get_flags() & WIDGET::FOCUSED, WIDGET::FOCUSED);

    key(INPUT_EVENT::KEY_TAB);
    framed(2);
    // Ctrl+Space is no press.
    log.clear();
    rig.window->queue_character(u' ', INPUT_EVENT::CONTROL, INPUT_EVENT::TYPED, false);
    rig.client->tick();
    EXPECT_TRUE(log.empty());

    // A click on the first button: the focus goes there and the frame
    // leaves the third, so no frame tells of a press that would go
    // elsewhere.
    rig.move_mouse(20, 20);
    rig.client->tick();
    rig.press(true);
    rig.client->tick();
    rig.press(false);
    rig.client->tick();
    EXPECT_EQ(screen->get_focus_widget(), buttons[0]);
    EXPECT_EQ(screen->get_navigated_widget(), nullptr);
    EXPECT_FALSE(buttons[2]->has_flags(WIDGET::NAVIGATION_MARK));
}

// A table that navigates by cells walks them in the direction of the key:
// across its row for Left and Right, to the nearest cell of the next row
// for Up and Down.
TEST(SCREEN_NAVIGATION, arrow_keys_move_from_cell_to_cell_in_a_table_that_navigates_by_cells)
{
    register_description_vocabulary();
    OFFERS log;
    TABLE* table = nullptr;
    TEST_SCREEN* screen = new TEST_SCREEN(1, &log);
    screen->build = [&](TEST_SCREEN& built) {
        table = add_navigated_table(built, "navigate_cells,", 2, 3, CLICKABLE_LABEL::class_info());
    };
    CLIENT_RIG rig(screen);
    rig.settle();
    // The first cell took the focus on opening; a focused table scrolls
    // with the arrow keys itself, so the keys here reach the screen, and
    // the table holds no navigated cell yet.
    screen->set_focus(nullptr);
    EVENT lost(four_char_code("nFoL"), EVENT::NO_BUBBLE);
    table->handle_event(lost);
    struct STEP {
        uint32_t key;
        int32_t row;
        int32_t column;
    };
    const STEP steps[] = {
        { INPUT_EVENT::KEY_DOWN, 0, 0 },
        { INPUT_EVENT::KEY_RIGHT, 0, 1 },
        { INPUT_EVENT::KEY_RIGHT, 0, 2 },
        // Nothing lies further right: the navigation, and the table's cell,
        // stay where they are.
        { INPUT_EVENT::KEY_RIGHT, 0, 2 },
        { INPUT_EVENT::KEY_DOWN, 1, 2 },
        { INPUT_EVENT::KEY_LEFT, 1, 1 },
        { INPUT_EVENT::KEY_UP, 0, 1 },
    };
    for (const STEP& step : steps) {
        SCOPED_TRACE(std::to_string(step.row) + ", " + std::to_string(step.column));
        rig.window->queue_key(step.key, 0);
        rig.client->tick();
        EXPECT_EQ(screen->get_navigated_widget(), table->get_cell_widget(step.column, step.row));
    }
}

// The arrows start where the keys are. A click puts them into a widget:
// the first arrow frames that widget, wherever it stands, and the next
// moves on from it; a widget that takes the keys but no frame is where the
// walk moves on from. A box being typed in keeps Up and Down, whether a
// click, Tab or the arrows gave it the keys: its keys, text and caret stay,
// and so does the frame. The arrows began at the top of the screen (Up at
// its bottom), whose first widget took the keys from the box, ending its
// typing.
TEST(SCREEN_NAVIGATION, the_arrows_start_where_the_keys_are_and_a_box_being_typed_in_keeps_up_and_down)
{
    // Top to bottom: three buttons, a box, a widget that takes the keys
    // but no frame, and a last button.
    const char* const names[] = { "top", "middle", "above the box", "box", "unframed", "bottom" };
    enum ACTION { CLICK, TAB, TYPE, UP, DOWN };
    struct STEP {
        ACTION action;
        const char* on; // the widget clicked, or the text typed
        const char* framed; // "" for none
        const char* keys;
    };
    struct CASE {
        const char* name;
        std::vector<STEP> steps;
    };
    const CASE cases[] = {
        { "a button clicked, then Down",
            { { CLICK, "middle", "", "middle" }, { DOWN, "", "middle", "middle" },
                { DOWN, "", "above the box", "above the box" } } },
        { "a button clicked, then Up",
            { { CLICK, "middle", "", "middle" }, { UP, "", "middle", "middle" }, { UP, "", "top", "top" },
                { UP, "", "top", "top" } } },
        { "the frame on a button, the keys clicked into another",
            { { DOWN, "", "top", "top" }, { CLICK, "above the box", "", "above the box" },
                { UP, "", "above the box", "above the box" }, { UP, "", "middle", "middle" } } },
        { "the widget without a frame clicked",
            { { CLICK, "unframed", "", "unframed" }, { DOWN, "", "bottom", "bottom" },
                { CLICK, "unframed", "", "unframed" }, { UP, "", "box", "box" } } },
        { "the box clicked and typed in",
            { { CLICK, "box", "", "box" }, { TYPE, "ab", "", "box" }, { DOWN, "", "", "box" }, { UP, "", "", "box" },
                { TYPE, "c", "", "box" } } },
        { "the box reached with Tab and typed in",
            { { CLICK, "above the box", "", "above the box" }, { TAB, "", "box", "box" }, { TYPE, "ab", "box", "box" },
                { UP, "", "box", "box" }, { DOWN, "", "box", "box" }, { TYPE, "c", "box", "box" } } },
        { "the box reached with the arrows and typed in",
            { { CLICK, "above the box", "", "above the box" }, { DOWN, "", "above the box", "above the box" },
                { DOWN, "", "box", "box" }, { TYPE, "ab", "box", "box" }, { DOWN, "", "box", "box" },
                { UP, "", "box", "box" }, { TYPE, "c", "box", "box" } } },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        OFFERS log;
        std::map<std::string, WIDGET*> widgets;
        EDIT_BOX* box = nullptr;
        TEST_SCREEN* screen = new TEST_SCREEN(1, &log);
        screen->build = [&](TEST_SCREEN& built) {
            widgets.clear();
            int16_t top = 10;
            for (const char* name : names) {
                const RECTANGLE where(10, top, 100, 24);
                top = int16_t(top + 40);
                const std::string named = name;
                if (named == "box") {
                    box = new EDIT_BOX;
                    box->set_rectangle(where);
                    built.add_child(box, true, -1);
                    widgets[name] = box;
                } else if (named == "unframed") {
                    widgets[name] = place_widget(built, name, log, where, WIDGET::FOCUSABLE);
                } else {
                    auto* button = new LOGGING<BASIC_BUTTON>(name, log);
                    button->set_rectangle(where);
                    built.add_child(button, true, -1);
                    widgets[name] = button;
                }
            }
        };
        CLIENT_RIG rig(screen);
        rig.settle();
        // No widget has the keys or the frame to begin with.
        screen->set_focus(nullptr);
        const auto name_of = [&](const WIDGET* widget) -> std::string {
            for (const auto& [name, named] : widgets)
                if (named == widget)
                    return name;
            return widget ? "another widget" : "";
        };
        std::string typed;
        for (const STEP& step : c.steps) {
            switch (step.action) {
            case CLICK: {
                const RECTANGLE& area = widgets.at(step.on)->rectangle();
                rig.move_mouse(int16_t(area.left + 5), int16_t(area.top + 5));
                rig.client->tick();
                rig.press(true);
                rig.client->tick();
                rig.press(false);
                rig.client->tick();
                rig.clock.advance(1000);
                break;
            }
            case TYPE:
                for (const char* character = step.on; *character; ++character) {
                    rig.window->queue_character(char16_t(*character), 0, INPUT_EVENT::TYPED, /*replace=*/false);
                    rig.window->end_keystroke();
                    rig.client->tick();
                }
                typed += step.on;
                break;
            default:
                rig.window->queue_key(step.action == TAB ? INPUT_EVENT::KEY_TAB
                        : step.action == UP              ? INPUT_EVENT::KEY_UP
                                                         : INPUT_EVENT::KEY_DOWN,
                    0);
                rig.window->end_keystroke();
                rig.client->tick();
            }
            const char* const actions[] = { "click on", "Tab", "typing", "Up", "Down" };
            SCOPED_TRACE(std::string("after ") + actions[step.action] + (*step.on ? std::string(" ") + step.on : ""));
            EXPECT_EQ(name_of(screen->get_navigated_widget()), step.framed);
            EXPECT_EQ(name_of(screen->get_focus_widget()), step.keys);
            for (const auto& [name, widget] : widgets)
                EXPECT_EQ(widget->has_flags(WIDGET::NAVIGATION_MARK), name == step.framed) << name;
        }
        if (!typed.empty()) {
            EXPECT_EQ(std::u16string(box->get_text().view()), std::u16string(typed.begin(), typed.end()))
                << "the arrows typed nothing and took nothing away";
            EXPECT_EQ(box->get_caret(), int32_t(typed.size())) << "the caret stayed where the typing left it";
        }
    }
}
