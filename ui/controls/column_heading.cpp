/*
 * Shows a table column's heading and its sort mark. The position, sort priority and direction
 * arrive through set_property, and the picture and icon getters choose from those fields whenever
 * they are called. A click changes none of them: it only sends the event, and the new order has to
 * come back as properties. Pictures come from the heading's own set once 'aprn' has made one, and
 * otherwise from a cache shared between headings. The variants at the end differ only in picture
 * base and class information.
 */
#include "ui/controls/column_heading.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "tqos/properties/widget_property_names.h"
#include "tqos/system/image_base.h"
#include "ui/skin/appearance.h"

#include <map>
#include <memory>
#include <string>

static constexpr PROPERTY_CODE COLUMN = four_char_code("col ");
static constexpr PROPERTY_CODE TYPE = four_char_code("type");
static constexpr PROPERTY_CODE SORT_ORDER = four_char_code("srto");
static constexpr PROPERTY_CODE SORT_ASCENDING = four_char_code("srta");
static constexpr PROPERTY_CODE TEXT = four_char_code("text");
static constexpr PROPERTY_CODE FIRST_COLUMN_INSET = four_char_code("fcin");
static constexpr PROPERTY_CODE LAST_COLUMN_INSET = four_char_code("lcin");
static constexpr PROPERTY_CODE LEFT = four_char_code("left");
static constexpr PROPERTY_CODE RIGHT = four_char_code("rght");
static constexpr PROPERTY_CODE CURSOR = four_char_code("curs");
static constexpr PROPERTY_CODE ICON_ENABLED = four_char_code("icen");
static constexpr PROPERTY_CODE NAVIGATION_DESCRIPTION = four_char_code("nvDS");

static const char* const POSITION_NAMES[4] = { "first", "normal", "last", "both" };

// The four position pictures of a picture base, made once per base.
static APPEARANCE* shared_position_picture(const char* base, int32_t position)
{
    // Keyed by the full name, so headings with the same base share one picture:
    // "table/heading/blue/plain" at position 2 gives "table/heading/blue/plain/last". Entries are
    // never removed, so the pointers handed out stay valid while the program runs.
    static std::map<std::string, std::unique_ptr<APPEARANCE>> pictures;
    const std::string name = std::string(base) + "/" + POSITION_NAMES[position];
    std::unique_ptr<APPEARANCE>& picture = pictures[name];
    if (!picture)
        picture = std::make_unique<APPEARANCE>(
            STRING(name.c_str()), /*use_over=*/true, /*fixed_width=*/false, /*fixed_height=*/false);
    return picture.get();
}

static APPEARANCE* sort_icon(bool ascending, bool primary)
{
    static APPEARANCE* icons[4] = {};
    static const char* const names[4] = { "icons/sort_descending_secondary", "icons/sort_descending",
        "icons/sort_ascending_secondary", "icons/sort_ascending" };
    // The direction counts 2 and the primary column 1, in step with the order of the names:
    // ascending and primary gives 3, "icons/sort_ascending", and descending and secondary gives 0.
    // Changing one order means changing the other.
    const int32_t index = (ascending ? 2 : 0) + (primary ? 1 : 0);
    if (!icons[index])
        icons[index]
            = new APPEARANCE(STRING(names[index]), /*use_over=*/false, /*fixed_width=*/true, /*fixed_height=*/true);
    return icons[index];
}

COLUMN_HEADING::COLUMN_HEADING() : COLUMN_HEADING("table/heading/green/clickable") { }

// Only the pointer is kept, so the text must outlive the heading. The constructors here pass
// string literals, which do.
COLUMN_HEADING::COLUMN_HEADING(const char* base) : picture_base(base)
{
    label.get_font().init_from_skin(FONT_SPEC_FLAGS::TEXT);
    // The icon starts switched off to match the initial NOT_SORTED. The 'srto' setter acts only on
    // a change, so it would not switch it off for that first value.
    LABELLED_BUTTON_WITH_ICON::set_property(ICON_ENABLED, TYPED_VALUE(false));
    click_link.set_event(four_char_code("sort"));
}

