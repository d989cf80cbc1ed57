#include "ui/help/wrappable_glyph_list.h"

#include "tqos/properties/four_char_code.h"
#include "tqos/properties/typed_value.h"
#include "ui/help/wrappable_glyph.h"

#include <algorithm>

// [SECTION] Index
//
//   layout
//     lay_out_glyphs          one pass over the glyphs in document order
//       place_pending_floats  floats go to the edges at the next line's row
//         content_fits_beside_floats   a trial pass: text beside, or below?
//       join                  a glyph takes its place in the line
//       end_line              -> finish_line: justify, align vertically

static constexpr PROPERTY_CODE JUSTIFICATION = four_char_code("just");
static constexpr PROPERTY_CODE LEFT_INDENTATION = four_char_code("left");

// [SECTION] DISPLAY_REGION

bool DISPLAY_REGION::overlaps(const RECTANGLE& rectangle) const
{
    for (const RECTANGLE& taken : rectangles)
        if (rectangles_intersect(taken, rectangle))
            return true;
    return false;
}

std::vector<RECTANGLE> DISPLAY_REGION::covering_row(int32_t y) const
{
    std::vector<RECTANGLE> covering;
    for (const RECTANGLE& taken : rectangles)
        if (!taken.is_empty() && taken.top <= y && y <= taken.wide_bottom())
            covering.push_back(taken);
    std::stable_sort(covering.begin(), covering.end(),
        [](const RECTANGLE& a, const RECTANGLE& b) { return a.left < b.left; });
    return covering;
}

void DISPLAY_REGION::move_by(int32_t dx, int32_t dy)
{
    for (RECTANGLE& taken : rectangles) {
        taken.left = RECTANGLE::narrow(taken.left + dx);
        taken.top = RECTANGLE::narrow(taken.top + dy);
    }
}

// [SECTION] The list

struct WRAPPABLE_GLYPH_LIST::STATE {
    int32_t x = 0;
    int32_t y = 0;
    // Once one line has glyphs of different heights, every later line of
    // the layout is aligned vertically.
    bool mixed_heights = false;
    LINE line;
    std::vector<WRAPPABLE_GLYPH*> pending_floats;
};

WRAPPABLE_GLYPH_LIST::WRAPPABLE_GLYPH_LIST() = default;

WRAPPABLE_GLYPH_LIST::~WRAPPABLE_GLYPH_LIST() = default;

void WRAPPABLE_GLYPH_LIST::add(WRAPPABLE_GLYPH* glyph)
{
    glyphs.emplace_back(glyph);
    laid_out = false;
}

WRAPPABLE_GLYPH* WRAPPABLE_GLYPH_LIST::get(int32_t index) const
{
    return index >= 0 && index < get_count() ? glyphs[size_t(index)].get() : nullptr;
}

void WRAPPABLE_GLYPH_LIST::layout(const RECTANGLE& rectangle)
{
    if (rectangle.width <= 0)
        return;
    if (laid_out && rectangle == layout_rectangle)
        return;
    // Lines depend on the width alone: elsewhere at the same width the page
    // only moves.
    if (laid_out && rectangle.width == layout_rectangle.width) {
        move_by(rectangle.left - layout_rectangle.left, rectangle.top - layout_rectangle.top);
        return;
    }
    lay_out_glyphs(rectangle);
}

void WRAPPABLE_GLYPH_LIST::move_by(int32_t dx, int32_t dy)
{
    if (dx == 0 && dy == 0)
        return;
    layout_rectangle.left = RECTANGLE::narrow(layout_rectangle.left + dx);
    layout_rectangle.top = RECTANGLE::narrow(layout_rectangle.top + dy);
    for (const std::unique_ptr<WRAPPABLE_GLYPH>& glyph : glyphs)
        glyph->move_by(dx, dy);
    float_region.move_by(dx, dy);
}

// [SECTION] Edges and fitting

int32_t WRAPPABLE_GLYPH_LIST::left_edge(int32_t y) const
{
    int32_t edge = layout_rectangle.left + left_indentation;
    for (const RECTANGLE& taken : float_region.covering_row(y)) {
        if (taken.left != edge)
            break;
        edge = taken.left + taken.width;
    }
    return edge;
}

int32_t WRAPPABLE_GLYPH_LIST::right_edge(int32_t y) const
{
    int32_t edge = int32_t(layout_rectangle.left) + layout_rectangle.width - 1;
    const std::vector<RECTANGLE> covering = float_region.covering_row(y);
    for (auto taken = covering.rbegin(); taken != covering.rend(); ++taken) {
        if (taken->wide_right() != edge)
            break;
        edge = taken->left - 1;
    }
    return edge;
}

