/*
 * Reads, writes, links and makes a full team, and answers who runs and staffs it. Reading leaves
 * references to other records unlinked; linking then resolves them against the database's tables,
 * and person lookups give null for an entry until that has happened. Reading and writing share one
 * field list, so the two directions cannot drift apart. The people questions work on the linked
 * lists and on the team's container: a second team often takes its answer from the team at index
 * 0, and a human manager may pass the question on to a delegate.
 */
#include "database/code/records/clubs/team.h"
#include "database/code/files/mended_values.h"
#include "database/code/records/stored_fields.h"

#include "database/code/records/clubs/club.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/rules/contract.h"
#include "database/code/database.h"
#include "database/code/references/typed_references.h"
#include "database/code/database_table.h"
#include "database/code/records/people/human_non_player.h"
#include "database/code/rules/job_codes.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/clubs/nation_rules.h"
#include "database/code/records/people/person.h"
#include "database/code/records/clubs/stadium.h"
#include "database/code/records/clubs/team_container.h"
#include "database/code/records/stored_field_blocks.h"
#include "database/code/records/stored_field_repairs.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/field_block.h"
#include "tqos/system/stream.h"

// Index:
//   [SECTION] Properties
//   [SECTION] Reading and writing
//   [SECTION] Linking
//   [SECTION] Making a team
//   [SECTION] Manager and staff
//   [SECTION] Lists and links

// [SECTION] Properties

bool TEAM::get_property(PROPERTY_CODE, TYPED_VALUE&) const
{
    return false;
}

bool TEAM::set_property(PROPERTY_CODE, const TYPED_VALUE&)
{
    return false;
}

// [SECTION] Reading and writing

