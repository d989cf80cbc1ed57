/*
 * Checks LEAGUE_BODY_CLUB, a club record tied to a competition, from its bytes to its behaviour.
 * The helpers build the bytes of a client record by hand, write a record with its class byte, and
 * load one back by letting that byte choose the class. The tests go from reading and writing
 * through full round trips and cut-off streams to linking, where the stored competition index
 * becomes a pointer. The last ones check what the record takes from its competition and which
 * class bytes make a club record.
 */
#include "database/code/records/clubs/league_body_club.h"

#include "database/code/records/competitions/comp.h"
#include "database/code/database.h"
#include "database/code/record_types.h"
#include "database/code/references/stored_reference.h"
#include "database/code/tests/database_test_support.h"
#include "database/code/tests/record_bytes.h"

#include <gtest/gtest.h>

namespace {

// A league body of the client file, as the format's tables lay it out.
BYTES client_league_body(uint32_t competition_index)
{
    // The order of the calls is the layout of the record: its own three fields, then the club
    // body, then the team container body. 0xFFFFFFFB reads back as -5 in a signed 32-bit field,
    // since 2^32 - 5 has that bit pattern.
    return BYTE_BUILDER()
        .u32(competition_index) // competition
        .u32(0xFFFFFFFB)        // kept i32 (-5)
        .u8(9)                  // kept byte
        // The club body.
        .u32(0xFFFFFFFF) // nation: none
        .u8(1)
        .text("Lions") // nickname
        .u8(2)
        .text("") // second nickname
        .u8(3)    // youth academy
        .u8(4)    // youth setup
        .u16(1888)
        .u32(77)
        // The team container body.
        .u8(0) // a club
        .u8(5)
        .u8(6)
        .text("Football League")
        .text("FL")
        .u8(0) // no colour sets
        .identity(0, 600)
        .bytes;
}

// The hand-built body starts after the class byte, so the byte has to be put in front before it
// can be compared with a whole written record.
BYTES with_league_body_class_byte(const BYTES& body)
{
    BYTES written { LEAGUE_BODY_CLUB::CLASS_BYTE };
    written.insert(written.end(), body.begin(), body.end());
    return written;
}

// Asks for the class byte explicitly. Calling written_bytes without that argument gives only the
// record's own fields, as a test below shows.
BYTES whole_bytes(const LEAGUE_BODY_CLUB& club, bool server)
{
    return written_bytes(club, server, CLASS_BYTE_USE::WRITTEN);
}

// The main file's way: the class byte picks the record, which reads the
// rest. Null when the byte names no club class or the read fails.
CLUB* load_club(DATABASE& database, const BYTES& bytes, bool server)
{
    // Keeps the read of bytes[0] below off an empty buffer.
    if (bytes.empty())
        return nullptr;
    CLUB* club = create_club_record(bytes[0]);
    if (!club)
        return nullptr;
    // The class byte has done its work in create_club_record, so the record's own read starts one
    // byte later.
    BYTES_STREAM stream(BYTES(bytes.begin() + 1, bytes.end()));
    // Bytes left over count as a failure too: the record must use up the stream exactly.
    if (!read_placed(*club, stream, RECORD_PARTS::WHOLE, &database, 0, 0, record_file(server)) || !stream.at_end()) {
        delete club;
        return nullptr;
    }
    return club;
}

// The first competition added to a fresh database gets table index 0, which is the number a record
// stores to refer to it.
COMP* add_comp(DATABASE& database, int32_t unique_id, uint16_t reputation)
{
    COMP* comp = new COMP;
    comp->set_unique_id(unique_id);
    comp->reputation = reputation;
    EXPECT_TRUE(database.get_comp_table()->append_record(comp));
    return comp;
}

} // namespace

