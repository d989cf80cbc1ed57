#pragma once
#include "tqos/properties/property_link.h"
#include "tqos/system/timer.h"
#include "tqos/text/string.h"
#include "ui/drawing/resource.h"
#include "ui/pitch/forward.h"
#include "ui/pitch/pitch.h"
#include "ui/text/font_spec.h"

#include <cstdint>

// PITCH_WITH_PLAYERS ('ptwp'): a pitch scaled to a match's dimensions
// ('plen' and 'pwid', in tenths of a yard) so that the whole pitch and a
// surround of grass fit the widget, with the match clock ('minu' and
// 'secs') and the score ('hscl', 'ascl') in an information bar at the top
// left, the benches in the technical areas ('drdu'), a replay picture
// ('ispl') and a match notification panel of its own.
//
// It computes its scale, margins and border at each layout, which a new
// size or a new dimension asks for; the pitch is then rendered again.
// Player markers are not part of this program: without them clicks,
// hovering and the selection keys change nothing.
class PITCH_WITH_PLAYERS : public PITCH {
public:
    static constexpr int32_t FADE_IN = 6;
    static constexpr int32_t FADE_OUT = 3;
    static constexpr int32_t NOTIFICATION_DONE = 0;

    PITCH_WITH_PLAYERS();
    ~PITCH_WITH_PLAYERS() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
    static void register_property_names();

    bool handle_message(uint32_t id, EVENT& event) override;
    void set_rectangle(const RECTANGLE& new_rectangle) override;
    void move_by(COORDINATE delta) override;
    void draw_content(IMAGE_BASE& image) override;
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    virtual void draw_players(IMAGE_BASE& image);
    virtual void draw_dugouts(IMAGE_BASE& image);
    virtual void layout_players();

    // The picture of that name shown big over the pitch's corner, or the
    // texts and picture in the notification panel.
    void show_notification(const STRING& picture_name, const STRING& message, const STRING& event_type,
        const STRING& player_name, const STRING& team_name, int32_t state, bool big);
    // The marker at the point; -1 without markers.
    int32_t player_at(COORDINATE point) const;
    void select_player(int32_t index);

    bool is_layout_dirty() const { return layout_dirty; }
    double get_pixels_per_unit() const { return pixels_per_unit; }
    int16_t get_length_extent() const { return length_extent; }
    const RECTANGLE& get_clock_rectangle() const { return clock_rectangle; }
    const RECTANGLE& get_score_box() const { return score_box; }
    const RECTANGLE& get_bench_rectangle(int32_t end) const { return bench_rectangles[end]; }
    const RECTANGLE& get_notification_rectangle() const { return notification_rectangle; }
    MATCH_NOTIFICATION_PANEL* get_notification_panel() const { return notification_panel; }
    int32_t get_notification_state() const { return notification_state; }
    uint8_t get_notification_opacity() const { return notification_opacity; }
    // "mm:ss", as the clock shows it.
    STRING clock_text() const;

private:
    void mark_layout();
    void shift_screen_rectangles(int32_t dx, int32_t dy);
    void draw_clock(IMAGE_BASE& image);
    void draw_score(IMAGE_BASE& image);
    void draw_notification(IMAGE_BASE& image);
    void advance_notification();
    static void read_font_from_picture(FONT_SPEC& font, APPEARANCE* picture);

    int16_t hovered_player = -1;
    int16_t selected_player = -1;
    double pitch_length = 1100.0;
    double pitch_width = 750.0;
    double player_radius = 6.0;
    double surround = 80.0;
    bool layout_dirty = true;
    int16_t length_extent = 0;
    int16_t pitch_screen_left = 0;
    int16_t pitch_screen_top = 0;
    int16_t pitch_screen_bottom = 0;
    double pixels_per_unit = 1.0;
    int32_t marker_radius = 2;
    int32_t small_marker_size = 2;
    FONT_SPEC player_font;
    EVENT_LINK select_event { EVENT_LINK::SELECT };
    int16_t clock_minutes = -1;
    int8_t clock_seconds = -1;
    bool replay_showing = false;
    FONT_SPEC clock_font;
    RECTANGLE clock_rectangle;
    PICTURE_RESOURCE notification_picture;
    TIMER notification_timer;
    int32_t notification_state = 0;
    RECTANGLE notification_rectangle;
    uint8_t notification_opacity = 0;
    bool notification_big = false;
    FONT_SPEC score_font;
    STRING home_score_text;
    STRING away_score_text;
    RECTANGLE home_score_rectangle;
    RECTANGLE away_score_rectangle;
    RECTANGLE score_box;
    MATCH_NOTIFICATION_PANEL* notification_panel = nullptr;
};
