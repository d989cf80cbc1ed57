/*
 * Reads and writes saved filter lists as two identifying words followed by a body. The object
 * functions handle the words and leave the body to the list, and any failed read stops at once.
 */
#include "database/code/filter_list.h"

#include "database/code/stored_reference.h"
#include "tqos/system/stream.h"

#include <memory>

bool FILTER_LIST::read(INPUT_STREAM& stream)
{
    uint32_t count = 0;
    if (!read_field(stream, count))
        return false;
    // The empty entries are checked but not kept: a body with a count of 2 reads well, yet is
    // written back with a count of 0.
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t class_id = 0;
        uint32_t base_kind = 0;
        if (!read_field(stream, class_id) || !read_field(stream, base_kind))
            return false;
        if (class_id != NO_OBJECT || base_kind != NO_OBJECT)
            return false;
    }
    return true;
}

bool FILTER_LIST::write(OUTPUT_STREAM& stream) const
{
    return stream.write_unsigned_long(uint32_t(get_filter_count()));
}

LIST_OF_FILTER_LISTS::LIST_OF_FILTER_LISTS() = default;
LIST_OF_FILTER_LISTS::~LIST_OF_FILTER_LISTS() = default;

bool read_filter_list_object(INPUT_STREAM& stream, FILTER_LIST*& out)
{
    out = nullptr;
    uint32_t class_id = 0;
    uint32_t base_kind = 0;
    if (!read_field(stream, class_id) || !read_field(stream, base_kind))
        return false;
    if (class_id == FILTER_LIST::NO_OBJECT && base_kind == FILTER_LIST::NO_OBJECT)
        return true;
    if (class_id != FILTER_LIST::CLASS_ID || base_kind != FILTER_LIST::BASE_KIND)
        return false;
    // Held by a smart pointer so that a failed body read frees the list and leaves the output
    // null.
    auto list = std::make_unique<FILTER_LIST>();
    if (!list->read(stream))
        return false;
    out = list.release();
    return true;
}

bool write_filter_list_object(const FILTER_LIST& list, OUTPUT_STREAM& stream)
{
    return stream.write_unsigned_long(FILTER_LIST::CLASS_ID) && stream.write_unsigned_long(FILTER_LIST::BASE_KIND)
        && list.write(stream);
}
