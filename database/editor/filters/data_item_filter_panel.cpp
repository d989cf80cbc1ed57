/*
 * Lets the user set the value of two kinds of filter rule. The first panel keeps a record index
 * and a tick, and refresh redraws its child widgets from them. When the user changes the index,
 * the panel updates its own state first and then sends a copy of the stored selection event.
 * Picking a record takes two steps: the chooser opens a dialog with the panel as its target, and
 * the dialog's later reply or cancel message ends the pick. The second panel holds a pointer to
 * its rule and writes edits straight into it.
 */
#include "database/editor/filters/data_item_filter_panel.h"

#include "database/code/database_record.h"
#include "database/editor/dialogs/data_item_dialog.h"
#include "database/editor/filters/db_record_filter.h"
#include "database/editor/filters/rule_families.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "ui/controls/edit_box.h"

static constexpr PROPERTY_CODE LAYOUT_FILE = four_char_code("file");
static constexpr PROPERTY_CODE TEXT = four_char_code("text");
static constexpr PROPERTY_CODE HIDDEN = four_char_code("hidn");
static constexpr PROPERTY_CODE SELECTION = four_char_code("slct");
static constexpr PROPERTY_CODE TARGET_WIDGET = four_char_code("targ");
static constexpr PROPERTY_CODE DIALOG_CODE = four_char_code("dlog");
static constexpr PROPERTY_CODE ID = four_char_code("id  ");
static constexpr PROPERTY_CODE VALUE = four_char_code("valu");
static constexpr uint32_t CANCEL = four_char_code("canc");
static constexpr uint32_t INITIALISE = four_char_code("init");

// [SECTION] DATA_ITEM_FILTER_PANEL

DATA_ITEM_FILTER_PANEL::DATA_ITEM_FILTER_PANEL() = default;

TQ_DEFINE_WIDGET_CLASS(DATA_ITEM_FILTER_PANEL, CLASS_ID)

bool DATA_ITEM_FILTER_PANEL::get_property(PROPERTY_CODE code, TYPED_VALUE& out) const
{
    // The link answers for its own property first, so its code must differ from those in the
    // switch below.
    if (select_link.get_property(code, out))
        return true;
    switch (code) {
    case LAYOUT_FILE: out = TYPED_VALUE("data item filter"); return true;
    case RULE_CODE: out = TYPED_VALUE(static_cast<const void*>(rule)); return true;
    case VALUE_CODE: out = TYPED_VALUE(value); return true;
    }
    return CONTAINER::get_property(code, out);
}

bool DATA_ITEM_FILTER_PANEL::set_property(PROPERTY_CODE code, const TYPED_VALUE& given)
{
    if (select_link.set_property(code, given))
        return true;
    switch (code) {
    case RULE_CODE: {
        // The pointer is a filter rule's; any other kind of rule is none.
        auto* any = static_cast<FILTER_RULE*>(given.as_pointer());
        // Changing the rule does not redraw the name. Set the rule before the value, or call
        // refresh afterwards; otherwise the text still shows what the previous rule gave.
        rule = dynamic_cast<DATA_ITEM_FILTER_RULE*>(any);
        return true;
    }
    case LIST_CODE: list = static_cast<DATA_ITEM_LIST*>(given.as_pointer()); return true;
    case VALUE_CODE:
        value = given.as_long();
        // Any index other than -1 also ticks the box, so setting 7 shows the chooser and setting
        // -1 hides it.
        picked = value != -1;
        refresh();
        return true;
    }
    return CONTAINER::set_property(code, given);
}

void DATA_ITEM_FILTER_PANEL::refresh()
{
    WIDGET* text = name_text.find(*this);
    WIDGET* button = chooser.find(*this);
    WIDGET* box = picked_box.find(*this);
    // The children come from the layout, so nothing is drawn until all three can be found;
    // INITIALISE calls refresh again.
    if (!text || !button || !box)
        return;
    button->set_property(HIDDEN, TYPED_VALUE(!picked));
    box->set_property(VALUE, TYPED_VALUE(picked));
    STRING name;
    // An index without a rule reads "Not Set", while an index for which the rule has no record
    // leaves the name blank.
    if (value >= 0 && rule) {
        if (const DATABASE_RECORD* record = rule->get_record(value))
            record->render(name, "short");
    } else {
        name.assign_translated("Not Set");
    }
    text->set_property(TEXT, TYPED_VALUE(name));
}

void DATA_ITEM_FILTER_PANEL::send_selection()
{
    const EVENT* stored = select_link.get_event();
    if (!stored)
        return;
    // The link's event is a template for later sends, so the selection and target go into a copy.
    EVENT sent(*stored);
    sent.set(SELECTION, TYPED_VALUE(value));
    // The cast to WIDGET before the void pointer matters: a receiver can cast back only to the
    // type that went in, as take_answer does with the dialog pointer.
    sent.set(TARGET_WIDGET, TYPED_VALUE(static_cast<const void*>(static_cast<WIDGET*>(this))));
    send_event_to_target(sent);
}

