#pragma once
#include "database/code/forward.h"
#include "tqos/containers/container_instances.h"
#include "tqos/containers/step_array.h"
#include "tqos/system/forward.h"

#include <cstdint>

// The record messages of the database process: code 0 carries records,
// code 1 asks for records by packed reference, 'GDAT' applies two fixed
// changes tied to the date (DATABASE::handle_message passes them here).
//
// A record stream holds, per record, its u8 record-type code (255: the
// end) and the record's reference form for that code: AWARD, PERSON,
// TEAM_BASE and COMP their typed references (typed_references.h), CLUB a
// 32-bit reference, the codes of records found without data (city,
// continent, injury, media source, language, nation, the three names,
// region, sponsor, stadium, stage name, game, application) nothing. Any
// other code cannot be written or read.

// The records of one record message. Built once, in record_messages.cpp
// (its ARRAY level is defined with the record lists, in database_table.cpp).
TQ_EXTERN_STEP_ARRAY(int32_t, 500, DATABASE_RECORD*);
using RECORD_MESSAGE_LIST = STEP_ARRAY<DATABASE_RECORD*, int32_t, 500>;

bool pack_record_reference(const DATABASE& database, const DATABASE_RECORD* record, OUTPUT_STREAM& stream);
// Reads one record; false at the end byte, a failed read or a code that
// cannot be read. A code that carries nothing leaves `out` as it was.
bool receive_records(DATABASE& database, DATABASE_RECORD*& out, INPUT_STREAM& stream);
// The record message (code 0) for the DATABASE process of a connection:
// every record of the list once (address order, nulls left out), then
// the end byte. False, the message unusable, when a record cannot be
// packed.
bool build_record_message(
    const DATABASE& database, uint16_t connection, RECORD_MESSAGE_LIST& records, TQOS_MSG& message);
// Sends the record message; nothing for an empty list or to this
// program itself (true). False, nothing sent, when a record cannot be
// packed.
bool send_records(const DATABASE& database, uint16_t connection, RECORD_MESSAGE_LIST& records);
// Code 0: the records of the message, one after another, until one
// fails, the end byte or a record that resolves to none.
void receive_record_message(DATABASE& database, TQOS_MSG& message);
// Code 1: the packed references of the message (until a read fails or
// a none reference) are looked up and the records found are sent back
// to the sender's connection.
void request_referenced_records(const DATABASE& database, TQOS_MSG& message);
// The records a request names that this database holds, in the order
// named; what cannot be found is left out.
void collect_requested_records(const DATABASE& database, TQOS_MSG& message, RECORD_MESSAGE_LIST& found);
// 'GDAT': on 1 April 2004 (no time of day) a server database gives ten
// nations full group membership; on day 0 of 2006 nation 1435 moves to
// continent 2. Only a message of this program's own processes changes
// anything.
void apply_date_fixes(DATABASE& database, TQOS_MSG& message);
