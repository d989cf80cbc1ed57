/*
 * Tests how a nation record is read, written, linked, changed and rendered, together with the
 * regens it holds and the language entries that rename it. Example bytes are built by hand from a
 * form, read into position 0 of the nation table, checked and written out again for comparison.
 * The body has steps that depend on the file version, so a test sets that version on the database
 * before it reads an older body. Linking depends in the same way on the reference mode and on what
 * the tables hold at that moment, and all of this state is shared through the fixture's database.
 */
#include "database/code/records/clubs/nation.h"

#include "database/code/files/derived_values.h"
#include "database/code/files/mended_values.h"
#include "database/code/records/world/city.h"
#include "database/code/records/clubs/club.h"
#include "database/code/records/world/continent.h"
#include "database/code/database.h"
#include "database/code/references/database_record_reference.h"
#include "database/code/records/world/language.h"
#include "database/code/records/people/person.h"
#include "database/code/record_types.h"
#include "database/code/records/world/region.h"
#include "database/code/records/clubs/stadium.h"
#include "database/code/rules/transfer_info.h"
#include "database/code/tests/byte_builder.h"
#include "database/code/tests/club_test_support.h"
#include "database/code/tests/database_test_support.h"
#include "database/code/tests/record_bytes.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/symbol.h"
#include "tqos/properties/typed_list.h"
#include "tqos/text/string.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <string>

namespace {

// What the example's gated and optional parts hold.
struct NATION_FORM {
    // Decides which optional steps the builders put in. The highest gate below is 297, so 299
    // gives a body with them all. The body does not carry the version itself, so a test with an
    // older value gives the same one to set_file_version.
    uint16_t version = 299;
    bool server = true;
    // Part of the body only from version 219 on.
    uint32_t city_count = 5;
    // A save puts 255 here whatever was read, so a form with another value does not match its own
    // saved bytes.
    uint8_t stadium_byte = 255;
    // A read keeps the last six, so a form that is compared with saved bytes must hold no more
    // than six.
    std::vector<float> coefficients = { 1.5f, 2.25f };
    // The transfer terms: a u16 count and the terms.
    BYTES terms = { 0, 0 };
};

// The server part of the example nation, steps in file order.
BYTES example_server_part(const NATION_FORM& form)
{
    BYTE_BUILDER b;
    // Club count, staff count and a long that is kept as read: 2 + 4 + 4 = 10 bytes. The version
    // 214 test cuts the body at this offset to put the city count in.
    b.u16(12).u32(345).u32(0x11111111);
    if (form.version >= 219)
        b.u32(form.city_count);
    b.u32(0x22222222).u32(0x33333333).u16(0x4444).u16(777);
    // Index 0 of the stadium table and the constant byte. In the newest layout that byte is at
    // offset 10 + 4 + 4 + 4 + 2 + 2 + 4 = 30.
    b.u32(0).u8(form.stadium_byte);
    b.u32(0xDEADBEEF).u16(0x5555);
    // Element i of preserved_server_longs reads back as i + 1, so a shifted or swapped element
    // shows.
    for (uint32_t value = 1; value <= 6; ++value)
        b.u32(value);
    b.u8(7).u8(8).u8(9).u8(3);
    // A count byte, then signed 16-bit values: -1 goes out as 0xFFFF and has to come back as -1,
    // not as 65535.
    b.u8(2).u16(uint16_t(-1)).u16(300);
    // One ranking entry of four bytes after the count: two single bytes, then the signed points.
    b.u8(1).u8(1).u8(2).u16(uint16_t(-3));
    // The count takes one byte, so a form can describe at most 255 coefficients.
    b.u8(uint8_t(form.coefficients.size()));
    for (float coefficient : form.coefficients)
        b.f32(coefficient);
    // Unlike the lists just before it, this one has a count of two bytes.
    b.u16(2).u32(10).u32(11);
    for (int32_t row = 0; row < 3; ++row)
        for (int32_t list = 0; list < 4; ++list) {
            // Three rows of four lists are numbered 0 to 11 by row * 4 + list, so
            // player_lists[2][3] reads 2 * 4 + 3 = 11. Only the first list holds ids; the others
            // end with a count byte of 0.
            b.u16(uint16_t(row * 4 + list));
            if (row == 0 && list == 0)
                b.u8(2).u32(100).u32(101);
            else
                b.u8(0);
        }
    // Added as given, count included, so that a test can also pass counts and codes the reader
    // refuses.
    b.append(form.terms);
    if (form.version >= 215)
        b.u16(1).u32(999);
    // One regen: three names, the day in two bytes, the month in one, and a club id. Its age byte
    // follows only from version 240 on, so a body of version 224 to 239 holds a regen without an
    // age and the reader has to supply one.
    if (form.version >= 224) {
        b.u16(1).text("Ab").text("Cd").text("Ef").u16(14).u8(5).u32(123);
        if (form.version >= 240)
            b.u8(22);
    }
    // The count of older regens, none here. Its gate is one below that of the age byte, so a
    // version 239 body has this list but still no age.
    if (form.version >= 239)
        b.u16(0);
    // One entry: index 0 of the person table and an eight-byte value whose bytes all differ, so a
    // wrong byte order shows.
    if (form.version >= 272)
        b.u16(1).u32(0).u64(0x0102030405060708);
    return b.bytes;
}

// The common part and the container part (with the container's own
// version gates), ending with identity (0, 55).
BYTES example_common_part(bool server, uint16_t version = 299)
{
    BYTE_BUILDER b;
    // The reputation in two bytes, then eight single bytes from preserved_byte_1 to
    // youth_generation, 10 bytes together.
    b.u16(8000).u8(1).u8(2).u8(2).u8(4).u8(15).u8(6).u8(7).u8(0);
    // Continent, region and capital as table indices. 0xFFFFFFFF is the index that names nothing,
    // so this nation has no region.
    b.u32(0).u32(0xFFFFFFFF).u32(0);
    // Two languages, each an index and a level: index 0 at 100 and index 1 at 50.
    b.u8(2).u32(0).u8(100).u32(1).u8(50);
    // The container's part begins with its kind byte, 1 for a nation, then the genders of the long
    // and the short name, then the two names.
    b.u8(1).u8(3).u8(4).text("Republic of Ireland").text("Ireland").u8(0);
    // These gates are apart from the nation's own. A version 214 body has the 17 bytes of gate 212
    // but not the steps of 265 and 297. The steps do not stand in order of version: the one added
    // at 297 comes first.
    if (server) {
        b.u8(0).u8(0);
        if (version >= 297)
            b.u16(0);
        if (version >= 212)
            b.repeated(0, 17);
        if (version >= 265)
            b.u8(0);
    }
    // The unique id is the second of the two longs, so the nation reads as 55.
    b.u32(0).u32(55);
    return b.bytes;
}

// A city body naming the nation at `nation_index`: gender, two floats,
// attraction, nation, weather, citizen name, gender, altitude, inhabitants,
// local language, identity.
BYTES city_body(uint32_t unique_id, uint32_t nation_index)
{
    BYTE_BUILDER b;
    // Weather and local language are 0xFFFFFFFF, so the nation is the one record this body names
    // by a valid index.
    b.u8(0).f32(0.0f).f32(0.0f).u8(0).u32(nation_index).u32(0xFFFFFFFF).text("").u8(0).u16(0).u8(0).u32(0xFFFFFFFF);
    return b.u32(0).u32(unique_id).bytes;
}

// The body a reader is handed (after the class byte).
BYTES example_body(const NATION_FORM& form)
{
    BYTE_BUILDER b;
    // The server steps come first, so an offset into the common part has to be raised by the size
    // of the server part when there is one.
    if (form.server)
        b.append(example_server_part(form));
    return b.append(example_common_part(form.server, form.version)).bytes;
}

// What the writer writes: class byte 0 and the newest body.
BYTES written_form(const NATION_FORM& form)
{
    // For comparison with saved bytes the form's version has to stay 299, because a nation is
    // saved in the newest layout even when an older body was read.
    return BYTE_BUILDER().u8(0).append(example_body(form)).bytes;
}

// The class byte is part of what is written but not of what a reader is handed. Tests that read
// saved bytes again therefore start at the second byte.
class NATION_TEST : public DATABASE_TABLES_TEST {
protected:
    // The nation read into position 0 of the nation table; null when the
    // read failed (then deleted here).
    NATION* read_nation(const BYTES& bytes, bool server, size_t* used = nullptr)
    {
        // `used` receives the number of bytes consumed. Comparing it with the body's size shows
        // that the reader stopped exactly at the end. References hold only their file indices
        // after this; a test that needs the records calls link_references itself.
        return read_record_at<NATION>(database, bytes, server, 0, used, RECORD_PARTS::OWN);
    }

