/*
 * Draws a skin picture behind a group of children and derives the children's area from that
 * picture's borders. The picture comes from slot 0 of the box's link: the constructors set a
 * default there, and properties the link accepts can change it. Drawing and the content area both
 * ask get_appearance, so an override of it affects both.
 */
#include "ui/widgets/plain_box.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/typed_value.h"
#include "ui/skin/appearance.h"
#include "ui/skin/skin.h"

#include <map>
#include <memory>
#include <string>

static constexpr PROPERTY_CODE APPEARANCE_CODE = four_char_code("aprn");
// The state whose borders and fixed sizes the box follows: enabled.
static constexpr uint32_t ENABLED_STATE = 4;

APPEARANCE* get_box_picture(const char* name)
{
    // The map owns the pictures, so callers must not delete them. A new name gets an empty entry,
    // which the test below fills once.
    static std::map<std::string, std::unique_ptr<APPEARANCE>> pictures;
    std::unique_ptr<APPEARANCE>& picture = pictures[name];
    if (!picture)
        picture = std::make_unique<APPEARANCE>(
            STRING(name), /*use_over=*/false, /*fixed_width=*/false, /*fixed_height=*/false);
    return picture.get();
}

// The links hand appearance properties to APPEARANCE through these. The
// skin may install its own first; the boxes install them when nobody has.
static APPEARANCE* create_linked_appearance()
{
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
    // Matches the new in create_linked_appearance; a picture from get_box_picture belongs to its
    // map and must not be passed here.
    delete appearance;
}

static void ensure_appearance_link_hooks()
{
    // Static because its address is handed over and must outlive this call.
    static const APPEARANCE_LINK_HOOKS hooks
        = { create_linked_appearance, set_linked_property, load_linked_images, destroy_linked_appearance };
    if (!get_appearance_link_hooks())
        set_appearance_link_hooks(&hooks);
}

PLAIN_BOX::PLAIN_BOX()
{
    ensure_appearance_link_hooks();
    box_link.set_default(0, get_skin().get_default_appearance());
}

PLAIN_BOX::~PLAIN_BOX() = default;

const PERSISTENT_CLASS_INFO& PLAIN_BOX::class_info()
{
    return CLASS_INFO_TEMPLATE<PLAIN_BOX>::instance(four_char_code("pbox"), four_char_code("widg"), "PLAIN_BOX");
}

APPEARANCE* PLAIN_BOX::get_appearance()
{
    return box_link.get(0);
}

void PLAIN_BOX::get_rectangle(RECTANGLE& out) const
{
    out = rectangle();
    if (APPEARANCE* appearance = const_cast<PLAIN_BOX*>(this)->get_appearance())
        appearance->get_content_rectangle(ENABLED_STATE, out, /*inward=*/true, /*apply_fixed=*/false);
}

// The reverse of get_rectangle: with borders 10 wide on each side, content 100 wide gives a box
// 120 wide. Fixed sizes are left out both ways; set_link_property_and_fit applies them.
void PLAIN_BOX::set_content_rectangle(const RECTANGLE& content)
{
    RECTANGLE outer = content;
    if (APPEARANCE* appearance = get_appearance())
        appearance->get_content_rectangle(ENABLED_STATE, outer, /*inward=*/false, /*apply_fixed=*/false);
    set_rectangle(outer);
}

void PLAIN_BOX::draw_content(IMAGE_BASE& image)
{
    if (APPEARANCE* appearance = get_appearance())
        appearance->draw(image, rectangle(), get_flags());
}

// True means the link takes the code, even when the value changed nothing.
bool PLAIN_BOX::set_link_property_and_fit(APPEARANCE_LINK<1>& link, PROPERTY_CODE code, const TYPED_VALUE& value)
{
    bool changed = false;
    if (!link.handles_property(code))
        return false;
    link.set_property(code, value, changed);
    if (changed) {
        if (APPEARANCE* appearance = link.get(0)) {
            RECTANGLE fitted = rectangle();
            appearance->apply_fixed_size(ENABLED_STATE, fitted);
            // The rectangle is set only when it differs, but the box is invalidated on every
            // change, since a new picture of the same size can still look different.
            if (!(fitted == rectangle()))
                set_rectangle(fitted);
        }
        invalidate();
    }
    return true;
}

bool PLAIN_BOX::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    if (code == APPEARANCE_CODE) {
        APPEARANCE* appearance = const_cast<PLAIN_BOX*>(this)->get_appearance();
        // Lends the picture's address, not a copy. Without a picture the value is still
        // overwritten, with null, and the result is false.
        value = TYPED_VALUE(static_cast<const void*>(appearance));
        return appearance != nullptr;
    }
    return GROUP_BOX::get_property(code, value);
}

bool PLAIN_BOX::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    if (set_link_property_and_fit(box_link, code, value))
        return true;
    return GROUP_BOX::set_property(code, value);
}

// [SECTION] BORDERED_BOX

BORDERED_BOX::BORDERED_BOX()
{
    // Runs after PLAIN_BOX's constructor and replaces the skin's default it put in slot 0.
    get_box_link().set_default(0, get_box_picture("boxes/bordered/paper"));
}

BORDERED_BOX::~BORDERED_BOX() = default;

const PERSISTENT_CLASS_INFO& BORDERED_BOX::class_info()
{
    return CLASS_INFO_TEMPLATE<BORDERED_BOX>::instance(four_char_code("bbox"), four_char_code("widg"), "BORDERED_BOX");
}
