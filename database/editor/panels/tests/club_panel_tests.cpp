// The club record panel: its team submenus, the team page kept across
// clubs, adding and deleting teams and the clubs that cannot be deleted.
#include "database/code/records/competitions/comp.h"
#include "database/code/data_item_list.h"
#include "database/code/records/clubs/league_body_club.h"
#include "database/editor/panels/clubs/club_panel.h"
#include "database/editor/panels/tests/detail_page_rig.h"
#include "database/editor/record_creation.h"
#include "database/editor/tests/record_operation_test_support.h"
#include "database/editor/widgets/editor_titled_boxes.h"
#include "tqos/properties/event.h"
#include "ui/controls/menu_item.h"

#include <gtest/gtest.h>

#include <span>

using namespace record_operation_tests;

namespace {

// The rig gives this id to the pages container and names it to the panel through 'asub', so both
// must use the same code.
constexpr uint32_t PAGES = four_char_code("pags");
constexpr PROPERTY_CODE TICK = four_char_code("tick");
// The property in which a team submenu and its entries carry the team's position: 1 for the second
// team, 2 for the third.
constexpr PROPERTY_CODE POSITION = four_char_code("indx");

// A page that only remembers the team position it was given.
class TEAM_PAGE : public CONTAINER {
public:
    // The position is noted and the value still passed on, so the base class handles every code as
    // usual.
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override
    {
        if (code == CLUB_PANEL::TEAM_POSITION)
            position = value.as_long();
        return CONTAINER::set_property(code, value);
    }
    // Stays -1 until the panel writes a position, which tells an untouched page from one given a
    // team.
    int32_t position = -1;
};

// The panel over two clubs of the record operations' world, with the
// club pages 'dtls' and 'cfin' and the three team pages in 'pags', its
// page menu inside a screen menu.
struct CLUB_PANEL_RIG {
    static constexpr uint32_t EVERY_TEAM_PAGE[]
        = { CLUB_PANEL::TEAM_DETAIL_PAGE, CLUB_PANEL::TEAM_SQUAD_PAGE, CLUB_PANEL::TEAM_STAFF_PAGE };

    // The ids are read only during construction, so a test may pass a local array. The pages are
    // added before the menu is built, because the submenus offer only the team pages the layout
    // holds.
    explicit CLUB_PANEL_RIG(std::span<const uint32_t> team_page_ids = EVERY_TEAM_PAGE)
    {
        clubs.world.editor.set_loaded(true);
        CONTAINER* pages = lay_out_record_panel(panel, PAGES).pages;
        for (const uint32_t id : { CLUB_PANEL::DETAIL_PAGE, four_char_code("cfin") }) {
            auto* page = new CONTAINER;
            page->set_id(id);
            page->set_property(four_char_code("name"), TYPED_VALUE("Page"));
            pages->add_child(page, false, -1);
        }
        // Team pages start hidden and are also kept by id, so that a test can read the position
        // and visibility the panel gave them.
        for (const uint32_t id : team_page_ids) {
            auto* page = new TEAM_PAGE;
            page->set_id(id);
            page->hide();
            pages->add_child(page, false, -1);
            team_pages[id] = page;
        }
        panel.set_property(four_char_code("asub"), TYPED_VALUE(PAGES));
        screen_menu = new MENU_ITEM_SOURCE;
        // This reference is paired with the release in the destructor, whose body runs before the
        // panel and the club world are destroyed.
        screen_menu->add_reference();
        page_menu = screen_menu->add_submenu(STRING("Clubs"), four_char_code("clbp"));
        // EXPECT is used because a fatal assertion returns from its function, which a constructor
        // does not allow.
        EXPECT_TRUE(panel.build_page_menu(screen_menu, page_menu));
    }
    ~CLUB_PANEL_RIG() { screen_menu->release(); }

