#include "tqos/text/chunk_parser.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/xml_writer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using CHUNKS = std::vector<std::u16string>;

static std::u16string chunk_text(const CHUNK_PARSER& parser)
{
    return std::u16string(parser.get_chunk().view());
}

// Every chunk the driver yields until it answers false; a parser that never
// stops fails the test instead of hanging it.
static CHUNKS all_chunks(CHUNK_PARSER& parser, const STRING& text)
{
    CHUNKS chunks;
    for (int32_t step = 0; step < 100; ++step) {
        if (!parse_with(text, parser))
            return chunks;
        chunks.push_back(chunk_text(parser));
    }
    ADD_FAILURE() << "the driver never answered false";
    return chunks;
}

TEST(CHUNK_PARSER, each_member_cuts_its_chunks)
{
    using MAKE = std::function<std::unique_ptr<CHUNK_PARSER>()>;
    const MAKE plain = [] { return std::make_unique<CHUNK_PARSER>(); };
    const MAKE comma_items = [] { return std::make_unique<ITEM_PARSER>(u','); };
    const MAKE path_items = [] { return std::make_unique<ITEM_PARSER>(u'/'); };
    const MAKE values = [] { return std::make_unique<VALUE_PARSER>(); };
    const MAKE quoted = [] { return std::make_unique<QUOTED_WORD_PARSER>(); };
    const MAKE comma_words = [] { return std::make_unique<COMMA_SEPARATED_WORD_PARSER>(); };
    const MAKE config = [] { return std::make_unique<CONFIG_PARSER>(); };

    struct CASE {
        const char* name;
        const MAKE& make;
        const char16_t* text;
        CHUNKS chunks;
    };
    const CASE cases[] = {
        { "blank words", plain, u"  ab\tcd", { u"ab", u"cd" } },
        // The second call skips to the end and finds nothing.
        { "trailing blanks", plain, u"ab   ", { u"ab" } },
        { "only blanks", plain, u" \r\n ", {} },
        { "empty items kept", comma_items, u"a,,b", { u"a", u"", u"b" } },
        // The position lies past the text after the first item.
        { "no trailing empty item", comma_items, u"a,", { u"a" } },
        { "empty text", comma_items, u"", {} },
        { "blanks kept in items", comma_items, u" a , b", { u" a ", u" b" } },
        { "leading separator", path_items, u"/C:/Games", { u"", u"C:", u"Games" } },
        { "numbers", values, u"width 12, height -3px", { u"12", u"-3" } },
        { "minus inside a number", values, u"1-2", { u"1-2" } },
        { "quoted phrases", quoted, u"-x \"a b\" 'c d'", { u"-x", u"\"a b\"", u"'c d'" } },
        { "quote inside a word", quoted, u"a\"b c\"d e", { u"a\"b c\"d", u"e" } },
        { "other quote is plain", quoted, u"'a \"b' c", { u"'a \"b'", u"c" } },
        { "unclosed quote runs on", quoted, u"x 'a b c", { u"x", u"'a b c" } },
        { "commas and blanks", comma_words, u",,bold ,  italic,", { u"bold", u"italic" } },
        { "comma alone", comma_words, u"bold,italic", { u"bold", u"italic" } },
        { "change-file line", config, u"\"LOAN\" \"John Smith\"", { u"\"LOAN\"", u"\"John Smith\"" } },
        // Apostrophes do not quote in change files.
        { "no apostrophe quoting", config, u"'a b'", { u"'a", u"b'" } },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CHUNK_PARSER> parser = c.make();
        EXPECT_EQ(all_chunks(*parser, STRING(c.text)), c.chunks);
    }
}

// Records which slots the driver called, to check the protocol itself.
class PROTOCOL_PROBE : public CHUNK_PARSER {
public:
    void begin() override
    {
        ++begins;
        CHUNK_PARSER::begin();
    }
    void end() override { ++ends; }
    void store_chunk(const STRING& text, int32_t first, int32_t last) override
    {
        stored.push_back({ first, last });
        CHUNK_PARSER::store_chunk(text, first, last);
    }

