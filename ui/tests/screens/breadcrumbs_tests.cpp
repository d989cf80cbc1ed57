// Breadcrumbs: filling one element from a level of a menu, the last
// element's separator, and a layout that lacks a child.
#include "ui/controls/breadcrumbs.h"

#include "tqos/properties/typed_value.h"
#include "ui/controls/menu_item.h"
#include "ui/tests/toolkit_test_support.h"

#include <gtest/gtest.h>

namespace {

constexpr PROPERTY_CODE ITEMS = four_char_code("itms");

// An element with the three children of its layout (the separator only
// when asked), and a level "Europe" with `count` entries.
struct BREADCRUMBS_FIXTURE : ::testing::Test {
    // Adds the element to its parent and then its children, told apart by their ids. Without the
    // separator the layout is incomplete, which the last test relies on.
    void make(bool with_separator)
    {
        crumbs = new BREADCRUMBS;
        parent.add_child(crumbs, false, -1);
        label = new LOGGING_WIDGET("label", log);
        label->set_id(code_of("bcil"));
        entries = new LOGGING_WIDGET("entries", log);
        entries->set_id(code_of("bcri"));
        crumbs->add_child(label, false, -1);
        crumbs->add_child(entries, false, -1);
        if (with_separator) {
            separator = sized_widget(4, 4, code_of("bcse"));
            crumbs->add_child(separator, false, -1);
        }
    }
    // Takes a reference of its own, so level_source stays valid after the returned value is gone.
    // The next call overwrites the pointer, so a test that makes a second level releases the first
    // one before.
    TYPED_VALUE level(int32_t count)
    {
        level_source = new MENU_ITEM_SOURCE;
        level_source->add_reference();
        level_source->set(four_char_code("text"), TYPED_VALUE("Europe"));
        for (int32_t i = 0; i < count; ++i)
            level_source->add_item(STRING("Nation"), code_of("nat0") + uint32_t(i));
        return level_source->as_value();
    }
    ~BREADCRUMBS_FIXTURE() override
    {
        if (level_source)
            level_source->release();
    }

    // Declared before parent and so destroyed after it, because the widgets below parent are given
    // this log.
    OFFERS log;
    LOGGING_CONTAINER parent { "parent", log };
    BREADCRUMBS* crumbs = nullptr;
    LOGGING_WIDGET* label = nullptr;
    LOGGING_WIDGET* entries = nullptr;
    WIDGET* separator = nullptr;
    MENU_ITEM_SOURCE* level_source = nullptr;
};

} // namespace

TEST_F(BREADCRUMBS_FIXTURE, a_level_with_entries_shows_them_and_one_without_hides_them)
{
    make(true);
    // Set before the items, since filling the element passes the code on: to the label as 'clke'
    // and to the entries as 'sele'.
    crumbs->set_property(four_char_code("sele"), TYPED_VALUE(code_of("crmb")));
    EXPECT_TRUE(crumbs->set_property(ITEMS, level(2)));
    EXPECT_TRUE(label->get_property_value(four_char_code("text")).as_string() == "Europe");
    EXPECT_TRUE(entries->is_visible());
    EXPECT_EQ(entries->get_property_value(ITEMS).as_pointer(), level_source);
    EXPECT_EQ(label->get_property_value(four_char_code("clke")).as_unsigned_long(), code_of("crmb"));
    EXPECT_EQ(entries->get_property_value(four_char_code("sele")).as_unsigned_long(), code_of("crmb"));
    level_source->release();
    EXPECT_TRUE(crumbs->set_property(ITEMS, level(0)));
    EXPECT_FALSE(entries->is_visible());
}

TEST_F(BREADCRUMBS_FIXTURE, last_hides_the_separator_only_from_the_next_items_on)
{
    make(true);
    crumbs->set_property(ITEMS, level(1));
    crumbs->set_property(four_char_code("last"), TYPED_VALUE(true));
    EXPECT_TRUE(separator->is_visible());
    EXPECT_TRUE(crumbs->get_property_value(four_char_code("last")).as_bool());
    // The same level set again is enough. 'last' is only stored when it is set, and the separator
    // follows it the next time the items arrive.
    crumbs->set_property(ITEMS, level_source->as_value());
    EXPECT_FALSE(separator->is_visible());
}

TEST_F(BREADCRUMBS_FIXTURE, a_layout_without_a_separator_fails_and_leaves_the_children_alone)
{
    make(false);
    label->set_property(four_char_code("text"), TYPED_VALUE("Before"));
    // The missing child must be noticed before anything is written: the label keeps "Before" and
    // the entries have no items, so a failed call leaves no half-filled element.
    EXPECT_FALSE(crumbs->set_property(ITEMS, level(2)));
    EXPECT_TRUE(label->get_property_value(four_char_code("text")).as_string() == "Before");
    EXPECT_TRUE(entries->is_visible());
    EXPECT_EQ(entries->get_property_value(ITEMS).type_id(), TYPED_VALUE::TYPE_NULL);
}