    static BYTES written(const NATION& nation, bool server)
    {
        return written_bytes(nation, server);
    }

    // A current language of the given unique id (the language table owns
    // it); none for -1.
    void set_current_language(int32_t unique_id)
    {
        if (unique_id < 0) {
            database.set_current_language(nullptr);
            return;
        }
        LANGUAGE* language = append_with_id<LANGUAGE>(database.get_language_table(), unique_id);
        database.set_current_language(language);
    }

    // What the example body's references name: the continent, the capital
    // and two languages at index 0 and 1, and the national stadium.
    struct LINK_TARGETS {
        CONTINENT* continent;
        CITY* capital;
        LANGUAGE* first_language;
        LANGUAGE* second_language;
        STADIUM* stadium;
    };
    LINK_TARGETS add_link_targets()
    {
        // Initializers in braces are evaluated from left to right, so the first language gets
        // index 0 and the second index 1. That holds only while the tables are still empty, so
        // this has to run before a test adds records of these types.
        LINK_TARGETS targets { append_new<CONTINENT>(database.get_continent_table()),
            append_new<CITY>(database.get_city_table()), append_new<LANGUAGE>(database.get_language_table()),
            append_new<LANGUAGE>(database.get_language_table()), append_new<STADIUM>(database.get_stadium_table()) };
        return targets;
    }
};

// [SECTION] The body

TEST_F(NATION_TEST, reads_every_field_of_a_hand_written_server_body)
{
    const BYTES bytes = example_body({});
    size_t used = 0;
    NATION* nation = read_nation(bytes, true, &used);
    ASSERT_NE(nation, nullptr);
    EXPECT_EQ(used, bytes.size());
    EXPECT_EQ(database.get_nation_table()->get_record(0), nation);

    EXPECT_EQ(nation->club_count, 12);
    EXPECT_EQ(nation->staff_count, 345);
    EXPECT_EQ(nation->preserved_server_long_1, 0x11111111u);
    EXPECT_EQ(nation->city_count, 5u);
    EXPECT_EQ(nation->preserved_server_long_2, 0x22222222u);
    EXPECT_EQ(nation->preserved_server_long_3, 0x33333333u);
    EXPECT_EQ(nation->preserved_server_short_1, 0x4444);
    EXPECT_EQ(nation->fifa_ranking_points, 777);
    // Nothing is linked yet, so the reference still answers with the index from the file.
    EXPECT_EQ(nation->national_stadium.get_file_index(), 0u);
    EXPECT_EQ(nation->preserved_server_value, 0xDEADBEEFu);
    EXPECT_EQ(nation->preserved_server_short_2, 0x5555);
    EXPECT_EQ(nation->preserved_server_longs[0], 1u);
    EXPECT_EQ(nation->preserved_server_longs[5], 6u);
    EXPECT_EQ(nation->preserved_server_byte_1, 7);
    EXPECT_EQ(nation->preserved_server_byte_2, 8);
    EXPECT_EQ(nation->supd_value, 9);
    EXPECT_EQ(nation->flags, 3);
    ASSERT_EQ(nation->recent_values.get_count(), 2);
    EXPECT_EQ(nation->recent_values.get(0), -1);
    EXPECT_EQ(nation->recent_values.get(1), 300);
    ASSERT_EQ(nation->fifa_ranking_match_points.get_count(), 1);
    EXPECT_EQ(nation->fifa_ranking_match_points.get(0)->second_byte, 2);
    EXPECT_EQ(nation->fifa_ranking_match_points.get(0)->points, -3);
    ASSERT_EQ(nation->uefa_coefficients.get_count(), 2);
    EXPECT_EQ(nation->uefa_coefficients.get(1), 2.25f);
    ASSERT_EQ(nation->manager_player_indices.get_count(), 2);
    EXPECT_EQ(nation->manager_player_indices.get(1), 11);
    EXPECT_EQ(nation->player_lists[0][0].ids.get_count(), 2);
    EXPECT_EQ(nation->player_lists[0][0].ids.get(1), 101);
    EXPECT_EQ(nation->player_lists[2][3].value, 11);
    EXPECT_EQ(nation->transfer_infos.get_count(), 0);
    ASSERT_EQ(nation->preserved_id_list.get_count(), 1);
    EXPECT_EQ(nation->preserved_id_list.get(0), 999);
    ASSERT_EQ(nation->future_regens.get_count(), 1);
    const FUTURE_REGEN* regen = nation->future_regens.get(0);
    EXPECT_EQ(text_of(regen->first_name), u"Ab");
    EXPECT_EQ(text_of(regen->second_name), u"Cd");
    EXPECT_EQ(text_of(regen->common_name), u"Ef");
    EXPECT_EQ(regen->birth_day, 14);
    EXPECT_EQ(regen->birth_month, 5);
    EXPECT_EQ(regen->favourite_club_id, 123u);
    EXPECT_EQ(regen->age_in_2004, 22);
    EXPECT_EQ(nation->older_future_regens.get_count(), 0);
    ASSERT_EQ(nation->worldclass_players.get_count(), 1);
    EXPECT_EQ(nation->worldclass_players.get(0).value, 0x0102030405060708);

    EXPECT_EQ(nation->reputation, 8000);
    EXPECT_EQ(nation->preserved_byte_1, 1);
    EXPECT_EQ(nation->development_state, 2);
    EXPECT_EQ(nation->group_membership, 2);
    EXPECT_EQ(nation->importance, 4);
    EXPECT_EQ(nation->league_standard, 15);
    EXPECT_EQ(nation->preserved_byte_2, 6);
    EXPECT_EQ(nation->economic_factor, 7);
    EXPECT_EQ(nation->youth_generation, 0);
    EXPECT_EQ(nation->region.get_file_index(), 0xFFFFFFFFu);
    ASSERT_EQ(nation->languages.get_count(), 2);
    EXPECT_EQ(nation->languages.get(1).level, 50);

    EXPECT_EQ(nation->container_kind, CONTAINER_KIND_NATION);
    EXPECT_EQ(text_of(nation->name), u"Republic of Ireland");
    EXPECT_EQ(nation->name_gender, 3);
    EXPECT_EQ(nation->short_name_gender, 4);
    EXPECT_EQ(nation->get_unique_id(), 55);

    EXPECT_EQ(written(*nation, true), written_form({})) << "class byte 0, then what was read";
}

TEST_F(NATION_TEST, a_client_body_carries_only_the_common_part)
{
    // Leaves out the server steps of the nation and also those inside the container's part.
    const BYTES bytes = example_body({ .server = false });
    size_t used = 0;
    NATION* nation = read_nation(bytes, false, &used);
    ASSERT_NE(nation, nullptr);
    EXPECT_EQ(used, bytes.size());
    EXPECT_EQ(nation->reputation, 8000);
    EXPECT_EQ(nation->languages.get_count(), 2);
    // The server fields keep their constructor values.
    EXPECT_EQ(nation->club_count, 0);
    EXPECT_EQ(nation->city_count, 0u);
    EXPECT_EQ(nation->national_stadium.get_file_index(), 0xFFFFFFFFu);
    EXPECT_EQ(nation->uefa_coefficients.get_count(), 0);
    EXPECT_EQ(nation->future_regens.get_count(), 0);
    EXPECT_EQ(nation->get_team_count(), 0);

    // A client save begins with the class byte too.
    EXPECT_EQ(written(*nation, false), written_form({ .server = false }));
}

TEST_F(NATION_TEST, older_server_bodies_skip_their_steps_and_save_in_the_newest_layout)
{
    // One file version and what a nation read from it must hold. A count of 0 means that the step
    // is not in a body of that version and the field kept its constructor value.
    struct CASE {
        uint16_t version;
        uint32_t city_count;
        int16_t preserved_ids;
        int16_t regens;
        int16_t worldclass;
    };
    // The versions lie close to the gates. 218 is just below the city count (219) but past the
    // preserved ids (215); 214 is below both. 238 has the regen (224) but neither the older list
    // (239) nor the age (240). 271 lacks only the step of 272 among the nation's own.
    const CASE cases[] = {
        { 218, 0, 1, 0, 0 },
        { 214, 0, 0, 0, 0 },
        { 238, 5, 1, 1, 0 },
        { 271, 5, 1, 1, 0 },
        { 299, 5, 1, 1, 1 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.version);
        // Each round reads into position 0 again, so the nation of the round before is removed
        // first.
        database.get_nation_table()->clear_records();
        // Has to come before the read: the reader takes the version from the database, since the
        // bytes do not tell it.
        database.set_file_version(c.version);
        const BYTES bytes = example_body({ .version = c.version });
        size_t used = 0;
        NATION* nation = read_nation(bytes, true, &used);
        ASSERT_NE(nation, nullptr);
        EXPECT_EQ(used, bytes.size());
        EXPECT_EQ(nation->city_count, c.city_count);
        EXPECT_EQ(nation->preserved_id_list.get_count(), c.preserved_ids);
        EXPECT_EQ(nation->future_regens.get_count(), c.regens);
        EXPECT_EQ(nation->worldclass_players.get_count(), c.worldclass);
        EXPECT_EQ(nation->get_unique_id(), 55);

        // Saved: every step at the current version, so the saved body reads
        // back whole as a version-299 body and writes the same bytes.
        const BYTES saved = written(*nation, true);
        ASSERT_GT(saved.size(), 1u);
        EXPECT_EQ(saved[0], 0);
        // Without this the saved body would be read with the old gates. At version 214, for
        // example, the reader would skip no bytes for the city count and take its four bytes at
        // offset 10 for the long that follows it.
        database.set_file_version(299);
        database.get_nation_table()->clear_records();
        NATION* again = read_nation(BYTES(saved.begin() + 1, saved.end()), true, &used);
        ASSERT_NE(again, nullptr) << "the saved body reads as a newest-version body";
        EXPECT_EQ(used, saved.size() - 1);
        EXPECT_EQ(again->city_count, c.city_count);
        EXPECT_EQ(again->future_regens.get_count(), c.regens);
        // This holds for version 238 as well: the age made up at the first read is stored in the
        // saved body and is simply read the second time.
        EXPECT_EQ(written(*again, true), saved);
    }
}

TEST_F(NATION_TEST, a_version_214_body_saves_with_empty_newer_steps)
{
    database.set_file_version(214);
    NATION* nation = read_nation(example_body({ .version = 214 }), true);
    ASSERT_NE(nation, nullptr);
    // Steps 1-18 as written by hand, then the four newer steps empty.
    const BYTES old = example_server_part({ .version = 214 });
    // Version 214 has no city count: the saved body writes 0 in its place.
    BYTE_BUILDER expected;
    // The first 10 bytes are the same in both layouts; the last long here is the city count that
    // version 214 does not have.
    expected.u8(0).u16(12).u32(345).u32(0x11111111).u32(0);
    // Offset 10 is 2 + 4 + 4, the end of the club count, the staff count and the first long. The
    // old body goes straight on from there to the long behind the city count.
    expected.append(BYTES(old.begin() + 10, old.end()));
    // Four counts of two bytes each: preserved ids (215), regens (224), older regens (239) and
    // world-class players (272).
    expected.u16(0).u16(0).u16(0).u16(0);
    // Built at version 299, so the container's steps of 265 and 297 are expected as well, although
    // the body that was read did not have them.
    expected.append(example_common_part(/*server=*/true));
    EXPECT_EQ(written(*nation, true), expected.bytes);
}

TEST_F(NATION_TEST, regens_of_files_before_240_get_an_age_from_20_to_34)
{
    database.set_file_version(238);
    // The body gives no age, so there is no single value to expect. Repeated reads check the range
    // instead.
    for (int32_t round = 0; round < 20; ++round) {
        database.get_nation_table()->clear_records();
        NATION* nation = read_nation(example_body({ .version = 238 }), true);
        ASSERT_NE(nation, nullptr);
        ASSERT_EQ(nation->future_regens.get_count(), 1);
        const uint8_t age = nation->future_regens.get(0)->age_in_2004;
        EXPECT_GE(age, 20);
        EXPECT_LE(age, 34);
    }
}

TEST_F(NATION_TEST, keeps_the_last_six_coefficients)
{
    struct CASE {
        std::vector<float> read;
        std::vector<float> kept;
    };
    // The oldest entries go first and the order of the rest is kept. Of nine values the first
    // three are dropped, of seven only the first, and six is the longest list that stays whole.
    const CASE cases[] = {
        { { 1, 2, 3, 4, 5, 6, 7, 8, 9 }, { 4, 5, 6, 7, 8, 9 } },
        { { 1, 2, 3, 4, 5, 6, 7 }, { 2, 3, 4, 5, 6, 7 } },
        { { 1, 2, 3, 4, 5, 6 }, { 1, 2, 3, 4, 5, 6 } },
        { { 0.5f }, { 0.5f } },
        { {}, {} },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.read.size());
        database.get_nation_table()->clear_records();
        NATION* nation = read_nation(example_body({ .coefficients = c.read }), true);
        ASSERT_NE(nation, nullptr);
        ASSERT_EQ(nation->uefa_coefficients.get_count(), c.kept.size());
        for (size_t i = 0; i < c.kept.size(); ++i)
            EXPECT_EQ(nation->uefa_coefficients.get(uint8_t(i)), c.kept[i]);
        // The count byte shrinks with the list: nine values read are saved as a count of 6 and 24
        // bytes of floats.
        EXPECT_EQ(written(*nation, true), written_form({ .coefficients = c.kept }));
    }
}

