#pragma once
#include "tqos/system/timer.h"
#include "ui/controls/icon_button.h"
#include "ui/controls/popup_button.h"
#include "ui/widgets/container.h"

#include <cstdint>

// PLUS_MINUS_BUTTON ('+-bt'): a value widget (the main kind, LABEL at
// first) between a minus and a plus button (the skin's classes
// "selection_minus" and "selection_plus"). Each press of a side button
// ('+=cl' with 'valu' = minus or plus the step size '+-ss') steps the
// main widget's 'valu'. Properties other than the widget-level ones go to
// the main widget.
class PLUS_MINUS_BUTTON : public CONTAINER {
public:
    static constexpr uint32_t SIDE_CLICKED = four_char_code("+=cl");

    // INTERNAL_BUTTON ('+-ib'): a side button that repeats while held: the
    // first step after the skin's repeat delay 'rptm', then one every
    // repeat interval 'rpin'. A fast second press steps again.
    class INTERNAL_BUTTON : public ACTION_BUTTON {
    public:
        ~INTERNAL_BUTTON() override;
        static const PERSISTENT_CLASS_INFO& class_info();
        const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
        bool handle_message(uint32_t id, EVENT& event) override;
    };

    PLUS_MINUS_BUTTON();
    ~PLUS_MINUS_BUTTON() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
    static void register_property_names();

    bool handle_message(uint32_t id, EVENT& event) override;
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;
    int32_t can_navigate_within(int32_t direction) override;
    bool add_navigation_actions(TYPED_LIST& actions) override;

    virtual bool step(EVENT& event);
    virtual void create_parts();
    virtual void add_part_layout();
    virtual void on_value_changed();

    WIDGET* get_minus_button() const { return minus_button; }
    WIDGET* get_plus_button() const { return plus_button; }
    WIDGET* get_main_widget() const { return main_widget; }

protected:
    const PERSISTENT_CLASS_INFO* plus_kind = nullptr;
    const PERSISTENT_CLASS_INFO* minus_kind = nullptr;
    const PERSISTENT_CLASS_INFO* main_kind = nullptr;
    WIDGET* minus_button = nullptr;
    WIDGET* plus_button = nullptr;
    WIDGET* main_widget = nullptr;
    int32_t step_size = 1;
};

// SELECTION_LIST ('slst'): a drop-down list (SELECTION_POPUP) with
// stepping buttons, through the pop-up's items ('umpm', at first) or
// through the numbers 'minv' ... 'maxv'. Minus is enabled above the first
// item (or the minimum), plus below the last (or the maximum); a list of
// one item or none disables all three parts.
class SELECTION_LIST : public PLUS_MINUS_BUTTON {
public:
    // SELECTION_POPUP ('+-sp'): the list's pop-up button, drawn with the
    // looks "selection/button" and, while its menu is open,
    // "selection/showing".
    class SELECTION_POPUP : public POPUP_BUTTON {
    public:
        ~SELECTION_POPUP() override;
        static const PERSISTENT_CLASS_INFO& class_info();
        const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
        APPEARANCE* get_appearance() override;
        bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;
        // A choice from the menu ('mits') or a wheel step ('whlm') tells
        // the list, which enables its side buttons for the new value.
        bool handle_message(uint32_t id, EVENT& event) override;

    private:
        bool has_named_appearance = false;
    };

    SELECTION_LIST();
    ~SELECTION_LIST() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
    static void register_property_names();

    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;
    bool step(EVENT& event) override;
    void on_value_changed() override;

    MENU_ITEM* add_item(const STRING& text, uint32_t id);
    POPUP_BUTTON* get_popup() const;

private:
    // The number shows as its digits, whether or not the menu offers it,
    // and is the selection; told to the list's target unless quiet.
    void show_number(int32_t value, bool quiet);

    bool use_menu_for_plus_minus = true;
    int32_t minimum = 0;
    int32_t maximum = 0;
};
