// Relationships and languages as whole lists (list_value_setter_list.h).

#include "database/code/records/people/actual_person.h"
#include "database/code/database.h"
#include "database/code/records/world/language.h"
#include "database/code/records/people/person.h"
#include "database/code/records/people/person_language_links.h"
#include "database/code/records/people/person_relationships.h"
#include "database/code/records/people/relationship.h"
#include "database/code/records/clubs/team_container.h"
#include "database/editor/editor_record_helpers.h"
#include "database/editor/field_setter.h"
#include "database/editor/setters/list_value_setter_list.h"
#include "database/editor/setters/list_values.h"

#include <vector>

namespace {

// The items of one entry's value, in value order.
enum RELATIONSHIP_ITEM : int16_t { ITEM_POSITION, ITEM_TARGET, ITEM_TYPE, ITEM_KIND, ITEM_LEVEL };

void add_relationship_data(TYPED_LIST& out, int32_t position, const RELATIONSHIP& entry)
{
    TYPED_LIST data;
    data.add(new TYPED_VALUE(int8_t(position)));
    data.add(new TYPED_VALUE(static_cast<const void*>(entry.get_target())));
    data.add(new TYPED_VALUE(int8_t(entry.type)));
    data.add(new TYPED_VALUE(int8_t(entry.target_kind)));
    data.add(new TYPED_VALUE(entry.level));
    out.add(new TYPED_VALUE(data));
}

RELATIONSHIP relationship_of(const TYPED_LIST& data)
{
    RELATIONSHIP entry;
    entry.set_target(static_cast<DATABASE_RECORD*>(data.value_at(ITEM_TARGET).as_pointer()),
        data.value_at(ITEM_KIND).as_unsigned_char());
    entry.type = data.value_at(ITEM_TYPE).as_unsigned_char();
    entry.level = data.value_at(ITEM_LEVEL).as_char();
    entry.extra = 0;
    return entry;
}

// The entries of a list value (as relationships).
std::vector<RELATIONSHIP> entries_of(const TYPED_LIST& list)
{
    std::vector<RELATIONSHIP> entries;
    for (int16_t i = 0; i < list.get_count(); ++i)
        entries.push_back(relationship_of(list.value_at(i).as_typed_list()));
    return entries;
}

void make_list_of(const std::vector<RELATIONSHIP>& entries, TYPED_LIST& out)
{
    out.clear();
    for (size_t i = 0; i < entries.size(); ++i)
        add_relationship_data(out, int32_t(i), entries[i]);
}

std::vector<RELATIONSHIP> person_entries(const PERSON& person)
{
    std::vector<RELATIONSHIP> entries;
    for (int32_t i = 0; i < person.get_relationship_count(); ++i)
        if (const RELATIONSHIP* entry = person.get_relationship(i))
            entries.push_back(*entry);
    return entries;
}

std::vector<RELATIONSHIP> container_entries(const TEAM_CONTAINER& container)
{
    std::vector<RELATIONSHIP> entries;
    for (int32_t i = 0; i < container.get_relationship_count(); ++i)
        entries.push_back(*container.get_relationship_at(i));
    return entries;
}

// Stores edited entries through the replacing setter, recorded.
bool store_entries(
    DATABASE_EDITOR& editor, FIELD_SETTER replace, DATABASE_RECORD* record, const std::vector<RELATIONSHIP>& entries)
{
    TYPED_LIST list;
    make_list_of(entries, list);
    TYPED_VALUE list_value(list);
    return replace(editor, record, &list_value, true);
}

// The single-entry edit shared by people and containers, on the record's
// entries: the target itself changes nothing (true), a duplicate of type or
// mirror is refused (false); a position inside the list removes that entry,
// a negative one appends. The whole new list goes through the replacing
// setter, recorded.
template <typename FIND>
bool edit_one_entry(DATABASE_EDITOR& editor, FIELD_SETTER replace, DATABASE_RECORD* record,
    std::vector<RELATIONSHIP> entries, const TYPED_LIST& data, FIND find_duplicate)
{
    const int32_t position = data.value_at(ITEM_POSITION).as_char();
    const RELATIONSHIP entry = relationship_of(data);
    if (entry.get_target() && entry.get_target() == record)
        return true;
    if (find_duplicate(entry.get_target(), entry.type) >= 0)
        return false;
    if (position >= 0 && position < int32_t(entries.size()))
        entries.erase(entries.begin() + position);
    else if (position < 0)
        entries.push_back(entry);
    return store_entries(editor, replace, record, entries);
}

// Sets the level (second item) of the entry the first item indexes and
// stores the list through the replacing setter; an index outside the list
// changes nothing (false).
bool set_entry_level(DATABASE_EDITOR& editor, FIELD_SETTER replace, DATABASE_RECORD* record,
    std::vector<RELATIONSHIP> entries, const TYPED_LIST& items)
{
    const int32_t index = items.value_at(0).as_char();
    if (index < 0 || index >= int32_t(entries.size()))
        return false;
    entries[size_t(index)].level = items.value_at(1).as_char();
    return store_entries(editor, replace, record, entries);
}

// A list value puts the person's list with its entries (made when he had
// none, kept when it empties); the null value takes the list away, as the
// person had none before the step that made it.
void put_person_entries(ACTUAL_PERSON& person, const TYPED_VALUE& value)
{
    for (int32_t i = person.get_relationship_count() - 1; i >= 0; --i)
        person.remove_relationship(i);
    if (value.type_id() != TYPED_VALUE::TYPE_TYPED_LIST) {
        // Only a list left with nothing in it goes.
        const PERSON_RELATIONSHIPS* left = person.get_relationship_list(/*create=*/false);
        if (left && left->is_empty())
            person.set_relationships(nullptr);
        return;
    }
    PERSON_RELATIONSHIPS* list = person.get_relationship_list(/*create=*/true);
    for (const RELATIONSHIP& entry : entries_of(value.as_typed_list()))
        if (list)
            (void)list->add_entry(entry.get_target(), entry.type, entry.level, entry.target_kind);
}

} // namespace

