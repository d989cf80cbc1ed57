/*
 * Holds the player's side of a stored person: its file layout, the links to other records, and the
 * ratings, value and contract questions answered from it. One set of transfer functions serves
 * both reading and writing, so the order of fields exists in a single place. After reading,
 * linking turns stored indexes into records; until the playing data are linked, attributes answer
 * 0, and what is built on them, such as height and weight, follows suit. Some queries change the
 * player: a height or weight of 0 is filled in when asked for, and training that has run out is
 * switched off.
 */
#include "database/code/records/people/actual_player.h"
#include "database/code/files/mended_values.h"
#include "database/code/records/owned_part.h"
#include "database/code/records/stored_fields.h"

#include "database/code/records/people/base_playing_data.h"
#include "database/code/records/clubs/club.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/rules/contract.h"
#include "database/code/database.h"
#include "database/code/records/people/player_booking_counts.h"
#include "database/code/records/people/player_form.h"
#include "database/code/records/people/player_injuries.h"
#include "database/code/rules/player_value.h"
#include "database/code/records/people/positions.h"
#include "database/code/records/clubs/team.h"
#include "database/code/records/stored_field_blocks.h"
#include "database/code/records/people/actual_non_player.h"
#include "database/code/records/clubs/club_staff.h"
#include "database/code/rules/loan_contract.h"
#include "database/code/records/people/person_relationships.h"
#include "database/code/records/clubs/team_base.h"
#include "database/code/records/clubs/team_container.h"
#include "tqos/system/random.h"
#include "tqos/system/stream.h"

#include <algorithm>
#include <cmath>

namespace {

// Positions of the attribute block, by what a byte there means.
constexpr int8_t PENALTIES = 33;
constexpr int8_t COMPOSURE = 77;
constexpr int8_t CONCENTRATION = 78;
constexpr int8_t JUMPING = 64;
constexpr int8_t PACE = 63;
constexpr int8_t INJURY_PRONENESS = 73;
constexpr int8_t NATURAL_FITNESS = 75;
constexpr int8_t DETERMINATION = 76;

// The attribute index of each attribute code.
constexpr int8_t ATTRIBUTE_OF_CODE[] = {
    37, 38, 39, 56, 36, 40, 46, 57, 58, 41, 44,
    25, 26, 27, 28, 29, 55, 30, 32, 33, 60, 34, 48, 47, 52,
    70, 42, 68, 35, 43, 76, 51, 65, 31, 45, 53, 54, 77, 78,
    59, 71, 67, 63, 62, 61, 64, 75,
};
// The table's entries are one byte each, so its size is its count; get_attribute_by_code uses it
// as the upper bound.
constexpr int32_t ATTRIBUTE_CODE_COUNT = int32_t(sizeof(ATTRIBUTE_OF_CODE));

// The second retired date every player writes: unset.
constexpr uint16_t RETIRED_DATE_DAY = 0;
constexpr uint16_t RETIRED_DATE_YEAR = 1900;

int32_t clamp_wide(int32_t value, int32_t low, int32_t high)
{
    return std::clamp(value, low, high);
}

} // namespace

// [SECTION] Life

ACTUAL_PLAYER::ACTUAL_PLAYER()
{
    training.reset();
}

ACTUAL_PLAYER::~ACTUAL_PLAYER()
{
    // Pointers are set to null as the parts are deleted, so a second call to delete_owned finds
    // nothing left to free.
    delete_owned();
    runtime_link = 0;
    fog_data.clear();
}

void ACTUAL_PLAYER::delete_career_totals()
{
    delete[] career_totals;
    career_totals = nullptr;
}

void ACTUAL_PLAYER::delete_owned()
{
    delete injuries_and_bans;
    injuries_and_bans = nullptr;
    delete[] career_totals;
    career_totals = nullptr;
    delete form;
    form = nullptr;
    for (PLAYER_BOOKING_COUNT* count : booking_counts)
        delete count;
    booking_counts.clear();
}

// [SECTION] Reading and writing

bool ACTUAL_PLAYER::read_from_database(RECORD_READER& reader, RECORD_PARTS parts)
{
    return read_kind_from_database(
        reader, parts, [this](RECORD_READER& block_reader) { return read_player_block(block_reader); });
}

bool ACTUAL_PLAYER::write_to_database(RECORD_WRITER& writer, CLASS_BYTE_USE class_byte) const
{
    return write_kind_to_database(writer, CLASS_ACTUAL_PLAYER, class_byte,
        [this](RECORD_WRITER& block_writer) { return write_player_block(block_writer); });
}

void ACTUAL_PLAYER::prefetch_for_write() const
{
    ACTUAL_PERSON::prefetch_for_write();
    playing_data.prefetch_for_write();
    extra_team.prefetch_for_write();
}

// The byte sizes of the blocks in transfer_player_block. They have to equal what the matching
// transfer functions move, so a field added there or changed in width needs its size changed here
// too.
static constexpr int32_t HEAD_RUN_SIZE = 42;
// The two carried signed values and the extra amount after the head run.
static constexpr int32_t AFTER_HEAD_RUN_SIZE = 2 * 2 + 4;
// The status flags, the carried id, the preferred moves, the career totals
// with their presence byte and the injuries' presence byte.
static constexpr int32_t MIDDLE_BLOCK_SIZE = 1 + 4 + 8 + 1 + 2 * ACTUAL_PLAYER::CAREER_TOTAL_COUNT + 1;
// The retired date's day and year, and the extra team.
static constexpr int32_t TAIL_BLOCK_SIZE = 2 + 2 + STORED_REFERENCE::FILE_SIZE;

// The order of the calls is the order of the fields in the file. A field moved here would shift
// those after it in every file already saved.
template <typename RUN>
[[gnu::always_inline]] inline bool ACTUAL_PLAYER::transfer_head_run(RUN& run)
{
    return run(home_reputation) && run(current_reputation) && run(world_reputation) && run(current_ability)
        && run(potential_ability) && run(playing_data) && run(extra_id) && run(value) && run(level_twenty)
        && run(carried_byte_2) && run(condition_secondary) && run(condition_tertiary) && run(condition_primary)
        && run(player_byte) && run(carried_word_1) && run(carried_word_2) && run(carried_byte_1)
        && run(detail_check_flag) && run(weight) && run(height) && run(carried_byte_3);
}

// The two carried signed values, which files before one version lack, a
// byte each in the files that brought them and a word from a later
// version; then the extra amount.
template <typename FIELDS>
[[gnu::always_inline]] inline bool ACTUAL_PLAYER::transfer_after_head_run(FIELDS& fields)
{
    // A file from before these two values skips them and goes straight to the extra amount,
    // leaving both as the player already had them.
    if (fields.has(FIRST_VERSION_WITH_BYTE_CARRIED_SIGNED)
        && (!sign_widened_since<int8_t>(fields, FIRST_VERSION_WITH_WORD_CARRIED_SIGNED, carried_signed_1)
            || !sign_widened_since<int8_t>(fields, FIRST_VERSION_WITH_WORD_CARRIED_SIGNED, carried_signed_2)))
        return false;
    return fields(extra_amount);
}

