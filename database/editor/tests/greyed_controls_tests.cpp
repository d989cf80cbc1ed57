// What a record cannot take is greyed where the user would reach for it, on
// the editor screen over a copy of the sample, clicked as a user clicks:
//
// - a team's Division tick: the competitions place a team in its division,
//   so the tick shows whether one is set and a click changes nothing;
// - the People's Contract entry of the Records tree for an official, who
//   has nothing on that page: a click on it leaves the page shown, and an
//   official picked while the contract page shows brings his details up,
//   and it stays greyed on the editor screen put back after the info or
//   options screen;
// - on a player's Contract page, what only a full contract keeps (its
//   dates, its full-time flag and release fee, a co-owner) while his
//   contract is of another kind: a click changes nothing, and the player
//   shown again, saved and loaded is as he was;
// - a co-owning club the record still refuses, picked as the user picks
//   it: the user is told why, and the tick shows the record again at once;
// - a player leaving his club, then joining one: what his contract can
//   take greys and opens at once, as showing him again would show it.
#include "database/code/records/clubs/club.h"
#include "database/code/records/clubs/team.h"
#include "database/code/records/people/actual_player.h"
#include "database/code/rules/contract.h"
#include "database/editor/database_edit_history.h"
#include "database/editor/panels/clubs/club_panel.h"
#include "database/editor/panels/people/person_panel.h"
#include "database/editor/setters/contract_setters.h"
#include "database/editor/tests/page_stops_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr uint32_t PEOPLE = four_char_code("prsp");
constexpr uint32_t CONTRACT_PAGE = four_char_code("cont");

// The club whose second team the sample places in a division, else the
// first with a second team.
const CLUB* club_with_a_second_team(DATABASE& database)
{
    const DATABASE_TABLE_BASE* clubs = database.get_table(RECORD_TYPE_CLUB);
    const CLUB* found = nullptr;
    for (int32_t i = 0; i < clubs->get_count(); ++i) {
        const auto* club = dynamic_cast<const CLUB*>(clubs->get_record(i));
        if (!club || club->get_team_count() < 2)
            continue;
        if (club->get_team(1)->get_division())
            return club;
        if (!found)
            found = club;
    }
    return found;
}

// The People's entry of the page, in the Records tree.
MENU_ITEM* people_entry(USER& user, uint32_t page)
{
    auto* tree = dynamic_cast<TREE_MENU*>(user.child(four_char_code("smen")));
    MENU_ITEM_SOURCE* types = tree ? tree->get_contents() : nullptr;
    const int32_t people = types ? types->index_of_id(PEOPLE) : -1;
    auto* pages = people >= 0 ? dynamic_cast<MENU_ITEM_SOURCE*>(types->get_item(people)) : nullptr;
    const int32_t index = pages ? pages->index_of_id(page) : -1;
    return index >= 0 ? pages->get_item(index) : nullptr;
}

uint32_t shown_people_page(USER& user)
{
    return user.screen()->get_current_panel()->get_property_value(PERSON_PANEL::SHOWN_PAGE).as_unsigned_long();
}

int16_t steps_taken(LOADED_EDITOR& world)
{
    return world.rig.world.editor.get_history()->get_step_position();
}

// The record chooser the page shows (not the screen's record list); null
// when none is open.
DATA_ITEM_PANEL* open_chooser(USER& user)
{
    return first_shown<DATA_ITEM_PANEL>(user.screen()->get_current_panel());
}

// The record's row of the open chooser brought into view and clicked, as
// the user picks it.
void pick_in_chooser(USER& user, const DATABASE_RECORD& record)
{
    DATA_ITEM_PANEL* list = open_chooser(user);
    ASSERT_NE(list, nullptr) << "a chooser open";
    DATA_ITEM_LIST* items = list->get_data_item_list();
    ASSERT_NE(items, nullptr);
    const int32_t position = items->find_option_by_id(record.get_table_index());
    ASSERT_GE(position, 0) << "the record offered in the chooser";
    // Its row brought into view, then a neighbour marked instead, without
    // a pick, so that the click picks, as the wheel and a click do.
    for (const int32_t shown : { position, position == 0 ? 1 : position - 1 })
        list->select_item(items->get_or_create_option(shown)->id, DATA_ITEM_PANEL::SCROLL::YES,
            DATA_ITEM_PANEL::LINK::QUIET);
    user.tick();
    TABLE* rows = list->get_table();
    const int32_t row = rows->find_row_by_id(uint32_t(record.get_table_index()));
    ASSERT_GE(row, 0) << "the record's row in view";
    user.click(rows->get_cell_widget(0, row));
}

