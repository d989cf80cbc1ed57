// The filter panel: a filter shown in place, its rules as rows and panels,
// its editing controls, and a 'filu' to the parent after every change.
#include "database/editor/filters/data_item_filter_panel.h"
#include "database/editor/filters/person_rules.h"
#include "database/editor/filters/record_filters.h"
#include "database/editor/filters/tests/filter_widget_test_support.h"
#include "tqos/filters/compare_rule.h"
#include "ui/filters/filter_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

constexpr PROPERTY_CODE TITLE = four_char_code("titl");
constexpr PROPERTY_CODE MODE = four_char_code("mode");

PERSON_FILTER* person_filter_of(int32_t ages, uint8_t flags)
{
    auto* filter = new PERSON_FILTER;
    for (int32_t i = 0; i < ages; ++i) {
        auto* rule = new PERSON_AGE_FILTER_RULE;
        rule->set_property(FILTER_COMPARE_RULE::CODE_MINIMUM, TYPED_VALUE(int32_t(20 + i)));
        filter->add_rule(rule);
    }
    filter->set_flags(flags);
    return filter;
}

struct PANEL_RIG {
    PANEL_RIG()
    {
        notes.set_rectangle(RECTANGLE(0, 0, 600, 400));
        panel = dynamic_cast<FILTER_PANEL*>(notes.create_child(&FILTER_PANEL::class_info(), PROPERTY_VALUE_LIST()));
        if (panel) {
            panel->set_rectangle(RECTANGLE(0, 0, 600, 400));
            panel->send_init();
        }
    }
    void show(FILTER* filter)
    {
        panel->set_property(FILTER_PANEL::FILTER_CODE, TYPED_VALUE(static_cast<const void*>(filter)));
    }
    WIDGET* part(uint32_t id) const { return panel->find_descendant(id, false); }
    TABLE* table() const { return dynamic_cast<TABLE*>(part(FILTER_PANEL::RULES_TABLE)); }
    CONTAINER* simple() const { return dynamic_cast<CONTAINER*>(part(FILTER_PANEL::SIMPLE_RULES)); }
    std::string title() const { return plain_text(part(FILTER_PANEL::TITLE_BOX)->get_property_value(TITLE).as_string()); }
    // Each control as shown (1) or hidden (0), then enabled (1) or not.
    std::string controls() const
    {
        std::string out;
        for (const uint32_t id : { FILTER_PANEL::DELETE_RULES, FILTER_PANEL::ADD_RULE, FILTER_PANEL::SELECT_RULES,
                 FILTER_PANEL::RULE_MODE, FILTER_PANEL::TITLE }) {
            WIDGET* control = part(id);
            out += !control ? "??" : std::string(control->is_visible() ? "1" : "0") + (control->is_enabled() ? "1" : "0");
            out += ' ';
        }
        return out;
    }
    void send(uint32_t id)
    {
        EVENT event(id, 0);
        panel->handle_event(event);
    }

    // A new editable person filter of the given number of age rules, kept
    // by the rig, shown.
    PERSON_FILTER* show_new_filter(int32_t ages)
    {
        filters.emplace_back(person_filter_of(ages, FILTER::EDITABLE));
        show(filters.back().get());
        return filters.back().get();
    }

    // Before the panel, so that they outlive it.
    std::vector<std::unique_ptr<PERSON_FILTER>> filters;
    FILTER_RIG rig;
    EVENT_NOTES notes;
    FILTER_PANEL* panel = nullptr;
};

} // namespace

