/*
 * Builds, searches, sorts and opens a tree of menu items that keep their data as tagged
 * properties. A source is itself an item holding references to its children, so menus nest, and
 * one child can sit in several sources at once. Walks down the tree cast a child whose
 * has_submenu() is true to MENU_ITEM_SOURCE, so no other kind of item may answer true. Trees come
 * from the add functions or from from_value, which hands its caller a reference to release. While
 * a menu is open, open_menu_widget points to it, and it must be cleared through the close
 * functions.
 */
#include "ui/controls/menu_item.h"

#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "ui/controls/modal_menu.h"
#include "ui/descriptions/widget_creation.h"
#include "ui/screens/screen.h"
#include "ui/widgets/container.h"

#include <algorithm>
#include <utility>

static constexpr PROPERTY_CODE ID = four_char_code("id  ");
static constexpr PROPERTY_CODE TEXT = four_char_code("text");
static constexpr PROPERTY_CODE NAME = four_char_code("name");
static constexpr PROPERTY_CODE SORT_TEXT = four_char_code("stxt");
static constexpr PROPERTY_CODE TOGGLE_TEXT = four_char_code("togt");
static constexpr PROPERTY_CODE DISABLED = four_char_code("disa");
static constexpr PROPERTY_CODE HIDDEN = four_char_code("hidn");
static constexpr PROPERTY_CODE TICK = four_char_code("tick");
static constexpr PROPERTY_CODE AUTO_TICK = four_char_code("atck");
static constexpr PROPERTY_CODE EXCLUSIVE_TICK = four_char_code("tkex");
static constexpr PROPERTY_CODE GROUP = four_char_code("grup");
static constexpr PROPERTY_CODE EVENT_ID = four_char_code("evid");
static constexpr PROPERTY_CODE SECTION = four_char_code("sect");
static constexpr PROPERTY_CODE MERGE = four_char_code("merg");
static constexpr PROPERTY_CODE FILE_CODE = four_char_code("file");
static constexpr PROPERTY_CODE GLOBAL_NAME = four_char_code("prty");
static constexpr PROPERTY_CODE ITEMS = four_char_code("itms");

// [SECTION] MENU_ITEM

MENU_ITEM::MENU_ITEM(uint32_t id) { set(ID, TYPED_VALUE(id)); }

MENU_ITEM::~MENU_ITEM() = default;

// A plain item has nothing to open, so callers can use these on an item without testing its kind
// first.
void MENU_ITEM::open_submenu(MODAL_MENU*) { }

void MENU_ITEM::close_submenu(MODAL_MENU*) { }

MODAL_MENU* MENU_ITEM::get_open_submenu() const { return nullptr; }

bool MENU_ITEM::is_enabled() const { return !get_bool(DISABLED); }

bool MENU_ITEM::is_visible() const { return !get_bool(HIDDEN); }

bool MENU_ITEM::has_submenu() const { return false; }

bool MENU_ITEM::is_separator() const { return false; }

uint32_t MENU_ITEM::get_item_id() const { return get(ID).as_unsigned_long(); }

STRING MENU_ITEM::get_text() const { return get(TEXT).as_string(); }

int32_t MENU_ITEM::get_group() const { return get(GROUP).as_long(); }

// 'stxt' lets an item sort under a different text from the one it shows.
static STRING sort_key(const MENU_ITEM& item)
{
    if (const TYPED_VALUE* key = item.find(SORT_TEXT))
        return key->as_string();
    return item.get(TEXT).as_string();
}

// Orders by sort text one code unit at a time, without regard to language, so "Zoom" comes before
// "apply". When one text begins the other, the shorter comes first: "File" before "Files". Equal
// texts fall back on the id, and 0 means that both text and id agree.
int32_t MENU_ITEM::compare(const MENU_ITEM& other) const
{
    const STRING mine = sort_key(*this);
    const STRING theirs = sort_key(other);
    const std::u16string_view a = mine.view();
    const std::u16string_view b = theirs.view();
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i)
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    // Three ways: a difference of two 32-bit ids need not fit in 32 bits.
    const int32_t id = int32_t(get_item_id());
    // The ids are compared as signed numbers, so 0xFFFFFFFF counts as -1 and comes before 1.
    const int32_t other_id = int32_t(other.get_item_id());
    return id < other_id ? -1 : id > other_id ? 1 : 0;
}

