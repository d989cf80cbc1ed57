#pragma once
#include "database/editor/panels/shared/colour_request.h"
#include "database/editor/panels/shared/date_field.h"
#include "database/editor/panels/shared/linked_record_page.h"
#include "database/editor/panels/shared/record_page_class.h"

class AWARD;

// AWARD_DETAIL_PANEL ('addp', layout "award detail"): an award's name and
// short name (each also in every language), its type, date rule and date,
// who may receive it, who runs it and who votes, the formation of a team
// award and the side of a position award, its maximum age, reputations,
// colours, and its continent, nation and competition.
//
// Warnings ('drer', 'fmer') say where the rules of the award do not fit
// together; they never stop a value. While the award has a competition or
// a nation its colours are that record's and cannot be changed here.
// Typed numbers that are no number or do not fit their field are refused
// and the stored value shown again; the maximum age is 0 (none) or held
// to 16..40.
class AWARD_DETAIL_PANEL : public LINKED_RECORD_PAGE {
public:
    enum CHILD : int32_t {
        TYPE, DATE_RULE, DATE, BASED_RULE, RUN_BY, VOTING, FORMATION, SIDE,
        HAS_MAXIMUM_AGE, MAXIMUM_AGE, REPUTATION, NATIONAL_REPUTATION, HOME_REPUTATION, WORLD_REPUTATION,
        FIRST_COLOUR, SECOND_COLOUR, TYPE_NOTE, DATE_RULE_WARNING, FORMATION_WARNING, FORMATION_ROW, SIDE_ROW,
        CHILD_COUNT
    };
    static const uint32_t CHILD_IDS[CHILD_COUNT];
    enum GROUP : int32_t { CONTINENT_GROUP, NATION_GROUP, COMPETITION_GROUP, GROUP_COUNT };
    static constexpr uint32_t COLOUR_REPLY = four_char_code("ncol");
    static constexpr int32_t TYPE_COUNT = 36;
    static constexpr uint8_t TEAM_TYPE = 1;
    static constexpr uint8_t DATE_RULE_AT_DATE = 6;

    TQ_PAGE_CLASS_WITH_LAYOUT(AWARD_DETAIL_PANEL)

    bool set_initial_focus() override { return true; }

    AWARD* get_award();
    // The date-rule warning the award's rules give; null when they fit.
    static const char* date_rule_warning(const AWARD& award);
    static bool type_shows_note(int32_t type);
    static bool type_has_side(int32_t type);

protected:
    // Fills the pop-ups and shows the award again.
    void page_initialised() override;
    TQ_LINKED_PAGE_OWN_FIELDS
    const DATABASE_RECORD* linked_record(int32_t group) override;
    // A link changed: the colours and the rules may follow it.
    void group_refreshed(int32_t group, WIDGET* box, WIDGET* button) override;

private:
    WIDGET* get_child(CHILD child);
    void fill_popups();
    bool store_choice(CHILD popup, int32_t value);
    bool store_number(CHILD box, const STRING& text);
    bool refresh_type();
    bool refresh_choices();
    bool refresh_numbers();
    bool refresh_colours();
    bool check_rules();
    bool choose_colour(CHILD button);
    bool store_colour(const EVENT& reply);
    bool store_date();

    CACHED_CHILD children[CHILD_COUNT];
    DATE_CHOOSER date_chooser;
    // The colour dialog open: for which button, which award.
    COLOUR_REQUEST colour_request;
};
