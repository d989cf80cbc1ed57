/*
 * Tests the descriptions WIDGET_PARSER builds from XML text, before any widget is made from them.
 * A description is a property list that can hold the resolved class under 'kind', the element's
 * own values under 'prop', its children under 'cont' and its attachments under 'atch'. Most tests
 * run a string through parse() and step down the result with child() and info_of(); the last
 * drives the parser directly, because its document must fail.
 */
#include "tqos/properties/widget_parser.h"

#include "tqos/properties/typed_list.h"
#include "tqos/tests/test_support.h"
#include "ui/tests/description_test_support.h"
#include "ui/tests/toolkit_test_support.h"
#include "ui/attachments/centre_in_parent_attachment.h"
#include "ui/widgets/group_box.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Holds a pointer to the class info when the class was found, and the name as written when it was
// not.
constexpr PROPERTY_CODE KIND = four_char_code("kind");
constexpr PROPERTY_CODE PROPERTIES = four_char_code("prop");
constexpr PROPERTY_CODE CONTENTS = four_char_code("cont");
constexpr PROPERTY_CODE ATTACHMENTS = four_char_code("atch");
constexpr PROPERTY_CODE CLASS = four_char_code("clas");

class WIDGET_PARSING : public testing::Test {
protected:
    // Class names are resolved while parsing, so the classes must be known before the first
    // document is read.
    WIDGET_PARSING() { register_description_vocabulary(); }

    // Returns the result by value, so it can be used after the parser is gone. A failed parse is
    // recorded but does not stop the test.
    PROPERTY_VALUE_LIST parse(const std::string& document)
    {
        WIDGET_PARSER parser;
        EXPECT_TRUE(parser.parse(document.data(), int32_t(document.size())));
        return parser.result();
    }

    // The description must have children and the index must be in range, as neither is checked
    // here. Callers keep the root list in a local while they read from it.
    static const PROPERTY_VALUE_LIST& child(const PROPERTY_VALUE_LIST& description, int16_t index)
    {
        return description.get(CONTENTS).as_typed_list().value_at(index).as_property_list();
    }
    // Of use only for a resolved class; an unresolved kind is text and is read with as_string().
    static const void* info_of(const PROPERTY_VALUE_LIST& description) { return description.get(KIND).as_pointer(); }
};

} // namespace

TEST_F(WIDGET_PARSING, a_panel_becomes_its_properties_children_and_attachments)
{
    const PROPERTY_VALUE_LIST panel = parse(
        "<panel id=\"main\" width=\"400\">\n"
        "  <widget class=\"label\" id=\"name\">\n"
        "    <layout class=\"CENTRE_IN_PARENT_ATTACHMENT\" offset=\"3\"/>\n"
        "  </widget>\n"
        "</panel>\n");
    ASSERT_EQ(panel.get_count(), 3);
    const PROPERTY_VALUE_LIST& own = panel.get(PROPERTIES).as_property_list();
    // Attribute names become four-character codes: "id" is padded with spaces and "width" is cut
    // to 'widt'. The values are typed as well, so the id is a code and the width the number 400.
    EXPECT_EQ(own.get(four_char_code("id  ")).as_unsigned_long(), four_char_code("main"));
    EXPECT_EQ(own.get(four_char_code("widt")).as_long(), 400);
    EXPECT_EQ(panel.get(ATTACHMENTS).as_typed_list().get_count(), 0);
    ASSERT_EQ(panel.get(CONTENTS).as_typed_list().get_count(), 1);

    const PROPERTY_VALUE_LIST& label = child(panel, 0);
    EXPECT_EQ(info_of(label), &TEST_LABEL::class_info());
    // The layout element counts as an attachment and not as a child, so the label has no list of
    // children at all.
    EXPECT_FALSE(label.has(CONTENTS));
    // Its own properties keep the class attribute but not the kind.
    EXPECT_TRUE(label.get(PROPERTIES).as_property_list().has(CLASS));
    EXPECT_FALSE(label.get(PROPERTIES).as_property_list().has(KIND));
    const PROPERTY_VALUE_LIST& attachment = label.get(ATTACHMENTS).as_typed_list().value_at(0).as_property_list();
    EXPECT_EQ(attachment.get(KIND).as_pointer(), &CENTRE_IN_PARENT_ATTACHMENT::class_info());
    // An attachment is described in one flat list: its kind stands next to its own values such as
    // 'offs', and the class attribute is not kept.
    EXPECT_FALSE(attachment.has(CLASS));
    EXPECT_EQ(attachment.get(four_char_code("offs")).as_long(), 3);
}

