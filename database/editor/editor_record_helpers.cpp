/*
 * Gives the editor helpers over database records: sort comparisons, relationship lookups, contract
 * copying and dating, clean-up before a save and history totals. A sort of people depends on
 * shared state: constructing a key cache installs it in a file-level pointer, the comparison
 * fetches its keys through that pointer, and destroying the cache puts the earlier one back. The
 * other helpers work directly on what they are given and do not themselves record undo steps or
 * mark the database modified. Only the attendance setters at the end do that, through
 * run_field_setter.
 */
#include "database/editor/editor_record_helpers.h"

#include "database/code/records/people/actual_player.h"
#include "database/code/records/clubs/club.h"
#include "database/code/rules/contract.h"
#include "database/code/rules/full_contract.h"
#include "database/code/rules/league_contract.h"
#include "database/code/rules/loan_contract.h"
#include "database/code/files/histories.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/people/person.h"
#include "database/code/records/people/person_names.h"
#include "database/code/records/people/relationship.h"
#include "database/code/records/clubs/team_base.h"
#include "database/code/records/clubs/team_container.h"
#include "database/code/rules/transfer_info.h"
#include "database/editor/database_editor.h"
#include "database/editor/field_setter.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/text/string.h"

// [SECTION] Sort orders

static DATABASE_RECORD* record_in_slot(const void* slot)
{
    // The sort passes the address of an array element, and that element is itself a record
    // pointer, so one more dereference is needed to reach the record.
    return *static_cast<DATABASE_RECORD* const*>(slot);
}

// Takes 64 bits so that a difference of two 32-bit indices fits, and reduces it to -1, 0 or 1
// rather than narrowing it to int, which could lose the sign.
static int sign_of(int64_t difference)
{
    return difference < 0 ? -1 : difference > 0 ? 1 : 0;
}

int compare_person_names(const void* a, const void* b)
{
    const auto* first = dynamic_cast<const PERSON_NAME*>(record_in_slot(a));
    const auto* second = dynamic_cast<const PERSON_NAME*>(record_in_slot(b));
    if (!first || !second)
        return 0;
    const int32_t by_text = first->get_name().compare(second->get_name(), /*case_sensitive=*/true);
    if (by_text != 0)
        return sign_of(by_text);
    const NATION* first_nation = first->get_nation();
    const NATION* second_nation = second->get_nation();
    if (!first_nation || !second_nation)
        return 0;
    // Widening the first index makes the whole subtraction 64-bit. Nations at indices 3 and 10
    // give -7, so the first name sorts earlier.
    return sign_of(int64_t(first_nation->get_table_index()) - second_nation->get_table_index());
}

static STRING text_of(const DATABASE_RECORD* record, const char* option)
{
    STRING out;
    if (record)
        record->render(out, option);
    return out;
}

// A sort comparison receives only two slot addresses, so the cache has to reach it through this
// pointer. Null means that no cache is alive.
static PERSON_SORT_KEY_CACHE* active_sort_key_cache = nullptr;

// Accents are removed from each part before joining. In a unit-by-unit comparison the comma ranks
// below the letters, so "Smith, John" comes before "Smithson, Adam" whatever the first names are.
static STRING make_surname_key(const PERSON& person)
{
    STRING key = text_of(&person, "surname").without_accents();
    key += ", ";
    key += text_of(&person, "first").without_accents();
    return key;
}

int compare_people_by_surname(const void* a, const void* b)
{
    const auto* first = dynamic_cast<const PERSON*>(record_in_slot(a));
    const auto* second = dynamic_cast<const PERSON*>(record_in_slot(b));
    // A slot without a person sorts before every person, and two such slots are equal, which keeps
    // empty slots together at the front.
    if (!first || !second)
        return first ? 1 : second ? -1 : 0;
    if (active_sort_key_cache)
        return sign_of(active_sort_key_cache->key_of(*first).compare(
            active_sort_key_cache->key_of(*second), /*case_sensitive=*/true));
    return sign_of(make_surname_key(*first).compare(make_surname_key(*second), /*case_sensitive=*/true));
}

