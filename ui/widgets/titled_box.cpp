/*
 * Draws a framed box whose title line can hold clickable parts, and turns mouse input on those
 * parts into events. Setting the appearance splits one value into two pictures, after which the
 * title's insets are read back from the first of them. Mouse moves lay the title out and record
 * the part under the pointer in hovered; clicks, double clicks and context menus then act on that
 * record, not on their own position. Since hovered points at a part of the title, the property
 * setters here drop it whenever the title changes. Drawing and hit testing both place the title
 * through get_title_rectangle.
 */
#include "ui/widgets/titled_box.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/typed_value.h"
#include "tqos/properties/widget_property_names.h"
#include "tqos/system/image_base.h"
#include "ui/skin/appearance.h"
#include "ui/text/font_spec.h"

static constexpr PROPERTY_CODE APPEARANCE_CODE = four_char_code("aprn");
static constexpr PROPERTY_CODE FILE_CODE = four_char_code("file");
static constexpr PROPERTY_CODE TITLE = four_char_code("titl");
static constexpr PROPERTY_CODE POINTER_SHAPE = four_char_code("curs");
static constexpr PROPERTY_CODE POSITION = four_char_code("posn");
static constexpr PROPERTY_CODE ITEMS = four_char_code("itms");
static constexpr PROPERTY_CODE HORIZONTAL_INSET = four_char_code("thin");
static constexpr PROPERTY_CODE VERTICAL_INSET = four_char_code("tvin");
static constexpr PROPERTY_CODE TEXT_INSET = four_char_code("ttin");
static constexpr uint32_t ENABLED_STATE = 4;

// With the names "paper" and "overlay", the text "boxes/x" gives "boxes/x/paper" and
// "boxes/x/overlay". A list whose 'file' is "boxes/x/" gives the same two paths; there the
// separator has to be part of the value. The result has one entry per name in every case.
std::vector<TYPED_VALUE> split_named_appearance(const TYPED_VALUE& value, const std::vector<const char*>& names)
{
    std::vector<TYPED_VALUE> out;
    if (value.type_id() == TYPED_VALUE::TYPE_PROPERTY_LIST) {
        const PROPERTY_VALUE_LIST& list = value.as_property_list();
        const bool has_file = list.has(FILE_CODE);
        for (const char* name : names) {
            if (!has_file) {
                out.push_back(value);
                continue;
            }
            // Each name gets its own copy of the list, so the other entries are kept and the
            // caller's value stays as it was.
            PROPERTY_VALUE_LIST copy = list;
            STRING file = list.get(FILE_CODE).as_string();
            file += name;
            copy.set(FILE_CODE, TYPED_VALUE(file));
            out.push_back(TYPED_VALUE(copy));
        }
        return out;
    }
    const STRING text = value.as_string();
    for (const char* name : names) {
        STRING named = text;
        named += "/";
        named += name;
        out.push_back(TYPED_VALUE(named));
    }
    return out;
}

TITLED_BOX::TITLED_BOX()
{
    links[0].set_default(0, get_box_picture("boxes/titled/paper"));
    links[1].set_default(0, get_box_picture("boxes/titled/overlay"));
    set_flags(CLICKABLE | HAS_CONTEXTUAL_ITEMS, true);
    title.set_alignment(LEFT_ALIGNED);
    title.get_font().init_from_skin(0x201);
    title.get_font().set_colour(COLOUR::from_named_colour(SYMBOL("selection")));
}

TITLED_BOX::~TITLED_BOX() = default;

const PERSISTENT_CLASS_INFO& TITLED_BOX::class_info()
{
    return CLASS_INFO_TEMPLATE<TITLED_BOX>::instance(four_char_code("tbox"), four_char_code("widg"), "TITLED_BOX");
}

void TITLED_BOX::register_property_names()
{
    static constexpr PROPERTY_WORD words[] = {
        { "title_horizontal_inset", HORIZONTAL_INSET },
        { "title_vertical_inset", VERTICAL_INSET },
        { "title_text_inset", TEXT_INSET },
    };
    register_property_words(words);
}

APPEARANCE* TITLED_BOX::get_appearance()
{
    return links[0].get(0);
}

APPEARANCE* TITLED_BOX::get_title_appearance()
{
    return links[1].get(0);
}

// An inset the picture does not define keeps its present value: the 12, 4 and 4 of the class at
// first, later whatever an earlier picture supplied.
void TITLED_BOX::read_insets()
{
    APPEARANCE* paper = get_appearance();
    if (!paper)
        return;
    TYPED_VALUE value;
    if (paper->get_image_property(ENABLED_STATE, HORIZONTAL_INSET, value))
        horizontal_inset = value.as_short();
    if (paper->get_image_property(ENABLED_STATE, VERTICAL_INSET, value))
        vertical_inset = value.as_short();
    if (paper->get_image_property(ENABLED_STATE, TEXT_INSET, value))
        text_inset = value.as_short();
}

