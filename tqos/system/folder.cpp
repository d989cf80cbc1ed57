#include "tqos/system/folder.h"

#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"

FOLDER::~FOLDER() = default;

bool FOLDER::operator==(const FOLDER& other) const
{
    return path.get_length() > 0 && other.path.get_length() > 0 && path == other.path;
}

bool FOLDER::write(OUTPUT_STREAM& stream) const
{
    TYPED_LIST description;
    description.add_value(TYPED_VALUE(path));
    return description.write(stream);
}

bool FOLDER::read(INPUT_STREAM& stream)
{
    TYPED_LIST description;
    if (!description.read(stream))
        return false;
    if (description.get_count() != 1 || description.value_at(0).type_id() != TYPED_VALUE::TYPE_STRING)
        return false;
    path = description.value_at(0).as_string();
    return true;
}
