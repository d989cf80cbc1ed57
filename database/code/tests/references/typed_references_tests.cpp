/*
 * Checks, byte for byte, how references to awards, competitions, teams and persons are packed by
 * one database and unpacked by another. A test fills one or both databases of the fixture, packs a
 * record or builds the bytes by hand, then reads them as a server, as a client of its own process
 * or as a client of a peer. The rule running through the tests is that a record already held may
 * be found, while a new one is made only for a local client. Records take the next index of their
 * table, so the order of the add calls fixes the indexes in the expected bytes.
 */
#include "database/code/references/typed_references.h"

#include "database/code/database.h"
#include "database/code/records/competitions/award.h"
#include "database/code/records/clubs/club.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/database_table.h"
#include "database/code/records/people/light_person_kinds.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/people/person_names.h"
#include "database/code/records/clubs/team_base.h"
#include "database/code/records/clubs/team_container.h"
#include "database/code/tests/byte_builder.h"
#include "database/code/tests/database_test_support.h"
#include "tqos/system/stream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace {

// The IS_FILE flag selects the file forms, which are shorter for some records: competition 12
// below is written to a file as its two index bytes alone. Call it with no bytes to get a stream
// to pack into, or with bytes to get one to unpack from.
BYTES_STREAM file_stream(const BYTES& bytes = BYTES())
{
    BYTES_STREAM stream(bytes);
    stream.get_flags().set(STREAM_FLAGS::IS_FILE, /*on=*/true);
    return stream;
}

// The captured boxes hold UTF-16 text while the peer error is a narrow string, so expect_refused
// repeats these words as a plain literal. The two must be changed together.
constexpr const char16_t* UNKNOWN = u"Unrecognised team in unpack routine";

// Two databases: the sender (a server) and the receiver, whose kind and
// trust each test sets.
class TYPED_REFERENCES : public ::testing::Test {
protected:
    // The tables have to exist before a test adds to them or unpacks. The sender writes the server
    // forms without being told to; a test that wants the client forms calls set_server(false) on
    // it first.
    void SetUp() override
    {
        sender.create_tables();
        receiver.create_tables();
    }

    // The receiver as a client reading its own process's message, a client
    // reading a peer's, or a server.
    enum RECEIVER { LOCAL_CLIENT, PEER_CLIENT, SERVER };
    // Sets both switches on each call, so a loop can go from one kind to the next with nothing
    // left over. LOCAL_CLIENT is the case where both are off.
    void receive_as(RECEIVER kind)
    {
        receiver.set_server(kind == SERVER);
        receiver.set_reading_peer_input(kind == PEER_CLIENT);
    }

    // One refusal since the boxes were last cleared: a warning for this
    // program's own message, none for a peer's (a box per hostile message
    // would let a peer hold the program up), whose reason is kept instead.
    void expect_refused(RECEIVER kind)
    {
        // For a peer the boxes must be wholly empty, not merely free of this one warning.
        if (kind == PEER_CLIENT) {
            EXPECT_TRUE(reports.boxes.empty());
            EXPECT_STREQ(receiver.get_last_peer_error(), "Unrecognised team in unpack routine");
            return;
        }
        // Exactly one is wanted, so a test that refuses several messages has to clear the boxes
        // before each of them.
        EXPECT_EQ(reports.count_of(UNKNOWN), 1u);
    }

    // The table alone decides where the record goes. The first record added gets index 0 and the
    // next index 1, which is why some tests add a filler record before the one they pack.
    template <typename RECORD>
    RECORD* add(DATABASE& database, DATABASE_TABLE_BASE* table, int32_t id)
    {
        (void)database;
        RECORD* record = append_with_id<RECORD>(table, id);
        return record;
    }

    DATABASE sender;
    DATABASE receiver;
    // Boxes add up over the whole test until the test clears them.
    REPORT_CAPTURE reports;
};

} // namespace

// [SECTION] Awards

