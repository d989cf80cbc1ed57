/*
 * Fits a pitch into the widget's rectangle, renders it and draws the match information over it.
 * New dimensions, fonts and sizes just mark the layout dirty; the next draw_content runs
 * layout_players, which works out the scale, margins, fonts and screen rectangles that the drawing
 * methods then read. A move skips the layout and shifts those same rectangles. The replay picture
 * is a small state machine: show_notification starts it, TICK messages reach advance_notification
 * to change its opacity, and draw_notification lets the picture go once the state is
 * NOTIFICATION_DONE.
 */
#include "ui/pitch/pitch_with_players.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/flag_names.h"
#include "tqos/properties/symbol.h"
#include "tqos/properties/typed_value.h"
#include "tqos/properties/widget_property_names.h"
#include "tqos/system/image_base.h"
#include "ui/drawing/clip_scope.h"
#include "ui/drawing/whole_numbers.h"
#include "ui/pitch/match_panels.h"
#include "ui/screens/screen.h"
#include "ui/skin/appearance.h"
#include "ui/skin/resource_index.h"
#include "ui/skin/shared_appearance.h"

#include <algorithm>
#include <cmath>

// Index:
//   [SECTION] Properties and events
//   [SECTION] Layout: the scale, margins and border from the widget's size
//   [SECTION] Drawing: pitch, nets, clock, score, replay picture, benches
//   [SECTION] Notifications

static constexpr PROPERTY_CODE PITCH_LENGTH = four_char_code("plen");
static constexpr PROPERTY_CODE PITCH_WIDTH = four_char_code("pwid");
static constexpr PROPERTY_CODE PLAYER_RADIUS = four_char_code("pprd");
static constexpr PROPERTY_CODE PLAYER_FONT = four_char_code("ppfn");
static constexpr PROPERTY_CODE PLAYER_STYLE = four_char_code("ppst");
static constexpr PROPERTY_CODE PLAYER_SIZE = four_char_code("ppsz");
static constexpr PROPERTY_CODE DRAW_DUGOUT = four_char_code("drdu");
static constexpr PROPERTY_CODE MINUTES = four_char_code("minu");
static constexpr PROPERTY_CODE SECONDS = four_char_code("secs");
static constexpr PROPERTY_CODE HOME_SCORE = four_char_code("hscl");
static constexpr PROPERTY_CODE AWAY_SCORE = four_char_code("ascl");
static constexpr PROPERTY_CODE REPLAY = four_char_code("ispl");
static constexpr PROPERTY_CODE SELECTION = four_char_code("slct");
static constexpr PROPERTY_CODE VERTICAL = four_char_code("vert");
static constexpr PROPERTY_CODE POSITION = four_char_code("posn");
static constexpr PROPERTY_CODE LAYOUT_FILE = four_char_code("file");
static constexpr PROPERTY_CODE HIDDEN_NO_LAYOUT = four_char_code("hdnl");
static constexpr PROPERTY_CODE SIZE = four_char_code("size");
static constexpr PROPERTY_CODE COLOUR_CODE = four_char_code("colr");
static constexpr PROPERTY_CODE MESSAGE_TEXT = four_char_code("MNPm");
static constexpr PROPERTY_CODE TYPE_TEXT = four_char_code("MNPy");
static constexpr PROPERTY_CODE PLAYER_TEXT = four_char_code("MNPp");
static constexpr PROPERTY_CODE TEAM_TEXT = four_char_code("MNPt");
static constexpr PROPERTY_CODE PICTURE_NAME = four_char_code("MNPc");
static constexpr uint32_t TICK = four_char_code("TICK");

// How long a notification takes to fade in or out.
static constexpr uint32_t NOTIFICATION_PERIOD = 500;
// The replay picture's distance from the pitch image's bottom-right corner.
static constexpr int32_t NOTIFICATION_INSET = 17;
// The information bar starts this far inside the pitch image's corner.
static constexpr int32_t INFORMATION_BAR_INSET = 4;

// The values index the array in bar_picture, so a new one needs a further slot and a picture name
// there.
enum BAR_PICTURE { TIME_PICTURE, SCORE_PICTURE };

static APPEARANCE* bar_picture(BAR_PICTURE which)
{
    // Static, so the widgets of this class share one slot for each picture instead of holding
    // their own.
    static APPEARANCE* pictures[2] = {};
    return shared_appearance(pictures[which], which == TIME_PICTURE ? "pitch/infobar/time" : "pitch/infobar/score");
}

