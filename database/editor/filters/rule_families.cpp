/*
 * Turns each family's settings into a yes or no for one record, and into the menus, labels and
 * choosers that edit them. In each family matches() takes the record out of the item, asks a
 * virtual hook (value_of, test or record_matches) for the fact, and applies the comparison last.
 * Record rules store a unique id and translate it to a table index only for the chooser. Number,
 * choice and link rules hold their form by reference, so a form must outlive its rules.
 */
#include "database/editor/filters/rule_families.h"

#include "database/code/database.h"
#include "database/code/database_record.h"
#include "database/code/database_table.h"
#include "database/editor/database_editor.h"
#include "database/editor/editor_messages.h"
#include "database/editor/filters/data_item_filter_panel.h"
#include "database/editor/filters/db_record_filter.h"
#include "tqos/properties/typed_value.h"
#include "ui/controls/label.h"
#include "ui/controls/menu_item.h"
#include "ui/widgets/widget.h"

namespace {

constexpr PROPERTY_CODE TEXT = four_char_code("text");

TYPED_VALUE menu_value(MENU_ITEM_SOURCE* menu)
{
    // The type is lost here, so a reader must cast back to exactly MENU_ITEM_SOURCE*.
    return TYPED_VALUE(static_cast<const void*>(menu));
}

DATABASE_TABLE_BASE* table_of(int32_t record_type)
{
    // A negative record type and a missing database both end in null, so callers have one case to
    // test.
    DATABASE* database = record_type >= 0 ? get_database() : nullptr;
    return database ? database->get_table(record_type) : nullptr;
}

} // namespace

MENU_ITEM_SOURCE* make_number_menu(const int32_t* values, int32_t count)
{
    auto* menu = new MENU_ITEM_SOURCE;
    menu->add_reference();
    for (int32_t i = 0; i < count; ++i) {
        STRING text;
        text.assign_translated("<%number#1>");
        text.substitute_number(1, values[i]);
        // The cast keeps negative values usable: -1 goes in as 4294967295 and is -1 again as an
        // int32_t.
        menu->add_item(text, uint32_t(values[i]));
    }
    return menu;
}

// [SECTION] NUMBER_FILTER_RULE

NUMBER_FILTER_RULE::NUMBER_FILTER_RULE(const NUMBER_RULE_FORM& form) :
    FILTER_COMPARE_RULE(form.default_comparison), form(form)
{
    // Starting values only: matches() reads the bounds from the rule, so editing one rule leaves
    // the shared form alone. The lowest and highest offered take no part in matching.
    set_number(CODE_MINIMUM, form.minimum);
    set_number(CODE_MAXIMUM, form.maximum);
    set_number(CODE_LOWEST_OFFERED, form.lowest);
    set_number(CODE_HIGHEST_OFFERED, form.highest);
}

NUMBER_FILTER_RULE::~NUMBER_FILTER_RULE() = default;

bool NUMBER_FILTER_RULE::matches(const FILTERABLE& item, FILTER_CONTEXT& context) const
{
    const DATABASE_RECORD* record = filter_item_record(item);
    int64_t value = 0;
    if (!record || !value_of(*record, context, value))
        return false;
    return passes_range(get_comparison(), value, get_level(), get_minimum(), get_maximum());
}

bool NUMBER_FILTER_RULE::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    if (code != CODE_VALUE_MENU)
        return FILTER_COMPARE_RULE::get_property(code, value);
    const int32_t* values = nullptr;
    int32_t count = 0;
    // The array is borrowed just until make_number_menu returns. An override may hand out its own
    // values, but not a local array, which would be gone before it is read.
    get_menu_values(values, count);
    value = menu_value(make_number_menu(values, count));
    return true;
}

void NUMBER_FILTER_RULE::get_menu_values(const int32_t*& values, int32_t& count) const
{
    values = form.menu;
    count = form.menu_count;
}

STRING NUMBER_FILTER_RULE::get_subject_text() const
{
    return translated_text(form.subject);
}

// [SECTION] CHOICE_FILTER_RULE

CHOICE_FILTER_RULE::CHOICE_FILTER_RULE(const CHOICE_RULE_FORM& form) :
    FILTER_COMPARE_RULE(form.default_comparison), form(form)
{
    set_number(CODE_LEVEL, form.level);
}

CHOICE_FILTER_RULE::~CHOICE_FILTER_RULE() = default;

