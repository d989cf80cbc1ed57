// A money box whose record holds no amount, on a copy of the sample in the
// program's window, as a user meets it: a season without a fee on a
// person's History page, a club without debt on its Finance page, a
// starting loan without a fee on the person's Set-up page. The box shows
// no amount, greyed, as the pages show their other values not set, where
// the mark for none read as money ("-£1", or "£0" for the loan). Its tick
// then opens it, an amount typed there is stored and shown, Ctrl+Z gives
// back what was loaded, and saved, every file of the folder is as loaded.
#include "database/code/files/histories.h"
#include "database/code/files/starting_data.h"
#include "database/code/records/people/person.h"
#include "database/editor/panels/people/person_history_panel.h"
#include "database/editor/tests/club_page_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// How the record comes to hold no amount.
enum class ROAD : uint8_t {
    AS_LOADED,     // it holds none as loaded
    TICK_CLEARED,  // the tick beside the box cleared
    SEASON_ADDED,  // Add Season clicked: the new season's fee
};

struct CASE {
    const char* name;
    PAGE_STOP page;
    std::function<DATABASE_RECORD*(LOADED_EDITOR&)> record;
    ROAD road;
    const char* tick;
    const char* box;
    // Whether the tick and the box stand in a season's row of the History
    // page (the first row with a fee, or the row added).
    bool in_a_season = false;
};

const char* const FIVE_THOUSAND = "\xA3" "5,000";

PERSON_HISTORY_PANEL* history_page(USER& user)
{
    return dynamic_cast<PERSON_HISTORY_PANEL*>(user.child(four_char_code("hist")));
}

// The season's row the case looks at: the last after Add Season, else the
// first with a fee.
int32_t season_of_case(USER& user, ROAD road)
{
    PERSON_HISTORY_PANEL* page = history_page(user);
    if (!page)
        return -1;
    if (road == ROAD::SEASON_ADDED)
        return page->get_entry_count() - 1;
    for (int32_t entry = 0; entry < page->get_entry_count(); ++entry)
        if (const PLAYING_HISTORY* line = page->get_line(entry); line && line->value > PERSON_HISTORY_PANEL::NO_FEE)
            return entry;
    return -1;
}

WIDGET* control(USER& user, const CASE& c, const char* id, int32_t season)
{
    if (!c.in_a_season)
        return user.child(code_of(id));
    PERSON_HISTORY_PANEL* page = history_page(user);
    return page && season >= 0 ? page->get_cell_child(season, PERSON_HISTORY_PANEL::FEE_COLUMN, code_of(id)) : nullptr;
}

void click_in_sight(USER& user, WIDGET* control)
{
    ASSERT_NE(control, nullptr);
    user.scroll_into_sight(control);
    user.click(control);
}

// A player with a season that has a fee.
DATABASE_RECORD* player_with_a_fee(LOADED_EDITOR& world)
{
    const DATABASE_TABLE<PLAYING_HISTORY>* lines = world.rig.world.database.get_playing_history_table();
    for (int32_t i = 0; i < lines->get_count(); ++i)
        if (const PLAYING_HISTORY* line = lines->get(i); line && line->value > PERSON_HISTORY_PANEL::NO_FEE)
            return line->get_person();
    return nullptr;
}

// The person of the first starting loan.
DATABASE_RECORD* person_on_loan(LOADED_EDITOR& world)
{
    const DATABASE_TABLE_BASE* loans = world.rig.world.database.get_table(RECORD_TYPE_STARTING_LOAN);
    const auto* loan = loans && loans->get_count() > 0 ? dynamic_cast<STARTING_LOAN*>(loans->get_record(0)) : nullptr;
    return loan ? loan->person.get() : nullptr;
}

// A club that keeps its own debt entry, or one that keeps none.
std::function<DATABASE_RECORD*(LOADED_EDITOR&)> club_with_debt(bool holds_one)
{
    return [holds_one](LOADED_EDITOR& world) -> DATABASE_RECORD* {
        const DATABASE_TABLE_BASE* clubs = world.rig.world.database.get_table(RECORD_TYPE_CLUB);
        for (int32_t i = 0; i < clubs->get_count(); ++i)
            if (auto* club = dynamic_cast<CLUB*>(clubs->get_record(i));
                club && (world.rig.world.editor.find_starting_club_debt_index(club) >= 0) == holds_one)
                return club;
        return nullptr;
    };
}