namespace {

// A presence byte of the player block other than 0 marks its part as
// there; one other than 1 is told, since a save writes 1 for it.
template <typename FIELDS>
[[gnu::always_inline]] inline void note_present_otherwise_than_written(FIELDS& fields, uint8_t present)
{
    // Decided at compile time, so the writing version asks its writer for no database.
    if constexpr (FIELDS::READING) {
        if (present > 1)
            note_mended_value(fields.database(), MENDED_VALUE::PERSON_PRESENCE_FLAG);
    }
}

// The presence byte, then the totals: reading makes them when present.
template <typename FIELDS>
[[nodiscard, gnu::always_inline]] inline bool career_totals_part(FIELDS& fields, ACTUAL_PLAYER& player)
{
    // Asked without creating, so saving a player without totals writes 0 and allocates nothing.
    // When reading, the byte from the file replaces this first guess.
    uint8_t present = player.get_career_totals(/*create=*/false) ? 1 : 0;
    if (!fields(present))
        return false;
    if (present == 0)
        return true;
    note_present_otherwise_than_written(fields, present);
    // When writing, this point is reached only if totals exist, so create makes new ones only
    // while reading.
    uint16_t* totals = player.get_career_totals(/*create=*/true);
    for (int32_t i = 0; i < ACTUAL_PLAYER::CAREER_TOTAL_COUNT; ++i)
        if (!fields(totals[i]))
            return false;
    return true;
}

// A new part read through `read`: one that fails is deleted, one that
// reads whole takes the place of the part held.
template <typename PART, typename READ>
[[nodiscard]] bool read_new_part(PART*& held, READ&& read)
{
    auto* part = new PART;
    if (!read(*part)) {
        delete part;
        return false;
    }
    delete held;
    held = part;
    return true;
}

// The holder's body, whose presence byte ends the block before it.
template <typename FIELDS>
[[nodiscard, gnu::always_inline]] inline bool injuries_and_bans_part(
    FIELDS& fields, PLAYER_INJURIES_AND_BANS*& holder, uint8_t present)
{
    // When writing, the byte was derived from the holder itself in transfer_player_block, so any
    // other value than 0 here means that holder is not null.
    if (present == 0)
        return true;
    // Another byte than 1 marks the part as there, and a save writes 1.
    if constexpr (FIELDS::READING) {
        if (present > 1)
            note_mended_value(fields.database(), MENDED_VALUE::INJURY_PRESENCE_FLAG);
    }
    if constexpr (FIELDS::READING)
        return read_new_part(holder, [&](PLAYER_INJURIES_AND_BANS& part) {
            return part.read(fields.stream(), fields.database());
        });
    else
        return holder->write(fields.stream());
}

// A signed count byte, then each counter as its type code and body; an
// empty slot is the type code NO_BOOKING_COUNT alone.
template <typename FIELDS>
[[nodiscard, gnu::always_inline]] inline bool booking_counts_part(
    FIELDS& fields, std::vector<PLAYER_BOOKING_COUNT*>& counts)
{
    // The count is a signed byte, so the list has to stay within 127 entries to be written
    // correctly. A negative count in a file reads no counters, as the loop does not start.
    int8_t count = int8_t(counts.size());
    if (!fields(count))
        return false;
    if constexpr (FIELDS::READING) {
        for (int32_t i = 0; i < int32_t(count); ++i) {
            uint8_t type = 0;
            if (!fields(type))
                return false;
            // Empty slots are not kept: a count of 3 with one empty slot gives a list of 2, and
            // the next save writes 2.
            if (type == ACTUAL_PLAYER::NO_BOOKING_COUNT)
                continue;
            // A type no counter has leaves a body of unknown length: the
            // rest of the stream cannot be read in step.
            PLAYER_BOOKING_COUNT* booking_count = create_booking_count(type);
            if (!booking_count)
                return false;
            // Until it is in the list the counter belongs to this loop, so a failed read deletes
            // it here; after push_back, delete_owned frees it.
            if (!booking_count->read(fields.stream(), fields.database())) {
                delete booking_count;
                return false;
            }
            counts.push_back(booking_count);
        }
    } else {
        for (const PLAYER_BOOKING_COUNT* booking_count : counts) {
            const uint8_t type = booking_count ? booking_count->get_type_code() : ACTUAL_PLAYER::NO_BOOKING_COUNT;
            if (!fields(type) || (booking_count && !booking_count->write(fields.stream())))
                return false;
        }
    }
    return true;
}

// The presence byte, then the form. Its references are the database's:
// without one its body can be neither read nor written, and skipping it
// would put the bytes after it out of step, so either fails.
template <typename FIELDS>
[[nodiscard, gnu::always_inline]] inline bool form_part(FIELDS& fields, PLAYER_FORM*& form)
{
    uint8_t present = form ? 1 : 0;
    if (!fields(present))
        return false;
    note_present_otherwise_than_written(fields, present);
    if constexpr (FIELDS::READING) {
        DATABASE* const database = fields.database();
        // A form marked as present fails the read when there is no database, while an absent one
        // succeeds without asking for any.
        return present == 0
            || (database
                && read_new_part(form, [&](PLAYER_FORM& part) { return part.read(fields.stream(), *database); }));
    } else {
        // Most players have no form: look the database up only for those that do.
        if (!form)
            return true;
        DATABASE* const database = get_database();
        return database && form->write(fields.stream(), *database, /*skip_history=*/false);
    }
}

// Files before the preferred moves hold a counted list of u16 values in
// their place, after the form: read and dropped.
template <typename FIELDS>
[[nodiscard, gnu::always_inline]] inline bool dropped_old_moves(FIELDS& fields)
{
    if constexpr (FIELDS::READING) {
        // The same version that brings preferred_moves into the middle block ends this list, so a
        // file holds one or the other and never both.
        if (!fields.has(ACTUAL_PLAYER::FIRST_VERSION_WITH_PREFERRED_MOVES)) {
            int8_t count = 0;
            if (!fields(count))
                return false;
            for (int32_t i = 0; i < int32_t(count); ++i)
                if (!dropped_field(fields, uint16_t(0)))
                    return false;
        }
    }
    return true;
}

} // namespace

// The fixed runs around the training and the lists go out as blocks: the
// head run with the fields after it; the flags, ids, moves and totals
// with the injuries' presence byte; the retired date, always unset, with
// the extra team. A player that does not read whole is thrown away by the
// loader.
//
// Like the stored-person part's, the list and its runs are forced inline:
// the people file holds hundreds of thousands of players.
template <typename FIELDS>
[[gnu::always_inline]] inline bool ACTUAL_PLAYER::transfer_player_block(FIELDS& fields)
{
    // Worked out ahead because the byte closes the middle block while the injuries' body, which
    // has no fixed length, follows outside it. Reading overwrites it there, and
    // injuries_and_bans_part then goes by the value read.
    uint8_t injuries_present = injuries_and_bans ? 1 : 0;
    // The chain of && is the file order, and the first part that fails stops the rest. The height
    // conversion runs only after the head run was read, and truncates: 72 inches become 182.88 and
    // are kept as 182.
    return one_block<HEAD_RUN_SIZE + AFTER_HEAD_RUN_SIZE>(fields,
               [&](auto& head) __attribute__((always_inline)) {
                   return fixed_run<HEAD_RUN_SIZE>(
                              head, [&](auto& run) __attribute__((always_inline)) { return transfer_head_run(run); })
                       && after_reading(head,
                           [&] {
                               // Older files hold the height in inches.
                               if (!head.has(FIRST_VERSION_WITH_CENTIMETRES))
                                   height = uint16_t(int32_t(int16_t(height) * 2.54));
                           })
                       && transfer_after_head_run(head);
               })
        && fields(training)
        && one_block<MIDDLE_BLOCK_SIZE>(fields,
            [&](auto& middle) __attribute__((always_inline)) {
                return middle(status_flags) && middle(carried_id)
                    && middle.since(FIRST_VERSION_WITH_PREFERRED_MOVES, preferred_moves)
                    && career_totals_part(middle, *this) && middle(injuries_present);
            })
        && injuries_and_bans_part(fields, injuries_and_bans, injuries_present)
        && booking_counts_part(fields, booking_counts) && form_part(fields, form) && dropped_old_moves(fields)
        && one_block<TAIL_BLOCK_SIZE>(fields, [&](auto& tail) __attribute__((always_inline)) {
               // The retired date is read and thrown away, and written as the two constants. A
               // file from before the extra team leaves an unset reference there.
               return (!tail.has(FIRST_VERSION_WITH_RETIRED_DATE)
                          || (dropped_field(tail, RETIRED_DATE_DAY) && dropped_field(tail, RETIRED_DATE_YEAR)))
                   && tail.since(
                       FIRST_VERSION_WITH_EXTRA_TEAM, extra_team, STORED_REFERENCE::unread(STORED_REFERENCE::NONE));
           });
}

