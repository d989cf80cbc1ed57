// Undo and redo of a field changed on a record page, on a copy of the
// sample in the program's window, as a user meets them: a field typed into
// on its page, the user gone on to another page (of the same record or of
// another kind), then Ctrl+Z and, gone on again, Ctrl+Y. Each shows the
// page that holds the field changed, for the record changed, with the
// value the step gives back: the record-type page, its page, the team of a
// team page and the page of a tree of pages inside. A command that changes
// several fields or records at once is one step, undone and redone whole
// on its page; a step that made a part the record lacked (its first
// relationship, its full finance) takes it away again when undone. A
// record made with Edit > Create is no step; a past winner of an award is.
#include "database/code/records/clubs/club.h"
#include "database/code/records/clubs/club_finance.h"
#include "database/code/records/clubs/team.h"
#include "database/code/files/histories.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/records/people/person.h"
#include "database/editor/database_edit_history.h"
#include "database/editor/dialogs/data_item_dialog.h"
#include "database/editor/panels/clubs/club_panel.h"
#include "database/editor/panels/people/person_history_panel.h"
#include "database/editor/panels/people/person_number_page.h"
#include "database/editor/panels/shared/entry_table_page.h"
#include "database/editor/panels/shared/list_table.h"
#include "database/editor/panels/shared/page_tree_panel.h"
#include "database/editor/panels/shared/relationships_panel.h"
#include "database/editor/screens/editor_menubar_panel.h"
#include "database/editor/tests/club_page_test_support.h"
#include "tqos/system/image_base.h"
#include "ui/controls/modal_menu.h"
#include "ui/dialogs/dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// A number other than the one the box shows, inside 1 to 20.
std::string another_number(const std::string& shown)
{
    const int32_t number = shown.empty() ? 0 : std::stoi(shown);
    return std::to_string(number == 10 ? 11 : 10);
}

// The Records tree as the window shows it, and as it shows it drawn anew
// whole: a row marked as the page shown before, and not drawn again, would
// still look selected beside the row of the page shown now.
std::vector<uint32_t> tree_drawn(USER& user, bool whole)
{
    WIDGET* tree = user.child(four_char_code("smen"));
    if (!tree)
        return {};
    if (whole)
        user.screen()->invalidate();
    user.tick();
    const RECTANGLE area = tree->rectangle();
    IMAGE shot;
    shot.allocate(area.width, area.height);
    shot.copy_region_from(user.rig.window, area);
    return std::vector<uint32_t>(shot.get_pixels(), shot.get_pixels() + int32_t(area.width) * area.height);
}


// The item of the id chosen in the pop-up's list, opened by a click.
void choose_in_popup(USER& user, uint32_t popup_id, uint32_t item_id)
{
    WIDGET* popup = user.child(popup_id);
    ASSERT_NE(popup, nullptr) << "the pop-up " << id_text(popup_id);
    user.scroll_into_sight(popup);
    user.click(popup);
    MODAL_MENU* menu = top_modal_widget<MODAL_MENU>([](const MODAL_MENU& open) { return !open.is_closing(); });
    ASSERT_NE(menu, nullptr) << "the click opened its list";
    const int32_t index = menu->get_contents()->index_of_id(item_id);
    ASSERT_GE(index, 0);
    const RECTANGLE area = menu->item_screen_rectangle(*menu->get_contents()->get_item(index));
    user.click_at(int16_t(area.left + area.width / 2), int16_t(area.top + area.height / 2));
    user.tick();
}

// A record type's page clicked in the Records tree, found by the texts of
// the type and of the page (several types have a History page).
void show_type_page(USER& user, const char* type, const char* page)
{
    auto* tree = dynamic_cast<TREE_MENU*>(user.child(four_char_code("smen")));
    MENU_ITEM* node = tree ? tree_entry(*tree, nullptr, type) : nullptr;
    ASSERT_NE(node, nullptr) << "the record type " << type;
    open_folder(user, *tree, *node);
    MENU_ITEM* entry = tree_entry(*tree, node, page);
    ASSERT_NE(entry, nullptr) << "its page " << page;
    click_tree_entry(user, *tree, *entry, /*open_folder=*/false);
}

