#pragma once
#include "database/code/records/listed_record.h"
#include "database/code/records/stored_fields.h"
#include "database/code/references/stored_reference.h"
#include "tqos/containers/container_instances.h"
#include "tqos/text/date.h"
#include "tqos/text/string.h"

#include <cstdint>

// The starting-data records: the state of the football world at the moment
// a new game starts, beyond what the person, club and competition records
// hold. Each is a small record in a table of its own in the main database
// file (server file only); the editor edits them and the change files make
// most of them.
//
//   STARTING_LOAN                    a player on loan at the start
//   STARTING_INJURY                  a player injured at the start
//   STARTING_CONFIDENCE              a manager's standing with board and fans
//   STARTING_FUTURE_TRANSFER         a transfer agreed for later
//   STARTING_CLUB_DEBT               a club's debt
//   STARTING_MANAGER_HOF_RECORD      a line of the managers' hall of fame
//   STARTING_CLUB_HISTORY            one past season of a club
//   STARTING_BAN                     a player's ban
//   STARTING_AVERAGE_POINTS          a club's points per season in a
//                                    competition
//   STARTING_INTERNATIONAL_FRIENDLY  an arranged friendly of two nations
//   STARTING_RETIREMENT              a person who retires on a date
//
// Every body stands between the class byte (u8 0, the table's own type,
// written whoever asks) and the identity (u32 table index, u32 unique id).
// A reference is a STORED_REFERENCE: the u32 table index in the file,
// 0xFFFFFFFF for none, the record once the tables are linked. A date is
// u16 day of the year then u16 year; the unset date is day 0 of 1900. None
// of these records travels in messages: get_record_type answers -1 for all
// of them.
//
// A read that fails answers false and keeps what it had read; the loader
// puts only a record that read whole into its table.

// The version files are written in, and the one a record read without a
// database reads as.
inline constexpr uint16_t STARTING_DATA_FILE_VERSION = 299;

// A starting-data record's read and write: its field list between the
// class byte and the identity. (Each record's instantiation of LISTED_RECORD
// is named in full beside it.) Its references link once the tables are
// read, and only with a database, through the record's own
// `link_in(DATABASE*)` (a record without references declares none); a
// record whose references only a server file holds declares LINKED_FILES
// SERVER_FILE_ONLY.
template <typename RECORD>
class STARTING_DATA_RECORD : public LISTED_RECORD<RECORD, DATABASE_RECORD, CLASS_BYTE_RULE::ALWAYS_WRITTEN> {
public:
    bool link_references(const RECORD_LINKER& linker, RECORD_PARTS) override
    {
        RECORD& record = static_cast<RECORD&>(*this);
        if constexpr (requires(DATABASE* database) { record.link_in(database); })
            return linker.link_in_database(linked_files(), [&](DATABASE* database) { record.link_in(database); });
        else
            return true;
    }

private:
    static constexpr RECORD_FILES linked_files()
    {
        if constexpr (requires { RECORD::LINKED_FILES; })
            return RECORD::LINKED_FILES;
        else
            return RECORD_FILES::EVERY_FILE;
    }
};

class STARTING_LOAN : public STARTING_DATA_RECORD<STARTING_LOAN> {
public:
    // Files before this version hold no loan fee.
    static constexpr uint16_t VERSION_WITH_LOAN_FEE = 259;

    STARTING_LOAN() = default;
    STARTING_LOAN(DATABASE_RECORD* person, DATABASE_RECORD* loan_team, const TQ_SHORT_DATE& start_date,
        const TQ_SHORT_DATE& end_date, uint8_t recall_option, uint8_t squad_option, int32_t loan_fee);

    void link_in(DATABASE* database);
    // The stored fields of the body, in file order, for reading and writing:
    // u32 person, u32 loan team, start date, end date, u8 recall option, u8
    // squad option, u32 loan fee (from version 259).
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields);

    STORED_REFERENCE person;
    // The club team the player joins on loan.
    STORED_REFERENCE loan_team;
    TQ_SHORT_DATE start_date;
    TQ_SHORT_DATE end_date;
    uint8_t recall_option = 0;
    uint8_t squad_option = 0;
    // Cash; -1 for none.
    int32_t loan_fee = -1;
};
extern template class LISTED_RECORD<STARTING_LOAN, DATABASE_RECORD, CLASS_BYTE_RULE::ALWAYS_WRITTEN>;