// The contract page of the person, reached as the user reaches it.
void show_contract_page(USER& user, const PERSON& person)
{
    user.open("prsp", nullptr);
    pick_record(user, RECORD_TYPE_PERSON, person.get_unique_id());
    user.show_page(CONTRACT_PAGE);
}

// Ctrl+S as the user presses it, and the save run to its end.
void save_as_a_user(USER& user, LOADED_EDITOR& world)
{
    user.chord(u's', INPUT_EVENT::CONTROL);
    finish_the_pass(world);
    ASSERT_FALSE(world.rig.world.editor.is_modified()) << "Ctrl+S saved";
}

// The first person the test's kind admits who is under a full contract
// with his club: only such a contract keeps dates, a release fee and a
// co-owner.
template <typename KIND>
PERSON* first_under_full_contract(DATABASE& database, KIND&& admits)
{
    const DATABASE_TABLE_BASE* people = database.get_table(RECORD_TYPE_PERSON);
    for (int32_t i = 0; i < people->get_count(); ++i)
        if (auto* person = dynamic_cast<PERSON*>(people->get_record(i));
            person && admits(*person) && full_club_contract_of(*person))
            return person;
    return nullptr;
}

} // namespace

TEST(GREYED_CONTROLS, a_teams_division_tick_shows_its_division_and_a_click_changes_nothing)
{
    LOADED_EDITOR world;
    ASSERT_TRUE(world.loaded);
    const auto hearing = world.hear_the_editor();
    USER user(world);
    const CLUB* club = club_with_a_second_team(world.rig.world.database);
    ASSERT_NE(club, nullptr);
    PAGE_STOP stop;
    stop.record_type_page = four_char_code("clbp");
    stop.record_type = RECORD_TYPE_CLUB;
    stop.unique_id = club->get_unique_id();
    stop.entries = { { CLUB_PANEL::TEAM_MENU, 1 }, { CLUB_PANEL::TEAM_DETAIL_PAGE, 1 } };
    stop.name = "the second team's details";
    ASSERT_TRUE(show_stop(user, stop));

    auto* tick = dynamic_cast<CHECK_BOX*>(user.child(four_char_code("divv")));
    ASSERT_NE(tick, nullptr);
    const bool has_division = club->get_team(1)->get_division() != nullptr;
    EXPECT_FALSE(tick->is_enabled());
    EXPECT_EQ(tick->get_state() != 0, has_division);
    const int16_t steps = world.rig.world.editor.get_history()->get_step_position();
    user.scroll_into_sight(tick);
    user.click(tick);
    EXPECT_EQ(tick->get_state() != 0, has_division);
    EXPECT_EQ(world.rig.world.editor.get_history()->get_step_position(), steps);
    EXPECT_FALSE(world.rig.world.editor.is_modified());
    EXPECT_EQ(club->get_team(1)->get_division() != nullptr, has_division);
}

