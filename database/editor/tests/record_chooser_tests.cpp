// The record choosers of the record pages and the ticks beside them, on a
// copy of the sample in the program's window, as a user meets them: a
// page reached through the Records tree and the record list, a Choose
// button or a tick clicked, the chooser closed as the user closes it.
//
// Every chooser opens on the record its field holds, its row highlighted
// alone and in sight; a tick shows only what the record holds: one ticked
// with nothing linked only offers its Choose button, and is clear again
// once a chooser closes without a pick, nothing stored.
#include "database/code/files/histories.h"
#include "database/code/records/clubs/club.h"
#include "database/code/records/clubs/stadium.h"
#include "database/code/records/clubs/team.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/records/people/official.h"
#include "database/code/records/people/person.h"
#include "database/code/records/people/relationship.h"
#include "database/code/records/world/city.h"
#include "database/code/records/world/media_source.h"
#include "database/code/records/world/weather.h"
#include "database/code/rules/transfer_info.h"
#include "database/editor/database_edit_history.h"
#include "database/editor/dialogs/data_item_dialog.h"
#include "database/editor/panels/shared/record_holders.h"
#include "database/editor/tests/club_page_test_support.h"
#include "database/editor/tests/modal_layer_test_support.h"
#include "ui/controls/check_box.h"
#include "ui/controls/edit_box.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The page's own chooser (the screen's record list has the same id).
DATA_ITEM_PANEL* chooser_of(WIDGET* on_the_page)
{
    CONTAINER* page = page_of(on_the_page);
    return page ? dynamic_cast<DATA_ITEM_PANEL*>(page->find_descendant(four_char_code("dtip"), false)) : nullptr;
}

// The page's chooser opened by a click on its Choose button, brought into
// sight first; null when it did not open.
DATA_ITEM_PANEL* open_chooser(USER& user, WIDGET* choose)
{
    DATA_ITEM_PANEL* chooser = chooser_of(choose);
    if (!chooser)
        return nullptr;
    user.scroll_into_sight(choose);
    user.click(choose);
    return shown_to_user(chooser) ? chooser : nullptr;
}

// The part of the widget the user sees: inside the window and inside every
// scrolling box it stands in.
RECTANGLE part_in_sight(const WIDGET& widget)
{
    RECTANGLE seen = widget.rectangle();
    intersect_rectangles(seen, RECTANGLE(0, 0, 1024, 768));
    for (const CONTAINER* parent = widget.get_parent(); parent; parent = parent->get_parent())
        if (const auto* box = dynamic_cast<const SCROLLING_BOX*>(parent); box && box->get_mask())
            intersect_rectangles(seen, box->get_mask()->rectangle());
    return seen;
}

// What the chooser highlights as the user sees it: the record of each
// highlighted row, "(out of sight)" after one whose row is not wholly in
// sight; "none" for no row.
std::string highlighted_in_sight(USER& user, DATA_ITEM_PANEL& chooser)
{
    TABLE* rows = chooser.get_table();
    const DATA_ITEM_LIST* list = chooser.get_data_item_list();
    if (!rows || !list)
        return "no list";
    TYPED_LIST selected;
    rows->get_selected_rows(selected);
    std::string seen;
    for (int32_t i = 0; i < selected.get_count(); ++i) {
        const uint32_t id = selected.get(i)->as_property_list().get(four_char_code("id  ")).as_unsigned_long();
        seen += (seen.empty() ? "" : ", ")
            + name_of(user.world.rig.world.editor.find_record(list->get_record_type(), int32_t(id)));
        const int32_t row = rows->find_row_by_id(id);
        const WIDGET* cell = row >= 0 ? rows->get_cell_widget(0, row) : nullptr;
        const RECTANGLE in_sight = cell ? part_in_sight(*cell) : RECTANGLE();
        if (!cell || in_sight.height < cell->rectangle().height || in_sight.width <= 0)
            seen += " (out of sight)";
    }
    return seen.empty() ? "none" : seen;
}

// The record's page shown: its type's page, the record picked in the
// record list, the page of the entry clicked in the Records tree (none:
// the type's first page).
bool show_record_page(USER& user, const char* type_page, const DATABASE_RECORD& record, int32_t record_type,
    const char* entry)
{
    user.open(type_page, nullptr);
    pick_record(user, record_type, record.get_unique_id());
    if (entry)
        user.show_page(code_of(entry));
    return shown_record(user) == &record;
}

CLUB* a_club(DATABASE& database, const std::function<bool(CLUB&)>& wanted)
{
    return first_record<CLUB>(database, RECORD_TYPE_CLUB, wanted);
}

STARTING_PLAYER_RECORD_INFO* holders_of(CLUB& club)
{
    return RECORD_HOLDERS::records_of(club);
}

const DATABASE_RECORD* appearances_holder(CLUB& club)
{
    return RECORD_HOLDERS::find_holder(holders_of(club), RECORD_HOLDERS::APPEARANCES);
}

const DATABASE_RECORD* reserve_ground(CLUB& club)
{
    const RELATIONSHIP* entry = club.find_relationship_by_type(23);
    return entry ? entry->get_target() : nullptr;
}

} // namespace