bool ACTUAL_PLAYER::read_player_block(RECORD_READER& reader)
{
    return transfer_player_block(reader);
}

bool ACTUAL_PLAYER::write_player_block(RECORD_WRITER& writer) const
{
    // The shared transfer function takes a player it may change, since reading does; write_fields
    // hands one over so that this method can stay const.
    return write_fields(*this, [&](ACTUAL_PLAYER& listed) { return listed.transfer_player_block(writer); });
}

// [SECTION] Linking

bool ACTUAL_PLAYER::link_references(const RECORD_LINKER& linker, RECORD_PARTS parts)
{
    DATABASE* const database = linker.database();
    const bool server = linker.is_server_file();
    const bool with_bases = parts == RECORD_PARTS::WHOLE;
    // The player block is linked only for a server file with a database, whichever parts were
    // asked for; the person part only when the whole record is linked.
    if (server && database)
        link_player_block(database);
    if (with_bases)
        ACTUAL_PERSON::link_references(linker, RECORD_PARTS::WHOLE);
    return true;
}

void ACTUAL_PLAYER::link_player_block(DATABASE* database)
{
    if (!database)
        return;
    // Whether the link can be made depends on the pass: in the reading pass it is put off through
    // a fix-up, in the reference pass it is made at once, and in any other mode it stays open. An
    // existing link is never redone.
    if (!playing_data.is_linked()) {
        // The playing data come after the persons in the people file.
        if (database->get_reference_mode() == PEOPLE_FILE_REFERENCE_PASS)
            link_playing_data(*database);
        else if (database->get_reference_mode() == PEOPLE_FILE_READING_PASS)
            database->defer_person_fix_up(*this, PERSON_FIX_UP::PLAYING_DATA);
    }
    link_world_reference(extra_team, database, database->get_team_table());
    if (injuries_and_bans)
        injuries_and_bans->link(database);
}

void ACTUAL_PLAYER::link_playing_data(const DATABASE& database)
{
    if (playing_data.is_linked())
        return;
    const DATABASE_TABLE_BASE* table = database.get_playing_data_table();
    const uint32_t index = playing_data.get_stored_index();
    DATABASE_RECORD* record = nullptr;
    // The stored index is tried as it stands first. Only when that finds no record is it cut down
    // with PLAYING_DATA_INDEX_MASK and tried again, each time within the table's count.
    if (table && index != STORED_REFERENCE::NONE && index < uint32_t(table->get_count()))
        record = table->get_record(int32_t(index));
    const uint32_t masked = index & PLAYING_DATA_INDEX_MASK;
    if (!record && table && masked < uint32_t(table->get_count()))
        record = table->get_record(int32_t(masked));
    // A player whose record cannot be found does not borrow another
    // player's (the table's first, say): he stays without one, answers as
    // such, and keeps his index for the next save.
    if (record)
        playing_data.set(record);
}

// [SECTION] Take-over

void ACTUAL_PLAYER::take_over_from(ACTUAL_PERSON& other_person)
{
    ACTUAL_PLAYER* other = other_person.as_actual_player();
    // Another kind of person, or the player himself, skips this part and goes on to the base
    // class. Taking over from himself would otherwise delete the form and injuries about to be
    // taken.
    if (other && other != this) {
        condition_primary = other->condition_primary;
        condition_secondary = other->condition_secondary;
        condition_tertiary = other->condition_tertiary;
        home_reputation = other->home_reputation;
        current_reputation = other->current_reputation;
        world_reputation = other->world_reputation;
        current_ability = other->current_ability;
        potential_ability = other->potential_ability;
        extra_id = other->extra_id;
        value = other->value;
        extra_amount = other->extra_amount;
        level_twenty = other->level_twenty;
        carried_byte_2 = other->carried_byte_2;
        carried_word_1 = other->carried_word_1;
        carried_word_2 = other->carried_word_2;
        carried_byte_1 = other->carried_byte_1;
        runtime_link = other->runtime_link;
        playing_data = other->playing_data;
        extra_team = other->extra_team;
        height = other->height;
        weight = other->weight;
        carried_byte_3 = other->carried_byte_3;
        carried_signed_1 = other->carried_signed_1;
        carried_signed_2 = other->carried_signed_2;
        status_flags = other->status_flags;
        detail_check_flag = other->detail_check_flag;
        runtime_word = other->runtime_word;
        carried_id = other->carried_id;
        preferred_moves = other->preferred_moves;

        training.first_value = other->training.first_value;
        training.second_value = other->training.second_value;
        training.position_block.copy_position_block(other->training.position_block);
        training.training_byte = other->training.training_byte;
        training.flags = other->training.flags;
        training.first_date = other->training.first_date;
        training.end_date = other->training.end_date;
        training.override_end_date = other->training.override_end_date;
        training.second_end_date = other->training.second_end_date;
        training.position_trainings.clear();
        // The elements move over: the other list is cleared without deleting them, because from
        // here on this player's list refers to the same objects.
        for (int32_t i = 0; i < int32_t(other->training.position_trainings.get_count()); ++i)
            training.position_trainings.add(other->training.position_trainings.get(i));
        other->training.position_trainings.clear(/*delete_elements=*/false, /*free_memory=*/true);

        // What this player held is freed before the other's is taken.
        delete form;
        // The other's pointer is cleared as soon as it is taken. If both players kept it, both
        // destructors would delete the same form; the injuries and booking counts follow the same
        // rule.
        form = other->form;
        other->form = nullptr;
        delete injuries_and_bans;
        injuries_and_bans = other->injuries_and_bans;
        other->injuries_and_bans = nullptr;

        for (PLAYER_BOOKING_COUNT* count : booking_counts)
            delete count;
        booking_counts = other->booking_counts;
        other->booking_counts.clear();

        fog_data = other->fog_data;

        // The totals are copied and not moved, so the other player keeps his own. When he has
        // none, the totals this player already had remain.
        if (other->career_totals) {
            uint16_t* totals = get_career_totals(/*create=*/true);
            std::copy(other->career_totals, other->career_totals + CAREER_TOTAL_COUNT, totals);
        }
    }
    ACTUAL_PERSON::take_over_from(other_person);
}

// [SECTION] Sub-records

uint16_t* ACTUAL_PLAYER::get_career_totals(bool create)
{
    // The braces set all totals to 0. Without create the answer is null for a player who has none,
    // and the array stays the property of the player.
    if (!career_totals && create)
        career_totals = new uint16_t[CAREER_TOTAL_COUNT] {};
    return career_totals;
}

void ACTUAL_PLAYER::set_form(PLAYER_FORM* new_form)
{
    replace_owned_part(form, new_form);
}

bool ACTUAL_PLAYER::add_booking_count(PLAYER_BOOKING_COUNT* count)
{
    // A refused count stays with the caller, who has to delete it; one that is accepted belongs to
    // the player and is freed by delete_owned.
    if (!count || int32_t(booking_counts.size()) >= MAXIMUM_BOOKING_COUNTS)
        return false;
    booking_counts.push_back(count);
    return true;
}

TEAM_BASE* ACTUAL_PLAYER::get_extra_team() const
{
    return record_as<TEAM_BASE>(extra_team.get());
}

void ACTUAL_PLAYER::set_extra_team(TEAM_BASE* team)
{
    extra_team.set(team);
}

PLAYER_INJURIES_AND_BANS* ACTUAL_PLAYER::get_injuries_and_bans() const
{
    return injuries_and_bans;
}

PLAYER_EXTRA_DATA* ACTUAL_PLAYER::get_or_create_extra_data()
{
    // The holder is made even for a player without an injury or ban, so merely asking for the
    // extra data gives him one, and the next save writes it.
    if (!injuries_and_bans)
        injuries_and_bans = new PLAYER_INJURIES_AND_BANS;
    return injuries_and_bans->get_or_create_extra_data();
}

// [SECTION] The person interface

