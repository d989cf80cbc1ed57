// The lists of the program, on a copy of the sample in the program's
// window, driven by the keys as a user drives them. The lists that pop up
// from a button (Set All on a player's Technical page, the currency of the
// Options screen): each, opened by a click, is given a key (Up, Down,
// Home, End, Return, Escape), then a click on a row, or Return; what ends
// stored is the row the user meant, in the record (shown again and saved)
// or in the setting, and Escape stores nothing. The file dialogs' lists:
// Return on a row marked, by a click or by the arrow keys, answers it as
// the main button does.
#include "database/code/records/people/actual_person.h"
#include "database/code/records/people/person.h"
#include "database/code/records/world/city.h"
#include "database/editor/dialogs/editor_filter_dialog.h"
#include "database/editor/filters/person_rules.h"
#include "database/editor/attribute_scale.h"
#include "database/editor/panels/people/person_number_page.h"
#include "database/editor/panels/shared/page_tree_panel.h"
#include "database/editor/panels/world/city_detail_panel.h"
#include "database/editor/screens/editor_menubar_panel.h"
#include "database/editor/screens/options_screen.h"
#include "database/editor/tests/club_page_test_support.h"
#include "database/editor/tests/page_stops_test_support.h"
#include "tqos/platform/utf8.h"
#include "tqos/system/settings.h"
#include "tqos/filters/compare_rule.h"
#include "tqos/filters/filter.h"
#include "tqos/text/money.h"
#include "ui/controls/modal_menu.h"
#include "ui/controls/popup_button.h"
#include "ui/controls/table.h"
#include "ui/dialogs/date_dialog.h"
#include "ui/dialogs/file_select_dialog.h"
#include "ui/filters/filter_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr uint32_t UP = INPUT_EVENT::KEY_UP;
constexpr uint32_t DOWN = INPUT_EVENT::KEY_DOWN;
constexpr uint32_t HOME = INPUT_EVENT::KEY_HOME;
constexpr uint32_t END = INPUT_EVENT::KEY_END;
constexpr uint32_t RETURN = INPUT_EVENT::KEY_RETURN;
constexpr uint32_t ESCAPE = INPUT_EVENT::KEY_ESCAPE;
constexpr uint32_t LEFT = INPUT_EVENT::KEY_LEFT;
constexpr uint32_t RIGHT = INPUT_EVENT::KEY_RIGHT;

// No row clicked, no item chosen.
constexpr uint32_t NOTHING = 0xFFFFFFFFu;

// A road through an open list: the keys given it, then the row of the id
// clicked; the item that ends chosen, or, for a list that opens on the item
// its button shows, the item so many rows from that one.
struct KEY_ROAD {
    const char* name;
    std::vector<uint32_t> keys;
    uint32_t clicked;
    uint32_t chosen;
    std::optional<int32_t> rows_from_shown = std::nullopt;
};

// The item the road ends on: its own, or the one so many rows from the item
// the pop-up shows.
uint32_t chosen_on(const KEY_ROAD& road, const POPUP_BUTTON& popup)
{
    if (!road.rows_from_shown)
        return road.chosen;
    const MENU_ITEM_SOURCE* items = popup.get_items();
    const int32_t shown = items ? items->index_of_id(popup.get_selected_id()) : -1;
    const MENU_ITEM* item = shown >= 0 ? items->get_item(shown + *road.rows_from_shown) : nullptr;
    EXPECT_NE(item, nullptr) << "the pop-up shows an item with one so many rows from it";
    return item ? item->get_item_id() : NOTHING;
}

MODAL_MENU* open_menu()
{
    return top_modal_widget<MODAL_MENU>([](const MODAL_MENU& menu) { return !menu.is_closing(); });
}

// A list that closes fades out first, and takes the clicks meanwhile.
void let_it_fade(USER& user)
{
    for (int frame = 0; frame < 5; ++frame) {
        user.rig.clock.advance(50);
        user.tick(1);
    }
}

