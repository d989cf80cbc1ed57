/*
 * Keeps a skinned widget's state pictures and answers draw, size and border questions from the one
 * that fits the widget's flags. Those questions go through select_state_image, which calls
 * load_images first, so the pictures are read on first use and the settings can be given in
 * several steps before it. Changing the name or a colour replacement empties the pictures and
 * clears the loaded mark, which makes the next question load them anew. The appearances are
 * chained in a list with a file-wide head, which reload_appearances walks. The last part lets
 * property links create, set, load and delete appearances through a table of functions.
 */
#include "ui/skin/appearance.h"

#include "tqos/properties/flag_names.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/property_link.h"
#include "tqos/properties/symbol.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/image_base.h"

#include <algorithm>

static constexpr PROPERTY_CODE IMAGE_MODE = four_char_code("imod");
static constexpr PROPERTY_CODE BOX_STYLE = four_char_code("bsty");
static constexpr PROPERTY_CODE BOX_COLOUR = four_char_code("bcol");
static constexpr PROPERTY_CODE BOX_TRANSPARENCY = four_char_code("btrn");
static constexpr PROPERTY_CODE LINE_STYLE = four_char_code("lsty");
static constexpr PROPERTY_CODE BORDER_LEFT = four_char_code("brdl");
static constexpr PROPERTY_CODE BORDER_TOP = four_char_code("brdt");
static constexpr PROPERTY_CODE BORDER_RIGHT = four_char_code("brdr");
static constexpr PROPERTY_CODE BORDER_BOTTOM = four_char_code("brdb");
static constexpr PROPERTY_CODE FIXED_WIDTH = four_char_code("fixw");
static constexpr PROPERTY_CODE FIXED_HEIGHT = four_char_code("fixh");
static constexpr PROPERTY_CODE APPEARANCE_NAME = four_char_code("aprn");
static constexpr PROPERTY_CODE USE_OVER = four_char_code("urol");
static constexpr PROPERTY_CODE REPLACEMENT_COLOUR = four_char_code("rclr");
static constexpr PROPERTY_CODE REPLACEMENT_THRESHOLD = four_char_code("rthr");
static constexpr PROPERTY_CODE RED_REPLACEMENT = four_char_code("rrep");
static constexpr PROPERTY_CODE GREEN_REPLACEMENT = four_char_code("grep");
static constexpr PROPERTY_CODE BLUE_REPLACEMENT = four_char_code("brep");
static constexpr PROPERTY_CODE NORMAL_PROPERTIES = four_char_code("nprp");
static constexpr PROPERTY_CODE OVER_PROPERTIES = four_char_code("oprp");
static constexpr PROPERTY_CODE CLICKED_PROPERTIES = four_char_code("cprp");
static constexpr PROPERTY_CODE DISABLED_PROPERTIES = four_char_code("dprp");
static constexpr PROPERTY_CODE NAVIGATED_PROPERTIES = four_char_code("npRp");
static constexpr PROPERTY_CODE FILE_CODE = four_char_code("file");

// [SECTION] APPEARANCE

static APPEARANCE* first_live_appearance = nullptr;

// Puts the appearance at the head of the list. The old head's back pointer is a private field this
// free function can't reach, so each constructor must set it right after the call; without that
// step the destructor would unlink wrongly.
static void join_live_list(APPEARANCE* appearance, APPEARANCE*& previous, APPEARANCE*& next)
{
    previous = nullptr;
    next = first_live_appearance;
    first_live_appearance = appearance;
}

APPEARANCE::APPEARANCE(const STRING& name, bool use_over, bool fixed_width, bool fixed_height)
    : name(name), over_wanted(use_over), use_over(use_over), fixed_width(fixed_width), fixed_height(fixed_height)
{
    join_live_list(this, previous, next);
    if (next)
        next->previous = this;
}

