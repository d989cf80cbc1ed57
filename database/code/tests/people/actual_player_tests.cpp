/*
 * Tests a player record through its whole life: decoding, linking, take-over from another person,
 * and the figures worked out from its fields. The byte builders at the top lay out a record for a
 * given file version, the fixture supplies a database with a few records to link to, and the
 * stream tests read those bytes, check fields and write them back. Linking needs the tables filled
 * first and follows reading. The later tests set fields directly and compare results against
 * tables of worked cases, so most of them need no stream.
 */
#include "database/code/records/people/actual_player.h"

#include "database/code/records/people/base_playing_data.h"
#include "database/code/records/clubs/club.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/rules/contract.h"
#include "database/code/rules/full_contract.h"
#include "database/code/records/people/person_data.h"
#include "database/code/database.h"
#include "database/code/files/mended_values.h"
#include "database/code/records/people/player_booking_counts.h"
#include "database/code/records/people/player_form.h"
#include "database/code/records/people/player_injuries.h"
#include "database/code/rules/player_value.h"
#include "database/code/records/clubs/team.h"
#include "database/code/tests/byte_builder.h"
#include "database/code/tests/database_test_support.h"
#include "database/code/tests/person_kind_test.h"
#include "tqos/tests/test_support.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The training record as a file of the version holds it: one entry, the
// flags byte 1.
void training_bytes(BYTE_BUILDER& bytes, uint16_t version)
{
    // The opening run takes 28 bytes before version 253 (11 + 11 + three words), 15 from 253 and
    // 16 from 258. The byte values rise one by one, so a reader that starts a run too early or too
    // late picks up a neighbour's value instead of a matching one.
    if (version < 253) {
        for (uint32_t i = 0; i < 11; ++i)
            bytes.u8(i + 1);
        for (uint32_t i = 0; i < 11; ++i)
            bytes.u8(0x40 + i);
        bytes.u16(0x0003).u16(0x0004).u16(6);
    } else {
        for (uint32_t i = 0; i < 9; ++i)
            bytes.u8(i + 1);
        bytes.u8(1).u16(0x0003).u8(4);
        if (version >= 258)
            bytes.u8(5);
        bytes.u16(6);
    }
    // The tail is shared by the versions except for its end: one byte more before 253, two dates
    // more from 287. The 7, the 9 and the last date's day 4 are what the tests look for as
    // training_byte, second_value and second_end_date, so changing them here breaks those checks.
    bytes.u8(7).i32(8).i32(9).u8(1).date(1, 2004).date(2, 2004);
    if (version < 253)
        bytes.u8(0x99);
    if (version >= 287)
        bytes.date(3, 2004).date(4, 2004);
}

// The player block of a file of the version: playing data 1, every
// sub-record present (career totals 1..8, an empty injuries holder, a
// points counter, an empty slot and a three-season counter, an empty
// form), extra team 0.
BYTES block_bytes(uint16_t version, uint32_t playing_data_index = 1)
{
    BYTE_BUILDER bytes;
    // Five words and three double words make 22 bytes, which puts the playing data index at offset
    // 10. The linking test picks the written index out of bytes 10 to 13, so nothing may be put in
    // front of it without moving that offset too.
    bytes.u16(3000).u16(4000).u16(5000).u16(150).u16(180).u32(playing_data_index).u32(0x11223344).u32(750000);
    bytes.u8(12).u8(0x33).u16(9000).u16(500).u16(8000).u8(0x44).u16(0x5555).u16(0x6666).u8(0x77).u8(1);
    // Files before 290 hold the height in inches, later ones in centimetres. The 72 reads back as
    // 182 (72 * 2.54 = 182.88, cut down), while 185 is taken as it stands.
    bytes.u16(75).u16(version < 290 ? 72 : 185).u8(0x88);
    // The two signed values widen from bytes to words at 288 and are absent before 273. Their
    // first one tells the layouts apart after a read: 0xFF as a signed byte is -1, 0xFFFE as a
    // signed word is -2, and an older file leaves 0.
    if (version >= 288)
        bytes.u16(0xFFFE).u16(0x0102);
    else if (version >= 273)
        bytes.u8(0xFF).u8(0x02);
    bytes.u32(0x99);
    training_bytes(bytes, version);
    bytes.u8(0x05).u32(0x0BADF00D);
    if (version >= 207)
        bytes.u64(0x0102030405060708ULL);
    // The 1 marks the career totals as present and the eight words follow it. The next 1 does the
    // same for the injuries and bans, whose empty body is three zero bytes. Tests that reach these
    // marks count back from the booking counts, so both lengths matter.
    bytes.u8(1);
    for (uint32_t i = 1; i <= 8; ++i)
        bytes.u16(i);
    bytes.u8(1).u8(0).u8(0).u8(0);
    // A count of 3, then three slots: type 1 with its points 40 and three more bytes (6 in all),
    // type 255 for an empty slot with no body, and type 3 with 8 bytes behind its type. With the
    // count byte that is 1 + 6 + 1 + 9 = 17 bytes.
    bytes.u8(3).u8(1).u16(40).u8(1).u8(2).u8(3).u8(255).u8(3).u8(0).u8(1).u8(2).u16(7).u8(4).u8(5).u8(6);
    bytes.u8(1).u8(0).u8(0);
    // Five bytes that stand after the form only before 207. The retired date from 228 and the
    // extra team from 242 take the same place in later files, so the end of the block has a
    // different length on each side of those versions.
    if (version < 207)
        bytes.u8(2).u16(0xAAAA).u16(0xBBBB);
    if (version >= 228)
        bytes.date(0, 1900);
    if (version >= 242)
        bytes.u32(0);
    return bytes.bytes;
}

// The stored-person part with every reference none, and the PERSON part.
BYTES person_parts_bytes(uint16_t version, bool server = true)
{
    // A server file carries the large stored-person part first; any other file begins at the short
    // field further down. That field grows from one byte to two at 241, and the identity with
    // unique id 4321 closes the record, which makes it a good witness that all the gates before it
    // were read in step.
    BYTE_BUILDER bytes;
    if (server) {
        bytes.u32(0xFFFFFFFF).u32(0xFFFFFFFF).u32(0xFFFFFFFF);
        if (version >= 292)
            bytes.text("");
        bytes.date(120, 1980).u8(0).u32(0xFFFFFFFF).u32(0xFFFFFFFF).u8(0).u8(0).u8(0).u8(0);
        bytes.u32(0xFFFFFFFF).u8(0).date(0, 1900).u32(0xFFFFFFFF).u8(0).date(0, 1900);
        bytes.u8(0).u32(0xFFFFFFFF).u32(0xFFFFFFFF).u8(0).u32(0).u32(1); // values, extra value, one-word seed
        bytes.u8(0).u8(0).u8(0).u16(0).u8(0);
        if (version >= 231)
            bytes.date(0, 1900);
        if (version >= 275)
            bytes.u8(0);
        if (version >= 299)
            bytes.date(0, 1900);
    }
    if (version >= 241)
        bytes.u16(0);
    else
        bytes.u8(0);
    return bytes.identity(0xFFFFFFFF, 4321).bytes;
}

// Where the booking counts begin, counted from the end of the block: the
// counts (17 bytes), the form (3), the retired date (4), the extra team (4).
constexpr size_t BOOKING_COUNTS_FROM_END = 17 + 3 + 4 + 4;

// The record body without its class byte. Writing a record puts the class byte in front, so a test
// that feeds written bytes back has to drop the first one, and a test that compares has to add it
// to what it expects.
BYTES whole_bytes(uint16_t version)
{
    BYTE_BUILDER bytes;
    bytes.append(block_bytes(version)).append(person_parts_bytes(version));
    return bytes.bytes;
}