// [SECTION] Properties

bool TITLED_BOX::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    // The title is asked first, so a code it answers reaches neither the cases below nor the base
    // class.
    if (title.get_property(code, value))
        return true;
    switch (code) {
    case TITLE: value = TYPED_VALUE(title.get_text()); return true;
    case POINTER_SHAPE: value = TYPED_VALUE(int32_t(hovered ? 1 : 0)); return true;
    case APPEARANCE_CODE: {
        // get_appearance is not const, hence the cast. Without a picture the value is still set,
        // to a null pointer, but the answer is false.
        APPEARANCE* paper = const_cast<TITLED_BOX*>(this)->get_appearance();
        value = TYPED_VALUE(static_cast<const void*>(paper));
        return paper != nullptr;
    }
    }
    return BORDERED_BOX::get_property(code, value);
}

bool TITLED_BOX::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    bool changed = false;
    bool needs_layout = false;
    // The appearance code is kept from the title because here it names the box's own two pictures.
    if (code != APPEARANCE_CODE && title.set_property(code, value, changed, needs_layout)) {
        if (changed || needs_layout) {
            // The part may no longer exist once the title has changed; the next mouse move looks
            // it up again. No layout is requested, as drawing and hit testing each call
            // layout_if_needed.
            hovered = nullptr;
            invalidate();
        }
        return true;
    }
    if (code == APPEARANCE_CODE) {
        // The names stand in the order of links, so parts[0] goes to the paper and parts[1] to the
        // overlay.
        const std::vector<TYPED_VALUE> parts = split_named_appearance(value, { "paper", "overlay" });
        bool any = false;
        for (size_t i = 0; i < 2; ++i) {
            bool part_changed = false;
            // Called on a line of its own so that the second picture is set even when the first
            // has already reported a change.
            links[i].set_property(code, parts[i], part_changed);
            any = any || part_changed;
        }
        if (any) {
            // The insets belong to the paper picture, so they are read again before the box is
            // redrawn with the title in its new place.
            read_insets();
            invalidate();
        }
        return true;
    }
    if (code == TITLE) {
        title.set_text(value.as_string());
        hovered = nullptr;
        invalidate();
        return true;
    }
    return BORDERED_BOX::set_property(code, value);
}

// [SECTION] Events

bool TITLED_BOX::handle_message(uint32_t id, EVENT& event)
{
    switch (id) {
    case four_char_code("clic"): return on_click(event);
    case four_char_code("dclc"): return on_double_click(event);
    case four_char_code("cntx"): return on_context_menu(event);
    case four_char_code("msmv"): return on_mouse_move(event);
    case four_char_code("msex"):
        if (hovered) {
            hovered = nullptr;
            request_pointer_update();
        }
        return true;
    // Breaks instead of returning, so the base class also sees 'init'; WIDGET clears
    // NOT_INITIALISED there, without which invalidate does nothing.
    case four_char_code("init"): read_insets(); break;
    }
    return BORDERED_BOX::handle_message(id, event);
}

bool TITLED_BOX::on_mouse_move(EVENT& event)
{
    const RECTANGLE area = get_title_rectangle();
    // The hot spots come from the layout, so it has to be current for this area before the
    // position is tested.
    title.layout_if_needed(area);
    const HOT_SPOT* part = title.hot_spot_at(event.get(POSITION).as_coordinate(), area);
    if (part != hovered) {
        hovered = part;
        request_pointer_update();
        invalidate();
    }
    return true;
}

// An event from a part's value: a pointer is an event to copy, a property
// list an event description, anything else an event id sent to this box.
static EVENT* make_part_event(const TYPED_VALUE& value)
{
    if (value.type_id() == TYPED_VALUE::TYPE_POINTER) {
        // A null pointer yields no event, and the caller has to allow for that. Otherwise the
        // caller owns the event returned.
        const EVENT* given = static_cast<const EVENT*>(value.as_pointer());
        return given ? new EVENT(*given) : nullptr;
    }
    if (value.type_id() == TYPED_VALUE::TYPE_PROPERTY_LIST)
        return new EVENT(value.as_property_list(), 0);
    EVENT* event = new EVENT(value.as_unsigned_long(), 0);
    event->set(EVENT::CODE_TARGET, TYPED_VALUE(four_char_code("this")));
    return event;
}

