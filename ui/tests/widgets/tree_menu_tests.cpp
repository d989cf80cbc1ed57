// Tree menu: rows and indents, hit tests, clicks on marks and labels, keys
// and the saved state.
#include "ui/controls/tree_menu.h"

#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "ui/skin/appearance.h"
#include "ui/tests/skin_test_support.h"
#include "ui/tests/toolkit_test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr PROPERTY_CODE COLLAPSED = four_char_code("cola");

// Rows 16 high and marks 12 wide from pictures of the test's own skin; a
// tree at (0, 0): "Alpha", the open folder "Beta" (b1, b2) and the closed
// folder "Gamma" (g1).
class TREE_MENU_TEST : public SKIN_TEST {
protected:
    TREE_MENU_TEST()
    {
        write_picture("skin/graphics/tree_menu/item", 10, 16, 0xFF808080);
        write_picture("skin/graphics/tree_menu/expand", 12, 12, 0xFF000000);
        write_picture("skin/graphics/tree_menu/collapse", 12, 12, 0xFF000000);
        register_data_subfolder("skin");
        // The tree's shared pictures may hold another skin's already.
        reload_appearances();
        parent.logged = { code_of("itsl") };
        parent.on_message = [this](uint32_t id, EVENT& event) {
            if (id == code_of("itsl"))
                selections.push_back(event.get(four_char_code("slct")).as_unsigned_long());
        };
    }
    ~TREE_MENU_TEST() override
    {
        for (MENU_ITEM_SOURCE* source : sources)
            source->release();
        forget_all();
        reload_appearances();
    }
    TREE_MENU* make()
    {
        MENU_ITEM_SOURCE* source = new MENU_ITEM_SOURCE;
        source->add_reference();
        sources.push_back(source);
        source->add_item(STRING("Alpha"), code_of("alph"));
        MENU_ITEM_SOURCE* beta = source->add_submenu(STRING("Beta"), code_of("beta"));
        beta->add_item(STRING("b1"), code_of("bet1"));
        beta->add_item(STRING("b2"), code_of("bet2"));
        MENU_ITEM_SOURCE* gamma = source->add_submenu(STRING("Gamma"), code_of("gamm"));
        gamma->add_item(STRING("g1"), code_of("gam1"));
        gamma->set(COLLAPSED, TYPED_VALUE(true));
        TREE_MENU* tree = new TREE_MENU;
        tree->set_rectangle(RECTANGLE(0, 0, 200, 200));
        parent.add_child(tree, false, -1);
        tree->set_property(four_char_code("itms"), source->as_value());
        tree->send_init();
        tree->layout_nodes();
        return tree;
    }
    MENU_ITEM* node(TREE_MENU* tree, uint32_t id)
    {
        std::vector<MENU_ITEM_SOURCE*> pending { tree->get_contents() };
        while (!pending.empty()) {
            MENU_ITEM_SOURCE* level = pending.back();
            pending.pop_back();
            for (int32_t i = 0; i < level->item_count(); ++i) {
                MENU_ITEM* item = level->get_item(i);
                if (item->get_item_id() == id)
                    return item;
                if (item->has_submenu())
                    pending.push_back(static_cast<MENU_ITEM_SOURCE*>(item));
            }
        }
        return nullptr;
    }
    void click(TREE_MENU* tree, int16_t x, int16_t y)
    {
        EVENT move(four_char_code("msmv"), 0);
        move.set(four_char_code("posn"), TYPED_VALUE(COORDINATE(x, y)));
        tree->handle_event(move);
        EVENT clicked(four_char_code("clic"), 0);
        clicked.set(four_char_code("posn"), TYPED_VALUE(COORDINATE(x, y)));
        tree->handle_event(clicked);
        tree->layout_nodes();
    }
    void key(TREE_MENU* tree, int32_t code)
    {
        EVENT event(four_char_code("keyp"), 0);
        event.set(four_char_code("code"), TYPED_VALUE(code));
        tree->handle_event(event);
        tree->layout_nodes();
    }

    OFFERS log;
    LOGGING_CONTAINER parent { "parent", log };
    std::vector<MENU_ITEM_SOURCE*> sources;
    std::vector<uint32_t> selections;
};

} // namespace

TEST_F(TREE_MENU_TEST, open_folders_give_their_nodes_indented_rows_and_closed_ones_none)
{
    TREE_MENU* tree = make();
    EXPECT_EQ(tree->get_indent(), 12) << "no icons and a 12-pixel mark";
    EXPECT_EQ(tree->get_node_rectangle(node(tree, code_of("alph"))).top, 0);
    EXPECT_EQ(tree->get_node_rectangle(node(tree, code_of("beta"))).top, 16);
    EXPECT_EQ(tree->get_node_rectangle(node(tree, code_of("bet1"))).left, 12);
    EXPECT_EQ(tree->get_node_rectangle(node(tree, code_of("bet2"))).top, 48);
    EXPECT_EQ(tree->get_node_rectangle(node(tree, code_of("gamm"))).top, 64);
    EXPECT_EQ(tree->get_node_rectangle(node(tree, code_of("gam1"))).height, 0) << "a closed folder's node takes no row";
    struct HIT {
        int32_t y;
        uint32_t id;
    };
    const HIT hits[] = { { 0, code_of("alph") }, { 14, code_of("alph") }, { 15, 0 }, { 16, code_of("beta") },
        { 47, 0 }, { 48, code_of("bet2") }, { 79, 0 }, { 80, 0 } };
    for (const HIT& hit : hits) {
        MENU_ITEM* found = tree->node_at(hit.y);
        EXPECT_EQ(found ? found->get_item_id() : 0u, hit.id) << hit.y;
    }
}

