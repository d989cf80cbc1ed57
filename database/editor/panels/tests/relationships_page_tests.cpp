// The relationships page and the preferred nations page on the sample
// database, laid out by the skin: the six kinds with their targets and
// questions, new entries at 100, entries of other kinds hidden but counted
// in positions, ratings, removal as an undo step, and the entries picked
// together or cleared together as one; and the preference tree handing
// every page the person.
#include "database/code/records/clubs/club.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/people/person.h"
#include "database/code/records/people/relationship.h"
#include "database/editor/panels/people/person_preferences_panel.h"
#include "database/editor/panels/shared/relationships_panel.h"
#include "database/editor/panels/tests/sample_page_test_support.h"
#include "database/editor/setters/list_value_setter_list.h"
#include "database/editor/widget_property_codes.h"
#include "tqos/properties/typed_list.h"
#include "ui/controls/table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A person's favourite clubs page.
class RELATIONSHIPS_PAGE : public SAMPLE_PAGE_TEST<RELATIONSHIPS_PANEL> {
protected:
    void SetUp() override
    {
        SAMPLE_PAGE_TEST::SetUp();
        page->set_property(RELATIONSHIPS_PANEL::OWNER_TYPE, TYPED_VALUE("person"));
        page->set_property(RELATIONSHIPS_PANEL::RELATIONSHIP_TYPE, TYPED_VALUE("favourite_club"));
        person = first_record<PERSON>(world.database, RECORD_TYPE_PERSON, [](PERSON& candidate) {
            return candidate.as_actual_person() && candidate.get_relationship_count() == 0;
        });
        ASSERT_NE(person, nullptr);
        show_again();
    }
    void show_again() { show_exclusively(person); }
    // The ids of the list's rows, in row order.
    std::vector<int32_t> row_ids()
    {
        std::vector<int32_t> out;
        TABLE* table = page->get_list();
        for (int32_t row = 0; row < table->get_row_count() - table->to_absolute(0); ++row) {
            TYPED_VALUE id;
            table->get_row_property(row, widget_property::ITEM_ID, id);
            out.push_back(id.as_char());
        }
        return out;
    }
    std::vector<int32_t> levels()
    {
        std::vector<int32_t> out;
        for (int32_t i = 0; i < person->get_relationship_count(); ++i)
            out.push_back(person->get_relationship(i)->level);
        return out;
    }

    PERSON* person = nullptr;
};

} // namespace

TEST(RELATIONSHIPS_PANEL, each_kind_has_its_targets_and_clear_question)
{
    REGISTERED_CLASSES classes;
    struct CASE {
        const char* type;
        int8_t relation_kind;
        int8_t target_kind;
        const char* question;
    };
    const CASE cases[] = {
        { "favourite_club", 3, 1, "Are you sure you want to clear all favourite clubs?" },
        { "disliked_club", 4, 1, "Are you sure you want to clear all disliked clubs?" },
        { "favourite_staff", 1, 3, "Are you sure you want to clear all favourite staff?" },
        { "disliked_staff", 2, 3, "Are you sure you want to clear all disliked staff?" },
        { "rival_club", 5, 1, "Are you sure you want to clear all rival clubs?" },
        { "rival_nation", 6, 2, "Are you sure you want to clear all rival nations?" },
        { "best_friend", 0, 0, "" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.type);
        RELATIONSHIPS_PANEL page;
        page.set_property(RELATIONSHIPS_PANEL::RELATIONSHIP_TYPE, TYPED_VALUE(c.type));
        EXPECT_EQ(page.get_relation_kind(), c.relation_kind);
        EXPECT_EQ(page.get_target_kind(), c.target_kind);
        EXPECT_EQ(plain_text(page.get_clear_question()), c.question);
    }
    const std::pair<const char*, int32_t> owners[] = { { "person", 0 }, { "club", 1 }, { "nation", 2 }, { "team", -1 } };
    for (const auto& [text, code] : owners) {
        RELATIONSHIPS_PANEL page;
        page.set_property(RELATIONSHIPS_PANEL::OWNER_TYPE, TYPED_VALUE(text));
        EXPECT_EQ(page.get_owner_type(), code) << text;
    }
}

