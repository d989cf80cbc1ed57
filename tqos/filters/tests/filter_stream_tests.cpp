// The stored forms of filters and filter lists, checked against bytes
// written by hand from the format tables, and the filter files.
#include "tqos/filters/filter_list.h"

#include "tqos/filters/filter_file.h"
#include "tqos/filters/filter_read_error.h"
#include "tqos/filters/tests/filter_test_support.h"
#include "tqos/properties/symbol.h"
#include "tqos/properties/typed_list.h"
#include "tqos/system/folder.h"
#include "tqos/tests/scoped_environment.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <string>
#include <unistd.h>

namespace {

using BYTES = std::vector<uint8_t>;

// Adds at the end only, so the order of the calls in a test is the byte order it expects.
void append(BYTES& out, std::initializer_list<uint8_t> bytes)
{
    out.insert(out.end(), bytes);
}

// A code as the stream writes a u32: least significant byte first, so
// 'answ' comes out "wsna".
void append_code(BYTES& out, const char (&code)[5])
{
    // The parameter takes an array of five characters, so a literal of any length but four does
    // not compile.
    append(out, { uint8_t(code[3]), uint8_t(code[2]), uint8_t(code[1]), uint8_t(code[0]) });
}

void append_long(BYTES& out, uint32_t value)
{
    // Each cast keeps the low 8 bits of the shifted value: 2 becomes 02 00 00 00.
    append(out, { uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24) });
}

// A STRING of ASCII text: u32 count, the units, a u16 zero; nothing after
// the count when empty.
void append_text(BYTES& out, const char* text)
{
    const size_t length = std::strlen(text);
    append_long(out, uint32_t(length));
    if (length == 0)
        return;
    // An ASCII character fills the low byte of its 16-bit unit and leaves the high byte zero. "Ab"
    // thus takes 4 + 4 + 2 = 10 bytes, while an empty text takes 4.
    for (const char* c = text; *c; ++c)
        append(out, { uint8_t(*c), 0 });
    append(out, { 0, 0 });
}

// The filter "Ab": editable, rules answer 'a' (And, Is, passes) and the
// text rule "x".
void make_sample(TEST_FILTER& filter)
{
    // sample_bytes spells out this very filter, so a change to one must be made in the other.
    // Flags and combine mode are not set here; the bytes expect what a new TEST_FILTER has.
    filter.set_name(STRING("Ab"));
    filter.add_rule(new ANSWER_RULE('a', /*answer=*/true));
    filter.add_rule(new TEXT_RULE("x"));
}

// The form is 57 bytes long: the first rule's kind tag stands at 24 and the second's at 45. The
// damage tests cut and change the bytes by these places, so a new field here shifts them too.
BYTES sample_bytes()
{
    BYTES out;
    append_text(out, "Ab");        // name
    append_text(out, "");          // description
    append(out, { 0x01 });         // flags: editable
    // The older form has its rule count in these four bytes. The marker stands there instead and
    // announces that a combine mode comes before the count.
    append_long(out, 0xFFFFFFFF);  // marker
    append(out, { 0x01 });         // combine mode
    append_long(out, 2);           // rule count
    append_code(out, "answ");      // the compare rule
    append(out, { 0x01, 0x01, 0x01 }); // enabled, Is, And
    append(out, { 0x02, 0x00 });   // its property list: 2 entries
    append_code(out, "name");
    append(out, { 0x11, 'a' });    // a long that fits 8 bits: type 17, one byte
    // The level, which the reading test finds again as get_level() == 1.
    append_code(out, "flvl");
    append(out, { 0x11, 0x01 });
    append_code(out, "text");      // the simple rule: its text
    append_text(out, "x");
    return out;
}

// Runs one write on an empty stream and answers what arrived. A refused write is noted without
// ending the test, and the bytes written up to then are still compared.
template <typename WRITE>
BYTES written(WRITE write)
{
    BYTES_STREAM stream;
    EXPECT_TRUE(write(stream));
    return stream.bytes;
}

// Reading a list makes its filters through the class registry, so a test that reads one must hold
// this first or the class is refused as unknown. Several tests make one, hence the look before
// registering. Nothing takes the class out again, so it stays registered after the object is gone.
struct REGISTERED_TEST_FILTER {
    REGISTERED_TEST_FILTER()
    {
        if (!find_class_info_by_id(TEST_FILTER::CLASS_ID, FILTER::BASE_KIND))
            TEST_FILTER::class_info().register_class();
    }
};

} // namespace