// The styles come in the order normal, clicked, disabled, over, navigated, which is not the order
// of STATE. The name stays empty, so load_images only marks the appearance loaded and leaves these
// boxes and both fixed sizes as they are.
APPEARANCE::APPEARANCE(uint32_t normal_style, uint32_t clicked_style, uint32_t disabled_style, uint32_t over_style,
    uint32_t navigated_style)
    : over_wanted(true), use_over(true)
{
    join_live_list(this, previous, next);
    if (next)
        next->previous = this;
    images[NORMAL].set_box(normal_style, COLOUR(0xFF000000), 1.0);
    images[CLICKED].set_box(clicked_style, COLOUR(0xFF000000), 1.0);
    images[DISABLED].set_box(disabled_style, COLOUR(0xFF000000), 1.0);
    images[OVER].set_box(over_style, COLOUR(0xFF000000), 1.0);
    images[NAVIGATED].set_box(navigated_style, COLOUR(0xFF000000), 1.0);
}

APPEARANCE::~APPEARANCE()
{
    // Without a previous entry this one is the head, so the head itself has to move on.
    if (previous)
        previous->next = next;
    else
        first_live_appearance = next;
    if (next)
        next->previous = previous;
}

void APPEARANCE::clear_images()
{
    for (COMPOSITE_IMAGE& image : images)
        image.clear();
    // load_images turns use_over off when a skin has no over picture; going back to the wanted
    // value lets the next skin be asked again.
    use_over = over_wanted;
    loaded = false;
}

// Loads one state's picture under the name plus suffix, and leaves a picture that already holds
// something alone. A picture that can't be found stays empty, and select_state_image or
// load_images deals with that.
void APPEARANCE::load_state(STATE state, const STRING& suffix)
{
    COMPOSITE_IMAGE& image = images[state];
    if (!image.is_empty())
        return;
    STRING full = name;
    full += suffix;
    image.load(full);
    if (image.is_empty())
        return;
    // The colour replacement is worked into the picture here, once per load, which is why a change
    // to these settings has to clear the pictures. A threshold other than 0 wins over the channel
    // colours, and green and blue count only when the red word is not 0.
    if (replacement_threshold != 0)
        image.replace_colour(replacement_colour, replacement_threshold);
    else if (red_replacement.get_word() != 0)
        image.map_channels(red_replacement, green_replacement, blue_replacement);
}

// Does its work once, until clear_images resets the mark. The normal picture may overrule the
// fixed sizes given to the constructor or to set_property, so those are final only after loading.
void APPEARANCE::load_images()
{
    if (loaded)
        return;
    if (name.is_empty()) {
        loaded = true;
        return;
    }
    load_state(DISABLED, STRING("_disabled"));
    load_state(NORMAL, STRING());
    const COMPOSITE_IMAGE& normal = images[NORMAL];
    const TYPED_VALUE* width_given = normal.get_properties().find(FIXED_WIDTH);
    // A 'fixw' in the normal picture's own properties comes first, then its kind: a single picture
    // or vertical strip fixes the width, a grid frees it. Other kinds, such as a horizontal strip,
    // keep the earlier setting. The height below follows the same scheme with the two strips
    // exchanged.
    if (width_given)
        fixed_width = width_given->as_bool();
    else if (normal.get_kind() == COMPOSITE_IMAGE::SINGLE || normal.get_kind() == COMPOSITE_IMAGE::VERTICAL_STRIP)
        fixed_width = true;
    else if (normal.get_kind() == COMPOSITE_IMAGE::GRID)
        fixed_width = false;
    const TYPED_VALUE* height_given = normal.get_properties().find(FIXED_HEIGHT);
    if (height_given)
        fixed_height = height_given->as_bool();
    else if (normal.get_kind() == COMPOSITE_IMAGE::SINGLE || normal.get_kind() == COMPOSITE_IMAGE::HORIZONTAL_STRIP)
        fixed_height = true;
    else if (normal.get_kind() == COMPOSITE_IMAGE::GRID)
        fixed_height = false;
    load_state(CLICKED, STRING("_clicked"));
    if (use_over && images[OVER].is_empty()) {
        load_state(OVER, STRING("_over"));
        // With no over picture in the skin, a hovered widget falls through to the navigated or
        // normal one instead of drawing an empty picture.
        if (images[OVER].is_empty())
            use_over = false;
    }
    load_state(NAVIGATED, STRING("_navigated"));
    loaded = true;
}

