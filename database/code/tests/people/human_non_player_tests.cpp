/*
 * Checks the human manager's record against bytes written by hand: its own block in the server
 * file, its bases, and the behaviour built on the fields read. A BLOCK holds a test's choices,
 * human_block turns it into bytes for one file version, and bases adds the parts that follow.
 * Reading tidies the data, so a test that writes back compares with a second, normalised BLOCK.
 * The fixture sets the date and puts one club and one team in the tables before a read, since
 * fixtures are filtered by date and the bytes name team 0. Later tests cover control, promises,
 * staff assignments and late linking of persons.
 */
#include "database/code/records/people/human_non_player.h"

#include "database/code/records/clubs/club.h"
#include "database/code/database.h"
#include "tqos/filters/filter_list.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/clubs/team.h"
#include "database/code/tests/byte_builder.h"
#include "database/code/tests/database_test_support.h"
#include "database/code/tests/person_kind_test.h"
#include "database/code/records/people/virtual_player.h"
#include "tqos/tests/test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace {

// The index that names nothing; as a signed 32-bit value it is -1, the form in which an empty
// staff entry shows up after reading.
constexpr uint32_t NONE = 0xFFFFFFFF;

// The people file is a file stream: references in it are table indices.
class FILE_BYTES : public BYTES_STREAM {
public:
    explicit FILE_BYTES(BYTES initial = {}) : BYTES_STREAM(std::move(initial))
    {
        // Must be set before the first read or write, because the staff entries choose their form
        // by it: 9 bytes for an entry in a file, 14 in a message.
        get_flags().set(STREAM_FLAGS::IS_FILE);
    }
};

// The array of five takes four characters and the closing zero, so a literal of another length
// does not compile.
uint32_t code_of(const char (&text)[5])
{
    return four_char_code(text);
}

// The choices of a hand-written human block.
struct BLOCK {
    // Above the highest version step in human_block (289), so a default block has all the optional
    // fields.
    uint16_t version = 299;
    int16_t control_code = 5;
    const char* text = "";
    // Nothing ties a count to its bytes: a test sets both by hand and they must agree. Being
    // apart, they also allow a count of -1 with no bytes behind it.
    uint8_t fixture_count = 0;
    BYTES fixtures;
    int32_t filter_list_count = 0;
    BYTES filter_lists;
    uint8_t decision_count = 0;
    BYTES decisions;
    uint16_t promise_count = 0;
    BYTES promises;
};

// A staff block: header 7, 8; entry i has flags i+1 .. i+5 and person
// index 100 + i.
BYTE_BUILDER& staff_block(BYTE_BUILDER& bytes, uint16_t version)
{
    bytes.u8(7).u8(8);
    for (uint32_t i = 0; i < 4; ++i) {
        // The third flag is missing here on purpose. From version 280 on it follows the other
        // four, so entry 0 holds 1, 2, 4, 5 and then 3.
        bytes.u8(i + 1).u8(i + 2).u8(i + 4).u8(i + 5);
        if (version >= 280)
            bytes.u8(i + 3);
        // Older files hold a five-byte person reference in place of the four-byte index, so using
        // the wrong branch would shift what follows by one byte per entry.
        if (version >= 217)
            bytes.i32(int32_t(100 + i));
        else
            bytes.u32(NONE).u8(0); // a person reference to none
    }
    return bytes;
}

// Gives the record's own block in stream order, without class byte or bases. A field newer than
// the block's version is left out entirely, not written as zero, so the length changes with the
// version.
BYTES human_block(const BLOCK& block)
{
    BYTE_BUILDER bytes;
    bytes.u16(uint16_t(block.control_code)).u8(0).u32(0x11223344).u16(0x5566).date(33, 2003).i32(-5).u8(0x77);
    bytes.text(block.text);
    staff_block(bytes, block.version);
    staff_block(bytes, block.version);
    bytes.u8(9).f64(2.5).u8(10);
    if (block.version >= 221)
        bytes.u8(11);
    if (block.version >= 229)
        bytes.u8(12);
    if (block.version >= 276)
        bytes.u8(13);
    if (block.version >= 285)
        bytes.u16(0x1415);
    // The four counts have different widths: one byte for fixtures, four for filter lists, one for
    // media decisions and two for promises.
    bytes.u8(block.fixture_count).append(block.fixtures);
    // The sixteen pairs have no count in front. Their values run from 1000, so the last one, 1015,
    // shows that the whole run was read in step.
    for (uint32_t i = 0; i < 16; ++i)
        bytes.i32(int32_t(1000 + i)).u16(2000 + i);
    bytes.i32(block.filter_list_count).append(block.filter_lists);
    bytes.u8(16).u32(code_of("ABCD")).u8(17).u8(18).u8(19).u32(20).u32(21);
    bytes.u8(block.decision_count).append(block.decisions);
    // The 22 is the stored staff attribute, and the u32 0 after it is the table index of the
    // fixture's team.
    bytes.u8(22).u8(0).u32(0).u16(0x2324).date(25, 2004);
    if (block.version >= 263)
        bytes.u16(block.promise_count).append(block.promises);
    if (block.version >= 289)
        bytes.u8(26);
    return bytes.bytes;
}

