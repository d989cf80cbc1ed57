#include "tqos/properties/class_registry.h"

#include "tqos/containers/step_array.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/typed_value.h"

using CLASS_INFO_LIST = STEP_ARRAY<const PERSISTENT_CLASS_INFO*, int32_t, 16>;

static CLASS_INFO_LIST* class_registry = nullptr;

PERSISTENT_CLASS_INFO::PERSISTENT_CLASS_INFO(uint32_t class_id, uint32_t base_kind, const char* class_name)
    : class_id(class_id), base_kind(base_kind), class_name(class_name)
{
    string_append_four_char_code(class_id, class_id_text);
    string_append_four_char_code(base_kind, base_kind_text);
    STRING lower_name(class_name);
    lower_name.to_lower();
    name_symbol = SYMBOL(lower_name);
    name_symbol.set_property(four_char_code("info"), TYPED_VALUE(static_cast<const void*>(this)));
}

PERSISTENT_CLASS_INFO::~PERSISTENT_CLASS_INFO() = default;

int32_t register_class_in_registry(const PERSISTENT_CLASS_INFO* info)
{
    if (!class_registry)
        class_registry = new CLASS_INFO_LIST;
    for (int32_t i = 0; i < class_registry->get_count(); ++i) {
        const PERSISTENT_CLASS_INFO* registered = class_registry->get(i);
        if (registered && registered->get_class_id() == info->get_class_id()
            && registered->get_base_kind() == info->get_base_kind())
            return i;
    }
    return class_registry->add(info);
}

const PERSISTENT_CLASS_INFO* find_class_info_by_id(uint32_t class_id, uint32_t base_kind)
{
    if (!class_registry)
        return nullptr;
    for (int32_t i = 0; i < class_registry->get_count(); ++i) {
        const PERSISTENT_CLASS_INFO* registered = class_registry->get(i);
        if (registered && registered->get_class_id() == class_id && registered->get_base_kind() == base_kind)
            return registered;
    }
    return nullptr;
}

void delete_class_registry()
{
    delete class_registry;
    class_registry = nullptr;
}