uint8_t ACTUAL_PLAYER::get_youth_intake_group() const
{
    const int32_t ambition = get_ambition();
    const int32_t professionalism = get_professionalism();
    // Low professionalism and low loyalty raise the score. World reputation 5000, ambition 18,
    // professionalism 3 and loyalty 5 give 5000 + 450 + 400 + 300 = 6150 and so group 2; with
    // ambition 14 the score is 6050, but the ambition test fails and the group is 1.
    const int32_t score = int32_t(world_reputation) + 25 * ambition + 50 * (11 - professionalism)
        + 50 * (11 - int32_t(get_loyalty()));
    if (score < 3250)
        return 0;
    if (score >= 5750 && ambition > 14 && professionalism < 6)
        return 2;
    return 1;
}

bool ACTUAL_PLAYER::get_youth_status_flag() const
{
    const int32_t unique_id = get_unique_id();
    // The unique id serves as a fixed die, so the answer stays the same from one call to the next.
    // With id 1230 the remainder by 65 is 60, and potential 110 + 60 - 35 = 135 passes 125. An id
    // that is not a multiple of 10 never passes.
    return (get_flags() & FLAG_YOUTH_STATUS) != 0 && unique_id % 10 == 0
        && int32_t(potential_ability) + unique_id % 65 - 35 > 125;
}

bool ACTUAL_PLAYER::has_youth_status() const
{
    return get_youth_status_flag();
}

bool ACTUAL_PLAYER::is_young_with_youth_status() const
{
    return get_age(nullptr) <= 16 && get_youth_status_flag();
}

bool ACTUAL_PLAYER::has_player_status_flags() const
{
    // Any of the bits 0x01, 0x04 and 0x08 will do; 0x02 is left out and has its own query in
    // has_player_status_bit.
    return (status_flags & 0x0D) != 0;
}

bool ACTUAL_PLAYER::has_player_status_bit() const
{
    return (status_flags & 0x02) != 0;
}

bool ACTUAL_PLAYER::is_player() const
{
    return true;
}

int8_t ACTUAL_PLAYER::get_determination() const
{
    return get_attribute(DETERMINATION, /*scaled=*/true, /*clamped=*/false);
}

int32_t ACTUAL_PLAYER::get_player_rating(int8_t offset, bool twenty_scale) const
{
    // The offset counts double against the ability. Offset 5 with ability 150 gives (10 + 150) *
    // 0.1 + 0.5 = 16.5, which is 16 on the scale of twenty and, times five, 82 on that of a
    // hundred. The lowest results are 1 and 5.
    double rating = (2.0 * offset + current_ability) * 0.1 + 0.5;
    if (rating <= 1.0)
        rating = 1.0;
    if (twenty_scale)
        return int32_t(std::min(rating, 20.0));
    return int32_t(std::min(rating * 5.0, 100.0));
}

int32_t ACTUAL_PLAYER::calculate_asking_price() const
{
    const CONTRACT* contract = get_current_contract();
    if (!contract)
        return 0;
    const CLUB* club = get_club();

    int32_t score = 0;
    // Points are gathered from contract flags, ambition, loyalty, the relationship with the club
    // and age; the more points, the lower the factor on the price. Any flag gives 5, and one of
    // the two bits in 0x101 gives 5 more.
    if (contract->contract_flags != 0) {
        score = 5;
        if ((contract->contract_flags & 0x101) != 0)
            score += 5;
    }
    const int32_t ambition = get_ambition();
    if (ambition == 20)
        score += 2;
    else if (ambition > 15)
        score += 1;
    const int32_t loyalty = get_loyalty();
    if (loyalty == 1)
        score += 3;
    else if (loyalty < 5)
        score += 1;
    else if (loyalty == 20)
        score -= 3;
    else if (loyalty > 15)
        score -= 1;
    const int32_t relationship = get_club_relationship_level(club);
    if (relationship > 0)
        score -= 2;
    else if (relationship < 0)
        score += 2;
    const int32_t age = get_age(nullptr);
    if (age < 20)
        score -= 4;
    else if (age < 23)
        score -= 2;
    score = int8_t(score);

    // The factor falls from 2.5 for a score below -2 to 0.9 for one above 10. The branches are
    // tested from the top, so their order carries the ranges: a score of 7 fails the first two
    // tests and gets 1.0.
    double factor = 1.0;
    if (score > 10)
        factor = 0.9;
    else if (score >= 9)
        factor = 0.95;
    else if (score >= 6)
        factor = 1.0;
    else if (score >= 4)
        factor = 1.1;
    else if (score >= 2)
        factor = 1.25;
    else if (score == 1)
        factor = 1.5;
    else if (score == 0)
        factor = 1.75;
    else if (score >= -2)
        factor = 2.0;
    else
        factor = 2.5;

    // The three ranges meet without a jump: 500000 gives 2000000 and 2500000 gives 6000000 from
    // either side. A value of 1000000 becomes 3000000, and with a score of 0 the factor 1.75 makes
    // it 5250000.
    const int64_t value_now = get_value();
    int64_t worth = 0;
    if (value_now < 500000)
        worth = int64_t(double(value_now) * 4.0);
    else if (value_now < 2500000)
        worth = int64_t(double(value_now - 500000) * 2.0 + 2000000.0);
    else
        worth = int64_t(double(value_now - 2500000) * 1.25 + 6000000.0);
    int64_t price = int64_t(double(worth) * factor);

    // A further rise applies only at a club with a reputation above 5750 and with a contract whose
    // status score is positive; otherwise the price stands as it is.
    if (club && club->get_reputation() > 5750 && contract->status_score > 0) {
        const TEAM* main_team = club->find_team_by_type(0);
        const bool passes = main_team && main_team->check_manager_eligibility(/*skip_availability=*/false);
        // The starting factor holds for each squad status without a case of its own. Status 1
        // takes 1.2 whether or not the manager check passes: 5250000 becomes 6300000. For 2 and 3
        // a passed check lowers the factor by 0.05.
        double status_factor = passes ? 1.05 : 1.1;
        switch (contract->get_squad_status()) {
        case 1:
            status_factor = 1.2;
            break;
        case 2:
            status_factor = passes ? 1.15 : 1.2;
            break;
        case 3:
            status_factor = passes ? 1.1 : 1.15;
            break;
        default:
            break;
        }
        price = int64_t(double(price) * status_factor);
    }
    // The sum is worked out in 64 bits because value times factors can exceed 32 bits; the clamp
    // keeps the conversion from wrapping.
    return int32_t(std::clamp<int64_t>(price, INT32_MIN, INT32_MAX));
}

PLAYER* ACTUAL_PLAYER::as_player()
{
    return this;
}

ACTUAL_PLAYER* ACTUAL_PLAYER::as_actual_player()
{
    return this;
}

PLAYER_TRAINING* ACTUAL_PLAYER::get_player_training()
{
    return &training;
}

// [SECTION] Abilities and reputations

int16_t ACTUAL_PLAYER::get_current_ability() const
{
    return current_ability;
}

int16_t ACTUAL_PLAYER::get_potential_ability() const
{
    return potential_ability;
}

int16_t ACTUAL_PLAYER::get_world_reputation() const
{
    return int16_t(world_reputation);
}

int16_t ACTUAL_PLAYER::get_current_reputation() const
{
    return int16_t(current_reputation);
}

int16_t ACTUAL_PLAYER::get_home_reputation() const
{
    return int16_t(home_reputation);
}

void ACTUAL_PLAYER::set_current_ability(int16_t new_value)
{
    current_ability = int16_t(clamp_wide(new_value, 0, MAXIMUM_ABILITY));
}

void ACTUAL_PLAYER::set_potential_ability(int16_t new_value)
{
    potential_ability = int16_t(clamp_wide(new_value, 0, MAXIMUM_ABILITY));
}

void ACTUAL_PLAYER::set_home_reputation(int16_t new_value)
{
    // A reputation is never set below 1, while an ability may be 0.
    home_reputation = uint16_t(clamp_wide(new_value, 1, MAXIMUM_REPUTATION));
}

void ACTUAL_PLAYER::set_world_reputation(int16_t new_value)
{
    // The limit depends on the current ability at this moment, so when both are to change, the
    // ability has to be set first.
    world_reputation = uint16_t(capped_world_reputation(new_value));
}