// The pop-up opened by a click, the road's keys, then its click on a row;
// the list is closed at the end, as the road leaves it (a list the road
// left open counts as a failure, then closes by Escape).
void drive_the_list(USER& user, WIDGET* popup, const KEY_ROAD& road)
{
    ASSERT_NE(popup, nullptr);
    user.scroll_into_sight(popup);
    user.click(popup);
    ASSERT_NE(open_menu(), nullptr) << "the click opened the list";
    for (const uint32_t code : road.keys)
        user.key(code);
    MODAL_MENU* menu = open_menu();
    MENU_ITEM_SOURCE* items = menu ? menu->get_contents() : nullptr;
    if (road.clicked != NOTHING && items) {
        const int32_t index = items->index_of_id(road.clicked);
        const RECTANGLE area = index >= 0 ? menu->item_screen_rectangle(*items->get_item(index)) : RECTANGLE();
        const RECTANGLE& box = menu->rectangle();
        if (index >= 0 && area.top >= box.top && area.top + area.height <= box.top + box.height)
            user.click_at(int16_t(area.left + area.width / 2), int16_t(area.top + area.height / 2));
        else
            ADD_FAILURE() << "the row to click is in sight";
    } else if (road.clicked != NOTHING) {
        ADD_FAILURE() << "the list is open for the click";
    }
    let_it_fade(user);
    EXPECT_EQ(open_menu(), nullptr) << "the list closed";
    if (open_menu()) {
        user.key(ESCAPE);
        let_it_fade(user);
    }
}


constexpr uint32_t TECHNICAL_PAGE = four_char_code("tchp");

// The player's Technical page shown; the page, null when it is not.
PERSON_NUMBER_PAGE* show_technical_page(USER& user, const PERSON& player)
{
    user.open("prsp", "attr");
    pick_record(user, RECORD_TYPE_PERSON, player.get_unique_id());
    show_tree_page(user, TECHNICAL_PAGE);
    return dynamic_cast<PERSON_NUMBER_PAGE*>(page_of(user.child(PERSON_NUMBER_PAGE::SET_ALL)));
}

// What each field of the page shows, one text per field.
std::vector<std::string> shown_on(PERSON_NUMBER_PAGE& page)
{
    std::vector<std::string> shown;
    for (int32_t i = 0; i < page.get_field_count(); ++i)
        shown.push_back(text_in(page.get_field_widget(i)));
    return shown;
}

// What each field of the page holds in the player's record, as read.
std::vector<int32_t> held_by(const PERSON_NUMBER_PAGE& page, const ACTUAL_PLAYER& player)
{
    std::vector<int32_t> held;
    for (int32_t i = 0; i < page.get_field_count(); ++i)
        held.push_back(shown_attribute(player, page.get_field(i).entry));
    return held;
}

} // namespace

