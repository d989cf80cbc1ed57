// The club preferences page on the sample database, laid out by the skin:
// the rivals shown and marked for the first club, the group picked kept
// from club to club, an id that is no group remembered without moving the
// mark, the club handed to the pages of hidden groups too, and the page
// without a tree or a database.
#include "database/code/records/clubs/club.h"
#include "database/code/records/people/relationship.h"
#include "database/editor/panels/clubs/club_preferences_panel.h"
#include "database/editor/panels/shared/relationships_panel.h"
#include "database/editor/panels/tests/sample_page_test_support.h"
#include "database/editor/setters/list_value_setter_list.h"
#include "tqos/properties/typed_list.h"
#include "ui/controls/table.h"
#include "ui/controls/tree_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr uint32_t GROUPS[] = { CLUB_PREFERENCES_PANEL::FAVOURITES, CLUB_PREFERENCES_PANEL::CLUBS,
    CLUB_PREFERENCES_PANEL::DISLIKES, CLUB_PREFERENCES_PANEL::RIVALS };

constexpr int8_t FAVOURITE_CLUB = 3;
constexpr int8_t RIVAL_CLUB = 5;
constexpr int8_t CLUB_TARGET = 1;

class CLUB_PREFERENCES_PAGE : public SAMPLE_PAGE_TEST<CLUB_PREFERENCES_PANEL> {
protected:
    CLUB* club(int32_t index)
    {
        return dynamic_cast<CLUB*>(world.database.get_table(RECORD_TYPE_CLUB)->get_record(index));
    }
    void add_relationship(CLUB* owner, CLUB* target, int8_t kind)
    {
        TYPED_LIST data;
        make_relationship_data(data, -1, target, kind, CLUB_TARGET, 100);
        TYPED_VALUE value(data);
        ASSERT_TRUE(set_container_relationship(world.editor, owner, &value, true));
    }
    int32_t count_of(const CLUB* owner, int8_t kind)
    {
        int32_t count = 0;
        for (int32_t i = 0; i < owner->get_relationship_count(); ++i)
            if (const RELATIONSHIP* entry = owner->get_relationship_at(i); entry->type == uint8_t(kind) && entry->get_target())
                ++count;
        return count;
    }
    // The ids of the groups that are visible.
    std::vector<uint32_t> shown_groups()
    {
        std::vector<uint32_t> out;
        for (uint32_t id : GROUPS)
            if (WIDGET* group = page->find_child(id); group && group->is_visible())
                out.push_back(id);
        return out;
    }
    TREE_MENU* tree() { return dynamic_cast<TREE_MENU*>(page->find_child(CLUB_PREFERENCES_PANEL::TREE)); }
    uint32_t mark()
    {
        const MENU_ITEM* node = tree() ? tree()->get_current_node() : nullptr;
        return node ? node->get_item_id() : 0;
    }
    // The user picks the entry in the tree, which marks it and tells the
    // page.
    void choose_group(uint32_t id)
    {
        MENU_ITEM_SOURCE* entries = tree()->get_contents();
        tree()->select_node(entries->get_item(entries->index_of_id(id)), false, false);
    }
    RELATIONSHIPS_PANEL* relationships(const char* id)
    {
        return dynamic_cast<RELATIONSHIPS_PANEL*>(child(id));
    }
    // The rows of the page's list.
    int32_t row_count(const char* id)
    {
        TABLE* list = relationships(id)->get_list();
        return list->get_row_count() - list->to_absolute(0);
    }
};

} // namespace

TEST_F(CLUB_PREFERENCES_PAGE, shows_and_marks_the_rivals_after_the_first_club_and_keeps_a_choice_across_clubs)
{
    EXPECT_EQ(page->get_property_value(CLUB_PREFERENCES_PANEL::SHOWN_PAGE).as_unsigned_long(),
        CLUB_PREFERENCES_PANEL::RIVALS);
    EXPECT_TRUE(shown_groups().empty()) << "nothing shown before a club";

    show(club(0));
    EXPECT_EQ(shown_groups(), std::vector<uint32_t> { CLUB_PREFERENCES_PANEL::RIVALS });
    EXPECT_EQ(mark(), CLUB_PREFERENCES_PANEL::RIVALS);

    choose_group(CLUB_PREFERENCES_PANEL::DISLIKES);
    EXPECT_EQ(shown_groups(), std::vector<uint32_t> { CLUB_PREFERENCES_PANEL::DISLIKES });
    show(club(1));
    EXPECT_EQ(shown_groups(), std::vector<uint32_t> { CLUB_PREFERENCES_PANEL::DISLIKES });
    EXPECT_EQ(mark(), CLUB_PREFERENCES_PANEL::DISLIKES);
    EXPECT_EQ(page->get_property_value(CLUB_PREFERENCES_PANEL::SHOWN_PAGE).as_unsigned_long(),
        CLUB_PREFERENCES_PANEL::DISLIKES);
    // Both pages of the group are shown, one above the other.
    EXPECT_TRUE(child("cdsc")->is_visible());
    EXPECT_TRUE(child("cdss")->is_visible());
}

