/*
 * Turns the rule classes declared in the header into working filters by giving each one a constant
 * form of settings and one small reading of a record. Three macros write the repeated members:
 * each casts the record to its class and hands the result, with a lambda, to read_of_typed_record.
 * Link rules yield a related record, number rules an int64_t, and choice rules a yes or no for a
 * level. Where a choice has a menu, fill_menu stores as each item's value the same number that
 * test later receives as its level. Media scope rules compare a kind and an id instead of
 * following a link.
 */
#include "database/editor/filters/world_rules.h"

#include "database/code/records/competitions/award.h"
#include "database/code/records/world/city.h"
#include "database/code/records/clubs/club.h"
#include "database/code/records/clubs/club_finance.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/records/world/continent.h"
#include "database/code/database.h"
#include "database/code/database_table.h"
#include "database/code/records/world/injury.h"
#include "database/code/records/world/media_source.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/record_types.h"
#include "database/code/records/world/region.h"
#include "database/code/records/clubs/stadium.h"
#include "database/code/records/clubs/team.h"
#include "database/code/records/clubs/team_base.h"
#include "database/editor/editor_messages.h"
#include "database/editor/widgets/cash_selection_list.h"
#include "ui/controls/menu_item.h"

namespace {

// The implicit conversion to the base pointer gives the lambda of each link rule the same return
// type, whatever class its getter returns. It needs the full definition of that class, hence the
// record headers above. Null stays null.
const DATABASE_RECORD* as_record(const DATABASE_RECORD* record)
{
    return record;
}

// The regions in table order, each by its own text and unique id.
void fill_region_menu(MENU_ITEM_SOURCE& menu)
{
    // With no database, or no region table in it, the pointer is null and the loop condition stops
    // before get_count is called, so the menu simply gets no items.
    DATABASE* database = get_database();
    const DATABASE_TABLE_BASE* regions = database ? database->get_table(RECORD_TYPE_REGION) : nullptr;
    for (int32_t i = 0; regions && i < regions->get_count(); ++i) {
        const DATABASE_RECORD* region = regions->get_record(i);
        if (!region)
            continue;
        STRING text;
        region->render(text, "");
        // The value is the unique id and not the index i, because the region rules compare their
        // level with ids. An index would change meaning when the table's order changes.
        menu.add_item(text, uint32_t(region->get_unique_id()));
    }
}

// The -1 stands for no record. A nation without a region therefore fails against a level such as
// 14 without a separate null test in the rule.
int32_t unique_id_of(const DATABASE_RECORD* record)
{
    return record ? record->get_unique_id() : -1;
}

// Each menu has five entries, and the forms that use one follow it with the number 5, so a longer
// or shorter menu means changing its forms too. The training menu starts at 1 where this one
// starts at 0, in line with the 1 and 0 near the end of their forms.
constexpr int32_t TWENTY_MENU[] = { 0, 5, 10, 15, 20 };
constexpr int32_t TRAINING_MENU[] = { 1, 5, 10, 15, 20 };
constexpr int32_t REPUTATION_MENU[] = { 0, 2500, 5000, 7500, 10000 };
constexpr int32_t CAPACITY_MENU[] = { 0, 10000, 25000, 50000, 100000 };

// The entries are matched by position, and many are plain integers, so two of them swapped would
// still compile. Keep the order of the neighbouring rows when adding one, and give it the KIND_TAG
// of the class that will use it.
constexpr NUMBER_RULE_FORM CLUB_TRAINING_FORM = { CLUB_TRAINING_FILTER_RULE::KIND_TAG, "Training Facilities",
    COMPARE_RANGE, COMPARE_AT_LEAST, TRAINING_MENU, 5, 5, 15, 1, 20 };
constexpr NUMBER_RULE_FORM CLUB_REPUTATION_FORM = { CLUB_REPUTATION_FILTER_RULE::KIND_TAG, "Reputation",
    COMPARE_RANGE, COMPARE_AT_LEAST, REPUTATION_MENU, 5, 2500, 5000, 0, 10000 };
constexpr NUMBER_RULE_FORM COMPETITION_REPUTATION_FORM = { COMPETITION_REPUTATION_FILTER_RULE::KIND_TAG,
    "Reputation", COMPARE_RANGE, COMPARE_AT_LEAST, TWENTY_MENU, 5, 10, 15, 0, 20 };
constexpr NUMBER_RULE_FORM AWARD_REPUTATION_FORM = { AWARD_REPUTATION_FILTER_RULE::KIND_TAG, "Reputation",
    COMPARE_RANGE, COMPARE_AT_LEAST, TWENTY_MENU, 5, 10, 15, 0, 20 };
constexpr NUMBER_RULE_FORM NATION_LEAGUE_STANDARD_FORM = { NATION_LEAGUE_STANDARD_FILTER_RULE::KIND_TAG,
    "League Standard", COMPARE_RANGE, COMPARE_AT_LEAST, TWENTY_MENU, 5, 10, 15, 0, 20 };
constexpr NUMBER_RULE_FORM NATION_REPUTATION_FORM = { NATION_REPUTATION_FILTER_RULE::KIND_TAG, "Reputation",
    COMPARE_RANGE, COMPARE_AT_LEAST, REPUTATION_MENU, 5, 2500, 5000, 0, 10000 };
constexpr NUMBER_RULE_FORM STADIUM_CAPACITY_FORM = { STADIUM_CAPACITY_FILTER_RULE::KIND_TAG, "Capacity",
    COMPARE_RANGE, COMPARE_AT_LEAST, CAPACITY_MENU, 5, 10000, 50000, 0, 300000 };

// The last number is the level a new rule starts with. It has the meaning the rule's own test
// gives it: here 1 is the first status in the menu, while for the region rules 14 is a unique id.
constexpr CHOICE_RULE_FORM CLUB_PRO_STATUS_FORM = { CLUB_PRO_STATUS_FILTER_RULE::KIND_TAG, "Professional Status",
    COMPARE_IS, 1 };
// The test of a phrase rule reports only whether the phrase holds. The comparison chosen here is a
// separate setting, so the test must not turn its own answer round to suit it.
constexpr CHOICE_RULE_FORM CLUB_PLC_FORM = { CLUB_PLC_FILTER_RULE::KIND_TAG, "Club", COMPARE_IS_NOT, 0 };
constexpr CHOICE_RULE_FORM TEAM_TYPE_FORM = { TEAM_TYPE_FILTER_RULE::KIND_TAG, "Type", COMPARE_IS, 0 };
constexpr CHOICE_RULE_FORM NATION_REGION_FORM = { NATION_REGION_FILTER_RULE::KIND_TAG, "Region", COMPARE_IS, 14 };
constexpr CHOICE_RULE_FORM MEDIA_REGION_FORM = { MEDIA_REGION_FILTER_RULE::KIND_TAG, "Region", COMPARE_IS, 14 };
constexpr CHOICE_RULE_FORM MEDIA_TYPE_FORM = { MEDIA_TYPE_FILTER_RULE::KIND_TAG, "Type", COMPARE_IS, 1 };
constexpr CHOICE_RULE_FORM MEDIA_WORLDWIDE_FORM = { MEDIA_WORLDWIDE_FILTER_RULE::KIND_TAG, "Media", COMPARE_IS_NOT,
    0 };
constexpr CHOICE_RULE_FORM INJURY_CATEGORY_FORM = { INJURY_CATEGORY_FILTER_RULE::KIND_TAG, "Category", COMPARE_IS,
    0 };
constexpr CHOICE_RULE_FORM INJURY_SEVERITY_FORM = { INJURY_SEVERITY_FILTER_RULE::KIND_TAG, "Severity", COMPARE_IS,
    0 };

// The record type has to be that of the record the rule's link returns: get_division goes with
// RECORD_TYPE_COMP. The code at the end repeats the first two letters of the class's KIND_TAG, as
// cdfr in the header and cddi here, and no two rows of this group share one.
constexpr RECORD_RULE_FORM CLUB_DIVISION_FORM = { CLUB_DIVISION_FILTER_RULE::KIND_TAG, "Division",
    RECORD_TYPE_COMP, four_char_code("cddi") };
constexpr RECORD_RULE_FORM CLUB_NATION_FORM = { CLUB_NATION_FILTER_RULE::KIND_TAG, "Nation", RECORD_TYPE_NATION,
    four_char_code("cndi") };
constexpr RECORD_RULE_FORM TEAM_NATION_FORM = { TEAM_NATION_FILTER_RULE::KIND_TAG, "Nation", RECORD_TYPE_NATION,
    four_char_code("tndi") };
constexpr RECORD_RULE_FORM COMPETITION_CONTINENT_FORM = { COMPETITION_CONTINENT_FILTER_RULE::KIND_TAG, "Continent",
    RECORD_TYPE_CONTINENT, four_char_code("ocdi") };
constexpr RECORD_RULE_FORM COMPETITION_NATION_FORM = { COMPETITION_NATION_FILTER_RULE::KIND_TAG, "Nation",
    RECORD_TYPE_NATION, four_char_code("ondi") };
constexpr RECORD_RULE_FORM AWARD_COMPETITION_FORM = { AWARD_COMPETITION_FILTER_RULE::KIND_TAG, "Competition",
    RECORD_TYPE_COMP, four_char_code("aodi") };
constexpr RECORD_RULE_FORM AWARD_CONTINENT_FORM = { AWARD_CONTINENT_FILTER_RULE::KIND_TAG, "Continent",
    RECORD_TYPE_CONTINENT, four_char_code("acdi") };
constexpr RECORD_RULE_FORM AWARD_NATION_FORM = { AWARD_NATION_FILTER_RULE::KIND_TAG, "Nation", RECORD_TYPE_NATION,
    four_char_code("andi") };
constexpr RECORD_RULE_FORM NATION_CONTINENT_FORM = { NATION_CONTINENT_FILTER_RULE::KIND_TAG, "Continent",
    RECORD_TYPE_CONTINENT, four_char_code("ncdi") };
constexpr RECORD_RULE_FORM CITY_NATION_FORM = { CITY_NATION_FILTER_RULE::KIND_TAG, "Nation", RECORD_TYPE_NATION,
    four_char_code("yndi") };
constexpr RECORD_RULE_FORM STADIUM_CITY_FORM = { STADIUM_CITY_FILTER_RULE::KIND_TAG, "City", RECORD_TYPE_CITY,
    four_char_code("sydi") };
constexpr RECORD_RULE_FORM STADIUM_NATION_FORM = { STADIUM_NATION_FILTER_RULE::KIND_TAG, "Nation",
    RECORD_TYPE_NATION, four_char_code("sndi") };
// The five media forms from here on serve the scope rules at the end, which compare a chosen id
// with the source's area. Their record type must fit the scope number given there, or ids of
// different tables would be compared.
constexpr RECORD_RULE_FORM MEDIA_CLUB_FORM = { MEDIA_CLUB_FILTER_RULE::KIND_TAG, "Club", RECORD_TYPE_CLUB,
    four_char_code("mcdi") };
constexpr RECORD_RULE_FORM MEDIA_CITY_FORM = { MEDIA_CITY_FILTER_RULE::KIND_TAG, "City", RECORD_TYPE_CITY,
    four_char_code("mydi") };
constexpr RECORD_RULE_FORM MEDIA_NATION_FORM = { MEDIA_NATION_FILTER_RULE::KIND_TAG, "Nation", RECORD_TYPE_NATION,
    four_char_code("mndi") };
constexpr RECORD_RULE_FORM MEDIA_CONTINENT_FORM = { MEDIA_CONTINENT_FILTER_RULE::KIND_TAG, "Continent",
    RECORD_TYPE_CONTINENT, four_char_code("medi") };
constexpr RECORD_RULE_FORM MEDIA_COMPETITION_FORM = { MEDIA_COMPETITION_FILTER_RULE::KIND_TAG, "Competition",
    RECORD_TYPE_COMP, four_char_code("modi") };

// Balances can be negative, so the amounts reach down to -20000000. The top amount of 200000000
// agrees with the selection list named at the end, and the two should change together. All amounts
// must fit the int32_t that amount_of fills.
constexpr CASH_RULE_FORM CLUB_CASH_FORM = { CLUB_CASH_FILTER_RULE::KIND_TAG, "Cash", COMPARE_AT_MOST, 100000,
    10000000, -20000000, 200000000, /*wages=*/false, /*long_form=*/false, CASH_SELECTION_LIST::UP_TO_200_MILLION };

} // namespace

