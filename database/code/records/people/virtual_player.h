#pragma once
#include "database/code/records/people/person.h"
#include "database/code/references/stored_reference.h"

#include <cstdint>

// VIRTUAL_PLAYER (class byte 7): a placeholder player standing in a club's
// or nation's squad for a person whose own record is not at hand. It holds
// the team it plays in and, when it stands in for a known person, that
// person's table index. Whatever it is asked about the player himself it
// forwards to the player it represents; while it represents none (the
// lookup below always answers none for now) every forwarded query gets the
// neutral answer of a person without that data: 0, false, null, the unset
// date.
//
// Stream body, the same in both files:
//   i32 placeholder kind (one unsigned byte before version 237),
//   u32 team (table index, 0xFFFFFFFF none),
//   when the kind is negative: i32 stand-in index (from version 238),
//   64-bit carried value (from version 294),
//   then the PERSON part.
class VIRTUAL_PLAYER : public PLAYER {
public:
    static constexpr uint16_t FIRST_VERSION_WITH_WIDE_KIND = 237;
    static constexpr uint16_t FIRST_VERSION_WITH_STAND_IN_INDEX = 238;
    static constexpr uint16_t FIRST_VERSION_WITH_STAND_IN_EXTRA = 294;
    // The kind of a placeholder that stands in for a known person.
    static constexpr int32_t KIND_STANDS_IN = int32_t(0x80000000);
    static constexpr int32_t NO_STAND_IN_INDEX = -1000111;

    // Marks the placeholder as standing in for the person: the person's
    // table index, or -2 minus it when `encoded` is set.
    void set_stand_in_for(const PERSON& person, bool encoded);
    // Links the placeholder to the actual player that it stands in for; his
    // index in the actual-player table is stored encoded when `encoded` is
    // set.
    void set_actual_player(const ACTUAL_PLAYER& player, bool encoded);
    // The player the placeholder represents. FIXME: the lookup (by the
    // stand-in index) comes with the game side that needs it; until then
    // no placeholder represents anyone.
    PLAYER* get_represented_player() const;

    TEAM_BASE* get_team() const;
    void set_team(TEAM_BASE* new_team);
    const STORED_REFERENCE& get_team_reference() const { return team; }

    // [SECTION] The record interface
    bool read_from_database(RECORD_READER& reader, RECORD_PARTS parts) override;
    // The team links only in a server database.
    bool link_references(const RECORD_LINKER& linker, RECORD_PARTS parts) override;
    bool write_to_database(RECORD_WRITER& writer, CLASS_BYTE_USE class_byte) const override;
    // The placeholder's own stored fields, for reading and writing.
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields);
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;

    // [SECTION] The person interface
    int32_t get_age(const TQ_DATE* date) const override;
    // "Virtual non player", as the placeholder non-player.
    void get_full_name(STRING& out) const override;
    PERSON_FIRST_NAME* get_first_name(int32_t ignored = 0) const override;
    PERSON_SECOND_NAME* get_second_name() const override;
    PERSON_COMMON_NAME* get_common_name() const override;
    const TQ_DATE& get_date_of_birth() const override;
    // The person held in memory when he is this placeholder's person, else
    // the nation of a club team's club, else the represented player's.
    NATION* get_nation() const override;
    NATION* get_declared_nation() const override;
    uint8_t get_international_apps() const override;
    uint8_t get_international_goals() const override;
    TEAM_BASE* get_national_team() const override;
    uint8_t get_national_job() const override;
    TEAM_BASE* get_club_team() const override;
    uint8_t get_club_job() const override;
    RELATIONSHIP* get_relationship(int32_t index) const override;
    int32_t get_relationship_count() const override;
    int32_t collect_nationalities(STEP_ARRAY<RELATIONSHIP*, int32_t, 5>* out) const override;
    // The club or nation that holds the team; the team.
    CLUB* get_contract_club() const override;
    TEAM_BASE* get_contract_team() const override;
    bool is_player() const override;
    bool is_virtual() const override;
    int32_t get_employment_status() const override;
    int8_t get_ambition() const override;
    int8_t get_determination() const override;
    int8_t get_loyalty() const override;
    int8_t get_pressure() const override;
    int8_t get_professionalism() const override;
    int8_t get_temperament() const override;
    PLAYER* as_player() override;
    VIRTUAL_PLAYER* as_virtual_player() override;

    // [SECTION] The player interface
    //
    // The value and the setters are PLAYER's: a placeholder keeps no player
    // data, so it has no value and its setters change nothing.
    int16_t get_current_ability() const override;
    int16_t get_potential_ability() const override;
    int16_t get_world_reputation() const override;
    int16_t get_current_reputation() const override;
    int16_t get_home_reputation() const override;
    float get_value_multiplier(int32_t argument) const override;
    int8_t get_attribute(int8_t index, bool scaled, bool clamped) const override;
    // The team's type when the container owns the team; else -1.
    int32_t get_team_type_with(TEAM_CONTAINER* owner) const override;
    int8_t get_attribute_by_code(int8_t code, bool scaled, bool clamped) const override;
    int32_t get_weight() const override;
    int32_t get_height() const override;
    PLAYING_DATA* get_playing_data() const override;
    TQ_PLAYER_POSITION_RATINGS(TQ_DECLARE_RATING_OVERRIDE)
    uint8_t get_playing_data_flag_byte() const override;
    int8_t get_injury_susceptibility(bool with_condition) const override;
    // The condition value of the placeholder's team (see the .cpp); the
    // second argument is ignored.
    int32_t get_primary_condition(bool as_percentage, bool refresh) const override;
    int32_t get_secondary_condition(bool as_percentage, bool refresh) const override;
    int32_t get_overall_condition(bool as_percentage) const override;
    uint16_t get_position_mask(int32_t argument) const override;
    uint16_t get_new_position_mask(int32_t argument) const override;

    // [SECTION] Fields
    //
    // Only its sign is used: negative when the placeholder stands in for a
    // person; the rest is carried.
    int32_t placeholder_kind = 0;
    // A person held in memory only, asked for the nationality.
    PERSON* stand_in_person = nullptr;
    int32_t stand_in_index = NO_STAND_IN_INDEX;
    // Carried beside the stand-in index.
    int64_t stand_in_extra = 0;

private:
    int32_t condition_value(bool as_percentage) const;

    STORED_REFERENCE team;
};
