// The editor's screens: the global screen's pages, menu and quit question,
// and the info screen, in a screen client on a window without a display.
#include "database/editor/panel_framework/editor_panel.h"
#include "database/editor/screens/editor_screen.h"
#include "database/editor/screens/info_screen.h"
#include "database/editor/tests/editor_screen_test_support.h"
#include "database/editor/tests/modal_layer_test_support.h"
#include "database/editor/tests/record_panel_test_support.h"
#include "ui/dialogs/dialog.h"
#include "ui/dialogs/file_select_dialog.h"

#include <gtest/gtest.h>
#include <string>

namespace {

constexpr uint32_t PAGES = four_char_code("pags");

// A record-type page with pages of its own, for the screen menu.
class PAGED_PANEL : public STUB_RECORD_PANEL {
public:
    PAGED_PANEL()
        : STUB_RECORD_PANEL("paged")
    {
    }
    // This answer sets the panel apart from the bare containers that page() makes; the menu test
    // expects it as a submenu and the others as plain items.
    bool has_several_pages() override { return true; }
};

// Makes a page that has no parent yet; the caller hands it to add_child. The subtitle is derived
// from the title, so "Three" gives "Three pages", the text the tests look for in the SUBTITLE
// global once that page is shown.
CONTAINER* page(uint32_t id, const char* title)
{
    CONTAINER* made = new CONTAINER;
    made->set_id(id);
    made->set_property(four_char_code("titl"), TYPED_VALUE(title));
    STRING subtitle(title);
    subtitle += " pages";
    made->set_property(four_char_code("subt"), TYPED_VALUE(subtitle));
    return made;
}

// A global screen whose pages are made in code: 'one ', 'two ' (a page with
// the inner pages 'in_a' and 'in_b') and 'thre', in the container 'pags'.
class PAGED_SCREEN : public GLOBAL_SCREEN {
public:
    // Both properties name children by id, and those children exist only once build_without_layout
    // has run, so the ids here must match the ones set there.
    explicit PAGED_SCREEN(int32_t page_count = 3) : GLOBAL_SCREEN(7), page_count(page_count)
    {
        set_property(PAGE_CONTAINER, TYPED_VALUE(PAGES));
        set_property(FIRST_PAGE, TYPED_VALUE(four_char_code("one ")));
    }
    void get_layout_name(TYPED_VALUE& out) const override { out = TYPED_VALUE("paged test"); }
    // The order of the add_child calls on the container is the order the menu test counts on: 'one
    // ' is item 0, 'two ' item 1 and 'thre' item 2. The ids are four characters long, so the blank
    // in 'one ' and 'two ' belongs to them.
    void build_without_layout() override
    {
        CONTAINER* pages = new CONTAINER;
        pages->set_id(PAGES);
        add_child(pages, false, -1);
        pages->add_child(page(four_char_code("one "), "One"), false, -1);
        // Just the value 1 stops here. Any other count, 2 for example, still builds all three
        // pages.
        if (page_count == 1)
            return;
        auto* paged = new PAGED_PANEL;
        paged->set_id(four_char_code("two "));
        paged->set_property(four_char_code("titl"), TYPED_VALUE("Two"));
        // This is the id given to the inner container below; the two must stay equal for the panel
        // to point at its own inner pages.
        paged->set_property(four_char_code("asub"), TYPED_VALUE(four_char_code("innr")));
        CONTAINER* inner = new CONTAINER;
        inner->set_id(four_char_code("innr"));
        // The inner pages get a 'name' and no 'titl', unlike the outer ones. The menu test expects
        // "in_b" as the text of the second submenu entry, so the name has to serve there.
        const std::pair<uint32_t, const char*> leaves[] = { { four_char_code("in_a"), "in_a" },
            { four_char_code("in_b"), "in_b" } };
        for (const auto& [id, name] : leaves) {
            CONTAINER* leaf = new CONTAINER;
            leaf->set_id(id);
            leaf->set_property(four_char_code("name"), TYPED_VALUE(name));
            inner->add_child(leaf, false, -1);
        }
        paged->add_child(inner, false, -1);
        pages->add_child(paged, false, -1);
        pages->add_child(page(four_char_code("thre"), "Three"), false, -1);
    }

    int32_t page_count;
};

// Gives a std::string, so that EXPECT_EQ against a literal compares the characters and not two
// pointers.
std::string text_of(const TYPED_VALUE& value)
{
    return plain_text(value.as_string());
}

} // namespace

