#include "tqos/properties/property_link.h"

#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"

// [SECTION] EVENT_LINK

EVENT_LINK::EVENT_LINK(PROPERTY_CODE code, uint32_t target) : code(code), target(target) { }

EVENT_LINK::~EVENT_LINK()
{
    clear_event();
}

void EVENT_LINK::clear_event()
{
    delete event;
    event = nullptr;
}

bool EVENT_LINK::set_property(PROPERTY_CODE tag, const TYPED_VALUE& value)
{
    if (tag == code) {
        set_event(value);
        return true;
    }
    if (tag != EVENT::CODE_TARGET && tag != EVENT::CODE_FORCE_TARGET)
        return false;
    if (!event)
        return false;
    // A target the event was given with it (a bare id aims at the default
    // target) wins over a general 'evtg' of the owner; 'evtf' overrides it.
    if (tag == EVENT::CODE_TARGET && event->has(EVENT::CODE_TARGET))
        return false;
    event->set(EVENT::CODE_TARGET, value);
    return false;
}

bool EVENT_LINK::get_property(PROPERTY_CODE tag, TYPED_VALUE& out) const
{
    if (tag != code)
        return false;
    if (event)
        out = TYPED_VALUE(static_cast<const PROPERTY_VALUE_LIST&>(*event));
    return true;
}

void EVENT_LINK::set_event(const TYPED_VALUE& value)
{
    // The new event is made before the old one goes: the value may be a
    // pointer to the held event itself.
    EVENT* replacement = nullptr;
    switch (value.type_id()) {
    case TYPED_VALUE::TYPE_POINTER:
        if (const EVENT* source = static_cast<const EVENT*>(value.as_pointer()))
            replacement = new EVENT(*source);
        break;
    case TYPED_VALUE::TYPE_PROPERTY_LIST:
        replacement = new EVENT(value.as_property_list(), 0);
        break;
    default:
        replacement = new EVENT(value.as_unsigned_long(), EVENT::CODE_TARGET, TYPED_VALUE(target), 0);
        break;
    }
    clear_event();
    event = replacement;
}

void EVENT_LINK::set_event(uint32_t id)
{
    clear_event();
    event = new EVENT(id, 0);
}

// [SECTION] APPEARANCE_LINK

static const APPEARANCE_LINK_HOOKS* appearance_hooks = nullptr;

void set_appearance_link_hooks(const APPEARANCE_LINK_HOOKS* hooks)
{
    appearance_hooks = hooks;
}

const APPEARANCE_LINK_HOOKS* get_appearance_link_hooks()
{
    return appearance_hooks;
}

APPEARANCE_LINK_BASE::~APPEARANCE_LINK_BASE()
{
    if (appearance && appearance_hooks)
        appearance_hooks->destroy(appearance);
    appearance = nullptr;
}

bool APPEARANCE_LINK_BASE::set_property(PROPERTY_CODE code, const TYPED_VALUE& value, bool& changed)
{
    if (!handles_property(code))
        return false;
    // The toolkit installs the hooks with its skin; without them (a program
    // or test without the toolkit) an appearance property is refused.
    if (!appearance_hooks)
        return false;
    if (!appearance)
        appearance = appearance_hooks->create();
    if (!appearance)
        return false;
    return appearance_hooks->set_property(*appearance, code, value, changed);
}

APPEARANCE* APPEARANCE_LINK_BASE::get(int32_t position)
{
    APPEARANCE* current = appearance ? appearance : get_appearance(position);
    if (current && appearance_hooks)
        appearance_hooks->load_images(*current);
    return current;
}