COLUMN_HEADING::~COLUMN_HEADING() = default;

const PERSISTENT_CLASS_INFO& COLUMN_HEADING::class_info()
{
    return CLASS_INFO_TEMPLATE<COLUMN_HEADING>::instance(
        four_char_code("cohe"), four_char_code("widg"), "COLUMN_HEADING");
}

void COLUMN_HEADING::register_property_names()
{
    static constexpr PROPERTY_WORD words[] = {
        { "first_column_inset", FIRST_COLUMN_INSET },
        { "last_column_inset", LAST_COLUMN_INSET },
    };
    register_property_words(words);
}

APPEARANCE* COLUMN_HEADING::get_position_picture(int32_t index)
{
    // The index is not checked and must be 0 to 3; set_property keeps the position in that range.
    // A heading's own picture wins over the shared one.
    APPEARANCE* picture = own_pictures[index] ? own_pictures[index].get() : shared_position_picture(picture_base, index);
    // Images are loaded on first use, so pictures that are never asked for cost no loading.
    if (!picture->is_loaded())
        picture->load_images();
    return picture;
}

APPEARANCE* COLUMN_HEADING::get_appearance() { return get_position_picture(position); }

void COLUMN_HEADING::draw_label(IMAGE_BASE& image)
{
    RECTANGLE area;
    get_label_rectangle(area);
    const RECTANGLE earlier = image.get_clip_rectangle();
    // The clip is worked out on a copy because the label is still laid out in the whole area, even
    // when only part of it may be painted.
    RECTANGLE clip = area;
    image.clip_rectangle(clip);
    image.set_clip_rectangle(clip);
    // Headings of a disabled table still read clearly.
    label.draw(image, area, true);
    // Puts the caller's clip back, or later drawing on this image would stay confined to the
    // label.
    image.set_clip_rectangle(earlier);
}

APPEARANCE* COLUMN_HEADING::get_icon_image()
{
    // Priority 0 is the primary sort column; any other number picks the secondary icon. That
    // includes NOT_SORTED and SORT_DISABLED, for which set_property keeps the icon switched off.
    APPEARANCE* icon = sort_icon(ascending, sort_priority == 0);
    if (!icon->is_loaded())
        icon->load_images();
    return icon;
}

bool COLUMN_HEADING::handle_message(uint32_t id, EVENT& event)
{
    // A column that cannot be sorted takes no press and sends no 'sort',
    // whatever route the click takes.
    if (sort_priority == SORT_DISABLED
        && (id == four_char_code("msdn") || id == four_char_code("clic") || id == four_char_code("dclc")))
        return true;
    return LABELLED_BUTTON_WITH_ICON::handle_message(id, event);
}

bool COLUMN_HEADING::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    // The const is cast away because get_position_picture may load images and so is not a const
    // method.
    COLUMN_HEADING& self = const_cast<COLUMN_HEADING&>(*this);
    switch (code) {
    case COLUMN: value = TYPED_VALUE(column); return true;
    case SORT_ORDER: value = TYPED_VALUE(sort_priority); return true;
    case SORT_ASCENDING: value = TYPED_VALUE(ascending); return true;
    case FIRST_COLUMN_INSET:
    case LAST_COLUMN_INSET: {
        // The insets belong to the ends of the row, so they are read from the "first" and "last"
        // pictures whatever this heading's own position. Any heading of the row can therefore
        // answer for both ends.
        APPEARANCE* picture = self.get_position_picture(code == FIRST_COLUMN_INSET ? 0 : 2);
        TYPED_VALUE inset;
        if (picture->get_image_property(ENABLED, code, inset))
            value = inset;
        return true;
    }
    case LEFT:
    case RIGHT: {
        int16_t borders[6] = {};
        // Borders come from the "normal" picture, again whatever the position: entry 0 answers
        // 'left' and entry 2 answers 'rght'.
        self.get_position_picture(1)->get_borders(ENABLED, borders);
        value = TYPED_VALUE(int32_t(code == LEFT ? borders[0] : borders[2]));
        return true;
    }
    case CURSOR: value = TYPED_VALUE(int32_t(sort_priority == SORT_DISABLED ? 0 : 1)); return true;
    }
    return LABELLED_BUTTON_WITH_ICON::get_property(code, value);
}

