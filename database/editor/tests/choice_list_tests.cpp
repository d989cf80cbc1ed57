// The choice lists of the record types on the sample database: made on
// first demand by tag and type, cached, kept across saves and reloads.
#include "database/code/records/world/city.h"
#include "database/code/records/clubs/club.h"
#include "database/code/data_item_list.h"
#include "database/code/database.h"
#include "database/code/database_list.h"
#include "database/code/db_record_filter_item.h"
#include "database/code/records/clubs/team_base.h"
#include "database/editor/filters/record_filters.h"
#include "database/editor/setters/city_continent_setter_list.h"
#include "database/editor/setters/club_setter_list.h"
#include "database/editor/tests/load_save_test_support.h"
#include "tqos/filters/compare_rule.h"
#include "tqos/filters/filter.h"
#include "tqos/properties/class_registry.h"
#include "tqos/text/translation.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

constexpr uint32_t TAG = four_char_code("tsdl");
constexpr uint32_t OTHER_TAG = four_char_code("otdl");

// The sample database, loaded through the editor.
class CHOICE_LISTS : public testing::Test {
protected:
    CHOICE_LISTS()
    {
        EXPECT_TRUE(world.load_sample());
    }

    DATABASE_TABLE_BASE& table(int32_t record_type) { return *world.database.get_table(record_type); }
    int32_t records_in(int32_t record_type) { return count_records(world.database, record_type); }
    int32_t listed_by_default(int32_t record_type)
    {
        int32_t count = 0;
        for (int32_t i = 0; i < table(record_type).get_count(); ++i) {
            const DATABASE_RECORD* record = table(record_type).get_record(i);
            if (!record)
                continue;
            if (const auto* club = dynamic_cast<const CLUB*>(record); club && record_type == RECORD_TYPE_CLUB)
                count += club->get_team_count() > 0 ? 1 : 0;
            else if (const auto* team = dynamic_cast<const TEAM_BASE*>(record); team && record_type == RECORD_TYPE_TEAM)
                count += team->container_kind == 0 ? 1 : 0;
            else
                ++count;
        }
        return count;
    }
    static int16_t list_count() { return get_list_data_item_list()->get_count(); }
    static std::string text_at(DATA_ITEM_LIST& list, int32_t position)
    {
        const OPTION* option = list.get_or_create_option(position);
        return option ? plain_text(option->text) : "(none)";
    }

    LOAD_SAVE_WORLD world;
};

// Passes the records whose table indices it holds.
class INDEX_FILTER : public FILTER {
public:
    explicit INDEX_FILTER(std::set<int32_t> indices = {}) :
        FILTER(STRING(), COMBINE_BY_CONNECTORS, EDITING::FIXED), indices(std::move(indices))
    {
    }
    uint32_t get_kind_tag() const override { return DB_RECORD_FILTER_ITEM::FILTER_TAG; }
    const PERSISTENT_CLASS_INFO& get_class_info() const override
    {
        return CLASS_INFO_TEMPLATE<INDEX_FILTER>::instance(four_char_code("ixft"), four_char_code("filt"), "INDEX_FILTER");
    }
    bool matches(const FILTERABLE& item, FILTER_CONTEXT&) const override
    {
        const auto& record_item = static_cast<const DB_RECORD_FILTER_ITEM&>(item);
        const auto* record = dynamic_cast<const DATABASE_RECORD*>(record_item.get_record());
        return record && indices.count(record->get_table_index()) > 0;
    }
    FILTER_RULE* create_rule(uint32_t) override { return nullptr; }
    MENU_ITEM_SOURCE* build_rule_menu() override { return nullptr; }

private:
    std::set<int32_t> indices;
};

// A compare rule of the tests' own, which a reset takes out.
class TEST_COMPARE_RULE : public FILTER_COMPARE_RULE {
public:
    TEST_COMPARE_RULE() : FILTER_COMPARE_RULE(COMPARE_IS) { }
    uint32_t get_kind_tag() const override { return four_char_code("tcmp"); }
    bool matches(const FILTERABLE&, FILTER_CONTEXT&) const override { return true; }
    STRING get_subject_text() const override { return STRING(); }
    uint8_t get_comparison_mask() const override { return COMPARE_IS; }
    uint8_t get_value_kind() const override { return VALUE_MENU_CHOICE; }
};

} // namespace

