#pragma once
#include "ui/help/wrappable_glyph_list.h"
#include "ui/widgets/container.h"

#include <cstdint>

class WRAPPABLE_GLYPH;

// WRAPPABLE_GLYPH_CONTAINER ('wgcn'): one help page on screen. It owns the
// page's glyph list and lays it out in its own rectangle whenever that
// changes, on every layout pass and when its preferred height (the page's
// height) is asked for, so a scrolling parent can size it.
//
// It makes the glyphs live: the glyph under the pointer (found as the
// pointer enters and moves) gives the hint
// ('hint') and the pointer shape ('curs' 1 over a link), and a click on a
// glyph with a click event ('clke') sends that event up from the
// container, to the HTML panel ('IURL') or on to the screen client
// ('OURL', 'GOTO'). Nothing is drawn outside the container: a word wider
// than the page is cut at its edge.
class WRAPPABLE_GLYPH_CONTAINER : public CONTAINER {
public:
    WRAPPABLE_GLYPH_CONTAINER();
    ~WRAPPABLE_GLYPH_CONTAINER() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }

    bool handle_message(uint32_t id, EVENT& event) override;
    void set_layout_rectangle(const RECTANGLE& new_rectangle) override;
    void move_by(COORDINATE delta) override;
    int16_t get_preferred_height() override;
    void draw_content(IMAGE_BASE& image) override;
    void draw_overlay(IMAGE_BASE& image) override;
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    // The hovered glyph's 'hint', when it has one.
    virtual bool get_hover_hint(TYPED_VALUE& value) const;

    // The list takes the glyph.
    void add_glyph(WRAPPABLE_GLYPH* glyph);
    int32_t get_glyph_count() const { return glyphs.get_count(); }
    // Null at or past the end.
    WRAPPABLE_GLYPH* get_glyph(int32_t index) const { return glyphs.get(index); }
    // The first glyph at or after the index that the layout placed; null
    // when none is.
    WRAPPABLE_GLYPH* find_positioned_glyph(int32_t index) const;
    const WRAPPABLE_GLYPH* get_hovered_glyph() const { return hovered; }
    WRAPPABLE_GLYPH_LIST& get_glyph_list() { return glyphs; }

private:
    void lay_out_glyphs();
    WRAPPABLE_GLYPH* glyph_at(COORDINATE point) const;

    WRAPPABLE_GLYPH_LIST glyphs;
    WRAPPABLE_GLYPH* hovered = nullptr;
};
