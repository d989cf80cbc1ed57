/*
 * Exercises the numbered terms that a club keeps: how they are made from a type code, read from
 * and written to a byte stream, linked to clubs, matched to persons and held in a club's own list.
 * The usual path is that a code goes to the factory, the new term reads a hand-built body, a
 * checked cast exposes its fields, and the term is written back for comparison byte by byte. Clubs
 * travel in a body as a stored index and become pointers only when the term is linked, while
 * persons stay as unique ids that are looked up on request. The later tests work on a club's list,
 * where a term is found by code and key and where a count is taken at the moment the term is
 * created.
 */
#include "database/code/rules/transfer_info.h"

#include "database/code/records/people/actual_player.h"

#include "database/code/tests/byte_builder.h"
#include "database/code/tests/club_test_support.h"
#include "database/code/tests/contract_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Wraps the factory's raw pointer so that the caller owns the term. The result is null for a code
// without a kind, so a test that uses an uncertain code has to check it first.
std::unique_ptr<TRANSFER_INFO> make_term(uint8_t type)
{
    return std::unique_ptr<TRANSFER_INFO>(create_transfer_info(type));
}

// Reads the body, expects every byte taken and the same bytes written back,
// then that every shorter body fails to read and every short write fails.
void expect_body_round_trip(uint8_t type, const BYTES& bytes, const std::function<void(TRANSFER_INFO&)>& check)
{
    // One test calls this helper for several codes, so the trace names the code that failed. The
    // cast to int makes it print as a number and not as a character.
    SCOPED_TRACE(int(type));
    std::unique_ptr<TRANSFER_INFO> term = make_term(type);
    // A failed ASSERT leaves only this helper. The calling test goes on to its next body.
    ASSERT_TRUE(term);
    BYTES_STREAM in(bytes);
    ASSERT_TRUE(term->read_from_stream(in));
    // Catches a reader that takes too few bytes, which would shift whatever follows the term in a
    // longer stream.
    EXPECT_TRUE(in.at_end());
    check(*term);
    BYTES_STREAM out;
    ASSERT_TRUE(term->write_to_stream(out));
    EXPECT_EQ(out.bytes, bytes);
    // Tries each proper prefix, so a five-byte body is read at lengths 0 to 4. A new term is made
    // each time, so that nothing left by an earlier partial read can help the next one.
    for (size_t length = 0; length < bytes.size(); ++length) {
        std::unique_ptr<TRANSFER_INFO> truncated = make_term(type);
        BYTES_STREAM part = stream_of_prefix(bytes, length);
        EXPECT_FALSE(truncated->read_from_stream(part)) << length;
    }
    // The same term is written again and again here, so writing must leave the term itself
    // unchanged.
    expect_every_short_room_refused(bytes.size(), [&](BYTES_STREAM& limited) {
        return term->write_to_stream(limited);
    });
}

// The cast is checked at run time, so using it also tests which class the factory chose for a
// code. KIND may be a shared base: codes 1, 8 and 11 are viewed as COUNT_TRANSFER_INFO, and the
// codes that name a club as CLUB_TRANSFER_INFO.
template <typename KIND>
KIND& as(TRANSFER_INFO& term)
{
    KIND* kind = dynamic_cast<KIND*>(&term);
    EXPECT_TRUE(kind);
    return *kind;
}

} // namespace

// [SECTION] The factory and the answers of each kind

TEST(TRANSFER_INFO, the_factory_makes_each_kind_with_its_code_and_answers)
{
    // A keyed kind stores what set_key gives it; a kind without a key ignores the call and keeps
    // answering -1.
    struct CASE {
        uint8_t type;
        bool per_season;
        bool keyed;
    };
    // Code 2 is a gap in the range. The keyed codes 0, 13 and 14 are also per season, but the
    // reverse does not hold: 1 and 8 are per season and have no key.
    const CASE cases[] = {
        { 0, true, true }, { 1, true, false }, { 3, false, false }, { 4, false, false }, { 5, false, false },
        { 6, false, false }, { 7, false, false }, { 8, true, false }, { 9, false, false }, { 10, false, false },
        { 11, false, false }, { 12, false, false }, { 13, true, true }, { 14, true, true },
    };
    for (const CASE& test : cases) {
        SCOPED_TRACE(int(test.type));
        std::unique_ptr<TRANSFER_INFO> term = make_term(test.type);
        ASSERT_TRUE(term);
        EXPECT_EQ(term->get_type(), test.type);
        EXPECT_EQ(term->is_per_season(), test.per_season);
        term->set_key(7);
        EXPECT_EQ(term->get_key(), test.keyed ? 7 : -1);
        // A new term names neither a club nor a person, so it can neither refer to a removed
        // record nor match an id.
        EXPECT_FALSE(term->refers_to_removed_record());
        EXPECT_FALSE(term->matches_person(12345));
    }
    // These codes cover the gap at 2, the first code past the last kind, and the top of the byte
    // range. The factory must answer null for them and not fall back to some default kind.
    for (uint8_t type : { 2, 15, 16, 100, 255 })
        EXPECT_EQ(create_transfer_info(type), nullptr) << int(type);
}

