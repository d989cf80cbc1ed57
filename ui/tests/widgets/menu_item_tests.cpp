// Menu items and their contents: building, ordering, ticks and choices.
#include "ui/controls/menu_item.h"

#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "ui/tests/toolkit_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds menu contents in memory, without opening a menu, and checks the items, their order and
// their ticks. Contents are reference counted, so the tests hold them in a HELD_SOURCE and use the
// raw item pointers only while it lives. Optional behaviour such as groups, exclusive ticks or
// merging is switched on by properties set on an item or on the contents, which later calls then
// read.
constexpr PROPERTY_CODE TICK = four_char_code("tick");
constexpr PROPERTY_CODE GROUP = four_char_code("grup");
constexpr PROPERTY_CODE TEXT = four_char_code("text");

// The texts of the items, "-" for a separator.
std::vector<std::string> texts_of(const MENU_ITEM_SOURCE& source)
{
    std::vector<std::string> texts;
    for (int32_t i = 0; i < source.item_count(); ++i) {
        const MENU_ITEM* item = source.get_item(i);
        if (item->is_separator()) {
            texts.push_back("-");
            continue;
        }
        std::string text;
        const STRING units = item->get_text();
        // Narrowing each unit to a char keeps ASCII texts intact, which is what these tests use;
        // other characters would be cut.
        for (char16_t c : units.view())
            text += char(c);
        texts.push_back(text);
    }
    return texts;
}

// A source held the way a menu holds it, so that it is freed at the end.
struct HELD_SOURCE {
    HELD_SOURCE() : source(new MENU_ITEM_SOURCE) { }
    MENU_ITEM_SOURCE& operator*() const { return *source; }
    MENU_ITEM_SOURCE* operator->() const { return source.get(); }
    MENU_ITEM_SOURCE_REF source;
};

} // namespace

TEST(MENU_ITEM_SOURCE, separators_are_never_doubled_and_never_first_unless_forced)
{
    HELD_SOURCE menu;
    menu->add_separator();
    EXPECT_EQ(menu->item_count(), 0);
    menu->add_item("Open", code_of("open"));
    menu->add_separator();
    menu->add_separator();
    // The second separator in a row is dropped, but a single one at the end stays.
    EXPECT_EQ(texts_of(*menu), (std::vector<std::string> { "Open", "-" }));

    HELD_SOURCE forced;
    forced->add_separator(true);
    EXPECT_EQ(texts_of(*forced), (std::vector<std::string> { "-" }));
}

TEST(MENU_ITEM_SOURCE, lookups_answer_minus_one_or_null_when_nothing_is_there)
{
    HELD_SOURCE menu;
    EXPECT_EQ(menu->index_of_id(code_of("open")), -1);
    EXPECT_EQ(menu->get_item(0), nullptr);
    EXPECT_FALSE(menu->remove_item(0));
    EXPECT_EQ(menu->find_item_by_text(TEXT, TYPED_VALUE("Open"), 0, true, true, 0, true), nullptr);

    menu->add_item("Open", code_of("open"));
    menu->add_item("Save", code_of("save"));
    EXPECT_EQ(menu->index_of_id(code_of("save")), 1);
    EXPECT_EQ(menu->index_of_id(code_of("quit")), -1);
    // Two items make 0 and 1 the valid indices. -1 is also what index_of_id answers for an unknown
    // id, so that answer can be passed straight on and gives null.
    EXPECT_EQ(menu->get_item(2), nullptr);
    EXPECT_EQ(menu->get_item(-1), nullptr);
}

TEST(MENU_ITEM_SOURCE, an_item_added_with_addb_comes_first_and_has_no_event)
{
    HELD_SOURCE menu;
    menu->add_item("Second", code_of("secn"), code_of("SAVE"));
    // ADD_AT_FRONT takes the place of the event argument, which is why such an item cannot be
    // given an event here. The last argument ends up under 'sect'.
    MENU_ITEM* first = menu->add_item("First", code_of("frst"), MENU_ITEM_SOURCE::ADD_AT_FRONT, code_of("sect"));
    EXPECT_EQ(menu->get_item(0), first);
    EXPECT_FALSE(first->has(four_char_code("evid")));
    EXPECT_EQ(first->get(four_char_code("sect")).as_unsigned_long(), code_of("sect"));
    EXPECT_EQ(menu->get_item(1)->get(four_char_code("evid")).as_unsigned_long(), code_of("SAVE"));
    EXPECT_FALSE(menu->is_sorted());
}