    int begins = 0;
    int ends = 0;
    std::vector<std::pair<int32_t, int32_t>> stored;
};

TEST(CHUNK_PARSER, driver_protocol)
{
    const STRING text(u" ab  c ");
    PROTOCOL_PROBE probe;

    ASSERT_TRUE(parse_with(text, probe));
    EXPECT_EQ(probe.stored.back(), std::make_pair(1, 2));
    EXPECT_EQ(probe.get_position(), 3) << "left on the delimiter";
    EXPECT_EQ(probe.ends, 1);

    ASSERT_TRUE(parse_with(text, probe));
    EXPECT_EQ(probe.stored.back(), std::make_pair(5, 5));
    EXPECT_EQ(probe.get_position(), 6);

    // Skipping reaches the end: the position becomes the length, end() runs,
    // nothing is stored.
    EXPECT_FALSE(parse_with(text, probe));
    EXPECT_EQ(probe.get_position(), 7);
    EXPECT_EQ(probe.stored.size(), 2u);
    EXPECT_EQ(probe.ends, 3);

    // At or past the end, or before the start: begin() only.
    for (int32_t position : { 7, 8, -1 }) {
        SCOPED_TRACE(position);
        probe.set_position(position);
        const int ends_before = probe.ends;
        const int begins_before = probe.begins;
        EXPECT_FALSE(parse_with(text, probe));
        EXPECT_EQ(probe.get_position(), position);
        EXPECT_EQ(probe.ends, ends_before);
        EXPECT_EQ(probe.begins, begins_before + 1);
    }
}

TEST(CHUNK_PARSER, delimiter_at_the_start_stores_an_empty_range)
{
    const STRING text(u",x");
    ITEM_PARSER parser(u',');
    ASSERT_TRUE(parse_with(text, parser));
    EXPECT_TRUE(parser.get_chunk().is_empty());
    EXPECT_EQ(parser.get_position(), 1) << "stepped over the separator";
}

TEST(CHUNK_PARSER, reset_reuses_a_parser_on_another_text)
{
    ITEM_PARSER items(u';');
    EXPECT_EQ(all_chunks(items, STRING(u"a;b")), (CHUNKS { u"a", u"b" }));
    // Without a reset the position lies past the new text.
    EXPECT_FALSE(parse_with(STRING(u"c;d"), items));
    EXPECT_EQ(chunk_text(items), u"b") << "an item parser keeps its last item";
    items.reset();
    EXPECT_EQ(all_chunks(items, STRING(u"c;d")), (CHUNKS { u"c", u"d" }));

    // A quote left open by one text must not swallow the blanks of the next.
    QUOTED_WORD_PARSER words;
    EXPECT_EQ(all_chunks(words, STRING(u"say \"open")), (CHUNKS { u"say", u"\"open" }));
    EXPECT_EQ(words.get_open_quote(), u'"');
    words.reset();
    EXPECT_EQ(words.get_open_quote(), 0);
    EXPECT_EQ(all_chunks(words, STRING(u"a b")), (CHUNKS { u"a", u"b" }));
}

TEST(CHUNK_PARSER, parses_its_own_chunk)
{
    // begin() empties the chunk the driver was handed: the driver must go on
    // with the text as it was.
    CHUNK_PARSER parser;
    ASSERT_TRUE(parse_with(STRING(u"one two"), parser));
    parser.set_position(0);
    ASSERT_TRUE(parse_with(parser.get_chunk(), parser));
    EXPECT_EQ(chunk_text(parser), u"one");
}

// The change-file reader's part, reduced to one command with two fields.
class TWO_FIELD_LINE_PARSER : public CONFIG_PARSER {
public:
    static constexpr uint32_t FIELDS[] = { four_char_code("team"), four_char_code("date"), 0 };

    int runs = 0;

protected:
    void match_keyword(const STRING& keyword_chunk) override
    {
        if (keyword_chunk.find(STRING("MOVE")) < 0)
            return;
        set_command(9);
        set_expected_fields(FIELDS);
    }
    void run_command() override { ++runs; }
};

