// The setters of a person's detail, reputation and mental pages
// (person_detail_setter_list.h).

#include "database/code/records/people/actual_non_player.h"
#include "database/code/records/people/actual_person.h"
#include "database/code/records/people/actual_player.h"
#include "database/code/records/people/person.h"
#include "database/code/records/people/person_data.h"
#include "database/code/records/people/person_relationships.h"
#include "database/editor/editor_record_helpers.h"
#include "database/editor/field_setter.h"
#include "database/editor/setters/person_detail_setter_list.h"
#include "database/editor/setters/person_setter_parts.h"
#include "tqos/text/date.h"

#include <cstdint>

PERSON_DETAIL_FIELD_ROWS(DEFINE_FIELD_SETTER)

bool set_person_international_retirement(DATABASE_EDITOR& editor, DATABASE_RECORD* record, TYPED_VALUE* value,
    bool record_undo)
{
    ACTUAL_PERSON* person = setter_record_as<ACTUAL_PERSON>(record);
    if (!person)
        return false;
    const int32_t entry = find_person_relationship_of_type(person, PERSON_RELATIONSHIPS::TYPE_DEFAULT);
    const bool retired = entry >= 0;
    const bool new_flag = FLAG_KIND::read(setter_value(value));
    if (FLAG_KIND::same(retired, new_flag))
        return true;
    // A full list cannot take the entry: refuse before anything is recorded
    // rather than record and report a change that was never made.
    const PERSON_RELATIONSHIPS* list = person->get_relationship_list(/*create=*/false);
    if (new_flag && list && list->get_count() >= PERSON_RELATIONSHIPS::MAXIMUM_COUNT)
        return false;
    if (editor.is_recording(record_undo))
        record_field_change(editor, record, &set_person_international_retirement,
            FLAG_KIND::copy(retired), FLAG_KIND::copy(new_flag));
    if (retired)
        person->remove_relationship(entry);
    else
        person->add_default_relationship();
    editor.set_modified(true);
    return true;
}
