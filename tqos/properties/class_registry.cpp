#include "tqos/properties/class_registry.h"

#include "tqos/containers/finder.h"
#include "tqos/containers/step_array.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/persistent.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/memory.h"

static constexpr PROPERTY_CODE INFO = four_char_code("info");
static constexpr PROPERTY_CODE CLASS_NAME = four_char_code("clas");
static constexpr PROPERTY_CODE PARENT_NAME = four_char_code("prnt");
static constexpr PROPERTY_CODE ID = four_char_code("id  ");

// The registry does not own its records: they live for the whole run.
using CLASS_INFO_LIST = STEP_ARRAY<const PERSISTENT_CLASS_INFO*, int32_t, 16>;

static CLASS_INFO_LIST* class_registry = nullptr;
// Every record made from data, kept for the run like the compiled classes'
// records: the registry may be deleted while a name still leads to one.
static CLASS_INFO_LIST* data_defined_records = nullptr;

// Matches a record with both codes.
class PERSISTENT_CLASS_INFO_FINDER : public FINDER<const PERSISTENT_CLASS_INFO*> {
public:
    PERSISTENT_CLASS_INFO_FINDER(uint32_t class_id, uint32_t base_kind) : class_id(class_id), base_kind(base_kind) { }

    bool matches(const PERSISTENT_CLASS_INFO* const* element) const override
    {
        return *element && (*element)->get_class_id() == class_id && (*element)->get_base_kind() == base_kind;
    }

private:
    uint32_t class_id;
    uint32_t base_kind;
};

// [SECTION] PERSISTENT_CLASS_INFO

PERSISTENT_CLASS_INFO::PERSISTENT_CLASS_INFO(uint32_t class_id, uint32_t base_kind, const char* class_name)
    : class_id(class_id), base_kind(base_kind), class_name(class_name)
{
    string_append_four_char_code(class_id, class_id_text);
    string_append_four_char_code(base_kind, base_kind_text);
    STRING lower_name(class_name);
    lower_name.to_lower();
    name_symbol = SYMBOL(lower_name);
    name_symbol.set_property(INFO, TYPED_VALUE(static_cast<const void*>(this)));
}

PERSISTENT_CLASS_INFO::~PERSISTENT_CLASS_INFO() = default;

void PERSISTENT_CLASS_INFO::register_property_names() const { }

void PERSISTENT_CLASS_INFO::class_hook() const { }

void PERSISTENT_CLASS_INFO::register_nested_classes() const { }

void PERSISTENT_CLASS_INFO::register_class() const
{
    register_class_in_registry(this);
    register_property_names();
    class_hook();
    register_nested_classes();
}

// [SECTION] PERSISTENT_SUBCLASS_INFO

// The name's low bytes, kept by the record for as long as it lives.
static char* copy_of_name(const STRING& name)
{
    const int32_t length = name.get_length();
    char* copy = static_cast<char*>(allocate_memory(size_t(length) + 1));
    name.copy_to_buffer(0, copy, length);
    copy[length] = 0;
    return copy;
}

PERSISTENT_SUBCLASS_INFO::PERSISTENT_SUBCLASS_INFO(uint32_t class_id, uint32_t base_kind, const STRING& class_name,
    const PERSISTENT_CLASS_INFO* base, const PROPERTY_VALUE_LIST& defaults)
    : PERSISTENT_CLASS_INFO(class_id, base_kind, copy_of_name(class_name)), base(base),
      defaults(PROPERTY_VALUE_LIST::new_pooled(defaults)), owned_name(const_cast<char*>(get_class_name()))
{
}

PERSISTENT_SUBCLASS_INFO::~PERSISTENT_SUBCLASS_INFO()
{
    PROPERTY_VALUE_LIST::delete_pooled(defaults);
    release_memory(owned_name);
}

