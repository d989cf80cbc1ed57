/*
 * Checks a stage name's three forms, long, short and plural, each a text with its own gender, as
 * they are read, written, rendered and translated. A record is read from a hand-built body into a
 * database with tables, and the tests compare its forms through one tuple made by seen. The
 * language entry holds the same three forms behind a unique id; it is applied to the record with
 * that id, or filled from a record. The body is the same in the server and client files.
 */
#include "database/code/records/world/stage_name.h"

#include "database/code/database.h"
#include "database/code/record_types.h"
#include "database/code/tests/database_test_support.h"
#include "database/code/tests/record_bytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>

namespace {

// The three forms, each text then its gender, as one value to compare.
using FORMS_SEEN = std::tuple<std::u16string, int, std::u16string, int, std::u16string, int>;

// Turns the texts into plain UTF-16 strings so that one comparison covers the six values, and a
// swapped form or gender shows up.
FORMS_SEEN seen(const STAGE_NAME_FORMS& forms)
{
    return { text_of(forms.long_name), forms.long_name_gender, text_of(forms.short_name), forms.short_name_gender,
        text_of(forms.plural_name), forms.plural_name_gender };
}

// A stage name as the format's table lays it out.
BYTES stage_name_body()
{
    // The genders 1, 2 and 3 differ on purpose: a reader that mixed up two forms could not pass.
    // The identity follows the forms, as table index and then unique id.
    return BYTE_BUILDER()
        .text("Quarter-Final")
        .u8(1)
        .text("QF")
        .u8(2)
        .text("Quarter-Finals")
        .u8(3)
        .identity(0, 4321)
        .bytes;
}

// The entry puts the id first and uses genders 4 to 6, so its values cannot be confused with those
// of the body. The plural is a parameter because one test needs it empty.
BYTES stage_name_entry(const char* plural)
{
    return BYTE_BUILDER()
        .u32(4321)
        .text("Viertelfinale")
        .u8(4)
        .text("VF")
        .u8(5)
        .text(plural)
        .u8(6)
        .bytes;
}

} // namespace

TEST(STAGE_NAME, reads_the_body_in_both_files)
{
    for (const bool server : { true, false }) {
        SCOPED_TRACE(server ? "server" : "client");
        // Each pass needs a fresh database: the checks for position 0 and for the next unique id
        // must not rest on what the other pass left behind.
        DATABASE_WITH_TABLES holder;
        STAGE_NAME* stage = read_record_to_its_end<STAGE_NAME>(holder.database, stage_name_body(), server);
        ASSERT_NE(stage, nullptr);
        EXPECT_EQ(seen(stage->get_forms()), FORMS_SEEN(u"Quarter-Final", 1, u"QF", 2, u"Quarter-Finals", 3));
        EXPECT_EQ(stage->get_unique_id(), 4321);
        EXPECT_EQ(stage->get_record_type(), RECORD_TYPE_STAGE_NAME);
        EXPECT_EQ(holder.database.get_stage_name_table()->get(0), stage);
        // Reading a record moves the database's next id past the one read, 4321 to 4322, so a
        // record created later does not reuse it.
        EXPECT_EQ(holder.database.get_next_unique_id(), 4322);
    }
}

TEST(STAGE_NAME, writes_the_bytes_it_reads)
{
    DATABASE_WITH_TABLES holder;
    STAGE_NAME* stage = read_whole_record<STAGE_NAME>(holder.database, stage_name_body());
    ASSERT_NE(stage, nullptr);
    // Called this way, written_bytes gives the body alone; the class byte appears in the
    // write_record call below, which asks for it.
    EXPECT_EQ(written_bytes(*stage, true), stage_name_body());
    EXPECT_EQ(written_bytes(*stage, false), stage_name_body());

    BYTES_STREAM whole;
    ASSERT_TRUE(write_record(*stage, whole, CLASS_BYTE_USE::WRITTEN, RECORD_FILE::SERVER));
    EXPECT_EQ(whole.bytes, with_class_byte(stage_name_body()));
}

TEST(STAGE_NAME, writes_a_new_record_with_empty_forms)
{
    STAGE_NAME stage;
    stage.set_unique_id(9);
    stage.set_table_index(2);
    // A form that was never set is written as an empty text with gender 0, not left out, so the
    // layout keeps its shape. The identity carries the table index 2 and the id 9 set above.
    const BYTES expected = BYTE_BUILDER().text("").u8(0).text("").u8(0).text("").u8(0).identity(2, 9).bytes;
    EXPECT_EQ(written_bytes(stage), expected);
}

