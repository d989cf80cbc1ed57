// Every date field of the program changed as a user changes it in the
// 1024 x 768 window over a copy of the sample: the date clicked on its page,
// a day of the date dialog clicked where it stands on the screen, its month
// and year lists opened and chosen from or closed with Escape, its arrows,
// Select, Cancel and the keys, each given as the window gives them.
//
// The dialog built its calendar again at every layout, and building it asked
// for another: the day buttons under the pointer were new ones at every
// tick, so that no click landed on a day, and the screen, always laying out,
// never ran the fade that ends a closed list, whose sheet then took every
// click. The years on offer stopped at a fixed year (2005 for a birth, 2015
// for a contract's end), so that a date of the sample's own years opened on
// that year and answered a date the dialog did not show.
#include "database/code/database.h"
#include "database/code/database_table.h"
#include "database/code/files/database_reader.h"
#include "database/code/files/starting_data.h"
#include "database/code/records/clubs/club.h"
#include "database/code/records/clubs/team.h"
#include "database/code/records/clubs/stadium_change.h"
#include "database/code/records/competitions/award.h"
#include "database/code/records/people/person.h"
#include "database/code/rules/contract.h"
#include "database/editor/panels/nations/award_detail_panel.h"
#include "database/editor/panels/shared/date_field.h"
#include "database/editor/setters/contract_setters.h"
#include "database/editor/tests/page_stops_test_support.h"
#include "tqos/properties/colour.h"
#include "ui/controls/modal_menu.h"
#include "ui/controls/popup_button.h"
#include "ui/controls/table.h"
#include "ui/dialogs/date_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace {

constexpr uint32_t MONTH_LIST = four_char_code("mnth");
constexpr uint32_t YEAR_LIST = four_char_code("year");

std::string date_text(const TQ_DATE& date)
{
    return std::to_string(date.day_of_month()) + "/" + std::to_string(date.month() + 1) + "/"
        + std::to_string(date.get_year());
}

TQ_DATE day(int32_t day_of_month, int32_t month, int32_t year)
{
    return TQ_DATE(TQ_SHORT_DATE(day_of_month, month, year, 0));
}

// [SECTION] The fields

DATABASE_RECORD* record_of(DATABASE& database, int32_t type, int32_t unique_id)
{
    const DATABASE_TABLE_BASE* table = database.get_table(type);
    return table ? table->find_record_by_id(unique_id) : nullptr;
}

PERSON* person_of(DATABASE& database, int32_t unique_id)
{
    return dynamic_cast<PERSON*>(record_of(database, RECORD_TYPE_PERSON, unique_id));
}

// The person's starting record of the type: the one whose person link, or
// for a retirement whose person id, names him.
template <typename STARTING>
STARTING* starting_of(DATABASE& database, int32_t type, int32_t person_id)
{
    const DATABASE_TABLE_BASE* table = database.get_table(type);
    for (int32_t i = 0; table && i < table->get_count(); ++i) {
        auto* record = dynamic_cast<STARTING*>(table->get_record(i));
        if constexpr (std::is_same_v<STARTING, STARTING_RETIREMENT>) {
            if (record && record->person_id == person_id)
                return record;
        } else if (record && record->person.get() && record->person.get()->get_unique_id() == person_id) {
            return record;
        }
    }
    return nullptr;
}

// The first person a starting record of the type names.
template <typename STARTING>
int32_t person_with_starting(DATABASE& database, int32_t type)
{
    const DATABASE_TABLE_BASE* table = database.get_table(type);
    for (int32_t i = 0; table && i < table->get_count(); ++i)
        if (auto* record = dynamic_cast<STARTING*>(table->get_record(i))) {
                if constexpr (std::is_same_v<STARTING, STARTING_RETIREMENT>) {
                return record->person_id;
            } else if (record->person.get()) {
                return record->person.get()->get_unique_id();
            }
        }
    return -1;
}

int32_t first_person(DATABASE& database, const std::function<bool(PERSON&)>& admits)
{
    const DATABASE_TABLE_BASE* people = database.get_table(RECORD_TYPE_PERSON);
    for (int32_t i = 0; i < people->get_count(); ++i)
        if (auto* person = dynamic_cast<PERSON*>(people->get_record(i)); person && admits(*person))
            return person->get_unique_id();
    return -1;
}

