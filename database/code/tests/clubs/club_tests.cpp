/*
 * Checks how a club is read from file bytes, repaired, linked to other records, queried and
 * written back, and tests the club's language entries in the same way. The helpers build a record
 * by hand, the output of `club_part` followed by that of `container_part`, so the expected bytes
 * do not come from the writer under test. `CLUB_DATABASE` reads such bytes at table position 0,
 * and `written` returns what the writer makes of the club, with a class byte in front. Reading
 * leaves references as table indices: tests that need pointers set the database's reference mode
 * first and then call `link_references`. Tests of random results seed the global generator just
 * before the call and then replay its draws.
 */
#include "database/code/records/clubs/club.h"
#include "database/code/tests/database_test_support.h"
#include "database/code/tests/record_bytes.h"

#include "database/code/records/clubs/club_coefficient_history.h"
#include "database/code/records/clubs/club_finance.h"
#include "database/code/records/clubs/club_sponsorship_deal.h"
#include "database/code/database.h"
#include "database/code/files/mended_values.h"
#include "database/code/records/world/language.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/people/person.h"
#include "database/code/records/world/removed_record.h"
#include "database/code/records/clubs/team.h"
#include "database/code/tests/club_test_support.h"
#include "tqos/system/random.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The values of a club's body that the tests vary; the defaults are those
// of a sound server club.
struct CLUB_VALUES {
    // A reference to nothing is stored as 0xFFFFFFFF. The other nation and person fields hold
    // table positions, which turn into pointers only when the club is linked.
    uint32_t nation = 0xFFFFFFFF;
    uint8_t nickname_gender = 1;
    std::u16string nickname = u"The Blues";
    uint8_t second_nickname_gender = 2;
    std::u16string second_nickname = u"Pensioners";
    uint8_t youth_academy = 9;
    uint8_t youth_setup = 8;
    int16_t year_founded = 1905;
    int32_t preserved_long_1 = 77;
    uint8_t professional_status = 1;
    int32_t average_attendance = 20000;
    int32_t minimum_attendance = 5000;
    int32_t maximum_attendance = 30000;
    uint8_t training_facilities = 12;
    // Bits 0 and 3 are set; the 0x08 is what makes `has_flag_bit_3` answer true for the club once
    // it is read.
    uint8_t flags = 0x09;
    uint32_t chairman = 5;
    // 100 is also what a new club holds, and it stands for a level not computed yet.
    uint8_t finance_level = 100;
    uint32_t marked_player = 7;
    // 14 differs from a new club's 10, just as 77, 30 and 11 differ from the defaults -1, 20 and
    // 10 of their fields. That is how the tests tell a value that was read from one left alone, so
    // keep the two apart when changing either.
    uint8_t morale = 14;
    // The lengths of these two lists move every item after them; `finance_kind_offset` allows for
    // that.
    std::vector<uint32_t> directors = { 1, 2 };
    std::vector<uint32_t> scouts = { 3 };
    // The finance: kind byte and the basic body.
    uint8_t finance_kind = 0;
    int32_t balance = 1250000;
    bool deal = true;
    bool history = true;
    uint8_t hfpc = 30;
    uint8_t tefo = 11;
};

// The container's part and the identity, as the container writes them;
// `relationships` is the relationship list, its count first (empty: none).
BYTE_BUILDER container_part(
    bool server, uint16_t version, uint32_t index, uint32_t unique_id, const BYTES& relationships = BYTES())
{
    // The first byte is the container kind, which the kind-byte test finds by the length of the
    // club's own part. The index and the unique id close the record in both forms, and the
    // server's items stand between the names and those two.
    BYTE_BUILDER bytes;
    bytes.u8(0).u8(1).u8(2).text(u"Chelsea Football Club").text(u"Chelsea").u8(0);
    if (server) {
        // The number of teams, here none. The test of a club's teams writes this part by hand
        // instead, with a count of 2 and two table indices.
        bytes.u8(0);
        // A list passed in brings its own count. Without one, a count of 0 must still be written,
        // or the reader would take the next item for the count.
        if (relationships.empty())
            bytes.u8(0);
        else
            bytes.append(relationships);
        // The gates follow the order of the items in the stream and not the age of the versions,
        // so 297 comes before 212.
        if (version >= 297)
            bytes.u16(0);
        // The values run from 1 to 17 and no two are alike, so a reader that is one byte out gets
        // a wrong value instead of a matching one.
        if (version >= 212)
            for (int32_t i = 0; i < 17; ++i)
                bytes.u8(i + 1);
        if (version >= 265)
            bytes.u8(0);
    }
    return bytes.u32(index).u32(unique_id);
}

// The club's own body at a version, item by item, with every gate.
BYTE_BUILDER club_part(const CLUB_VALUES& v, bool server, uint16_t version)
{
    // Both forms begin with the same items, and the client form is simply the server form cut
    // short. `chairman_offset` relies on this when it takes the length of a client body as the
    // start of the server's items.
    BYTE_BUILDER bytes;
    bytes.u32(v.nation).u8(v.nickname_gender).text(v.nickname).u8(v.second_nickname_gender).text(v.second_nickname);
    bytes.u8(v.youth_academy).u8(v.youth_setup);
    if (version >= 268)
        bytes.u16(uint16_t(v.year_founded));
    if (version >= 291)
        bytes.i32(v.preserved_long_1);
    if (!server)
        return bytes;
    bytes.u8(v.professional_status)
        .i32(v.average_attendance)
        .i32(v.minimum_attendance)
        .i32(v.maximum_attendance)
        .u8(v.training_facilities)
        .u8(v.flags)
        .u32(v.chairman)
        .u8(v.finance_level)
        .u32(v.marked_player);
    // The offset helpers below count this byte as present, so they do not fit a body older than
    // version 267.
    if (version >= 267)
        bytes.u8(v.morale);
    // Both people lists have a one-byte count followed by four bytes for each person.
    bytes.u8(uint8_t(v.directors.size()));
    for (uint32_t person : v.directors)
        bytes.u32(person);
    bytes.u8(uint8_t(v.scouts.size()));
    for (uint32_t person : v.scouts)
        bytes.u32(person);
    bytes.u8(v.finance_kind);
    // Kinds 0 and 3 share one body, which at version 299 is 4 + 1 + 4 + 4 = 13 bytes. For other
    // kinds only the kind byte is written: that is complete for kind 2, which means no finance,
    // while a test that wants kind 1 has to splice a full finance in itself.
    if (v.finance_kind == 0 || v.finance_kind == 3) {
        bytes.i32(v.balance).u8(1);
        if (version >= 295)
            bytes.i32(-9).date(3, 2003);
    }
    // The presence mark is four bytes wide, unlike the one-byte mark of the coefficient history.
    // With a deal the item takes 4 + 13 = 17 bytes, without one just 4.
    if (v.deal)
        bytes.u32(1).u32(0xFFFFFFFF).i32(46250).date(200, 2008).u8(3);
    else
        bytes.u32(0);
    bytes.u16(2).i32(-1).i32(2);                     // carried values
    bytes.u16(0);                                     // transfer terms
    bytes.u8(1).u32(0).u8(4).u8(5);                   // one club link: club 0, value_b 4, value_a 5
    // This gate runs the other way: files before 253 hold twelve bytes that later ones lack. The
    // reader has to step over them, or everything after them would be read out of place.
    if (version < 253)
        bytes.u32(0xAAAAAAAA).u32(0xBBBBBBBB).u32(0xCCCCCCCC);
    // The first set runs from 0x10 to 0x18 and the second from 0x20 to 0x28, so a byte that lands
    // in the wrong set or place can be recognised by its value.
    if (version >= 255)
        for (int32_t i = 0; i < 9; ++i)
            bytes.u8(0x10 + i);
    if (version >= 257)
        for (int32_t i = 0; i < 9; ++i)
            bytes.u8(0x20 + i);
    bytes.u16(1).i32(-77);                            // carried long list
    bytes.u8(1).date(10, 2005).u8(3);                 // one duty count
    bytes.u8(1).u8(2).i32(123456);                    // one regional division
    if (version >= 210) {
        // The 500 comes back as the history's `total_thousandths`. A club without a history still
        // has one 0 byte here from version 210 on; an older file has nothing at all.
        if (v.history)
            bytes.u8(1).u8(0).u8(0).f32(0.5f).i32(500).u8(2).i32(250).i32(250);
        else
            bytes.u8(0);
    }
    if (version >= 259)
        bytes.u8(v.hfpc).u8(v.tefo);
    if (version >= 266)
        bytes.date(1, 2001).date(2, 2002).date(3, 2003);
    // This is the last item of the club's part. The writer puts day 0 of 1900 here whatever the
    // file held, so the expected bytes must use that date too.
    if (version >= 296)
        bytes.date(0, 1900);
    return bytes;
}

// Where items of the server part start, counted from the club's body.
size_t chairman_offset(const CLUB_VALUES& values)
{
    // Professional status, three attendances, training facilities, flags.
    return club_part(values, /*server=*/false, 299).size() + 1 + 12 + 1 + 1;
}

// Valid for the layout of version 299 only. The chairman stands 15 bytes after the client part and
// the items from him to morale take 10 more, so the director count is 25 bytes after the client
// part.
size_t directors_offset(const CLUB_VALUES& values)
{
    // Chairman, finance level, marked player, morale.
    return chairman_offset(values) + 4 + 1 + 4 + 1;
}