// Set All of a player's Technical page, its list opened by a click, given
// each key and then a click on a row, or Down or Up and Return: every
// field of the page holds the row's number, shown again on the page and
// in the saved files, exactly as Set All of that number stores it; one
// Ctrl+Z gives back every field; Escape stores nothing. Down and Up did
// nothing in the list, Return then chose nothing, and a row clicked after
// Up or Down was never chosen, the list left open over the page.
TEST(POPUP_LISTS, set_all_takes_each_key_of_its_open_list_and_a_click_on_a_row_after_it)
{
    const KEY_ROAD roads[] = {
        { "Up, then a click on 18", { UP }, 18, 18 },
        { "Down, then a click on 3", { DOWN }, 3, 3 },
        { "Home, then a click on 5", { HOME }, 5, 5 },
        { "End, then a click on 17", { END }, 17, 17 },
        { "Return, then a click on 4", { RETURN }, 4, 4 },
        { "Down, Return: the first", { DOWN, RETURN }, NOTHING, 1 },
        { "Up, Return: the last", { UP, RETURN }, NOTHING, 20 },
        { "Escape", { ESCAPE }, NOTHING, NOTHING },
    };
    LOADED_EDITOR_FOR_CASES editors;
    std::vector<std::vector<uint8_t>> loaded;
    for (const KEY_ROAD& road : roads) {
        SCOPED_TRACE(road.name);
        LOADED_EDITOR& world = editors.next_case();
        ASSERT_TRUE(world.loaded);
        const auto hearing = world.hear_the_editor();
        USER user(world);
        DATABASE& database = world.rig.world.database;
        DATABASE_EDITOR& editor = world.rig.world.editor;
        if (loaded.empty())
            loaded = database_bytes(database);
        PERSON* person = first_person_of_kind(database, PERSON_KIND::PLAYER);
        ASSERT_TRUE(person && person->as_actual_player());
        PERSON_NUMBER_PAGE* page = show_technical_page(user, *person);
        ASSERT_NE(page, nullptr) << "the Technical page";
        const std::vector<std::string> before = shown_on(*page);

        drive_the_list(user, user.child(PERSON_NUMBER_PAGE::SET_ALL), road);
        if (road.chosen == NOTHING) {
            EXPECT_FALSE(editor.can_undo()) << "nothing stored";
            EXPECT_TRUE(database_bytes(database) == loaded);
            EXPECT_EQ(shown_on(*page), before);
            continue;
        }
        const std::string number = std::to_string(road.chosen);
        const std::vector<std::string> every_field(size_t(page->get_field_count()), number);
        const std::vector<int32_t> held(size_t(page->get_field_count()), int32_t(road.chosen));
        // The record shown again: another page, then the Technical page.
        user.show_page(four_char_code("dtls"));
        page = show_technical_page(user, *person);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(shown_on(*page), every_field) << "the page shows the row's number in every field";
        EXPECT_EQ(held_by(*page, *person->as_actual_player()), held);
        const auto answered = database_bytes(database);

        user.chord(u's', INPUT_EVENT::CONTROL);
        finish_the_pass(world);
        {
            DATABASE saved;
            ASSERT_TRUE(read_the_saved_folder(world, saved));
            auto* player = dynamic_cast<PERSON*>(saved.get_table(RECORD_TYPE_PERSON)->find_record_by_id(
                person->get_unique_id()));
            ASSERT_TRUE(player && player->as_actual_player());
            EXPECT_EQ(held_by(*page, *player->as_actual_player()), held) << "the saved files hold it";
        }
        register_process(&database);
        user.chord(u'z', INPUT_EVENT::CONTROL);
        EXPECT_TRUE(database_bytes(database) == loaded) << "one Ctrl+Z gives back every field";
        // Set All of the number, as the page's command stores it: the same,
        // and nothing else moved.
        page->set_all(STRING(number.c_str()));
        EXPECT_TRUE(database_bytes(database) == answered) << "Set All of the number stores the same";
        user.chord(u'z', INPUT_EVENT::CONTROL);
        // Saved as loaded, so that the next road starts on the same editor.
        user.chord(u's', INPUT_EVENT::CONTROL);
        finish_the_pass(world);
    }
}

