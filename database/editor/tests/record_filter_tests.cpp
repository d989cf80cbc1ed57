// The record filters on the sample database: the name search, the rules of
// every record type as tables of cases, the rule menus, and filters that
// keep naming the same records across a save and a filter file.
#include "database/editor/filters/record_filters.h"

#include "database/code/records/people/actual_player.h"
#include "database/code/records/competitions/award.h"
#include "database/code/records/clubs/club_finance.h"
#include "database/code/rules/contract.h"
#include "database/code/records/clubs/club.h"
#include "database/code/database.h"
#include "database/code/db_record_filter_item.h"
#include "database/code/filter_record_levels.h"
#include "database/code/records/world/media_source.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/people/light_person_kinds.h"
#include "database/code/records/people/person.h"
#include "database/code/records/people/person_scales.h"
#include "database/code/record_types.h"
#include "database/code/records/clubs/stadium.h"
#include "database/code/records/clubs/team_base.h"
#include "database/editor/editor_application.h"
#include "database/editor/filters/database_dialog_filter.h"
#include "database/editor/filters/person_rules.h"
#include "database/editor/filters/world_rules.h"
#include "database/editor/tests/load_save_test_support.h"
#include "tqos/filters/filter_context.h"
#include "tqos/filters/filter_file.h"
#include "tqos/filters/filter_list.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/symbol.h"
#include "tqos/text/money.h"
#include "tqos/tests/test_support.h"
#include "ui/controls/menu_item.h"
#include "ui/dialogs/file_select_dialog_filter.h"
#include "database/code/records/people/base_playing_data.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <memory>
#include <set>
#include <string>

namespace {

// A record of the tests' own that renders as the text it is given.
class TEXT_RECORD : public STRING_CLIENT {
public:
    explicit TEXT_RECORD(const char16_t* text) : text(text) { }
    // The second argument is ignored, so the record gives the same text whatever it is asked to
    // render with. That lets a test choose the exact rendering a name rule will see, the empty one
    // included.
    int8_t render(STRING& out, const char*) const override
    {
        out = text;
        return 0;
    }
    const char* get_kind_name() const override { return "text"; }
    STRING text;
};

// Runs one name rule against one made-up rendering. The record is declared before the item that
// points at it, so it outlives the item, and the context is new on each call, so no case can be
// influenced by the one before it.
bool name_rule_passes(const DB_RECORD_NAME_FILTER_RULE& rule, const char16_t* rendering)
{
    const TEXT_RECORD record(rendering);
    const DB_RECORD_FILTER_ITEM item(&record, "");
    FILTER_CONTEXT context;
    return rule.matches(item, context);
}

// The sample database, loaded through the editor.
class RECORD_FILTERS : public testing::Test {
protected:
    // GoogleTest builds the fixture anew for each test, while registered classes outlast a single
    // test. The lookup of PERSON_FILTER therefore stands for the whole set and keeps the
    // registration from running again. The load is checked with EXPECT because ASSERT needs a
    // return and cannot be used in a constructor; after a failed load the test body still runs.
    RECORD_FILTERS()
    {
        // The filter classes, as the program registers them at start-up,
        // so that filter lists write and read them.
        if (!find_class_info_by_id(PERSON_FILTER::CLASS_ID, FILTER::BASE_KIND))
            register_editor_classes();
        EXPECT_TRUE(world.load_sample());
    }

    // The table pointer is dereferenced unchecked, so the record type passed in must have a table
    // in the loaded database.
    DATABASE_TABLE_BASE& table(int32_t record_type) { return *world.database.get_table(record_type); }

    // The unique ids of the records of the table that the filter passes,
    // in one pass as a record list makes it.
    std::set<int32_t> passed(const FILTER& filter, int32_t record_type)
    {
        // This is the actual side of most comparisons below. One item and one context serve the
        // whole pass, and the item is pointed at one record after another. Each call starts with a
        // new context, so a rule altered between two calls is judged afresh in the second.
        std::set<int32_t> ids;
        DB_RECORD_FILTER_ITEM item(nullptr, "");
        FILTER_CONTEXT context;
        for (int32_t i = 0; i < table(record_type).get_count(); ++i) {
            const DATABASE_RECORD* record = table(record_type).get_record(i);
            // A table slot can be empty. It is skipped before the filter sees it, and where()
            // skips it too, so the two sets stay comparable.
            if (!record)
                continue;
            item.set_record(record);
            if (filter.matches(item, context))
                ids.insert(record->get_unique_id());
        }
        return ids;
    }
    // The unique ids of the records for which the test holds.
    std::set<int32_t> where(int32_t record_type, const std::function<bool(const DATABASE_RECORD&)>& test)
    {
        // This is the expected side: the same walk over the table, but decided by the test's own
        // predicate and not by a filter. The predicate gets a reference, which is why empty slots
        // are dropped first. Ids land in a sorted set, so table order plays no part when the
        // result is compared with that of passed().
        std::set<int32_t> ids;
        for (int32_t i = 0; i < table(record_type).get_count(); ++i) {
            const DATABASE_RECORD* record = table(record_type).get_record(i);
            if (record && test(*record))
                ids.insert(record->get_unique_id());
        }
        return ids;
    }
    // A filter of the type holding only the rule (and the name rule).
    template <typename FILTER_CLASS>
    std::unique_ptr<FILTER_CLASS> filter_with(FILTER_RULE* rule)
    {
        // The rule is handed over as a raw pointer and the tests do not delete it. Several of them
        // keep their own pointer and change the comparison or a bound after this call, which works
        // as long as the returned filter is alive.
        auto filter = std::make_unique<FILTER_CLASS>();
        filter->add_rule(rule);
        return filter;
    }
    static FILTER_COMPARE_RULE* compare(FILTER_RULE* rule, uint8_t comparison)
    {
        // The result of as_compare_rule() is used unchecked, so only rules that have a comparison
        // may be passed. Returning the rule lets a test create and set it up in one expression.
        auto* compare_rule = rule->as_compare_rule();
        compare_rule->set_comparison(comparison);
        return compare_rule;
    }
    static void set(FILTER_RULE* rule, const char (&code)[5], int32_t value)
    {
        // The parameter type fits four characters and the closing zero, so a code of another
        // length does not compile. In the cases below "fmnv" carries the lower bound, "fmxv" the
        // upper bound and "flvl" the level to compare with.
        rule->set_property(four_char_code(code), TYPED_VALUE(value));
    }

    // Each test loads its own copy of the sample, so a test may overwrite a player's values or add
    // a record without changing what the others see.
    LOAD_SAVE_WORLD world;
};

const PERSON* as_person(const DATABASE_RECORD& record)
{
    // Gives null for a record that is not a person, and the predicates below test for that before
    // they use the result.
    return dynamic_cast<const PERSON*>(&record);
}

} // namespace

// [SECTION] The name search

