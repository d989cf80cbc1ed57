/*
 * Builds the staff tables of a club and of a single team on the shared person table. The derived
 * page gathers the people, and the common part gives each row a pop-up of jobs and vets whoever is
 * picked to join. Both the pop-up and the vetting take their codes from offered_jobs(), so what
 * can be shown and what can be let in stay in step. A pick with an unsuitable job ends in a
 * message and changes nothing.
 */
#include "database/editor/panels/clubs/staff_pages.h"

#include "database/code/records/clubs/club.h"
#include "database/code/rules/job_codes.h"
#include "database/code/records/people/person.h"
#include "database/code/records/clubs/team.h"
#include "database/editor/database_editor.h"
#include "database/editor/editor_messages.h"
#include "database/editor/panels/shared/linked_record_page.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "tqos/text/string.h"
#include "ui/controls/table.h"

#include <algorithm>

namespace {


// The club's form takes its people from the senior team. Its closing code 'adsj' is the same value
// as JOB_EVENT, which fill_row() gives the job cells.
const PERSON_TABLE_PAGE::FORM CLUB_STAFF_FORM = {
    "club staff", four_char_code("stft"), four_char_code("delt"), four_char_code("adsd"), four_char_code("remv"),
    four_char_code("clec"), four_char_code("stfs"), four_char_code("ctdl"), PERSON_TYPE_NON_PLAYER,
    PERSON_TABLE_PAGE::FILTER_BY::TEAM, "Clear Staff", "Are you sure you want to clear the staff list?",
    PERSON_TABLE_PAGE::TEAM_CHOICE::SENIOR_TEAM, four_char_code("adsj"),
};

// Differs from the club's form in its name, in one code ('ttdl' for 'ctdl') and in taking the team
// at the page's position instead of the senior team.
const PERSON_TABLE_PAGE::FORM TEAM_STAFF_FORM = {
    "team staff", four_char_code("stft"), four_char_code("delt"), four_char_code("adsd"), four_char_code("remv"),
    four_char_code("clec"), four_char_code("stfs"), four_char_code("ttdl"), PERSON_TYPE_NON_PLAYER,
    PERSON_TABLE_PAGE::FILTER_BY::TEAM, "Clear Staff", "Are you sure you want to clear the staff list?",
    PERSON_TABLE_PAGE::TEAM_CHOICE::TEAM_AT_POSITION, four_char_code("adsj"),
};

// Player-coach and player-assistant manager: the player forms offered to
// someone who is both.
constexpr uint8_t JOB_PLAYER_COACH = JOB_COACH | JOB_PLAYER;
constexpr uint8_t JOB_PLAYER_ASSISTANT_MANAGER = JOB_ASSISTANT_MANAGER | JOB_PLAYER;

} // namespace

STAFF_PAGE::STAFF_PAGE(const FORM& form, bool offers_scout) : PERSON_TABLE_PAGE(form), offers_scout(offers_scout) { }

STAFF_PAGE::~STAFF_PAGE() = default;

void STAFF_PAGE::collect_team_staff(const TEAM* team, std::vector<PERSON*>& out)
{
    // A club without the team in question adds nobody, so callers need not test for it.
    if (!team)
        return;
    for (int32_t i = team->get_staff_count() - 1; i >= 0; --i)
        if (PERSON* person = team->get_staff_member(int8_t(i)))
            out.push_back(person);
    for (int32_t i = team->get_physiotherapist_count() - 1; i >= 0; --i)
        if (PERSON* person = team->get_physiotherapist(int8_t(i)))
            out.push_back(person);
}