// Each field's Choose on the pages of every kind: the chooser opens with
// the row of the record the field holds highlighted alone and in sight.
// The Media page's chooser of cities opened at the top with no row
// highlighted, Westhaven out of sight below.
TEST(RECORD_CHOOSERS, every_chooser_opens_on_the_record_its_field_holds)
{
    struct CASE {
        const char* name;
        // Shows the page of the record the case finds; the record its
        // field holds, null when the sample has none for the case.
        std::function<const DATABASE_RECORD*(USER&, DATABASE&)> show;
        const char* choose;
    };
    const CASE cases[] = {
        { "the Media page's city covered",
            [](USER& user, DATABASE& database) -> const DATABASE_RECORD* {
                MEDIA_SOURCE* source = first_record<MEDIA_SOURCE>(database, RECORD_TYPE_MEDIA_SOURCE,
                    [](MEDIA_SOURCE& media) { return media.get_scope() == 2 && media.get_area() > 0; });
                if (!source || !show_record_page(user, "mdap", *source, RECORD_TYPE_MEDIA_SOURCE, nullptr))
                    return nullptr;
                return database.get_table(RECORD_TYPE_CITY)->find_record_by_id(source->get_area());
            },
            "laob" },
        { "the club Stadium page's ground",
            [](USER& user, DATABASE& database) -> const DATABASE_RECORD* {
                CLUB* club = club_named(database, CLUB_NAME);
                return club && show_club_page(user, *club, 0, "Stadium", "club stadium") ? club->get_stadium()
                                                                                         : nullptr;
            },
            "stob" },
        { "the club Competitions page's last division",
            [](USER& user, DATABASE& database) -> const DATABASE_RECORD* {
                CLUB* club = club_named(database, CLUB_NAME);
                const TEAM* first = club ? club->find_team_by_type(TEAM_TYPE_MAIN) : nullptr;
                return first && show_club_page(user, *club, 0, "Competitions", "club competitions")
                    ? first->get_last_division()
                    : nullptr;
            },
            "ldob" },
        { "the club Details page's most appearances",
            [](USER& user, DATABASE& database) -> const DATABASE_RECORD* {
                CLUB* club = a_club(database, [](CLUB& club) { return appearances_holder(club) != nullptr; });
                return club && show_details(user, *club, 0) ? appearances_holder(*club) : nullptr;
            },
            "maob" },
        { "the club Stadium page's reserve ground",
            [](USER& user, DATABASE& database) -> const DATABASE_RECORD* {
                CLUB* club = club_named(database, CLUB_NAME);
                return club && show_club_page(user, *club, 0, "Stadium", "club stadium") ? reserve_ground(*club)
                                                                                         : nullptr;
            },
            "reob" },
        { "a person's nationality",
            [](USER& user, DATABASE& database) -> const DATABASE_RECORD* {
                PERSON* person = first_record<PERSON>(
                    database, RECORD_TYPE_PERSON, [](PERSON& person) { return person.get_nation() != nullptr; });
                return person && show_record_page(user, "prsp", *person, RECORD_TYPE_PERSON, "dtls")
                    ? person->get_nation()
                    : nullptr;
            },
            "ntob" },
        { "a stadium's city",
            [](USER& user, DATABASE& database) -> const DATABASE_RECORD* {
                STADIUM* ground = first_record<STADIUM>(
                    database, RECORD_TYPE_STADIUM, [](STADIUM& ground) { return ground.get_city() != nullptr; });
                return ground && show_record_page(user, "stmp", *ground, RECORD_TYPE_STADIUM, nullptr)
                    ? ground->get_city()
                    : nullptr;
            },
            "ctob" },
        { "a player's club on his Contract page",
            [](USER& user, DATABASE& database) -> const DATABASE_RECORD* {
                PERSON* person = first_record<PERSON>(database, RECORD_TYPE_PERSON,
                    [](PERSON& person) { return person.is_player() && person.get_club_team(); });
                return person && show_record_page(user, "prsp", *person, RECORD_TYPE_PERSON, "cont")
                    ? person->get_club_team()
                    : nullptr;
            },
            "clob" },
        { "a city's weather",
            [](USER& user, DATABASE& database) -> const DATABASE_RECORD* {
                CITY* city = first_record<CITY>(
                    database, RECORD_TYPE_CITY, [](CITY& city) { return city.get_weather() != nullptr; });
                return city && show_record_page(user, "ctyp", *city, RECORD_TYPE_CITY, nullptr) ? city->get_weather()
                                                                                               : nullptr;
            },
            "wtob" },
    };
    LOADED_EDITOR_FOR_CASES editors;
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        LOADED_EDITOR& world = editors.next_case();
        ASSERT_TRUE(world.loaded);
        const auto hearing = world.hear_the_editor();
        USER user(world);
        const DATABASE_RECORD* held = c.show(user, world.rig.world.database);
        ASSERT_NE(held, nullptr) << "the sample holds one and its page shows";
        WIDGET* choose = user.child(code_of(c.choose));
        ASSERT_NE(choose, nullptr) << "Choose is offered";
        DATA_ITEM_PANEL* chooser = open_chooser(user, choose);
        ASSERT_NE(chooser, nullptr) << "the chooser opened";
        EXPECT_EQ(highlighted_in_sight(user, *chooser), name_of(held));
        user.click(choose);
        EXPECT_FALSE(shown_to_user(chooser)) << "the chooser closed";
    }
}

