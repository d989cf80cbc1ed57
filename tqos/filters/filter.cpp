#include "tqos/filters/filter.h"

#include "tqos/containers/container_support.h"
#include "tqos/filters/filter_context.h"
#include "tqos/filters/filter_read_error.h"
#include "tqos/filters/filterable.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/file_stream.h"
#include "tqos/system/stream.h"

FILTERABLE::~FILTERABLE() = default;

// [SECTION] FILTER_CONTEXT

FILTER_CONTEXT_CACHE::~FILTER_CONTEXT_CACHE() = default;

FILTER_CONTEXT::FILTER_CONTEXT() = default;

FILTER_CONTEXT::~FILTER_CONTEXT() = default;

FILTER_CONTEXT_CACHE* FILTER_CONTEXT::find_cache(const void* owner) const
{
    for (const auto& [key, cache] : caches)
        if (key == owner)
            return cache.get();
    return nullptr;
}

FILTER_CONTEXT_CACHE* FILTER_CONTEXT::keep_cache(const void* owner, std::unique_ptr<FILTER_CONTEXT_CACHE> cache)
{
    caches.emplace_back(owner, std::move(cache));
    return caches.back().second.get();
}

// [SECTION] FILTER_RULE

FILTER_RULE::~FILTER_RULE() = default;

void FILTER_RULE::add_widgets(CONTAINER*, const PROPERTY_VALUE_LIST&) { }

bool FILTER_RULE::get_connector() const
{
    return true;
}

bool FILTER_RULE::is_enabled() const
{
    return true;
}

bool FILTER_RULE::is_visible() const
{
    return true;
}

bool FILTER_RULE::get_property(PROPERTY_CODE, TYPED_VALUE&) const
{
    return false;
}

bool FILTER_RULE::set_property(PROPERTY_CODE, const TYPED_VALUE&)
{
    return false;
}

FILTER_COMPARE_RULE* FILTER_RULE::as_compare_rule()
{
    return nullptr;
}

int32_t FILTER_RULE::get_record_type() const
{
    return -1;
}

FILTER_RULE_LIST::~FILTER_RULE_LIST() = default;

bool RULE_FINDER::matches(FILTER_RULE* const* rule) const
{
    return *rule && (*rule)->get_kind_tag() == kind_tag;
}

// [SECTION] FILTER

FILTER::FILTER(const STRING& name, uint8_t combine_mode, EDITING editing) :
    name(name), flags(editing == EDITING::EDITABLE ? EDITABLE : 0), combine_mode(combine_mode)
{
}

FILTER::~FILTER() = default;

bool FILTER::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    switch (code) {
    case CODE_NAME: value = TYPED_VALUE(name); return true;
    case CODE_DESCRIPTION: value = TYPED_VALUE(description); return true;
    case CODE_FLAGS: value = TYPED_VALUE(uint32_t(flags)); return true;
    case CODE_COMBINE_MODE: value = TYPED_VALUE(uint32_t(combine_mode)); return true;
    case CODE_PERSISTENT_PROPERTIES: {
        TYPED_LIST codes;
        (void)get_property_codes(codes);
        value = TYPED_VALUE(codes);
        return true;
    }
    case CODE_RULES: {
        TYPED_LIST entries;
        for (int32_t i = 0; i < rules.get_count(); ++i) {
            const FILTER_RULE* rule = rules.get(i);
            TYPED_VALUE answer;
            if (!rule || !rule->get_property(CODE_RULE_VALUE, answer))
                continue;
            PROPERTY_VALUE_LIST entry(CODE_RULE_KIND, TYPED_VALUE(rule->get_kind_tag()));
            entry.add(CODE_RULE_VALUE, answer);
            entries.add_value(TYPED_VALUE(entry));
        }
        value = TYPED_VALUE(entries);
        return true;
    }
    }
    return false;
}

bool FILTER::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    switch (code) {
    case CODE_NAME: set_name(value.as_string()); return true;
    case CODE_DESCRIPTION: description = value.as_string(); return true;
    case CODE_FLAGS: flags = value.as_unsigned_char(); return true;
    case CODE_COMBINE_MODE: combine_mode = value.as_unsigned_char(); return true;
    case CODE_RULES: {
        const TYPED_LIST& entries = value.as_typed_list();
        for (int16_t i = 0; i < entries.get_count(); ++i) {
            const PROPERTY_VALUE_LIST& entry = entries.value_at(i).as_property_list();
            FILTER_RULE* rule = create_rule(entry.get(CODE_RULE_KIND).as_unsigned_long());
            if (!rule)
                return false;
            rule->set_property(CODE_RULE_VALUE, entry.get(CODE_RULE_VALUE));
            add_rule(rule);
        }
        return true;
    }
    }
    return false;
}

