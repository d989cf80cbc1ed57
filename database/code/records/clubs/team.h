#pragma once
#include "database/code/references/stored_reference.h"
#include "database/code/records/clubs/person_reference_list.h"
#include "database/code/records/clubs/team_base.h"
#include "tqos/containers/step_array.h"
#include "tqos/text/date.h"

#include <cstdint>

// One block of a team's fixture dates; the team keeps them as read.
struct TEAM_FIXTURE_BLOCK {
    TQ_SHORT_DATE first_date;
    TQ_SHORT_DATE second_date;
    uint16_t code = 0;
    uint8_t flag_1 = 0;
    uint8_t flag_2 = 0;
};

// A match record of a team. Files carry two per team; they are read and
// dropped, and a team writes its own, which always hold these values.
struct TEAM_MATCH_RECORD {
    TQ_SHORT_DATE date;
    int32_t value = -1;
    uint8_t kind = 0;
    TEAM_BASE* team = nullptr;
    uint8_t first_score = 255;
    uint8_t second_score = 255;
};

// A team's players: a list of person references with a 16-bit count.
using TEAM_SQUAD_LIST = STEP_ARRAY<STORED_REFERENCE, int16_t, 5>;

// TEAM: the full team of a club or a nation (class byte 10 in the team
// table): a TEAM_BASE with its competitions, stadium, reputation, manager,
// person lists, fixture blocks and carried values.
//
// Its own part of the body is in the server file only:
//
//   u8 status bits (file version 201 on), u8 last position,
//   u16 reputation (below 1 reads as 1), u16 unused (written 0),
//   u32 division, last division, second division, stadium, manager,
//   u32 extra competition, u8 setting 1, u8 homd, u32 competition, u8 stcs,
//   i16 figure 1, i16 figure 2, u16 figure 3, i16 figure 4, u8 setting 2,
//   u32 other division, (before version 223: an unused u32), f64 factor,
//   (209 on) u8 option 1, u8 option 2, (205 on) u8 setting 3,
//   the person lists: u8 count + u32 each (physiotherapists), u16 count
//   (players), u8 count (staff), u8 count (other players),
//   u16 count of fixture blocks: two dates, u16 code, u8, u8 each,
//   (206 on) two match records: date, u32 value, u8 kind, a typed team
//   reference (u8 kind, then u32 index, or the full team for kind 2),
//   u8, u8.
//
// The whole record is the class byte 10, its own part, then the TEAM_BASE
// part and the identity; without the class byte flag only its own part is
// written (NATIONAL_TEAM writes its bases itself).
class TEAM : public TEAM_BASE {
public:
    static constexpr uint16_t FIRST_VERSION_WITH_STATUS_BITS = 201;
    static constexpr uint16_t FIRST_VERSION_WITH_SETTING_3 = 205;
    static constexpr uint16_t FIRST_VERSION_WITH_MATCH_RECORDS = 206;
    static constexpr uint16_t FIRST_VERSION_WITH_OPTIONS = 209;
    static constexpr uint16_t FIRST_VERSION_WITHOUT_OLD_WORD = 223;

    bool read_from_database(RECORD_READER& reader, RECORD_PARTS parts) override;
    bool link_references(const RECORD_LINKER& linker, RECORD_PARTS parts) override;
    bool write_to_database(RECORD_WRITER& writer, CLASS_BYTE_USE class_byte) const override;
    // A full team answers no property.
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    int32_t add_player_references(TYPED_LIST& list) const override;
    // The manager, the divisions that pass the display test, the
    // container's related records and, for a club team, the club's nation.
    void add_display_references(TYPED_LIST& list) const override;
    // Appends the people who work for this team (see the .cpp for the
    // order); answers how many were appended.
    int32_t collect_staff(ARRAY<PERSON*, int32_t>& people) const;
    // Whether a human manager runs this team himself; `skip_availability`
    // leaves out the test of his availability.
    bool check_manager_eligibility(bool skip_availability) const;
    // Never the main team; otherwise as the team type says.
    bool is_b_team() const override;

    // Fills a new team of the container: its identity (the container's
    // unique id for the main team, a new one for any other), links, the
    // values of a new team and half the reputation of the container's main
    // team (100 without one). `flag` 0 sets bit 0 of the status bits.
    void initialise(TEAM_CONTAINER* new_container, int32_t type, uint8_t new_status_flag, STADIUM* new_stadium,
        uint8_t flag);

    // The next team in the container's list; null when the container holds
    // one team only, or this team is the last or not listed.
    TEAM* get_next_team() const;
    // The team's own ground, else the main team's, else none.
    STADIUM* get_stadium() const;
    // The stadium taken on has its preserved byte cleared and a negative
    // capacity turned round; without a stadium nothing changes.
    void set_stadium(STADIUM* new_stadium);
    // A reading lifts a reputation below this (read as signed) to it.
    static constexpr int16_t LEAST_REPUTATION = 1;
    void set_reputation(uint16_t value) { reputation = value; }
    void set_competition(COMP* new_competition, uint8_t byte);

