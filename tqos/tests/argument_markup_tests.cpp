#include "tqos/text/argument_markup.h"

#include "tqos/properties/four_char_code.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/properties/xml_writer.h"
#include "tqos/text/string.h"
#include "tqos/text/string_client.h"
#include "tqos/text/translation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::u16string text_of(const STRING& text)
{
    return std::u16string(text.view());
}

// A club that renders its name (or "name/option" for an option word),
// answers a grammatical class and, when asked, one link property.
class CLUB_CLIENT : public STRING_CLIENT {
public:
    explicit CLUB_CLIENT(const char* name, bool linked = false) : name(name), linked(linked) { }

    int8_t render(STRING& out, const char* option) const override
    {
        last_option = option;
        out = name;
        if (option[0]) {
            out += u'/';
            out.append_c_string(option);
        }
        return 2;
    }
    const char* get_kind_name() const override { return "club"; }
    bool get_link_properties(PROPERTY_VALUE_LIST& out, uint8_t link_kind) const override
    {
        last_link_kind = link_kind;
        if (!linked)
            return false;
        out.set(four_char_code("clke"), TYPED_VALUE(int32_t(7)));
        return true;
    }

    const char* name;
    bool linked;
    mutable std::string last_option;
    mutable int32_t last_link_kind = -1;
};

// Starts and ends with an empty table: English everywhere.
class ARGUMENT_MARKUP : public ::testing::Test {
protected:
    ARGUMENT_MARKUP() { get_translation_table().clear(); }
    ~ARGUMENT_MARKUP() override { get_translation_table().clear(); }
};

}

// [SECTION] Tags and keys

TEST_F(ARGUMENT_MARKUP, fills_every_tag_of_its_key_and_leaves_the_others)
{
    const struct {
        const char16_t* text;
        int16_t n;
        int32_t value;
        const char16_t* expected;
    } cases[] = {
        { u"Coefficient <%number#1>/<%number#2>", 1, 3, u"Coefficient 3/<%number#2>" },
        { u"Coefficient <%number#1>/<%number#2>", 2, 4, u"Coefficient <%number#1>/4" },
        { u"<%number#12> <%number#1>", 1, 7, u"<%number#12> 7" }, // no run-on into digits
        { u"<%number#1>+<%number#1>=[%number#1]", 1, 5, u"5+5=5" },
        { u"<%number#1 - eg 1st>st", 1, 1, u"1st" }, // a comment inside the tag
        { u"[%number#1 a>b] c", 1, 5, u"5 c" },      // '[' closes only at ']'
        { u"<%number#1 a]b> c", 1, 5, u"5 c" },      // '<' closes only at '>'
        { u"x <%number#1 and the rest", 1, 5, u"x 5" }, // no closing: the rest goes
        { u"end <%number#1", 1, 5, u"end 5" },
        { u"<%Number#1> <%fraction#1>", 1, 5, u"<%Number#1> <%fraction#1>" }, // case-sensitive key
        { u"<number#1> % <% number#1>", 1, 5, u"<number#1> % <% number#1>" },
        { u"plain", 1, 5, u"plain" },
    };
    for (const auto& c : cases) {
        STRING text(c.text);
        EXPECT_EQ(text_of(text.substitute_number(c.n, c.value)), c.expected) << std::u16string(c.text).size();
    }
}

TEST_F(ARGUMENT_MARKUP, reads_the_number_options)
{
    const struct {
        const char16_t* text;
        int32_t value;
        const char16_t* expected;
    } cases[] = {
        { u"<%number#1-nth>", 22, u"22nd" },
        { u"<%number#1-text>", 21, u"twenty-one" },
        { u"<%number#1-Text>", 100, u"One hundred" },
        { u"<%number#1-text>", 101, u"101" },
        { u"<%number#1-time>", 905, u"9:05" },
        { u"<%number#1-02>", 5, u"05" },
        { u"<%number#1-02 - minutes>", 45, u"45" },
        { u"<%number#1-02>", -5, u"-5" },
        { u"<%number#1_02>", 5, u"05" }, // any one separator
        { u"<%number#1-TEXT>", 5, u"5" }, // options are case-sensitive
        { u"<%number#1-%s%s%n>", 5, u"5" }, // never a format: the plain number
        { u"<%number#1->", 5, u"5" },
        { u"<%number#1 -nth>", 5, u"5" }, // after a blank: a comment
    };
    for (const auto& c : cases) {
        STRING text(c.text);
        EXPECT_EQ(text_of(text.substitute_number(1, c.value)), c.expected) << std::u16string(c.text).size();
    }
}