TEST_F(NATION_TEST, the_byte_after_the_national_stadium_is_read_and_written_as_255)
{
    // Reads a 7 but expects the form's default of 255 in the save, with the other bytes unchanged.
    NATION* nation = read_nation(example_body({ .stadium_byte = 7 }), true);
    ASSERT_NE(nation, nullptr);
    EXPECT_EQ(written(*nation, true), written_form({}));
}

// A nation's own kind is 1: the contracts with it take its kind for their
// employer's when saved, and the next load links them by it. A kind byte
// other than 1 is read as 1, written as 1, and noted for the load's
// warnings.
TEST_F(NATION_TEST, a_kind_byte_other_than_a_nations_is_read_as_a_nations_and_noted)
{
    // Both kinds of body are tried because the kind byte stands at a different offset in each.
    for (const bool server : { true, false }) {
        for (const uint8_t kind : { 1, 0, 2, 64, 255 }) {
            SCOPED_TRACE(testing::Message() << (server ? "server" : "client") << " body, kind byte " << int(kind));
            const NATION_FORM form { .server = server };
            BYTES bytes = example_body(form);
            // The container's part starts 33 bytes into the common part.
            const size_t kind_at = (server ? example_server_part(form).size() : 0) + 33;
            ASSERT_EQ(bytes[kind_at], 1);
            bytes[kind_at] = kind;
            // The count runs on through the rounds of this test, so only its growth over one read
            // says anything.
            const uint32_t noted_before = database.get_mended_values().count_of(MENDED_VALUE::CONTAINER_KIND);
            NATION* nation = read_nation(bytes, server);
            ASSERT_NE(nation, nullptr);
            EXPECT_EQ(nation->get_container_kind(), CONTAINER_KIND_NATION);
            EXPECT_EQ(database.get_mended_values().count_of(MENDED_VALUE::CONTAINER_KIND) - noted_before,
                kind == 1 ? 0u : 1u);
            // Compared with the form as built, not with the changed bytes: a kind of 64 goes in
            // and 1 comes out.
            EXPECT_EQ(written(*nation, server), written_form(form));
        }
    }
}