// The currency list of the Options screen, opened by a click, given each
// key and then a click on a row, or Down or Up and Return from the currency
// in use, on which it opens; OK stores the currency the row names in the
// settings, Escape leaves the one stored. Down took the first currency
// and Up the last, wherever the one in use stood.
TEST(POPUP_LISTS, an_options_list_takes_each_key_and_a_click_on_a_row_after_it_and_ok_stores_the_row)
{
    LOADED_EDITOR world;
    ASSERT_TRUE(world.loaded);
    USER user(world);
    const int32_t currency = cash_get_currency_index();
    const auto stored_currency = [] {
        remove_setting(SYMBOL("Currency"));
        TYPED_VALUE value;
        return get_setting(SYMBOL("Currency"), value, TYPED_VALUE(), /*write_default=*/false, /*use_store=*/true)
            ? int32_t(value.as_long())
            : -1;
    };
    const auto options_screen = [&]() -> OPTIONS_SCREEN* {
        choose_from_menu_bar(user, EDITOR_MENUBAR_PANEL::PROGRAM_BUTTON, four_char_code("edop"));
        let_it_fade(user);
        return dynamic_cast<OPTIONS_SCREEN*>(get_current_screen());
    };
    OPTIONS_SCREEN* options = options_screen();
    ASSERT_NE(options, nullptr) << "Editor, Options... shows the options";
    auto* currencies = dynamic_cast<POPUP_BUTTON*>(options->find_child(OPTIONS_SCREEN::CURRENCY));
    ASSERT_TRUE(currencies && currencies->get_items() && currencies->get_items()->item_count() > 3);
    MENU_ITEM_SOURCE* items = currencies->get_items();
    const uint32_t first = items->get_item(0)->get_item_id();
    const uint32_t second = items->get_item(1)->get_item_id();
    const uint32_t third = items->get_item(2)->get_item_id();
    const int32_t count = items->item_count();
    const uint32_t last = items->get_item(count - 1)->get_item_id();
    const uint32_t next_to_last = items->get_item(count - 2)->get_item_id();
    const uint32_t third_from_last = items->get_item(count - 3)->get_item_id();
    user.click(options->find_child(four_char_code("cncl")));
    let_it_fade(user);

    const KEY_ROAD roads[] = {
        { "End, Up, then a click on the third from last", { END, UP }, third_from_last, third_from_last },
        { "Home, Down, then a click on the third", { HOME, DOWN }, third, third },
        { "Home, then a click on the second", { HOME }, second, second },
        { "End, then a click on the next to last", { END }, next_to_last, next_to_last },
        { "Return: the currency in use", { RETURN }, NOTHING, NOTHING, 0 },
        { "Down, Return: the currency after the one in use", { DOWN, RETURN }, NOTHING, NOTHING, 1 },
        { "Up, Return: the currency before the one in use", { UP, RETURN }, NOTHING, NOTHING, -1 },
        { "End, Return: the last", { END, RETURN }, NOTHING, last },
        { "Home, Return: the first", { HOME, RETURN }, NOTHING, first },
        { "Escape", { ESCAPE }, NOTHING, NOTHING },
    };
    for (const KEY_ROAD& road : roads) {
        SCOPED_TRACE(road.name);
        const int32_t stored_before = stored_currency();
        const int32_t index_before = cash_get_currency_index();
        options = options_screen();
        ASSERT_NE(options, nullptr);
        auto* popup = dynamic_cast<POPUP_BUTTON*>(options->find_child(OPTIONS_SCREEN::CURRENCY));
        ASSERT_NE(popup, nullptr);
        const uint32_t chosen = chosen_on(road, *popup);
        drive_the_list(user, popup, road);
        user.click(options->find_child(four_char_code("okay")));
        let_it_fade(user);
        ASSERT_NE(user.screen(), nullptr) << "OK went back to the editor";
        // OK stores a currency other than the one in use.
        const bool changed = chosen != NOTHING && int32_t(chosen) != index_before;
        EXPECT_EQ(stored_currency(), changed ? int32_t(chosen) : stored_before)
            << "the settings' file holds the currency";
        EXPECT_EQ(cash_get_currency_index(), chosen != NOTHING ? int32_t(chosen) : index_before);
    }
    if (currency >= 0)
        cash_set_currency(currency);
    else
        cash_deselect_currency();
}

// [SECTION] Lists that open on the item their button shows

namespace {

// A pop-up that shows a field: where it stands (a page, or the date dialog
// opened from one), the field as an item of its list, and what answers the
// dialog once the list is chosen from (none on a page).
struct SHOWN_LIST {
    const char* name;
    // Shows the pop-up; the record whose field it shows, null when the
    // sample has none.
    std::function<DATABASE_RECORD*(USER&, DATABASE&)> show;
    const char* popup;
    std::function<uint32_t(DATABASE_RECORD&)> held;
    const char* answer = nullptr;
};

// The date dialog of a player's date of birth, opened by a click on the
// date on his Details page.
DATABASE_RECORD* birth_date_dialog(USER& user, DATABASE& database)
{
    // Born in neither January nor December: a month on either side.
    PERSON* person = first_record<PERSON>(database, RECORD_TYPE_PERSON, [](PERSON& person) {
        const int32_t month = person.get_date_of_birth().month();
        return person.is_player() && month > 0 && month < 11;
    });
    if (!person)
        return nullptr;
    user.open("prsp", nullptr);
    pick_record(user, RECORD_TYPE_PERSON, person->get_unique_id());
    WIDGET* date = user.child(four_char_code("dob "));
    if (!date)
        return nullptr;
    user.click(date);
    return top_modal_widget<DATE_DIALOG>([](const DATE_DIALOG&) { return true; }) ? person : nullptr;
}

const SHOWN_LIST SHOWN_LISTS[] = {
    { "the date dialog's year list", birth_date_dialog, "year",
        [](DATABASE_RECORD& person) { return uint32_t(static_cast<PERSON&>(person).get_date_of_birth().get_year()); },
        "slct" },
    { "the date dialog's month list", birth_date_dialog, "mnth",
        [](DATABASE_RECORD& person) { return uint32_t(static_cast<PERSON&>(person).get_date_of_birth().month()); },
        "slct" },
    { "a city's inhabitants on its page",
        [](USER& user, DATABASE& database) -> DATABASE_RECORD* {
            CITY* city = first_record<CITY>(database, RECORD_TYPE_CITY, [](CITY& city) {
                return city.get_inhabitants() > 0 && city.get_inhabitants() + 1 < CITY_DETAIL_PANEL::INHABITANT_CLASSES;
            });
            if (!city)
                return nullptr;
            user.open("ctyp", nullptr);
            pick_record(user, RECORD_TYPE_CITY, city->get_unique_id());
            return city;
        },
        "inha", [](DATABASE_RECORD& city) { return uint32_t(static_cast<CITY&>(city).get_inhabitants()); } },
};

} // namespace

