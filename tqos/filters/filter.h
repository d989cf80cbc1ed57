#pragma once
#include "tqos/filters/filter_rule.h"
#include "tqos/filters/forward.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/persistent.h"
#include "tqos/text/string.h"

#include <cstdint>

class MENU_ITEM_SOURCE; // the toolkit's, only passed through

// FILTER: a named, ordered list of rules that decides, one item at a time,
// whether the item passes. A record list hands every record to the filter
// of its list, a file dialog every entry of its folder. A filter never
// knows the concrete rule classes: each filter class makes its rules from
// their kind tags (create_rule) and offers the ones a user may add
// (build_rule_menu).
//
// How the rules combine (combine mode 1, every filter the program makes):
// the rules form groups. A group starts at an enabled rule and, when that
// is a compare rule, takes in the following rules up to the next enabled
// rule whose connector is And; disabled rules belong to no group, and any
// other rule is a group of its own. A group passes when one of its rules
// does, the item when every group does: Or binds more tightly than And, so
// A And B Or C And D is A and (B or C) and D. Groups are tested in order
// and the first that fails ends the test; inside a group a later Or rule
// is tested only while the group has not passed. With any other combine
// mode the item passes when any rule passes, enabled or not. A filter
// without rules, or whose rules are all disabled, passes every item.
//
// Stream form (write and read), in the stream's byte order:
//   name (STRING), description (STRING), u8 flags, u32 0xFFFFFFFF marker,
//   u8 combine mode, u32 rule count, then per rule its u32 kind tag and its
//   own form.
// The older form lacks the marker and the combine mode: the rule count
// follows the flags, and a read keeps the combine mode the filter had.
class FILTER : public PROPERTIED, public PERSISTENT {
public:
    // The flags byte.
    static constexpr uint8_t EDITABLE = 0x01;
    static constexpr uint8_t MODIFIED = 0x02;
    // The combine mode of every filter the program makes.
    static constexpr uint8_t COMBINE_BY_CONNECTORS = 1;
    enum class EDITING : uint8_t { FIXED = 0, EDITABLE = 1 };

    static constexpr uint32_t FORM_MARKER = 0xFFFFFFFF;
    static constexpr uint32_t BASE_KIND = four_char_code("filt");

    // The property form.
    static constexpr PROPERTY_CODE CODE_NAME = four_char_code("name");
    static constexpr PROPERTY_CODE CODE_DESCRIPTION = four_char_code("desc");
    static constexpr PROPERTY_CODE CODE_FLAGS = four_char_code("flag");
    static constexpr PROPERTY_CODE CODE_RULES = four_char_code("rule");
    static constexpr PROPERTY_CODE CODE_COMBINE_MODE = four_char_code("oper");
    static constexpr PROPERTY_CODE CODE_PERSISTENT_PROPERTIES = four_char_code("pspr");
    // An entry of the 'rule' list: the rule's kind tag and its 'flrl'.
    static constexpr PROPERTY_CODE CODE_RULE_KIND = four_char_code("flri");
    static constexpr PROPERTY_CODE CODE_RULE_VALUE = four_char_code("flrl");

    FILTER(const STRING& name, uint8_t combine_mode, EDITING editing);
    // Deletes every rule.
    ~FILTER() override;

