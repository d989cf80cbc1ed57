#include "database/code/rules/transfer_info.h"

#include "database/code/records/clubs/club.h"
#include "database/code/database.h"
#include "database/code/records/people/person.h"
#include "tqos/containers/container_instances.h"

#include <vector>

// [SECTION] TRANSFER_INFO

TRANSFER_INFO::~TRANSFER_INFO() = default;

void TRANSFER_INFO::initialise_from(DATABASE_RECORD*) { }

bool TRANSFER_INFO::link(DATABASE*)
{
    return true;
}

int32_t TRANSFER_INFO::get_key() const
{
    return -1;
}

bool TRANSFER_INFO::is_per_season() const
{
    return false;
}

bool TRANSFER_INFO::refers_to_removed_record() const
{
    return false;
}

void TRANSFER_INFO::set_key(int32_t) { }

bool TRANSFER_INFO::matches_person(int32_t) const
{
    return false;
}

PERSON* TRANSFER_INFO::get_person(const DATABASE* database) const
{
    int32_t person_id = -1;
    if (const auto* option = dynamic_cast<const PLAYER_FIRST_OPTION_INFO*>(this))
        person_id = option->person_id;
    else if (const auto* sale = dynamic_cast<const NEXT_SALE_PERCENTAGE_INFO*>(this))
        person_id = sale->person_id;
    else if (const auto* money = dynamic_cast<const APPEARANCE_MONEY_INFO*>(this))
        person_id = money->person_id;
    else if (const auto* buy_back = dynamic_cast<const PLAYER_BUY_BACK_INFO*>(this))
        person_id = buy_back->person_id;
    if (person_id == -1 || !database || !database->get_person_table())
        return nullptr;
    return database->get_person_table()->find(person_id);
}

// [SECTION] Terms naming a club

bool CLUB_TRANSFER_INFO::link(DATABASE* database)
{
    if (database)
        link_world_reference(club, database, database->get_club_table());
    return true;
}

bool CLUB_TRANSFER_INFO::refers_to_removed_record() const
{
    return club.get() && club.get()->get_table_index() < 0;
}

CLUB* CLUB_TRANSFER_INFO::get_club() const
{
    return static_cast<CLUB*>(club.get());
}

void CLUB_TRANSFER_INFO::set_club(CLUB* new_club)
{
    club.set(new_club);
}

// [SECTION] Stream bodies

static bool read_short_date(INPUT_STREAM& stream, TQ_SHORT_DATE& date)
{
    return stream.read_object(date);
}

bool MAX_PLAYERS_ON_LOAN_IN_SEASON_INFO::read_from_stream(INPUT_STREAM& stream)
{
    return read_field(stream, max_players) && read_field(stream, key);
}

bool MAX_PLAYERS_ON_LOAN_IN_SEASON_INFO::write_to_stream(OUTPUT_STREAM& stream) const
{
    return stream.write_byte(max_players) && stream.write_long(key);
}

bool COUNT_TRANSFER_INFO::read_from_stream(INPUT_STREAM& stream)
{
    return read_field(stream, count);
}

bool COUNT_TRANSFER_INFO::write_to_stream(OUTPUT_STREAM& stream) const
{
    return stream.write_byte(count);
}

CLUB_SQUAD_SELECTION_TOTAL_VALUES_INFO::~CLUB_SQUAD_SELECTION_TOTAL_VALUES_INFO()
{
    delete values;
}

bool CLUB_SQUAD_SELECTION_TOTAL_VALUES_INFO::read_from_stream(INPUT_STREAM& stream)
{
    uint8_t has_list = 0;
    if (!read_field(stream, has_list))
        return false;
    if (has_list != 0) {
        if (!values)
            values = new SQUAD_VALUE_LIST;
        int8_t count = 0;
        if (!read_field(stream, count))
            return false;
        // The list has 15 slots: a longer list is refused, not overrun.
        if (count > SQUAD_VALUE_LIST::SLOTS)
            return false;
        values->count = count;
        for (int32_t i = 0; i < count; ++i)
            if (!read_field(stream, values->values[i]))
                return false;
    }
    return stream.read_object(date);
}

