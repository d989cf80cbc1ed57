// The record choosers of the club's and its further team's Details pages,
// on a copy of the sample in the program's window, as a user meets them:
// Clubs, the club clicked in the record list, its page clicked in the
// Records tree, the group's tick and Choose button clicked and a row of the
// chooser clicked. A pick stores what the same change made without the
// page stores (Ctrl+S gives the same files) and nothing else; Ctrl+Z until
// there is nothing left to undo, then Ctrl+S, gives back the loaded files
// byte for byte. The team's Stadium tick stores what it shows: a ground of
// the team's own goes back to the club's, and a team with none keeps its
// tick, with no undo step. A pick's steps undone one at a time each give
// back what the step before left (a rent, a ground of the team's own, the
// club's nation): undo and redo write the picked field alone, the changes
// it brought having steps of their own.
#include "database/code/records/clubs/club.h"
#include "database/code/records/clubs/stadium.h"
#include "database/code/records/clubs/stadium_change.h"
#include "database/code/records/clubs/team.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/records/people/person.h"
#include "database/code/records/people/person_names.h"
#include "database/code/records/people/relationship.h"
#include "database/code/rules/transfer_info.h"
#include "database/code/records/clubs/nation.h"
#include "database/editor/database_edit_history.h"
#include "database/editor/dialogs/data_item_dialog.h"
#include "database/editor/panels/clubs/club_finance_panel.h"
#include "database/editor/panels/clubs/club_panel.h"
#include "database/editor/panels/clubs/club_stadium_panel.h"
#include "database/editor/panels/nations/competition_team_panel.h"
#include "database/editor/setters/person_move_setter_list.h"
#include "database/editor/setters/record_holder_setter_list.h"
#include "database/editor/tests/club_page_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

FOLDER_FILES saved_files(LOADED_EDITOR& world)
{
    return files_of_folder(world.scratch.path);
}

// Ctrl+S as the user presses it, and the save run to its end.
void save_as_a_user(USER& user, LOADED_EDITOR& world)
{
    ASSERT_TRUE(world.rig.world.editor.is_modified()) << "there is something to save";
    user.chord(u's', INPUT_EVENT::CONTROL);
    finish_the_pass(world);
    ASSERT_FALSE(world.rig.world.editor.is_modified()) << "Ctrl+S saved";
}

DATABASE& database_of(LOADED_EDITOR& world)
{
    return world.rig.world.database;
}

const TEAM* team_at(const CLUB& club, int32_t position)
{
    return position < club.get_team_count() ? club.get_team(position) : nullptr;
}

STADIUM* own_ground(const TEAM& team)
{
    return static_cast<STADIUM*>(const_cast<TEAM&>(team).get_stadium_reference().get());
}

// One pick: on the Details page of the club (position 0) or of its team;
// the record picked, found in the loaded database; the same change made
// without the page on a fresh load of the sample, given the club there and
// the record to pick there.
struct PICK {
    const char* name;
    int32_t position;
    const char* tick;
    const char* button;
    std::function<const DATABASE_RECORD*(DATABASE&, CLUB&)> target;
    std::function<void(DATABASE_EDITOR&, CLUB&, DATABASE_RECORD&)> same_change;
};

// A member of staff the manager chooser offers who is not the club's manager.
PERSON* another_manager(DATABASE& database, CLUB& club)
{
    return first_record<PERSON>(database, RECORD_TYPE_PERSON, [&](PERSON& person) {
        return person.is_non_player() && !person.is_player() && &person != club.get_manager_checked()
            && person.get_club() != &club;
    });
}

PERSON* a_player_of_another_club(DATABASE& database, CLUB& club)
{
    return first_record<PERSON>(database, RECORD_TYPE_PERSON,
        [&](PERSON& person) { return person.is_player() && person.get_club() && person.get_club() != &club; });
}

void set_holder(DATABASE_EDITOR& editor, CLUB& club, PERSON& person, FIELD_SETTER first_name,
    FIELD_SETTER second_name, FIELD_SETTER holder)
{
    // The names the person has, then the id, as the page stores them.
    if (const PERSON_NAME* name = person.get_first_name()) {
        TYPED_VALUE first(name->get_name());
        first_name(editor, &club, &first, false);
    }
    if (const PERSON_NAME* name = person.get_second_name()) {
        TYPED_VALUE second(name->get_name());
        second_name(editor, &club, &second, false);
    }
    TYPED_VALUE id(person.get_unique_id());
    holder(editor, &club, &id, false);
}