class STARTING_INJURY : public STARTING_DATA_RECORD<STARTING_INJURY> {
public:
    STARTING_INJURY() = default;
    STARTING_INJURY(DATABASE_RECORD* person, DATABASE_RECORD* injury, const TQ_SHORT_DATE& start_date,
        const TQ_SHORT_DATE& end_date, uint8_t is_future, uint8_t is_permanent, int8_t severity);

    void link_in(DATABASE* database);
    // The stored fields of the body, in file order, for reading and writing:
    // u32 person, u32 injury, start date, end date, u8 future, u8 permanent, u8
    // severity.
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields);

    STORED_REFERENCE person;
    STORED_REFERENCE injury;
    TQ_SHORT_DATE start_date;
    TQ_SHORT_DATE end_date;
    uint8_t is_future = 0;
    uint8_t is_permanent = 0;
    int8_t severity = 0;
};
extern template class LISTED_RECORD<STARTING_INJURY, DATABASE_RECORD, CLASS_BYTE_RULE::ALWAYS_WRITTEN>;

class STARTING_CONFIDENCE : public STARTING_DATA_RECORD<STARTING_CONFIDENCE> {
public:
    void link_in(DATABASE* database);
    // The stored fields of the body, in file order, for reading and writing:
    // u32 person, u16 board confidence, u16 fan confidence.
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields);

    // The manager.
    STORED_REFERENCE person;
    int16_t board_confidence = 0;
    int16_t fan_confidence = 0;
};
extern template class LISTED_RECORD<STARTING_CONFIDENCE, DATABASE_RECORD, CLASS_BYTE_RULE::ALWAYS_WRITTEN>;

class STARTING_FUTURE_TRANSFER : public STARTING_DATA_RECORD<STARTING_FUTURE_TRANSFER> {
public:
    STARTING_FUTURE_TRANSFER() = default;
    // A null second date leaves it unset.
    STARTING_FUTURE_TRANSFER(DATABASE_RECORD* person, DATABASE_RECORD* buying_team,
        const TQ_SHORT_DATE& transfer_date, int32_t fee, int32_t wage, int8_t contract_length,
        const TQ_SHORT_DATE* second_date);

    void link_in(DATABASE* database);
    // The stored fields of the body, in file order, for reading and writing:
    // u32 person, u32 buying team, transfer date, u32 fee, u32 wage, u8
    // contract length, second date.
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields);

    STORED_REFERENCE person;
    STORED_REFERENCE buying_team;
    TQ_SHORT_DATE transfer_date;
    int32_t fee = 0;
    int32_t wage = 0;
    int8_t contract_length = 0;
    TQ_SHORT_DATE second_date;
};
extern template class LISTED_RECORD<STARTING_FUTURE_TRANSFER, DATABASE_RECORD, CLASS_BYTE_RULE::ALWAYS_WRITTEN>;

class STARTING_CLUB_DEBT : public STARTING_DATA_RECORD<STARTING_CLUB_DEBT> {
public:
    static constexpr uint8_t LENDER_BANK = 1;
    static constexpr uint8_t LENDER_CHAIRMAN = 2;

    STARTING_CLUB_DEBT() = default;
    STARTING_CLUB_DEBT(DATABASE_RECORD* team, int32_t amount, uint16_t months, uint8_t lender, int32_t second_amount);

    void link_in(DATABASE* database);
    // The stored fields of the body, in file order, for reading and writing:
    // u32 team, u32 amount, u16 months, u32 second amount, u8 lender: the
    // lender comes last in the file, after the second amount.
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields);

    // The club's first team.
    STORED_REFERENCE team;
    int32_t amount = 0;
    uint16_t months = 0;
    uint8_t lender = 0;
    int32_t second_amount = 0;
};
extern template class LISTED_RECORD<STARTING_CLUB_DEBT, DATABASE_RECORD, CLASS_BYTE_RULE::ALWAYS_WRITTEN>;