TEST_F(TYPED_REFERENCES, a_server_sends_an_award_of_type_15_with_its_details)
{
    // Award 5 takes index 0, so that award 9 is sent with index 1 and a wrongly written zero would
    // show.
    add<AWARD>(sender, sender.get_award_table(), 5);
    AWARD* award = add<AWARD>(sender, sender.get_award_table(), 9);
    award->set_category(15);
    award->set_date_rule(3);
    DB_COLOUR_PAIR colours;
    colours.kit_style = 4;
    award->set_colours(colours);
    // The colours are written by their own writer and appended to the expected bytes, so this test
    // fixes their size and place in the message but not their inner layout.
    BYTES_STREAM colour_bytes;
    ASSERT_TRUE(colours.write_to_stream(colour_bytes));
    ASSERT_EQ(colour_bytes.bytes.size(), 7u);

    BYTES_STREAM stream;
    ASSERT_TRUE(pack_award_reference(sender, award, stream));
    // The index is 1 and the type 15, then a byte 1 says that the id, 9, follows. The date rule 3
    // and the colours come after it because the type is 15; the type 2 award of the next test ends
    // at its id.
    const BYTES expected = BYTE_BUILDER().u16(1).u8(15).u8(1).u32(9).u8(3).u16(0xFFFF).append(colour_bytes.bytes).bytes;
    EXPECT_EQ(stream.bytes, expected);

    // A client of this program files a placeholder at the sender's index.
    receive_as(LOCAL_CLIENT);
    // Reads the bytes spelled out above, not the packed stream, so reading is checked against the
    // same fixed form as writing.
    BYTES_STREAM in(expected);
    DATABASE_RECORD* out = nullptr;
    ASSERT_TRUE(unpack_award_reference(receiver, out, in));
    ASSERT_NE(out, nullptr);
    AWARD* made = record_as<AWARD>(out);
    EXPECT_EQ(made->get_unique_id(), 9);
    EXPECT_EQ(made->get_category(), 15);
    EXPECT_EQ(made->get_date_rule(), 3);
    EXPECT_EQ(made->get_colours().kit_style, 4);
    // The index is the sender's: the award says 1 although it is the only one in this table, whose
    // count is 1.
    EXPECT_EQ(made->get_table_index(), 1);
    EXPECT_EQ(receiver.get_award_table()->get_peer_record(1), made);
    EXPECT_EQ(receiver.get_award_table()->get_count(), 1);

    // Sent again, it is found at the peer index; nothing more is made.
    BYTES_STREAM again(expected);
    ASSERT_TRUE(unpack_award_reference(receiver, out, again));
    EXPECT_EQ(out, made);
    EXPECT_EQ(receiver.get_award_table()->get_count(), 1);
}

TEST_F(TYPED_REFERENCES, an_award_nobody_here_holds_is_refused_by_a_server_and_from_a_peer)
{
    // This is a complete message, as a type 2 award has nothing after its id. The refusals below
    // therefore come from id 44 being unknown, not from bytes running out.
    const BYTES sent = BYTE_BUILDER().u16(0).u8(2).u8(1).u32(44).bytes;
    for (RECEIVER kind : { SERVER, PEER_CLIENT }) {
        SCOPED_TRACE(kind);
        receive_as(kind);
        reports.boxes.clear();
        BYTES_STREAM in(sent);
        DATABASE_RECORD* out = nullptr;
        EXPECT_FALSE(unpack_award(receiver, out, in));
        EXPECT_EQ(out, nullptr);
        EXPECT_EQ(receiver.get_award_table()->get_count(), 0) << "nothing made";
        expect_refused(kind);
    }
    // Held under another index, the award is found by its id.
    AWARD* held = add<AWARD>(receiver, receiver.get_award_table(), 44);
    add<AWARD>(receiver, receiver.get_award_table(), 50);
    // Index 1 holds award 50 here and award 44 is at index 0. The id decides, so the answer is 44
    // and not the award at the index sent.
    BYTES_STREAM in(BYTE_BUILDER().u16(1).u8(2).u8(1).u32(44).bytes);
    DATABASE_RECORD* out = nullptr;
    EXPECT_TRUE(unpack_award(receiver, out, in));
    EXPECT_EQ(out, held);
    EXPECT_EQ(receiver.get_award_table()->get_peer_count(), 0) << "a peer files nothing";
}

