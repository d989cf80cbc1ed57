/*
 * Checks a reference-counted UTF-16 string from construction through editing, streaming,
 * formatting and trimming, then its 8-bit sibling, the platform buffers and the error reports
 * built on it. Most tests compare text through an owned copy of the string's view; the sharing
 * tests look underneath, at record addresses, reference counts and the heap a record lives in.
 * Those heaps, the string pool and the quit request are shared by the whole program, so tests
 * compare against a baseline or reset the state. Tables of cases carry a label, the input or the
 * failing value into the message.
 */
#include "tqos/text/string.h"

#include "tqos/system/error_report.h"
#include "tqos/system/object_pool.h"
#include "tqos/tests/test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds the copy from the view's own length, so embedded zeros take part in comparisons. The copy
// owns its units and stays valid when the argument is a temporary or is changed afterwards.
std::u16string text_of(const STRING& text)
{
    return std::u16string(text.view());
}

// n must not be negative: the conversion to size_t would turn it into a huge length.
STRING repeated(char16_t unit, int32_t n)
{
    const std::u16string text(size_t(n), unit);
    return STRING(text.data(), n);
}

// Every unit distinct enough to show a misplaced range.
STRING counting_text(int32_t n)
{
    std::u16string text;
    // The letters repeat after 26 units: index 25 gives 'Z' and index 26 gives 'A' again. A shift
    // of 1 to 25 places therefore changes every unit.
    for (int32_t i = 0; i < n; ++i)
        text += char16_t(u'A' + i % 26);
    return STRING(text.data(), n);
}

// The UTF-16 family through a const reference, enough for comparing record and heap addresses. A
// test that creates records has to fetch the family itself as non-const.
const COMMON_STRING_FAMILY<char16_t>& heaps()
{
    return get_string_family<char16_t>();
}

}

// [SECTION] Construction and assignment

TEST(STRING, constructs_from_every_source_as_the_same_text)
{
    struct CASE {
        const char* what;
        STRING text;
        std::u16string expected;
    };
    // There is no terminator after 'b', so this array may only be passed together with its length,
    // 3.
    const char16_t with_zero[] = { u'a', 0, u'b' };
    // The casts choose the constructor: number widths, bool and the two character types each have
    // their own, and a bare nullptr would not say which pointer type is meant. The lowest long is
    // written as -2147483647 - 1 because 2147483648 does not fit in an int.
    const CASE cases[] = {
        { "default", STRING(), u"" },
        { "8-bit widened byte for byte", STRING("Caf\xE9"), u"Caf\u00E9" },
        { "UTF-16 up to the zero", STRING(u"\u0141\u00F3d\u017A"), u"\u0141\u00F3d\u017A" },
        { "buffer keeps zeros", STRING(with_zero, 3), std::u16string(with_zero, 3) },
        { "8-bit buffer keeps zeros", STRING("x\0y", 3), std::u16string(u"x\0y", 3) },
        { "8-bit character", STRING('\xFF'), u"\u00FF" },
        { "UTF-16 unit", STRING(u'\u20AC'), u"\u20AC" },
        { "long", STRING(int32_t(-2147483647 - 1)), u"-2147483648" },
        { "short", STRING(int16_t(-32768)), u"-32768" },
        { "unsigned short", STRING(uint16_t(65535)), u"65535" },
        { "true", STRING(true), u"true" },
        { "false", STRING(false), u"false" },
        { "null C string", STRING(static_cast<const char*>(nullptr)), u"" },
    };
    for (const CASE& c : cases) {
        EXPECT_EQ(text_of(c.text), c.expected) << c.what;
        // The unit just past the text must be a readable zero, also for the default string and the
        // one made from a null pointer.
        EXPECT_EQ(c.text.get_chars()[c.text.get_length()], 0) << c.what;
    }
}

TEST(STRING, shares_one_record_for_copies_the_dash_and_the_boolean_words)
{
    const STRING original("shared text");
    const STRING copy(original);
    EXPECT_TRUE(copy.shares_record_with(original));
    EXPECT_EQ(original.get_record().reference_count, 2);

    STRING first;
    STRING second;
    first = "-";
    second = u"-";
    // An 8-bit and a UTF-16 dash, assigned separately, must end at one and the same record, not
    // merely at equal text.
    EXPECT_TRUE(first.shares_record_with(second));
    EXPECT_EQ(text_of(first), u"-");
    // Both temporaries live until the end of the full expression, so equal records here mean real
    // sharing and not one address used twice in turn.
    EXPECT_TRUE(STRING(true).shares_record_with(STRING(true)));

    const STRING empty_a;
    const STRING empty_b("");
    EXPECT_TRUE(empty_a.shares_record_with(empty_b));
    EXPECT_EQ(&empty_a.get_record(), heaps().get_empty_record());
}