bool CHOICE_FILTER_RULE::matches(const FILTERABLE& item, FILTER_CONTEXT& context) const
{
    const DATABASE_RECORD* record = filter_item_record(item);
    bool holds = false;
    if (!record || !test(*record, get_level(), context, holds))
        return false;
    // A record that cannot be tested has to leave before this line: its `holds` is still false,
    // and Is Not would turn that into a match.
    return get_comparison() == COMPARE_IS ? holds : !holds;
}

bool CHOICE_FILTER_RULE::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    if (code != CODE_VALUE_MENU)
        return FILTER_COMPARE_RULE::get_property(code, value);
    auto* menu = new MENU_ITEM_SOURCE;
    menu->add_reference();
    fill_menu(*menu);
    value = menu_value(menu);
    return true;
}

// A rule without items still answers 'itms' with a menu, an empty one.
void CHOICE_FILTER_RULE::fill_menu(MENU_ITEM_SOURCE&) const { }

STRING CHOICE_FILTER_RULE::get_subject_text() const
{
    return translated_text(form.subject);
}

// [SECTION] PHRASE_FILTER_RULE

PHRASE_FILTER_RULE::PHRASE_FILTER_RULE(const CHOICE_RULE_FORM& form, const char* phrase) :
    CHOICE_FILTER_RULE(form), phrase(phrase)
{
    // The base constructor has already stored form.level under this code; the phrase replaces it.
    set_property(CODE_LEVEL, TYPED_VALUE(translated_text(phrase)));
}

PHRASE_FILTER_RULE::~PHRASE_FILTER_RULE() = default;

const PERSISTENT_CLASS_INFO* PHRASE_FILTER_RULE::get_value_widget_class() const
{
    return &LABEL::class_info();
}

bool PHRASE_FILTER_RULE::set_up_value_widget(WIDGET* widget)
{
    if (!widget)
        return false;
    // Translated afresh instead of read back from 'flvl', so the label does not depend on the
    // stored value.
    widget->set_property(TEXT, TYPED_VALUE(translated_text(phrase)));
    return true;
}

// [SECTION] DATA_ITEM_FILTER_RULE

DATA_ITEM_FILTER_RULE::DATA_ITEM_FILTER_RULE() : FILTER_COMPARE_RULE(COMPARE_IS)
{
    // Has to be negative, since the lookups below accept 0 as a real id.
    set_number(CODE_LEVEL, -1);
}

DATA_ITEM_FILTER_RULE::~DATA_ITEM_FILTER_RULE() = default;

bool DATA_ITEM_FILTER_RULE::matches(const FILTERABLE& item, FILTER_CONTEXT& context) const
{
    const DATABASE_RECORD* record = filter_item_record(item);
    if (!record)
        return false;
    const bool found = record_matches(*record, get_chosen_id(), context);
    return get_comparison() == COMPARE_IS ? found : !found;
}

STRING DATA_ITEM_FILTER_RULE::get_subject_text() const
{
    return STRING();
}

const PERSISTENT_CLASS_INFO* DATA_ITEM_FILTER_RULE::get_value_widget_class() const
{
    return &DATA_ITEM_FILTER_PANEL::class_info();
}

bool DATA_ITEM_FILTER_RULE::set_up_value_widget(WIDGET* widget)
{
    // The cast also yields null for a null widget, so both cases fail before anything is set.
    if (!dynamic_cast<DATA_ITEM_FILTER_PANEL*>(widget))
        return false;
    // Cast to FILTER_RULE* first, because the reader gets a bare address and can only cast it back
    // to the type it was made from.
    widget->set_property(DATA_ITEM_FILTER_PANEL::RULE_CODE,
        TYPED_VALUE(static_cast<const void*>(static_cast<FILTER_RULE*>(this))));
    widget->set_property(DATA_ITEM_FILTER_PANEL::LIST_CODE, TYPED_VALUE(static_cast<const void*>(get_item_list())));
    return true;
}

TYPED_VALUE DATA_ITEM_FILTER_RULE::to_widget_value(PROPERTY_CODE code, const TYPED_VALUE& stored) const
{
    if (code != CODE_LEVEL)
        return stored;
    // If the record with id 5012 sits at index 17, the chooser gets 17, and from_widget_value
    // turns 17 back into 5012.
    const int32_t id = stored.as_long();
    const DATABASE_TABLE_BASE* table = id >= 0 ? table_of(get_record_type()) : nullptr;
    const DATABASE_RECORD* record = table ? table->find_record_by_id(id) : nullptr;
    return TYPED_VALUE(record ? record->get_table_index() : int32_t(-1));
}

