// The reference fields of the record types (reference_fields.h).
//
// [SECTION] Index
//   helpers: holders as their classes, places of lists, values of entries
//   the rows, table by table of the holders
//   reading the places: field_names, collect, save, restore
//   the setters of the rows (set_reference_field<ROW>)
//   the walks: release_references, replace_references

#include "database/editor/reference_fields.h"

#include "database/code/records/people/actual_person.h"
#include "database/code/records/people/actual_player.h"
#include "database/code/records/competitions/award.h"
#include "database/code/records/world/city.h"
#include "database/code/records/clubs/club.h"
#include "database/code/records/clubs/club_sponsorship_deal.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/rules/contract.h"
#include "database/code/database.h"
#include "database/code/database_table.h"
#include "database/code/files/histories.h"
#include "database/code/records/people/human_non_player.h"
#include "database/code/records/world/language.h"
#include "database/code/records/clubs/league_body_club.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/people/official.h"
#include "database/code/records/people/person.h"
#include "database/code/records/people/person_language_links.h"
#include "database/code/records/people/person_names.h"
#include "database/code/records/people/person_relationships.h"
#include "database/code/records/people/player_injuries.h"
#include "database/code/record_types.h"
#include "database/code/records/people/relationship.h"
#include "database/code/records/clubs/stadium.h"
#include "database/code/records/clubs/stadium_change.h"
#include "database/code/files/starting_data.h"
#include "database/code/records/clubs/team.h"
#include "database/code/records/clubs/team_base.h"
#include "database/code/records/clubs/team_container.h"
#include "database/code/rules/transfer_info.h"
#include "database/code/records/people/virtual_player.h"
#include "database/code/records/world/weather.h"
#include "database/editor/database_editor.h"
#include "database/editor/editor_record_helpers.h"
#include "database/editor/field_setter.h"
#include "database/editor/person_engagement.h"
#include "database/editor/setters/person_move_setter_list.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"

#include <array>
#include <cstring>
#include <type_traits>
#include <utility>