// The non-player's block: five u16, four u8 formations, u32 staff record
// (none), i32 reserved value.
BYTES non_player_block()
{
    // Home and world reputation, both abilities and the first formation equal the values a newly
    // made human manager starts with, so a test that must prove a read should look at other
    // fields.
    return BYTE_BUILDER().u16(1800).u16(0).u16(50).u16(100).u16(200).u8(3).u8(0).u8(0).u8(0).u32(NONE).i32(-1).bytes;
}

// A stored-person part with nothing set (version 299).
BYTES stored_person_part()
{
    BYTE_BUILDER bytes;
    bytes.u32(NONE).u32(NONE).u32(NONE).text("Human Manager");
    bytes.date(40, 1970).u8(0).u32(NONE).u32(NONE).u8(0).u8(0).u8(0).u8(0);
    bytes.u32(NONE).u8(0).date(0, 1900).u32(NONE).u8(0).date(0, 1900);
    bytes.u8(0).u32(NONE).u32(NONE).u8(0).u32(0).u32(1); // values, extra value, one-word seed
    bytes.u8(0).u8(0).u8(0).u16(0).u8(0);
    bytes.date(0, 1900).u8(0).date(0, 1900);
    return bytes.bytes;
}

BYTES person_part()
{
    // The id 555 stands at the very end of the body. Finding it after a read shows that the parts
    // before it were consumed at the right widths.
    return BYTE_BUILDER().u16(0).identity(3, 555).bytes;
}

// The order is fixed: non-player block, stored-person part, person part, all after the human's own
// block.
BYTES bases()
{
    return BYTE_BUILDER().append(non_player_block()).append(stored_person_part()).append(person_part()).bytes;
}

// A media decision naming no persons, team 0 and no second team.
BYTES decision_bytes(uint8_t kind)
{
    return BYTE_BUILDER()
        .u8(kind)
        .u32(NONE)
        .u8(0)
        .u32(NONE)
        .u8(0)
        .u8(0)
        .u32(0)
        .u8(0)
        .u32(NONE)
        .u8(30)
        .u16(31)
        .i32(-32)
        .date(33, 2005)
        .bytes;
}

// The people file is a file stream: the fixture reads and writes as one.
class HUMAN_NON_PLAYER_TEST : public PERSON_KIND_TEST<HUMAN_NON_PLAYER, /*AS_FILE=*/true> {
protected:
    void SetUp() override
    {
        // The date must be set before a read, because fixtures of earlier days are dropped against
        // it. The year has to match the 2005 in the fixture keys.
        database.set_current_date(TQ_DATE(0, 1, 6, 2005, 0));
        today = database.get_current_date().get_day_of_year();
        // The club and the team are the first in their tables and get index 0, which the
        // hand-written bytes rely on.
        club = append_new<CLUB>(database.get_club_table());
        team = append_new<TEAM>(database.get_team_table());
        // Makes the club the owner of the team; the check of assigned staff goes from a person's
        // team to this club.
        team->set_container(club);
    }

    // A followed fixture: the date's packed key, the id.
    BYTES fixture(int32_t day, int32_t id) const
    {
        // The year sits above nine bits for the day, and the whole is moved up by eight. Day 152
        // gives 2005 * 512 + 152 = 1026712, times 256 = 262838272.
        return BYTE_BUILDER().u32(((2005u << 9) | uint32_t(day)) << 8).i32(id).bytes;
    }

    int32_t today = 0;
    CLUB* club = nullptr;
    TEAM* team = nullptr;
};

} // namespace

// [SECTION] Stream body

