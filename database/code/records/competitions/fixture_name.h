#pragma once
#include "database/code/forward.h"
#include "database/code/records/stored_fields.h"
#include "database/code/references/stored_reference.h"
#include "tqos/system/stream.h"
#include "tqos/text/date.h"
#include "tqos/text/string_client.h"

#include <cstdint>

// The compact forms in which records refer to a match without a fixture
// record of their own:
//
//   FIXTURE_NAME   the competition and up to three stage names of a match,
//                  rendered as text for the interface
//   SHORT_FIXTURE  a match with its date, competition, name, teams and a
//                  few values the game keeps (inside injuries and bans)
//   FIXTURE_ID     a date and a fixture id
//
// Each has a database form (references as table indices, linked after the
// load) and a message form (references in the message forms of
// sub_record_references.h), the latter through its STREAMABLE read and
// write. FIXTURE_ID has one form for both.

// [SECTION] FIXTURE_NAME
//
// Database form: i32 competition index (-1 none), i32 table index of each of
// the three stage names (-1 none).
//
// Message form: u8 mask (bit 0 a competition, bits 1 to 3 the first to
// third stage name), the competition reference, then each stage name
// present as an index (index-only stream) or an indexed reference.
class FIXTURE_NAME : public STRING_CLIENT, public STREAMABLE {
public:
    static constexpr int32_t STAGE_NAME_COUNT = 3;
    // The stage names whose place the one after them takes on screen.
    static constexpr int32_t FIRST_HIDDEN_STAGE_NAME_ID = 73;
    static constexpr int32_t SECOND_HIDDEN_STAGE_NAME_ID = 137;

    FIXTURE_NAME() = default;
    FIXTURE_NAME(const FIXTURE_NAME&) = default;
    FIXTURE_NAME& operator=(const FIXTURE_NAME&) = default;

    // The text for an option; the option words are tested as substrings,
    // in this order: "comp_only_inc_friendly", "comp_only", "short",
    // "3letter", else the long form, with "nocomp" dropping the competition
    // when there is a stage name to show. A long form with neither
    // competition nor stage name leaves `out` as it was. Answers the last
    // stage name's own answer, else the competition's, else true.
    bool get_text(STRING& out, const char* option) const;
    int8_t render(STRING& out, const char* option) const override;
    const char* get_kind_name() const override;

    [[nodiscard]] bool read_from_database(INPUT_STREAM& stream, const DATABASE* database);
    [[nodiscard]] bool write_to_database(OUTPUT_STREAM& stream) const;
    // The stored fields, in file order, for reading and writing (the
    // message form is another).
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields)
    {
        return fields(comp_index) && fields(stage_names);
    }
    // The stage names through their table, in either pass.
    void link_references(const DATABASE* database);

    // The message form. A mask a save would write otherwise (a bit that
    // names no part, a part marked as there that names no record) is noted
    // in `mended_in` when given: a file's injury holds its fixture in this
    // form.
    bool write(OUTPUT_STREAM& stream) const override;
    bool read(INPUT_STREAM& stream) override;
    [[nodiscard]] bool read(INPUT_STREAM& stream, const DATABASE* mended_in);

    int32_t comp_index = -1;

    // Stage 0 to 2; null for any other.
    DATABASE_RECORD* get_stage_name(int32_t which) const;
    void set_stage_name(int32_t which, DATABASE_RECORD* stage_name);

private:
    // The competition at comp_index in the running database, or none.
    DATABASE_RECORD* find_comp() const;

    STORED_REFERENCE stage_names[STAGE_NAME_COUNT];
};

// [SECTION] SHORT_FIXTURE
//
// Database form (inside a ban): u16 day, u16 year; i32 competition index;
// the name's database form; u8 first byte; i32 first team index; i32
// second team index; u8 second byte; u8 third byte; i32 fixture value.
//
// Message form (also inside an injury in the database files): the date;
// the competition reference; the name's message form; u8 first byte; the
// two team references; u8 second byte; u8 third byte; i32 fixture value.
//
// Both readers answer false at the first failed step: a match cut short
// must not pass for a whole one.
class SHORT_FIXTURE : public STREAMABLE {
public:
    SHORT_FIXTURE() = default;
    SHORT_FIXTURE(const SHORT_FIXTURE&) = default;
    SHORT_FIXTURE& operator=(const SHORT_FIXTURE&) = default;

    [[nodiscard]] bool read_from_database(INPUT_STREAM& stream, const DATABASE* database);
    [[nodiscard]] bool write_to_database(OUTPUT_STREAM& stream) const;
    // The stored fields, in file order, for reading and writing (the
    // message form is another).
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields)
    {
        return fields(date) && fields(comp_index) && fields(name) && fields(first_byte) && fields(first_team)
            && fields(second_team) && fields(second_byte) && fields(third_byte) && fields(fixture_value);
    }
    // The two teams, then the name.
    void link_references(const DATABASE* database);

    bool write(OUTPUT_STREAM& stream) const override;
    bool read(INPUT_STREAM& stream) override;
    // The message form, the name's mask noted in `mended_in` as the name's
    // own reader notes it.
    [[nodiscard]] bool read(INPUT_STREAM& stream, const DATABASE* mended_in);

    DATABASE_RECORD* get_first_team() const { return first_team.get(); }
    void set_first_team(DATABASE_RECORD* team) { first_team.set(team); }
    DATABASE_RECORD* get_second_team() const { return second_team.get(); }
    void set_second_team(DATABASE_RECORD* team) { second_team.set(team); }

    TQ_SHORT_DATE date;
    int32_t comp_index = -1;
    FIXTURE_NAME name;
    // The game's own values, kept and written as they came.
    uint8_t first_byte = 0;
    uint8_t second_byte = 0;
    uint8_t third_byte = 0;
    int32_t fixture_value = 0;

private:
    STORED_REFERENCE first_team;
    STORED_REFERENCE second_team;
};

// [SECTION] FIXTURE_ID
//
// One form: u32 the date's packed key (((year << 9) | day) << 8), i32 id.
// The reader takes the date only when both values came.
class FIXTURE_ID : public STREAMABLE {
public:
    FIXTURE_ID() = default;
    FIXTURE_ID(int32_t id, const TQ_SHORT_DATE& day) : fixture_id(id), date(day) { }

    TQ_SHORT_DATE get_date() const { return date; }

    bool write(OUTPUT_STREAM& stream) const override;
    bool read(INPUT_STREAM& stream) override;

    int32_t fixture_id = -1;
    TQ_SHORT_DATE date;
};