bool WRAPPABLE_GLYPH_LIST::fits(const WRAPPABLE_GLYPH& glyph, int32_t x, int32_t y) const
{
    const int32_t width = glyph.rectangle.width;
    const int32_t height = glyph.rectangle.height;
    const int32_t right = int32_t(layout_rectangle.left) + layout_rectangle.width;
    const int32_t bottom = int32_t(layout_rectangle.top) + LAYOUT_HEIGHT;
    if (x < layout_rectangle.left || y < layout_rectangle.top || x + width > right || y + height > bottom)
        return false;
    return !float_region.overlaps(
        RECTANGLE(RECTANGLE::narrow(x), RECTANGLE::narrow(y), RECTANGLE::narrow(width), RECTANGLE::narrow(height)));
}

static int32_t left_indentation_of(const WRAPPABLE_GLYPH& glyph)
{
    const TYPED_VALUE* left = glyph.properties.find(LEFT_INDENTATION);
    return left ? left->as_long() : 0;
}

// [SECTION] Lines

void WRAPPABLE_GLYPH_LIST::join(
    LINE& line, WRAPPABLE_GLYPH& glyph, int32_t& x, int32_t y, bool& mixed_heights) const
{
    if (glyph.alignment != WRAPPABLE_GLYPH::BOTTOM)
        line.alignment = glyph.alignment;
    if (const TYPED_VALUE* justification = glyph.properties.find(JUSTIFICATION))
        if (justification->as_long() != 0)
            line.justification = justification->as_long();
    // A gap at the start of a line takes no room.
    if (glyph.is_space() && line.glyphs.empty())
        return;
    glyph.set_position(x, y);
    line.glyphs.push_back(&glyph);
    x += glyph.rectangle.width;
    line.total_width += glyph.rectangle.width;
    line.largest_baseline = std::max(line.largest_baseline, glyph.get_baseline());
    if (glyph.rectangle.height > line.height) {
        if (line.height != 0)
            mixed_heights = true;
        line.height = glyph.rectangle.height;
    }
}

void WRAPPABLE_GLYPH_LIST::finish_line(LINE& line, int32_t y, bool mixed_heights) const
{
    // Nor does a gap at its end.
    if (!line.glyphs.empty() && line.glyphs.back()->is_space()) {
        line.total_width -= line.glyphs.back()->rectangle.width;
        line.glyphs.back()->clear_position();
        line.glyphs.pop_back();
    }
    // A line wider than the page (one overlong word) stays at the left.
    const int32_t free_space = std::max(0, right_edge(y) - left_edge(y) + 1 - line.total_width);
    int32_t shift = 0;
    if (line.justification == 1)
        shift = free_space;
    else if (line.justification == 2)
        shift = free_space / 2;
    if (shift != 0) {
        for (WRAPPABLE_GLYPH* glyph : line.glyphs)
            glyph->move_by(shift, 0);
    } else if (line.justification != 0) {
        // Stretched to both edges: every gap gets an equal share, and the
        // pixels left over go one by one to the later gaps.
        const int32_t gaps = int32_t(line.glyphs.size()) - 1;
        if (gaps > 0) {
            const int32_t share = free_space / gaps;
            const int32_t remainder = free_space % gaps;
            int32_t offset = 0;
            double fraction = 0.0;
            for (WRAPPABLE_GLYPH* glyph : line.glyphs) {
                glyph->move_by(offset, 0);
                offset += share;
                fraction += double(remainder) / double(gaps);
                if (fraction >= 1.0) {
                    offset += 1;
                    fraction -= 1.0;
                }
            }
        }
    }
    if (mixed_heights) {
        for (WRAPPABLE_GLYPH* glyph : line.glyphs) {
            const int32_t drop = line.largest_baseline - glyph->get_baseline();
            switch (line.alignment) {
            case WRAPPABLE_GLYPH::BOTTOM:
            case WRAPPABLE_GLYPH::ABSBOTTOM:
            case WRAPPABLE_GLYPH::BASELINE: glyph->move_by(0, drop); break;
            case WRAPPABLE_GLYPH::MIDDLE:
            case WRAPPABLE_GLYPH::ABSMIDDLE: glyph->move_by(0, drop / 2); break;
            default: break;
            }
        }
    }
    line.glyphs.clear();
}

int32_t WRAPPABLE_GLYPH_LIST::place_pending_floats(std::vector<WRAPPABLE_GLYPH*>& pending, int32_t y)
{
    int32_t tallest = 0;
    // The last met goes first, so two left floats met together stand side
    // by side with the later one at the very left.
    for (auto glyph = pending.rbegin(); glyph != pending.rend(); ++glyph) {
        const int32_t x = (*glyph)->alignment == WRAPPABLE_GLYPH::LEFT ? left_edge(y)
                                                                      : right_edge(y) - (*glyph)->rectangle.width + 1;
        (*glyph)->set_position(x, y);
        float_region.add((*glyph)->rectangle);
        tallest = std::max<int32_t>(tallest, (*glyph)->rectangle.height);
    }
    pending.clear();
    return tallest;
}