namespace {

// The team of a match record, as a database file holds it: the typed team
// reference of a file stream, a kind byte, then
//   kind 2      the full team of pack_team: u32 index (0xFFFFFFFF
//               none, nothing follows), u32 unique id, u8 type, u8 flag,
//               u8 container kind, then the container in the form its
//               kind gives (PACKED_TEAM_HEAD::container_form);
//   otherwise   u32 index (0xFFFFFFFF none) and, for kind 1 with a team,
//               u32 unique id.
// The match records are dropped on reading, so the reader only steps over
// these bytes: unpack_team_reference would look the team up while
// the team table is still being read, and on a client database make a
// placeholder for a team that is not there yet. The writer writes kind 0
// and no team, as pack_team_reference does for a record without
// a team, which is all a team's own match records ever hold.
constexpr uint8_t FULL_TEAM_KIND = 2;
constexpr uint8_t INDEX_AND_ID_KIND = 1;
// The size of what put_packed_team_reference writes: the kind byte and one index. The block in
// write_match_record reserves this much for it.
constexpr int32_t PACKED_TEAM_NONE_SIZE = 1 + STORED_REFERENCE::FILE_SIZE;

// The bytes unpack_team reads from a file, kept nowhere.
bool skip_full_team(INPUT_STREAM& stream)
{
    PACKED_TEAM_HEAD head;
    if (!head.read(stream))
        return false;
    // An index of none ends the packed team here, so reading on would eat bytes of the next field.
    if (head.index == STORED_REFERENCE::NONE)
        return true;
    uint32_t club_index = 0;
    uint32_t club_id = 0;
    uint16_t nation_index = 0;
    // The container's form alone says how many bytes are left: 4 for a club index, 8 for a club
    // index with its id, 2 for a nation index.
    switch (head.container_form()) {
    case PACKED_TEAM_HEAD::CONTAINER_FORM::CLUB_REFERENCE:
        return stream.read_unsigned_long(club_index);
    case PACKED_TEAM_HEAD::CONTAINER_FORM::CLUB_INDEX_AND_ID:
        return stream.read_unsigned_long(club_index) && stream.read_unsigned_long(club_id);
    case PACKED_TEAM_HEAD::CONTAINER_FORM::NATION_REFERENCE:
        return stream.read_unsigned_short(nation_index);
    }
    // Reached for a form that is none of the three: the length is then unknown, and the reading
    // fails instead of going on at a wrong place in the stream.
    return false;
}

bool skip_packed_team_reference(INPUT_STREAM& stream)
{
    uint8_t kind = 0;
    if (!stream.read_byte(kind))
        return false;
    if (kind == FULL_TEAM_KIND)
        return skip_full_team(stream);
    uint32_t index = 0;
    if (!stream.read_unsigned_long(index))
        return false;
    uint32_t unique_id = 0;
    // The tests run left to right and stop before the read when no id follows. Kind 0 with any
    // index ends after 5 bytes; kind 1 with index 7 reads the id too, 9 bytes in all; kind 1 with
    // no team again ends after 5.
    return kind != INDEX_AND_ID_KIND || index == STORED_REFERENCE::NONE || stream.read_unsigned_long(unique_id);
}

template <int32_t CAPACITY>
void put_packed_team_reference(FIELD_BLOCK<CAPACITY>& block, const TEAM_BASE* team)
{
    // The records a team writes are always those of a new record, whose
    // team is none.
    (void)team;
    // Kind 0 takes the short path in skip_packed_team_reference: one index follows and no unique
    // id.
    block.put_byte(0);
    block.put_unsigned_long(STORED_REFERENCE::NONE);
}

// Steps over one stored match record. Nothing is kept, but each read has to succeed and follow the
// order of write_match_record, as the next field starts where this one ends.
bool read_match_record(INPUT_STREAM& stream)
{
    TEAM_MATCH_RECORD scratch;
    uint32_t value = 0;
    return stream.read_object(scratch.date) && stream.read_unsigned_long(value) && stream.read_byte(scratch.kind)
        && skip_packed_team_reference(stream) && stream.read_byte(scratch.first_score)
        && stream.read_byte(scratch.second_score);
}

bool write_match_record(OUTPUT_STREAM& stream, const TEAM_MATCH_RECORD& record)
{
    // The capacity adds up the puts below: the date, 4 for the value, 1 for the kind, the packed
    // team, and 2 for the scores. A field added here needs its size added too.
    FIELD_BLOCK<TQ_SHORT_DATE::DAY_AND_YEAR_SIZE + 4 + 1 + PACKED_TEAM_NONE_SIZE + 2> block(stream);
    record.date.put_day_and_year(block);
    block.put_long(record.value);
    block.put_byte(record.kind);
    put_packed_team_reference(block, record.team);
    block.put_byte(record.first_score);
    block.put_byte(record.second_score);
    return block.write_to(stream);
}

// One of a team's two match records in its field list: read and dropped,
// written from the team's own.
template <typename FIELDS>
bool match_record(FIELDS& fields, const TEAM_MATCH_RECORD& record)
{
    // Chosen at compile time, so a reader never has to offer what writing needs, nor a writer what
    // reading needs. When reading, `record` is left untouched.
    if constexpr (FIELDS::READING)
        return read_match_record(fields.stream());
    else
        return write_match_record(fields.stream(), record);
}

} // namespace

