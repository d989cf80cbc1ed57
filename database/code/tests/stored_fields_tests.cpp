/*
 * Checks that a struct's single field list serves both to read a record's bytes and to write them
 * back. SAMPLE and the PAIR nested in it name their members in transfer_fields, and RECORD_READER
 * and RECORD_WRITER are each run over that list. The bytes from sample_bytes are laid out by hand,
 * so both directions are held against a fixed layout and not just against each other. Further
 * cases push lists past their limits, cut the room for writing short and try which pairs of
 * database and file let a RECORD_LINKER link.
 */
#include "database/code/records/stored_fields.h"

#include "database/code/database.h"
#include "database/code/tests/byte_builder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A part with a field list of its own, stored inside another list.
struct PAIR {
    int16_t first = 0;
    uint8_t second = 0;

    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields)
    {
        // The order here is the byte order: two bytes for first, then one for second. The && stops
        // at the first field that fails, so the failure reaches the outer list.
        return fields(first) && fields(second);
    }
};

// One of each form the shared list offers beyond single values: a counted
// list of texts, a counted list of integers, a fixed array of nested lists
// and a field later files brought that older ones leave as it was.
struct SAMPLE {
    static constexpr uint16_t NOTE_VERSION = 250;

    TEXT_FORMS forms;
    std::vector<uint32_t> ids;
    PAIR pairs[2];
    uint16_t shorts[3] = { 0, 0, 0 };
    // Neither zero nor the 0x42 in sample_bytes, so a test can tell a field that was skipped from
    // one that was read.
    uint8_t note = 0x77;

    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields)
    {
        // Members are handled from left to right, and a new one must go where the file has it. The
        // gated note is read at version 260 and left alone at 249.
        return fields(forms) && fields(ids) && fields(pairs) && fields(shorts) && fields.since(NOTE_VERSION, note);
    }
};

BYTES sample_bytes()
{
    // The two vectors begin with a count byte, 2 and 1, while pairs and shorts have none because
    // their length is fixed. The note comes last, which lets a test make an older file by dropping
    // one byte.
    return BYTE_BUILDER()
        .u8(2)
        .text("north")
        .text("")
        .u8(1)
        .u32(0xA1B2C3D4)
        .u16(0xFFFE)
        .u8(9)
        .u16(300)
        .u8(10)
        .u16(1)
        .u16(2)
        .u16(3)
        .u8(0x42)
        .bytes;
}

TEST(STORED_FIELDS_TEST, lists_arrays_and_nested_lists_read_and_write_the_bytes_of_their_tables)
{
    SAMPLE sample;
    BYTES_STREAM input(sample_bytes());
    RECORD_READER reader(input, 260);
    ASSERT_TRUE(sample.transfer_fields(reader));
    // The cursor at the very end shows that no field took too few bytes, which the value checks
    // below might miss.
    EXPECT_EQ(input.cursor, sample_bytes().size());
    ASSERT_EQ(sample.forms.size(), 2u);
    EXPECT_TRUE(sample.forms[0].equals_c_string("north"));
    EXPECT_TRUE(sample.forms[1].is_empty());
    ASSERT_EQ(sample.ids.size(), 1u);
    EXPECT_EQ(sample.ids[0], 0xA1B2C3D4u);
    // The bytes 0xFFFE read into a signed 16-bit field give -2.
    EXPECT_EQ(sample.pairs[0].first, -2);
    EXPECT_EQ(sample.pairs[0].second, 9);
    EXPECT_EQ(sample.pairs[1].first, 300);
    EXPECT_EQ(sample.pairs[1].second, 10);
    EXPECT_EQ(sample.shorts[2], 3);
    EXPECT_EQ(sample.note, 0x42);

    BYTES_STREAM output;
    RECORD_WRITER writer(output);
    ASSERT_TRUE(write_fields(sample, writer));
    EXPECT_EQ(output.bytes, sample_bytes());
}

TEST(STORED_FIELDS_TEST, a_field_older_files_lack_keeps_its_value_and_is_still_written)
{
    const BYTES whole = sample_bytes();
    const BYTES without_note(whole.begin(), whole.end() - 1);
    SAMPLE sample;
    BYTES_STREAM input(without_note);
    RECORD_READER reader(input, SAMPLE::NOTE_VERSION - 1);
    ASSERT_TRUE(sample.transfer_fields(reader));
    EXPECT_EQ(input.cursor, without_note.size());
    EXPECT_EQ(sample.note, 0x77);

    BYTES_STREAM output;
    RECORD_WRITER writer(output);
    ASSERT_TRUE(write_fields(sample, writer));
    // The writer is given no version and writes the note in any case, so the result is one byte
    // longer than the input and ends in the default 0x77.
    EXPECT_EQ(output.bytes, BYTE_BUILDER().append(without_note).u8(0x77).bytes);
}

