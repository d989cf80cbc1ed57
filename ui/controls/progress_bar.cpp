/*
 * Draws a value against a maximum by stretching the full picture over part of the empty one, to
 * the right of an optional label. Changes to the value, the maximum or the layout end in
 * refresh(), which either invalidates the widget or redraws it inside the call. The drawing_now
 * flag tells the drawing code which of the two is running, and so whether the background is to be
 * put back or recorded. An ordinary frame with immediate update on has to come first, since it
 * supplies the background that later immediate redraws restore.
 */
#include "ui/controls/progress_bar.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "ui/skin/appearance.h"
#include "ui/skin/skin.h"

#include <algorithm>

static constexpr PROPERTY_CODE VALUE = four_char_code("valu");
static constexpr PROPERTY_CODE STATE = four_char_code("stat");
static constexpr PROPERTY_CODE MAXIMUM = four_char_code("maxv");
static constexpr PROPERTY_CODE INSET = four_char_code("inse");
static constexpr PROPERTY_CODE GAP = four_char_code("gap ");
static constexpr PROPERTY_CODE IMMEDIATE_UPDATE = four_char_code("iupd");

// The label is centred across its area.
static constexpr uint32_t CENTRE_X = 1;

// Each picture is created on first use, kept in a static array and shared by the bars that use the
// default getters. The index must be 0 to 2, as it isn't checked.
static APPEARANCE* shared_picture(int32_t index)
{
    static APPEARANCE* pictures[3] = {};
    static const char* const names[3] = { "progress/empty", "progress/full", "progress/label" };
    if (!pictures[index])
        pictures[index]
            = new APPEARANCE(STRING(names[index]), /*use_over=*/false, /*fixed_width=*/false, /*fixed_height=*/false);
    return pictures[index];
}

PROGRESS_BAR::PROGRESS_BAR()
{
    label.set_alignment(CENTRE_X);
    const SKIN& skin = get_skin();
    set_width(int16_t(skin.default_control_width));
    set_height(int16_t(skin.default_control_height));
}

PROGRESS_BAR::~PROGRESS_BAR() = default;

const PERSISTENT_CLASS_INFO& PROGRESS_BAR::class_info()
{
    return CLASS_INFO_TEMPLATE<PROGRESS_BAR>::instance(
        four_char_code("prog"), four_char_code("widg"), "PROGRESS_BAR");
}

APPEARANCE* PROGRESS_BAR::get_empty_image() { return shared_picture(0); }
APPEARANCE* PROGRESS_BAR::get_full_image() { return shared_picture(1); }
APPEARANCE* PROGRESS_BAR::get_label_image() { return shared_picture(2); }

bool PROGRESS_BAR::handle_message(uint32_t id, EVENT& event)
{
    if (id == four_char_code("new ")) {
        if (APPEARANCE* empty = get_empty_image()) {
            // The images are loaded before the fixed-size flags are asked for, and the widget
            // takes on the picture's fixed size before the base class handles the message.
            empty->load_images();
            if (empty->has_fixed_width() || empty->has_fixed_height()) {
                RECTANGLE area = rectangle();
                empty->apply_fixed_size(ENABLED, area);
                set_rectangle(area);
            }
        }
    }
    return WIDGET::handle_message(id, event);
}

int32_t PROGRESS_BAR::fill_width(int32_t content_width, int32_t value, int32_t maximum)
{
    if (maximum == 0)
        return 0;
    // Multiplying before dividing keeps the precision: width 200 with value 1 of 3 gives 200 / 3 =
    // 66, where dividing first would give 0. A value above the maximum is cut to the content
    // width.
    const int64_t fill = int64_t(content_width) * int64_t(value) / int64_t(maximum);
    return int32_t(std::clamp<int64_t>(fill, INT32_MIN, content_width));
}

void PROGRESS_BAR::restore_or_save_background(IMAGE_BASE& image)
{
    const RECTANGLE area = rectangle();
    // This has to run before anything of the bar is drawn, or the recorded copy would contain the
    // bar itself. The width test skips the restore while nothing has been recorded.
    if (drawing_now) {
        if (saved_background.get_width() > 0)
            image.draw_image(area.left, area.top, &saved_background, IMAGE_BASE::COPY, 255);
    } else if (immediate_update) {
        saved_background.copy_region_from(&image, area);
    }
}

