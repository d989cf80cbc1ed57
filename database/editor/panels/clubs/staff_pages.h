#pragma once
#include "database/editor/panels/clubs/person_table_page.h"
#include "database/editor/panels/shared/record_page_class.h"

// The non-playing staff of one of a club's teams: a row per person with a
// pop-up of the jobs he may hold ('adsj' with the person's table index
// stores the pick, and the pop-up shows the job he then has). A
// non-player is offered "Coach", "Physio", "Assistant Manager" and, on
// the club's page, "Scout"; someone who is also a player is offered the
// player forms of coach and assistant manager (3 and 21) besides; a mere
// player is offered nothing. People are picked among the non-players, and
// join only with a job the page offers them.
class STAFF_PAGE : public PERSON_TABLE_PAGE {
public:
    static constexpr uint32_t JOB_EVENT = four_char_code("adsj");

    ~STAFF_PAGE() override;

    // The job codes offered to the person, in the order added.
    std::vector<uint8_t> offered_jobs(const PERSON& person) const;

protected:
    STAFF_PAGE(const FORM& form, bool offers_scout);

    void fill_row(TABLE& table, int32_t row, PERSON& person) override;
    // A picked person whose job the list does not offer (a scout on a
    // team's page, a manager) is refused with a message: the job would
    // seat him where the list never shows him.
    bool join(PERSON& person) override;
    // The team's coaches and assistant managers, then its physios, each
    // list from the last to the first.
    static void collect_team_staff(const TEAM* team, std::vector<PERSON*>& out);

private:
    const bool offers_scout;
};

// CLUB_STAFF_PANEL ('cstp', layout "club staff"): the club's scouts (last
// to first), then its senior team's staff.
class CLUB_STAFF_PANEL : public STAFF_PAGE {
public:
    TQ_PAGE_CLASS(CLUB_STAFF_PANEL)

protected:
    void collect_people(CLUB& club, std::vector<PERSON*>& out) override;
};

// TEAM_STAFF_PANEL ('tstp', layout "team staff"): the staff of the club's
// team at 'sein' (the page 'tstf' of a further team), sorted by reversed
// name without accents.
class TEAM_STAFF_PANEL : public STAFF_PAGE {
public:
    TQ_PAGE_CLASS(TEAM_STAFF_PANEL)

protected:
    void collect_people(CLUB& club, std::vector<PERSON*>& out) override;
};