TEST(MENU_ITEM_SOURCE, sorting_by_runs_keeps_separators_and_submenus_in_place)
{
    HELD_SOURCE menu;
    menu->add_item("B", 1);
    menu->add_item("A", 2);
    menu->add_separator();
    menu->add_item("D", 3);
    menu->add_item("C", 4);
    // add_submenu returns the new submenu, so "inner" goes into it and not into the menu being
    // sorted.
    menu->add_submenu("Z", 5)->add_item("inner", 9);
    menu->add_item("Y", 6);
    menu->add_item("X", 7);
    // With -1 and -1 the sort covers the whole contents. The separator and the submenu divide them
    // into the runs B A, D C and Y X, and each run is sorted by itself. One sort over everything
    // would carry items across the separator.
    menu->sort_items(-1, -1, true);
    EXPECT_EQ(texts_of(*menu), (std::vector<std::string> { "A", "B", "-", "C", "D", "Z", "X", "Y" }));

    menu->sort_items(-1, -1, false);
    EXPECT_TRUE(menu->is_sorted());
}

TEST(MENU_ITEM, keys_compare_ordinally_and_equal_keys_by_id_without_overflow)
{
    struct CASE {
        const char* first_text;
        // Null leaves 'stxt' unset, and the item's text is then its key.
        const char* first_sort;
        int32_t first_id;
        const char* second_text;
        int32_t second_id;
        int sign;
    };
    const CASE cases[] = {
        { "x", "a", 1, "B", 2, 1 },       // 'a' (0x61) after 'B' (0x42): ordinal, not alphabetical
        { "B", nullptr, 1, "a", 2, -1 },
        { "", nullptr, 1, "A", 2, -1 },   // the empty key first
        { "Ab", nullptr, 1, "A", 2, 1 },  // a prefix first
        { "Same", nullptr, 5, "Same", 9, -1 },
        { "Same", nullptr, 9, "Same", 5, 1 },
        { "Same", nullptr, 7, "Same", 7, 0 },
        // A subtraction of these ids overflows 32 bits and gets the sign wrong.
        { "Same", nullptr, INT32_MIN, "Same", 1, -1 },
        { "Same", nullptr, INT32_MAX, "Same", -1, 1 },
    };
    for (const CASE& c : cases) {
        // The ids are stored unsigned but must compare as signed. INT32_MIN goes in as 0x80000000,
        // which an unsigned comparison would put after 1 instead of before it.
        MENU_ITEM_BASIC first(STRING(c.first_text), uint32_t(c.first_id));
        if (c.first_sort)
            first.set(four_char_code("stxt"), TYPED_VALUE(c.first_sort));
        MENU_ITEM_BASIC second(STRING(c.second_text), uint32_t(c.second_id));
        const int32_t result = first.compare(second);
        // Only the sign of the result counts, so its size is folded away before the check.
        const int sign = result < 0 ? -1 : result > 0 ? 1 : 0;
        EXPECT_EQ(sign, c.sign) << c.first_text << " against " << c.second_text;
    }
}

TEST(MENU_ITEM, separators_and_empty_submenus_are_never_enabled)
{
    MENU_ITEM_SEPARATOR separator;
    EXPECT_FALSE(separator.is_enabled());
    EXPECT_TRUE(separator.is_visible());
    separator.set(four_char_code("hidn"), TYPED_VALUE(true));
    EXPECT_FALSE(separator.is_visible());

    HELD_SOURCE menu;
    MENU_ITEM_SOURCE* submenu = menu->add_submenu("More", 9);
    EXPECT_FALSE(submenu->is_enabled());
    // The answer follows the contents at the time of the call: one item is enough to enable the
    // submenu, until 'disa' overrules it below.
    submenu->add_item("One", 1);
    EXPECT_TRUE(submenu->is_enabled());
    submenu->set(four_char_code("disa"), TYPED_VALUE(true));
    EXPECT_FALSE(submenu->is_enabled());
}

TEST(MENU_ITEM_SOURCE, an_exclusive_tick_reaches_submenus_but_only_within_its_group)
{
    HELD_SOURCE menu;
    MENU_ITEM* a = menu->add_item("A", 1);
    MENU_ITEM* b = menu->add_item("B", 2);
    MENU_ITEM* other_group = menu->add_item("C", 3);
    MENU_ITEM_SOURCE* submenu = menu->add_submenu("Sub", 4);
    MENU_ITEM* inner = submenu->add_item("D", 5);
    MENU_ITEM* ungrouped = menu->add_item("E", 6);
    MENU_ITEM* ungrouped_inner = submenu->add_item("F", 7);
    // Group 1 holds a, b and, one level down, inner. The two ungrouped items keep no group at all,
    // which differs from being in group 2.
    for (MENU_ITEM* item : { a, b, inner })
        item->set(GROUP, TYPED_VALUE(int32_t(1)));
    other_group->set(GROUP, TYPED_VALUE(int32_t(2)));
    // Everything starts out ticked, so that each tick the call clears shows up below, and so does
    // each one it must leave alone.
    for (MENU_ITEM* item : { a, b, other_group, inner, ungrouped, ungrouped_inner })
        item->set(TICK, TYPED_VALUE(true));

    menu->tick_exclusively(b);
    EXPECT_FALSE(a->get_bool(TICK));
    EXPECT_TRUE(b->get_bool(TICK));
    EXPECT_FALSE(inner->get_bool(TICK));
    EXPECT_TRUE(other_group->get_bool(TICK));
    EXPECT_TRUE(ungrouped->get_bool(TICK));

    // Without a group: every other item without one.
    menu->tick_exclusively(ungrouped);
    EXPECT_TRUE(ungrouped->get_bool(TICK));
    EXPECT_FALSE(ungrouped_inner->get_bool(TICK));
    EXPECT_TRUE(b->get_bool(TICK));
    // Null has to be accepted; no tick is checked after it.
    menu->tick_exclusively(nullptr);
}

