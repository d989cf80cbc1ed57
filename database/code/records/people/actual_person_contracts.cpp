// The stored person's contract and offer operations: which contract is the
// current one, the contracts held with a team, removing contracts and
// offers, replacing a contract (with the club's staff lists kept in step)
// and the wage a club pays the person.
#include "database/code/records/people/actual_person.h"
#include "database/code/records/people/actual_player.h"
#include "database/code/records/clubs/club.h"
#include "database/code/records/clubs/club_finance.h"
#include "database/code/rules/contract.h"
#include "database/code/rules/contract_offer.h"
#include "database/code/rules/job_codes.h"
#include "database/code/rules/league_contract.h"
#include "database/code/records/clubs/team.h"
#include "database/code/records/clubs/team_base.h"
#include "database/code/records/clubs/team_container.h"

#include <algorithm>

namespace {

// These codes are compared with what get_contract_type returns. Types 0 and 5 can make a contract
// the current one; types 1 and 2 are looked up apart by get_loan_or_trial_contract.
constexpr int8_t FULL_CONTRACT_TYPE = 0;
constexpr int8_t LOAN_CONTRACT_TYPE = 1;
constexpr int8_t TRIAL_CONTRACT_TYPE = 2;
constexpr int8_t LEAGUE_CONTRACT_TYPE = 5;
// What get_squad_status_with answers when no contract ties the person to the team, so callers have
// to read 7 as "no contract" and not as a status.
constexpr int32_t NO_SQUAD_STATUS_WITH_TEAM = 7;

// The club or nation that owns the side; null for none.
TEAM_CONTAINER* owner_of(const TEAM_BASE* team)
{
    return team ? team->get_container() : nullptr;
}

// A league contract names the club the person plays for beside the league
// body that employs him.
bool plays_for_club_under(const CONTRACT& contract, const TEAM_CONTAINER* container)
{
    if (!container || contract.get_contract_type() != LEAGUE_CONTRACT_TYPE)
        return false;
    // Both the type code and the class must say league contract. The playing club is cast to
    // TEAM_CONTAINER first so that both pointers compared address the same base.
    const auto* league_contract = dynamic_cast<const LEAGUE_CONTRACT*>(&contract);
    return league_contract && static_cast<const TEAM_CONTAINER*>(league_contract->get_playing_club()) == container;
}

bool is_with_side_of(const CONTRACT& contract, const TEAM_CONTAINER* container)
{
    // The null test keeps a team without an owner from matching a contract that has no container
    // either.
    return container && (contract.get_team_container() == container || plays_for_club_under(contract, container));
}

// The staff lists hold their people as references; searched by identity.
template <typename LIST>
int32_t find_in(const LIST& list, const PERSON* person)
{
    // The index is converted to the list's own count type for each access, while the answer stays
    // a signed int32_t so that -1 can mean absent.
    for (int32_t i = 0; i < int32_t(list.get_count()); ++i)
        if (list.element(decltype(list.get_count())(i)).get() == person)
            return i;
    return -1;
}

// Keeps a list to one entry per person, so running update_club_lists again for the same change
// does not enter him twice.
template <typename LIST>
void add_unless_present(LIST& list, PERSON* person)
{
    if (find_in(list, person) < 0)
        list.add(STORED_REFERENCE(person));
}

// False means the person was not in this list, which update_club_lists takes as the sign to try
// the list of another team.
template <typename LIST>
bool remove_if_present(LIST& list, const PERSON* person)
{
    const int32_t index = find_in(list, person);
    if (index < 0)
        return false;
    list.remove(decltype(list.get_count())(index), false, true);
    return true;
}

bool is_coaching_job(uint8_t job)
{
    return job_is_coach(job) || job_is_assistant_manager(job);
}

// Brings the club's staff, physio, scout and player lists in line with a
// change of the person's job at the club.
void update_club_lists(PERSON& person, CLUB& club, uint8_t old_job, uint8_t new_job)
{
    // Without a team 0 nothing is updated, not even the scout list, which belongs to the club and
    // not to a team.
    TEAM* first_team = club.get_team(0);
    if (!first_team)
        return;
    // Looked up once, before any list changes, and left null for a person who is not a player; the
    // removals below then stop at the first team.
    TEAM* players_team = person.is_player() ? club.find_team_of_player(&person, false) : nullptr;
    // These two gate only the additions: a person without a staff or player side is never entered
    // in such a list. The removals do not ask for them.
    const bool as_staff = person.as_non_player() != nullptr;
    const bool as_player = person.as_player() != nullptr;

    // Each role is compared before and after, and only a change touches its list. A player who
    // becomes a player-coach joins a staff list here, while was_playing and is_playing are both
    // true below, so his player entry stays.
    const bool was_coaching = is_coaching_job(old_job);
    const bool is_coaching = is_coaching_job(new_job);
    if (is_coaching && !was_coaching && as_staff) {
        // A player-coach works with the side he plays in; when no side
        // holds him yet, the first team takes him.
        TEAM* team = job_is_player(new_job) && players_team ? players_team : first_team;
        add_unless_present(team->get_staff(), &person);
    } else if (was_coaching && !is_coaching) {
        // He may have been entered with the first team or with the side he played in, so the
        // second is tried when the first did not hold him.
        if (!remove_if_present(first_team->get_staff(), &person) && players_team)
            remove_if_present(players_team->get_staff(), &person);
    }

    const bool was_physio = job_is_physio(old_job);
    const bool is_physio = job_is_physio(new_job);
    if (is_physio && !was_physio && as_staff) {
        add_unless_present(first_team->get_physiotherapists(), &person);
    } else if (was_physio && !is_physio) {
        if (!remove_if_present(first_team->get_physiotherapists(), &person) && players_team)
            remove_if_present(players_team->get_physiotherapists(), &person);
    }

    const bool was_scout = job_is_scout(old_job);
    const bool is_scout = job_is_scout(new_job);
    if (is_scout && !was_scout && as_staff)
        add_unless_present(club.get_scouts(), &person);
    else if (was_scout && !is_scout)
        remove_if_present(club.get_scouts(), &person);

    const bool was_playing = job_is_player(old_job);
    const bool is_playing = job_is_player(new_job);
    // A new player always starts in the first team's list, but on leaving the role he may by then
    // be held by another side, hence the fallback to players_team.
    if (is_playing && !was_playing && as_player) {
        add_unless_present(first_team->get_players(), &person);
    } else if (was_playing && !is_playing) {
        if (!remove_if_present(first_team->get_players(), &person) && players_team)
            remove_if_present(players_team->get_players(), &person);
    }
}

} // namespace

