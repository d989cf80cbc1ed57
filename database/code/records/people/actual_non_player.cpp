/*
 * Holds one kind of staff member: a block of reputations, abilities and formations of its own, set
 * on top of the person base, and a reference to a separate staff record of attribute values. The
 * same field list serves the block's read and its write, and the reference is linked in a later
 * step, so attributes mean something only after that; with no staff record they answer 0. That
 * record normally belongs to a database table, but one made for a spare non-player belongs to this
 * object, which must delete it or pass it on. Current ability turns some stored attributes into
 * ratings, and those feed the physio rating, which in turn narrows the injury estimate at the end.
 */
#include "database/code/records/people/actual_non_player.h"
#include "database/code/records/stored_fields.h"

#include "database/code/database.h"
#include "database/code/database_table.h"
#include "database/code/records/world/injury.h"
#include "database/code/rules/job_codes.h"
#include "database/code/records/people/person_data.h"
#include "database/code/records/people/player_injuries.h"
#include "database/code/records/stored_field_blocks.h"
#include "tqos/system/field_block.h"
#include "tqos/system/stream.h"

#include <algorithm>

namespace {

// The formation list the editor's pickers offer, by code.
const char* const FORMATION_NAMES[ACTUAL_NON_PLAYER::FORMATION_COUNT] = {
    "Not Set",
    "5-3-2 Sweeper",
    "5-3-2",
    "4-4-2",
    "4-3-3",
    "4-2-4",
    "3-5-2",
    "4-1-2-1-2",
    "4-5-1",
    "3-4-3",
    "3-4-1-2",
    "3-4-2-1",
    "4-3-2-1",
    "3-5-2 Sweeper",
    "4-3-1-2",
    "5-4-1",
    "4-4-1-1",
    "4-4-2 Sweeper",
    "4-2-3-1 Sweeper",
    "4-1-3-1-1 Sweeper",
    "4-1-3-2 Sweeper",
    "4-2-3-1 Denmark",
    "4-4-2 Defensive Midfielder",
    "4-5-1 Defensive Midfielder",
    "4-4-2 Brazil",
    "4-4-2 Diamond",
};

// Pulls a rating into 0 to MAXIMUM_RATING before it becomes unsigned, so -5 is stored as 0 and not
// as 65531.
uint16_t clamped_rating(int16_t value)
{
    return uint16_t(std::clamp<int16_t>(value, 0, ACTUAL_NON_PLAYER::MAXIMUM_RATING));
}

// What a staff member with no better value answers for the manager
// attribute code 22.
constexpr int8_t DEFAULT_HUMAN_MANAGER_ATTRIBUTE = 10;
// The database's spare non-player gets these as a fresh member of staff.
constexpr int16_t NEW_STAFF_REPUTATION = 2500;
constexpr int16_t NEW_STAFF_WORLD_REPUTATION = 1;
constexpr int16_t NEW_STAFF_CURRENT_ABILITY = 80;
constexpr int16_t NEW_STAFF_POTENTIAL_ABILITY = 200;
constexpr uint8_t NEW_STAFF_ATTRIBUTE = 10;

// The answer for both ends of an injury estimate when none can be given: the largest 16-bit
// unsigned value, which a caller has to tell apart from a day count.
constexpr uint16_t NO_ESTIMATE = 65535;

} // namespace

// Only the record made or taken over here is deleted. The one non_playing_data points to may be a
// table's, so the reference alone never decides a delete.
ACTUAL_NON_PLAYER::~ACTUAL_NON_PLAYER()
{
    delete own_non_playing_data;
    own_non_playing_data = nullptr;
}

// Any code outside the list, negative ones included, gets the first name: 3 gives "4-4-2", while
// -1 and FORMATION_COUNT give "Not Set".
const char* ACTUAL_NON_PLAYER::get_formation_name(int32_t code)
{
    if (code < 0 || code >= FORMATION_COUNT)
        return FORMATION_NAMES[0];
    return FORMATION_NAMES[code];
}

// [SECTION] Own operations

