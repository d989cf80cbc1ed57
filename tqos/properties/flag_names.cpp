/*
 * Turns a word of flag bits into comma-separated names and back, and stores it in streams as a
 * plain 32-bit number. The conversions live in the base class and ask the virtual get_name_table
 * for the names, so a flag class supplies only its table. Table order decides which name a bit is
 * written under, while reading simply joins the masks of the names it finds. A class without a
 * table is written and read as a number.
 */
#include "tqos/properties/flag_names.h"

#include "tqos/properties/typed_value.h"
#include "tqos/system/stream.h"
#include "tqos/text/chunk_parser.h"
#include "tqos/text/string.h"

// [SECTION] NAMED_FLAGS

NAMED_FLAGS::~NAMED_FLAGS() = default;

// A count of 0 is what sends to_text and from_text down their numeric path.
int16_t NAMED_FLAGS::get_name_table(const FLAG_NAME*& table) const
{
    table = nullptr;
    return 0;
}

// Names are appended, so the caller passes an empty string; the numeric path replaces the text
// instead. Each name is followed by a comma, the last one too. Bits that no table entry covers are
// left out, so a value with such bits does not survive a trip through text.
void NAMED_FLAGS::to_text(STRING& output) const
{
    const FLAG_NAME* table = nullptr;
    const int16_t n = get_name_table(table);
    if (n <= 0) {
        // The word goes out signed: 0xFFFFFFFF becomes -1, and the cast in from_text turns that
        // back into the same bits.
        output.assign_long(int32_t(bits));
        return;
    }
    uint32_t remaining = bits;
    for (int16_t i = 0; i < n; ++i) {
        // One shared bit is enough for a match; the whole mask need not be set. An entry with mask
        // 0 is never written.
        if ((table[i].mask & remaining) == 0)
            continue;
        output.append_c_string(table[i].name);
        output += ',';
        // Taking the bits away stops a later combined name from repeating them. With masks 1, 2
        // and 3 in that order, the value 3 is written under the first two names only. Were mask 3
        // first, the value 1 would be written under its name and read back as 3.
        remaining &= ~table[i].mask;
    }
}

void NAMED_FLAGS::to_typed_value(TYPED_VALUE& output) const
{
    STRING text;
    to_text(text);
    output = TYPED_VALUE(text);
}

void NAMED_FLAGS::from_text(const STRING& text)
{
    const FLAG_NAME* table = nullptr;
    const int16_t n = get_name_table(table);
    if (n <= 0) {
        bits = uint32_t(text.to_long());
        return;
    }
    // The text replaces the old value rather than adding to it, so a text with no known name
    // leaves 0.
    bits = 0;
    COMMA_SEPARATED_WORD_PARSER words;
    while (parse_with(text, words)) {
        for (int16_t i = 0; i < n; ++i) {
            // A word that matches no entry is passed over without an error, and a repeated word
            // changes nothing.
            if (words.get_chunk().equals_c_string(table[i].name)) {
                bits |= table[i].mask;
                break;
            }
        }
    }
}

// Only a string goes through the names. A string holding "6" is therefore not the number 6 for a
// class with a table: it matches no name and gives 0. Any other value is taken as the bits
// themselves, named or not.
void NAMED_FLAGS::from_typed_value(const TYPED_VALUE& value)
{
    if (value.type_id() == TYPED_VALUE::TYPE_STRING) {
        from_text(value.as_string());
        return;
    }
    bits = value.as_unsigned_long();
}

bool NAMED_FLAGS::write(OUTPUT_STREAM& stream) const
{
    // The raw word keeps unnamed bits, and renaming or reordering a table does not affect it.
    return stream.write_unsigned_long(bits);
}

bool NAMED_FLAGS::read(INPUT_STREAM& stream)
{
    // Read into a local so that a failed read leaves the flags as they were.
    uint32_t word = 0;
    if (!stream.read_unsigned_long(word))
        return false;
    bits = word;
    return true;
}

// [SECTION] The name tables

FONT_STYLE::~FONT_STYLE() = default;

int16_t FONT_STYLE::get_name_table(const FLAG_NAME*& table) const
{
    // Static, because the caller goes on using the pointer after the return. "default" is accepted
    // on reading but never written, since "plain" has the same mask and comes first.
    static constexpr FLAG_NAME names[] = {
        { "plain", PLAIN },
        { "semi_bold", SEMI_BOLD },
        { "bold", BOLD },
        { "semi_italic", SEMI_ITALIC },
        { "italic", ITALIC },
        { "blurred", BLURRED },
        { "chiseled", CHISELED },
        { "shadowed", SHADOWED },
        { "outlined", OUTLINED },
        { "embossed", EMBOSSED },
        { "default", PLAIN },
    };
    table = names;
    return int16_t(sizeof names / sizeof names[0]);
}

BOX_STYLE_FLAGS::~BOX_STYLE_FLAGS() = default;

