#include "database/code/records/stored_fields.h"

#include "database/code/references/stored_reference.h"
#include "database/code/tests/club_test_support.h"
#include "tqos/containers/array.h"
#include "tqos/containers/step_array.h"

#include <gtest/gtest.h>

// The forms a record's list of stored fields is made of beyond single
// values: counted lists, fixed arrays, parts that list their own fields or
// stream themselves, and fields the record keeps nothing of. Each is read
// from bytes written by hand, written back, and cut short.

namespace {

struct ENTRY {
    uint32_t person = 0;
    uint8_t flag = 0;
};

// A part with fields of its own, one of them only in files from version 300.
struct PART {
    uint16_t first = 0;
    uint8_t late = 9;

    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields)
    {
        return fields(first) && fields.since(300, late, uint8_t(7));
    }
};

// A part that streams itself under the kit parts' names.
struct STREAMED_PART {
    uint8_t value = 0;
    bool read_from_stream(INPUT_STREAM& stream) { return stream.read_byte(value); }
    bool write_to_stream(OUTPUT_STREAM& stream) const { return stream.write_byte(uint8_t(value + 1)); }
};

// A record of every form: a kept count of u8 entries, a fixed array, a part,
// a streamed part and a dropped u16 written as 0.
struct SAMPLE {
    ARRAY<ENTRY, int8_t> entries;
    int16_t values[3] = { 0, 0, 0 };
    PART part;
    STREAMED_PART streamed;

    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields)
    {
        return fields.template list<uint8_t>(entries, 4,
                   [](auto& entry_fields, ENTRY& entry) {
                       return entry_fields(entry.person) && entry_fields(entry.flag);
                   })
            && fields(values) && fields(part) && fields(streamed) && fields.discarded(uint16_t(0));
    }
};

BYTES sample_bytes(uint32_t dropped)
{
    return BYTE_BUILDER()
        .u8(2).u32(70).u8(1).u32(0xFFFFFFFF).u8(0)
        .u16(5).u16(0xFFFE).u16(300)
        .u16(0x1234).u8(42)
        .u8(8)
        .u16(dropped)
        .bytes;
}

} // namespace

TEST(STORED_FIELD_FORMS, reads_each_form_from_hand_written_bytes_and_writes_them_back)
{
    const BYTES bytes = sample_bytes(0x9999);
    SAMPLE sample;
    sample.entries.add(ENTRY { 1, 1 }); // a list is emptied before it is read
    BYTES_STREAM stream(bytes);
    RECORD_READER reader(stream, 300);
    ASSERT_TRUE(sample.transfer_fields(reader));
    EXPECT_TRUE(stream.at_end());

    ASSERT_EQ(sample.entries.get_count(), 2);
    EXPECT_EQ(sample.entries.get(0).person, 70u);
    EXPECT_EQ(sample.entries.get(0).flag, 1);
    EXPECT_EQ(sample.entries.get(1).person, 0xFFFFFFFFu);
    EXPECT_EQ(sample.values[0], 5);
    EXPECT_EQ(sample.values[1], -2);
    EXPECT_EQ(sample.values[2], 300);
    EXPECT_EQ(sample.part.first, 0x1234);
    EXPECT_EQ(sample.part.late, 42);
    EXPECT_EQ(sample.streamed.value, 8);

    // The streamed part writes its own form (here one more than it read) and
    // the dropped field goes out as 0.
    BYTES expected = sample_bytes(0);
    expected[expected.size() - 3] = 9;
    BYTES_STREAM out;
    RECORD_WRITER writer(out);
    ASSERT_TRUE(write_fields(sample, writer));
    EXPECT_EQ(out.bytes, expected);
}

TEST(STORED_FIELD_FORMS, a_part_sees_the_version_of_the_file_it_is_read_from)
{
    const BYTES bytes = BYTE_BUILDER().u16(0x0102).bytes;
    PART part;
    BYTES_STREAM stream(bytes);
    RECORD_READER reader(stream, 299);
    ASSERT_TRUE(reader(part));
    EXPECT_TRUE(stream.at_end());
    EXPECT_EQ(part.first, 0x0102);
    EXPECT_EQ(part.late, 7);
}

TEST(STORED_FIELD_FORMS, a_count_above_the_most_a_list_holds_fails_before_any_entry)
{
    const BYTES bytes = BYTE_BUILDER().u8(5).u32(1).u8(0).bytes;
    SAMPLE sample;
    sample.entries.add(ENTRY { 1, 1 });
    BYTES_STREAM stream(bytes);
    RECORD_READER reader(stream, 300);
    EXPECT_FALSE(sample.transfer_fields(reader));
    EXPECT_EQ(sample.entries.get_count(), 1) << "a refused count leaves the list as it was";
}

TEST(STORED_FIELD_FORMS, every_cut_of_the_bytes_fails_to_read_and_every_short_stream_fails_to_write)
{
    const BYTES bytes = sample_bytes(0);
    expect_every_prefix_refused(bytes, [](BYTES_STREAM& part) {
        SAMPLE sample;
        RECORD_READER reader(part, 300);
        return sample.transfer_fields(reader);
    });
    SAMPLE sample;
    BYTES_STREAM stream(bytes);
    RECORD_READER reader(stream, 300);
    ASSERT_TRUE(sample.transfer_fields(reader));
    expect_every_short_room_refused(bytes.size(), [&](BYTES_STREAM& limited) {
        RECORD_WRITER writer(limited);
        return write_fields(sample, writer);
    });
}

