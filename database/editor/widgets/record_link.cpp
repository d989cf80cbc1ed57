/*
 * Turns a record type and a table index into the texts and the click event that stand for that
 * record. Names and tooltips go through one lookup, which answers null for a missing record, so
 * each builder checks for null before it adds lines. A tooltip starts with the record's name and
 * grows by one line for each fact that is known. The event is built on first request and kept by
 * the link, which deletes it in its destructor. Teams take a path of their own, because their
 * event points at the page of a club or nation.
 */
#include "database/editor/widgets/record_link.h"

#include "database/code/records/world/city.h"
#include "database/code/records/clubs/club.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/records/world/continent.h"
#include "database/code/database.h"
#include "database/code/database_table.h"
#include "database/code/rules/job_codes.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/people/person.h"
#include "database/code/records/people/positions.h"
#include "database/code/record_types.h"
#include "database/code/records/clubs/stadium.h"
#include "database/code/records/clubs/team.h"
#include "database/code/records/clubs/team_base.h"
#include "database/editor/widget_property_codes.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "tqos/text/date.h"

namespace {

// The page each record type opens, by its class tag.
struct LINK_TARGET {
    int32_t record_type;
    uint32_t panel_tag;
};
// Teams are absent on purpose: the lookup and the event code both treat them separately. A type
// added here gets a name and a page; a tooltip also needs a case in get_hint.
constexpr LINK_TARGET LINK_TARGETS[] = {
    { RECORD_TYPE_AWARD, four_char_code("awdp") },
    { RECORD_TYPE_PERSON, four_char_code("prsp") },
    { RECORD_TYPE_CITY, four_char_code("ctyp") },
    { RECORD_TYPE_CLUB, four_char_code("clbp") },
    { RECORD_TYPE_CONTINENT, four_char_code("ctnp") },
    { RECORD_TYPE_INJURY, four_char_code("ijyp") },
    { RECORD_TYPE_MEDIA_SOURCE, four_char_code("mdap") },
    { RECORD_TYPE_LANGUAGE, four_char_code("lngp") },
    { RECORD_TYPE_NATION, four_char_code("ntnp") },
    { RECORD_TYPE_SPONSOR, four_char_code("sprp") },
    { RECORD_TYPE_STADIUM, four_char_code("stmp") },
    { RECORD_TYPE_COMP, four_char_code("cmpp") },
    { RECORD_TYPE_WEATHER, four_char_code("wthp") },
    { RECORD_TYPE_CURRENCY, four_char_code("curp") },
};
constexpr uint32_t CLUB_PANEL_TAG = four_char_code("clbp");
constexpr uint32_t NATION_PANEL_TAG = four_char_code("ntnp");

// The record at the index of the type's table; null for a type the links
// do not know, or no record there.
const DATABASE_RECORD* find_linked_record(int32_t record_type, int32_t record_index)
{
    // Teams have no row in the table, so they are let in here; otherwise a team link would have no
    // name, no tooltip and no club or nation to open.
    bool known = record_type == RECORD_TYPE_TEAM;
    for (const LINK_TARGET& target : LINK_TARGETS)
        known = known || target.record_type == record_type;
    const DATABASE* database = get_database();
    if (!known || !database || record_index < 0)
        return nullptr;
    const DATABASE_TABLE_BASE* table = database->get_table(record_type);
    return table ? table->get_record(record_index) : nullptr;
}

STRING rendered(const STRING_CLIENT& client, const char* option = "")
{
    STRING text;
    client.render(text, option);
    return text;
}

// A translated caption ("Club: ") and its value.
STRING labelled(const char* caption, const STRING& value)
{
    // Only the caption is translated. The value is appended afterwards, so a record's name is
    // never part of the text looked up.
    STRING text;
    text.assign_translated(caption);
    text += value;
    return text;
}

} // namespace

RECORD_LINK::RECORD_LINK(int32_t record_index, int32_t record_type) :
    record_type(record_type), record_index(record_index)
{
}

RECORD_LINK::~RECORD_LINK()
{
    // The event belongs to the link, so a pointer got from it is good only while the link lives.
    // Deleting null, when no event was asked for, does nothing.
    delete hyperlink_event;
}

// The result refers to a member that every call renders into again, and get_hint calls this with
// an empty option. A caller that needs the text for its own option after asking for the tooltip
// must copy it first.
const STRING& RECORD_LINK::get_name(const char* option)
{
    if (const DATABASE_RECORD* record = find_linked_record(record_type, record_index))
        record->render(name, option ? option : "");
    return name;
}

// Types without a case leave the hint as it is, empty on a new link. Calling twice does not double
// the lines, since start_hint assigns the name over the old text before lines are added.
const STRING& RECORD_LINK::get_hint()
{
    switch (record_type) {
    case RECORD_TYPE_PERSON: build_person_hint(); break;
    case RECORD_TYPE_CITY: build_city_hint(); break;
    case RECORD_TYPE_CLUB: build_club_hint(); break;
    case RECORD_TYPE_NATION: build_nation_hint(); break;
    case RECORD_TYPE_STADIUM: build_stadium_hint(); break;
    case RECORD_TYPE_TEAM: build_team_hint(); break;
    }
    return hint;
}

EVENT* RECORD_LINK::get_hyperlink_event()
{
    if (hyperlink_event)
        return hyperlink_event;
    if (record_type == RECORD_TYPE_TEAM) {
        link_for_team();
        return hyperlink_event;
    }
    // The -1 selects the link's own index: a city link with index 12 gets the tag 'ctyp' and the
    // selection 12. The record is not looked up for this.
    for (const LINK_TARGET& target : LINK_TARGETS)
        if (target.record_type == record_type)
            return make_hyperlink_event(target.panel_tag, -1);
    // Nothing handles an event without an id.
    hyperlink_event = new EVENT(0, 0);
    return hyperlink_event;
}

