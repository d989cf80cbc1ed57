#pragma once
#include "tqos/filters/compare_rule.h"
#include "tqos/filters/filter.h"
#include "tqos/filters/filter_context.h"
#include "tqos/filters/filterable.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/stream.h"
#include "tqos/tests/test_support.h"

#include <string>
#include <vector>

// A filter and two rules of the tests' own, for the framework alone.
//
// ANSWER_RULE ('answ'): a compare rule that passes when its 'flvl' is 1
// and writes its name ('name' property, a letter) into the shared log
// each time it is tested. TEXT_RULE ('text'): a simple rule holding a
// text, which it writes as a STRING and ignores a request to clear.

inline constexpr PROPERTY_CODE RULE_NAME = four_char_code("name");

inline std::string& test_log()
{
    static std::string log;
    return log;
}

class ANSWER_RULE : public FILTER_COMPARE_RULE {
public:
    static constexpr uint32_t KIND_TAG = four_char_code("answ");

    ANSWER_RULE() : FILTER_COMPARE_RULE(COMPARE_IS) { }
    ANSWER_RULE(char name, bool answer, bool and_connector = true, bool enabled = true) : ANSWER_RULE()
    {
        set_property(RULE_NAME, TYPED_VALUE(int32_t(name)));
        set_number(CODE_LEVEL, answer ? 1 : 0);
        set_connector(and_connector);
        set_enabled(enabled);
    }

    uint32_t get_kind_tag() const override { return KIND_TAG; }
    bool matches(const FILTERABLE&, FILTER_CONTEXT&) const override
    {
        test_log() += char(get_properties().get(RULE_NAME).as_long());
        return get_level() == 1;
    }
    STRING get_subject_text() const override { return STRING("Answer"); }
    uint8_t get_comparison_mask() const override { return COMPARE_IS_OR_NOT; }
    uint8_t get_value_kind() const override { return VALUE_MENU_CHOICE; }
};

class TEXT_RULE : public FILTER_RULE {
public:
    static constexpr uint32_t KIND_TAG = four_char_code("text");

    TEXT_RULE() : FILTER_RULE(KIND::SIMPLE) { }
    explicit TEXT_RULE(const char* value) : TEXT_RULE() { text = STRING(value); }

    uint32_t get_kind_tag() const override { return KIND_TAG; }
    bool write(OUTPUT_STREAM& stream) const override { return text.write(stream); }
    bool read(INPUT_STREAM& stream) override { return text.read(stream); }
    bool matches(const FILTERABLE&, FILTER_CONTEXT&) const override
    {
        test_log() += 't';
        return !text.is_empty();
    }
    void copy_from(const FILTER_RULE& other) override
    {
        if (const auto* source = dynamic_cast<const TEXT_RULE*>(&other))
            text = source->text;
    }

    STRING text;
};

class TEST_FILTER : public FILTER {
public:
    static constexpr uint32_t CLASS_ID = four_char_code("tstf");

    TEST_FILTER() : FILTER(STRING(), COMBINE_BY_CONNECTORS, EDITING::EDITABLE) { }
    static const PERSISTENT_CLASS_INFO& class_info()
    {
        return CLASS_INFO_TEMPLATE<TEST_FILTER>::instance(CLASS_ID, BASE_KIND, "TEST_FILTER");
    }
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
    uint32_t get_kind_tag() const override { return four_char_code("test"); }
    FILTER_RULE* create_rule(uint32_t kind_tag) override
    {
        if (kind_tag == ANSWER_RULE::KIND_TAG)
            return new ANSWER_RULE;
        if (kind_tag == TEXT_RULE::KIND_TAG)
            return new TEXT_RULE;
        return nullptr;
    }
    MENU_ITEM_SOURCE* build_rule_menu() override { return nullptr; }
};

struct ANY_ITEM : FILTERABLE {
    uint32_t get_filter_tag() const override { return four_char_code("any "); }
};

// Whether the filter passes an item, and the rules it tested on the way.
inline bool passes(const FILTER& filter, std::string* tested = nullptr)
{
    test_log().clear();
    ANY_ITEM item;
    FILTER_CONTEXT context;
    const bool answer = filter.matches(item, context);
    if (tested)
        *tested = test_log();
    return answer;
}
