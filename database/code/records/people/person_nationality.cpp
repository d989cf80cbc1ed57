/*
 * Works out how a person stands towards a nation, and from that which of his reputations another
 * person sees. His nationalities come from two places, his own nation and the relationship entries
 * marked as nationalities, and the nation questions weigh both. The team and club questions reduce
 * to the nation question, which can pass a person already found foreign on to the special rules of
 * a few nations. The reputation scope turns that question round and asks whether the observer is
 * foreign to the person's nation or teams. Nothing is stored; the answers are worked out from the
 * records at each call.
 */
#include "database/code/records/people/person_nationality.h"

#include "database/code/records/people/actual_person.h"
#include "database/code/records/clubs/club.h"
#include "database/code/rules/contract.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/clubs/nation_rules.h"
#include "database/code/records/people/person.h"
#include "database/code/records/people/relationship.h"
#include "database/code/records/clubs/team.h"
#include "database/code/records/clubs/team_base.h"
#include "database/code/records/clubs/team_container.h"
#include "tqos/text/date.h"

namespace {

// Nations whose own rules decide who counts as foreign there.
constexpr int32_t NATION_WITH_CONTRACT_DATE_RULE = 788;
constexpr int32_t NATION_WITH_APPEARANCES_RULE = 791;
constexpr int32_t NATION_WITH_CONTRACT_END_RULE = 758;
// Owners whose teams are judged by their owner's nation alone.
constexpr int32_t OWNER_WITHOUT_TEAM_NATION_TEST_A = 135353;
constexpr int32_t OWNER_WITHOUT_TEAM_NATION_TEST_B = 5626829;
constexpr uint8_t EEC_GROUP = 2;
constexpr int32_t HIGH_REPUTATION_REACH = 14000;
constexpr int32_t REPUTATION_PER_APPEARANCE = 75;

NATION* further_nationality(const PERSON& person, int32_t index)
{
    const RELATIONSHIP* relationship = person.get_relationship(index);
    if (!relationship || !relationship->is_nationality())
        return nullptr;
    return dynamic_cast<NATION*>(relationship->get_target());
}

// Whether `test` holds for one of the person's further nationalities; it is
// given the nation of each nationality entry, none where the entry's target
// is no nation.
template <class TEST>
bool any_further_nationality(const PERSON& person, TEST test)
{
    for (int32_t i = 0; i < person.get_relationship_count(); ++i) {
        const RELATIONSHIP* relationship = person.get_relationship(i);
        if (!relationship || !relationship->is_nationality())
            continue;
        if (test(dynamic_cast<const NATION*>(relationship->get_target())))
            return true;
    }
    return false;
}

// A default-built date stands for one that was never set.
bool is_unset(const TQ_SHORT_DATE& date)
{
    return date == TQ_SHORT_DATE();
}

// The nation's own rules, once the person is foreign there by nationality.
bool foreign_by_nation_rules(const PERSON& person, const NATION& nation)
{
    // Reached only when no nationality has already made the person a national, so these cases can
    // only lift the foreign status. A nation without a case leaves it standing.
    switch (nation.get_unique_id()) {
    case NATION_WITH_CONTRACT_DATE_RULE: {
        if (is_eec_national_for(person, &nation))
            return true;
        const ACTUAL_PERSON* actual = person.as_actual_person();
        const CONTRACT* contract = actual ? actual->get_current_contract() : nullptr;
        if (!contract)
            return true;
        // A contract begun in 1997 lifts the foreign status, one begun in 1998 keeps it. Having no
        // current contract was already answered as foreign above.
        return contract->get_start_date().get_year() >= 1998;
    }
    case NATION_WITH_APPEARANCES_RULE:
        // Appearances are tested before the joining date and outweigh it: with 10 of them a person
        // who joined in 2003 is not foreign, with 9 he is.
        if (person.get_international_apps() >= 10)
            return false;
        if (person.get_date_joined_club().get_year() >= 2002)
            return true;
        return is_unset(person.get_date_joined_club());
    case NATION_WITH_CONTRACT_END_RULE:
        if (person.get_contract_end_date().get_year() >= 2005)
            return true;
        return is_unset(person.get_date_joined_club());
    default:
        return true;
    }
}

// The cast also gives null for a null team, so callers need not test the team first; a team that
// is not a full TEAM has no division either.
const COMP* division_of(const TEAM_BASE* team)
{
    const TEAM* full_team = dynamic_cast<const TEAM*>(team);
    return full_team ? full_team->get_division() : nullptr;
}

} // namespace