size_t finance_kind_offset(const CLUB_VALUES& values)
{
    // Each list takes one byte for its count and four for each entry. The default two directors
    // and one scout give 1 + 8 + 1 + 4 = 14 bytes between the director count and the finance kind.
    return directors_offset(values) + 1 + 4 * values.directors.size() + 1 + 4 * values.scouts.size();
}

// A whole record: the club body and the container's part.
BYTES club_record(const CLUB_VALUES& values, bool server, uint16_t version, uint32_t unique_id = 40)
{
    // The container's part gets index 0 to agree with `CLUB_DATABASE::read`, which reads the club
    // at position 0.
    return club_part(values, server, version).append(container_part(server, version, 0, unique_id).bytes).bytes;
}

// A database with its tables made and a file version set, into which a test reads its clubs. The
// version is held by the database and is not passed to `read`, so the bytes must be built for the
// version given here, or the reader applies the wrong gates.
struct CLUB_DATABASE {
    explicit CLUB_DATABASE(uint16_t version = 299)
    {
        database.create_tables();
        database.set_file_version(version);
    }

    // Reads a whole club at position 0; null when the read failed.
    CLUB* read(const BYTES& bytes, bool server, bool* at_end = nullptr)
    {
        // A read can succeed and still leave bytes unread. Comparing the bytes used with the size
        // of the record shows that, and `at_end` keeps the caller's value when the read fails,
        // which is why the tests start it at false.
        size_t used = 0;
        CLUB* club = read_record_at<CLUB>(database, bytes, server, 0, &used);
        if (club && at_end)
            *at_end = used == bytes.size();
        return club;
    }

    // Reads the server file's form of the club `values` describe.
    CLUB* read_server_club(const CLUB_VALUES& values, bool* at_end = nullptr)
    {
        // The bytes are built for version 299, so this fits a database made with the default
        // version.
        return read(club_record(values, true, 299), true, at_end);
    }

    DATABASE database;
};

// The result starts with the class byte, which `read` does not expect. Expected bytes therefore go
// through `with_class_byte`, and a test that reads the result again drops the first byte.
BYTES written(const CLUB& club, bool server)
{
    return written_bytes(club, server, CLASS_BYTE_USE::WRITTEN);
}

} // namespace

// [SECTION] The body in the files

TEST(CLUB, a_new_club_holds_its_defaults)
{
    // These defaults matter beyond a new club: they are what a club keeps for items that its file
    // is too old to hold or that a client file leaves out.
    const CLUB club;
    EXPECT_EQ(club.get_record_type(), 3);
    EXPECT_STREQ(club.get_kind_name(), "club");
    EXPECT_TRUE(club.is_club());
    EXPECT_EQ(club.get_container_kind(), 0);
    EXPECT_EQ(club.preserved_long_1, -1);
    EXPECT_EQ(club.morale, 10);
    EXPECT_EQ(club.professional_status, 1);
    EXPECT_EQ(club.hfpc_percentage, 20);
    EXPECT_EQ(club.tefo_rating, 10);
    EXPECT_EQ(club.average_attendance, 10000);
    EXPECT_EQ(club.minimum_attendance, 10000);
    EXPECT_EQ(club.maximum_attendance, 10000);
    EXPECT_EQ(club.finance_level, 100);
    EXPECT_EQ(club.finance, nullptr);
    EXPECT_EQ(club.sponsor_deal, nullptr);
    EXPECT_EQ(club.coefficient_history, nullptr);
    EXPECT_EQ(club.get_chairman(), nullptr);
    EXPECT_EQ(club.preserved_dates[2], TQ_SHORT_DATE(0, 1900));
}

TEST(CLUB, a_client_body_holds_the_common_items_only_and_keeps_the_defaults_for_the_rest)
{
    CLUB_DATABASE files;
    CLUB_VALUES values;
    // Nothing is linked in this test, so the nation can be checked as the stored index 0 although
    // the nation table is empty.
    values.nation = 0;
    values.youth_academy = 0; // not repaired: the repairs belong to the server part
    bool at_end = false;
    CLUB* club = files.read(club_record(values, false, 299), false, &at_end);
    ASSERT_NE(club, nullptr);
    EXPECT_TRUE(at_end);
    EXPECT_EQ(files.database.get_club_table()->get(0), club);
    EXPECT_EQ(club->get_unique_id(), 40);
    EXPECT_EQ(club->get_nation_reference().get_stored_index(), 0u);
    EXPECT_EQ(text_of(club->nickname), u"The Blues");
    EXPECT_EQ(club->nickname_gender, 1);
    EXPECT_EQ(text_of(club->second_nickname), u"Pensioners");
    EXPECT_EQ(club->second_nickname_gender, 2);
    EXPECT_EQ(club->youth_academy, 0);
    EXPECT_EQ(club->youth_setup, 8);
    EXPECT_EQ(club->year_founded, 1905);
    EXPECT_EQ(club->preserved_long_1, 77);
    EXPECT_EQ(text_of(club->short_name), u"Chelsea");
    // The bytes held none of the server's items, so these are the values of a new club and not the
    // 14 and 20000 of `CLUB_VALUES`.
    EXPECT_EQ(club->morale, 10);
    EXPECT_EQ(club->average_attendance, 10000);
    EXPECT_EQ(club->finance_level, 100);
    EXPECT_EQ(club->finance, nullptr);
    EXPECT_EQ(written(*club, false), with_class_byte(club_record(values, false, 299)));
}

TEST(CLUB, a_server_body_is_read_item_by_item_and_written_back_byte_for_byte)
{
    CLUB_DATABASE files;
    const CLUB_VALUES values;
    bool at_end = false;
    CLUB* club = files.read_server_club(values, &at_end);
    ASSERT_NE(club, nullptr);
    EXPECT_TRUE(at_end);
    EXPECT_EQ(club->professional_status, 1);
    EXPECT_EQ(club->average_attendance, 20000);
    EXPECT_EQ(club->minimum_attendance, 5000);
    EXPECT_EQ(club->maximum_attendance, 30000);
    EXPECT_EQ(club->training_facilities, 12);
    EXPECT_EQ(club->flags, 0x09);
    EXPECT_TRUE(club->has_flag_bit_3());
    EXPECT_EQ(club->finance_level, 100);
    EXPECT_EQ(club->morale, 14);
    EXPECT_EQ(club->get_director_count(), 2);
    EXPECT_EQ(club->get_scout_count(), 1);
    ASSERT_NE(club->finance, nullptr);
    EXPECT_EQ(club->finance->get_kind(), CLUB_FINANCE_KIND_BASIC);
    EXPECT_EQ(club->finance->balance, 1250000);
    // Reading also sets the finance's pointer back to its club, which is not in the bytes.
    EXPECT_EQ(club->finance->get_club(), club);
    ASSERT_NE(club->sponsor_deal, nullptr);
    EXPECT_EQ(club->sponsor_deal->value, 46250);
    EXPECT_EQ(club->sponsor_deal->end_date, TQ_SHORT_DATE(200, 2008));
    ASSERT_EQ(club->preserved_value_list.get_count(), 2);
    EXPECT_EQ(club->preserved_value_list.get(0), -1);
    ASSERT_EQ(club->club_links.get_count(), 1);
    EXPECT_EQ(club->club_links.get(0)->value_a, 5);
    EXPECT_EQ(club->club_links.get(0)->value_b, 4);
    // The last byte of the first set, 0x10 + 8, and the first byte of the second: a loop that runs
    // one too far or stops one short changes one of them.
    EXPECT_EQ(club->preserved_byte_sets[0][8], 0x18);
    EXPECT_EQ(club->preserved_byte_sets[1][0], 0x20);
    ASSERT_EQ(club->preserved_long_list.get_count(), 1);
    EXPECT_EQ(club->preserved_long_list.get(0), -77);
    ASSERT_EQ(club->international_duty_counts.get_count(), 1);
    EXPECT_EQ(club->international_duty_counts.get(0)->date, TQ_SHORT_DATE(10, 2005));
    ASSERT_EQ(club->regional_divisions.get_count(), 1);
    EXPECT_EQ(club->regional_divisions.get(0).competition_id, 123456);
    ASSERT_NE(club->coefficient_history, nullptr);
    EXPECT_EQ(club->coefficient_history->total_thousandths, 500);
    EXPECT_EQ(club->hfpc_percentage, 30);
    EXPECT_EQ(club->tefo_rating, 11);
    EXPECT_EQ(club->preserved_dates[1], TQ_SHORT_DATE(2, 2002));
    EXPECT_EQ(club->attacking, 1) << "the container's part follows the club's";
    // Nothing was linked, so the people and the nation must go back out as the indices that were
    // read, though their tables are empty.
    EXPECT_EQ(written(*club, true), with_class_byte(club_record(values, true, 299)));

    // The part a client file carries.
    EXPECT_EQ(written(*club, false), with_class_byte(club_record(values, false, 299)));
}