const PICK PICKS[] = {
    { "the team's ground: one its owner keeps", 1, "stav", "stob",
        [](DATABASE& database, CLUB& club) -> const DATABASE_RECORD* {
            return first_record<STADIUM>(database, RECORD_TYPE_STADIUM, [&](STADIUM& ground) {
                return ground.get_owner() && ground.get_owner() != &club && &ground != club.get_stadium();
            });
        },
        [](DATABASE_EDITOR&, CLUB& club, DATABASE_RECORD& ground) {
            club.get_team(1)->get_stadium_reference().set(&ground);
        } },
    { "the team's ground: one nobody owns, which becomes the club's", 1, "stav", "stob",
        [](DATABASE& database, CLUB& club) -> const DATABASE_RECORD* {
            return first_record<STADIUM>(database, RECORD_TYPE_STADIUM,
                [&](STADIUM& ground) { return !ground.get_owner() && &ground != club.get_stadium(); });
        },
        [](DATABASE_EDITOR&, CLUB& club, DATABASE_RECORD& ground) {
            club.get_team(1)->get_stadium_reference().set(&ground);
            static_cast<STADIUM&>(ground).set_owner(&club);
        } },
    { "the team's last division", 1, "ldvv", "ldob",
        [](DATABASE& database, CLUB& club) -> const DATABASE_RECORD* {
            const TEAM* team = club.get_team(1);
            return first_record<COMP>(
                database, RECORD_TYPE_COMP, [&](COMP& comp) { return &comp != team->get_last_division(); });
        },
        [](DATABASE_EDITOR&, CLUB& club, DATABASE_RECORD& comp) {
            club.get_team(1)->get_last_division_reference().set(&comp);
        } },
    { "the team's manager", 1, "mngv", "maob",
        [](DATABASE& database, CLUB& club) -> const DATABASE_RECORD* { return another_manager(database, club); },
        [](DATABASE_EDITOR& editor, CLUB& club, DATABASE_RECORD& person) {
            TYPED_VALUE index(person.get_table_index());
            set_team_manager(editor, club.get_team(1), &index, false);
        } },
    { "the club's manager", 0, "mngv", "mgob",
        [](DATABASE& database, CLUB& club) -> const DATABASE_RECORD* { return another_manager(database, club); },
        [](DATABASE_EDITOR& editor, CLUB& club, DATABASE_RECORD& person) {
            TYPED_VALUE index(person.get_table_index());
            set_team_manager(editor, club.find_team_by_type(TEAM_TYPE_MAIN), &index, false);
        } },
    { "the club's appearances record holder", 0, "mapv", "maob",
        [](DATABASE& database, CLUB& club) -> const DATABASE_RECORD* {
            return a_player_of_another_club(database, club);
        },
        [](DATABASE_EDITOR& editor, CLUB& club, DATABASE_RECORD& person) {
            set_holder(editor, club, static_cast<PERSON&>(person), &set_club_appearances_record_first_name,
                &set_club_appearances_record_second_name, &set_club_appearances_record_holder);
        } },
    { "the club's goals record holder", 0, "mgov", "moob",
        [](DATABASE& database, CLUB& club) -> const DATABASE_RECORD* {
            return a_player_of_another_club(database, club);
        },
        [](DATABASE_EDITOR& editor, CLUB& club, DATABASE_RECORD& person) {
            set_holder(editor, club, static_cast<PERSON&>(person), &set_club_goals_record_first_name,
                &set_club_goals_record_second_name, &set_club_goals_record_holder);
        } },
};

} // namespace

TEST(DETAIL_PAGE_CHOOSERS, a_pick_stores_only_its_field_and_undo_gives_back_the_loaded_files_byte_for_byte)
{
    for (const PICK& pick : PICKS) {
        SCOPED_TRACE(pick.name);
        FOLDER_FILES picked;
        int32_t club_id = -1;
        int32_t target_id = -1;
        int32_t target_type = -1;
        {
            LOADED_EDITOR world;
            ASSERT_TRUE(world.loaded);
            const auto hearing = world.hear_the_editor();
            USER user(world);
            CLUB* club = club_named(database_of(world), CLUB_NAME);
            ASSERT_NE(club, nullptr);
            ASSERT_GE(club->get_team_count(), 2);
            const DATABASE_RECORD* target = pick.target(database_of(world), *club);
            ASSERT_NE(target, nullptr) << "the sample offers a record to pick";
            club_id = club->get_unique_id();
            target_id = target->get_unique_id();
            target_type = world.rig.world.editor.find_record_type(target);
            const TEAM* team = team_at(*club, pick.position);
            const uint8_t home_day = team->homd;

            ASSERT_TRUE(show_details(user, *club, pick.position));
            pick_in_chooser(user, pick.tick, pick.button, *target);
            ASSERT_TRUE(world.rig.world.editor.can_undo()) << "the pick is an undo step";
            EXPECT_TRUE(ticked(user.child(code_of(pick.tick)))) << "the page shows the link";
            EXPECT_EQ(team->homd, home_day);
            save_as_a_user(user, world);
            picked = saved_files(world);

            undo_everything(user, world);
            save_as_a_user(user, world);
            EXPECT_TRUE(world.folder_as_loaded()) << "undo gave back every field";
        }
        // The same change without the page, on a fresh load.
        LOADED_EDITOR world;
        ASSERT_TRUE(world.loaded);
        USER user(world);
        DATABASE& database = database_of(world);
        auto* club = dynamic_cast<CLUB*>(database.get_table(RECORD_TYPE_CLUB)->find_record_by_id(club_id));
        DATABASE_RECORD* target = database.get_table(target_type)->find_record_by_id(target_id);
        ASSERT_NE(club, nullptr);
        ASSERT_NE(target, nullptr);
        pick.same_change(world.rig.world.editor, *club, *target);
        world.rig.world.editor.set_modified(true);
        save_as_a_user(user, world);
        EXPECT_TRUE(same_folder_files(saved_files(world), picked)) << "the pick changed what its field names alone";
    }
}