// The club's stadium change of the kind (a move or an expansion), found by
// its first team as the stadium page finds it.
STADIUM_CHANGE* stadium_change_of(DATABASE& database, int32_t club_id, uint8_t kind)
{
    auto* club = dynamic_cast<CLUB*>(record_of(database, RECORD_TYPE_CLUB, club_id));
    const DATABASE_TABLE_BASE* changes = database.get_table(RECORD_TYPE_STADIUM_CHANGE);
    for (int32_t i = 0; club && club->get_team_count() > 0 && i < changes->get_count(); ++i)
        if (auto* change = dynamic_cast<STADIUM_CHANGE*>(changes->get_record(i));
            change && change->get_change_type() == kind
            && change->get_team() == static_cast<DATABASE_RECORD*>(club->get_team(0)))
            return change;
    return nullptr;
}

int32_t club_with_stadium_change(DATABASE& database, uint8_t kind)
{
    const DATABASE_TABLE_BASE* clubs = database.get_table(RECORD_TYPE_CLUB);
    for (int32_t i = 0; i < clubs->get_count(); ++i)
        if (const DATABASE_RECORD* club = clubs->get_record(i);
            club && stadium_change_of(database, club->get_unique_id(), kind))
            return club->get_unique_id();
    return -1;
}

TQ_DATE contract_date(CONTRACT* contract, bool start)
{
    return contract ? TQ_DATE(start ? contract->get_start_date() : contract->get_end_date()) : TQ_DATE();
}

// A date field: the page it stands on, the record picked there, its date
// button, the table its value is stored in, and the value read from a
// database (the one shown, or one loaded from the saved files).
struct DATE_FIELD {
    const char* name;
    const char* panel;
    const char* page; // in the Records tree; null for the page shown first
    int32_t record_type;
    int32_t (*record)(DATABASE&);
    const char* button;
    int32_t stored_in; // the table whose bytes the change may move
    TQ_DATE (*read)(DATABASE&, int32_t record_id);
    DATE_REACH reach;
    uint16_t fewest_last_year;
    // How the page writes the date on its button.
    const char* shown_as = "[%date#1-long_no_day]";
    // A pop-up of the page and its item that bring the date up first (an
    // award given at a date), chosen by clicks; null for none.
    const char* shown_by_list = nullptr;
    uint32_t shown_by_item = 0;
};

#define STARTING_FIELD(NAME, BUTTON, TYPE, CLASS, MEMBER)                                                            \
    DATE_FIELD                                                                                                       \
    {                                                                                                                \
        NAME, "prsp", "conf", RECORD_TYPE_PERSON,                                                                    \
            [](DATABASE& d) { return person_with_starting<CLASS>(d, TYPE); }, BUTTON, TYPE,                          \
            [](DATABASE& d, int32_t id) {                                                                            \
                CLASS* starting = starting_of<CLASS>(d, TYPE, id);                                                   \
                return starting ? TQ_DATE(starting->MEMBER) : TQ_DATE();                                             \
            },                                                                                                       \
            DATE_REACH::YEARS_AHEAD, 2015                                                                            \
    }

#define STADIUM_FIELD(NAME, BUTTON, KIND, GETTER)                                                                    \
    DATE_FIELD                                                                                                       \
    {                                                                                                                \
        NAME, "clbp", "cstd", RECORD_TYPE_CLUB, [](DATABASE& d) { return club_with_stadium_change(d, KIND); },       \
            BUTTON, RECORD_TYPE_STADIUM_CHANGE,                                                                      \
            [](DATABASE& d, int32_t id) { return TQ_DATE(stadium_change_of(d, id, KIND)->GETTER()); },               \
            DATE_REACH::YEARS_AHEAD, 2015                                                                            \
    }

int32_t under_club_contract(DATABASE& d)
{
    return first_person(d, [](PERSON& p) { return full_club_contract_of(p) != nullptr; });
}

int32_t under_national_contract(DATABASE& d)
{
    return first_person(d, [](PERSON& p) { return national_contract_of(p) != nullptr; });
}

// A person's date, or a date of one of his contracts.
template <const TQ_DATE& (PERSON::*GETTER)() const>
TQ_DATE person_date(DATABASE& d, int32_t id)
{
    return (person_of(d, id)->*GETTER)();
}

template <CONTRACT* (*CONTRACT_OF)(PERSON&), bool START>
TQ_DATE contract_date_of(DATABASE& d, int32_t id)
{
    return contract_date(CONTRACT_OF(*person_of(d, id)), START);
}

