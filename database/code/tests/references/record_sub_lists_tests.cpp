/*
 * Checks three ways of taking items out of pointer lists: a team list that only forgets the
 * pointer, a linked list that deletes its items, and a club's transfer terms, where removing one
 * also deletes it. Ownership is watched from outside, through destructors that bump a counter or
 * push a number into a vector. Those counters are declared before the containers they watch, so
 * they are destroyed after them.
 */
#include "database/code/references/record_sub_lists.h"

#include "database/code/records/clubs/club.h"
#include "database/code/records/clubs/team.h"
#include "database/code/rules/transfer_info.h"
#include "tqos/system/stream.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// [SECTION] Team lists

TEST(REMOVE_TEAM_FROM_LIST, takes_out_the_first_occurrence_keeping_the_order)
{
    TEAM* a = new TEAM;
    TEAM* b = new TEAM;
    TEAM* c = new TEAM;
    ARRAY<TEAM*, int8_t> list;
    EXPECT_FALSE(remove_team_from_list(list, a)) << "no storage yet";
    for (TEAM* team : { a, b, c, b })
        list.add(team);

    // The list holds b twice, so the order shows which one went: dropping the first leaves a, c,
    // b, dropping the last would leave a, b, c.
    EXPECT_TRUE(remove_team_from_list(list, b));
    ASSERT_EQ(list.get_count(), 3);
    EXPECT_EQ(list.get(0), a);
    EXPECT_EQ(list.get(1), c);
    EXPECT_EQ(list.get(2), b);

    EXPECT_TRUE(remove_team_from_list(list, a));
    EXPECT_FALSE(remove_team_from_list(list, a));
    ASSERT_EQ(list.get_count(), 2);
    EXPECT_EQ(list.get(0), c);
    EXPECT_EQ(list.get(1), b);
    // The teams themselves live on: the list does not own them.
    delete a;
    delete b;
    delete c;
}

// [SECTION] Linked lists

struct COUNTED {
    // The count lives outside the item, so it can still be read once the item is gone.
    explicit COUNTED(int* deletions) : deletions(deletions) { }
    ~COUNTED() { ++*deletions; }
    int* deletions;
};

TEST(DELETE_LINKED_LIST, deletes_every_item_and_ends_empty)
{
    int deletions = 0;
    LLIST<COUNTED> empty;
    delete_linked_list(empty);
    EXPECT_EQ(empty.get_count(), 0);
    EXPECT_EQ(empty.get_first(), nullptr);

    LLIST<COUNTED> list;
    for (int i = 0; i < 3; ++i)
        list.append(new COUNTED(&deletions));
    delete_linked_list(list);
    // The count tells real deletion from mere unlinking.
    EXPECT_EQ(deletions, 3);
    EXPECT_EQ(list.get_count(), 0);
    EXPECT_EQ(list.get_first(), nullptr);
    EXPECT_EQ(list.get_last(), nullptr);
    // Usable again.
    list.append(new COUNTED(&deletions));
    EXPECT_EQ(list.get_count(), 1);
}

// [SECTION] Transfer terms of a club

class COUNTED_TERM : public TRANSFER_INFO {
public:
    COUNTED_TERM(int32_t number, std::vector<int32_t>* deleted) : number(number), deleted(deleted) { }
    ~COUNTED_TERM() override { deleted->push_back(number); }
    uint8_t get_type() const override { return 0; }
    bool read_from_stream(INPUT_STREAM&, DATABASE*) override { return false; }
    bool write_to_stream(OUTPUT_STREAM&) const override { return false; }

    int32_t number;
    std::vector<int32_t>* deleted;
};

// The cast holds only because these tests put nothing but COUNTED_TERM into the club.
int32_t number_at(const CLUB& club, int16_t index)
{
    return static_cast<const COUNTED_TERM*>(club.transfer_infos.get(index))->number;
}

TEST(CLUB_TRANSFER_INFO, removing_terms_deletes_them_and_keeps_the_order)
{
    std::vector<int32_t> deleted;
    CLUB club;
    COUNTED_TERM* stranger = new COUNTED_TERM(999, &deleted);
    // The stranger must survive this call, since it is passed again later and deleted by the test.
    club.remove_transfer_info(stranger); // no storage: nothing happens

    std::vector<COUNTED_TERM*> terms;
    for (int32_t key = 0; key < 200; ++key) {
        terms.push_back(new COUNTED_TERM(key, &deleted));
        club.transfer_infos.add(terms.back());
    }
    // Far beyond an 8-bit index.
    club.remove_transfer_info(terms[150]);
    // Term 150 leaves a gap that closes by one: 149 stays put, 151 moves to index 150 and 199 to
    // index 198.
    EXPECT_EQ(deleted, (std::vector<int32_t> { 150 }));
    ASSERT_EQ(club.transfer_infos.get_count(), 199);
    EXPECT_EQ(number_at(club, 149), 149);
    EXPECT_EQ(number_at(club, 150), 151);
    EXPECT_EQ(number_at(club, 198), 199);

    club.remove_transfer_info(terms[0]);
    EXPECT_EQ(number_at(club, 0), 1);
    club.remove_transfer_info(stranger);
    EXPECT_EQ(club.transfer_infos.get_count(), 198);
    // 999 is absent, so a term that is not in the club's list is left to its owner, here the test.
    EXPECT_EQ(deleted, (std::vector<int32_t> { 150, 0 }));
    delete stranger;
}

} // namespace