// [SECTION] The rules' rows
//
// Each row: the class, the record class it tests, its form, and what it
// reads of a record `r` of that class.

#define TQ_DEFINE_LINK_RULE(CLASS, RECORD, FORM, LINK)                                                      \
    CLASS::CLASS() : RECORD_LINK_FILTER_RULE(FORM) { }                                                       \
    CLASS::~CLASS() = default;                                                                               \
    bool CLASS::linked_record(const DATABASE_RECORD& record, const DATABASE_RECORD*& linked) const           \
    {                                                                                                        \
        return read_of_typed_record(dynamic_cast<const RECORD*>(&record), linked,                            \
            [](const RECORD* r) { return as_record(LINK); });                                                \
    }

// The lambda names int64_t as its result because the rows read values of different widths. A cast
// inside VALUE is applied before the widening, so it settles the sign: a byte of 0xFF read through
// int8_t becomes -1, not 255.
#define TQ_DEFINE_NUMBER_RULE(CLASS, RECORD, FORM, VALUE)                                                   \
    CLASS::CLASS() : NUMBER_FILTER_RULE(FORM) { }                                                            \
    CLASS::~CLASS() = default;                                                                               \
    bool CLASS::value_of(const DATABASE_RECORD& record, FILTER_CONTEXT&, int64_t& value) const                   \
    {                                                                                                        \
        return read_of_typed_record(dynamic_cast<const RECORD*>(&record), value,                             \
            [](const RECORD* r) -> int64_t { return VALUE; });                                               \
    }

