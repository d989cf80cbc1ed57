#pragma once
#include "ui/controls/basic_button.h"

// CHECK_BOX ('cbox'): a labelled button with three states, 0 off, 1 on and
// 2 mixed, and a picture for each ("checkbox/off", "checkbox/on",
// "checkbox/mixed") left of its label. A click turns an on box off and any
// other on; the state event is the click event with 'valu', 'sltd' and
// 'slct' written into it.
class CHECK_BOX : public LABELLED_BUTTON {
public:
    static constexpr int32_t OFF = 0;
    static constexpr int32_t ON = 1;
    static constexpr int32_t MIXED = 2;

    CHECK_BOX();
    ~CHECK_BOX() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
    static void register_property_names();

    APPEARANCE* get_appearance() override;
    void get_label_rectangle(RECTANGLE& out) override;
    int16_t get_preferred_width() override;
    bool on_click(EVENT& event) override;
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    int32_t get_state() const { return state; }

private:
    bool send_state_event();
    int16_t picture_width();

    int32_t state = OFF;
    uint16_t picture_gap = 4;
    APPEARANCE_LINK<3> state_links;
};