// Adds to the shared person fixture the records a player of the block refers to. Playing data
// index 1 and extra team 0 in the bytes find playing_data[1] and team only because SetUp appends
// them to empty tables in that order.
class ACTUAL_PLAYER_TEST : public PERSON_KIND_TEST<ACTUAL_PLAYER> {
protected:
    void SetUp() override
    {
        // The date is fixed because ages decide several results: someone born on the first day of
        // 1990 is fifteen here, of 1985 twenty, of 1975 thirty. Moving it shifts the expected
        // heights, asking prices and youth answers.
        database.set_current_date(TQ_DATE(0, 1, 6, 2005, 0));
        for (int32_t i = 0; i < 6; ++i)
            playing_data[i] = append_new<PLAYING_DATA>(database.get_playing_data_table());
        team = append_new<TEAM>(database.get_team_table());
    }

    // A linked player whose playing data is record 0, holding `values`
    // at the indices given.
    std::unique_ptr<ACTUAL_PLAYER> player_with(std::initializer_list<std::pair<int32_t, uint8_t>> values,
        int16_t ability = 120)
    {
        // The values go into the fixture's own record 0, not into a copy for this player. Bytes
        // set by an earlier call in the same test therefore stay, and a loop must set again each
        // index it depends on. Two players made this way share one set of attributes.
        auto player = std::make_unique<ACTUAL_PLAYER>();
        player->set_playing_data(playing_data[0]);
        for (const auto& [index, byte] : values)
            playing_data[0]->values[index] = byte;
        player->current_ability = ability;
        return player;
    }

    // A new club whose only team is the fixture's; null when the club
    // refused it.
    CLUB* club_of_the_team()
    {
        // The club and the team are tied from both sides, the team to its container and the club
        // to its list of teams. Tests that only ask who contains a team get by with the first step
        // alone.
        CLUB* club = append_new<CLUB>(database.get_club_table());
        team->set_container(club);
        return club->append_team(team) ? club : nullptr;
    }

    // A personality of middling ambition and loyalty, which moves a score
    // neither way.
    PERSON_DATA* middling_personality()
    {
        PERSON_DATA* personality = append_new<PERSON_DATA>(database.get_person_data_table());
        personality->ambition = 10;
        personality->loyalty = 10;
        return personality;
    }

    // Plain pointers to records appended to the database's tables in SetUp; the fixture does not
    // delete them. Tests compare against them by address to see which record a reference found.
    PLAYING_DATA* playing_data[6] = {};
    TEAM* team = nullptr;
};

} // namespace

// [SECTION] The stream body

TEST_F(ACTUAL_PLAYER_TEST, reads_the_hand_written_block_and_writes_it_back)
{
    // The newest layout is used so that what is read can be compared byte for byte with what is
    // written, since a save uses the newest layout whatever version was loaded.
    const BYTES bytes = whole_bytes(299);
    auto player = read_to_its_end(bytes);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->home_reputation, 3000);
    EXPECT_EQ(player->current_reputation, 4000);
    EXPECT_EQ(player->world_reputation, 5000);
    EXPECT_EQ(player->current_ability, 150);
    EXPECT_EQ(player->potential_ability, 180);
    EXPECT_EQ(player->extra_id, 0x11223344u);
    EXPECT_EQ(player->value, 750000);
    EXPECT_EQ(player->level_twenty, 12);
    EXPECT_EQ(player->carried_byte_2, 0x33);
    EXPECT_EQ(player->condition_secondary, 9000);
    EXPECT_EQ(player->condition_tertiary, 500);
    EXPECT_EQ(player->condition_primary, 8000);
    EXPECT_EQ(player->player_byte, 0x44);
    EXPECT_EQ(player->carried_word_1, 0x5555);
    EXPECT_EQ(player->carried_word_2, 0x6666);
    EXPECT_EQ(player->carried_byte_1, 0x77);
    EXPECT_EQ(player->detail_check_flag, 1);
    EXPECT_EQ(player->weight, 75);
    EXPECT_EQ(player->height, 185);
    EXPECT_EQ(player->carried_byte_3, 0x88);
    EXPECT_EQ(player->carried_signed_1, -2);
    EXPECT_EQ(player->carried_signed_2, 0x0102);
    EXPECT_EQ(player->extra_amount, 0x99u);
    EXPECT_EQ(player->get_training().position_trainings.get_count(), 1);
    EXPECT_EQ(player->get_training().training_byte, 7);
    // The second end date is the last thing in the training record, so a right day here also shows
    // that the training bytes before it were read with the right lengths.
    EXPECT_EQ(player->get_training().second_end_date.get_day_of_year(), 4);
    EXPECT_EQ(player->status_flags, 0x05);
    EXPECT_EQ(player->carried_id, 0x0BADF00Du);
    EXPECT_EQ(player->preferred_moves, 0x0102030405060708ULL);
    ASSERT_NE(player->get_career_totals(false), nullptr);
    EXPECT_EQ(player->get_career_totals(false)[7], 8);
    EXPECT_NE(player->get_injuries_and_bans(), nullptr);
    // The file announces three slots but one is empty, so two counters remain and the type 3
    // counter moves up to index 1. The size is asserted rather than expected because the lines
    // below index the list.
    ASSERT_EQ(player->get_booking_counts().size(), 2u) << "the empty slot adds nothing";
    EXPECT_EQ(player->get_booking_counts()[0]->get_type_code(), 1);
    EXPECT_EQ(static_cast<PLAYER_BOOKING_COUNT_POINTS*>(player->get_booking_counts()[0])->points, 40);
    EXPECT_EQ(player->get_booking_counts()[1]->get_type_code(), 3);
    EXPECT_EQ(player->get_booking_counts()[1]->second_count, 6);
    ASSERT_NE(player->get_form(), nullptr);
    EXPECT_EQ(player->get_unique_id(), 4321);

    BYTES_STREAM out;
    ASSERT_TRUE(write_record(*player, out, CLASS_BYTE_USE::WRITTEN, RECORD_FILE::SERVER));
    // What is expected is put together from the input: the class byte, the block with its booking
    // counts adjusted, then the person parts unchanged.
    BYTES expected { PERSON::CLASS_ACTUAL_PLAYER };
    BYTES block = block_bytes(299);
    // The empty booking slot read is not kept: the count drops to 2.
    const size_t booking_at = block.size() - BOOKING_COUNTS_FROM_END;
    ASSERT_EQ(block[booking_at], 3);
    block[booking_at] = 2;
    // The empty slot stands 7 bytes past the start of the counts: one count byte and the six bytes
    // of the first counter. Its single type byte is removed, as it has no body.
    block.erase(block.begin() + std::ptrdiff_t(booking_at) + 7);
    expected.insert(expected.end(), block.begin(), block.end());
    const BYTES rest = person_parts_bytes(299);
    expected.insert(expected.end(), rest.begin(), rest.end());
    EXPECT_EQ(out.bytes, expected);
}

