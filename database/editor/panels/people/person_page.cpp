#include "database/editor/panels/people/person_page.h"

#include "database/code/records/people/person.h"
#include "database/code/record_types.h"
#include "tqos/properties/typed_value.h"

PERSON_PAGE::PERSON_PAGE(ON_INIT on_init) : person(RECORD_TYPE_PERSON), on_init(on_init) { }

PERSON_PAGE::~PERSON_PAGE() = default;

PERSON* PERSON_PAGE::get_person()
{
    return dynamic_cast<PERSON*>(person.get());
}

bool PERSON_PAGE::handle_message(uint32_t id, EVENT& event)
{
    if (id == four_char_code("init")) {
        page_initialised();
        if (on_init == ON_INIT::SHOW_PERSON_AGAIN)
            if (PERSON* shown = get_person())
                set_record(TYPED_VALUE(static_cast<const void*>(shown)));
        return EDITOR_DATA_PANEL::handle_message(id, event);
    }
    if (is_own_event(id))
        return on_widget_message(id, event);
    return EDITOR_DATA_PANEL::handle_message(id, event);
}

bool PERSON_PAGE::set_record(const TYPED_VALUE& record)
{
    auto* shown = dynamic_cast<PERSON*>(static_cast<DATABASE_RECORD*>(const_cast<void*>(record.as_pointer())));
    person.set(shown);
    if (shown)
        show_person(*shown);
    return true;
}