void PROGRESS_BAR::draw_content(IMAGE_BASE& image)
{
    const RECTANGLE area = rectangle();
    restore_or_save_background(image);

    const uint32_t state = get_flags();
    RECTANGLE bar = area;
    if (!label.get_text().is_empty()) {
        const int32_t text_width = label_width != 0 ? label_width : label.measure_text_width();
        // With a text width of 40, a gap of 4 and an area 200 wide, front is 44 and the bar keeps
        // 156. The clamp stops a long label from making the bar's width negative.
        const int16_t front = int16_t(std::clamp<int32_t>(text_width + gap, 0, area.width));
        if (APPEARANCE* picture = get_label_image())
            picture->draw(image, RECTANGLE(area.left, area.top, front, area.height), state);
        label.draw(image, RECTANGLE(area.left, area.top, int16_t(text_width), area.height), is_enabled());
        bar.left = int16_t(bar.left + front);
        bar.width = int16_t(bar.width - front);
    }

    APPEARANCE* empty = get_empty_image();
    if (!empty)
        return;
    empty->draw(image, bar, state);
    RECTANGLE content = bar;
    // The fill is measured against the inside of the empty picture, so its frame stays visible
    // around a full bar.
    empty->get_content_rectangle(ENABLED, content, /*inward=*/true, /*apply_fixed=*/true);
    const int32_t fill = fill_width(content.width, value, maximum);
    APPEARANCE* full = get_full_image();
    // A fill narrower than the full picture's own width is left out. With a picture 10 wide and a
    // content width of 150, value 6 of 100 gives 9 and draws nothing, while value 7 gives 10 and
    // is drawn.
    if (maximum == 0 || !full || fill < full->get_width(ENABLED))
        return;
    full->draw(image, RECTANGLE(content.left, content.top, int16_t(fill), content.height), state);
}

void PROGRESS_BAR::refresh()
{
    if (!immediate_update) {
        invalidate();
        return;
    }
    // The flag must be set only around this call, because an ordinary frame that found it set
    // would restore the old background instead of recording a new one.
    drawing_now = true;
    redraw_now();
    drawing_now = false;
}

void PROGRESS_BAR::advance(int32_t delta)
{
    // A bar at its maximum returns here without a redraw, even for a negative delta. Below that,
    // the sum is made in 64 bits, so a large delta stops at the maximum instead of wrapping round.
    if (value >= maximum)
        return;
    value = int32_t(std::min<int64_t>(int64_t(value) + delta, maximum));
    refresh();
}

bool PROGRESS_BAR::get_property(PROPERTY_CODE code, TYPED_VALUE& out) const
{
    switch (code) {
    case VALUE:
    case STATE: out = TYPED_VALUE(value); return true;
    case MAXIMUM: out = TYPED_VALUE(maximum); return true;
    case INSET: out = TYPED_VALUE(label_width); return true;
    case GAP: out = TYPED_VALUE(gap); return true;
    case IMMEDIATE_UPDATE: out = TYPED_VALUE(immediate_update); return true;
    }
    if (label.get_property(code, out))
        return true;
    return WIDGET::get_property(code, out);
}

bool PROGRESS_BAR::set_property(PROPERTY_CODE code, const TYPED_VALUE& given)
{
    // Apart from the two value codes, the label is offered each code first, and one it accepts
    // never reaches the switch below.
    if (code != VALUE && code != STATE) {
        bool changed = false;
        bool needs_layout = false;
        if (label.set_property(code, given, changed, needs_layout)) {
            if (changed || needs_layout)
                refresh();
            return true;
        }
    }
    switch (code) {
    case VALUE:
    case STATE: {
        int32_t wanted = 0;
        // A fraction is turned into a whole number at once: 0.25 of a maximum of 200 stores 50.
        // The maximum must therefore be set first, and changing it later doesn't rescale the
        // value.
        if (given.type_id() == TYPED_VALUE::TYPE_REAL) {
            // A fraction of the maximum; anything above 1 fills the bar.
            const double scaled = double(maximum) * given.as_real();
            wanted = int32_t(std::clamp<double>(scaled, INT32_MIN, maximum));
        } else {
            wanted = given.as_long();
        }
        if (wanted != value) {
            value = wanted;
            refresh();
        }
        return true;
    }
    case MAXIMUM: {
        const int32_t wanted = given.as_long();
        if (wanted != maximum) {
            maximum = wanted;
            // Lowering the maximum from 100 to 50 pulls a value of 80 down to 50; raising it again
            // leaves the value at 50.
            value = std::min(value, maximum);
            refresh();
        }
        return true;
    }
    case INSET:
        if (given.as_short() != label_width) {
            label_width = given.as_short();
            refresh();
        }
        return true;
    case GAP:
        if (given.as_short() != gap) {
            gap = given.as_short();
            refresh();
        }
        return true;
    case IMMEDIATE_UPDATE: immediate_update = given.as_bool(); return true;
    }
    return WIDGET::set_property(code, given);
}
