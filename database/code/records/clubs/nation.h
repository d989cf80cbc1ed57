#pragma once
#include "database/code/records/listed_language_entry.h"
#include "database/code/records/listed_record.h"
#include "database/code/references/stored_reference.h"
#include "database/code/records/clubs/team_container.h"
#include "database/code/records/stored_fields.h"
#include "database/code/rules/transfer_info.h"
#include "tqos/containers/loop_array.h"
#include "tqos/containers/owning_array.h"
#include "tqos/containers/step_array.h"
#include "tqos/text/date.h"
#include "tqos/text/string.h"

#include <cstdint>

// A language spoken in a nation and how well (the level the nation pages
// show for the first three).
struct NATION_LANGUAGE {
    STORED_REFERENCE language;
    uint8_t level = 0;
};

// Carried as read: 4 bytes of data.
struct NATION_FIFA_RANKING_MATCH_POINTS {
    uint8_t first_byte = 0;
    uint8_t second_byte = 0;
    int16_t points = 0;
};

// A world-class player of the nation: a person table index until the people
// file links, and a carried 64-bit value.
struct NATION_WORLDCLASS_PLAYER {
    STORED_REFERENCE person;
    int64_t value = 0;
};

// A list of person table indices with a carried value; never resolved.
class PLAYER_ID_LIST {
public:
    // u16 value, u8 count (at most 127) and the ids.
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields);

    STEP_ARRAY<int32_t, int8_t, 10> ids;
    uint16_t value = 0;
};

// A player the game will create in the nation: his names, his birthday, his
// age on 1 August 2004 (the game dates the birth from it) and the unique id
// of the club he supports (0xFFFFFFFF none).
class FUTURE_REGEN {
public:
    static constexpr uint16_t FIRST_VERSION_WITH_AGE = 240;

    FUTURE_REGEN() = default;
    // Birthday and age from the date of birth; the club's unique id.
    FUTURE_REGEN(const STRING& first, const STRING& common, const STRING& second, const TQ_SHORT_DATE& date_of_birth,
        const DATABASE_RECORD* club);

    // Names, u16 day of the month, u8 month, u32 club id, then (from file
    // version 240) u8 age. An older file carries no age: it is drawn from
    // the program's generator, 20 to 34.
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields);

    // Whole years from the date of birth to 1 August 2004.
    static uint8_t age_in_2004_of(const TQ_SHORT_DATE& date_of_birth);

    STRING first_name;
    STRING second_name;
    STRING common_name;
    uint16_t birth_day = 0;
    uint8_t birth_month = 0;
    uint8_t age_in_2004 = 0;
    uint32_t favourite_club_id = 0xFFFFFFFF;
};

// Owns its regens.
class FUTURE_REGEN_ARRAY : public DEL_STEP_ARRAY<FUTURE_REGEN*, int16_t, 10> { };

// NATION: a country of the world, record type 9, and a team container (its
// national teams, kits, relationships and style). Besides its names it has
// its continent, region and capital, its languages, the ratings of the
// nation pages, its coefficients, its national stadium, and lists the game
// keeps about its players and future regens.
//
// Body, after the class byte 0:
//
//   server file only:
//     u16 club count, i32 staff count, u32 preserved, u32 city count (from
//     version 219), u32 u32 preserved, u16 preserved, u16 ranking points,
//     u32 national stadium, u8 (written 255, ignored on reading),
//     u32 preserved value, u16 preserved, 6 x u32 preserved,
//     u8 preserved, u8 preserved, u8 'supd', u8 flags,
//     u8 count + i16 recent values (a ring of 8),
//     u8 count + 4-byte ranking match points,
//     u8 count + f32 coefficients (the last 6 are kept),
//     u16 count + u32 manager-player indices,
//     3 x 4 player id lists (u16 value, u8 count + u32 ids),
//     u16 count + (u8 type code + body) transfer terms,
//     from 215: u16 count + u32 preserved ids,
//     from 224: u16 count + future regens; from 239: the older ones,
//     from 272: u16 count + (u32 person, i64 value) world-class players
//   both files:
//     u16 reputation, u8 preserved, u8 development state, u8 group
//     membership, u8 importance, u8 league standard, u8 preserved,
//     u8 economic factor, u8 youth generation, u32 continent, u32 region,
//     u32 capital, u8 count + (u32 language, u8 level) languages
//   the team container's part, ending with the identity.
//
// The city count is derived: every city that links to the nation counts
// it (count_city). The first city counted in a load replaces the stored
// number, so a load counts the cities afresh instead of adding them to
// what the last save wrote; a nation no city names keeps the number read.
// A save writes the count its cities then make (settle_city_count), which
// a load of the saved files counts again: a nation whose last city went
// writes none, one that no city named at the load the number it read.
class NATION : public LISTED_RECORD<NATION, TEAM_CONTAINER, CLASS_BYTE_RULE::ALWAYS_WRITTEN> {
public:
    static constexpr int32_t RECORD_TYPE = RECORD_TYPE_NATION;
    static constexpr const char* KIND_NAME = "nation";
    static constexpr uint16_t FIRST_VERSION_WITH_CITY_COUNT = 219;
    static constexpr uint16_t FIRST_VERSION_WITH_PRESERVED_IDS = 215;
    static constexpr uint16_t FIRST_VERSION_WITH_FUTURE_REGENS = 224;
    static constexpr uint16_t FIRST_VERSION_WITH_OLDER_FUTURE_REGENS = 239;
    static constexpr uint16_t FIRST_VERSION_WITH_WORLDCLASS_PLAYERS = 272;
    // The number of seasons of coefficients a nation keeps.
    static constexpr int32_t COEFFICIENT_SEASONS = 6;
    static constexpr uint8_t FLAG_RETAIN_PLAYERS = 0x01;
    static constexpr uint8_t FLAG_FAKE_NATIONAL_TEAM = 0x02;
    // The continent taken for a nation without one.
    static constexpr int32_t DEFAULT_CONTINENT_ID = 3;

