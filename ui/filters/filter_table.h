#pragma once
#include "tqos/filters/forward.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/typed_value.h"
#include "tqos/text/string.h"
#include "ui/controls/table.h"

#include <cstdint>

class POPUP_BUTTON;

// FILTER_TABLE ('fltb', layout "filter table"): the rows in which a filter
// dialog shows and edits the rules of one filter. One row per visible
// compare rule: enable box 'enab', connector 'oprt', subject 'rlty',
// comparison 'cmty', the value cells 'val1' 'andc' 'val2' (adjacent, in
// that order), delete 'rmrl' and insert 'inrl'; a filter without compare
// rules shows one placeholder row through which the first condition is
// added. Columns the layout lacks are simply not filled.
//
// The table keeps nothing of the filter: every edit leaves as an event to
// its parent carrying 'indx', the rule's index in the filter (-1 for the
// placeholder row), and the parent changes the filter and rebuilds:
//
//   'sten' enable box clicked ('valu')    'stop' connector chosen
//   'strt' subject chosen (the item)      'stcf' comparison chosen
//   'stvl' value set ('fvpr' the value property: 'flvl', 'fmnv', 'fmxv')
//   'rmrl' "Del" clicked                  'inrl' "Add" item chosen
//
// Skin properties: "show_enabled_column" 'senc' (1), "allow_filter_editing"
// 'alfe' (1: widgets, 0: labels, no insert and delete columns and no
// placeholder), "show_compare_rules" 'shcr' (1) and "show_all_rules" 'shar'
// (0): compare rules are shown unless 'shcr' is 0, the other rules when
// 'shcr' is 0 or 'shar' is 1, each in a row of its own after the compare
// rules. 'row1' and 'row2' are the two row appearances: a run of rules
// joined by Or shares one, and it changes at every And.
class FILTER_TABLE : public TABLE {
public:
    static constexpr uint32_t CLASS_ID = four_char_code("fltb");
    static constexpr PROPERTY_CODE SHOW_ENABLED_COLUMN = four_char_code("senc");
    static constexpr PROPERTY_CODE ALLOW_FILTER_EDITING = four_char_code("alfe");
    static constexpr PROPERTY_CODE SHOW_COMPARE_RULES = four_char_code("shcr");
    static constexpr PROPERTY_CODE SHOW_ALL_RULES = four_char_code("shar");
    static constexpr PROPERTY_CODE FIRST_ROW_LOOK = four_char_code("row1");
    static constexpr PROPERTY_CODE SECOND_ROW_LOOK = four_char_code("row2");

    // The columns.
    static constexpr uint32_t ENABLED_COLUMN = four_char_code("enab");
    static constexpr uint32_t CONNECTOR_COLUMN = four_char_code("oprt");
    static constexpr uint32_t SUBJECT_COLUMN = four_char_code("rlty");
    static constexpr uint32_t COMPARISON_COLUMN = four_char_code("cmty");
    static constexpr uint32_t FIRST_VALUE_COLUMN = four_char_code("val1");
    static constexpr uint32_t VALUE_JOIN_COLUMN = four_char_code("andc");
    static constexpr uint32_t SECOND_VALUE_COLUMN = four_char_code("val2");
    static constexpr uint32_t DELETE_COLUMN = four_char_code("rmrl");
    static constexpr uint32_t INSERT_COLUMN = four_char_code("inrl");

    // The events.
    static constexpr uint32_t SET_ENABLED = four_char_code("sten");
    static constexpr uint32_t SET_CONNECTOR = four_char_code("stop");
    static constexpr uint32_t SET_KIND = four_char_code("strt");
    static constexpr uint32_t SET_COMPARISON = four_char_code("stcf");
    static constexpr uint32_t SET_VALUE = four_char_code("stvl");
    static constexpr uint32_t REMOVE_RULE = four_char_code("rmrl");
    static constexpr uint32_t INSERT_RULE = four_char_code("inrl");
    static constexpr PROPERTY_CODE RULE_INDEX = four_char_code("indx");
    static constexpr PROPERTY_CODE VALUE_PROPERTY = four_char_code("fvpr");

    FILTER_TABLE();
    ~FILTER_TABLE() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
    static void register_property_names();

    bool handle_message(uint32_t id, EVENT& event) override;
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    // Every row again from the filter (null: no rows), keeping the scroll
    // position and the selection.
    void build_rows(FILTER* filter);

    // The translated comparison text; empty for a code that is not one.
    static STRING get_comparison_text(uint8_t code);
    // One item per comparison of the mask, in the order At Least, At Most,
    // Between, Is, Is Not, Contains, Starts With, Ends With; the code is
    // the item's id.
    static void fill_comparison_menu(POPUP_BUTTON* popup, uint8_t mask);

private:
    struct COLUMNS;

    void build_compare_rows(FILTER& filter, const COLUMNS& columns, int32_t& row);
    void build_other_rows(FILTER& filter, int32_t& row);
    void build_rule_row(
        FILTER& filter, const COLUMNS& columns, int32_t row, int32_t index, FILTER_COMPARE_RULE* rule);
    void create_value_cells(int32_t column, int32_t row, int32_t index, FILTER_COMPARE_RULE* rule);
    void create_value_cell(
        int32_t column, int32_t row, int32_t index, FILTER_COMPARE_RULE* rule, PROPERTY_CODE code, int32_t span);
    // A cell widget of a class the registry knows by name; null (the cell
    // stays empty) for one it does not.
    WIDGET* create_named_cell(int32_t column, int32_t row, const char* class_name, const PROPERTY_VALUE_LIST& properties);
    WIDGET* create_label_cell(int32_t column, int32_t row, const STRING& text, int32_t span);

    bool show_enabled_column = true;
    bool allow_filter_editing = true;
    bool show_compare_rules = true;
    bool show_all_rules = false;
    TYPED_VALUE first_row_look;
    TYPED_VALUE second_row_look;
};