// Remembers the cache that was active and takes its place, so caches can be nested.
PERSON_SORT_KEY_CACHE::PERSON_SORT_KEY_CACHE() : previous(active_sort_key_cache)
{
    active_sort_key_cache = this;
}

PERSON_SORT_KEY_CACHE::~PERSON_SORT_KEY_CACHE()
{
    for (STRING* key : keys)
        delete key;
    // A cache that is no longer the active one leaves the pointer alone. Nested caches must
    // therefore be destroyed newest first, so that each restores one that is still alive.
    if (active_sort_key_cache == this)
        active_sort_key_cache = previous;
}

const STRING& PERSON_SORT_KEY_CACHE::key_of(const PERSON& person)
{
    const int32_t index = person.get_table_index();
    if (index < 0) {
        // Outside the table there is no place to keep it: made each time.
        static STRING loose;
        loose = make_surname_key(person);
        return loose;
    }
    // Grows only as far as the highest index asked for: index 9 on an empty cache makes ten null
    // places. The vector holds pointers, so growing it does not move the strings, and a key
    // reference obtained earlier in the same comparison stays valid.
    if (size_t(index) >= keys.size())
        keys.resize(size_t(index) + 1, nullptr);
    STRING*& key = keys[size_t(index)];
    // A key is made once and not refreshed, so a person renamed or moved to another index while
    // the cache lives is not noticed.
    if (!key) {
        key = new STRING(make_surname_key(person)); // from the "STRING" pool
        ++made_count;
    }
    return *key;
}

// [SECTION] Relationships

uint8_t mirror_relationship_type(uint8_t type)
{
    switch (type) {
    case 1: return 2;
    case 2: return 1;
    case 3: return 4;
    case 4: return 3;
    default: return type;
    }
}

// Matches the exact type only: a search for 1 passes over an entry of type 2, unlike the lookups
// by target below, which accept the mirror as well.
int32_t find_person_relationship_of_type(const PERSON* person, uint8_t type)
{
    if (!person)
        return -1;
    for (int32_t i = 0; i < person->get_relationship_count(); ++i) {
        const RELATIONSHIP* entry = person->get_relationship(i);
        if (entry && entry->type == type)
            return i;
    }
    return -1;
}

// A search for type 3 accepts entries of type 3 or 4, so the caller need not know from which side
// the relationship was stored. A null entry does not match.
static bool is_relationship_with(const RELATIONSHIP* entry, const DATABASE_RECORD* other, uint8_t type)
{
    return entry && (entry->type == type || entry->type == mirror_relationship_type(type)) && entry->targets(other);
}

// The index of the first of `count` entries, each read through `entry_at`,
// that is of the type (or its mirror) and targets `other`; -1.
template <typename ENTRY_AT>
static int32_t find_relationship_with(int32_t count, ENTRY_AT entry_at, const DATABASE_RECORD* other, uint8_t type)
{
    for (int32_t i = 0; i < count; ++i)
        if (is_relationship_with(entry_at(i), other, type))
            return i;
    return -1;
}

int32_t find_person_relationship(const PERSON* person, const DATABASE_RECORD* other, uint8_t type)
{
    if (!person)
        return -1;
    return find_relationship_with(
        person->get_relationship_count(), [person](int32_t i) { return person->get_relationship(i); }, other, type);
}

int32_t find_container_relationship(const TEAM_CONTAINER* container, const DATABASE_RECORD* other, uint8_t type)
{
    if (!container)
        return -1;
    return find_relationship_with(container->get_relationship_count(),
        [container](int32_t i) { return container->get_relationship_at(i); }, other, type);
}

// [SECTION] People and contracts

uint8_t get_person_class_byte(const PERSON* person)
{
    if (!person)
        return 0;
    // The order of the tests decides: an official answers 4 even if he is also a player.
    if (person->is_official())
        return 4;
    if (!person->is_player())
        return 1;
    return person->is_non_player() ? 3 : 2;
}

DATABASE_TABLE_BASE* find_table(int32_t record_type)
{
    DATABASE* database = get_database();
    return database ? database->get_table(record_type) : nullptr;
}