TEST(LEAGUE_BODY_CLUB, reads_its_fields_then_the_club)
{
    DATABASE_WITH_TABLES holder;
    LEAGUE_BODY_CLUB* body = read_record_to_its_end<LEAGUE_BODY_CLUB>(holder.database, client_league_body(3), false);
    ASSERT_NE(body, nullptr);
    // The index is kept as read although the database holds no competition 3, because looking it
    // up belongs to the later linking step.
    EXPECT_EQ(body->get_competition_reference().get_stored_index(), 3u);
    EXPECT_EQ(body->preserved_long, -5);
    EXPECT_EQ(body->preserved_byte, 9);
    EXPECT_EQ(text_of(body->nickname), u"Lions");
    EXPECT_EQ(body->youth_setup, 4);
    EXPECT_EQ(body->year_founded, 1888);
    EXPECT_EQ(text_of(body->get_name()), u"Football League");
    EXPECT_EQ(body->get_unique_id(), 600);
    EXPECT_EQ(body->get_record_type(), RECORD_TYPE_CLUB);
    // Reading also files the record in the club table, so it can be found there by its index.
    EXPECT_EQ(holder.database.get_club_table()->get(0), body);
}

TEST(LEAGUE_BODY_CLUB, writes_class_byte_12_and_the_bytes_it_reads)
{
    DATABASE_WITH_TABLES holder;
    LEAGUE_BODY_CLUB* body = read_whole_record<LEAGUE_BODY_CLUB>(holder.database, client_league_body(3), false);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(whole_bytes(*body, false), with_league_body_class_byte(client_league_body(3)));

    // Without the whole-record flag only its own three fields.
    const BYTES own = BYTE_BUILDER().u32(3).u32(0xFFFFFFFB).u8(9).bytes;
    // These are 4 + 4 + 1 = 9 bytes, and they are the same for a server file and a client file.
    EXPECT_EQ(written_bytes(*body, false), own);
    EXPECT_EQ(written_bytes(*body, true), own);
}

TEST(LEAGUE_BODY_CLUB, is_made_again_from_its_class_byte)
{
    for (const bool server : { true, false }) {
        SCOPED_TRACE(server ? "server" : "client");
        DATABASE_WITH_TABLES holder;
        // The id 70 differs from the table index 0, so the check on the stored reference below
        // shows that the index is what gets written.
        COMP* comp = add_comp(holder.database, 70, 12);
        LEAGUE_BODY_CLUB original;
        original.set_unique_id(601);
        original.set_table_index(0); // where the load puts it
        original.set_competition(comp);
        original.preserved_long = 123456;
        original.preserved_byte = 200;
        original.nickname = "The League";
        const BYTES bytes = whole_bytes(original, server);
        ASSERT_FALSE(bytes.empty());
        EXPECT_EQ(bytes[0], 12);

        CLUB* loaded = load_club(holder.database, bytes, server);
        ASSERT_NE(loaded, nullptr);
        // The load returns a plain CLUB pointer, so the cast proves which class the byte really
        // made.
        LEAGUE_BODY_CLUB* body = dynamic_cast<LEAGUE_BODY_CLUB*>(loaded);
        ASSERT_NE(body, nullptr) << "class byte 12 makes a league body again";
        EXPECT_EQ(body->get_competition_reference().get_stored_index(), 0u);
        EXPECT_EQ(body->preserved_long, 123456);
        EXPECT_EQ(body->preserved_byte, 200);
        EXPECT_EQ(text_of(body->nickname), u"The League");
        // The club's own read repairs values of a server file that the
        // game cannot use, so the bytes settle after the first load.
        const BYTES settled = whole_bytes(*body, server);
        // A fresh database starts again with an empty club table. It has no competition either,
        // which does no harm because nothing is linked here.
        DATABASE_WITH_TABLES second;
        CLUB* reloaded = load_club(second.database, settled, server);
        ASSERT_NE(dynamic_cast<LEAGUE_BODY_CLUB*>(reloaded), nullptr);
        EXPECT_EQ(whole_bytes(*static_cast<LEAGUE_BODY_CLUB*>(reloaded), server), settled);
        // For a client file the first load changes nothing, so the very first bytes must already
        // be the settled ones.
        if (!server) {
            EXPECT_EQ(settled, bytes);
        }
    }
}