namespace {

// A chooser of a page: the page of a record that holds a record in the
// field shown, its Choose button, and the field read from the record.
struct PAGE_CHOOSER {
    const char* name;
    // Shows the page; the record shown, null when the sample has none.
    std::function<DATABASE_RECORD*(USER&, DATABASE&)> show;
    const char* choose;
    std::function<const DATABASE_RECORD*(DATABASE&, DATABASE_RECORD&)> held;
};

// The first record of the type that passes, its page shown (the entry of
// the Records tree clicked, none for the type's first page).
template <typename RECORD>
std::function<DATABASE_RECORD*(USER&, DATABASE&)> page_of_first(
    const char* type_page, int32_t record_type, const char* entry, std::function<bool(RECORD&)> wanted)
{
    return [=](USER& user, DATABASE& database) -> DATABASE_RECORD* {
        RECORD* record = first_record<RECORD>(database, record_type, wanted);
        return record && show_record_page(user, type_page, *record, record_type, entry) ? record : nullptr;
    };
}

// The field's record, read through the getter of the record's class.
template <typename RECORD, typename LINKED>
std::function<const DATABASE_RECORD*(DATABASE&, DATABASE_RECORD&)> read_by(LINKED* (RECORD::*getter)() const)
{
    return [getter](DATABASE&, DATABASE_RECORD& record) -> const DATABASE_RECORD* {
        return (dynamic_cast<RECORD&>(record).*getter)();
    };
}

const DATABASE_RECORD* league_of(DATABASE&, DATABASE_RECORD& person)
{
    OFFICIAL* official = static_cast<PERSON&>(person).as_official();
    return official ? official->get_league() : nullptr;
}

const PAGE_CHOOSER PAGE_CHOOSERS[] = {
    { "a city's nation",
        page_of_first<CITY>("ctyp", RECORD_TYPE_CITY, nullptr, [](CITY& city) { return city.get_nation() != nullptr; }),
        "ntob", read_by(&CITY::get_nation) },
    { "a stadium's city",
        page_of_first<STADIUM>(
            "stmp", RECORD_TYPE_STADIUM, nullptr, [](STADIUM& ground) { return ground.get_city() != nullptr; }),
        "ctob", read_by(&STADIUM::get_city) },
    { "the Media page's city covered",
        page_of_first<MEDIA_SOURCE>("mdap", RECORD_TYPE_MEDIA_SOURCE, nullptr,
            [](MEDIA_SOURCE& media) { return media.get_scope() == 2 && media.get_area() > 0; }),
        "laob",
        [](DATABASE& database, DATABASE_RECORD& media) -> const DATABASE_RECORD* {
            const int32_t city = static_cast<MEDIA_SOURCE&>(media).get_area();
            return database.get_table(RECORD_TYPE_CITY)->find_record_by_id(city);
        } },
    { "a person's nationality on his Details page",
        page_of_first<PERSON>(
            "prsp", RECORD_TYPE_PERSON, "dtls", [](PERSON& person) { return person.get_nation() != nullptr; }),
        "ntob", read_by(&PERSON::get_nation) },
    { "a player's club on his Contract page",
        page_of_first<PERSON>("prsp", RECORD_TYPE_PERSON, "cont",
            [](PERSON& person) { return person.is_player() && person.get_club_team(); }),
        "clob", read_by(&PERSON::get_club_team) },
    { "an official's league",
        page_of_first<PERSON>("prsp", RECORD_TYPE_PERSON, "attr",
            [](PERSON& person) { return person.as_official() && person.as_official()->get_league(); }),
        "alob", league_of },
    { "the club Details page's most appearances",
        [](USER& user, DATABASE& database) -> DATABASE_RECORD* {
            CLUB* club = a_club(database, [](CLUB& club) { return appearances_holder(club) != nullptr; });
            return club && show_details(user, *club, 0) ? club : nullptr;
        },
        "maob", [](DATABASE&, DATABASE_RECORD& club) { return appearances_holder(static_cast<CLUB&>(club)); } },
};

// The record of a row of the chooser's table, by the row's id.
const DATABASE_RECORD* record_of_row(USER& user, DATA_ITEM_PANEL& chooser, uint32_t id)
{
    const DATA_ITEM_LIST* list = chooser.get_data_item_list();
    return list ? user.world.rig.world.editor.find_record(list->get_record_type(), int32_t(id)) : nullptr;
}

// A row of the open chooser in sight beside the highlighted one, below it
// unless it is the last in sight.
int32_t row_beside_the_highlight(DATA_ITEM_PANEL& chooser)
{
    TABLE* rows = chooser.get_table();
    const int32_t highlighted = rows->find_row_by_id(rows->get_first_selected_row_id());
    for (const int32_t row : { highlighted + 1, highlighted - 1 }) {
        const WIDGET* cell = row >= 0 ? rows->get_cell_widget(0, row) : nullptr;
        if (cell && part_in_sight(*cell).height == cell->rectangle().height)
            return row;
    }
    return -1;
}

} // namespace

