#pragma once
#include "database/editor/forward.h"
#include "database/editor/panels/people/person_page.h"
#include "database/editor/panels/shared/date_field.h"
#include "database/editor/panels/shared/page_question.h"
#include "database/editor/panels/shared/record_chooser.h"
#include "database/editor/panels/shared/record_page.h"
#include "database/editor/panels/shared/record_page_class.h"
#include "tqos/properties/typed_value.h"

class CONTRACT;
class DATA_ITEM_LIST;
class PERSON;
class TQ_DATE;

// PERSON_CONTRACT_PANEL ('pctp', layout "person contract"): where a person
// works and on what terms. The club side: his club team and job there, the
// dates he joined and of his contract with the club, its wage, its 'futi'
// flag and the amount of its clause of type 0 ('mire'); the co-owning club
// of a player; the national side: the nation that employs him, his job
// there, its dates and wage. The club contract is his contract with the
// owner of his club team, the national contract the one with the owner of
// his national team.
//
//   kind                   club side  co-ownership  national side
//   player, youth player   shown      shown         hidden
//   non-player             shown      hidden        shown
//   player and non-player  shown      shown         shown
//   official               hidden     hidden        hidden
//   anyone else            shown      hidden        hidden
//
// Showing a person never changes him. A club job of 0 is shown as 1
// (player) or 2 (coach); the job shown is stored with his next edit of
// the club side, in the same undo step, since a club move needs a job.
//
// Choosing the manager's job, or a team or nation with a manager for a
// manager, asks first; the question, the date dialog and the record
// chooser are modeless, and each reply reaches only the person and field
// it was opened for.
class PERSON_CONTRACT_PANEL : public PERSON_PAGE, private GROUP_RECORD_CHOOSER::ANSWERS {
public:
    enum CHILD : int32_t {
        CLUB_GROUP, CLUB_CONTRACT_GROUP, CLUB_JOB_GROUP, CLUB_DATES_GROUP, CO_OWNER_GROUP, NATION_GROUP,
        NATION_CONTRACT_GROUP, NATION_DATES_GROUP, CLUB_JOB, NATION_JOB, WAGE, NATION_WAGE, FUTI, MIRE_GROUP, MIRE,
        CHILD_COUNT
    };
    static const uint32_t CHILD_IDS[CHILD_COUNT];

    // The six dates, in the order of the table in the .cpp.
    enum DATE : int32_t { JOINED_CLUB, CLUB_START, CLUB_END, JOINED_NATION, NATION_START, NATION_END, DATE_COUNT };

    static const LINKED_RECORD_IDS CLUB_TEAM_LINK;
    static const LINKED_RECORD_IDS CO_OWNER_LINK;
    static const LINKED_RECORD_IDS NATION_LINK;

    // The replies of the manager questions.
    static constexpr uint32_t CLUB_TEAM_CONFIRMED = four_char_code("stcc");
    static constexpr uint32_t CLUB_JOB_CONFIRMED = four_char_code("scjc");
    static constexpr uint32_t NATION_CONFIRMED = four_char_code("stnc");
    static constexpr uint32_t NATION_JOB_CONFIRMED = four_char_code("snjc");
    // The job pop-ups' choices.
    static constexpr uint32_t CLUB_JOB_CHOSEN = four_char_code("stcj");
    static constexpr uint32_t NATION_JOB_CHOSEN = four_char_code("stnj");

    TQ_PAGE_CLASS_WITH_LAYOUT(PERSON_CONTRACT_PANEL)

    bool on_widget_message(uint32_t widget_id, EVENT& event) override;

    WIDGET* get_child(CHILD child);
    // The label and the box of a date.
    WIDGET* get_date_label(DATE date);
    WIDGET* get_date_box(DATE date);
    DATE_CHOOSER& get_date_chooser() { return date_chooser; }
    PAGE_QUESTION& get_question() { return question; }
    bool has_club() const { return club_set; }
    bool is_co_owned() const { return co_owned; }
    bool has_nation() const { return nation_set; }
    // The last year the date's dialog offers.
    static uint16_t get_last_year(DATE date);
    // Whether any side shows for the person: an official has none.
    static bool shows_anything_for(const PERSON& person);
    // The contract of the side the date belongs to; null for the two
    // dates of joining and for a person without one.
    static CONTRACT* contract_of(PERSON& person, DATE date);
    // The date as the page shows it: the unset date without a team or
    // contract.
    static TQ_DATE read_date(PERSON& person, DATE date);

protected:
    // The page's ids.
    bool is_own_event(uint32_t id) const override;
    void show_person(PERSON& shown) override;

private:
    void refresh_all();
    void show_sides();
    bool refresh_club();
    bool refresh_co_owner();
    bool refresh_nation();
    bool refresh_club_job();
    bool refresh_nation_job();
    bool refresh_date(DATE date);
    bool refresh_wage(CHILD child);
    bool refresh_futi();
    bool refresh_mire();
    // The club contract's dates, wage and terms and the co-owner tick,
    // after an edit that may have made, ended or replaced the contract.
    bool refresh_club_contract();
    bool enable_club_groups();
    void reset_side(bool nation_side);
    void fill_jobs();

    bool on_job_or_team_choice(uint32_t id, int32_t index);
    bool on_question_reply(uint32_t reply);
    bool set_club(int32_t index);
    bool set_club_job(int32_t job);
    bool set_nation(int32_t index);
    bool set_nation_job(int32_t job);
    // The side's box: unticked, he leaves the club or the nation.
    bool set_side_ticked(bool nation_side, bool ticked);
    bool set_co_owner(bool ticked, int32_t index);
    bool set_date_ticked(DATE date, bool ticked);
    bool set_date(DATE date, const TQ_DATE& value);
    bool open_date_chooser(DATE date);
    bool set_money(CHILD child, const STRING& text);
    bool set_futi(bool flag);
    // An edit of the club side through its setter; a club job shown but
    // not stored (a job of 0) goes with it, in the same undo step.
    bool store_on_club_side(PERSON& person, FIELD_SETTER setter, TYPED_VALUE value);

    DATA_ITEM_LIST* group_list(int32_t group) override;
    const DATABASE_RECORD* group_record(int32_t group) override;
    DATA_ITEM_LIST* get_team_list();
    DATA_ITEM_LIST* get_club_list();
    DATA_ITEM_LIST* get_nation_list();

    CACHED_CHILD children[CHILD_COUNT];
    CACHED_CHILD date_labels[DATE_COUNT];
    CACHED_CHILD date_boxes[DATE_COUNT];
    CACHED_CHILD club_widgets[3];
    CACHED_CHILD co_owner_widgets[3];
    CACHED_CHILD nation_widgets[3];
    GROUP_RECORD_CHOOSER chooser;
    DATE_CHOOSER date_chooser;
    PAGE_QUESTION question;
    DATA_ITEM_LIST* teams = nullptr;
    DATA_ITEM_LIST* clubs = nullptr;
    DATA_ITEM_LIST* nations = nullptr;
    bool club_set = false;
    bool co_owned = false;
    bool nation_set = false;
};
