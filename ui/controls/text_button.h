#pragma once
#include "tqos/text/string.h"
#include "ui/controls/basic_button.h"

#include <cstdint>

// TEXT_BUTTON ('tbtn'): a labelled button drawn with "button/text/button".
class TEXT_BUTTON : public LABELLED_BUTTON {
public:
    TEXT_BUTTON();
    ~TEXT_BUTTON() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
};

// KEYBOARD_BUTTON ('kbBN'): one key of the on-screen keyboard. It shows
// its normal text ('kbCD') or, while shifted, its alternative text
// ('kbAC'), and keeps the shown character's code in its click event's
// 'kbCD'. Every update of the screen globals that names 'kbSH' flips the
// shift.
class KEYBOARD_BUTTON : public LABELLED_BUTTON {
public:
    KEYBOARD_BUTTON();
    ~KEYBOARD_BUTTON() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
    static void register_property_names();

    bool handle_message(uint32_t id, EVENT& event) override;
    void get_outline_rectangle(RECTANGLE& out) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    bool is_shifted() const { return shifted; }
    uint32_t get_normal_code() const { return normal_code; }
    uint32_t get_alt_code() const { return alt_code; }

private:
    // The text and the code of its first unit; a space for an empty text.
    static void take_key_text(const TYPED_VALUE& value, STRING& text, uint32_t& code);
    void show_key(const STRING& text, uint32_t code);

    bool shifted = false;
    STRING normal_text;
    uint32_t normal_code = 0;
    STRING alt_text;
    uint32_t alt_code = 0;
};
