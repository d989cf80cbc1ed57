/*
 * Supplies a titled box with a paper picture, a version that folds away its children, and a screen
 * background. Clicks on the folding box's toggle and writes of its state property both end in
 * set_collapsed, which hides or restores the children, sends the matching event and asks for
 * layout; layout and drawing then read the collapsed state. The background follows a global
 * variable whose value is a picture name. A new name or size just marks the picture as stale, and
 * the next draw that uses pictures loads it and keeps a copy washed with the background colour.
 */
#include "ui/controls/boxes.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/flag_names.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/image_base.h"
#include "ui/screens/screen.h"
#include "ui/skin/appearance.h"
#include "ui/skin/resource_index.h"
#include "ui/skin/skin.h"
#include "ui/text/font_spec.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

static constexpr PROPERTY_CODE APPEARANCE_CODE = four_char_code("aprn");
static constexpr PROPERTY_CODE COLLAPSED = four_char_code("cola");
static constexpr PROPERTY_CODE STATE = four_char_code("stat");
static constexpr PROPERTY_CODE WAS_VISIBLE = four_char_code("wasv");
static constexpr PROPERTY_CODE SELECTION = four_char_code("slct");
static constexpr PROPERTY_CODE POSITION = four_char_code("posn");
static constexpr PROPERTY_CODE FILE_CODE = four_char_code("file");
static constexpr PROPERTY_CODE WATCHED = four_char_code("pprr");

// One shared appearance per picture name, made on first use.
static APPEARANCE* shared_picture(const char* name, bool use_over)
{
    // The name alone is the key: use_over counts on the first call for a name, so a name must be
    // asked for with the same value everywhere. The entries are pointers that are never deleted,
    // so one handed out stays good when the vector grows.
    static std::vector<std::pair<std::string, APPEARANCE*>> made;
    for (auto& [made_name, appearance] : made)
        if (made_name == name)
            return appearance;
    APPEARANCE* appearance = new APPEARANCE(STRING(name), use_over, /*fixed_width=*/false, /*fixed_height=*/false);
    made.emplace_back(name, appearance);
    return appearance;
}

// [SECTION] SUBSECTION_BOX

SUBSECTION_BOX::SUBSECTION_BOX()
{
    get_title().get_font().init_from_skin(FONT_SPEC_FLAGS::TEXT);
    get_title().get_font().set_colour(COLOUR::from_named_colour(SYMBOL("text")));
    get_title().set_alignment(ALIGNMENT_FLAGS::LEFT | ALIGNMENT_FLAGS::CENTRE_Y);
    paper_link.set_default(0, shared_picture("boxes/subsection/paper", /*use_over=*/false));
}

SUBSECTION_BOX::~SUBSECTION_BOX() = default;

const PERSISTENT_CLASS_INFO& SUBSECTION_BOX::class_info()
{
    return CLASS_INFO_TEMPLATE<SUBSECTION_BOX>::instance(four_char_code("ubox"), four_char_code("widg"), "SUBSECTION_BOX");
}

APPEARANCE* SUBSECTION_BOX::get_appearance() { return paper_link.get(0); }

bool SUBSECTION_BOX::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    if (code == APPEARANCE_CODE) {
        bool changed = false;
        paper_link.set_property(code, split_named_appearance(value, { "paper", "overlay" })[0], changed);
    }
    return TITLED_BOX::set_property(code, value);
}

// [SECTION] COLLAPSABLE_BOX

COLLAPSABLE_BOX::COLLAPSABLE_BOX()
{
    set_flags(CLICKABLE, true);
    // Opening is reported with 'itsl' unless a property replaces it; closed_link is given no event
    // here. The paper set next takes the place of the one SUBSECTION_BOX's constructor chose.
    opened_link.set_event(four_char_code("itsl"));
    get_paper_link().set_default(0, shared_picture("boxes/collapsable/paper", /*use_over=*/false));
}

COLLAPSABLE_BOX::~COLLAPSABLE_BOX() = default;

const PERSISTENT_CLASS_INFO& COLLAPSABLE_BOX::class_info()
{
    return CLASS_INFO_TEMPLATE<COLLAPSABLE_BOX>::instance(four_char_code("lbox"), four_char_code("widg"), "COLLAPSABLE_BOX");
}

APPEARANCE* COLLAPSABLE_BOX::toggle_picture() const
{
    return shared_picture(collapsed ? "toggle/closed" : "toggle/open", /*use_over=*/true);
}

