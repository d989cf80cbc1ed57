#pragma once
#include "tqos/containers/finder.h"
#include "tqos/containers/step_array.h"
#include "tqos/filters/forward.h"
#include "tqos/properties/forward.h"

#include <cstdint>

class INPUT_STREAM;
class OUTPUT_STREAM;
class CONTAINER; // the toolkit's, only passed through

// FILTER_RULE: one rule of a filter. A simple rule is edited through a
// panel of its own (the record list's search text, the file dialog's name);
// every other rule is a compare rule (FILTER_COMPARE_RULE), a row of the
// filter table. The kind never changes.
//
// A rule exists only inside a filter's rule list, except between
// FILTER::create_rule and the call that hands it to a filter.
class FILTER_RULE {
public:
    enum class KIND : uint8_t { COMPARE = 0, SIMPLE = 1 };

    explicit FILTER_RULE(KIND kind) : kind(kind) { }
    FILTER_RULE(const FILTER_RULE&) = delete;
    FILTER_RULE& operator=(const FILTER_RULE&) = delete;
    virtual ~FILTER_RULE();

    // The four-character kind tag by which a filter makes the rule again.
    virtual uint32_t get_kind_tag() const = 0;
    // The rule's own stream form (after its kind tag); false at the first
    // failed write or read.
    [[nodiscard]] virtual bool write(OUTPUT_STREAM& stream) const = 0;
    [[nodiscard]] virtual bool read(INPUT_STREAM& stream) = 0;
    // Whether the item passes; the context is the pass's (filter_context.h).
    virtual bool matches(const FILTERABLE& item, FILTER_CONTEXT& context) const = 0;
    // A simple rule puts its editing panel into the container; the others
    // put nothing.
    virtual void add_widgets(CONTAINER* container, const PROPERTY_VALUE_LIST& properties);
    // Takes over the other rule's settings; a rule of another class leaves
    // this one as it is.
    virtual void copy_from(const FILTER_RULE& other) = 0;
    // True for And, false for Or.
    virtual bool get_connector() const;
    virtual bool is_enabled() const;
    virtual bool is_visible() const;
    // A rule has no properties unless it says otherwise; 'valu' false asks
    // it to clear its value.
    virtual bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const;
    virtual bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value);

    // The compare rule this is, or null.
    virtual FILTER_COMPARE_RULE* as_compare_rule();
    const FILTER_COMPARE_RULE* as_compare_rule() const { return const_cast<FILTER_RULE*>(this)->as_compare_rule(); }
    // The record table (its record-type code) of which the rule's level
    // ('flvl') names one record by its unique id; -1 for a rule whose level
    // names none. Where a file keeps such rules by table index, this tells
    // the reader and writer which table to translate through.
    virtual int32_t get_record_type() const;

    bool is_simple_rule() const { return kind == KIND::SIMPLE; }

private:
    KIND kind;
};

// The owning list of a filter's rules, in the order they are shown and
// tested: removing with deletion, clearing with deletion and destroying the
// list delete the rules.
class FILTER_RULE_LIST : public DEL_STEP_ARRAY<FILTER_RULE*, int32_t, 10> {
public:
    ~FILTER_RULE_LIST() override;
};

// Finds a rule by its kind tag.
class RULE_FINDER : public FINDER<FILTER_RULE*> {
public:
    explicit RULE_FINDER(uint32_t kind_tag) : kind_tag(kind_tag) { }
    bool matches(FILTER_RULE* const* rule) const override;

private:
    uint32_t kind_tag;
};