TEST_F(HUMAN_NON_PLAYER_TEST, reads_a_hand_written_block_and_writes_it_back_normalised)
{
    BLOCK block;
    block.fixture_count = 2;
    // One fixture on either side of the limit: yesterday's goes, while today's still counts as to
    // come.
    block.fixtures = BYTE_BUILDER().append(fixture(today - 1, 41)).append(fixture(today, 42)).bytes;
    block.filter_list_count = 2;
    // The first object is a list with one entry, which is the no-object form; the second is the
    // no-object form itself. One empty list is left of the two.
    block.filter_lists = BYTE_BUILDER()
                             .u32(code_of("flst"))
                             .u32(code_of("flst"))
                             .u32(1)
                             .u32(code_of("NULL"))
                             .u32(code_of("NULL"))
                             .u32(code_of("NULL"))
                             .u32(code_of("NULL"))
                             .bytes;
    block.decision_count = 1;
    block.decisions = decision_bytes(29);
    block.promise_count = 1;
    block.promises = BYTE_BUILDER().u32(555).u32(1).u32(2).u8(3).date(4, 2005).bytes;
    const BYTES body = BYTE_BUILDER().append(human_block(block)).append(bases()).bytes;

    std::unique_ptr<HUMAN_NON_PLAYER> human = read_to_its_end(body);
    ASSERT_NE(human, nullptr);
    // Reading keeps the 5, as the block has no text; only writing turns it into -2.
    EXPECT_EQ(human->control_code, 5);
    EXPECT_EQ(human->settings_word, 0x11223344u);
    EXPECT_EQ(human->first_date, TQ_SHORT_DATE(33, 2003));
    EXPECT_EQ(human->first_id, -5);
    EXPECT_EQ(human->staff_blocks[1].header[1], 8);
    EXPECT_EQ(human->staff_blocks[0].entries[2].flag_c, 5);
    EXPECT_EQ(human->staff_blocks[0].entries[3].person_index, 103);
    // 2.5 has an exact binary form, so comparing for equality is sound here.
    EXPECT_EQ(human->factor, 2.5);
    EXPECT_EQ(human->second_word, 0x1415);
    ASSERT_EQ(human->get_followed_fixture_count(), 1) << "the fixture of yesterday is gone";
    EXPECT_EQ(human->get_followed_fixture(0)->fixture_id, 42);
    EXPECT_EQ(human->pairs[15].value, 1015);
    EXPECT_EQ(human->get_filter_lists().get_count(), 1) << "the no-object entry reads as nothing";
    EXPECT_EQ(human->code, code_of("ABCD"));
    EXPECT_EQ(human->second_count, 21u);
    ASSERT_EQ(human->get_media_decision_count(), 1);
    EXPECT_EQ(human->get_media_decision(0)->first_team, team);
    EXPECT_EQ(human->get_media_decision(0)->decision_value, -32);
    EXPECT_EQ(human->team, team);
    EXPECT_EQ(human->attribute_22, 22);
    EXPECT_EQ(human->get_staff_attribute(22), 22);
    ASSERT_EQ(human->get_club_promise_count(), 1);
    EXPECT_EQ(human->get_club_promise(0)->date, TQ_DATE(4, 2005, 3));
    EXPECT_EQ(human->last_byte, 26);
    EXPECT_EQ(human->get_home_reputation(), 1800);
    EXPECT_EQ(human->get_unique_id(), 555);
    EXPECT_EQ(human->get_rating_copy(), 10);
    EXPECT_TRUE(human->link_references(RECORD_LINKER(&database, RECORD_FILE::SERVER), RECORD_PARTS::WHOLE));

    // Reading and writing change three things: the control code becomes -2, yesterday's fixture is
    // gone, and the lists shrink to a single empty one. The other bytes must return as they came.
    BLOCK normalised = block;
    normalised.control_code = -2;
    normalised.fixture_count = 1;
    normalised.fixtures = fixture(today, 42);
    normalised.filter_list_count = 1;
    normalised.filter_lists = BYTE_BUILDER().u32(code_of("flst")).u32(code_of("flst")).u32(0).bytes;
    const BYTES expected = BYTE_BUILDER().u8(9).append(human_block(normalised)).append(bases()).bytes;
    EXPECT_EQ(written(*human), expected);

    // What was written reads back to the same bytes.
    std::unique_ptr<HUMAN_NON_PLAYER> again = read(BYTES(expected.begin() + 1, expected.end()));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(written(*again), expected);

    FILE_BYTES own_only;
    ASSERT_TRUE(write_record(*human, own_only, CLASS_BYTE_USE::OMITTED, RECORD_FILE::SERVER));
    EXPECT_EQ(own_only.bytes, human_block(normalised)) << "without the class byte, the own block alone";
}

