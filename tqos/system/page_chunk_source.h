#pragma once
#include "tqos/system/object_pool.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Blocks of one size (chunks) for object pools that take a great many of
// them in a row, as the database's record pools do while a large database
// loads. The chunks are carved in order from large runs of pages mapped
// straight from the system, and the pages ahead of the carving point are
// made present a run at a time, with one call to the system, instead of one
// page fault at a time as the records first touch them: a large load
// otherwise stops at every fresh page.
//
// A chunk given back is kept and handed out again before any fresh one, so
// a database loaded after another one was cleared reuses its pages. The
// runs go back to the system only when the source is destroyed, after every
// chunk came back. A block larger than a chunk, and every block once no run
// can be mapped, comes from the heap instead (and goes back to it).
//
// Cost model: take and give back are constant time, except the take that
// maps a new run and the take that reaches pages not yet present (one
// system call each; the second clears `present_run_bytes` of pages). At
// most that many bytes are made present before the carving reaches them,
// which bounds the memory this adds to what the chunks use.
class PAGE_CHUNK_SOURCE final : public OBJECT_POOL_BLOCK_SOURCE {
public:
    // The chunk and region sizes are whole pages, and a region holds whole
    // chunks. A present run of 0 leaves the pages to come by faults.
    PAGE_CHUNK_SOURCE(size_t chunk_bytes, size_t region_bytes, size_t present_run_bytes);
    ~PAGE_CHUNK_SOURCE() override;
    PAGE_CHUNK_SOURCE(const PAGE_CHUNK_SOURCE&) = delete;
    PAGE_CHUNK_SOURCE& operator=(const PAGE_CHUNK_SOURCE&) = delete;

    void* take_block(size_t bytes) override;
    void give_back_block(void* block, size_t bytes) override;

    // For tests and statistics.
    int32_t get_region_count() const { return int32_t(regions.size()); }
    int32_t get_kept_chunk_count() const { return int32_t(kept_chunks.size()); }

private:
    struct REGION {
        unsigned char* start;
        size_t bytes;
    };

    bool owns(const void* block) const;
    bool open_region();
    void make_present_from(unsigned char* point);

    const size_t chunk_bytes;
    const size_t region_bytes;
    const size_t present_run_bytes;
    std::vector<REGION> regions;
    std::vector<void*> kept_chunks;
    unsigned char* carve_next = nullptr;
    unsigned char* carve_end = nullptr;
    // Where the pages made present end; the carving reaching it makes the
    // next run present.
    unsigned char* present_end = nullptr;
    bool mapping_failed = false;
    // The system cannot make pages present on request: they come by faults.
    bool populate_unsupported = false;
};