bool CLUB_SQUAD_SELECTION_TOTAL_VALUES_INFO::write_to_stream(OUTPUT_STREAM& stream) const
{
    if (!stream.write_byte(values ? 1 : 0))
        return false;
    if (values) {
        if (!stream.write_byte(uint8_t(values->count)))
            return false;
        for (int32_t i = 0; i < values->count && i < SQUAD_VALUE_LIST::SLOTS; ++i)
            if (!stream.write_long(values->values[i]))
                return false;
    }
    return stream.write_object(date);
}

bool PLAYER_FIRST_OPTION_INFO::read_from_stream(INPUT_STREAM& stream)
{
    return read_field(stream, person_id) && read_field(stream, value) && club.read(stream)
        && read_short_date(stream, date);
}

bool PLAYER_FIRST_OPTION_INFO::write_to_stream(OUTPUT_STREAM& stream) const
{
    return stream.write_long(person_id) && stream.write_long(value) && club.write(stream) && stream.write_object(date);
}

NEXT_SALE_PERCENTAGE_INFO::NEXT_SALE_PERCENTAGE_INFO(const PERSON* person, CLUB* selling_club, uint8_t percentage)
    : person_id(person ? person->get_unique_id() : -1), percentage(percentage), marker(MADE_MARKER)
{
    club.set(selling_club);
}

bool NEXT_SALE_PERCENTAGE_INFO::read_from_stream(INPUT_STREAM& stream)
{
    return read_field(stream, person_id) && club.read(stream) && read_field(stream, percentage)
        && read_field(stream, marker) && marker != 0;
}

bool NEXT_SALE_PERCENTAGE_INFO::write_to_stream(OUTPUT_STREAM& stream) const
{
    return stream.write_long(person_id) && club.write(stream) && stream.write_byte(percentage)
        && stream.write_byte(marker);
}

bool APPEARANCE_MONEY_INFO::read_from_stream(INPUT_STREAM& stream)
{
    return read_field(stream, person_id) && club.read(stream) && read_field(stream, amount)
        && read_field(stream, byte_1) && read_field(stream, byte_2) && read_field(stream, byte_3);
}

bool APPEARANCE_MONEY_INFO::write_to_stream(OUTPUT_STREAM& stream) const
{
    return stream.write_long(person_id) && club.write(stream) && stream.write_long(amount)
        && stream.write_byte(byte_1) && stream.write_byte(byte_2) && stream.write_byte(byte_3);
}

bool PLAYER_BUY_BACK_INFO::read_from_stream(INPUT_STREAM& stream)
{
    return read_field(stream, person_id) && read_field(stream, value) && club.read(stream);
}

bool PLAYER_BUY_BACK_INFO::write_to_stream(OUTPUT_STREAM& stream) const
{
    return stream.write_long(person_id) && stream.write_long(value) && club.write(stream);
}

bool STARTING_PLAYER_RECORD_INFO::read_from_stream(INPUT_STREAM& stream)
{
    return read_field(stream, appearances_holder_id) && read_field(stream, appearances)
        && read_field(stream, goals_holder_id) && read_field(stream, goals)
        && appearances_first_name.read(stream) && appearances_second_name.read(stream)
        && goals_first_name.read(stream) && goals_second_name.read(stream);
}

bool STARTING_PLAYER_RECORD_INFO::write_to_stream(OUTPUT_STREAM& stream) const
{
    return stream.write_long(appearances_holder_id) && stream.write_unsigned_short(appearances)
        && stream.write_long(goals_holder_id) && stream.write_unsigned_short(goals)
        && appearances_first_name.write(stream) && appearances_second_name.write(stream)
        && goals_first_name.write(stream) && goals_second_name.write(stream);
}

bool ARRANGED_FRIENDLY_INFO::read_from_stream(INPUT_STREAM& stream)
{
    return read_field(stream, id) && read_short_date(stream, date) && club.read(stream) && read_field(stream, flag);
}

