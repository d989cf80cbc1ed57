/*
 * Gives the editor's record filters their rules: which rule each filter makes for a four-character
 * kind tag, and which rules its menu offers. Most filters keep one table of listed rules that both
 * jobs read, so a menu item's id is a tag that the same filter's rule making understands. The
 * person filter does both by hand, because some of its menu items also carry a sub-kind to set on
 * the new rule. A tag a filter does not know falls through to the base record filter. Menus are
 * built on first request and kept until the filter is destroyed. A separate step registers the
 * filter classes that can be stored.
 */
#include "database/editor/filters/record_filters.h"

#include "database/code/records/clubs/club.h"
#include "database/code/records/people/person_scales.h"
#include "database/code/records/people/positions.h"
#include "database/editor/editor_messages.h"
#include "database/editor/filters/person_rules.h"
#include "database/editor/filters/world_rules.h"
#include "tqos/filters/filter_list.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/properties/typed_value.h"
#include "ui/controls/menu_item.h"

#include <span>

namespace {

// The kind asked for when no particular rule is named. The person filter answers it with an
// attribute rule, the filters with a rule table answer it with a data-item rule, and the team
// filter leaves it to its base class.
constexpr uint32_t DEFAULT_KIND = four_char_code("defa");
constexpr PROPERTY_CODE ID = four_char_code("id  ");
constexpr PROPERTY_CODE TEXT = four_char_code("text");
// Holds a nested property list: the properties to set on the rule once it is made, kept apart from
// the menu item's own text and id.
constexpr PROPERTY_CODE RULE_PROPERTIES = four_char_code("flpr");

// One item of a rule menu.
struct RULE_ITEM {
    const char* text;
    uint32_t kind_tag;
};

// An item that makes a rule of the kind and then sets the sub-kind
// property on it.
void add_sub_kind_item(MENU_ITEM_SOURCE& menu, const STRING& text, uint32_t kind_tag, PROPERTY_CODE code, int32_t value)
{
    // Two lists, one inside the other. For "Current Ability" the outer list holds the text, the id
    // 'prfr' and, under 'flpr', an inner list with the single property 'peab' = 1. The id alone
    // would make an ability rule of kind 0.
    PROPERTY_VALUE_LIST item(TEXT, TYPED_VALUE(text));
    item.set(ID, TYPED_VALUE(kind_tag));
    item.set(RULE_PROPERTIES, TYPED_VALUE(PROPERTY_VALUE_LIST(code, TYPED_VALUE(value))));
    menu.add_item_from_properties(item);
}

} // namespace

// [SECTION] MENU_RECORD_FILTER

MENU_RECORD_FILTER::~MENU_RECORD_FILTER()
{
    // Null when the menu was never asked for. Otherwise this gives back the one reference taken in
    // build_rule_menu.
    if (rule_menu)
        rule_menu->release();
}

// Fills the menu on the first call and hands out the same one afterwards. The caller gets no
// reference of its own, so one that keeps the menu beyond the filter's life must add one.
MENU_ITEM_SOURCE* MENU_RECORD_FILTER::build_rule_menu()
{
    if (rule_menu)
        return rule_menu;
    rule_menu = new MENU_ITEM_SOURCE;
    // Taken before the menu is filled or handed out, so the filter holds its own reference
    // throughout; the destructor's release pairs with it.
    rule_menu->add_reference();
    // Runs the concrete filter's version, so the menu has to be built on demand: in a base class
    // constructor the derived filter would not exist yet.
    fill_rule_menu(*rule_menu);
    return rule_menu;
}

// [SECTION] The filters' rows

