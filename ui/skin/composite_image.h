#pragma once
#include "tqos/properties/colour.h"
#include "tqos/properties/geometry.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/system/forward.h"
#include "tqos/text/string.h"
#include "ui/drawing/resource.h"

#include <cstdint>
#include <memory>
#include <vector>

// COMPOSITE_IMAGE: a skin picture that fills any rectangle: a single
// picture, a strip of three pieces (P_left, P_middle, P_right or P_top,
// P_middle, P_bottom), a grid of nine (P_top_left ... P_bottom_right), a
// styled box or a line. A picture may carry a description
// "graphics/"+P whose 'mode', 'bsty', 'colr', 'tran' and 'lsty' set its
// kind, box style, colour, opacity and line placement.
class COMPOSITE_IMAGE {
public:
    enum KIND : int32_t {
        EMPTY = 0,
        STYLED_BOX = 1,
        LINE = 2,
        SINGLE = 3,
        HORIZONTAL_STRIP = 4,
        VERTICAL_STRIP = 5,
        GRID = 6,
    };

    COMPOSITE_IMAGE();
    virtual ~COMPOSITE_IMAGE();
    COMPOSITE_IMAGE(const COMPOSITE_IMAGE&) = delete;
    COMPOSITE_IMAGE& operator=(const COMPOSITE_IMAGE&) = delete;

    void load(const STRING& name) { load_from(name, 0, 0, /*scale=*/false); }
    // A single picture is loaded at width x height when both are non-zero
    // (scaled with `scale`), otherwise at its own size.
    void load_from(const STRING& name, int16_t width, int16_t height, bool scale);
    void draw(IMAGE_BASE& target, const RECTANGLE& area);

    RECTANGLE get_size() const;
    int16_t get_width() const;
    int16_t get_height() const;
    int16_t get_max_piece_width() const;
    int16_t get_max_piece_height() const;

    void set_box(uint32_t style, COLOUR colour, double opacity);
    void set_properties(const PROPERTY_VALUE_LIST& list);
    const PROPERTY_VALUE_LIST& get_properties() const { return properties; }
    void replace_colour(COLOUR colour, uint8_t threshold);
    void map_channels(COLOUR red, COLOUR green, COLOUR blue);
    void clear();
    void set_caching(bool on);

    int32_t get_kind() const { return kind; }
    void set_kind(int32_t new_kind) { kind = new_kind; }
    int32_t get_piece_count() const { return int32_t(pieces.size()); }
    bool is_empty() const { return kind == EMPTY; }
    uint32_t get_box_style() const { return box_style; }
    COLOUR get_colour() const { return colour; }
    double get_opacity() const { return opacity; }
    uint32_t get_line_placement() const { return line_placement; }
    void set_line_placement(uint32_t placement) { line_placement = placement; }
    // Left, top, right, bottom border, widest and tallest piece.
    const int16_t* get_border_block() const { return borders.get(); }
    void set_border_block(const int16_t values[6]);

private:
    IMAGE_BASE* piece_image(int32_t index) const;
    bool load_strip(const STRING& name, bool horizontal);
    bool load_piece(const STRING& name);
    void drop_pieces_from(size_t count);
    void draw_pieces(IMAGE_BASE& target, const RECTANGLE& area, uint32_t mode, uint8_t alpha);
    void draw_strip(IMAGE_BASE& target, const RECTANGLE& area, int32_t first, bool horizontal, uint32_t mode);
    uint8_t single_alpha() const;

    std::unique_ptr<IMAGE> render_cache;
    std::vector<PICTURE_RESOURCE> pieces;
    std::vector<std::unique_ptr<IMAGE>> copies;
    int32_t kind = EMPTY;
    uint32_t box_style = 0;
    uint32_t line_placement = 1;
    COLOUR colour = COLOUR(0xFF000000);
    uint32_t line_thickness = 1;
    double opacity = 1.0;
    std::unique_ptr<int16_t[]> borders;
    PROPERTY_VALUE_LIST properties;
};
