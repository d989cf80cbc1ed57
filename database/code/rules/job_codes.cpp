/*
 * Answers questions about a job code and turns it into a displayable title. A code is one byte
 * that can hold a player flag beside a single staff role, so the predicates take the role with
 * job_role and compare it, while the player test reads the flag alone. One role value can satisfy
 * several predicates, and the title builder relies on that to join titles with a slash. Removing a
 * role edits the caller's byte in place and reports whether it changed.
 */
#include "database/code/rules/job_codes.h"

#include "database/code/records/clubs/team_base.h"
#include "tqos/text/string.h"

#include <span>

// [SECTION] Predicates

bool job_is_player(uint8_t code)
{
    // The flag is tested apart from the role, so a playing manager passes both this test and
    // job_is_manager.
    return (code & JOB_PLAYER) != 0;
}

bool job_has_staff_role(uint8_t code)
{
    return job_role(code) != 0;
}

bool job_is_chairman(uint8_t code)
{
    return job_role(code) == JOB_CHAIRMAN;
}

// With `wide` false only the plain director role counts; with it true the managing director,
// director of football and general manager count too. The chairman is left out either way, which
// is why job_is_board_member tests for him separately.
bool job_is_director(uint8_t code, bool wide)
{
    switch (job_role(code)) {
    case JOB_DIRECTOR:
        return true;
    case JOB_MANAGING_DIRECTOR:
    case JOB_DIRECTOR_OF_FOOTBALL:
    case JOB_GENERAL_MANAGER:
        return wide;
    default:
        return false;
    }
}

bool job_is_board_member(uint8_t code)
{
    return job_is_chairman(code) || job_is_director(code, /*wide=*/true);
}

bool job_is_manager(uint8_t code)
{
    switch (job_role(code)) {
    case JOB_MANAGER:
    case JOB_MANAGER_AND_COACH:
    case 40:
    case 42:
    case 52:
        return true;
    default:
        return false;
    }
}

// A caretaker keeps the role he stands in from, so these codes also pass job_is_assistant_manager
// or job_is_coach, but not job_is_manager. Code that must tell them apart has to test for a
// caretaker first.
bool job_is_caretaker_manager(uint8_t code)
{
    return job_is_caretaker_assistant_manager(code) || job_is_caretaker_coach(code);
}

bool job_is_caretaker_assistant_manager(uint8_t code)
{
    return job_role(code) == JOB_CARETAKER_ASSISTANT_MANAGER;
}

bool job_is_caretaker_coach(uint8_t code)
{
    const uint8_t role = job_role(code);
    return role == JOB_CARETAKER_COACH || role == JOB_CARETAKER_COACH_OTHER;
}

bool job_is_assistant_manager(uint8_t code)
{
    const uint8_t role = job_role(code);
    return role == JOB_ASSISTANT_MANAGER || role == JOB_CARETAKER_ASSISTANT_MANAGER;
}

bool job_is_coach(uint8_t code)
{
    switch (job_role(code)) {
    case JOB_COACH:
    case JOB_MANAGER_AND_COACH:
    case JOB_CARETAKER_COACH:
    case JOB_CARETAKER_COACH_OTHER:
    case JOB_FURTHER_COACH:
    case 36:
    case 38:
    case 46:
    case 48:
        return true;
    default:
        return false;
    }
}

bool job_is_scout(uint8_t code)
{
    return job_role(code) == JOB_SCOUT;
}

bool job_is_physio(uint8_t code)
{
    const uint8_t role = job_role(code);
    return role == JOB_PHYSIO || role == 50;
}

bool job_is_staff_or_manager(uint8_t code, bool staff)
{
    // The staff form only rules out the board; it does not ask for a staff role, so managers pass
    // it as well.
    if (staff)
        return !job_is_board_member(code);
    return job_is_manager(code);
}

// [SECTION] Removing a role