TEST_F(TYPED_REFERENCES, a_client_sends_an_award_by_index_and_the_receiver_takes_the_index)
{
    sender.set_server(false);
    add<AWARD>(sender, sender.get_award_table(), 5);
    AWARD* award = add<AWARD>(sender, sender.get_award_table(), 9);
    award->set_category(15);
    BYTES_STREAM stream;
    ASSERT_TRUE(pack_award(sender, award, stream));
    // A client writes 0 after the type and stops: no id, and no details even though the type is
    // 15.
    EXPECT_EQ(stream.bytes, BYTE_BUILDER().u16(1).u8(15).u8(0).bytes);

    // Neither id is the sender's 9, so a match can come from the index alone: index 1 is award 80.
    add<AWARD>(receiver, receiver.get_award_table(), 70);
    AWARD* second = add<AWARD>(receiver, receiver.get_award_table(), 80);
    BYTES_STREAM in(stream.bytes);
    DATABASE_RECORD* out = nullptr;
    EXPECT_TRUE(unpack_award(receiver, out, in));
    EXPECT_EQ(out, second);
    // Two awards are held, at indexes 0 and 1, so 2 is the first index that fails.
    BYTES_STREAM beyond(BYTE_BUILDER().u16(2).u8(15).u8(0).bytes);
    EXPECT_FALSE(unpack_award(receiver, out, beyond));
    // The pointer still held the award found before; a failed read has to reset it to null.
    EXPECT_EQ(out, nullptr);
}

TEST_F(TYPED_REFERENCES, every_cut_award_or_competition_fails_and_makes_nothing)
{
    BYTES_STREAM colours;
    ASSERT_TRUE(DB_COLOUR_PAIR().write_to_stream(colours));
    const BYTES award = BYTE_BUILDER().u16(1).u8(15).u8(1).u32(9).u8(3).u16(0xFFFF).append(colours.bytes).bytes;
    const BYTES comp = BYTE_BUILDER().u16(2).u8(4).u8(1).u32(12).u16(0xFFFF).u8(0xFF).u8(1).text("Cup").text("C").bytes;
    // A local client is the one kind of receiver that makes records, so the zero counts at the end
    // show that a cut message is refused before anything is filed.
    receive_as(LOCAL_CLIENT);
    expect_every_prefix_refused(award, [&](BYTES_STREAM& in) {
        DATABASE_RECORD* out = nullptr;
        return unpack_award(receiver, out, in);
    });
    expect_every_prefix_refused(comp, [&](BYTES_STREAM& in) {
        DATABASE_RECORD* out = nullptr;
        return unpack_comp(receiver, out, in);
    });
    EXPECT_EQ(receiver.get_award_table()->get_count(), 0);
    EXPECT_EQ(receiver.get_comp_table()->get_count(), 0);
}

// [SECTION] Competitions

TEST_F(TYPED_REFERENCES, a_competition_carries_what_its_type_needs)
{
    // Two fillers take indexes 0 and 1, so that competition 12 is sent with index 2.
    add<COMP>(sender, sender.get_comp_table(), 1);
    add<COMP>(sender, sender.get_comp_table(), 2);
    COMP* comp = add<COMP>(sender, sender.get_comp_table(), 12);
    comp->group_number = 1;
    comp->set_name(STRING("Cup"), 0);
    comp->set_short_name(STRING("C"), 0);
    struct CASE {
        const char* name;
        uint8_t type;
        BYTES expected;
    };
    // The forms shrink with the type. Type 4 has the id, the fixed fields and both names, type 3
    // drops the names, and type 0 stops after the id. Type 0xFF has not even an id, though its
    // flag byte is still 1.
    const CASE cases[] = {
        { "type 4: names", 4, BYTE_BUILDER().u16(2).u8(4).u8(1).u32(12).u16(0xFFFF).u8(0xFF).u8(1).text("Cup").text("C").bytes },
        { "type 3", 3, BYTE_BUILDER().u16(2).u8(3).u8(1).u32(12).u16(0xFFFF).u8(0xFF).u8(1).bytes },
        { "type 0: the id", 0, BYTE_BUILDER().u16(2).u8(0).u8(1).u32(12).bytes },
        { "type -1: nothing more", 0xFF, BYTE_BUILDER().u16(2).u8(0xFF).u8(1).bytes },
    };
    for (const CASE& one : cases) {
        SCOPED_TRACE(one.name);
        // The same record is packed each time with only its type changed, so a difference in the
        // bytes can come from nothing else.
        comp->type = one.type;
        BYTES_STREAM stream;
        ASSERT_TRUE(pack_comp_reference(sender, comp, stream));
        EXPECT_EQ(stream.bytes, one.expected);
    }
    BYTES_STREAM none;
    // No competition is a valid reference: it is written as the index 0xFFFF alone, and packing
    // succeeds.
    ASSERT_TRUE(pack_comp_reference(sender, nullptr, none));
    EXPECT_EQ(none.bytes, BYTE_BUILDER().u16(0xFFFF).bytes);
    BYTES_STREAM file = file_stream();
    // The record still has type 0xFF from the last case. In a file even the type and the flag are
    // left out, leaving the index.
    ASSERT_TRUE(pack_comp_reference(sender, comp, file));
    EXPECT_EQ(file.bytes, BYTE_BUILDER().u16(2).bytes);
}

