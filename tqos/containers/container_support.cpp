/*
 * Reports misuse as warnings and wraps memset and qsort behind checks, so null or empty blocks
 * reach neither.
 */
#include "tqos/containers/container_support.h"

#include "tqos/system/error_report.h"

#include <cstdlib>
#include <cstring>

void report_array_access_out_of_bounds()
{
    report_error_text(/*warning=*/true, "array access out of bounds", NO_ERROR_CODE);
}

void report_remove_range_arguments()
{
    report_error_text(/*warning=*/true, "ARRAY::remove_range() - arguments out of range", NO_ERROR_CODE);
}

void zero_bytes(void* block, int64_t bytes)
{
    // A negative count cast to size_t would become enormous, so it is stopped here.
    if (block && bytes > 0)
        memset(block, 0, size_t(bytes));
}

void qsort_with(void* block, int64_t n, size_t size, int (*compare)(const void*, const void*))
{
    if (block && n >= 2)
        qsort(block, size_t(n), size, compare);
}