namespace {

// [SECTION] Helpers

template <typename T>
T* as(DATABASE_RECORD& record)
{
    // The pointer form of dynamic_cast gives null instead of throwing when the record is of
    // another class. The rows rely on this: one table can hold several classes, as the person
    // table does with ACTUAL_PLAYER, OFFICIAL and VIRTUAL_PLAYER rows, and a row whose class does
    // not fit counts 0 places for that record.
    return dynamic_cast<T*>(&record);
}

// Turns the untyped target of a SET step into the class the holder's setter takes. Null must pass
// through, because writing null is how a place is cleared; a target of another class also arrives
// as null and so clears the place.
template <typename T>
T* as_target(DATABASE_RECORD* record)
{
    return record ? dynamic_cast<T*>(record) : nullptr;
}

// The person rows go through here, so a record that is no PERSON, or a PERSON whose
// as_actual_person answers null, has 0 places in them and is passed over by the walks.
ACTUAL_PERSON* stored_person(DATABASE_RECORD& record)
{
    auto* person = dynamic_cast<PERSON*>(&record);
    return person ? person->as_actual_person() : nullptr;
}

// The rows hand out mutable DATABASE_RECORD pointers, while a person may reach them as const. The
// cast drops the const and converts to the base class; null stays null.
DATABASE_RECORD* as_record(const PERSON* person)
{
    return const_cast<PERSON*>(person);
}

// A list of references: ARRAY<STORED_REFERENCE, INDEX> and the steps on it.
template <typename INDEX>
using REFERENCE_ARRAY = ARRAY<STORED_REFERENCE, INDEX>;

// The lists are indexed by different integer types, so the count is widened to int32_t, the type
// the rows use for every place. A missing list counts as empty.
template <typename INDEX>
int32_t list_count(REFERENCE_ARRAY<INDEX>* list)
{
    return list ? int32_t(list->get_count()) : 0;
}

// The range is tested on the int32_t place before it is narrowed to INDEX. The other way round, a
// place too large for the index type could wrap onto a valid one: 256 as an 8-bit index would read
// entry 0.
template <typename INDEX>
DATABASE_RECORD* list_get(REFERENCE_ARRAY<INDEX>* list, int32_t place)
{
    return list && place >= 0 && place < int32_t(list->get_count()) ? list->element(INDEX(place)).get() : nullptr;
}

// Writes over the entry where it stands, so the count and the places of the other entries do not
// change. A null target leaves an empty entry behind; a place outside the list is ignored.
template <typename INDEX>
void list_set(REFERENCE_ARRAY<INDEX>* list, int32_t place, DATABASE_RECORD* target)
{
    if (list && place >= 0 && place < int32_t(list->get_count()))
        list->element(INDEX(place)).set(target);
}

// Takes the entry out and keeps the order of the rest, so every later entry moves down one place.
// Whoever removes several entries must go from the last place to the first, as release_places
// does.
template <typename INDEX>
void list_remove(REFERENCE_ARRAY<INDEX>* list, int32_t place)
{
    if (list && place >= 0 && place < int32_t(list->get_count()))
        list->remove(INDEX(place), /*delete_removed=*/false, /*keep_order=*/true);
}

// The undo side of a list row. Removing entries changes the count, so the old content cannot be
// written back place by place; the list is emptied and filled again in the saved order. Null
// targets are added too, so that an empty entry keeps its place.
template <typename INDEX>
void list_rebuild(REFERENCE_ARRAY<INDEX>* list, const std::vector<DATABASE_RECORD*>& targets)
{
    if (!list)
        return;
    list->clear(/*delete_elements=*/false, /*free_memory=*/false);
    for (DATABASE_RECORD* target : targets)
        (void)list->add(STORED_REFERENCE(target));
}

// Entries that hold more than what they name, kept whole for undo: each
// entry's bytes as 64-bit words (the entries are plain values; the words
// are only ever read back in this run).
template <typename T>
TYPED_VALUE* entries_value(const T* entries, size_t count)
{
    // Copying an object out as bytes and back in again is defined only for trivially copyable
    // types. An entry type that gains a string or an owning member stops the build here instead of
    // restoring a broken object on undo.
    static_assert(std::is_trivially_copyable_v<T>);
    // Rounds the size up to whole 8-byte words: an entry of 12 bytes takes (12 + 7) / 8 = 2 words,
    // one of 16 bytes also 2, one of 17 bytes 3. entries_of has to use the same formula, or it
    // would cut the words at the wrong places.
    constexpr size_t WORDS = (sizeof(T) + 7) / 8;
    TYPED_LIST words;
    for (size_t i = 0; i < count; ++i) {
        // Zeroed first, because an entry whose size is no multiple of 8 does not fill its last
        // word, and the rest of that word would otherwise be indeterminate.
        int64_t packed[WORDS] = {};
        std::memcpy(packed, &entries[i], sizeof(T));
        for (int64_t word : packed)
            words.add(new TYPED_VALUE(word));
    }
    return new TYPED_VALUE(words);
}

// The inverse of entries_value. By default it reads from the first word to the end of the list;
// with a count it stops after that many entries. For an entry of 2 words, first 1 and count 2 give
// the end 1 + 2 * 2 = 5, so the words 1 to 4 are read.
template <typename T>
std::vector<T> entries_of(const TYPED_LIST& words, int16_t first = 0, int16_t count = -1)
{
    constexpr int16_t WORDS = int16_t((sizeof(T) + 7) / 8);
    const int16_t end = count < 0 ? words.get_count() : int16_t(first + count * WORDS);
    std::vector<T> entries;
    // Steps a whole entry at a time and stops when fewer than WORDS words are left, so an
    // incomplete entry at the end is dropped and not read past the list. With 2 words to an entry,
    // a list of 5 words gives 2 entries.
    for (int16_t at = first; at + WORDS <= end; at = int16_t(at + WORDS)) {
        int64_t packed[WORDS] = {};
        for (int16_t w = 0; w < WORDS; ++w)
            packed[w] = words.value_at(int16_t(at + w)).as_large();
        // T must be default constructible. Whatever the declaration leaves in the entry is
        // overwritten in full by the copy, which takes sizeof(T) bytes and leaves out the padding
        // of the last word.
        T entry;
        std::memcpy(&entry, packed, sizeof(T));
        entries.push_back(entry);
    }
    return entries;
}

// The entries are first copied into a vector, because entries_value needs them side by side in
// memory and the array is read only through element(). An empty array gives an empty list of
// words, which restore_array turns back into an empty array.
template <typename T, typename INDEX>
TYPED_VALUE* save_array(const ARRAY<T, INDEX>& array)
{
    std::vector<T> copy;
    for (INDEX i = 0; i < array.get_count(); ++i)
        copy.push_back(array.element(i));
    return entries_value(copy.data(), copy.size());
}

// Replaces the whole content, so it undoes removals as well as changed entries. T cannot be
// deduced from the value and comes from the array; it has to be the same entry type that
// save_array packed.
template <typename T, typename INDEX>
void restore_array(ARRAY<T, INDEX>& array, const TYPED_VALUE& value)
{
    array.clear(/*delete_elements=*/false, /*free_memory=*/false);
    for (const T& entry : entries_of<T>(value.as_typed_list()))
        (void)array.add(entry);
}

// [SECTION] The shapes of the rows
//
// ONE    one place: GET reads it from `holder` (the record as HOLDER, never
//        null there), SET writes `target` to it
// LIST   a list of references (LIST: pointer to the REFERENCE_ARRAY of
//        `holder`, null when there is none)

#define ROW_ONE(NAME, HOLDER_TYPE, HOLDER, TARGET_TYPE, RELEASE, GET, SET)                                        \
    REFERENCE_FIELD                                                                                               \
    {                                                                                                             \
        NAME, HOLDER_TYPE, TARGET_TYPE, REFERENCE_RELEASE::RELEASE,                                               \
            [](DATABASE_RECORD& record) -> int32_t { return as<HOLDER>(record) ? 1 : 0; },                        \
            [](DATABASE_RECORD& record, int32_t) -> DATABASE_RECORD* {                                            \
                HOLDER* holder = as<HOLDER>(record);                                                              \
                return holder ? static_cast<DATABASE_RECORD*>(GET) : nullptr;                                     \
            },                                                                                                    \
            [](DATABASE_RECORD& record, int32_t, DATABASE_RECORD* target) {                                       \
                if (HOLDER* holder = as<HOLDER>(record))                                                          \
                    SET;                                                                                          \
                (void)target;                                                                                     \
            },                                                                                                    \
            nullptr, nullptr, nullptr, nullptr, nullptr, nullptr                                                  \
    }

// A list row has a remove step, so a released reference leaves the list instead of standing there
// empty. The set step serves replace_references, which swaps a target at its place, and the
// rebuild step serves undo. LIST is pasted into each step and may use the name `holder`, which
// every step declares and tests for null before LIST is evaluated.
#define ROW_LIST(NAME, HOLDER_TYPE, HOLDER, TARGET_TYPE, LIST)                                                    \
    REFERENCE_FIELD                                                                                               \
    {                                                                                                             \
        NAME, HOLDER_TYPE, TARGET_TYPE, REFERENCE_RELEASE::CLEAR,                                                 \
            [](DATABASE_RECORD& record) -> int32_t {                                                              \
                HOLDER* holder = as<HOLDER>(record);                                                              \
                return holder ? list_count(LIST) : 0;                                                             \
            },                                                                                                    \
            [](DATABASE_RECORD& record, int32_t place) -> DATABASE_RECORD* {                                      \
                HOLDER* holder = as<HOLDER>(record);                                                              \
                return holder ? list_get(LIST, place) : nullptr;                                                  \
            },                                                                                                    \
            [](DATABASE_RECORD& record, int32_t place, DATABASE_RECORD* target) {                                 \
                if (HOLDER* holder = as<HOLDER>(record))                                                          \
                    list_set(LIST, place, target);                                                                \
            },                                                                                                    \
            [](DATABASE_RECORD& record, int32_t place) {                                                          \
                if (HOLDER* holder = as<HOLDER>(record))                                                          \
                    list_remove(LIST, place);                                                                     \
            },                                                                                                    \
            [](DATABASE_RECORD& record, const std::vector<DATABASE_RECORD*>& targets) {                           \
                if (HOLDER* holder = as<HOLDER>(record))                                                          \
                    list_rebuild(LIST, targets);                                                                  \
            },                                                                                                    \
            nullptr, nullptr, nullptr, nullptr                                                                    \
    }

// A list of entries each naming a record in MEMBER (a STORED_REFERENCE):
// an entry naming what goes goes, and the list is kept whole for undo.
#define ROW_ENTRIES(NAME, HOLDER_TYPE, HOLDER, TARGET_TYPE, ARRAY, MEMBER)                                        \
    REFERENCE_FIELD                                                                                               \
    {                                                                                                             \
        NAME, HOLDER_TYPE, TARGET_TYPE, REFERENCE_RELEASE::CLEAR,                                                 \
            [](DATABASE_RECORD& record) -> int32_t {                                                              \
                HOLDER* holder = as<HOLDER>(record);                                                              \
                return holder ? int32_t(holder->ARRAY.get_count()) : 0;                                           \
            },                                                                                                    \
            [](DATABASE_RECORD& record, int32_t place) -> DATABASE_RECORD* {                                      \
                HOLDER* holder = as<HOLDER>(record);                                                              \
                using INDEX = decltype(holder->ARRAY.get_count());                                                \
                return holder ? holder->ARRAY.element(INDEX(place)).MEMBER.get() : nullptr;                       \
            },                                                                                                    \
            [](DATABASE_RECORD& record, int32_t place, DATABASE_RECORD* target) {                                 \
                if (HOLDER* holder = as<HOLDER>(record))                                                          \
                    holder->ARRAY.element(decltype(holder->ARRAY.get_count())(place)).MEMBER.set(target);         \
            },                                                                                                    \
            [](DATABASE_RECORD& record, int32_t place) {                                                          \
                if (HOLDER* holder = as<HOLDER>(record))                                                          \
                    holder->ARRAY.remove(decltype(holder->ARRAY.get_count())(place), /*delete_removed=*/false,    \
                        /*keep_order=*/true);                                                                     \
            },                                                                                                    \
            nullptr,                                                                                              \
            [](DATABASE_RECORD& record) -> TYPED_VALUE* {                                                         \
                HOLDER* holder = as<HOLDER>(record);                                                              \
                return holder ? save_array(holder->ARRAY) : new TYPED_VALUE(TYPED_LIST());                        \
            },                                                                                                    \
            [](DATABASE_RECORD& record, const TYPED_VALUE& value) {                                               \
                if (HOLDER* holder = as<HOLDER>(record))                                                          \
                    restore_array(holder->ARRAY, value);                                                          \
            },                                                                                                    \
            nullptr, nullptr                                                                                      \
    }

// A place whose record an entry holds: ENTRY(record, place) finds the entry
// (null when there is none); GET reads the record from `entry`, SET writes
// `target` to it.
#define ENTRY_GET(ENTRY, GET)                                                                                     \
    [](DATABASE_RECORD& record, int32_t place) -> DATABASE_RECORD* {                                              \
        auto* entry = ENTRY(record, place);                                                                       \
        return entry ? static_cast<DATABASE_RECORD*>(GET) : nullptr;                                              \
    }

// SET is pasted in as a statement and sees `entry`, `target` and `place`; it is not run when the
// entry is missing. The entry itself stays in its holder, so in a row without a remove step the
// count is the same before and after a release, which restore_reference_field needs to write the
// places back one by one.
#define ENTRY_SET(ENTRY, SET)                                                                                     \
    [](DATABASE_RECORD& record, int32_t place, DATABASE_RECORD* target) {                                         \
        if (auto* entry = ENTRY(record, place))                                                                   \
            SET;                                                                                                  \
    }

// Places (COUNT of them) each held by an entry, and nothing more to them.
#define ROW_IN_ENTRIES(NAME, HOLDER_TYPE, TARGET_TYPE, COUNT, ENTRY, GET, SET)                                    \
    REFERENCE_FIELD                                                                                               \
    {                                                                                                             \
        NAME, HOLDER_TYPE, TARGET_TYPE, REFERENCE_RELEASE::CLEAR, COUNT, ENTRY_GET(ENTRY, GET),                   \
            ENTRY_SET(ENTRY, SET), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr                           \
    }

// [SECTION] Rows of a container (a club or a nation, each its own table)

int32_t alternative_ground_count(DATABASE_RECORD& record)
{
    // Two rows share this count and alternative_ground: one reads the stadium of each entry, the
    // other its club. Releasing one of the two leaves the entry and its other reference in place.
    auto* container = as<TEAM_CONTAINER>(record);
    return container ? container->alternative_stadiums.get_count() : 0;
}

ALTERNATIVE_STADIUM* alternative_ground(DATABASE_RECORD& record, int32_t place)
{
    // Only the upper end is tested here; the callers count places from 0 up to the count or down
    // to 0. The array holds pointers, so the answer is the stored entry itself and a write through
    // it changes the container.
    auto* container = as<TEAM_CONTAINER>(record);
    return container && place < container->alternative_stadiums.get_count()
        ? container->alternative_stadiums.element(int16_t(place))
        : nullptr;
}

// Relationships may name records of several tables, so the row built on this count carries
// RECORD_TYPE_NONE as its target type. row_may_name then decides by relationship kind whether the
// row has to be searched.
int32_t container_relationship_count(DATABASE_RECORD& record)
{
    auto* container = as<TEAM_CONTAINER>(record);
    return container ? container->relationships.get_count() : 0;
}

RELATIONSHIP* container_relationship(DATABASE_RECORD& record, int32_t place)
{
    // The entry is handed out by address, since the row's set step writes the new target straight
    // into it. Null for a record that is no container, which ENTRY_GET and ENTRY_SET both accept.
    auto* container = as<TEAM_CONTAINER>(record);
    return container ? container->get_relationship_at(place) : nullptr;
}

// release_places prefers a remove step to a set step. With this one in the row, a relationship
// whose target is deleted goes as a whole, and does not stay behind with an empty target.
void container_remove_relationship(DATABASE_RECORD& record, int32_t place)
{
    if (auto* container = as<TEAM_CONTAINER>(record))
        container->remove_relationship_at(place);
}

// A relationship holds more than its target, so a list of targets alone could not bring a removed
// one back. The whole entries are saved as bytes instead. A record that is no container gives an
// empty list, never null, so the value can be handed on like any other.
TYPED_VALUE* save_container_relationships(DATABASE_RECORD& record)
{
    auto* container = as<TEAM_CONTAINER>(record);
    return container ? save_array(container->relationships) : new TYPED_VALUE(TYPED_LIST());
}

// Puts back the full list as save_container_relationships packed it. The two belong together: a
// change to how one writes the entries has to be made in the other as well.
void restore_container_relationships(DATABASE_RECORD& record, const TYPED_VALUE& value)
{
    if (auto* container = as<TEAM_CONTAINER>(record))
        restore_array(container->relationships, value);
}

// Clubs and nations each have a transfer_infos list of their own, and CONTAINER_ROWS uses this one
// function for both tables, so the record is tried as each class in turn.
int32_t transfer_term_count(DATABASE_RECORD& record)
{
    if (auto* club = as<CLUB>(record))
        return club->transfer_infos.get_count();
    if (auto* nation = as<NATION>(record))
        return nation->transfer_infos.get_count();
    return 0;
}

// Finds the list the same way as transfer_term_count, so a place means the same entry in both. A
// place at or past the end of the list gives null.
CLUB_TRANSFER_INFO* transfer_term(DATABASE_RECORD& record, int32_t place)
{
    TRANSFER_INFO* term = nullptr;
    if (auto* club = as<CLUB>(record))
        term = place < club->transfer_infos.get_count() ? club->transfer_infos.element(int16_t(place)) : nullptr;
    else if (auto* nation = as<NATION>(record))
        term = place < nation->transfer_infos.get_count() ? nation->transfer_infos.element(int16_t(place)) : nullptr;
    // Only a CLUB_TRANSFER_INFO names a club. A term of another class keeps its place in the count
    // but gives null here: the row reads no target from it and writes nothing to it, so saving and
    // restoring the row pass over it without harm to the numbering.
    return dynamic_cast<CLUB_TRANSFER_INFO*>(term);
}

// The rows every container holds, for the table of the code.
#define CONTAINER_ROWS(KIND, TABLE)                                                                               \
    ROW_LIST(KIND " teams", TABLE, TEAM_CONTAINER, RECORD_TYPE_TEAM, &holder->get_team_list()),                   \
        ROW_IN_ENTRIES(KIND " alternative grounds", TABLE, RECORD_TYPE_STADIUM, alternative_ground_count,         \
            alternative_ground, entry->stadium.get(), entry->stadium.set(target)),                                \
        ROW_IN_ENTRIES(KIND " alternative grounds' clubs", TABLE, RECORD_TYPE_CLUB, alternative_ground_count,     \
            alternative_ground, entry->club.get(), entry->club.set(target)),                                      \
        REFERENCE_FIELD { KIND " relationships", TABLE, RECORD_TYPE_NONE, REFERENCE_RELEASE::CLEAR,               \
            container_relationship_count, ENTRY_GET(container_relationship, entry->get_target()),                 \
            ENTRY_SET(container_relationship, entry->target.set(target)), container_remove_relationship, nullptr, \
            save_container_relationships, restore_container_relationships, nullptr, nullptr },                    \
        ROW_IN_ENTRIES(KIND " transfer terms", TABLE, RECORD_TYPE_CLUB, transfer_term_count, transfer_term,       \
            entry->club.get(), entry->club.set(target))

// [SECTION] Rows of a club

int32_t club_link_count(DATABASE_RECORD& record)
{
    // A club link is an entry with a club in it. The row has no remove step, so when the linked
    // club is deleted the link stays in the list with its club emptied, and this count does not
    // change.
    CLUB* club = as<CLUB>(record);
    return club ? club->club_links.get_count() : 0;
}

CLUB_LINK* club_link(DATABASE_RECORD& record, int32_t place)
{
    // The link list is indexed by int8_t, hence the cast. The place is not tested against the
    // count here, so callers must stay within club_link_count.
    CLUB* club = as<CLUB>(record);
    return club ? club->club_links.element(int8_t(place)) : nullptr;
}

// [SECTION] Rows of a person

int32_t person_relationship_count(DATABASE_RECORD& record)
{
    // Asked with create off, so that merely counting does not give a person a list he did not
    // have. The places run through the primary entries first and then the secondary ones: with 3
    // primary and 2 secondary entries the count is 5, places 0 to 2 being primary and 3 and 4
    // secondary.
    const ACTUAL_PERSON* person = stored_person(record);
    const PERSON_RELATIONSHIPS* list
        = person ? const_cast<ACTUAL_PERSON*>(person)->get_relationship_list(/*create=*/false) : nullptr;
    return list ? list->get_count() + list->get_secondary_count() : 0;
}

RELATIONSHIP* person_relationship(DATABASE_RECORD& record, int32_t place)
{
    ACTUAL_PERSON* person = stored_person(record);
    PERSON_RELATIONSHIPS* list = person ? person->get_relationship_list(/*create=*/false) : nullptr;
    if (!list)
        return nullptr;
    // Splits the place between the two lists in the order person_relationship_count adds them.
    // With 3 primary entries, place 2 is the last primary one and place 4 is secondary entry 4 - 3
    // = 1.
    if (place < list->get_count())
        return list->get_entry(place);
    return list->get_secondary_entry(place - list->get_count());
}

void person_remove_relationship(DATABASE_RECORD& record, int32_t place)
{
    // The list is fetched only to learn where the primary entries end; the removal itself goes
    // through the person. Going from the last place down takes the secondary entries out first, so
    // the number of primary entries, and with it the split, holds until the primary ones have
    // their turn.
    ACTUAL_PERSON* person = stored_person(record);
    PERSON_RELATIONSHIPS* list = person ? person->get_relationship_list(/*create=*/false) : nullptr;
    if (!list)
        return;
    if (place < list->get_count())
        person->remove_relationship(place);
    else
        person->remove_secondary_relationship(place - list->get_count());
}

// Whether there is a list, its legacy byte, its counts, then the entries.
TYPED_VALUE* save_person_relationships(DATABASE_RECORD& record)
{
    // The items are: 0 whether there is a list, 1 the legacy byte, 2 the primary count, 3 the
    // primary entries and 4 the secondary entries, the last two as nested lists of words. A person
    // without a list saves item 0 alone, which keeps "no list" apart from "an empty list".
    ACTUAL_PERSON* person = stored_person(record);
    const PERSON_RELATIONSHIPS* list = person ? person->get_relationship_list(/*create=*/false) : nullptr;
    TYPED_LIST value;
    value.add(new TYPED_VALUE(list != nullptr));
    if (list) {
        value.add(new TYPED_VALUE(list->get_legacy_byte()));
        value.add(new TYPED_VALUE(int32_t(list->get_count())));
        value.add(entries_value(list->get_entries().data(), list->get_entries().size()));
        value.add(entries_value(list->get_secondary_entries().data(), list->get_secondary_entries().size()));
    }
    return new TYPED_VALUE(value);
}

void restore_person_relationships(DATABASE_RECORD& record, const TYPED_VALUE& value)
{
    // Reads the items at the positions save_person_relationships gave them; a new item has to go
    // after the last one or be moved in both functions.
    ACTUAL_PERSON* person = stored_person(record);
    const TYPED_LIST& parts = value.as_typed_list();
    if (!person)
        return;
    // A value with fewer than 5 items, or one whose first item is false, stands for a person
    // without a list. His present list is taken away rather than emptied, so that undo returns him
    // to the state he was in.
    if (parts.get_count() < 5 || !parts.value_at(0).as_bool()) {
        person->set_relationships(nullptr);
        return;
    }
    // The entries are unpacked into a local list first and handed to the person in one call, with
    // primary and secondary entries and the legacy byte together.
    PERSON_RELATIONSHIPS list;
    list.assign(entries_of<RELATIONSHIP>(parts.value_at(3).as_typed_list()),
        entries_of<RELATIONSHIP>(parts.value_at(4).as_typed_list()), parts.value_at(1).as_char());
    person->set_relationships(&list);
}

// The person's language links: the places are his links, in list order.
std::vector<std::pair<LANGUAGE*, int8_t>> links_of(DATABASE_RECORD& record)
{
    // The links stand in one collection of the database and not in the person. What comes back is
    // a vector of its own, so changing it changes nothing until it is passed to replace_links.
    // Without a database, or for a record that is no person, it is empty.
    const DATABASE* database = get_database();
    auto* person = dynamic_cast<PERSON*>(&record);
    return database && person ? database->get_person_language_links().get_links_of(person)
                              : std::vector<std::pair<LANGUAGE*, int8_t>>();
}

// Writes the person's whole set of links at once: whatever is missing from `spoken` is gone
// afterwards. The callers therefore start from links_of and alter that copy, or pass a complete
// saved set.
void replace_links(DATABASE_RECORD& record, const std::vector<std::pair<LANGUAGE*, int8_t>>& spoken)
{
    DATABASE* database = get_database();
    if (auto* person = dynamic_cast<PERSON*>(&record); database && person)
        database->get_person_language_links().replace_links_of(person, spoken);
}

TYPED_VALUE* save_language_links(DATABASE_RECORD& record)
{
    // Two items for each link, the language at 2k and the level at 2k + 1. The language is
    // converted to DATABASE_RECORD before it becomes an untyped pointer, because
    // restore_language_links reads it back as that class; a pointer must leave void as the type it
    // went in with.
    TYPED_LIST value;
    for (const auto& [language, level] : links_of(record)) {
        value.add(new TYPED_VALUE(static_cast<const void*>(static_cast<DATABASE_RECORD*>(language))));
        value.add(new TYPED_VALUE(level));
    }
    return new TYPED_VALUE(value);
}

// Walks the items in pairs: 4 items give the links at k = 0 and k = 2. The test k + 1 < count
// means that a language without a level after it is not read.
void restore_language_links(DATABASE_RECORD& record, const TYPED_VALUE& value)
{
    const TYPED_LIST& items = value.as_typed_list();
    std::vector<std::pair<LANGUAGE*, int8_t>> spoken;
    for (int16_t k = 0; k + 1 < items.get_count(); k = int16_t(k + 2))
        spoken.emplace_back(
            static_cast<LANGUAGE*>(static_cast<DATABASE_RECORD*>(items.value_at(k).as_pointer())),
            items.value_at(int16_t(k + 1)).as_char());
    replace_links(record, spoken);
}

// A person's contracts by employer: the places are his contracts.
int32_t contract_count(DATABASE_RECORD& record)
{
    // Shared by the rows for club contracts and national contracts. Both count all of the person's
    // contracts, whoever the employer is, and the comparison with the wanted record sorts them out
    // later.
    const ACTUAL_PERSON* person = stored_person(record);
    return person ? person->get_contract_count() : 0;
}

// The employer is converted to DATABASE_RECORD so that field_names can compare it with a club or a
// nation by address. A contract without an employer gives null, which matches no record.
DATABASE_RECORD* contract_employer(DATABASE_RECORD& record, int32_t place)
{
    const ACTUAL_PERSON* person = stored_person(record);
    const CONTRACT* contract = person ? person->get_contract(place) : nullptr;
    return contract ? static_cast<DATABASE_RECORD*>(contract->get_team_container()) : nullptr;
}

// His contracts with the employer go, as one change of his engagement.
bool drop_contracts_with(DATABASE_EDITOR& editor, DATABASE_RECORD& record, DATABASE_RECORD& employer, bool record_undo)
{
    ACTUAL_PERSON* person = stored_person(record);
    if (!person)
        return false;
    // The begin and end calls bracket the whole loop, so that all the removals count as one change
    // of the engagement. Nothing may leave the function between them.
    begin_engagement_change(editor, *person, record_undo);
    // From the last contract to the first, because taking one out moves the later ones down; going
    // upwards would pass over the contract that slipped into the freed place.
    for (int32_t i = person->get_contract_count() - 1; i >= 0; --i)
        if (CONTRACT* contract = person->get_contract(i);
            contract && static_cast<DATABASE_RECORD*>(contract->get_team_container()) == &employer)
            person->remove_contract(contract);
    end_engagement_change(editor, *person, record_undo);
    editor.set_modified(true);
    // This says that the change was carried out, not that a contract was found. release_references
    // asks field_names again before it takes the holder as done.
    return true;
}

// Takes the person out of his club through the same setter the editor's own moves use, with -1 for
// no club. The team is not needed, since a person has one club team. The check afterwards matters:
// if the setter reports success but the team is still there, false makes release_references clear
// the reference itself.
bool leave_club_team(DATABASE_EDITOR& editor, DATABASE_RECORD& record, DATABASE_RECORD&, bool record_undo)
{
    TYPED_VALUE none { int32_t(-1) };
    return set_person_club(editor, &record, &none, record_undo) && !as<PERSON>(record)->get_club_team();
}

// The counterpart for the national team, through the setter for the employing nation. The cast
// needs no null test of its own, because the row counts a place only for a record that
// stored_person accepts, and such a record is a PERSON.
bool leave_national_team(DATABASE_EDITOR& editor, DATABASE_RECORD& record, DATABASE_RECORD&, bool record_undo)
{
    TYPED_VALUE none { int32_t(-1) };
    return set_person_employing_nation(editor, &record, &none, record_undo)
        && !as<PERSON>(record)->get_national_team();
}

// Asks the link collection for the speakers, which spares holders_naming from reading the links of
// every person in the table. The people found are still candidates: holders_naming checks each
// with field_names before he counts as a holder.
void find_language_speakers(const DATABASE_RECORD& language, std::vector<DATABASE_RECORD*>& holders)
{
    const DATABASE* database = get_database();
    if (!database)
        return;
    for (PERSON* person : database->get_person_language_links().find_speakers(dynamic_cast<const LANGUAGE*>(&language)))
        holders.push_back(person);
}

// Each step down to the injuries can be missing: the record may be no person, the person no
// ACTUAL_PLAYER, the player without an injuries and bans record. Any of these counts 0 places.
int32_t player_injury_count(DATABASE_RECORD& record)
{
    auto* person = as<PERSON>(record);
    ACTUAL_PLAYER* player = person ? person->as_actual_player() : nullptr;
    const PLAYER_INJURIES_AND_BANS* held = player ? player->get_injuries_and_bans() : nullptr;
    return held ? held->injury_count() : 0;
}

// Follows the same path as player_injury_count. The row has no remove step, so when an injury
// record is deleted the player's entry remains with its injury emptied.
PLAYER_INJURY* player_injury(DATABASE_RECORD& record, int32_t place)
{
    auto* person = as<PERSON>(record);
    ACTUAL_PLAYER* player = person ? person->as_actual_player() : nullptr;
    const PLAYER_INJURIES_AND_BANS* held = player ? player->get_injuries_and_bans() : nullptr;
    return held ? held->injury_at(place) : nullptr;
}

// The three places of an award history: each a person, with his name
// beside it. A released place keeps his name as text.
TYPED_VALUE* save_award_winners(DATABASE_RECORD& record)
{
    // The name texts are saved beside the persons because release_award_winner writes over them;
    // with the persons alone, an undo would leave the new text standing. Winner w takes the items
    // 2w and 2w + 1.
    TYPED_LIST value;
    if (auto* history = as<PERSON_AWARD_HISTORY>(record))
        for (int32_t w = 0; w < PERSON_AWARD_HISTORY::WINNER_COUNT; ++w) {
            const AWARD_WINNER& winner = history->get_winner(w);
            value.add(new TYPED_VALUE(static_cast<const void*>(winner.person.get())));
            value.add(new TYPED_VALUE(winner.text));
        }
    return new TYPED_VALUE(value);
}

void restore_award_winners(DATABASE_RECORD& record, const TYPED_VALUE& value)
{
    // A value of another length is ignored as a whole, so no half set of winners is written. That
    // includes the empty list save_award_winners gives for a record of another class. Winner 2 is
    // read from the items 4 and 5.
    const TYPED_LIST& items = value.as_typed_list();
    auto* history = as<PERSON_AWARD_HISTORY>(record);
    if (!history || items.get_count() != 2 * PERSON_AWARD_HISTORY::WINNER_COUNT)
        return;
    for (int32_t w = 0; w < PERSON_AWARD_HISTORY::WINNER_COUNT; ++w) {
        AWARD_WINNER& winner = history->get_winner(w);
        winner.person.set(static_cast<DATABASE_RECORD*>(items.value_at(int16_t(2 * w)).as_pointer()));
        winner.text = items.value_at(int16_t(2 * w + 1)).as_string();
    }
}

void release_award_winner(DATABASE_RECORD& record, int32_t place, DATABASE_RECORD* target)
{
    // This is the row's set step, so it serves three cases: a release, with null as target, a swap
    // by replace_references, and no more than a plain write when the place was empty. A place
    // outside the winners is ignored.
    auto* history = as<PERSON_AWARD_HISTORY>(record);
    if (!history || place < 0 || place >= PERSON_AWARD_HISTORY::WINNER_COUNT)
        return;
    AWARD_WINNER& winner = history->get_winner(place);
    // A winner who leaves the database stays a name on the roll.
    if (!target && winner.person.get()) {
        // The name has to be read before the reference is emptied below, since afterwards there is
        // no person to ask. With a new person as target, or with a place that was empty already,
        // the text stays as it was.
        STRING name;
        (void)winner.person.get()->get_name_text(name, "");
        winner.text = name;
    }
    winner.person.set(target);
}

// [SECTION] The rows

DATABASE_RECORD* person_by_id(int32_t unique_id)
{
    // A retirement keeps a unique id and no reference, so its row looks the person up in the
    // table. This works during a deletion because delete_record releases the references before it
    // takes the record out of the table; in the other order the lookup would miss him and the
    // retirement would stay.
    const DATABASE_TABLE_BASE* people = find_table(RECORD_TYPE_PERSON);
    return people ? people->find_record_by_id(unique_id) : nullptr;
}

// The three name tables all hold PERSON_NAME records, so their rows differ in name and table
// alone. A name outlives its nation: the release kind is CLEAR, which empties the nation and keeps
// the name.
#define NAME_ROW(NAME, TABLE)                                                                                      \
    ROW_ONE(NAME, TABLE, PERSON_NAME, RECORD_TYPE_NATION, CLEAR, holder->get_nation(),                            \
        holder->set_nation(as_target<NATION>(target)))

// A row gives, in order: name, holder table, target table, release kind, then the steps count,
// get, set, remove, rebuild, save, restore, find_holders and move, null where it has none. The
// lambdas capture nothing, so they convert to plain function pointers and the table can be
// constexpr. release_references works through the rows in this order, and a row's position is also
// the index of its setter in FIELD_SETTERS.
constexpr REFERENCE_FIELD FIELDS[] = {
    // Awards, cities, competitions, languages
    ROW_ONE("award's continent", RECORD_TYPE_AWARD, AWARD, RECORD_TYPE_CONTINENT, CLEAR, holder->get_continent(),
        holder->set_continent(target)),
    ROW_ONE("award's nation", RECORD_TYPE_AWARD, AWARD, RECORD_TYPE_NATION, CLEAR, holder->get_nation(),
        holder->set_nation(target)),
    ROW_ONE("award's competition", RECORD_TYPE_AWARD, AWARD, RECORD_TYPE_COMP, CLEAR, holder->get_competition(),
        holder->set_competition(target)),
    ROW_ONE("city's nation", RECORD_TYPE_CITY, CITY, RECORD_TYPE_NATION, CLEAR, holder->get_nation(),
        holder->set_nation(target)),
    ROW_ONE("city's weather", RECORD_TYPE_CITY, CITY, RECORD_TYPE_WEATHER, CLEAR, holder->get_weather(),
        holder->set_weather(as_target<WEATHER>(target))),
    ROW_ONE("city's language", RECORD_TYPE_CITY, CITY, RECORD_TYPE_LANGUAGE, CLEAR, holder->get_local_language(),
        holder->set_local_language(as_target<LANGUAGE>(target))),
    ROW_ONE("competition's history", RECORD_TYPE_COMP, COMP, RECORD_TYPE_COMP_HISTORY, CLEAR, holder->get_history(),
        holder->set_history(target)),
    ROW_ONE("competition's continent", RECORD_TYPE_COMP, COMP, RECORD_TYPE_CONTINENT, CLEAR, holder->get_continent(),
        holder->set_continent(target)),
    ROW_ONE("competition's nation", RECORD_TYPE_COMP, COMP, RECORD_TYPE_NATION, CLEAR, holder->get_nation(),
        holder->set_nation(target)),
    ROW_ONE("competition's club", RECORD_TYPE_COMP, COMP, RECORD_TYPE_CLUB, CLEAR, holder->get_club(),
        holder->set_club(target)),
    ROW_ONE("language's nation", RECORD_TYPE_LANGUAGE, LANGUAGE, RECORD_TYPE_NATION, CLEAR, holder->get_nation(),
        holder->set_nation(target)),

    // Clubs
    ROW_ONE("club's nation", RECORD_TYPE_CLUB, CLUB, RECORD_TYPE_NATION, CLEAR, holder->get_nation(),
        holder->set_nation(as_target<NATION>(target))),
    ROW_ONE("club's chairman", RECORD_TYPE_CLUB, CLUB, RECORD_TYPE_PERSON, CLEAR, as_record(holder->get_chairman()),
        holder->set_chairman(as_target<PERSON>(target))),
    ROW_ONE("club's marked player", RECORD_TYPE_CLUB, CLUB, RECORD_TYPE_PERSON, CLEAR,
        as_record(holder->get_marked_player()), holder->set_marked_player(as_target<PERSON>(target))),
    ROW_LIST("club's directors", RECORD_TYPE_CLUB, CLUB, RECORD_TYPE_PERSON, &holder->get_directors()),
    ROW_LIST("club's scouts", RECORD_TYPE_CLUB, CLUB, RECORD_TYPE_PERSON, &holder->get_scouts()),
    ROW_ONE("club's sponsor", RECORD_TYPE_CLUB, CLUB, RECORD_TYPE_SPONSOR, CLEAR,
        holder->sponsor_deal ? holder->sponsor_deal->get_sponsor() : nullptr,
        { if (holder->sponsor_deal) holder->sponsor_deal->set_sponsor(target); }),
    ROW_IN_ENTRIES("club's links", RECORD_TYPE_CLUB, RECORD_TYPE_CLUB, club_link_count, club_link, entry->club.get(),
        entry->club.set(target)),
    ROW_ONE("league body's competition", RECORD_TYPE_CLUB, LEAGUE_BODY_CLUB, RECORD_TYPE_COMP, CLEAR,
        holder->get_competition(), holder->set_competition(as_target<COMP>(target))),
    CONTAINER_ROWS("club's", RECORD_TYPE_CLUB),

    // Nations
    CONTAINER_ROWS("nation's", RECORD_TYPE_NATION),
    ROW_ONE("nation's continent", RECORD_TYPE_NATION, NATION, RECORD_TYPE_CONTINENT, CLEAR, holder->continent.get(),
        holder->continent.set(target)),
    ROW_ONE("nation's capital", RECORD_TYPE_NATION, NATION, RECORD_TYPE_CITY, CLEAR, holder->capital.get(),
        holder->capital.set(target)),
    ROW_ONE("nation's stadium", RECORD_TYPE_NATION, NATION, RECORD_TYPE_STADIUM, CLEAR, holder->national_stadium.get(),
        holder->national_stadium.set(target)),
    ROW_ENTRIES("nation's languages", RECORD_TYPE_NATION, NATION, RECORD_TYPE_LANGUAGE, languages, language),
    ROW_ENTRIES("nation's world-class players", RECORD_TYPE_NATION, NATION, RECORD_TYPE_PERSON, worldclass_players,
        person),

    // Stadiums and their changes
    ROW_ONE("stadium's city", RECORD_TYPE_STADIUM, STADIUM, RECORD_TYPE_CITY, CLEAR, holder->get_city(),
        holder->set_city(as_target<CITY>(target))),
    ROW_ONE("stadium's neighbour", RECORD_TYPE_STADIUM, STADIUM, RECORD_TYPE_STADIUM, CLEAR,
        holder->get_nearby_stadium(), holder->set_nearby_stadium(as_target<STADIUM>(target))),
    ROW_ONE("stadium's owner", RECORD_TYPE_STADIUM, STADIUM, RECORD_TYPE_CLUB, CLEAR, holder->get_owner(),
        holder->set_owner(target)),
    ROW_ONE("stadium change's team", RECORD_TYPE_STADIUM_CHANGE, STADIUM_CHANGE, RECORD_TYPE_TEAM, DELETE_HOLDER,
        holder->get_team(), holder->set_team(target)),
    ROW_ONE("stadium change's old stadium", RECORD_TYPE_STADIUM_CHANGE, STADIUM_CHANGE, RECORD_TYPE_STADIUM,
        DELETE_HOLDER, holder->get_old_stadium(), holder->set_old_stadium(target)),
    ROW_ONE("stadium change's new stadium", RECORD_TYPE_STADIUM_CHANGE, STADIUM_CHANGE, RECORD_TYPE_STADIUM,
        DELETE_HOLDER, holder->get_new_stadium(), holder->set_new_stadium(target)),
    ROW_ONE("stadium change's other stadium", RECORD_TYPE_STADIUM_CHANGE, STADIUM_CHANGE, RECORD_TYPE_STADIUM,
        DELETE_HOLDER, holder->get_alternative_stadium(), holder->set_alternative_stadium(target)),

    // Teams
    ROW_ONE("club team's club", RECORD_TYPE_TEAM, TEAM_BASE, RECORD_TYPE_CLUB, DELETE_HOLDER,
        as_target<CLUB>(holder->get_container()), holder->set_container(as_target<TEAM_CONTAINER>(target))),
    ROW_ONE("national team's nation", RECORD_TYPE_TEAM, TEAM_BASE, RECORD_TYPE_NATION, DELETE_HOLDER,
        as_target<NATION>(holder->get_container()), holder->set_container(as_target<TEAM_CONTAINER>(target))),
    ROW_ONE("team's division", RECORD_TYPE_TEAM, TEAM, RECORD_TYPE_COMP, CLEAR, holder->get_division(),
        holder->get_division_reference().set(target)),
    ROW_ONE("team's second division", RECORD_TYPE_TEAM, TEAM, RECORD_TYPE_COMP, CLEAR,
        holder->get_second_division(), holder->get_second_division_reference().set(target)),
    ROW_ONE("team's last division", RECORD_TYPE_TEAM, TEAM, RECORD_TYPE_COMP, CLEAR, holder->get_last_division(),
        holder->get_last_division_reference().set(target)),
    ROW_ONE("team's other division", RECORD_TYPE_TEAM, TEAM, RECORD_TYPE_COMP, CLEAR, holder->get_other_division(),
        holder->get_other_division_reference().set(target)),
    ROW_ONE("team's further competition", RECORD_TYPE_TEAM, TEAM, RECORD_TYPE_COMP, CLEAR,
        holder->get_extra_competition(), holder->get_extra_competition_reference().set(target)),
    ROW_ONE("team's competition", RECORD_TYPE_TEAM, TEAM, RECORD_TYPE_COMP, CLEAR, holder->get_competition(),
        holder->get_competition_reference().set(target)),
    ROW_ONE("team's stadium", RECORD_TYPE_TEAM, TEAM, RECORD_TYPE_STADIUM, CLEAR,
        holder->get_stadium_reference().get(), holder->get_stadium_reference().set(target)),
    ROW_ONE("team's manager", RECORD_TYPE_TEAM, TEAM, RECORD_TYPE_PERSON, CLEAR,
        holder->get_manager_reference().get(), holder->get_manager_reference().set(target)),
    ROW_LIST("team's physiotherapists", RECORD_TYPE_TEAM, TEAM, RECORD_TYPE_PERSON, &holder->get_physiotherapists()),
    ROW_LIST("team's players", RECORD_TYPE_TEAM, TEAM, RECORD_TYPE_PERSON, &holder->get_players()),
    ROW_LIST("team's staff", RECORD_TYPE_TEAM, TEAM, RECORD_TYPE_PERSON, &holder->get_staff()),
    ROW_LIST("team's other players", RECORD_TYPE_TEAM, TEAM, RECORD_TYPE_PERSON, &holder->get_other_players()),

    // Histories
    ROW_ONE("competition history's competition", RECORD_TYPE_COMP_HISTORY, COMP_HISTORY, RECORD_TYPE_COMP,
        DELETE_HOLDER, holder->get_comp(), holder->set_comp(target)),
    REFERENCE_FIELD { "competition history's teams", RECORD_TYPE_COMP_HISTORY, RECORD_TYPE_TEAM,
        REFERENCE_RELEASE::CLEAR,
        [](DATABASE_RECORD& record) -> int32_t {
            // A fixed number of places, whether or not a team stands in them. There is no remove
            // step on purpose of the numbering: emptying place 0 leaves the team at place 1 where
            // it is, while a removal would move each later team up a rank.
            return as<COMP_HISTORY>(record) ? COMP_HISTORY::PLACED_TEAM_COUNT : 0;
        },
        [](DATABASE_RECORD& record, int32_t place) -> DATABASE_RECORD* {
            COMP_HISTORY* history = as<COMP_HISTORY>(record);
            return history ? history->get_team(place) : nullptr;
        },
        [](DATABASE_RECORD& record, int32_t place, DATABASE_RECORD* target) {
            if (COMP_HISTORY* history = as<COMP_HISTORY>(record))
                history->set_team(place, target);
        },
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr },
    ROW_ONE("competition history's stadium", RECORD_TYPE_COMP_HISTORY, COMP_HISTORY, RECORD_TYPE_STADIUM, CLEAR,
        holder->get_stadium(), holder->set_stadium(target)),
    ROW_ONE("playing history's person", RECORD_TYPE_PLAYING_HISTORY, PLAYING_HISTORY, RECORD_TYPE_PERSON,
        DELETE_HOLDER, holder->get_person(), holder->set_person(target)),
    ROW_ONE("playing history's team", RECORD_TYPE_PLAYING_HISTORY, PLAYING_HISTORY, RECORD_TYPE_TEAM, CLEAR,
        holder->get_team(), holder->set_team(target)),
    ROW_ONE("award history's award", RECORD_TYPE_PERSON_AWARD_HISTORY, PERSON_AWARD_HISTORY, RECORD_TYPE_AWARD,
        DELETE_HOLDER, holder->get_award(), holder->set_award(target)),
    REFERENCE_FIELD { "award history's winners", RECORD_TYPE_PERSON_AWARD_HISTORY, RECORD_TYPE_PERSON,
        REFERENCE_RELEASE::CLEAR,
        [](DATABASE_RECORD& record) -> int32_t {
            // The places are fixed here as well, so a released winner leaves a gap and the others
            // keep their position. The row brings its own save and restore steps because a place
            // is a person and a text, and the plain form would save the person alone.
            return as<PERSON_AWARD_HISTORY>(record) ? PERSON_AWARD_HISTORY::WINNER_COUNT : 0;
        },
        [](DATABASE_RECORD& record, int32_t place) -> DATABASE_RECORD* {
            PERSON_AWARD_HISTORY* history = as<PERSON_AWARD_HISTORY>(record);
            return history ? history->get_winner(place).person.get() : nullptr;
        },
        release_award_winner, nullptr, nullptr, save_award_winners, restore_award_winners, nullptr, nullptr },

    // Starting data
    ROW_ONE("starting loan's person", RECORD_TYPE_STARTING_LOAN, STARTING_LOAN, RECORD_TYPE_PERSON, DELETE_HOLDER,
        holder->person.get(), holder->person.set(target)),
    ROW_ONE("starting loan's team", RECORD_TYPE_STARTING_LOAN, STARTING_LOAN, RECORD_TYPE_TEAM, DELETE_HOLDER,
        holder->loan_team.get(), holder->loan_team.set(target)),
    ROW_ONE("starting injury's person", RECORD_TYPE_STARTING_INJURY, STARTING_INJURY, RECORD_TYPE_PERSON,
        DELETE_HOLDER, holder->person.get(), holder->person.set(target)),
    ROW_ONE("starting injury's injury", RECORD_TYPE_STARTING_INJURY, STARTING_INJURY, RECORD_TYPE_INJURY,
        DELETE_HOLDER, holder->injury.get(), holder->injury.set(target)),
    ROW_ONE("starting confidence's person", RECORD_TYPE_STARTING_CONFIDENCE, STARTING_CONFIDENCE, RECORD_TYPE_PERSON,
        DELETE_HOLDER, holder->person.get(), holder->person.set(target)),
    ROW_ONE("future transfer's person", RECORD_TYPE_STARTING_FUTURE_TRANSFER, STARTING_FUTURE_TRANSFER,
        RECORD_TYPE_PERSON, DELETE_HOLDER, holder->person.get(), holder->person.set(target)),
    ROW_ONE("future transfer's team", RECORD_TYPE_STARTING_FUTURE_TRANSFER, STARTING_FUTURE_TRANSFER,
        RECORD_TYPE_TEAM, DELETE_HOLDER, holder->buying_team.get(), holder->buying_team.set(target)),
    ROW_ONE("club debt's team", RECORD_TYPE_STARTING_CLUB_DEBT, STARTING_CLUB_DEBT, RECORD_TYPE_TEAM, DELETE_HOLDER,
        holder->team.get(), holder->team.set(target)),
    ROW_ONE("hall of fame's manager", RECORD_TYPE_STARTING_MANAGER_HOF_RECORD, STARTING_MANAGER_HOF_RECORD,
        RECORD_TYPE_PERSON, CLEAR, holder->person.get(), holder->person.set(target)),
    ROW_ONE("hall of fame's nationality", RECORD_TYPE_STARTING_MANAGER_HOF_RECORD, STARTING_MANAGER_HOF_RECORD,
        RECORD_TYPE_NATION, CLEAR, holder->nationality.get(), holder->nationality.set(target)),
    ROW_ONE("hall of fame's team", RECORD_TYPE_STARTING_MANAGER_HOF_RECORD, STARTING_MANAGER_HOF_RECORD,
        RECORD_TYPE_TEAM, CLEAR, holder->team.get(), holder->team.set(target)),
    ROW_ONE("hall of fame's nation", RECORD_TYPE_STARTING_MANAGER_HOF_RECORD, STARTING_MANAGER_HOF_RECORD,
        RECORD_TYPE_NATION, CLEAR, holder->nation.get(), holder->nation.set(target)),
    ROW_ONE("hall of fame's continent", RECORD_TYPE_STARTING_MANAGER_HOF_RECORD, STARTING_MANAGER_HOF_RECORD,
        RECORD_TYPE_CONTINENT, CLEAR, holder->continent.get(), holder->continent.set(target)),
    ROW_ONE("club history's competition", RECORD_TYPE_STARTING_CLUB_HISTORY, STARTING_CLUB_HISTORY,
        RECORD_TYPE_COMP, CLEAR, holder->competition.get(), holder->competition.set(target)),
    ROW_ONE("club history's team", RECORD_TYPE_STARTING_CLUB_HISTORY, STARTING_CLUB_HISTORY, RECORD_TYPE_TEAM,
        DELETE_HOLDER, holder->team.get(), holder->team.set(target)),
    ROW_ONE("starting ban's person", RECORD_TYPE_STARTING_BAN, STARTING_BAN, RECORD_TYPE_PERSON, DELETE_HOLDER,
        holder->person.get(), holder->person.set(target)),
    ROW_ONE("average points' team", RECORD_TYPE_STARTING_AVERAGE_POINTS, STARTING_AVERAGE_POINTS, RECORD_TYPE_TEAM,
        DELETE_HOLDER, holder->team.get(), holder->team.set(target)),
    ROW_ONE("friendly's home nation", RECORD_TYPE_STARTING_INTERNATIONAL_FRIENDLY, STARTING_INTERNATIONAL_FRIENDLY,
        RECORD_TYPE_NATION, DELETE_HOLDER, holder->home_nation.get(), holder->home_nation.set(target)),
    ROW_ONE("friendly's away nation", RECORD_TYPE_STARTING_INTERNATIONAL_FRIENDLY, STARTING_INTERNATIONAL_FRIENDLY,
        RECORD_TYPE_NATION, DELETE_HOLDER, holder->away_nation.get(), holder->away_nation.set(target)),
    ROW_ONE("friendly's stadium", RECORD_TYPE_STARTING_INTERNATIONAL_FRIENDLY, STARTING_INTERNATIONAL_FRIENDLY,
        RECORD_TYPE_STADIUM, CLEAR, holder->stadium.get(), holder->stadium.set(target)),
    // A retirement names its person by unique id.
    ROW_ONE("retirement's person", RECORD_TYPE_STARTING_RETIREMENT, STARTING_RETIREMENT, RECORD_TYPE_PERSON,
        DELETE_HOLDER, person_by_id(holder->person_id), holder->person_id = target ? target->get_unique_id() : -1),

    // People
    ROW_ONE("person's nationality", RECORD_TYPE_PERSON, ACTUAL_PERSON, RECORD_TYPE_NATION, CLEAR,
        holder->get_nation(), holder->set_nation(as_target<NATION>(target))),
    ROW_ONE("person's place of birth", RECORD_TYPE_PERSON, ACTUAL_PERSON, RECORD_TYPE_CITY, CLEAR,
        holder->get_city_of_birth(), holder->set_city_of_birth(as_target<CITY>(target))),
    ROW_ONE("person's linked club", RECORD_TYPE_PERSON, ACTUAL_PERSON, RECORD_TYPE_CLUB, CLEAR,
        holder->get_linked_club(), holder->set_linked_club(as_target<CLUB>(target))),
    REFERENCE_FIELD { "person's clubs", RECORD_TYPE_PERSON, RECORD_TYPE_CLUB, REFERENCE_RELEASE::CLEAR,
        [](DATABASE_RECORD& record) -> int32_t {
            // The club list is a sequence in the person himself, not a REFERENCE_ARRAY, which is
            // why the row spells out its steps instead of using ROW_LIST.
            ACTUAL_PERSON* person = stored_person(record);
            return person ? person->get_club_list_count() : 0;
        },
        [](DATABASE_RECORD& record, int32_t place) -> DATABASE_RECORD* {
            // The place indexes the list directly, without a range test; it must lie below the
            // count just read from the same person.
            ACTUAL_PERSON* person = stored_person(record);
            return person ? person->get_club_list()[size_t(place)].get() : nullptr;
        },
        [](DATABASE_RECORD& record, int32_t place, DATABASE_RECORD* target) {
            if (ACTUAL_PERSON* person = stored_person(record))
                person->get_club_list()[size_t(place)].set(target);
        },
        [](DATABASE_RECORD& record, int32_t place) {
            // Erasing moves the later clubs down one place, which release_places allows for by
            // going from the last place to the first.
            if (ACTUAL_PERSON* person = stored_person(record))
                person->get_club_list().erase(person->get_club_list().begin() + place);
        },
        [](DATABASE_RECORD& record, const std::vector<DATABASE_RECORD*>& targets) {
            ACTUAL_PERSON* person = stored_person(record);
            if (!person)
                return;
            // Empties the list and builds a reference for each saved target in order, so clubs
            // that were removed come back at their old places. Null targets are kept as empty
            // references.
            person->get_club_list().clear();
            for (DATABASE_RECORD* target : targets)
                person->get_club_list().emplace_back(target);
        },
        nullptr, nullptr, nullptr, nullptr },
    REFERENCE_FIELD { "person's club team", RECORD_TYPE_PERSON, RECORD_TYPE_TEAM, REFERENCE_RELEASE::MOVE,
        [](DATABASE_RECORD& record) -> int32_t { return stored_person(record) ? 1 : 0; },
        [](DATABASE_RECORD& record, int32_t) -> DATABASE_RECORD* {
            ACTUAL_PERSON* person = stored_person(record);
            return person ? person->get_club_team() : nullptr;
        },
        [](DATABASE_RECORD& record, int32_t, DATABASE_RECORD* target) {
            // A release first tries leave_club_team, the row's move step. This plain write is what
            // remains for replace_references, for the fallback when the move fails, and for the
            // undo of that fallback; it changes the team reference through the person's setter and
            // performs no move.
            if (ACTUAL_PERSON* person = stored_person(record))
                person->set_club_team(as_target<TEAM_BASE>(target));
        },
        nullptr, nullptr, nullptr, nullptr, nullptr, leave_club_team },
    REFERENCE_FIELD { "person's national team", RECORD_TYPE_PERSON, RECORD_TYPE_TEAM, REFERENCE_RELEASE::MOVE,
        [](DATABASE_RECORD& record) -> int32_t { return stored_person(record) ? 1 : 0; },
        [](DATABASE_RECORD& record, int32_t) -> DATABASE_RECORD* {
            ACTUAL_PERSON* person = stored_person(record);
            return person ? person->get_national_team() : nullptr;
        },
        [](DATABASE_RECORD& record, int32_t, DATABASE_RECORD* target) {
            // As with the club team, leave_national_team comes first in a release and this write
            // is used when that fails or when one team record is swapped for another.
            if (ACTUAL_PERSON* person = stored_person(record))
                person->set_national_team(as_target<TEAM_BASE>(target));
        },
        nullptr, nullptr, nullptr, nullptr, nullptr, leave_national_team },
    REFERENCE_FIELD { "person's contracts", RECORD_TYPE_PERSON, RECORD_TYPE_CLUB, REFERENCE_RELEASE::MOVE,
        contract_count, contract_employer, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        drop_contracts_with },
    REFERENCE_FIELD { "person's national contracts", RECORD_TYPE_PERSON, RECORD_TYPE_NATION,
        REFERENCE_RELEASE::MOVE, contract_count, contract_employer, nullptr, nullptr, nullptr, nullptr, nullptr,
        nullptr, drop_contracts_with },
    REFERENCE_FIELD { "person's relationships", RECORD_TYPE_PERSON, RECORD_TYPE_NONE, REFERENCE_RELEASE::CLEAR,
        person_relationship_count, ENTRY_GET(person_relationship, entry->get_target()),
        ENTRY_SET(person_relationship, entry->target.set(target)), person_remove_relationship, nullptr, save_person_relationships, restore_person_relationships, nullptr,
        nullptr },
    REFERENCE_FIELD { "person's languages", RECORD_TYPE_PERSON, RECORD_TYPE_LANGUAGE, REFERENCE_RELEASE::CLEAR,
        [](DATABASE_RECORD& record) -> int32_t { return int32_t(links_of(record).size()); },
        [](DATABASE_RECORD& record, int32_t place) -> DATABASE_RECORD* {
            // Every call fetches the links afresh, so a place is good only until the links are
            // next changed. The place is tested against this fetch and gives null beyond it.
            const auto spoken = links_of(record);
            return place < int32_t(spoken.size()) ? static_cast<DATABASE_RECORD*>(spoken[size_t(place)].first)
                                                  : nullptr;
        },
        [](DATABASE_RECORD& record, int32_t place, DATABASE_RECORD* target) {
            // Reads the links, changes one and writes them all back. Only the language of the pair
            // is exchanged, so the person keeps his level when replace_references puts another
            // language in its place.
            auto spoken = links_of(record);
            if (place < int32_t(spoken.size()))
                spoken[size_t(place)].first = as_target<LANGUAGE>(target);
            replace_links(record, spoken);
        },
        [](DATABASE_RECORD& record, int32_t place) {
            // Takes out the pair, so the level goes with the language. Undo brings both back,
            // since the row's own save step keeps the two together.
            auto spoken = links_of(record);
            if (place < int32_t(spoken.size()))
                spoken.erase(spoken.begin() + place);
            replace_links(record, spoken);
        },
        nullptr, save_language_links, restore_language_links, find_language_speakers, nullptr },
    ROW_ONE("player's other team", RECORD_TYPE_PERSON, ACTUAL_PLAYER, RECORD_TYPE_TEAM, CLEAR,
        holder->get_extra_team(), holder->set_extra_team(as_target<TEAM_BASE>(target))),
    ROW_IN_ENTRIES("player's injuries", RECORD_TYPE_PERSON, RECORD_TYPE_INJURY, player_injury_count, player_injury,
        entry->get_injury(), entry->set_injury(target)),
    ROW_ONE("official's home city", RECORD_TYPE_PERSON, OFFICIAL, RECORD_TYPE_CITY, CLEAR, holder->get_home_city(),
        holder->set_home_city(as_target<CITY>(target))),
    // An official names his league by unique id.
    ROW_ONE("official's league", RECORD_TYPE_PERSON, OFFICIAL, RECORD_TYPE_COMP, CLEAR, holder->get_league(),
        holder->league_id = target ? target->get_unique_id() : -1),
    ROW_ONE("virtual player's team", RECORD_TYPE_PERSON, VIRTUAL_PLAYER, RECORD_TYPE_TEAM, CLEAR, holder->get_team(),
        holder->set_team(as_target<TEAM_BASE>(target))),
    ROW_ONE("human manager's team", RECORD_TYPE_PERSON, HUMAN_NON_PLAYER, RECORD_TYPE_TEAM, CLEAR, holder->team,
        holder->team = target),

    // Names
    NAME_ROW("first name's nation", RECORD_TYPE_FIRST_NAME),
    NAME_ROW("second name's nation", RECORD_TYPE_SECOND_NAME),
    NAME_ROW("common name's nation", RECORD_TYPE_COMMON_NAME),
};

// Taken from the table itself, and used for the number of setters below, so a row added to FIELDS
// gets its index and its setter without further changes.
constexpr int32_t FIELD_COUNT = int32_t(std::size(FIELDS));

// The relationship kind that names a record of the table; 0 for none.
uint8_t relationship_kind_of(int32_t record_type)
{
    // These are the tables whose records a relationship can name. find_target_record_type tries
    // the same ones, so a kind added here has to be added there too.
    switch (record_type) {
    case RECORD_TYPE_CLUB: return RELATIONSHIP::KIND_CLUB;
    case RECORD_TYPE_NATION: return RELATIONSHIP::KIND_NATION;
    case RECORD_TYPE_PERSON: return RELATIONSHIP::KIND_PERSON;
    case RECORD_TYPE_TEAM: return RELATIONSHIP::KIND_TEAM;
    case RECORD_TYPE_STADIUM: return RELATIONSHIP::KIND_STADIUM;
    default: return RELATIONSHIP::KIND_NONE;
    }
}

bool row_may_name(const REFERENCE_FIELD& field, int32_t record_type)
{
    // RECORD_TYPE_NONE marks a row that can name records of more than one table, as the
    // relationship rows do. For a club such a row has to be searched; for a city it can be
    // skipped, because no relationship kind stands for the city table.
    if (field.target_type == RECORD_TYPE_NONE)
        return relationship_kind_of(record_type) != RELATIONSHIP::KIND_NONE;
    return field.target_type == record_type;
}

} // namespace

