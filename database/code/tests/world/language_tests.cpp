/*
 * Checks the language record: its body in two versions, its link to a nation, and the names it
 * shows. Reading stores the nation only as an index; a later linking step turns that into a
 * pointer, once the nation table is filled. The names come from two sources, the stored text and
 * built-in names chosen by unique id, and the last test pins which one wins.
 */
#include "database/code/records/world/language.h"
#include "database/code/tests/database_test_support.h"

#include "database/code/records/clubs/nation.h"
#include "database/code/references/stored_reference.h"
#include "database/code/tests/world_record_test_support.h"

#include <gtest/gtest.h>

namespace {

// From version 259 on, a four-byte nation index stands between the three shorts and the identity;
// here it is 0, the first nation. Older bodies go straight to the identity.
BYTES language_body(uint16_t version, uint32_t id)
{
    BYTE_BUILDER body;
    body.text(u"Lingo").u8(2).u32(0x01020304).u8(7).u8(12).u16(100).u16(200).u16(300);
    if (version >= 259)
        body.u32(0);
    body.identity(0, id);
    return body.bytes;
}

class LANGUAGE_TEST : public WORLD_RECORD_TEST { };

TEST_F(LANGUAGE_TEST, body_reads_every_field_and_writes_the_same_bytes)
{
    const BYTES body = language_body(299, 8);
    LANGUAGE* language = read_record<LANGUAGE>(body, false);
    ASSERT_NE(language, nullptr);
    EXPECT_EQ(database.get_language_table()->get_record(0), language);
    EXPECT_EQ(text_of(language->get_name()), u"Lingo");
    EXPECT_EQ(language->get_name_gender(), 2);
    EXPECT_EQ(language->get_preserved_long(), 0x01020304u);
    EXPECT_EQ(language->get_influence(), 7);
    EXPECT_EQ(language->get_difficulty(), 12);
    EXPECT_EQ(language->get_preserved_short(0), 100);
    EXPECT_EQ(language->get_preserved_short(2), 300);
    EXPECT_EQ(language->get_nation_reference().get_stored_index(), 0u);
    // The English name comes from unique id 8, not from the stored name "Lingo".
    EXPECT_EQ(text_of(language->get_english_name()), u"English");
    EXPECT_EQ(written(*language, true), with_class_byte(body));
    EXPECT_EQ(written(*language, false), with_class_byte(body));

    NATION* nation = new NATION;
    // The nation goes to index 0 because that is what the body stored. It has to be in place, and
    // the reference mode set, before linking resolves the index.
    database.get_nation_table()->put_record_at(nation, 0, true);
    database.set_reference_mode(MAIN_FILE_REFERENCE_PASS);
    EXPECT_TRUE(language->link_references(RECORD_LINKER(&database, RECORD_FILE::MAIN), RECORD_PARTS::WHOLE));
    EXPECT_EQ(language->get_nation(), nation);
}

TEST_F(LANGUAGE_TEST, version_258_has_no_nation_and_saving_adds_it)
{
    database.set_file_version(258);
    LANGUAGE* language = read_record<LANGUAGE>(language_body(258, 8), true);
    ASSERT_NE(language, nullptr);
    // Without a nation in the file the reference must be none, not index 0, which would name a
    // real nation.
    EXPECT_EQ(language->get_nation_reference().get_stored_index(), STORED_REFERENCE::NONE);
    BYTES expected = language_body(299, 8);
    // The identity takes the last 8 bytes and the nation index the 4 before it, hence size - 12 up
    // to size - 8. A missing nation is saved as four 0xFF bytes.
    for (size_t i = expected.size() - 12; i < expected.size() - 8; ++i)
        expected[i] = 0xFF;
    EXPECT_EQ(written(*language, true), with_class_byte(expected));
}

TEST_F(LANGUAGE_TEST, every_truncation_fails_and_every_refused_write_is_reported)
{
    expect_cut_reads_and_refused_writes_fail<LANGUAGE>(language_body(299, 8), true, *database.get_language_table());
}

TEST_F(LANGUAGE_TEST, known_ids_show_their_built_in_name_others_the_stored_name)
{
    struct CASE {
        int32_t id;
        const char16_t* shown;
        const char16_t* english;
    };
    // Ids 34 and 69 lie just past known ones and have no built-in name, so the stored name shows
    // and the English name is empty. Ids 1000000, 1000001 and 1000004 do have an English name but
    // still show the stored one.
    const CASE cases[] = {
        { 1, u"Albanian", u"Albanian" },
        { 8, u"English", u"English" },
        { 33, u"Afrikaans", u"Afrikaans" },
        { 34, u"Stored", u"" },
        { 35, u"Amharic", u"Amharic" },
        { 68, u"Kazakh", u"Kazakh" },
        { 69, u"Stored", u"" },
        { 0, u"Stored", u"" },
        { 1000000, u"Stored", u"Latin American" },
        { 1000001, u"Stored", u"Brazilian" },
        { 1000004, u"Stored", u"English US" },
        { 1000005, u"Stored", u"" },
    };
    for (const CASE& c : cases) {
        LANGUAGE* language = read_record<LANGUAGE>(language_body(299, uint32_t(c.id)), true);
        ASSERT_NE(language, nullptr);
        // Replaces the name from the body after reading, so that a stored name is easy to tell
        // from a built-in one.
        language->set_name(STRING("Stored"));
        for (const char* option : { "", "long", "short" }) {
            STRING text;
            // Returns 0 although the body stores gender 2, and the option makes no difference to
            // the text.
            EXPECT_EQ(language->render(text, option), 0);
            EXPECT_EQ(text_of(text), c.shown) << c.id;
        }
        EXPECT_EQ(text_of(language->get_english_name()), c.english) << c.id;
    }
    EXPECT_STREQ(LANGUAGE().get_kind_name(), "language");
}

} // namespace