TEST_F(CHOICE_LISTS, each_record_type_has_its_list_its_title_filter_and_format)
{
    struct CASE {
        int32_t code;
        const char* title;
        uint32_t filter_kind; // 0: no filter
        bool editable;
        const char* format;
    };
    const CASE cases[] = {
        { 0, "Awards", four_char_code("awar"), true, "" },
        { 1, "People", four_char_code("pers"), true, "reversed" },
        { 2, "Cities", four_char_code("city"), true, "" },
        { 3, "Clubs", four_char_code("club"), true, "" },
        { 5, "Continents", 0, false, "" },
        { 6, "Injuries", four_char_code("inju"), true, "" },
        { 7, "Media Source", four_char_code("medi"), true, "" },
        { 8, "Languages", four_char_code("dbrc"), false, "" },
        { 9, "Nations", four_char_code("nati"), true, "" },
        { 20, "Sponsors", four_char_code("dbrc"), false, "" },
        { 21, "Stadium", four_char_code("stad"), true, "" },
        { 24, "Teams", four_char_code("team"), false, "short" },
        { 25, "Competitions", four_char_code("comp"), true, "" },
        { 27, "Weather", four_char_code("dbrc"), false, "" },
        { 41, "Currencies", four_char_code("dbrc"), false, "" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.code);
        const int16_t before = list_count();
        DATA_ITEM_LIST* list = DATABASE_EDITOR::get_item_list(uint32_t(c.code), TAG);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list_count(), before + 1);
        EXPECT_EQ(list->get_record_type(), c.code);
        EXPECT_EQ(list->get_tag(), TAG);
        EXPECT_EQ(plain_text(list->get_title()), c.title);
        EXPECT_STREQ(list->get_format(), c.format);
        EXPECT_EQ(list->get_record_count(), records_in(c.code));
        // The new filters pass every record but the clubs without teams
        // (the club filter) and the national teams (the team list's filter
        // keeps the club teams).
        EXPECT_EQ(list->get_entry_count(), listed_by_default(c.code));
        FILTER* filter = list->get_filter();
        if (c.filter_kind == 0) {
            EXPECT_EQ(filter, nullptr);
        } else {
            ASSERT_NE(filter, nullptr);
            EXPECT_EQ(filter->get_kind_tag(), c.filter_kind);
            EXPECT_EQ(filter->get_combine_mode(), FILTER::COMBINE_BY_CONNECTORS);
            EXPECT_EQ((filter->get_flags() & FILTER::EDITABLE) != 0, c.editable);
            // Each ends with its name rule; the team filter's type rule
            // comes before it.
            const int32_t rules = c.code == RECORD_TYPE_TEAM ? 2 : 1;
            ASSERT_EQ(filter->get_rule_count(), rules);
            EXPECT_EQ(filter->get_rule(rules - 1)->get_kind_tag(), DB_RECORD_NAME_FILTER_RULE::KIND_TAG);
        }
        // Asked again, the same list; nothing new is made.
        EXPECT_EQ(DATABASE_EDITOR::get_item_list(uint32_t(c.code), TAG), list);
        EXPECT_EQ(list_count(), before + 1);
    }
}

TEST_F(CHOICE_LISTS, a_type_without_lists_gives_none_and_caches_nothing)
{
    const int16_t before = list_count();
    for (const int32_t code : { 4, 10, 42, -1, 46, 1000 }) {
        SCOPED_TRACE(code);
        EXPECT_EQ(DATABASE_EDITOR::get_item_list(uint32_t(code), TAG), nullptr);
        EXPECT_EQ(list_count(), before);
    }
}

// A tag one caller uses for nations and another for clubs names two lists:
// neither caller is handed a list of the other's records.
TEST_F(CHOICE_LISTS, a_list_is_found_by_its_tag_and_its_type)
{
    DATA_ITEM_LIST* nations = DATABASE_EDITOR::get_item_list(RECORD_TYPE_NATION, TAG);
    DATA_ITEM_LIST* clubs = DATABASE_EDITOR::get_item_list(RECORD_TYPE_CLUB, TAG);
    ASSERT_NE(nations, nullptr);
    ASSERT_NE(clubs, nullptr);
    EXPECT_NE(nations, clubs);
    EXPECT_EQ(clubs->get_record_type(), RECORD_TYPE_CLUB);
    EXPECT_EQ(DATABASE_EDITOR::get_item_list(RECORD_TYPE_NATION, TAG), nations);
    EXPECT_EQ(DATABASE_EDITOR::get_item_list(RECORD_TYPE_CLUB, TAG), clubs);
    // Two callers of one tag and type share the list and its current entry.
    clubs->set_current(3);
    EXPECT_EQ(DATABASE_EDITOR::get_item_list(RECORD_TYPE_CLUB, TAG)->get_current(), 3);
    EXPECT_NE(DATABASE_EDITOR::get_item_list(RECORD_TYPE_CLUB, OTHER_TAG), clubs);
}

