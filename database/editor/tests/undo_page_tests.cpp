// Undo and redo of a field changed on a record page, on a copy of the
// sample in the program's window, as a user meets them: a field typed into
// on its page, the user gone on to another page (of the same record or of
// another kind), then Ctrl+Z and, gone on again, Ctrl+Y. Each shows the
// page that holds the field changed, for the record changed, with the
// value the step gives back: the record-type page, its page, the team of a
// team page and the page of a tree of pages inside.
#include "database/code/records/clubs/club.h"
#include "database/code/records/clubs/team.h"
#include "database/code/records/people/person.h"
#include "database/editor/database_edit_history.h"
#include "database/editor/panels/clubs/club_panel.h"
#include "database/editor/panels/shared/page_tree_panel.h"
#include "database/editor/tests/club_page_test_support.h"
#include "tqos/system/image_base.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A number other than the one the box shows, inside 1 to 20.
std::string another_number(const std::string& shown)
{
    const int32_t number = shown.empty() ? 0 : std::stoi(shown);
    return std::to_string(number == 10 ? 11 : 10);
}

// Where the user is, as the screen shows it: the record-type page and its
// record, the page it shows (with the team a team page shows) and the page
// a tree of pages in it shows.
std::string place_seen(USER& user)
{
    EDITOR_PANEL* panel = user.screen()->get_current_panel();
    if (!panel)
        return "no page";
    const uint32_t inner = panel->get_property_value(PAGED_RECORD_PANEL::SHOWN_PAGE).as_unsigned_long();
    std::string seen = id_text(panel->get_id()) + " " + std::to_string(shown_record(user) ? shown_record(user)->get_unique_id() : -1)
        + " / " + id_text(inner);
    WIDGET* page = panel->find_child(inner);
    if (page && CLUB_PANEL::is_team_page(inner))
        seen += " of team " + std::to_string(page->get_property_value(CLUB_PANEL::TEAM_POSITION).as_long());
    if (auto* tree = dynamic_cast<PAGE_TREE_PANEL*>(page))
        seen += " / " + id_text(tree->get_page());
    return seen;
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

// The entry of the id clicked in the tree of pages the record page shows.
void show_tree_page(USER& user, uint32_t id)
{
    PAGE_TREE_PANEL* pages = shown_page_tree(user);
    ASSERT_NE(pages, nullptr) << "a tree of pages shown";
    auto* tree = dynamic_cast<TREE_MENU*>(pages->find_child(PAGE_TREE_PANEL::TREE));
    ASSERT_NE(tree, nullptr);
    std::vector<MENU_ITEM*> entries;
    collect_tree_pages(*tree->get_contents(), entries);
    for (MENU_ITEM* entry : entries)
        if (entry->get_item_id() == id) {
            click_tree_entry(user, *tree, *entry, /*open_folder=*/false);
            return;
        }
    FAIL() << "no entry " << id_text(id) << " in the tree of pages";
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