static int run_config_line(TWO_FIELD_LINE_PARSER& parser, const char16_t* line)
{
    const STRING text(line);
    int chunks = 0;
    while (parse_with(text, parser)) {
        ++chunks;
        if (parser.get_command() == 0 || !parser.has_pending_codes())
            break;
    }
    return chunks;
}

TEST(CONFIG_PARSER, fills_fields_then_runs_the_command)
{
    TWO_FIELD_LINE_PARSER parser;
    EXPECT_EQ(parser.get_name_type(), -1);
    EXPECT_EQ(run_config_line(parser, u"\"STADIUM_MOVE\" \"Real \"\"Big\"\" Club\" 1/2/2005 ignored"), 3);
    EXPECT_EQ(parser.get_command(), 9);
    EXPECT_EQ(parser.runs, 1);
    EXPECT_FALSE(parser.has_pending_codes());
    // Quotes are dropped from the values; blanks inside quotes stay.
    EXPECT_TRUE(parser.get_fields().get(four_char_code("team")).equals_string(STRING(u"Real Big Club")));
    EXPECT_TRUE(parser.get_fields().get(four_char_code("date")).equals_string(STRING(u"1/2/2005")));
    EXPECT_EQ(parser.get_fields().get_count(), 2);
}

TEST(CONFIG_PARSER, short_lines_and_unknown_words_run_nothing)
{
    TWO_FIELD_LINE_PARSER short_line;
    run_config_line(short_line, u"\"MOVE\" \"Team\"");
    EXPECT_EQ(short_line.runs, 0);
    EXPECT_EQ(short_line.get_pending_codes().get_count(), 1);

    TWO_FIELD_LINE_PARSER unknown;
    EXPECT_EQ(run_config_line(unknown, u"\"STAY\" \"Team\" 1/2/2005"), 1);
    EXPECT_EQ(unknown.get_command(), 0);
    EXPECT_EQ(unknown.get_fields().get_count(), 0);
}

TEST(CONFIG_PARSER, answers_true_even_without_a_chunk)
{
    // Trailing blanks: the skip reaches the end and there is still an
    // answer; the reader stops on its pending codes, not on this.
    CONFIG_PARSER parser;
    const STRING text(u"\"A\"  ");
    ASSERT_TRUE(parse_with(text, parser));
    EXPECT_TRUE(parse_with(text, parser));
    EXPECT_TRUE(parser.get_chunk().is_empty());
    EXPECT_FALSE(parse_with(text, parser));
}

// Stands in for the description parser: any document gives one property
// holding the document's text.
class DOCUMENT_ECHO_PARSER : public EMBEDDED_PARSER {
protected:
    void parse_document(const STRING& document, PROPERTY_VALUE_LIST& result) override
    {
        result.clear();
        if (!document.is_empty())
            result.set(four_char_code("doc "), TYPED_VALUE(document));
    }
};

struct EMBEDDED_WORD {
    std::u16string text;
    std::u16string document; // empty when the word carries no properties
    int32_t blanks;
    int32_t line_breaks;
    bool operator==(const EMBEDDED_WORD&) const = default;
};

static void PrintTo(const EMBEDDED_WORD& word, std::ostream* out)
{
    *out << "{" << std::string(word.text.begin(), word.text.end()) << ", "
         << std::string(word.document.begin(), word.document.end()) << ", " << word.blanks << ", "
         << word.line_breaks << "}";
}

static std::vector<EMBEDDED_WORD> embedded_words(EMBEDDED_PARSER& parser, const STRING& text)
{
    std::vector<EMBEDDED_WORD> words;
    for (int32_t step = 0; step < 100 && parse_with(text, parser); ++step) {
        const TYPED_VALUE& document = parser.get_properties().get(four_char_code("doc "));
        const STRING document_text = document.as_string();
        words.push_back({ chunk_text(parser), std::u16string(document_text.view()), parser.get_blanks(),
            parser.get_line_breaks() });
    }
    return words;
}

