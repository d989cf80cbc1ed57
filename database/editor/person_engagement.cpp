// A person's engagement: his contracts, dates of joining, teams, jobs,
// seats at his club, his club's transfer terms about him and his
// relationships, taken whole as one value and put back whole. The person
// setters that change any of it (a move between clubs or nations, a job, a
// kind change, a co-owner, a contract date, the deletion of what he is
// engaged to) mark the change with begin_engagement_change and
// end_engagement_change, so that one undo gives it all back.

#include "database/editor/person_engagement.h"

#include "database/code/database.h"
#include "database/code/database_table.h"
#include "database/code/records/clubs/club.h"
#include "database/code/records/clubs/team.h"
#include "database/code/records/clubs/team_container.h"
#include "database/code/records/people/actual_person.h"
#include "database/code/records/people/actual_plr_and_non_plr.h"
#include "database/code/records/people/person.h"
#include "database/code/record_types.h"
#include "database/code/rules/contract.h"
#include "database/code/rules/league_contract.h"
#include "database/code/rules/transfer_info.h"
#include "database/editor/database_editor.h"
#include "database/editor/field_setter.h"
#include "database/editor/reference_fields.h"
#include "database/editor/setters/person_move_setter_list.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/message.h"

#include <vector>

namespace {

// [SECTION] A person's engagement as a value
//
// A TYPED_LIST: the date joined club, the date joined national team, the
// contracts, the seats, the club team, the club job, the national team,
// the nation job, whether he manages his national team, the female flag,
// the date of his last move (a club that lets him go dates it), the
// transfer terms of his club (a club that lets him go drops those about
// him), his relationships (one with a team he leaves without a contract
// goes), and for a player who holds a staff job too the staff jobs he
// keeps beside his own (a seat as manager writes them).
//   terms      the club, then per term its bytes (type code and body) and
//              the club it names
//   contracts  per contract four values: its bytes (type code and body,
//              newest layout, as a data value), the record-type code of its
//              employer, the employer's unique id and the unique id of the
//              team a league contract plays for, -1 for none (named by id:
//              a sort renumbers the tables between the recording and a
//              replay, and a replay reads the bytes outside a load's
//              linking, which would leave their table indices unlinked)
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
    ITEM_STAFF_CLUB_JOB,
    ITEM_STAFF_NATIONAL_JOB,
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

// Visits a team's lists of people, each with its seat, in this order.
template <typename TEAM_CLASS, typename VISIT>
void for_each_team_list(TEAM_CLASS& team, VISIT visit)
{
    visit(SEAT_PLAYERS, team.get_players());
    visit(SEAT_STAFF, team.get_staff());
    visit(SEAT_PHYSIOS, team.get_physiotherapists());
    visit(SEAT_OTHER_PLAYERS, team.get_other_players());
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
        for_each_team_list(
            *team, [&](SEAT seat, const auto& list) { add_list_seats(out, club, seat, t, list, person); });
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
            list.remove(decltype(list.get_count())(i), false, true);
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
    if (team)
        for_each_team_list(*team, [&](SEAT list_seat, auto& list) {
            if (list_seat == seat)
                insert_at(list, person, place);
        });
    switch (seat) {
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
            const auto* league = dynamic_cast<const LEAGUE_CONTRACT*>(contract);
            const TEAM_BASE* plays_for = league ? league->get_playing_team() : nullptr;
            contracts.add(make_data_value(body));
            contracts.add(new TYPED_VALUE(int32_t(employer->get_record_type())));
            contracts.add(new TYPED_VALUE(int32_t(employer->get_unique_id())));
            contracts.add(new TYPED_VALUE(int32_t(plays_for ? plays_for->get_unique_id() : -1)));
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
    const ACTUAL_PLAYER_AND_NON_PLAYER* both = person.as_actual_player_and_non_player();
    list.add(new TYPED_VALUE(both ? both->get_staff_club_job_field() : uint8_t(0)));
    list.add(new TYPED_VALUE(both ? both->get_staff_national_job_field() : uint8_t(0)));
    return new TYPED_VALUE(list);
}

TEAM_CONTAINER* find_employer(int32_t record_type, int32_t unique_id)
{
    const DATABASE* database = get_database();
    const DATABASE_TABLE_BASE* table = database ? database->get_table(record_type) : nullptr;
    return table ? dynamic_cast<TEAM_CONTAINER*>(table->find_record_by_id(unique_id)) : nullptr;
}

TEAM_BASE* find_team(int32_t unique_id)
{
    const DATABASE* database = get_database();
    const DATABASE_TABLE_BASE* table = database ? database->get_table(RECORD_TYPE_TEAM) : nullptr;
    return table && unique_id >= 0 ? dynamic_cast<TEAM_BASE*>(table->find_record_by_id(unique_id)) : nullptr;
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
    club->transfer_infos.clear(true, false);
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
    for (int16_t i = 0; i + 3 < contracts.get_count(); i = int16_t(i + 4)) {
        CONTRACT* contract = nullptr;
        // Read without a database: the bytes are in the newest layout.
        if (!read_typed_contract(contracts.value_at(i).as_data(), nullptr, contract) || !contract)
            continue;
        (void)contract->link_references(get_database());
        contract->set_person(&person);
        contract->set_team_container(
            find_employer(contracts.value_at(int16_t(i + 1)).as_long(), contracts.value_at(int16_t(i + 2)).as_long()));
        if (auto* league = dynamic_cast<LEAGUE_CONTRACT*>(contract))
            league->set_playing_team(find_team(contracts.value_at(int16_t(i + 3)).as_long()));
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
    if (ACTUAL_PLAYER_AND_NON_PLAYER* both = person.as_actual_player_and_non_player()) {
        both->set_staff_club_job(list.value_at(ITEM_STAFF_CLUB_JOB).as_unsigned_char());
        both->set_staff_national_job(list.value_at(ITEM_STAFF_NATIONAL_JOB).as_unsigned_char());
    }
    return true;
}

} // namespace

void leave_every_seat(CLUB* club, PERSON* person)
{
    if (!club)
        return;
    for (int32_t t = 0; t < club->get_team_count(); ++t) {
        TEAM* team = club->get_team(t);
        if (!team)
            continue;
        for_each_team_list(*team, [&](SEAT, auto& list) { remove_from(list, person); });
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
        editor, &person, &set_person_engagement, new TYPED_VALUE(), make_engagement_value(person));
}

void end_engagement_change(DATABASE_EDITOR& editor, PERSON& person, bool record_undo)
{
    if (!editor.is_recording(record_undo))
        return;
    record_field_change(
        editor, &person, &set_person_engagement, new TYPED_VALUE(), make_engagement_value(person));
    record_field_change(editor, &person, &set_person_engagement, new TYPED_VALUE(), new TYPED_VALUE());
}

// [SECTION] The engagement

bool set_person_engagement(DATABASE_EDITOR& editor, DATABASE_RECORD* record, TYPED_VALUE* value, bool record_undo)
{
    PERSON* person = setter_record_as<PERSON>(record);
    if (!person || !person->as_actual_person())
        return false;
    const TYPED_VALUE& given = setter_value(value);
    // The values between the marks change nothing.
    if (given.type_id() != TYPED_VALUE::TYPE_TYPED_LIST)
        return true;
    if (editor.is_recording(record_undo))
        record_field_change(editor, record, &set_person_engagement, make_engagement_value(*person),
            new TYPED_VALUE(given));
    if (!apply_engagement_value(editor, *person, given.as_typed_list()))
        return false;
    editor.set_modified(true);
    return true;
}