// A language file can hold any option; only flags, a width and a
// precision reach the number formatting, checked and rebuilt.
TEST_F(ARGUMENT_MARKUP, shows_fractions_with_two_decimals_or_the_precision_asked)
{
    const struct {
        const char16_t* text;
        double value;
        const char16_t* expected;
    } cases[] = {
        { u"Range: 0.00 - <%fraction#1>", 1.5, u"Range: 0.00 - 1.50" },
        { u"<%fraction#1>", -0.125, u"-0.13" },
        { u"<%fraction#1-.1>", 1.26, u"1.3" },
        { u"<%fraction#1-.0>", 2.6, u"3" },
        { u"<%fraction#1-.3>", 0.5, u"0.500" },
        { u"<%fraction#1-.12>", 1.0, u"1.000000000000" },
        { u"<%fraction#1-.>", 1.4, u"1" },         // no digits: precision 0
        { u"<%fraction#1-.007>", 1.0, u"1.0000000" }, // leading zeros of a precision
        { u"<%fraction#1-10.2>", 1.0, u"      1.00" },
        { u"<%fraction#1-6>", 1.0, u"1.000000" }, // no precision: six decimals
        { u"<%fraction#1-08.3>", 3.14159, u"0003.142" },
        { u"<%fraction#1--8.1>", 2.0, u"2.0     " }, // '-' after the separator
        { u"<%fraction#1-+.1>", 2.0, u"+2.0" },
        { u"<%fraction#1-#.0>", 2.0, u"2." },
        { u"<%fraction#1-+-07.2>", -1.5, u"-1.50  " }, // '-' wins over '0'
        { u"<%fraction#1-%n>", 1.0, u"error" },
        { u"<%fraction#1-.2f%s%s>", 1.0, u"error" },
        { u"<%fraction#1-.2f>", 1.0, u"error" },
        { u"<%fraction#1-.2lf>", 1.0, u"error" },
        { u"<%fraction#1-*>", 1.0, u"error" },
        { u"<%fraction#1-.*>", 1.0, u"error" },
        { u"<%fraction#1-1.2.3>", 1.0, u"error" },
        { u"<%fraction#1-5->", 1.0, u"error" },   // a flag after the width
        { u"<%fraction#1-.-2>", 1.0, u"error" },  // a flag in the precision
        { u"<%fraction#1-,2>", 1.0, u"error" },
        { u"<%fraction#1-100.2>", 1.0, u"error" }, // width beyond the bound
        { u"<%fraction#1-.100>", 1.0, u"error" },  // precision beyond the bound
        { u"<%fraction#1-99999999999999999999.1>", 1.0, u"error" },
        { u"<%fraction#1-.99999999999999999999>", 1.0, u"error" },
    };
    for (const auto& c : cases) {
        STRING text(c.text);
        EXPECT_EQ(text_of(text.substitute_fraction(1, c.value)), c.expected) << std::u16string(c.text).size();
    }
}

TEST_F(ARGUMENT_MARKUP, shows_error_for_an_option_word_longer_than_the_limit)
{
    const std::u16string at_limit(size_t(MAXIMUM_OPTION_LENGTH), u'x');
    const std::u16string beyond(size_t(MAXIMUM_OPTION_LENGTH + 1), u'x');
    const CLUB_CLIENT club("Ajax");

    STRING text((u"<%number#1-" + at_limit + u"> <%number#1-" + beyond + u">").c_str());
    EXPECT_EQ(text_of(text.substitute_number(1, 8)), u"8 error");

    text = (u"<%club#1-" + at_limit + u">|<%club#1-" + beyond + u">").c_str();
    text.substitute_client(1, &club, NO_LINK_KIND);
    EXPECT_EQ(text_of(text), u"Ajax/" + at_limit + u"|error");

    // A string reads no option word, so its length does not matter.
    text = (u"<%string#1-" + beyond + u">").c_str();
    EXPECT_EQ(text_of(text.substitute_string(1, STRING("kept"))), u"kept");
}

// [SECTION] Kinds of value

TEST_F(ARGUMENT_MARKUP, keys_strings_by_their_kind_name)
{
    STRING text(u"<%string#1> of <%club#1-short> and <%club#2>");
    text.substitute_string(1, STRING("Ajax"), nullptr, "club");
    EXPECT_EQ(text_of(text), u"<%string#1> of Ajax and <%club#2>");
    text.substitute_string(1, STRING("Fans"));
    EXPECT_EQ(text_of(text), u"Fans of Ajax and <%club#2>");

    // The value may be the text being filled.
    STRING self(u"<%string#1>!");
    EXPECT_EQ(text_of(self.substitute_string(1, self)), u"<%string#1>!!");
}

