/*
 * Lets qsort's plain callback reach the virtual comparison of current_sorter.
 */
#include "tqos/containers/finder.h"

BASE_SORTER* current_sorter = nullptr;

BASE_SORTER::~BASE_SORTER() = default;

int compare_with_current_sorter(const void* a, const void* b)
{
    return current_sorter->compare_entry(a, b);
}