// The fixed fields before the lists go out as one block; the person lists'
// counts are held to what each list can count (127 or 32767).
template <typename FIELDS>
bool TEAM::transfer_own_fields(FIELDS& fields)
{
    // The file's u8 count could go up to 255, but these lists count in int8_t, and the loops over
    // them use an int8_t index: with 127 entries the index stops at 127, with more it could not
    // reach the end. The same holds for the players, with a u16 in the file and an int16_t in
    // memory.
    constexpr int32_t MOST_SMALL = 127;
    constexpr int32_t MOST_LARGE = 32767;
    const auto person = [](auto& entry_fields, STORED_REFERENCE& entry) { return entry_fields(entry); };
    // The size covers nine single bytes, six 16-bit values (the unused one included), eight
    // references and the 8-byte factor. The chain of && is the file order itself, so moving a
    // field changes the layout, and the first failure stops the rest. A file from before the match
    // records passes the last test without reading anything for them.
    return fields.template block<9 + 6 * 2 + 8 * STORED_REFERENCE::FILE_SIZE + 8>([&](auto& head) {
               return head.since(FIRST_VERSION_WITH_STATUS_BITS, status_bits, uint8_t(0)) && head(last_position)
                   && head(reputation) && after_reading(head, [&] {
                          // A team always has some reputation.
                          if (int16_t(reputation) < LEAST_REPUTATION)
                              reputation = LEAST_REPUTATION;
                      })
                   && dropped_field(head, uint16_t(0)) && head(division) && head(last_division)
                   && head(second_division) && head(stadium) && head(manager) && head(extra_competition)
                   && head(setting_1) && head(homd) && head(competition) && head(stcs) && head(figure_1)
                   && head(figure_2) && head(figure_3) && head(figure_4) && head(setting_2) && head(other_division)
                   && dropped_before<uint32_t>(head, FIRST_VERSION_WITHOUT_OLD_WORD) && head(factor)
                   && head.since(FIRST_VERSION_WITH_OPTIONS, option_1, uint8_t(0))
                   && head.since(FIRST_VERSION_WITH_OPTIONS, option_2, uint8_t(0))
                   && head.since(FIRST_VERSION_WITH_SETTING_3, setting_3, setting_3);
           })
        && fields.template list<uint8_t>(physiotherapists, MOST_SMALL, person)
        && fields.template list<uint16_t>(players, MOST_LARGE, person)
        && fields.template list<uint8_t>(staff, MOST_SMALL, person)
        && fields.template list<uint8_t>(other_players, MOST_SMALL, person)
        && fields.template owned_list<uint16_t>(fixture_blocks, MOST_LARGE,
            [](auto& block_fields, TEAM_FIXTURE_BLOCK& block) {
                return block_fields(block.first_date) && block_fields(block.second_date) && block_fields(block.code)
                    && block_fields(block.flag_1) && block_fields(block.flag_2);
            })
        && (!fields.has(FIRST_VERSION_WITH_MATCH_RECORDS)
            || (match_record(fields, first_match_record) && match_record(fields, second_match_record)));
}

bool TEAM::read_own_part(RECORD_READER& reader)
{
    return transfer_own_fields(reader);
}

bool TEAM::write_own_part(RECORD_WRITER& writer) const
{
    // The shared field list takes a TEAM it may change, because reading uses it too; write_fields
    // supplies such a reference from this const method.
    return write_fields(*this, [&](TEAM& listed) { return listed.transfer_own_fields(writer); });
}

// Reads in the order write_to_database writes: the own part, then the base. The class byte that a
// whole record starts with is not read here.
bool TEAM::read_from_database(RECORD_READER& reader, RECORD_PARTS parts)
{
    if (!reader.database())
        return false;
    // Any other file holds no own part, so nothing may be read for it; the base fields come next
    // at once.
    if (reader.is_server_file() && !read_own_part(reader))
        return false;
    // A caller that asks for less than the whole record deals with the base itself, so the stream
    // is left right after the own part.
    if (parts != RECORD_PARTS::WHOLE)
        return true;
    return TEAM_BASE::read_from_database(reader, RECORD_PARTS::OWN);
}

bool TEAM::write_to_database(RECORD_WRITER& writer, CLASS_BYTE_USE class_byte) const
{
    OUTPUT_STREAM* const stream = &writer.stream();
    const bool server = writer.is_server_file();
    const bool with_class_byte = class_byte == CLASS_BYTE_USE::WRITTEN;
    if (with_class_byte && !stream->write_byte(TEAM_CLASS_BYTE))
        return false;
    // Changes jobs on persons and contracts, even though this method is const. None of the team's
    // own fields below depend on it. It works on club jobs, so a national team is left out.
    if (server && container_kind == CONTAINER_KIND_CLUB)
        settle_staff_manager_jobs();
    if (server && !write_own_part(writer))
        return false;
    if (!with_class_byte)
        return true;
    return TEAM_BASE::write_to_database(writer, CLASS_BYTE_USE::OMITTED);
}