TEST_F(RELATIONSHIPS_PAGE, new_entries_start_at_100_and_other_kinds_count_in_positions)
{
    // An entry of another kind first: it is not listed, but it holds
    // position 0.
    const DATABASE_TABLE_BASE* clubs = world.database.get_table(RECORD_TYPE_CLUB);
    TYPED_LIST disliked;
    make_relationship_data(disliked, -1, clubs->get_record(0), 4, 1, 100);
    TYPED_VALUE value(disliked);
    ASSERT_TRUE(set_person_relationship(world.editor, person, &value, true));
    show_again();
    EXPECT_TRUE(row_ids().empty());

    // Two picked in one dialog, a third one already there, and one the
    // picker answers when nothing was picked.
    EXPECT_TRUE(page->add_entries({ 1, 2, -1 }));
    EXPECT_EQ(row_ids(), (std::vector<int32_t> { 1, 2 }));
    EXPECT_EQ(levels(), (std::vector<int32_t> { 100, 100, 100 }));
    EXPECT_EQ(person->get_relationship(1)->get_target(), clubs->get_record(1));
    EXPECT_EQ(person->get_relationship(1)->type, 3);
    EXPECT_FALSE(page->add_entries({ 1 })) << "the same club again is refused";
    EXPECT_EQ(person->get_relationship_count(), 3);

    // A rating is stored as typed; a text that is no rating is not.
    EXPECT_TRUE(page->set_rating(2, STRING("35")));
    EXPECT_FALSE(page->set_rating(2, STRING("135")));
    EXPECT_EQ(levels(), (std::vector<int32_t> { 100, 100, 35 }));
}

// Three records picked together are one step, and so is the list cleared
// with one answer: one undo gives back all three, in their places. Each
// entry was a step of its own, so that an undo gave back one of them.
TEST_F(RELATIONSHIPS_PAGE, three_entries_picked_together_or_cleared_together_are_one_step)
{
    const int32_t before_adding = steps();
    ASSERT_TRUE(page->add_entries({ 3, 4, 5 }));
    EXPECT_EQ(steps(), before_adding + 1) << "the three picked are added in one step";
    std::vector<const DATABASE_RECORD*> targets;
    for (int32_t i = 0; i < person->get_relationship_count(); ++i)
        targets.push_back(person->get_relationship(i)->get_target());
    ASSERT_EQ(targets.size(), 3u);
    const int32_t before = steps();
    // No to the question sends 'NONE': nothing changes.
    page->get_pending_reply().remember(four_char_code("clec"), *person, 0);
    tell("NONE", TYPED_VALUE(true));
    EXPECT_EQ(person->get_relationship_count(), 3);

    tell("clec", TYPED_VALUE(true));
    EXPECT_EQ(person->get_relationship_count(), 0);
    EXPECT_TRUE(row_ids().empty());
    EXPECT_EQ(steps(), before + 1) << "the list cleared in one step";
    ASSERT_TRUE(world.editor.undo());
    ASSERT_EQ(person->get_relationship_count(), 3) << "one undo gives back every entry";
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(person->get_relationship(i)->get_target(), targets[size_t(i)]) << "in its place " << i;
    ASSERT_TRUE(world.editor.undo());
    EXPECT_EQ(person->get_relationship_count(), 0) << "and the next undo the three added";
}

