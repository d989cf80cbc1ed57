// New people and their companion records (new_person_records.h).

#include "database/editor/new_person_records.h"

#include "database/code/records/people/actual_non_player.h"
#include "database/code/records/people/actual_person.h"
#include "database/code/records/people/actual_player.h"
#include "database/code/records/people/actual_plr_and_non_plr.h"
#include "database/code/records/people/base_playing_data.h"
#include "database/code/database.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/people/official.h"
#include "database/code/records/people/person_data.h"
#include "database/editor/database_editor.h"
#include "database/editor/field_setter.h"
#include "database/editor/setters/person_field_setter_list.h"

namespace {

constexpr uint8_t NEW_PLAYER_JOB = 1;
constexpr uint8_t NEW_NON_PLAYER_JOB = 2;
constexpr uint8_t NEW_PLAYING_MANAGER_JOB = 17;
constexpr int32_t NEW_PERSON_AGE = 20;

NATION* new_person_nation()
{
    const DATABASE* database = get_database();
    const DATABASE_TABLE<NATION>* nations = database ? database->get_nation_table() : nullptr;
    return nations ? nations->find(NEW_PERSON_NATION_ID) : nullptr;
}

// Appends the record to the table of the code and gives it the next
// unique id; the record is deleted and null answered when there is no
// table.
template <typename RECORD_CLASS>
RECORD_CLASS* append_companion(RECORD_CLASS* record, int32_t record_type)
{
    DATABASE* database = get_database();
    DATABASE_TABLE_BASE* table = database ? database->get_table(record_type) : nullptr;
    if (!record || !table) {
        delete record;
        return nullptr;
    }
    (void)table->append_record(record);
    record->set_unique_id(database->take_next_unique_id());
    return record;
}

void give_new_names(DATABASE_EDITOR& editor, PERSON& person)
{
    STRING first;
    first.assign_translated("New");
    STRING second;
    second.assign_translated("Person");
    TYPED_VALUE first_value(first);
    TYPED_VALUE second_value(second);
    (void)set_person_first_name(editor, &person, &first_value, /*record_undo=*/false);
    (void)set_person_second_name(editor, &person, &second_value, /*record_undo=*/false);
}

void give_new_birth(PERSON& person)
{
    const DATABASE* database = get_database();
    if (!database)
        return;
    const TQ_DATE& base = database->get_second_header_date();
    person.set_date_of_birth(TQ_DATE(base.get_day_of_year(), uint16_t(base.get_year() - NEW_PERSON_AGE), 0));
}

// What every new person gets without a template, in the order the kinds
// make them (the companions of the kind are made by the caller first).
void start_person(DATABASE_EDITOR& editor, ACTUAL_PERSON& person, uint8_t job, bool named)
{
    person.set_nation(new_person_nation());
    person.set_club_job(job);
    if (named) {
        give_new_birth(person);
        give_new_names(editor, person);
    }
    person.set_person_data(create_person_data());
    (void)person.get_relationship_list(/*create=*/true);
}

// Takes the template's parts over, keeping its unique id and place.
void start_from_template(ACTUAL_PERSON& person, PERSON& template_person)
{
    if (ACTUAL_PERSON* source = template_person.as_actual_person()) {
        person.take_over_from(*source);
        return;
    }
    // A template without stored-person part gives only its place.
    person.set_unique_id(template_person.get_unique_id());
    person.set_table_index(template_person.get_table_index());
}

template <typename PERSON_CLASS>
PERSON_CLASS* store_new_person(DATABASE_EDITOR& editor, PERSON_CLASS* person, PERSON* template_person)
{
    DATABASE* database = get_database();
    if (!template_person) {
        person->set_table_index(-1);
        if (database)
            person->set_unique_id(database->take_next_unique_id());
    }
    TYPED_VALUE value(static_cast<const void*>(static_cast<DATABASE_RECORD*>(person)));
    if (!editor.store_person(nullptr, &value, /*record_undo=*/true)) {
        delete person;
        return nullptr;
    }
    return person;
}

// The companion record a kind of one part has of its own beside his person
// data: a player's playing data, a non-player's non-playing data.
template <typename PART_CLASS, typename DATA_CLASS>
struct OWN_COMPANION {
    DATA_CLASS* (PART_CLASS::*get)() const;
    void (PART_CLASS::*set)(DATA_CLASS*);
    DATA_CLASS* (*create)();
};

// A new person of a kind of one part. Without a template his own companion
// is made before his person data, which keeps the order of their unique
// ids.
template <typename PERSON_CLASS, typename PART_CLASS, typename DATA_CLASS>
PERSON_CLASS* create_person_of_one_part(DATABASE_EDITOR& editor, PERSON* template_person, uint8_t job,
    const OWN_COMPANION<PART_CLASS, DATA_CLASS>& companion)
{
    auto* person = new PERSON_CLASS();
    if (!person)
        return nullptr;
    person->reset_fields();
    if (!template_person) {
        (person->*companion.set)(companion.create());
        start_person(editor, *person, job, /*named=*/true);
    } else {
        start_from_template(*person, *template_person);
        if (!(person->*companion.get)())
            (person->*companion.set)(companion.create());
    }
    return store_new_person(editor, person, template_person);
}

} // namespace

