/*
 * Keeps the fonts of help pages in a list that owns them and a stack of plain pointers into that
 * list. Reading or pushing first makes sure that the default font lies at the bottom of an empty
 * stack. Fonts are changed by copying the current one, altering the copy and pushing it or
 * replacing the top with it, so a listed font is not altered while glyphs share it.
 */
#include "ui/help/html_fonts.h"

#include "ui/text/font_spec.h"

#include <memory>
#include <vector>

namespace {

struct HTML_FONTS {
    std::vector<std::unique_ptr<FONT_SPEC>> list;
    std::vector<FONT_SPEC*> stack;
};

// Never destroyed: glyphs and fonts may still be released while the
// program's static objects (the font engine's among them) are taken down.
HTML_FONTS& html_fonts()
{
    static HTML_FONTS* fonts = new HTML_FONTS;
    return *fonts;
}

// These six attributes decide whether two fonts share one entry; a difference in anything else is
// lost, because the font listed first is used.
bool same_font(const FONT_SPEC& a, const FONT_SPEC& b)
{
    return a.get_font_name() == b.get_font_name() && a.get_style() == b.get_style()
        && a.get_horizontal_size() == b.get_horizontal_size() && a.get_vertical_size() == b.get_vertical_size()
        && a.get_colour() == b.get_colour() && a.get_outline_colour() == b.get_outline_colour();
}

FONT_SPEC* listed(const FONT_SPEC& font)
{
    HTML_FONTS& fonts = html_fonts();
    for (const std::unique_ptr<FONT_SPEC>& known : fonts.list)
        if (same_font(*known, font))
            return known.get();
    // Each font is allocated on its own, so its address holds when the vector grows.
    fonts.list.push_back(std::make_unique<FONT_SPEC>(font));
    return fonts.list.back().get();
}

} // namespace

FONT_SPEC* get_default_html_font()
{
    HTML_FONTS& fonts = html_fonts();
    if (fonts.stack.empty()) {
        FONT_SPEC font;
        font.init_from_skin(FONT_SPEC_FLAGS::HTML);
        fonts.stack.push_back(listed(font));
    }
    return fonts.stack.front();
}

FONT_SPEC* get_current_html_font()
{
    get_default_html_font();
    return html_fonts().stack.back();
}

FONT_SPEC* push_html_font(const FONT_SPEC& font)
{
    get_default_html_font();
    FONT_SPEC* pushed = listed(font);
    html_fonts().stack.push_back(pushed);
    return pushed;
}

void pop_html_font()
{
    HTML_FONTS& fonts = html_fonts();
    // The last entry is kept, so surplus closing tags cannot remove the default.
    if (fonts.stack.size() > 1)
        fonts.stack.pop_back();
}

FONT_SPEC* replace_current_html_font(const FONT_SPEC& font)
{
    HTML_FONTS& fonts = html_fonts();
    // With only the default present, replacing would overwrite the bottom, so the font is pushed:
    // depth 1 becomes 2, while depth 3 stays 3.
    if (fonts.stack.size() <= 1)
        return push_html_font(font);
    fonts.stack.back() = listed(font);
    return fonts.stack.back();
}

FONT_SPEC copy_font_specification()
{
    return *get_current_html_font();
}

void reset_html_fonts()
{
    html_fonts().stack.clear();
}

void forget_html_fonts()
{
    HTML_FONTS& fonts = html_fonts();
    // The stack goes first, since its pointers lead into the list.
    fonts.stack.clear();
    fonts.list.clear();
}

int32_t get_html_font_stack_depth()
{
    return int32_t(html_fonts().stack.size());
}

int32_t get_html_font_list_count()
{
    return int32_t(html_fonts().list.size());
}
