/*
 * Fills a container with child widgets made from the visible items of a menu that a global holds.
 * 'init' makes the widget watch the globals, and a later 'updg' naming the global leads to
 * rebuild, which throws the old children away and creates new ones. Each item's kind selects a
 * widget class and a set of default properties, to which the item's own are merged. The menu is
 * held by a reference for the whole rebuild and released at its end.
 */
#include "ui/attachments/line_up_attachment.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "tqos/properties/widget_property_names.h"
#include "ui/controls/label.h"
#include "ui/controls/menu_item.h"
#include "ui/controls/popup_button.h"
#include "ui/widgets/container.h"
#include "ui/widgets/widget.h"

#include <vector>

static constexpr PROPERTY_CODE WIDGET_TYPE = four_char_code("dwty");
static constexpr PROPERTY_CODE WIDGET_PROPERTIES = four_char_code("dwpl");
static constexpr PROPERTY_CODE SUBMENU_TYPE = four_char_code("smty");
static constexpr PROPERTY_CODE SUBMENU_PROPERTIES = four_char_code("smpl");
static constexpr PROPERTY_CODE SEPARATOR_TYPE = four_char_code("sety");
static constexpr PROPERTY_CODE SEPARATOR_PROPERTIES = four_char_code("sepl");
static constexpr PROPERTY_CODE GLOBAL = four_char_code("getp");
static constexpr uint32_t WIDGET_KIND = four_char_code("widg");

// Separators are given no class here; while separator_type is null, rebuild leaves them out.
LINE_UP_ATTACHMENT::LINE_UP_ATTACHMENT()
    : widget_type(&LABEL::class_info()), submenu_type(&POPUP_BUTTON::class_info())
{
}

LINE_UP_ATTACHMENT::~LINE_UP_ATTACHMENT() = default;

const PERSISTENT_CLASS_INFO& LINE_UP_ATTACHMENT::class_info()
{
    return CLASS_INFO_TEMPLATE<LINE_UP_ATTACHMENT>::instance(four_char_code("luat"), four_char_code("atch"),
        "LINE_UP_ATTACHMENT");
}

// "seperator" is the skins' spelling.
void LINE_UP_ATTACHMENT::register_property_names()
{
    static constexpr PROPERTY_WORD words[] = {
        { "widget_type", WIDGET_TYPE },
        { "widget_properties", WIDGET_PROPERTIES },
        { "submenu_type", SUBMENU_TYPE },
        { "submenu_properties", SUBMENU_PROPERTIES },
        { "seperator_type", SEPARATOR_TYPE },
        { "seperator_properties", SEPARATOR_PROPERTIES },
    };
    register_property_words(words);
}

bool LINE_UP_ATTACHMENT::handle_message(uint32_t id, EVENT& event)
{
    WIDGET* widget = dynamic_cast<WIDGET*>(event.get_current_handler());
    if (!is_enabled() || !widget)
        return ATTACHMENT::handle_message(id, event);
    switch (id) {
    // Watching comes first, as the children are built only in answer to 'updg', not here.
    case four_char_code("init"): widget->watch_globals(); return false;
    case four_char_code("updg"):
        if (event.has(global) || event.has(four_char_code("allg")))
            rebuild(widget);
        return false;
    }
    return ATTACHMENT::handle_message(id, event);
}