void MENU_ITEM::apply_choice(MENU_ITEM_SOURCE& owner)
{
    // The two texts change places, so an item showing "Show" with toggle text "Hide" shows "Hide"
    // after one choice and "Show" again after the next.
    if (const TYPED_VALUE* toggle = find(TOGGLE_TEXT)) {
        // Both values are copied first, because the first set replaces the value that `toggle`
        // points to.
        const TYPED_VALUE toggled = *toggle;
        const TYPED_VALUE text = get(TEXT);
        set(TOGGLE_TEXT, text);
        set(TEXT, toggled);
    }
    // Either the item or its owner can ask for ticking, so one property on the menu covers all its
    // items.
    const bool auto_tick = get_bool(AUTO_TICK) || owner.get_bool(AUTO_TICK);
    if (auto_tick)
        set(TICK, TYPED_VALUE(!get_bool(TICK)));
    // Automatic ticking wins over exclusive ticking: the item then flips alone and the rest of its
    // group keeps its ticks.
    const bool exclusive = get_bool(EXCLUSIVE_TICK) || owner.get_bool(EXCLUSIVE_TICK);
    if (exclusive && !auto_tick)
        owner.tick_exclusively(this);
}

// Carries a bare address and no reference, so a receiver that keeps the item must take its own, as
// from_value does. The address is that of the MENU_ITEM part, which is why from_pointer_value
// casts back to exactly that type.
TYPED_VALUE MENU_ITEM::as_value() const { return TYPED_VALUE(static_cast<const void*>(this)); }

// Only the value's type is checked. The pointer itself must have come from as_value or from
// another MENU_ITEM pointer.
MENU_ITEM* MENU_ITEM::from_pointer_value(const TYPED_VALUE& value)
{
    if (value.type_id() != TYPED_VALUE::TYPE_POINTER)
        return nullptr;
    return static_cast<MENU_ITEM*>(value.as_pointer());
}

MENU_ITEM_BASIC::MENU_ITEM_BASIC(const STRING& text, uint32_t id) : MENU_ITEM(id) { set(TEXT, TYPED_VALUE(text)); }

MENU_ITEM_BASIC::~MENU_ITEM_BASIC() = default;

MENU_ITEM_SEPARATOR::MENU_ITEM_SEPARATOR() : MENU_ITEM(SEPARATOR_ID) { }

MENU_ITEM_SEPARATOR::~MENU_ITEM_SEPARATOR() = default;

// [SECTION] MENU_ITEM_SOURCE

MENU_ITEM_SOURCE::MENU_ITEM_SOURCE(bool flag, uint32_t id)
    : MENU_ITEM_BASIC(STRING("Untitled"), id), construction_flag(flag)
{
}

// An open menu can outlast this source, so it is told to let go of it first.
MENU_ITEM_SOURCE::~MENU_ITEM_SOURCE()
{
    if (open_menu_widget)
        open_menu_widget->forget_contents(this);
}

// A source without items is disabled whatever its own flag says.
bool MENU_ITEM_SOURCE::is_enabled() const { return MENU_ITEM::is_enabled() && !items.empty(); }

void MENU_ITEM_SOURCE::open_submenu(MODAL_MENU* from)
{
    // A source has at most one open menu, so opening it again does nothing.
    if (open_menu_widget || !from)
        return;
    CONTAINER* parent = from->get_parent();
    if (!parent)
        return;
    PROPERTY_VALUE_LIST properties;
    from->get_submenu_properties(*this, properties);
    // The submenu becomes a sibling of the menu it opens from, not its child. If no MODAL_MENU
    // comes back the pointer stays null, and a later call can try again.
    WIDGET* created = parent->create_child(&MODAL_MENU::class_info(), properties);
    open_menu_widget = dynamic_cast<MODAL_MENU*>(created);
}

void MENU_ITEM_SOURCE::close_submenu(MODAL_MENU*)
{
    MODAL_MENU* menu = open_menu_widget;
    if (!menu)
        return;
    // Deeper submenus close first, while this menu is still in place. The member is cleared before
    // the widget is removed, so a call that comes back here during removal finds nothing to close.
    menu->close_open_submenus();
    open_menu_widget = nullptr;
    menu->forget_contents(this);
    menu->remove_from_parent();
}

