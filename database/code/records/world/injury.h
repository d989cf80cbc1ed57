#pragma once
#include "database/code/records/named_record.h"
#include "database/code/records/listed_language_entry.h"
#include "tqos/text/string.h"

#include <cstdint>

// INJURY: one kind of injury or illness: its names, the part of the body,
// how long it lasts, how serious it is, what causes it and the values the
// game uses when it strikes. Record type 6 (not sent in messages).
//
// Body (after the class byte):
//   both files      name, name gender, category, sentence name, its gender
//   server file     from version 260: minimum days, extra days (i16 each),
//                   inat, isrc flag (u8 each), chance (float), then mapc
//                   percentage, cause, oo28, common season, isco flag,
//                   severity, gkpc percentage, dcpc percentage, injury
//                   flags (u8 each); before 260: a dropped byte, minimum
//                   days, extra days, inat, isrc flag, a dropped byte
//   base            table index, unique id
class INJURY : public NAMED_RECORD<INJURY> {
public:
    static constexpr const char* KIND_NAME = "injury";
    static constexpr uint16_t FULL_SERVER_PART_VERSION = 260;
    static constexpr uint8_t CATEGORY_HAND = 7;
    static constexpr uint8_t CAUSE_CATCHING_BALL = 9;
    // The one hand injury that keeps its goalkeeper percentage.
    static constexpr int32_t KEEPS_GOALKEEPER_PERCENTAGE_ID = 50;
    static constexpr int32_t DERIVED_DAY_COUNT = 6;

    // A read from the server file mends the flags, cause and goalkeeper
    // percentage of the full part's files and derives the day counts.
    void finish_reading(const RECORD_READER& reader);
    // The stored fields of the body, in file order, for reading and writing.
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields);

    // The derived durations from minimum (m) and extra (e) days, each cut
    // toward zero: 1.2m, 0.2m, 1.5m, 1.5e, m + e, e.
    void derive_days();
    int16_t get_derived_days(int32_t index) const;

    const STRING& get_sentence_name() const { return sentence_name; }
    void set_sentence_name(const STRING& new_name) { sentence_name = new_name; }
    uint8_t get_sentence_name_gender() const { return sentence_name_gender; }
    void set_sentence_name_gender(uint8_t gender) { sentence_name_gender = gender; }
    uint8_t get_category() const { return category; }
    void set_category(uint8_t value) { category = value; }
    float get_chance() const { return chance; }
    void set_chance(float value) { chance = value; }
    uint8_t get_mapc_percentage() const { return mapc_percentage; }
    void set_mapc_percentage(uint8_t value) { mapc_percentage = value; }
    uint8_t get_cause() const { return cause; }
    void set_cause(uint8_t value) { cause = value; }
    uint8_t get_oo28() const { return oo28; }
    void set_oo28(uint8_t value) { oo28 = value; }
    uint8_t get_common_season() const { return common_season; }
    void set_common_season(uint8_t value) { common_season = value; }
    uint8_t get_isco_flag() const { return isco_flag; }
    void set_isco_flag(uint8_t value) { isco_flag = value; }
    uint8_t get_severity() const { return severity; }
    void set_severity(uint8_t value) { severity = value; }
    uint8_t get_gkpc_percentage() const { return gkpc_percentage; }
    void set_gkpc_percentage(uint8_t value) { gkpc_percentage = value; }
    uint8_t get_dcpc_percentage() const { return dcpc_percentage; }
    void set_dcpc_percentage(uint8_t value) { dcpc_percentage = value; }
    uint8_t get_injury_flags() const { return injury_flags; }
    void set_injury_flags(uint8_t value) { injury_flags = value; }
    uint8_t get_inat() const { return inat; }
    void set_inat(uint8_t value) { inat = value; }
    uint8_t get_isrc_flag() const { return isrc_flag; }
    void set_isrc_flag(uint8_t value) { isrc_flag = value; }
    int16_t get_minimum_days() const { return minimum_days; }
    void set_minimum_days(int16_t value) { minimum_days = value; }
    int16_t get_extra_days() const { return extra_days; }
    void set_extra_days(int16_t value) { extra_days = value; }

private:
    STRING sentence_name;
    uint8_t sentence_name_gender = 0;
    uint8_t category = 0;
    float chance = 0.0f;
    uint8_t mapc_percentage = 0;
    uint8_t cause = 0;
    uint8_t oo28 = 0;
    uint8_t common_season = 0;
    uint8_t isco_flag = 0;
    uint8_t severity = 0;
    uint8_t gkpc_percentage = 0;
    uint8_t dcpc_percentage = 0;
    uint8_t injury_flags = 0;
    uint8_t inat = 0;
    uint8_t isrc_flag = 0;
    int16_t minimum_days = 0;
    int16_t extra_days = 0;
    int16_t derived_days[DERIVED_DAY_COUNT] = { 0, 0, 0, 0, 0, 0 };
};
extern template class LISTED_RECORD<INJURY>;

// An injury's texts in one language: u32 unique id, name, name gender,
// sentence name, its gender.
class INJURY_LANG : public LISTED_NAME_ENTRY<INJURY_LANG, INJURY> {
public:
    static constexpr int32_t RECORD_TABLE = RECORD_TYPE_INJURY;
    static constexpr GENDERED_NAME_ACCESS<INJURY> NAMES[] = {
        { &INJURY::get_name, &INJURY::set_name, &INJURY::get_name_gender, &INJURY::set_name_gender },
        { &INJURY::get_sentence_name, &INJURY::set_sentence_name, &INJURY::get_sentence_name_gender,
            &INJURY::set_sentence_name_gender },
    };
};
extern template class LISTED_LANGUAGE_ENTRY<INJURY_LANG, INJURY, NAME_LANGUAGE_ENTRY>;

// The translated name of a body-part category ("Knee injury"); "Injury"
// for a value outside 0-12. Answers false.
bool injury_category_text(int32_t category, STRING& out);
