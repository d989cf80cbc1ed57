#pragma once
#include "database/code/records/people/actual_person.h"
#include "database/code/records/people/person.h"

#include <cstdint>

// YOUTH_PLAYER (class byte 8): a stored person who plays in a club's youth
// set-up. It carries everything of a stored person and is a player, but
// keeps none of an actual player's data: every player query answers a
// neutral value (0, none), the setters change nothing, and only the three
// condition values are computed.
//
// Stream body: the ACTUAL_PERSON fields (server file only), then the PERSON
// fields. Nothing of the youth player's own is stored.
class YOUTH_PLAYER : public ACTUAL_PERSON, public virtual PLAYER {
public:
    // The attribute a player kind without its own body answers as its
    // determination.
    static constexpr int8_t DETERMINATION_ATTRIBUTE = 76;

    YOUTH_PLAYER();
    ~YOUTH_PLAYER() override;

    // The object through which the youth player takes part in the current
    // season; not owned, not stored, and set by nothing yet: only whether
    // there is one matters to the condition.
    const void* season_link = nullptr;

    // [SECTION] The record interface
    bool read_from_database(INPUT_STREAM* stream, bool read_bases, DATABASE* database, int32_t table_value,
        int32_t table_position, bool server) override;
    bool link_references(bool with_bases, DATABASE* database, bool server) override;
    bool write_to_database(OUTPUT_STREAM* stream, bool with_class_byte, bool server) const override;
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    // [SECTION] The person interface
    //
    // A youth player shows no name records, whatever its stored part holds.
    PERSON_FIRST_NAME* get_first_name(int32_t ignored = 0) const override;
    PERSON_SECOND_NAME* get_second_name() const override;
    PERSON_COMMON_NAME* get_common_name() const override;
    bool is_player() const override;
    bool is_youth_player() const override;
    int8_t get_determination() const override;
    PLAYER* as_player() override;
    YOUTH_PLAYER* as_youth_player() override;

    // [SECTION] The player interface
    int16_t get_current_ability() const override;
    int16_t get_potential_ability() const override;
    int16_t get_world_reputation() const override;
    int16_t get_current_reputation() const override;
    int16_t get_home_reputation() const override;
    float get_value_multiplier(int32_t argument) const override;
    int8_t get_attribute(int8_t index, bool scaled, bool clamped) const override;
    int32_t get_value() const override;
    int32_t get_stored_value() const override;
    int32_t get_team_type_with(TEAM_CONTAINER* owner) const override;
    int8_t get_attribute_by_code(int8_t code, bool scaled, bool clamped) const override;
    int32_t get_weight() const override;
    int32_t get_height() const override;
    PLAYING_DATA* get_playing_data() const override;
    int8_t get_goalkeeper_rating() const override;
    int8_t get_sweeper_rating() const override;
    int8_t get_defender_rating() const override;
    int8_t get_defensive_midfielder_rating() const override;
    int8_t get_midfielder_rating() const override;
    int8_t get_attacking_midfielder_rating() const override;
    int8_t get_attacker_rating() const override;
    int8_t get_wing_back_rating() const override;
    int8_t get_right_side_rating() const override;
    int8_t get_left_side_rating() const override;
    int8_t get_central_rating() const override;
    uint8_t get_playing_data_flag_byte() const override;
    int8_t get_left_back_rating() const override;
    int8_t get_centre_back_rating() const override;
    int8_t get_right_back_rating() const override;
    int8_t get_defensive_midfielder_centre_rating() const override;
    int8_t get_left_midfielder_rating() const override;
    int8_t get_central_midfielder_rating() const override;
    int8_t get_right_midfielder_rating() const override;
    int8_t get_left_winger_rating() const override;
    int8_t get_attacking_midfielder_centre_rating() const override;
    int8_t get_right_winger_rating() const override;
    int8_t get_striker_rating() const override;
    int8_t get_wing_back_left_rating() const override;
    int8_t get_wing_back_right_rating() const override;
    int8_t get_free_role_rating() const override;
    int8_t get_injury_susceptibility(bool with_condition) const override;
    // The condition value: full unless the season has not begun yet (see
    // the .cpp); the second argument is ignored.
    int32_t get_primary_condition(bool as_percentage, bool refresh) const override;
    int32_t get_secondary_condition(bool as_percentage, bool refresh) const override;
    int32_t get_overall_condition(bool as_percentage) const override;
    void set_player_value_a(int32_t value) override;
    void set_current_ability(int16_t value) override;
    void set_potential_ability(int16_t value) override;
    void set_current_reputation(int16_t value) override;
    void set_world_reputation(int16_t value) override;
    void set_home_reputation(int16_t value) override;
    void set_level_twenty(int32_t value) override;
    void set_playing_data(PLAYING_DATA* data) override;
    void set_playing_data_by_index(int32_t index) override;

private:
    int32_t condition_value(bool as_percentage) const;
};
