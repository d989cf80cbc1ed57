// The help pages the program ships, read as the help reads them: every
// page parses, names itself, describes itself and lists its key words;
// every link to a page and to an anchor lands; every picture is there.
#include "tqos/properties/event.h"
#include "tqos/system/folder.h"
#include "ui/help/help_pages.h"
#include "ui/help/html_fonts.h"
#include "ui/help/html_help_dialog.h"
#include "ui/help/html_meta_parsers.h"
#include "ui/help/html_parser.h"
#include "ui/help/html_tokenizer.h"
#include "ui/help/tests/help_dialog_test_support.h"
#include "ui/help/wrappable_glyph.h"
#include "ui/help/wrappable_glyph_container.h"
#include "ui/tests/source_skin_picture_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <cctype>
#include <set>
#include <string>
#include <vector>

namespace {

// Each character from 128 up becomes "~", so the length is kept but two different accented letters
// compare equal afterwards.
std::string narrow(const STRING& text)
{
    std::string out;
    for (int32_t i = 0; i < text.get_length(); ++i)
        out += char(text.char_at(i) < 128 ? text.char_at(i) : '~');
    return out;
}

std::string lower(std::string text)
{
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Latin-1: no byte-order mark and nothing that reads as a UTF-8 sequence.
bool is_latin1_text(const uint8_t* bytes, uint32_t length)
{
    // These two marks would make the tokenizer read the page as UTF-16.
    if (length >= 2 && ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == 0xFE && bytes[1] == 0xFF)))
        return false;
    // Looks for a UTF-8 lead byte followed by a continuation byte: C3 A9 is refused, while E9
    // before a plain letter passes. Writing `i + 1 < length` rather than `i < length - 1` keeps an
    // empty page from wrapping the unsigned length.
    for (uint32_t i = 0; i + 1 < length; ++i)
        if (bytes[i] >= 0xC2 && bytes[i] <= 0xF4 && bytes[i + 1] >= 0x80 && bytes[i + 1] <= 0xBF)
            return false;
    for (uint32_t i = 0; i < length; ++i)
        if (bytes[i] < 0x20 && bytes[i] != '\n' && bytes[i] != '\r' && bytes[i] != '\t')
            return false;
    return true;
}

// `from` keeps the page name as listed, `page` is in small letters to match the keys of the page
// map, and `anchor` keeps its case and is empty when the link names none.
struct LINK {
    std::string from;
    std::string page;
    std::string anchor;
};

struct PAGE {
    std::set<std::string> anchors;
    // Counts links to other pages only; a link to an anchor on the same page doesn't add to it.
    int32_t links_out = 0;
};

STRING meta_content(const uint8_t* bytes, uint32_t length, const char* name)
{
    HTML_META_TAG_PARSER parser{ STRING(name) };
    parser.parse(bytes, length);
    return parser.get_content();
}

// The fonts are forgotten before and after each test, so none carry over in either direction. The
// destructor body runs before the base class is torn down.
class SHIPPED_HELP_PAGES : public SOURCE_SKIN_PICTURE_TEST {
protected:
    SHIPPED_HELP_PAGES() { forget_html_fonts(); }
    ~SHIPPED_HELP_PAGES() override { forget_html_fonts(); }
};

} // namespace

