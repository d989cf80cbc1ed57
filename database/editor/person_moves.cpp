// Moving a person between clubs, nations and jobs (the rows of
// setters/person_move_setter_list.h).
//
//   set_person_club --------- checks, then one group: the engagement as it
//                             stands, out of the old team (release or
//                             removal), the move recorded, a post holder
//                             moved out, into the new club, the contract
//                             carried over or made, the engagement again
//   set_person_employing_nation, set_person_job, set_person_nation_job
//                             the same shape on the nation side and for jobs
//   set_team_manager, set_nation_manager
//                             groups of the moves above
//
// Every check that can refuse a move comes before its first change: a move
// is done whole or not at all.

#include "database/editor/person_moves.h"

#include "database/code/records/people/actual_non_player.h"
#include "database/code/records/people/actual_person.h"
#include "database/code/records/people/actual_player.h"
#include "database/code/records/clubs/club.h"
#include "database/code/rules/contract.h"
#include "database/code/database.h"
#include "database/code/rules/full_contract.h"
#include "database/code/rules/job_codes.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/clubs/national_team.h"
#include "database/code/records/people/person.h"
#include "database/code/records/clubs/team.h"
#include "database/code/records/clubs/team_base.h"
#include "database/code/records/clubs/team_container.h"
#include "database/code/rules/transfer_info.h"
#include "database/editor/editor_messages.h"
#include "database/editor/editor_record_helpers.h"
#include "database/editor/field_setter.h"
#include "database/editor/reference_fields.h"
#include "database/editor/setters/contract_setters.h"
#include "database/editor/setters/person_field_setters.h"
#include "tqos/system/message.h"
#include "tqos/text/string.h"

#include <vector>