TEST_F(NATION_TEST, a_transfer_term_of_an_unknown_type_fails_the_read)
{
    // One term of code 2, which names no term class.
    EXPECT_EQ(read_nation(example_body({ .terms = { 1, 0, 2 } }), true), nullptr);
    // A read that fails part of the way must not leave a half-filled nation in the table.
    EXPECT_EQ(database.get_nation_table()->get_count(), 0);
    // A count beyond the list's limit is refused before anything is read.
    EXPECT_EQ(read_nation(example_body({ .terms = { 0x00, 0x80 } }), true), nullptr);
}

// A term the nation cannot read is dropped and a list of squad values
// marked as there by another byte than 1 is written with 1: the load says
// so, and what was saved reads and saves the same again.
TEST_F(NATION_TEST, a_transfer_term_read_otherwise_than_written_is_told)
{
    // Squad values (code 3): the list's mark, one value, a date; then the
    // count of discovery players (code 1).
    const auto squad_values = [](uint8_t mark) {
        // Twelve bytes: code, mark, a count of 1, the value 7 in four bytes, and the five closing
        // bytes that the form without a list has too. The last two, 0xD5 and 0x07, make 2005 with
        // the low byte first.
        return BYTES { 3, mark, 1, 7, 0, 0, 0, 0, 10, 0, 0xD5, 0x07 };
    };
    const auto terms = [](std::initializer_list<BYTES> list) {
        // The count is two bytes with the low byte first; with the high byte fixed at 0 this
        // builds up to 255 terms.
        BYTES bytes = { uint8_t(list.size()), 0 };
        for (const BYTES& term : list)
            bytes.insert(bytes.end(), term.begin(), term.end());
        return bytes;
    };
    // Placed behind the term under test, it shows that the reader is at the right byte when the
    // next term begins.
    const BYTES discovery = { 1, 5 };
    struct CASE {
        const char* what;
        BYTES read;
        BYTES saved;
        MENDED_VALUE told;
        uint32_t count;
    };
    // In the first case no values follow the count of 16 and the discovery term comes next, so a
    // refused list takes nothing more from the stream. The term is dropped and the saved count
    // falls from 2 to 1. A mark of 2 or 255 keeps its term and only the mark changes. A mark of 0
    // means that there is no list and is not counted as mended.
    const CASE cases[] = {
        { "a list of 16 squad values, more than it holds", terms({ BYTES { 3, 1, 16 }, discovery }),
            terms({ discovery }), MENDED_VALUE::TRANSFER_TERM, 1 },
        { "squad values marked by 2", terms({ squad_values(2), discovery }), terms({ squad_values(1), discovery }),
            MENDED_VALUE::TRANSFER_TERM_FLAG, 1 },
        { "squad values marked by 255", terms({ squad_values(255) }), terms({ squad_values(1) }),
            MENDED_VALUE::TRANSFER_TERM_FLAG, 1 },
        { "squad values marked by 1", terms({ squad_values(1), discovery }), terms({ squad_values(1), discovery }),
            MENDED_VALUE::TRANSFER_TERM_FLAG, 0 },
        { "squad values without a list", terms({ BYTES { 3, 0, 0, 10, 0, 0xD5, 0x07 } }),
            terms({ BYTES { 3, 0, 0, 10, 0, 0xD5, 0x07 } }), MENDED_VALUE::TRANSFER_TERM, 0 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        const auto told = [&] { return database.get_mended_values().count_of(c.told); };
        // Earlier cases have already raised the count in the same database, so each case measures
        // only its own growth.
        const uint32_t told_before = told();
        NATION* nation = read_nation(example_body({ .terms = c.read }), true);
        ASSERT_NE(nation, nullptr);
        EXPECT_EQ(told() - told_before, c.count);
        const BYTES saved = written(*nation, true);
        EXPECT_EQ(saved, written_form({ .terms = c.saved }));
        ASSERT_FALSE(saved.empty());
        NATION* again = read_nation(BYTES(saved.begin() + 1, saved.end()), true);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(written(*again, true), saved);
        EXPECT_EQ(told() - told_before, c.count) << "what was saved holds nothing to tell";
    }
}

TEST_F(NATION_TEST, every_truncated_body_fails_and_places_nothing)
{
    for (bool server : { true, false }) {
        const BYTES bytes = example_body({ .server = server });
        // Runs from an empty body to one that lacks a single byte. The full length is left out
        // because it reads correctly. The end of a body is never optional, so even the last
        // missing byte has to fail the read.
        for (size_t length = 0; length < bytes.size(); ++length) {
            SCOPED_TRACE(testing::Message() << (server ? "server" : "client") << ", first " << length << " bytes");
            EXPECT_EQ(read_nation(BYTES(bytes.begin(), bytes.begin() + std::ptrdiff_t(length)), server), nullptr);
            EXPECT_EQ(database.get_nation_table()->get_count(), 0);
        }
    }
}

TEST_F(NATION_TEST, a_writer_that_runs_out_of_room_fails_at_every_point)
{
    // A full server body is read first so that several lists hold entries and the write can also
    // run out of room inside them.
    NATION* nation = read_nation(example_body({}), true);
    ASSERT_NE(nation, nullptr);
    for (bool server : { true, false }) {
        expect_every_short_write_fails(*nation, server, CLASS_BYTE_USE::WRITTEN);
    }
}

TEST_F(NATION_TEST, a_new_nation_is_empty)
{
    // Made outside the table, so what is checked here comes from the constructor alone.
    NATION nation;
    EXPECT_EQ(nation.get_record_type(), RECORD_TYPE_NATION);
    EXPECT_EQ(nation.container_kind, CONTAINER_KIND_NATION);
    EXPECT_FALSE(nation.is_club());
    EXPECT_EQ(nation.reputation, 0);
    EXPECT_EQ(nation.continent.get_file_index(), 0xFFFFFFFFu);
    EXPECT_TRUE(nation.three_letter_name.is_empty());
    EXPECT_EQ(nation.future_regens.get_count(), 0);
    EXPECT_EQ(std::string(nation.get_kind_name()), "nation");
    EXPECT_TRUE(nation.omits_related_items());
    // The constant byte is written as 255 from the start.
    const BYTES bytes = written(nation, true);
    // Class byte 1, club count 2, staff count 4, a long 4, city count 4, two more longs 4 + 4, a
    // short 2, ranking points 2 and the stadium index 4. That is 31, the position of the constant
    // byte.
    EXPECT_EQ(bytes[1 + 2 + 4 + 4 + 4 + 4 + 4 + 2 + 2 + 4], 255);
}

// [SECTION] Linking

TEST_F(NATION_TEST, links_its_references_and_people_only_in_the_people_pass)
{
    // The records have to stand at the indices the body names before anything is linked. The
    // player added next takes index 0 of the person table, which the world-class entry names.
    const auto [continent, capital, first_language, second_language, stadium] = add_link_targets();
    PERSON* player = append_new<PERSON>(database.get_person_table());

    NATION* nation = read_nation(example_body({}), true);
    ASSERT_NE(nation, nullptr);
    // The mode selects which references a call of link_references resolves. In this pass the
    // world-class player's person stays null although the person is already in the table.
    database.set_reference_mode(MAIN_FILE_REFERENCE_PASS);
    EXPECT_TRUE(nation->link_references(RECORD_LINKER(&database, RECORD_FILE::SERVER), RECORD_PARTS::OWN));
    EXPECT_EQ(nation->get_continent(), continent);
    EXPECT_EQ(nation->get_geographic_parent(four_char_code("NULL")), continent);
    // The index 0xFFFFFFFF links to nothing. The third language is missing in the same quiet way:
    // the list holds two, and asking for a third gives null and a level of 0.
    EXPECT_EQ(nation->get_region(), nullptr);
    EXPECT_EQ(nation->get_capital(), capital);
    EXPECT_EQ(nation->get_national_stadium(), stadium);
    EXPECT_EQ(nation->get_first_language(), first_language);
    EXPECT_EQ(nation->get_second_language(), second_language);
    EXPECT_EQ(nation->get_third_language(), nullptr);
    EXPECT_EQ(nation->get_first_language_level(), 100);
    EXPECT_EQ(nation->get_second_language_level(), 50);
    EXPECT_EQ(nation->get_third_language_level(), 0);
    EXPECT_EQ(nation->worldclass_players.get(0).person.get(), nullptr);

    // The same call in the other mode resolves the person at index 0.
    database.set_reference_mode(PEOPLE_FILE_REFERENCE_PASS);
    EXPECT_TRUE(nation->link_references(RECORD_LINKER(&database, RECORD_FILE::SERVER), RECORD_PARTS::OWN));
    EXPECT_EQ(nation->worldclass_players.get(0).person.get(), player);

    // Linked, it writes the same indices back.
    EXPECT_EQ(written(*nation, true), written_form({}));
}

// A term naming a club follows that club when the club table is
// renumbered, as a club's own terms do, instead of writing the index it
// read.
TEST_F(NATION_TEST, a_transfer_term_names_its_club_after_the_club_table_is_renumbered)
{
    add_link_targets();
    // The clubs take index 0 and 1, so a term with index 1 names the club of id 20.
    append_with_id<CLUB>(database.get_club_table(), 10);
    CLUB* named = append_with_id<CLUB>(database.get_club_table(), 20);
    // Code 7: person id, value, club index.
    const auto terms_naming = [](uint32_t club_index) {
        return BYTE_BUILDER().u16(1).u8(7).u32(77).u32(500).u32(club_index).bytes;
    };
    NATION_FORM form;
    form.terms = terms_naming(1);

    NATION* nation = read_nation(example_body(form), true);
    ASSERT_NE(nation, nullptr);
    database.set_reference_mode(MAIN_FILE_REFERENCE_PASS);
    EXPECT_TRUE(nation->link_references(RECORD_LINKER(&database, RECORD_FILE::SERVER), RECORD_PARTS::OWN));
    ASSERT_EQ(nation->transfer_infos.get_count(), 1);
    // The cast also shows that code 7 makes a term of this class.
    const auto* term = dynamic_cast<const CLUB_TRANSFER_INFO*>(nation->transfer_infos.get(0));
    ASSERT_NE(term, nullptr);
    EXPECT_EQ(term->get_club(), named);

    CLUB* added = new CLUB;
    // The id has to be set before the club goes in, because its place follows from the id. 5 sorts
    // before 10 and 20, which moves the named club from index 1 to 2.
    added->set_unique_id(5);
    database.get_club_table()->add_record_in_order(added);
    ASSERT_EQ(named->get_table_index(), 2);
    // The only expected difference from the body read is the club index, 2 in place of 1.
    form.terms = terms_naming(2);
    EXPECT_EQ(written(*nation, true), written_form(form));
}

// [SECTION] The city count

TEST_F(NATION_TEST, the_city_count_is_counted_afresh_on_every_load)
{
    NATION* nation = read_nation(example_body({}), true);
    ASSERT_NE(nation, nullptr);
    ASSERT_EQ(nation->get_city_count(), 5u);
    // The first count_city after a load starts afresh and later calls add to it: 5 becomes 1, 2,
    // 3. After the save the nation reads 3, and the next round must again end at 3, not at 6.
    for (int32_t cycle = 0; cycle < 3; ++cycle) {
        SCOPED_TRACE(cycle);
        // Three cities link to the nation in this load.
        for (int32_t city = 0; city < 3; ++city)
            nation->count_city();
        EXPECT_EQ(nation->get_city_count(), 3u) << "the count read is replaced, not added to";
        // Save and load again.
        const BYTES saved = written(*nation, true);
        database.get_nation_table()->clear_records();
        nation = read_nation(BYTES(saved.begin() + 1, saved.end()), true);
        ASSERT_NE(nation, nullptr);
        EXPECT_EQ(nation->get_city_count(), 3u);
    }
    // A nation that no city names keeps the number it read.
    const BYTES saved = written(*nation, true);
    database.get_nation_table()->clear_records();
    nation = read_nation(BYTES(saved.begin() + 1, saved.end()), true);
    ASSERT_NE(nation, nullptr);
    EXPECT_EQ(nation->get_city_count(), 3u);

    // An old file without the count starts from 0.
    database.get_nation_table()->clear_records();
    // 218 is the last version before the city count was part of the body.
    database.set_file_version(218);
    nation = read_nation(example_body({ .version = 218 }), true);
    ASSERT_NE(nation, nullptr);
    EXPECT_EQ(nation->get_city_count(), 0u);
    nation->count_city();
    EXPECT_EQ(nation->get_city_count(), 1u);
}

TEST_F(NATION_TEST, cities_linked_in_each_load_give_the_same_count_after_every_save)
{
    // Handed on from load to load: the first load reads a count of 5, the later ones read the 4
    // that was saved.
    BYTES nation_bytes = example_body({});
    for (int32_t load = 0; load < 3; ++load) {
        SCOPED_TRACE(load);
        // Both tables are emptied so that the nation is at position 0 again, where the cities'
        // index points, and no city of the load before is counted.
        database.get_nation_table()->clear_records();
        database.get_city_table()->clear_records();
        NATION* nation = read_nation(nation_bytes, true);
        ASSERT_NE(nation, nullptr);
        for (int32_t i = 0; i < 4; ++i) {
            BYTES_STREAM stream(city_body(uint32_t(100 + i), 0));
            CITY* city = new CITY;
            ASSERT_TRUE(read_placed(*city, stream, RECORD_PARTS::WHOLE, &database, 0, i, RECORD_FILE::SERVER));
        }
        // Both passes of a load link every table; each city counts once.
        for (uint8_t pass : { MAIN_FILE_REFERENCE_PASS, PEOPLE_FILE_REFERENCE_PASS }) {
            database.set_reference_mode(pass);
            for (int32_t i = 0; i < 4; ++i)
                database.get_city_table()->get(i)->link_references(RECORD_LINKER(&database, RECORD_FILE::SERVER), RECORD_PARTS::WHOLE);
            nation->link_references(RECORD_LINKER(&database, RECORD_FILE::SERVER), RECORD_PARTS::WHOLE);
        }
        // Four cities in two passes give 4. Counting in both passes would give 8, and adding to
        // the count read would give 9 in the first load.
        EXPECT_EQ(nation->get_city_count(), 4u);
        const BYTES saved = written(*nation, true);
        nation_bytes.assign(saved.begin() + 1, saved.end());
    }
}

// A load of the nation's body at table position 0, a nation of no body
// beside it at 1, and four cities, of which the first `named` name the
// first nation and the others the second, each linked as a load links it.
NATION* load_with_cities(DATABASE& database, const BYTES& nation_body, int32_t named)
{
    // Emptied so that the nation gets position 0 and the cities positions 0 to 3, which
    // give_cities relies on.
    database.get_city_table()->clear_records();
    database.get_nation_table()->clear_records();
    NATION* nation = read_record_at<NATION>(database, nation_body, /*server=*/true, 0, nullptr, RECORD_PARTS::OWN);
    if (!nation)
        return nullptr;
    // Has to be in the table before the cities are linked, because the cities from `named` on
    // refer to nation index 1.
    append_new<NATION>(database.get_nation_table());
    database.set_reference_mode(MAIN_FILE_REFERENCE_PASS);
    for (int32_t i = 0; i < 4; ++i) {
        BYTES_STREAM stream(city_body(uint32_t(100 + i), i < named ? 0 : 1));
        CITY* city = new CITY;
        if (!read_placed(*city, stream, RECORD_PARTS::WHOLE, &database, 0, i, RECORD_FILE::SERVER))
            return nullptr;
        // Linking is the step that counts the city for its nation; reading it alone does not.
        city->link_references(RECORD_LINKER(&database, RECORD_FILE::SERVER), RECORD_PARTS::WHOLE);
    }
    return nation;
}

// The first `named` cities given the first nation, the others the second,
// as the city page gives them.
void give_cities(DATABASE& database, int32_t named)
{
    // Expects the two nations and four cities that load_with_cities has put in the tables. The
    // tests call derive_values_for_saving after this and before they write.
    for (int32_t i = 0; i < 4; ++i)
        database.get_city_table()->get(i)->set_nation(database.get_nation_table()->get(i < named ? 0 : 1));
}

TEST_F(NATION_TEST, a_save_writes_the_count_its_cities_make_and_the_count_loaded_once_they_are_back)
{
    struct CASE {
        const char* name;
        // How many of the four cities name the first nation, when loaded and when saved.
        int32_t named_at_load;
        int32_t named_at_save;
        uint32_t written;
        // With the cities as loaded again: the count of the load.
        uint32_t written_as_loaded;
    };
    // The body read holds a count of 5.
    const CASE cases[] = {
        { "the cities as loaded", 3, 3, 3, 3 },
        { "a city given to the nation", 3, 4, 4, 3 },
        { "a city taken from it", 3, 2, 2, 3 },
        { "its last city taken", 1, 0, 0, 1 },
        { "no city naming it at the load", 0, 0, 5, 5 },
        { "a city given to a nation no city named", 0, 1, 1, 5 },
    };
    // When the cities differ from those of the load, their number is written; when they are the
    // same, the number the load ended with. Loading with three cities turns 5 into 3, a fourth
    // city writes 4, and taking it back writes 3. If no city named the nation at the load, 5 stays
    // until one is given, then 1 is written, and 5 again once it is taken back.
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        NATION* nation = load_with_cities(database, example_body({}), c.named_at_load);
        ASSERT_NE(nation, nullptr);
        give_cities(database, c.named_at_save);
        derive_values_for_saving(database);
        const BYTES saved = written(*nation, true);
        EXPECT_EQ(saved, written_form({ .city_count = c.written })) << "the count at its place, after the 10 bytes of "
                                                                       "the club and staff counts and a long";

        // The saved body loaded with the cities as saved: counted as written.
        NATION* again = load_with_cities(database, BYTES(saved.begin() + 1, saved.end()), c.named_at_save);
        ASSERT_NE(again, nullptr);
        derive_values_for_saving(database);
        EXPECT_EQ(written(*again, true), saved) << "a load and an unchanged save";

        // Saved once, then the cities put back as loaded and saved again.
        nation = load_with_cities(database, example_body({}), c.named_at_load);
        ASSERT_NE(nation, nullptr);
        give_cities(database, c.named_at_save);
        derive_values_for_saving(database);
        // The first derivation has already stored the changed count, so the second must return to
        // the load's number and not merely count again. With no city at the load it gives 5, not
        // 0.
        give_cities(database, c.named_at_load);
        derive_values_for_saving(database);
        EXPECT_EQ(written(*nation, true), written_form({ .city_count = c.written_as_loaded }));
    }
}

