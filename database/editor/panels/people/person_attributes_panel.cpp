#include "database/editor/panels/people/person_attributes_panel.h"

#include "database/code/person.h"
#include "database/code/record_types.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "ui/controls/menu_item.h"
#include "ui/controls/tree_menu.h"
#include "ui/widgets/widget_iterator.h"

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

constexpr PROPERTY_CODE ITEMS = four_char_code("itms");
constexpr PROPERTY_CODE SELECTION = four_char_code("slct");
constexpr PROPERTY_CODE DISABLED = four_char_code("disa");

const uint32_t PLAYER_PAGES[] = { PLAYING, POSITIONS, TECHNICAL, NON_TECHNICAL, MOVES };
const uint32_t NON_PLAYER_PAGES[] = { COACHING_GROUP, COACHING, FORMATIONS };
const uint32_t ALL_PAGES[] = { MENTAL, REPUTATION, PLAYING, POSITIONS, TECHNICAL, NON_TECHNICAL, MOVES,
    COACHING_GROUP, COACHING, FORMATIONS, OFFICIAL_PAGE, LANGUAGES };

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
        if (item->get_item_id() == id)
            return item;
        if (!item->has_submenu())
            continue;
        if (MENU_ITEM* found = find_entry(static_cast<MENU_ITEM_SOURCE&>(*item), id))
            return found;
    }
    return nullptr;
}

// Every record page below, shown or not, gets the record.
class EVERY_PAGE_ITERATOR : public WIDGET_ITERATOR {
public:
    explicit EVERY_PAGE_ITERATOR(const TYPED_VALUE& record) : record(record) { }
    bool visit(WIDGET* widget) override
    {
        if (auto* page = dynamic_cast<EDITOR_BASE_PANEL*>(widget))
            page->set_record(record);
        return false;
    }

private:
    const TYPED_VALUE& record;
};

} // namespace

PERSON_ATTRIBUTES_PANEL::PERSON_ATTRIBUTES_PANEL() : person(RECORD_TYPE_PERSON) { }

PERSON_ATTRIBUTES_PANEL::~PERSON_ATTRIBUTES_PANEL() = default;

const PERSISTENT_CLASS_INFO& PERSON_ATTRIBUTES_PANEL::class_info()
{
    return CLASS_INFO_TEMPLATE<PERSON_ATTRIBUTES_PANEL>::instance(
        four_char_code("patp"), four_char_code("widg"), "PERSON_ATTRIBUTES_PANEL");
}

void PERSON_ATTRIBUTES_PANEL::get_layout_name(TYPED_VALUE& out) const
{
    out = TYPED_VALUE("person attributes");
}

bool PERSON_ATTRIBUTES_PANEL::handle_message(uint32_t id, EVENT& event)
{
    if (id == PAGE_CHOSEN)
        return on_widget_message(id, event);
    return EDITOR_DATA_PANEL::handle_message(id, event);
}

bool PERSON_ATTRIBUTES_PANEL::on_widget_message(uint32_t widget_id, EVENT& event)
{
    if (!is_database_loaded())
        return true;
    if (widget_id != PAGE_CHOSEN)
        return false;
    page = event.get(SELECTION).as_unsigned_long();
    if (WIDGET* shown = find_child(page))
        shown->handle_message(four_char_code("shwx"), event);
    return true;
}

bool PERSON_ATTRIBUTES_PANEL::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    if (code == SHOWN_PAGE) {
        value = TYPED_VALUE(page);
        return true;
    }
    return EDITOR_DATA_PANEL::get_property(code, value);
}

bool PERSON_ATTRIBUTES_PANEL::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    if (code == SHOWN_PAGE)
        return show_page(value.as_unsigned_long());
    return EDITOR_DATA_PANEL::set_property(code, value);
}

bool PERSON_ATTRIBUTES_PANEL::show_page(uint32_t id)
{
    WIDGET* menu = tree.find_as<TREE_MENU>(*this, four_char_code("tree"));
    if (menu && is_one_of(id, ALL_PAGES))
        menu->set_property(SELECTION, TYPED_VALUE(id));
    page = id;
    if (WIDGET* shown = find_child(id)) {
        EVENT show(four_char_code("shwx"), 0);
        shown->handle_message(show.get_id(), show);
    }
    return true;
}

void PERSON_ATTRIBUTES_PANEL::enable_entries(bool official, bool player, bool non_player)
{
    auto* menu = tree.find_as<TREE_MENU>(*this, four_char_code("tree"));
    MENU_ITEM_SOURCE* entries = menu ? menu->get_contents() : nullptr;
    if (!entries)
        return;
    for (const uint32_t id : ALL_PAGES) {
        MENU_ITEM* entry = find_entry(*entries, id);
        if (!entry || id == LANGUAGES)
            continue;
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
    auto* shown_person = dynamic_cast<PERSON*>(static_cast<DATABASE_RECORD*>(record.as_pointer()));
    person.set(shown_person);
    EVERY_PAGE_ITERATOR pages(record);
    find_widget(pages, RECURSIVE);
    if (!shown_person || !shown_person->as_actual_person())
        return true;
    const bool official = shown_person->is_official();
    const bool player = shown_person->is_player();
    const bool non_player = shown_person->is_non_player();
    enable_entries(official, player, non_player);
    uint32_t chosen = page;
    const bool player_page_unfit = !player && (is_one_of(page, PLAYER_PAGES) || page == OFFICIAL_PAGE);
    const bool non_player_page_unfit = !non_player && (is_one_of(page, NON_PLAYER_PAGES) || page == OFFICIAL_PAGE);
    if (official)
        chosen = OFFICIAL_PAGE;
    else if (player_page_unfit || non_player_page_unfit || page == OFFICIAL_PAGE)
        chosen = MENTAL;
    return show_page(chosen);
}