bool ARRANGED_FRIENDLY_INFO::write_to_stream(OUTPUT_STREAM& stream) const
{
    return stream.write_long(id) && stream.write_object(date) && club.write(stream) && stream.write_byte(flag);
}

bool PROMOTION_CASH_INFO::read_from_stream(INPUT_STREAM& stream)
{
    return read_field(stream, first_value) && club.read(stream) && read_field(stream, second_value);
}

bool PROMOTION_CASH_INFO::write_to_stream(OUTPUT_STREAM& stream) const
{
    return stream.write_long(first_value) && club.write(stream) && stream.write_long(second_value);
}

// [SECTION] Taken from the owner

void ITALY_MAX_NON_EEC_PLAYERS_INFO::initialise_from(DATABASE_RECORD* owner)
{
    CLUB* club = dynamic_cast<CLUB*>(owner);
    if (!club)
        return;
    ARRAY<PERSON*, int32_t> collected;
    club->collect_players(collected);
    std::vector<PERSON*> players;
    for (int32_t i = 0; i < collected.get_count(); ++i)
        players.push_back(collected.get(i));
    const auto non_eec = [club](PERSON* person) {
        return person && is_non_eec_player(person->as_player(), club) == 1;
    };
    count = uint8_t(count_players_up_to(players, non_eec, MOST_PLAYERS));
}

// [SECTION] The factory

TRANSFER_INFO* create_transfer_info(uint8_t type)
{
    switch (type) {
    case MAX_PLAYERS_ON_LOAN_IN_SEASON_INFO::TYPE:
        return new MAX_PLAYERS_ON_LOAN_IN_SEASON_INFO;
    case NUMBER_OF_DISCOVERY_PLAYERS_IN_SEASON_INFO::TYPE:
        return new NUMBER_OF_DISCOVERY_PLAYERS_IN_SEASON_INFO;
    case CLUB_SQUAD_SELECTION_TOTAL_VALUES_INFO::TYPE:
        return new CLUB_SQUAD_SELECTION_TOTAL_VALUES_INFO;
    case PLAYER_FIRST_OPTION_INFO::TYPE:
        return new PLAYER_FIRST_OPTION_INFO;
    case NEXT_SALE_PERCENTAGE_INFO::TYPE:
        return new NEXT_SALE_PERCENTAGE_INFO;
    case APPEARANCE_MONEY_INFO::TYPE:
        return new APPEARANCE_MONEY_INFO;
    case PLAYER_BUY_BACK_INFO::TYPE:
        return new PLAYER_BUY_BACK_INFO;
    case NUMBER_OF_NON_EU_PLAYERS_SIGNED_FROM_ABROAD_PER_SEASON_INFO::TYPE:
        return new NUMBER_OF_NON_EU_PLAYERS_SIGNED_FROM_ABROAD_PER_SEASON_INFO;
    case STARTING_PLAYER_RECORD_INFO::TYPE:
        return new STARTING_PLAYER_RECORD_INFO;
    case ARRANGED_FRIENDLY_INFO::TYPE:
        return new ARRANGED_FRIENDLY_INFO;
    case ITALY_MAX_NON_EEC_PLAYERS_INFO::TYPE:
        return new ITALY_MAX_NON_EEC_PLAYERS_INFO;
    case PROMOTION_CASH_INFO::TYPE:
        return new PROMOTION_CASH_INFO;
    case MAX_PLAYERS_ON_SHORT_TERM_LOAN_IN_SEASON_INFO::TYPE:
        return new MAX_PLAYERS_ON_SHORT_TERM_LOAN_IN_SEASON_INFO;
    case MAX_PLAYERS_ON_LONG_TERM_LOAN_IN_SEASON_INFO::TYPE:
        return new MAX_PLAYERS_ON_LONG_TERM_LOAN_IN_SEASON_INFO;
    default:
        return nullptr;
    }
}