TEST(SEARCH_FOLD, folds_latin_letters_to_their_base_letters_then_case)
{
    // The folded text can be longer than the source, because some letters become two. "ÆRØ Straße"
    // has 10 characters and folds to the 12 of "aero strasse": Æ gives "ae" and ß gives "ss". With
    // case_sensitive set, letters still lose their accents but keep their case, so Œ becomes "OE"
    // and not "oe".
    struct CASE {
        const char16_t* text;
        bool case_sensitive;
        const char16_t* folded;
    };
    const CASE cases[] = {
        { u"Žigić", false, u"zigic" },
        { u"Đorđević", false, u"dordevic" },
        { u"Şükür", false, u"sukur" },
        { u"ÆRØ Straße", false, u"aero strasse" },
        { u"Łódź", true, u"Lodz" },
        { u"Œuvre ĳ ſ ÿ", true, u"OEuvre ij s y" },
        { u"× ÷ AB", false, u"× ÷ ab" }, // × and ÷ are no letters: kept
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(narrow(STRING(c.folded)));
        EXPECT_EQ(search_fold(STRING(c.text), c.case_sensitive), STRING(c.folded));
    }
}

TEST(DB_RECORD_NAME_FILTER_RULE, every_word_in_any_order_with_accents_and_case_folded)
{
    struct CASE {
        const char16_t* search;
        bool case_sensitive;
        const char16_t* rendering;
        bool passes;
    };
    // An empty search and a search of blanks are opposites here: the first sets no condition and
    // passes "Anything", the second fails "Anyone". The words are looked for one by one, so "marko
    // zigic" finds "Žigić, Marko" although the comma and the order differ, and fails on "Žigić,
    // Petar" because "marko" is missing.
    const CASE cases[] = {
        { u"", false, u"Anything", true },
        { u"marko zigic", false, u"Žigić, Marko", true },   // both words, other order
        { u"marko zigic", false, u"Žigić, Petar", false },  // one word only
        { u"ZIGIC", false, u"žigić", true },
        { u"ZIGIC", true, u"žigić", false },               // the case flag counts
        { u"Zigic", true, u"Žigić", true },
        { u"dordevic", false, u"Đorđević", true },
        { u"sukur", false, u"Hakan Şükür", true },
        { u"  \t ", false, u"Anyone", false },              // only blanks: no word finds anything
        { u"anything", false, u"", true },                  // an empty rendering passes
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(narrow(STRING(c.search)));
        DB_RECORD_NAME_FILTER_RULE rule;
        rule.set_text(STRING(c.search));
        rule.set_case_sensitive(c.case_sensitive);
        EXPECT_EQ(name_rule_passes(rule, c.rendering), c.passes);
    }
    // Anything but a record item fails a search.
    DB_RECORD_NAME_FILTER_RULE rule;
    rule.set_text(STRING("a"));
    // An item without a record is not the same as a record that renders as nothing. The empty
    // rendering in the table above passes a search, while this item has nothing to render and
    // fails.
    const DB_RECORD_FILTER_ITEM empty(nullptr, "");
    FILTER_CONTEXT context;
    EXPECT_FALSE(rule.matches(empty, context));
}

TEST(DB_RECORD_FILTER, ends_with_its_name_rule_whatever_is_added)
{
    // A new filter already holds one rule, the name rule. The tests below that count rules or read
    // them by position include it.
    DB_RECORD_FILTER filter;
    ASSERT_EQ(filter.get_rule_count(), 1);
    EXPECT_EQ(filter.get_rule(0)->get_kind_tag(), DB_RECORD_NAME_FILTER_RULE::KIND_TAG);
    EXPECT_EQ(filter.build_rule_menu(), nullptr);
    EXPECT_EQ(filter.get_class_info().get_class_id(), four_char_code("dbrf"));
    auto* first = new PERSON_AGE_FILTER_RULE;
    auto* second = new PERSON_TYPE_FILTER_RULE;
    filter.add_rule(first);
    filter.add_rule(second);
    // Two added rules and the name rule make three. The added ones take positions 0 and 1 in the
    // order they were added, which pushes the name rule from position 0 to position 2.
    ASSERT_EQ(filter.get_rule_count(), 3);
    EXPECT_EQ(filter.get_rule(0), first);
    EXPECT_EQ(filter.get_rule(1), second);
    filter.set_name_rule_text(STRING("smith"));
    // Passing true leaves just the name rule, with its text "smith" intact, and drops the two
    // added rules, so first and second are not used after this line. Passing false, as below,
    // removes the name rule as well.
    filter.reset_rules(/*keep_other_rules=*/true);
    ASSERT_EQ(filter.get_rule_count(), 1);
    EXPECT_EQ(filter.get_name_rule_text(), STRING("smith"));
    filter.reset_rules(/*keep_other_rules=*/false);
    // With the name rule gone there is nowhere to put the text. The call does not create a new
    // rule: the text reads back empty and the count stays 0.
    filter.set_name_rule_text(STRING("jones"));
    EXPECT_TRUE(filter.get_name_rule_text().is_empty());
    EXPECT_EQ(filter.get_rule_count(), 0);

    // create_rule returns a new object that belongs to the caller, hence the unique_ptr. For a
    // kind the filter does not know it returns null, as the next check shows for the plain filter.
    std::unique_ptr<FILTER_RULE> made(filter.create_rule(four_char_code("dbrn")));
    EXPECT_NE(dynamic_cast<DB_RECORD_NAME_FILTER_RULE*>(made.get()), nullptr);
    EXPECT_EQ(filter.create_rule(four_char_code("pgfr")), nullptr);
}

TEST_F(RECORD_FILTERS, a_new_record_filter_passes_every_record_and_two_words_narrow_the_people)
{
    PERSON_FILTER filter;
    const std::set<int32_t> everybody = where(RECORD_TYPE_PERSON, [](const DATABASE_RECORD&) { return true; });
    EXPECT_EQ(passed(filter, RECORD_TYPE_PERSON), everybody);

    // Two words of one person's name, in the other order, find exactly the
    // people whose shown text holds both.
    const DATABASE_RECORD* someone = table(RECORD_TYPE_PERSON).get_record(3);
    ASSERT_NE(someone, nullptr);
    const PERSON* person = as_person(*someone);
    STRING full;
    person->get_full_name(full);
    const std::u16string name(full.view());
    // The name is split at its first blank and the two parts are swapped, so "Marko Zigic" would
    // be searched as "Zigic Marko". A full name without a blank could not be split, which is why
    // the test stops there.
    const size_t blank = name.find(u' ');
    ASSERT_NE(blank, std::u16string::npos);
    const STRING search = STRING(name.substr(blank + 1).c_str()) + STRING(" ") + STRING(name.substr(0, blank).c_str());
    filter.set_name_rule_text(search);
    const std::set<int32_t> found = passed(filter, RECORD_TYPE_PERSON);
    EXPECT_TRUE(found.count(someone->get_unique_id()));
    // Comparing the two sets would prove little if both held everybody, so the search must be seen
    // to drop someone.
    EXPECT_LT(found.size(), everybody.size());
    // The expected set works on the text the record renders, not on the full name used to build
    // the search. Both sides go through search_fold, and a part counts wherever it occurs, even
    // inside a longer word.
    const std::set<int32_t> counted = where(RECORD_TYPE_PERSON, [&](const DATABASE_RECORD& record) {
        STRING shown;
        record.render(shown, nullptr);
        // The name rule passes a record whose rendering is empty, so the expected set has to count
        // such a record too.
        if (shown.is_empty())
            return true;
        const std::u16string folded = search_fold(shown, false).to_u16string();
        const std::u16string first = search_fold(STRING(name.substr(0, blank).c_str()), false).to_u16string();
        const std::u16string second = search_fold(STRING(name.substr(blank + 1).c_str()), false).to_u16string();
        return folded.find(first) != std::u16string::npos && folded.find(second) != std::u16string::npos;
    });
    EXPECT_EQ(found, counted);
}