// Returns false when no part is hovered or the part lacks this property, which leaves the message
// unanswered. With context_items the part's event also carries the menu being built; without it, a
// property list goes to the target it names and a plain id is handled by this box.
bool TITLED_BOX::send_part_event(PROPERTY_CODE code, EVENT* context_items)
{
    if (!hovered)
        return false;
    const TYPED_VALUE* value = hovered->properties.find(code);
    if (!value)
        return false;
    if (context_items) {
        EVENT* event = make_part_event(*value);
        // The part does have the property, so the message counts as answered although there is
        // nothing to send.
        if (!event)
            return true;
        // Hands on the same items value, so the receiver adds to the menu that is already being
        // built.
        event->set(ITEMS, context_items->get(ITEMS));
        send_event_to_target(*event);
        delete event;
        return true;
    }
    if (value->type_id() == TYPED_VALUE::TYPE_PROPERTY_LIST) {
        EVENT event(value->as_property_list(), 0);
        send_event_to_target(event);
    } else {
        EVENT event(value->as_unsigned_long(), 0);
        handle_event(event);
    }
    return true;
}

bool TITLED_BOX::on_click(EVENT&)
{
    return send_part_event(four_char_code("clke"), nullptr);
}

bool TITLED_BOX::on_double_click(EVENT&)
{
    return send_part_event(four_char_code("dcle"), nullptr);
}

bool TITLED_BOX::on_context_menu(EVENT& event)
{
    return send_part_event(four_char_code("conx"), &event);
}

// [SECTION] Drawing

RECTANGLE TITLED_BOX::get_title_rectangle()
{
    // Measured on a copy without the link markers, which would otherwise widen the area.
    STRING shown = title.get_text();
    shown.strip_link_markers();
    const int32_t width = title.get_font().measure_text_width(shown, /*all_advances=*/false) + 2 * text_inset;
    const int32_t height = title.get_text_height();
    const RECTANGLE& box = rectangle();
    // For a box at left 100 with width 300, inset 12 and a title 80 wide, x is 112 when left
    // aligned, 308 when right aligned (12 columns stay free up to 399) and 210 when centred. The
    // right bit is tested before the centre bit, and centring ignores the inset.
    int32_t x = box.left + horizontal_inset;
    const uint32_t alignment = title.get_alignment();
    if (alignment & RIGHT_ALIGNED)
        x = box.left + box.width - horizontal_inset - width;
    else if (alignment & CENTRE_X)
        x = box.left + box.width / 2 - width / 2;
    return RECTANGLE(RECTANGLE::narrow(x), RECTANGLE::narrow(box.top + vertical_inset), RECTANGLE::narrow(width),
        RECTANGLE::narrow(height));
}

// A box disabled with what it holds keeps its frame and title band: a skin
// without a disabled look for them draws the enabled one, where it would
// draw none and leave the greyed contents loose on the page.
static uint32_t frame_flags(APPEARANCE& appearance, uint32_t flags)
{
    if (!(flags & APPEARANCE::ENABLED_FLAG) && appearance.select_state_image(flags).is_empty())
        return flags | APPEARANCE::ENABLED_FLAG;
    return flags;
}

// The overlay has no hole of its own: the strip of frame under the title is saved, the overlay is
// drawn across it, and the strip is put back before the text goes on top. The frame must therefore
// be drawn before the copy is taken.
void TITLED_BOX::draw_content(IMAGE_BASE& image)
{
    if (APPEARANCE* frame = get_appearance())
        frame->draw(image, rectangle(), frame_flags(*frame, get_flags()));
    const RECTANGLE& box = rectangle();
    if (!image.overlaps_clip(box))
        return;
    const RECTANGLE title_area = get_title_rectangle();
    IMAGE saved;
    RECTANGLE saved_area = title_area;
    bool kept = false;
    if (title_area.width > 0 && title_area.height > 0 && image.overlaps_clip(title_area)) {
        // Only the saved strip is cut down to the box and the clip. title_area stays whole, so a
        // partly clipped title is still laid out at its full width.
        intersect_rectangles(saved_area, box);
        image.clip_rectangle(saved_area);
        if (saved_area.width > 0 && saved_area.height > 0) {
            saved.copy_region_from(&image, saved_area);
            kept = true;
        }
    }
    if (APPEARANCE* overlay = get_title_appearance()) {
        RECTANGLE content = box;
        overlay->get_content_rectangle(ENABLED_STATE, content, /*inward=*/true, /*apply_fixed=*/false);
        overlay->draw(image, content, frame_flags(*overlay, get_flags()));
    }
    // Nothing of the title is visible, so there is neither a strip to restore nor text to draw.
    if (!kept)
        return;
    image.draw_image(saved_area.left, saved_area.top, &saved, IMAGE_BASE::COPY, 255);
    const uint32_t alignment = title.get_alignment();
    // The alignment has already placed the area, which is the text plus one text_inset on each
    // side, so centring the text inside it leaves that margin at both ends. The real alignment is
    // put back afterwards because get_title_rectangle reads it.
    title.set_alignment(CENTRED);
    title.layout_if_needed(title_area);
    title.draw(image, title_area, (get_flags() & ENABLED) != 0);
    title.set_alignment(alignment);
}