const DATE_FIELD DATE_FIELDS[] = {
    { "date of birth", "prsp", nullptr, RECORD_TYPE_PERSON, under_club_contract, "dob ", RECORD_TYPE_PERSON,
        person_date<&PERSON::get_date_of_birth>, DATE_REACH::UP_TO_TODAY, 2005 },
    { "joined the club", "prsp", "cont", RECORD_TYPE_PERSON, under_club_contract, "cljj", RECORD_TYPE_PERSON,
        person_date<&PERSON::get_date_joined_club>, DATE_REACH::UP_TO_TODAY, 2005 },
    { "club contract's start", "prsp", "cont", RECORD_TYPE_PERSON, under_club_contract, "cljs", RECORD_TYPE_PERSON,
        contract_date_of<club_contract_of, true>, DATE_REACH::YEARS_AHEAD, 2005 },
    { "club contract's end", "prsp", "cont", RECORD_TYPE_PERSON, under_club_contract, "clje", RECORD_TYPE_PERSON,
        contract_date_of<club_contract_of, false>, DATE_REACH::YEARS_AHEAD, 2015 },
    { "joined the national team", "prsp", "cont", RECORD_TYPE_PERSON, under_national_contract, "ntjj",
        RECORD_TYPE_PERSON, person_date<&PERSON::get_date_joined_national_team>, DATE_REACH::UP_TO_TODAY, 2005 },
    { "national contract's start", "prsp", "cont", RECORD_TYPE_PERSON, under_national_contract, "ntjs",
        RECORD_TYPE_PERSON, contract_date_of<national_contract_of, true>, DATE_REACH::YEARS_AHEAD, 2005 },
    { "national contract's end", "prsp", "cont", RECORD_TYPE_PERSON, under_national_contract, "ntje",
        RECORD_TYPE_PERSON, contract_date_of<national_contract_of, false>, DATE_REACH::YEARS_AHEAD, 2015 },
    STARTING_FIELD("starting injury's start", "injs", RECORD_TYPE_STARTING_INJURY, STARTING_INJURY, start_date),
    STARTING_FIELD("starting injury's end", "inje", RECORD_TYPE_STARTING_INJURY, STARTING_INJURY, end_date),
    STARTING_FIELD("future transfer's date", "trfd", RECORD_TYPE_STARTING_FUTURE_TRANSFER, STARTING_FUTURE_TRANSFER,
        transfer_date),
    STARTING_FIELD("future transfer's end", "tred", RECORD_TYPE_STARTING_FUTURE_TRANSFER, STARTING_FUTURE_TRANSFER,
        second_date),
    STARTING_FIELD("loan's start", "lons", RECORD_TYPE_STARTING_LOAN, STARTING_LOAN, start_date),
    STARTING_FIELD("loan's end", "lone", RECORD_TYPE_STARTING_LOAN, STARTING_LOAN, end_date),
    STARTING_FIELD("ban until", "bned", RECORD_TYPE_STARTING_BAN, STARTING_BAN, date),
    STARTING_FIELD("retirement", "rtda", RECORD_TYPE_STARTING_RETIREMENT, STARTING_RETIREMENT, date),
    STADIUM_FIELD("stadium's expansion from", "exsd", STADIUM_CHANGE::CHANGE_EXPANSION, get_start_date),
    STADIUM_FIELD("stadium's expansion until", "exed", STADIUM_CHANGE::CHANGE_EXPANSION, get_end_date),
    STADIUM_FIELD("stadium's move from", "lead", STADIUM_CHANGE::CHANGE_MOVE, get_start_date),
    STADIUM_FIELD("stadium's move until", "mvid", STADIUM_CHANGE::CHANGE_MOVE, get_end_date),
    { "award's date", "awdp", nullptr, RECORD_TYPE_AWARD,
        [](DATABASE& d) { return d.get_table(RECORD_TYPE_AWARD)->get_record(0)->get_unique_id(); }, "date",
        RECORD_TYPE_AWARD,
        [](DATABASE& d, int32_t id) {
            return TQ_DATE(dynamic_cast<AWARD*>(record_of(d, RECORD_TYPE_AWARD, id))->get_award_date());
        },
        DATE_REACH::UP_TO_TODAY, 2005, "[%date#1-short_no_year]", "dtrl", AWARD_DETAIL_PANEL::DATE_RULE_AT_DATE },
};

const DATE_FIELD& field_named(const char* name)
{
    for (const DATE_FIELD& field : DATE_FIELDS)
        if (std::string(field.name) == name)
            return field;
    return DATE_FIELDS[0];
}

// [SECTION] The dialog as the user sees it

DATE_DIALOG* shown_date_dialog()
{
    return top_modal_widget<DATE_DIALOG>([](const DATE_DIALOG&) { return true; });
}

MODAL_MENU* open_list()
{
    return top_modal_widget<MODAL_MENU>([](const MODAL_MENU& menu) { return !menu.is_closing(); });
}

POPUP_BUTTON* list_of(DATE_DIALOG& dialog, uint32_t id)
{
    return dynamic_cast<POPUP_BUTTON*>(dialog.find_descendant(id, false));
}

TABLE* day_grid(DATE_DIALOG& dialog)
{
    return dynamic_cast<TABLE*>(dialog.find_descendant(four_char_code("day "), false));
}

