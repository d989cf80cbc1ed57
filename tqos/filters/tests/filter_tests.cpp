// The filter framework: how rules combine through their connectors, the
// rule list's operations, resetting and copying.
#include "tqos/filters/filter.h"

#include "tqos/filters/tests/filter_test_support.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// A filter of ANSWER_RULEs described by letters: an upper-case letter
// passes, a lower-case one fails; '|' before a letter gives it the Or
// connector, '-' disables it.
void fill(TEST_FILTER& filter, const char* rules)
{
    // Both flags wait for the next letter, so "|-a" and "-|a" describe the same rule, and a mark
    // with no letter after it adds nothing.
    bool or_next = false;
    bool disabled_next = false;
    for (const char* c = rules; *c; ++c) {
        if (*c == '|') {
            or_next = true;
            continue;
        }
        if (*c == '-') {
            disabled_next = true;
            continue;
        }
        const bool passes = *c >= 'A' && *c <= 'Z';
        // Setting bit 0x20 turns 'A' (0x41) into 'a' (0x61) and leaves a lower-case letter as it
        // is. The rule's name is therefore lower case whether it passes or fails, which is why the
        // expected logs hold small letters only.
        filter.add_rule(new ANSWER_RULE(char(*c | 0x20), passes, !or_next, !disabled_next));
        // A mark holds for one letter only: in "A|bC" the Or belongs to b, and C is back to And.
        or_next = false;
        disabled_next = false;
    }
}

} // namespace

// Checks the order of evaluation as well as the answer, since two ways of grouping can agree on
// the answer and still ask different rules.
TEST(FILTER, combines_its_rules_through_their_connectors)
{
    struct CASE {
        const char* rules;
        bool passes;
        const char* tested; // in order, the rules asked
    };
    // An And rule opens a new group and an Or rule joins the one before it; the groups must all
    // pass. In "a|b|C|dE" a and b fail, C passes the group, d is skipped, and E is asked as a
    // second group, which gives "abce".
    const CASE cases[] = {
        { "", true, "" },             // no rules: every item passes
        { "A|bC", true, "ac" },       // {A, B} and {C}
        { "a|BC", true, "abc" },
        { "a|Bc", false, "abc" },
        { "a|bC", false, "ab" },      // the first failing group ends the test
        { "A|B", true, "a" },         // a later Or is tested only while its group fails
        { "|ab", false, "a" },        // a first Or counts as And
        { "|Ab", false, "ab" },
        { "a-X|B", true, "ab" },      // a disabled rule does not break the group
        { "-a-b", true, "" },         // all disabled: no group, the item passes
        { "A|b|cD", true, "ad" },
        { "a|b|C|dE", true, "abce" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.rules);
        std::string tested;
        // A new filter for each row, because fill only adds rules and would leave those of the row
        // before in place.
        TEST_FILTER filter;
        fill(filter, c.rules);
        EXPECT_EQ(passes(filter, &tested), c.passes);
        EXPECT_EQ(tested, c.tested);
    }
}

TEST(FILTER, a_simple_rule_is_a_group_of_its_own)
{
    // a | B would pass as one group; the text rule between them splits it.
    TEST_FILTER filter;
    fill(filter, "a");
    filter.add_rule(new TEXT_RULE("x"));
    filter.add_rule(new ANSWER_RULE('b', /*answer=*/true, /*and_connector=*/false));
    std::string tested;
    EXPECT_FALSE(passes(filter, &tested));
    // The failing first group ends the test, so neither the text rule's 't' nor b reaches the log.
    EXPECT_EQ(tested, "a");
    filter.set_rule(new ANSWER_RULE('a', /*answer=*/true), 0);
    EXPECT_TRUE(passes(filter, &tested));
    // Had b joined the group of a, it would have been skipped as in "A|B". Its letter in the log
    // shows that after a simple rule even an Or rule is asked as a new group.
    EXPECT_EQ(tested, "atb");
}

TEST(FILTER, any_other_combine_mode_passes_when_any_rule_does_disabled_or_not)
{
    struct CASE {
        const char* rules;
        bool passes;
    };
    // Three rows would come out the other way under the connectors: "aB" and "a-B" would fail on
    // a, and "-a-b" would pass for want of a group. With no rules at all the item passes in both
    // modes.
    const CASE cases[] = {
        { "", true },
        { "ab", false },
        { "aB", true },
        { "a-B", true },   // tried although disabled
        { "-a-b", false },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.rules);
        TEST_FILTER filter;
    fill(filter, c.rules);
        filter.set_combine_mode(0);
        EXPECT_EQ(passes(filter), c.passes);
    }
}