// The Stadium tick of a team that plays at its club's ground stays ticked
// and leaves nothing to undo; once the team has a ground of its own,
// unticking it is one step that sends the team back to the club's ground,
// which the page shows, shows again, and a save and a load keep; its undo
// gives the team's own ground back.
TEST(DETAIL_PAGE_CHOOSERS, the_team_stadium_tick_sends_a_ground_of_its_own_back_to_the_clubs)
{
    LOADED_EDITOR world;
    ASSERT_TRUE(world.loaded);
    const auto hearing = world.hear_the_editor();
    USER user(world);
    DATABASE_EDITOR& editor = world.rig.world.editor;
    CLUB* club = club_named(database_of(world), CLUB_NAME);
    ASSERT_NE(club, nullptr);
    TEAM* team = club->get_team(1);
    STADIUM* club_ground = club->get_stadium();
    ASSERT_NE(club_ground, nullptr);
    ASSERT_EQ(own_ground(*team), nullptr) << "the team plays at the club's ground";
    const auto label = [&] { return text_in(user.child(four_char_code("stad"))); };
    const auto tick = [&] { return user.child(four_char_code("stav")); };
    const std::string club_ground_name = plain_text(club_ground->get_name());
    ASSERT_TRUE(show_details(user, *club, 1));
    ASSERT_TRUE(ticked(tick()));
    ASSERT_EQ(label(), club_ground_name);

    // Nothing of its own to clear.
    user.click(tick());
    EXPECT_TRUE(ticked(tick()));
    EXPECT_EQ(label(), club_ground_name);
    EXPECT_FALSE(editor.can_undo()) << "no step";
    EXPECT_FALSE(editor.is_modified());

    // A ground of its own, then unticked.
    STADIUM* ground = first_record<STADIUM>(database_of(world), RECORD_TYPE_STADIUM,
        [&](STADIUM& stadium) { return &stadium != club_ground && stadium.get_owner(); });
    ASSERT_NE(ground, nullptr);
    pick_in_chooser(user, "stav", "stob", *ground);
    ASSERT_EQ(own_ground(*team), ground);
    EXPECT_EQ(label(), plain_text(ground->get_name()));
    const int16_t picked = editor.get_history()->get_step_position();
    user.click(tick());
    EXPECT_EQ(own_ground(*team), nullptr) << "stored";
    EXPECT_NE(editor.get_history()->get_step_position(), picked) << "one step";
    EXPECT_TRUE(ticked(tick())) << "the team plays at the club's ground";
    EXPECT_EQ(label(), club_ground_name);

    // Shown again: the club's Details page, then the team's once more.
    ASSERT_TRUE(show_details(user, *club, 0));
    ASSERT_TRUE(show_details(user, *club, 1));
    EXPECT_TRUE(ticked(tick()));
    EXPECT_EQ(label(), club_ground_name);

    // Undone and redone through the keys.
    user.chord(u'z', INPUT_EVENT::CONTROL);
    EXPECT_EQ(own_ground(*team), ground);
    EXPECT_EQ(label(), plain_text(ground->get_name()));
    user.chord(u'y', INPUT_EVENT::CONTROL);
    EXPECT_EQ(own_ground(*team), nullptr);
    EXPECT_EQ(label(), club_ground_name);

    // Saved and loaded.
    const int32_t club_id = club->get_unique_id();
    save_as_a_user(user, world);
    open_as_a_user(world, world.scratch.folder());
    finish_the_pass(world);
    ASSERT_TRUE(editor.is_loaded());
    CLUB* loaded = dynamic_cast<CLUB*>(database_of(world).get_table(RECORD_TYPE_CLUB)->find_record_by_id(club_id));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(own_ground(*loaded->get_team(1)), nullptr);
    ASSERT_TRUE(show_details(user, *loaded, 1));
    EXPECT_TRUE(ticked(tick()));
    EXPECT_EQ(label(), plain_text(loaded->get_stadium()->get_name()));
}

// [SECTION] Undo and redo write the picked field alone
//
// A pick's group holds a step for each change it brought (the ground's new
// owner, the club's new nation); undo and redo replay every step, so the
// setter replayed writes its own field alone. A replay that made the
// changes a pick makes would change what a step of its own, earlier or
// later, keeps: Ctrl+Z one step at a time shows it.

namespace {

// The ground the team plays at as the page and the records show it: the
// page's label and rent tick, the team's own ground (none: it plays at its
// club's), the ground it plays at and that ground's owner.
std::string ground_seen(USER& user, const TEAM& team)
{
    const STADIUM* own = own_ground(team);
    const STADIUM* ground = team.get_stadium();
    const auto* owner = ground ? dynamic_cast<const CLUB*>(ground->get_owner()) : nullptr;
    return "page: " + text_in(user.child(four_char_code("stad")))
        + (ticked(user.child(four_char_code("rent"))) ? " (rent ticked)" : " (rent clear)") + "; own ground: "
        + (own ? plain_text(own->get_name()) : std::string("none")) + "; plays at: "
        + (ground ? plain_text(ground->get_name()) : std::string("none")) + " owned by "
        + (owner ? plain_text(owner->short_name) : ground && ground->get_owner() ? "another record" : "nobody");
}

STADIUM* ground_nobody_owns(DATABASE& database, const std::vector<const STADIUM*>& besides)
{
    return first_record<STADIUM>(database, RECORD_TYPE_STADIUM, [&](STADIUM& ground) {
        return !ground.get_owner() && std::find(besides.begin(), besides.end(), &ground) == besides.end();
    });
}

// Ctrl+Z until Undo greys, one step at a time, the last first: after each,
// with the page shown again (an undo shows the record of its step's last
// change, the ground for its owner), `seen` reads what it read before
// that step. Then Ctrl+S saves the loaded files.
void undo_step_by_step(USER& user, LOADED_EDITOR& world, const std::vector<std::string>& before_each_step,
    const std::function<void()>& show_again, const std::function<std::string()>& seen)
{
    int32_t pressed = 0;
    for (auto wanted = before_each_step.rbegin(); wanted != before_each_step.rend(); ++wanted) {
        ASSERT_TRUE(world.rig.world.editor.can_undo());
        user.chord(u'z', INPUT_EVENT::CONTROL);
        show_again();
        EXPECT_EQ(seen(), *wanted) << "Ctrl+Z number " << ++pressed;
    }
    EXPECT_FALSE(world.rig.world.editor.can_undo()) << "Undo greys";
    save_as_a_user(user, world);
    EXPECT_TRUE(world.folder_as_loaded()) << "undo gave back every field";
}

} // namespace