// Each pop-up that shows a field, opened by a click or by Space once it has
// the keys, opens with the item it shows current and in sight: Down and
// Return store the item below it, Up and Return the one above, Return alone
// the item shown, and Escape nothing; the field holds the item, and one
// Ctrl+Z gives it back. The year list of the date dialog opened at its top
// with no year current, so that Down took its first year (the latest)
// wherever the date shown stood.
TEST(POPUP_LISTS, a_list_opens_on_the_item_its_button_shows_and_the_keys_step_on_from_it)
{
    enum class OPENED { BY_CLICK, BY_SPACE };
    struct ROAD {
        const char* name;
        OPENED opened;
        std::vector<uint32_t> keys;
        // The item stored: so many rows from the one shown; none without.
        std::optional<int32_t> rows_from_shown;
    };
    const ROAD roads[] = {
        { "a click, Down, Return", OPENED::BY_CLICK, { DOWN, RETURN }, 1 },
        { "Space, Up, Return", OPENED::BY_SPACE, { UP, RETURN }, -1 },
        { "a click, Return", OPENED::BY_CLICK, { RETURN }, 0 },
        { "Space, Escape", OPENED::BY_SPACE, { ESCAPE }, std::nullopt },
    };
    LOADED_EDITOR_FOR_CASES editors;
    for (const SHOWN_LIST& list : SHOWN_LISTS)
        for (const ROAD& road : roads) {
            SCOPED_TRACE(std::string(list.name) + ", " + road.name);
            LOADED_EDITOR& world = editors.next_case();
            ASSERT_TRUE(world.loaded);
            const auto hearing = world.hear_the_editor();
            USER user(world);
            DATABASE_EDITOR& editor = world.rig.world.editor;
            DATABASE_RECORD* record = list.show(user, world.rig.world.database);
            ASSERT_NE(record, nullptr) << "the sample holds one and the pop-up shows";
            auto* popup = dynamic_cast<POPUP_BUTTON*>(user.child(code_of(list.popup)));
            if (!popup)
                if (DIALOG* dialog = world.rig.top_dialog() ? dynamic_cast<DIALOG*>(world.rig.top_dialog()) : nullptr)
                    popup = dynamic_cast<POPUP_BUTTON*>(dialog->find_descendant(code_of(list.popup), false));
            ASSERT_NE(popup, nullptr);
            const uint32_t before = list.held(*record);
            ASSERT_EQ(popup->get_selected_id(), before) << "the pop-up shows the field";
            const MENU_ITEM_SOURCE* items = popup->get_items();
            const int32_t shown = items->index_of_id(before);
            const bool stores = road.rows_from_shown.has_value();
            const MENU_ITEM* item = stores ? items->get_item(shown + *road.rows_from_shown) : nullptr;
            ASSERT_TRUE(!stores || item) << "the list has an item so many rows from the one shown";
            // The dialog makes its lists again as it lays out: the item by
            // its id.
            const uint32_t meant = item ? item->get_item_id() : before;

            user.scroll_into_sight(popup);
            user.click(popup);
            ASSERT_NE(open_menu(), nullptr) << "a click opened the list";
            if (road.opened == OPENED::BY_SPACE) {
                user.key(ESCAPE);
                let_it_fade(user);
                ASSERT_EQ(open_menu(), nullptr) << "Escape closed the list";
                ASSERT_EQ(get_current_screen()->get_focus_widget(), popup) << "the keys are the pop-up's";
                user.type(" ");
            }
            MODAL_MENU* menu = open_menu();
            ASSERT_NE(menu, nullptr) << "the list is open";
            ASSERT_NE(menu->get_current_item(), nullptr) << "an item is current";
            EXPECT_EQ(menu->get_current_item()->get_item_id(), before) << "the item shown is current";
            const RECTANGLE row = menu->item_screen_rectangle(*menu->get_current_item());
            const RECTANGLE& box = menu->rectangle();
            EXPECT_TRUE(row.top >= box.top && row.top + row.height <= box.top + box.height) << "and in sight";
            for (const uint32_t code : road.keys)
                user.key(code);
            let_it_fade(user);
            EXPECT_EQ(open_menu(), nullptr) << "the list closed";
            if (list.answer) {
                auto* dialog = dynamic_cast<CONTAINER*>(world.rig.top_dialog());
                ASSERT_NE(dialog, nullptr) << "the dialog is open";
                user.click(dialog->find_descendant(code_of(list.answer), false));
                let_it_fade(user);
                EXPECT_EQ(world.rig.top_dialog(), nullptr) << "the answer closed the dialog";
            }
            EXPECT_EQ(list.held(*record), meant) << "the field holds the item";
            if (meant == before) {
                EXPECT_FALSE(editor.can_undo()) << "nothing stored";
                continue;
            }
            user.chord(u'z', INPUT_EVENT::CONTROL);
            EXPECT_EQ(list.held(*record), before) << "one Ctrl+Z gives the field back";
            EXPECT_FALSE(editor.can_undo());
        }
}