TEST_F(CHOICE_LISTS, options_are_made_only_when_asked_for)
{
    DATA_ITEM_LIST* people = DATABASE_EDITOR::get_item_list(RECORD_TYPE_PERSON, TAG);
    ASSERT_NE(people, nullptr);
    ASSERT_GT(people->get_count(), 10);
    for (int32_t i = 0; i < people->get_count(); ++i)
        EXPECT_EQ(people->get(i), nullptr) << i;
    const OPTION* option = people->get_or_create_option(5);
    ASSERT_NE(option, nullptr);
    EXPECT_EQ(people->get(5), option);
    EXPECT_EQ(people->get(4), nullptr);
    EXPECT_EQ(people->get(6), nullptr);
    EXPECT_EQ(option->id, 5);
    EXPECT_EQ(option->enabled, 1);
    // The person list shows surnames first.
    STRING reversed;
    table(RECORD_TYPE_PERSON).get_record(5)->render(reversed, "reversed");
    EXPECT_EQ(option->text, reversed);
}

TEST_F(CHOICE_LISTS, a_filter_that_passes_nothing_or_one_record)
{
    DATABASE_TABLE<CITY>* cities = world.database.get_city_table();
    {
        DATABASE_LIST<CITY> none(cities, TAG, STRING("Cities"), new INDEX_FILTER, nullptr);
        EXPECT_EQ(none.get_entry_count(), 0);
        EXPECT_EQ(none.get_record_count(), records_in(RECORD_TYPE_CITY));
        EXPECT_EQ(none.find_option_by_id(0), SUB_OPTIONS::NONE);
        EXPECT_EQ(none.get_or_create_option(0), nullptr);
    }
    DATABASE_LIST<CITY> one(cities, TAG, STRING("Cities"), new INDEX_FILTER({ 3 }), nullptr);
    ASSERT_EQ(one.get_entry_count(), 1);
    EXPECT_EQ(one.find_option_by_id(3), 0);
    EXPECT_EQ(one.find_option_by_id(2), SUB_OPTIONS::NONE);
    EXPECT_EQ(one.find_option_by_id(4), SUB_OPTIONS::NONE);
}

// The save re-sorts the cities by name: the city renamed to sort last moves
// from the first place to the last, and the list's current entry with it.
TEST_F(CHOICE_LISTS, the_current_entry_names_the_same_record_after_a_save)
{
    DATA_ITEM_LIST* cities = DATABASE_EDITOR::get_item_list(RECORD_TYPE_CITY, TAG);
    ASSERT_NE(cities, nullptr);
    DATABASE_RECORD* first = table(RECORD_TYPE_CITY).get_record(0);
    ASSERT_NE(first, nullptr);
    const int32_t unique_id = first->get_unique_id();
    TYPED_VALUE name(STRING("Zzyzx Landing"));
    ASSERT_TRUE(set_city_name(world.editor, first, &name, true));
    cities->set_current(0);
    DATA_ITEM_LIST* people = DATABASE_EDITOR::get_item_list(RECORD_TYPE_PERSON, TAG);
    ASSERT_NE(people, nullptr);
    EXPECT_EQ(people->get_current(), SUB_OPTIONS::NONE);

    world.run_save();
    ASSERT_TRUE(world.editor.did_last_save_succeed());

    const DATABASE_RECORD* now = table(RECORD_TYPE_CITY).get_record(cities->get_current());
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->get_unique_id(), unique_id);
    EXPECT_EQ(cities->get_current(), records_in(RECORD_TYPE_CITY) - 1);
    EXPECT_EQ(people->get_current(), SUB_OPTIONS::NONE);
    // Every list waits to be filled again, and is by its next read.
    EXPECT_TRUE(cities->is_stale());
    EXPECT_TRUE(people->is_stale());
    EXPECT_EQ(text_at(*cities, cities->get_entry_count() - 1), "Zzyzx Landing");
    EXPECT_FALSE(cities->is_stale());
}