PITCH_WITH_PLAYERS::PITCH_WITH_PLAYERS() : notification_timer(0, NOTIFICATION_PERIOD)
{
    set_flags(0x400 | CLICKABLE | FOCUSABLE, true);
    player_font.init_from_skin(FONT_SPEC_FLAGS::CONTROL | FONT_SPEC_FLAGS::SMALL);
    clock_font.init_from_skin(FONT_SPEC_FLAGS::TEXT);
    // This colour and the one for the score are starting values: layout_players replaces them, and
    // the font sizes, with what the bar pictures specify.
    clock_font.set_colour(COLOUR::from_named_colour(SYMBOL("black")));
    score_font.init_from_skin(FONT_SPEC_FLAGS::TEXT);
    score_font.set_colour(COLOUR::from_named_colour(SYMBOL("white")));
}

PITCH_WITH_PLAYERS::~PITCH_WITH_PLAYERS() = default;

const PERSISTENT_CLASS_INFO& PITCH_WITH_PLAYERS::class_info()
{
    return CLASS_INFO_TEMPLATE<PITCH_WITH_PLAYERS>::instance(
        four_char_code("ptwp"), four_char_code("widg"), "PITCH_WITH_PLAYERS");
}

void PITCH_WITH_PLAYERS::register_property_names()
{
    static constexpr PROPERTY_WORD words[] = {
        { "pitch_length", PITCH_LENGTH },
        { "pitch_width", PITCH_WIDTH },
        { "pitch_player_font", PLAYER_FONT },
        { "pitch_player_style", PLAYER_STYLE },
        { "pitch_player_size", PLAYER_SIZE },
        { "pitch_player_radius", PLAYER_RADIUS },
        { "pitch_draw_dugout", DRAW_DUGOUT },
    };
    // Codes without a word in the table, such as 'minu' or 'hscl', are still handled by
    // set_property.
    register_property_words(words);
}

// [SECTION] Properties and events

// A new dimension shows at the next drawing, which lays the pitch out
// again.
void PITCH_WITH_PLAYERS::mark_layout()
{
    layout_dirty = true;
    invalidate();
}

bool PITCH_WITH_PLAYERS::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    if (select_event.get_property(code, value))
        return true;
    return PITCH::get_property(code, value);
}

// The select event gets the first look at a code, then the cases here, then PITCH. Cases that
// affect the layout compare with the stored value first, so that setting the same value again does
// not cost a new layout and rendering.
bool PITCH_WITH_PLAYERS::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    if (select_event.set_property(code, value))
        return true;
    switch (code) {
    case PITCH_LENGTH:
    case PITCH_WIDTH: {
        double& field = code == PITCH_LENGTH ? pitch_length : pitch_width;
        if (value.as_real() != field) {
            field = value.as_real();
            mark_layout();
        }
        return true;
    }
    case PLAYER_RADIUS:
        // The property is ten times coarser than the field, which uses the same unit as
        // pitch_length: 0.6 is stored as 6, the default. The comparison has to be made after the
        // same multiplication.
        if (value.as_real() * 10 != player_radius) {
            player_radius = value.as_real() * 10;
            mark_layout();
        }
        return true;
    case PLAYER_FONT:
        if (!(value.as_symbol() == player_font.get_font_name())) {
            player_font.set_font_name(value.as_symbol());
            mark_layout();
        }
        return true;
    case PLAYER_STYLE:
        if (value.as_unsigned_long() != player_font.get_style()) {
            player_font.set_style(value.as_unsigned_long());
            mark_layout();
        }
        return true;
    case PLAYER_SIZE:
        // One property sets both directions of the font, so a difference in either counts as a
        // change.
        if (value.as_unsigned_char() != player_font.get_horizontal_size()
            || value.as_unsigned_char() != player_font.get_vertical_size()) {
            player_font.set_size(value.as_unsigned_char());
            mark_layout();
        }
        return true;
    case DRAW_DUGOUT:
        // Benches take no part in the layout, so a repaint is enough; draw_dugouts places them
        // when it first needs them.
        set_drawing_flag(BENCHES_DRAWN, value.as_bool());
        invalidate();
        return true;
    // Minutes are stored without asking for a repaint; the clock's rectangle is invalidated when
    // the seconds change, as they do from 12:59 to 13:00.
    case MINUTES: clock_minutes = value.as_short(); return true;
    case SECONDS:
        if (value.as_char() != clock_seconds) {
            if (!clock_rectangle.is_empty() && is_visible() && is_initialised())
                invalidate_rectangle(clock_rectangle);
            clock_seconds = value.as_char();
        }
        return true;
    case HOME_SCORE:
    case AWAY_SCORE:
        // The box spans the clock and both score lines, so either side's text repaints the whole
        // bar. Before the first layout it is empty and there is nothing to invalidate.
        if (!score_box.is_empty() && is_visible() && is_initialised())
            invalidate_rectangle(score_box);
        (code == HOME_SCORE ? home_score_text : away_score_text) = value.as_string();
        return true;
    case REPLAY:
        // Without this check, setting the same value again would restart a fade that is running or
        // already over.
        if (value.as_bool() == replay_showing)
            return true;
        replay_showing = value.as_bool();
        if (replay_showing) {
            show_notification(STRING("pitch/icons/replay"), STRING(), STRING(), STRING(), STRING(), FADE_IN,
                /*big=*/true);
        } else {
            // Fading out reuses the picture and rectangle that show_notification prepared. The
            // subscription has to be made again because advance_notification drops it when the
            // fade in ends.
            notification_state = FADE_OUT;
            notification_timer.restart();
            subscribe(TICK);
        }
        return true;
    case SELECTION:
        select_player(value.as_short());
        invalidate();
        return true;
    case VERTICAL: {
        // PITCH stores the flag, so the old value is kept to see whether it changed. A widget
        // without a size needs no marking here, since set_rectangle marks the layout when the size
        // arrives.
        const bool was_vertical = vertical;
        PITCH::set_property(code, value);
        if (vertical != was_vertical && rectangle().width > 0 && rectangle().height > 0)
            mark_layout();
        return true;
    }
    }
    return PITCH::set_property(code, value);
}

