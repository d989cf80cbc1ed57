#pragma once
#include "database/code/forward.h"
#include "database/code/records/people/player_training.h"
#include "tqos/system/forward.h"
#include "tqos/text/date.h"

#include <cstdint>
#include <vector>

// A player's recent match form, per team, and a ring of snapshots of his
// attributes. The game fills them; the editor loads, keeps and saves them
// unchanged. One stream form serves the files and messages: team and
// competition references are the database's typed references (team: file
// kind 0), so every reader and writer needs the database. Each part lists
// its fields once, for reading and writing, in a `transfer_fields` that
// takes the database beside the reader or writer.
//
// Every reader answers false at the first primitive that fails; a list
// entry that fails to read is dropped, those before it stay.

// [SECTION] PLAYER_MATCH_STATS
//
// Stream form: u16 value, then the 27 bytes.
class PLAYER_MATCH_STATS {
public:
    static constexpr int32_t BYTE_COUNT = 27;

    // The stored fields, one fixed run, for reading and writing (a match
    // form reads and writes them as a part of its own).
    template <typename RUN>
    bool transfer_fields(RUN& run);

    uint16_t stats_value = 0;
    uint8_t stats_bytes[BYTE_COUNT] = {};
};

// [SECTION] PLAYER_MATCH_FORM
//
// Stream form: date (u16 day, u16 year); the match team; the competition;
// u8 match byte; u8 1 and the stats, or u8 0.
class PLAYER_MATCH_FORM {
public:
    PLAYER_MATCH_FORM() = default;
    PLAYER_MATCH_FORM(const PLAYER_MATCH_FORM&) = delete;
    PLAYER_MATCH_FORM& operator=(const PLAYER_MATCH_FORM&) = delete;
    ~PLAYER_MATCH_FORM();

    [[nodiscard]] bool read(INPUT_STREAM& stream, DATABASE& database);
    [[nodiscard]] bool write(OUTPUT_STREAM& stream, DATABASE& database) const;
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields, DATABASE& database);

    TQ_SHORT_DATE date;
    DATABASE_RECORD* match_team = nullptr;
    DATABASE_RECORD* comp = nullptr;
    uint8_t match_byte = 0;
    // Owned.
    PLAYER_MATCH_STATS* stats = nullptr;
};

// [SECTION] PLAYER_TEAM_FORM
//
// The last RING_SIZE matches a player played for one team: appending to a
// full ring deletes the oldest first. Stream form: the team; u8 count; the
// matches from the oldest.
class PLAYER_TEAM_FORM {
public:
    static constexpr int32_t RING_SIZE = 20;

    PLAYER_TEAM_FORM() = default;
    PLAYER_TEAM_FORM(const PLAYER_TEAM_FORM&) = delete;
    PLAYER_TEAM_FORM& operator=(const PLAYER_TEAM_FORM&) = delete;
    ~PLAYER_TEAM_FORM();

    // Takes the match.
    void append(PLAYER_MATCH_FORM* match);
    int32_t get_count() const { return int32_t(matches.size()); }
    // From the oldest kept; null outside.
    PLAYER_MATCH_FORM* get(int32_t position) const;

    [[nodiscard]] bool read(INPUT_STREAM& stream, DATABASE& database);
    [[nodiscard]] bool write(OUTPUT_STREAM& stream, DATABASE& database) const;
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields, DATABASE& database);

    DATABASE_RECORD* team = nullptr;

private:
    std::vector<PLAYER_MATCH_FORM*> matches;
};

// [SECTION] PLAYER_ATTRIBUTE_SNAPSHOT
//
// Stream form: the 47 attribute bytes; the nine-byte position block; u8 0.
// A reader meeting a flag byte other than 0 reads and drops the five u16
// and four u8 values an older writer put there, and notes that in the
// reader's database.
class PLAYER_ATTRIBUTE_SNAPSHOT {
public:
    static constexpr int32_t ATTRIBUTE_COUNT = 47;

    [[nodiscard]] bool read(INPUT_STREAM& stream);
    [[nodiscard]] bool write(OUTPUT_STREAM& stream) const;
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields);

    uint8_t attributes[ATTRIBUTE_COUNT] = {};
    POSITION_BLOCK positions;
};

// [SECTION] PLAYER_ATTRIBUTE_HISTORY
//
// The last RING_SIZE snapshots. Stream form: u8 count; the snapshots from
// the oldest.
class PLAYER_ATTRIBUTE_HISTORY {
public:
    static constexpr int32_t RING_SIZE = 12;

    PLAYER_ATTRIBUTE_HISTORY() = default;
    PLAYER_ATTRIBUTE_HISTORY(const PLAYER_ATTRIBUTE_HISTORY&) = delete;
    PLAYER_ATTRIBUTE_HISTORY& operator=(const PLAYER_ATTRIBUTE_HISTORY&) = delete;
    ~PLAYER_ATTRIBUTE_HISTORY();

    // Takes the snapshot.
    void append(PLAYER_ATTRIBUTE_SNAPSHOT* snapshot);
    int32_t get_count() const { return int32_t(snapshots.size()); }
    PLAYER_ATTRIBUTE_SNAPSHOT* get(int32_t position) const;
    void clear();

    // Replaces the snapshots held.
    [[nodiscard]] bool read(INPUT_STREAM& stream);
    [[nodiscard]] bool write(OUTPUT_STREAM& stream) const;
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields);

private:
    std::vector<PLAYER_ATTRIBUTE_SNAPSHOT*> snapshots;
};

// [SECTION] PLAYER_FORM
//
// Stream form: u8 count of team forms; the team forms; u8 1 and the
// history, or u8 0 (always 0 when the history is skipped).
class PLAYER_FORM {
public:
    // The count is a signed byte.
    static constexpr int32_t MAXIMUM_COUNT = 127;

    PLAYER_FORM() = default;
    PLAYER_FORM(const PLAYER_FORM&) = delete;
    PLAYER_FORM& operator=(const PLAYER_FORM&) = delete;
    ~PLAYER_FORM();

    // Takes the team form unless the form holds MAXIMUM_COUNT already: then
    // false, and the caller keeps it.
    bool append(PLAYER_TEAM_FORM* team_form);
    int32_t get_count() const { return int32_t(team_forms.size()); }
    PLAYER_TEAM_FORM* get(int32_t position) const;
    // Deletes the team form at the position; nothing outside.
    void remove_at(int32_t position);

    PLAYER_ATTRIBUTE_HISTORY* get_attribute_history() const { return attribute_history; }
    // Takes the history (the old one is deleted).
    void set_attribute_history(PLAYER_ATTRIBUTE_HISTORY* history);

    // Adds the team forms read to those held and replaces the history. A
    // count above MAXIMUM_COUNT is a damaged stream.
    [[nodiscard]] bool read(INPUT_STREAM& stream, DATABASE& database);
    [[nodiscard]] bool write(OUTPUT_STREAM& stream, DATABASE& database, bool skip_history) const;
    // A writer leaves the history out when `skip_history` is set.
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields, DATABASE& database, bool skip_history);

private:
    std::vector<PLAYER_TEAM_FORM*> team_forms;
    PLAYER_ATTRIBUTE_HISTORY* attribute_history = nullptr;
};