TEST_F(ARGUMENT_MARKUP, renders_clients_for_the_option_word_or_the_override)
{
    const CLUB_CLIENT club("Ajax");
    STRING text(u"<%club#1-short>, <%club#1>, [%club#1-long]");
    text.substitute_client(1, &club, NO_LINK_KIND);
    EXPECT_EQ(text_of(text), u"Ajax/short, Ajax, Ajax/long");
    EXPECT_EQ(club.last_link_kind, -1); // no links asked for

    text = "<%club#1-short> <%team#1-short>";
    text.substitute_client(1, &club, NO_LINK_KIND, "team", "3letter");
    EXPECT_EQ(text_of(text), u"<%club#1-short> Ajax/3letter");

    text = "<%club#1>";
    text.substitute_client(1, nullptr, 0);
    EXPECT_EQ(text_of(text), u"<%club#1>");
}

TEST_F(ARGUMENT_MARKUP, writes_a_hidden_link_section_around_a_linked_value)
{
    const CLUB_CLIENT linked("Ajax", /*linked=*/true);
    const CLUB_CLIENT unlinked("PSV");
    STRING text(u"<%club#1> v <%club#2>");
    text.substitute_client(1, &linked, 4);
    text.substitute_client(2, &unlinked, 4);
    EXPECT_EQ(linked.last_link_kind, 4);

    // The hidden part is the link list as one "record" element on one line.
    STRING xml;
    PROPERTY_VALUE_LIST expected_links;
    linked.get_link_properties(expected_links, 4);
    ASSERT_TRUE(write_property_list_xml(xml, expected_links, -1, four_char_code("NULL"), STRING("record")));
    EXPECT_EQ(xml.char_at(0), u'<');
    EXPECT_EQ(xml.find_char(0, u'\n'), xml.get_length());
    EXPECT_EQ(text_of(text), std::u16string(u"\u0001").append(text_of(xml)).append(u"\u0002Ajax\u0001 v PSV"));
    EXPECT_EQ(text_of(text.strip_link_markers()), u"Ajax v PSV");

    // Links handed over directly; an empty list makes no section.
    PROPERTY_VALUE_LIST none;
    text = "<%number#1>";
    EXPECT_EQ(text_of(text.substitute_number(1, 5, &none)), u"5");
    const PROPERTY_VALUE_LIST some(four_char_code("clke"), TYPED_VALUE(int32_t(1)));
    text = "<%number#1>";
    text.substitute_number(1, 5, &some);
    EXPECT_EQ(text.char_at(0), char16_t(1));
    EXPECT_EQ(text_of(text.strip_link_markers()), u"5");
}

// Link values may hold any text; a later argument's pass leaves them be.
TEST_F(ARGUMENT_MARKUP, leaves_the_hidden_link_data_of_earlier_arguments_alone)
{
    const PROPERTY_VALUE_LIST links(four_char_code("text"), TYPED_VALUE("{x} <%number#1> [%number#1]"));
    STRING text(u"<%club#1> <%number#1>");
    text.substitute_string(1, STRING("Ajax"), &links, "club");
    const std::u16string before = text_of(text);
    const std::u16string hidden = before.substr(0, before.find(u'\u0002'));
    ASSERT_NE(hidden.find(u"{x} "), std::u16string::npos);
    ASSERT_NE(hidden.find(u"[%number#1]"), std::u16string::npos);

    text.substitute_number(1, 5);
    EXPECT_EQ(text_of(text), hidden + u"\u0002Ajax\u0001 5");
}

TEST_F(ARGUMENT_MARKUP, renders_8_bit_strings_and_refuses_unknown_kinds)
{
    ARGUMENT_VALUE value;
    value.c_string = "Caf\xE9";
    STRING text(u"<%word#1>");
    text.substitute_argument(ARGUMENT_KIND::C_STRING, value, u"word#1", nullptr, 0, nullptr);
    EXPECT_EQ(text_of(text), u"Caf\u00E9");

    text = "<%word#1>!";
    text.substitute_argument(ARGUMENT_KIND(9), value, u"word#1", nullptr, 0, nullptr);
    EXPECT_EQ(text_of(text), u"error!");
}

// [SECTION] Blocks and blanks

// The blocks go to the inflection with the value; English has no rule for
// these words, so only the value is left where a tag took its blocks.
TEST_F(ARGUMENT_MARKUP, gives_brace_blocks_to_the_tag_they_touch)
{
    const struct {
        const char16_t* text;
        const char16_t* expected;
    } cases[] = {
        { u"{x}<%number#1> goals", u"7 goals" },
        { u"<%number#1>{y} goals", u"7 goals" },
        { u"{x}<%number#1>{y}", u"7" },
        { u"{x} plain <%number#1>", u" plain 7" },          // a block before ordinary text goes
        { u"{x}<%number#2> and <%number#1>", u"{x}<%number#2> and 7" }, // kept for its own key
        { u"<%number#2>{y} <%number#1>", u"<%number#2>{y} 7" },   // after another tag: ordinary text
        { u"see {x}", u"see " },                          // a block that ends the text goes
        { u"{ open <%number#1>", u"{ open 7" },             // no closing brace: ordinary text
        { u"<%number#1>{ open", u"7{ open" },
    };
    for (const auto& c : cases) {
        STRING text(c.text);
        EXPECT_EQ(text_of(text.substitute_number(1, 7)), c.expected) << std::u16string(c.text).size();
    }
}

