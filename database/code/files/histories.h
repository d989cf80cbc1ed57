#pragma once
#include "database/code/record_types.h"
#include "database/code/records/listed_record.h"
#include "database/code/records/stored_field_blocks.h"
#include "database/code/records/stored_fields.h"
#include "database/code/references/stored_reference.h"
#include "tqos/containers/container_instances.h"
#include "tqos/containers/step_array.h"
#include "tqos/text/string.h"

#include <cstdint>

// The history of the game world, one record per line:
//
//   PLAYING_HISTORY        one line of a person's playing career (people
//                          file)
//   COMP_HISTORY           one season of a competition: its placed teams
//                          and its venue (server file)
//   PERSON_AWARD_HISTORY   one award given in one year, to up to three
//                          persons (server file)
//
// Each lives in its own table of the DATABASE. The stream bodies: u8 class
// byte 0 (the table's own type) on every write, the record's own fields
// only while a server file is read or written, then the identity (u32
// table index, u32 unique id). References are table indices in the file
// (STORED_REFERENCE) and records once the tables are linked.
//
// Besides the file form each has a message form (its STREAMABLE read and
// write) for the editor's peers.

// A SERVER_RUN_RECORD: a large database holds a history or more per person,
// each read and written in one go.
class PLAYING_HISTORY : public SERVER_RUN_RECORD<PLAYING_HISTORY> {
public:
    // A line answers no record type of its own: the editor names its table
    // wherever it needs one.
    static constexpr int32_t RECORD_TYPE = RECORD_TYPE_NONE;
    static constexpr uint16_t YEAR_NOT_SET = 65535;
    // The server file's body: i32 person, u16 year, i32 team, u8 ×3, i32
    // value, u8 sequence.
    static constexpr int32_t RUN_SIZE = 18;

    PLAYING_HISTORY() = default;
    ~PLAYING_HISTORY() override;

    // The server file's body, for reading and writing.
    template <typename RUN>
    bool transfer_fields(RUN& run);
    // The person in the people pass, the team in either pass; only for the
    // server file.
    bool link_references(const RECORD_LINKER& linker, RECORD_PARTS parts) override;

    // The message form: u16 year, u8 ×3, i32 value, i32 the team's unique
    // id (the team's own when it has one, else team_id). Neither the person
    // nor the sequence travels; the reader finds the team by its id.
    bool write(OUTPUT_STREAM& stream) const override;
    bool read(INPUT_STREAM& stream) override;

    DATABASE_RECORD* get_person() const { return person.get(); }
    void set_person(DATABASE_RECORD* record) { person.set(record); }
    DATABASE_RECORD* get_team() const { return team.get(); }
    void set_team(DATABASE_RECORD* record) { team.set(record); }
    const STORED_REFERENCE& get_person_reference() const { return person; }
    STORED_REFERENCE& get_person_reference() { return person; }
    const STORED_REFERENCE& get_team_reference() const { return team; }

    uint16_t year = YEAR_NOT_SET;
    uint8_t first_byte = 0;
    uint8_t second_byte = 0;
    uint8_t third_byte = 0;
    int32_t value = 0;
    // Orders the lines of one person and season.
    uint8_t sequence = 0;
    // The team's unique id as the message form carries it.
    int32_t team_id = -1;
    // Neither is stored. The people file's reader marks the lines it reads,
    // so that an editor tells them from lines read from elsewhere or made;
    // a line left out is not written into the people file (its person's
    // seasons are kept in another file).
    bool read_from_people_file = false;
    bool left_out_of_people_file = false;

private:
    STORED_REFERENCE person;
    STORED_REFERENCE team;
};

extern template class SERVER_RUN_RECORD<PLAYING_HISTORY>;

// The order of the playing-history table before a save: by the person's
// table index (none after every person); for one person by year when both
// years are set and differ, else by sequence. Compared three ways on the
// file's indices, never by a difference or by address, so the file written
// is the same on every run. Slots of the table (see RECORD_COMPARE_FUNCTION);
// an empty slot sorts first.
int compare_playing_histories(const void* a, const void* b);

class COMP_HISTORY : public LISTED_RECORD<COMP_HISTORY, DATABASE_RECORD, CLASS_BYTE_RULE::ALWAYS_WRITTEN> {
public:
    static constexpr int32_t PLACED_TEAM_COUNT = 5;
    // The version whose files added the fifth team and the stadium.
    static constexpr uint16_t VERSION_WITH_FIFTH_TEAM = 207;

    COMP_HISTORY() = default;
    ~COMP_HISTORY() override;