    NATION();

    // [SECTION] The record interface
    // The continent.
    DATABASE_RECORD* get_geographic_parent(uint32_t code) const override;
    // A reference of every nation on this nation's continent, itself
    // included.
    void add_related_references(TYPED_LIST& list) const override;
    bool omits_related_items() const override;
    // Reads the body whatever `parts` says. False at the first failed read,
    // for a bad transfer-term type code, and for a count too large for its
    // list.
    bool read_from_database(RECORD_READER& reader, RECORD_PARTS parts) override;
    // Continent, region, capital, languages and, in the server form, the
    // national stadium, the world-class players and the clubs the transfer
    // terms name; then the container.
    bool link_references(const RECORD_LINKER& linker, RECORD_PARTS parts) override;
    // The stored fields of the body, in file order, for reading and writing.
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields);

    // 'TC3n', 'TCnm', 'Nnat', 'bkcl', 'fcol' and 'Nnam' (true, the value
    // untouched); every other code false.
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    // "3letter", "nationality" (with a digit 1-6: that form when there is
    // one), "path" (the default text without accents), then the container's
    // texts.
    uint8_t render_text(STRING& out, const char* option) const override;

    // [SECTION] The container operations
    bool is_club() const override;
    // The continent's value while the database holds game data (the
    // continent with id 3 for a nation without one); 0 otherwise.
    int32_t get_inherited_value() const override;

    // [SECTION] Queries
    CONTINENT* get_continent() const;
    REGION* get_region() const;
    CITY* get_capital() const;
    STADIUM* get_national_stadium() const;
    // The language of entry 0, 1 or 2, or null; the levels 0 when missing.
    LANGUAGE* get_first_language() const { return get_language(0); }
    LANGUAGE* get_second_language() const { return get_language(1); }
    LANGUAGE* get_third_language() const { return get_language(2); }
    uint8_t get_first_language_level() const { return get_language_level(0); }
    uint8_t get_second_language_level() const { return get_language_level(1); }
    uint8_t get_third_language_level() const { return get_language_level(2); }
    LANGUAGE* get_language(int32_t index) const;
    uint8_t get_language_level(int32_t index) const;

    // The clubs of the club table whose nation is this one, and the cities
    // of the city table in it, appended in table order; each answers how
    // many it appended. Not the stored counts below: these ask the tables.
    int32_t collect_clubs(ARRAY<CLUB*, int32_t>& clubs) const;
    int32_t collect_cities(ARRAY<CITY*, int32_t>& cities) const;

    uint32_t get_city_count() const { return city_count; }
    // A city of the nation linked: see the class comment.
    void count_city();
    // The count a save writes, from the cities that name the nation now;
    // it depends on nothing a save before did, so that the cities put back
    // as loaded write the count as loaded.
    void settle_city_count(uint32_t cities);

    // [SECTION] Changes
    void add_future_regen(FUTURE_REGEN* regen);
    void add_older_future_regen(FUTURE_REGEN* regen);
    // A regen named by a change file: to the older list when 2004 minus the
    // birth year is more than 25, else to the newer one. Nothing (false)
    // when all three names are empty.
    bool add_change_file_regen(const STRING& first, const STRING& common, const STRING& second,
        const TQ_SHORT_DATE& date_of_birth, const DATABASE_RECORD* club);
    void set_fake_national_team(bool on);
    // The byte of full (2) or no (1) membership of the nation's group.
    uint8_t get_group_membership() const { return group_membership; }
    void set_group_membership(uint8_t value) { group_membership = value; }
    // The places and the languages of a new nation; each language is
    // appended with the level its people speak it at.
    void set_region(DATABASE_RECORD* record) { region.set(record); }
    void set_capital(DATABASE_RECORD* record) { capital.set(record); }
    void add_language(DATABASE_RECORD* language, uint8_t level)
    {
        NATION_LANGUAGE entry;
        entry.language.set(language);
        entry.level = level;
        languages.add(entry);
    }
    void set_continent(DATABASE_RECORD* record) { continent.set(record); }
    // The first term of the type and key; when there is none and `create`
    // is set, a new one with the key, appended. Null otherwise.
    TRANSFER_INFO* find_or_create_transfer_info(uint8_t type, bool create, int32_t key);

    // [SECTION] Staff and players
    //
    // Seating and unseating answer through the nation's staff rules
    // (nation_staff.h), which also keep the list of players a human
    // national manager may call up.
    bool add_person(PERSON* person, uint8_t job, TEAM_BASE* team, const TQ_SHORT_DATE* date, uint8_t mode,
        bool ignored) override;
    bool remove_person(PERSON* person, uint8_t job, TEAM_BASE* team, bool ignored_1, bool ignored_2) override;

    // The stored youth generation, else the default for the nation
    // (nation_rules.h).
    uint8_t get_youth_generation() const;
    // The nation's economic weight on its 1-20 scale (0 when unset).
    uint8_t get_second_factor() const { return importance; }

    // [SECTION] Fields
    STRING three_letter_name;
    STRING nationality_name;
    STORED_REFERENCE continent;
    STORED_REFERENCE region;
    uint8_t preserved_byte_1 = 0;
    ARRAY<NATION_LANGUAGE, uint8_t> languages;
    STORED_REFERENCE capital;
    uint8_t development_state = 0;
    uint8_t group_membership = 0;
    uint8_t importance = 0;
    uint8_t league_standard = 0;
    uint8_t preserved_byte_2 = 0;
    uint8_t economic_factor = 0;
    // Further forms of the nationality word, for "nationality1" to
    // "nationality6".
    TEXT_FORMS nationality_forms;
    uint16_t reputation = 0;
    uint8_t youth_generation = 0;
    // Where each kind of person name (0 first, 1 second, 2 common) of the
    // nation starts in its name table and how many there are; rebuilt in
    // memory after every people-file load, never stored. First -1: none.
    struct NAME_RANGE {
        int32_t first = -1;
        int32_t count = 0;
    };
    static constexpr int32_t NAME_KIND_COUNT = 3;
    NAME_RANGE name_ranges[NAME_KIND_COUNT];

    // The server part.
    uint8_t preserved_server_byte_1 = 0;
    STORED_REFERENCE national_stadium;
    uint16_t club_count = 0;
    int32_t staff_count = 0;
    uint32_t preserved_server_long_1 = 0;
    uint32_t city_count = 0;
    uint32_t preserved_server_long_2 = 0;
    uint32_t preserved_server_long_3 = 0;
    uint16_t preserved_server_short_1 = 0;
    uint16_t fifa_ranking_points = 0;
    LOOP_ARRAY<int16_t, int8_t, 8> recent_values;
    DEL_ARRAY<NATION_FIFA_RANKING_MATCH_POINTS*, int8_t> fifa_ranking_match_points;
    DEL_ARRAY<TRANSFER_INFO*, int16_t> transfer_infos;
    ARRAY<float, uint8_t> uefa_coefficients;
    uint8_t preserved_server_byte_2 = 0;
    uint32_t preserved_server_value = 0;
    uint8_t supd_value = 0;
    uint8_t flags = 0;
    STEP_ARRAY<int32_t, int16_t, 5> preserved_id_list;
    uint32_t preserved_server_longs[6] = {};
    STEP_ARRAY<int32_t, int16_t, 10> manager_player_indices;
    uint16_t preserved_server_short_2 = 0;
    FUTURE_REGEN_ARRAY future_regens;
    FUTURE_REGEN_ARRAY older_future_regens;
    PLAYER_ID_LIST player_lists[3][4];
    ARRAY<NATION_WORLDCLASS_PLAYER, int16_t> worldclass_players;