void ACTUAL_NON_PLAYER::reset_block()
{
    // Clears this class's own fields and not the person's. The reference is dropped, but a record
    // held in own_non_playing_data stays allocated until the destructor, a takeover or new
    // defaults replace it.
    home_reputation = 0;
    current_reputation = 0;
    world_reputation = 0;
    current_ability = 0;
    potential_ability = 0;
    preferred_formation = 0;
    second_preferred_formation = 0;
    defensive_formation = 0;
    attacking_formation = 0;
    non_playing_data.set(nullptr);
    reserved_value = -1;
}

void ACTUAL_NON_PLAYER::reset_fields()
{
    reset_block();
    ACTUAL_PERSON::reset_fields();
}

// Copies the reference and not the staff record behind it, so afterwards both objects share one
// set of attribute values. Ownership does not move here; take_over_from settles that. A field
// added to the block has to be added here, in reset_block and in the transfer list.
void ACTUAL_NON_PLAYER::copy_block_from(const ACTUAL_NON_PLAYER& other)
{
    home_reputation = other.home_reputation;
    current_reputation = other.current_reputation;
    world_reputation = other.world_reputation;
    current_ability = other.current_ability;
    potential_ability = other.potential_ability;
    preferred_formation = other.preferred_formation;
    second_preferred_formation = other.second_preferred_formation;
    defensive_formation = other.defensive_formation;
    attacking_formation = other.attacking_formation;
    non_playing_data = other.non_playing_data;
    reserved_value = other.reserved_value;
}

void ACTUAL_NON_PLAYER::take_over_from(ACTUAL_PERSON& other)
{
    // Without this test, taking over from oneself would delete the own staff record below and then
    // clear the pointer to it, leaving the reference dangling.
    if (&other == static_cast<ACTUAL_PERSON*>(this))
        return;
    // Another kind of person has no staff block to give; then only the person part below is taken
    // and this block keeps its values.
    if (ACTUAL_NON_PLAYER* staff = other.as_actual_non_player()) {
        copy_block_from(*staff);
        // A staff record of the other's own (in no table) would die with
        // the other: it comes over with the pointer.
        if (staff->own_non_playing_data && staff->own_non_playing_data == staff->get_non_playing_data()) {
            // The block copy has already pointed non_playing_data at the other's record, so
            // nothing in this object's block refers to the old own record any more. The other's
            // pointer must then be cleared, or both destructors would delete the same record.
            delete own_non_playing_data;
            own_non_playing_data = staff->own_non_playing_data;
            staff->own_non_playing_data = nullptr;
        }
    }
    ACTUAL_PERSON::take_over_from(other);
}

// Turns this object into the database's spare non-player: person defaults first, then the staff
// values over them, then a staff record of its own with each attribute at 10. It may be called
// again, as the earlier own record is deleted before the new one is made.
void ACTUAL_NON_PLAYER::set_new_non_player_defaults()
{
    set_new_person_defaults();
    home_reputation = NEW_STAFF_REPUTATION;
    current_reputation = NEW_STAFF_REPUTATION;
    world_reputation = NEW_STAFF_WORLD_REPUTATION;
    current_ability = NEW_STAFF_CURRENT_ABILITY;
    potential_ability = NEW_STAFF_POTENTIAL_ABILITY;
    // Only a record made here is ours to delete: a linked one belongs to
    // its table.
    delete own_non_playing_data;
    own_non_playing_data = new NON_PLAYING_DATA;
    std::fill(std::begin(own_non_playing_data->values), std::end(own_non_playing_data->values), NEW_STAFF_ATTRIBUTE);
    // The reference must be moved to the new record, since it may still hold the address of the
    // one just deleted.
    non_playing_data.set(own_non_playing_data);
    set_preferred_formation(FORMATION_4_4_2);
    // Added to the flags already there, so those the person defaults set are kept.
    flags = uint16_t(flags | FLAG_SPARE_NON_PLAYER);
}

// [SECTION] The record interface

static constexpr int32_t BLOCK_RUN_SIZE = 5 * 2 + 4 + STORED_REFERENCE::FILE_SIZE;

