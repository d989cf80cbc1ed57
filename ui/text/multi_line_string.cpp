/*
 * Breaks text into lines that fit an area, draws them from a scrolled top line, and keeps track of
 * where links and single characters lie. Setters and edits only mark the layout as stale; the next
 * layout_if_needed or draw rebuilds the lines, and until then line counts, positions and
 * rectangles describe the old text. MULTI_LINE_STRING splits plain text itself, while
 * CLICKABLE_TEXT reads words through a link-aware parser and records a HOT_SPOT for each stretch
 * of a link on a line. EDITABLE_TEXT adds a rectangle for each character through two hooks called
 * during that layout.
 */
#include "ui/text/multi_line_string.h"

#include "tqos/properties/flag_names.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/image_base.h"
#include "tqos/text/chunk_parser.h"

#include <algorithm>

static constexpr PROPERTY_CODE MULTILINE = four_char_code("mlti");
static constexpr PROPERTY_CODE ALIGNMENT = four_char_code("algn");
static constexpr PROPERTY_CODE GREYED = four_char_code("clgy");
static constexpr PROPERTY_CODE TOP_LINE = four_char_code("topl");
static constexpr PROPERTY_CODE LINES = four_char_code("lnes");
static constexpr PROPERTY_CODE TEXT = four_char_code("text");
static constexpr PROPERTY_CODE VALUE = four_char_code("valu");
static constexpr PROPERTY_CODE CONTINUED_HOT_SPOT = four_char_code("cnHS");

// A link is stored as 1, hidden part, 2, shown part, 1. The same unit opens and closes it, so a
// reader must remember which state it is in.
static constexpr char16_t LINK_MARKER = 1;
static constexpr char16_t LINK_TEXT_MARKER = 2;

static bool is_word_delimiter(char16_t unit)
{
    return unit == u' ' || unit == u'\t' || unit == u'\n' || unit == u'\r';
}

static STRING spaces(int32_t count)
{
    STRING result;
    for (int32_t i = 0; i < count; ++i)
        result += u' ';
    return result;
}

// [SECTION] MULTI_LINE_STRING

MULTI_LINE_STRING::MULTI_LINE_STRING()
{
    font.init_from_skin(FONT_SPEC_FLAGS::TEXT);
    greyed_colour = COLOUR::from_named_colour(SYMBOL("disabled"));
}

MULTI_LINE_STRING::~MULTI_LINE_STRING() = default;

// The width of -1 matches no real area, so the next layout cannot be skipped. Link markers are
// removed here, whereas CLICKABLE_TEXT keeps them in its text.
void MULTI_LINE_STRING::set_text(const STRING& new_text)
{
    laid_out_width = -1;
    text = new_text;
    text.strip_link_markers();
    dirty = true;
}

// An area with neither width nor height leaves the text marked dirty, so the layout is made once a
// real area arrives.
void MULTI_LINE_STRING::layout_if_needed(const RECTANGLE& area)
{
    if (!dirty && area.width == laid_out_width && area.height == laid_out_height)
        return;
    if (area.width < 1 && area.height < 1)
        return;
    layout(area);
    dirty = false;
}

// Measures the text as a single unbroken line. The markers are stripped from a copy because the
// stored text may still need them for its links.
int32_t MULTI_LINE_STRING::measure_text_width()
{
    STRING shown = text;
    shown.strip_link_markers();
    return font.measure_text_width(shown, /*all_advances=*/false);
}

// Spacing lies only between lines: three lines of height 12 with spacing 2 give 14 * 3 - 2 = 40.
// Before any layout the answer is the height of one line.
int32_t MULTI_LINE_STRING::get_text_height()
{
    const int32_t line_height = font.get_line_height();
    if (lines.empty())
        return line_height;
    return (line_height + line_spacing) * int32_t(lines.size()) - line_spacing;
}

// The spacing is added to the area because the last line needs none below it: height 40 with a
// step of 14 and spacing 2 gives 42 / 14 = 3 lines. A step below 2, as when no font is found and
// the line height is 0, avoids the division.
int32_t MULTI_LINE_STRING::lines_fitting(const RECTANGLE& area)
{
    const int32_t step = font.get_line_height() + line_spacing;
    if (step < 2)
        return area.height + line_spacing;
    return (area.height + line_spacing) / step;
}

