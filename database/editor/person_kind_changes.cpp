// A person's change of kind (record_operation_setter_list.h).
//
// The person is replaced by a record of the new class made from him (his
// names, dates, club, contracts, relationships and person data, and his
// player or staff part when the new class holds one), standing in his
// place in the PERSON table with his unique id. Whatever refers to him
// keeps referring to him: starting records, award and playing histories,
// relationships and the ids of transfer terms are not touched, and the
// squad and staff lists of his club and nation name the replacement.
// Only what the new kind cannot hold goes: the staff jobs of a person who
// no longer holds a staff part, the club job of an official.
//
// The old record is kept by the editor. The recorded values name the
// record of each kind (kind, record), so undo puts the old record back in
// its place with what the replacement holds then, and redo the
// replacement again: a person and his kind change undo as one step, and
// the records that stand in for him come back exactly. The companion
// records made for the new kind (staff or playing data) leave their tables
// with the replacement and are made afresh, zeroed as at first, when a
// redo brings him back; the later edits of their fields are redone after.

#include "database/code/actual_non_player.h"
#include "database/code/actual_person.h"
#include "database/code/actual_player.h"
#include "database/code/actual_plr_and_non_plr.h"
#include "database/code/base_playing_data.h"
#include "database/code/city.h"
#include "database/code/club.h"
#include "database/code/database.h"
#include "database/code/job_codes.h"
#include "database/code/official.h"
#include "database/code/person.h"
#include "database/code/person_data.h"
#include "database/code/team.h"
#include "database/code/team_base.h"
#include "database/code/team_container.h"
#include "database/editor/editor_record_helpers.h"
#include "database/editor/field_setter.h"
#include "database/editor/new_person_records.h"
#include "tqos/properties/event.h"

