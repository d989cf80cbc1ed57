/*
 * Checks an offer that may hold a contract and a budget list, both optional. In a stream a type
 * code comes first, 255 for no contract, then the offer's first fields, the contract's body, the
 * remaining fields, and a mark that tells whether a budget list follows. Most tests read bytes
 * into an offer, write it again and compare, with the file version taken from the database of a
 * CONTRACT_WORLD.
 */
#include "database/code/rules/contract_offer.h"
#include "database/code/files/mended_values.h"
#include "database/code/rules/full_contract.h"
#include "database/code/rules/league_contract.h"
#include "database/code/rules/loan_contract.h"
#include "database/code/tests/contract_test_support.h"
#include "tqos/text/string.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The offer's fields after its contract, by hand, at a file version:
// third byte 0x33, six values 1, -1, 0, 0, 0, 127, amount 123456 with flag
// 1, date 45/2003, last word 0xBEEF, and no budget list.
BYTE_BUILDER& offer_tail_bytes(BYTE_BUILDER& bytes, uint16_t version)
{
    bytes.u8(0x33);
    // Before version 274 the six values are single bytes, so -1 is stored as 0xFF and has to come
    // back as -1, not 255. 127 is the largest signed byte, so the same six values fit both widths.
    for (int16_t value : { 1, -1, 0, 0, 0, 127 }) {
        if (version >= 274)
            bytes.u16(uint16_t(value));
        else
            bytes.u8(uint8_t(value));
    }
    // Returns the builder it was given, so that a caller can go on with the budget list's mark.
    return bytes.u32(123456).u8(1).date(45, 2003).u16(0xBEEF);
}

// Expects the same values for either width of the six, so offers from old and new files are
// measured alike.
void expect_offer_tail(const CONTRACT_OFFER& offer)
{
    EXPECT_EQ(offer.third_byte, 0x33);
    const int16_t six[] = { 1, -1, 0, 0, 0, 127 };
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(offer.six_values[i], six[i]) << i;
    EXPECT_EQ(offer.amount_value, 123456);
    EXPECT_EQ(offer.amount_flag, 1);
    EXPECT_EQ(offer.offer_date, TQ_SHORT_DATE(45, 2003));
    EXPECT_EQ(offer.last_word, 0xBEEF);
}

BYTES offer_bytes(const CONTRACT_OFFER& offer)
{
    BYTES_STREAM stream;
    // A fatal ASSERT can only be used in a function that returns void, so a failed write is
    // recorded here and the bytes are returned all the same.
    EXPECT_TRUE(offer.write_to_stream(stream));
    return stream.bytes;
}

} // namespace

TEST(CONTRACT_OFFER, starts_with_its_defaults)
{
    CONTRACT_OFFER offer;
    EXPECT_EQ(offer.get_contract(), nullptr);
    EXPECT_EQ(offer.get_budget_list(), nullptr);
    EXPECT_EQ(offer.first_byte, 1);
    EXPECT_EQ(offer.first_value, -1);
    // The runtime value and counters have no place in the stream layouts below, though copy_from
    // takes them over.
    EXPECT_EQ(offer.runtime_value, -9999999);
    EXPECT_EQ(offer.runtime_counters[2], -11);
    EXPECT_TRUE(offer.offer_date == UNSET_DATE);
}

TEST(CONTRACT_OFFER, reads_an_offer_without_contract_written_by_hand_at_both_gates)
{
    // 273 and 274 lie on the two sides of the gate for the width of the six values; the older tail
    // is 6 bytes shorter.
    for (uint16_t version : { 273, 274, 299 }) {
        SCOPED_TRACE(testing::Message() << "version " << version);
        CONTRACT_WORLD world(version);
        BYTE_BUILDER bytes;
        // With code 255 no contract body follows, so the tail starts right after these 11 bytes.
        bytes.u8(255).u8(2).u8(3).u32(uint32_t(-4)).u32(5);
        offer_tail_bytes(bytes, version).u8(0);
        BYTES_STREAM stream(bytes.bytes);
        CONTRACT_OFFER offer;
        ASSERT_TRUE(offer.read_from_stream(stream, &world.database()));
        EXPECT_TRUE(stream.at_end());
        EXPECT_EQ(offer.get_contract(), nullptr);
        EXPECT_EQ(offer.first_byte, 2);
        EXPECT_EQ(offer.second_byte, 3);
        EXPECT_EQ(offer.first_value, -4);
        EXPECT_EQ(offer.second_value, 5);
        expect_offer_tail(offer);
        EXPECT_EQ(offer.get_budget_list(), nullptr);

        // For version 273 this is not what was read: the six values grow from 8 to 16 bits, and
        // the -1 stored as 0xFF is written as 0xFFFF.
        BYTE_BUILDER newest;
        newest.u8(255).u8(2).u8(3).u32(uint32_t(-4)).u32(5);
        offer_tail_bytes(newest, 299).u8(0);
        EXPECT_EQ(offer_bytes(offer), newest.bytes) << "always six 16-bit values";
        // The longest cut lacks just the budget list's mark, and even that read must fail: a
        // missing mark is not taken to mean that there is no list.
        for (size_t length = 0; length < bytes.bytes.size(); ++length) {
            BYTES_STREAM cut(BYTES(bytes.bytes.begin(), bytes.bytes.begin() + std::ptrdiff_t(length)));
            CONTRACT_OFFER partial;
            EXPECT_FALSE(partial.read_from_stream(cut, &world.database())) << length;
        }
    }
}