int16_t ACTUAL_PLAYER::capped_world_reputation(int32_t value) const
{
    // Wide: the square of an ability read from a file need not fit 16 bits.
    const int32_t most = int32_t(current_ability) * int32_t(current_ability) / 4;
    // With ability 100 the limit is 100 * 100 / 4 = 2500, so a world reputation of 4000 is stored
    // as 2500. An ability of 0 gives the limit 0, and the clamp lifts the result to 1.
    return int16_t(clamp_wide(std::min(value, most), 1, MAXIMUM_REPUTATION));
}

int32_t ACTUAL_PLAYER::get_reputation_cap() const
{
    // Starts from the ability and is pulled up by the competition. Ability 120 gives 3600; a
    // competition reputation of 16 gives a level of 8000, so the cap becomes 5800, and a team
    // reputation of 5000 then brings it to 5400.
    int32_t cap = int32_t(current_ability) * int32_t(current_ability) / 4;
    if (const CLUB* club = get_club()) {
        const TEAM* first_team = club->get_first_team();
        const int32_t team_reputation = first_team ? int32_t(first_team->reputation) : 0;
        const COMP* comp = first_team ? first_team->get_competition() : nullptr;
        // Wide: a competition reputation above 65 times 500 does not fit
        // 16 bits, and a wrapped product would pull the cap down.
        const int32_t comp_level = comp ? int32_t(comp->reputation) * 500 : 0;
        if (cap < comp_level) {
            cap = (cap + comp_level) / 2;
            if (cap < comp_level)
                cap = (cap + team_reputation) / 2;
        }
    }
    // The cap does not fall below the reputation he already has, nor below one and a quarter times
    // his world reputation, until the last clamp sets the outer limits.
    cap = std::max(cap, int32_t(current_reputation));
    cap = std::max(cap, int32_t(world_reputation * 1.25));
    return clamp_wide(cap, LOWEST_REPUTATION_CAP, MAXIMUM_REPUTATION);
}

void ACTUAL_PLAYER::set_current_reputation(int16_t new_value)
{
    current_reputation = uint16_t(capped_current_reputation(new_value));
}

int16_t ACTUAL_PLAYER::capped_current_reputation(int32_t value) const
{
    const int32_t old = current_reputation;
    int32_t result = value;
    // A rise past the cap counts for only a quarter. With 4000 now and a cap of 5000, a new value
    // of 6000 gives 4000 + 2000 * 0.25 = 4500. Falls and rises up to the cap are taken whole.
    if (value > get_reputation_cap() && value > old)
        result = int32_t(old + (value - old) * 0.25);
    return int16_t(clamp_wide(result, 1, MAXIMUM_REPUTATION));
}

// [SECTION] Attributes

int8_t ACTUAL_PLAYER::get_attribute(int8_t index, bool scaled, bool clamped) const
{
    const PLAYING_DATA* data = get_playing_data();
    // A player without linked playing data answers 0 for every attribute. That lies below the 1
    // that scaled values start from, and callers such as get_height work on with it.
    if (!data || index < 0 || index >= BASE_PLAYING_DATA::VALUE_COUNT)
        return 0;
    const uint8_t byte = data->values[index];
    // Relative attributes are stored as an offset to the current ability, so the same byte reads
    // higher as the player improves. When both switches are set, scaled wins over clamped.
    if (is_relative_attribute(index)) {
        if (scaled)
            return int8_t(get_player_rating(int8_t(byte), /*twenty_scale=*/true));
        if (clamped)
            return int8_t(get_player_rating(int8_t(byte), /*twenty_scale=*/false));
        return int8_t(byte);
    }
    // Position ratings come back as stored, whichever switches are set.
    if (index < BASE_PLAYING_DATA::POSITION_COUNT)
        return int8_t(byte);
    if (scaled)
        return scaled_absolute_attribute(int8_t(byte));
    if (clamped)
        return int8_t(std::clamp(int32_t(int8_t(byte)), 1, 100));
    return int8_t(byte);
}

bool ACTUAL_PLAYER::is_relative_attribute(int32_t index)
{
    // The relative ones are a run of indexes up to 48 without the penalties, and two single ones
    // beyond it. Other indexes are read as absolute figures or as position ratings.
    return (index >= BASE_PLAYING_DATA::FIRST_ATTRIBUTE && index <= 48 && index != PENALTIES) || index == COMPOSURE
        || index == CONCENTRATION;
}

int8_t ACTUAL_PLAYER::scaled_absolute_attribute(int8_t byte)
{
    // Brings a figure of 1 to 100 down to 1 to 20, adding 2 before dividing by five. A byte of 70
    // gives 72 * 0.2 = 14.4 and so 14; negative bytes and 0 count as 1.
    const int32_t bounded = std::clamp(int32_t(byte), 1, 100);
    const float twenty = std::clamp(float(bounded + 2) * 0.2f, 1.0f, 20.0f);
    const int32_t whole = int32_t(twenty);
    return int8_t(twenty > 1.0f ? whole : 1);
}

int8_t ACTUAL_PLAYER::get_attribute_by_code(int8_t code, bool scaled, bool clamped) const
{
    // An unknown code answers -1, which tells it apart from the 0 of a player without playing
    // data.
    if (code < 0 || code >= ATTRIBUTE_CODE_COUNT)
        return -1;
    return get_attribute(ATTRIBUTE_OF_CODE[code], scaled, clamped);
}

PLAYING_DATA* ACTUAL_PLAYER::get_playing_data() const
{
    return record_as<PLAYING_DATA>(playing_data.get());
}

void ACTUAL_PLAYER::set_playing_data(PLAYING_DATA* data)
{
    // Null is ignored, so this cannot take a player's playing data away.
    if (data)
        playing_data.set(data);
}

void ACTUAL_PLAYER::set_playing_data_by_index(int32_t index)
{
    const DATABASE* database = get_database();
    const DATABASE_TABLE_BASE* table = database ? database->get_playing_data_table() : nullptr;
    // The index is checked against the table's full count first. Within the peer count the peer
    // record is taken, beyond it the ordinary one.
    if (!table || index < 0 || index >= table->get_count())
        return;
    DATABASE_RECORD* record = index < table->get_peer_count() ? table->get_peer_record(index)
                                                              : table->get_record(index);
    if (record)
        playing_data.set(record);
}

// Each rating is an attribute of the playing data, scaled, not clamped.
#define ATTRIBUTE_RATING(NAME, ATTRIBUTE) \
    int8_t ACTUAL_PLAYER::NAME() const { return get_attribute(ATTRIBUTE, true, false); }
TQ_PLAYER_POSITION_RATINGS(ATTRIBUTE_RATING)
#undef ATTRIBUTE_RATING

uint8_t ACTUAL_PLAYER::get_playing_data_flag_byte() const
{
    const PLAYING_DATA* data = get_playing_data();
    return data ? data->flag_byte : 0;
}


uint16_t ACTUAL_PLAYER::get_position_mask(int32_t argument) const
{
    const PLAYING_DATA* data = get_playing_data();
    return data ? build_position_mask(*data, argument != 0).mask : 0;
}

uint16_t ACTUAL_PLAYER::get_new_position_mask(int32_t argument) const
{
    const PLAYING_DATA* data = get_playing_data();
    return data ? build_new_position_mask(*data, int8_t(argument)).mask : 0;
}

// [SECTION] Value

float ACTUAL_PLAYER::get_value_multiplier(int32_t) const
{
    return 1.0f;
}

int32_t ACTUAL_PLAYER::get_value() const
{
    // A player without a club team is worth 0 here although the stored figure stays;
    // get_stored_value returns that figure regardless.
    return get_club_team() ? value : 0;
}

int32_t ACTUAL_PLAYER::get_stored_value() const
{
    return value;
}

int32_t ACTUAL_PLAYER::calculate_value(const CLUB* club, bool value_without_contract, int16_t ability_figure,
    int32_t) const
{
    return calculate_player_value(*this, club, value_without_contract, ability_figure);
}