namespace {

using TEAM_REFERENCE = RECORD_KIND<TEAM_BASE, RECORD_TYPE_TEAM>;
using NATION_REFERENCE = RECORD_KIND<NATION, RECORD_TYPE_NATION>;

constexpr uint8_t JOB_NONE = 0;
// CLUB::add_person's mode for the editor: the person is seated at once,
// his team and job written.
constexpr uint8_t DIRECT_PLACEMENT = 0xFF;

bool is_national_manager_job(uint8_t job)
{
    return job == JOB_MANAGER || job == JOB_MANAGER_AND_COACH;
}

// The move is refused: the user is told, and the caller changes nothing.
void tell_invalid_job(const PERSON* person, bool nation)
{
    STRING title;
    title.assign_translated("Invalid Job");
    STRING text;
    text.assign_translated(nation ? "<%person#1> has not got a valid job set. You cannot assign him to a nation "
                                    "without a job."
                                  : "<%person#1> has not got a valid job set. You cannot assign him to a club "
                                    "without a job.");
    text.substitute_client(1, person, NO_LINK_KIND, "person");
    show_editor_text(title, text);
}

// [SECTION] A person's engagement as a value
//
// A TYPED_LIST: the date joined club, the date joined national team, the
// contracts, the seats, the club team, the club job, the national team,
// the nation job, whether he manages his national team, the female flag,
// the date of his last move (a club that lets him go dates it), the
// transfer terms of his club (a club that lets him go drops those about
// him), his relationships (one with a team he leaves without a contract
// goes).
//   terms      the club, then per term its bytes (type code and body) and
//              the club it names
//   contracts  per contract three values: its bytes (type code and body,
//              newest layout, as a data value), the record-type code of its
//              employer and the employer's unique id (named by id: a sort
//              renumbers the tables between the recording and a replay)
//   seats      per place the person holds at his club four values: the
//              club, the seat, the team's place in the club's list, the
//              place in the seat's list; so a move undone puts him back
//              where he stood, and nowhere he did not

enum ENGAGEMENT_ITEM : int16_t {
    ITEM_CLUB_DATE,
    ITEM_NATION_DATE,
    ITEM_CONTRACTS,
    ITEM_SEATS,
    ITEM_CLUB_TEAM,
    ITEM_CLUB_JOB,
    ITEM_NATIONAL_TEAM,
    ITEM_NATION_JOB,
    ITEM_NATIONAL_MANAGER,
    ITEM_FEMALE,
    ITEM_MOVE_DATE,
    ITEM_TERMS,
    ITEM_RELATIONSHIPS,
    ITEM_COUNT
};
enum SEAT : int32_t {
    SEAT_PLAYERS,
    SEAT_STAFF,
    SEAT_PHYSIOS,
    SEAT_OTHER_PLAYERS,
    SEAT_MANAGER,
    SEAT_CHAIRMAN,
    SEAT_DIRECTORS,
    SEAT_SCOUTS,
    SEAT_MARKED_PLAYER
};

TYPED_VALUE* make_data_value(MESSAGE& body)
{
    MESSAGE framed;
    (void)framed.write_byte(uint8_t(TYPED_VALUE::TYPE_DATA));
    (void)body.write_to_stream(framed);
    (void)framed.rewind();
    auto* value = new TYPED_VALUE();
    (void)value->read(framed);
    return value;
}

const DATABASE_RECORD* as_record(const PERSON* person)
{
    return static_cast<const DATABASE_RECORD*>(person);
}

template <typename LIST>
void add_list_seats(TYPED_LIST& out, CLUB* club, SEAT seat, int32_t team, const LIST& list, const PERSON* person)
{
    for (int32_t i = 0; i < list.get_count(); ++i)
        if (list.get(decltype(list.get_count())(i)).get() == as_record(person)) {
            out.add(new TYPED_VALUE(static_cast<const void*>(static_cast<DATABASE_RECORD*>(club))));
            out.add(new TYPED_VALUE(int32_t(seat)));
            out.add(new TYPED_VALUE(team));
            out.add(new TYPED_VALUE(i));
        }
}

void add_seats(TYPED_LIST& out, CLUB* club, const PERSON* person)
{
    if (!club)
        return;
    for (int32_t t = 0; t < club->get_team_count(); ++t) {
        const TEAM* team = club->get_team(t);
        if (!team)
            continue;
        add_list_seats(out, club, SEAT_PLAYERS, t, team->get_players(), person);
        add_list_seats(out, club, SEAT_STAFF, t, team->get_staff(), person);
        add_list_seats(out, club, SEAT_PHYSIOS, t, team->get_physiotherapists(), person);
        add_list_seats(out, club, SEAT_OTHER_PLAYERS, t, team->get_other_players(), person);
        if (team->get_appointed_manager() == person) {
            out.add(new TYPED_VALUE(static_cast<const void*>(static_cast<DATABASE_RECORD*>(club))));
            out.add(new TYPED_VALUE(int32_t(SEAT_MANAGER)));
            out.add(new TYPED_VALUE(t));
            out.add(new TYPED_VALUE(int32_t(0)));
        }
    }
    auto add_single = [&](SEAT seat) {
        out.add(new TYPED_VALUE(static_cast<const void*>(static_cast<DATABASE_RECORD*>(club))));
        out.add(new TYPED_VALUE(int32_t(seat)));
        out.add(new TYPED_VALUE(int32_t(0)));
        out.add(new TYPED_VALUE(int32_t(0)));
    };
    if (club->get_chairman() == person)
        add_single(SEAT_CHAIRMAN);
    if (club->get_marked_player() == person)
        add_single(SEAT_MARKED_PLAYER);
    add_list_seats(out, club, SEAT_DIRECTORS, 0, club->get_directors(), person);
    add_list_seats(out, club, SEAT_SCOUTS, 0, club->get_scouts(), person);
}

template <typename LIST>
void remove_from(LIST& list, const PERSON* person)
{
    for (int32_t i = list.get_count() - 1; i >= 0; --i)
        if (list.element(decltype(list.get_count())(i)).get() == as_record(person))
            list.remove(decltype(list.get_count())(i), /*delete_removed=*/false, /*keep_order=*/true);
}

void leave_every_seat(CLUB* club, PERSON* person)
{
    if (!club)
        return;
    for (int32_t t = 0; t < club->get_team_count(); ++t) {
        TEAM* team = club->get_team(t);
        if (!team)
            continue;
        remove_from(team->get_players(), person);
        remove_from(team->get_staff(), person);
        remove_from(team->get_physiotherapists(), person);
        remove_from(team->get_other_players(), person);
        if (team->get_appointed_manager() == person)
            team->get_manager_reference().set(nullptr);
    }
    if (club->get_chairman() == person)
        club->set_chairman(nullptr);
    if (club->get_marked_player() == person)
        club->set_marked_player(nullptr);
    remove_from(club->get_directors(), person);
    remove_from(club->get_scouts(), person);
}

template <typename LIST>
void insert_at(LIST& list, PERSON* person, int32_t place)
{
    using INDEX = decltype(list.get_count());
    const int32_t at = place < 0 ? 0 : place > int32_t(list.get_count()) ? int32_t(list.get_count()) : place;
    (void)list.insert(STORED_REFERENCE(const_cast<DATABASE_RECORD*>(as_record(person))), INDEX(at));
}

void take_seat(CLUB& club, PERSON* person, int32_t seat, int32_t team_place, int32_t place)
{
    TEAM* team = team_place >= 0 && team_place < club.get_team_count() ? club.get_team(team_place) : nullptr;
    switch (seat) {
    case SEAT_PLAYERS:
        if (team)
            insert_at(team->get_players(), person, place);
        break;
    case SEAT_STAFF:
        if (team)
            insert_at(team->get_staff(), person, place);
        break;
    case SEAT_PHYSIOS:
        if (team)
            insert_at(team->get_physiotherapists(), person, place);
        break;
    case SEAT_OTHER_PLAYERS:
        if (team)
            insert_at(team->get_other_players(), person, place);
        break;
    case SEAT_MANAGER:
        if (team)
            team->get_manager_reference().set(const_cast<DATABASE_RECORD*>(as_record(person)));
        break;
    case SEAT_CHAIRMAN:
        club.set_chairman(person);
        break;
    case SEAT_MARKED_PLAYER:
        club.set_marked_player(person);
        break;
    case SEAT_DIRECTORS:
        insert_at(club.get_directors(), person, place);
        break;
    case SEAT_SCOUTS:
        insert_at(club.get_scouts(), person, place);
        break;
    default:
        break;
    }
}

TYPED_VALUE* make_terms_value(CLUB* club);

TYPED_VALUE* make_engagement_value(PERSON& person)
{
    TYPED_LIST contracts;
    if (const ACTUAL_PERSON* actual = person.as_actual_person()) {
        for (int32_t i = 0; i < actual->get_contract_count(); ++i) {
            const CONTRACT* contract = actual->get_contract(i);
            const TEAM_CONTAINER* employer = contract ? contract->get_team_container() : nullptr;
            MESSAGE body;
            if (!employer || !write_typed_contract(body, *contract))
                continue;
            contracts.add(make_data_value(body));
            contracts.add(new TYPED_VALUE(int32_t(employer->get_record_type())));
            contracts.add(new TYPED_VALUE(int32_t(employer->get_unique_id())));
        }
    }
    TYPED_LIST seats;
    add_seats(seats, person.get_club(), &person);
    auto* national_team = dynamic_cast<TEAM*>(person.get_national_team());
    const ACTUAL_PERSON* actual = person.as_actual_person();
    TYPED_LIST list;
    list.add(new TYPED_VALUE(person.get_date_joined_club()));
    list.add(new TYPED_VALUE(person.get_date_joined_national_team()));
    list.add(new TYPED_VALUE(contracts));
    list.add(new TYPED_VALUE(seats));
    list.add(new TYPED_VALUE(static_cast<const void*>(static_cast<DATABASE_RECORD*>(person.get_club_team()))));
    list.add(new TYPED_VALUE(person.get_club_job()));
    list.add(new TYPED_VALUE(static_cast<const void*>(static_cast<DATABASE_RECORD*>(person.get_national_team()))));
    list.add(new TYPED_VALUE(person.get_national_job()));
    list.add(new TYPED_VALUE(national_team && national_team->get_appointed_manager() == &person));
    list.add(new TYPED_VALUE(bool(actual && actual->female != 0)));
    list.add(new TYPED_VALUE(person.get_contract_end_date()));
    list.add(make_terms_value(person.get_club()));
    list.add(save_reference_field(get_reference_field(find_reference_field("person's relationships")), person));
    return new TYPED_VALUE(list);
}

TEAM_CONTAINER* find_employer(int32_t record_type, int32_t unique_id)
{
    const DATABASE* database = get_database();
    const DATABASE_TABLE_BASE* table = database ? database->get_table(record_type) : nullptr;
    return table ? dynamic_cast<TEAM_CONTAINER*>(table->find_record_by_id(unique_id)) : nullptr;
}

// Whether the record stands in its table or is kept by the editor.
bool is_alive(const DATABASE_EDITOR& editor, DATABASE_RECORD* record, int32_t record_type)
{
    const DATABASE* database = get_database();
    const DATABASE_TABLE_BASE* table = database ? database->get_table(record_type) : nullptr;
    const int32_t index = record ? record->get_table_index() : -1;
    return (table && index >= 0 && index < table->get_count() && table->get_record(index) == record)
        || (record && editor.holds_removed_record(record));
}

TYPED_VALUE* make_terms_value(CLUB* club)
{
    TYPED_LIST terms;
    terms.add(new TYPED_VALUE(static_cast<const void*>(static_cast<DATABASE_RECORD*>(club))));
    for (int16_t i = 0; club && i < club->transfer_infos.get_count(); ++i) {
        const TRANSFER_INFO* term = club->transfer_infos.element(i);
        MESSAGE body;
        if (!body.write_byte(term->get_type()) || !term->write_to_stream(body))
            continue;
        const auto* named = dynamic_cast<const CLUB_TRANSFER_INFO*>(term);
        terms.add(make_data_value(body));
        terms.add(new TYPED_VALUE(static_cast<const void*>(named ? named->club.get() : nullptr)));
    }
    return new TYPED_VALUE(terms);
}

void apply_terms_value(const DATABASE_EDITOR& editor, const TYPED_LIST& terms)
{
    auto* record = terms.get_count() > 0 ? static_cast<DATABASE_RECORD*>(terms.value_at(0).as_pointer()) : nullptr;
    auto* club = is_alive(editor, record, RECORD_TYPE_CLUB) ? dynamic_cast<CLUB*>(record) : nullptr;
    if (!club)
        return;
    club->transfer_infos.clear(/*delete_elements=*/true, /*free_memory=*/false);
    for (int16_t i = 1; i + 1 < terms.get_count(); i = int16_t(i + 2)) {
        STREAM& body = terms.value_at(i).as_data();
        uint8_t type = 0;
        TRANSFER_INFO* term = body.read_byte(type) ? create_transfer_info(type) : nullptr;
        if (!term || !term->read_from_stream(body)) {
            delete term;
            continue;
        }
        if (auto* named = dynamic_cast<CLUB_TRANSFER_INFO*>(term))
            named->club.set(static_cast<DATABASE_RECORD*>(terms.value_at(int16_t(i + 1)).as_pointer()));
        (void)club->transfer_infos.add(term);
    }
}

// Puts the person's engagement back as the list has it.
bool apply_engagement_value(DATABASE_EDITOR& editor, PERSON& person, const TYPED_LIST& list)
{
    ACTUAL_PERSON* actual = person.as_actual_person();
    if (!actual || list.get_count() != ITEM_COUNT)
        return false;
    while (actual->get_contract_count() > 0)
        actual->remove_contract(actual->get_contract(actual->get_contract_count() - 1));
    const TYPED_LIST& contracts = list.value_at(ITEM_CONTRACTS).as_typed_list();
    for (int16_t i = 0; i + 2 < contracts.get_count(); i = int16_t(i + 3)) {
        CONTRACT* contract = nullptr;
        // Read without a database: the bytes are in the newest layout.
        if (!read_typed_contract(contracts.value_at(i).as_data(), nullptr, contract) || !contract)
            continue;
        (void)contract->link_references(get_database());
        contract->set_person(&person);
        contract->set_team_container(
            find_employer(contracts.value_at(int16_t(i + 1)).as_long(), contracts.value_at(int16_t(i + 2)).as_long()));
        (void)actual->add_owned_entry(contract);
    }
    actual->set_date_joined_club(list.value_at(ITEM_CLUB_DATE).as_date());
    actual->set_date_joined_national_team(list.value_at(ITEM_NATION_DATE).as_date());
    // Out of every seat at his club and at the clubs of the recorded seats,
    // then into the recorded seats, in order.
    const TYPED_LIST& seats = list.value_at(ITEM_SEATS).as_typed_list();
    std::vector<CLUB*> clubs { person.get_club() };
    for (int16_t i = 0; i + 3 < seats.get_count(); i = int16_t(i + 4)) {
        auto* record = static_cast<DATABASE_RECORD*>(seats.value_at(i).as_pointer());
        clubs.push_back(is_alive(editor, record, RECORD_TYPE_CLUB) ? dynamic_cast<CLUB*>(record) : nullptr);
    }
    for (CLUB* club : clubs)
        leave_every_seat(club, &person);
    for (int16_t i = 0, n = 1; i + 3 < seats.get_count(); i = int16_t(i + 4), ++n)
        if (CLUB* club = clubs[size_t(n)])
            take_seat(*club, &person, seats.value_at(int16_t(i + 1)).as_long(),
                seats.value_at(int16_t(i + 2)).as_long(), seats.value_at(int16_t(i + 3)).as_long());

    auto* club_team = static_cast<DATABASE_RECORD*>(list.value_at(ITEM_CLUB_TEAM).as_pointer());
    person.set_club_team(is_alive(editor, club_team, RECORD_TYPE_TEAM) ? dynamic_cast<TEAM_BASE*>(club_team) : nullptr);
    person.set_club_job(list.value_at(ITEM_CLUB_JOB).as_unsigned_char());
    auto* national_record = static_cast<DATABASE_RECORD*>(list.value_at(ITEM_NATIONAL_TEAM).as_pointer());
    auto* national_team
        = is_alive(editor, national_record, RECORD_TYPE_TEAM) ? dynamic_cast<TEAM*>(national_record) : nullptr;
    if (auto* held = dynamic_cast<TEAM*>(person.get_national_team()); held && held->get_appointed_manager() == &person)
        held->get_manager_reference().set(nullptr);
    if (person.as_non_player()) {
        person.set_national_team(national_team);
        person.set_national_job(list.value_at(ITEM_NATION_JOB).as_unsigned_char());
    }
    if (national_team && list.value_at(ITEM_NATIONAL_MANAGER).as_bool())
        national_team->get_manager_reference().set(static_cast<DATABASE_RECORD*>(&person));
    actual->female = list.value_at(ITEM_FEMALE).as_bool() ? 1 : 0;
    actual->set_contract_end_date(list.value_at(ITEM_MOVE_DATE).as_date());
    apply_terms_value(editor, list.value_at(ITEM_TERMS).as_typed_list());
    (void)restore_reference_field(
        get_reference_field(find_reference_field("person's relationships")), person, list.value_at(ITEM_RELATIONSHIPS));
    return true;
}

} // namespace