// Controls: delete, add, select all, mode, title; "shown enabled". A
// plain record filter holds only its name rule, which shows as its own
// panel.
TEST(FILTER_PANEL, shows_the_rules_and_the_controls_the_filter_allows)
{
    PANEL_RIG rig;
    ASSERT_NE(rig.panel, nullptr);
    struct CASE {
        const char* what;
        int32_t ages;
        uint8_t flags;
        bool plain;
        int32_t rows;
        const char* controls;
    };
    const CASE cases[] = {
        { "editable with rules", 2, FILTER::EDITABLE, false, 2, "10 11 11 11 11 " },
        { "fixed with rules", 2, 0, false, 2, "10 10 10 10 10 " },
        // Select all counts the name rule among the rules to select.
        { "only the name rule, with a rule menu", 0, FILTER::EDITABLE, false, 0, "10 11 11 11 11 " },
        { "only the name rule", 0, FILTER::EDITABLE, true, 0, "00 01 01 01 01 " },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<DB_RECORD_FILTER> filter(
            c.plain ? new DB_RECORD_FILTER(FILTER::COMBINE_BY_CONNECTORS, FILTER::EDITING::EDITABLE)
                    : person_filter_of(c.ages, c.flags));
        ASSERT_EQ(filter->get_rule_count(), c.ages + 1);
        rig.show(filter.get());
        EXPECT_EQ(rig.table()->get_row_count(), c.rows);
        for (int32_t row = 0; row < c.rows; ++row) {
            TYPED_VALUE id;
            ASSERT_TRUE(rig.table()->get_row_property(row, four_char_code("id  "), id));
            EXPECT_EQ(id.as_long(), row);
        }
        // The name rule's own panel, always.
        ASSERT_EQ(rig.simple()->child_count(), 1);
        EXPECT_NE(dynamic_cast<DB_RECORD_NAME_FILTER_PANEL*>(rig.simple()->child_at(0)), nullptr);
        EXPECT_EQ(rig.controls(), c.controls);
        rig.show(nullptr);
    }
    // A filter without any rule shows the controls, with nothing to delete
    // or select.
    DB_RECORD_FILTER empty(FILTER::COMBINE_BY_CONNECTORS, FILTER::EDITING::EDITABLE);
    empty.remove_rule_at(0, /*delete_rule=*/true);
    rig.show(&empty);
    EXPECT_EQ(rig.simple()->child_count(), 0);
    EXPECT_EQ(rig.controls(), "10 11 10 11 11 ");
}

TEST(FILTER_PANEL, titles_itself_with_the_filters_name)
{
    PANEL_RIG rig;
    ASSERT_NE(rig.panel, nullptr);
    rig.show_new_filter(1);
    EXPECT_EQ(rig.title(), "Filters");
    std::unique_ptr<PERSON_FILTER> young(person_filter_of(1, FILTER::EDITABLE));
    young->set_name(STRING("Young"));
    rig.show(young.get());
    EXPECT_EQ(rig.title(), "Filter: Young");
    // Cleared: the rows and panels go, the controls hide, the title stays.
    rig.show(nullptr);
    EXPECT_EQ(rig.table()->get_row_count(), 0);
    EXPECT_EQ(rig.simple()->child_count(), 0);
    EXPECT_EQ(rig.controls(), "00 00 00 00 00 ");
    EXPECT_EQ(rig.table()->get_property_value(MODE).as_unsigned_long() & TABLE_FLAGS::SELECT_ROWS, 0u);
    EXPECT_EQ(rig.title(), "Filter: Young");
}

// The same filter again, by property or by the screen's global, rebuilds
// nothing: a selected row stays selected.
TEST(FILTER_PANEL, the_same_filter_again_rebuilds_nothing)
{
    PANEL_RIG rig;
    ASSERT_NE(rig.panel, nullptr);
    PERSON_FILTER* filter = rig.show_new_filter(2);
    rig.table()->select_row(1, /*quiet=*/true);
    rig.show(filter);
    EXPECT_EQ(rig.table()->count_selected_rows(), 1);

    const uint32_t global = FILTER_PANEL::FILTER_CODE;
    ASSERT_TRUE(rig.panel->set_global(global, TYPED_VALUE(static_cast<const void*>(filter))));
    EVENT changed(four_char_code("updg"), 0);
    changed.set(global, TYPED_VALUE(true));
    rig.panel->handle_event(changed);
    EXPECT_EQ(rig.table()->count_selected_rows(), 1);
    // Another global, then a cleared one (the number 0).
    std::unique_ptr<PERSON_FILTER> other(person_filter_of(3, FILTER::EDITABLE));
    rig.panel->set_global(global, TYPED_VALUE(static_cast<const void*>(other.get())));
    rig.panel->handle_event(changed);
    EXPECT_EQ(rig.panel->get_filter(), other.get());
    EXPECT_EQ(rig.table()->get_row_count(), 3);
    rig.panel->set_global(global, TYPED_VALUE(int32_t(0)));
    rig.panel->handle_event(changed);
    EXPECT_EQ(rig.panel->get_filter(), nullptr);
    EXPECT_EQ(rig.table()->get_row_count(), 0);
    // An update of other globals is no concern of the panel.
    rig.panel->set_global(global, TYPED_VALUE(static_cast<const void*>(other.get())));
    EVENT unrelated(four_char_code("updg"), 0);
    unrelated.set(four_char_code("othr"), TYPED_VALUE(true));
    rig.panel->handle_event(unrelated);
    EXPECT_EQ(rig.panel->get_filter(), nullptr);
}

