/*
 * Feeds short page texts to the parser and checks the glyphs it makes, with their fonts,
 * properties and alignment, and the anchors it notes. Each parse uses a new parser, takes the
 * glyph container over from it and keeps its error code, while the anchor map belongs to the
 * fixture. Most tests compare a list that describes each glyph, or pick a glyph by its number.
 * Gaps and line breaks count as glyphs too, so a change in spacing shifts the numbers used here.
 */
#include "ui/help/html_parser.h"

#include "tqos/properties/event.h"
#include "ui/help/html_tokenizer.h"
#include "ui/help/tests/help_test_support.h"
#include "ui/tests/toolkit_test_support.h"
#include "ui/help/wrappable_glyph.h"
#include "ui/help/wrappable_glyph_container.h"
#include "ui/text/font_spec.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Keeps ASCII and turns every other code unit into "~", which makes a no-break space visible:
// "one&nbsp;two" reads "one~two".
std::string narrow(const STRING& text)
{
    std::string out;
    for (int32_t i = 0; i < text.get_length(); ++i) {
        const char16_t unit = text.char_at(i);
        out += unit < 128 ? std::string(1, char(unit)) : "~";
    }
    return out;
}

// "gap", "break", "picture:name" or the word itself.
std::string describe(const WRAPPABLE_GLYPH& glyph)
{
    // Breaks and gaps are asked for before the casts, so a glyph that is one of them is never
    // described by its text or picture.
    if (glyph.is_line_break())
        return "break";
    if (glyph.is_space())
        return "gap";
    if (const auto* text = dynamic_cast<const TEXT_GLYPH*>(&glyph))
        return narrow(text->get_text());
    if (const auto* picture = dynamic_cast<const PICTURE_GLYPH*>(&glyph))
        return "picture:" + narrow(picture->get_picture_name());
    return "?";
}

class HTML_PARSER_TEST : public HELP_TEST {
protected:
    // Parses the page; the container (if any) is the test's.
    bool parse(const std::string& page)
    {
        HTML_PARSER parser(anchors);
        const bool parsed = parser.parse(reinterpret_cast<const uint8_t*>(page.data()), uint32_t(page.size()));
        error_code = parser.get_error_code();
        // Taking the container makes the fixture its owner and frees the page of the parse before,
        // so glyphs and references from an earlier parse are no longer valid. It may be null, and
        // it is taken even when parsing failed.
        container.reset(parser.take_glyph_container());
        return parsed;
    }
    std::vector<std::string> glyphs() const
    {
        std::vector<std::string> out;
        // Without a container the list is empty, just as for a page with no glyphs; a test that
        // has to tell the two apart looks at the container itself.
        for (int32_t i = 0; container && i < container->get_glyph_count(); ++i)
            out.push_back(describe(*container->get_glyph(i)));
        return out;
    }
    WRAPPABLE_GLYPH& glyph(int32_t index) const { return *container->get_glyph(index); }
    // The cast to a reference throws when the glyph is not text, so a wrong number fails the test
    // instead of reading something else.
    FONT_SPEC* font_of(int32_t index) const { return dynamic_cast<TEXT_GLYPH&>(glyph(index)).get_font(); }
    // Returns -1 when the glyph lacks the property, which the tests use to say that no indentation
    // or alignment applies.
    int32_t long_property(int32_t index, const char* code) const
    {
        const TYPED_VALUE* value = glyph(index).properties.find(code_of(code));
        return value ? value->as_long() : -1;
    }

    struct PAGE_CASE {
        const char* name;
        std::string page;
        std::vector<std::string> glyphs;
    };
    // Each page parses and makes the glyphs listed.
    void expect_glyphs(const std::vector<PAGE_CASE>& cases)
    {
        for (const PAGE_CASE& c : cases) {
            // Names the case in a failure message, as all cases fail on the same two lines.
            SCOPED_TRACE(c.name);
            EXPECT_TRUE(parse(c.page));
            EXPECT_EQ(glyphs(), c.glyphs);
        }
    }

    HTML_ANCHOR_MAP anchors;
    std::unique_ptr<WRAPPABLE_GLYPH_CONTAINER> container;
    int32_t error_code = 0;
};

using GLYPHS = std::vector<std::string>;

} // namespace

