#pragma once
#include "database/code/database_record.h"
#include "database/code/references/stored_reference.h"
#include "tqos/containers/step_array.h"

#include <cstdint>

// The people a club or a team holds in a list (a club's directors and
// scouts, a team's staff, physiotherapists and others): references into
// the people file's person table, linked in the people file's pass. The
// lists own nothing. A team's squad is the same kind of list with a 16-bit
// count; the steps below serve both.
using PERSON_REFERENCE_LIST = STEP_ARRAY<STORED_REFERENCE, int8_t, 5>;

// Whether the entry names the person: a record of the same unique id.
inline bool names_person(const STORED_REFERENCE& entry, const DATABASE_RECORD* person)
{
    return entry.get() && entry.get()->get_unique_id() == person->get_unique_id();
}

template <typename LIST>
void append_person(LIST& list, DATABASE_RECORD* person)
{
    list.add(STORED_REFERENCE(person));
}

// Takes out the first entry naming the person, if there is one; with
// `keep_order` the entries after it move up, else the last entry takes its
// place.
template <typename LIST>
void remove_first_entry_of(LIST& list, const DATABASE_RECORD* person, bool keep_order)
{
    using INDEX = decltype(list.get_count());
    for (int32_t i = 0; i < list.get_count(); ++i)
        if (names_person(list.get(INDEX(i)), person)) {
            list.remove(INDEX(i), /*delete_removed=*/false, keep_order);
            return;
        }
}

// Takes out the entries whose person was not found when linked, from the
// last to the first; the last entry fills each hole. The number taken out.
template <typename LIST>
int32_t remove_missing_people(LIST& list)
{
    int32_t removed = 0;
    for (auto i = list.get_count(); i > 0; --i) {
        const auto index = decltype(i)(i - 1);
        const STORED_REFERENCE& reference = list.element(index);
        if (reference.is_linked() && !reference.get()) {
            list.remove(index, /*delete_removed=*/false, /*keep_order=*/false);
            ++removed;
        }
    }
    return removed;
}
