// The filter dialog: every edit a table sends changes the working copy,
// marks it modified and rebuilds the tables; Apply and OK hand the copy to
// whoever opened the dialog, Cancel throws it away.
#include "database/editor/dialogs/editor_filter_dialog.h"
#include "database/editor/filters/person_rules.h"
#include "database/editor/filters/record_filters.h"
#include "database/editor/filters/tests/filter_widget_test_support.h"
#include "tqos/filters/compare_rule.h"
#include "tqos/filters/filter_list.h"
#include "tqos/tests/test_support.h"
#include "ui/controls/menu_item.h"
#include "ui/controls/popup_button.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>

namespace {

constexpr uint32_t ODD_KIND = four_char_code("odd1");
constexpr uint32_t PLAIN_KIND = four_char_code("pln1");
constexpr PROPERTY_CODE RULE_PROPERTIES = four_char_code("flpr");
constexpr PROPERTY_CODE ID = four_char_code("id  ");

// A rule of a kind whose new rules start with a comparison its mask does
// not offer.
class ODD_RULE : public FILTER_COMPARE_RULE {
public:
    // The base gets COMPARE_AT_LEAST whatever the kind. A new ODD_KIND rule therefore holds a
    // comparison that get_comparison_mask() does not list, while a new PLAIN_KIND rule holds one
    // that it does. The tests need both starting points.
    explicit ODD_RULE(uint32_t kind) : FILTER_COMPARE_RULE(COMPARE_AT_LEAST), kind(kind) { }
    uint32_t get_kind_tag() const override { return kind; }
    bool matches(const FILTERABLE&, FILTER_CONTEXT&) const override { return true; }
    STRING get_subject_text() const override { return STRING("Odd"); }
    uint8_t get_comparison_mask() const override { return kind == ODD_KIND ? COMPARE_IS_OR_NOT : COMPARE_RANGE; }
    uint8_t get_value_kind() const override { return VALUE_NUMBER_LIST; }

private:
    uint32_t kind;
};

class ODD_FILTER : public DB_RECORD_FILTER {
public:
    FILTER_RULE* create_rule(uint32_t kind_tag) override
    {
        if (kind_tag == ODD_KIND || kind_tag == PLAIN_KIND)
            return new ODD_RULE(kind_tag);
        // A default rule is asked for as 'defa' and comes back as a PLAIN_KIND rule that reports
        // PLAIN_KIND as its own tag. Inserting a PLAIN_KIND rule therefore finds the right kind
        // already in place, which the insertion test relies on.
        if (kind_tag == four_char_code("defa"))
            return new ODD_RULE(PLAIN_KIND);
        return DB_RECORD_FILTER::create_rule(kind_tag);
    }
};

// A filter dialog on the modal layer, owning the filter, replying to the
// notes.
struct DIALOG_RIG {
    // Builds the dialog in the order it needs: the extra properties go in at creation, then the
    // filter, the reply and its target are set, and only then is the dialog shown. The rig settles
    // last, so tests start from a finished layout. If creation fails, dialog stays null and the
    // helpers below must not be called, hence the ASSERT_NE on dialog that follows each rig.
    explicit DIALOG_RIG(FILTER* filter, const PROPERTY_VALUE_LIST& extra = PROPERTY_VALUE_LIST())
    {
        dialog = dynamic_cast<FILTER_DIALOG*>(create_widget_from_class(&FILTER_DIALOG::class_info(), extra));
        if (!dialog)
            return;
        // The dialog works on this very object, not on a copy of it: the tests keep their own
        // pointer to the filter and read the edits through it.
        dialog->set_property(FILTER_DIALOG::FILTER_CODE, TYPED_VALUE(static_cast<const void*>(filter)));
        PROPERTY_VALUE_LIST reply(EVENT::CODE_ID, TYPED_VALUE(four_char_code("ok  ")));
        reply.set(four_char_code("dlev"), TYPED_VALUE(true));
        reply.set(FILTER_DIALOG::FILTER_CODE, TYPED_VALUE(static_cast<const void*>(filter)));
        // The reply hangs on the OK button's click. Apply has no reply of its own here; the Apply
        // test expects this same one to arrive when Apply is clicked.
        dialog->set_child_property(DIALOG::OK, EVENT_LINK::CLICK, TYPED_VALUE(reply));
        // A void pointer carries no type, so notes is converted to WIDGET first. The stored
        // address is then that of its WIDGET part, even if EVENT_NOTES has other bases placed
        // before it.
        dialog->set_property(EVENT::CODE_TARGET, TYPED_VALUE(static_cast<const void*>(static_cast<WIDGET*>(&notes))));
        EXPECT_TRUE(dialog->show_modal());
        rig.settle();
    }
    FILTER* filter() const { return dialog->get_filter(); }
    bool modified() const { return (filter()->get_flags() & FILTER::MODIFIED) != 0; }
    // Clears the MODIFIED bit alone and keeps the others, such as EDITABLE. Tests call it just
    // before an edit, so that a mark found afterwards can only come from that edit and not from
    // opening the dialog or from an earlier step.
    void unmark() { filter()->set_flags(uint8_t(filter()->get_flags() & ~FILTER::MODIFIED)); }
    // Hands the dialog the event a table would send, without going through a widget. The answer is
    // the dialog's own: true when it took the edit, false when it refused. Nothing settles here,
    // so a test that reads scrolling afterwards must call rig.settle() itself.
    bool send(uint32_t id, int32_t index, std::initializer_list<std::pair<PROPERTY_CODE, TYPED_VALUE>> entries = {})
    {
        EVENT event(id, 0);
        event.set(INDEX_CODE, TYPED_VALUE(index));
        for (const auto& [code, value] : entries)
            event.set(code, value);
        return dialog->handle_event(event);
    }
    FILTER_TABLE* first_table() const
    {
        return dynamic_cast<FILTER_TABLE*>(dialog->find_descendant(FILTER_DIALOG::FIRST_TABLE, false));
    }
    // Null both for an index without a rule and for a rule that is no compare rule, such as the
    // name rule at the end of a filter.
    FILTER_COMPARE_RULE* compare_rule(int32_t index) const
    {
        FILTER_RULE* rule = filter()->get_rule(index);
        return rule ? rule->as_compare_rule() : nullptr;
    }