TEST_F(HTML_PARSER_TEST, makes_a_glyph_per_word_and_per_gap)
{
    // A run of blanks of any kind becomes one gap. One before the first word is kept, but one
    // before the end of the body is not: the gap is only made when something follows it.
    expect_glyphs({
        { "three words", "<body>one two three</body>", { "one", "gap", "two", "gap", "three" } },
        { "blanks of every kind between them", "<body>\n one\t\r\ntwo  three \n</body>",
            { "gap", "one", "gap", "two", "gap", "three" } },
        { "tags between words keep the gaps", "<body>one <b>two</b> three</body>",
            { "one", "gap", "two", "gap", "three" } },
        { "a word cut by a tag stays one", "<body>bold<b>er</b> text</body>", { "bold", "er", "gap", "text" } },
        { "a no-break space joins two words", "<body>one&nbsp;two</body>", { "one~two" } },
        { "nothing before the body", "<html><head><title>T</title></head>before<body>after</body></html>", { "after" } },
        { "no body, no page", "<html>words</html>", {} },
    });
    EXPECT_TRUE(parse("<html>words</html>"));
    EXPECT_EQ(container, nullptr);
}

// A paragraph needs two line breaks before it and counts those already there: after "x<br>" it
// adds one, after "x<br><br>" none. Its end tag adds two more, so the cases that never close the
// paragraph end with the text.
TEST_F(HTML_PARSER_TEST, opens_a_paragraph_with_the_line_breaks_still_needed)
{
    expect_glyphs({
        { "at the start: none", "<body><p>a</p></body>", { "a", "break", "break" } },
        { "after text: two", "<body>x<p>a</p></body>", { "x", "break", "break", "a", "break", "break" } },
        { "after one break: one", "<body>x<br><p>a", { "x", "break", "break", "a" } },
        { "after two breaks: none", "<body>x<br><br><p>a", { "x", "break", "break", "a" } },
        { "a floating picture is looked past", "<body>x<br><img src=\"p.png\" align=\"left\"><p>a",
            { "x", "break", "picture:p", "break", "a" } },
        { "a heading is a paragraph too", "<body>x<h1>Big</h1>y",
            { "x", "break", "break", "Big", "break", "break", "y" } },
    });
}

// Each definition level indents by 50, and the break that opens a definition already carries the
// indentation. The deeper text gets 100 and not 150, because the second definition closed the
// first before the inner list began.
TEST_F(HTML_PARSER_TEST, closes_a_term_when_its_definition_starts_and_indents_definitions)
{
    EXPECT_TRUE(parse("<body><dl><dt>term<dd>meaning<dd><dl><dd>deeper</dl></dl>after</body>"));
    EXPECT_EQ(glyphs(), (GLYPHS { "break", "term", "break", "meaning", "break", "break", "deeper", "after" }));
    EXPECT_EQ(long_property(1, "left"), -1) << "a term is not indented";
    EXPECT_EQ(long_property(2, "left"), 50);
    EXPECT_EQ(long_property(3, "left"), 50);
    EXPECT_EQ(long_property(6, "left"), 100) << "a definition inside a definition";
    EXPECT_EQ(long_property(7, "left"), -1) << "the end of the lists ends the indentation";
}

// The property "just" is 1 for right and 2 for center. The paragraphs nest, so the first end tag
// ends only the centred one and "c" is right-aligned again; the second end tag leaves "d" without
// any alignment.
TEST_F(HTML_PARSER_TEST, leaves_a_paragraph_open_before_another)
{
    EXPECT_TRUE(parse("<body><p align=\"right\">a<p align=\"center\">b</p>c</p>d</body>"));
    EXPECT_EQ(glyphs(), (GLYPHS { "a", "break", "break", "b", "break", "break", "c", "break", "break", "d" }));
    EXPECT_EQ(long_property(0, "just"), 1);
    EXPECT_EQ(long_property(3, "just"), 2);
    EXPECT_EQ(long_property(6, "just"), 1) << "the first paragraph is still open";
    EXPECT_EQ(long_property(9, "just"), -1);
}