    // Whether the team's match day is the database's current day (day and
    // year).
    bool date_is_current_date() const;
    void set_match_day(const TQ_SHORT_DATE& date) { working_date = date; }
    COMP* get_division() const;
    COMP* get_second_division() const;
    COMP* get_last_division() const;
    COMP* get_other_division() const;
    COMP* get_extra_competition() const;
    COMP* get_competition() const;
    // The manager for the team's questions: a club's second teams (other
    // than B teams) answer the main team's; a team without its own manager
    // answers (caretakers allowed) its first caretaker manager; a national
    // youth team falls back on the senior team's. A human manager's
    // delegation may name another person. Null when every rule comes up
    // empty.
    PERSON* get_manager(bool caretakers_allowed) const;
    // The first assistant (or caretaker assistant) manager among the staff
    // of this team and then of each following team of the container.
    PERSON* get_assistant_manager() const;
    // The stored `manager` field (null before the people file is linked).
    PERSON* get_appointed_manager() const;
    // The players that are stored players.
    int16_t count_actual_players() const;
    // The person lists' entries as persons (null for an entry not linked
    // or linked to none).
    int16_t get_player_count() const { return players.get_count(); }
    PERSON* get_player(int16_t index) const;
    int8_t get_staff_count() const { return staff.get_count(); }
    PERSON* get_staff_member(int8_t index) const;
    int8_t get_physiotherapist_count() const { return physiotherapists.get_count(); }
    PERSON* get_physiotherapist(int8_t index) const;
    const PERSON_REFERENCE_LIST& get_physiotherapists() const { return physiotherapists; }
    const TEAM_SQUAD_LIST& get_players() const { return players; }
    const PERSON_REFERENCE_LIST& get_staff() const { return staff; }
    const PERSON_REFERENCE_LIST& get_other_players() const { return other_players; }
    PERSON_REFERENCE_LIST& get_physiotherapists() { return physiotherapists; }
    TEAM_SQUAD_LIST& get_players() { return players; }
    PERSON_REFERENCE_LIST& get_staff() { return staff; }
    PERSON_REFERENCE_LIST& get_other_players() { return other_players; }
    const TEAM_MATCH_RECORD& get_first_match_record() const { return first_match_record; }
    const TEAM_MATCH_RECORD& get_second_match_record() const { return second_match_record; }
    int16_t get_fixture_block_count() const { return fixture_blocks.get_count(); }
    const TEAM_FIXTURE_BLOCK* get_fixture_block(int16_t index) const;

    STORED_REFERENCE& get_division_reference() { return division; }
    STORED_REFERENCE& get_other_division_reference() { return other_division; }
    STORED_REFERENCE& get_last_division_reference() { return last_division; }
    STORED_REFERENCE& get_second_division_reference() { return second_division; }
    STORED_REFERENCE& get_extra_competition_reference() { return extra_competition; }
    STORED_REFERENCE& get_competition_reference() { return competition; }
    STORED_REFERENCE& get_stadium_reference() { return stadium; }
    STORED_REFERENCE& get_manager_reference() { return manager; }

    double factor = 1.0;
    uint8_t option_1 = 0;
    uint8_t option_2 = 0;
    uint8_t status_bits = 0;
    uint8_t last_position = 0;
    uint16_t reputation = 0;
    uint8_t homd = 0;
    uint8_t setting_1 = 0;
    uint8_t stcs = 0;
    uint8_t setting_2 = 0;
    int16_t figure_1 = 10000;
    int16_t figure_2 = 0;
    uint16_t figure_3 = 0;
    int16_t figure_4 = 0;
    uint8_t setting_3 = 0;

protected:
    // The TEAM part alone (no class byte, no bases), in the server file.
    bool read_own_part(RECORD_READER& reader);
    bool write_own_part(RECORD_WRITER& writer) const;
    // The TEAM part's stored fields in file order, for reading and writing;
    // reading mends a reputation below 1 and drops what older files carried
    // and the match records, which a team always writes as its own.
    template <typename FIELDS>
    bool transfer_own_fields(FIELDS& fields);
    bool link_own_part(DATABASE* database);

private:
    // Before a club team's part is written: each member of the staff with a
    // manager's job and a contract with this team takes the contract's job;
    // a job that is then no coaching job becomes a coach's (a player-coach's
    // when he is in the squad), on the person and the contract alike.
    void settle_staff_manager_jobs() const;

    STORED_REFERENCE division;
    STORED_REFERENCE second_division;
    STORED_REFERENCE last_division;
    STORED_REFERENCE other_division;
    STORED_REFERENCE stadium;
    STORED_REFERENCE manager;
    STORED_REFERENCE extra_competition;
    STORED_REFERENCE competition;
    PERSON_REFERENCE_LIST physiotherapists;
    TEAM_SQUAD_LIST players;
    PERSON_REFERENCE_LIST staff;
    PERSON_REFERENCE_LIST other_players;
    DEL_STEP_ARRAY<TEAM_FIXTURE_BLOCK*, int16_t, 10> fixture_blocks;
    TEAM_MATCH_RECORD first_match_record;
    TEAM_MATCH_RECORD second_match_record;
    // Working values, never stored.
    int32_t working_value = 0;
    int32_t working_count = 0;
    // The day the team plays a match, when the match engine has set it.
    TQ_SHORT_DATE working_date;
};
