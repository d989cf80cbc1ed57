// The value panels of rules: the record chooser of a record rule and the
// name rule's panel.
#include "database/code/data_item_list.h"
#include "database/editor/dialogs/data_item_dialog.h"
#include "database/editor/filters/data_item_filter_panel.h"
#include "database/editor/filters/db_record_filter.h"
#include "database/editor/filters/person_rules.h"
#include "database/editor/filters/tests/filter_widget_test_support.h"
#include "database/editor/panel_framework/data_item_panel.h"
#include "tqos/properties/typed_list.h"
#include "ui/controls/edit_box.h"
#include "ui/controls/label.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Used on three kinds of widget here: on the chooser panel it is the picked table index, on the
// tick boxes their tick, and on the name panel a pointer to the rule.
constexpr PROPERTY_CODE VALUE = four_char_code("valu");
// Has two uses as well: in an event the panel sends it carries the picked index, while on the
// chooser button it is a flag that stays set while the picker is open.
constexpr PROPERTY_CODE SELECTION = four_char_code("slct");
constexpr PROPERTY_CODE HIDDEN = four_char_code("hidn");

// A record chooser for a club rule, inside a container that notes what the
// chooser sends, over three named clubs.
struct CHOOSER_RIG {
    CHOOSER_RIG()
    {
        // The order of these calls matters: the tests count on table indices 0, 1 and 2 for the
        // unique ids 501, 502 and 503.
        rig.add_club(501, "Harbour Town");
        rig.add_club(502, "Hill Rovers");
        rig.add_club(503, "Lakeside");
        notes.set_rectangle(RECTANGLE(0, 0, 400, 40));
        panel = dynamic_cast<DATA_ITEM_FILTER_PANEL*>(
            notes.create_child(&DATA_ITEM_FILTER_PANEL::class_info(), PROPERTY_VALUE_LIST()));
        // A constructor cannot use ASSERT, so a failed creation leaves the pointer null. Tests
        // that go on to use the panel check it first, as part() and send() follow the pointer
        // unchecked.
        if (!panel)
            return;
        PROPERTY_VALUE_LIST event(EVENT::CODE_ID, TYPED_VALUE(four_char_code("stvl")));
        // The 3 is a marker put into the event the panel is given to send. It must come back
        // unchanged next to the picked value.
        event.set(INDEX_CODE, TYPED_VALUE(int32_t(3)));
        panel->set_property(EVENT_LINK::SELECT, TYPED_VALUE(event));
        EXPECT_TRUE(rule.set_up_value_widget(panel));
        panel->send_init();
    }
    WIDGET* part(uint32_t id) const { return panel->find_descendant(id, false); }
    // A missing label gives "(none)" through text_of(), so the comparison fails with a readable
    // message instead of following a null pointer.
    std::string name() const { return text_of(part(DATA_ITEM_FILTER_PANEL::NAME_TEXT)); }
    bool ticked() const { return part(DATA_ITEM_FILTER_PANEL::PICKED_BOX)->get_property_value(VALUE).as_long() != 0; }
    bool chooser_shown() const { return !part(DATA_ITEM_FILTER_PANEL::CHOOSER)->get_property_value(HIDDEN).as_bool(); }
    // Hands the panel an event as if its part with this id had sent it; the part itself is not
    // touched, so its own state stays as it was. A code of 0 sends the event without a value.
    void send(uint32_t id, PROPERTY_CODE code = 0, const TYPED_VALUE& value = TYPED_VALUE())
    {
        EVENT event(id, 0);
        if (code)
            event.set(code, value);
        panel->handle_event(event);
    }

    // Declared first, so the screen and the clubs exist before the container and the rule and are
    // destroyed after them.
    FILTER_RIG rig;
    EVENT_NOTES notes;
    PERSON_CLUB_FILTER_RULE rule;
    DATA_ITEM_FILTER_PANEL* panel = nullptr;
};

} // namespace

// [SECTION] DATA_ITEM_FILTER_PANEL

