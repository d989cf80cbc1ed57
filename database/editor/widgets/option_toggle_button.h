#pragma once
#include "database/editor/widget_class.h"
#include "tqos/text/string.h"
#include "ui/controls/check_box.h"
#include "ui/widgets/widget_iterator.h"

#include <cstdint>

// OPTION_TOGGLE_BUTTON ('optg'): a check box drawn with the pictures "show"
// (unchecked) and "hide" (checked), one of a group of which at most one is
// checked: checking it, by a click or by 'slct', unchecks every other
// option toggle button of the group. Its tooltip is 'hint' while unchecked
// and "hint2" ('hnt2') while checked.
//
// The group is the container whose id 'prnt' names, the nearest ancestor
// so named; with no 'prnt' ('NULL') the button's grandparent. It is looked
// up once and kept.
class OPTION_TOGGLE_BUTTON : public CHECK_BOX {
public:
    static constexpr PROPERTY_CODE GROUP = four_char_code("prnt");
    static constexpr PROPERTY_CODE HINT = four_char_code("hint");
    static constexpr PROPERTY_CODE CHECKED_HINT = four_char_code("hnt2");

    TQ_WIDGET_CLASS(OPTION_TOGGLE_BUTTON)
    static void register_property_names();

    APPEARANCE* get_appearance() override;
    bool on_click(EVENT& event) override;
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    // Null when there is none.
    CONTAINER* find_option_group();
    void close_other_options();
    void set_hint_for_state(bool checked);

private:
    uint32_t group_id = four_char_code("NULL");
    CONTAINER* group = nullptr;
    bool group_looked_up = false;
    STRING hint;
    STRING checked_hint;
    // 0 "show", 1 "hide".
    APPEARANCE_LINK<2> show_hide_links;
};

// Unchecks every option toggle button it visits but the one it was made
// for; it never stops the walk.
class OPTION_TOGGLE_BUTTON_ITERATOR : public WIDGET_ITERATOR {
public:
    explicit OPTION_TOGGLE_BUTTON_ITERATOR(const OPTION_TOGGLE_BUTTON* starter) : starter(starter) { }
    ~OPTION_TOGGLE_BUTTON_ITERATOR() override;
    bool visit(WIDGET* widget) override;

private:
    const OPTION_TOGGLE_BUTTON* starter;
};
