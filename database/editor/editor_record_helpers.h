#pragma once
#include "database/code/forward.h"
#include "database/editor/forward.h"
#include "tqos/properties/forward.h"
#include "tqos/text/date.h"

#include <cstdint>
#include <vector>

class STRING;
class TYPED_LIST;
class DB_COLOUR_PAIR;
class STARTING_PLAYER_RECORD_INFO;
class PLAYING_HISTORY_LIST;

// Small operations the editor's load, save, record and person drivers, the
// setters and the record panels share: sort orders of the record lists,
// relationship lookups, contract helpers for moving a person, the tidying
// before a save, a recount of a player's career totals, and two helpers of
// the playing-history file. Every one answers a null argument with its
// empty result (0, -1, false or null) and changes nothing.

// [SECTION] Sort orders
//
// Each is a RECORD_COMPARE_FUNCTION: two addresses of record slots, as
// DATABASE_TABLE_BASE::sort_records and qsort pass them.

// Name records (first, second and common names): 0 when either is null;
// else their texts compared unit by unit; equal texts of two names that
// both have a nation by the nations' table indices; otherwise 0.
int compare_person_names(const void* a, const void* b);
// Persons by "surname, first" (accents removed), compared unit by unit;
// the keys are made once per person and sort, in the PERSON_SORT_KEY_CACHE
// alive (without one each comparison makes its keys afresh).
int compare_people_by_surname(const void* a, const void* b);

// The keys of compare_people_by_surname, by person table index, for the
// length of one or more sorts of the PERSON table. The cache made last is
// the one the comparison uses while it lives. Its strings come from the
// "STRING" pool.
class PERSON_SORT_KEY_CACHE {
public:
    PERSON_SORT_KEY_CACHE();
    PERSON_SORT_KEY_CACHE(const PERSON_SORT_KEY_CACHE&) = delete;
    PERSON_SORT_KEY_CACHE& operator=(const PERSON_SORT_KEY_CACHE&) = delete;
    ~PERSON_SORT_KEY_CACHE();

    // The person's key, made on the first call.
    const STRING& key_of(const PERSON& person);
    int32_t get_made_count() const { return made_count; }

private:
    std::vector<STRING*> keys;
    int32_t made_count = 0;
    PERSON_SORT_KEY_CACHE* previous;
};

// [SECTION] Relationships
//
// Types pair up as mirrors, 1 with 2 and 3 with 4; every other type is its
// own mirror.
uint8_t mirror_relationship_type(uint8_t type);
// The index of the first entry of the person's list of the type; -1.
int32_t find_person_relationship_of_type(const PERSON* person, uint8_t type);
// The index of the first entry whose type is the type or its mirror and
// whose target is `other`; -1.
int32_t find_person_relationship(const PERSON* person, const DATABASE_RECORD* other, uint8_t type);
// The same over a club's or nation's list.
int32_t find_container_relationship(const TEAM_CONTAINER* container, const DATABASE_RECORD* other, uint8_t type);

// [SECTION] People and contracts
//
// The class byte of the people file's person list: 4 an official, 1 not a
// player, 3 a player and a non-player, 2 a player only; 0 for none.
uint8_t get_person_class_byte(const PERSON* person);

// The table of the code in the database of the process; null for none.
DATABASE_TABLE_BASE* find_table(int32_t record_type);
// Whether the record stands in the table of the code, at its own index.
bool stands_in_table(const DATABASE_RECORD* record, int32_t record_type);

// The dates a contract gets when it has none: 1 July 2001 (start) and 1
// August 2006 (end).
TQ_SHORT_DATE default_contract_start_date();
TQ_SHORT_DATE default_contract_end_date();
// Fills an unset (day 0 of 1900) start or end date with its default; true
// when neither had to be filled.
bool fill_default_contract_dates(CONTRACT* contract);
// A new contract of the same type holding every term the contract holds:
// its dates, wage, squad status, status bytes and decoded squad number,
// and its kind's own terms (a full contract's job, full-time flag, flags
// byte, bonuses and clauses; a loan's values; a league contract's bytes
// and the team it plays for). It names the same person and employer until
// the caller points it elsewhere. The caller owns it.
CONTRACT* copy_contract(const CONTRACT* contract);

// [SECTION] Tidying before a save
//
// Clears bit 3 of the club's flags.
void tidy_club(CLUB* club);
// Drops the language entries that name no language (from the last to the
// first), then clears bit 0 (keep the nation's players) of its flags.
void tidy_nation(NATION* nation);

// [SECTION] Others
//
// True for a term with both player references none, both counts 0 and the
// four names empty; false for none.
bool starting_player_record_is_empty(const STARTING_PLAYER_RECORD_INFO* record);
// The colours of values 3, 4 and 5 and the style of value 6 of the list
// (the colour-pair setter's argument list; values 0 to 2 are its others).
DB_COLOUR_PAIR make_colour_pair_from_list(const TYPED_LIST& list);
// The stored player's career totals from his playing-history entries (A
// an entry's second byte, B its third): places 1 and 2 sum B and place 3
// sums A over the first-team entries of the club of his contracted team;
// places 4 and 5 sum B and place 6 sums A over all entries; places 7 and 8
// take counts 5 and 6 again. A byte of 255 ("not given") counts 0. With no
// entries, or a place 6 of 0, the block is deleted. False for no person, no list or a person without the
// stored-player part.
bool recount_player_history_totals(PERSON* person, const PLAYING_HISTORY_LIST* entries);

// The playing-history file: an entry is ENTRY_SIZE bytes behind a 4-byte
// link. An offset at or beyond the file size, or off the entry grid, is
// set to -1; for a good one the answer is its entry number, -1 otherwise.
inline constexpr int32_t PLAYING_HISTORY_ENTRY_SIZE = 18;
int32_t check_history_offset(int32_t& offset, int32_t file_size);

// [SECTION] The club attendance setters
//
// 0 to MOST_ATTENDANCE, a whole number held to it; recorded for undo and
// marking the database modified when the value changes; false only for a
// record that is not a club.
inline constexpr int32_t MOST_ATTENDANCE = 500000;
TQ_DECLARE_FIELD_SETTER(club_minimum_attendance)
TQ_DECLARE_FIELD_SETTER(club_maximum_attendance)
TQ_DECLARE_FIELD_SETTER(club_average_attendance)