STRING MULTI_LINE_STRING::line_text(int32_t index) const
{
    if (index < 0 || index >= int32_t(lines.size()))
        return STRING();
    return lines[size_t(index)];
}

int32_t MULTI_LINE_STRING::line_width(int32_t index)
{
    return font.measure_text_width(line_text(index), /*all_advances=*/false);
}

int32_t MULTI_LINE_STRING::position_of(int32_t line, int32_t column) const
{
    int32_t position = 0;
    const int32_t last = std::min<int32_t>(line, int32_t(lines.size()));
    for (int32_t i = 0; i < last; ++i)
        position += lines[size_t(i)].get_length() + 1;
    return std::min(position + column, text.get_length());
}

// Keeps top_position in step with top_line. Negative lines become 0, but there is no upper limit
// here; pull_back_top_line applies that at the next layout.
void MULTI_LINE_STRING::set_top_line(int32_t line)
{
    top_line = int16_t(std::max(line, 0));
    top_position = position_of(top_line, 0);
}

int32_t MULTI_LINE_STRING::visible_end_position(const RECTANGLE& area)
{
    return position_of(top_line + lines_fitting(area), 0);
}

// Like the other edits below, this changes the text only. Lines, and the positions worked out from
// them, stay as they were until the next layout.
void MULTI_LINE_STRING::insert_char(int32_t index, char16_t character)
{
    text.insert_char(index, character);
    dirty = true;
}

void MULTI_LINE_STRING::insert_text(int32_t index, const STRING& inserted)
{
    text.insert(index, inserted.get_chars(), inserted.get_length());
    dirty = true;
}

void MULTI_LINE_STRING::replace_char(int32_t index, char16_t character)
{
    text.set_char(index, character);
    dirty = true;
}

void MULTI_LINE_STRING::remove_range(int32_t from, int32_t to)
{
    text.remove_range(from, to);
    dirty = true;
}

// Stops the view from being scrolled past the end after the text shrinks or the area grows. With
// 10 lines of which 4 fit, a top line of 8 becomes 6; when all fit, it becomes 0. It never scrolls
// further down.
void MULTI_LINE_STRING::pull_back_top_line(const RECTANGLE& area)
{
    const int32_t last_top = int32_t(lines.size()) - lines_fitting(area);
    if (top_line > last_top) {
        top_line = int16_t(std::max(last_top, 0));
        top_position = position_of(top_line, 0);
    }
}

// Each round counts the delimiters in front of a word, then decides whether the word joins the
// current line or starts a new one. Blanks survive only between two words on the same line; those
// at the start of the text or next to a break are dropped.
void MULTI_LINE_STRING::layout(const RECTANGLE& area)
{
    lines.clear();
    laid_out_width = area.width;
    laid_out_height = area.height;
    const int32_t space_width = font.measure_text_width(STRING(" "), /*all_advances=*/true);
    const int32_t whole_width = font.measure_text_width(text, /*all_advances=*/false);
    STRING current;
    int32_t line_width = 0;
    const int32_t length = text.get_length();
    int32_t i = 0;
    for (;;) {
        int32_t blanks = 0;
        int32_t breaks = 0;
        for (; i < length && is_word_delimiter(text.char_at(i)); ++i) {
            if (text.char_at(i) == u'\n' || text.char_at(i) == u'\r')
                ++breaks;
            else
                ++blanks;
        }
        if (i >= length)
            break;
        const int32_t start = i;
        while (i < length && !is_word_delimiter(text.char_at(i)))
            ++i;
        const STRING word = text.substring(start, i - 1);
        // The width the line would have with this word added. In an area 100 wide, a line of 70, a
        // blank of 4 and a word of 30 need 104, so the word wraps. A sum exactly one above the
        // width of the whole text measured at once does not wrap, which keeps a text in one piece
        // in an area of its own width.
        const int32_t needed = blanks * space_width + font.measure_text_width(word,
            /*all_advances=*/false) + line_width;
        int32_t break_count = breaks;
        // A word wider than the whole line stays on a line of its own
        // rather than leaving an empty line in front of it.
        if (break_count == 0 && multiline && needed > laid_out_width && needed - whole_width != 1
            && !current.is_empty())
            break_count = 1;
        if (break_count > 0) {
            // The first break ends the current line and each further one adds an empty line, so
            // three breaks between "a" and "b" give "a", "", "" and "b".
            for (int32_t k = 0; k < break_count; ++k) {
                lines.push_back(k == 0 ? current : STRING());
            }
            current = STRING();
        } else if (line_width != 0) {
            current += spaces(blanks);
        }
        current += word;
        line_width = font.measure_text_width(current, /*all_advances=*/true);
    }
    // The last line has no break after it to store it. This also gives an empty text one empty
    // line, so the list is never empty after a layout.
    lines.push_back(current);
    pull_back_top_line(area);
}

