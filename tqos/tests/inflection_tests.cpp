/*
 * Checks how a tag's value is joined with the blocks before and after it: articles, genitives,
 * plurals, particles and declined names. check_rule_set hands three STRINGs straight to one
 * language's rule set, while INFLECTION::inflect goes through inflect_word, which also depends on
 * the current language and on the gender information of the value's class. That second route rests
 * on global state, so the fixture selects English before a test and resets the language system
 * after it. A test for another language has to call use_language before it inflects. The tables
 * pair inputs with the joined text, and a failure prints the row it came from.
 */
#include "tqos/text/inflection.h"

#include "tqos/platform/utf8.h"
#include "tqos/tests/file_test_support.h"
#include "tqos/text/string.h"
#include "tqos/text/system_language.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {

// The characters are copied out of the view, so the result stays valid after the STRING is gone.
// inflect relies on this when it passes in the result of a call.
std::u16string text_of(const STRING& text)
{
    return std::u16string(text.view());
}

// A standard narrow stream has no readable output for char16_t text, so failure messages go
// through UTF-8.
std::string shown(const char16_t* text)
{
    return utf16_to_utf8(text);
}

// One tag's blocks and value, and the text the rule set makes of them
// (before-block, value and after-block joined).
struct CASE {
    const char16_t* before;
    const char16_t* value;
    const char16_t* after;
    const char16_t* expected;
    // The fourth argument of a rule set, by which some languages choose an article or leave a
    // block alone. Rows that omit it run with 0.
    int16_t info = 0;
};

using RULE_SET = void (*)(STRING& before, STRING& value, STRING& after, int16_t info);

// RULE_SET is a plain function pointer. Rule sets without an info argument are therefore wrapped
// in lambdas without captures, which convert to it; adding a capture would stop that conversion.
void check_rule_set(RULE_SET rule_set, std::initializer_list<CASE> cases)
{
    for (const CASE& c : cases) {
        // A rule set changes its three arguments in place, so each row gets fresh STRINGs built
        // from its literals.
        STRING before(c.before);
        STRING value(c.value);
        STRING after(c.after);
        rule_set(before, value, after, c.info);
        // The blocks are compared joined, not one by one. A rule set may therefore move a blank or
        // an article from one block to another, and the row still passes as long as the whole
        // reads the same.
        EXPECT_EQ(text_of(before) + text_of(value) + text_of(after), c.expected)
            << "{" << shown(c.before) << "} " << shown(c.value) << " {" << shown(c.after) << "} info " << c.info;
    }
}

// Adds a word with its forms to the gender information of a class.
void add_gender_word(int16_t class_number, const char16_t* word, const char16_t* prefix, const char16_t* suffix)
{
    // A reference to the live list, not a copy: what is added here is what inflect_word finds
    // afterwards.
    SYSTEM_LANGUAGE::GENDER_INFO_ARRAY_LIST& classes = get_gender_info_list();
    // The count is tested first, so get is not asked for an index past the end. A slot inside the
    // range can still be null, because classes may be filled out of order: a test below starts
    // with class 2.
    if (class_number >= classes.get_count() || !classes.get(class_number))
        classes.set(new SYSTEM_LANGUAGE::GENDER_INFO_ARRAY, class_number);
    auto* info = new SYSTEM_LANGUAGE::GENDER_INFO;
    info->word = word;
    info->prefix_form = prefix;
    info->suffix_form = suffix;
    // The order of the calls matters when a word is added twice to a class, because the lookup
    // takes the first entry.
    classes.get(class_number)->add(info);
}

// inflect_word follows the program's current language, which only a
// language file can make current: each test installs an empty one for the
// language it needs and leaves the program in English.
class INFLECTION : public ::testing::Test {
protected:
    INFLECTION() { get_system_language().select_language(SYSTEM_LANGUAGE::ENGLISH); }
    // gtest destroys the fixture even after a failed ASSERT, so the reset also happens for a test
    // that stops halfway.
    ~INFLECTION() override { get_system_language().reset(); }