// [SECTION] Person rules

TEST_F(RECORD_FILTERS, person_number_rules_test_only_persons_with_a_value_and_include_both_bounds)
{
    // Gives -1 for a record that has no age to test. The age is also read as a signed byte, so a
    // value of 255 turns into -1 as well. The At Most predicates therefore ask for age >= 0;
    // without that they would expect people whom the rule leaves out. With a lower bound of 21 the
    // -1 drops out by itself.
    const auto age_of = [](const DATABASE_RECORD& record) -> int32_t {
        const auto* person = dynamic_cast<const ACTUAL_PERSON*>(&record);
        return person ? int32_t(int8_t(person->get_age(nullptr))) : -1;
    };
    struct CASE {
        const char* name;
        uint8_t comparison;
        int32_t minimum;
        int32_t maximum;
        std::function<bool(int32_t)> keeps;
    };
    // The bound a comparison does not use is set to 0 on purpose. For At Least 21 the maximum is
    // 0, so a rule that also looked at the maximum would reject a person of 25, and the sets would
    // differ.
    const CASE cases[] = {
        { "Between 21 and 30", COMPARE_BETWEEN, 21, 30, [](int32_t age) { return age >= 21 && age <= 30; } },
        { "At Most 30", COMPARE_AT_MOST, 0, 30, [](int32_t age) { return age >= 0 && age <= 30; } },
        { "At Least 21", COMPARE_AT_LEAST, 21, 0, [](int32_t age) { return age >= 21; } },
        { "At Most 18", COMPARE_AT_MOST, 0, 18, [](int32_t age) { return age >= 0 && age <= 18; } },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        FILTER_RULE* rule = compare(new PERSON_AGE_FILTER_RULE, c.comparison);
        set(rule, "fmnv", c.minimum);
        set(rule, "fmxv", c.maximum);
        const auto filter = filter_with<PERSON_FILTER>(rule);
        const std::set<int32_t> expected = where(RECORD_TYPE_PERSON, [&](const DATABASE_RECORD& record) {
            return c.keeps(age_of(record));
        });
        // Two empty sets are equal, so a case that nobody in the sample meets would pass without
        // testing anything.
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(passed(*filter, RECORD_TYPE_PERSON), expected);
    }
    // Both ends of Between are kept when someone stands on them.
    const std::set<int32_t> at_30 = where(RECORD_TYPE_PERSON, [&](const DATABASE_RECORD& r) { return age_of(r) == 30; });
    // The check needs somebody who is exactly 30. Without such a person a rule that wrongly left
    // out its upper bound could not be told from a right one.
    ASSERT_FALSE(at_30.empty());
    FILTER_RULE* at_most = compare(new PERSON_AGE_FILTER_RULE, COMPARE_AT_MOST);
    set(at_most, "fmxv", 30);
    const auto filter = filter_with<PERSON_FILTER>(at_most);
    const std::set<int32_t> kept = passed(*filter, RECORD_TYPE_PERSON);
    EXPECT_TRUE(kept.count(*at_30.begin())) << "age 30 passes At Most 30";
}

TEST_F(RECORD_FILTERS, ability_attribute_and_foot_rules_read_the_scales_the_pages_show)
{
    // Ability Is 100: exactly the actual persons (no youth) whose value is 100.
    FILTER_RULE* ability = compare(new PERSON_ABILITY_FILTER_RULE(PERSON_ABILITY_FILTER_RULE::CURRENT_ABILITY),
        COMPARE_IS);
    set(ability, "flvl", 100);
    set(ability, "fmxv", 3);
    // A retired person beside the sample's people, who all show names.
    world.add_record<RETIRED_PERSON>(RECORD_TYPE_PERSON, 999999);
    // Both groups are collected from the records' own answers before any filter runs. The record
    // added above makes sure that there is a retired person, and the assertions after the loop
    // stop the test if either group is empty, since the checks on absence would then prove
    // nothing.
    std::set<int32_t> retired;
    std::set<int32_t> youth;
    for (int32_t i = 0; i < table(RECORD_TYPE_PERSON).get_count(); ++i) {
        const PERSON* person = dynamic_cast<const PERSON*>(table(RECORD_TYPE_PERSON).get_record(i));
        if (person && person->is_retired())
            retired.insert(person->get_unique_id());
        if (person && person->is_youth_player())
            youth.insert(person->get_unique_id());
    }
    ASSERT_FALSE(retired.empty());
    ASSERT_FALSE(youth.empty());
    const auto ability_filter = filter_with<PERSON_FILTER>(ability);
    // The rule is already inside the filter and is changed through the pointer kept from its
    // creation. At Least 0 asks for little, so a retired person or a youth player who is missing
    // from the result was left out for having no ability, not for having a low one.
    ability->as_compare_rule()->set_comparison(COMPARE_AT_LEAST);
    set(ability, "fmnv", 0);
    for (const int32_t id : passed(*ability_filter, RECORD_TYPE_PERSON)) {
        EXPECT_EQ(retired.count(id), 0u) << "a retired person has no ability";
        EXPECT_EQ(youth.count(id), 0u) << "nor does a youth player, for the filter";
    }

    // Attribute and foot rules never keep a youth player, not even with
    // Is Not, and compare on 1..20.
    FILTER_RULE* attribute = compare(new PERSON_ATTRIBUTE_FILTER_RULE(25), COMPARE_AT_LEAST);
    set(attribute, "fmnv", 15);
    const auto attribute_filter = filter_with<PERSON_FILTER>(attribute);
    const std::set<int32_t> strong = passed(*attribute_filter, RECORD_TYPE_PERSON);
    const std::set<int32_t> expected = where(RECORD_TYPE_PERSON, [](const DATABASE_RECORD& record) {
        const auto* player = dynamic_cast<const ACTUAL_PLAYER*>(&record);
        int32_t shown = 0;
        // The order of the conditions matters. The null test protects the calls after it, and
        // shown_playing_attribute must fill shown before it is compared with 15. When that call
        // returns false there is no value to compare and the player is left out.
        return player && !player->is_youth_player() && shown_playing_attribute(*player, 25, shown) && shown >= 15;
    });
    EXPECT_EQ(strong, expected);
    // The rule above reads attribute 25, while 24, one below it, is already refused, as are 0 and
    // 79. At Least 0 keeps the bound itself from being the reason that nobody passes.
    for (const int32_t out_of_range : { 0, 24, 79 }) {
        FILTER_RULE* odd = compare(new PERSON_ATTRIBUTE_FILTER_RULE(int8_t(out_of_range)), COMPARE_AT_LEAST);
        set(odd, "fmnv", 0);
        EXPECT_TRUE(passed(*filter_with<PERSON_FILTER>(odd), RECORD_TYPE_PERSON).empty()) << out_of_range;
    }
    FILTER_RULE* foot = compare(new PERSON_FOOT_FILTER_RULE, COMPARE_IS_NOT);
    // passed() returns its set by value, so the loop does not depend on the temporary filter,
    // which is gone once the set has been made.
    for (const int32_t id : passed(*filter_with<PERSON_FILTER>(foot), RECORD_TYPE_PERSON))
        EXPECT_EQ(youth.count(id), 0u);

    // 'minv' of the ability rule follows its kind.
    PERSON_ABILITY_FILTER_RULE potential(PERSON_ABILITY_FILTER_RULE::POTENTIAL_ABILITY);
    set(&potential, "minv", 55);
    TYPED_VALUE lowest;
    ASSERT_TRUE(potential.get_property(four_char_code("minv"), lowest));
    // The 55 written just above does not stick. The property reads back as -10, the low end that
    // belongs to potential ability.
    EXPECT_EQ(lowest.as_long(), -10);
    PERSON_ABILITY_FILTER_RULE reputation(PERSON_ABILITY_FILTER_RULE::WORLD_REPUTATION);
    // Two pairs of numbers must be kept apart. 2500 and 5000 are the bounds a new world reputation
    // rule starts with and a user can move; "maxv" below gives 10000, the highest value of that
    // scale.
    EXPECT_EQ(reputation.get_maximum(), 5000);
    EXPECT_EQ(reputation.get_minimum(), 2500);
    TYPED_VALUE highest;
    ASSERT_TRUE(reputation.get_property(four_char_code("maxv"), highest));
    EXPECT_EQ(highest.as_long(), 10000);
}