TEST(TRANSFER_INFO, new_terms_carry_their_defaults)
{
    // Ids start at -1, because 0 is a valid value, while the counts start at 0.
    auto record = make_term(9);
    auto& holders = as<STARTING_PLAYER_RECORD_INFO>(*record);
    EXPECT_EQ(holders.appearances_holder_id, -1);
    EXPECT_EQ(holders.goals_holder_id, -1);
    EXPECT_EQ(holders.appearances, 0);
    EXPECT_EQ(holders.goals, 0);
    EXPECT_TRUE(holders.goals_first_name.is_empty());

    auto friendly = make_term(10);
    EXPECT_EQ(as<ARRANGED_FRIENDLY_INFO>(*friendly).id, -1);
    EXPECT_TRUE(as<ARRANGED_FRIENDLY_INFO>(*friendly).date.is_unset());
    EXPECT_EQ(as<ARRANGED_FRIENDLY_INFO>(*friendly).get_club(), nullptr);

    // A null list is a state of its own and differs from a list that exists but has count 0; the
    // two are written differently.
    auto values = make_term(3);
    EXPECT_EQ(as<CLUB_SQUAD_SELECTION_TOTAL_VALUES_INFO>(*values).values, nullptr);
    EXPECT_EQ(as<CLUB_SQUAD_SELECTION_TOTAL_VALUES_INFO>(*values).date.get_time(), 0);
}

TEST(TRANSFER_INFO, appearance_money_alone_matches_its_person)
{
    APPEARANCE_MONEY_INFO money;
    money.person_id = 55;
    EXPECT_TRUE(money.matches_person(55));
    EXPECT_FALSE(money.matches_person(56));
    // The buy-back term holds the same id and still answers false. A false answer from
    // matches_person therefore does not prove that a term has nothing to do with the person;
    // get_person resolves the id for this kind too.
    PLAYER_BUY_BACK_INFO buy_back;
    buy_back.person_id = 55;
    EXPECT_FALSE(buy_back.matches_person(55));
}

// [SECTION] Stream bodies, by hand

