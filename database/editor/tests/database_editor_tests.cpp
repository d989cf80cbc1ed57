// The editor process: finding it, its settings, the modified flag and the
// notifications to the screen (with the owners of sub-records), the list
// titles and formation names.
#include "database/editor/database_editor.h"

#include "database/code/records/competitions/award.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/files/histories.h"
#include "database/code/records/people/official.h"
#include "database/code/records/clubs/stadium_change.h"
#include "database/code/files/starting_data.h"
#include "database/code/records/clubs/team.h"
#include "database/editor/tests/editor_test_support.h"
#include "tqos/system/settings.h"
#include "tqos/tests/private_desktop.h"
#include "tqos/text/date_text.h"
#include "tqos/text/money.h"
#include "tqos/text/string.h"
#include "tqos/text/translation.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

// Drives DATABASE_EDITOR through its public calls and checks what a caller or the screen would
// see. The tests about records work in an EDITOR_WORLD, whose screen keeps the events it receives
// as notes of event, record type and index, so a test sets up records, clears the notes, acts and
// compares what is left. Currency, date format and translations live outside the editor object, so
// the tests that depend on them put them in a known state first. Tables of cases run in a loop,
// with SCOPED_TRACE naming the failing case.
TEST(DATABASE_EDITOR, is_process_9_while_it_lives)
{
    {
        // Constructing the editor is enough for the lookup to find it. The inner scope destroys it
        // again, so that the lookup after the brace must give null.
        DATABASE_EDITOR editor;
        EXPECT_EQ(get_database_editor(), &editor);
        EXPECT_EQ(editor.get_state(), DATABASE_EDITOR::STATE::IDLE);
        EXPECT_FALSE(editor.is_loaded());
        EXPECT_FALSE(editor.is_modified());
        ASSERT_NE(editor.get_history(), nullptr);
    }
    EXPECT_EQ(get_database_editor(), nullptr);
}

TEST(DATABASE_EDITOR, reads_its_settings_and_takes_an_unknown_currency_as_the_first)
{
    PRIVATE_DESKTOP desktop;
    TEST_CONTROL control { "Editor Test" };
    DATABASE_EDITOR editor;
    struct CASE {
        int32_t stored; // -1: no setting
        int32_t expected;
    };
    // 52 is kept and 53 falls back to 0, which pins the upper bound. The missing setting comes
    // last, when the 200 of the case before is still stored and has to be removed.
    const CASE cases[] = { { 7, 7 }, { 52, 52 }, { 53, 0 }, { 200, 0 }, { -1, 0 } };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.stored);
        if (c.stored < 0)
            remove_setting(SYMBOL("Currency"));
        else
            set_setting(SYMBOL("Currency"), TYPED_VALUE(uint8_t(c.stored)));
        // No case expects 3, so a read_settings that left the currency alone would fail every
        // case.
        cash_select_currency(3);
        editor.read_settings();
        EXPECT_EQ(cash_get_currency_index(), c.expected);
    }

    // No date format stored: day first.
    select_date_format(DATE_FORMAT_MONTH_FIRST);
    // Month first was selected just before, so day first can only come from the default that
    // read_settings applies.
    editor.read_settings();
    EXPECT_EQ(get_date_format(), DATE_FORMAT_DAY_FIRST);
    set_setting(SYMBOL("Date Format"), TYPED_VALUE(uint8_t(DATE_FORMAT_MONTH_FIRST)));
    editor.read_settings();
    EXPECT_EQ(get_date_format(), DATE_FORMAT_MONTH_FIRST);
    // The date format and the currency are selected by free functions and outlive this editor, so
    // they are put back for the tests that follow.
    select_date_format(DATE_FORMAT_DAY_FIRST);
    cash_deselect_currency();
}

TEST(DATABASE_EDITOR, marking_modified_tells_the_screen_only_while_idle)
{
    EDITOR_WORLD world;
    CITY* city = world.add_city(1);
    TYPED_VALUE altitude(int32_t(10));
    TYPED_VALUE attraction(int32_t(3));
    set_test_city_altitude(world.editor, city, &altitude, true);
    set_test_city_attraction(world.editor, city, &attraction, true);
    // The second edit is told as well, although the first had already marked the editor modified.
    EXPECT_EQ(world.screen.count(DATABASE_EDITOR::EVENT_MODIFIED), 2);

    // Changed or not, every call while idle says so; none in another state.
    world.editor.set_modified(true);
    EXPECT_EQ(world.screen.count(DATABASE_EDITOR::EVENT_MODIFIED), 3);
    // Leaving IDLE holds back only the event: the flag is still written, so is_modified turns
    // false while the count stays at 3.
    world.editor.set_state(DATABASE_EDITOR::STATE::SAVING);
    world.editor.set_modified(false);
    EXPECT_FALSE(world.editor.is_modified());
    EXPECT_EQ(world.screen.count(DATABASE_EDITOR::EVENT_MODIFIED), 3);
    // Back to IDLE first, so that the missing screen is the only reason the next call adds no
    // event.
    world.editor.set_state(DATABASE_EDITOR::STATE::IDLE);

    // Nothing reaches a screen that is not there.
    world.screen_manager.set_current_screen_handler(nullptr);
    world.editor.set_modified(true);
    EXPECT_EQ(world.screen.count(DATABASE_EDITOR::EVENT_MODIFIED), 3);
}

