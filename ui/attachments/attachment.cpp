/*
 * Keeps the enabled state that the attachment classes share. It changes through 'disa' or through
 * a group message; both write the same flag, so whichever comes last holds.
 */
#include "ui/attachments/attachment.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/typed_value.h"

static constexpr PROPERTY_CODE DISABLED = four_char_code("disa");
static constexpr PROPERTY_CODE GROUP = four_char_code("grup");

ATTACHMENT::~ATTACHMENT() = default;

// The base is never registered: nothing makes a bare attachment from data.
const PERSISTENT_CLASS_INFO& ATTACHMENT::class_info()
{
    return CLASS_INFO_TEMPLATE<ATTACHMENT>::instance(four_char_code("atch"), four_char_code("atch"), "ATTACHMENT");
}

uint32_t ATTACHMENT::get_class_code() const
{
    return get_class_info().get_class_id();
}

bool ATTACHMENT::handle_message(uint32_t id, EVENT& event)
{
    if (id != DISABLE_GROUP && id != ENABLE_GROUP)
        return false;
    // The lookup is virtual: a derived class that answers 'grup' brings its own group, and one
    // that doesn't is in group 0. With group 3, 'DSAT' for 3 disables it and 'DSAT' for 2 leaves
    // it as it was.
    TYPED_VALUE own_group;
    const int32_t group = get_property(GROUP, own_group) ? own_group.as_long() : 0;
    if (group == event.get(GROUP).as_long())
        enabled = id == ENABLE_GROUP;
    return false;
}

bool ATTACHMENT::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    if (code != DISABLED)
        return false;
    value = TYPED_VALUE(!enabled);
    return true;
}

bool ATTACHMENT::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    if (code != DISABLED)
        return false;
    enabled = !value.as_bool();
    return true;
}
