// A person's change of kind (record_operation_setter_list.h).
//
// The person is replaced by a record of the new class made from him (his
// names, dates, club, contracts, relationships, person data and the rest
// of his stored-person part, and his player or staff part when the new
// class holds one), standing in his place in the PERSON table with his
// unique id. Whatever named him names the replacement: the seats of his
// club and nation, starting records, award and playing histories, other
// people's and clubs' relationships, his language links (the table of
// reference fields, reference_fields.h, says where). Only what the new kind
// cannot hold goes: the staff jobs of a person who no longer holds a staff
// part, the club job of an official.
//
// The old record is kept by the editor. The recorded values name the
// record of each kind (kind, record), so undo puts the old record back in
// its place with what the replacement holds then, and redo the
// replacement again: a person and his kind change undo as one step, and
// the records that stand in for him come back exactly. The companion
// records made for the new kind (staff or playing data) leave their tables
// with the replacement, kept alive, and come back with it on a redo.

#include "database/code/records/people/actual_non_player.h"
#include "database/code/records/people/actual_person.h"
#include "database/code/records/people/actual_player.h"
#include "database/code/records/people/actual_plr_and_non_plr.h"
#include "database/code/records/people/base_playing_data.h"
#include "database/code/records/world/city.h"
#include "database/code/records/clubs/club.h"
#include "database/code/database.h"
#include "database/code/rules/job_codes.h"
#include "database/code/records/people/official.h"
#include "database/code/records/people/person.h"
#include "database/code/records/people/person_data.h"
#include "database/code/records/clubs/team.h"
#include "database/code/records/clubs/team_base.h"
#include "database/code/records/clubs/team_container.h"
#include "database/editor/editor_record_helpers.h"
#include "database/editor/field_setter.h"
#include "database/editor/new_person_records.h"
#include "database/editor/person_engagement.h"
#include "database/editor/reference_fields.h"
#include "database/editor/setters/person_move_setter_list.h"
#include "database/editor/setters/record_operation_setter_list.h"
#include "tqos/properties/event.h"
#include "database/code/records/people/person_language_links.h"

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