bool job_remove_role(uint8_t& code, uint8_t role)
{
    // Without the zero tests, removing role 0 from code 0 would match the equality below and
    // report a change.
    if (code == 0 || role == 0 || (role == JOB_MANAGER + JOB_PLAYER && code == JOB_MANAGER))
        return false;
    // When the role is the whole code nothing remains, so this works for every role, including
    // those the switch below does not list.
    if (role == code) {
        code = 0;
        return true;
    }

    // The rewrites each role allows, as (from, to) pairs.
    struct REWRITE {
        // Both sides are whole codes, player flag included, not bare roles.
        uint8_t from;
        uint8_t to;
    };
    static constexpr REWRITE coach_rewrites[] = { { 28, 2 }, { 3, 1 } };
    static constexpr REWRITE further_coach_rewrites[] = { { 30, 34 }, { 35, 1 } };
    static constexpr REWRITE assistant_rewrites[] = { { 21, 1 } };
    static constexpr REWRITE manager_rewrites[] = { { 17, 1 }, { 26, 20 }, { 27, 21 }, { 28, 2 }, { 29, 3 },
        { 30, 34 } };

    std::span<const REWRITE> rewrites;
    switch (role) {
    case JOB_PLAYER:
        if (!job_is_player(code))
            return false;
        // The role part is the code without its player flag, so a playing coach stays a coach.
        code = job_role(code);
        return true;
    case JOB_COACH:
        rewrites = coach_rewrites;
        break;
    case JOB_FURTHER_COACH:
        rewrites = further_coach_rewrites;
        break;
    case JOB_ASSISTANT_MANAGER:
        rewrites = assistant_rewrites;
        break;
    case JOB_MANAGER:
        rewrites = manager_rewrites;
        break;
    // Any other role, such as scout, can be removed only when it is the entire code.
    default:
        return false;
    }
    // The match is exact and at most one pair is applied. Removing the manager from 27 gives 21,
    // and removing the assistant manager from that gives 1. With no match the code stays untouched
    // and the answer is false, so a new combined code needs its own pair.
    for (const REWRITE& rewrite : rewrites) {
        if (rewrite.from == code) {
            code = rewrite.to;
            return true;
        }
    }
    return false;
}

// [SECTION] Job titles

namespace {

struct JOB_TITLE {
    const char* long_title;
    const char* short_title;
};

constexpr JOB_TITLE PLAYER_TITLE = { "Player", "Player<COMMENT - player job, short text>" };
constexpr JOB_TITLE COACH_TITLE = { "Coach", "Coach<COMMENT - coach, short text>" };
constexpr JOB_TITLE CHAIRMAN_TITLE = { "Chairman", "Chairman<COMMENT - chairman job, short text>" };
constexpr JOB_TITLE DIRECTOR_TITLE = { "Director", "Director<COMMENT - director job, short text>" };
constexpr JOB_TITLE MANAGING_DIRECTOR_TITLE = { "Managing Director",
    "Man Dir<COMMENT - managing director, short text>" };
constexpr JOB_TITLE DIRECTOR_OF_FOOTBALL_TITLE = { "Director of Football",
    "Dir Ft<COMMENT - director of football short text>" };
constexpr JOB_TITLE PHYSIO_TITLE = { "Physio", "Physio<COMMENT - physio, short text>" };
constexpr JOB_TITLE SCOUT_TITLE = { "Scout", "Scout<COMMENT - scout, short text>" };
constexpr JOB_TITLE MANAGER_TITLE = { "Manager", "Manager<COMMENT - manager, short text>" };
constexpr JOB_TITLE ASSISTANT_MANAGER_TITLE = { "Assistant Manager",
    "Asst Mgr<COMMENT - assistant manager, short text>" };
constexpr JOB_TITLE MEDIA_PUNDIT_TITLE = { "Media Pundit", "Pundit<COMMENT - Job Title short text>" };
constexpr JOB_TITLE GENERAL_MANAGER_TITLE = { "General Manager", "Gen Mgr<COMMENT - general manager, short text>" };
constexpr JOB_TITLE CARETAKER_MANAGER_TITLE = { "Caretaker Manager",
    "Ctak Mgr<COMMENT - caretaker manager, short text>" };
constexpr JOB_TITLE REFEREE_TITLE = { "Referee", "Referee<COMMENT - Job Title short text>" };

// There is one wording for both lengths, so `short_form` does not affect a team manager's title.
// The placeholder is filled by substitute_string with index 1.
constexpr const char* TEAM_MANAGER_TITLE =
    "<%string#1 - Team type, e.g U23> Team Manager<COMMENT - job title of manager of u21/u18 team>";

// The title of a role on the board; null for any other role.
const JOB_TITLE* board_title(uint8_t role)
{
    // The roles here are the same five that job_is_board_member accepts; a change to one list
    // needs the same change in the other.
    switch (role) {
    case JOB_CHAIRMAN:
        return &CHAIRMAN_TITLE;
    case JOB_DIRECTOR:
        return &DIRECTOR_TITLE;
    case JOB_DIRECTOR_OF_FOOTBALL:
        return &DIRECTOR_OF_FOOTBALL_TITLE;
    case JOB_MANAGING_DIRECTOR:
        return &MANAGING_DIRECTOR_TITLE;
    case JOB_GENERAL_MANAGER:
        return &GENERAL_MANAGER_TITLE;
    default:
        return nullptr;
    }
}

void add_title(STRING& out, const STRING& title)
{
    // The slash goes in only between titles, so `out` has to start empty for the first one.
    if (!out.is_empty())
        out += '/';
    out += title;
}

void add_title(STRING& out, const JOB_TITLE& title, bool short_form)
{
    STRING text;
    text.assign_translated(short_form ? title.short_title : title.long_title);
    add_title(out, text);
}

} // namespace

