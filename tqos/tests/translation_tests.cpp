// The translation table is checked twice: in a private family, where the
// records it hands out can be watched, and through STRING against the
// program's own table, which each test fills and empties again.
#include "tqos/text/translation.h"

#include "tqos/system/error_report.h"
#include "tqos/tests/test_support.h"
#include "tqos/text/common_string_heap.h"
#include "tqos/text/string.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using RECORD = COMMON_STRING<char16_t>;

std::u16string text_of(const RECORD& record)
{
    return std::u16string(record.characters, record.length);
}

std::u16string text_of(const STRING& text)
{
    return std::u16string(text.view());
}

int32_t length_of(std::u16string_view text)
{
    return int32_t(text.size());
}

// A key and its translations, in file order.
COMMON_STRING_VARIANT_LIST* add_translations(
    COMMON_STRING_DICTIONARY<char16_t>& table, std::u16string_view key, std::initializer_list<std::u16string_view> texts)
{
    COMMON_STRING_VARIANT_LIST* list = table.add_key(key.data(), length_of(key));
    // Ids rise by one per text, so a node's id tells its place in file order: the first is 100,
    // the second 101.
    int32_t string_id = 100;
    for (std::u16string_view text : texts)
        table.add_variant(list, text.data(), length_of(text), string_id++);
    return list;
}

// Runs lookups on a private family and keeps one entry in `held` for every reference a lookup
// hands out. A record returned three times is therefore listed three times and released three
// times. A test that gives up or replaces a reference itself must keep `held` in step, or the
// destructor releases the wrong record.
class DICTIONARY : public ::testing::Test {
protected:
    ~DICTIONARY() override
    {
        // This body runs before the members are destroyed, so the family still exists when its
        // records are released.
        for (RECORD* record : held)
            family.release(*record);
    }

    RECORD* translate(std::u16string_view text, uint32_t variant = 0)
    {
        return hold(table.translate(text.data(), length_of(text), variant));
    }
    RECORD* translate_c_string(const char* text, uint32_t variant = 0)
    {
        return hold(table.translate_c_string(text, int32_t(strlen(text)), variant));
    }
    RECORD* hold(RECORD* record)
    {
        held.push_back(record);
        return record;
    }
    void drop(RECORD* record)
    {
        // Removes a single entry and releases a single reference, so a record held three times
        // takes three calls to let go.
        for (size_t i = 0; i < held.size(); ++i) {
            if (held[i] == record) {
                held.erase(held.begin() + ptrdiff_t(i));
                family.release(*record);
                return;
            }
        }
        FAIL() << "record not held";
    }

    // Must stay declared before `table`, which is initialised from it.
    COMMON_STRING_FAMILY<char16_t> family;
    COMMON_STRING_DICTIONARY<char16_t>& table = *family.get_dictionary();
    std::vector<RECORD*> held;
};

// The program's table, empty before and after each test, so no test sees
// another's language.
class TRANSLATION : public ::testing::Test {
protected:
    TRANSLATION() { get_translation_table().clear(); }
    ~TRANSLATION() override { get_translation_table().clear(); }

    static void add(std::u16string_view key, std::initializer_list<std::u16string_view> texts)
    {
        add_translations(get_translation_table(), key, texts);
    }
};

}

// [SECTION] The table

TEST_F(DICTIONARY, picks_a_variant_modulo_their_count_in_file_order)
{
    add_translations(table, u"Delete", { u"L\u00F6schen", u"Entfernen" });
    const struct {
        uint32_t variant;
        const char16_t* expected;
    } cases[] = {
        { 0, u"L\u00F6schen" },
        { 1, u"Entfernen" },
        { 5, u"Entfernen" },
        { 0xFFFFFFFF, u"Entfernen" }, // read as unsigned: 4294967295 is odd
    };
    // The index is the variant modulo the count: 5 % 2 = 1 gives the second text. Read as signed,
    // 0xFFFFFFFF would be -1 and its remainder negative.
    for (const auto& c : cases)
        EXPECT_EQ(text_of(*translate(u"Delete", c.variant)), c.expected) << c.variant;

    const COMMON_STRING_TEXT_NODE<char16_t>* key = table.find(u"Delete", 6);
    ASSERT_NE(key, nullptr);
    ASSERT_NE(key->variants, nullptr);
    EXPECT_EQ(key->variants->count, 2);
    EXPECT_EQ(key->variants->first->string_id, 100);
    EXPECT_EQ(key->variants->first->next->string_id, 101);
    // Translations are nodes of the same table as the keys, so looking one up by its text finds
    // the very node the list points to.
    EXPECT_EQ(table.get_variant_node(key->variants, 1), table.find(u"Entfernen", 9));
    // Unlike translate(), this takes a plain index and does not wrap: with two variants, 2 and -1
    // both give null.
    EXPECT_EQ(table.get_variant_node(key->variants, 2), nullptr);
    EXPECT_EQ(table.get_variant_node(key->variants, -1), nullptr);
}