    // The file's bytes are the same for each language, so it is the file name that ties it to an
    // id, and both arguments must belong together. The function returns void because ASSERT_EQ
    // needs that; a failed ASSERT leaves this function but not the test that called it.
    void use_language(const char* file_name, int8_t id)
    {
        // Header (".ltc", version 4), text size 0, no display name, the end
        // record and no gender classes.
        const BYTES empty_language = { 2, 1, 0x63, 0x74, 0x6C, 0x2E, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 102, 0, 0 };
        scratch.write(std::string(file_name) + ".ltc", empty_language);
        // The file has to be in the folder before this search, since the selection below can pick
        // only a language that was found.
        get_system_language().find_languages(scratch.folder());
        // The returned id is compared as well, so a language that could not be selected fails here
        // and not later as a puzzling inflection.
        ASSERT_EQ(get_system_language().select_language(id), id);
    }

    // Takes the full route through inflect_word, with gender forms first and then the rules of the
    // current language. The default class 0 has no words in these tests, so leaving it out tests
    // the language's own rules.
    std::u16string inflect(const char16_t* before, const char16_t* value, const char16_t* after, int16_t info = 0)
    {
        return text_of(inflect_word(STRING(before), STRING(value), STRING(after), info));
    }

    // Members are destroyed after the destructor's body has run, so the language system is reset
    // while this folder object still exists.
    SCRATCH_FOLDER scratch;
};

}

// [SECTION] English

TEST_F(INFLECTION, english_articles_possessives_and_case)
{
    // "an" becomes "a" unless the value starts with a vowel or with a capital that is spelled out:
    // "FC" and "F.C." count because of what follows the F, while "F" alone does not. The article
    // goes when the value already contains "the" in any case. A value ending in s takes a bare
    // apostrophe, any other "'s". Blocks without a rule, such as "other" and "y", are dropped.
    // Flags act on the value and may stand before an article: "upper-an" with "arsenal" gives "an
    // Arsenal".
    const CASE cases[] = {
        { u"an", u"Arsenal", u"", u"an Arsenal" },
        { u"an", u"Bolton", u"", u"a Bolton" },
        { u"an", u"FC Porto", u"", u"an FC Porto" }, // a capital read letter by letter
        { u"an", u"F.C. United", u"", u"an F.C. United" },
        { u"an", u"Fulham", u"", u"a Fulham" },
        { u"an", u"F", u"", u"a F" },
        { u"an", u"", u"", u"a " },
        { u"An", u"Udinese", u"", u"An Udinese" },
        { u"An", u"Bolton", u"", u"A Bolton" },
        { u"The", u"Saints", u"", u"The Saints" },
        { u"The", u"The Strongest", u"", u"The Strongest" },
        { u"the", u"Athens XI", u"", u"Athens XI" }, // "the" inside a word counts too
        { u"the", u"Ajax", u"", u"the Ajax" },
        { u"other", u"7", u"y", u"7" },
        { u"", u"James", u"s", u"James'" },
        { u"", u"Ann", u"S", u"Ann's" },
        { u"", u"", u"s", u"'s" },
        { u"upper", u"arsenal", u"", u"Arsenal" },
        { u"lower", u"ARSENAL FC", u"", u"arsenal fc" },
        { u"upper-an", u"arsenal", u"", u"an Arsenal" },
        { u"upper-", u"x", u"", u"X" },
        { u"lower-The", u"The SAINTS", u"", u"the saints" },
    };
    for (const CASE& c : cases)
        EXPECT_EQ(inflect(c.before, c.value, c.after), c.expected) << shown(c.before) << " " << shown(c.value);
}

// [SECTION] Gender information

TEST_F(INFLECTION, gender_forms_of_the_value_class_replace_the_blocks)
{
    // A word found in front of the value takes its prefix form, one found behind it takes its
    // suffix form. "<blank>" means that the block leaves no text, so "an" with class 2 disappears
    // and "Arsenal" stands alone.
    add_gender_word(2, u"an", u"<blank>", u"");
    add_gender_word(2, u"pl", u"", u"es");
    add_gender_word(2, u"an", u"never used", u""); // the first entry of a word counts
    add_gender_word(3, u"s", u"", u"<blank>");

    EXPECT_EQ(inflect(u"an", u"Arsenal", u"", 2), u"Arsenal");
    EXPECT_EQ(inflect(u"an", u"Arsenal", u"", 0), u"an Arsenal"); // class 0 has no words
    EXPECT_EQ(inflect(u"", u"Wolf", u"pl", 2), u"Wolfes");
    // Without the entry in class 3 the English rule would make this "James'". The blank form has
    // to win over that rule.
    EXPECT_EQ(inflect(u"", u"James", u"s", 3), u"James");
    EXPECT_EQ(inflect(u"upper-an", u"arsenal", u"", 2), u"Arsenal"); // looked up without the flag
    // A negative class cannot index the list, so the word is not looked up and the English article
    // stays.
    EXPECT_EQ(inflect(u"an", u"Arsenal", u"", -1), u"an Arsenal");

    // Through the argument markup, with the value's class.
    STRING text("Visit {an}<%club#1>, {The}<%club#2>{s} ground");
    // The last argument is the class of the value. Club 1 has class 2, whose blank form removes
    // "an"; club 2 has class 0, so "The" stays and "Hammers" gets the bare apostrophe because it
    // ends in s.
    text.substitute_string(1, STRING("Everton"), nullptr, "club", 2)
        .substitute_string(2, STRING("Hammers"), nullptr, "club", 0);
    EXPECT_EQ(text_of(text), u"Visit Everton, The Hammers' ground");
}

