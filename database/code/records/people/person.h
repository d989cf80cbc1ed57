#pragma once
#include "database/code/database_record.h"
#include "database/code/forward.h"
#include "tqos/containers/forward.h"
#include "tqos/text/forward.h"

#include <cstdint>

// PERSON: the record of every person of the database (record type 1):
// players, staff, officials, retired people, the human manager, the light
// stand-ins for people of other databases and the copies built from
// messages. Every kind inherits PERSON as a virtual base, so a person who is
// both a player and a non-player holds one PERSON part, and everything that
// handles people works through this interface, asking for the views it needs
// (as_player, as_actual_person ...).
//
// The interface is long because the kinds differ in what they store: each
// operation below has a body here that answers what a person without that
// data answers, and the kinds override what they hold. The operations are
// declared in a fixed order that later code relies on only by name.
//
// The one field of PERSON itself is `flags`; every bit with a meaning has a
// name below.
class PERSON : public DATABASE_RECORD {
public:
    // The picture lookup leaves out the id-based path of the person.
    static constexpr uint16_t FLAG_NO_ID_PICTURE = 0x0040;
    // Set by the people-file loader on actual players whose id it finds in
    // its list of ids to mark.
    static constexpr uint16_t FLAG_MARKED = 0x0800;
    // Needed by the youth-status test of actual players.
    static constexpr uint16_t FLAG_YOUTH_STATUS = 0x0008;
    // Set on the database's spare non-player after loading.
    static constexpr uint16_t FLAG_SPARE_NON_PLAYER = 0x0020;
    // A non-player of a fake club (make_fake_club, files/starting_data_operations.h).
    static constexpr uint16_t FLAG_FAKE_CLUB_STAFF = 0x0400;

    // The first file version whose persons store their flags as 16 bits.
    static constexpr uint16_t FIRST_VERSION_WITH_WIDE_FLAGS = 241;

    // The class bytes of the kinds, as the people file stores them.
    enum CLASS_BYTE : uint8_t {
        CLASS_ACTUAL_NON_PLAYER = 1,
        CLASS_ACTUAL_PLAYER = 2,
        CLASS_ACTUAL_PLAYER_AND_NON_PLAYER = 3,
        CLASS_OFFICIAL = 4,
        CLASS_RETIRED_PERSON = 5,
        CLASS_VIRTUAL_NON_PLAYER = 6,
        CLASS_VIRTUAL_PLAYER = 7,
        CLASS_YOUTH_PLAYER = 8,
        CLASS_HUMAN_NON_PLAYER = 9,
    };

    uint16_t get_flags() const { return flags; }
    void set_flags(uint16_t value) { flags = value; }