// The block stays owned by the team's list, so the pointer is good only while the list keeps it.
// An index outside the list gives null.
const TEAM_FIXTURE_BLOCK* TEAM::get_fixture_block(int16_t index) const
{
    if (index < 0 || index >= fixture_blocks.get_count())
        return nullptr;
    return fixture_blocks.get(index);
}

// [SECTION] Linking

namespace {

// The few competitions that files name as another division but that the
// game plays as the team's division.
bool is_division_played_elsewhere(int32_t unique_id)
{
    // Both ranges include their ends. 5103715 and 5111902 match, while 5111903 lies between two
    // matches and does not.
    return (unique_id >= 5103714 && unique_id <= 5103716) || unique_id == 5111902
        || (unique_id >= 5111904 && unique_id <= 5111906);
}

// Links every entry (from the last to the first); answers whether any was
// linked in this pass.
template <typename LIST>
bool link_person_list(LIST& list, const DATABASE* database)
{
    const DATABASE_TABLE_BASE* people = database->get_person_table();
    bool linked_any = false;
    for (auto i = list.get_count(); i > 0; --i) {
        // Subtracting 1 turns the index into an int; the cast brings it back to the list's own
        // index type, which differs between the squad and the smaller lists.
        STORED_REFERENCE& reference = list.element(decltype(i)(i - 1));
        const bool was_linked = reference.is_linked();
        link_people_reference(reference, database, people);
        // Only a change from unlinked to linked counts. A later pass over a list that is already
        // linked answers false, and link_own_part then leaves the lists as they are.
        linked_any = linked_any || (!was_linked && reference.is_linked());
    }
    return linked_any;
}

} // namespace

bool TEAM::link_own_part(DATABASE* database)
{
    const DATABASE_TABLE_BASE* competitions = database->get_comp_table();
    link_world_reference(last_division, database, competitions);
    link_world_reference(second_division, database, competitions);
    link_world_reference(division, database, competitions);
    link_world_reference(stadium, database, database->get_stadium_table());
    link_people_reference(manager, database, database->get_person_table());
    link_world_reference(extra_competition, database, competitions);
    link_world_reference(competition, database, competitions);
    // Noted before linking, so that the exchange below happens only in the pass that links this
    // reference, and not again in later passes.
    const bool other_was_linked = other_division.is_linked();
    link_world_reference(other_division, database, competitions);
    if (!other_was_linked && other_division.get()
        && is_division_played_elsewhere(other_division.get()->get_unique_id())) {
        // The division read from the file is replaced, not exchanged. A team with competition
        // 5111902 as its other division ends up with that one as its division and with no other
        // division.
        division.set(other_division.get());
        other_division.set(nullptr);
    }

    bool linked_any = link_person_list(physiotherapists, database);
    // The call stands left of the ||. The other way round, a list linked earlier would cut the
    // test short and this list would never be linked.
    linked_any = link_person_list(players, database) || linked_any;
    linked_any = link_person_list(staff, database) || linked_any;
    linked_any = link_person_list(other_players, database) || linked_any;
    // Entries are removed only after a pass that linked someone. The four counts are summed once,
    // before the loop, and the database gets one note per removed entry: two players and one staff
    // member make three notes.
    if (linked_any)
        for (int32_t removed = remove_missing_people(physiotherapists) + remove_missing_people(players)
                 + remove_missing_people(staff) + remove_missing_people(other_players);
             removed > 0; --removed)
            database->note_mended_value(MENDED_VALUE::PERSON_IN_PLACE);
    return true;
}

bool TEAM::link_references(const RECORD_LINKER& linker, RECORD_PARTS parts)
{
    DATABASE* const database = linker.database();
    const bool server = linker.is_server_file();
    const bool with_bases = parts == RECORD_PARTS::WHOLE;
    // Without a database there is nothing to link against, and that counts as success here,
    // whereas read_from_database fails without one.
    if (!database)
        return true;
    if (server)
        link_own_part(database);
    return !with_bases || TEAM_BASE::link_references(linker, RECORD_PARTS::OWN);
}

// [SECTION] Making a team

