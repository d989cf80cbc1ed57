// The club's competitions, finance, history, squad, staff, board and
// preferences pages on the sample database, end to end, as the editor
// screen holds them: the club with three teams opened from the record
// list, one field of every kind edited on each page (number, choice,
// money, reference, and lists: a weighted division, a loan, a next-sale
// percentage, a history line, a rival club, a player of the squad and of
// a further team's squad, a member of a further team's staff and of the
// board added or removed), and a coefficient of a club of the continent
// that keeps them; each edit found in the saved files and undone in one
// step;
// all of them redone and saved give the files that the same changes made
// on the records themselves give.
#include "database/code/records/clubs/club.h"
#include "database/code/records/clubs/club_coefficient_history.h"
#include "database/code/records/world/continent.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/people/relationship.h"
#include "database/code/records/clubs/club_finance.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/data_item_list.h"
#include "database/code/rules/job_codes.h"
#include "database/code/records/clubs/league_body_club.h"
#include "database/code/records/people/person.h"
#include "database/code/database.h"
#include "database/code/files/starting_data.h"
#include "database/code/records/clubs/team.h"
#include "database/code/rules/transfer_info.h"
#include "database/editor/panels/clubs/club_finance_panel.h"
#include "database/editor/panels/clubs/club_competitions_panel.h"
#include "database/editor/panels/clubs/club_panel.h"
#include "database/editor/panels/shared/relationships_panel.h"
#include "database/editor/editor_record_helpers.h"
#include "database/editor/panels/tests/page_end_to_end_support.h"
#include "database/editor/panels/tests/picker_test_support.h"
#include "database/editor/record_creation.h"
#include "database/editor/record_deletion.h"
#include "database/editor/screens/editor_screen.h"
#include "database/editor/setters/list_value_setter_list.h"
#include "database/editor/setters/person_move_setter_list.h"
#include "database/editor/tests/editor_screen_test_support.h"
#include "database/editor/tests/sample_database_test_support.h"
#include "tqos/system/process.h"
#include "ui/controls/menu_item.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

CLUB* club_at(DATABASE& database, int32_t index)
{
    return dynamic_cast<CLUB*>(database.get_table(RECORD_TYPE_CLUB)->get_record(index));
}

std::vector<STARTING_CLUB_DEBT*> loans_of(DATABASE_EDITOR& editor, CLUB* club)
{
    std::vector<STARTING_CLUB_DEBT*> loans;
    for (DATABASE_RECORD* record : editor.find_club_debt_records(club))
        loans.push_back(dynamic_cast<STARTING_CLUB_DEBT*>(record));
    return loans;
}

// The same, read from a database with no editor: the club's loans and its
// first team's history lines, in table order.
std::vector<STARTING_CLUB_DEBT*> saved_loans_of(DATABASE& database, CLUB* club)
{
    std::vector<STARTING_CLUB_DEBT*> loans;
    const DATABASE_TABLE_BASE* table = database.get_table(RECORD_TYPE_STARTING_CLUB_DEBT);
    for (int32_t i = 0; i < table->get_count(); ++i) {
        auto* loan = dynamic_cast<STARTING_CLUB_DEBT*>(table->get_record(i));
        const auto* team = loan ? dynamic_cast<const TEAM*>(loan->team.get()) : nullptr;
        if (team && loan->lender != 0 && team->get_club() == club)
            loans.push_back(loan);
    }
    return loans;
}

size_t saved_history_lines_of(DATABASE& database, CLUB* club)
{
    size_t lines = 0;
    const DATABASE_TABLE_BASE* table = database.get_table(RECORD_TYPE_STARTING_CLUB_HISTORY);
    for (int32_t i = 0; i < table->get_count(); ++i)
        if (auto* line = dynamic_cast<STARTING_CLUB_HISTORY*>(table->get_record(i)))
            lines += line->team.get() == club->find_team_by_type(TEAM_TYPE_MAIN) ? 1 : 0;
    return lines;
}

