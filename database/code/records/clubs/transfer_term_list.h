#pragma once
#include "database/code/files/mended_values.h"
#include "database/code/records/stored_fields.h"
#include "database/code/rules/transfer_info.h"
#include "tqos/containers/owning_array.h"

#include <cstdint>

// The transfer terms a club or a nation keeps, as a part of its field list:
// a u16 count (at most 32767), then each term's u8 type code and body.
using TRANSFER_TERM_LIST = DEL_ARRAY<TRANSFER_INFO*, int16_t>;
inline constexpr int32_t MOST_TRANSFER_TERMS = 32767;

// The first term of the type code whose key is `key`; when there is none
// and `create` is set, a new one with that key, filled from `owner` (a club
// or a nation) and appended; otherwise null, as when the code names no term
// or the list is full.
TRANSFER_INFO* find_or_create_transfer_term(
    TRANSFER_TERM_LIST& terms, uint8_t type, bool create, int32_t key, DATABASE_RECORD* owner);

// Links the club each term names (the terms that name one), last term
// first.
void link_transfer_terms(TRANSFER_TERM_LIST& terms, DATABASE* database);

// What reading does with a term whose body fails: a club's list fails with
// it; a nation drops the term and reads on.
enum class UNREADABLE_TERM : uint8_t { FAILS_THE_LIST, IS_DROPPED };

// Reading empties the list once the count is read and makes each term by
// its code; an unknown code fails the list. Writing leaves out empty slots.
template <typename FIELDS>
[[nodiscard]] bool transfer_term_list(FIELDS& fields, TRANSFER_TERM_LIST& terms, UNREADABLE_TERM unreadable)
{
    if constexpr (FIELDS::READING) {
        uint16_t count = 0;
        if (!fields(count) || count > MOST_TRANSFER_TERMS)
            return false;
        terms.clear(/*delete_elements=*/true, /*free_memory=*/true);
        for (int32_t i = 0; i < count; ++i) {
            uint8_t type = 0;
            if (!fields(type))
                return false;
            TRANSFER_INFO* term = create_transfer_info(type);
            if (!term)
                return false;
            if (!term->read_from_stream(fields.stream(), fields.database())) {
                delete term;
                if (unreadable == UNREADABLE_TERM::FAILS_THE_LIST)
                    return false;
                note_mended_value(fields.database(), MENDED_VALUE::TRANSFER_TERM);
                continue;
            }
            terms.add(term);
        }
        return true;
    } else {
        return fields.template owned_list<uint16_t>(terms, MOST_TRANSFER_TERMS,
            [](auto& term_fields, const TRANSFER_INFO& term) {
                return term_fields(term.get_type()) && term.write_to_stream(term_fields.stream());
            });
    }
}