// Every kind of page's chooser, opened by its Choose button: the arrows
// (and Page Down) only mark a row, storing nothing; Escape then closes the
// chooser with the field as it was, no step recorded, and a save writes the
// files as loaded. Return picks the row marked, a click or a double click
// the row clicked: one undo step, the field holds it and the pages show it
// when shown it again; Ctrl+Z gives the field back, Ctrl+Y the row picked,
// on the same record, and undone and saved every file is as loaded. Each
// arrow stored its row, one step each, and Escape kept the last.
TEST(RECORD_CHOOSERS, the_keys_only_mark_a_row_and_return_a_click_or_a_double_click_picks_it_as_one_step)
{
    enum class ROAD { ARROWS_THEN_ESCAPE, ARROWS_THEN_RETURN, CLICK, DOUBLE_CLICK };
    const std::pair<ROAD, const char*> roads[] = {
        { ROAD::ARROWS_THEN_ESCAPE, "an arrow and a page away from the field's row, then Escape" },
        { ROAD::ARROWS_THEN_RETURN, "two arrows away from the field's row, then Return" },
        { ROAD::CLICK, "a click on a row" },
        { ROAD::DOUBLE_CLICK, "a double click on a row" },
    };
    LOADED_EDITOR_FOR_CASES editors;
    for (const PAGE_CHOOSER& c : PAGE_CHOOSERS)
        for (const auto& [road, road_name] : roads) {
            SCOPED_TRACE(std::string(c.name) + ", " + road_name);
            LOADED_EDITOR& world = editors.next_case();
            ASSERT_TRUE(world.loaded);
            const auto hearing = world.hear_the_editor();
            USER user(world);
            DATABASE& database = world.rig.world.database;
            DATABASE_EDITOR& editor = world.rig.world.editor;
            DATABASE_RECORD* record = c.show(user, database);
            ASSERT_NE(record, nullptr) << "the sample holds one and its page shows";
            const DATABASE_RECORD* before = c.held(database, *record);
            ASSERT_NE(before, nullptr);
            const auto held = [&] { return name_of(c.held(database, *record)); };
            const int16_t steps = editor.get_history()->get_step_position();
            WIDGET* choose = user.child(code_of(c.choose));
            ASSERT_NE(choose, nullptr) << "Choose is offered";
            DATA_ITEM_PANEL* chooser = open_chooser(user, choose);
            ASSERT_NE(chooser, nullptr) << "the chooser opened";
            TABLE* rows = chooser->get_table();
            ASSERT_NE(rows, nullptr);

            const DATABASE_RECORD* meant = nullptr;
            if (road == ROAD::ARROWS_THEN_ESCAPE || road == ROAD::ARROWS_THEN_RETURN) {
                // Down, unless the field's row is the list's last.
                DATA_ITEM_LIST* listed = chooser->get_data_item_list();
                ASSERT_NE(listed, nullptr);
                const bool down = listed->find_option_by_id(before->get_table_index()) + 1 < listed->get_entry_count();
                const uint32_t arrow = down ? INPUT_EVENT::KEY_DOWN : INPUT_EVENT::KEY_UP;
                const uint32_t page = down ? INPUT_EVENT::KEY_PAGE_DOWN : INPUT_EVENT::KEY_PAGE_UP;
                const std::vector<uint32_t> keys = road == ROAD::ARROWS_THEN_ESCAPE
                    ? std::vector<uint32_t> { arrow, page }
                    : std::vector<uint32_t> { arrow, arrow };
                for (const uint32_t key : keys) {
                    user.key(key);
                    EXPECT_EQ(held(), name_of(before)) << "key " << key << " stored nothing";
                    EXPECT_EQ(editor.get_history()->get_step_position(), steps) << "key " << key << ": no step";
                }
                meant = record_of_row(user, *chooser, rows->get_first_selected_row_id());
                ASSERT_TRUE(meant && meant != before) << "the keys marked another row";
                EXPECT_EQ(highlighted_in_sight(user, *chooser), name_of(meant)) << "the row marked is in sight";
                user.key(road == ROAD::ARROWS_THEN_ESCAPE ? INPUT_EVENT::KEY_ESCAPE : INPUT_EVENT::KEY_RETURN);
            } else {
                const int32_t row = row_beside_the_highlight(*chooser);
                ASSERT_GE(row, 0) << "a row beside the field's own is in sight";
                TYPED_VALUE id;
                ASSERT_TRUE(rows->get_row_property(row, four_char_code("id  "), id));
                meant = record_of_row(user, *chooser, id.as_unsigned_long());
                ASSERT_TRUE(meant && meant != before);
                const RECTANGLE& area = rows->get_cell_widget(0, row)->rectangle();
                user.rig.move_mouse(int16_t(area.left + area.width / 2), int16_t(area.top + area.height / 2));
                user.tick(1);
                for (int press = 0; press < (road == ROAD::DOUBLE_CLICK ? 2 : 1); ++press) {
                    user.rig.press(true);
                    user.tick(1);
                    user.rig.press(false);
                    user.tick(1);
                }
                user.rig.clock.advance(1000);
                user.tick();
            }

            if (road == ROAD::ARROWS_THEN_ESCAPE) {
                EXPECT_FALSE(shown_to_user(chooser)) << "Escape closed the chooser";
                EXPECT_EQ(held(), name_of(before)) << "the field holds what it held";
                EXPECT_EQ(editor.get_history()->get_step_position(), steps) << "no step";
                user.chord(u's', INPUT_EVENT::CONTROL);
                finish_the_pass(world);
                EXPECT_TRUE(world.folder_as_loaded()) << "the save wrote the files as loaded";
                continue;
            }
            EXPECT_EQ(held(), name_of(meant)) << "the field holds the row picked";
            ASSERT_TRUE(editor.can_undo());
            user.chord(u'z', INPUT_EVENT::CONTROL);
            EXPECT_EQ(held(), name_of(before)) << "Ctrl+Z gave the field back";
            EXPECT_EQ(editor.get_history()->get_step_position(), steps) << "the pick was one step";
            user.chord(u'y', INPUT_EVENT::CONTROL);
            EXPECT_EQ(held(), name_of(meant)) << "Ctrl+Y gave the row picked again";
            if (road != ROAD::DOUBLE_CLICK) {
                // A double click goes on to the record picked, on its own
                // page; on the record's, Escape closes the chooser, which
                // keeps the pick.
                std::string difference;
                EXPECT_TRUE(pages_show(user, *record, difference)) << difference;
                user.key(INPUT_EVENT::KEY_ESCAPE);
                EXPECT_FALSE(shown_to_user(chooser)) << "Escape closed the chooser";
                EXPECT_EQ(held(), name_of(meant)) << "and kept the pick";
            }
            user.chord(u'z', INPUT_EVENT::CONTROL);
            EXPECT_EQ(held(), name_of(before));
            user.chord(u's', INPUT_EVENT::CONTROL);
            finish_the_pass(world);
            EXPECT_TRUE(world.folder_as_loaded()) << "undone and saved, every file is as loaded";
        }
}