// TICK is answered here and goes no further; the other messages are passed on to PITCH after their
// work here.
bool PITCH_WITH_PLAYERS::handle_message(uint32_t id, EVENT& event)
{
    switch (id) {
    case four_char_code("init"):
        if (!notification_panel) {
            PROPERTY_VALUE_LIST properties;
            properties.set(
                LAYOUT_FILE, TYPED_VALUE(vertical ? "match notification small" : "match notification"));
            // The layout file is chosen from the orientation at this moment; turning the pitch
            // later keeps the panel that was made. The cast leaves nullptr if no panel of that
            // class comes back, which the code using the pointer checks for.
            notification_panel = dynamic_cast<MATCH_NOTIFICATION_PANEL*>(
                create_child(&MATCH_NOTIFICATION_PANEL::class_info(), properties));
            if (notification_panel)
                notification_panel->set_property(HIDDEN_NO_LAYOUT, TYPED_VALUE(true));
        }
        break;
    // Nothing in this class deletes the panel, which was made as a child; the pointer is just
    // dropped so that show_notification cannot reach it afterwards.
    case four_char_code("kill"): notification_panel = nullptr; break;
    case four_char_code("clic"): select_player(player_at(event.get(POSITION).as_coordinate())); break;
    case four_char_code("mshv"): hovered_player = int16_t(player_at(event.get(POSITION).as_coordinate())); break;
    case TICK: advance_notification(); return true;
    // Stops the ticks but leaves the fade's state, opacity and picture as they are.
    case four_char_code("hidp"): unsubscribe(TICK); break;
    }
    return PITCH::handle_message(id, event);
}

// Layout attachments place the widget through here too: a new size lays
// the pitch out again, a move only carries what the layout placed.
void PITCH_WITH_PLAYERS::set_rectangle(const RECTANGLE& new_rectangle)
{
    // A copy, because the call below changes what rectangle() refers to. The new values are read
    // back from the widget rather than from the argument, so the comparison uses what PITCH
    // stored. Going from (10, 10) to (30, 15) at the same size shifts by 20 and 5.
    const RECTANGLE old = rectangle();
    PITCH::set_rectangle(new_rectangle);
    const RECTANGLE& now = rectangle();
    if (now.width != old.width || now.height != old.height)
        mark_layout();
    else
        shift_screen_rectangles(now.left - old.left, now.top - old.top);
}

void PITCH_WITH_PLAYERS::move_by(COORDINATE delta)
{
    // The shift is applied once, after the base has moved the widget. This relies on
    // PITCH::move_by not passing through set_rectangle, which would shift the rectangles a second
    // time.
    PITCH::move_by(delta);
    shift_screen_rectangles(delta.x, delta.y);
}