TEST(FILTER_STREAM, writes_the_filter_form_field_by_field)
{
    TEST_FILTER filter;
    make_sample(filter);
    // A filter writes only its own form; the class id and base kind in front of it come from the
    // list.
    EXPECT_EQ(written([&](OUTPUT_STREAM& s) { return filter.write(s); }), sample_bytes());
}

TEST(FILTER_STREAM, reads_it_back_whole_with_every_compare_rule_visible)
{
    TEST_FILTER source;
    make_sample(source);
    // These settings differ from those of a new filter, so the checks below cannot pass on values
    // the read never touched.
    source.set_description(STRING("cup"));
    source.set_flags(FILTER::EDITABLE | FILTER::MODIFIED);
    source.set_combine_mode(0);
    // The rule's form has bytes for enabled, Is and And, but none for visible. Hiding is therefore
    // lost on the way, and the rule is expected visible after the read, while the changed
    // connector survives.
    static_cast<FILTER_COMPARE_RULE*>(source.get_rule(0))->set_visible(false);
    static_cast<FILTER_COMPARE_RULE*>(source.get_rule(0))->set_connector(/*and_connector=*/false);

    BYTES_STREAM stream(written([&](OUTPUT_STREAM& s) { return source.write(s); }));
    TEST_FILTER read;
    ASSERT_TRUE(read.read(stream));
    EXPECT_EQ(read.get_name(), STRING("Ab"));
    EXPECT_EQ(read.get_description(), STRING("cup"));
    EXPECT_EQ(read.get_flags(), FILTER::EDITABLE | FILTER::MODIFIED);
    EXPECT_EQ(read.get_combine_mode(), 0);
    ASSERT_EQ(read.get_rule_count(), 2);
    EXPECT_TRUE(read.get_rule(0)->is_visible());
    EXPECT_FALSE(read.get_rule(0)->get_connector());
    EXPECT_EQ(static_cast<ANSWER_RULE*>(read.get_rule(0))->get_level(), 1);
    EXPECT_EQ(static_cast<TEXT_RULE*>(read.get_rule(1))->text, STRING("x"));
}

TEST(FILTER_STREAM, the_older_form_without_marker_keeps_the_combine_mode)
{
    BYTES bytes;
    append_text(bytes, "Old");
    append_text(bytes, "");
    append(bytes, { 0x00 });   // flags
    append_long(bytes, 1);     // the rule count, straight after the flags
    append_code(bytes, "text");
    append_text(bytes, "y");
    BYTES_STREAM stream(bytes);
    TEST_FILTER filter;
    // A new filter has combine mode 1, as the sample bytes show. Setting 0 first tells a mode that
    // was left alone from one that was set to the usual value.
    filter.set_combine_mode(0);
    ASSERT_TRUE(filter.read(stream));
    EXPECT_EQ(filter.get_combine_mode(), 0);
    EXPECT_EQ(filter.get_name(), STRING("Old"));
    ASSERT_EQ(filter.get_rule_count(), 1);
    EXPECT_EQ(static_cast<TEXT_RULE*>(filter.get_rule(0))->text, STRING("y"));
}