TEST_F(HUMAN_NON_PLAYER_TEST, older_files_leave_the_later_fields_at_their_defaults)
{
    struct CASE {
        uint16_t version;
        uint8_t third, fourth, fifth;
        uint16_t second_word;
        uint8_t flag_c;
        int32_t person_index;
        uint8_t last;
    };
    // The versions come in pairs around a step, the last without a field and the first with it:
    // 216 and 217 for the person index, 220 and 221 for the third byte, 262 and 263 for the
    // promises. Before its step a field shows its constructed value, which is not always 0: the
    // fourth byte is 3 and the last byte 255.
    const CASE cases[] = {
        { 216, 0, 3, 0, 0, 0, -1, 255 },
        { 217, 0, 3, 0, 0, 0, 100, 255 },
        { 220, 0, 3, 0, 0, 0, 100, 255 },
        { 221, 11, 3, 0, 0, 0, 100, 255 },
        { 228, 11, 3, 0, 0, 0, 100, 255 },
        { 229, 11, 12, 0, 0, 0, 100, 255 },
        { 262, 11, 12, 0, 0, 0, 100, 255 },
        { 263, 11, 12, 0, 0, 0, 100, 255 },
        { 275, 11, 12, 0, 0, 0, 100, 255 },
        { 276, 11, 12, 13, 0, 0, 100, 255 },
        { 279, 11, 12, 13, 0, 0, 100, 255 },
        { 280, 11, 12, 13, 0, 1 + 2, 100, 255 },
        { 284, 11, 12, 13, 0, 3, 100, 255 },
        { 285, 11, 12, 13, 0x1415, 3, 100, 255 },
        { 288, 11, 12, 13, 0x1415, 3, 100, 255 },
        { 289, 11, 12, 13, 0x1415, 3, 100, 26 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.version);
        // The block itself does not say its version. The reader takes it from the database, so it
        // must be set before the read and agree with the block.
        database.set_file_version(c.version);
        BLOCK block;
        block.version = c.version;
        // Set for older versions too; human_block leaves the promises out below 263.
        block.promise_count = 1;
        block.promises = BYTE_BUILDER().u32(9).u32(1).u32(2).u8(0).date(4, 2005).bytes;
        const BYTES own = human_block(block);
        auto human = std::make_unique<HUMAN_NON_PLAYER>();
        FILE_BYTES stream(own);
        ASSERT_TRUE(read_placed(*human, stream, RECORD_PARTS::OWN, &database, 0, -1, RECORD_FILE::SERVER));
        // A field read one version too early or too late would leave the cursor off the end, even
        // where the values checked below happen to fit.
        EXPECT_EQ(stream.cursor, own.size());
        EXPECT_EQ(human->third_byte, c.third);
        EXPECT_EQ(human->fourth_byte, c.fourth);
        EXPECT_EQ(human->fifth_byte, c.fifth);
        EXPECT_EQ(human->second_word, c.second_word);
        EXPECT_EQ(human->staff_blocks[0].entries[0].flag_c, c.flag_c);
        EXPECT_EQ(human->staff_blocks[0].entries[0].person_index, c.person_index);
        EXPECT_EQ(human->get_club_promise_count(), c.version >= 263 ? 1 : 0);
        EXPECT_EQ(human->last_byte, c.last);
    }
}

TEST_F(HUMAN_NON_PLAYER_TEST, every_truncation_fails_and_every_short_write_fails)
{
    BLOCK block;
    block.fixture_count = 1;
    // Three days ahead, so the fixture is not dropped and the written form keeps its full length.
    block.fixtures = fixture(today + 3, 1);
    block.filter_list_count = 1;
    block.filter_lists = BYTE_BUILDER().u32(code_of("flst")).u32(code_of("flst")).u32(0).bytes;
    block.decision_count = 1;
    block.decisions = decision_bytes(1);
    block.promise_count = 1;
    block.promises = BYTE_BUILDER().u32(1).u32(1).u32(2).u8(3).date(4, 2005).bytes;
    block.text = "Boss";
    const BYTES body = BYTE_BUILDER().append(human_block(block)).append(bases()).bytes;
    // The full length is left out of the loop, as that read succeeds below. Cuts in the bases
    // count as well, since the whole record is asked for.
    for (size_t length = 0; length < body.size(); ++length) {
        HUMAN_NON_PLAYER human;
        FILE_BYTES stream(BYTES(body.begin(), body.begin() + std::ptrdiff_t(length)));
        EXPECT_FALSE(read_placed(human, stream, RECORD_PARTS::WHOLE, &database, 0, -1, RECORD_FILE::SERVER)) << "cut at " << length;
    }
    std::unique_ptr<HUMAN_NON_PLAYER> human = read(body);
    ASSERT_NE(human, nullptr);
    const BYTES whole = written(*human);
    // One byte more, for the class. Equal sizes otherwise show that nothing was dropped in
    // reading, so the limits below reach into the optional parts too.
    EXPECT_EQ(whole.size(), body.size() + 1);
    for (size_t limit = 0; limit < whole.size(); ++limit) {
        FILE_BYTES stream;
        stream.write_limit = limit;
        EXPECT_FALSE(write_record(*human, stream, CLASS_BYTE_USE::WRITTEN, RECORD_FILE::SERVER)) << "room for " << limit;
    }
}

