/*
 * Shows wrapped text whose links can be hovered, clicked and stepped through. Pointer moves store
 * the link under the pointer in hovered, and later click messages act on that stored link rather
 * than on their own position. Navigation keeps a separate index, with -1 for no link. Both paths
 * end in send_link_event, which builds the event through make_link_event; describe_link builds the
 * same event without sending it. As hovered points into the text's own hot spots, laying the text
 * out or changing it through set_property clears it.
 */
#include "ui/controls/text.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/flag_names.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/properties/widget_property_names.h"
#include "tqos/system/image_base.h"
#include "ui/controls/scrolling_box.h"
#include "ui/screens/screen.h"
#include "ui/text/font_spec.h"

#include <algorithm>

static constexpr PROPERTY_CODE LINK_COLOUR = four_char_code("lcol");
static constexpr PROPERTY_CODE SHOW_ALL = four_char_code("shON");
static constexpr PROPERTY_CODE CURSOR = four_char_code("curs");
static constexpr PROPERTY_CODE VISIBLE_LINES = four_char_code("vzln");
static constexpr PROPERTY_CODE POSITION = four_char_code("posn");
static constexpr PROPERTY_CODE SIZING = four_char_code("szng");
static constexpr PROPERTY_CODE CLICK = four_char_code("clke");
static constexpr PROPERTY_CODE DOUBLE_CLICK = four_char_code("dcle");
static constexpr PROPERTY_CODE CONTEXT = four_char_code("conx");
static constexpr PROPERTY_CODE SHARED = four_char_code("shrd");
static constexpr PROPERTY_CODE DESCRIPTION = four_char_code("nvDS");
static constexpr PROPERTY_CODE CONTINUED = four_char_code("cnHS");
static constexpr PROPERTY_CODE ITEMS = four_char_code("itms");

TEXT::TEXT() : link_colour(COLOUR::from_named_colour(SYMBOL("hyperlink")))
{
    set_flags(HAS_CONTEXTUAL_ITEMS | CLICKABLE | NAVIGABLE, true);
    text.get_font().init_from_skin(FONT_SPEC_FLAGS::TEXT | FONT_SPEC_FLAGS::LARGE);
    text.set_line_spacing(2);
    text.set_alignment(ALIGNMENT_FLAGS::LEFT);
}

TEXT::~TEXT() = default;

const PERSISTENT_CLASS_INFO& TEXT::class_info()
{
    return CLASS_INFO_TEMPLATE<TEXT>::instance(four_char_code("text"), four_char_code("widg"), "TEXT");
}

void TEXT::register_property_names()
{
    static constexpr PROPERTY_WORD words[] = { { "show_all_on_navigate", SHOW_ALL } };
    register_property_words(words);
}

void TEXT::lay_out_text()
{
    hovered = nullptr;
    text.layout(rectangle());
}

// [SECTION] Links

bool TEXT::make_link_event(const HOT_SPOT& link, PROPERTY_CODE code, PROPERTY_VALUE_LIST& out) const
{
    const TYPED_VALUE* given = link.properties.find(code);
    // The link must carry this code itself. The test comes before the shared list is merged, so on
    // false out is left as the caller gave it.
    if (!given)
        return false;
    if (const TYPED_VALUE* shared = link.properties.find(SHARED))
        out.merge(shared->as_property_list());
    // A property list is merged as the body of the event; another type is read as a number and
    // becomes the event's id. Either goes in after the shared list, so the number is what CODE_ID
    // holds in the end even if the shared list has an id too.
    if (given->type_id() == TYPED_VALUE::TYPE_PROPERTY_LIST)
        out.merge(given->as_property_list());
    else
        out.set(EVENT::CODE_ID, TYPED_VALUE(given->as_unsigned_long()));
    return true;
}

bool TEXT::send_link_event(const HOT_SPOT& link, PROPERTY_CODE code)
{
    PROPERTY_VALUE_LIST merged;
    if (!make_link_event(link, code, merged))
        return false;
    EVENT event(merged, 0);
    if (code == CONTEXT)
        if (const TYPED_VALUE* items = merged.find(ITEMS))
            event.set(ITEMS, TYPED_VALUE(static_cast<const void*>(items->as_pointer())));
    send_event_to_target(event);
    return true;
}