class STARTING_MANAGER_HOF_RECORD : public STARTING_DATA_RECORD<STARTING_MANAGER_HOF_RECORD> {
public:
    static constexpr uint8_t LEVEL_DOMESTIC = 0;
    static constexpr uint8_t LEVEL_CONTINENTAL = 1;
    static constexpr uint8_t LEVEL_INTERNATIONAL = 2;

    STARTING_MANAGER_HOF_RECORD() = default;
    STARTING_MANAGER_HOF_RECORD(uint8_t level, DATABASE_RECORD* person, const STRING& first_name,
        const STRING& second_name, const STRING& common_name, const TQ_SHORT_DATE& date_of_birth,
        DATABASE_RECORD* nationality, const STRING& team_name, DATABASE_RECORD* team, DATABASE_RECORD* nation,
        DATABASE_RECORD* continent, uint8_t first_count, uint8_t second_count);

    void link_in(DATABASE* database);
    // The stored fields of the body, in file order, for reading and writing:
    // u8 level, u32 person, first, second and common name, date of birth, u32
    // nationality, team name, u32 team, u32 nation, u32 continent, u8 first
    // count, u8 second count.
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields);

    uint8_t level = LEVEL_DOMESTIC;
    // May be none: the manager need not be in the database.
    STORED_REFERENCE person;
    STRING first_name;
    STRING second_name;
    STRING common_name;
    TQ_SHORT_DATE date_of_birth;
    STORED_REFERENCE nationality;
    STRING team_name;
    STORED_REFERENCE team;
    STORED_REFERENCE nation;
    STORED_REFERENCE continent;
    uint8_t first_count = 0;
    uint8_t second_count = 0;
};
extern template class LISTED_RECORD<STARTING_MANAGER_HOF_RECORD, DATABASE_RECORD, CLASS_BYTE_RULE::ALWAYS_WRITTEN>;

class STARTING_CLUB_HISTORY : public STARTING_DATA_RECORD<STARTING_CLUB_HISTORY> {
public:
    // Links only for the server file, as the body is only there.
    static constexpr RECORD_FILES LINKED_FILES = RECORD_FILES::SERVER_FILE_ONLY;
    void link_in(DATABASE* database);
    // The stored fields of the body, in file order, for reading and writing;
    // only a server file carries them: u32 competition, u32 team, u16 season
    // year, u8 position, played, won, drawn, lost, u16 goals for, goals
    // against, points.
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields);

    STORED_REFERENCE competition;
    uint16_t season_year = 0;
    // The club's first team.
    STORED_REFERENCE team;
    uint8_t position = 0;
    uint8_t played = 0;
    uint8_t won = 0;
    uint8_t drawn = 0;
    uint8_t lost = 0;
    uint16_t goals_for = 0;
    uint16_t goals_against = 0;
    uint16_t points = 0;
};
extern template class LISTED_RECORD<STARTING_CLUB_HISTORY, DATABASE_RECORD, CLASS_BYTE_RULE::ALWAYS_WRITTEN>;

// The order of the club-history table after a load: by the team's unique
// id (-1 without a team), then by season, both ascending, so the lines of
// one club stand together, oldest season first. Compared three ways (a
// difference of two ids can overflow). Slots of the table; an empty slot
// sorts first.
int compare_starting_club_histories(const void* a, const void* b);
// The club-history table put in that order and renumbered, by the load and
// again by every save, so that the saved file loads back in the order it
// was written. Lines of one team and season keep the order they stand in:
// a file already in order loads as it lies.
void sort_starting_club_histories(DATABASE_TABLE_BASE& table);

class STARTING_BAN : public STARTING_DATA_RECORD<STARTING_BAN> {
public:
    // Files before this version hold no number of matches.
    static constexpr uint16_t VERSION_WITH_MATCHES = 284;
    // The number of matches of a ban that runs to a date.
    static constexpr uint8_t RUNS_TO_DATE = 255;

    enum KIND : uint8_t { GLOBAL = 0, LEAGUE = 1, CUP = 2, DOMESTIC = 3, CONTINENTAL = 4, INTERNATIONAL = 5 };

    STARTING_BAN() = default;
    STARTING_BAN(DATABASE_RECORD* person, uint8_t ban_kind, const TQ_SHORT_DATE& date, uint8_t matches);

