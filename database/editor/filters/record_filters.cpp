#include "database/editor/filters/record_filters.h"

#include "tqos/properties/class_registry.h"

// [SECTION] DB_RECORD_NAME_FILTER_RULE

DB_RECORD_NAME_FILTER_RULE::DB_RECORD_NAME_FILTER_RULE() : FILTER_RULE(KIND::SIMPLE) { }

DB_RECORD_NAME_FILTER_RULE::~DB_RECORD_NAME_FILTER_RULE() = default;

bool DB_RECORD_NAME_FILTER_RULE::matches(const FILTERABLE&, FILTER_CONTEXT&) const
{
    return true;
}

// [SECTION] DB_RECORD_FILTER

DB_RECORD_FILTER::DB_RECORD_FILTER(uint8_t combine_mode, EDITING editing) : FILTER(STRING(), combine_mode, editing)
{
    FILTER::add_rule(new DB_RECORD_NAME_FILTER_RULE);
}

DB_RECORD_FILTER::~DB_RECORD_FILTER() = default;

void DB_RECORD_FILTER::copy_from(const FILTER& other)
{
    FILTER::copy_from(other);
    if (const auto* record_filter = dynamic_cast<const DB_RECORD_FILTER*>(&other))
        set_name_rule_text(record_filter->get_name_rule_text());
}

// The plain filter's record carries the club filter's class tag, so that
// the registry, which knows that pair as the club filter's, never hands it
// out; its objects are made only by code.
const PERSISTENT_CLASS_INFO& DB_RECORD_FILTER::class_info()
{
    return CLASS_INFO_TEMPLATE<DB_RECORD_FILTER>::instance(four_char_code("clbf"), four_char_code("filt"), "DB_RECORD_FILTER");
}

void DB_RECORD_FILTER::add_rule(FILTER_RULE* rule)
{
    if (!rule)
        return;
    FILTER_RULE_LIST& rules = get_rules();
    if (rules.get_count() == 0) {
        rules.add(rule);
        return;
    }
    rules.insert(rule, rules.get_count() - 1);
}

DB_RECORD_NAME_FILTER_RULE* DB_RECORD_FILTER::get_name_rule() const
{
    FILTER_RULE* last = get_rule(get_rule_count() - 1);
    if (!last || last->get_kind_tag() != DB_RECORD_NAME_FILTER_RULE::KIND_TAG)
        return nullptr;
    return static_cast<DB_RECORD_NAME_FILTER_RULE*>(last);
}

const STRING& DB_RECORD_FILTER::get_name_rule_text() const
{
    static const STRING empty;
    const DB_RECORD_NAME_FILTER_RULE* rule = get_name_rule();
    return rule ? rule->get_text() : empty;
}

void DB_RECORD_FILTER::set_name_rule_text(const STRING& text)
{
    if (DB_RECORD_NAME_FILTER_RULE* rule = get_name_rule())
        rule->set_text(text);
}

// [SECTION] The filters of the record types

#define TQ_DEFINE_RECORD_FILTER(CLASS, KIND, CLASS_TAG)                                                        \
    CLASS::CLASS(uint8_t combine_mode, EDITING editing) : DB_RECORD_FILTER(combine_mode, editing) { }          \
    CLASS::~CLASS() = default;                                                                                 \
    const PERSISTENT_CLASS_INFO& CLASS::class_info()                                                           \
    {                                                                                                          \
        return CLASS_INFO_TEMPLATE<CLASS>::instance(four_char_code(CLASS_TAG), four_char_code("filt"), #CLASS); \
    }                                                                                                          \
    uint32_t CLASS::get_kind_tag() const { return four_char_code(KIND); }

TQ_DEFINE_RECORD_FILTER(PERSON_FILTER, "pers", "perf")
TQ_DEFINE_RECORD_FILTER(CLUB_FILTER, "club", "clbf")
TQ_DEFINE_RECORD_FILTER(CITY_FILTER, "city", "citf")
TQ_DEFINE_RECORD_FILTER(COMPETITION_FILTER, "comp", "comf")
TQ_DEFINE_RECORD_FILTER(AWARD_FILTER, "awar", "awaf")
TQ_DEFINE_RECORD_FILTER(MEDIA_FILTER, "medi", "medf")
TQ_DEFINE_RECORD_FILTER(NATION_FILTER, "nati", "natf")
TQ_DEFINE_RECORD_FILTER(STADIUM_FILTER, "stad", "staf")
TQ_DEFINE_RECORD_FILTER(INJURY_FILTER, "inju", "injf")
#undef TQ_DEFINE_RECORD_FILTER

// [SECTION] TEAM_FILTER

TEAM_FILTER::TEAM_FILTER(uint8_t team_kind, uint8_t combine_mode, EDITING editing) :
    DB_RECORD_FILTER(combine_mode, editing), team_kind(team_kind)
{
}

TEAM_FILTER::~TEAM_FILTER() = default;

const PERSISTENT_CLASS_INFO& TEAM_FILTER::class_info()
{
    return CLASS_INFO_TEMPLATE<TEAM_FILTER>::instance(four_char_code("teaf"), four_char_code("filt"), "TEAM_FILTER");
}