TEST(DATABASE_EDITOR, undoing_one_step_reports_its_record_and_the_change)
{
    EDITOR_WORLD world;
    // Fills index 0, so that the city edited below has id 2 and index 1 and the note shows which
    // of the two it carries.
    world.add_city(1);
    CITY* city = world.add_city(2);
    TYPED_VALUE altitude(int32_t(10));
    set_test_city_altitude(world.editor, city, &altitude, true);
    // Drops the notes of the edit itself; what remains afterwards comes from undo alone.
    world.screen.notes.clear();

    world.editor.undo();
    // The whole list is compared, so an extra note or the two in the other order fails too.
    EXPECT_EQ(world.screen.notes,
        (std::vector<SCREEN_NOTE> { { DATABASE_EDITOR::EVENT_MODIFIED, -99, -99 },
            { DATABASE_EDITOR::EVENT_RECORD_EDITED, RECORD_TYPE_CITY, 1 } }));
}

TEST(DATABASE_EDITOR, a_sub_record_is_reported_as_its_owner)
{
    EDITOR_WORLD world;
    OFFICIAL* person = world.add_record<OFFICIAL>(RECORD_TYPE_PERSON, 300);
    // A filler: it puts the retired person at index 2, well apart from his id 302. Club 41 does
    // the same for club 42.
    world.add_record<OFFICIAL>(RECORD_TYPE_PERSON, 301);
    OFFICIAL* retired = world.add_record<OFFICIAL>(RECORD_TYPE_PERSON, 302); // index 2
    CLUB* club = world.add_club(40);
    world.add_club(41);
    CLUB* second_club = world.add_club(42); // index 2
    (void)club;
    NATION* nation = world.add_nation(50);
    TEAM* club_team = world.add_record<TEAM>(RECORD_TYPE_TEAM, 60);
    // The container is the step from team to owner: the debt names team 60, whose container is
    // club 42, reported as index 2. A nation as container yields no club, hence the -1 expected
    // for the stadium change.
    club_team->set_container(second_club);
    TEAM* nation_team = world.add_record<TEAM>(RECORD_TYPE_TEAM, 61);
    nation_team->set_container(nation);
    COMP* comp = world.add_record<COMP>(RECORD_TYPE_COMP, 70);
    AWARD* award = world.add_record<AWARD>(RECORD_TYPE_AWARD, 80);
    (void)comp;
    (void)award;

    // The sub-records are held here and not added to the world's tables; the editor gets bare
    // pointers to them, so they must live until the last notification below.
    auto loan = std::make_unique<STARTING_LOAN>();
    loan->person.set(person);
    auto debt = std::make_unique<STARTING_CLUB_DEBT>();
    debt->team.set(club_team);
    auto change = std::make_unique<STADIUM_CHANGE>();
    change->set_team(nation_team);
    auto ban = std::make_unique<STARTING_BAN>();
    ban->person.set(retired);
    auto retirement = std::make_unique<STARTING_RETIREMENT>(retired, TQ_SHORT_DATE());
    auto unknown_retirement = std::make_unique<STARTING_RETIREMENT>();
    // No person has this id, so the search by id fails and the index reported is -1.
    unknown_retirement->person_id = 999;

    // edit_type goes into the edit's key and record is what is handed over with it; type and id
    // are what the note must carry, id being an index.
    struct CASE {
        const char* name;
        int32_t edit_type;
        DATABASE_RECORD* record;
        int32_t type;
        int32_t id;
    };
    const CASE cases[] = {
        { "loan: its person", RECORD_TYPE_STARTING_LOAN, loan.get(), RECORD_TYPE_PERSON, 0 },
        { "club debt: the club of its team", RECORD_TYPE_STARTING_CLUB_DEBT, debt.get(), RECORD_TYPE_CLUB, 2 },
        { "stadium change of a nation's team", RECORD_TYPE_STADIUM_CHANGE, change.get(), RECORD_TYPE_CLUB, -1 },
        { "ban: its person", RECORD_TYPE_STARTING_BAN, ban.get(), RECORD_TYPE_PERSON, 2 },
        { "ban without a record", RECORD_TYPE_STARTING_BAN, nullptr, RECORD_TYPE_PERSON, -1 },
        { "retirement: the person of its id", RECORD_TYPE_STARTING_RETIREMENT, retirement.get(), RECORD_TYPE_PERSON,
            2 },
        { "retirement of an id nobody has", RECORD_TYPE_STARTING_RETIREMENT, unknown_retirement.get(),
            RECORD_TYPE_PERSON, -1 },
        { "loan edit with another class: its own", RECORD_TYPE_STARTING_LOAN, ban.get(), RECORD_TYPE_STARTING_LOAN,
            5 },
        { "a city: itself", RECORD_TYPE_CITY, nullptr, RECORD_TYPE_CITY, 5 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        // The 5 is the edit's own index. It comes through only where no owner is looked for: the
        // city, and the loan edit given a ban, which is not the class its type calls for. A ban
        // edit with no record still reports a person, but with -1.
        DATABASE_EDIT edit(DATABASE_EDIT_KEY { c.edit_type, 9, nullptr, &set_test_city_name }, 5,
            nullptr);
        world.screen.notes.clear();
        world.editor.notify_record_edited(&edit, c.record, nullptr);
        EXPECT_EQ(world.screen.notes,
            (std::vector<SCREEN_NOTE> { { DATABASE_EDITOR::EVENT_RECORD_EDITED, c.type, c.id } }));
    }

    // With no record the value's pointer is looked at.
    DATABASE_EDIT edit(DATABASE_EDIT_KEY { RECORD_TYPE_STARTING_LOAN, 9, nullptr, nullptr }, 5, nullptr);
    // Cast to DATABASE_RECORD before the type is lost: a void pointer must be cast back to the
    // type it was made from, and a base part need not share the address of the whole object.
    TYPED_VALUE pointer(static_cast<const void*>(static_cast<DATABASE_RECORD*>(loan.get())));
    world.screen.notes.clear();
    world.editor.notify_record_edited(&edit, nullptr, &pointer);
    EXPECT_EQ(world.screen.notes.back(), (SCREEN_NOTE { DATABASE_EDITOR::EVENT_RECORD_EDITED, RECORD_TYPE_PERSON, 0 }));
    // Without an edit nothing is reported, even though a record is given, so the single note from
    // the call before remains.
    world.editor.notify_record_edited(nullptr, loan.get(), nullptr);
    EXPECT_EQ(world.screen.notes.size(), 1u);
}

TEST(DATABASE_EDITOR, finds_records_only_in_the_tables_it_edits)
{
    EDITOR_WORLD world;
    world.add_city(1);
    EXPECT_NE(world.editor.find_record(RECORD_TYPE_CITY, 0), nullptr);
    // The second argument is an index, not an id: the only city has id 1 but stands at index 0, so
    // 1 is already past the end.
    EXPECT_EQ(world.editor.find_record(RECORD_TYPE_CITY, 1), nullptr);
    EXPECT_EQ(world.editor.find_record(RECORD_TYPE_CITY, -1), nullptr);
    for (int32_t code : { -1, 4, 10, 11, 13, 18, 28, 34, 36, 39, 40, 43, 44, 45, 46 }) {
        SCOPED_TRACE(code);
        EXPECT_EQ(world.editor.find_record(code, 0), nullptr);
    }
}

TEST(DATABASE_EDITOR, names_the_lists_of_record_types)
{
    // With no translations loaded the names come back as the English texts compared below.
    get_translation_table().clear();
    struct CASE {
        int32_t code;
        const char* name;
    };
    const CASE cases[] = { { 0, "Awards" }, { 1, "People" }, { 2, "Cities" }, { 3, "Clubs" }, { 4, "" },
        { 5, "Continents" }, { 6, "Injuries" }, { 7, "Media Source" }, { 8, "Languages" }, { 9, "Nations" },
        { 10, "" }, { 20, "Sponsors" }, { 21, "Stadium" }, { 24, "Teams" }, { 25, "Competitions" }, { 27, "Weather" },
        { 41, "Currencies" }, { 42, "" }, { -1, "" } };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(plain_text(get_record_type_plural_name(c.code)), c.name);
    }
}

