/*
 * Backs several record pages with one shared base, driven by a small constant per page that holds
 * the record type and optional create and delete functions. A choice arrives in select_record,
 * which looks the record up in the editor, disables the page's children when there is none, sets
 * the title and hands the record on as an untyped pointer. Creating, deleting and naming then work
 * on the page's current record, and a null function switches the action off. The detail panel at
 * the end takes such a pointer and writes the record's name into a label.
 */
#include "database/editor/panels/shared/record_type_pages.h"

#include "database/code/data_item_list.h"
#include "database/code/database_record.h"
#include "database/code/media_source.h"
#include "database/code/record_types.h"
#include "database/code/weather.h"
#include "database/editor/database_editor.h"
#include "database/editor/panel_framework/panel_helpers.h"
#include "database/editor/record_creation.h"
#include "database/editor/record_deletion.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"

namespace {

constexpr uint32_t NAME_LABEL = four_char_code("name");

// Turns an editor function into the plain function pointer that RECORD_PAGE_KIND holds. CREATE is
// a template argument, so no state has to be captured. Null means that there is no editor or that
// CREATE itself gave null.
template <typename RECORD, RECORD* (*CREATE)(DATABASE_EDITOR&)>
DATABASE_RECORD* create_with_editor()
{
    DATABASE_EDITOR* editor = get_database_editor();
    return editor ? CREATE(*editor) : nullptr;
}

// The same adaptation for deletion; without an editor it answers false and DELETE is not called.
template <bool (*DELETE)(DATABASE_EDITOR&, int32_t)>
bool delete_with_editor(int32_t table_index)
{
    DATABASE_EDITOR* editor = get_database_editor();
    return editor && DELETE(*editor, table_index);
}

// What each page may do: "Create" and "Delete" for media
// sources and weather.
const RECORD_PAGE_KIND INJURY_KIND { RECORD_TYPE_INJURY, nullptr, nullptr };
// Each page keeps a reference to its kind, not a copy, so these objects have to outlive the pages.
// At namespace scope they last as long as the program.
const RECORD_PAGE_KIND MEDIA_KIND { RECORD_TYPE_MEDIA_SOURCE, create_with_editor<MEDIA_SOURCE, create_media_source>,
    delete_with_editor<delete_media_source> };
const RECORD_PAGE_KIND WEATHER_KIND { RECORD_TYPE_WEATHER, create_with_editor<WEATHER, create_weather>,
    delete_with_editor<delete_weather> };

// A value of any other type gives null. The cast back from void cannot be checked, so the pointer
// must have been stored from a DATABASE_RECORD*, as select_record does.
DATABASE_RECORD* record_of(const TYPED_VALUE& value)
{
    if (value.type_id() != TYPED_VALUE::TYPE_POINTER)
        return nullptr;
    return static_cast<DATABASE_RECORD*>(const_cast<void*>(value.as_pointer()));
}

} // namespace

// [SECTION] RECORD_TYPE_PAGE

RECORD_TYPE_PAGE::RECORD_TYPE_PAGE(const RECORD_PAGE_KIND& kind) : kind(kind) { }

RECORD_TYPE_PAGE::~RECORD_TYPE_PAGE() = default;

void RECORD_TYPE_PAGE::get_layout_name(TYPED_VALUE& out) const
{
    out = TYPED_VALUE(STRING());
}

// Answers the new record's table index, or -1 when the page cannot create, no database is loaded
// or the creation gives null.
int32_t RECORD_TYPE_PAGE::create_record()
{
    if (!kind.create || !is_database_loaded())
        return -1;
    const DATABASE_RECORD* record = kind.create();
    return record ? record->get_table_index() : -1;
}

// The tests run from left to right, so neither a null function nor a null record is ever used.
bool RECORD_TYPE_PAGE::delete_current_record()
{
    const DATABASE_RECORD* record = get_current_record();
    return kind.remove && record && kind.remove(record->get_table_index());
}

