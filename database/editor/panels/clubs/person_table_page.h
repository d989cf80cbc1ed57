#pragma once
#include "database/editor/panel_framework/editor_panel.h"
#include "database/editor/panels/shared/record_page.h"

#include <vector>

class CLUB;
class DATA_ITEM_LIST;
class PERSON;
class TABLE;
class TEAM;

// What the squad, staff and board pages of a club share: a table of the
// people of one team (or of the club's board), a row per person with his
// name linking to his page in column 0 and the row's id his table index;
// people added from the record picker, removed one by one or all after a
// question, and the people page shown filtered to them.
//
// A row leaves the table only when its person really left: the database
// editor may refuse a move (a person it cannot place elsewhere), and a
// clear goes on past such a refusal, so the table ends showing exactly who
// stayed.
//
//   set_record -> the club (and, on a team page, its team at 'sein') ->
//   refill: sort state kept, rows of collect_people, buttons
//   'adit' -> each picked person: join_team, then his row
class PERSON_TABLE_PAGE : public EDITOR_DATA_PANEL {
public:
    static constexpr PROPERTY_CODE TEAM_POSITION = four_char_code("sein");
    static constexpr uint32_t PICKED = four_char_code("adit");
    static constexpr int32_t JOB_COLUMN = 1;

    // Which team the page shows: the club's senior team, or the club's team
    // at the position 'sein'.
    enum class TEAM_CHOICE : uint8_t { SENIOR_TEAM, TEAM_AT_POSITION };
    // Which rule, besides the person type, the people page's filter takes.
    enum class FILTER_BY : uint8_t { TEAM, CLUB };

    struct FORM {
        const char* layout;
        uint32_t table;
        uint32_t remove_button;
        uint32_t add_event;
        uint32_t remove_event;
        uint32_t clear_confirmed_event;
        uint32_t buttons_event;
        uint32_t list_tag;
        // The person type the picker and the filter keep: 1 non-players,
        // 2 players.
        int32_t person_type;
        FILTER_BY filter_by;
        const char* clear_title;
        const char* clear_question;
        TEAM_CHOICE team_choice;
        // The event of the rows' job pop-ups (store_job); 0 for none.
        uint32_t job_event = 0;
    };

    ~PERSON_TABLE_PAGE() override;

    void get_layout_name(TYPED_VALUE& out) const override;
    // The club; null keeps what the page shows and answers false.
    bool set_record(const TYPED_VALUE& record) override;
    bool set_initial_focus() override { return true; }
    bool handle_message(uint32_t id, EVENT& event) override;
    bool on_widget_message(uint32_t widget_id, EVENT& event) override;
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    // 'sein' (team pages) chooses the team and shows it again.
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    CLUB* get_club();
    // The team people join and the page lists; null when the club has none
    // (or, on a team page, none at 'sein').
    TEAM* get_team();
    TABLE* get_table();
    // The data rows of the table.
    int32_t count_rows();
    // The persons of the rows, by table index, in the table's order.
    std::vector<int32_t> listed_people();

protected:
    explicit PERSON_TABLE_PAGE(const FORM& form);

    // The people of the table, in the order their rows are added.
    virtual void collect_people(CLUB& club, std::vector<PERSON*>& out) = 0;
    // Columns 1 and on of the person's row `row`.
    virtual void fill_row(TABLE& table, int32_t row, PERSON& person) = 0;
    // A picked person joins: by default he moves into the page's team.
    // True when he is then one of the table's people.
    virtual bool join(PERSON& person);
    // Whether the person still is one of the table's people.
    virtual bool is_listed(CLUB& club, PERSON& person);
    // Whether the id is one of the page's own events (none by default);
    // each reaches on_own_message once, while a database is loaded.
    virtual bool is_own_event(uint32_t id) const;
    virtual bool on_own_message(uint32_t id, EVENT& event);
    // Before the rows are made again.
    virtual void before_refill(TABLE&) { }

    bool refill();
    // The person's row at the end; false when there is no table or person.
    bool add_row(int32_t person_index);
    // Moves the person out of the club; the row goes when he left. Answers
    // whether he left.
    bool remove_person(int32_t person_index);
    // Every row's person, from the last row to the first, past refusals.
    void remove_everyone();
    void refresh_buttons();
    DATA_ITEM_LIST* get_list();
    // A pop-up of the jobs (sorted by their titles) in the row's column
    // 1, showing the person's job; a pick sends `event` with 'indx' the
    // person's table index and 'slct' the job.
    static void add_job_cell(TABLE& table, int32_t row, const std::vector<uint8_t>& jobs, const PERSON& person,
        uint32_t event);
    // The person takes the job through the database editor; stored or
    // refused, his row's pop-up then shows the job he has.
    bool store_job(int32_t person_index, int8_t job);
    // The person at a table index, null outside the table.
    static PERSON* person_at(int32_t person_index);
    const FORM& form;

private:
    void add_picked(EVENT& event);
    void confirm_clear();
    void show_filtered_people();

    PAGE_RECORD club;
    CACHED_CHILD table;
    CACHED_CHILD remove_button;
    CACHED_CHILD clear_button;
    DATA_ITEM_LIST* list = nullptr;
    int8_t position = 0;
};

// The person's row cell: a person link (name "reversed") in a column.
void add_person_link_cell(TABLE& table, int32_t column, int32_t row, const PERSON& person);
