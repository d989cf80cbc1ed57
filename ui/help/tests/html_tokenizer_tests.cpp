/*
 * Feeds short pages to the tokenizer through its C-style interface and compares what comes back
 * with tables of expected events, error codes and line numbers. A fixture hooks one static
 * callback for each kind of event; the tokenizer hands each callback the recorder it was created
 * with, so a parse leaves an ordered log of strings. Loops that parse build a fresh fixture for
 * each row, so neither log nor error code carries over from one row to the next. The remaining
 * checks call the interface with null objects, null handlers, a damaged object or codes beyond the
 * table.
 */
#include "ui/help/html_tokenizer.h"
#include "ui/help/html_tokenizer_state.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Characters outside ASCII are written "<XXXX>", so a failure shows them.
std::string readable(const char16_t* text)
{
    // The text must end in a zero character, and nothing after the first zero is seen. The bounds
    // leave out control characters and 127: "h", 0xE9 and a line feed come out as "h<00E9><000A>".
    // A real "<" is printable and passes unchanged.
    std::string out;
    for (; *text; ++text) {
        if (*text >= 32 && *text < 127) {
            out += char(*text);
            continue;
        }
        // A char16_t needs at most four hex digits, so "<", the digits, ">" and the terminator
        // take seven of the eight bytes.
        char code[8];
        std::snprintf(code, sizeof code, "<%04X>", unsigned(*text));
        out += code;
    }
    return out;
}

// Every handler writes one line into the log; `stop_at` makes the handler
// whose line it is answer false.
struct RECORDER {
    std::vector<std::string> log;
    // Left empty it matches no line, because every handler puts a prefix before its text; the
    // parse then runs to its end.
    std::string stop_at;

    bool note(const std::string& line)
    {
        // The line is logged before it is compared, so the event that refuses is itself the last
        // one in the log.
        log.push_back(line);
        return line != stop_at;
    }
    // The cast is unchecked: `data` has to be the RECORDER pointer that was given to
    // html_tokenizer_create.
    static RECORDER& of(void* data) { return *static_cast<RECORDER*>(data); }

    // The prefixes keep the kinds apart in one flat log: "<p" is a start tag, "/p" an end tag,
    // "@a=b" an attribute and "!x" a declaration. The expected lists below are written in this
    // notation.
    static bool document_start(void* data) { return of(data).note("begin"); }
    static bool document_end(void* data) { return of(data).note("end"); }
    static bool text(void* data, const char16_t* run) { return of(data).note("text:" + readable(run)); }
    static bool start_tag(void* data, const char16_t* name) { return of(data).note("<" + readable(name)); }
    static bool end_tag(void* data, const char16_t* name) { return of(data).note("/" + readable(name)); }
    static bool attribute(void* data, const char16_t* name, const char16_t* value)
    {
        return of(data).note("@" + readable(name) + "=" + readable(value));
    }
    static bool comment(void* data, const char16_t* body) { return of(data).note("comment:" + readable(body)); }
    static bool declaration(void* data, const char16_t* body) { return of(data).note("!" + readable(body)); }
};

// A tokenizer with every handler of the recorder hooked.
struct HOOKED {
    // The recorder's address becomes the `data` argument of each callback, so the fixture has to
    // stay where it was built for as long as its tokenizer is used.
    HOOKED() : tokenizer(html_tokenizer_create(&recorder))
    {
        html_tokenizer_set_document_start_handler(tokenizer, RECORDER::document_start);
        html_tokenizer_set_document_end_handler(tokenizer, RECORDER::document_end);
        html_tokenizer_set_text_handler(tokenizer, RECORDER::text);
        html_tokenizer_set_start_tag_handler(tokenizer, RECORDER::start_tag);
        html_tokenizer_set_end_tag_handler(tokenizer, RECORDER::end_tag);
        html_tokenizer_set_attribute_handler(tokenizer, RECORDER::attribute);
        html_tokenizer_set_comment_handler(tokenizer, RECORDER::comment);
        html_tokenizer_set_declaration_handler(tokenizer, RECORDER::declaration);
    }
    ~HOOKED() { html_tokenizer_free(tokenizer); }

