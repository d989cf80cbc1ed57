#pragma once
#include "database/code/forward.h"
#include "tqos/system/forward.h"

#include <cstdint>

// The fixed-width references a record writes for the records it points at.
//
// A stream says whether it is a file (STREAM_FLAGS::IS_FILE). Inside one
// loaded database a table index is enough, so a file holds the target's
// table index alone. Between two databases an index is not trusted: the
// receiver may hold another record there, so a message carries the index
// and the unique id, and the receiver checks one against the other
// (unpack_record_by_index_and_id).
//
//   width   file form                 message form
//   32-bit  u32 index                 u32 index, u32 unique id
//   16-bit  u16 index                 u16 index, u32 unique id
//   8-bit   u8 index                  u8 index, u32 unique id
//
// No record is the all-ones value of the width alone, in both forms. The
// index is truncated to the width; values follow the stream's byte order.

// Whether the stream is a file stream.
bool is_file_stream(const OUTPUT_STREAM& stream);
bool is_file_stream(const INPUT_STREAM& stream);

// Every reference comes in three widths: INDEX is uint32_t, uint16_t or
// uint8_t (the .cpp defines each function for those three alone).

// By the stream's kind: the file form or the message form.
template <typename INDEX>
[[nodiscard]] bool write_record_reference(const DATABASE_RECORD* record, OUTPUT_STREAM& stream);

// The message form on any stream.
template <typename INDEX>
[[nodiscard]] bool write_record_index_and_id(const DATABASE_RECORD* record, OUTPUT_STREAM& stream);

// The reader of a reference written by write_record_reference of the same
// width. On a file stream the table index alone: all ones is none, a
// negative index or one at or beyond the table's count fails. On a message
// stream the index and the unique id (unpack_record_by_index_and_id).
// `out` is null whenever it fails.
template <typename INDEX>
[[nodiscard]] bool read_record_reference(DATABASE& database, DATABASE_RECORD*& out, INPUT_STREAM& stream,
    DATABASE_TABLE_BASE* table);

// The message form: index (u32, u16 or u8; all ones alone is none), then
// the sender's u32 unique id. The record is the peer-index entry at the
// index when its id matches, else the table's record at the index when its
// id matches, else the table's record of that id, which a client database
// files at the sender's index. An index the table cannot hold, or an id no
// record has, is refused (false, through DATABASE::refuse_sent_reference):
// the record that happens to stand at the index is never taken for
// another. While a peer's message is handled nothing is filed.
template <typename INDEX>
[[nodiscard]] bool unpack_record_by_index_and_id(DATABASE& database, DATABASE_RECORD*& out, INPUT_STREAM& stream,
    DATABASE_TABLE_BASE* table);

// The record an index that may come from another database names in a
// table: null for a negative index; the peer-index entry when the index is
// inside the peer-index array (even an empty one); else the record at that
// position of the table; else null. Index 0 of the game and application
// tables is their one record.
DATABASE_RECORD* record_by_sender_index(const DATABASE_TABLE_BASE* table, int32_t index);

// The record a packed reference names, or null: the index is looked up as
// an index another database sent (record_by_sender_index); a fixture is
// found by its team and date, never made; a type that never travels
// answers null.
DATABASE_RECORD* find_by_packed_id(const DATABASE& database, const DATABASE_RECORD_REFERENCE& reference);
