#pragma once
#include "tqos/properties/colour.h"
#include "tqos/properties/flag_names.h"
#include "tqos/properties/geometry.h"
#include "tqos/properties/symbol.h"
#include "tqos/system/forward.h"
#include "tqos/text/forward.h"
#include "ui/drawing/resource.h"
#include "ui/text/forward.h"

#include <cstdint>

// The kind of a text: which of the skin's text groups it takes, at which
// size, and whether it is disabled.
class FONT_SPEC_FLAGS : public NAMED_FLAGS {
public:
    using NAMED_FLAGS::NAMED_FLAGS;
    ~FONT_SPEC_FLAGS() override;

    static constexpr uint32_t TITLE = 0x1;
    static constexpr uint32_t CONTROL = 0x2;
    static constexpr uint32_t TEXT = 0x4;
    static constexpr uint32_t MENU = 0x8;
    static constexpr uint32_t HINT = 0x10;
    // No name: the html group.
    static constexpr uint32_t HTML = 0x20;
    static constexpr uint32_t LARGE = 0x100;
    static constexpr uint32_t SMALL = 0x200;
    static constexpr uint32_t DISABLED = 0x400;

    int16_t get_name_table(const FLAG_NAME*& table) const override;
};

// How a piece of text looks: font, style, size, colour and outline colour,
// filled from the skin's text groups and overridden property by property.
// Copies share the font.
class FONT_SPEC {
public:
    FONT_SPEC();
    ~FONT_SPEC();
    FONT_SPEC(const FONT_SPEC&);
    FONT_SPEC& operator=(const FONT_SPEC&);

    void init_from_skin(uint32_t kind_flags);
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& out) const;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value, bool& layout_changed, bool& redraw);

    // Looked up by name on first use; null when the name finds no font.
    FONT* get_font();
    int32_t measure_text_width(const STRING& text, bool all_advances);
    int32_t get_ascent();
    int32_t get_line_height();
    int32_t get_vertical_offset(int32_t height, uint32_t alignment);
    // Draws the text in the rectangle by the alignment; the position drawn
    // at goes to out_x and out_y when given.
    void draw_text(IMAGE_BASE& target, const STRING& text, const RECTANGLE& area, uint32_t alignment,
        bool draw_when_empty, int16_t* out_x, int16_t* out_y, GLYPH_CALLBACK* callback);

    const SYMBOL& get_font_name() const { return font_name; }
    void set_font_name(const SYMBOL& name) { font_name = name; }
    uint32_t get_style() const { return style; }
    void set_style(uint32_t new_style) { style = new_style; }
    uint8_t get_horizontal_size() const { return horizontal_size; }
    uint8_t get_vertical_size() const { return vertical_size; }
    void set_size(uint8_t size);
    COLOUR get_colour() const { return colour; }
    void set_colour(COLOUR new_colour) { colour = new_colour; }
    COLOUR get_outline_colour() const { return outline_colour; }

private:
    // The font with this FONT_SPEC's style and sizes in effect.
    FONT* prepare();

    SYMBOL font_name;
    FONT_RESOURCE font;
    uint32_t style = 0;
    uint8_t horizontal_size = 0;
    uint8_t vertical_size = 0;
    COLOUR colour;
    COLOUR outline_colour;
};