    bool parse(const std::vector<uint8_t>& bytes)
    {
        return html_tokenizer_parse(tokenizer, bytes.data(), uint32_t(bytes.size()));
    }
    // Each char becomes one byte, and the length comes from the string, not from a terminator. A
    // page given this way is read as 8-bit text unless its first two bytes are a UTF-16 mark.
    bool parse(const std::string& text) { return parse(std::vector<uint8_t>(text.begin(), text.end())); }
    int32_t code() const { return html_tokenizer_get_error_code(tokenizer); }

    // Declared before `tokenizer` because members are built in this order, and the recorder must
    // exist before its address is handed over.
    RECORDER recorder;
    HTML_TOKENIZER* tokenizer;
};

using LOG = std::vector<std::string>;

} // namespace

// The whole log is compared, so a missing, extra or misplaced event fails a row, and so does a
// name whose case was changed.
TEST(HTML_TOKENIZER, splits_a_page_into_events_in_document_order)
{
    struct CASE {
        const char* name;
        std::string page;
        LOG events;
    };
    // Some rows fix behaviour that is easy to break. `<brick>` gets an end event just as `<br>`
    // does, so a name that merely begins with "br" is enough. `<p>x<b` loses its unfinished tag
    // without an event, yet the parse still succeeds.
    const CASE cases[] = {
        { "tags, attributes and text", "<p align=\"justify\">Two words</p>",
            { "begin", "<p", "@align=justify", "text:Two words", "/p", "end" } },
        { "attributes in the order written", "<img src=\"a.png\" width=\"10\"/>",
            { "begin", "<img", "@src=a.png", "@width=10", "/img", "end" } },
        { "img and br close themselves", "<IMG src=\"a\"><br>",
            { "begin", "<IMG", "@src=a", "/IMG", "<br", "/br", "end" } },
        { "a longer name beginning with one of them", "<brick>", { "begin", "<brick", "/brick", "end" } },
        { "a closing tag gives only its end", "<b>x</b>", { "begin", "<b", "text:x", "/b", "end" } },
        { "any tag ending in a slash", "<p/>", { "begin", "<p", "/p", "end" } },
        { "blanks around the equals sign pass", "<a href = \"x\" >", { "begin", "<a", "@href=x", "end" } },
        { "an empty value", "<a href=\"\">", { "begin", "<a", "@href=", "end" } },
        { "a comment may hold < and >", "<!-- a <b> c -->x<i>",
            { "begin", "comment: a <b> c ", "text:x", "<i", "end" } },
        { "!-- alone is an empty comment", "<!-->", { "begin", "comment:", "end" } },
        { "a declaration without its !", "<!DOCTYPE html>", { "begin", "!DOCTYPE html", "end" } },
        { "an ampersand without a semicolon is text", "<p>Fish & chips<i>", { "begin", "<p", "text:Fish & chips", "<i", "end" } },
        { "references resolve in text and in values", "<a title=\"&lt;&amp;&gt;\">&quot;x&quot;<i>",
            { "begin", "<a", "@title=<&>", "text:\"x\"", "<i", "end" } },
        { "text after the last tag is delivered", "<p>last words", { "begin", "<p", "text:last words", "end" } },
        { "a page without tags is one text run", "plain text", { "begin", "text:plain text", "end" } },
        { "an unclosed tag at the end is dropped", "<p>x<b", { "begin", "<p", "text:x", "end" } },
        { "an empty <> joins the text after it", "<i><>y<b>", { "begin", "<i", "text:>y", "<b", "end" } },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        HOOKED hooked;
        EXPECT_TRUE(hooked.parse(c.page));
        EXPECT_EQ(hooked.recorder.log, c.events);
    }
}

