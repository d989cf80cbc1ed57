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
// (DATABASE::unpack_record_by_index_and_id and its narrower forms).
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

// By the stream's kind: the file form or the message form.
[[nodiscard]] bool write_record_reference_long(const DATABASE_RECORD* record, OUTPUT_STREAM& stream);
[[nodiscard]] bool write_record_reference_short(const DATABASE_RECORD* record, OUTPUT_STREAM& stream);
[[nodiscard]] bool write_record_reference_byte(const DATABASE_RECORD* record, OUTPUT_STREAM& stream);

// The message form on any stream.
[[nodiscard]] bool write_record_index_and_id_long(const DATABASE_RECORD* record, OUTPUT_STREAM& stream);
[[nodiscard]] bool write_record_index_and_id_short(const DATABASE_RECORD* record, OUTPUT_STREAM& stream);
[[nodiscard]] bool write_record_index_and_id_byte(const DATABASE_RECORD* record, OUTPUT_STREAM& stream);