TEST_F(ARGUMENT_MARKUP, an_empty_value_between_blanks_leaves_one_blank)
{
    const struct {
        const char16_t* text;
        const char* value;
        const char16_t* expected;
    } cases[] = {
        { u"a <%string#1> b", "", u"a b" },
        { u"a <%string#1> b", "v", u"a v b" },
        { u"a <%string#1>b", "", u"a b" },
        { u"a<%string#1> b", "", u"a b" },
        { u"a <%string#1> ", "", u"a " },
    };
    for (const auto& c : cases) {
        STRING text(c.text);
        EXPECT_EQ(text_of(text.substitute_string(1, STRING(c.value))), c.expected) << c.value;
    }
}

TEST_F(ARGUMENT_MARKUP, shows_a_doubled_english_article_once)
{
    const struct {
        const char16_t* text;
        const char* club;
        const char16_t* expected;
    } cases[] = {
        { u"Visit the <%club#1>", "The Strongest", u"Visit the Strongest" },
        { u"VISIT THE <%club#1>", "the Saints", u"VISIT THE Saints" },
        { u"Visit the <%club#1>", "The X", u"Visit the X" },
        { u"Visit the <%club#1>", "The ", u"Visit the The " }, // the value is too short
        { u"the <%club#1>", "The Strongest", u"the The Strongest" }, // so is the text before
        { u"Visit the <%club#1>", "Theatre FC", u"Visit the Theatre FC" },
    };
    for (const auto& c : cases) {
        STRING text(c.text);
        EXPECT_EQ(text_of(text.substitute_string(1, STRING(c.club), nullptr, "club")), c.expected) << c.club;
    }
}

// Rendering makes new texts, which moves older ones out of the scratch
// slots and hands the slots to newer texts: a text with many tags (short
// enough to start in a slot) must come through whole while a client keeps
// what it renders.
TEST_F(ARGUMENT_MARKUP, fills_a_text_with_many_tags)
{
    class KEEPING_CLIENT : public CLUB_CLIENT {
    public:
        KEEPING_CLIENT() : CLUB_CLIENT("Feyenoord") { }
        int8_t render(STRING& out, const char* option) const override
        {
            // Filling a whole slot overwrites whatever text used it before.
            const std::u16string filler(2000, u'#');
            kept.emplace_back(filler.data(), int32_t(filler.size()));
            return CLUB_CLIENT::render(out, option);
        }
        mutable std::vector<STRING> kept;
    };
    const KEEPING_CLIENT club;
    std::u16string text;
    std::u16string expected;
    for (int32_t i = 0; i < 40; ++i) {
        const std::u16string option = std::u16string(u"o").append(size_t(i % 7 + 1), u'a');
        text += u"[%club#1-" + option + u"] and <%number#1-nth>; ";
        expected += u"Feyenoord/" + option + u" and <%number#1-nth>; ";
    }
    STRING filled(text.c_str());
    filled.substitute_client(1, &club, NO_LINK_KIND);
    EXPECT_EQ(text_of(filled), expected);
    filled.substitute_number(1, 3);
    EXPECT_EQ(filled.count_char(u'3'), 40);
}

// [SECTION] Translated, then filled

TEST_F(ARGUMENT_MARKUP, fills_a_translation_that_moves_the_arguments)
{
    COMMON_STRING_DICTIONARY<char16_t>& table = get_translation_table();
    const std::u16string key = u"<%club#1> beat <%club#2> <%number#1>-<%number#2>[comment - result]";
    const std::u16string translation = u"<%club#2> verlor <%number#2>:<%number#1> gegen <%club#1>";
    table.add_variant(table.add_key(key.data(), int32_t(key.size())), translation.data(),
        int32_t(translation.size()), 1);

    const CLUB_CLIENT ajax("Ajax");
    const CLUB_CLIENT psv("PSV");
    STRING text;
    text.assign_translated("<%club#1> beat <%club#2> <%number#1>-<%number#2>[comment - result]")
        .substitute_number(2, 1)
        .substitute_client(1, &ajax, NO_LINK_KIND)
        .substitute_number(1, 3)
        .substitute_client(2, &psv, NO_LINK_KIND);
    EXPECT_EQ(text_of(text), u"PSV verlor 1:3 gegen Ajax");

    // The shared translation itself is untouched.
    EXPECT_EQ(text_of(STRING().assign_translated(
                  "<%club#1> beat <%club#2> <%number#1>-<%number#2>[comment - result]")),
        translation);
}