TEST(CONTRACT_OFFER, reads_a_contract_and_a_budget_list_written_by_hand)
{
    CONTRACT_WORLD world;
    BYTE_BUILDER bytes;
    // Type code 1 is a loan. Its body does not follow the code directly: two bytes and two 32-bit
    // values of the offer stand in between, 10 bytes that a contract read by read_typed_contract
    // does not have there.
    bytes.u8(1).u8(0).u8(9).u32(10).u32(11);
    bytes.u32(uint32_t(-1)).u8(3).u16(4); // the loan's own fields
    base_body_bytes(bytes, 299);
    offer_tail_bytes(bytes, 299);
    // The budget list: values 1, 3, 2, 4 in that order, then two entries.
    bytes.u8(1).u32(101).u32(103).u32(102).u32(104).u16(2).u32(1).u32(2).u32(3).u32(4);
    BYTES_STREAM stream(bytes.bytes);
    CONTRACT_OFFER offer;
    ASSERT_TRUE(offer.read_from_stream(stream, &world.database()));
    EXPECT_TRUE(stream.at_end());
    ASSERT_NE(offer.get_contract(), nullptr);
    EXPECT_EQ(offer.get_contract()->get_contract_type(), CONTRACT::TYPE_LOAN);
    expect_base_fields(*offer.get_contract(), 299);
    expect_offer_tail(offer);
    const BUDGET_LIST* list = offer.get_budget_list();
    ASSERT_NE(list, nullptr);
    // The last digit of each value names its field, while the stream holds 101, 103, 102, 104.
    // Reading in field order would exchange value_2 and value_3.
    EXPECT_EQ(list->value_1, 101);
    EXPECT_EQ(list->value_2, 102);
    EXPECT_EQ(list->value_3, 103);
    EXPECT_EQ(list->value_4, 104);
    ASSERT_EQ(list->get_count(), 2);
    EXPECT_EQ(list->get(1)->first, 3);
    EXPECT_EQ(list->get(1)->second, 4);
    EXPECT_EQ(list->get(2), nullptr);

    EXPECT_EQ(offer_bytes(offer), bytes.bytes);
    expect_every_prefix_refused(bytes.bytes, [&](BYTES_STREAM& cut) {
        // Each prefix gets a new offer, so nothing left from one cut can affect the next.
        CONTRACT_OFFER partial;
        return partial.read_from_stream(cut, &world.database());
    });
    expect_every_short_room_refused(bytes.bytes.size(), [&](BYTES_STREAM& short_room) { return offer.write_to_stream(short_room); });

    world.database().set_reference_mode(MAIN_FILE_REFERENCE_PASS);
    // The offer passes linking on to the contract it holds, whose employer number becomes the
    // second club.
    EXPECT_TRUE(offer.link_references(&world.database()));
    EXPECT_EQ(offer.get_contract()->get_team_container(), world.second_club);
}