// The order of the tests is the priority: disabled, pressed, over, navigated, normal. Flags 0xC4
// (enabled, pressed and over) therefore give the clicked picture, or the normal one if that is
// empty. The disabled picture is returned even when it is empty. The reference points into this
// appearance, so it must not outlive it.
COMPOSITE_IMAGE& APPEARANCE::select_state_image(uint32_t flags)
{
    load_images();
    if (!(flags & ENABLED_FLAG))
        return images[DISABLED];
    if (flags & PRESSED_FLAG)
        return images[CLICKED].is_empty() ? images[NORMAL] : images[CLICKED];
    if ((flags & OVER_FLAG) && use_over)
        return images[OVER];
    if ((flags & NAVIGATED_FLAG) && !images[NAVIGATED].is_empty())
        return images[NAVIGATED];
    return images[NORMAL];
}

void APPEARANCE::draw(IMAGE_BASE& target, const RECTANGLE& area, uint32_t flags)
{
    select_state_image(flags).draw(target, area);
}

int16_t APPEARANCE::get_width(uint32_t flags)
{
    return select_state_image(flags).get_width();
}

int16_t APPEARANCE::get_height(uint32_t flags)
{
    return select_state_image(flags).get_height();
}

// Looks in the picture for the flags, then in the normal one, so a state picture need only carry
// the properties in which it differs. When neither has the code, the answer is false and out is
// left untouched.
bool APPEARANCE::get_image_property(uint32_t flags, PROPERTY_CODE code, TYPED_VALUE& out)
{
    const COMPOSITE_IMAGE& selected = select_state_image(flags);
    if (const TYPED_VALUE* found = selected.get_properties().find(code)) {
        out = *found;
        return true;
    }
    if (const TYPED_VALUE* found = images[NORMAL].get_properties().find(code)) {
        out = *found;
        return true;
    }
    return false;
}

void APPEARANCE::get_borders(uint32_t flags, int16_t out[6])
{
    static const PROPERTY_CODE CODES[4] = { BORDER_LEFT, BORDER_TOP, BORDER_RIGHT, BORDER_BOTTOM };
    for (int i = 0; i < 4; ++i) {
        TYPED_VALUE value;
        // A border that neither picture gives counts as 0.
        out[i] = get_image_property(flags, CODES[i], value) ? value.as_short() : 0;
    }
    COMPOSITE_IMAGE& selected = select_state_image(flags);
    out[4] = selected.get_max_piece_width();
    out[5] = selected.get_max_piece_height();
    // The chosen picture gets the finished block, so all six numbers must be filled in before this
    // call.
    selected.set_border_block(out);
}

// Replaces only the sides marked as fixed: the height by the tallest piece, the width by the
// widest. The other side and the position stay as given.
void APPEARANCE::apply_fixed_size(uint32_t flags, RECTANGLE& area)
{
    load_images();
    int16_t borders[6];
    get_borders(flags, borders);
    if (fixed_height)
        area.height = borders[5];
    if (fixed_width)
        area.width = borders[4];
}

// Inward turns an outer rectangle into the room inside the borders, outward does the reverse. With
// borders 4, 3, 4, 3, inward makes 0, 0, 100, 20 into 4, 3, 92, 14, and outward leads back to the
// first. The fixed size is applied before the borders are taken off or added, so it stands for the
// rectangle as it was passed in.
void APPEARANCE::get_content_rectangle(uint32_t flags, RECTANGLE& area, bool inward, bool apply_fixed)
{
    if (apply_fixed)
        apply_fixed_size(flags, area);
    int16_t borders[6];
    get_borders(flags, borders);
    const int32_t sign = inward ? 1 : -1;
    area.left = RECTANGLE::narrow(area.left + sign * borders[0]);
    area.top = RECTANGLE::narrow(area.top + sign * borders[1]);
    area.width = RECTANGLE::narrow(area.width - sign * (borders[0] + borders[2]));
    area.height = RECTANGLE::narrow(area.height - sign * (borders[1] + borders[3]));
}

