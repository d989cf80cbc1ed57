#pragma once
#include "database/code/records/people/actual_non_player.h"
#include "database/code/records/competitions/fixture_name.h"
#include "tqos/containers/loop_array.h"
#include "tqos/containers/owning_array.h"
#include "tqos/containers/step_array.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/system/stream.h"
#include "tqos/text/date.h"
#include "tqos/text/string.h"

#include <cstdint>
#include <vector>

class FILTER_LIST;
class LIST_OF_FILTER_LISTS;

// HUMAN_NON_PLAYER (class byte 9): the stored person who stands for a human
// manager of the game, and the records that live only inside him. The
// editor never edits his own block: it loads it, keeps it and writes it
// back, normalising only what the reader and writer say.

// One staff assignment of a human manager. Stream form (file and
// message): u8 flag_a, u8 flag_b, u8 flag_d, u8 flag_e, u8 flag_c, i32
// person_index; before file version 280 flag_c is not stored, and before
// 217 a person reference in the message form stands where the index is
// (read and dropped). A message stream follows each entry with the person
// at the index as a person reference, which the reader drops.
struct STAFF_ASSIGNMENT {
    uint8_t flag_a = 0;
    uint8_t flag_b = 0;
    uint8_t flag_c = 0;
    // Table index of a person, -1 none.
    int32_t person_index = -1;
    uint8_t flag_d = 0;
    uint8_t flag_e = 0;

    // The person at the index as a non-player; none for -1 or an index
    // outside the table.
    NON_PLAYER* get_non_player(const DATABASE& database) const;
};

// Two header bytes and four assignments.
struct STAFF_ASSIGNMENT_BLOCK {
    static constexpr int32_t ENTRY_COUNT = 4;
    static constexpr uint16_t FIRST_VERSION_WITH_PERSON_INDEX = 217;
    static constexpr uint16_t FIRST_VERSION_WITH_FLAG_C = 280;

    STAFF_ASSIGNMENT_BLOCK();

    // An index is kept only when it names an actual non-player employed by
    // a side of `owner` (his club team for a club, else his national
    // team); every other becomes -1.
    void validate(const DATABASE& database, const TEAM_CONTAINER* owner);

    [[nodiscard]] bool read(INPUT_STREAM& stream, DATABASE& database);
    [[nodiscard]] bool write(OUTPUT_STREAM& stream, DATABASE* database) const;

    uint8_t header[2] = { 0, 0 };
    STAFF_ASSIGNMENT entries[ENTRY_COUNT];
};

// A decision of the media a human manager took. One form for file and
// message: u8 kind, two person references, two team references, u8
// decision byte, u16 decision word, i32 decision value, the date.
class MEDIA_DECISION : public STREAMABLE {
public:
    MEDIA_DECISION();
    ~MEDIA_DECISION() override;

    // The references need the database: these are the forms used.
    [[nodiscard]] bool read_from(INPUT_STREAM& stream, DATABASE& database);
    [[nodiscard]] bool write_to(OUTPUT_STREAM& stream, DATABASE& database) const;
    // Through the process's database; false without one.
    bool write(OUTPUT_STREAM& stream) const override;
    bool read(INPUT_STREAM& stream) override;
    // Resolves the persons read from a file whose places were still empty,
    // once the people file is whole.
    void link_people(const DATABASE& database);

    uint8_t kind = 255;
    DATABASE_RECORD* first_person = nullptr;
    DATABASE_RECORD* second_person = nullptr;
    DATABASE_RECORD* first_team = nullptr;
    DATABASE_RECORD* second_team = nullptr;
    uint8_t decision_byte = 255;
    uint16_t decision_word = 65535;
    int32_t decision_value = -1;
    TQ_SHORT_DATE date;
    // A file names a person by table index, and the person may come later
    // in the people file than the manager: an index whose place was still
    // empty when read is kept here (0xFFFFFFFF none) until the people are
    // linked, and written back as it was meanwhile.
    uint32_t pending_first_person = 0xFFFFFFFF;
    uint32_t pending_second_person = 0xFFFFFFFF;
};

// A promise a human manager's club made to a person. Form: i32 person id,
// i32 first value, i32 second value, the date with its time (u8 time, u16
// day, u16 year).
struct CLUB_PROMISE {
    uint32_t person_id = 0;
    uint32_t first_value = 0;
    uint32_t second_value = 0;
    TQ_DATE date { 0, 1900, 0 };