// A file of the other byte order: every multi-byte field of the block,
// the training and the stored-person part (references made lopsided, so
// that a reversed word cannot pass for itself) reads back as written.
TEST_F(ACTUAL_PLAYER_TEST, a_swapped_stream_reads_back_every_field_a_swapped_write_wrote)
{
    // The first pass reads the older layout, the second the newest. Both are written in the
    // newest, so the older pass also covers fields that the file lacked and that have to survive
    // with their defaults.
    for (uint16_t version : { 206, 299 }) {
        SCOPED_TRACE(version);
        database.set_file_version(version);
        BYTES bytes = whole_bytes(version);
        // The first, second and common name indices open the person part.
        const size_t names_at = block_bytes(version).size();
        // The references are otherwise 0xFFFFFFFF, which reads the same in either byte order.
        // Bytes 1 to 12 give the three names values such as 0x04030201 that change when reversed.
        // The player is never linked here, so it does not matter that no such names exist.
        for (size_t i = 0; i < 12; ++i)
            bytes[names_at + i] = uint8_t(i + 1);
        auto player = read(bytes);
        ASSERT_NE(player, nullptr);
        BYTES_STREAM native;
        ASSERT_TRUE(write_record(*player, native, CLASS_BYTE_USE::WRITTEN, RECORD_FILE::SERVER));

        BYTES_STREAM swapped_out;
        swapped_out.set_swapped(true);
        ASSERT_TRUE(write_record(*player, swapped_out, CLASS_BYTE_USE::WRITTEN, RECORD_FILE::SERVER));
        // Swapping reorders bytes without adding any, so the lengths must agree while the contents
        // differ. The second check keeps the test from passing when the swapped setting has no
        // effect at all.
        ASSERT_EQ(swapped_out.bytes.size(), native.bytes.size());
        ASSERT_NE(swapped_out.bytes, native.bytes);
        EXPECT_EQ(BYTES(swapped_out.bytes.begin() + 1, swapped_out.bytes.begin() + 3), (BYTES { 0x0B, 0xB8 }))
            << "the home reputation, 3000, big-endian";
        // Written in the newest layout whatever was read.
        database.set_file_version(299);
        // The leading class byte is dropped because read_placed starts at the record's body.
        BYTES_STREAM swapped_in(BYTES(swapped_out.bytes.begin() + 1, swapped_out.bytes.end()));
        swapped_in.set_swapped(true);
        ACTUAL_PLAYER again;
        ASSERT_TRUE(read_placed(again, swapped_in, RECORD_PARTS::WHOLE, &database, 0, -1, RECORD_FILE::SERVER));
        EXPECT_TRUE(swapped_in.at_end());
        EXPECT_EQ(swapped_in.cursor, swapped_in.bytes.size());
        EXPECT_EQ(again.extra_id, 0x11223344u);
        EXPECT_EQ(again.get_training().second_value, 9);
        // Writing the reread player in native order and comparing with the first native write
        // covers every stored field at once. A field swapped on only one of the two sides would
        // come out reversed here.
        BYTES_STREAM rewritten;
        ASSERT_TRUE(write_record(again, rewritten, CLASS_BYTE_USE::WRITTEN, RECORD_FILE::SERVER));
        EXPECT_EQ(rewritten.bytes, native.bytes);
    }
}

// The versions sit at the edges of the gates: 206 and 207 around the preferred moves, 227 just
// before the retired date, 241 just before the extra team, 252 before the new training layout, 272
// before the signed values, 289 and 290 around the height's unit. Reading to the end catches a
// gate that takes too many or too few bytes.
TEST_F(ACTUAL_PLAYER_TEST, every_version_gate_reads_in_step)
{
    struct CASE {
        uint16_t version;
        uint16_t height;
        int16_t first_signed;
        uint64_t moves;
    };
    const CASE cases[] = {
        { 206, 182, 0, 0 },
        { 207, 182, 0, 0x0102030405060708ULL },
        { 227, 182, 0, 0x0102030405060708ULL },
        { 241, 182, 0, 0x0102030405060708ULL },
        { 252, 182, 0, 0x0102030405060708ULL },
        { 272, 182, 0, 0x0102030405060708ULL },
        { 280, 182, -1, 0x0102030405060708ULL },
        { 289, 182, -2, 0x0102030405060708ULL },
        { 290, 185, -2, 0x0102030405060708ULL },
        { 299, 185, -2, 0x0102030405060708ULL },
    };
    for (const CASE& entry : cases) {
        SCOPED_TRACE(entry.version);
        database.set_file_version(entry.version);
        const BYTES bytes = whole_bytes(entry.version);
        auto player = read_to_its_end(bytes);
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->height, entry.height);
        EXPECT_EQ(player->carried_signed_1, entry.first_signed);
        EXPECT_EQ(player->preferred_moves, entry.moves);
        EXPECT_EQ(player->get_unique_id(), 4321);
        link(*player);
        // The extra team is an index of 0 from version 242, which finds the fixture's team. Older
        // files have no such field, and the player must then come out with none instead of
        // defaulting to record 0.
        EXPECT_EQ(player->get_extra_team(), entry.version >= 242 ? team : nullptr);
    }
}

TEST_F(ACTUAL_PLAYER_TEST, a_height_of_zero_stays_zero_in_inch_files)
{
    database.set_file_version(289);
    BYTES bytes = whole_bytes(289);
    // The sum walks the fields in front of the height and comes to 39. Only the low byte needs
    // clearing, because 72 leaves the high byte at 0. A change to the fields before the height has
    // to be followed here.
    bytes[2 * 5 + 4 * 3 + 2 + 2 * 3 + 1 + 2 + 2 + 1 + 1 + 2] = 0;
    auto player = read(bytes);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->height, 0);
}

// Without the server part the body is just the short field and the identity. Writing it as a main
// file must give the same bytes back behind the class byte, so no default player block may slip
// into the output.
TEST_F(ACTUAL_PLAYER_TEST, a_client_file_holds_no_player_block)
{
    const BYTES bytes = person_parts_bytes(299, /*server=*/false);
    auto player = read_to_its_end(bytes, false);
    ASSERT_NE(player, nullptr);
    BYTES_STREAM out;
    ASSERT_TRUE(write_record(*player, out, CLASS_BYTE_USE::WRITTEN, RECORD_FILE::MAIN));
    BYTES expected { PERSON::CLASS_ACTUAL_PLAYER };
    expected.insert(expected.end(), bytes.begin(), bytes.end());
    EXPECT_EQ(out.bytes, expected);
}

// A part of the player block marked as there by another byte than 1 (the
// career totals, the injuries and bans, the form) is read, and a save
// writes 1: the load says so, and what was saved reads and saves the same
// again without a word.
TEST_F(ACTUAL_PLAYER_TEST, a_part_marked_by_another_byte_than_1_is_read_and_told)
{
    // Each mark counted from the booking counts: the injuries' stands
    // before the holder's empty body (no injuries, no bans, no extra
    // data), the career totals' before the eight totals and the injuries'
    // mark, and the form's after the 17 bytes of the counts.
    const size_t booking_at = block_bytes(299).size() - BOOKING_COUNTS_FROM_END;
    struct PART {
        const char* what;
        size_t mark_at;
        MENDED_VALUE told_as;
        bool (*is_there)(ACTUAL_PLAYER&);
    };
    const PART parts[] = {
        { "the career totals", booking_at - 4 - 16 - 1, MENDED_VALUE::PERSON_PRESENCE_FLAG,
            [](ACTUAL_PLAYER& player) { return player.get_career_totals(/*create=*/false) != nullptr; } },
        { "the injuries and bans", booking_at - 4, MENDED_VALUE::INJURY_PRESENCE_FLAG,
            [](ACTUAL_PLAYER& player) { return player.get_injuries_and_bans() != nullptr; } },
        { "the form", booking_at + 17, MENDED_VALUE::PERSON_PRESENCE_FLAG,
            [](ACTUAL_PLAYER& player) { return player.get_form() != nullptr; } },
    };
    auto as_marked_by_1 = read_to_its_end(whole_bytes(299));
    ASSERT_NE(as_marked_by_1, nullptr);
    const BYTES saved_as_marked_by_1 = written(*as_marked_by_1);
    struct MARK {
        uint8_t mark;
        uint32_t told;
    };
    // The row with mark 1 is the control: an ordinary mark must add nothing to the count, while 2
    // and 255 each add one.
    const MARK marks[] = { { 2, 1 }, { 255, 1 }, { 1, 0 } };
    for (const PART& part : parts) {
        for (const MARK& m : marks) {
            SCOPED_TRACE(testing::Message() << part.what << " marked by " << int(m.mark));
            BYTES bytes = whole_bytes(299);
            ASSERT_EQ(bytes[part.mark_at], 1);
            bytes[part.mark_at] = m.mark;
            // The counts belong to the database and keep growing through the loops, and two of the
            // parts share one kind of mended value. Each round therefore compares with the count
            // it started from.
            const auto told = [&] { return database.get_mended_values().count_of(part.told_as); };
            const uint32_t told_before = told();
            auto player = read_to_its_end(bytes);
            ASSERT_NE(player, nullptr);
            EXPECT_TRUE(part.is_there(*player));
            EXPECT_EQ(told() - told_before, m.told);
            const BYTES saved = written(*player);
            EXPECT_EQ(saved, saved_as_marked_by_1);
            // The save carries a class byte that the reader does not expect, hence the range from
            // the second byte on.
            auto again = read_to_its_end(BYTES(saved.begin() + 1, saved.end()));
            ASSERT_NE(again, nullptr);
            EXPECT_EQ(written(*again), saved);
            EXPECT_EQ(told() - told_before, m.told) << "what was saved holds nothing to tell";
        }
    }
}