    // [SECTION] The record interface
    uint32_t get_filter_tag() const override;
    // Persons answer null: the person is reached through its views.
    DATABASE_RECORD* get_database_record() override;
    int32_t get_record_type() const override;
    int32_t get_unique_id() const override;
    // The context team when it belongs to a nation or (for a player held
    // under contract there) the owning club's team he plays in; else the
    // club team, the national team, the nationality.
    DATABASE_RECORD* get_geographic_parent(uint32_t code) const override;
    // The staff (non-players, board left out) or the players (virtual ones
    // left out) of the team that is the person's geographic parent.
    void add_related_references(TYPED_LIST& list) const override;
    bool omits_related_items() const override;
    // The PERSON part's stream body: flags (one byte before file version
    // 241, widened without its sign; 16 bits from it), then the identity.
    // The kinds write their own parts first and
    // then call this; the class byte is theirs to write.
    bool read_from_database(RECORD_READER& reader, RECORD_PARTS parts) override;
    bool link_references(const RECORD_LINKER& linker, RECORD_PARTS parts) override;
    bool write_to_database(RECORD_WRITER& writer, CLASS_BYTE_USE class_byte) const override;
    // The PERSON part's own stored fields, for reading and writing.
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields);
    bool has_click_link() const override;
    // The name-and-birthday path, then (unless FLAG_NO_ID_PICTURE) the id
    // path.
    void build_resource_path(TYPED_LIST& list, uint32_t tag) const override;
    bool get_name_text(STRING& out, const char* option) const override;
    const char* get_kind_name() const override;

    // [SECTION] The person interface
    virtual PERSON_RELATIONSHIPS* get_relationship_list(bool create);
    virtual bool check_club_team_role() const;
    virtual bool has_top_relationship_with(const TEAM_BASE* team) const;
    virtual void update_club_language_level();
    virtual int32_t get_language_level(const LANGUAGE* language, bool use_cache) const;
    virtual uint8_t get_youth_intake_group() const;
    // Whole years at the date; null: the database's current date.
    virtual int32_t get_age(const TQ_DATE* date) const;
    virtual void get_full_name(STRING& out) const;
    // The argument is ignored.
    virtual PERSON_FIRST_NAME* get_first_name(int32_t ignored = 0) const;
    virtual PERSON_SECOND_NAME* get_second_name() const;
    virtual PERSON_COMMON_NAME* get_common_name() const;
    virtual void get_display_name(STRING& out) const;
    // The nick names, by the unique id of their language, kept in the list
    // get_nick_names answers; a kind without one has none.
    virtual bool get_nick_name(int32_t key, STRING& out) const;
    virtual bool has_nick_name(int32_t key) const;
    virtual NICK_NAME_ARRAY* get_nick_names();
    virtual bool has_nick_names() const;
    virtual CLIENT_PERSON* as_client_person();
    virtual void remove_deleted_staff_relationships();
    virtual void remove_deleted_references();
    virtual const TQ_DATE& get_date_of_birth() const;
    virtual NATION* get_nation() const;
    virtual NATION* get_declared_nation() const;
    virtual CITY* get_city_of_birth() const;
    virtual uint8_t get_international_apps() const;
    virtual uint8_t get_international_goals() const;
    virtual uint8_t get_international_flag() const;
    virtual uint8_t get_u21_international_apps() const;
    virtual uint8_t get_u21_international_goals() const;
    virtual bool is_young_with_youth_status() const;
    virtual bool has_youth_status() const;
    virtual bool get_youth_status_flag() const;
    virtual TEAM_BASE* get_national_team() const;
    virtual uint8_t get_national_job() const;
    virtual const TQ_DATE& get_date_joined_national_team() const;
    virtual TEAM_BASE* get_club_team() const;
    virtual CLUB* get_linked_club() const;
    virtual CLUB* get_club() const;
    virtual uint8_t get_club_job() const;
    virtual const TQ_DATE& get_date_joined_club() const;
    virtual const TQ_DATE& get_contract_end_date() const;
    virtual RELATIONSHIP* get_relationship(int32_t index) const;
    virtual int32_t get_relationship_count() const;
    virtual PERSON_DATA* get_person_data() const;
    virtual bool holds_nationality(int32_t unique_id) const;
    virtual bool holds_nationality_of(const DATABASE_RECORD* record) const;
    // The number of further nationalities; each is appended to `out` when
    // given.
    virtual int32_t collect_nationalities(STEP_ARRAY<RELATIONSHIP*, int32_t, 5>* out) const;
    // `out_kind` (when given) receives 1 for a type 11 entry, 16 for 12.
    virtual TEAM_BASE* get_team_entry(int32_t n, int32_t* out_kind) const;
    virtual int32_t count_team_entries() const;
    // The index of the entry, -1 when there is none.
    virtual int32_t find_team_entry_index(const TEAM_BASE* team) const;
    virtual int32_t find_secondary_club_entry(const TEAM_BASE* team) const;
    virtual int32_t find_secondary_person_entry(const DATABASE_RECORD* record) const;
    virtual CONTRACT_OFFER* find_contract_offer(const TEAM_BASE* team, bool only_type_1) const;
    virtual bool has_player_status_flags() const;
    virtual bool has_player_status_bit() const;
    virtual int32_t get_nationality_count() const;
    virtual NATION* get_nationality(int32_t n) const;
    // The held contract of type 5 (a LEAGUE_CONTRACT).
    virtual CONTRACT* get_league_contract() const;
    virtual CONTRACT* get_current_contract() const;
    virtual CONTRACT* get_loan_or_trial_contract() const;
    virtual CONTRACT* get_contract_with(const TEAM_BASE* team) const;
    virtual CLUB* get_contract_club() const;
    virtual TEAM_BASE* get_contract_team() const;
    virtual void remove_contract(CONTRACT* contract);
    virtual bool remove_contract_offer(CONTRACT_OFFER* offer);
    virtual void remove_contract_offer_for(const TEAM_BASE* team);
    virtual int32_t get_value_count() const;
    virtual LLIST<uint32_t>* get_value_list();
    virtual bool has_unplaced_future_contract() const;
    virtual void add_value(uint32_t value);
    virtual void remove_value(uint32_t value);
    virtual void set_international_apps(uint8_t value);
    virtual void set_international_goals(uint8_t value);
    virtual void set_first_name(PERSON_FIRST_NAME* name);
    virtual void set_second_name(PERSON_SECOND_NAME* name);
    virtual void set_common_name(PERSON_COMMON_NAME* name);
    virtual void set_date_of_birth(const TQ_DATE& date);
    virtual void set_nation(NATION* nation);
    virtual void set_declared_nation(NATION* nation);
    virtual void set_date_joined_club(const TQ_DATE& date);
    virtual void set_date_joined_national_team(const TQ_DATE& date);
    virtual void set_person_data(PERSON_DATA* data);
    virtual void set_contract_end_date(const TQ_DATE& date);
    virtual bool is_player() const;
    virtual bool is_non_player() const;
    virtual bool is_human_manager() const;
    // The person's budget grant for the club (a human manager's; none for
    // every other person), and its removal.
    virtual BUDGET_GRANT* find_budget_grant(const CLUB* club);
    virtual void remove_budget_grant(const CLUB* club);
    virtual bool is_virtual() const;
    virtual bool is_retired() const;
    virtual bool is_youth_player() const;
    virtual bool is_official() const;
    virtual int32_t get_squad_status_with(const TEAM_BASE* team) const;
    // 2 under 17 or in a youth side that is the owner's last team, 1 on a
    // full-time contract, else 0.
    virtual int32_t get_employment_status() const;
    virtual bool is_female() const;
    virtual int8_t get_ambition() const;
    virtual int8_t get_determination() const;
    virtual int8_t get_loyalty() const;
    virtual int8_t get_pressure() const;
    virtual int8_t get_professionalism() const;
    virtual int8_t get_temperament() const;
    virtual int32_t calculate_asking_price() const;
    virtual int32_t get_disliked_staff_level(const PERSON* person) const;
    virtual int32_t get_favourite_staff_level(const PERSON* person) const;
    virtual int32_t get_disliked_club_level(const CLUB* club) const;
    virtual int32_t get_favourite_club_level(const CLUB* club) const;
    virtual int32_t get_club_relationship_level(const CLUB* club) const;
    virtual bool add_favourite_club(CLUB* club, int32_t amount);
    virtual bool add_disliked_club(CLUB* club, int32_t amount);
    virtual bool add_favourite_staff(PERSON* person, int32_t amount);
    virtual bool add_disliked_staff(PERSON* person, int32_t amount);
    virtual bool remove_disliked_staff(const PERSON* person);
    virtual int32_t get_player_rating(int8_t offset, bool twenty_scale) const;
    virtual int32_t get_staff_rating(int8_t offset) const;
    virtual int32_t get_days_at_club(bool approximate, bool season_reference) const;
    virtual PLAYER* as_player();
    virtual ACTUAL_NON_PLAYER* as_actual_non_player();
    virtual ACTUAL_PERSON* as_actual_person();
    virtual ACTUAL_PLAYER* as_actual_player();
    virtual ACTUAL_PLAYER_AND_NON_PLAYER* as_actual_player_and_non_player();
    virtual HUMAN_NON_PLAYER* as_human_non_player();
    virtual NON_PLAYER* as_non_player();
    virtual OFFICIAL* as_official();
    virtual RETIRED_PERSON* as_retired_person();
    virtual VIRTUAL_NON_PLAYER* as_virtual_non_player();
    virtual VIRTUAL_PLAYER* as_virtual_player();
    virtual YOUTH_PLAYER* as_youth_player();
    virtual PLAYER_TRAINING* get_player_training();
    virtual void set_national_team(TEAM_BASE* team);
    virtual void set_national_job(uint8_t job);
    virtual void set_club_team(TEAM_BASE* team);
    virtual void set_club_job(uint8_t job);

    // [SECTION] Views of a const person
    const PLAYER* as_player() const { return const_cast<PERSON*>(this)->as_player(); }
    const NON_PLAYER* as_non_player() const { return const_cast<PERSON*>(this)->as_non_player(); }
    const ACTUAL_PERSON* as_actual_person() const { return const_cast<PERSON*>(this)->as_actual_person(); }

    // [SECTION] Contracts
    //
    // The current contract, else the league contract.
    CONTRACT* get_current_or_league_contract() const;
    // The league contract's playing team when its playing club exists.
    TEAM_BASE* get_league_playing_team() const;

    // Whether the person's name is written family name first: the database
    // allows it and both the first and the second name belong to a nation
    // that writes names that way.
    bool uses_family_name_first() const;

