/*
 * Keeps the person a page shows, looks him up again on every request, and passes him to the
 * derived page's show_person only when the record given holds a person.
 */
#include "database/editor/panels/people/person_page.h"

#include "database/code/records/people/person.h"
#include "database/code/record_types.h"
#include "tqos/properties/typed_value.h"

PERSON_PAGE::PERSON_PAGE(ON_INIT on_init) : KEPT_RECORD_PAGE(on_init), person(RECORD_TYPE_PERSON) { }

PERSON_PAGE::~PERSON_PAGE() = default;

PERSON* PERSON_PAGE::get_person()
{
    return dynamic_cast<PERSON*>(person.get());
}

DATABASE_RECORD* PERSON_PAGE::kept_record()
{
    return get_person();
}

bool PERSON_PAGE::set_record(const TYPED_VALUE& record)
{
    auto* shown = given_record<PERSON>(record);
    person.set(shown);
    if (shown)
        show_person(*shown);
    return true;
}