// A choice whose condition is `HOLDS` of `r` and `level`.
#define TQ_DEFINE_CHOICE_TEST(CLASS, RECORD, HOLDS)                                                         \
    CLASS::~CLASS() = default;                                                                               \
    bool CLASS::test(const DATABASE_RECORD& record, int32_t level, FILTER_CONTEXT&, bool& holds) const      \
    {                                                                                                        \
        (void)level;                                                                                         \
        return read_of_typed_record(dynamic_cast<const RECORD*>(&record), holds,                             \
            [&](const RECORD* r) -> bool { return HOLDS; });                                                 \
    }

// The expression in each row must call the record r, the name of the lambda's parameter. Rows use
// r without testing it, so they rely on read_of_typed_record to deal with the null that the cast
// gives for a record of another class. Steps beyond r are tested in the row: a stadium without a
// city gives a null nation.
TQ_DEFINE_LINK_RULE(CLUB_DIVISION_FILTER_RULE, CLUB, CLUB_DIVISION_FORM, r->get_division())
TQ_DEFINE_LINK_RULE(CLUB_NATION_FILTER_RULE, CLUB, CLUB_NATION_FORM, r->get_nation())
TQ_DEFINE_LINK_RULE(TEAM_NATION_FILTER_RULE, TEAM_BASE, TEAM_NATION_FORM, r->get_nation())
TQ_DEFINE_LINK_RULE(COMPETITION_CONTINENT_FILTER_RULE, COMP, COMPETITION_CONTINENT_FORM, r->get_continent())
TQ_DEFINE_LINK_RULE(COMPETITION_NATION_FILTER_RULE, COMP, COMPETITION_NATION_FORM, r->get_nation())
TQ_DEFINE_LINK_RULE(AWARD_COMPETITION_FILTER_RULE, AWARD, AWARD_COMPETITION_FORM, r->get_competition())
TQ_DEFINE_LINK_RULE(AWARD_CONTINENT_FILTER_RULE, AWARD, AWARD_CONTINENT_FORM, r->get_continent())
TQ_DEFINE_LINK_RULE(AWARD_NATION_FILTER_RULE, AWARD, AWARD_NATION_FORM, r->get_nation())
TQ_DEFINE_LINK_RULE(NATION_CONTINENT_FILTER_RULE, NATION, NATION_CONTINENT_FORM, r->get_continent())
TQ_DEFINE_LINK_RULE(CITY_NATION_FILTER_RULE, CITY, CITY_NATION_FORM, r->get_nation())
TQ_DEFINE_LINK_RULE(STADIUM_CITY_FILTER_RULE, STADIUM, STADIUM_CITY_FORM, r->get_city())
TQ_DEFINE_LINK_RULE(STADIUM_NATION_FILTER_RULE, STADIUM, STADIUM_NATION_FORM,
    r->get_city() ? r->get_city()->get_nation() : nullptr)

