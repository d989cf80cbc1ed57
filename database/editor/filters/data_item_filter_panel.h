#pragma once
#include "database/editor/panel_framework/layout_child.h"
#include "database/editor/widget_class.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/property_link.h"
#include "ui/widgets/container.h"

#include <cstdint>

class DATA_ITEM_FILTER_RULE;
class DATA_ITEM_LIST;
class DB_RECORD_NAME_FILTER_RULE;
class EDIT_BOX;

// DATA_ITEM_FILTER_PANEL ('difp', layout "data item filter"): the value
// cell of a record rule in the filter table. The box 'daiv' says whether a
// record is picked, 'dait' shows the picked record's short name or "Not
// Set", and the chooser 'diob' (shown while the box is ticked) opens the
// record picker on the choice list 'itms'.
//
// 'valu' is the picked record's index in the rule's table, -1 for none.
// Each change of it sends the stored selection event 'sele' with 'slct' =
// the value and 'targ' = the panel. 'flrl' is the rule whose records are
// shown (any other kind of rule counts as none).
class DATA_ITEM_FILTER_PANEL : public CONTAINER {
public:
    static constexpr uint32_t CLASS_ID = four_char_code("difp");
    static constexpr PROPERTY_CODE RULE_CODE = four_char_code("flrl");
    static constexpr PROPERTY_CODE LIST_CODE = four_char_code("itms");
    static constexpr PROPERTY_CODE VALUE_CODE = four_char_code("valu");
    static constexpr uint32_t PICKED_BOX = four_char_code("daiv");
    static constexpr uint32_t NAME_TEXT = four_char_code("dait");
    static constexpr uint32_t CHOOSER = four_char_code("diob");

    TQ_WIDGET_CLASS(DATA_ITEM_FILTER_PANEL)

    bool handle_message(uint32_t id, EVENT& event) override;
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    void refresh();
    int32_t get_value() const { return value; }

private:
    void send_selection();
    void release_chooser();
    bool take_answer(const EVENT& event);

    LAYOUT_CHILD<> picked_box { PICKED_BOX, LAYOUT_DEPTH::ANY_DEPTH };
    LAYOUT_CHILD<> name_text { NAME_TEXT, LAYOUT_DEPTH::ANY_DEPTH };
    LAYOUT_CHILD<> chooser { CHOOSER, LAYOUT_DEPTH::ANY_DEPTH };
    EVENT_LINK select_link { EVENT_LINK::SELECT };
    DATA_ITEM_LIST* list = nullptr;
    int32_t value = -1;
    bool picked = false;
    DATA_ITEM_FILTER_RULE* rule = nullptr;
};

// DB_RECORD_NAME_FILTER_PANEL ('rnfp', layout "db record name filter"):
// edits a record filter's name rule in place: the edit box 'name' holds
// its text, the box 'case' its case-sensitive flag, and both write straight
// into the rule ('valu', a pointer to the rule). It sends nothing of its
// own; whoever shows the filter applies it when it next filters.
class DB_RECORD_NAME_FILTER_PANEL : public CONTAINER {
public:
    static constexpr uint32_t CLASS_ID = four_char_code("rnfp");
    static constexpr uint32_t NAME_BOX = four_char_code("name");
    static constexpr uint32_t CASE_BOX = four_char_code("case");

    TQ_WIDGET_CLASS(DB_RECORD_NAME_FILTER_PANEL)

    bool handle_message(uint32_t id, EVENT& event) override;
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    // Shows the rule; the same rule again changes nothing.
    void set_rule(DB_RECORD_NAME_FILTER_RULE* new_rule);
    DB_RECORD_NAME_FILTER_RULE* get_rule() const { return rule; }

private:
    EDIT_BOX* get_name_box();
    WIDGET* get_case_box();

    DB_RECORD_NAME_FILTER_RULE* rule = nullptr;
    LAYOUT_CHILD<EDIT_BOX> name_box { NAME_BOX, LAYOUT_DEPTH::ANY_DEPTH };
    LAYOUT_CHILD<> case_box { CASE_BOX, LAYOUT_DEPTH::ANY_DEPTH };
};
