#pragma once
#include "database/code/files/mended_values.h"
#include "database/code/forward.h"
#include "database/code/records/stored_fields.h"
#include "database/code/references/stored_reference.h"
#include "tqos/system/forward.h"
#include "tqos/text/date.h"
#include "tqos/text/string.h"

#include <cstdint>

// TRANSFER_INFO: a standing transfer or registration term of a club or a
// nation (loan limits, options and buy-backs on sold players, the share of
// a player's next sale, appearance money, record holders ...), one class
// per type code. The owner writes the type code before each term's body
// and makes terms by code through create_transfer_info when reading.
//
// Bodies, integers in the stream's byte order; a club is its u32 table
// index (0xFFFFFFFF none), a short date u16 day then u16 year, a date u8
// time then the short date, a text the STRING form:
//   0, 13, 14  max players u8, key i32
//   1, 8, 11   count u8
//   3          has-list u8, when 1 the list (count u8, count i32 values),
//              date
//   4          person i32, value i32, club, short date
//   5          person i32, club, percentage u8, marker u8 (0 refused)
//   6          person i32, club, amount i32, three bytes
//   7          person i32, value i32, club
//   9          appearances holder i32, appearances u16, goals holder i32,
//              goals u16, appearances first and second name, goals first
//              and second name
//   10         id i32, short date, club, flag u8
//   12         first value i32, club, second value i32
// Readers stop at the first part that fails, keeping what they read.
class TRANSFER_INFO {
public:
    TRANSFER_INFO() = default;
    TRANSFER_INFO(const TRANSFER_INFO&) = delete;
    TRANSFER_INFO& operator=(const TRANSFER_INFO&) = delete;
    virtual ~TRANSFER_INFO();

    // Fills what the term takes from its new owner (a club or a nation).
    virtual void initialise_from(DATABASE_RECORD* owner);
    // `database`, when given, is told of what the read takes otherwise
    // than the bytes hold (mended_values.h).
    [[nodiscard]] virtual bool read_from_stream(INPUT_STREAM& stream, DATABASE* database) = 0;
    [[nodiscard]] bool read_from_stream(INPUT_STREAM& stream) { return read_from_stream(stream, nullptr); }
    // Resolves the club the term names (when it names one). True.
    virtual bool link(DATABASE* database);
    [[nodiscard]] virtual bool write_to_stream(OUTPUT_STREAM& stream) const = 0;
    // The type code the term is written under.
    virtual uint8_t get_type() const = 0;
    // The loan limits' lookup key; -1 for every other term.
    virtual int32_t get_key() const;
    // Whether the term counts within one season.
    virtual bool is_per_season() const;
    // Whether the club the term names has left its table.
    virtual bool refers_to_removed_record() const;
    virtual void set_key(int32_t key);
    // Whether the term is the appearance money of the person (unique id).
    virtual bool matches_person(int32_t person_id) const;

    // The person (codes 4 to 7) found by unique id in the database's person
    // table; null for the other kinds, for -1 and for an id no person has.
    PERSON* get_person(const DATABASE* database) const;
};

// The base of the terms that name one club: its reference and what the
// club reference means for linking and removal.
class CLUB_TRANSFER_INFO : public TRANSFER_INFO {
public:
    bool link(DATABASE* database) override;
    bool refers_to_removed_record() const override;
    CLUB* get_club() const;
    void set_club(CLUB* new_club);

    STORED_REFERENCE club;
};

// A term whose body is its class's one field list, `transfer_fields`, run
// by a reader or a writer; `BASE` is the term family it belongs to. The
// bodies have no version gates, so the reader is given none.
template <typename TERM, typename BASE = TRANSFER_INFO>
class LISTED_TRANSFER_INFO : public BASE {
public:
    using BASE::read_from_stream;
    bool read_from_stream(INPUT_STREAM& stream, DATABASE* database) override
    {
        RECORD_READER reader(stream, 0, RECORD_FILE::MAIN, database);
        return static_cast<TERM*>(this)->transfer_fields(reader);
    }
    bool write_to_stream(OUTPUT_STREAM& stream) const override
    {
        RECORD_WRITER writer(stream);
        return write_fields(static_cast<const TERM&>(*this), writer);
    }
};

// A term written under the type code CODE, which it answers as its type.
template <uint8_t CODE, typename BASE>
class TRANSFER_INFO_CODE : public BASE {
public:
    static constexpr uint8_t TYPE = CODE;
    uint8_t get_type() const override { return TYPE; }
};