// [SECTION] Reading the places

int32_t get_reference_field_count()
{
    return FIELD_COUNT;
}

const REFERENCE_FIELD& get_reference_field(int32_t index)
{
    // The answer is a reference and so cannot be null; an index outside the table gives row 0. A
    // caller who must tell a missing row apart has to test the index before coming here, for
    // instance for the -1 of find_reference_field.
    return index >= 0 && index < FIELD_COUNT ? FIELDS[index] : FIELDS[0];
}

int32_t find_reference_field(const char* name)
{
    // The row names serve as keys and are compared letter by letter. prepare_deletion looks up
    // "person's languages" this way, so renaming a row means changing the text wherever it is
    // looked up; otherwise the answer is -1.
    for (int32_t i = 0; i < FIELD_COUNT; ++i)
        if (std::strcmp(FIELDS[i].name, name) == 0)
            return i;
    return -1;
}

bool field_names(const REFERENCE_FIELD& field, DATABASE_RECORD& holder, const DATABASE_RECORD& target)
{
    // Compares addresses, not ids or names, and stops at the first match. It reads the holder as
    // it stands at the moment, which is why release_references can use it again after a move to
    // see whether the reference is really gone.
    const int32_t count = field.count(holder);
    for (int32_t place = 0; place < count; ++place)
        if (field.get(holder, place) == &target)
            return true;
    return false;
}

