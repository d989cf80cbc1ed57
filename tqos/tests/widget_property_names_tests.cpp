/*
 * Checks the table that ties property words to four-character codes, and the way libraries add
 * classes and words of their own. Words are registered into symbols shared by the whole process,
 * so a SYMBOL made from a word afterwards carries that word's code, and the property parser files
 * its values under the same codes. A small class in this program stands for a library's class and
 * is registered through the same list of functions a library would use.
 */
#include "tqos/properties/widget_property_names.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/persistent.h"
#include "tqos/properties/property_parser.h"
#include "tqos/properties/symbol.h"
#include "tqos/properties/typed_value.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A log shared by the two registration functions below; its order is what the last test compares.
std::vector<std::string> registrations_run;

// A class of a library above this one, with a word of its own.
class GAUGE : public PERSISTENT_PROPERTIED {
public:
    static const PERSISTENT_CLASS_INFO& class_info()
    {
        // The last test compares the address of this description with the one found by id, so
        // repeated calls must return the same object.
        return CLASS_INFO_TEMPLATE<GAUGE>::instance(four_char_code("tgau"), four_char_code("widg"), "TEST_GAUGE");
    }
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
    bool get_property(PROPERTY_CODE, TYPED_VALUE&) const override { return false; }
    bool set_property(PROPERTY_CODE, const TYPED_VALUE&) override { return false; }

    static void register_property_names()
    {
        // Nothing here calls this method directly. The last test finds "gtnd" after the class is
        // registered, so registering the class is what has to lead to this table.
        static constexpr PROPERTY_WORD words[] = { { "gauge test needle", four_char_code("gtnd") } };
        register_property_words(words);
    }
};

void register_gauge_library()
{
    registrations_run.push_back("gauges");
    GAUGE::class_info().register_class();
}

void register_other_library()
{
    registrations_run.push_back("others");
}

}

TEST(WIDGET_PROPERTY_NAMES, words_get_their_codes)
{
    register_widget_properties();
    struct CASE {
        const char* word;
        const char* code;
    };
    const CASE cases[] = {
        { "background_colour", "bkcl" },
        { "actions", "acts" },       // the first
        { "delay type", "dety" },    // the last, blank included
        { "link", "lnes" },          // two words, one code
        { "lines", "lnes" },
        { "id", "id  " },            // codes ending in blanks
        { "top", "top " },
        { "column", "col " },
        { "trasparency", "tran" },   // spelled as the skins spell it
        { "properties", "prop" },
        { "parent", "prnt" },
        { "value", "valu" },
        { "right", "rght" },
        { "bottom", "botm" },
        { "navigation_description", "nvDS" },
        { "event_mask", "mask" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.word);
        // Packs the first character into the highest byte, so "bkcl" becomes 0x626B636C. The casts
        // to uint8_t keep a char with its top bit set from spreading that bit over the other
        // bytes.
        const uint32_t code = uint32_t(uint8_t(c.code[0])) << 24 | uint32_t(uint8_t(c.code[1])) << 16
            | uint32_t(uint8_t(c.code[2])) << 8 | uint32_t(uint8_t(c.code[3]));
        EXPECT_EQ(SYMBOL(c.word).get_id(), code);
    }
    // Words match exactly: another spelling is just an unregistered symbol.
    EXPECT_NE(SYMBOL("Background_Colour").get_id(), four_char_code("bkcl"));
}

TEST(WIDGET_PROPERTY_NAMES, a_later_registration_replaces_a_word_code)
{
    // The word belongs to this test alone, because a replaced code stays in the shared symbols and
    // would disturb another test using the same word.
    static constexpr PROPERTY_WORD flash[] = { { "names test get_property", four_char_code("col1") } };
    static constexpr PROPERTY_WORD global[] = { { "names test get_property", four_char_code("getp") } };
    register_property_words(flash);
    EXPECT_EQ(SYMBOL("names test get_property").get_id(), four_char_code("col1"));
    register_property_words(global);
    EXPECT_EQ(SYMBOL("names test get_property").get_id(), four_char_code("getp"));
}

TEST(WIDGET_PROPERTY_NAMES, descriptions_name_properties_by_their_words)
{
    register_widget_properties();
    // "Height" has a capital and must still arrive as "heig", although a SYMBOL made from
    // "Background_Colour" does not get the code of its lower-case word.
    const std::string document = "<record background_colour=\"red\" click_event=\"go\" Height=\"12\"/>";
    PROPERTY_PARSER parser;
    ASSERT_TRUE(parser.parse(document.data(), int32_t(document.size())));
    EXPECT_TRUE(parser.result().has(four_char_code("bkcl")));
    EXPECT_TRUE(parser.result().has(four_char_code("clke")));
    EXPECT_EQ(parser.result().get(four_char_code("heig")).as_long(), 12);
}

TEST(WIDGET_PROPERTY_NAMES, register_all_classes_runs_each_library_registration_once_in_order)
{
    add_class_registration(register_gauge_library);
    add_class_registration(register_other_library);
    add_class_registration(register_gauge_library); // handed over twice: runs once
    add_class_registration(nullptr);
    // Cleared after the functions are handed over, so the log shows just what register_all_classes
    // runs. The null entry must be passed over without a call.
    registrations_run.clear();
    register_all_classes();
    EXPECT_EQ(registrations_run, (std::vector<std::string> { "gauges", "others" }));
    EXPECT_EQ(find_class_info_by_id(four_char_code("tgau"), four_char_code("widg")), &GAUGE::class_info());
    EXPECT_EQ(SYMBOL("gauge test needle").get_id(), four_char_code("gtnd"));
}
