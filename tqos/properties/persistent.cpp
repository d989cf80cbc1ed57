/*
 * Streams objects as lists of their properties, and rebuilds them from a class code. Writing asks
 * the object's own get_property for its 'pspr' codes, gathers a value for each and streams the
 * pairs; reading loads such a list and hands its entries to set_property. The two free functions
 * put a class id and base kind before that body, so the reader can find the class record and
 * create an instance before the object reads itself.
 */
#include "tqos/properties/persistent.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/text/string.h"

static constexpr uint32_t PERSISTENT_PROPERTIES = four_char_code("pspr");
static constexpr uint32_t NO_CLASS = four_char_code("NULL");

// [SECTION] PROPERTIED

PROPERTIED::~PROPERTIED() = default;

bool PROPERTIED::apply_properties(const PROPERTY_VALUE_LIST& list)
{
    for (int16_t i = 0; i < list.get_count(); ++i)
        set_property(list.id_at(i), list.value_at(i));
    return true;
}

bool PROPERTIED::has_property(PROPERTY_CODE code) const
{
    // The value is fetched in full and dropped, so this costs as much as reading the property.
    TYPED_VALUE scratch;
    return get_property(code, scratch);
}

bool PROPERTIED::get_bool_property(PROPERTY_CODE code) const
{
    TYPED_VALUE value;
    return get_property(code, value) && value.as_bool();
}

bool PROPERTIED::get_properties(PROPERTY_VALUE_LIST& output, const TYPED_LIST& codes) const
{
    for (int16_t i = 0; i < codes.get_count(); ++i) {
        const PROPERTY_CODE code = codes.value_at(i).as_unsigned_long();
        TYPED_VALUE value;
        // A get_property that answers false may already have changed the value, so it is reset
        // before it is stored.
        if (!get_property(code, value))
            value = TYPED_VALUE();
        output.set(code, value);
    }
    return true;
}

bool PROPERTIED::get_persistent_properties(PROPERTY_VALUE_LIST& output) const
{
    TYPED_VALUE codes;
    if (!get_property(PERSISTENT_PROPERTIES, codes))
        return false;
    return get_properties(output, codes.as_typed_list());
}

// [SECTION] PERSISTENT

PERSISTENT::~PERSISTENT() = default;

uint32_t PERSISTENT::class_id() const
{
    return get_class_info().get_class_id();
}

uint32_t PERSISTENT::base_kind() const
{
    return get_class_info().get_base_kind();
}

const STRING& PERSISTENT::class_id_text() const
{
    return get_class_info().get_class_id_text();
}

const STRING& PERSISTENT::base_kind_text() const
{
    return get_class_info().get_base_kind_text();
}

const STRING& PERSISTENT::class_name() const
{
    return get_class_info().get_name_symbol().name();
}

STRING PERSISTENT::debug_name() const
{
    STRING address;
    // The cast matches %llx whatever the pointer size; address 0x1234 gives " (00001234)".
    address.format(" (%08llx)", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(this)));
    return class_name() + address;
}

// [SECTION] PERSISTENT_PROPERTIED

PERSISTENT_PROPERTIED::~PERSISTENT_PROPERTIED() = default;

bool PERSISTENT_PROPERTIED::write(OUTPUT_STREAM& stream) const
{
    PROPERTY_VALUE_LIST properties;
    // The result can be ignored: on false the list is still empty, and writing it gives read() the
    // list it expects.
    get_persistent_properties(properties);
    return properties.write(stream);
}

bool PERSISTENT_PROPERTIED::read(INPUT_STREAM& stream)
{
    PROPERTY_VALUE_LIST properties;
    if (!properties.read(stream))
        return false;
    apply_properties(properties);
    return true;
}

// [SECTION] The persistent object stream form

bool write_persistent_object(const PERSISTENT* object, OUTPUT_STREAM& stream)
{
    // The same lookup as in read_persistent_object, so a body is written only when its class
    // record can be found by these two words.
    const PERSISTENT_CLASS_INFO* info
        = object ? find_class_info_by_id(object->class_id(), object->base_kind()) : nullptr;
    if (!info)
        return stream.write_unsigned_long(NO_CLASS) && stream.write_unsigned_long(NO_CLASS);
    return stream.write_unsigned_long(info->get_class_id()) && stream.write_unsigned_long(info->get_base_kind())
        && object->write(stream);
}

PERSISTENT* read_persistent_object(INPUT_STREAM& stream)
{
    uint32_t class_id = 0;
    uint32_t base_kind = 0;
    if (!stream.read_unsigned_long(class_id) || !stream.read_unsigned_long(base_kind))
        return nullptr;
    const PERSISTENT_CLASS_INFO* info = find_class_info_by_id(class_id, base_kind);
    // A pair of NO_CLASS words ends here too unless registered, so callers cannot tell a stored
    // null from an unknown class.
    if (!info)
        return nullptr;
    PERSISTENT* object = info->create_instance();
    if (!object)
        return nullptr;
    // The object belongs to this function until its read succeeds.
    if (!object->read(stream)) {
        delete object;
        return nullptr;
    }
    return object;
}
