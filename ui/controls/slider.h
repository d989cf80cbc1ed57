#pragma once
#include "tqos/properties/property_link.h"
#include "tqos/system/timer.h"
#include "ui/controls/menu_item.h"
#include "ui/text/multi_line_string.h"
#include "ui/widgets/widget.h"

#include <cstdint>
#include <vector>

// SLIDER_BASE: a whole number between 'minv' and 'maxv' (and within the
// further limits 'mina' and 'maxa' when set) chosen by dragging a thumb
// along a track, clicking the track beside it (by 'pint', repeated while
// held), keys and navigation actions (by 'intr'). Every user change sends
// the changed event ('slvc' unless 'chev' replaced it); every release of a
// press sends the final changed event ('fnvc', 'fnce'). 'valu' is stored
// as given, silently. Named items ('itms') divide the range among them;
// notches and end texts are drawn on request.
//
// Parts: 0 the track on the smaller-value side of the thumb, 1 the track
// on the larger-value side, 2 the thumb, -1 nothing.
class SLIDER_BASE : public WIDGET {
public:
    static constexpr int32_t NO_LIMIT = 12345678;
    enum PART : int32_t { NO_PART = -1, TRACK_BEFORE = 0, TRACK_AFTER = 1, THUMB = 2 };

    SLIDER_BASE();
    ~SLIDER_BASE() override;
    static void register_property_names();

    bool handle_message(uint32_t id, EVENT& event) override;
    void draw_content(IMAGE_BASE& image) override;
    bool add_navigation_actions(TYPED_LIST& actions) override;
    bool do_navigation_action(const PROPERTY_VALUE_LIST& action) override;
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    virtual void draw_notches(IMAGE_BASE& image) = 0;
    virtual void draw_item_text(IMAGE_BASE&) { }
    virtual void draw_lowest_text(IMAGE_BASE&) { }
    virtual void draw_highest_text(IMAGE_BASE&) { }
    virtual void get_item_text_rectangle(RECTANGLE& out) = 0;
    virtual void get_lowest_text_rectangle(RECTANGLE&) { }
    virtual void get_highest_text_rectangle(RECTANGLE&) { }
    virtual void get_thumb_rectangle(RECTANGLE& out) = 0;
    virtual int16_t position_from_value(int32_t for_value) = 0;
    // The value under the point; the current value when the thumb has no
    // room to travel.
    virtual int32_t value_from_point(COORDINATE point) = 0;
    virtual void get_track_rectangle(RECTANGLE& out) = 0;
    virtual void set_grab_offset(COORDINATE point) = 0;
    virtual int32_t hit_test_part(COORDINATE point) = 0;
    // The values at which notches are drawn, in drawing order.
    virtual std::vector<int32_t> notch_values() const = 0;

    // Clamped to the range and the allowed limits; a change is announced.
    void set_value(int32_t new_value);
    bool handle_key(EVENT& event);
    void press(COORDINATE point);
    void release(COORDINATE point);
    void update_hover(COORDINATE point);

    int32_t get_value() const { return value; }
    int32_t get_minimum() const { return minimum; }
    int32_t get_maximum() const { return maximum; }
    int32_t get_pressed_part() const { return pressed_part; }
    const std::vector<int32_t>& get_item_spans() const { return item_spans; }
    // The item showing for the value, or null.
    MENU_ITEM* current_item() const;

protected:
    // The normal-state size of a part picture: 0 body, 1 thumb, 2 notch.
    int16_t part_width(int32_t part);
    int16_t part_height(int32_t part);
    APPEARANCE* part(int32_t index);
    virtual APPEARANCE* default_part(int32_t index) const = 0;
    void draw_notch_at(IMAGE_BASE& image, int32_t for_value, bool horizontal);
    int32_t middle_value() const { return minimum + (maximum - minimum + 1) / 2; }
    void set_items(const TYPED_VALUE& value);
    void send_event(EVENT* event);

    int32_t minimum = 0;
    int32_t maximum = 0;
    int32_t minimum_allowed = NO_LIMIT;
    int32_t maximum_allowed = NO_LIMIT;
    int32_t notch_frequency = 1;
    int32_t interval = 1;
    int32_t page_interval = 1;
    int32_t value = 0;
    int16_t grab_offset = 0;
    int16_t text_width = 0;
    bool notches_drawn = false;
    bool show_notch_text = false;
    bool draw_middle_notch = false;
    uint32_t track_alignment = 0;
    MULTI_LINE_STRING lowest_text;
    MULTI_LINE_STRING highest_text;
    MULTI_LINE_STRING disabled_text;
    MENU_ITEM_SOURCE_REF items;
    std::vector<int32_t> item_spans;
    int32_t pressed_part = NO_PART;
    int32_t hover_part = NO_PART;
    TIMER repeat_timer { 0 };
    EVENT* changed_event = nullptr;
    EVENT* final_changed_event = nullptr;
    APPEARANCE_LINK<1> part_links[3];
};

// SLIDER_HORIZONTAL ('hsld'): smallest value on the left; 'a' and 'd' step
// down and up. End texts ('lwst', 'hgst') or the current item's text stand
// beside the track when 'snot' is set.
class SLIDER_HORIZONTAL : public SLIDER_BASE {
public:
    ~SLIDER_HORIZONTAL() override;
    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }

    bool handle_message(uint32_t id, EVENT& event) override;
    void draw_notches(IMAGE_BASE& image) override;
    void draw_item_text(IMAGE_BASE& image) override;
    void draw_lowest_text(IMAGE_BASE& image) override;
    void draw_highest_text(IMAGE_BASE& image) override;
    void get_item_text_rectangle(RECTANGLE& out) override;
    void get_lowest_text_rectangle(RECTANGLE& out) override;
    void get_highest_text_rectangle(RECTANGLE& out) override;
    void get_thumb_rectangle(RECTANGLE& out) override;
    int16_t position_from_value(int32_t for_value) override;
    int32_t value_from_point(COORDINATE point) override;
    void get_track_rectangle(RECTANGLE& out) override;
    void set_grab_offset(COORDINATE point) override;
    int32_t hit_test_part(COORDINATE point) override;
    std::vector<int32_t> notch_values() const override;

protected:
    APPEARANCE* default_part(int32_t index) const override;

private:
    int32_t centre_line();
};

// SLIDER_VERTICAL ('vsld'): smallest value at the top; 'w' and 's' step up
// and down.
class SLIDER_VERTICAL : public SLIDER_BASE {
public:
    ~SLIDER_VERTICAL() override;
    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }

    bool handle_message(uint32_t id, EVENT& event) override;
    void draw_notches(IMAGE_BASE& image) override;
    void get_item_text_rectangle(RECTANGLE& out) override;
    void get_thumb_rectangle(RECTANGLE& out) override;
    int16_t position_from_value(int32_t for_value) override;
    int32_t value_from_point(COORDINATE point) override;
    void get_track_rectangle(RECTANGLE& out) override;
    void set_grab_offset(COORDINATE point) override;
    int32_t hit_test_part(COORDINATE point) override;
    std::vector<int32_t> notch_values() const override;

protected:
    APPEARANCE* default_part(int32_t index) const override;
};
