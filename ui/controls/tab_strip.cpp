/*
 * Shows the visible items of a menu as equally wide tabs, follows the pointer over them and turns
 * a click into a selection and an event. Tabs are numbered over the visible items from the first
 * one, whatever the offset, and hit_test(), hovered_tab, select_hovered_tab() and draw_content()
 * share that numbering. The boundaries are cached in tab_edges: setting the items, the offset, the
 * number shown or the layout rectangle empties the cache, and get_tab_edges() builds it again at
 * the next use. The selection is kept as an item id, not as a position.
 */
#include "ui/controls/tab_strip.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/flag_names.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/image_base.h"
#include "ui/skin/appearance.h"
#include "ui/skin/skin.h"

#include <algorithm>

static constexpr PROPERTY_CODE ITEMS = four_char_code("itms");
static constexpr PROPERTY_CODE STATE = four_char_code("stat");
static constexpr PROPERTY_CODE OFFSET = four_char_code("offs");
static constexpr PROPERTY_CODE ALIGNMENT = four_char_code("algn");
static constexpr PROPERTY_CODE TABS_SHOWN = four_char_code("tabs");
static constexpr PROPERTY_CODE POSITION = four_char_code("posn");
static constexpr PROPERTY_CODE TICK = four_char_code("tick");
static constexpr PROPERTY_CODE DISABLED = four_char_code("disa");
static constexpr PROPERTY_CODE SELECTION = four_char_code("slct");
static constexpr PROPERTY_CODE ITEM = four_char_code("item");
static constexpr PROPERTY_CODE TEXT = four_char_code("text");

// The four tab looks: a tab and the selected tab, below their content or
// ("top") above it. A skin gives them as the pictures "tabs/below",
// "tabs/below_selected", "tabs/above" and "tabs/above_selected"; without
// them they are drawn from box style codes.
static APPEARANCE* built_in_tab(int32_t index)
{
    // Made on first use of an index and then shared by all strips. The picture and the drawn look
    // of an index are made together, so a non-null look means that the picture exists too.
    static APPEARANCE* looks[4] = {};
    static APPEARANCE* pictures[4] = {};
    static constexpr uint32_t styles[4] = { 0xC000, 0x4000, 0xA000, 0x2000 };
    static const char* const names[4] = { "tabs/below", "tabs/below_selected", "tabs/above", "tabs/above_selected" };
    if (!looks[index]) {
        const uint32_t style = styles[index];
        looks[index] = new APPEARANCE(style, style, style, style, style);
        pictures[index]
            = new APPEARANCE(STRING(names[index]), /*use_over=*/true, /*fixed_width=*/false, /*fixed_height=*/false);
    }
    if (!pictures[index]->is_loaded())
        pictures[index]->load_images();
    // A picture without an image for the enabled state counts as not given, and the drawn look of
    // the same index is used.
    if (!pictures[index]->select_state_image(WIDGET::ENABLED).is_empty())
        return pictures[index];
    return looks[index];
}

TAB_STRIP::TAB_STRIP() : tabs(new MENU_ITEM_SOURCE), selected_colour(COLOUR::from_named_colour(SYMBOL("selection")))
{
    set_flags(CLICKABLE, true);
    font.init_from_skin(FONT_SPEC_FLAGS::CONTROL);
    font.set_colour(COLOUR::from_named_colour(SYMBOL("text")));
    select_link.set_event(four_char_code("itsl"));
    select_link.get_event()->set(EVENT::CODE_TARGET, TYPED_VALUE(EVENT::TARGET_PARENT));
}

TAB_STRIP::~TAB_STRIP() = default;

const PERSISTENT_CLASS_INFO& TAB_STRIP::class_info()
{
    return CLASS_INFO_TEMPLATE<TAB_STRIP>::instance(four_char_code("tabs"), four_char_code("widg"), "TAB_STRIP");
}

// [SECTION] Tabs

int32_t TAB_STRIP::visible_item_count() const
{
    int32_t count = 0;
    for (int32_t i = 0; i < tabs->item_count(); ++i)
        if (MENU_ITEM* item = tabs->get_item(i); item && item->is_visible())
            ++count;
    return count;
}

const std::vector<int32_t>& TAB_STRIP::get_tab_edges()
{
    if (!tab_edges.empty())
        return tab_edges;
    // With 5 visible items, an offset of 2 and the default limit of 1000, min(3, 1000) gives 3
    // tabs.
    const int32_t shown = std::min<int32_t>(visible_item_count() - first_tab, tabs_shown);
    // No tab after the offset: no edges, and nothing to divide by.
    if (shown <= 0)
        return tab_edges;
    const RECTANGLE& area = rectangle();
    // The step is kept as a fraction so that rounding does not add up. For 3 tabs over 100 pixels
    // from x 0, the step is 33.33 and the edges are 0, 33, 66 and, from the last push, 99. There
    // is one edge more than there are tabs.
    const double step = double(area.width) / shown;
    double x = area.left;
    for (int32_t i = 0; i < shown; ++i) {
        tab_edges.push_back(int32_t(x));
        x += step;
    }
    tab_edges.push_back(area.left + area.width - 1);
    return tab_edges;
}

