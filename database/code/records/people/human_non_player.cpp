#include "database/code/records/people/human_non_player.h"
#include "database/code/records/stored_fields.h"

#include "database/code/records/clubs/club.h"
#include "database/code/database.h"
#include "database/code/references/typed_references.h"
#include "database/code/database_table.h"
#include "database/code/filter_record_levels.h"
#include "database/code/files/mended_values.h"
#include "tqos/filters/filter_list.h"
#include "tqos/filters/filter_read_error.h"
#include "database/code/references/message_references.h"
#include "database/code/references/stored_reference.h"
#include "database/code/records/clubs/team_base.h"
#include "database/code/records/clubs/team_container.h"
#include "database/code/records/stored_field_blocks.h"
#include "tqos/system/field_block.h"
#include "tqos/system/file_stream.h"

#include <memory>
#include <string>

namespace {

// Team references of the human block are stored by table index alone.
constexpr uint8_t TEAM_REFERENCE_KIND = 0;
// Person references likewise.
constexpr uint8_t PERSON_REFERENCE_KIND = 0;

constexpr uint32_t NO_INDEX = 0xFFFFFFFF;

uint16_t file_version_of(const DATABASE& database)
{
    return database.get_file_version();
}

// The person at a table index, null for an empty place or one outside the
// table.
DATABASE_RECORD* person_at(const DATABASE& database, uint32_t index)
{
    const DATABASE_TABLE<PERSON>* table = database.get_person_table();
    if (!table || index >= uint32_t(table->get_count()))
        return nullptr;
    return table->get_record(int32_t(index));
}

// A person reference of a media decision. The file form by index alone
// (kind 0) is read here so that an index whose person is not read yet is
// kept rather than lost; every other form is the database's.
[[nodiscard]] bool read_person_reference(
    INPUT_STREAM& stream, DATABASE& database, DATABASE_RECORD*& person, uint32_t& pending)
{
    person = nullptr;
    pending = NO_INDEX;
    if (!is_file_stream(stream))
        return unpack_person_reference(database, person, stream);
    const int64_t start = stream.position();
    uint32_t index = 0;
    uint8_t kind = 0;
    if (!read_field(stream, index) || !read_field(stream, kind))
        return false;
    if (kind != PERSON_REFERENCE_KIND) {
        // A save writes the plain index whatever form the person came in.
        database.note_mended_value(MENDED_VALUE::MEDIA_DECISION_PERSON_KIND);
        return stream.seek(start) && unpack_person_reference(database, person, stream);
    }
    if (index == NO_INDEX)
        return true;
    person = person_at(database, index);
    if (!person)
        pending = index;
    return true;
}

[[nodiscard]] bool write_person_reference(
    OUTPUT_STREAM& stream, DATABASE& database, const DATABASE_RECORD* person, uint32_t pending)
{
    if (!person && pending != NO_INDEX && is_file_stream(stream))
        return stream.write_unsigned_long(pending) && stream.write_byte(PERSON_REFERENCE_KIND);
    return pack_person_reference(database, person, stream, PERSON_REFERENCE_KIND);
}

} // namespace

// [SECTION] STAFF_ASSIGNMENT_BLOCK

NON_PLAYER* STAFF_ASSIGNMENT::get_non_player(const DATABASE& database) const
{
    const DATABASE_TABLE<PERSON>* table = database.get_person_table();
    if (!table || person_index < 0 || person_index >= table->get_count())
        return nullptr;
    PERSON* person = static_cast<PERSON*>(table->get_record(person_index));
    return person ? person->as_non_player() : nullptr;
}

STAFF_ASSIGNMENT_BLOCK::STAFF_ASSIGNMENT_BLOCK()
{
    entries[0].flag_d = 1;
    entries[1].flag_b = 1;
    entries[2].flag_a = 1;
    entries[2].flag_b = 1;
    entries[3].flag_a = 1;
    entries[3].flag_b = 1;
}