TQ_DEFINE_NUMBER_RULE(CLUB_TRAINING_FILTER_RULE, CLUB, CLUB_TRAINING_FORM, int8_t(r->training_facilities))
TQ_DEFINE_NUMBER_RULE(CLUB_REPUTATION_FILTER_RULE, CLUB, CLUB_REPUTATION_FORM, int16_t(r->get_reputation()))
TQ_DEFINE_NUMBER_RULE(COMPETITION_REPUTATION_FILTER_RULE, COMP, COMPETITION_REPUTATION_FORM,
    int16_t(r->reputation))
TQ_DEFINE_NUMBER_RULE(AWARD_REPUTATION_FILTER_RULE, AWARD, AWARD_REPUTATION_FORM, int16_t(r->get_reputation()))
TQ_DEFINE_NUMBER_RULE(NATION_LEAGUE_STANDARD_FILTER_RULE, NATION, NATION_LEAGUE_STANDARD_FORM,
    int8_t(r->league_standard))
TQ_DEFINE_NUMBER_RULE(NATION_REPUTATION_FILTER_RULE, NATION, NATION_REPUTATION_FORM, int16_t(r->reputation))
TQ_DEFINE_NUMBER_RULE(STADIUM_CAPACITY_FILTER_RULE, STADIUM, STADIUM_CAPACITY_FORM, r->get_capacity())