TEST_F(HUMAN_NON_PLAYER_TEST, a_swapped_file_stream_round_trips_the_whole_body)
{
    // Written byte-swapped and read back byte-swapped, every field comes
    // back: one put with the wrong width or in the wrong place would move
    // or reverse the fields after it.
    BLOCK block;
    block.promise_count = 1;
    block.promises = BYTE_BUILDER().u32(1).u32(1).u32(2).u8(3).date(4, 2005).bytes;
    block.text = "Boss";
    const BYTES body = BYTE_BUILDER().append(human_block(block)).append(bases()).bytes;
    std::unique_ptr<HUMAN_NON_PLAYER> human = read(body);
    ASSERT_NE(human, nullptr);
    const BYTES native = written(*human);
    FILE_BYTES swapped;
    swapped.set_swapped(true);
    ASSERT_TRUE(write_record(*human, swapped, CLASS_BYTE_USE::WRITTEN, RECORD_FILE::SERVER));
    ASSERT_EQ(swapped.bytes.size(), native.size());
    // If both directions ignored the swap setting, the round trip would still succeed; this check
    // rules that out.
    EXPECT_NE(swapped.bytes, native);

    // The class byte is skipped as before; a single byte is the same in either order.
    FILE_BYTES in(BYTES(swapped.bytes.begin() + 1, swapped.bytes.end()));
    in.set_swapped(true);
    HUMAN_NON_PLAYER again;
    ASSERT_TRUE(read_placed(again, in, RECORD_PARTS::WHOLE, &database, 0, -1, RECORD_FILE::SERVER));
    EXPECT_EQ(in.cursor, in.bytes.size());
    // Comparing native bytes covers the fields that are written, without naming them one by one.
    EXPECT_EQ(written(again), native);
}

TEST_F(HUMAN_NON_PLAYER_TEST, stored_objects_of_any_class_but_the_filter_list_fail_the_read)
{
    struct CASE {
        const char* name;
        BYTES lists;
        bool read;
    };
    // An object opens with two codes, its class and its kind, and both must fit: the right class
    // with another kind fails, and so does a NULL in one place only. Inside a list the no-object
    // form passes, but a real filter does not.
    const CASE cases[] = {
        { "an empty filter list", BYTE_BUILDER().u32(code_of("flst")).u32(code_of("flst")).u32(0).bytes, true },
        { "no object", BYTE_BUILDER().u32(code_of("NULL")).u32(code_of("NULL")).bytes, true },
        { "a filter where a list belongs", BYTE_BUILDER().u32(code_of("perf")).u32(code_of("filt")).bytes, false },
        { "a widget", BYTE_BUILDER().u32(code_of("labl")).u32(code_of("widg")).u32(0).bytes, false },
        { "the list's id with another kind", BYTE_BUILDER().u32(code_of("flst")).u32(code_of("widg")).u32(0).bytes,
            false },
        { "half a no-object form", BYTE_BUILDER().u32(code_of("NULL")).u32(code_of("flst")).u32(0).bytes, false },
        { "a filter inside the list",
            BYTE_BUILDER().u32(code_of("flst")).u32(code_of("flst")).u32(1).u32(code_of("perf")).u32(code_of("filt"))
                .text("My filter")
                .bytes,
            false },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        BLOCK block;
        block.filter_list_count = 1;
        block.filter_lists = c.lists;
        // The bases follow the list, so an object taken at the wrong length would put the rest out
        // of step.
        const BYTES body = BYTE_BUILDER().append(human_block(block)).append(bases()).bytes;
        size_t consumed = 0;
        std::unique_ptr<HUMAN_NON_PLAYER> human = read(body, true, &consumed);
        EXPECT_EQ(human != nullptr, c.read);
        if (human) {
            EXPECT_EQ(consumed, body.size());
        }
    }
    BLOCK negative;
    // A negative count must fail the read and not pass as an empty set of lists.
    negative.filter_list_count = -1;
    EXPECT_EQ(read(BYTE_BUILDER().append(human_block(negative)).append(bases()).bytes), nullptr);
}

TEST_F(HUMAN_NON_PLAYER_TEST, a_client_file_holds_none_of_the_block)
{
    const BYTES body = person_part();
    std::unique_ptr<HUMAN_NON_PLAYER> human = read_to_its_end(body, false);
    ASSERT_NE(human, nullptr);
    EXPECT_EQ(human->get_unique_id(), 555);
    // Settings word and last byte still have their constructed values, as the client form is the
    // person part alone.
    EXPECT_EQ(human->settings_word, 0x2000Au);
    EXPECT_EQ(human->last_byte, 255);
    EXPECT_EQ(written(*human, true, false), BYTE_BUILDER().u8(9).append(body).bytes);
}