void STAFF_ASSIGNMENT_BLOCK::validate(const DATABASE& database, const TEAM_CONTAINER* owner)
{
    const DATABASE_TABLE<PERSON>* table = database.get_person_table();
    for (STAFF_ASSIGNMENT& entry : entries) {
        if (entry.person_index < 0)
            continue;
        PERSON* person = table && entry.person_index < table->get_count()
            ? static_cast<PERSON*>(table->get_record(entry.person_index))
            : nullptr;
        const TEAM_BASE* side = nullptr;
        if (person && person->as_actual_non_player())
            side = owner && owner->is_club() ? person->get_club_team() : person->get_national_team();
        if (!side || !owner || side->get_container() != owner)
            entry.person_index = -1;
    }
}

bool STAFF_ASSIGNMENT_BLOCK::read(INPUT_STREAM& stream, DATABASE& database)
{
    const uint16_t version = file_version_of(database);
    const bool file = is_file_stream(stream);
    if (!read_field(stream, header[0]) || !read_field(stream, header[1]))
        return false;
    for (STAFF_ASSIGNMENT& entry : entries) {
        if (!read_field(stream, entry.flag_a) || !read_field(stream, entry.flag_b) || !read_field(stream, entry.flag_d)
            || !read_field(stream, entry.flag_e))
            return false;
        if (version >= FIRST_VERSION_WITH_FLAG_C && !read_field(stream, entry.flag_c))
            return false;
        if (version >= FIRST_VERSION_WITH_PERSON_INDEX) {
            if (!read_field(stream, entry.person_index))
                return false;
        } else {
            DATABASE_RECORD* dropped = nullptr;
            if (!unpack_person_reference(database, dropped, stream))
                return false;
            entry.person_index = -1;
        }
        if (!file) {
            DATABASE_RECORD* dropped = nullptr;
            if (!unpack_person_reference(database, dropped, stream))
                return false;
        }
    }
    return true;
}

bool STAFF_ASSIGNMENT_BLOCK::write(OUTPUT_STREAM& stream, DATABASE* database) const
{
    const bool file = is_file_stream(stream);
    if (file) {
        // A file holds each person as his table index alone: the block is
        // one fixed run.
        FIELD_BLOCK<2 + ENTRY_COUNT * 9> block(stream);
        block.put_byte(header[0]);
        block.put_byte(header[1]);
        for (const STAFF_ASSIGNMENT& entry : entries) {
            block.put_byte(entry.flag_a);
            block.put_byte(entry.flag_b);
            block.put_byte(entry.flag_d);
            block.put_byte(entry.flag_e);
            block.put_byte(entry.flag_c);
            block.put_long(entry.person_index);
        }
        return block.write_to(stream);
    }
    if (!stream.write_byte(header[0]) || !stream.write_byte(header[1]))
        return false;
    for (const STAFF_ASSIGNMENT& entry : entries) {
        if (!stream.write_byte(entry.flag_a) || !stream.write_byte(entry.flag_b) || !stream.write_byte(entry.flag_d)
            || !stream.write_byte(entry.flag_e) || !stream.write_byte(entry.flag_c)
            || !stream.write_long(entry.person_index))
            return false;
        if (!file) {
            if (!database)
                return false;
            const DATABASE_TABLE<PERSON>* table = database->get_person_table();
            const DATABASE_RECORD* person = table && entry.person_index >= 0 && entry.person_index < table->get_count()
                ? table->get_record(entry.person_index)
                : nullptr;
            if (!pack_person_reference(*database, person, stream, PERSON_REFERENCE_KIND))
                return false;
        }
    }
    return true;
}

// [SECTION] MEDIA_DECISION

MEDIA_DECISION::MEDIA_DECISION() = default;
MEDIA_DECISION::~MEDIA_DECISION() = default;

bool MEDIA_DECISION::read_from(INPUT_STREAM& stream, DATABASE& database)
{
    return read_field(stream, kind) && read_person_reference(stream, database, first_person, pending_first_person)
        && read_person_reference(stream, database, second_person, pending_second_person)
        && unpack_team_reference(database, first_team, stream)
        && unpack_team_reference(database, second_team, stream) && read_field(stream, decision_byte)
        && read_field(stream, decision_word) && read_field(stream, decision_value) && date.read(stream);
}