bool COLUMN_HEADING::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    switch (code) {
    case COLUMN: column = value.as_long(); return true;
    case TYPE: {
        // Only the four positions exist.
        const int32_t wanted = value.as_long();
        // A number outside the range leaves the position as it was and is still answered as
        // handled. This check is what keeps get_position_picture inside its arrays.
        if (wanted >= 0 && wanted <= 3)
            position = wanted;
        invalidate();
        return true;
    }
    case SORT_ORDER:
        if (value.as_long() != sort_priority) {
            sort_priority = value.as_long();
            // The icon shows for every priority but the two special ones: 0 or 1 switches it on,
            // 10000 or 100001 switches it off.
            LABELLED_BUTTON_WITH_ICON::set_property(
                ICON_ENABLED, TYPED_VALUE(sort_priority != NOT_SORTED && sort_priority != SORT_DISABLED));
            invalidate();
        }
        return true;
    case SORT_ASCENDING:
        if (value.as_bool() != ascending) {
            ascending = value.as_bool();
            invalidate();
        }
        return true;
    case TEXT: {
        STRING description;
        // The description is built from the new heading text each time, so the two cannot drift
        // apart. It is stored through WIDGET directly, past the button classes between.
        description.assign_translated(
            "Sort - <%string#1 - other column table header><COMMENT: column heading on tables to enable sorting>");
        description.substitute_string(1, value.as_string());
        WIDGET::set_property(NAVIGATION_DESCRIPTION, TYPED_VALUE(description));
        // Leaves the switch rather than returning, because the base class still has to receive the
        // text for the label itself.
        break;
    }
    case four_char_code("aprn"): {
        const STRING name = value.as_string();
        // All four are made together, so the heading has either a full set of its own or none. A
        // name "x" gives "x/first", "x/normal", "x/last" and "x/both". A second 'aprn' deletes the
        // earlier set, so pointers from get_position_picture must not be kept across it.
        for (int32_t i = 0; i < 4; ++i)
            own_pictures[i] = std::make_unique<APPEARANCE>(
                name + "/" + POSITION_NAMES[i], /*use_over=*/true, /*fixed_width=*/false, /*fixed_height=*/false);
        invalidate();
        return true;
    }
    }
    return LABELLED_BUTTON_WITH_ICON::set_property(code, value);
}

// Defines what the header's macro of the same name declares; the header undefines its own at its
// end, which frees the name for this three-argument form. #NAME makes the registered name follow
// the class name.
#define TQ_COLUMN_HEADING_VARIANT(NAME, CODE, BASE)                                                                      \
    NAME::NAME() : COLUMN_HEADING(BASE) { }                                                                              \
    NAME::~NAME() = default;                                                                                             \
    const PERSISTENT_CLASS_INFO& NAME::class_info()                                                                      \
    {                                                                                                                    \
        return CLASS_INFO_TEMPLATE<NAME>::instance(four_char_code(CODE), four_char_code("widg"), #NAME);                 \
    }

// Each class declared by the header needs its line here, or its constructor and class_info stay
// undefined at link time.
TQ_COLUMN_HEADING_VARIANT(COLUMN_HEADING_ALTERNATIVE, "coha", "table/heading/green/plain")
TQ_COLUMN_HEADING_VARIANT(COLUMN_HEADING_BLUE, "cohb", "table/heading/blue/clickable")
TQ_COLUMN_HEADING_VARIANT(COLUMN_HEADING_BLUE_ALTERNATIVE, "chba", "table/heading/blue/plain")
TQ_COLUMN_HEADING_VARIANT(COLUMN_HEADING_SUB, "cohs", "table/heading/green/clickable/sub")
TQ_COLUMN_HEADING_VARIANT(COLUMN_HEADING_BLUE_SUB, "cobs", "table/heading/blue/clickable/sub")
TQ_COLUMN_HEADING_VARIANT(COLUMN_HEADING_SUB_ALTERNATIVE, "cbsa", "table/heading/green/plain/sub")