// A tick of each kind of page, of a record that holds nothing for it:
// ticked, it offers its Choose button; its chooser opened and closed
// without a pick (Choose clicked again, Escape, another field's Choose),
// the tick is clear again, its label says nothing is linked, its Choose
// is gone and nothing was stored; the page shows what showing the record
// again shows. The club Details page's Manager and Most Appearances ticks
// and the Stadium page's Meanwhile and Reserve Stadium ticks stayed ticked
// after their chooser closed; a record holder's and a transfer's or loan's
// club recorded an empty step when the tick went.
TEST(RECORD_CHOOSERS, a_tick_whose_chooser_closes_without_a_pick_shows_what_the_record_holds)
{
    enum class CLOSE { CHOOSE_AGAIN, ESCAPE, ANOTHER_CHOOSE };
    struct CASE {
        const char* name;
        // Shows the page of a record that holds nothing for the tick;
        // null when the sample has none.
        std::function<const DATABASE_RECORD*(USER&, DATABASE&)> show;
        const char* tick;
        const char* choose;
        const char* label;
        CLOSE close;
        // The other field's Choose that closes this one's chooser.
        const char* another_choose = nullptr;
    };
    const auto club_details = [](const std::function<bool(CLUB&)>& wanted) {
        return [wanted](USER& user, DATABASE& database) -> const DATABASE_RECORD* {
            CLUB* club = a_club(database, wanted);
            return club && show_details(user, *club, 0) ? club : nullptr;
        };
    };
    const auto club_stadium = [](const std::function<bool(CLUB&)>& wanted) {
        return [wanted](USER& user, DATABASE& database) -> const DATABASE_RECORD* {
            CLUB* club = a_club(database, wanted);
            return club && show_club_page(user, *club, 0, "Stadium", "club stadium") ? club : nullptr;
        };
    };
    const auto without_manager = [](CLUB& club) { return !club.get_manager_checked(); };
    const auto without_holder = [](CLUB& club) { return !appearances_holder(club); };
    const auto planning_a_move_with_no_ground_meanwhile = [](CLUB& club) {
        return plain_text(club.short_name) == CLUB_NAME;
    };
    const auto without_reserve = [](CLUB& club) { return club.get_stadium() && !reserve_ground(club); };
    // A person's Set-up page, a transfer or a loan (to no club yet) added
    // through its Add menu.
    const auto set_up_with = [](const char* kind) {
        return [kind](USER& user, DATABASE& database) -> const DATABASE_RECORD* {
            DATABASE_EDITOR& editor = user.world.rig.world.editor;
            PERSON* person = first_record<PERSON>(database, RECORD_TYPE_PERSON, [&](PERSON& person) {
                return person.as_actual_person() && editor.find_starting_future_transfer_index(&person) < 0
                    && editor.find_starting_loan_index(&person) < 0;
            });
            if (!person || !show_record_page(user, "prsp", *person, RECORD_TYPE_PERSON, "conf"))
                return nullptr;
            choose_from_menu_bar(user, four_char_code("add "), code_of(kind));
            return person;
        };
    };
    const CASE cases[] = {
        { "the club Details page's manager, Choose clicked again", club_details(without_manager), "mngv", "mgob",
            "mang", CLOSE::CHOOSE_AGAIN },
        { "the club Details page's manager, another field's Choose",
            club_details([&](CLUB& club) { return without_manager(club) && appearances_holder(club); }), "mngv",
            "mgob", "mang", CLOSE::ANOTHER_CHOOSE, "maob" },
        { "the club Details page's most appearances, Escape", club_details(without_holder), "mapv", "maob", "mapp",
            CLOSE::ESCAPE },
        { "the club Details page's most appearances, Choose clicked again", club_details(without_holder), "mapv",
            "maob", "mapp", CLOSE::CHOOSE_AGAIN },
        { "the Stadium page's ground meanwhile, another field's Choose",
            club_stadium(planning_a_move_with_no_ground_meanwhile), "masv", "maob", "mals", CLOSE::ANOTHER_CHOOSE,
            "stob" },
        { "the Stadium page's ground meanwhile, Escape", club_stadium(planning_a_move_with_no_ground_meanwhile),
            "masv", "maob", "mals", CLOSE::ESCAPE },
        { "the Stadium page's reserve ground, Choose clicked again", club_stadium(without_reserve), "resv", "reob",
            "ress", CLOSE::CHOOSE_AGAIN },
        { "a person's place of birth, Escape",
            [](USER& user, DATABASE& database) -> const DATABASE_RECORD* {
                PERSON* person = first_record<PERSON>(database, RECORD_TYPE_PERSON, [](PERSON& person) {
                    return person.as_actual_person() && !person.get_city_of_birth();
                });
                return person && show_record_page(user, "prsp", *person, RECORD_TYPE_PERSON, "dtls") ? person
                                                                                                   : nullptr;
            },
            "pobv", "plob", "plac", CLOSE::ESCAPE },
        { "a B team's last division, another field's Choose",
            [](USER& user, DATABASE& database) -> const DATABASE_RECORD* {
                CLUB* club = a_club(database, [](CLUB& club) {
                    return club.get_team_count() > 1 && !club.get_team(1)->get_last_division();
                });
                return club && show_details(user, *club, 1) ? club : nullptr;
            },
            "ldvv", "ldob", "ldiv", CLOSE::ANOTHER_CHOOSE, "stob" },
        { "a person's future transfer club, Escape", set_up_with("trnf"), "tfcv", "tcob", "trfc", CLOSE::ESCAPE },
        { "a person's loan club, Choose clicked again", set_up_with("loan"), "lncv", "lcob", "lonc",
            CLOSE::CHOOSE_AGAIN },
    };
    LOADED_EDITOR_FOR_CASES editors;
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        LOADED_EDITOR& world = editors.next_case();
        ASSERT_TRUE(world.loaded);
        const auto hearing = world.hear_the_editor();
        USER user(world);
        const DATABASE_RECORD* record = c.show(user, world.rig.world.database);
        ASSERT_NE(record, nullptr) << "the sample holds such a record and its page shows";
        auto* tick = dynamic_cast<CHECK_BOX*>(user.child(code_of(c.tick)));
        ASSERT_NE(tick, nullptr);
        ASSERT_EQ(tick->get_state(), CHECK_BOX::OFF) << "the record holds nothing for it";
        ASSERT_EQ(user.child(code_of(c.choose)), nullptr) << "no Choose without the tick";
        const std::string not_set = text_in(user.child(code_of(c.label)));
        const int16_t steps = world.rig.world.editor.get_history()->get_step_position();

        user.scroll_into_sight(tick);
        user.click(tick);
        ASSERT_EQ(tick->get_state(), CHECK_BOX::ON);
        WIDGET* choose = user.child(code_of(c.choose));
        ASSERT_NE(choose, nullptr) << "ticking offers Choose";
        DATA_ITEM_PANEL* chooser = chooser_of(choose);
        ASSERT_NE(chooser, nullptr);
        user.scroll_into_sight(choose);
        user.click(choose);
        ASSERT_TRUE(shown_to_user(chooser)) << "the chooser opened";
        EXPECT_EQ(highlighted_in_sight(user, *chooser), "none") << "the field holds none";
        switch (c.close) {
        case CLOSE::CHOOSE_AGAIN: user.click(choose); break;
        case CLOSE::ESCAPE: user.key(INPUT_EVENT::KEY_ESCAPE); break;
        case CLOSE::ANOTHER_CHOOSE: {
            WIDGET* another = user.child(code_of(c.another_choose));
            ASSERT_NE(another, nullptr) << "the other field's Choose";
            user.scroll_into_sight(another);
            user.click(another);
            ASSERT_TRUE(shown_to_user(chooser)) << "the other field's chooser opened";
            break;
        }
        }
        EXPECT_EQ(tick->get_state(), CHECK_BOX::OFF) << "the tick shows what the record holds";
        EXPECT_EQ(text_in(user.child(code_of(c.label))), not_set);
        EXPECT_EQ(user.child(code_of(c.choose)), nullptr) << "Choose goes with the tick";
        EXPECT_EQ(world.rig.world.editor.get_history()->get_step_position(), steps) << "nothing stored";
        if (c.close == CLOSE::ANOTHER_CHOOSE)
            user.click(user.child(code_of(c.another_choose)));
        std::string difference;
        EXPECT_TRUE(pages_show(user, *record, difference)) << difference;
    }
}