    // Members are set up before the constructor's body runs, so the modal layer and the notes
    // exist by the time the dialog is created and aimed at them. The struct deletes neither the
    // dialog nor the filter.
    FILTER_RIG rig;
    EVENT_NOTES notes;
    FILTER_DIALOG* dialog = nullptr;
};

FILTER_COMPARE_RULE* age_rule(uint8_t comparison)
{
    auto* rule = new PERSON_AGE_FILTER_RULE;
    rule->set_comparison(comparison);
    return rule;
}

// A person filter of age rules with these comparisons, in this order.
PERSON_FILTER* age_filter(std::initializer_list<uint8_t> comparisons)
{
    auto* filter = new PERSON_FILTER;
    for (const uint8_t comparison : comparisons)
        filter->add_rule(age_rule(comparison));
    return filter;
}

// The bytes of a filter's stream form: equal bytes, equal filters.
std::vector<uint8_t> bytes_of(const FILTER& filter)
{
    BYTES_STREAM stream;
    EXPECT_TRUE(filter.write(stream));
    return stream.bytes;
}

} // namespace

// [SECTION] Rule kinds

TEST(FILTER_DIALOG, choosing_the_kind_a_rule_has_with_the_same_properties_changes_nothing)
{
    auto* filter = new PERSON_FILTER;
    auto* attribute = new PERSON_ATTRIBUTE_FILTER_RULE(30);
    filter->add_rule(attribute);
    DIALOG_RIG rig(filter);
    ASSERT_NE(rig.dialog, nullptr);
    rig.unmark();
    const PROPERTY_VALUE_LIST same(PERSON_ATTRIBUTE_FILTER_RULE::CODE_ATTRIBUTE, TYPED_VALUE(int32_t(30)));
    // Both the kind and the attribute, 30, are what the rule already has. Comparing pointers below
    // shows that the rule itself stayed, which comparing kinds could not tell from a replacement
    // with equal content.
    EXPECT_TRUE(rig.send(FILTER_TABLE::SET_KIND, 0,
        { { ID, TYPED_VALUE(PERSON_ATTRIBUTE_FILTER_RULE::KIND_TAG) }, { RULE_PROPERTIES, TYPED_VALUE(same) } }));
    EXPECT_EQ(filter->get_rule(0), attribute);
    EXPECT_FALSE(rig.modified());

    // Another attribute of the same kind is a change.
    const PROPERTY_VALUE_LIST other(PERSON_ATTRIBUTE_FILTER_RULE::CODE_ATTRIBUTE, TYPED_VALUE(int32_t(31)));
    // Only the attribute differs, 31 against 30, yet the rule is replaced by a new object rather
    // than altered in place. A pointer to a rule must not be kept across such an edit.
    EXPECT_TRUE(rig.send(FILTER_TABLE::SET_KIND, 0,
        { { ID, TYPED_VALUE(PERSON_ATTRIBUTE_FILTER_RULE::KIND_TAG) }, { RULE_PROPERTIES, TYPED_VALUE(other) } }));
    EXPECT_NE(filter->get_rule(0), attribute);
    EXPECT_EQ(filter->get_rule(0)->get_kind_tag(), PERSON_ATTRIBUTE_FILTER_RULE::KIND_TAG);
    EXPECT_TRUE(rig.modified());
    EXPECT_EQ(text_of(cell(*rig.first_table(), FILTER_TABLE::SUBJECT_COLUMN, 0)),
        plain_text(filter->get_rule(0)->as_compare_rule()->get_subject_text()));

    // A kind the filter cannot make is refused.
    EXPECT_FALSE(rig.send(FILTER_TABLE::SET_KIND, 0, { { ID, TYPED_VALUE(four_char_code("????")) } }));
}