// The body's end tag closes the only open element, so the html end tag finds nothing and the parse
// stops with an error. In the second page the paragraph's end tag closes the unknown element
// blink, and the body can still be closed.
TEST_F(HTML_PARSER_TEST, fails_at_an_end_tag_with_nothing_open)
{
    EXPECT_FALSE(parse("<body>a</body></html>"));
    EXPECT_EQ(error_code, HTML_ABORTED_IN_CALLBACK);
    EXPECT_TRUE(parse("<body><blink>a</p>b</body>")) << "an end tag closes the innermost element, whatever its name";
}

// Size classes run from 1 to 7, and class n is entry n - 1 of the size table. A minus sign counts
// down from the default 3, so "-1" gives 2 and "-9" is held at 1. Plain numbers are held to the
// same range, "9" to 7 and "0" to 1, while "+1" and "big" both give 7.
TEST_F(HTML_PARSER_TEST, sizes_fonts_by_class)
{
    struct CASE {
        const char* size;
        int32_t size_class;
    };
    const CASE cases[] = { { "-1", 2 }, { "5", 5 }, { "9", 7 }, { "0", 1 }, { "-9", 1 }, { "+1", 7 }, { "big", 7 } };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.size);
        EXPECT_TRUE(parse(std::string("<body><font size=\"") + c.size + "\">x</font></body>"));
        EXPECT_EQ(font_of(0)->get_horizontal_size(), TEST_HTML_SIZES[c.size_class - 1]);
    }
    // The headings use classes 6 and 1. Each one ends with two breaks, which puts the three words
    // at glyphs 0, 3 and 6.
    EXPECT_TRUE(parse("<body><h1>a</h1><h6>b</h6>c</body>"));
    EXPECT_EQ(font_of(0)->get_horizontal_size(), TEST_HTML_SIZES[5]);
    EXPECT_EQ(font_of(3)->get_horizontal_size(), TEST_HTML_SIZES[0]);
    EXPECT_EQ(font_of(6)->get_horizontal_size(), TEST_HTML_SIZES[2]) << "the default is class 3";
}

// Words and gaps alternate here, so the words are the even glyphs: plain 0, red 2, green 4, same
// 6, bold 8, both 10. A colour is given as a hex value or by its name in the skin.
TEST_F(HTML_PARSER_TEST, colours_and_styles_text)
{
    EXPECT_TRUE(parse("<body>plain <font color=\"#FF0000\">red <font color=\"green\">green</font></font> "
                      "<font color=\"nosuchcolour\">same</font> <b>bold <i>both</i></b></body>"));
    EXPECT_EQ(font_of(0)->get_colour(), COLOUR(TEST_HTML_COLOUR));
    EXPECT_EQ(font_of(2)->get_colour(), COLOUR(0xFFFF0000)) << "opaque red";
    EXPECT_EQ(font_of(4)->get_colour(), COLOUR(0xFF008000)) << "the skin's colour html_green";
    EXPECT_EQ(font_of(6)->get_colour(), COLOUR(TEST_HTML_COLOUR)) << "a colour the skin lacks changes nothing";
    EXPECT_EQ(font_of(8)->get_style(), FONT_STYLE::BOLD);
    EXPECT_EQ(font_of(10)->get_style(), FONT_STYLE::BOLD | FONT_STYLE::ITALIC);
    // Compares the pointers, not the values. Glyphs with equal fonts share one object, so changing
    // a font through one glyph would change the others as well.
    EXPECT_EQ(font_of(0), font_of(6)) << "equal fonts are one font of the list";
}

// The first page ends with bold and a large size still open. As each parse makes a new parser,
// this guards against font state that outlives one.
TEST_F(HTML_PARSER_TEST, starts_every_page_from_the_default_font)
{
    EXPECT_TRUE(parse("<body><b><font size=\"7\">left open"));
    EXPECT_TRUE(parse("<body>next page</body>"));
    EXPECT_EQ(font_of(0)->get_style(), FONT_STYLE::PLAIN);
    EXPECT_EQ(font_of(0)->get_horizontal_size(), TEST_HTML_SIZES[2]);
}

