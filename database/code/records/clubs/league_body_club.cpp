#include "database/code/records/clubs/league_body_club.h"

#include "database/code/records/competitions/comp.h"
#include "database/code/database.h"
#include "database/code/database_table.h"
#include "tqos/system/stream.h"

namespace {

// A league body's team reputation on the club scale from its competition's.
constexpr int32_t COMPETITION_REPUTATION_FACTOR = 500;

} // namespace

LEAGUE_BODY_CLUB::LEAGUE_BODY_CLUB() = default;

LEAGUE_BODY_CLUB::~LEAGUE_BODY_CLUB() = default;

template <typename FIELDS>
bool LEAGUE_BODY_CLUB::transfer_fields(FIELDS& fields)
{
    return fields(competition) && fields(preserved_long) && fields(preserved_byte);
}

bool LEAGUE_BODY_CLUB::read_from_database(INPUT_STREAM* stream, bool, DATABASE* database, int32_t table_value,
    int32_t table_position, bool server)
{
    if (!stream || !database || table_position < 0)
        return false;
    RECORD_READER reader(*stream, database->get_file_version(), server ? RECORD_FILE::SERVER : RECORD_FILE::MAIN);
    if (!transfer_fields(reader))
        return false;
    // The club's read takes the club body, the container's and the
    // identity, and places the record.
    return CLUB::read_from_database(stream, true, database, table_value, table_position, server);
}

bool LEAGUE_BODY_CLUB::link_references(bool, DATABASE* database, bool server)
{
    if (!database)
        return true;
    link_world_reference(competition, database, database->get_comp_table());
    return CLUB::link_references(true, database, server);
}

bool LEAGUE_BODY_CLUB::write_to_database(OUTPUT_STREAM* stream, bool with_class_byte, bool server) const
{
    if (!stream)
        return false;
    if (with_class_byte && !stream->write_byte(CLASS_BYTE))
        return false;
    RECORD_WRITER writer(*stream, server ? RECORD_FILE::SERVER : RECORD_FILE::MAIN);
    if (!write_fields(*this, writer))
        return false;
    if (!with_class_byte)
        return true;
    return write_own_part(*stream, server) && TEAM_CONTAINER::write_to_database(stream, false, server);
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
