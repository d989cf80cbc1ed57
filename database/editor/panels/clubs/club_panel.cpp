/*
 * Shows a club with a page menu that holds a submenu for each team after the first, and tells the
 * shown team page which team to display. set_record rebuilds those submenus when the club or its
 * number of teams changes, keeping the ticked team page where the new club has one. The position
 * stored in a menu entry travels to the page as TEAM_POSITION, from which get_record_of_shown_page
 * finds the team. Adding or deleting a team changes the database first and then calls rebuild to
 * bring the menu into line.
 */
#include "database/editor/panels/clubs/club_panel.h"

#include "database/code/records/clubs/club.h"
#include "database/code/data_item_list.h"
#include "database/code/database_table.h"
#include "database/code/record_types.h"
#include "database/code/records/clubs/league_body_club.h"
#include "database/code/records/clubs/team.h"
#include "database/editor/database_editor.h"
#include "database/editor/editor_record_helpers.h"
#include "database/editor/record_creation.h"
#include "database/editor/record_deletion.h"
#include "database/editor/widget_property_codes.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "ui/controls/menu_item.h"

using namespace widget_property;

namespace {

constexpr uint32_t SHOW_EXCLUSIVELY = four_char_code("shwx");
constexpr uint32_t CLUB_LIST = four_char_code("cdil");

} // namespace

CLUB_PANEL::CLUB_PANEL() : club(RECORD_TYPE_CLUB) { }

TQ_DEFINE_PAGE_CLASS_WITH_LAYOUT(CLUB_PANEL, "clbp", "club")

CLUB* CLUB_PANEL::get_club()
{
    return dynamic_cast<CLUB*>(club.get());
}

bool CLUB_PANEL::is_team_page(uint32_t id)
{
    // These pages show one team and depend on TEAM_POSITION; other pages show the club itself.
    return id == TEAM_DETAIL_PAGE || id == TEAM_SQUAD_PAGE || id == TEAM_STAFF_PAGE;
}

// [SECTION] Showing a club

bool CLUB_PANEL::set_record(const TYPED_VALUE& record)
{
    auto* shown = given_record<CLUB>(record);
    MENU_ITEM_SOURCE* menu = get_page_menu();
    const bool same_club = shown && shown == get_club();
    // The team at position 0 has no submenu, so a club with three teams matches two menus.
    const bool menus_match = shown && count_team_menus() == shown->get_team_count() - 1;
    if (menu && !(same_club && menus_match)) {
        int32_t wanted_position = -1;
        uint32_t wanted_page = NO_PAGE;
        // The ticked entry is read before the build, which removes the submenus it may sit in.
        const MENU_ITEM* ticked = find_ticked_item(menu);
        if (ticked && is_team_page(ticked->get_item_id())) {
            wanted_position = ticked->get(INDEX).as_long();
            wanted_page = ticked->get_item_id();
        }
        const bool restored = build_team_menus(shown, wanted_position, wanted_page);
        // The wanted team page may not exist for the new club: with position 2 ticked, a club of
        // two teams offers position 1 only. The first menu entry is then ticked and its page shown
        // instead.
        if (wanted_page != NO_PAGE && !restored && menu->item_count() > 0) {
            MENU_ITEM* first = menu->get_item(0);
            menu->tick_exclusively(first);
            show_page(first->get_item_id());
        }
        publish_page_menu();
    }
    // build_team_menus returns before touching the kept club when given null, so it is cleared
    // here.
    if (!shown)
        club.set(nullptr);
    // The team page shown always shows the team its ticked entry names,
    // whichever way the club arrived.
    apply_team_position();
    return EDITOR_PANEL::set_record(record);
}

int32_t CLUB_PANEL::count_team_menus() const
{
    const MENU_ITEM_SOURCE* menu = get_page_menu();
    int32_t count = 0;
    for (int32_t i = 0; menu && i < menu->item_count(); ++i)
        if (const MENU_ITEM* item = menu->get_item(i); item && item->get_item_id() == TEAM_MENU)
            ++count;
    return count;
}

bool CLUB_PANEL::build_team_menus(CLUB* new_club, int32_t wanted_position, uint32_t wanted_page)
{
    MENU_ITEM_SOURCE* menu = get_page_menu();
    // The index is looked up afresh after each removal, since the entries behind the removed one
    // move up.
    for (int32_t index = menu->index_of_id(TEAM_MENU); index >= 0; index = menu->index_of_id(TEAM_MENU))
        menu->remove_item(index);
    if (!new_club)
        return false;
    club.set(new_club);
    static const struct {
        const char* text;
        uint32_t id;
    } TEAM_PAGES[] = { { "Details", TEAM_DETAIL_PAGE }, { "Squad", TEAM_SQUAD_PAGE }, { "Staff", TEAM_STAFF_PAGE } };
    bool restored = false;
    for (int32_t position = 1; position < new_club->get_team_count(); ++position) {
        STRING title;
        // A missing team leaves the title empty but still gets its submenu, so the positions and
        // the count of menus stay right.
        if (const TEAM* team = new_club->get_team(position))
            team->render(title, "short_abb");
        MENU_ITEM_SOURCE* submenu = menu->add_submenu(title, TEAM_MENU);
        submenu->set(COLLAPSED, TYPED_VALUE(true));
        submenu->set(INDEX, TYPED_VALUE(position));
        for (const auto& page : TEAM_PAGES) {
            // A team page the skin does not place is not offered.
            if (!find_child(page.id))
                continue;
            STRING text;
            text.assign_translated(page.text);
            MENU_ITEM* entry = submenu->add_item(text, page.id);
            // The entry carries the position as well as its submenu, because apply_team_position
            // reads it from the ticked entry.
            entry->set(INDEX, TYPED_VALUE(position));
            if (position != wanted_position || page.id != wanted_page)
                continue;
            // Ticks the page that was shown before and opens its submenu; the other submenus stay
            // collapsed.
            entry->set(TICK, TYPED_VALUE(true));
            submenu->set(COLLAPSED, TYPED_VALUE(false));
            restored = true;
        }
    }
    return restored;
}