TEST(DATABASE_EDITOR, names_formations_and_not_set_outside_the_table)
{
    get_translation_table().clear();
    struct CASE {
        int8_t formation;
        const char* name;
    };
    // Names run from 1 to 25. Both neighbours, 0 and 26, and the extremes -1 and 127 give "Not
    // Set".
    const CASE cases[] = { { -1, "Not Set" }, { 0, "Not Set" }, { 1, "5-3-2 Sweeper" }, { 3, "4-4-2" },
        { 21, "4-2-3-1 Denmark" }, { 25, "4-4-2 Diamond" }, { 26, "Not Set" }, { 127, "Not Set" } };
    for (const CASE& c : cases) {
        // Cast because a stream prints an int8_t as a character, not as a number.
        SCOPED_TRACE(int(c.formation));
        // Filled beforehand to show that the name replaces the old text, also for a formation
        // outside the table.
        STRING name("left over");
        get_formation_name(c.formation, name);
        EXPECT_EQ(plain_text(name), c.name);
    }
}

TEST(DATABASE_EDITOR, start_save_enters_the_first_saving_state)
{
    EDITOR_WORLD world;
    EXPECT_TRUE(world.editor.start_save());
    EXPECT_EQ(world.editor.get_state(), DATABASE_EDITOR::STATE::SAVING);
    // start_save only enters the state; no progress has been counted when it returns.
    EXPECT_EQ(DATABASE_EDITOR::get_progress_count(), 0);
}
