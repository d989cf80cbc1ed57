/*
 * Builds the list of a club's board members from the club record and makes a picked person one of
 * them. BOARD_FORM gives the base page its controls, person filter and clear question, and
 * BOARD_JOBS supplies the choices of a row's job cell. collect_people decides who is listed, while
 * join moves a person to the club's team first and looks at his job afterwards.
 */
#include "database/editor/panels/clubs/board_page.h"

#include "database/code/records/clubs/club.h"
#include "database/code/rules/job_codes.h"
#include "database/code/records/people/person.h"
#include "database/code/records/clubs/team.h"
#include "database/editor/database_edit_history.h"
#include "database/editor/database_editor.h"
#include "database/editor/panels/shared/linked_record_page.h"
#include "database/editor/setters/person_move_setter_list.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "ui/controls/table.h"

namespace {


const PERSON_TABLE_PAGE::FORM BOARD_FORM = {
    "club board", four_char_code("bord"), four_char_code("delt"), four_char_code("adbd"), four_char_code("remv"),
    four_char_code("clec"), four_char_code("brds"), four_char_code("cbdl"), PERSON_TYPE_NON_PLAYER,
    PERSON_TABLE_PAGE::FILTER_BY::CLUB, "Clear Board Members",
    "Are you sure you want to clear the list of board members?", PERSON_TABLE_PAGE::TEAM_CHOICE::SENIOR_TEAM,
    four_char_code("adbj"),
};

constexpr uint8_t BOARD_JOBS[] = { JOB_CHAIRMAN, JOB_DIRECTOR, JOB_MANAGING_DIRECTOR, JOB_DIRECTOR_OF_FOOTBALL,
    JOB_GENERAL_MANAGER };

} // namespace

CLUB_BOARD_PANEL::CLUB_BOARD_PANEL() : PERSON_TABLE_PAGE(BOARD_FORM) { }

TQ_DEFINE_PAGE_CLASS(CLUB_BOARD_PANEL, "cbdp")

void CLUB_BOARD_PANEL::collect_people(CLUB& club, std::vector<PERSON*>& out)
{
    // A club without a chairman starts with its directors, and a director's place that yields no
    // person is skipped, so no null pointer is added.
    if (PERSON* chairman = club.get_chairman())
        out.push_back(chairman);
    for (int32_t i = club.get_director_count() - 1; i >= 0; --i)
        if (PERSON* member = club.get_director(i))
            out.push_back(member);
}

void CLUB_BOARD_PANEL::fill_row(TABLE& table, int32_t row, PERSON& person)
{
    add_job_cell(table, row, std::vector<uint8_t>(std::begin(BOARD_JOBS), std::end(BOARD_JOBS)), person, JOB_EVENT);
}

bool CLUB_BOARD_PANEL::join(PERSON& person)
{
    CLUB* club = get_club();
    TEAM* team = get_team();
    DATABASE_EDITOR* editor = get_database_editor();
    if (!club || !team || !editor)
        return false;
    {
        // Joining and taking the board's job are one step: one undo takes
        // the member off the board and back to his old job and club.
        EDIT_GROUP_MARKER together(editor->get_history(), /*record=*/true);
        TYPED_VALUE joined(team->get_table_index());
        const bool moved = set_person_club(*editor, &person, &joined, /*record_undo=*/true);
        // A move that reports false is accepted if the person is at this club anyway, so he can
        // still be given a board job.
        if (!moved && person.get_club() != club)
            return false;
        // The job is read after the move, so the test sees what the move left him with.
        if (!job_is_board_member(person.get_club_job())) {
            TYPED_VALUE director { int32_t(JOB_DIRECTOR) };
            set_person_job(*editor, &person, &director, /*record_undo=*/true);
        }
    }
    // The answer comes from is_listed, not from the setters' results, and the undo group has
    // closed by then.
    return is_listed(*club, person);
}