// What the pages show, as shown_fields reads it, but the item the Set All
// pop-up holds: the number last chosen there, which is no field.
std::map<std::string, std::vector<std::string>> fields_shown(USER& user)
{
    std::map<std::string, std::vector<std::string>> shown = shown_fields(user);
    const std::string set_all = id_text(PERSON_NUMBER_PAGE::SET_ALL);
    for (auto& [layout, lines] : shown)
        lines.erase(std::remove_if(lines.begin(), lines.end(),
                        [&](const std::string& line) { return line.rfind(set_all, 0) == 0; }),
            lines.end());
    return shown;
}

// The steps of the history up to its place that change a field, the
// markers of groups left out.
int32_t field_steps(const DATABASE_EDIT_HISTORY& history)
{
    int32_t count = 0;
    for (int32_t i = 0; i <= history.get_step_position(); ++i)
        count += history.get_edit(history.get_step_edit_index(i))->is_group_marker() ? 0 : 1;
    return count;
}

} // namespace

// A field changed on its page and the user gone elsewhere, Ctrl+Z, gone
// elsewhere again, Ctrl+Y: each time the screen shows the page the field
// was changed on, for its record, the box showing the value the step gives
// back. The redo of a club's Founded showed the club's Stadium page, on
// which the user was; the undo of a B team's Reputation showed the club's
// Details page.
TEST(UNDO_AND_REDO_PAGES, an_undo_or_a_redo_shows_the_page_that_holds_the_field_it_changed)
{
    struct CASE {
        const char* name;
        // The field's page shown; its box.
        std::function<WIDGET*(USER&, DATABASE&)> show_field;
        // Elsewhere: another page, as the user goes there.
        std::function<void(USER&, DATABASE&)> go_elsewhere;
    };
    const auto club = [](DATABASE& database) { return club_named(database, CLUB_NAME); };
    const CASE cases[] = {
        { "a club's Founded, then its Stadium page with its chooser open",
            [&](USER& user, DATABASE& database) -> WIDGET* {
                return show_details(user, *club(database), 0) ? user.child(four_char_code("yefo")) : nullptr;
            },
            [&](USER& user, DATABASE& database) {
                ASSERT_TRUE(show_club_page(user, *club(database), 0, "Stadium", "club stadium"));
                WIDGET* choose = user.child(four_char_code("stob"));
                ASSERT_NE(choose, nullptr);
                user.scroll_into_sight(choose);
                user.click(choose);
            } },
        { "a B team's Reputation, then its club's Details page",
            [&](USER& user, DATABASE& database) -> WIDGET* {
                return show_details(user, *club(database), 1) ? user.child(four_char_code("trep")) : nullptr;
            },
            [&](USER& user, DATABASE& database) { ASSERT_TRUE(show_details(user, *club(database), 0)); } },
        { "a player's Adaptability on his Mental page of attributes, then his Details page",
            [&](USER& user, DATABASE& database) -> WIDGET* {
                PERSON* player = first_person_of_kind(database, PERSON_KIND::PLAYER);
                if (!player)
                    return nullptr;
                user.open("prsp", "attr");
                pick_record(user, RECORD_TYPE_PERSON, player->get_unique_id());
                show_tree_page(user, four_char_code("mntl"));
                return user.child(four_char_code("adpt"));
            },
            [&](USER& user, DATABASE&) { user.show_page(four_char_code("dtls")); } },
        { "a club's Founded, then the People's page",
            [&](USER& user, DATABASE& database) -> WIDGET* {
                return show_details(user, *club(database), 0) ? user.child(four_char_code("yefo")) : nullptr;
            },
            [&](USER& user, DATABASE&) { user.open("prsp", "dtls"); } },
    };
    LOADED_EDITOR_FOR_CASES editors;
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        LOADED_EDITOR& world = editors.next_case();
        ASSERT_TRUE(world.loaded);
        const auto hearing = world.hear_the_editor();
        USER user(world);
        DATABASE& database = world.rig.world.database;
        WIDGET* box = c.show_field(user, database);
        ASSERT_NE(box, nullptr) << "the field's box";
        const uint32_t box_id = box->get_id();
        const std::string field_place = place_seen(user);
        const std::string before = text_in(box);
        const std::string typed = another_number(before);
        type_into(user, box, typed);
        ASSERT_EQ(text_in(user.child(box_id)), typed);
        ASSERT_TRUE(world.rig.world.editor.can_undo()) << "the change is a step";

        c.go_elsewhere(user, database);
        ASSERT_NE(place_seen(user), field_place) << "gone elsewhere";
        user.chord(u'z', INPUT_EVENT::CONTROL);
        EXPECT_EQ(place_seen(user), field_place) << "after Ctrl+Z";
        EXPECT_EQ(text_in(user.child(box_id)), before) << "after Ctrl+Z";
        EXPECT_TRUE(tree_drawn(user, /*whole=*/false) == tree_drawn(user, /*whole=*/true))
            << "the Records tree marks the page shown alone, after Ctrl+Z";

        c.go_elsewhere(user, database);
        user.chord(u'y', INPUT_EVENT::CONTROL);
        EXPECT_EQ(place_seen(user), field_place) << "after Ctrl+Y";
        EXPECT_EQ(text_in(user.child(box_id)), typed) << "after Ctrl+Y";
        EXPECT_TRUE(tree_drawn(user, /*whole=*/false) == tree_drawn(user, /*whole=*/true))
            << "the Records tree marks the page shown alone, after Ctrl+Y";
    }
}

