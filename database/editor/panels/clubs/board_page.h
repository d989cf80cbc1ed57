#pragma once
#include "database/editor/panels/clubs/person_table_page.h"
#include "database/editor/panels/shared/record_page_class.h"

// CLUB_BOARD_PANEL ('cbdp', layout "club board"): the club's chairman,
// then its board members from the last to the first, each with a pop-up of
// the five board jobs ('adbj' with the person's table index stores the
// pick; the pop-up then shows the job he has, so a refused change shows
// his job again). A non-player picked joins the club and, unless his job
// is a board job already, becomes "Director"; someone who works at the
// club already keeps his place and takes that job.
class CLUB_BOARD_PANEL : public PERSON_TABLE_PAGE {
public:
    static constexpr uint32_t JOB_EVENT = four_char_code("adbj");

    TQ_PAGE_CLASS(CLUB_BOARD_PANEL)

protected:
    void collect_people(CLUB& club, std::vector<PERSON*>& out) override;
    void fill_row(TABLE& table, int32_t row, PERSON& person) override;
    bool join(PERSON& person) override;
};