void TEAM::initialise(TEAM_CONTAINER* new_container, int32_t type, uint8_t new_status_flag, STADIUM* new_stadium,
    uint8_t flag)
{
    DATABASE* database = get_database();
    // A main team shares its container's unique id. Any other team draws a new one from the
    // database, and without a database it keeps the id it had.
    if (type == TEAM_TYPE_MAIN && new_container)
        unique_id = new_container->get_unique_id();
    else if (database)
        unique_id = database->take_next_unique_id();
    set_container(new_container);
    team_type = type;
    status_flag = new_status_flag;
    // Set directly and not through set_stadium, so null is accepted here and the stadium's
    // capacity and preserved byte stay as they are.
    stadium.set(new_stadium);

    // The eight references are now all set, the stadium just above and these seven to none. The
    // person lists and fixture blocks are not emptied, so this relies on a team that has none yet.
    for (STORED_REFERENCE* reference : { &division, &second_division, &last_division, &other_division, &manager,
             &extra_competition, &competition })
        reference->set(nullptr);
    last_position = 0;
    setting_1 = 0;
    setting_2 = 0;
    setting_3 = 0;
    stcs = 0;
    homd = 0;
    option_1 = 0;
    option_2 = 0;
    figure_1 = 10000;
    figure_2 = 0;
    figure_3 = 0;
    figure_4 = 0;
    factor = 1.0;
    transient_flag = 0;

    const TEAM* main_team = new_container ? new_container->find_team_by_type(TEAM_TYPE_MAIN) : nullptr;
    // Whole-number halving: a main team with 7501 gives 3750.
    reputation = main_team ? uint16_t(main_team->reputation / 2) : 100;

    status_bits = flag == 0 ? 0x01 : 0x00;
    working_value = -1;
    working_count = 0;
}

TEAM* TEAM::get_next_team() const
{
    const TEAM_CONTAINER* holder = get_container();
    if (!holder || holder->get_team_count() == 1)
        return nullptr;
    const int32_t index = TEAM_CONTAINER::get_team_index(holder, this);
    // A negative index means the container does not list this team. Of three teams, index 1 leads
    // on to team 2, and index 2 gives null.
    if (index < 0 || index + 1 >= holder->get_team_count())
        return nullptr;
    return holder->get_team(index + 1);
}

STADIUM* TEAM::get_stadium() const
{
    // The cast is unchecked. It relies on link_own_part having linked this reference against the
    // stadium table, and on whoever sets it directly giving it a stadium.
    if (stadium.get())
        return static_cast<STADIUM*>(stadium.get());
    const TEAM_CONTAINER* holder = get_container();
    const TEAM* main_team = holder ? holder->get_main_team() : nullptr;
    if (main_team && main_team->stadium.get())
        return static_cast<STADIUM*>(main_team->stadium.get());
    return nullptr;
}

void TEAM::set_stadium(STADIUM* new_stadium)
{
    if (!new_stadium)
        return;
    stadium.set(new_stadium);
    // Works on the stadium record itself, so anyone else using that ground sees the change: a
    // capacity of -25000 becomes 25000.
    if (new_stadium->get_capacity() < 0)
        new_stadium->set_capacity(-new_stadium->get_capacity());
    new_stadium->set_preserved_byte(0);
}

void TEAM::set_competition(COMP* new_competition, uint8_t byte)
{
    // The byte is replaced together with the competition, so stcs never stays behind from the one
    // before.
    competition.set(new_competition);
    stcs = byte;
}

COMP* TEAM::get_division() const
{
    // This cast and those in the getters below rely on link_own_part linking these references
    // against the competition table. A reference to none comes out as null.
    return static_cast<COMP*>(division.get());
}

COMP* TEAM::get_second_division() const
{
    return static_cast<COMP*>(second_division.get());
}

COMP* TEAM::get_last_division() const
{
    return static_cast<COMP*>(last_division.get());
}

COMP* TEAM::get_other_division() const
{
    return static_cast<COMP*>(other_division.get());
}

COMP* TEAM::get_extra_competition() const
{
    return static_cast<COMP*>(extra_competition.get());
}

