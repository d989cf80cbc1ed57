/*
 * Checks an XML parser and the writer that produces the matching documents, in both cases by
 * comparing exact text. On the parsing side, bytes, strings or streams go into a parser subclass
 * whose overridden callbacks write a log, gather the character data and store reported errors, and
 * the tests then inspect those three records. On the writing side, typed values, lists and ids go
 * through the formatting functions, and the result must match to the last tab and line end. The
 * two halves meet in the four-character property codes, which the writer must spell so that the
 * parser's name lookup gives back the same code. Some tests register words for codes, and that
 * lookup depends on these registrations.
 */
#include "tqos/properties/xml_parser.h"

#include "tqos/properties/colour.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/geometry.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/properties/symbol.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/properties/xml_writer.h"
#include "tqos/tests/properties_test_support.h"
#include "tqos/text/date.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes down every call the parse makes, one line each.
class RECORDING_PARSER : public XML_PARSER {
public:
    void reset() override { log += u"reset\n"; }
    void before_start_element(SYMBOL element, const XML_ATTRIBUTES&) override
    {
        // The "before" prefix keeps this hook apart from start_element in the log, so a test
        // comparing the whole log also fixes the order in which the two are called.
        log += u"before <" + text_of(element.name()) + u">\n";
    }
    void start_element(SYMBOL element, const XML_ATTRIBUTES& attributes) override
    {
        log.append(u"<").append(text_of(element.name()));
        // Attributes are logged in index order with their decoded values and no quotes, so
        // Value='x &amp; y' appears as Value=x & y.
        for (int32_t i = 0; i < attributes.get_count(); ++i)
            log.append(u" ").append(text_of(attributes.name_at(i))).append(u"=").append(text_of(attributes.value_at(i)));
        log += u">\n";
        // Stopping after the element has been logged means the log still shows the element that
        // caused the stop. A default stop_at matches no named element, so parsers that leave it
        // unset run to the end.
        if (element == stop_at)
            stop_with_error(STRING("stopped here"));
    }
    void before_end_element(SYMBOL element) override { log += u"before </" + text_of(element.name()) + u">\n"; }
    void end_element(SYMBOL element) override { log += u"</" + text_of(element.name()) + u">\n"; }
    // Text is appended because it arrives in pieces: the runs on either side of a child element
    // come in separate calls, so "one &lt;<Integer/>two" ends up as "one <two". The text is not
    // null-terminated as far as this method knows, so count alone sets its length.
    void character_data(const char16_t* text, int32_t count) override { characters.append(text, size_t(count)); }
    void parse_finished() override { log += u"finished\n"; }
    void report_error(const STRING& message, const STRING& context, int32_t line) override
    {
        // Each report is added rather than replacing the last, which is what lets the tests prove
        // that a failure is reported exactly once.
        errors.push_back({ text_of(message), text_of(context), line });
    }

    struct ERROR {
        std::u16string message;
        std::u16string context;
        int32_t line;
    };

    std::u16string log;
    std::u16string characters;
    std::vector<ERROR> errors;
    SYMBOL stop_at;
};

// Copies the bytes up to the terminating null without checking that they are UTF-8, so the Latin-1
// case uses it as well. Text containing zero bytes, such as UTF-16, would be cut short here and
// needs utf16_bytes.
BYTES utf8_bytes(const char* text)
{
    return BYTES(text, text + std::char_traits<char>::length(text));
}

// The text's units in the given byte order, with a byte-order mark first
// when asked.
BYTES utf16_bytes(std::u16string_view text, bool big_endian, bool mark)
{
    BYTES bytes;
    // Splits one unit into two bytes: U+0141 becomes 41 01 in little-endian order and 01 41 in
    // big-endian order.
    auto put = [&](char16_t unit) {
        const uint8_t low = uint8_t(unit & 0xFF);
        const uint8_t high = uint8_t(unit >> 8);
        bytes.push_back(big_endian ? high : low);
        bytes.push_back(big_endian ? low : high);
    };
    // The mark goes through the same lambda as the text, so it comes out as FF FE or FE FF to
    // match the byte order that follows.
    if (mark)
        put(0xFEFF);
    for (char16_t unit : text)
        put(unit);
    return bytes;
}