TEST(STAGE_NAME, fails_cleanly_on_short_input_and_output)
{
    DATABASE_WITH_TABLES holder;
    expect_every_truncation_fails<STAGE_NAME>(holder.database, *holder.database.get_stage_name_table(),
        stage_name_body());

    STAGE_NAME* stage = read_whole_record<STAGE_NAME>(holder.database, stage_name_body());
    ASSERT_NE(stage, nullptr);
    expect_every_short_write_fails(*stage);

    STAGE_NAME loose;
}

// The option is searched for the words long, short and plural, in that order, and the first one
// found decides. With none found, or no option, the long form is used. The last column is the
// gender belonging to the chosen form.
TEST(STAGE_NAME, renders_the_form_its_option_names)
{
    STAGE_NAME stage;
    stage.set_long_name("Semi-Final", 1);
    stage.set_short_name("SF", 2);
    stage.set_plural_name("Semi-Finals", 3);

    const RENDER_CASE cases[] = {
        { nullptr, u"Semi-Final", 1 },
        { "", u"Semi-Final", 1 },
        { "long", u"Semi-Final", 1 },
        { "short", u"SF", 2 },
        { "plural", u"Semi-Finals", 3 },
        { "long_short", u"Semi-Final", 1 },  // "long" is tested first
        { "short_plural", u"SF", 2 },        // "short" before "plural"
        { "plural_long", u"Semi-Final", 1 }, // contains "long"
        { "capital", u"Semi-Final", 1 },     // none of the words
        { "Short", u"Semi-Final", 1 },       // the words are case-sensitive
    };
    expect_renders(stage, cases);
    STRING text;
    // The same option words select the form here, but the gender is not returned.
    EXPECT_TRUE(stage.get_name_text(text, "short"));
    EXPECT_EQ(text_of(text), u"SF");
    EXPECT_STREQ(stage.get_kind_name(), "stage_name");
}

TEST(STAGE_NAME_LANG, reads_and_writes_the_entry)
{
    const STAGE_NAME_LANG entry = entry_read_from<STAGE_NAME_LANG>(stage_name_entry("Viertelfinals"));
    EXPECT_EQ(entry.get_unique_id(), 4321);
    EXPECT_EQ(seen(entry.forms), FORMS_SEEN(u"Viertelfinale", 4, u"VF", 5, u"Viertelfinals", 6));
}

// A language file cut short inside a stage name, or a full disk while one
// is written, is reported instead of passing for a whole entry.
TEST(STAGE_NAME_LANG, reports_a_short_read_or_write)
{
    expect_entry_failures_reported<STAGE_NAME_LANG>(stage_name_entry("Viertelfinals"));
}

TEST(STAGE_NAME_LANG, applies_to_the_stage_name_of_its_id)
{
    DATABASE_WITH_TABLES holder;
    STAGE_NAME* stage = read_whole_record<STAGE_NAME>(holder.database, stage_name_body());
    ASSERT_NE(stage, nullptr);

    STAGE_NAME_LANG entry;
    // The empty plural is applied like any other text and its gender 6 goes with it, so an entry
    // cannot mean "keep the old form" by leaving one empty.
    ASSERT_TRUE(read_entry(entry, stage_name_entry("")));
    EXPECT_TRUE(entry.apply_to_database(&holder.database));
    EXPECT_EQ(seen(stage->get_forms()), FORMS_SEEN(u"Viertelfinale", 4, u"VF", 5, u"", 6))
        << "an empty form empties the record's";

    // No record has id 99, and the call still returns true, as it does for a null database. The
    // result therefore does not show that a record was changed.
    STAGE_NAME_LANG stranger;
    stranger.set_unique_id(99);
    stranger.forms.long_name = "Nobody";
    EXPECT_TRUE(stranger.apply_to_database(&holder.database));
    EXPECT_EQ(text_of(stage->get_long_name()), u"Viertelfinale");
    EXPECT_TRUE(stranger.apply_to_database(nullptr));
}

TEST(STAGE_NAME_LANG, is_filled_from_its_record)
{
    STAGE_NAME stage;
    stage.set_unique_id(55);
    stage.set_long_name("Final", 7);
    stage.set_short_name("F", 8);
    stage.set_plural_name("Finals", 9);

    STAGE_NAME_LANG entry;
    EXPECT_TRUE(entry.set_from_record(&stage));
    EXPECT_EQ(entry.get_unique_id(), 55);
    EXPECT_EQ(seen(entry.forms), FORMS_SEEN(u"Final", 7, u"F", 8, u"Finals", 9));

    // A null record also counts as success, and the entry keeps what the earlier call put into it.
    EXPECT_TRUE(entry.set_from_record(nullptr));
    EXPECT_EQ(entry.get_unique_id(), 55) << "a missing record changes nothing";
}