// A ground the club or its team pays rent for (nobody owns it), another
// ground picked on the page, then Ctrl+Z: the rent comes back, the ground
// owned by nobody again. A replay that gave the ground nobody owns to the
// club, as the user's pick does, took the rent away.
TEST(DETAIL_PAGE_CHOOSERS, undoing_a_ground_pick_gives_back_the_rent)
{
    struct CASE {
        const char* name;
        std::function<CLUB*(DATABASE&)> club;
        int32_t position; // the club's first team (its Stadium page) or its B team (its Details page)
        bool pick_first; // a ground nobody owns picked first, which becomes the club's
        bool tick_rent; // the rent ticked on the page first
    };
    const auto renting = [](DATABASE& database) { return club_named(database, CLUB_NAME); };
    const CASE cases[] = {
        { "a club that rents its ground", renting, 0, false, false },
        { "a club that owns its ground, Rented ticked",
            [](DATABASE& database) {
                return first_record<CLUB>(database, RECORD_TYPE_CLUB, [](CLUB& club) {
                    return club.get_stadium() && club.get_stadium()->get_owner() == &club;
                });
            },
            0, false, true },
        { "a B team given a ground of its own, Pays Rent ticked", renting, 1, true, true },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        LOADED_EDITOR world;
        ASSERT_TRUE(world.loaded);
        const auto hearing = world.hear_the_editor();
        USER user(world);
        DATABASE& database = database_of(world);
        CLUB* club = c.club(database);
        ASSERT_NE(club, nullptr);
        const TEAM* team = team_at(*club, c.position);
        ASSERT_NE(team, nullptr);
        const char* tick = c.position > 0 ? "stav" : "stmv";
        const auto show_page = [&] {
            ASSERT_TRUE(show_ground_page(user, *club, c.position));
        };
        const auto seen = [&] { return ground_seen(user, *team); };
        show_page();
        std::vector<std::string> before_each_step;
        if (c.pick_first) {
            STADIUM* first = ground_nobody_owns(database, { club->get_stadium() });
            ASSERT_NE(first, nullptr);
            before_each_step.push_back(seen());
            pick_in_chooser(user, tick, "stob", *first);
            ASSERT_EQ(first->get_owner(), club) << "the ground nobody owned is the club's";
        }
        WIDGET* rent = user.child(four_char_code("rent"));
        ASSERT_NE(rent, nullptr);
        if (c.tick_rent) {
            ASSERT_FALSE(ticked(rent));
            before_each_step.push_back(seen());
            user.scroll_into_sight(rent);
            user.click(rent);
        }
        STADIUM* rented = team->get_stadium();
        ASSERT_TRUE(ticked(rent)) << "the rent is paid";
        ASSERT_EQ(rented->get_owner(), nullptr) << "for a ground nobody owns";
        STADIUM* other = ground_nobody_owns(database, { rented, club->get_stadium() });
        ASSERT_NE(other, nullptr);
        before_each_step.push_back(seen());
        pick_in_chooser(user, tick, "stob", *other);
        ASSERT_EQ(team->get_stadium(), other) << "picked";
        EXPECT_EQ(other->get_owner(), club) << "the ground nobody owned is the club's";
        undo_step_by_step(user, world, before_each_step, show_page, seen);
    }
}

namespace {

// What the user sees of the page: the record-type page's title, the inner
// page shown (with the team a team page shows) and the ground its label
// names.
std::string page_on_screen(USER& user)
{
    EDITOR_PANEL* panel = user.screen()->get_current_panel();
    if (!panel)
        return "no page";
    const uint32_t inner = panel->get_property_value(PAGED_RECORD_PANEL::SHOWN_PAGE).as_unsigned_long();
    const WIDGET* team_page = user.child(CLUB_PANEL::TEAM_DETAIL_PAGE);
    return plain_text(panel->get_title()) + ": " + name_of(shown_record(user)) + " / " + id_text(inner)
        + (team_page ? " of team " + std::to_string(team_page->get_property_value(CLUB_PANEL::TEAM_POSITION).as_long())
                     : "")
        + " / ground " + text_in(user.child(four_char_code("stad")))
        + (ticked(user.child(four_char_code("rent"))) ? " (rent ticked)" : " (rent clear)");
}

// A club that rents its ground (nobody owns it) and plans no change of
// ground.
CLUB* renting_club_without_plans(DATABASE& database)
{
    const DATABASE_TABLE_BASE* changes = database.get_table(RECORD_TYPE_STADIUM_CHANGE);
    return first_record<CLUB>(database, RECORD_TYPE_CLUB, [&](CLUB& club) {
        if (!club.get_stadium() || club.get_stadium()->get_owner())
            return false;
        for (int32_t i = 0; changes && i < changes->get_count(); ++i) {
            const auto* change = dynamic_cast<const STADIUM_CHANGE*>(changes->get_record(i));
            if (change && change->get_team() && static_cast<const TEAM*>(change->get_team())->get_club() == &club)
                return false;
        }
        return true;
    });
}

} // namespace

