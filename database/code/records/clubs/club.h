#pragma once
#include "database/code/forward.h"
#include "database/code/records/listed_language_entry.h"
#include "database/code/references/stored_reference.h"
#include "database/code/records/clubs/person_reference_list.h"
#include "database/code/records/clubs/team_container.h"
#include "database/code/records/stored_fields.h"
#include "tqos/containers/owning_array.h"
#include "tqos/containers/step_array.h"
#include "tqos/text/date.h"
#include "tqos/text/string.h"

#include <cstdint>

class CLUB_FINANCE_BASE;
class CLUB_SPONSOR_DEAL;
class CLUB_COEFFICIENT_HISTORY;
class TRANSFER_INFO;

// A link from a club to another club; both bytes are carried as read.
// File form: u32 club index, u8 value_b, u8 value_a.
class CLUB_LINK {
public:
    STORED_REFERENCE club;
    uint8_t value_a = 0;
    uint8_t value_b = 0;
};

// A dated count carried as read. File form: the date, u8 count.
class INT_DUTY_PLAYER_COUNT {
public:
    TQ_SHORT_DATE date;
    uint8_t count = 0;
};

// One regional division of a club: its level and the unique id of the
// competition. File form: u8 level, i32 competition id.
struct CLUB_REGIONAL_DIVISION {
    uint8_t level = 0;
    int32_t competition_id = -1;
};

// Carried 32-bit values with a 16-bit count.
using CLUB_VALUE_LIST = STEP_ARRAY<int32_t, int16_t, 1>;

// CLUB: a football club (record type 3, the club table). Its teams, kits,
// relationships and playing style are its TEAM_CONTAINER part; the first
// team of the list is the club's first team, which many club questions ask.
//
// Body in the files (after the class byte 0; the TEAM_CONTAINER part and
// the identity follow):
//
//   both files    nation (u32 index), u8 nickname gender, nickname,
//                 u8 second nickname gender, second nickname,
//                 u8 youth academy, u8 youth setup,
//                 (268 on) i16 year founded, (291 on) i32 carried value
//   server only   u8 professional status, i32 average, minimum and maximum
//                 attendance, u8 training facilities, u8 flags,
//                 u32 chairman (person index), u8 finance level,
//                 u32 marked player (person index), (267 on) u8 morale,
//                 u8 count + u32 directors, u8 count + u32 scouts,
//                 the finance (kind byte and body, club_finance.h),
//                 u32 deal presence (0 none) + the deal,
//                 u16 count + i32 carried values,
//                 u16 count + per transfer term u8 type + its body,
//                 u8 count + club links, the carried byte blocks (before
//                 253 three u32 dropped; 255 on 9 bytes; 257 on 9 more),
//                 u16 count + i32 carried values,
//                 u8 count + duty counts, u8 count + regional divisions,
//                 (210 on) u8 history presence + the coefficient history,
//                 (259 on) u8 home-fans percentage, u8 tefo rating,
//                 (266 on) three carried dates,
//                 (296 on) a date, dropped (written as day 0 of 1900)
//
// Reading the server part repairs values the game cannot use (see
// repair_server_values); the repaired values are what the next write
// stores. A client file holds the part for both files only, and the club
// keeps its constructor values for the rest.
class CLUB : public TEAM_CONTAINER {
public:
    static constexpr uint16_t FIRST_VERSION_WITH_COEFFICIENT_HISTORY = 210;
    static constexpr uint16_t FIRST_VERSION_WITHOUT_OLD_WORDS = 253;
    static constexpr uint16_t FIRST_VERSION_WITH_FIRST_BYTE_SET = 255;
    static constexpr uint16_t FIRST_VERSION_WITH_SECOND_BYTE_SET = 257;
    static constexpr uint16_t FIRST_VERSION_WITH_HOME_FANS = 259;
    static constexpr uint16_t FIRST_VERSION_WITH_CARRIED_DATES = 266;
    static constexpr uint16_t FIRST_VERSION_WITH_MORALE = 267;
    static constexpr uint16_t FIRST_VERSION_WITH_YEAR_FOUNDED = 268;
    static constexpr uint16_t FIRST_VERSION_WITH_CARRIED_VALUE = 291;
    static constexpr uint16_t FIRST_VERSION_WITH_DROPPED_DATE = 296;