// The rectangles the layout placed on the screen follow the widget when it
// moves, so that the clock and the benches are not drawn where it was.
void PITCH_WITH_PLAYERS::shift_screen_rectangles(int32_t dx, int32_t dy)
{
    if (dx == 0 && dy == 0)
        return;
    // A new rectangle kept in screen coordinates has to be added to this list, or it stays behind
    // when the widget moves. Widths and heights are left alone, so an entry not yet laid out still
    // has no size.
    RECTANGLE* placed[] = { &clock_rectangle, &score_box, &home_score_rectangle, &away_score_rectangle,
        &notification_rectangle, &bench_rectangles[0], &bench_rectangles[1] };
    for (RECTANGLE* area : placed) {
        area->left = RECTANGLE::narrow(area->left + dx);
        area->top = RECTANGLE::narrow(area->top + dy);
    }
    pitch_screen_left = RECTANGLE::narrow(pitch_screen_left + dx);
    pitch_screen_top = RECTANGLE::narrow(pitch_screen_top + dy);
    pitch_screen_bottom = RECTANGLE::narrow(pitch_screen_bottom + dy);
}

int32_t PITCH_WITH_PLAYERS::player_at(COORDINATE) const
{
    return -1;
}

void PITCH_WITH_PLAYERS::select_player(int32_t)
{
    // Without markers there is nothing to select.
}

// [SECTION] Layout

void PITCH_WITH_PLAYERS::read_font_from_picture(FONT_SPEC& font, APPEARANCE* picture)
{
    TYPED_VALUE value;
    // A property the picture does not have leaves that part of the font as it was.
    if (picture->get_image_property(ENABLED, SIZE, value))
        font.set_size(value.as_unsigned_char());
    if (picture->get_image_property(ENABLED, COLOUR_CODE, value))
        font.set_colour(COLOUR::from_value(value));
}