TEST_F(DICTIONARY, answers_the_text_itself_without_a_usable_key)
{
    add_translations(table, u"Delete", { u"L\u00F6schen" });
    table.add_key(u"Empty", 5); // a key with no translation counts as untranslated
    const struct {
        const char16_t* text;
        const char16_t* expected;
    } cases[] = {
        { u"Empty", u"Empty" },
        { u"delete", u"delete" },  // case-sensitive
        { u"Delet", u"Delet" },    // whole text only
        { u"Delete ", u"Delete " }, // no trimming at this level
        { u"", u"" },
    };
    for (const auto& c : cases) {
        RECORD* record = translate(c.text);
        EXPECT_EQ(text_of(*record), c.expected) << std::u16string(c.text).size();
        EXPECT_EQ(record->reference_count, 1);
        EXPECT_NE(family.heap_of(*record), &table); // a new text of its own
    }
}

TEST_F(DICTIONARY, hands_out_one_shared_record_per_translation)
{
    add_translations(table, u"Goals", { u"Tore" });
    add_translations(table, u"Goal count", { u"Tore" }); // the same translation: one node
    const int64_t stored = table.get_stored();

    RECORD* first = translate(u"Goals");
    RECORD* second = translate(u"Goals");
    RECORD* third = translate_c_string("Goal count");
    EXPECT_EQ(first, second);
    EXPECT_EQ(first, third);
    // One reference for each lookup. The node's own pointer to the record is not counted, which is
    // why the record can go while the node stays.
    EXPECT_EQ(first->reference_count, 3);
    EXPECT_EQ(family.heap_of(*first), &table);
    EXPECT_EQ(table.get_stored(), stored); // lookups add nothing

    // The last holder goes: the next lookup makes the record again.
    drop(first);
    drop(second);
    drop(third);
    // Not compared with `first`, since a new record may well land at the address of the freed one.
    // The count of 1 and the node's pointer are what show a fresh record.
    RECORD* again = translate(u"Goals");
    EXPECT_EQ(text_of(*again), u"Tore");
    EXPECT_EQ(again->reference_count, 1);
    EXPECT_EQ(table.find(u"Tore", 4)->shared_representation, again);
}

TEST_F(DICTIONARY, matches_8_bit_literals_byte_for_unit)
{
    add_translations(table, u"Caf\u00E9 <comment>", { u"Kaffeehaus" });
    // The byte 0xE9 has to match the unit 0x00E9. Widened through a signed char it would become
    // 0xFFE9 and miss the key.
    EXPECT_EQ(text_of(*translate_c_string("Caf\xE9 <comment>")), u"Kaffeehaus");
    // Untranslated 8-bit text widens byte for byte.
    EXPECT_EQ(text_of(*translate_c_string("Caf\xE9")), u"Caf\u00E9");
}

TEST_F(DICTIONARY, keeps_only_the_translations_after_a_key_is_added_again)
{
    add_translations(table, u"Name", { u"Nom", u"Nommer" });
    // Adding the key again starts its list afresh. Variant 1 is then 1 % 1 = 0, "Naam"; had the
    // old texts stayed in front, it would be "Nommer".
    add_translations(table, u"Name", { u"Naam" });
    EXPECT_EQ(table.find(u"Name", 4)->variants->count, 1);
    EXPECT_EQ(text_of(*translate(u"Name", 1)), u"Naam");

    // A translation with no key before it is ignored.
    table.add_variant(nullptr, u"lost", 4, 1);
    EXPECT_EQ(table.find(u"lost", 4), nullptr);
}

TEST_F(DICTIONARY, leaves_a_key_too_long_to_hold_untranslated)
{
    const std::u16string huge(20000, u'k'); // more than one storage block
    EXPECT_EQ(table.add_key(huge.data(), length_of(huge)), nullptr);
    COMMON_STRING_VARIANT_LIST* list = table.add_key(u"Short", 5);
    // A translation that does not fit is dropped and the list stays empty, so "Short" behaves like
    // a key without translations.
    table.add_variant(list, huge.data(), length_of(huge), 1);
    EXPECT_EQ(list->count, 0);
    EXPECT_EQ(text_of(*translate(u"Short")), u"Short");
    // Only the table has this limit: the untranslated text still comes back whole in a record of
    // its own.
    EXPECT_EQ(translate(huge)->length, 20000);
}