// Older files lack items; what they lack keeps its default and the writer
// writes the newest form with every item.
TEST(CLUB, every_version_gate_reads_what_its_file_has_and_the_writer_writes_the_newest_form)
{
    // Each flag says whether a file of that version holds the item. Where it is false, the club
    // must show its default instead of the value in `CLUB_VALUES`.
    struct CASE {
        uint16_t version;
        bool history;
        bool first_byte_set;
        bool second_byte_set;
        bool home_fans;
        bool dates;
        bool morale;
        bool year_founded;
        bool carried_value;
        bool carried_amount;
    };
    // The rows stand on both sides of the gates: 209 and 210 for the history, 252 and 254 for the
    // twelve bytes that end with version 253, 266 and 267 for morale. A new gate in `club_part`
    // needs a row on each side and, if it guards a value, a flag.
    const CASE cases[] = {
        { 209, false, false, false, false, false, false, false, false, false },
        { 210, true, false, false, false, false, false, false, false, false },
        { 252, true, false, false, false, false, false, false, false, false },
        { 254, true, false, false, false, false, false, false, false, false },
        { 256, true, true, false, false, false, false, false, false, false },
        { 258, true, true, true, false, false, false, false, false, false },
        { 266, true, true, true, true, true, false, false, false, false },
        { 267, true, true, true, true, true, true, false, false, false },
        { 268, true, true, true, true, true, true, true, false, false },
        { 291, true, true, true, true, true, true, true, true, false },
        { 296, true, true, true, true, true, true, true, true, true },
        { 299, true, true, true, true, true, true, true, true, true },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.version);
        // The same version goes to the database and to `club_record`; if they differed, reader and
        // bytes would disagree on which items exist.
        CLUB_DATABASE files(c.version);
        const CLUB_VALUES values;
        bool at_end = false;
        CLUB* club = files.read(club_record(values, true, c.version), true, &at_end);
        ASSERT_NE(club, nullptr);
        EXPECT_TRUE(at_end);
        EXPECT_EQ(club->coefficient_history != nullptr, c.history);
        EXPECT_EQ(club->preserved_byte_sets[0][0], c.first_byte_set ? 0x10 : 0);
        EXPECT_EQ(club->preserved_byte_sets[1][0], c.second_byte_set ? 0x20 : 0);
        EXPECT_EQ(club->hfpc_percentage, c.home_fans ? 30 : 20);
        EXPECT_EQ(club->tefo_rating, c.home_fans ? 11 : 10);
        EXPECT_EQ(club->preserved_dates[2], c.dates ? TQ_SHORT_DATE(3, 2003) : TQ_SHORT_DATE(0, 1900));
        EXPECT_EQ(club->morale, c.morale ? 14 : 10);
        EXPECT_EQ(club->year_founded, c.year_founded ? 1905 : 0);
        EXPECT_EQ(club->preserved_long_1, c.carried_value ? 77 : -1);
        ASSERT_NE(club->finance, nullptr);
        // This gate lies inside the finance and opens at 295, so the 291 row still expects 0 and
        // the 296 row is the first to expect -9.
        EXPECT_EQ(club->finance->carried_amount, c.carried_amount ? -9 : 0);

        // The newest form of what was read.
        CLUB_VALUES newest = values;
        newest.history = c.history;
        newest.hfpc = c.home_fans ? 30 : 20;
        newest.tefo = c.home_fans ? 11 : 10;
        newest.morale = c.morale ? 14 : 10;
        newest.year_founded = c.year_founded ? 1905 : 0;
        newest.preserved_long_1 = c.carried_value ? 77 : -1;
        // The writer is given no version. Whatever file the club came from, the bytes are read
        // back by a database of version 299.
        const BYTES rewritten = written(*club, true);
        CLUB_DATABASE again(299);
        // Leaves out the class byte at the front, which the reader does not take.
        CLUB* reread = again.read(BYTES(rewritten.begin() + 1, rewritten.end()), true, &at_end);
        ASSERT_NE(reread, nullptr);
        EXPECT_TRUE(at_end) << "written at the newest version with every item";
        // The second write must equal the first: defaults filled in for an old file are now stored
        // values and must not change again.
        EXPECT_EQ(written(*reread, true), rewritten);
        EXPECT_EQ(reread->preserved_byte_sets[0][0], c.first_byte_set ? 0x10 : 0);
        EXPECT_EQ(reread->morale, newest.morale);
        EXPECT_EQ(reread->preserved_long_1, newest.preserved_long_1);
    }
}

// A club's own kind is 0: the contracts with it take its kind for their
// employer's when saved, and the next load links them by it. A kind byte
// other than 0 is read as 0, written as 0, and noted for the load's
// warnings.
TEST(CLUB, a_kind_byte_other_than_a_clubs_is_read_as_a_clubs_and_noted)
{
    const CLUB_VALUES values;
    for (const bool server : { true, false }) {
        for (const uint8_t kind : { 0, 1, 2, 255 }) {
            SCOPED_TRACE(testing::Message() << (server ? "server" : "client") << " body, kind byte " << int(kind));
            CLUB_DATABASE files;
            BYTES bytes = club_record(values, server, 299);
            // The container's part follows the club's own, its kind first.
            const size_t kind_at = club_part(values, server, 299).bytes.size();
            // Checks the computed place before the byte is changed. If an item were ever put
            // before the kind, the test would stop here and not alter some other byte unnoticed.
            ASSERT_EQ(bytes[kind_at], 0);
            bytes[kind_at] = kind;
            CLUB* club = files.read(bytes, server);
            ASSERT_NE(club, nullptr);
            EXPECT_EQ(club->get_container_kind(), CONTAINER_KIND_CLUB);
            // Kind 0 is the club's own and leaves no note; 1, 2 and 255 each leave exactly one.
            EXPECT_EQ(files.database.get_mended_values().count_of(MENDED_VALUE::CONTAINER_KIND), kind == 0 ? 0u : 1u);
            EXPECT_EQ(written(*club, server), with_class_byte(club_record(values, server, 299)));
        }
    }
}

// Where the reader takes a byte in one sense and the writer writes it in
// another, the club is read as it will be written and the load is told: a
// finance kind that names no finance is written as kind 2, a sponsor deal
// or a coefficient history marked as there by another byte than 1 is
// written with 1, a relationship whose kind names no table loses its
// target and one with a record that is not there is dropped. What was
// saved reads and saves the same again, with nothing to tell.
TEST(CLUB, a_byte_the_writer_writes_otherwise_is_read_as_written_and_told)
{
    // The first byte at which two forms of a club differ.
    const auto first_difference = [](const BYTES& one, const BYTES& other) {
        // Finds the place of an item without counting bytes. Two records that differ in one
        // setting agree up to that item: with and without a deal, the first difference is the low
        // byte of the presence mark, 1 against 0.
        size_t at = 0;
        while (at < one.size() && at < other.size() && one[at] == other[at])
            ++at;
        return at;
    };
    const CLUB_VALUES sound;
    const BYTES whole = club_record(sound, true, 299);
    const size_t deal_flag_at = first_difference(whole, club_record(CLUB_VALUES { .deal = false }, true, 299));
    const size_t history_flag_at = first_difference(whole, club_record(CLUB_VALUES { .history = false }, true, 299));
    const auto flagged = [&](size_t at, uint8_t flag) {
        BYTES bytes = whole;
        // Changes the mark and leaves the item behind it in place. For the deal this is the lowest
        // of four bytes, so a flag of 2 makes the whole mark 2.
        bytes[at] = flag;
        return bytes;
    };
    const auto with_relationship = [&](uint8_t kind, uint32_t target) {
        // A list of one relationship: the count, then the kind, three fixed bytes and the target's
        // index in four bytes. Only the kind and the target matter to the cases.
        const BYTES list = BYTE_BUILDER().u8(1).u8(kind).u8(5).u8(60).u8(0).u32(target).bytes;
        return club_part(sound, true, 299).append(container_part(true, 299, 0, 40, list).bytes).bytes;
    };
    // `read` is what the file holds and `saved` what the writer must make of it, without the class
    // byte. `count` is how many notes of the sort `told` the load must leave.
    struct CASE {
        const char* what;
        BYTES read;
        BYTES saved;
        MENDED_VALUE told;
        uint32_t count;
    };
    // The rows with a count of 0 are sound forms that must pass without a note, so a reader that
    // reports too much fails as well. Where a relationship is dropped the expected bytes are
    // `whole`, because an empty list is written as a count of 0. Target 0 is kept for kind 1
    // because the club itself stands at position 0.
    const CASE cases[] = {
        { "finance kind 4", club_record(CLUB_VALUES { .finance_kind = 4 }, true, 299),
            club_record(CLUB_VALUES { .finance_kind = 2 }, true, 299), MENDED_VALUE::CLUB_FINANCE_KIND, 1 },
        { "finance kind 255", club_record(CLUB_VALUES { .finance_kind = 255 }, true, 299),
            club_record(CLUB_VALUES { .finance_kind = 2 }, true, 299), MENDED_VALUE::CLUB_FINANCE_KIND, 1 },
        { "finance kind 2, none", club_record(CLUB_VALUES { .finance_kind = 2 }, true, 299),
            club_record(CLUB_VALUES { .finance_kind = 2 }, true, 299), MENDED_VALUE::CLUB_FINANCE_KIND, 0 },
        { "a sponsor deal marked by 2", flagged(deal_flag_at, 2), whole, MENDED_VALUE::CLUB_PRESENCE_FLAG, 1 },
        { "a sponsor deal marked by 255", flagged(deal_flag_at, 255), whole, MENDED_VALUE::CLUB_PRESENCE_FLAG, 1 },
        { "a coefficient history marked by 2", flagged(history_flag_at, 2), whole, MENDED_VALUE::CLUB_PRESENCE_FLAG,
            1 },
        { "a coefficient history marked by 128", flagged(history_flag_at, 128), whole,
            MENDED_VALUE::CLUB_PRESENCE_FLAG, 1 },
        { "both marked by 1", whole, whole, MENDED_VALUE::CLUB_PRESENCE_FLAG, 0 },
        { "a relationship of kind 7 with a target", with_relationship(7, 0), with_relationship(7, 0xFFFFFFFF),
            MENDED_VALUE::CONTAINER_RELATIONSHIP_TARGET, 1 },
        { "a relationship of kind 0 with a target", with_relationship(0, 3), with_relationship(0, 0xFFFFFFFF),
            MENDED_VALUE::CONTAINER_RELATIONSHIP_TARGET, 1 },
        { "a relationship of kind 60 without a target", with_relationship(60, 0xFFFFFFFF),
            with_relationship(60, 0xFFFFFFFF), MENDED_VALUE::CONTAINER_RELATIONSHIP_TARGET, 0 },
        { "a relationship with a club that is not there", with_relationship(1, 9), whole,
            MENDED_VALUE::CONTAINER_RELATIONSHIP, 1 },
        { "a relationship with no club", with_relationship(1, 0xFFFFFFFF), whole,
            MENDED_VALUE::CONTAINER_RELATIONSHIP, 1 },
        { "a relationship with the club itself", with_relationship(1, 0), with_relationship(1, 0),
            MENDED_VALUE::CONTAINER_RELATIONSHIP, 0 },
    };
    // Reads and then links, as a relationship's target can be looked up only once there are tables
    // to look in. The reference mode is set on the database before the linking call.
    const auto read_and_link = [](CLUB_DATABASE& files, const BYTES& bytes) {
        CLUB* club = files.read(bytes, true);
        if (club) {
            files.database.set_reference_mode(MAIN_FILE_REFERENCE_PASS);
            club->link_references(RECORD_LINKER(&files.database, RECORD_FILE::SERVER), RECORD_PARTS::WHOLE);
        }
        return club;
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        CLUB_DATABASE files;
        CLUB* club = read_and_link(files, c.read);
        ASSERT_NE(club, nullptr);
        // Counted after linking, so a note made while reading and one made while linking both
        // show.
        EXPECT_EQ(files.database.get_mended_values().count_of(c.told), c.count);
        const BYTES saved = written(*club, true);
        EXPECT_EQ(saved, with_class_byte(c.saved));
        ASSERT_FALSE(saved.empty());

        // A second, empty database, so that its notes come from the saved bytes alone.
        CLUB_DATABASE reloaded;
        CLUB* again = read_and_link(reloaded, BYTES(saved.begin() + 1, saved.end()));
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(written(*again, true), saved);
        EXPECT_EQ(reloaded.database.get_mended_values().count_of(c.told), 0u) << "what was saved holds nothing to tell";
    }
}