void collect_field_targets(const REFERENCE_FIELD& field, DATABASE_RECORD& holder, std::vector<DATABASE_RECORD*>& out)
{
    // Adds to `out` without emptying it, so the targets of several fields can be gathered in one
    // vector. Empty places are left out, and a target named at two places is added twice.
    const int32_t count = field.count(holder);
    for (int32_t place = 0; place < count; ++place)
        if (DATABASE_RECORD* target = field.get(holder, place))
            out.push_back(target);
}

int32_t find_target_record_type(const REFERENCE_FIELD& field, const DATABASE_RECORD& target)
{
    // A row with a fixed target table answers at once, without looking at the target. For the
    // others the target is searched for in each table a relationship can name, so a record already
    // taken out of its table gives RECORD_TYPE_NONE.
    if (field.target_type != RECORD_TYPE_NONE)
        return field.target_type;
    for (int32_t code : { RECORD_TYPE_CLUB, RECORD_TYPE_NATION, RECORD_TYPE_PERSON, RECORD_TYPE_TEAM,
             RECORD_TYPE_STADIUM })
        if (stands_in_table(&target, code))
            return code;
    return RECORD_TYPE_NONE;
}

TYPED_VALUE* save_reference_field(const REFERENCE_FIELD& field, DATABASE_RECORD& holder)
{
    if (field.save)
        return field.save(holder);
    // The plain form is one pointer for each place, empty places included, so that item i is place
    // i when the value is read back. The pointers stay usable after a deletion because the editor
    // keeps deleted records. The value is newly made and belongs to the caller.
    TYPED_LIST places;
    const int32_t count = field.count(holder);
    for (int32_t place = 0; place < count; ++place)
        places.add(new TYPED_VALUE(static_cast<const void*>(field.get(holder, place))));
    return new TYPED_VALUE(places);
}