// Everything that named `from` names `to`.
void replace_person_everywhere(PERSON* from, PERSON* to)
{
    replace_references(RECORD_TYPE_PERSON, *as_record(from), as_record(to));
    if (DATABASE* database = get_database())
        database->get_person_language_links().move_links(from, to);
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
// kind, the playing data and the staff data the change made for him (none
// when it made none: these go and come with him), and his club job and
// club team as the change found or left them.
enum KIND_ITEM : int16_t {
    ITEM_KIND,
    ITEM_RECORD,
    ITEM_MADE_PLAYING,
    ITEM_MADE_STAFF,
    ITEM_JOB,
    ITEM_TEAM,
    ITEM_COUNT
};

TYPED_VALUE* make_kind_value(int8_t kind, PERSON* person, const PLAYING_DATA* made_playing_data,
    const NON_PLAYING_DATA* made_staff_data, uint8_t job, TEAM_BASE* team)
{
    TYPED_LIST list;
    list.add(new TYPED_VALUE(kind));
    list.add(new TYPED_VALUE(static_cast<const void*>(as_record(person))));
    list.add(new TYPED_VALUE(static_cast<const void*>(static_cast<const DATABASE_RECORD*>(made_playing_data))));
    list.add(new TYPED_VALUE(static_cast<const void*>(static_cast<const DATABASE_RECORD*>(made_staff_data))));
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

// The companion a value names (none for none).
DATABASE_RECORD* companion_in(const TYPED_LIST* value, KIND_ITEM item)
{
    return value && value->get_count() >= ITEM_COUNT ? static_cast<DATABASE_RECORD*>(value->value_at(item).as_pointer())
                                                     : nullptr;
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
    leave_every_seat(club, person);
    // Only the roles his kind can hold: a staff role needs a staff part, a
    // place in the squad a player part.
    uint8_t job = person->get_club_job();
    if (!person->as_non_player())
        job = uint8_t(job & JOB_PLAYER);
    if (!person->as_player())
        job = uint8_t(job & ~JOB_PLAYER);
    if (job != 0)
        (void)club->add_person(person, job, team, nullptr, 0xFF, /*keep_link=*/false);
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

bool set_person_kind(DATABASE_EDITOR& editor, DATABASE_RECORD* record, TYPED_VALUE* value, bool record_undo)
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
    PERSON* returning = kept && editor.holds_removed_record(kept) ? dynamic_cast<PERSON*>(kept) : nullptr;
    if (returning
        && (returning->get_unique_id() != person->get_unique_id() || !returning->as_actual_person()
            || get_person_class_byte(returning) != uint8_t(new_kind)))
        returning = nullptr;

    EDIT_GROUP_MARKER group(editor.get_history(), record_undo);
    if (returning) {
        DATABASE_EDIT_HISTORY* history = editor.get_history();
        const int32_t edit_index
            = history ? history->find_edit(editor.make_edit_key(record, &set_person_kind)) : -1;
        const TYPED_LIST* leaving = recorded_value_of(history ? history->get_edit(edit_index) : nullptr, person);
        const TYPED_LIST& coming = given.as_typed_list();
        returning->as_actual_person()->take_over_from(*person->as_actual_person());
        // The companions made for the leaving record leave their tables
        // with it, kept alive; those made for the returning one come back.
        DATABASE_RECORD* made_playing = companion_in(leaving, ITEM_MADE_PLAYING);
        DATABASE_RECORD* made_staff = companion_in(leaving, ITEM_MADE_STAFF);
        if (made_playing && made_playing != static_cast<DATABASE_RECORD*>(playing_data_of(returning)))
            (void)editor.take_out_of_table(RECORD_TYPE_PLAYING_DATA, made_playing);
        if (made_staff && made_staff != static_cast<DATABASE_RECORD*>(staff_data_of(returning)))
            (void)editor.take_out_of_table(RECORD_TYPE_NON_PLAYING_DATA, made_staff);
        if (auto* playing = dynamic_cast<PLAYING_DATA*>(companion_in(&coming, ITEM_MADE_PLAYING)))
            if (ACTUAL_PLAYER* player = returning->as_actual_player()) {
                (void)editor.put_back_in_table(RECORD_TYPE_PLAYING_DATA, playing, -1);
                player->set_playing_data(playing);
            }
        if (auto* staff_data = dynamic_cast<NON_PLAYING_DATA*>(companion_in(&coming, ITEM_MADE_STAFF)))
            if (ACTUAL_NON_PLAYER* staff = returning->as_actual_non_player()) {
                (void)editor.put_back_in_table(RECORD_TYPE_NON_PLAYING_DATA, staff_data, -1);
                staff->set_non_playing_data(staff_data);
            }
        // Into the place the person stands in now: a save may have moved
        // him since the returning record left.
        returning->set_table_index(person->get_table_index());
        TYPED_VALUE put(static_cast<const void*>(as_record(returning)));
        if (!editor.store_person(nullptr, &put, /*record_undo=*/false))
            return false;
        // Named wherever the person is named, in the very seats: the seats
        // his new kind holds came with edits of their own, replayed apart.
        replace_person_everywhere(person, returning);
        if (editor.is_recording(record_undo))
            record_field_change(editor, record, &set_person_kind,
                make_kind_value(old_kind, person, nullptr, nullptr, person->get_club_job(), person->get_club_team()),
                make_kind_value(
                    new_kind, returning, nullptr, nullptr, returning->get_club_job(), returning->get_club_team()));
        editor.set_modified(true);
        return true;
    }

    // A kind without a staff part cannot stay with a nation's staff.
    if (!(new_kind == KIND_NON_PLAYER || new_kind == KIND_PLAYER_AND_NON_PLAYER) && person->get_national_team()
        && person->as_non_player()) {
        TYPED_VALUE none { int32_t(-1) };
        set_person_employing_nation(editor, record, &none, record_undo);
    }
    const uint8_t old_job = person->get_club_job();
    TEAM_BASE* old_team = person->get_club_team();
    // An official holds no club job: he leaves his club first, by a move
    // whose undo seats him again.
    if (new_kind == KIND_OFFICIAL && person->get_club_team()) {
        TYPED_VALUE none { int32_t(-1) };
        set_person_club(editor, record, &none, record_undo);
    }
    CITY* birthplace = person->get_city_of_birth();
    const PLAYING_DATA* old_playing_data = playing_data_of(person);
    const NON_PLAYING_DATA* old_staff_data = staff_data_of(person);
    PERSON* replacement = create_of_kind(editor, new_kind, person);
    if (!replacement)
        return false;
    if (ACTUAL_PERSON* actual = replacement->as_actual_person())
        actual->set_city_of_birth(birthplace);
    // He keeps the job he had while the replacement is made; the job his
    // kind can hold is given below through the job setter, which carries
    // his contract and date of joining over.
    if (new_kind != KIND_OFFICIAL)
        replacement->set_club_job(old_job);
    replace_person_everywhere(person, replacement);
    if (editor.is_recording(record_undo)) {
        const PLAYING_DATA* made_playing = playing_data_of(replacement);
        const NON_PLAYING_DATA* made_staff = staff_data_of(replacement);
        record_field_change(editor, replacement, &set_person_kind,
            make_kind_value(old_kind, person, nullptr, nullptr, old_job, old_team),
            make_kind_value(new_kind, replacement, made_playing != old_playing_data ? made_playing : nullptr,
                made_staff != old_staff_data ? made_staff : nullptr, replacement->get_club_job(),
                replacement->get_club_team()));
    }
    // The seats his kind can hold, as a change of his engagement of its
    // own, so that the kind's undo and redo leave every seat exactly.
    begin_engagement_change(editor, *replacement, record_undo);
    reseat(replacement);
    end_engagement_change(editor, *replacement, record_undo);

    // The job the new kind can hold, from the job he had.
    const uint8_t wanted = job_for_kind(new_kind, new_kind == KIND_OFFICIAL ? 0 : old_job);
    if (wanted != replacement->get_club_job()) {
        TYPED_VALUE job_value { int8_t(wanted) };
        set_person_job(editor, replacement, &job_value, record_undo);
    }
    if (replacement->as_non_player() && new_kind != KIND_OFFICIAL && replacement->get_national_job() != 0
        && !replacement->get_national_team()) {
        TYPED_VALUE no_job { int8_t(0) };
        set_person_nation_job(editor, replacement, &no_job, record_undo);
    }
    editor.set_modified(true);
    if (record_undo) {
        EVENT event(DATABASE_EDITOR::EVENT_RECORD_EDITED, 0);
        event.set(DATABASE_EDITOR::PROPERTY_TYPE, TYPED_VALUE(int32_t(RECORD_TYPE_PERSON)));
        event.set(DATABASE_EDITOR::PROPERTY_ID, TYPED_VALUE(replacement->get_table_index()));
        send_to_screen_process(&event);
    }
    return true;
}