CONTRACT* ACTUAL_PERSON::get_league_contract() const
{
    for (CONTRACT* contract : contracts)
        if (contract->get_contract_type() == LEAGUE_CONTRACT_TYPE)
            return contract;
    return nullptr;
}

CONTRACT* ACTUAL_PERSON::get_current_contract() const
{
    const TEAM_BASE* team = get_club_team();
    const TEAM_CONTAINER* club_team_owner = owner_of(team);
    // The first match in list order wins, and loans, trials and contracts with a nation are passed
    // over. Example: his team belongs to club A and his list holds a flagged contract with club B,
    // then an unflagged one with A; the first is skipped and the second returned.
    for (CONTRACT* contract : contracts) {
        const TEAM_CONTAINER* container = contract->get_team_container();
        if (!container || !container->is_club())
            continue;
        const int8_t type = contract->get_contract_type();
        if (type != FULL_CONTRACT_TYPE && type != LEAGUE_CONTRACT_TYPE)
            continue;
        // A flagged contract is the current one only while the person's
        // club team belongs to its club (or he has no club team).
        if (!contract->get_flags_bit0() || !team || club_team_owner == container)
            return contract;
    }
    return nullptr;
}

CONTRACT* ACTUAL_PERSON::get_loan_or_trial_contract() const
{
    // Searched from the back, so with several loans or trials the one latest in the list is
    // returned.
    for (size_t i = contracts.size(); i-- > 0;) {
        const int8_t type = contracts[i]->get_contract_type();
        if (type == LOAN_CONTRACT_TYPE || type == TRIAL_CONTRACT_TYPE)
            return contracts[i];
    }
    return nullptr;
}

