#pragma once
#include "tqos/filters/compare_rule.h"
#include "tqos/properties/four_char_code.h"

#include <cstdint>

class DATABASE_RECORD;
class DATA_ITEM_LIST;
class MENU_ITEM_SOURCE;

// The families the record filters' rules belong to. A concrete rule gives
// its settings as one row (a *_RULE_FORM) and its test as one function;
// everything else (defaults, menus, comparisons) lives here once.
//
//   family         value kind          comparisons        the test
//   number         3, a number list    At Least/Most,     the record's value
//                                      Between (Is)       against the bounds
//   choice         0, a menu           Is, Is Not         a yes/no of the record
//   phrase         2, a label          Is, Is Not         a yes/no of the record
//   record         2, a record chooser Is, Is Not         the linked record
//                                                         against the chosen
//
// A rule tests only records of its own class: for any other item a number,
// choice or phrase rule does not match, whatever the comparison, and a
// record rule's link does not hold (so Is Not matches).

// What a rule reads of a record it can test: `read` of the record as the
// rule's class, put in `value`; false, `value` untouched, when the record is
// not of that class (`typed` is null).
template <class RECORD, class VALUE, class READ>
bool read_of_typed_record(const RECORD* typed, VALUE& value, READ read)
{
    if (!typed)
        return false;
    value = read(typed);
    return true;
}

// The value menu of 'itms': one item per value, "<%number#1>" filled with
// it; the caller gets the menu with one reference held for it.
MENU_ITEM_SOURCE* make_number_menu(const int32_t* values, int32_t count);

// [SECTION] Number rules

struct NUMBER_RULE_FORM {
    uint32_t kind_tag;
    const char* subject;             // a literal, translated when shown
    uint8_t comparisons;             // the mask offered
    uint8_t default_comparison;
    const int32_t* menu;             // the values of the value menu
    int32_t menu_count;
    int32_t minimum;                 // 'fmnv'
    int32_t maximum;                 // 'fmxv'
    int32_t lowest;                  // 'minv'
    int32_t highest;                 // 'maxv'
};

// Every bound is included: At Most 30 keeps a record of exactly 30, as At
// Least 30 does.
class NUMBER_FILTER_RULE : public FILTER_COMPARE_RULE {
public:
    explicit NUMBER_FILTER_RULE(const NUMBER_RULE_FORM& form);
    ~NUMBER_FILTER_RULE() override;

    uint32_t get_kind_tag() const override { return form.kind_tag; }
    bool matches(const FILTERABLE& item, FILTER_CONTEXT& context) const override;
    // 'itms' a new value menu; the rest as a compare rule.
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    STRING get_subject_text() const override;
    uint8_t get_comparison_mask() const override { return form.comparisons; }
    uint8_t get_value_kind() const override { return VALUE_NUMBER_LIST; }

protected:
    // The record's value; false when the record has none (it is of another
    // class, or lacks the part that holds the value).
    virtual bool value_of(const DATABASE_RECORD& record, FILTER_CONTEXT& context, int64_t& value) const = 0;
    // The values of the value menu; the form's unless a rule says otherwise.
    virtual void get_menu_values(const int32_t*& values, int32_t& count) const;

    const NUMBER_RULE_FORM& form;
};

// [SECTION] Choice and phrase rules

struct CHOICE_RULE_FORM {
    uint32_t kind_tag;
    const char* subject;
    uint8_t default_comparison;
    int32_t level;                   // 'flvl' of a new rule
};

// Is matches when the record holds the rule's condition, any other
// comparison when it does not.
class CHOICE_FILTER_RULE : public FILTER_COMPARE_RULE {
public:
    explicit CHOICE_FILTER_RULE(const CHOICE_RULE_FORM& form);
    ~CHOICE_FILTER_RULE() override;