TEST(CLUB, the_dropped_date_is_written_as_day_0_of_1900)
{
    CLUB_DATABASE files;
    const CLUB_VALUES values;
    // Only the club's part is taken here, because the date has to be found from the end and in a
    // whole record the container's part would follow it.
    BYTES bytes = club_part(values, /*server=*/true, 299).bytes;
    // The last four bytes of the club's part are the dropped date.
    bytes[bytes.size() - 4] = 5;
    // The low byte of the year comes first: 0xD5 and 0x07 make 0x07D5, which is 2005. With the 5
    // set above, the file holds day 5 of 2005, and the club must still be written with day 0 of
    // 1900.
    bytes[bytes.size() - 2] = 0xD5;
    bytes[bytes.size() - 1] = 0x07;
    BYTE_BUILDER record;
    record.append(bytes).append(container_part(/*server=*/true, 299, 0, 40).bytes);
    CLUB* club = files.read(record.bytes, true);
    ASSERT_NE(club, nullptr);
    EXPECT_EQ(written(*club, true), with_class_byte(club_record(values, true, 299)));
}

TEST(CLUB, every_truncation_of_a_small_club_fails_and_places_nothing)
{
    CLUB_VALUES values;
    values.finance_kind = 1; // a full finance is the longest item: its first bytes are checked too
    for (bool server : { false, true }) {
        BYTE_BUILDER record;
        if (server) {
            // A full finance written by the finance's own writer, between the
            // club's items.
            CLUB_FINANCE full(nullptr, 10);
            // The finance's writer puts its own kind byte first, so this stream replaces the kind
            // byte of the club's part as well as supplying the body.
            BYTES_STREAM finance;
            ASSERT_TRUE(write_club_finance(finance, &full));
            const BYTES before = club_part(values, /*server=*/true, 299).bytes;
            CLUB_VALUES plain = values;
            // Kind 2 has no body, so this record has the same items on both sides of the kind byte
            // and nothing between them that would have to be removed.
            plain.finance_kind = 2;
            const BYTES without = club_part(plain, /*server=*/true, 299).bytes;
            // Up to the kind byte, the finance, then the rest.
            const size_t kind_at = finance_kind_offset(values);
            // Confirms that the offset points at the kind byte before the record is cut there.
            ASSERT_EQ(before[kind_at], 1);
            record.append(BYTES(without.begin(), without.begin() + std::ptrdiff_t(kind_at)));
            record.append(finance.bytes);
            record.append(BYTES(without.begin() + std::ptrdiff_t(kind_at) + 1, without.end()));
        } else {
            record.append(club_part(values, /*server=*/false, 299).bytes);
        }
        record.append(container_part(server, 299, 0, 40).bytes);

        CLUB_DATABASE whole;
        CLUB* club = whole.read(record.bytes, server);
        ASSERT_NE(club, nullptr) << server;
        // Both sides are true or false together only if the expectation fails: a client club must
        // have no finance and a server club must have one.
        ASSERT_NE(club->finance == nullptr, server);
        if (server) {
            EXPECT_TRUE(club->finance->is_full_finance());
        }

        // The length stops one short of the whole record, which has just been shown to read. Each
        // shorter prefix, the empty one included, must give null and leave the club table empty,
        // and each gets a fresh database so that no earlier read can affect the count.
        for (size_t length = 0; length < record.size(); ++length) {
            CLUB_DATABASE files;
            EXPECT_EQ(files.read(stream_of_prefix(record.bytes, length).bytes, server), nullptr)
                << (server ? "server " : "client ") << length;
            EXPECT_EQ(files.database.get_club_table()->get_count(), 0);
        }
        // The same demand on the writer: output that breaks off early must be reported as a
        // failure.
        expect_every_short_write_fails(*club, server, CLASS_BYTE_USE::WRITTEN);
    }
}

TEST(CLUB, counts_the_lists_cannot_hold_and_unknown_transfer_terms_fail_the_read)
{
    CLUB_DATABASE files;
    const CLUB_VALUES values;
    const BYTES good = club_record(values, /*server=*/true, 299);
    const size_t directors_at = directors_offset(values);
    // Two directors are expected at this place; a layout change that moves the count stops the
    // test here.
    ASSERT_EQ(good[directors_at], 2);
    BYTES too_many = good;
    too_many[directors_at] = 200;
    EXPECT_EQ(files.read(too_many, true), nullptr);

    // One transfer term of a type no class stands for.
    CLUB_VALUES with_term = values;
    BYTES bytes = club_part(with_term, /*server=*/true, 299).bytes;
    // After the basic finance (kind, 13 bytes), the deal (presence and 13
    // bytes) and the two carried values.
    const size_t terms_at = finance_kind_offset(values) + 1 + 13 + 4 + 13 + 2 + 8;
    ASSERT_EQ(bytes[terms_at], 0);
    // The count has two bytes, low byte first, so this makes it 1. The term's type byte then goes
    // in behind both of them, at `terms_at` + 2, and pushes the rest of the record back by one.
    bytes[terms_at] = 1;
    bytes.insert(bytes.begin() + std::ptrdiff_t(terms_at) + 2, 2);
    EXPECT_EQ(files.read(BYTE_BUILDER().append(bytes).append(container_part(true, 299, 0, 40).bytes).bytes, true),
        nullptr);
}

// [SECTION] Repairs while reading the server part

