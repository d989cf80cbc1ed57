// The club, nation and competition pages on the sample database, end to
// end, as the editor screen holds them: a club, a nation and a competition
// opened from the record list, one field of every kind edited on their
// pages (text, number, choice, reference, colour, names in another
// language, the club's list of teams), each edit found in the saved files
// and undone in one step; all of them redone and saved give the files that
// the same changes made on the records themselves give.
#include "database/code/records/clubs/club.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/records/world/continent.h"
#include "database/code/data_item_list.h"
#include "database/code/database.h"
#include "database/code/files/database_language.h"
#include "database/code/records/world/language.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/world/region.h"
#include "database/code/records/clubs/team.h"
#include "database/editor/dialogs/language_editor_dialog.h"
#include "database/editor/panels/clubs/club_panel.h"
#include "database/editor/panels/nations/competition_detail_panel.h"
#include "database/editor/record_creation.h"
#include "database/editor/record_deletion.h"
#include "database/editor/screens/editor_screen.h"
#include "database/editor/tests/editor_screen_test_support.h"
#include "database/editor/panels/tests/page_end_to_end_support.h"
#include "database/editor/tests/sample_database_test_support.h"
#include "tqos/properties/event.h"
#include "tqos/system/process.h"
#include "ui/controls/menu_item.h"
#include "ui/controls/table.h"
#include "ui/screens/screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The records the edits are made on, and what they are changed to.
struct CHANGES {
    // The three records are held as table indexes, with -1 for not found yet. An index can be
    // looked up in the edited database, in the saved one and in the fresh load, while a pointer
    // would belong to one of them alone.
    int32_t club = -1;
    int32_t nation = -1;
    int32_t competition = -1;
    // The new values from here on are worked out in the pass through the pages and read again in
    // the pass on the records, so both passes must share this one object.
    uint8_t morale = 0;
    // Region and continents are table indexes too: 0 or 1, whichever the record does not already
    // point at.
    int32_t region = -1;
    int32_t nation_continent = -1;
    int32_t competition_continent = -1;
    int8_t competition_type = 0;
    uint16_t nation_reputation = 0;
    uint16_t competition_reputation = 0;
    // A colour the files' 16-bit form keeps exactly: five bits of red.
    COLOUR foreground = COLOUR::from_channels(0xF8, 0, 0);
};

} // namespace