// A budget list marked as there by another byte than 1 is read, and a
// save writes 1: the load says so, and what was saved reads and saves the
// same again without a word.
TEST(CONTRACT_OFFER, a_budget_list_marked_by_another_byte_than_1_is_read_and_told)
{
    CONTRACT_WORLD world;
    DATABASE& database = world.database();
    // An offer without a contract, then the list's mark and a list of one
    // entry.
    const auto marked = [](uint8_t mark) {
        BYTE_BUILDER bytes;
        bytes.u8(255).u8(2).u8(3).u32(4).u32(5);
        offer_tail_bytes(bytes, 299).u8(mark).u32(101).u32(103).u32(102).u32(104).u16(1).u32(7).u32(8);
        return bytes.bytes;
    };
    struct CASE {
        uint8_t mark;
        uint32_t told;
    };
    const CASE cases[] = { { 2, 1 }, { 255, 1 }, { 1, 0 } };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << "marked by " << int(c.mark));
        // The cases share one world and its count keeps growing, so each case compares with the
        // count it started from.
        const auto told = [&] { return database.get_mended_values().count_of(MENDED_VALUE::PERSON_PRESENCE_FLAG); };
        const uint32_t told_before = told();
        BYTES_STREAM stream(marked(c.mark));
        CONTRACT_OFFER offer;
        ASSERT_TRUE(offer.read_from_stream(stream, &database));
        EXPECT_TRUE(stream.at_end());
        ASSERT_NE(offer.get_budget_list(), nullptr);
        EXPECT_EQ(offer.get_budget_list()->get(0)->second, 8);
        EXPECT_EQ(told() - told_before, c.told);
        const BYTES saved = offer_bytes(offer);
        // Whatever the mark was, the save equals the bytes marked by 1. For 2 and 255 that is the
        // change the count reports.
        EXPECT_EQ(saved, marked(1));
        BYTES_STREAM reread(saved);
        CONTRACT_OFFER again;
        ASSERT_TRUE(again.read_from_stream(reread, &database));
        EXPECT_EQ(offer_bytes(again), saved);
        EXPECT_EQ(told() - told_before, c.told) << "what was saved holds nothing to tell";
    }
}

TEST(CONTRACT_OFFER, keeps_every_kind_of_contract_through_a_write_and_read)
{
    CONTRACT_WORLD world;
    FULL_CONTRACT* full = new FULL_CONTRACT;
    // Each of the two contracts gets something beyond the defaults, a clause here and a status
    // flag below, so that the comparison after reading has something to lose.
    full->add_clause(2, 99);
    LEAGUE_CONTRACT* league = new LEAGUE_CONTRACT;
    league->status_flag = 3;
    for (CONTRACT* contract : { static_cast<CONTRACT*>(full), static_cast<CONTRACT*>(league) }) {
        SCOPED_TRACE(int(contract->get_contract_type()));
        // Has to come before the write, since an offer refuses to write a contract that has no
        // employer.
        contract->set_team_container(world.first_club);
        CONTRACT_OFFER offer;
        offer.set_contract(contract);
        const BYTES written = offer_bytes(offer);
        BYTES_STREAM stream(written);
        CONTRACT_OFFER read;
        ASSERT_TRUE(read.read_from_stream(stream, &world.database()));
        ASSERT_NE(read.get_contract(), nullptr);
        EXPECT_EQ(read.get_contract()->get_contract_type(), contract->get_contract_type());
        EXPECT_EQ(read.get_contract()->get_status_flag(), contract->get_status_flag());
        EXPECT_EQ(read.get_contract()->get_clause_count(), contract->get_clause_count());
        EXPECT_EQ(offer_bytes(read), written);
    }
}

// Fault: an unknown contract type code used to leave the offer without a
// contract and go on reading the contract's body as the offer's fields.
TEST(CONTRACT_OFFER, an_unknown_contract_type_code_fails_the_read_with_a_clear_error)
{
    CONTRACT_WORLD world;
    // 254 is right next to 255, the code for no contract, and has to be refused all the same.
    for (uint8_t code : { 3, 4, 6, 254 }) {
        SCOPED_TRACE(int(code));
        BYTE_BUILDER bytes;
        bytes.u8(code).u8(0).u8(0).u32(0).u32(0);
        // A base body and a tail follow the code, so the read does not fail merely by running out
        // of bytes at once.
        base_body_bytes(bytes, 299);
        offer_tail_bytes(bytes, 299).u8(0);
        BYTES_STREAM stream(bytes.bytes);
        CONTRACT_OFFER offer;
        STRING error;
        EXPECT_FALSE(offer.read_from_stream(stream, &world.database(), &error));
        EXPECT_EQ(offer.get_contract(), nullptr);
        // Offset 0 is where the type code stands, at the very start of the stream. to_string takes
        // the uint8_t as a number, so the text holds 254 and not a character.
        const std::string expected
            = "contract offer: unknown contract type code " + std::to_string(code) + " at offset 0";
        EXPECT_EQ(text_of(error), std::u16string(expected.begin(), expected.end()));
    }
}