int32_t TAB_STRIP::hit_test(int32_t x)
{
    // Looks for the first edge right of x; the tab is the one before it. With edges 0, 33, 66 and
    // 99 and no offset, x 40 stops at index 2 and gives tab 1. At or past the last edge nothing is
    // found.
    const std::vector<int32_t>& edges = get_tab_edges();
    for (size_t i = 0; i < edges.size(); ++i)
        if (edges[i] > x)
            return first_tab + int32_t(i) - 1;
    return -1;
}

void TAB_STRIP::set_hovered(int32_t tab)
{
    // Pointer moves within one tab end here, so only a change of tab costs a redraw.
    if (tab == hovered_tab)
        return;
    hovered_tab = tab;
    invalidate();
}

void TAB_STRIP::select_hovered_tab()
{
    if (hovered_tab < 0)
        return;
    int32_t count = 0;
    for (int32_t i = 0; i < tabs->item_count(); ++i) {
        MENU_ITEM* item = tabs->get_item(i);
        if (!item || !item->is_visible())
            continue;
        // A disabled item still uses up its number, or the tabs after it would answer to the wrong
        // click.
        if (count++ == hovered_tab) {
            if (!item->get(DISABLED).as_bool())
                select_tab(item, /*silently=*/false);
            return;
        }
    }
}

void TAB_STRIP::select_tab(MENU_ITEM* item, bool silently)
{
    // A null item clears the selection and sends nothing. A silent selection still ticks the item
    // and redraws; only the event is left out.
    if (item) {
        selected_id = item->get_item_id();
        tabs->tick_exclusively(item);
        if (!silently)
            if (const EVENT* held = select_link.get_event()) {
                // The event is a copy, so the properties of one item do not linger in the
                // configured event for the next click. 'slct' and 'item' are set after the merge
                // and so win over entries of the same code in the item.
                EVENT event(*held);
                event.merge(*item);
                event.set(SELECTION, TYPED_VALUE(selected_id));
                event.set(ITEM, TYPED_VALUE(static_cast<const PROPERTY_VALUE_LIST&>(*item)));
                // The item's own routing words are not the event's.
                event.set(EVENT::CODE_ID, TYPED_VALUE(held->get_id()));
                event.read_id();
                send_event_to_target(event);
            }
    } else {
        selected_id = NO_ID;
    }
    invalidate();
}

// [SECTION] Messages

bool TAB_STRIP::handle_message(uint32_t id, EVENT& event)
{
    const COORDINATE point = event.get(POSITION).as_coordinate();
    switch (id) {
    case four_char_code("init"): {
        const SKIN& skin = get_skin();
        RECTANGLE area = rectangle();
        area.width = int16_t(skin.default_control_width);
        area.height = int16_t(skin.default_control_height);
        if (APPEARANCE* tab = get_tab_image(MIDDLE, /*selected=*/false))
            tab->apply_fixed_size(ENABLED, area);
        set_rectangle(area);
        break;
    }
    case four_char_code("msen"):
    case four_char_code("msmv"): set_hovered(hit_test(point.x)); return true;
    case four_char_code("msex"):
        hovered_tab = -1;
        invalidate();
        return true;
    case four_char_code("hidn"):
    case four_char_code("hidp"):
        hovered_tab = -1;
        invalidate();
        break;
    case four_char_code("clic"):
    case four_char_code("dclc"): select_hovered_tab(); break;
    }
    return WIDGET::handle_message(id, event);
}

void TAB_STRIP::set_layout_rectangle(const RECTANGLE& new_rectangle)
{
    // The edges are absolute x positions, so a strip that only moves needs new ones as well.
    tab_edges.clear();
    WIDGET::set_layout_rectangle(new_rectangle);
}

// [SECTION] Drawing

APPEARANCE* TAB_STRIP::get_tab_image(int32_t, bool selected)
{
    const int32_t pair = (alignment & LAYOUT_FLAGS::TOP) ? 2 : 0;
    return built_in_tab(pair + (selected ? 1 : 0));
}