TEST_F(RECORD_FILTERS, the_foot_rule_both_needs_two_strong_feet)
{
    // A player as the pages show him: left 15 and right 14, then 15 and 15.
    ACTUAL_PLAYER* player = nullptr;
    // The search ends at the first player who is no youth player and has playing data. The test
    // writes into that data, so the record is fetched as non-const.
    for (int32_t i = 0; i < table(RECORD_TYPE_PERSON).get_count() && !player; ++i) {
        auto* candidate = dynamic_cast<ACTUAL_PLAYER*>(table(RECORD_TYPE_PERSON).get_record(i));
        if (candidate && !candidate->is_youth_player() && candidate->get_playing_data())
            player = candidate;
    }
    ASSERT_NE(player, nullptr);
    // On 1..100 a value v shows as (v + 2) / 5: 73 shows 15, 72 shows 14.
    PLAYING_DATA* data = player->get_playing_data();
    // Stores a raw value straight into the loaded player and returns what is shown for it. By
    // integer division 73 gives 75 / 5 = 15 and 72 gives 74 / 5 = 14, so one stored point decides
    // on which side of the limit a foot falls.
    const auto shows = [&](int32_t attribute, uint8_t stored) {
        data->values[attribute] = stored;
        int32_t shown = 0;
        EXPECT_TRUE(shown_playing_attribute(*player, attribute, shown));
        return shown;
    };
    // No level is set, so the rule keeps the choice it starts with, which is both feet. Testing it
    // through Is Not means the player must be kept while one foot is too weak and dropped once
    // both are strong.
    FILTER_RULE* both_not = compare(new PERSON_FOOT_FILTER_RULE, COMPARE_IS_NOT);
    const auto filter = filter_with<PERSON_FILTER>(both_not);
    ASSERT_EQ(shows(49, 73), 15);
    ASSERT_EQ(shows(50, 72), 14);
    // Left shows 15 and right shows 14. One foot short of 15 is enough for "both" to fail, so Is
    // Not keeps him.
    EXPECT_TRUE(passed(*filter, RECORD_TYPE_PERSON).count(player->get_unique_id()));
    // Raising the right foot by one stored point, from 72 to 73, lifts it from 14 to 15. The
    // filter is not rebuilt: the next pass reads the changed value from the record and drops him.
    ASSERT_EQ(shows(50, 73), 15);
    EXPECT_FALSE(passed(*filter, RECORD_TYPE_PERSON).count(player->get_unique_id()));
}

TEST_F(RECORD_FILTERS, position_and_type_rules)
{
    const auto players_with = [&](const std::function<bool(uint16_t)>& test) {
        return where(RECORD_TYPE_PERSON, [&](const DATABASE_RECORD& record) {
            const auto* player = dynamic_cast<const PLAYER*>(&record);
            // A player without playing data has no positions to compare and is left out before the
            // mask is read.
            return player && player->get_playing_data() && test(player->get_position_mask(1));
        });
    };
    struct CASE {
        int32_t level;
        std::function<bool(uint16_t)> keeps;
    };
    const CASE cases[] = {
        { 1, [](uint16_t mask) { return (mask & 1) != 0; } },   // every goalkeeper, whatever his sides
        { 3972, [](uint16_t mask) {                              // "All Defenders"
             // 3972 is 0xF84, that is, the five bits of 0xF80 and the single bit 4 from the low
             // half. A player must share a bit with each half and must not have bit 1. A mask of
             // 132 (128 + 4) passes; 128 alone or 4 alone fails for want of the other half, and
             // 133 fails because bit 1 is set.
             const uint16_t common = mask & 3972;
             return (mask & 1) == 0 && (common & 0xF80) && (common & 0x7F);
         } },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.level);
        FILTER_RULE* rule = compare(new PERSON_POSITION_FILTER_RULE, COMPARE_IS);
        set(rule, "flvl", c.level);
        const std::set<int32_t> expected = players_with(c.keeps);
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(passed(*filter_with<PERSON_FILTER>(rule), RECORD_TYPE_PERSON), expected);
    }
    // 132 has 128 in the upper half and 4 in the lower one, and 3972 contains both. The mask 1 in
    // the next line shares no bit with 3972.
    EXPECT_TRUE(position_masks_match(POSITION_MASK(132), POSITION_MASK(3972)));
    EXPECT_FALSE(position_masks_match(POSITION_MASK(1), POSITION_MASK(3972)));

    struct TYPE_CASE {
        int32_t level;
        uint8_t comparison;
        std::function<bool(const PERSON&)> keeps;
    };
    // Levels 1 and 2 do not exclude each other: someone who is both player and non-player passes
    // Is for either. Level 3 asks for both at once, so its Is Not keeps a person who is just one
    // of them, and also an official who is neither.
    const TYPE_CASE types[] = {
        { 2, COMPARE_IS, [](const PERSON& p) { return p.is_player(); } },
        { 1, COMPARE_IS, [](const PERSON& p) { return p.is_non_player(); } },
        { 3, COMPARE_IS, [](const PERSON& p) { return p.is_player() && p.is_non_player(); } },
        { 3, COMPARE_IS_NOT, [](const PERSON& p) { return !(p.is_player() && p.is_non_player()); } },
        { 4, COMPARE_IS, [](const PERSON& p) { return p.is_official(); } },
        { 9, COMPARE_IS_NOT, [](const PERSON&) { return false; } }, // outside 1..4 nothing matches
    };
    for (const TYPE_CASE& c : types) {
        SCOPED_TRACE(testing::Message() << c.level << " " << int(c.comparison));
        FILTER_RULE* rule = compare(new PERSON_TYPE_FILTER_RULE, c.comparison);
        set(rule, "flvl", c.level);
        const std::set<int32_t> expected = where(RECORD_TYPE_PERSON, [&](const DATABASE_RECORD& record) {
            const PERSON* person = as_person(record);
            return person && c.keeps(*person);
        });
        EXPECT_EQ(passed(*filter_with<PERSON_FILTER>(rule), RECORD_TYPE_PERSON), expected);
    }
}

