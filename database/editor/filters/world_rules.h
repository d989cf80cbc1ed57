#pragma once
#include "database/editor/filters/person_rules.h"
#include "database/editor/filters/rule_families.h"

#include <cstdint>

// The rules of the club, team, competition, award, nation, city, stadium,
// media-source and injury filters. Each belongs to a family of
// rule_families.h (or the money family of person_rules.h) and differs only
// in its settings and in what it reads of its record.

// [SECTION] Club and team
TQ_DECLARE_NUMBER_RULE(CLUB_TRAINING_FILTER_RULE, "ctfr")
// A club without teams has the reputation 1500.
TQ_DECLARE_NUMBER_RULE(CLUB_REPUTATION_FILTER_RULE, "crfr")
TQ_DECLARE_CHOICE_RULE(CLUB_PRO_STATUS_FILTER_RULE, CHOICE_FILTER_RULE, "csfr")
TQ_DECLARE_CHOICE_RULE(CLUB_PLC_FILTER_RULE, PHRASE_FILTER_RULE, "cpfr")
// The division of the club's first team.
TQ_DECLARE_LINK_RULE(CLUB_DIVISION_FILTER_RULE, "cdfr")
TQ_DECLARE_LINK_RULE(CLUB_NATION_FILTER_RULE, "cnfr")
// 'flvl' 0 club teams, 1 national teams, 2 every team.
TQ_DECLARE_CHOICE_RULE(TEAM_TYPE_FILTER_RULE, CHOICE_FILTER_RULE, "ttfr")
// A national team's own nation, else its club's.
TQ_DECLARE_LINK_RULE(TEAM_NATION_FILTER_RULE, "tnfr")

// The club's cash balance; a club without finances matches nothing.
class CLUB_CASH_FILTER_RULE : public CASH_FILTER_RULE {
public:
    static constexpr uint32_t KIND_TAG = four_char_code("ccfr");
    CLUB_CASH_FILTER_RULE();
    ~CLUB_CASH_FILTER_RULE() override;

protected:
    bool amount_of(const DATABASE_RECORD& record, int32_t& amount) const override;
};

// [SECTION] Competition, award and nation
TQ_DECLARE_LINK_RULE(COMPETITION_CONTINENT_FILTER_RULE, "ocfr")
TQ_DECLARE_LINK_RULE(COMPETITION_NATION_FILTER_RULE, "onfr")
TQ_DECLARE_NUMBER_RULE(COMPETITION_REPUTATION_FILTER_RULE, "orfr")
TQ_DECLARE_LINK_RULE(AWARD_COMPETITION_FILTER_RULE, "aofr")
TQ_DECLARE_LINK_RULE(AWARD_CONTINENT_FILTER_RULE, "acfr")
TQ_DECLARE_LINK_RULE(AWARD_NATION_FILTER_RULE, "anfr")
TQ_DECLARE_NUMBER_RULE(AWARD_REPUTATION_FILTER_RULE, "arfr")
TQ_DECLARE_LINK_RULE(NATION_CONTINENT_FILTER_RULE, "ncfr")
TQ_DECLARE_NUMBER_RULE(NATION_LEAGUE_STANDARD_FILTER_RULE, "nlfr")
TQ_DECLARE_NUMBER_RULE(NATION_REPUTATION_FILTER_RULE, "nrfr")
// 'flvl' a region's unique id (14 for a new rule).
TQ_DECLARE_CHOICE_RULE(NATION_REGION_FILTER_RULE, CHOICE_FILTER_RULE, "nefr")

// [SECTION] City, stadium, media source and injury
TQ_DECLARE_LINK_RULE(CITY_NATION_FILTER_RULE, "ynfr")
TQ_DECLARE_NUMBER_RULE(STADIUM_CAPACITY_FILTER_RULE, "scfr")
TQ_DECLARE_LINK_RULE(STADIUM_CITY_FILTER_RULE, "syfr")
// The nation of the stadium's city.
TQ_DECLARE_LINK_RULE(STADIUM_NATION_FILTER_RULE, "snfr")
// A media source's scope region (scope kind 3), by unique id.
TQ_DECLARE_CHOICE_RULE(MEDIA_REGION_FILTER_RULE, CHOICE_FILTER_RULE, "mrfr")
TQ_DECLARE_CHOICE_RULE(MEDIA_TYPE_FILTER_RULE, CHOICE_FILTER_RULE, "mtfr")
TQ_DECLARE_CHOICE_RULE(MEDIA_WORLDWIDE_FILTER_RULE, PHRASE_FILTER_RULE, "mwfr")
TQ_DECLARE_CHOICE_RULE(INJURY_CATEGORY_FILTER_RULE, CHOICE_FILTER_RULE, "icfr")
TQ_DECLARE_CHOICE_RULE(INJURY_SEVERITY_FILTER_RULE, CHOICE_FILTER_RULE, "isfr")

// A media source's scope record, for the scope kind of the rule: a media
// source of another scope kind has no link, so Is Not matches it.
class MEDIA_SCOPE_FILTER_RULE : public RECORD_LINK_FILTER_RULE {
public:
    MEDIA_SCOPE_FILTER_RULE(const RECORD_RULE_FORM& form, uint8_t scope);
    ~MEDIA_SCOPE_FILTER_RULE() override;
    bool record_matches(const DATABASE_RECORD& record, int32_t chosen_id, FILTER_CONTEXT& context) const override;

protected:
    bool linked_record(const DATABASE_RECORD& record, const DATABASE_RECORD*& linked) const override;

private:
    uint8_t scope;
};

#define TQ_DECLARE_MEDIA_SCOPE_RULE(CLASS, TAG)                                                             \
    class CLASS : public MEDIA_SCOPE_FILTER_RULE {                                                           \
    public:                                                                                                  \
        static constexpr uint32_t KIND_TAG = four_char_code(TAG);                                            \
        CLASS();                                                                                             \
        ~CLASS() override;                                                                                   \
    };
TQ_DECLARE_MEDIA_SCOPE_RULE(MEDIA_CLUB_FILTER_RULE, "mcfr")
TQ_DECLARE_MEDIA_SCOPE_RULE(MEDIA_CITY_FILTER_RULE, "myfr")
TQ_DECLARE_MEDIA_SCOPE_RULE(MEDIA_NATION_FILTER_RULE, "mnfr")
TQ_DECLARE_MEDIA_SCOPE_RULE(MEDIA_CONTINENT_FILTER_RULE, "mefr")
TQ_DECLARE_MEDIA_SCOPE_RULE(MEDIA_COMPETITION_FILTER_RULE, "mofr")

#undef TQ_DECLARE_MEDIA_SCOPE_RULE