// Each shorter prefix of a valid record must be refused, in the layout with the longer training
// record and the fewest gates as well as in the newest one. A fresh player is made for each
// attempt so that nothing read from one prefix carries over to the next.
TEST_F(ACTUAL_PLAYER_TEST, every_truncation_fails)
{
    for (uint16_t version : { 206, 299 }) {
        database.set_file_version(version);
        const BYTES bytes = whole_bytes(version);
        SCOPED_TRACE(testing::Message() << "version " << version);
        expect_every_prefix_refused(bytes, [&](BYTES_STREAM& stream) {
            ACTUAL_PLAYER player;
            return read_placed(player, stream, RECORD_PARTS::WHOLE, &database, 0, -1, RECORD_FILE::SERVER);
        });
    }
}

TEST_F(ACTUAL_PLAYER_TEST, every_failed_write_is_reported_the_form_included)
{
    auto player = read(whole_bytes(299));
    ASSERT_NE(player, nullptr);
    // The form in the bytes is empty, so its nested writers would not run. A team form with one
    // match and an attribute history are added to make the limited stream run out inside them as
    // well.
    auto* team_form = new PLAYER_TEAM_FORM;
    team_form->append(new PLAYER_MATCH_FORM);
    ASSERT_TRUE(player->get_form()->append(team_form));
    player->get_form()->set_attribute_history(new PLAYER_ATTRIBUTE_HISTORY);
    // A first write with enough room gives the full length. Every smaller size is then tried and
    // must be reported as a failure.
    BYTES_STREAM whole;
    ASSERT_TRUE(write_record(*player, whole, CLASS_BYTE_USE::WRITTEN, RECORD_FILE::SERVER));
    expect_every_short_room_refused(whole.bytes.size(), [&](BYTES_STREAM& stream) {
        return write_record(*player, stream, CLASS_BYTE_USE::WRITTEN, RECORD_FILE::SERVER);
    });
}

TEST_F(ACTUAL_PLAYER_TEST, a_booking_type_without_a_counter_fails_the_read)
{
    BYTES bytes = whole_bytes(299);
    const size_t booking_at = block_bytes(299).size() - BOOKING_COUNTS_FROM_END;
    ASSERT_EQ(bytes[booking_at], 3);
    // The byte after the count is the type of the first counter. Type 5 has no counter class,
    // unlike 255, which the reader accepts as an empty slot.
    bytes[booking_at + 1] = 5;
    EXPECT_EQ(read(bytes), nullptr) << "its body's length is unknown: the stream cannot stay in step";
}

TEST_F(ACTUAL_PLAYER_TEST, a_form_without_a_database_fails_rather_than_skipping)
{
    // The block is complete, so the refusal comes from the null database and not from a short
    // stream. The form's mark is 1 in these bytes, which is what makes the reader need a database.
    const BYTES bytes = block_bytes(299);
    BYTES_STREAM stream(bytes);
    RECORD_READER reader(stream, 299, RECORD_FILE::SERVER, /*database=*/nullptr);
    ACTUAL_PLAYER player;
    EXPECT_FALSE(player.read_player_block(reader));
}

// The factory returns a base pointer, and the conversions have to lead back to the same object.
// Comparing addresses in the last check shows that the base query hands out the player's own
// training record and not a copy.
TEST_F(ACTUAL_PLAYER_TEST, create_person_makes_an_actual_player_from_class_byte_two)
{
    std::unique_ptr<PERSON> person(create_person(PERSON::CLASS_ACTUAL_PLAYER));
    ASSERT_NE(person, nullptr);
    ASSERT_NE(person->as_actual_player(), nullptr);
    EXPECT_TRUE(person->is_player());
    EXPECT_NE(person->as_player(), nullptr);
    EXPECT_NE(person->as_actual_person(), nullptr);
    EXPECT_EQ(person->get_player_training(), &person->as_actual_player()->get_training());
}

// [SECTION] Linking

TEST_F(ACTUAL_PLAYER_TEST, playing_data_links_by_index_or_its_low_bits_and_borrows_none)
{
    struct CASE {
        uint32_t index;
        int32_t expected;
    };
    // The fixture holds six playing data records, so 3 is found directly. The second index is out
    // of range, but its low 20 bits are 5, which is in range. For 1000 the low bits are still
    // 1000, and for 0xFFFFFFFF they are 1048575, so neither finds a record.
    const CASE cases[] = {
        { 3, 3 },
        { (1u << 20) | 5u, 5 },   // out of range: the low 20 bits
        { 0xFFFFFFFF, -1 },       // none: no other player's record is taken
        { 1000, -1 },
    };
    for (const CASE& entry : cases) {
        SCOPED_TRACE(entry.index);
        const BYTES block = block_bytes(299, entry.index);
        auto player = read(BYTE_BUILDER().append(block).append(person_parts_bytes(299)).bytes);
        ASSERT_NE(player, nullptr);
        link(*player);
        EXPECT_EQ(player->get_playing_data(), entry.expected < 0 ? nullptr : playing_data[entry.expected]);
        // A linked player answers at least 1 on the scale of twenty, so 0 here can only mean that
        // there is no playing data.
        EXPECT_EQ(player->get_attribute(60, true, false), entry.expected < 0 ? 0 : 1);
        BYTES_STREAM out;
        RECORD_WRITER writer(out, RECORD_FILE::SERVER);
        ASSERT_TRUE(player->write_player_block(writer));
        // write_player_block writes no class byte, so the index starts at byte 10, after the five
        // words. It is put together from the low byte up, in the order of the native stream.
        const uint32_t written = uint32_t(out.bytes[10]) | uint32_t(out.bytes[11]) << 8
            | uint32_t(out.bytes[12]) << 16 | uint32_t(out.bytes[13]) << 24;
        EXPECT_EQ(written, entry.expected < 0 ? entry.index : uint32_t(entry.expected))
            << "an index that finds nothing is kept";
    }
}

