/*
 * Keeps a person's relationships in two lists, a main one with a fixed limit and a secondary one
 * without, and reads, links, searches and edits them. Entries come from the stream first and are
 * then linked to their records, and most searches go by type and target together. What an entry's
 * level means depends on its type: a strength of liking or disliking, or the key of a team entry.
 * Liking and disliking of one target are set off against each other as they change. Pointers
 * handed out point into the lists, so adding or removing entries can make them stale.
 */
#include "database/code/records/people/person_relationships.h"

#include "database/code/records/clubs/club.h"
#include "database/code/database_record.h"
#include "database/code/records/people/person.h"
#include "database/code/records/stored_fields.h"
#include "database/code/records/clubs/team_base.h"
#include "tqos/system/error_report.h"
#include "tqos/system/stream.h"

#include <algorithm>

bool PERSON_RELATIONSHIPS::is_club_bound_type(uint8_t type)
{
    // The ranges include both ends, and the gaps count: 37, 44, 83 and 84 are not club-bound.
    // remove_club_bound_entries deletes whatever this accepts, so widening a range deletes more
    // entries.
    return (type >= 16 && type <= 20) || type == 30 || type == 36 || (type >= 38 && type <= 43)
        || (type >= 45 && type <= 48) || (type >= 80 && type <= 82) || (type >= 85 && type <= 88);
}

RELATIONSHIP* PERSON_RELATIONSHIPS::get_entry(int32_t index)
{
    return index >= 0 && index < get_count() ? &entries[size_t(index)] : nullptr;
}

const RELATIONSHIP* PERSON_RELATIONSHIPS::get_entry(int32_t index) const
{
    return index >= 0 && index < get_count() ? &entries[size_t(index)] : nullptr;
}

RELATIONSHIP* PERSON_RELATIONSHIPS::get_secondary_entry(int32_t index)
{
    return index >= 0 && index < get_secondary_count() ? &secondary_entries[size_t(index)] : nullptr;
}

const RELATIONSHIP* PERSON_RELATIONSHIPS::get_secondary_entry(int32_t index) const
{
    return index >= 0 && index < get_secondary_count() ? &secondary_entries[size_t(index)] : nullptr;
}

// [SECTION] Stream body and linking

namespace {

// One of the list's counted runs of entries, each read or written whole as
// its own block. Reading adds to what the list holds; a count above `most`
// is a damaged file, and reading on would leave the stream out of step.
template <typename COUNT, typename FIELDS>
bool transfer_entries(FIELDS& fields, std::vector<RELATIONSHIP>& list, int64_t most)
{
    if constexpr (!FIELDS::READING) {
        // The cast cuts the size to the width of the count, so the main list must fit in a byte.
        // has_room keeps additions within that.
        if (!fields(COUNT(list.size())))
            return false;
        for (const RELATIONSHIP& entry : list)
            if (!entry.write_to_stream(fields.stream()))
                return false;
        return true;
    } else {
        COUNT count = 0;
        if (!fields(count))
            return false;
        // Compared in 64 bits, so that a full 32-bit count is not taken for a negative number.
        if (int64_t(count) > most) {
            report_error_text(/*warning=*/true, "Relationship list: the entry count is damaged.", NO_ERROR_CODE);
            return false;
        }
        // A byte's count is sized at once: growing entry by entry costs a
        // person with two or three relationships as many allocations. A
        // wider count could ask for memory the stream cannot fill.
        if constexpr (sizeof(COUNT) == 1)
            list.reserve(list.size() + count);
        for (int64_t i = 0; i < int64_t(count); ++i) {
            RELATIONSHIP entry;
            // Entries read before a failure stay in the list; the caller learns of it only through
            // the false answer.
            if (!entry.read_from_stream(fields.stream()))
                return false;
            list.push_back(entry);
        }
        return true;
    }
}

// The level of the first entry for the target that is of either type: as
// it stands for the liking type, negated for the disliking one; 0 without
// one.
int32_t opinion_in(const std::vector<RELATIONSHIP>& list, const DATABASE_RECORD* target, uint8_t liking_type,
    uint8_t disliking_type)
{
    // The first entry of either type decides, and later ones for the same target are not added in.
    // A disliking entry of level 80 gives -80.
    for (const RELATIONSHIP& entry : list) {
        if (entry.get_target() != target)
            continue;
        if (entry.type == liking_type)
            return entry.level;
        if (entry.type == disliking_type)
            return -entry.level;
    }
    return 0;
}

} // namespace