// The same message is read three times: by a peer's client that does not hold competition 12, by
// one that does, and by a local client. Only the last may change the record.
TEST_F(TYPED_REFERENCES, a_local_client_makes_or_updates_a_competition_and_a_peer_changes_none)
{
    const BYTES named = BYTE_BUILDER().u16(2).u8(4).u8(1).u32(12).u16(0xFFFF).u8(0xFF).u8(1).text("Cup").text("C").bytes;

    receive_as(PEER_CLIENT);
    BYTES_STREAM from_peer(named);
    DATABASE_RECORD* out = nullptr;
    EXPECT_FALSE(unpack_comp(receiver, out, from_peer));
    EXPECT_EQ(receiver.get_comp_table()->get_count(), 0);

    // Competition 12 sits at index 0 here while the message says 2, so it has to be matched by its
    // id.
    COMP* held = add<COMP>(receiver, receiver.get_comp_table(), 12);
    held->set_name(STRING("Old"), 0);
    BYTES_STREAM peer_again(named);
    EXPECT_TRUE(unpack_comp(receiver, out, peer_again));
    EXPECT_EQ(out, held);
    EXPECT_EQ(text_of(held->get_name()), u"Old") << "a peer renames nothing";
    // The message says type 4; from a peer the type is ignored just as the names are.
    EXPECT_EQ(held->type, 0);
    EXPECT_EQ(receiver.get_comp_table()->get_peer_count(), 0);

    receive_as(LOCAL_CLIENT);
    BYTES_STREAM local(named);
    EXPECT_TRUE(unpack_comp(receiver, out, local));
    EXPECT_EQ(out, held);
    EXPECT_EQ(text_of(held->get_name()), u"Cup");
    EXPECT_EQ(text_of(held->get_short_name()), u"C");
    EXPECT_EQ(held->type, 4);
    EXPECT_EQ(held->group_number, 1);
    // The sender's index 2 now leads to the record held here, and no second competition was made
    // for it.
    EXPECT_EQ(receiver.get_comp_table()->get_peer_record(2), held);

    // Type 0 with id 99 matches nothing held, so a local client makes a placeholder. It takes the
    // sender's index, 7, although the table then counts only two records.
    BYTES_STREAM unknown(BYTE_BUILDER().u16(7).u8(0).u8(1).u32(99).bytes);
    EXPECT_TRUE(unpack_comp(receiver, out, unknown));
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->get_unique_id(), 99);
    EXPECT_EQ(out->get_table_index(), 7);
    EXPECT_EQ(receiver.get_comp_table()->get_count(), 2);

    receive_as(SERVER);
    reports.boxes.clear();
    // Index 0 is in use here, but by competition 12. A server must not take it for 98, and it
    // makes no record either.
    BYTES_STREAM at_server(BYTE_BUILDER().u16(0).u8(0).u8(1).u32(98).bytes);
    EXPECT_FALSE(unpack_comp(receiver, out, at_server));
    EXPECT_EQ(receiver.get_comp_table()->get_count(), 2);
    EXPECT_EQ(reports.count_of(UNKNOWN), 1u);
}

// [SECTION] Teams