namespace {

enum PERSON_KIND : int8_t {
    KIND_NON_PLAYER = 1,
    KIND_PLAYER = 2,
    KIND_PLAYER_AND_NON_PLAYER = 3,
    KIND_OFFICIAL = 4,
};

DATABASE_RECORD* as_record(PERSON* person)
{
    return static_cast<DATABASE_RECORD*>(person);
}

void replace_in_list(STEP_ARRAY<STORED_REFERENCE, int8_t, 5>& list, PERSON* from, PERSON* to)
{
    for (int8_t i = 0; i < list.get_count(); ++i)
        if (list.element(i).get() == as_record(from))
            list.element(i).set(as_record(to));
}

void replace_in_squad(STEP_ARRAY<STORED_REFERENCE, int16_t, 5>& list, PERSON* from, PERSON* to)
{
    for (int16_t i = 0; i < list.get_count(); ++i)
        if (list.element(i).get() == as_record(from))
            list.element(i).set(as_record(to));
}

// The container's seats that name `from` name `to` instead.
void replace_person_in_container(TEAM_CONTAINER* container, PERSON* from, PERSON* to)
{
    if (!container)
        return;
    for (int32_t t = 0; t < container->get_team_count(); ++t) {
        TEAM* team = container->get_team(t);
        if (!team)
            continue;
        if (team->get_manager_reference().get() == as_record(from))
            team->get_manager_reference().set(as_record(to));
        replace_in_list(team->get_staff(), from, to);
        replace_in_list(team->get_physiotherapists(), from, to);
        replace_in_list(team->get_other_players(), from, to);
        replace_in_squad(team->get_players(), from, to);
    }
    if (CLUB* club = dynamic_cast<CLUB*>(container)) {
        if (club->get_chairman() == from)
            club->set_chairman(to);
        if (club->get_marked_player() == from)
            club->set_marked_player(to);
        replace_in_list(club->get_directors(), from, to);
        replace_in_list(club->get_scouts(), from, to);
    }
}

void replace_person_in_containers(PERSON* from, PERSON* to)
{
    TEAM_BASE* club_team = to->get_club_team();
    TEAM_BASE* national_team = to->get_national_team();
    TEAM_CONTAINER* club = club_team ? club_team->get_container() : nullptr;
    TEAM_CONTAINER* nation = national_team ? national_team->get_container() : nullptr;
    replace_person_in_container(club, from, to);
    if (nation != club)
        replace_person_in_container(nation, from, to);
}

PERSON* create_of_kind(DATABASE_EDITOR& editor, int8_t kind, PERSON* template_person)
{
    switch (kind) {
    case KIND_NON_PLAYER:
        return create_non_player(editor, template_person);
    case KIND_PLAYER:
        return create_player(editor, template_person);
    case KIND_PLAYER_AND_NON_PLAYER:
        return create_player_and_non_player(editor, template_person);
    case KIND_OFFICIAL:
        return create_official(editor, template_person);
    default:
        return nullptr;
    }
}

// The recorded value: the kind, the record that holds the person as that
// kind, whether his playing data and his staff data were made for him by
// the change (and so go and come with him), and his club job and club
// team as the change found or left them.
enum KIND_ITEM : int16_t {
    ITEM_KIND,
    ITEM_RECORD,
    ITEM_MADE_PLAYING,
    ITEM_MADE_STAFF,
    ITEM_JOB,
    ITEM_TEAM,
    ITEM_COUNT
};

TYPED_VALUE* make_kind_value(
    int8_t kind, PERSON* person, bool made_playing_data, bool made_staff_data, uint8_t job, TEAM_BASE* team)
{
    TYPED_LIST list;
    list.add(new TYPED_VALUE(kind));
    list.add(new TYPED_VALUE(static_cast<const void*>(as_record(person))));
    list.add(new TYPED_VALUE(made_playing_data));
    list.add(new TYPED_VALUE(made_staff_data));
    list.add(new TYPED_VALUE(job));
    list.add(new TYPED_VALUE(static_cast<const void*>(static_cast<DATABASE_RECORD*>(team))));
    return new TYPED_VALUE(list);
}

PLAYING_DATA* playing_data_of(PERSON* person)
{
    ACTUAL_PLAYER* player = person ? person->as_actual_player() : nullptr;
    return player ? player->get_playing_data() : nullptr;
}

NON_PLAYING_DATA* staff_data_of(PERSON* person)
{
    ACTUAL_NON_PLAYER* staff = person ? person->as_actual_non_player() : nullptr;
    return staff ? staff->get_non_playing_data() : nullptr;
}

// The value recorded for the record among the edit's values; null when
// there is none.
const TYPED_LIST* recorded_value_of(const DATABASE_EDIT* edit, const PERSON* person)
{
    for (int32_t i = 0; edit && i < edit->get_count(); ++i) {
        const TYPED_VALUE* value = edit->get(int16_t(i));
        if (!value || value->type_id() != TYPED_VALUE::TYPE_TYPED_LIST)
            continue;
        const TYPED_LIST& list = value->as_typed_list();
        if (list.get_count() >= ITEM_COUNT
            && list.value_at(ITEM_RECORD).as_pointer() == static_cast<const DATABASE_RECORD*>(person))
            return &list;
    }
    return nullptr;
}

// Takes the companion out of its table and deletes it (the record that
// named it is out of the table itself).
void drop_companion(DATABASE_RECORD* companion, int32_t record_type)
{
    DATABASE* database = get_database();
    DATABASE_TABLE_BASE* table = database ? database->get_table(record_type) : nullptr;
    const int32_t index = companion ? companion->get_table_index() : -1;
    if (table && index >= 0 && index < table->get_count() && table->get_record(index) == companion)
        table->put_record_at(nullptr, index, true);
}

// The team when it still stands in the team table, else none.
TEAM_BASE* team_in_table(DATABASE_RECORD* record)
{
    auto* team = dynamic_cast<TEAM_BASE*>(record);
    const DATABASE* database = get_database();
    const DATABASE_TABLE_BASE* teams = database ? database->get_table(RECORD_TYPE_TEAM) : nullptr;
    const int32_t index = team ? team->get_table_index() : -1;
    return teams && index >= 0 && index < teams->get_count() && teams->get_record(index) == record ? team : nullptr;
}

void remove_from_list(STEP_ARRAY<STORED_REFERENCE, int8_t, 5>& list, const PERSON* person)
{
    for (int32_t i = list.get_count() - 1; i >= 0; --i)
        if (list.element(int8_t(i)).get() == static_cast<const DATABASE_RECORD*>(person))
            list.remove(int8_t(i), false, true);
}

// Seats the person at his club as his team and job say: out of every seat
// of the club first, then in again through the club (at the end of his
// lists).
void reseat(PERSON* person)
{
    TEAM_BASE* team = person->get_club_team();
    CLUB* club = team ? team->get_club() : nullptr;
    if (!club)
        return;
    for (int32_t t = 0; t < club->get_team_count(); ++t) {
        TEAM* each = club->get_team(t);
        if (!each)
            continue;
        if (each->get_manager_reference().get() == as_record(person))
            each->get_manager_reference().set(nullptr);
        remove_from_list(each->get_staff(), person);
        remove_from_list(each->get_physiotherapists(), person);
        remove_from_list(each->get_other_players(), person);
        TEAM_SQUAD_LIST& players = each->get_players();
        for (int32_t i = players.get_count() - 1; i >= 0; --i)
            if (players.element(int16_t(i)).get() == as_record(person))
                players.remove(int16_t(i), false, true);
    }
    if (club->get_chairman() == person)
        club->set_chairman(nullptr);
    if (club->get_marked_player() == person)
        club->set_marked_player(nullptr);
    remove_from_list(club->get_directors(), person);
    remove_from_list(club->get_scouts(), person);
    // Only the roles his kind can hold: a staff role needs a staff part, a
    // place in the squad a player part.
    uint8_t job = person->get_club_job();
    if (!person->as_non_player())
        job = uint8_t(job & JOB_PLAYER);
    if (!person->as_player())
        job = uint8_t(job & ~JOB_PLAYER);
    if (job != 0)
        (void)club->add_person(person, job, team, nullptr, 0xFF, false);
}

// The club job the new kind can hold: a player's bit for one who plays
// only, a staff role for one with a staff part (a coach's when he had
// none), none for an official.
uint8_t job_for_kind(int8_t kind, uint8_t job)
{
    switch (kind) {
    case KIND_PLAYER:
        return JOB_PLAYER;
    case KIND_NON_PLAYER:
        return job_has_staff_role(job) ? uint8_t(job & ~JOB_PLAYER) : JOB_COACH;
    case KIND_PLAYER_AND_NON_PLAYER:
        return uint8_t(job | JOB_PLAYER);
    default:
        return 0;
    }
}

} // namespace