PERSISTENT* PERSISTENT_SUBCLASS_INFO::create_instance() const
{
    PERSISTENT* object = base ? base->create_instance() : nullptr;
    if (PERSISTENT_PROPERTIED* propertied = dynamic_cast<PERSISTENT_PROPERTIED*>(object))
        propertied->apply_properties(*defaults);
    return object;
}

void PERSISTENT_SUBCLASS_INFO::register_property_names() const
{
    if (base)
        base->register_property_names();
}

void PERSISTENT_SUBCLASS_INFO::class_hook() const
{
    if (base)
        base->class_hook();
}

void PERSISTENT_SUBCLASS_INFO::register_nested_classes() const
{
    if (base)
        base->register_nested_classes();
}

void PERSISTENT_SUBCLASS_INFO::set_definition(const PERSISTENT_CLASS_INFO* new_base,
    const PROPERTY_VALUE_LIST& new_defaults)
{
    PROPERTY_VALUE_LIST* replaced = defaults;
    defaults = PROPERTY_VALUE_LIST::new_pooled(new_defaults);
    PROPERTY_VALUE_LIST::delete_pooled(replaced);
    base = new_base;
}

bool PERSISTENT_SUBCLASS_INFO::is_made_from(const PERSISTENT_CLASS_INFO* record) const
{
    for (const PERSISTENT_CLASS_INFO* step = this; step;) {
        if (step == record)
            return true;
        const PERSISTENT_SUBCLASS_INFO* subclass = dynamic_cast<const PERSISTENT_SUBCLASS_INFO*>(step);
        step = subclass ? subclass->base : nullptr;
    }
    return false;
}

// [SECTION] The registry

int32_t register_class_in_registry(const PERSISTENT_CLASS_INFO* info)
{
    if (!info)
        return -1;
    if (!class_registry)
        class_registry = new CLASS_INFO_LIST;
    const int32_t found
        = class_registry->find(PERSISTENT_CLASS_INFO_FINDER(info->get_class_id(), info->get_base_kind()));
    if (found >= 0)
        return found;
    return class_registry->add(info);
}

const PERSISTENT_CLASS_INFO* find_class_info_by_id(uint32_t class_id, uint32_t base_kind)
{
    if (!class_registry)
        return nullptr;
    const int32_t found = class_registry->find(PERSISTENT_CLASS_INFO_FINDER(class_id, base_kind));
    return found >= 0 ? class_registry->get(found) : nullptr;
}

const PERSISTENT_CLASS_INFO* find_class_info_by_name(SYMBOL class_name)
{
    if (!class_registry)
        return nullptr;
    return static_cast<const PERSISTENT_CLASS_INFO*>(class_name.get_property(INFO).as_pointer());
}

const PERSISTENT_CLASS_INFO* find_class_info(const TYPED_VALUE& which, uint32_t base_kind)
{
    switch (which.type_id()) {
    case TYPED_VALUE::TYPE_POINTER: return static_cast<const PERSISTENT_CLASS_INFO*>(which.as_pointer());
    case TYPED_VALUE::TYPE_SYMBOL: return find_class_info_by_name(which.as_symbol());
    case TYPED_VALUE::TYPE_STRING: {
        // Names are looked up in lower case, so skins may write "LABEL" or
        // "Label"; a text that names no class may still be its id.
        STRING lower = which.as_string();
        lower.to_lower();
        const SYMBOL name(lower);
        if (name.has_property(INFO))
            return find_class_info_by_name(name);
        break;
    }
    }
    return find_class_info_by_id(which.as_unsigned_long(), base_kind);
}

PERSISTENT* create_from_class_info(const PERSISTENT_CLASS_INFO* info)
{
    return info ? info->create_instance() : nullptr;
}