TEST_F(HTML_PARSER_TEST, links_to_help_pages_and_only_web_addresses_out)
{
    struct CASE {
        const char* href;
        const char* event;
    };
    // Only an address that starts with "http" in small letters goes out as "OURL". The same
    // letters in capitals, or later in the text, make a link to a help page.
    const CASE cases[] = {
        { "undo", "IURL" },
        { "undo.htm#limits", "IURL" },
        { "HTTP://EXAMPLE.ORG", "IURL" },
        { "about http", "IURL" },
        { "http://example.org", "OURL" },
        { "https://example.org/a", "OURL" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.href);
        EXPECT_TRUE(parse(std::string("<body><a href=\"") + c.href + "\" title=\"tip\">go there</a> on</body>"));
        // The glyph carries the whole event to send on a click, as a property list that holds the
        // event's id next to its address.
        const TYPED_VALUE* click = glyph(0).properties.find(four_char_code("clke"));
        ASSERT_NE(click, nullptr);
        const PROPERTY_VALUE_LIST& event = click->as_property_list();
        EXPECT_EQ(event.get(EVENT::CODE_ID).as_unsigned_long(), code_of(c.event));
        EXPECT_EQ(narrow(event.get(four_char_code("url ")).as_string()), c.href);
        EXPECT_TRUE(glyph(1).properties.has(four_char_code("clke"))) << "the gap inside the link links too";
        EXPECT_EQ(narrow(glyph(2).properties.get(four_char_code("hint")).as_string()), "tip");
        EXPECT_EQ(font_of(0)->get_colour(), COLOUR(TEST_LINK_COLOUR));
        EXPECT_FALSE(glyph(4).properties.has(four_char_code("clke"))) << "the link ends with its element";
        EXPECT_EQ(font_of(4)->get_colour(), COLOUR(TEST_HTML_COLOUR));
    }
    // A goto attribute makes a screen change to screen 3; its value plays no part.
    EXPECT_TRUE(parse("<body><a goto=\"anything\">back</a></body>"));
    const PROPERTY_VALUE_LIST& move = glyph(0).properties.get(four_char_code("clke")).as_property_list();
    EXPECT_EQ(move.get(EVENT::CODE_ID).as_unsigned_long(), four_char_code("GOTO"));
    EXPECT_EQ(move.get(four_char_code("scid")).as_long(), 3);
}

// An anchor is noted as the number of glyphs made so far. "top" stands before anything, at 0, and
// "second" after the one glyph "one", at 1. The second anchor called "top" does not move the
// first.
TEST_F(HTML_PARSER_TEST, notes_where_each_anchor_stands)
{
    EXPECT_TRUE(parse("<body><a name=\"top\"></a>one <a name=\"second\">two</a> <a name=\"top\">three</a></body>"));
    EXPECT_EQ(anchors.size(), 2u);
    EXPECT_EQ(anchors[STRING("top")], 0);
    EXPECT_EQ(anchors[STRING("second")], 1) << "the number of glyphs before it: the gap before \"two\" comes next";
}

