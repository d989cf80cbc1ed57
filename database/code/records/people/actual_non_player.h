#pragma once
#include "database/code/records/people/actual_person.h"
#include "database/code/records/people/person.h"
#include "database/code/references/stored_reference.h"

#include <cstdint>

// ACTUAL_NON_PLAYER (class byte 1): a stored member of staff (chairman,
// director, manager, coach, scout, physio ...). Beside the stored-person
// part it keeps the non-player block: five abilities and reputations, four
// formations, the link to its NON_PLAYING_DATA record (the forty staff
// attributes, owned by their table) and the unique id of its club as
// recorded when contract terms were generated for it.
//
// ACTUAL_PERSON is a virtual base so that a player who also holds a staff
// job holds one stored-person part for both halves.
//
// Stream body of the block (server file only), in order:
//   u16 home reputation, u16 current reputation, u16 world reputation,
//   u16 current ability, u16 potential ability,
//   u8 preferred, second preferred, defensive, attacking formation,
//   u32 table index of the NON_PLAYING_DATA record (0xFFFFFFFF none),
//   i32 reserved value (the club's unique id)        from version 246
// then the ACTUAL_PERSON fields and the PERSON fields. The client file holds
// the class byte and the PERSON fields only.
class ACTUAL_NON_PLAYER : public NON_PLAYER, public virtual ACTUAL_PERSON {
public:
    static constexpr uint16_t FIRST_VERSION_WITH_RESERVED_VALUE = 246;
    // The bytes of the block in the server file.
    static constexpr int32_t BLOCK_SIZE = 22;
    // The largest ability or reputation the setters store.
    static constexpr int16_t MAXIMUM_RATING = 10000;
    // The formation codes run 0-25; 0 is "Not Set".
    static constexpr int32_t FORMATION_COUNT = 26;
    static constexpr int8_t FORMATION_4_4_2 = 3;

    // The staff attribute bytes, by index into the NON_PLAYING_DATA record.
    enum STAFF_ATTRIBUTE : int8_t {
        ATTRIBUTE_ATTACKING = 0,
        ATTRIBUTE_DISCIPLINE = 4,
        ATTRIBUTE_RESOURCES = 11,
        ATTRIBUTE_YOUNG_PLAYERS = 12,
        ATTRIBUTE_DETERMINATION = 13,
        ATTRIBUTE_DEPTH = 19,
        ATTRIBUTE_FLAMBOYANCE = 20,
        ATTRIBUTE_FLEXIBILITY = 21,
        ATTRIBUTE_HATR = 22,
        ATTRIBUTE_SQUAD_ROTATION = 23,
        ATTRIBUTE_TEMPO = 24,
        ATTRIBUTE_WIDTH = 25,
        // From here on the bytes are raw and reach the 1-20 scale through
        // get_staff_rating.
        FIRST_RATED_ATTRIBUTE = 26,
        ATTRIBUTE_PHYSIOTHERAPY = 32,
    };

    ~ACTUAL_NON_PLAYER() override;

    // The name of a formation code; "Not Set" for a code outside 0-25.
    static const char* get_formation_name(int32_t code);

    // [SECTION] Own operations
    //
    // The block to its reset state, then the stored-person part.
    void reset_fields() override;
    // The other's block when it is an actual non-player (its staff record
    // is shared, not copied), then the stored-person part in every case.
    void take_over_from(ACTUAL_PERSON& other) override;
    // The values of a fresh member of staff. The staff record made here is
    // the non-player's own and in no table; the next call deletes it.
    void set_new_non_player_defaults();
    int32_t get_reserved_value() const { return reserved_value; }
    void set_reserved_value(int32_t value) { reserved_value = value; }

    // [SECTION] The record interface
    bool read_from_database(RECORD_READER& reader, RECORD_PARTS parts) override;
    // Links the staff record (server file) and, with the bases, the
    // stored-person part.
    bool link_references(const RECORD_LINKER& linker, RECORD_PARTS parts) override;
    bool write_to_database(RECORD_WRITER& writer, CLASS_BYTE_USE class_byte) const override;
    void prefetch_for_write() const override;
    // Every property is there, without a value.
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;

    // [SECTION] The person interface
    bool is_non_player() const override;
    // The staff record's determination byte, raw.
    int8_t get_determination() const override;
    // The raw attribute on the 1-20 scale, weighted by the current ability.
    int32_t get_staff_rating(int8_t offset) const override;
    ACTUAL_NON_PLAYER* as_actual_non_player() override;
    NON_PLAYER* as_non_player() override;

