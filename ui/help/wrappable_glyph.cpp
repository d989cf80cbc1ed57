/*
 * Gives each kind of glyph its size, its baseline and its drawing. A text glyph is measured from
 * its font, a picture from its natural size, the size requested and the spacing around it, and a
 * line break takes only a height. The setters bring width and height up to date at once, while the
 * position comes from outside, through set_position. Changing a glyph therefore leaves it where it
 * stood, and the page has to be laid out again for its neighbours to follow.
 */
#include "ui/help/wrappable_glyph.h"

#include "tqos/properties/flag_names.h"
#include "tqos/system/image_base.h"
#include "ui/help/html_fonts.h"
#include "ui/text/font_spec.h"

#include <algorithm>

// [SECTION] WRAPPABLE_GLYPH

WRAPPABLE_GLYPH::~WRAPPABLE_GLYPH() = default;

void WRAPPABLE_GLYPH::draw(IMAGE_BASE&) { }

int32_t WRAPPABLE_GLYPH::get_baseline()
{
    return rectangle.height;
}

int32_t WRAPPABLE_GLYPH::get_rise()
{
    return 0;
}

bool WRAPPABLE_GLYPH::is_space() const
{
    return false;
}

bool WRAPPABLE_GLYPH::is_line_break() const
{
    return false;
}

void WRAPPABLE_GLYPH::set_position(int32_t x, int32_t y)
{
    rectangle.left = RECTANGLE::narrow(x);
    rectangle.top = RECTANGLE::narrow(y);
    positioned = true;
}

void WRAPPABLE_GLYPH::clear_position()
{
    rectangle.left = 0;
    rectangle.top = 0;
    // Zero is a legal position as well, so the flag alone tells a dropped glyph from one placed at
    // the corner.
    positioned = false;
}

void WRAPPABLE_GLYPH::move_by(int32_t dx, int32_t dy)
{
    if (!positioned)
        return;
    rectangle.left = RECTANGLE::narrow(rectangle.left + dx);
    rectangle.top = RECTANGLE::narrow(rectangle.top + dy);
}

// [SECTION] TEXT_GLYPH

static bool is_one_blank(const STRING& text)
{
    // The length is tested first, so an empty text never has its first character read. Two blanks
    // do not count as a gap.
    return text.get_length() == 1 && text.char_at(0) == u' ';
}

TEXT_GLYPH::TEXT_GLYPH(const STRING& text, FONT_SPEC* font) : text(text), font(font)
{
    measure();
}

TEXT_GLYPH::~TEXT_GLYPH() = default;

void TEXT_GLYPH::measure()
{
    if (!font) {
        rectangle.width = 0;
        rectangle.height = 0;
        return;
    }
    // A gap of one blank reads as two: pages are set loosely for the
    // screen.
    const int32_t width = is_one_blank(text) ? font->measure_text_width(STRING("  "), /*all_advances=*/true)
                                             : font->measure_text_width(text, /*all_advances=*/true);
    rectangle.width = RECTANGLE::narrow(width);
    rectangle.height = RECTANGLE::narrow(font->get_line_height());
}

void TEXT_GLYPH::set_text(const STRING& new_text)
{
    if (new_text == text)
        return;
    text = new_text;
    measure();
}

void TEXT_GLYPH::set_font(FONT_SPEC* new_font)
{
    if (new_font == font)
        return;
    font = new_font;
    measure();
}

void TEXT_GLYPH::draw(IMAGE_BASE& target)
{
    if (!font || is_space())
        return;
    font->draw_text(target, text, rectangle, ALIGNMENT_FLAGS::LEFT | ALIGNMENT_FLAGS::TOP, /*draw_when_empty=*/false,
        nullptr, nullptr, nullptr);
}

int32_t TEXT_GLYPH::get_baseline()
{
    return font ? font->get_ascent() : 0;
}

int32_t TEXT_GLYPH::get_rise()
{
    // What the line height has beyond the ascent: a line of 16 with an ascent of 12 gives 4. An
    // ascent above the line height gives 0, not a negative rise.
    return font ? std::max(font->get_line_height() - font->get_ascent(), 0) : 0;
}

bool TEXT_GLYPH::is_space() const
{
    return is_one_blank(text);
}

// [SECTION] PICTURE_GLYPH

PICTURE_GLYPH::PICTURE_GLYPH() = default;

PICTURE_GLYPH::~PICTURE_GLYPH() = default;