// The block's fields in file order, shared by read and write so that the two cannot drift apart.
// Five two-byte numbers, four one-byte formations and the reference make 14 bytes plus the
// reference's stored size; BLOCK_RUN_SIZE must be changed along with this list. The first field
// that fails ends the run.
template <typename RUN>
[[gnu::always_inline]] inline bool ACTUAL_NON_PLAYER::transfer_block_run(RUN& run)
{
    return run(home_reputation) && run(current_reputation) && run(world_reputation) && run(current_ability)
        && run(potential_ability) && run(preferred_formation) && run(second_preferred_formation)
        && run(defensive_formation) && run(attacking_formation) && run(non_playing_data);
}

// Kept out of the fixed-size run because its place in the file depends on the file's version. The
// -1 passed with it is the same value reset_block gives.
template <typename FIELDS>
[[gnu::always_inline]] inline bool ACTUAL_NON_PLAYER::transfer_after_block_run(FIELDS& fields)
{
    return fields.since(FIRST_VERSION_WITH_RESERVED_VALUE, reserved_value, int32_t(-1));
}

bool ACTUAL_NON_PLAYER::read_block(RECORD_READER& reader)
{
    // The fixed run is read as one piece; the versioned value comes from the reader itself, and
    // only if the run succeeded.
    return read_field_run<BLOCK_RUN_SIZE>(reader.stream(), [this](auto& run) { return transfer_block_run(run); })
        && transfer_after_block_run(reader);
}

void ACTUAL_NON_PLAYER::prefetch_for_write() const
{
    ACTUAL_PERSON::prefetch_for_write();
    non_playing_data.prefetch_for_write();
}

bool ACTUAL_NON_PLAYER::write_block(RECORD_WRITER& writer) const
{
    OUTPUT_STREAM& stream = writer.stream();
    // The extra 4 bytes are room for the reserved value, so the whole block is gathered here and
    // goes to the stream in one write.
    FIELD_BLOCK<BLOCK_RUN_SIZE + 4> block(stream);
    BLOCK_FIELD_WRITER fields(block);
    // The transfer functions are not const, as reading fills the fields through them; write_fields
    // supplies the object they run on from this const method. Nothing reaches the stream if a
    // field is refused.
    return write_fields(*this, [&](auto& listed) {
        return listed.transfer_block_run(fields) && listed.transfer_after_block_run(fields);
    }) && block.write_to(stream);
}

void ACTUAL_NON_PLAYER::link_block(DATABASE* database, bool server)
{
    // Only a server file with a database at hand has its staff reference linked here; otherwise
    // the reference stays as it was.
    if (server && database)
        link_people_reference(non_playing_data, database, database->get_non_playing_data_table());
}

bool ACTUAL_NON_PLAYER::read_from_database(RECORD_READER& reader, RECORD_PARTS parts)
{
    // The person's shared routine decides which parts are read and in what order, and calls back
    // for this class's block. write_to_database hands over its block in the same way, so the two
    // stay matched.
    return read_kind_from_database(
        reader, parts, [this](RECORD_READER& block_reader) { return read_block(block_reader); });
}

bool ACTUAL_NON_PLAYER::link_references(const RECORD_LINKER& linker, RECORD_PARTS parts)
{
    DATABASE* const database = linker.database();
    const bool server = linker.is_server_file();
    const bool with_bases = parts == RECORD_PARTS::WHOLE;
    link_block(database, server);
    // The block is linked whatever the parts asked for, but the person's references only for a
    // whole record, so that a caller who links the bases itself does not have them linked twice.
    if (with_bases)
        ACTUAL_PERSON::link_references(linker, RECORD_PARTS::WHOLE);
    return true;
}

bool ACTUAL_NON_PLAYER::write_to_database(RECORD_WRITER& writer, CLASS_BYTE_USE class_byte) const
{
    return write_kind_to_database(writer, CLASS_ACTUAL_NON_PLAYER, class_byte,
        [this](RECORD_WRITER& block_writer) { return write_block(block_writer); });
}

bool ACTUAL_NON_PLAYER::get_property(PROPERTY_CODE, TYPED_VALUE&) const
{
    return true;
}

// [SECTION] The person interface

bool ACTUAL_NON_PLAYER::is_non_player() const
{
    return true;
}

int8_t ACTUAL_NON_PLAYER::get_determination() const
{
    // The stored value, not scaled by ability.
    return raw_attribute(ATTRIBUTE_DETERMINATION);
}