    static constexpr int32_t BYTE_SET_SIZE = 9;
    static constexpr int32_t CARRIED_DATE_COUNT = 3;
    // finance_level before it is computed.
    static constexpr int8_t FINANCE_LEVEL_UNKNOWN = 100;
    // The reputation of a club without a team.
    static constexpr int32_t REPUTATION_WITHOUT_TEAM = 1500;
    // The most teams a club holds.
    static constexpr int32_t MOST_TEAMS = 3;

    enum PROFESSIONAL_STATUS : uint8_t { PROFESSIONAL = 1, SEMI_PROFESSIONAL = 2, AMATEUR = 3 };
    // What a read of the server file lifts a smaller value to (see
    // repair_server_values): a morale below 1 becomes the one a new club
    // has, a rating outside its scale one from the average attendance.
    static constexpr uint8_t LEAST_MORALE = 1;
    static constexpr uint8_t NEW_MORALE = 10;
    static constexpr int8_t LOWEST_RATING = 1;
    static constexpr int8_t HIGHEST_RATING = 20;
    static constexpr int32_t LEAST_AVERAGE_ATTENDANCE = 250;
    static constexpr int32_t LEAST_MINIMUM_ATTENDANCE = 150;
    static constexpr int32_t LEAST_MAXIMUM_ATTENDANCE = 5000;
    // The least maximum attendance a read keeps beside the average: the
    // average and a quarter, and no less than LEAST_MAXIMUM_ATTENDANCE.
    static int32_t lowest_maximum_attendance(int32_t average);
    // The greatest average attendance a read keeps beside the maximum.
    static int32_t highest_average_attendance(int32_t maximum);
    // Bit 0 of `flags`: a public limited company.
    static constexpr uint8_t FLAG_PUBLIC_LIMITED_COMPANY = 0x01;

    CLUB();
    // Deletes the finance, deal, history, transfer terms, links and duty
    // counts.
    ~CLUB() override;