bool MEDIA_DECISION::write_to(OUTPUT_STREAM& stream, DATABASE& database) const
{
    return stream.write_byte(kind) && write_person_reference(stream, database, first_person, pending_first_person)
        && write_person_reference(stream, database, second_person, pending_second_person)
        && pack_team_reference(first_team, stream, TEAM_REFERENCE_KIND, /*with_flag=*/false)
        && pack_team_reference(second_team, stream, TEAM_REFERENCE_KIND, /*with_flag=*/false)
        && stream.write_byte(decision_byte) && stream.write_unsigned_short(decision_word)
        && stream.write_long(decision_value) && date.write(stream);
}

void MEDIA_DECISION::link_people(const DATABASE& database)
{
    if (pending_first_person != NO_INDEX && (first_person = person_at(database, pending_first_person)))
        pending_first_person = NO_INDEX;
    if (pending_second_person != NO_INDEX && (second_person = person_at(database, pending_second_person)))
        pending_second_person = NO_INDEX;
}

bool MEDIA_DECISION::write(OUTPUT_STREAM& stream) const
{
    DATABASE* database = get_database();
    return database && write_to(stream, *database);
}

bool MEDIA_DECISION::read(INPUT_STREAM& stream)
{
    DATABASE* database = get_database();
    return database && read_from(stream, *database);
}

// [SECTION] CLUB_PROMISE

bool CLUB_PROMISE::read(INPUT_STREAM& stream)
{
    return read_field(stream, person_id) && read_field(stream, first_value) && read_field(stream, second_value)
        && date.read(stream);
}

bool CLUB_PROMISE::write(OUTPUT_STREAM& stream) const
{
    return stream.write_unsigned_long(person_id) && stream.write_unsigned_long(first_value)
        && stream.write_unsigned_long(second_value) && date.write(stream);
}

// [SECTION] HUMAN_NON_PLAYER

HUMAN_NON_PLAYER::HUMAN_NON_PLAYER()
{
    set_home_reputation(1800);
    set_world_reputation(50);
    set_current_ability(100);
    set_potential_ability(200);
    set_preferred_formation(FORMATION_4_4_2);
    if (DATABASE* database = get_database())
        set_unique_id(database->take_next_unique_id());
}

HUMAN_NON_PLAYER::~HUMAN_NON_PLAYER()
{
    delete filter_lists;
}

const LIST_OF_FILTER_LISTS& HUMAN_NON_PLAYER::get_filter_lists() const
{
    static const LIST_OF_FILTER_LISTS none;
    return filter_lists ? *filter_lists : none;
}

void HUMAN_NON_PLAYER::add_filter_list(FILTER_LIST* list)
{
    if (!list)
        return;
    if (!filter_lists)
        filter_lists = new LIST_OF_FILTER_LISTS;
    filter_lists->add(list);
}

bool HUMAN_NON_PLAYER::is_control_released() const
{
    return control_flag != 0 || control_code == CONTROL_CODE_RELEASED;
}

CLUB_PROMISE* HUMAN_NON_PLAYER::find_club_promise(const PERSON* person) const
{
    if (!person)
        return nullptr;
    for (int16_t i = 0; i < club_promises.get_count(); ++i) {
        CLUB_PROMISE* promise = club_promises.element(i);
        if (promise->person_id == uint32_t(person->get_unique_id()))
            return promise;
    }
    return nullptr;
}

void HUMAN_NON_PLAYER::remove_club_promise(const PERSON* person)
{
    const CLUB_PROMISE* promise = find_club_promise(person);
    for (int16_t i = 0; promise && i < club_promises.get_count(); ++i) {
        if (club_promises.element(i) == promise) {
            club_promises.remove(i, /*delete_removed=*/true, /*keep_order=*/true);
            return;
        }
    }
}

// [SECTION] Delegation

namespace {

constexpr int32_t CLUB_BLOCK = 0;
constexpr int32_t NATIONAL_BLOCK = 1;

} // namespace