TEST_F(WIDGET_PARSING, a_widget_class_comes_from_class_then_kind_and_a_container_defaults_to_a_group_box)
{
    struct CASE {
        const char* element;
        const void* info; // null: unresolved
        const char* unresolved;
    };
    // The first row has neither attribute and falls back to the group box. The fourth has both,
    // and class wins over kind.
    const CASE cases[] = {
        { "<container id=\"box \"/>", &GROUP_BOX::class_info(), "" },
        { "<container class=\"label\"/>", &TEST_LABEL::class_info(), "" },
        { "<widget kind=\"labl\"/>", &TEST_LABEL::class_info(), "" },
        { "<widget class=\"LABEL\" kind=\"GROUP_BOX\"/>", &TEST_LABEL::class_info(), "" },
        { "<widget class=\"no_such_class\"/>", nullptr, "no_such_class" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.element);
        const PROPERTY_VALUE_LIST panel = parse(std::string("<panel>") + c.element + "</panel>");
        const PROPERTY_VALUE_LIST& described = child(panel, 0);
        if (c.info) {
            EXPECT_EQ(info_of(described), c.info);
        } else {
            // The name is kept as written, so later code can still tell which class was asked for.
            EXPECT_EQ(described.get(KIND).as_string(), STRING(c.unresolved));
        }
    }
}

TEST_F(WIDGET_PARSING, nests_children_and_reads_values_inside_widgets_as_their_properties)
{
    const PROPERTY_VALUE_LIST panel = parse(
        "<screen>"
        "<container id=\"side\">"
        "<widget class=\"label\"><string value=\"Hello\"/><integer id=\"widt\" value=\"7\"/></widget>"
        "<record id=\"skip\"><widget class=\"label\" id=\"lost\"/></record>"
        "</container>"
        "<attachment class=\"STICK_TO_SIDES_ATTACHMENT\"/>"
        "</screen>");
    // The attachment stands directly in the screen element, so it belongs to the root and not to
    // the container before it.
    ASSERT_EQ(panel.get(ATTACHMENTS).as_typed_list().get_count(), 1);
    const PROPERTY_VALUE_LIST& side = child(panel, 0);
    ASSERT_EQ(side.get(CONTENTS).as_typed_list().get_count(), 1); // the one inside a record is dropped
    EXPECT_FALSE(side.has(ATTACHMENTS));
    const PROPERTY_VALUE_LIST& label = child(side, 0).get(PROPERTIES).as_property_list();
    // A string element without an id sets 'text', while the integer's id says which property it
    // sets, here 'widt' to 7.
    EXPECT_EQ(label.get(four_char_code("text")).as_string(), STRING("Hello"));
    EXPECT_EQ(label.get(four_char_code("widt")).as_long(), 7);
}

TEST_F(WIDGET_PARSING, a_widget_as_the_root_leaves_its_own_properties)
{
    const PROPERTY_VALUE_LIST root = parse("<widget class=\"label\" width=\"5\"><widget class=\"label\"/></widget>");
    // With a widget as the root the result is its property list itself, with no 'prop' level
    // around it, and the widget nested inside is dropped.
    EXPECT_EQ(root.get(four_char_code("widt")).as_long(), 5);
    EXPECT_FALSE(root.has(PROPERTIES));
    EXPECT_FALSE(root.has(CONTENTS));
}

TEST_F(WIDGET_PARSING, a_document_cut_short_keeps_the_root_properties_and_frees_its_contexts)
{
    // Catches the error report, which is part of what is tested.
    REPORT_CAPTURE boxes;
    const std::string document = "<panel id=\"main\">\n<container id=\"side\">\n<widget class=\"label\">";
    WIDGET_PARSER parser;
    parser.set_file_name(STRING("panels/cut"));
    EXPECT_FALSE(parser.parse(document.data(), int32_t(document.size())));
    // The id is read straight from the result, not from under 'prop': the root element was never
    // closed, so its values were not wrapped and the open container did not become a child.
    EXPECT_EQ(parser.result().get(four_char_code("id  ")).as_unsigned_long(), four_char_code("main"));
    EXPECT_FALSE(parser.result().has(CONTENTS));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].title, u"XML parsing error!");
    EXPECT_NE(boxes.boxes[0].text.find(u" at line 3 of panels/cut"), std::u16string::npos);
}