TEST_F(CLUB_PREFERENCES_PAGE, an_id_that_is_no_group_is_remembered_and_leaves_the_mark)
{
    show(club(0));
    choose_group(CLUB_PREFERENCES_PANEL::CLUBS);
    struct CASE {
        const char* id;
        // The groups visible afterwards.
        std::vector<uint32_t> shown;
        // The widget shown by the id, and its sibling hidden, if any.
        const char* shown_widget;
        const char* hidden_sibling;
    };
    const CASE cases[] = {
        { "xyzw", { CLUB_PREFERENCES_PANEL::CLUBS }, nullptr, nullptr },
        // The slot of the disliked staff inside the hidden dislikes group:
        // shown among its siblings, the group itself left as it was.
        { "dsls", { CLUB_PREFERENCES_PANEL::CLUBS }, "dsls", "dslc" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_TRUE(page->set_property(CLUB_PREFERENCES_PANEL::SHOWN_PAGE, TYPED_VALUE(code_of(c.id))));
        EXPECT_EQ(page->get_property_value(CLUB_PREFERENCES_PANEL::SHOWN_PAGE).as_unsigned_long(), code_of(c.id));
        EXPECT_EQ(mark(), CLUB_PREFERENCES_PANEL::CLUBS);
        EXPECT_EQ(shown_groups(), c.shown);
        if (c.shown_widget) {
            EXPECT_TRUE(child(c.shown_widget)->is_visible());
            EXPECT_FALSE(child(c.hidden_sibling)->is_visible());
        }
    }
    // The next club shows the remembered id again, the mark still where it
    // was.
    show(club(1));
    EXPECT_EQ(page->get_property_value(CLUB_PREFERENCES_PANEL::SHOWN_PAGE).as_unsigned_long(), code_of("dsls"));
    EXPECT_EQ(mark(), CLUB_PREFERENCES_PANEL::CLUBS);
}

TEST_F(CLUB_PREFERENCES_PAGE, pages_of_hidden_groups_get_the_club_and_show_it_when_their_group_is_picked)
{
    CLUB* first = club(0);
    CLUB* second = club(1);
    const int32_t first_rivals = count_of(first, RIVAL_CLUB);
    const int32_t first_favourites = count_of(first, FAVOURITE_CLUB);
    const int32_t second_rivals = count_of(second, RIVAL_CLUB);
    const int32_t second_favourites = count_of(second, FAVOURITE_CLUB);
    ASSERT_NE(first_rivals + 1, second_rivals) << "the lists tell the clubs apart";
    add_relationship(first, club(5), RIVAL_CLUB);
    add_relationship(second, club(3), FAVOURITE_CLUB);
    add_relationship(second, club(4), FAVOURITE_CLUB);
    show(first);
    EXPECT_EQ(row_count("crvc"), first_rivals + 1) << "the group shown is filled for the club";

    show(second);
    for (const char* id : { "crvc", "cfvc", "cfvs", "cdsc", "cdss" })
        EXPECT_EQ(relationships(id)->get_owner(), second) << id;
    EXPECT_EQ(row_count("crvc"), second_rivals);
    choose_group(CLUB_PREFERENCES_PANEL::CLUBS);
    EXPECT_EQ(row_count("cfvc"), second_favourites + 2);

    // Back to the first club while the favourite clubs are shown.
    show(first);
    EXPECT_EQ(row_count("cfvc"), first_favourites);
}

TEST_F(CLUB_PREFERENCES_PAGE, a_choice_while_no_database_is_loaded_changes_nothing)
{
    show(club(0));
    world.editor.set_loaded(false);
    choose_group(CLUB_PREFERENCES_PANEL::FAVOURITES);
    EXPECT_EQ(page->get_property_value(CLUB_PREFERENCES_PANEL::SHOWN_PAGE).as_unsigned_long(),
        CLUB_PREFERENCES_PANEL::RIVALS);
    EXPECT_EQ(shown_groups(), std::vector<uint32_t> { CLUB_PREFERENCES_PANEL::RIVALS });
    world.editor.set_loaded(true);
}

TEST(CLUB_PREFERENCES_PANEL, without_a_tree_the_groups_still_switch)
{
    REGISTERED_CLASSES classes;
    CLUB_PREFERENCES_PANEL page;
    std::vector<CONTAINER*> groups;
    for (uint32_t id : GROUPS) {
        auto* group = new CONTAINER;
        group->set_id(id);
        page.add_child(group, false, -1);
        groups.push_back(group);
    }
    page.set_record(TYPED_VALUE(static_cast<const void*>(nullptr)));
    EXPECT_TRUE(groups[3]->is_visible());
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_FALSE(groups[size_t(i)]->is_visible()) << i;
    ASSERT_TRUE(page.set_property(CLUB_PREFERENCES_PANEL::SHOWN_PAGE, TYPED_VALUE(CLUB_PREFERENCES_PANEL::FAVOURITES)));
    EXPECT_TRUE(groups[0]->is_visible());
    EXPECT_FALSE(groups[3]->is_visible());
    TYPED_VALUE layout;
    page.get_layout_name(layout);
    EXPECT_EQ(plain_text(layout.as_string()), "club preferences");
}
