#pragma once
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
    void set_button(uint32_t button, bool held) { buttons = held ? buttons | button : buttons & ~button; }
    void set_buttons(uint32_t new_buttons) { buttons = new_buttons; }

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

    MOUSE_POINTER* get_pointer() const { return pointer; }
    // Not owned: the mouse-pointer list owns its pointers.
    void set_pointer(MOUSE_POINTER* new_pointer) { pointer = new_pointer; }
    // Shows the current pointer shape again (the window system may have
    // shown another while the mouse was outside).
    void activate_pointer();

private:
    MOUSE_POINTER* pointer = nullptr;
    int16_t x = 0;
    int16_t y = 0;
    uint32_t buttons = 0;
    int32_t wheel = 0;
    uint8_t modifiers = 0;
};