TEST_F(HUMAN_NON_PLAYER_TEST, only_minus_one_survives_as_a_control_code_and_a_text_releases_control)
{
    struct CASE {
        int16_t code;
        int16_t saved;
    };
    // -1 is the one code that is saved as it stands; 5 and 0 both become -2.
    for (const CASE c : { CASE { 5, -2 }, CASE { -1, -1 }, CASE { -2, -2 }, CASE { 0, -2 } }) {
        SCOPED_TRACE(c.code);
        HUMAN_NON_PLAYER human;
        human.control_code = c.code;
        FILE_BYTES stream;
        ASSERT_TRUE(write_record(human, stream, CLASS_BYTE_USE::OMITTED, RECORD_FILE::SERVER));
        ASSERT_GE(stream.bytes.size(), 2u);
        // The code is stored low byte first: -2 is 0xFE, 0xFF, put together as 0xFFFE and turned
        // back into a signed value.
        EXPECT_EQ(int16_t(stream.bytes[0] | stream.bytes[1] << 8), c.saved);
    }

    BLOCK block;
    // -1 would survive a save, so the -2 found after this read is the effect of the text and not
    // of the saving rule.
    block.control_code = -1;
    block.text = "Gaffer";
    std::unique_ptr<HUMAN_NON_PLAYER> human = read(BYTE_BUILDER().append(human_block(block)).append(bases()).bytes);
    ASSERT_NE(human, nullptr);
    EXPECT_EQ(human->control_code, -2);
    EXPECT_EQ(text_of(human->human_text), u"Gaffer");
    EXPECT_TRUE(human->is_control_released());
    // Either condition is enough: the code -2 releases control, and so does the flag while the
    // code is -1.
    human->control_code = -1;
    EXPECT_FALSE(human->is_control_released());
    human->control_flag = 1;
    EXPECT_TRUE(human->is_control_released());
}

TEST_F(HUMAN_NON_PLAYER_TEST, the_ring_keeps_the_last_fifty_media_decisions)
{
    BLOCK block;
    // Two more than the ring holds. The kinds run from 0 to 51, so 0 and 1 fall out, the oldest is
    // kind 2 and place 49 holds kind 51.
    block.decision_count = 52;
    for (uint8_t i = 0; i < 52; ++i) {
        const BYTES one = decision_bytes(i);
        block.decisions.insert(block.decisions.end(), one.begin(), one.end());
    }
    std::unique_ptr<HUMAN_NON_PLAYER> human = read(BYTE_BUILDER().append(human_block(block)).append(bases()).bytes);
    ASSERT_NE(human, nullptr);
    ASSERT_EQ(human->get_media_decision_count(), 50);
    EXPECT_EQ(human->get_media_decision(0)->kind, 2);
    EXPECT_EQ(human->get_media_decision(49)->kind, 51);
}

// [SECTION] Behaviour

TEST_F(HUMAN_NON_PLAYER_TEST, a_new_human_manager_takes_the_next_unique_id_and_the_defaults)
{
    // Must come before the person is made, since making him takes the id 7000 and moves the
    // counter on by exactly one.
    database.set_next_unique_id(7000);
    std::unique_ptr<PERSON> person(create_person(PERSON::CLASS_HUMAN_NON_PLAYER));
    ASSERT_NE(person, nullptr);
    HUMAN_NON_PLAYER* human = person->as_human_non_player();
    ASSERT_NE(human, nullptr);
    EXPECT_EQ(human->get_unique_id(), 7000);
    EXPECT_EQ(database.get_next_unique_id(), 7001);
    EXPECT_TRUE(human->is_human_manager());
    EXPECT_TRUE(human->is_non_player());
    EXPECT_EQ(human->get_home_reputation(), 1800);
    EXPECT_EQ(human->get_world_reputation(), 50);
    EXPECT_EQ(human->get_current_ability(), 100);
    EXPECT_EQ(human->get_potential_ability(), 200);
    EXPECT_EQ(human->get_preferred_formation(), 3);
    EXPECT_EQ(human->get_staff_attribute(22), 10);
    EXPECT_EQ(human->control_code, -2);
    EXPECT_TRUE(human->is_control_released());
    EXPECT_EQ(human->code, code_of("NULL"));
    EXPECT_EQ(human->get_filter_lists().get_count(), 0);
    // A new block is not all zero: the flags start differently from entry to entry, and no entry
    // names a person yet.
    const STAFF_ASSIGNMENT* entries = human->staff_blocks[1].entries;
    EXPECT_EQ(entries[0].flag_d, 1);
    EXPECT_EQ(entries[1].flag_b, 1);
    EXPECT_EQ(entries[1].flag_a, 0);
    EXPECT_EQ(entries[3].flag_a, 1);
    EXPECT_EQ(entries[3].person_index, -1);
}