// The marks around one change of a person's engagement (see
// person_move_setter_list.h): the list before and after, each after a
// value that changes nothing, so that the group's undo lands on the list
// before and its redo on the list after, the steps between replayed on
// top without effect, and no step lands on a list older than the change.
void begin_engagement_change(DATABASE_EDITOR& editor, PERSON& person, bool record_undo)
{
    if (!editor.is_recording(record_undo))
        return;
    record_field_change(
        editor, &person, &DATABASE_EDITOR::set_person_engagement, new TYPED_VALUE(), make_engagement_value(person));
}

void end_engagement_change(DATABASE_EDITOR& editor, PERSON& person, bool record_undo)
{
    if (!editor.is_recording(record_undo))
        return;
    record_field_change(
        editor, &person, &DATABASE_EDITOR::set_person_engagement, new TYPED_VALUE(), make_engagement_value(person));
    record_field_change(editor, &person, &DATABASE_EDITOR::set_person_engagement, new TYPED_VALUE(), new TYPED_VALUE());
}

namespace {

// A copy of the saved contract for the new employer, attached to the
// person. Null without a saved contract.
CONTRACT* attach_copy(PERSON& person, const CONTRACT* saved, TEAM_CONTAINER* employer)
{
    ACTUAL_PERSON* actual = person.as_actual_person();
    CONTRACT* copy = saved && actual ? copy_contract(saved) : nullptr;
    if (!copy)
        return nullptr;
    copy->set_person(&person);
    copy->set_team_container(employer);
    if (employer)
        copy->container_kind = int8_t(employer->get_container_kind());
    return actual->add_owned_entry(copy) ? copy : nullptr;
}

// The holder of the post the job asks for at the team, when the club has
// no vacancy for it: the chairman for job 4, the team's manager (not a
// caretaker) for 16 and 17, nobody otherwise.
PERSON* post_holder_in_the_way(CLUB& club, uint8_t job, TEAM_BASE* team)
{
    if (club.has_vacancy_for_job(job_role(job), team))
        return nullptr;
    if (job == JOB_CHAIRMAN)
        return club.get_chairman();
    if (job == JOB_MANAGER || job == (JOB_MANAGER | JOB_PLAYER))
        if (const TEAM* full_team = dynamic_cast<const TEAM*>(team))
            return full_team->get_manager(/*caretakers_allowed=*/true);
    return nullptr;
}

// Whether CLUB::add_person will take the person with the job at the team
// once the holder in the way (if any) has gone.
bool club_will_take(CLUB& club, PERSON& person, uint8_t job, TEAM_BASE* team, const PERSON* leaving_holder)
{
    if (job_is_player(job) && !person.as_player())
        return false;
    if (job_is_chairman(job) && club.get_chairman() && club.get_chairman() != leaving_holder
        && club.get_chairman() != &person)
        return false;
    const TEAM* chosen = dynamic_cast<const TEAM*>(team);
    if (!chosen)
        chosen = club.get_first_team();
    const bool needs_team = job_is_manager(job) || job_is_coach(job) || job_is_assistant_manager(job)
        || job_is_physio(job) || job_is_player(job);
    if (needs_team && !chosen)
        return false;
    if (job_is_player(job) && chosen)
        for (int16_t i = 0; i < chosen->get_players().get_count(); ++i)
            if (chosen->get_players().get(i).get() == &person)
                return false;
    return true;
}

int32_t index_of(const DATABASE_RECORD* record)
{
    return record ? record->get_table_index() : -1;
}

} // namespace