protected:
    uint16_t flags = 0;
};

// A new person of the kind a class byte names, from the record pools; null
// for a byte outside 1-9 (the caller treats the file as damaged).
PERSON* create_person(int32_t class_byte);

// The position ratings of a player, each with the attribute of the playing
// data that holds it; the kinds of player declare and define their
// getters from this one list.
#define TQ_PLAYER_POSITION_RATINGS(RATING) \
    RATING(get_goalkeeper_rating, 0) \
    RATING(get_sweeper_rating, 1) \
    RATING(get_defender_rating, 2) \
    RATING(get_defensive_midfielder_rating, 3) \
    RATING(get_midfielder_rating, 4) \
    RATING(get_attacking_midfielder_rating, 5) \
    RATING(get_attacker_rating, 6) \
    RATING(get_wing_back_rating, 7) \
    RATING(get_right_side_rating, 9) \
    RATING(get_left_side_rating, 10) \
    RATING(get_central_rating, 11) \
    RATING(get_left_back_rating, 12) \
    RATING(get_centre_back_rating, 13) \
    RATING(get_right_back_rating, 14) \
    RATING(get_defensive_midfielder_centre_rating, 15) \
    RATING(get_left_midfielder_rating, 16) \
    RATING(get_central_midfielder_rating, 17) \
    RATING(get_right_midfielder_rating, 18) \
    RATING(get_left_winger_rating, 19) \
    RATING(get_attacking_midfielder_centre_rating, 20) \
    RATING(get_right_winger_rating, 21) \
    RATING(get_striker_rating, 22) \
    RATING(get_wing_back_left_rating, 23) \
    RATING(get_wing_back_right_rating, 24) \
    RATING(get_free_role_rating, 8)
