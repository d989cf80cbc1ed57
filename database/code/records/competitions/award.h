#pragma once
#include "database/code/records/listed_record.h"
#include "database/code/records/listed_language_entry.h"
#include "database/code/references/stored_reference.h"
#include "database/code/records/clubs/team_container.h"
#include "database/code/records/stored_fields.h"
#include "tqos/properties/colour.h"
#include "tqos/text/date.h"
#include "tqos/text/string.h"

#include <cstdint>

// AWARD: one prize of the world (a player of the month, a goal of the
// season, a team of the year): its names, its scope (a competition, a
// nation or a continent), category and date rule, who may receive it, who
// runs it and who votes, its reputation, its colours and a block of rule
// values carried for the game. Record type 0.
//
// Body (after the class byte; the same in both files):
//   name gender, short name gender, voting (u8 each); colours (three 16-bit
//   colours and a style byte); reputation, national reputation (u16 each),
//   category, date rule (u8 each); award date; continent, nation
//   (indices); run by, formation, maximum age, home reputation, world
//   reputation (u8 each); competition (index); based rule, side rule (u8
//   each); from file version 205 the nine rule values (i32 each) and rule
//   bytes 1 and 2; from version 211 rule byte 3; then the base fields.
// The two names live only in the language file (AWARD_LANG).
class AWARD : public LISTED_RECORD<AWARD> {
public:
    static constexpr int32_t RECORD_TYPE = RECORD_TYPE_AWARD;
    static constexpr const char* KIND_NAME = "award";
    static constexpr bool NAME_TEXT_RENDERED = true;
    static constexpr uint16_t RULE_BLOCK_VERSION = 205;
    static constexpr uint16_t THIRD_RULE_BYTE_VERSION = 211;
    static constexpr int32_t RULE_VALUE_COUNT = 9;
    static constexpr int32_t RULE_BYTE_COUNT = 3;
    static constexpr uint8_t CATEGORY_GOAL = 15;
    static constexpr uint8_t DATE_RULE_MONTH = 2;
    static constexpr uint8_t DATE_RULE_SEASON = 3;
    static constexpr uint8_t NO_AGE_LIMIT = 255;

    // The competition, else the nation, else the continent, else the world
    // continent.
    DATABASE_RECORD* get_geographic_parent(uint32_t code) const override;
    bool link_references(const RECORD_LINKER& linker, RECORD_PARTS parts) override;
    // The stored fields of the body, in file order, for reading and writing.
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields);
    // An award exposes no properties.
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;

    // A short request (an option holding "short" or "breadcrumb" but
    // neither "long" nor "full") gives the short name, anything else the
    // name; a goal award of the month without a name, and a goal award of
    // the season with a competition, are named after the competition.
    // Answers the gender of the name given.
    int8_t render(STRING& out, const char* option) const override;

    // Clears the scope and the rules, as a new award of the editor starts.
    void reset_fields();
    // The competition's colour, else the nation's home-kit colour, else the
    // award's own when either own colour is set, else "black" ("white" for
    // the second).
    COLOUR& get_colour_first(COLOUR& out) const;
    COLOUR& get_colour_second(COLOUR& out) const;

    const STRING& get_name() const { return name; }
    void set_name(const STRING& text) { name = text; }
    uint8_t get_name_gender() const { return name_gender; }
    void set_name_gender(uint8_t gender) { name_gender = gender; }
    const STRING& get_short_name() const { return short_name; }
    void set_short_name(const STRING& text) { short_name = text; }
    uint8_t get_short_name_gender() const { return short_name_gender; }
    void set_short_name_gender(uint8_t gender) { short_name_gender = gender; }
    uint8_t get_voting() const { return voting; }
    void set_voting(uint8_t value) { voting = value; }
    DATABASE_RECORD* get_continent() const { return continent.get(); }
    void set_continent(DATABASE_RECORD* record) { continent.set(record); }
    DATABASE_RECORD* get_nation() const { return nation.get(); }
    void set_nation(DATABASE_RECORD* record) { nation.set(record); }
    DATABASE_RECORD* get_competition() const { return competition.get(); }
    void set_competition(DATABASE_RECORD* record) { competition.set(record); }
    const DB_COLOUR_PAIR& get_colours() const { return colours; }
    void set_colours(const DB_COLOUR_PAIR& pair) { colours = pair; }
    uint16_t get_reputation() const { return reputation; }
    void set_reputation(uint16_t value) { reputation = value; }
    uint16_t get_national_reputation() const { return national_reputation; }
    void set_national_reputation(uint16_t value) { national_reputation = value; }
    uint8_t get_category() const { return category; }
    void set_category(uint8_t value) { category = value; }
    uint8_t get_date_rule() const { return date_rule; }
    void set_date_rule(uint8_t value) { date_rule = value; }
    uint8_t get_based_rule() const { return based_rule; }
    void set_based_rule(uint8_t value) { based_rule = value; }
    uint8_t get_side_rule() const { return side_rule; }
    void set_side_rule(uint8_t value) { side_rule = value; }
    const TQ_SHORT_DATE& get_award_date() const { return award_date; }
    void set_award_date(const TQ_SHORT_DATE& date) { award_date = date; }
    uint8_t get_run_by() const { return run_by; }
    void set_run_by(uint8_t value) { run_by = value; }
    uint8_t get_formation() const { return formation; }
    void set_formation(uint8_t value) { formation = value; }
    uint8_t get_maximum_age() const { return maximum_age; }
    void set_maximum_age(uint8_t value) { maximum_age = value; }
    uint8_t get_home_reputation() const { return home_reputation; }
    void set_home_reputation(uint8_t value) { home_reputation = value; }
    uint8_t get_world_reputation() const { return world_reputation; }
    void set_world_reputation(uint8_t value) { world_reputation = value; }
    // Rule value 1-9 and rule byte 1-3; 0 outside.
    int32_t get_rule_value(int32_t number) const;
    uint8_t get_rule_byte(int32_t number) const;