void TAB_STRIP::draw_content(IMAGE_BASE& image)
{
    const std::vector<int32_t>& edges = get_tab_edges();
    if (edges.empty())
        return;
    // Visible items are counted from the first; the first tab shown is the
    // first_tab-th of them.
    std::vector<MENU_ITEM*> shown;
    int32_t visible = 0;
    for (int32_t i = 0; i < tabs->item_count() && int32_t(shown.size()) < tabs_shown; ++i) {
        MENU_ITEM* item = tabs->get_item(i);
        if (!item || !item->is_visible())
            continue;
        if (visible++ >= first_tab)
            shown.push_back(item);
    }
    // The items are counted anew while the edges may come from an earlier count, so the smaller
    // number keeps both indices in range. Four edges bound three tabs.
    const int32_t count = std::min<int32_t>(int32_t(shown.size()), int32_t(edges.size()) - 1);
    for (int32_t p = 0; p < count; ++p) {
        RECTANGLE area(RECTANGLE::narrow(edges[size_t(p)]), rectangle().top,
            RECTANGLE::narrow(edges[size_t(p) + 1] - edges[size_t(p)] + 1), rectangle().height);
        uint32_t state = get_flags();
        // hovered_tab counts from the first visible item and p from the first one drawn: with an
        // offset of 2, hovered tab 3 is p 1.
        if (p == hovered_tab - first_tab)
            state |= MOUSE_OVER;
        else
            state &= ~MOUSE_OVER;
        // A single tab counts as FIRST, since p == 0 is tested before the last position.
        const int32_t kind = p == 0 ? FIRST : p == count - 1 ? LAST : MIDDLE;
        draw_tab(image, area, *shown[size_t(p)], kind, state);
    }
}

void TAB_STRIP::draw_tab(IMAGE_BASE& image, const RECTANGLE& area, MENU_ITEM& item, int32_t position_kind,
    uint32_t state)
{
    const bool selected = item.get_item_id() == selected_id;
    APPEARANCE* picture = get_tab_image(position_kind, selected);
    FONT_SPEC used = font;
    if (item.get(DISABLED).as_bool()) {
        state &= ~ENABLED;
        FONT_SPEC disabled;
        disabled.init_from_skin(FONT_SPEC_FLAGS::CONTROL | FONT_SPEC_FLAGS::DISABLED);
        used.set_colour(disabled.get_colour());
    }
    // Tested after the disabled case, so a tab that is both takes the selection colour while its
    // picture is still drawn without ENABLED.
    if (selected) {
        used.set_colour(selected_colour);
        state &= ~(PRESSED | MOUSE_OVER);
    }
    if (picture)
        picture->draw(image, area, state);
    const RECTANGLE text_area(int16_t(area.left + 6), int16_t(area.top + 2), int16_t(area.width - 12),
        int16_t(area.height - 4));
    used.draw_text(image, item.get(TEXT).as_string(), text_area, ALIGNMENT_FLAGS::CENTRE, /*draw_when_empty=*/false,
        nullptr, nullptr,
        nullptr);
}

// [SECTION] Properties

bool TAB_STRIP::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    if (code == ITEMS) {
        value = tabs->as_value();
        return true;
    }
    if (font.get_property(code, value) || select_link.get_property(code, value))
        return true;
    if (code == STATE) {
        value = TYPED_VALUE(selected_id);
        return true;
    }
    return WIDGET::get_property(code, value);
}

bool TAB_STRIP::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    if (code == ITEMS) {
        MENU_ITEM* item = MENU_ITEM_SOURCE::from_value(value);
        // Contents without a submenu leave the present tabs in place, but the selection is worked
        // out again either way: the first ticked item, or none. Setting 'itms' therefore replaces
        // a 'stat' set before it, and 'stat' has to come second to hold.
        if (item && item->has_submenu())
            tabs = static_cast<MENU_ITEM_SOURCE*>(item);
        if (item)
            item->release();
        MENU_ITEM* ticked = nullptr;
        for (int32_t i = 0; i < tabs->item_count() && !ticked; ++i)
            if (MENU_ITEM* candidate = tabs->get_item(i); candidate && candidate->get(TICK).as_bool())
                ticked = candidate;
        select_tab(ticked, /*silently=*/true);
        tab_edges.clear();
        return true;
    }
    bool layout_changed = false;
    bool redraw = false;
    if (font.set_property(code, value, layout_changed, redraw)) {
        if (layout_changed || redraw)
            invalidate();
        return true;
    }
    if (select_link.set_property(code, value))
        return true;
    switch (code) {
    case OFFSET:
        if (value.as_short() != first_tab) {
            first_tab = value.as_short();
            tab_edges.clear();
            invalidate();
        }
        return true;
    case ALIGNMENT: {
        LAYOUT_FLAGS flags;
        flags.from_typed_value(value);
        alignment = flags.get_bits();
        invalidate();
        return true;
    }
    case STATE:
        // Just the id is stored. No item is ticked and nothing checks that an item with this id
        // exists; without one, no tab is drawn as selected.
        if (value.as_unsigned_long() != selected_id) {
            selected_id = value.as_unsigned_long();
            invalidate();
        }
        return true;
    case TABS_SHOWN:
        if (value.as_short() != tabs_shown) {
            tabs_shown = value.as_short();
            tab_edges.clear();
            invalidate();
        }
        return true;
    }
    return WIDGET::set_property(code, value);
}