#define TQ_DECLARE_VIRTUAL_RATING(NAME, ATTRIBUTE) virtual int8_t NAME() const;
#define TQ_DECLARE_RATING_OVERRIDE(NAME, ATTRIBUTE) int8_t NAME() const override;

// PLAYER: the interface of the player kinds. It holds no data; its
// operations answer what a player kind without player data answers (0,
// null, no team type, nothing changed), and the kinds override what they
// hold.
class PLAYER : public virtual PERSON {
public:
    virtual int16_t get_current_ability() const;
    virtual int16_t get_potential_ability() const;
    virtual int16_t get_world_reputation() const;
    virtual int16_t get_current_reputation() const;
    virtual int16_t get_home_reputation() const;
    virtual float get_value_multiplier(int32_t argument) const;
    virtual int8_t get_attribute(int8_t index, bool scaled, bool clamped) const;
    virtual int32_t get_value() const;
    virtual int32_t get_stored_value() const;
    // The player's value to `club` (see calculate_player_value); kinds
    // without a value answer 0.
    virtual int32_t calculate_value(const CLUB* club, bool value_without_contract, int16_t ability_figure,
        int32_t unused) const;
    // The least fee the club would take for the player: none (0) for every
    // player kind of this program.
    int32_t calculate_minimum_fee(const CLUB*) const { return 0; }
    virtual bool is_injured() const;
    virtual int16_t get_injury_days_left() const;
    virtual int16_t get_injury_days_total() const;
    virtual PLAYER_INJURY* get_injury_record() const;
    // Both outputs -1, false.
    virtual bool get_worst_injury_recovery_range(int16_t* out_low, int16_t* out_high) const;
    virtual bool get_injury_recovery_range(PLAYER_INJURY* injury, int16_t* out_low, int16_t* out_high) const;
    virtual int8_t get_club_squad_number(int32_t argument) const;
    virtual int32_t get_team_type_with(TEAM_CONTAINER* owner) const;
    virtual int8_t get_attribute_by_code(int8_t code, bool scaled, bool clamped) const;
    virtual TEAM_BASE* get_team_playing_today() const;
    virtual int32_t get_squad_number_default() const;
    virtual bool accepts_pair(int32_t a, int32_t b) const;
    virtual void set_runtime_link(int32_t value);
    virtual int32_t get_weight() const;
    virtual int32_t get_height() const;
    virtual bool has_listed_contract() const;
    virtual bool is_current_contract_marked() const;
    virtual bool has_flagged_contract_with(const TEAM_CONTAINER* container) const;
    virtual bool get_flagged_contract_clubs(CLUB** out_own, TEAM_CONTAINER** out_other) const;
    virtual uint8_t get_flagged_contract_percentage(const TEAM_CONTAINER* container) const;
    virtual bool find_team_key_entry(const TEAM_BASE* team, int8_t key, RELATIONSHIP** out) const;
    virtual bool accepts_pair_default(int32_t a, int32_t b) const;
    virtual void set_team_key_entry(TEAM_BASE* team, int8_t key, uint8_t type, uint8_t extra);
    virtual void release_team_key_entries(TEAM_BASE* team, int8_t key, int8_t mode);
    virtual bool has_default_relationship() const;
    virtual bool has_loan_contract() const;
    virtual bool has_loan_contract_not_4096() const;
    virtual bool has_trial_contract() const;
    virtual bool is_position_training_active() const;
    virtual bool is_second_training_active() const;
    virtual bool accepts_offer(const CONTRACT_OFFER* offer) const;
    virtual bool has_relationship_type_70_with(const DATABASE_RECORD* target) const;
    virtual bool is_player_byte_flag() const;
    virtual int8_t get_squad_number_with(const TEAM_BASE* team, int32_t argument) const;
    virtual void set_squad_number_with(const TEAM_BASE* team, uint8_t coded);
    virtual int8_t get_relationship_legacy_byte() const;
    virtual PLAYER_INJURIES_AND_BANS* get_injuries_and_bans() const;
    virtual PLAYER_EXTRA_DATA* get_or_create_extra_data();
    virtual uint16_t get_squad_status() const;
    virtual int32_t get_carried_id() const;
    virtual PLAYING_DATA* get_playing_data() const;
    TQ_PLAYER_POSITION_RATINGS(TQ_DECLARE_VIRTUAL_RATING)
    virtual uint8_t get_playing_data_flag_byte() const;
    virtual int8_t get_injury_susceptibility(bool with_condition) const;
    virtual int32_t get_primary_condition(bool as_percentage, bool refresh) const;
    virtual int32_t get_secondary_condition(bool as_percentage, bool refresh) const;
    virtual int32_t get_overall_condition(bool as_percentage) const;
    virtual uint8_t get_injury_status() const;
    virtual int32_t get_tertiary_condition(bool refresh) const;
    virtual int32_t get_level_twenty() const;
    virtual void set_current_ability(int16_t value);
    virtual void set_potential_ability(int16_t value);
    virtual void set_current_reputation(int16_t value);
    virtual void set_world_reputation(int16_t value);
    virtual void set_home_reputation(int16_t value);
    virtual void set_level_twenty(int32_t value);
    virtual void set_playing_data(PLAYING_DATA* data);
    virtual void set_playing_data_by_index(int32_t index);
    virtual int8_t get_current_contract_score() const;
    virtual int8_t get_carried_byte_2() const;
    virtual uint16_t get_position_mask(int32_t argument) const;
    virtual uint16_t get_new_position_mask(int32_t argument) const;
    virtual uint8_t get_player_flags() const;
    virtual void set_player_flags(uint8_t value);
    virtual void clear_player_flags(uint8_t value);
    virtual void clear_player_flag_bit();
    virtual uint64_t get_preferred_moves() const;
};

