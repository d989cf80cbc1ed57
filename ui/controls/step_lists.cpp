/*
 * Makes two kinds of drop-down list that differ from the base list in the button classes given to
 * plus_kind and minus_kind. Each constructor looks its two classes up by name once, so a list
 * keeps the classes found when it was made.
 */
#include "ui/controls/step_lists.h"

#include "tqos/properties/class_registry.h"

UP_DOWN_LIST::UP_DOWN_LIST()
{
    // Stepping down the list goes to the next item.
    plus_kind = find_class_info_by_name(SYMBOL("selection_down"));
    minus_kind = find_class_info_by_name(SYMBOL("selection_up"));
}

UP_DOWN_LIST::~UP_DOWN_LIST() = default;

const PERSISTENT_CLASS_INFO& UP_DOWN_LIST::class_info()
{
    return CLASS_INFO_TEMPLATE<UP_DOWN_LIST>::instance(four_char_code("udls"), four_char_code("widg"), "UP_DOWN_LIST");
}

LEFT_RIGHT_LIST::LEFT_RIGHT_LIST()
{
    // The plus side is the step to the next item.
    plus_kind = find_class_info_by_name(SYMBOL("selection_right"));
    minus_kind = find_class_info_by_name(SYMBOL("selection_left"));
}

LEFT_RIGHT_LIST::~LEFT_RIGHT_LIST() = default;

const PERSISTENT_CLASS_INFO& LEFT_RIGHT_LIST::class_info()
{
    return CLASS_INFO_TEMPLATE<LEFT_RIGHT_LIST>::instance(
        four_char_code("lrls"), four_char_code("widg"), "LEFT_RIGHT_LIST");
}