TEST(TRANSFER_INFO, every_body_reads_writes_back_and_fails_when_cut)
{
    expect_body_round_trip(0, BYTE_BUILDER().u8(4).i32(77).bytes, [](TRANSFER_INFO& term) {
        EXPECT_EQ(as<MAX_PLAYERS_ON_LOAN_IN_SEASON_INFO>(term).max_players, 4);
        EXPECT_EQ(term.get_key(), 77);
    });
    // Code 14 shares its class and layout with code 0. The key of -3 shows that keys are read as
    // signed values.
    expect_body_round_trip(14, BYTE_BUILDER().u8(2).i32(-3).bytes, [](TRANSFER_INFO& term) {
        EXPECT_EQ(as<MAX_PLAYERS_ON_LOAN_IN_SEASON_INFO>(term).max_players, 2);
        EXPECT_EQ(term.get_key(), -3);
    });
    for (uint8_t type : { 1, 8, 11 })
        expect_body_round_trip(type, BYTE_BUILDER().u8(9).bytes,
            [](TRANSFER_INFO& term) { EXPECT_EQ(as<COUNT_TRANSFER_INFO>(term).count, 9); });
    // The club is compared by its stored index, because no link has run yet and there is no
    // pointer to look at.
    expect_body_round_trip(4, BYTE_BUILDER().i32(400).i32(250000).u32(1).date(33, 2004).bytes, [](TRANSFER_INFO& term) {
        auto& option = as<PLAYER_FIRST_OPTION_INFO>(term);
        EXPECT_EQ(option.person_id, 400);
        EXPECT_EQ(option.value, 250000);
        EXPECT_EQ(option.club.get_stored_index(), 1u);
        EXPECT_EQ(option.date, TQ_SHORT_DATE(33, 2004));
    });
    // The index 0xFFFFFFFF stands for no club and must survive the trip unchanged. The marker has
    // to be non-zero here, since a zero marker makes the read fail.
    expect_body_round_trip(5, BYTE_BUILDER().i32(401).u32(0xFFFFFFFF).u8(15).u8('O').bytes, [](TRANSFER_INFO& term) {
        auto& sale = as<NEXT_SALE_PERCENTAGE_INFO>(term);
        EXPECT_EQ(sale.person_id, 401);
        EXPECT_EQ(sale.club.get_stored_index(), STORED_REFERENCE::NONE);
        EXPECT_EQ(sale.percentage, 15);
        EXPECT_EQ(sale.marker, 'O');
    });
    // The field order differs between kinds: here the club comes before the amount, whereas in
    // codes 4 and 7 the value comes before the club. Swapping two four-byte fields would keep the
    // length right, so only the checks on the values reveal it.
    expect_body_round_trip(6, BYTE_BUILDER().i32(402).u32(2).i32(1500).u8(1).u8(2).u8(3).bytes, [](TRANSFER_INFO& term) {
        auto& money = as<APPEARANCE_MONEY_INFO>(term);
        EXPECT_EQ(money.person_id, 402);
        EXPECT_EQ(money.club.get_stored_index(), 2u);
        EXPECT_EQ(money.amount, 1500);
        EXPECT_EQ(money.byte_1, 1);
        EXPECT_EQ(money.byte_2, 2);
        EXPECT_EQ(money.byte_3, 3);
    });
    expect_body_round_trip(7, BYTE_BUILDER().i32(403).i32(-8).u32(5).bytes, [](TRANSFER_INFO& term) {
        auto& buy_back = as<PLAYER_BUY_BACK_INFO>(term);
        EXPECT_EQ(buy_back.person_id, 403);
        EXPECT_EQ(buy_back.value, -8);
        EXPECT_EQ(buy_back.club.get_stored_index(), 5u);
    });
    // Both ids and counts come first, then the two names of the appearances holder and the two of
    // the goals holder. The goals holder has id -1 and an empty first name, yet his count of 301
    // and his second name are kept.
    expect_body_round_trip(9,
        BYTE_BUILDER().i32(12).u16(612).i32(-1).u16(301).text("Ian").text("Rush").text("").text("Dean").bytes,
        [](TRANSFER_INFO& term) {
            auto& holders = as<STARTING_PLAYER_RECORD_INFO>(term);
            EXPECT_EQ(holders.appearances_holder_id, 12);
            EXPECT_EQ(holders.appearances, 612);
            EXPECT_EQ(holders.goals_holder_id, -1);
            EXPECT_EQ(holders.goals, 301);
            EXPECT_EQ(text_of(holders.appearances_first_name), u"Ian");
            EXPECT_EQ(text_of(holders.appearances_second_name), u"Rush");
            EXPECT_TRUE(holders.goals_first_name.is_empty());
            EXPECT_EQ(text_of(holders.goals_second_name), u"Dean");
        });
    // Stored index 0 is a real club position and must not be taken for a missing club.
    expect_body_round_trip(10, BYTE_BUILDER().i32(9).date(200, 2003).u32(0).u8(1).bytes, [](TRANSFER_INFO& term) {
        auto& friendly = as<ARRANGED_FRIENDLY_INFO>(term);
        EXPECT_EQ(friendly.id, 9);
        EXPECT_EQ(friendly.date, TQ_SHORT_DATE(200, 2003));
        EXPECT_EQ(friendly.club.get_stored_index(), 0u);
        EXPECT_EQ(friendly.flag, 1);
    });
    expect_body_round_trip(12, BYTE_BUILDER().i32(100000).u32(3).i32(250000).bytes, [](TRANSFER_INFO& term) {
        auto& cash = as<PROMOTION_CASH_INFO>(term);
        EXPECT_EQ(cash.first_value, 100000);
        EXPECT_EQ(cash.club.get_stored_index(), 3u);
        EXPECT_EQ(cash.second_value, 250000);
    });
}

