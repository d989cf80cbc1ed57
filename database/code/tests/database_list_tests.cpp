/*
 * Checks a list of options built over a database table. Building the list walks the table's slots,
 * skips empty ones, asks the optional filter about the rest and keeps the table index of each
 * record that passes; that index becomes the option's id. The options and their texts are made
 * later, on request, by rendering the record with the list's format word. Three numbers therefore
 * have to be kept apart throughout: the position in the list, the index in the table and the
 * record's unique id. The current value is a table index, except between current_to_unique_id and
 * current_from_unique_id, when it holds a unique id.
 */
#include "database/code/database_list.h"

#include "database/code/db_record_filter_item.h"
#include "database/code/tests/database_test_support.h"
#include "tqos/filters/filter.h"
#include "tqos/properties/class_registry.h"

#include <gtest/gtest.h>

#include <list>
#include <set>
#include <string>

namespace {

constexpr uint32_t LIST_TAG = 0x6C697374; // 'list'
constexpr int32_t RECORD_TYPE = 7;

// A record that renders as its name and the format word it was given.
class NAMED_RECORD : public TEST_RECORD {
public:
    // Keeps the pointer and not a copy, so the characters must stay in place as long as the record
    // may be rendered.
    NAMED_RECORD(int32_t id, const char* name) : TEST_RECORD(id), name(name) { }

    int8_t render(STRING& out, const char* option) const override
    {
        out = name;
        out += "|";
        // A null option becomes a visible word, which lets a test tell "no format given" from an
        // empty string.
        out += option ? option : "(none)";
        return 0;
    }

    const char* name;
};

// Passes the records whose unique ids it holds; notes what it was asked.
class ID_FILTER : public FILTER {
public:
    // The flag behind deleted belongs to the test and must outlive the filter, whose destructor
    // writes to it.
    explicit ID_FILTER(std::set<int32_t> ids, bool* deleted = nullptr) :
        FILTER(STRING(), COMBINE_BY_CONNECTORS, EDITING::FIXED), ids(std::move(ids)), deleted(deleted)
    {
    }
    ~ID_FILTER() override
    {
        if (deleted)
            *deleted = true;
    }

    uint32_t get_kind_tag() const override { return DB_RECORD_FILTER_ITEM::FILTER_TAG; }
    const PERSISTENT_CLASS_INFO& get_class_info() const override
    {
        return CLASS_INFO_TEMPLATE<ID_FILTER>::instance(four_char_code("idft"), four_char_code("filt"), "ID_FILTER");
    }
    ID_FILTER() : ID_FILTER(std::set<int32_t> {}) { }
    FILTER_RULE* create_rule(uint32_t) override { return nullptr; }
    MENU_ITEM_SOURCE* build_rule_menu() override { return nullptr; }

    bool matches(const FILTERABLE& item, FILTER_CONTEXT&) const override
    {
        // Counted in a mutable member because matches is const; a test reads it back to see how
        // often the list asked.
        ++questions;
        EXPECT_EQ(item.get_filter_tag(), DB_RECORD_FILTER_ITEM::FILTER_TAG);
        const auto& record_item = static_cast<const DB_RECORD_FILTER_ITEM&>(item);
        formats_seen.insert(record_item.get_format());
        const auto* record = dynamic_cast<const DATABASE_RECORD*>(record_item.get_record());
        // A null record, or one that is not a DATABASE_RECORD, does not pass.
        return record && ids.count(record->get_unique_id()) > 0;
    }

    std::set<int32_t> ids;
    bool* deleted;
    mutable int32_t questions = 0;
    mutable std::set<std::string> formats_seen;
};

class DATABASE_LIST_TEST : public ::testing::Test {
protected:
    // Slots named by the letters of `layout`, '.' for an empty slot; the
    // record of letter c gets the unique id 10 x (its position + 1).
    void fill(const char* layout)
    {
        for (int32_t i = 0; layout[i] != '\0'; ++i) {
            if (layout[i] == '.') {
                // An empty slot still takes up an index: "A.B" gives a table of three slots with B
                // at index 2 and unique id 30.
                table.put_record_at(nullptr, i, false);
                continue;
            }
            // The record points into this string. A std::list never moves its elements when it
            // grows, so earlier records keep valid names; a vector could relocate short strings
            // and break them.
            names.push_back(std::string(1, layout[i]));
            table.put_record_at(new NAMED_RECORD(10 * (i + 1), names.back().c_str()), i, false);
        }
    }

