#pragma once
#include "database/code/records/people/actual_person.h"
#include "database/code/records/people/player_training.h"
#include "database/code/references/stored_reference.h"

#include <cstdint>
#include <vector>

class PLAYER_FORM;
class PLAYER_BOOKING_COUNT;
class PLAYER_INJURIES_AND_BANS;
class PLAYER_EXTRA_DATA;
class FOG_DATA;

// ACTUAL_PLAYER (class byte 2): a stored player. Beside the stored-person
// part it holds the player block: abilities, reputations, value, condition
// levels, height and weight, the link to his PLAYING_DATA (his ratings and
// attributes), his preferred moves, and the owned sub-records of his
// current situation (injuries and bans, match form, booking counts, the
// position-training record, a block of career totals).
//
// Stream body (server file only), in order; a reference is a u32 table
// index, 0xFFFFFFFF none:
//    1-3  u16 home, current, world reputation
//    4-5  u16 current, potential ability    6  playing data
//    7    u32 extra id        8  u32 value
//    9-10 u8 level twenty, u8 carried byte 2
//   11-13 u16 secondary, tertiary, primary condition
//   14    u8 the stored-person part's player byte
//   15-17 u16, u16, u8 carried        18 u8 detail check flag
//   19-20 u16 weight, u16 height (inches before version 290)
//   21    u8 carried
//   22-23 two signed 16-bit carried values (bytes from 273, words from 288,
//         absent before 273)
//   24    u32 extra amount    25 training record
//   26    u8 status flags     27 u32 carried id
//   28    u64 preferred moves                          from version 207
//   29    u8 1 and eight u16 career totals, or u8 0
//   30    u8 1 and the injuries-and-bans holder, or u8 0
//   31    u8 n, n x (u8 booking count type, 255 for none; its body)
//   32    u8 1 and the form with its history, or u8 0
//         (before version 207: u8 n and n u16 values, dropped)
//   33    a retired date, always unset                 from version 228
//   34    extra team                                   from version 242
// Then the stored-person part and the PERSON part.
//
// Linking finds the player's PLAYING_DATA at the stored index or, failing
// that, at its low 20 bits. A player whose record is not found has none:
// he never borrows another player's, his attribute queries answer 0, and
// he writes back the index he read.
class ACTUAL_PLAYER : public virtual ACTUAL_PERSON, public PLAYER {
public:
    static constexpr uint16_t NEWEST_VERSION = 299;
    static constexpr uint16_t FIRST_VERSION_WITH_PREFERRED_MOVES = 207;
    static constexpr uint16_t FIRST_VERSION_WITH_RETIRED_DATE = 228;
    static constexpr uint16_t FIRST_VERSION_WITH_EXTRA_TEAM = 242;
    static constexpr uint16_t FIRST_VERSION_WITH_BYTE_CARRIED_SIGNED = 273;
    static constexpr uint16_t FIRST_VERSION_WITH_WORD_CARRIED_SIGNED = 288;
    static constexpr uint16_t FIRST_VERSION_WITH_CENTIMETRES = 290;
    static constexpr uint8_t NO_BOOKING_COUNT = 255;
    static constexpr int32_t MAXIMUM_BOOKING_COUNTS = 127;
    static constexpr int32_t CAREER_TOTAL_COUNT = 8;
    // A stored playing-data index that resolves to nothing is tried again
    // with only these bits.
    static constexpr uint32_t PLAYING_DATA_INDEX_MASK = 0xFFFFF;
    static constexpr int16_t MAXIMUM_ABILITY = 200;
    static constexpr int16_t MAXIMUM_REPUTATION = 10000;
    static constexpr int32_t LOWEST_REPUTATION_CAP = 1750;
    static constexpr uint16_t FULL_CONDITION = 10000;

    // The block at its defaults: full primary and secondary condition, no
    // ids, no sub-records.
    ACTUAL_PLAYER();
    ~ACTUAL_PLAYER() override;