bool parse_bytes(XML_PARSER& parser, const BYTES& bytes)
{
    return parser.parse(bytes.data(), int32_t(bytes.size()));
}

// Starting with text already in the string shows that the writer replaces its output instead of
// appending to it. This matters most for null values, whose expected result is an empty string.
// EXPECT_TRUE is used because the fatal ASSERT macros cannot appear in a function that returns a
// value.
std::u16string written(const TYPED_VALUE& value, int32_t depth, PROPERTY_CODE id)
{
    STRING out("left over");
    EXPECT_TRUE(write_value_xml(out, value, depth, id));
    return text_of(out);
}

}

// [SECTION] Parsing

TEST(XML_PARSER, hands_lower_case_elements_and_attributes_as_written_to_the_reader)
{
    RECORDING_PARSER parser;
    const BYTES document = utf8_bytes("<Record ID=\"abcd\" Value='x &amp; y'>one &lt;<Integer/>two</Record>");
    ASSERT_TRUE(parse_bytes(parser, document));
    // Element names are lower-cased while attribute names keep their case, and an empty element
    // such as <Integer/> still gets all four element calls. The log must match as a whole, so an
    // extra, missing or reordered call fails the test.
    EXPECT_EQ(parser.log,
        u"reset\n"
        u"before <record>\n"
        u"<record ID=abcd Value=x & y>\n"
        u"before <integer>\n"
        u"<integer>\n"
        u"before </integer>\n"
        u"</integer>\n"
        u"before </record>\n"
        u"</record>\n"
        u"finished\n");
    EXPECT_EQ(parser.characters, u"one <two");
    EXPECT_TRUE(parser.errors.empty());
}

TEST(XML_PARSER, reads_every_encoding_a_document_may_come_in)
{
    const std::u16string text = u"<a>\u00e9\u0141\u4e2d</a>";
    struct CASE {
        const char* name;
        BYTES bytes;
    };
    // The three characters need two, two and three bytes in UTF-8 but one unit each in UTF-16, so
    // a wrong choice of decoder changes the text. Without a mark, little-endian UTF-16 has to be
    // recognised from its opening bytes, 3C 00 for "<".
    const CASE cases[] = {
        { "UTF-8", utf8_bytes("<a>\xc3\xa9\xc5\x81\xe4\xb8\xad</a>") },
        { "UTF-8 with a byte-order mark", utf8_bytes("\xef\xbb\xbf<a>\xc3\xa9\xc5\x81\xe4\xb8\xad</a>") },
        { "UTF-16 little-endian, no mark", utf16_bytes(text, /*big_endian=*/false, /*mark=*/false) },
        { "UTF-16 little-endian with mark", utf16_bytes(text, /*big_endian=*/false, /*mark=*/true) },
        { "UTF-16 big-endian with mark", utf16_bytes(text, /*big_endian=*/true, /*mark=*/true) },
        { "UTF-16 with a declaration", utf16_bytes(u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n" + text,
            /*big_endian=*/false, /*mark=*/false) },
        { "Latin-1 by declaration",
            utf8_bytes("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xe9\xa3</a>") },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        RECORDING_PARSER parser;
        ASSERT_TRUE(parse_bytes(parser, c.bytes));
        // Latin-1 has no U+0141 or U+4E2D, so this case carries its own text, in which bytes E9
        // and A3 stand for the code points of the same value.
        if (std::string(c.name) == "Latin-1 by declaration")
            EXPECT_EQ(parser.characters, u"\u00e9\u00a3");
        else
            EXPECT_EQ(parser.characters, u"\u00e9\u0141\u4e2d");
    }
}

