#pragma once
#include "tqos/properties/forward.h"
#include "tqos/system/flags.h"
#include "tqos/system/forward.h"
#include "tqos/text/forward.h"

#include <cstdint>

// Flag sets that travel as text. In description files and property lists a
// set of flags is written as the names of its set flags, each followed by a
// comma ("bold,italic,"); in memory and in streams it is one 32-bit word.
// Each flag class supplies a table of names; a class without names writes
// its value as a decimal number.

// One entry of a name table. The order of a table matters: when two
// entries share bits, the first one that still has a bit left is written.
struct FLAG_NAME {
    const char* name;
    uint32_t mask;
};

class NAMED_FLAGS : public FLAGS {
public:
    constexpr NAMED_FLAGS() = default;
    constexpr explicit NAMED_FLAGS(uint32_t initial) : FLAGS(initial) { }
    virtual ~NAMED_FLAGS();

    // The class's table of names and its number of entries; 0 (and null)
    // when the class has none.
    virtual int16_t get_name_table(const FLAG_NAME*& table) const;

    // With names, appends the name and a comma for every entry, in table
    // order, that still has one of the value's bits left, and takes its bits
    // away: entries of mask 0 and bits no entry names are never written.
    // Without names, `output` becomes the value as a signed decimal number.
    void to_text(STRING& output) const;
    // A string value holding to_text of the empty text.
    void to_typed_value(TYPED_VALUE& output) const;
    // With names, the flags of the names among the words (cut at commas and
    // blanks); names match exactly, with case, and other words are ignored.
    // Without names, the number the text reads as (STRING::to_long).
    void from_text(const STRING& text);
    // A string value goes through from_text; any other value gives its bits
    // as an unsigned long, so a description may give names or a number.
    void from_typed_value(const TYPED_VALUE& value);

    // The value as one 32-bit word in the stream's byte order. A failed read
    // leaves the value as it was.
    [[nodiscard]] bool write(OUTPUT_STREAM& stream) const;
    [[nodiscard]] bool read(INPUT_STREAM& stream);
};

// A font's style.
class FONT_STYLE : public NAMED_FLAGS {
public:
    using NAMED_FLAGS::NAMED_FLAGS;
    ~FONT_STYLE() override;

    static constexpr uint32_t PLAIN = 0;
    static constexpr uint32_t SEMI_BOLD = 0x001;
    static constexpr uint32_t BOLD = 0x002;
    static constexpr uint32_t SEMI_ITALIC = 0x004;
    static constexpr uint32_t ITALIC = 0x008;
    static constexpr uint32_t BLURRED = 0x010;
    static constexpr uint32_t CHISELED = 0x020;
    static constexpr uint32_t SHADOWED = 0x040;
    static constexpr uint32_t OUTLINED = 0x080;
    static constexpr uint32_t EMBOSSED = 0x100;

    int16_t get_name_table(const FLAG_NAME*& table) const override;
};

// How a box draws itself.
class BOX_STYLE_FLAGS : public NAMED_FLAGS {
public:
    using NAMED_FLAGS::NAMED_FLAGS;
    ~BOX_STYLE_FLAGS() override;

    static constexpr uint32_t OUTLINED = 0x0001;
    static constexpr uint32_t THICK_BORDER = 0x0002;
    static constexpr uint32_t THIN_BORDER = 0x0004;
    static constexpr uint32_t RIGHT_BORDER = 0x0008;
    static constexpr uint32_t NO_BORDER = 0x0010;
    static constexpr uint32_t TINTED = 0x0020;
    static constexpr uint32_t DARKENED = 0x0040;
    static constexpr uint32_t GRASSY = 0x0080;
    static constexpr uint32_t TRANSPARENT = 0x0100;
    static constexpr uint32_t TEXTURED_LIGHT = 0x0200;
    static constexpr uint32_t TEXTURED_HEAVY = 0x0400;
    static constexpr uint32_t GRIDDED = 0x0800;
    static constexpr uint32_t INDENTED = 0x1000;
    static constexpr uint32_t UP_DIVIDER = 0x2000;
    static constexpr uint32_t DOWN_DIVIDER = 0x4000;
    static constexpr uint32_t DETACHED = 0x8000;

    int16_t get_name_table(const FLAG_NAME*& table) const override;
};