RECTANGLE COLLAPSABLE_BOX::get_toggle_rectangle()
{
    APPEARANCE* picture = toggle_picture();
    const int16_t width = picture ? picture->get_width(get_flags()) : int16_t(0);
    const int16_t height = picture ? picture->get_height(get_flags()) : int16_t(0);
    RECTANGLE content;
    get_rectangle(content);
    const RECTANGLE& box = rectangle();
    // The toggle sits in the band above the content, with the same gap above it and to its right.
    // A box at 0,0 and 200 wide, with content from 24 and a picture of 16 by 16, gives a gap of 4
    // and puts the toggle at 180,4.
    const int32_t band = content.top - box.top;
    const int32_t margin = (band - height) / 2;
    return RECTANGLE(int16_t(box.left + box.width - width - margin), int16_t(box.top + margin), width, height);
}

static bool inside(const RECTANGLE& area, COORDINATE point)
{
    // Left and top edges count as inside, right and bottom do not: left 10 and width 5 cover 10 to
    // 14.
    return point.x >= area.left && point.x < area.left + area.width && point.y >= area.top
        && point.y < area.top + area.height;
}

void COLLAPSABLE_BOX::toggle()
{
    set_property(COLLAPSED, TYPED_VALUE(!collapsed));
    request_layout();
}

bool COLLAPSABLE_BOX::handle_message(uint32_t id, EVENT& event)
{
    const COORDINATE point = event.get(POSITION).as_coordinate();
    switch (id) {
    case four_char_code("clic"):
        if (inside(get_toggle_rectangle(), point)) {
            toggle();
            return true;
        }
        break;
    case four_char_code("dclc"): {
        const RECTANGLE area = get_toggle_rectangle();
        // A double click works across the whole width, down to just above the toggle's bottom
        // edge: with top 4 and height 16, rows up to 18 count.
        if (inside(area, point) || point.y < area.top + area.height - 1) {
            toggle();
            return true;
        }
        break;
    }
    case four_char_code("msmv"): {
        const bool now = inside(get_toggle_rectangle(), point);
        if (now != toggle_hovered) {
            toggle_hovered = now;
            invalidate();
        }
        return true;
    }
    case four_char_code("init"):
        shared_picture("toggle/open", /*use_over=*/true)->load_images();
        shared_picture("toggle/closed", /*use_over=*/true)->load_images();
        break;
    case four_char_code("layo"):
        if (collapsed) {
            RECTANGLE content;
            get_rectangle(content);
            // The content height is zeroed before the base class handles the same message, so its
            // layout starts from a folded box.
            content.height = 0;
            set_content_rectangle(content);
        }
        break;
    }
    return SUBSECTION_BOX::handle_message(id, event);
}

void COLLAPSABLE_BOX::draw(IMAGE_BASE& image)
{
    if (!collapsed) {
        SUBSECTION_BOX::draw(image);
        return;
    }
    // A folded box paints its own content alone. This path skips the base draw, so visibility is
    // checked here.
    if (is_visible())
        draw_content(image);
}

void COLLAPSABLE_BOX::draw_content(IMAGE_BASE& image)
{
    SUBSECTION_BOX::draw_content(image);
    uint32_t flags = get_flags();
    // MOUSE_OVER stands for the whole box, but the toggle is to light up just when the pointer is
    // on it.
    if (!toggle_hovered)
        flags &= ~MOUSE_OVER;
    if (APPEARANCE* picture = toggle_picture())
        picture->draw(image, get_toggle_rectangle(), flags);
}

void COLLAPSABLE_BOX::set_collapsed(bool fold)
{
    // Callers must check that the state really changes. Folding twice would record the already
    // hidden children as not visible, and unfolding would then show none of them.
    collapsed = fold;
    PROPERTY_VALUE_LIST selection;
    selection.set(four_char_code("id  "), TYPED_VALUE(get_id()));
    selection.set(four_char_code("objt"), TYPED_VALUE(static_cast<const void*>(this)));
    if (fold) {
        for (int32_t i = 0; i < child_count(); ++i)
            if (WIDGET* child = child_at(i)) {
                // Recorded before hiding: with one child shown and one hidden, true and false are
                // stored, and unfolding brings back just the first.
                child->set_property(WAS_VISIBLE, TYPED_VALUE(child->is_visible()));
                child->hide();
            }
    } else {
        for (int32_t i = 0; i < child_count(); ++i)
            if (WIDGET* child = child_at(i))
                if (child->get_property_value(WAS_VISIBLE).as_bool())
                    child->show();
    }
    const EVENT_LINK& link = fold ? closed_link : opened_link;
    if (const EVENT* held = link.get_event()) {
        // The selection goes into a copy, so the link's stored event stays as configured.
        EVENT event(*held);
        event.set(SELECTION, TYPED_VALUE(selection));
        send_event_to_target(event);
    }
    request_layout();
}