TEST(XML_PARSER, parse_string_keeps_every_character)
{
    // Characters beyond Latin-1 reach the reader whole, and a declaration
    // naming another encoding cannot change how the text is read.
    RECORDING_PARSER parser;
    ASSERT_TRUE(parser.parse_string(STRING(u"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a b=\"\u0141\">\u00e9\u4e2d</a>")));
    EXPECT_EQ(parser.characters, u"\u00e9\u4e2d");
    // Attribute values do not pass through character_data, so they have to be looked up in the log
    // to show that they too kept a character beyond Latin-1.
    EXPECT_NE(parser.log.find(u"<a b=\u0141>"), std::u16string::npos);
}

TEST(XML_PARSER, malformed_documents_are_reported_once_with_line_and_context)
{
    struct CASE {
        const char* name;
        const char* document;
        int32_t line;
        const char16_t* context_start; // null: not checked
    };
    const CASE cases[] = {
        { "root never closed", "<record>\n<integer/>\n", 3, nullptr },
        { "cut inside a tag", "<record>\n<integ", 2, nullptr },
        { "mismatched end tag", "<record>\n<list>\n</record>", 3, u"record>" }, // the library points at the name
        { "text after the root", "<a/>\n<b/>", 2, u"<b/>" },
        { "empty document", "", 1, nullptr },
        { "unquoted attribute", "<a b=1/>", 1, nullptr },
        { "undefined entity", "<a>&nope;</a>", 1, nullptr },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        RECORDING_PARSER parser;
        EXPECT_FALSE(parse_bytes(parser, utf8_bytes(c.document)));
        // This check is fatal because the lines below index the first error, which would be out of
        // range if nothing had been reported.
        ASSERT_EQ(parser.errors.size(), 1u);
        EXPECT_FALSE(parser.errors[0].message.empty());
        EXPECT_EQ(parser.errors[0].line, c.line);
        if (c.context_start) {
            // Searching backwards from position 0 can match at the very start alone, so this is a
            // "starts with" test. The context may run on past the expected words.
            EXPECT_EQ(parser.errors[0].context.rfind(c.context_start, 0), 0u)
                << std::string(parser.errors[0].context.begin(), parser.errors[0].context.end());
        }
        // A failed parse must never announce its end, not even for "<a/>\n<b/>", where the first
        // root was complete before the error.
        EXPECT_EQ(parser.log.find(u"finished"), std::u16string::npos);
    }
}

TEST(XML_PARSER, the_context_of_a_utf16_document_is_read_as_utf16)
{
    RECORDING_PARSER parser;
    // The context begins at the name in the mismatched </a> and runs to the end of the input.
    // Taken as single bytes, it would have a zero after each Latin letter and U+0141 would fall
    // apart into two characters.
    EXPECT_FALSE(parse_bytes(parser, utf16_bytes(u"<a>\n<b></a>\u0141", /*big_endian=*/false, /*mark=*/false)));
    ASSERT_EQ(parser.errors.size(), 1u);
    EXPECT_EQ(parser.errors[0].line, 2);
    EXPECT_EQ(parser.errors[0].context, u"a>\u0141");

    RECORDING_PARSER from_string;
    EXPECT_FALSE(from_string.parse_string(STRING(u"<a>\u0141</b>")));
    ASSERT_EQ(from_string.errors.size(), 1u);
    EXPECT_EQ(from_string.errors[0].context, u"b>");
}