    [[nodiscard]] bool read(INPUT_STREAM& stream);
    [[nodiscard]] bool write(OUTPUT_STREAM& stream) const;
};

// What a human manager's board has granted him at a club: a wage budget and
// a transfer budget, each GRANT_TAKEN once the club's finances have taken
// it over, and the day it was granted.
struct BUDGET_GRANT {
    static constexpr int32_t GRANT_TAKEN = -1;

    uint32_t club_id = 0;
    int32_t wage_grant = GRANT_TAKEN;
    int32_t transfer_grant = GRANT_TAKEN;
    TQ_SHORT_DATE date;
};

// The human manager. His own block is in the server file only, before the
// staff block of the non-player part (see the .cpp for its order and
// version gates); the client file holds the class byte and the PERSON
// fields.
class HUMAN_NON_PLAYER : public ACTUAL_NON_PLAYER {
public:
    static constexpr uint16_t FIRST_VERSION_WITH_THIRD_BYTE = 221;
    static constexpr uint16_t FIRST_VERSION_WITH_FOURTH_BYTE = 229;
    static constexpr uint16_t FIRST_VERSION_WITH_CLUB_PROMISES = 263;
    static constexpr uint16_t FIRST_VERSION_WITH_FIFTH_BYTE = 276;
    static constexpr uint16_t FIRST_VERSION_WITH_SECOND_WORD = 285;
    static constexpr uint16_t FIRST_VERSION_WITH_LAST_BYTE = 289;
    static constexpr int32_t PAIR_COUNT = 16;
    static constexpr int32_t MEDIA_DECISION_COUNT = 50;
    // The control code of a manager who is not in charge; the only other
    // value kept on saving is -1.
    static constexpr int16_t CONTROL_CODE_RELEASED = -2;

    // Takes the database's next unique id when there is a database.
    HUMAN_NON_PLAYER();
    ~HUMAN_NON_PLAYER() override;

    // Whether the manager check of a team must not treat him as in charge.
    bool is_control_released() const;

    // [SECTION] Delegation
    //
    // Each block (staff_blocks[0] his club's, [1] his nation's) holds one
    // entry per team index 0 to 3 of the container: whom he hands the team
    // to, and flag_d, 1 when he runs it himself. A new block leaves him the
    // team at index 0 only, which is what he manages himself on taking a
    // post.
    //
    // The entry for the team: the club block for a team of a club, the
    // national block otherwise; null without a team, or for a team whose
    // index in its container is outside 0 to 3.
    STAFF_ASSIGNMENT* get_team_delegation(const TEAM_BASE* team);
    // Who manages the team for him: `manager` becomes his own non-player
    // part, or, for a team of his club (else of his nation) other than his
    // own that he has handed over, the entry's delegate (none for -1 or a
    // person who no longer works for the container: the block is checked
    // against the container first). True when he runs the team himself, or
    // when it is none of his containers' teams.
    bool resolve_team_manager(const TEAM_BASE* team, NON_PLAYER*& manager);

    // The first promise about the person; none for no person.
    CLUB_PROMISE* find_club_promise(const PERSON* person) const;
    // Deletes that promise; nothing when there is none.
    void remove_club_promise(const PERSON* person);

    int32_t get_followed_fixture_count() const { return followed_fixtures.get_count(); }
    const FIXTURE_ID* get_followed_fixture(int32_t index) const { return followed_fixtures.element(int8_t(index)); }
    void add_followed_fixture(FIXTURE_ID* fixture) { followed_fixtures.add(fixture); }
    int32_t get_media_decision_count() const { return media_decisions.get_count(); }
    // Counted from the oldest.
    const MEDIA_DECISION* get_media_decision(int32_t index) const { return media_decisions.element(int8_t(index)); }
    void add_media_decision(MEDIA_DECISION* decision) { media_decisions.add(decision); }
    // Once the people file is read: the persons of the media decisions
    // that were still to come when the manager was read, and the stored
    // filters' records by unique id.
    void link_after_people_file(const DATABASE& database);
    int32_t get_club_promise_count() const { return club_promises.get_count(); }
    CLUB_PROMISE* get_club_promise(int32_t index) const { return club_promises.element(int16_t(index)); }
    void add_club_promise(CLUB_PROMISE* promise) { club_promises.add(promise); }
    // An empty list when the manager holds none.
    const LIST_OF_FILTER_LISTS& get_filter_lists() const;
    // Takes the list; nothing for null.
    void add_filter_list(FILTER_LIST* list);
    uint8_t get_rating_copy() const { return rating_copy; }

