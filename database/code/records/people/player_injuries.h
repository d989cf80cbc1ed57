#pragma once
#include "database/code/records/competitions/fixture_name.h"
#include "database/code/forward.h"
#include "database/code/references/stored_reference.h"
#include "tqos/containers/container_instances.h"
#include "tqos/containers/owning_array.h"
#include "tqos/system/stream.h"
#include "tqos/text/date.h"

#include <cstdint>

// What a player carries beside his main fields: the injuries he has, the
// bans he serves and one block of extra data. The game fills them; the
// editor only loads, links, keeps and saves them.
//
// The actual player owns the holder (made when his body says it is there)
// and reads, writes and links it inside his own body.

// [SECTION] PLAYER_EXTRA_DATA
//
// Stream form: first date and second date (u16 day, u16 year each), i32
// first id, u8 first byte, u32 seed, u8 second byte, i32 second id, u8
// third byte, u16 squad status, u8 fourth byte.
class PLAYER_EXTRA_DATA {
public:
    // Both dates are the database's current date (unset without one).
    PLAYER_EXTRA_DATA();

    [[nodiscard]] bool read(INPUT_STREAM& stream);
    [[nodiscard]] bool write(OUTPUT_STREAM& stream) const;
    // The stored fields, for reading and writing.
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields);

    TQ_SHORT_DATE first_date;
    TQ_SHORT_DATE second_date;
    int32_t first_id = -1;
    uint8_t first_byte = 0;
    uint32_t seed = 0xFFFFFFFF;
    uint8_t second_byte = 0;
    int32_t second_id = -1;
    uint8_t third_byte = 0;
    // What the player answers as his squad status.
    uint16_t squad_status = 0;
    uint8_t fourth_byte = 90;
};

// [SECTION] PLAYER_INJURY
//
// Database form: i32 injury index; the fixture in its message form (the
// game stores it so); u16 day, u16 year of the start; u16 days out, u16
// recovery days; four bytes; from version 261 the i32 index of a second
// person (none in older files).
//
// Message form: the injury as an index (index-only stream) or an indexed
// reference; the fixture's message form; the date; u16 days out; u16
// recovery days; four bytes; the person reference.
class PLAYER_INJURY : public STREAMABLE {
public:
    static constexpr uint16_t FIRST_VERSION_WITH_PERSON = 261;
    static constexpr int32_t INJURY_BYTE_COUNT = 4;
    static constexpr uint8_t NOT_LISTED = 255;

    PLAYER_INJURY() = default;
    ~PLAYER_INJURY() override;

    // The version is the database's file version (299 without a database).
    [[nodiscard]] bool read_from_database(INPUT_STREAM& stream, const DATABASE* database);
    [[nodiscard]] bool write_to_database(OUTPUT_STREAM& stream) const;
    // The injury in either pass, the person in the people pass, then the
    // fixture.
    void link_references(const DATABASE* database);

    bool write(OUTPUT_STREAM& stream) const override;
    bool read(INPUT_STREAM& stream) override;
    // The fields after the injury that the file and the message forms
    // share, for reading and writing; a reader notes what the fixture's
    // reader takes otherwise than written in `mended_in` when given.
    template <typename FIELDS>
    bool transfer_shared_fields(FIELDS& fields, const DATABASE* mended_in = nullptr);

    // [SECTION] Dates
    //
    // The day the player can play again and the day he is fully recovered.
    TQ_SHORT_DATE out_until_date() const;
    TQ_SHORT_DATE recovery_date() const;
    // Days from `today` until he can play: days_out for an unset day, else
    // the exact count (negative once the day has passed).
    int32_t days_out_left(const TQ_SHORT_DATE& today) const;
    // Days from `today` until he is fully recovered: recovery_days for an
    // unset day, 0 from the recovery day on.
    int32_t recovery_days_left(const TQ_SHORT_DATE& today) const;

    DATABASE_RECORD* get_injury() const { return injury.get(); }
    void set_injury(DATABASE_RECORD* record) { injury.set(record); }
    DATABASE_RECORD* get_person() const { return person.get(); }
    void set_person(DATABASE_RECORD* record) { person.set(record); }
    const STORED_REFERENCE& get_injury_reference() const { return injury; }
    const STORED_REFERENCE& get_person_reference() const { return person; }

    // The position in the holder's list, set when the holder's reader
    // appends it.
    uint8_t list_index = NOT_LISTED;
    SHORT_FIXTURE fixture;
    TQ_SHORT_DATE date;
    uint16_t days_out = 0;
    uint16_t recovery_days = 0;
    // The player's availability looks at the first and the third.
    uint8_t injury_bytes[INJURY_BYTE_COUNT] = { 0, 0, 0, 0 };

private:
    STORED_REFERENCE injury;
    STORED_REFERENCE person;
};

