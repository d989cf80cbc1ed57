#pragma once
#include "tqos/filters/filter_rule.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/text/string.h"

#include <cstdint>

class WIDGET; // the toolkit's, only passed through

// The comparisons: one bit of an 8-bit code. A rule holds exactly one and
// offers a set of them as a mask. Where they are listed for a user they
// come in the order of COMPARISON_ORDER.
enum COMPARISON : uint8_t {
    COMPARE_IS = 1,
    COMPARE_IS_NOT = 2,
    COMPARE_AT_LEAST = 4,
    COMPARE_AT_MOST = 8,
    COMPARE_BETWEEN = 16,
    COMPARE_STARTS_WITH = 32,
    COMPARE_ENDS_WITH = 64,
    COMPARE_CONTAINS = 128,
};
inline constexpr uint8_t COMPARISON_ORDER[] = { COMPARE_AT_LEAST, COMPARE_AT_MOST, COMPARE_BETWEEN, COMPARE_IS,
    COMPARE_IS_NOT, COMPARE_CONTAINS, COMPARE_STARTS_WITH, COMPARE_ENDS_WITH };
// The masks the rules offer.
inline constexpr uint8_t COMPARE_IS_OR_NOT = COMPARE_IS | COMPARE_IS_NOT;
inline constexpr uint8_t COMPARE_RANGE = COMPARE_AT_LEAST | COMPARE_AT_MOST | COMPARE_BETWEEN;

// The translated text of a comparison ("Is", "Is At Least" ...); empty for
// any other code.
STRING get_comparison_text(uint8_t comparison);

// Whether a value passes a range comparison: At Least the minimum, At Most
// the maximum, Between both, each bound included; Is the level. Any other
// comparison fails. Every number, money and capacity rule tests through it.
bool passes_range(uint8_t comparison, int64_t value, int64_t level, int64_t minimum, int64_t maximum);

// FILTER_COMPARE_RULE: the base of every rule that compares one property
// of an item with one or two chosen values. It keeps what the framework
// and the filter table need (enabled, visible, the comparison, the And/Or
// connector) and a property list holding the chosen values and whatever
// the value widget needs to offer them:
//
//   'flvl' long     the level: the value of Is and Is Not; a record rule's
//                   chosen record (by unique id, -1 none)
//   'fmnv' long     the minimum (At Least, Between)
//   'fmxv' long     the maximum (At Most, Between)
//   'minv' 'maxv'   the lowest and highest value the value widget offers
//   'allf'          handed to the number validator of an edit-box value
//   'itms' pointer  the value menu, answered by the concrete rules
//
// 'disa' and 'hidn' are answered from the enabled and visible flags.
//
// Stream form: u8 enabled, u8 comparison, u8 connector (1 And, 0 Or), then
// the property list. The visible flag is not stored: a rule read back is
// visible.
class FILTER_COMPARE_RULE : public FILTER_RULE {
public:
    static constexpr PROPERTY_CODE CODE_LEVEL = four_char_code("flvl");
    static constexpr PROPERTY_CODE CODE_MINIMUM = four_char_code("fmnv");
    static constexpr PROPERTY_CODE CODE_MAXIMUM = four_char_code("fmxv");
    static constexpr PROPERTY_CODE CODE_LOWEST_OFFERED = four_char_code("minv");
    static constexpr PROPERTY_CODE CODE_HIGHEST_OFFERED = four_char_code("maxv");
    static constexpr PROPERTY_CODE CODE_VALIDATOR_FLAGS = four_char_code("allf");
    static constexpr PROPERTY_CODE CODE_VALUE_MENU = four_char_code("itms");
    static constexpr PROPERTY_CODE CODE_DISABLED = four_char_code("disa");
    static constexpr PROPERTY_CODE CODE_HIDDEN = four_char_code("hidn");

    // How the filter table shows and edits the value.
    enum VALUE_KIND : uint8_t {
        VALUE_MENU_CHOICE = 0,  // a choice among the items of 'itms'
        VALUE_TYPED_TEXT = 1,   // text typed into an edit box
        VALUE_OWN_WIDGET = 2,   // a widget of the rule's own class
        VALUE_NUMBER_LIST = 3,  // a number chosen from 'itms', 'minv' ... 'maxv'
    };

    // Enabled, visible, And; an empty property list.
    explicit FILTER_COMPARE_RULE(uint8_t comparison);
    ~FILTER_COMPARE_RULE() override;

    [[nodiscard]] bool write(OUTPUT_STREAM& stream) const override;
    // A failed read leaves the rule as it was.
    [[nodiscard]] bool read(INPUT_STREAM& stream) override;
    // Enabled flag, comparison, connector and the whole property list; not
    // the visible flag.
    void copy_from(const FILTER_RULE& other) override;
    bool get_connector() const override { return connector != 0; }
    bool is_enabled() const override { return enabled != 0; }
    bool is_visible() const override { return visible != 0; }
    // 'disa' and 'hidn' always; any other code when the list holds it.
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    // 'disa' and 'hidn' set the flags; any other code is stored. True.
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;
    FILTER_COMPARE_RULE* as_compare_rule() override { return this; }

    // The text of the subject column ("Age", "Club" ...).
    virtual STRING get_subject_text() const = 0;
    virtual uint8_t get_comparison_mask() const = 0;
    virtual uint8_t get_value_kind() const = 0;
    // For value kind 2: the widget's class, its set-up and the text of a
    // value. Null, false and empty here.
    virtual const PERSISTENT_CLASS_INFO* get_value_widget_class() const;
    virtual bool set_up_value_widget(WIDGET* widget);
    virtual STRING get_value_text(const TYPED_VALUE& value) const;
    // The value of a property as the value widget of kind 2 shows it, and
    // back: the stored value itself here. A rule that stores its value in
    // another form than the widget offers it (a record kept by unique id,
    // picked by table index) translates.
    virtual TYPED_VALUE to_widget_value(PROPERTY_CODE code, const TYPED_VALUE& stored) const;
    virtual TYPED_VALUE from_widget_value(PROPERTY_CODE code, const TYPED_VALUE& shown) const;

    // "And" for 1, "Or" for any other connector, translated.
    static STRING get_connector_text(uint8_t connector);

    // The stored values, read as whole numbers (0 when absent).
    int32_t get_level() const { return properties.get(CODE_LEVEL).as_long(); }
    int32_t get_minimum() const { return properties.get(CODE_MINIMUM).as_long(); }
    int32_t get_maximum() const { return properties.get(CODE_MAXIMUM).as_long(); }
    const PROPERTY_VALUE_LIST& get_properties() const { return properties; }

    // The filter dialog writes these directly; a comparison is always one
    // the mask offers.
    uint8_t get_comparison() const { return comparison; }
    void set_comparison(uint8_t value) { comparison = value; }
    void set_connector(bool and_connector) { connector = and_connector ? 1 : 0; }
    void set_enabled(bool value) { enabled = value ? 1 : 0; }
    void set_visible(bool value) { visible = value ? 1 : 0; }

protected:
    // A long value in the list, as the constructors of the concrete rules
    // set their defaults.
    void set_number(PROPERTY_CODE code, int32_t value);

private:
    PROPERTY_VALUE_LIST properties;
    uint8_t enabled = 1;
    uint8_t visible = 1;
    uint8_t comparison;
    uint8_t connector = 1;
};