int32_t ACTUAL_NON_PLAYER::get_staff_rating(int8_t offset) const
{
    // Scales a stored attribute by current ability, bends the result with a square term, rounds to
    // nearest and keeps it within 1 to 20. With ability 120 and offset 10, v is 140 x 0.05 + 10 =
    // 17 and x is 17 x 2.7 / 3 + 0.5 = 15.8, so the rating is 15. Ability 0 and offset 0 still
    // rate 7.
    const double ability = int16_t(current_ability);
    const double v = (ability + 2.0 * offset) * 0.05 + 10.0;
    const double x = v * (0.1 * v + 1.0) * (1.0 / 3.0) + 0.5;
    if (x <= 1.0)
        return 1;
    if (x >= 20.0)
        return 20;
    return int32_t(x);
}

// take_over_from asks this of the other person to find out whether it has a staff block to copy.
ACTUAL_NON_PLAYER* ACTUAL_NON_PLAYER::as_actual_non_player()
{
    return this;
}

NON_PLAYER* ACTUAL_NON_PLAYER::as_non_player()
{
    return this;
}

// [SECTION] The non-player interface

int8_t ACTUAL_NON_PLAYER::raw_attribute(int32_t index) const
{
    // Each attribute read ends here, so a missing staff record or an index outside the stored
    // values gives 0 and callers need no check of their own. That 0 cannot be told from a stored
    // 0.
    const NON_PLAYING_DATA* data = get_non_playing_data();
    if (!data || index < 0 || index >= BASE_NON_PLAYING_DATA::VALUE_COUNT)
        return 0;
    return int8_t(data->values[index]);
}

int16_t ACTUAL_NON_PLAYER::get_current_ability() const
{
    return int16_t(current_ability);
}

int16_t ACTUAL_NON_PLAYER::get_potential_ability() const
{
    return int16_t(potential_ability);
}

int16_t ACTUAL_NON_PLAYER::get_world_reputation() const
{
    return int16_t(world_reputation);
}

int16_t ACTUAL_NON_PLAYER::get_current_reputation() const
{
    return int16_t(current_reputation);
}

int16_t ACTUAL_NON_PLAYER::get_home_reputation() const
{
    return int16_t(home_reputation);
}

int8_t ACTUAL_NON_PLAYER::get_attribute(int8_t index) const
{
    // Attributes below FIRST_RATED_ATTRIBUTE are returned as stored. A negative index also goes
    // this way and gets 0 from raw_attribute.
    if (index < FIRST_RATED_ATTRIBUTE)
        return raw_attribute(index);
    // Checked here although raw_attribute checks too: its 0 would be rated like a real value, and
    // a member of staff with ability 80 and no staff record would come out at 11 instead of 0.
    if (!get_non_playing_data() || index >= BASE_NON_PLAYING_DATA::VALUE_COUNT)
        return 0;
    // Through the person interface, so that a kind with its own rating
    // scale rates its own way.
    const PERSON& person = *this;
    return int8_t(person.get_staff_rating(raw_attribute(index)));
}

int8_t ACTUAL_NON_PLAYER::get_human_manager_attribute() const
{
    return DEFAULT_HUMAN_MANAGER_ATTRIBUTE;
}