std::vector<NEXT_SALE_PERCENTAGE_INFO*> next_sales_of(CLUB* club)
{
    std::vector<NEXT_SALE_PERCENTAGE_INFO*> entries;
    for (int16_t i = 0; i < club->transfer_infos.get_count(); ++i)
        if (auto* entry = dynamic_cast<NEXT_SALE_PERCENTAGE_INFO*>(club->transfer_infos.get(i)))
            entries.push_back(entry);
    return entries;
}

// The records the edits are made on, and what they are changed to.
struct CHANGES {
    int32_t club = -1;
    int32_t other_division = -1;
    int32_t cash = 1234000;
    int8_t last_position = 0;
    size_t weighted = 0;
    size_t loans = 0;
    size_t next_sales = 0;
    size_t history_lines = 0;
    // A player and a member of staff of other clubs, by unique id: the one
    // joins the squad and leaves it, the other the board.
    int32_t player = -1;
    int32_t director = -1;
    // The same for the squad and the staff of the club's second team.
    int32_t team_player = -1;
    int32_t team_staff = -1;
    // A club the club has no rivalry with, by table index.
    int32_t rival = -1;
    // A club of the continent whose clubs keep coefficients, by table
    // index, and its third season's new coefficient.
    int32_t coefficient_club = -1;
    double coefficient = 12.5;
    const char* coefficient_text = "12.5";
};

constexpr int32_t COEFFICIENT_SEASON = 2;
constexpr uint8_t RIVAL_CLUB = 5;
constexpr int8_t CLUB_TARGET = 1;

bool is_rival(const CLUB& club, const DATABASE_RECORD* other)
{
    return find_container_relationship(&club, other, RIVAL_CLUB) >= 0;
}

// The seasons' coefficients of the club, one of them replaced, as the
// club's coefficient setter takes them.
TYPED_LIST coefficients_with(CLUB& club, int32_t season, double value)
{
    const CLUB_COEFFICIENT_HISTORY* history = club.get_coefficient_history(false, false);
    TYPED_LIST seasons;
    for (int32_t other = 0; other < CLUB_COMPETITIONS_PANEL::SEASON_COUNT; ++other)
        seasons.add_number(other == season ? value : history ? get_year_coefficient(history, other) : 0.0);
    return seasons;
}


} // namespace

