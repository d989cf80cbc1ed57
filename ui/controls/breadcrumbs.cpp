/*
 * Fills one breadcrumb from a menu level. The work is done in set_items, reached by setting
 * 'itms': it looks up the three children, then passes the text, the entries and the event on to
 * them. The event and the last flag are read at that moment, so 'sele' and 'last' have to be set
 * before 'itms' to count for that fill.
 */
#include "ui/controls/breadcrumbs.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/typed_value.h"
#include "ui/controls/menu_item.h"

static constexpr PROPERTY_CODE ITEMS = four_char_code("itms");
static constexpr PROPERTY_CODE LAST = four_char_code("last");
static constexpr PROPERTY_CODE SELECT_EVENT = four_char_code("sele");
static constexpr PROPERTY_CODE CLICK_EVENT = four_char_code("clke");
static constexpr PROPERTY_CODE TEXT = four_char_code("text");
static constexpr PROPERTY_CODE HIDDEN = four_char_code("hidn");

BREADCRUMBS::BREADCRUMBS() { CONTAINER::set_property(four_char_code("file"), TYPED_VALUE("breadcrumbs")); }

BREADCRUMBS::~BREADCRUMBS() = default;

const PERSISTENT_CLASS_INFO& BREADCRUMBS::class_info()
{
    return CLASS_INFO_TEMPLATE<BREADCRUMBS>::instance(four_char_code("bcrm"), four_char_code("widg"), "BREADCRUMBS");
}

// The flag, not the pointer, marks a finished lookup, so a miss is remembered too and find_child
// runs at most once per slot.
WIDGET* BREADCRUMBS::cached_child(WIDGET*& slot, bool& looked_up, uint32_t wanted_id)
{
    if (!looked_up) {
        looked_up = true;
        slot = find_child(wanted_id);
    }
    return slot;
}

bool BREADCRUMBS::set_items(const TYPED_VALUE& contents)
{
    WIDGET* label = cached_child(label_child, label_looked_up, four_char_code("bcil"));
    WIDGET* entries = cached_child(entries_child, entries_looked_up, four_char_code("bcri"));
    WIDGET* separator = cached_child(separator_child, separator_looked_up, four_char_code("bcse"));
    if (!label || !entries || !separator)
        return false;
    // A value that gives no menu item still counts as a fill: the label becomes empty, the entries
    // are hidden and the answer is true.
    const MENU_ITEM* level = MENU_ITEM::from_pointer_value(contents);
    // static_cast checks nothing at run time, so has_submenu() has to be asked first.
    const MENU_ITEM_SOURCE* source = level && level->has_submenu() ? static_cast<const MENU_ITEM_SOURCE*>(level) : nullptr;
    label->set_property(TEXT, level ? level->get(TEXT) : TYPED_VALUE(""));
    const bool has_items = source && source->item_count() > 0;
    if (has_items) {
        entries->show();
        entries->set_property(ITEMS, contents);
    } else {
        entries->hide();
    }
    const TYPED_VALUE select = get_property_value(SELECT_EVENT);
    // Without a 'sele' the children keep the events they already have.
    if (select.type_id() != TYPED_VALUE::TYPE_NULL) {
        label->set_property(CLICK_EVENT, select);
        if (has_items)
            entries->set_property(SELECT_EVENT, select);
    }
    if (last)
        separator->set_property(HIDDEN, TYPED_VALUE(true));
    return true;
}

bool BREADCRUMBS::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    if (code == LAST) {
        value = TYPED_VALUE(last);
        return true;
    }
    return CONTAINER::get_property(code, value);
}

bool BREADCRUMBS::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    switch (code) {
    case ITEMS: return set_items(value);
    case LAST: last = value.as_bool(); return true;
    }
    return CONTAINER::set_property(code, value);
}