// [SECTION] GLOBAL_SCREEN

TEST(GLOBAL_SCREEN, builds_its_menu_from_its_pages_and_shows_the_first)
{
    EDITOR_SCREEN_RIG rig([] { return new PAGED_SCREEN; });
    auto* screen = dynamic_cast<PAGED_SCREEN*>(rig.current());
    ASSERT_NE(screen, nullptr);
    MENU_ITEM_SOURCE* menu = screen->get_screen_menu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->item_count(), 3);
    EXPECT_EQ(screen->get_current_sub_screen(), four_char_code("one "));
    EXPECT_EQ(plain_text(menu->get_item(0)->get_text()), "One");
    EXPECT_TRUE(menu->get_item(0)->get(four_char_code("tick")).as_bool());
    // A plain item carries the id of the event it stands for; 'SUBO' is the event sent further
    // down to change the page.
    EXPECT_EQ(menu->get_item(0)->get(four_char_code("sele")).as_unsigned_long(), four_char_code("SUBO"));
    // The page with pages is a submenu of them, collapsed.
    auto* submenu = dynamic_cast<MENU_ITEM_SOURCE*>(menu->get_item(1));
    ASSERT_NE(submenu, nullptr);
    EXPECT_TRUE(submenu->get(four_char_code("cola")).as_bool());
    EXPECT_EQ(submenu->get(four_char_code("pase")).as_unsigned_long(), four_char_code("two "));
    ASSERT_EQ(submenu->item_count(), 2);
    EXPECT_EQ(plain_text(submenu->get_item(1)->get_text()), "in_b");
    // Compares addresses: the global must hold the very menu the screen returns, not an equal copy
    // of it.
    EXPECT_EQ(screen->get_global(GLOBAL_SCREEN::SCREEN_MENU).as_pointer(), menu);
    EXPECT_TRUE(screen->find_child(four_char_code("one "))->is_visible());
    EXPECT_FALSE(screen->find_child(four_char_code("thre"))->is_visible());

    // 'SUBO' shows a page and its subtitle.
    EXPECT_TRUE(rig.send(GLOBAL_SCREEN::SHOW_PAGE, four_char_code("id  "), TYPED_VALUE(four_char_code("thre"))));
    EXPECT_TRUE(screen->find_child(four_char_code("thre"))->is_visible());
    EXPECT_FALSE(screen->find_child(four_char_code("one "))->is_visible());
    EXPECT_EQ(text_of(screen->get_global(GLOBAL_SCREEN::SUBTITLE)), "Three pages");
    EXPECT_EQ(screen->get_global(GLOBAL_SCREEN::CURRENT_PAGE).as_unsigned_long(), four_char_code("thre"));

    // An id no page has is made current all the same, and nothing else
    // changes.
    EXPECT_TRUE(screen->show_sub_screen(four_char_code("none")));
    EXPECT_EQ(screen->get_current_sub_screen(), four_char_code("none"));
    EXPECT_EQ(text_of(screen->get_global(GLOBAL_SCREEN::SUBTITLE)), "Three pages");
    EXPECT_EQ(screen->get_global(GLOBAL_SCREEN::CURRENT_PAGE).as_unsigned_long(), four_char_code("thre"));
    EXPECT_TRUE(screen->find_child(four_char_code("thre"))->is_visible());

    // One item of the top level and one inside the submenu are checked, since passing false has to
    // grey the entries at both levels.
    screen->update_screen_menu(false);
    EXPECT_TRUE(menu->get_item(2)->get(four_char_code("disa")).as_bool());
    EXPECT_TRUE(submenu->get_item(0)->get(four_char_code("disa")).as_bool());
}

TEST(GLOBAL_SCREEN, a_single_page_gets_an_empty_menu)
{
    EDITOR_SCREEN_RIG rig([] { return new PAGED_SCREEN(1); });
    auto* screen = dynamic_cast<PAGED_SCREEN*>(rig.current());
    ASSERT_NE(screen, nullptr);
    // The menu must exist even with nothing in it: the single page is not listed, and the global
    // and the saved state still refer to a real, empty list.
    ASSERT_NE(screen->get_screen_menu(), nullptr);
    EXPECT_EQ(screen->get_screen_menu()->item_count(), 0);
    EXPECT_EQ(screen->get_global(GLOBAL_SCREEN::SCREEN_MENU).as_pointer(), screen->get_screen_menu());
    TYPED_VALUE state;
    ASSERT_TRUE(screen->get_property(GLOBAL_SCREEN::MENU_STATE, state));
    EXPECT_EQ(state.as_property_list().get_count(), 0);
}