int8_t ACTUAL_NON_PLAYER::get_staff_attribute(int8_t code) const
{
    // Board members answer 0 whatever the code, even one the switch does not know; for others an
    // unknown code gives -1.
    if (job_is_board_member(get_club_job()))
        return 0;
    switch (code) {
    // The codes are a numbering of their own and do not follow the order of the staff values: code
    // 0 reads value 27 and code 9 reads value 33. The numbers on the right are positions in the
    // staff record.
    case 0: return get_attribute(27);
    case 1: return get_attribute(ATTRIBUTE_YOUNG_PLAYERS);
    case 2: return get_attribute(30);
    case 3: return get_attribute(34);
    case 4: return get_attribute(35);
    case 5: return get_attribute(36);
    case 6: return get_attribute(37);
    case 7: return get_attribute(38);
    case 8: return get_attribute(39);
    case 9: return get_attribute(33);
    case 10: {
        // Adaptability is kept with the person's data and not in the staff record, so it is
        // returned unrated, and 0 when that data is missing.
        const PERSON_DATA* data = get_person_data();
        return data ? data->adaptability : 0;
    }
    case 11: return get_attribute(ATTRIBUTE_DETERMINATION);
    case 12: return get_attribute(28);
    case 13: return get_attribute(29);
    case 14: return get_attribute(ATTRIBUTE_DISCIPLINE);
    case 15: return get_attribute(31);
    case 16: return get_attribute(ATTRIBUTE_PHYSIOTHERAPY);
    case 17: return get_ambition();
    // These five use the person's own getters, not a position in the staff values, so
    // get_attribute's rating step does not touch them.
    case 18: return get_loyalty();
    case 19: return get_pressure();
    case 20: return get_professionalism();
    case 21: return get_temperament();
    case 22: return is_human_manager() ? get_human_manager_attribute() : DEFAULT_HUMAN_MANAGER_ATTRIBUTE;
    default: return -1;
    }
}

NON_PLAYING_DATA* ACTUAL_NON_PLAYER::get_non_playing_data() const
{
    // Null when no staff record is set, so callers must test it. The record may be a table's or
    // this object's own, and it can be changed through this pointer even from a const object.
    return record_as<NON_PLAYING_DATA>(non_playing_data.get());
}

// Each number is a position in the staff record's values, so these getters depend on that layout
// and must change with it.
int8_t ACTUAL_NON_PLAYER::get_attacking() const { return raw_attribute(0); }
int8_t ACTUAL_NON_PLAYER::get_business() const { return raw_attribute(1); }
int8_t ACTUAL_NON_PLAYER::get_technique() const { return raw_attribute(2); }
int8_t ACTUAL_NON_PLAYER::get_directness() const { return raw_attribute(3); }
int8_t ACTUAL_NON_PLAYER::get_discipline() const { return raw_attribute(4); }
int8_t ACTUAL_NON_PLAYER::get_free_roles() const { return raw_attribute(5); }
int8_t ACTUAL_NON_PLAYER::get_attribute_intr() const { return raw_attribute(6); }
int8_t ACTUAL_NON_PLAYER::get_marking() const { return raw_attribute(7); }
int8_t ACTUAL_NON_PLAYER::get_attribute_offs() const { return raw_attribute(8); }
int8_t ACTUAL_NON_PLAYER::get_patience() const { return raw_attribute(9); }
int8_t ACTUAL_NON_PLAYER::get_pressing() const { return raw_attribute(10); }
int8_t ACTUAL_NON_PLAYER::get_resources() const { return raw_attribute(11); }
int8_t ACTUAL_NON_PLAYER::get_young_players() const { return raw_attribute(12); }

// These read the same positions, 26 to 39, as the plain getters below them, but through
// get_attribute, which may rate the value by ability. get_derived_attribute_h and get_tactics both
// start from value 33, for example, and can answer differently.
int8_t ACTUAL_NON_PLAYER::get_derived_attribute_a() const { return get_attribute(26); }
int8_t ACTUAL_NON_PLAYER::get_derived_attribute_b() const { return get_attribute(27); }
int8_t ACTUAL_NON_PLAYER::get_derived_attribute_c() const { return get_attribute(28); }
int8_t ACTUAL_NON_PLAYER::get_derived_attribute_d() const { return get_attribute(29); }
int8_t ACTUAL_NON_PLAYER::get_derived_attribute_e() const { return get_attribute(30); }
int8_t ACTUAL_NON_PLAYER::get_derived_attribute_f() const { return get_attribute(31); }
int8_t ACTUAL_NON_PLAYER::get_derived_attribute_g() const { return get_attribute(32); }
int8_t ACTUAL_NON_PLAYER::get_derived_attribute_h() const { return get_attribute(33); }
int8_t ACTUAL_NON_PLAYER::get_derived_attribute_i() const { return get_attribute(34); }
int8_t ACTUAL_NON_PLAYER::get_derived_attribute_j() const { return get_attribute(35); }
int8_t ACTUAL_NON_PLAYER::get_derived_attribute_k() const { return get_attribute(36); }
int8_t ACTUAL_NON_PLAYER::get_derived_attribute_l() const { return get_attribute(37); }
int8_t ACTUAL_NON_PLAYER::get_derived_attribute_m() const { return get_attribute(38); }
int8_t ACTUAL_NON_PLAYER::get_derived_attribute_n() const { return get_attribute(39); }