// Uses its own database, whose playing data table is left empty, because the fixture would fill
// it. An index that finds nothing does not make linking fail; the player simply has no record, and
// each of the attribute queries must cope with the null pointer.
TEST(ACTUAL_PLAYER, without_playing_data_records_the_player_has_none_and_answers_zero)
{
    DATABASE database;
    database.create_tables();
    database.set_file_version(299);
    BYTES_STREAM stream(BYTE_BUILDER().append(block_bytes(299, 5)).append(person_parts_bytes(299)).bytes);
    ACTUAL_PLAYER player;
    ASSERT_TRUE(read_placed(player, stream, RECORD_PARTS::WHOLE, &database, 0, -1, RECORD_FILE::SERVER));
    database.set_reference_mode(PEOPLE_FILE_REFERENCE_PASS);
    EXPECT_TRUE(player.link_references(RECORD_LINKER(&database, RECORD_FILE::SERVER), RECORD_PARTS::WHOLE));
    EXPECT_EQ(player.get_playing_data(), nullptr);
    EXPECT_EQ(player.get_attribute(40, true, false), 0);
    EXPECT_EQ(player.get_goalkeeper_rating(), 0);
    EXPECT_EQ(player.get_position_mask(1), 0);
    EXPECT_EQ(player.get_playing_data_flag_byte(), 0);
}

// [SECTION] Take-over

TEST_F(ACTUAL_PLAYER_TEST, taking_over_copies_the_block_and_moves_the_sub_records)
{
    auto other = read(whole_bytes(299));
    ASSERT_NE(other, nullptr);
    link(*other);
    other->runtime_word = 17;
    other->set_runtime_link(23);
    // The address of the database only stands in for a fog data entry: the test counts the entries
    // and never reads through the pointer. Both lists are emptied at the end, before the two
    // players are destroyed.
    FOG_DATA* fog = reinterpret_cast<FOG_DATA*>(&database);
    other->get_fog_data().push_back(fog);
    // The addresses are noted before the take-over. Finding the same ones in the new owner, and
    // null in the old one, tells a move from a copy and leaves each object with a single owner.
    PLAYER_FORM* form = other->get_form();
    PLAYER_INJURIES_AND_BANS* holder = other->get_injuries_and_bans();

    ACTUAL_PLAYER player;
    // The taking player starts with a form and a counter of its own, so the test also covers
    // replacing them. Merging would give three counters instead of two.
    player.set_form(new PLAYER_FORM);
    player.add_booking_count(create_booking_count(0));
    player.take_over_from(*other);

    EXPECT_EQ(player.value, 750000);
    EXPECT_EQ(player.world_reputation, 5000);
    EXPECT_EQ(player.condition_primary, 8000);
    EXPECT_EQ(player.runtime_word, 17);
    EXPECT_EQ(player.runtime_link, 23);
    EXPECT_EQ(player.carried_signed_1, -2);
    EXPECT_EQ(player.preferred_moves, 0x0102030405060708ULL);
    EXPECT_EQ(player.get_playing_data(), playing_data[1]);
    EXPECT_EQ(player.get_extra_team(), team);
    EXPECT_EQ(player.get_unique_id(), 4321) << "the stored-person part follows";
    EXPECT_EQ(player.get_form(), form);
    EXPECT_EQ(other->get_form(), nullptr);
    EXPECT_EQ(player.get_injuries_and_bans(), holder);
    EXPECT_EQ(other->get_injuries_and_bans(), nullptr);
    ASSERT_EQ(player.get_booking_counts().size(), 2u) << "this player's own counter went";
    EXPECT_TRUE(other->get_booking_counts().empty());
    EXPECT_EQ(player.get_training().position_trainings.get_count(), 1);
    EXPECT_EQ(other->get_training().position_trainings.get_count(), 0);
    EXPECT_EQ(player.get_training().training_byte, 7);
    ASSERT_EQ(player.get_fog_data().size(), 1u);
    EXPECT_EQ(other->get_fog_data().size(), 1u) << "fog data is shared, not moved";
    ASSERT_NE(player.get_career_totals(false), nullptr);
    EXPECT_EQ(player.get_career_totals(false)[0], 1);
    other->get_fog_data().clear();
    player.get_fog_data().clear();
}

// A plain person has no player block to give. The person part, seen in the unique id, is still
// taken over, while value and ability keep what they held.
TEST_F(ACTUAL_PLAYER_TEST, taking_over_from_a_person_who_is_no_player_keeps_the_block)
{
    ACTUAL_PERSON other;
    other.set_unique_id(99);
    ACTUAL_PLAYER player;
    player.value = 1234;
    player.current_ability = 77;
    player.take_over_from(other);
    EXPECT_EQ(player.value, 1234);
    EXPECT_EQ(player.current_ability, 77);
    EXPECT_EQ(player.get_unique_id(), 99);
}

// [SECTION] Attributes

TEST_F(ACTUAL_PLAYER_TEST, attributes_read_by_their_class)
{
    struct CASE {
        int8_t index;
        uint8_t byte;
        int8_t scaled;
        int8_t clamped;
        int8_t raw;
    };
    // The scaled column runs from 1 to 20, about a fifth of the byte rounded to the nearest: 8 / 5
    // = 1.6 gives 2 and 7 / 5 = 1.4 gives 1. Bytes count as signed, so 200 is -56 and falls to the
    // bottom. Relative indices are added to a base from the ability: 62 for 120, so 15 gives 77
    // and -56 gives 6.
    const CASE cases[] = {
        { 60, 0, 1, 1, 0 },             // absolute below the range
        { 60, 120, 20, 100, 120 },      // absolute above it
        { 60, 200, 1, 1, -56 },         // a negative byte
        { 60, 100, 20, 100, 100 },
        { 60, 8, 2, 8, 8 },
        { 60, 7, 1, 7, 7 },
        { 33, 50, 10, 50, 50 },         // "Penalties" is absolute
        { 40, 15, 15, 77, 15 },         // relative: offset from ability 120
        { 77, uint8_t(-80), 1, 5, -80 },
        { 78, 200, 1, 6, -56 },
        { 5, 13, 13, 13, 13 },          // position ratings as stored
    };
    for (const CASE& entry : cases) {
        SCOPED_TRACE(testing::Message() << int32_t(entry.index) << " holding " << int32_t(entry.byte));
        auto player = player_with({ { entry.index, entry.byte } });
        EXPECT_EQ(player->get_attribute(entry.index, true, false), entry.scaled);
        EXPECT_EQ(player->get_attribute(entry.index, false, true), entry.clamped);
        EXPECT_EQ(player->get_attribute(entry.index, false, false), entry.raw);
    }
}

TEST_F(ACTUAL_PLAYER_TEST, attribute_codes_name_their_indices)
{
    // Index 25 is relative, so its 20 is added to the 62 that ability 120 gives: 82 is 16 on the
    // scale of twenty. Codes run from 0 to 46, and a code outside them answers -1, which no scaled
    // attribute can be.
    auto player = player_with({ { 33, 100 }, { 37, 0 }, { 75, 50 }, { 25, 20 } });
    EXPECT_EQ(player->get_attribute_by_code(19, true, false), 20) << "code 19 is Penalties, absolute";
    EXPECT_EQ(player->get_attribute_by_code(0, false, true), 62) << "code 0 is index 37, relative";
    EXPECT_EQ(player->get_attribute_by_code(46, false, true), 50);
    EXPECT_EQ(player->get_attribute_by_code(11, true, false), 16);
    EXPECT_EQ(player->get_attribute_by_code(47, true, false), -1);
    EXPECT_EQ(player->get_attribute_by_code(-1, true, false), -1);
}

TEST_F(ACTUAL_PLAYER_TEST, ratings_and_determination_read_their_positions)
{
    // Each position holds a different number, so a getter that reads a neighbouring index fails.
    // These ratings come back as stored, while determination is an absolute attribute and 100
    // becomes 20.
    auto player = player_with({ { 0, 18 }, { 8, 3 }, { 9, 4 }, { 12, 6 }, { 24, 9 }, { 76, 100 } });
    playing_data[0]->flag_byte = 0x42;
    EXPECT_EQ(player->get_goalkeeper_rating(), 18);
    EXPECT_EQ(player->get_free_role_rating(), 3);
    EXPECT_EQ(player->get_right_side_rating(), 4);
    EXPECT_EQ(player->get_left_back_rating(), 6);
    EXPECT_EQ(player->get_wing_back_right_rating(), 9);
    EXPECT_EQ(player->get_playing_data_flag_byte(), 0x42);
    EXPECT_EQ(player->get_determination(), 20);
}