TEST_F(TYPED_REFERENCES, a_team_is_sent_with_its_club_or_its_nation)
{
    CLUB* club = add<CLUB>(sender, sender.get_club_table(), 300);
    add<NATION>(sender, sender.get_nation_table(), 40);
    NATION* nation = add<NATION>(sender, sender.get_nation_table(), 41);
    // A filler at index 0 puts the club's team at index 1 and the national team at index 2.
    add<TEAM_BASE>(sender, sender.get_team_table(), 1);
    TEAM_BASE* club_team = new TEAM_BASE(2, club, 0);
    club_team->set_unique_id(500);
    sender.get_team_table()->append_record(club_team);
    TEAM_BASE* national_team = new TEAM_BASE(0, nation, 0);
    national_team->set_unique_id(501);
    sender.get_team_table()->append_record(national_team);

    // Index 1, id 500 and type 2 are followed by a flag byte, 255 for a team made this way. Then
    // comes the container: a byte 50, the club's index 0 in four bytes and its id 300.
    const BYTES club_form = BYTE_BUILDER().u32(1).u32(500).u8(2).u8(255).u8(50).u32(0).u32(300).bytes;
    BYTES_STREAM stream;
    ASSERT_TRUE(pack_team(club_team, stream, false));
    EXPECT_EQ(stream.bytes, club_form);

    BYTES_STREAM nation_stream;
    ASSERT_TRUE(pack_team(national_team, nation_stream, false));
    // A nation is marked by a byte 1 in place of 50, and its index takes two bytes where a club's
    // takes four. Its id, 41, ends the message.
    EXPECT_EQ(nation_stream.bytes, BYTE_BUILDER().u32(2).u32(501).u8(0).u8(255).u8(1).u16(1).u32(41).bytes);

    struct CASE {
        uint8_t kind;
        BYTES expected;
    };
    // The first byte repeats the kind asked for. Kind 0 gives the index, kind 1 adds the id, and
    // kind 2 holds the same bytes as the message form.
    const CASE file_cases[] = {
        { 0, BYTE_BUILDER().u8(0).u32(1).bytes },
        { 1, BYTE_BUILDER().u8(1).u32(1).u32(500).bytes },
        { 2, BYTE_BUILDER().u8(2).append(club_form).bytes },
    };
    for (const CASE& one : file_cases) {
        SCOPED_TRACE(int(one.kind));
        BYTES_STREAM file = file_stream();
        ASSERT_TRUE(pack_team_reference(club_team, file, one.kind, true));
        EXPECT_EQ(file.bytes, one.expected);
    }
    BYTES_STREAM nation_file = file_stream();
    ASSERT_TRUE(pack_team_reference(national_team, nation_file, 2, true));
    // In the file the nation's index ends the reference and its id 41 is left out, whereas the
    // club's id 300 stays in the kind 2 form above.
    EXPECT_EQ(nation_file.bytes, BYTE_BUILDER().u8(2).u32(2).u32(501).u8(0).u8(255).u8(1).u16(1).bytes);
}

