/*
 * Supplies the shared behaviour of the transfer terms: neutral defaults in the base class, the
 * handling of the club reference, and the making of terms by type code. A stored term is made by
 * create_transfer_info, filled by its read_from_stream and then linked, which resolves its club
 * against the database's club table. A new term can instead take its contents from a constructor
 * or from its owner through initialise_from.
 */
#include "database/code/rules/transfer_info.h"

#include "database/code/records/clubs/club.h"
#include "database/code/database.h"
#include "database/code/records/people/person.h"
#include "database/code/rules/player_eligibility.h"
#include "tqos/containers/container_instances.h"

#include <vector>

// [SECTION] TRANSFER_INFO

TRANSFER_INFO::~TRANSFER_INFO() = default;

void TRANSFER_INFO::initialise_from(DATABASE_RECORD*) { }

// A term that names no club has nothing to resolve, which counts as success.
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

// The base class has no person field, so each kind that carries one is tried in turn. A new kind
// with a person id must be added to this chain, or it will answer null here.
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
    // Without a database the reference is left as it was and the link still succeeds.
    if (database)
        link_world_reference(club, database, database->get_club_table());
    return true;
}

bool CLUB_TRANSFER_INFO::refers_to_removed_record() const
{
    // A negative table index marks a record that is no longer in its table. A term with no club
    // set answers false.
    return club.get() && club.get()->get_table_index() < 0;
}

CLUB* CLUB_TRANSFER_INFO::get_club() const
{
    // The cast is unchecked, so the reference must only ever hold a CLUB, as link and set_club
    // ensure.
    return static_cast<CLUB*>(club.get());
}

void CLUB_TRANSFER_INFO::set_club(CLUB* new_club)
{
    club.set(new_club);
}

// [SECTION] Made and given up

CLUB_SQUAD_SELECTION_TOTAL_VALUES_INFO::~CLUB_SQUAD_SELECTION_TOTAL_VALUES_INFO()
{
    // The list exists only if a read made one or someone assigned it; deleting null does nothing.
    // Terms cannot be copied, so no copy shares the pointer.
    delete values;
}

// The marker must be non-zero, since transfer_fields refuses a stored 0 when the term is read
// back. A null person leaves the id at -1, for which get_person answers null.
NEXT_SALE_PERCENTAGE_INFO::NEXT_SALE_PERCENTAGE_INFO(const PERSON* person, CLUB* selling_club, uint8_t percentage)
    : person_id(person ? person->get_unique_id() : -1), percentage(percentage), marker(MADE_MARKER)
{
    club.set(selling_club);
}

// [SECTION] Taken from the owner

void ITALY_MAX_NON_EEC_PLAYERS_INFO::initialise_from(DATABASE_RECORD* owner)
{
    CLUB* club = dynamic_cast<CLUB*>(owner);
    // An owner that is not a club, such as a nation, leaves the count unchanged.
    if (!club)
        return;
    ARRAY<PERSON*, int32_t> collected;
    club->collect_players(collected);
    std::vector<PERSON*> players;
    for (int32_t i = 0; i < collected.get_count(); ++i)
        players.push_back(collected.get(i));
    const auto non_eec = [club](PERSON* person) {
        // Null entries are skipped, and only an answer of exactly 1 counts.
        return person && is_non_eec_player(person->as_player(), club) == 1;
    };
    // Counting stops at MOST_PLAYERS, so the narrowing to a byte loses nothing: 12 such players
    // give 12, and 34 give 30.
    count = uint8_t(count_players_up_to(players, non_eec, MOST_PLAYERS));
}

// [SECTION] The factory

TRANSFER_INFO* create_transfer_info(uint8_t type)
{
    // The caller owns the new term and must be ready for null. Every class returned here needs a
    // distinct TYPE, as two equal case labels do not compile.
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
    // The two classes below inherit body and key from the code 0 loan limit, but their own TYPE
    // hides the inherited one, so they are written back as 13 and 14.
    case MAX_PLAYERS_ON_SHORT_TERM_LOAN_IN_SEASON_INFO::TYPE:
        return new MAX_PLAYERS_ON_SHORT_TERM_LOAN_IN_SEASON_INFO;
    case MAX_PLAYERS_ON_LONG_TERM_LOAN_IN_SEASON_INFO::TYPE:
        return new MAX_PLAYERS_ON_LONG_TERM_LOAN_IN_SEASON_INFO;
    default:
        return nullptr;
    }
}
