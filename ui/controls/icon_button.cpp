/*
 * Supplies two buttons that differ in what they draw: one a picture found by file name, the other
 * the standard button look. The picture is found late: setting the name just drops the old
 * picture, and the next measuring or drawing calls load_icon to find the new one. Both classes
 * take their default look from an APPEARANCE shared by their instances.
 */
#include "ui/controls/icon_button.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/typed_value.h"
#include "tqos/properties/widget_property_names.h"
#include "tqos/system/image_base.h"
#include "ui/skin/appearance.h"
#include "ui/skin/resource_index.h"

static constexpr PROPERTY_CODE FILE_CODE = four_char_code("file");

// [SECTION] ICON_BUTTON

ICON_BUTTON::ICON_BUTTON()
{
    // Made by the first button constructed and never deleted, so the pointer stays good for as
    // long as a button can hold it.
    static APPEARANCE* const shared
        = new APPEARANCE(STRING("icon"), /*use_over=*/false, /*fixed_width=*/false, /*fixed_height=*/false);
    appearance_link.set_default(0, shared);
    set_rectangle(RECTANGLE(rectangle().left, rectangle().top, 32, 32));
}

ICON_BUTTON::~ICON_BUTTON() = default;

const PERSISTENT_CLASS_INFO& ICON_BUTTON::class_info()
{
    return CLASS_INFO_TEMPLATE<ICON_BUTTON>::instance(four_char_code("ibtn"), four_char_code("widg"), "ICON_BUTTON");
}

void ICON_BUTTON::load_icon()
{
    // Does nothing once a picture is held or while no name is set, so the measuring and drawing
    // methods can call it each time.
    if (icon_picture.is_empty() && !icon_file.is_empty())
        find_picture(icon_picture, icon_file, PICTURE_PROXY::NO_SIZE, PICTURE_PROXY::NO_SIZE, 0);
}

int16_t ICON_BUTTON::get_preferred_width()
{
    load_icon();
    // A picture resource can be held and still have no image, so both are tested before falling
    // back to 32.
    return !icon_picture.is_empty() && icon_picture->get_image() ? icon_picture->get_image()->get_width() : int16_t(32);
}

int16_t ICON_BUTTON::get_preferred_height()
{
    load_icon();
    return !icon_picture.is_empty() && icon_picture->get_image() ? icon_picture->get_image()->get_height() : int16_t(32);
}

void ICON_BUTTON::draw_content(IMAGE_BASE& image)
{
    if (icon_picture.is_empty())
        if (APPEARANCE* look = appearance_link.get(0))
            look->draw(image, rectangle(), get_flags());
    load_icon();
    if (icon_picture.is_empty() || !icon_picture->get_image())
        return;
    IMAGE* icon = icon_picture->get_image();
    const RECTANGLE& area = rectangle();
    // Half the spare room goes on each side: a picture 20 wide in a width of 32 starts 6 in. A
    // larger one overhangs, as 40 in 32 starts at -4.
    image.draw_image(int16_t(area.left + (area.width - icon->get_width()) / 2),
        int16_t(area.top + (area.height - icon->get_height()) / 2), icon, IMAGE_BASE::BLEND, 255);
}

bool ICON_BUTTON::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    if (code == FILE_CODE) {
        const STRING name = value.as_string();
        // Setting the same name again keeps the picture already found and causes no redraw.
        if (!(name == icon_file)) {
            icon_file = name;
            icon_picture = nullptr;
            invalidate();
        }
        return true;
    }
    bool changed = false;
    if (appearance_link.set_property(code, value, changed)) {
        if (changed)
            invalidate();
        return true;
    }
    return COMPOSITE_BUTTON::set_property(code, value);
}

// [SECTION] ACTION_BUTTON

ACTION_BUTTON::ACTION_BUTTON()
{
    static APPEARANCE* const shared
        = new APPEARANCE(STRING("button/button"), /*use_over=*/true, /*fixed_width=*/false, /*fixed_height=*/true);
    appearance_link.set_default(0, shared);
}

ACTION_BUTTON::~ACTION_BUTTON() = default;

const PERSISTENT_CLASS_INFO& ACTION_BUTTON::class_info()
{
    return CLASS_INFO_TEMPLATE<ACTION_BUTTON>::instance(four_char_code("abtn"), four_char_code("widg"), "ACTION_BUTTON");
}

void ACTION_BUTTON::register_property_names()
{
    static constexpr PROPERTY_WORD words[] = {
        { "appearance", four_char_code("aprn") },
        { "left_border", four_char_code("brdl") },
        { "right_border", four_char_code("brdr") },
        { "top_border", four_char_code("brdt") },
        { "bottom_border", four_char_code("brdb") },
    };
    register_property_words(words);
}

void ACTION_BUTTON::get_outline_rectangle(RECTANGLE& out) const
{
    // The cast is needed because get_label_rectangle cannot be called on a const object, while
    // this override is const.
    const_cast<ACTION_BUTTON*>(this)->get_label_rectangle(out);
}