    // [SECTION] The record interface
    bool read_from_database(RECORD_READER& reader, RECORD_PARTS parts) override;
    bool link_references(const RECORD_LINKER& linker, RECORD_PARTS parts) override;
    bool write_to_database(RECORD_WRITER& writer, CLASS_BYTE_USE class_byte) const override;

    // The block alone, for the kinds that embed it.
    [[nodiscard]] bool read_player_block(RECORD_READER& reader);
    [[nodiscard]] bool write_player_block(RECORD_WRITER& writer) const;
    // The whole block in file order, for reading and writing.
    template <typename FIELDS>
    bool transfer_player_block(FIELDS& fields);
    // The fixed run every version holds at the start of the block, for
    // reading and writing.
    template <typename RUN>
    bool transfer_head_run(RUN& run);
    // The fields after it that later versions added, for reading and
    // writing (a writer puts them in the head run's block).
    template <typename FIELDS>
    bool transfer_after_head_run(FIELDS& fields);
    void prefetch_for_write() const override;
    void link_player_block(DATABASE* database);
    // The playing-data record the index read names, or, when none lies
    // there, the one its low bits name; none when neither is there.
    void link_playing_data(const DATABASE& database);
    // The playing-data index as read, before the people file is linked;
    // 0xFFFFFFFF once linked or for none.
    uint32_t get_stored_playing_data_index() const { return playing_data.get_stored_index(); }

    // [SECTION] The stored-person interface
    //
    // Copies another actual player's block and moves his sub-records over
    // (see the body); then the stored-person part. From any other person
    // only the stored-person part is taken.
    void take_over_from(ACTUAL_PERSON& other) override;
    // Takes another person's stored-person and player data into this new
    // player, as a fake club does for each player it replaces. The lists
    // the other owns (contracts, offers, relationships, form, injuries,
    // booking counts) move rather than being duplicated, so that nothing
    // has two owners; the other keeps his values.
    void copy_from(ACTUAL_PERSON& other) { take_over_from(other); }

    // [SECTION] The person interface
    uint8_t get_youth_intake_group() const override;
    bool is_young_with_youth_status() const override;
    bool has_youth_status() const override;
    bool get_youth_status_flag() const override;
    bool has_player_status_flags() const override;
    bool has_player_status_bit() const override;
    bool is_player() const override;
    int8_t get_determination() const override;
    int32_t calculate_asking_price() const override;
    int32_t get_player_rating(int8_t offset, bool twenty_scale) const override;
    PLAYER* as_player() override;
    ACTUAL_PLAYER* as_actual_player() override;
    PLAYER_TRAINING* get_player_training() override;