// A command that changes several fields at once is one step: Increase All,
// Decrease All and Set All on a person's pages of numbers, Clear on a
// club's squad, its history and its loans, Add with two clubs picked and
// Clear on a player's Favourite Clubs page, and Clear on a competition's
// history. One Ctrl+Z gives back every byte, and
// the page shows every field as before; gone elsewhere, one Ctrl+Y makes
// every field again and shows the page with what it holds; the next Ctrl+Z
// undoes it whole again, and the files saved then are as loaded. Increase
// All on a player's Mental page was eight steps, half of its fields past
// the page's edge, so that the first Ctrl+Z seemed to do nothing.
TEST(UNDO_AND_REDO_PAGES, a_command_that_changes_several_fields_is_one_step_and_its_redo_shows_its_page)
{
    struct CASE {
        const char* name;
        std::function<void(USER&, DATABASE&)> show_page;
        std::function<void(USER&)> give_command;
        std::function<void(USER&, DATABASE&)> go_elsewhere;
    };
    const auto show_person_page = [](PERSON_KIND kind, uint32_t inner_page) {
        return [kind, inner_page](USER& user, DATABASE& database) {
            PERSON* person = first_person_of_kind(database, kind);
            ASSERT_NE(person, nullptr);
            user.open("prsp", "attr");
            pick_record(user, RECORD_TYPE_PERSON, person->get_unique_id());
            show_tree_page(user, inner_page);
        };
    };
    const auto to_details = [](USER& user, DATABASE&) { user.show_page(four_char_code("dtls")); };
    const auto club_page = [](std::function<CLUB*(DATABASE&)> find, const char* entry, const char* layout) {
        return [find, entry, layout](USER& user, DATABASE& database) {
            CLUB* club = find(database);
            ASSERT_NE(club, nullptr) << "a club for " << entry;
            ASSERT_TRUE(show_club_page(user, *club, 0, entry, layout));
        };
    };
    const auto club_elsewhere = [](std::function<CLUB*(DATABASE&)> find) {
        return [find](USER& user, DATABASE& database) {
            CLUB* club = find(database);
            ASSERT_NE(club, nullptr);
            ASSERT_TRUE(show_details(user, *club, 0));
        };
    };
    const auto clear_and_answer_yes = [](uint32_t button) {
        return [button](USER& user) {
            click_button(user, button);
            answer_dialog(user, DIALOG::YES);
        };
    };
    const auto squad_club = [](DATABASE& database) {
        return first_record<CLUB>(database, RECORD_TYPE_CLUB, [](CLUB& club) {
            const TEAM* team = club.find_team_by_type(TEAM_TYPE_MAIN);
            return team && team->get_players().get_count() >= 2;
        });
    };
    // The first club with two or more of its records the page lists (its
    // history's lines, its further loans).
    using CLUB_RECORDS = std::vector<DATABASE_RECORD*> (DATABASE_EDITOR::*)(const DATABASE_RECORD*) const;
    const auto club_with_two = [](CLUB_RECORDS records_of) {
        return [records_of](DATABASE& database) {
            const DATABASE_EDITOR* editor = get_database_editor();
            return first_record<CLUB>(
                database, RECORD_TYPE_CLUB, [&](CLUB& club) { return (editor->*records_of)(&club).size() >= 2; });
        };
    };
    const auto history_club = club_with_two(&DATABASE_EDITOR::find_club_history_records);
    const auto loan_club = club_with_two(&DATABASE_EDITOR::find_club_debt_records);
    // The Favourite Clubs page of a player who has a list of relationships
    // (a first entry makes the list, which no undo takes away); with two
    // clubs added first, picked together, for a clearing to take away.
    const auto favourite_clubs = [](bool added_first) {
        return [added_first](USER& user, DATABASE& database) {
            PERSON* player = first_record<PERSON>(database, RECORD_TYPE_PERSON,
                [](PERSON& person) { return person.is_player() && person.get_relationship_count() > 0; });
            ASSERT_NE(player, nullptr);
            user.open("prsp", "pref");
            pick_record(user, RECORD_TYPE_PERSON, player->get_unique_id());
            show_tree_page(user, four_char_code("ppfc"));
            if (added_first) {
                click_button(user, four_char_code("add "));
                pick_first_rows(user, 2);
            }
        };
    };
    const CASE cases[] = {
        { "Increase All on a player's Mental page", show_person_page(PERSON_KIND::PLAYER, four_char_code("mntl")),
            [](USER& user) { click_button(user, PERSON_NUMBER_PAGE::INCREASE_ALL); }, to_details },
        { "Decrease All on a non-player's Coaching page", show_person_page(PERSON_KIND::NON_PLAYER, four_char_code("coat")),
            [](USER& user) { click_button(user, PERSON_NUMBER_PAGE::DECREASE_ALL); }, to_details },
        { "Set All on a player's Technical page", show_person_page(PERSON_KIND::PLAYER, four_char_code("tchp")),
            [](USER& user) { choose_in_popup(user, PERSON_NUMBER_PAGE::SET_ALL, 12); }, to_details },
        { "Clear Squad on a club's Squad page", club_page(squad_club, "Squad", "club squad"),
            clear_and_answer_yes(four_char_code("cler")), club_elsewhere(squad_club) },
        { "Clear History on a club's History page", club_page(history_club, "History", "club history"),
            clear_and_answer_yes(four_char_code("cler")), club_elsewhere(history_club) },
        { "Clear Loans on a club's Finance page", club_page(loan_club, "Finance", "club finance"),
            clear_and_answer_yes(four_char_code("clrl")), club_elsewhere(loan_club) },
        { "Add with two clubs picked on a player's Favourite Clubs page", favourite_clubs(false),
            [](USER& user) {
                click_button(user, four_char_code("add "));
                pick_first_rows(user, 2);
            },
            to_details },
        { "Clear on a player's Favourite Clubs page", favourite_clubs(true), clear_and_answer_yes(four_char_code("cler")),
            to_details },
        { "Clear History on a competition's History page",
            [](USER& user, DATABASE&) {
                user.open("cmpp", nullptr);
                show_type_page(user, "Competitions", "History");
                // The first competition the list offers with two years of
                // history.
                const DATABASE_EDITOR* editor = get_database_editor();
                DATA_ITEM_LIST* listed = user.world.current_list();
                ASSERT_NE(listed, nullptr);
                const COMP* comp = nullptr;
                for (int32_t i = 0; i < listed->get_entry_count() && !comp; ++i) {
                    const auto* offered = dynamic_cast<const COMP*>(
                        editor->find_record(RECORD_TYPE_COMP, listed->get_or_create_option(i)->id));
                    if (offered && editor->find_referring_records(offered).size() >= 2)
                        comp = offered;
                }
                ASSERT_NE(comp, nullptr) << "a competition listed with two years of history";
                pick_record(user, RECORD_TYPE_COMP, comp->get_unique_id());
            },
            clear_and_answer_yes(four_char_code("cler")), to_details },
    };
    // A case stopped by a failure leaves the next its own start: the shared
    // editor is loaded again when the case left more than undo gives back.
    const auto play = [](const CASE& c, LOADED_EDITOR& world) {
        ASSERT_TRUE(world.loaded);
        const auto hearing = world.hear_the_editor();
        USER user(world);
        DATABASE& database = world.rig.world.database;
        DATABASE_EDITOR& editor = world.rig.world.editor;
        const int32_t failures_before = testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
        const auto failed_since = [&] {
            return testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count() > failures_before;
        };
        c.show_page(user, database);
        ASSERT_FALSE(failed_since()) << "the page shown";
        // What the page shows the command on, set up as it may be.
        const auto before = database_bytes(database);
        const int16_t position = editor.get_history()->get_step_position();
        const std::string command_place = place_seen(user);
        const auto shown_before = fields_shown(user);

        c.give_command(user);
        ASSERT_FALSE(failed_since()) << "the command given";
        const auto given = database_bytes(database);
        ASSERT_TRUE(given != before) << "the command changed the database";
        const int32_t setup_steps = field_steps(*editor.get_history());
        const auto shown_after = fields_shown(user);

        user.chord(u'z', INPUT_EVENT::CONTROL);
        EXPECT_TRUE(database_bytes(database) == before) << "one Ctrl+Z gives back every field";
        EXPECT_EQ(editor.get_history()->get_step_position(), position) << "the command is one step";
        EXPECT_GE(setup_steps - field_steps(*editor.get_history()), 2) << "the command changed several fields";
        EXPECT_EQ(place_seen(user), command_place) << "after Ctrl+Z";
        EXPECT_TRUE(fields_shown(user) == shown_before) << "the page shows every field as before";

        c.go_elsewhere(user, database);
        ASSERT_NE(place_seen(user), command_place) << "gone elsewhere";
        user.chord(u'y', INPUT_EVENT::CONTROL);
        EXPECT_TRUE(database_bytes(database) == given) << "one Ctrl+Y makes every field again";
        EXPECT_FALSE(editor.can_redo());
        EXPECT_EQ(place_seen(user), command_place) << "the redo shows the command's page";
        EXPECT_TRUE(fields_shown(user) == shown_after) << "with every field the command changed";

        user.chord(u'z', INPUT_EVENT::CONTROL);
        EXPECT_TRUE(database_bytes(database) == before) << "the next Ctrl+Z undoes it whole again";
        // The setting up undone too, the files saved are as loaded.
        for (int step = 0; step < 10 && editor.can_undo(); ++step)
            user.chord(u'z', INPUT_EVENT::CONTROL);
        user.chord(u's', INPUT_EVENT::CONTROL);
        finish_the_pass(world);
        EXPECT_TRUE(world.folder_as_loaded()) << "saved as loaded";
    };
    LOADED_EDITOR_FOR_CASES editors;
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        play(c, editors.next_case());
    }
}