TEST(MENU_ITEM, choosing_toggles_the_text_and_ticks)
{
    HELD_SOURCE menu;
    MENU_ITEM* toggle = menu->add_item("Show grid", 1);
    toggle->set(four_char_code("togt"), TYPED_VALUE("Hide grid"));
    // The first choice has to keep the text it replaces, since the second brings it back.
    toggle->apply_choice(*menu);
    EXPECT_EQ(toggle->get_text(), STRING("Hide grid"));
    toggle->apply_choice(*menu);
    EXPECT_EQ(toggle->get_text(), STRING("Show grid"));

    // Auto tick wins over the exclusive tick: the others stay as they were.
    MENU_ITEM* both = menu->add_item("Both", 2);
    MENU_ITEM* neighbour = menu->add_item("Neighbour", 3);
    both->set(four_char_code("atck"), TYPED_VALUE(true));
    both->set(four_char_code("tkex"), TYPED_VALUE(true));
    neighbour->set(TICK, TYPED_VALUE(true));
    both->apply_choice(*menu);
    EXPECT_TRUE(both->get_bool(TICK));
    EXPECT_TRUE(neighbour->get_bool(TICK));
    both->apply_choice(*menu);
    EXPECT_FALSE(both->get_bool(TICK));

    // The exclusive tick set on the contents applies to every item.
    menu->set(four_char_code("tkex"), TYPED_VALUE(true));
    // The neighbour has no 'tkex' of its own; the choice finds it on the contents passed in.
    // Already ticked, it stays ticked, where an auto tick would have switched it off.
    neighbour->apply_choice(*menu);
    EXPECT_TRUE(neighbour->get_bool(TICK));
    EXPECT_FALSE(toggle->get_bool(TICK));
}

TEST(MENU_ITEM_SOURCE, items_come_from_values_and_typed_lists_combine_them)
{
    PROPERTY_VALUE_LIST open;
    // No id is given, so the item takes its event's code as its id, as checked below.
    open.set(four_char_code("evid"), TYPED_VALUE(code_of("OPEN")));
    open.set(four_char_code("name"), TYPED_VALUE("Open"));
    // The id '----' alone turns these values into a separator.
    PROPERTY_VALUE_LIST separator(four_char_code("id  "), TYPED_VALUE(code_of("----")));

    HELD_SOURCE merged_menu;
    merged_menu->add_item("Merged", code_of("merg"));
    // Makes the outer list take over the items of these contents instead of nesting them as a
    // submenu.
    merged_menu->set(four_char_code("merg"), TYPED_VALUE(true));

    TYPED_LIST list;
    list.add_value(TYPED_VALUE(open));
    list.add_value(TYPED_VALUE(separator));
    list.add_value(merged_menu->as_value());
    // An empty value list adds no item, so four entries give three.
    list.add_value(TYPED_VALUE(PROPERTY_VALUE_LIST()));

    MENU_ITEM_REF held;
    MENU_ITEM* combined = MENU_ITEM_SOURCE::from_value(TYPED_VALUE(list));
    // The reference is taken before the release gives up the one from_value returned. The other
    // way round, the combined contents could be freed before anything held them.
    held = combined;
    combined->release();
    // Must hold before the cast below, which is unchecked and right only for an item that is
    // itself a source.
    ASSERT_TRUE(combined->has_submenu());
    const MENU_ITEM_SOURCE& source = *static_cast<MENU_ITEM_SOURCE*>(combined);
    EXPECT_EQ(texts_of(source), (std::vector<std::string> { "Open", "-", "Merged" }));
    EXPECT_EQ(source.get_item(0)->get_item_id(), code_of("OPEN"));
    EXPECT_EQ(MENU_ITEM_SOURCE::from_value(TYPED_VALUE(int32_t(5))), nullptr);
}
