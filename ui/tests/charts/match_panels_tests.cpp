// The match notification and score panels: the texts reach the children
// of the layout only when the panel is shown or hidden, a missing child is
// looked for once, and the score panel shows and hides as a whole.
#include "tqos/properties/class_registry.h"
#include "ui/controls/picture.h"
#include "ui/descriptions/widget_creation.h"
#include "ui/pitch/match_panels.h"
#include "ui/tests/default_skin_pictures.h"
#include "ui/tests/description_test_support.h"
#include "ui/tests/toolkit_test_support.h"

#include <gtest/gtest.h>

namespace {

// The notification panel is shown and hidden through this code, whereas the score panel in the
// last test uses "hidn".
constexpr PROPERTY_CODE HIDDEN_NO_LAYOUT = four_char_code("hdnl");
constexpr PROPERTY_CODE LAYOUT_FILE = four_char_code("file");

class MATCH_PANELS : public DEFAULT_SKIN_PICTURES {
protected:
    MATCH_PANELS() : DEFAULT_SKIN_PICTURES(VOCABULARY::REGISTERED) { }
    ~MATCH_PANELS() override
    {
        // Both names are reset whichever test ran, so no layout made up here reaches a later test.
        for (const char* name : { "panels/test notification", "panels/test score" })
            set_text_resource(SYMBOL(name), "");
    }
    // A panel of the class made as a skin makes it, with the layout named.
    template <typename PANEL>
    PANEL* make(const char* layout = nullptr)
    {
        // The layout's name goes in with the creation properties, because the panel's children are
        // there as soon as it has been made. Without a name the panel takes the skin's layout for
        // its class.
        PROPERTY_VALUE_LIST properties;
        if (layout)
            properties.set(LAYOUT_FILE, TYPED_VALUE(layout));
        // The panel is created as a child of root, and the tests only borrow the pointer.
        PANEL* panel = dynamic_cast<PANEL*>(root.create_child(&PANEL::class_info(), properties));
        EXPECT_NE(panel, nullptr);
        return panel;
    }
    // The "?" fallback tells a child that is missing from one that is there without a text.
    STRING text_of(CONTAINER& panel, const char* id) { return panel.get_child_string(code_of(id), STRING("?")); }

    // Declared before root, so the screen scope is there before the container and outlasts it and
    // its panels.
    SCOPED_SCREEN scope;
    CONTAINER root;
};

} // namespace

TEST_F(MATCH_PANELS, the_texts_appear_when_the_panel_is_next_shown_or_hidden)
{
    MATCH_NOTIFICATION_PANEL* panel = make<MATCH_NOTIFICATION_PANEL>();
    ASSERT_NE(panel->find_child(code_of("MNmn")), nullptr) << "the skin's \"match notification\" layout";
    // The panel's properties and the children's ids are different codes: MNPm feeds MNmn, MNPy
    // feeds MNty, MNPp feeds MNpn, MNPt feeds MNtn and MNPc feeds the picture MNpc.
    panel->set_property(code_of("MNPm"), TYPED_VALUE("Header from a corner"));
    panel->set_property(code_of("MNPy"), TYPED_VALUE("Goal"));
    panel->set_property(code_of("MNPp"), TYPED_VALUE("A. Brennan"));
    panel->set_property(code_of("MNPt"), TYPED_VALUE("Kingsford"));
    panel->set_property(code_of("MNPc"), TYPED_VALUE(SYMBOL("pitch/icons/foul")));
    EXPECT_TRUE(text_of(*panel, "MNmn").is_empty()) << "nothing yet";

    // Setting the hidden state is what hands the stored values to the children, and it does so
    // when hiding as well as when showing.
    panel->set_property(HIDDEN_NO_LAYOUT, TYPED_VALUE(true));
    EXPECT_TRUE(text_of(*panel, "MNmn") == STRING("Header from a corner")) << "hidden alike";
    EXPECT_TRUE(text_of(*panel, "MNty") == STRING("Goal"));
    EXPECT_TRUE(text_of(*panel, "MNpn") == STRING("A. Brennan"));
    EXPECT_TRUE(text_of(*panel, "MNtn") == STRING("Kingsford"));
    const PICTURE* picture = dynamic_cast<PICTURE*>(panel->find_child(code_of("MNpc")));
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->get_file_name() == STRING("pitch/icons/foul"));
    EXPECT_FALSE(panel->is_visible());

    // Only the player's name changes, and it waits for the next change of the hidden state like
    // the first values did.
    panel->set_property(code_of("MNPp"), TYPED_VALUE("C. Dunmore"));
    panel->set_property(HIDDEN_NO_LAYOUT, TYPED_VALUE(false));
    EXPECT_TRUE(panel->is_visible());
    EXPECT_TRUE(text_of(*panel, "MNpn") == STRING("C. Dunmore"));
}

TEST_F(MATCH_PANELS, a_layout_without_a_picture_shows_the_texts_and_looks_once)
{
    // Two of the five children exist here. The others, the picture among them, must be passed over
    // without harm.
    set_text_resource(SYMBOL("panels/test notification"),
        "<panel><widget class=\"LABEL\" id=\"MNmn\"/><widget class=\"LABEL\" id=\"MNpn\"/></panel>");
    MATCH_NOTIFICATION_PANEL* panel = make<MATCH_NOTIFICATION_PANEL>("test notification");
    ASSERT_EQ(panel->find_child(code_of("MNpc")), nullptr);
    panel->set_property(code_of("MNPm"), TYPED_VALUE("Offside"));
    panel->set_property(HIDDEN_NO_LAYOUT, TYPED_VALUE(false));
    EXPECT_TRUE(text_of(*panel, "MNmn") == STRING("Offside"));
    // One look for each of the five children: MNmn, MNty, MNpn, MNtn and MNpc. The test's own
    // find_child() and text_of() calls are not in the count.
    EXPECT_EQ(panel->get_child_lookups(), 5);
    // Two more changes hand the texts over again. The count must stay at 5, so a missing child has
    // to be remembered as missing and not looked for anew.
    panel->set_property(HIDDEN_NO_LAYOUT, TYPED_VALUE(true));
    panel->set_property(HIDDEN_NO_LAYOUT, TYPED_VALUE(false));
    EXPECT_EQ(panel->get_child_lookups(), 5) << "found or missing, each child is looked for once";
}

TEST_F(MATCH_PANELS, the_score_panel_shows_even_when_its_layout_hid_it)
{
    // The hidden attribute stands on the panel element itself, so the panel starts out hidden as a
    // whole and only the property can bring it up.
    set_text_resource(SYMBOL("panels/test score"),
        "<panel hidden=\"true\"><widget class=\"LABEL\" id=\"MStm\"/></panel>");
    MATCH_SCORE_TIME_PANEL* panel = make<MATCH_SCORE_TIME_PANEL>("test score");
    EXPECT_FALSE(panel->is_visible());
    panel->set_property(four_char_code("hidn"), TYPED_VALUE(false));
    EXPECT_TRUE(panel->is_visible());
    panel->set_property(four_char_code("hidn"), TYPED_VALUE(true));
    EXPECT_FALSE(panel->is_visible());
    // A second panel, made without a layout's name, gets the skin's layout and not the test one
    // given to the first.
    MATCH_SCORE_TIME_PANEL* skin_panel = make<MATCH_SCORE_TIME_PANEL>();
    EXPECT_NE(skin_panel->find_child(code_of("MShs")), nullptr) << "the skin's \"match score time\" layout";
}
