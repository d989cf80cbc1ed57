/*
 * Shows one picture loaded by file name, scaled to the widget where the widget sizes itself, and
 * recolours its pixels on demand. Setting a recolouring property changes no pixels by itself: it
 * marks the picture dirty and has it loaded again, and the next draw_content applies the colours
 * once and clears the mark. Loading happens on 'init' and 'layo', or in reload once the widget is
 * initialised. Code that loads the file again leaves dirty set, since freshly loaded pixels carry
 * no colours yet.
 */
#include "ui/controls/picture.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "tqos/properties/widget_property_names.h"

static constexpr PROPERTY_CODE FILE_CODE = four_char_code("file");
static constexpr PROPERTY_CODE COLOUR_CODE = four_char_code("colr");
static constexpr PROPERTY_CODE THRESHOLD = four_char_code("rthr");
static constexpr PROPERTY_CODE CACHED = four_char_code("cach");
static constexpr PROPERTY_CODE RED_REPLACEMENT = four_char_code("rrep");
static constexpr PROPERTY_CODE GREEN_REPLACEMENT = four_char_code("grep");
static constexpr PROPERTY_CODE BLUE_REPLACEMENT = four_char_code("brep");

// This tint stays unused until 'rthr' is set above 0, because tint_threshold starts at 0.
PICTURE::PICTURE() : tint_colour(COLOUR::from_channels(96, 111, 48)) { }

PICTURE::~PICTURE() = default;

const PERSISTENT_CLASS_INFO& PICTURE::class_info()
{
    return CLASS_INFO_TEMPLATE<PICTURE>::instance(four_char_code("pict"), four_char_code("widg"), "PICTURE");
}

void PICTURE::register_property_names()
{
    static constexpr PROPERTY_WORD words[] = {
        { "red_replacement", RED_REPLACEMENT },
        { "green_replacement", GREEN_REPLACEMENT },
        { "blue_replacement", BLUE_REPLACEMENT },
    };
    register_property_words(words);
}

// [SECTION] Loading

// Every picture loads on 'init', whether or not it sizes itself: one that
// keeps its own size would otherwise stay blank until a recolouring is set.
void PICTURE::load_if_empty()
{
    if (!picture.is_empty())
        return;
    picture.load(file_name);
    dirty = true;
}

// A single or empty picture is loaded afresh at the widget's size, so it is marked dirty to get
// its colours again. Equal sizes return early, which saves a reload on layouts that change
// nothing.
void PICTURE::fit_to_widget()
{
    if (!is_auto_sized())
        return;
    const RECTANGLE size = picture.get_size();
    const RECTANGLE& own = rectangle();
    if (size.width == own.width && size.height == own.height)
        return;
    const int32_t kind = picture.get_kind();
    if (kind == COMPOSITE_IMAGE::SINGLE || kind == COMPOSITE_IMAGE::EMPTY) {
        dirty = true;
        picture.load_from(file_name, own.width, own.height, fit);
    } else if (size.width != 0) {
        // A picture of pieces renders again at the new size.
        picture.set_caching(false);
        picture.set_caching(true);
    }
}

// Leaves dirty to its callers, which set it first. Before the widget is initialised it only
// empties the picture and asks for a layout; load_if_empty then loads the file and sets the mark.
void PICTURE::reload()
{
    picture.clear();
    if (!is_initialised()) {
        request_layout();
        return;
    }
    picture.load(file_name);
    invalidate();
}

bool PICTURE::handle_message(uint32_t id, EVENT& event)
{
    if (id == four_char_code("init")) {
        load_if_empty();
    } else if (id == four_char_code("layo")) {
        load_if_empty();
        fit_to_widget();
    }
    return WIDGET::handle_message(id, event);
}

int16_t PICTURE::get_preferred_width() { return picture.get_max_piece_width(); }

int16_t PICTURE::get_preferred_height() { return picture.get_max_piece_height(); }

// [SECTION] Drawing

void PICTURE::draw_content(IMAGE_BASE& image)
{
    // Runs once per load, not once per draw: a second pass would recolour pixels that already have
    // their colours.
    if (dirty) {
        if (tint_threshold > 0)
            picture.replace_colour(tint_colour, tint_threshold);
        if (const PROPERTY_VALUE_LIST* extra = get_extra_properties()) {
            const TYPED_VALUE* red = extra->find(RED_REPLACEMENT);
            const TYPED_VALUE* green = extra->find(GREEN_REPLACEMENT);
            const TYPED_VALUE* blue = extra->find(BLUE_REPLACEMENT);
            if (red && green && blue)
                picture.map_channels(COLOUR::from_value(*red), COLOUR::from_value(*green), COLOUR::from_value(*blue));
        }
        dirty = false;
    }
    picture.draw(image, rectangle());
}

// [SECTION] Properties

bool PICTURE::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    switch (code) {
    case FILE_CODE: {
        const STRING name = value.as_string();
        if (name != file_name) {
            file_name = name;
            // Emptying is what makes the next 'layo' load the new file, since load_if_empty skips
            // a picture that has content.
            picture.clear();
            request_layout();
        }
        return true;
    }
    case COLOUR_CODE: {
        const COLOUR colour = COLOUR::from_value(value);
        if (colour.get_word() != tint_colour.get_word()) {
            tint_colour = colour;
            dirty = true;
            reload();
        }
        return true;
    }
    case THRESHOLD:
        if (value.as_unsigned_char() != tint_threshold) {
            tint_threshold = value.as_unsigned_char();
            dirty = true;
            reload();
        }
        return true;
    case CACHED: picture.set_caching(value.as_bool()); return true;
    case RED_REPLACEMENT:
    case GREEN_REPLACEMENT:
    case BLUE_REPLACEMENT:
        // The base class gets the value after the reload; draw_content looks the three colours up
        // when it draws, not here.
        dirty = true;
        reload();
        return WIDGET::set_property(code, value);
    }
    return WIDGET::set_property(code, value);
}