// `event` doubles as a position: ADD_AT_FRONT puts the item first and stores no event id. The
// returned item belongs to this source's list and needs no release by the caller.
MENU_ITEM* MENU_ITEM_SOURCE::add_item(const STRING& text, uint32_t id, uint32_t event, uint32_t section)
{
    MENU_ITEM* item = new MENU_ITEM_BASIC(text, id);
    if (section != NO_ID)
        item->set(SECTION, TYPED_VALUE(section));
    if (event != NO_EVENT && event != ADD_AT_FRONT)
        item->set(EVENT_ID, TYPED_VALUE(event));
    if (event == ADD_AT_FRONT)
        insert_item(0, item);
    else
        append_item(item);
    return item;
}

MENU_ITEM* MENU_ITEM_SOURCE::create_item(const PROPERTY_VALUE_LIST& properties)
{
    // Without an id of its own the item takes its event id, and failing that NO_ID.
    uint32_t id = NO_ID;
    if (const TYPED_VALUE* value = properties.find(ID))
        id = value->as_unsigned_long();
    else if (const TYPED_VALUE* event = properties.find(EVENT_ID))
        id = event->as_unsigned_long();
    MENU_ITEM* item = nullptr;
    if (id == SEPARATOR_ID) {
        item = new MENU_ITEM_SEPARATOR;
    } else {
        const TYPED_VALUE* name = properties.find(NAME);
        item = new MENU_ITEM_BASIC((name ? *name : properties.get(TEXT)).as_string(), id);
    }
    // The item is returned without a reference for the caller. It must go into a list, or be given
    // a reference, as from_value does.
    item->merge(properties);
    return item;
}

MENU_ITEM* MENU_ITEM_SOURCE::add_item_from_properties(const PROPERTY_VALUE_LIST& properties)
{
    MENU_ITEM* item = create_item(properties);
    append_item(item);
    return item;
}

// Keeps separators from leading the menu, unless forced, and from standing next to each other,
// which `force` does not override.
void MENU_ITEM_SOURCE::add_separator(bool force)
{
    if (items.empty() && !force)
        return;
    if (!items.empty() && items.back()->is_separator())
        return;
    append_item(new MENU_ITEM_SEPARATOR);
}

MENU_ITEM_SOURCE* MENU_ITEM_SOURCE::add_submenu(const STRING& text, uint32_t id)
{
    MENU_ITEM_SOURCE* submenu = new MENU_ITEM_SOURCE(false, id);
    submenu->set(TEXT, TYPED_VALUE(text));
    append_item(submenu);
    return submenu;
}

void MENU_ITEM_SOURCE::append_item(MENU_ITEM* item)
{
    if (!item)
        return;
    // The list's reference is added to any that the caller holds, which is what lets combine
    // release its own afterwards.
    items.emplace_back(item);
    sorted = false;
}

void MENU_ITEM_SOURCE::insert_item(int32_t index, MENU_ITEM* item)
{
    if (!item)
        return;
    // Out-of-range positions move to the nearest end: in a list of three, -1 becomes 0 and 99
    // becomes 3, which appends.
    index = std::clamp(index, int32_t(0), item_count());
    items.emplace(items.begin() + index, item);
    sorted = false;
}

MENU_ITEM* MENU_ITEM_SOURCE::get_item(int32_t index) const
{
    return index >= 0 && index < item_count() ? items[size_t(index)].get() : nullptr;
}

// With duplicate ids the first item wins. Submenus are not searched.
int32_t MENU_ITEM_SOURCE::index_of_id(uint32_t id) const
{
    for (int32_t i = 0; i < item_count(); ++i)
        if (items[size_t(i)]->get_item_id() == id)
            return i;
    return -1;
}

int32_t MENU_ITEM_SOURCE::index_of_item(const MENU_ITEM* item) const
{
    for (int32_t i = 0; i < item_count(); ++i)
        if (items[size_t(i)].get() == item)
            return i;
    return -1;
}

bool MENU_ITEM_SOURCE::remove_item(int32_t index)
{
    if (index < 0 || index >= item_count())
        return false;
    // Drops the list's reference, so a pointer to the item is good afterwards only if someone else
    // holds one. Taking an item out cannot disturb the order, so `sorted` stays as it is.
    items.erase(items.begin() + index);
    return true;
}

void MENU_ITEM_SOURCE::remove_all_items() { items.clear(); }