// Places the block of lines in the area, then adds the offset of the glyphs within one line. Three
// lines with a step of 14 make 42; in an area of 50 the spare 8 moves them down by 8 for BOTTOM or
// by (8 + 1) / 2 = 4 for CENTRE_Y. A block as tall as the area or taller starts at its top.
RECTANGLE MULTI_LINE_STRING::first_line_rectangle(const RECTANGLE& area, FONT_SPEC& used)
{
    const int32_t line_height = used.get_line_height();
    RECTANGLE line(area.left, area.top, area.width, int16_t(line_height));
    const int32_t block = int32_t(lines.size()) * (line_height + line_spacing);
    if (block < area.height) {
        const int32_t spare = area.height - block;
        if (alignment & ALIGNMENT_FLAGS::BOTTOM)
            line.top = RECTANGLE::narrow(line.top + spare);
        else if (alignment & ALIGNMENT_FLAGS::CENTRE_Y)
            line.top = RECTANGLE::narrow(line.top + (spare + 1) / 2);
    }
    line.top = RECTANGLE::narrow(line.top + used.get_vertical_offset(line_height, alignment));
    return line;
}

void MULTI_LINE_STRING::draw(IMAGE_BASE& image, const RECTANGLE& area, bool enabled)
{
    // A dirty text is laid out even for an empty area, but a mere change of size to an empty area
    // keeps the existing lines.
    if (dirty || ((area.width != laid_out_width || area.height != laid_out_height) && !area.is_empty())) {
        layout(area);
        dirty = false;
    }
    // Colours and style are changed on a copy so that the stored font is unaffected. The disabled
    // look comes second and therefore replaces the greyed colour.
    FONT_SPEC used(font);
    if (greyed)
        used.set_colour(greyed_colour);
    if (!enabled)
        used.init_from_skin(FONT_SPEC_FLAGS::DISABLED);
    RECTANGLE line = first_line_rectangle(area, used);
    const int32_t step = used.get_line_height() + line_spacing;
    // The vertical placing is already in the line rectangle. Forcing TOP makes the font's own
    // vertical offset 0, so it is not applied twice.
    const uint32_t across = (alignment & ~(ALIGNMENT_FLAGS::CENTRE_Y | ALIGNMENT_FLAGS::BOTTOM)) | ALIGNMENT_FLAGS::TOP;
    for (int32_t i = std::max<int32_t>(top_line, 0); i < int32_t(lines.size()); ++i) {
        used.draw_text(image, lines[size_t(i)], line, across, /*draw_when_empty=*/false, nullptr, nullptr, nullptr);
        line.top = RECTANGLE::narrow(line.top + step);
    }
}

bool MULTI_LINE_STRING::get_property(PROPERTY_CODE code, TYPED_VALUE& out) const
{
    if (font.get_property(code, out))
        return true;
    switch (code) {
    case MULTILINE: out = TYPED_VALUE(multiline); return true;
    case ALIGNMENT: {
        ALIGNMENT_FLAGS flags(alignment);
        flags.to_typed_value(out);
        return true;
    }
    case GREYED: out = TYPED_VALUE(greyed); return true;
    case TOP_LINE: out = TYPED_VALUE(int32_t(top_line)); return true;
    case LINES: out = TYPED_VALUE(int32_t(lines.size())); return true;
    case TEXT:
    case VALUE: out = TYPED_VALUE(text); return true;
    default: return false;
    }
}

