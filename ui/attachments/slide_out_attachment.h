#pragma once
#include "tqos/system/timer.h"
#include "ui/attachments/attachment.h"
#include "ui/widgets/forward.h"

#include <cstdint>

// SLIDE_OUT_ATTACHMENT ('soat'): a panel that collapses to a strip of
// 'hids' pixels towards the side its mode names (LAYOUT_FLAGS: left 1,
// right 2, top 4, bottom 8) and slides open while the mouse is over it.
// One timer period (1 s) after the mouse enters or leaves, the panel opens
// or closes; while a modal dialog is open it does neither. Its open size is
// learnt at the first close, so it cannot open before it has once closed.
class SLIDE_OUT_ATTACHMENT : public ATTACHMENT {
public:
    static constexpr uint32_t SLIDE_TICK = four_char_code("sctm");
    static constexpr uint16_t SIZE_UNKNOWN = 65535;

    SLIDE_OUT_ATTACHMENT();
    ~SLIDE_OUT_ATTACHMENT() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
    static void register_property_names();

    bool handle_message(uint32_t id, EVENT& event) override;
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    uint16_t get_shown_size() const { return shown_size; }

private:
    bool is_vertical() const { return (mode & 0xc) != 0; }
    int32_t size_of(const WIDGET* widget) const;
    bool is_at_hidden_size(const WIDGET* widget) const { return size_of(widget) == hidden_size; }
    void resize(WIDGET* widget, int32_t size);
    void open(WIDGET* widget);
    void close(WIDGET* widget);
    void slid_out(WIDGET* widget);
    void slid_in(WIDGET* widget);

    uint32_t mode = 3;
    uint16_t hidden_size = 8;
    uint16_t shown_size = SIZE_UNKNOWN;
    bool request_layout = true;
    TIMER timer;
};
