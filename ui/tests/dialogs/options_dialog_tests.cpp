// The options dialog: one check box per item, exclusive or independent
// ticks, titled groups for submenus, and answers that leave it open.

#include "ui/dialogs/options_dialog.h"

#include "tqos/platform/clock.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/image_base.h"
#include "tqos/system/settings.h"
#include "tqos/system/standard_folders.h"
#include "ui/controls/check_box.h"
#include "ui/controls/radio_button.h"
#include "ui/skin/appearance.h"
#include "ui/skin/skin.h"
#include "ui/tests/dialog_test_support.h"
#include "ui/tests/skin_test_support.h"
#include "ui/tests/source_skin_picture_test.h"
#include "ui/widgets/titled_box.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// The dialog fixture with the skin's "options" layout as well.
struct OPTIONS_FIXTURE : MODAL_FIXTURE, testing::Test {
    // Registers the layout text under the symbol "panels/options" before a test body runs, so
    // show_options_dialog can be called without loading a whole skin.
    OPTIONS_FIXTURE()
    {
        // The path climbs three levels out of the golden folder into the source tree's data. An
        // unreadable file raises no failure here; options_layout is then simply empty.
        std::ifstream file(std::string(TQ_GOLDEN_FOLDER) + "/../../../data/skins/metallic2006/panels/options.xml");
        options_layout.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        SYMBOL name("panels/options");
        name.remove_property(four_char_code("!xml"));
        set_text_resource(name, options_layout.c_str());
    }

    // Builds the list most tests share: three items with only the second ticked. The first and
    // third get no "tick" property at all, and ticks() reads them as false.
    MENU_ITEM_SOURCE_REF print_choice(bool exclusive)
    {
        MENU_ITEM_SOURCE_REF items(new MENU_ITEM_SOURCE);
        // Exclusivity belongs to the list, not to its items: "tkex" is set on the source itself,
        // while "tick" goes on a single item.
        items->set(four_char_code("tkex"), TYPED_VALUE(exclusive));
        items->add_item(STRING("Printer"), 1);
        items->add_item(STRING("Web Page"), 2)->set(four_char_code("tick"), TYPED_VALUE(true));
        items->add_item(STRING("Text File"), 3);
        return items;
    }

    // Reads the model side, the caller's own item source. Its counterpart shown_ticks() reads the
    // controls, and the tests compare both so that neither can change without the other.
    static std::vector<bool> ticks(const MENU_ITEM_SOURCE& items)
    {
        std::vector<bool> out;
        for (int32_t i = 0; i < items.item_count(); ++i)
            out.push_back(items.get_item(i)->get(four_char_code("tick")).as_bool());
        return out;
    }

    // Reads "valu" from each direct child of the "itms" container, giving 0 or 1 per option. If no
    // such container is found the result is empty, so a comparison with three values fails instead
    // of dereferencing null. It does not descend, so it suits flat lists only.
    static std::vector<int32_t> shown_ticks(OPTIONS_DIALOG& dialog)
    {
        std::vector<int32_t> out;
        auto* options = dynamic_cast<CONTAINER*>(dialog.find_descendant(four_char_code("itms"), true));
        for (int32_t i = 0; options && i < options->child_count(); ++i)
            out.push_back(options->child_at(i)->get_property_value(four_char_code("valu")).as_long());
        return out;
    }

    // Hands the dialog the option event directly, without going through a control. The event names
    // its option by the item's address, so items must be the same source the dialog was opened
    // with, and index must be in range.
    static void click(OPTIONS_DIALOG& dialog, const MENU_ITEM_SOURCE& items, int32_t index)
    {
        EVENT event(OPTIONS_DIALOG::OPTION_CLICKED, 0);
        event.set(four_char_code("item"), TYPED_VALUE(static_cast<const void*>(items.get_item(index))));
        dialog.handle_event(event);
    }

    // Kept as a member so that the pointer given to set_text_resource stays valid throughout the
    // test body.
    std::string options_layout;
};

} // namespace