void DATA_ITEM_FILTER_PANEL::release_chooser()
{
    if (WIDGET* button = chooser.find(*this))
        button->set_property(SELECTION, TYPED_VALUE(false));
}

bool DATA_ITEM_FILTER_PANEL::take_answer(const EVENT& event)
{
    const TYPED_VALUE* from = event.find(DIALOG_CODE);
    auto* dialog = from ? dynamic_cast<DATA_ITEM_DIALOG*>(static_cast<WIDGET*>(from->as_pointer())) : nullptr;
    if (!dialog)
        return false;
    TYPED_LIST selection;
    dialog->get_selection(selection);
    // The picker must return exactly one record; an empty or multiple selection leaves the value
    // as it was.
    if (selection.get_count() != 1)
        return false;
    value = selection.value_at(0).as_property_list().get(ID).as_long();
    // The new value is stored before these calls because both read it.
    refresh();
    send_selection();
    release_chooser();
    return true;
}

bool DATA_ITEM_FILTER_PANEL::handle_message(uint32_t id, EVENT& event)
{
    switch (id) {
    case INITIALISE:
        refresh();
        return CONTAINER::handle_message(id, event);
    case PICKED_BOX: {
        const bool ticked = event.get(VALUE).as_bool();
        // Unticking clears the value and reports -1. Ticking reports nothing, as no record is
        // chosen yet: the value stays -1, the chooser appears beside "Not Set", and take_answer
        // sends the event once a record is picked.
        if (!ticked) {
            value = -1;
            send_selection();
        }
        picked = ticked;
        refresh();
        return true;
    }
    case CHOOSER: {
        // Without a choice list the picker would be made but not shown.
        if (!list)
            return false;
        DATA_ITEM_DIALOG* dialog = open_data_item_dialog(list);
        if (!dialog)
            return false;
        // Makes the panel the receiver of the dialog's events, which is how REPLY and CANCEL reach
        // this method.
        dialog->set_property(EVENT::CODE_TARGET, TYPED_VALUE(static_cast<const void*>(static_cast<WIDGET*>(this))));
        return true;
    }
    case DATA_ITEM_DIALOG::REPLY: return take_answer(event);
    case CANCEL: release_chooser(); return true;
    }
    return CONTAINER::handle_message(id, event);
}

// [SECTION] DB_RECORD_NAME_FILTER_PANEL

DB_RECORD_NAME_FILTER_PANEL::DB_RECORD_NAME_FILTER_PANEL() = default;

TQ_DEFINE_WIDGET_CLASS(DB_RECORD_NAME_FILTER_PANEL, CLASS_ID)

EDIT_BOX* DB_RECORD_NAME_FILTER_PANEL::get_name_box()
{
    return name_box.find(*this);
}

WIDGET* DB_RECORD_NAME_FILTER_PANEL::get_case_box()
{
    return case_box.find(*this);
}

bool DB_RECORD_NAME_FILTER_PANEL::get_property(PROPERTY_CODE code, TYPED_VALUE& out) const
{
    if (code == LAYOUT_FILE) {
        out = TYPED_VALUE("db record name filter");
        return true;
    }
    return CONTAINER::get_property(code, out);
}

bool DB_RECORD_NAME_FILTER_PANEL::set_property(PROPERTY_CODE code, const TYPED_VALUE& given)
{
    if (code == VALUE) {
        // The pointer must have been stored as a FILTER_RULE pointer, as the rule's add_widgets
        // does; a rule of another class becomes null.
        auto* any = static_cast<FILTER_RULE*>(given.as_pointer());
        set_rule(dynamic_cast<DB_RECORD_NAME_FILTER_RULE*>(any));
        return true;
    }
    return CONTAINER::set_property(code, given);
}

void DB_RECORD_NAME_FILTER_PANEL::set_rule(DB_RECORD_NAME_FILTER_RULE* new_rule)
{
    if (new_rule == rule)
        return;
    rule = new_rule;
    if (EDIT_BOX* box = get_name_box()) {
        if (rule) {
            box->enable();
            box->set_property(TEXT, TYPED_VALUE(rule->get_text()));
        } else {
            // Without a rule the box is disabled but keeps its old text, and the case box keeps
            // its tick.
            box->disable();
        }
    }
    if (WIDGET* box = get_case_box(); box && rule)
        box->set_property(VALUE, TYPED_VALUE(rule->is_case_sensitive()));
}

bool DB_RECORD_NAME_FILTER_PANEL::handle_message(uint32_t id, EVENT& event)
{
    switch (id) {
    case NAME_BOX:
        if (rule)
            rule->set_text(event.get(TEXT).as_string());
        return true;
    case CASE_BOX:
        if (rule)
            rule->set_case_sensitive(event.get(VALUE).as_bool());
        return true;
    }
    return CONTAINER::handle_message(id, event);
}
