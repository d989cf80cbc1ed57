#pragma once
#include "database/code/forward.h"
#include "database/code/references/stored_reference.h"
#include "tqos/system/forward.h"

#include <cstdint>

// COMMON_NAME_LINK: ties a first or a second name record to the common name
// it leads to. The database keeps a list of them, read from and written to
// a block of the main database file, linked once the name tables are read,
// sorted by the name they start from and searched by it.
//
// Stream form (no version gate; the block's count is the database's):
//   u32 name          table index in the first-name table when
//                     is_first_name is set, else in the second-name table;
//                     0xFFFFFFFF for none
//   u8  is_first_name
//   u32 common_name   table index in the common-name table; 0xFFFFFFFF none
class COMMON_NAME_LINK {
public:
    // No name, no common name, a second name.
    COMMON_NAME_LINK() = default;

    // Stores the two indices as read, to be linked later; false at the
    // first item that cannot be read (what was read before stays).
    [[nodiscard]] bool read(INPUT_STREAM& stream);
    // In the people pass (when the name tables are read): the name in the
    // first-name or second-name table as is_first_name says, the common
    // name in the common-name table; none for 0xFFFFFFFF and for an index
    // beyond the table. True.
    bool link_references(DATABASE* database);
    // False at the first item that cannot be written.
    [[nodiscard]] bool write(OUTPUT_STREAM& stream) const;
    // The stored fields, in stream order, for reading and writing.
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields)
    {
        return fields(name) && fields(is_first_name) && fields(common_name);
    }

    // The linked records; null before linking and for none.
    PERSON_NAME* get_name() const;
    PERSON_NAME* get_common_name() const;

    STORED_REFERENCE name;
    STORED_REFERENCE common_name;
    uint8_t is_first_name = 0;
};

// The order of the list: first names before second names, then by the name
// record (its unique id, then its table index; before linking, the index
// read), then the same by the common name, so that two equal links stand
// side by side. Three-way on values that are the same on every run (never
// by address), so the block written is the same on every save. Negative,
// 0 or positive.
int compare_common_name_links(const COMMON_NAME_LINK& a, const COMMON_NAME_LINK& b);
// The same order on the name alone: the search key of the list. A list
// sorted with compare_common_name_links is sorted by this too.
int compare_common_name_link_names(const COMMON_NAME_LINK& a, const COMMON_NAME_LINK& b);
