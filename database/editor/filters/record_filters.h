#pragma once
#include "database/editor/filters/db_record_filter.h"
#include "tqos/properties/four_char_code.h"

#include <cstdint>

// The record filters of the record types with rules of their own. Each is
// a DB_RECORD_FILTER (its rules end with the list's name search) that makes
// its rules from their kind tags and offers the ones a user may add in a
// menu built once and sorted by the items' texts.
//
//   class                kind    class tag  made by the choice lists with
//   DB_RECORD_FILTER     'dbrc'  'dbrf'     (1, fixed)
//   PERSON_FILTER        'pers'  'perf'     (1, editable)
//   CLUB_FILTER          'club'  'clbf'     (1, editable)
//   CITY_FILTER          'city'  'citf'     (1, editable)
//   COMPETITION_FILTER   'comp'  'comf'     (1, editable)
//   AWARD_FILTER         'awar'  'awaf'     (1, editable)
//   MEDIA_FILTER         'medi'  'medf'     (1, editable)
//   NATION_FILTER        'nati'  'natf'     (1, editable)
//   STADIUM_FILTER       'stad'  'staf'     (1, editable)
//   INJURY_FILTER        'inju'  'injf'     (1, editable)
//   TEAM_FILTER          'team'  'teaf'     (team kind 0, 1, fixed)
//
// Every filter but the person filter makes a plain data-item rule for the
// default kind 'defa' (the kind the filter dialog inserts), and so reads
// one back from 'dafr' too.

// The part every filter with a rule menu shares: the menu, built on the
// first request and kept (with one reference) until the filter goes.
class MENU_RECORD_FILTER : public DB_RECORD_FILTER {
public:
    using DB_RECORD_FILTER::DB_RECORD_FILTER;
    ~MENU_RECORD_FILTER() override;

    MENU_ITEM_SOURCE* build_rule_menu() override;
    // Only the filters made by code have nothing but simple rules.
    bool all_rules_flagged() const override { return false; }

protected:
    // Fills the new menu; called once.
    virtual void fill_rule_menu(MENU_ITEM_SOURCE& menu) = 0;

private:
    MENU_ITEM_SOURCE* rule_menu = nullptr;
};

#define TQ_DECLARE_RECORD_FILTER(CLASS)                                                                    \
    class CLASS : public MENU_RECORD_FILTER {                                                              \
    public:                                                                                                \
        static constexpr uint32_t CLASS_ID = four_char_code(CLASS##_CLASS_ID);                             \
        CLASS(uint8_t combine_mode = COMBINE_BY_CONNECTORS, EDITING editing = EDITING::EDITABLE);          \
        ~CLASS() override;                                                                                 \
        static const PERSISTENT_CLASS_INFO& class_info();                                                  \
        const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }              \
        uint32_t get_kind_tag() const override;                                                            \
        FILTER_RULE* create_rule(uint32_t kind_tag) override;                                              \
        bool matches(const FILTERABLE& item, FILTER_CONTEXT& context) const override;                      \
                                                                                                           \
    protected:                                                                                             \
        void fill_rule_menu(MENU_ITEM_SOURCE& menu) override;                                              \
    };

inline constexpr char PERSON_FILTER_CLASS_ID[] = "perf";
inline constexpr char CLUB_FILTER_CLASS_ID[] = "clbf";
inline constexpr char CITY_FILTER_CLASS_ID[] = "citf";
inline constexpr char COMPETITION_FILTER_CLASS_ID[] = "comf";
inline constexpr char AWARD_FILTER_CLASS_ID[] = "awaf";
inline constexpr char MEDIA_FILTER_CLASS_ID[] = "medf";
inline constexpr char NATION_FILTER_CLASS_ID[] = "natf";
inline constexpr char STADIUM_FILTER_CLASS_ID[] = "staf";
inline constexpr char INJURY_FILTER_CLASS_ID[] = "injf";

TQ_DECLARE_RECORD_FILTER(PERSON_FILTER)
// Passes only clubs that have at least one team.
TQ_DECLARE_RECORD_FILTER(CLUB_FILTER)
TQ_DECLARE_RECORD_FILTER(CITY_FILTER)
TQ_DECLARE_RECORD_FILTER(COMPETITION_FILTER)
TQ_DECLARE_RECORD_FILTER(AWARD_FILTER)
TQ_DECLARE_RECORD_FILTER(MEDIA_FILTER)
TQ_DECLARE_RECORD_FILTER(NATION_FILTER)
TQ_DECLARE_RECORD_FILTER(STADIUM_FILTER)
TQ_DECLARE_RECORD_FILTER(INJURY_FILTER)
#undef TQ_DECLARE_RECORD_FILTER

// The filter of the team lists, made by code and not by the user: club
// teams (team kind 0), national teams (1) or all teams (2), through a type
// rule placed before the name search. It offers no rules to add.
class TEAM_FILTER : public DB_RECORD_FILTER {
public:
    static constexpr uint32_t KIND_TAG = four_char_code("team");
    static constexpr uint32_t CLASS_ID = four_char_code("teaf");

    explicit TEAM_FILTER(uint8_t team_kind = 0, uint8_t combine_mode = COMBINE_BY_CONNECTORS,
        EDITING editing = EDITING::FIXED);
    ~TEAM_FILTER() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
    uint32_t get_kind_tag() const override { return KIND_TAG; }
    // 'ttfr' a type rule (level 0), 'tnfr' a nation rule.
    FILTER_RULE* create_rule(uint32_t kind_tag) override;
    bool all_rules_flagged() const override { return true; }
};

// The classes a filter list kept in the database may hold, registered in
// the order the program registers them: the record filters a user builds,
// the plain record filter and the filter list itself. Everything that
// reads a database folder (the program, its command-line tools, the fuzz
// target) calls it, so that a human manager's saved filters read there as
// they do in the program's window.
void register_stored_filter_classes();