void make_container_relationship_list(const TEAM_CONTAINER& container, TYPED_LIST& out)
{
    make_list_of(container_entries(container), out);
}

void make_person_relationship_list(const PERSON& person, TYPED_LIST& out)
{
    make_list_of(person_entries(person), out);
}

bool get_person_language_list(const PERSON* person, TYPED_LIST& out)
{
    const DATABASE* database = get_database();
    if (!person || !database)
        return false;
    const PERSON_LANGUAGE_LINK_LIST& links = database->get_person_language_links();
    out.clear();
    for (int32_t i = 0; i < links.get_count(); ++i) {
        const PERSON_LANGUAGE_LINK* link = links.get_link(i);
        if (!link || link->get_person() != person || !link->get_language())
            continue;
        out.add(new TYPED_VALUE(int32_t(link->get_language()->get_table_index())));
        out.add(new TYPED_VALUE(link->level));
    }
    return true;
}

// The whole list of a person: a list value holds his entries, the null
// value stands for no list at all. A person without a list gets one only
// for entries (the redo of his first one); the step records the null value
// then, so that its undo leaves him without a list, as the file had him.
bool set_person_relationships(DATABASE_EDITOR& editor, DATABASE_RECORD* record, TYPED_VALUE* value, bool record_undo)
{
    PERSON* person = setter_record_as<PERSON>(record);
    ACTUAL_PERSON* actual = person ? person->as_actual_person() : nullptr;
    if (!actual)
        return false;
    const TYPED_VALUE& wanted = setter_value(value);
    const bool had_list = actual->get_relationship_list(/*create=*/false) != nullptr;
    const bool wants_list = wanted.type_id() == TYPED_VALUE::TYPE_TYPED_LIST;
    if (!had_list && (!wants_list || wanted.as_typed_list().get_count() == 0))
        return false;
    if (editor.is_recording(record_undo)) {
        TYPED_LIST old;
        make_person_relationship_list(*person, old);
        record_field_change(editor, record, &set_person_relationships,
            had_list ? new TYPED_VALUE(old) : new TYPED_VALUE(), new TYPED_VALUE(wanted));
    }
    put_person_entries(*actual, wanted);
    editor.set_modified(true);
    return true;
}

