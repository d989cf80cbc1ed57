#pragma once
#include "tqos/properties/property_value_list.h"
#include "ui/help/html_base_parser.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class WRAPPABLE_GLYPH;
class WRAPPABLE_GLYPH_CONTAINER;

// Anchor name -> the index of the glyph that follows the anchor.
using HTML_ANCHOR_MAP = std::map<STRING, int32_t>;

// HTML_PARSER: turns one help page into a WRAPPABLE_GLYPH_CONTAINER full of
// glyphs, a TEXT_GLYPH per word and per gap, a PICTURE_GLYPH per picture
// and a LINE_BREAK_GLYPH per forced line end.
//
// It knows a fixed set of tags, each through a HANDLER record of what to do
// at its start, at its end, with its attributes and with the text inside
// it. Fonts live on the program-wide font stack (html_fonts.h); everything
// else that styles a glyph (its hint, justification, indentation and click
// event) travels as properties of the open elements, copied into every
// glyph made while they are open. An end tag closes the innermost open
// element whatever its name; only "dt" and "dd" close themselves.
//
// Links: an "href" that starts with "http://" or "https://" is a web link
// ('OURL', for the screen client); every other one names a help page
// ('IURL', for the HTML panel). Pictures are skin graphics: "src" is a name
// with an extension, "width", "height", "hspace" and "vspace" are held to
// 0 ... 2048 pixels.
//
// Nothing is made before "body": the glyph container is made there.
class HTML_PARSER : public HTML_BASE_PARSER {
public:
    // Anchors met ("a name") go into the map; a name already there keeps
    // its index. Each parse starts from the default font.
    explicit HTML_PARSER(HTML_ANCHOR_MAP& anchors);
    ~HTML_PARSER() override;

    bool on_start_tag(const SYMBOL& name) override;
    bool on_end_tag(const SYMBOL& name) override;
    bool on_text(const STRING& text) override;
    bool on_attribute(const STRING& name, const STRING& value) override;

    // Stored in the current element and the properties in force, unless the
    // element holds the id already (the first setting inside an element
    // wins). Nothing without a current element.
    void set_element_property(PROPERTY_CODE id, const TYPED_VALUE& value);

    // The page's container, now the caller's; null before "body".
    WRAPPABLE_GLYPH_CONTAINER* take_glyph_container();
    WRAPPABLE_GLYPH_CONTAINER* get_glyph_container() const { return container; }
    const PROPERTY_VALUE_LIST& get_current_properties() const { return current_properties; }

    // One open element: a copy of its tag's record, collecting the
    // properties set while it is open ('name' is the tag's symbol).
    struct HANDLER {
        bool (HTML_PARSER::*start)() = nullptr;
        bool (HTML_PARSER::*end)() = nullptr;
        bool (HTML_PARSER::*attribute)(const STRING& name, const STRING& value) = nullptr;
        bool (HTML_PARSER::*text)(const STRING& text) = nullptr;
        PROPERTY_VALUE_LIST properties;
    };

private:
    // [SECTION] Elements
    void add_handler(const char* tag, bool (HTML_PARSER::*start)(), bool (HTML_PARSER::*end)(),
        bool (HTML_PARSER::*attribute)(const STRING&, const STRING&), bool (HTML_PARSER::*text)(const STRING&));
    bool end_current_element();
    bool is_current(const char* tag) const;
    // Each property of the ending element leaves the properties in force;
    // the nearest enclosing element holding it puts its value back.
    void restore_properties();
    void add_glyph(WRAPPABLE_GLYPH* glyph);
    void append_line_break();
    int32_t count_trailing_line_breaks() const;

    // [SECTION] Start, end, attribute and text operations
    bool start_body();
    bool start_picture();
    bool start_paragraph();
    bool end_paragraph();
    bool start_line_break();
    bool start_heading();
    bool end_heading();
    bool start_bold();
    bool start_italic();
    bool start_font_copy();
    bool end_font();
    bool end_with_restore();
    bool start_definition_term();
    bool start_definition();
    bool add_words(const STRING& text);
    bool title_attribute(const STRING& name, const STRING& value);
    bool picture_attribute(const STRING& name, const STRING& value);
    bool align_attribute(const STRING& name, const STRING& value);
    bool font_attribute(const STRING& name, const STRING& value);
    bool link_attribute(const STRING& name, const STRING& value);

    std::vector<HANDLER> handlers;
    std::vector<std::unique_ptr<HANDLER>> element_stack;
    std::unique_ptr<HANDLER> current;
    PROPERTY_VALUE_LIST current_properties;
    bool blank_at_end = false;
    HTML_ANCHOR_MAP& anchors;
    WRAPPABLE_GLYPH_CONTAINER* container = nullptr;
};
