/*
 * Takes private zeroed memory straight from the kernel, hands it back, and can fault its pages in
 * ahead of use.
 */
#include "tqos/platform/memory_pages.h"

#include <sys/mman.h>

#include <cerrno>

void* platform_map_pages(size_t bytes)
{
    if (bytes == 0)
        return nullptr;
    void* start = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return start == MAP_FAILED ? nullptr : start;
}

void platform_unmap_pages(void* start, size_t bytes)
{
    if (start && bytes > 0)
        (void)munmap(start, bytes);
}

PLATFORM_POPULATE_RESULT platform_populate_pages(void* start, size_t bytes)
{
#if defined(MADV_POPULATE_WRITE)
    if (madvise(start, bytes, MADV_POPULATE_WRITE) == 0)
        return PLATFORM_POPULATE_RESULT::DONE;
    // A start that is not page-aligned also yields EINVAL, so UNSUPPORTED tells something about
    // the kernel only when the caller keeps to alignment.
    return errno == EINVAL ? PLATFORM_POPULATE_RESULT::UNSUPPORTED : PLATFORM_POPULATE_RESULT::FAILED;
#else
    (void)start;
    (void)bytes;
    return PLATFORM_POPULATE_RESULT::UNSUPPORTED;
#endif
}