TEST_F(DICTIONARY, a_changed_translation_moves_out_and_leaves_the_shared_one_alone)
{
    add_translations(table, u"Team", { u"Mannschaft" });
    RECORD* shared = translate(u"Team");
    RECORD* other = translate(u"Team");
    // A holder that changes its text copies it; the table's record stays.
    RECORD* own = family.unshare(*other, 20);
    // `other` and `shared` are the same record, and unshare() gave up one of its two references in
    // exchange for the copy. The last entry must follow, or the fixture would release the shared
    // record twice and the copy not at all.
    held.back() = own;
    EXPECT_NE(own, shared);
    EXPECT_EQ(shared->reference_count, 1);
    EXPECT_EQ(table.find(u"Mannschaft", 10)->shared_representation, shared);

    // The sole holder changes it: the record itself leaves the table.
    RECORD* moved = family.unshare(*shared, 20);
    // With a single reference there is nothing to copy, so the pointer stays the same and the
    // entry in `held` remains valid. The node must forget the record, though, or the next lookup
    // would hand out the changed text as the translation.
    EXPECT_EQ(moved, shared);
    EXPECT_NE(family.heap_of(*moved), &table);
    EXPECT_EQ(text_of(*moved), u"Mannschaft");
    EXPECT_EQ(table.find(u"Mannschaft", 10)->shared_representation, nullptr);
}

TEST_F(DICTIONARY, clear_moves_held_translations_to_the_parent_and_frees_the_rest)
{
    add_translations(table, u"Stadium", { u"Stadion" });
    add_translations(table, u"City", { u"Stadt" });
    RECORD* stadium = translate(u"Stadium");
    RECORD* city = translate(u"City");
    // A second reference, which `held` knows nothing of, to see that counts survive the move. The
    // release further down balances it.
    family.take(*city);
    ASSERT_GT(table.count_blocks(), 0);

    table.clear();
    EXPECT_EQ(table.count_blocks(), 0);
    EXPECT_EQ(table.get_first_record(), nullptr);
    for (RECORD* record : { stadium, city }) {
        // The characters must have left the table's blocks as well: the arena found from their
        // address has to be the heap the record names.
        EXPECT_TRUE(family.get_young_group()->find_arena(record->characters) == family.heap_of(*record));
        EXPECT_EQ(record->characters[record->length], 0);
    }
    EXPECT_EQ(text_of(*stadium), u"Stadion");
    EXPECT_EQ(text_of(*city), u"Stadt");
    EXPECT_EQ(city->reference_count, 2);
    family.release(*city);

    // Nothing is translated any more, and the table fills again.
    EXPECT_EQ(text_of(*translate(u"Stadium")), u"Stadium");
    add_translations(table, u"Stadium", { u"Stade" });
    EXPECT_EQ(text_of(*translate(u"Stadium")), u"Stade");
}

// [SECTION] Literals through STRING

TEST_F(TRANSLATION, translates_whole_literals_and_strips_the_comments_of_both_languages)
{
    // Keys are stored with their comments, and the lookup uses them. Comments are stripped only
    // from the text that is shown, including one that belongs to the translation, such as <Zeit>.
    // A doubled '<' stands for a single one, and <%...> markers are kept.
    add(u"Delete[comment - menu bar|options screen]", { u"L\u00F6schen" });
    add(u"<comment - media source period>Anytime", { u"<Zeit>Jederzeit" });
    add(u"Capacity:", { u"Kapazit\u00E4t:" });
    add(u"Open <<file>", { u"\u00D6ffnen <<Datei>" });
    add(u"Coefficient <%number#1>/<%number#2>", { u"Koeffizient <%number#1>/<%number#2>" });
    const struct {
        const char* literal;
        const char16_t* expected;
    } cases[] = {
        { "Delete[comment - menu bar|options screen]", u"L\u00F6schen" },
        { "<comment - media source period>Anytime", u"Jederzeit" },
        { "  Delete[comment - menu bar|options screen]", u"  L\u00F6schen" },
        { "Capacity: ", u"Kapazit\u00E4t: " }, // looked up as "Capacity:"
        { " Capacity:   ", u" Kapazit\u00E4t:   " },
        { "Open <<file>", u"\u00D6ffnen <Datei>" },
        { "Coefficient <%number#1>/<%number#2>", u"Koeffizient <%number#1>/<%number#2>" },
        // The comment is part of the key: a different comment, no match.
        { "Delete[comment - toolbar]", u"Delete" },
        { "delete[comment - menu bar|options screen]", u"delete" },
        { "Not Set <comment no date set>", u"Not Set " },
    };
    for (const auto& c : cases) {
        // Starts with other words, so a case also fails if the assignment adds to the old text
        // instead of replacing it.
        STRING text("previous");
        EXPECT_EQ(text_of(text.assign_translated(c.literal)), c.expected) << c.literal;
    }
}

