#pragma once
#include "tqos/properties/colour.h"
#include "ui/controls/progress_bar.h"

#include <cstdint>

// POSSESSION_BAR ('poss'): how a match's possession is split, drawn over a
// well: the home part ('hcol', by default the skin's "black") runs from
// the left as far as value / maximum of the bar, the away part ('acol', by
// default "white") fills the rest up to the right edge, and a marker shows
// the half-way point. Value, maximum, label and updating are the progress
// bar's. A new colour recolours the home or away picture once, when it is
// next drawn.
class POSSESSION_BAR : public PROGRESS_BAR {
public:
    POSSESSION_BAR();
    ~POSSESSION_BAR() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }

    void draw_content(IMAGE_BASE& image) override;
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    APPEARANCE* get_label_image() override;
    virtual APPEARANCE* get_home_image();
    virtual APPEARANCE* get_away_image();
    virtual APPEARANCE* get_well_image();
    virtual APPEARANCE* get_centre_image();

    COLOUR get_home_colour() const { return home_colour; }
    COLOUR get_away_colour() const { return away_colour; }
    bool are_colours_changed() const { return colours_changed; }

private:
    void set_colour(COLOUR& field, const TYPED_VALUE& value);
    void recolour(APPEARANCE* picture, COLOUR colour);

    COLOUR home_colour;
    COLOUR away_colour;
    bool colours_changed = false;
};
