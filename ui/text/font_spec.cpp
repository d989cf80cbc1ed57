/*
 * Turns a description of how text looks into measurements and drawn glyphs; the look comes from
 * the skin and is then changed property by property. The font is found by name on first need and
 * its handle kept, so a change of name through a property or a skin group empties the handle.
 * Since the font object holds one style and size at a time and copies of a spec share it,
 * measuring and drawing first put this spec's own values into effect through prepare.
 */
#include "ui/text/font_spec.h"

#include "tqos/properties/four_char_code.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/error_report.h"
#include "tqos/system/image_base.h"
#include "tqos/text/string.h"
#include "ui/skin/resource_index.h"
#include "ui/skin/skin.h"
#include "ui/text/font.h"

static constexpr PROPERTY_CODE SIZE = four_char_code("size");
static constexpr PROPERTY_CODE SPEC = four_char_code("spec");
static constexpr PROPERTY_CODE STYLE = four_char_code("styl");
static constexpr PROPERTY_CODE OUTLINE_COLOUR = four_char_code("ocol");
static constexpr PROPERTY_CODE COLOUR_CODE = four_char_code("colr");
static constexpr PROPERTY_CODE FONT_SPEC_CODE = four_char_code("fnts");
static constexpr PROPERTY_CODE FONT_NAME = four_char_code("font");

// [SECTION] FONT_SPEC_FLAGS

FONT_SPEC_FLAGS::~FONT_SPEC_FLAGS() = default;

int16_t FONT_SPEC_FLAGS::get_name_table(const FLAG_NAME*& table) const
{
    // Static because the caller is handed a pointer to the table, which must outlive the call.
    static const FLAG_NAME NAMES[] = {
        { "title", TITLE },
        { "control", CONTROL },
        { "text", TEXT },
        { "menu", MENU },
        { "large", LARGE },
        { "small", SMALL },
        { "disabled", DISABLED },
        { "hint", HINT },
    };
    table = NAMES;
    return int16_t(sizeof NAMES / sizeof NAMES[0]);
}

// [SECTION] FONT_SPEC

FONT_SPEC::FONT_SPEC() = default;

FONT_SPEC::~FONT_SPEC() = default;

FONT_SPEC::FONT_SPEC(const FONT_SPEC&) = default;

FONT_SPEC& FONT_SPEC::operator=(const FONT_SPEC&) = default;

void FONT_SPEC::set_size(uint8_t size)
{
    horizontal_size = size;
    vertical_size = size;
}

// One group is taken even when several bits are set, in the order of the tests: TITLE with TEXT
// gives the title group. LARGE and SMALL matter only where the flags are passed on to the skin, so
// hint and html sizes ignore them. Without a group bit, font and sizes stay as they were.
void FONT_SPEC::init_from_skin(uint32_t flags)
{
    const SKIN& skin = get_skin();
    const char* group = nullptr;
    if (flags & FONT_SPEC_FLAGS::TITLE) {
        font_name = skin.title_font;
        style = skin.title_style;
        set_size(skin.get_title_size(flags));
        group = "title";
    } else if (flags & FONT_SPEC_FLAGS::CONTROL) {
        font_name = skin.control_font;
        style = skin.control_style;
        set_size(skin.get_control_size(flags));
        group = "control";
    } else if (flags & FONT_SPEC_FLAGS::MENU) {
        font_name = skin.menu_font;
        style = skin.menu_style;
        set_size(skin.get_menu_size(flags));
        group = "menu";
    } else if (flags & FONT_SPEC_FLAGS::TEXT) {
        font_name = skin.text_font;
        style = skin.text_style;
        set_size(skin.get_text_size(flags));
        group = "text";
    } else if (flags & FONT_SPEC_FLAGS::HINT) {
        font_name = skin.hint_font;
        style = skin.hint_style;
        set_size(skin.hint_size);
        group = "hint";
    } else if (flags & FONT_SPEC_FLAGS::HTML) {
        font_name = skin.html_font;
        style = skin.html_style;
        set_size(skin.get_html_size());
        group = "html";
    }
    if (group) {
        colour = COLOUR::from_named_colour(SYMBOL(group));
        // A new name looks its font up again.
        font = nullptr;
    }
    // Comes after the group so that it overrides that group's colour and style. With DISABLED
    // alone, an already filled spec keeps its font and sizes and only looks disabled.
    if (flags & FONT_SPEC_FLAGS::DISABLED) {
        colour = COLOUR::from_named_colour(SYMBOL("disabled"));
        style = skin.disabled_style;
    }
}

bool FONT_SPEC::get_property(PROPERTY_CODE code, TYPED_VALUE& out) const
{
    switch (code) {
    case SIZE: out = TYPED_VALUE(uint32_t(horizontal_size)); return true;
    case STYLE: {
        FONT_STYLE flags(style);
        flags.to_typed_value(out);
        return true;
    }
    case OUTLINE_COLOUR: out = TYPED_VALUE(outline_colour); return true;
    case COLOUR_CODE: out = TYPED_VALUE(colour); return true;
    case FONT_NAME: out = TYPED_VALUE(font_name); return true;
    case FONT_SPEC_CODE: out = TYPED_VALUE(static_cast<const void*>(this)); return true;
    default: return false;
    }
}