// Team 10 is at index 0 and team 20 at index 1. The messages name an index and an id that
// disagree, and the id must win; when no team has the id, the team at the index must not be given
// instead.
TEST_F(TYPED_REFERENCES, a_team_is_never_taken_from_an_index_that_holds_another)
{
    CLUB* club = add<CLUB>(receiver, receiver.get_club_table(), 300);
    TEAM_BASE* first = new TEAM_BASE(0, club, 0);
    first->set_unique_id(10);
    receiver.get_team_table()->append_record(first);
    TEAM_BASE* second = new TEAM_BASE(1, club, 0);
    second->set_unique_id(20);
    receiver.get_team_table()->append_record(second);
    // Builds a 19-byte message: index, id, type 0, flag 1, then club 300 at index 0.
    auto team_bytes = [](uint32_t index, uint32_t id) {
        return BYTE_BUILDER().u32(index).u32(id).u8(0).u8(1).u8(50).u32(0).u32(300).bytes;
    };

    for (RECEIVER kind : { SERVER, PEER_CLIENT }) {
        SCOPED_TRACE(kind);
        receive_as(kind);
        reports.boxes.clear();
        DATABASE_RECORD* out = nullptr;
        BYTES_STREAM moved(team_bytes(0, 20));
        EXPECT_TRUE(unpack_team(receiver, out, moved));
        EXPECT_EQ(out, second) << "found by its id";
        BYTES_STREAM unknown(team_bytes(0, 77));
        EXPECT_FALSE(unpack_team(receiver, out, unknown));
        EXPECT_EQ(out, nullptr);
        expect_refused(kind);
        EXPECT_EQ(receiver.get_team_table()->get_count(), 2);
        EXPECT_EQ(receiver.get_team_table()->get_peer_count(), 0);
    }

    receive_as(LOCAL_CLIENT);
    DATABASE_RECORD* out = nullptr;
    // For a local client the same unknown id 77 makes a team. Its type, flag and container come
    // from the message, and club 300 is found among the records held here.
    BYTES_STREAM unknown(team_bytes(4, 77));
    ASSERT_TRUE(unpack_team(receiver, out, unknown));
    TEAM_BASE* made = record_as<TEAM_BASE>(out);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->get_unique_id(), 77);
    EXPECT_EQ(made->get_container(), club);
    EXPECT_EQ(made->transient_flag, 1);
    EXPECT_EQ(made->get_table_index(), 4);
    EXPECT_EQ(receiver.get_team_table()->get_peer_record(4), made);

    // An index no packed reference can name makes nothing.
    BYTES_STREAM huge(team_bytes(0x7FFFFFF0, 79));
    EXPECT_FALSE(unpack_team(receiver, out, huge));
    // Filing at index 4 made the peer list five long, for 0 to 4. The refused index must leave it
    // at that length.
    EXPECT_EQ(receiver.get_team_table()->get_peer_count(), 5);

    // Id 78 is not held, so a cut message that was accepted would add a team and raise the count
    // below. The three teams counted are 10, 20 and the placeholder 77.
    for (size_t length = 0; length < 17; ++length) {
        const BYTES whole = team_bytes(4, 78);
        BYTES_STREAM cut(BYTES(whole.begin(), whole.begin() + std::ptrdiff_t(length)));
        EXPECT_FALSE(unpack_team(receiver, out, cut)) << length;
    }
    EXPECT_EQ(receiver.get_team_table()->get_count(), 3);
}

// A file's kind 2 names a team of the file's own table: a client reading
// it only looks the team up, as for kind 1, where it took the reference's
// type and container for the team's and made a placeholder team, which the
// save wrote as a team of its own.
TEST_F(TYPED_REFERENCES, a_full_team_reference_in_a_file_only_finds_its_team)
{
    CLUB* club = add<CLUB>(receiver, receiver.get_club_table(), 300);
    NATION* nation = add<NATION>(receiver, receiver.get_nation_table(), 40);
    TEAM_BASE* first = new TEAM_BASE(0, club, 0);
    first->set_unique_id(10);
    receiver.get_team_table()->append_record(first);
    TEAM_BASE* second = new TEAM_BASE(1, club, 0);
    second->set_unique_id(20);
    receiver.get_team_table()->append_record(second);
    // Kind 2, index, id, type 5, flag 1, then the container: the nation.
    auto reference = [](uint32_t index, uint32_t id) {
        return BYTE_BUILDER().u8(2).u32(index).u32(id).u8(5).u8(1).u8(1).u16(0).bytes;
    };
    struct CASE {
        const char* what;
        BYTES bytes;
        bool read;
        TEAM_BASE* found;
    };
    // The id must match a team of the table. A stale index does no harm, as with team 20 sent at
    // index 0, while an unknown id fails even at an index in use. The index 0xFFFFFFFF means no
    // team and is read successfully.
    const CASE cases[] = {
        { "at its index", reference(1, 20), true, second },
        { "moved", reference(0, 20), true, second },
        { "an id no team has", reference(4, 77), false, nullptr },
        { "an id no team has, at a team's index", reference(0, 77), false, nullptr },
        { "none", BYTE_BUILDER().u8(2).u32(0xFFFFFFFF).bytes, true, nullptr },
    };
    // In a file the local client is held to the same rule as the server: neither makes a team.
    for (RECEIVER kind : { LOCAL_CLIENT, SERVER }) {
        receive_as(kind);
        for (const CASE& one : cases) {
            SCOPED_TRACE(std::string(one.what) + (kind == SERVER ? ", server" : ", client"));
            // Starts at a team that none of the cases expects, so a null or a find has to come
            // from the call.
            DATABASE_RECORD* out = first;
            BYTES_STREAM file = file_stream(one.bytes);
            EXPECT_EQ(unpack_team_reference(receiver, out, file), one.read);
            EXPECT_EQ(out, one.found);
            EXPECT_EQ(receiver.get_team_table()->get_count(), 2);
            EXPECT_EQ(receiver.get_team_table()->get_peer_count(), 0);
            // The reference claims type 5 and a nation as container. Team 20 must keep its own
            // type 1 and its club, so a reader that copied either from the file would fail here.
            EXPECT_EQ(second->team_type, 1);
            EXPECT_EQ(second->get_container(), club);
            EXPECT_EQ(second->container_kind, CONTAINER_KIND_CLUB);
        }
    }
    (void)nation;
}