// The button of the day of the month the dialog shows.
WIDGET* day_button(DATE_DIALOG& dialog, int32_t day_of_month)
{
    TABLE* grid = day_grid(dialog);
    for (int32_t row = 0; grid && row < 6; ++row)
        for (int32_t column = 0; column < 7; ++column)
            if (WIDGET* cell = grid->get_cell_widget(column, row);
                cell && text_in(cell) == std::to_string(day_of_month))
                return cell;
    return nullptr;
}

// The date the dialog shows: the month and year its lists show and the day
// drawn in the selection colour. Day 0 when no day is so drawn.
struct SHOWN {
    int32_t day_of_month = 0;
    std::string month;
    std::string year;
};

SHOWN shown_in(DATE_DIALOG& dialog)
{
    SHOWN shown;
    shown.month = text_in(list_of(dialog, MONTH_LIST));
    shown.year = text_in(list_of(dialog, YEAR_LIST));
    const COLOUR marked = COLOUR::from_named_colour(SYMBOL("selection"));
    for (int32_t day_of_month = 1; day_of_month <= 31; ++day_of_month)
        if (WIDGET* button = day_button(dialog, day_of_month);
            button && button->get_property_value(four_char_code("colr")).as_colour() == marked)
            shown.day_of_month = day_of_month;
    return shown;
}

std::string month_name(const TQ_DATE& date)
{
    static const char* const names[] = { "January", "February", "March", "April", "May", "June", "July",
        "August", "September", "October", "November", "December" };
    return names[date.month()];
}

// The dialog shows the date: its day marked, its month and year in the
// lists.
void expect_shows(DATE_DIALOG& dialog, const TQ_DATE& date, const std::string& where)
{
    const SHOWN shown = shown_in(dialog);
    EXPECT_EQ(shown.day_of_month, date.day_of_month()) << where;
    EXPECT_EQ(shown.month, month_name(date)) << where;
    EXPECT_EQ(shown.year, std::to_string(date.get_year())) << where;
    EXPECT_EQ(dialog.get_date().get_year(), date.get_year()) << where << ": the date Select answers";
    EXPECT_EQ(dialog.get_date().get_day_of_year(), date.get_day_of_year()) << where << ": the date Select answers";
}

// The window at rest: nothing asks for a layout once the step's ticks are
// done, so that the screen's timers (a list's fade among them) run.
void expect_at_rest(USER& user, const std::string& where)
{
    user.tick(2);
    EXPECT_FALSE(user.screen()->is_layout_requested()) << where << ": the window lays out at every tick";
}

// The item of the open list clicked where it stands.
void click_item(USER& user, uint32_t id, const std::string& where)
{
    MODAL_MENU* menu = open_list();
    ASSERT_NE(menu, nullptr) << where << ": the list is open";
    MENU_ITEM_SOURCE* items = menu->get_contents();
    const int32_t index = items ? items->index_of_id(id) : -1;
    ASSERT_GE(index, 0) << where << ": the list offers " << id;
    const RECTANGLE area = menu->item_screen_rectangle(*items->get_item(index));
    ASSERT_TRUE(menu->rectangle().contains(COORDINATE(int16_t(area.left + area.width / 2),
        int16_t(area.top + area.height / 2))))
        << where << ": item " << id << " is in view";
    user.click_at(int16_t(area.left + area.width / 2), int16_t(area.top + area.height / 2));
    user.rig.clock.advance(1000);
    user.tick(3);
}

// A list of the dialog opened by a click on it.
void open_list_by_click(USER& user, DATE_DIALOG& dialog, uint32_t id, const std::string& where)
{
    user.click(list_of(dialog, id));
    EXPECT_NE(open_list(), nullptr) << where << ": a click opens the list";
}

// Escape, and the time the list's fade takes.
void close_list_by_escape(USER& user, const std::string& where)
{
    user.key(INPUT_EVENT::KEY_ESCAPE);
    user.rig.clock.advance(1000);
    user.tick(3);
    EXPECT_EQ(open_list(), nullptr) << where << ": Escape closes the list";
    EXPECT_NE(shown_date_dialog(), nullptr) << where << ": the dialog stays open";
}

void click_child(USER& user, DATE_DIALOG& dialog, const char* id)
{
    WIDGET* child = dialog.find_descendant(code_of(id), false);
    ASSERT_NE(child, nullptr) << id;
    user.click(child);
}

// [SECTION] Reaching a field

struct REACHED {
    int32_t record_id = -1;
    TQ_DATE before;
};

