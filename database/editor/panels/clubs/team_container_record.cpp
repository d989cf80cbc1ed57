/*
 * Keeps an untyped record pointer as a club or a nation: set tries both casts and gives null to
 * the slot that does not match, so no earlier record lingers, and get asks the club slot before
 * the nation's.
 */
#include "database/editor/panels/clubs/team_container_record.h"

#include "database/code/records/clubs/club.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/record_types.h"
#include "tqos/properties/typed_value.h"

TEAM_CONTAINER_RECORD::TEAM_CONTAINER_RECORD() : club(RECORD_TYPE_CLUB), nation(RECORD_TYPE_NATION) { }

void TEAM_CONTAINER_RECORD::set(const TYPED_VALUE& record)
{
    auto* given = static_cast<DATABASE_RECORD*>(const_cast<void*>(record.as_pointer()));
    club.set(dynamic_cast<CLUB*>(given));
    nation.set(dynamic_cast<NATION*>(given));
}

TEAM_CONTAINER* TEAM_CONTAINER_RECORD::get()
{
    if (DATABASE_RECORD* shown = club.get())
        return dynamic_cast<TEAM_CONTAINER*>(shown);
    return dynamic_cast<TEAM_CONTAINER*>(nation.get());
}
