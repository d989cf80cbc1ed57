/*
 * Carries one mouse drag from its source widget to the widget it is dropped on, talking to both
 * through events. A successful begin obtains the source's consent and a picture; move then
 * recentres the picture on the mouse and tells source and target where it is; drop hands the event
 * to the widget under the mouse. The target remembered between moves decides whether a widget is
 * told of entering, leaving or hovering.
 */
#include "ui/screens/drag_record.h"

#include "tqos/properties/event.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/image_base.h"
#include "ui/screens/screen.h"
#include "ui/widgets/widget.h"

static constexpr uint32_t DRAG_RECORD_CODE = four_char_code("drgr");
static constexpr uint32_t POSITION = four_char_code("posn");
static constexpr uint32_t MODIFIERS = four_char_code("mods");
static constexpr uint32_t BUTTONS = four_char_code("buts");

DRAG_RECORD::DRAG_RECORD(WIDGET* source, uint8_t modifiers, uint32_t buttons)
    : source(source), modifiers(modifiers), buttons(buttons)
{
}

DRAG_RECORD::~DRAG_RECORD()
{
    delete image;
}

void DRAG_RECORD::on_begin() { }

void DRAG_RECORD::on_end() { }

void DRAG_RECORD::add_common(EVENT& event, COORDINATE position)
{
    // The event carries the record's bare address, so a handler may use it only while the record
    // lives.
    event.set(DRAG_RECORD_CODE, TYPED_VALUE(static_cast<const void*>(this)));
    event.set(POSITION, TYPED_VALUE(position));
    event.set(MODIFIERS, TYPED_VALUE(modifiers));
    event.set(BUTTONS, TYPED_VALUE(buttons));
}

bool DRAG_RECORD::begin(COORDINATE position)
{
    if (!source)
        return false;
    EVENT event(four_char_code("drgs"), 0);
    add_common(event, position);
    source->handle_event(event);
    // The handler answers through the same event: only a false 'drok' refuses, and a missing one
    // allows the drag.
    const TYPED_VALUE* allowed = event.find(four_char_code("drok"));
    if (allowed && !allowed->as_bool())
        return false;
    // The source may hand over a picture of its own; otherwise it is drawn.
    if (IMAGE* given = static_cast<IMAGE*>(event.get_pointer(four_char_code("imag")))) {
        // The record now owns the source's picture, and the destructor deletes it.
        image = given;
    } else {
        image = new IMAGE;
        source->render_to_image(*image, /*resize=*/true);
    }
    if (image && image->get_width() > 0 && image->get_height() > 0) {
        image_rectangle = RECTANGLE(0, 0, image->get_width(), image->get_height());
        image->modulate(COLOUR(TRANSLUCENT));
    }
    return true;
}

void DRAG_RECORD::move(WIDGET* under_mouse, COORDINATE position)
{
    if (image) {
        // Both the old and the new place need repainting, or the picture would leave a trail.
        invalidate_image();
        // Centred: a 40 x 30 picture at mouse (100, 80) gets left 80 and top 65.
        image_rectangle.left = RECTANGLE::narrow(int32_t(position.x) - image_rectangle.width / 2);
        image_rectangle.top = RECTANGLE::narrow(int32_t(position.y) - image_rectangle.height / 2);
        invalidate_image();
    }
    if (source) {
        EVENT dragged(four_char_code("drgd"), data, 0);
        add_common(dragged, position);
        source->handle_event(dragged);
    }
    EVENT over(four_char_code("dgov"), data, 0);
    over.set(POSITION, TYPED_VALUE(position));
    if (under_mouse == target) {
        if (target)
            target->handle_event(over);
        return;
    }
    // On a change the old target hears 'dgex' before the new one hears 'dgen'; 'dgov' starts with
    // the next move over the same widget.
    if (target) {
        EVENT left(four_char_code("dgex"), data, 0);
        left.set(POSITION, TYPED_VALUE(position));
        target->handle_event(left);
    }
    target = under_mouse;
    if (target) {
        EVENT entered(four_char_code("dgen"), data, 0);
        entered.set(POSITION, TYPED_VALUE(position));
        target->handle_event(entered);
    }
}

bool DRAG_RECORD::drop(WIDGET* under_mouse, COORDINATE position)
{
    // Over no widget nothing is sent, yet the answer is still true.
    if (under_mouse) {
        EVENT dropped(four_char_code("dgdp"), data, 0);
        add_common(dropped, position);
        under_mouse->handle_event(dropped);
    }
    return true;
}

void DRAG_RECORD::invalidate_image()
{
    invalidate_rectangle(image_rectangle);
}

void DRAG_RECORD::draw(IMAGE_BASE& window_image)
{
    if (image)
        window_image.draw_image(image_rectangle.left, image_rectangle.top, image, IMAGE_BASE::BLEND, 255);
}