// The same fourteen positions again, this time exactly as stored.
int8_t ACTUAL_NON_PLAYER::get_attribute_cchg() const { return raw_attribute(26); }
int8_t ACTUAL_NON_PLAYER::get_attribute_chgk() const { return raw_attribute(27); }
int8_t ACTUAL_NON_PLAYER::get_judging_ability() const { return raw_attribute(28); }
int8_t ACTUAL_NON_PLAYER::get_judging_potential() const { return raw_attribute(29); }
int8_t ACTUAL_NON_PLAYER::get_attribute_manh() const { return raw_attribute(30); }
int8_t ACTUAL_NON_PLAYER::get_motivating() const { return raw_attribute(31); }
int8_t ACTUAL_NON_PLAYER::get_physiotherapy() const { return raw_attribute(32); }
int8_t ACTUAL_NON_PLAYER::get_tactics() const { return raw_attribute(33); }
int8_t ACTUAL_NON_PLAYER::get_coaching_attacking() const { return raw_attribute(34); }
int8_t ACTUAL_NON_PLAYER::get_coaching_defending() const { return raw_attribute(35); }
int8_t ACTUAL_NON_PLAYER::get_coaching_fitness() const { return raw_attribute(36); }
int8_t ACTUAL_NON_PLAYER::get_coaching_mental() const { return raw_attribute(37); }
int8_t ACTUAL_NON_PLAYER::get_attribute_after_coaching_mental() const { return raw_attribute(38); }
int8_t ACTUAL_NON_PLAYER::get_coaching_tactical() const { return raw_attribute(39); }

// A count of resources: none left stays none rather than wrapping round to
// a full store.
void ACTUAL_NON_PLAYER::use_resource()
{
    NON_PLAYING_DATA* data = get_non_playing_data();
    if (!data)
        return;
    // A reference into the staff record itself, so the count drops for whoever else is linked to
    // that record.
    uint8_t& resources = data->values[ATTRIBUTE_RESOURCES];
    if (resources > 0)
        --resources;
}

int8_t ACTUAL_NON_PLAYER::get_preferred_formation() const { return int8_t(preferred_formation); }
int8_t ACTUAL_NON_PLAYER::get_depth() const { return raw_attribute(ATTRIBUTE_DEPTH); }
int8_t ACTUAL_NON_PLAYER::get_flamboyance() const { return raw_attribute(ATTRIBUTE_FLAMBOYANCE); }
int8_t ACTUAL_NON_PLAYER::get_flexibility() const { return raw_attribute(ATTRIBUTE_FLEXIBILITY); }
int8_t ACTUAL_NON_PLAYER::get_tempo() const { return raw_attribute(ATTRIBUTE_TEMPO); }
int8_t ACTUAL_NON_PLAYER::get_width() const { return raw_attribute(ATTRIBUTE_WIDTH); }
int8_t ACTUAL_NON_PLAYER::get_attribute_hatr() const { return raw_attribute(ATTRIBUTE_HATR); }
int8_t ACTUAL_NON_PLAYER::get_squad_rotation() const { return raw_attribute(ATTRIBUTE_SQUAD_ROTATION); }
int8_t ACTUAL_NON_PLAYER::get_second_preferred_formation() const { return int8_t(second_preferred_formation); }
int8_t ACTUAL_NON_PLAYER::get_defensive_formation() const { return int8_t(defensive_formation); }
int8_t ACTUAL_NON_PLAYER::get_attacking_formation() const { return int8_t(attacking_formation); }