COMP* TEAM::get_competition() const
{
    return static_cast<COMP*>(competition.get());
}

// [SECTION] Manager and staff

namespace {

// The person table holds persons only.
PERSON* person_of(const STORED_REFERENCE& reference)
{
    return static_cast<PERSON*>(reference.get());
}

} // namespace

void TEAM::settle_staff_manager_jobs() const
{
    for (int8_t i = 0; i < staff.get_count(); ++i) {
        PERSON* member = person_of(staff.get(i));
        // Entries without a person, and staff whose club job is no manager's, are left alone.
        if (!member || !job_is_manager(member->get_club_job()))
            continue;
        CONTRACT* contract = member->get_contract_with(this);
        if (!contract)
            continue;
        // The contract decides first. If its job is a coach's, only the person has changed and the
        // contract stays as it was.
        member->set_club_job(contract->get_job());
        if (job_is_coach(member->get_club_job()))
            continue;
        bool in_squad = false;
        // Compares the persons themselves, not their indices, and stops at the first match.
        for (int16_t p = 0; p < players.get_count() && !in_squad; ++p)
            in_squad = person_of(players.get(p)) == member;
        const uint8_t coach = in_squad ? uint8_t(JOB_COACH | JOB_PLAYER) : JOB_COACH;
        // Person and contract get the same job, so the two agree once the team has been written.
        member->set_club_job(coach);
        contract->set_job(coach);
    }
}

PERSON* TEAM::get_appointed_manager() const
{
    // The bare field, with no caretaker, no fallback to another team and no delegation;
    // get_manager adds those.
    return person_of(manager);
}

PERSON* TEAM::get_player(int16_t index) const
{
    // The range test comes first, so a caller may pass any index. Null can mean an index outside
    // the list or an entry without a person; the two getters below work the same way.
    return index >= 0 && index < players.get_count() ? person_of(players.get(index)) : nullptr;
}

PERSON* TEAM::get_staff_member(int8_t index) const
{
    return index >= 0 && index < staff.get_count() ? person_of(staff.get(index)) : nullptr;
}

PERSON* TEAM::get_physiotherapist(int8_t index) const
{
    return index >= 0 && index < physiotherapists.get_count() ? person_of(physiotherapists.get(index)) : nullptr;
}

PERSON* TEAM::get_manager(bool caretakers_allowed) const
{
    const TEAM_CONTAINER* holder = get_container();
    // The team at index 0 stands for the main team here, whatever its type says.
    const TEAM* main_team = holder ? holder->get_team(0) : nullptr;
    const bool national_team = container_kind != CONTAINER_KIND_CLUB;

    PERSON* answer = nullptr;
    if (main_team && main_team != this && !is_b_team() && !national_team) {
        // Caretakers are allowed in this call even when the caller did not want them. It goes one
        // level deep, since the main team finds itself at index 0 and takes the other branch.
        answer = main_team->get_manager(/*caretakers_allowed=*/true);
    } else {
        answer = person_of(manager);
        if (!answer && caretakers_allowed) {
            for (int8_t i = 0; i < staff.get_count() && !answer; ++i) {
                PERSON* member = person_of(staff.get(i));
                if (!member)
                    continue;
                const uint8_t job = national_team ? member->get_national_job() : member->get_club_job();
                if (job_is_caretaker_manager(job))
                    answer = member;
            }
        }
        // Comes after the search of the team's own staff, so a youth team's own caretaker goes
        // before the senior team's manager.
        if (!answer && caretakers_allowed && national_team && main_team && main_team != this)
            answer = main_team->get_manager(/*caretakers_allowed=*/true);
    }
    // A human manager may have handed this team to one of his staff.
    HUMAN_NON_PLAYER* human = answer && caretakers_allowed ? answer->as_human_non_player() : nullptr;
    // Delegation is looked at only for a human manager and only when caretakers are allowed;
    // otherwise the answer stands as found.
    if (!human)
        return answer;
    // Starts as null and is the answer whatever resolve_team_manager returns. If no delegate is
    // filled in, the result is null even though a manager was found above.
    NON_PLAYER* delegate = nullptr;
    (void)human->resolve_team_manager(this, delegate);
    return delegate;
}

