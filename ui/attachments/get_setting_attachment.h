#pragma once
#include "tqos/properties/symbol.h"
#include "ui/attachments/attachment.h"
#include "ui/widgets/forward.h"

#include <cstdint>

// GET_SETTING_ATTACHMENT ('gstg'): on 'init' copies a setting ('gets')
// into a property of its widget ('setp') once, through the widget's own
// set-property operation. A setting that is not found leaves the widget
// alone, and so does a null one while 'sknl' is set; with 'skrs' nothing
// happens while the screen is being rebuilt.
class GET_SETTING_ATTACHMENT : public ATTACHMENT {
public:
    ~GET_SETTING_ATTACHMENT() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
    static void register_property_names();

    bool handle_message(uint32_t id, EVENT& event) override;
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

private:
    void update(WIDGET* widget);

    SYMBOL setting;
    uint32_t target_property = four_char_code("NULL");
    bool skip_if_null = true;
    bool skip_if_resetting = true;
};