// [SECTION] French

TEST_F(INFLECTION, french_articles_before_positions_months_and_stadiums)
{
    check_rule_set(inflect_french,
        {
            { u"La position", u"ailier", u"", u"L'ailier" },
            { u"La position", u"Ailier", u"", u"Le Ailier" }, // lower-case vowels only
            { u"la position", u"gardien", u"", u"le gardien" },
            { u"de month", u"Avril", u"", u"d'avril" },
            { u"de month", u"Mai", u"", u"de mai" },
            { u"match de", u"Amical", u"", u"match Amical" },
            { u"match de", u"Coupe", u"", u"match de Coupe" },
            { u"\u00E0 stadium", u"Stade de France", u"", u"au Stade de France" },
            { u"\u00E0 stadium", u"les Costi\u00E8res", u"", u"aux Costi\u00E8res" },
            { u"\u00E0 stadium", u"Les Costi\u00E8res", u"", u"Aux Costi\u00E8res" },
            { u"\u00E0 stadium", u"le Moustoir", u"", u"au Moustoir" },
            { u"\u00E0 stadium", u"Le Moustoir", u"", u"Au Moustoir" },
            { u"\u00E0 stadium", u"Gerland", u"", u"\u00E0 Gerland" },
            { u"de stadium", u"Parc des Princes", u"", u"du Parc des Princes" },
            { u"de stadium", u"Les Costi\u00E8res", u"", u"des Costi\u00E8res" },
            { u"de stadium", u"le Moustoir", u"", u"du Moustoir" },
            { u"de stadium", u"Gerland", u"", u"de Gerland" },
            { u"le stadium", u"Stadium Municipal", u"", u"le Stadium Municipal" },
            { u"le stadium", u"les Costi\u00E8res", u"", u"Costi\u00E8res" },
            { u"le stadium", u"Le Moustoir", u"", u"Moustoir" },
            { u"le stadium", u"Gerland", u"", u"Gerland" },
            { u"de la", u"Italie", u"", u"d'Italie", 0 },
            { u"de la", u"yougoslavie", u"", u"d'yougoslavie", 0 },
            { u"de la", u"France", u"", u"de France", 0 },
            // Another class keeps the block as written: its gender forms
            // give the article, and no blank or elision is added.
            { u"de la", u"France", u"", u"de laFrance", 1 },
            { u"de la", u"Italie", u"", u"de laItalie", 2 },
            { u"de la", u"Italie", u"", u"de laItalie", -1 },
            { u"\u00E9quipe de", u"Espagne", u"", u"\u00E9quipe d'Espagne", 0 },
            { u"Equipe de", u"France", u"", u"Equipe de France", 0 },
            { u"\u00E9quipe de", u"France", u"", u"\u00E9quipe deFrance", 1 },
            { u"Equipe de", u"Italie", u"", u"Equipe deItalie", 1 },
            { u"au", u"Paris", u"s", u"Paris" },
        });
}

