#include "database/code/files/pl_hist_file.h"

#include "tqos/system/file_stream.h"

PL_HIST_FILE::PL_HIST_FILE(const FOLDER& folder, const FILE_NAME& base_name, const SYMBOL& file_type, int16_t mode)
    : FOLDER(folder), file_type(file_type), mode(mode)
{
    index_file_name = base_name;
    index_file_name += "_id";
    data_file_name = base_name;
    data_file_name += "_dt";
}

PL_HIST_FILE::~PL_HIST_FILE() = default;

void PL_HIST_FILE::scan_for_free_records(FILE_STREAM& stream)
{
    int64_t position = 0;
    if (!stream.seek(0))
        return;
    FILE_LLIST_OFFSETS record;
    // A link names a record by a 32-bit offset: none further on can be
    // named, nor handed out.
    while (position >= 0 && position <= INT32_MAX && record.read(stream)) {
        // Positions only grow during the scan, and the list starts empty,
        // so a position already listed can only be the last one.
        const int32_t count = free_positions.get_count();
        const bool listed = count > 0 && free_positions.get(count - 1) == position;
        if (record.last == -1 && !listed)
            free_positions.add(int32_t(position));
        position = stream.position();
    }
}

void PL_HIST_FILE::find_free_slot(FILE_STREAM& stream)
{
    if (!scanned) {
        scan_for_free_records(stream);
        scanned = true;
    }
    if (free_positions.get_count() > 0) {
        const int32_t position = free_positions.get(0);
        free_positions.remove(0, /*delete_removed=*/false, /*keep_order=*/false);
        (void)stream.seek(position);
        return;
    }
    const int64_t size = stream.get_size();
    if (size >= 0)
        (void)stream.seek(size);
}
