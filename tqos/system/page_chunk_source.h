#pragma once
#include "tqos/system/object_pool.h"
#include "tqos/system/page_prefaulter.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Blocks of one size (chunks) for object pools that take a great many of
// them in a row, as the database's record pools do while a large database
// loads. The chunks are carved in order from large runs of pages mapped
// straight from the system, and the pages a little ahead of the carving
// point are made present by a PAGE_PREFAULTER while the pages before it are
// being filled.
//
// A chunk given back is kept and handed out again before any fresh one, so
// a database loaded after another one was cleared reuses its pages. The
// runs go back to the system only when the source is destroyed, after every
// chunk came back. A block larger than a chunk, and every block once no run
// can be mapped, comes from the heap instead (and goes back to it).
//
// Cost model: take and give back are constant time, except the take that
// maps a new run (one system call). At most `prefault_ahead_bytes` of pages
// are made present before the carving reaches them, which bounds the memory
// this adds to what the chunks use.
class PAGE_CHUNK_SOURCE final : public OBJECT_POOL_BLOCK_SOURCE {
public:
    // The chunk and region sizes are whole pages, and a region holds whole
    // chunks. A prefault distance of 0 makes nothing present ahead.
    PAGE_CHUNK_SOURCE(size_t chunk_bytes, size_t region_bytes, size_t prefault_ahead_bytes);
    ~PAGE_CHUNK_SOURCE() override;
    PAGE_CHUNK_SOURCE(const PAGE_CHUNK_SOURCE&) = delete;
    PAGE_CHUNK_SOURCE& operator=(const PAGE_CHUNK_SOURCE&) = delete;

    void* take_block(size_t bytes) override;
    void give_back_block(void* block, size_t bytes) override;

    // For tests and statistics.
    int32_t get_region_count() const { return int32_t(regions.size()); }
    int32_t get_kept_chunk_count() const { return int32_t(kept_chunks.size()); }
    PAGE_PREFAULTER& get_prefaulter() { return prefaulter; }

private:
    struct REGION {
        unsigned char* start;
        size_t bytes;
    };

    bool owns(const void* block) const;
    bool open_region();
    void prefault_after(unsigned char* point);

    const size_t chunk_bytes;
    const size_t region_bytes;
    const size_t prefault_ahead_bytes;
    std::vector<REGION> regions;
    std::vector<void*> kept_chunks;
    unsigned char* carve_next = nullptr;
    unsigned char* carve_end = nullptr;
    // The carving point at which the next prefault is asked for.
    unsigned char* prefault_mark = nullptr;
    bool mapping_failed = false;
    PAGE_PREFAULTER prefaulter;
};
