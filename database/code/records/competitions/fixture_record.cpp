/*
 * Represents a match between two teams on a date and keeps a table of such matches with the newest
 * last. The record refuses properties and streaming by answering false, and its name text is built
 * from its two teams. The table searches by team and day from the end backwards, and adding goes
 * through that search first, so a match met again refreshes or replaces the entry found. The table
 * owns its fixtures, while a fixture only points at its teams.
 */
#include "database/code/records/competitions/fixture_record.h"

#include "database/code/references/database_record_reference.h"
#include "database/code/record_types.h"
#include "tqos/text/string.h"

// [SECTION] FIXTURE_RECORD

FIXTURE_RECORD::FIXTURE_RECORD(DATABASE_RECORD* first_team, DATABASE_RECORD* second_team, const TQ_DATE& date)
    : teams { first_team, second_team }
    , date(date)
{
}

int32_t FIXTURE_RECORD::get_record_type() const
{
    return RECORD_TYPE_FIXTURE;
}

void FIXTURE_RECORD::add_display_references(TYPED_LIST&) const { }

DATABASE_RECORD_REFERENCE& FIXTURE_RECORD::make_reference(DATABASE_RECORD_REFERENCE& reference) const
{
    return reference;
}

bool FIXTURE_RECORD::collect_ancestor_entries(TYPED_VALUE&) const
{
    return false;
}

bool FIXTURE_RECORD::get_property(PROPERTY_CODE, TYPED_VALUE&) const
{
    return false;
}

bool FIXTURE_RECORD::set_property(PROPERTY_CODE, const TYPED_VALUE&)
{
    return false;
}

bool FIXTURE_RECORD::write(OUTPUT_STREAM&) const
{
    return false;
}

bool FIXTURE_RECORD::read(INPUT_STREAM&)
{
    return false;
}

bool FIXTURE_RECORD::get_name_text(STRING& out, const char*) const
{
    // The option is ignored: the template fixes the short form for both teams.
    out.assign_translated("<%team#1-short> v <%team#2-short>");
    for (int16_t side = 0; side < 2; ++side) {
        if (teams[side])
            out.substitute_client(int16_t(side + 1), teams[side], NO_LINK_KIND, "team");
        else
            out.substitute_string(int16_t(side + 1), STRING(), nullptr, "team");
    }
    return false;
}

DATABASE_RECORD* FIXTURE_RECORD::get_team(int32_t side) const
{
    // The range test comes before the array access, so any other side gives null.
    return side == 0 || side == 1 ? teams[side] : nullptr;
}

void FIXTURE_RECORD::set_team(int32_t side, DATABASE_RECORD* team)
{
    if (side == 0 || side == 1)
        teams[side] = team;
}

int32_t FIXTURE_RECORD::get_tail_value(int32_t which) const
{
    return which >= 0 && which < TAIL_VALUE_COUNT ? tail_values[which] : 0;
}

void FIXTURE_RECORD::set_tail_value(int32_t which, int32_t value)
{
    if (which >= 0 && which < TAIL_VALUE_COUNT)
        tail_values[which] = value;
}

// Teams, date and kind are left alone; only what may change between two meetings of the same match
// is taken.
void FIXTURE_RECORD::copy_tail_from(const FIXTURE_RECORD& other)
{
    for (int32_t i = 0; i < TAIL_VALUE_COUNT; ++i)
        tail_values[i] = other.tail_values[i];
    tail_byte = other.tail_byte;
}

bool FIXTURE_RECORD::is_match_of(const DATABASE_RECORD* team, const TQ_SHORT_DATE& day) const
{
    // A missing team matches nothing: a search must never find every
    // fixture of a day because both sides are empty.
    if (!team)
        return false;
    // The cast compares only the short date part, so two fixtures that differ elsewhere in their
    // full dates can still be on the same day.
    return static_cast<const TQ_SHORT_DATE&>(date) == day && (teams[0] == team || teams[1] == team);
}

// [SECTION] FIXTURE_TABLE

FIXTURE_RECORD* FIXTURE_TABLE::find_fixture(const DATABASE_RECORD* team, const TQ_SHORT_DATE& day,
    int32_t* position) const
{
    // Set before the search, so a caller's old position cannot pass for a result. An empty table
    // starts at -1 and skips the loop.
    if (position)
        *position = -1;
    for (int32_t i = get_count() - 1; i >= 0; --i) {
        FIXTURE_RECORD* fixture = data[i];
        if (!fixture || !fixture->is_match_of(team, day))
            continue;
        if (position)
            *position = i;
        return fixture;
    }
    return nullptr;
}

// The caller must go on with the returned pointer, since the one passed in may have been deleted.
FIXTURE_RECORD* FIXTURE_TABLE::add_fixture(FIXTURE_RECORD* fixture)
{
    if (!fixture)
        return nullptr;
    int32_t position = -1;
    // The first team may be on either side of the entry found. A fixture without a first team
    // finds nothing and is appended.
    FIXTURE_RECORD* held = find_fixture(fixture->get_team(0), fixture->get_date(), &position);
    if (held && held->get_kind() == fixture->get_kind()) {
        held->copy_tail_from(*fixture);
        // Only two entries trade places: refreshing A in A, B, C gives C, B, A.
        swap_elements(position, get_count() - 1);
        delete fixture;
        return held;
    }
    // The old entry is deleted here, so pointers to it end. Replacing A in A, B, C gives B, C and
    // then the new fixture.
    if (held)
        remove(position, /*delete_removed=*/true, /*keep_order=*/true);
    add(fixture);
    return fixture;
}

// [SECTION] The one definition of FIXTURE_TABLE's list (the levels' KIND
// empty: an explicit instantiation without `extern`)

TQ_ARRAY_LEVEL(, int32_t, FIXTURE_RECORD*);
TQ_BASE_DEL_ARRAY_LEVEL(, int32_t, FIXTURE_RECORD*);
// The step of 50 and the index type must agree with the header's extern declaration and with the
// base class of FIXTURE_TABLE.
TQ_DEL_STEP_ARRAY_LEVELS(, int32_t, 50, FIXTURE_RECORD*);