STRING FILTER::get_name() const
{
    return name;
}

void FILTER::set_name(const STRING& new_name)
{
    name = new_name;
}

bool FILTER::all_rules_flagged() const
{
    if (rules.get_count() == 0)
        return false;
    for (int32_t i = rules.get_count() - 1; i >= 0; --i) {
        const FILTER_RULE* rule = rules.get(i);
        if (!rule || !rule->is_simple_rule())
            return false;
    }
    return true;
}

bool FILTER::has_flag_2() const
{
    return (flags & MODIFIED) != 0;
}

FILTER_RULE* FILTER::get_rule(int32_t index) const
{
    return rules.get(index);
}

FILTER_RULE* FILTER::find_rule(uint32_t kind_tag) const
{
    const int32_t index = rules.find(RULE_FINDER(kind_tag));
    return index >= 0 ? rules.get(index) : nullptr;
}

bool FILTER::matches_any_rule(const FILTERABLE& item, FILTER_CONTEXT& context) const
{
    for (int32_t i = 0; i < rules.get_count(); ++i) {
        const FILTER_RULE* rule = rules.get(i);
        if (rule && rule->matches(item, context))
            return true;
    }
    return false;
}

bool FILTER::matches(const FILTERABLE& item, FILTER_CONTEXT& context) const
{
    const int32_t count = rules.get_count();
    if (count == 0)
        return true;
    if (combine_mode != COMBINE_BY_CONNECTORS)
        return matches_any_rule(item, context);
    int32_t next = 0;
    while (next < count) {
        const FILTER_RULE* first = rules.get(next++);
        if (!first || !first->is_enabled())
            continue;
        // The group's first rule is always tested; its connector is never
        // read, so a first Or counts as And.
        bool passed = first->matches(item, context);
        if (first->as_compare_rule()) {
            for (; next < count; ++next) {
                const FILTER_RULE* rule = rules.get(next);
                if (!rule || !rule->is_enabled())
                    continue;
                if (rule->get_connector())
                    break;
                if (!passed)
                    passed = rule->matches(item, context);
            }
        }
        if (!passed)
            return false;
    }
    return true;
}

void FILTER::add_rule(FILTER_RULE* rule)
{
    if (rule)
        rules.add(rule);
}

void FILTER::set_rule(FILTER_RULE* rule, int32_t index)
{
    if (index < 0 || index >= rules.get_count()) {
        report_array_access_out_of_bounds();
        delete rule;
        return;
    }
    rules.set(rule, index, /*delete_replaced=*/true);
}

void FILTER::insert_rule(FILTER_RULE* rule, int32_t index)
{
    if (index < 0 || index > rules.get_count()) {
        report_array_access_out_of_bounds();
        delete rule;
        return;
    }
    rules.insert(rule, index);
}

void FILTER::remove_rule(FILTER_RULE* rule, bool delete_rule)
{
    for (int32_t i = 0; i < rules.get_count(); ++i) {
        if (rules.get(i) == rule) {
            remove_rule_at(i, delete_rule);
            return;
        }
    }
}

void FILTER::remove_rule_at(int32_t index, bool delete_rule)
{
    rules.remove(index, delete_rule, /*keep_order=*/true);
}

int32_t FILTER::get_rule_count() const
{
    return rules.get_count();
}

int32_t FILTER::count_enabled_rules(bool compare_only) const
{
    int32_t count = 0;
    for (int32_t i = 0; i < rules.get_count(); ++i) {
        const FILTER_RULE* rule = rules.get(i);
        if (!rule || !rule->is_enabled())
            continue;
        if (compare_only && !rule->as_compare_rule())
            continue;
        ++count;
    }
    return count;
}

void FILTER::reset_rules(bool keep_other_rules)
{
    if (!keep_other_rules) {
        rules.clear(/*delete_elements=*/true, /*free_memory=*/true);
        return;
    }
    static constexpr PROPERTY_CODE VALUE = four_char_code("valu");
    for (int32_t i = rules.get_count() - 1; i >= 0; --i) {
        FILTER_RULE* rule = rules.get(i);
        if (!rule)
            continue;
        if (rule->as_compare_rule()) {
            rules.remove(i, /*delete_removed=*/true, /*keep_order=*/true);
            continue;
        }
        rule->set_property(VALUE, TYPED_VALUE(false));
    }
}

void FILTER::import_from(FILTER* other)
{
    if (!other || other == this || &other->get_class_info() != &get_class_info())
        return;
    // The working copy stays what it was (editable, its own description);
    // only the name and the rules come from the filter chosen.
    const uint8_t kept_flags = flags;
    const STRING kept_description = description;
    copy_from(*other);
    flags = kept_flags;
    description = kept_description;
}

