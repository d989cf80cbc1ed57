#pragma once
#include "tqos/properties/geometry.h"

#include <cstdint>

// The pointer shape shown over the window (made by the mouse-pointer list).
class MOUSE_POINTER;

// The state of the mouse over a window, as the platform leaves it for the
// toolkit: the position in client pixels (-1, -1 once the mouse has left the
// window), the buttons held, the wheel notches turned since the toolkit last
// took them (positive away from the user), and the modifier keys held at the
// last mouse event.
class MOUSE_STATE {
public:
    // The button bits.
    static constexpr uint32_t LEFT = 0x01;
    static constexpr uint32_t RIGHT = 0x02;
    static constexpr uint32_t MIDDLE = 0x04;
    static constexpr uint32_t FIRST_EXTRA = 0x08;
    static constexpr uint32_t SECOND_EXTRA = 0x10;
    static constexpr uint32_t ALL_BUTTONS = LEFT | RIGHT | MIDDLE | FIRST_EXTRA | SECOND_EXTRA;

    // No pointer, at (0, 0), no buttons, no wheel, no modifiers.
    MOUSE_STATE() = default;

    int16_t get_x() const { return x; }
    int16_t get_y() const { return y; }
    void set_position(int16_t new_x, int16_t new_y)
    {
        x = new_x;
        y = new_y;
    }
    void set_outside() { set_position(-1, -1); }
    bool is_inside() const { return x != -1 || y != -1; }

    uint32_t get_buttons() const { return buttons; }
    bool is_held(uint32_t button) const { return (buttons & button) != 0; }
    // A press is also latched until the toolkit reads the buttons, so that
    // a click shorter than a tick (down and up between two reads) is seen.
    void set_button(uint32_t button, bool held)
    {
        buttons = held ? buttons | button : buttons & ~button;
        if (held)
            latched |= button;
    }
    void set_buttons(uint32_t new_buttons)
    {
        buttons = new_buttons;
        latched |= new_buttons;
    }
    // The buttons held, with those pressed since the last read; the latch
    // is cleared.
    uint32_t take_buttons()
    {
        const uint32_t seen = buttons | latched;
        latched = 0;
        return seen;
    }

    int32_t get_wheel() const { return wheel; }
    void add_wheel(int32_t notches) { wheel += notches; }
    // Answers the notches turned so far and starts counting again from 0.
    int32_t take_wheel()
    {
        const int32_t turned = wheel;
        wheel = 0;
        return turned;
    }

    uint8_t get_modifiers() const { return modifiers; }
    void set_modifiers(uint8_t new_modifiers) { modifiers = new_modifiers; }

    // [SECTION] The pointer shape
    //
    // The shapes are the indexes of the mouse-pointer list (0 "system" ...
    // 7 "busy"). While a long operation runs the busy shape is shown and
    // the state is locked: shape changes are refused until every
    // set_busy_pointer has had its unlock_mouse_pointer.
    static constexpr int32_t BUSY_SHAPE = 7;

    MOUSE_POINTER* get_pointer() const { return pointer; }
    // Not owned: the mouse-pointer list owns its pointers.
    void set_pointer(MOUSE_POINTER* new_pointer) { pointer = new_pointer; }
    int32_t get_current_shape() const { return current_shape; }
    uint16_t get_lock_count() const { return lock_count; }

    // Nothing when the shape is already shown, no list exists, the state is
    // locked or the index is outside the list. Otherwise the pointer at the
    // index becomes the current one (null for an empty entry); a present one
    // is shown and its index becomes the current shape.
    void select_shape(int32_t index);
    // Shows the busy shape (when not locked, not shown already and the list
    // holds all eight shapes), then always adds one lock.
    void set_busy_pointer();
    // Takes one lock away. The shape stays; the next select_shape once the
    // count is 0 shows the wanted one again.
    void unlock_mouse_pointer();
    // Shows the current pointer again (the window system may have shown
    // another while the mouse was outside).
    void show_current();
    // The current pointer's hot spot and size; both left as they are
    // without a current pointer.
    void get_pointer_metrics(COORDINATE& hot_spot, COORDINATE& size) const;

private:
    MOUSE_POINTER* pointer = nullptr;
    int32_t current_shape = 0;
    uint16_t lock_count = 0;
    int16_t x = 0;
    int16_t y = 0;
    uint32_t buttons = 0;
    uint32_t latched = 0;
    int32_t wheel = 0;
    uint8_t modifiers = 0;
};