TEST_F(HUMAN_NON_PLAYER_TEST, finds_and_removes_the_first_promise_about_a_person)
{
    HUMAN_NON_PLAYER human;
    VIRTUAL_PLAYER person;
    person.set_unique_id(31);
    // Two promises about the same person, told apart by their first value, show which of them is
    // found and which is removed.
    for (uint32_t value : { 1u, 2u }) {
        auto* promise = new CLUB_PROMISE;
        promise->person_id = 31;
        promise->first_value = value;
        human.add_club_promise(promise);
    }
    // No person means no promise; a null argument is allowed here.
    EXPECT_EQ(human.find_club_promise(nullptr), nullptr);
    ASSERT_NE(human.find_club_promise(&person), nullptr);
    EXPECT_EQ(human.find_club_promise(&person)->first_value, 1u);
    human.remove_club_promise(&person);
    ASSERT_EQ(human.get_club_promise_count(), 1);
    EXPECT_EQ(human.find_club_promise(&person)->first_value, 2u);
    // The match goes by unique id, not by object: the same person with id 32 has no promise, and
    // removing then changes nothing.
    person.set_unique_id(32);
    human.remove_club_promise(&person);
    EXPECT_EQ(human.get_club_promise_count(), 1);
}

TEST_F(HUMAN_NON_PLAYER_TEST, validating_keeps_only_staff_employed_by_the_owner)
{
    CLUB* other_club = append_new<CLUB>(database.get_club_table());
    TEAM* other_team = append_new<TEAM>(database.get_team_table());
    other_team->set_container(other_club);

    // Gives back the table index, which exists only once the person has been appended.
    auto add_person = [&](PERSON* person) {
        database.get_person_table()->append_record(person);
        return person->get_table_index();
    };
    auto* own_staff = new ACTUAL_NON_PLAYER;
    own_staff->set_club_team(team);
    auto* other_staff = new ACTUAL_NON_PLAYER;
    other_staff->set_club_team(other_team);
    auto* player = new VIRTUAL_PLAYER;

    STAFF_ASSIGNMENT_BLOCK block;
    block.entries[0].person_index = add_person(own_staff);
    block.entries[1].person_index = add_person(other_staff);
    block.entries[2].person_index = add_person(player);
    // Only three persons are in the table, so 99 must be cleared by a range check before a person
    // is looked up.
    block.entries[3].person_index = 99;
    // An entry stays only if its person exists, is a non-player, and works for a team of the given
    // club. A failing entry is set to -1 and the others keep their places.
    block.validate(database, club);
    EXPECT_EQ(block.entries[0].person_index, own_staff->get_table_index());
    EXPECT_EQ(block.entries[1].person_index, -1) << "employed by another club";
    EXPECT_EQ(block.entries[2].person_index, -1) << "a player only";
    EXPECT_EQ(block.entries[3].person_index, -1) << "outside the table";
    EXPECT_EQ(block.entries[0].get_non_player(database), own_staff->as_non_player());
    EXPECT_EQ(block.entries[1].get_non_player(database), nullptr);
}

TEST_F(HUMAN_NON_PLAYER_TEST, a_message_stream_follows_each_staff_entry_with_its_person)
{
    ACTUAL_NON_PLAYER* staff = append_with_id<ACTUAL_NON_PLAYER>(database.get_person_table(), 808);
    STAFF_ASSIGNMENT_BLOCK block;
    block.entries[1].person_index = staff->get_table_index();

    // Not a file: a message from a client database, which names persons
    // by index alone.
    database.set_server(false);
    BYTES_STREAM message;
    ASSERT_TRUE(block.write(message, &database));
    BYTE_BUILDER expected;
    expected.u8(0).u8(0);
    // The columns follow the stream and not the names: flag_d comes third and flag_c last. The 1
    // in the third column of the first row is therefore flag_d.
    const uint8_t flags[4][5] = { { 0, 0, 1, 0, 0 }, { 0, 1, 0, 0, 0 }, { 1, 1, 0, 0, 0 }, { 1, 1, 0, 0, 0 } };
    for (int32_t i = 0; i < 4; ++i) {
        for (uint8_t flag : flags[i])
            expected.u8(flag);
        if (i == 1)
            expected.i32(0).u32(0).u8(0); // the index, then the person by index
        else
            expected.i32(-1).u32(NONE).u8(0);
    }
    EXPECT_EQ(message.bytes, expected.bytes);

    STAFF_ASSIGNMENT_BLOCK copy;
    BYTES_STREAM incoming(message.bytes);
    ASSERT_TRUE(copy.read(incoming, database));
    EXPECT_EQ(incoming.cursor, message.bytes.size());
    EXPECT_EQ(copy.entries[1].person_index, 0);
    EXPECT_EQ(copy.entries[0].flag_d, 1);

    FILE_BYTES file;
    ASSERT_TRUE(block.write(file, &database));
    // Two header bytes, then four entries of five flags and a four-byte index: 38 bytes. The
    // message adds five bytes of reference to an entry and comes to 58.
    EXPECT_EQ(file.bytes.size(), 2u + 4u * 9u) << "a file holds no person references";
    // A cut inside the person reference must fail too, although the index in front of it has been
    // read in full.
    for (size_t length = 0; length < message.bytes.size(); ++length) {
        BYTES_STREAM cut(BYTES(message.bytes.begin(), message.bytes.begin() + std::ptrdiff_t(length)));
        STAFF_ASSIGNMENT_BLOCK partial;
        EXPECT_FALSE(partial.read(cut, database)) << "cut at " << length;
    }
}

