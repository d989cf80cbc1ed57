/*
 * Keeps the tree menu and the visible attribute page in step with the kind of person shown.
 * set_record hands the record to the pages first, then reads whether the person is an official, a
 * player or a non-player. Those three answers drive two decisions: enable_entries greys the tree
 * entries that do not fit, and set_record picks the page to show. Both use the same id groups, so
 * a page added to one of them is covered in both places. A page id must also be in ALL_PAGES for
 * its entry to be switched at all.
 */
#include "database/editor/panels/people/person_attributes_panel.h"

#include "database/code/records/people/person.h"
#include "database/code/record_types.h"
#include "database/editor/widget_property_codes.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "ui/controls/menu_item.h"
#include "ui/controls/tree_menu.h"

#include <iterator>

using namespace widget_property;

namespace {

constexpr uint32_t MENTAL = four_char_code("mntl");
constexpr uint32_t REPUTATION = four_char_code("rept");
constexpr uint32_t PLAYING = four_char_code("play");
constexpr uint32_t POSITIONS = four_char_code("posn");
constexpr uint32_t TECHNICAL = four_char_code("tchp");
constexpr uint32_t NON_TECHNICAL = four_char_code("nonp");
constexpr uint32_t MOVES = four_char_code("prmo");
constexpr uint32_t COACHING_GROUP = four_char_code("coch");
constexpr uint32_t COACHING = four_char_code("coat");
constexpr uint32_t FORMATIONS = four_char_code("form");
constexpr uint32_t OFFICIAL_PAGE = four_char_code("offc");
constexpr uint32_t LANGUAGES = four_char_code("lang");


const uint32_t PLAYER_PAGES[] = { PLAYING, POSITIONS, TECHNICAL, NON_TECHNICAL, MOVES };
const uint32_t NON_PLAYER_PAGES[] = { COACHING_GROUP, COACHING, FORMATIONS };
const uint32_t ALL_PAGES[] = { MENTAL, REPUTATION, PLAYING, POSITIONS, TECHNICAL, NON_TECHNICAL, MOVES,
    COACHING_GROUP, COACHING, FORMATIONS, OFFICIAL_PAGE, LANGUAGES };

// The array goes in by reference, so its length is deduced and a group can grow without a count to
// update.
template <size_t COUNT>
bool is_one_of(uint32_t id, const uint32_t (&ids)[COUNT])
{
    for (const uint32_t each : ids)
        if (each == id)
            return true;
    return false;
}

// The entry of the id at any depth; null for none.
MENU_ITEM* find_entry(MENU_ITEM_SOURCE& level, uint32_t id)
{
    for (int32_t i = 0; i < level.item_count(); ++i) {
        MENU_ITEM* item = level.get_item(i);
        if (!item)
            continue;
        // An item is tested before its submenu, so a group such as 'play' is found as itself and
        // the search goes down only when its own id differs.
        if (item->get_item_id() == id)
            return item;
        if (!item->has_submenu())
            continue;
        // An item with a submenu is itself a source of items, which lets the same function walk
        // each level.
        if (MENU_ITEM* found = find_entry(static_cast<MENU_ITEM_SOURCE&>(*item), id))
            return found;
    }
    return nullptr;
}

} // namespace

PERSON_ATTRIBUTES_PANEL::PERSON_ATTRIBUTES_PANEL()
    : PAGE_TREE_PANEL(PAGE_CHOSEN, MENTAL, ALL_PAGES, int32_t(std::size(ALL_PAGES))), person(RECORD_TYPE_PERSON)
{
}

TQ_DEFINE_PAGE_CLASS_WITH_LAYOUT(PERSON_ATTRIBUTES_PANEL, "patp", "person attributes")

void PERSON_ATTRIBUTES_PANEL::enable_entries(bool official, bool player, bool non_player)
{
    TREE_MENU* menu = get_tree();
    MENU_ITEM_SOURCE* entries = menu ? menu->get_contents() : nullptr;
    if (!entries)
        return;
    for (const uint32_t id : ALL_PAGES) {
        MENU_ITEM* entry = find_entry(*entries, id);
        // The language entry is left untouched because that page suits each kind of person,
        // officials included.
        if (!entry || id == LANGUAGES)
            continue;
        // The general rule comes first and the group tests below replace it. For a player who is
        // neither official nor non-player, 'mntl' stays enabled, 'posn' is enabled, and 'coat' and
        // 'offc' are disabled.
        bool disabled = official;
        if (is_one_of(id, PLAYER_PAGES))
            disabled = !player;
        if (is_one_of(id, NON_PLAYER_PAGES))
            disabled = !non_player;
        if (id == OFFICIAL_PAGE)
            disabled = !official;
        entry->set(DISABLED, TYPED_VALUE(disabled));
    }
    // Handing the tree its entries again redraws them.
    menu->set_property(ITEMS, entries->as_value());
}

bool PERSON_ATTRIBUTES_PANEL::set_record(const TYPED_VALUE& record)
{
    // Null here means no record or a record that is not a person; both take the early return
    // below.
    auto* shown_person = dynamic_cast<PERSON*>(static_cast<DATABASE_RECORD*>(record.as_pointer()));
    person.set(shown_person);
    // This stands before the early return so that the pages also receive a null record or a person
    // who is not stored.
    hand_to_pages(record);
    if (!shown_person || !shown_person->as_actual_person())
        return true;
    const bool official = shown_person->is_official();
    const bool player = shown_person->is_player();
    const bool non_player = shown_person->is_non_player();
    enable_entries(official, player, non_player);
    const uint32_t page = get_page();
    uint32_t chosen = page;
    // A page is unfit when its group needs a kind the person lacks. A player who is no non-player,
    // coming from 'coat', makes non_player_page_unfit true and lands on 'mntl'; from 'lang' both
    // tests are false and the page stays.
    const bool player_page_unfit = !player && (is_one_of(page, PLAYER_PAGES) || page == OFFICIAL_PAGE);
    const bool non_player_page_unfit = !non_player && (is_one_of(page, NON_PLAYER_PAGES) || page == OFFICIAL_PAGE);
    if (official)
        chosen = OFFICIAL_PAGE;
    else if (player_page_unfit || non_player_page_unfit || page == OFFICIAL_PAGE)
        chosen = MENTAL;
    return show_page(chosen);
}