TEST_F(RECORD_FILTERS, person_link_rules_name_their_record_by_unique_id)
{
    const auto club_of = [](const DATABASE_RECORD& record) -> const DATABASE_RECORD* {
        const PERSON* person = as_person(record);
        return person ? person->get_club() : nullptr;
    };
    // None chosen (-1): Is keeps the clubless, Is Not everybody with a club.
    auto* none = new PERSON_CLUB_FILTER_RULE;
    // -1 is the id that stands for no choice. It is compared like any other, so Is matches a
    // person whose club is missing, and no special case is needed to find people without a club.
    EXPECT_EQ(none->get_chosen_id(), -1);
    const auto none_filter = filter_with<PERSON_FILTER>(none);
    const std::set<int32_t> clubless = where(RECORD_TYPE_PERSON, [&](const DATABASE_RECORD& r) { return !club_of(r); });
    EXPECT_FALSE(clubless.empty());
    EXPECT_EQ(passed(*none_filter, RECORD_TYPE_PERSON), clubless);
    none->set_comparison(COMPARE_IS_NOT);
    // The lambda returns the club pointer, which becomes true when it is not null.
    const std::set<int32_t> with_club = where(RECORD_TYPE_PERSON, [&](const DATABASE_RECORD& r) { return club_of(r); });
    EXPECT_EQ(passed(*none_filter, RECORD_TYPE_PERSON), with_club);

    // A chosen club, set by table index and kept by unique id.
    const DATABASE_RECORD* club = club_of(*table(RECORD_TYPE_PERSON).get_record(*with_club.begin() >= 0 ? 0 : 0));
    // Goes on looking only while no club has been found, and stops at the first person who has
    // one. Taking the club from a person guarantees that the member set below is not empty.
    for (int32_t i = 0; !club && i < table(RECORD_TYPE_PERSON).get_count(); ++i)
        if (const DATABASE_RECORD* person = table(RECORD_TYPE_PERSON).get_record(i))
            club = club_of(*person);
    ASSERT_NE(club, nullptr);
    auto* chosen = new PERSON_CLUB_FILTER_RULE;
    // The rule is given a table index but keeps the unique id. The checks that follow go all the
    // way round: index to id, id to record, and record back to the same index.
    chosen->set_chosen_index(club->get_table_index());
    EXPECT_EQ(chosen->get_chosen_id(), club->get_unique_id());
    EXPECT_EQ(chosen->get_chosen_record(), club);
    EXPECT_EQ(chosen->get_chosen_index(), club->get_table_index());
    const auto club_filter = filter_with<PERSON_FILTER>(chosen);
    const std::set<int32_t> members = where(RECORD_TYPE_PERSON, [&](const DATABASE_RECORD& r) { return club_of(r) == club; });
    EXPECT_FALSE(members.empty());
    EXPECT_EQ(passed(*club_filter, RECORD_TYPE_PERSON), members);

    // A chosen record that no longer exists stays chosen: nobody under Is,
    // everybody under Is Not.
    chosen->set_property(FILTER_COMPARE_RULE::CODE_LEVEL, TYPED_VALUE(int32_t(987654)));
    EXPECT_TRUE(passed(*club_filter, RECORD_TYPE_PERSON).empty());
    // The index is worked out from the kept id, so an id that finds no record gives -1, while the
    // id itself stays 987654. With Is Not no person's club can equal that id, and so everybody
    // passes, people without a club included.
    EXPECT_EQ(chosen->get_chosen_index(), -1);
    EXPECT_EQ(chosen->get_chosen_id(), 987654);
    chosen->set_comparison(COMPARE_IS_NOT);
    EXPECT_EQ(passed(*club_filter, RECORD_TYPE_PERSON).size(), size_t(where(RECORD_TYPE_PERSON, [](const DATABASE_RECORD&) { return true; }).size()));

    // Language -1 keeps nobody.
    auto* language = new PERSON_LANGUAGE_FILTER_RULE;
    EXPECT_TRUE(passed(*filter_with<PERSON_FILTER>(language), RECORD_TYPE_PERSON).empty());
}

TEST_F(RECORD_FILTERS, nation_based_wage_and_status_rules)
{
    // Nation: the own nation or a nationality through a relationship.
    const DATABASE_RECORD* nation = table(RECORD_TYPE_NATION).get_record(0);
    ASSERT_NE(nation, nullptr);
    auto* nationality = new PERSON_NATIONALITY_FILTER_RULE;
    nationality->set_chosen_record(nation);
    const std::set<int32_t> holders = where(RECORD_TYPE_PERSON, [&](const DATABASE_RECORD& record) {
        const PERSON* person = as_person(record);
        // Either condition is enough. A person whose own nation is another one still counts when a
        // relationship gives the nationality.
        return person && (person->get_nation() == nation || person->holds_nationality(nation->get_unique_id()));
    });
    EXPECT_FALSE(holders.empty());
    EXPECT_EQ(passed(*filter_with<PERSON_FILTER>(nationality), RECORD_TYPE_PERSON), holders);

    // Based: the club's nation, else the person's own.
    auto* based = new PERSON_BASED_FILTER_RULE;
    based->set_chosen_record(nation);
    const std::set<int32_t> based_there = where(RECORD_TYPE_PERSON, [&](const DATABASE_RECORD& record) {
        const PERSON* person = as_person(record);
        const CLUB* club = person ? person->get_club() : nullptr;
        // Read this as a chain of fallbacks. A club that has a nation decides; with no club, or a
        // club without a nation, the person's own nation is used; a record that is no person gives
        // null, which cannot equal the chosen nation.
        const DATABASE_RECORD* base = club && club->get_nation() ? club->get_nation() : person ? person->get_nation() : nullptr;
        return base == nation;
    });
    EXPECT_EQ(passed(*filter_with<PERSON_FILTER>(based), RECORD_TYPE_PERSON), based_there);

    // Wage At Most 20000 keeps the contracted up to it; no contract, never.
    auto* wage = new PERSON_WAGE_FILTER_RULE;
    const auto wage_filter = filter_with<PERSON_FILTER>(wage);
    const auto wage_of = [&](int32_t id) {
        const PERSON* person = dynamic_cast<const PERSON*>(table(RECORD_TYPE_PERSON).find_record_by_id(id));
        const CONTRACT* contract = person ? person->get_current_contract() : nullptr;
        // The empty optional keeps "no contract" apart from a contract that pays 0. With a plain
        // number the two would look alike, and the rule treats them differently.
        return contract ? std::optional<int32_t>(contract->weekly_wage) : std::nullopt;
    };
    // Neither a comparison nor a bound has been set, so this pass also pins what a new wage rule
    // starts with: At Most 20000.
    const std::set<int32_t> paid_little = passed(*wage_filter, RECORD_TYPE_PERSON);
    for (const int32_t id : paid_little) {
        ASSERT_TRUE(wage_of(id).has_value());
        // The limit is checked on the wage as rounded for display, not on the raw weekly wage. A
        // comparison with the raw figure would not follow the rule near the limit.
        CASH rounded(*wage_of(id));
        EXPECT_LE(rounded.round_to_display(CASH_ROUND_SMALL), 20000);
    }
    // The minimum is left as a new rule has it, and it excludes nobody who has a contract. The
    // result is therefore the full set of contracted people, which the last wage check uses again.
    wage->set_comparison(COMPARE_AT_LEAST);
    const std::set<int32_t> contracted = passed(*wage_filter, RECORD_TYPE_PERSON);
    EXPECT_FALSE(contracted.empty());
    EXPECT_EQ(contracted, where(RECORD_TYPE_PERSON, [&](const DATABASE_RECORD& record) {
        return wage_of(record.get_unique_id()).has_value();
    }));

    // A bound changed after a pass counts from the next pass on.
    wage->set_comparison(COMPARE_AT_MOST);
    EXPECT_EQ(passed(*wage_filter, RECORD_TYPE_PERSON), paid_little);
    set(wage, "fmxv", 2000000000);
    // Two billion still fits into 32 signed bits, whose limit is 2147483647, and no sample wage
    // exceeds it. At Most then keeps the same people as At Least did. A bound remembered from the
    // earlier pass would give the smaller set instead.
    EXPECT_EQ(passed(*wage_filter, RECORD_TYPE_PERSON), contracted);

    // On Loan Is Not keeps every person without a starting loan.
    auto* loan = compare(new PERSON_LOAN_FILTER_RULE, COMPARE_IS_NOT);
    const std::set<int32_t> not_on_loan = where(RECORD_TYPE_PERSON, [&](const DATABASE_RECORD& record) {
        // An index of -1 means that no starting loan was found for the record.
        return world.editor.find_starting_loan_index(&record) == -1;
    });
    EXPECT_EQ(passed(*filter_with<PERSON_FILTER>(loan), RECORD_TYPE_PERSON), not_on_loan);
}