TEST(FILTER_DIALOG, a_new_kinds_comparison_outside_its_mask_becomes_the_masks_lowest)
{
    auto* filter = new ODD_FILTER;
    filter->add_rule(new ODD_RULE(PLAIN_KIND));
    DIALOG_RIG rig(filter);
    ASSERT_NE(rig.dialog, nullptr);
    struct CASE {
        int32_t index;
        uint32_t kind;
        int32_t at;
        uint8_t comparison;
    };
    // The cases share one filter and build on each other, so their order matters. The first turns
    // rule 0 into ODD_KIND; index -1 stands for the placeholder row, so the second adds a rule at
    // 1 and the third one at 2. Field "at" tells where the rule is found afterwards.
    const CASE cases[] = {
        { 0, ODD_KIND, 0, COMPARE_IS },              // 4 is not in 1 | 2
        { -1, PLAIN_KIND, 1, COMPARE_AT_LEAST },     // 4 is in the range mask
        { -1, ODD_KIND, 2, COMPARE_IS },             // added from the placeholder
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.at);
        rig.unmark();
        EXPECT_TRUE(rig.send(FILTER_TABLE::SET_KIND, c.index, { { ID, TYPED_VALUE(c.kind) } }));
        ASSERT_NE(rig.compare_rule(c.at), nullptr);
        EXPECT_EQ(rig.compare_rule(c.at)->get_kind_tag(), c.kind);
        EXPECT_EQ(rig.compare_rule(c.at)->get_comparison(), c.comparison);
        EXPECT_TRUE(rig.modified());
    }
    // Rules added from the placeholder land before the name rule.
    EXPECT_EQ(filter->get_rule(filter->get_rule_count() - 1)->get_kind_tag(), DB_RECORD_NAME_FILTER_RULE::KIND_TAG);
}