namespace {

// A run a writer puts together in one block, between two single fields,
// with a field of a later version inside the run.
struct BLOCKED {
    uint8_t before = 0;
    STORED_REFERENCE reference;
    int16_t small = 0;
    float ratio = 0.0f;
    int32_t late = -5;
    uint8_t after = 0;

    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields)
    {
        return fields(before)
            && fields.template block<STORED_REFERENCE::FILE_SIZE + 2 + 4 + 4>([&](auto& run) {
                   return run(reference) && run(small) && run(ratio) && run.since(300, late, int32_t(-1));
               })
            && fields(after);
    }
};

// A run holding a date, which a block carries as its day and year, as the
// date's own stream form does.
struct DATED_RUN {
    uint8_t kind = 0;
    TQ_SHORT_DATE when;
    uint16_t after = 0;

    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields)
    {
        return fields.template block<1 + TQ_SHORT_DATE::DAY_AND_YEAR_SIZE + 2>(
            [&](auto& run) { return run(kind) && run(when) && run(after); });
    }
};

} // namespace

TEST(STORED_FIELD_FORMS, a_date_in_a_block_run_is_its_day_and_year)
{
    const BYTES bytes = BYTE_BUILDER().u8(4).u16(0xFFFE).u16(2031).u16(0x1234).bytes;
    DATED_RUN record;
    BYTES_STREAM stream(bytes);
    RECORD_READER reader(stream, 300);
    ASSERT_TRUE(record.transfer_fields(reader));
    EXPECT_TRUE(stream.at_end());
    EXPECT_EQ(record.when.get_day_of_year(), -2);
    EXPECT_EQ(record.when.get_year(), 2031);
    EXPECT_EQ(record.after, 0x1234);

    BYTES_STREAM out;
    RECORD_WRITER writer(out);
    ASSERT_TRUE(write_fields(record, writer));
    EXPECT_EQ(out.bytes, bytes);
}

TEST(STORED_FIELD_FORMS, a_run_put_together_in_a_block_has_the_bytes_of_its_fields_one_by_one)
{
    const BYTES bytes = BYTE_BUILDER().u8(1).u32(17).u16(0xFFFD).f32(0.5f).i32(-9).u8(2).bytes;
    BLOCKED record;
    BYTES_STREAM stream(bytes);
    RECORD_READER reader(stream, 300);
    ASSERT_TRUE(record.transfer_fields(reader));
    EXPECT_TRUE(stream.at_end());
    EXPECT_EQ(record.reference.get_stored_index(), 17u);
    EXPECT_EQ(record.small, -3);
    EXPECT_EQ(record.ratio, 0.5f);
    EXPECT_EQ(record.late, -9);
    EXPECT_EQ(record.after, 2);

    BYTES_STREAM out;
    RECORD_WRITER writer(out);
    ASSERT_TRUE(write_fields(record, writer));
    EXPECT_EQ(out.bytes, bytes);

    // Files before the late field lack it; a writer always writes it.
    const BYTES older = BYTE_BUILDER().u8(1).u32(17).u16(0xFFFD).f32(0.5f).u8(2).bytes;
    BLOCKED old_record;
    BYTES_STREAM old_stream(older);
    RECORD_READER old_reader(old_stream, 299);
    ASSERT_TRUE(old_record.transfer_fields(old_reader));
    EXPECT_TRUE(old_stream.at_end());
    EXPECT_EQ(old_record.late, -1);
    EXPECT_EQ(old_record.after, 2);

    expect_every_short_room_refused(bytes.size(), [&](BYTES_STREAM& limited) {
        RECORD_WRITER short_writer(limited);
        return write_fields(record, short_writer);
    });
}

TEST(STORED_FIELD_FORMS, an_owned_list_reads_new_entries_and_writes_only_the_slots_that_hold_one)
{
    const BYTES bytes = BYTE_BUILDER().u16(2).u32(4).u8(1).u32(9).u8(0).bytes;
    STEP_ARRAY<ENTRY*, int16_t, 4> entries;
    const auto entry_fields = [](auto& fields, ENTRY& entry) { return fields(entry.person) && fields(entry.flag); };
    BYTES_STREAM stream(bytes);
    RECORD_READER reader(stream, 300);
    ASSERT_TRUE(reader.owned_list<uint16_t>(entries, 2, entry_fields));
    EXPECT_TRUE(stream.at_end());
    ASSERT_EQ(entries.get_count(), 2);
    EXPECT_EQ(entries.get(0)->person, 4u);
    EXPECT_EQ(entries.get(1)->person, 9u);

    // An empty slot between them is left out of the count and the entries.
    entries.insert(nullptr, 1);
    BYTES_STREAM out;
    RECORD_WRITER writer(out);
    ASSERT_TRUE(writer.owned_list<uint16_t>(entries, 2, entry_fields));
    EXPECT_EQ(out.bytes, bytes);
    for (int16_t i = 0; i < entries.get_count(); ++i)
        delete entries.get(i);

    BYTES_STREAM too_many(BYTE_BUILDER().u16(3).bytes);
    RECORD_READER refusing(too_many, 300);
    STEP_ARRAY<ENTRY*, int16_t, 4> none;
    EXPECT_FALSE(refusing.owned_list<uint16_t>(none, 2, entry_fields));
    EXPECT_EQ(none.get_count(), 0);
}