PERSON* TEAM::get_assistant_manager() const
{
    const bool national_team = container_kind != CONTAINER_KIND_CLUB;
    // Goes forward only: asked of the second of three teams, it searches the second and the third,
    // not the first. The kind of the starting team decides which job is looked at for all of them.
    for (const TEAM* team = this; team; team = team->get_next_team()) {
        for (int8_t i = 0; i < team->staff.get_count(); ++i) {
            PERSON* member = person_of(team->staff.get(i));
            if (!member)
                continue;
            const uint8_t job = national_team ? member->get_national_job() : member->get_club_job();
            if (job_is_assistant_manager(job))
                return member;
        }
    }
    return nullptr;
}

int16_t TEAM::count_actual_players() const
{
    int16_t count = 0;
    for (int16_t i = 0; i < players.get_count(); ++i) {
        PERSON* player = person_of(players.get(i));
        // Leaves out entries without a person and persons that are not stored players, so the
        // count can be lower than get_player_count.
        if (player && player->as_actual_player())
            ++count;
    }
    return count;
}

// [SECTION] Lists and links

int32_t TEAM::add_player_references(TYPED_LIST& list) const
{
    int32_t added = 0;
    for (int16_t i = 0; i < players.get_count(); ++i) {
        const PERSON* player = person_of(players.get(i));
        // The test here is for virtual persons, not the one in count_actual_players, so the two
        // counts need not agree.
        if (!player || player->is_virtual())
            continue;
        list.add_value(player->get_reference_value());
        ++added;
    }
    return added;
}

bool TEAM::is_b_team() const
{
    // The order of the tests matters. Playing in a B team competition settles the question before
    // the nation's rules are asked, and the nation's rules before the team type.
    if (team_type == TEAM_TYPE_MAIN)
        return false;
    const COMP* league = get_division();
    if (league && league->is_b_team_competition())
        return true;
    // A nation that treats this type as its reserves has no B teams of it.
    const NATION* nation = get_nation();
    if (nation && team_types_equivalent(*nation, team_type, TEAM_TYPE_RESERVES))
        return false;
    return TEAM_BASE::is_b_team();
}

void TEAM::add_display_references(TYPED_LIST& list) const
{
    const auto append = [&list](const DATABASE_RECORD* record) {
        if (record)
            list.add_value(record->get_reference_value());
    };
    append(get_manager(/*caretakers_allowed=*/true));
    // The two divisions are tested one by one and not compared, so a competition that is in both
    // places is added twice.
    for (const COMP* league : { get_division(), get_other_division() })
        if (league && league->passes_display_test(1))
            append(league);
    const TEAM_CONTAINER* holder = get_container();
    if (holder)
        holder->add_related_references(list);
    if (const CLUB* club = get_club())
        append(club->get_nation_reference().get());
}

namespace {

bool works_as_assistant(const PERSON& person, bool national_team)
{
    return job_is_assistant_manager(national_team ? person.get_national_job() : person.get_club_job());
}

} // namespace