TEST_F(RELATIONSHIPS_PAGE, remove_takes_the_first_selected_row_only)
{
    ASSERT_TRUE(page->add_entries({ 3, 4, 5 }));
    TABLE* table = page->get_list();
    table->select_row(1, true);
    table->toggle_row_selection(table->to_absolute(2), true, false, true);
    ASSERT_EQ(table->count_selected_rows(), 2);
    TYPED_VALUE first_selected;
    ASSERT_TRUE(table->get_row_property(table->get_first_selected_row(), widget_property::ITEM_ID, first_selected));
    const int32_t other_selected = first_selected.as_char() == 1 ? 2 : 1;
    const DATABASE_RECORD* kept = person->get_relationship(other_selected)->get_target();
    const DATABASE_RECORD* gone = person->get_relationship(first_selected.as_char())->get_target();
    tell("remv", TYPED_VALUE(true));
    ASSERT_EQ(person->get_relationship_count(), 2) << "only one row went";
    for (int32_t i = 0; i < 2; ++i)
        EXPECT_NE(person->get_relationship(i)->get_target(), gone);
    EXPECT_TRUE(person->get_relationship(0)->get_target() == kept || person->get_relationship(1)->get_target() == kept);
}

TEST_F(RELATIONSHIPS_PAGE, the_preferred_nations_page_stores_nations_of_kind_9_at_100)
{
    PERSON_PREFERENCE_NATION_PANEL* nations = rig.make<PERSON_PREFERENCE_NATION_PANEL>();
    ASSERT_NE(nations, nullptr);
    rig.root.send_init();
    nations->set_record(TYPED_VALUE(static_cast<const void*>(person)));
    EXPECT_EQ(plain_text(nations->get_clear_question()), "Are you sure you want to clear all nationalities?");
    ASSERT_TRUE(nations->add_entries({ 0, 1, 2 }));
    ASSERT_EQ(person->get_relationship_count(), 3);
    const DATABASE_TABLE_BASE* table = world.database.get_table(RECORD_TYPE_NATION);
    for (int32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const RELATIONSHIP* entry = person->get_relationship(i);
        EXPECT_EQ(entry->get_target(), table->get_record(i));
        EXPECT_EQ(entry->type, 9);
        EXPECT_EQ(entry->target_kind, 2);
        EXPECT_EQ(entry->level, 100);
    }
    EXPECT_EQ(nations->get_list()->get_row_count() - nations->get_list()->to_absolute(0), 3);
    // The favourite clubs page shows none of them.
    show_again();
    EXPECT_TRUE(row_ids().empty());
}

TEST_F(RELATIONSHIPS_PAGE, the_preference_tree_hands_every_page_the_person_and_shows_its_page_again)
{
    auto* tree = rig.make<PERSON_PREFERENCES_PANEL>();
    ASSERT_NE(tree, nullptr);
    rig.root.send_init();
    tree->set_property(PAGE_TREE_PANEL::SHOWN_PAGE, TYPED_VALUE(four_char_code("ppdc")));
    TYPED_LIST disliked;
    make_relationship_data(disliked, -1, world.database.get_table(RECORD_TYPE_CLUB)->get_record(0), 4, 1, 100);
    TYPED_VALUE value(disliked);
    ASSERT_TRUE(set_person_relationship(world.editor, person, &value, true));

    tree->set_record(TYPED_VALUE(static_cast<const void*>(person)));
    auto* shown = dynamic_cast<RELATIONSHIPS_PANEL*>(tree->find_child(four_char_code("ppdc")));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->get_owner(), person);
    EXPECT_EQ(shown->get_list()->get_row_count() - shown->get_list()->to_absolute(0), 1) << "rebuilt for him";
    auto* favourite = dynamic_cast<RELATIONSHIPS_PANEL*>(tree->find_child(four_char_code("ppfc")));
    ASSERT_NE(favourite, nullptr);
    EXPECT_EQ(favourite->get_owner(), person);
    EXPECT_EQ(tree->get_page(), four_char_code("ppdc"));

    // A null person reaches the pages, and no page is shown again.
    tree->set_record(TYPED_VALUE(static_cast<const void*>(nullptr)));
    EXPECT_EQ(shown->get_owner(), nullptr);
    EXPECT_EQ(shown->get_list()->get_row_count() - shown->get_list()->to_absolute(0), 1);
}