// Ctrl+Z and Ctrl+Y of a ground picked or a rent cleared on a club's page
// leave the user on that page (the club's Stadium page or its team's
// Details page), which shows the ground the step gives back. The step also
// gives the ground its owner or takes him away, and an undo showed the
// record of the step's last change: the ground, on the Stadiums page.
TEST(DETAIL_PAGE_CHOOSERS, undo_and_redo_of_a_ground_change_stay_on_the_page_it_was_made_on)
{
    enum class CHANGE { PICK, RENT };
    struct CASE {
        const char* name;
        std::function<CLUB*(DATABASE&)> club;
        int32_t position; // the club's Stadium page, or its B team's Details page
        CHANGE change;
    };
    const auto with_plans = [](DATABASE& database) { return club_named(database, CLUB_NAME); };
    const CASE cases[] = {
        { "a ground nobody owns picked on the club's Stadium page", with_plans, 0, CHANGE::PICK },
        { "the same, for a club that plans no change of ground", renting_club_without_plans, 0, CHANGE::PICK },
        { "Rented cleared on the club's Stadium page", with_plans, 0, CHANGE::RENT },
        { "the same, for a club that plans no change of ground", renting_club_without_plans, 0, CHANGE::RENT },
        { "a ground nobody owns picked on the B team's Details page", with_plans, 1, CHANGE::PICK },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        LOADED_EDITOR world;
        ASSERT_TRUE(world.loaded);
        const auto hearing = world.hear_the_editor();
        USER user(world);
        DATABASE& database = database_of(world);
        CLUB* club = c.club(database);
        ASSERT_NE(club, nullptr);
        ASSERT_TRUE(show_ground_page(user, *club, c.position));
        const std::string before = page_on_screen(user);
        if (c.change == CHANGE::PICK) {
            STADIUM* ground = ground_nobody_owns(database, { club->get_stadium() });
            ASSERT_NE(ground, nullptr);
            pick_in_chooser(user, c.position > 0 ? "stav" : "stmv", "stob", *ground);
        } else {
            WIDGET* rent = user.child(four_char_code("rent"));
            ASSERT_NE(rent, nullptr);
            ASSERT_TRUE(ticked(rent));
            user.scroll_into_sight(rent);
            user.click(rent);
            ASSERT_FALSE(ticked(rent));
        }
        const std::string after = page_on_screen(user);
        ASSERT_NE(after, before) << "the change shows";
        ASSERT_TRUE(world.rig.world.editor.can_undo());
        user.chord(u'z', INPUT_EVENT::CONTROL);
        EXPECT_EQ(page_on_screen(user), before) << "after Ctrl+Z";
        user.chord(u'y', INPUT_EVENT::CONTROL);
        EXPECT_EQ(page_on_screen(user), after) << "after Ctrl+Y";
    }
}

// The B team's own ground, then the club's ground moved to it, then the
// team's Stadium tick clicked, which sends the team back to the club's
// ground (the same ground, no longer its own): Ctrl+Z gives the team its
// own ground back. A replay that took the ground the team plays at for the
// team's own, as a user's pick of it does, wrote nothing.
TEST(DETAIL_PAGE_CHOOSERS, undoing_a_cleared_ground_that_is_also_the_clubs_gives_it_back)
{
    LOADED_EDITOR world;
    ASSERT_TRUE(world.loaded);
    const auto hearing = world.hear_the_editor();
    USER user(world);
    DATABASE& database = database_of(world);
    CLUB* club = club_named(database, CLUB_NAME);
    ASSERT_NE(club, nullptr);
    const TEAM* team = club->get_team(1);
    STADIUM* ground = first_record<STADIUM>(database, RECORD_TYPE_STADIUM,
        [&](STADIUM& stadium) { return stadium.get_owner() && stadium.get_owner() != club; });
    ASSERT_NE(ground, nullptr);
    const auto show_team = [&] { ASSERT_TRUE(show_details(user, *club, 1)); };
    const auto seen = [&] { return ground_seen(user, *team); };
    std::vector<std::string> before_each_step;

    show_team();
    before_each_step.push_back(seen());
    pick_in_chooser(user, "stav", "stob", *ground);
    ASSERT_EQ(own_ground(*team), ground);
    before_each_step.push_back(seen());
    ASSERT_TRUE(show_club_page(user, *club, 0, "Stadium", "club stadium"));
    pick_in_chooser(user, "stmv", "stob", *ground);
    ASSERT_EQ(club->get_stadium(), ground) << "the club plays there too";
    show_team();
    before_each_step.push_back(seen());
    user.click(user.child(four_char_code("stav")));
    ASSERT_EQ(own_ground(*team), nullptr) << "the team plays at its club's ground";
    ASSERT_EQ(team->get_stadium(), ground);
    undo_step_by_step(user, world, before_each_step, show_team, seen);
}