// [SECTION] Text and properties

TEST_F(NATION_TEST, renders_its_own_words_before_the_container_texts)
{
    NATION nation;
    give_names(nation, u"Côte d'Ivoire Republic", 2, u"Côte d'Ivoire", 3);
    nation.three_letter_name = "CIV";
    nation.nationality_name = "Ivorian";
    nation.nationality_forms = { STRING("Ivorians"), STRING("of Ivory Coast") };

    // The forms are numbered from 1. Numbers 0, 3 and 7 and the ending _x name no form and fall
    // back to nationality_name. The path is the short name without its accent. The last column is
    // the gender: 2 goes with the long name and 3 with the short one, which also serves for the
    // nickname and the empty word.
    const RENDER_CASE cases[] = {
        { "3letter", u"CIV", 0 },
        { "nation#1-3letter", u"CIV", 0 },
        { "nationality", u"Ivorian", 0 },
        { "nationality1", u"Ivorians", 0 },
        { "nationality2", u"of Ivory Coast", 0 },
        { "nationality3", u"Ivorian", 0 }, // only two forms
        { "nationality7", u"Ivorian", 0 },
        { "nationality0", u"Ivorian", 0 },
        { "nationality_x", u"Ivorian", 0 },
        { "path", u"Cote d'Ivoire", 0 },
        { "long", u"Côte d'Ivoire Republic", 2 },
        { "short", u"Côte d'Ivoire", 3 },
        { "nickname", u"Côte d'Ivoire", 3 },
        { "", u"Côte d'Ivoire", 3 },
    };
    expect_renders(nation, cases);
}

