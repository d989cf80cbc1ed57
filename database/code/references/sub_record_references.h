#pragma once
#include "database/code/forward.h"
#include "tqos/system/forward.h"

#include <cstdint>

// References to records inside the message forms of sub-records (fixture
// names, short fixtures, injuries and bans), which a player's injuries use
// even inside a database file.
//
// A file stream is index-only: both ends of it are the same database, so a
// reference is the bare table index. Any other stream crosses to a peer
// whose tables may be ordered differently, so the index travels with the
// record's unique id and the receiver checks it.
//
//   indexed form       u16 table index, u32 unique id; u16 65535 alone for
//                      none
//   index-only form    u16 table index, 65535 for none

// Whether references on the stream are bare table indices.
bool is_index_only_stream(const BASE_STREAM& stream);

// [SECTION] The indexed form
//
// With a record, its u16 table index then its u32 unique id; without (or
// for a record outside its table, or at an index the form cannot carry),
// u16 65535.
[[nodiscard]] bool pack_indexed_reference(const DATABASE_RECORD* record, OUTPUT_STREAM& stream);

// `out` becomes none, then: 65535 answers true with none. Otherwise the u32
// unique id follows; an index with its top bit set fails. The record at the
// index (the peer-index entry when there is one, else the main list's)
// answers when it has that unique id. When it has not, the id is searched
// in the table: found, that record answers and, unless the database keeps
// its indices or is reading a peer's message, it is entered in the table's
// peer-index array at the index sent and takes that index. An id no record
// has is refused ("Unrecognised team in unpack routine", through
// DATABASE::refuse_sent_reference: kept without a box for a peer's
// message): the record that happens to stand at the index is never taken
// for another.
//
// A record found by id goes into the peer-index array, never into the main
// list: the main list owns its records, and a record in two of its slots
// would be deleted twice.
[[nodiscard]] bool unpack_indexed_reference(DATABASE_RECORD*& out, INPUT_STREAM& stream, DATABASE_TABLE_BASE* table);

// On an index-only stream a u16 index (65535 none; an index at or beyond
// the table's count fails), otherwise the indexed form.
[[nodiscard]] bool write_index_or_indexed_reference(const DATABASE_RECORD* record, OUTPUT_STREAM& stream);
[[nodiscard]] bool read_index_or_indexed_reference(DATABASE_RECORD*& out, INPUT_STREAM& stream,
    DATABASE_TABLE_BASE* table);

// [SECTION] References by kind of record
//
// The competitions, teams and persons of sub-records travel in the
// database's own typed forms (pack_comp_reference,
// pack_team_reference with kind 0 and no flag, pack_person_reference with
// kind 0), through the database this program runs (process 8): on a file
// stream a bare index, on a message stream what lets the receiver find its
// own copy or, on a client database, make one. Without a database nothing
// can be written or read.
//
// Competition: on a file stream a u16 index (65535 none); otherwise u16
// index (65535 alone for none), u8 type, u8 the sender's server flag and,
// from a server, what the type needs (the unique id, nation, continent,
// names).
[[nodiscard]] bool write_comp_reference_in_message(const DATABASE_RECORD* comp, OUTPUT_STREAM& stream);
[[nodiscard]] bool read_comp_reference_in_message(DATABASE_RECORD*& out, INPUT_STREAM& stream);

// Team: on a file stream u8 kind 0 then the u32 table index (0xFFFFFFFF
// none); a reader also takes kind 1 (index and unique id) and kind 2 (the
// full team). On a message stream the full team: u32 index, u32 unique id,
// u8 type, u8 flag 255, u8 container kind and the club or nation.
[[nodiscard]] bool write_team_reference_in_message(const DATABASE_RECORD* team, OUTPUT_STREAM& stream);
[[nodiscard]] bool read_team_reference_in_message(DATABASE_RECORD*& out, INPUT_STREAM& stream);

// Person: u32 table index (0xFFFFFFFF none), then u8 kind 0; a server's
// message raises the kind to 16 and sends the names as texts.
[[nodiscard]] bool write_person_reference_in_message(const DATABASE_RECORD* person, OUTPUT_STREAM& stream);
[[nodiscard]] bool read_person_reference_in_message(DATABASE_RECORD*& out, INPUT_STREAM& stream);

// Nation: the index-only or indexed form on the NATION table.
[[nodiscard]] bool write_nation_reference_in_message(const DATABASE_RECORD* nation, OUTPUT_STREAM& stream);
[[nodiscard]] bool read_nation_reference_in_message(DATABASE_RECORD*& out, INPUT_STREAM& stream);

// Continent: on an index-only stream a u8 index (255 none; an index at or
// beyond the table's count fails); otherwise u8 index and u32 unique id (u8
// 255 alone for none), checked as the indexed form is.
[[nodiscard]] bool write_continent_reference_in_message(const DATABASE_RECORD* continent, OUTPUT_STREAM& stream);
[[nodiscard]] bool read_continent_reference_in_message(DATABASE_RECORD*& out, INPUT_STREAM& stream);
