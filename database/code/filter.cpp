/*
 * Implements the common part of every filter: its stored settings, the rules it owns and the reset
 * of those rules. The settings pass through property codes, and an unknown code returns false and
 * changes nothing. Matching does not consult the rules, so items pass whatever has been added.
 */
#include "database/code/filter.h"

#include "tqos/properties/typed_value.h"

FILTER_CONTEXT::~FILTER_CONTEXT() = default;

FILTER_RULE::~FILTER_RULE() = default;

bool FILTER_RULE::set_property(PROPERTY_CODE, const TYPED_VALUE&)
{
    return false;
}

FILTER_RULE_LIST::~FILTER_RULE_LIST() = default;

// [SECTION] FILTER

FILTER::FILTER(const STRING& name, uint8_t combine_mode, EDITING editing) :
    name(name), flags(editing == EDITING::EDITABLE ? EDITABLE : 0), combine_mode(combine_mode)
{
}

FILTER::~FILTER() = default;

// The rules this filter already holds stay as they are.
void FILTER::copy_from(const FILTER& other)
{
    name = other.name;
    flags = other.flags;
    combine_mode = other.combine_mode;
}

bool FILTER::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    switch (code) {
    case CODE_COMBINE_MODE: value = TYPED_VALUE(int32_t(combine_mode)); return true;
    case CODE_FLAG: value = TYPED_VALUE((flags & EDITABLE) != 0); return true;
    }
    return false;
}

bool FILTER::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    switch (code) {
    case CODE_COMBINE_MODE: combine_mode = uint8_t(value.as_long()); return true;
    // Only the editable bit changes: flags of 0x03 set to false become 0x02, so the modified bit
    // is kept.
    case CODE_FLAG: flags = uint8_t(value.as_bool() ? flags | EDITABLE : flags & ~EDITABLE); return true;
    }
    return false;
}

bool FILTER::matches(const FILTERABLE&, FILTER_CONTEXT&) const
{
    return true;
}

void FILTER::add_rule(FILTER_RULE* rule)
{
    if (rule)
        rules.add(rule);
}

void FILTER::reset_rules(bool keep_other_rules)
{
    if (!keep_other_rules) {
        rules.clear(true, true);
        return;
    }
    // Goes from the end because a removal shifts the later rules down; counting up would skip the
    // rule after each one removed.
    for (int32_t i = rules.get_count() - 1; i >= 0; --i) {
        FILTER_RULE* rule = rules.get(i);
        if (!rule)
            continue;
        if (rule->is_compare_rule()) {
            rules.remove(i, true, true);
            continue;
        }
        // The result is ignored, as a rule without this property just returns false.
        rule->set_property(four_char_code("valu"), TYPED_VALUE(false));
    }
}

FILTER_RULE* FILTER::get_rule(int32_t index) const
{
    if (index < 0 || index >= rules.get_count())
        return nullptr;
    return rules.get(index);
}

// [SECTION] DB_RECORD_FILTER_ITEM

DB_RECORD_FILTER_ITEM::~DB_RECORD_FILTER_ITEM() = default;

uint32_t DB_RECORD_FILTER_ITEM::get_filter_tag() const
{
    return FILTER_TAG;
}
