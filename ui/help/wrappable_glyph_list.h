#pragma once
#include "tqos/properties/geometry.h"

#include <cstdint>
#include <memory>
#include <vector>

class WRAPPABLE_GLYPH;

// The rectangles taken by the floating pictures placed so far.
class DISPLAY_REGION {
public:
    void clear() { rectangles.clear(); }
    void add(const RECTANGLE& rectangle) { rectangles.push_back(rectangle); }
    bool overlaps(const RECTANGLE& rectangle) const;
    // The rectangles that cover row y, by their left edge.
    std::vector<RECTANGLE> covering_row(int32_t y) const;
    void move_by(int32_t dx, int32_t dy);
    const std::vector<RECTANGLE>& get_rectangles() const { return rectangles; }

private:
    std::vector<RECTANGLE> rectangles;
};

// WRAPPABLE_GLYPH_LIST: the glyphs of one help page in document order,
// laid out into lines inside a rectangle:
//
//   - lines wrap between glyphs (words and the gaps between them are glyphs
//     of their own); a line break glyph ends a line;
//   - a line is justified left, right, centred or to both edges by the
//     'just' of its glyphs (a justified line that a break ends, a
//     paragraph's last, stays left aligned); the extra pixels of a stretched
//     line go to its later gaps;
//   - a line of glyphs of different heights aligns them by its alignment
//     (bottom, middle, top and their kin) once any line has had such;
//   - a picture aligned left or right floats at that edge from the next
//     line on, lines flowing beside it, or below it when the text after it
//     cannot fit there;
//   - the 'left' of the glyph that ends a line indents the lines after it.
//
// The laid-out height is the height of the page; the layout rectangle
// keeps it, so laying out in the same rectangle again costs nothing, and
// laying out at another place of the same width only moves the glyphs.
class WRAPPABLE_GLYPH_LIST {
public:
    // Layout stops at this many rows below the rectangle's top.
    static constexpr int32_t LAYOUT_HEIGHT = 30000;

    WRAPPABLE_GLYPH_LIST();
    ~WRAPPABLE_GLYPH_LIST();
    WRAPPABLE_GLYPH_LIST(const WRAPPABLE_GLYPH_LIST&) = delete;
    WRAPPABLE_GLYPH_LIST& operator=(const WRAPPABLE_GLYPH_LIST&) = delete;

    // Takes the glyph.
    void add(WRAPPABLE_GLYPH* glyph);
    int32_t get_count() const { return int32_t(glyphs.size()); }
    // Null outside the list.
    WRAPPABLE_GLYPH* get(int32_t index) const;

    // Nothing when the rectangle is the stored one or has no width.
    void layout(const RECTANGLE& rectangle);
    int16_t get_height() const { return layout_rectangle.height; }
    const RECTANGLE& get_layout_rectangle() const { return layout_rectangle; }
    const DISPLAY_REGION& get_float_region() const { return float_region; }
    // Moves the laid-out page, glyphs and floats.
    void move_by(int32_t dx, int32_t dy);

private:
    struct LINE {
        std::vector<WRAPPABLE_GLYPH*> glyphs;
        int32_t height = 0;
        int32_t largest_baseline = 0;
        int32_t total_width = 0;
        uint32_t alignment = 3;
        int32_t justification = 0;
    };
    struct STATE;

    void lay_out_glyphs(const RECTANGLE& area);
    int32_t left_edge(int32_t y) const;
    int32_t right_edge(int32_t y) const;
    bool fits(const WRAPPABLE_GLYPH& glyph, int32_t x, int32_t y) const;
    void join(LINE& line, WRAPPABLE_GLYPH& glyph, int32_t& x, int32_t y, bool& mixed_heights) const;
    void finish_line(LINE& line, int32_t y, bool mixed_heights) const;
    void end_line(STATE& state, WRAPPABLE_GLYPH& ending, size_t next);
    // Places the pending floats at row y; the height of the tallest.
    int32_t place_pending_floats(std::vector<WRAPPABLE_GLYPH*>& pending, int32_t y);
    // Whether the glyphs from `first` on fit beside floats `height` tall
    // placed at row y.
    bool content_fits_beside_floats(size_t first, int32_t x, int32_t y, int32_t height);

    std::vector<std::unique_ptr<WRAPPABLE_GLYPH>> glyphs;
    RECTANGLE layout_rectangle;
    bool laid_out = false;
    DISPLAY_REGION float_region;
    int32_t left_indentation = 0;
};
