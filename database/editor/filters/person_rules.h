#pragma once
#include "database/editor/filters/rule_families.h"

#include <cstdint>

// The person filter's rules. Each tests only persons who have a value for
// it, and fails every other person whatever the comparison:
//
//   rule             tag     tests                       value
//   age              'pgfr'  actual persons              whole years today
//   ability          'prfr'  actual persons, not youth   ability or reputation
//   attribute        'pafr'  actual players, not youth   1..20 as shown
//   international    'pifr'  actual persons              apps or goals
//   foot             'pffr'  actual players, not youth   left/right foot >= 15
//   position         'ppos'  players with playing data   position masks match
//   type             'pyfr'  every person                player, non-player ...
//   nation           'pnfr'  every person                own nation or 7/8/9
//   based            'pbfr'  every person                club's nation, else own
//   club             'clfr'  every person                the club of his team
//   team             'ptfr'  every person                his team
//   division         'pdfr'  every person                his team's division
//   language         'lafr'  every person                spoken above level 0
//   on loan          'plfr'  every person                in the starting loans
//   future transfer  'pftr'  every person                in the future transfers
//   wage             'pwfr'  persons with a contract     weekly wage as shown
//
// A placeholder player stands in for a person the database does not name:
// his team, division and relationship nations count as none.

// A number rule with a sub-kind that chooses what it reads, kept as a
// property of its own and written as one byte ahead of the compare fields.
class PERSON_SUB_KIND_FILTER_RULE : public NUMBER_FILTER_RULE {
public:
    PERSON_SUB_KIND_FILTER_RULE(const NUMBER_RULE_FORM& form, PROPERTY_CODE sub_kind_code, int8_t sub_kind);
    ~PERSON_SUB_KIND_FILTER_RULE() override;

    [[nodiscard]] bool write(OUTPUT_STREAM& stream) const override;
    // A failed read leaves the rule as it was.
    [[nodiscard]] bool read(INPUT_STREAM& stream) override;
    void copy_from(const FILTER_RULE& other) override;
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    int8_t get_sub_kind() const { return sub_kind; }
    // Stores the new sub-kind; the values a rule offers may change with it.
    virtual void set_sub_kind(int8_t value);

private:
    PROPERTY_CODE sub_kind_code;
    int8_t sub_kind;
};

TQ_DECLARE_NUMBER_RULE(PERSON_AGE_FILTER_RULE, "pgfr")

// Ability kinds 1 "Current Ability", 2 "Potential Ability" (0..200, the
// latter offered from -10), 3 "Current Reputation", 4 "Home Reputation",
// 5 "World Reputation" (1..10000 as shown).
class PERSON_ABILITY_FILTER_RULE : public PERSON_SUB_KIND_FILTER_RULE {
public:
    static constexpr uint32_t KIND_TAG = four_char_code("prfr");
    static constexpr PROPERTY_CODE CODE_KIND = four_char_code("peab");
    enum : int8_t { CURRENT_ABILITY = 1, POTENTIAL_ABILITY, CURRENT_REPUTATION, HOME_REPUTATION, WORLD_REPUTATION };

    explicit PERSON_ABILITY_FILTER_RULE(int8_t kind = 0);
    ~PERSON_ABILITY_FILTER_RULE() override;

    // 'minv' answers -10 for "Potential Ability" and 0 otherwise.
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    STRING get_subject_text() const override;
    // A reputation kind takes the reputation scale's defaults.
    void set_sub_kind(int8_t value) override;

protected:
    bool value_of(const DATABASE_RECORD& record, FILTER_CONTEXT& context, int64_t& value) const override;
    void get_menu_values(const int32_t*& values, int32_t& count) const override;

private:
    void take_scale_defaults(bool reputation);
};

// A sub-kind rule whose subject names the sub-kind it reads, kept under
// the property SUB_KIND_CODE (tag SUB_KIND_TAG).
#define TQ_DECLARE_SUB_KIND_RULE(CLASS, TAG, SUB_KIND_CODE, SUB_KIND_TAG)                                    \
    class CLASS : public PERSON_SUB_KIND_FILTER_RULE {                                                       \
    public:                                                                                                  \
        static constexpr uint32_t KIND_TAG = four_char_code(TAG);                                            \
        static constexpr PROPERTY_CODE SUB_KIND_CODE = four_char_code(SUB_KIND_TAG);                         \
                                                                                                             \
        explicit CLASS(int8_t sub_kind = 0);                                                                 \
        ~CLASS() override;                                                                                   \
                                                                                                             \
        STRING get_subject_text() const override;                                                            \
                                                                                                             \
    protected:                                                                                               \
        bool value_of(const DATABASE_RECORD& record, FILTER_CONTEXT& context, int64_t& value) const override; \
    };