TEST(DATA_ITEM_FILTER_PANEL, shows_the_picked_record_or_not_set)
{
    CHOOSER_RIG chooser;
    ASSERT_NE(chooser.panel, nullptr);
    struct CASE {
        int32_t value;
        const char* name;
        bool ticked;
    };
    // The cases share one panel and run in order. Index 0 is a real record, so the tick must
    // depend on -1 and not on zero, and the last case shows that a picked name is cleared again.
    const CASE cases[] = {
        { -1, "Not Set", false },
        { 1, "Hill Rovers", true },
        { 0, "Harbour Town", true },
        { -1, "Not Set", false },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.value);
        chooser.panel->set_property(VALUE, TYPED_VALUE(c.value));
        EXPECT_EQ(chooser.name(), c.name);
        EXPECT_EQ(chooser.ticked(), c.ticked);
        EXPECT_EQ(chooser.chooser_shown(), c.ticked);
        EXPECT_EQ(chooser.panel->get_property_value(VALUE).as_long(), c.value);
    }
    // Setting the value sends nothing: only the user's changes are sent.
    EXPECT_TRUE(chooser.notes.ids.empty());
}

TEST(DATA_ITEM_FILTER_PANEL, unticking_clears_the_value_and_sends_it)
{
    CHOOSER_RIG chooser;
    ASSERT_NE(chooser.panel, nullptr);
    // Starts from "Lakeside", so that unticking has a value to remove.
    chooser.panel->set_property(VALUE, TYPED_VALUE(int32_t(2)));
    chooser.send(DATA_ITEM_FILTER_PANEL::PICKED_BOX, VALUE, TYPED_VALUE(false));
    // Exactly one event may arrive. The check is an ASSERT because the lines below read events[0],
    // which an empty list does not have.
    ASSERT_EQ(chooser.notes.ids, std::vector<uint32_t> { four_char_code("stvl") });
    EXPECT_EQ(chooser.notes.events[0].get(SELECTION).as_long(), -1);
    EXPECT_EQ(chooser.notes.events[0].get(INDEX_CODE).as_long(), 3);
    // The cast to WIDGET* comes before the one to void*, since the address of a base part can
    // differ from that of the whole object.
    EXPECT_EQ(chooser.notes.events[0].get(four_char_code("targ")).as_pointer(),
        static_cast<const void*>(static_cast<WIDGET*>(chooser.panel)));
    EXPECT_EQ(chooser.name(), "Not Set");
    EXPECT_FALSE(chooser.chooser_shown());
    // Ticking only shows the chooser: nothing is picked yet, nothing sent.
    chooser.send(DATA_ITEM_FILTER_PANEL::PICKED_BOX, VALUE, TYPED_VALUE(true));
    EXPECT_TRUE(chooser.chooser_shown());
    // Tick and value part ways here: the box is ticked and the chooser shown while the value is
    // still -1. The count of 1 below is the event from the unticking.
    EXPECT_EQ(chooser.panel->get_value(), -1);
    EXPECT_EQ(chooser.notes.ids.size(), 1u);
}

// The panel lays its parts out again whenever the chooser shows or hides;
// in a cell of a filter row the chooser must then lie inside the panel, at
// its own width, where a click reaches it.
TEST(DATA_ITEM_FILTER_PANEL, the_chooser_ticked_into_view_lies_inside_the_panel)
{
    CHOOSER_RIG chooser;
    ASSERT_NE(chooser.panel, nullptr);
    // The cell does not start at 0, so parts placed without regard to the panel's own position
    // would show up. Its right edge is 100 + 300 = 400.
    const RECTANGLE cell(100, 40, 300, 28);
    chooser.panel->set_rectangle(cell);
    chooser.panel->relayout();
    WIDGET* button = chooser.part(DATA_ITEM_FILTER_PANEL::CHOOSER);
    WIDGET* name = chooser.part(DATA_ITEM_FILTER_PANEL::NAME_TEXT);
    // The second ticking checks that the chooser gets its room back after having been hidden once.
    for (const bool ticked : { true, false, true }) {
        SCOPED_TRACE(ticked ? "ticked" : "unticked");
        chooser.send(DATA_ITEM_FILTER_PANEL::PICKED_BOX, VALUE, TYPED_VALUE(ticked));
        chooser.panel->relayout();
        ASSERT_EQ(chooser.chooser_shown(), ticked);
        const RECTANGLE name_area = name->rectangle();
        EXPECT_GT(name_area.width, 100);
        EXPECT_LE(name_area.left + name_area.width, cell.left + cell.width);
        if (!ticked)
            continue;
        const RECTANGLE area = button->rectangle();
        EXPECT_GT(area.width, 10);
        // The chooser starts no further left than the name's right edge, so the two cannot
        // overlap, and it must end by 400.
        EXPECT_GE(area.left, name_area.left + name_area.width);
        EXPECT_LE(area.left + area.width, cell.left + cell.width);
    }
}

