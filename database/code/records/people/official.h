#pragma once
#include "database/code/records/people/actual_person.h"
#include "database/code/references/stored_reference.h"
#include "tqos/containers/loop_array.h"
#include "tqos/text/date.h"

#include <cstdint>

// OFFICIAL_MATCH_STATS: one match an official refereed. Nothing in the
// database gives its numbered bytes, the id or the two teams a meaning: they
// are loaded, carried and saved.
//
// Stream body: u8 first, second, third byte; the date (u8 time, u16 day of
// year, u16 year); u8 fourth, fifth byte; i32 first id; u8 sixth, seventh
// byte; the first and the second team, each as a team reference of the
// database (pack_team_reference, kind 0).
class OFFICIAL_MATCH_STATS {
public:
    // The kind of team reference the entries are written with.
    static constexpr uint8_t TEAM_REFERENCE_KIND = 0;

    // Either stops with false at the first stream operation that fails.
    [[nodiscard]] bool read(INPUT_STREAM& stream, DATABASE& database);
    [[nodiscard]] bool write(OUTPUT_STREAM& stream) const;
    // The fields before the two team references, for reading and writing.
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields);

    uint8_t first_byte = 0;
    uint8_t second_byte = 0;
    uint8_t third_byte = 0;
    TQ_DATE date;
    uint8_t fourth_byte = 0;
    uint8_t fifth_byte = 0;
    int32_t first_id = -1;
    uint8_t sixth_byte = 0;
    uint8_t seventh_byte = 0;
    DATABASE_RECORD* first_team = nullptr;
    DATABASE_RECORD* second_team = nullptr;
};

// OFFICIAL_PAST_MATCHES: the last ten matches an official refereed, oldest
// first; adding an eleventh deletes the oldest.
//
// Stream body: u8 count, then the entries oldest first.
class OFFICIAL_PAST_MATCHES : public DEL_LOOP_ARRAY<OFFICIAL_MATCH_STATS*, int8_t, 10> {
public:
    static constexpr int32_t CAPACITY = 10;

    // Replaces the ring with the entries read. The count byte is taken as
    // unsigned and every entry it announces is read (only the last ten are
    // kept), so the stream stays in step whatever the count. False at the
    // first entry that fails; that entry is not kept.
    [[nodiscard]] bool read(INPUT_STREAM& stream, DATABASE& database);
    [[nodiscard]] bool write(OUTPUT_STREAM& stream) const;
};

// OFFICIAL (class byte 4): a referee or an assistant. Beside the stored-
// person part it keeps the official's block: the home city, ability and
// reputation, seven match-handling attributes, three list flags, the league
// and the last ten matches. It is neither a player nor a member of staff.
//
// Stream body of the block (server file only), in order:
//   u32 table index of the home city (0xFFFFFFFF none)
//   u16 current ability, u16 potential ability, u16 current reputation
//   u8 flow, discipline, importance, pressure, refereeing, line, time
//   u8 fifa flag, coff flag, asst flag
//   i32 league (a competition's unique id, -1 none)
//   the past matches                                  from version 253
// then the ACTUAL_PERSON fields and the PERSON fields. The client file holds
// the class byte and the PERSON fields only.
class OFFICIAL : public ACTUAL_PERSON {
public:
    static constexpr uint16_t FIRST_VERSION_WITH_PAST_MATCHES = 253;

    // The competition of `league_id` in the database; null for -1 or an id
    // no competition has.
    COMP* get_league() const;
    int16_t get_current_reputation() const { return int16_t(current_reputation); }
    CITY* get_home_city() const;
    void set_home_city(CITY* city);
    OFFICIAL_PAST_MATCHES& get_past_matches() { return past_matches; }
    const OFFICIAL_PAST_MATCHES& get_past_matches() const { return past_matches; }

    // [SECTION] The record interface
    bool read_from_database(RECORD_READER& reader, RECORD_PARTS parts) override;
    bool link_references(const RECORD_LINKER& linker, RECORD_PARTS parts) override;
    // The past matches' team references are written through the running
    // database: without one, an official that holds matches fails the
    // write.
    bool write_to_database(RECORD_WRITER& writer, CLASS_BYTE_USE class_byte) const override;
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;

    // [SECTION] The person interface
    bool is_official() const override;
    // The official's own pressure attribute; the other personality values
    // come from the person data.
    int8_t get_pressure() const override;
    OFFICIAL* as_official() override;

    // [SECTION] The official's block
    uint16_t current_ability = 0;
    uint16_t potential_ability = 0;
    uint16_t current_reputation = 0;
    int8_t flow = 0;
    int8_t discipline = 0;
    int8_t importance = 0;
    int8_t pressure = 0;
    int8_t refereeing = 0;
    int8_t line = 0;
    int8_t time = 0;
    uint8_t fifa_flag = 0;
    uint8_t coff_flag = 0;
    uint8_t asst_flag = 0;
    // 0 for a new official, as the editor has always made them.
    int32_t league_id = 0;

private:
    [[nodiscard]] bool read_block(RECORD_READER& reader);
    [[nodiscard]] bool write_block(RECORD_WRITER& writer) const;
    // The block's fixed run before the past matches, for reading and
    // writing.
    template <typename RUN>
    bool transfer_block_run(RUN& run);

    STORED_REFERENCE home_city;
    OFFICIAL_PAST_MATCHES past_matches;
};
