/*
 * Serves blocks of up to one chunk from mapped page regions and everything else from the heap. A
 * take tries the kept chunks first, then carves from the newest region, and opens another region
 * only when that one is used up. A block given back goes onto the kept list if a region owns it,
 * and to the heap otherwise. The carving pointers describe the newest region alone, while the
 * region list remembers all of them for ownership tests and for unmapping at the end.
 */
#include "tqos/system/page_chunk_source.h"

#include "tqos/platform/memory_pages.h"
#include "tqos/system/memory.h"

#include <algorithm>
#include <cassert>

#if defined(__SANITIZE_ADDRESS__)
#define CHUNK_SOURCE_HAS_LEAK_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CHUNK_SOURCE_HAS_LEAK_CHECKER 1
#endif
#endif

#if defined(CHUNK_SOURCE_HAS_LEAK_CHECKER)
#include <sanitizer/lsan_interface.h>
#endif

// Objects in the chunks hold the only pointers to heap blocks of their own
// (a person's contract list, say). The leak checker scans the heap, not
// mapped pages, so each region is shown to it as a place pointers live.
static void show_region_to_leak_checker(const void* start, size_t bytes)
{
#if defined(CHUNK_SOURCE_HAS_LEAK_CHECKER)
    __lsan_register_root_region(start, bytes);
#else
    (void)start;
    (void)bytes;
#endif
}

static void hide_region_from_leak_checker(const void* start, size_t bytes)
{
#if defined(CHUNK_SOURCE_HAS_LEAK_CHECKER)
    __lsan_unregister_root_region(start, bytes);
#else
    (void)start;
    (void)bytes;
#endif
}

PAGE_CHUNK_SOURCE::PAGE_CHUNK_SOURCE(size_t chunk_bytes, size_t region_bytes, size_t present_run_bytes)
    : chunk_bytes(chunk_bytes)
    , region_bytes(std::max(region_bytes, chunk_bytes))
    , present_run_bytes(present_run_bytes)
{
    // Whole chunks per region let the carving land exactly on carve_end; take_block tests for
    // equality, so a remainder would carry it past the end.
    assert(chunk_bytes > 0 && this->region_bytes % chunk_bytes == 0);
}

PAGE_CHUNK_SOURCE::~PAGE_CHUNK_SOURCE()
{
    // Kept chunks need no release of their own, as they lie inside these regions. Each region is
    // withdrawn from the leak checker before its pages vanish.
    for (const REGION& region : regions) {
        hide_region_from_leak_checker(region.start, region.bytes);
        platform_unmap_pages(region.start, region.bytes);
    }
}

bool PAGE_CHUNK_SOURCE::owns(const void* block) const
{
    const unsigned char* address = static_cast<const unsigned char*>(block);
    for (const REGION& region : regions)
        if (address >= region.start && address < region.start + region.bytes)
            return true;
    return false;
}

bool PAGE_CHUNK_SOURCE::open_region()
{
    // One failed mapping is final: later takes that find no kept chunk go to the heap without
    // asking again.
    if (mapping_failed)
        return false;
    unsigned char* start = static_cast<unsigned char*>(platform_map_pages(region_bytes));
    if (!start) {
        mapping_failed = true;
        return false;
    }
    show_region_to_leak_checker(start, region_bytes);
    regions.push_back(REGION { start, region_bytes });
    carve_next = start;
    carve_end = start + region_bytes;
    // Nothing is present yet, so the first chunk carved triggers the first run.
    present_end = start;
    return true;
}

// Makes the run from `point` present, as far as the present run and the
// region reach.
void PAGE_CHUNK_SOURCE::make_present_from(unsigned char* point)
{
    // With chunks of 64 KB and a present run of 256 KB, the first chunk makes four present and the
    // fifth asks again; with 128 KB left in the region the run shrinks to that.
    const size_t run = std::min(present_run_bytes, size_t(carve_end - point));
    if (run > 0 && platform_populate_pages(point, run) == PLATFORM_POPULATE_RESULT::UNSUPPORTED)
        populate_unsupported = true;
    present_end = point + run;
}

void* PAGE_CHUNK_SOURCE::take_block(size_t bytes)
{
    // give_back_block repeats this test, so a block must come back with the size it was taken
    // with.
    if (bytes > chunk_bytes)
        return allocate_memory(bytes);
    if (!kept_chunks.empty()) {
        void* chunk = kept_chunks.back();
        kept_chunks.pop_back();
        return chunk;
    }
    if (carve_next == carve_end && !open_region())
        return allocate_memory(bytes);
    unsigned char* chunk = carve_next;
    if (chunk >= present_end && present_run_bytes > 0 && !populate_unsupported)
        make_present_from(chunk);
    carve_next += chunk_bytes;
    return chunk;
}

void PAGE_CHUNK_SOURCE::give_back_block(void* block, size_t bytes)
{
    if (!block)
        return;
    // Size alone does not settle the origin: after a failed mapping, small blocks come from the
    // heap too. Kept by mistake, such a block would never be released.
    if (bytes > chunk_bytes || !owns(block)) {
        release_memory(block);
        return;
    }
    kept_chunks.push_back(block);
}
