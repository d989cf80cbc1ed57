#pragma once
#include "database/code/filterable.h"
#include "tqos/containers/step_array.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/persistent.h"
#include "tqos/text/string.h"

#include <cstdint>

// FILTER: a named, ordered list of rules that decides, one item at a time,
// whether an item passes; the record lists hand every record to the filter
// of their list. A filter owns its rules. FILTER_RULE is the base of every
// rule.
//
// FIXME: the rules of the record filters (their comparisons, their stored
// forms, the filter table and dialogs) come later. Until then a filter
// passes every item, and its rules are only kept: added, counted, reset.

// What a filter may consult besides the item; the lists hand an empty one.
class FILTER_CONTEXT {
public:
    virtual ~FILTER_CONTEXT();
};

// One rule of a filter. A simple rule is edited through a panel of its own
// (the record list's search text); the others are compare rules, rows of
// the filter table.
class FILTER_RULE {
public:
    enum class KIND : uint8_t { COMPARE = 0, SIMPLE = 1 };

    explicit FILTER_RULE(KIND kind) : kind(kind) { }
    virtual ~FILTER_RULE();

    virtual uint32_t get_kind_tag() const = 0;
    virtual bool matches(const FILTERABLE& item, FILTER_CONTEXT& context) const = 0;
    // Whether the rule has no panel of its own; a reset of the rules with
    // the others kept removes exactly these.
    virtual bool is_compare_rule() const { return kind == KIND::COMPARE; }
    // A rule has no properties unless it says otherwise; 'valu' false asks
    // it to clear its value.
    virtual bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value);

    bool is_simple_rule() const { return kind == KIND::SIMPLE; }

private:
    KIND kind;
};

// The owning list of a filter's rules, in the order they are shown and
// tested.
class FILTER_RULE_LIST : public DEL_STEP_ARRAY<FILTER_RULE*, int32_t, 10> {
public:
    ~FILTER_RULE_LIST() override;
};

class FILTER : public PERSISTENT_PROPERTIED {
public:
    // The flag byte.
    static constexpr uint8_t EDITABLE = 0x01;
    static constexpr uint8_t MODIFIED = 0x02;
    // The combine mode of every filter the program makes: the rules are
    // joined by their connectors.
    static constexpr uint8_t COMBINE_BY_CONNECTORS = 1;
    enum class EDITING : uint8_t { FIXED = 0, EDITABLE = 1 };

    static constexpr PROPERTY_CODE CODE_COMBINE_MODE = four_char_code("oper");
    static constexpr PROPERTY_CODE CODE_FLAG = four_char_code("flag");

    FILTER(const STRING& name, uint8_t combine_mode, EDITING editing);
    // Deletes every rule.
    ~FILTER() override;

    // 'oper' the combine mode; 'flag' the editable bit as a truth value.
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    virtual STRING get_name() const { return name; }
    virtual void set_name(const STRING& new_name) { name = new_name; }
    // The kind of item the filter is made for ('dbrc' a record).
    virtual uint32_t get_kind_tag() const = 0;
    // Whether the item passes.
    virtual bool matches(const FILTERABLE& item, FILTER_CONTEXT& context) const;
    // The filter owns the rule from then on; appended.
    virtual void add_rule(FILTER_RULE* rule);
    // With `keep_other_rules` false every rule goes; with it true only the
    // compare rules go, and each other rule is asked to clear its value.
    virtual void reset_rules(bool keep_other_rules);
    // This filter becomes a copy of the other: its name, flags and combine
    // mode. FIXME: the rules are not re-created until the record filters
    // bring rules that can copy themselves; a record filter copies its
    // search text.
    virtual void copy_from(const FILTER& other);
    void set_flags(uint8_t new_flags) { flags = new_flags; }

    int32_t get_rule_count() const { return rules.get_count(); }
    // Null outside the list.
    FILTER_RULE* get_rule(int32_t index) const;
    uint8_t get_flags() const { return flags; }
    uint8_t get_combine_mode() const { return combine_mode; }

protected:
    FILTER_RULE_LIST& get_rules() { return rules; }

private:
    STRING name;
    uint8_t flags;
    uint8_t combine_mode;
    FILTER_RULE_LIST rules;
};

// A record as the choice lists hand it to a filter: its text interface and
// the list's display format word.
class DB_RECORD_FILTER_ITEM : public FILTERABLE {
public:
    static constexpr uint32_t FILTER_TAG = 0x64627263; // 'dbrc'

    DB_RECORD_FILTER_ITEM(const STRING_CLIENT* record, const char* format) : record(record), format(format) { }
    ~DB_RECORD_FILTER_ITEM() override;

    uint32_t get_filter_tag() const override;
    const STRING_CLIENT* get_record() const { return record; }
    void set_record(const STRING_CLIENT* new_record) { record = new_record; }
    // Empty when the list has none.
    const char* get_format() const { return format; }

private:
    const STRING_CLIENT* record;
    const char* format;
};