bool restore_reference_field(const REFERENCE_FIELD& field, DATABASE_RECORD& holder, const TYPED_VALUE& value)
{
    // A value that is no list cannot come from save_reference_field; it is refused before anything
    // in the holder is touched.
    if (value.type_id() != TYPED_VALUE::TYPE_TYPED_LIST)
        return false;
    // The row's own restore step comes first, because a row that has one also has its own save
    // step, and the value is then in a form only that step can read. A row has to have both or
    // neither.
    if (field.restore) {
        field.restore(holder, value);
        return true;
    }
    const TYPED_LIST& places = value.as_typed_list();
    // Lists are rebuilt whole, so the saved number of places may differ from the present one. A
    // release that cut a list from 3 entries to 2 is undone here by filling in all 3 again.
    if (field.rebuild) {
        std::vector<DATABASE_RECORD*> targets;
        for (int16_t i = 0; i < places.get_count(); ++i)
            targets.push_back(static_cast<DATABASE_RECORD*>(places.value_at(i).as_pointer()));
        field.rebuild(holder, targets);
        return true;
    }
    // Writing place by place can neither add nor remove places, so the saved count has to match
    // the present one. Rows without a set step, such as the contract rows, also end here with
    // false.
    if (!field.set || places.get_count() != field.count(holder))
        return false;
    // Null pointers are written too: a place that was empty when the field was saved is emptied
    // again.
    for (int16_t place = 0; place < places.get_count(); ++place)
        field.set(holder, place, static_cast<DATABASE_RECORD*>(places.value_at(place).as_pointer()));
    return true;
}