// Derives every measure from the widget's rectangle and the pitch's dimensions. Either early
// return leaves layout_dirty set, so the next drawing tries again and draw_content does not render
// in between.
void PITCH_WITH_PLAYERS::layout_players()
{
    const RECTANGLE& area = rectangle();
    if (area.width <= 0 || area.height <= 0)
        return;
    length_extent = vertical ? area.height : area.width;
    // Emptied so that draw_dugouts works them out again from the new technical areas.
    bench_rectangles[0] = bench_rectangles[1] = RECTANGLE();
    // The pitch's length runs down the screen when vertical and across it otherwise; from here on
    // the code speaks of across and down.
    const double across = vertical ? pitch_width : pitch_length;
    const double down = vertical ? pitch_length : pitch_width;
    // Dimensions that leave no room to divide by lay nothing out.
    if (across + 2 * surround <= 0 || down + 2 * surround <= 0)
        return;
    // The tighter direction decides, with the surround counted on both sides. With the default
    // 1100 by 750 and a surround of 80, a widget of 630 by 501 gives min(630 / 1260, 501 / 910) =
    // 0.5, hence an extent of 550 by 375 pixels.
    pixels_per_unit = std::min(area.width / (across + 2 * surround), area.height / (down + 2 * surround));
    const int32_t extent_x = nearest_whole(across * pixels_per_unit);
    const int32_t extent_y = nearest_whole(down * pixels_per_unit);
    if (vertical) {
        // A pitch short in just one direction gets 0 only if its sum is small too: 375 by 500 adds
        // up to 875 and gets 0, while 380 by 520 adds up to 900 and gets 1.
        if ((extent_x < 375 || extent_y < 600) && extent_x + extent_y <= 877.5)
            net_size_code = 0;
        else if (extent_x >= 750 && extent_y >= 1200)
            net_size_code = 2;
        else
            net_size_code = 1;
    } else {
        // Lying flat, the code is 1 or 2 and does not become 0. An extent of 550 by 375 gets 1;
        // 1100 by 750 misses the first test, but its sum of 1850 is over the limit, so it gets 2.
        if (extent_x >= 1200 && extent_y >= 750)
            net_size_code = 2;
        else if (extent_x + extent_y <= 1755)
            net_size_code = 1;
        else
            net_size_code = 2;
    }
    border = RECTANGLE::narrow(nearest_whole(surround * pixels_per_unit));
    // Left and top are rounded, and right and bottom take what remains, so margins and extent add
    // up exactly to the widget's size even when the spare space is odd. In the 630 by 501 example
    // the border is 40, left and right are 40, and top and bottom are 63.
    margin_left = RECTANGLE::narrow(nearest_whole((area.width - extent_x) * 0.5));
    margin_right = RECTANGLE::narrow(area.width - extent_x - margin_left);
    margin_top = RECTANGLE::narrow(nearest_whole((area.height - extent_y) * 0.5));
    margin_bottom = RECTANGLE::narrow(area.height - extent_y - margin_top);
    // Dimensions are in tenths of a yard, so this is pixels per yard: 0.5 becomes 5.
    scale = float(pixels_per_unit * 10);
    // The technical areas are measured in yards like every marking: their
    // depth follows the scale this layout chose, not the one in force when
    // they were asked for.
    if (technical_depth != 0)
        technical_depth = int16_t(std::trunc(double(scale) * TECHNICAL_DEPTH_YARDS));
    pitch_screen_left = RECTANGLE::narrow(area.left + margin_left);
    pitch_screen_top = RECTANGLE::narrow(area.top + margin_top);
    pitch_screen_bottom = RECTANGLE::narrow(pitch_screen_top + extent_y);
    // Both marker sizes are cut to whole pixels and kept to at least 2. At 0.5 pixels per unit a
    // radius of 6 gives 3, while the small size gives 1 and is raised to 2.
    marker_radius = std::max(2, int32_t(player_radius * pixels_per_unit));
    small_marker_size = std::max(2, int32_t(3 * pixels_per_unit));
    // Comes after the scale, margins, border and net size are in place; forced because a new
    // layout outdates the image already there.
    render_pitch(/*force=*/true);

    // The fonts must have their final sizes before any text is measured, since the widths and line
    // heights below shape the whole bar.
    read_font_from_picture(score_font, bar_picture(SCORE_PICTURE));
    read_font_from_picture(clock_font, bar_picture(TIME_PICTURE));
    // Widths come from sample texts, not from the current score and time, so the bar keeps its
    // size as these change. The clock's sample leaves room for three digits of minutes.
    const int32_t score_width = score_font.measure_text_width(STRING("WWWWWW   00"), /*all_advances=*/false) + 4;
    const int32_t clock_width = clock_font.measure_text_width(STRING("000:00"), /*all_advances=*/false) + 4;
    const int32_t score_line = score_font.get_line_height();
    // Holds the clock and the two score lines beside it. With a clock width of 40, a score width
    // of 80 and a line height of 12 it is 121 by 33; in the 630 by 501 example it starts at 40 -
    // 40 + 4 = 4 from the left and 63 - 40 + 4 = 27 from the top.
    score_box = RECTANGLE(RECTANGLE::narrow(area.left + margin_left - border + INFORMATION_BAR_INSET),
        RECTANGLE::narrow(area.top + margin_top - border + INFORMATION_BAR_INSET),
        RECTANGLE::narrow(clock_width + score_width + 1), RECTANGLE::narrow(2 * score_line + 9));
    home_score_rectangle = RECTANGLE(RECTANGLE::narrow(score_box.left + clock_width), score_box.top,
        RECTANGLE::narrow(score_width), RECTANGLE::narrow(score_line));
    away_score_rectangle = home_score_rectangle;
    away_score_rectangle.top = RECTANGLE::narrow(score_box.top + score_line);
    clock_rectangle = RECTANGLE(score_box.left, score_box.top, RECTANGLE::narrow(clock_width),
        RECTANGLE::narrow(clock_font.get_line_height()));
    // Cleared last, and just on the path where everything above was computed.
    layout_dirty = false;
}

// [SECTION] Drawing

void PITCH_WITH_PLAYERS::draw_content(IMAGE_BASE& image)
{
    // Laying out here, not when a property is set, lets several changes before one drawing share a
    // single layout.
    if (layout_dirty)
        layout_players();
    // A grass property drops the image between layouts.
    if (!layout_dirty)
        render_pitch(/*force=*/false);
    // Later calls paint over earlier ones, so the nets lie over the players. These three calls
    // come before the clip to the widget's rectangle, which is in force for the rest of the
    // method.
    draw_pitch_image(image);
    draw_players(image);
    draw_nets(image);
    const CLIP_SCOPE clip(image, rectangle());
    if (clip.is_empty())
        return;
    // The benches lie on the grass, under the information bar and the
    // replay picture, which stay readable over them on a small pitch.
    if (drawing_flags & BENCHES_DRAWN)
        draw_dugouts(image);
    draw_clock(image);
    draw_score(image);
    draw_notification(image);
}