// The picker's answer: a picked record becomes the value and is sent, none
// picked sends -1; Cancel only lets the chooser button go.
TEST(DATA_ITEM_FILTER_PANEL, takes_the_pickers_answer_and_cancel_changes_nothing)
{
    CHOOSER_RIG chooser;
    ASSERT_NE(chooser.panel, nullptr);
    chooser.send(DATA_ITEM_FILTER_PANEL::PICKED_BOX, VALUE, TYPED_VALUE(true));
    // The notes are emptied so that only what the picker's answer causes is counted.
    chooser.notes.ids.clear();
    chooser.notes.events.clear();
    WIDGET* button = chooser.part(DATA_ITEM_FILTER_PANEL::CHOOSER);

    struct CASE {
        const char* how;
        uint32_t answer;
        int32_t row;
        int32_t value;
        const char* name;
    };
    // The second case builds on the first: Clear has the value 2 to remove.
    const CASE cases[] = {
        { "pick the third", DATA_ITEM_DIALOG::CONFIRM, 2, 2, "Lakeside" },
        { "clear", DATA_ITEM_DIALOG::CLEAR, -1, -1, "Not Set" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.how);
        chooser.notes.ids.clear();
        chooser.notes.events.clear();
        // The event below goes straight to the panel, so the button's pressed state is set by
        // hand. The panel has to reset it once the picker answers.
        button->set_property(SELECTION, TYPED_VALUE(true));
        chooser.send(DATA_ITEM_FILTER_PANEL::CHOOSER);
        chooser.rig.settle();
        auto* picker = dynamic_cast<DATA_ITEM_DIALOG*>(chooser.rig.top_dialog());
        ASSERT_NE(picker, nullptr);
        // The picker's rows, made by hand in its record list as the
        // picker's own tests make them: row r for the club at index r.
        auto* list = dynamic_cast<DATA_ITEM_PANEL*>(picker->find_descendant(DATA_ITEM_DIALOG::PANEL, false));
        ASSERT_NE(list, nullptr);
        auto* table = new TABLE;
        table->set_id(DATA_ITEM_DIALOG::RECORD_TABLE);
        table->set_property(four_char_code("layo"), TYPED_VALUE("-1"));
        list->add_child(table, true, -1);
        for (int32_t row = 0; row < 3; ++row) {
            table->create_cell_widget(0, row, &LABEL::class_info(), PROPERTY_VALUE_LIST(TEXT_CODE, TYPED_VALUE("Club")));
            // The row's id is what links it to a club: selecting row 2 gives id 2, which the panel
            // must take as its value and show as "Lakeside".
            table->set_row_property(row, four_char_code("id  "), TYPED_VALUE(row));
            table->set_row_property(row, four_char_code("intd"), TYPED_VALUE(true));
        }
        // Clear is answered with no row selected.
        if (c.row >= 0)
            table->select_row(c.row, /*quiet=*/false);
        // Enabled by hand, so that the click does not depend on how the picker judges rows it did
        // not make itself.
        picker->find_descendant(DATA_ITEM_DIALOG::CONFIRM, false)->enable();
        FILTER_RIG::click(picker, c.answer);
        chooser.rig.settle();
        EXPECT_EQ(chooser.panel->get_value(), c.value);
        EXPECT_EQ(chooser.name(), c.name);
        ASSERT_EQ(chooser.notes.ids, std::vector<uint32_t> { four_char_code("stvl") });
        EXPECT_EQ(chooser.notes.events[0].get(SELECTION).as_long(), c.value);
        EXPECT_FALSE(button->get_property_value(SELECTION).as_bool());
    }

    // Set without an event, so any event noted after this would come from the cancelled picker.
    chooser.panel->set_property(VALUE, TYPED_VALUE(int32_t(1)));
    chooser.notes.ids.clear();
    button->set_property(SELECTION, TYPED_VALUE(true));
    chooser.send(DATA_ITEM_FILTER_PANEL::CHOOSER);
    chooser.rig.settle();
    WIDGET* picker = chooser.rig.top_dialog();
    ASSERT_NE(picker, nullptr);
    FILTER_RIG::click(picker, DIALOG::CANCEL);
    chooser.rig.settle();
    EXPECT_EQ(chooser.panel->get_value(), 1);
    EXPECT_EQ(chooser.name(), "Hill Rovers");
    EXPECT_TRUE(chooser.notes.ids.empty());
    EXPECT_FALSE(button->get_property_value(SELECTION).as_bool());
    EXPECT_EQ(chooser.rig.top_dialog(), nullptr);
}

