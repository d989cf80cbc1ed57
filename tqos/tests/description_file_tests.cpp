// The description files of skins, screens and panels as the translating
// reader takes them: the elements the settings never use, translation, named
// colours, links and class definitions.
#include "tqos/properties/property_parser.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/colour.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/geometry.h"
#include "tqos/properties/persistent.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/properties/symbol.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/properties/widget_property_names.h"
#include "tqos/properties/xml_writer.h"
#include "tqos/tests/properties_test_support.h"
#include "tqos/text/common_string_heap.h"
#include "tqos/text/date.h"
#include "tqos/text/translation.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using RECTANGLE = RECTANGLE_BASE<int16_t, int32_t, 32767>;

// The codes under which values land when an element names no id: text for strings, valu for
// numbers and booleans.
constexpr PROPERTY_CODE VALU = four_char_code("valu");
constexpr PROPERTY_CODE TEXT = four_char_code("text");
constexpr PROPERTY_CODE NO_ID = four_char_code("NULL");

// A failed parse is recorded but does not stop the test, so the checks on the result still run.
// The list is returned by value and does not depend on the parser, which ends here. Translation is
// on unless a test turns it off.
PROPERTY_VALUE_LIST read_description(const std::string& document, bool translate = true)
{
    PROPERTY_PARSER parser(translate);
    EXPECT_TRUE(parser.parse(document.data(), int32_t(document.size())));
    return parser.result();
}

// The program's translation table holds "Hello" -> "Hallo" and
// "Save" -> "Speichern" while a test runs.
class TRANSLATED_DESCRIPTION : public testing::Test {
protected:
    // The table belongs to the whole program, so entries left by another test are removed before
    // the two words go in, and the destructor clears it again.
    TRANSLATED_DESCRIPTION()
    {
        get_translation_table().clear();
        add(u"Hello", u"Hallo");
        add(u"Save", u"Speichern");
    }
    ~TRANSLATED_DESCRIPTION() override { get_translation_table().clear(); }

    // Takes two steps: the key comes first, and the variant is then attached to the list that
    // add_key returns.
    static void add(std::u16string_view key, std::u16string_view text)
    {
        COMMON_STRING_DICTIONARY<char16_t>& table = get_translation_table();
        COMMON_STRING_VARIANT_LIST* list = table.add_key(key.data(), int32_t(key.size()));
        table.add_variant(list, text.data(), int32_t(text.size()), 100);
    }
};

// A propertied class for class definitions.
class GADGET : public PERSISTENT_PROPERTIED {
public:
    // Ties the class to a code of its own, to the code widg and to a name. A description refers to
    // the class by the name, as in parent="TEST_GADGET", and find_class_info below is given widg
    // along with the name it looks for.
    static const PERSISTENT_CLASS_INFO& class_info()
    {
        return CLASS_INFO_TEMPLATE<GADGET>::instance(four_char_code("tgdg"), four_char_code("widg"), "TEST_GADGET");
    }
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
    // Only the one code is known. For any other the answer is false and the caller's value is left
    // as it was.
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override
    {
        if (code != VALU)
            return false;
        value = TYPED_VALUE(value_property);
        return true;
    }
    // The value is converted on the way in, so the attribute value="42" of a class definition ends
    // up here as the number 42.
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override
    {
        if (code != VALU)
            return false;
        value_property = value.as_long();
        return true;
    }
    // Starts at 0, so the 42 found by the class test can only have come from the definition.
    int32_t value_property = 0;
};

} // namespace