int32_t TEAM::collect_staff(ARRAY<PERSON*, int32_t>& people) const
{
    // The array may already hold people; the answer counts only those added here.
    const int32_t count_before = people.get_count();
    const auto append = [&people](PERSON* person) {
        if (person)
            people.add(person);
    };
    // A national team's order: manager, assistants, the other staff, physiotherapists. Nobody is
    // checked for being there already, so a caretaker whom get_manager finds among the staff comes
    // up again in the staff loops.
    if (container_kind != CONTAINER_KIND_CLUB) {
        append(get_manager(/*caretakers_allowed=*/true));
        for (int8_t i = 0; i < staff.get_count(); ++i)
            if (PERSON* member = get_staff_member(i); member && works_as_assistant(*member, /*national_team=*/true))
                append(member);
        for (int8_t i = 0; i < staff.get_count(); ++i)
            if (PERSON* member = get_staff_member(i); member && !works_as_assistant(*member, /*national_team=*/true))
                append(member);
        for (int8_t i = 0; i < physiotherapists.get_count(); ++i)
            append(get_physiotherapist(i));
        return people.get_count() - count_before;
    }

    const CLUB* club = get_club();
    if (!club)
        return 0;
    // A club's order: chairman, directors, the club's manager, assistants, the other staff,
    // physiotherapists, scouts.
    append(club->get_chairman());
    for (int8_t i = 0; i < club->get_director_count(); ++i)
        append(club->get_director(i));
    append(club->get_manager());
    // The club's teams that share this team's staff: this team, and the
    // teams that are no B teams while this one is none either.
    const bool this_is_b_team = is_b_team();
    // With a main team, reserves and a B team in the club, asking for the reserves takes in the
    // main team and the reserves, while asking for the B team takes in the B team alone.
    const auto shares_staff = [this, this_is_b_team](const TEAM* team) {
        return team && (team == this || (!team->is_b_team() && !this_is_b_team));
    };
    // Each pass goes through all the teams, which groups people by job and not by team: pass 0
    // takes assistants, pass 1 the other staff, pass 2 the physiotherapists.
    for (int32_t pass = 0; pass < 3; ++pass) {
        for (int8_t t = 0; t < club->get_team_count(); ++t) {
            const TEAM* team = club->get_team(t);
            if (!shares_staff(team))
                continue;
            if (pass == 2) {
                for (int8_t i = 0; i < team->physiotherapists.get_count(); ++i)
                    append(team->get_physiotherapist(i));
                continue;
            }
            for (int8_t i = 0; i < team->staff.get_count(); ++i) {
                PERSON* member = team->get_staff_member(i);
                // In pass 0 the right side is true and assistants match; in pass 1 it is false and
                // everyone else does. Each staff entry is therefore added in exactly one pass.
                if (member && works_as_assistant(*member, /*national_team=*/false) == (pass == 0))
                    append(member);
            }
        }
    }
    for (int8_t i = 0; i < club->get_scout_count(); ++i)
        append(club->get_scout(i));
    return people.get_count() - count_before;
}

bool TEAM::check_manager_eligibility(bool skip_availability) const
{
    // The container is also used without a test further down, so this has to come first.
    if (!get_container())
        return false;
    // The delegation is already worked into this answer: if the team has been handed to someone
    // who is not human, the next test fails.
    PERSON* boss = get_manager(/*caretakers_allowed=*/true);
    if (!boss || !boss->is_human_manager())
        return false;
    // A human who has released control is not in charge.
    const HUMAN_NON_PLAYER* human = boss->as_human_non_player();
    if (!skip_availability && human && human->is_control_released())
        return false;
    // The main team and the under-23s are his; any other team only when
    // he has not handed it over, and a nation's under-23s go with its main
    // team.
    HUMAN_NON_PLAYER* in_charge = boss->as_human_non_player();
    // Without a human manager record there is no delegation to ask about, and being a human
    // manager is enough.
    if (!in_charge)
        return true;
    NON_PLAYER* delegate = nullptr;
    // Here the returned truth value counts and the delegate is dropped, the reverse of
    // get_manager. A club's under-23s get true without being asked about, a nation's are asked
    // about as team 0, and reserves are asked about as themselves.
    if (team_type != TEAM_TYPE_MAIN && team_type != TEAM_TYPE_UNDER_23)
        return in_charge->resolve_team_manager(this, delegate);
    if (team_type == TEAM_TYPE_UNDER_23 && container_kind != CONTAINER_KIND_CLUB)
        return in_charge->resolve_team_manager(get_container()->get_team(0), delegate);
    return true;
}

bool TEAM::date_is_current_date() const
{
    const DATABASE* database = get_database();
    if (!database)
        return false;
    const TQ_DATE& today = database->get_current_date();
    // Day and year are compared separately because the current date can also carry a time of day,
    // which must not matter. The year is needed so that the same day of another season does not
    // match.
    return working_date.get_day_of_year() == today.get_day_of_year() && working_date.get_year() == today.get_year();
}