// Reports the fields as they stand and loads nothing, so the fixed sizes and use_over may still
// change at the first load. 'aprn' gives the address of this object, although set_property takes a
// name or a list under the same code.
bool APPEARANCE::get_property(PROPERTY_CODE code, TYPED_VALUE& out) const
{
    switch (code) {
    case REPLACEMENT_COLOUR: out = TYPED_VALUE(replacement_colour); return true;
    case REPLACEMENT_THRESHOLD: out = TYPED_VALUE(uint32_t(replacement_threshold)); return true;
    case USE_OVER: out = TYPED_VALUE(use_over); return true;
    case FIXED_WIDTH: out = TYPED_VALUE(fixed_width); return true;
    case FIXED_HEIGHT: out = TYPED_VALUE(fixed_height); return true;
    case BOX_COLOUR: out = TYPED_VALUE(images[NORMAL].get_colour()); return true;
    case APPEARANCE_NAME: out = TYPED_VALUE(static_cast<const void*>(this)); return true;
    default: return false;
    }
}

// Returns true even for an equal colour, because the result says that the code was recognised;
// changed tells whether anything is different. An equal colour keeps the loaded pictures.
static bool replace_colour_setting(COLOUR& field, const TYPED_VALUE& value, APPEARANCE& appearance, bool& changed)
{
    const COLOUR wanted = COLOUR::from_value(value);
    if (wanted != field) {
        appearance.clear_images();
        field = wanted;
        changed = true;
    }
    return true;
}

// Returns whether the code is known here. changed is only ever raised, never lowered, so a caller
// can pass one variable through several calls and must set it to false itself beforehand.
bool APPEARANCE::set_property(PROPERTY_CODE code, const TYPED_VALUE& value, bool& changed)
{
    switch (code) {
    case APPEARANCE_NAME: {
        STRING wanted;
        const PROPERTY_VALUE_LIST* list = nullptr;
        // A property list carries the name under 'file' and may hold further lists for the states;
        // any other value is read as the name itself.
        if (value.type_id() == TYPED_VALUE::TYPE_PROPERTY_LIST) {
            list = &value.as_property_list();
            wanted = list->get(FILE_CODE).as_string();
        } else {
            wanted = value.as_string();
        }
        if (!(wanted == name)) {
            clear_images();
            name = wanted;
            changed = true;
        }
        if (list) {
            // The codes stand in the order of STATE, because the loop index also picks the
            // picture. A normal state without a list of its own takes the whole outer list, while
            // the other states are then left alone.
            static const PROPERTY_CODE STATE_CODES[5]
                = { NORMAL_PROPERTIES, OVER_PROPERTIES, CLICKED_PROPERTIES, DISABLED_PROPERTIES, NAVIGATED_PROPERTIES };
            for (int state = 0; state < 5; ++state) {
                const TYPED_VALUE* given = list->find(STATE_CODES[state]);
                if (given && given->type_id() == TYPED_VALUE::TYPE_PROPERTY_LIST)
                    images[state].set_properties(given->as_property_list());
                else if (state == NORMAL)
                    images[state].set_properties(*list);
            }
            changed = true;
        }
        return true;
    }
    case IMAGE_MODE:
        images[NORMAL].set_kind(value.as_long());
        changed = true;
        return true;
    case USE_OVER:
        // Both fields are set: use_over acts at once, and over_wanted makes the choice survive the
        // next clear_images.
        over_wanted = use_over = value.as_bool();
        changed = true;
        return true;
    case FIXED_WIDTH: fixed_width = value.as_bool(); changed = true; return true;
    case FIXED_HEIGHT: fixed_height = value.as_bool(); changed = true; return true;
    case REPLACEMENT_THRESHOLD: {
        const uint8_t wanted = value.as_unsigned_char();
        if (wanted != replacement_threshold) {
            clear_images();
            replacement_threshold = wanted;
            changed = true;
        }
        return true;
    }
    case REPLACEMENT_COLOUR: return replace_colour_setting(replacement_colour, value, *this, changed);
    case RED_REPLACEMENT: return replace_colour_setting(red_replacement, value, *this, changed);
    case GREEN_REPLACEMENT: return replace_colour_setting(green_replacement, value, *this, changed);
    case BLUE_REPLACEMENT: return replace_colour_setting(blue_replacement, value, *this, changed);
    case LINE_STYLE: {
        ALIGNMENT_FLAGS flags;
        flags.from_typed_value(value);
        images[NORMAL].set_line_placement(flags.get_bits());
        changed = true;
        return true;
    }
    case BOX_STYLE: {
        BOX_STYLE_FLAGS flags;
        flags.from_typed_value(value);
        // set_box takes style, colour and opacity together, so this case and the two below pass
        // the two unchanged values back in. They touch the normal picture only.
        images[NORMAL].set_box(flags.get_bits(), images[NORMAL].get_colour(), images[NORMAL].get_opacity());
        changed = true;
        return true;
    }
    case BOX_COLOUR:
        images[NORMAL].set_box(images[NORMAL].get_box_style(), COLOUR::from_value(value), images[NORMAL].get_opacity());
        changed = true;
        return true;
    case BOX_TRANSPARENCY:
        images[NORMAL].set_box(images[NORMAL].get_box_style(), images[NORMAL].get_colour(), value.as_real());
        changed = true;
        return true;
    default:
        return false;
    }
}

