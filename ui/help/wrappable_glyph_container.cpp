/*
 * Puts a list of glyphs on screen as a widget: it lays them out in its own rectangle, draws the
 * placed ones clipped to it and answers for the one under the pointer. Pointer messages set the
 * hovered glyph, and the hint, the pointer shape and the click are answered from it. Layout has to
 * have run before, since glyphs without a place are neither drawn nor found.
 */
#include "ui/help/wrappable_glyph_container.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/image_base.h"
#include "ui/help/wrappable_glyph.h"
#include "ui/screens/screen.h"

static constexpr PROPERTY_CODE CURSOR = four_char_code("curs");
static constexpr PROPERTY_CODE HINT = four_char_code("hint");
static constexpr PROPERTY_CODE CLICK_EVENT = four_char_code("clke");
static constexpr PROPERTY_CODE POSITION = four_char_code("posn");
static constexpr PROPERTY_CODE SIZING = four_char_code("szng");

WRAPPABLE_GLYPH_CONTAINER::WRAPPABLE_GLYPH_CONTAINER()
{
    set_flags(CLICKABLE, true);
}

WRAPPABLE_GLYPH_CONTAINER::~WRAPPABLE_GLYPH_CONTAINER() = default;

const PERSISTENT_CLASS_INFO& WRAPPABLE_GLYPH_CONTAINER::class_info()
{
    return CLASS_INFO_TEMPLATE<WRAPPABLE_GLYPH_CONTAINER>::instance(
        four_char_code("wgcn"), four_char_code("widg"), "WRAPPABLE_GLYPH_CONTAINER");
}

void WRAPPABLE_GLYPH_CONTAINER::add_glyph(WRAPPABLE_GLYPH* glyph)
{
    glyphs.add(glyph);
}

WRAPPABLE_GLYPH* WRAPPABLE_GLYPH_CONTAINER::find_positioned_glyph(int32_t index) const
{
    for (int32_t i = index < 0 ? 0 : index; i < glyphs.get_count(); ++i)
        if (glyphs.get(i)->is_positioned())
            return glyphs.get(i);
    return nullptr;
}

// [SECTION] Layout

void WRAPPABLE_GLYPH_CONTAINER::lay_out_glyphs()
{
    glyphs.layout(rectangle());
}

void WRAPPABLE_GLYPH_CONTAINER::set_layout_rectangle(const RECTANGLE& new_rectangle)
{
    // The base class goes first: the layout reads rectangle(), which has to be the new one by
    // then.
    CONTAINER::set_layout_rectangle(new_rectangle);
    lay_out_glyphs();
}

void WRAPPABLE_GLYPH_CONTAINER::move_by(COORDINATE delta)
{
    CONTAINER::move_by(delta);
    // A shift keeps the line breaks, so the placed glyphs only move along and no new layout is
    // needed.
    glyphs.move_by(delta.x, delta.y);
}

int16_t WRAPPABLE_GLYPH_CONTAINER::get_preferred_height()
{
    // The height follows from the line breaks, and so from the present width; the page is laid out
    // before its height is read.
    lay_out_glyphs();
    return glyphs.get_height();
}

// [SECTION] Drawing

void WRAPPABLE_GLYPH_CONTAINER::draw_content(IMAGE_BASE& image)
{
    const RECTANGLE kept = image.get_clip_rectangle();
    RECTANGLE page = rectangle();
    intersect_rectangles(page, kept);
    // The image's clip has not been changed yet, so leaving here needs no restoring.
    if (page.is_empty())
        return;
    image.set_clip_rectangle(page);
    for (int32_t i = 0; i < glyphs.get_count(); ++i) {
        WRAPPABLE_GLYPH* glyph = glyphs.get(i);
        if (glyph->is_positioned() && image.overlaps_clip(glyph->rectangle))
            glyph->draw(image);
    }
    image.set_clip_rectangle(kept);
}

void WRAPPABLE_GLYPH_CONTAINER::draw_overlay(IMAGE_BASE&) { }

// [SECTION] Pointer and clicks

WRAPPABLE_GLYPH* WRAPPABLE_GLYPH_CONTAINER::glyph_at(COORDINATE point) const
{
    // Where rectangles overlap, the glyph added earlier wins.
    for (int32_t i = 0; i < glyphs.get_count(); ++i) {
        WRAPPABLE_GLYPH* glyph = glyphs.get(i);
        if (glyph->is_positioned() && glyph->rectangle.contains(point))
            return glyph;
    }
    return nullptr;
}

bool WRAPPABLE_GLYPH_CONTAINER::handle_message(uint32_t id, EVENT& event)
{
    switch (id) {
    case four_char_code("layo"):
        if (!event.get(SIZING).as_bool())
            lay_out_glyphs();
        break;
    // The pointer entering the page stands over a glyph as much as one
    // moving on it.
    case four_char_code("msen"):
    case four_char_code("msmv"): {
        WRAPPABLE_GLYPH* found = glyph_at(event.get(POSITION).as_coordinate());
        // Moving within one glyph, or within empty space, asks for nothing. The new glyph is
        // stored before the pointer update is requested, because 'curs' is answered from it.
        if (found != hovered) {
            hovered = found;
            request_pointer_update();
            if (SCREEN* screen = get_current_screen())
                screen->clear_hint();
        }
        break;
    }
    case four_char_code("msex"): hovered = nullptr; break;
    case four_char_code("clic"): {
        // The click acts on the glyph found by the last pointer message; its own position is not
        // read. Without a property list under 'clke' the click passes on to CONTAINER.
        const TYPED_VALUE* click = hovered ? hovered->properties.find(CLICK_EVENT) : nullptr;
        if (!click || click->type_id() != TYPED_VALUE::TYPE_PROPERTY_LIST)
            break;
        // The event leaves from here and travels up; whoever takes it may
        // replace this page, so nothing of it is touched afterwards.
        EVENT link(click->as_property_list(), 0);
        handle_event(link);
        return true;
    }
    }
    return CONTAINER::handle_message(id, event);
}

bool WRAPPABLE_GLYPH_CONTAINER::get_hover_hint(TYPED_VALUE& value) const
{
    // Without a hint the value is left as it was and the answer is false, which get_property
    // returns without asking CONTAINER.
    const TYPED_VALUE* hint = hovered ? hovered->properties.find(HINT) : nullptr;
    if (!hint)
        return false;
    value = *hint;
    return true;
}

bool WRAPPABLE_GLYPH_CONTAINER::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    switch (code) {
    case CURSOR: value = TYPED_VALUE(int32_t(hovered && hovered->properties.has(CLICK_EVENT) ? 1 : 0)); return true;
    case HINT: return get_hover_hint(value);
    }
    return CONTAINER::get_property(code, value);
}