TEST_F(TRANSLATION, passes_the_variant_on)
{
    add(u"Draw", { u"Unentschieden", u"Remis" });
    add(u"Won", { u"Gewonnen", u"Sieg" });
    EXPECT_EQ(text_of(STRING().assign_translated("Draw", 5)), u"Remis");
    // The trailing blank is set aside for the lookup and put back afterwards, so the variant has
    // to survive that detour: 1 % 2 picks "Sieg".
    EXPECT_EQ(text_of(STRING().assign_translated("Won ", 1)), u"Sieg ");
    // translate() works on the text already held, here with 2 % 2 = 0.
    EXPECT_EQ(text_of(STRING(u"  Won").translate(2)), u"  Gewonnen");
}

TEST_F(TRANSLATION, shares_one_record_among_the_texts_that_show_a_translation)
{
    add(u"Club", { u"Verein" });
    const STRING first = STRING().assign_translated("Club");
    const STRING second = STRING().assign_translated("Club");
    EXPECT_TRUE(first.shares_record_with(second));
    // The text holds the table's own record, not a copy of it.
    EXPECT_EQ(get_string_family<char16_t>().heap_of(first.get_record()), &get_translation_table());
}

TEST_F(TRANSLATION, texts_made_before_a_change_of_language_keep_their_words)
{
    add(u"Player", { u"Spieler" });
    add(u"Coach", { u"Trainer" });
    const STRING player = STRING().assign_translated("Player");
    STRING coach = STRING().assign_translated("Coach");
    coach += u'!'; // a changed copy lives apart from the table already

    // `player` still shows a record of the table here, so clearing has to move that record out
    // instead of freeing it.
    get_translation_table().clear();
    add(u"Player", { u"Joueur" });

    EXPECT_EQ(text_of(player), u"Spieler");
    EXPECT_EQ(text_of(coach), u"Trainer!");
    EXPECT_EQ(text_of(STRING().assign_translated("Player")), u"Joueur");
    // The new language has no key for this one, so the literal itself comes back.
    EXPECT_EQ(text_of(STRING().assign_translated("Coach")), u"Coach");
}

// The description parser turns "&lt;&lt;" into "<<", which translation turns
// into one '<'.
TEST_F(TRANSLATION, an_escaped_bracket_survives_the_trip_through_translation)
{
    const STRING escaped = STRING("a<b").xml_escaped();
    EXPECT_EQ(text_of(escaped), u"a&lt;&lt;b");
    STRING parsed(u"a<<b");
    // The table is empty in this test, so the doubled bracket is reduced even when no translation
    // is found.
    EXPECT_EQ(text_of(parsed.translate()), u"a<b");
}

// [SECTION] Error titles

TEST_F(TRANSLATION, error_titles_are_translated)
{
    add(u"Warning", { u"Warnung" });
    add(u"Error", { u"Fehler" });
    REPORT_CAPTURE capture;
    const STRING message("Datei fehlt");
    // Without an error code the title is the translated word alone and the text is the bare
    // message.
    report_error(/*warning=*/true, &message, NO_ERROR_CODE);
    // A code is added as four hex digits, 16 becoming 0x0010, and the whole title then also leads
    // the text.
    report_error_text(/*warning=*/true, "kaputt", 16);
    report_error_text(/*warning=*/false, "aus", NO_ERROR_CODE);
    // A quit request is program-wide state, so one left by these reports must not reach later
    // tests.
    clear_quit_request();
    ASSERT_EQ(capture.boxes.size(), 3u);
    EXPECT_EQ(capture.boxes[0].title, u"Warnung");
    EXPECT_EQ(capture.boxes[0].text, u"Datei fehlt");
    EXPECT_EQ(capture.boxes[1].title, u"Warnung 0x0010");
    EXPECT_EQ(capture.boxes[1].text, u"Warnung 0x0010: kaputt");
    EXPECT_EQ(capture.boxes[2].title, u"Fehler");
}

// Tearing the program's heaps down would break every later test in this
// process, so it happens in a child.
TEST(TRANSLATED_ERROR_TITLES, fall_back_to_english_once_the_string_heaps_are_gone)
{
    // The translation is added before the teardown, so "Warnung" would show up if the table were
    // still consulted. The child can answer only through its exit code: 0 when the single box has
    // the English title and the bare text, 1 otherwise. _Exit() skips static destructors and exit
    // handlers, which would otherwise run with the heaps already gone.
    EXPECT_EXIT(
        {
            get_translation_table().clear();
            add_translations(get_translation_table(), u"Warning", { u"Warnung" });
            tear_down_string_families();
            REPORT_CAPTURE capture;
            report_error_text(/*warning=*/true, "late", NO_ERROR_CODE);
            const bool english = capture.boxes.size() == 1 && capture.boxes[0].title == u"Warning"
                && capture.boxes[0].text == u"late";
            std::_Exit(english ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}