PERSISTENT_PROPERTIED* create_object_from_class(const PERSISTENT_CLASS_INFO* info,
    const PROPERTY_VALUE_LIST& properties)
{
    PERSISTENT* object = create_from_class_info(info);
    if (!object)
        return nullptr;
    PERSISTENT_PROPERTIED* propertied = dynamic_cast<PERSISTENT_PROPERTIED*>(object);
    if (!propertied) {
        // Nothing could take the properties, and the caller expects an
        // object that can: better no object than one leaked.
        delete object;
        return nullptr;
    }
    propertied->apply_properties(properties);
    return propertied;
}

// [SECTION] Classes defined by data

// A name as a skin file gives it (a text) or as the compiled skin cache
// stores it (a symbol), in lower case.
static SYMBOL lower_case_symbol(const TYPED_VALUE& name)
{
    STRING text = name.type_id() == TYPED_VALUE::TYPE_SYMBOL ? name.as_symbol().name() : name.as_string();
    text.to_lower();
    return SYMBOL(text);
}

static const PERSISTENT_CLASS_INFO* first_registered_named(SYMBOL name)
{
    for (int32_t i = 0; i < class_registry->get_count(); ++i) {
        const PERSISTENT_CLASS_INFO* record = class_registry->get(i);
        if (record && record->get_name_symbol() == name)
            return record;
    }
    return nullptr;
}

// Whether the name is a compiled class's, registered or only made.
static bool names_compiled_class(SYMBOL name, const PERSISTENT_CLASS_INFO* registered)
{
    const PERSISTENT_CLASS_INFO* record
        = registered ? registered : static_cast<const PERSISTENT_CLASS_INFO*>(name.get_property(INFO).as_pointer());
    return record && !dynamic_cast<const PERSISTENT_SUBCLASS_INFO*>(record);
}

void define_subclass(const PROPERTY_VALUE_LIST& definition)
{
    if (!class_registry)
        return;
    const SYMBOL class_name = lower_case_symbol(definition.get(CLASS_NAME));
    const SYMBOL parent_name = lower_case_symbol(definition.get(PARENT_NAME));
    if (class_name.is_null())
        return;
    const PERSISTENT_CLASS_INFO* existing = first_registered_named(class_name);
    const PERSISTENT_CLASS_INFO* parent = first_registered_named(parent_name);
    if (!parent || names_compiled_class(class_name, existing))
        return;

    PROPERTY_VALUE_LIST defaults(definition);
    defaults.remove(CLASS_NAME);
    defaults.remove(ID);
    defaults.remove(PARENT_NAME);

    if (existing) {
        // Only records made by earlier definitions get here. A parent made
        // from the class itself would make every object of either class
        // ask the other for one, without end.
        PERSISTENT_SUBCLASS_INFO* redefined
            = const_cast<PERSISTENT_SUBCLASS_INFO*>(static_cast<const PERSISTENT_SUBCLASS_INFO*>(existing));
        const PERSISTENT_SUBCLASS_INFO* parent_subclass = dynamic_cast<const PERSISTENT_SUBCLASS_INFO*>(parent);
        if (parent == existing || (parent_subclass && parent_subclass->is_made_from(existing)))
            return;
        redefined->set_definition(parent, defaults);
        return;
    }
    // Appended without the duplicate test, and without registrations: a
    // data-defined class has no words of its own, and its parent's were
    // registered with the parent.
    const PERSISTENT_SUBCLASS_INFO* record = new PERSISTENT_SUBCLASS_INFO(class_name.get_id(),
        parent->get_base_kind(), class_name.name(), parent, defaults);
    if (!data_defined_records)
        data_defined_records = new CLASS_INFO_LIST;
    data_defined_records->add(record);
    class_registry->add(record);
}

// [SECTION] Walking and deleting

int32_t class_registry_count()
{
    return class_registry ? class_registry->get_count() : 0;
}

const PERSISTENT_CLASS_INFO* class_registry_get(int32_t index)
{
    if (!class_registry || index < 0 || index >= class_registry->get_count())
        return nullptr;
    return class_registry->get(index);
}

void delete_class_registry()
{
    delete class_registry;
    class_registry = nullptr;
}