// Insert puts a default rule after the row and turns it into the kind
// chosen; at the end the first table scrolls to show it. Asking for the
// default kind itself still marks the filter.
TEST(FILTER_DIALOG, inserting_after_the_last_rule_scrolls_the_first_table_to_it)
{
    auto* filter = new ODD_FILTER;
    // The fourteen rules take indices 0 to 13 and the name rule 14, which makes 15 in all. Index
    // 13 is therefore the last row that a rule can be inserted after.
    for (int32_t i = 0; i < 14; ++i)
        filter->add_rule(new ODD_RULE(PLAIN_KIND));
    DIALOG_RIG rig(filter);
    ASSERT_NE(rig.dialog, nullptr);
    // This pointer is used again after the insertion, so the test also relies on the dialog
    // refilling the same table widget instead of making a new one.
    FILTER_TABLE* table = rig.first_table();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->get_top_row(), table->get_first_data_row());
    rig.unmark();
    EXPECT_TRUE(rig.send(FILTER_TABLE::INSERT_RULE, 13, { { ID, TYPED_VALUE(ODD_KIND) } }));
    // The scroll position is read below, so pending layout has to be done first.
    rig.rig.settle();
    ASSERT_EQ(filter->get_rule_count(), 16);
    EXPECT_EQ(filter->get_rule(14)->get_kind_tag(), ODD_KIND);
    // Of the 16 rules the name rule has no row in this table, which leaves 15, with the new rule
    // on row 14. The placeholder adds nothing to the count, as it has a row only while there is no
    // other rule.
    EXPECT_EQ(table->get_row_count(), 15);
    EXPECT_EQ(table->get_last_visible_row(), table->to_absolute(14));
    EXPECT_TRUE(rig.modified());

    rig.unmark();
    // The default rule already is PLAIN_KIND, so turning it into the chosen kind changes nothing,
    // and a SET_KIND that changes nothing leaves no mark. The mark must therefore come from the
    // insertion itself. The rule lands at 1, after row 0.
    EXPECT_TRUE(rig.send(FILTER_TABLE::INSERT_RULE, 0, { { ID, TYPED_VALUE(PLAIN_KIND) } }));
    EXPECT_EQ(filter->get_rule_count(), 17);
    EXPECT_EQ(filter->get_rule(1)->get_kind_tag(), PLAIN_KIND);
    EXPECT_TRUE(rig.modified());
    EXPECT_EQ(rig.first_table()->get_row_count(), 16);
}

// [SECTION] Values and the other edits

