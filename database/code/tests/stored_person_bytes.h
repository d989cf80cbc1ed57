#pragma once
#include "database/code/forward.h"
#include "database/code/tests/database_test_support.h"
#include "database/code/tests/byte_builder.h"
#include "tqos/system/stream.h"
#include "tqos/tests/test_support.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

// The stored-person part of a person kind's server body, written by hand
// with every reference none and no lists, and the PERSON part that ends
// every person body; for the tests of the kinds built on them.

struct STORED_PERSON_CHOICES {
    uint16_t version = 299;
    uint8_t club_job = 0;
    uint8_t national_job = 0;
    uint32_t person_data = 0xFFFFFFFF;
};

inline BYTES stored_person_part_bytes(const STORED_PERSON_CHOICES& choices = {})
{
    BYTE_BUILDER bytes;
    bytes.u32(0xFFFFFFFF).u32(0xFFFFFFFF).u32(0xFFFFFFFF); // first, second, common name
    if (choices.version >= 292)
        bytes.text("Pierluigi Collina");
    bytes.date(60, 1960).u8(0);                            // born, not female
    bytes.u32(0xFFFFFFFF).u32(0xFFFFFFFF);                 // nation, linked club
    bytes.u8(0).u8(0).u8(0).u8(0);                         // international and under-21 counts
    bytes.u32(0xFFFFFFFF).u8(choices.national_job).date(0, 1900);
    bytes.u32(0xFFFFFFFF).u8(choices.club_job).date(0, 1900);
    bytes.u8(0).u32(choices.person_data).u32(0xFFFFFFFF);  // language level, person data, city of birth
    bytes.u8(0).u32(0).u32(1);                             // no values, extra value, random seed
    bytes.u8(0).u8(0).u8(0);                               // no contracts, offers, relationships
    bytes.u16(0).u8(0);                                    // no clubs, no nick names
    if (choices.version >= 231)
        bytes.date(0, 1900);                               // contract end date
    if (choices.version >= 275)
        bytes.u8(0);                                       // international flag
    if (choices.version >= 299)
        bytes.date(0, 1900);                               // extra date
    return bytes.bytes;
}

// u16 flags (one byte before version 241), u32 table index, u32 unique id.
inline BYTES person_part_bytes(uint16_t version = 299, uint16_t flags = 0x0004, int32_t unique_id = 4242)
{
    BYTE_BUILDER bytes;
    if (version >= 241)
        bytes.u16(flags);
    else
        bytes.u8(flags);
    return bytes.identity(0xFFFFFFFF, uint32_t(unique_id)).bytes;
}

// For a person kind read and written whole: every cut of `body` fails to
// read and every write that runs out of room fails. `read` gives the person read from its bytes, or none; `written`
// gives the bytes a person writes with its class byte and on the server.
template <class KIND, class READ, class WRITTEN>
void expect_every_truncation_and_short_write_fails(const BYTES& body, READ read, WRITTEN written, bool as_file = false)
{
    for (size_t length = 0; length < body.size(); ++length) {
        SCOPED_TRACE(testing::Message() << "first " << length << " of " << body.size() << " bytes");
        EXPECT_EQ(read(BYTES(body.begin(), body.begin() + std::ptrdiff_t(length))), nullptr);
    }
    auto person = read(body);
    ASSERT_NE(person, nullptr);
    const BYTES whole = written(*person);
    for (size_t limit = 0; limit < whole.size(); ++limit) {
        SCOPED_TRACE(limit);
        BYTES_STREAM stream;
        if (as_file)
            stream.get_flags().set(STREAM_FLAGS::IS_FILE);
        stream.write_limit = limit;
        EXPECT_FALSE(write_record(*person, stream, CLASS_BYTE_USE::WRITTEN, RECORD_FILE::SERVER));
    }
}
