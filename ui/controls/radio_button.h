#pragma once
#include "tqos/properties/property_link.h"
#include "ui/controls/check_box.h"

// RADIO_BUTTON ('rdio'): a check box with radio pictures ("radio/off",
// "radio/on", "radio/mixed") that, when clicked, turns itself on and the
// other radio buttons of its group off. A group is the radio buttons of
// one parent with equal 'grup' values, or, inside a table, those of all
// the table's cells. Setting 'valu' or 'slct' from code touches only this
// button; a click on a button that is on leaves it on.
class RADIO_BUTTON : public CHECK_BOX {
public:
    RADIO_BUTTON();
    ~RADIO_BUTTON() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }

    APPEARANCE* get_appearance() override;
    bool on_click(EVENT& event) override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;
    // Without a parent nothing happens, not even to this button.
    virtual void select_exclusively();

private:
    APPEARANCE_LINK<3> radio_links;
};