TEST(CLUB, unusable_values_are_repaired_while_the_server_part_is_read)
{
    // The first seven numbers are what the file holds, the last seven what the club must hold
    // after reading, in the same order: average, minimum and maximum crowd, academy, setup,
    // morale, status.
    struct CASE {
        const char* what;
        int32_t average, minimum, maximum;
        uint8_t academy, setup, morale, status;
        int32_t expect_average, expect_minimum, expect_maximum;
        uint8_t expect_academy, expect_setup, expect_morale, expect_status;
    };
    // A minimum above the average raises the average, and a missing maximum is then worked out
    // from the raised figure: 10000 becomes 12000, and 12000 with a quarter added is 15000.
    // Averages of 300 and 2000 both end with a maximum of 5000. For 2000000000 a quarter more
    // would be 2500000000, past what 32 bits can hold, so the maximum stops at INT32_MAX. The
    // academy byte 0xF0 counts as negative, being -16 as a signed byte.
    const CASE cases[] = {
        { "small crowds", 100, 120, 9000, 9, 8, 14, 1, 250, 150, 9000, 9, 8, 14, 1 },
        { "minimum above average", 10000, 12000, 0, 9, 8, 14, 1, 12000, 12000, 15000, 9, 8, 14, 1 },
        { "no maximum, tiny club", 300, 200, -5, 9, 8, 14, 1, 300, 200, 5000, 9, 8, 14, 1 },
        { "maximum from the reputation", 2000, 200, 0, 9, 8, 14, 1, 2000, 200, 5000, 9, 8, 14, 1 },
        { "academy 0 at 12000", 12000, 200, 90000, 0, 8, 14, 1, 12000, 200, 90000, 4, 8, 14, 1 },
        { "academy 0 at 9000", 9000, 200, 90000, 0, 8, 14, 1, 9000, 200, 90000, 5, 8, 14, 1 },
        { "academy 25 at 30000", 30000, 200, 90000, 25, 8, 14, 1, 30000, 200, 90000, 8, 8, 14, 1 },
        { "academy negative at 40000", 40000, 200, 90000, 0xF0, 8, 14, 1, 40000, 200, 90000, 12, 8, 14, 1 },
        { "academy 0 at 6000", 6000, 200, 90000, 0, 8, 14, 1, 6000, 200, 90000, 2, 8, 14, 1 },
        { "academy 0 at 3000", 3000, 200, 90000, 0, 8, 14, 1, 3000, 200, 90000, 1, 8, 14, 1 },
        { "setup 0 at 9000", 9000, 200, 90000, 9, 0, 14, 1, 9000, 200, 90000, 9, 6, 14, 1 },
        { "setup 0 at 6000", 6000, 200, 90000, 9, 0, 14, 1, 6000, 200, 90000, 9, 4, 14, 1 },
        { "setup 0 at 3000", 3000, 200, 90000, 9, 0, 14, 1, 3000, 200, 90000, 9, 2, 14, 1 },
        { "setup 21 at 2000", 2000, 200, 90000, 9, 21, 14, 1, 2000, 200, 90000, 9, 1, 14, 1 },
        { "setup 0 at 30000", 30000, 200, 90000, 9, 0, 14, 1, 30000, 200, 90000, 9, 10, 14, 1 },
        { "setup 0 at 11000", 11000, 200, 90000, 9, 0, 14, 1, 11000, 200, 90000, 9, 8, 14, 1 },
        { "setup 0 at 36000", 36000, 200, 90000, 9, 0, 14, 1, 36000, 200, 90000, 9, 12, 14, 1 },
        { "morale 0", 9000, 200, 90000, 9, 8, 0, 1, 9000, 200, 90000, 9, 8, 10, 1 },
        { "status 0", 9000, 200, 90000, 9, 8, 14, 0, 9000, 200, 90000, 9, 8, 14, 2 },
        { "status 3 kept", 9000, 200, 90000, 9, 8, 14, 3, 9000, 200, 90000, 9, 8, 14, 3 },
        { "a crowd too large to scale", 2000000000, 200, 0, 9, 8, 14, 1, 2000000000, 200, INT32_MAX, 9, 8, 14, 1 },
    };
    for (const CASE& c : cases) {
        CLUB_DATABASE files;
        CLUB_VALUES values;
        values.average_attendance = c.average;
        values.minimum_attendance = c.minimum;
        values.maximum_attendance = c.maximum;
        values.youth_academy = c.academy;
        values.youth_setup = c.setup;
        values.morale = c.morale;
        values.professional_status = c.status;
        CLUB* club = files.read_server_club(values);
        ASSERT_NE(club, nullptr) << c.what;
        EXPECT_EQ(club->average_attendance, c.expect_average) << c.what;
        EXPECT_EQ(club->minimum_attendance, c.expect_minimum) << c.what;
        EXPECT_EQ(club->maximum_attendance, c.expect_maximum) << c.what;
        EXPECT_EQ(club->youth_academy, c.expect_academy) << c.what;
        EXPECT_EQ(club->youth_setup, c.expect_setup) << c.what;
        EXPECT_EQ(club->morale, c.expect_morale) << c.what;
        EXPECT_EQ(club->professional_status, c.expect_status) << c.what;

        // The repaired values are what the next write stores.
        CLUB_VALUES repaired = values;
        repaired.average_attendance = c.expect_average;
        repaired.minimum_attendance = c.expect_minimum;
        repaired.maximum_attendance = c.expect_maximum;
        repaired.youth_academy = c.expect_academy;
        repaired.youth_setup = c.expect_setup;
        repaired.morale = c.expect_morale;
        repaired.professional_status = c.expect_status;
        EXPECT_EQ(written(*club, true), with_class_byte(club_record(repaired, true, 299))) << c.what;
    }
}

TEST(CLUB, a_file_without_morale_keeps_10_without_a_repair)
{
    // Version 266 is the last without morale, so the 0 set below does not reach the bytes at all.
    // The 10 is the new club's default and not the repair of a 0.
    CLUB_DATABASE files(266);
    CLUB_VALUES values;
    values.morale = 0;
    CLUB* club = files.read(club_record(values, true, 266), true);
    ASSERT_NE(club, nullptr);
    EXPECT_EQ(club->morale, 10);
}

TEST(CLUB, training_facilities_outside_1_to_20_follow_the_crowd_with_a_random_part)
{
    // `draws` tells whether the repair takes a number from the global generator. The bounds are
    // equal where the result is fixed.
    struct CASE {
        int32_t average;
        uint8_t facilities;
        int32_t lowest;
        int32_t highest;
        bool draws;
    };
    // The ranges of a drawn result are four wide because `random(4)` gives 0 to 3: a crowd of
    // 20000 gives 8 plus the draw, so 8 to 11. From 30000 up the figure is fixed, and in the last
    // row 20 is within bounds and kept.
    for (const CASE& c : { CASE { 40000, 25, 16, 16, false }, CASE { 30000, 0, 12, 12, false },
             CASE { 20000, 0, 8, 11, true }, CASE { 9000, 0xFF, 5, 8, true }, CASE { 6000, 25, 3, 6, true },
             CASE { 4000, 0, 1, 4, true }, CASE { 4000, 20, 20, 20, false } }) {
        CLUB_DATABASE files;
        CLUB_VALUES values;
        values.average_attendance = c.average;
        // Below every average in the table, so the repair of the minimum does not raise the
        // average that decides the facilities.
        values.minimum_attendance = 200;
        values.training_facilities = c.facilities;
        // Seeded directly before the read, so the state of the generator afterwards depends on the
        // draws of the read alone.
        get_global_random().set_seeds(11, 12);
        CLUB* club = files.read_server_club(values);
        ASSERT_NE(club, nullptr);
        EXPECT_GE(club->training_facilities, c.lowest) << c.average;
        EXPECT_LE(club->training_facilities, c.highest) << c.average;
        // Whether the read drew a number from the global generator.
        const int32_t next = get_global_random().random(1000000);
        get_global_random().set_seeds(11, 12);
        if (c.draws)
            get_global_random().random(4);
        EXPECT_EQ(next, get_global_random().random(1000000)) << c.average;
    }
}

// [SECTION] The finance kinds in a club's body

TEST(CLUB, a_league_finance_survives_a_save_and_a_load_as_itself)
{
    CLUB_DATABASE files;
    CLUB_VALUES values;
    // Kind 3 has the same body as the basic kind, so the kind byte alone has to bring back the
    // right class.
    values.finance_kind = 3;
    CLUB* club = files.read_server_club(values);
    ASSERT_NE(club, nullptr);
    ASSERT_NE(club->finance, nullptr);
    EXPECT_EQ(club->finance->get_kind(), CLUB_FINANCE_KIND_LEAGUE);
    EXPECT_EQ(club->finance->get_wage_bill(), 4000);
    EXPECT_EQ(club->finance->balance, 1250000);
    EXPECT_EQ(written(*club, true), with_class_byte(club_record(values, true, 299)));
}

TEST(CLUB, a_full_finance_survives_a_save_and_a_load_as_itself)
{
    CLUB_DATABASE files;
    CLUB_VALUES values;
    values.finance_kind = 2;
    CLUB* club = files.read_server_club(values);
    ASSERT_NE(club, nullptr);
    // Kind 2 stands for no finance, which leaves the place free for the one made below.
    EXPECT_EQ(club->finance, nullptr);
    // The three fields set next differ from one another, so a value read into the wrong field
    // shows up in the checks after the reload.
    CLUB_FINANCE* full = new CLUB_FINANCE(club, 3000000);
    full->transfer_budget = 400000;
    full->sale_reinvest_percent = 60;
    full->this_season.categories[FINANCE_RECORD::INCOME_4] = 12;
    club->finance = full;
    const BYTES saved = written(*club, true);

    CLUB_DATABASE again;
    CLUB* loaded = again.read(BYTES(saved.begin() + 1, saved.end()), true);
    ASSERT_NE(loaded, nullptr);
    ASSERT_NE(loaded->finance, nullptr);
    ASSERT_TRUE(loaded->finance->is_full_finance());
    const CLUB_FINANCE& back = static_cast<const CLUB_FINANCE&>(*loaded->finance);
    EXPECT_EQ(back.balance, 3000000);
    EXPECT_EQ(back.transfer_budget, 400000);
    EXPECT_EQ(back.sale_reinvest_percent, 60);
    EXPECT_EQ(back.this_season.categories[FINANCE_RECORD::INCOME_4], 12);
    // The finance was saved from another club object; after loading it must point at the club it
    // was loaded with.
    EXPECT_EQ(back.get_club(), loaded);
    EXPECT_EQ(written(*loaded, true), saved);
}

TEST(CLUB, the_finance_level_is_computed_once_and_kept)
{
    CLUB club;
    // With no finance there is nothing to compute from. The level stays at 100, so a later call,
    // once there is a finance, can still work it out.
    EXPECT_EQ(club.get_finance_level(), 100) << "no finance";
    club.finance = new CLUB_FINANCE_BASE;
    club.finance->set_club(&club);
    // Professional, without teams: reputation 1500.
    EXPECT_EQ(club.get_finance_level(), 0);
    club.professional_status = CLUB::AMATEUR;
    // Puts back the mark for a level not yet computed. Without this the 0 from the call above
    // would be kept and the new status and balance would have no effect.
    club.finance_level = 100;
    // The finance has lost its pointer to the club, yet the level still comes out as 2.
    club.finance->set_club(nullptr);
    club.finance->balance = 20000000;
    EXPECT_EQ(club.get_finance_level(), 2);
    // A balance of 0 would count if the level were worked out again; the unchanged 2 shows that it
    // is not.
    club.finance->balance = 0;
    EXPECT_EQ(club.get_finance_level(), 2) << "kept";
}