// Needs no fixture, because apply_french_contraction works on the text it is given and not on the
// current language.
TEST(FRENCH_CONTRACTION, makes_one_contraction_by_the_order_of_the_patterns)
{
    const struct {
        const char16_t* text;
        const char16_t* expected;
    } cases[] = {
        { u"le but de le Paris SG", u"le but du Paris SG" },
        { u"de Le Mans", u"du Mans" },
        { u"\u00E0 le Havre", u"au Havre" },
        { u"\u00E0 Le Havre", u"au Havre" },
        { u"\u00E0 Le Havre et de le Mans", u"\u00E0 Le Havre et du Mans" },
        { u"de le Havre, de le Mans", u"du Havre, de le Mans" },
        { u"de la France", u"de la France" },
        { u"DE LE MANS", u"DE LE MANS" },
    };
    for (const auto& c : cases) {
        STRING text(c.text);
        apply_french_contraction(text);
        EXPECT_EQ(text_of(text), c.expected) << shown(c.text);
    }
}

TEST_F(INFLECTION, french_results_are_contracted)
{
    // Without this call the fixture's English rules would handle the blocks below.
    use_language("French", SYSTEM_LANGUAGE::FRENCH);
    // The blank at the end belongs to the form, since none is added between a gender form and the
    // value. The joined "de le Havre" is then contracted to "du Havre".
    add_gender_word(1, u"de", u"de le ", u"");
    EXPECT_EQ(inflect(u"de", u"Havre", u"", 1), u"du Havre");
    EXPECT_EQ(inflect(u"de", u"Havre", u"", 0), u"Havre"); // French drops blocks it has no rule for
    EXPECT_EQ(inflect(u"\u00E0 stadium", u"le Havre", u""), u"au Havre");
    // The gender form of the class wins over the block's own rule.
    add_gender_word(1, u"de la", u"des ", u"");
    // For class 1 the French rule set alone would leave "de la" joined to the value without a
    // blank, as the table above shows. The result "des Pays-Bas" proves that the gender form was
    // taken before that rule.
    EXPECT_EQ(inflect(u"de la", u"Pays-Bas", u"", 1), u"des Pays-Bas");
}

// [SECTION] Italian and Korean

TEST_F(INFLECTION, italian_nouns_after_numbers)
{
    // The number picks the form, whichever form the block is written in: 2 turns the singular
    // "partita" into "partite", and 1 turns the plural "giorni" into "giorno". 0 keeps "partita".
    // The rule set puts the blank before the noun itself. A noun without a rule, such as "gol", is
    // dropped, and so is the block in front.
    check_rule_set([](STRING& before, STRING& value, STRING& after, int16_t) { inflect_italian(before, value, after); },
        {
            { u"", u"0", u"partita", u"0 partita" },
            { u"", u"1", u"partita", u"1 partita" },
            { u"", u"2", u"partita", u"2 partite" },
            { u"", u"1", u"giorni", u"1 giorno" },
            { u"", u"30", u"giorni", u"30 giorni" },
            { u"", u"1", u"anni", u"1 anno" },
            { u"", u"10", u"anni", u"10 anni" },
            { u"", u"1", u"giocatori", u"1 giocatore" },
            { u"", u"11", u"giocatori", u"11 giocatori" },
            { u"il", u"3", u"gol", u"3" },
        });
}

TEST_F(INFLECTION, korean_particles_follow_the_last_sound)
{
    // The letter behind the value names a pair of particles, and the last sound of the value picks
    // one of them. Digits go by their Korean reading. Hangul syllables stand in Unicode in runs of
    // 28, the first of each without a final consonant, so U+AC00 takes the vowel form and U+AC01
    // the consonant form. Latin text goes by its last letter. An empty value and a last character
    // outside the listed range take the consonant form. An unknown letter such as z adds nothing.
    check_rule_set([](STRING& before, STRING& value, STRING& after, int16_t) { inflect_korean(before, value, after); },
        {
            { u"", u"3", u"s", u"3\uC740" }, // "sam" ends in a consonant
            { u"", u"2", u"s", u"2\uB294" }, // "i" ends in a vowel
            { u"", u"\uAC00", u"r", u"\uAC00\uAC00" }, // a syllable without a final consonant
            { u"", u"\uAC01", u"r", u"\uAC01\uC774" }, // one with
            { u"", u"Seoul", u"f", u"Seoul\uC744" },
            { u"", u"Daegu", u"f", u"Daegu\uB97C" },
            { u"", u"Busan", u"d", u"Busan\uACFC" },
            { u"", u"Ulsan FC", u"d", u"Ulsan FC\uC640" }, // only the lower-case c is listed
            { u"", u"Daegu", u"e", u"Daegu\uB2E4" },
            { u"", u"Incheon", u"e", u"Incheon\uC774\uB2E4" },
            { u"", u"x", u"h", u"x\uB85C" },
            { u"", u"FC!", u"h", u"FC!\uC73C\uB85C" }, // outside '0' to 'z'
            { u"", u"", u"s", u"\uC740" },
            { u"\uC758", u"Daegu", u"z", u"Daegu" },
        });
}

