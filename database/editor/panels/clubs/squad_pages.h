#pragma once
#include "database/editor/panels/clubs/person_table_page.h"
#include "database/editor/panels/shared/record_page_class.h"

// The squad of one of a club's teams: a row per player in the team's
// order with his positions and a third column chosen in the pop-up 'srtt'
// by key, whose entry's text heads the column:
//
//   'capt'  a box ticked for the club's captain (club page only); ticking
//           another player makes him captain and unticks the first
//   'cabl'  current ability       'pabl'  potential ability, a negative
//           value sorting after every other (as 200 - value)
//   'sqnm'  squad number, empty (sorting as 100) when he has none
//   other   0
//
// Players are picked among the players; the people page is shown filtered
// to the team's players.
class SQUAD_PAGE : public PERSON_TABLE_PAGE {
public:
    static constexpr uint32_t KEY_CHOOSER = four_char_code("srtt");
    static constexpr uint32_t CAPTAIN = four_char_code("capt");
    static constexpr uint32_t CURRENT_ABILITY = four_char_code("cabl");
    static constexpr uint32_t POTENTIAL_ABILITY = four_char_code("pabl");
    static constexpr uint32_t SQUAD_NUMBER = four_char_code("sqnm");
    static constexpr uint32_t CAPTAIN_BOX_EVENT = four_char_code("catb");
    static constexpr int32_t KEY_COLUMN = 2;

    ~SQUAD_PAGE() override;

    uint32_t get_key() const { return key; }
    // The key becomes the third column's and the table is filled again.
    void set_key(uint32_t new_key);

    // The third column's text and sort value for the key.
    struct KEY_CELL {
        bool has_text;
        int32_t value;
        int32_t sort_value;
    };
    static KEY_CELL key_cell(uint32_t key, const PERSON& person, const TEAM* team);

protected:
    SQUAD_PAGE(const FORM& form, uint32_t initial_key);

    void collect_people(CLUB& club, std::vector<PERSON*>& out) override;
    void fill_row(TABLE& table, int32_t row, PERSON& person) override;
    bool is_own_event(uint32_t id) const override;
    bool on_own_message(uint32_t id, EVENT& event) override;
    void before_refill(TABLE& table) override;

private:
    bool set_captain(int32_t person_index);

    CACHED_CHILD key_chooser;
    uint32_t key;
};

// CLUB_SQUAD_PANEL ('csqp', layout "club squad"): the squad of the club's
// senior team, with its captain; 'srts' reads and sets the key.
class CLUB_SQUAD_PANEL : public SQUAD_PAGE {
public:
    static constexpr PROPERTY_CODE KEY_PROPERTY = four_char_code("srts");

    TQ_PAGE_CLASS(CLUB_SQUAD_PANEL)
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;
};

// TEAM_SQUAD_PANEL ('tsqp', layout "team squad"): the squad of the club's
// team at 'sein', the page 'tsqd' of a further team; a club without a team
// there leaves the table as it was.
class TEAM_SQUAD_PANEL : public SQUAD_PAGE {
public:
    TQ_PAGE_CLASS(TEAM_SQUAD_PANEL)
    // 'init' shows the club again.
    bool handle_message(uint32_t id, EVENT& event) override;
};