PERSON_DATA* create_person_data()
{
    return append_companion(new PERSON_DATA(), RECORD_TYPE_PERSON_DATA);
}

PLAYING_DATA* create_playing_data()
{
    return append_companion(new PLAYING_DATA(), RECORD_TYPE_PLAYING_DATA);
}

NON_PLAYING_DATA* create_non_playing_data()
{
    return append_companion(new NON_PLAYING_DATA(), RECORD_TYPE_NON_PLAYING_DATA);
}

ACTUAL_PLAYER* create_player(DATABASE_EDITOR& editor, PERSON* template_person)
{
    const OWN_COMPANION<PLAYER, PLAYING_DATA> playing_data { &PLAYER::get_playing_data, &PLAYER::set_playing_data,
        &create_playing_data };
    return create_person_of_one_part<ACTUAL_PLAYER>(editor, template_person, NEW_PLAYER_JOB, playing_data);
}

ACTUAL_NON_PLAYER* create_non_player(DATABASE_EDITOR& editor, PERSON* template_person)
{
    const OWN_COMPANION<NON_PLAYER, NON_PLAYING_DATA> non_playing_data { &NON_PLAYER::get_non_playing_data,
        &NON_PLAYER::set_non_playing_data, &create_non_playing_data };
    return create_person_of_one_part<ACTUAL_NON_PLAYER>(editor, template_person, NEW_NON_PLAYER_JOB, non_playing_data);
}

ACTUAL_PLAYER_AND_NON_PLAYER* create_player_and_non_player(DATABASE_EDITOR& editor, PERSON* template_person)
{
    auto* person = new ACTUAL_PLAYER_AND_NON_PLAYER();
    if (!person)
        return nullptr;
    person->reset_fields();
    if (!template_person) {
        person->set_non_playing_data(create_non_playing_data());
        person->set_playing_data(create_playing_data());
        start_person(editor, *person, NEW_PLAYING_MANAGER_JOB, /*named=*/false);
    } else {
        start_from_template(*person, *template_person);
        // A player template brings only the player part, a staff template
        // only the staff part: the other comes from the template when it
        // has both, else new.
        if (!person->get_non_playing_data())
            if (const ACTUAL_NON_PLAYER* staff = template_person->as_actual_non_player())
                person->set_non_playing_data(staff->get_non_playing_data());
        if (!person->get_non_playing_data())
            person->set_non_playing_data(create_non_playing_data());
        if (!person->get_playing_data())
            person->set_playing_data(create_playing_data());
    }
    return store_new_person(editor, person, template_person);
}

OFFICIAL* create_official(DATABASE_EDITOR& editor, PERSON* model)
{
    auto* official = new OFFICIAL();
    if (!official)
        return nullptr;
    official->reset_fields();
    ACTUAL_PERSON* source = model ? model->as_actual_person() : nullptr;
    if (source) {
        official->take_over_from(*source);
    } else {
        official->set_person_data(create_person_data());
        (void)official->get_relationship_list(/*create=*/true);
        if (model) {
            official->set_unique_id(model->get_unique_id());
            official->set_table_index(model->get_table_index());
        }
    }
    official->current_ability = 0;
    official->potential_ability = 0;
    official->current_reputation = 0;
    official->flow = 0;
    official->discipline = 0;
    official->importance = 0;
    official->pressure = 0;
    official->refereeing = 0;
    official->line = 0;
    official->time = 0;
    official->league_id = -1;
    // A person who becomes an official stays of his nation; only a new one
    // (or one without nationality) takes the officials' nation.
    if (!official->get_nation())
        official->set_nation(new_person_nation());
    return store_new_person(editor, official, model);
}
