#pragma once
#include "tqos/properties/persistent.h"
#include "ui/event_handler.h"
#include "ui/forward.h"

#include <cstdint>

// ATTACHMENT: a small behaviour hung on a widget's event chain (layout on
// 'layo', validation of edited text, reactions to globals). A description
// lists a widget's attachments under 'atch'; the loader makes each by its
// class and hangs it on the widget (ATTACHABLE_EVENT_HANDLER). Within a
// chain an attachment's next_handler is the next attachment.
//
// A disabled attachment is still offered events: each class tests
// is_enabled itself before it acts. The one property of the base is
// 'disa' ("disabled"), the negation of `enabled`.
//
// Every attachment answers 'DSAT' and 'ENAT' (no skin words): when its own
// 'grup' equals the event's, it becomes disabled or enabled. Neither is
// answered, so the event goes on through the chain and to the widget.
class ATTACHMENT : public EVENT_HANDLER, public PERSISTENT_PROPERTIED {
public:
    static constexpr uint32_t DISABLE_GROUP = 0x44534154; // 'DSAT'
    static constexpr uint32_t ENABLE_GROUP = 0x454E4154;  // 'ENAT'

    ATTACHMENT() = default;
    ~ATTACHMENT() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }

    bool handle_message(uint32_t id, EVENT& event) override;
    uint32_t get_class_code() const override;

    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    bool is_enabled() const { return enabled; }
    void set_enabled(bool on) { enabled = on; }

private:
    bool enabled = true;
};