bool is_eec_national_for(const PERSON& person, const NATION* nation)
{
    const NATION* own = person.get_nation();
    if (!own)
        return false;
    // This holds whatever nation is asked about, even none. The nation matters only for a person
    // whose own nation is outside the group.
    if (own->get_group_membership() == EEC_GROUP)
        return true;
    if (!nation)
        return false;
    for (int32_t i = 0; i < person.get_relationship_count(); ++i)
        if (const NATION* further = further_nationality(person, i))
            if (counts_as_group_member(*nation, further))
                return true;
    return counts_as_group_member(*nation, own);
}

bool is_foreign_for_nation(const PERSON& person, const NATION* nation, bool strict, bool apply_rules)
{
    if (!nation)
        return false;
    // A missing nationality never counts as another nation when strict.
    const NATION* own = person.get_nation();
    // The strict test always asks is_foreign with its rules on; this function's own apply_rules
    // governs only the last step. In the loose test a person without a nationality never equals
    // the nation, which is not null here, so he stays a foreigner so far.
    if (strict ? !is_foreign(*nation, own, /*apply_rules=*/true) : own == nation)
        return false;
    if (any_further_nationality(person, [&](const NATION* further) {
            return strict ? !is_foreign(*nation, further, /*apply_rules=*/true) : further == nation;
        }))
        return false;
    if (!apply_rules)
        return true;
    return foreign_by_nation_rules(person, *nation);
}

bool is_foreign_for_team(const PERSON& person, const TEAM_BASE* team, bool strict, bool apply_rules)
{
    if (!team)
        return false;
    const NATION* team_nation = team->get_nation();
    const TEAM_CONTAINER* owner = team->get_container();
    const int32_t owner_id = owner ? owner->get_unique_id() : -1;
    const bool skips_team_nation
        = owner_id == OWNER_WITHOUT_TEAM_NATION_TEST_A || owner_id == OWNER_WITHOUT_TEAM_NATION_TEST_B;
    // One nation that accepts the person is enough to make him no foreigner for the team. A null
    // team nation must be passed over, because the nation question answers false for null and that
    // would read as accepted.
    if (!skips_team_nation && team_nation && !is_foreign_for_nation(person, team_nation, strict, apply_rules))
        return false;
    const NATION* owner_nation = team->get_competition_nation();
    // The second nation is asked only when it differs from the team's, as the same question would
    // give the same answer. A national of either nation is therefore not foreign.
    if (owner_nation && owner_nation != team_nation
        && !is_foreign_for_nation(person, owner_nation, strict, apply_rules))
        return false;
    return true;
}

bool is_foreign_at_club(const PERSON& person, const TEAM_CONTAINER* club, bool strict, bool apply_rules)
{
    if (!club || club->get_team_count() <= 0)
        return false;
    return is_foreign_for_team(person, club->get_team(0), strict, apply_rules);
}

