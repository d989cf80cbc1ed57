/*
 * Checks how the base parser turns tokenizer calls into its virtual methods: which of them a mask
 * switches on, how a fault and its line come through, and what a false answer does. The recording
 * subclass writes one line per event into a log, in the order the calls arrive and marked by kind,
 * so a whole parse can be compared with a list of strings.
 */
#include "ui/help/html_base_parser.h"

#include "tqos/text/string.h"
#include "ui/help/html_tokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Keeps the low byte of each character, which is enough for the ASCII pages used here.
std::string narrow(const STRING& text)
{
    std::string out;
    for (int32_t i = 0; i < text.get_length(); ++i)
        out += char(text.char_at(i));
    return out;
}

class RECORDING_PARSER : public HTML_BASE_PARSER {
public:
    explicit RECORDING_PARSER(uint32_t mask) : HTML_BASE_PARSER(mask) { }

    bool on_document_start() override { return note("begin"); }
    bool on_document_end() override { return note("end"); }
    bool on_start_tag(const SYMBOL& name) override { return note("<" + narrow(name.name())); }
    bool on_end_tag(const SYMBOL& name) override { return note("/" + narrow(name.name())); }
    bool on_text(const STRING& text) override { return note("text:" + narrow(text)); }
    bool on_attribute(const STRING& name, const STRING& value) override
    {
        return note("@" + narrow(name) + "=" + narrow(value));
    }
    bool on_comment(const STRING& text) override { return note("comment:" + narrow(text)); }
    bool on_declaration(const STRING& text) override { return note("!" + narrow(text)); }

    bool parse_text(const std::string& page)
    {
        return parse(reinterpret_cast<const uint8_t*>(page.data()), uint32_t(page.size()));
    }

    std::vector<std::string> log;

private:
    // Always answers true, so recording never stops a parse.
    bool note(const std::string& line)
    {
        log.push_back(line);
        return true;
    }
};

// Mixed case on purpose: the expected lists have names, declarations and comments in lower case,
// while text and attribute values keep theirs.
const std::string PAGE = "<!DOCTYPE Html><P Align=\"Justify\">Mixed Case<!-- Note --></P>";

} // namespace

TEST(HTML_BASE_PARSER, hooks_the_events_its_mask_chooses)
{
    struct CASE {
        const char* name;
        uint32_t mask;
        std::vector<std::string> events;
    };
    // A mask can switch on more than the event it is named for: DOCUMENT_END also delivers
    // attributes, so its list holds the align line before the end.
    const CASE cases[] = {
        { "the page readers' mask", HTML_BASE_PARSER::PAGE_EVENTS,
            { "!doctype html", "<p", "@align=Justify", "text:Mixed Case", "comment: note ", "/p", "end" } },
        { "the title reader's mask: no end tags", HTML_BASE_PARSER::TITLE_EVENTS,
            { "!doctype html", "<p", "@align=Justify", "text:Mixed Case", "comment: note " } },
        { "document start alone", HTML_BASE_PARSER::DOCUMENT_START, { "begin" } },
        { "document end brings attributes", HTML_BASE_PARSER::DOCUMENT_END, { "@align=Justify", "end" } },
        { "start tags bring comments", HTML_BASE_PARSER::START_TAGS, { "<p", "comment: note " } },
        { "end tags bring declarations", HTML_BASE_PARSER::END_TAGS, { "!doctype html", "/p" } },
        { "nothing", 0, {} },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        RECORDING_PARSER parser(c.mask);
        EXPECT_TRUE(parser.parse_text(PAGE));
        EXPECT_EQ(parser.log, c.events);
        // A parse that succeeds may still leave HTML_UNEXPECTED_END behind, so the code is checked
        // apart from the result.
        EXPECT_EQ(parser.get_error_code(), HTML_OK);
    }
}

TEST(HTML_BASE_PARSER, hands_on_the_tokenizers_fault_and_its_line)
{
    RECORDING_PARSER parser(HTML_BASE_PARSER::PAGE_EVENTS);
    // Two CR LF pairs, each counted once, come before the unquoted value, so the line is 1 + 2 =
    // 3.
    EXPECT_FALSE(parser.parse_text("<p>\r\n<b>\r\n<img src=x>"));
    EXPECT_EQ(parser.get_error_code(), HTML_VALUE_WITHOUT_OPEN_QUOTE);
    EXPECT_STREQ(parser.get_error_text(), "Value has no open quote");
    EXPECT_EQ(parser.get_line_number(), 3);
}

TEST(HTML_BASE_PARSER, a_parser_that_stops_early_fails_the_parse)
{
    class FIRST_TAG : public HTML_BASE_PARSER {
    public:
        FIRST_TAG() : HTML_BASE_PARSER(PAGE_EVENTS) { }
        bool on_start_tag(const SYMBOL& name) override
        {
            first = name;
            return false;
        }
        SYMBOL first;
    } parser;
    const std::string page = "<TITLE>x</TITLE><p>";
    EXPECT_FALSE(parser.parse(reinterpret_cast<const uint8_t*>(page.data()), uint32_t(page.size())));
    // Had the parse gone on, the later p tag would have overwritten this name.
    EXPECT_EQ(parser.first, SYMBOL("title"));
    EXPECT_EQ(parser.get_error_code(), HTML_ABORTED_IN_CALLBACK);
}