CLUB_PRO_STATUS_FILTER_RULE::CLUB_PRO_STATUS_FILTER_RULE() : CHOICE_FILTER_RULE(CLUB_PRO_STATUS_FORM) { }
// Constructors of choice rules are written by hand because the base class differs:
// CHOICE_FILTER_RULE here, PHRASE_FILTER_RULE for fixed phrases. The level is narrowed to a byte
// for the comparison, so only levels from 0 to 255 stay distinct.
TQ_DEFINE_CHOICE_TEST(CLUB_PRO_STATUS_FILTER_RULE, CLUB, r->professional_status == uint8_t(level))
void CLUB_PRO_STATUS_FILTER_RULE::fill_menu(MENU_ITEM_SOURCE& menu) const
{
    // The status itself becomes the item's value, so picking the second item gives level 2, which
    // the test compares with professional_status. Status 0 is not offered.
    for (uint8_t status = 1; status <= 3; ++status) {
        STRING text;
        club_status_text(status, text);
        menu.add_item(text, status);
    }
}

CLUB_PLC_FILTER_RULE::CLUB_PLC_FILTER_RULE() : PHRASE_FILTER_RULE(CLUB_PLC_FORM, "Public Limited Company") { }
// Only the lowest bit of flags counts: 0x05 holds and 0x04 does not. The level plays no part,
// which is why the macro casts it to void, and with one fixed phrase there is nothing to put in
// the menu.
TQ_DEFINE_CHOICE_TEST(CLUB_PLC_FILTER_RULE, CLUB, (r->flags & 0x01) != 0)
void CLUB_PLC_FILTER_RULE::fill_menu(MENU_ITEM_SOURCE&) const { }

TEAM_TYPE_FILTER_RULE::TEAM_TYPE_FILTER_RULE() : CHOICE_FILTER_RULE(TEAM_TYPE_FORM) { }
// Level 2 takes teams of both kinds, and 0 or 1 must equal container_kind: a team of kind 1 fails
// at level 0 and passes at 1 and 2. Checking the range before the cast to uint8_t keeps a level of
// 256 from wrapping to 0 and matching; any other level matches nothing.
TQ_DEFINE_CHOICE_TEST(TEAM_TYPE_FILTER_RULE, TEAM_BASE,
    level == 2 || ((level == 0 || level == 1) && r->container_kind == uint8_t(level)))
void TEAM_TYPE_FILTER_RULE::fill_menu(MENU_ITEM_SOURCE&) const { }

NATION_REGION_FILTER_RULE::NATION_REGION_FILTER_RULE() : CHOICE_FILTER_RULE(NATION_REGION_FORM) { }
// The comparison is by unique id, the same number fill_region_menu stores, so the two must stay in
// step.
TQ_DEFINE_CHOICE_TEST(NATION_REGION_FILTER_RULE, NATION, unique_id_of(as_record(r->get_region())) == level)
void NATION_REGION_FILTER_RULE::fill_menu(MENU_ITEM_SOURCE& menu) const
{
    fill_region_menu(menu);
}