// The source must be a relative path with an extension, which is cut off to get the picture's
// name. A path with "..", a leading slash or a drive gives an empty name and no size, while a
// picture that does not exist keeps its name with size 0.
TEST_F(HTML_PARSER_TEST, takes_a_picture_by_its_name_without_extension)
{
    write_picture("graphics/help/shot", 40, 20, 0xFF336699);
    register_data();
    struct CASE {
        const char* attributes;
        const char* name;
        int32_t width;
        int32_t height;
    };
    // The picture is 40 by 20, and one given side sets the other in proportion: width 20 gives
    // height 10, height 40 gives width 80. Sides up to 2048 are accepted; beyond that, or below
    // zero, the value is ignored and the picture's own size stays. Height 2048 would make the
    // width 4096, which is held at 2048.
    const CASE cases[] = {
        { "src=\"help/shot.png\"", "help/shot", 40, 20 },
        { "src=\"help/shot\"", "", 0, 0 },
        { "src=\"help/shot.png\" width=\"20\"", "help/shot", 20, 10 },
        { "width=\"20\" src=\"help/shot.png\"", "help/shot", 20, 10 },
        { "src=\"help/shot.png\" height=\"40\"", "help/shot", 80, 40 },
        { "src=\"help/shot.png\" width=\"30\" height=\"30\"", "help/shot", 30, 30 },
        { "src=\"help/shot.png\" width=\"2048\" height=\"1\"", "help/shot", 2048, 1 },
        { "src=\"help/shot.png\" height=\"2048\"", "help/shot", 2048, 2048 },
        { "src=\"help/shot.png\" width=\"2049\"", "help/shot", 40, 20 },
        { "src=\"help/shot.png\" width=\"-5\"", "help/shot", 40, 20 },
        { "src=\"help/shot.png\" width=\"70000\"", "help/shot", 40, 20 },
        { "src=\"help/../help/shot.png\"", "", 0, 0 },
        { "src=\"/help/shot.png\"", "", 0, 0 },
        { "src=\"c:/help/shot.png\"", "", 0, 0 },
        { "src=\"help/missing.png\"", "help/missing", 0, 0 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.attributes);
        EXPECT_TRUE(parse(std::string("<body><img ") + c.attributes + " hspace=\"3\" vspace=\"4\" alt=\"A shot\"></body>"));
        ASSERT_EQ(container->get_glyph_count(), 1);
        const auto& picture = dynamic_cast<const PICTURE_GLYPH&>(glyph(0));
        EXPECT_EQ(narrow(picture.get_picture_name()), c.name);
        EXPECT_EQ(picture.get_picture_width(), c.width);
        EXPECT_EQ(picture.get_picture_height(), c.height);
        // The spacing applies on both sides, so 3 adds 6 to the width and 4 adds 8 to the height,
        // even around a picture of size 0.
        EXPECT_EQ(picture.rectangle.width, c.width + 6);
        EXPECT_EQ(picture.rectangle.height, c.height + 8);
        EXPECT_EQ(narrow(picture.properties.get(four_char_code("hint")).as_string()), "A shot");
    }
}

// The words are compared with their case. An unknown word, such as "Left" or "centre", gives 3,
// the same as "bottom".
TEST_F(HTML_PARSER_TEST, aligns_pictures_by_the_exact_word)
{
    struct CASE {
        const char* align;
        uint32_t alignment;
    };
    const CASE cases[] = { { "left", 0 }, { "right", 1 }, { "top", 2 }, { "bottom", 3 }, { "middle", 4 },
        { "absbottom", 5 }, { "absmiddle", 6 }, { "baseline", 7 }, { "texttop", 8 }, { "Left", 3 }, { "centre", 3 } };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.align);
        EXPECT_TRUE(parse(std::string("<body><img src=\"a.png\" align=\"") + c.align + "\"></body>"));
        EXPECT_EQ(glyph(0).alignment, c.alignment);
    }
}

// The paragraph's end tag ends its title and adds two breaks, so "b" is glyph 3 and has no hint. A
// title set on a picture reaches the text after it, here "c" at glyph 6.
TEST_F(HTML_PARSER_TEST, keeps_a_title_for_the_glyphs_of_its_element)
{
    EXPECT_TRUE(parse("<body><p title=\"first\" title=\"second\">a</p>b <img src=\"x.png\" title=\"later\">c</body>"));
    EXPECT_EQ(narrow(glyph(0).properties.get(four_char_code("hint")).as_string()), "first")
        << "the first setting inside an element wins";
    EXPECT_FALSE(glyph(3).properties.has(four_char_code("hint")));
    EXPECT_FALSE(glyph(4).properties.has(four_char_code("hint"))) << "the picture was made before its title";
    EXPECT_EQ(narrow(glyph(6).properties.get(four_char_code("hint")).as_string()), "later");
}

// The page keeps four pixels to its parent on the left, top and right: 100 + 4, 50 + 4, and 300 -
// 8 for the width. Its height does not come from the parent's 200.
TEST_F(HTML_PARSER_TEST, places_the_page_four_pixels_inside_its_parent)
{
    EXPECT_TRUE(parse("<body>words</body>"));
    CONTAINER parent;
    parent.set_rectangle(RECTANGLE(100, 50, 300, 200));
    // Released from the fixture because the parent holds the page from here on; two owners would
    // delete it twice.
    WRAPPABLE_GLYPH_CONTAINER* page = container.release();
    parent.add_child(page, false, -1);
    page->relayout();
    EXPECT_EQ(page->rectangle().left, 104);
    EXPECT_EQ(page->rectangle().top, 54);
    EXPECT_EQ(page->rectangle().width, 292);
    EXPECT_EQ(page->rectangle().height, page->get_glyph_list().get_height()) << "as high as its text";
}
