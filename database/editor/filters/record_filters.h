#pragma once
#include "database/code/filter.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/text/string.h"

#include <cstdint>

// The record filters: every choice list of records filters its records
// through a DB_RECORD_FILTER, whose last rule is the list's free-text
// search (DB_RECORD_NAME_FILTER_RULE). A record type with rules of its own
// has a filter class of its own; the others use the plain filter.
//
//   class                kind    class tag  made by the choice lists with
//   DB_RECORD_FILTER     'dbrc'  ('clbf')   (1, fixed)  not registered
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
// FIXME: the rules of each record type, their rule menus and the name
// rule's word search come with the record filters; until then every
// filter passes every record and the name rule only keeps its text.

// The record list's search text: the words a record's text must hold.
class DB_RECORD_NAME_FILTER_RULE : public FILTER_RULE {
public:
    static constexpr uint32_t KIND_TAG = four_char_code("dbrn");

    DB_RECORD_NAME_FILTER_RULE();
    ~DB_RECORD_NAME_FILTER_RULE() override;

    uint32_t get_kind_tag() const override { return KIND_TAG; }
    // Every item passes, whatever the text.
    bool matches(const FILTERABLE& item, FILTER_CONTEXT& context) const override;

    const STRING& get_text() const { return text; }
    void set_text(const STRING& new_text) { text = new_text; }

private:
    STRING text;
    uint8_t case_sensitive = 0;
};

// A record filter: its rules end with the name rule, which stays last.
class DB_RECORD_FILTER : public FILTER {
public:
    static constexpr uint32_t KIND_TAG = four_char_code("dbrc");

    // The empty name, then the name rule.
    explicit DB_RECORD_FILTER(uint8_t combine_mode = COMBINE_BY_CONNECTORS, EDITING editing = EDITING::FIXED);
    ~DB_RECORD_FILTER() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }

    uint32_t get_kind_tag() const override { return KIND_TAG; }
    // Before the last rule, so that the name rule stays last; an empty
    // filter appends.
    void add_rule(FILTER_RULE* rule) override;
    // The search text goes with the rest.
    void copy_from(const FILTER& other) override;

    // The text of the last rule when it is the name rule; empty otherwise.
    const STRING& get_name_rule_text() const;
    // Nothing when the last rule is not the name rule.
    void set_name_rule_text(const STRING& text);

private:
    DB_RECORD_NAME_FILTER_RULE* get_name_rule() const;
};

// One filter class per record type with rules of its own; each is made
// editable with the rules joined by their connectors.
#define TQ_DECLARE_RECORD_FILTER(CLASS)                                                                    \
    class CLASS : public DB_RECORD_FILTER {                                                                \
    public:                                                                                                \
        CLASS(uint8_t combine_mode = COMBINE_BY_CONNECTORS, EDITING editing = EDITING::EDITABLE);          \
        ~CLASS() override;                                                                                 \
        static const PERSISTENT_CLASS_INFO& class_info();                                                  \
        const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }              \
        uint32_t get_kind_tag() const override;                                                            \
    };

TQ_DECLARE_RECORD_FILTER(PERSON_FILTER)
TQ_DECLARE_RECORD_FILTER(CLUB_FILTER)
TQ_DECLARE_RECORD_FILTER(CITY_FILTER)
TQ_DECLARE_RECORD_FILTER(COMPETITION_FILTER)
TQ_DECLARE_RECORD_FILTER(AWARD_FILTER)
TQ_DECLARE_RECORD_FILTER(MEDIA_FILTER)
TQ_DECLARE_RECORD_FILTER(NATION_FILTER)
TQ_DECLARE_RECORD_FILTER(STADIUM_FILTER)
TQ_DECLARE_RECORD_FILTER(INJURY_FILTER)
#undef TQ_DECLARE_RECORD_FILTER

// The filter of the team lists, made by code: club teams, national teams
// or all teams (kind 0).
class TEAM_FILTER : public DB_RECORD_FILTER {
public:
    static constexpr uint32_t KIND_TAG = four_char_code("team");

    TEAM_FILTER(uint8_t team_kind = 0, uint8_t combine_mode = COMBINE_BY_CONNECTORS,
        EDITING editing = EDITING::FIXED);
    ~TEAM_FILTER() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
    uint32_t get_kind_tag() const override { return KIND_TAG; }

    uint8_t get_team_kind() const { return team_kind; }

private:
    uint8_t team_kind;
};