    // [SECTION] The record interface
    bool read_from_database(RECORD_READER& reader, RECORD_PARTS parts) override;
    bool link_references(const RECORD_LINKER& linker, RECORD_PARTS parts) override;
    bool write_to_database(RECORD_WRITER& writer, CLASS_BYTE_USE class_byte) const override;

    bool is_human_manager() const override;
    // The first grant for the club's unique id; none for no club.
    BUDGET_GRANT* find_budget_grant(const CLUB* club) override;
    void remove_budget_grant(const CLUB* club) override;
    HUMAN_NON_PLAYER* as_human_non_player() override;

    // [SECTION] Stored fields, in the order of the block
    int16_t control_code = CONTROL_CODE_RELEASED;
    uint8_t control_flag = 0;
    uint32_t settings_word = 0x2000A;
    uint16_t first_word = 0;
    TQ_SHORT_DATE first_date;
    int32_t first_id = -1;
    uint8_t first_byte = 0;
    STRING human_text;
    STAFF_ASSIGNMENT_BLOCK staff_blocks[2];
    uint8_t mode_byte = 2;
    double factor = 1.0;
    uint8_t second_byte = 1;
    uint8_t third_byte = 0;
    uint8_t fourth_byte = 3;
    uint8_t fifth_byte = 0;
    uint16_t second_word = 0;
    struct PAIR {
        int32_t value = 0;
        uint16_t word = 0;
    };
    PAIR pairs[PAIR_COUNT];
    uint8_t sixth_byte = 0;
    uint32_t code = four_char_code("NULL");
    uint8_t option_bytes[3] = { 1, 0, 1 };
    uint32_t first_count = 0;
    uint32_t second_count = 3;
    uint8_t attribute_22 = 10;
    DATABASE_RECORD* team = nullptr;
    uint16_t third_word = 0;
    TQ_SHORT_DATE second_date;
    uint8_t last_byte = 255;

    // Held in memory only: the stored block has no place for them.
    std::vector<BUDGET_GRANT> budget_grants;

protected:
    int8_t get_human_manager_attribute() const override;

private:
    [[nodiscard]] bool read_own_block(INPUT_STREAM& stream, DATABASE& database);
    [[nodiscard]] bool write_own_block(OUTPUT_STREAM& stream, DATABASE* database) const;
    // The fixed runs of the own block between its texts, lists and
    // references, for reading (field by field, gates and all) and writing
    // (each run one block).
    template <typename FIELDS>
    bool transfer_head_fields(FIELDS& fields);
    template <typename FIELDS>
    bool transfer_mode_fields(FIELDS& fields);
    template <typename FIELDS>
    bool transfer_pair_fields(FIELDS& fields);
    template <typename FIELDS>
    bool transfer_option_fields(FIELDS& fields);
    [[nodiscard]] bool read_followed_fixtures(INPUT_STREAM& stream, const DATABASE& database);
    // A list that does not read notes the filter reader's reason on the
    // database.
    [[nodiscard]] bool read_filter_lists(INPUT_STREAM& stream, DATABASE& database);
    [[nodiscard]] bool read_media_decisions(INPUT_STREAM& stream, DATABASE& database);
    [[nodiscard]] bool read_club_promises(INPUT_STREAM& stream);

    DEL_STEP_ARRAY<FIXTURE_ID*, int8_t, 1> followed_fixtures;
    // Made when the first list is read: most managers hold none.
    LIST_OF_FILTER_LISTS* filter_lists = nullptr;
    DEL_LOOP_ARRAY<MEDIA_DECISION*, int8_t, MEDIA_DECISION_COUNT> media_decisions;
    DEL_ARRAY<CLUB_PROMISE*, int16_t> club_promises;
    // Not stored: set to 10 after every read.
    uint8_t rating_copy = 10;
};