EVENT* RECORD_LINK::make_hyperlink_event(uint32_t target_panel, int32_t selection)
{
    if (hyperlink_event)
        return hyperlink_event;
    hyperlink_event = new EVENT(four_char_code("hypr"), 0);
    hyperlink_event->set(widget_property::TARGET_PANEL, TYPED_VALUE(target_panel));
    hyperlink_event->set(EVENT::CODE_TARGET, TYPED_VALUE(EVENT::TARGET_SCREEN));
    hyperlink_event->set(widget_property::SELECTION, TYPED_VALUE(selection < 0 ? record_index : selection));
    return hyperlink_event;
}

// A club's team opens the club's page on the club, a national team the
// nation's page on the nation; a team with neither opens the club page on
// its own index.
void RECORD_LINK::link_for_team()
{
    // The cast gives null both for a missing record and for one that is not a TEAM; both then fall
    // through to the club page at the end.
    const auto* team = dynamic_cast<const TEAM*>(find_linked_record(record_type, record_index));
    if (team) {
        // The selection must be the club's index, not the team's: team 40 of club 7 opens the club
        // page on 7. The club is tried first, so it wins over a nation.
        if (const CLUB* club = team->get_club()) {
            make_hyperlink_event(CLUB_PANEL_TAG, club->get_table_index());
            return;
        }
        if (const NATION* nation = team->get_nation()) {
            make_hyperlink_event(NATION_PANEL_TAG, nation->get_table_index());
            return;
        }
    }
    make_hyperlink_event(CLUB_PANEL_TAG, -1);
}

// [SECTION] Tooltips

void RECORD_LINK::add_hint_line(const STRING& line)
{
    // The break goes before the line, so the hint never ends in an empty line; the name must
    // already be there.
    hint += "\n";
    hint += line;
}

template <typename RECORD_CLASS>
const RECORD_CLASS* RECORD_LINK::start_hint()
{
    const auto* record = dynamic_cast<const RECORD_CLASS*>(find_linked_record(record_type, record_index));
    if (record)
        hint = get_name("");
    return record;
}

// Serves both CLUB and TEAM. The manager is passed in because the two classes are asked for theirs
// with different arguments.
template <typename HOLDER>
void RECORD_LINK::add_club_lines(const HOLDER& holder, const PERSON* manager)
{
    if (const NATION* nation = holder.get_nation())
        add_hint_line(rendered(*nation));
    if (const COMP* division = holder.get_division())
        add_hint_line(rendered(*division));
    if (manager)
        add_hint_line(labelled("Manager: ", rendered(*manager)));
}

void RECORD_LINK::build_person_hint()
{
    const auto* person = start_hint<PERSON>();
    if (!person)
        return;
    // The null date is day 0 of 1900: no birth date is known.
    const TQ_DATE& born = person->get_date_of_birth();
    // The test is on the year alone, so any date in 1900 counts as unknown; 1901 is the first year
    // shown.
    if (born.get_year() > 1900)
        add_hint_line(rendered(born));
    if (const NATION* nation = person->get_nation())
        add_hint_line(rendered(*nation, "nationality"));
    const PLAYER* player = person->as_player();
    if (player && player->get_playing_data()) {
        const uint16_t mask = player->get_position_mask(1);
        if (mask != 0)
            add_hint_line(rendered(POSITION_MASK(mask)));
    }
    const CLUB* club = person->get_club();
    // The job line needs both a club and a non-playing role, while the club line below it is added
    // for players too.
    if (club && person->is_non_player()) {
        STRING job;
        job_title_text(job, person->get_club_job(), /*leave_out_player=*/true, /*short_form=*/false, nullptr);
        add_hint_line(labelled("Job: ", job));
    }
    if (club)
        add_hint_line(labelled("Club: ", rendered(*club)));
}

void RECORD_LINK::build_club_hint()
{
    const auto* club = start_hint<CLUB>();
    if (!club)
        return;
    add_club_lines(*club, club->get_manager());
}

// Only a full team gets a tooltip.
void RECORD_LINK::build_team_hint()
{
    const auto* team = start_hint<TEAM>();
    if (!team)
        return;
    add_club_lines(*team, team->get_manager(/*caretakers_allowed=*/true));
}

void RECORD_LINK::build_nation_hint()
{
    const auto* nation = start_hint<NATION>();
    if (!nation)
        return;
    if (const CONTINENT* continent = nation->get_continent())
        add_hint_line(rendered(*continent, "continentality"));
    if (const PERSON* manager = nation->get_manager())
        add_hint_line(labelled("Manager: ", rendered(*manager)));
}

void RECORD_LINK::build_city_hint()
{
    const auto* city = start_hint<CITY>();
    if (!city)
        return;
    if (const DATABASE_RECORD* nation = city->get_nation())
        add_hint_line(rendered(*nation));
}

void RECORD_LINK::build_stadium_hint()
{
    const auto* stadium = start_hint<STADIUM>();
    if (!stadium)
        return;
    // The nation is reached through the city, so a stadium without a city shows neither line. A
    // capacity of 0 adds no line either.
    const CITY* city = stadium->get_city();
    if (city) {
        add_hint_line(rendered(*city));
        if (const DATABASE_RECORD* nation = city->get_nation())
            add_hint_line(rendered(*nation));
    }
    if (stadium->get_capacity() != 0)
        add_hint_line(labelled("Capacity: ", STRING(stadium->get_capacity())));
}