// [SECTION] A part made by the first entry
//
// The first entry of a list the record does not hold yet (a person's
// relationships), or the first tick that needs a part the record lacks (a
// club's full finance), makes that part inside the step: the undo takes it
// away again, so that undone and saved every file of the folder is as
// loaded; the redo brings it back and shows the page with what it holds.

namespace {

// A person who holds no relationship list, on one of his preference pages.
std::function<void(USER&, DATABASE&)> person_without_relationships(uint32_t page)
{
    return [page](USER& user, DATABASE& database) {
        PERSON* person = first_record<PERSON>(database, RECORD_TYPE_PERSON, [](PERSON& candidate) {
            return candidate.as_actual_person() && !candidate.as_actual_person()->get_relationship_list(false);
        });
        ASSERT_NE(person, nullptr);
        user.open("prsp", "pref");
        pick_record(user, RECORD_TYPE_PERSON, person->get_unique_id());
        show_tree_page(user, page);
    };
}

// The relationship rows the page shows, and the entries its record holds.
std::string relationship_rows_seen(USER& user)
{
    auto* page = first_shown<RELATIONSHIPS_PANEL>(user.screen());
    if (!page || !page->get_list())
        return "no relationships page";
    const PERSON* person = dynamic_cast<const PERSON*>(page->get_owner());
    return std::to_string(count_data_rows(*page->get_list())) + " rows, "
        + std::to_string(person ? person->get_relationship_count() : -1) + " held";
}

// Add clicked, the first record of the chooser picked and confirmed.
void add_the_first_on_offer(USER& user)
{
    WIDGET* button = user.child(code_of("add "));
    ASSERT_NE(button, nullptr);
    user.scroll_into_sight(button);
    user.click(button);
    user.tick();
    auto* chooser = dynamic_cast<DATA_ITEM_DIALOG*>(user.world.rig.top_dialog());
    ASSERT_NE(chooser, nullptr);
    auto* list = dynamic_cast<DATA_ITEM_PANEL*>(chooser->find_child(DATA_ITEM_DIALOG::PANEL));
    ASSERT_NE(list, nullptr);
    user.click(list->get_table()->get_cell_widget(0, 0));
    user.click(chooser->find_child(DATA_ITEM_DIALOG::CONFIRM));
    for (int frame = 0; frame < 5; ++frame) {
        user.rig.clock.advance(50);
        user.tick(1);
    }
}

// The keep-given-balance tick as the page shows it, and the finance its
// club holds.
std::string finance_seen(USER& user)
{
    WIDGET* box = user.child(code_of("chin"));
    const CLUB* club = shown_record(user) ? dynamic_cast<const CLUB*>(shown_record(user)) : nullptr;
    if (!box || !club || !club->get_finance())
        return "no finance page";
    return std::string(box->get_property_value(four_char_code("valu")).as_bool() ? "ticked, " : "clear, ")
        + (club->get_finance()->is_full_finance() ? "full finance" : "basic finance");
}

} // namespace