void APPEARANCE::set_caching(bool on)
{
    // The over picture is cached only while it is in use; otherwise its caching is switched off
    // even when on is true.
    for (int state = 0; state < 5; ++state)
        images[state].set_caching(on && (state != OVER || use_over));
}

// This list is separate from the cases of set_property: the colour replacement codes are handled
// there but answer false here, so a new code has to be considered in both places.
bool is_appearance_property(PROPERTY_CODE code)
{
    switch (code) {
    case FIXED_HEIGHT:
    case BOX_TRANSPARENCY:
    case APPEARANCE_NAME:
    case BOX_COLOUR:
    case BOX_STYLE:
    case CLICKED_PROPERTIES:
    case DISABLED_PROPERTIES:
    case NORMAL_PROPERTIES:
    case FIXED_WIDTH:
    case IMAGE_MODE:
    case LINE_STYLE:
    case OVER_PROPERTIES:
    case USE_OVER:
        return true;
    default:
        return false;
    }
}

// Two passes, so that every appearance is emptied before the first one loads again. Neither pass
// may add or remove appearances, since the walk reads the next pointer after each call.
void reload_appearances()
{
    for (APPEARANCE* appearance = first_live_appearance; appearance; appearance = appearance->next_live())
        appearance->clear_images();
    for (APPEARANCE* appearance = first_live_appearance; appearance; appearance = appearance->next_live())
        appearance->load_images();
}

// [SECTION] Appearance links

static APPEARANCE* create_linked_appearance()
{
    // Starts without a name, so loading does nothing until set_linked_property supplies one. The
    // caller owns the object and gives it back through destroy_linked_appearance.
    return new APPEARANCE(STRING(), /*use_over=*/true, /*fixed_width=*/false, /*fixed_height=*/false);
}

static bool set_linked_property(APPEARANCE& appearance, PROPERTY_CODE code, const TYPED_VALUE& value, bool& changed)
{
    return appearance.set_property(code, value, changed);
}

static void load_linked_images(APPEARANCE& appearance)
{
    appearance.load_images();
}

static void destroy_linked_appearance(APPEARANCE* appearance)
{
    delete appearance;
}

void install_appearance_link_hooks()
{
    // Static because its address is handed over and has to stay valid after this function returns.
    static const APPEARANCE_LINK_HOOKS HOOKS
        = { create_linked_appearance, set_linked_property, load_linked_images, destroy_linked_appearance };
    set_appearance_link_hooks(&HOOKS);
}