bool PICTURE_GLYPH::is_safe_picture_name(const STRING& name)
{
    if (name.is_empty())
        return true;
    const char16_t first = name.char_at(0);
    // The two searches report a miss differently: find with a negative number, find_char with the
    // length of the text. Two dots are refused anywhere in the name, so "a..b" fails too.
    return first != u'/' && first != u'\\' && name.find(STRING("..")) < 0
        && name.find_char(0, u':') == name.get_length();
}

void PICTURE_GLYPH::set_picture_name(const STRING& new_name)
{
    // A refused name becomes the empty one, so the picture set before goes away instead of
    // staying.
    const STRING wanted = is_safe_picture_name(new_name) ? new_name : STRING();
    if (wanted == name)
        return;
    name = wanted;
    update();
}

void PICTURE_GLYPH::set_requested_width(int32_t width)
{
    // An ignored value leaves the earlier request in force; 0 is accepted and takes the request
    // back.
    if (!is_acceptable_size(width) || width == requested_width)
        return;
    requested_width = width;
    update();
}

void PICTURE_GLYPH::set_requested_height(int32_t height)
{
    if (!is_acceptable_size(height) || height == requested_height)
        return;
    requested_height = height;
    update();
}

void PICTURE_GLYPH::set_horizontal_spacing(int32_t spacing)
{
    if (!is_acceptable_size(spacing) || spacing == horizontal_spacing)
        return;
    horizontal_spacing = spacing;
    update();
}

void PICTURE_GLYPH::set_vertical_spacing(int32_t spacing)
{
    if (!is_acceptable_size(spacing) || spacing == vertical_spacing)
        return;
    vertical_spacing = spacing;
    update();
}

// The other dimension of a picture given one, keeping its shape; nothing
// for a picture of no size.
static int32_t derived_size(int32_t given, int32_t natural_given, int32_t natural_other)
{
    if (natural_given == 0)
        return 0;
    // A width of 100 for a picture of 200 by 50 gives 100 * 50 / 200 = 25. The product is formed
    // in 64 bits so that it cannot overflow, and the clamp cuts extreme shapes: a width of 2048
    // for a picture of 1 by 50 gives 102400, held to 2048.
    const int64_t derived = int64_t(given) * natural_other / natural_given;
    return int32_t(std::clamp<int64_t>(derived, 0, PICTURE_GLYPH::MAXIMUM_SIZE));
}

void PICTURE_GLYPH::update()
{
    if (!(name == loaded_name)) {
        loaded_name = name;
        image.clear();
        if (!name.is_empty())
            image.load(name);
        natural_width = image.get_width();
        natural_height = image.get_height();
        // The plain load counts as a load at the natural size, so a picture wanted at that size is
        // not loaded a second time below.
        loaded_width = natural_width;
        loaded_height = natural_height;
    }
    if (requested_width == 0 && requested_height == 0) {
        picture_width = natural_width;
        picture_height = natural_height;
    } else if (requested_width == 0) {
        picture_width = derived_size(requested_height, natural_height, natural_width);
        picture_height = requested_height;
    } else if (requested_height == 0) {
        picture_width = requested_width;
        picture_height = derived_size(requested_width, natural_width, natural_height);
    } else {
        picture_width = requested_width;
        picture_height = requested_height;
    }
    // Compared with the size last loaded, so a change of spacing alone loads nothing. The natural
    // size is left alone here: later requests are still derived from the picture's own shape, not
    // from a scaled copy.
    if (!name.is_empty() && (picture_width != loaded_width || picture_height != loaded_height)) {
        image.load_from(name, int16_t(picture_width), int16_t(picture_height), /*scale=*/true);
        loaded_width = picture_width;
        loaded_height = picture_height;
    }
    rectangle.width = RECTANGLE::narrow(picture_width + 2 * horizontal_spacing);
    rectangle.height = RECTANGLE::narrow(picture_height + 2 * vertical_spacing);
}

void PICTURE_GLYPH::draw(IMAGE_BASE& target)
{
    if (image.is_empty())
        return;
    // The spacing is part of the glyph's rectangle, so the picture starts that much further in and
    // keeps its own size.
    image.draw(target,
        RECTANGLE(RECTANGLE::narrow(rectangle.left + horizontal_spacing),
            RECTANGLE::narrow(rectangle.top + vertical_spacing), RECTANGLE::narrow(picture_width),
            RECTANGLE::narrow(picture_height)));
}

// [SECTION] LINE_BREAK_GLYPH

LINE_BREAK_GLYPH::LINE_BREAK_GLYPH()
{
    rectangle.height = RECTANGLE::narrow(get_default_html_font()->get_line_height());
}

LINE_BREAK_GLYPH::~LINE_BREAK_GLYPH() = default;

bool LINE_BREAK_GLYPH::is_line_break() const
{
    return true;
}
