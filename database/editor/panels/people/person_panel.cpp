#include "database/editor/panels/people/person_panel.h"

#include "database/code/database_table.h"
#include "database/code/record_types.h"
#include "database/code/records/people/actual_player.h"
#include "database/code/records/people/person.h"
#include "database/editor/database_editor.h"
#include "database/editor/editor_record_helpers.h"
#include "database/editor/new_person_records.h"
#include "database/editor/panels/people/person_contract_panel.h"
#include "database/editor/record_deletion.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "ui/widgets/widget_iterator.h"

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
    const auto* person = dynamic_cast<const PERSON*>(static_cast<const DATABASE_RECORD*>(pointer));
    showing_person = person != nullptr;
    set_children_disabled(!showing_person);
    if (person)
        fit_contract_entry(*person);
    return CREATABLE_RECORD_PANEL::set_record(record);
}

void PERSON_PANEL::fit_contract_entry(const PERSON& person)
{
    class CONTRACT_PAGE : public WIDGET_ITERATOR {
    public:
        bool visit(WIDGET* widget) override
        {
            if (!dynamic_cast<PERSON_CONTRACT_PANEL*>(widget))
                return false;
            set_result(widget);
            return true;
        }
    } finder;
    find_widget(finder, RECURSIVE);
    const WIDGET* page = finder.get_result();
    if (!page)
        return;
    // A person the page has nothing for: its entry greyed, as the
    // attribute pages a kind lacks are, and the details shown instead of
    // an empty page.
    const bool lacking = !PERSON_CONTRACT_PANEL::shows_anything_for(person);
    grey_page_entry(page->get_id(), lacking);
    if (lacking && get_shown_page() == page->get_id())
        show_and_tick_page(DETAIL_PAGE);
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