    CLUB* club_with_teams(int32_t unique_id, int32_t team_count)
    {
        CLUB* club = clubs.add_club(unique_id);
        // A club from add_club already has its first team, so counting starts at 1: a team_count
        // of 3 adds two teams.
        for (int32_t i = 1; i < team_count; ++i)
            EXPECT_NE(add_team_to_club(clubs.editor(), club), nullptr);
        return club;
    }
    void show(CLUB* club) { ASSERT_TRUE(panel.select_record(club->get_table_index())); }
    // Submenus come back in menu order, so entry 0 belongs to the second team. Showing another
    // club or deleting a team changes them, so fetch the list again afterwards.
    std::vector<MENU_ITEM_SOURCE*> team_menus()
    {
        std::vector<MENU_ITEM_SOURCE*> out;
        for (int32_t i = 0; i < page_menu->item_count(); ++i)
            if (page_menu->get_item(i)->get_item_id() == CLUB_PANEL::TEAM_MENU)
                out.push_back(static_cast<MENU_ITEM_SOURCE*>(page_menu->get_item(i)));
        return out;
    }
    // The user picks a team page of a submenu, as the editor screen
    // carries it out: the entry ticked, 'poss' written, the club sent again.
    void pick_team_page(int32_t submenu, uint32_t page)
    {
        MENU_ITEM_SOURCE* menu = team_menus().at(size_t(submenu));
        // The tick must come before the page is set. Both submenus use the same page codes, so
        // only the ticked entry tells which team is meant: submenu 1 with the squad page gives
        // position 2.
        page_menu->tick_exclusively(menu->get_item(menu->index_of_id(page)));
        panel.set_property(CLUB_PANEL::SHOWN_PAGE, TYPED_VALUE(page));
    }
    uint32_t shown() { return panel.get_shown_page(); }

    // Declared before the panel and so destroyed after it, which keeps the records alive as long
    // as the panel that shows them.
    CLUB_WORLD clubs;
    CLUB_PANEL panel;
    MENU_ITEM_SOURCE* screen_menu = nullptr;
    MENU_ITEM_SOURCE* page_menu = nullptr;
    std::map<uint32_t, TEAM_PAGE*> team_pages;
};

} // namespace

TEST(CLUB_PANEL, builds_one_submenu_per_further_team_and_adds_a_team_only_below_three)
{
    CLUB_PANEL_RIG rig;
    CLUB* one = rig.clubs.home;
    CLUB* three = rig.club_with_teams(50, 3);
    // A club with only its first team gets no submenu, and that team can be neither deleted nor
    // named as the last one.
    rig.show(one);
    EXPECT_TRUE(rig.team_menus().empty());
    EXPECT_TRUE(rig.panel.can_add_team());
    EXPECT_FALSE(rig.panel.can_delete_team());
    STRING name;
    EXPECT_FALSE(rig.panel.get_last_team_name(name));

    rig.show(three);
    const std::vector<MENU_ITEM_SOURCE*> menus = rig.team_menus();
    ASSERT_EQ(menus.size(), 2u);
    for (int32_t position = 1; position <= 2; ++position) {
        SCOPED_TRACE(position);
        MENU_ITEM_SOURCE* menu = menus[size_t(position - 1)];
        STRING title;
        three->get_team(position)->render(title, "short_abb");
        EXPECT_EQ(plain_text(menu->get_text()), plain_text(title));
        // Neither submenu holds the ticked entry here, so 'cola' is true on both; it turns false
        // on the one that does.
        EXPECT_TRUE(menu->get(four_char_code("cola")).as_bool());
        EXPECT_EQ(menu->get(POSITION).as_long(), position);
        ASSERT_EQ(menu->item_count(), 3);
        const uint32_t ids[] = { CLUB_PANEL::TEAM_DETAIL_PAGE, CLUB_PANEL::TEAM_SQUAD_PAGE, CLUB_PANEL::TEAM_STAFF_PAGE };
        const char* texts[] = { "Details", "Squad", "Staff" };
        for (int32_t i = 0; i < 3; ++i) {
            EXPECT_EQ(menu->get_item(i)->get_item_id(), ids[i]);
            EXPECT_EQ(plain_text(menu->get_item(i)->get_text()), texts[i]);
            // Each entry repeats its submenu's position, so a ticked entry is enough to find the
            // team.
            EXPECT_EQ(menu->get_item(i)->get(POSITION).as_long(), position);
        }
    }
    EXPECT_FALSE(rig.panel.can_add_team());
    // The count is taken before the refused call, to show that it returns 0 without leaving a
    // stray team record behind.
    const int32_t teams = rig.clubs.table(RECORD_TYPE_TEAM).get_count();
    EXPECT_EQ(rig.panel.add_team(), 0);
    EXPECT_EQ(rig.clubs.table(RECORD_TYPE_TEAM).get_count(), teams);
    EXPECT_EQ(three->get_team_count(), 3);

    // Adding to the one-team club gives it its submenu at once.
    rig.show(one);
    // A successful call returns the club's table index; the team count that follows shows that the
    // team was really added.
    EXPECT_EQ(rig.panel.add_team(), one->get_table_index());
    EXPECT_EQ(one->get_team_count(), 2);
    EXPECT_EQ(rig.team_menus().size(), 1u);
    EXPECT_TRUE(rig.panel.can_delete_team());
    ASSERT_TRUE(rig.panel.get_last_team_name(name));
    EXPECT_FALSE(name.is_empty());
}

