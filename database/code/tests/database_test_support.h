#pragma once
#include "database/code/database.h"
#include "database/code/database_record.h"
#include "database/code/records/stored_fields.h"
#include "database/code/references/database_record_reference.h"
#include "database/code/database_table.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/tests/test_support.h"
#include "tqos/text/string.h"
#include "tqos/text/string_client.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// Shared by the database tests: a record whose answers a test sets, and
// small helpers for bytes and texts.

using BYTES = std::vector<uint8_t>;

// The table a test's record goes into: the table of `table_type` when
// given, else the first table whose class the record's static type is of,
// else the table of the record's own type; null when none holds it.
template <typename RECORD>
DATABASE_TABLE_BASE* home_table_of(const DATABASE& database, const RECORD& record, int32_t table_type)
{
    const int32_t record_type = record.get_record_type();
#define TQ_TEST_HOME_TABLE(CLASS, NAME, CODE, REGISTERED) \
    if (table_type != 0 ? table_type == (CODE) : std::is_base_of_v<CLASS, RECORD>) \
        return database.get_##NAME##_table();
    DATABASE_ALL_TABLES(TQ_TEST_HOME_TABLE)
#undef TQ_TEST_HOME_TABLE
#define TQ_TEST_HOME_TABLE(CLASS, NAME, CODE, REGISTERED) \
    if (record_type == (CODE))                              \
        return database.get_##NAME##_table();
    DATABASE_ALL_TABLES(TQ_TEST_HOME_TABLE)
#undef TQ_TEST_HOME_TABLE
    return nullptr;
}

// Puts a record that read whole at `position` of its table (home_table_of);
// nothing when `position` is negative or there is no database. A placed
// record belongs to its table.
template <typename RECORD>
bool place_in_home_table(RECORD& record, DATABASE* database, int32_t table_type, int32_t position)
{
    if (position < 0 || !database)
        return true;
    DATABASE_TABLE_BASE* table = home_table_of(*database, record, table_type);
    return !table || table->put_record_at(&record, position, /*delete_replaced=*/true);
}

// Reads a record as the loader does: the body, then, when it read whole and
// `position` is not negative, the record's place at `position` of its table
// (place_in_home_table).
template <typename RECORD>
bool read_placed(RECORD& record, INPUT_STREAM& stream, RECORD_PARTS parts, DATABASE* database, int32_t table_type,
    int32_t position, RECORD_FILE file)
{
    RECORD_READER reader(stream, database ? database->get_file_version() : uint16_t(0), file, database);
    return record.read_from_database(reader, parts) && place_in_home_table(record, database, table_type, position);
}

inline bool write_record(const DATABASE_RECORD& record, OUTPUT_STREAM& stream, CLASS_BYTE_USE class_byte,
    RECORD_FILE file)
{
    RECORD_WRITER writer(stream, file);
    return record.write_to_database(writer, class_byte);
}

// Reads `bytes` into `target` through its read(stream): whether it read,
// and it must then have used every byte.
template <typename TARGET>
bool read_all_of(TARGET& target, const BYTES& bytes)
{
    BYTES_STREAM stream(bytes);
    if (!target.read(stream))
        return false;
    EXPECT_EQ(stream.cursor, bytes.size()) << "not read to its end";
    return true;
}

// Every proper prefix of `bytes` is refused by `read`, which takes a stream
// over the prefix and answers whether it read.
template <typename READ>
void expect_every_prefix_refused(const BYTES& bytes, READ read)
{
    for (size_t length = 0; length < bytes.size(); ++length) {
        SCOPED_TRACE(testing::Message() << "first " << length << " of " << bytes.size() << " bytes");
        BYTES_STREAM stream(BYTES(bytes.begin(), bytes.begin() + std::ptrdiff_t(length)));
        EXPECT_FALSE(read(stream));
    }
}

// Every stream with room for fewer than `size` bytes is refused by `write`,
// which takes the stream and answers whether it wrote.
template <typename WRITE>
void expect_every_short_room_refused(size_t size, WRITE write)
{
    for (size_t limit = 0; limit < size; ++limit) {
        SCOPED_TRACE(testing::Message() << "room for " << limit << " of " << size << " bytes");
        BYTES_STREAM stream;
        stream.write_limit = limit;
        EXPECT_FALSE(write(stream));
    }
}