// Without a current record the answer is false and the caller's string is left untouched.
bool RECORD_TYPE_PAGE::get_current_record_name(STRING& out)
{
    const DATABASE_RECORD* record = get_current_record();
    if (!record)
        return false;
    record->render(out, "");
    return true;
}

// Asks the choice list rather than the current record: the list must have entries and its current
// one must not be NONE.
bool RECORD_TYPE_PAGE::can_delete_record()
{
    DATA_ITEM_LIST* list = get_panel_data_item_list();
    return kind.remove && list && list->get_entry_count() > 0 && list->get_current() != SUB_OPTIONS::NONE;
}

void RECORD_TYPE_PAGE::get_item_list(DATA_ITEM_LIST*& out)
{
    // The page's own code tells its list from the choosers' lists of the
    // same type.
    out = DATABASE_EDITOR::get_item_list(uint32_t(kind.record_type), get_class_info().get_class_id());
}

// An index of -1, which create_record answers on failure, finds no record: the children are
// disabled and the answer is false, while the title and the record set last stay as they were.
bool RECORD_TYPE_PAGE::select_record(int32_t table_index)
{
    DATABASE_EDITOR* editor = get_database_editor();
    DATABASE_RECORD* record = editor && table_index >= 0 ? editor->find_record(kind.record_type, table_index) : nullptr;
    set_children_disabled(record == nullptr);
    if (!record)
        return false;
    STRING name;
    record->render(name, "");
    set_title(name);
    set_title_id(uint32_t(record->get_unique_id()));
    // The cast starts from the base class pointer, which is the form that record_of casts back to.
    return set_record(TYPED_VALUE(static_cast<const void*>(record)));
}

// CODE is also the class id that get_item_list passes on, so each page needs a code of its own.
// The class name is registered as text through #CLASS.
#define TQ_DEFINE_RECORD_TYPE_PAGE(CLASS, KIND, CODE)                                                      \
    CLASS::CLASS() : RECORD_TYPE_PAGE(KIND) { }                                                            \
    CLASS::~CLASS() = default;                                                                             \
    const PERSISTENT_CLASS_INFO& CLASS::class_info()                                                       \
    {                                                                                                      \
        return CLASS_INFO_TEMPLATE<CLASS>::instance(four_char_code(CODE), four_char_code("widg"), #CLASS); \
    }

TQ_DEFINE_RECORD_TYPE_PAGE(INJURY_PANEL, INJURY_KIND, "ijyp")
TQ_DEFINE_RECORD_TYPE_PAGE(MEDIA_PANEL, MEDIA_KIND, "mdap")
TQ_DEFINE_RECORD_TYPE_PAGE(WEATHER_PANEL, WEATHER_KIND, "wthp")

#undef TQ_DEFINE_RECORD_TYPE_PAGE

// [SECTION] RECORD_NAME_PANEL

RECORD_NAME_PANEL::RECORD_NAME_PANEL() = default;

RECORD_NAME_PANEL::~RECORD_NAME_PANEL() = default;

const PERSISTENT_CLASS_INFO& RECORD_NAME_PANEL::class_info()
{
    return CLASS_INFO_TEMPLATE<RECORD_NAME_PANEL>::instance(
        four_char_code("rnmp"), four_char_code("widg"), "RECORD_NAME_PANEL");
}

// A value without a record leaves the name empty, so the label is blanked instead of keeping the
// previous record's name. Only the pointer is kept; the panel never deletes the record.
bool RECORD_NAME_PANEL::set_record(const TYPED_VALUE& value)
{
    record = record_of(value);
    STRING name;
    if (record)
        record->render(name, "");
    set_widget_text(find_child(NAME_LABEL), name);
    return true;
}

void RECORD_NAME_PANEL::get_layout_name(TYPED_VALUE& out) const
{
    out = TYPED_VALUE(STRING());
}