    uint32_t get_kind_tag() const override { return form.kind_tag; }
    bool matches(const FILTERABLE& item, FILTER_CONTEXT& context) const override;
    // 'itms' a new value menu; the rest as a compare rule.
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    STRING get_subject_text() const override;
    uint8_t get_comparison_mask() const override { return COMPARE_IS_OR_NOT; }
    uint8_t get_value_kind() const override { return VALUE_MENU_CHOICE; }

protected:
    // Whether the record holds the condition for the level, in `holds`;
    // false for a record the rule cannot test, which then never matches.
    virtual bool test(const DATABASE_RECORD& record, int32_t level, FILTER_CONTEXT& context, bool& holds) const = 0;
    // The value menu's items; none unless a rule has them.
    virtual void fill_menu(MENU_ITEM_SOURCE& menu) const;

    const CHOICE_RULE_FORM& form;
};

// A choice whose row reads as a sentence ("Player" "Is" "On Loan"): the
// value is a label holding the phrase, which is also kept as 'flvl' and
// never tested.
class PHRASE_FILTER_RULE : public CHOICE_FILTER_RULE {
public:
    PHRASE_FILTER_RULE(const CHOICE_RULE_FORM& form, const char* phrase);
    ~PHRASE_FILTER_RULE() override;

    uint8_t get_value_kind() const override { return VALUE_OWN_WIDGET; }
    const PERSISTENT_CLASS_INFO* get_value_widget_class() const override;
    // Sets the label's 'text' to the phrase.
    bool set_up_value_widget(WIDGET* widget) override;

private:
    const char* phrase;
};

// [SECTION] Record rules

// DATA_ITEM_FILTER_RULE ('dafr'): the base of every rule whose value is
// one record chosen from a choice list. The chosen record is kept in 'flvl'
// as the unique id of its table's record (-1: none chosen), so that it
// names the same record after a save, a sort or a deletion elsewhere; only
// set_chosen_* and get_chosen_* translate between that id and a record or
// a table index, and no caller writes a table index into 'flvl'. A chosen
// record that no longer exists is kept as it was: the link of no record
// names it, so Is matches nobody and Is Not everybody.
//
// A plain data-item rule (the default kind of the filters that are not the
// person filter) has no table and tests nothing: its link never holds.
class DATA_ITEM_FILTER_RULE : public FILTER_COMPARE_RULE {
public:
    static constexpr uint32_t KIND_TAG = four_char_code("dafr");

    DATA_ITEM_FILTER_RULE();
    ~DATA_ITEM_FILTER_RULE() override;

    uint32_t get_kind_tag() const override { return KIND_TAG; }
    // Is matches when the record's link holds, any other comparison when it
    // does not; an item that holds no record never matches.
    bool matches(const FILTERABLE& item, FILTER_CONTEXT& context) const override;
    STRING get_subject_text() const override;
    uint8_t get_comparison_mask() const override { return COMPARE_IS_OR_NOT; }
    uint8_t get_value_kind() const override { return VALUE_OWN_WIDGET; }
    // The value cell is a DATA_ITEM_FILTER_PANEL on the rule's choice list.
    // It picks by table index, so 'flvl' travels to it and back as the
    // chosen record's table index (-1: none, or a record that is gone).
    const PERSISTENT_CLASS_INFO* get_value_widget_class() const override;
    bool set_up_value_widget(WIDGET* widget) override;
    TYPED_VALUE to_widget_value(PROPERTY_CODE code, const TYPED_VALUE& stored) const override;
    TYPED_VALUE from_widget_value(PROPERTY_CODE code, const TYPED_VALUE& shown) const override;
    STRING get_value_text(const TYPED_VALUE& value) const override;

    // Whether the record's link names the chosen record (`chosen_id`, a
    // unique id, -1 none). Here: never.
    virtual bool record_matches(const DATABASE_RECORD& record, int32_t chosen_id, FILTER_CONTEXT& context) const;
    // The rule's choice list, fetched on first use; null here.
    virtual DATA_ITEM_LIST* get_item_list() const;

    // [SECTION] The chosen record
    // Null clears the choice.
    void set_chosen_record(const DATABASE_RECORD* record);
    // A table index of the rule's table; -1, or an index naming no record,
    // clears the choice.
    void set_chosen_index(int32_t table_index);
    // The chosen record while it exists in the loaded database, else null.
    DATABASE_RECORD* get_chosen_record() const;
    // Its table index, -1 for none chosen or a record that is gone.
    int32_t get_chosen_index() const;
    // The stored unique id, -1 for none chosen.
    int32_t get_chosen_id() const { return get_level(); }
    // The record at a table index of the rule's table, or null.
    DATABASE_RECORD* get_record(int32_t table_index) const;
};