bool TEXT::handle_message(uint32_t id, EVENT& event)
{
    // Moves, layout and 'nFoL' go on to WIDGET after the work here, while leaving and the three
    // clicks are answered at once. A click returns false when no link is hovered or the link has
    // no event for that code.
    switch (id) {
    case four_char_code("msmv"): {
        const HOT_SPOT* now = text.hot_spot_at(event.get(POSITION).as_coordinate(), rectangle());
        if (now != hovered) {
            hovered = now;
            request_pointer_update();
            invalidate();
        }
        break;
    }
    case four_char_code("msex"):
        hovered = nullptr;
        invalidate();
        return true;
    case four_char_code("clic"): return hovered && send_link_event(*hovered, CLICK);
    case four_char_code("dclc"): return hovered && send_link_event(*hovered, DOUBLE_CLICK);
    case four_char_code("cntx"): return hovered && send_link_event(*hovered, CONTEXT);
    case four_char_code("layo"):
        if (!event.get(SIZING).as_bool())
            lay_out_text();
        break;
    case four_char_code("nFoL"): navigation_index = -1; break;
    }
    return WIDGET::handle_message(id, event);
}

// [SECTION] Size and drawing

int16_t TEXT::get_preferred_width()
{
    if (text.is_multiline())
        return -1;
    // Clamped to the top of int16_t: a width of 40000 would otherwise turn into -25536.
    return int16_t(std::min<int32_t>(text.measure_text_width(), 32767));
}

int16_t TEXT::get_preferred_height()
{
    lay_out_text();
    return int16_t(std::min<int32_t>(text.get_text_height(), 32767));
}

void TEXT::underline(IMAGE_BASE& image, const HOT_SPOT& link)
{
    const RECTANGLE& own = rectangle();
    // link.y counts from the top of the text. With the widget at 100, a link at 40 and an ascent
    // of 12 the line lands at 100 + 40 + 12 - 2 = 150.
    const int32_t y = own.top + link.y + text.get_ascent() - 2;
    image.draw_horizontal_line(RECTANGLE(RECTANGLE::narrow(own.left + link.x), RECTANGLE::narrow(y),
                                   RECTANGLE::narrow(int32_t(link.width)), 1),
        link_colour, /*dashed=*/false, 0, 0);
}

void TEXT::draw_content(IMAGE_BASE& image)
{
    // Underlines go in first so that the glyphs are painted over them. The navigation index is
    // range-checked because the text may have lost links since it was set, and a link that is also
    // hovered is not underlined twice.
    if (hovered)
        underline(image, *hovered);
    // The link the arrow keys rest on shows like a hovered one.
    if (has_flags(NAVIGATION_MARK) && navigation_index >= 0 && navigation_index < text.hot_spot_count()
        && &text.hot_spot(navigation_index) != hovered)
        underline(image, text.hot_spot(navigation_index));
    text.set_greyed(!is_enabled());
    text.draw(image, rectangle(), is_enabled());
}

// [SECTION] Navigation

int32_t TEXT::can_navigate_within(int32_t direction)
{
    const int32_t links = text.hot_spot_count();
    if (links == 0)
        return 0;
    // From outside, a text with links can be entered either way. From inside, the answer is 1 as
    // long as a neighbour exists: with 3 links and index 2, forward gives 0 and backward 1.
    if (navigation_index == -1)
        return 1;
    if (is_forward(direction))
        return navigation_index + 1 < links ? 1 : 0;
    return navigation_index - 1 >= 0 ? 1 : 0;
}

void TEXT::navigate_within(int32_t direction)
{
    const int32_t links = text.hot_spot_count();
    if (links == 0)
        return;
    invalidate();
    const bool forward = is_forward(direction);
    if (navigation_index == -1) {
        navigation_index = forward ? 0 : links - 1;
        return;
    }
    navigation_index += forward ? 1 : -1;
    // Leaving resets the index instead of wrapping: with 3 links, forward from 2 gives 3 and thus
    // -1, and a further forward step would enter at 0 again.
    if (navigation_index < 0 || navigation_index >= links)
        navigation_index = -1;
}

void TEXT::scroll_enclosing_to_show(int32_t direction)
{
    if (navigation_index < 0 || navigation_index >= text.hot_spot_count())
        return;
    const HOT_SPOT& link = text.hot_spot(navigation_index);
    for (CONTAINER* parent = get_parent(); parent; parent = parent->get_parent())
        if (SCROLLING_BOX* box = dynamic_cast<SCROLLING_BOX*>(parent)) {
            // In the content's rows: the link's offset from the content's top.
            const WIDGET* content = box->get_content();
            // With this text at 340 and the content at 100 the offset is 240; a link at 30 that is
            // 16 high then covers rows 270 to 285, the last row being inclusive.
            const int32_t offset = rectangle().top - (content ? content->rectangle().top : rectangle().top);
            box->scroll_to_show(offset + link.y, offset + link.y + int32_t(link.height) - 1,
                direction == 2 || direction == 4);
            return;
        }
    WIDGET::scroll_enclosing_to_show(direction);
}

