#pragma once
#include "database/code/rules/contract.h"

#include <cstdint>

// The clauses of a contract, held by value one after the other (a clause
// is a small propertied value, not a record), with an 8-bit index: at most
// 127 clauses. The storage grows as a stepped array with the step 3 does:
// 3 slots, then doubling (0, 3, 6, 12, 24 ... 96, 127). New slots hold the
// empty clause (type 0, value 0).
//
// A bad index is reported ("array access out of bounds"); an element
// asked for there is an empty clause of its own, never one of the array's,
// so a write through it changes nothing held.
class CLAUSE_ARRAY {
public:
    static constexpr int8_t STEP = 3;
    static constexpr int8_t LARGEST = 127;

    CLAUSE_ARRAY() = default;
    CLAUSE_ARRAY(const CLAUSE_ARRAY& other);
    CLAUSE_ARRAY& operator=(const CLAUSE_ARRAY& other);
    ~CLAUSE_ARRAY();

    int8_t get_count() const { return count; }
    int8_t get_capacity() const { return capacity; }

    // The new clause's position; -1, nothing stored, when the array holds
    // 127 clauses.
    int8_t add(const CONTRACT_CLAUSE& clause);
    // Before the clause at `index` (at the count: at the end), moving the
    // later ones up; grows by the step when full. The position, or -1 for a
    // bad position or a full array.
    int8_t insert(const CONTRACT_CLAUSE& clause, int8_t index);
    // Beyond the count the storage grows by steps until the index fits and
    // the count becomes index + 1; nothing is stored when that would pass
    // 127 slots, or for a negative index.
    void set(const CONTRACT_CLAUSE& clause, int8_t index);
    // Without keep_order the last clause takes the removed one's place.
    void remove(int8_t index, bool keep_order);
    // Bounds in either order; a negative bound, or one at or past the
    // count, is reported ("ARRAY::remove_range() - arguments out of
    // range") and removes nothing.
    void remove_range(int8_t from, int8_t to);
    // Empties the array and frees its storage.
    void clear();

    CONTRACT_CLAUSE& element(int8_t index);
    const CONTRACT_CLAUSE& element(int8_t index) const;
    // A copy; an empty clause for a bad index, after the report.
    CONTRACT_CLAUSE get(int8_t index) const;

private:
    bool is_valid_index(int8_t index) const { return index >= 0 && index < count; }
    void set_capacity(int32_t n);
    int32_t capacity_after_add() const;

    CONTRACT_CLAUSE* slots = nullptr;
    int8_t count = 0;
    int8_t capacity = 0;
};