// The filter dialog's list of conditions to add, opened by a click on Add
// Condition, given the keys a hand's time apart: Down and Up walk the list
// past a condition with a sub-list (Ability, Attribute, International),
// Right or Return opens the sub-list, and Left or Escape close it alone,
// the list and the dialog left open; Return adds the condition current.
// Down went into Ability's sub-list, which no key left, so that Age,
// Based, Club, Division and Future Transfer were out of the keys' reach.
TEST(POPUP_LISTS, every_condition_of_the_filter_dialog_is_reached_by_the_keys)
{
    // The keys from the list as it opens, given the conditions it offers;
    // the kind of condition added (0 for none) and, for one of a sub-list,
    // what it is about.
    struct CASE {
        const char* name;
        std::function<std::vector<uint32_t>(const MENU_ITEM_SOURCE&)> keys;
        uint32_t kind;
        std::string about = "";
    };
    // Down from the top to the condition of the row, or Up from the foot,
    // then Return.
    const auto walked_to = [](const char* row, uint32_t key) {
        return [row, key](const MENU_ITEM_SOURCE& offered) {
            int32_t index = -1;
            for (int32_t i = 0; i < offered.item_count(); ++i)
                if (plain_text(offered.get_item(i)->get_text()) == row)
                    index = i;
            EXPECT_GE(index, 0) << row << " is offered";
            std::vector<uint32_t> keys(size_t(key == DOWN ? index + 1 : offered.item_count() - index), key);
            keys.push_back(RETURN);
            return keys;
        };
    };
    const auto keys = [](std::vector<uint32_t> given) {
        return [given](const MENU_ITEM_SOURCE&) { return given; };
    };
    constexpr uint32_t ABILITY = PERSON_ABILITY_FILTER_RULE::KIND_TAG;
    constexpr uint32_t AGE = PERSON_AGE_FILTER_RULE::KIND_TAG;
    const std::string first_ability = plain_text(PERSON_ABILITY_FILTER_RULE(1).get_subject_text());
    const CASE cases[] = {
        { "Age, by Down", walked_to("Age", DOWN), AGE },
        { "Based, by Down", walked_to("Based", DOWN), PERSON_BASED_FILTER_RULE::KIND_TAG },
        { "Club, by Down", walked_to("Club", DOWN), PERSON_CLUB_FILTER_RULE::KIND_TAG },
        { "Division, by Down", walked_to("Division", DOWN), PERSON_DIVISION_FILTER_RULE::KIND_TAG },
        { "Future Transfer, by Down", walked_to("Future Transfer", DOWN),
            PERSON_FUTURE_TRANSFER_FILTER_RULE::KIND_TAG },
        { "Future Transfer, by Up from the foot", walked_to("Future Transfer", UP),
            PERSON_FUTURE_TRANSFER_FILTER_RULE::KIND_TAG },
        { "Ability's sub-list opened by Right, its first row", keys({ DOWN, RIGHT, RETURN }), ABILITY, first_ability },
        { "Ability's sub-list opened by Return, its first row", keys({ DOWN, RETURN, RETURN }), ABILITY,
            first_ability },
        { "Ability's sub-list closed by Left, then Age", keys({ DOWN, RIGHT, LEFT, DOWN, RETURN }), AGE },
        { "Ability's sub-list closed by Escape, then Age", keys({ DOWN, RETURN, ESCAPE, DOWN, RETURN }), AGE },
        { "Escape in the sub-list, Escape in the list", keys({ DOWN, RIGHT, ESCAPE, ESCAPE }), 0 },
    };
    LOADED_EDITOR world;
    ASSERT_TRUE(world.loaded);
    USER user(world);
    user.open("prsp", nullptr);
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        user.click(user.screen()->get_record_list()->find_child(four_char_code("fdop")));
        auto* dialog = dynamic_cast<EDITOR_FILTER_DIALOG*>(world.rig.top_dialog());
        ASSERT_NE(dialog, nullptr) << "the filter dialog opened";
        auto* conditions = dynamic_cast<FILTER_TABLE*>(dialog->find_descendant(FILTER_DIALOG::FIRST_TABLE, false));
        ASSERT_NE(conditions, nullptr);
        const int32_t subject = conditions->find_column_by_id(FILTER_TABLE::SUBJECT_COLUMN, /*include_hidden=*/true);
        WIDGET* add = conditions->get_cell_widget(subject, 0);
        ASSERT_EQ(text_in(add), "Add Condition");
        user.click(add);
        MODAL_MENU* menu = open_menu();
        ASSERT_NE(menu, nullptr) << "the click opened the conditions";
        ASSERT_EQ(plain_text(menu->get_contents()->get_item(0)->get_text()), "Ability") << "a sub-list first";
        for (const uint32_t code : c.keys(*menu->get_contents())) {
            user.key(code);
            // A hand's time, longer than a sub-list's delay.
            user.rig.clock.advance(MODAL_MENU::SUBMENU_DELAY_MS + 100);
            user.tick(2);
            ASSERT_EQ(world.rig.top_dialog(), dialog) << "the dialog stays open";
        }
        let_it_fade(user);
        EXPECT_EQ(open_menu(), nullptr) << "the list closed";
        FILTER_RULE* rule = dialog->get_filter()->get_rule(0);
        FILTER_COMPARE_RULE* added = rule ? rule->as_compare_rule() : nullptr;
        EXPECT_EQ(added ? added->get_kind_tag() : 0u, c.kind) << "the condition added";
        if (added && !c.about.empty()) {
            EXPECT_EQ(plain_text(added->get_subject_text()), c.about);
        }
        user.click(dialog->find_descendant(DIALOG::CANCEL, false));
        let_it_fade(user);
        ASSERT_EQ(world.rig.top_dialog(), nullptr) << "Cancel closed the dialog";
    }
}