TEST(FILTER, places_finds_and_removes_rules)
{
    TEST_FILTER filter;
    fill(filter, "ab");
    // The rule goes in before the one now at index 1, so a, b becomes a, c, b.
    filter.insert_rule(new ANSWER_RULE('c', /*answer=*/true), 1);
    auto* text = new TEXT_RULE("x");
    filter.add_rule(text);
    // Captures the filter by reference, so each call reads the list as it then stands. A text rule
    // has no name property and shows as '*'.
    auto letters = [&filter] {
        std::string out;
        for (int32_t i = 0; i < filter.get_rule_count(); ++i) {
            TYPED_VALUE name;
            out += filter.get_rule(i)->get_property(RULE_NAME, name) ? char(name.as_long()) : '*';
        }
        return out;
    };
    EXPECT_EQ(letters(), "acb*");
    EXPECT_EQ(filter.find_rule(ANSWER_RULE::KIND_TAG), filter.get_rule(0)); // the first of two
    EXPECT_EQ(filter.find_rule(TEXT_RULE::KIND_TAG), text);
    EXPECT_EQ(filter.find_rule(four_char_code("none")), nullptr);
    EXPECT_EQ(filter.count_enabled_rules(/*compare_only=*/false), 4);
    // Counting compare rules only leaves out the text rule: three of the four.
    EXPECT_EQ(filter.count_enabled_rules(/*compare_only=*/true), 3);
    EXPECT_FALSE(filter.all_rules_flagged());

    // The filter deletes the rule here, so `text` must not be used after this line.
    filter.remove_rule(text, /*delete_rule=*/true);
    EXPECT_EQ(letters(), "acb");
    // This rule lives on the stack, so it is passed with delete_rule false.
    TEXT_RULE stranger("y");
    filter.remove_rule(&stranger, /*delete_rule=*/false); // not in the filter: nothing happens
    filter.remove_rule_at(0, /*delete_rule=*/true);
    EXPECT_EQ(letters(), "cb");

    // Two rules are left, so index 2 is just past the end and -1 is below the start. Each gives
    // null and one bounds report.
    REPORT_CAPTURE reports;
    EXPECT_EQ(filter.get_rule(2), nullptr);
    EXPECT_EQ(filter.get_rule(-1), nullptr);
    EXPECT_EQ(reports.bounds_reports(), 2u);
}

TEST(FILTER, all_rules_flagged_asks_for_simple_rules_only)
{
    TEST_FILTER filter;
    // An empty filter answers false, although it has no rule that could speak against it.
    EXPECT_FALSE(filter.all_rules_flagged());
    filter.add_rule(new TEXT_RULE("x"));
    EXPECT_TRUE(filter.all_rules_flagged());
    filter.add_rule(new ANSWER_RULE('a', /*answer=*/true));
    EXPECT_FALSE(filter.all_rules_flagged());
}

TEST(FILTER, a_reset_keeps_the_simple_rules_and_their_text_or_drops_everything)
{
    TEST_FILTER filter;
    fill(filter, "ab");
    filter.add_rule(new TEXT_RULE("smith"));
    filter.add_rule(new ANSWER_RULE('c', /*answer=*/true));
    filter.reset_rules(/*keep_other_rules=*/true);
    // An ASSERT, because the next line dereferences rule 0. The text rule stood at index 2 and
    // moves to 0 once the three compare rules are gone.
    ASSERT_EQ(filter.get_rule_count(), 1);
    EXPECT_EQ(static_cast<TEXT_RULE*>(filter.get_rule(0))->text, STRING("smith"));
    filter.reset_rules(/*keep_other_rules=*/false);
    EXPECT_EQ(filter.get_rule_count(), 0);
}

TEST(FILTER, a_copy_takes_name_description_flags_and_rules_but_not_the_combine_mode)
{
    TEST_FILTER source;
    fill(source, "A|b");
    source.add_rule(new TEXT_RULE("x"));
    source.set_name(STRING("Strikers"));
    source.set_description(STRING("for the cup"));
    source.set_flags(FILTER::EDITABLE | FILTER::MODIFIED);
    source.set_combine_mode(0);
    static_cast<FILTER_COMPARE_RULE*>(source.get_rule(0))->set_visible(false);

    TEST_FILTER copy;
    // Gives the target two rules of its own: the count of 3 further down shows that copying
    // replaces them, where appending would make 5.
    fill(copy, "zz");
    copy.copy_from(source);
    EXPECT_EQ(copy.get_name(), STRING("Strikers"));
    EXPECT_EQ(copy.get_description(), STRING("for the cup"));
    EXPECT_EQ(copy.get_flags(), FILTER::EDITABLE | FILTER::MODIFIED);
    EXPECT_TRUE(copy.has_flag_2());
    EXPECT_EQ(copy.get_combine_mode(), FILTER::COMBINE_BY_CONNECTORS);
    ASSERT_EQ(copy.get_rule_count(), 3);
    // Different pointers: the copy has rule objects of its own and shares none with the source.
    EXPECT_NE(copy.get_rule(0), source.get_rule(0));
    EXPECT_FALSE(copy.get_rule(1)->get_connector());
    EXPECT_TRUE(copy.get_rule(0)->is_visible()); // the hidden state is not copied
    EXPECT_EQ(static_cast<TEXT_RULE*>(copy.get_rule(2))->text, STRING("x"));
    std::string tested;
    EXPECT_TRUE(passes(copy, &tested));
    // The copy still combines by connectors: A passes its group, b is skipped, and the text rule
    // follows as the second group.
    EXPECT_EQ(tested, "at");
}