// Respelling a name here would make texts that use the old one silently lose the flag, since
// from_text ignores unknown words.
int16_t BOX_STYLE_FLAGS::get_name_table(const FLAG_NAME*& table) const
{
    // "down_diveder" is the name description files use.
    static constexpr FLAG_NAME names[] = {
        { "outlined", OUTLINED },
        { "thick_border", THICK_BORDER },
        { "thin_border", THIN_BORDER },
        { "right_border", RIGHT_BORDER },
        { "no_border", NO_BORDER },
        { "tinted", TINTED },
        { "darkened", DARKENED },
        { "grassy", GRASSY },
        { "transparent", TRANSPARENT },
        { "textured_light", TEXTURED_LIGHT },
        { "textured_heavy", TEXTURED_HEAVY },
        { "gridded", GRIDDED },
        { "indented", INDENTED },
        { "up_divider", UP_DIVIDER },
        { "down_diveder", DOWN_DIVIDER },
        { "detached", DETACHED },
    };
    table = names;
    return int16_t(sizeof names / sizeof names[0]);
}

TABLE_FLAGS::~TABLE_FLAGS() = default;

// The order matters only to to_text; from_text accepts the words in any order.
int16_t TABLE_FLAGS::get_name_table(const FLAG_NAME*& table) const
{
    // Not in bit order: texts list "fill_columns" before "fill_table" and
    // "needs_sorting" late, and written texts keep that order.
    static constexpr FLAG_NAME names[] = {
        { "select_cells", SELECT_CELLS },
        { "select_rows", SELECT_ROWS },
        { "select_multiple", SELECT_MULTIPLE },
        { "fill_cells", FILL_CELLS },
        { "fill_rows", FILL_ROWS },
        { "fill_columns", FILL_COLUMNS },
        { "fill_table", FILL_TABLE },
        { "manual_sort", MANUAL_SORT },
        { "stripe_rows", STRIPE_ROWS },
        { "show_bullets", SHOW_BULLETS },
        { "fill_custom_rows", FILL_CUSTOM_ROWS },
        { "printable", PRINTABLE },
        { "keyboard", KEYBOARD },
        { "dont_ask_for_focus", DONT_ASK_FOR_FOCUS },
        { "dont_allow_empty_selection", DONT_ALLOW_EMPTY_SELECTION },
        { "auto_hide_columns", AUTO_HIDE_COLUMNS },
        { "store_sort_state", STORE_SORT_STATE },
        { "needs_sorting", NEEDS_SORTING },
        { "drag_rows", DRAG_ROWS },
        { "drop_on_rows", DROP_ON_ROWS },
        { "navigate_rows", NAVIGATE_ROWS },
        { "navigate_cells", NAVIGATE_CELLS },
        { "select_on_navigate", SELECT_ON_NAVIGATE },
    };
    table = names;
    return int16_t(sizeof names / sizeof names[0]);
}

LAYOUT_FLAGS::~LAYOUT_FLAGS() = default;

// Values survive the round trip but wording need not: "all" is written back as the separate names
// that cover its bits.
int16_t LAYOUT_FLAGS::get_name_table(const FLAG_NAME*& table) const
{
    // A flag is written under the first name that meets its bits, so the
    // single sides come before the pairs and "all": written so, every
    // value reads back as itself.
    static constexpr FLAG_NAME names[] = {
        { "left", LEFT },
        { "right", RIGHT },
        { "top", TOP },
        { "bottom", BOTTOM },
        { "middle", MIDDLE },
        { "fill", FILL },
        { "extend", EXTEND },
        { "horizontal", HORIZONTAL },
        { "vertical", VERTICAL },
        { "all", ALL },
    };
    table = names;
    return int16_t(sizeof names / sizeof names[0]);
}

ALIGNMENT_FLAGS::~ALIGNMENT_FLAGS() = default;

int16_t ALIGNMENT_FLAGS::get_name_table(const FLAG_NAME*& table) const
{
    // "centre" last, for the same reason as the layout names.
    static constexpr FLAG_NAME names[] = {
        { "centre_x", CENTRE_X },
        { "centre_y", CENTRE_Y },
        { "left", LEFT },
        { "right", RIGHT },
        { "top", TOP },
        { "bottom", BOTTOM },
        { "can_scale", CAN_SCALE },
        { "centre", CENTRE },
    };
    table = names;
    return int16_t(sizeof names / sizeof names[0]);
}

WIDGET_FLAGS::~WIDGET_FLAGS() = default;

int16_t WIDGET_FLAGS::get_name_table(const FLAG_NAME*& table) const
{
    // 0x8006 is written as "visible,enabled,accepts_focus,". A bit without a name here, such as
    // 0x10, is dropped from the text but kept by write and read.
    static constexpr FLAG_NAME names[] = {
        { "initialised", 0x1 },
        { "visible", 0x2 },
        { "enabled", 0x4 },
        { "changed", 0x8 },
        { "accepts_focus", 0x8000 },
        { "can_navigate", 0x20000000 },
    };
    table = names;
    return int16_t(sizeof names / sizeof names[0]);
}