// [SECTION] Other record types

TEST_F(RECORD_FILTERS, club_filter_drops_clubs_without_teams_and_its_rules)
{
    CLUB_FILTER filter;
    const std::set<int32_t> with_teams = where(RECORD_TYPE_CLUB, [](const DATABASE_RECORD& record) {
        // No rule has been added, so the filter itself is what drops a club without teams. The
        // cast relies on the club table holding nothing but CLUB records; the team, media, stadium
        // and award checks below make the same assumption about their tables.
        return static_cast<const CLUB&>(record).get_team_count() > 0;
    });
    EXPECT_EQ(passed(filter, RECORD_TYPE_CLUB), with_teams);

    auto* cash = compare(new CLUB_CASH_FILTER_RULE, COMPARE_AT_MOST);
    set(cash, "fmxv", 10000000);
    const auto cash_filter = filter_with<CLUB_FILTER>(cash);
    const std::set<int32_t> poor = passed(*cash_filter, RECORD_TYPE_CLUB);
    for (const int32_t id : poor) {
        const auto* club = dynamic_cast<const CLUB*>(table(RECORD_TYPE_CLUB).find_record_by_id(id));
        // A club without finance has no balance to compare and must not appear in the result. The
        // assertion also guards the dereference in the next line.
        ASSERT_NE(club->get_finance(), nullptr);
        CASH balance(club->get_finance()->get_balance());
        EXPECT_LE(balance.round_to_display(CASH_ROUND_SMALL), 10000000);
    }

    // Team filters: club teams by default, every team with type 2.
    TEAM_FILTER all_teams(2);
    EXPECT_EQ(passed(all_teams, RECORD_TYPE_TEAM), where(RECORD_TYPE_TEAM, [](const DATABASE_RECORD&) { return true; }));
    // The number given to the filter is matched with container_kind, so 1 keeps the teams of that
    // kind. The value 2 above matches no single kind but lifts the restriction.
    TEAM_FILTER national(1);
    EXPECT_EQ(passed(national, RECORD_TYPE_TEAM), where(RECORD_TYPE_TEAM, [](const DATABASE_RECORD& record) {
        return static_cast<const TEAM_BASE&>(record).container_kind == 1;
    }));
    EXPECT_EQ(all_teams.build_rule_menu(), nullptr);
}

TEST_F(RECORD_FILTERS, media_and_stadium_rules)
{
    // Worldwide, by default Is Not, keeps every source that is not.
    auto* worldwide = new MEDIA_WORLDWIDE_FILTER_RULE;
    EXPECT_EQ(worldwide->get_comparison(), COMPARE_IS_NOT);
    EXPECT_EQ(passed(*filter_with<MEDIA_FILTER>(worldwide), RECORD_TYPE_MEDIA_SOURCE),
        where(RECORD_TYPE_MEDIA_SOURCE, [](const DATABASE_RECORD& record) {
            return static_cast<const MEDIA_SOURCE&>(record).get_scope() != 6;
        }));
    // A club rule with no club chosen keeps the club-scoped sources of no
    // club; Is Not keeps every source of another scope.
    auto* club = new MEDIA_CLUB_FILTER_RULE;
    // The rule is new and so compares with Is and an area of -1. The scope has to be 1 as well: a
    // source of another scope may also have no area, but it is not a club source without a club.
    EXPECT_EQ(passed(*filter_with<MEDIA_FILTER>(club), RECORD_TYPE_MEDIA_SOURCE),
        where(RECORD_TYPE_MEDIA_SOURCE, [](const DATABASE_RECORD& record) {
            const auto& source = static_cast<const MEDIA_SOURCE&>(record);
            return source.get_scope() == 1 && source.get_area() == -1;
        }));
    // Capacity At Most includes the maximum.
    auto* capacity = compare(new STADIUM_CAPACITY_FILTER_RULE, COMPARE_AT_MOST);
    set(capacity, "fmxv", 50000);
    EXPECT_EQ(passed(*filter_with<STADIUM_FILTER>(capacity), RECORD_TYPE_STADIUM),
        where(RECORD_TYPE_STADIUM, [](const DATABASE_RECORD& record) {
            return static_cast<const STADIUM&>(record).get_capacity() <= 50000;
        }));
    // Severity 0 is no severity: Is keeps no injury.
    auto* severity = new INJURY_SEVERITY_FILTER_RULE;
    EXPECT_TRUE(passed(*filter_with<INJURY_FILTER>(severity), RECORD_TYPE_INJURY).empty());
    // An award without a competition passes Is -1.
    auto* competition = new AWARD_COMPETITION_FILTER_RULE;
    EXPECT_EQ(passed(*filter_with<AWARD_FILTER>(competition), RECORD_TYPE_AWARD),
        where(RECORD_TYPE_AWARD, [](const DATABASE_RECORD& record) {
            return static_cast<const AWARD&>(record).get_competition() == nullptr;
        }));
    // A new region rule names the region of unique id 14.
    NATION_REGION_FILTER_RULE region;
    // The level is a unique id and not a position in the region table, so it keeps naming the same
    // region if the table order changes.
    EXPECT_EQ(region.get_level(), 14);
}

// [SECTION] Menus and kinds