TEST(STRING, adopts_a_record_handed_over_with_its_reference)
{
    auto& family = get_string_family<char16_t>();
    STRING text("old");
    const STRING old_holder(text);
    // The new record arrives with one reference, which adopt_record takes over without adding its
    // own. A count of 2 below would mean a reference that nobody releases.
    COMMON_STRING<char16_t>* record = family.create_record(u"handed over", 11);
    text.adopt_record(record);
    EXPECT_EQ(&text.get_record(), record);
    EXPECT_EQ(record->reference_count, 1);
    EXPECT_EQ(text_of(text), u"handed over");
    // The old record had two holders, text and old_holder; adopting must give up the one that text
    // held.
    EXPECT_EQ(old_holder.get_record().reference_count, 1);
}

TEST(STRING, leaves_self_assignment_and_shared_assignment_as_they_were)
{
    STRING text("one");
    STRING copy(text);
    // The count is 2 here, for text and copy. Each assignment below must balance every reference
    // it takes with one it releases.
    const uint16_t count = text.get_record().reference_count;
    text = *&text;
    text = copy;
    EXPECT_EQ(text.get_record().reference_count, count);
    EXPECT_TRUE(text.shares_record_with(copy));
    EXPECT_EQ(text_of(text), u"one");
}

TEST(STRING, copies_on_write_and_leaves_other_holders_alone)
{
    STRING original("abcdef");
    STRING copy(original);
    // The record has two holders at this point, so the write must first move copy to a record of
    // its own.
    copy.set_char(0, u'X');
    copy += u'!';
    STRING removed(original);
    // Both ends of the range are included: removing 1 to 2 drops 'b' and 'c' and leaves "adef".
    removed.remove_range(1, 2);
    STRING inserted(original);
    inserted.insert(3, u"--", 2);
    STRING truncated(original);
    truncated.truncate(2);

    EXPECT_EQ(text_of(original), u"abcdef");
    EXPECT_EQ(text_of(copy), u"Xbcdef!");
    EXPECT_EQ(text_of(removed), u"adef");
    EXPECT_EQ(text_of(inserted), u"abc--def");
    EXPECT_EQ(text_of(truncated), u"ab");
    // The four edited strings are still alive, so a count of 1 shows that each of them released
    // the shared record when it changed.
    EXPECT_EQ(original.get_record().reference_count, 1);
}

TEST(STRING, stays_sticky_after_70000_copies)
{
    const STRING original("popular");
    // A plain pointer that holds no reference; it stays valid because original outlives every use
    // of it.
    const COMMON_STRING<char16_t>* record = &original.get_record();
    {
        // The count is read as a 16-bit value elsewhere in these tests, and 70000 holders are more
        // than the 65535 it could express.
        std::vector<STRING> copies(70000, original);
        EXPECT_EQ(record->reference_count, STICKY_REFERENCE_COUNT);
    }
    // Once the count has stuck it no longer says how many holders exist. If the 70000 releases
    // were still subtracted from it, it would reach zero and free the record under original.
    EXPECT_EQ(record->reference_count, STICKY_REFERENCE_COUNT);
    EXPECT_EQ(text_of(original), u"popular");
}

TEST(STRING, ignores_edits_outside_the_text)
{
    STRING text("hello");
    // The valid indexes of "hello" are 0 to 4; index 5 is the terminator, which must not be
    // overwritten.
    text.set_char(5, u'!');
    text.set_char(-1, u'!');
    // Next come a reversed range, a negative start and an end one past the last unit. The last of
    // these is refused as a whole, not shortened to fit.
    text.remove_range(3, 2);
    text.remove_range(-1, 2);
    text.remove_range(2, 5);
    text.insert(6, u"x", 1);
    text.insert(-1, u"x", 1);
    text.truncate(9);
    EXPECT_EQ(text_of(text), u"hello");
    // Removing 0 to 4 takes out the whole text, and the string must then return to the family's
    // common empty record instead of keeping an empty one of its own.
    text.remove_range(0, 4);
    EXPECT_TRUE(text.is_empty());
    EXPECT_EQ(&text.get_record(), heaps().get_empty_record());
}

// [SECTION] Sources inside the string's own storage