TEST_F(ACTUAL_PLAYER_TEST, player_rating_follows_ability_and_offset)
{
    struct CASE {
        int16_t ability;
        int8_t offset;
        int32_t twenty;
        int32_t hundred;
    };
    // The rows fit ability / 2 + 2 plus the offset, held between 5 and 100: 40 gives 22, 120 with
    // 15 gives 77, 120 with -80 falls to 5, and 200 would give 102 but stops at 100. The scale of
    // twenty follows from that result, 22 becoming 4.
    const CASE cases[] = {
        { 120, 15, 15, 77 },
        { 120, -80, 1, 5 },
        { 0, 0, 1, 5 },
        { 200, 100, 20, 100 },
        { 200, 0, 20, 100 },
        { 40, 0, 4, 22 },
    };
    for (const CASE& entry : cases) {
        ACTUAL_PLAYER player;
        player.current_ability = entry.ability;
        EXPECT_EQ(player.get_player_rating(entry.offset, true), entry.twenty) << entry.ability;
        EXPECT_EQ(player.get_player_rating(entry.offset, false), entry.hundred) << entry.ability;
    }
}

// [SECTION] Abilities and reputations

TEST(ACTUAL_PLAYER, ability_and_level_setters_clamp)
{
    ACTUAL_PLAYER player;
    // Abilities are held to 0..200, the level to 0..20 and the home reputation to 1..10000. The
    // lower end of the reputation is 1, so even an asked 0 is raised.
    const std::pair<int16_t, int16_t> abilities[] = { { -5, 0 }, { 0, 0 }, { 150, 150 }, { 201, 200 }, { 32000, 200 } };
    for (const auto& [asked, stored] : abilities) {
        player.set_current_ability(asked);
        player.set_potential_ability(asked);
        EXPECT_EQ(player.get_current_ability(), stored);
        EXPECT_EQ(player.get_potential_ability(), stored);
    }
    // The level is taken as a signed byte: 255 is -1.
    const std::pair<int32_t, int32_t> levels[] = {
        { -1, 0 }, { 0, 0 }, { 13, 13 }, { 21, 20 }, { 127, 20 }, { 255, 0 },
    };
    for (const auto& [asked, stored] : levels) {
        player.set_level_twenty(asked);
        EXPECT_EQ(player.get_level_twenty(), stored) << asked;
    }
    const std::pair<int16_t, int16_t> home[] = { { 0, 1 }, { -7, 1 }, { 5000, 5000 }, { 12000, 10000 } };
    for (const auto& [asked, stored] : home) {
        player.set_home_reputation(asked);
        EXPECT_EQ(player.get_home_reputation(), stored);
    }
}

TEST(ACTUAL_PLAYER, world_reputation_is_capped_by_ability)
{
    struct CASE {
        int16_t ability;
        int16_t asked;
        int16_t stored;
    };
    // The cap is a quarter of the squared ability: 150 * 150 / 4 = 5625. It never passes 10000 or
    // falls below 1, and a smaller request such as 3000 is kept. At 400 the square is 160000, so a
    // 16-bit product would give a wrong cap.
    const CASE cases[] = {
        { 150, 9000, 5625 },
        { 0, 9000, 1 },
        { 200, 12000, 10000 },
        { 150, 3000, 3000 },
        { 400, 15000, 10000 },  // a square beyond 16 bits
    };
    for (const CASE& entry : cases) {
        ACTUAL_PLAYER player;
        player.current_ability = entry.ability;
        player.set_world_reputation(entry.asked);
        EXPECT_EQ(player.get_world_reputation(), entry.stored) << entry.ability << " asked " << entry.asked;
    }
}

TEST(ACTUAL_PLAYER, current_reputation_rises_by_a_quarter_above_the_cap)
{
    ACTUAL_PLAYER player;
    player.current_ability = 40;
    player.current_reputation = 2000;
    EXPECT_EQ(player.get_reputation_cap(), 2000) << "max(400, 2000) and at least 1750";
    // With a world reputation of 4000 the cap is a quarter more, 5000. Asking for 8000 from 2000
    // goes beyond it, so only a quarter of the rise is granted: 2000 + 6000 / 4 = 3500.
    player.world_reputation = 4000;
    EXPECT_EQ(player.get_reputation_cap(), 5000);
    player.set_current_reputation(8000);
    EXPECT_EQ(player.get_current_reputation(), 3500);
    player.set_current_reputation(1000);
    EXPECT_EQ(player.get_current_reputation(), 1000) << "a fall is stored as asked";
    player.set_current_reputation(-5);
    EXPECT_EQ(player.get_current_reputation(), 1);

    // An ability of 40 alone would give 40 * 40 / 4 = 400, so the answer shows the floor of 1750.
    ACTUAL_PLAYER lowly;
    lowly.current_ability = 40;
    EXPECT_EQ(lowly.get_reputation_cap(), 1750);
}

TEST_F(ACTUAL_PLAYER_TEST, the_cap_reaches_towards_a_strong_competition_computed_wide)
{
    CLUB* club = club_of_the_team();
    ASSERT_NE(club, nullptr);
    team->reputation = 3000;
    COMP* comp = append_new<COMP>(database.get_comp_table());
    team->set_competition(comp, 0);

    struct CASE {
        uint16_t comp_reputation;
        int32_t cap;
    };
    // In the notes n is 500 times the competition's reputation and c is the ability's share, 100 *
    // 100 / 4 = 2500. Where n is higher, the cap moves halfway to n and then halfway to the team's
    // 3000. The world reputation of 1000 is kept low so that its own share, 1250, does not decide.
    const CASE cases[] = {
        { 10, 3375 },   // n 5000: (2500 + 5000) / 2 = 3750, still below: (3750 + 3000) / 2
        { 1, 2500 },    // n 500 below c 2500
        { 70, 10000 },  // n 35000, beyond 16 bits: 18750, then 10875, clamped
        { 0, 2500 },
    };
    for (const CASE& entry : cases) {
        comp->reputation = entry.comp_reputation;
        ACTUAL_PLAYER player;
        player.set_club_team(team);
        player.current_ability = 100;
        player.world_reputation = 1000;
        EXPECT_EQ(player.get_reputation_cap(), entry.cap) << entry.comp_reputation;
    }
}

TEST_F(ACTUAL_PLAYER_TEST, team_type_with_an_owner_prefers_the_club_team)
{
    CLUB* club = append_new<CLUB>(database.get_club_table());
    team->set_container(club);
    team->team_type = 2;
    TEAM* national_team = append_new<TEAM>(database.get_team_table());
    national_team->set_container(club);
    national_team->team_type = 5;
    CLUB* other = append_new<CLUB>(database.get_club_table());

    // The teams are added one at a time so that each answer has one cause: -1 with no team, the
    // national team's type when it alone belongs to the club, then the club team's type once both
    // do. A club that contains neither still gives -1.
    ACTUAL_PLAYER player;
    EXPECT_EQ(player.get_team_type_with(club), -1);
    player.set_national_team(national_team);
    EXPECT_EQ(player.get_team_type_with(club), 5);
    player.set_club_team(team);
    EXPECT_EQ(player.get_team_type_with(club), 2);
    EXPECT_EQ(player.get_team_type_with(other), -1);
}

// [SECTION] Value