CONTRACT* ACTUAL_PERSON::get_contract_with(const TEAM_BASE* team) const
{
    // The comparison is by owning club or nation, so any team of the same club finds the same
    // contract. A league contract also counts for the club it names as playing club.
    const TEAM_CONTAINER* container = owner_of(team);
    if (!container)
        return nullptr;
    for (CONTRACT* contract : contracts)
        if (is_with_side_of(*contract, container))
            return contract;
    return nullptr;
}

CLUB* ACTUAL_PERSON::get_contract_club() const
{
    // Three outcomes: the current contract's club; null when contracts exist but none is current;
    // the club of his team when he holds no contract at all.
    if (const CONTRACT* contract = get_current_contract())
        return dynamic_cast<CLUB*>(contract->get_team_container());
    if (!contracts.empty())
        return nullptr;
    return dynamic_cast<CLUB*>(owner_of(get_club_team()));
}

TEAM_BASE* ACTUAL_PERSON::get_contract_team() const
{
    // Follows the same three cases as get_contract_club, but answers with team 0 of the contract's
    // container, which need not be the side he plays in.
    if (const CONTRACT* contract = get_current_contract()) {
        const TEAM_CONTAINER* container = contract->get_team_container();
        return container ? container->get_team(0) : nullptr;
    }
    return contracts.empty() ? get_club_team() : nullptr;
}

int32_t ACTUAL_PERSON::get_squad_status_with(const TEAM_BASE* team) const
{
    const CONTRACT* contract = get_contract_with(team);
    return contract ? int32_t(contract->get_squad_status()) : NO_SQUAD_STATUS_WITH_TEAM;
}

void ACTUAL_PERSON::remove_contract(CONTRACT* contract)
{
    // The list owns its contracts, so the entry is erased and the object deleted together. A
    // pointer the list does not hold is left alone and not deleted.
    const auto found = std::find(contracts.begin(), contracts.end(), contract);
    if (found == contracts.end())
        return;
    contracts.erase(found);
    delete contract;
}

CONTRACT_OFFER* ACTUAL_PERSON::find_contract_offer(const TEAM_BASE* team, bool only_first_byte_one) const
{
    // A null team gives a null container, which is_with_side_of never matches, so the walk ends
    // with null.
    const TEAM_CONTAINER* container = owner_of(team);
    for (auto* node = contract_offers.get_first(); node; node = node->next) {
        CONTRACT_OFFER* offer = node->item;
        if (only_first_byte_one && offer->first_byte != 1)
            continue;
        const CONTRACT* contract = offer->get_contract();
        if (contract && is_with_side_of(*contract, container))
            return offer;
    }
    return nullptr;
}

bool ACTUAL_PERSON::remove_contract_offer(CONTRACT_OFFER* offer)
{
    if (!offer)
        return false;
    const CONTRACT_OFFER& key = *offer;
    return contract_offers.remove_matching([&key](const CONTRACT_OFFER& held) {
        if (&held == &key)
            return true;
        // A copy matches when every field equals the held offer's, its
        // contract and budget list being the same objects.
        return held.get_contract() == key.get_contract() && held.get_budget_list() == key.get_budget_list()
            && held.first_byte == key.first_byte && held.second_byte == key.second_byte
            && held.first_value == key.first_value && held.second_value == key.second_value
            && held.runtime_value == key.runtime_value
            && std::equal(std::begin(held.runtime_counters), std::end(held.runtime_counters),
                std::begin(key.runtime_counters))
            && held.third_byte == key.third_byte
            && std::equal(std::begin(held.six_values), std::end(held.six_values), std::begin(key.six_values))
            && held.amount_value == key.amount_value && held.amount_flag == key.amount_flag
            && held.offer_date == key.offer_date && held.last_word == key.last_word;
    });
}

void ACTUAL_PERSON::remove_contract_offer_for(const TEAM_BASE* team)
{
    const TEAM_CONTAINER* container = owner_of(team);
    if (!container)
        return;
    // Stricter than find_contract_offer: only the contract's own container counts, so an offer of
    // a league contract that merely names this club as playing club stays in the list.
    contract_offers.remove_matching([container](const CONTRACT_OFFER& offer) {
        return offer.get_contract() && offer.get_contract()->get_team_container() == container;
    });
}