// The field's page shown with its record picked, as the user reaches it,
// and its date button in sight.
REACHED reach_field(USER& user, const DATE_FIELD& field)
{
    DATABASE& database = user.world.rig.world.database;
    REACHED reached;
    reached.record_id = field.record(database);
    EXPECT_GE(reached.record_id, 0) << field.name << ": the sample holds a record with the date";
    if (reached.record_id < 0)
        return reached;
    user.open(field.panel, nullptr);
    pick_record(user, field.record_type, reached.record_id);
    if (field.page)
        user.show_page(code_of(field.page));
    if (field.shown_by_list) {
        auto* list = dynamic_cast<POPUP_BUTTON*>(user.child(code_of(field.shown_by_list)));
        EXPECT_NE(list, nullptr) << field.name << ": the list that brings the date up";
        if (list && list->get_selected_id() != field.shown_by_item) {
            user.scroll_into_sight(list);
            user.click(list);
            click_item(user, field.shown_by_item, field.name);
        }
    }
    if (WIDGET* button = user.child(code_of(field.button)))
        user.scroll_into_sight(button);
    reached.before = field.read(database, reached.record_id);
    return reached;
}

// The field's date dialog opened by a click on its date.
DATE_DIALOG* open_field_dialog(USER& user, const DATE_FIELD& field)
{
    WIDGET* button = user.child(code_of(field.button));
    EXPECT_NE(button, nullptr) << field.name << ": its date on the page";
    if (!button)
        return nullptr;
    user.click(button);
    DATE_DIALOG* dialog = shown_date_dialog();
    EXPECT_NE(dialog, nullptr) << field.name << ": a click on the date opens the date dialog";
    if (dialog)
        expect_at_rest(user, field.name);
    return dialog;
}

// The day the user moves to: the 20th, or the 10th where it is the 20th.
int32_t other_day(const TQ_DATE& date)
{
    return date.day_of_month() == 20 ? 10 : 20;
}

using TABLE_BYTES = std::vector<std::vector<uint8_t>>;

} // namespace

// Each date field: its dialog opened by a click shows the field's own date
// (the sample's are of 2024 to 2031, past the 2005 and 2015 the dialog once
// stopped at), offers the years the field needs from the database's today,
// and a day clicked then Select clicked is the field's new date, shown on
// the page, with no other table moved. Undo gives back every byte and Redo
// the new date, and once saved every field holds its new date in the files.
TEST(DATE_FIELD_DIALOG, each_date_field_takes_a_day_clicked_and_select_clicked_and_saves_it)
{
    LOADED_EDITOR world;
    ASSERT_TRUE(world.loaded);
    const auto hearing = world.hear_the_editor();
    USER user(world);
    DATABASE& database = world.rig.world.database;
    const int32_t today = database.get_current_date().get_year();
    ASSERT_EQ(today, 2026) << "the sample's own today";

    struct CHANGED {
        const DATE_FIELD* field;
        int32_t record_id;
        TQ_DATE expected;
    };
    std::vector<CHANGED> changed;
    for (const DATE_FIELD& field : DATE_FIELDS) {
        SCOPED_TRACE(field.name);
        const REACHED reached = reach_field(user, field);
        ASSERT_GE(reached.record_id, 0);
        ASSERT_FALSE(is_unset_date(reached.before)) << "the sample sets the date";
        // What the road to the date changed is not the date's change.
        const TABLE_BYTES before = database_bytes(database);
        DATE_DIALOG* dialog = open_field_dialog(user, field);
        ASSERT_NE(dialog, nullptr);
        expect_shows(*dialog, reached.before, "opened");

        // The years on offer: from the null date's year to the last the
        // field needs, newest first.
        MENU_ITEM_SOURCE* years = list_of(*dialog, YEAR_LIST)->get_items();
        ASSERT_NE(years, nullptr);
        const int32_t needed = std::max<int32_t>({ field.fewest_last_year, reached.before.get_year(),
            field.reach == DATE_REACH::YEARS_AHEAD ? today + YEARS_AHEAD_OFFERED : today });
        EXPECT_EQ(int32_t(years->get_item(0)->get_item_id()), needed);
        EXPECT_EQ(int32_t(years->get_item(years->item_count() - 1)->get_item_id()), 1900);

        const int32_t target = other_day(reached.before);
        const TQ_DATE expected = day(target, reached.before.month(), reached.before.get_year());
        user.click(day_button(*dialog, target));
        expect_at_rest(user, "the day clicked");
        expect_shows(*dialog, expected, "the day clicked");
        click_child(user, *dialog, "slct");
        EXPECT_EQ(shown_date_dialog(), nullptr) << "Select closes the dialog";
        EXPECT_EQ(date_text(field.read(database, reached.record_id)), date_text(expected)) << "the field holds it";
        STRING shown(field.shown_as);
        shown.substitute_client(1, &expected, NO_LINK_KIND);
        EXPECT_EQ(text_in(user.child(code_of(field.button))), plain_text(shown)) << "the page shows it";
        const TABLE_BYTES after = database_bytes(database);
        for (size_t table = 0; table < after.size(); ++table) {
            if (int32_t(table) != field.stored_in) {
                EXPECT_TRUE(after[table] == before[table]) << "table " << table << " moved";
            }
        }

        user.chord(u'z', INPUT_EVENT::CONTROL);
        EXPECT_EQ(database_bytes(database), before) << "undo gives back every byte";
        EXPECT_EQ(date_text(field.read(database, reached.record_id)), date_text(reached.before));
        user.chord(u'y', INPUT_EVENT::CONTROL);
        EXPECT_EQ(date_text(field.read(database, reached.record_id)), date_text(expected)) << "redo";
        changed.push_back({ &field, reached.record_id, expected });
    }

    user.chord(u's', INPUT_EVENT::CONTROL);
    finish_the_pass(world);
    ASSERT_FALSE(world.rig.world.editor.is_modified()) << "Ctrl+S saved";
    DATABASE saved;
    ASSERT_TRUE(read_the_saved_folder(world, saved));
    for (const CHANGED& change : changed)
        EXPECT_EQ(date_text(change.field->read(saved, change.record_id)), date_text(change.expected))
            << change.field->name << " as saved";
}