TEST(EMBEDDED_PARSER, linked_words_carry_the_properties)
{
    DOCUMENT_ECHO_PARSER parser;
    const STRING text(u"a \x01<record id=\"x y\"/>\x02" u"b c\x01 d");
    const std::vector<EMBEDDED_WORD> expected = {
        { u"a", u"", 0, 0 },
        // Blanks inside the document are part of it, not word breaks.
        { u"b", u"<record id=\"x y\"/>", 1, 0 },
        { u"c", u"<record id=\"x y\"/>", 1, 0 },
        { u"d", u"", 1, 0 },
    };
    EXPECT_EQ(embedded_words(parser, text), expected);
}

TEST(EMBEDDED_PARSER, reads_the_link_document_the_markup_writes)
{
    PROPERTY_VALUE_LIST link;
    link.set(four_char_code("rtyp"), TYPED_VALUE(int32_t(3)));
    link.set(four_char_code("name"), TYPED_VALUE(STRING("Ajax")));
    STRING document;
    ASSERT_TRUE(write_property_list_xml(document, link, -1, four_char_code("NULL"), STRING("record")));
    STRING text(u"see \x01");
    text += document;
    text += STRING(u"\x02" u"club\x01");

    EMBEDDED_PARSER parser;
    ASSERT_TRUE(parse_with(text, parser));
    EXPECT_EQ(chunk_text(parser), u"see");
    EXPECT_TRUE(parser.get_properties().is_empty());
    ASSERT_TRUE(parse_with(text, parser));
    EXPECT_EQ(chunk_text(parser), u"club");
    EXPECT_EQ(parser.get_properties().get(four_char_code("rtyp")).as_long(), 3);
    EXPECT_EQ(parser.get_properties().get(four_char_code("name")).as_string(), STRING("Ajax"));
}

TEST(EMBEDDED_PARSER, counts_what_it_skips)
{
    DOCUMENT_ECHO_PARSER parser;
    const std::vector<EMBEDDED_WORD> expected = {
        { u"one", u"", 2, 0 },
        { u"two", u"", 1, 2 }, // CR LF is two line breaks
        { u"three", u"", 0, 1 },
    };
    EXPECT_EQ(embedded_words(parser, STRING(u" \tone\r\n two\nthree")), expected);
}

TEST(EMBEDDED_PARSER, text_before_a_link_joins_the_first_linked_word)
{
    DOCUMENT_ECHO_PARSER parser;
    const std::vector<EMBEDDED_WORD> expected = {
        { u"preview", u"D", 0, 0 },
        { u"s", u"", 0, 0 },
    };
    EXPECT_EQ(embedded_words(parser, STRING(u"pre\x01" u"D\x02view\x01s")), expected);
}

TEST(EMBEDDED_PARSER, an_empty_link_does_not_end_the_text)
{
    // A link with neither properties nor words still answers, so the words
    // after it are not lost to a caller that stops on false.
    DOCUMENT_ECHO_PARSER parser;
    const std::vector<EMBEDDED_WORD> expected = {
        { u"a", u"", 0, 0 },
        { u"", u"", 1, 0 },
        { u"b", u"", 1, 0 },
    };
    EXPECT_EQ(embedded_words(parser, STRING(u"a \x01\x02\x01 b")), expected);

    // Properties alone make a word too.
    parser.reset();
    const std::vector<EMBEDDED_WORD> properties_only = {
        { u"", u"P", 0, 0 },
        { u"z", u"", 1, 0 },
    };
    EXPECT_EQ(embedded_words(parser, STRING(u"\x01P\x02\x01 z")), properties_only);
}

TEST(EMBEDDED_PARSER, reset_forgets_an_open_link)
{
    DOCUMENT_ECHO_PARSER parser;
    embedded_words(parser, STRING(u"\x01P\x02linked and unclosed"));
    parser.reset();
    EXPECT_TRUE(parser.get_properties().is_empty());
    const std::vector<EMBEDDED_WORD> expected = { { u"x", u"", 0, 0 }, { u"y", u"", 1, 0 } };
    EXPECT_EQ(embedded_words(parser, STRING(u"x y")), expected);
}