// These setters share one clamp, so a value out of range is stored as the nearest bound and not
// refused.
void ACTUAL_NON_PLAYER::set_current_ability(int16_t value) { current_ability = clamped_rating(value); }
void ACTUAL_NON_PLAYER::set_potential_ability(int16_t value) { potential_ability = clamped_rating(value); }
void ACTUAL_NON_PLAYER::set_world_reputation(int16_t value) { world_reputation = clamped_rating(value); }
void ACTUAL_NON_PLAYER::set_home_reputation(int16_t value) { home_reputation = clamped_rating(value); }
// Stored as given, without a range check; get_formation_name copes with a code outside its list.
void ACTUAL_NON_PLAYER::set_preferred_formation(int8_t value) { preferred_formation = uint8_t(value); }

void ACTUAL_NON_PLAYER::set_non_playing_data_index(int32_t index)
{
    const DATABASE* database = get_database();
    const DATABASE_TABLE_BASE* table = database ? database->get_non_playing_data_table() : nullptr;
    // Without a database, a table or a valid position the present link is kept.
    if (!table || index < 0 || index >= table->get_count())
        return;
    // The linked record stays the table's. A record in own_non_playing_data is neither deleted nor
    // handed over by this.
    non_playing_data.set(table->get_record(index));
}

void ACTUAL_NON_PLAYER::set_non_playing_data(NON_PLAYING_DATA* data)
{
    // Null is ignored, so this cannot clear the link; reset_block does that. The caller's record
    // is only referred to, and this object does not become its owner.
    if (data)
        non_playing_data.set(data);
}

// [SECTION] NON_PLAYER: what every member of staff answers
//
// The staff jobs and a physio's judgement belong to the non-player
// interface; they are kept here beside the one kind that gives them
// meaning.

uint8_t NON_PLAYER::get_staff_club_job() const
{
    return get_club_job();
}

uint8_t NON_PLAYER::get_staff_national_job() const
{
    return get_national_job();
}

void NON_PLAYER::set_staff_club_job(uint8_t job)
{
    set_club_job(job);
}

void NON_PLAYER::set_staff_national_job(uint8_t job)
{
    set_national_job(job);
}

int8_t NON_PLAYER::get_physio_rating() const
{
    // Whole-number division at each step: reputation 5000, ability 120 and physiotherapy 15 give
    // 50, 60 and 75, and 75 x 60 x 50 / 10000 = 22. A reputation under 100 divides to 0, which
    // makes the product 0 and the answer the floor of 1.
    const int32_t reputation = int32_t(get_current_reputation()) / 100;
    const int32_t ability = int32_t(get_current_ability()) / 2;
    const int32_t physiotherapy = 5 * int32_t(get_attribute(ACTUAL_NON_PLAYER::ATTRIBUTE_PHYSIOTHERAPY));
    const int32_t rating = physiotherapy * ability * reputation / 10000;
    return int8_t(std::clamp(rating, 1, 99));
}

namespace {

// The injury's minimum and extra days for a treatment kind: its own pair,
// or one of the three pairs derived from it.
void injury_duration_pair(const INJURY& injury, uint8_t kind, int16_t& minimum, int16_t& extra)
{
    // Derived days lie in pairs, minimum then extra: kind 2 uses positions 0 and 1, kind 4 uses 2
    // and 3, kind 8 uses 4 and 5. Any other kind leaves -1 and gets the injury's own pair.
    int32_t derived = -1;
    if (kind == 2)
        derived = 0;
    else if (kind == 4)
        derived = 2;
    else if (kind == 8)
        derived = 4;
    if (derived < 0) {
        minimum = injury.get_minimum_days();
        extra = injury.get_extra_days();
        return;
    }
    minimum = injury.get_derived_days(derived);
    extra = injury.get_derived_days(derived + 1);
}

// A day count times a single-precision factor, cut toward zero; the
// product is taken wide, so 10 x 0.7 gives 6.
int16_t scaled_days(int16_t days, float factor)
{
    return int16_t(double(days) * double(factor));
}

} // namespace