TEST(STRING, reads_a_source_inside_its_own_storage_as_it_was)
{
    // When shared is set, a second holder is attached before each change, which forces the string
    // to leave its record while the source pointer still points into it.
    struct CASE {
        const char* what;
        int32_t length;
        bool shared;
    };
    // Scratch, large heap (moved by the change) and shared records; lengths
    // above the copy's inline room included.
    const CASE cases[] = {
        { "short, own", 10, false },
        { "short, shared", 10, true },
        { "past the inline copy", 600, false },
        { "large heap, own", 3000, false },
        { "large heap, shared", 3000, true },
    };
    for (const CASE& c : cases) {
        const STRING source = counting_text(c.length);
        const std::u16string expected_source = text_of(source);

        // Built from characters and a length instead of copied from source, so the string starts
        // as the only holder of its record.
        STRING doubled(source.get_chars(), c.length);
        STRING other_holder;
        if (c.shared)
            other_holder = doubled;
        // Growing may move the storage, so the pointer passed in can go stale before the units are
        // copied. The old text must be read as it was before the move.
        doubled.append(doubled.get_chars(), doubled.get_length());
        EXPECT_EQ(text_of(doubled), expected_source + expected_source) << c.what;

        STRING part(source.get_chars(), c.length);
        if (c.shared)
            other_holder = part;
        // Source and destination overlap: units 2 to 4, "CDE", have to end up at index 0.
        part.assign(part.get_chars() + 2, 3);
        EXPECT_EQ(text_of(part), expected_source.substr(2, 3)) << c.what;

        STRING inserted(source.get_chars(), c.length);
        if (c.shared)
            other_holder = inserted;
        // The source straddles the insertion point, so opening the gap shifts part of it. With
        // "ABC" the result would be "A" + "ABC" + "BC".
        inserted.insert(1, inserted.get_chars(), inserted.get_length());
        EXPECT_EQ(text_of(inserted), expected_source.substr(0, 1) + expected_source + expected_source.substr(1))
            << c.what;

        if (c.shared) {
            // other_holder was last given the record from before the insert, so this shows that
            // the insert left that record alone.
            EXPECT_EQ(text_of(other_holder), expected_source) << c.what;
        }
    }
}

TEST(STRING, assigns_its_own_substring_through_an_out_parameter)
{
    STRING text("hello world");
    const STRING other_holder(text);
    // The target is the string being read, so the units must be taken before its old record is
    // released. Both ends are included: 'w' is at 6 and 'd' at 10.
    text.substring(6, 10, text);
    EXPECT_EQ(text_of(text), u"world");
    EXPECT_EQ(text_of(other_holder), u"hello world");
}

// [SECTION] Length limit

TEST(STRING, never_grows_past_65535_units)
{
    const std::u16string huge(70000, u'x');
    STRING assigned(huge.data(), int32_t(huge.size()));
    EXPECT_EQ(assigned.get_length(), MAXIMUM_STRING_LENGTH);

    STRING appended = repeated(u'a', 65530);
    // Only 5 of the 10 digits fit: 65530 + 5 = 65535. The seven units from 65528 on are therefore
    // the last two 'a' and "01234".
    appended.append(u"0123456789", 10);
    EXPECT_EQ(appended.get_length(), MAXIMUM_STRING_LENGTH);
    EXPECT_EQ(text_of(appended).substr(65528), u"aa01234");
    // The text is already full, so neither this nor the next append may add anything or wrap the
    // length.
    appended += u'z';
    appended.append_c_string("more");
    EXPECT_EQ(appended.get_length(), MAXIMUM_STRING_LENGTH);

    // An insert adds what fits and keeps the whole tail.
    STRING inserted = repeated(u'b', 65533);
    // 65533 + 3 would be 65536, one too many, so 'Z' is dropped from the inserted text and no 'b'
    // is pushed off the end.
    inserted.insert(0, u"XYZ", 3);
    EXPECT_EQ(inserted.get_length(), MAXIMUM_STRING_LENGTH);
    EXPECT_EQ(text_of(inserted).substr(0, 3), u"XYb");
    EXPECT_EQ(inserted.char_at(MAXIMUM_STRING_LENGTH - 1), u'b');
    // Reading at the length itself answers 0.
    EXPECT_EQ(inserted.char_at(MAXIMUM_STRING_LENGTH), 0);
}

// [SECTION] Heaps

TEST(STRING, keeps_long_texts_in_the_large_heap_from_creation)
{
    const STRING short_text = repeated(u's', 2047);
    const STRING long_text = repeated(u'l', 3000);
    EXPECT_EQ(heaps().heap_of(short_text.get_record()), heaps().get_small_heap());
    EXPECT_EQ(heaps().heap_of(long_text.get_record()), heaps().get_large_heap());
    // The capacity counts the terminator: 3000 units and one zero.
    EXPECT_EQ(long_text.get_record().capacity, 3001);
}