void LINE_UP_ATTACHMENT::rebuild(WIDGET* widget)
{
    CONTAINER* container = dynamic_cast<CONTAINER*>(widget);
    if (!container)
        return;
    // The old children go before the global is read, so a global that is absent or holds no menu
    // leaves the container empty.
    container->remove_all_children(/*kill=*/true);
    TYPED_VALUE value;
    if (!widget->get_global(global, value))
        return;
    // From here on each way out has to release held.
    MENU_ITEM* held = MENU_ITEM_SOURCE::from_value(value);
    if (!held)
        return;
    if (!held->has_submenu()) {
        held->release();
        return;
    }
    // The cast itself checks nothing; it relies on the has_submenu test above.
    const MENU_ITEM_SOURCE* menu = static_cast<MENU_ITEM_SOURCE*>(held);
    // Gathered beforehand so that the last visible item is known: of three items with the third
    // hidden, the second is marked 'last'. The pointers are used only while held is kept.
    std::vector<MENU_ITEM*> visible;
    for (int32_t i = 0; i < menu->item_count(); ++i)
        if (MENU_ITEM* item = menu->get_item(i); item && item->is_visible())
            visible.push_back(item);
    for (size_t i = 0; i < visible.size(); ++i) {
        MENU_ITEM* item = visible[i];
        const PERSISTENT_CLASS_INFO* type = widget_type;
        const PROPERTY_VALUE_LIST* kind_properties = &widget_properties;
        // The order matters: an item that is both a separator and has a submenu gets the
        // separator's class and properties.
        if (item->is_separator()) {
            type = separator_type;
            kind_properties = &separator_properties;
        } else if (item->has_submenu()) {
            type = submenu_type;
            kind_properties = &submenu_properties;
        } else if (item->has(WIDGET_TYPE)) {
            // Only a plain item can name its own class. A name that is not found keeps
            // widget_type, and the default properties stay widget_properties either way.
            if (const PERSISTENT_CLASS_INFO* own = find_class_info(item->get(WIDGET_TYPE), WIDGET_KIND))
                type = own;
        }
        if (!type)
            continue;
        // A copy, so that what one item merges in does not carry over to the next item or into the
        // attachment's own defaults.
        PROPERTY_VALUE_LIST properties(*kind_properties);
        properties.merge(*item);
        WIDGET* child = container->create_child(type, properties);
        if (!child)
            continue;
        // Set after creation, so it replaces a 'last' that came in with the merged properties.
        child->set_property(four_char_code("last"), TYPED_VALUE(i + 1 == visible.size()));
        // Serves only as a property list here and is never sent: the menu fills it for this item,
        // and it is then stored in the child through its list base.
        EVENT path(four_char_code("NONE"), 0);
        menu->collect_path_properties(item, path);
        // A submenu child gets the path under 'sele' and also the item itself, from which it can
        // take its entries; other children get the path under 'clke'.
        if (item->has_submenu()) {
            child->set_property(four_char_code("sele"), TYPED_VALUE(static_cast<const PROPERTY_VALUE_LIST&>(path)));
            child->set_property(four_char_code("itms"), item->as_value());
        } else {
            child->set_property(four_char_code("clke"), TYPED_VALUE(static_cast<const PROPERTY_VALUE_LIST&>(path)));
        }
    }
    // Not before this point, since the loop reads the items and asks the menu for their paths.
    held->release();
    // One request after the loop covers all the new children.
    widget->request_layout();
}

bool LINE_UP_ATTACHMENT::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    switch (code) {
    case WIDGET_PROPERTIES: value = TYPED_VALUE(widget_properties); return true;
    case SUBMENU_PROPERTIES: value = TYPED_VALUE(submenu_properties); return true;
    case SEPARATOR_PROPERTIES: value = TYPED_VALUE(separator_properties); return true;
    case GLOBAL: value = TYPED_VALUE(global); return true;
    }
    return ATTACHMENT::get_property(code, value);
}

// A type that names no widget class leaves the type as it was.
static void set_type(const PERSISTENT_CLASS_INFO*& type, const TYPED_VALUE& value)
{
    if (const PERSISTENT_CLASS_INFO* found = find_class_info(value, WIDGET_KIND))
        type = found;
}

bool LINE_UP_ATTACHMENT::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    switch (code) {
    case WIDGET_TYPE: set_type(widget_type, value); return true;
    case SUBMENU_TYPE: set_type(submenu_type, value); return true;
    case SEPARATOR_TYPE: set_type(separator_type, value); return true;
    case WIDGET_PROPERTIES: widget_properties = value.as_property_list(); return true;
    case SUBMENU_PROPERTIES: submenu_properties = value.as_property_list(); return true;
    case SEPARATOR_PROPERTIES: separator_properties = value.as_property_list(); return true;
    // A new global has no effect on the present children; it is first read at the next 'updg' that
    // names it or 'allg'.
    case GLOBAL: global = value.as_unsigned_long(); return true;
    }
    return ATTACHMENT::set_property(code, value);
}