TEST(XML_PARSER, one_parser_reads_one_document_after_another)
{
    RECORDING_PARSER parser;
    // This leaves <a> open. Had that state survived, <b/> would be read as its child and the next
    // parse would fail for want of </a>. The log is cleared afterwards so that it holds the two
    // good documents alone, each beginning with its own reset.
    EXPECT_FALSE(parse_bytes(parser, utf8_bytes("<a>")));
    parser.log.clear();
    // A new document, not the continuation of the failed one.
    ASSERT_TRUE(parse_bytes(parser, utf8_bytes("<b/>")));
    ASSERT_TRUE(parser.parse_string(STRING("<c/>")));
    EXPECT_EQ(parser.log,
        u"reset\nbefore <b>\n<b>\nbefore </b>\n</b>\nfinished\n"
        u"reset\nbefore <c>\n<c>\nbefore </c>\n</c>\nfinished\n");
}

TEST(XML_PARSER, a_reader_can_stop_the_parse_with_its_own_message)
{
    RECORDING_PARSER parser;
    parser.stop_at = SYMBOL("deep");
    // The stop happens in the start callback of <deep/>, so the error carries the reader's message
    // and that element's line, 2. The document itself is well formed, which means the failure can
    // come from nothing but the stop.
    EXPECT_FALSE(parse_bytes(parser, utf8_bytes("<a>\n<deep/>\n<after/>\n</a>")));
    ASSERT_EQ(parser.errors.size(), 1u);
    EXPECT_EQ(parser.errors[0].message, u"stopped here");
    EXPECT_EQ(parser.errors[0].line, 2);
    EXPECT_EQ(parser.log.find(u"after"), std::u16string::npos); // nothing after the stop
}

TEST(XML_PARSER, streams_are_read_in_blocks_to_their_end)
{
    // A text run far longer than one block, and an element cut by the block
    // boundary.
    std::string long_text(10000, 'x');
    std::string document = "<a>" + long_text + "<b attribute=\"" + std::string(5000, 'y') + "\"/></a>";
    {
        RECORDING_PARSER parser;
        BYTES_STREAM stream(utf8_bytes(document.c_str()));
        ASSERT_TRUE(parser.parse_stream(stream));
        // The total length is compared because a long run of text may be handed over in several
        // calls. A block dropped or read twice would change the sum.
        EXPECT_EQ(parser.characters.size(), long_text.size());
        EXPECT_NE(parser.log.find(u"finished"), std::u16string::npos);
    }
    {
        // Cut short inside the second block: an error, not a short document.
        RECORDING_PARSER parser;
        BYTES_STREAM stream(utf8_bytes(document.substr(0, 6000).c_str()));
        EXPECT_FALSE(parser.parse_stream(stream));
        EXPECT_EQ(parser.errors.size(), 1u);
    }
    {
        // Checks that a document read from a stream also has its error context decoded as UTF-16,
        // here with the encoding given by a mark.
        RECORDING_PARSER parser;
        BYTES_STREAM stream(utf16_bytes(u"<a>\n</b>", /*big_endian=*/false, /*mark=*/true));
        EXPECT_FALSE(parser.parse_stream(stream));
        ASSERT_EQ(parser.errors.size(), 1u);
        EXPECT_EQ(parser.errors[0].context, u"b>");
    }
}

TEST(XML_PARSER, attribute_names_become_codes_through_registered_words)
{
    // Creating the symbol registers the word with its code. The object is discarded at once, yet
    // the lookups below still find the word, so the registration outlives it.
    SYMBOL("xml test right", four_char_code("rght"));
    struct CASE {
        const char16_t* name;
        PROPERTY_CODE code;
    };
    // Names that are not registered words are cut or padded with spaces to four characters:
    // "alphabet" gives 'alph' and "day" gives 'day '. Numbers are taken as the code itself, in hex
    // or decimal; the bytes 6c 69 6e 6b of the hex case spell 'link'. An empty name gives 0.
    const CASE cases[] = {
        { u"xml test right", four_char_code("rght") },
        { u"XML Test Right", four_char_code("rght") }, // registered words match in any case
        { u"day", four_char_code("day ") },            // others are packed as written
        { u"Red", four_char_code("Red ") },
        { u"alphabet", four_char_code("alph") },
        { u"0x6c696e6b", four_char_code("link") },
        { u"42", 42 },
        { u"", 0 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name)));
        EXPECT_EQ(xml_name_to_code(STRING(c.name)), c.code);
    }
}