// [SECTION] The engagement

bool DATABASE_EDITOR::set_person_engagement(DATABASE_RECORD* record, TYPED_VALUE* value, bool record_undo)
{
    PERSON* person = setter_record_as<PERSON>(record);
    if (!person || !person->as_actual_person())
        return false;
    const TYPED_VALUE& given = setter_value(value);
    // The values between the marks change nothing.
    if (given.type_id() != TYPED_VALUE::TYPE_TYPED_LIST)
        return true;
    if (is_recording(record_undo))
        record_field_change(*this, record, &DATABASE_EDITOR::set_person_engagement, make_engagement_value(*person),
            new TYPED_VALUE(given));
    if (!apply_engagement_value(*this, *person, given.as_typed_list()))
        return false;
    set_modified(true);
    return true;
}

// [SECTION] Club

bool release_person_from_club(DATABASE_EDITOR& editor, PERSON* person, bool record_undo)
{
    if (!person)
        return false;
    TEAM_BASE* team = person->get_club_team();
    TEAM_CONTAINER* owner = team ? team->get_container() : nullptr;
    if (owner) {
        TYPED_VALUE null_date { TQ_DATE() };
        TYPED_VALUE no_wage { int32_t(0) };
        TYPED_VALUE released { int32_t(-1) };
        editor.set_person_club_joined_date(person, &null_date, record_undo);
        editor.set_person_club_contract_start(person, &null_date, record_undo);
        editor.set_person_club_contract_end(person, &null_date, record_undo);
        editor.set_person_club_wage(person, &no_wage, record_undo);
        editor.set_person_club_contract_status(person, &released, record_undo);
        (void)owner->remove_person(
            person, person->get_club_job(), nullptr, /*drop_contract=*/true, /*update_link=*/true);
    }
    editor.set_modified(true);
    return true;
}

