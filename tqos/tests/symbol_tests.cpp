#include "tqos/properties/symbol.h"

#include "tqos/properties/colour.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/typed_value.h"
#include "tqos/tests/properties_test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

TEST(SYMBOL, one_symbol_per_text_and_case_matters)
{
    EXPECT_EQ(SYMBOL("symbol test: Button"), SYMBOL(STRING(u"symbol test: Button")));
    EXPECT_NE(SYMBOL("symbol test: Button"), SYMBOL("symbol test: button"));
    EXPECT_EQ(text_of(SYMBOL("symbol test: Button").name()), u"symbol test: Button");

    EXPECT_EQ(SYMBOL(""), SYMBOL());
    EXPECT_TRUE(SYMBOL().is_null());
    EXPECT_TRUE(SYMBOL().name().is_empty());
    EXPECT_FALSE(SYMBOL("x").is_null());

    // Many names share the buckets: every one still finds itself.
    std::set<SYMBOL_ENTRY*> entries;
    for (int i = 0; i < 20000; ++i)
        entries.insert(SYMBOL(("symbol test: name " + std::to_string(i)).c_str()).get_entry());
    EXPECT_EQ(entries.size(), 20000u);
    for (int i = 0; i < 20000; i += 997)
        EXPECT_EQ(entries.count(SYMBOL(("symbol test: name " + std::to_string(i)).c_str()).get_entry()), 1u);
}

TEST(SYMBOL, ids_are_the_registered_code_or_unique_to_the_run)
{
    const SYMBOL registered("symbol test: value", four_char_code("valu"));
    EXPECT_EQ(registered.get_id(), four_char_code("valu"));
    EXPECT_EQ(SYMBOL("symbol test: value").get_id(), four_char_code("valu"));

    SYMBOL("symbol test: value", four_char_code("vall")); // registering again keeps the last code
    EXPECT_EQ(registered.get_id(), four_char_code("vall"));

    const SYMBOL first("symbol test: never registered");
    const SYMBOL second("symbol test: never registered either");
    EXPECT_NE(first.get_id(), second.get_id());
    EXPECT_EQ(first.get_id(), SYMBOL("symbol test: never registered").get_id());
    EXPECT_NE(first.get_id() & 0x80000000u, 0u); // never a code of printable characters
    EXPECT_EQ(SYMBOL(static_cast<SYMBOL_ENTRY*>(nullptr)).get_id(), 0u);
}

TEST(SYMBOL, properties_answer_the_null_value_when_missing)
{
    SYMBOL symbol("symbol test: with properties");
    const PROPERTY_CODE colour = four_char_code("colr");
    EXPECT_FALSE(symbol.has_property(colour)); // no list yet
    EXPECT_EQ(&symbol.get_property(colour), &TYPED_VALUE::shared_null());

    symbol.set_property(colour, COLOUR(0x00FF00));
    EXPECT_TRUE(symbol.has_property(colour));
    EXPECT_EQ(SYMBOL("symbol test: with properties").get_property(colour).as_colour(), COLOUR(0x00FF00));
    EXPECT_EQ(symbol.get_property(four_char_code("floc")).type_id(), TYPED_VALUE::TYPE_NULL);

    symbol.remove_property(colour);
    EXPECT_FALSE(symbol.has_property(colour));
    SYMBOL("symbol test: no list").remove_property(colour); // nothing to remove from
}

TEST(SYMBOL, a_symbol_value_reads_as_the_symbol_of_its_name)
{
    // Type 14: the name's string form; a name not seen before is made.
    const BYTES native = { 14, 3, 0, 0, 0, 'n', 0, 'e', 0, 'w', 0, 0, 0 };
    for (STREAM_ORDER order : { STREAM_ORDER::NATIVE, STREAM_ORDER::SWAPPED }) {
        SCOPED_TRACE(order_name(order));
        BYTES bytes = native;
        if (order == STREAM_ORDER::SWAPPED)
            bytes = { 14, 0, 0, 0, 3, 0, 'n', 0, 'e', 0, 'w', 0, 0 };
        BYTES_STREAM stream = reading_stream(bytes, order);
        TYPED_VALUE value;
        ASSERT_TRUE(value.read(stream));
        ASSERT_EQ(value.type_id(), TYPED_VALUE::TYPE_SYMBOL);
        EXPECT_EQ(value.as_symbol(), SYMBOL("new"));
    }

    BYTES_STREAM cut({ 14, 3, 0, 0, 0, 'n', 0 });
    TYPED_VALUE value;
    EXPECT_FALSE(value.read(cut));
    EXPECT_EQ(value.type_id(), TYPED_VALUE::TYPE_NULL);
}

// The table is global: destroying it would leave every handle in this test
// program dangling, so those checks run in a child process.
TEST(SYMBOL, the_table_is_destroyed_at_the_last_release_or_on_request)
{
    EXPECT_EXIT(
        {
            symbol_table_acquire();
            symbol_table_acquire();
            SYMBOL kept("symbol test: held across a release");
            kept.set_property(four_char_code("text"), TYPED_VALUE("a property list to free"));
            symbol_table_release();
            if (SYMBOL("symbol test: held across a release") != kept)
                std::exit(1);
            symbol_table_release(); // the last: the table goes
            symbol_table_release(); // more releases than acquisitions do nothing
            // A new table: the name is made again, without its property.
            if (SYMBOL("symbol test: held across a release").has_property(four_char_code("text")))
                std::exit(2);
            symbol_table_destroy();
            symbol_table_destroy(); // nothing left to destroy
            if (!SYMBOL().name().is_empty())
                std::exit(3);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

// A change of language must make every description parse again, but the
// symbols keep everything else they carry (codes, folders, colours).
TEST(SYMBOL, clearing_the_caches_drops_only_parsed_descriptions)
{
    SYMBOL layout("symbol test: panel layout");
    layout.set_property(four_char_code("prop"), TYPED_VALUE(int32_t(1)));
    layout.set_property(four_char_code("!xml"), TYPED_VALUE("<panel/>"));
    layout.set_property(four_char_code("colr"), TYPED_VALUE(int32_t(3)));
    const SYMBOL coded("symbol test: coded", four_char_code("cdtt"));

    clear_symbol_caches();

    EXPECT_FALSE(layout.has_property(four_char_code("prop")));
    EXPECT_FALSE(layout.has_property(four_char_code("!xml")));
    EXPECT_EQ(layout.get_property(four_char_code("colr")).as_long(), 3);
    EXPECT_EQ(coded.get_id(), four_char_code("cdtt"));
}