TEST(FILTER_STREAM, a_damaged_filter_is_refused_whole_and_says_where)
{
    // Zero means "no change" for both places, so a case can neither cut the form to nothing nor
    // change its first byte.
    struct CASE {
        const char* name;
        size_t keep;           // bytes of the sample kept (0: all)
        size_t change_at;      // a byte changed, when not 0
        uint8_t changed_to;
        int32_t rule;          // the rule the error names, -1 none
    };
    const BYTES sample = sample_bytes();
    // Comes to 24: 10 for the name, 4 for the empty description, 1 for the flags, 4 for the
    // marker, 1 for the combine mode and 4 for the count.
    const size_t first_rule_kind = 4 + 2 * 2 + 2 + 4 + 1 + 4 + 1 + 4; // name, description, flags ... count
    // Keeping 5 bytes leaves the name's length and half a character; 22 leaves two of the rule
    // count's four bytes; 30 leaves the first rule's tag and two of its three flag bytes; 56 lacks
    // just the last zero byte of "x". The changed byte is the last letter of the tag, because
    // codes are stored backwards, so 'answ' becomes 'ansx'.
    const CASE cases[] = {
        { "cut in the name", 5, 0, 0, -1 },
        { "cut before the rule count", first_rule_kind - 2, 0, 0, -1 },
        { "cut in the first rule", first_rule_kind + 6, 0, 0, 0 },
        { "cut in the last rule", sample.size() - 1, 0, 0, 1 },
        { "an unknown rule kind", 0, first_rule_kind, 'x', 0 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        BYTES bytes = sample;
        if (c.keep)
            bytes.resize(c.keep);
        if (c.change_at)
            bytes[c.change_at] = c.changed_to;
        BYTES_STREAM stream(bytes);
        TEST_FILTER filter;
        // The filter starts with a name and a rule of its own, since an empty one could not show
        // that a refused read left the old content in place.
        filter.set_name(STRING("kept"));
        filter.add_rule(new TEXT_RULE("kept"));
        FILTER_READ_ERROR error;
        EXPECT_FALSE(filter.read_checked(stream, &error));
        EXPECT_EQ(error.rule, c.rule);
        // Only the presence of an offset is tested here; the list tests compare exact ones.
        EXPECT_GE(error.offset, 0);
        EXPECT_FALSE(error.reason.is_empty());
        // Nothing of the damaged form reached the filter.
        EXPECT_EQ(filter.get_name(), STRING("kept"));
        // Ends the test on a wrong count, because the next line reaches for rule 0.
        ASSERT_EQ(filter.get_rule_count(), 1);
        EXPECT_EQ(static_cast<TEXT_RULE*>(filter.get_rule(0))->text, STRING("kept"));
    }
}

TEST(FILTER_STREAM, the_property_form)
{
    TEST_FILTER filter;
    TYPED_VALUE codes;
    // 'pspr' answers the codes of the filter's properties as a list. Their order is part of what
    // is tested, not just their presence.
    ASSERT_TRUE(filter.get_property(four_char_code("pspr"), codes));
    const TYPED_LIST& list = codes.as_typed_list();
    ASSERT_EQ(list.get_count(), 5);
    const uint32_t expected[] = { four_char_code("name"), four_char_code("desc"), four_char_code("flag"),
        four_char_code("rule"), four_char_code("oper") };
    for (int16_t i = 0; i < 5; ++i)
        EXPECT_EQ(list.value_at(i).as_unsigned_long(), expected[i]) << i;

    ASSERT_TRUE(filter.set_property(four_char_code("name"), TYPED_VALUE(STRING("Keepers"))));
    // Only the low byte becomes the combine mode: 0x102 is 258, and 2 is left of it.
    ASSERT_TRUE(filter.set_property(four_char_code("oper"), TYPED_VALUE(uint32_t(0x102))));
    EXPECT_EQ(filter.get_name(), STRING("Keepers"));
    EXPECT_EQ(filter.get_combine_mode(), 2);
    // A code the filter does not have is refused with false.
    EXPECT_FALSE(filter.set_property(four_char_code("what"), TYPED_VALUE(int32_t(1))));

    // Rules from entries; an unknown kind stops with the earlier ones added.
    TYPED_LIST entries;
    // Each entry names a rule kind under 'flri' and a level under 'flrl'. The unknown kind stands
    // in the middle, so there is a good entry on either side of it.
    for (const uint32_t kind : { ANSWER_RULE::KIND_TAG, four_char_code("none"), ANSWER_RULE::KIND_TAG }) {
        PROPERTY_VALUE_LIST entry(four_char_code("flri"), TYPED_VALUE(kind));
        entry.set(four_char_code("flrl"), TYPED_VALUE(int32_t(3)));
        entries.add_value(TYPED_VALUE(entry));
    }
    // The third entry is good but not reached, so one rule results and not two. This differs from
    // reading a stream, where a failure takes nothing over.
    EXPECT_FALSE(filter.set_property(four_char_code("rule"), TYPED_VALUE(entries)));
    ASSERT_EQ(filter.get_rule_count(), 1);
    TYPED_VALUE rules;
    ASSERT_TRUE(filter.get_property(four_char_code("rule"), rules));
    ASSERT_EQ(rules.as_typed_list().get_count(), 1);
    // The property gives back the entry form it was set from, with the same kind and the level 3.
    const PROPERTY_VALUE_LIST& entry = rules.as_typed_list().value_at(0).as_property_list();
    EXPECT_EQ(entry.get(four_char_code("flri")).as_unsigned_long(), ANSWER_RULE::KIND_TAG);
    EXPECT_EQ(entry.get(four_char_code("flrl")).as_long(), 3);
}

TEST(FILTER_LIST, an_empty_list_is_a_zero_count)
{
    FILTER_LIST list;
    EXPECT_EQ(written([&](OUTPUT_STREAM& s) { return list.write(s); }), (BYTES { 0, 0, 0, 0 }));
    // A zero count passes the size test, as it needs no bytes, and the reading loop is not
    // entered.
    BYTES_STREAM stream(BYTES { 0, 0, 0, 0 });
    FILTER_LIST read;
    EXPECT_TRUE(read.read(stream));
    EXPECT_EQ(read.get_count(), 0);
}

TEST(FILTER_LIST, writes_each_filter_as_an_object_and_an_unknown_class_as_none)
{
    REGISTERED_TEST_FILTER registered;
    FILTER_LIST list;
    // The filter belongs to the list once added, so the test does not delete it.
    auto* filter = new TEST_FILTER;
    make_sample(*filter);
    list.add(filter);

    BYTES expected;
    // The stored count covers entries, not filters: two are announced here and one filter is
    // expected after the read.
    append_long(expected, 2);          // count: the filter and a no-object
    append_code(expected, "tstf");
    append_code(expected, "filt");
    const BYTES body = sample_bytes();
    expected.insert(expected.end(), body.begin(), body.end());
    append_code(expected, "NULL");
    append_code(expected, "NULL");
    // A list that holds a filter of the no-object form reads it as nothing.
    BYTES_STREAM stream(expected);
    FILTER_LIST read;
    ASSERT_TRUE(read.read(stream));
    ASSERT_EQ(read.get_count(), 1);
    EXPECT_EQ(read.get(0)->get_name(), STRING("Ab"));

    // Turns the same bytes into the form of the list with its one filter: the count's low byte
    // becomes 1, and the last 8 bytes, the two 'NULL' codes, go.
    expected[0] = 1;
    expected.resize(expected.size() - 8);
    EXPECT_EQ(written([&](OUTPUT_STREAM& s) { return list.write(s); }), expected);
}

TEST(FILTER_LIST, a_damaged_list_is_refused_whole_and_the_list_kept)
{
    REGISTERED_TEST_FILTER registered;
    // One sample filter in a list: 4 bytes of count, 8 of class pair and 57 of body make 69. Each
    // damaged form below is a copy of it with a single fault.
    BYTES good;
    append_long(good, 1);
    append_code(good, "tstf");
    append_code(good, "filt");
    const BYTES body = sample_bytes();
    good.insert(good.end(), body.begin(), body.end());

    struct CASE {
        const char* name;
        BYTES bytes;
        int32_t filter;
        const char* described; // the whole report, when given
    };
    BYTES unknown_class = good;
    // The first byte after the count is the last letter of the class code, so 'tstf' turns into
    // 'tstq'.
    unknown_class[4] = 'q';
    BYTES too_many = good;
    // Two filters need at least 16 bytes and 65 follow the count, so the size test lets this pass.
    // The fault shows only when the second class pair is missing, at place 1.
    too_many[0] = 2;
    BYTES huge = good;
    // Makes the count 0x7F000001. The case expects place 1 and not -1, so the size test does not
    // stop this stream; the read ends where the second class pair is missing, as with the count of
    // 2.
    huge[3] = 0x7F;
    // The first rule's kind tag, after the count, the class pair and the
    // filter's name, description, flags, marker, combine mode and count.
    const size_t first_rule_kind = 4 + 8 + 4 + 2 * 2 + 2 + 4 + 1 + 4 + 1 + 4;
    BYTES unknown_rule = good;
    // Replaces the 'w' that is stored first, so the report names the kind 'ansz'.
    unknown_rule[first_rule_kind] = 'z';
    // The number is the place counted from 0, or -1 when the fault comes before the first filter.
    // The report counts from 1, so place 0 reads "filter 1" in the text.
    const CASE cases[] = {
        { "no count", BYTES { 1, 0 }, -1, nullptr },
        { "a class this program lacks", unknown_class, 0,
            "filter 1, offset 4: the filter class 'tstq' 'filt' is not one this program has" },
        { "fewer filters than counted", too_many, 1, nullptr },
        { "a count far beyond the stream", huge, 1, nullptr },
        { "a cut filter", BYTES(good.begin(), good.end() - 3), 0, nullptr },
        // The report names the filter's class and the rule's kind whole.
        { "a rule kind the filter lacks", unknown_rule, 0,
            "class 'tstf' 'filt', filter 1, rule 1, offset 36: the rule kind 'ansz' is not one this filter has" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        BYTES_STREAM stream(c.bytes);
        FILTER_LIST list;
        auto* kept = new TEST_FILTER;
        kept->set_name(STRING("kept"));
        list.add(kept);
        FILTER_READ_ERROR error;
        EXPECT_FALSE(list.read_checked(stream, &error));
        EXPECT_EQ(error.filter, c.filter);
        EXPECT_FALSE(error.describe().is_empty());
        if (c.described) {
            EXPECT_EQ(error.describe().to_utf8(), c.described);
        }
        ASSERT_EQ(list.get_count(), 1);
        // Compares the pointer, not the name, so a list that had put an equal filter in place of
        // the old one would fail.
        EXPECT_EQ(list.get(0), kept);
    }
}

TEST(FILTER_LIST, names_copies_apart_with_a_number)
{
    REGISTERED_TEST_FILTER registered;
    // Each filter gets one rule, which lets the test see that a copy brings its rules along.
    const auto named = [](const char* name) {
        auto* filter = new TEST_FILTER;
        filter->set_name(STRING(name));
        filter->add_rule(new TEXT_RULE("x"));
        return filter;
    };
    FILTER_LIST list;
    list.add(named("Strikers"));
    FILTER_LIST imported;
    imported.add(named("Strikers"));
    // The first call finds "Strikers" taken and uses 2. The second finds both names taken and uses
    // 3, although the imported list still holds only the plain name.
    list.add_copies(imported);
    list.add_copies(imported);
    ASSERT_EQ(list.get_count(), 3);
    EXPECT_EQ(list.get(1)->get_name(), STRING("Strikers (2)"));
    EXPECT_EQ(list.get(2)->get_name(), STRING("Strikers (3)"));
    // Both lists delete their own filters, so a copy has to be a separate object.
    EXPECT_NE(list.get(1), imported.get(0));
    EXPECT_EQ(list.get(1)->get_rule_count(), 1);

    FILTER_LIST other;
    other.add(named("X"));
    other.add(named("X (2)"));
    other.add(named("X"));
    // The search meets the X at index 0 first, which is another filter. The number 2 is taken by
    // index 1, so 3 is used.
    other.make_name_unique(other.get(2));
    EXPECT_EQ(other.get(2)->get_name(), STRING("X (3)"));
    // The filter finds itself at index 0, and the search from index 1 on finds no second X, so the
    // name stays.
    other.make_name_unique(other.get(0)); // no other filter is named X now
    EXPECT_EQ(other.get(0)->get_name(), STRING("X"));
    // Giving up "X (2)" frees that number, and the next call can hand it back to the same filter.
    other.get(1)->set_name(STRING("X"));
    other.make_name_unique(other.get(1)); // found after the first X
    EXPECT_EQ(other.get(1)->get_name(), STRING("X (2)"));
    // The start index itself is searched, so 0 leads to index 1, while starting at 2 passes it by
    // and answers -1.
    EXPECT_EQ(other.find_filter(STRING("X (2)"), 0, /*editable_only=*/false), 1);
    EXPECT_EQ(other.find_filter(STRING("X (2)"), 2, /*editable_only=*/false), -1);
}

TEST(FILTER_FILE, a_written_file_is_the_header_and_the_list_and_reads_back)
{
    REGISTERED_TEST_FILTER registered;
    TEMPORARY_FOLDER temporary;
    FOLDER folder(STRING((temporary.path + "/").c_str()));
    FILTER_LIST empty;
    STRING error;
    ASSERT_TRUE(write_filter_file(folder, STRING("none"), SYMBOL(".flt"), empty, error));
    // Read with a plain binary stream and not with FILE_STREAM, so that the header is seen as it
    // lies on disk.
    std::ifstream file(temporary.path + "/none.flt", std::ios::binary);
    // With parentheses instead of braces this line could be taken for a function declaration. The
    // result is the whole file: nine header bytes and the four of the count.
    const BYTES bytes { std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>() };
    // Format 2, byte order 1, the type ".flt" as a code, version 1, flags,
    // then the zero count.
    EXPECT_EQ(bytes, (BYTES { 0x02, 0x01, 't', 'l', 'f', '.', 0x01, 0x00, 0x00, 0, 0, 0, 0 }));

    FILTER_LIST list;
    auto* filter = new TEST_FILTER;
    make_sample(*filter);
    list.add(filter);
    ASSERT_TRUE(write_filter_file(folder, STRING("mine"), SYMBOL(".flt"), list, error));
    FILTER_LIST read;
    // The file is read into a second list, so what is checked below can only have come from the
    // disk.
    ASSERT_TRUE(read_filter_file(folder, STRING("mine"), SYMBOL(".flt"), read, error));
    ASSERT_EQ(read.get_count(), 1);
    EXPECT_EQ(read.get(0)->get_name(), STRING("Ab"));
    EXPECT_EQ(read.get(0)->get_rule_count(), 2);
}

TEST(FILTER_FILE, a_file_that_does_not_open_is_refused_with_the_reason)
{
    // The flag keeps a missing file apart from an empty one, as both cases have no bytes.
    struct CASE {
        const char* what;
        bool present;
        BYTES bytes;
        const char16_t* reason;
    };
    // The expected texts are whole reports. They name the file and the reason but no filter or
    // offset, because the stream failed to open before the list was asked to read.
    const CASE cases[] = {
        { "no file", false, {}, u"filter file mine.flt: the file is missing" },
        { "no byte", true, {}, u"filter file mine.flt: the file is empty" },
        { "cut in the header", true, { 0x02, 0x01, 't', 'l' }, u"filter file mine.flt: the file ends inside its header" },
        { "a .dat file's header", true, { 0x02, 0x01, 't', 'a', 'd', '.', 0x01, 0x00, 0x00, 0, 0, 0, 0 },
            u"filter file mine.flt: the file's header names another type of file" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so the first one finds no file and none meets the file of
        // another.
        TEMPORARY_FOLDER temporary;
        if (c.present) {
            // The inner block closes the stream, and with it flushes the bytes to the file, before
            // the read below opens it.
            std::ofstream file(temporary.path + "/mine.flt", std::ios::binary);
            file.write(reinterpret_cast<const char*>(c.bytes.data()), std::streamsize(c.bytes.size()));
        }
        FOLDER folder(STRING((temporary.path + "/").c_str()));
        FILTER_LIST read;
        STRING error;
        EXPECT_FALSE(read_filter_file(folder, STRING("mine"), SYMBOL(".flt"), read, error));
        EXPECT_EQ(std::u16string(error.view()), c.reason);
    }
}

TEST(FILTER_FILE, a_damaged_file_is_refused_with_its_name_and_place_and_an_unwritable_one_keeps_the_old)
{
    REGISTERED_TEST_FILTER registered;
    TEMPORARY_FOLDER temporary;
    FOLDER folder(STRING((temporary.path + "/").c_str()));
    FILTER_LIST list;
    auto* filter = new TEST_FILTER;
    make_sample(*filter);
    list.add(filter);
    STRING error;
    ASSERT_TRUE(write_filter_file(folder, STRING("mine"), SYMBOL(".flt"), list, error));
    const std::string path = temporary.path + "/mine.flt";
    // The whole file has 9 + 69 = 78 bytes. Cutting two takes the closing zero of the last rule's
    // text, so header, count and class still read and the fault lies inside the first filter.
    std::filesystem::resize_file(path, std::filesystem::file_size(path) - 2);

    FILTER_LIST read;
    // The list holds a filter beforehand; if a refused read emptied it, the count at the end would
    // be 0.
    read.add(new TEST_FILTER);
    EXPECT_FALSE(read_filter_file(folder, STRING("mine"), SYMBOL(".flt"), read, error));
    const std::u16string text(error.view());
    EXPECT_NE(text.find(u"mine.flt"), std::u16string::npos);
    EXPECT_NE(text.find(u"filter 1"), std::u16string::npos);
    EXPECT_NE(text.find(u"offset"), std::u16string::npos);
    EXPECT_EQ(read.get_count(), 1);

    // A folder that cannot be written to: the failure is answered, and the
    // file that was there stays as it was.
    const auto size = std::filesystem::file_size(path);
    // Without write permission on the folder no new file can be made beside the old one, although
    // the old one could still be read.
    std::filesystem::permissions(temporary.path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // An empty list would make a file of 13 bytes, so a replaced file could not have the size of
    // the cut one, 76.
    FILTER_LIST other;
    const bool written_anyway = write_filter_file(folder, STRING("mine"), SYMBOL(".flt"), other, error);
    // Given back before anything is checked, so a failed check cannot leave behind a folder whose
    // files cannot be removed.
    std::filesystem::permissions(temporary.path, std::filesystem::perms::owner_all);
    // The superuser is not held back by permission bits, so the write may succeed for that user
    // and nothing is claimed about it.
    if (getuid() != 0) {
        EXPECT_FALSE(written_anyway);
        EXPECT_FALSE(error.is_empty());
        EXPECT_EQ(std::filesystem::file_size(path), size);
    }
}