void ACTUAL_PLAYER::set_value(int32_t new_value)
{
    // -1 asks for the value to be worked out afresh. World reputation 6000, potential 150 and
    // current ability 120 give the figure 80 + 25 + 40 = 145, which goes into the calculation.
    if (new_value == -1) {
        const int32_t figure = int32_t(world_reputation) / 75 + potential_ability / 6 + current_ability / 3;
        new_value = calculate_value(get_club(), /*value_without_contract=*/true, int16_t(figure), 0);
    }
    value = new_value;
}

// [SECTION] Conditions, height and weight

namespace {

int32_t as_percentage_of_full(int32_t level)
{
    // Conditions are kept in ten-thousandths and the percentage is cut off, not rounded: 9550
    // gives 95.
    return int32_t(level * 0.0001 * 100);
}

} // namespace

int32_t ACTUAL_PLAYER::get_primary_condition(bool as_percentage, bool) const
{
    return as_percentage ? as_percentage_of_full(condition_primary) : condition_primary;
}

int32_t ACTUAL_PLAYER::get_secondary_condition(bool as_percentage, bool) const
{
    return as_percentage ? as_percentage_of_full(condition_secondary) : condition_secondary;
}

int32_t ACTUAL_PLAYER::get_overall_condition(bool as_percentage) const
{
    // The primary condition weighs six times the secondary: 9000 and 2000 give (54000 + 2000) / 7
    // = 8000.
    const int32_t level = (6 * int32_t(condition_primary) + int32_t(condition_secondary)) / 7;
    return as_percentage ? as_percentage_of_full(level) : level;
}

int32_t ACTUAL_PLAYER::get_tertiary_condition(bool) const
{
    return condition_tertiary;
}

int8_t ACTUAL_PLAYER::get_injury_susceptibility(bool with_condition) const
{
    const int32_t proneness = get_attribute(INJURY_PRONENESS, /*scaled=*/true, /*clamped=*/false);
    if (!with_condition)
        return int8_t(proneness);
    // Each whole 1000 that the secondary condition lacks to full adds one point, and a smaller
    // shortfall adds nothing. The sum is not limited to 20.
    return int8_t(proneness + (FULL_CONDITION - int32_t(condition_secondary)) / 1000);
}

int32_t ACTUAL_PLAYER::get_height() const
{
    // A height of 0 means none is stored. One is then drawn from the jumping attribute and kept,
    // so later calls return the same figure and use no further random numbers.
    if (height != 0)
        return height;
    RANDOM& random = get_global_random();
    int32_t jumping = get_attribute(JUMPING, /*scaled=*/true, /*clamped=*/false);
    const int32_t age = get_age(nullptr);
    const bool goalkeeper = get_goalkeeper_rating() >= 15;
    // Younger players are made smaller by lowering the jumping figure first, goalkeepers by one
    // step less. A boy of 14 with jumping 10 counts as 7, or as 8 when he is a goalkeeper.
    if (age < 15)
        jumping -= goalkeeper ? 2 : 3;
    else if (age == 15)
        jumping -= goalkeeper ? 1 : 2;
    else if (age == 16 && !goalkeeper)
        jumping -= 1;
    jumping = int8_t(jumping);

    int32_t generated = 0;
    // The higher the jumping figure, the taller the range drawn from, and a first draw decides
    // between two ranges in the upper groups. The last two groups are reached only when the age
    // deduction, or missing playing data, has brought the figure below 1.
    if (jumping >= 19) {
        generated = random.random(50) < 2 ? 193 : 186 + random.random(7);
    } else if (jumping >= 13) {
        generated = random.random(50) < 8 ? 186 + random.random(7) : 176 + random.random(7);
    } else if (jumping >= 9) {
        generated = random.random(50) < 8 ? 186 - random.random(7) : 176 + random.random(7);
    } else if (jumping >= 5) {
        generated = random.random(50) < 8 ? 171 + random.random(9) : 176 + random.random(7);
    } else if (jumping >= 1) {
        generated = 171 + random.random(7);
    } else if (jumping >= -1) {
        generated = 163 + random.random(7);
    } else {
        generated = 157 + random.random(7);
    }
    height = uint16_t(generated);
    return height;
}

int32_t ACTUAL_PLAYER::get_weight() const
{
    if (weight != 0)
        return weight;
    // Goes through get_height, so asking for the weight of a player without a height fixes that
    // too.
    const int32_t centimetres = get_height();
    // The second formula counts the centimetres above 153 as inches at 2.296 each on top of 56.2:
    // 180 centimetres give 80.6 and so 80.
    const int32_t base = centimetres < 153 ? 56 * centimetres / 152
                                           : int32_t((centimetres - 153) * 0.39370078740157477 * 2.296 + 56.2);
    const int32_t natural_fitness = get_attribute(NATURAL_FITNESS, /*scaled=*/true, /*clamped=*/false);
    const int32_t pace = get_attribute(PACE, /*scaled=*/true, /*clamped=*/false);
    // Runs from 0 to 19 for attributes of 1 to 20 and moves the weight from 1.1 down to 0.9 times
    // the base. With base 80 and both attributes at 10 it is 9, and 88 - 9 * 16 / 19 gives 80.
    const int32_t fitness = (natural_fitness + pace) / 2 - 1;
    weight = uint16_t(int32_t(1.1 * base + fitness * (0.9 * base - 1.1 * base) / 19));
    return weight;
}

// [SECTION] The rest of the player block

int32_t ACTUAL_PLAYER::get_team_type_with(TEAM_CONTAINER* owner) const
{
    // The club side is tried before the national side, and -1 means that the owner has neither.
    if (const TEAM_BASE* club_team = get_club_team(); club_team && club_team->get_container() == owner)
        return club_team->team_type;
    if (const TEAM_BASE* national_team = get_national_team(); national_team && national_team->get_container() == owner)
        return national_team->team_type;
    return -1;
}

int32_t ACTUAL_PLAYER::get_squad_number_default() const
{
    return 0;
}

bool ACTUAL_PLAYER::accepts_pair(int32_t, int32_t) const
{
    return true;
}

void ACTUAL_PLAYER::set_runtime_link(int32_t new_value)
{
    runtime_link = new_value;
}

bool ACTUAL_PLAYER::accepts_pair_default(int32_t, int32_t) const
{
    return false;
}

namespace {

// Whether the date lies before the database's current date; an unset date
// is day 0 of 1900 and so always past.
bool is_past(const TQ_SHORT_DATE& date)
{
    // Without a database there is no current date, so nothing counts as past and a training that
    // is marked active stays active.
    const DATABASE* database = get_database();
    if (!database)
        return false;
    // The comparison is strict: a date equal to today is not past, so a training still runs on its
    // last day.
    const TQ_SHORT_DATE& today = database->get_current_date();
    return date.get_year() < today.get_year()
        || (date.get_year() == today.get_year() && date.get_day_of_year() < today.get_day_of_year());
}

} // namespace

// A training window that has run out is stopped when it is asked about.
bool ACTUAL_PLAYER::is_position_training_active() const
{
    if ((training.flags & PLAYER_TRAINING::POSITION_TRAINING_ACTIVE) == 0)
        return false;
    // A set override date replaces the normal end date whether it is earlier or later.
    const TQ_SHORT_DATE& end
        = training.override_end_date == TQ_SHORT_DATE() ? training.end_date : training.override_end_date;
    if (!is_past(end))
        return true;
    // The query is const but clears the flag on the stored training, so the next call returns at
    // the first test and the flag is already off at the next save.
    const_cast<PLAYER_TRAINING&>(training).set_position_training_active(false);
    return false;
}

bool ACTUAL_PLAYER::is_second_training_active() const
{
    if ((training.flags & PLAYER_TRAINING::SECOND_TRAINING_ACTIVE) == 0)
        return false;
    if (!is_past(training.second_end_date))
        return true;
    const_cast<PLAYER_TRAINING&>(training).set_second_training_active(false);
    return false;
}

