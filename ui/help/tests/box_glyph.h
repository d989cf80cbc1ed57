#pragma once
// A glyph of a fixed size for the layout tests: a word, a gap or a line
// break, which paints its rectangle when it has a colour.
#include "tqos/system/image_base.h"
#include "ui/help/wrappable_glyph.h"

class BOX_GLYPH : public WRAPPABLE_GLYPH {
public:
    enum KIND { WORD, GAP, LINE_BREAK };

    BOX_GLYPH(int16_t width, int16_t height, KIND kind = WORD, int32_t baseline = -1)
        : kind(kind), baseline(baseline < 0 ? height : baseline)
    {
        rectangle.width = width;
        rectangle.height = height;
    }
    void draw(IMAGE_BASE& target) override
    {
        if (colour != 0)
            target.fill_rectangle_alpha(rectangle, COLOUR(colour), 255);
    }
    int32_t get_baseline() override { return baseline; }
    int32_t get_rise() override { return rise; }
    bool is_space() const override { return kind == GAP; }
    bool is_line_break() const override { return kind == LINE_BREAK; }

    KIND kind;
    int32_t baseline;
    // How far the glyph's ink stands above its rectangle.
    int32_t rise = 0;
    uint32_t colour = 0;
};