// The stream order is the main list, the secondary list, then the legacy byte, and a failed part
// stops the rest. Older files hold only the main list, so their secondary entries and legacy byte
// are picked out of it after reading. The body is defined here, so the instantiations below are
// what other sources link against.
template <typename FIELDS>
bool PERSON_RELATIONSHIPS::transfer_fields(FIELDS& fields)
{
    // The count is a signed byte: 128 and more is no count this list can
    // have been written with.
    if (!transfer_entries<uint8_t>(fields, entries, MAXIMUM_COUNT))
        return false;
    if (!fields.has(FIRST_VERSION_WITH_SECONDARY_LIST)) {
        move_old_entries_out();
        return true;
    }
    return transfer_entries<uint32_t>(fields, secondary_entries, UINT32_MAX) && fields(legacy_byte);
}

// A person's field list reads and writes the list as one of its parts.
template bool PERSON_RELATIONSHIPS::transfer_fields(RECORD_READER&);
template bool PERSON_RELATIONSHIPS::transfer_fields(RECORD_WRITER&);

void PERSON_RELATIONSHIPS::move_old_entries_out()
{
    // Going backwards makes removal by swapping work: the entry moved into the gap comes from the
    // end and has already been looked at. With four entries and a removal at 1, the entry from 3
    // lands at 1 and the walk goes on at 0. The moved entries end up in reverse order, and of
    // several legacy entries the one that stood first sets the byte.
    for (int32_t i = get_count() - 1; i >= 0; --i) {
        const RELATIONSHIP& entry = entries[size_t(i)];
        if (entry.type == TYPE_SECONDARY_CLUB || entry.type == TYPE_SECONDARY_RECORD) {
            secondary_entries.push_back(entry);
            remove_at_by_swapping(i);
        } else if (entry.type == TYPE_LEGACY) {
            legacy_byte = int8_t(entry.extra);
            remove_at_by_swapping(i);
        }
    }
}

bool PERSON_RELATIONSHIPS::read_from_stream(INPUT_STREAM& stream, uint16_t file_version)
{
    // The file version given here decides whether a secondary list is expected. The lists are not
    // emptied first, so entries read are added to those already held.
    RECORD_READER reader(stream, file_version);
    return transfer_fields(reader);
}

bool PERSON_RELATIONSHIPS::write_to_stream(OUTPUT_STREAM& stream) const
{
    RECORD_WRITER writer(stream);
    return write_fields(*this, writer);
}

void PERSON_RELATIONSHIPS::prefetch_entries() const
{
    constexpr size_t CACHE_LINE_SIZE = 64;
    for (const std::vector<RELATIONSHIP>* list : { &entries, &secondary_entries }) {
        const char* first = reinterpret_cast<const char*>(list->data());
        const size_t size = list->size() * sizeof(RELATIONSHIP);
        for (size_t offset = 0; offset < size; offset += CACHE_LINE_SIZE)
            __builtin_prefetch(first + offset);
        // The steps start at the data, which need not begin on a cache line, so the last byte may
        // lie on a line that no step touched. With 100 bytes starting 60 bytes into a line, the
        // steps reach two lines and the last byte is on a third.
        if (size > 0)
            __builtin_prefetch(first + size - 1);
    }
}

// This reads the entries themselves to find their targets, so it gains most when prefetch_entries
// has run a little earlier. Entries of a plain value kind are passed over.
void PERSON_RELATIONSHIPS::prefetch_targets() const
{
    for (const std::vector<RELATIONSHIP>* list : { &entries, &secondary_entries })
        for (const RELATIONSHIP& entry : *list)
            if (!RELATIONSHIP::is_plain_value_kind(entry.target_kind))
                entry.target.prefetch_for_write();
}

bool PERSON_RELATIONSHIPS::link_references(const DATABASE* database)
{
    // An entry whose target is gone stays, without a target.
    for (RELATIONSHIP& entry : entries)
        entry.link_references(database);
    for (RELATIONSHIP& entry : secondary_entries)
        entry.link_references(database);
    return true;
}

// [SECTION] Adding

bool PERSON_RELATIONSHIPS::has_room(const char* what) const
{
    // The test comes before the addition, so the 127th entry still fits and the next is refused
    // with a warning. The caller's word goes into the message.
    if (get_count() < MAXIMUM_COUNT)
        return true;
    STRING message = "Relationship list is full (127 entries): the ";
    message += what;
    message += " was not added.";
    report_error(/*warning=*/true, &message, NO_ERROR_CODE);
    return false;
}

