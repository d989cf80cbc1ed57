#include "database/code/records/clubs/league_body_club.h"
#include "database/code/records/stored_fields.h"

#include "database/code/records/competitions/comp.h"
#include "database/code/database.h"
#include "database/code/database_table.h"
#include "tqos/system/stream.h"

namespace {

// A league body's team reputation on the club scale from its competition's.
constexpr int32_t COMPETITION_REPUTATION_FACTOR = 500;

} // namespace

template <typename FIELDS>
bool LEAGUE_BODY_CLUB::transfer_fields(FIELDS& fields)
{
    return fields(competition) && fields(preserved_long) && fields(preserved_byte);
}

bool LEAGUE_BODY_CLUB::read_from_database(RECORD_READER& reader, RECORD_PARTS)
{
    // Then the club's read takes the club body, the container's and the
    // identity.
    return transfer_fields(reader) && CLUB::read_from_database(reader, RECORD_PARTS::WHOLE);
}

bool LEAGUE_BODY_CLUB::link_references(const RECORD_LINKER& linker, RECORD_PARTS)
{
    DATABASE* const database = linker.database();
    if (!database)
        return true;
    link_world_reference(competition, database, database->get_comp_table());
    return CLUB::link_references(linker, RECORD_PARTS::WHOLE);
}

bool LEAGUE_BODY_CLUB::write_to_database(RECORD_WRITER& writer, CLASS_BYTE_USE class_byte) const
{
    if (class_byte == CLASS_BYTE_USE::OMITTED)
        return write_fields(*this, writer);
    return writer.stream().write_byte(CLASS_BYTE) && write_fields(*this, writer) && write_own_part(writer)
        && TEAM_CONTAINER::write_to_database(writer, CLASS_BYTE_USE::OMITTED);
}

bool LEAGUE_BODY_CLUB::allows_extra_teams() const
{
    return true;
}

int32_t LEAGUE_BODY_CLUB::get_team_reputation() const
{
    const COMP* comp = get_competition();
    return comp ? int32_t(comp->reputation) * COMPETITION_REPUTATION_FACTOR : 0;
}

uint8_t LEAGUE_BODY_CLUB::render_text(STRING& out, const char* option) const
{
    const COMP* comp = get_competition();
    if (!comp) {
        out = STRING();
        return 0;
    }
    return uint8_t(comp->render(out, option ? option : ""));
}

COMP* LEAGUE_BODY_CLUB::get_competition() const
{
    return static_cast<COMP*>(competition.get());
}

void LEAGUE_BODY_CLUB::set_competition(COMP* comp)
{
    competition.set(comp);
}

CLUB* create_club_record(uint8_t class_byte)
{
    if (class_byte == 0)
        return new CLUB;
    if (class_byte == LEAGUE_BODY_CLUB::CLASS_BYTE)
        return new LEAGUE_BODY_CLUB;
    return nullptr;
}