TEST(UNDO_AND_REDO_PAGES, the_part_the_first_entry_made_goes_with_its_undo_and_comes_back_with_its_redo)
{
    struct CASE {
        const char* name;
        std::function<void(USER&, DATABASE&)> show;
        std::function<void(USER&)> act;
        std::function<std::string(USER&)> seen;
        // What the page shows before the step and after it.
        const char* without;
        const char* with;
    };
    const CASE cases[] = {
        { "a person's first favourite club", person_without_relationships(code_of("ppfc")), add_the_first_on_offer,
            relationship_rows_seen, "0 rows, 0 held", "1 rows, 1 held" },
        { "a person's first nation", person_without_relationships(code_of("ppon")), add_the_first_on_offer,
            relationship_rows_seen, "0 rows, 0 held", "1 rows, 1 held" },
        { "keep balance on a club of basic finance",
            [](USER& user, DATABASE& database) {
                CLUB* club = first_record<CLUB>(database, RECORD_TYPE_CLUB, [](CLUB& candidate) {
                    return candidate.get_team_count() > 0 && candidate.get_finance()
                        && !candidate.get_finance()->is_full_finance();
                });
                ASSERT_NE(club, nullptr);
                ASSERT_TRUE(show_club_page(user, *club, 0, "Finance", "club finance"));
            },
            [](USER& user) {
                WIDGET* box = user.child(code_of("chin"));
                ASSERT_NE(box, nullptr);
                user.scroll_into_sight(box);
                user.click(box);
                user.tick();
            },
            finance_seen, "clear, basic finance", "ticked, full finance" },
    };
    LOADED_EDITOR_FOR_CASES editors;
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        LOADED_EDITOR& world = editors.next_case();
        ASSERT_TRUE(world.loaded);
        const auto hearing = world.hear_the_editor();
        USER user(world);
        DATABASE& database = world.rig.world.database;
        c.show(user, database);
        EXPECT_EQ(c.seen(user), c.without);
        const auto before = database_bytes(database);
        const std::string where = place_seen(user);

        c.act(user);
        EXPECT_EQ(c.seen(user), c.with);
        const auto added = database_bytes(database);
        EXPECT_TRUE(added != before) << "the step changed nothing";
        user.chord(u'z', INPUT_EVENT::CONTROL);
        EXPECT_EQ(c.seen(user), c.without) << "undone";
        EXPECT_TRUE(database_bytes(database) == before) << "undone, the records are not as before";
        // Redone from another record's page, it shows its own page again.
        const DATABASE_RECORD* edited = shown_record(user);
        ASSERT_NE(edited, nullptr);
        const int32_t record_type = edited->get_record_type();
        const DATABASE_TABLE_BASE* records = database.get_table(record_type);
        DATA_ITEM_LIST* listed = user.screen()->get_record_list()->get_data_item_list();
        ASSERT_NE(listed, nullptr);
        const DATABASE_RECORD* another = nullptr;
        for (int32_t i = 0; i < records->get_count() && !another; ++i)
            if (records->get_record(i) != edited && listed->find_option_by_id(i) >= 0)
                another = records->get_record(i);
        ASSERT_NE(another, nullptr);
        pick_record(user, record_type, another->get_unique_id());
        ASSERT_NE(place_seen(user), where);
        user.chord(u'y', INPUT_EVENT::CONTROL);
        EXPECT_EQ(place_seen(user), where) << "redone";
        EXPECT_EQ(c.seen(user), c.with) << "redone";
        EXPECT_TRUE(database_bytes(database) == added) << "redone, the records are not as added";
        user.chord(u'z', INPUT_EVENT::CONTROL);
        EXPECT_EQ(c.seen(user), c.without) << "undone again";
        user.chord(u's', INPUT_EVENT::CONTROL);
        finish_the_pass(world);
        EXPECT_FALSE(world.rig.world.editor.is_modified());
        EXPECT_TRUE(world.folder_as_loaded()) << "undone and saved";
    }
}

