#include "database/editor/panels/people/person_panel.h"

#include "database/code/database_table.h"
#include "database/code/record_types.h"
#include "database/code/records/people/actual_player.h"
#include "database/code/records/people/person.h"
#include "database/editor/database_editor.h"
#include "database/editor/editor_record_helpers.h"
#include "database/editor/new_person_records.h"
#include "database/editor/record_deletion.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"

namespace {

// The people's own list, apart from the choosers' lists of people.
constexpr uint32_t PERSON_LIST = four_char_code("pdil");

// A new person is always a player, "New" "Person"; the detail page's type
// changes his kind afterwards.
DATABASE_RECORD* create_new_player(DATABASE_EDITOR& editor)
{
    return create_player(editor, nullptr);
}

} // namespace

PERSON_PANEL::PERSON_PANEL()
    : CREATABLE_RECORD_PANEL(RECORD_TYPE_PERSON, PERSON_LIST, create_new_player, delete_person,
          EMPTY_PLACE::DISABLES_PAGES)
{
}

TQ_DEFINE_PAGE_CLASS_WITH_LAYOUT(PERSON_PANEL, "prsp", "person")

bool PERSON_PANEL::handle_message(uint32_t id, EVENT& event)
{
    const bool answered = CREATABLE_RECORD_PANEL::handle_message(id, event);
    // Before a database is loaded, or a person picked, the pages have
    // nothing to edit: their fields must not look open.
    if (id == four_char_code("init") && !showing_person)
        set_children_disabled(true);
    return answered;
}

bool PERSON_PANEL::set_record(const TYPED_VALUE& record)
{
    const void* pointer = record.type_id() == TYPED_VALUE::TYPE_POINTER ? record.as_pointer() : nullptr;
    showing_person = dynamic_cast<const PERSON*>(static_cast<const DATABASE_RECORD*>(pointer)) != nullptr;
    set_children_disabled(!showing_person);
    return CREATABLE_RECORD_PANEL::set_record(record);
}

bool PERSON_PANEL::set_initial_focus()
{
    return PAGED_RECORD_PANEL::set_initial_focus();
}

bool PERSON_PANEL::select_record(int32_t table_index)
{
    if (CREATABLE_RECORD_PANEL::select_record(table_index))
        return true;
    // An empty place of the table has disabled the pages: no person is
    // shown until the next one.
    const DATABASE_TABLE_BASE* table = find_table(RECORD_TYPE_PERSON);
    if (get_database_editor() && table && table_index >= 0 && table_index < table->get_count())
        showing_person = false;
    return false;
}
