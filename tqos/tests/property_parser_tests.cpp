/*
 * Checks the XML reader for property lists from two sides. Hand-written documents go through
 * read_document, which leaves the parsed list, the outcome and the caught report boxes in a
 * READING. Lists built in memory go through settings_round_trip, which writes them with
 * write_property_list_xml, turns the text into UTF-16 bytes and parses those. The tests then look
 * entries up by four-character code, or compare the list read back with the one written.
 */
#include "tqos/properties/property_parser.h"

#include "tqos/properties/colour.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/geometry.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/properties/symbol.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/properties/xml_writer.h"
#include "tqos/system/folder.h"
#include "tqos/tests/properties_test_support.h"
#include "tqos/text/date.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using RECTANGLE = RECTANGLE_BASE<int16_t, int32_t, 32767>;
using COORDINATE = COORDINATE_BASE<int16_t, int32_t>;

// An element without an id files its value under a default code: the boolean without one is looked
// up under VALU, the string without one under TEXT.
constexpr PROPERTY_CODE VALU = four_char_code("valu");
constexpr PROPERTY_CODE TEXT = four_char_code("text");
constexpr PROPERTY_CODE NO_ID = four_char_code("NULL");

// The result of reading a UTF-8 document; `well_formed` says how the parse
// went. Boxes are caught, not shown.
struct READING {
    PROPERTY_VALUE_LIST result;
    bool well_formed = false;
    // In place from the moment the READING is made, so it catches boxes raised during the parse
    // and can still be read afterwards. Where a test holds two READINGs at once, the later one is
    // expected to catch the boxes of its own parse.
    REPORT_CAPTURE boxes;
};

// The caller makes the READING first, so that its capture covers the parse. The result is taken
// whether or not the parse succeeded, because a malformed document still yields the entries read
// before the fault.
void read_document(READING& reading, const std::string& document, const char* file_name = "")
{
    PROPERTY_PARSER parser;
    parser.set_file_name(STRING(file_name));
    reading.well_formed = parser.parse(document.data(), int32_t(document.size()));
    reading.result = parser.result();
}

// Writes the list as a settings document (declaration, UTF-16 in memory
// order) and reads it back.
PROPERTY_VALUE_LIST settings_round_trip(const PROPERTY_VALUE_LIST& list, int32_t depth)
{
    STRING body;
    // EXPECT and not ASSERT, here and below: ASSERT returns without a value, which a function that
    // returns a list cannot do. After a failed write the parse is therefore still tried.
    EXPECT_TRUE(write_property_list_xml(body, list, depth, NO_ID, STRING("record")));
    // The declaration has to name UTF-16, since the loop below produces two bytes for each unit.
    const STRING document = STRING("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n") + body;
    BYTES bytes;
    // The low byte goes first and no byte order mark is put in front: U+0141 becomes the bytes 41
    // 01. Each unit is split by itself, so half of a surrogate pair passes through unchanged as
    // well.
    for (int32_t i = 0; i < document.get_length(); ++i) {
        bytes.push_back(uint8_t(document.char_at(i) & 0xFF));
        bytes.push_back(uint8_t(document.char_at(i) >> 8));
    }
    // Made after the write, so the check for no boxes covers the parse alone.
    REPORT_CAPTURE boxes;
    PROPERTY_PARSER parser;
    EXPECT_TRUE(parser.parse(bytes.data(), int32_t(bytes.size())));
    EXPECT_TRUE(boxes.boxes.empty());
    return parser.result();
}

}

// [SECTION] Reading description elements