// [SECTION] What the history holds
//
// A record made with Edit > Create is no step: Ctrl+Z after it takes back
// the change made before it, on that change's page, and the new record
// stays. A past winner of an award typed on the award's History page is a
// step, as every field is: Ctrl+Z takes the name away again, Ctrl+Y brings
// it back.

TEST(UNDO_AND_REDO_PAGES, a_record_made_with_create_is_no_step_and_ctrl_z_takes_back_the_change_before_it)
{
    LOADED_EDITOR world;
    ASSERT_TRUE(world.loaded);
    const auto hearing = world.hear_the_editor();
    USER user(world);
    DATABASE& database = world.rig.world.database;
    DATABASE_EDITOR& editor = world.rig.world.editor;
    CLUB* club = club_named(database, CLUB_NAME);
    ASSERT_NE(club, nullptr);
    ASSERT_TRUE(show_details(user, *club, 0));
    const std::string as_loaded = text_in(user.child(four_char_code("rept")));
    type_into(user, "rept", "1234");
    const auto changed = database_bytes(database);
    const std::string change_place = place_seen(user);

    choose_from_menu_bar(user, EDITOR_MENUBAR_PANEL::EDIT_BUTTON, four_char_code("edad"));
    const DATABASE_RECORD* made = shown_record(user);
    ASSERT_TRUE(made && made != club) << "the new club is shown";
    const int32_t made_id = made->get_unique_id();
    EXPECT_NE(place_seen(user), change_place);

    user.chord(u'z', INPUT_EVENT::CONTROL);
    const DATABASE_TABLE_BASE* clubs = database.get_table(RECORD_TYPE_CLUB);
    EXPECT_NE(clubs->find_record_by_id(made_id), nullptr) << "the new club stays";
    EXPECT_EQ(place_seen(user), change_place) << "Ctrl+Z shows the change before the new club, on its page";
    EXPECT_EQ(text_in(user.child(four_char_code("rept"))), as_loaded) << "and takes it back";
    EXPECT_FALSE(editor.can_undo()) << "nothing else to undo";
    user.chord(u'y', INPUT_EVENT::CONTROL);
    EXPECT_EQ(text_in(user.child(four_char_code("rept"))), "1234") << "Ctrl+Y makes the change again";
    EXPECT_NE(clubs->find_record_by_id(made_id), nullptr);
    EXPECT_FALSE(editor.can_redo());
    EXPECT_TRUE(database_bytes(database) != changed) << "the new club is in the records";
}