    static std::u16string text_at(DATABASE_LIST_BASE& list, int32_t position)
    {
        const OPTION* option = list.get_or_create_option(position);
        return option ? text_of(option->text) : u"(null)";
    }

    static std::vector<int32_t> values_of(DATABASE_LIST_BASE& list)
    {
        std::vector<int32_t> values;
        for (int32_t i = 0; i < list.get_count(); ++i) {
            const OPTION* option = list.get_or_create_option(i);
            // -99 marks a position that made no option. It can't be mistaken for a table index,
            // and it fails the comparison instead of crashing the test.
            values.push_back(option ? option->id : -99);
        }
        return values;
    }

    DATABASE_TABLE<NAMED_RECORD> table { RECORD_TYPE };
    std::list<std::string> names;
};

TEST_F(DATABASE_LIST_TEST, an_empty_table_gives_an_empty_list)
{
    DATABASE_LIST<NAMED_RECORD> list(&table, LIST_TAG, STRING("Records"), nullptr, nullptr);
    EXPECT_EQ(list.get_count(), 0);
    EXPECT_FALSE(list.has_block());
    EXPECT_EQ(list.get_record_count(), 0);
    EXPECT_EQ(list.create_option(0), nullptr);
    EXPECT_EQ(list.get_record_type(), RECORD_TYPE);
    EXPECT_EQ(list.get_tag(), LIST_TAG);
    EXPECT_EQ(text_of(list.get_title()), u"Records");
}

TEST_F(DATABASE_LIST_TEST, empty_slots_are_left_out_and_not_counted)
{
    fill("A.B");
    DATABASE_LIST<NAMED_RECORD> list(&table, LIST_TAG, STRING("Records"), nullptr, nullptr);
    ASSERT_EQ(list.get_count(), 2);
    EXPECT_EQ(list.get_record_count(), 2);
    // The options are made only when asked for.
    EXPECT_EQ(list.get(0), nullptr);
    EXPECT_EQ(list.get(1), nullptr);
    // Ids are table indexes, not positions: B is at position 1 in the list but carries id 2.
    EXPECT_EQ(values_of(list), (std::vector<int32_t> { 0, 2 }));
    EXPECT_EQ(text_at(list, 0), u"A|(none)");
    EXPECT_EQ(text_at(list, 1), u"B|(none)");
    EXPECT_EQ(list.get(1)->enabled, 1);
    // The same option is answered again.
    EXPECT_EQ(list.get_or_create_option(1), list.get(1));
    // Table slot 2 does hold B, but the argument is a list position and only 0 and 1 exist.
    EXPECT_EQ(list.create_option(2), nullptr);
    EXPECT_EQ(list.create_option(-1), nullptr);
}

TEST_F(DATABASE_LIST_TEST, a_filter_chooses_the_entries_but_not_the_total)
{
    fill("A.B");
    // The list deletes this filter, so the pointer may be read only while the list below is alive.
    ID_FILTER* filter = new ID_FILTER({ 30 });
    DATABASE_LIST<NAMED_RECORD> list(&table, LIST_TAG, STRING("Records"), filter, "reversed");
    ASSERT_EQ(list.get_count(), 1);
    EXPECT_EQ(values_of(list), (std::vector<int32_t> { 2 }));
    EXPECT_EQ(text_at(list, 0), u"B|reversed");
    // The record list's title counts 1 of 2.
    EXPECT_EQ(list.get_record_count(), 2);
    // Asked once per record, never about an empty slot, with the list's
    // format word.
    EXPECT_EQ(filter->questions, 2);
    EXPECT_EQ(filter->formats_seen, (std::set<std::string> { "reversed" }));
    // Positions between the entries and the total make nothing.
    EXPECT_EQ(list.create_option(1), nullptr);
}

TEST_F(DATABASE_LIST_TEST, the_list_owns_its_filter)
{
    bool deleted = false;
    {
        DATABASE_LIST<NAMED_RECORD> list(&table, LIST_TAG, STRING("Records"), new ID_FILTER({}, &deleted), "short");
        EXPECT_FALSE(deleted);
    }
    EXPECT_TRUE(deleted);
}

TEST_F(DATABASE_LIST_TEST, entries_render_with_the_format_word)
{
    // Only the first record is looked at. The cases show that an empty format word reaches render
    // as null, just like a missing one.
    fill("AB");
    struct CASE {
        const char* format;
        const char16_t* text;
    };
    const CASE cases[] = {
        { "reversed", u"A|reversed" },
        { "short", u"A|short" },
        { nullptr, u"A|(none)" },
        { "", u"A|(none)" },
        // A longer word is cut to 32 characters.
        { "0123456789012345678901234567890123456789", u"A|01234567890123456789012345678901" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.format ? c.format : "(null)");
        DATABASE_LIST<NAMED_RECORD> list(&table, LIST_TAG, STRING("Records"), nullptr, c.format);
        EXPECT_EQ(text_at(list, 0), c.text);
    }
}

TEST_F(DATABASE_LIST_TEST, every_listed_record_is_found_by_its_value)
{
    // 27 slots, 6 of them empty, with gaps of one and two. Of the 21 records, D, I, K, N, R and U
    // have ids that are multiples of 30, so 15 are listed, and index and position drift apart
    // along the table.
    fill("AB..CDEF.GHIJ.KLMNOP..QRSTU");
    // Pass every record but those whose id is a multiple of 30.
    std::set<int32_t> ids;
    for (int32_t id = 10; id <= 270; id += 10)
        if (id % 30 != 0)
            ids.insert(id);
    DATABASE_LIST<NAMED_RECORD> list(&table, LIST_TAG, STRING("Records"), new ID_FILTER(ids), nullptr);
    int32_t listed = 0;
    for (int32_t index = 0; index < table.get_count(); ++index) {
        const DATABASE_RECORD* record = table.get_record(index);
        const bool expected = record && record->get_unique_id() % 30 != 0;
        // Searches by table index and answers a list position, or NONE for an empty slot or a
        // record the filter turned away.
        const int32_t position = list.find_option_by_id(index);
        SCOPED_TRACE(index);
        if (!expected) {
            EXPECT_EQ(position, SUB_OPTIONS::NONE);
            continue;
        }
        ++listed;
        ASSERT_NE(position, SUB_OPTIONS::NONE);
        // get answers null for an option not made yet, so this also relies on the search having
        // made the option it found.
        EXPECT_EQ(list.get(position)->id, index);
    }
    // Rules out extra entries, which the loop alone would not notice.
    EXPECT_EQ(list.get_count(), listed);
    EXPECT_EQ(list.find_option_by_id(-1), SUB_OPTIONS::NONE);
    EXPECT_EQ(list.find_option_by_id(1000), SUB_OPTIONS::NONE);
}

TEST_F(DATABASE_LIST_TEST, rebuilding_reads_the_table_afresh_and_keeps_the_current_value)
{
    fill("ABC");
    DATABASE_LIST<NAMED_RECORD> list(&table, LIST_TAG, STRING("Records"), nullptr, nullptr);
    EXPECT_EQ(text_at(list, 1), u"B|(none)");
    list.set_current(1);

    table.put_record_at(nullptr, 1, true);
    // Goes to index 3 at the end; the hole just left at index 1 is not filled.
    table.append_record(new NAMED_RECORD(99, "Z"));
    list.rebuild();
    // Index 1 is now an empty slot, yet rebuild leaves the current value alone and does not look
    // for a substitute.
    EXPECT_EQ(list.get_current(), 1);
    EXPECT_EQ(list.get(0), nullptr); // the options made before are gone
    EXPECT_EQ(values_of(list), (std::vector<int32_t> { 0, 2, 3 }));
    EXPECT_EQ(text_at(list, 2), u"Z|(none)");
    EXPECT_EQ(list.get_record_count(), 3);
}

TEST_F(DATABASE_LIST_TEST, option_texts_follow_their_records)
{
    fill("AB");
    DATABASE_LIST<NAMED_RECORD> list(&table, LIST_TAG, STRING("Records"), nullptr, "short");
    OPTION* option = list.get_or_create_option(1);
    ASSERT_NE(option, nullptr);
    table.get(1)->name = "Y";
    EXPECT_TRUE(list.refresh_option_text(*option));
    EXPECT_EQ(text_of(option->text), u"Y|short");

    // A record taken out since: no text, the old one kept.
    table.put_record_at(nullptr, 1, true);
    // The option still carries id 1, whose slot is now empty.
    EXPECT_FALSE(list.refresh_option_text(*option));
    EXPECT_EQ(text_of(option->text), u"Y|short");
    EXPECT_EQ(list.create_option(1), nullptr);

    OPTION beyond;
    beyond.text = "kept";
    for (const int32_t value : { 2, 100, -1 }) {
        // Index 2 is the first one past the two slots, 100 is far past them and -1 lies before
        // them.
        beyond.id = value;
        EXPECT_FALSE(list.refresh_option_text(beyond)) << value;
        EXPECT_EQ(text_of(beyond.text), u"kept");
    }
}

TEST_F(DATABASE_LIST_TEST, the_selection_follows_its_record_through_a_save)
{
    fill("ABCDEFGH");
    DATABASE_LIST<NAMED_RECORD> list(&table, LIST_TAG, STRING("Records"), nullptr, nullptr);
    list.set_current(7);
    // Must run before the table changes, while index 7 still leads to H, whose unique id is 80.
    // Compacting shifts indexes but leaves ids alone.
    list.current_to_unique_id();
    EXPECT_EQ(list.get_current(), 80);
    // The save takes out two records and compacts the table.
    table.put_record_at(nullptr, 2, true);
    table.put_record_at(nullptr, 4, true);
    table.remove_empty_slots();
    list.current_from_unique_id();
    // Slots 2 and 4 were both below H, so its index drops from 7 to 5.
    EXPECT_EQ(list.get_current(), 5);
}

TEST_F(DATABASE_LIST_TEST, a_current_value_that_names_no_record)
{
    fill("A.B");
    DATABASE_LIST<NAMED_RECORD> list(&table, LIST_TAG, STRING("Records"), nullptr, nullptr);
    struct CASE {
        int32_t current;
        int32_t as_id;
    };
    const CASE cases[] = {
        { SUB_OPTIONS::NONE, SUB_OPTIONS::NONE },
        { 0, 10 },
        { 2, 30 },
        { 1, SUB_OPTIONS::NONE }, // an empty slot
        { 3, SUB_OPTIONS::NONE }, // beyond the table
        { 500, SUB_OPTIONS::NONE },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.current);
        // Set afresh in each round, because the conversion below overwrites the current value with
        // an id.
        list.set_current(c.current);
        list.current_to_unique_id();
        EXPECT_EQ(list.get_current(), c.as_id);
    }
    // A negative value other than none is reported and becomes none.
    {
        const REPORT_CAPTURE reports;
        list.set_current(-5);
        list.current_to_unique_id();
        EXPECT_EQ(list.get_current(), SUB_OPTIONS::NONE);
        EXPECT_EQ(reports.bounds_reports(), 1u);
    }
    // Back from ids: none stays none, an unknown id is left as it is.
    for (const int32_t id : { SUB_OPTIONS::NONE, 20, 999 }) {
        // 20 would be the id of slot 1, which fill left empty, so it is as unknown here as 999.
        list.set_current(id);
        list.current_from_unique_id();
        EXPECT_EQ(list.get_current(), id);
    }
    list.set_current(30);
    list.current_from_unique_id();
    EXPECT_EQ(list.get_current(), 2);
}

TEST_F(DATABASE_LIST_TEST, setting_the_current_value)
{
    DATABASE_LIST<NAMED_RECORD> list(&table, LIST_TAG, STRING("Records"), nullptr, nullptr);
    EXPECT_EQ(list.get_current(), SUB_OPTIONS::NONE);
    // The table is empty, so 4 names nothing; the value is stored and answered without being
    // checked against the entries.
    EXPECT_EQ(list.set_current(4), 4);
    EXPECT_EQ(list.get_current(), 4);
    EXPECT_FALSE(list.is_stale());
    list.set_stale(true);
    EXPECT_TRUE(list.is_stale());
}

} // namespace
