#include "tqos/filters/compare_rule.h"

#include "tqos/properties/typed_value.h"
#include "tqos/system/stream.h"

STRING get_comparison_text(uint8_t comparison)
{
    STRING text;
    switch (comparison) {
    case COMPARE_IS: text.assign_translated("Is<COMMENT - filter rule type>"); break;
    case COMPARE_IS_NOT: text.assign_translated("Is Not<COMMENT - filter rule type>"); break;
    case COMPARE_AT_LEAST: text.assign_translated("Is At Least<COMMENT - filter rule type>"); break;
    case COMPARE_AT_MOST: text.assign_translated("Is At Most<COMMENT - filter rule type>"); break;
    case COMPARE_BETWEEN: text.assign_translated("Is Between<COMMENT - filter rule type>"); break;
    case COMPARE_STARTS_WITH: text.assign_translated("Starts With<COMMENT - filter rule type>"); break;
    case COMPARE_ENDS_WITH: text.assign_translated("Ends With<COMMENT - filter rule type>"); break;
    case COMPARE_CONTAINS: text.assign_translated("Contains<COMMENT - filter rule type>"); break;
    }
    return text;
}

bool passes_range(uint8_t comparison, int64_t value, int64_t level, int64_t minimum, int64_t maximum)
{
    switch (comparison) {
    case COMPARE_IS: return value == level;
    case COMPARE_AT_LEAST: return value >= minimum;
    // The maximum is included, as a user reading "Is At Most 30" expects.
    case COMPARE_AT_MOST: return value <= maximum;
    case COMPARE_BETWEEN: return value >= minimum && value <= maximum;
    }
    return false;
}

// [SECTION] FILTER_COMPARE_RULE

FILTER_COMPARE_RULE::FILTER_COMPARE_RULE(uint8_t comparison) : FILTER_RULE(KIND::COMPARE), comparison(comparison) { }

FILTER_COMPARE_RULE::~FILTER_COMPARE_RULE() = default;

bool FILTER_COMPARE_RULE::write(OUTPUT_STREAM& stream) const
{
    return stream.write_byte(enabled) && stream.write_byte(comparison) && stream.write_byte(connector)
        && properties.write(stream);
}

bool FILTER_COMPARE_RULE::read(INPUT_STREAM& stream)
{
    uint8_t new_enabled = 0;
    uint8_t new_comparison = 0;
    uint8_t new_connector = 0;
    if (!stream.read_byte(new_enabled) || !stream.read_byte(new_comparison) || !stream.read_byte(new_connector))
        return false;
    // The list keeps what it had when its read fails.
    if (!properties.read(stream))
        return false;
    // The bytes are kept as they came, so that a list written back is the
    // list that was read.
    enabled = new_enabled;
    comparison = new_comparison;
    connector = new_connector;
    visible = 1;
    return true;
}

void FILTER_COMPARE_RULE::copy_from(const FILTER_RULE& other)
{
    const FILTER_COMPARE_RULE* source = other.as_compare_rule();
    if (!source || source == this)
        return;
    enabled = source->enabled;
    comparison = source->comparison;
    connector = source->connector;
    properties.copy_from(source->properties);
}

bool FILTER_COMPARE_RULE::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    switch (code) {
    case CODE_DISABLED: value = TYPED_VALUE(enabled == 0); return true;
    case CODE_HIDDEN: value = TYPED_VALUE(visible == 0); return true;
    }
    const TYPED_VALUE* stored = properties.find(code);
    if (!stored)
        return false;
    value = *stored;
    return true;
}

bool FILTER_COMPARE_RULE::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    switch (code) {
    case CODE_DISABLED: enabled = value.as_bool() ? 0 : 1; return true;
    case CODE_HIDDEN: visible = value.as_bool() ? 0 : 1; return true;
    }
    properties.set(code, value);
    return true;
}

void FILTER_COMPARE_RULE::set_number(PROPERTY_CODE code, int32_t value)
{
    properties.set(code, TYPED_VALUE(value));
}

const PERSISTENT_CLASS_INFO* FILTER_COMPARE_RULE::get_value_widget_class() const
{
    return nullptr;
}

bool FILTER_COMPARE_RULE::set_up_value_widget(WIDGET*)
{
    return false;
}

STRING FILTER_COMPARE_RULE::get_value_text(const TYPED_VALUE&) const
{
    return STRING();
}

TYPED_VALUE FILTER_COMPARE_RULE::to_widget_value(PROPERTY_CODE, const TYPED_VALUE& stored) const
{
    return stored;
}

TYPED_VALUE FILTER_COMPARE_RULE::from_widget_value(PROPERTY_CODE, const TYPED_VALUE& shown) const
{
    return shown;
}

STRING FILTER_COMPARE_RULE::get_connector_text(uint8_t connector)
{
    STRING text;
    if (connector == 1)
        text.assign_translated("And<COMMENT - used to combine filter rules together>");
    else
        text.assign_translated("Or<COMMENT - used to combine filter rules together>");
    return text;
}