TEST(FILTER_COMPARE_RULE, starts_enabled_visible_with_and_and_keeps_its_values)
{
    ANSWER_RULE rule;
    EXPECT_TRUE(rule.is_enabled());
    EXPECT_TRUE(rule.is_visible());
    EXPECT_TRUE(rule.get_connector());
    EXPECT_EQ(rule.get_comparison(), COMPARE_IS);
    EXPECT_FALSE(rule.is_simple_rule());

    // Starts as a number, so that the false read below must come from get_property and not from an
    // untouched value.
    TYPED_VALUE value(int32_t(7));
    ASSERT_TRUE(rule.get_property(FILTER_COMPARE_RULE::CODE_DISABLED, value));
    EXPECT_FALSE(value.as_bool());
    ASSERT_TRUE(rule.get_property(FILTER_COMPARE_RULE::CODE_HIDDEN, value));
    EXPECT_FALSE(value.as_bool());
    // Put back to 7 because the reads above have overwritten it; only then can the next call be
    // seen to leave it alone.
    value = TYPED_VALUE(int32_t(7));
    EXPECT_FALSE(rule.get_property(FILTER_COMPARE_RULE::CODE_MINIMUM, value));
    EXPECT_EQ(value.as_long(), 7); // unchanged when absent

    EXPECT_TRUE(rule.set_property(FILTER_COMPARE_RULE::CODE_DISABLED, TYPED_VALUE(true)));
    EXPECT_TRUE(rule.set_property(FILTER_COMPARE_RULE::CODE_HIDDEN, TYPED_VALUE(true)));
    EXPECT_TRUE(rule.set_property(FILTER_COMPARE_RULE::CODE_MINIMUM, TYPED_VALUE(int32_t(21))));
    EXPECT_FALSE(rule.is_enabled());
    EXPECT_FALSE(rule.is_visible());
    ASSERT_TRUE(rule.get_property(FILTER_COMPARE_RULE::CODE_MINIMUM, value));
    EXPECT_EQ(value.as_long(), 21);

    ANSWER_RULE copy;
    copy.copy_from(rule);
    EXPECT_FALSE(copy.is_enabled());
    EXPECT_TRUE(copy.is_visible());
    // Copying a single rule follows the same line as copying a filter: the disabled state and the
    // minimum go over, the hidden state does not.
    EXPECT_EQ(copy.get_minimum(), 21);
}

TEST(FILTER_COMPARE_RULE, texts_of_the_comparisons_and_connectors)
{
    struct CASE {
        uint8_t comparison;
        const char* text;
    };
    const CASE cases[] = {
        { COMPARE_IS, "Is" },
        { COMPARE_IS_NOT, "Is Not" },
        { COMPARE_AT_LEAST, "Is At Least" },
        { COMPARE_AT_MOST, "Is At Most" },
        { COMPARE_BETWEEN, "Is Between" },
        { COMPARE_STARTS_WITH, "Starts With" },
        { COMPARE_ENDS_WITH, "Ends With" },
        { COMPARE_CONTAINS, "Contains" },
        { 3, "" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(get_comparison_text(c.comparison), STRING(c.text));
    }
    EXPECT_EQ(FILTER_COMPARE_RULE::get_connector_text(1), STRING("And"));
    EXPECT_EQ(FILTER_COMPARE_RULE::get_connector_text(0), STRING("Or"));
    // A connector number other than 0 and 1 reads as "Or", not as an empty text.
    EXPECT_EQ(FILTER_COMPARE_RULE::get_connector_text(2), STRING("Or"));
}

TEST(FILTER_COMPARE_RULE, a_range_includes_both_bounds)
{
    struct CASE {
        uint8_t comparison;
        int64_t value;
        bool passes;
    };
    // Level 100, minimum 21, maximum 30.
    const CASE cases[] = {
        { COMPARE_AT_LEAST, 21, true },
        { COMPARE_AT_LEAST, 20, false },
        { COMPARE_AT_MOST, 30, true }, // the maximum is included
        { COMPARE_AT_MOST, 31, false },
        { COMPARE_BETWEEN, 21, true },
        { COMPARE_BETWEEN, 30, true },
        { COMPARE_BETWEEN, 31, false },
        { COMPARE_IS, 100, true },
        { COMPARE_IS, 30, false },
        { COMPARE_IS_NOT, 30, false }, // not a range comparison
    };
    for (const CASE& c : cases) {
        // The cast prints the comparison as a number; a uint8_t would go into the message as a
        // character.
        SCOPED_TRACE(testing::Message() << int(c.comparison) << " " << c.value);
        // At least, at most and between look only at the bounds, so 21 passes although the level
        // is 100. COMPARE_IS looks only at the level, so 30 fails although it lies within the
        // bounds.
        EXPECT_EQ(passes_range(c.comparison, c.value, 100, 21, 30), c.passes);
    }
}