bool DATABASE_EDITOR::set_person_kind(DATABASE_RECORD* record, TYPED_VALUE* value, bool record_undo)
{
    PERSON* person = setter_record_as<PERSON>(record);
    if (!person || !person->as_actual_person())
        return false;
    const TYPED_VALUE& given = setter_value(value);
    const bool replayed = given.type_id() == TYPED_VALUE::TYPE_TYPED_LIST;
    const int8_t new_kind = replayed ? given.as_typed_list().value_at(ITEM_KIND).as_char() : given.as_char();
    const int8_t old_kind = int8_t(get_person_class_byte(person));
    if (new_kind < KIND_NON_PLAYER || new_kind > KIND_OFFICIAL || new_kind == old_kind)
        return false;

    // Undo and redo: the record kept for that kind comes back, when the
    // editor still keeps it.
    auto* kept
        = replayed ? static_cast<DATABASE_RECORD*>(given.as_typed_list().value_at(ITEM_RECORD).as_pointer()) : nullptr;
    PERSON* returning = kept && holds_removed_record(kept) ? dynamic_cast<PERSON*>(kept) : nullptr;
    if (returning
        && (returning->get_unique_id() != person->get_unique_id() || !returning->as_actual_person()
            || get_person_class_byte(returning) != uint8_t(new_kind)))
        returning = nullptr;

    EDIT_GROUP_MARKER group(get_history(), record_undo);
    if (returning) {
        DATABASE_EDIT_HISTORY* history = get_history();
        const int32_t edit_index
            = history ? history->find_edit(make_edit_key(record, &DATABASE_EDITOR::set_person_kind)) : -1;
        const TYPED_LIST* leaving = recorded_value_of(history ? history->get_edit(edit_index) : nullptr, person);
        const TYPED_LIST& coming = given.as_typed_list();
        returning->as_actual_person()->take_over_from(*person->as_actual_person());
        if (leaving && leaving->value_at(ITEM_MADE_PLAYING).as_bool()
            && playing_data_of(person) != playing_data_of(returning))
            drop_companion(playing_data_of(person), RECORD_TYPE_PLAYING_DATA);
        if (leaving && leaving->value_at(ITEM_MADE_STAFF).as_bool()
            && staff_data_of(person) != staff_data_of(returning))
            drop_companion(staff_data_of(person), RECORD_TYPE_NON_PLAYING_DATA);
        if (coming.get_count() >= ITEM_COUNT && coming.value_at(ITEM_MADE_PLAYING).as_bool())
            if (ACTUAL_PLAYER* player = returning->as_actual_player())
                player->set_playing_data(create_playing_data());
        if (coming.get_count() >= ITEM_COUNT && coming.value_at(ITEM_MADE_STAFF).as_bool())
            if (ACTUAL_NON_PLAYER* staff = returning->as_actual_non_player())
                staff->set_non_playing_data(create_non_playing_data());
        TYPED_VALUE put(static_cast<const void*>(as_record(returning)));
        if (!store_person(nullptr, &put, false))
            return false;
        replace_person_in_containers(person, returning);
        if (coming.get_count() >= ITEM_COUNT) {
            returning->set_club_team(
                team_in_table(static_cast<DATABASE_RECORD*>(coming.value_at(ITEM_TEAM).as_pointer())));
            returning->set_club_job(coming.value_at(ITEM_JOB).as_unsigned_char());
        }
        reseat(returning);
        if (is_recording(record_undo))
            record_field_change(*this, record, &DATABASE_EDITOR::set_person_kind,
                make_kind_value(old_kind, person, false, false, person->get_club_job(), person->get_club_team()),
                make_kind_value(
                    new_kind, returning, false, false, returning->get_club_job(), returning->get_club_team()));
        set_modified(true);
        return true;
    }

    // A kind without a staff part cannot stay with a nation's staff.
    if (!(new_kind == KIND_NON_PLAYER || new_kind == KIND_PLAYER_AND_NON_PLAYER) && person->get_national_team()
        && person->as_non_player()) {
        TYPED_VALUE none { int32_t(-1) };
        set_person_employing_nation(record, &none, record_undo);
    }
    const uint8_t old_job = person->get_club_job();
    TEAM_BASE* old_team = person->get_club_team();
    // An official holds no club job: he leaves his club first, by a move
    // whose undo seats him again.
    if (new_kind == KIND_OFFICIAL && person->get_club_team()) {
        TYPED_VALUE none { int32_t(-1) };
        set_person_club(record, &none, record_undo);
    }
    CITY* birthplace = person->get_city_of_birth();
    const PLAYING_DATA* old_playing_data = playing_data_of(person);
    const NON_PLAYING_DATA* old_staff_data = staff_data_of(person);
    PERSON* replacement = create_of_kind(*this, new_kind, person);
    if (!replacement)
        return false;
    if (ACTUAL_PERSON* actual = replacement->as_actual_person())
        actual->set_city_of_birth(birthplace);
    // He keeps the job he had while the replacement is made; the job his
    // kind can hold is given below through the job setter, which carries
    // his contract and date of joining over.
    if (new_kind != KIND_OFFICIAL)
        replacement->set_club_job(old_job);
    replace_person_in_containers(person, replacement);
    reseat(replacement);
    if (is_recording(record_undo))
        record_field_change(*this, replacement, &DATABASE_EDITOR::set_person_kind,
            make_kind_value(old_kind, person, false, false, old_job, old_team),
            make_kind_value(new_kind, replacement,
                playing_data_of(replacement) && playing_data_of(replacement) != old_playing_data,
                staff_data_of(replacement) && staff_data_of(replacement) != old_staff_data, replacement->get_club_job(),
                replacement->get_club_team()));

    // The job the new kind can hold, from the job he had.
    const uint8_t wanted = job_for_kind(new_kind, new_kind == KIND_OFFICIAL ? 0 : old_job);
    if (wanted != replacement->get_club_job()) {
        TYPED_VALUE job_value { int8_t(wanted) };
        set_person_job(replacement, &job_value, record_undo);
    }
    if (replacement->as_non_player() && new_kind != KIND_OFFICIAL && replacement->get_national_job() != 0
        && !replacement->get_national_team()) {
        TYPED_VALUE no_job { int8_t(0) };
        set_person_nation_job(replacement, &no_job, record_undo);
    }
    set_modified(true);
    if (record_undo) {
        EVENT event(EVENT_RECORD_EDITED, 0);
        event.set(PROPERTY_TYPE, TYPED_VALUE(int32_t(RECORD_TYPE_PERSON)));
        event.set(PROPERTY_ID, TYPED_VALUE(replacement->get_table_index()));
        send_to_screen_process(&event);
    }
    return true;
}
