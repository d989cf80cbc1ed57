#pragma once
#include "tqos/properties/colour.h"
#include "tqos/properties/geometry.h"
#include "tqos/system/image_base.h"
#include "tqos/system/random.h"
#include "ui/pitch/pitch_grass.h"
#include "ui/skin/forward.h"
#include "ui/widgets/container.h"

#include <cstdint>

// PITCH ('ptch'): a football pitch seen from above, its markings scaled
// from the yards of a full-size pitch to pixels. It lies horizontally
// (goals left and right) or, with 'vert', vertically. The grass and the
// markings are rendered once into an image of the pitch's own, kept until
// a property that changes the grass drops it; each drawing copies that
// image and draws the goal nets over it.
//
// The image is the widget less its margins, plus the border of grass
// beyond the lines. With technical areas ('dtar') the pitch moves down
// (right, when vertical) by their depth, and the areas are drawn above
// (left of) it, beside the halfway line.
class PITCH : public CONTAINER {
public:
    // drawing_flags
    static constexpr uint16_t NETS_HIDDEN = 0x01;
    static constexpr uint16_t PENALTY_SPOTS_HIDDEN = 0x04;
    static constexpr uint16_t BENCHES_DRAWN = 0x08;
    static constexpr uint16_t TECHNICAL_AREAS_DRAWN = 0x10;

    static constexpr double DEFAULT_LINE_OPACITY = 0.4;
    // The technical areas' depth, in yards.
    static constexpr double TECHNICAL_DEPTH_YARDS = 3.7;

    PITCH();
    ~PITCH() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
    static void register_property_names();

    void draw_content(IMAGE_BASE& image) override;
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    // Renders the grass and markings into the pitch's image, unless it has
    // the size already and `force` is not set. A widget smaller than its
    // margins leaves no image.
    virtual void render_pitch(bool force);

    // The pitch image at its place on the screen, then the nets unless
    // they are hidden.
    void draw_pitch_image(IMAGE_BASE& image);
    void draw_nets(IMAGE_BASE& image);
    // Frees the image, so that the next drawing renders it again.
    void drop_image();

    // Where the image goes on the screen: its top-left corner.
    COORDINATE image_position() const;

    const IMAGE& get_pitch_image() const { return pitch_image; }
    const RECTANGLE& get_pitch_rectangle() const { return pitch_rectangle; }
    const RECTANGLE& get_net_rectangle(int32_t end) const { return net_rectangles[end]; }
    const RECTANGLE& get_net_screen_rectangle(int32_t end) const { return net_screen_rectangles[end]; }
    const RECTANGLE& get_technical_rectangle(int32_t end) const { return technical_rectangles[end]; }
    APPEARANCE* get_net_picture(int32_t end) const { return net_pictures[end]; }
    APPEARANCE* get_dugout_picture() const { return dugout_picture; }
    uint16_t get_drawing_flags() const { return drawing_flags; }
    bool is_vertical() const { return vertical; }
    int16_t get_technical_depth() const { return technical_depth; }
    int16_t get_border() const { return border; }
    float get_scale() const { return scale; }
    int16_t get_line_thickness() const { return line_thickness; }
    COLOUR get_line_colour() const { return line_colour; }
    double get_line_opacity() const { return line_opacity; }
    int16_t get_margin_left() const { return margin_left; }
    int16_t get_margin_top() const { return margin_top; }
    int16_t get_margin_right() const { return margin_right; }
    int16_t get_margin_bottom() const { return margin_bottom; }
    int32_t get_net_size_code() const { return net_size_code; }
    const GRASS_RECORD& get_grass_record(int32_t index) const { return grass_records[index]; }

protected:
    // The pixel length of a number of yards at the current scale, cut
    // toward zero.
    int32_t yards(double length) const;
    void set_drawing_flag(uint16_t flag, bool on);

    uint16_t drawing_flags = 0;
    bool vertical = false;
    int16_t grass_condition = 0;
    double grass_wear = 1.0;
    int16_t stripe_count = 14;
    float scale = 6.0f;
    int16_t line_thickness = 3;
    COLOUR line_colour;
    double line_opacity = DEFAULT_LINE_OPACITY;
    int16_t margin_left = 30;
    int16_t margin_top = 30;
    int16_t margin_right = 30;
    int16_t margin_bottom = 30;
    double net_depth = 18.0;
    int16_t border = 10;
    int16_t technical_depth = 0;
    IMAGE pitch_image;
    RECTANGLE pitch_rectangle;
    RECTANGLE bench_rectangles[2];
    RECTANGLE technical_rectangles[2];
    RANDOM random;
    RANDOM_SEED seeds;
    RECTANGLE net_rectangles[2];
    RECTANGLE net_screen_rectangles[2];
    APPEARANCE* net_pictures[2] = {};
    APPEARANCE* dugout_picture = nullptr;
    int32_t net_size_code = 1;
    GRASS_RECORD grass_records[GRASS_RECORD_COUNT];

private:
    void draw_markings(int32_t left, int32_t top, int32_t right, int32_t bottom);
    void draw_end(int32_t end, int32_t goal_line, int32_t direction, int32_t left, int32_t top, int32_t right,
        int32_t bottom);
    void set_grass_byte(uint8_t GRASS_RECORD::*field, const TYPED_VALUE& value);
};