TEST(CLUB, making_full_finance_upgrades_a_basic_finance_and_keeps_the_balance_and_benefactor)
{
    DATABASE database;
    database.create_tables();
    {
        CLUB club;
        club.make_full_finance(/*mls=*/true, /*randomise=*/false);
        ASSERT_NE(club.finance, nullptr);
        EXPECT_EQ(club.finance->get_kind(), CLUB_FINANCE_KIND_LEAGUE) << "a league finance and nothing more";
    }
    {
        CLUB club;
        club.finance = new CLUB_FINANCE_BASE;
        // 777 lies far below the least balance of a club with a benefactor, so the balance is
        // raised. In the last block a club with no finance at all starts at 0.
        club.finance->balance = 777;
        club.finance->has_benefactor = 1;
        club.make_full_finance(/*mls=*/false, /*randomise=*/false);
        ASSERT_NE(club.finance, nullptr);
        ASSERT_TRUE(club.finance->is_full_finance());
        EXPECT_EQ(club.finance->balance, 25000000) << "a benefactor club starts with at least 25,000,000";
        EXPECT_EQ(club.finance->has_benefactor, 1);
        EXPECT_EQ(club.finance->get_club(), &club);
        ASSERT_NE(club.sponsor_deal, nullptr) << "a club given full finance gets a deal";
        EXPECT_EQ(club.sponsor_deal->value, 0) << "a club without a nation: an empty deal";
        // Kept to compare the pointers: a second call must leave the very same object in place,
        // even when asked to randomise.
        const CLUB_FINANCE_BASE* full = club.finance;
        club.make_full_finance(/*mls=*/false, /*randomise=*/true);
        EXPECT_EQ(club.finance, full) << "already full: nothing happens";
    }
    {
        CLUB club;
        club.make_full_finance(/*mls=*/false, /*randomise=*/false);
        ASSERT_NE(club.finance, nullptr);
        EXPECT_TRUE(club.finance->is_full_finance());
        EXPECT_EQ(club.finance->balance, 0);
    }
}

// [SECTION] Linking

namespace {

// A person that is a non-player, a player or neither. The club only asks
// whether the view exists; it never reaches through it.
class TEST_PERSON : public PERSON {
public:
    TEST_PERSON(bool non_player, bool player) : non_player(non_player), player(player) { }
    // The pointer made here serves only to be compared with null. The object is not a
    // `NON_PLAYER`, so code under test that began to call through the view would have undefined
    // behaviour; such a test needs a real record.
    NON_PLAYER* as_non_player() override { return non_player ? reinterpret_cast<NON_PLAYER*>(this) : nullptr; }
    PLAYER* as_player() override { return player ? reinterpret_cast<PLAYER*>(this) : nullptr; }

private:
    bool non_player;
    bool player;
};

} // namespace

TEST(CLUB, links_its_people_in_the_people_pass_and_drops_those_who_are_missing_or_of_the_wrong_kind)
{
    CLUB_DATABASE files;
    DATABASE_TABLE<PERSON>* people = files.database.get_person_table();
    people->put_record_at(new TEST_PERSON(true, false), 0, true);  // a non-player
    people->put_record_at(new TEST_PERSON(false, true), 1, true);  // a player
    people->put_record_at(new TEST_PERSON(true, true), 2, true);   // both
    // The chairman, the directors and the scouts must be non-players and the marked player a
    // player. Person 2 is both and passes either way.
    CLUB_VALUES values;
    values.chairman = 0;
    values.marked_player = 1;
    // Of these four, person 1 is only a player and position 9 is empty, so both are dropped and 0
    // and 2 remain. The scouts' second entry names no one and goes too.
    values.directors = { 0, 1, 9, 2 }; // a player and a person the file lacks among them
    values.scouts = { 2, 0xFFFFFFFF };
    CLUB* club = files.read_server_club(values);
    ASSERT_NE(club, nullptr);

    // In this pass the people must be left as they are: looking for them now would drop all four
    // directors, so the count must still be 4.
    files.database.set_reference_mode(MAIN_FILE_REFERENCE_PASS);
    club->link_references(RECORD_LINKER(&files.database, RECORD_FILE::SERVER), RECORD_PARTS::WHOLE);
    EXPECT_EQ(club->get_chairman(), nullptr) << "people wait for the people file's pass";
    EXPECT_EQ(club->get_director_count(), 4);

    // The mode is a state of the database and decides what the same linking call resolves, so it
    // has to be changed before the second call.
    files.database.set_reference_mode(PEOPLE_FILE_REFERENCE_PASS);
    club->link_references(RECORD_LINKER(&files.database, RECORD_FILE::SERVER), RECORD_PARTS::WHOLE);
    EXPECT_EQ(club->get_chairman(), people->get(0));
    EXPECT_EQ(club->get_marked_player(), people->get(1));
    ASSERT_EQ(club->get_director_count(), 2);
    EXPECT_EQ(club->get_director(0), people->get(0));
    EXPECT_EQ(club->get_director(1), people->get(2)) << "the last entry took a removed entry's place";
    ASSERT_EQ(club->get_scout_count(), 1);
    EXPECT_EQ(club->get_scout(0), people->get(2));
    EXPECT_EQ(club->club_links.get(0)->club.get(), club) << "club 0 is the club itself";

    // The chairman of the wrong kind is dropped.
    CLUB_DATABASE other;
    other.database.get_person_table()->put_record_at(new TEST_PERSON(false, true), 0, true);
    other.database.get_person_table()->put_record_at(new TEST_PERSON(true, false), 1, true);
    // Here the kinds are the wrong way round: the chairman is only a player and the marked player
    // only a non-player, so neither reference survives.
    CLUB* second = other.read(club_record(CLUB_VALUES { .chairman = 0, .marked_player = 1 }, true, 299), true);
    ASSERT_NE(second, nullptr);
    other.database.set_reference_mode(PEOPLE_FILE_REFERENCE_PASS);
    second->link_references(RECORD_LINKER(&other.database, RECORD_FILE::SERVER), RECORD_PARTS::WHOLE);
    EXPECT_EQ(second->get_chairman(), nullptr);
    EXPECT_EQ(second->get_marked_player(), nullptr);
    // A person is written back by his table index; none as 0xFFFFFFFF.
    const BYTES bytes = written(*second, true);
    // The extra 1 is the class byte. Default values will do for the offset, because the items
    // before the chairman are the same in both clubs.
    const size_t chairman_at = 1 + chairman_offset(CLUB_VALUES {});
    EXPECT_EQ(BYTES(bytes.begin() + std::ptrdiff_t(chairman_at), bytes.begin() + std::ptrdiff_t(chairman_at) + 4),
        (BYTES { 0xFF, 0xFF, 0xFF, 0xFF }));
}

TEST(CLUB, links_its_nation_and_answers_nation_questions)
{
    CLUB_DATABASE files;
    NATION* nation = new NATION;
    // The nation needs exactly this id: the fixed club below finds its nation by the id 765 and
    // not through its own reference.
    nation->set_unique_id(765);
    files.database.get_nation_table()->put_record_at(nation, 0, true);
    CLUB_VALUES values;
    values.nation = 0;
    CLUB* club = files.read(club_record(values, false, 299), false);
    ASSERT_NE(club, nullptr);
    files.database.set_reference_mode(MAIN_FILE_REFERENCE_PASS);
    club->link_references(RECORD_LINKER(&files.database, RECORD_FILE::MAIN), RECORD_PARTS::WHOLE);
    EXPECT_EQ(club->get_nation(), nation);
    EXPECT_TRUE(club->is_of_nation(765));
    EXPECT_FALSE(club->is_of_nation(110));
    EXPECT_EQ(club->get_playing_nation(), nation) << "no ground: its own nation";
    // Changing the id alone turns this into the fixed club; its nation reference stays as it is.
    club->set_unique_id(7400631);
    EXPECT_EQ(club->get_playing_nation(), nation) << "a fixed club: nation 765 by id";
}

TEST(CLUB, drops_people_and_records_that_left_their_tables)
{
    CLUB club;
    // The chairman and the director are given no table index, which marks them as gone from their
    // table. Only `kept` has one, so it alone may stay.
    TEST_PERSON* chairman = new TEST_PERSON(true, false);
    TEST_PERSON* director = new TEST_PERSON(true, false);
    TEST_PERSON* kept = new TEST_PERSON(true, false);
    kept->set_table_index(3);
    club.set_chairman(chairman);
    STORED_REFERENCE entry;
    // One entry serves for several additions. The list takes a copy, so setting the entry again
    // does not change what was added before.
    entry.set(director);
    club.get_directors().add(entry);
    entry.set(kept);
    club.get_directors().add(entry);
    // An entry that points at no one is removed as well, which leaves the scouts empty.
    entry.set(nullptr);
    club.get_scouts().add(entry);
    club.drop_removed_people();
    EXPECT_EQ(club.get_chairman(), nullptr);
    ASSERT_EQ(club.get_director_count(), 1);
    EXPECT_EQ(club.get_director(0), kept);
    EXPECT_EQ(club.get_scout_count(), 0);

    CLUB other;
    CLUB_LINK* link = new CLUB_LINK;
    // `other` was never put into a table, so the whole link goes and not just its pointer.
    link->club.set(&other);
    club.club_links.add(link);
    club.drop_removed_records();
    EXPECT_EQ(club.club_links.get_count(), 0);
    // Dropping a person from the club only removes the reference; the person still exists, and the
    // test frees all three itself.
    delete chairman;
    delete director;
    delete kept;
}