bool COLLAPSABLE_BOX::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    if (opened_link.get_property(code, value) || closed_link.get_property(code, value))
        return true;
    if (code == COLLAPSED || code == STATE) {
        value = TYPED_VALUE(collapsed);
        return true;
    }
    return SUBSECTION_BOX::get_property(code, value);
}

bool COLLAPSABLE_BOX::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    // Both links get the code before either answer is tested; joined with ||, a code both accept
    // would stop at opened_link.
    const bool opened = opened_link.set_property(code, value);
    const bool closed = closed_link.set_property(code, value);
    if (opened || closed)
        return true;
    if (code == COLLAPSED || code == STATE) {
        if (value.as_bool() != collapsed)
            set_collapsed(value.as_bool());
        return true;
    }
    return SUBSECTION_BOX::set_property(code, value);
}

// [SECTION] BACKGROUND

BACKGROUND::BACKGROUND() : background_colour(COLOUR::from_named_colour(SYMBOL("background"))) { watch_globals(); }

BACKGROUND::~BACKGROUND() = default;

const PERSISTENT_CLASS_INFO& BACKGROUND::class_info()
{
    return CLASS_INFO_TEMPLATE<BACKGROUND>::instance(four_char_code("bgnd"), four_char_code("widg"), "BACKGROUND");
}

bool BACKGROUND::handle_message(uint32_t id, EVENT& event)
{
    if (id == four_char_code("updg") && (event.has(watched_variable) || event.has(four_char_code("allg")))) {
        SCREEN* screen = get_current_screen();
        // A screen about to close is being rebuilt: its globals no longer
        // concern the background.
        const bool closing = screen && (screen->get_screen_flags() & SCREEN::REBUILD);
        TYPED_VALUE name;
        if (!closing && get_global(watched_variable, name))
            set_property(FILE_CODE, name);
    }
    return WIDGET::handle_message(id, event);
}

void BACKGROUND::set_layout_rectangle(const RECTANGLE& new_rectangle)
{
    // The picture is looked up by size, so a change of size makes it stale while a mere move does
    // not. The test needs the old rectangle and so precedes the base call.
    if (new_rectangle.width != rectangle().width || new_rectangle.height != rectangle().height)
        needs_loading = true;
    WIDGET::set_layout_rectangle(new_rectangle);
}

void BACKGROUND::load_picture()
{
    // Cleared first, so a picture that is not found is not looked up again on every draw.
    needs_loading = false;
    PICTURE_RESOURCE found;
    find_picture(found, file_name, uint16_t(rectangle().width), uint16_t(rectangle().height), 0);
    const IMAGE* before = picture.is_empty() ? nullptr : picture->get_image();
    picture = found;
    IMAGE* image = picture.is_empty() ? nullptr : picture->get_image();
    if (!image) {
        washed.reset();
        return;
    }
    // A new name or size can still lead to the same image; the washed copy is then kept.
    if (image == before && washed)
        return;
    washed = std::make_unique<IMAGE>();
    washed->copy_region_from(image, RECTANGLE(image->get_width(), image->get_height()));
    // The wash goes on a copy, which leaves the found image as it was. The opacity is the
    // colour's, not the picture's: 0.5 gives alpha 127, and 1 or more gives 255, which covers the
    // picture.
    const double opacity = std::clamp(get_skin().background_opacity, 0.0, 1.0);
    washed->fill_rectangle_alpha(RECTANGLE(washed->get_width(), washed->get_height()), background_colour,
        uint8_t(opacity * 255));
}

void BACKGROUND::draw_content(IMAGE_BASE& image)
{
    if (get_skin().use_picture) {
        if (!file_name.is_empty() && needs_loading)
            load_picture();
        if (washed) {
            image.draw_image(rectangle().left, rectangle().top, washed.get(), IMAGE_BASE::COPY, 255);
            return;
        }
    }
    // Reached when the skin uses no pictures or there is no washed copy to show: plain colour.
    image.fill_rectangle_alpha(rectangle(), background_colour, 255);
}

bool BACKGROUND::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    switch (code) {
    case FILE_CODE:
        file_name = value.as_string();
        needs_loading = true;
        invalidate();
        return true;
    case WATCHED:
        if (value.as_unsigned_long() != watched_variable) {
            // Changing the variable does not read it; the name follows with the next 'updg' that
            // carries it or 'allg'.
            watched_variable = value.as_unsigned_long();
            invalidate();
        }
        return true;
    }
    return WIDGET::set_property(code, value);
}