// [SECTION] Persons

TEST_F(TYPED_REFERENCES, a_person_is_sent_by_index_in_files_and_in_full_by_a_server)
{
    CLIENT_PERSON* person = new CLIENT_PERSON(0, STRING("Jo"), STRING("Bloggs"), STRING(), nullptr);
    person->set_unique_id(321);
    sender.get_person_table()->append_record(person);

    BYTES_STREAM file = file_stream();
    ASSERT_TRUE(pack_person_reference(sender, person, file, 0));
    // A file holds the index and the kind asked for, with no id or name.
    EXPECT_EQ(file.bytes, BYTE_BUILDER().u32(0).u8(0).bytes);

    BYTES_STREAM message;
    ASSERT_TRUE(pack_person_reference(sender, person, message, 0));
    // Kind 0 from a server becomes a byte 20 in the message, followed by the id, three names, of
    // which the last is empty here, and two closing bytes.
    EXPECT_EQ(message.bytes, BYTE_BUILDER().u32(0).u8(20).u32(321).text("Jo").text("Bloggs").text("").u8(0).u8(0).bytes);

    sender.set_server(false);
    BYTES_STREAM from_client;
    ASSERT_TRUE(pack_person_reference(sender, person, from_client, 0));
    // Asked for the same kind 0, a client sends the short form that files use.
    EXPECT_EQ(from_client.bytes, BYTE_BUILDER().u32(0).u8(0).bytes);
    BYTES_STREAM by_id;
    ASSERT_TRUE(pack_person_reference(sender, person, by_id, 1));
    // Kind 1 puts a byte 5 before the id, and a client too sends the id this way.
    EXPECT_EQ(by_id.bytes, BYTE_BUILDER().u32(0).u8(5).u32(321).u32(0xFFFFFFFF).u32(0xFFFFFFFF).u8(0).bytes);
    BYTES_STREAM none;
    ASSERT_TRUE(pack_person_reference(sender, nullptr, none, 8));
    // With no person the index is 0xFFFFFFFF and the kind follows as it was passed, here 8; no id
    // is written.
    EXPECT_EQ(none.bytes, BYTE_BUILDER().u32(0xFFFFFFFF).u8(8).bytes);
}

TEST_F(TYPED_REFERENCES, a_person_named_in_full_is_made_only_for_this_program)
{
    const BYTES full = BYTE_BUILDER().u32(2).u8(20).u32(321).text("Jo").text("Bloggs").text("").u8(0).u8(0).bytes;

    receive_as(PEER_CLIENT);
    BYTES_STREAM from_peer(full);
    DATABASE_RECORD* out = nullptr;
    // Refused although the message is complete, as the local client's read of the same bytes below
    // shows.
    EXPECT_FALSE(unpack_person_reference(receiver, out, from_peer));
    EXPECT_EQ(receiver.get_person_table()->get_count(), 0) << "a peer makes no person";

    receive_as(LOCAL_CLIENT);
    BYTES_STREAM local(full);
    ASSERT_TRUE(unpack_person_reference(receiver, out, local));
    PERSON* made = record_as<PERSON>(out);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->get_unique_id(), 321);
    // The person is placed at the sender's index within the table itself, which grows to a count
    // of 3 for it. Awards and competitions differ here: their count rises by one whatever index
    // was sent.
    EXPECT_EQ(made->get_table_index(), 2);
    ASSERT_NE(made->get_first_name(), nullptr);
    EXPECT_EQ(text_of(made->get_first_name()->get_name()), u"Jo");
    EXPECT_EQ(made->get_flags() & 1, 1) << "the last byte 0 sets bit 0";
    // The whole message must be consumed, or whatever follows it in the stream would be read from
    // the wrong place.
    EXPECT_EQ(local.cursor, full.size());

    // Person 321 is held by now, yet a cut message fails all the same: finding the person does not
    // excuse missing bytes.
    expect_every_prefix_refused(full, [&](BYTES_STREAM& cut) { return unpack_person_reference(receiver, out, cut); });
    // A complete message from an allowed sender, refused for its index alone.
    BYTES_STREAM huge(BYTE_BUILDER().u32(0x7FFFFFF0).u8(20).u32(322).text("A").text("B").text("").u8(0).u8(0).bytes);
    EXPECT_FALSE(unpack_person_reference(receiver, out, huge));
    EXPECT_EQ(receiver.get_person_table()->get_count(), 3) << "no table grown to the index sent";
}