// The log starts with "begin", so the first text run is entry 1. The bytes FF FE 68 00 E9 00 are
// read in pairs, low byte first, as FEFF, "h" and 00E9. In the big-endian row 20 AC gives 20AC.
TEST(HTML_TOKENIZER, chooses_the_encoding_by_the_first_two_bytes)
{
    struct CASE {
        const char* name;
        std::vector<uint8_t> bytes;
        std::string first_text;
    };
    const CASE cases[] = {
        { "FF FE: little-endian UTF-16, the mark opening the first run",
            { 0xFF, 0xFE, 'h', 0, 0xE9, 0, '<', 0, 'b', 0, '>', 0 }, "text:<FEFF>h<00E9>" },
        { "FE FF: big-endian UTF-16", { 0xFE, 0xFF, 0, 'h', 0x20, 0xAC, 0, '<', 0, 'b', 0, '>' }, "text:<FEFF>h<20AC>" },
        { "anything else: Latin-1, a byte a character", { 'c', 'a', 'f', 0xE9, '<', 'b', '>' }, "text:caf<00E9>" },
        { "one byte is 8-bit", { 0xFF }, "text:<00FF>" },
        { "an odd last byte of UTF-16 is dropped", { 0xFF, 0xFE, 'h', 0, 'i' }, "text:<FEFF>h" },
        { "a zero character ends the text", { 'a', 0, 'b', '<', 'i', '>' }, "text:a" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        HOOKED hooked;
        EXPECT_TRUE(hooked.parse(c.bytes));
        // An ASSERT, because reading entry 1 of a shorter log would run past its end. A failure
        // here leaves the test and skips the remaining rows.
        ASSERT_GE(hooked.recorder.log.size(), 2u);
        EXPECT_EQ(hooked.recorder.log[1], c.first_text);
    }
}

// The whole name between "&" and ";" has to match, case included: "&Agrave;" and "&agrave;" give
// 192 and 224, while "&Amp;" and "&nbspx;" give nothing.
TEST(HTML_TOKENIZER, resolves_named_references_with_case_and_no_numeric_ones)
{
    struct CASE {
        const char* reference;
        bool resolves;
        char16_t character;
    };
    const CASE cases[] = {
        { "&nbsp;", true, 160 },
        { "&apos;", true, 39 },
        { "&curren;", true, 164 },
        { "&quot;", true, 34 },
        { "&yuml;", true, 255 },
        { "&Agrave;", true, 192 },
        { "&agrave;", true, 224 },
        { "&NBSP;", false, 0 },
        { "&Amp;", false, 0 },
        { "&#160;", false, 0 },
        { "&#xA0;", false, 0 },
        { "&nbspx;", false, 0 },
        { "&;", false, 0 },
        { "nbsp;", false, 0 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.reference);
        // Widens the ASCII reference one char at a time and gives it the terminator that c_str()
        // passes on.
        std::u16string reference(c.reference, c.reference + std::char_traits<char>::length(c.reference));
        // Starts at zero, so the failing rows also check that no character is left behind.
        char16_t character = 0;
        // Resolving needs no tokenizer object: null is passed for the rows that resolve and for
        // those that don't.
        EXPECT_EQ(html_tokenizer_resolve_entity(nullptr, reference.c_str(), &character), c.resolves);
        EXPECT_EQ(character, c.character);
    }
}

// The return value and the code are checked separately because they can differ: a stray ">" leaves
// HTML_UNEXPECTED_END behind although the parse returns true.
TEST(HTML_TOKENIZER, reports_faults_by_code_and_never_fails_with_ok)
{
    struct CASE {
        const char* name;
        std::string page;
        bool parsed;
        int32_t code;
    };
    const CASE cases[] = {
        { "an attribute without = and value", "<p align>", false, HTML_ATTRIBUTE_WITHOUT_VALUE },
        { "an attribute name at the end", "<p align=\"x\" b>", false, HTML_ATTRIBUTE_WITHOUT_VALUE },
        { "an unquoted value", "<p align=left>", false, HTML_VALUE_WITHOUT_OPEN_QUOTE },
        { "a single-quoted value", "<p align='left'>", false, HTML_VALUE_WITHOUT_OPEN_QUOTE },
        { "a value without its closing quote", "<p align=\"left>", false, HTML_VALUE_WITHOUT_CLOSE_QUOTE },
        { "an unknown reference", "<p>a &bogus; b</p>", false, HTML_UNKNOWN_CHARACTER_REFERENCE },
        { "a numeric reference", "<p>&#65;</p>", false, HTML_UNKNOWN_CHARACTER_REFERENCE },
        { "a > in running text is recorded and the parse goes on", "<p>a > b</p>", true, HTML_UNEXPECTED_END },
        { "a reference inside a tag is no unexpected end", "<a title=\"&amp;\">x</a>", true, HTML_OK },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        HOOKED hooked;
        EXPECT_EQ(hooked.parse(c.page), c.parsed);
        EXPECT_EQ(hooked.code(), c.code);
        // An implication: a refused parse must carry a code other than HTML_OK, while a parse that
        // succeeded may carry either.
        EXPECT_TRUE(c.parsed || hooked.code() != HTML_OK);
    }
}

// In "word > more" the text collected before the ">" is taken for a tag name, giving "<word"
// without the blank after it. The text that follows keeps its leading blank, and the later `</p>`
// is read as usual.
TEST(HTML_TOKENIZER, turns_the_text_before_a_stray_greater_than_into_a_tag)
{
    HOOKED hooked;
    EXPECT_TRUE(hooked.parse("<p>word > more</p>"));
    EXPECT_EQ(hooked.recorder.log, (LOG { "begin", "<p", "<word", "text: more", "/p", "end" }));
    EXPECT_EQ(hooked.code(), HTML_UNEXPECTED_END);
}

TEST(HTML_TOKENIZER, a_handler_that_says_no_stops_the_parse_with_code_6)
{
    // Each event of the page in turn says no; the events before it and it
    // itself were delivered.
    const LOG events = { "begin", "<p", "@class=x", "text:words", "comment: note ", "/p", "end" };
    // With stop = 3 the handler for "text:words" refuses, and the expected log is the first four
    // entries. The lines are all different, so stop_at matches just one event. The last round
    // shows that refusing "end" fails the parse too.
    for (size_t stop = 0; stop < events.size(); ++stop) {
        SCOPED_TRACE(events[stop]);
        HOOKED hooked;
        hooked.recorder.stop_at = events[stop];
        EXPECT_FALSE(hooked.parse("<p class=\"x\">words<!-- note --></p>"));
        EXPECT_EQ(hooked.code(), HTML_ABORTED_IN_CALLBACK);
        EXPECT_EQ(hooked.recorder.log, LOG(events.begin(), events.begin() + stop + 1));
    }
}

TEST(HTML_TOKENIZER, counts_lines_by_every_kind_of_line_end)
{
    struct CASE {
        const char* name;
        std::string page;
        int32_t line;
    };
    const CASE cases[] = {
        { "line feeds", "<p>\n\n<p bad>", 3 },
        { "carriage returns", "<p>\r\r<p bad>", 3 },
        { "a CR LF pair counts once", "<p>\r\n\r\n<p bad>", 3 },
        { "the first line", "<p bad>", 1 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        HOOKED hooked;
        EXPECT_FALSE(hooked.parse(c.page));
        EXPECT_EQ(html_tokenizer_get_line_number(hooked.tokenizer), c.line);
    }
}

// The steps build on each other: each failed call leaves its code in the same tokenizer, and later
// checks read what earlier calls left.
TEST(HTML_TOKENIZER, checks_its_object_its_handlers_and_its_buffer)
{
    EXPECT_FALSE(html_tokenizer_parse(nullptr, reinterpret_cast<const uint8_t*>("x"), 1));
    // The general setter takes one function type for every kind of handler, hence the cast. The
    // handler is never called here, because the registration is refused.
    EXPECT_FALSE(html_tokenizer_set_handler(nullptr, reinterpret_cast<HTML_HANDLER>(&RECORDER::document_end),
        HTML_DOCUMENT_END_HANDLER));
    EXPECT_EQ(html_tokenizer_get_error_code(nullptr), HTML_OK);
    EXPECT_EQ(html_tokenizer_get_line_number(nullptr), 0);
    html_tokenizer_free(nullptr);

    HOOKED hooked;
    EXPECT_FALSE(html_tokenizer_set_text_handler(hooked.tokenizer, nullptr));
    EXPECT_EQ(hooked.code(), HTML_INVALID_HANDLER);
    // This check relies on the null handler above having set HTML_INVALID_HANDLER; with a fresh
    // tokenizer the next line would expect the wrong code.
    EXPECT_FALSE(html_tokenizer_set_handler(
        hooked.tokenizer, reinterpret_cast<HTML_HANDLER>(&RECORDER::document_end), 0x1233));
    EXPECT_EQ(hooked.code(), HTML_INVALID_HANDLER) << "a kind outside the table leaves the code";
    EXPECT_FALSE(html_tokenizer_parse(hooked.tokenizer, nullptr, 4));
    EXPECT_EQ(hooked.code(), HTML_NULL_BUFFER);

    // Overwrites the mark by which the tokenizer recognises its own objects. Parsing and setting a
    // handler are then refused, but the error code can still be read.
    hooked.tokenizer->magic = 0;
    EXPECT_FALSE(hooked.parse("<p>"));
    EXPECT_EQ(hooked.code(), HTML_INVALID_PARSER);
    EXPECT_FALSE(html_tokenizer_set_text_handler(hooked.tokenizer, RECORDER::text));
    // Put back before the fixture's destructor hands the object to html_tokenizer_free.
    hooked.tokenizer->magic = HTML_TOKENIZER_MAGIC;
}

TEST(HTML_TOKENIZER, a_handler_set_again_replaces_the_first)
{
    HOOKED hooked;
    // It captures nothing, so it converts to a plain function pointer. The capital prefix shows
    // which of the two handlers ran.
    const auto shout = [](void* data, const char16_t* run) { return RECORDER::of(data).note("TEXT:" + readable(run)); };
    EXPECT_TRUE(html_tokenizer_set_text_handler(hooked.tokenizer, shout));
    EXPECT_TRUE(hooked.parse("<p>x</p>"));
    EXPECT_EQ(hooked.recorder.log, (LOG { "begin", "<p", "TEXT:x", "/p", "end" }));
}

// The position in the list is the error code, so the order matters: entry 6 is the text for a
// parse stopped by a handler. A new code needs an entry here, a higher loop limit and a higher
// first code beyond the table.
TEST(HTML_TOKENIZER, has_a_text_for_every_code_and_none_beyond)
{
    const char* const texts[] = { "OK", "Null Parser object", "Invalid Parser object", "Invalid handler defined",
        "NULL HTML buffer", "Unable to process Unicode Buffer in ASCII build", "HTML Parser aborted during user callback",
        "Encountered unexpected end", "Attribute has no value specified", "Value has no open quote",
        "Value has no close quote", "Unknown character reference" };
    for (int32_t code = 0; code < 12; ++code) {
        SCOPED_TRACE(code);
        ASSERT_NE(html_tokenizer_get_error_text(code), nullptr);
        EXPECT_STREQ(html_tokenizer_get_error_text(code), texts[code]);
    }
    EXPECT_EQ(html_tokenizer_get_error_text(12), nullptr);
    EXPECT_EQ(html_tokenizer_get_error_text(-1), nullptr);
}