// How a table behaves.
class TABLE_FLAGS : public NAMED_FLAGS {
public:
    using NAMED_FLAGS::NAMED_FLAGS;
    ~TABLE_FLAGS() override;

    static constexpr uint32_t SELECT_CELLS = 1u << 0;
    static constexpr uint32_t SELECT_ROWS = 1u << 1;
    static constexpr uint32_t SELECT_MULTIPLE = 1u << 2;
    static constexpr uint32_t FILL_CELLS = 1u << 3;
    static constexpr uint32_t FILL_ROWS = 1u << 4;
    static constexpr uint32_t FILL_TABLE = 1u << 5;
    static constexpr uint32_t FILL_COLUMNS = 1u << 6;
    static constexpr uint32_t NEEDS_SORTING = 1u << 10;
    static constexpr uint32_t MANUAL_SORT = 1u << 11;
    static constexpr uint32_t STRIPE_ROWS = 1u << 12;
    static constexpr uint32_t SHOW_BULLETS = 1u << 13;
    static constexpr uint32_t FILL_CUSTOM_ROWS = 1u << 14;
    static constexpr uint32_t PRINTABLE = 1u << 15;
    static constexpr uint32_t KEYBOARD = 1u << 16;
    static constexpr uint32_t DONT_ASK_FOR_FOCUS = 1u << 17;
    static constexpr uint32_t DONT_ALLOW_EMPTY_SELECTION = 1u << 18;
    static constexpr uint32_t AUTO_HIDE_COLUMNS = 1u << 20;
    static constexpr uint32_t STORE_SORT_STATE = 1u << 21;
    static constexpr uint32_t DRAG_ROWS = 1u << 22;
    static constexpr uint32_t DROP_ON_ROWS = 1u << 23;
    static constexpr uint32_t NAVIGATE_ROWS = 1u << 24;
    static constexpr uint32_t NAVIGATE_CELLS = 1u << 25;
    static constexpr uint32_t SELECT_ON_NAVIGATE = 1u << 26;

    int16_t get_name_table(const FLAG_NAME*& table) const override;
};

// How layout rules and auto-sizing read sides: "left", "right", "top",
// "bottom", their pairs "horizontal" and "vertical", "all", and the
// arranging modes "middle", "fill" and "extend".
class LAYOUT_FLAGS : public NAMED_FLAGS {
public:
    using NAMED_FLAGS::NAMED_FLAGS;
    ~LAYOUT_FLAGS() override;

    static constexpr uint32_t LEFT = 0x01;
    static constexpr uint32_t RIGHT = 0x02;
    static constexpr uint32_t HORIZONTAL = 0x03;
    static constexpr uint32_t TOP = 0x04;
    static constexpr uint32_t BOTTOM = 0x08;
    static constexpr uint32_t VERTICAL = 0x0C;
    static constexpr uint32_t ALL = 0x0F;
    static constexpr uint32_t MIDDLE = 0x10;
    static constexpr uint32_t FILL = 0x20;
    static constexpr uint32_t EXTEND = 0x40;

    int16_t get_name_table(const FLAG_NAME*& table) const override;
};

// How a picture, a title or a placed widget lines up with its reference.
class ALIGNMENT_FLAGS : public NAMED_FLAGS {
public:
    using NAMED_FLAGS::NAMED_FLAGS;
    ~ALIGNMENT_FLAGS() override;

    static constexpr uint32_t CENTRE_X = 0x01;
    static constexpr uint32_t CENTRE_Y = 0x02;
    static constexpr uint32_t CENTRE = 0x03;
    static constexpr uint32_t LEFT = 0x04;
    static constexpr uint32_t RIGHT = 0x08;
    static constexpr uint32_t TOP = 0x10;
    static constexpr uint32_t BOTTOM = 0x20;
    static constexpr uint32_t CAN_SCALE = 0x40;

    int16_t get_name_table(const FLAG_NAME*& table) const override;
};

// A widget's state word as text: only six of its bits have names.
class WIDGET_FLAGS : public NAMED_FLAGS {
public:
    using NAMED_FLAGS::NAMED_FLAGS;
    ~WIDGET_FLAGS() override;

    int16_t get_name_table(const FLAG_NAME*& table) const override;
};