    // [SECTION] The non-player interface
    //
    // Without a staff record every attribute answers 0 and use_resource
    // changes nothing; an index outside 0-39 answers 0.
    int16_t get_current_ability() const override;
    int16_t get_potential_ability() const override;
    int16_t get_world_reputation() const override;
    int16_t get_current_reputation() const override;
    int16_t get_home_reputation() const override;
    int8_t get_attribute(int8_t index) const override;
    // 0 for every code while the person's club job is a board job.
    int8_t get_staff_attribute(int8_t code) const override;
    NON_PLAYING_DATA* get_non_playing_data() const override;
    int8_t get_attacking() const override;
    int8_t get_business() const override;
    int8_t get_technique() const override;
    int8_t get_directness() const override;
    int8_t get_discipline() const override;
    int8_t get_free_roles() const override;
    int8_t get_attribute_intr() const override;
    int8_t get_marking() const override;
    int8_t get_attribute_offs() const override;
    int8_t get_patience() const override;
    int8_t get_pressing() const override;
    int8_t get_resources() const override;
    int8_t get_young_players() const override;
    int8_t get_derived_attribute_a() const override;
    int8_t get_derived_attribute_b() const override;
    int8_t get_derived_attribute_c() const override;
    int8_t get_derived_attribute_d() const override;
    int8_t get_derived_attribute_e() const override;
    int8_t get_derived_attribute_f() const override;
    int8_t get_derived_attribute_g() const override;
    int8_t get_derived_attribute_h() const override;
    int8_t get_derived_attribute_i() const override;
    int8_t get_derived_attribute_j() const override;
    int8_t get_derived_attribute_k() const override;
    int8_t get_derived_attribute_l() const override;
    int8_t get_derived_attribute_m() const override;
    int8_t get_derived_attribute_n() const override;
    int8_t get_attribute_cchg() const override;
    int8_t get_attribute_chgk() const override;
    int8_t get_judging_ability() const override;
    int8_t get_judging_potential() const override;
    int8_t get_attribute_manh() const override;
    int8_t get_motivating() const override;
    int8_t get_physiotherapy() const override;
    int8_t get_tactics() const override;
    int8_t get_coaching_attacking() const override;
    int8_t get_coaching_defending() const override;
    int8_t get_coaching_fitness() const override;
    int8_t get_coaching_mental() const override;
    int8_t get_attribute_after_coaching_mental() const override;
    int8_t get_coaching_tactical() const override;
    // One resource fewer; none left stays none (the byte does not wrap).
    void use_resource() override;
    int8_t get_preferred_formation() const override;
    int8_t get_depth() const override;
    int8_t get_flamboyance() const override;
    int8_t get_flexibility() const override;
    int8_t get_tempo() const override;
    int8_t get_width() const override;
    int8_t get_attribute_hatr() const override;
    int8_t get_squad_rotation() const override;
    int8_t get_second_preferred_formation() const override;
    int8_t get_defensive_formation() const override;
    int8_t get_attacking_formation() const override;
    // These four store the value clamped to 0-10000. The current reputation
    // has no setter of its own: NON_PLAYER's ignores the value.
    void set_current_ability(int16_t value) override;
    void set_potential_ability(int16_t value) override;
    void set_world_reputation(int16_t value) override;
    void set_home_reputation(int16_t value) override;
    void set_preferred_formation(int8_t value) override;
    // The record at that index of the database's NON_PLAYING_DATA table;
    // an index outside the table changes nothing.
    void set_non_playing_data_index(int32_t index) override;
    // A null record is ignored.
    void set_non_playing_data(NON_PLAYING_DATA* data) override;

    // The formations have setters of their own only here (the editor's
    // formations page).
    void set_second_preferred_formation(int8_t value) { second_preferred_formation = uint8_t(value); }
    void set_defensive_formation(int8_t value) { defensive_formation = uint8_t(value); }
    void set_attacking_formation(int8_t value) { attacking_formation = uint8_t(value); }
    // The editor's reputation page stores what the user typed, low 16 bits
    // as they stand: the game's setters above clamp, and the current
    // reputation has no setter at all.
    void store_home_reputation(int16_t value) { home_reputation = uint16_t(value); }
    void store_current_reputation(int16_t value) { current_reputation = uint16_t(value); }
    void store_world_reputation(int16_t value) { world_reputation = uint16_t(value); }
    void store_current_ability(int16_t value) { current_ability = uint16_t(value); }
    void store_potential_ability(int16_t value) { potential_ability = uint16_t(value); }
    // The non-playing-data index as read, before the people file is
    // linked; 0xFFFFFFFF once linked or for none.
    uint32_t get_stored_non_playing_data_index() const { return non_playing_data.get_stored_index(); }

protected:
    // The block alone, in file order.
    [[nodiscard]] bool read_block(RECORD_READER& reader);
    [[nodiscard]] bool write_block(RECORD_WRITER& writer) const;
    // The block's fixed run every version holds, for reading and writing.
    template <typename RUN>
    bool transfer_block_run(RUN& run);
    // The field after it that a later version added (-1 in older files),
    // for reading and writing; a writer puts it in the run's block.
    template <typename FIELDS>
    bool transfer_after_block_run(FIELDS& fields);

    void link_block(DATABASE* database, bool server);
    // The block's fields from another non-player.
    void copy_block_from(const ACTUAL_NON_PLAYER& other);
    void reset_block();
    // The raw byte of the staff record; 0 without one or outside 0-39.
    int8_t raw_attribute(int32_t index) const;
    // The answer to staff attribute code 22 when the person is a human
    // manager; a human manager keeps it in his own part.
    virtual int8_t get_human_manager_attribute() const;

private:
    uint16_t home_reputation = 0;
    uint16_t current_reputation = 0;
    uint16_t world_reputation = 0;
    uint16_t current_ability = 0;
    uint16_t potential_ability = 0;
    uint8_t preferred_formation = 0;
    uint8_t second_preferred_formation = 0;
    uint8_t defensive_formation = 0;
    uint8_t attacking_formation = 0;
    int32_t reserved_value = -1;
    STORED_REFERENCE non_playing_data;
    // The staff record set_new_non_player_defaults made; in no table.
    NON_PLAYING_DATA* own_non_playing_data = nullptr;
};