TEST_F(NATION_TEST, answers_its_own_properties_and_no_others)
{
    // The properties outlast the temporary SYMBOL objects that set them, which is how the nation
    // finds these colours further down.
    for (const auto& [name, word] :
        { std::pair { "white", 0xFFFFFFFFu }, { "blue3", 0xFF2040C0u }, { "black", 0xFF000000u } })
        SYMBOL(name).set_property(four_char_code("colr"), TYPED_VALUE(COLOUR(word)));

    NATION nation;
    nation.three_letter_name = "IRL";
    nation.nationality_name = "Irish";
    // Index and unique id differ so that the check of Nnat shows which of them it answers with:
    // the index, 12.
    nation.set_table_index(12);
    nation.set_unique_id(99);

    TYPED_VALUE value;
    ASSERT_TRUE(nation.get_property(four_char_code("TC3n"), value));
    EXPECT_EQ(text_of(value.as_string()), u"IRL");
    ASSERT_TRUE(nation.get_property(four_char_code("TCnm"), value));
    EXPECT_EQ(text_of(value.as_string()), u"Irish");
    ASSERT_TRUE(nation.get_property(four_char_code("Nnat"), value));
    EXPECT_EQ(value.as_long(), 12);
    ASSERT_TRUE(nation.get_property(four_char_code("fcol"), value));
    // The nation has no colour pair yet, so the foreground comes from the symbol white and the
    // background from blue3.
    EXPECT_EQ(value.as_colour().get_word(), 0xFFFFFFFFu);
    ASSERT_TRUE(nation.get_property(four_char_code("bkcl"), value));
    EXPECT_EQ(value.as_colour().get_word(), 0xFF2040C0u);

    DB_COLOUR_PAIR home;
    home.foreground_colour = COLOUR(0xFF101010);
    home.background_colour = COLOUR(0xFF202020);
    // Once the nation has a pair of its own, that one is used before the symbols.
    nation.colour_pairs.add(home);
    ASSERT_TRUE(nation.get_property(four_char_code("bkcl"), value));
    EXPECT_EQ(value.as_colour().get_word(), 0xFF202020u);

    // 41 is a marker. Nnam answers true yet leaves the value as it was, so a caller cannot take
    // true to mean that a value was set. The keys unid and name answer false and leave it alone
    // too.
    TYPED_VALUE untouched(int32_t(41));
    EXPECT_TRUE(nation.get_property(four_char_code("Nnam"), untouched));
    EXPECT_EQ(untouched.as_long(), 41);
    EXPECT_FALSE(nation.get_property(four_char_code("unid"), untouched));
    EXPECT_FALSE(nation.get_property(four_char_code("name"), untouched));
    EXPECT_EQ(untouched.as_long(), 41);

    // Taken away again because the symbols are shared and would keep the colours for tests that
    // run later in the same process.
    for (const char* name : { "white", "blue3", "black" })
        SYMBOL(name).remove_property(four_char_code("colr"));
}