bool ACTUAL_PLAYER::accepts_offer(const CONTRACT_OFFER*) const
{
    return false;
}

bool ACTUAL_PLAYER::is_player_byte_flag() const
{
    return detail_check_flag != 0;
}

int32_t ACTUAL_PLAYER::get_carried_id() const
{
    return int32_t(carried_id);
}

int32_t ACTUAL_PLAYER::get_level_twenty() const
{
    return level_twenty;
}

void ACTUAL_PLAYER::set_level_twenty(int32_t new_value)
{
    // Cut to a signed byte before it is limited: 200 becomes -56 and is stored as 0, while 300
    // becomes 44 and is stored as 20.
    level_twenty = uint8_t(std::clamp(int32_t(int8_t(new_value)), 0, 20));
}

int8_t ACTUAL_PLAYER::get_carried_byte_2() const
{
    return int8_t(carried_byte_2);
}

uint8_t ACTUAL_PLAYER::get_player_flags() const
{
    return status_flags;
}

void ACTUAL_PLAYER::set_player_flags(uint8_t new_value)
{
    status_flags = new_value;
}

void ACTUAL_PLAYER::clear_player_flags(uint8_t)
{
    // The argument is not looked at: all flags go, whereas clear_player_flag_bit takes away 0x02
    // alone.
    status_flags = 0;
}

void ACTUAL_PLAYER::clear_player_flag_bit()
{
    status_flags = uint8_t(status_flags & ~0x02);
}

uint64_t ACTUAL_PLAYER::get_preferred_moves() const
{
    return preferred_moves;
}

// [SECTION] Contracts

namespace {

constexpr int8_t LOAN_CONTRACT_TYPE = 1;
constexpr int8_t TRIAL_CONTRACT_TYPE = 2;
// Bits of a contract's transfer_status. Either of the two listed bits is enough for
// has_listed_contract; the marked bit is asked for by itself in is_current_contract_marked.
constexpr uint8_t TRANSFER_LISTED_BITS = 0x01 | 0x08;
constexpr uint8_t TRANSFER_MARKED_BIT = 0x02;
constexpr uint64_t UNPLACED_FUTURE_BIT = 0x80000000u;
constexpr uint16_t LOAN_WORD_PASSED_OVER = 4096;

TEAM_CONTAINER* owner_of(const TEAM_BASE* team)
{
    return team ? team->get_container() : nullptr;
}

} // namespace

int8_t ACTUAL_PLAYER::get_club_squad_number(int32_t argument) const
{
    return get_squad_number_with(get_club_team(), argument);
}

int8_t ACTUAL_PLAYER::get_squad_number_with(const TEAM_BASE* team, int32_t argument) const
{
    // The contract is found through the team's owner, so all teams of a club give the same number.
    // Unlike get_contract_with, the playing club of a league contract does not count here. -1
    // means no owner or no contract with it.
    const TEAM_CONTAINER* container = owner_of(team);
    if (!container)
        return -1;
    for (int32_t i = 0; i < get_contract_count(); ++i)
        if (get_contract(i)->get_team_container() == container)
            return get_contract(i)->get_squad_number(argument != 0);
    return -1;
}

void ACTUAL_PLAYER::set_squad_number_with(const TEAM_BASE* team, uint8_t coded)
{
    const TEAM_CONTAINER* container = owner_of(team);
    if (!container)
        return;
    // Only the first contract with the owner gets the number, the same one that
    // get_squad_number_with reads. Without such a contract the call changes nothing.
    for (int32_t i = 0; i < get_contract_count(); ++i) {
        if (get_contract(i)->get_team_container() == container) {
            get_contract(i)->squad_number = int8_t(coded);
            return;
        }
    }
}

bool ACTUAL_PLAYER::has_flagged_contract_with(const TEAM_CONTAINER* container) const
{
    for (int32_t i = 0; i < get_contract_count(); ++i)
        if (get_contract(i)->get_team_container() == container && get_contract(i)->get_flags_bit0())
            return true;
    return false;
}

uint8_t ACTUAL_PLAYER::get_flagged_contract_percentage(const TEAM_CONTAINER* container) const
{
    for (int32_t i = 0; i < get_contract_count(); ++i)
        if (get_contract(i)->get_team_container() == container && get_contract(i)->get_flags_bit0())
            return get_contract(i)->get_percentage();
    // 0 also stands for a flagged contract with a percentage of 0; has_flagged_contract_with tells
    // the two apart.
    return 0;
}

bool ACTUAL_PLAYER::get_flagged_contract_clubs(CLUB** out_own, TEAM_CONTAINER** out_other) const
{
    CLUB* own = nullptr;
    TEAM_CONTAINER* other = nullptr;
    const TEAM_BASE* club_team = get_club_team();
    // Sorts the flagged club contracts into the one with his present club and any other. With
    // several others the last in the list is reported.
    for (int32_t i = 0; i < get_contract_count(); ++i) {
        const CONTRACT* contract = get_contract(i);
        TEAM_CONTAINER* container = contract->get_team_container();
        if (!contract->get_flags_bit0() || !container || !container->is_club())
            continue;
        if (club_team && club_team->get_container() == container)
            own = club_team->get_club();
        else
            other = container;
    }
    // The results are handed out even when the answer is false, so a caller may find one of them
    // set and the other null. Either pointer may be null when it is not wanted.
    if (out_own)
        *out_own = own;
    if (out_other)
        *out_other = other;
    return own && other;
}

bool ACTUAL_PLAYER::has_listed_contract() const
{
    CLUB* own = nullptr;
    TEAM_CONTAINER* other = nullptr;
    // True promises that both clubs were found, so the loop below uses them without a null test.
    // Otherwise only the current contract decides.
    if (!get_flagged_contract_clubs(&own, &other)) {
        const CONTRACT* current = get_current_contract();
        return current && (current->transfer_status & TRANSFER_LISTED_BITS) != 0;
    }
    // Either club's first team may hold the listed contract; a club
    // without teams contributes none.
    const TEAM_CONTAINER* listing_clubs[] = { own, other };
    for (const TEAM_CONTAINER* club : listing_clubs) {
        const CONTRACT* contract = get_contract_with(club->get_team(0));
        if (contract && (contract->transfer_status & TRANSFER_LISTED_BITS) != 0)
            return true;
    }
    return false;
}

bool ACTUAL_PLAYER::is_current_contract_marked() const
{
    // While he is on loan the mark on his current contract is not reported, whatever its bits say.
    if (has_loan_contract())
        return false;
    const CONTRACT* current = get_current_contract();
    return current && (current->transfer_status & TRANSFER_MARKED_BIT) != 0;
}

// Only a player at a club can hold a loan or a trial contract.
static bool holds_contract_of_type(const ACTUAL_PLAYER& player, int8_t type)
{
    if (!player.get_club_team())
        return false;
    for (int32_t i = 0; i < player.get_contract_count(); ++i)
        if (player.get_contract(i)->get_contract_type() == type)
            return true;
    return false;
}

bool ACTUAL_PLAYER::has_loan_contract() const
{
    return holds_contract_of_type(*this, LOAN_CONTRACT_TYPE);
}

bool ACTUAL_PLAYER::has_trial_contract() const
{
    return holds_contract_of_type(*this, TRIAL_CONTRACT_TYPE);
}

bool ACTUAL_PLAYER::has_loan_contract_not_4096() const
{
    if (!get_club_team())
        return false;
    for (int32_t i = 0; i < get_contract_count(); ++i) {
        // The class gives access to loan_word and the type code confirms that it is a loan; a
        // contract that fails either test is passed over, as is one whose word is 4096.
        const auto* loan = dynamic_cast<const LOAN_CONTRACT*>(get_contract(i));
        if (loan && loan->get_contract_type() == LOAN_CONTRACT_TYPE
            && uint16_t(loan->loan_word) != LOAN_WORD_PASSED_OVER)
            return true;
    }
    return false;
}

int8_t ACTUAL_PLAYER::get_current_contract_score() const
{
    const CONTRACT* current = get_current_contract();
    return current ? current->status_score : 0;
}