// Codes 0, 13 and 14.
class MAX_PLAYERS_ON_LOAN_IN_SEASON_INFO
    : public LISTED_TRANSFER_INFO<MAX_PLAYERS_ON_LOAN_IN_SEASON_INFO, TRANSFER_INFO_CODE<0, TRANSFER_INFO>> {
public:
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields)
    {
        return fields(max_players) && fields(key);
    }
    int32_t get_key() const override { return key; }
    void set_key(int32_t new_key) override { key = new_key; }
    bool is_per_season() const override { return true; }

    uint8_t max_players = 0;
    int32_t key = -1;
};

class MAX_PLAYERS_ON_SHORT_TERM_LOAN_IN_SEASON_INFO
    : public TRANSFER_INFO_CODE<13, MAX_PLAYERS_ON_LOAN_IN_SEASON_INFO> {};

class MAX_PLAYERS_ON_LONG_TERM_LOAN_IN_SEASON_INFO
    : public TRANSFER_INFO_CODE<14, MAX_PLAYERS_ON_LOAN_IN_SEASON_INFO> {};

// Codes 1, 8 and 11: one count byte.
class COUNT_TRANSFER_INFO : public LISTED_TRANSFER_INFO<COUNT_TRANSFER_INFO> {
public:
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields)
    {
        return fields(count);
    }

    uint8_t count = 0;
};

class NUMBER_OF_DISCOVERY_PLAYERS_IN_SEASON_INFO : public TRANSFER_INFO_CODE<1, COUNT_TRANSFER_INFO> {
public:
    bool is_per_season() const override { return true; }
};

class NUMBER_OF_NON_EU_PLAYERS_SIGNED_FROM_ABROAD_PER_SEASON_INFO : public TRANSFER_INFO_CODE<8, COUNT_TRANSFER_INFO> {
public:
    bool is_per_season() const override { return true; }
};

// The number of players from outside the EEC a club may keep (`count` is
// its max players).
class ITALY_MAX_NON_EEC_PLAYERS_INFO : public TRANSFER_INFO_CODE<11, COUNT_TRANSFER_INFO> {
public:
    static constexpr int32_t MOST_PLAYERS = 30;
    // From a club: its non-EEC players, at most 30.
    void initialise_from(DATABASE_RECORD* owner) override;
};

// 15 values and the count of those in use.
struct SQUAD_VALUE_LIST {
    static constexpr int32_t SLOTS = 15;
    int32_t values[SLOTS] = {};
    int8_t count = 0;
};

class CLUB_SQUAD_SELECTION_TOTAL_VALUES_INFO
    : public LISTED_TRANSFER_INFO<CLUB_SQUAD_SELECTION_TOTAL_VALUES_INFO, TRANSFER_INFO_CODE<3, TRANSFER_INFO>> {
public:
    ~CLUB_SQUAD_SELECTION_TOTAL_VALUES_INFO() override;
    // A list count above the 15 slots fails the read (nothing overruns).
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields);

    SQUAD_VALUE_LIST* values = nullptr; // owned
    TQ_DATE date;
};

template <typename FIELDS>
bool CLUB_SQUAD_SELECTION_TOTAL_VALUES_INFO::transfer_fields(FIELDS& fields)
{
    uint8_t has_list = values ? 1 : 0;
    if (!fields(has_list))
        return false;
    // A list marked by another byte than 1 is read, and a save writes 1.
    if constexpr (FIELDS::READING) {
        if (has_list > 1)
            note_mended_value(fields.database(), MENDED_VALUE::TRANSFER_TERM_FLAG);
    }
    if (has_list != 0) {
        if (!values)
            values = new SQUAD_VALUE_LIST;
        int8_t count = values->count;
        if (!fields(count))
            return false;
        // The list has 15 slots: a longer list is refused, not overrun.
        if (FIELDS::READING && count > SQUAD_VALUE_LIST::SLOTS)
            return false;
        if constexpr (FIELDS::READING)
            values->count = count;
        for (int32_t i = 0; i < count && i < SQUAD_VALUE_LIST::SLOTS; ++i)
            if (!fields(values->values[i]))
                return false;
    }
    return fields(date);
}

