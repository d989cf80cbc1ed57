/*
 * Draws a two-sided bar for possession: an optional label on the left, then a well with the home
 * part over it from the left, the away part filling the rest and a marker in the middle. Colours
 * reach the screen indirectly: set_property stores a colour and raises a flag, and the next
 * draw_content passes both colours to the home and away pictures, which these bars share, and
 * reloads them. The recolouring therefore has to come before the pictures are drawn. Value,
 * maximum and label come from PROGRESS_BAR, which also answers for the other properties.
 */
#include "ui/charts/possession_bar.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/flag_names.h"
#include "tqos/properties/symbol.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/image_base.h"
#include "ui/charts/chart.h"
#include "ui/skin/appearance.h"
#include "ui/skin/shared_appearance.h"

#include <algorithm>

// The first two are properties of the bar itself; the other two are set on the home and away
// pictures.
static constexpr PROPERTY_CODE HOME_COLOUR = four_char_code("hcol");
static constexpr PROPERTY_CODE AWAY_COLOUR = four_char_code("acol");
static constexpr PROPERTY_CODE REPLACEMENT_COLOUR = four_char_code("rclr");
static constexpr PROPERTY_CODE REPLACEMENT_THRESHOLD = four_char_code("rthr");

// The grey of the home and away pictures that becomes the side's colour.
static constexpr uint8_t SIDE_THRESHOLD = 85;
// Between the label picture and the bar.
static constexpr int16_t LABEL_GAP = 5;

// The pictures of the possession bar, each shared by every bar.
enum POSSESSION_PICTURE { LABEL_PICTURE, HOME_PICTURE, AWAY_PICTURE, WELL_PICTURE, CENTRE_PICTURE };

// The table of pictures lasts for the whole run, with one slot for each POSSESSION_PICTURE. The
// same number indexes both arrays, so NAMES must keep the order of the enum.
static APPEARANCE* possession_picture(POSSESSION_PICTURE which)
{
    static APPEARANCE* pictures[5] = {};
    static const char* const NAMES[5]
        = { "possession/label", "possession/home", "possession/away", "possession/well", "possession/centre" };
    return shared_appearance(pictures[which], NAMES[which]);
}

POSSESSION_BAR::POSSESSION_BAR()
    : home_colour(COLOUR::from_named_colour(SYMBOL("black"))),
      away_colour(COLOUR::from_named_colour(SYMBOL("white")))
{
}

POSSESSION_BAR::~POSSESSION_BAR() = default;

const PERSISTENT_CLASS_INFO& POSSESSION_BAR::class_info()
{
    return CLASS_INFO_TEMPLATE<POSSESSION_BAR>::instance(
        four_char_code("poss"), four_char_code("widg"), "POSSESSION_BAR");
}

// The drawing asks for its pictures through these virtual getters, so a derived bar can replace
// one without its own draw_content. A null result leaves that picture out.
APPEARANCE* POSSESSION_BAR::get_label_image() { return possession_picture(LABEL_PICTURE); }
APPEARANCE* POSSESSION_BAR::get_home_image() { return possession_picture(HOME_PICTURE); }
APPEARANCE* POSSESSION_BAR::get_away_image() { return possession_picture(AWAY_PICTURE); }
APPEARANCE* POSSESSION_BAR::get_well_image() { return possession_picture(WELL_PICTURE); }
APPEARANCE* POSSESSION_BAR::get_centre_image() { return possession_picture(CENTRE_PICTURE); }

// [SECTION] Properties

void POSSESSION_BAR::set_colour(COLOUR& field, const TYPED_VALUE& value)
{
    const COLOUR wanted = COLOUR::from_value(value);
    // An unchanged colour stops here and costs no reload. Otherwise only the flag is raised and
    // the pictures wait for the next drawing, so several changes before it cost one reload.
    if (wanted == field)
        return;
    field = wanted;
    colours_changed = true;
    refresh();
}

bool POSSESSION_BAR::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    switch (code) {
    case HOME_COLOUR: value = TYPED_VALUE(home_colour); return true;
    case AWAY_COLOUR: value = TYPED_VALUE(away_colour); return true;
    }
    return PROGRESS_BAR::get_property(code, value);
}

bool POSSESSION_BAR::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    switch (code) {
    case HOME_COLOUR: set_colour(home_colour, value); return true;
    case AWAY_COLOUR: set_colour(away_colour, value); return true;
    }
    return PROGRESS_BAR::set_property(code, value);
}

// [SECTION] Drawing

void POSSESSION_BAR::recolour(APPEARANCE* picture, COLOUR colour)
{
    if (!picture)
        return;
    // The order matters: the images made with the old colour are dropped, both properties are set,
    // and only then are the images loaded again, so that loading works with the new values.
    picture->clear_images();
    bool changed = false;
    picture->set_property(REPLACEMENT_COLOUR, TYPED_VALUE(colour), changed);
    picture->set_property(REPLACEMENT_THRESHOLD, TYPED_VALUE(uint32_t(SIDE_THRESHOLD)), changed);
    picture->load_images();
}