TEST_F(NATION_TEST, related_references_are_the_nations_of_the_same_continent)
{
    CONTINENT* europe = new CONTINENT;
    CONTINENT* africa = new CONTINENT;
    database.get_continent_table()->append_record(europe);
    database.get_continent_table()->append_record(africa);
    NATION* ireland = new NATION;
    NATION* egypt = new NATION;
    NATION* spain = new NATION;
    ireland->continent.set(europe);
    egypt->continent.set(africa);
    spain->continent.set(europe);
    for (NATION* nation : { ireland, egypt, spain })
        database.get_nation_table()->append_record(nation);

    TYPED_LIST list;
    // The nation itself is in the list: Ireland at index 0 and Spain at index 2, while Egypt at
    // index 1 is on another continent.
    ireland->add_related_references(list);
    ASSERT_EQ(list.get_count(), 2);
    DATABASE_RECORD_REFERENCE first(*list.get(0));
    DATABASE_RECORD_REFERENCE second(*list.get(1));
    EXPECT_EQ(first.get_index(), 0);
    EXPECT_EQ(first.get_record_type_byte(), RECORD_TYPE_NATION);
    EXPECT_EQ(second.get_index(), 2);
}

TEST_F(NATION_TEST, collects_its_clubs_and_cities_from_the_tables_in_table_order)
{
    NATION* ireland = new NATION;
    NATION* egypt = new NATION;
    database.get_nation_table()->append_record(ireland);
    database.get_nation_table()->append_record(egypt);

    CLUB* clubs[4];
    // The club without a nation must not turn up for either nation.
    NATION* club_nations[4] = { egypt, ireland, nullptr, ireland };
    for (int32_t i = 0; i < 4; ++i) {
        clubs[i] = new CLUB;
        clubs[i]->set_nation(club_nations[i]);
        database.get_club_table()->put_record_at(clubs[i], i == 3 ? 5 : i, true); // slots 3 and 4 empty
    }
    CITY* cities[3];
    NATION* city_nations[3] = { ireland, egypt, ireland };
    for (int32_t i = 0; i < 3; ++i) {
        cities[i] = new CITY;
        cities[i]->set_nation(city_nations[i]);
        database.get_city_table()->append_record(cities[i]);
    }

    ARRAY<CLUB*, int32_t> found_clubs;
    found_clubs.add(clubs[0]); // what the caller held is kept
    // The result is the number of clubs added, 2, not the length of the list, which is 3 with the
    // club already in it. The second club found is at slot 5, so the search must skip empty slots
    // and not stop at the first.
    EXPECT_EQ(ireland->collect_clubs(found_clubs), 2);
    ASSERT_EQ(found_clubs.get_count(), 3);
    EXPECT_EQ(found_clubs.element(1), clubs[1]);
    EXPECT_EQ(found_clubs.element(2), clubs[3]);

    ARRAY<CITY*, int32_t> found_cities;
    EXPECT_EQ(ireland->collect_cities(found_cities), 2);
    ASSERT_EQ(found_cities.get_count(), 2);
    EXPECT_EQ(found_cities.element(0), cities[0]);
    EXPECT_EQ(found_cities.element(1), cities[2]);

    ARRAY<CITY*, int32_t> egyptian_cities;
    EXPECT_EQ(egypt->collect_cities(egyptian_cities), 1);
    // In no table and named by no club, so it collects nothing.
    NATION stateless;
    ARRAY<CLUB*, int32_t> none;
    EXPECT_EQ(stateless.collect_clubs(none), 0);
    EXPECT_EQ(none.get_count(), 0);
}

TEST_F(NATION_TEST, the_inherited_value_is_the_continents_or_that_of_continent_3)
{
    CONTINENT* own = new CONTINENT;
    own->set_unique_id(1);
    own->set_inherited_value(70);
    CONTINENT* fallback = new CONTINENT;
    // The fallback is found in the continent table by this id, not by its position.
    fallback->set_unique_id(NATION::DEFAULT_CONTINENT_ID);
    fallback->set_inherited_value(30);
    database.get_continent_table()->append_record(own);
    database.get_continent_table()->append_record(fallback);

    NATION nation;
    nation.continent.set(own);
    EXPECT_EQ(nation.get_inherited_value(), 70);
    // Without a continent the value changes from 70 to the fallback's 30.
    nation.continent.set(nullptr);
    EXPECT_EQ(nation.get_inherited_value(), 30);
}

// [SECTION] Changes

TEST_F(NATION_TEST, flags_regens_and_transfer_terms)
{
    NATION nation;
    // Another flag is set beforehand to show that setting and clearing the fake-team flag changes
    // no other bit.
    nation.flags = NATION::FLAG_RETAIN_PLAYERS;
    nation.set_fake_national_team(true);
    EXPECT_EQ(nation.flags, NATION::FLAG_RETAIN_PLAYERS | NATION::FLAG_FAKE_NATIONAL_TEAM);
    nation.set_fake_national_team(false);
    EXPECT_EQ(nation.flags, NATION::FLAG_RETAIN_PLAYERS);

    nation.add_future_regen(new FUTURE_REGEN);
    nation.add_older_future_regen(new FUTURE_REGEN);
    // A null regen is ignored, so the older list still counts 1.
    nation.add_older_future_regen(nullptr);
    EXPECT_EQ(nation.future_regens.get_count(), 1);
    EXPECT_EQ(nation.older_future_regens.get_count(), 1);

    // With false as the second argument a missing term is only looked for, so the answer is null.
    EXPECT_EQ(nation.find_or_create_transfer_info(9, false, -1), nullptr);
    EXPECT_EQ(nation.find_or_create_transfer_info(2, true, -1), nullptr) << "code 2 names no term";
}

TEST_F(NATION_TEST, a_change_file_regen_goes_to_the_list_of_its_birth_year)
{
    struct CASE {
        const char16_t* first;
        const char16_t* common;
        const char16_t* second;
        int32_t year;
        bool added;
        int16_t newer;
        int16_t older;
    };
    // The year alone separates these cases: 2004 - 1979 = 25 goes to the newer list and 2004 -
    // 1978 = 26 to the older. With three empty names the regen is refused and neither list grows.
    const CASE cases[] = {
        { u"Tom", u"", u"Smith", 1979, true, 1, 0 },  // 25 years before 2004
        { u"Tom", u"", u"Smith", 1978, true, 0, 1 },  // 26
        { u"", u"Pele", u"", 1990, true, 1, 0 },      // one name is enough
        { u"", u"", u"", 1990, false, 0, 0 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.year);
        NATION nation;
        // Months count from 0 in this date class, so this is 10 March. The nation is made anew for
        // each case, so its lists start empty.
        EXPECT_EQ(nation.add_change_file_regen(STRING(c.first), STRING(c.common), STRING(c.second),
                      TQ_SHORT_DATE(10, 2, c.year, 0), nullptr),
            c.added);
        EXPECT_EQ(nation.future_regens.get_count(), c.newer);
        EXPECT_EQ(nation.older_future_regens.get_count(), c.older);
    }
}

TEST(FUTURE_REGEN, is_made_from_names_a_birth_date_and_a_club)
{
    struct CASE {
        int32_t day;
        int32_t month;
        int32_t year;
        uint8_t age;
    };
    // Months count from 0, so 1, 7 is 1 August. The age is 2004 less the birth year, and one less
    // when the birthday comes later in the year: 2 August 1980 gives 24 - 1 = 23, 31 December 1979
    // gives 25 - 1 = 24, and 1 January 1985 gives 19. Counted from 0, 1 August is day 213 in a
    // leap year and day 212 in others.
    const CASE cases[] = {
        { 1, 7, 1980, 24 },  // on the day
        { 2, 7, 1980, 23 },  // a day later in a leap year
        { 31, 6, 1980, 24 }, // a day earlier
        { 1, 7, 1981, 23 },  // day 212 of a common year is not later than day 213
        { 31, 11, 1979, 24 },
        { 1, 0, 1985, 19 },
    };
    // The regen keeps the club's unique id, not a table index or a pointer.
    TEST_RECORD club(4321);
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << c.day << "/" << c.month + 1 << "/" << c.year);
        const TQ_SHORT_DATE born(c.day, c.month, c.year, 0);
        FUTURE_REGEN regen(STRING("First"), STRING("Common"), STRING("Second"), born, &club);
        EXPECT_EQ(regen.age_in_2004, c.age);
        EXPECT_EQ(regen.birth_day, c.day);
        EXPECT_EQ(regen.birth_month, c.month);
        EXPECT_EQ(regen.favourite_club_id, 4321u);
        EXPECT_EQ(text_of(regen.first_name), u"First");
        EXPECT_EQ(text_of(regen.second_name), u"Second");
        EXPECT_EQ(text_of(regen.common_name), u"Common");
    }
    // Without a club the id is 0xFFFFFFFF.
    FUTURE_REGEN without_club(STRING("A"), STRING(""), STRING("B"), TQ_SHORT_DATE(1, 0, 1990, 0), nullptr);
    EXPECT_EQ(without_club.favourite_club_id, 0xFFFFFFFFu);
}