// Someone who is both player and non-player gets six codes on the club's page: coach, physio,
// scout, assistant manager, then the two player forms. On a team's page he gets five, without
// scout.
std::vector<uint8_t> STAFF_PAGE::offered_jobs(const PERSON& person) const
{
    std::vector<uint8_t> jobs;
    // An empty list also makes join() refuse a mere player who holds any job.
    if (!person.is_non_player())
        return jobs;
    jobs = { JOB_COACH, JOB_PHYSIO };
    if (offers_scout)
        jobs.push_back(JOB_SCOUT);
    jobs.push_back(JOB_ASSISTANT_MANAGER);
    if (person.is_player()) {
        jobs.push_back(JOB_PLAYER_COACH);
        jobs.push_back(JOB_PLAYER_ASSISTANT_MANAGER);
    }
    return jobs;
}

void STAFF_PAGE::fill_row(TABLE& table, int32_t row, PERSON& person)
{
    add_job_cell(table, row, offered_jobs(person), person, JOB_EVENT);
}

bool STAFF_PAGE::join(PERSON& person)
{
    // A job this list does not hold would seat him elsewhere (a scout with
    // the club, a manager in the manager's chair), out of the table: he is
    // refused, and nothing changes. No job at all is the database editor's
    // to refuse.
    const uint8_t job = person.get_club_job();
    // Whole codes are compared, not single bits. A player-coach (3) therefore passes through the
    // player form and not through plain coach, and only if offered_jobs() finds him to be a player
    // too.
    const std::vector<uint8_t> jobs = offered_jobs(person);
    if (job == 0 || std::find(jobs.begin(), jobs.end(), job) != jobs.end())
        return PERSON_TABLE_PAGE::join(person);
    STRING held;
    job_title_text(held, job, /*leave_out_player=*/false, /*short_form=*/false, nullptr);
    STRING text;
    text.assign_translated("<%person#1> is <%string#2>, a job this staff list does not hold. Give him one of its "
                           "jobs on his contract page first.<COMMENT - a person picked for a staff list whose job "
                           "belongs elsewhere; argument 2 is his job>");
    text.substitute_client(1, &person, NO_LINK_KIND, "person");
    text.substitute_string(2, held);
    show_editor_text(translated_text("Invalid Job"), text);
    return false;
}



// [SECTION] CLUB_STAFF_PANEL

CLUB_STAFF_PANEL::CLUB_STAFF_PANEL() : STAFF_PAGE(CLUB_STAFF_FORM, /*offers_scout=*/true) { }

TQ_DEFINE_PAGE_CLASS(CLUB_STAFF_PANEL, "cstp")

void CLUB_STAFF_PANEL::collect_people(CLUB& club, std::vector<PERSON*>& out)
{
    // Scouts are kept by the club and not by a team, so they are gathered here, ahead of the
    // team's staff.
    for (int32_t i = club.get_scout_count() - 1; i >= 0; --i)
        if (PERSON* scout = club.get_scout(i))
            out.push_back(scout);
    collect_team_staff(get_team(), out);
}

// [SECTION] TEAM_STAFF_PANEL

TEAM_STAFF_PANEL::TEAM_STAFF_PANEL() : STAFF_PAGE(TEAM_STAFF_FORM, /*offers_scout=*/false) { }

TQ_DEFINE_PAGE_CLASS(TEAM_STAFF_PANEL, "tstp")

void TEAM_STAFF_PANEL::collect_people(CLUB&, std::vector<PERSON*>& out)
{
    collect_team_staff(get_team(), out);
    // By reversed name without accents, unit by unit.
    std::vector<std::pair<STRING, PERSON*>> named;
    // The sort key is rendered once per person, not again at each comparison.
    for (PERSON* person : out) {
        STRING name;
        person->render(name, "reversed");
        named.emplace_back(name.without_accents(), person);
    }
    // Being stable, the sort leaves people with equal names in the order collected, coaches and
    // assistant managers before physios.
    std::stable_sort(named.begin(), named.end(),
        [](const auto& a, const auto& b) { return a.first.compare(b.first, /*case_sensitive=*/true) < 0; });
    // The list is overwritten in place: each person gave exactly one pair, so both have the same
    // length.
    for (size_t i = 0; i < named.size(); ++i)
        out[i] = named[i].second;
}