TEST_F(ACTUAL_PLAYER_TEST, value_answers_zero_without_a_club_team)
{
    ACTUAL_PLAYER player;
    // The stored value is kept even while get_value answers 0, and it shows again once there is a
    // club team. Code that needs the raw figure has to use get_stored_value.
    player.set_value(640000);
    EXPECT_EQ(player.get_stored_value(), 640000);
    EXPECT_EQ(player.get_value(), 0);
    player.set_club_team(team);
    EXPECT_EQ(player.get_value(), 640000);
    EXPECT_FLOAT_EQ(player.get_value_multiplier(3), 1.0f);
}

TEST_F(ACTUAL_PLAYER_TEST, a_recomputed_value_is_the_valuation_of_the_player)
{
    auto player = player_with({}, 150);
    player->potential_ability = 170;
    player->world_reputation = 6000;
    // Asking for -1 makes the player work out the value instead of storing it. The last argument
    // is integer arithmetic on the fields set above: 80 + 28 + 50 = 158. The player has no club
    // team, which is why the club is null and the valuation runs without a contract.
    const int32_t expected = calculate_player_value(*player, static_cast<const CLUB*>(nullptr),
        /*value_without_contract=*/true, int16_t(6000 / 75 + 170 / 6 + 150 / 3));
    player->set_value(-1);
    EXPECT_EQ(player->get_stored_value(), expected);
}

namespace {

// A player whose current contract the test gives: the person's contract
// queries come with a later part of the program.
class CONTRACTED_PLAYER : public ACTUAL_PLAYER {
public:
    // Returns whatever the test points it at and does not own it. The tests declare the contract
    // before the player, so it outlives the player that refers to it.
    CONTRACT* get_current_contract() const override { return contract; }
    CONTRACT* contract = nullptr;
};

} // namespace

TEST_F(ACTUAL_PLAYER_TEST, asking_price_scales_the_value_by_the_score)
{
    FULL_CONTRACT contract;
    CONTRACTED_PLAYER player;
    player.set_club_team(team);
    player.set_person_data(middling_personality());
    player.set_date_of_birth(TQ_DATE(0, 1, 1, 1975, 0));
    EXPECT_EQ(player.calculate_asking_price(), 0) << "no contract, no price";
    player.contract = &contract;

    struct CASE {
        int32_t value;
        uint64_t flags;
        int64_t price;
    };
    // The value is multiplied by 4 up to 500000, and by less above it: 2500000 gives only 6000000.
    // The score then picks the factor, and a higher score means a lower price: 1.75 at 0, 1.1 at
    // 5, 0.95 at 10. At thirty, with a middling personality, only the contract flags move the
    // score.
    const CASE cases[] = {
        { 499999, 0, int64_t(1999996 * 1.75) },       // score 0
        { 500000, 0, int64_t(2000000 * 1.75) },
        { 2500000, 0, int64_t(6000000 * 1.75) },
        { 100000, 2, int64_t(400000 * 1.1) },         // score 5
        { 100000, 1, int64_t(400000 * 0.95) },        // score 10
    };
    for (const CASE& entry : cases) {
        player.value = entry.value;
        contract.contract_flags = entry.flags;
        EXPECT_EQ(player.calculate_asking_price(), entry.price) << entry.value << " flags " << entry.flags;
    }
    // Only the age changes from the first rows, and it takes the score below zero, where the
    // factor rises to 2.5: 400000 becomes 1000000.
    player.set_date_of_birth(TQ_DATE(0, 1, 1, 1990, 0));
    player.value = 100000;
    contract.contract_flags = 0;
    EXPECT_EQ(player.calculate_asking_price(), int64_t(400000 * 2.5)) << "a fifteen-year-old: score -4";
}

TEST_F(ACTUAL_PLAYER_TEST, a_big_club_asks_more_by_squad_status)
{
    CLUB* club = club_of_the_team();
    ASSERT_NE(club, nullptr);
    team->team_type = 0;
    PERSON_DATA* personality = middling_personality();
    FULL_CONTRACT contract;
    contract.status_score = 1;
    CONTRACTED_PLAYER player;
    player.contract = &contract;
    player.set_club_team(team);
    player.set_person_data(personality);
    player.set_date_of_birth(TQ_DATE(0, 1, 1, 1975, 0));
    player.value = 100000;
    // The price before any addition for squad status, 700000. Each row multiplies it once, so
    // squad status 1 gives 840000.
    const int64_t base = int64_t(400000 * 1.75);

    struct CASE {
        uint16_t reputation;
        int8_t status_score;
        uint8_t squad_status;
        double factor;
    };
    // The club's main team has no human manager: the team check fails.
    const CASE cases[] = {
        { 6000, 1, 1, 1.2 },
        { 6000, 1, 2, 1.2 },
        { 6000, 1, 3, 1.15 },
        { 6000, 1, 9, 1.1 },
        { 5750, 1, 1, 1.0 },   // not above 5750
        { 6000, 0, 1, 1.0 },   // no status score
    };
    for (const CASE& entry : cases) {
        team->reputation = entry.reputation;
        contract.status_score = entry.status_score;
        contract.squad_status = entry.squad_status;
        // The product is made in double and cut to a whole number. As 1.15 has no exact binary
        // form, a price written out by hand could be off by one, so the expected figure is
        // computed.
        const int64_t expected = entry.factor == 1.0 ? base : int64_t(double(base) * entry.factor);
        EXPECT_EQ(player.calculate_asking_price(), expected)
            << entry.reputation << " " << int32_t(entry.status_score) << " " << int32_t(entry.squad_status);
    }
}

// [SECTION] Conditions, height and weight

TEST(ACTUAL_PLAYER, conditions_answer_levels_and_percentages)
{
    ACTUAL_PLAYER player;
    // A new player is fully fit: 10000 is the top of the stored scale and reads as 100 percent.
    EXPECT_EQ(player.get_primary_condition(true, false), 100);
    EXPECT_EQ(player.get_overall_condition(false), 10000);
    player.condition_primary = 7000;
    player.condition_secondary = 3500;
    player.condition_tertiary = 42;
    EXPECT_EQ(player.get_primary_condition(false, true), 7000);
    EXPECT_EQ(player.get_primary_condition(true, true), 70);
    EXPECT_EQ(player.get_secondary_condition(true, false), 35);
    // The primary condition weighs six times the secondary one: (42000 + 3500) / 7 = 6500, or 65
    // percent. The tertiary condition takes no part in it.
    EXPECT_EQ(player.get_overall_condition(false), (6 * 7000 + 3500) / 7);
    EXPECT_EQ(player.get_overall_condition(true), 65);
    EXPECT_EQ(player.get_tertiary_condition(true), 42);
}

TEST_F(ACTUAL_PLAYER_TEST, injury_susceptibility_adds_the_lost_condition)
{
    // A byte of 48 is 10 on the scale of twenty. The secondary condition of 6500 lacks 3500 of the
    // full 10000, which adds 3 when the lost condition is counted in.
    auto player = player_with({ { 73, 48 } });
    player->condition_secondary = 6500;
    EXPECT_EQ(player->get_injury_susceptibility(false), 10);
    EXPECT_EQ(player->get_injury_susceptibility(true), 13);
}

TEST_F(ACTUAL_PLAYER_TEST, height_is_generated_once_from_jumping_and_age)
{
    struct CASE {
        uint8_t jumping;
        uint8_t goalkeeping;
        int32_t birth_year;
        int32_t low;
        int32_t high;
    };
    const CASE cases[] = {
        { 100, 1, 1985, 186, 193 },   // jumping 20 at 20
        { 0, 1, 1991, 157, 163 },     // jumping 1 at 14, no goalkeeper: -2
        { 0, 18, 1991, 163, 169 },    // a goalkeeper at 14: -1
        { 60, 1, 1985, 176, 186 },    // jumping 12
    };
    for (const CASE& entry : cases) {
        SCOPED_TRACE(testing::Message() << int32_t(entry.jumping) << " born " << entry.birth_year);
        // The height may fall anywhere between the two bounds, so each case is tried with twenty
        // new players. The second call on the same player must repeat the first answer, since the
        // made height is stored.
        for (int32_t round = 0; round < 20; ++round) {
            auto player = player_with({ { 64, entry.jumping }, { 0, entry.goalkeeping } });
            player->set_date_of_birth(TQ_DATE(0, 1, 1, entry.birth_year, 0));
            const int32_t height = player->get_height();
            EXPECT_GE(height, entry.low);
            EXPECT_LE(height, entry.high);
            EXPECT_EQ(player->get_height(), height) << "kept once made";
        }
    }
}