TEST(TRANSFER_INFO, squad_values_write_their_list_or_a_zero_byte_before_the_date)
{
    // No list: the single byte 0, then the date (time, day, year).
    expect_body_round_trip(3, BYTE_BUILDER().u8(0).u8(5).date(10, 2002).bytes, [](TRANSFER_INFO& term) {
        auto& totals = as<CLUB_SQUAD_SELECTION_TOTAL_VALUES_INFO>(term);
        EXPECT_EQ(totals.values, nullptr);
        EXPECT_EQ(totals.date, TQ_DATE(10, 2002, 5));
    });
    // A list of count 0: 1, 0, then the date.
    expect_body_round_trip(3, BYTE_BUILDER().u8(1).u8(0).u8(0).date(0, 1900).bytes, [](TRANSFER_INFO& term) {
        auto& totals = as<CLUB_SQUAD_SELECTION_TOTAL_VALUES_INFO>(term);
        ASSERT_NE(totals.values, nullptr);
        EXPECT_EQ(totals.values->count, 0);
    });
    // A full list of 15.
    BYTE_BUILDER full;
    // The first byte says that a list follows and the second gives its count. Entry i holds 1000 x
    // (i + 1), so slot 0 is 1000 and slot 14 is 15000, which shows up an entry that is lost or
    // shifted.
    full.u8(1).u8(15);
    for (int32_t i = 0; i < 15; ++i)
        full.i32(1000 * (i + 1));
    full.u8(0).date(1, 2001);
    expect_body_round_trip(3, full.bytes, [](TRANSFER_INFO& term) {
        auto& totals = as<CLUB_SQUAD_SELECTION_TOTAL_VALUES_INFO>(term);
        ASSERT_NE(totals.values, nullptr);
        EXPECT_EQ(totals.values->count, 15);
        EXPECT_EQ(totals.values->values[0], 1000);
        EXPECT_EQ(totals.values->values[14], 15000);
    });
}

TEST(TRANSFER_INFO, a_value_list_longer_than_its_slots_fails_the_read)
{
    // The smallest count here, 16, is one more than a full list. The entries are all supplied, so
    // the read cannot fail merely because the stream ran out.
    for (uint8_t count : { 16, 100, 127 }) {
        BYTE_BUILDER bytes;
        bytes.u8(1).u8(count);
        for (int32_t i = 0; i < count; ++i)
            bytes.i32(i);
        bytes.u8(0).date(1, 2001);
        auto term = make_term(3);
        BYTES_STREAM in(bytes.bytes);
        EXPECT_FALSE(term->read_from_stream(in)) << int(count);
        const auto& totals = as<CLUB_SQUAD_SELECTION_TOTAL_VALUES_INFO>(*term);
        // A failed read may leave the term with or without a list. If there is one, its count must
        // still fit the slots, or later loops over it would run past the end.
        if (totals.values) {
            EXPECT_LE(totals.values->count, SQUAD_VALUE_LIST::SLOTS);
        }
    }
}

TEST(TRANSFER_INFO, a_next_sale_share_with_marker_zero_fails_its_read)
{
    // The body has its full ten bytes, so the refusal rests on the marker's value and not on a
    // missing byte.
    NEXT_SALE_PERCENTAGE_INFO sale;
    BYTES_STREAM in(BYTE_BUILDER().i32(1).u32(0).u8(20).u8(0).bytes);
    EXPECT_FALSE(sale.read_from_stream(in));
    EXPECT_TRUE(in.at_end()) << "the marker is read before it is refused";
}

TEST(TRANSFER_INFO, a_next_sale_share_made_for_a_person_names_him_and_the_seller)
{
    // The constructor takes live records but keeps the person's id, 400, and supplies the marker
    // 'O' itself. Without that marker the bytes written below could not be read back.
    CONTRACT_WORLD world;
    NEXT_SALE_PERCENTAGE_INFO sale(world.person, world.second_club, 25);
    EXPECT_EQ(sale.person_id, 400);
    EXPECT_EQ(sale.get_club(), world.second_club);
    EXPECT_EQ(sale.percentage, 25);
    EXPECT_EQ(sale.marker, 'O');
    EXPECT_EQ(sale.get_person(&world.database()), world.person);
    BYTES_STREAM out;
    ASSERT_TRUE(sale.write_to_stream(out));
    EXPECT_EQ(out.bytes, BYTE_BUILDER().i32(400).u32(1).u8(25).u8('O').bytes);
}

