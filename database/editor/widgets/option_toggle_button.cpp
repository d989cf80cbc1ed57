/*
 * Makes toggle buttons act as a group in which opening one closes the others. Turning a button on,
 * by click or by a selection write, sends an iterator through the option group to switch off the
 * other toggle buttons; turning one off leaves the rest alone. The group is a container above the
 * button, looked up once and kept, so the group id and the button's place in the tree must be
 * settled before the first lookup.
 */
#include "database/editor/widgets/option_toggle_button.h"

#include "database/editor/widget_property_codes.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/typed_value.h"
#include "tqos/properties/widget_property_names.h"
#include "ui/skin/appearance.h"
#include "ui/widgets/container.h"

using namespace widget_property;

namespace {

// The two pictures every option toggle button shares, made with the first.
APPEARANCE* shared_picture(int32_t which)
{
    static APPEARANCE* const show
        = new APPEARANCE(STRING("show"), /*use_over=*/false, /*fixed_width=*/true, /*fixed_height=*/false);
    static APPEARANCE* const hide
        = new APPEARANCE(STRING("hide"), /*use_over=*/false, /*fixed_width=*/true, /*fixed_height=*/false);
    return which == 0 ? show : hide;
}

} // namespace

OPTION_TOGGLE_BUTTON::OPTION_TOGGLE_BUTTON()
{
    show_hide_links.set_default(0, shared_picture(0));
    show_hide_links.set_default(1, shared_picture(1));
}

TQ_DEFINE_WIDGET_CLASS(OPTION_TOGGLE_BUTTON, four_char_code("optg"))

void OPTION_TOGGLE_BUTTON::register_property_names()
{
    static constexpr PROPERTY_WORD words[] = {
        { "hint", HINT },
        { "hint2", CHECKED_HINT },
    };
    register_property_words(words);
}

APPEARANCE* OPTION_TOGGLE_BUTTON::get_appearance()
{
    // Slot 0, "show" by default, is for a closed option, and slot 1, "hide" by default, for an
    // open one.
    return show_hide_links.get(get_state() == ON ? 1 : 0);
}

CONTAINER* OPTION_TOGGLE_BUTTON::find_option_group()
{
    if (group_looked_up)
        return group;
    // Set before the search, so that one that finds nothing is not repeated either.
    group_looked_up = true;
    CONTAINER* parent = get_parent();
    if (group_id == NO_ID) {
        // Without an id the group is the parent's parent, wide enough to take in buttons that sit
        // in neighbouring containers.
        group = parent ? parent->get_parent() : nullptr;
        return group;
    }
    // The walk goes outwards from the parent, so the nearest container with the id wins.
    for (CONTAINER* above = parent; above; above = above->get_parent())
        if (above->get_id() == group_id) {
            group = above;
            break;
        }
    return group;
}

void OPTION_TOGGLE_BUTTON::close_other_options()
{
    CONTAINER* options = find_option_group();
    if (!options)
        return;
    OPTION_TOGGLE_BUTTON_ITERATOR iterator(this);
    options->find_widget(iterator, CONTAINER::RECURSIVE);
}

void OPTION_TOGGLE_BUTTON::set_hint_for_state(bool checked)
{
    // Goes straight to the base class: this class's own HINT case would store the checked text in
    // hint and lose the unchecked one.
    CHECK_BOX::set_property(HINT, TYPED_VALUE(checked ? checked_hint : hint));
}

bool OPTION_TOGGLE_BUTTON::on_click(EVENT& event)
{
    const bool answered = CHECK_BOX::on_click(event);
    // Read after the base call, so that it is the state the click left behind.
    const bool checked = get_state() == ON;
    if (checked)
        close_other_options();
    set_hint_for_state(checked);
    return answered;
}

bool OPTION_TOGGLE_BUTTON::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    switch (code) {
    case CHECKED_HINT: value = TYPED_VALUE(checked_hint); return true;
    case GROUP: value = TYPED_VALUE(group_id); return true;
    }
    return CHECK_BOX::get_property(code, value);
}

bool OPTION_TOGGLE_BUTTON::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    bool changed = false;
    if (show_hide_links.set_property(code, value, changed)) {
        if (changed)
            invalidate();
        return true;
    }
    switch (code) {
    case GROUP: group_id = value.as_unsigned_long(); return true;
    case HINT:
        hint = value.as_string();
        return CHECK_BOX::set_property(code, value);
    case CHECKED_HINT: checked_hint = value.as_string(); return true;
    case SELECTION:
        if (value.as_bool())
            close_other_options();
        set_hint_for_state(value.as_bool());
        break;
    }
    return CHECK_BOX::set_property(code, value);
}

// [SECTION] OPTION_TOGGLE_BUTTON_ITERATOR

OPTION_TOGGLE_BUTTON_ITERATOR::~OPTION_TOGGLE_BUTTON_ITERATOR() = default;

bool OPTION_TOGGLE_BUTTON_ITERATOR::visit(WIDGET* widget)
{
    auto* button = dynamic_cast<OPTION_TOGGLE_BUTTON*>(widget);
    // The button that started the walk is skipped, or it would be closed along with the others.
    if (button && button != starter) {
        button->set_property(VALUE, TYPED_VALUE(false));
        // Writing false takes the path that does not call close_other_options, so closing a button
        // starts no further walk.
        button->set_property(SELECTION, TYPED_VALUE(false));
    }
    // No widget is reported as found: the walk serves for its effect on the buttons, and its
    // caller ignores the result.
    return false;
}