class PLAYER_FIRST_OPTION_INFO
    : public LISTED_TRANSFER_INFO<PLAYER_FIRST_OPTION_INFO, TRANSFER_INFO_CODE<4, CLUB_TRANSFER_INFO>> {
public:
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields)
    {
        return fields(person_id) && fields(value) && fields(club) && fields(date);
    }

    int32_t person_id = -1;
    int32_t value = 0;
    TQ_SHORT_DATE date;
};

// In the list of the club that holds the person: the club that sold him
// and the percentage of his next sale it receives.
class NEXT_SALE_PERCENTAGE_INFO
    : public LISTED_TRANSFER_INFO<NEXT_SALE_PERCENTAGE_INFO, TRANSFER_INFO_CODE<5, CLUB_TRANSFER_INFO>> {
public:
    static constexpr uint8_t MADE_MARKER = 'O';
    NEXT_SALE_PERCENTAGE_INFO() = default;
    NEXT_SALE_PERCENTAGE_INFO(const PERSON* person, CLUB* selling_club, uint8_t percentage);
    // A stored marker of 0 fails the read.
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields)
    {
        return fields(person_id) && fields(club) && fields(percentage) && fields(marker)
            && (!FIELDS::READING || marker != 0);
    }

    int32_t person_id = -1;
    uint8_t percentage = 0;
    uint8_t marker = 0;
};

class APPEARANCE_MONEY_INFO
    : public LISTED_TRANSFER_INFO<APPEARANCE_MONEY_INFO, TRANSFER_INFO_CODE<6, CLUB_TRANSFER_INFO>> {
public:
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields)
    {
        return fields(person_id) && fields(club) && fields(amount) && fields(byte_1) && fields(byte_2)
            && fields(byte_3);
    }
    bool matches_person(int32_t id) const override { return person_id == id; }

    int32_t person_id = -1;
    int32_t amount = 0;
    uint8_t byte_1 = 0;
    uint8_t byte_2 = 0;
    uint8_t byte_3 = 0;
};

class PLAYER_BUY_BACK_INFO
    : public LISTED_TRANSFER_INFO<PLAYER_BUY_BACK_INFO, TRANSFER_INFO_CODE<7, CLUB_TRANSFER_INFO>> {
public:
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields)
    {
        return fields(person_id) && fields(value) && fields(club);
    }

    int32_t person_id = -1;
    int32_t value = 0;
};

// The club's record holders: most appearances and most goals.
class STARTING_PLAYER_RECORD_INFO
    : public LISTED_TRANSFER_INFO<STARTING_PLAYER_RECORD_INFO, TRANSFER_INFO_CODE<9, TRANSFER_INFO>> {
public:
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields)
    {
        return fields(appearances_holder_id) && fields(appearances) && fields(goals_holder_id) && fields(goals)
            && fields(appearances_first_name) && fields(appearances_second_name) && fields(goals_first_name)
            && fields(goals_second_name);
    }

    int32_t appearances_holder_id = -1;
    STRING appearances_first_name;
    STRING appearances_second_name;
    uint16_t appearances = 0;
    int32_t goals_holder_id = -1;
    STRING goals_first_name;
    STRING goals_second_name;
    uint16_t goals = 0;
};

class ARRANGED_FRIENDLY_INFO
    : public LISTED_TRANSFER_INFO<ARRANGED_FRIENDLY_INFO, TRANSFER_INFO_CODE<10, CLUB_TRANSFER_INFO>> {
public:
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields)
    {
        return fields(id) && fields(date) && fields(club) && fields(flag);
    }

    int32_t id = -1;
    TQ_SHORT_DATE date;
    uint8_t flag = 0;
};

class PROMOTION_CASH_INFO
    : public LISTED_TRANSFER_INFO<PROMOTION_CASH_INFO, TRANSFER_INFO_CODE<12, CLUB_TRANSFER_INFO>> {
public:
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields)
    {
        return fields(first_value) && fields(club) && fields(second_value);
    }

    int32_t first_value = 0;
    int32_t second_value = 0;
};

// A new term of the type code with its defaults, or null for a code
// without a class (2 and above 14).
TRANSFER_INFO* create_transfer_info(uint8_t type);

// The number of players for which `counts` answers true, at most `most`.
template <typename PLAYERS, typename PREDICATE>
int32_t count_players_up_to(const PLAYERS& players, PREDICATE counts, int32_t most)
{
    int32_t total = 0;
    for (const auto& player : players)
        if (counts(player) && ++total >= most)
            return most;
    return total;
}