bool FILTER::get_property_codes(TYPED_LIST& codes) const
{
    for (const PROPERTY_CODE code : { CODE_NAME, CODE_DESCRIPTION, CODE_FLAGS, CODE_RULES, CODE_COMBINE_MODE })
        codes.add_value(TYPED_VALUE(uint32_t(code)));
    return true;
}

void FILTER::copy_from(const FILTER& other)
{
    if (&other == this)
        return;
    name = other.name;
    description = other.description;
    flags = other.flags;
    rules.clear(/*delete_elements=*/true, /*free_memory=*/true);
    for (int32_t i = 0; i < other.rules.get_count(); ++i) {
        const FILTER_RULE* source = other.rules.get(i);
        if (!source)
            continue;
        // Only a foreign filter holds a kind this class cannot make; such a
        // rule is left out.
        FILTER_RULE* rule = create_rule(source->get_kind_tag());
        if (!rule)
            continue;
        rule->copy_from(*source);
        rules.add(rule);
    }
}

// [SECTION] Stream form

bool FILTER::write(OUTPUT_STREAM& stream) const
{
    if (!name.write(stream) || !description.write(stream) || !stream.write_byte(flags)
        || !stream.write_unsigned_long(FORM_MARKER) || !stream.write_byte(combine_mode)
        || !stream.write_unsigned_long(uint32_t(rules.get_count())))
        return false;
    for (int32_t i = 0; i < rules.get_count(); ++i) {
        const FILTER_RULE* rule = rules.get(i);
        if (!rule || !stream.write_unsigned_long(rule->get_kind_tag()) || !rule->write(stream))
            return false;
    }
    return true;
}

bool FILTER::read(INPUT_STREAM& stream)
{
    return read_checked(stream, nullptr);
}

namespace {

// The least a rule takes in a stream: its kind tag and the shortest body
// (a file name rule's empty pattern).
constexpr int64_t SMALLEST_RULE_SIZE = 8;

bool fail_read(FILTER_READ_ERROR* error, INPUT_STREAM& stream, int32_t rule, const char* reason)
{
    if (error) {
        error->rule = rule;
        error->offset = stream_place(stream);
        error->reason = STRING(reason);
    }
    return false;
}

} // namespace

bool FILTER::read_checked(INPUT_STREAM& stream, FILTER_READ_ERROR* error)
{
    STRING new_name;
    STRING new_description;
    uint8_t new_flags = 0;
    uint32_t word = 0;
    if (!new_name.read(stream) || !new_description.read(stream) || !stream.read_byte(new_flags))
        return fail_read(error, stream, -1, "the filter's name, description or flags do not read whole");
    if (!stream.read_unsigned_long(word))
        return fail_read(error, stream, -1, "the filter ends before its rule count");
    uint8_t new_combine_mode = combine_mode;
    uint32_t rule_count = word;
    if (word == FORM_MARKER && (!stream.read_byte(new_combine_mode) || !stream.read_unsigned_long(rule_count)))
        return fail_read(error, stream, -1, "the filter ends before its rule count");
    const int64_t left = stream_bytes_left(stream);
    if (left >= 0 && int64_t(rule_count) * SMALLEST_RULE_SIZE > left)
        return fail_read(error, stream, -1, "the rule count is more than the rest of the stream can hold");

    FILTER_RULE_LIST new_rules;
    for (uint32_t i = 0; i < rule_count; ++i) {
        const int32_t place = int32_t(i);
        uint32_t kind_tag = 0;
        if (!stream.read_unsigned_long(kind_tag))
            return fail_read(error, stream, place, "the stream ends before the rule's kind");
        FILTER_RULE* rule = create_rule(kind_tag);
        if (!rule) {
            if (error) {
                error->rule = place;
                error->offset = stream_place(stream) - 4;
                error->reason = STRING("the rule kind '") + STRING().assign_four_char_code(kind_tag)
                    + STRING("' is not one this filter has");
            }
            return false;
        }
        new_rules.add(rule);
        if (!rule->read(stream))
            return fail_read(error, stream, place, "the rule does not read whole");
    }

    name = new_name;
    description = new_description;
    flags = new_flags;
    combine_mode = new_combine_mode;
    rules.clear(/*delete_elements=*/true, /*free_memory=*/true);
    for (int32_t i = 0; i < new_rules.get_count(); ++i)
        rules.add(new_rules.get(i));
    new_rules.clear(/*delete_elements=*/false, /*free_memory=*/true);
    return true;
}