TEST(GREYED_CONTROLS, an_officials_contract_entry_is_greyed_and_his_details_shown_instead)
{
    LOADED_EDITOR world;
    ASSERT_TRUE(world.loaded);
    const auto hearing = world.hear_the_editor();
    USER user(world);
    DATABASE& database = world.rig.world.database;
    const PERSON* player = first_person_of_kind(database, PERSON_KIND::PLAYER);
    const PERSON* official = first_person_of_kind(database, PERSON_KIND::OFFICIAL);
    ASSERT_NE(player, nullptr);
    ASSERT_NE(official, nullptr);
    user.open("prsp", nullptr);

    // A player's contract: the entry open and its page shown on a click.
    pick_record(user, RECORD_TYPE_PERSON, player->get_unique_id());
    MENU_ITEM* contract = people_entry(user, CONTRACT_PAGE);
    ASSERT_NE(contract, nullptr);
    EXPECT_TRUE(contract->is_enabled());
    user.show_page(CONTRACT_PAGE);
    EXPECT_EQ(shown_people_page(user), CONTRACT_PAGE);

    // The official picked there: the entry greyed, his details shown and
    // ticked in the tree in its place.
    pick_record(user, RECORD_TYPE_PERSON, official->get_unique_id());
    contract = people_entry(user, CONTRACT_PAGE);
    ASSERT_NE(contract, nullptr);
    EXPECT_FALSE(contract->is_enabled());
    EXPECT_EQ(shown_people_page(user), PERSON_PANEL::DETAIL_PAGE);
    MENU_ITEM* details = people_entry(user, PERSON_PANEL::DETAIL_PAGE);
    ASSERT_NE(details, nullptr);
    EXPECT_TRUE(details->get(four_char_code("tick")).as_bool());
    EXPECT_FALSE(contract->get(four_char_code("tick")).as_bool());
    EXPECT_NE(user.child(four_char_code("frst")), nullptr) << "the details page in sight";

    // A click on the greyed entry shows nothing else.
    auto* tree = dynamic_cast<TREE_MENU*>(user.child(four_char_code("smen")));
    ASSERT_NE(tree, nullptr);
    click_tree_entry(user, *tree, *contract, /*open_folder=*/false);
    EXPECT_EQ(shown_people_page(user), PERSON_PANEL::DETAIL_PAGE);

    // The player again: the entry open again.
    pick_record(user, RECORD_TYPE_PERSON, player->get_unique_id());
    contract = people_entry(user, CONTRACT_PAGE);
    ASSERT_NE(contract, nullptr);
    EXPECT_TRUE(contract->is_enabled());
    user.show_page(CONTRACT_PAGE);
    EXPECT_EQ(shown_people_page(user), CONTRACT_PAGE);
}

// The editor left with an official shown, for the info screen or the
// options, and come back to: the editor screen put back from its saved
// state keeps the official's Contract entry greyed, and a click on it
// still shows nothing else.
TEST(GREYED_CONTROLS, an_officials_contract_entry_stays_greyed_back_from_the_info_and_options_screens)
{
    struct WAY {
        const char* name;
        uint32_t item; // of the Editor menu
        const char* back; // the button of the screen it opens that comes back
    };
    const WAY ways[] = {
        { "Editor, Info, Back to Editor", four_char_code("ibtn"), "fini" },
        { "Editor, Options..., Cancel", four_char_code("edop"), "cncl" },
    };
    LOADED_EDITOR world;
    ASSERT_TRUE(world.loaded);
    USER user(world);
    const PERSON* official = first_person_of_kind(world.rig.world.database, PERSON_KIND::OFFICIAL);
    ASSERT_NE(official, nullptr);
    user.open("prsp", nullptr);
    pick_record(user, RECORD_TYPE_PERSON, official->get_unique_id());
    ASSERT_NE(people_entry(user, CONTRACT_PAGE), nullptr);
    ASSERT_FALSE(people_entry(user, CONTRACT_PAGE)->is_enabled());
    for (const WAY& way : ways) {
        SCOPED_TRACE(way.name);
        choose_from_menu_bar(user, four_char_code("edpr"), way.item);
        ASSERT_EQ(user.screen(), nullptr) << "another screen";
        user.tick(5);
        WIDGET* back = get_current_screen()->find_child(code_of(way.back));
        ASSERT_NE(back, nullptr);
        user.click(back);
        user.tick();
        ASSERT_NE(user.screen(), nullptr) << "back on the editor screen";
        ASSERT_EQ(shown_record(user), official);
        MENU_ITEM* contract = people_entry(user, CONTRACT_PAGE);
        ASSERT_NE(contract, nullptr);
        EXPECT_FALSE(contract->is_enabled()) << "the entry drawn greyed";
        auto* tree = dynamic_cast<TREE_MENU*>(user.child(four_char_code("smen")));
        ASSERT_NE(tree, nullptr);
        click_tree_entry(user, *tree, *contract, /*open_folder=*/true);
        EXPECT_EQ(shown_people_page(user), PERSON_PANEL::DETAIL_PAGE);
        EXPECT_FALSE(people_entry(user, CONTRACT_PAGE)->is_enabled());
    }
}

