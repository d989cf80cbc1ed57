#include "database/editor/setters/contract_setters.h"

#include "database/code/records/people/actual_player.h"
#include "database/code/records/clubs/club.h"
#include "database/code/rules/contract.h"
#include "database/code/rules/full_contract.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/people/person.h"
#include "database/code/records/clubs/team_base.h"
#include "database/editor/field_setter.h"
#include "database/editor/setters/contract_setter_list.h"
#include "database/code/records/people/actual_player_contracts.h"

namespace {

constexpr int8_t TYPE_0_CLAUSE = 0;

} // namespace

ACTUAL_PLAYER* player_with_club_contract(PERSON& person)
{
    ACTUAL_PLAYER* player = person.as_actual_player();
    const CLUB* club = person.get_club();
    if (!player || !club)
        return nullptr;
    // The rule of the player's own squad-number accessors: the first
    // contract whose employer is the club. Without one there is nowhere to
    // keep a number, so the edit is refused rather than recorded as a
    // change that stores nothing.
    for (int32_t i = 0; i < player->get_contract_count(); ++i)
        if (player->get_contract(i)->get_team_container() == club)
            return player;
    return nullptr;
}

CONTRACT* club_contract_of(PERSON& person)
{
    if (!person.get_club())
        return nullptr;
    return person.get_contract_with(person.get_club_team());
}

FULL_CONTRACT* full_club_contract_of(PERSON& person)
{
    return dynamic_cast<FULL_CONTRACT*>(club_contract_of(person));
}

CONTRACT* national_contract_of(PERSON& person)
{
    TEAM_BASE* team = person.get_national_team();
    if (!team || !dynamic_cast<NATION*>(team->get_container()))
        return nullptr;
    return person.get_contract_with(team);
}

int8_t squad_number_or_none(int8_t number)
{
    return number == 0 ? int8_t(-1) : number;
}

TQ_SHORT_DATE short_date_of(const TQ_DATE& date)
{
    return TQ_SHORT_DATE(date.get_day_of_year(), date.get_year());
}

int32_t type_0_clause_amount(const FULL_CONTRACT& contract)
{
    const CONTRACT_CLAUSE* clause = contract.find_clause(TYPE_0_CLAUSE);
    return clause ? clause->clause_value : 0;
}

void set_type_0_clause_amount(FULL_CONTRACT& contract, int32_t amount)
{
    contract.remove_clauses(TYPE_0_CLAUSE);
    if (amount > 0)
        (void)contract.add_clause(TYPE_0_CLAUSE, amount);
}

#define CONTRACT_FIELD(NAME, ...) DEFINE_FIELD_SETTER(NAME, __VA_ARGS__)
#define CONTRACT_BY_HAND(NAME, ...)
#define CONTRACT_DEFINE(NAME, SHAPE, ...) CONTRACT_##SHAPE(NAME, __VA_ARGS__)
CONTRACT_SETTER_LIST(CONTRACT_DEFINE)

// The number is compared as the player's accessors decode it (a stored -5
// reads as 3), but the old value kept for undo is the stored byte itself:
// replayed, an encoded byte (below -1) never equals a decoded number, so
// it is written back as it was rather than as its decoded number. 0 means
// no number (-1).
bool set_player_squad_number(DATABASE_EDITOR& editor, DATABASE_RECORD* record, TYPED_VALUE* value, bool record_undo)
{
    PERSON* person = setter_record_as<PERSON>(record);
    ACTUAL_PLAYER* player = person ? player_with_club_contract(*person) : nullptr;
    if (!player)
        return false;
    const int8_t number = squad_number_or_none(SIGNED_8_KIND::read(setter_value(value)));
    if (SIGNED_8_KIND::same(player->get_club_squad_number(0), number))
        return true;
    if (editor.is_recording(record_undo))
        record_field_change_with(
            editor, record, &set_player_squad_number,
            [player] { return SIGNED_8_KIND::copy(player->get_club_squad_number(1)); }, SIGNED_8_KIND::copy(number));
    player->set_squad_number_with(player->get_club_team(), uint8_t(number));
    editor.set_modified(true);
    return true;
}

bool all_contracts_co_owned(const ACTUAL_PLAYER* player)
{
    if (!player || player->get_contract_count() < 2)
        return false;
    for (int32_t i = 0; i < player->get_contract_count(); ++i)
        if (!player->get_contract(i)->get_flags_bit0())
            return false;
    return true;
}

void keep_one_contract_with_club(ACTUAL_PLAYER* player)
{
    if (!player)
        return;
    const CLUB* club = player->get_club();
    if (!club || player->get_contract_count() < 2)
        return;
    bool kept = false;
    for (int32_t i = player->get_contract_count() - 1; i >= 0; --i) {
        CONTRACT* contract = player->get_contract(i);
        if (contract->get_team_container() != club)
            continue;
        if (!kept) {
            kept = true;
            continue;
        }
        player->remove_contract(contract);
    }
    settle_flagged_contracts(*player);
}