TEST(PROPERTY_PARSER, reads_values_into_the_enclosing_record)
{
    READING reading;
    read_document(reading,
        "<record name=\"Main\">\n"
        "  <integer id=\"widt\" value=\"12\"/>\n"
        "  <string/>\n"
        "  <record id=\"abcd\"><boolean value=\"Yes\"/></record>\n"
        "  <list id=\"list\"><integer id=\"a   \" value=\"1\"/><integer value=\"2\"/><integer id=\"a   \" value=\"3\"/></list>\n"
        "  <real id=\"real\" value=\"2.5\"/>\n"
        "  <integer id=\"none\"/>\n"
        "</record>");
    ASSERT_TRUE(reading.well_formed);
    const PROPERTY_VALUE_LIST& result = reading.result;

    // Numbers stay the text written; they are read when used.
    EXPECT_EQ(result.get(four_char_code("widt")).type_id(), TYPED_VALUE::TYPE_STRING);
    EXPECT_EQ(result.get(four_char_code("widt")).as_long(), 12);
    EXPECT_EQ(text_of(result.get(four_char_code("name")).as_string()), u"Main");
    // The type check tells an empty string that is present from a missing entry, which would
    // answer with the null type.
    EXPECT_EQ(result.get(TEXT).type_id(), TYPED_VALUE::TYPE_STRING); // a string without id or text
    EXPECT_TRUE(result.get(TEXT).as_string().is_empty());

    // A nested record keeps its id among its own entries.
    const PROPERTY_VALUE_LIST& nested = result.get(four_char_code("abcd")).as_property_list();
    EXPECT_EQ(nested.get(four_char_code("id  ")).as_unsigned_long(), four_char_code("abcd"));
    EXPECT_TRUE(nested.get(VALU).as_bool());

    // List items lose their ids and keep their order.
    const TYPED_LIST& list = result.get(four_char_code("list")).as_typed_list();
    ASSERT_EQ(list.get_count(), 3);
    // Two of the items carry the same id and both are still there: the value i + 1 stands at index
    // i.
    for (int16_t i = 0; i < 3; ++i)
        EXPECT_EQ(list.value_at(i).as_long(), i + 1);

    EXPECT_EQ(result.get(four_char_code("real")).as_real(), 2.5);
    EXPECT_FALSE(result.has(four_char_code("none"))); // no value: nothing added
}

TEST(PROPERTY_PARSER, joins_and_trims_text)
{
    struct CASE {
        const char* element;
        const char16_t* text;
    };
    // In the first row the attribute comes before the content, and the blank that opens the
    // content stays because only the ends of the joined text are trimmed. The last row takes two
    // steps: the entities turn the attribute into a<<b <<<< c, then each pair of < becomes one,
    // which gives a<b << c.
    const CASE cases[] = {
        { "<string value=\"Hello\"> World</string>", u"Hello World" },
        { "<string>\n\t\tOn its own line\n\t</string>", u"On its own line" },
        { "<string>One&#10;Two &amp; three</string>", u"One\nTwo & three" }, // pieces join exactly
        { "<string value=\"  kept  \"/>", u"  kept  " },                     // an attribute alone is exact
        { "<string value=\"a&lt;&lt;b &lt;&lt;&lt;&lt; c\"/>", u"a<b << c" },   // the writer's doubling undone
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.element);
        READING reading;
        read_document(reading, std::string("<record>") + c.element + "</record>");
        ASSERT_TRUE(reading.well_formed);
        EXPECT_EQ(text_of(reading.result.get(TEXT).as_string()), c.text);
    }

    // Text directly inside a record: each piece trimmed, joined without
    // blanks.
    READING reading;
    // The entity splits the text, so "first " and "&" are separate pieces and the blank between
    // them is trimmed away. The integer element in the middle does not end the text: "second" is
    // still joined on.
    read_document(reading, "<record>\n  first &amp;\n  <integer value=\"1\"/>\n  second\n</record>");
    EXPECT_EQ(text_of(reading.result.get(TEXT).as_string()), u"first&second");
}

