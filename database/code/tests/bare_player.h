/*
 * Gives tests concrete person and player classes in which getters answer zero or null and setters
 * drop what they are given. BARE_PERSON_KIND is a template over the interface it derives from, so
 * one set of overrides serves several kinds, and BARE_PLAYER adds what PLAYER needs on top. No
 * state is kept, so a test sees a value other than zero only where its own subclass overrides the
 * getter.
 */
#pragma once
#include "database/code/records/people/person.h"

#include <cstdint>

// What the least player and non-player kinds share: each kind's own
// abilities and reputations answer zero and take no value.
template <class KIND>
class BARE_PERSON_KIND : public KIND {
public:
    // `return {}` value-initialises the return type: 0 for the integers, 0.0f for a float and null
    // for a pointer. `override` makes a KIND without a matching virtual function fail to compile.
    int16_t get_current_ability() const override { return {}; }
    int16_t get_potential_ability() const override { return {}; }
    int16_t get_world_reputation() const override { return {}; }
    int16_t get_current_reputation() const override { return {}; }
    int16_t get_home_reputation() const override { return {}; }
    // The argument is dropped, so setting 150 and then reading the ability still gives 0.
    void set_current_ability(int16_t) override { }
    void set_potential_ability(int16_t) override { }
    void set_world_reputation(int16_t) override { }
    void set_home_reputation(int16_t) override { }
};

// The least player kind: every operation a kind must provide answers zero,
// so the interface's own bodies show. A test player derives from it and
// answers only what its test sets.
class BARE_PLAYER : public BARE_PERSON_KIND<PLAYER> {
public:
    float get_value_multiplier(int32_t) const override { return {}; }
    int8_t get_attribute(int8_t, bool, bool) const override { return {}; }
    int32_t get_value() const override { return {}; }
    int32_t get_stored_value() const override { return {}; }
    int32_t get_team_type_with(TEAM_CONTAINER*) const override { return {}; }
    int8_t get_attribute_by_code(int8_t, bool, bool) const override { return {}; }
    int32_t get_weight() const override { return {}; }
    int32_t get_height() const override { return {}; }
    // Null, whatever was passed to set_playing_data. A test whose path reads through the playing
    // data must override this.
    PLAYING_DATA* get_playing_data() const override { return {}; }
    int8_t get_goalkeeper_rating() const override { return {}; }
    int8_t get_sweeper_rating() const override { return {}; }
    int8_t get_defender_rating() const override { return {}; }
    int8_t get_defensive_midfielder_rating() const override { return {}; }
    int8_t get_midfielder_rating() const override { return {}; }
    int8_t get_attacking_midfielder_rating() const override { return {}; }
    int8_t get_attacker_rating() const override { return {}; }
    int8_t get_wing_back_rating() const override { return {}; }
    int8_t get_right_side_rating() const override { return {}; }
    int8_t get_left_side_rating() const override { return {}; }
    int8_t get_central_rating() const override { return {}; }
    uint8_t get_playing_data_flag_byte() const override { return {}; }
    int8_t get_left_back_rating() const override { return {}; }
    int8_t get_centre_back_rating() const override { return {}; }
    int8_t get_right_back_rating() const override { return {}; }
    int8_t get_defensive_midfielder_centre_rating() const override { return {}; }
    int8_t get_left_midfielder_rating() const override { return {}; }
    int8_t get_central_midfielder_rating() const override { return {}; }
    int8_t get_right_midfielder_rating() const override { return {}; }
    int8_t get_left_winger_rating() const override { return {}; }
    int8_t get_attacking_midfielder_centre_rating() const override { return {}; }
    int8_t get_right_winger_rating() const override { return {}; }
    int8_t get_striker_rating() const override { return {}; }
    int8_t get_wing_back_left_rating() const override { return {}; }
    int8_t get_wing_back_right_rating() const override { return {}; }
    int8_t get_free_role_rating() const override { return {}; }
    int8_t get_injury_susceptibility(bool) const override { return {}; }
    // Stands here and not beside the other reputation setters in BARE_PERSON_KIND, where
    // `override` would require each KIND to declare it virtual.
    void set_current_reputation(int16_t) override { }
    void set_level_twenty(int32_t) override { }
    // The pointer is neither stored nor deleted, so a test that passes an allocated object still
    // has to free it.
    void set_playing_data(PLAYING_DATA*) override { }
    void set_playing_data_by_index(int32_t) override { }
};