// Does not look for an existing entry with the same type and target, so callers that want only one
// must search first. The extra byte is not set here; callers that need it write it to
// entries.back() after a true answer.
bool PERSON_RELATIONSHIPS::add_entry(DATABASE_RECORD* target, uint8_t type, int8_t level, uint8_t kind)
{
    if (!has_room("relationship"))
        return false;
    RELATIONSHIP entry;
    entry.set_target(target, kind);
    entry.type = type;
    entry.level = level;
    entries.push_back(entry);
    return true;
}

bool PERSON_RELATIONSHIPS::add_team_entry(TEAM_BASE* team, int8_t level, int32_t flag)
{
    // Only a flag of exactly 1 gives TYPE_TEAM. get_team_entry reports the two types back as 1 and
    // 16.
    return add_entry(team, flag == 1 ? TYPE_TEAM : TYPE_OTHER_TEAM, level, RELATIONSHIP::KIND_TEAM);
}

bool PERSON_RELATIONSHIPS::add_default_entry()
{
    return add_entry(nullptr, TYPE_DEFAULT, 100, RELATIONSHIP::KIND_NONE);
}

bool PERSON_RELATIONSHIPS::add_secondary_entry(const RELATIONSHIP& entry)
{
    // No limit is tested, as this list is stored with a 32-bit count.
    secondary_entries.push_back(entry);
    return true;
}

// [SECTION] Queries

RELATIONSHIP* PERSON_RELATIONSHIPS::find_by_type(uint8_t type)
{
    for (RELATIONSHIP& entry : entries)
        if (entry.type == type)
            return &entry;
    return nullptr;
}

const RELATIONSHIP* PERSON_RELATIONSHIPS::find_by_type(uint8_t type) const
{
    // The search changes nothing, so dropping const here only lets both forms share one loop.
    return const_cast<PERSON_RELATIONSHIPS*>(this)->find_by_type(type);
}

RELATIONSHIP* PERSON_RELATIONSHIPS::find(uint8_t type, const DATABASE_RECORD* target)
{
    const int32_t index = index_of(type, target);
    return index < 0 ? nullptr : &entries[size_t(index)];
}

const RELATIONSHIP* PERSON_RELATIONSHIPS::find(uint8_t type, const DATABASE_RECORD* target) const
{
    return const_cast<PERSON_RELATIONSHIPS*>(this)->find(type, target);
}

int32_t PERSON_RELATIONSHIPS::index_of(uint8_t type, const DATABASE_RECORD* target) const
{
    // Type and target must both match, and the first match wins. A null target finds an entry of
    // that type that has no target. The -1 for no match can go straight to remove_at, which
    // ignores it.
    for (int32_t i = 0; i < get_count(); ++i) {
        const RELATIONSHIP& entry = entries[size_t(i)];
        if (entry.type == type && entry.get_target() == target)
            return i;
    }
    return -1;
}

int32_t PERSON_RELATIONSHIPS::get_level(uint8_t type, const DATABASE_RECORD* target) const
{
    const RELATIONSHIP* entry = find(type, target);
    // An entry with level 0 and a missing entry give the same answer; use find to tell them apart.
    return entry ? entry->level : 0;
}

int32_t PERSON_RELATIONSHIPS::get_club_opinion(const DATABASE_RECORD* club) const
{
    return opinion_in(entries, club, TYPE_FAVOURITE_CLUB, TYPE_DISLIKED_CLUB);
}

int32_t PERSON_RELATIONSHIPS::get_staff_opinion(const DATABASE_RECORD* person) const
{
    return opinion_in(entries, person, TYPE_FAVOURITE_STAFF, TYPE_DISLIKED_STAFF);
}

DATABASE_RECORD* PERSON_RELATIONSHIPS::get_team_entry(int32_t n, int32_t* out_kind) const
{
    int32_t seen = 0;
    for (const RELATIONSHIP& entry : entries) {
        if (entry.type != TYPE_TEAM && entry.type != TYPE_OTHER_TEAM)
            continue;
        // The count covers both team types together and starts at 0. A negative or too large n
        // gives null and leaves out_kind unwritten, whereas null with out_kind written means an
        // entry without a target.
        if (seen++ == n) {
            if (out_kind)
                *out_kind = entry.type == TYPE_TEAM ? 1 : 16;
            return entry.get_target();
        }
    }
    return nullptr;
}