    // [SECTION] The player interface
    int16_t get_current_ability() const override;
    int16_t get_potential_ability() const override;
    int16_t get_world_reputation() const override;
    int16_t get_current_reputation() const override;
    int16_t get_home_reputation() const override;
    float get_value_multiplier(int32_t argument) const override;
    // A player without a PLAYING_DATA record answers 0 for every index, and
    // so does an index outside the block.
    int8_t get_attribute(int8_t index, bool scaled, bool clamped) const override;
    int32_t get_value() const override;
    int32_t get_stored_value() const override;
    int32_t calculate_value(const CLUB* club, bool value_without_contract, int16_t ability_figure,
        int32_t unused) const override;
    int32_t get_team_type_with(TEAM_CONTAINER* owner) const override;
    int8_t get_attribute_by_code(int8_t code, bool scaled, bool clamped) const override;
    int32_t get_squad_number_default() const override;
    bool accepts_pair(int32_t a, int32_t b) const override;
    void set_runtime_link(int32_t value) override;
    int32_t get_weight() const override;
    int32_t get_height() const override;
    bool accepts_pair_default(int32_t a, int32_t b) const override;
    bool is_position_training_active() const override;
    bool is_second_training_active() const override;
    bool accepts_offer(const CONTRACT_OFFER* offer) const override;
    bool is_player_byte_flag() const override;
    PLAYER_INJURIES_AND_BANS* get_injuries_and_bans() const override;
    // Makes the holder and its extra block when missing.
    PLAYER_EXTRA_DATA* get_or_create_extra_data() override;
    int32_t get_carried_id() const override;
    PLAYING_DATA* get_playing_data() const override;
    TQ_PLAYER_POSITION_RATINGS(TQ_DECLARE_RATING_OVERRIDE)
    uint8_t get_playing_data_flag_byte() const override;
    int8_t get_injury_susceptibility(bool with_condition) const override;
    int32_t get_primary_condition(bool as_percentage, bool refresh) const override;
    int32_t get_secondary_condition(bool as_percentage, bool refresh) const override;
    int32_t get_overall_condition(bool as_percentage) const override;
    int32_t get_tertiary_condition(bool refresh) const override;
    int32_t get_level_twenty() const override;
    void set_current_ability(int16_t value) override;
    void set_potential_ability(int16_t value) override;
    void set_current_reputation(int16_t value) override;
    void set_world_reputation(int16_t value) override;
    void set_home_reputation(int16_t value) override;
    void set_level_twenty(int32_t value) override;
    // A null record is ignored.
    void set_playing_data(PLAYING_DATA* data) override;
    // An index outside the playing-data table leaves the link as it is.
    void set_playing_data_by_index(int32_t index) override;
    int8_t get_carried_byte_2() const override;
    uint16_t get_position_mask(int32_t argument) const override;
    uint16_t get_new_position_mask(int32_t argument) const override;
    uint8_t get_player_flags() const override;
    void set_player_flags(uint8_t value) override;
    void clear_player_flags(uint8_t value) override;
    void clear_player_flag_bit() override;
    uint64_t get_preferred_moves() const override;
    int8_t get_club_squad_number(int32_t argument) const override;
    int8_t get_squad_number_with(const TEAM_BASE* team, int32_t argument) const override;
    void set_squad_number_with(const TEAM_BASE* team, uint8_t coded) override;
    bool has_listed_contract() const override;
    bool is_current_contract_marked() const override;
    bool has_flagged_contract_with(const TEAM_CONTAINER* container) const override;
    bool get_flagged_contract_clubs(CLUB** out_own, TEAM_CONTAINER** out_other) const override;
    uint8_t get_flagged_contract_percentage(const TEAM_CONTAINER* container) const override;
    bool has_loan_contract() const override;
    bool has_loan_contract_not_4096() const override;
    bool has_trial_contract() const override;
    int8_t get_current_contract_score() const override;
    bool has_unplaced_future_contract() const override;
    bool is_injured() const override;
    int16_t get_injury_days_left() const override;
    int16_t get_injury_days_total() const override;
    PLAYER_INJURY* get_injury_record() const override;
    // The club's best physio judges, else the database's spare member of
    // staff; -1 for both outputs when neither can, or for no injury.
    bool get_injury_recovery_range(PLAYER_INJURY* injury, int16_t* out_low, int16_t* out_high) const override;
    bool get_worst_injury_recovery_range(int16_t* out_low, int16_t* out_high) const override;
    // The first of his extra team (only while his squad status is 0), his
    // national team, the teams of his team entries and his club team whose
    // match day is today; null when none plays.
    TEAM_BASE* get_team_playing_today() const override;
    // 0 fit; 1 injured but able to play; 2 out.
    uint8_t get_injury_status() const override;
    uint16_t get_squad_status() const override;
    bool find_team_key_entry(const TEAM_BASE* team, int8_t key, RELATIONSHIP** out) const override;
    void set_team_key_entry(TEAM_BASE* team, int8_t key, uint8_t type, uint8_t extra) override;
    void release_team_key_entries(TEAM_BASE* team, int8_t key, int8_t mode) override;
    bool has_default_relationship() const override;
    bool has_relationship_type_70_with(const DATABASE_RECORD* target) const override;
    int8_t get_relationship_legacy_byte() const override;