TEST(FILTER_DIALOG, a_one_sided_comparison_keeps_both_bounds_equal)
{
    auto* filter = age_filter({ COMPARE_AT_LEAST, COMPARE_AT_MOST, COMPARE_BETWEEN });
    DIALOG_RIG rig(filter);
    ASSERT_NE(rig.dialog, nullptr);
    struct CASE {
        int32_t index;
        PROPERTY_CODE code;
        int32_t value;
        int32_t minimum;
        int32_t maximum;
    };
    // VALUE_PROPERTY names the bound and 'slct' carries the number. With "at least", a minimum of
    // 30 also moves the maximum to 30; with "at most", a maximum of 21 moves the minimum to 21.
    // "Between" has two free bounds, so its maximum must stay. That value is read here, while the
    // array is built and before any edit is sent.
    const CASE cases[] = {
        { 0, FILTER_COMPARE_RULE::CODE_MINIMUM, 30, 30, 30 },
        { 1, FILTER_COMPARE_RULE::CODE_MAXIMUM, 21, 21, 21 },
        { 2, FILTER_COMPARE_RULE::CODE_MINIMUM, 18, 18, rig.compare_rule(2)->get_maximum() },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.index);
        rig.unmark();
        EXPECT_TRUE(rig.send(FILTER_TABLE::SET_VALUE, c.index,
            { { FILTER_TABLE::VALUE_PROPERTY, TYPED_VALUE(uint32_t(c.code)) },
                { four_char_code("slct"), TYPED_VALUE(c.value) } }));
        EXPECT_EQ(rig.compare_rule(c.index)->get_minimum(), c.minimum);
        EXPECT_EQ(rig.compare_rule(c.index)->get_maximum(), c.maximum);
        EXPECT_TRUE(rig.modified());
    }
    // The name rule is no compare rule: refused, nothing marked.
    rig.unmark();
    // The three age rules take 0 to 2, so 3 is the name rule. Unlike the enable, comparison and
    // connector edits in the next test, a value for such a rule is refused outright.
    EXPECT_FALSE(rig.send(FILTER_TABLE::SET_VALUE, 3,
        { { FILTER_TABLE::VALUE_PROPERTY, TYPED_VALUE(uint32_t(FILTER_COMPARE_RULE::CODE_LEVEL)) } }));
    EXPECT_FALSE(rig.modified());
}

TEST(FILTER_DIALOG, enable_comparison_connector_and_removal_change_the_rule_at_the_index)
{
    auto* filter = age_filter({ COMPARE_AT_LEAST, COMPARE_AT_MOST });
    DIALOG_RIG rig(filter);
    ASSERT_NE(rig.dialog, nullptr);
    EXPECT_TRUE(rig.send(FILTER_TABLE::SET_ENABLED, 1, { { four_char_code("valu"), TYPED_VALUE(false) } }));
    EXPECT_FALSE(rig.compare_rule(1)->is_enabled());
    // The number chosen is the comparison's own value, not its place in the popup: 16 comes back
    // as COMPARE_BETWEEN.
    EXPECT_TRUE(rig.send(FILTER_TABLE::SET_COMPARISON, 1, { { four_char_code("slct"), TYPED_VALUE(int32_t(16)) } }));
    EXPECT_EQ(rig.compare_rule(1)->get_comparison(), COMPARE_BETWEEN);
    EXPECT_TRUE(rig.send(FILTER_TABLE::SET_CONNECTOR, 1, { { four_char_code("slct"), TYPED_VALUE(int32_t(0)) } }));
    EXPECT_FALSE(rig.compare_rule(1)->get_connector());
    // The table shows the rule as it now is.
    FILTER_TABLE* table = rig.first_table();
    // The rule began as "at most", with a single value. A cell in the second value column shows
    // that the row was built anew for "between", and the disabled comparison cell shows that it
    // follows the rule's enabled state.
    ASSERT_NE(cell(*table, FILTER_TABLE::SECOND_VALUE_COLUMN, 1), nullptr);
    EXPECT_FALSE(cell(*table, FILTER_TABLE::COMPARISON_COLUMN, 1)->is_enabled());

    // An index naming no compare rule changes nothing but still marks.
    for (const uint32_t id : { FILTER_TABLE::SET_ENABLED, FILTER_TABLE::SET_COMPARISON, FILTER_TABLE::SET_CONNECTOR }) {
        rig.unmark();
        const std::vector<uint8_t> before = bytes_of(*filter);
        // Index 2 is the name rule. The events carry no value either, so nothing but the index
        // decides what happens.
        EXPECT_TRUE(rig.send(id, 2));
        EXPECT_TRUE(rig.modified());
        // The edit has just set MODIFIED, while the bytes in "before" were taken with it cleared.
        // Clearing it again keeps the mark itself out of the comparison.
        rig.unmark();
        EXPECT_EQ(bytes_of(*filter), before);
    }
    rig.unmark();
    // Rule 1 moves down to 0 when the first goes, and it is known by the "between" it was given
    // above. It and the name rule make the count of 2.
    EXPECT_TRUE(rig.send(FILTER_TABLE::REMOVE_RULE, 0));
    EXPECT_EQ(filter->get_rule_count(), 2);
    EXPECT_EQ(rig.compare_rule(0)->get_comparison(), COMPARE_BETWEEN);
    EXPECT_TRUE(rig.modified());
    EXPECT_EQ(rig.first_table()->get_row_count(), 1);
}