// Attribute numbers 25..78; any other number matches nobody.
TQ_DECLARE_SUB_KIND_RULE(PERSON_ATTRIBUTE_FILTER_RULE, "pafr", CODE_ATTRIBUTE, "papr")
// International kinds 0 apps, 1 goals, 2 U21 apps, 3 U21 goals.
TQ_DECLARE_SUB_KIND_RULE(PERSON_INTERNATIONAL_FILTER_RULE, "pifr", CODE_KIND, "inft")
#undef TQ_DECLARE_SUB_KIND_RULE

// 'flvl' 0 the left foot, 1 the right, any other value both.
TQ_DECLARE_CHOICE_RULE(PERSON_FOOT_FILTER_RULE, CHOICE_FILTER_RULE, "pffr")
// 'flvl' a position mask.
TQ_DECLARE_CHOICE_RULE(PERSON_POSITION_FILTER_RULE, CHOICE_FILTER_RULE, "ppos")
// 'flvl' 1 non-player, 2 player, 3 both, 4 official; anything else matches
// nothing.
TQ_DECLARE_CHOICE_RULE(PERSON_TYPE_FILTER_RULE, CHOICE_FILTER_RULE, "pyfr")
// The persons in the starting loans (future transfers), found once per
// pass over a list.
TQ_DECLARE_CHOICE_RULE(PERSON_LOAN_FILTER_RULE, PHRASE_FILTER_RULE, "plfr")
TQ_DECLARE_CHOICE_RULE(PERSON_FUTURE_TRANSFER_FILTER_RULE, PHRASE_FILTER_RULE, "pftr")

TQ_DECLARE_LINK_RULE(PERSON_BASED_FILTER_RULE, "pbfr")
TQ_DECLARE_LINK_RULE(PERSON_CLUB_FILTER_RULE, "clfr")
TQ_DECLARE_LINK_RULE(PERSON_TEAM_FILTER_RULE, "ptfr")
TQ_DECLARE_LINK_RULE(PERSON_DIVISION_FILTER_RULE, "pdfr")

// Holds when the chosen nation is the person's own or the target of one of
// his relationships of type 7, 8 or 9; with none chosen, when he has no
// nation.
TQ_DECLARE_MATCHING_LINK_RULE(PERSON_NATIONALITY_FILTER_RULE, "pnfr")
// Holds when the person speaks the chosen language above level 0; never
// with none chosen.
TQ_DECLARE_MATCHING_LINK_RULE(PERSON_LANGUAGE_FILTER_RULE, "lafr")

// A money rule: the record's amount and the bounds are each rounded as the
// display currency shows them (small amounts), the bounds once per pass, so
// that a changed bound or display currency counts from the next pass on.
// Every bound is included.
// The value is chosen in a cash selection list over the rule's range and
// ladder of amounts.
struct CASH_RULE_FORM {
    uint32_t kind_tag;
    const char* subject;
    uint8_t default_comparison;
    int32_t minimum;                 // 'fmnv'
    int32_t maximum;                 // 'fmxv'
    int32_t lowest;                  // what the value widget offers
    int32_t highest;
    bool wages;                      // shown as weekly wages
    bool long_form;                  // the long money texts
    int8_t ladder;                   // the widget's ladder of amounts
};

class CASH_FILTER_RULE : public FILTER_COMPARE_RULE {
public:
    explicit CASH_FILTER_RULE(const CASH_RULE_FORM& form);
    ~CASH_FILTER_RULE() override;

    uint32_t get_kind_tag() const override { return form.kind_tag; }
    bool matches(const FILTERABLE& item, FILTER_CONTEXT& context) const override;
    STRING get_subject_text() const override;
    uint8_t get_comparison_mask() const override { return COMPARE_RANGE; }
    uint8_t get_value_kind() const override { return VALUE_OWN_WIDGET; }
    // The skin's "blue_cash_selection_list", else the cash selection list.
    const PERSISTENT_CLASS_INFO* get_value_widget_class() const override;
    // Range, forms and ladder; false for a widget that is no cash list.
    bool set_up_value_widget(WIDGET* widget) override;
    // "<%cash#1-short-roundsmall>" of the amount.
    STRING get_value_text(const TYPED_VALUE& value) const override;

protected:
    // The record's amount in the base currency; false when it has none.
    virtual bool amount_of(const DATABASE_RECORD& record, int32_t& amount) const = 0;

    const CASH_RULE_FORM& form;
};

class PERSON_WAGE_FILTER_RULE : public CASH_FILTER_RULE {
public:
    static constexpr uint32_t KIND_TAG = four_char_code("pwfr");
    PERSON_WAGE_FILTER_RULE();
    ~PERSON_WAGE_FILTER_RULE() override;

protected:
    bool amount_of(const DATABASE_RECORD& record, int32_t& amount) const override;
};