// [SECTION] The file dialogs' lists

namespace {

// The button of the dialog on top clicked, as the user answers it.
void click_in_top_dialog(USER& user, const char* button)
{
    auto* dialog = dynamic_cast<CONTAINER*>(user.world.rig.top_dialog());
    ASSERT_NE(dialog, nullptr);
    user.click(dialog->find_descendant(code_of(button), false));
    let_it_fade(user);
}

// The row of the dialog's list that shows the entry of the name; -1 when
// none does.
int32_t row_of_entry(const FILE_SELECT_DIALOG& dialog, const TABLE& rows, const char* name)
{
    for (int32_t i = 0; i < dialog.get_entries().get_count(); ++i)
        if (plain_text(dialog.get_entries().element(i)->name) == name)
            return rows.find_row_by_id(uint32_t(i));
    return -1;
}

} // namespace

// Return in a file dialog with a row of its list marked, by a click or by
// the arrow keys: the row is answered as the main button answers it. The
// load dialog loads the file marked as Select does (Return on it did
// nothing) and opens a folder as Open does; Save As asks before replacing
// the file marked, as Save does.
TEST(FILE_DIALOG_LISTS, return_on_a_row_marked_by_a_click_or_the_arrow_keys_answers_it_as_the_main_button)
{
    enum class ANSWER { LOADED, FOLDER_OPENED, ASKED_TO_REPLACE };
    struct CASE {
        const char* name;
        // Opens the dialog.
        std::function<void(USER&)> open;
        // The entry clicked, then the arrow keys given the list.
        const char* clicked;
        std::vector<uint32_t> keys;
        // The entry marked when Return is pressed.
        const char* marked;
        ANSWER answer;
    };
    // Editor, Info, then Open Editor on the info screen.
    const auto load_dialog = [](USER& user) {
        choose_from_menu_bar(user, EDITOR_MENUBAR_PANEL::PROGRAM_BUTTON, four_char_code("ibtn"));
        let_it_fade(user);
        ASSERT_EQ(user.screen(), nullptr) << "the info screen";
        user.click(get_current_screen()->find_child(four_char_code("open")));
        user.tick(5);
    };
    const auto save_as = [](USER& user) {
        choose_from_menu_bar(user, EDITOR_MENUBAR_PANEL::FILE_BUTTON, four_char_code("a100"));
    };
    const CASE cases[] = {
        { "the load dialog, a file marked by a click", load_dialog, "server_db", {}, "server_db", ANSWER::LOADED },
        { "the load dialog, a file marked by Down from the folder above it", load_dialog, "older", { DOWN },
            "server_db", ANSWER::LOADED },
        { "the load dialog, a folder marked by Up from the file below it", load_dialog, "server_db", { UP }, "older",
            ANSWER::FOLDER_OPENED },
        { "Save As, a file marked by a click", save_as, "server_db", {}, "server_db", ANSWER::ASKED_TO_REPLACE },
    };
    LOADED_EDITOR world;
    ASSERT_TRUE(world.loaded);
    USER user(world);
    // Another copy of the sample, with an older season's folder beside its
    // files.
    SCRATCH_FOLDER place;
    place.make_folder("other/older");
    for (const char* name : DATABASE_FILES)
        std::filesystem::copy_file(std::string(SAMPLE_DATABASE_FOLDER) + name, place.native("other/") + name);
    const FOLDER other(STRING(utf8_to_utf16(place.native("other/")).c_str()));
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        const FOLDER loaded_from = world.rig.world.editor.get_database_folder();
        c.open(user);
        // The editor screen the dialog opened over hears the load.
        const auto hearing = world.hear_the_editor();
        if (world.question_title() == "Database Is Modified")
            click_in_top_dialog(user, "yes ");
        auto* files = dynamic_cast<FILE_SELECT_DIALOG*>(world.rig.top_dialog());
        ASSERT_NE(files, nullptr) << "the file dialog";
        files->set_property(four_char_code("sfol"), TYPED_VALUE(other));
        auto* rows = dynamic_cast<TABLE*>(files->find_descendant(four_char_code("list"), false));
        ASSERT_NE(rows, nullptr);
        const int32_t row = row_of_entry(*files, *rows, c.clicked);
        ASSERT_GE(row, 0) << c.clicked << " is listed";
        user.click(rows->get_cell_widget(1, row));
        for (const uint32_t code : c.keys)
            user.key(code);
        ASSERT_GE(files->get_selected(), 0);
        ASSERT_EQ(plain_text(files->get_entries().element(files->get_selected())->name), c.marked) << "marked";
        user.key(RETURN);
        switch (c.answer) {
        case ANSWER::LOADED:
            ASSERT_EQ(world.question_title(), "Backup Database") << "the load asks about a backup, as Select does";
            click_in_top_dialog(user, "no  ");
            finish_the_pass(world);
            EXPECT_TRUE(world.rig.world.editor.get_database_folder().same_path(other)) << "the folder's database loaded";
            break;
        case ANSWER::FOLDER_OPENED:
            EXPECT_EQ(world.rig.top_dialog(), files) << "the dialog stays open";
            EXPECT_EQ(plain_text(files->get_current_folder().get_name()), "older") << "the folder opened";
            EXPECT_TRUE(world.rig.world.editor.get_database_folder().same_path(loaded_from)) << "nothing loaded";
            click_in_top_dialog(user, "canc");
            // Back to the editor from the info screen.
            user.click(get_current_screen()->find_child(four_char_code("fini")));
            user.tick(5);
            break;
        case ANSWER::ASKED_TO_REPLACE:
            ASSERT_EQ(world.question_title(), "Replace Existing File?") << "asked as Save asks";
            click_in_top_dialog(user, "no  ");
            EXPECT_EQ(world.rig.top_dialog(), files) << "No goes back to the file dialog";
            click_in_top_dialog(user, "canc");
            break;
        }
        let_it_fade(user);
        EXPECT_EQ(world.rig.top_dialog(), nullptr);
        ASSERT_NE(user.screen(), nullptr) << "back on the editor";
    }
}