bool WRAPPABLE_GLYPH_LIST::content_fits_beside_floats(size_t first, int32_t x, int32_t y, int32_t height)
{
    // The trial places glyphs the real pass places again; the indentation
    // it meets on the way is the real pass's to set, so it is put back.
    const int32_t kept_indentation = left_indentation;
    const int32_t bottom = int32_t(layout_rectangle.top) + LAYOUT_HEIGHT;
    LINE line;
    bool mixed_heights = false;
    bool fitting = true;
    const auto new_line = [&](const WRAPPABLE_GLYPH& ending) {
        left_indentation = left_indentation_of(ending);
        y += line.height;
        x = left_edge(y);
        line = LINE();
    };
    const int32_t limit = y + height;
    for (size_t i = first; i < glyphs.size() && y < limit; ++i) {
        WRAPPABLE_GLYPH& glyph = *glyphs[i];
        if (y + glyph.rectangle.height > bottom)
            break;
        if (glyph.is_line_break()) {
            if (line.glyphs.empty())
                line.height = glyph.rectangle.height;
            new_line(glyph);
            continue;
        }
        if (!fits(glyph, x, y)) {
            new_line(glyph);
            if (!fits(glyph, x, y) && !glyph.is_space()) {
                fitting = false;
                break;
            }
        }
        join(line, glyph, x, y, mixed_heights);
    }
    left_indentation = kept_indentation;
    return fitting;
}

void WRAPPABLE_GLYPH_LIST::end_line(STATE& state, WRAPPABLE_GLYPH& ending, size_t next)
{
    left_indentation = left_indentation_of(ending);
    finish_line(state.line, state.y, state.mixed_heights);
    state.y += state.line.height;
    const int32_t floats_height = place_pending_floats(state.pending_floats, state.y);
    if (floats_height > 0 && !content_fits_beside_floats(next, left_edge(state.y), state.y, floats_height))
        state.y += floats_height;
    state.x = left_edge(state.y);
    state.line = LINE();
}

void WRAPPABLE_GLYPH_LIST::lay_out_glyphs(const RECTANGLE& area)
{
    layout_rectangle = area;
    layout_rectangle.height = LAYOUT_HEIGHT;
    laid_out = true;
    float_region.clear();
    // Every layout starts at the margin, whatever the last one ended with.
    left_indentation = 0;
    for (const std::unique_ptr<WRAPPABLE_GLYPH>& glyph : glyphs)
        glyph->clear_position();

    const int32_t bottom = int32_t(area.top) + LAYOUT_HEIGHT;
    STATE state;
    // The first line starts at the rectangle's corner, not at the edge.
    state.x = area.left;
    state.y = area.top;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        WRAPPABLE_GLYPH& glyph = *glyphs[i];
        if (glyph.is_floating()) {
            state.pending_floats.push_back(&glyph);
            if (!state.line.glyphs.empty())
                continue;
            const int32_t floats_height = place_pending_floats(state.pending_floats, state.y);
            if (floats_height > 0 && !content_fits_beside_floats(i + 1, state.x, state.y, floats_height))
                state.y += floats_height;
            continue;
        }
        if (state.y + glyph.rectangle.height > bottom)
            break;
        if (glyph.is_line_break()) {
            // A paragraph's last line is not stretched.
            if (state.line.justification == 3)
                state.line.justification = 0;
            if (state.line.glyphs.empty())
                state.line.height = glyph.rectangle.height;
            end_line(state, glyph, i + 1);
            continue;
        }
        if (!fits(glyph, state.x, state.y))
            end_line(state, glyph, i);
        join(state.line, glyph, state.x, state.y, state.mixed_heights);
    }
    finish_line(state.line, state.y, state.mixed_heights);
    state.y += state.line.height;
    // Only floats still pending at the end add to the height; floats met
    // earlier beside a few short lines do not.
    const int32_t floats_height = place_pending_floats(state.pending_floats, state.y);
    // The first line's tallest letters stand above its top; the page starts
    // that much lower, so that nothing of a heading is cut at the page's
    // top edge.
    int32_t rise = 0;
    for (const std::unique_ptr<WRAPPABLE_GLYPH>& glyph : glyphs)
        if (glyph->is_positioned() && glyph->rectangle.top == area.top)
            rise = std::max(rise, glyph->get_rise());
    if (rise > 0) {
        for (const std::unique_ptr<WRAPPABLE_GLYPH>& glyph : glyphs)
            if (glyph->is_positioned())
                glyph->move_by(0, rise);
        float_region.move_by(0, rise);
    }
    layout_rectangle.height = RECTANGLE::narrow(state.y + floats_height + rise - area.top + 1);
}