MEDIA_REGION_FILTER_RULE::MEDIA_REGION_FILTER_RULE() : CHOICE_FILTER_RULE(MEDIA_REGION_FORM) { }
// The area is a region's id only when the scope is 3; under another scope it belongs to another
// kind of record. Scope 3 with area 14 matches level 14, while scope 1 with area 14 is read as -1
// and does not.
TQ_DEFINE_CHOICE_TEST(MEDIA_REGION_FILTER_RULE, MEDIA_SOURCE, (r->get_scope() == 3 ? r->get_area() : -1) == level)
void MEDIA_REGION_FILTER_RULE::fill_menu(MENU_ITEM_SOURCE& menu) const
{
    fill_region_menu(menu);
}

MEDIA_TYPE_FILTER_RULE::MEDIA_TYPE_FILTER_RULE() : CHOICE_FILTER_RULE(MEDIA_TYPE_FORM) { }
TQ_DEFINE_CHOICE_TEST(MEDIA_TYPE_FILTER_RULE, MEDIA_SOURCE, int8_t(r->get_media_type()) == level)
void MEDIA_TYPE_FILTER_RULE::fill_menu(MENU_ITEM_SOURCE& menu) const
{
    // A type for which media_source_type_text returns false is left out, so the menu can have gaps
    // in its numbers.
    for (int32_t type = 1; type <= 9; ++type) {
        STRING text;
        if (media_source_type_text(type, text))
            menu.add_item(text, uint32_t(type));
    }
    // Sorting comes after the last item is added. It may move items away from number order, which
    // does no harm because each carries its type as its value and is not known by its position.
    menu.sort_items(-1, -1, /*by_runs=*/false);
}

MEDIA_WORLDWIDE_FILTER_RULE::MEDIA_WORLDWIDE_FILTER_RULE() : PHRASE_FILTER_RULE(MEDIA_WORLDWIDE_FORM, "Worldwide") { }
// As with the other phrase rule, the level is ignored: scope 6 alone decides, and the area is not
// looked at.
TQ_DEFINE_CHOICE_TEST(MEDIA_WORLDWIDE_FILTER_RULE, MEDIA_SOURCE, r->get_scope() == 6)
void MEDIA_WORLDWIDE_FILTER_RULE::fill_menu(MENU_ITEM_SOURCE&) const { }

INJURY_CATEGORY_FILTER_RULE::INJURY_CATEGORY_FILTER_RULE() : CHOICE_FILTER_RULE(INJURY_CATEGORY_FORM) { }
TQ_DEFINE_CHOICE_TEST(INJURY_CATEGORY_FILTER_RULE, INJURY, r->get_category() == uint8_t(level))
void INJURY_CATEGORY_FILTER_RULE::fill_menu(MENU_ITEM_SOURCE& menu) const
{
    // Categories start at 0, unlike the media types, so 0 is a real choice here and not a sign for
    // none. Those without a text are skipped.
    for (int32_t category = 0; category <= 12; ++category) {
        STRING text;
        if (injury_category_text(category, text))
            menu.add_item(text, uint32_t(category));
    }
    menu.sort_items(-1, -1, /*by_runs=*/false);
}

INJURY_SEVERITY_FILTER_RULE::INJURY_SEVERITY_FILTER_RULE() : CHOICE_FILTER_RULE(INJURY_SEVERITY_FORM) { }
TQ_DEFINE_CHOICE_TEST(INJURY_SEVERITY_FILTER_RULE, INJURY, r->get_severity() == uint8_t(level))
void INJURY_SEVERITY_FILTER_RULE::fill_menu(MENU_ITEM_SOURCE& menu) const
{
    // The stored numbers run against the wording: 5 is the mildest injury and 1 the worst. Items
    // are added from mild to grave and left unsorted, so the menu keeps that order.
    menu.add_item(translated_text("Walking Wounded<Comment - Editor Field Value - The seriousness of an injury is "
                             "ISN_WALKING_WOUNDED>"),
        5);
    menu.add_item(
        translated_text("Minor<Comment - Editor Field Value - The seriousness of an injury is ISN_MINOR_INJURY>"), 4);
    menu.add_item(
        translated_text("Moderate<Comment - Editor Field Value - The seriousness of an injury is ISN_MODERATE_INJURY>"),
        3);
    menu.add_item(
        translated_text("Serious<Comment - Editor Field Value - The seriousness of an injury is ISN_SERIOUS_INJURY>"), 2);
    menu.add_item(translated_text("Potentially Career Threatening<Comment - Editor Field Value - The seriousness of an "
                             "injury is ISN_POTENTIALLY_CAREER_THREATENING>"),
        1);
}