private:
    STRING name;
    uint8_t name_gender = 0;
    STRING short_name;
    uint8_t short_name_gender = 0;
    uint8_t voting = 0;
    STORED_REFERENCE continent;
    STORED_REFERENCE nation;
    STORED_REFERENCE competition;
    DB_COLOUR_PAIR colours;
    uint16_t reputation = 0;
    uint16_t national_reputation = 0;
    uint8_t category = 0;
    uint8_t date_rule = 0;
    uint8_t based_rule = 0;
    uint8_t side_rule = 0;
    TQ_SHORT_DATE award_date;
    uint8_t run_by = 0;
    uint8_t formation = 0;
    uint8_t maximum_age = NO_AGE_LIMIT;
    uint8_t home_reputation = 0;
    uint8_t world_reputation = 0;
    int32_t rule_values[RULE_VALUE_COUNT] = { 2, -1, -1, -1, -1, -1, -1, -1, -1 };
    uint8_t rule_bytes[RULE_BYTE_COUNT] = { 3, 2, 17 };
};
extern template class LISTED_RECORD<AWARD>;

// An award's names in one language: u32 unique id, name, name gender,
// short name, short-name gender.
class AWARD_LANG : public LISTED_NAME_ENTRY<AWARD_LANG, AWARD> {
public:
    static constexpr int32_t RECORD_TABLE = RECORD_TYPE_AWARD;
    static constexpr GENDERED_NAME_ACCESS<AWARD> NAMES[] = {
        { &AWARD::get_name, &AWARD::set_name, &AWARD::get_name_gender, &AWARD::set_name_gender },
        { &AWARD::get_short_name, &AWARD::set_short_name, &AWARD::get_short_name_gender,
            &AWARD::set_short_name_gender },
    };
};
extern template class LISTED_LANGUAGE_ENTRY<AWARD_LANG, AWARD, NAME_LANGUAGE_ENTRY>;

// The translated ending of a date rule ("Of The Month"), or the empty
// text. Answers false.
bool award_period_text(int32_t date_rule, STRING& out);
// The translated category ("Manager"), followed by a blank and the date
// rule's ending when it has one. Answers false.
bool award_category_text(int32_t date_rule, int32_t category, STRING& out);