namespace {

// A club's nation as its Details page and the club show it, the division
// its first team plays in and that division's nation.
std::string nation_seen(USER& user, const CLUB& club)
{
    const TEAM* first = club.find_team_by_type(TEAM_TYPE_MAIN);
    const COMP* division = first ? first->get_division() : nullptr;
    return "page: " + text_in(user.child(four_char_code("natn"))) + "; nation: " + name_of(club.get_nation())
        + "; division: " + name_of(division) + " of " + name_of(division ? division->get_nation() : nullptr);
}

// On the Teams page of the competition, the team's row clicked, Exchange
// Team clicked and the other team picked in the picker: the two teams
// exchange their places.
void exchange_teams_as_a_user(USER& user, const COMP& competition, const TEAM& listed, const TEAM& picked)
{
    user.open("cmpp", "tems");
    pick_record(user, RECORD_TYPE_COMP, competition.get_unique_id());
    auto* page = dynamic_cast<COMPETITION_TEAM_PANEL*>(page_of(user.child(four_char_code("tmtb"))));
    ASSERT_NE(page, nullptr) << "the Teams page";
    const std::vector<int32_t>& teams = page->get_team_list();
    const auto row = std::find(teams.begin(), teams.end(), listed.get_table_index());
    ASSERT_NE(row, teams.end()) << "the team is listed";
    TABLE* rows = page->get_table();
    // The row clicked beside the team's name, which is a link to its club.
    const WIDGET* cell = rows->get_cell_widget(0, rows->find_row_by_id(uint32_t(row - teams.begin())));
    ASSERT_NE(cell, nullptr);
    user.click_at(int16_t(rows->rectangle().left + 2), int16_t(cell->rectangle().top + cell->rectangle().height / 2));
    ASSERT_EQ(rows->count_selected_rows(), 1) << "the team's row selected";
    user.click(user.child(four_char_code("swap")));
    auto* dialog = dynamic_cast<DATA_ITEM_DIALOG*>(user.world.rig.top_dialog());
    ASSERT_NE(dialog, nullptr) << "the picker";
    auto* chooser = dynamic_cast<DATA_ITEM_PANEL*>(dialog->find_descendant(DATA_ITEM_DIALOG::PANEL, false));
    ASSERT_NE(chooser, nullptr);
    chooser->select_item(picked.get_table_index(), DATA_ITEM_PANEL::SCROLL::YES, DATA_ITEM_PANEL::LINK::QUIET);
    user.tick();
    chooser->get_table()->clear_selection();
    user.tick();
    TABLE* offered = chooser->get_table();
    const int32_t picked_row = offered->find_row_by_id(uint32_t(picked.get_table_index()));
    ASSERT_GE(picked_row, 0) << "the team is offered";
    user.click(offered->get_cell_widget(0, picked_row));
    user.click(dialog->find_descendant(DATA_ITEM_DIALOG::CONFIRM, false));
    ASSERT_EQ(user.world.rig.top_dialog(), nullptr) << "the picker closed";
}

} // namespace

// A league's nation picked on its Details page (its clubs keep theirs),
// then a club's first team exchanged on the league's Teams page with the
// first team of a club of another nation's league: the club takes the
// nation of the division it now plays in. Each Ctrl+Z gives back what the
// step before it left, the club's own nation first. A replay of the team's
// division that moved the club to the division's nation, as the exchange
// does, gave it the league's picked nation instead.
TEST(DETAIL_PAGE_CHOOSERS, undoing_an_exchange_gives_the_club_back_its_own_nation)
{
    LOADED_EDITOR world;
    ASSERT_TRUE(world.loaded);
    const auto hearing = world.hear_the_editor();
    USER user(world);
    DATABASE& database = database_of(world);
    CLUB* club = club_named(database, CLUB_NAME);
    ASSERT_NE(club, nullptr);
    TEAM* listed = club->find_team_by_type(TEAM_TYPE_MAIN);
    ASSERT_NE(listed, nullptr);
    COMP* league = listed->get_division();
    ASSERT_TRUE(league && league->get_nation() == club->get_nation()) << "the club plays in its nation's league";
    TEAM* picked = first_record<TEAM>(database, RECORD_TYPE_TEAM, [&](TEAM& team) {
        const COMP* division = team.get_division();
        return team.get_club() && team.get_club() != club && &team == team.get_club()->find_team_by_type(TEAM_TYPE_MAIN)
            && division && division->get_nation() && division->get_nation() != league->get_nation();
    });
    ASSERT_NE(picked, nullptr) << "a first team of another nation's league";
    NATION* other_nation = dynamic_cast<NATION*>(picked->get_division()->get_nation());
    ASSERT_NE(other_nation, nullptr);
    const auto show_club = [&] { ASSERT_TRUE(show_details(user, *club, 0)); };
    const auto seen = [&] { return nation_seen(user, *club); };
    std::vector<std::string> before_each_step;

    show_club();
    before_each_step.push_back(seen());
    user.open("cmpp", nullptr);
    pick_record(user, RECORD_TYPE_COMP, league->get_unique_id());
    pick_in_chooser(user, "natv", "ntob", *other_nation);
    ASSERT_EQ(league->get_nation(), other_nation);
    ASSERT_NE(club->get_nation(), other_nation) << "the club keeps its nation";
    show_club();
    before_each_step.push_back(seen());
    exchange_teams_as_a_user(user, *league, *listed, *picked);
    ASSERT_EQ(picked->get_division(), league) << "exchanged";
    ASSERT_EQ(club->get_nation(), other_nation) << "the club's nation is its new division's";
    undo_step_by_step(user, world, before_each_step, show_club, seen);
}

// [SECTION] The Stadium page's one chooser
//
// The club's Stadium page has a Choose button beside each of its grounds:
// the club's, its reserve ground and those of its planned changes, all
// opening the page's one chooser over one list of grounds.

namespace {

// The page's own chooser (the screen's record list has the same id).
DATA_ITEM_PANEL* stadium_page_chooser(USER& user)
{
    CONTAINER* page = page_of(user.child(four_char_code("stob")));
    return page ? dynamic_cast<DATA_ITEM_PANEL*>(page->find_descendant(four_char_code("dtip"), false)) : nullptr;
}

// The record whose row the chooser highlights, "none" when no row is, and
// how many more are.
std::string highlighted_row(USER& user, DATA_ITEM_PANEL& chooser)
{
    TABLE* rows = chooser.get_table();
    const DATA_ITEM_LIST* list = chooser.get_data_item_list();
    const int32_t count = rows && list ? rows->count_selected_rows() : 0;
    if (count == 0)
        return "none";
    const DATABASE_RECORD* record
        = user.world.rig.world.editor.find_record(list->get_record_type(), int32_t(rows->get_first_selected_row_id()));
    return name_of(record) + (count > 1 ? " and " + std::to_string(count - 1) + " more" : "");
}

} // namespace