TEST(DESCRIPTION_FILE, every_element_gives_its_value)
{
    struct CASE {
        const char* element;
        // Where the value must be found: under the element's id if it has one, otherwise under the
        // code that belongs to its kind, such as rect for a rectangle or date for a date.
        PROPERTY_CODE code;
        TYPED_VALUE expected;
    };
    // The items are texts, not numbers, because the value of an integer element is expected just
    // as it was written. The id "a" on the first item of the list row leaves no trace in the
    // expected list.
    TYPED_LIST three;
    three.add_value(TYPED_VALUE("1"));
    three.add_value(TYPED_VALUE("2"));
    three.add_value(TYPED_VALUE("3"));
    // A record keeps its own id as an entry, stored as the number of the code and followed by its
    // other attributes. The record, event and properties rows all expect this same list.
    PROPERTY_VALUE_LIST nested(four_char_code("id  "), TYPED_VALUE(uint32_t(four_char_code("abcd"))));
    nested.add(TEXT, TYPED_VALUE("x"));
    // The rectangle's right and bottom edges count as inside: 10 to 19 is a width of 10 and 5 to
    // 24 a height of 20. Alpha 128 becomes the top byte of the colour, 0x80, above red, green and
    // blue. The true and false elements go by their own names and ignore a value that says
    // otherwise. A return element becomes a line break in the text.
    const CASE cases[] = {
        { "<record id=\"abcd\" text=\"x\"/>", four_char_code("abcd"), TYPED_VALUE(nested) },
        { "<event id=\"abcd\" text=\"x\"/>", four_char_code("abcd"), TYPED_VALUE(nested) },
        { "<properties id=\"abcd\" text=\"x\"/>", four_char_code("abcd"), TYPED_VALUE(nested) },
        { "<string value=\"One\"/>", TEXT, TYPED_VALUE("One") },
        { "<flags id=\"algn\" value=\"left,top\"/>", four_char_code("algn"), TYPED_VALUE("left,top") },
        { "<integer id=\"widt\" value=\"12\"/>", four_char_code("widt"), TYPED_VALUE("12") },
        { "<unsigned value=\"7\"/>", VALU, TYPED_VALUE("7") },
        { "<real value=\"0.5\"/>", VALU, TYPED_VALUE(0.5) },
        { "<boolean value=\"yes\"/>", VALU, TYPED_VALUE(true) },
        { "<true id=\"hidn\" value=\"false\"/>", four_char_code("hidn"), TYPED_VALUE(true) },
        { "<false id=\"hidn\" value=\"true\"/>", four_char_code("hidn"), TYPED_VALUE(false) },
        { "<date day=\"1\" month=\"0\" year=\"2004\"/>", four_char_code("date"), TYPED_VALUE(TQ_DATE(TQ_SHORT_DATE(1, 0, 2004, 0))) },
        { "<rectangle left=\"10\" right=\"19\" top=\"5\" bottom=\"24\"/>", four_char_code("rect"), TYPED_VALUE(RECTANGLE(10, 5, 10, 20)) },
        { "<colour red=\"255\" green=\"0\" blue=\"0\" alpha=\"128\"/>", four_char_code("colr"), TYPED_VALUE(COLOUR(0x80FF0000u)) },
        { "<list id=\"lst \"><integer id=\"a\" value=\"1\"/><integer value=\"2\"/><integer value=\"3\"/></list>",
            four_char_code("lst "), TYPED_VALUE(three) },
        { "<string>One<return/>Two</string>", TEXT, TYPED_VALUE("One\nTwo") },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.element);
        // Each element is wrapped in an outer record, so its value is read back as an entry of
        // that record.
        const PROPERTY_VALUE_LIST result = read_description(std::string("<record>") + c.element + "</record>");
        // Ends the test if the entry is missing, so the comparison below never works on a code
        // that is not there.
        ASSERT_TRUE(result.has(c.code));
        EXPECT_TRUE(result.get(c.code) == c.expected);
    }
    // return inside a record extends its text.
    const PROPERTY_VALUE_LIST record = read_description("<record>Up<return/>Down</record>");
    // Text written straight into a record lands under the text code, and the pieces before and
    // after the return element are joined into one value.
    EXPECT_EQ(record.get(TEXT).as_string(), STRING("Up\nDown"));
}

