#pragma once
#include "tqos/properties/property_link.h"
#include "tqos/system/timer.h"
#include "ui/skin/forward.h"
#include "ui/widgets/widget.h"

#include <cstdint>

// SCROLL_BAR_BASE: a position (`value`, 0 .. `maximum`) shown as a thumb in
// a track between a "less" and a "more" button. The buttons step by `unit`,
// the track by `page` (also the visible amount, which sizes the thumb), the
// thumb follows the pointer, the wheel steps by unit (by page with Shift).
// It scrolls nothing itself: every change by the user or by 'valu' sends
// its changed event ('sbcv' unless 'chev' replaced it), which reaches the
// parent; 'vlse' sets the value silently.
//
// Parts, for hit tests and drawing: 0 more button, 1 track after the
// thumb, 2 thumb, 3 track before the thumb, 4 less button.
class SCROLL_BAR_BASE : public WIDGET {
public:
    enum PART : int32_t { NO_PART = -1, MORE = 0, TRACK_AFTER = 1, THUMB = 2, TRACK_BEFORE = 3, LESS = 4, PARTS = 5 };

    explicit SCROLL_BAR_BASE(bool vertical);
    ~SCROLL_BAR_BASE() override;

    bool handle_message(uint32_t id, EVENT& event) override;
    void move_by(COORDINATE delta) override;
    void draw_content(IMAGE_BASE& image) override;
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    virtual void place_thumb();
    virtual void measure_parts(APPEARANCE* less, APPEARANCE* more, APPEARANCE* thumb, int16_t& less_length,
        int16_t& less_overlap, int16_t& more_length, int16_t& more_overlap, int16_t& thumb_natural);
    virtual void layout_parts(APPEARANCE* thumb, int16_t less_length, int16_t less_overlap, int16_t more_length,
        int16_t more_overlap);
    virtual int16_t offset_along_track(COORDINATE point);
    virtual int32_t thumb_offset_from_point(COORDINATE point, int16_t grab);
    virtual APPEARANCE* get_less_part();
    virtual APPEARANCE* get_more_part();
    virtual APPEARANCE* get_thumb_part();
    virtual APPEARANCE* get_body_part();

    void set_value(int32_t new_value, bool silent);
    int32_t hit_test_part(COORDINATE point) const;
    int16_t get_body_width();
    uint32_t get_part_state(int32_t part) const;
    // Measures the pictures and places the parts and the thumb.
    void layout();

    int32_t get_value() const { return value; }
    int32_t get_maximum() const { return maximum; }
    int32_t get_page() const { return page; }
    int32_t get_unit() const { return unit; }
    int16_t get_thumb_length() const { return thumb_length; }
    int16_t get_track_length() const { return track_length; }
    int16_t get_thumb_offset() const { return thumb_offset; }
    int32_t get_pressed_part() const { return pressed_part; }
    int32_t get_hover_part() const { return hover_part; }
    const RECTANGLE& get_part_rectangle(int32_t part) const { return part_rectangles[part]; }
    bool is_vertical() const { return vertical; }

protected:
    // The shared default pictures of the class: less, more, thumb, body.
    virtual APPEARANCE* default_part(int32_t index) const = 0;

private:
    void apply_press(COORDINATE point);
    void release(COORDINATE point);
    void update_hover(COORDINATE point);
    void apply_body_size();
    int16_t compute_thumb_offset(int32_t for_value) const;
    int16_t along(const RECTANGLE& area) const { return vertical ? area.top : area.left; }
    int16_t length_of(const RECTANGLE& area) const { return vertical ? area.height : area.width; }
    APPEARANCE* part_appearance(int32_t index);

    bool vertical;
    int32_t value = 0;
    int32_t unit = 1;
    int32_t page = 10;
    int32_t maximum = 0;
    int16_t thumb_length = 0;
    int16_t track_start = 0;
    int16_t thumb_offset = 0;
    int16_t thumb_ends = 0;
    int16_t track_length = 0;
    int32_t pressed_part = NO_PART;
    int32_t hover_part = NO_PART;
    int16_t grab_offset = 0;
    EVENT* changed_event = nullptr;
    TIMER repeat_timer { TIMER::ONE_SHOT };
    RECTANGLE part_rectangles[PARTS];
    APPEARANCE_LINK<1> part_links[4];
};

class SCROLL_BAR_VERTICAL : public SCROLL_BAR_BASE {
public:
    SCROLL_BAR_VERTICAL();
    ~SCROLL_BAR_VERTICAL() override;
    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }

protected:
    APPEARANCE* default_part(int32_t index) const override;
};

class SCROLL_BAR_HORIZONTAL : public SCROLL_BAR_BASE {
public:
    SCROLL_BAR_HORIZONTAL();
    ~SCROLL_BAR_HORIZONTAL() override;
    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }

protected:
    APPEARANCE* default_part(int32_t index) const override;
};

class SCROLL_BAR_VERTICAL_BLUE : public SCROLL_BAR_VERTICAL {
public:
    ~SCROLL_BAR_VERTICAL_BLUE() override;
    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }

protected:
    APPEARANCE* default_part(int32_t index) const override;
};

class SCROLL_BAR_HORIZONTAL_BLUE : public SCROLL_BAR_HORIZONTAL {
public:
    ~SCROLL_BAR_HORIZONTAL_BLUE() override;
    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }

protected:
    APPEARANCE* default_part(int32_t index) const override;
};