    // [SECTION] Properties
    //
    //   'name' string   'desc' string   'flag' unsigned, the flags byte
    //   'oper' unsigned, the combine mode
    //   'rule' typed list of {'flri' kind tag, 'flrl' the rule's 'flrl'}:
    //          getting leaves out the rules without a 'flrl'; setting adds
    //          rules after the present ones (through add_rule) and stops
    //          with false at a kind the filter cannot make
    //   'pspr' the five codes above as unsigned values, not settable
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    // [SECTION] The filter interface
    virtual STRING get_name() const;
    // True when the filter has rules and all of them are simple rules.
    virtual bool all_rules_flagged() const;
    // Whether the modified flag (bit 1) is set.
    virtual bool has_flag_2() const;
    // The kind of item the filter is made for ('pers', 'dbrc', 'ffsd' ...).
    virtual uint32_t get_kind_tag() const = 0;
    // Null outside the list, after the bounds report.
    virtual FILTER_RULE* get_rule(int32_t index) const;
    virtual bool matches(const FILTERABLE& item, FILTER_CONTEXT& context) const;
    // The filter owns the rule from then on; appended (a filter class may
    // place it elsewhere).
    virtual void add_rule(FILTER_RULE* rule);
    // Replaces the rule at an index within the list and deletes the one
    // that was there; an index outside the list deletes the new rule.
    virtual void set_rule(FILTER_RULE* rule, int32_t index);
    // Later rules move up; an index outside 0 ... count deletes the rule.
    virtual void insert_rule(FILTER_RULE* rule, int32_t index);
    // The rule found by identity, as remove_rule_at; nothing for a rule the
    // filter does not hold.
    virtual void remove_rule(FILTER_RULE* rule, bool delete_rule);
    // The others keep their order.
    virtual void remove_rule_at(int32_t index, bool delete_rule);
    virtual int32_t get_rule_count() const;
    // The enabled rules; with `compare_only`, only the compare rules.
    virtual int32_t count_enabled_rules(bool compare_only) const;
    // Without `keep_other_rules` every rule goes and the storage is freed.
    // With it, the compare rules go and each other rule is asked to clear
    // its value ('valu' false), which the simple rules ignore.
    virtual void reset_rules(bool keep_other_rules);
    // The filter dialog's import: the name and the rules of a filter of the
    // same class (a saved filter); the flags and the description stay. A
    // filter of another class changes nothing.
    virtual void import_from(FILTER* other);
    // A new rule of that kind, which the caller owns; null for a kind the
    // filter has no rule of.
    virtual FILTER_RULE* create_rule(uint32_t kind_tag) = 0;
    // The rules a user may add: items with 'text', 'id  ' the kind tag and
    // optionally 'flpr', properties to set on the new rule. Null when the
    // filter offers none; the filter keeps the menu.
    virtual MENU_ITEM_SOURCE* build_rule_menu() = 0;
    virtual void set_name(const STRING& new_name);
    // Appends the five persistent property codes; true.
    virtual bool get_property_codes(TYPED_LIST& codes) const;
    // Between filters of one class: name, description, flags and the rules
    // (each made again from its kind tag and copied), not the combine mode.
    // The rules are appended as they come, so a record filter's trailing
    // name rule stays last.
    virtual void copy_from(const FILTER& other);

    // [SECTION] Stream form
    [[nodiscard]] bool write(OUTPUT_STREAM& stream) const override;
    // As read_checked without a report.
    [[nodiscard]] bool read(INPUT_STREAM& stream) override;
    // Reads the whole form before it changes anything: a damaged form (a
    // failed read, a rule count larger than the rest of the stream can
    // hold, a rule kind this filter cannot make, a rule whose body does
    // not read) answers false, says where in `error` when given, and leaves
    // the filter as it was.
    [[nodiscard]] bool read_checked(INPUT_STREAM& stream, FILTER_READ_ERROR* error);

    // [SECTION] Direct access
    // The first rule with the kind tag, in list order, or null.
    FILTER_RULE* find_rule(uint32_t kind_tag) const;
    const STRING& get_description() const { return description; }
    void set_description(const STRING& text) { description = text; }
    uint8_t get_flags() const { return flags; }
    void set_flags(uint8_t value) { flags = value; }
    bool is_editable() const { return (flags & EDITABLE) != 0; }
    uint8_t get_combine_mode() const { return combine_mode; }
    void set_combine_mode(uint8_t mode) { combine_mode = mode; }

protected:
    // For the filter classes that place rules themselves.
    FILTER_RULE_LIST& get_rules() { return rules; }
    const FILTER_RULE_LIST& get_rules() const { return rules; }

private:
    bool matches_any_rule(const FILTERABLE& item, FILTER_CONTEXT& context) const;

    STRING name;
    STRING description;
    uint8_t flags;
    uint8_t combine_mode;
    FILTER_RULE_LIST rules;
};
