#pragma once
#include "tqos/properties/geometry.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/system/forward.h"
#include "tqos/text/string.h"
#include "ui/text/font_spec.h"

#include <cstdint>
#include <memory>
#include <vector>

// MULTI_LINE_STRING: the text block of labels, titles, buttons and edit
// boxes. It wraps its text into lines for a rectangle (words are never
// split; line feeds and carriage returns always break) and draws them in
// its font by its alignment.
class MULTI_LINE_STRING {
public:
    static constexpr uint32_t DEFAULT_ALIGNMENT = 6; // left, centre_y

    MULTI_LINE_STRING();
    virtual ~MULTI_LINE_STRING();

    virtual void set_text(const STRING& text);
    virtual void draw(IMAGE_BASE& image, const RECTANGLE& area, bool enabled);
    virtual void layout(const RECTANGLE& area);

    void layout_if_needed(const RECTANGLE& area);
    int32_t measure_text_width();
    int32_t get_ascent() { return font.get_ascent(); }
    int32_t get_text_height();
    int32_t lines_fitting(const RECTANGLE& area);
    int32_t line_count() const { return int32_t(lines.size()); }
    STRING line_text(int32_t index) const;
    int32_t line_width(int32_t index);
    void set_top_line(int32_t line);
    int32_t get_top_line() const { return top_line; }
    int32_t position_of(int32_t line, int32_t column) const;
    int32_t visible_end_position(const RECTANGLE& area);

    void insert_char(int32_t index, char16_t character);
    void insert_text(int32_t index, const STRING& inserted);
    void replace_char(int32_t index, char16_t character);
    void remove_range(int32_t from, int32_t to);

    bool get_property(PROPERTY_CODE code, TYPED_VALUE& out) const;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value, bool& changed, bool& needs_layout);

    const STRING& get_text() const { return text; }
    FONT_SPEC& get_font() { return font; }
    uint32_t get_alignment() const { return alignment; }
    void set_alignment(uint32_t flags) { alignment = flags; }
    void set_line_spacing(int16_t spacing) { line_spacing = spacing; }
    bool is_multiline() const { return multiline; }
    void set_multiline(bool on) { multiline = on; }
    void set_greyed(bool on) { greyed = on; }
    int16_t get_laid_out_width() const { return laid_out_width; }

protected:
    // The rectangle of the first line drawn in `area`, for layout of hot
    // spots as for drawing.
    RECTANGLE first_line_rectangle(const RECTANGLE& area, FONT_SPEC& used);
    void pull_back_top_line(const RECTANGLE& area);

    STRING text;
    FONT_SPEC font;
    uint32_t alignment = DEFAULT_ALIGNMENT;
    std::vector<STRING> lines;
    int16_t line_spacing = 0;
    int16_t laid_out_width = -1;
    int16_t laid_out_height = -1;
    int16_t top_line = 0;
    bool multiline = true;
    bool greyed = false;
    bool dirty = true;
    COLOUR greyed_colour;
    int32_t top_position = 0;
};

// A piece of link text: where it lies (from the top-left corner of the
// laid-out rectangle, for the text scrolled to its first line), the line it
// lies on and the link's properties. A piece that continues a link from
// the line before holds 'cnHS' = true.
class HOT_SPOT {
public:
    int16_t x = 0;
    int16_t y = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    STRING line;
    PROPERTY_VALUE_LIST properties;
};

// CLICKABLE_TEXT keeps the link sections of its text and records a hot spot
// for each piece of link text it lays out.
class CLICKABLE_TEXT : public MULTI_LINE_STRING {
public:
    CLICKABLE_TEXT();
    ~CLICKABLE_TEXT() override;

    void set_text(const STRING& text) override;
    void layout(const RECTANGLE& area) override;
    virtual void clear_character_rectangles();
    virtual void add_line_characters(const STRING& line, RECTANGLE& position, int16_t line_height);

    const HOT_SPOT* hot_spot_at(COORDINATE point, const RECTANGLE& area) const;
    int32_t hot_spot_count() const { return hot_spots ? int32_t(hot_spots->size()) : 0; }
    const HOT_SPOT& hot_spot(int32_t index) const { return *(*hot_spots)[size_t(index)]; }
    // The text as shown, without the link sections' hidden parts.
    STRING shown_text() const;

private:
    std::unique_ptr<std::vector<std::unique_ptr<HOT_SPOT>>> hot_spots;
};

// EDITABLE_TEXT also records one rectangle per character, for placing the
// caret.
class EDITABLE_TEXT : public CLICKABLE_TEXT {
public:
    EDITABLE_TEXT();
    ~EDITABLE_TEXT() override;

    void clear_character_rectangles() override;
    void add_line_characters(const STRING& line, RECTANGLE& position, int16_t line_height) override;
    // False beyond the count.
    bool character_rectangle(int32_t index, RECTANGLE& out) const;
    int32_t character_rectangle_count() const { return int32_t(character_rectangles.size()); }

private:
    std::vector<RECTANGLE> character_rectangles;
};