TEST(DESCRIPTION_FILE, a_class_element_defines_a_class_from_data)
{
    register_widget_properties(); // "class" and "parent"
    // The description names the parent only by its text, so the parent is registered before the
    // definition is parsed.
    GADGET::class_info().register_class();
    // The returned list is not needed: what counts is the class that parsing leaves in the
    // registry, found by name on the next line.
    read_description("<record><class class=\"test_big_gadget\" parent=\"TEST_GADGET\" value=\"42\"/></record>");
    const PERSISTENT_CLASS_INFO* defined = find_class_info(TYPED_VALUE("test_big_gadget"), four_char_code("widg"));
    ASSERT_NE(defined, nullptr);
    PERSISTENT* made = create_from_class_info(defined);
    ASSERT_NE(made, nullptr);
    // The new class has no C++ type of its own. Its objects are made as its parent, GADGET, which
    // is what makes the cast right, and then get the value from the definition.
    EXPECT_EQ(static_cast<GADGET*>(made)->value_property, 42);
    // The created object belongs to the caller, so the test deletes it.
    delete made;
}

TEST(DESCRIPTION_FILE, named_colours_are_defined_and_referred_to)
{
    // A colour with a name and channels defines that name; one with an id and a name but no
    // channels refers to it. The definition stands first, so the name is known when the second
    // element is read.
    const PROPERTY_VALUE_LIST result = read_description(
        "<record>"
        "<colour name=\"test highlight\" red=\"1\" green=\"2\" blue=\"3\"/>"
        "<colour id=\"bkcl\" name=\"test highlight\"/>"
        "</record>");
    EXPECT_EQ(result.get_count(), 1); // the definition adds nothing
    const TYPED_VALUE& reference = result.get(four_char_code("bkcl"));
    // The entry holds the name and not a copy of the colour; as_colour looks the colour up when
    // asked. The definition gave no alpha and the word starts with 0xFF, so a missing alpha means
    // opaque.
    EXPECT_EQ(reference.type_id(), TYPED_VALUE::TYPE_SYMBOL);
    EXPECT_EQ(reference.as_colour().get_word(), 0xFF010203u);
}

TEST(DESCRIPTION_FILE, a_description_written_and_read_again_keeps_every_value)
{
    // Gives the name a colour before anything refers to it, since the list below stores only the
    // symbol.
    SYMBOL("test shade").set_property(four_char_code("colr"), TYPED_VALUE(COLOUR(0xFF102030u)));
    TYPED_LIST items;
    items.add_value(TYPED_VALUE(int32_t(3)));
    PROPERTY_VALUE_LIST inner(four_char_code("deep"), TYPED_VALUE(true));
    PROPERTY_VALUE_LIST list;
    list.add(four_char_code("bkcl"), TYPED_VALUE(COLOUR(0x7F0A0B0Cu)));
    list.add(four_char_code("fcol"), TYPED_VALUE(SYMBOL("test shade")));
    // These characters have a meaning in XML, so the text survives only if the writer escapes them
    // and the reader turns them back. The title below adds a line break to the same trial.
    list.add(TEXT, TYPED_VALUE("a < b & \"c\""));
    list.add(four_char_code("titl"), TYPED_VALUE("Two\nlines <here>"));
    list.add(four_char_code("rect"), TYPED_VALUE(RECTANGLE(1, 2, 3, 4)));
    list.add(four_char_code("real"), TYPED_VALUE(0.25));
    list.add(four_char_code("flag"), TYPED_VALUE(false));
    list.add(four_char_code("innr"), TYPED_VALUE(inner));
    list.add(four_char_code("itms"), TYPED_VALUE(items));

    for (bool translate : { false, true }) {
        SCOPED_TRACE(translate ? "translating" : "not translating");
        // Each mode starts from a fresh copy, so a loss in the first pass cannot hide or cause one
        // in the second.
        PROPERTY_VALUE_LIST current(list);
        // Twice: nothing may grow or change from one round trip to the next.
        for (int round = 0; round < 2; ++round) {
            STRING written;
            ASSERT_TRUE(write_property_list_xml(written, current, 0, NO_ID, STRING("record")));
            PROPERTY_PARSER parser(translate);
            // With ids kept, a record holds its id as an entry of its own, as the first test
            // shows. The lists read back would then gain entries that the originals never had.
            parser.set_record_ids_kept(false);
            ASSERT_TRUE(parser.parse_string(written));
            // What was read becomes the input of the next round, so a small change in the first
            // round is carried into the second.
            current = parser.result();
        }
        EXPECT_EQ(current.get(TEXT).as_string(), STRING("a < b & \"c\""));
        EXPECT_EQ(current.get(four_char_code("titl")).as_string(), STRING("Two\nlines <here>"));
        // The alpha of 0x7F must survive as well; a reader that took every colour as opaque would
        // give 0xFF0A0B0C.
        EXPECT_EQ(current.get(four_char_code("bkcl")).as_colour().get_word(), 0x7F0A0B0Cu);
        // The reference must come back as the symbol and not as the colour it stands for.
        EXPECT_EQ(current.get(four_char_code("fcol")).as_symbol(), SYMBOL("test shade"));
        EXPECT_EQ(current.get_count(), list.get_count());
    }
}