TEST(STRING, keeps_its_text_while_traffic_moves_it_through_every_heap)
{
    // A window of 3000 live texts of about 45 characters is more than the
    // two young arenas hold, so survivors are evacuated into the old group,
    // and texts dropped there later leave room that compaction takes back.
    auto expected_text = [](int32_t number) {
        STRING text;
        text.format("text number %d, long enough to matter.", number);
        return text;
    };
    constexpr int32_t WINDOW = 3000;
    std::vector<STRING> window(WINDOW);
    for (int32_t i = 0; i < 40000; ++i) {
        STRING text = expected_text(i);
        // Changing the text after formatting adds further allocations, so more short-lived records
        // pass through the young arenas.
        text += u'!';
        // From the 3001st text on, each assignment also drops the text written 3000 rounds
        // earlier, which keeps the number of live texts constant.
        window[size_t(i % WINDOW)] = text;
    }
    for (int32_t k = 0; k < WINDOW; ++k) {
        // The survivors are numbers 37000 to 39999. The first of them sits in slot 37000 % 3000 =
        // 1000, not in slot 0.
        const int32_t number = 40000 - WINDOW + k;
        EXPECT_EQ(window[size_t(number % WINDOW)], expected_text(number) + u'!') << number;
    }
    EXPECT_GE(heaps().get_old_group()->get_arena_count(), 2);
    EXPECT_EQ(heaps().get_young_group()->get_arena_count(), 2);
}

// [SECTION] Stream form

TEST(STRING, writes_its_stream_form_in_either_byte_order)
{
    struct CASE {
        const char* what;
        STRING text;
        bool swapped;
        std::vector<uint8_t> bytes;
    };
    // A non-empty text takes 4 bytes of count, 2 per unit and 2 of terminator, so "ab" takes 10.
    // An empty text is its count alone, without a terminator. Swapping reverses the bytes inside
    // the count and inside each unit, not the order of the units.
    const CASE cases[] = {
        { "empty", STRING(), false, { 0, 0, 0, 0 } },
        { "empty, swapped", STRING(), true, { 0, 0, 0, 0 } },
        // count 2, 'a', 'b', terminator
        { "ab", STRING("ab"), false, { 2, 0, 0, 0, 0x61, 0, 0x62, 0, 0, 0 } },
        { "ab, swapped", STRING("ab"), true, { 0, 0, 0, 2, 0, 0x61, 0, 0x62, 0, 0 } },
        { "euro, swapped", STRING(u"\u20AC"), true, { 0, 0, 0, 1, 0x20, 0xAC, 0, 0 } },
    };
    for (const CASE& c : cases) {
        BYTES_STREAM stream;
        stream.set_swapped(c.swapped);
        ASSERT_TRUE(c.text.write(stream)) << c.what;
        EXPECT_EQ(stream.bytes, c.bytes) << c.what;

        BYTES_STREAM input(c.bytes);
        input.set_swapped(c.swapped);
        // Starts with a text so that reading "empty" has to replace it and cannot pass by doing
        // nothing.
        STRING read("old text");
        ASSERT_TRUE(read.read_from_stream(input)) << c.what;
        EXPECT_EQ(read, c.text) << c.what;
        // The terminator must be consumed too, or the next value in the stream would be read two
        // bytes early.
        EXPECT_TRUE(input.at_end()) << c.what;
    }
}

TEST(STRING, interns_texts_read_from_a_stream)
{
    const std::vector<uint8_t> bytes = { 4, 0, 0, 0, 'C', 0, 'i', 0, 't', 0, 'y', 0, 0, 0 };
    BYTES_STREAM first_stream(bytes);
    BYTES_STREAM second_stream(bytes);
    STRING first;
    STRING second;
    // read is the call that interns: two separate streams with equal text must lead to one record
    // in the interned heap.
    ASSERT_TRUE(first.read(first_stream));
    ASSERT_TRUE(second.read(second_stream));
    EXPECT_TRUE(first.shares_record_with(second));
    EXPECT_EQ(heaps().heap_of(first.get_record()), heaps().get_interned_heap());

    // The first change copies the text out of the read-only heap.
    second += u's';
    EXPECT_EQ(text_of(second), u"Citys");
    EXPECT_EQ(text_of(first), u"City");
    EXPECT_NE(heaps().heap_of(second.get_record()), heaps().get_interned_heap());
}