bool ACTUAL_PLAYER::has_unplaced_future_contract() const
{
    const CONTRACT* contract = get_current_or_league_contract();
    return contract && (contract->contract_flags & UNPLACED_FUTURE_BIT) != 0;
}

// [SECTION] Relationship queries: each forwards to the relationship list.

bool ACTUAL_PLAYER::find_team_key_entry(const TEAM_BASE* team, int8_t key, RELATIONSHIP** out) const
{
    // Cleared before the search, so a player without a relationship list does not leave an old
    // pointer in the caller's variable.
    if (out)
        *out = nullptr;
    PERSON_RELATIONSHIPS* list = const_cast<ACTUAL_PLAYER*>(this)->get_relationship_list(false);
    return list && list->find_team_key_entry(team, key, out);
}

void ACTUAL_PLAYER::set_team_key_entry(TEAM_BASE* team, int8_t key, uint8_t type, uint8_t extra)
{
    if (PERSON_RELATIONSHIPS* list = get_relationship_list(true))
        list->set_team_key_entry(team, key, type, extra);
}

void ACTUAL_PLAYER::release_team_key_entries(TEAM_BASE* team, int8_t key, int8_t mode)
{
    if (PERSON_RELATIONSHIPS* list = get_relationship_list(false))
        list->release_team_key_entries(team, key, mode);
}

bool ACTUAL_PLAYER::has_default_relationship() const
{
    const PERSON_RELATIONSHIPS* list = const_cast<ACTUAL_PLAYER*>(this)->get_relationship_list(false);
    return list && list->has_default_entry();
}

bool ACTUAL_PLAYER::has_relationship_type_70_with(const DATABASE_RECORD* target) const
{
    const PERSON_RELATIONSHIPS* list = const_cast<ACTUAL_PLAYER*>(this)->get_relationship_list(false);
    return list && list->find(70, target) != nullptr;
}

int8_t ACTUAL_PLAYER::get_relationship_legacy_byte() const
{
    const PERSON_RELATIONSHIPS* list = const_cast<ACTUAL_PLAYER*>(this)->get_relationship_list(false);
    return list ? list->get_legacy_byte() : int8_t(-1);
}

// [SECTION] Injuries and squad status

bool ACTUAL_PLAYER::is_injured() const
{
    return injuries_and_bans && injuries_and_bans->injury_count() != 0;
}

// The largest count of days among the injuries of an injured player; -1
// for a fit one.
static int16_t largest_injury_days(const PLAYER_INJURIES_AND_BANS* holder, uint16_t PLAYER_INJURY::*days)
{
    if (!holder || holder->injury_count() == 0)
        return -1;
    // The member pointer chooses which day count is compared, so days left and days in total share
    // this loop. An injured player whose counts are all 0 gets 0, not the -1 of a fit one.
    int16_t largest = 0;
    for (int32_t i = 0; i < holder->injury_count(); ++i)
        if (const PLAYER_INJURY* injury = holder->injury_at(i))
            largest = std::max(largest, int16_t(injury->*days));
    return largest;
}

int16_t ACTUAL_PLAYER::get_injury_days_left() const
{
    return largest_injury_days(injuries_and_bans, &PLAYER_INJURY::recovery_days);
}

int16_t ACTUAL_PLAYER::get_injury_days_total() const
{
    return largest_injury_days(injuries_and_bans, &PLAYER_INJURY::days_out);
}

PLAYER_INJURY* ACTUAL_PLAYER::get_injury_record() const
{
    // This test also covers a null holder, so the loop may use injuries_and_bans directly.
    if (!is_injured())
        return nullptr;
    // Visited from the last: on equal recovery the later injury stays.
    PLAYER_INJURY* worst = nullptr;
    for (int32_t i = injuries_and_bans->injury_count(); i-- > 0;) {
        PLAYER_INJURY* injury = injuries_and_bans->injury_at(i);
        if (injury && (!worst || injury->recovery_days > worst->recovery_days))
            worst = injury;
    }
    return worst;
}

uint8_t ACTUAL_PLAYER::get_injury_status() const
{
    // Only the injury with the most recovery days is judged: 0 stands for no injury, and 1 and 2
    // for the two states told apart below.
    const PLAYER_INJURY* worst = get_injury_record();
    if (!worst)
        return 0;
    if (worst->injury_bytes[2] == 4)
        return 1;
    const DATABASE* database = get_database();
    // Without a database no days count as passed, so an injury with days_out above 0 then ends as
    // 2 unless the next test catches it.
    const int32_t days = database ? database->get_current_date().approx_days_between(worst->date) : 0;
    if (worst->injury_bytes[0] == 2 && worst->recovery_days <= 5)
        return 1;
    // With days_out at 14, a distance of 10 days gives 2 and one of 14 gives 1.
    return days < int32_t(worst->days_out) ? 2 : 1;
}

uint16_t ACTUAL_PLAYER::get_squad_status() const
{
    // The status lies in the extra data, which this call creates when absent; hence the cast on a
    // method that is otherwise const.
    const PLAYER_EXTRA_DATA* extra = const_cast<ACTUAL_PLAYER*>(this)->get_or_create_extra_data();
    return extra ? extra->squad_status : 0;
}

// [SECTION] Injury recovery ranges

bool ACTUAL_PLAYER::get_injury_recovery_range(PLAYER_INJURY* injury, int16_t* out_low, int16_t* out_high) const
{
    // Both results start as -1, so every early return below leaves them that way and a caller who
    // ignores the answer sees no stale range.
    if (out_low)
        *out_low = -1;
    if (out_high)
        *out_high = -1;
    if (!injury)
        return false;
    const NON_PLAYER* judge = nullptr;
    // The club's best physio judges. Without a club, or without a physio there, the database's
    // default staff member takes his place.
    if (const CLUB* club = get_club())
        judge = get_best_physio(*club);
    if (!judge) {
        const DATABASE* database = get_database();
        ACTUAL_NON_PLAYER* spare = database ? database->get_default_non_player() : nullptr;
        judge = spare ? static_cast<PERSON*>(spare)->as_non_player() : nullptr;
    }
    // Without anyone to judge the injury there is no estimate.
    if (!judge)
        return false;
    // The estimate is made in unsigned 16-bit values and handed out as signed ones; each result is
    // written only where the caller gave a pointer.
    uint16_t low = 0;
    uint16_t high = 0;
    judge->estimate_injury_duration(injury, &low, &high, 0);
    if (out_low)
        *out_low = int16_t(low);
    if (out_high)
        *out_high = int16_t(high);
    return true;
}

bool ACTUAL_PLAYER::get_worst_injury_recovery_range(int16_t* out_low, int16_t* out_high) const
{
    // A fit player passes a null injury on, which gives false and leaves both results at -1.
    return get_injury_recovery_range(get_injury_record(), out_low, out_high);
}

// [SECTION] The team playing today

static bool plays_today(TEAM_BASE* team)
{
    // The cast answers null for a null team as well as for a side that is not a TEAM, so callers
    // may pass whatever they hold.
    const TEAM* full_team = dynamic_cast<const TEAM*>(team);
    return full_team && full_team->date_is_current_date();
}

TEAM_BASE* ACTUAL_PLAYER::get_team_playing_today() const
{
    TEAM_BASE* extra = get_extra_team();
    // The order is the priority: extra team, national side, team entries, club side. The extra
    // team counts only with squad status 0, and that is asked last because get_squad_status
    // creates the extra data when there are none.
    if (plays_today(extra) && get_squad_status() == 0)
        return extra;
    if (TEAM_BASE* national = get_national_team(); plays_today(national))
        return national;
    for (int32_t n = 0; n < count_team_entries(); ++n) {
        TEAM_BASE* entry = get_team_entry(n, nullptr);
        if (plays_today(entry))
            return entry;
    }
    TEAM_BASE* club_team = get_club_team();
    // The club side is checked like the others, so null means that none of his teams plays today.
    return plays_today(club_team) ? club_team : nullptr;
}
