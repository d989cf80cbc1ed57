/*
 * Adds to a titled box's strip either a right-aligned id text or a close picture that answers the
 * mouse. Both classes let TITLED_BOX draw first, paint over the result, and pass on property codes
 * they do not take. The id box formats its text when the id is set and lays it out when drawn. The
 * data item box computes one rectangle from its picture's current state and uses it for drawing,
 * hover tracking and hit tests, so the three agree.
 */
#include "database/editor/widgets/editor_titled_boxes.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/flag_names.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/image_base.h"
#include "ui/skin/appearance.h"
#include "ui/text/font_spec.h"

namespace {

constexpr PROPERTY_CODE POSITION = four_char_code("posn");
constexpr PROPERTY_CODE TEXT_COLOUR = four_char_code("colr");
constexpr uint32_t ENABLED_STATE = 4;

// The space left at the right of the title bar, and the id text's drop
// below the box's top.
constexpr int16_t RIGHT_INSET = 12;
constexpr int16_t ID_TOP = 7;
constexpr int16_t CLOSE_TOP = 8;

// Made before anything is drawn and kept: the close picture every box
// shares.
APPEARANCE* close_picture()
{
    static APPEARANCE* const picture
        = new APPEARANCE(STRING("toggle/open"), /*use_over=*/true, /*fixed_width=*/false, /*fixed_height=*/true);
    return picture;
}

// An area with left 10 and width 16 accepts x from 10 to 26, which is 17 positions, one more than
// its width.
bool contains(const RECTANGLE& area, COORDINATE point)
{
    // Both edges count.
    return point.x >= area.left && point.x <= area.left + area.width && point.y >= area.top
        && point.y <= area.top + area.height;
}

} // namespace

// [SECTION] ID_TITLED_BOX

ID_TITLED_BOX::ID_TITLED_BOX()
{
    id_text.set_alignment(ALIGNMENT_FLAGS::RIGHT);
    id_text.set_multiline(false);
    id_text.get_font().init_from_skin(FONT_SPEC_FLAGS::TITLE | FONT_SPEC_FLAGS::SMALL);
    id_text.get_font().set_colour(COLOUR::from_named_colour(SYMBOL("title")));
}

TQ_DEFINE_WIDGET_CLASS(ID_TITLED_BOX, four_char_code("idtb"))

void ID_TITLED_BOX::set_title_id(uint32_t id)
{
    title_id = id;
    STRING text;
    text.assign_translated("<comment - titlebar in editor, shows unique id of currently selected item>(ID=<%number#1>)");
    text.substitute_number(1, int32_t(id));
    id_text.set_text(text);
    invalidate();
}

void ID_TITLED_BOX::draw_content(IMAGE_BASE& image)
{
    TITLED_BOX::draw_content(image);
    const RECTANGLE& box = rectangle();
    // The test is on the text, not on the number: an id of 0 given to set_title_id still has a
    // text to show.
    if (!image.overlaps_clip(box) || id_text.get_text().is_empty())
        return;
    // Only the width shrinks by the inset, so right-aligned text ends short of the edge: a box at
    // left 100, 300 wide, gives an area from 100 to 388.
    const RECTANGLE area(box.left, RECTANGLE::narrow(box.top + ID_TOP), RECTANGLE::narrow(box.width - RIGHT_INSET),
        RECTANGLE::narrow(box.height - ID_TOP));
    id_text.layout_if_needed(area);
    id_text.draw(image, area, (get_flags() & ENABLED) != 0);
}

bool ID_TITLED_BOX::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    if (code == TITLE_ID) {
        value = TYPED_VALUE(title_id);
        return true;
    }
    return TITLED_BOX::get_property(code, value);
}

bool ID_TITLED_BOX::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    if (code == TITLE_ID) {
        set_title_id(value.as_unsigned_long());
        return true;
    }
    // The id is part of the title strip: it takes the title's colour, so
    // that it reads on a light strip as on a dark one.
    if (code == TEXT_COLOUR) {
        bool changed = false;
        bool needs_layout = false;
        id_text.set_property(code, value, changed, needs_layout);
    }
    // Reached by the text colour as well, so one write colours both the title and the id.
    return TITLED_BOX::set_property(code, value);
}