bool DATABASE_EDITOR::set_person_club(DATABASE_RECORD* record, TYPED_VALUE* value, bool record_undo)
{
    PERSON* person = setter_record_as<PERSON>(record);
    if (!person || !person->as_actual_person())
        return false;
    TEAM_BASE* old_team = person->get_club_team();
    TEAM_BASE* new_team = TEAM_REFERENCE::read(setter_value(value));
    CLUB* new_club = new_team ? new_team->get_club() : nullptr;
    if (new_team == old_team)
        return false;
    const uint8_t job = person->get_club_job();
    if (new_team && job == JOB_NONE) {
        tell_invalid_job(person, /*nation=*/false);
        return false;
    }
    PERSON* holder = new_club ? post_holder_in_the_way(*new_club, job, new_team) : nullptr;
    if (holder == person)
        holder = nullptr;
    if (new_club && !club_will_take(*new_club, *person, job, new_team, holder))
        return false;

    EDIT_GROUP_MARKER group(get_history(), record_undo);
    begin_engagement_change(*this, *person, record_undo);
    CONTRACT* saved_contract = nullptr;
    TQ_SHORT_DATE saved_join_date;
    if (old_team) {
        if (CLUB* old_club = old_team->get_club())
            old_club->remove_transfer_infos_of_person(person, get_database());
        if (new_team) {
            saved_contract = copy_contract(get_or_create_full_contract(person, old_team));
            saved_join_date = short_date_of(person->get_date_joined_club());
            if (TEAM_CONTAINER* owner = old_team->get_container())
                (void)owner->remove_person(person, job, nullptr, /*drop_contract=*/true, /*update_link=*/true);
        } else {
            ACTUAL_PLAYER* player = person->as_actual_player();
            if (player && all_contracts_co_owned(player))
                keep_one_contract_with_club(player);
            release_person_from_club(*this, person, record_undo);
        }
        set_modified(true);
    }
    if (is_recording(record_undo))
        record_field_change(*this, record, &DATABASE_EDITOR::set_person_club, TEAM_REFERENCE::copy(old_team),
            TEAM_REFERENCE::copy(new_team));

    bool result = true;
    if (new_team && new_club) {
        if (holder) {
            TYPED_VALUE none { int32_t(-1) };
            set_person_club(holder, &none, record_undo);
        }
        result = new_club->add_person(person, job, new_team, nullptr, DIRECT_PLACEMENT, /*keep_link=*/false);
        if (job_is_board_member(job) || job_is_scout(job))
            person->set_club_team(new_club->find_team_by_type(TEAM_TYPE_MAIN));
    }
    if (result && !job_is_board_member(job)) {
        if (saved_contract) {
            CONTRACT* carried = attach_copy(*person, saved_contract, person->get_club());
            if (carried) {
                const DATABASE* database = get_database();
                if (carried->start_date != TQ_SHORT_DATE() && database)
                    carried->start_date = short_date_of(database->get_current_date());
                if (carried->end_date != TQ_SHORT_DATE() && carried->end_date < carried->start_date)
                    carried->end_date = TQ_SHORT_DATE();
                if (carried->get_job() == JOB_NONE)
                    carried->set_job(job);
            }
        } else {
            (void)get_or_create_full_contract(person, person->get_club_team());
        }
        set_modified(true);
    }
    if (ACTUAL_PERSON* actual = person->as_actual_person()) {
        const DATABASE* database = get_database();
        if (saved_join_date == TQ_SHORT_DATE() || !database)
            actual->set_date_joined_club(TQ_DATE());
        else
            actual->set_date_joined_club(TQ_DATE(short_date_of(database->get_current_date())));
    }
    end_engagement_change(*this, *person, record_undo);
    delete saved_contract;
    return result;
}

