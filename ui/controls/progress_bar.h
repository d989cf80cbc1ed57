#pragma once
#include "tqos/system/image_base.h"
#include "ui/skin/forward.h"
#include "ui/text/multi_line_string.h"
#include "ui/widgets/widget.h"

#include <cstdint>

// PROGRESS_BAR ('prog'): a whole-number value against a maximum, drawn as
// the "progress/full" picture over the "progress/empty" one, with an
// optional text label in front. With the immediate-update flag ('iupd') a
// change redraws the bar at once into the window, so that it moves while
// the program is busy in one long step; an ordinary frame records what
// lies under the bar and the immediate redraw restores it first.
class PROGRESS_BAR : public WIDGET {
public:
    PROGRESS_BAR();
    ~PROGRESS_BAR() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }

    bool handle_message(uint32_t id, EVENT& event) override;
    void draw_content(IMAGE_BASE& image) override;
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    virtual APPEARANCE* get_empty_image();
    virtual APPEARANCE* get_full_image();
    virtual APPEARANCE* get_label_image();

    // Adds delta while the value is below the maximum, never passing it.
    void advance(int32_t delta);
    // Redraws at once with immediate update, else invalidates.
    void refresh();

    int32_t get_value() const { return value; }
    int32_t get_maximum() const { return maximum; }
    MULTI_LINE_STRING& get_label() { return label; }
    // The width of the full part for a content width: 64-bit arithmetic,
    // so that large values and widths never overflow; 0 without a maximum.
    static int32_t fill_width(int32_t content_width, int32_t value, int32_t maximum);

protected:
    // What every drawing starts with: an immediate redraw first puts back
    // what lay under the bar; an ordinary frame with immediate update on
    // records it.
    void restore_or_save_background(IMAGE_BASE& image);
    // 'inse': the label's width, 0 to measure the text.
    int16_t get_inset() const { return label_width; }
    void set_gap(int16_t new_gap) { gap = new_gap; }

private:
    int32_t value = 0;
    int32_t maximum = 0;
    MULTI_LINE_STRING label;
    int16_t label_width = 0;
    int16_t gap = 0;
    bool immediate_update = false;
    bool drawing_now = false;
    IMAGE saved_background;
};
