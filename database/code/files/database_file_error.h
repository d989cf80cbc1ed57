#pragma once
#include "tqos/system/forward.h"
#include "tqos/text/string.h"

#include <cstdint>

// DATABASE_FILE_ERROR: what stopped the reading or writing of a database
// file, told so that a person can find the place: the file, the table (or
// block) being read, the record's position in that table and the byte
// offset in the file where the failing item began.
//
//   file     "server_db.dat", "people_db.dat" ...; empty when no error
//   table    "CLUB", "header", "common-name links" ...; may be empty
//   record   the table index of the record, -1 when not in a record
//   offset   the file offset (from the file's first byte, header
//            included) where the item that failed began; -1 unknown
//   reason   what was wrong: "the file ends inside the record" ...
struct DATABASE_FILE_ERROR {
    STRING file;
    STRING table;
    int32_t record = -1;
    int64_t offset = -1;
    STRING reason;

    bool is_set() const { return !file.is_empty() || !reason.is_empty(); }
    void clear();
    // "server_db.dat, table CLUB, record 12, offset 3456: <reason>", the
    // parts that are not known left out.
    STRING describe() const;
};

// The buffer the database files are read and written through: the files
// run to tens of megabytes, and a larger block costs fewer system calls.
constexpr int32_t DATABASE_FILE_BUFFER_SIZE = 256 * 1024;

// The offset from the file's first byte of the next byte a stream will
// read or write: the header counts. -1 for a stream that is not a file.
int64_t file_offset_of(BASE_STREAM& stream);
// The same for a stream known to be a file, without looking its kind up:
// readers ask it for every record.
int64_t file_offset_of(FILE_STREAM& stream);
// The bytes left to read in a stream, into `left`: -1 for a stream that is
// not a file (its length is not known). False for a file whose size or
// position the system would not give: its read has then failed
// (FILE_STREAM::has_read_failed), and the reader stops there as at any
// failed read, its error taking the system's reason
// (DATABASE::note_read_failure).
[[nodiscard]] bool measure_bytes_left(INPUT_STREAM& stream, int64_t& left);
// The reason a reader notes when measure_bytes_left fails; the system's
// reason takes its place.
constexpr const char* UNMEASURED_FILE = "the rest of the file could not be measured";