// [SECTION] The setters of the rows
//
// Each row is its own setter, so that the history keeps one edit per
// field of a record; the value is the whole field (save_reference_field).

namespace {

// The row number is a template argument, because a setter is a plain function pointer and has no
// room to carry an index. The same function serves undo and redo, which differ only in the value
// they pass. It records nothing itself, and marks the database modified only after the field has
// been restored.
template <int32_t FIELD>
bool set_reference_field(DATABASE_EDITOR& editor, DATABASE_RECORD* record, TYPED_VALUE* value, bool)
{
    if (!record || !value || !restore_reference_field(FIELDS[FIELD], *record, *value))
        return false;
    editor.set_modified(true);
    return true;
}

// Expands the sequence 0, 1, 2 and so on into one setter for each number, so that element i of the
// array is set_reference_field<i>.
template <int32_t... ROWS>
constexpr std::array<FIELD_SETTER, sizeof...(ROWS)> make_field_setters(std::integer_sequence<int32_t, ROWS...>)
{
    return { &set_reference_field<ROWS>... };
}

// Runs parallel to FIELDS: the setter at an index restores the row at the same index.
// record_reference_field_change depends on this when it picks a setter by the row's number.
const std::array<FIELD_SETTER, FIELD_COUNT> FIELD_SETTERS
    = make_field_setters(std::make_integer_sequence<int32_t, FIELD_COUNT>());

// The holders of the row that name the target.
std::vector<DATABASE_RECORD*> holders_naming(const REFERENCE_FIELD& field, const DATABASE_RECORD& target)
{
    // Works in two steps: gather candidates, then keep those that name the target now. The result
    // is a list of its own, so the walks can delete holders or take them out of the table while
    // going through it.
    std::vector<DATABASE_RECORD*> candidates;
    if (field.find_holders) {
        field.find_holders(target, candidates);
    } else if (const DATABASE_TABLE_BASE* table = find_table(field.holder_type)) {
        candidates.reserve(size_t(table->get_count()));
        // A deleted record leaves an empty slot in its table, so get_record can give null within
        // the count; such slots are passed over.
        for (int32_t i = 0; i < table->get_count(); ++i)
            if (DATABASE_RECORD* holder = table->get_record(i))
                candidates.push_back(holder);
    }
    std::vector<DATABASE_RECORD*> holders;
    // The target itself is left out even if it names itself, as a stadium entered as its own
    // neighbour would: it is the record that is going, not a holder to be released. A holder that
    // names the target at several places is listed once for each time it is a candidate, not once
    // for each place.
    for (DATABASE_RECORD* holder : candidates)
        if (holder != &target && field_names(field, *holder, target))
            holders.push_back(holder);
    return holders;
}

void release_places(const REFERENCE_FIELD& field, DATABASE_RECORD& holder, const DATABASE_RECORD* target)
{
    // From the last place to the first, because a remove step moves the later places down. With
    // the entries A, B, A and the target A, place 2 goes first and then place 0, leaving B. A null
    // target means every place is released, which is how prepare_deletion drops all of a person's
    // languages.
    for (int32_t place = field.count(holder) - 1; place >= 0; --place) {
        if (target && field.get(holder, place) != target)
            continue;
        // A row that can remove does so and its list gets shorter; otherwise the place is emptied
        // and stays. A row with neither step is left as it is.
        if (field.remove)
            field.remove(holder, place);
        else if (field.set)
            field.set(holder, place, nullptr);
    }
}

} // namespace