// [SECTION] PLAYER_BAN
//
// Where a ban applies: the scope type names the kind of record the id is a
// table index of (1 a competition; 5, 6 and 10 a nation; 15 a continent;
// any other nothing, the id then being a plain number).
struct BAN_SCOPE {
    static constexpr uint8_t COMP_SCOPE = 1;
    static constexpr uint8_t CONTINENT_SCOPE = 15;
    static bool names_nation(uint8_t type) { return type == 5 || type == 6 || type == 10; }

    int32_t scope_id = -1;
    uint8_t scope_type = 0;
    uint8_t scope_extra = 255;
};

// Database form: three bytes, u16 first word, u8 fourth byte, u16 second
// word; u16 day, u16 year; the scope as u8 type, i32 id and, from version
// 244, u8 extra (255 in older files); u8 last byte; u8 1 when a fixture
// follows in its database form, else 0.
//
// Message form: the same head and date; the scope as u8 type, u8 extra and
// the reference of the record its id names (none for the other types); u8
// last byte; u8 fixture flag and the fixture's message form.
class PLAYER_BAN : public STREAMABLE {
public:
    static constexpr uint16_t FIRST_VERSION_WITH_SCOPE_EXTRA = 244;
    static constexpr int32_t BAN_BYTE_COUNT = 3;

    PLAYER_BAN() = default;
    PLAYER_BAN(const PLAYER_BAN&) = delete;
    PLAYER_BAN& operator=(const PLAYER_BAN&) = delete;
    // Deletes the fixture.
    ~PLAYER_BAN() override;

    [[nodiscard]] bool read_from_database(INPUT_STREAM& stream, const DATABASE* database);
    [[nodiscard]] bool write_to_database(OUTPUT_STREAM& stream) const;
    void link_references(const DATABASE* database);

    bool write(OUTPUT_STREAM& stream) const override;
    bool read(INPUT_STREAM& stream) override;

    SHORT_FIXTURE* get_fixture() const { return fixture; }
    // Takes the fixture (null for none), deleting the one held.
    void set_fixture(SHORT_FIXTURE* new_fixture);

    uint8_t ban_bytes[BAN_BYTE_COUNT] = { 255, 255, 255 };
    uint16_t first_word = 65535;
    uint8_t fourth_byte = 255;
    uint16_t second_word = 65535;
    TQ_SHORT_DATE date;
    BAN_SCOPE scope;
    uint8_t last_byte = 255;

private:
    SHORT_FIXTURE* fixture = nullptr;
};

// [SECTION] PLAYER_INJURIES_AND_BANS

// Built once, in player_injuries.cpp.
TQ_EXTERN_DEL_ARRAY(int8_t, PLAYER_INJURY*);
TQ_EXTERN_DEL_ARRAY(int8_t, PLAYER_BAN*);

// Database form: u8 number of injuries and each injury's database form;
// u8 number of bans and each ban's; u8 1 and the extra block when there is
// one, else 0. A count byte of 128 or more fails the read.
class PLAYER_INJURIES_AND_BANS {
public:
    // A count byte holds at most this many entries.
    static constexpr int32_t MAXIMUM_COUNT = 127;

    PLAYER_INJURIES_AND_BANS() = default;
    PLAYER_INJURIES_AND_BANS(const PLAYER_INJURIES_AND_BANS&) = delete;
    PLAYER_INJURIES_AND_BANS& operator=(const PLAYER_INJURIES_AND_BANS&) = delete;
    // Deletes every injury, every ban and the extra block.
    ~PLAYER_INJURIES_AND_BANS();

    // Replaces what the holder had. False at the first failed step; the
    // entry being read is dropped, those before it stay.
    [[nodiscard]] bool read(INPUT_STREAM& stream, const DATABASE* database);
    [[nodiscard]] bool write(OUTPUT_STREAM& stream) const;
    // Every injury, then every ban. True.
    bool link(const DATABASE* database);

    // Null for a position that is negative or not below the count.
    PLAYER_INJURY* injury_at(int32_t position) const;
    int8_t injury_count() const { return injuries.get_count(); }
    PLAYER_BAN* ban_at(int32_t position) const;
    int8_t ban_count() const { return bans.get_count(); }

    // Takes the entry and answers its position. A full list refuses it
    // (a warning says so; the caller keeps the entry) and answers -1: an
    // entry beyond the count byte's reach would be lost at the next save.
    int8_t add_injury(PLAYER_INJURY* injury);
    int8_t add_ban(PLAYER_BAN* ban);

    PLAYER_EXTRA_DATA* get_extra_data() const { return extra_data; }
    // Made with its defaults when missing.
    PLAYER_EXTRA_DATA* get_or_create_extra_data();

private:
    PLAYER_EXTRA_DATA* extra_data = nullptr;
    DEL_ARRAY<PLAYER_INJURY*, int8_t> injuries;
    DEL_ARRAY<PLAYER_BAN*, int8_t> bans;
};