STAFF_ASSIGNMENT* HUMAN_NON_PLAYER::get_team_delegation(const TEAM_BASE* team)
{
    const TEAM_CONTAINER* container = team ? team->get_container() : nullptr;
    if (!container)
        return nullptr;
    const int32_t index = TEAM_CONTAINER::get_team_index(container, team);
    if (index < 0 || index >= STAFF_ASSIGNMENT_BLOCK::ENTRY_COUNT)
        return nullptr;
    return &staff_blocks[container->is_club() ? CLUB_BLOCK : NATIONAL_BLOCK].entries[index];
}

bool HUMAN_NON_PLAYER::resolve_team_manager(const TEAM_BASE* team, NON_PLAYER*& manager)
{
    manager = as_non_player();
    if (!team)
        return true;
    const TEAM_CONTAINER* container = team->get_container();
    const TEAM_BASE* own_team = nullptr;
    STAFF_ASSIGNMENT_BLOCK* block = nullptr;
    const TEAM_BASE* club_team = get_club_team();
    const TEAM_BASE* national = get_national_team();
    if (club_team && container && club_team->get_container() == container) {
        own_team = club_team;
        block = &staff_blocks[CLUB_BLOCK];
    } else if (national && container && national->get_container() == container) {
        own_team = national;
        block = &staff_blocks[NATIONAL_BLOCK];
    } else {
        return true;
    }
    const int32_t index = TEAM_CONTAINER::get_team_index(container, team);
    if (index < 0 || index >= STAFF_ASSIGNMENT_BLOCK::ENTRY_COUNT || team == own_team)
        return true;
    const DATABASE* database = get_database();
    if (!database)
        return true;
    block->validate(*database, container);
    const STAFF_ASSIGNMENT& entry = block->entries[index];
    if (entry.flag_d == 0)
        manager = entry.get_non_player(*database);
    return entry.flag_d != 0;
}

bool HUMAN_NON_PLAYER::is_human_manager() const
{
    return true;
}

BUDGET_GRANT* HUMAN_NON_PLAYER::find_budget_grant(const CLUB* club)
{
    if (!club)
        return nullptr;
    const uint32_t club_id = uint32_t(static_cast<const DATABASE_RECORD*>(club)->get_unique_id());
    for (BUDGET_GRANT& grant : budget_grants)
        if (grant.club_id == club_id)
            return &grant;
    return nullptr;
}

void HUMAN_NON_PLAYER::remove_budget_grant(const CLUB* club)
{
    if (BUDGET_GRANT* grant = find_budget_grant(club))
        budget_grants.erase(budget_grants.begin() + (grant - budget_grants.data()));
}

HUMAN_NON_PLAYER* HUMAN_NON_PLAYER::as_human_non_player()
{
    return this;
}

int8_t HUMAN_NON_PLAYER::get_human_manager_attribute() const
{
    return int8_t(attribute_22);
}

// [SECTION] Stream body
//
// The own block, in order (server file only):
//    i16 control code (saved as -1 or -2), u8 control flag, u32 settings
//    word, u16 first word, first date, i32 first id, u8 first byte, the
//    text, the two staff blocks, u8 mode byte, f64 factor, u8 second byte,
//    u8 third byte (221 on), u8 fourth byte (229 on), u8 fifth byte (276
//    on), u16 second word (285 on), u8 n + n followed fixtures, 16 pairs of
//    i32 and u16, i32 n + n filter lists as persistent objects, u8 sixth
//    byte, u32 code, three option bytes, u32 first count, u32 second
//    count, u8 n + n media decisions (oldest first), u8 attribute 22, the
//    team reference, u16 third word, second date, u16 n + n club promises
//    (263 on), u8 last byte (289 on).
// Then the non-player's block, the stored-person fields and the PERSON
// fields.

bool HUMAN_NON_PLAYER::read_from_database(RECORD_READER& reader, RECORD_PARTS parts)
{
    INPUT_STREAM* const stream = &reader.stream();
    DATABASE* const database = reader.database();
    const bool server = reader.is_server_file();
    const bool read_bases = parts == RECORD_PARTS::WHOLE;
    if (server) {
        // The block's references are resolved as it is read: without a
        // database there is nothing to resolve them in.
        if (!database || !read_own_block(*stream, *database))
            return false;
    }
    if (read_bases
        && !ACTUAL_NON_PLAYER::read_from_database(reader, RECORD_PARTS::WHOLE))
        return false;
    rating_copy = 10;
    return true;
}

