#pragma once
#include "database/code/records/people/person.h"

#include <cstdint>

// What the least player and non-player kinds share: each kind's own
// abilities and reputations answer zero and take no value.
template <class KIND>
class BARE_PERSON_KIND : public KIND {
public:
    int16_t get_current_ability() const override { return {}; }
    int16_t get_potential_ability() const override { return {}; }
    int16_t get_world_reputation() const override { return {}; }
    int16_t get_current_reputation() const override { return {}; }
    int16_t get_home_reputation() const override { return {}; }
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
    void set_player_value_a(int32_t) override { }
    void set_current_reputation(int16_t) override { }
    void set_level_twenty(int32_t) override { }
    void set_playing_data(PLAYING_DATA*) override { }
    void set_playing_data_by_index(int32_t) override { }
};

// The least non-player kind, in the same way.
class BARE_NON_PLAYER : public BARE_PERSON_KIND<NON_PLAYER> {
public:
    int8_t get_attribute(int8_t) const override { return {}; }
    int8_t get_staff_attribute(int8_t) const override { return {}; }
    NON_PLAYING_DATA* get_non_playing_data() const override { return {}; }
    int8_t get_attacking() const override { return {}; }
    int8_t get_business() const override { return {}; }
    int8_t get_technique() const override { return {}; }
    int8_t get_directness() const override { return {}; }
    int8_t get_discipline() const override { return {}; }
    int8_t get_free_roles() const override { return {}; }
    int8_t get_attribute_intr() const override { return {}; }
    int8_t get_marking() const override { return {}; }
    int8_t get_attribute_offs() const override { return {}; }
    int8_t get_patience() const override { return {}; }
    int8_t get_pressing() const override { return {}; }
    int8_t get_resources() const override { return {}; }
    int8_t get_young_players() const override { return {}; }
    int8_t get_derived_attribute_a() const override { return {}; }
    int8_t get_derived_attribute_b() const override { return {}; }
    int8_t get_derived_attribute_c() const override { return {}; }
    int8_t get_derived_attribute_d() const override { return {}; }
    int8_t get_derived_attribute_e() const override { return {}; }
    int8_t get_derived_attribute_f() const override { return {}; }
    int8_t get_derived_attribute_g() const override { return {}; }
    int8_t get_derived_attribute_h() const override { return {}; }
    int8_t get_derived_attribute_i() const override { return {}; }
    int8_t get_derived_attribute_j() const override { return {}; }
    int8_t get_derived_attribute_k() const override { return {}; }
    int8_t get_derived_attribute_l() const override { return {}; }
    int8_t get_derived_attribute_m() const override { return {}; }
    int8_t get_derived_attribute_n() const override { return {}; }
    int8_t get_attribute_cchg() const override { return {}; }
    int8_t get_attribute_chgk() const override { return {}; }
    int8_t get_judging_ability() const override { return {}; }
    int8_t get_judging_potential() const override { return {}; }
    int8_t get_attribute_manh() const override { return {}; }
    int8_t get_motivating() const override { return {}; }
    int8_t get_physiotherapy() const override { return {}; }
    int8_t get_tactics() const override { return {}; }
    int8_t get_coaching_attacking() const override { return {}; }
    int8_t get_coaching_defending() const override { return {}; }
    int8_t get_coaching_fitness() const override { return {}; }
    int8_t get_coaching_mental() const override { return {}; }
    int8_t get_attribute_after_coaching_mental() const override { return {}; }
    int8_t get_coaching_tactical() const override { return {}; }
    void use_resource() override { }
    int8_t get_preferred_formation() const override { return {}; }
    int8_t get_depth() const override { return {}; }
    int8_t get_flamboyance() const override { return {}; }
    int8_t get_flexibility() const override { return {}; }
    int8_t get_tempo() const override { return {}; }
    int8_t get_width() const override { return {}; }
    int8_t get_attribute_hatr() const override { return {}; }
    int8_t get_squad_rotation() const override { return {}; }
    int8_t get_second_preferred_formation() const override { return {}; }
    int8_t get_defensive_formation() const override { return {}; }
    int8_t get_attacking_formation() const override { return {}; }
    void set_preferred_formation(int8_t) override { }
    void set_non_playing_data_index(int32_t) override { }
    void set_non_playing_data(NON_PLAYING_DATA*) override { }
};