    // [SECTION] The record interface
    int32_t get_record_type() const override;
    // The club's body, then (for the whole record) the container's part and
    // the identity. False without a database and at the first read that
    // fails (what was read stays).
    bool read_from_database(RECORD_READER& reader, RECORD_PARTS parts) override;
    // The nation; with `server` the people (in the people file's pass, each
    // kept only when he is a non-player, the marked player only when he is
    // a player), the finance, the deal, the transfer terms and the club
    // links; then (with_bases) the container's part. True.
    bool link_references(const RECORD_LINKER& linker, RECORD_PARTS parts) override;
    // With `with_class_byte` the class byte 0 first and the container's part
    // after the club's body; always the newest form.
    bool write_to_database(RECORD_WRITER& writer, CLASS_BYTE_USE class_byte) const override;
    // The stored fields of the club's own part, in file order, for reading
    // and writing: those both files carry, then the server file's part.
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields);
    const char* get_kind_name() const override;
    // "6letter" (contained): the short name when it has fewer than 7
    // characters (with its gender), else the six-letter name when there is
    // one, else the short name's first 6 characters (both gender 0). Every
    // other option as the container renders it.
    uint8_t render_text(STRING& out, const char* option) const override;

    // [SECTION] The container's operations
    bool is_club() const override;
    // The chairman and the marked player become none, and the directors
    // and scouts that are empty or left the person table are removed; then
    // the container's own clean-up.
    void drop_removed_people() override;
    // Club links to clubs, and transfer terms naming records, that left
    // their tables; then the container's own clean-up.
    void drop_removed_records() override;
    // The container's people, then each scout, the chairman and each
    // director, each once. Answers how much the list grew.
    int32_t collect_person_references(TYPED_LIST& list) const override;

    // [SECTION] Staff and squad
    //
    // Seating, unseating and the decision maker answer through the club's
    // staff rules (club_staff.h), which also appoint, count and judge.
    bool add_person(PERSON* person, uint8_t job, TEAM_BASE* team, const TQ_SHORT_DATE* date, uint8_t mode,
        bool keep_link) override;
    bool remove_person(PERSON* person, uint8_t job, TEAM_BASE* team, bool drop_contract, bool update_link) override;
    NON_PLAYER* get_decision_maker(uint8_t manager_first) const override;

    // [SECTION] The first team
    //
    // The first team of the list, or null.
    TEAM* get_first_team() const;
    // The first team's reputation, 1500 without a team.
    int32_t get_reputation() const;
    // Sets the reputation of the club's main team (type 0) and of its A
    // team (type 2), each when present.
    void set_reputation(uint16_t value);
    // The first team's division, other division and last season's
    // division; none without a team.
    COMP* get_division() const;
    COMP* get_other_division() const;
    COMP* get_last_division() const;
    // The competition the first team is linked to besides its division;
    // none without a team.
    COMP* get_competition() const;
    // The first team's reputation; 0 without a team.
    virtual int32_t get_team_reputation() const;
    // The first team's ground (its own, else the main team's), the city of
    // that ground, and whether the club owns it.
    STADIUM* get_stadium() const;
    void set_stadium(STADIUM* stadium);
    CITY* get_city() const;
    bool owns_stadium() const;
    // The first team's manager, caretakers allowed; null without a team.
    PERSON* get_manager_checked() const;

    // [SECTION] Teams taken from twin clubs
    //
    // A club's second and third teams come as the first team of a club made
    // for each, its twin, which goes on sharing the team's unique id (the
    // game looks such a team up as a club, for its names in other languages
    // and its own kits). The twin's first team becomes this club's last
    // team, a B team as the second and a C team as the third; the twin
    // takes the team's long and "short_abb" names, no nation and no team.
    // Null, with nothing changed, when the club holds its most teams or the
    // twin has no team.
    TEAM* take_twin_team(CLUB& twin);

    // [SECTION] Nation
    NATION* get_nation() const;
    void set_nation(NATION* new_nation);
    const STORED_REFERENCE& get_nation_reference() const { return nation; }
    // The club has a nation with that unique id.
    bool is_of_nation(int32_t unique_id) const;
    // The nation whose league the club plays in: fixed for a few clubs,
    // else the nation of its ground's city when that nation has a
    // continent, else its own nation.
    NATION* get_playing_nation() const;

    // [SECTION] Fixed rules by unique id
    //
    // The clubs the club page refuses to delete.
    bool is_in_fixed_id_set() const;
    bool has_unique_id_151988() const;
    // Two clubs always, every other club by bit 3 of its flags.
    bool has_flag_bit_3() const;

    // [SECTION] People
    //
    // Each null before the people file's pass has linked it, and for none.
    PERSON* get_chairman() const;
    void set_chairman(PERSON* person);
    PERSON* get_marked_player() const;
    void set_marked_player(PERSON* person);
    // The figures a new club is given: its attendances (average, lowest,
    // highest) and its training, youth academy and youth setup ratings
    // (1-20); reading repairs values outside those ranges.
    void set_ground_figures(int32_t average, int32_t lowest, int32_t highest, uint8_t training, uint8_t academy,
        uint8_t setup)
    {
        average_attendance = average;
        minimum_attendance = lowest;
        maximum_attendance = highest;
        training_facilities = training;
        youth_academy = academy;
        youth_setup = setup;
    }
    int8_t get_director_count() const { return directors.get_count(); }
    PERSON* get_director(int32_t index) const;
    int8_t get_scout_count() const { return scouts.get_count(); }
    PERSON* get_scout(int32_t index) const;
    PERSON_REFERENCE_LIST& get_directors() { return directors; }
    PERSON_REFERENCE_LIST& get_scouts() { return scouts; }

    // [SECTION] Finance, sponsorship and coefficients
    //
    // The finance object's level, computed once and kept; 100 without a
    // finance.
    int8_t get_finance_level();
    // The finance object, or null.
    CLUB_FINANCE_BASE* get_finance() const { return finance; }
    // Takes the finance as it stands (the club owns it from then on),
    // deleting the one it held; null leaves the club without one.
    void set_finance(CLUB_FINANCE_BASE* new_finance);
    // Gives the club full finance (see the .cpp); a league finance instead
    // of none when `mls` is set.
    void make_full_finance(bool mls, bool randomise);
    // Replaces the club's deal with a new one generated for the database's
    // current date.
    void create_sponsor_deal();
    // The club's history; when it has none and `create` is set, one made
    // from its nation's seasons becomes the club's.
    CLUB_COEFFICIENT_HISTORY* get_coefficient_history(bool create, bool from_next_season);
    void delete_coefficient_history();

    // [SECTION] Transfer terms
    //
    // Takes the terms out of the club's list, keeping the order of the
    // rest, and deletes them; nothing happens when the club does not hold
    // them.
    void remove_transfer_info(TRANSFER_INFO* info);
    // The first term of the type code whose key is `key`; when there is
    // none and `create` is set, a new one with that key, filled from the
    // club and appended; otherwise null.
    TRANSFER_INFO* find_or_create_transfer_info(uint8_t type, bool create, int32_t key);
    // Deletes every term (codes 4 to 7) about the person.
    void remove_transfer_infos_of_person(const PERSON* person, const DATABASE* database);

    // [SECTION] Fields, in the record's order
    STRING six_letter_name;
    STRING nickname;
    uint8_t nickname_gender = 0;
    STRING second_nickname;
    uint8_t second_nickname_gender = 0;
    uint8_t youth_academy = 0;
    uint8_t youth_setup = 0;
    int16_t year_founded = 0;
    int32_t preserved_long_1 = -1;
    uint8_t morale = NEW_MORALE;
    uint8_t professional_status = PROFESSIONAL;
    uint8_t training_facilities = 0;
    uint8_t flags = 0;
    uint8_t hfpc_percentage = 20;
    uint8_t tefo_rating = 10;
    int32_t average_attendance = 10000;
    int32_t minimum_attendance = 10000;
    int32_t maximum_attendance = 10000;
    CLUB_FINANCE_BASE* finance = nullptr;
    CLUB_SPONSOR_DEAL* sponsor_deal = nullptr;
    DEL_ARRAY<TRANSFER_INFO*, int16_t> transfer_infos;
    DEL_ARRAY<CLUB_LINK*, int8_t> club_links;
    uint8_t preserved_byte_sets[2][BYTE_SET_SIZE] = {};
    CLUB_VALUE_LIST preserved_long_list;
    CLUB_VALUE_LIST preserved_value_list;
    DEL_STEP_ARRAY<INT_DUTY_PLAYER_COUNT*, int8_t, 5> international_duty_counts;
    int8_t finance_level = FINANCE_LEVEL_UNKNOWN;
    ARRAY<CLUB_REGIONAL_DIVISION, int8_t> regional_divisions;
    CLUB_COEFFICIENT_HISTORY* coefficient_history = nullptr;
    TQ_SHORT_DATE preserved_dates[CARRIED_DATE_COUNT];