void POSSESSION_BAR::draw_content(IMAGE_BASE& image)
{
    // The pictures are shared by every possession bar: the colours are put
    // on them whenever they differ from this bar's, which is how a change
    // shows on the next drawing.
    APPEARANCE* home = get_home_image();
    APPEARANCE* away = get_away_image();
    TYPED_VALUE home_now;
    TYPED_VALUE away_now;
    if (colours_changed
        || (home && home->get_property(REPLACEMENT_COLOUR, home_now) && !home_now.equals_colour(home_colour))
        || (away && away->get_property(REPLACEMENT_COLOUR, away_now) && !away_now.equals_colour(away_colour))) {
        // Both sides are recoloured even when only one differs. Two bars of different colours
        // drawn in turn each do this at every drawing.
        recolour(home, home_colour);
        recolour(away, away_colour);
        colours_changed = false;
    }
    restore_or_save_background(image);

    const RECTANGLE& area = rectangle();
    const CLIP_SCOPE clip(image, area);
    if (clip.is_empty())
        return;
    int32_t bar_left = area.left;
    int32_t bar_width = area.width;
    MULTI_LINE_STRING& label = get_label();
    if (!label.get_text().is_empty()) {
        label.set_alignment(ALIGNMENT_FLAGS::CENTRE);
        set_gap(LABEL_GAP);
        // A non-zero inset fixes the label's width; only with an inset of 0 is the text measured.
        // In a widget 200 wide, a label of 40 plus the gap of 5 leaves a bar that starts 45 pixels
        // in and is 155 wide.
        const int32_t label_width = get_inset() != 0 ? get_inset() : label.measure_text_width();
        if (APPEARANCE* picture = get_label_image())
            picture->draw(image,
                RECTANGLE(area.left, area.top, RECTANGLE::narrow(label_width + LABEL_GAP), area.height), get_flags());
        label.draw(image, RECTANGLE(area.left, area.top, RECTANGLE::narrow(label_width), area.height), is_enabled());
        bar_left += label_width + LABEL_GAP;
        bar_width -= label_width + LABEL_GAP;
    }
    // A label wider than the widget leaves no bar.
    if (bar_width <= 0)
        return;
    // Well, sides and marker are all centred on this line, so pictures of different heights line
    // up: a well 20 high starts 10 above it.
    const int32_t middle = area.top + area.height / 2;
    APPEARANCE* well = get_well_image();
    const int32_t well_height = well ? well->get_height(ENABLED) : 0;
    if (well)
        well->draw(image,
            RECTANGLE(RECTANGLE::narrow(bar_left), RECTANGLE::narrow(middle - well_height / 2),
                RECTANGLE::narrow(bar_width), RECTANGLE::narrow(well_height)),
            get_flags());
    // A maximum of 0 gives no share to show, so the well stays empty, without the marker.
    if (get_maximum() == 0)
        return;
    // A value below 0 or above the maximum keeps both parts within the bar.
    const int32_t home_width = std::clamp(fill_width(bar_width, get_value(), get_maximum()), 0, bar_width);
    // The away part is whatever remains, so rounding leaves neither a gap nor an overlap: of 155
    // pixels, a home part of 93 leaves 62.
    const int32_t away_width = bar_width - home_width;
    const int32_t side_height = away ? away->get_height(ENABLED) : 0;
    const int16_t side_top = RECTANGLE::narrow(middle - side_height / 2);
    if (away && away_width != 0)
        away->draw(image,
            RECTANGLE(RECTANGLE::narrow(bar_left + bar_width - away_width), side_top, RECTANGLE::narrow(away_width),
                RECTANGLE::narrow(side_height)),
            get_flags());
    if (home && home_width != 0)
        home->draw(image,
            RECTANGLE(RECTANGLE::narrow(bar_left), side_top, RECTANGLE::narrow(home_width),
                RECTANGLE::narrow(side_height)),
            get_flags());
    // The marker is centred on the bar, not on the widget. A bar 1 pixel wide has no half and gets
    // no marker.
    const int32_t half = bar_width / 2;
    APPEARANCE* centre = get_centre_image();
    if (!centre || half == 0)
        return;
    const int32_t centre_width = centre->get_width(ENABLED);
    centre->draw(image,
        RECTANGLE(RECTANGLE::narrow(bar_left + half - centre_width / 2), RECTANGLE::narrow(middle - well_height / 2),
            RECTANGLE::narrow(centre_width), RECTANGLE::narrow(well_height)),
        get_flags());
}