static bool item_matches(const MENU_ITEM& item, PROPERTY_CODE tag, const TYPED_VALUE& value, int32_t group,
    bool ignore_case, bool visible_only)
{
    if (visible_only && !item.is_visible())
        return false;
    // The group must match exactly; there is no value that stands for all groups.
    if (item.get_group() != group)
        return false;
    // An item without the property never matches, not even an empty value.
    const TYPED_VALUE* own = item.find(tag);
    if (!own)
        return false;
    // Ignoring case compares both values as text. Otherwise the typed values themselves must be
    // equal.
    if (ignore_case) {
        STRING mine = own->as_string();
        STRING wanted = value.as_string();
        return mine.to_lower() == wanted.to_lower();
    }
    return *own == value;
}

MENU_ITEM* MENU_ITEM_SOURCE::find_item_by_text(PROPERTY_CODE tag, const TYPED_VALUE& value, int32_t group,
    bool recursive, bool ignore_case, int32_t start, bool visible_only) const
{
    const int32_t count = item_count();
    if (count == 0)
        return nullptr;
    // The search starts at `start` and wraps round: with five items and a start of 3 it visits 3,
    // 4, 0, 1, 2. A start outside the list counts as 0.
    if (start < 0 || start >= count)
        start = 0;
    for (int32_t i = start; i < count; ++i)
        if (item_matches(*items[size_t(i)], tag, value, group, ignore_case, visible_only))
            return items[size_t(i)].get();
    for (int32_t i = 0; i < start; ++i)
        if (item_matches(*items[size_t(i)], tag, value, group, ignore_case, visible_only))
            return items[size_t(i)].get();
    if (!recursive)
        return nullptr;
    // Submenus are entered only after this whole level has failed, so a direct item wins over an
    // equal one deeper down. A hidden submenu hides everything below it when only visible items
    // count.
    for (const MENU_ITEM_REF& item : items) {
        if (!item->has_submenu() || (visible_only && !item->is_visible()))
            continue;
        const MENU_ITEM_SOURCE* submenu = static_cast<const MENU_ITEM_SOURCE*>(item.get());
        if (MENU_ITEM* found
            = submenu->find_item_by_text(tag, value, group, recursive, ignore_case, 0, visible_only))
            return found;
    }
    return nullptr;
}

// Returns the source that holds the item directly, or null when it is nowhere below. Asking for
// the root itself gives null, since it is in none of the lists searched.
MENU_ITEM_SOURCE* MENU_ITEM_SOURCE::find_parent(const MENU_ITEM* item)
{
    for (const MENU_ITEM_REF& held : items)
        if (held.get() == item)
            return this;
    for (const MENU_ITEM_REF& held : items)
        if (held->has_submenu())
            if (MENU_ITEM_SOURCE* found = static_cast<MENU_ITEM_SOURCE*>(held.get())->find_parent(item))
                return found;
    return nullptr;
}

void MENU_ITEM_SOURCE::clear_ticks_in_group(int32_t group)
{
    for (const MENU_ITEM_REF& item : items) {
        if (item->get_group() == group)
            item->set(TICK, TYPED_VALUE(false));
        // Submenus are entered whatever their own group is, so a group may spread over several
        // levels.
        if (item->has_submenu())
            static_cast<MENU_ITEM_SOURCE*>(item.get())->clear_ticks_in_group(group);
    }
}

void MENU_ITEM_SOURCE::tick_exclusively(MENU_ITEM* item)
{
    if (!item)
        return;
    // Clearing comes first because it also clears the item itself when that lies in this tree.
    clear_ticks_in_group(item->get_group());
    item->set(TICK, TYPED_VALUE(true));
}

// Looks depth first and leaves the levels from this source down to the item in `path`: for Save
// inside File, that is root, File, Save. A level without the item takes itself off again, so a
// failed search leaves `path` as it was.
bool MENU_ITEM_SOURCE::collect_path(const MENU_ITEM* item, std::vector<const MENU_ITEM*>& path) const
{
    path.push_back(this);
    for (const MENU_ITEM_REF& held : items) {
        if (held.get() == item) {
            path.push_back(item);
            return true;
        }
        if (held->has_submenu() && static_cast<const MENU_ITEM_SOURCE*>(held.get())->collect_path(item, path))
            return true;
    }
    path.pop_back();
    return false;
}