// [SECTION] Text

TEST(CLUB, the_six_letter_form_takes_a_short_name_of_up_to_six_letters_else_the_six_letter_name)
{
    struct CASE {
        std::u16string short_name;
        std::u16string six_letter_name;
        std::u16string text;
        uint8_t gender;
    };
    // A short name of up to six letters is used as it is, with its own gender 3. A longer one
    // gives way to the six-letter name or, if there is none, is cut: Barcelona becomes Barcel, and
    // both come with gender 0. An empty short name also counts as short enough, so XYZ is not
    // used.
    for (const CASE& c : { CASE { u"Celtic", u"", u"Celtic", 3 }, CASE { u"Barcelona", u"", u"Barcel", 0 },
             CASE { u"Barcelona", u"BARCA", u"BARCA", 0 }, CASE { u"", u"XYZ", u"", 3 } }) {
        CLUB club;
        club.short_name = STRING(c.short_name.c_str());
        club.short_name_gender = 3;
        club.six_letter_name = STRING(c.six_letter_name.c_str());
        STRING out;
        EXPECT_EQ(club.render_text(out, "6letter"), c.gender) << std::string(c.short_name.begin(), c.short_name.end());
        EXPECT_EQ(text_of(out), c.text);
    }
    CLUB club;
    club.short_name = STRING("Chelsea");
    club.name = STRING("Chelsea Football Club");
    club.nickname = STRING("The Blues");
    club.nickname_gender = 2;
    STRING out;
    EXPECT_EQ(club.render_text(out, "nickname"), 2) << "a club answers its nickname";
    EXPECT_EQ(text_of(out), u"The Blues");
    club.render_text(out, "long");
    EXPECT_EQ(text_of(out), u"Chelsea Football Club");
}

TEST(CLUB, status_texts_name_the_three_statuses_and_leave_other_values_alone)
{
    STRING out("kept");
    club_status_text(1, out);
    EXPECT_EQ(text_of(out), u"Professional");
    club_status_text(2, out);
    EXPECT_EQ(text_of(out), u"Semi-Professional");
    club_status_text(3, out);
    EXPECT_EQ(text_of(out), u"Amateur");
    // The text from the call before must remain, which is why Amateur is expected once more.
    club_status_text(4, out);
    EXPECT_EQ(text_of(out), u"Amateur");
}

TEST(CLUB, fixed_clubs_are_known_by_their_unique_ids)
{
    CLUB club;
    for (int32_t id : { 109132, 147056, 562395, 562398, 1803483, 4400013, 5628784 }) {
        club.set_unique_id(id);
        EXPECT_TRUE(club.is_in_fixed_id_set()) << id;
    }
    // 562394 and 562399 lie just outside the ids 562395 and 562398 tested above. 151988 has to
    // stay last, because the club still has that id in the check after the loop.
    for (int32_t id : { 562394, 562399, 5628785, 151988 }) {
        club.set_unique_id(id);
        EXPECT_FALSE(club.is_in_fixed_id_set()) << id;
    }
    EXPECT_TRUE(club.has_unique_id_151988());
    EXPECT_FALSE(club.has_flag_bit_3());
    // No flag was set on this club, and the check above was false; for this id the answer is true
    // whatever the flag says.
    club.set_unique_id(5110769);
    EXPECT_TRUE(club.has_flag_bit_3());
}

// [SECTION] Teams and coefficients

TEST(CLUB, answers_its_first_team_questions_from_its_teams)
{
    CLUB club;
    EXPECT_EQ(club.get_first_team(), nullptr);
    // Without teams the two questions differ: the club's reputation falls back to 1500, while that
    // of its first team is 0.
    EXPECT_EQ(club.get_reputation(), 1500);
    EXPECT_EQ(club.get_team_reputation(), 0);
    EXPECT_EQ(club.get_division(), nullptr);
    EXPECT_EQ(club.get_stadium(), nullptr);
    EXPECT_EQ(club.get_city(), nullptr);
    EXPECT_FALSE(club.owns_stadium());
    TEAM* main_team = new TEAM;
    main_team->team_type = 0;
    main_team->reputation = 4000;
    TEAM* reserves = new TEAM;
    // Type 1 is a reserve team here, so setting the club's reputation must pass it by.
    reserves->team_type = 1;
    reserves->reputation = 900;
    ASSERT_TRUE(club.append_team(main_team));
    ASSERT_TRUE(club.append_team(reserves));
    EXPECT_EQ(club.get_first_team(), main_team);
    EXPECT_EQ(club.get_team_count(), 2);
    EXPECT_EQ(club.get_team(1), reserves);
    EXPECT_EQ(club.get_reputation(), 4000);
    EXPECT_EQ(club.get_team_reputation(), 4000);
    club.set_reputation(5000);
    EXPECT_EQ(main_team->reputation, 5000);
    EXPECT_EQ(reserves->reputation, 900) << "only the main and A teams";
    // Appending a team does not hand it over to the club, so the test frees both.
    delete main_team;
    delete reserves;
}

TEST(CLUB, a_coefficient_history_is_made_from_the_nation_on_demand)
{
    CLUB club;
    // Without `create` the call only looks, and a club without a history stays without one.
    EXPECT_EQ(club.get_coefficient_history(false, false), nullptr);
    NATION* nation = new NATION;
    for (float coefficient : { 10.0f, 8.0f, 6.0f, 4.0f, 2.0f })
        nation->uefa_coefficients.add(coefficient);
    club.set_nation(nation);
    // Has to exist before the history is made, since it counts the reports made from then on.
    REPORT_CAPTURE reports;
    // Starting from the next season moves the history one place along the nation's coefficients.
    // The fifth entry would need a sixth coefficient, which the nation lacks, and so becomes 0.
    CLUB_COEFFICIENT_HISTORY* history = club.get_coefficient_history(/*create=*/true, /*from_next_season=*/true);
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(reports.bounds_reports(), 0u) << "the next season reads past the nation's five quietly";
    EXPECT_EQ(history->get(4)->thousandths, 0);
    // The second argument differs from the first call's and has no effect, since a history that
    // exists is returned as it is.
    EXPECT_EQ(club.get_coefficient_history(true, false), history) << "made once";
    club.delete_coefficient_history();
    EXPECT_EQ(club.coefficient_history, nullptr);
    CLUB stateless;
    CLUB_COEFFICIENT_HISTORY* empty = stateless.get_coefficient_history(/*create=*/true, /*from_next_season=*/false);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->get_count(), 0) << "a club without a nation";
    delete nation;
}

// [SECTION] CLUB_LANG

namespace {

// One entry in stream form. The gender follows the text for the name and the short name but comes
// before it for the two nicknames, and the six-letter name has none. The genders 1 to 4 all
// differ, so a byte taken for the wrong name is noticed.
BYTES club_lang_bytes()
{
    return BYTE_BUILDER()
        .u32(40)
        .text(u"FC Chelsea")
        .u8(1)
        .text(u"Chelsea")
        .u8(2)
        .text(u"CHELSE")
        .u8(3)
        .text(u"Die Blauen")
        .u8(4)
        .text(u"")
        .bytes;
}

} // namespace

TEST(CLUB_LANG, reads_its_stream_form_and_writes_the_same_bytes)
{
    const BYTES bytes = club_lang_bytes();
    const CLUB_LANG entry = entry_read_from<CLUB_LANG>(bytes);
    EXPECT_EQ(entry.get_unique_id(), 40);
    EXPECT_EQ(text_of(entry.name), u"FC Chelsea");
    EXPECT_EQ(entry.name_gender, 1);
    EXPECT_EQ(text_of(entry.short_name), u"Chelsea");
    EXPECT_EQ(entry.short_name_gender, 2);
    EXPECT_EQ(text_of(entry.six_letter_name), u"CHELSE");
    EXPECT_EQ(entry.nickname_gender, 3) << "the byte after the six-letter name is the nickname's";
    EXPECT_EQ(text_of(entry.nickname), u"Die Blauen");
    EXPECT_EQ(entry.second_nickname_gender, 4);
    EXPECT_TRUE(entry.second_nickname.is_empty());
    expect_entry_failures_reported<CLUB_LANG>(bytes);
}

TEST(CLUB_LANG, is_filled_from_its_club)
{
    CLUB club;
    club.set_unique_id(40);
    club.name = STRING("Chelsea Football Club");
    club.name_gender = 1;
    club.short_name = STRING("Chelsea");
    club.six_letter_name = STRING("CHELSE");
    club.nickname = STRING("The Blues");
    club.second_nickname_gender = 5;
    CLUB_LANG entry;
    EXPECT_TRUE(entry.set_from_record(&club));
    EXPECT_EQ(entry.get_unique_id(), 40);
    EXPECT_EQ(text_of(entry.name), u"Chelsea Football Club");
    EXPECT_EQ(entry.name_gender, 1);
    EXPECT_EQ(text_of(entry.six_letter_name), u"CHELSE");
    EXPECT_EQ(text_of(entry.nickname), u"The Blues");
    EXPECT_EQ(entry.second_nickname_gender, 5);
    // A missing club is not a failure: the call returns true and the entry keeps the id -1 of a
    // new one.
    CLUB_LANG untouched;
    EXPECT_TRUE(untouched.set_from_record(nullptr));
    EXPECT_EQ(untouched.get_unique_id(), -1);
}