#define TQ_DEFINE_RECORD_FILTER(CLASS, KIND)                                                                   \
    CLASS::CLASS(uint8_t combine_mode, EDITING editing) : MENU_RECORD_FILTER(combine_mode, editing) { }        \
    CLASS::~CLASS() = default;                                                                                 \
    const PERSISTENT_CLASS_INFO& CLASS::class_info()                                                           \
    {                                                                                                          \
        return CLASS_INFO_TEMPLATE<CLASS>::instance(CLASS_ID, BASE_KIND, #CLASS);                              \
    }                                                                                                          \
    uint32_t CLASS::get_kind_tag() const { return four_char_code(KIND); }

// These filters start with no rule of their own, so one macro serves them all. TEAM_FILTER is
// written out further down because its constructor adds a rule and it derives straight from
// DB_RECORD_FILTER.
TQ_DEFINE_RECORD_FILTER(PERSON_FILTER, "pers")
TQ_DEFINE_RECORD_FILTER(CLUB_FILTER, "club")
TQ_DEFINE_RECORD_FILTER(CITY_FILTER, "city")
TQ_DEFINE_RECORD_FILTER(COMPETITION_FILTER, "comp")
TQ_DEFINE_RECORD_FILTER(AWARD_FILTER, "awar")
TQ_DEFINE_RECORD_FILTER(MEDIA_FILTER, "medi")
TQ_DEFINE_RECORD_FILTER(NATION_FILTER, "nati")
TQ_DEFINE_RECORD_FILTER(STADIUM_FILTER, "stad")
TQ_DEFINE_RECORD_FILTER(INJURY_FILTER, "inju")
#undef TQ_DEFINE_RECORD_FILTER

// The kinds every filter but the person filter adds to its own: a plain
// data-item rule, under the default kind and under its own tag (which is
// what a filter file or a stored list holds of it).
static FILTER_RULE* create_data_item_rule(uint32_t kind_tag)
{
    // Null for any other tag, which tells the caller to go on to the next source of rules.
    if (kind_tag == DEFAULT_KIND || kind_tag == DATA_ITEM_FILTER_RULE::KIND_TAG)
        return new DATA_ITEM_FILTER_RULE;
    return nullptr;
}

namespace {

// One rule a filter lists: made by its kind tag, and offered in the
// filter's menu under its text.
struct LISTED_RULE {
    const char* text;
    uint32_t kind_tag;
    FILTER_RULE* (*create)();
};

// Turns a constructor into a plain function, so that rows for unrelated rule classes can share one
// pointer type in a table. The new rule belongs to the caller.
template <typename RULE>
FILTER_RULE* make_rule()
{
    return new RULE;
}

// Takes the tag and the maker from the same class, so a row cannot pair one rule's tag with
// another rule's constructor.
template <typename RULE>
constexpr LISTED_RULE listed_rule(const char* text)
{
    return { text, RULE::KIND_TAG, &make_rule<RULE> };
}

// A new rule of the listed kind, null for a kind not listed.
FILTER_RULE* make_listed_rule(std::span<const LISTED_RULE> rules, uint32_t kind_tag)
{
    // The first row with the tag wins, so tags must be unique within a table; a second row with
    // the same tag would be offered in the menu but never made.
    for (const LISTED_RULE& rule : rules)
        if (rule.kind_tag == kind_tag)
            return rule.create();
    return nullptr;
}

// A listed rule, else a plain data-item rule, else what every filter
// makes.
FILTER_RULE* create_listed_rule(DB_RECORD_FILTER& filter, std::span<const LISTED_RULE> rules, uint32_t kind_tag)
{
    // The filter's own table comes first, so a row there takes precedence over the shared
    // data-item kinds.
    if (FILTER_RULE* rule = make_listed_rule(rules, kind_tag))
        return rule;
    if (FILTER_RULE* rule = create_data_item_rule(kind_tag))
        return rule;
    // The class name in the call matters. A plain create_rule call would come back to the filter's
    // own override, which calls this function again, and an unknown tag would recurse without end.
    return filter.DB_RECORD_FILTER::create_rule(kind_tag);
}

// The menu of the listed rules, sorted by their texts.
void add_listed_rules(MENU_ITEM_SOURCE& menu, std::span<const LISTED_RULE> rules)
{
    // The kind tag serves as the item's id, so the id of a chosen item can go straight to
    // create_rule.
    for (const LISTED_RULE& rule : rules)
        menu.add_item(translated_text(rule.text), rule.kind_tag);
    // Sorted after translation, so the order follows the language on display and the order of the
    // table's rows has no effect on the menu.
    menu.sort_items(-1, -1, /*by_runs=*/false);
}

} // namespace

// A filter whose rules are all in its list RULES: its rule making and its
// menu both read the list.
#define TQ_LISTED_RULE_FILTER(CLASS, RULES)                                                                    \
    FILTER_RULE* CLASS::create_rule(uint32_t kind_tag) { return create_listed_rule(*this, RULES, kind_tag); } \
    void CLASS::fill_rule_menu(MENU_ITEM_SOURCE& menu) { add_listed_rules(menu, RULES); }

// For filters that add no condition of their own to their rules. CLUB_FILTER is left out because
// it tests the club's teams first.
#define TQ_PASS_BY_RULES(CLASS)                                                                                \
    bool CLASS::matches(const FILTERABLE& item, FILTER_CONTEXT& context) const                                 \
    {                                                                                                          \
        return MENU_RECORD_FILTER::matches(item, context);                                                     \
    }
TQ_PASS_BY_RULES(PERSON_FILTER)
TQ_PASS_BY_RULES(CITY_FILTER)
TQ_PASS_BY_RULES(COMPETITION_FILTER)
TQ_PASS_BY_RULES(AWARD_FILTER)
TQ_PASS_BY_RULES(MEDIA_FILTER)
TQ_PASS_BY_RULES(NATION_FILTER)
TQ_PASS_BY_RULES(STADIUM_FILTER)
TQ_PASS_BY_RULES(INJURY_FILTER)
#undef TQ_PASS_BY_RULES

// [SECTION] PERSON_FILTER

FILTER_RULE* PERSON_FILTER::create_rule(uint32_t kind_tag)
{
    // Must know every tag that fill_rule_menu offers, since the two are kept by hand here: a new
    // rule needs a case in this switch as well as a menu entry.
    switch (kind_tag) {
    case PERSON_AGE_FILTER_RULE::KIND_TAG: return new PERSON_AGE_FILTER_RULE;
    // Rules with a sub-kind start at 0 and get the real one afterwards, as a property. Until then
    // 0 means apps for the international rule, while an attribute rule with number 0 matches
    // nobody.
    case PERSON_ABILITY_FILTER_RULE::KIND_TAG: return new PERSON_ABILITY_FILTER_RULE(0);
    case PERSON_ATTRIBUTE_FILTER_RULE::KIND_TAG:
    case DEFAULT_KIND: return new PERSON_ATTRIBUTE_FILTER_RULE(0);
    case PERSON_INTERNATIONAL_FILTER_RULE::KIND_TAG: return new PERSON_INTERNATIONAL_FILTER_RULE(0);
    case PERSON_FOOT_FILTER_RULE::KIND_TAG: return new PERSON_FOOT_FILTER_RULE;
    case PERSON_POSITION_FILTER_RULE::KIND_TAG: return new PERSON_POSITION_FILTER_RULE;
    case PERSON_TYPE_FILTER_RULE::KIND_TAG: return new PERSON_TYPE_FILTER_RULE;
    case PERSON_NATIONALITY_FILTER_RULE::KIND_TAG: return new PERSON_NATIONALITY_FILTER_RULE;
    case PERSON_BASED_FILTER_RULE::KIND_TAG: return new PERSON_BASED_FILTER_RULE;
    case PERSON_CLUB_FILTER_RULE::KIND_TAG: return new PERSON_CLUB_FILTER_RULE;
    case PERSON_TEAM_FILTER_RULE::KIND_TAG: return new PERSON_TEAM_FILTER_RULE;
    case PERSON_DIVISION_FILTER_RULE::KIND_TAG: return new PERSON_DIVISION_FILTER_RULE;
    case PERSON_LANGUAGE_FILTER_RULE::KIND_TAG: return new PERSON_LANGUAGE_FILTER_RULE;
    case PERSON_LOAN_FILTER_RULE::KIND_TAG: return new PERSON_LOAN_FILTER_RULE;
    case PERSON_FUTURE_TRANSFER_FILTER_RULE::KIND_TAG: return new PERSON_FUTURE_TRANSFER_FILTER_RULE;
    case PERSON_WAGE_FILTER_RULE::KIND_TAG: return new PERSON_WAGE_FILTER_RULE;
    // A plain data-item rule is no person rule, but a filter the dialog
    // left holding one must still read back.
    case DATA_ITEM_FILTER_RULE::KIND_TAG: return new DATA_ITEM_FILTER_RULE;
    }
    return DB_RECORD_FILTER::create_rule(kind_tag);
}

void PERSON_FILTER::fill_rule_menu(MENU_ITEM_SOURCE& menu)
{
    // The rules that need no sub-kind. Their order here does not matter, as the whole menu is
    // sorted at the end.
    static constexpr RULE_ITEM ITEMS[] = {
        { "Age", PERSON_AGE_FILTER_RULE::KIND_TAG },
        { "Language", PERSON_LANGUAGE_FILTER_RULE::KIND_TAG },
        { "Nation", PERSON_NATIONALITY_FILTER_RULE::KIND_TAG },
        { "Club", PERSON_CLUB_FILTER_RULE::KIND_TAG },
        { "Team", PERSON_TEAM_FILTER_RULE::KIND_TAG },
        { "Type", PERSON_TYPE_FILTER_RULE::KIND_TAG },
        { "Wage", PERSON_WAGE_FILTER_RULE::KIND_TAG },
        { "Position", PERSON_POSITION_FILTER_RULE::KIND_TAG },
        { "Preferred Foot", PERSON_FOOT_FILTER_RULE::KIND_TAG },
        { "On Loan", PERSON_LOAN_FILTER_RULE::KIND_TAG },
        { "Future Transfer", PERSON_FUTURE_TRANSFER_FILTER_RULE::KIND_TAG },
        { "Based", PERSON_BASED_FILTER_RULE::KIND_TAG },
        { "Division", PERSON_DIVISION_FILTER_RULE::KIND_TAG },
    };
    for (const RULE_ITEM& item : ITEMS)
        menu.add_item(translated_text(item.text), item.kind_tag);

    // A submenu's title carries no kind tag, because only the items inside it stand for rules.
    MENU_ITEM_SOURCE* international = menu.add_submenu(translated_text("International"), MENU_ITEM::NO_ID);
    for (int8_t kind = 0; kind <= 3; ++kind) {
        // A temporary rule, made only to ask for its subject text, so the menu and the rule itself
        // name the sub-kind in the same words.
        const PERSON_INTERNATIONAL_FILTER_RULE rule(kind);
        add_sub_kind_item(*international, rule.get_subject_text(), PERSON_INTERNATIONAL_FILTER_RULE::KIND_TAG,
            PERSON_INTERNATIONAL_FILTER_RULE::CODE_KIND, kind);
    }
    MENU_ITEM_SOURCE* ability = menu.add_submenu(translated_text("Ability"), MENU_ITEM::NO_ID);
    // Starts at 1 because the named ability kinds run from 1 to 5; 0 is only the state of a rule
    // whose kind is not yet set.
    for (int8_t kind = 1; kind <= 5; ++kind) {
        const PERSON_ABILITY_FILTER_RULE rule(kind);
        add_sub_kind_item(*ability, rule.get_subject_text(), PERSON_ABILITY_FILTER_RULE::KIND_TAG,
            PERSON_ABILITY_FILTER_RULE::CODE_KIND, kind);
    }

    struct ATTRIBUTE_GROUP {
        const char* title;
        int32_t first;
        int32_t last;
    };
    // Both ends of a range are included. Together the six groups cover 25 to 78 with no gap or
    // overlap: 24 technical numbers (11 + 6 + 7) and 30 non-technical ones (7 + 3 + 20), 54 in
    // all. A number left out would still work in a rule but could not be chosen here.
    static constexpr ATTRIBUTE_GROUP TECHNICAL[] = { { "Outfield", 25, 35 }, { "Goalkeeper", 36, 41 },
        { "Both", 42, 48 } };
    static constexpr ATTRIBUTE_GROUP NON_TECHNICAL[] = { { "Outfield", 49, 55 }, { "Goalkeeper", 56, 58 },
        { "Both", 59, 78 } };
    MENU_ITEM_SOURCE* attribute = menu.add_submenu(translated_text("Attribute"), MENU_ITEM::NO_ID);
    // Builds one branch of the attribute menu, such as Technical, then Goalkeeper, then the
    // attributes 36 to 41. The parameter is a reference to an array of exactly three groups, so a
    // table of another size does not compile.
    const auto add_groups = [&](const char* title, const ATTRIBUTE_GROUP(&groups)[3]) {
        MENU_ITEM_SOURCE* family = attribute->add_submenu(translated_text(title), MENU_ITEM::NO_ID);
        for (const ATTRIBUTE_GROUP& group : groups) {
            MENU_ITEM_SOURCE* leaf = family->add_submenu(translated_text(group.title), MENU_ITEM::NO_ID);
            for (int32_t number = group.first; number <= group.last; ++number) {
                STRING name;
                (void)get_attribute_name(int8_t(number), name);
                // The attribute number travels as the sub-kind property, so all 54 items share the
                // tag 'pafr' and differ only in that value.
                add_sub_kind_item(*leaf, name, PERSON_ATTRIBUTE_FILTER_RULE::KIND_TAG,
                    PERSON_ATTRIBUTE_FILTER_RULE::CODE_ATTRIBUTE, number);
            }
            // Each level is sorted once its own items are in, since they were added by number and
            // not by name.
            leaf->sort_items(-1, -1, /*by_runs=*/false);
        }
        family->sort_items(-1, -1, /*by_runs=*/false);
    };
    add_groups("Technical", TECHNICAL);
    add_groups("Non-Technical", NON_TECHNICAL);
    attribute->sort_items(-1, -1, /*by_runs=*/false);
    // Comes last so that the International, Ability and Attribute submenus take their places among
    // the plain rules.
    menu.sort_items(-1, -1, /*by_runs=*/false);
}

// [SECTION] CLUB_FILTER

namespace {

// Removing a row does more than hide a menu item: the filter can then no longer make that rule
// from its tag, not even for a filter that was stored with it.
constexpr LISTED_RULE CLUB_RULES[] = {
    listed_rule<CLUB_CASH_FILTER_RULE>("Cash"),
    listed_rule<CLUB_PRO_STATUS_FILTER_RULE>("Professional Status"),
    listed_rule<CLUB_PLC_FILTER_RULE>("Public Limited Company"),
    listed_rule<CLUB_DIVISION_FILTER_RULE>("Division"),
    listed_rule<CLUB_TRAINING_FILTER_RULE>("Training Facilities"),
    listed_rule<CLUB_REPUTATION_FILTER_RULE>("Reputation"),
    listed_rule<CLUB_NATION_FILTER_RULE>("Nation"),
};

} // namespace

// The table converts to a span that carries its length, so rows can be added without keeping a
// count anywhere.
TQ_LISTED_RULE_FILTER(CLUB_FILTER, CLUB_RULES)

bool CLUB_FILTER::matches(const FILTERABLE& item, FILTER_CONTEXT& context) const
{
    // The cast gives null for a missing record as well as for one that is not a club, and both
    // fail the filter.
    const auto* club = dynamic_cast<const CLUB*>(filter_item_record(item));
    // Tested ahead of the rules, so a club without a team is dropped whatever the rules or the
    // combine mode say.
    if (!club || int8_t(club->get_team_count()) < 1)
        return false;
    return MENU_RECORD_FILTER::matches(item, context);
}

// [SECTION] The other record types

namespace {

constexpr LISTED_RULE COMPETITION_RULES[] = {
    listed_rule<COMPETITION_CONTINENT_FILTER_RULE>("Continent"),
    listed_rule<COMPETITION_NATION_FILTER_RULE>("Nation"),
    listed_rule<COMPETITION_REPUTATION_FILTER_RULE>("Reputation"),
};

// Several tables use the same text, such as "Nation", for different rule classes. They do not
// clash, because each filter searches only its own table.
constexpr LISTED_RULE AWARD_RULES[] = {
    listed_rule<AWARD_COMPETITION_FILTER_RULE>("Competition"),
    listed_rule<AWARD_CONTINENT_FILTER_RULE>("Continent"),
    listed_rule<AWARD_NATION_FILTER_RULE>("Nation"),
    listed_rule<AWARD_REPUTATION_FILTER_RULE>("Reputation"),
};

constexpr LISTED_RULE NATION_RULES[] = {
    listed_rule<NATION_CONTINENT_FILTER_RULE>("Continent"),
    listed_rule<NATION_LEAGUE_STANDARD_FILTER_RULE>("League Standard"),
    listed_rule<NATION_REGION_FILTER_RULE>("Region"),
    listed_rule<NATION_REPUTATION_FILTER_RULE>("Reputation"),
};

constexpr LISTED_RULE CITY_RULES[] = {
    listed_rule<CITY_NATION_FILTER_RULE>("Nation"),
};

constexpr LISTED_RULE STADIUM_RULES[] = {
    listed_rule<STADIUM_CAPACITY_FILTER_RULE>("Capacity"),
    listed_rule<STADIUM_CITY_FILTER_RULE>("City"),
    listed_rule<STADIUM_NATION_FILTER_RULE>("Nation"),
};

constexpr LISTED_RULE MEDIA_RULES[] = {
    listed_rule<MEDIA_CITY_FILTER_RULE>("City"),
    listed_rule<MEDIA_CLUB_FILTER_RULE>("Club"),
    listed_rule<MEDIA_COMPETITION_FILTER_RULE>("Competition"),
    listed_rule<MEDIA_CONTINENT_FILTER_RULE>("Continent"),
    listed_rule<MEDIA_NATION_FILTER_RULE>("Nation"),
    listed_rule<MEDIA_REGION_FILTER_RULE>("Region"),
    listed_rule<MEDIA_TYPE_FILTER_RULE>("Type"),
    listed_rule<MEDIA_WORLDWIDE_FILTER_RULE>("Worldwide"),
};

constexpr LISTED_RULE INJURY_RULES[] = {
    listed_rule<INJURY_CATEGORY_FILTER_RULE>("Category"),
    listed_rule<INJURY_SEVERITY_FILTER_RULE>("Severity"),
};

} // namespace

TQ_LISTED_RULE_FILTER(COMPETITION_FILTER, COMPETITION_RULES)
TQ_LISTED_RULE_FILTER(AWARD_FILTER, AWARD_RULES)
TQ_LISTED_RULE_FILTER(NATION_FILTER, NATION_RULES)
TQ_LISTED_RULE_FILTER(CITY_FILTER, CITY_RULES)
TQ_LISTED_RULE_FILTER(STADIUM_FILTER, STADIUM_RULES)
TQ_LISTED_RULE_FILTER(MEDIA_FILTER, MEDIA_RULES)
TQ_LISTED_RULE_FILTER(INJURY_FILTER, INJURY_RULES)
#undef TQ_LISTED_RULE_FILTER

// [SECTION] TEAM_FILTER

TEAM_FILTER::TEAM_FILTER(uint8_t team_kind, uint8_t combine_mode, EDITING editing) :
    DB_RECORD_FILTER(combine_mode, editing)
{
    // Sets the team kind before the rule is added, so the filter never holds a type rule without
    // its value. The byte is widened because the level property is passed as a 32-bit integer.
    // After add_rule the filter has charge of the rule; nothing here deletes it.
    auto* rule = new TEAM_TYPE_FILTER_RULE;
    rule->set_property(FILTER_COMPARE_RULE::CODE_LEVEL, TYPED_VALUE(int32_t(team_kind)));
    add_rule(rule);
}

TEAM_FILTER::~TEAM_FILTER() = default;

const PERSISTENT_CLASS_INFO& TEAM_FILTER::class_info()
{
    return CLASS_INFO_TEMPLATE<TEAM_FILTER>::instance(CLASS_ID, BASE_KIND, "TEAM_FILTER");
}

namespace {

// Made by code, the team filter offers its rules in no menu.
constexpr LISTED_RULE TEAM_RULES[] = {
    listed_rule<TEAM_TYPE_FILTER_RULE>("Type"),
    listed_rule<TEAM_NATION_FILTER_RULE>("Nation"),
};

} // namespace

FILTER_RULE* TEAM_FILTER::create_rule(uint32_t kind_tag)
{
    // Goes from its own table straight to the base class, without the data-item step that the
    // other table-driven filters have in between.
    if (FILTER_RULE* rule = make_listed_rule(TEAM_RULES, kind_tag))
        return rule;
    return DB_RECORD_FILTER::create_rule(kind_tag);
}

// [SECTION] Registration

void register_stored_filter_classes()
{
    // Holds functions rather than class infos, so each info is fetched only when the loop reaches
    // it. A new filter class that is to be stored needs a row here; TEAM_FILTER, which is made by
    // code, has none.
    static const PERSISTENT_CLASS_INFO& (*const STORED_FILTER_CLASSES[])() = {
        CLUB_FILTER::class_info,
        PERSON_FILTER::class_info,
        CITY_FILTER::class_info,
        COMPETITION_FILTER::class_info,
        AWARD_FILTER::class_info,
        MEDIA_FILTER::class_info,
        NATION_FILTER::class_info,
        STADIUM_FILTER::class_info,
        INJURY_FILTER::class_info,
        DB_RECORD_FILTER::class_info,
        FILTER_LIST::class_info,
    };
    for (const auto class_info : STORED_FILTER_CLASSES)
        class_info().register_class();
}