    bool link_references(const RECORD_LINKER& linker, RECORD_PARTS parts) override;
    // The stored fields of the body (the server file's only), in file order,
    // for reading and writing: i32 comp, u16 year, i32 first to fourth team,
    // then from version 207 i32 fifth team and i32 stadium (none in older
    // files).
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields);

    // The message form: i32 comp index, u16 year, i32 index of each of the
    // five teams, i32 stadium index; -1 for none. The reader takes the
    // records at those indices of the tables of the running database.
    bool write(OUTPUT_STREAM& stream) const override;
    bool read(INPUT_STREAM& stream) override;

    DATABASE_RECORD* get_comp() const { return comp.get(); }
    void set_comp(DATABASE_RECORD* record) { comp.set(record); }
    // Place 0 to 4 (first to fifth); null for any other place.
    DATABASE_RECORD* get_team(int32_t place) const;
    void set_team(int32_t place, DATABASE_RECORD* record);
    DATABASE_RECORD* get_stadium() const { return stadium.get(); }
    void set_stadium(DATABASE_RECORD* record) { stadium.set(record); }
    const STORED_REFERENCE& get_comp_reference() const { return comp; }
    const STORED_REFERENCE& get_stadium_reference() const { return stadium; }
    // Place 0 to 4.
    const STORED_REFERENCE& get_team_reference(int32_t place) const { return teams[place]; }

    uint16_t year = 0;

private:
    STORED_REFERENCE comp;
    STORED_REFERENCE teams[PLACED_TEAM_COUNT];
    STORED_REFERENCE stadium;
};
extern template class LISTED_RECORD<COMP_HISTORY, DATABASE_RECORD, CLASS_BYTE_RULE::ALWAYS_WRITTEN>;

// One of the up to three persons of an award history.
struct AWARD_WINNER {
    STORED_REFERENCE person;
    uint8_t place = 255;
    STRING text;
};

class PERSON_AWARD_HISTORY
    : public LISTED_RECORD<PERSON_AWARD_HISTORY, DATABASE_RECORD, CLASS_BYTE_RULE::ALWAYS_WRITTEN> {
public:
    static constexpr int32_t WINNER_COUNT = 3;
    static constexpr uint16_t VERSION_WITH_TEXTS = 207;
    // Before this version a person index of 0 meant none.
    static constexpr uint16_t VERSION_WITH_PERSON_ZERO = 233;

    PERSON_AWARD_HISTORY() = default;
    ~PERSON_AWARD_HISTORY() override;

    bool link_references(const RECORD_LINKER& linker, RECORD_PARTS parts) override;

    // The message form: the award reference (pack_award_reference),
    // u16 year, then for each winner the person reference
    // (pack_person_reference, kind 0), u8 place and the text.
    // Both fail without a running database.
    bool write(OUTPUT_STREAM& stream) const override;
    bool read(INPUT_STREAM& stream) override;
    // The stored fields of the body (the server file's only), in file order,
    // for reading and writing: i32 award, u16 year, i32 person index of each
    // winner, u8 place of each, then from version 207 the text of each.
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields);

    DATABASE_RECORD* get_award() const { return award.get(); }
    void set_award(DATABASE_RECORD* record) { award.set(record); }
    const STORED_REFERENCE& get_award_reference() const { return award; }
    // Winner 0 to 2.
    AWARD_WINNER& get_winner(int32_t which) { return winners[which]; }
    const AWARD_WINNER& get_winner(int32_t which) const { return winners[which]; }

    uint16_t year = 65535;

private:
    STORED_REFERENCE award;
    AWARD_WINNER winners[WINNER_COUNT];
};
extern template class LISTED_RECORD<PERSON_AWARD_HISTORY, DATABASE_RECORD, CLASS_BYTE_RULE::ALWAYS_WRITTEN>;

// The editor's lists of the history records of one person or competition;
// they own nothing.
TQ_EXTERN_STEP_ARRAY(int16_t, 1, PLAYING_HISTORY*);
TQ_EXTERN_STEP_ARRAY(int16_t, 1, COMP_HISTORY*);
TQ_EXTERN_STEP_ARRAY(int16_t, 1, PERSON_AWARD_HISTORY*);

class PLAYING_HISTORY_LIST : public STEP_ARRAY<PLAYING_HISTORY*, int16_t, 1> {
public:
    ~PLAYING_HISTORY_LIST() override;
};

class COMP_HISTORY_LIST : public STEP_ARRAY<COMP_HISTORY*, int16_t, 1> {
public:
    ~COMP_HISTORY_LIST() override;
};

class AWARD_HISTORY_LIST : public STEP_ARRAY<PERSON_AWARD_HISTORY*, int16_t, 1> {
public:
    ~AWARD_HISTORY_LIST() override;
};
