#pragma once
#include "tqos/properties/geometry.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/system/forward.h"
#include "tqos/text/string.h"
#include "ui/skin/composite_image.h"
#include "ui/text/forward.h"

#include <cstdint>

// The laid-out pieces of a help page: a word or a gap between words
// (TEXT_GLYPH), a picture (PICTURE_GLYPH) and a forced line end
// (LINE_BREAK_GLYPH). The HTML parser makes them in document order, each
// with a copy of the properties in force where it stood ('hint', 'just',
// 'left', 'clke'); the glyph list lays them out into lines.
class WRAPPABLE_GLYPH {
public:
    // How a glyph sits in its line; a picture aligned left or right floats
    // at that edge with the text flowing beside it.
    enum ALIGNMENT : uint32_t {
        LEFT = 0,
        RIGHT = 1,
        TOP = 2,
        BOTTOM = 3,
        MIDDLE = 4,
        ABSBOTTOM = 5,
        ABSMIDDLE = 6,
        BASELINE = 7,
        TEXTTOP = 8,
    };

    WRAPPABLE_GLYPH() = default;
    virtual ~WRAPPABLE_GLYPH();
    WRAPPABLE_GLYPH(const WRAPPABLE_GLYPH&) = delete;
    WRAPPABLE_GLYPH& operator=(const WRAPPABLE_GLYPH&) = delete;

    // Into the rectangle, in the target's coordinates; the base draws
    // nothing.
    virtual void draw(IMAGE_BASE& target);
    // From the glyph's top to its baseline; the base's is its height.
    virtual int32_t get_baseline();
    // How far its ink may stand above its rectangle: a font puts its
    // tallest letters up to the depth of its descender above the line's
    // top. 0 for a glyph that draws inside its rectangle.
    virtual int32_t get_rise();
    virtual bool is_space() const;
    virtual bool is_line_break() const;

    bool is_floating() const { return alignment == LEFT || alignment == RIGHT; }
    // Placed by the last layout (a blank dropped at a line's start, or a
    // glyph past the page's end, is not).
    bool is_positioned() const { return positioned; }
    void set_position(int32_t x, int32_t y);
    void clear_position();
    void move_by(int32_t dx, int32_t dy);

    RECTANGLE rectangle;
    PROPERTY_VALUE_LIST properties;
    uint32_t alignment = BOTTOM;

private:
    bool positioned = false;
};

// A word, or the gap between two words (a text of one blank, measured as
// two blanks so that gaps read clearly). Its font belongs to the
// program-wide font list (html_fonts.h).
class TEXT_GLYPH : public WRAPPABLE_GLYPH {
public:
    TEXT_GLYPH(const STRING& text, FONT_SPEC* font);
    ~TEXT_GLYPH() override;

    void draw(IMAGE_BASE& target) override;
    // The font's ascent.
    int32_t get_baseline() override;
    int32_t get_rise() override;
    bool is_space() const override;

    // Each measures the glyph again, when the value changes.
    void set_text(const STRING& new_text);
    void set_font(FONT_SPEC* new_font);
    const STRING& get_text() const { return text; }
    FONT_SPEC* get_font() const { return font; }

private:
    void measure();

    STRING text;
    FONT_SPEC* font = nullptr;
};

// A picture with spacing around it: the glyph is the picture plus the
// horizontal spacing on both sides and the vertical spacing above and
// below. Sizes and spacing come from a page, so each is held to 0 ...
// MAXIMUM_SIZE, and a size derived from the other keeps that bound too: no
// page can make the program allocate a huge picture.
class PICTURE_GLYPH : public WRAPPABLE_GLYPH {
public:
    static constexpr int32_t MAXIMUM_SIZE = 2048;

    PICTURE_GLYPH();
    ~PICTURE_GLYPH() override;

    void draw(IMAGE_BASE& target) override;

    // A picture name of the skin's graphics ("help/editor_screen"); an
    // empty name shows nothing. A name that could reach outside the
    // graphics (a ".." part, a leading "/" or "\", a ":") is refused and
    // shows nothing either.
    void set_picture_name(const STRING& name);
    // 0 for not given. A value outside 0 ... MAXIMUM_SIZE is ignored.
    void set_requested_width(int32_t width);
    void set_requested_height(int32_t height);
    void set_horizontal_spacing(int32_t spacing);
    void set_vertical_spacing(int32_t spacing);

    static bool is_safe_picture_name(const STRING& name);

    const STRING& get_picture_name() const { return name; }
    int32_t get_natural_width() const { return natural_width; }
    int32_t get_natural_height() const { return natural_height; }
    // The size drawn: the requested one (the missing dimension derived to
    // keep the picture's shape) when either is given, else the natural.
    int32_t get_picture_width() const { return picture_width; }
    int32_t get_picture_height() const { return picture_height; }
    int32_t get_horizontal_spacing() const { return horizontal_spacing; }
    int32_t get_vertical_spacing() const { return vertical_spacing; }

private:
    static bool is_acceptable_size(int32_t value) { return value >= 0 && value <= MAXIMUM_SIZE; }
    // Loads the picture at the size in force and measures the glyph again.
    void update();

    COMPOSITE_IMAGE image;
    STRING name;
    STRING loaded_name;
    int32_t loaded_width = -1;
    int32_t loaded_height = -1;
    int32_t natural_width = 0;
    int32_t natural_height = 0;
    int32_t requested_width = 0;
    int32_t requested_height = 0;
    int32_t picture_width = 0;
    int32_t picture_height = 0;
    int32_t horizontal_spacing = 0;
    int32_t vertical_spacing = 0;
};

// A forced line end: no width, the line height of the default HTML font.
class LINE_BREAK_GLYPH : public WRAPPABLE_GLYPH {
public:
    LINE_BREAK_GLYPH();
    ~LINE_BREAK_GLYPH() override;

    bool is_line_break() const override;
};