// The menu state lets a screen that comes back keep its ticks and its
// collapsed submenus; anything but a property list is ignored.
TEST(GLOBAL_SCREEN, the_menu_state_goes_round_with_its_submenus)
{
    // Declared outside the block so that the state outlives the first rig, which is gone with its
    // screen before the second one is built.
    TYPED_VALUE kept;
    {
        EDITOR_SCREEN_RIG rig([] { return new PAGED_SCREEN; });
        auto* screen = dynamic_cast<PAGED_SCREEN*>(rig.current());
        MENU_ITEM_SOURCE* menu = screen->get_screen_menu();
        // The four values set here are the reverse of what a fresh screen has, where item 0 is
        // ticked and the submenu collapsed. A rebuilt screen that merely fell back to its defaults
        // would therefore fail the checks below.
        menu->get_item(0)->set(four_char_code("tick"), TYPED_VALUE(false));
        menu->get_item(2)->set(four_char_code("tick"), TYPED_VALUE(true));
        auto* submenu = dynamic_cast<MENU_ITEM_SOURCE*>(menu->get_item(1));
        submenu->set(four_char_code("cola"), TYPED_VALUE(false));
        submenu->get_item(1)->set(four_char_code("tick"), TYPED_VALUE(true));
        ASSERT_TRUE(screen->get_property(GLOBAL_SCREEN::MENU_STATE, kept));
        ASSERT_EQ(kept.type_id(), TYPED_VALUE::TYPE_PROPERTY_LIST);
    }
    PAGED_SCREEN* rebuilt = nullptr;
    EDITOR_SCREEN_RIG rig([&] {
        rebuilt = new PAGED_SCREEN;
        // The state is set inside the factory, before the rig receives the screen, so it is
        // already there when the menu is built. The pointer is kept by reference for the checks
        // after the rig has taken the screen over.
        rebuilt->set_property(GLOBAL_SCREEN::MENU_STATE, kept);
        return rebuilt;
    });
    MENU_ITEM_SOURCE* menu = rebuilt->get_screen_menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->get_item(0)->get(four_char_code("tick")).as_bool());
    EXPECT_TRUE(menu->get_item(2)->get(four_char_code("tick")).as_bool());
    auto* submenu = dynamic_cast<MENU_ITEM_SOURCE*>(menu->get_item(1));
    EXPECT_FALSE(submenu->get(four_char_code("cola")).as_bool());
    EXPECT_TRUE(submenu->get_item(1)->get(four_char_code("tick")).as_bool());
    TYPED_VALUE again;
    ASSERT_TRUE(rebuilt->get_property(GLOBAL_SCREEN::MENU_STATE, again));
    EXPECT_TRUE(again == kept);

    // The long 0 a screen starts with, or any other value, changes nothing.
    rebuilt->set_property(GLOBAL_SCREEN::MENU_STATE, TYPED_VALUE(int32_t(0)));
    rig.send(four_char_code("scst"));
    // Item 2 is a good witness: on a fresh screen the tick is on item 0, so a menu reset to its
    // defaults would show here.
    EXPECT_TRUE(menu->get_item(2)->get(four_char_code("tick")).as_bool());
}