TEST(STORED_FIELDS_TEST, a_short_list_starts_afresh_and_refuses_a_negative_or_short_count)
{
    struct CASE {
        const char* what;
        BYTES bytes;
        bool read;
        size_t kept;
    };
    // The count is a signed byte, so 0x80 means -128 and is refused. When the elements run out,
    // those read whole stay: a count of 3 with two integers behind it fails and keeps 2. An
    // integer cut after two of its four bytes isn't kept.
    const CASE cases[] = {
        { "empty list", BYTE_BUILDER().u8(0).bytes, true, 0 },
        { "negative count", BYTE_BUILDER().u8(0x80).bytes, false, 0 },
        { "no count", BYTES {}, false, 0 },
        { "fewer elements than the count", BYTE_BUILDER().u8(3).u32(7).u32(8).bytes, false, 2 },
        { "element cut short", BYTE_BUILDER().u8(1).u16(7).bytes, false, 0 },
    };
    for (const CASE& c : cases) {
        // Four old values go in, so the expected sizes show that the list is emptied even when the
        // count itself can't be read.
        std::vector<uint32_t> ids { 1, 2, 3, 4 };
        BYTES_STREAM input(c.bytes);
        RECORD_READER reader(input, 260);
        EXPECT_EQ(reader(ids), c.read) << c.what;
        EXPECT_EQ(ids.size(), c.kept) << c.what;
    }
}

TEST(STORED_FIELDS_TEST, a_short_list_writes_at_most_what_its_count_byte_can_say)
{
    // Three texts more than the limit still count as a successful write: the count byte says 127
    // and just 127 texts follow it.
    TEXT_FORMS forms(MAXIMUM_SHORT_LIST + 3, STRING("x"));
    BYTES_STREAM output;
    RECORD_WRITER writer(output);
    ASSERT_TRUE(writer(forms));
    BYTE_BUILDER expected;
    expected.u8(127);
    for (int32_t i = 0; i < 127; ++i)
        expected.text("x");
    EXPECT_EQ(output.bytes, expected.bytes);

    TEXT_FORMS full(MAXIMUM_TEXT_FORMS, STRING("y"));
    EXPECT_FALSE(add_text_form(full, STRING("z")));
    EXPECT_EQ(full.size(), size_t(MAXIMUM_TEXT_FORMS));

    TEXT_FORMS numbered;
    // Each text is its own number, so the comparison below shows which ones were kept: the last
    // two are left out and "old" is gone.
    for (int32_t i = 0; i < MAXIMUM_TEXT_FORMS + 2; ++i)
        numbered.push_back(STRING(std::to_string(i).c_str()));
    TEXT_FORMS replaced(1, STRING("old"));
    assign_text_forms(replaced, numbered);
    EXPECT_TRUE(replaced == TEXT_FORMS(numbered.begin(), numbered.begin() + MAXIMUM_TEXT_FORMS))
        << "the first texts in the list's room take its place";
}

TEST(STORED_FIELDS_TEST, every_refused_write_of_the_new_forms_is_reported)
{
    // The sample is filled from bytes first; a new one has empty lists, and no write inside a list
    // element would ever be refused.
    SAMPLE sample;
    BYTES_STREAM input(sample_bytes());
    RECORD_READER reader(input, 260);
    ASSERT_TRUE(sample.transfer_fields(reader));
    expect_every_short_room_refused(sample_bytes().size(), [&](BYTES_STREAM& output) {
        RECORD_WRITER writer(output);
        return write_fields(sample, writer);
    });
}

TEST(STORED_FIELDS_TEST, a_linker_links_with_its_database_and_server_only_references_only_in_a_server_file)
{
    DATABASE database;
    struct CASE {
        const char* what;
        DATABASE* database;
        RECORD_FILE file;
        RECORD_FILES files;
        bool links;
    };
    const CASE cases[] = {
        { "no database", nullptr, RECORD_FILE::SERVER, RECORD_FILES::EVERY_FILE, false },
        { "main file", &database, RECORD_FILE::MAIN, RECORD_FILES::EVERY_FILE, true },
        { "server file", &database, RECORD_FILE::SERVER, RECORD_FILES::EVERY_FILE, true },
        { "server only, no database", nullptr, RECORD_FILE::SERVER, RECORD_FILES::SERVER_FILE_ONLY, false },
        { "server only, main file", &database, RECORD_FILE::MAIN, RECORD_FILES::SERVER_FILE_ONLY, false },
        { "server only, server file", &database, RECORD_FILE::SERVER, RECORD_FILES::SERVER_FILE_ONLY, true },
    };
    for (const CASE& c : cases) {
        DATABASE* linked_in = nullptr;
        const RECORD_LINKER linker(c.database, c.file);
        // Not linking is no failure: the call gives true in all six cases, and linked_in tells
        // whether the callback received the database.
        EXPECT_TRUE(linker.link_in_database(c.files, [&](DATABASE* target) { linked_in = target; })) << c.what;
        EXPECT_EQ(linked_in, c.links ? c.database : nullptr) << c.what;
    }
}

} // namespace
