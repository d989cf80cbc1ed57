#pragma once
#include "tqos/properties/colour.h"
#include "tqos/properties/geometry.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/system/forward.h"
#include "tqos/text/string.h"
#include "ui/skin/composite_image.h"

#include <cstdint>

// APPEARANCE: the five state pictures of a skinned widget (normal, over,
// clicked, disabled, navigated), named N, N"_over", N"_clicked",
// N"_disabled" and N"_navigated", loaded on first use. Every appearance
// is on one live list so that a skin change can reload them all.
class APPEARANCE {
public:
    enum STATE : int32_t { NORMAL = 0, OVER = 1, CLICKED = 2, DISABLED = 3, NAVIGATED = 4 };
    // The widget flag bits the state is chosen from.
    static constexpr uint32_t ENABLED_FLAG = 0x4;
    static constexpr uint32_t PRESSED_FLAG = 0x40;
    static constexpr uint32_t OVER_FLAG = 0x80;
    static constexpr uint32_t NAVIGATED_FLAG = 0x40000000;

    APPEARANCE(const STRING& name, bool use_over, bool fixed_width, bool fixed_height);
    // Styled boxes for the five states, with no name.
    APPEARANCE(uint32_t normal_style, uint32_t clicked_style, uint32_t disabled_style, uint32_t over_style,
        uint32_t navigated_style);
    ~APPEARANCE();
    APPEARANCE(const APPEARANCE&) = delete;
    APPEARANCE& operator=(const APPEARANCE&) = delete;

    void load_images();
    COMPOSITE_IMAGE& select_state_image(uint32_t widget_flags);
    void draw(IMAGE_BASE& target, const RECTANGLE& area, uint32_t widget_flags);
    int16_t get_width(uint32_t widget_flags);
    int16_t get_height(uint32_t widget_flags);
    bool get_image_property(uint32_t widget_flags, PROPERTY_CODE code, TYPED_VALUE& out);
    // Left, top, right, bottom, widest piece, tallest piece.
    void get_borders(uint32_t widget_flags, int16_t out[6]);
    void apply_fixed_size(uint32_t widget_flags, RECTANGLE& area);
    void get_content_rectangle(uint32_t widget_flags, RECTANGLE& area, bool inward, bool apply_fixed);
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& out) const;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value, bool& changed);
    void set_caching(bool on);
    // Empties the five pictures; they load again on next use, the over
    // picture looked for again when it is wanted, though the last skin
    // lacked it.
    void clear_images();

    const STRING& get_name() const { return name; }
    bool uses_over() const { return use_over; }
    bool has_fixed_width() const { return fixed_width; }
    bool has_fixed_height() const { return fixed_height; }
    bool is_loaded() const { return loaded; }
    COMPOSITE_IMAGE& get_image(STATE state) { return images[state]; }
    APPEARANCE* next_live() const { return next; }

private:
    void load_state(STATE state, const STRING& suffix);

    STRING name;
    // Whether the over picture is wanted, and whether the pictures loaded
    // have one.
    bool over_wanted = false;
    bool use_over = false;
    bool fixed_width = false;
    bool fixed_height = false;
    COMPOSITE_IMAGE images[5];
    COLOUR replacement_colour;
    uint8_t replacement_threshold = 0;
    COLOUR red_replacement;
    COLOUR green_replacement;
    COLOUR blue_replacement;
    bool loaded = false;
    APPEARANCE* previous = nullptr;
    APPEARANCE* next = nullptr;
};

// Codes a widget hands to its appearance.
bool is_appearance_property(PROPERTY_CODE code);
// Clears and reloads every live appearance: after a skin change.
void reload_appearances();
// Lets the property links of the typed properties make and drive
// appearances; installed once, when the skin is first used.
void install_appearance_link_hooks();