// [SECTION] Nation

bool release_person_from_nation(DATABASE_EDITOR& editor, PERSON* person, bool record_undo)
{
    if (!person)
        return false;
    const uint8_t job = person->get_national_job();
    TEAM_BASE* team = person->get_national_team();
    if (job != JOB_NONE && team && team->get_container()) {
        TYPED_VALUE null_date { TQ_DATE() };
        TYPED_VALUE no_wage { int32_t(0) };
        editor.set_person_nation_joined_date(person, &null_date, record_undo);
        editor.set_person_nation_contract_start(person, &null_date, record_undo);
        editor.set_person_nation_contract_end(person, &null_date, record_undo);
        editor.set_person_national_wage(person, &no_wage, record_undo);
        if (CONTRACT* contract = person->get_contract_with(team))
            person->remove_contract(contract);
        if (is_national_manager_job(job))
            if (auto* national_team = dynamic_cast<TEAM*>(team))
                national_team->get_manager_reference().set(nullptr);
        person->set_national_team(nullptr);
    }
    editor.set_modified(true);
    return true;
}

static NATIONAL_TEAM* national_team_of(NATION* nation)
{
    return nation && nation->get_team_count() > 0 ? dynamic_cast<NATIONAL_TEAM*>(nation->get_team(0)) : nullptr;
}