// The font gets the first look at every code. Its layout changes make the lines stale, while a
// plain colour change only sets changed.
bool MULTI_LINE_STRING::set_property(PROPERTY_CODE code, const TYPED_VALUE& value, bool& changed, bool& needs_layout)
{
    bool layout_changed = false;
    bool redraw = false;
    if (font.set_property(code, value, layout_changed, redraw)) {
        if (layout_changed) {
            laid_out_width = -1;
            dirty = true;
            needs_layout = true;
        }
        changed = changed || layout_changed || redraw;
        return true;
    }
    switch (code) {
    case TOP_LINE:
        if (value.as_long() != top_line) {
            set_top_line(value.as_long());
            changed = true;
        }
        return true;
    case TEXT:
    case VALUE: {
        const STRING wanted = value.as_string();
        if (!(wanted == text)) {
            set_text(wanted);
            // Removes one trailing space at most, so a text ending in two keeps one.
            if (!text.is_empty() && text.char_at(text.get_length() - 1) == u' ')
                text.truncate(text.get_length() - 1);
            changed = true;
        }
        return true;
    }
    case ALIGNMENT: {
        ALIGNMENT_FLAGS flags;
        flags.from_typed_value(value);
        if (flags.get_bits() != alignment) {
            alignment = flags.get_bits();
            needs_layout = true;
        }
        return true;
    }
    case GREYED:
        if (value.as_bool() != greyed) {
            greyed = value.as_bool();
            needs_layout = true;
        }
        return true;
    case MULTILINE:
        // Stored, but reported as not taken, so that the owner sees it too.
        multiline = value.as_bool();
        return false;
    default:
        return false;
    }
}

// [SECTION] CLICKABLE_TEXT

namespace {
// The embedded-string parser, telling also whether a link begins with the
// word it gave and whether the word lies inside a link.
class LINK_WORD_PARSER : public EMBEDDED_PARSER {
public:
    void reset() override
    {
        EMBEDDED_PARSER::reset();
        link_began = false;
        in_link = false;
        closing = false;
    }
    // The end of a link takes effect only here, at the next word, so that the link's last word
    // still counts as inside it. For a link showing "two words" followed by "x", link_began is
    // true for "two" alone and in_link for "two" and "words".
    void begin() override
    {
        EMBEDDED_PARSER::begin();
        link_began = false;
        if (closing) {
            in_link = false;
            closing = false;
        }
    }
    void add_char(char16_t unit) override
    {
        if (unit == LINK_TEXT_MARKER && !in_link) {
            link_began = true;
            in_link = true;
        }
        EMBEDDED_PARSER::add_char(unit);
    }
    bool is_delimiter(char16_t unit) override
    {
        const bool ends = EMBEDDED_PARSER::is_delimiter(unit);
        if (ends && unit == LINK_MARKER && in_link)
            closing = true;
        return ends;
    }

    bool link_began = false;
    bool in_link = false;

private:
    // Set when the marker ending the link has been met but the word before it has not yet been
    // handed out.
    bool closing = false;
};
}

CLICKABLE_TEXT::CLICKABLE_TEXT() = default;

CLICKABLE_TEXT::~CLICKABLE_TEXT() = default;

void CLICKABLE_TEXT::clear_character_rectangles() { }

// Does nothing for text that is only clicked; EDITABLE_TEXT records its character rectangles in
// the method of this name.
void CLICKABLE_TEXT::add_line_characters(const STRING&, RECTANGLE&, int16_t) { }

