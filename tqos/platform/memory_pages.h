#pragma once
#include <cstddef>

// Memory taken from the system in whole pages, for the allocators that
// carve large runs of it themselves, and made present ahead of use.

// A run of `bytes` (a multiple of the page size) of zeroed, readable and
// writable memory, aligned to the page; null when the system has none.
void* platform_map_pages(size_t bytes);
// Gives a run from platform_map_pages back, whole; null is ignored.
void platform_unmap_pages(void* start, size_t bytes);

enum class PLATFORM_POPULATE_RESULT {
    DONE,
    UNSUPPORTED, // the system cannot do it (an older kernel): asking again is useless
    FAILED,      // this run could not be made present (not mapped, or no memory now)
};

// Makes the pages of a run from platform_map_pages present and writable now
// without changing their contents, so that the first write to each does not
// stop on a page fault. The run must start on a page.
PLATFORM_POPULATE_RESULT platform_populate_pages(void* start, size_t bytes);