bool DATABASE_EDITOR::set_person_employing_nation(DATABASE_RECORD* record, TYPED_VALUE* value, bool record_undo)
{
    PERSON* person = setter_record_as<PERSON>(record);
    if (!person || !person->as_non_player() || !person->as_actual_person())
        return false;
    TEAM_BASE* old_team = person->get_national_team();
    NATION* old_nation = old_team ? dynamic_cast<NATION*>(old_team->get_container()) : nullptr;
    NATION* new_nation = NATION_REFERENCE::read(setter_value(value));
    NATIONAL_TEAM* new_team = national_team_of(new_nation);
    if (new_nation == old_nation)
        return false;
    const uint8_t job = person->get_national_job();
    if (new_nation && is_loaded() && new_team && job == JOB_NONE) {
        tell_invalid_job(person, /*nation=*/true);
        return false;
    }

    EDIT_GROUP_MARKER group(get_history(), record_undo);
    begin_engagement_change(*this, *person, record_undo);
    CONTRACT* saved_contract = nullptr;
    if (old_nation) {
        if (new_nation) {
            saved_contract = copy_contract(get_or_create_full_contract(person, old_team));
            (void)old_nation->remove_person(person, job, nullptr, /*drop_contract=*/true, /*update_link=*/true);
        } else {
            release_person_from_nation(*this, person, record_undo);
            set_modified(true);
        }
    }
    if (is_recording(record_undo))
        record_field_change(*this, record, &DATABASE_EDITOR::set_person_employing_nation,
            NATION_REFERENCE::copy(old_nation), NATION_REFERENCE::copy(new_nation));
    if (new_team && is_national_manager_job(job)) {
        PERSON* manager = new_team->get_manager(/*caretakers_allowed=*/true);
        if (manager && manager != person) {
            TYPED_VALUE none { int32_t(-1) };
            set_person_employing_nation(manager, &none, record_undo);
        }
        new_team->get_manager_reference().set(person);
    }
    person->set_national_team(new_team);
    CONTRACT* contract = nullptr;
    if (saved_contract) {
        contract = attach_copy(*person, saved_contract, new_nation);
        if (contract)
            (void)fill_default_contract_dates(contract);
    } else {
        contract = get_or_create_full_contract(person, new_team);
    }
    if (contract) {
        contract->set_team_container(new_nation);
        set_modified(true);
    }
    end_engagement_change(*this, *person, record_undo);
    delete saved_contract;
    return true;
}

// [SECTION] Jobs

bool DATABASE_EDITOR::set_person_job(DATABASE_RECORD* record, TYPED_VALUE* value, bool record_undo)
{
    PERSON* person = setter_record_as<PERSON>(record);
    if (!person || !person->as_actual_person())
        return false;
    TEAM_BASE* team = person->get_club_team();
    CLUB* club = person->get_club();
    const uint8_t old_job = person->get_club_job();
    const uint8_t new_job = uint8_t(SIGNED_8_KIND::read(setter_value(value)));
    if (new_job == old_job)
        return false;

    EDIT_GROUP_MARKER group(get_history(), record_undo);
    begin_engagement_change(*this, *person, record_undo);
    if (is_recording(record_undo))
        record_field_change(*this, record, &DATABASE_EDITOR::set_person_job, SIGNED_8_KIND::copy(int8_t(old_job)),
            SIGNED_8_KIND::copy(int8_t(new_job)));
    CONTRACT* saved_contract = nullptr;
    TQ_SHORT_DATE saved_join_date;
    if (team) {
        if (old_job != JOB_NONE) {
            saved_contract = copy_contract(get_or_create_full_contract(person, team));
            saved_join_date = short_date_of(person->get_date_joined_club());
            if (TEAM_CONTAINER* owner = team->get_container())
                (void)owner->remove_person(person, old_job, nullptr, /*drop_contract=*/true, /*update_link=*/true);
        }
        // A person whose team belongs to a nation has no club to seat him:
        // only his job byte changes.
        if (new_job != JOB_NONE && club) {
            if (PERSON* holder = post_holder_in_the_way(*club, new_job, team); holder && holder != person) {
                TYPED_VALUE none { int32_t(-1) };
                set_person_club(holder, &none, record_undo);
            }
            (void)club->add_person(person, new_job, team, nullptr, DIRECT_PLACEMENT, /*keep_link=*/false);
            if (job_is_board_member(new_job) || job_is_scout(new_job))
                person->set_club_team(club->find_team_by_type(TEAM_TYPE_MAIN));
            if (!job_is_board_member(new_job)) {
                CONTRACT* contract = saved_contract ? attach_copy(*person, saved_contract, club)
                                                    : get_or_create_full_contract(person, person->get_club_team());
                if (contract)
                    contract->set_job(new_job);
            }
            if (ACTUAL_PERSON* actual = person->as_actual_person())
                actual->set_date_joined_club(TQ_DATE(saved_join_date));
        }
    }
    person->set_club_job(new_job);
    if (new_job != JOB_PHYSIO)
        if (ACTUAL_PERSON* actual = person->as_actual_person())
            actual->female = 0;
    end_engagement_change(*this, *person, record_undo);
    set_modified(true);
    delete saved_contract;
    return true;
}

bool DATABASE_EDITOR::set_person_nation_job(DATABASE_RECORD* record, TYPED_VALUE* value, bool record_undo)
{
    PERSON* person = setter_record_as<PERSON>(record);
    if (!person || !person->as_non_player() || !person->as_actual_person())
        return false;
    TEAM_BASE* team = person->get_national_team();
    const uint8_t new_job = uint8_t(SIGNED_8_KIND::read(setter_value(value)));
    const uint8_t old_job = person->get_national_job();
    if (new_job == old_job)
        return false;

    EDIT_GROUP_MARKER group(get_history(), record_undo);
    begin_engagement_change(*this, *person, record_undo);
    if (is_recording(record_undo))
        record_field_change(*this, record, &DATABASE_EDITOR::set_person_nation_job,
            SIGNED_8_KIND::copy(int8_t(old_job)), SIGNED_8_KIND::copy(int8_t(new_job)));
    CONTRACT* saved_contract = nullptr;
    if (team) {
        if (old_job != JOB_NONE) {
            FULL_CONTRACT* held = get_or_create_full_contract(person, team);
            saved_contract = copy_contract(held);
            if (held)
                person->remove_contract(held);
        }
        if (new_job != JOB_NONE) {
            auto* national_team = dynamic_cast<TEAM*>(team);
            if (is_national_manager_job(new_job) && national_team) {
                PERSON* manager = national_team->get_manager(/*caretakers_allowed=*/true);
                if (manager && manager != person) {
                    TYPED_VALUE none { int32_t(-1) };
                    set_person_employing_nation(manager, &none, record_undo);
                }
                national_team->get_manager_reference().set(person);
            }
            if (saved_contract)
                (void)attach_copy(*person, saved_contract, team->get_container());
            else
                (void)get_or_create_full_contract(person, team);
        }
    }
    person->set_national_job(new_job);
    if (new_job != JOB_PHYSIO)
        if (ACTUAL_PERSON* actual = person->as_actual_person())
            actual->female = 0;
    end_engagement_change(*this, *person, record_undo);
    set_modified(true);
    delete saved_contract;
    return true;
}

