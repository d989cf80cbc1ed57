#pragma once
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/image_base.h"
#include "ui/controls/menu_item.h"
#include "ui/widgets/container.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

// Items for the charts' tests, and the events a chart is laid out and
// pointed at with.

struct CHART_ITEM {
    const char* text = nullptr;
    double value = NAN; // NAN: no 'valu'
    uint32_t colour = 0; // 0: no 'barc'
    bool ticked = false;
    const char* hint = nullptr;
};

inline MENU_ITEM_SOURCE_REF chart_items(const std::vector<CHART_ITEM>& items)
{
    MENU_ITEM_SOURCE_REF source(new MENU_ITEM_SOURCE);
    uint32_t id = four_char_code("it_0");
    for (const CHART_ITEM& wanted : items) {
        MENU_ITEM* item = source->add_item(STRING(wanted.text ? wanted.text : ""), id++);
        if (!wanted.text)
            item->remove(four_char_code("text"));
        if (!std::isnan(wanted.value))
            item->set(four_char_code("valu"), TYPED_VALUE(wanted.value));
        if (wanted.colour != 0)
            item->set(four_char_code("barc"), TYPED_VALUE(COLOUR(wanted.colour)));
        if (wanted.ticked)
            item->set(four_char_code("tick"), TYPED_VALUE(true));
        if (wanted.hint)
            item->set(four_char_code("hint"), TYPED_VALUE(wanted.hint));
    }
    return source;
}

// How many pixels of the image's area hold exactly the colour.
inline int32_t count_colour(const IMAGE& image, uint32_t colour, const RECTANGLE& area)
{
    int32_t count = 0;
    for (int16_t y = area.top; y < area.top + area.height; ++y)
        for (int16_t x = area.left; x < area.left + area.width; ++x)
            count += image.get_pixel(x, y) == colour ? 1 : 0;
    return count;
}

// The value of a percentage bar: 'minv' the value, 'maxv' the maximum.
inline TYPED_VALUE percentage(double value, double maximum)
{
    PROPERTY_VALUE_LIST given;
    given.set(four_char_code("minv"), TYPED_VALUE(value));
    given.set(four_char_code("maxv"), TYPED_VALUE(maximum));
    return TYPED_VALUE(given);
}

// The widget and its children drawn over a background, into an image
// reaching to the widget's bottom-right corner.
inline std::unique_ptr<IMAGE> draw_widget(WIDGET& widget, uint32_t background)
{
    std::unique_ptr<IMAGE> image = std::make_unique<IMAGE>();
    image->resize_and_fill(int16_t(widget.rectangle().left + widget.rectangle().width),
        int16_t(widget.rectangle().top + widget.rectangle().height), COLOUR(background));
    widget.draw(*image);
    return image;
}

// Whether drawing the widget leaves every pixel as it was.
inline bool draws_nothing(WIDGET& widget)
{
    const std::unique_ptr<IMAGE> image = draw_widget(widget, 0xFF102030);
    const RECTANGLE all(image->get_width(), image->get_height());
    return count_colour(*image, 0xFF102030, all) == int32_t(image->get_width()) * image->get_height();
}

// A new widget of the class in the parent, at the rectangle.
template <typename CLASS>
CLASS* place_in(CONTAINER& parent, RECTANGLE area)
{
    CLASS* widget = new CLASS;
    parent.add_child(widget, false, -1);
    widget->set_rectangle(area);
    return widget;
}

// The layout pass a screen gives a widget.
inline void lay_out_widget(WIDGET& widget)
{
    EVENT event(four_char_code("layo"), 0);
    widget.handle_event(event);
}

inline void point_at(WIDGET& widget, uint32_t id, int16_t x, int16_t y)
{
    EVENT event(id, 0);
    event.set(four_char_code("posn"), TYPED_VALUE(COORDINATE(x, y)));
    widget.handle_event(event);
}

// The first pixel outside every one of the rectangles that differs from
// the pixels before (rows of the image's width), or (-1, -1).
inline COORDINATE first_change_outside(
    const std::vector<uint32_t>& before, const IMAGE& after, const std::vector<RECTANGLE>& inside)
{
    for (int16_t y = 0; y < after.get_height(); ++y)
        for (int16_t x = 0; x < after.get_width(); ++x) {
            bool covered = false;
            for (const RECTANGLE& area : inside)
                covered = covered || area.contains(COORDINATE(x, y));
            if (!covered && before[size_t(y) * size_t(after.get_width()) + size_t(x)] != after.get_pixel(x, y))
                return COORDINATE(x, y);
        }
    return COORDINATE(-1, -1);
}

// Whether the pixel is the colour give or take a blend's rounding: a
// picture laid over at full opacity keeps 255 / 256 of each channel.
inline bool is_near(uint32_t pixel, uint32_t colour)
{
    for (int32_t shift = 0; shift < 24; shift += 8) {
        const int32_t a = int32_t((pixel >> shift) & 0xFF);
        const int32_t b = int32_t((colour >> shift) & 0xFF);
        if (a - b > 2 || b - a > 2)
            return false;
    }
    return true;
}

inline int32_t count_near(const IMAGE& image, uint32_t colour, const RECTANGLE& area)
{
    int32_t count = 0;
    for (int16_t y = area.top; y < area.top + area.height; ++y)
        for (int16_t x = area.left; x < area.left + area.width; ++x)
            count += is_near(image.get_pixel(x, y), colour) ? 1 : 0;
    return count;
}