TEST(CLUB_MONEY_PAGES_END_TO_END, edits_of_every_kind_save_undo_in_one_step_and_match_the_records_changed_directly)
{
    CHANGES changes;
    const auto through_pages = [&](DATABASE& database, DATABASE_EDITOR& editor, EDITOR_SCREEN* screen,
                                   const SCRATCH_FOLDER& scratch) {

        const DATABASE_TABLE_BASE* clubs = database.get_table(RECORD_TYPE_CLUB);
        for (int32_t i = 0; i < clubs->get_count() && changes.club < 0; ++i)
            if (club_at(database, i)->get_team_count() == 3)
                changes.club = i;
        ASSERT_GE(changes.club, 0);
        CLUB* club = club_at(database, changes.club);
        ASSERT_GE(club->regional_divisions.get_count(), 1);
        ASSERT_GE(loans_of(editor, club).size(), 2u);
        ASSERT_GE(next_sales_of(club).size(), 2u);
        changes.weighted = size_t(club->regional_divisions.get_count());
        changes.loans = loans_of(editor, club).size();
        changes.next_sales = next_sales_of(club).size();
        changes.history_lines = editor.find_club_history_records(club).size();
        const DATABASE_TABLE_BASE* people = database.get_table(RECORD_TYPE_PERSON);
        for (int32_t i = 0; i < people->get_count(); ++i) {
            const auto* person = dynamic_cast<const PERSON*>(people->get_record(i));
            if (!person || !person->get_club() || person->get_club() == club)
                continue;
            if (person->is_player() && !person->is_non_player()) {
                if (changes.player < 0)
                    changes.player = person->get_unique_id();
                else if (changes.team_player < 0)
                    changes.team_player = person->get_unique_id();
            }
            if (person->is_non_player() && !person->is_player()) {
                if (changes.director < 0)
                    changes.director = person->get_unique_id();
                // A coach: scouts work for the senior team whichever team
                // they join.
                else if (changes.team_staff < 0 && person->get_club_job() == JOB_COACH)
                    changes.team_staff = person->get_unique_id();
            }
        }
        ASSERT_GE(changes.player, 0);
        ASSERT_GE(changes.director, 0);
        ASSERT_GE(changes.team_player, 0);
        ASSERT_GE(changes.team_staff, 0);
        for (int32_t i = 0; i < clubs->get_count(); ++i) {
            const CLUB* other = club_at(database, i);
            if (changes.rival < 0 && i != changes.club && !is_rival(*club, other))
                changes.rival = i;
            const NATION* nation = other->get_nation();
            const CONTINENT* continent = nation ? nation->get_continent() : nullptr;
            // A league body is no club of the record list.
            if (changes.coefficient_club < 0 && continent && !dynamic_cast<const LEAGUE_BODY_CLUB*>(other)
                && continent->get_unique_id() == CLUB_COMPETITIONS_PANEL::COEFFICIENT_CONTINENT)
                changes.coefficient_club = i;
        }
        ASSERT_GE(changes.rival, 0);
        ASSERT_GE(changes.coefficient_club, 0) << "the sample has a club of the continent that keeps coefficients";
        {
            const CLUB_COEFFICIENT_HISTORY* history
                = club_at(database, changes.coefficient_club)->get_coefficient_history(false, false);
            if (history && get_year_coefficient(history, COEFFICIENT_SEASON) == changes.coefficient)
            {
                changes.coefficient = 13.5;
                changes.coefficient_text = "13.5";
            }
        }
        const TEAM* main_team = club->find_team_by_type(TEAM_TYPE_MAIN);
        changes.other_division = main_team->get_other_division() && main_team->get_other_division()->get_table_index() == 0 ? 1 : 0;
        changes.last_position = int8_t(main_team->last_position == 4 ? 5 : 4);

        // The club opened as the record list opens it, on one of its pages.
        const auto page_of = [&](uint32_t page_id, int32_t club_index = -1) {
            return open_record_page(*screen, code_of("clbp"), club_index >= 0 ? club_index : changes.club, page_id);
        };
        // A page of a further team, picked in the team's submenu of the
        // page menu.
        const auto team_page_of = [&](int32_t position, uint32_t page_id) -> CONTAINER* {
            if (!page_of(CLUB_PANEL::DETAIL_PAGE))
                return nullptr;
            auto* clubs_page = dynamic_cast<CLUB_PANEL*>(screen->get_current_panel());
            MENU_ITEM_SOURCE* menu = clubs_page->get_page_menu();
            for (int32_t i = 0; menu && i < menu->item_count(); ++i) {
                auto* submenu = dynamic_cast<MENU_ITEM_SOURCE*>(menu->get_item(i));
                if (!submenu || submenu->get_item_id() != CLUB_PANEL::TEAM_MENU
                    || submenu->get(code_of("indx")).as_long() != position)
                    continue;
                const int32_t entry = submenu->index_of_id(page_id);
                if (entry < 0)
                    return nullptr;
                // As the editor screen carries the pick out: the entry
                // ticked, the page shown and the club sent again.
                menu->tick_exclusively(submenu->get_item(entry));
                return page_of(page_id);
            }
            return nullptr;
        };
        const auto saved_club = [&](DATABASE& saved) { return club_at(saved, changes.club); };
        const auto competitions = [&] { return page_of(code_of("ccmp")); };
        const auto finance = [&] { return page_of(code_of("cfin")); };
        const auto history = [&] { return page_of(code_of("chis")); };
        const auto person_index
            = [&](int32_t unique_id) { return database.get_table(RECORD_TYPE_PERSON)->find_record_by_id(unique_id)->get_table_index(); };
        const auto saved_person = [&](DATABASE& saved, int32_t unique_id) {
            return dynamic_cast<PERSON*>(saved.get_table(RECORD_TYPE_PERSON)->find_record_by_id(unique_id));
        };
        // The record picker's answer: the person picked.
        const auto pick = [&](CONTAINER* page, int32_t unique_id) {
            ASSERT_NE(page, nullptr);
            PICKER_REPLY reply({ person_index(unique_id) });
            reply.tell(*page);
        };

        std::vector<PAGE_EDIT> edits = {
            { "a weighted division's weight, a number",
                [&] { tell_page(competitions(), "stlv", code_of("text"), TYPED_VALUE("9"), 0); },
                [&](DATABASE& saved) { return saved_club(saved)->regional_divisions.get(0).level == 9; } },
            { "a weighted division added, a list",
                [&] { tell_page(competitions(), "add ", code_of("valu"), TYPED_VALUE(true)); },
                [&](DATABASE& saved) {
                    const CLUB* saved_one = saved_club(saved);
                    return size_t(saved_one->regional_divisions.get_count()) == changes.weighted + 1
                        && saved_one->regional_divisions.get(int8_t(changes.weighted)).competition_id == -1;
                } },
            { "the other division, a reference",
                [&] {
                    CONTAINER* page = competitions();
                    tell_page(page, "otdv", code_of("valu"), TYPED_VALUE(true));
                    tell_page(page, "otdi", code_of("slct"), TYPED_VALUE(changes.other_division));
                },
                [&](DATABASE& saved) {
                    return is_record_at(saved_club(saved)->find_team_by_type(TEAM_TYPE_MAIN)->get_other_division(),
                        changes.other_division);
                } },
            { "the last position, a number",
                [&] { tell_page(competitions(), "stlp", code_of("text"), TYPED_VALUE(STRING(int32_t(changes.last_position)))); },
                [&](DATABASE& saved) {
                    return int8_t(saved_club(saved)->find_team_by_type(TEAM_TYPE_MAIN)->last_position) == changes.last_position;
                } },
            { "the cash, money",
                [&] { tell_page(finance(), "cash", code_of("text"), TYPED_VALUE(STRING(changes.cash))); },
                [&](DATABASE& saved) { return saved_club(saved)->get_finance()->get_balance() == changes.cash; } },
            { "the status, a choice",
                [&] { tell_page(finance(), "psst", code_of("slct"), TYPED_VALUE(int32_t(CLUB::AMATEUR))); },
                [&](DATABASE& saved) { return saved_club(saved)->professional_status == CLUB::AMATEUR; } },
            { "a loan's months, a number",
                [&] { tell_page(finance(), "lpml", code_of("text"), TYPED_VALUE("30"), 0); },
                [&](DATABASE& saved) {
                    return saved_loans_of(saved, saved_club(saved))[0]->months == 30;
                } },
            { "a loan added, a list",
                [&] { tell_page(finance(), "addl", code_of("valu"), TYPED_VALUE(true)); },
                [&](DATABASE& saved) {
                    return saved_loans_of(saved, saved_club(saved)).size() == changes.loans + 1;
                } },
            { "the first loan removed, a list",
                [&] { select_and_press(finance(), "loat", 0, "reml"); },
                [&](DATABASE& saved) {
                    const std::vector<STARTING_CLUB_DEBT*> loans = saved_loans_of(saved, saved_club(saved));
                    return loans.size() == changes.loans && loans[0]->months != 30;
                } },
            { "a next-sale percentage, a number",
                [&] { tell_page(finance(), "snse", code_of("text"), TYPED_VALUE("35"), 0); },
                [&](DATABASE& saved) { return next_sales_of(saved_club(saved))[0]->percentage == 35; } },
            { "the second next-sale percentage removed, a list",
                [&] { select_and_press(finance(), "nspt", 1, "remn"); },
                [&](DATABASE& saved) {
                    return next_sales_of(saved_club(saved)).size() == changes.next_sales - 1;
                } },
        };
        // A person joins a squad, the board or a further team's staff,
        // picked in the record picker, and leaves it again, chosen in the
        // page's table and removed: on the page, in the table, the person
        // and the team he joins (the club's alone for none).
        struct PERSON_MOVE {
            const char* joins;
            const char* leaves;
            std::function<CONTAINER*()> page;
            const char* table;
            int32_t person;
            int32_t team;
        };
        const PERSON_MOVE moves[] = {
            { "a player joins the squad, a list", "the player leaves the squad, a list",
                [&] { return page_of(code_of("csqd")); }, "stft", changes.player, -1 },
            { "a member of staff joins the board, a list", "the board member leaves, a list",
                [&] { return page_of(code_of("cbrd")); }, "bord", changes.director, -1 },
            { "a player joins the second team's squad, a list", "the player leaves the second team's squad, a list",
                [&] { return team_page_of(1, CLUB_PANEL::TEAM_SQUAD_PAGE); }, "sqdt", changes.team_player, 1 },
            { "a member of staff joins the third team's staff, a list",
                "the member of staff leaves the third team's staff, a list",
                [&] { return team_page_of(2, CLUB_PANEL::TEAM_STAFF_PAGE); }, "stft", changes.team_staff, 2 },
        };
        for (const PERSON_MOVE& move : moves) {
            edits.push_back({ move.joins, [&] { pick(move.page(), move.person); },
                [&](DATABASE& saved) {
                    const PERSON* moved = saved_person(saved, move.person);
                    return moved->get_club() == saved_club(saved)
                        && (move.team < 0 || moved->get_club_team() == saved_club(saved)->get_team(move.team));
                } });
            edits.push_back({ move.leaves,
                [&] { select_and_press(move.page(), move.table, person_index(move.person), "remv"); },
                [&](DATABASE& saved) { return saved_person(saved, move.person)->get_club() == nullptr; } });
        }
        edits.insert(edits.end(), {
            { "a rival club added, a list",
                [&] {
                    CONTAINER* page = page_of(code_of("cprf"));
                    ASSERT_NE(page, nullptr);
                    auto* rivals = dynamic_cast<RELATIONSHIPS_PANEL*>(page->find_descendant(code_of("crvc"), false));
                    ASSERT_NE(rivals, nullptr);
                    ASSERT_TRUE(rivals->add_entries({ changes.rival }));
                },
                [&](DATABASE& saved) {
                    return is_rival(*saved_club(saved), saved.get_table(RECORD_TYPE_CLUB)->get_record(changes.rival));
                } },
            { "a season's coefficient of a club that keeps them, a number",
                [&] {
                    // The other club arrives first: a team page ticked for
                    // a team it lacks gives way to its first page.
                    page_of(CLUB_PANEL::DETAIL_PAGE, changes.coefficient_club);
                    tell_page(page_of(code_of("ccmp"), changes.coefficient_club), "suec", code_of("text"),
                        TYPED_VALUE(changes.coefficient_text), COEFFICIENT_SEASON);
                },
                [&](DATABASE& saved) {
                    const CLUB_COEFFICIENT_HISTORY* history
                        = club_at(saved, changes.coefficient_club)->get_coefficient_history(false, false);
                    return history && get_year_coefficient(history, COEFFICIENT_SEASON) == changes.coefficient;
                } },
            { "a history line added, a list",
                [&] { tell_page(history(), "add ", code_of("valu"), TYPED_VALUE(true)); },
                [&](DATABASE& saved) {
                    return saved_history_lines_of(saved, saved_club(saved)) == changes.history_lines + 1;
                } },
        });
        check_page_edits(edits, editor, database, scratch);
    };

    // The same changes on the records themselves, in a fresh load of the
    // sample. New loans and history lines are made through the editor's
    // creators, as the pages make them, so that they take the same ids.
    const auto on_records = [&](EDITOR_WORLD& world, DATABASE& database) {
        CLUB* club = club_at(database, changes.club);
        TEAM* main_team = club->find_team_by_type(TEAM_TYPE_MAIN);
        CLUB_REGIONAL_DIVISION first = club->regional_divisions.get(0);
        first.level = 9;
        club->regional_divisions.set(first, 0);
        club->regional_divisions.add(CLUB_REGIONAL_DIVISION {});
        main_team->get_other_division_reference().set(database.get_table(RECORD_TYPE_COMP)->get_record(changes.other_division));
        main_team->last_position = uint8_t(changes.last_position);
        club->get_finance()->set_balance(changes.cash);
        club->professional_status = CLUB::AMATEUR;
        loans_of(world.editor, club)[0]->months = 30;
        STARTING_CLUB_DEBT* loan = create_starting_club_debt(world.editor);
        ASSERT_NE(loan, nullptr);
        loan->team.set(main_team);
        loan->lender = STARTING_CLUB_DEBT::LENDER_BANK;
        ASSERT_TRUE(delete_starting_club_debt(world.editor, loans_of(world.editor, club)[0]->get_table_index(), false));
        next_sales_of(club)[0]->percentage = 35;
        club->remove_transfer_info(next_sales_of(club)[1]);
        ASSERT_NE(create_starting_club_history(world.editor, club), nullptr);
        ASSERT_NE(world.editor.find_club_history_records(club).back(), nullptr);
        dynamic_cast<STARTING_CLUB_HISTORY*>(world.editor.find_club_history_records(club).back())->season_year = 0;
        // A person's move changes his contracts, seats and jobs: it is made
        // through the database editor, as the pages make it.
        for (const int32_t moved : { changes.player, changes.director }) {
            DATABASE_RECORD* person = database.get_table(RECORD_TYPE_PERSON)->find_record_by_id(moved);
            TYPED_VALUE joining(main_team->get_table_index());
            ASSERT_TRUE(set_person_club(world.editor, person, &joining, false));
            // Staff joining the board take its job.
            if (moved == changes.director) {
                TYPED_VALUE director { int32_t(JOB_DIRECTOR) };
                ASSERT_TRUE(set_person_job(world.editor, person, &director, false));
            }
            TYPED_VALUE leaving(int32_t(-1));
            ASSERT_TRUE(set_person_club(world.editor, person, &leaving, false));
        }
        // The further teams' squad and staff: the same moves into the
        // second and the third team.
        for (const auto& [moved, position] : { std::pair { changes.team_player, 1 }, std::pair { changes.team_staff, 2 } }) {
            DATABASE_RECORD* person = database.get_table(RECORD_TYPE_PERSON)->find_record_by_id(moved);
            TYPED_VALUE joining(club->get_team(position)->get_table_index());
            ASSERT_TRUE(set_person_club(world.editor, person, &joining, false));
            TYPED_VALUE leaving(int32_t(-1));
            ASSERT_TRUE(set_person_club(world.editor, person, &leaving, false));
        }
        // The club's relationship list and a club's coefficients are held
        // apart from the record: only their setters make them.
        TYPED_LIST rival;
        make_relationship_data(rival, -1, club_at(database, changes.rival), int8_t(RIVAL_CLUB), CLUB_TARGET, 100);
        TYPED_VALUE rival_value(rival);
        ASSERT_TRUE(set_container_relationship(world.editor, club, &rival_value, false));
        CLUB* keeping = club_at(database, changes.coefficient_club);
        TYPED_VALUE seasons(coefficients_with(*keeping, COEFFICIENT_SEASON, changes.coefficient));
        ASSERT_TRUE(set_club_coefficients(world.editor, keeping, &seasons, false));
    };
    check_pages_against_records(through_pages, on_records);
}