// [SECTION] DATA_ITEM_TITLED_BOX

DATA_ITEM_TITLED_BOX::DATA_ITEM_TITLED_BOX()
{
    // Called only for its effect: the first box makes the shared picture, and later boxes find it
    // made.
    close_picture();
}

TQ_DEFINE_WIDGET_CLASS(DATA_ITEM_TITLED_BOX, four_char_code("ditb"))

RECTANGLE DATA_ITEM_TITLED_BOX::get_close_rectangle()
{
    APPEARANCE* picture = close_picture();
    // The images are loaded before the state image is measured, since the rectangle takes its
    // width and height from that image.
    picture->load_images();
    const COMPOSITE_IMAGE& image = picture->select_state_image(get_flags());
    const int16_t width = image.get_max_piece_width();
    const int16_t height = image.get_max_piece_height();
    const RECTANGLE& box = rectangle();
    // With a box at left 100, 300 wide, and a picture 16 wide, the left edge is 100 + 300 - 16 -
    // 12 = 372.
    return RECTANGLE(RECTANGLE::narrow(box.left + box.width - width - RIGHT_INSET),
        RECTANGLE::narrow(box.top + CLOSE_TOP), width, height);
}

void DATA_ITEM_TITLED_BOX::draw_content(IMAGE_BASE& image)
{
    TITLED_BOX::draw_content(image);
    if (!show_close)
        return;
    uint32_t flags = get_flags();
    // The box's own MOUSE_OVER flag is passed on only while the pointer is over the close area, so
    // hovering elsewhere in the box does not highlight the picture.
    if (!pointer_over_close)
        flags &= ~MOUSE_OVER;
    close_picture()->draw(image, get_close_rectangle(), flags);
}

bool DATA_ITEM_TITLED_BOX::close_at(COORDINATE point, bool whole_title_strip)
{
    const RECTANGLE area = get_close_rectangle();
    // For the whole strip x plays no part, and any point above the picture's last row counts: with
    // the area's top at 8 and a height of 16, that is y below 23.
    const bool hit = contains(area, point) || (whole_title_strip && point.y < area.top + area.height - 1);
    if (!hit)
        return false;
    if (EVENT* configured = close_link.get_event()) {
        // A copy is sent, so the configured event stays as it was for the next close.
        EVENT event(*configured);
        send_event_to_target(event);
    }
    // True even when no close event is configured: the hit is used up, and handle_message does not
    // offer it to TITLED_BOX.
    return true;
}

bool DATA_ITEM_TITLED_BOX::handle_message(uint32_t id, EVENT& event)
{
    switch (id) {
    case four_char_code("msmv"): {
        const bool over = contains(get_close_rectangle(), event.get(POSITION).as_coordinate());
        if (over != pointer_over_close) {
            pointer_over_close = over;
            invalidate();
        }
        // Mouse moves end here whether or not the hover state changed, and a redraw is asked for
        // only when the pointer crosses the area's edge.
        return true;
    }
    case four_char_code("clic"):
        if (close_at(event.get(POSITION).as_coordinate(), /*whole_title_strip=*/false))
            return true;
        break;
    case four_char_code("dclc"):
        if (close_at(event.get(POSITION).as_coordinate(), /*whole_title_strip=*/true))
            return true;
        break;
    }
    return TITLED_BOX::handle_message(id, event);
}

bool DATA_ITEM_TITLED_BOX::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    if (code == SHOW_CLOSE) {
        value = TYPED_VALUE(show_close);
        return true;
    }
    if (close_link.get_property(code, value))
        return true;
    return TITLED_BOX::get_property(code, value);
}

bool DATA_ITEM_TITLED_BOX::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    if (code == SHOW_CLOSE) {
        // Read when the box is next drawn.
        show_close = value.as_bool();
        return true;
    }
    if (close_link.set_property(code, value))
        return true;
    return TITLED_BOX::set_property(code, value);
}
