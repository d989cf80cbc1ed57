#pragma once
#include "ui/widgets/group_box.h"

class EDIT_BOX;
class SCROLL_BAR_VERTICAL;

// EDIT_CONTROL ('ectl'): a multi-line text area, an EDIT_BOX with a
// vertical scroll bar at its right that follow each other: scrolling the
// text moves the bar ('TXSC') and moving the bar scrolls the text
// ('SBSC'). Every property written goes to the box and then to the
// control; every property read is the box's.
class EDIT_CONTROL : public GROUP_BOX {
public:
    ~EDIT_CONTROL() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }

    bool handle_message(uint32_t id, EVENT& event) override;
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    virtual void save_scroll_state(TYPED_VALUE& out);
    virtual void restore_scroll_state(const TYPED_VALUE& state);

    EDIT_BOX* get_edit_box() const { return edit_box; }
    SCROLL_BAR_VERTICAL* get_scroll_bar() const { return scroll_bar; }
    // Sizes the bar to the rows hidden below the visible ones.
    void update_scroll_bar();

private:
    void create_children();
    void lay_out_children();

    SCROLL_BAR_VERTICAL* scroll_bar = nullptr;
    EDIT_BOX* edit_box = nullptr;
};