void CLUB_PANEL::page_shown(WIDGET*, uint32_t)
{
    // Changing from one team's entry to another's can keep the same page id, so the position is
    // passed on whenever a page is shown.
    apply_team_position();
}

void CLUB_PANEL::apply_team_position()
{
    if (!is_team_page(get_shown_page()))
        return;
    const MENU_ITEM* ticked = find_ticked_item(get_page_menu());
    WIDGET* page = find_child(get_shown_page());
    if (!ticked || !page || !is_team_page(ticked->get_item_id()))
        return;
    page->set_property(TEAM_POSITION, TYPED_VALUE(int8_t(ticked->get(INDEX).as_long())));
}

DATABASE_RECORD* CLUB_PANEL::get_record_of_shown_page()
{
    CLUB* club = get_club();
    const WIDGET* page = club && is_team_page(get_shown_page()) ? find_child(get_shown_page()) : nullptr;
    const int32_t position = page ? page->get_property_value(TEAM_POSITION).as_long() : 0;
    // Falls back to the club when the page is not a team's or its position lies outside the club's
    // teams.
    if (!page || position < 0 || position >= club->get_team_count())
        return club;
    return club->get_team(position);
}

bool CLUB_PANEL::select_record(int32_t table_index)
{
    return select_record_in_table(RECORD_TYPE_CLUB, table_index);
}

void CLUB_PANEL::get_item_list(DATA_ITEM_LIST*& out)
{
    out = DATABASE_EDITOR::get_item_list(RECORD_TYPE_CLUB, CLUB_LIST);
}

// [SECTION] Clubs and their teams

int32_t CLUB_PANEL::create_record()
{
    return create_record_with(creator_of<create_club>);
}

bool CLUB_PANEL::delete_current_record()
{
    return delete_current_record_with(delete_club);
}

bool CLUB_PANEL::get_current_record_name(STRING& out)
{
    const CLUB* shown = get_club();
    if (!shown)
        return false;
    shown->render(out, "");
    return true;
}

bool CLUB_PANEL::can_delete_record()
{
    if (const CLUB* shown = get_club()) {
        // League bodies, clubs in the fixed id set and clubs with a division cannot be deleted,
        // whatever the list says.
        if (dynamic_cast<const LEAGUE_BODY_CLUB*>(shown) || shown->is_in_fixed_id_set() || shown->get_division())
            return false;
    }
    DATA_ITEM_LIST* list = get_panel_data_item_list();
    if (!list)
        return true;
    // With a list, something must be selected in it; -1 means no current entry.
    return list->get_entry_count() > 0 && list->get_current() != -1;
}

bool CLUB_PANEL::can_add_team()
{
    const CLUB* shown = get_club();
    return shown && shown->get_team_count() < MOST_TEAMS;
}

bool CLUB_PANEL::can_delete_team()
{
    // Only a team the deletion can take: one added with a club of its own.
    const CLUB* shown = get_club();
    const TEAM* last = shown ? deletable_last_team(*shown) : nullptr;
    // A last team that has a division stays, even if the deletion could take it.
    return last && !last->get_division();
}

void CLUB_PANEL::rebuild()
{
    CLUB* shown = get_club();
    // Forgetting the club first makes set_record see a different one, so the menus are rebuilt
    // even when the number of teams is unchanged. The pointer is taken beforehand, as it would be
    // lost otherwise.
    club.set(nullptr);
    (void)set_record(TYPED_VALUE(static_cast<const void*>(shown)));
}

int32_t CLUB_PANEL::add_team()
{
    CLUB* shown = get_club();
    DATABASE_EDITOR* editor = get_database_editor();
    // The limit is tested again here, so a call without can_add_team cannot pass MOST_TEAMS. A
    // refusal answers 0, success the club's table index and not the team's.
    if (!shown || !editor || shown->get_team_count() >= MOST_TEAMS)
        return 0;
    add_team_to_club(*editor, shown);
    rebuild();
    return shown->get_table_index();
}

int32_t CLUB_PANEL::delete_last_team()
{
    CLUB* shown = get_club();
    DATABASE_EDITOR* editor = get_database_editor();
    if (!shown || !editor)
        return -1;
    // The leading :: picks the free function; without it the name would mean this method.
    const int32_t removed = ::delete_last_team(*editor, shown->get_table_index());
    rebuild();
    return removed;
}

bool CLUB_PANEL::get_last_team_name(STRING& out)
{
    // The team the deletion would take, so that no question names a team
    // that cannot go.
    const CLUB* shown = get_club();
    const TEAM* last = shown ? deletable_last_team(*shown) : nullptr;
    if (!last)
        return false;
    last->render(out, "short");
    return true;
}