void NON_PLAYER::estimate_injury_duration(const PLAYER_INJURY* injury, uint16_t* out_low, uint16_t* out_high,
    uint8_t kind) const
{
    const DATABASE* database = get_database();
    // Both ends start as no estimate, so each early return below reports 65535 for both. They are
    // wider than the outputs so that the sums further down can go below zero before they are
    // bounded.
    int32_t low = NO_ESTIMATE;
    int32_t high = NO_ESTIMATE;
    // Either output may be null when the caller wants only one end.
    const auto answer = [&] {
        if (out_low)
            *out_low = uint16_t(low);
        if (out_high)
            *out_high = uint16_t(high);
    };
    // The cast gives null when the linked record is not an INJURY, which ends the same way as no
    // injury at all.
    const INJURY* record = injury ? dynamic_cast<const INJURY*>(injury->get_injury()) : nullptr;
    if (!record || !database) {
        answer();
        return;
    }
    const TQ_SHORT_DATE today = database->get_current_date();
    int16_t total = 0;
    int16_t left = 0;
    // Kind 0 asks about the injury as it stands: its own kind is used, and the total and remaining
    // days come from its dates. Any other kind leaves the total at 0, to be worked out from the
    // range below.
    if (kind == 0) {
        kind = injury->injury_bytes[2];
        total = int16_t(injury->recovery_date().approx_days_between(injury->date));
        left = int16_t(injury->recovery_days_left(today));
    }
    int16_t minimum = 0;
    int16_t extra = 0;
    injury_duration_pair(*record, kind, minimum, extra);
    // The range runs from 70% of the minimum to 130% of minimum plus extra, both cut down. A pair
    // of 10 and 10 gives 6 and 25, not 26, as the single-precision 1.3 lies just under its decimal
    // value.
    int16_t lo = scaled_days(minimum, 0.7f);
    int16_t hi = scaled_days(int16_t(minimum + extra), 1.3f);
    const TQ_SHORT_DATE& header_date = database->get_second_header_date();
    // An injury dated before this header date takes its range from the days stored with it in
    // place of the scaled pair; one dated that very day keeps the scaled pair.
    if (injury->date.get_year() < header_date.get_year()
        || (injury->date.get_year() == header_date.get_year()
            && injury->date.get_day_of_year() < header_date.get_day_of_year())) {
        lo = int16_t(injury->days_out);
        hi = int16_t(injury->recovery_days);
    }
    // With no total known, the middle of the range stands in: 6 and 25 give 6 + 19 / 2 = 15. Five
    // days after the injury, 10 of those are left; with no injury date all 15 are.
    if (total == 0) {
        total = int16_t(lo + (hi - lo) / 2);
        left = injury->date.is_unset() ? total : int16_t(total - today.approx_days_between(injury->date));
    }
    float skill = float(get_physio_rating()) * 0.01f;
    const int16_t elapsed = int16_t(total - left);
    // A total of 0 (an injury whose days are all 0) counts as a recovery
    // already complete rather than dividing by it.
    double done = total == 0 ? 1.0 : 1.0 - double(left) / double(total);
    // Kind is still 0 here only if the injury's own kind byte is 0 too. Such an injury gets no
    // estimate until more than two days of it have passed.
    if (injury->injury_bytes[2] == 0 && elapsed <= 2 && kind == 0) {
        answer();
        return;
    }
    skill = std::clamp(skill, 0.1f, 1.0f);
    done = std::clamp(done, 0.5, 1.0);
    // Says how far both ends move toward the true total, with skill counting twice as much as
    // progress. After the two clamps above it lies between 0.35 and 1; at 1 both ends meet at the
    // days really left, before the bounds below.
    const double weight = std::clamp((done + 2.0 * double(skill)) * 0.5, 0.1, 1.0);
    // For the range 6 to 25, total 15, 5 days elapsed and a physio rating of 22, progress is
    // raised to 0.5 and the weight is (0.5 + 0.44) / 2 = 0.47. Low is 6 + 4 - 5 = 5 and high is 25
    // - 4 - 5 = 16.
    low = std::max(int32_t(lo) + int32_t(double(total - lo) * weight) - elapsed, 1);
    high = std::max(int32_t(hi) - int32_t(double(hi - total) * weight) - elapsed, 1);
    // Near the end of a recovery the upper figure may be at most twice the days left. In the
    // example 10 days are left, so the cap is 20 and 16 stands.
    if (left < 30)
        high = std::min(high, 2 * int32_t(left));
    // A recovery already past its end has nothing left; the count never
    // turns into a huge unsigned one.
    high = std::max(high, 0);
    answer();
}
