// Up-down and left-right lists: a selection list whose step buttons come
// from other skin classes.
#include "ui/controls/step_lists.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/typed_value.h"
#include "ui/descriptions/widget_creation.h"
#include "ui/tests/description_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Checks that an up-down list and a left-right list take their minus and plus buttons from the
// matching skin classes. Each parameter holds a list class and the two texts expected on its
// buttons. The test defines the four button classes, each with its own name as text, creates the
// list through its class information, and reads the texts back to learn which class each button
// came from. The button classes have to be defined before the list is created.
constexpr PROPERTY_CODE TEXT = four_char_code("text");

// The four step button classes a skin would define, each showing its name;
// made again over whatever a skin loaded before defined.
void define_step_classes()
{
    for (const char* name : { "selection_up", "selection_down", "selection_left", "selection_right" }) {
        PROPERTY_VALUE_LIST definition;
        definition.set(four_char_code("clas"), TYPED_VALUE(name));
        definition.set(four_char_code("prnt"), TYPED_VALUE("PLUS_MINUS_BUTTON::INTERNAL_BUTTON"));
        definition.set(TEXT, TYPED_VALUE(name));
        define_subclass(definition);
    }
}

struct STEP_LIST_CASE {
    const char* name;
    // A function rather than a stored reference, so class_info() runs when the test calls it and
    // not while the parameter table is built.
    const PERSISTENT_CLASS_INFO* (*kind)();
    // Minus is the up or left button, plus the down or right one.
    const char* minus;
    const char* plus;
};

class STEP_LIST_TEST : public ::testing::TestWithParam<STEP_LIST_CASE> { };

TEST_P(STEP_LIST_TEST, the_step_buttons_come_from_the_list_own_classes)
{
    register_description_vocabulary();
    define_step_classes();
    const STEP_LIST_CASE& wanted = GetParam();
    std::unique_ptr<WIDGET> made(create_widget_from_class(wanted.kind(), PROPERTY_VALUE_LIST()));
    SELECTION_LIST* list = dynamic_cast<SELECTION_LIST*>(made.get());
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->get_minus_button(), nullptr);
    ASSERT_NE(list->get_plus_button(), nullptr);
    EXPECT_EQ(list->get_minus_button()->get_property_value(TEXT).as_string(), STRING(wanted.minus));
    EXPECT_EQ(list->get_plus_button()->get_property_value(TEXT).as_string(), STRING(wanted.plus));
    EXPECT_NE(dynamic_cast<PLUS_MINUS_BUTTON::INTERNAL_BUTTON*>(list->get_plus_button()), nullptr);
}

INSTANTIATE_TEST_SUITE_P(STEP_LISTS, STEP_LIST_TEST,
    ::testing::Values(STEP_LIST_CASE { "up_down", [] { return &UP_DOWN_LIST::class_info(); }, "selection_up",
                          "selection_down" },
        STEP_LIST_CASE { "left_right", [] { return &LEFT_RIGHT_LIST::class_info(); }, "selection_left",
            "selection_right" }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