TEST(GREYED_CONTROLS, what_only_a_full_contract_keeps_is_greyed_for_a_player_under_another_kind)
{
    LOADED_EDITOR world;
    ASSERT_TRUE(world.loaded);
    const auto hearing = world.hear_the_editor();
    USER user(world);
    DATABASE& database = world.rig.world.database;
    PERSON* player = first_person_of_kind(database, PERSON_KIND::PLAYER);
    ASSERT_NE(player, nullptr);
    const CONTRACT* contract = club_contract_of(*player);
    ASSERT_NE(contract, nullptr);
    ASSERT_NE(contract->get_contract_type(), CONTRACT::TYPE_FULL) << "the sample's first player is on trial";
    show_contract_page(user, *player);
    ASSERT_EQ(shown_people_page(user), CONTRACT_PAGE);
    const auto loaded = shown_fields(user);
    const int16_t start = steps_taken(world);

    // Each tick clicked as the user clicks it, and for the co-owner the
    // Choose button it brings and a club picked, as the user goes on.
    const CLUB* other_club = nullptr;
    for (int32_t i = 0; i < database.get_table(RECORD_TYPE_CLUB)->get_count() && !other_club; ++i)
        if (const auto* club = dynamic_cast<const CLUB*>(database.get_table(RECORD_TYPE_CLUB)->get_record(i));
            club && club != player->get_club() && club->get_first_team())
            other_club = club;
    ASSERT_NE(other_club, nullptr);
    for (const char* id : { "futi", "cjsv", "cjev", "coov" }) {
        SCOPED_TRACE(id);
        auto* tick = dynamic_cast<CHECK_BOX*>(user.child(code_of(id)));
        ASSERT_NE(tick, nullptr);
        EXPECT_FALSE(tick->is_enabled()) << "open to a change the record refuses";
        const int32_t state = tick->get_state();
        user.scroll_into_sight(tick);
        user.click(tick);
        if (WIDGET* choose = user.child(four_char_code("coob")); choose && choose->is_enabled()) {
            user.click(choose);
            if (open_chooser(user))
                pick_in_chooser(user, *other_club);
            if (world.rig.top_dialog())
                world.answer("ok  ");
        }
        EXPECT_EQ(tick->get_state(), state) << "the tick shows what the record never took";
        EXPECT_EQ(steps_taken(world), start);
    }
    EXPECT_EQ(user.child(four_char_code("coob")), nullptr) << "no Choose button for a co-owner";

    // The contract's own dates are shown, greyed: a click opens no dialog.
    for (const char* id : { "cljs", "clje" }) {
        WIDGET* label = user.child(code_of(id));
        ASSERT_NE(label, nullptr) << id;
        EXPECT_FALSE(label->is_enabled()) << id;
        EXPECT_NE(text_in(label), "Not Set") << id;
        user.click(label);
        EXPECT_EQ(world.rig.top_dialog(), nullptr) << id << " opened a date dialog";
    }
    // The release fee: greyed, and typing after a click reaches nothing.
    WIDGET* fee = user.child(four_char_code("mire"));
    ASSERT_NE(fee, nullptr);
    EXPECT_FALSE(fee->is_enabled());
    const std::string fee_shown = text_in(fee);
    user.scroll_into_sight(fee);
    user.click(fee);
    user.type("5000");
    user.key(INPUT_EVENT::KEY_RETURN);
    EXPECT_EQ(text_in(fee), fee_shown);
    EXPECT_EQ(steps_taken(world), start);
    EXPECT_FALSE(world.rig.world.editor.is_modified());

    // Another player shown, then him again: the page as it was.
    const PERSON* another = first_person_of_kind(database, PERSON_KIND::PLAYER_AND_NON_PLAYER);
    ASSERT_NE(another, nullptr);
    pick_record(user, RECORD_TYPE_PERSON, another->get_unique_id());
    pick_record(user, RECORD_TYPE_PERSON, player->get_unique_id());
    EXPECT_EQ(shown_fields(user), loaded);

    // Saved, the files are the loaded ones; loaded again, the page is the
    // same, greyed as before.
    const int32_t player_id = player->get_unique_id();
    save_as_a_user(user, world);
    EXPECT_TRUE(world.folder_as_loaded()) << "the save changed the files";
    open_as_a_user(world, world.scratch.folder());
    finish_the_pass(world);
    ASSERT_TRUE(world.rig.world.editor.is_loaded());
    player = dynamic_cast<PERSON*>(database.get_table(RECORD_TYPE_PERSON)->find_record_by_id(player_id));
    ASSERT_NE(player, nullptr);
    show_contract_page(user, *player);
    EXPECT_EQ(shown_fields(user), loaded);
}