TEST(PROPERTY_PARSER, reads_rectangles_colours_and_dates_from_their_attributes)
{
    READING reading;
    read_document(reading,
        "<record>"
        "<rectangle id=\"r1  \" left=\"10\" right=\"19\" top=\"5\" bottom=\"24\"/>"
        "<rectangle id=\"r2  \" width=\"30\" height=\"40\"/>"
        "<rectangle id=\"r3  \" left=\"10\" top=\"-5\"/>"
        "<colour id=\"c1  \" red=\"255\" green=\"0\" blue=\"0\"/>"
        "<colour id=\"c2  \" red=\"255\" green=\"0\" blue=\"0\" alpha=\"128\"/>"
        "<date id=\"d1  \" day=\"1\" month=\"0\" year=\"2004\"/>"
        "<date id=\"d2  \" day=\"1\" month=\"0\" year=\"2004\" hours=\"18\" minutes=\"30\"/>"
        "<date id=\"d3  \" day=\"1\" year=\"2004\"/>"
        "<coordinate id=\"xy  \" x=\"-3\" y=\"7\"/>"
        "<large id=\"big \" value=\"-9000000000\"/>"
        "</record>");
    ASSERT_TRUE(reading.well_formed);
    const PROPERTY_VALUE_LIST& result = reading.result;
    // The attributes name edges that belong to the rectangle, while the constructor takes left,
    // top, width and height. The width is 19 - 10 + 1 = 10 and the height 24 - 5 + 1 = 20.
    EXPECT_EQ(result.get(four_char_code("r1  ")).as_rectangle(), RECTANGLE(10, 5, 10, 20));
    EXPECT_EQ(result.get(four_char_code("r2  ")).as_rectangle(), RECTANGLE(0, 0, 30, 40));
    // The edges start from an empty rectangle at 0, 0, whose right and bottom are -1. Moving the
    // top to -5 gives the height -1 + 5 + 1 = 5; moving the left to 10 would give the width -10,
    // which comes out as 0.
    EXPECT_EQ(result.get(four_char_code("r3  ")).as_rectangle(), RECTANGLE(10, -5, 0, 5)); // edges moved, right kept
    // The top byte is alpha. Without the attribute the colour is opaque, FF; with alpha 128 it is
    // 80.
    EXPECT_EQ(result.get(four_char_code("c1  ")).as_colour(), COLOUR(0xFFFF0000));
    EXPECT_EQ(result.get(four_char_code("c2  ")).as_colour(), COLOUR(0x80FF0000));

    // Months count from 0, so month 0 is January, and the day of the year counts from 0 too,
    // although the day of the month starts at 1. Without hours the date has no time at all, which
    // is not the same as midnight.
    const TQ_DATE& first_of_january = result.get(four_char_code("d1  ")).as_date();
    EXPECT_EQ(first_of_january.get_day_of_year(), 0);
    EXPECT_EQ(first_of_january.get_year(), 2004);
    EXPECT_EQ(first_of_january.get_time(), TQ_DATE::NO_TIME);
    // The time is one number made of hours * 100 + minutes: 18 * 100 + 30 = 1830.
    EXPECT_EQ(result.get(four_char_code("d2  ")).as_date().time_of_day(), 1830);
    // A month left out must not be taken as 0, because 0 is a real month.
    EXPECT_FALSE(result.has(four_char_code("d3  "))); // no month: no date

    EXPECT_EQ(result.get(four_char_code("xy  ")).as_coordinate(), COORDINATE(-3, 7));
    // The value does not fit in 32 bits, so it would come back changed if it passed through a long
    // on the way.
    EXPECT_EQ(result.get(four_char_code("big ")).as_large(), -9000000000);
}