bool stands_in_table(const DATABASE_RECORD* record, int32_t record_type)
{
    const DATABASE_TABLE_BASE* table = find_table(record_type);
    const int32_t index = record ? record->get_table_index() : -1;
    // The bounds are checked before the record is fetched, and the final pointer comparison
    // rejects a record of another table that merely has the same index.
    return table && index >= 0 && index < table->get_count() && table->get_record(index) == record;
}

TQ_SHORT_DATE default_contract_start_date()
{
    return TQ_SHORT_DATE(1, 6, 2001, 0);
}

TQ_SHORT_DATE default_contract_end_date()
{
    return TQ_SHORT_DATE(1, 7, 2006, 0);
}

bool fill_default_contract_dates(CONTRACT* contract)
{
    if (!contract)
        return false;
    // A default-constructed date serves as the mark for "not set". Each date is tested on its own,
    // so a contract with only a start date keeps it, gains the default end and answers false.
    const TQ_SHORT_DATE unset;
    bool both_set = true;
    if (contract->start_date == unset) {
        contract->start_date = default_contract_start_date();
        both_set = false;
    }
    if (contract->end_date == unset) {
        contract->end_date = default_contract_end_date();
        both_set = false;
    }
    return both_set;
}

CONTRACT* copy_contract(const CONTRACT* contract)
{
    if (!contract)
        return nullptr;
    CONTRACT* copy = create_contract(contract->get_contract_type());
    if (!copy)
        return nullptr;
    // The contract goes along as he held it, its kind's own terms with it:
    // a copy of the terms every kind shares alone dropped a full contract's
    // clauses and bonuses, a loan's values and a league contract's team.
    copy->copy_from(*contract);
    copy->squad_number = contract->get_squad_number(/*raw=*/false);
    if (auto* loan_copy = dynamic_cast<LOAN_CONTRACT*>(copy)) {
        // The static cast relies on create_contract giving the same class for the same contract
        // type: the kind was tested on the copy, not on the original.
        const auto& loan = static_cast<const LOAN_CONTRACT&>(*contract);
        loan_copy->loan_amount = loan.loan_amount;
        loan_copy->loan_byte = loan.loan_byte;
        loan_copy->loan_word = loan.loan_word;
    }
    if (auto* league_copy = dynamic_cast<LEAGUE_CONTRACT*>(copy)) {
        const auto& league = static_cast<const LEAGUE_CONTRACT&>(*contract);
        league_copy->full_time = league.full_time;
        league_copy->status_flag = league.status_flag;
        league_copy->spare_byte = league.spare_byte;
        league_copy->set_playing_team(league.get_playing_team());
    }
    return copy;
}

// [SECTION] Tidying

void tidy_club(CLUB* club)
{
    if (club)
        club->flags = uint8_t(club->flags & ~0x08);
}

void tidy_nation(NATION* nation)
{
    if (!nation)
        return;
    // Runs backwards because a removal shifts the later entries down. With entries 1 and 2 both
    // empty, a forward loop would remove 1 and then step over the old 2, now at 1.
    for (int32_t i = int32_t(nation->languages.get_count()) - 1; i >= 0; --i)
        if (!nation->languages.element(uint8_t(i)).language.get())
            nation->languages.remove(uint8_t(i), /*delete_removed=*/true, /*keep_order=*/true);
    nation->flags = uint8_t(nation->flags & ~0x01);
}

// [SECTION] Others

bool starting_player_record_is_empty(const STARTING_PLAYER_RECORD_INFO* record)
{
    return record && record->appearances_holder_id == -1 && record->goals_holder_id == -1
        && record->appearances == 0 && record->goals == 0 && record->appearances_first_name.is_empty()
        && record->appearances_second_name.is_empty() && record->goals_first_name.is_empty()
        && record->goals_second_name.is_empty();
}