struct RECORD_RULE_FORM {
    uint32_t kind_tag;
    const char* subject;
    int32_t record_type;             // the table of the chosen record
    uint32_t list_id;                // the choice list's id
};

// A record rule whose link is one record reached from the tested record.
class RECORD_LINK_FILTER_RULE : public DATA_ITEM_FILTER_RULE {
public:
    explicit RECORD_LINK_FILTER_RULE(const RECORD_RULE_FORM& form);
    ~RECORD_LINK_FILTER_RULE() override;

    uint32_t get_kind_tag() const override { return form.kind_tag; }
    STRING get_subject_text() const override;
    int32_t get_record_type() const override { return form.record_type; }
    // The linked record's unique id (-1 when there is none) equals the
    // chosen id.
    bool record_matches(const DATABASE_RECORD& record, int32_t chosen_id, FILTER_CONTEXT& context) const override;
    DATA_ITEM_LIST* get_item_list() const override;

protected:
    // The record the tested record links to, null for none; false for a
    // record of another class.
    virtual bool linked_record(const DATABASE_RECORD& record, const DATABASE_RECORD*& linked) const = 0;

    const RECORD_RULE_FORM& form;

private:
    mutable DATA_ITEM_LIST* item_list = nullptr;
};

// [SECTION] The rows of the rule headers
//
// A rule that differs from its family only in its kind tag and in what it
// reads of its record: a number rule (its value), a link rule (the record
// it links to) or a choice or phrase rule (its test and its menu).

#define TQ_DECLARE_NUMBER_RULE(CLASS, TAG)                                                                  \
    class CLASS : public NUMBER_FILTER_RULE {                                                                \
    public:                                                                                                  \
        static constexpr uint32_t KIND_TAG = four_char_code(TAG);                                            \
        CLASS();                                                                                             \
        ~CLASS() override;                                                                                   \
                                                                                                             \
    protected:                                                                                               \
        bool value_of(const DATABASE_RECORD& record, FILTER_CONTEXT& context, int64_t& value) const override; \
    };

#define TQ_DECLARE_LINK_RULE(CLASS, TAG)                                                                    \
    class CLASS : public RECORD_LINK_FILTER_RULE {                                                           \
    public:                                                                                                  \
        static constexpr uint32_t KIND_TAG = four_char_code(TAG);                                            \
        CLASS();                                                                                             \
        ~CLASS() override;                                                                                   \
                                                                                                             \
    protected:                                                                                               \
        bool linked_record(const DATABASE_RECORD& record, const DATABASE_RECORD*& linked) const override;   \
    };

// A link rule that also decides for itself whether the link names the
// chosen record.
#define TQ_DECLARE_MATCHING_LINK_RULE(CLASS, TAG)                                                           \
    class CLASS : public RECORD_LINK_FILTER_RULE {                                                           \
    public:                                                                                                  \
        static constexpr uint32_t KIND_TAG = four_char_code(TAG);                                            \
        CLASS();                                                                                             \
        ~CLASS() override;                                                                                   \
        bool record_matches(const DATABASE_RECORD& record, int32_t chosen_id, FILTER_CONTEXT& context) const \
            override;                                                                                        \
                                                                                                             \
    protected:                                                                                               \
        bool linked_record(const DATABASE_RECORD& record, const DATABASE_RECORD*& linked) const override;   \
    };

#define TQ_DECLARE_CHOICE_RULE(CLASS, BASE, TAG)                                                            \
    class CLASS : public BASE {                                                                              \
    public:                                                                                                  \
        static constexpr uint32_t KIND_TAG = four_char_code(TAG);                                            \
        CLASS();                                                                                             \
        ~CLASS() override;                                                                                   \
                                                                                                             \
    protected:                                                                                               \
        bool test(const DATABASE_RECORD& record, int32_t level, FILTER_CONTEXT& context, bool& holds) const \
            override;                                                                                        \
        void fill_menu(MENU_ITEM_SOURCE& menu) const override;                                               \
    };