TEST_F(ACTUAL_PLAYER_TEST, weight_follows_height_and_fitness)
{
    struct CASE {
        uint16_t height;
        uint8_t fitness;
        int32_t weight;
    };
    // The rows fit b * (1.1 - t / 100), cut to a whole number: 56 * 1.1 = 61.6 gives 61, and 56 *
    // 0.91 = 50.96 gives 50. For 180 the 27 cm above 153 become inches, times 2.296, plus 56.2: b
    // is 80 and the weight 88.
    const CASE cases[] = {
        { 153, 100, 50 },   // b 56, t 19
        { 153, 0, 61 },     // b 56, t 0
        { 152, 0, 61 },     // b 56 from the integer branch
        { 180, 0, int32_t(1.1 * int32_t(27 * 0.39370078740157477 * 2.296 + 56.2)) },
    };
    for (const CASE& entry : cases) {
        auto player = player_with({ { 75, entry.fitness }, { 63, entry.fitness } });
        player->height = entry.height;
        EXPECT_EQ(player->get_weight(), entry.weight) << entry.height;
    }
}

// [SECTION] Youth

TEST_F(ACTUAL_PLAYER_TEST, youth_status_needs_the_flag_the_id_and_the_potential)
{
    struct CASE {
        uint16_t flags;
        int32_t unique_id;
        int16_t potential;
        bool expected;
    };
    // The two potentials sit on either side of the limit: 101 gives 126 and passes, 100 gives 125
    // and does not. The last two rows keep a generous potential so that only the missing flag or
    // the unique id can be the reason for the refusal.
    const CASE cases[] = {
        { PERSON::FLAG_YOUTH_STATUS, 1230, 101, true },   // 101 + 60 - 35 = 126
        { PERSON::FLAG_YOUTH_STATUS, 1230, 100, false },
        { 0, 1230, 150, false },
        { PERSON::FLAG_YOUTH_STATUS, 1231, 150, false },
    };
    for (const CASE& entry : cases) {
        ACTUAL_PLAYER player;
        player.set_flags(entry.flags);
        player.set_unique_id(entry.unique_id);
        player.potential_ability = entry.potential;
        player.set_date_of_birth(TQ_DATE(0, 1, 1, 1990, 0));
        EXPECT_EQ(player.get_youth_status_flag(), entry.expected) << entry.unique_id << " " << entry.potential;
        EXPECT_EQ(player.has_youth_status(), entry.expected);
        EXPECT_EQ(player.is_young_with_youth_status(), entry.expected);
        // The same player made ten years older, twenty-five at the fixture's date, is no longer
        // young, whatever the flag says.
        player.set_date_of_birth(TQ_DATE(0, 1, 1, 1980, 0));
        EXPECT_FALSE(player.is_young_with_youth_status());
    }
}

TEST(ACTUAL_PLAYER, status_flags_and_block_accessors)
{
    ACTUAL_PLAYER player;
    EXPECT_EQ(player.extra_id, 0xFFFFFFFFu);
    EXPECT_EQ(player.get_carried_id(), -1);
    EXPECT_EQ(player.get_squad_number_default(), 0);
    EXPECT_FALSE(player.has_player_status_flags());
    // Bit 0x02 is asked about by has_player_status_bit alone; has_player_status_flags needs
    // another bit, here 0x08. clear_player_flag_bit removes 0x02 and leaves 0x08.
    player.set_player_flags(0x02);
    EXPECT_FALSE(player.has_player_status_flags());
    EXPECT_TRUE(player.has_player_status_bit());
    player.set_player_flags(0x0A);
    EXPECT_TRUE(player.has_player_status_flags());
    player.clear_player_flag_bit();
    EXPECT_EQ(player.get_player_flags(), 0x08);
    // The flags go from 0x08 to 0 with an argument of 0x01, so the argument is not the mask of the
    // bits to remove.
    player.clear_player_flags(0x01);
    EXPECT_EQ(player.get_player_flags(), 0);
    EXPECT_EQ(player.get_injuries_and_bans(), nullptr);
    // Asking for the extra data also creates the injuries holder that contains it, which was null
    // a line earlier. The career totals behave alike: false only looks, true creates them with
    // zeros.
    PLAYER_EXTRA_DATA* extra = player.get_or_create_extra_data();
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(player.get_injuries_and_bans()->get_extra_data(), extra);
    EXPECT_EQ(player.get_career_totals(false), nullptr);
    EXPECT_EQ(player.get_career_totals(true)[3], 0);
    player.set_playing_data(nullptr);
    EXPECT_EQ(player.get_playing_data(), nullptr);
}

TEST(ACTUAL_PLAYER, booking_counts_stop_where_the_count_byte_does)
{
    ACTUAL_PLAYER player;
    for (int32_t i = 0; i < ACTUAL_PLAYER::MAXIMUM_BOOKING_COUNTS; ++i)
        ASSERT_TRUE(player.add_booking_count(create_booking_count(0)));
    // The list is full at 127, the largest value of a signed byte. A refused counter stays with
    // the caller, so the unique_ptr keeps it and frees it, while the accepted ones are left to the
    // player.
    std::unique_ptr<PLAYER_BOOKING_COUNT> refused(create_booking_count(1));
    EXPECT_FALSE(player.add_booking_count(refused.get()));
    EXPECT_EQ(player.get_booking_counts().size(), 127u);
}

TEST_F(ACTUAL_PLAYER_TEST, youth_intake_group_by_reputation_and_personality)
{
    PERSON_DATA* personality = append_new<PERSON_DATA>(database.get_person_data_table());
    struct CASE {
        uint16_t world_reputation;
        int8_t ambition;
        int8_t professionalism;
        int8_t loyalty;
        uint8_t group;
    };
    // The rows fit the world reputation plus 25 for each point of ambition, plus 50 for each point
    // that professionalism and loyalty stay below 11: 5000 + 375 + 300 + 300 = 5975. Ambition 0
    // with 11 and 11 adds nothing, so 3249 and 3250 test the edge of group 1 exactly. The last row
    // has the personality for group 2 but too low a total.
    const CASE cases[] = {
        { 100, 20, 1, 1, 0 },       // 100 + 500 + 500 + 500: below 3250
        { 3000, 10, 10, 10, 1 },    // 3000 + 250 + 50 + 50
        { 3249, 0, 11, 11, 0 },
        { 3250, 0, 11, 11, 1 },
        { 5000, 15, 5, 5, 2 },      // 5975
        { 5000, 14, 5, 5, 1 },      // not ambitious enough
        { 5000, 15, 6, 5, 1 },      // too professional
        { 4000, 15, 5, 5, 1 },      // 4975
    };
    for (const CASE& entry : cases) {
        ACTUAL_PLAYER player;
        player.set_person_data(personality);
        personality->ambition = entry.ambition;
        personality->professionalism = entry.professionalism;
        personality->loyalty = entry.loyalty;
        player.world_reputation = entry.world_reputation;
        EXPECT_EQ(player.get_youth_intake_group(), entry.group)
            << entry.world_reputation << " " << int32_t(entry.ambition);
    }
}