bool FONT_SPEC::set_property(PROPERTY_CODE code, const TYPED_VALUE& value, bool& layout_changed, bool& redraw)
{
    switch (code) {
    case SIZE: {
        // A size of 0 is raised to 1, and both directions are set together.
        uint8_t size = value.as_unsigned_char();
        if (size == 0)
            size = 1;
        if (size != horizontal_size || size != vertical_size) {
            set_size(size);
            layout_changed = true;
        }
        return true;
    }
    case SPEC: {
        FONT_SPEC_FLAGS flags;
        flags.from_typed_value(value);
        init_from_skin(flags.get_bits());
        layout_changed = true;
        return true;
    }
    case STYLE: {
        FONT_STYLE flags;
        flags.from_typed_value(value);
        if (flags.get_bits() != style) {
            style = flags.get_bits();
            layout_changed = true;
        }
        return true;
    }
    case OUTLINE_COLOUR:
    case COLOUR_CODE: {
        // Neither colour affects any measurement, so a change asks for a redraw and leaves the
        // layout alone.
        const COLOUR wanted = COLOUR::from_value(value);
        COLOUR& field = code == COLOUR_CODE ? colour : outline_colour;
        if (wanted != field) {
            field = wanted;
            redraw = true;
        }
        return true;
    }
    case FONT_SPEC_CODE:
        // The value carries a bare pointer to another FONT_SPEC, which must still be alive here.
        // The whole spec is copied, font handle included; a null pointer copies nothing, yet a
        // layout change is still reported.
        if (const FONT_SPEC* other = static_cast<const FONT_SPEC*>(value.as_pointer()))
            *this = *other;
        layout_changed = true;
        return true;
    case FONT_NAME: {
        const SYMBOL wanted = value.as_symbol();
        if (!(wanted == font_name)) {
            font_name = wanted;
            // The old name's font must not go on drawing for the new one.
            font = nullptr;
            layout_changed = true;
        }
        return true;
    }
    default:
        return false;
    }
}

FONT* FONT_SPEC::get_font()
{
    // The lookup runs only while the handle is empty, so a name that found nothing is tried again
    // on the next call.
    if (font.is_empty() && !font_name.is_null())
        find_font(font, font_name.name());
    return font_of(font);
}

FONT* FONT_SPEC::prepare()
{
    FONT* found = get_font();
    if (found)
        found->set_size_and_style(style, horizontal_size, vertical_size);
    return found;
}

int32_t FONT_SPEC::measure_text_width(const STRING& text, bool all_advances)
{
    FONT* found = prepare();
    return found ? found->measure_text(text, all_advances) : 0;
}

int32_t FONT_SPEC::get_ascent()
{
    FONT* found = prepare();
    return found ? found->get_ascent() : 0;
}

int32_t FONT_SPEC::get_line_height()
{
    FONT* found = prepare();
    return found ? found->get_line_height() : 0;
}

// TOP wins over BOTTOM when both are set. Otherwise the ascent, not the line height, is centred:
// height 20 and ascent 11 give 10 - 5 = 5.
int32_t FONT_SPEC::get_vertical_offset(int32_t height, uint32_t alignment)
{
    if (alignment & ALIGNMENT_FLAGS::TOP)
        return 0;
    if (alignment & ALIGNMENT_FLAGS::BOTTOM)
        return height - get_line_height();
    return height / 2 - get_ascent() / 2;
}

// A missing font is reported even for an empty text. On either early return out_x and out_y are
// left unwritten, so a caller must give them values beforehand.
void FONT_SPEC::draw_text(IMAGE_BASE& target, const STRING& text, const RECTANGLE& area, uint32_t alignment,
    bool draw_when_empty, int16_t* out_x, int16_t* out_y, GLYPH_CALLBACK* callback)
{
    FONT* found = get_font();
    if (!found) {
        STRING message("Did not find font resource: <%string#1>");
        message.substitute_string(1, font_name.name());
        report_error(/*warning=*/true, &message, NO_ERROR_CODE);
        return;
    }
    if (text.is_empty() && !draw_when_empty)
        return;
    // Shrinking works on a copy, so this spec keeps its size. Only the horizontal size drops, one
    // step at a time down to 10; a text still too wide then is drawn wider than the area.
    FONT_SPEC scaled(*this);
    FONT_SPEC& used = (alignment & ALIGNMENT_FLAGS::CAN_SCALE) ? scaled : *this;
    int32_t width = used.measure_text_width(text, /*all_advances=*/false);
    if (alignment & ALIGNMENT_FLAGS::CAN_SCALE) {
        while (scaled.horizontal_size > 10 && width > area.width) {
            scaled.horizontal_size = uint8_t(scaled.horizontal_size - 1);
            width = scaled.measure_text_width(text, /*all_advances=*/false);
        }
    }
    // With left 10, area width 100 and text width 30, RIGHT gives 10 + 100 - 30 - 1 = 79 and
    // centring gives 10 + 50 - 15 = 45.
    int32_t x = 0;
    if (alignment & ALIGNMENT_FLAGS::LEFT)
        x = area.left;
    else if (alignment & ALIGNMENT_FLAGS::RIGHT)
        x = area.left + area.width - width - 1;
    else
        x = area.left + area.width / 2 - width / 2;
    const int32_t y = area.top + used.get_vertical_offset(area.height, alignment);
    if (out_x)
        *out_x = RECTANGLE::narrow(x);
    if (out_y)
        *out_y = RECTANGLE::narrow(y);
    used.prepare();
    found->draw_text(target, RECTANGLE::narrow(x), RECTANGLE::narrow(y), used.colour, used.outline_colour, text, callback);
}