void MENU_ITEM_SOURCE::collect_path_properties(const MENU_ITEM* item, PROPERTY_VALUE_LIST& out) const
{
    std::vector<const MENU_ITEM*> path;
    // collect_path looks only at children, so the source itself is handled apart.
    if (item == this) {
        out.merge(*this);
        return;
    }
    if (!collect_path(item, path))
        return;
    // Merged from the outermost level inwards, with the item itself last.
    for (const MENU_ITEM* level : path)
        out.merge(*level);
}

void MENU_ITEM_SOURCE::set_items_property(PROPERTY_CODE tag, const PROPERTY_VALUE_LIST& values)
{
    for (const MENU_ITEM_REF& item : items) {
        // `values` is keyed by item id, not by property code. Items whose id is missing from it
        // are left alone, and items sharing an id all get the same value.
        if (const TYPED_VALUE* value = values.find(item->get_item_id()))
            item->set(tag, *value);
        if (item->has_submenu())
            static_cast<MENU_ITEM_SOURCE*>(item.get())->set_items_property(tag, values);
    }
}

void MENU_ITEM_SOURCE::get_items_property(PROPERTY_CODE tag, PROPERTY_VALUE_LIST& out) const
{
    for (const MENU_ITEM_REF& item : items) {
        // The result is keyed by item id too, so when an id occurs twice the item visited later
        // supplies the value.
        out.set(item->get_item_id(), item->get(tag));
        if (item->has_submenu())
            static_cast<const MENU_ITEM_SOURCE*>(item.get())->get_items_property(tag, out);
    }
}

void MENU_ITEM_SOURCE::copy_items_from(const MENU_ITEM_SOURCE& source)
{
    // Appending to the list being walked would invalidate the loop.
    if (&source == this)
        return;
    // The items are shared, not cloned: a tick set through one source shows in the other as well.
    for (const MENU_ITEM_REF& item : source.items)
        append_item(item.get());
    merge(source);
}

void MENU_ITEM_SOURCE::sort_items(int32_t first, int32_t last, bool by_runs)
{
    const auto before = [](const MENU_ITEM_REF& a, const MENU_ITEM_REF& b) { return a->compare(*b) < 0; };
    // Sorts each stretch between separators and submenus by itself and leaves those in place,
    // ignoring `first` and `last`: C, A, separator, D, B becomes A, C, separator, B, D.
    if (by_runs) {
        int32_t run_start = 0;
        for (int32_t i = 0; i <= item_count(); ++i) {
            // The step past the last item closes the final run. The order of the tests matters,
            // since that index must not be used on the list.
            const bool breaks = i == item_count() || items[size_t(i)]->is_separator()
                || items[size_t(i)]->has_submenu();
            if (!breaks)
                continue;
            if (i - run_start > 1)
                std::sort(items.begin() + run_start, items.begin() + i, before);
            run_start = i + 1;
        }
        return;
    }
    // A -1 at either end means the whole list.
    if (first == -1 || last == -1) {
        first = 0;
        last = item_count() - 1;
    }
    first = std::max(first, int32_t(0));
    last = std::min(last, item_count() - 1);
    if (last - first + 1 < 2)
        return;
    // `last` is inclusive, while std::sort wants one past the end.
    std::sort(items.begin() + first, items.begin() + last + 1, before);
    sorted = true;
}

// [SECTION] From values

MENU_ITEM_SOURCE* MENU_ITEM_SOURCE::combine(const TYPED_LIST& list)
{
    // Starts without a reference; from_value adds the caller's.
    MENU_ITEM_SOURCE* result = new MENU_ITEM_SOURCE(false, NO_ID);
    for (int16_t i = 0; i < list.get_count(); ++i) {
        MENU_ITEM* item = from_value(list.value_at(i));
        if (!item)
            continue;
        // A submenu marked 'merg' is dissolved into the result: its items are added one by one in
        // its place, and the submenu itself is not.
        if (item->get_bool(MERGE) && item->has_submenu()) {
            const MENU_ITEM_SOURCE* merged = static_cast<const MENU_ITEM_SOURCE*>(item);
            for (int32_t j = 0; j < merged->item_count(); ++j)
                result->append_item(merged->get_item(j));
        } else {
            result->append_item(item);
        }
        // Gives back the reference from from_value. It must come after the appending, or a newly
        // made item, or the children of a merged one, could be gone before the result holds them.
        item->release();
    }
    return result;
}