// Each Choose of Almena Albion's Stadium page (its ground Oak Lane, its
// reserve ground Elm Meadow, a move planned to Ash Meadow, and the move's
// ground used meanwhile, ticked and still unset) opens the chooser with
// the row of the ground its own field holds highlighted alone, or none for
// a field that holds none, on its first opening and on later ones, a pick
// in another field between them; a click on the highlighted row picks that
// ground again, the field and its label keeping it and its row staying
// highlighted. Every
// Choose opened the chooser on the ground made current last (the move's
// new ground), and a click on the highlighted row only took the highlight
// off.
TEST(DETAIL_PAGE_CHOOSERS, each_choose_of_the_stadium_page_opens_on_the_ground_its_field_holds)
{
    LOADED_EDITOR world;
    ASSERT_TRUE(world.loaded);
    const auto hearing = world.hear_the_editor();
    USER user(world);
    DATABASE& database = database_of(world);
    CLUB* club = club_named(database, CLUB_NAME);
    ASSERT_NE(club, nullptr);
    ASSERT_TRUE(show_club_page(user, *club, 0, "Stadium", "club stadium"));
    auto* page = dynamic_cast<CLUB_STADIUM_PANEL*>(page_of(user.child(four_char_code("stob"))));
    ASSERT_NE(page, nullptr);
    const auto reserve = [&]() -> const DATABASE_RECORD* {
        const RELATIONSHIP* entry = club->find_relationship_by_type(23);
        return entry ? entry->get_target() : nullptr;
    };
    const auto move_ground = [&]() -> const DATABASE_RECORD* {
        return page->get_move() ? page->get_move()->get_new_stadium() : nullptr;
    };
    const auto meanwhile = [&]() -> const DATABASE_RECORD* {
        return page->get_move() ? page->get_move()->get_alternative_stadium() : nullptr;
    };
    ASSERT_EQ(name_of(club->get_stadium()), "Oak Lane");
    ASSERT_EQ(name_of(reserve()), "Elm Meadow");
    ASSERT_EQ(name_of(move_ground()), "Ash Meadow");
    ASSERT_EQ(meanwhile(), nullptr);
    struct FIELD {
        const char* name;
        const char* button;
        const char* label;
        std::function<const DATABASE_RECORD*()> holds;
        // A tick that holds nothing, ticked to offer the Choose button
        // (each chooser closed clears it again); null for none.
        const char* offering_tick = nullptr;
    };
    const FIELD fields[] = {
        { "Stadium", "stob", "stad", [&]() -> const DATABASE_RECORD* { return club->get_stadium(); } },
        { "Reserve Stadium", "reob", "ress", reserve },
        { "the move's new ground", "nsob", "news", move_ground },
        { "the move's ground meanwhile", "maob", "mals", meanwhile, "masv" },
    };
    DATA_ITEM_PANEL* chooser = stadium_page_chooser(user);
    ASSERT_NE(chooser, nullptr);
    const auto click_choose = [&](const FIELD& field) {
        // The move's ground used meanwhile ticked: its Choose shows, with no
        // ground to open on.
        if (WIDGET* tick = field.offering_tick ? user.child(code_of(field.offering_tick)) : nullptr;
            tick && !ticked(tick)) {
            user.scroll_into_sight(tick);
            user.click(tick);
        }
        WIDGET* choose = user.child(code_of(field.button));
        ASSERT_NE(choose, nullptr) << field.name << "'s Choose is shown";
        user.scroll_into_sight(choose);
        user.click(choose);
    };
    const auto open_each = [&](const char* when) {
        for (const FIELD& field : fields) {
            SCOPED_TRACE(std::string(field.name) + ", " + when);
            click_choose(field);
            ASSERT_TRUE(shown_to_user(chooser)) << "the chooser opened";
            EXPECT_EQ(highlighted_row(user, *chooser), field.holds() ? name_of(field.holds()) : "none");
            click_choose(field);
            ASSERT_FALSE(shown_to_user(chooser)) << "the chooser closed";
        }
    };
    open_each("first opening");

    // A reserve ground none of the fields held picked, then every chooser
    // opened again.
    STADIUM* picked = ground_nobody_owns(database,
        { club->get_stadium(), static_cast<const STADIUM*>(reserve()), static_cast<const STADIUM*>(move_ground()) });
    ASSERT_NE(picked, nullptr);
    pick_in_chooser(user, "resv", "reob", *picked);
    ASSERT_EQ(reserve(), picked);
    click_choose(fields[1]);
    ASSERT_FALSE(shown_to_user(chooser));
    open_each("after a pick");

    // The highlighted row clicked: its ground picked again, which changes
    // nothing, the planned change's grounds included, and records no step.
    DATABASE_EDIT_HISTORY* history = world.rig.world.editor.get_history();
    ASSERT_NE(history, nullptr);
    for (const FIELD& field : { fields[0], fields[1], fields[2] }) {
        SCOPED_TRACE(std::string(field.name) + ", its highlighted row clicked");
        const DATABASE_RECORD* held = field.holds();
        const std::vector<const DATABASE_RECORD*> grounds_before = { club->get_stadium(), reserve(), move_ground(),
            meanwhile(), page->get_move() ? page->get_move()->get_old_stadium() : nullptr };
        const int32_t steps_before = history->get_step_count();
        click_choose(field);
        ASSERT_EQ(highlighted_row(user, *chooser), name_of(held));
        TABLE* rows = chooser->get_table();
        const int32_t row = rows->find_row_by_id(uint32_t(held->get_table_index()));
        ASSERT_GE(row, 0);
        user.click(rows->get_cell_widget(0, row));
        EXPECT_EQ(field.holds(), held);
        EXPECT_EQ(text_in(user.child(code_of(field.label))), name_of(held));
        EXPECT_EQ(highlighted_row(user, *chooser), name_of(held)) << "the row stays highlighted";
        EXPECT_EQ(history->get_step_count(), steps_before) << "no step";
        EXPECT_EQ((std::vector<const DATABASE_RECORD*> { club->get_stadium(), reserve(), move_ground(), meanwhile(),
                      page->get_move() ? page->get_move()->get_old_stadium() : nullptr }),
            grounds_before);
        click_choose(field);
    }
}