void job_title_text(STRING& out, uint8_t code, bool leave_out_player, bool short_form, const TEAM_BASE* team)
{
    // A type without a label of its own would leave " Team Manager"; such a
    // manager keeps the plain title.
    STRING type_text;
    // With no team the label stays empty, and the call below passes null just as for a type
    // without a label.
    if (team)
        get_team_type_label(team->team_type, type_text, /*short_form=*/true);
    job_title_text_for_team_type(out, code, leave_out_player, short_form, type_text.is_empty() ? nullptr : &type_text);
}

void job_title_text_for_team_type(
    STRING& out, uint8_t code, bool leave_out_player, bool short_form, const STRING* team_type_text)
{
    // Cleared before anything else is read, so `team_type_text` must not be the same string as
    // `out`. It stays empty when no title applies, as for a mere player with `leave_out_player`
    // set.
    out = "";
    if (!leave_out_player && job_is_player(code))
        add_title(out, PLAYER_TITLE, short_form);

    if (const JOB_TITLE* title = board_title(job_role(code)))
        add_title(out, *title, short_form);

    // The return is needed because the assistant manager and coach tests below accept caretaker
    // roles too; without it the text would read "Caretaker Manager/Coach".
    if (job_is_caretaker_manager(code)) {
        add_title(out, CARETAKER_MANAGER_TITLE, short_form);
        return;
    }

    // Each test stands alone, so a manager who also coaches is both.
    if (job_is_manager(code)) {
        if (team_type_text) {
            STRING title;
            title.assign_translated(TEAM_MANAGER_TITLE);
            title.substitute_string(1, *team_type_text);
            add_title(out, title);
        } else {
            add_title(out, MANAGER_TITLE, short_form);
        }
    }
    if (job_is_assistant_manager(code))
        add_title(out, ASSISTANT_MANAGER_TITLE, short_form);
    // JOB_MANAGER_AND_COACH passes here and in the manager test, so with the player flag the long
    // form is "Player/Manager/Coach" before translation.
    if (job_is_coach(code))
        add_title(out, COACH_TITLE, short_form);
    if (job_is_scout(code))
        add_title(out, SCOUT_TITLE, short_form);
    if (job_is_physio(code))
        add_title(out, PHYSIO_TITLE, short_form);
    if (job_role(code) == JOB_MEDIA_PUNDIT)
        add_title(out, MEDIA_PUNDIT_TITLE, short_form);
    if (job_role(code) == JOB_REFEREE)
        add_title(out, REFEREE_TITLE, short_form);
}