MENU_ITEM* MENU_ITEM_SOURCE::from_value(const TYPED_VALUE& value)
{
    // A result other than null carries one reference for the caller, whether the item was found or
    // newly made. Recursive calls have already added it, so those branches return it without
    // adding another.
    MENU_ITEM* result = nullptr;
    switch (value.type_id()) {
    case TYPED_VALUE::TYPE_POINTER:
        result = from_pointer_value(value);
        if (result)
            result->add_reference();
        return result;
    case TYPED_VALUE::TYPE_TYPED_LIST:
        result = combine(value.as_typed_list());
        result->add_reference();
        return result;
    case TYPED_VALUE::TYPE_PROPERTY_LIST:
        break;
    default:
        return nullptr;
    }
    const PROPERTY_VALUE_LIST& list = value.as_property_list();
    if (list.get_count() == 0)
        return nullptr;
    // The description supplies the item and the other properties in this list are merged into it,
    // without 'file', which has done its work.
    if (const TYPED_VALUE* file = list.find(FILE_CODE)) {
        const PROPERTY_VALUE_LIST* description = read_widget_description(file->as_symbol());
        if (!description)
            return nullptr;
        result = from_value(TYPED_VALUE(*description));
        if (result) {
            PROPERTY_VALUE_LIST rest(list);
            rest.remove(FILE_CODE);
            result->merge(rest);
        }
        return result;
    }
    if (const TYPED_VALUE* global = list.find(GLOBAL_NAME)) {
        TYPED_VALUE stored;
        const uint32_t name = global->as_unsigned_long();
        SCREEN* screen = get_current_screen();
        // The current screen's globals come before the system's. A name found in neither falls
        // through to the cases below.
        if (screen && screen->has_global(name))
            return from_value(screen->get_global(name));
        if (get_system_globals().has(name))
            return from_value(get_system_globals().get(name));
    }
    if (const TYPED_VALUE* inner = list.find(ITEMS)) {
        const TYPED_VALUE held = *inner;
        result = from_value(held);
        if (result) {
            PROPERTY_VALUE_LIST rest(list);
            rest.remove(ITEMS);
            // When 'itms' holds a pointer, the result is that existing item and not a copy, so
            // these properties are written to it for everyone who shares it.
            result->merge(rest);
        }
        return result;
    }
    result = create_item(list);
    result->add_reference();
    return result;
}

// [SECTION] The open menu

void MENU_ITEM_SOURCE::open_menu(WIDGET* owner)
{
    if (open_menu_widget || !owner)
        return;
    // The menu is created in the owner's parent, beside the owner, so an owner without a parent
    // cannot open one.
    CONTAINER* parent = owner->get_parent();
    if (!parent)
        return;
    PROPERTY_VALUE_LIST properties;
    properties.set(ITEMS, as_value());
    properties.set(four_char_code("tbnd"), TYPED_VALUE(owner->rectangle()));
    properties.set(four_char_code("targ"), TYPED_VALUE(static_cast<const void*>(owner)));
    // The owner's menu mode, font, mouse mode and select event, when it
    // has them.
    for (const PROPERTY_CODE code : { four_char_code("mode"), four_char_code("fnts"), four_char_code("mmod"),
             four_char_code("sele") }) {
        TYPED_VALUE value;
        if (owner->get_property(code, value))
            properties.set(code, value);
    }
    TYPED_VALUE inherit;
    // 'aprn' is handed on only when the owner has 'inap' set to true.
    if (owner->get_property(four_char_code("inap"), inherit) && inherit.as_bool()) {
        properties.set(four_char_code("aprn"), owner->get_property_value(four_char_code("aprn")));
        properties.set(four_char_code("inap"), TYPED_VALUE(true));
    }
    open_menu_widget = dynamic_cast<MODAL_MENU*>(parent->create_child(&MODAL_MENU::class_info(), properties));
}

void MENU_ITEM_SOURCE::close_menu()
{
    MODAL_MENU* menu = open_menu_widget;
    if (!menu)
        return;
    // Cleared before the menu closes, so a call back into this function finds nothing left to do.
    open_menu_widget = nullptr;
    menu->close_now();
    menu->forget_contents(this);
    // Closing may already have taken the menu out of its parent, so that is tested again.
    if (menu->get_parent())
        menu->remove_from_parent();
}