// A label click on a folder enters it, open or closed, so that the node
// selected always stands in the folder picked; only the folder of the
// current node closes on it (and opens again).
TEST_F(TREE_MENU_TEST, a_mark_click_only_toggles_and_a_label_click_enters_or_closes_the_current_folder)
{
    TREE_MENU* tree = make();
    // Node x is 8 right of the tree's; Gamma's row starts at y 64.
    click(tree, 10, 70);
    EXPECT_FALSE(node(tree, code_of("gamm"))->get_bool(COLLAPSED));
    EXPECT_TRUE(selections.empty());
    click(tree, 10, 70);
    EXPECT_TRUE(node(tree, code_of("gamm"))->get_bool(COLLAPSED));
    click(tree, 60, 70);
    EXPECT_FALSE(node(tree, code_of("gamm"))->get_bool(COLLAPSED));
    EXPECT_EQ(selections, (std::vector<uint32_t> { code_of("gam1") }));
    EXPECT_EQ(tree->get_current_node(), node(tree, code_of("gam1")));
    // The open Beta, picked while Gamma's node is current: entered, open.
    click(tree, 60, 20);
    EXPECT_FALSE(node(tree, code_of("beta"))->get_bool(COLLAPSED));
    EXPECT_EQ(selections, (std::vector<uint32_t> { code_of("gam1"), code_of("bet1") }));
    EXPECT_EQ(tree->get_current_node(), node(tree, code_of("bet1")));
    // Beta again, now the folder of the current node: it closes, and the
    // selection stays in it.
    click(tree, 60, 20);
    EXPECT_TRUE(node(tree, code_of("beta"))->get_bool(COLLAPSED));
    EXPECT_EQ(selections.size(), 2u);
    EXPECT_EQ(tree->get_current_node(), node(tree, code_of("bet1")));
    EXPECT_TRUE(tree->shows_as_selected(*node(tree, code_of("beta"))));
    click(tree, 60, 20);
    EXPECT_FALSE(node(tree, code_of("beta"))->get_bool(COLLAPSED));
    EXPECT_EQ(selections.size(), 2u);
    click(tree, 60, 2);
    EXPECT_EQ(selections, (std::vector<uint32_t> { code_of("gam1"), code_of("bet1"), code_of("alph") }));
    EXPECT_TRUE(node(tree, code_of("alph"))->get_bool(four_char_code("tick")));
}

TEST_F(TREE_MENU_TEST, keys_walk_the_nodes_in_display_order)
{
    TREE_MENU* tree = make();
    struct STEP {
        int32_t code;
        uint32_t current;
    };
    // Selecting a folder enters it, opened if need be; the folder of the
    // current node closes instead, the selection staying in it.
    const STEP steps[] = {
        { 8, code_of("alph") },  // Home
        { 14, code_of("alph") }, // Up on the first node changes nothing
        { 15, code_of("bet1") }, // Down onto the open Beta enters it
        { 15, code_of("bet2") },
        { 12, code_of("bet2") }, // Left onto Beta, the current node's folder, closes it
        { 13, code_of("bet2") }, // Right on a leaf does nothing
        { 15, code_of("gam1") }, // Down onto the closed Gamma opens and enters it
        { 14, code_of("gam1") }, // Up onto Gamma closes it
        { 8, code_of("alph") },  // Home
        { 15, code_of("bet1") }, // Down onto the closed Beta opens and enters it
        { 9, code_of("gam1") },  // End: the last node, Gamma, opened and entered
        { 15, code_of("gam1") }, // Down on the last node does nothing
        { 4, code_of("gam1") },  // Return: nothing more to do
    };
    for (const STEP& step : steps) {
        key(tree, step.code);
        ASSERT_NE(tree->get_current_node(), nullptr) << step.code;
        EXPECT_EQ(tree->get_current_node()->get_item_id(), step.current) << step.code;
    }
}

TEST_F(TREE_MENU_TEST, the_state_round_trips_onto_a_fresh_tree)
{
    TREE_MENU* first = make();
    click(first, 10, 20); // close Beta by its mark
    click(first, 60, 35); // open Gamma, now on the third row, and enter it
    const TYPED_VALUE state = first->get_property_value(four_char_code("stat"));
    EXPECT_EQ(first->get_property_value(four_char_code("slct")).as_unsigned_long(), code_of("gam1"));
    selections.clear();
    TREE_MENU* second = make();
    second->set_property(four_char_code("stat"), state);
    EXPECT_TRUE(node(second, code_of("beta"))->get_bool(COLLAPSED));
    EXPECT_FALSE(node(second, code_of("gamm"))->get_bool(COLLAPSED));
    EXPECT_EQ(second->get_current_node(), node(second, code_of("gam1")));
    EXPECT_EQ(selections, (std::vector<uint32_t> { code_of("gam1") }));
}