void clear_field_of(DATABASE_EDITOR& editor, int32_t field_index, DATABASE_RECORD& holder,
    const DATABASE_RECORD* target, bool record_undo)
{
    const REFERENCE_FIELD& field = get_reference_field(field_index);
    // The old content has to be saved before the release, as afterwards it can no longer be read.
    // It is null when nothing is being recorded, which spares the copy and tells
    // record_reference_field_change to record nothing.
    TYPED_VALUE* before = editor.is_recording(record_undo) ? save_reference_field(field, holder) : nullptr;
    release_places(field, holder, target);
    // Hands over `before` together with the duty to free it, so it must not be used or deleted
    // here afterwards.
    record_reference_field_change(editor, field_index, holder, before, record_undo);
}

void record_reference_field_change(
    DATABASE_EDITOR& editor, int32_t field_index, DATABASE_RECORD& holder, TYPED_VALUE* before, bool record_undo)
{
    // Called after the field has been changed: the new content is read from the holder at this
    // point and recorded beside the old. `before` is either passed on to the history or deleted
    // here, so the caller is rid of it in both cases, and deleting null does nothing.
    if (before && editor.is_recording(record_undo) && field_index >= 0 && field_index < FIELD_COUNT)
        record_field_change(editor, &holder, FIELD_SETTERS[size_t(field_index)], before,
            save_reference_field(FIELDS[field_index], holder));
    else
        delete before;
    // Set whether or not the change was recorded, since the holder has been changed either way and
    // the database has to count as modified.
    editor.set_modified(true);
}