TEST(UNDO_AND_REDO_PAGES, a_past_winner_of_an_award_typed_on_its_history_page_is_a_step)
{
    LOADED_EDITOR world;
    ASSERT_TRUE(world.loaded);
    const auto hearing = world.hear_the_editor();
    USER user(world);
    DATABASE& database = world.rig.world.database;
    const auto loaded = database_bytes(database);
    user.open("awdp", nullptr);
    user.show_page(four_char_code("hist"), code_of("awdp"));
    auto* page = dynamic_cast<ENTRY_TABLE_PAGE*>(user.child(four_char_code("hist")));
    ASSERT_NE(page, nullptr);
    user.click(user.child(four_char_code("add ")));
    const auto added = database_bytes(database);
    ASSERT_TRUE(added != loaded) << "a year of winners added";
    // The new year's row: its year's box, and the name of the winner of
    // the first place.
    const auto new_year_cell = [&](int32_t column) -> WIDGET* {
        TABLE* table = page->get_table();
        const int32_t row = table->find_row_by_id(uint32_t(page->get_entry_count() - 1));
        return row >= 0 ? table->get_cell_widget(column, row) : nullptr;
    };
    const auto winners_name_box = [&]() -> WIDGET* {
        auto* place = dynamic_cast<CONTAINER*>(new_year_cell(1));
        return place ? place->find_child(four_char_code("pnwi")) : nullptr;
    };
    type_into(user, winners_name_box(), "Tomas Holmberg");
    // The box stores the name once the user leaves it for the year's.
    user.click(new_year_cell(0));
    const auto named = database_bytes(database);
    EXPECT_TRUE(named != added) << "the winner is stored";

    user.chord(u'z', INPUT_EVENT::CONTROL);
    EXPECT_TRUE(database_bytes(database) == added) << "Ctrl+Z takes the winner away";
    EXPECT_EQ(text_in(winners_name_box()), "");
    user.chord(u'y', INPUT_EVENT::CONTROL);
    EXPECT_TRUE(database_bytes(database) == named) << "Ctrl+Y brings him back";
    EXPECT_EQ(text_in(winners_name_box()), "Tomas Holmberg");
    // The year goes with the next Ctrl+Z: saved, every file as loaded.
    user.chord(u'z', INPUT_EVENT::CONTROL);
    user.chord(u'z', INPUT_EVENT::CONTROL);
    EXPECT_FALSE(world.rig.world.editor.can_undo());
    user.chord(u's', INPUT_EVENT::CONTROL);
    finish_the_pass(world);
    EXPECT_TRUE(world.folder_as_loaded());
}