bool ACTUAL_PERSON::replace_contract(CONTRACT* new_contract, CONTRACT* old_contract)
{
    if (!new_contract)
        return false;
    // A contract the person holds already cannot replace itself (it would
    // be deleted as the one it replaces).
    if (std::find(contracts.begin(), contracts.end(), new_contract) != contracts.end())
        return false;
    // Set before anything else is worked out, so the contract already knows its person when the
    // rating is calculated and when it is added to the list.
    new_contract->set_person(this);
    uint8_t old_job = 0;
    TEAM_CONTAINER* container = new_contract->get_team_container();

    bool replaced = false;
    // Takes the first contract that is either old_contract itself or one with the same container,
    // so passing null for old_contract still replaces the contract held with that club.
    for (CONTRACT*& held : contracts) {
        if (held != old_contract && held->get_team_container() != container)
            continue;
        CONTRACT* previous = held;
        old_job = previous->get_job();
        // Only the difference goes to the club: a weekly wage of 1000 replaced by 1500 adds 500 to
        // the bill. A contract that replaces nothing does not pass here and leaves the bill as it
        // was.
        if (container && container->is_club())
            if (CLUB_FINANCE_BASE* finance = static_cast<CLUB*>(container)->get_finance())
                finance->add_to_wage_bill(new_contract->weekly_wage - previous->weekly_wage);
        // The status is carried over and the rating calculated while previous still exists; both
        // read it, so the delete has to stay after them.
        new_contract->copy_status_from(*previous);
        if (new_contract->get_contract_type() != LOAN_CONTRACT_TYPE)
            if (ACTUAL_PLAYER* player = as_actual_player()) {
                const int32_t rating = std::clamp<int32_t>(
                    player->calculate_new_contract_rating(previous, new_contract), -100, 100);
                new_contract->rating_byte = uint8_t(int8_t(rating));
            }
        // held refers to the slot in the list, so the new contract takes the old one's position
        // and the order that the lookups depend on is kept.
        held = new_contract;
        delete previous;
        replaced = true;
        break;
    }
    // The person owns the new contract whatever happens: one that replaced
    // nothing is kept beside the others rather than left to leak.
    if (!replaced && !add_owned_entry(new_contract))
        return false;

    // When nothing was replaced, old_job is still 0 and the change of job is measured from there.
    // The false returned in that case does not mean the contract was refused: the person holds it.
    uint8_t new_job = new_contract->get_job();
    if (new_job == old_job)
        return replaced;
    // A person who is no player cannot keep the playing role. It is taken out before the lists are
    // updated, so that they and the club job see the corrected value.
    if (job_is_player(new_job) && !is_player()) {
        job_remove_role(new_job, JOB_PLAYER);
        new_contract->set_job(new_job);
    }
    // is_club is tested before the cast to CLUB, because the container can also be a nation.
    if (container && container->get_team_count() > 0 && container->get_team(0) && container->is_club())
        update_club_lists(*this, *static_cast<CLUB*>(container), old_job, new_job);
    // The club job follows only when the contract is with the owner of his present club team; a
    // contract with another club leaves it alone.
    if (get_club_team() && owner_of(get_club_team()) == container)
        set_club_job(new_job);
    return replaced;
}

int32_t ACTUAL_PERSON::get_weekly_wage_paid_by(const TEAM_CONTAINER* club) const
{
    // A loan or trial wage counts for the club that contract is with and is deducted for any
    // other. With 1000 from his own club and 200 from the loan club, the first pays 800 and the
    // second 200; an unrelated club reaches -200 and gets 0.
    int32_t wage = 0;
    if (const CONTRACT* loan = get_loan_or_trial_contract())
        wage = loan->get_team_container() == club ? loan->weekly_wage : -loan->weekly_wage;
    if (const CONTRACT* current = get_current_contract())
        if (current->get_team_container() == club)
            wage += current->weekly_wage;
    return wage > 0 ? wage : 0;
}