void CLICKABLE_TEXT::set_text(const STRING& new_text)
{
    laid_out_width = -1;
    dirty = true;
    text = new_text;
    // A full stop or comma right after a link belongs to it, so that it
    // never starts the next line on its own.
    int32_t state = 0; // 0 plain, 1 in the hidden part, 2 in the shown part
    for (int32_t i = 0; i < text.get_length(); ++i) {
        const char16_t unit = text.char_at(i);
        if (state == 0 && unit == LINK_MARKER) {
            state = 1;
        } else if (state == 1 && unit == LINK_TEXT_MARKER) {
            state = 2;
        } else if (state == 2 && unit == LINK_MARKER) {
            state = 0;
            if (i + 1 < text.get_length()) {
                const char16_t next = text.char_at(i + 1);
                if (next == u'.' || next == u',' || next == u';' || next == u':' || next == u'?' || next == u'!') {
                    // Swaps the closing marker with the mark after it, which leaves the length
                    // unchanged. The extra step of i passes the moved marker; otherwise it would
                    // be read in state 0 as the opening of another link.
                    text.set_char(i, next);
                    text.set_char(i + 1, LINK_MARKER);
                    ++i;
                }
            }
        }
    }
}

STRING CLICKABLE_TEXT::shown_text() const
{
    STRING shown = text;
    shown.strip_link_markers();
    return shown;
}

// Lays out word by word as if left-aligned from 0, 0, and moves the finished hot spots into place
// at the end. A link running over several lines gets one hot spot per line, and the open one
// always belongs to the line being built.
void CLICKABLE_TEXT::layout(const RECTANGLE& area)
{
    lines.clear();
    if (!hot_spots)
        hot_spots = std::make_unique<std::vector<std::unique_ptr<HOT_SPOT>>>();
    // Destroys the old hot spots, so a pointer obtained from hot_spot_at must not be kept across a
    // layout.
    hot_spots->clear();
    clear_character_rectangles();
    laid_out_width = area.width;
    laid_out_height = area.height;
    const int32_t space_width = font.measure_text_width(STRING(" "), /*all_advances=*/true);
    const int16_t line_height = int16_t(font.get_line_height());
    int32_t y = 0;
    int32_t width = 0;
    RECTANGLE position(0, 0, 1, int16_t(line_height + 1));
    STRING current;
    std::unique_ptr<HOT_SPOT> open;
    int32_t link_x = 0;
    auto close_open = [&](const STRING& line) {
        if (!open)
            return;
        open->width = uint16_t(std::max(width - open->x + 1, 0));
        open->line = line;
        hot_spots->push_back(std::move(open));
    };
    LINK_WORD_PARSER parser;
    parser.reset();
    while (parse_with(text, parser)) {
        const STRING token = parser.get_chunk();
        const int32_t blanks = parser.get_blanks();
        const int32_t breaks = parser.get_line_breaks();
        const bool begins = parser.link_began;
        const PROPERTY_VALUE_LIST link_properties(parser.get_properties());
        if (open && (begins || !parser.in_link))
            close_open(current);
        const STRING before = current;
        current += spaces(blanks);
        if (begins)
            link_x = width + blanks * space_width;
        current += token;
        const int32_t new_width = font.measure_text_width(current, /*all_advances=*/false);
        int32_t break_count = breaks;
        if (break_count == 0 && multiline && new_width > laid_out_width && !before.is_empty())
            break_count = 1;
        if (break_count > 0) {
            current = before;
            if (breaks == 0 && !current.is_empty() && current.char_at(current.get_length() - 1) == u' ')
                current.truncate(current.get_length() - 1);
            for (int32_t k = 0; k < break_count; ++k) {
                const STRING finished = k == 0 ? current : STRING();
                y += line_height + line_spacing;
                if (open) {
                    // The properties are copied first because close_open gives the spot away. The
                    // continuation on the next line carries them too, marked so that it can be
                    // told from the link's beginning.
                    PROPERTY_VALUE_LIST continued(open->properties);
                    close_open(finished);
                    open = std::make_unique<HOT_SPOT>();
                    open->x = 0;
                    open->y = RECTANGLE::narrow(y);
                    open->height = uint16_t(line_height);
                    open->properties = continued;
                    open->properties.set(CONTINUED_HOT_SPOT, TYPED_VALUE(true));
                }
                add_line_characters(finished, position, line_height);
                lines.push_back(finished);
            }
            current = token;
            width = font.measure_text_width(current, /*all_advances=*/false);
            if (begins)
                link_x = 0;
        } else {
            width = new_width;
        }
        // Opened only after the breaks are dealt with, so that y is already that of the line the
        // word ended up on.
        if (begins) {
            open = std::make_unique<HOT_SPOT>();
            open->x = RECTANGLE::narrow(link_x);
            open->y = RECTANGLE::narrow(y);
            open->height = uint16_t(line_height);
            open->properties = link_properties;
        }
    }
    add_line_characters(current, position, line_height);
    lines.push_back(current);
    close_open(current);
    if (!hot_spots->empty()) {
        // Needs the complete list of lines, since their number decides how far the block moves
        // down. The spots are shifted by the same amount as the drawn text.
        const int32_t offset = first_line_rectangle(area, font).top - area.top;
        for (std::unique_ptr<HOT_SPOT>& spot : *hot_spots) {
            spot->y = RECTANGLE::narrow(spot->y + offset);
            const int32_t spare = area.width - font.measure_text_width(spot->line, /*all_advances=*/false);
            if (alignment & ALIGNMENT_FLAGS::CENTRE_X)
                spot->x = RECTANGLE::narrow(spot->x + spare / 2);
            else if (alignment & ALIGNMENT_FLAGS::RIGHT)
                spot->x = RECTANGLE::narrow(spot->x + spare);
        }
    }
    pull_back_top_line(area);
}

