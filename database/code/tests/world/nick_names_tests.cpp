/*
 * Checks a list of nick names, each stored under a 32-bit key, through its calls and through its
 * byte form. Setting a known key replaces the text in place, while a new key goes to the end, so
 * the order of entries is part of what is tested. The byte form is a count byte, then a text and a
 * key for each entry. That count is signed, which goes with the limit of 127 entries and with how
 * larger count bytes are read.
 */
#include "database/code/records/world/nick_names.h"

#include "database/code/tests/database_test_support.h"
#include "database/code/tests/byte_builder.h"
#include "tqos/tests/test_support.h"

#include <gtest/gtest.h>
#include <string>


namespace {

// Flattens the list into text and key pairs in stored order, so one comparison checks texts, keys,
// order and count together.
std::vector<std::pair<std::u16string, uint32_t>> contents_of(const NICK_NAME_ARRAY& list)
{
    std::vector<std::pair<std::u16string, uint32_t>> out;
    for (int32_t i = 0; i < list.get_count(); ++i)
        out.emplace_back(text_of(list.get_entry(i)->text), list.get_entry(i)->key);
    return out;
}

} // namespace

TEST(NICK_NAME_ARRAY, set_replaces_by_key_and_refuses_the_no_key_value)
{
    NICK_NAME_ARRAY list;
    EXPECT_TRUE(list.set(7, "Kaiser"));
    EXPECT_TRUE(list.set(8, "Bomber"));
    EXPECT_TRUE(list.set(7, "Libero"));
    EXPECT_FALSE(list.set(NICK_NAME::NO_KEY, "Nobody"));
    using ENTRIES = std::vector<std::pair<std::u16string, uint32_t>>;
    EXPECT_EQ(contents_of(list), (ENTRIES { { u"Libero", 7 }, { u"Bomber", 8 } }));

    STRING out = "unchanged";
    EXPECT_TRUE(list.get(8, out));
    EXPECT_EQ(text_of(out), u"Bomber");
    // A failed get must not touch the caller's string: it still holds "Bomber" from the successful
    // call after both of these.
    EXPECT_FALSE(list.get(9, out));
    EXPECT_FALSE(list.get(NICK_NAME::NO_KEY, out));
    EXPECT_EQ(text_of(out), u"Bomber");
    EXPECT_TRUE(list.contains(7));
    EXPECT_FALSE(list.contains(NICK_NAME::NO_KEY));
}

TEST(NICK_NAME_ARRAY, removing_the_middle_entry_keeps_the_others_in_order)
{
    NICK_NAME_ARRAY list;
    list.set(1, "one");
    list.set(2, "two");
    list.set(3, "three");
    EXPECT_TRUE(list.remove(2));
    EXPECT_FALSE(list.remove(2));
    EXPECT_FALSE(list.remove(NICK_NAME::NO_KEY));
    using ENTRIES = std::vector<std::pair<std::u16string, uint32_t>>;
    EXPECT_EQ(contents_of(list), (ENTRIES { { u"one", 1 }, { u"three", 3 } }));
}

// Keys 0 to 126 fill the list, which also shows that 0 is an ordinary key. The limit applies to
// new keys alone: 500 is refused with one message box, while 5 is already held and can still
// change.
TEST(NICK_NAME_ARRAY, a_new_key_past_127_entries_is_refused_with_a_warning)
{
    REPORT_CAPTURE reports;
    NICK_NAME_ARRAY list;
    for (uint32_t key = 0; key < 127; ++key)
        ASSERT_TRUE(list.set(key, "n"));
    EXPECT_TRUE(reports.boxes.empty());
    EXPECT_FALSE(list.set(500, "one too many"));
    EXPECT_EQ(list.get_count(), 127);
    EXPECT_EQ(reports.boxes.size(), 1u);
    EXPECT_TRUE(list.set(5, "a known key still changes"));
}

TEST(NICK_NAME_ARRAY, writes_count_then_text_and_key_per_entry)
{
    NICK_NAME_ARRAY empty;
    BYTES_STREAM empty_stream;
    ASSERT_TRUE(empty.write(empty_stream));
    EXPECT_EQ(empty_stream.bytes, BYTES { 0 });

    NICK_NAME_ARRAY list;
    list.set(0x01020304, "Al");
    list.set(9, "");
    BYTES_STREAM stream;
    ASSERT_TRUE(list.write(stream));
    EXPECT_EQ(stream.bytes, BYTE_BUILDER().u8(2).text("Al").u32(0x01020304).text("").u32(9).bytes);
}

TEST(NICK_NAME_ARRAY, reads_hand_written_bytes_appending_in_order)
{
    const BYTES bytes = BYTE_BUILDER().u8(2).text("Zico").u32(4).text("Dida").u32(2).bytes;
    BYTES_STREAM stream(bytes);
    NICK_NAME_ARRAY list;
    // Reading adds to what the list holds instead of clearing it first, so this entry must still
    // come first afterwards.
    list.set(1, "held");
    ASSERT_TRUE(list.read(stream));
    EXPECT_EQ(stream.cursor, bytes.size());
    using ENTRIES = std::vector<std::pair<std::u16string, uint32_t>>;
    EXPECT_EQ(contents_of(list), (ENTRIES { { u"held", 1 }, { u"Zico", 4 }, { u"Dida", 2 } }));
}

TEST(NICK_NAME_ARRAY, a_count_byte_of_128_or_more_reads_as_no_entries)
{
    for (uint8_t count : { 128, 200, 255 }) {
        // The stream holds nothing after the count, so a reader that took 128 as a real number of
        // entries would run out of bytes and fail.
        BYTES_STREAM stream(BYTES { count });
        NICK_NAME_ARRAY list;
        EXPECT_TRUE(list.read(stream)) << int(count);
        EXPECT_EQ(list.get_count(), 0);
    }
}

TEST(NICK_NAME_ARRAY, every_truncation_fails_and_drops_the_entry_read_in_part)
{
    const BYTES bytes = BYTE_BUILDER().u8(2).text("Zico").u32(4).text("Pe").u32(2).bytes;
    expect_every_prefix_refused(bytes, [](BYTES_STREAM& stream) {
        NICK_NAME_ARRAY list;
        const bool read = list.read(stream);
        // A cut inside the second entry leaves "Zico" in the list, so a failed read can still have
        // added entries. What must not remain is the half-read one.
        EXPECT_LE(list.get_count(), 1);
        return read;
    });
}

TEST(NICK_NAME_ARRAY, a_short_write_fails_at_every_point)
{
    NICK_NAME_ARRAY list;
    list.set(3, "Pele");
    BYTES_STREAM whole;
    ASSERT_TRUE(list.write(whole));
    expect_every_short_room_refused(whole.bytes.size(), [&](BYTES_STREAM& stream) { return list.write(stream); });
}