TEST(CLUB_LANG, gives_its_club_the_names_and_keeps_the_nicknames_only_under_language_8)
{
    struct CASE {
        int32_t language_id; // -1: no current language
        bool nicknames_kept;
    };
    for (const CASE& c : { CASE { -1, true }, CASE { 8, true }, CASE { 3, false } }) {
        CLUB_DATABASE files;
        // Keeps this test to the club alone, since a server database passes the names on to a team
        // as well.
        files.database.set_server(false);
        CLUB* club = new CLUB;
        club->set_unique_id(40);
        files.database.get_club_table()->put_record_at(club, 0, true);
        LANGUAGE* language = nullptr;
        // Without a language record the current language is null, which must count like language 8
        // and keep the nicknames.
        if (c.language_id >= 0) {
            language = new LANGUAGE;
            language->set_unique_id(c.language_id);
            files.database.get_language_table()->put_record_at(language, 0, true);
        }
        files.database.set_current_language(language);
        CLUB_LANG entry;
        ASSERT_TRUE(read_entry(entry, club_lang_bytes()));
        EXPECT_TRUE(entry.apply_to_database(&files.database));
        EXPECT_EQ(text_of(club->name), u"FC Chelsea") << c.language_id;
        EXPECT_EQ(club->name_gender, 1);
        EXPECT_EQ(text_of(club->short_name), u"Chelsea");
        EXPECT_EQ(text_of(club->six_letter_name), u"CHELSE");
        // The gender is taken over in all three cases, even where the nickname itself is left
        // empty.
        EXPECT_EQ(club->nickname_gender, 3);
        EXPECT_EQ(text_of(club->nickname), c.nicknames_kept ? u"Die Blauen" : u"") << c.language_id;
        // The copy of the name follows the same rule as the nicknames, although the name itself is
        // set under every language in the table.
        EXPECT_EQ(text_of(club->name_copy), c.nicknames_kept ? u"FC Chelsea" : u"") << c.language_id;
        files.database.set_current_language(nullptr);
    }
}

TEST(CLUB_LANG, an_entry_without_its_club_names_the_removed_record)
{
    CLUB_DATABASE files;
    CLUB_LANG entry;
    entry.set_unique_id(41);
    entry.name = STRING("Long Name");
    entry.short_name = STRING("Short");
    // True even though no club has this id; the name goes into a removed record, so that it can
    // still be shown under its id.
    EXPECT_TRUE(entry.apply_to_database(&files.database));
    CLUB_LANG unnamed;
    unnamed.set_unique_id(42);
    unnamed.name = STRING("Only Long");
    EXPECT_TRUE(unnamed.apply_to_database(&files.database));
    const DATABASE_TABLE<REMOVED_RECORD>* removed = files.database.get_removed_record_table();
    ASSERT_EQ(removed->get_count(), 2);
    EXPECT_EQ(removed->get(0)->get_unique_id(), 41);
    EXPECT_EQ(text_of(removed->get(0)->get_name()), u"Short");
    EXPECT_EQ(text_of(removed->get(1)->get_name()), u"Only Long") << "the name when there is no short name";
}

TEST(CLUB_LANG, a_server_database_renames_the_team_of_the_same_id_when_it_has_a_name)
{
    // No club is put into this database, so renaming the team must not depend on finding a club
    // with the same id.
    for (bool server : { true, false }) {
        CLUB_DATABASE files;
        files.database.set_server(server);
        TEAM* named = new TEAM;
        named->set_unique_id(40);
        named->name = STRING("Old");
        files.database.get_team_table()->put_record_at(named, 0, true);
        // This team has no name and must not get one, even from a server database.
        TEAM* unnamed = new TEAM;
        unnamed->set_unique_id(41);
        files.database.get_team_table()->put_record_at(unnamed, 1, true);
        CLUB_LANG entry;
        ASSERT_TRUE(read_entry(entry, club_lang_bytes()));
        entry.apply_to_database(&files.database);
        // The entry keeps its names and only its id changes, so the two teams are offered the same
        // texts and differ just in whether they had a name.
        entry.set_unique_id(41);
        entry.apply_to_database(&files.database);
        EXPECT_EQ(text_of(named->name), server ? u"FC Chelsea" : u"Old");
        EXPECT_EQ(text_of(named->short_name), server ? u"Chelsea" : u"");
        EXPECT_TRUE(unnamed->name.is_empty());
    }
}

// [SECTION] Queries over the club's records

TEST(CLUB, its_teams_are_the_team_records_its_body_lists)
{
    CLUB_DATABASE files;
    TEAM* first = new TEAM;
    TEAM* second = new TEAM;
    files.database.get_team_table()->put_record_at(first, 0, true);
    files.database.get_team_table()->put_record_at(second, 1, true);
    // The container's part with two team indices, second team first.
    BYTE_BUILDER record = club_part(CLUB_VALUES {}, /*server=*/true, 299);
    record.u8(0).u8(1).u8(2).text(u"Chelsea Football Club").text(u"Chelsea").u8(0);
    // Two teams at table positions 1 and 0, in that order, followed by a relationship count of 0
    // and the two-byte item of version 297. The rest matches `container_part`, which always writes
    // a team count of 0 and so cannot be used here.
    record.u8(2).u32(1).u32(0).u8(0).u16(0);
    record.repeated(1, 17);
    record.u8(0).u32(0).u32(40);
    CLUB* club = files.read(record.bytes, true);
    ASSERT_NE(club, nullptr);
    files.database.set_reference_mode(MAIN_FILE_REFERENCE_PASS);
    club->link_references(RECORD_LINKER(&files.database, RECORD_FILE::SERVER), RECORD_PARTS::WHOLE);
    ASSERT_EQ(club->get_team_count(), 2);
    EXPECT_EQ(club->get_team(0), second);
    EXPECT_EQ(club->get_team(1), first);
    // The first team comes from the order in the club's body and not from the order in the team
    // table.
    EXPECT_EQ(club->get_first_team(), second);
}

TEST(CLUB, collects_its_scouts_chairman_and_directors_once_each)
{
    CLUB_DATABASE files;
    DATABASE_TABLE<PERSON>* people = files.database.get_person_table();
    for (int32_t i = 0; i < 3; ++i)
        people->put_record_at(new TEST_PERSON(true, false), i, true);
    CLUB* club = new CLUB;
    files.database.get_club_table()->put_record_at(club, 0, true);
    club->set_chairman(people->get(1));
    STORED_REFERENCE entry;
    entry.set(people->get(2));
    club->get_scouts().add(entry);
    // The person at position 2 is now both scout and director, and may be collected once only.
    club->get_directors().add(entry); // the scout again
    entry.set(people->get(0));
    club->get_directors().add(entry);
    TYPED_LIST list;
    EXPECT_EQ(club->collect_person_references(list), 3);
    ASSERT_EQ(list.get_count(), 3);
    // Scouts come first, then the chairman, then the directors: 2, then 1, then 0, with the second
    // mention of 2 passed over.
    const int32_t expected_order[] = { 2, 1, 0 };
    for (int16_t i = 0; i < 3; ++i)
        EXPECT_EQ(DATABASE_RECORD_REFERENCE(*list.get(i)).get_index(), expected_order[i]) << i;
    // The count is of people added by this call. The list still holds all three, so a second call
    // adds none.
    EXPECT_EQ(club->collect_person_references(list), 0) << "nothing twice";
}

TEST(CLUB, a_generated_deal_takes_the_clubs_reputation_nation_and_the_drawn_numbers)
{
    CLUB_DATABASE files;
    files.database.set_current_date(TQ_DATE(200, 2005, 0));
    NATION* nation = new NATION;
    nation->set_unique_id(116);
    nation->league_standard = 10;
    nation->development_state = 1;
    files.database.get_nation_table()->put_record_at(nation, 0, true);
    CLUB* club = new CLUB;
    files.database.get_club_table()->put_record_at(club, 0, true);
    club->set_nation(nation);

    // Seeded directly before the deal is made, so that the same draws can be taken again below.
    get_global_random().set_seeds(5, 6);
    club->create_sponsor_deal();
    ASSERT_NE(club->sponsor_deal, nullptr);

    get_global_random().set_seeds(5, 6);
    // The order of the two draws is part of the behaviour: the first goes into the value, the
    // second into the years. Swapping them, or drawing anything in between, would break the match
    // with the generated deal.
    const int32_t value_draw = get_global_random().random(4);
    const int32_t years_draw = get_global_random().random(4);
    SPONSOR_DEAL_INPUTS inputs;
    // The club has no team, so its reputation is the fallback of 1500. The other inputs repeat
    // what was set on the nation above.
    inputs.reputation = 1500;
    inputs.league_standard = 10;
    inputs.development_state = 1;
    inputs.nation_id = 116;
    CLUB_SPONSOR_DEAL expected;
    const TQ_SHORT_DATE today(200, 2005);
    expected.generate_from(inputs, value_draw, years_draw, &today);
    EXPECT_EQ(club->sponsor_deal->value, expected.value);
    EXPECT_EQ(club->sponsor_deal->years, expected.years);
    EXPECT_EQ(club->sponsor_deal->end_date, expected.end_date);
    EXPECT_EQ(club->sponsor_deal->end_date.get_year(), 2005 + expected.years);
    // Nation 116 takes half as much again.
    EXPECT_EQ(expected.value,
        CLUB_SPONSOR_DEAL::value_for_score(CLUB_SPONSOR_DEAL::calculate_score(inputs, value_draw)) * 3 / 2);
}