int32_t PERSON_RELATIONSHIPS::count_team_entries() const
{
    return int32_t(std::count_if(entries.begin(), entries.end(),
        [](const RELATIONSHIP& entry) { return entry.type == TYPE_TEAM || entry.type == TYPE_OTHER_TEAM; }));
}

bool PERSON_RELATIONSHIPS::holds_nationality_id(int32_t unique_id) const
{
    for (const RELATIONSHIP& entry : entries) {
        const DATABASE_RECORD* target = entry.get_target();
        // Compares the unique id rather than the record, so the caller needs no nation record at
        // hand.
        if (entry.is_nationality() && target && target->get_unique_id() == unique_id)
            return true;
    }
    return false;
}

// [SECTION] Removing

void PERSON_RELATIONSHIPS::remove_entry(const RELATIONSHIP* entry)
{
    // Only a pointer into the main list gives a valid index below. Null, or a pointer into the
    // secondary list, is ignored.
    if (entries.empty() || entry < entries.data() || entry >= entries.data() + entries.size())
        return;
    remove_at(int32_t(entry - entries.data()));
}

void PERSON_RELATIONSHIPS::remove_at(int32_t index)
{
    if (index < 0 || index >= get_count())
        return;
    // Keeps the order of the remaining entries, which searches for the first match depend on. The
    // indices after the removed one drop by one.
    entries.erase(entries.begin() + index);
}

void PERSON_RELATIONSHIPS::remove_at_by_swapping(int32_t index)
{
    if (index < 0 || index >= get_count())
        return;
    // Cheaper than erasing, because nothing is shifted, but the last entry takes the freed place
    // and the order changes. Removing the last entry just copies it onto itself before the pop.
    entries[size_t(index)] = entries.back();
    entries.pop_back();
}

void PERSON_RELATIONSHIPS::remove_secondary_at_by_swapping(int32_t index)
{
    if (index < 0 || index >= get_secondary_count())
        return;
    secondary_entries[size_t(index)] = secondary_entries.back();
    secondary_entries.pop_back();
}

void PERSON_RELATIONSHIPS::remove_disliked_staff(const DATABASE_RECORD* person)
{
    remove_at(index_of(TYPE_DISLIKED_STAFF, person));
}

void PERSON_RELATIONSHIPS::remove_club_bound_entries()
{
    // Walks backwards because remove_at shifts later entries down; those have already been tested,
    // so none is skipped.
    for (int32_t i = get_count() - 1; i >= 0; --i)
        if (is_club_bound_type(entries[size_t(i)].type))
            remove_at(i);
}

// [SECTION] Keyed team entries

bool PERSON_RELATIONSHIPS::find_team_key_entry(const DATABASE_RECORD* team, int8_t key, RELATIONSHIP** out)
{
    // Cleared first, so that after a miss the caller finds null and not an old pointer.
    if (out)
        *out = nullptr;
    for (int32_t i = get_count() - 1; i >= 0; --i) {
        RELATIONSHIP& entry = entries[size_t(i)];
        if (entry.is_team_key_entry() && entry.level == key && entry.get_target() == team) {
            if (out)
                *out = &entry;
            // The answer tells whether the type is 25 or 26, not whether an entry was found: an
            // entry of another type is still handed out through the pointer along with false. The
            // search runs from the end, so the latest match wins.
            return entry.type == 25 || entry.type == 26;
        }
    }
    return false;
}

void PERSON_RELATIONSHIPS::set_team_key_entry(TEAM_BASE* team, int8_t key, uint8_t type, uint8_t extra)
{
    RELATIONSHIP* found = nullptr;
    // The result is ignored on purpose, since a match of any type is to be overwritten. Reusing it
    // keeps one entry for the team and key; otherwise a new one is added with the key in its
    // level, and nothing changes if the list is full.
    find_team_key_entry(team, key, &found);
    if (found) {
        found->type = type;
        found->set_target(team, RELATIONSHIP::KIND_TEAM);
        found->extra = extra;
        return;
    }
    if (add_entry(team, type, key, RELATIONSHIP::KIND_TEAM))
        entries.back().extra = extra;
}

void PERSON_RELATIONSHIPS::release_team_key_entries(const DATABASE_RECORD* team, int8_t key, int8_t mode)
{
    for (int32_t i = get_count() - 1; i >= 0; --i) {
        RELATIONSHIP& entry = entries[size_t(i)];
        // A null team matches the key for all teams.
        if (!entry.is_team_key_entry() || entry.level != key || (team && entry.get_target() != team))
            continue;
        // Mode -1 deletes the entries; any other mode keeps them and only changes their type.
        if (mode == -1)
            remove_at(i);
        else
            entry.type = TYPE_KEY_RELEASED;
    }
}