TEST(STRING, reads_long_texts_across_chunks)
{
    // 1024 and 1025 lie on either side of a round boundary, and the largest length a string may
    // have is included.
    for (int32_t length : { 1024, 1025, 3000, 20000, MAXIMUM_STRING_LENGTH }) {
        const STRING original = counting_text(length);
        for (bool swapped : { false, true }) {
            BYTES_STREAM stream;
            stream.set_swapped(swapped);
            ASSERT_TRUE(original.write(stream));
            ASSERT_EQ(stream.bytes.size(), size_t(4 + 2 * length + 2));
            // Goes back to the start of the bytes just written. The byte order set above stays in
            // force, so the text is read in the order it was written.
            stream.seek(0);
            STRING read;
            ASSERT_TRUE(read.read(stream)) << length;
            EXPECT_EQ(read, original) << length;
        }
    }
}

TEST(STRING, refuses_a_damaged_stream_form_and_is_left_empty)
{
    struct CASE {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // The counts are in native order: { 0, 0, 1, 0 } is 65536, just one above the limit, and the
    // case after it has the sign bit of a 32-bit number set.
    const CASE cases[] = {
        { "no count", { 2, 0 } },
        { "count above 65535", { 0x00, 0x00, 0x01, 0x00, 'a', 0, 0, 0 } },
        { "count with the top bit set", { 0x02, 0x00, 0x00, 0x80, 0, 0 } },
        { "too few characters", { 3, 0, 0, 0, 'a', 0, 'b', 0 } },
        { "no terminator", { 2, 0, 0, 0, 'a', 0, 'b', 0 } },
        { "half a terminator", { 2, 0, 0, 0, 'a', 0, 'b', 0, 0 } },
    };
    for (const CASE& c : cases) {
        BYTES_STREAM stream(c.bytes);
        STRING text("previous");
        EXPECT_FALSE(text.read(stream)) << c.what;
        // A failed read must not leave the previous text or a partly read one behind.
        EXPECT_TRUE(text.is_empty()) << c.what;
    }
}

TEST(STRING, answers_false_when_the_stream_refuses_a_write)
{
    // The form of "ab" is 10 bytes long. The limits refuse the first byte, stop inside the count,
    // stop right after it, and fall one byte short of the end.
    for (size_t limit : { size_t(0), size_t(3), size_t(4), size_t(9) }) {
        BYTES_STREAM stream;
        stream.write_limit = limit;
        EXPECT_FALSE(STRING("ab").write(stream)) << limit;
        stream.set_swapped(true);
        // Empties the stream and rewinds it, so that the swapped attempt meets the limit at the
        // same place as the native one.
        stream.bytes.clear();
        stream.cursor = 0;
        EXPECT_FALSE(STRING("ab").write(stream)) << limit;
    }
}

TEST(STRING, reaches_its_stream_form_through_either_interface)
{
    STRING text("via base");
    // Writing and reading go through references to the two base interfaces, so the calls must
    // reach the string's own overrides.
    const WRITEABLE& writeable = text;
    BYTES_STREAM stream;
    ASSERT_TRUE(stream.write_object(writeable));
    stream.seek(0);
    STRING read;
    READABLE& readable = read;
    ASSERT_TRUE(stream.read_object(readable));
    EXPECT_EQ(read, text);
}

// [SECTION] Formatting and numbers

TEST(STRING, formats_with_the_design_widths)
{
    STRING text;
    const char16_t wide_name[] = u"\u0141\u00F3d\u017A";
    // In an 8-bit format %s takes 8-bit text and %ls wide text; in a wide format %s takes wide
    // text and %hs 8-bit. %ld reads 32 bits even where the platform's long is wider. %*d takes its
    // width from the arguments, so 3 and 1 give "  1". %n prints nothing and must not write
    // through its null pointer.
    const struct {
        const char* what;
        std::u16string actual;
        std::u16string expected;
    } cases[] = {
        { "long is 32 bits", text_of(STRING().format("%ld|%d|%lld", int32_t(-5), int32_t(7), int64_t(1) << 40)),
            u"-5|7|1099511627776" },
        { "flags, width, precision",
            text_of(STRING().format("[%05d] [%-4s] [%.2s] [%x] [%*d]", int32_t(42), "ab", "xyz", 255u, 3, int32_t(1))),
            u"[00042] [ab  ] [xy] [ff] [  1]" },
        { "8-bit format widens", text_of(STRING().format("caf\xE9 %s", "\xE9t\xE9")), u"caf\u00E9 \u00E9t\u00E9" },
        { "wide string in an 8-bit format", text_of(STRING().format("%ls!", wide_name)), u"\u0141\u00F3d\u017A!" },
        { "wide format, 8-bit argument", text_of(STRING().format_wide(u"%hs#%d", "number", int32_t(12))),
            u"number#12" },
        { "wide format, wide argument", text_of(STRING().format_wide(u"<%s|%c>", wide_name, int(u'\u20AC'))),
            u"<\u0141\u00F3d\u017A|\u20AC>" },
        { "fraction", text_of(STRING().format_wide(u"%.2lf", 1.5)), u"1.50" },
        { "percent and %n", text_of(STRING().format("100%% %n", static_cast<int*>(nullptr))), u"100% " },
        { "null string", text_of(STRING().format("%s", static_cast<const char*>(nullptr))), u"(null)" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.what;
}

TEST(STRING, cuts_formatted_text_at_1023_characters)
{
    const std::string long_argument(5000, 'q');
    const std::u16string long_wide(5000, u'w');
    // The same cut must hold however the length arises: a long argument, a field width, padding on
    // the right, a precision, or the format's own text.
    EXPECT_EQ(STRING().format("%s", long_argument.c_str()).get_length(), 1023);
    EXPECT_EQ(STRING().format_wide(u"%s", long_wide.c_str()).get_length(), 1023);
    EXPECT_EQ(STRING().format("%2000d", int32_t(1)).get_length(), 1023);
    EXPECT_EQ(STRING().format("%-3000s|", "x").get_length(), 1023);
    EXPECT_EQ(STRING().format("%.3000f", 1.0).get_length(), 1023);
    // Contains no percent sign, so it can serve as a format without any arguments.
    const std::string long_format(3000, 'f');
    EXPECT_EQ(STRING().format(long_format.c_str()).get_length(), 1023);
}

TEST(STRING, rounds_two_decimals_half_away_from_zero)
{
    const struct {
        double value;
        const char16_t* expected;
    } cases[] = {
        { 0.125, u"0.13" }, { -0.125, u"-0.13" }, { 1.5, u"1.50" }, { 0.0, u"0.00" }, { 2.0, u"2.00" },
        { 21474836.47, u"21474836.47" }, { 1e12, u"1000000000000.00" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(text_of(STRING().assign_two_decimals(c.value)), c.expected) << c.value;
    EXPECT_EQ(text_of(STRING().assign_long(-42)), u"-42");
    EXPECT_EQ(text_of(STRING().assign_double(3.14159)), u"3.14");
}

// [SECTION] Translation and comments

TEST(STRING, strips_translator_comments)
{
    // A comment runs from '<' or '[' to the first matching closer, and other brackets inside it do
    // not nest. "<%" starts a placeholder and is kept. A doubled opener stands for one literal: in
    // "x <<<y>z" the first two give '<' and the third opens the comment "<y>". An opener that is
    // never closed leaves the rest of the text untouched.
    const struct {
        const char* literal;
        const char16_t* expected;
    } cases[] = {
        { "<comment - media source period>Anytime", u"Anytime" },
        { "Delete[comment - menu bar|options screen]", u"Delete" },
        { "FRN<COMMENT: 3 letter abbreviation for 'Friendly' competition>", u"FRN" },
        { "Range: 0.00 - <%fraction#1>", u"Range: 0.00 - <%fraction#1>" },
        { "Coefficient <%number#1>/<%number#2>", u"Coefficient <%number#1>/<%number#2>" },
        { "a <<b> c", u"a <b> c" },
        { "a [[b] c", u"a [b] c" },
        { "x <<<y>z", u"x <z" },
        { "open <comment [inner> ] tail", u"open  ] tail" },
        { "keep [unclosed <c> tail", u"keep [unclosed <c> tail" },
        { "first <a [b> c]", u"first  c]" },
        { "end<", u"end<" },
        { "a > b ] c", u"a > b ] c" },
        { "<a><b>[c]", u"" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(text_of(STRING(c.literal).strip_comments()), c.expected) << c.literal;
}

TEST(STRING, assigns_untranslated_literals_without_comments_keeping_blanks)
{
    // Blanks around a removed comment all stay: "  padded <c> " keeps the one before and the one
    // after it, giving two at the end.
    const struct {
        const char* literal;
        const char16_t* expected;
    } cases[] = {
        { "", u"" },
        { ",-<comment Dutch Guilder suffix>", u",-" },
        { "Capacity: ", u"Capacity: " },
        { "Not Set <comment no date set>", u"Not Set " },
        { "  Delete[comment - menu bar]", u"  Delete" },
        { "  padded <c> ", u"  padded  " },
        { "   ", u"   " },
        { "<%number#1 - hours>:<%number#2-02 - minutes>", u"<%number#1 - hours>:<%number#2-02 - minutes>" },
    };
    for (const auto& c : cases) {
        // The old text must vanish in every case, the empty literal included.
        STRING text("previous");
        EXPECT_EQ(text_of(text.assign_translated(c.literal)), c.expected) << c.literal;
    }
    EXPECT_EQ(text_of(STRING().assign_translated(nullptr)), u"");
}

TEST(STRING, translates_its_own_text_keeping_surrounding_spaces)
{
    // Only the spaces at the very end are put back. "Name\t " ends in one space and regains it,
    // while " Name \t\r\n" ends in a line break and regains none. A text of four spaces must stay
    // four and not count them once for each end.
    const struct {
        const char16_t* text;
        const char16_t* expected;
    } cases[] = {
        { u"  Goals<c> ", u"  Goals " },
        // Trailing tabs and line breaks are cut and not put back.
        { u" Name \t\r\n", u" Name" },
        { u"Name\t ", u"Name " },
        { u"    ", u"    " },
        { u"", u"" },
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        STRING text(cases[i].text);
        EXPECT_EQ(text_of(text.translate()), cases[i].expected) << i;
    }
}

// [SECTION] Appending and trimming

TEST(STRING, appends_and_concatenates_every_kind_of_text)
{
    STRING text("a");
    text += STRING("b");
    text += u'\u00E7';
    // The byte must widen to U+00E9. Where char is signed, plain sign extension would give U+FFE9.
    text += '\xE9';
    text += "de";
    text += u"fg";
    // The second argument limits the length: only 'h' is taken from "hi".
    text.append_c_string("hi", 1);
    EXPECT_EQ(text_of(text), u"ab\u00E7\u00E9defgh");
    EXPECT_EQ(text_of(STRING("x") + STRING("y")), u"xy");
    EXPECT_EQ(text_of(STRING("x") + "y" + u"z" + u'!'), u"xyz!");
    EXPECT_EQ(text_of("pre" + STRING("fix")), u"prefix");
    EXPECT_EQ(text_of(u"pre" + STRING("fix")), u"prefix");
    STRING empty;
    const STRING shared("shared");
    empty += shared;
    // Appending to an empty string takes over the other string's record instead of copying its
    // text.
    EXPECT_TRUE(empty.shares_record_with(shared));
}

TEST(STRING, trims_blanks_at_either_end)
{
    STRING text(" \t\r\n middle \n\t ");
    // left and right begin as holders of text's record, so trimming either must not affect the
    // other.
    STRING left(text);
    left.trim_left();
    STRING right(text);
    right.trim_right();
    EXPECT_EQ(text_of(left), u"middle \n\t ");
    EXPECT_EQ(text_of(right), u" \t\r\n middle");
    STRING blank(" \t ");
    // Nothing but blanks: the backward scan has to stop at the start of the text.
    blank.trim_right();
    EXPECT_TRUE(blank.is_empty());
}

// [SECTION] Pools

TEST(STRING, takes_single_strings_from_the_string_pool)
{
    OBJECT_POOL& pool = get_string_pool();
    STRING* first = new STRING("pooled");
    // Taken after the first string exists and compared only by difference, since other code may
    // also hold strings from this pool.
    const int32_t live = pool.get_live_count();
    STRING* second = new STRING(*first);
    EXPECT_EQ(pool.get_live_count(), live + 1);
    EXPECT_EQ(*second, "pooled");
    delete second;
    EXPECT_EQ(pool.get_live_count(), live);
    delete first;

    // For the array form only the elements' texts are checked, not the pool's count.
    STRING* array = new STRING[3];
    array[2] = "last";
    EXPECT_EQ(array[2], "last");
    delete[] array;
}

// [SECTION] The 8-bit family

TEST(SIMPLE_STRING, builds_8_bit_texts_in_their_own_family)
{
    SIMPLE_STRING_CHAR option;
    option.assign_c_string("short");
    option.append_char('_');
    option.append("no_year", 7);
    EXPECT_TRUE(option.equals_c_string("short_no_year"));
    EXPECT_FALSE(option.equals_c_string("short"));
    // In "short_no_year" the underscores are at 5 and 8. The second search starts at 12, the last
    // index, and goes backwards, so it meets 8 first.
    EXPECT_EQ(option.find_char(0, '_'), 5);
    EXPECT_EQ(option.find_last_char(12, '_'), 8);

    SIMPLE_STRING_CHAR copy(option);
    // Units 5 to 12 are everything from the first underscore on, which leaves "short". The copy
    // shared its record with option until this change.
    copy.remove_range(5, 12);
    copy.insert_char(0, '-');
    EXPECT_TRUE(copy.equals_c_string("-short"));
    EXPECT_TRUE(option.equals_c_string("short_no_year"));
    EXPECT_EQ(get_string_family<char>().heap_of(option.get_record()), get_string_family<char>().get_small_heap());
}

// [SECTION] Platform strings

TEST(PLATFORM_STRING, holds_a_length_unit_the_text_and_a_terminator)
{
    const struct {
        int32_t length;
        char16_t length_unit;
        bool heap;
    } cases[] = { { 0, 0, false }, { 300, 255, false }, { 2047, 255, false }, { 2048, 255, true }, { 5000, 255, true } };
    // The length unit stops at 255, so for longer texts it is not the real length: 300 units also
    // give 255. A text of 2047 units still fits the object's own buffer, and one more moves it to
    // the heap.
    for (const auto& c : cases) {
        const STRING text = counting_text(c.length);
        const PLATFORM_STRING platform(text);
        EXPECT_EQ(platform.get_length_unit(), c.length_unit) << c.length;
        EXPECT_EQ(platform.view(), text.view()) << c.length;
        EXPECT_EQ(platform.get_text()[c.length], 0) << c.length;
        EXPECT_EQ(platform.uses_heap_buffer(), c.heap) << c.length;
    }
    EXPECT_EQ(PLATFORM_STRING(STRING("abc")).get_length_unit(), 3);
}

TEST(PLATFORM_C_STRING, narrows_or_copies_with_a_length_byte)
{
    // Narrowing keeps the low byte of each unit: U+0141 becomes 0x41, which is 'A', and U+00E9
    // becomes 0xE9.
    const PLATFORM_C_STRING narrowed(STRING(u"\u0141\u00E9x"));
    EXPECT_EQ(narrowed.get_length_byte(), 3);
    EXPECT_STREQ(narrowed.get_text(), "\x41\xE9x");

    SIMPLE_STRING_CHAR bytes;
    bytes.assign_c_string("option");
    const PLATFORM_C_STRING copied(bytes);
    EXPECT_EQ(copied.get_length(), 6);
    EXPECT_STREQ(copied.get_text(), "option");
    EXPECT_FALSE(copied.uses_heap_buffer());

    // The temporary string is gone after this statement, so the checks below also show that the
    // platform string owns its characters.
    const PLATFORM_C_STRING long_one(repeated(u'y', 3000));
    EXPECT_EQ(long_one.get_length_byte(), 255);
    EXPECT_EQ(std::string(long_one.get_text()), std::string(3000, 'y'));
    EXPECT_TRUE(long_one.uses_heap_buffer());
}

// [SECTION] Error reports

TEST(ERROR_REPORT, takes_its_message_and_box_texts_as_strings)
{
    // The quit request is global. It is cleared here so that an earlier test cannot spoil the
    // check, and again at the end for the tests that follow.
    clear_quit_request();
    REPORT_CAPTURE capture;
    const STRING message(u"Caf\u00E9 closed");
    report_error(/*warning=*/true, &message, NO_ERROR_CODE);
    // Without a message the text ends after the colon and space. Code 18 is shown as four
    // hexadecimal digits, 0x0012.
    report_error(/*warning=*/true, nullptr, 18);
    // An empty text shows no box, which is why four calls leave three boxes.
    show_message_box(STRING("Title"), STRING());
    show_message_box(STRING("Title"), STRING("Text"));
    // An ASSERT, because the lines below index the boxes and must not run if one is absent.
    ASSERT_EQ(capture.boxes.size(), 3u);
    EXPECT_EQ(capture.boxes[0].title, u"Warning");
    EXPECT_EQ(capture.boxes[0].text, u"Caf\u00E9 closed");
    EXPECT_EQ(capture.boxes[1].title, u"Warning 0x0012");
    EXPECT_EQ(capture.boxes[1].text, u"Warning 0x0012: ");
    EXPECT_EQ(capture.boxes[2].title, u"Title");
    EXPECT_FALSE(is_quit_requested());
    // Only a report that is not a warning asks the program to quit; the two warnings above left
    // the request unset.
    report_error(/*warning=*/false, &message, NO_ERROR_CODE);
    EXPECT_TRUE(is_quit_requested());
    clear_quit_request();
}
