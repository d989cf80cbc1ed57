/*
 * Switches the shown pointer by index through the mouse-pointer list, holding changes back while
 * the lock count is above 0.
 */
#include "tqos/system/mouse_state.h"

#include "tqos/system/mouse_pointer.h"

void MOUSE_STATE::select_shape(int32_t index)
{
    const int16_t count = get_mouse_pointer_count();
    if (index == current_shape || count == 0 || lock_count > 0 || index < 0 || index >= count)
        return;
    pointer = get_mouse_pointer(int16_t(index));
    if (!pointer)
        return;
    pointer->activate();
    current_shape = index;
}

void MOUSE_STATE::set_busy_pointer()
{
    if (lock_count == 0 && current_shape != BUSY_SHAPE && get_mouse_pointer_count() >= STANDARD_MOUSE_POINTER_COUNT) {
        pointer = get_mouse_pointer(BUSY_SHAPE);
        if (pointer) {
            pointer->activate();
            current_shape = BUSY_SHAPE;
        }
    }
    // Counted even when the busy shape could not be shown, so every call pairs with one
    // unlock_mouse_pointer.
    ++lock_count;
}

void MOUSE_STATE::unlock_mouse_pointer()
{
    // An unlock too many is ignored; the unsigned count would otherwise wrap to 65535 and block
    // select_shape.
    if (lock_count > 0)
        --lock_count;
}

void MOUSE_STATE::show_current()
{
    if (pointer)
        pointer->activate();
}

void MOUSE_STATE::get_pointer_metrics(COORDINATE& hot_spot, COORDINATE& size) const
{
    if (!pointer)
        return;
    hot_spot = pointer->get_hot_spot();
    size = pointer->get_size();
}