TEST(RECORD_FILTER_MENUS, are_built_once_and_sorted)
{
    PERSON_FILTER filter;
    MENU_ITEM_SOURCE* menu = filter.build_rule_menu();
    ASSERT_NE(menu, nullptr);
    // The second call returns the same pointer, so the menu is shared between calls and a caller
    // must not delete it.
    EXPECT_EQ(filter.build_rule_menu(), menu);
    std::vector<std::string> texts;
    for (int32_t i = 0; i < menu->item_count(); ++i) {
        const STRING text = menu->get_item(i)->get_text();
        texts.emplace_back(text.view().begin(), text.view().end());
    }
    EXPECT_EQ(texts, (std::vector<std::string> { "Ability", "Age", "Attribute", "Based", "Club", "Division",
                         "Future Transfer", "International", "Language", "Nation", "On Loan", "Position",
                         "Preferred Foot", "Team", "Type", "Wage" }));
    // An entry may itself be a menu. Ability and Attribute open one with an item for each
    // sub-kind, and the cast proves this for both.
    auto* ability = dynamic_cast<MENU_ITEM_SOURCE*>(menu->get_item(0));
    ASSERT_NE(ability, nullptr);
    ASSERT_EQ(ability->item_count(), 5);
    EXPECT_EQ(ability->get_item(1)->get_text(), STRING("Potential Ability"));
    auto* attribute = dynamic_cast<MENU_ITEM_SOURCE*>(menu->get_item(2));
    ASSERT_NE(attribute, nullptr);
    EXPECT_EQ(attribute->get_item(0)->get_text(), STRING("Non-Technical"));

    struct CASE {
        // A function is stored instead of a filter, so each filter is created inside the loop and
        // owned there by a unique_ptr.
        std::function<FILTER*()> make;
        std::vector<const char*> texts;
    };
    const CASE cases[] = {
        { [] { return new CLUB_FILTER; }, { "Cash", "Division", "Nation", "Professional Status",
                                              "Public Limited Company", "Reputation", "Training Facilities" } },
        { [] { return new MEDIA_FILTER; }, { "City", "Club", "Competition", "Continent", "Nation", "Region", "Type",
                                               "Worldwide" } },
        { [] { return new NATION_FILTER; }, { "Continent", "League Standard", "Region", "Reputation" } },
        { [] { return new INJURY_FILTER; }, { "Category", "Severity" } },
        { [] { return new CITY_FILTER; }, { "Nation" } },
        { [] { return new COMPETITION_FILTER; }, { "Continent", "Nation", "Reputation" } },
        { [] { return new AWARD_FILTER; }, { "Competition", "Continent", "Nation", "Reputation" } },
        { [] { return new STADIUM_FILTER; }, { "Capacity", "City", "Nation" } },
    };
    for (const CASE& c : cases) {
        std::unique_ptr<FILTER> other(c.make());
        MENU_ITEM_SOURCE* other_menu = other->build_rule_menu();
        ASSERT_NE(other_menu, nullptr);
        // The counts must agree before the loop starts, because the menu's position is also used
        // to index the expected texts.
        ASSERT_EQ(other_menu->item_count(), int32_t(c.texts.size()));
        for (int32_t i = 0; i < other_menu->item_count(); ++i) {
            SCOPED_TRACE(c.texts[size_t(i)]);
            EXPECT_EQ(other_menu->get_item(i)->get_text(), STRING(c.texts[size_t(i)]));
            // What the menu offers is what the filter makes of the item's id.
            const uint32_t kind_tag = other_menu->get_item(i)->get_item_id();
            std::unique_ptr<FILTER_RULE> made(other->create_rule(kind_tag));
            ASSERT_NE(made, nullptr);
            EXPECT_EQ(made->get_kind_tag(), kind_tag);
        }
    }
}

TEST(RECORD_FILTER_KINDS, create_rule_knows_its_kinds_and_the_plain_data_item_rule)
{
    // A data-item rule starts with none chosen, Is, and fails an item that
    // holds no record under either comparison.
    DATA_ITEM_FILTER_RULE data_item;
    EXPECT_EQ(data_item.get_chosen_id(), -1);
    EXPECT_EQ(data_item.get_comparison(), COMPARE_IS);
    const DB_RECORD_FILTER_ITEM no_record(nullptr, "");
    const TEXT_RECORD not_a_record(u"text");
    const DB_RECORD_FILTER_ITEM foreign(&not_a_record, "");
    FILTER_CONTEXT context;
    // Is Not must not be a plain reversal of Is. Both an item with no record and an item holding
    // something that is no database record would otherwise pass as "not the chosen one".
    for (const uint8_t comparison : { COMPARE_IS, COMPARE_IS_NOT }) {
        data_item.set_comparison(comparison);
        EXPECT_FALSE(data_item.matches(no_record, context));
        EXPECT_FALSE(data_item.matches(foreign, context));
    }

    PERSON_FILTER person;
    // For people the default kind is an attribute rule with sub-kind 0. As tested above, attribute
    // 0 keeps nobody, so a real attribute has to be chosen before the rule finds anyone.
    std::unique_ptr<FILTER_RULE> by_default(person.create_rule(four_char_code("defa")));
    auto* attribute = dynamic_cast<PERSON_ATTRIBUTE_FILTER_RULE*>(by_default.get());
    ASSERT_NE(attribute, nullptr);
    EXPECT_EQ(attribute->get_sub_kind(), 0);
    std::unique_ptr<FILTER_RULE> name(person.create_rule(four_char_code("dbrn")));
    EXPECT_NE(dynamic_cast<DB_RECORD_NAME_FILTER_RULE*>(name.get()), nullptr);
    EXPECT_EQ(person.create_rule(four_char_code("zzzz")), nullptr);

    for (FILTER* filter : std::initializer_list<FILTER*> { new CLUB_FILTER, new CITY_FILTER, new COMPETITION_FILTER,
             new AWARD_FILTER, new MEDIA_FILTER, new NATION_FILTER, new STADIUM_FILTER, new INJURY_FILTER }) {
        std::unique_ptr<FILTER> owned(filter);
        std::unique_ptr<FILTER_RULE> plain(filter->create_rule(four_char_code("defa")));
        // Unlike the person filter, these filters answer the default kind with the plain data-item
        // rule. Its tag reads "dafr" and not "defa", so create_rule must know both codes: the one
        // asks for a default, the other is what a stored rule carries.
        ASSERT_NE(dynamic_cast<DATA_ITEM_FILTER_RULE*>(plain.get()), nullptr);
        EXPECT_EQ(plain->get_kind_tag(), four_char_code("dafr"));
        std::unique_ptr<FILTER_RULE> again(filter->create_rule(four_char_code("dafr")));
        EXPECT_NE(again, nullptr) << "a plain data-item rule reads back";
    }
}

// [SECTION] Stored filters

TEST_F(RECORD_FILTERS, a_filter_list_with_every_kind_of_rule_reads_back_from_a_filter_file)
{
    // The three filters differ in what they put at risk when read back: rules that carry a
    // sub-kind, a filter of the plain base kind, and a data-item rule inside a club filter.
    FILTER_LIST list;
    auto* person = new PERSON_FILTER;
    person->set_name(STRING("Wingers"));
    person->add_rule(new PERSON_ATTRIBUTE_FILTER_RULE(25));
    person->add_rule(new PERSON_ABILITY_FILTER_RULE(PERSON_ABILITY_FILTER_RULE::HOME_REPUTATION));
    person->add_rule(new PERSON_INTERNATIONAL_FILTER_RULE(2));
    person->add_rule(new DATA_ITEM_FILTER_RULE);
    person->set_name_rule_text(STRING("smith"));
    list.add(person);
    auto* plain = new DB_RECORD_FILTER;
    plain->set_name(STRING("Plain"));
    list.add(plain);
    auto* club = new CLUB_FILTER;
    club->add_rule(new DATA_ITEM_FILTER_RULE);
    list.add(club);

    STRING error;
    FOLDER folder = world.folder();
    ASSERT_TRUE(write_filter_file(folder, STRING("mine"), SYMBOL(".flt"), list, error));
    FILTER_LIST read;
    ASSERT_TRUE(read_filter_file(folder, STRING("mine"), SYMBOL(".flt"), read, error)) << narrow(error);
    ASSERT_EQ(read.get_count(), 3);
    auto* person_read = dynamic_cast<PERSON_FILTER*>(read.get(0));
    ASSERT_NE(person_read, nullptr);
    // Four added rules and the name rule at the end make five. The casts below rely on the order
    // of adding: attribute at 0, ability at 1, international at 2, data item at 3.
    ASSERT_EQ(person_read->get_rule_count(), 5);
    EXPECT_EQ(static_cast<PERSON_SUB_KIND_FILTER_RULE*>(person_read->get_rule(0))->get_sub_kind(), 25);
    EXPECT_EQ(static_cast<PERSON_SUB_KIND_FILTER_RULE*>(person_read->get_rule(1))->get_sub_kind(),
        PERSON_ABILITY_FILTER_RULE::HOME_REPUTATION);
    EXPECT_EQ(static_cast<PERSON_SUB_KIND_FILTER_RULE*>(person_read->get_rule(2))->get_sub_kind(), 2);
    EXPECT_EQ(person_read->get_rule(3)->get_kind_tag(), four_char_code("dafr"));
    EXPECT_EQ(person_read->get_name_rule_text(), STRING("smith"));
    // The plain record filter comes back as itself, not as a club filter.
    EXPECT_EQ(read.get(1)->get_class_info().get_class_id(), four_char_code("dbrf"));
    EXPECT_NE(dynamic_cast<CLUB_FILTER*>(read.get(2)), nullptr);
}