// [SECTION] German, Norwegian and Swedish

TEST(PLAYER_TYPE_FORMS, come_from_the_row_of_the_rendered_name)
{
    using FORM_FUNCTION = void (*)(STRING&, int32_t);
    const struct {
        // The three languages share one signature, so a single table covers them and each row
        // brings the function it tests.
        FORM_FUNCTION form_of;
        const char16_t* value;
        // Forms count from 1. A number the language has no column for, such as 0 or 4 in German
        // and 3 in Swedish, leaves the name as it was.
        int32_t form;
        const char16_t* expected;
    } cases[] = {
        { german_player_type_form, u"offensiver Au\u00DFenverteidiger", 1, u"offensiven Au\u00DFenverteidiger" },
        { german_player_type_form, u"kr\u00E4ftiger St\u00FCrmer", 3, u"kr\u00E4ftigem St\u00FCrmer" },
        { german_player_type_form, u"Fl\u00FCgelspieler", 2, u"Fl\u00FCgelspieler" },
        { german_player_type_form, u"Zweikampfspezialist", 3, u"Zweikampfspezialisten" },
        { german_player_type_form, u"Torwart", 4, u"Torwart" },
        { german_player_type_form, u"Torwart", 0, u"Torwart" },
        { german_player_type_form, u"torwart", 1, u"torwart" }, // compared exactly
        { norwegian_player_type_form, u"angriper", 3, u"spissen" },
        { norwegian_player_type_form, u"inspirerende midtbanespiller", 2, u"den inspirerende midtbanespiller" },
        { norwegian_player_type_form, u"veteran", 3, u"vetaranen" },
        { norwegian_player_type_form, u"ving", 1, u"ving" },
        { swedish_player_type_form, u"runtinerad f\u00F6rsvarare", 2, u"den rutinerade f\u00F6rsvararen" },
        { swedish_player_type_form, u"ytter", 2, u"yttern" },
        { swedish_player_type_form, u"ytter", 3, u"ytter" }, // Swedish has two forms
        { swedish_player_type_form, u"back", 2, u"backen" },
    };
    for (const auto& c : cases) {
        STRING value(c.value);
        // The value is both the key of the lookup and the place for the result, so a name that is
        // not in the table comes back unchanged.
        c.form_of(value, c.form);
        EXPECT_EQ(text_of(value), c.expected) << shown(c.value) << " form " << c.form;
    }
}

TEST_F(INFLECTION, german_player_types_and_genitives)
{
    check_rule_set([](STRING& before, STRING& value, STRING& after, int16_t) { inflect_german(before, value, after); },
        {
            { u"upper_pos1", u"schneller Torj\u00E4ger", u"", u"Schnellen Torj\u00E4ger" },
            { u"pos2", u"offensiver Au\u00DFenverteidiger", u"", u"offensive Au\u00DFenverteidiger" },
            { u"pos3", u"kr\u00E4ftiger St\u00FCrmer", u"", u"kr\u00E4ftigem St\u00FCrmer" },
            { u"pos1", u"Unbekannt", u"", u"Unbekannt" },
            { u"upper_pos2", u"unbekannt", u"", u"Unbekannt" },
            { u"pos4", u"Torwart", u"", u"Torwart" },
            { u"der", u"Ball", u"", u"Ball" },
            { u"", u"Bayern", u"s", u"Bayerns" },
            { u"", u"Bayern", u"S", u"Bayerns" },
            { u"", u"Lens", u"s", u"Lens" },
            { u"", u"PARIS", u"s", u"PARIS" },
            { u"", u"Klub", u"es", u"Klubes" },
            { u"", u"Klub", u"en", u"Klub" },
        });
}