bool set_person_relationship(DATABASE_EDITOR& editor, DATABASE_RECORD* record, TYPED_VALUE* value, bool)
{
    PERSON* person = setter_record_as<PERSON>(record);
    ACTUAL_PERSON* actual = person ? person->as_actual_person() : nullptr;
    // No list is made here: the replacing setter makes it inside the step,
    // which its undo then takes away again.
    if (!actual)
        return false;
    return edit_one_entry(editor, &set_person_relationships, record, person_entries(*person),
        setter_value(value).as_typed_list(), [person](const DATABASE_RECORD* target, uint8_t type) {
            return find_person_relationship(person, target, type);
        });
}

bool set_person_relationship_level(DATABASE_EDITOR& editor, DATABASE_RECORD* record, TYPED_VALUE* value, bool)
{
    PERSON* person = setter_record_as<PERSON>(record);
    if (!person || !person->as_actual_person() || !person->as_actual_person()->get_relationship_list(/*create=*/false))
        return false;
    return set_entry_level(editor, &set_person_relationships, record, person_entries(*person),
        setter_value(value).as_typed_list());
}

bool set_container_relationships(DATABASE_EDITOR& editor, DATABASE_RECORD* record, TYPED_VALUE* value, bool record_undo)
{
    TEAM_CONTAINER* container = setter_record_as<TEAM_CONTAINER>(record);
    if (!container)
        return false;
    return run_list_setter(
        editor, &set_container_relationships, record, value, record_undo,
        [&](TYPED_LIST& old) { make_container_relationship_list(*container, old); },
        [&](const TYPED_LIST& items) {
            container->relationships.clear(/*delete_elements=*/true, /*free_memory=*/false);
            for (const RELATIONSHIP& entry : entries_of(items))
                container->add_relationship(entry);
        });
}

bool set_container_relationship(DATABASE_EDITOR& editor, DATABASE_RECORD* record, TYPED_VALUE* value, bool)
{
    TEAM_CONTAINER* container = setter_record_as<TEAM_CONTAINER>(record);
    if (!container)
        return false;
    return edit_one_entry(editor, &set_container_relationships, record,
        container_entries(*container), setter_value(value).as_typed_list(),
        [container](const DATABASE_RECORD* target, uint8_t type) {
            return find_container_relationship(container, target, type);
        });
}

bool set_container_relationship_level(DATABASE_EDITOR& editor, DATABASE_RECORD* record, TYPED_VALUE* value, bool)
{
    TEAM_CONTAINER* container = setter_record_as<TEAM_CONTAINER>(record);
    if (!container)
        return false;
    return set_entry_level(editor, &set_container_relationships, record,
        container_entries(*container), setter_value(value).as_typed_list());
}

bool set_person_languages(DATABASE_EDITOR& editor, DATABASE_RECORD* record, TYPED_VALUE* value, bool record_undo)
{
    PERSON* person = setter_record_as<PERSON>(record);
    DATABASE* database = get_database();
    // The links hold no language of a person without a nationality: his
    // own would go and none come back.
    if (!person || !database || !person->get_nation())
        return false;
    return run_list_setter(
        editor, &set_person_languages, record, value, record_undo,
        [&](TYPED_LIST& old) { (void)get_person_language_list(person, old); },
        [&](const TYPED_LIST& items) {
            PERSON_LANGUAGE_LINK_LIST& links = database->get_person_language_links();
            links.remove_person(person);
            const DATABASE_TABLE_BASE* languages = database->get_table(RECORD_TYPE_LANGUAGE);
            for (int16_t k = 0; k + 1 < items.get_count(); k = int16_t(k + 2)) {
                const int32_t index = items.value_at(k).as_long();
                auto* language
                    = languages && index >= 0 ? dynamic_cast<LANGUAGE*>(languages->get_record(index)) : nullptr;
                (void)links.add(person, language, items.value_at(int16_t(k + 1)).as_char(), /*keep_sorted=*/false);
            }
            links.clean_and_sort();
        });
}