// [SECTION] Writing

TEST(XML_WRITER, elements_are_laid_out_by_depth)
{
    struct CASE {
        const char* tag;
        const char* attributes;
        const char* content;
        int32_t depth;
        const char16_t* expected;
    };
    // A depth of -1 means no layout at all, while 0 means no tabs but still a line end. With
    // content, the start and end tags stand on lines of their own, and the content must bring its
    // own tabs and line ends. Attributes must bring their leading space, which
    // format_xml_attribute supplies.
    const CASE cases[] = {
        { "list", "", "", 2, u"\t\t<list/>\r\n" },
        { "list", "", "", -1, u"<list/>" },
        { "list", "", "", 0, u"<list/>\r\n" },
        { "list", " id=\"abcd\"", "<a/>", -1, u"<list id=\"abcd\"><a/></list>" },
        { "record", "", "\t\t<a/>\r\n", 1, u"\t<record>\r\n\t\t<a/>\r\n\t</record>\r\n" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.depth);
        EXPECT_EQ(text_of(format_xml_element(STRING(c.tag), STRING(c.attributes), STRING(c.content), c.depth)),
            c.expected);
    }
    EXPECT_EQ(text_of(format_xml_attribute(STRING("value"), STRING("3"))), u" value=\"3\"");
    // An attribute lacking either its value or its name is left out entirely, so callers can join
    // the results without testing for empty parts.
    EXPECT_EQ(text_of(format_xml_attribute(STRING("value"), STRING())), u"");
    EXPECT_EQ(text_of(format_xml_attribute(STRING(), STRING("3"))), u"");
}