// Exclusive options are one choice: radio buttons, of which one stays
// chosen however often it is clicked.
TEST_F(OPTIONS_FIXTURE, an_exclusive_option_unticks_the_others_and_stays_ticked_when_clicked_again)
{
    MENU_ITEM_SOURCE_REF items = print_choice(true);
    OPTIONS_DIALOG* dialog = show_options_dialog(STRING("Print"), STRING("How would you like to print?"),
        items.get(), four_char_code("APCF"), four_char_code("canc"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(shown_ticks(*dialog), (std::vector<int32_t> { 0, 1, 0 }));
    auto* options = dynamic_cast<CONTAINER*>(dialog->find_descendant(four_char_code("itms"), true));
    ASSERT_NE(options, nullptr);
    for (int32_t i = 0; i < options->child_count(); ++i)
        EXPECT_NE(dynamic_cast<RADIO_BUTTON*>(options->child_at(i)), nullptr);

    // The tick moves from the second item to the first: false, true, false becomes true, false,
    // false.
    click(*dialog, *items, 0);
    EXPECT_EQ(ticks(*items), (std::vector<bool> { true, false, false })) << "the caller's source changes";
    EXPECT_EQ(shown_ticks(*dialog), (std::vector<int32_t> { 1, 0, 0 }));
    EXPECT_EQ(top_sheet(), dialog->get_sheet()) << "a click on an option leaves the dialog open";
    // Clicking the ticked item again tells choosing from inverting: a plain inversion would leave
    // all three unticked.
    click(*dialog, *items, 0);
    EXPECT_EQ(ticks(*items), (std::vector<bool> { true, false, false }));
    EXPECT_EQ(shown_ticks(*dialog), (std::vector<int32_t> { 1, 0, 0 }));
}

TEST_F(OPTIONS_FIXTURE, independent_options_invert_only_themselves)
{
    // Starting from false, true, false, the click on item 0 gives true, true, false, and the click
    // on item 1 then gives true, false, false. Exclusive handling would end with only item 1
    // ticked, so the final state tells the two modes apart.
    MENU_ITEM_SOURCE_REF items = print_choice(false);
    OPTIONS_DIALOG* dialog =
        show_options_dialog(STRING("t"), STRING("x"), items.get(), four_char_code("okok"), four_char_code("canc"));
    ASSERT_NE(dialog, nullptr);
    click(*dialog, *items, 0);
    click(*dialog, *items, 1);
    EXPECT_EQ(ticks(*items), (std::vector<bool> { true, false, false }));
    EXPECT_EQ(shown_ticks(*dialog), (std::vector<int32_t> { 1, 0, 0 }));
}

TEST_F(OPTIONS_FIXTURE, ok_answers_with_the_dialog_and_its_items_and_escape_cancels)
{
    for (const bool escape : { false, true }) {
        SCOPED_TRACE(escape);
        // Both passes share one fixture, so the first pass's entry has to go before the second is
        // checked.
        log.clear();
        MENU_ITEM_SOURCE_REF items = print_choice(true);
        OPTIONS_DIALOG* dialog = show_options_dialog(STRING("Print"), STRING("How would you like to print?"),
            items.get(), four_char_code("APCF"), four_char_code("canc"));
        ASSERT_NE(dialog, nullptr);
        // Both answer codes are listed, so the check below also notices the wrong one arriving.
        // They are the two codes passed to show_options_dialog: the first answers OK, the second
        // cancels.
        screen.logged = { four_char_code("APCF"), four_char_code("canc") };
        if (escape) {
            key(*dialog, 1);
        } else {
            WIDGET* ok = dialog->find_descendant(DIALOG::OK, false);
            ASSERT_NE(ok, nullptr);
            EXPECT_TRUE(ok->is_visible());
            send(*ok, four_char_code("clic"));
        }
        // The whole log is compared, so exactly one answer must arrive on either route.
        EXPECT_EQ(log, OFFERS { escape ? "screen:canc" : "screen:APCF" });
    }
}

TEST_F(OPTIONS_FIXTURE, a_submenu_becomes_a_titled_group_of_its_own_options)
{
    MENU_ITEM_SOURCE_REF items(new MENU_ITEM_SOURCE);
    items->add_item(STRING("Alone"), 1);
    // add_submenu returns the nested source, and the items added to it belong to the group, not to
    // the outer list.
    MENU_ITEM_SOURCE* group = items->add_submenu(STRING("Pages"), 2);
    group->add_item(STRING("First"), 3);
    group->add_item(STRING("Second"), 4);
    OPTIONS_DIALOG* dialog =
        show_options_dialog(STRING("t"), STRING("x"), items.get(), four_char_code("okok"), four_char_code("canc"));
    ASSERT_NE(dialog, nullptr);
    auto* options = dynamic_cast<CONTAINER*>(dialog->find_descendant(four_char_code("itms"), true));
    ASSERT_NE(options, nullptr);
    // Four entries were added, but only two sit at the top level: the check box for "Alone" and
    // the box for "Pages". The other two are counted inside the box.
    ASSERT_EQ(options->child_count(), 2);
    EXPECT_NE(dynamic_cast<CHECK_BOX*>(options->child_at(0)), nullptr);
    auto* box = dynamic_cast<TITLED_BOX*>(options->child_at(1));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->get_property_value(four_char_code("titl")).as_string(), STRING("Pages"));
    ASSERT_EQ(box->child_count(), 2);
    EXPECT_EQ(box->child_at(1)->get_property_value(four_char_code("text")).as_string(), STRING("Second"));
}

TEST_F(OPTIONS_FIXTURE, a_panel_shows_options_of_the_skin_class_for_its_kind_and_none_without_one)
{
    std::ifstream file(std::string(TQ_GOLDEN_FOLDER) + "/../../../data/skins/metallic2006/panels/options panel.xml");
    const std::string panel_layout((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    SYMBOL name("panels/options panel");
    name.remove_property(four_char_code("!xml"));
    set_text_resource(name, panel_layout.c_str());
    // Defines "normal_option" as a subclass of CHECK_BOX, which gives the panel a class to create
    // for independent options.
    PROPERTY_VALUE_LIST normal;
    normal.set(four_char_code("clas"), TYPED_VALUE("normal_option"));
    normal.set(four_char_code("prnt"), TYPED_VALUE("CHECK_BOX"));
    define_subclass(normal);

    for (const bool exclusive : { false, true }) {
        SCOPED_TRACE(exclusive);
        MENU_ITEM_SOURCE_REF items = print_choice(exclusive);
        // Here "prnt" is a value carried by the item; in the class definition above the same code
        // is a property key. The two uses are unrelated.
        items->get_item(0)->set(four_char_code("evid"), TYPED_VALUE(four_char_code("prnt")));
        PROPERTY_VALUE_LIST properties;
        properties.set(four_char_code("titl"), TYPED_VALUE("Destination"));
        std::unique_ptr<OPTIONS_PANEL> panel(
            dynamic_cast<OPTIONS_PANEL*>(create_widget_from_class(&OPTIONS_PANEL::class_info(), properties)));
        ASSERT_NE(panel, nullptr);
        // The panel receives its items before send_init, and its children are examined only after
        // that.
        panel->set_property(four_char_code("itms"), items->as_value());
        panel->send_init();
        auto* options = dynamic_cast<CONTAINER*>(panel->find_descendant(four_char_code("itms"), true));
        ASSERT_NE(options, nullptr);
        // No skin here registers "exclusive_option".
        EXPECT_EQ(options->child_count(), exclusive ? 0 : 3);
        EXPECT_EQ(panel->find_descendant(four_char_code("text"), false)->get_property_value(four_char_code("text"))
                      .as_string(),
            STRING("Destination"));
        // With no options shown there is nothing to click, so the exclusive pass ends here.
        if (exclusive)
            continue;
        EVENT click(OPTIONS_DIALOG::OPTION_CLICKED, 0);
        click.set(four_char_code("item"), TYPED_VALUE(static_cast<const void*>(items->get_item(0))));
        panel->handle_event(click);
        // The list is independent in this pass, so ticking the first item leaves the second one
        // ticked too.
        EXPECT_EQ(ticks(*items), (std::vector<bool> { true, true, false }));
        // Only the item was given "evid", not the event. Finding it on the event afterwards shows
        // that handle_event writes the item's properties into the caller's event object.
        EXPECT_EQ(click.get(four_char_code("evid")).as_unsigned_long(), four_char_code("prnt"))
            << "the item's properties travel with the click";
    }
}

// [SECTION] The picture

namespace {

// The default skin loaded from the source tree, as the control pictures
// load it.
class OPTIONS_PICTURE : public SOURCE_SKIN_PICTURE_TEST {
protected:
    // The base constructor has finished by the time this body runs, so this registration of
    // "panels/options" comes after whatever the base set up.
    OPTIONS_PICTURE()
    {
        std::ifstream file(source_root + "/data/skins/metallic2006/panels/options.xml");
        options_layout.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        SYMBOL name("panels/options");
        name.remove_property(four_char_code("!xml"));
        set_text_resource(name, options_layout.c_str());
    }

    std::string options_layout;
};

} // namespace

TEST_F(OPTIONS_PICTURE, the_print_choice)
{
    // Root, layer and image all measure 400 by 300, so the picture covers the whole area the
    // dialog is laid out in. The sizes are set before the dialog opens.
    modal->root.set_rectangle(RECTANGLE(0, 0, 400, 300));
    modal->layer->set_rectangle(RECTANGLE(0, 0, 400, 300));
    MENU_ITEM_SOURCE_REF items(new MENU_ITEM_SOURCE);
    items->set(four_char_code("tkex"), TYPED_VALUE(true));
    items->add_item(STRING("Printer"), 1);
    items->add_item(STRING("Web Page"), 2)->set(four_char_code("tick"), TYPED_VALUE(true));
    items->add_item(STRING("Text File"), 3);
    OPTIONS_DIALOG* dialog = show_options_dialog(STRING("Print"), STRING("How would you like to print?"),
        items.get(), four_char_code("APCF"), four_char_code("canc"));
    ASSERT_NE(dialog, nullptr);
    // Positions are brought up to date after the dialog has been added and before anything is
    // drawn.
    modal->root.relayout();
    IMAGE image;
    image.allocate(400, 300);
    // An opaque fill gives every pixel a known colour first, so areas the widgets leave unpainted
    // or blend over come out the same on each run.
    image.fill_rectangle_alpha(RECTANGLE(0, 0, 400, 300), COLOUR(0xFFE9ECEF), 255);
    modal->root.draw(image);
    expect_golden_picture("options_dialog", image);
}