// Clear leaves the name rule alone, text and all.
TEST(FILTER_DIALOG, clear_leaves_only_the_name_rule_with_its_text)
{
    auto* filter = new PERSON_FILTER;
    filter->add_rule(age_rule(COMPARE_AT_LEAST));
    filter->add_rule(new PERSON_CLUB_FILTER_RULE);
    filter->set_name_rule_text(STRING("smith"));
    DIALOG_RIG rig(filter);
    ASSERT_NE(rig.dialog, nullptr);
    rig.unmark();
    FILTER_RIG::click(rig.dialog, FILTER_DIALOG::CLEAR_RULES);
    ASSERT_EQ(filter->get_rule_count(), 1);
    EXPECT_EQ(filter->get_rule(0)->get_kind_tag(), DB_RECORD_NAME_FILTER_RULE::KIND_TAG);
    EXPECT_EQ(filter->get_name_rule_text(), STRING("smith"));
    EXPECT_TRUE(rig.modified());
    // Only the placeholder row is left.
    EXPECT_EQ(rig.first_table()->get_row_count(), 1);
    EXPECT_EQ(text_of(cell(*rig.first_table(), FILTER_TABLE::SUBJECT_COLUMN, 0)), "Add Condition");
}

// With 'aaar' the filter gets a rule of every offered kind, in menu order:
// the kinds it had keep their rule, the others come disabled. The items of
// one kind (the attributes, the abilities) share one rule, found by kind.
TEST(FILTER_DIALOG, always_add_all_rules_gives_a_rule_of_every_offered_kind)
{
    auto* filter = new PERSON_FILTER;
    auto* language = new PERSON_LANGUAGE_FILTER_RULE;
    filter->add_rule(language);
    std::vector<uint32_t> expected;
    // The lambda calls itself for submenus, so it needs a named std::function to refer to; auto
    // would not do. A submenu item is itself a menu source, which the cast below relies on.
    const std::function<void(MENU_ITEM_SOURCE&)> walk = [&](MENU_ITEM_SOURCE& menu) {
        for (int32_t i = 0; i < menu.item_count(); ++i) {
            MENU_ITEM* item = menu.get_item(i);
            if (item->has_submenu()) {
                walk(*static_cast<MENU_ITEM_SOURCE*>(item));
                continue;
            }
            if (item->is_separator() || item->get(four_char_code("disa")).as_bool())
                continue;
            const uint32_t kind = item->get(ID).as_unsigned_long();
            // Erasing before appending keeps each kind once, at the place of its last item. Items
            // of kinds A, B, A give B, A and not A, B.
            std::erase(expected, kind);
            expected.push_back(kind);
        }
    };
    // The menu is read before the dialog opens, while the filter still holds only the language
    // rule and its name rule. The name rule is then put at the end, where a filter keeps it.
    walk(*filter->build_rule_menu());
    expected.push_back(DB_RECORD_NAME_FILTER_RULE::KIND_TAG);

    // The property travels with the creation of the dialog, so it is already there when the rig
    // hands over the filter.
    DIALOG_RIG rig(filter, PROPERTY_VALUE_LIST(FILTER_DIALOG::ALWAYS_ADD_ALL_RULES, TYPED_VALUE(true)));
    ASSERT_NE(rig.dialog, nullptr);
    std::vector<uint32_t> kinds;
    for (int32_t i = 0; i < filter->get_rule_count(); ++i) {
        FILTER_RULE* rule = filter->get_rule(i);
        kinds.push_back(rule->get_kind_tag());
        EXPECT_TRUE(rule->is_visible());
        // The name rule is no compare rule and is left out of this check. Among the others only
        // the language rule, which the filter had from the start, may be enabled.
        if (rule->as_compare_rule()) {
            EXPECT_EQ(rule->is_enabled(), rule == language);
        }
    }
    EXPECT_EQ(kinds, expected);
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), PERSON_LANGUAGE_FILTER_RULE::KIND_TAG), kinds.end());
    EXPECT_EQ(filter->find_rule(PERSON_LANGUAGE_FILTER_RULE::KIND_TAG), language);
}