// [SECTION] Managers

// A candidate who is not a member of staff (a negative index, a person who
// only plays) is refused, nothing changed: a team is never left managed by
// a player through this page.
bool DATABASE_EDITOR::set_team_manager(DATABASE_RECORD* record, TYPED_VALUE* value, bool record_undo)
{
    TEAM* team = setter_record_as<TEAM>(record);
    if (!team)
        return false;
    const DATABASE* database = get_database();
    const DATABASE_TABLE_BASE* people = database ? database->get_table(RECORD_TYPE_PERSON) : nullptr;
    const int32_t index = LONG_KIND::read(setter_value(value));
    auto* candidate = index >= 0 && people ? dynamic_cast<PERSON*>(people->get_record(index)) : nullptr;
    if (candidate && !candidate->as_non_player())
        candidate = nullptr;
    if (candidate == team->get_manager(/*caretakers_allowed=*/true))
        return true;
    if (!candidate)
        return false;

    EDIT_GROUP_MARKER group(get_history(), record_undo);
    const CONTRACT* contract = candidate->get_contract_with(candidate->get_club_team());
    const TQ_DATE join_date = candidate->get_date_joined_club();
    const TQ_DATE start = contract ? TQ_DATE(contract->get_start_date()) : TQ_DATE();
    const TQ_DATE end = contract ? TQ_DATE(contract->get_end_date()) : TQ_DATE();
    const bool flag = contract ? contract->is_full_time() : false;
    const int32_t wage = contract ? contract->weekly_wage : 0;
    const bool had_contract = contract != nullptr;

    TYPED_VALUE none { int32_t(-1) };
    TYPED_VALUE manager_job { int8_t(JOB_MANAGER) };
    TYPED_VALUE team_index { int32_t(index_of(team)) };
    set_person_club(candidate, &none, /*record_undo=*/true);
    set_person_job(candidate, &manager_job, /*record_undo=*/true);
    set_person_club(candidate, &team_index, /*record_undo=*/true);
    set_person_job(candidate, &manager_job, /*record_undo=*/true);
    if (had_contract) {
        TYPED_VALUE join_value { join_date };
        TYPED_VALUE start_value { start };
        TYPED_VALUE end_value { end };
        TYPED_VALUE flag_value { flag };
        TYPED_VALUE wage_value { wage };
        set_person_club_joined_date(candidate, &join_value, /*record_undo=*/true);
        set_person_club_contract_start(candidate, &start_value, /*record_undo=*/true);
        set_person_club_contract_end(candidate, &end_value, /*record_undo=*/true);
        set_person_club_contract_flag(candidate, &flag_value, /*record_undo=*/true);
        set_person_club_wage(candidate, &wage_value, /*record_undo=*/true);
    }
    set_modified(true);
    return true;
}

bool DATABASE_EDITOR::set_nation_manager(DATABASE_RECORD* record, TYPED_VALUE* value, bool record_undo)
{
    NATION* nation = setter_record_as<NATION>(record);
    TEAM* team = nation && nation->get_team_count() > 0 ? nation->get_team(0) : nullptr;
    if (!team)
        return false;
    const DATABASE* database = get_database();
    const DATABASE_TABLE_BASE* people = database ? database->get_table(RECORD_TYPE_PERSON) : nullptr;
    const int32_t index = LONG_KIND::read(setter_value(value));
    auto* candidate = index >= 0 && people ? dynamic_cast<PERSON*>(people->get_record(index)) : nullptr;
    if (candidate && !candidate->as_non_player())
        candidate = nullptr;
    if (candidate == team->get_appointed_manager())
        return false;
    if (!candidate)
        return false;

    EDIT_GROUP_MARKER group(get_history(), record_undo);
    TYPED_VALUE none { int32_t(-1) };
    TYPED_VALUE manager_job { int8_t(JOB_MANAGER) };
    TYPED_VALUE nation_index { int32_t(index_of(nation)) };
    set_person_employing_nation(candidate, &none, /*record_undo=*/true);
    set_person_nation_job(candidate, &manager_job, /*record_undo=*/true);
    set_person_employing_nation(candidate, &nation_index, /*record_undo=*/true);
    set_modified(true);
    return true;
}
