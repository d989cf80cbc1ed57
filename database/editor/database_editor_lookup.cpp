/*
 * Finds the records that refer to a given person, club, competition or award by scanning whole
 * tables. The queries pass a record class, a table type and a match test to one of two shared
 * walks: one stops at the first match and gives its index or -1, the other gathers all matches in
 * table order. Most club queries first turn the club into its type 0 team, since that is what the
 * records point at. No result is cached, so an index or list describes the table only as it stood
 * at the call.
 */
#include "database/editor/database_editor.h"

#include "database/code/records/clubs/club.h"
#include "database/code/database.h"
#include "database/code/database_table.h"
#include "database/code/files/histories.h"
#include "database/code/record_types.h"
#include "database/code/records/clubs/stadium_change.h"
#include "database/code/files/starting_data.h"
#include "database/code/records/clubs/team.h"
#include "database/code/records/clubs/team_base.h"

// The sub-records of persons, clubs, competitions and awards live in flat
// tables; these walks find them. Empty slots (records deleted since the
// last save) are passed over.

template <typename RECORD_CLASS, typename MATCHES>
static int32_t find_first_index(int32_t record_type, MATCHES matches)
{
    const DATABASE* database = get_database();
    // A missing database and a missing table both end up as null here, so one test below covers
    // the two.
    const DATABASE_TABLE_BASE* table = database ? database->get_table(record_type) : nullptr;
    if (!table)
        return -1;
    // The index returned is the slot number, empty slots counted: with slot 0 empty and the match
    // in slot 1, the result is 1. Of several matches the lowest slot wins.
    for (int32_t i = 0; i < table->get_count(); ++i) {
        // The cast gives null both for an empty slot and for a record of another class, so the
        // matcher only sees a real RECORD_CLASS.
        const auto* record = dynamic_cast<const RECORD_CLASS*>(table->get_record(i));
        if (record && matches(*record))
            return i;
    }
    return -1;
}

// The vector holds the table's own record pointers, not copies, so a change made through one
// changes the table's record.
template <typename RECORD_CLASS, typename MATCHES>
static std::vector<DATABASE_RECORD*> find_all(int32_t record_type, MATCHES matches)
{
    std::vector<DATABASE_RECORD*> found;
    const DATABASE* database = get_database();
    const DATABASE_TABLE_BASE* table = database ? database->get_table(record_type) : nullptr;
    if (!table)
        return found;
    for (int32_t i = 0; i < table->get_count(); ++i) {
        DATABASE_RECORD* record = table->get_record(i);
        const auto* typed = dynamic_cast<const RECORD_CLASS*>(record);
        if (typed && matches(*typed))
            found.push_back(record);
    }
    return found;
}

// The team of type 0 of a club, which club-level sub-records name; null for
// no club or a club without one.
static const DATABASE_RECORD* first_team_of(const DATABASE_RECORD* club)
{
    // A record that is not a CLUB also gives null here, as a null club does.
    const auto* container = dynamic_cast<const CLUB*>(club);
    return container ? container->find_team_by_type(0) : nullptr;
}

// [SECTION] Index finders

template <typename RECORD_CLASS>
static int32_t find_person_sub_record(int32_t record_type, const DATABASE_RECORD* person)
{
    // A null person would otherwise equal the empty person of an unassigned record and find that.
    if (!person)
        return -1;
    // Persons are compared by pointer, so only the very same record object matches.
    return find_first_index<RECORD_CLASS>(
        record_type, [&](const RECORD_CLASS& record) { return record.person.get() == person; });
}

int32_t DATABASE_EDITOR::find_starting_injury_index(const DATABASE_RECORD* person) const
{
    return find_person_sub_record<STARTING_INJURY>(RECORD_TYPE_STARTING_INJURY, person);
}

int32_t DATABASE_EDITOR::find_starting_confidence_index(const DATABASE_RECORD* person) const
{
    return find_person_sub_record<STARTING_CONFIDENCE>(RECORD_TYPE_STARTING_CONFIDENCE, person);
}

int32_t DATABASE_EDITOR::find_starting_future_transfer_index(const DATABASE_RECORD* person) const
{
    return find_person_sub_record<STARTING_FUTURE_TRANSFER>(RECORD_TYPE_STARTING_FUTURE_TRANSFER, person);
}