TEST(PERSON_SUB_KIND_FILTER_RULE, writes_its_sub_kind_as_one_byte_ahead_of_the_compare_fields)
{
    // 42 differs from the sub-kind of a default rule, so finding it again after reading proves
    // that it came from the stream.
    PERSON_ATTRIBUTE_FILTER_RULE rule(42);
    BYTES_STREAM stream;
    ASSERT_TRUE(rule.write(stream));
    // The sub-kind, enabled, At Least, And, then the property list.
    ASSERT_GE(stream.bytes.size(), 6u);
    // The sub-kind comes first, ahead of the fields shared by comparing rules. A reader has to
    // take this one byte before it hands the rest on, or each later field would be read one byte
    // too early.
    EXPECT_EQ(stream.bytes[0], 42);
    EXPECT_EQ(stream.bytes[1], 1);
    EXPECT_EQ(stream.bytes[2], COMPARE_AT_LEAST);
    EXPECT_EQ(stream.bytes[3], 1);
    PERSON_ATTRIBUTE_FILTER_RULE read;
    BYTES_STREAM in(stream.bytes);
    ASSERT_TRUE(read.read(in));
    EXPECT_EQ(read.get_sub_kind(), 42);
    // No minimum was set on the rule that was written, so 15 is the value a new attribute rule
    // starts with.
    EXPECT_EQ(read.get_minimum(), 15);
}

TEST_F(RECORD_FILTERS, a_club_rule_keeps_the_same_people_after_a_save_and_through_a_filter_file)
{
    const DATABASE_RECORD* club = nullptr;
    for (int32_t i = 0; !club && i < table(RECORD_TYPE_PERSON).get_count(); ++i)
        if (const PERSON* person = dynamic_cast<const PERSON*>(table(RECORD_TYPE_PERSON).get_record(i)))
            club = person->get_club();
    ASSERT_NE(club, nullptr);
    // The id is noted as a plain number before the save. The checks after it use this number and
    // look the club up again instead of going through the old pointer.
    const int32_t club_id = club->get_unique_id();
    auto filter = std::make_unique<PERSON_FILTER>();
    auto* rule = new PERSON_CLUB_FILTER_RULE;
    rule->set_chosen_record(club);
    filter->add_rule(rule);
    const std::set<int32_t> before = passed(*filter, RECORD_TYPE_PERSON);
    ASSERT_FALSE(before.empty());

    world.run_save();
    EXPECT_EQ(rule->get_chosen_id(), club_id);
    EXPECT_EQ(passed(*filter, RECORD_TYPE_PERSON), before);

    // The stored form of a database keeps table indices, and comes back to
    // the same unique id.
    FILTER_LIST stored;
    // The list takes the filter over here. The rule pointer stays in use below because the rule
    // still lives inside that filter.
    stored.add(filter.release());
    // The levels are changed in place from unique ids to table indices, and the former values are
    // returned. Until restore_record_levels has run on the same list with that result, the rule
    // holds an index where a filter pass expects an id, so no pass may be made in between.
    const std::vector<int32_t> kept = record_levels_to_table_indices(stored, world.database);
    EXPECT_EQ(rule->get_level(), world.database.get_table(RECORD_TYPE_CLUB)->find_record_by_id(club_id)->get_table_index());
    restore_record_levels(stored, kept);
    EXPECT_EQ(rule->get_chosen_id(), club_id);

    STRING error;
    FOLDER folder = world.folder();
    // Written after the levels have been restored, so the file carries unique ids. That is why the
    // copy read back finds the same people without any conversion.
    ASSERT_TRUE(write_filter_file(folder, STRING("club"), SYMBOL(".flt"), stored, error));
    FILTER_LIST read;
    ASSERT_TRUE(read_filter_file(folder, STRING("club"), SYMBOL(".flt"), read, error));
    ASSERT_EQ(read.get_count(), 1);
    EXPECT_EQ(passed(*read.get(0), RECORD_TYPE_PERSON), before);
}

TEST(DATABASE_DIALOG_FILTER, offers_folders_and_the_main_database_file)
{
    std::unique_ptr<FILE_SELECT_DIALOG_FILTER> filter(make_database_dialog_filter());
    FILE_DESC file;
    // The kind stays the same for both checks and only the name changes, so the refusal of the
    // second file is down to its name.
    file.kind = SYMBOL(".dat");
    file.name = FILE_NAME("server_db");
    EXPECT_TRUE(filter->accepts(file));
    file.name = FILE_NAME("people_db");
    EXPECT_FALSE(filter->accepts(file));
}

TEST(DB_RECORD_NAME_FILTER_RULE, stores_its_case_flag_then_its_text)
{
    DB_RECORD_NAME_FILTER_RULE rule;
    rule.set_text(STRING("ab"));
    rule.set_case_sensitive(true);
    BYTES_STREAM stream;
    ASSERT_TRUE(rule.write(stream));
    // u8 case flag, then the STRING: u32 count, the units, a u16 zero.
    const std::vector<uint8_t> expected { 0x01, 0x02, 0x00, 0x00, 0x00, 'a', 0x00, 'b', 0x00, 0x00, 0x00 };
    // That makes 11 bytes: 1 for the flag, 4 for the count of 2, 4 for the two units and 2 for the
    // closing zero. Numbers and units are stored low byte first.
    EXPECT_EQ(stream.bytes, expected);
    DB_RECORD_NAME_FILTER_RULE read;
    BYTES_STREAM in(expected);
    ASSERT_TRUE(read.read(in));
    EXPECT_EQ(read.get_text(), STRING("ab"));
    EXPECT_TRUE(read.is_case_sensitive());
    // A cut text leaves the rule as it was.
    DB_RECORD_NAME_FILTER_RULE kept;
    kept.set_text(STRING("kept"));
    BYTES_STREAM cut(std::vector<uint8_t>(expected.begin(), expected.end() - 3));
    // Three bytes are missing, so 8 remain: the flag, the count, the whole of 'a' and half of 'b'.
    // The flag could be read in full, yet the rule must not take it over, because reading changes
    // either both fields or neither.
    EXPECT_FALSE(kept.read(cut));
    EXPECT_EQ(kept.get_text(), STRING("kept"));
    EXPECT_FALSE(kept.is_case_sensitive());
}
