#include "database/editor/setters/starting_data_setter_list.h"

#include "database/code/records/clubs/club.h"
#include "database/code/records/world/injury.h"
#include "database/code/files/starting_data.h"
#include "database/code/records/clubs/team.h"
#include "database/code/records/clubs/team_base.h"
#include "database/editor/field_setter.h"
#include "database/editor/setters/flag_bit_fields.h"

namespace {

using CLUB_REFERENCE = RECORD_KIND<CLUB, RECORD_TYPE_CLUB>;
using INJURY_TABLE_REFERENCE = RECORD_KIND<DATABASE_RECORD, RECORD_TYPE_INJURY>;

// A date with its time of day, compared as typed values: a stored date
// (no time) differs from the same day entered with a time. The time is
// dropped when the date is stored.
struct TIMED_DATE_KIND {
    using TYPE = TQ_DATE;
    static TYPE read(const TYPED_VALUE& value) { return value.as_date(); }
    static TYPED_VALUE* copy(const TYPE& value) { return new TYPED_VALUE(value); }
    static bool same(const TYPE& a, const TYPE& b) { return TYPED_VALUE(a) == TYPED_VALUE(b); }
};

// The club a starting record's team belongs to; none without a team or
// for a team of a nation.
CLUB* club_of_team(const STORED_REFERENCE& team)
{
    const TEAM_BASE* base = dynamic_cast<const TEAM_BASE*>(team.get());
    return base ? base->get_club() : nullptr;
}

// A club is stored as its first team; none for no club or a club without
// teams.
DATABASE_RECORD* first_team_of(const CLUB* club)
{
    if (!club || club->get_team_count() <= 0)
        return nullptr;
    return club->get_team(0);
}

} // namespace

STARTING_DATA_FIELD_ROWS(DEFINE_FIELD_SETTER)