// Works in two passes, because a link may lead to a page that comes later in the list: the first
// collects pages, anchors and links, the second checks the links against the complete map.
TEST_F(SHIPPED_HELP_PAGES, every_page_reads_and_every_link_and_picture_lands)
{
    FILE_DESC_LIST entries;
    ASSERT_TRUE(list_help_pages(entries));
    EXPECT_GE(entries.get_count(), 10);
    std::map<std::string, PAGE> pages;
    std::vector<LINK> links;
    int32_t web_links = 0;
    int32_t pictures = 0;
    for (int32_t i = 0; i < entries.get_count(); ++i) {
        const std::string name = narrow(entries.get(i)->name);
        SCOPED_TRACE(name);
        TEXT_RESOURCE text;
        find_help_page(text, entries.get(i)->name);
        ASSERT_FALSE(text.is_empty());
        const uint8_t* bytes = text->get_bytes();
        const uint32_t length = text->get_length();
        EXPECT_TRUE(is_latin1_text(bytes, length));

        EXPECT_FALSE(get_help_page_title(entries.get(i)->name).is_empty());
        EXPECT_GT(meta_content(bytes, length, "description").get_length(), 10);
        const std::string keywords = narrow(meta_content(bytes, length, "keywords"));
        EXPECT_FALSE(keywords.empty());
        EXPECT_EQ(keywords, lower(keywords)) << "key words are compared in small letters";
        // Two commas in a row would mean an empty key word.
        EXPECT_EQ(keywords.find(",,"), std::string::npos);

        HTML_ANCHOR_MAP anchors;
        // The parser fills the map it is given here, so the map has to outlive it.
        HTML_PARSER parser(anchors);
        EXPECT_TRUE(parser.parse(bytes, length)) << "line " << parser.get_line_number() << ": " << parser.get_error_text();
        // Checked besides the result because the tokenizer returns true for a stray ">" in the
        // text and only records a code.
        EXPECT_EQ(parser.get_error_code(), HTML_OK) << "line " << parser.get_line_number();
        std::unique_ptr<WRAPPABLE_GLYPH_CONTAINER> page(parser.take_glyph_container());
        ASSERT_NE(page, nullptr);
        // The entry is created even for a page without anchors, so the map ends up holding every
        // page read.
        PAGE& found = pages[lower(name)];
        for (const auto& [anchor, index] : anchors)
            found.anchors.insert(narrow(anchor));

        // One link makes several glyphs in a row; it counts once.
        std::string previous_url;
        for (int32_t g = 0; g < page->get_glyph_count(); ++g) {
            const WRAPPABLE_GLYPH& glyph = *page->get_glyph(g);
            if (const auto* picture = dynamic_cast<const PICTURE_GLYPH*>(&glyph)) {
                EXPECT_GT(picture->get_natural_width(), 0) << narrow(picture->get_picture_name());
                EXPECT_TRUE(glyph.properties.has(four_char_code("hint"))) << "every picture says what it shows";
                ++pictures;
            }
            const TYPED_VALUE* click = glyph.properties.find(four_char_code("clke"));
            const std::string url
                = click ? narrow(click->as_property_list().get(four_char_code("url ")).as_string()) : std::string();
            // A glyph without a click event resets the url to empty, so the same link counts again
            // after plain text between. Two links to one url with nothing between them count as
            // one.
            const bool same_link = url == previous_url;
            previous_url = url;
            if (!click || same_link)
                continue;
            const PROPERTY_VALUE_LIST& event = click->as_property_list();
            // Links that leave the help carry OURL. They are only checked for their https start
            // and don't enter the list of page links.
            if (event.get(EVENT::CODE_ID).as_unsigned_long() == four_char_code("OURL")) {
                EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
                ++web_links;
                continue;
            }
            EXPECT_EQ(event.get(EVENT::CODE_ID).as_unsigned_long(), four_char_code("IURL")) << url;
            const size_t hash = url.find('#');
            // "undo#redo" splits into page "undo" and anchor "redo"; without "#" the whole url is
            // the page. A url starting with "#" leaves the page empty and fails the lookup below.
            links.push_back({ name, lower(url.substr(0, hash)), hash == std::string::npos ? "" : url.substr(hash + 1) });
        }
    }
    for (const LINK& link : links) {
        SCOPED_TRACE(link.from + " -> " + link.page + "#" + link.anchor);
        // Has to stop the test: indexing the map with an unknown page below would add it as an
        // empty page.
        ASSERT_EQ(pages.count(link.page), 1u) << "no such page";
        EXPECT_TRUE(link.anchor.empty() || pages[link.page].anchors.count(link.anchor) == 1) << "no such anchor";
        if (link.page != lower(link.from))
            ++pages[lower(link.from)].links_out;
    }
    // Each page must lead on to at least one other page; whether anything leads to it isn't
    // checked.
    for (const auto& [name, page] : pages)
        EXPECT_GT(page.links_out, 0) << name << " links to no other page";
    EXPECT_EQ(pages.count(HTML_HELP_DIALOG::START_PAGE), 1u);
    EXPECT_GE(pictures, 1);
    // An exact count, so adding or removing a web link in the pages means changing this number.
    EXPECT_EQ(web_links, 1);
    int32_t anchor_links = 0;
    for (const LINK& link : links)
        anchor_links += !link.anchor.empty();
    EXPECT_GE(anchor_links, 3);
}

// Printing and exporting are found by the help's keyword search under the
// words a user would try.
TEST_F(SHIPPED_HELP_PAGES, the_search_finds_the_printing_page)
{
    HELP_DIALOG_FIXTURE help(*modal, 1024, 768);
    ASSERT_NE(help.open("start"), nullptr);
    for (const char* query : { "print", "Printing", "export", "pdf", "text file", "web page" }) {
        SCOPED_TRACE(query);
        // The query has to be in the field before the button is pressed, since the press starts
        // the search.
        help.child("htst")->set_property(four_char_code("text"), TYPED_VALUE(query));
        help.press("hscc");
        TABLE* results = help.table("hsrs");
        ASSERT_NE(results, nullptr);
        std::vector<std::string> pages;
        // The row count includes the rows before the first data row, which are taken off: 4 rows
        // with data from row 1 leave the results 0 to 2.
        for (int32_t row = 0; row < results->get_row_count() - results->get_first_data_row(); ++row)
            pages.push_back(
                narrow(results->get_cell_widget(0, row)->get_property_value(four_char_code("url ")).as_string()));
        // Only asks that the page is among the results; its rank and the other hits are free to
        // change.
        EXPECT_NE(std::find(pages.begin(), pages.end(), "printing"), pages.end());
    }
}
