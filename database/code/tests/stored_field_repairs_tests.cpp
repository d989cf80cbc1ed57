#include "database/code/records/stored_field_repairs.h"

#include "database/code/tests/club_test_support.h"

#include <gtest/gtest.h>

// The forms of a field list whose reading does what writing does not undo:
// a value mended once read, a field older files carry and newer ones lack,
// a dropped field inside a block, a value made up for older files, and an
// owned part behind a presence flag. Bytes are written by hand; each form
// is read from an old and a new file and written in the newest form.

namespace {

// A part the record owns behind a presence flag.
struct OWNED {
    uint16_t value = 0;

    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields)
    {
        return fields(value);
    }
};

constexpr uint16_t WITHOUT_OLD_WORD = 300;
constexpr uint16_t WITH_AGE = 301;

// Every form: a level mended to at least 1; an old u32 that files before
// 300 carry; a u16 written as 7 and dropped on reading, inside a block; an
// age made up for files before 301; an owned part behind a u8 flag.
struct SAMPLE {
    uint8_t level = 0;
    uint8_t kept = 0;
    uint8_t age = 0;
    OWNED* part = nullptr;
    int32_t made = 0;

    SAMPLE() = default;
    SAMPLE(const SAMPLE&) = delete;
    SAMPLE& operator=(const SAMPLE&) = delete;
    ~SAMPLE() { delete part; }

    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields)
    {
        return fields(level) && after_reading(fields, [&] {
            if (level < 1)
                level = 1;
        }) && dropped_before<uint32_t>(fields, WITHOUT_OLD_WORD)
            && fields.template block<3>([&](auto& run) { return dropped_field(run, uint16_t(7)) && run(kept); })
            && since_made(fields, WITH_AGE, age, [&] {
                   ++made;
                   return uint8_t(33);
               })
            && optional_part<uint8_t>(fields, part, MENDED_VALUE::CLUB_PRESENCE_FLAG);
    }
};

BYTES newest_bytes(uint8_t level, uint32_t dropped, uint8_t age, bool with_part)
{
    BYTE_BUILDER builder;
    builder.u8(level).u16(dropped).u8(5).u8(age).u8(with_part ? 1 : 0);
    if (with_part)
        builder.u16(0x0A0B);
    return builder.bytes;
}

} // namespace

TEST(STORED_FIELD_REPAIRS, each_form_reads_old_and_new_files_and_writes_the_newest_form)
{
    struct CASE {
        const char* name;
        uint16_t version;
        BYTES bytes;
        uint8_t level;
        uint8_t age;
        int32_t made;
        bool has_part;
    };
    const CASE cases[] = {
        { "newest", WITH_AGE, newest_bytes(4, 0x1234, 40, /*with_part=*/true), 4, 40, 0, true },
        { "a level of 0 mended", WITH_AGE, newest_bytes(0, 0, 40, /*with_part=*/false), 1, 40, 0, false },
        { "no age: one is made",
            WITHOUT_OLD_WORD, BYTE_BUILDER().u8(2).u16(9).u8(5).u8(0).bytes, 2, 33, 1, false },
        { "the old word read and dropped",
            WITHOUT_OLD_WORD - 1, BYTE_BUILDER().u8(2).u32(0xDEADBEEF).u16(9).u8(5).u8(1).u16(0x0A0B).bytes, 2, 33,
            1, true },
    };
    for (const CASE& test : cases) {
        SCOPED_TRACE(test.name);
        SAMPLE sample;
        sample.part = new OWNED { 99 }; // a part held before reading is replaced
        BYTES_STREAM stream(test.bytes);
        RECORD_READER reader(stream, test.version);
        ASSERT_TRUE(sample.transfer_fields(reader));
        EXPECT_TRUE(stream.at_end());
        EXPECT_EQ(sample.level, test.level);
        EXPECT_EQ(sample.kept, 5);
        EXPECT_EQ(sample.age, test.age);
        EXPECT_EQ(sample.made, test.made) << "an age is made only for files without one";
        ASSERT_EQ(sample.part != nullptr, test.has_part);
        if (test.has_part) {
            EXPECT_EQ(sample.part->value, 0x0A0B);
        }

        // The mended values are what a save stores; the dropped u16 goes out
        // as 7, the old word not at all.
        BYTES_STREAM out;
        RECORD_WRITER writer(out);
        ASSERT_TRUE(write_fields(sample, writer));
        EXPECT_EQ(out.bytes, newest_bytes(test.level, 7, test.age, test.has_part));
    }
}

TEST(STORED_FIELD_REPAIRS, every_cut_of_the_bytes_fails_and_a_cut_part_stays_as_far_as_it_read)
{
    const BYTES bytes = newest_bytes(4, 0, 40, /*with_part=*/true);
    for (size_t length = 0; length < bytes.size(); ++length) {
        SAMPLE sample;
        BYTES_STREAM part = stream_of_prefix(bytes, length);
        RECORD_READER reader(part, WITH_AGE);
        EXPECT_FALSE(sample.transfer_fields(reader)) << length;
        EXPECT_EQ(sample.part != nullptr, length >= bytes.size() - 2) << length;
    }
    SAMPLE sample;
    sample.part = new OWNED { 1 };
    expect_every_short_room_refused(bytes.size(), [&](BYTES_STREAM& limited) {
        RECORD_WRITER writer(limited);
        return write_fields(sample, writer);
    });
}