DB_COLOUR_PAIR make_colour_pair_from_list(const TYPED_LIST& list)
{
    DB_COLOUR_PAIR pair;
    pair.foreground_colour = list.value_at(3).as_colour();
    pair.background_colour = list.value_at(4).as_colour();
    pair.outline_colour = list.value_at(5).as_colour();
    pair.kit_style = list.value_at(6).as_char();
    return pair;
}

bool recount_player_history_totals(PERSON* person, const PLAYING_HISTORY_LIST* entries)
{
    // Appearances or goals a line does not give.
    constexpr uint8_t NOT_GIVEN = 255;
    if (!person || !entries)
        return false;
    ACTUAL_PLAYER* player = person->as_actual_player();
    if (!player)
        return false;
    const TEAM_BASE* contracted = person->get_contract_team();
    const CLUB* club = contracted ? contracted->get_club() : nullptr;
    // Indexed by place number, 1 to 6, so element 0 stays unused and the copy below subtracts one.
    uint32_t counts[7] = {};
    for (int16_t i = 0; i < entries->get_count(); ++i) {
        const PLAYING_HISTORY* entry = entries->get(i);
        if (!entry)
            continue;
        // 255 is "not given", which counts nothing.
        const uint32_t a = entry->second_byte == NOT_GIVEN ? 0 : entry->second_byte;
        const uint32_t b = entry->third_byte == NOT_GIVEN ? 0 : entry->third_byte;
        const auto* team = dynamic_cast<const TEAM_BASE*>(entry->get_team());
        // An entry with no team, or with another club's, skips these three sums but still counts
        // in the overall ones below. Without a contracted club the three stay 0.
        if (team && team->team_type == 0 && club && team->get_club() == club) {
            counts[1] += b;
            counts[2] += b;
            counts[3] += a;
        }
        counts[4] += b;
        counts[5] += b;
        counts[6] += a;
    }
    // Place 6 alone decides: entries whose second bytes are all 0 or 255 delete the block even
    // when their third bytes add up to something.
    if (entries->get_count() == 0 || counts[6] == 0) {
        player->delete_career_totals();
        return true;
    }
    // Eight elements are written from here. A club entry with bytes 30 and 5 plus another club's
    // with 10 and 255 gives 5, 5, 30, 5, 5, 40, 5, 40.
    uint16_t* totals = player->get_career_totals(/*create=*/true);
    // True means that the person and list were usable, not that totals were stored.
    if (!totals)
        return true;
    for (int32_t place = 1; place <= 6; ++place)
        totals[place - 1] = uint16_t(counts[place]);
    // What places 7 and 8 should hold is their readers' business; they get
    // the two all-entry counts again.
    totals[6] = uint16_t(counts[5]);
    totals[7] = uint16_t(counts[6]);
    return true;
}

int32_t check_history_offset(int32_t& offset, int32_t file_size)
{
    // The stride is 18 + 4 = 22 bytes. In a 100-byte file offset 44 is entry 2, while 45 is off
    // the grid and 110 is past the end, so both become -1 in the caller's variable too.
    const int32_t stride = PLAYING_HISTORY_ENTRY_SIZE + 4;
    if (offset < 0 || offset >= file_size || offset % stride != 0) {
        offset = -1;
        return -1;
    }
    return offset / stride;
}

// [SECTION] The club attendance setters
//
// Each change is a step of the history and marks the database modified,
// like every other field the pages edit.

DEFINE_FIELD_SETTER(club_minimum_attendance, CLUB, &record, holder.minimum_attendance,
    holder.minimum_attendance = value, LONG_KIND, CLAMP_TO(0, MOST_ATTENDANCE), UNCHANGED_TRUE, UNDO_YES)
DEFINE_FIELD_SETTER(club_maximum_attendance, CLUB, &record, holder.maximum_attendance,
    holder.maximum_attendance = value, LONG_KIND, CLAMP_TO(0, MOST_ATTENDANCE), UNCHANGED_TRUE, UNDO_YES)
DEFINE_FIELD_SETTER(club_average_attendance, CLUB, &record, holder.average_attendance,
    holder.average_attendance = value, LONG_KIND, CLAMP_TO(0, MOST_ATTENDANCE), UNCHANGED_TRUE, UNDO_YES)