TEST(LEAGUE_BODY_CLUB, fails_cleanly_on_short_input_and_output)
{
    for (const bool server : { true, false }) {
        SCOPED_TRACE(server ? "server" : "client");
        DATABASE_WITH_TABLES holder;
        LEAGUE_BODY_CLUB original;
        original.set_unique_id(602);
        const BYTES whole = whole_bytes(original, server);
        // The truncation helper reads the record directly and not through load_club, so the class
        // byte is left out.
        const BYTES body(whole.begin() + 1, whole.end());
        expect_every_truncation_fails<LEAGUE_BODY_CLUB>(holder.database, *holder.database.get_club_table(), body,
            server);
        expect_every_short_write_fails(original, server, CLASS_BYTE_USE::WRITTEN);
    }
    DATABASE_WITH_TABLES holder;
    expect_every_truncation_fails<LEAGUE_BODY_CLUB>(holder.database, *holder.database.get_club_table(),
        client_league_body(0), false);
    LEAGUE_BODY_CLUB loose;
}

TEST(LEAGUE_BODY_CLUB, links_its_competition)
{
    struct CASE {
        uint32_t index;
        bool found;
    };
    // One competition is in the table: index 0 finds it, index 1 is just past the end, and
    // 0xFFFFFFFF means none.
    const CASE cases[] = { { 0, true }, { 1, false }, { 0xFFFFFFFF, false } };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.index);
        DATABASE_WITH_TABLES holder;
        COMP* comp = add_comp(holder.database, 70, 12);
        LEAGUE_BODY_CLUB* body =
            read_whole_record<LEAGUE_BODY_CLUB>(holder.database, client_league_body(c.index), false);
        ASSERT_NE(body, nullptr);
        // Set before linking, so that the references are resolved as in the main file's pass.
        holder.database.set_reference_mode(MAIN_FILE_REFERENCE_PASS);
        // An index that leads nowhere is no failure: linking still returns true and the
        // competition is simply null.
        EXPECT_TRUE(body->link_references(RECORD_LINKER(&holder.database, RECORD_FILE::MAIN), RECORD_PARTS::WHOLE));
        EXPECT_EQ(body->get_competition(), c.found ? comp : nullptr);
    }
}

TEST(LEAGUE_BODY_CLUB, takes_reputation_and_text_from_its_competition)
{
    COMP comp;
    comp.reputation = 12;
    // The second arguments differ on purpose. render returns them, so a result of 1 or 2 tells
    // which of the two names was used.
    comp.set_name("Premier League", 1);
    comp.set_short_name("Premiership", 2);

    LEAGUE_BODY_CLUB body;
    body.name = "Own Name";
    // Starts with text in it, to show that render empties the string even when it has nothing to
    // give.
    STRING out = "untouched";
    EXPECT_EQ(body.get_team_reputation(), 0);
    // The body's own name is no fallback: without a competition the result is 0 and an empty text.
    EXPECT_EQ(body.render(out, "short"), 0);
    EXPECT_EQ(text_of(out), u"");

    body.set_competition(&comp);
    // The value is scaled on the way: 12 comes back as 6000, which is 12 times 500.
    EXPECT_EQ(body.get_team_reputation(), 6000);
    EXPECT_EQ(body.render(out, "short"), 2);
    EXPECT_EQ(text_of(out), u"Premiership");
    EXPECT_EQ(body.render(out, "long"), 1);
    EXPECT_EQ(text_of(out), u"Premier League");
    EXPECT_EQ(body.render(out, ""), 1);
    EXPECT_EQ(text_of(out), u"Premier League");
    EXPECT_EQ(body.render(out, "nickname"), 1) << "any option is the competition's";
    EXPECT_EQ(text_of(out), u"Premier League");
}

TEST(LEAGUE_BODY_CLUB, may_hold_more_than_three_teams)
{
    LEAGUE_BODY_CLUB body;
    CLUB club;
    EXPECT_TRUE(body.allows_extra_teams());
    EXPECT_FALSE(club.allows_extra_teams());
}

TEST(LEAGUE_BODY_CLUB, is_made_for_its_class_byte_only)
{
    CLUB* plain = create_club_record(0);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(dynamic_cast<LEAGUE_BODY_CLUB*>(plain), nullptr);
    // Neither record was put in a table, so the test has to delete them itself.
    delete plain;
    CLUB* body = create_club_record(12);
    EXPECT_NE(dynamic_cast<LEAGUE_BODY_CLUB*>(body), nullptr);
    delete body;
    // The neighbours of 12 and the largest byte value are tried, so a loose range check in
    // create_club_record would show up.
    for (const uint8_t other : { 1, 10, 11, 13, 255 })
        EXPECT_EQ(create_club_record(other), nullptr) << int(other);
}