// [SECTION] Applying, cancelling, importing

TEST(FILTER_DIALOG, apply_sends_the_confirming_reply_and_keeps_the_dialog_open)
{
    auto* filter = new PERSON_FILTER;
    DIALOG_RIG rig(filter);
    ASSERT_NE(rig.dialog, nullptr);
    FILTER_RIG::click(rig.dialog, FILTER_DIALOG::APPLY);
    rig.rig.settle();
    // The id that arrives is that of the reply, DIALOG::OK, and not APPLY. The receiver cannot
    // tell the two buttons apart by id.
    ASSERT_EQ(rig.notes.ids, std::vector<uint32_t> { DIALOG::OK });
    EXPECT_EQ(rig.notes.events[0].get(FILTER_DIALOG::FILTER_CODE).as_pointer(), static_cast<const void*>(filter));
    EXPECT_EQ(rig.rig.top_dialog(), rig.dialog);
    FILTER_RIG::click(rig.dialog, DIALOG::OK);
    rig.rig.settle();
    EXPECT_EQ(rig.notes.ids, (std::vector<uint32_t> { DIALOG::OK, DIALOG::OK }));
    EXPECT_EQ(rig.rig.top_dialog(), nullptr);
}

// Cancel after every kind of edit: the list's filter is as it was, byte
// for byte.
TEST(FILTER_DIALOG, cancel_leaves_the_record_lists_filter_exactly_as_it_was)
{
    FILTER_RIG rig;
    // The filter lives on the stack and stays with the test, so the dialog must neither keep nor
    // delete it. It has to edit a copy.
    PERSON_FILTER own;
    own.add_rule(age_rule(COMPARE_AT_LEAST));
    own.set_name_rule_text(STRING("smith"));
    const std::vector<uint8_t> before = bytes_of(own);
    EVENT reply(DIALOG::OK, 0);
    reply.set(four_char_code("dlev"), TYPED_VALUE(true));
    EDITOR_FILTER_DIALOG* dialog = open_editor_filter_dialog(&own, reply);
    ASSERT_NE(dialog, nullptr);
    rig.settle();
    for (const uint32_t id : { FILTER_TABLE::REMOVE_RULE, FILTER_DIALOG::CLEAR_RULES }) {
        EVENT edit(id, 0);
        edit.set(INDEX_CODE, TYPED_VALUE(int32_t(0)));
        dialog->handle_event(edit);
    }
    // This changes the working copy directly, without an event. Were get_filter() to return the
    // caller's filter, "smith" would become "jones" there and the bytes would differ at the end.
    static_cast<PERSON_FILTER*>(dialog->get_filter())->set_name_rule_text(STRING("jones"));
    FILTER_RIG::click(dialog, DIALOG::CANCEL);
    rig.settle();
    EXPECT_EQ(rig.top_dialog(), nullptr);
    EXPECT_EQ(bytes_of(own), before);
}