// [SECTION] The finance page's clubs owed a share of a sale
//
// A next-sale row names the club owed the share: its toggle shows the
// page's chooser of clubs, below the table, in the part of the page in
// sight.

namespace {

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

std::string owed_club(CLUB_FINANCE_PANEL& page, int32_t entry)
{
    const std::vector<NEXT_SALE_PERCENTAGE_INFO*> entries = page.get_next_sales();
    return entry < int32_t(entries.size()) ? name_of(entries[size_t(entry)]->get_club()) : "no entry";
}

} // namespace

// Almena Albion's Finance page: the first next-sale row's toggle clicked
// (the row owes Linmouth Albion) shows the chooser of clubs where the user
// sees it whole enough to use, on the row's club, and a click on another
// club's row stores that club in the entry, which the row then shows. The
// change is one step: Ctrl+S saves it (a load of the files gives it back),
// and Ctrl+Z gives the row its club back. The toggle turned to "hide club
// list" with no list anywhere in the window, so that the club could not
// be changed.
TEST(DETAIL_PAGE_CHOOSERS, a_next_sale_rows_toggle_shows_the_clubs_to_pick_the_club_owed_from)
{
    LOADED_EDITOR world;
    ASSERT_TRUE(world.loaded);
    const auto hearing = world.hear_the_editor();
    USER user(world);
    DATABASE& database = database_of(world);
    DATABASE_EDITOR& editor = world.rig.world.editor;
    CLUB* club = club_named(database, CLUB_NAME);
    ASSERT_NE(club, nullptr);
    const int32_t club_id = club->get_unique_id();
    ASSERT_TRUE(show_club_page(user, *club, 0, "Finance", "club finance"));
    auto* rows = dynamic_cast<TABLE*>(user.child(CLUB_FINANCE_PANEL::NEXT_SALES_TABLE));
    ASSERT_NE(rows, nullptr);
    auto* page = dynamic_cast<CLUB_FINANCE_PANEL*>(page_of(rows));
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(owed_club(*page, 0), "Linmouth Albion");
    const auto cell = [&] {
        const int32_t row = rows->find_row_by_id(0);
        return dynamic_cast<CONTAINER*>(row >= 0 ? rows->get_cell_widget(CLUB_FINANCE_PANEL::CLUB_COLUMN, row) : nullptr);
    };
    ASSERT_NE(cell(), nullptr);
    WIDGET* toggle = cell()->find_child(four_char_code("scow"));
    ASSERT_NE(toggle, nullptr);
    user.scroll_into_sight(toggle);
    user.click(toggle);
    ASSERT_TRUE(toggle->get_property_value(four_char_code("sltd")).as_bool()) << "the toggle is pressed in";

    auto* chooser = dynamic_cast<DATA_ITEM_PANEL*>(page->find_descendant(four_char_code("dtip"), false));
    ASSERT_NE(chooser, nullptr);
    ASSERT_TRUE(shown_to_user(chooser)) << "the chooser is shown";
    const RECTANGLE seen = part_in_sight(*chooser);
    EXPECT_GE(seen.height, 120) << "the chooser stands in sight, tall enough to use: " << seen.left << "," << seen.top
                                << " " << seen.width << "x" << seen.height;
    EXPECT_GE(seen.width, 150) << "and wide enough";
    EXPECT_EQ(highlighted_row(user, *chooser), "Linmouth Albion") << "on the row's club";

    CLUB* picked = club_named(database, "Westhaven Athletic");
    ASSERT_NE(picked, nullptr);
    const std::string picked_name = name_of(picked);
    const int16_t steps_before = editor.get_history()->get_step_position();
    click_record_row(user, *chooser, *picked);
    EXPECT_EQ(owed_club(*page, 0), picked_name) << "stored";
    EXPECT_EQ(text_in(cell()->find_child(four_char_code("scwg"))), picked_name) << "the row shows it";
    EXPECT_EQ(editor.get_history()->get_step_position(), steps_before + 1) << "one step";

    save_as_a_user(user, world);
    user.chord(u'z', INPUT_EVENT::CONTROL);
    ASSERT_TRUE(show_club_page(user, *club, 0, "Finance", "club finance"));
    EXPECT_EQ(owed_club(*page, 0), "Linmouth Albion") << "undone";
    EXPECT_EQ(text_in(cell()->find_child(four_char_code("scwg"))), "Linmouth Albion");

    open_as_a_user(world, world.scratch.folder());
    finish_the_pass(world);
    ASSERT_TRUE(editor.is_loaded());
    CLUB* loaded = dynamic_cast<CLUB*>(database_of(world).get_table(RECORD_TYPE_CLUB)->find_record_by_id(club_id));
    ASSERT_NE(loaded, nullptr);
    ASSERT_TRUE(show_club_page(user, *loaded, 0, "Finance", "club finance"));
    auto* loaded_page = dynamic_cast<CLUB_FINANCE_PANEL*>(page_of(user.child(CLUB_FINANCE_PANEL::NEXT_SALES_TABLE)));
    ASSERT_NE(loaded_page, nullptr);
    EXPECT_EQ(owed_club(*loaded_page, 0), picked_name) << "saved";
}