TEST(CLUB_PANEL, offers_only_the_team_pages_its_layout_holds)
{
    // A skin without the squad and staff pages: their entries would lead
    // nowhere.
    const uint32_t details_only[] = { CLUB_PANEL::TEAM_DETAIL_PAGE };
    CLUB_PANEL_RIG rig(details_only);
    rig.show(rig.club_with_teams(50, 3));
    const std::vector<MENU_ITEM_SOURCE*> menus = rig.team_menus();
    // The number of submenus still follows the teams; only the entries inside them shrink with the
    // layout.
    ASSERT_EQ(menus.size(), 2u);
    for (const MENU_ITEM_SOURCE* menu : menus) {
        ASSERT_EQ(menu->item_count(), 1);
        EXPECT_EQ(menu->get_item(0)->get_item_id(), CLUB_PANEL::TEAM_DETAIL_PAGE);
    }
}

TEST(CLUB_PANEL, keeps_the_team_page_for_a_club_that_has_the_team_else_shows_the_first_page)
{
    CLUB_PANEL_RIG rig;
    CLUB* first = rig.club_with_teams(50, 3);
    CLUB* next = rig.club_with_teams(51, 3);
    CLUB* two = rig.club_with_teams(52, 2);
    rig.show(first);
    // Submenu 1 is the third team's, so the page must be told position 2.
    rig.pick_team_page(1, CLUB_PANEL::TEAM_SQUAD_PAGE);
    EXPECT_EQ(rig.team_pages[CLUB_PANEL::TEAM_SQUAD_PAGE]->position, 2);

    rig.show(next);
    EXPECT_EQ(rig.shown(), CLUB_PANEL::TEAM_SQUAD_PAGE);
    // The ticked entry is looked up afresh after each club, since the submenus belong to the club
    // shown.
    const MENU_ITEM* ticked = PAGED_RECORD_PANEL::find_ticked_item(rig.page_menu);
    ASSERT_NE(ticked, nullptr);
    EXPECT_EQ(ticked->get_item_id(), CLUB_PANEL::TEAM_SQUAD_PAGE);
    EXPECT_EQ(ticked->get(POSITION).as_long(), 2);
    EXPECT_FALSE(rig.team_menus().at(1)->get(four_char_code("cola")).as_bool());
    EXPECT_TRUE(rig.team_menus().at(0)->get(four_char_code("cola")).as_bool());
    EXPECT_TRUE(rig.team_pages[CLUB_PANEL::TEAM_SQUAD_PAGE]->is_visible());

    // This club's last team is at position 1, so position 2 has no team to show. The panel falls
    // back to the detail page, moves the tick there and hides the team page.
    rig.show(two);
    EXPECT_EQ(rig.shown(), CLUB_PANEL::DETAIL_PAGE);
    ticked = PAGED_RECORD_PANEL::find_ticked_item(rig.page_menu);
    ASSERT_NE(ticked, nullptr);
    EXPECT_EQ(ticked->get_item_id(), CLUB_PANEL::DETAIL_PAGE);
    EXPECT_FALSE(rig.team_pages[CLUB_PANEL::TEAM_SQUAD_PAGE]->is_visible());
}

TEST(CLUB_PANEL, the_team_page_follows_the_ticked_entry_for_the_club_already_shown)
{
    CLUB_PANEL_RIG rig;
    CLUB* club = rig.club_with_teams(50, 3);
    rig.show(club);
    rig.pick_team_page(1, CLUB_PANEL::TEAM_DETAIL_PAGE);
    // The editor screen ticks the second team's entry and sends the same
    // club again: the page must show that team, not keep the third.
    rig.page_menu->tick_exclusively(rig.team_menus().at(0)->get_item(0));
    rig.show(club);
    EXPECT_EQ(rig.team_pages[CLUB_PANEL::TEAM_DETAIL_PAGE]->position, 1);
}

