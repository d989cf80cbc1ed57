#pragma once
#include "tqos/containers/reference.h"
#include "tqos/properties/geometry.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/system/forward.h"
#include "ui/widgets/forward.h"

#include <cstdint>

// DRAG_RECORD: one drag-and-drop operation, from the widget it started on
// to the widget it is dropped on. The source fills `data` on 'drgs'; it is
// merged into every later drag event. The dragged picture is drawn last in
// every dirty rectangle, translucent.
class DRAG_RECORD : public REFERENCE_COUNTED {
public:
    // The picture is multiplied by this: 0x88 of alpha.
    static constexpr uint32_t TRANSLUCENT = 0x88FFFFFFu;

    DRAG_RECORD(WIDGET* source, uint8_t modifiers, uint32_t buttons);
    ~DRAG_RECORD() override;
    DRAG_RECORD(const DRAG_RECORD&) = delete;
    DRAG_RECORD& operator=(const DRAG_RECORD&) = delete;

    // Asks the source with 'drgs'; false without a source or when it
    // answers 'drok' 0. Takes the answer's 'imag' or renders the source.
    bool begin(COORDINATE position);
    // Moves the picture and tells the source ('drgd') and the targets
    // ('dgov', or 'dgex' to the old one before 'dgen' to the new one).
    void move(WIDGET* under_mouse, COORDINATE position);
    // 'dgdp' to the widget under the mouse, when there is one; true.
    bool drop(WIDGET* under_mouse, COORDINATE position);
    void invalidate_image();
    void draw(IMAGE_BASE& window_image);
    // Hooks for kinds of drag; nothing here.
    virtual void on_begin();
    virtual void on_end();

    PROPERTY_VALUE_LIST& get_data() { return data; }
    WIDGET* get_source() const { return source; }
    WIDGET* get_target() const { return target; }
    // A container may hand the drag to one of its children (a table row's
    // handler cell), which then stands as the source or the target.
    void set_source(WIDGET* widget) { source = widget; }
    void set_target(WIDGET* widget) { target = widget; }
    void forget_source() { source = nullptr; }
    void forget_target() { target = nullptr; }
    IMAGE* get_image() const { return image; }
    const RECTANGLE& get_image_rectangle() const { return image_rectangle; }
    uint8_t get_modifiers() const { return modifiers; }
    uint32_t get_buttons() const { return buttons; }

private:
    void add_common(EVENT& event, COORDINATE position);

    PROPERTY_VALUE_LIST data;
    WIDGET* source = nullptr;
    WIDGET* target = nullptr;
    IMAGE* image = nullptr;
    RECTANGLE image_rectangle;
    uint8_t modifiers = 0;
    uint32_t buttons = 0;
};

using DRAG_HANDLE = REFERENCE_COUNTER<DRAG_RECORD>;
