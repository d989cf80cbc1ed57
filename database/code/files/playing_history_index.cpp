/*
 * Moves index entries between a stream and memory and finds the value of a person. The list writes
 * its count and then has the entries write themselves, id before value, the order in which an
 * entry is read back.
 */
#include "database/code/files/playing_history_index.h"

#include "database/code/references/stored_reference.h"
#include "tqos/system/stream.h"

bool PERSON_PLAYING_HISTORY_INDEX::read(INPUT_STREAM& stream)
{
    int32_t id = 0;
    uint32_t read_value = 0;
    if (!read_field(stream, id) || !read_field(stream, read_value))
        return false;
    person_id = id;
    value = read_value;
    return true;
}

bool PERSON_PLAYING_HISTORY_INDEX::write(OUTPUT_STREAM& stream) const
{
    return stream.write_long(person_id) && stream.write_unsigned_long(value);
}

bool PLAYING_HISTORY_INDEX_LIST::find_value(int32_t person_id, uint32_t& out_value) const
{
    // The range still searched is low up to but not including high. With ids 10, 20, 30 and 30
    // wanted, middle 1 probes 20, low becomes 2, and middle 2 finds it. A miss leaves out_value
    // untouched.
    size_t low = 0;
    size_t high = entries.size();
    while (low < high) {
        const size_t middle = low + (high - low) / 2;
        const int32_t probed = entries[middle].person_id;
        if (probed == person_id) {
            out_value = entries[middle].value;
            return true;
        }
        if (probed < person_id)
            low = middle + 1;
        else
            high = middle;
    }
    return false;
}

bool PLAYING_HISTORY_INDEX_LIST::write(OUTPUT_STREAM& stream) const
{
    if (!stream.write_unsigned_long(uint32_t(entries.size())))
        return false;
    for (const PERSON_PLAYING_HISTORY_INDEX& entry : entries)
        if (!entry.write(stream))
            return false;
    return true;
}