bool TEXT::describe_link(const HOT_SPOT& link, TYPED_VALUE& out) const
{
    const TYPED_VALUE* click = link.properties.find(CLICK);
    // A click given as a bare number gets no description, so add_navigation_actions leaves such a
    // link out.
    if (!click || click->type_id() != TYPED_VALUE::TYPE_PROPERTY_LIST)
        return false;
    if (const TYPED_VALUE* own = click->as_property_list().find(DESCRIPTION)) {
        out = *own;
        return true;
    }
    SCREEN* screen = get_current_screen();
    PROPERTY_VALUE_LIST made;
    if (!screen || !make_link_event(link, CLICK, made))
        return false;
    const EVENT event(made, 0);
    STRING description;
    if (!screen->describe_navigation_event(event, description))
        return false;
    out = TYPED_VALUE(description);
    return true;
}

bool TEXT::add_navigation_actions(TYPED_LIST& actions)
{
    auto add_action = [&](int32_t index, int32_t action_id) {
        TYPED_VALUE description;
        if (!describe_link(text.hot_spot(index), description))
            return;
        PROPERTY_VALUE_LIST action;
        // Converted to WIDGET before it becomes a void pointer: a reader must cast back to WIDGET,
        // as the address of a base can differ from that of TEXT.
        action.set(four_char_code("objt"), TYPED_VALUE(static_cast<const void*>(static_cast<const WIDGET*>(this))));
        action.set(four_char_code("acte"), TYPED_VALUE(action_id));
        action.set(DESCRIPTION, description);
        actions.add_value(TYPED_VALUE(action));
    };
    // Listed links carry their own index as the action id. The single current link carries -1,
    // which do_navigation_action resolves to navigation_index when the action is performed, so it
    // follows later steps.
    if (show_all_on_navigate) {
        for (int32_t i = 0; i < text.hot_spot_count(); ++i)
            if (!text.hot_spot(i).properties.get_bool(CONTINUED))
                add_action(i, i);
    } else if (navigation_index >= 0 && navigation_index < text.hot_spot_count()) {
        add_action(navigation_index, -1);
    }
    return true;
}

bool TEXT::do_navigation_action(const PROPERTY_VALUE_LIST& action)
{
    int32_t index = action.get(four_char_code("acte")).as_long();
    if (index == -1)
        index = navigation_index;
    // Checked after -1 has been replaced, so an action for the current link fails when there is no
    // current link, as does an index from a time when the text had more links.
    if (index < 0 || index >= text.hot_spot_count())
        return false;
    return send_link_event(text.hot_spot(index), CLICK);
}

bool TEXT::get_navigation_state(TYPED_VALUE& out)
{
    out = TYPED_VALUE(navigation_index);
    return true;
}

bool TEXT::set_navigation_state(const TYPED_VALUE& state)
{
    navigation_index = state.as_long();
    invalidate();
    return true;
}

// [SECTION] Properties

bool TEXT::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    if (text.get_property(code, value))
        return true;
    switch (code) {
    case CURSOR: value = TYPED_VALUE(int32_t(hovered ? 1 : 0)); return true;
    case LINK_COLOUR: value = TYPED_VALUE(link_colour); return true;
    case VISIBLE_LINES:
        value = TYPED_VALUE(int16_t(const_cast<CLICKABLE_TEXT&>(text).lines_fitting(rectangle())));
        return true;
    case SHOW_ALL: value = TYPED_VALUE(show_all_on_navigate); return true;
    }
    return WIDGET::get_property(code, value);
}

bool TEXT::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    bool changed = false;
    bool needs_layout = false;
    if (text.set_property(code, value, changed, needs_layout)) {
        if (changed || needs_layout) {
            invalidate();
            hovered = nullptr;
        }
        // An auto-height text is wrapped again at its present width, and the parent is asked for a
        // new layout only if the height differs: 42 to 28 asks, another wording that still takes
        // 42 doesn't.
        if (needs_layout && has_flags(AUTO_HEIGHT)) {
            const int32_t before = text.get_text_height();
            text.layout(rectangle());
            if (text.get_text_height() != before)
                request_layout();
        }
        return true;
    }
    switch (code) {
    case LINK_COLOUR:
        link_colour = COLOUR::from_value(value);
        invalidate();
        return true;
    case SHOW_ALL: show_all_on_navigate = value.as_bool(); return true;
    }
    return WIDGET::set_property(code, value);
}