protected:
    bool get_nickname(STRING& out, uint8_t& gender) const override;

    // The club's own part of the body: the fields both files carry, then
    // the server file's part, listed once in `transfer_fields`.
    [[nodiscard]] bool read_own_part(RECORD_READER& reader);
    [[nodiscard]] bool write_own_part(RECORD_WRITER& writer) const;
    // The server file's part. Its reading repairs values half-way (after
    // the morale) and drops fields of older files that a write never puts
    // back.
    template <typename FIELDS>
    bool transfer_server_fields(FIELDS& fields);
    // The repairs made after the morale is read (see the .cpp).
    void repair_server_values(bool morale_read);
    void link_own_part(DATABASE* database, bool server);

private:
    STORED_REFERENCE nation;
    STORED_REFERENCE chairman;
    STORED_REFERENCE marked_player;
    PERSON_REFERENCE_LIST directors;
    PERSON_REFERENCE_LIST scouts;
};

// The text of a professional status: 1 "Professional", 2
// "Semi-Professional", 3 "Amateur", translated; any other status leaves
// `out` as it was.
void club_status_text(uint8_t status, STRING& out);

// CLUB_LANG: a club's texts in one language of the language file.
//
// Stream form: u32 club unique id, name, u8 name gender, short name, u8
// short name gender, six-letter name (no gender byte), u8 nickname gender,
// nickname, u8 second nickname gender, second nickname.
class CLUB_LANG : public LISTED_LANGUAGE_ENTRY<CLUB_LANG, CLUB>, public CONTAINER_NAME_TEXTS {
public:
    // The club of the entry's id takes the texts (the nicknames only under
    // the language of unique id 8 or no language; under that language the
    // name copy becomes the name); a missing club names the removed record
    // of that id instead. A server database's team of the same id takes the
    // names too when its own name is set. True.
    bool apply_to_database(DATABASE* database) const override;
    // The texts in file order, with the club fields they copy.
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields);

    STRING six_letter_name;
    STRING nickname;
    uint8_t nickname_gender = 0;
    STRING second_nickname;
    uint8_t second_nickname_gender = 0;
};
extern template class LISTED_LANGUAGE_ENTRY<CLUB_LANG, CLUB>;