// Two passes over the sample: through_pages picks the records and the new values, writes them into
// changes and makes the edits on the pages; on_records repeats them from the same object. Both
// lambdas capture changes by reference, so the first has to run before the second, which would
// otherwise look up index -1.
TEST(CLUB_AND_NATION_PAGES_END_TO_END, edits_of_every_kind_save_undo_in_one_step_and_match_the_records_changed_directly)
{
    CHANGES changes;
    const auto through_pages = [&](DATABASE& database, DATABASE_EDITOR& editor, EDITOR_SCREEN* screen,
                                   const SCRATCH_FOLDER& scratch) {

        // The club must have exactly one team, because the team entries below count on it: adding
        // one gives a count of 2 and puts the new team at index 1, and deleting the last brings
        // the count back to 1.
        changes.club = first_index<CLUB>(database, RECORD_TYPE_CLUB, [](CLUB& club) { return club.get_team_count() == 1; });
        changes.nation = first_index<NATION>(database, RECORD_TYPE_NATION, [](NATION& nation) { return nation.get_manager(); });
        changes.competition = first_index<COMP>(database, RECORD_TYPE_COMP, [](COMP& comp) { return !comp.get_nation(); });
        // A fatal assertion leaves just the lambda it stands in, which is possible because the
        // lambda returns nothing. Without the stop, an index of -1 would go into the record
        // lookups below.
        ASSERT_GE(changes.club, 0);
        ASSERT_GE(changes.nation, 0);
        ASSERT_GE(changes.competition, 0);
        CLUB* club = record_at<CLUB>(database, RECORD_TYPE_CLUB, changes.club);
        NATION* nation = record_at<NATION>(database, RECORD_TYPE_NATION, changes.nation);
        COMP* competition = record_at<COMP>(database, RECORD_TYPE_COMP, changes.competition);
        // Each target must differ from what the sample holds, or the edit would change nothing and
        // its check would pass without it. A stored morale of 15 becomes 14 and any other becomes
        // 15; the two reputations and the type follow the same pattern.
        changes.morale = club->morale == 15 ? 14 : 15;
        changes.nation_reputation = nation->reputation == 7000 ? 7100 : 7000;
        changes.competition_reputation = competition->reputation == 4000 ? 4100 : 4000;
        changes.competition_type = competition->type == 1 ? 2 : 1;
        // If the competition already has the red, a blue is taken instead; it too has one channel
        // of 0xF8, so the 16-bit form keeps it exactly as well.
        if (competition->colours.foreground_colour.get_word() == changes.foreground.get_word())
            changes.foreground = COLOUR::from_channels(0, 0, 0xF8);
        // The new region and continents are picked from indexes 0 and 1, so each table needs at
        // least two records.
        const int32_t regions = database.get_table(RECORD_TYPE_REGION)->get_count();
        const int32_t continents = database.get_table(RECORD_TYPE_CONTINENT)->get_count();
        ASSERT_GE(regions, 2);
        ASSERT_GE(continents, 2);
        // A nation whose region is at index 0 gets index 1; one with its region elsewhere, say at
        // index 5, or with no region at all, gets index 0. The null test comes first, so the index
        // is not read from a missing region. The continents below are picked the same way.
        changes.region = nation->get_region() && nation->get_region()->get_table_index() == 0 ? 1 : 0;
        changes.nation_continent = nation->get_continent() && nation->get_continent()->get_table_index() == 0 ? 1 : 0;
        changes.competition_continent
            = competition->get_continent() && competition->get_continent()->get_table_index() == 0 ? 1 : 0;

        // The edits open their record anew through this lambda instead of keeping a page pointer
        // from one entry to the next.
        const auto open = [&](uint32_t page_id, int32_t index) { return open_record(*screen, page_id, index); };
        // The saved_ lambdas look in whichever database they are handed, by the index picked
        // above, so a check reads the record from the saved data and not the one being edited.
        const auto saved_club = [&](DATABASE& saved) { return record_at<CLUB>(saved, RECORD_TYPE_CLUB, changes.club); };
        const auto saved_nation
            = [&](DATABASE& saved) { return record_at<NATION>(saved, RECORD_TYPE_NATION, changes.nation); };
        const auto saved_competition
            = [&](DATABASE& saved) { return record_at<COMP>(saved, RECORD_TYPE_COMP, changes.competition); };
        // The cast gives null when the opened page is not a club panel, so the edits that call the
        // panel directly assert on the pointer first.
        const auto clubs = [&] { return dynamic_cast<CLUB_PANEL*>(open(code_of("clbp"), changes.club)); };
        const auto nation_details = [&] { return page_in(open(code_of("ntnp"), changes.nation), code_of("dtls")); };
        const auto competition_details
            = [&] { return page_in(open(code_of("cmpp"), changes.competition), code_of("dtls")); };

        // Each entry is a description, the edit and a check on the saved database. The order of
        // the three team entries matters: the type is set on the team that the entry before it
        // adds, and the deletion then takes that same team away.
        const std::vector<PAGE_EDIT> edits = {
            { "the club's name, text",
                [&] {
                    open(code_of("clbp"), changes.club);
                    tell_page(page_in(clubs(), code_of("dtls")), "name", code_of("text"), TYPED_VALUE("Northgate Athletic"));
                },
                [&](DATABASE& saved) { return plain_text(saved_club(saved)->name) == "Northgate Athletic"; } },
            { "the club's morale, a number",
                [&] { tell_page(page_in(clubs(), code_of("dtls")), "mora", code_of("text"), TYPED_VALUE(STRING(int32_t(changes.morale)))); },
                [&](DATABASE& saved) { return saved_club(saved)->morale == changes.morale; } },
            { "a team added to the club's list",
                [&] {
                    CLUB_PANEL* page = clubs();
                    ASSERT_NE(page, nullptr);
                    // The value expected back from add_team is the index of the club, not that of
                    // the new team.
                    EXPECT_EQ(page->add_team(), changes.club);
                },
                [&](DATABASE& saved) { return saved_club(saved)->get_team_count() == 2; } },
            { "the new team's type, a choice",
                [&] {
                    // The team's type is on another page of the club panel, so the edit first has
                    // to switch pages: it finds the team menu by its id, ticks the entry of the
                    // team detail page, sets the shown page and sends the club again. Without that
                    // last step the page now shown would not have the club to edit.
                    CLUB_PANEL* page = clubs();
                    ASSERT_NE(page, nullptr);
                    MENU_ITEM_SOURCE* team_menu = nullptr;
                    for (int32_t i = 0; i < page->get_page_menu()->item_count(); ++i)
                        if (page->get_page_menu()->get_item(i)->get_item_id() == CLUB_PANEL::TEAM_MENU)
                            team_menu = static_cast<MENU_ITEM_SOURCE*>(page->get_page_menu()->get_item(i));
                    ASSERT_NE(team_menu, nullptr);
                    // get_item takes a position, not an id, so the page's id is first turned into
                    // its position in the menu.
                    page->get_page_menu()->tick_exclusively(team_menu->get_item(team_menu->index_of_id(CLUB_PANEL::TEAM_DETAIL_PAGE)));
                    page->set_property(CLUB_PANEL::SHOWN_PAGE, TYPED_VALUE(CLUB_PANEL::TEAM_DETAIL_PAGE));
                    // The screen sends the club again to the page now shown.
                    clubs();
                    tell_page(page_in(page, CLUB_PANEL::TEAM_DETAIL_PAGE), "type", code_of("slct"), TYPED_VALUE(int32_t(TEAM_TYPE_SECOND)));
                    // The panel is put back on the detail page, the one the name and morale
                    // entries work on.
                    page->set_property(CLUB_PANEL::SHOWN_PAGE, TYPED_VALUE(CLUB_PANEL::DETAIL_PAGE));
                },
                [&](DATABASE& saved) {
                    // Teams count from 0, so index 1 is the added one. The null test makes a
                    // missing team fail the check instead of crashing it.
                    const TEAM* team = saved_club(saved)->get_team(1);
                    return team && team->team_type == TEAM_TYPE_SECOND;
                } },
            { "the club's last team deleted from its list",
                [&] {
                    CLUB_PANEL* page = clubs();
                    ASSERT_NE(page, nullptr);
                    EXPECT_GE(page->delete_last_team(), 0);
                },
                [&](DATABASE& saved) { return saved_club(saved)->get_team_count() == 1; } },
            { "the nation's three-letter name, text typed in lower case",
                [&] { tell_page(nation_details(), "tla ", code_of("text"), TYPED_VALUE("nrt")); },
                [&](DATABASE& saved) { return plain_text(saved_nation(saved)->three_letter_name) == "NRT"; } },
            { "the nation's reputation, a number",
                [&] {
                    tell_page(nation_details(), "rept", code_of("text"),
                        TYPED_VALUE(STRING(int32_t(changes.nation_reputation))));
                },
                [&](DATABASE& saved) { return saved_nation(saved)->reputation == changes.nation_reputation; } },
            { "the nation's region, a choice",
                [&] { tell_page(nation_details(), "regn", code_of("slct"), TYPED_VALUE(changes.region)); },
                [&](DATABASE& saved) { return is_record_at(saved_nation(saved)->get_region(), changes.region); } },
            { "the nation's continent, a reference",
                [&] { tell_page(nation_details(), "stcn", code_of("slct"), TYPED_VALUE(changes.nation_continent)); },
                [&](DATABASE& saved) {
                    return is_record_at(saved_nation(saved)->get_continent(), changes.nation_continent);
                } },
            { "the nation's name in another language",
                [&] {
                    // The name goes through a dialog: the button event opens it, the text is put
                    // into its table, and the page is handed the dialog's OK as a message.
                    CONTAINER* page = nation_details();
                    tell_page(page, "nmbt", code_of("valu"), TYPED_VALUE(true));
                    auto* dialog = open_dialog<LANGUAGE_EDITOR_DIALOG>();
                    ASSERT_NE(dialog, nullptr);
                    auto* table = dynamic_cast<TABLE*>(dialog->find_descendant(LANGUAGE_EDITOR_DIALOG::TABLE_ID, false));
                    ASSERT_NE(table, nullptr);
                    // Rows count from 0, so this is the second row. The pass on the records must
                    // find the same language by its own count, or the two sets of files would
                    // differ.
                    table->get_cell_widget(LANGUAGE_EDITOR_DIALOG::TEXT_COLUMN, 1)
                        ->set_property(code_of("text"), TYPED_VALUE("Nordland"));
                    EVENT ok(code_of("ok  "), 0);
                    // The event carries a bare void pointer, which may only be turned back into
                    // the type it was made from. The dialog is therefore cast to WIDGET first;
                    // dropping that step could give the receiver a wrong address.
                    ok.set(code_of("dlog"), TYPED_VALUE(static_cast<const void*>(static_cast<WIDGET*>(dialog))));
                    page->handle_message(ok.get_id(), ok);
                    // Closing comes last, because the event handed the page a pointer to this
                    // dialog.
                    dialog->close(0);
                },
                [&](DATABASE& saved) {
                    STRING text;
                    // The check does not know which language the second row stood for, so it
                    // searches them one by one for an entry with the nation's unique id. A
                    // language without such an entry is passed over.
                    for (int32_t i = 0; i < saved.get_language_count(); ++i)
                        if (const auto* entry = saved.get_language_at(i)->nation_names.find_entry_by_id(
                                saved_nation(saved)->get_unique_id()))
                            if (plain_text(static_cast<const NATION_LANG*>(entry)->name) == "Nordland")
                                return true;
                    return false;
                } },
            { "the competition's reputation, a number",
                [&] {
                    tell_page(competition_details(), "rept", code_of("text"),
                        TYPED_VALUE(STRING(int32_t(changes.competition_reputation))));
                },
                [&](DATABASE& saved) { return saved_competition(saved)->reputation == changes.competition_reputation; } },
            { "the competition's type, a choice",
                [&] {
                    tell_page(competition_details(), "type", code_of("slct"),
                        TYPED_VALUE(int32_t(changes.competition_type)));
                },
                [&](DATABASE& saved) { return saved_competition(saved)->type == uint8_t(changes.competition_type); } },
            { "the competition's continent, a reference",
                [&] {
                    tell_page(competition_details(), "stcn", code_of("slct"),
                        TYPED_VALUE(changes.competition_continent));
                },
                [&](DATABASE& saved) {
                    return is_record_at(saved_competition(saved)->get_continent(), changes.competition_continent);
                } },
            { "the competition's foreground colour, a colour",
                [&] {
                    // As with the language dialog, a button event comes first and the chosen
                    // colour is then sent to the same page, under the id by which the page knows
                    // the reply.
                    CONTAINER* page = competition_details();
                    tell_page(page, "fcol", code_of("valu"), TYPED_VALUE(true));
                    choose_colour(page, COMPETITION_DETAIL_PANEL::COLOUR_REPLY, changes.foreground);
                },
                [&](DATABASE& saved) {
                    // The files keep the colour's channels, not its alpha.
                    const uint32_t saved_rgb = saved_competition(saved)->colours.foreground_colour.get_word() & 0xFFFFFF;
                    return saved_rgb == (changes.foreground.get_word() & 0xFFFFFF);
                } },
        };
        // The entries capture the lambdas and the changes of this scope by reference, so they have
        // to be run here, before the scope ends.
        check_page_edits(edits, editor, database, scratch);
    };

    // The same changes on the records themselves, in a fresh load of the
    // sample. The team comes and goes and the name in another language is
    // stored through the database editor, as the pages store them, so that
    // the ids they take are the same; everything else is written into the
    // records.
    const auto on_records = [&](EDITOR_WORLD& world, DATABASE& database) {
        // The indexes found in the first pass are used again here; they mean the same records
        // because both passes start from the same sample.
        CLUB* club = record_at<CLUB>(database, RECORD_TYPE_CLUB, changes.club);
        NATION* nation = record_at<NATION>(database, RECORD_TYPE_NATION, changes.nation);
        COMP* competition = record_at<COMP>(database, RECORD_TYPE_COMP, changes.competition);
        club->name = STRING("Northgate Athletic");
        club->morale = changes.morale;
        TEAM* team = add_team_to_club(world.editor, club);
        ASSERT_NE(team, nullptr);
        // The type has to be written before the deletion on the next line, after which this
        // pointer must not be used.
        team->team_type = TEAM_TYPE_SECOND;
        ASSERT_GE(delete_last_team(world.editor, changes.club), 0);
        nation->three_letter_name = STRING("NRT");
        nation->reputation = changes.nation_reputation;
        nation->set_region(database.get_table(RECORD_TYPE_REGION)->get_record(changes.region));
        nation->set_continent(database.get_table(RECORD_TYPE_CONTINENT)->get_record(changes.nation_continent));
        // The dialog's second row: the second language that carries names.
        DATABASE_LANGUAGE* second_row = nullptr;
        // Walks the languages in database order and counts those that take a row. The loop ends as
        // soon as the second one is found.
        for (int32_t i = 0, listed = 0; i < database.get_language_count() && !second_row; ++i) {
            DATABASE_LANGUAGE* language = database.get_language_at(i);
            // A language entry without a language record gets -1, which is not among the skipped
            // ids, so it still counts as a row.
            const int32_t id = language->get_language() ? language->get_language()->get_unique_id() : -1;
            // These ids take no row in the count. The list has to agree with the languages the
            // dialog leaves out, otherwise "Nordland" would be stored under a different language
            // than on the page.
            if (id == 16 || id == 17 || id == 21 || id == 1000002 || id == 1000003)
                continue;
            // The count is compared before it goes up: the first listed language compares 0 with 1
            // and is passed, the second compares 1 with 1 and is taken.
            if (listed++ == 1)
                second_row = language;
        }
        ASSERT_NE(second_row, nullptr);
        // The language may already have a name for this nation. An entry is added just when there
        // is none, so there is no duplicate and the lookup below has an entry to write to.
        if (!second_row->nation_names.find_entry_for_record(nation)) {
            ASSERT_TRUE(second_row->nation_names.add_entry_for_record(nation));
        }
        second_row->nation_names.find_entry_for_record(nation)->name = STRING("Nordland");
        competition->reputation = changes.competition_reputation;
        competition->type = uint8_t(changes.competition_type);
        competition->set_continent(database.get_table(RECORD_TYPE_CONTINENT)->get_record(changes.competition_continent));
        competition->colours.foreground_colour = changes.foreground;
    };
    // The page pass goes in first and the record pass second, the order in which changes is filled
    // and then read.
    check_pages_against_records(through_pages, on_records);
}
