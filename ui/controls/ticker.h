#pragma once
#include "tqos/properties/property_link.h"
#include "tqos/system/timer.h"
#include "ui/controls/basic_button.h"

#include <cstdint>

// TICKER ('tick'): a labelled button whose text scrolls endlessly from
// right to left inside its frame ("ticker/frame"), one pixel per whole
// period of its timer ('sped', 20 ms by default). It ticks while it is
// initialised, shown, enabled and has a text. Clicks send its own click
// and double-click events; with 'DTCE' set they are not answered and go on
// to the parent.
class TICKER : public LABELLED_BUTTON {
public:
    TICKER();
    ~TICKER() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }

    bool handle_message(uint32_t id, EVENT& event) override;
    void set_layout_rectangle(const RECTANGLE& new_rectangle) override;
    bool on_click(EVENT& event) override;
    bool on_double_click(EVENT& event) override;
    void draw_label(IMAGE_BASE& image) override;
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    // The same text changes nothing; another starts again at the right edge.
    void set_text(const STRING& text);
    void advance();
    void update_subscription();

    int32_t get_scroll_offset() const { return scroll_offset; }
    int32_t get_text_width() const { return text_width; }

private:
    int32_t scroll_offset = 0;
    int32_t text_width = 0;
    bool measured = false;
    TIMER step_timer { TIMER::COUNTING, 20 };
    bool clicks_disabled = false;
    EVENT_LINK ticker_click_link { EVENT_LINK::CLICK };
    EVENT_LINK ticker_double_click_link { EVENT_LINK::DOUBLE_CLICK };
};