// The parts' bytes one after another.
inline BYTES concatenated(std::initializer_list<BYTES> parts)
{
    BYTES all;
    for (const BYTES& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The bytes with little-endian 32-bit words written over them, the first
// at `at` and each next `step` bytes further on: the ids or offsets of a
// file's directory damaged in place.
inline BYTES with_words_written(BYTES bytes, size_t at, size_t step, std::initializer_list<uint32_t> words)
{
    for (const uint32_t word : words) {
        for (size_t i = 0; i < 4; ++i)
            bytes[at + i] = uint8_t(word >> (8 * i));
        at += step;
    }
    return bytes;
}

// A language file of three languages (the sample's: English, unique id 8
// and the current language, then Spanish and Norwegian) with its
// directory damaged so that a load cannot read it whole: its count zeroed
// or cut to one, ids of languages the database lacks, a block placed
// beyond the end; and directories that leave a language's entry in doubt,
// whose names the load never takes: the current language named twice, its
// block's offset that of the next, or inside the next, blocks out of the
// directory's order. `said` is what the load's warning says after
// "lang_db.dat is not read whole: ", up to the save's words;
// `blocks_read` which of the three blocks it reads, by their place in the
// file.
struct DAMAGED_LANGUAGE_DIRECTORY {
    const char* what;
    BYTES file;
    const char* said;
    std::vector<size_t> blocks_read;
};

inline std::vector<DAMAGED_LANGUAGE_DIRECTORY> damaged_language_directories(const BYTES& whole)
{
    // The count is the byte after the 9 of the header; the directory's
    // entries (unique id, block offset) follow, 8 bytes each.
    constexpr size_t COUNT_AT = 9;
    constexpr size_t FIRST_ID_AT = COUNT_AT + 1;
    constexpr size_t FIRST_OFFSET_AT = FIRST_ID_AT + 4;
    EXPECT_GT(whole.size(), COUNT_AT + 1 + 3 * 8);
    EXPECT_EQ(whole[COUNT_AT], 3);
    const auto word_at = [&whole](size_t at) {
        return uint32_t(whole[at]) | uint32_t(whole[at + 1]) << 8 | uint32_t(whole[at + 2]) << 16
            | uint32_t(whole[at + 3]) << 24;
    };
    EXPECT_EQ(word_at(FIRST_ID_AT), 8u) << "the current language's entry first";
    const uint32_t first_block = word_at(FIRST_OFFSET_AT);
    const uint32_t second_block = word_at(FIRST_OFFSET_AT + 8);
    BYTES zeroed = whole;
    zeroed[COUNT_AT] = 0;
    BYTES one_of_three = whole;
    one_of_three[COUNT_AT] = 1;
    const char* const english_in_doubt = "the names in English and Spanish could not be read (the file does not "
                                         "tell where those in English lie, so the database keeps the names its main "
                                         "file gives).";
    const char* const both_in_doubt = "the names in English and Spanish could not be read (the file does not tell "
                                      "where they lie, so the database keeps the names its main file gives).";
    return {
        { "its count zeroed", zeroed, "the names in English, Norwegian and Spanish could not be read.", {} },
        { "a count of 1 of its 3 languages", one_of_three, "the names in Norwegian and Spanish could not be read.",
            { 0 } },
        { "ids of languages the database lacks", with_words_written(whole, FIRST_ID_AT, 8, { 901, 902, 903 }),
            "the names in English, Norwegian and Spanish could not be read, and those of 3 languages the database "
            "does not hold (ids 901, 902 and 903) were passed over.",
            {} },
        { "a block beyond the end of the file", with_words_written(whole, FIRST_OFFSET_AT + 2 * 8, 8, { 0xFFFFFFFF }),
            "the names in Norwegian could not be read.", { 0, 1 } },
        { "the current language named twice", with_words_written(whole, FIRST_ID_AT + 8, 8, { 8 }), english_in_doubt,
            { 2 } },
        { "the current language's block at the next one's", with_words_written(whole, FIRST_OFFSET_AT, 8, { second_block }),
            both_in_doubt, { 2 } },
        { "a block starting inside the current language's",
            with_words_written(whole, FIRST_OFFSET_AT + 8, 8, { first_block + 8 }), both_in_doubt, { 2 } },
        { "blocks out of the directory's order",
            with_words_written(whole, FIRST_OFFSET_AT, 8, { second_block, first_block }), both_in_doubt, { 2 } },
    };
}

inline std::u16string text_of(const STRING& text)
{
    return std::u16string(text.view());
}

// One request of a record's text: the option asked for, the text and the
// grammatical gender the record answers with.
struct RENDER_CASE {
    const char* option;
    const char16_t* text;
    int8_t gender;
};

// Renders each case into a text that held something before, so a form
// that leaves the text alone shows.
inline void expect_renders(const STRING_CLIENT& record, std::span<const RENDER_CASE> cases)
{
    for (const RENDER_CASE& c : cases) {
        SCOPED_TRACE(c.option ? c.option : "(null)");
        STRING out = "untouched";
        EXPECT_EQ(record.render(out, c.option), c.gender);
        EXPECT_EQ(text_of(out), c.text);
    }
}

// A record of no class of the game: its type, kind word, parent and
// related records are whatever the test sets; it knows the properties put
// into `own_properties`.
class TEST_RECORD : public DATABASE_RECORD {
public:
    TEST_RECORD() = default;
    explicit TEST_RECORD(int32_t id) : DATABASE_RECORD(id) { }

    int32_t get_record_type() const override { return record_type; }
    DATABASE_RECORD* get_geographic_parent(uint32_t) const override { return parent; }
    void add_related_references(TYPED_LIST& list) const override
    {
        for (const DATABASE_RECORD* record : related) {
            DATABASE_RECORD_REFERENCE reference;
            record->make_reference(reference);
            list.add_value(reference.to_property_value());
        }
    }
    bool omits_related_items() const override { return omits_related; }
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override
    {
        if (const TYPED_VALUE* own = own_properties.find(code)) {
            value = *own;
            return true;
        }
        return DATABASE_RECORD::get_property(code, value);
    }
    const char* get_kind_name() const override { return kind_name; }

    int32_t record_type = -1;
    DATABASE_RECORD* parent = nullptr;
    std::vector<const DATABASE_RECORD*> related;
    bool omits_related = false;
    PROPERTY_VALUE_LIST own_properties;
    const char* kind_name = "test";
};

inline TEST_RECORD* make_record(int32_t id)
{
    return new TEST_RECORD(id);
}

// A new record of class RECORD, made from `arguments`, at the end of
// `table`, which owns it.
template <typename RECORD, typename... ARGUMENTS>
RECORD* append_new(DATABASE_TABLE_BASE* table, ARGUMENTS&&... arguments)
{
    RECORD* record = new RECORD(std::forward<ARGUMENTS>(arguments)...);
    table->append_record(record);
    return record;
}

// A new record of class RECORD with the unique id `id` at the end of
// `table`, which owns it. The id comes first: the table files a record
// under its id as it takes it.
template <typename RECORD>
RECORD* append_with_id(DATABASE_TABLE_BASE* table, int32_t id)
{
    RECORD* record = new RECORD;
    record->set_unique_id(id);
    table->append_record(record);
    return record;
}

// `count` records standing in for the persons, teams, nations ... of a
// database, with the unique ids from `first_id` on.
inline void fill_table(DATABASE_TABLE_BASE* table, int32_t count, int32_t first_id)
{
    for (int32_t i = 0; i < count; ++i)
        table->append_record(make_record(first_id + i));
}

// The unique ids of a table's slots in order, -99 for an empty slot.
inline std::vector<int32_t> ids_of(const DATABASE_TABLE_BASE& table)
{
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < table.get_count(); ++i) {
        const DATABASE_RECORD* record = table.get_record(i);
        ids.push_back(record ? record->get_unique_id() : -99);
    }
    return ids;
}

// Whether every record's table index is its position.
inline bool indices_match_positions(const DATABASE_TABLE_BASE& table)
{
    for (int32_t i = 0; i < table.get_count(); ++i) {
        const DATABASE_RECORD* record = table.get_record(i);
        if (record && record->get_table_index() != i)
            return false;
    }
    return true;
}