// [SECTION] Linking, persons and removed clubs

TEST(TRANSFER_INFO, club_terms_link_their_club_and_see_it_removed)
{
    CONTRACT_WORLD world;
    // The mode is set before the first link call. In this pass stored index 1 resolves to
    // second_club.
    world.database().set_reference_mode(MAIN_FILE_REFERENCE_PASS);
    for (uint8_t type : { 4, 5, 6, 7, 10, 12 }) {
        SCOPED_TRACE(int(type));
        auto term = make_term(type);
        auto& with_club = as<CLUB_TRANSFER_INFO>(*term);
        with_club.club.set_stored_index(1);
        EXPECT_TRUE(term->link(&world.database()));
        EXPECT_EQ(with_club.get_club(), world.second_club);
        EXPECT_FALSE(term->refers_to_removed_record());
    }
    // Linking succeeds although there is no club to find. A true result therefore does not promise
    // a club, and callers still have to check get_club for null.
    auto unresolved = make_term(4);
    as<CLUB_TRANSFER_INFO>(*unresolved).club.set_stored_index(STORED_REFERENCE::NONE);
    EXPECT_TRUE(unresolved->link(&world.database()));
    EXPECT_EQ(as<CLUB_TRANSFER_INFO>(*unresolved).get_club(), nullptr);
    EXPECT_FALSE(unresolved->refers_to_removed_record()) << "no club: nothing removed";
}

TEST(TRANSFER_INFO, a_term_whose_club_left_its_table_refers_to_a_removed_record)
{
    CONTRACT_WORLD world;
    PLAYER_FIRST_OPTION_INFO option;
    option.set_club(world.first_club);
    EXPECT_FALSE(option.refers_to_removed_record());
    // A table index of -1 marks the club as removed. The term still points at the record, so it
    // notices the removal by asking the club and not by losing its pointer.
    world.first_club->set_table_index(-1);
    EXPECT_TRUE(option.refers_to_removed_record());
    NEXT_SALE_PERCENTAGE_INFO sale;
    EXPECT_FALSE(sale.refers_to_removed_record());
    // Restores the club's index before the world is destroyed.
    world.first_club->set_table_index(0);
}

TEST(TRANSFER_INFO, person_terms_find_their_person_by_unique_id)
{
    CONTRACT_WORLD world;
    for (uint8_t type : { 4, 5, 6, 7 }) {
        SCOPED_TRACE(int(type));
        auto term = make_term(type);
        EXPECT_EQ(term->get_person(&world.database()), nullptr) << "-1 names nobody";
        // Every byte after the person's id is 'O', so every body reads.
        BYTES_STREAM in(BYTE_BUILDER().i32(400).append(BYTES(20, 'O')).bytes);
        // The filler is non-zero because code 5 refuses a zero marker. It is longer than needed,
        // for instance code 6 takes 15 of the 24 bytes, so this test does not ask whether the
        // stream is at its end.
        ASSERT_TRUE(term->read_from_stream(in));
        EXPECT_EQ(term->get_person(&world.database()), world.person);
        // Reading a second body into the same term must replace the id. The answer turns to null,
        // which shows that the person found before is not remembered.
        BYTES_STREAM other(BYTE_BUILDER().i32(999).append(BYTES(20, 'O')).bytes);
        ASSERT_TRUE(term->read_from_stream(other));
        EXPECT_EQ(term->get_person(&world.database()), nullptr);
    }
}

// [SECTION] Owners' lists

TEST(CLUB_TRANSFER_TERMS, find_or_create_looks_by_code_and_key)
{
    CLUB club;
    EXPECT_EQ(club.find_or_create_transfer_info(0, false, 5), nullptr);
    TRANSFER_INFO* five = club.find_or_create_transfer_info(0, /*create=*/true, 5);
    ASSERT_NE(five, nullptr);
    EXPECT_EQ(five->get_key(), 5);
    // Even with create set, an existing term with the same code and key is returned, so asking
    // twice does not add a duplicate.
    EXPECT_EQ(club.find_or_create_transfer_info(0, true, 5), five);
    TRANSFER_INFO* seven = club.find_or_create_transfer_info(0, /*create=*/true, 7);
    ASSERT_NE(seven, nullptr);
    EXPECT_NE(seven, five);
    EXPECT_EQ(club.transfer_infos.get_count(), 2);
    EXPECT_EQ(club.find_or_create_transfer_info(13, false, 5), nullptr) << "another code";
    // Null comes back even when creation is asked for, and the count below confirms that no empty
    // entry was added to the list.
    EXPECT_EQ(club.find_or_create_transfer_info(2, true, -1), nullptr) << "a code without a kind";
    EXPECT_EQ(club.transfer_infos.get_count(), 2);
}