    // [SECTION] Own operations
    //
    // -1 recomputes the value through calculate_value.
    void set_value(int32_t value);
    // The cap set_current_reputation raises towards only by a quarter step.
    int32_t get_reputation_cap() const;
    // What set_world_reputation and set_current_reputation would store for
    // the value, leaving the player as he is: the editor's pages show the
    // outcome of the game's own caps before they store it.
    int16_t capped_world_reputation(int32_t value) const;
    int16_t capped_current_reputation(int32_t value) const;
    // Entries 25 to 48 but penalties, and composure and concentration, are
    // kept as an offset from the current ability; the rest of the
    // attributes on 1 to 100.
    static bool is_relative_attribute(int32_t index);
    // How the player reads a byte of an attribute kept on 1 to 100: 1 to 20.
    static int8_t scaled_absolute_attribute(int8_t byte);
    // Null when missing and `create` is false.
    uint16_t* get_career_totals(bool create);
    // Drops the block (written as missing from then on).
    void delete_career_totals();
    PLAYER_FORM* get_form() const { return form; }
    // Takes the form (the old one is deleted); actual_player_form.h keeps
    // it while a human manager follows the player.
    void set_form(PLAYER_FORM* new_form);
    const std::vector<PLAYER_BOOKING_COUNT*>& get_booking_counts() const { return booking_counts; }
    // Takes the counter, unless the player holds MAXIMUM_BOOKING_COUNTS
    // already (the count is a signed byte in the files): then false, and
    // the caller keeps it.
    bool add_booking_count(PLAYER_BOOKING_COUNT* count);
    PLAYER_TRAINING& get_training() { return training; }
    const PLAYER_TRAINING& get_training() const { return training; }
    TEAM_BASE* get_extra_team() const;
    void set_extra_team(TEAM_BASE* team);
    std::vector<FOG_DATA*>& get_fog_data() { return fog_data; }

    // [SECTION] The player block
    uint16_t condition_primary = FULL_CONDITION;
    uint16_t condition_secondary = FULL_CONDITION;
    uint16_t condition_tertiary = 0;
    uint16_t home_reputation = 0;
    uint16_t current_reputation = 0;
    uint16_t world_reputation = 0;
    int16_t current_ability = 0;
    int16_t potential_ability = 0;
    uint32_t extra_id = 0xFFFFFFFF;
    int32_t value = 0;
    uint32_t extra_amount = 0;
    int32_t runtime_word = 0;
    uint8_t level_twenty = 0;
    uint8_t detail_check_flag = 0;
    uint16_t carried_word_1 = 0;
    uint16_t carried_word_2 = 0;
    uint8_t carried_byte_1 = 0;
    int32_t runtime_link = 0;
    uint8_t status_flags = 0;
    uint8_t carried_byte_2 = 0;
    uint8_t carried_byte_3 = 0;
    int16_t carried_signed_1 = 0;
    int16_t carried_signed_2 = 0;
    mutable uint16_t weight = 0;
    mutable uint16_t height = 0;
    uint32_t carried_id = 0xFFFFFFFF;
    uint64_t preferred_moves = 0;

private:
    void delete_owned();

    PLAYER_INJURIES_AND_BANS* injuries_and_bans = nullptr;
    PLAYER_FORM* form = nullptr;
    uint16_t* career_totals = nullptr;
    PLAYER_TRAINING training;
    STORED_REFERENCE extra_team;
    STORED_REFERENCE playing_data;
    // Fog-of-war objects the game shares between players; never owned.
    std::vector<FOG_DATA*> fog_data;
    std::vector<PLAYER_BOOKING_COUNT*> booking_counts;
};