namespace {

// A season of a player's history that names a team.
PLAYING_HISTORY* a_season_naming_a_team(DATABASE& database)
{
    const DATABASE_TABLE<PLAYING_HISTORY>* lines = database.get_playing_history_table();
    for (int32_t i = 0; i < lines->get_count(); ++i)
        if (PLAYING_HISTORY* line = lines->get(i); line && line->get_team() && line->get_person())
            return line;
    return nullptr;
}

} // namespace

// The record picker of a season's team (Choose a Record) on the History
// page: a team's name typed into its search box with Return, which
// searches, then the row answered: picked by Down in the search box or by
// a click on it, and Return; or double-clicked. The picker answers the row
// picked, as its Select does, and one undo gives the season its team back.
// Return with a row picked, Select offered, searched again and left the
// picker open; a double click did nothing.
TEST(RECORD_CHOOSERS, return_in_the_record_pickers_search_box_and_a_double_click_answer_the_row_as_select_does)
{
    enum class ANSWER { DOWN_THEN_RETURN, CLICK_THEN_RETURN, DOUBLE_CLICK };
    struct CASE {
        const char* name;
        ANSWER answer;
    };
    const CASE cases[] = {
        { "Down in the search box, Return", ANSWER::DOWN_THEN_RETURN },
        { "a click on the row, Return", ANSWER::CLICK_THEN_RETURN },
        { "a double click on the row", ANSWER::DOUBLE_CLICK },
    };
    LOADED_EDITOR_FOR_CASES editors;
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        LOADED_EDITOR& world = editors.next_case();
        ASSERT_TRUE(world.loaded);
        const auto hearing = world.hear_the_editor();
        USER user(world);
        DATABASE& database = world.rig.world.database;
        PLAYING_HISTORY* line = a_season_naming_a_team(database);
        ASSERT_NE(line, nullptr) << "the sample has a season naming a team";
        const DATABASE_RECORD* before = line->get_team();
        ASSERT_TRUE(show_record_page(user, "prsp", *line->get_person(), RECORD_TYPE_PERSON, "hist"));
        user.click(user.child(four_char_code("cotw")));
        auto* picker = dynamic_cast<DATA_ITEM_DIALOG*>(top_modal_dialog());
        ASSERT_NE(picker, nullptr) << "the picker opened";
        auto* list = dynamic_cast<DATA_ITEM_PANEL*>(picker->find_descendant(DATA_ITEM_DIALOG::PANEL, false));
        ASSERT_NE(list, nullptr);
        TABLE* rows = list->get_table();
        WIDGET* search = list->find_child(DATA_ITEM_PANEL::FILTER_BOX);
        WIDGET* select = picker->find_descendant(DATA_ITEM_DIALOG::CONFIRM, false);
        ASSERT_TRUE(rows && search && select);

        // The last team of the list, which is not the season's.
        DATA_ITEM_LIST* teams = list->get_data_item_list();
        ASSERT_NE(teams, nullptr);
        const int32_t wanted_id = teams->get_or_create_option(teams->get_entry_count() - 1)->id;
        const DATABASE_RECORD* wanted = world.rig.world.editor.find_record(RECORD_TYPE_TEAM, wanted_id);
        ASSERT_TRUE(wanted && wanted != before);
        user.click(search);
        user.chord(u'a', INPUT_EVENT::CONTROL);
        user.type(name_of(wanted).c_str());
        user.key(INPUT_EVENT::KEY_RETURN);
        ASSERT_EQ(top_modal_dialog(), picker) << "Return searched";
        const int32_t row = rows->find_row_by_id(uint32_t(wanted_id));
        ASSERT_GE(row, 0) << "the team is listed";
        ASSERT_FALSE(select->is_enabled()) << "no row picked yet";
        const DATABASE_RECORD* picked = wanted;
        if (c.answer == ANSWER::DOUBLE_CLICK) {
            const RECTANGLE& area = rows->get_cell_widget(0, row)->rectangle();
            user.rig.move_mouse(int16_t(area.left + area.width / 2), int16_t(area.top + area.height / 2));
            user.tick(1);
            for (int press = 0; press < 2; ++press) {
                user.rig.press(true);
                user.tick(1);
                user.rig.press(false);
                user.tick(1);
            }
        } else {
            if (c.answer == ANSWER::DOWN_THEN_RETURN)
                user.key(INPUT_EVENT::KEY_DOWN);
            else
                user.click(rows->get_cell_widget(0, row));
            ASSERT_TRUE(select->is_enabled()) << "a row picked offers Select";
            ASSERT_EQ(rows->count_selected_rows(), 1);
            picked = world.rig.world.editor.find_record(RECORD_TYPE_TEAM, int32_t(rows->get_first_selected_row_id()));
            ASSERT_TRUE(picked && picked != before);
            ASSERT_EQ(user.screen()->get_focus_widget(), search) << "the keys in the search box";
            user.key(INPUT_EVENT::KEY_RETURN);
        }
        // The picker fades out.
        user.rig.clock.advance(1000);
        user.tick();
        EXPECT_EQ(top_modal_dialog(), nullptr) << "the picker answered";
        EXPECT_EQ(line->get_team(), picked) << "the season holds the team picked";
        EXPECT_EQ(text_in(user.child(four_char_code("cwgt"))), name_of(picked)) << "the season shows it";
        user.chord(u'z', INPUT_EVENT::CONTROL);
        EXPECT_EQ(line->get_team(), before) << "one undo gives the season its team back";
    }
}

