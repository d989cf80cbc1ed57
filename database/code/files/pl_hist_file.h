#pragma once
#include "tqos/containers/container_instances.h"
#include "tqos/system/file_name.h"
#include "tqos/system/folder.h"
#include "tqos/properties/symbol.h"

#include <cstdint>

class FILE_STREAM;

// The pair of playing-history files of a database folder: the base name
// followed by "_id" and by "_dt", of one file type. The database core
// never opens them; the editor writes its history entries there and asks
// this object where the next entry goes.
//
// The files are chains of link records (FILE_LLIST_OFFSETS: two 32-bit
// offsets); a record whose second offset is -1 is free for reuse.
class PL_HIST_FILE : public FOLDER {
public:
    // The type number of a date value, which the entries carry.
    static constexpr int32_t DATE_TYPE_NUMBER = 13;

    PL_HIST_FILE(const FOLDER& folder, const FILE_NAME& base_name, const SYMBOL& file_type, int16_t mode);
    ~PL_HIST_FILE() override;

    // Places the stream where the next entry is to be written: at a free
    // record when the file has one, else at the end. The file is scanned
    // for free records on the first call only; each position handed out
    // leaves the list (the last one moves to the front) and is not given
    // back here.
    void find_free_slot(FILE_STREAM& stream);

    const FILE_NAME& get_index_file_name() const { return index_file_name; }
    const FILE_NAME& get_data_file_name() const { return data_file_name; }
    const SYMBOL& get_file_type() const { return file_type; }
    int16_t get_mode() const { return mode; }
    bool is_scanned() const { return scanned; }
    const STEP_ARRAY<int32_t, int32_t, 100>& get_free_positions() const { return free_positions; }

private:
    void scan_for_free_records(FILE_STREAM& stream);

    FILE_NAME index_file_name;
    FILE_NAME data_file_name;
    SYMBOL file_type;
    int32_t type_number = DATE_TYPE_NUMBER;
    STEP_ARRAY<int32_t, int32_t, 100> free_positions;
    bool scanned = false;
    int16_t mode;
};
