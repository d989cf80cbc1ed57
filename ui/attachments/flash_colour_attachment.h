#pragma once
#include "tqos/properties/colour.h"
#include "tqos/system/timer.h"
#include "ui/attachments/attachment.h"
#include "ui/widgets/forward.h"

#include <cstdint>

// FLASH_COLOUR_ATTACHMENT ('flcl'): swings a colour property of its widget
// ('prop', 'colr' at first) from colour 1 to colour 2 over one period
// ('rate', in milliseconds, 1000 at first) and back over the next, on the
// tick kind 'flsh'. Without colour 1 the widget's colour at 'init' is
// taken. A hidden or disabled widget stops ticking until it is shown or
// enabled again. Skins name the colours "flash_colour_1" and
// "flash_colour_2".
class FLASH_COLOUR_ATTACHMENT : public ATTACHMENT {
public:
    static constexpr uint32_t FLASH_TICK = four_char_code("flsh");

    FLASH_COLOUR_ATTACHMENT();
    ~FLASH_COLOUR_ATTACHMENT() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
    static void register_property_names();

    bool handle_message(uint32_t id, EVENT& event) override;
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

private:
    void tick(WIDGET* widget);

    TIMER timer;
    COLOUR colour_1;
    COLOUR colour_2;
    COLOUR last_applied;
    bool has_colour_1 = false;
    bool has_colour_2 = false;
    bool has_last_applied = false;
    uint32_t colour_property = four_char_code("colr");
    bool direction = false;
};
