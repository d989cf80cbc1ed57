#pragma once
#include "database/code/database_record.h"
#include "tqos/containers/container_instances.h"
#include "tqos/containers/step_array.h"
#include "tqos/text/date.h"

#include <cstdint>

// FIXTURE_RECORD: one match, met in a message, standing for itself in a
// record reference (type 43). It names its two team records, its date and
// its kind, and carries three values and a byte after them that a refresh
// of the same match copies. A fixture is never stored in a database file,
// and a reference made from one stays the empty reference: a fixture is
// found by its team and date, not by a table index.
class FIXTURE_RECORD : public DATABASE_RECORD {
public:
    static constexpr int32_t TAIL_VALUE_COUNT = 3;

    FIXTURE_RECORD() = default;
    FIXTURE_RECORD(DATABASE_RECORD* first_team, DATABASE_RECORD* second_team, const TQ_DATE& date);

    int32_t get_record_type() const override;
    void add_display_references(TYPED_LIST& list) const override;
    // Answers the reference unchanged.
    DATABASE_RECORD_REFERENCE& make_reference(DATABASE_RECORD_REFERENCE& reference) const override;
    bool collect_ancestor_entries(TYPED_VALUE& out) const override;
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;
    // A fixture is never streamed as a persistent object.
    bool write(OUTPUT_STREAM& stream) const override;
    bool read(INPUT_STREAM& stream) override;
    // "<first team> v <second team>" (translated), each team in its short
    // form; a side without a team stays empty.
    bool get_name_text(STRING& out, const char* option) const override;

    // [SECTION] The match
    const TQ_DATE& get_date() const { return date; }
    void set_date(const TQ_DATE& new_date) { date = new_date; }
    // Side 0 or 1; null for any other side or when the side has no team.
    DATABASE_RECORD* get_team(int32_t side) const;
    void set_team(int32_t side, DATABASE_RECORD* team);
    uint8_t get_kind() const { return kind; }
    void set_kind(uint8_t new_kind) { kind = new_kind; }
    int32_t get_tail_value(int32_t which) const;
    void set_tail_value(int32_t which, int32_t value);
    uint8_t get_tail_byte() const { return tail_byte; }
    void set_tail_byte(uint8_t value) { tail_byte = value; }
    // Takes the three values and the byte of another fixture.
    void copy_tail_from(const FIXTURE_RECORD& other);
    // Whether the fixture is on that day (year and day of the year) and
    // the team plays on either side.
    bool is_match_of(const DATABASE_RECORD* team, const TQ_SHORT_DATE& day) const;

private:
    DATABASE_RECORD* teams[2] = { nullptr, nullptr };
    TQ_DATE date;
    uint8_t kind = 0;
    int32_t tail_values[TAIL_VALUE_COUNT] = { 0, 0, 0 };
    uint8_t tail_byte = 0;
};

// Built once, in fixture_record.cpp.
TQ_EXTERN_DEL_STEP_ARRAY(int32_t, 50, FIXTURE_RECORD*);

// FIXTURE_TABLE: the fixtures the database has met, unsorted, owned; the
// newest at the end.
class FIXTURE_TABLE : public DEL_STEP_ARRAY<FIXTURE_RECORD*, int32_t, 50> {
public:
    // The newest fixture of the team on that day, or null; its position
    // goes to `position` when given (-1 when none).
    FIXTURE_RECORD* find_fixture(const DATABASE_RECORD* team, const TQ_SHORT_DATE& day,
        int32_t* position = nullptr) const;
    // Takes the fixture. When the table holds one of the same first team,
    // day and kind, that entry takes the new one's tail values, becomes the
    // newest, and the new one is deleted; one of another kind is removed
    // (the others keep their order) and the new one appended. Answers the
    // entry that stands for the match now. A null fixture answers null.
    FIXTURE_RECORD* add_fixture(FIXTURE_RECORD* fixture);
};