// [SECTION] Liking changes

void PERSON_RELATIONSHIPS::change_liking(DATABASE_RECORD* target, uint8_t kind, uint8_t own_type,
    uint8_t opposite_type, int8_t amount, bool keep_note, uint8_t note)
{
    // Without keep_note a new entry stores 0, and an existing entry keeps the extra byte it has.
    const uint8_t stored_note = keep_note ? note : 0;
    int32_t own = index_of(own_type, target);
    int32_t opposite = index_of(opposite_type, target);
    if (own >= 0) {
        RELATIONSHIP& entry = entries[size_t(own)];
        // The sum is taken in a wider type before the cap: 90 plus 60 is 150, which does not fit
        // in a signed byte, and is stored as 100.
        entry.level = int8_t(std::min<int16_t>(int16_t(entry.level + amount), 100));
        if (keep_note)
            entry.extra = note;
        if (opposite < 0)
            return;
        // Both levels are copied before any removal, since erasing shifts entries and could leave
        // the reference naming another one.
        const int8_t own_level = entry.level;
        const int8_t opposite_level = entries[size_t(opposite)].level;
        if (own_level == opposite_level) {
            // The later index first, so that the earlier stays where it is.
            remove_at(std::max(own, opposite));
            remove_at(std::min(own, opposite));
        } else if (own_level <= opposite_level) {
            // The weaker side is taken off the stronger one and removed. An own level of 30
            // against 50 leaves the opposite at 20, while 70 against 50 leaves the own entry at
            // 20.
            entries[size_t(opposite)].level = int8_t(opposite_level - own_level);
            remove_at(own);
        } else {
            entry.level = int8_t(own_level - opposite_level);
            remove_at(opposite);
        }
        return;
    }
    if (opposite < 0) {
        // Past this limit a new liking is dropped without a report, unlike the warning that
        // add_entry gives when the list is full.
        if (get_count() > LIKING_ADD_LIMIT)
            return;
        if (add_entry(target, own_type, amount, kind))
            entries.back().extra = stored_note;
        return;
    }
    // With no own entry the amount first wears down the opposite one. From an opposite level of
    // 50, an amount of 20 leaves 30, an amount of 50 leaves neither entry, and an amount of 70
    // replaces it with an own entry of 20.
    const int32_t remainder = int32_t(entries[size_t(opposite)].level) - amount;
    if (remainder > 0) {
        entries[size_t(opposite)].level = int8_t(remainder);
        return;
    }
    // The new entry is added while the opposite one still counts towards the limit. If it is
    // refused, the opposite entry is removed all the same.
    if (remainder < 0 && get_count() <= LIKING_ADD_LIMIT && add_entry(target, own_type, int8_t(-remainder), kind))
        entries.back().extra = stored_note;
    opposite = index_of(opposite_type, target);
    remove_at(opposite);
}

void PERSON_RELATIONSHIPS::add_favourite_club(CLUB* club, int8_t amount, uint8_t note)
{
    // The note is passed on but not stored, because keep_note is false.
    change_liking(club, RELATIONSHIP::KIND_CLUB, TYPE_FAVOURITE_CLUB, TYPE_DISLIKED_CLUB, amount,
        /*keep_note=*/false, note);
}

void PERSON_RELATIONSHIPS::add_disliked_club(CLUB* club, int8_t amount, uint8_t note)
{
    // The same call with the two types exchanged, so disliking a favourite club first lowers the
    // liking.
    change_liking(club, RELATIONSHIP::KIND_CLUB, TYPE_DISLIKED_CLUB, TYPE_FAVOURITE_CLUB, amount,
        /*keep_note=*/false, note);
}

void PERSON_RELATIONSHIPS::add_favourite_staff(PERSON* person, int8_t amount, uint8_t note)
{
    change_liking(person, RELATIONSHIP::KIND_PERSON, TYPE_FAVOURITE_STAFF, TYPE_DISLIKED_STAFF, amount,
        /*keep_note=*/false, note);
}

void PERSON_RELATIONSHIPS::add_disliked_staff(PERSON* person, int8_t amount, uint8_t note)
{
    // Of the four liking calls only this one keeps the note, and it replaces the note of an
    // existing entry too.
    change_liking(person, RELATIONSHIP::KIND_PERSON, TYPE_DISLIKED_STAFF, TYPE_FAVOURITE_STAFF, amount,
        /*keep_note=*/true, note);
}