template <typename FIELDS>
[[gnu::always_inline]] inline bool HUMAN_NON_PLAYER::transfer_head_fields(FIELDS& fields)
{
    // A file keeps a manager the game controls as released.
    int16_t saved_control_code = control_code == -1 ? int16_t(-1) : CONTROL_CODE_RELEASED;
    int16_t& stored_control_code = FIELDS::READING ? control_code : saved_control_code;
    return fields(stored_control_code) && fields(control_flag) && fields(settings_word) && fields(first_word)
        && fields(first_date) && fields(first_id) && fields(first_byte);
}

template <typename FIELDS>
[[gnu::always_inline]] inline bool HUMAN_NON_PLAYER::transfer_mode_fields(FIELDS& fields)
{
    return fields(mode_byte) && fields(factor) && fields(second_byte)
        && fields.since(FIRST_VERSION_WITH_THIRD_BYTE, third_byte, third_byte)
        && fields.since(FIRST_VERSION_WITH_FOURTH_BYTE, fourth_byte, fourth_byte)
        && fields.since(FIRST_VERSION_WITH_FIFTH_BYTE, fifth_byte, fifth_byte)
        && fields.since(FIRST_VERSION_WITH_SECOND_WORD, second_word, second_word);
}

template <typename FIELDS>
[[gnu::always_inline]] inline bool HUMAN_NON_PLAYER::transfer_pair_fields(FIELDS& fields)
{
    for (PAIR& pair : pairs)
        if (!fields(pair.value) || !fields(pair.word))
            return false;
    return true;
}

template <typename FIELDS>
[[gnu::always_inline]] inline bool HUMAN_NON_PLAYER::transfer_option_fields(FIELDS& fields)
{
    if (!fields(sixth_byte) || !fields(code))
        return false;
    for (uint8_t& option : option_bytes)
        if (!fields(option))
            return false;
    return fields(first_count) && fields(second_count);
}

bool HUMAN_NON_PLAYER::read_own_block(INPUT_STREAM& stream, DATABASE& database)
{
    const uint16_t version = file_version_of(database);
    RECORD_READER fields(stream, version, RECORD_FILE::SERVER, &database);
    if (!transfer_head_fields(fields) || !human_text.read(stream))
        return false;
    // A manager with a text of his own is one the game no longer controls.
    // A save writes any code but -1 as released: said when the file held
    // another.
    if (!human_text.is_empty() && control_code != CONTROL_CODE_RELEASED) {
        database.note_mended_value(MENDED_VALUE::HUMAN_MANAGER_CONTROL_CODE);
        control_code = CONTROL_CODE_RELEASED;
    } else if (control_code != -1 && control_code != CONTROL_CODE_RELEASED) {
        database.note_mended_value(MENDED_VALUE::HUMAN_MANAGER_CONTROL_CODE);
    }
    if (!staff_blocks[0].read(stream, database) || !staff_blocks[1].read(stream, database))
        return false;
    if (!transfer_mode_fields(fields) || !read_followed_fixtures(stream, database) || !transfer_pair_fields(fields)
        || !read_filter_lists(stream, database))
        return false;
    option_bytes[0] = 1;
    option_bytes[1] = 0;
    option_bytes[2] = 1;
    first_count = 0;
    second_count = 3;
    if (!transfer_option_fields(fields))
        return false;
    if (!read_media_decisions(stream, database) || !read_field(stream, attribute_22)
        || !unpack_team_reference(database, team, stream) || !read_field(stream, third_word)
        || !second_date.read(stream))
        return false;
    if (version >= FIRST_VERSION_WITH_CLUB_PROMISES && !read_club_promises(stream))
        return false;
    last_byte = 255;
    return version < FIRST_VERSION_WITH_LAST_BYTE || read_field(stream, last_byte);
}