// The month or the year list opened by a click, then an item chosen by a
// click or the list closed with Escape: the dialog shows what it answers, and
// a day, the arrow, the same list opened and chosen from again and the
// answer all take their clicks (or Return its key), as before a list was
// opened. The stadium's move from 30 June 2027: July chosen and Return
// answered 30 July 2027 while the dialog showed July 2015.
TEST(DATE_FIELD_DIALOG, after_a_list_is_chosen_from_or_closed_with_escape_every_control_takes_its_click)
{
    enum class CLOSE { CHOSEN, ESCAPE };
    enum class ANSWER { SELECT, CANCEL, RETURN };
    struct CASE {
        const char* name;
        uint32_t list;
        CLOSE close;
        uint32_t chosen;      // the item chosen first, when chosen
        int32_t arrow;        // the 10th clicked, then the arrow a month on (1) or back (-1); 0 neither
        uint32_t chosen_again;
        ANSWER answer;
        TQ_DATE expected;     // what the field holds after
    };
    // The move from 30 June 2027.
    const TQ_DATE june_30 = day(30, 5, 2027);
    const CASE cases[] = {
        { "July chosen, Return", MONTH_LIST, CLOSE::CHOSEN, 6, 0, 6, ANSWER::RETURN, day(30, 6, 2027) },
        { "month chosen, day, arrow, month again, Select", MONTH_LIST, CLOSE::CHOSEN, 2, 1, 7, ANSWER::SELECT,
            day(10, 7, 2027) },
        { "month list escaped, day, arrow back, month again, Cancel", MONTH_LIST, CLOSE::ESCAPE, 0, -1, 8,
            ANSWER::CANCEL, june_30 },
        { "year chosen, day, arrow, year again, Select", YEAR_LIST, CLOSE::CHOSEN, 2028, 1, 2029,
            ANSWER::SELECT, day(10, 6, 2029) },
        { "year list escaped, day, arrow back, year again, Select", YEAR_LIST, CLOSE::ESCAPE, 0, -1, 2026,
            ANSWER::SELECT, day(10, 4, 2026) },
        { "year chosen, Cancel", YEAR_LIST, CLOSE::CHOSEN, 2028, 0, 2028, ANSWER::CANCEL, june_30 },
    };
    const DATE_FIELD& field = field_named("stadium's move from");
    LOADED_EDITOR_FOR_CASES worlds;
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        LOADED_EDITOR& world = worlds.next_case();
        ASSERT_TRUE(world.loaded);
        const auto hearing = world.hear_the_editor();
        USER user(world);
        const REACHED reached = reach_field(user, field);
        ASSERT_EQ(date_text(reached.before), date_text(june_30));
        DATE_DIALOG* dialog = open_field_dialog(user, field);
        ASSERT_NE(dialog, nullptr);

        TQ_DATE shown = june_30;
        const auto chosen_in_dialog = [&](uint32_t item) {
            if (c.list == MONTH_LIST)
                shown = day(std::min(shown.day_of_month(), DATE_DIALOG::days_in_month(day(1, int32_t(item), shown.get_year()))),
                    int32_t(item), shown.get_year());
            else
                shown = day(std::min(shown.day_of_month(), DATE_DIALOG::days_in_month(day(1, shown.month(), int32_t(item)))),
                    shown.month(), int32_t(item));
        };
        open_list_by_click(user, *dialog, c.list, "first opened");
        if (c.close == CLOSE::CHOSEN) {
            click_item(user, c.chosen, "first chosen");
            chosen_in_dialog(c.chosen);
        } else {
            close_list_by_escape(user, "first opened");
        }
        expect_at_rest(user, "the list closed");
        EXPECT_EQ(open_list(), nullptr) << "the list is closed";
        expect_shows(*dialog, shown, "the list closed");
        if (c.arrow != 0) {
            user.click(day_button(*dialog, 10));
            shown = day(10, shown.month(), shown.get_year());
            expect_shows(*dialog, shown, "the 10th clicked");
            click_child(user, *dialog, c.arrow > 0 ? "mn++" : "mn--");
            shown.add_months(c.arrow);
            expect_shows(*dialog, shown, "the arrow clicked");
        }
        if (c.chosen_again != c.chosen || c.close == CLOSE::ESCAPE) {
            open_list_by_click(user, *dialog, c.list, "opened again");
            click_item(user, c.chosen_again, "chosen again");
            chosen_in_dialog(c.chosen_again);
            expect_shows(*dialog, shown, "chosen again");
        }
        switch (c.answer) {
        case ANSWER::SELECT: click_child(user, *dialog, "slct"); break;
        case ANSWER::CANCEL: click_child(user, *dialog, "canc"); break;
        case ANSWER::RETURN: user.key(INPUT_EVENT::KEY_RETURN); break;
        }
        user.rig.clock.advance(1000);
        user.tick(3);
        EXPECT_EQ(shown_date_dialog(), nullptr) << "the answer closes the dialog";
        EXPECT_EQ(date_text(field.read(world.rig.world.database, reached.record_id)), date_text(c.expected));
    }
}