TEST_F(TRANSLATED_DESCRIPTION, user_texts_are_translated_and_flags_never)
{
    // Translated are the name and hint of the record, the string value, the loose text, and text
    // and titl in the inner record. The flags value and the attribute "other" hold the same word
    // Hello and must stay as they are.
    const PROPERTY_VALUE_LIST result = read_description(
        "<record name=\"Save\" hint=\"Hello\">"
        "<string id=\"str \" value=\"Hello\"/>"
        "<flags id=\"flgs\" value=\"Hello\"/>"
        "<integer id=\"int \" name=\"Save\" value=\"1\"/>"
        "<record id=\"innr\" text=\"Save\" titl=\"Hello\" other=\"Hello\"/>"
        "Hello"
        "</record>");
    EXPECT_EQ(result.get(four_char_code("name")).as_string(), STRING("Speichern"));
    EXPECT_EQ(result.get(four_char_code("hint")).as_string(), STRING("Hallo"));
    EXPECT_EQ(result.get(four_char_code("str ")).as_string(), STRING("Hallo"));
    EXPECT_EQ(result.get(four_char_code("flgs")).as_string(), STRING("Hello"));
    EXPECT_EQ(result.get(TEXT).as_string(), STRING("Hallo"));
    const PROPERTY_VALUE_LIST& inner = result.get(four_char_code("innr")).as_property_list();
    EXPECT_EQ(inner.get(TEXT).as_string(), STRING("Speichern"));
    EXPECT_EQ(inner.get(four_char_code("titl")).as_string(), STRING("Hallo"));
    // Attribute names become codes of four characters, so "other" is found under othe.
    EXPECT_EQ(inner.get(four_char_code("othe")).as_string(), STRING("Hello"));

    // The table still holds both words here, so it is the parser's switch alone that keeps them
    // untranslated.
    const PROPERTY_VALUE_LIST kept = read_description("<record name=\"Save\"><string value=\"Hello\"/></record>",
        /*translate=*/false);
    EXPECT_EQ(kept.get(four_char_code("name")).as_string(), STRING("Save"));
    EXPECT_EQ(kept.get(TEXT).as_string(), STRING("Hello"));
}

TEST(DESCRIPTION_FILE, link_attributes_make_a_string_a_link)
{
    const PROPERTY_VALUE_LIST result = read_description(
        "<record>"
        "<string id=\"web \" value=\"Home\" url=\"https://example.org/\"/>"
        "<string id=\"plan\" value=\"Home\"/>"
        "</record>");
    // The url is carried inside the string as markers around the visible text, so it no longer
    // equals plain "Home".
    const STRING linked = result.get(four_char_code("web ")).as_string();
    EXPECT_FALSE(linked == STRING("Home"));
    // Stripping works in place, so it is done on a copy; what remains is the text a reader sees.
    STRING shown(linked);
    shown.strip_link_markers();
    EXPECT_EQ(shown, STRING("Home"));
    EXPECT_EQ(result.get(four_char_code("plan")).as_string(), STRING("Home"));
}
