/*
 * Answers questions about nations by comparing unique ids, and in places region, continent or
 * group membership, with fixed values. Nothing here keeps state or changes a nation. The longer
 * rules run from top to bottom and the first match returns, so a special case must stand above the
 * general answer that ends its function. Many pairs work one way only: what nation A grants B says
 * nothing about what B grants A.
 */
#include "database/code/records/clubs/nation_rules.h"

#include "database/code/records/clubs/club.h"
#include "database/code/records/world/continent.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/people/person.h"
#include "database/code/records/people/person_nationality.h"
#include "database/code/records/world/region.h"

#include <initializer_list>

namespace {

// -1 for a nation without a continent (or region).
int32_t continent_id_of(const NATION& nation)
{
    const CONTINENT* continent = nation.get_continent();
    return continent ? continent->get_unique_id() : -1;
}

int32_t region_id_of(const NATION& nation)
{
    const REGION* region = nation.get_region();
    return region ? region->get_unique_id() : -1;
}

} // namespace

int32_t nation_id_of(const CLUB* club)
{
    // A missing club and a club without a nation both end as -1, which none of the id lists here
    // contains.
    const NATION* nation = club ? club->get_nation() : nullptr;
    return nation ? nation->get_unique_id() : -1;
}

uint8_t default_youth_generation(int32_t nation_id)
{
    switch (nation_id) {
    case 135:
        return 100;
    case 757:
        return 4;
    case 797:
    case 802:
        return 3;
    default:
        return 5;
    }
}

bool team_types_equivalent(const NATION& nation, int32_t type_a, int32_t type_b)
{
    if (type_a == type_b)
        return true;
    const int32_t id = nation.get_unique_id();
    // Matches the two types in either order, so (3, 1) and (1, 3) give the same answer.
    const auto pair_is = [type_a, type_b](int32_t first, int32_t second) {
        return (type_a == first && type_b == second) || (type_a == second && type_b == first);
    };
    if (id_in(id, { 755, 764, 785, 1651, 1652, 1656 }) && pair_is(3, 1))
        return true;
    return id == 755 && pair_is(14, 1);
}

bool unique_id_is_not_135(const NATION& nation) { return nation.get_unique_id() != 135; }

bool is_foreign(const NATION& nation, const NATION* other, bool apply_rules)
{
    if (!other)
        return false;
    // Without the rules, identity is the record's address, not its id.
    if (!apply_rules)
        return other != &nation;
    const int32_t a = nation.get_unique_id();
    const int32_t b = other->get_unique_id();
    const bool full_member = other->group_membership == 2;
    if (id_in(a, { 765, 785, 789, 793, 801 }) && id_in(b, { 765, 785, 789, 793, 801 }))
        return false;
    // One-way: 124 admits 110, but 110 asking about 124 matches no rule and reaches the last line,
    // which calls it foreign.
    if (a == 124 && id_in(b, { 110, 111, 124, 134 }))
        return false;
    if (a == 134 && id_in(b, { 124, 134 }))
        return false;
    if (a == 760 && (b == 790 || full_member))
        return false;
    if (a == 763 && full_member)
        return false;
    if (a == 778 && b == 798)
        return false;
    // Settles the matter for these two ids in both directions: 1435 accepts itself and 1438, and
    // anything else is foreign whatever its membership.
    if (a == 1435 || a == 1438)
        return !id_in(b, { 1435, 1438 });
    // 119 stands only in the second list, so 758 admits 119 while 119 still finds 758 foreign.
    if (id_in(a, { 758, 791, 800 }) && id_in(b, { 119, 758, 791, 800 }))
        return false;
    if (a == 774 && b == 767)
        return false;
    if (a == 788 && b == 1651)
        return false;
    return other != &nation;
}

bool counts_as_group_member(const NATION& nation, const NATION* other)
{
    if (!other)
        return false;
    // A nation counts itself even when its own membership byte is not 2.
    if (other == &nation)
        return true;
    const int32_t a = nation.get_unique_id();
    const int32_t b = other->get_unique_id();
    const int32_t other_continent = continent_id_of(*other);
    if (id_in(a, { 778, 798 }) && other_continent == 3)
        return true;
    if (region_id_of(nation) == 14 && b == 798)
        return true;
    if (a == 763 && other_continent == 3)
        return true;
    if (a == 788 && b == 1651)
        return true;
    if (a == 768 && id_in(b, { 364, 390, 1435, 1438 }))
        return true;
    if (a == 771 && other_continent == 3)
        return true;
    if (a == 776
        && id_in(b, { 5, 34, 51, 760, 763, 766, 773, 777, 779, 787, 790, 794, 795, 798, 799 }))
        return true;
    if (a == 764 && id_in(b, { 774, 778, 786 }))
        return true;
    const bool full_member = other->group_membership == 2;
    // This nation never reaches the membership test at the end. Ids 121 and 144 pass first, then
    // the listed ids and 384 to 389 are refused, and the continent decides the rest. An unlisted
    // nation on continent 3 passes even with membership 1, and so does one without a continent,
    // because -1 is not in the list.
    if (a == 769) {
        if (id_in(b, { 121, 144 }))
            return true;
        if (id_in(b, { 16, 28, 359, 361, 362, 369, 371, 374, 375, 377, 759, 761, 798, 802, 1435, 1438 })
            || (b >= 384 && b <= 389))
            return false;
        return !id_in(other_continent, { 2, 4, 6 });
    }
    if (a == 796 && id_in(b, { 760, 790, 791, 799 }))
        return true;
    if (a == 772)
        return full_member
            || id_in(b, { 5, 34, 51, 753, 760, 761, 762, 763, 766, 773, 774, 777, 779, 782, 786, 787, 790, 791,
                          792, 794, 795, 798, 799 });
    return full_member;
}

bool is_contract_exception_nation(const NATION& nation)
{
    return id_in(nation.get_unique_id(), { 765, 769, 771, 776, 788, 796 });
}

bool is_staff_exception_nation(const NATION& nation)
{
    return id_in(nation.get_unique_id(), { 110, 111, 124, 135, 145 });
}

bool can_be_represented_by(const NATION& nation, const PERSON* person, bool further_checks)
{
    // The null test must come first, since the person is dereferenced for the call.
    return person && can_represent_nation(*person, &nation, /*apply_rules=*/false, further_checks);
}