TEST(CLUB_TRANSFER_TERMS, removing_a_persons_terms_keeps_the_others)
{
    CONTRACT_WORLD world;
    CLUB& club = *world.first_club;
    auto* sale = new NEXT_SALE_PERCENTAGE_INFO(world.person, world.second_club, 10);
    auto* other_person = new PLAYER_BUY_BACK_INFO;
    other_person->person_id = 999;
    auto* limit = new MAX_PLAYERS_ON_LOAN_IN_SEASON_INFO;
    auto* money = new APPEARANCE_MONEY_INFO;
    money->person_id = 400;
    club.transfer_infos.add(sale);
    club.transfer_infos.add(other_person);
    club.transfer_infos.add(limit);
    club.transfer_infos.add(money);
    // The person's terms sit at positions 0 and 3, around two that must stay. This covers removal
    // at both ends and checks that the survivors keep their order.
    club.remove_transfer_infos_of_person(world.person, &world.database());
    ASSERT_EQ(club.transfer_infos.get_count(), 2);
    EXPECT_EQ(club.transfer_infos.get(0), other_person);
    EXPECT_EQ(club.transfer_infos.get(1), limit);
}

TEST(TRANSFER_INFO, counting_players_stops_at_the_most)
{
    // Only elements that pass the predicate count: 1, 0, 1, 0 gives 2. With 34 matches the result
    // stops at 30, while 12 are reported as they are.
    const auto counted = [](int32_t value) { return value > 0; };
    EXPECT_EQ(count_players_up_to(std::vector<int32_t>(34, 1), counted, 30), 30);
    EXPECT_EQ(count_players_up_to(std::vector<int32_t>(12, 1), counted, 30), 12);
    EXPECT_EQ(count_players_up_to(std::vector<int32_t> { 1, 0, 1, 0 }, counted, 30), 2);
    EXPECT_EQ(count_players_up_to(std::vector<int32_t> {}, counted, 30), 0);
}

TEST(TRANSFER_INFO, the_non_eec_limit_counts_the_clubs_players_up_to_30)
{
    CONTRACT_WORLD world;
    world.second_club->set_nation(world.nation);
    std::vector<std::unique_ptr<ACTUAL_PLAYER>> players;
    struct CASE {
        int32_t foreign;
        int32_t home;
        int32_t counted;
    };
    const CASE cases[] = { { 12, 3, 12 }, { 34, 0, 30 }, { 0, 5, 0 } };
    for (const CASE& test : cases) {
        SCOPED_TRACE(test.foreign);
        // The team's references are cleared before the players they point to are destroyed.
        world.first_team->get_players().clear();
        players.clear();
        // The first players get no nation and are the ones counted; the rest share the club's
        // nation and are left out. With 12 and 3 the count is 12, and with 34 and 0 it stops at
        // 30.
        for (int32_t i = 0; i < test.foreign + test.home; ++i) {
            players.push_back(std::make_unique<ACTUAL_PLAYER>());
            if (i >= test.foreign)
                players.back()->set_nation(world.nation);
            world.first_team->get_players().add(STORED_REFERENCE(players.back().get()));
        }
        // The count is taken when the term is created, so the squad must be complete before this
        // call.
        TRANSFER_INFO* limit = world.second_club->find_or_create_transfer_info(11, /*create=*/true, -1);
        ASSERT_NE(limit, nullptr);
        EXPECT_EQ(as<ITALY_MAX_NON_EEC_PLAYERS_INFO>(*limit).count, test.counted);
        // Without this removal the next case would find the old term under the same code and key,
        // still with the previous count.
        world.second_club->remove_transfer_info(limit);
    }
    // The players were declared after the world and are destroyed before it, so the team must let
    // go of them first.
    world.first_team->get_players().clear();
}