// A team's text is made from its club's: once the clubs' lists are rebuilt
// (as the editor screen does after a club changed), the team lists are too.
TEST_F(CHOICE_LISTS, a_renamed_club_shows_in_the_short_team_list_after_the_notification)
{
    DATA_ITEM_LIST* teams = DATABASE_EDITOR::get_item_list(RECORD_TYPE_TEAM, TAG);
    ASSERT_NE(teams, nullptr);
    int32_t position = -1;
    CLUB* club = nullptr;
    for (int32_t i = 0; i < teams->get_entry_count() && !club; ++i) {
        const OPTION* option = teams->get_or_create_option(i);
        auto* team = dynamic_cast<TEAM_BASE*>(table(RECORD_TYPE_TEAM).get_record(option->id));
        if (team && team->get_club()) {
            club = team->get_club();
            position = i;
        }
    }
    ASSERT_NE(club, nullptr);
    const std::string before = text_at(*teams, position);
    TYPED_VALUE name(STRING("Quillsby Harriers"));
    ASSERT_TRUE(set_club_name(world.editor, club, &name, true));
    ASSERT_TRUE(set_club_short_name(world.editor, club, &name, true));
    EXPECT_EQ(text_at(*teams, position), before) << "options keep their text until the lists are told";

    get_list_data_item_list()->rebuild_lists_of_type(RECORD_TYPE_CLUB);
    EXPECT_NE(text_at(*teams, position), before);
    EXPECT_NE(text_at(*teams, position).find("Quillsby"), std::string::npos) << text_at(*teams, position);
}

TEST_F(CHOICE_LISTS, a_language_switch_gives_every_list_its_title_again)
{
    DATA_ITEM_LIST* people = DATABASE_EDITOR::get_item_list(RECORD_TYPE_PERSON, TAG);
    DATA_ITEM_LIST* nations = DATABASE_EDITOR::get_item_list(RECORD_TYPE_NATION, TAG);
    ASSERT_NE(people, nullptr);
    ASSERT_NE(nations, nullptr);
    (void)people->get_or_create_option(0);
    people->set_stale(true);

    COMMON_STRING_DICTIONARY<char16_t>& translations = get_translation_table();
    const std::u16string key = u"People";
    const std::u16string text = u"Personnes";
    translations.add_variant(
        translations.add_key(key.c_str(), int32_t(key.size())), text.c_str(), int32_t(text.size()), 0);
    DATABASE_EDITOR::retitle_item_lists();
    translations.clear();

    EXPECT_EQ(plain_text(people->get_title()), "Personnes");
    EXPECT_EQ(plain_text(nations->get_title()), "Nations");
    EXPECT_FALSE(people->is_stale());
    EXPECT_EQ(people->get(0), nullptr) << "rebuilt: the old options are gone";
}

// Panels, filter rules and dialogs keep the lists they fetched: a second
// load empties each in place, and the list is filled from the new database
// at its next read. The sanitizers would catch a list that had been freed.
TEST_F(CHOICE_LISTS, a_list_outlives_a_second_load)
{
    DATA_ITEM_LIST* people = DATABASE_EDITOR::get_item_list(RECORD_TYPE_PERSON, TAG);
    ASSERT_NE(people, nullptr);
    auto* filter = static_cast<DB_RECORD_FILTER*>(people->get_filter());
    // A search that some of the sample's people pass and others not.
    filter->set_name_rule_text(STRING("an"));
    filter->add_rule(new TEST_COMPARE_RULE);
    ASSERT_EQ(filter->get_rule_count(), 2);
    people->rebuild();
    const int32_t entries = people->get_entry_count();
    ASSERT_GT(entries, 7);
    ASSERT_LT(entries, world.database.get_table(RECORD_TYPE_PERSON)->get_count());
    const int32_t seventh_id = people->get_or_create_option(7)->id;
    people->set_current(seventh_id);
    const std::string seventh = text_at(*people, 7);

    world.run_load(world.folder());
    ASSERT_TRUE(world.editor.is_loaded());
    EXPECT_TRUE(people->is_stale());
    EXPECT_EQ(people->get_current(), SUB_OPTIONS::NONE);
    // Only the name rule stays, its search text kept.
    ASSERT_EQ(filter->get_rule_count(), 1);
    EXPECT_EQ(plain_text(filter->get_name_rule_text()), "an");

    EXPECT_EQ(DATABASE_EDITOR::get_item_list(RECORD_TYPE_PERSON, TAG), people);
    EXPECT_EQ(people->get_entry_count(), entries);
    EXPECT_EQ(text_at(*people, 7), seventh);
    EXPECT_EQ(people->find_option_by_id(seventh_id), 7);
}
