#pragma once
#include "tqos/filters/forward.h"
#include "tqos/properties/four_char_code.h"
#include "ui/widgets/container.h"

#include <cstdint>

class POPUP_BUTTON;
class TABLE;

// FILTER_PANEL ('filp', layout "filter"): shows one filter in place and
// lets the user change its rules. The title box 'flin' reads "Filters" or
// "Filter: " and the name; the simple rules put their own panels into
// 'smpl', every other rule gets a row of the rules table 'rtbl' whose 'id  '
// is the rule's index in the filter. 'addr' adds a rule of the chosen kind
// (with the item's 'flpr' properties), 'delr' deletes the selected rows'
// rules, 'selr' selects every row. The editing controls ('addr', 'delr',
// 'selr', 'rmod', 'titl') show while the filter has rules other than
// simple ones, and are enabled only for an editable filter.
//
// The panel neither applies the filter nor marks it modified: after every
// change it sends 'filu' to its parent with 'filt' (the filter) and 'rule'
// (the rule concerned, or null). The filter comes from the property 'filt'
// or from the screen's global 'filt'; the panel never owns it.
class FILTER_PANEL : public CONTAINER {
public:
    static constexpr uint32_t CLASS_ID = four_char_code("filp");
    static constexpr PROPERTY_CODE FILTER_CODE = four_char_code("filt");
    static constexpr PROPERTY_CODE RULE_CODE = four_char_code("rule");
    static constexpr uint32_t FILTER_UPDATED = four_char_code("filu");
    static constexpr uint32_t TITLE_BOX = four_char_code("flin");
    static constexpr uint32_t TITLE = four_char_code("titl");
    static constexpr uint32_t SIMPLE_RULES = four_char_code("smpl");
    static constexpr uint32_t RULES_TABLE = four_char_code("rtbl");
    static constexpr uint32_t ADD_RULE = four_char_code("addr");
    static constexpr uint32_t RULE_MODE = four_char_code("rmod");
    static constexpr uint32_t DELETE_RULES = four_char_code("delr");
    static constexpr uint32_t SELECT_RULES = four_char_code("selr");
    static constexpr uint32_t ROWS_SELECTED = four_char_code("sldr");

    FILTER_PANEL();
    ~FILTER_PANEL() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }

    bool handle_message(uint32_t id, EVENT& event) override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;
    // Takes the screen's global 'filt' when the event says the globals
    // changed ('filt' or 'allg'); true.
    virtual bool set_data(EVENT& event);

    FILTER* get_filter() const { return filter; }

    void refresh_title();
    void fill_rule_menu();
    void rebuild_rules();
    void update_buttons();
    void send_filter_update(FILTER_RULE* rule);
    bool delete_selected_rules();

private:
    void take_filter(FILTER* new_filter);
    bool add_rule(const EVENT& event);
    WIDGET* child(uint32_t id, WIDGET*& cached, bool& looked_up);
    CONTAINER* get_title_box();
    CONTAINER* get_simple_rules();
    TABLE* get_rules_table();
    POPUP_BUTTON* get_add_menu();
    POPUP_BUTTON* get_rule_mode();

    FILTER* filter = nullptr;
    WIDGET* title_box = nullptr;
    WIDGET* title = nullptr;
    WIDGET* simple_rules = nullptr;
    WIDGET* rules_table = nullptr;
    WIDGET* add_menu = nullptr;
    WIDGET* rule_mode = nullptr;
    WIDGET* delete_button = nullptr;
    WIDGET* select_button = nullptr;
    bool title_box_looked_up = false;
    bool title_looked_up = false;
    bool simple_rules_looked_up = false;
    bool rules_table_looked_up = false;
    bool add_menu_looked_up = false;
    bool rule_mode_looked_up = false;
    bool delete_button_looked_up = false;
    bool select_button_looked_up = false;
};