void check_case(LOADED_EDITOR& world, const CASE& c)
{
    ASSERT_TRUE(world.loaded);
    const auto hearing = world.hear_the_editor();
    USER user(world);
    DATABASE_RECORD* record = c.record(world);
    ASSERT_NE(record, nullptr);
    PAGE_STOP stop = c.page;
    stop.unique_id = record->get_unique_id();
    ASSERT_TRUE(show_stop(user, stop)) << stop.name;

    int32_t season = season_of_case(user, c.road);
    const std::string as_loaded = text_in(control(user, c, c.box, season));
    switch (c.road) {
    case ROAD::AS_LOADED: break;
    case ROAD::TICK_CLEARED: click_in_sight(user, control(user, c, c.tick, season)); break;
    case ROAD::SEASON_ADDED:
        click_in_sight(user, user.child(four_char_code("add ")));
        season = season_of_case(user, c.road);
        break;
    }
    WIDGET* box = control(user, c, c.box, season);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(text_in(box), "") << "no amount shows none";
    EXPECT_FALSE(box->is_enabled());

    // Ticked, the box opens and takes an amount, which the record then
    // holds and the page shows again.
    click_in_sight(user, control(user, c, c.tick, season));
    box = control(user, c, c.box, season);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->is_enabled()) << "ticked, the box takes an amount";
    type_into(user, box, "5000");
    EXPECT_EQ(text_in(control(user, c, c.box, season)), FIVE_THOUSAND);
    user.screen()->get_current_panel()->set_record(TYPED_VALUE(static_cast<const void*>(record)));
    user.tick();
    EXPECT_EQ(text_in(control(user, c, c.box, season)), FIVE_THOUSAND) << "the record shown again holds it";

    // Undone, the box shows what was loaded; saved, the files are as loaded.
    undo_everything(user, world);
    if (c.road != ROAD::SEASON_ADDED) {
        box = control(user, c, c.box, season);
        EXPECT_EQ(text_in(box), as_loaded) << "undone";
        EXPECT_EQ(box && box->is_enabled(), c.road != ROAD::AS_LOADED);
    }
    user.chord(u's', INPUT_EVENT::CONTROL);
    finish_the_pass(world);
    EXPECT_FALSE(world.rig.world.editor.is_modified()) << "Ctrl+S saved";
    EXPECT_TRUE(world.folder_as_loaded()) << "every file of the folder as loaded";
}

} // namespace

TEST(UNSET_MONEY_BOXES, show_no_amount_greyed_and_once_ticked_take_one)
{
    const CASE cases[] = {
        { "a season's fee cleared, on the History page", stop_of("prsp", RECORD_TYPE_PERSON, "hist"),
            player_with_a_fee, ROAD::TICK_CLEARED, "fvwg", "fwgt", true },
        { "a season added, on the History page", stop_of("prsp", RECORD_TYPE_PERSON, "hist"), player_with_a_fee,
            ROAD::SEASON_ADDED, "fvwg", "fwgt", true },
        { "a club without debt, on its Finance page", stop_of("clbp", RECORD_TYPE_CLUB, "cfin"), club_with_debt(false),
            ROAD::AS_LOADED, "trbv", "trbu" },
        { "a club's debt cleared, on its Finance page", stop_of("clbp", RECORD_TYPE_CLUB, "cfin"), club_with_debt(true),
            ROAD::TICK_CLEARED, "trbv", "trbu" },
        { "a starting loan's fee cleared, on the Set-up page", stop_of("prsp", RECORD_TYPE_PERSON, "conf"),
            person_on_loan, ROAD::TICK_CLEARED, "lffv", "loff" },
    };
    LOADED_EDITOR_FOR_CASES loaded(LOADED_EDITOR::walk_screen);
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        check_case(loaded.next_case(), c);
    }
}
