#pragma once
#include "database/code/records/world/common_name_links.h"
#include "database/code/forward.h"
#include "tqos/system/forward.h"

#include <cstdint>
#include <memory>
#include <vector>

// COMMON_NAME_LINK_LIST: the database's owning list of common-name links,
// the closing block of the main database file.
//
// Block form: u32 count, then per link its own stream form (9 bytes: u32
// name index, u8 first-name flag, u32 common-name index).
class COMMON_NAME_LINK_LIST {
public:
    // The bytes of one link in the block.
    static constexpr int64_t LINK_SIZE = 9;

    int32_t get_count() const { return int32_t(links.size()); }
    COMMON_NAME_LINK* get(int32_t index) const;
    // Takes the link.
    void add(COMMON_NAME_LINK* link);
    // Deletes the link at the position and closes up.
    void remove_at(int32_t index);
    // Deletes every link.
    void clear() { links.clear(); }
    void swap_contents(COMMON_NAME_LINK_LIST& other) { links.swap(other.links); }

    // Reads the block onto the end of the list. A link whose name or common
    // name is stored as none is read and not kept. `bytes_left` (-1 when not
    // known) bounds the count: a count the rest of the file cannot hold is
    // refused before anything is read. False when a read fails or the count
    // is refused; the links read before stay.
    [[nodiscard]] bool read_block(INPUT_STREAM& stream, int64_t bytes_left);
    // False at the first write that fails.
    [[nodiscard]] bool write_block(OUTPUT_STREAM& stream) const;

    // Links every link in the current pass, then, once both ends are
    // records, sorts by the name and drops the repeats of a link that
    // stand right after it (same name, same common name).
    void link_references(DATABASE* database);

private:
    std::vector<std::unique_ptr<COMMON_NAME_LINK>> links;
};
