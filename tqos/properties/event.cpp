/*
 * Builds and copies events, whose id and flags live both in member words and in the property list.
 * The constructors and id setters write both places, while read_id brings the member back in line
 * after the list has changed. Heap events share one pool, and the routing codes get their skin
 * names here.
 */
#include "tqos/properties/event.h"

#include "tqos/properties/symbol.h"
#include "tqos/system/object_pool.h"

#include <cassert>

static OBJECT_POOL* event_pool = nullptr;

// [SECTION] Construction

EVENT::EVENT(uint32_t id, uint32_t flags) : id(id), flags(flags)
{
    add(CODE_ID, TYPED_VALUE(id));
    add(CODE_FLAGS, TYPED_VALUE(flags));
}

// The copied list may carry another event's 'evid' and 'evfl', so set replaces them where add
// would leave a second entry.
EVENT::EVENT(uint32_t id, const PROPERTY_VALUE_LIST& properties, uint32_t flags)
    : PROPERTY_VALUE_LIST(properties), id(id), flags(flags)
{
    set(CODE_ID, TYPED_VALUE(id));
    set(CODE_FLAGS, TYPED_VALUE(flags));
}

EVENT::EVENT(const PROPERTY_VALUE_LIST& description, uint32_t extra_flags) : PROPERTY_VALUE_LIST(description)
{
    id = get(CODE_ID).as_unsigned_long();
    flags = extra_flags;
    // An 'evfl' of 0x04 with extra flags 0x01 gives 0x05; without the entry the extra flags stand
    // alone.
    if (const TYPED_VALUE* listed = find(CODE_FLAGS))
        flags |= listed->as_unsigned_long();
    set(CODE_FLAGS, TYPED_VALUE(flags));
}

// The tag must not be 'evid' or 'evfl': set would change the list entry and leave the member word
// behind.
EVENT::EVENT(uint32_t id, PROPERTY_CODE tag, const TYPED_VALUE& value, uint32_t flags) : EVENT(id, flags)
{
    set(tag, value);
}

EVENT::EVENT(const EVENT& other)
    : PROPERTY_VALUE_LIST(other)
    , id(other.id)
    , flags(other.flags)
    , mask(other.mask)
    , sender(other.sender)
    , current_handler(other.current_handler)
{
}

EVENT& EVENT::operator=(const EVENT& other)
{
    if (this == &other)
        return *this;
    assign(other);
    id = other.id;
    flags = other.flags;
    mask = other.mask;
    sender = other.sender;
    current_handler = other.current_handler;
    return *this;
}

EVENT::~EVENT() = default;

// [SECTION] The id

uint32_t EVENT::read_id()
{
    id = get(CODE_ID).as_unsigned_long();
    return id;
}

void EVENT::set_id(uint32_t new_id)
{
    id = new_id;
    set(CODE_ID, TYPED_VALUE(new_id));
}

void EVENT::add_id(uint32_t new_id)
{
    id = new_id;
    add(CODE_ID, TYPED_VALUE(new_id));
}

// [SECTION] Storage

OBJECT_POOL& EVENT::get_pool()
{
    return get_named_pool(event_pool, "EVENT", 1024, int32_t(sizeof(EVENT)));
}

void* EVENT::operator new(size_t size)
{
    // A pool slot holds exactly one EVENT, so a derived class with more members would not fit.
    assert(size == sizeof(EVENT) && "pooled events are plain EVENTs");
    (void)size;
    return get_pool().allocate();
}

void EVENT::operator delete(void* item)
{
    // Only for events that came from the pool; one built with placement new must have its
    // destructor called instead.
    get_pool().free(item);
}

// [SECTION] Skin names

void register_event_symbols()
{
    struct NAMED_CODE {
        const char* name;
        uint32_t code;
    };
    static constexpr NAMED_CODE names[] = {
        { "event_id", EVENT::CODE_ID },
        { "event_flags", EVENT::CODE_FLAGS },
        { "event_mask", EVENT::CODE_MASK },
        { "event_target", EVENT::CODE_TARGET },
        { "event_direct", EVENT::CODE_DIRECT },
        { "event_level", EVENT::CODE_LEVEL },
        { "click_event", four_char_code("clke") },
        { "double_click_event", four_char_code("dcle") },
        { "select_event", four_char_code("sele") },
        { "closed_event", four_char_code("clos") },
    };
    // The temporary is made only for its constructor's effect on the symbol table.
    for (const NAMED_CODE& entry : names)
        SYMBOL(entry.name, entry.code);
}