TEST_F(HUMAN_NON_PLAYER_TEST, a_media_decision_keeps_a_person_read_later_in_the_file)
{
    BLOCK block;
    block.decision_count = 1;
    // Persons at table indices 1 and 0, neither read yet.
    block.decisions = BYTE_BUILDER()
                          .u8(4)
                          .u32(1)
                          .u8(0)
                          .u32(0)
                          .u8(0)
                          .u8(0)
                          .u32(NONE)
                          .u8(0)
                          .u32(NONE)
                          .u8(1)
                          .u16(2)
                          .i32(3)
                          .date(4, 2005)
                          .bytes;
    const BYTES body = BYTE_BUILDER().append(human_block(block)).append(bases()).bytes;
    std::unique_ptr<HUMAN_NON_PLAYER> human = read(body);
    ASSERT_NE(human, nullptr);
    // The person is not in the table yet, so the pointer is null; the index read is kept beside
    // it, or the write below would lose it.
    EXPECT_EQ(human->get_media_decision(0)->first_person, nullptr);
    BLOCK normalised = block;
    normalised.control_code = -2;
    EXPECT_EQ(written(*human), BYTE_BUILDER().u8(9).append(human_block(normalised)).append(bases()).bytes)
        << "the indices are written back as read";

    // Appending in this order gives the two persons indices 0 and 1. The decision names 1 first
    // and 0 second, so mixing up place and index would show.
    auto* first = new VIRTUAL_PLAYER;
    auto* second = new VIRTUAL_PLAYER;
    database.get_person_table()->append_record(first);
    database.get_person_table()->append_record(second);
    // The main pass runs first and must leave the kept indices alone, so that the people pass can
    // still resolve them.
    database.set_reference_mode(MAIN_FILE_REFERENCE_PASS);
    human->link_references(RECORD_LINKER(&database, RECORD_FILE::SERVER), RECORD_PARTS::WHOLE);
    EXPECT_EQ(human->get_media_decision(0)->first_person, nullptr) << "the people are linked in their own pass";
    database.set_reference_mode(PEOPLE_FILE_REFERENCE_PASS);
    human->link_references(RECORD_LINKER(&database, RECORD_FILE::SERVER), RECORD_PARTS::WHOLE);
    EXPECT_EQ(human->get_media_decision(0)->first_person, second);
    EXPECT_EQ(human->get_media_decision(0)->second_person, first);
    // Now the persons are linked, and the same indices must come out as when they were only
    // remembered.
    EXPECT_EQ(written(*human), BYTE_BUILDER().u8(9).append(human_block(normalised)).append(bases()).bytes);
}

TEST_F(HUMAN_NON_PLAYER_TEST, a_team_counts_its_human_manager_in_charge_only_while_he_holds_control)
{
    HUMAN_NON_PLAYER* human = append_new<HUMAN_NON_PLAYER>(database.get_person_table());
    // The team reaches its manager through this reference, so changes made to the human below are
    // seen at the next question.
    team->get_manager_reference().set(human);
    struct CASE {
        int16_t code;
        uint8_t flag;
        bool in_charge;
    };
    // The team counts him unless control is released, by code -2 or by the flag. The last case has
    // a code that would pass, so the flag alone decides it.
    for (const CASE c : { CASE { -2, 0, false }, CASE { -1, 0, true }, CASE { 5, 0, true }, CASE { -1, 1, false } }) {
        SCOPED_TRACE(testing::Message() << c.code << " " << int(c.flag));
        human->control_code = c.code;
        human->control_flag = c.flag;
        EXPECT_EQ(team->check_manager_eligibility(false), c.in_charge);
        // Asked with true, he counts in the four cases alike, even where the question with false
        // is answered no.
        EXPECT_TRUE(team->check_manager_eligibility(true)) << "the flag leaves control out";
    }
}