#undef TQ_DEFINE_CHOICE_TEST
#undef TQ_DEFINE_NUMBER_RULE
#undef TQ_DEFINE_LINK_RULE

// [SECTION] CLUB_CASH_FILTER_RULE

CLUB_CASH_FILTER_RULE::CLUB_CASH_FILTER_RULE() : CASH_FILTER_RULE(CLUB_CASH_FORM) { }

CLUB_CASH_FILTER_RULE::~CLUB_CASH_FILTER_RULE() = default;

bool CLUB_CASH_FILTER_RULE::amount_of(const DATABASE_RECORD& record, int32_t& amount) const
{
    const auto* club = dynamic_cast<const CLUB*>(&record);
    const CLUB_FINANCE_BASE* finance = club ? club->get_finance() : nullptr;
    // Both a record that is not a club and a club without finances end here. The amount is left
    // unwritten, so a caller may use it only after a true result.
    if (!finance)
        return false;
    amount = finance->get_balance();
    return true;
}

// [SECTION] The media scope rules

MEDIA_SCOPE_FILTER_RULE::MEDIA_SCOPE_FILTER_RULE(const RECORD_RULE_FORM& form, uint8_t scope) :
    RECORD_LINK_FILTER_RULE(form), scope(scope)
{
}

MEDIA_SCOPE_FILTER_RULE::~MEDIA_SCOPE_FILTER_RULE() = default;

bool MEDIA_SCOPE_FILTER_RULE::linked_record(const DATABASE_RECORD&, const DATABASE_RECORD*& linked) const
{
    // A media source is matched by its scope and area numbers, so this class has no record pointer
    // to hand out. Clearing the pointer keeps a caller from seeing an old value; the real
    // comparison is in record_matches.
    linked = nullptr;
    return false;
}

bool MEDIA_SCOPE_FILTER_RULE::record_matches(const DATABASE_RECORD& record, int32_t chosen_id, FILTER_CONTEXT&) const
{
    const auto* source = dynamic_cast<const MEDIA_SOURCE*>(&record);
    // The scope must be checked before the area, because ids of different kinds can coincide. With
    // scope 1 and chosen id 50, a source of scope 2 and area 50 is refused, and one of scope 1 and
    // area 50 matches.
    if (!source || source->get_scope() != scope)
        return false;
    return source->get_area() == chosen_id;
}

// The form goes to the base by reference. The forms are constants at namespace scope, so they
// outlive rules created while the program runs.
#define TQ_DEFINE_MEDIA_SCOPE_RULE(CLASS, FORM, SCOPE)                                                      \
    CLASS::CLASS() : MEDIA_SCOPE_FILTER_RULE(FORM, SCOPE) { }                                                \
    CLASS::~CLASS() = default;

// The number is the scope kind stored in the media source and must fit the form beside it: 1 with
// clubs, 2 with cities, 4 with nations, 5 with continents, 7 with competitions. Kinds 3 and 6 are
// absent because the region and worldwide choice rules above handle them.
TQ_DEFINE_MEDIA_SCOPE_RULE(MEDIA_CLUB_FILTER_RULE, MEDIA_CLUB_FORM, 1)
TQ_DEFINE_MEDIA_SCOPE_RULE(MEDIA_CITY_FILTER_RULE, MEDIA_CITY_FORM, 2)
TQ_DEFINE_MEDIA_SCOPE_RULE(MEDIA_NATION_FILTER_RULE, MEDIA_NATION_FORM, 4)
TQ_DEFINE_MEDIA_SCOPE_RULE(MEDIA_CONTINENT_FILTER_RULE, MEDIA_CONTINENT_FORM, 5)
TQ_DEFINE_MEDIA_SCOPE_RULE(MEDIA_COMPETITION_FILTER_RULE, MEDIA_COMPETITION_FORM, 7)
#undef TQ_DEFINE_MEDIA_SCOPE_RULE
