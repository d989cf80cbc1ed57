/*
 * Changes a person's three names by pointing him at shared name records, which are looked up by
 * text and nation and created when absent. Names that already match leave the records untouched.
 */
#include "database/code/records/people/actual_person.h"

#include "database/code/database.h"
#include "database/code/records/people/person_names.h"

namespace {

// A missing name reads as empty text, so asking for an empty name where none is set counts as no
// change.
STRING text_of_name(const PERSON_NAME* name)
{
    return name ? name->get_name() : STRING();
}

// The name record of the table with the text for the nation; made and
// appended when the table has none. Null for an empty text (or when the
// record cannot be placed).
template <typename NAME>
NAME* find_or_create_name(DATABASE_TABLE<PERSON_NAME>* table, const STRING& text, NATION* nation,
    DATABASE* database)
{
    if (text.is_empty() || !table)
        return nullptr;
    for (int32_t i = 0; i < table->get_count(); ++i) {
        PERSON_NAME* name = table->get(i);
        // The nation must match too: the same text under another nation does not count, and a
        // separate record is made.
        if (name && name->get_nation() == nation && name->get_name() == text)
            return dynamic_cast<NAME*>(name);
    }
    NAME* created = new NAME(text, 0, nation);
    created->set_unique_id(database->take_next_unique_id());
    if (!table->append_record(created)) {
        delete created;
        return nullptr;
    }
    return created;
}

} // namespace

void ACTUAL_PERSON::set_names(const STRING& first, const STRING& common, const STRING& second)
{
    // Emptied before the early returns, so it is cleared even when the names turn out unchanged.
    full_name = STRING();
    if (first == text_of_name(get_first_name()) && common == text_of_name(get_common_name())
        && second == text_of_name(get_second_name()))
        return;
    DATABASE* database = get_database();
    if (!database)
        return;
    NATION* nation = get_nation();
    set_first_name(find_or_create_name<PERSON_FIRST_NAME>(database->get_first_name_table(), first, nation, database));
    set_common_name(
        find_or_create_name<PERSON_COMMON_NAME>(database->get_common_name_table(), common, nation, database));
    set_second_name(
        find_or_create_name<PERSON_SECOND_NAME>(database->get_second_name_table(), second, nation, database));
}
