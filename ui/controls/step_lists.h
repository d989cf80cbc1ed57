#pragma once
#include "ui/controls/plus_minus_button.h"

// UP_DOWN_LIST ('udls') and LEFT_RIGHT_LIST ('lrls'): drop-down lists
// that behave exactly as SELECTION_LIST, with step buttons of the skin's
// classes "selection_up" and "selection_down", or "selection_left" and
// "selection_right", instead of "selection_minus" and "selection_plus".
// A class the skin does not define leaves no button on that side.
class UP_DOWN_LIST : public SELECTION_LIST {
public:
    UP_DOWN_LIST();
    ~UP_DOWN_LIST() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
};

class LEFT_RIGHT_LIST : public SELECTION_LIST {
public:
    LEFT_RIGHT_LIST();
    ~LEFT_RIGHT_LIST() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
};