TEST(GLOBAL_SCREEN, quitting_asks_and_unsaved_changes_ask_to_save)
{
    EDITOR_SCREEN_RIG rig([] { return new PAGED_SCREEN; });
    auto* screen = dynamic_cast<PAGED_SCREEN*>(rig.current());
    struct CASE {
        bool modified;
        const char* title;
        const char* text;
        std::vector<std::pair<uint32_t, uint32_t>> replies; // button, event
        bool pending;
    };
    // The same button does not mean the same event in both cases. With nothing changed, yes sends
    // 'EXIT'; with unsaved changes yes sends 'SAVE' and no sends 'EXIT', while 'NOEX' moves from
    // no to cancel.
    const CASE cases[] = {
        { false, "Exit Editor?", "Are you sure you want to exit?",
            { { four_char_code("yes "), four_char_code("EXIT") }, { four_char_code("no  "), four_char_code("NOEX") } },
            false },
        { true, "Exit Editor - Unsaved Changes", "Do you wish to save before leaving the editor?",
            { { four_char_code("yes "), four_char_code("SAVE") }, { four_char_code("no  "), four_char_code("EXIT") },
                { four_char_code("canc"), four_char_code("NOEX") } },
            true },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.title);
        // Set before 'QUIT' is sent, because the flag decides which of the two questions comes up.
        rig.world.editor.set_modified(c.modified);
        EXPECT_TRUE(rig.send(four_char_code("QUIT")));
        WIDGET* dialog = rig.top_dialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(text_of(dialog->get_property_value(four_char_code("titl"))), c.title);
        auto* container = dynamic_cast<CONTAINER*>(dialog);
        EXPECT_EQ(text_of(container->get_child_string(four_char_code("text"), STRING())), c.text);
        for (const auto& [button, reply] : c.replies) {
            WIDGET* shown = container->find_child(button);
            ASSERT_NE(shown, nullptr);
            EXPECT_TRUE(shown->is_visible());
            TYPED_VALUE click;
            // The event is read out of the button's click property and the button is not pressed,
            // so the check neither saves nor leaves the editor.
            ASSERT_TRUE(shown->get_property(four_char_code("clke"), click));
            EXPECT_EQ(click.as_property_list().get(four_char_code("evid")).as_unsigned_long(), reply);
        }
        EXPECT_EQ(screen->is_exit_question_pending(), c.pending);
        // No: the question goes, and so does the pending flag.
        close_top_modal();
        // With the dialog closed from outside, no button has sent its reply, so the event is sent
        // by hand. The pending flag has to be clear again before the next case looks at it.
        rig.send(four_char_code("NOEX"));
        EXPECT_FALSE(screen->is_exit_question_pending());
    }
    rig.world.editor.set_modified(false);
}

// [SECTION] INFO_SCREEN

TEST(INFO_SCREEN, a_fresh_start_hides_the_way_back_and_shows_the_about_page)
{
    EDITOR_SCREEN_RIG rig([] { return new INFO_SCREEN(INFO_SCREEN::START::FRESH); });
    auto* screen = dynamic_cast<INFO_SCREEN*>(rig.current());
    ASSERT_NE(screen, nullptr);
    WIDGET* back = screen->find_child(INFO_SCREEN::FINISHED);
    // The button is hidden, not left out: it must be found first, and only then be invisible.
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->is_visible());
    EXPECT_FALSE(screen->get_global(four_char_code("dbld")).as_bool());
    EXPECT_FALSE(screen->get_global(four_char_code("edop")).as_bool());
    EXPECT_TRUE(screen->get_global(four_char_code("edun")).as_bool());
    EXPECT_EQ(text_of(screen->get_global(four_char_code("addl"))), "Add");
    EXPECT_EQ(text_of(screen->get_global(four_char_code("dell"))), "Delete");
    EXPECT_TRUE(screen->get_bool_property(INFO_SCREEN::FRESH_START));
    // The pages carry their texts; the about page shows, titled.
    for (const uint32_t id : { INFO_SCREEN::ABOUT, INFO_SCREEN::DISCLAIMER, INFO_SCREEN::LEGAL }) {
        const std::string text = text_of(screen->find_child(id)->get_property_value(four_char_code("text")));
        EXPECT_GT(text.size(), 300u);
        // No "<%" may be left in the text that the page shows.
        EXPECT_EQ(text.find("<%"), std::string::npos) << text;
        EXPECT_NE(text.find("2006"), std::string::npos) << text;
    }
    EXPECT_TRUE(screen->find_child(INFO_SCREEN::ABOUT)->is_visible());
    EXPECT_FALSE(screen->find_child(INFO_SCREEN::LEGAL)->is_visible());
    EXPECT_EQ(text_of(screen->find_child(INFO_SCREEN::TITLE_BOX)->get_property_value(four_char_code("titl"))), "About");
}