TEST_F(INFLECTION, norwegian_articles_forms_and_genitives)
{
    // This rule set uses the class: 0 gives "En", the others tested give "Et", and "_lower" also
    // lower-cases the value. The genitive s goes before a team suffix, so "Rosenborg U21" becomes
    // "Rosenborgs U21", unless the name before the suffix already ends in s. One suffix is split
    // off: for "Brann U21 Tropp" that is " Tropp", which leaves "Brann U21" to take the s. "ens"
    // is added only after "cup", in either case of its first letter.
    check_rule_set(inflect_norwegian,
        {
            { u"En", u"spiller", u"", u"En spiller", 0 },
            { u"En", u"lag", u"", u"Et lag", 1 },
            { u"en", u"spiller", u"", u"en spiller", 0 },
            { u"en", u"lag", u"", u"et lag", 1 },
            { u"En_lower", u"Keeper", u"", u"En keeper", 0 },
            { u"en_lower", u"LAG", u"", u"et lag", 2 },
            { u"the 3", u"angriper", u"", u"spissen" },
            { u"upper_the 3", u"offensive back", u"", u"Den offensive backen" },
            { u"the 4", u"back", u"", u"back" },
            { u"ein", u"back", u"", u"back" },
            { u"", u"Norgesmesterskapet Cup", u"ens", u"Norgesmesterskapet Cupens" },
            { u"", u"NM cup", u"ens", u"NM cupens" },
            { u"", u" Cup", u"ens", u" Cup" }, // not longer than 4 characters
            { u"", u"Serien", u"ens", u"Serien" },
            { u"", u"Rosenborg U21", u"s", u"Rosenborgs U21" },
            { u"", u"Moss U21", u"s", u"Moss U21" }, // an s before the suffix
            { u"", u"Brann U21 Tropp", u"s", u"Brann U21s Tropp" }, // " Tropp" comes first in the list
            { u"", u"V\u00E5lerenga 'B'", u"s", u"V\u00E5lerengas 'B'" },
            { u"", u" U21", u"s", u" U21s" }, // only a name longer than its suffix has one
            { u"", u"Troms\u00F8", u"s", u"Troms\u00F8s" },
            { u"", u"Moss", u"s", u"Moss" },
            { u"", u"Start", u"S", u"StartS" },
            { u"", u"Start", u"x", u"Start" },
        });
}

TEST_F(INFLECTION, swedish_forms_and_genitives)
{
    check_rule_set([](STRING& before, STRING& value, STRING& after, int16_t) { inflect_swedish(before, value, after); },
        {
            { u"the 1", u"snabb f\u00F6rsvarare", u"", u"snabbe f\u00F6rsvarare" },
            { u"upper_the 2", u"m\u00E5lvakt", u"", u"M\u00E5lvakten" },
            { u"the 3", u"m\u00E5lvakt", u"", u"m\u00E5lvakt" },
            { u"en", u"Allsvensk", u"en", u"Allsvensken" },
            { u"", u"AIK U21", u"s", u"AIKs U21" },
            { u"", u"Malm\u00F6 FF B", u"s", u"Malm\u00F6 FFs B" },
            { u"", u"\u00D6rebro SK B Trupp", u"s", u"\u00D6rebro SKs B Trupp" },
            { u"", u"Hammarby", u"s", u"Hammarbys" },
            { u"", u"Brommapojkarna", u"x", u"Brommapojkarna" },
        });
}

// [SECTION] Languages without a rule set

TEST_F(INFLECTION, some_languages_keep_every_block_and_some_drop_them)
{
    const struct {
        const char* file;
        int8_t id;
        const char16_t* expected;
    } cases[] = {
        { "Danish", SYSTEM_LANGUAGE::DANISH, u"anBr\u00F8ndbys" },
        { "Hacker", SYSTEM_LANGUAGE::HACKER, u"anBr\u00F8ndbys" },
        { "Spanish", SYSTEM_LANGUAGE::SPANISH, u"Br\u00F8ndby" },
        { "Portuguese", SYSTEM_LANGUAGE::PORTUGUESE, u"Br\u00F8ndby" },
        { "English (US)", SYSTEM_LANGUAGE::ENGLISH_US, u"a Br\u00F8ndby's" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // The fixture's folder is shared by all rows, so files of earlier rows are still there and
        // the id has to pick the right language.
        use_language(c.file, c.id);
        EXPECT_EQ(inflect(u"an", u"Br\u00F8ndby", u"s"), c.expected);
        // "upper" is understood everywhere.
        EXPECT_EQ(inflect(u"upper", u"br\u00F8ndby", u""), u"Br\u00F8ndby");
    }
}