TEST_F(TYPED_REFERENCES, a_person_index_or_id_the_receiver_cannot_match_is_refused_in_messages)
{
    CLIENT_PERSON* held = new CLIENT_PERSON(0, -1, -1, -1);
    held->set_unique_id(5);
    receiver.get_person_table()->append_record(held);
    receive_as(SERVER);
    struct CASE {
        const char* name;
        BYTES bytes;
        bool file;
        bool result;
        const DATABASE_RECORD* expected;
    };
    // An index beyond the table fails in a message, but in a file it reads as no person and
    // succeeds. With kind 1 the id has to agree with the person at the index, so id 6 at index 0
    // is refused. A negative index is refused even though its id, 5, belongs to the person held.
    const CASE cases[] = {
        { "index 0", BYTE_BUILDER().u32(0).u8(0).bytes, false, true, held },
        { "index beyond, message", BYTE_BUILDER().u32(1).u8(0).bytes, false, false, nullptr },
        { "index beyond, file", BYTE_BUILDER().u32(1).u8(0).bytes, true, true, nullptr },
        { "none", BYTE_BUILDER().u32(0xFFFFFFFF).u8(0).bytes, false, true, nullptr },
        { "kind 1, its id", BYTE_BUILDER().u32(0).u8(5).u32(5).u32(0xFFFFFFFF).u32(0xFFFFFFFF).u8(0).bytes, false, true,
            held },
        { "kind 1, another id", BYTE_BUILDER().u32(0).u8(5).u32(6).u32(0xFFFFFFFF).u32(0xFFFFFFFF).u8(0).bytes, false,
            false, nullptr },
        { "kind 1, negative index", BYTE_BUILDER().u32(0x80000000).u8(5).u32(5).u32(1).u32(1).u8(0).bytes, false, false,
            nullptr },
    };
    for (const CASE& one : cases) {
        SCOPED_TRACE(one.name);
        BYTES_STREAM stream = one.file ? file_stream(one.bytes) : BYTES_STREAM(one.bytes);
        // Starts at the held person, so the cases that expect null prove that the call clears it.
        DATABASE_RECORD* out = held;
        EXPECT_EQ(unpack_person_reference(receiver, out, stream), one.result);
        EXPECT_EQ(out, one.expected);
    }
    EXPECT_EQ(receiver.get_person_table()->get_count(), 1);
}

TEST_F(TYPED_REFERENCES, a_person_a_peer_names_wrongly_is_refused_without_a_box)
{
    CLIENT_PERSON* held = new CLIENT_PERSON(0, -1, -1, -1);
    held->set_unique_id(5);
    receiver.get_person_table()->append_record(held);
    // Both are well-formed messages, so the refusal comes from the person they name and not from
    // their length.
    const BYTES cases[] = {
        BYTE_BUILDER().u32(1).u8(0).bytes, // an index beyond the table
        BYTE_BUILDER().u32(0).u8(5).u32(6).u32(0xFFFFFFFF).u32(0xFFFFFFFF).u8(0).bytes, // another id
    };
    for (RECEIVER kind : { PEER_CLIENT, SERVER }) {
        receive_as(kind);
        for (const BYTES& bytes : cases) {
            SCOPED_TRACE(testing::Message() << kind << ", " << bytes.size() << " bytes");
            // Needed for each message, since expect_refused wants exactly one warning at the
            // server and none for a peer.
            reports.boxes.clear();
            BYTES_STREAM stream(bytes);
            DATABASE_RECORD* out = held;
            EXPECT_FALSE(unpack_person_reference(receiver, out, stream));
            EXPECT_EQ(out, nullptr);
            expect_refused(kind);
        }
    }
    EXPECT_EQ(receiver.get_person_table()->get_count(), 1);
}