bool HUMAN_NON_PLAYER::read_followed_fixtures(INPUT_STREAM& stream, const DATABASE& database)
{
    uint8_t count = 0;
    if (!read_field(stream, count))
        return false;
    const TQ_DATE& today = database.get_current_date();
    const TQ_SHORT_DATE current(today.get_day_of_year(), today.get_year());
    for (uint8_t i = 0; i < count; ++i) {
        auto fixture = std::make_unique<FIXTURE_ID>();
        if (!fixture->read(stream))
            return false;
        // A fixture already played is of no more interest; a save leaves it
        // out.
        if (fixture->get_date() < current) {
            database.note_mended_value(MENDED_VALUE::PLAYED_FOLLOWED_FIXTURE);
            continue;
        }
        if (followed_fixtures.add(fixture.get()) < 0)
            return false;
        fixture.release();
    }
    return true;
}

bool HUMAN_NON_PLAYER::read_filter_lists(INPUT_STREAM& stream, DATABASE& database)
{
    const int64_t count_offset = stream_place(stream);
    int32_t count = 0;
    if (!read_field(stream, count))
        return false;
    if (count < 0) {
        // Named as a damaged list is: the count and where it stands.
        database.note_record_read_reason(STRING("the human manager's filter list count, offset ")
            + STRING(std::to_string(count_offset).c_str())
            + STRING(": ") + STRING(count) + STRING(" is below 0"));
        return false;
    }
    for (int32_t i = 0; i < count; ++i) {
        FILTER_LIST* list = nullptr;
        FILTER_READ_ERROR error;
        if (!read_filter_list_object(stream, list, &error)) {
            // The filter reader knows the place and the fault: the class, the
            // filter, the rule and the offset.
            database.note_record_read_reason(
                STRING("the human manager's filter list ") + STRING(i + 1) + STRING(": ") + error.describe());
            return false;
        }
        add_filter_list(list);
    }
    return true;
}

bool HUMAN_NON_PLAYER::read_media_decisions(INPUT_STREAM& stream, DATABASE& database)
{
    uint8_t count = 0;
    if (!read_field(stream, count))
        return false;
    for (uint8_t i = 0; i < count; ++i) {
        auto decision = std::make_unique<MEDIA_DECISION>();
        if (!decision->read_from(stream, database))
            return false;
        // The ring keeps the last fifty, deleting the oldest; a save counts
        // those alone.
        if (i == MEDIA_DECISION_COUNT)
            database.note_mended_value(MENDED_VALUE::PERSON_LIST_OVERFLOW);
        media_decisions.add(decision.release());
    }
    return true;
}

bool HUMAN_NON_PLAYER::read_club_promises(INPUT_STREAM& stream)
{
    uint16_t count = 0;
    if (!read_field(stream, count))
        return false;
    for (uint16_t i = 0; i < count; ++i) {
        auto promise = std::make_unique<CLUB_PROMISE>();
        if (!promise->read(stream))
            return false;
        // The list's count is a signed 16-bit value: a longer list cannot
        // be held, and dropping the rest would lose them on saving.
        if (club_promises.get_count() == INT16_MAX)
            return false;
        club_promises.add(promise.release());
    }
    return true;
}

bool HUMAN_NON_PLAYER::link_references(const RECORD_LINKER& linker, RECORD_PARTS parts)
{
    DATABASE* const database = linker.database();
    const bool with_bases = parts == RECORD_PARTS::WHOLE;
    // The own block's references were resolved while it was read, but for
    // the persons of media decisions who came later in the people file and
    // the filters' records: they wait for the whole file.
    if (database && database->get_reference_mode() == PEOPLE_FILE_REFERENCE_PASS)
        link_after_people_file(*database);
    else if (database && database->get_reference_mode() == PEOPLE_FILE_READING_PASS)
        database->defer_person_fix_up(*this, PERSON_FIX_UP::HUMAN_MANAGER);
    if (with_bases)
        ACTUAL_NON_PLAYER::link_references(linker, RECORD_PARTS::WHOLE);
    return true;
}

void HUMAN_NON_PLAYER::link_after_people_file(const DATABASE& database)
{
    for (int8_t i = 0; i < media_decisions.get_count(); ++i)
        media_decisions.element(i)->link_people(database);
    // Every table is read by now: the stored filters' records can be named
    // by unique id.
    for (int32_t i = 0; filter_lists && i < filter_lists->get_count(); ++i)
        record_levels_to_unique_ids(*filter_lists->get(i), database);
}