uint8_t get_reputation_scope(const PERSON& person, const PERSON* observer)
{
    if (!observer)
        return 1;
    const NON_PLAYER* observer_staff = observer->as_non_player();
    const int32_t observer_home = observer_staff ? observer_staff->get_home_reputation() : 0;
    const TEAM_BASE* own_team = person.get_club_team();
    const TEAM_BASE* observer_team = observer->get_club_team();
    const TEAM_BASE* contract_team = person.get_contract_team();

    // The closest ties come first, and the first match decides. The person's club team and his
    // contract team are both compared, so a link through either one is enough.
    if (own_team && observer_team) {
        const COMP* observer_division = division_of(observer_team);
        if (observer_team->get_club() == own_team->get_club())
            return 2;
        if (contract_team && contract_team->get_club() == observer_team->get_club())
            return 2;
        if (observer_team->get_nation() == own_team->get_nation())
            return 2;
        if (contract_team && contract_team->get_nation() == observer_team->get_nation())
            return 2;
        // Both divisions may be null, so the person's is tested before comparing; otherwise two
        // teams without a division would pass as sharing one.
        if (division_of(own_team) && division_of(own_team) == observer_division)
            return 2;
        if (contract_team && division_of(contract_team) && division_of(contract_team) == observer_division)
            return 2;
    }

    const NATION* own_nation = person.get_nation();
    if (own_nation == observer->get_nation())
        return 3;
    // The null test is needed because a null nation is answered as not foreign, which would give
    // scope 3 to everyone who looks at a person without a nationality.
    if (own_nation && !is_foreign_for_nation(*observer, own_nation, /*strict=*/false, /*apply_rules=*/false))
        return 3;
    if (contract_team && !is_foreign_for_nation(*observer, contract_team->get_nation(), /*strict=*/false,
        /*apply_rules=*/false))
        return 4;
    if (own_team && !is_foreign_for_nation(*observer, own_team->get_nation(), /*strict=*/false, /*apply_rules=*/false))
        return 4;
    if (!observer->is_human_manager() && observer_team) {
        const TEAM* team = dynamic_cast<const TEAM*>(observer_team);
        const int32_t team_reputation = team ? int32_t(team->reputation) : 0;
        // A team reputation of 8000 and a home reputation of 6500 give 14500 and pass; exactly
        // 14000 does not. An observer who is not staff adds 0, so his team must pass the mark
        // alone.
        if (team_reputation + observer_home > HIGH_REPUTATION_REACH)
            return 4;
    }
    if (own_nation) {
        const int32_t appearances = person.get_international_apps();
        // The better the nation's reputation, the fewer appearances are needed: at 6000 the bound
        // is 100 - 80 = 20, so 21 are enough. From 7575 up the bound is negative, and the test
        // against 0 keeps out a person who has never appeared.
        if (appearances != 0 && appearances > 100 - int32_t(own_nation->reputation) / REPUTATION_PER_APPEARANCE)
            return 4;
    }
    return 1;
}

int16_t get_reputation_seen_by(const PERSON& person, const PERSON* observer, bool as_player_record)
{
    int32_t world = 0;
    int32_t current = 0;
    int32_t home = 0;
    // The player's or the staff member's three reputations alike.
    const auto take_reputations = [&](const auto* kind) {
        if (!kind)
            return false;
        world = kind->get_world_reputation();
        current = kind->get_current_reputation();
        home = kind->get_home_reputation();
        return true;
    };
    // A person without the record asked for gives 0 before the observer is looked at.
    if (!(as_player_record ? take_reputations(person.as_player()) : take_reputations(person.as_non_player())))
        return 0;
    switch (get_reputation_scope(person, observer)) {
    case 2:
        return int16_t(current);
    case 3:
        return int16_t(home);
    case 4:
        // A home reputation of 4000 and a world reputation of 3000 are seen as 3500. The sum is
        // taken in 32 bits and narrowed only afterwards.
        return int16_t((home + world) / 2);
    default:
        return int16_t(world);
    }
}

bool can_represent_nation(const PERSON& person, const NATION* nation, bool apply_rules, bool)
{
    if (!nation)
        return false;
    // A person without a nationality may take any nation; a nationality he
    // holds that the nation does not count as foreign rules it out.
    const NATION* own = person.get_nation();
    if (own && !is_foreign(*nation, own, apply_rules))
        return false;
    // Entries whose target is no nation are skipped here, while the strict test in
    // is_foreign_for_nation passes them on to is_foreign. The unnamed last parameter has no
    // effect.
    if (any_further_nationality(person, [&](const NATION* further) {
            return further && !is_foreign(*nation, further, apply_rules);
        }))
        return false;
    return true;
}