// Turns the point into layout coordinates, adding the lines scrolled away: with a top line of 2
// and a step of 14, a point 10 below the area's top is tested at 38. Edges count as inside and the
// first match wins. The result is null before the first layout or where no link lies.
const HOT_SPOT* CLICKABLE_TEXT::hot_spot_at(COORDINATE point, const RECTANGLE& area) const
{
    if (!hot_spots)
        return nullptr;
    // The cast is needed because asking for the line height may look the font up and store its
    // handle.
    const int32_t step = const_cast<FONT_SPEC&>(font).get_line_height() + line_spacing;
    const int32_t x = point.x - area.left;
    const int32_t y = point.y - area.top + top_line * step;
    for (const std::unique_ptr<HOT_SPOT>& spot : *hot_spots) {
        if (x >= spot->x && x <= spot->x + int32_t(spot->width) && y >= spot->y && y <= spot->y + int32_t(spot->height))
            return spot.get();
    }
    return nullptr;
}

// [SECTION] EDITABLE_TEXT

EDITABLE_TEXT::EDITABLE_TEXT() = default;

EDITABLE_TEXT::~EDITABLE_TEXT() = default;

void EDITABLE_TEXT::clear_character_rectangles()
{
    character_rectangles.clear();
}

// Adds one rectangle per character and one of width 1 for the line's end, so "ab" adds three. The
// caller must pass the same position for every line in order, as it is left at the start of the
// next line.
void EDITABLE_TEXT::add_line_characters(const STRING& line, RECTANGLE& position, int16_t line_height)
{
    for (int32_t i = 0; i < line.get_length(); ++i) {
        STRING character(line.char_at(i));
        character += u' ';
        position.width = RECTANGLE::narrow(font.measure_text_width(character, /*all_advances=*/false));
        character_rectangles.push_back(position);
        position.left = RECTANGLE::narrow(position.left + position.width);
    }
    position.width = 1;
    character_rectangles.push_back(position);
    position.top = RECTANGLE::narrow(position.top + line_spacing + line_height);
    position.left = 0;
}

// The index counts line ends as well: after "ab" and "c", 2 is the end of the first line and 3 is
// "c". Coordinates start at 0, 0 and include neither the area's corner nor scrolling. An index out
// of range leaves out untouched.
bool EDITABLE_TEXT::character_rectangle(int32_t index, RECTANGLE& out) const
{
    if (index < 0 || index >= int32_t(character_rectangles.size()))
        return false;
    out = character_rectangles[size_t(index)];
    return true;
}