// A record deleted from the Edit menu, then Ctrl+Z from another record's
// page: the screen shows the record given back, on its own page, whatever
// deletion came before it on a page (a season deleted on a player's History
// page, a row of a competition's History): the undo once showed the page of
// that earlier deletion, with its record.
TEST(UNDO_AND_REDO_PAGES, the_undo_of_a_deletion_shows_the_record_it_gives_back)
{
    struct CASE {
        const char* name;
        // A deletion made on a page before; none for the first case.
        std::function<void(USER&, DATABASE&)> earlier;
    };
    const CASE cases[] = {
        { "no deletion before", [](USER&, DATABASE&) { } },
        { "a season deleted on a player's History page before",
            [](USER& user, DATABASE& database) {
                const DATABASE_TABLE_BASE* seasons = database.get_table(RECORD_TYPE_PLAYING_HISTORY);
                const auto* season = dynamic_cast<const PLAYING_HISTORY*>(seasons->get_record(0));
                ASSERT_NE(season, nullptr);
                user.open("prsp", nullptr);
                pick_record(user, RECORD_TYPE_PERSON, season->get_person()->get_unique_id());
                user.show_page(four_char_code("hist"));
                auto* page = dynamic_cast<PERSON_HISTORY_PANEL*>(user.child(four_char_code("hist")));
                ASSERT_TRUE(page && page->get_entry_count() > 0);
                const int32_t entries = page->get_entry_count();
                // The first row chosen where its team cell shows through.
                const WIDGET* cell = page->get_cell_child(0, PERSON_HISTORY_PANEL::TEAM_COLUMN, 0);
                ASSERT_NE(cell, nullptr);
                user.click_at(int16_t(cell->rectangle().left + cell->rectangle().width - 2),
                    int16_t(cell->rectangle().top + 1));
                click_button(user, four_char_code("delt"));
                ASSERT_EQ(page->get_entry_count(), entries - 1) << "the season deleted";
            } },
    };
    LOADED_EDITOR_FOR_CASES editors;
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        LOADED_EDITOR& world = editors.next_case();
        ASSERT_TRUE(world.loaded);
        const auto hearing = world.hear_the_editor();
        USER user(world);
        DATABASE& database = world.rig.world.database;
        c.earlier(user, database);
        const int32_t steps_before = field_steps(*world.rig.world.editor.get_history());
        const DATABASE_TABLE_BASE* people = database.get_table(RECORD_TYPE_PERSON);
        PERSON* deleted = first_person_of_kind(database, PERSON_KIND::PLAYER);
        ASSERT_NE(deleted, nullptr);
        const int32_t deleted_id = deleted->get_unique_id();
        const int32_t other_id = people->get_record(people->get_record(0) == deleted ? 1 : 0)->get_unique_id();
        user.open("prsp", "dtls");
        pick_record(user, RECORD_TYPE_PERSON, deleted_id);
        const std::string deleted_place = place_seen(user);
        choose_from_menu_bar(user, EDITOR_MENUBAR_PANEL::EDIT_BUTTON, four_char_code("eddl"));
        answer_dialog(user, four_char_code("yes "));
        ASSERT_EQ(people->find_record_by_id(deleted_id), nullptr) << "deleted";
        ASSERT_GT(field_steps(*world.rig.world.editor.get_history()), steps_before);

        pick_record(user, RECORD_TYPE_PERSON, other_id);
        user.chord(u'z', INPUT_EVENT::CONTROL);
        ASSERT_NE(people->find_record_by_id(deleted_id), nullptr) << "given back";
        EXPECT_EQ(place_seen(user), deleted_place) << "after Ctrl+Z";
    }
}