TYPED_VALUE DATA_ITEM_FILTER_RULE::from_widget_value(PROPERTY_CODE code, const TYPED_VALUE& shown) const
{
    if (code != CODE_LEVEL)
        return shown;
    const DATABASE_RECORD* record = get_record(shown.as_long());
    return TYPED_VALUE(record ? record->get_unique_id() : int32_t(-1));
}

STRING DATA_ITEM_FILTER_RULE::get_value_text(const TYPED_VALUE& value) const
{
    // Expects the stored form, a unique id; a chooser's table index would name a different record
    // or none.
    const int32_t id = value.as_long();
    const DATABASE_TABLE_BASE* table = id >= 0 ? table_of(get_record_type()) : nullptr;
    const DATABASE_RECORD* record = table ? table->find_record_by_id(id) : nullptr;
    STRING text;
    if (record)
        record->render(text, "short");
    else
        text.assign_translated("Not Set");
    return text;
}

DATABASE_RECORD* DATA_ITEM_FILTER_RULE::get_record(int32_t table_index) const
{
    const DATABASE_TABLE_BASE* table = table_index >= 0 ? table_of(get_record_type()) : nullptr;
    return table ? table->get_record(table_index) : nullptr;
}

bool DATA_ITEM_FILTER_RULE::record_matches(const DATABASE_RECORD&, int32_t, FILTER_CONTEXT&) const
{
    // With this default Is passes nothing, and Is Not passes every item that holds a record.
    return false;
}

DATA_ITEM_LIST* DATA_ITEM_FILTER_RULE::get_item_list() const
{
    return nullptr;
}

void DATA_ITEM_FILTER_RULE::set_chosen_record(const DATABASE_RECORD* record)
{
    set_number(CODE_LEVEL, record ? record->get_unique_id() : -1);
}

void DATA_ITEM_FILTER_RULE::set_chosen_index(int32_t table_index)
{
    const DATABASE_TABLE_BASE* table = table_of(get_record_type());
    // The index is used at once and not kept, as a sort could change it. Each failure passes null
    // on, which overwrites the earlier choice with -1.
    set_chosen_record(table && table_index >= 0 ? table->get_record(table_index) : nullptr);
}

DATABASE_RECORD* DATA_ITEM_FILTER_RULE::get_chosen_record() const
{
    const int32_t id = get_chosen_id();
    const DATABASE_TABLE_BASE* table = id >= 0 ? table_of(get_record_type()) : nullptr;
    // Looked up on each call, so no pointer to a deleted record is kept. Null means none chosen or
    // a record that is gone; get_chosen_id() tells them apart, being -1 only for the first.
    return table ? table->find_record_by_id(id) : nullptr;
}

int32_t DATA_ITEM_FILTER_RULE::get_chosen_index() const
{
    const DATABASE_RECORD* record = get_chosen_record();
    return record ? record->get_table_index() : -1;
}

// [SECTION] RECORD_LINK_FILTER_RULE

RECORD_LINK_FILTER_RULE::RECORD_LINK_FILTER_RULE(const RECORD_RULE_FORM& form) : form(form) { }

RECORD_LINK_FILTER_RULE::~RECORD_LINK_FILTER_RULE() = default;

STRING RECORD_LINK_FILTER_RULE::get_subject_text() const
{
    return translated_text(form.subject);
}

bool RECORD_LINK_FILTER_RULE::record_matches(const DATABASE_RECORD& record, int32_t chosen_id, FILTER_CONTEXT&) const
{
    const DATABASE_RECORD* linked = nullptr;
    // Kept apart from a null link: otherwise a record of another class would count as linking to
    // nothing and match Is when none is chosen.
    if (!linked_record(record, linked))
        return false;
    // Nothing is -1 on both sides, so with none chosen Is finds the records without a link (-1 ==
    // -1). With 57 chosen, a record without a link gives -1 == 57, which fails.
    return (linked ? linked->get_unique_id() : -1) == chosen_id;
}

DATA_ITEM_LIST* RECORD_LINK_FILTER_RULE::get_item_list() const
{
    // A null result is not remembered, so the next call asks again. The destructor releases
    // nothing: the list is borrowed and must stay valid while the rule uses it. Matching does not
    // need it.
    if (!item_list)
        item_list = DATABASE_EDITOR::get_item_list(uint32_t(form.record_type), form.list_id);
    return item_list;
}
