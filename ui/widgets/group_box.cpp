/*
 * Supplies the destructor and class record of a grouping container, whose behaviour is inherited
 * from CONTAINER.
 */
#include "ui/widgets/group_box.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/four_char_code.h"

GROUP_BOX::~GROUP_BOX() = default;

const PERSISTENT_CLASS_INFO& GROUP_BOX::class_info()
{
    return CLASS_INFO_TEMPLATE<GROUP_BOX>::instance(four_char_code("gbox"), four_char_code("widg"), "GROUP_BOX");
}