TEST(GREYED_CONTROLS, a_co_owner_the_record_refuses_is_told_and_the_tick_shows_the_record_again)
{
    LOADED_EDITOR world;
    ASSERT_TRUE(world.loaded);
    const auto hearing = world.hear_the_editor();
    USER user(world);
    DATABASE& database = world.rig.world.database;
    // A player under a full contract with his club, co-owned by none.
    PERSON* player = first_under_full_contract(database, [](const PERSON& person) { return person.is_player(); });
    ASSERT_NE(player, nullptr);
    // His own club, which cannot co-own him, and another with a first
    // team, which can.
    const CLUB* own = player->get_club();
    ASSERT_NE(own, nullptr);
    const CLUB* other = nullptr;
    const DATABASE_TABLE_BASE* clubs = database.get_table(RECORD_TYPE_CLUB);
    for (int32_t i = 0; i < clubs->get_count() && !other; ++i)
        if (const auto* club = dynamic_cast<const CLUB*>(clubs->get_record(i));
            club && club != own && club->get_first_team())
            other = club;
    ASSERT_NE(other, nullptr);
    show_contract_page(user, *player);
    ASSERT_EQ(shown_people_page(user), CONTRACT_PAGE);
    const auto loaded = shown_fields(user);
    const int16_t start = steps_taken(world);
    auto* tick = dynamic_cast<CHECK_BOX*>(user.child(four_char_code("coov")));
    ASSERT_NE(tick, nullptr);
    ASSERT_TRUE(tick->is_enabled());
    ASSERT_EQ(tick->get_state(), CHECK_BOX::OFF);

    // Ticked, Choose, his own club picked: refused, and said so.
    user.click(tick);
    WIDGET* choose = user.child(four_char_code("coob"));
    ASSERT_NE(choose, nullptr) << "ticking offers Choose";
    user.click(choose);
    pick_in_chooser(user, *own);
    EXPECT_EQ(world.question_title(), "Cannot Co-own");
    EXPECT_NE(world.question_text().find(plain_text(own->short_name)), std::string::npos) << world.question_text();
    if (world.rig.top_dialog())
        world.answer("ok  ");
    EXPECT_EQ(tick->get_state(), CHECK_BOX::OFF) << "the tick shows a co-owner the record refused";
    EXPECT_EQ(text_in(user.child(four_char_code("coow"))), "Is Not Co-owned By Any Club");
    EXPECT_EQ(user.child(four_char_code("coob")), nullptr) << "Choose stays after the refusal";
    EXPECT_EQ(open_chooser(user), nullptr) << "the chooser stays open";
    EXPECT_EQ(steps_taken(world), start);
    EXPECT_FALSE(world.rig.world.editor.is_modified());
    EXPECT_EQ(shown_fields(user), loaded);

    // The next try goes as before: a club with a first team is taken.
    user.click(tick);
    choose = user.child(four_char_code("coob"));
    ASSERT_NE(choose, nullptr);
    user.click(choose);
    pick_in_chooser(user, *other);
    EXPECT_EQ(world.rig.top_dialog(), nullptr);
    EXPECT_EQ(tick->get_state(), CHECK_BOX::ON);
    EXPECT_EQ(text_in(user.child(four_char_code("coow"))), plain_text(other->short_name));
    EXPECT_NE(steps_taken(world), start);

    // Undone with one Ctrl+Z, the page and the saved files are the loaded
    // ones.
    user.chord(u'z', INPUT_EVENT::CONTROL);
    EXPECT_FALSE(world.rig.world.editor.can_undo());
    EXPECT_EQ(shown_fields(user), loaded);
    save_as_a_user(user, world);
    EXPECT_TRUE(world.folder_as_loaded()) << "the save changed the files";
}