bool HUMAN_NON_PLAYER::write_to_database(RECORD_WRITER& writer, CLASS_BYTE_USE class_byte) const
{
    OUTPUT_STREAM* const stream = &writer.stream();
    const bool server = writer.is_server_file();
    const bool with_class_byte = class_byte == CLASS_BYTE_USE::WRITTEN;
    if (with_class_byte && !stream->write_byte(CLASS_HUMAN_NON_PLAYER))
        return false;
    if (server && !write_own_block(*stream, get_database()))
        return false;
    if (!with_class_byte)
        return true;
    if (server && !write_block(writer))
        return false;
    return ACTUAL_PERSON::write_to_database(writer, CLASS_BYTE_USE::WRITTEN);
}

bool HUMAN_NON_PLAYER::write_own_block(OUTPUT_STREAM& stream, DATABASE* database) const
{
    // The references of the block are written through the database.
    if (!database)
        return false;
    // The fixed runs between the texts, lists and references go out as
    // blocks.
    FIELD_BLOCK<18> head(stream);
    BLOCK_FIELD_WRITER head_fields(head);
    if (!write_fields(*this, [&](auto& listed) { return listed.transfer_head_fields(head_fields); }) || !head.write_to(stream) || !human_text.write(stream))
        return false;
    if (!staff_blocks[0].write(stream, database) || !staff_blocks[1].write(stream, database))
        return false;
    FIELD_BLOCK<16> modes(stream);
    BLOCK_FIELD_WRITER mode_fields(modes);
    if (!write_fields(*this, [&](auto& listed) { return listed.transfer_mode_fields(mode_fields); }))
        return false;
    modes.put_byte(uint8_t(followed_fixtures.get_count()));
    if (!modes.write_to(stream))
        return false;
    for (int8_t i = 0; i < followed_fixtures.get_count(); ++i)
        if (!followed_fixtures.element(i)->write(stream))
            return false;
    FIELD_BLOCK<PAIR_COUNT * 6 + 4> pair_block(stream);
    BLOCK_FIELD_WRITER pair_fields(pair_block);
    if (!write_fields(*this, [&](auto& listed) { return listed.transfer_pair_fields(pair_fields); }))
        return false;
    pair_block.put_long(filter_lists ? filter_lists->get_count() : 0);
    if (!pair_block.write_to(stream))
        return false;
    for (int32_t i = 0; filter_lists && i < filter_lists->get_count(); ++i) {
        // The file names the chosen records by table index, as the game
        // reads them; the list in memory keeps its unique ids.
        FILTER_LIST& list = *filter_lists->get(i);
        const std::vector<int32_t> kept = record_levels_to_table_indices(list, *database);
        const bool written = write_filter_list_object(list, stream);
        restore_record_levels(list, kept);
        if (!written)
            return false;
    }
    FIELD_BLOCK<17> options(stream);
    BLOCK_FIELD_WRITER option_fields(options);
    if (!write_fields(*this, [&](auto& listed) { return listed.transfer_option_fields(option_fields); }))
        return false;
    options.put_byte(uint8_t(media_decisions.get_count()));
    if (!options.write_to(stream))
        return false;
    for (int8_t i = 0; i < media_decisions.get_count(); ++i)
        if (!media_decisions.element(i)->write_to(stream, *database))
            return false;
    if (!stream.write_byte(attribute_22) || !pack_team_reference(team, stream, TEAM_REFERENCE_KIND,
        /*with_flag=*/false))
        return false;
    FIELD_BLOCK<8> dates(stream);
    dates.put_unsigned_short(third_word);
    second_date.put_day_and_year(dates);
    dates.put_unsigned_short(uint16_t(club_promises.get_count()));
    if (!dates.write_to(stream))
        return false;
    for (int16_t i = 0; i < club_promises.get_count(); ++i)
        if (!club_promises.element(i)->write(stream))
            return false;
    return stream.write_byte(last_byte);
}