private:
    // The server file's part of the field list. Its reading trims the
    // coefficients to the last seasons and drops a transfer term it cannot
    // read; its writing leaves out empty list entries.
    template <typename FIELDS>
    bool transfer_server_fields(FIELDS& fields);

    // Whether a city has counted the nation since it was read.
    bool cities_counted = false;
    // The count the nation was read with, which it keeps while no city
    // names it.
    uint32_t city_count_read = 0;
};
extern template class LISTED_RECORD<NATION, TEAM_CONTAINER, CLASS_BYTE_RULE::ALWAYS_WRITTEN>;

// A nation's texts in one language: u32 unique id, name, u8 gender, short
// name, u8 gender, three-letter name, nationality, u8 count (0-127) and
// the nationality forms.
class NATION_LANG : public LISTED_LANGUAGE_ENTRY<NATION_LANG, NATION>, public CONTAINER_NAME_TEXTS {
public:
    // The language (by unique id) whose entries name Kosovo as part of
    // Serbia and Montenegro.
    static constexpr int32_t SCG_KOSOVO_LANGUAGE_ID = 8;

    // Under the language of unique id 8, Kosovo is read as part of Serbia
    // and Montenegro.
    bool read_from_stream(INPUT_STREAM* stream) override;
    // Gives the texts to the nation of that id (none: nothing); under a
    // current language other than 8 the name's copy follows the name. True.
    bool apply_to_database(DATABASE* database) const override;
    // The texts in file order, with the nation fields they copy.
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields);

    STRING three_letter_name;
    STRING nationality_name;
    TEXT_FORMS nationality_forms;
};
extern template class LISTED_LANGUAGE_ENTRY<NATION_LANG, NATION>;