// The order of the people file: by nationality (persons of one nation
// together), then the most prominent first.
int32_t compare_persons_for_people_file(const PERSON* a, const PERSON* b);

// Whole years from one date to the other.
int32_t whole_years_between(const TQ_SHORT_DATE& from, const TQ_SHORT_DATE& to);

// NON_PLAYER: the interface of the non-player kinds. It holds no data; its
// operations answer what a kind without staff data answers (0, null,
// nothing changed), and the kinds override what they hold. Its four job
// operations (get_staff_club_job ...) answer PERSON's get_club_job,
// get_national_job, set_club_job and set_national_job, except for a player
// who also holds a staff job, who keeps his staff jobs apart.
class NON_PLAYER : public virtual PERSON {
public:
    // The non-player's main rating: his current ability, the figure his
    // staff ratings are weighed by.
    int16_t get_rating() const { return get_current_ability(); }
    virtual int16_t get_current_ability() const;
    virtual int16_t get_potential_ability() const;
    virtual int16_t get_world_reputation() const;
    virtual int16_t get_current_reputation() const;
    virtual int16_t get_home_reputation() const;
    virtual int8_t get_attribute(int8_t index) const;
    virtual int8_t get_staff_attribute(int8_t code) const;
    virtual NON_PLAYING_DATA* get_non_playing_data() const;
    virtual int8_t get_attacking() const;
    virtual int8_t get_business() const;
    virtual int8_t get_technique() const;
    virtual int8_t get_directness() const;
    virtual int8_t get_discipline() const;
    virtual int8_t get_free_roles() const;
    virtual int8_t get_attribute_intr() const;
    virtual int8_t get_marking() const;
    virtual int8_t get_attribute_offs() const;
    virtual int8_t get_patience() const;
    virtual int8_t get_pressing() const;
    virtual int8_t get_resources() const;
    virtual int8_t get_young_players() const;
    virtual int8_t get_derived_attribute_a() const;
    virtual int8_t get_derived_attribute_b() const;
    virtual int8_t get_derived_attribute_c() const;
    virtual int8_t get_derived_attribute_d() const;
    virtual int8_t get_derived_attribute_e() const;
    virtual int8_t get_derived_attribute_f() const;
    virtual int8_t get_derived_attribute_g() const;
    virtual int8_t get_derived_attribute_h() const;
    virtual int8_t get_derived_attribute_i() const;
    virtual int8_t get_derived_attribute_j() const;
    virtual int8_t get_derived_attribute_k() const;
    virtual int8_t get_derived_attribute_l() const;
    virtual int8_t get_derived_attribute_m() const;
    virtual int8_t get_derived_attribute_n() const;
    virtual int8_t get_attribute_cchg() const;
    virtual int8_t get_attribute_chgk() const;
    virtual int8_t get_judging_ability() const;
    virtual int8_t get_judging_potential() const;
    virtual int8_t get_attribute_manh() const;
    virtual int8_t get_motivating() const;
    virtual int8_t get_physiotherapy() const;
    virtual int8_t get_tactics() const;
    virtual int8_t get_coaching_attacking() const;
    virtual int8_t get_coaching_defending() const;
    virtual int8_t get_coaching_fitness() const;
    virtual int8_t get_coaching_mental() const;
    virtual int8_t get_attribute_after_coaching_mental() const;
    virtual int8_t get_coaching_tactical() const;
    virtual void use_resource();
    virtual int8_t get_preferred_formation() const;
    virtual int8_t get_depth() const;
    virtual int8_t get_flamboyance() const;
    virtual int8_t get_flexibility() const;
    virtual int8_t get_tempo() const;
    virtual int8_t get_width() const;
    virtual int8_t get_attribute_hatr() const;
    virtual int8_t get_squad_rotation() const;
    virtual int8_t get_second_preferred_formation() const;
    virtual int8_t get_defensive_formation() const;
    virtual int8_t get_attacking_formation() const;
    virtual void set_current_ability(int16_t value);
    virtual void set_potential_ability(int16_t value);
    virtual void set_world_reputation(int16_t value);
    virtual void set_current_reputation(int16_t value);
    virtual void set_home_reputation(int16_t value);
    virtual void set_preferred_formation(int8_t value);
    virtual void set_non_playing_data_index(int32_t index);
    virtual void set_non_playing_data(NON_PLAYING_DATA* data);

    // The job codes seen as a member of staff. Here they are PERSON's
    // get_club_job ... set_national_job; a player who also holds a staff
    // job keeps them apart from his playing job.
    virtual uint8_t get_staff_club_job() const;
    virtual uint8_t get_staff_national_job() const;
    virtual void set_staff_club_job(uint8_t job);
    virtual void set_staff_national_job(uint8_t job);

    // The physio's skill, 1-99, from his physiotherapy rating, ability and
    // reputation.
    int8_t get_physio_rating() const;
    // The range of days (low, high) a player still needs to recover from
    // the injury, as this member of staff judges it on the database's
    // current date; 65535 for both when there is no estimate. `kind` 0
    // takes the injury's own treatment kind.
    void estimate_injury_duration(const PLAYER_INJURY* injury, uint16_t* out_low, uint16_t* out_high,
        uint8_t kind) const;
};