TEST(XML_WRITER, ids_are_written_in_a_form_that_reads_back)
{
    SYMBOL("link", four_char_code("lnes"));
    struct CASE {
        PROPERTY_CODE id;
        const char16_t* expected;
    };
    // A code is written as its four characters when reading them gives the same code back,
    // trailing spaces included, and otherwise as eight hex digits: 'a<b ' is the bytes 61 3c 62
    // 20. 'NULL' stands for no id and writes nothing. Registered words matter too: a plain "link"
    // would be read as 'lnes', so the code 'link' has to go out in hex.
    const CASE cases[] = {
        { four_char_code("NULL"), u"" },
        { four_char_code("valu"), u" id=\"valu\"" },
        { four_char_code("id  "), u" id=\"id  \"" },
        { 1, u" id=\"0x00000001\"" },
        { four_char_code("a<b "), u" id=\"0x613c6220\"" },
        { four_char_code("1234"), u" id=\"0x31323334\"" }, // digits would read as a number
        { four_char_code("0x12"), u" id=\"0x30783132\"" },
        { four_char_code("link"), u" id=\"0x6c696e6b\"" }, // "link" is the word for 'lnes'
        { four_char_code("lnes"), u" id=\"lnes\"" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(text_of(format_xml_id_attribute(c.id)), c.expected);
    }
}

TEST(XML_WRITER, a_setting_is_written_as_the_stored_document)
{
    STRING out;
    ASSERT_TRUE(write_property_list_xml(out, PROPERTY_VALUE_LIST(four_char_code("valu"), int32_t(3)), 0,
        four_char_code("NULL"), STRING("record")));
    EXPECT_EQ(text_of(out), u"<record>\r\n\t<integer id=\"valu\" value=\"3\"/>\r\n</record>\r\n");

    // An empty list shrinks to a single self-closing element. Using the same string again also
    // shows that the earlier document is replaced.
    ASSERT_TRUE(write_property_list_xml(out, PROPERTY_VALUE_LIST(), 1, four_char_code("abcd"), STRING("record")));
    EXPECT_EQ(text_of(out), u"\t<record id=\"abcd\"/>\r\n");
}

TEST(XML_WRITER, each_type_has_its_element)
{
    const PROPERTY_CODE id = four_char_code("abcd");
    TYPED_LIST list;
    list.add_value(TYPED_VALUE(int32_t(1)));
    list.add_value(TYPED_VALUE("two"));
    PROPERTY_VALUE_LIST record(four_char_code("valu"), TYPED_VALUE(true));

    // Values are written at depth -1, so the expected texts hold no tabs or line ends from the
    // layout, and any line break in them comes from the value itself.
    struct CASE {
        const char* name;
        TYPED_VALUE value;
        const char16_t* expected;
    };
    // Rectangles are built from left, top, width and height but written with inclusive edges: 10 +
    // 10 - 1 = 19 and 5 + 20 - 1 = 24, so an empty one ends at -1. Unsigned values above
    // 2147483647 switch to hex, and a real that six decimals would show as zero switches to an
    // exponent. Tabs and line breaks in attributes become references because XML readers turn raw
    // ones into spaces. Text with inner line breaks becomes element content, unless it ends in a
    // blank. A pointer is written as 0 whatever its address.
    const CASE cases[] = {
        { "long", TYPED_VALUE(int32_t(-5)), u"<integer id=\"abcd\" value=\"-5\"/>" },
        { "unsigned", TYPED_VALUE(uint32_t(2147483647u)), u"<unsigned id=\"abcd\" value=\"2147483647\"/>" },
        { "large unsigned", TYPED_VALUE(uint32_t(2147483648u)), u"<unsigned id=\"abcd\" value=\"0x80000000\"/>" },
        { "bool", TYPED_VALUE(false), u"<boolean id=\"abcd\" value=\"false\"/>" },
        { "real", TYPED_VALUE(0.5), u"<real id=\"abcd\" value=\"0.500000\"/>" },
        { "tiny real", TYPED_VALUE(1e-9), u"<real id=\"abcd\" value=\"1.0000000000000001e-09\"/>" },
        { "string", TYPED_VALUE("a<b> & \"c\" 'd'"),
            u"<string id=\"abcd\" value=\"a&lt;&lt;b&gt; &amp; &quot;c&quot; &apos;d&apos;\"/>" },
        { "string with a tab", TYPED_VALUE("a\tb"), u"<string id=\"abcd\" value=\"a&#9;b\"/>" },
        { "empty string", TYPED_VALUE(""), u"<string id=\"abcd\"/>" },
        { "lines", TYPED_VALUE("one\ntwo\r\nthree"), u"<string id=\"abcd\">one\ntwo&#13;\nthree</string>" },
        { "lines with blank ends", TYPED_VALUE("one\ntwo\n"), u"<string id=\"abcd\" value=\"one&#10;two&#10;\"/>" },
        // Characters XML cannot carry, even as character references, are
        // written as "<#x" hex ";" behind one escaped bracket; an ordinary
        // "<" is always doubled, so the form never meets ordinary text.
        { "string with characters XML cannot carry",
            TYPED_VALUE(STRING(u"a\u001bb\u0000c\ufffe\uffff\xd800" u"d\xdc00\xd83d\xde00", 12)),
            u"<string id=\"abcd\" value=\"a&lt;#x1b;b&lt;#x0;c&lt;#xfffe;&lt;#xffff;&lt;#xd800;d&lt;#xdc00;"
            u"\xd83d\xde00\"/>" },
        { "lines with characters XML cannot carry", TYPED_VALUE(u"one\u0001\ntwo"),
            u"<string id=\"abcd\">one&lt;#x1;\ntwo</string>" },
        { "date", TYPED_VALUE(TQ_DATE(1345, 29, 1, 2004, 0)),
            u"<date id=\"abcd\" day=\"29\" month=\"1\" year=\"2004\" hours=\"13\" minutes=\"45\"/>" },
        { "rectangle", TYPED_VALUE(RECTANGLE_BASE<int16_t, int32_t, 32767>(10, 5, 10, 20)),
            u"<rectangle id=\"abcd\" left=\"10\" top=\"5\" right=\"19\" bottom=\"24\"/>" },
        { "empty rectangle", TYPED_VALUE(RECTANGLE_BASE<int16_t, int32_t, 32767>()),
            u"<rectangle id=\"abcd\" left=\"0\" top=\"0\" right=\"-1\" bottom=\"-1\"/>" },
        { "coordinate", TYPED_VALUE(COORDINATE_BASE<int16_t, int32_t>(-3, 7)),
            u"<coordinate id=\"abcd\" x=\"-3\" y=\"7\"/>" },
        { "colour", TYPED_VALUE(COLOUR(0x80FF1002)),
            u"<colour id=\"abcd\" red=\"255\" green=\"16\" blue=\"2\" alpha=\"128\"/>" },
        { "large", TYPED_VALUE(int64_t(-9000000000)), u"<large id=\"abcd\" value=\"-9000000000\"/>" },
        { "pointer", TYPED_VALUE(static_cast<const void*>(&list)), u"<pointer id=\"abcd\" value=\"0\"/>" },
        { "typed list", TYPED_VALUE(list),
            u"<list id=\"abcd\"><integer value=\"1\"/><string value=\"two\"/></list>" },
        { "property list", TYPED_VALUE(record),
            u"<record id=\"abcd\"><boolean id=\"valu\" value=\"true\"/></record>" },
        { "null", TYPED_VALUE(), u"" },
        // A named colour's reference, as the description reader takes it.
        { "symbol", TYPED_VALUE(SYMBOL("name")), u"<colour id=\"abcd\" name=\"name\"/>" },
        { "null symbol", TYPED_VALUE(SYMBOL()), u"" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(written(c.value, -1, id), c.expected);
    }
}

TEST(XML_WRITER, nested_values_are_indented_one_level_deeper)
{
    TYPED_LIST list;
    list.add_value(TYPED_VALUE("x\ny"));
    PROPERTY_VALUE_LIST record(four_char_code("list"), TYPED_VALUE(list));
    // Depth rises by one for each level, from 1 for the record to 3 for the string. Text with line
    // breaks is inserted exactly as it is, without indentation, so the closing tag's tabs follow
    // directly after "y".
    EXPECT_EQ(written(TYPED_VALUE(record), 1, four_char_code("NULL")),
        u"\t<record>\r\n"
        u"\t\t<list id=\"list\">\r\n"
        u"\t\t\t<string>\r\nx\ny\t\t\t</string>\r\n"
        u"\t\t</list>\r\n"
        u"\t</record>\r\n");
}

TEST(XML_WRITER, a_document_too_long_for_a_string_is_flagged)
{
    // 9000 brackets escape to 72000 units.
    STRING out;
    EXPECT_FALSE(write_value_xml(out, TYPED_VALUE(STRING(std::u16string(9000, u'<').c_str())), 0, four_char_code("valu")));

    PROPERTY_VALUE_LIST big;
    // Each string of 30000 units fits by itself, so the failure has to be noticed while the parts
    // are joined: three make 90000 units before any markup.
    for (int32_t i = 0; i < 3; ++i)
        big.add(PROPERTY_CODE(i), TYPED_VALUE(STRING(std::u16string(30000, u'a').c_str())));
    EXPECT_FALSE(write_property_list_xml(out, big, 0, four_char_code("NULL"), STRING("record")));

    // With one entry gone, 60000 units of text and their markup fit again, which also shows that a
    // failed write does not spoil the output string for the next one.
    big.remove(0);
    EXPECT_TRUE(write_property_list_xml(out, big, 0, four_char_code("NULL"), STRING("record")));
}