TEST(GREYED_CONTROLS, a_player_leaving_his_club_and_joining_one_finds_his_contracts_terms_greyed_and_open_at_once)
{
    LOADED_EDITOR world;
    ASSERT_TRUE(world.loaded);
    const auto hearing = world.hear_the_editor();
    USER user(world);
    DATABASE& database = world.rig.world.database;
    // A player who can be co-owned: under a full contract with his club.
    PERSON* player = first_under_full_contract(
        database, [](PERSON& person) { return !person.is_non_player() && person.as_actual_player(); });
    ASSERT_NE(player, nullptr);
    show_contract_page(user, *player);
    ASSERT_EQ(shown_people_page(user), CONTRACT_PAGE);
    const auto expect_open = [&](bool open, const char* when) {
        for (const char* id : { "futi", "mire", "coov" }) {
            WIDGET* control = user.child(code_of(id));
            ASSERT_NE(control, nullptr) << id;
            EXPECT_EQ(control->is_enabled(), open) << id << " " << when;
        }
        // What the page shows is what showing him again shows.
        std::string difference;
        EXPECT_TRUE(pages_show(user, *player, difference)) << when << ": " << difference;
    };
    expect_open(true, "under his full contract");

    // Club unticked: he leaves it, and his contract with it ends.
    user.click(user.child(four_char_code("clbv")));
    ASSERT_EQ(player->get_club_team(), nullptr);
    ASSERT_EQ(club_contract_of(*player), nullptr);
    expect_open(false, "once he left his club");

    // Club ticked, Choose, the first club's first team of the list picked.
    user.click(user.child(four_char_code("clbv")));
    WIDGET* choose = user.child(four_char_code("clob"));
    ASSERT_NE(choose, nullptr) << "ticking offers Choose";
    user.click(choose);
    DATA_ITEM_PANEL* teams = open_chooser(user);
    ASSERT_NE(teams, nullptr);
    DATA_ITEM_LIST* offered = teams->get_data_item_list();
    const TEAM* team = nullptr;
    for (int32_t i = 0; i < offered->get_entry_count() && !team; ++i)
        if (const auto* candidate = dynamic_cast<const TEAM*>(
                world.rig.world.editor.find_record(RECORD_TYPE_TEAM, offered->get_or_create_option(i)->id));
            candidate && candidate->get_club() && candidate->get_club()->get_first_team() == candidate)
            team = candidate;
    ASSERT_NE(team, nullptr);
    pick_in_chooser(user, *team);
    if (world.rig.top_dialog())
        world.answer("yes ");
    ASSERT_EQ(player->get_club_team(), team);
    ASSERT_NE(full_club_contract_of(*player), nullptr) << "the move gives him a full contract";
    expect_open(true, "once he joined a club");
}