TEST(CLUB_PANEL, an_undone_team_deletion_gets_its_submenu_back)
{
    CLUB_PANEL_RIG rig;
    CLUB* club = rig.club_with_teams(50, 2);
    rig.show(club);
    ASSERT_EQ(rig.team_menus().size(), 1u);
    // A deletion returns zero or more, while a refusal returns -1.
    EXPECT_GE(rig.panel.delete_last_team(), 0);
    EXPECT_TRUE(rig.team_menus().empty());
    ASSERT_TRUE(rig.clubs.editor().undo());
    ASSERT_EQ(club->get_team_count(), 2);
    // Undo brings the team back in the records; the submenu is expected once the club is shown
    // again.
    rig.show(club);
    EXPECT_EQ(rig.team_menus().size(), 1u);
}

TEST(CLUB_PANEL, forgets_the_club_when_given_none)
{
    CLUB_PANEL_RIG rig;
    CLUB* club = rig.club_with_teams(50, 2);
    rig.show(club);
    // Starting from a team page makes the return to the detail page visible when the club is taken
    // away.
    rig.pick_team_page(0, CLUB_PANEL::TEAM_STAFF_PAGE);
    // An empty value stands for no record.
    rig.panel.set_record(TYPED_VALUE());
    EXPECT_TRUE(rig.team_menus().empty());
    EXPECT_EQ(rig.panel.get_club(), nullptr);
    EXPECT_EQ(rig.shown(), CLUB_PANEL::DETAIL_PAGE);
    STRING name;
    EXPECT_FALSE(rig.panel.get_current_record_name(name));
    // The two refusals differ: adding answers 0 and deleting answers -1, so a caller cannot test
    // both the same way.
    EXPECT_EQ(rig.panel.add_team(), 0);
    EXPECT_EQ(rig.panel.delete_last_team(), -1);
    EXPECT_FALSE(rig.panel.can_add_team());
}

TEST(CLUB_PANEL, guards_the_clubs_that_must_not_be_deleted)
{
    CLUB_PANEL_RIG rig;
    CLUB* plain = rig.clubs.home;
    COMP* division = rig.clubs.world.add_record<COMP>(RECORD_TYPE_COMP, 900);
    CLUB* fixed = rig.clubs.add_club(4400013);
    CLUB* with_division = rig.clubs.add_club(53);
    // The division is set on the team at position 0, which blocks deletion of the club; further
    // down it is set on position 1, which does not.
    with_division->get_team(0)->get_division_reference().set(division);
    // A league body is a class of its own kept in the club table, so the panel can select it like
    // any club but must still refuse to delete it.
    auto* body = rig.clubs.world.add_record<LEAGUE_BODY_CLUB>(RECORD_TYPE_CLUB, 54);
    CLUB* last_in_division = rig.club_with_teams(55, 2);
    last_in_division->get_team(1)->get_division_reference().set(division);

    const struct {
        const char* name;
        CLUB* club;
        bool deletable;
    } cases[] = {
        { "plain club, no item list", plain, true },
        { "fixed unique id", fixed, false },
        { "main team in a division", with_division, false },
        { "league body", body, false },
        { "last team in a division", last_in_division, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(rig.panel.select_record(c.club->get_table_index()));
        // The list is dropped after each selection, so that only the club's own rules decide the
        // answer.
        rig.panel.drop_item_list();
        EXPECT_EQ(rig.panel.can_delete_record(), c.deletable);
    }
    // The last case is still selected: its last team is in a division, so that team cannot be
    // deleted although the club can.
    EXPECT_FALSE(rig.panel.can_delete_team());

    // With an item list: only while it has a current entry.
    rig.show(plain);
    DATA_ITEM_LIST* list = rig.panel.get_panel_data_item_list();
    ASSERT_NE(list, nullptr);
    // The same deletable club is used for both checks, so the answer can change only with the
    // list's current entry, where -1 means none.
    list->set_current(plain->get_table_index());
    EXPECT_TRUE(rig.panel.can_delete_record());
    list->set_current(-1);
    EXPECT_FALSE(rig.panel.can_delete_record());
}

TEST(CLUB_PANEL, refuses_indices_outside_the_club_table)
{
    CLUB_PANEL_RIG rig;
    rig.show(rig.clubs.home);
    // The world holds two clubs, at indices 0 and 1, so 2 is the first index past the end and -1
    // the one just before the start.
    for (const int32_t index : { -1, 2, 1000 }) {
        SCOPED_TRACE(index);
        EXPECT_FALSE(rig.panel.select_record(index));
        // A refused index must leave the club shown before in place, not clear the panel.
        EXPECT_EQ(rig.panel.get_club(), rig.clubs.home);
    }
}