// A chooser of each kind, the record picker of a season's team and a
// record page's own, opened by its Choose button: the keys are in its
// search box at once; a search typed there with Return, the chooser
// closed and opened again, the box has the keys with that search selected
// whole, so that "Ke" typed replaces it and Return searches for "Ke"
// alone, storing nothing. The chooser opened with the keys where they had
// been, and the search kept whole: typed after a click in the box, "Ke"
// joined it ("AlmKe", no team of 34 listed). A page's chooser shown again
// for the record (an undo of a box typed in while it is open) leaves the
// keys in that box.
TEST(RECORD_CHOOSERS, a_chooser_opens_with_the_keys_in_its_search_box_and_its_last_search_selected)
{
    enum class CLOSE { CANCEL, CHOOSE_AGAIN, ESCAPE };
    struct CASE {
        const char* name;
        // Shows the page; false when the sample has no record for it.
        std::function<bool(USER&, DATABASE&)> show;
        const char* choose;
        CLOSE close;
        // A box of the page typed in, then undone, while the chooser is
        // open; none for null.
        const char* box_typed_in = nullptr;
    };
    const CASE cases[] = {
        { "the record picker of a season's team",
            [](USER& user, DATABASE& database) {
                PLAYING_HISTORY* line = a_season_naming_a_team(database);
                return line && show_record_page(user, "prsp", *line->get_person(), RECORD_TYPE_PERSON, "hist");
            },
            "cotw", CLOSE::CANCEL },
        { "a player's club on his Contract page",
            [](USER& user, DATABASE& database) {
                PERSON* player = first_record<PERSON>(database, RECORD_TYPE_PERSON,
                    [](PERSON& person) { return person.is_player() && person.get_club_team(); });
                return player && show_record_page(user, "prsp", *player, RECORD_TYPE_PERSON, "cont");
            },
            "clob", CLOSE::CHOOSE_AGAIN },
        { "a person's nationality",
            [](USER& user, DATABASE& database) {
                PERSON* person = first_record<PERSON>(
                    database, RECORD_TYPE_PERSON, [](PERSON& person) { return person.get_nation() != nullptr; });
                return person && show_record_page(user, "prsp", *person, RECORD_TYPE_PERSON, "dtls");
            },
            "ntob", CLOSE::ESCAPE, "frst" },
    };
    LOADED_EDITOR_FOR_CASES editors;
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        LOADED_EDITOR& world = editors.next_case();
        ASSERT_TRUE(world.loaded);
        const auto hearing = world.hear_the_editor();
        USER user(world);
        ASSERT_TRUE(c.show(user, world.rig.world.database)) << "the sample holds one and its page shows";
        const int16_t steps = world.rig.world.editor.get_history()->get_step_position();
        WIDGET* choose = user.child(code_of(c.choose));
        ASSERT_NE(choose, nullptr) << "Choose is offered";
        // The chooser opened: its record list, the picker's or the page's.
        const auto open = [&]() -> DATA_ITEM_PANEL* {
            user.scroll_into_sight(choose);
            user.click(choose);
            if (c.close == CLOSE::CANCEL) {
                DIALOG* picker = top_modal_dialog();
                return picker ? dynamic_cast<DATA_ITEM_PANEL*>(picker->find_descendant(DATA_ITEM_DIALOG::PANEL, false))
                              : nullptr;
            }
            DATA_ITEM_PANEL* chooser = chooser_of(choose);
            return shown_to_user(chooser) ? chooser : nullptr;
        };
        const auto close = [&] {
            switch (c.close) {
            case CLOSE::CANCEL:
                user.click(top_modal_dialog()->find_descendant(DIALOG::CANCEL, false));
                // The picker fades out.
                user.rig.clock.advance(1000);
                user.tick();
                EXPECT_EQ(top_modal_dialog(), nullptr) << "the picker closed";
                break;
            case CLOSE::CHOOSE_AGAIN: user.click(choose); break;
            case CLOSE::ESCAPE: user.key(INPUT_EVENT::KEY_ESCAPE); break;
            }
            if (c.close != CLOSE::CANCEL) {
                EXPECT_FALSE(shown_to_user(chooser_of(choose))) << "the chooser closed";
            }
        };
        const auto focus = [] { return get_current_screen()->get_focus_widget(); };

        DATA_ITEM_PANEL* chooser = open();
        ASSERT_NE(chooser, nullptr) << "the chooser opened";
        auto* search = dynamic_cast<EDIT_BOX*>(chooser->find_child(DATA_ITEM_PANEL::FILTER_BOX));
        ASSERT_NE(search, nullptr);
        EXPECT_EQ(focus(), search) << "the keys are in the search box";
        // The first letters of a name the list offers.
        DATA_ITEM_LIST* listed = chooser->get_data_item_list();
        ASSERT_TRUE(listed && listed->get_entry_count() > 1);
        const std::string searched = plain_text(listed->get_or_create_option(1)->text).substr(0, 3);
        user.type(searched.c_str());
        user.key(INPUT_EVENT::KEY_RETURN);
        ASSERT_EQ(text_in(search), searched);
        close();

        chooser = open();
        ASSERT_NE(chooser, nullptr) << "the chooser opened again";
        search = dynamic_cast<EDIT_BOX*>(chooser->find_child(DATA_ITEM_PANEL::FILTER_BOX));
        ASSERT_NE(search, nullptr);
        EXPECT_EQ(focus(), search) << "the keys are in the search box again";
        EXPECT_EQ(text_in(search), searched) << "the last search is kept";
        EXPECT_EQ(search->selection_start(), 0);
        EXPECT_EQ(search->selection_end(), int32_t(searched.size())) << "and selected whole";
        user.type("Ke");
        EXPECT_EQ(text_in(search), "Ke") << "typing replaced it";
        user.key(INPUT_EVENT::KEY_RETURN);
        EXPECT_EQ(plain_text(chooser->get_property_value(DATA_ITEM_PANEL::FILTER_BOX).as_string()), "Ke")
            << "Return searched for what was typed";
        // The search taken away again: the list is shared with the cases
        // after.
        user.chord(u'a', INPUT_EVENT::CONTROL);
        user.key(INPUT_EVENT::KEY_BACKSPACE);
        user.key(INPUT_EVENT::KEY_RETURN);
        if (c.box_typed_in) {
            WIDGET* box = user.child(code_of(c.box_typed_in));
            ASSERT_NE(box, nullptr);
            const std::string held = text_in(box);
            user.click(box);
            user.chord(u'a', INPUT_EVENT::CONTROL);
            user.type("Zed");
            user.key(INPUT_EVENT::KEY_RETURN);
            user.chord(u'z', INPUT_EVENT::CONTROL);
            EXPECT_EQ(text_in(box), held) << "the undo showed the record again";
            EXPECT_TRUE(shown_to_user(chooser)) << "its chooser with it";
            EXPECT_EQ(focus(), box) << "the keys stay in the box typed in";
        }
        close();
        EXPECT_EQ(world.rig.world.editor.get_history()->get_step_position(), steps) << "nothing stored";
    }
}