// [SECTION] The walks

void release_references(DATABASE_EDITOR& editor, int32_t record_type, DATABASE_RECORD& record, bool record_undo,
    DELETE_HOLDER_FUNCTION delete_holder)
{
    // Goes through all rows, not just those of one holder table, since a record can be named from
    // many. Deleting a club, for example, meets the row "club team's club", which deletes the
    // team; that deletion runs this walk again for the team and so reaches its loans, debts and
    // history rows.
    for (int32_t index = 0; index < FIELD_COUNT; ++index) {
        const REFERENCE_FIELD& field = FIELDS[index];
        if (!row_may_name(field, record_type))
            continue;
        // The list of holders is drawn up before the first of them is touched. Deleting or moving
        // one may release others further down the list, which is why each is checked again before
        // its turn.
        for (DATABASE_RECORD* holder : holders_naming(field, record)) {
            // An earlier release may have taken the holder out already.
            if (!stands_in_table(holder, field.holder_type) || !field_names(field, *holder, record))
                continue;
            switch (field.release) {
            // delete_record passes itself as `delete_holder`, so the holder's own references are
            // released before it goes. The `continue` moves on to the next holder. When no
            // function was given, or the deletion fails, the break leads to the clearing below, so
            // that the holder at least no longer names the record.
            case REFERENCE_RELEASE::DELETE_HOLDER:
                if (delete_holder && delete_holder(editor, field.holder_type, *holder, record_undo))
                    continue;
                break;
            // A move counts as done only when it reports success and the field really no longer
            // names the record. Otherwise the reference is cleared below, if the row has a step
            // for it.
            case REFERENCE_RELEASE::MOVE:
                if (field.move && field.move(editor, *holder, record, record_undo)
                    && !field_names(field, *holder, record))
                    continue;
                break;
            case REFERENCE_RELEASE::CLEAR:
                break;
            }
            // The contract rows have none of these steps: their contracts go through
            // drop_contracts_with or stay, and there is no plain clearing for them. Without the
            // test they would get an empty edit in the history.
            if (field.set || field.remove || field.restore)
                clear_field_of(editor, index, *holder, &record, record_undo);
        }
    }
}

// Puts `to` at every place that names `from`, leaving the holders and the number of places as they
// are. There is no editor here, so nothing is recorded for undo and the database is not marked
// modified; a caller who needs either has to see to it.
void replace_references(int32_t record_type, const DATABASE_RECORD& from, DATABASE_RECORD* to)
{
    for (const REFERENCE_FIELD& field : FIELDS) {
        // Rows without a set step are passed over, which leaves out the contract rows: a contract
        // with `from` as employer still names it afterwards.
        if (!row_may_name(field, record_type) || !field.set)
            continue;
        // All matching places of a holder are changed, not just the first. No remove step is used,
        // so even with null for `to` an entry stays in its list, with its reference emptied.
        for (DATABASE_RECORD* holder : holders_naming(field, from))
            for (int32_t place = field.count(*holder) - 1; place >= 0; --place)
                if (field.get(*holder, place) == &from)
                    field.set(*holder, place, to);
    }
}