// The filter table hands the chooser table indices; the rule keeps unique
// ids.
TEST(DATA_ITEM_FILTER_PANEL, the_rule_keeps_the_record_by_unique_id)
{
    CHOOSER_RIG chooser;
    // Unique id 503 belongs to the third club, hence index 2; the next line goes the other way,
    // from index 1 to 502.
    const TYPED_VALUE shown = chooser.rule.to_widget_value(FILTER_COMPARE_RULE::CODE_LEVEL, TYPED_VALUE(int32_t(503)));
    EXPECT_EQ(shown.as_long(), 2);
    EXPECT_EQ(chooser.rule.from_widget_value(FILTER_COMPARE_RULE::CODE_LEVEL, TYPED_VALUE(int32_t(1))).as_long(), 502);
    EXPECT_EQ(chooser.rule.from_widget_value(FILTER_COMPARE_RULE::CODE_LEVEL, TYPED_VALUE(int32_t(-1))).as_long(), -1);
    // No club has the id 999, so it turns into -1, the same as nothing picked.
    EXPECT_EQ(chooser.rule.to_widget_value(FILTER_COMPARE_RULE::CODE_LEVEL, TYPED_VALUE(int32_t(999))).as_long(), -1);
    // The text is looked up from the stored unique id, not from a table index.
    EXPECT_EQ(plain_text(chooser.rule.get_value_text(TYPED_VALUE(int32_t(502)))), "Hill Rovers");
}

// [SECTION] DB_RECORD_NAME_FILTER_PANEL

TEST(DB_RECORD_NAME_FILTER_PANEL, writes_the_text_and_case_flag_into_its_rule)
{
    FILTER_RIG rig;
    CONTAINER root;
    root.set_rectangle(RECTANGLE(0, 0, 600, 40));
    DB_RECORD_NAME_FILTER_RULE rule;
    // Text and flag are set before the widgets are made, so the checks below show that the panel
    // fills its boxes from the rule.
    rule.set_text(STRING("smith"));
    rule.set_case_sensitive(true);
    rule.add_widgets(&root, PROPERTY_VALUE_LIST());
    ASSERT_EQ(root.child_count(), 1);
    auto* panel = dynamic_cast<DB_RECORD_NAME_FILTER_PANEL*>(root.child_at(0));
    ASSERT_NE(panel, nullptr);
    // The panel holds this very rule and no copy, which is why the edits below can be read from
    // the rule at once.
    EXPECT_EQ(panel->get_rule(), &rule);
    WIDGET* name = panel->find_descendant(DB_RECORD_NAME_FILTER_PANEL::NAME_BOX, false);
    WIDGET* match_case = panel->find_descendant(DB_RECORD_NAME_FILTER_PANEL::CASE_BOX, false);
    ASSERT_NE(name, nullptr);
    ASSERT_NE(match_case, nullptr);
    EXPECT_EQ(text_of(name), "smith");
    EXPECT_TRUE(name->is_enabled());
    EXPECT_EQ(match_case->get_property_value(VALUE).as_long(), 1);

    EVENT typed(DB_RECORD_NAME_FILTER_PANEL::NAME_BOX, 0);
    typed.set(TEXT_CODE, TYPED_VALUE("jones"));
    panel->handle_event(typed);
    EVENT unticked(DB_RECORD_NAME_FILTER_PANEL::CASE_BOX, 0);
    unticked.set(VALUE, TYPED_VALUE(false));
    panel->handle_event(unticked);
    EXPECT_EQ(rule.get_text(), STRING("jones"));
    EXPECT_FALSE(rule.is_case_sensitive());

    // The same rule again leaves the box as the user left it.
    name->set_property(TEXT_CODE, TYPED_VALUE("typing"));
    // The pointer travels as void*, so it is first turned into the FILTER_RULE* it is to be read
    // back as.
    panel->set_property(VALUE, TYPED_VALUE(static_cast<const void*>(static_cast<FILTER_RULE*>(&rule))));
    // The rule still holds "jones", so filling the box again from it would have replaced "typing".
    EXPECT_EQ(text_of(name), "typing");

    // No rule: a disabled box, and 'name' and 'case' change nothing.
    panel->set_rule(nullptr);
    EXPECT_FALSE(name->is_enabled());
    panel->handle_event(typed);
    EXPECT_EQ(rule.get_text(), STRING("jones"));
}