TEST(PROPERTY_PARSER, turns_attribute_names_and_ids_into_codes)
{
    READING reading;
    read_document(reading,
        "<RECORD>"
        "<integer ID=\"0x61626364\" Value=\"1\"/>"
        "<integer id=\"wxyz\" Red=\"7\" value=\"2\"/>"
        "<record id=\"nest\" Red=\"7\" red=\"8\"/>"
        "</RECORD>");
    ASSERT_TRUE(reading.well_formed);
    // "Value" is the registered word "value"; the hexadecimal id is 'abcd'.
    EXPECT_EQ(reading.result.get(four_char_code("abcd")).as_long(), 1);
    // The extra Red attribute does not disturb the integer: its value is the 2 from the value
    // attribute, not the 7.
    EXPECT_EQ(reading.result.get(four_char_code("wxyz")).as_long(), 2);
    // An unregistered name keeps its case when packed.
    const PROPERTY_VALUE_LIST& nested = reading.result.get(four_char_code("nest")).as_property_list();
    // A blank fills the fourth place, so the two names pack to 'Red ' and 'red ', and one record
    // holds both entries.
    EXPECT_EQ(nested.get(four_char_code("Red ")).as_long(), 7);
    EXPECT_EQ(nested.get(four_char_code("red ")).as_long(), 8);
}

TEST(PROPERTY_PARSER, skips_unknown_elements_with_everything_inside)
{
    READING reading;
    read_document(reading,
        "<record>"
        "<PANEL id=\"pane\"><integer id=\"lost\" value=\"1\"/><record id=\"gone\"/>text</PANEL>"
        "<integer id=\"kept\" value=\"2\"/>"
        "<pointer id=\"ptr \" value=\"0\"/>"
        "</record>");
    ASSERT_TRUE(reading.well_formed);
    // One entry in all: neither the elements nor the text inside PANEL leak into the enclosing
    // record, and the pointer element adds nothing either.
    EXPECT_EQ(reading.result.get_count(), 1);
    EXPECT_EQ(reading.result.get(four_char_code("kept")).as_long(), 2);

    // A value with nothing around it has nowhere to go.
    READING lone;
    read_document(lone, "<integer id=\"lone\" value=\"1\"/>");
    // The document is good XML, so the parse succeeds even though the result is empty; success
    // alone does not promise any entries.
    EXPECT_TRUE(lone.well_formed);
    EXPECT_TRUE(lone.result.is_empty());
}

// [SECTION] Malformed documents

TEST(PROPERTY_PARSER, a_malformed_document_is_shown_once_and_keeps_what_was_read)
{
    READING reading;
    read_document(reading,
        "<record>\n"
        "<integer id=\"one \" value=\"1\"/>\n"
        "<record id=\"open\"><list></record>\n"
        "<integer id=\"two \" value=\"2\"/>\n",
        "panels/test");
    EXPECT_FALSE(reading.well_formed);
    EXPECT_EQ(reading.result.get(four_char_code("one ")).as_long(), 1);
    EXPECT_FALSE(reading.result.has(four_char_code("two ")));
    // The outermost record is never closed either, but parsing ends at the first fault, so there
    // is one box and not two.
    ASSERT_EQ(reading.boxes.boxes.size(), 1u);
    EXPECT_EQ(reading.boxes.boxes[0].title, u"XML parsing error!");
    // Below the message stands the document from the fault onwards. It begins at "record>", just
    // behind the "</" of the closing tag that does not match, and runs to the end of the text.
    EXPECT_EQ(reading.boxes.boxes[0].text, u"mismatched tag at line 3 of panels/test\n\nrecord>\n"
                                           u"<integer id=\"two \" value=\"2\"/>\n");
}