// [SECTION] The language entry

BYTES example_entry(const char* name, const char* nationality, std::vector<const char*> forms)
{
    BYTE_BUILDER b;
    // The id 55 is the one the nation has in the tests that apply the entry. Each gender byte
    // follows its name here, unlike in the nation's body, where both genders come before the
    // names.
    b.u32(55).text(name).u8(1).text("Short").u8(2).text("KOS").text(nationality);
    // With no forms this count is the last byte of the entry, which the negative count test relies
    // on.
    b.u8(uint8_t(forms.size()));
    for (const char* form : forms)
        b.text(form);
    return b.bytes;
}

TEST_F(NATION_TEST, the_language_entry_reads_and_writes_its_hand_written_bytes)
{
    // The single byte 0xC9 is read as É. The escape ends at the i, which is no hexadecimal digit.
    const BYTES bytes = example_entry("Ireland", "Irish", { "the Irish", "\xC9ireannach" });
    NATION_LANG entry = entry_read_from<NATION_LANG>(bytes);
    EXPECT_EQ(entry.get_unique_id(), 55);
    EXPECT_EQ(text_of(entry.name), u"Ireland");
    EXPECT_EQ(entry.name_gender, 1);
    EXPECT_EQ(text_of(entry.short_name), u"Short");
    EXPECT_EQ(entry.short_name_gender, 2);
    EXPECT_EQ(text_of(entry.three_letter_name), u"KOS");
    EXPECT_EQ(text_of(entry.nationality_name), u"Irish");
    ASSERT_EQ(entry.nationality_forms.size(), 2u);
    EXPECT_EQ(text_of(entry.nationality_forms[1]), u"Éireannach");
    expect_entry_failures_reported<NATION_LANG>(bytes);

    // A negative form count is refused.
    BYTES negative = example_entry("Ireland", "Irish", {});
    // The last byte is the form count, and 0x80 is -128 as a signed byte.
    negative.back() = 0x80;
    BYTES_STREAM negative_stream(negative);
    EXPECT_FALSE(entry.read_from_stream(&negative_stream));
}

TEST_F(NATION_TEST, kosovo_is_renamed_only_under_language_8)
{
    struct CASE {
        int32_t language_id;
        const char* name;
        const char16_t* name_read;
        const char16_t* nationality_read;
    };
    // Name and nationality change together, and only the exact name sets it off. With a space at
    // the end the nationality stays Kosovar even under language 8.
    const CASE cases[] = {
        { 8, "Kosovo", u"SCG/Kosovo", u"SCG/Kosovar" },
        { 1, "Kosovo", u"Kosovo", u"Kosovar" },
        { -1, "Kosovo", u"Kosovo", u"Kosovar" },
        { 8, "Kosovo ", u"Kosovo ", u"Kosovar" }, // exactly "Kosovo" only
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << c.language_id << " " << c.name);
        // Has to be set before the entry is read, because the renaming happens during the read.
        set_current_language(c.language_id);
        NATION_LANG entry;
        ASSERT_TRUE(read_entry(entry, example_entry(c.name, "Kosovar", {})));
        EXPECT_EQ(text_of(entry.name), c.name_read);
        EXPECT_EQ(text_of(entry.nationality_name), c.nationality_read);
    }
    database.set_current_language(nullptr);
}

TEST_F(NATION_TEST, applying_an_entry_replaces_the_nations_texts)
{
    struct CASE {
        const char* label;
        int32_t language_id;
        bool name_copy_follows;
    };
    // name_copy takes the new name only under language 1. Under language 8, or with no current
    // language, it keeps its old text while the other texts are still replaced.
    const CASE cases[] = {
        { "language 1", 1, true },
        { "language 8", 8, false },
        { "no current language", -1, false },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.label);
        // Leaves one nation with id 55 in the table, the one the entry finds by its own id.
        database.get_nation_table()->clear_records();
        set_current_language(c.language_id);
        NATION* nation = new NATION;
        nation->set_unique_id(55);
        nation->name = "Old";
        nation->name_copy = "Old copy";
        // Three old forms against one new one show that the list is replaced, with nothing left
        // over at its end.
        nation->nationality_forms = { STRING("a"), STRING("b"), STRING("c") };
        database.get_nation_table()->append_record(nation);

        NATION_LANG entry;
        // The three-letter name KOS does not set off the renaming under language 8; only the name
        // is compared.
        ASSERT_TRUE(read_entry(entry, example_entry("\xC9ire", "Irish", { "Gaelic" })));
        EXPECT_TRUE(entry.apply_to_database(&database));
        EXPECT_EQ(text_of(nation->name), u"Éire");
        EXPECT_EQ(nation->name_gender, 1);
        EXPECT_EQ(text_of(nation->short_name), u"Short");
        EXPECT_EQ(nation->short_name_gender, 2);
        EXPECT_EQ(text_of(nation->three_letter_name), u"KOS");
        EXPECT_EQ(text_of(nation->nationality_name), u"Irish");
        ASSERT_EQ(nation->nationality_forms.size(), 1u);
        EXPECT_EQ(text_of(nation->nationality_forms[0]), u"Gaelic");
        EXPECT_EQ(text_of(nation->name_copy), c.name_copy_follows ? u"Éire" : u"Old copy");

        // An entry with no forms leaves the nation with none.
        NATION_LANG empty;
        ASSERT_TRUE(read_entry(empty, example_entry("\xC9ire", "Irish", {})));
        empty.apply_to_database(&database);
        EXPECT_TRUE(nation->nationality_forms.empty());
    }
    database.set_current_language(nullptr);

    // An entry whose nation is gone changes nothing and answers true.
    NATION_LANG orphan;
    // No nation has the id 77, so the one nation left from the last round keeps its name.
    orphan.set_unique_id(77);
    orphan.name = "Nowhere";
    EXPECT_TRUE(orphan.apply_to_database(&database));
    EXPECT_EQ(text_of(database.get_nation_table()->get(0)->name), u"Éire");
}

TEST_F(NATION_TEST, an_entry_is_filled_from_its_nation)
{
    NATION nation;
    nation.set_unique_id(31);
    give_names(nation, "Long", 4, "Sh", 5);
    nation.three_letter_name = "LNG";
    nation.nationality_name = "Longish";
    nation.nationality_forms = { STRING("one") };

    NATION_LANG entry;
    // A null record counts as success and leaves the entry with the id -1.
    EXPECT_TRUE(entry.set_from_record(nullptr));
    EXPECT_EQ(entry.get_unique_id(), -1);
    ASSERT_TRUE(entry.set_from_record(&nation));
    BYTES_STREAM out;
    ASSERT_TRUE(entry.write_to_stream(&out));
    BYTE_BUILDER expected;
    expected.u32(31).text("Long").u8(4).text("Sh").u8(5).text("LNG").text("Longish").u8(1).text("one");
    EXPECT_EQ(out.bytes, expected.bytes);

    // The entry holds copies: changing the nation later changes nothing.
    nation.nationality_forms[0] = "two";
    EXPECT_EQ(text_of(entry.nationality_forms[0]), u"one");
}

} // namespace
