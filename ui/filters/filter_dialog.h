#pragma once
#include "tqos/filters/forward.h"
#include "tqos/properties/four_char_code.h"
#include "ui/dialogs/dialog.h"

#include <cstdint>

class FILTER_TABLE;
class MENU_ITEM_SOURCE;
class POPUP_BUTTON;

// FILTER_DIALOG ('fldg', layout "filter dialog", 850 x 400, OK and
// Cancel): edits the rules of one filter, given as a pointer in 'filt'.
// The dialog owns that filter (a working copy) and deletes it with itself,
// so Cancel throws the copy away; whoever receives the confirming reply
// reads the copy then. Apply ('oknv') sends the confirming reply and keeps
// the dialog open.
//
// The rule tables 'fcrt' and 'fort' (FILTER_TABLE) send every edit as an
// event; the dialog applies it to the filter, marks the filter modified and
// rebuilds both tables. 'clea' leaves only the rules that are not compare
// rules, their values cleared. The import pop-up 'impo' offers the filters
// of an import list (set_import_list); choosing one hands it to the
// filter's import hook.
//
// "always_add_all_rules" ('aaar'): the filter is given one rule of every
// kind its rule menu offers, the new ones disabled, in menu order.
class FILTER_DIALOG : public DIALOG {
public:
    static constexpr uint32_t CLASS_ID = four_char_code("fldg");
    static constexpr PROPERTY_CODE FILTER_CODE = four_char_code("filt");
    static constexpr PROPERTY_CODE ALWAYS_ADD_ALL_RULES = four_char_code("aaar");
    static constexpr uint32_t FIRST_TABLE = four_char_code("fcrt");
    static constexpr uint32_t SECOND_TABLE = four_char_code("fort");
    static constexpr uint32_t IMPORT_MENU = four_char_code("impo");
    static constexpr uint32_t CLEAR_RULES = four_char_code("clea");
    static constexpr uint32_t APPLY = four_char_code("oknv");

    FILTER_DIALOG();
    // The filter and the import list go with the dialog.
    ~FILTER_DIALOG() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
    static void register_property_names();

    bool handle_message(uint32_t id, EVENT& event) override;
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    FILTER* get_filter() const { return filter; }
    // Keeps the filter (the one held before is not deleted); with
    // "always_add_all_rules", gives it a rule of every offered kind. The
    // tables are not rebuilt.
    virtual void set_filter(FILTER* new_filter);
    // The first rule of the kind; the properties play no part.
    virtual FILTER_RULE* find_rule(FILTER* in, uint32_t kind_tag, const PROPERTY_VALUE_LIST& properties);
    // Whether a rule added by "always_add_all_rules" shows: every rule does.
    virtual bool show_rule(FILTER_RULE* rule);

    // The dialog owns the list from then on; the one held before is
    // deleted. The import menu is filled again.
    void set_import_list(FILTER_LIST* list);
    FILTER_LIST* get_import_list() const { return import_list; }

    // Rebuilds both tables from the filter; after an insertion at the end
    // the first table scrolls to its last row.
    void refresh_tables();
    void fill_import_menu();

protected:
    // Marks the filter modified and rebuilds the tables.
    void filter_changed();
    FILTER_TABLE* get_first_table();
    FILTER_TABLE* get_second_table();
    POPUP_BUTTON* get_import_menu();

private:
    // `changed_filter`: the filter was changed, marked and the tables
    // rebuilt.
    bool set_rule_kind(EVENT& event, bool& changed_filter);
    bool insert_rule(EVENT& event);
    bool set_rule_value(EVENT& event);
    FILTER_COMPARE_RULE* compare_rule_at(const EVENT& event) const;
    bool import_filter(const EVENT& event);
    bool apply();
    void add_all_rules(MENU_ITEM_SOURCE* menu);

    FILTER* filter = nullptr;
    FILTER_LIST* import_list = nullptr;
    bool scroll_to_end = false;
    bool always_add_all_rules = false;
    FILTER_TABLE* first_table = nullptr;
    FILTER_TABLE* second_table = nullptr;
    POPUP_BUTTON* import_menu = nullptr;
    bool first_table_looked_up = false;
    bool second_table_looked_up = false;
    bool import_menu_looked_up = false;
};