// A link's tick on a player's Contract page only offers its Choose button.
// Ticked, and its chooser opened and closed without a pick (Choose clicked
// again, Escape), the tick is clear again, as the record holds nothing for
// it and nothing was stored; a club picked, it shows the record's club,
// the chooser closed or not. The Co-owned tick stayed ticked with no club,
// and so did the Club tick of a player who had left his club, until he was
// shown again.
TEST(GREYED_CONTROLS, a_tick_whose_chooser_closes_without_a_pick_shows_what_the_record_holds)
{
    enum class CLOSE { CHOOSE_AGAIN, ESCAPE };
    struct CASE {
        const char* name;
        const char* tick;
        const char* choose;
        const char* label;
        bool leave_his_club_first;
        bool pick;
        CLOSE close;
        const char* label_after; // null: the club picked
    };
    const CASE cases[] = {
        { "Co-owned, Choose clicked again", "coov", "coob", "coow", false, false, CLOSE::CHOOSE_AGAIN,
            "Is Not Co-owned By Any Club" },
        { "Co-owned, Escape", "coov", "coob", "coow", false, false, CLOSE::ESCAPE, "Is Not Co-owned By Any Club" },
        { "Co-owned, a club picked, Choose clicked again", "coov", "coob", "coow", false, true, CLOSE::CHOOSE_AGAIN,
            nullptr },
        { "Club, his club left first, Choose clicked again", "clbv", "clob", "club", true, false, CLOSE::CHOOSE_AGAIN,
            "Has No Club Contract" },
        { "Club, his club left first, Escape", "clbv", "clob", "club", true, false, CLOSE::ESCAPE,
            "Has No Club Contract" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        LOADED_EDITOR world;
        ASSERT_TRUE(world.loaded);
        const auto hearing = world.hear_the_editor();
        USER user(world);
        DATABASE& database = world.rig.world.database;
        // A player under a full contract with his club, co-owned by none,
        // and a club with a first team that can co-own him.
        PERSON* player = first_under_full_contract(database, [](const PERSON& person) { return person.is_player(); });
        ASSERT_NE(player, nullptr);
        const CLUB* other = nullptr;
        const DATABASE_TABLE_BASE* clubs = database.get_table(RECORD_TYPE_CLUB);
        for (int32_t i = 0; i < clubs->get_count() && !other; ++i)
            if (const auto* club = dynamic_cast<const CLUB*>(clubs->get_record(i));
                club && club != player->get_club() && club->get_first_team())
                other = club;
        ASSERT_NE(other, nullptr);
        show_contract_page(user, *player);
        ASSERT_EQ(shown_people_page(user), CONTRACT_PAGE);
        auto* tick = dynamic_cast<CHECK_BOX*>(user.child(code_of(c.tick)));
        ASSERT_NE(tick, nullptr);
        if (c.leave_his_club_first) {
            user.click(tick);
            ASSERT_EQ(player->get_club_team(), nullptr) << "he left his club";
        }
        ASSERT_EQ(tick->get_state(), CHECK_BOX::OFF);
        const int16_t before = steps_taken(world);

        user.click(tick);
        ASSERT_EQ(tick->get_state(), CHECK_BOX::ON);
        WIDGET* choose = user.child(code_of(c.choose));
        ASSERT_NE(choose, nullptr) << "ticking offers Choose";
        user.click(choose);
        ASSERT_NE(open_chooser(user), nullptr) << "the chooser opened";
        if (c.pick)
            pick_in_chooser(user, *other);
        if (c.close == CLOSE::ESCAPE) {
            user.key(INPUT_EVENT::KEY_ESCAPE);
        } else {
            ASSERT_NE(user.child(code_of(c.choose)), nullptr);
            user.click(user.child(code_of(c.choose)));
        }
        EXPECT_EQ(open_chooser(user), nullptr) << "the chooser closed";
        if (c.label_after) {
            EXPECT_EQ(tick->get_state(), CHECK_BOX::OFF) << "the tick shows what the record holds";
            EXPECT_EQ(text_in(user.child(code_of(c.label))), c.label_after);
            EXPECT_EQ(user.child(code_of(c.choose)), nullptr) << "Choose goes with the tick";
            EXPECT_EQ(steps_taken(world), before) << "nothing stored";
        } else {
            EXPECT_EQ(tick->get_state(), CHECK_BOX::ON) << "the tick shows the club picked";
            EXPECT_EQ(text_in(user.child(code_of(c.label))), plain_text(other->short_name));
            EXPECT_NE(steps_taken(world), before);
        }
        // What the page shows is what showing him again shows.
        std::string difference;
        EXPECT_TRUE(pages_show(user, *player, difference)) << difference;
    }
}