    void link_in(DATABASE* database);
    // The stored fields of the body, in file order, for reading and writing:
    // u32 person, date, u8 kind, u8 matches (from version 284).
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields);

    STORED_REFERENCE person;
    uint8_t ban_kind = GLOBAL;
    TQ_SHORT_DATE date;
    uint8_t matches = 0;
};
extern template class LISTED_RECORD<STARTING_BAN, DATABASE_RECORD, CLASS_BYTE_RULE::ALWAYS_WRITTEN>;

// The two per-season arrays of STARTING_AVERAGE_POINTS: a signed 8-bit
// count, so at most 127 seasons each.
// ARRAY<int16_t, int8_t> is built with the containers.
TQ_ARRAY_LEVEL(extern, int8_t, uint8_t);

class STARTING_AVERAGE_POINTS : public STARTING_DATA_RECORD<STARTING_AVERAGE_POINTS> {
public:
    // The most seasons an array holds: its count is one signed byte.
    static constexpr int32_t MAXIMUM_SEASONS = 127;

    STARTING_AVERAGE_POINTS() = default;
    // Keeps the competition's unique id (-1 for none); both arrays empty.
    STARTING_AVERAGE_POINTS(DATABASE_RECORD* team, const DATABASE_RECORD* competition);

    // The team only: the competition is kept by id.
    void link_in(DATABASE* database);
    // The stored fields of the body, in file order, for reading and writing:
    // u32 team, u32 competition id, the games array (u8 count, u8 each), the
    // points array (u8 count, u16 each). Reading appends to the arrays.
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields);

    // Append one season's value; answer its index, or -1 with the warning
    // "Average points: no room for another season (127 at most)" when the
    // array is full. A 128th element could not be written in the count
    // byte and would be lost at the next save.
    int32_t add_games(uint8_t games);
    int32_t add_points(int16_t points);
    int32_t get_season_count_of_games() const { return games_per_season.get_count(); }
    int32_t get_season_count_of_points() const { return points_per_season.get_count(); }
    // 0 outside the array.
    uint8_t get_games(int32_t season) const;
    int16_t get_points(int32_t season) const;

    STORED_REFERENCE team;
    // A competition's unique id, not a reference.
    int32_t competition_id = -1;

private:
    ARRAY<int16_t, int8_t> points_per_season;
    ARRAY<uint8_t, int8_t> games_per_season;
};
extern template class LISTED_RECORD<STARTING_AVERAGE_POINTS, DATABASE_RECORD, CLASS_BYTE_RULE::ALWAYS_WRITTEN>;

class STARTING_INTERNATIONAL_FRIENDLY : public STARTING_DATA_RECORD<STARTING_INTERNATIONAL_FRIENDLY> {
public:
    STARTING_INTERNATIONAL_FRIENDLY() = default;
    STARTING_INTERNATIONAL_FRIENDLY(DATABASE_RECORD* home_nation, DATABASE_RECORD* away_nation,
        const TQ_SHORT_DATE& date, DATABASE_RECORD* stadium);

    void link_in(DATABASE* database);
    // The stored fields of the body, in file order, for reading and writing:
    // u32 home nation, u32 away nation, u32 stadium, date: the stadium comes
    // before the date in the file.
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields);

    STORED_REFERENCE home_nation;
    STORED_REFERENCE away_nation;
    TQ_SHORT_DATE date;
    // May be none.
    STORED_REFERENCE stadium;
};
extern template class LISTED_RECORD<STARTING_INTERNATIONAL_FRIENDLY, DATABASE_RECORD, CLASS_BYTE_RULE::ALWAYS_WRITTEN>;

class STARTING_RETIREMENT : public STARTING_DATA_RECORD<STARTING_RETIREMENT> {
public:
    STARTING_RETIREMENT() = default;
    // Keeps the person's unique id (-1 for none), so a person deleted later
    // is still named by his old id.
    STARTING_RETIREMENT(const DATABASE_RECORD* person, const TQ_SHORT_DATE& date);

    // The stored fields of the body, in file order, for reading and writing:
    // u32 person id, date.
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields);

    int32_t person_id = -1;
    TQ_SHORT_DATE date;
};
extern template class LISTED_RECORD<STARTING_RETIREMENT, DATABASE_RECORD, CLASS_BYTE_RULE::ALWAYS_WRITTEN>;