void PITCH_WITH_PLAYERS::draw_players(IMAGE_BASE&) { }

STRING PITCH_WITH_PLAYERS::clock_text() const
{
    STRING text;
    // Seconds start at -1, meaning not given, and count as 0 here: 7 minutes without seconds gives
    // "07:00". Minutes past 99 simply take a third digit, as in "105:03".
    text.format("%02d:%02d", int32_t(clock_minutes), int32_t(std::max<int8_t>(clock_seconds, 0)));
    return text;
}

void PITCH_WITH_PLAYERS::draw_clock(IMAGE_BASE& image)
{
    // Minutes of -1 mean that no clock was set. The overlap test spares the drawing when a repaint
    // concerns another part of the widget.
    if (clock_minutes == -1 || clock_rectangle.is_empty() || !image.overlaps_clip(clock_rectangle))
        return;
    bar_picture(TIME_PICTURE)->draw(image, clock_rectangle, ENABLED);
    clock_font.draw_text(image, clock_text(), clock_rectangle, ALIGNMENT_FLAGS::CENTRE, /*draw_when_empty=*/false,
        nullptr, nullptr,
        nullptr);
}

// The score beside the clock, one side a line, each text as given ("HOME
// 2").
void PITCH_WITH_PLAYERS::draw_score(IMAGE_BASE& image)
{
    if ((home_score_text.is_empty() && away_score_text.is_empty()) || score_box.is_empty())
        return;
    // The score's picture starts where the clock's part ends but takes the full height of the box,
    // so one picture backs both lines.
    const RECTANGLE panel(home_score_rectangle.left, score_box.top, home_score_rectangle.width, score_box.height);
    bar_picture(SCORE_PICTURE)->draw(image, panel, ENABLED);
    const STRING* texts[2] = { &home_score_text, &away_score_text };
    const RECTANGLE* places[2] = { &home_score_rectangle, &away_score_rectangle };
    for (int32_t side = 0; side < 2; ++side) {
        const RECTANGLE& place = *places[side];
        // Moved in by 4 pixels but with the height kept, so each centred text sits 4 pixels lower.
        // With a line height of 12 the two lines fill 4 to 28 of the 33 pixel box.
        const RECTANGLE inside(RECTANGLE::narrow(place.left + 4), RECTANGLE::narrow(place.top + 4),
            RECTANGLE::narrow(place.width - 8), place.height);
        score_font.draw_text(image, *texts[side], inside, ALIGNMENT_FLAGS::LEFT | ALIGNMENT_FLAGS::CENTRE_Y,
            /*draw_when_empty=*/false,
            nullptr, nullptr, nullptr);
    }
}

void PITCH_WITH_PLAYERS::draw_notification(IMAGE_BASE& image)
{
    if (!notification_picture)
        return;
    if (notification_big && notification_opacity > 0)
        if (IMAGE* picture = notification_picture->get_image())
            image.draw_image(notification_rectangle.left, notification_rectangle.top, picture, IMAGE_BASE::BLEND,
                notification_opacity);
    // Let go here because advance_notification invalidates the rectangle after setting this state;
    // by then the opacity is 0, so this drawing leaves the picture out.
    if (notification_state == NOTIFICATION_DONE)
        notification_picture = nullptr;
}