TEST(CONTRACT_OFFER, a_held_contract_without_employer_fails_the_write_before_any_byte)
{
    CONTRACT_OFFER offer;
    // The type code and the offer's first fields stand before the contract in the stream. The
    // missing employer therefore has to be noticed before these are written, or a refused write
    // would leave them behind.
    offer.set_contract(new FULL_CONTRACT);
    expect_write_refused_leaving_nothing(offer);
}

TEST(CONTRACT_OFFER, a_copy_takes_the_plain_values_and_only_matching_contents)
{
    CONTRACT_WORLD world;
    CONTRACT_OFFER source;
    source.first_byte = 7;
    source.second_value = 8;
    source.runtime_value = 9;
    source.runtime_counters[1] = 10;
    source.six_values[5] = -3;
    source.amount_value = 11;
    source.offer_date = TQ_SHORT_DATE(12, 2004);
    source.last_word = 13;
    FULL_CONTRACT* offered = new FULL_CONTRACT;
    offered->weekly_wage = 4000;
    offered->add_clause(1, 1);
    source.set_contract(offered);
    BUDGET_LIST* budgets = new BUDGET_LIST;
    budgets->value_3 = 33;
    budgets->add(1, 2);
    source.set_budget_list(budgets);

    // An offer without a contract or list stays without them after the copy. Whoever needs these
    // contents copied has to put matching objects in place first, as full_holder does below.
    CONTRACT_OFFER empty;
    empty.copy_from(source);
    EXPECT_EQ(empty.first_byte, 7);
    EXPECT_EQ(empty.second_value, 8);
    EXPECT_EQ(empty.runtime_value, 9);
    EXPECT_EQ(empty.runtime_counters[1], 10);
    EXPECT_EQ(empty.six_values[5], -3);
    EXPECT_EQ(empty.amount_value, 11);
    EXPECT_TRUE(empty.offer_date == TQ_SHORT_DATE(12, 2004));
    EXPECT_EQ(empty.last_word, 13);
    EXPECT_EQ(empty.get_contract(), nullptr) << "no contract is made";
    EXPECT_EQ(empty.get_budget_list(), nullptr) << "no list is made";

    CONTRACT_OFFER full_holder;
    full_holder.set_contract(new FULL_CONTRACT);
    full_holder.set_budget_list(new BUDGET_LIST);
    full_holder.get_budget_list()->add(5, 6);
    full_holder.copy_from(source);
    EXPECT_EQ(full_holder.get_contract()->weekly_wage, 4000);
    EXPECT_EQ(full_holder.get_contract()->get_clause_count(), 1);
    EXPECT_EQ(full_holder.get_budget_list()->value_3, 33);
    // The list's values are overwritten but its entries are added to: (5, 6) stays at index 0 and
    // (1, 2) comes in at index 1.
    ASSERT_EQ(full_holder.get_budget_list()->get_count(), 2) << "appended after the entries already there";
    EXPECT_EQ(full_holder.get_budget_list()->get(1)->first, 1);

    // Here the kinds differ, a loan against the source's full contract. The loan keeps its wage of
    // 0, although the weekly wage is a field that both kinds have.
    CONTRACT_OFFER loan_holder;
    loan_holder.set_contract(new LOAN_CONTRACT);
    loan_holder.copy_from(source);
    EXPECT_EQ(loan_holder.get_contract()->weekly_wage, 0) << "only full contracts take the terms";
}

TEST(BUDGET_LIST, writes_its_values_in_stream_order_and_an_empty_count)
{
    BUDGET_LIST list;
    list.value_1 = 1;
    list.value_2 = 2;
    list.value_3 = 3;
    list.value_4 = 4;
    BYTES_STREAM stream;
    ASSERT_TRUE(list.write(stream));
    EXPECT_EQ(stream.bytes, BYTE_BUILDER().u32(1).u32(3).u32(2).u32(4).u16(0).bytes);

    // The count -5 is stored as 65531 and read as a signed 16-bit value. The read succeeds with
    // nothing after the count, where an unsigned reading would look for 65531 entries.
    BYTES_STREAM negative(BYTE_BUILDER().u32(1).u32(3).u32(2).u32(4).u16(uint16_t(-5)).bytes);
    BUDGET_LIST read;
    ASSERT_TRUE(read.read(negative));
    EXPECT_EQ(read.get_count(), 0) << "a count below 1 means no entries";
    EXPECT_EQ(read.value_3, 3);
}
