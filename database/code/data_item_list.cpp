#include "database/code/data_item_list.h"

#include "database/code/filter.h"

#include <cstring>

// [SECTION] SUB_OPTIONS

SUB_OPTIONS::~SUB_OPTIONS() = default;

int32_t SUB_OPTIONS::set_current(int32_t index)
{
    current = index;
    return current;
}

OPTION* SUB_OPTIONS::make_option(int32_t)
{
    return nullptr;
}

OPTION* SUB_OPTIONS::get_or_create_option(int32_t index)
{
    if (index < 0 || index >= get_count())
        return nullptr;
    OPTION* option = get(index);
    if (option)
        return option;
    option = make_option(index);
    set(option, index, false);
    return option;
}

int32_t SUB_OPTIONS::find_option_by_id(int32_t value)
{
    int32_t low = 0;
    int32_t high = get_count() - 1;
    while (low <= high) {
        const int32_t middle = (low + high) / 2;
        const OPTION* option = get_or_create_option(middle);
        if (!option)
            return NONE;
        if (option->value == value)
            return middle;
        if (option->value < value)
            low = middle + 1;
        else
            high = middle - 1;
    }
    return NONE;
}

// [SECTION] DATA_ITEM_LIST

DATA_ITEM_LIST::DATA_ITEM_LIST(uint32_t list_id, const STRING& title, const char* format, FILTER* filter)
    : filter(filter), title(title), list_id(list_id)
{
    if (format)
        std::strncpy(this->format, format, MAXIMUM_FORMAT_LENGTH);
}

DATA_ITEM_LIST::~DATA_ITEM_LIST()
{
    delete filter;
}

int32_t DATA_ITEM_LIST::set_current(int32_t index)
{
    if (index != current)
        current = index;
    return current;
}

void DATA_ITEM_LIST::clear_options()
{
    clear(true, true);
}