void PITCH_WITH_PLAYERS::draw_dugouts(IMAGE_BASE& image)
{
    if (!dugout_picture)
        return;
    // Technical areas are relative to the pitch image; adding its position turns them into screen
    // coordinates.
    const COORDINATE at = image_position();
    const int32_t thickness = line_thickness;
    // Two and a half yards taken off the bench's depth, so 12 pixels at a scale of 5.
    const int32_t room = int32_t(std::trunc(double(scale) * 2.5));
    for (int32_t end = 0; end < 2; ++end) {
        // A bench that has a size is kept from an earlier drawing; layout_players empties both,
        // and moves shift them.
        RECTANGLE& bench = bench_rectangles[end];
        if (!bench.is_empty())
            continue;
        bench = technical_rectangles[end];
        bench.left = RECTANGLE::narrow(bench.left + at.x);
        bench.top = RECTANGLE::narrow(bench.top + at.y);
        // Keeps the benches clear of the lines. Vertical, each loses one thickness of height, the
        // second at its top. Otherwise both ends of the width lose one: with a thickness of 2 and
        // a scale of 5, an area of 100 by 40 becomes a bench of 96 by 28.
        if (vertical) {
            if (end == 1)
                bench.top = RECTANGLE::narrow(bench.top + thickness);
            bench.height = RECTANGLE::narrow(bench.height - thickness);
            bench.width = RECTANGLE::narrow(bench.width - room);
        } else {
            bench.left = RECTANGLE::narrow(bench.left + thickness);
            bench.width = RECTANGLE::narrow(bench.width - 2 * thickness);
            bench.height = RECTANGLE::narrow(bench.height - room);
        }
    }
    for (const RECTANGLE& bench : bench_rectangles)
        dugout_picture->draw(image, bench, ENABLED);
}

// [SECTION] Notifications

void PITCH_WITH_PLAYERS::show_notification(const STRING& picture_name, const STRING& message,
    const STRING& event_type, const STRING& player_name, const STRING& team_name, int32_t state, bool big)
{
    find_picture(notification_picture, picture_name, PICTURE_PROXY::NO_SIZE, PICTURE_PROXY::NO_SIZE, 0);
    notification_big = big;
    // Without a picture nothing is shown, not even the texts for the panel.
    IMAGE* picture = notification_picture ? notification_picture->get_image() : nullptr;
    if (!picture) {
        notification_picture = nullptr;
        return;
    }
    notification_timer.restart();
    notification_state = state;
    if (big) {
        // Starts invisible; the ticks raise the opacity, so the first drawing may come before any
        // of them.
        notification_opacity = 0;
        const RECTANGLE& area = rectangle();
        // Placed back from the widget's far edges. In the 630 by 501 example, with the widget at
        // the origin and no technical depth, a picture of 60 by 40 starts at 630 - 40 - 60 - 17 =
        // 513 and 501 - 63 - 40 - 17 = 381.
        notification_rectangle = RECTANGLE(
            RECTANGLE::narrow(area.left + area.width - margin_right - picture->get_width() - NOTIFICATION_INSET),
            RECTANGLE::narrow(area.top + area.height - margin_bottom + technical_depth - picture->get_height()
                - NOTIFICATION_INSET),
            picture->get_width(), picture->get_height());
        if (is_visible() && is_initialised())
            invalidate_rectangle(notification_rectangle);
        subscribe(TICK);
        return;
    }
    // The panel is missing before 'init', after 'kill' or if it could not be made.
    if (!notification_panel)
        return;
    notification_panel->set_property(MESSAGE_TEXT, TYPED_VALUE(message));
    notification_panel->set_property(TYPE_TEXT, TYPED_VALUE(event_type));
    notification_panel->set_property(PLAYER_TEXT, TYPED_VALUE(player_name));
    notification_panel->set_property(TEAM_TEXT, TYPED_VALUE(team_name));
    notification_panel->set_property(PICTURE_NAME, TYPED_VALUE(SYMBOL(picture_name)));
    // Shown last, once the texts and the picture are all in place.
    notification_panel->set_property(HIDDEN_NO_LAYOUT, TYPED_VALUE(false));
}

// The big picture fades in over the timer's period, and out again once the
// replay ends; then it is let go.
void PITCH_WITH_PLAYERS::advance_notification()
{
    // A late tick can find more than the whole period gone; without the clamp the opacity would
    // leave the range of uint8_t. Halfway, at 250 of 500 milliseconds, both directions give 127.
    const double done = std::clamp(notification_timer.fraction_elapsed(), 0.0, 1.0);
    if (notification_state == FADE_IN)
        notification_opacity = uint8_t(done * 255);
    else if (notification_state == FADE_OUT)
        notification_opacity = uint8_t((1 - done) * 255);
    // After a fade in the state stays FADE_IN with the opacity at 255, so the picture remains
    // without ticks until the replay ends. After a fade out the state tells draw_notification to
    // let it go.
    if (done >= 1.0) {
        if (notification_state == FADE_OUT)
            notification_state = NOTIFICATION_DONE;
        unsubscribe(TICK);
    }
    // Follows the change of state, so that the last tick also brings a drawing.
    if (!notification_rectangle.is_empty() && is_visible() && is_initialised())
        invalidate_rectangle(notification_rectangle);
}