int32_t DATABASE_EDITOR::find_starting_loan_index(const DATABASE_RECORD* person) const
{
    return find_person_sub_record<STARTING_LOAN>(RECORD_TYPE_STARTING_LOAN, person);
}

int32_t DATABASE_EDITOR::find_starting_ban_index(const DATABASE_RECORD* person) const
{
    return find_person_sub_record<STARTING_BAN>(RECORD_TYPE_STARTING_BAN, person);
}

int32_t DATABASE_EDITOR::find_starting_retirement_index(const DATABASE_RECORD* person) const
{
    if (!person)
        return -1;
    // This record keeps the person's id instead of a pointer, so the shared person lookup cannot
    // serve it.
    const int32_t id = person->get_unique_id();
    return find_first_index<STARTING_RETIREMENT>(
        RECORD_TYPE_STARTING_RETIREMENT, [&](const STARTING_RETIREMENT& record) { return record.person_id == id; });
}

int32_t DATABASE_EDITOR::find_starting_club_debt_index(const DATABASE_RECORD* club) const
{
    const DATABASE_RECORD* team = first_team_of(club);
    if (!team)
        return -1;
    // The lender byte 0 marks the club's own starting debt, the one entry
    // the finance page edits.
    return find_first_index<STARTING_CLUB_DEBT>(RECORD_TYPE_STARTING_CLUB_DEBT,
        [&](const STARTING_CLUB_DEBT& debt) { return debt.lender == 0 && debt.team.get() == team; });
}

static int32_t find_stadium_change_index(const DATABASE_RECORD* club, uint8_t change_type)
{
    // Without a type 0 team the search stops: a null team would match changes that have no team.
    const DATABASE_RECORD* team = first_team_of(club);
    if (!team)
        return -1;
    // Both change types share one table, so the type must match as well as the team.
    return find_first_index<STADIUM_CHANGE>(RECORD_TYPE_STADIUM_CHANGE, [&](const STADIUM_CHANGE& change) {
        return change.get_change_type() == change_type && change.get_team() == team;
    });
}

int32_t DATABASE_EDITOR::find_stadium_change_type1_index(const DATABASE_RECORD* club) const
{
    return find_stadium_change_index(club, 1);
}

int32_t DATABASE_EDITOR::find_stadium_change_type2_index(const DATABASE_RECORD* club) const
{
    return find_stadium_change_index(club, 2);
}

// [SECTION] List queries

std::vector<DATABASE_RECORD*> DATABASE_EDITOR::find_referring_records(const DATABASE_RECORD* competition) const
{
    if (!competition)
        return {};
    return find_all<COMP_HISTORY>(
        RECORD_TYPE_COMP_HISTORY, [&](const COMP_HISTORY& history) { return history.get_comp() == competition; });
}

std::vector<DATABASE_RECORD*> DATABASE_EDITOR::find_award_history_records(const DATABASE_RECORD* award) const
{
    if (!award)
        return {};
    return find_all<PERSON_AWARD_HISTORY>(RECORD_TYPE_PERSON_AWARD_HISTORY,
        [&](const PERSON_AWARD_HISTORY& history) { return history.get_award() == award; });
}

// Complements find_starting_club_debt_index: it takes the debts with a non-zero lender, and of any
// team of the club. With lenders 0 and 5 on the type 0 team and 7 on another, it returns the last
// two.
std::vector<DATABASE_RECORD*> DATABASE_EDITOR::find_club_debt_records(const DATABASE_RECORD* club) const
{
    if (!club)
        return {};
    return find_all<STARTING_CLUB_DEBT>(RECORD_TYPE_STARTING_CLUB_DEBT, [&](const STARTING_CLUB_DEBT& debt) {
        // The owning club is read only once the cast has proved there is a team.
        const auto* team = dynamic_cast<const TEAM_BASE*>(debt.team.get());
        return debt.lender != 0 && team && team->get_club() == club;
    });
}

std::vector<DATABASE_RECORD*> DATABASE_EDITOR::find_club_history_records(const DATABASE_RECORD* club) const
{
    // Histories of the club's other teams are not returned.
    const DATABASE_RECORD* team = first_team_of(club);
    if (!team)
        return {};
    return find_all<STARTING_CLUB_HISTORY>(RECORD_TYPE_STARTING_CLUB_HISTORY,
        [&](const STARTING_CLUB_HISTORY& history) { return history.team.get() == team; });
}