namespace {

// A list of the dialog opened by a click, its first or last item taken by
// Home or End and chosen by Return, and the time the list's fade takes.
void choose_end_of_list(USER& user, DATE_DIALOG& dialog, uint32_t id, uint32_t end_key, const std::string& where)
{
    open_list_by_click(user, dialog, id, where);
    user.key(end_key);
    user.key(INPUT_EVENT::KEY_RETURN);
    user.rig.clock.advance(1000);
    user.tick(3);
    EXPECT_EQ(open_list(), nullptr) << where << ": Return chose and closed the list";
}

} // namespace

// A day taken by the mouse however the hand gives the click (a short click,
// a press held past the first repeat, a double click), or by the keys (the
// arrows a day or a week, Page Down a month on), then answered: the field
// holds the day. The keys could not move the day at all.
//
// At the first or the last day the dialog offers (1 January 1900 and 31
// December of the year the field's years end with), each key that would
// step past it (a day, a week or a month beyond) leaves the day where it
// is: the dialog shows the day it answers, its year among the years on
// offer; the keys back then step as ever, and Return answers the day shown.
// Stepping on past the years, the year list kept its last year while the
// day answered was of the year after.
TEST(DATE_FIELD_DIALOG, a_day_is_taken_by_a_short_click_a_slow_press_a_double_click_and_the_keys_within_the_years)
{
    enum class HAND { SHORT_CLICK, SLOW_PRESS, DOUBLE_CLICK, KEYS, KEYS_AT_THE_LAST_DAY, KEYS_AT_THE_FIRST_DAY };
    struct CASE {
        const char* name;
        HAND hand;
    };
    const CASE cases[] = {
        { "short click", HAND::SHORT_CLICK },
        { "slow press", HAND::SLOW_PRESS },
        { "double click", HAND::DOUBLE_CLICK },
        { "keys", HAND::KEYS },
        { "keys at the last day on offer", HAND::KEYS_AT_THE_LAST_DAY },
        { "keys at the first day on offer", HAND::KEYS_AT_THE_FIRST_DAY },
    };
    // The keys at an edge, each with the day shown after it, from the
    // field's last year.
    struct STEP {
        uint32_t key;
        TQ_DATE (*shown)(int32_t last_year);
    };
    const auto last_day = [](int32_t last) { return day(31, 11, last); };
    const auto first_day = [](int32_t) { return day(1, 0, 1900); };
    const std::vector<STEP> steps_at_the_last_day = {
        { INPUT_EVENT::KEY_RIGHT, last_day },
        { INPUT_EVENT::KEY_DOWN, last_day },
        { INPUT_EVENT::KEY_PAGE_DOWN, last_day },
        { INPUT_EVENT::KEY_LEFT, [](int32_t last) { return day(30, 11, last); } },
        { INPUT_EVENT::KEY_UP, [](int32_t last) { return day(23, 11, last); } },
        { INPUT_EVENT::KEY_PAGE_UP, [](int32_t last) { return day(23, 10, last); } },
    };
    const std::vector<STEP> steps_at_the_first_day = {
        { INPUT_EVENT::KEY_LEFT, first_day },
        { INPUT_EVENT::KEY_UP, first_day },
        { INPUT_EVENT::KEY_PAGE_UP, first_day },
        { INPUT_EVENT::KEY_RIGHT, [](int32_t) { return day(2, 0, 1900); } },
        { INPUT_EVENT::KEY_DOWN, [](int32_t) { return day(9, 0, 1900); } },
        { INPUT_EVENT::KEY_PAGE_DOWN, [](int32_t) { return day(9, 1, 1900); } },
    };
    const DATE_FIELD& field = field_named("date of birth");
    LOADED_EDITOR_FOR_CASES worlds;
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        LOADED_EDITOR& world = worlds.next_case();
        ASSERT_TRUE(world.loaded);
        const auto hearing = world.hear_the_editor();
        USER user(world);
        const REACHED reached = reach_field(user, field);
        DATE_DIALOG* dialog = open_field_dialog(user, field);
        ASSERT_NE(dialog, nullptr);
        const int32_t target = other_day(reached.before);
        TQ_DATE expected = day(target, reached.before.month(), reached.before.get_year());
        if (c.hand == HAND::KEYS_AT_THE_LAST_DAY || c.hand == HAND::KEYS_AT_THE_FIRST_DAY) {
            const bool last = c.hand == HAND::KEYS_AT_THE_LAST_DAY;
            const int32_t last_year = dialog->get_effective_last_year();
            ASSERT_EQ(last_year, std::max<int32_t>({ field.fewest_last_year, reached.before.get_year(),
                                     world.rig.world.database.get_current_date().get_year() }));
            ASSERT_EQ(dialog->get_first_year(), 1900);
            // The edge day reached as the user reaches it: the year and the
            // month at the lists' ends, the day clicked.
            const TQ_DATE edge = last ? last_day(last_year) : first_day(last_year);
            choose_end_of_list(user, *dialog, YEAR_LIST, last ? INPUT_EVENT::KEY_HOME : INPUT_EVENT::KEY_END, "year");
            choose_end_of_list(user, *dialog, MONTH_LIST, last ? INPUT_EVENT::KEY_END : INPUT_EVENT::KEY_HOME, "month");
            user.click(day_button(*dialog, edge.day_of_month()));
            expect_shows(*dialog, edge, "the edge day clicked");
            for (const STEP& step : last ? steps_at_the_last_day : steps_at_the_first_day) {
                const std::string where = "after key " + std::to_string(step.key);
                user.key(step.key);
                expect_at_rest(user, where);
                expected = step.shown(last_year);
                expect_shows(*dialog, expected, where);
            }
            user.key(INPUT_EVENT::KEY_RETURN);
        } else if (c.hand == HAND::KEYS) {
            // Right, Down, Left, Page Down: eight days and a month on.
            for (uint32_t key : { INPUT_EVENT::KEY_RIGHT, INPUT_EVENT::KEY_DOWN, INPUT_EVENT::KEY_LEFT,
                     INPUT_EVENT::KEY_PAGE_DOWN })
                user.key(key);
            expected = reached.before.add_days(7);
            expected.add_months(1);
            expect_shows(*dialog, expected, "after the keys");
            user.key(INPUT_EVENT::KEY_RETURN);
        } else {
            WIDGET* button = day_button(*dialog, target);
            ASSERT_NE(button, nullptr);
            const RECTANGLE& area = button->rectangle();
            const int16_t x = int16_t(area.left + area.width / 2);
            const int16_t y = int16_t(area.top + area.height / 2);
            if (c.hand == HAND::SHORT_CLICK) {
                user.click_at(x, y);
            } else if (c.hand == HAND::SLOW_PRESS) {
                user.rig.move_mouse(x, y);
                user.tick(1);
                user.rig.press(true);
                for (int held = 0; held < 6; ++held) {
                    user.rig.clock.advance(250);
                    user.tick(1);
                }
                user.rig.press(false);
                user.tick(2);
            } else {
                user.rig.move_mouse(x, y);
                user.tick(1);
                for (int press = 0; press < 2; ++press) {
                    user.rig.press(true);
                    user.tick(1);
                    user.rig.press(false);
                    user.tick(1);
                }
                user.tick(2);
            }
            expect_at_rest(user, "the day taken");
            expect_shows(*dialog, expected, "the day taken");
            click_child(user, *dialog, "slct");
        }
        user.rig.clock.advance(1000);
        user.tick(3);
        EXPECT_EQ(shown_date_dialog(), nullptr) << "the answer closes the dialog";
        EXPECT_EQ(date_text(field.read(world.rig.world.database, reached.record_id)), date_text(expected));
    }
}