TEST(FILTER_DIALOG, the_import_menu_hands_the_chosen_filter_to_the_import_hook)
{
    auto* filter = new PERSON_FILTER;
    filter->set_flags(FILTER::EDITABLE);
    DIALOG_RIG rig(filter);
    ASSERT_NE(rig.dialog, nullptr);
    // No import list has been set yet, so even index 0 names nothing and is refused.
    EXPECT_FALSE(rig.send(FILTER_DIALOG::IMPORT_MENU, 0, { { ID, TYPED_VALUE(int32_t(0)) } }));

    auto* offered = new FILTER_LIST;
    const char* names[] = { "Veterans", "Fixed", "Academy" };
    for (const char* name : names) {
        auto* saved = new PERSON_FILTER;
        saved->set_name(STRING(name));
        saved->set_flags(std::string(name) == "Fixed" ? 0 : FILTER::EDITABLE);
        offered->add(saved);
    }
    offered->get(0)->add_rule(age_rule(COMPARE_AT_LEAST));
    rig.dialog->set_import_list(offered);
    auto* menu = dynamic_cast<POPUP_BUTTON*>(rig.dialog->find_descendant(FILTER_DIALOG::IMPORT_MENU, false));
    ASSERT_NE(menu, nullptr);
    // The user's own filters by name, a separator, then the fixed ones.
    std::vector<std::string> texts;
    for (int32_t i = 0; i < menu->get_items()->item_count(); ++i) {
        MENU_ITEM* item = menu->get_items()->get_item(i);
        texts.push_back(item->is_separator() ? "-" : plain_text(item->get_text()));
    }
    EXPECT_EQ(texts, (std::vector<std::string> { "Academy", "Veterans", "-", "Fixed" }));

    rig.unmark();
    // The id is the filter's index in the list and not its place in the menu: 0 is "Veterans",
    // added first, although "Academy" stands at the top of the sorted menu.
    EXPECT_TRUE(rig.send(FILTER_DIALOG::IMPORT_MENU, 0, { { ID, TYPED_VALUE(int32_t(0)) } }));
    EXPECT_EQ(filter->get_name(), STRING("Veterans"));
    // The imported age rule and the name rule make two, and only the age rule has a row.
    ASSERT_EQ(filter->get_rule_count(), 2);
    EXPECT_EQ(filter->get_rule(0)->get_kind_tag(), PERSON_AGE_FILTER_RULE::KIND_TAG);
    EXPECT_TRUE(filter->is_editable());
    EXPECT_TRUE(rig.modified());
    EXPECT_EQ(rig.first_table()->get_row_count(), 1);
    // The list holds indices 0 to 2, so 3 is just past its end.
    EXPECT_FALSE(rig.send(FILTER_DIALOG::IMPORT_MENU, 0, { { ID, TYPED_VALUE(int32_t(3)) } }));
}

// A value across the three value columns takes their place: the row's
// later cells stand where they stand in a row of two values.
TEST(FILTER_DIALOG, cells_after_a_spanning_value_stand_under_each_other)
{
    auto* filter = age_filter({ COMPARE_BETWEEN, COMPARE_AT_LEAST });
    DIALOG_RIG rig(filter);
    ASSERT_NE(rig.dialog, nullptr);
    FILTER_TABLE* table = rig.first_table();
    ASSERT_NE(table, nullptr);
    for (const uint32_t column : { FILTER_TABLE::DELETE_COLUMN, FILTER_TABLE::INSERT_COLUMN }) {
        SCOPED_TRACE(column);
        // Row 0 is "between" and fills separate value columns; row 1 is "at least", whose single
        // value spans them. If the span were counted wrongly, the delete and insert cells of row 1
        // would shift sideways or run past the table's right edge, which the two checks below
        // catch.
        WIDGET* two_values = cell(*table, column, 0);
        WIDGET* spanning = cell(*table, column, 1);
        ASSERT_NE(two_values, nullptr);
        ASSERT_NE(spanning, nullptr);
        EXPECT_EQ(spanning->rectangle().left, two_values->rectangle().left);
        EXPECT_LE(spanning->rectangle().left + spanning->rectangle().width,
            table->rectangle().left + table->rectangle().width);
    }
}
