#include "tqos/containers/container_support.h"

#include "tqos/system/error_report.h"

#include <cstdlib>
#include <cstring>

void report_array_access_out_of_bounds()
{
    report_error_text(true, "array access out of bounds", 0);
}

void report_remove_range_arguments()
{
    report_error_text(true, "ARRAY::remove_range() - arguments out of range", 0);
}

void zero_bytes(void* block, int64_t bytes)
{
    if (block && bytes > 0)
        memset(block, 0, size_t(bytes));
}

void qsort_with(void* block, int64_t n, size_t size, int (*compare)(const void*, const void*))
{
    if (block && n >= 2)
        qsort(block, size_t(n), size, compare);
}