// Deleting removes the selected rows' rules highest first, and tells the
// parent even when nothing was selected.
TEST(FILTER_PANEL, deletes_the_selected_rules_highest_index_first)
{
    PANEL_RIG rig;
    ASSERT_NE(rig.panel, nullptr);
    PERSON_FILTER* filter = rig.show_new_filter(3);
    rig.send(FILTER_PANEL::DELETE_RULES);
    ASSERT_EQ(rig.notes.ids, std::vector<uint32_t> { FILTER_PANEL::FILTER_UPDATED });
    EXPECT_EQ(rig.notes.events[0].get(FILTER_PANEL::RULE_CODE).as_pointer(), nullptr);
    EXPECT_EQ(rig.notes.events[0].get(FILTER_PANEL::FILTER_CODE).as_pointer(), static_cast<const void*>(filter));
    EXPECT_EQ(filter->get_rule_count(), 4);

    rig.table()->toggle_row_selection(rig.table()->to_absolute(2), false, false, true);
    rig.table()->toggle_row_selection(rig.table()->to_absolute(0), true, false, true);
    rig.send(FILTER_PANEL::ROWS_SELECTED);
    EXPECT_EQ(rig.controls(), "11 11 11 11 11 ");
    rig.send(FILTER_PANEL::DELETE_RULES);
    // Rule 2 went before rule 0, so the middle age and the name rule stay.
    ASSERT_EQ(filter->get_rule_count(), 2);
    EXPECT_EQ(filter->get_rule(0)->as_compare_rule()->get_minimum(), 21);
    EXPECT_EQ(filter->get_rule(1)->get_kind_tag(), DB_RECORD_NAME_FILTER_RULE::KIND_TAG);
    EXPECT_EQ(rig.table()->get_row_count(), 1);
    EXPECT_EQ(std::count(rig.notes.ids.begin(), rig.notes.ids.end(), FILTER_PANEL::FILTER_UPDATED), 2);

    rig.send(FILTER_PANEL::SELECT_RULES);
    EXPECT_EQ(rig.table()->count_selected_rows(), 1);
}

// Adding takes the chosen item's properties: "Attribute > Crossing" is a
// crossing rule, and the parent hears of the new rule.
TEST(FILTER_PANEL, adds_the_chosen_rule_with_its_menu_items_properties)
{
    PANEL_RIG rig;
    ASSERT_NE(rig.panel, nullptr);
    PERSON_FILTER* filter = rig.show_new_filter(0);
    EVENT chosen(FILTER_PANEL::ADD_RULE, 0);
    chosen.set(four_char_code("id  "), TYPED_VALUE(PERSON_ATTRIBUTE_FILTER_RULE::KIND_TAG));
    chosen.set(four_char_code("flpr"),
        TYPED_VALUE(PROPERTY_VALUE_LIST(PERSON_ATTRIBUTE_FILTER_RULE::CODE_ATTRIBUTE, TYPED_VALUE(int32_t(26)))));
    rig.panel->handle_event(chosen);
    ASSERT_EQ(filter->get_rule_count(), 2);
    FILTER_RULE* added = filter->get_rule(0);
    TYPED_VALUE attribute;
    ASSERT_TRUE(added->get_property(PERSON_ATTRIBUTE_FILTER_RULE::CODE_ATTRIBUTE, attribute));
    EXPECT_EQ(attribute.as_long(), 26);
    EXPECT_EQ(plain_text(added->as_compare_rule()->get_subject_text()),
        plain_text(PERSON_ATTRIBUTE_FILTER_RULE(26).get_subject_text()));
    ASSERT_EQ(rig.notes.ids, std::vector<uint32_t> { FILTER_PANEL::FILTER_UPDATED });
    EXPECT_EQ(rig.notes.events[0].get(FILTER_PANEL::RULE_CODE).as_pointer(), static_cast<const void*>(added));
    EXPECT_EQ(rig.table()->get_row_count(), 1);
    EXPECT_EQ(rig.controls(), "10 11 11 11 11 ");
}