TEST(PROPERTY_PARSER, refuses_elements_nested_too_deep)
{
    auto nested = [](int depth) {
        std::string document;
        for (int i = 0; i < depth; ++i)
            document += "<record id=\"deep\">";
        for (int i = 0; i < depth; ++i)
            document += "</record>";
        return document;
    };

    READING deep_enough;
    // Exactly the largest depth is still accepted; the limit counts the outermost record as well.
    read_document(deep_enough, nested(PROPERTY_PARSER::LARGEST_DEPTH));
    EXPECT_TRUE(deep_enough.well_formed);
    // Starts at 1 because the outermost record is the result itself and not an entry in it. With a
    // limit of 200 the loop takes 199 steps, and the innermost record, which has no 'deep' entry,
    // ends it. The pointer leads into deep_enough.result, which must stay unchanged meanwhile.
    int depth = 1;
    for (const PROPERTY_VALUE_LIST* list = &deep_enough.result; list->has(four_char_code("deep"));
         list = &list->get(four_char_code("deep")).as_property_list())
        ++depth;
    EXPECT_EQ(depth, PROPERTY_PARSER::LARGEST_DEPTH);

    READING too_deep;
    read_document(too_deep, nested(100000));
    EXPECT_FALSE(too_deep.well_formed);
    ASSERT_EQ(too_deep.boxes.boxes.size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the text begins with these words. What follows them is left unchecked.
    EXPECT_EQ(too_deep.boxes.boxes[0].text.rfind(u"elements nested more than 200 deep at line 1 of ", 0), 0u);
}

// [SECTION] Round trips through the writer

TEST(PROPERTY_PARSER, reads_back_every_value_the_writer_writes)
{
    TYPED_LIST inner;
    inner.add_value(TYPED_VALUE(int32_t(1)));
    inner.add_value(TYPED_VALUE("two"));
    TYPED_LIST list;
    list.add_value(TYPED_VALUE(inner));
    list.add_value(TYPED_VALUE(RECTANGLE(1, 2, 3, 4)));

    // 0.25 has an exact binary form, so it can be compared with == after the round trip.
    PROPERTY_VALUE_LIST nested(four_char_code("deep"), TYPED_VALUE(0.25));
    PROPERTY_VALUE_LIST original;
    original.add(four_char_code("long"), TYPED_VALUE(int32_t(-70000)));
    // Above the largest int32_t, so it would come back negative if it were written as a signed
    // long.
    original.add(four_char_code("unsi"), TYPED_VALUE(uint32_t(0x80000001u)));
    original.add(four_char_code("bool"), TYPED_VALUE(true));
    // 0.1 has no exact binary form and 1e-300 would vanish with a fixed number of decimals, so
    // both come back equal only if enough digits are written.
    original.add(four_char_code("real"), TYPED_VALUE(0.1));
    original.add(four_char_code("tiny"), TYPED_VALUE(1e-300));
    original.add(four_char_code("text"), TYPED_VALUE(u"\u0141\u00f3d\u017a <b> & \"q\""));
    // 23:45 on 31 December 1999, as month 11 is December. The next entry is a leap day, 29
    // February 2004, without a time.
    original.add(four_char_code("date"), TYPED_VALUE(TQ_DATE(2345, 31, 11, 1999, 0)));
    original.add(four_char_code("nodt"), TYPED_VALUE(TQ_DATE(TQ_SHORT_DATE(29, 1, 2004, 0))));
    // The width is negative here and has to survive; the coordinate after it uses both ends of the
    // int16_t range.
    original.add(four_char_code("rect"), TYPED_VALUE(RECTANGLE(-5, 30000, -3, 7)));
    original.add(four_char_code("coor"), TYPED_VALUE(COORDINATE(-32768, 32767)));
    // The four bytes all differ, so a mix-up of two channels would show.
    original.add(four_char_code("colr"), TYPED_VALUE(COLOUR(0x01020304)));
    original.add(four_char_code("larg"), TYPED_VALUE(int64_t(INT64_MIN)));
    original.add(four_char_code("list"), TYPED_VALUE(list));
    original.add(four_char_code("reco"), TYPED_VALUE(nested));
    original.add(four_char_code("1234"), TYPED_VALUE(int32_t(5))); // an id of digits
    original.add(four_char_code("fold"), TYPED_VALUE(FOLDER(STRING("/"))));

    // What is read back must be the same whichever depth the writer is given.
    for (int32_t depth : { 0, 3, -1 }) {
        SCOPED_TRACE(depth);
        const PROPERTY_VALUE_LIST back = settings_round_trip(original, depth);
        // The loop below walks the original only, so this count is what catches an entry too many
        // in the list read back.
        EXPECT_EQ(back.get_count(), original.get_count());
        // The original decides equality: a long equals the text of its
        // digits, which is how numbers come back.
        for (int16_t i = 0; i < original.get_count(); ++i) {
            const PROPERTY_CODE code = original.id_at(i);
            SCOPED_TRACE(testing::Message() << "code " << std::hex << code);
            ASSERT_TRUE(back.has(code));
            // The parser used here keeps record ids, so this record returns with an additional 'id
            // ' entry and would not equal the original. Its one real entry is compared instead.
            if (code == four_char_code("reco"))
                EXPECT_EQ(back.get(code).as_property_list().get(four_char_code("deep")).as_real(), 0.25);
            else
                EXPECT_TRUE(original.value_at(i) == back.get(code));
        }
        const TYPED_LIST& list_back = back.get(four_char_code("list")).as_typed_list();
        ASSERT_EQ(list_back.get_count(), 2);
        EXPECT_EQ(list_back.value_at(0).as_typed_list().value_at(1).as_string(), STRING("two"));
        EXPECT_EQ(list_back.value_at(1).as_rectangle(), RECTANGLE(1, 2, 3, 4));
    }
}

TEST(PROPERTY_PARSER, texts_come_back_exactly)
{
    // Many of these would be changed by ordinary XML rules or by the trimming of content: a parser
    // turns \r\n and \r into \n, makes blanks of tabs and line breaks in an attribute, and blanks
    // at the ends of content are cut off.
    const char16_t* const texts[] = {
        u"plain",
        u"",
        u"a<b>c",
        u"<<",
        u"[comment]like & 'quoted' \"text\"",
        u"  blanks at both ends  ",
        u"tab\there",
        u"\ttab first",
        u"one\ntwo",
        u"one\r\ntwo\rthree",
        u"\nline break first",
        u"line break last\n",
        u"<%date#1-day>\n<%date#1-short>\n<%date#1-time>",
        u"\u0141\u00f3d\u017a \u4e2d\u6587",
    };
    for (const char16_t* text : texts) {
        // A label for the trace only. Each unit is cut down to one char, so the last text looks
        // garbled there; the comparison below uses whole units.
        SCOPED_TRACE(std::string(text, text + std::char_traits<char16_t>::length(text)));
        for (int32_t depth : { 0, -1 }) {
            PROPERTY_VALUE_LIST setting(VALU, TYPED_VALUE(text));
            // Written and read twice: a text must not drift from save to save.
            PROPERTY_VALUE_LIST back = settings_round_trip(settings_round_trip(setting, depth), depth);
            EXPECT_EQ(text_of(back.get(VALU).as_string()), text);
        }
    }
}

TEST(PROPERTY_PARSER, characters_xml_cannot_carry_come_back_exactly)
{
    // Strings with a length and not plain pointers, because one text starts with a zero unit,
    // which would end it at once. XML 1.0 cannot hold units such as 1B, FFFE or half of a
    // surrogate pair, not even as a character reference, so they need a written form of their own.
    // A < in the text is doubled on writing, which keeps the plain text <#x1b; apart from that
    // form.
    const std::u16string texts[] = {
        u"folder\u001b[1mname",
        std::u16string(1, u'\0') + u"a zero unit first",
        u"\u0001\u0002\u0008\u000b\u000c\u000e\u001f\u007f",
        u"\ufffe and \uffff",
        u"\xd800" u"a high surrogate alone",
        u"a low surrogate alone\xdc00",
        u"\xdc00\xd800",       // a pair the wrong way round
        u"\xd800\xd83d\xde00", // a lone half, then a real pair
        u"\xd83d\xde00",       // a real pair stays as it is
        u"one\u001b\ntwo\u0001", // several lines: written as content
        u"\u001b\n",           // several lines with a blank end
        // Ordinary text that looks like the written form of such a unit.
        u"<#x1b;",
        u"<<#x1b;",
        u"<<<#x1b;>",
        u"&lt;#x1b;",
        u"<#x41;",
        u"<#xd800;",
        u"<#x;",
        u"<#x1b",
        u"<\u001b<",
    };
    for (const std::u16string& text : texts) {
        SCOPED_TRACE(testing::PrintToString(text));
        for (int32_t depth : { 0, -1 }) {
            // One entry that XML cannot carry as it is must not cost the
            // others their place either.
            PROPERTY_VALUE_LIST setting(VALU, TYPED_VALUE(STRING(text.data(), int32_t(text.size()))));
            setting.add(TEXT, TYPED_VALUE("beside it"));
            PROPERTY_VALUE_LIST back = settings_round_trip(settings_round_trip(setting, depth), depth);
            EXPECT_EQ(text_of(back.get(VALU).as_string()), text);
            EXPECT_EQ(text_of(back.get(TEXT).as_string()), u"beside it");
        }
    }
}

TEST(PROPERTY_PARSER, settings_documents_read_back_with_the_entries_written)
{
    // A description file's record holds its own id as an entry; a list the
    // program wrote for itself must not gain one each time it is read.
    PROPERTY_VALUE_LIST innermost(four_char_code("x   "), TYPED_VALUE(int32_t(1)));
    PROPERTY_VALUE_LIST inner(four_char_code("innr"), TYPED_VALUE(innermost));
    // Here 'id  ' is an entry of the list's own, with the value 7. It has to survive even though
    // the parser is told not to add record ids.
    PROPERTY_VALUE_LIST with_own_id(four_char_code("id  "), TYPED_VALUE(uint32_t(7)));
    PROPERTY_VALUE_LIST original(four_char_code("outr"), TYPED_VALUE(inner));
    original.add(four_char_code("ownd"), TYPED_VALUE(with_own_id));

    PROPERTY_VALUE_LIST back = original;
    // Each round starts from the result of the one before, so an entry gained on every reading
    // would add up and show.
    for (int32_t round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        STRING body;
        // The list is wrapped as the value of VALU, which makes it a nested record like the lists
        // inside it; it is taken out again under the same code after the parse.
        ASSERT_TRUE(write_property_list_xml(body, PROPERTY_VALUE_LIST(VALU, TYPED_VALUE(back)), 0, NO_ID,
            STRING("record")));
        PROPERTY_PARSER parser;
        // Has to come before the parse. With ids kept, the record 'outr' would return with two
        // entries instead of one.
        parser.set_record_ids_kept(false);
        ASSERT_TRUE(parser.parse_string(body));
        back = parser.result().get(VALU).as_property_list();
        // The original stands on the left because the left values decide how the two are compared,
        // and its longs come back as text.
        EXPECT_TRUE(original.equals(back));
        EXPECT_EQ(back.get(four_char_code("outr")).as_property_list().get_count(), 1);
        EXPECT_EQ(back.get(four_char_code("ownd")).as_property_list().get(four_char_code("id  ")).as_long(), 7);
    }
    // Description files keep the id entry.
    READING reading;
    read_document(reading, "<record><record id=\"abcd\"/></record>");
    const PROPERTY_VALUE_LIST& record = reading.result.get(four_char_code("abcd")).as_property_list();
    EXPECT_EQ(record.get(four_char_code("id  ")).as_unsigned_long(), four_char_code("abcd"));
}

TEST(PROPERTY_PARSER, an_id_that_is_a_registered_word_reads_back_as_itself)
{
    // From here on the word "link" stands for the code 'lnes'. If an id were looked up as a word
    // on reading, the entry 'link' would come back under 'lnes' and collide with the second entry;
    // both must keep their own code and value.
    SYMBOL("link", four_char_code("lnes"));
    PROPERTY_VALUE_LIST original(four_char_code("link"), TYPED_VALUE(int32_t(1)));
    original.add(four_char_code("lnes"), TYPED_VALUE(int32_t(2)));
    const PROPERTY_VALUE_LIST back = settings_round_trip(original, 0);
    EXPECT_EQ(back.get(four_char_code("link")).as_long(), 1);
    EXPECT_EQ(back.get(four_char_code("lnes")).as_long(), 2);
}