TEST(INFO_SCREEN, shows_its_pages_titled_by_name_or_title)
{
    EDITOR_SCREEN_RIG rig([] { return new INFO_SCREEN(INFO_SCREEN::START::FRESH); });
    auto* screen = dynamic_cast<INFO_SCREEN*>(rig.current());
    ASSERT_NE(screen, nullptr);
    WIDGET* title_box = screen->find_child(INFO_SCREEN::TITLE_BOX);
    struct CASE {
        uint32_t page;
        bool shown;
        const char* title;
    };
    // The cases run in this order on one screen. The unknown page expects "Disclaimer" because the
    // case before it left that title, so moving a row changes what is expected.
    const CASE cases[] = {
        { INFO_SCREEN::LEGAL, true, "Legal Notices" },
        // The disclaimer page has no name: its title.
        { INFO_SCREEN::DISCLAIMER, true, "Disclaimer" },
        // No such page: nothing changes.
        { four_char_code("none"), false, "Disclaimer" },
        { INFO_SCREEN::ABOUT, true, "About" },
    };
    for (const CASE& c : cases) {
        EVENT show(GLOBAL_SCREEN::SHOW_PAGE, 0);
        show.set(four_char_code("id  "), TYPED_VALUE(c.page));
        // The message goes straight to the screen, so the result is the screen's own answer: true
        // for its three pages, false for 'none'.
        EXPECT_EQ(screen->handle_message(GLOBAL_SCREEN::SHOW_PAGE, show), c.shown);
        EXPECT_EQ(text_of(title_box->get_property_value(four_char_code("titl"))), c.title);
        // Counting over the three pages catches both a page left showing beside the new one and an
        // unknown id that hides them all.
        int32_t visible = 0;
        for (const uint32_t id : { INFO_SCREEN::ABOUT, INFO_SCREEN::DISCLAIMER, INFO_SCREEN::LEGAL })
            visible += screen->find_child(id)->is_visible() ? 1 : 0;
        EXPECT_EQ(visible, 1);
    }
}

// The editor screen replaces the info screen; from the editor the info
// screen comes again, and 'done' goes back to the editor. Rebuilt from the
// history the info screen shows the way back and counts a database as
// loaded.
TEST(INFO_SCREEN, opens_the_editor_and_goes_back_to_it)
{
    EDITOR_SCREEN_RIG rig([] { return new INFO_SCREEN(INFO_SCREEN::START::FRESH); });
    ASSERT_NE(dynamic_cast<INFO_SCREEN*>(rig.current()), nullptr);
    EXPECT_TRUE(rig.send(four_char_code("OPN?")));
    auto* editor = dynamic_cast<EDITOR_SCREEN*>(rig.current());
    ASSERT_NE(editor, nullptr);
    // Its start asked for a database, once.
    EXPECT_FALSE(editor->opens_load_dialog());
    EXPECT_NE(dynamic_cast<FILE_SELECT_DIALOG*>(rig.top_dialog()), nullptr);
    EXPECT_EQ(editor->get_kind(), 2u);
    // The way back to the info screen went with its saved state.
    EXPECT_EQ(rig.rig->client->get_history()->get_count(), 1);

    EVENT go(four_char_code("GOTO"), 0);
    SCREEN::make_goto_event(go, new INFO_SCREEN(INFO_SCREEN::START::FRESH));
    rig.rig->client->handle_event(go);
    // The rig is settled after the event and before current() is read, here and at the later
    // changes of screen.
    rig.rig->settle();
    ASSERT_NE(dynamic_cast<INFO_SCREEN*>(rig.current()), nullptr);
    EXPECT_TRUE(rig.send(four_char_code("done")));
    ASSERT_NE(dynamic_cast<EDITOR_SCREEN*>(rig.current()), nullptr);

    // Info, then the editor again; back from there rebuilds the info
    // screen from its saved state.
    SCREEN* const next_screens[] = { new INFO_SCREEN(INFO_SCREEN::START::FRESH), new EDITOR_SCREEN };
    for (SCREEN* next : next_screens) {
        EVENT to(four_char_code("GOTO"), 0);
        SCREEN::make_goto_event(to, next);
        rig.rig->client->handle_event(to);
        rig.rig->settle();
    }
    ASSERT_NE(dynamic_cast<EDITOR_SCREEN*>(rig.current()), nullptr);
    EVENT back(four_char_code("GOTO"), 0);
    SCREEN::make_history_goto_event(back, SCREEN_STATE_LIST::BACK, false);
    rig.rig->client->handle_event(back);
    rig.rig->settle();
    auto* rebuilt = dynamic_cast<INFO_SCREEN*>(rig.current());
    ASSERT_NE(rebuilt, nullptr);
    // The screen left behind was made with START::FRESH, yet the one rebuilt from its saved state
    // must not count as a fresh start; that is what brings the way back into view.
    EXPECT_FALSE(rebuilt->is_fresh_start());
    EXPECT_TRUE(rebuilt->find_child(INFO_SCREEN::FINISHED)->is_visible());
    EXPECT_TRUE(rebuilt->get_global(four_char_code("dbld")).as_bool());
}
