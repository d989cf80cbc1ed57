#include "database/code/records/people/actual_person.h"
#include "database/code/records/stored_fields.h"

#include "database/code/records/world/city.h"
#include "database/code/records/clubs/club.h"
#include "database/code/rules/contract.h"
#include "database/code/rules/contract_offer.h"
#include "database/code/database.h"
#include "database/code/database_table.h"
#include "database/code/records/people/human_non_player.h"
#include "database/code/rules/job_codes.h"
#include "database/code/records/world/language.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/people/person_data.h"
#include "database/code/records/people/person_language_links.h"
#include "database/code/records/people/person_names.h"
#include "database/code/records/people/person_relationships.h"
#include "database/code/records/stored_field_blocks.h"
#include "database/code/records/clubs/team.h"
#include "database/code/records/clubs/team_base.h"
#include "database/code/records/clubs/team_container.h"
#include "database/code/records/people/actual_player.h"
#include "database/code/records/clubs/club_finance.h"
#include "database/code/rules/league_contract.h"
#include "database/code/records/people/actual_player_contracts.h"
#include "tqos/containers/step_array.h"
#include "tqos/system/error_report.h"
#include "tqos/system/field_block.h"
#include "tqos/system/random.h"
#include "tqos/system/stream.h"

#include <algorithm>
#include <type_traits>

namespace {

// The unset date: day 0 of 1900.
TQ_DATE unset_date()
{
    return TQ_DATE(0, 1900, 0);
}

template <typename RECORD>
RECORD* record_of(const STORED_REFERENCE& reference)
{
    return static_cast<RECORD*>(reference.get());
}

// The linked record when it is a name of the kind, else null. Each kind of
// name is a final class, the only one that answers its record type, so the
// type tells what a dynamic_cast would, for one virtual call: a load asks
// for the names of every person.
template <typename NAME>
NAME* name_of_kind(const STORED_REFERENCE& reference, int32_t record_type)
{
    static_assert(std::is_final_v<NAME>, "a subclass would answer the same record type");
    DATABASE_RECORD* record = reference.get();
    return record && record->get_record_type() == record_type ? static_cast<NAME*>(record) : nullptr;
}

bool taken_out_of_table(const DATABASE_RECORD* record)
{
    return record && record->get_table_index() < 0;
}

} // namespace

// Every field starts as reset_fields would leave it (the unset extra date
// is the default date).
ACTUAL_PERSON::ACTUAL_PERSON() = default;

ACTUAL_PERSON::~ACTUAL_PERSON()
{
    if (owns_person_data)
        delete static_cast<PERSON_DATA*>(person_data.get());
    delete relationships;
    relationships = nullptr;
    for (CONTRACT* contract : contracts)
        delete contract;
    contracts.clear();
}

// [SECTION] Own operations

void ACTUAL_PERSON::reset_fields()
{
    first_name.set(nullptr);
    second_name.set(nullptr);
    common_name.set(nullptr);
    city_of_birth.set(nullptr);
    female = 0;
    nation.set(nullptr);
    linked_club.set(nullptr);
    international_apps = 0;
    international_goals = 0;
    u21_international_apps = 0;
    u21_international_goals = 0;
    international_flag = 0;
    national_team.set(nullptr);
    national_job = 0;
    club_team.set(nullptr);
    club_job = 0;
    if (owns_person_data)
        delete static_cast<PERSON_DATA*>(person_data.get());
    owns_person_data = false;
    person_data.set(nullptr);
    // The list is the person's own: clearing the pointer alone would lose it.
    delete relationships;
    relationships = nullptr;
    player_byte = 0;
    extra_value = 0;
    club_language_level = 0;
    extra_date = unset_date();
}

void ACTUAL_PERSON::take_over_from(ACTUAL_PERSON& other)
{
    if (&other == this)
        return;
    set_unique_id(other.get_unique_id_field());
    set_table_index(other.get_table_index());
    flags = other.get_flags();
    first_name.set(other.get_first_name());
    second_name.set(other.get_second_name());
    common_name.set(other.get_common_name());
    date_of_birth = other.get_date_of_birth();
    city_of_birth.set(static_cast<DATABASE_RECORD*>(other.get_city_of_birth()));
    nation.set(static_cast<DATABASE_RECORD*>(other.get_nation()));
    international_apps = other.get_international_apps();
    international_goals = other.get_international_goals();
    national_team.set(other.get_national_team());
    national_job = other.get_national_job();
    date_joined_national_team = other.get_date_joined_national_team();
    club_team.set(other.get_club_team());
    club_job = other.get_club_job();
    date_joined_club = other.get_date_joined_club();
    contract_end_date = other.get_contract_end_date();
    // A personality record of the other's own comes over with the pointer.
    if (owns_person_data && person_data.get() != other.person_data.get())
        delete static_cast<PERSON_DATA*>(person_data.get());
    person_data.set(static_cast<DATABASE_RECORD*>(other.get_person_data()));
    owns_person_data = other.owns_person_data;
    other.owns_person_data = false;
    extra_value = other.extra_value;
    player_byte = other.player_byte;
    random_seed = other.random_seed;
    spare_word = other.spare_word;
    extra_date = other.extra_date;
    full_name = other.full_name;
    international_flag = other.international_flag;

    delete relationships;
    relationships = other.relationships;
    other.relationships = nullptr;
    for (CONTRACT* contract : contracts)
        delete contract;
    contracts = std::move(other.contracts);
    other.contracts.clear();
    for (CONTRACT* contract : contracts)
        contract->set_person(this);
    contract_offers.append_all(other.contract_offers);
    value_list.append_all(other.value_list);
    // A change of kind must not lose what the person is: these come over
    // too, the lists moved like the ones above.
    female = other.female;
    linked_club.set(other.get_linked_club());
    u21_international_apps = other.u21_international_apps;
    u21_international_goals = other.u21_international_goals;
    club_language_level = other.club_language_level;
    clubs = std::move(other.clubs);
    other.clubs.clear();
    nick_names.clear();
    nick_names.take_entries_from(other.nick_names);

    if (!as_player() && (club_job & JOB_PLAYER))
        job_remove_role(club_job, JOB_PLAYER);
}

void ACTUAL_PERSON::set_new_person_defaults()
{
    constexpr int8_t NEW_PERSONALITY_VALUE = 10;
    const TQ_DATE new_person_date(0, 1996, 0);
    if (owns_person_data)
        delete static_cast<PERSON_DATA*>(person_data.get());
    owns_person_data = true;
    auto* data = new PERSON_DATA;
    for (int8_t* value : { &data->adaptability, &data->ambition, &data->loyalty, &data->pressure,
             &data->professionalism, &data->sportsmanship, &data->temperament })
        *value = NEW_PERSONALITY_VALUE;
    person_data.set(data);
    date_joined_club = new_person_date;
    contract_end_date = new_person_date;
    const DATABASE* database = get_database();
    const DATABASE_TABLE<NATION>* nations = database ? database->get_nation_table() : nullptr;
    const int32_t nation_count = nations ? nations->get_count() : 0;
    nation.set(nation_count > 0 ? nations->get_record(get_global_random().random(nation_count)) : nullptr);
    club_team.set(nullptr);
}

bool ACTUAL_PERSON::check_club_team_role() const
{
    if (!get_club_team())
        return false;
    TEAM_BASE* side = get_contract_team();
    if (!side) {
        TEAM_BASE* league_side = get_league_playing_team();
        if (league_side && league_side->get_club())
            side = league_side;
    }
    const TEAM* team = dynamic_cast<const TEAM*>(side);
    if (!team || !team->check_manager_eligibility(/*skip_availability=*/false))
        return false;
    PERSON* manager = team->get_manager(/*caretakers_allowed=*/true);
    if (!manager)
        return false;
    if (!job_is_player(get_club_job()) || !as_player())
        return true;
    HUMAN_NON_PLAYER* human = manager->as_human_non_player();
    const TEAM_CONTAINER* owner = team->get_container();
    TEAM* squad
        = owner ? owner->find_team_of_player(const_cast<ACTUAL_PERSON*>(this), /*use_person_link=*/false) : nullptr;
    const STAFF_ASSIGNMENT* entry = human && squad ? human->get_team_delegation(squad) : nullptr;
    return entry && entry->flag_a == 0;
}

bool ACTUAL_PERSON::add_owned_entry(CONTRACT* contract)
{
    if (!contract)
        return false;
    if (get_contract_count() >= MAXIMUM_CONTRACT_COUNT) {
        report_error_text(/*warning=*/true,
            "The person holds 127 contracts: the contract was not added.", NO_ERROR_CODE);
        delete contract;
        return false;
    }
    contract->set_person(this);
    contracts.push_back(contract);
    return true;
}

CONTRACT* ACTUAL_PERSON::get_contract(int32_t index) const
{
    return index >= 0 && index < get_contract_count() ? contracts[size_t(index)] : nullptr;
}

void ACTUAL_PERSON::add_default_relationship()
{
    get_relationship_list(/*create=*/true)->add_default_entry();
}

void ACTUAL_PERSON::remove_relationship(int32_t index)
{
    if (!relationships || index < 0 || index >= relationships->get_count())
        return;
    relationships->remove_at(index);
    delete_relationships_when_empty();
}

void ACTUAL_PERSON::set_linked_club(CLUB* club)
{
    linked_club.set(club);
}

void ACTUAL_PERSON::remove_secondary_relationship(int32_t index)
{
    if (!relationships || index < 0 || index >= relationships->get_secondary_count())
        return;
    relationships->remove_secondary_at_by_swapping(index);
    delete_relationships_when_empty();
}

void ACTUAL_PERSON::set_relationships(const PERSON_RELATIONSHIPS* copy)
{
    if (!copy) {
        delete relationships;
        relationships = nullptr;
        return;
    }
    if (!relationships)
        relationships = new PERSON_RELATIONSHIPS;
    *relationships = *copy;
}

void ACTUAL_PERSON::add_team_relationship(TEAM_BASE* team, int8_t level, int32_t flag)
{
    get_relationship_list(/*create=*/true)->add_team_entry(team, level, flag);
}

int16_t ACTUAL_PERSON::count_clubs(int32_t mask) const
{
    if (mask == 0)
        return int16_t(clubs.size());
    int32_t count = 0;
    for (const STORED_REFERENCE& reference : clubs) {
        const CLUB* club = record_of<CLUB>(reference);
        const TEAM* first_team = club && club->get_team_count() > 0 ? club->get_team(0) : nullptr;
        const bool passes = first_team && first_team->check_manager_eligibility(/*skip_availability=*/false);
        if ((passes && (mask & 1)) || (!passes && (mask & 2)))
            ++count;
    }
    return int16_t(count);
}

CLUB* ACTUAL_PERSON::get_club_list_entry(int32_t index) const
{
    return index >= 0 && index < get_club_list_count() ? record_of<CLUB>(clubs[size_t(index)]) : nullptr;
}

void ACTUAL_PERSON::add_club_list_entry(CLUB* club)
{
    if (clubs.size() >= 32767) {
        report_error_text(/*warning=*/true, "The person's club list is full: the club was not added.", NO_ERROR_CODE);
        return;
    }
    clubs.emplace_back(club);
}

void ACTUAL_PERSON::delete_relationships_when_empty()
{
    if (relationships && relationships->is_empty()) {
        delete relationships;
        relationships = nullptr;
    }
}

// [SECTION] Stream body

bool ACTUAL_PERSON::read_from_database(RECORD_READER& reader, RECORD_PARTS parts)
{
    const bool server = reader.is_server_file();
    const bool read_bases = parts == RECORD_PARTS::WHOLE;
    if (server) {
        if (!read_own_part(reader))
            return false;
    } else {
        delete relationships;
        relationships = nullptr;
    }
    if (read_bases)
        return PERSON::read_from_database(reader, RECORD_PARTS::OWN);
    return true;
}

// The dates are the day and year only: a TQ_DATE's own stream form adds
// its time.
static constexpr int32_t NAME_RUN_SIZE = 3 * STORED_REFERENCE::FILE_SIZE;
static constexpr int32_t BODY_RUN_SIZE = 3 * TQ_SHORT_DATE::DAY_AND_YEAR_SIZE + 6 * STORED_REFERENCE::FILE_SIZE + 8;

template <typename RUN>
[[gnu::always_inline]] inline bool ACTUAL_PERSON::transfer_name_run(RUN& run)
{
    return run(first_name) && run(second_name) && run(common_name);
}

template <typename RUN>
[[gnu::always_inline]] inline bool ACTUAL_PERSON::transfer_body_run(RUN& run)
{
    return run(day_and_year(date_of_birth)) && run(female) && run(nation) && run(linked_club)
        && run(international_apps) && run(international_goals) && run(u21_international_apps)
        && run(u21_international_goals) && run(national_team) && run(national_job)
        && run(day_and_year(date_joined_national_team)) && run(club_team) && run(club_job)
        && run(day_and_year(date_joined_club)) && run(club_language_level) && run(person_data)
        && run(city_of_birth);
}

namespace {

// A list of the person's whose count is above `most` is damaged: the
// reading stops with a warning that names the list.
bool count_fits(int32_t count, int32_t most, const char* damaged)
{
    if (count <= most)
        return true;
    report_error_text(/*warning=*/true, damaged, NO_ERROR_CODE);
    return false;
}

// A date that files from `first_version` carry as its day and year alone,
// the date keeping its time; reading older files sets it to `absent`.
template <typename FIELDS>
[[nodiscard, gnu::always_inline]] inline bool day_and_year_since(
    FIELDS& fields, uint16_t first_version, TQ_DATE& date, const TQ_DATE& absent)
{
    if constexpr (FIELDS::READING) {
        if (!fields.has(first_version)) {
            date = absent;
            return true;
        }
    }
    return fixed_run<TQ_SHORT_DATE::DAY_AND_YEAR_SIZE>(
        fields, [&](auto& run) __attribute__((always_inline)) { return run(day_and_year(date)); });
}

// A birth year before 1900 read from a file is taken as thirty years
// before the game's current year (1930 without a database).
template <typename FIELDS>
[[nodiscard]] bool birth_year_mended(FIELDS& fields, TQ_DATE& date_of_birth)
{
    if constexpr (FIELDS::READING) {
        if (date_of_birth.get_year() < 1900) {
            const DATABASE* database = fields.database();
            const uint16_t current_year = database ? database->get_current_date().get_year() : 1930;
            date_of_birth
                = TQ_DATE(date_of_birth.get_day_of_year(), uint16_t(current_year - 30), date_of_birth.get_time());
        }
    }
    return true;
}

} // namespace

// The values' count goes with the body; the values follow it.
template <typename FIELDS>
[[gnu::always_inline]] inline bool ACTUAL_PERSON::transfer_values(FIELDS& fields, uint8_t count)
{
    if constexpr (FIELDS::READING) {
        for (int32_t i = 0; i < int32_t(count); ++i) {
            uint32_t value = 0;
            if (!fields(value))
                return false;
            value_list.append_copy(value);
        }
    } else {
        for (auto* node = value_list.get_first(); node; node = node->next)
            if (!fields(*node->item))
                return false;
    }
    return true;
}

// The contracts' count goes with the seeds; each contract follows as its
// type code and body.
template <typename FIELDS>
[[gnu::always_inline]] inline bool ACTUAL_PERSON::transfer_contracts(FIELDS& fields, uint8_t count)
{
    if constexpr (FIELDS::READING) {
        if (!count_fits(count, MAXIMUM_CONTRACT_COUNT, "Person: the contract count is damaged."))
            return false;
        for (int32_t i = 0; i < int32_t(count); ++i) {
            CONTRACT* contract = nullptr;
            if (!read_typed_contract(fields.stream(), fields.database(), contract))
                return false;
            // A contract the holder's job does not account for is dropped.
            bool keep = true;
            if (contract->container_kind == 0)
                keep = job_is_staff_or_manager(club_job, /*staff=*/true);
            else if (contract->container_kind == 1)
                keep = job_is_staff_or_manager(national_job, /*staff=*/false);
            if (keep) {
                contracts.push_back(contract);
            } else {
                delete contract;
                note_mended_value(fields.database(), MENDED_VALUE::CONTRACT_WITHOUT_JOB);
            }
        }
    } else {
        for (const CONTRACT* contract : contracts)
            if (!write_typed_contract(fields.stream(), *contract))
                return false;
    }
    return true;
}

// u8 count, then the offers.
template <typename FIELDS>
[[gnu::always_inline]] inline bool ACTUAL_PERSON::transfer_contract_offers(FIELDS& fields)
{
    uint8_t count = uint8_t(contract_offers.get_count());
    if (!fields(count))
        return false;
    if constexpr (FIELDS::READING) {
        if (!count_fits(count, MAXIMUM_CONTRACT_COUNT, "Person: the contract offer count is damaged."))
            return false;
        for (int32_t i = 0; i < int32_t(count); ++i) {
            CONTRACT_OFFER* offer = new CONTRACT_OFFER;
            if (!offer->read_from_stream(fields.stream(), fields.database())) {
                delete offer;
                return false;
            }
            contract_offers.append(offer);
        }
    } else {
        for (auto* node = contract_offers.get_first(); node; node = node->next)
            if (!node->item->write_to_stream(fields.stream()))
                return false;
    }
    return true;
}

// u16 count, then the clubs.
template <typename FIELDS>
[[gnu::always_inline]] inline bool ACTUAL_PERSON::transfer_clubs(FIELDS& fields)
{
    constexpr int32_t MOST_CLUBS = 32767;
    uint16_t count = uint16_t(clubs.size());
    if (!fields(count))
        return false;
    if constexpr (FIELDS::READING) {
        if (!count_fits(count, MOST_CLUBS, "Person: the club list count is damaged."))
            return false;
        for (int32_t i = 0; i < int32_t(count); ++i) {
            STORED_REFERENCE club;
            if (!fields(club))
                return false;
            clubs.push_back(club);
        }
    } else {
        for (const STORED_REFERENCE& club : clubs)
            if (!fields(club))
                return false;
    }
    return true;
}

// The fixed runs between the texts and the lists each go out as one block
// (and are read in one go where no version gate splits them): the names;
// the body with the values' count; the two carried words with the
// contracts' count; the dates and flag of the tail. A person who does not
// read whole is thrown away by the loader.
//
// The people file holds hundreds of thousands of persons, so the list and
// its runs are forced inline: left to itself the compiler calls each run
// apart and the save costs several per cent more.
template <typename FIELDS>
bool ACTUAL_PERSON::transfer_own_fields(FIELDS& fields)
{
    constexpr int32_t DATE_SIZE = TQ_SHORT_DATE::DAY_AND_YEAR_SIZE;
    uint8_t value_count = uint8_t(value_list.get_count());
    uint8_t contract_count = uint8_t(contracts.size());
    return fixed_run<NAME_RUN_SIZE>(
               fields, [&](auto& run) __attribute__((always_inline)) { return transfer_name_run(run); })
        && fields.since(FIRST_VERSION_WITH_FULL_NAME, full_name)
        && one_block<BODY_RUN_SIZE + 1>(fields, [&](auto& body) __attribute__((always_inline)) {
               return fixed_run<BODY_RUN_SIZE>(
                          body, [&](auto& run) __attribute__((always_inline)) { return transfer_body_run(run); })
                   && body(value_count);
           })
        && transfer_values(fields, value_count)
        && one_block<9>(fields, [&](auto& seeds) __attribute__((always_inline)) {
               return seeds(extra_value) && seeds(random_seed) && seeds(contract_count);
           })
        && transfer_contracts(fields, contract_count) && transfer_contract_offers(fields)
        && optional_part<uint8_t>(fields, relationships, MENDED_VALUE::PERSON_PRESENCE_FLAG) && transfer_clubs(fields)
        && fields(nick_names)
        && birth_year_mended(fields, date_of_birth)
        && one_block<2 * DATE_SIZE + 1>(fields, [&](auto& tail) __attribute__((always_inline)) {
               return day_and_year_since(
                          tail, FIRST_VERSION_WITH_CONTRACT_END_DATE, contract_end_date, date_joined_club)
                   && tail.since(FIRST_VERSION_WITH_INTERNATIONAL_FLAG, international_flag, uint8_t(0))
                   && day_and_year_since(tail, FIRST_VERSION_WITH_EXTRA_DATE, extra_date, unset_date());
           });
}

bool ACTUAL_PERSON::read_own_part(RECORD_READER& reader)
{
    return transfer_own_fields(reader);
}

bool ACTUAL_PERSON::write_to_database(RECORD_WRITER& writer, CLASS_BYTE_USE class_byte) const
{
    const bool server = writer.is_server_file();
    const bool with_class_byte = class_byte == CLASS_BYTE_USE::WRITTEN;
    if (server && !write_own_part(writer))
        return false;
    if (with_class_byte)
        return PERSON::write_to_database(writer, CLASS_BYTE_USE::OMITTED);
    return true;
}

void ACTUAL_PERSON::prefetch_for_write() const
{
    for (const STORED_REFERENCE* reference : { &first_name, &second_name, &common_name, &city_of_birth, &nation,
             &linked_club, &national_team, &club_team, &person_data })
        reference->prefetch_for_write();
    // The contracts and the relationship list live apart from the person;
    // a contract's fields take about three cache lines.
    for (const CONTRACT* contract : contracts) {
        const char* at = reinterpret_cast<const char*>(contract);
        __builtin_prefetch(at);
        __builtin_prefetch(at + 64);
        __builtin_prefetch(at + 128);
    }
    if (relationships)
        __builtin_prefetch(relationships);
}

void ACTUAL_PERSON::prefetch_relationship_entries() const
{
    if (relationships)
        relationships->prefetch_entries();
}

void ACTUAL_PERSON::prefetch_relationship_targets() const
{
    if (relationships)
        relationships->prefetch_targets();
}

bool ACTUAL_PERSON::write_own_part(RECORD_WRITER& writer) const
{
    return write_fields(*this, [&](ACTUAL_PERSON& listed) { return listed.transfer_own_fields(writer); });
}

// [SECTION] Linking

bool ACTUAL_PERSON::link_references(const RECORD_LINKER& linker, RECORD_PARTS parts)
{
    DATABASE* const database = linker.database();
    const bool with_bases = parts == RECORD_PARTS::WHOLE;
    if (!with_bases || !database)
        return true;
    link_people_reference(first_name, database, database->get_first_name_table());
    link_people_reference(second_name, database, database->get_second_name_table());
    link_people_reference(common_name, database, database->get_common_name_table());
    link_world_reference(nation, database, database->get_nation_table());
    // A person read without a nationality takes that of his names, in the
    // pass that has made the names records (the nation may have been
    // linked, to none, in an earlier pass); while the people file is read
    // that waits for the pass after it, so that choosing the persons of a
    // reduced load sees him as the file has him.
    if (database->get_reference_mode() == PEOPLE_FILE_READING_PASS) {
        if (nation.is_linked() && !nation.get() && database->get_header_flag() && !is_human_manager())
            database->defer_person_fix_up(*this, PERSON_FIX_UP::NATIONALITY_FROM_NAMES);
    } else {
        take_nationality_from_names(*database);
    }
    link_world_reference(linked_club, database, database->get_club_table());
    link_world_reference(national_team, database, database->get_team_table());
    link_world_reference(club_team, database, database->get_team_table());
    link_people_reference(person_data, database, database->get_person_data_table());
    link_world_reference(city_of_birth, database, database->get_city_table());
    for (CONTRACT* contract : contracts)
        contract->link_references(database);
    for (auto* node = contract_offers.get_first(); node; node = node->next)
        node->item->link_references(database);
    const size_t relationship_links = database->get_pending_people_link_count();
    if (relationships)
        relationships->link_references(database);
    for (auto club = clubs.rbegin(); club != clubs.rend(); ++club)
        link_world_reference(*club, database, database->get_club_table());
    // The entries after a removed one move up: what they left waiting is
    // noted again where they now are.
    if (database->get_file_version() < FIRST_VERSION_WITHOUT_DUPLICATE_NATIONALITIES && remove_duplicate_nationalities()
        && database->get_pending_people_link_count() > relationship_links) {
        database->drop_pending_people_links(relationship_links);
        if (relationships)
            relationships->link_references(database);
    }
    return PERSON::link_references(linker, RECORD_PARTS::OWN);
}

void ACTUAL_PERSON::take_nationality_from_names(const DATABASE& database)
{
    if (!nation.is_linked() || nation.get() || !database.get_header_flag() || is_human_manager())
        return;
    const PERSON_NAME* name = second_name.is_linked() && second_name.get()
        ? record_of<PERSON_NAME>(second_name)
        : (first_name.is_linked() ? record_of<PERSON_NAME>(first_name) : nullptr);
    if (name && name->get_nation())
        nation.set(static_cast<DATABASE_RECORD*>(name->get_nation()));
}

bool ACTUAL_PERSON::remove_duplicate_nationalities()
{
    if (!relationships)
        return false;
    bool removed = false;
    int32_t index = 0;
    while (index < relationships->get_count()) {
        const RELATIONSHIP* entry = relationships->get_entry(index);
        const DATABASE_RECORD* target = entry->get_target();
        bool repeated = false;
        if (entry->is_nationality() && target) {
            for (int32_t earlier = 0; earlier < index && !repeated; ++earlier) {
                const RELATIONSHIP* other = relationships->get_entry(earlier);
                repeated = other->is_nationality() && other->get_target() == target;
            }
        }
        if (repeated) {
            relationships->remove_at(index);
            removed = true;
        } else {
            ++index;
        }
    }
    if (relationships->get_count() == 0) {
        delete relationships;
        relationships = nullptr;
    }
    return removed;
}

// [SECTION] Relationships

PERSON_RELATIONSHIPS* ACTUAL_PERSON::get_relationship_list(bool create)
{
    if (!relationships && create)
        relationships = new PERSON_RELATIONSHIPS;
    return relationships;
}

bool ACTUAL_PERSON::has_top_relationship_with(const TEAM_BASE* team) const
{
    if (!relationships || !team)
        return false;
    const TEAM_CONTAINER* owner = team->get_container();
    if (!owner)
        return false;
    for (int32_t i = 0; i < relationships->get_count(); ++i) {
        const RELATIONSHIP* entry = relationships->get_entry(i);
        if (entry->type != PERSON_RELATIONSHIPS::TYPE_FAVOURITE_CLUB || entry->level != 100)
            continue;
        const auto* club = dynamic_cast<const TEAM_CONTAINER*>(entry->get_target());
        if (club && club->get_type5_or_6_relationship_level(owner) == 100)
            return true;
    }
    return false;
}

void ACTUAL_PERSON::remove_deleted_staff_relationships()
{
    if (!relationships)
        return;
    for (int32_t i = relationships->get_count() - 1; i >= 0; --i) {
        const RELATIONSHIP* entry = relationships->get_entry(i);
        if (entry->target_kind == RELATIONSHIP::KIND_PERSON && taken_out_of_table(entry->get_target()))
            relationships->remove_at(i);
    }
}

void ACTUAL_PERSON::remove_deleted_references()
{
    if (taken_out_of_table(club_team.get()))
        club_team.set(nullptr);
    if (relationships) {
        auto is_gone = [](const RELATIONSHIP* entry) {
            return (entry->target_kind == RELATIONSHIP::KIND_CLUB || entry->target_kind == RELATIONSHIP::KIND_TEAM)
                && taken_out_of_table(entry->get_target());
        };
        for (int32_t i = relationships->get_count() - 1; i >= 0; --i)
            if (is_gone(relationships->get_entry(i)))
                relationships->remove_at_by_swapping(i);
        for (int32_t i = relationships->get_secondary_count() - 1; i >= 0; --i)
            if (is_gone(relationships->get_secondary_entry(i)))
                relationships->remove_secondary_at_by_swapping(i);
    }
    for (size_t i = contracts.size(); i-- > 0;) {
        if (taken_out_of_table(contracts[i]->get_team_container())) {
            delete contracts[i];
            contracts.erase(contracts.begin() + std::ptrdiff_t(i));
        }
    }
    if (taken_out_of_table(linked_club.get()))
        linked_club.set(nullptr);
}

NATION* ACTUAL_PERSON::get_declared_nation() const
{
    if (!relationships)
        return nullptr;
    const RELATIONSHIP* entry = relationships->find_by_type(PERSON_RELATIONSHIPS::TYPE_DECLARED_NATION);
    if (!entry)
        entry = relationships->find_by_type(PERSON_RELATIONSHIPS::TYPE_DECLARED_NATION_ADDED);
    return entry ? static_cast<NATION*>(entry->get_target()) : nullptr;
}

void ACTUAL_PERSON::set_declared_nation(NATION* declared)
{
    PERSON_RELATIONSHIPS* list = get_relationship_list(/*create=*/true);
    DATABASE_RECORD* target = static_cast<DATABASE_RECORD*>(declared);
    if (!declared) {
        for (;;) {
            RELATIONSHIP* entry = list->find_by_type(PERSON_RELATIONSHIPS::TYPE_DECLARED_NATION);
            if (!entry)
                entry = list->find_by_type(PERSON_RELATIONSHIPS::TYPE_DECLARED_NATION_ADDED);
            if (!entry)
                return;
            list->remove_entry(entry);
        }
    }
    if (list->find(PERSON_RELATIONSHIPS::TYPE_DECLARED_NATION, target)
        || list->find(PERSON_RELATIONSHIPS::TYPE_DECLARED_NATION_ADDED, target))
        return;
    list->add_entry(target, PERSON_RELATIONSHIPS::TYPE_DECLARED_NATION_ADDED, 100, RELATIONSHIP::KIND_NATION);
}

RELATIONSHIP* ACTUAL_PERSON::get_relationship(int32_t index) const
{
    return relationships ? relationships->get_entry(index) : nullptr;
}

int32_t ACTUAL_PERSON::get_relationship_count() const
{
    return relationships ? relationships->get_count() : 0;
}

bool ACTUAL_PERSON::holds_nationality(int32_t unique_id) const
{
    const NATION* own = get_nation();
    if (own && static_cast<const DATABASE_RECORD*>(own)->get_unique_id() == unique_id)
        return true;
    return relationships && relationships->holds_nationality_id(unique_id);
}

bool ACTUAL_PERSON::holds_nationality_of(const DATABASE_RECORD* record) const
{
    return holds_nationality(record ? record->get_unique_id() : -1);
}

int32_t ACTUAL_PERSON::collect_nationalities(STEP_ARRAY<RELATIONSHIP*, int32_t, 5>* out) const
{
    if (!relationships)
        return 0;
    int32_t count = 0;
    for (int32_t i = 0; i < relationships->get_count(); ++i) {
        RELATIONSHIP* entry = relationships->get_entry(i);
        if (!entry->is_nationality())
            continue;
        ++count;
        if (out)
            out->add(entry);
    }
    return count;
}

TEAM_BASE* ACTUAL_PERSON::get_team_entry(int32_t n, int32_t* out_kind) const
{
    return relationships ? static_cast<TEAM_BASE*>(relationships->get_team_entry(n, out_kind)) : nullptr;
}

int32_t ACTUAL_PERSON::count_team_entries() const
{
    return relationships ? relationships->count_team_entries() : 0;
}

int32_t ACTUAL_PERSON::find_team_entry_index(const TEAM_BASE* team) const
{
    if (!relationships)
        return -1;
    for (int32_t i = relationships->get_count() - 1; i >= 0; --i) {
        const RELATIONSHIP* entry = relationships->get_entry(i);
        if ((entry->type == PERSON_RELATIONSHIPS::TYPE_TEAM || entry->type == PERSON_RELATIONSHIPS::TYPE_OTHER_TEAM)
            && entry->get_target() == team)
            return i;
    }
    return -1;
}

int32_t ACTUAL_PERSON::find_secondary_club_entry(const TEAM_BASE* team) const
{
    if (!relationships || !team)
        return -1;
    const DATABASE_RECORD* owner = team->get_container();
    for (int32_t i = relationships->get_secondary_count() - 1; i >= 0; --i) {
        const RELATIONSHIP* entry = relationships->get_secondary_entry(i);
        if (entry->type == PERSON_RELATIONSHIPS::TYPE_SECONDARY_CLUB && owner && entry->get_target() == owner)
            return i;
    }
    return -1;
}

int32_t ACTUAL_PERSON::find_secondary_person_entry(const DATABASE_RECORD* record) const
{
    if (!relationships)
        return -1;
    for (int32_t i = relationships->get_secondary_count() - 1; i >= 0; --i) {
        const RELATIONSHIP* entry = relationships->get_secondary_entry(i);
        if (entry->type == PERSON_RELATIONSHIPS::TYPE_SECONDARY_RECORD && entry->get_target() == record)
            return i;
    }
    return -1;
}

int32_t ACTUAL_PERSON::get_nationality_count() const
{
    return 1 + collect_nationalities(nullptr);
}

NATION* ACTUAL_PERSON::get_nationality(int32_t n) const
{
    if (n == 0)
        return get_nation();
    if (n < 0 || !relationships)
        return nullptr;
    int32_t seen = 0;
    for (int32_t i = 0; i < relationships->get_count(); ++i) {
        const RELATIONSHIP* entry = relationships->get_entry(i);
        if (entry->is_nationality() && ++seen == n)
            return static_cast<NATION*>(entry->get_target());
    }
    return nullptr;
}

int32_t ACTUAL_PERSON::get_disliked_staff_level(const PERSON* person) const
{
    return relationships ? relationships->get_level(PERSON_RELATIONSHIPS::TYPE_DISLIKED_STAFF, person) : 0;
}

int32_t ACTUAL_PERSON::get_favourite_staff_level(const PERSON* person) const
{
    return relationships ? relationships->get_level(PERSON_RELATIONSHIPS::TYPE_FAVOURITE_STAFF, person) : 0;
}

int32_t ACTUAL_PERSON::get_disliked_club_level(const CLUB* club) const
{
    return relationships ? relationships->get_level(PERSON_RELATIONSHIPS::TYPE_DISLIKED_CLUB, club) : 0;
}

int32_t ACTUAL_PERSON::get_favourite_club_level(const CLUB* club) const
{
    return relationships ? relationships->get_level(PERSON_RELATIONSHIPS::TYPE_FAVOURITE_CLUB, club) : 0;
}

int32_t ACTUAL_PERSON::get_club_relationship_level(const CLUB* club) const
{
    return relationships ? relationships->get_club_opinion(club) : 0;
}

bool ACTUAL_PERSON::add_favourite_club(CLUB* club, int32_t amount)
{
    get_relationship_list(/*create=*/true)->add_favourite_club(club, int8_t(amount), 0);
    return true;
}

bool ACTUAL_PERSON::add_disliked_club(CLUB* club, int32_t amount)
{
    get_relationship_list(/*create=*/true)->add_disliked_club(club, int8_t(amount), 0);
    return true;
}

bool ACTUAL_PERSON::add_favourite_staff(PERSON* person, int32_t amount)
{
    get_relationship_list(/*create=*/true)->add_favourite_staff(person, int8_t(amount), 0);
    return true;
}

bool ACTUAL_PERSON::add_disliked_staff(PERSON* person, int32_t amount)
{
    add_disliked_staff_with_note(person, int8_t(amount), 0);
    return true;
}

void ACTUAL_PERSON::add_disliked_staff_with_note(PERSON* person, int8_t amount, uint8_t note)
{
    get_relationship_list(/*create=*/true)->add_disliked_staff(person, amount, note);
}

bool ACTUAL_PERSON::remove_disliked_staff(const PERSON* person)
{
    if (!relationships)
        return false;
    relationships->remove_disliked_staff(person);
    return true;
}

// [SECTION] Languages

void ACTUAL_PERSON::update_club_language_level()
{
    const TEAM_BASE* team = get_club_team();
    const NATION* club_nation = team ? team->get_nation() : nullptr;
    const LANGUAGE* language = club_nation ? club_nation->get_first_language() : nullptr;
    club_language_level = language ? uint8_t(get_language_level(language, /*use_cache=*/false)) : 0;
}

int32_t ACTUAL_PERSON::get_language_level(const LANGUAGE* language, bool use_cache) const
{
    if (!language)
        return 0;
    if (use_cache) {
        const TEAM_BASE* team = get_club_team();
        const NATION* club_nation = team ? team->get_nation() : nullptr;
        if (club_nation && club_nation->get_first_language() == language)
            return club_language_level;
    }
    const NATION* own = get_nation();
    if (own && own->get_first_language() == language)
        return 10;
    const bool second = own && own->get_second_language() == language;
    const DATABASE* database = get_database();
    const PERSON_LANGUAGE_LINK* link = database ? database->get_person_language_links().find(this, language) : nullptr;
    if (!link) {
        if (is_human_manager() && own && (second || own->get_third_language() == language))
            return 10;
        return second ? 5 : 0;
    }
    const int32_t level = link->level;
    if (second && level != -1)
        return level >= 5 ? level : 5;
    return level == -1 ? 0 : level;
}

// [SECTION] Names, birth and age

namespace {

STRING text_of_name(const PERSON_NAME* name)
{
    return name ? name->get_name() : STRING();
}

// The name record of the table with the text for the nation; made and
// appended when the table has none. Null for an empty text (or when the
// record cannot be placed).
template <typename NAME>
NAME* find_or_create_name(DATABASE_TABLE<PERSON_NAME>* table, const STRING& text, NATION* nation,
    DATABASE* database)
{
    if (text.is_empty() || !table)
        return nullptr;
    for (int32_t i = 0; i < table->get_count(); ++i) {
        PERSON_NAME* name = table->get(i);
        if (name && name->get_nation() == nation && name->get_name() == text)
            return dynamic_cast<NAME*>(name);
    }
    NAME* created = new NAME(text, 0, nation);
    created->set_unique_id(database->take_next_unique_id());
    if (!table->append_record(created)) {
        delete created;
        return nullptr;
    }
    return created;
}

} // namespace

void ACTUAL_PERSON::set_names(const STRING& first, const STRING& common, const STRING& second)
{
    full_name = STRING();
    if (first == text_of_name(get_first_name()) && common == text_of_name(get_common_name())
        && second == text_of_name(get_second_name()))
        return;
    DATABASE* database = get_database();
    if (!database)
        return;
    NATION* nation = get_nation();
    set_first_name(find_or_create_name<PERSON_FIRST_NAME>(database->get_first_name_table(), first, nation, database));
    set_common_name(
        find_or_create_name<PERSON_COMMON_NAME>(database->get_common_name_table(), common, nation, database));
    set_second_name(
        find_or_create_name<PERSON_SECOND_NAME>(database->get_second_name_table(), second, nation, database));
}

int32_t ACTUAL_PERSON::get_age(const TQ_DATE* date) const
{
    TQ_DATE reference;
    if (date) {
        reference = *date;
    } else {
        const DATABASE* database = get_database();
        if (!database)
            return 0;
        reference = database->get_current_date();
    }
    int32_t years = int32_t(reference.get_year()) - int32_t(date_of_birth.get_year());
    // By month and day of the month, not by day of the year, so that a
    // leap day before the birthday does not move it.
    const int32_t birth_month = date_of_birth.month();
    const int32_t reference_month = reference.month();
    if (reference_month < birth_month
        || (reference_month == birth_month && reference.day_of_month() < date_of_birth.day_of_month()))
        --years;
    return years;
}

void ACTUAL_PERSON::get_full_name(STRING& out) const
{
    const PERSON_NAME* first = record_of<PERSON_NAME>(first_name);
    const PERSON_NAME* second = record_of<PERSON_NAME>(second_name);
    const PERSON_NAME* common = record_of<PERSON_NAME>(common_name);
    if (first && second) {
        out = first->get_name();
        out += ' ';
        out += second->get_name();
    } else if (common) {
        out = common->get_name();
    } else if (second) {
        out = second->get_name();
    } else if (first) {
        out = first->get_name();
    }
}

PERSON_FIRST_NAME* ACTUAL_PERSON::get_first_name(int32_t) const
{
    return name_of_kind<PERSON_FIRST_NAME>(first_name, RECORD_TYPE_FIRST_NAME);
}

PERSON_SECOND_NAME* ACTUAL_PERSON::get_second_name() const
{
    return name_of_kind<PERSON_SECOND_NAME>(second_name, RECORD_TYPE_SECOND_NAME);
}

PERSON_COMMON_NAME* ACTUAL_PERSON::get_common_name() const
{
    return name_of_kind<PERSON_COMMON_NAME>(common_name, RECORD_TYPE_COMMON_NAME);
}

void ACTUAL_PERSON::get_display_name(STRING& out) const
{
    if (!full_name.is_empty())
        out = full_name;
    else
        PERSON::get_display_name(out);
}

NICK_NAME_ARRAY* ACTUAL_PERSON::get_nick_names()
{
    return &nick_names;
}

// [SECTION] Plain fields

const TQ_DATE& ACTUAL_PERSON::get_date_of_birth() const { return date_of_birth; }
NATION* ACTUAL_PERSON::get_nation() const { return static_cast<NATION*>(nation.get()); }
CITY* ACTUAL_PERSON::get_city_of_birth() const { return static_cast<CITY*>(city_of_birth.get()); }
void ACTUAL_PERSON::set_city_of_birth(CITY* city) { city_of_birth.set(static_cast<DATABASE_RECORD*>(city)); }
uint8_t ACTUAL_PERSON::get_international_apps() const { return international_apps; }
uint8_t ACTUAL_PERSON::get_international_goals() const { return international_goals; }
uint8_t ACTUAL_PERSON::get_international_flag() const { return international_flag; }
uint8_t ACTUAL_PERSON::get_u21_international_apps() const { return u21_international_apps; }
uint8_t ACTUAL_PERSON::get_u21_international_goals() const { return u21_international_goals; }
TEAM_BASE* ACTUAL_PERSON::get_national_team() const { return record_of<TEAM_BASE>(national_team); }
uint8_t ACTUAL_PERSON::get_national_job() const { return national_job; }
const TQ_DATE& ACTUAL_PERSON::get_date_joined_national_team() const { return date_joined_national_team; }
TEAM_BASE* ACTUAL_PERSON::get_club_team() const { return record_of<TEAM_BASE>(club_team); }
CLUB* ACTUAL_PERSON::get_linked_club() const { return static_cast<CLUB*>(linked_club.get()); }
uint8_t ACTUAL_PERSON::get_club_job() const { return club_job; }
const TQ_DATE& ACTUAL_PERSON::get_date_joined_club() const { return date_joined_club; }
const TQ_DATE& ACTUAL_PERSON::get_contract_end_date() const { return contract_end_date; }
PERSON_DATA* ACTUAL_PERSON::get_person_data() const { return record_of<PERSON_DATA>(person_data); }
bool ACTUAL_PERSON::is_female() const { return female != 0; }
ACTUAL_PERSON* ACTUAL_PERSON::as_actual_person() { return this; }

CLUB* ACTUAL_PERSON::get_club() const
{
    const TEAM_BASE* team = get_club_team();
    return team ? team->get_club() : nullptr;
}

void ACTUAL_PERSON::set_international_apps(uint8_t value) { international_apps = value; }
void ACTUAL_PERSON::set_international_goals(uint8_t value) { international_goals = value; }
void ACTUAL_PERSON::set_first_name(PERSON_FIRST_NAME* name) { first_name.set(name); }
void ACTUAL_PERSON::set_second_name(PERSON_SECOND_NAME* name) { second_name.set(name); }
void ACTUAL_PERSON::set_common_name(PERSON_COMMON_NAME* name) { common_name.set(name); }
void ACTUAL_PERSON::set_date_of_birth(const TQ_DATE& date) { date_of_birth = date; }
void ACTUAL_PERSON::set_nation(NATION* value) { nation.set(static_cast<DATABASE_RECORD*>(value)); }
void ACTUAL_PERSON::set_date_joined_club(const TQ_DATE& date) { date_joined_club = date; }
void ACTUAL_PERSON::set_date_joined_national_team(const TQ_DATE& date) { date_joined_national_team = date; }
void ACTUAL_PERSON::set_person_data(PERSON_DATA* data)
{
    if (owns_person_data && data != get_person_data())
        delete static_cast<PERSON_DATA*>(person_data.get());
    owns_person_data = false;
    person_data.set(static_cast<DATABASE_RECORD*>(data));
}
void ACTUAL_PERSON::set_contract_end_date(const TQ_DATE& date) { contract_end_date = date; }
void ACTUAL_PERSON::set_national_team(TEAM_BASE* team) { national_team.set(team); }
void ACTUAL_PERSON::set_national_job(uint8_t job) { national_job = job; }
void ACTUAL_PERSON::set_club_team(TEAM_BASE* team) { club_team.set(team); }
void ACTUAL_PERSON::set_club_job(uint8_t job) { club_job = job; }

// [SECTION] Personality, kept in the person data

namespace {

// A trait of the person data; 0 without a record.
int8_t data_trait(const PERSON_DATA* data, int8_t PERSON_DATA::*trait)
{
    return data ? data->*trait : 0;
}

} // namespace

int8_t ACTUAL_PERSON::get_ambition() const { return data_trait(get_person_data(), &PERSON_DATA::ambition); }
int8_t ACTUAL_PERSON::get_determination() const { return 0; }
int8_t ACTUAL_PERSON::get_loyalty() const { return data_trait(get_person_data(), &PERSON_DATA::loyalty); }
int8_t ACTUAL_PERSON::get_pressure() const { return data_trait(get_person_data(), &PERSON_DATA::pressure); }
int8_t ACTUAL_PERSON::get_professionalism() const
{
    return data_trait(get_person_data(), &PERSON_DATA::professionalism);
}
int8_t ACTUAL_PERSON::get_temperament() const { return data_trait(get_person_data(), &PERSON_DATA::temperament); }

// [SECTION] Values

int32_t ACTUAL_PERSON::get_value_count() const
{
    return value_list.get_count();
}

LLIST<uint32_t>* ACTUAL_PERSON::get_value_list()
{
    return &value_list.get_list();
}

void ACTUAL_PERSON::add_value(uint32_t value)
{
    value_list.append_copy(value);
}

void ACTUAL_PERSON::remove_value(uint32_t value)
{
    value_list.remove_matching([value](uint32_t held) { return held == value; });
    // The person the table holds at this person's place, when it is
    // another object (a person being replaced), loses the value too.
    const DATABASE* database = get_database();
    const auto* table = database ? database->get_person_table() : nullptr;
    if (!table || get_table_index() < 0 || get_table_index() >= table->get_count())
        return;
    PERSON* held = table->get(get_table_index());
    ACTUAL_PERSON* other = held ? held->as_actual_person() : nullptr;
    if (other && other != this)
        other->value_list.remove_matching([value](uint32_t item) { return item == value; });
}

// [SECTION] Days

int32_t ACTUAL_PERSON::get_days_at_club(bool approximate, bool season_reference) const
{
    const DATABASE* database = get_database();
    if (!database)
        return 0;
    TQ_DATE reference = database->get_current_date();
    if (season_reference) {
        const TQ_DATE& second = database->get_second_header_date();
        const bool later = second.get_year() != reference.get_year() ? second.get_year() > reference.get_year()
            : second.get_day_of_year() != reference.get_day_of_year()
            ? second.get_day_of_year() > reference.get_day_of_year()
            : second.get_time() > reference.get_time();
        if (later)
            reference = second;
    }
    return approximate ? reference.approx_days_between(date_joined_club) : reference.days_between(date_joined_club);
}

// [SECTION] Contracts and offers
//
// The stored person's contract and offer operations: which contract is the
// current one, the contracts held with a team, removing contracts and
// offers, replacing a contract (with the club's staff lists kept in step)
// and the wage a club pays the person.

namespace {

constexpr int8_t FULL_CONTRACT_TYPE = 0;
constexpr int8_t LOAN_CONTRACT_TYPE = 1;
constexpr int8_t TRIAL_CONTRACT_TYPE = 2;
constexpr int8_t LEAGUE_CONTRACT_TYPE = 5;
constexpr int32_t NO_SQUAD_STATUS_WITH_TEAM = 7;

// The club or nation that owns the side; null for none.
TEAM_CONTAINER* owner_of(const TEAM_BASE* team)
{
    return team ? team->get_container() : nullptr;
}

// A league contract names the club the person plays for beside the league
// body that employs him.
bool plays_for_club_under(const CONTRACT& contract, const TEAM_CONTAINER* container)
{
    if (!container || contract.get_contract_type() != LEAGUE_CONTRACT_TYPE)
        return false;
    const auto* league_contract = dynamic_cast<const LEAGUE_CONTRACT*>(&contract);
    return league_contract && static_cast<const TEAM_CONTAINER*>(league_contract->get_playing_club()) == container;
}

bool is_with_side_of(const CONTRACT& contract, const TEAM_CONTAINER* container)
{
    return container && (contract.get_team_container() == container || plays_for_club_under(contract, container));
}

// The staff lists hold their people as references; searched by identity.
template <typename LIST>
int32_t find_in(const LIST& list, const PERSON* person)
{
    for (int32_t i = 0; i < int32_t(list.get_count()); ++i)
        if (list.element(decltype(list.get_count())(i)).get() == person)
            return i;
    return -1;
}

template <typename LIST>
void add_unless_present(LIST& list, PERSON* person)
{
    if (find_in(list, person) < 0)
        list.add(STORED_REFERENCE(person));
}

template <typename LIST>
bool remove_if_present(LIST& list, const PERSON* person)
{
    const int32_t index = find_in(list, person);
    if (index < 0)
        return false;
    list.remove(decltype(list.get_count())(index), /*delete_removed=*/false, /*keep_order=*/true);
    return true;
}

// A person leaving a job is taken off the first team's list of it, or, when
// he is not on it, off the list of the team he plays in.
template <typename LIST_OF>
void remove_from_team_list(TEAM& first_team, TEAM* players_team, const PERSON& person, LIST_OF list_of)
{
    if (!remove_if_present(list_of(first_team), &person) && players_team)
        remove_if_present(list_of(*players_team), &person);
}

bool is_coaching_job(uint8_t job)
{
    return job_is_coach(job) || job_is_assistant_manager(job);
}

// Brings the club's staff, physio, scout and player lists in line with a
// change of the person's job at the club.
void update_club_lists(PERSON& person, CLUB& club, uint8_t old_job, uint8_t new_job)
{
    TEAM* first_team = club.get_team(0);
    if (!first_team)
        return;
    TEAM* players_team = person.is_player() ? club.find_team_of_player(&person, /*use_person_link=*/false) : nullptr;
    const bool as_staff = person.as_non_player() != nullptr;
    const bool as_player = person.as_player() != nullptr;

    const bool was_coaching = is_coaching_job(old_job);
    const bool is_coaching = is_coaching_job(new_job);
    if (is_coaching && !was_coaching && as_staff) {
        // A player-coach works with the side he plays in; when no side
        // holds him yet, the first team takes him.
        TEAM* team = job_is_player(new_job) && players_team ? players_team : first_team;
        add_unless_present(team->get_staff(), &person);
    } else if (was_coaching && !is_coaching) {
        remove_from_team_list(
            *first_team, players_team, person, [](TEAM& team) -> auto& { return team.get_staff(); });
    }

    const bool was_physio = job_is_physio(old_job);
    const bool is_physio = job_is_physio(new_job);
    if (is_physio && !was_physio && as_staff) {
        add_unless_present(first_team->get_physiotherapists(), &person);
    } else if (was_physio && !is_physio) {
        remove_from_team_list(
            *first_team, players_team, person, [](TEAM& team) -> auto& { return team.get_physiotherapists(); });
    }

    const bool was_scout = job_is_scout(old_job);
    const bool is_scout = job_is_scout(new_job);
    if (is_scout && !was_scout && as_staff)
        add_unless_present(club.get_scouts(), &person);
    else if (was_scout && !is_scout)
        remove_if_present(club.get_scouts(), &person);

    const bool was_playing = job_is_player(old_job);
    const bool is_playing = job_is_player(new_job);
    if (is_playing && !was_playing && as_player) {
        add_unless_present(first_team->get_players(), &person);
    } else if (was_playing && !is_playing) {
        remove_from_team_list(
            *first_team, players_team, person, [](TEAM& team) -> auto& { return team.get_players(); });
    }
}

} // namespace

CONTRACT* ACTUAL_PERSON::get_league_contract() const
{
    for (CONTRACT* contract : contracts)
        if (contract->get_contract_type() == LEAGUE_CONTRACT_TYPE)
            return contract;
    return nullptr;
}

CONTRACT* ACTUAL_PERSON::get_current_contract() const
{
    const TEAM_BASE* team = get_club_team();
    const TEAM_CONTAINER* club_team_owner = owner_of(team);
    for (CONTRACT* contract : contracts) {
        const TEAM_CONTAINER* container = contract->get_team_container();
        if (!container || !container->is_club())
            continue;
        const int8_t type = contract->get_contract_type();
        if (type != FULL_CONTRACT_TYPE && type != LEAGUE_CONTRACT_TYPE)
            continue;
        // A flagged contract is the current one only while the person's
        // club team belongs to its club (or he has no club team).
        if (!contract->get_flags_bit0() || !team || club_team_owner == container)
            return contract;
    }
    return nullptr;
}

CONTRACT* ACTUAL_PERSON::get_loan_or_trial_contract() const
{
    for (size_t i = contracts.size(); i-- > 0;) {
        const int8_t type = contracts[i]->get_contract_type();
        if (type == LOAN_CONTRACT_TYPE || type == TRIAL_CONTRACT_TYPE)
            return contracts[i];
    }
    return nullptr;
}

CONTRACT* ACTUAL_PERSON::get_contract_with(const TEAM_BASE* team) const
{
    const TEAM_CONTAINER* container = owner_of(team);
    if (!container)
        return nullptr;
    for (CONTRACT* contract : contracts)
        if (is_with_side_of(*contract, container))
            return contract;
    return nullptr;
}

CLUB* ACTUAL_PERSON::get_contract_club() const
{
    if (const CONTRACT* contract = get_current_contract())
        return dynamic_cast<CLUB*>(contract->get_team_container());
    if (!contracts.empty())
        return nullptr;
    return dynamic_cast<CLUB*>(owner_of(get_club_team()));
}

TEAM_BASE* ACTUAL_PERSON::get_contract_team() const
{
    if (const CONTRACT* contract = get_current_contract()) {
        const TEAM_CONTAINER* container = contract->get_team_container();
        return container ? container->get_team(0) : nullptr;
    }
    return contracts.empty() ? get_club_team() : nullptr;
}

int32_t ACTUAL_PERSON::get_squad_status_with(const TEAM_BASE* team) const
{
    const CONTRACT* contract = get_contract_with(team);
    return contract ? int32_t(contract->get_squad_status()) : NO_SQUAD_STATUS_WITH_TEAM;
}

void ACTUAL_PERSON::remove_contract(CONTRACT* contract)
{
    const auto found = std::find(contracts.begin(), contracts.end(), contract);
    if (found == contracts.end())
        return;
    contracts.erase(found);
    delete contract;
}

CONTRACT_OFFER* ACTUAL_PERSON::find_contract_offer(const TEAM_BASE* team, bool only_first_byte_one) const
{
    const TEAM_CONTAINER* container = owner_of(team);
    for (auto* node = contract_offers.get_first(); node; node = node->next) {
        CONTRACT_OFFER* offer = node->item;
        if (only_first_byte_one && offer->first_byte != 1)
            continue;
        const CONTRACT* contract = offer->get_contract();
        if (contract && is_with_side_of(*contract, container))
            return offer;
    }
    return nullptr;
}

bool ACTUAL_PERSON::remove_contract_offer(CONTRACT_OFFER* offer)
{
    if (!offer)
        return false;
    const CONTRACT_OFFER& key = *offer;
    return contract_offers.remove_matching([&key](const CONTRACT_OFFER& held) {
        if (&held == &key)
            return true;
        // A copy matches when every field equals the held offer's, its
        // contract and budget list being the same objects.
        return held.get_contract() == key.get_contract() && held.get_budget_list() == key.get_budget_list()
            && held.first_byte == key.first_byte && held.second_byte == key.second_byte
            && held.first_value == key.first_value && held.second_value == key.second_value
            && held.runtime_value == key.runtime_value
            && std::equal(std::begin(held.runtime_counters), std::end(held.runtime_counters),
                std::begin(key.runtime_counters))
            && held.third_byte == key.third_byte
            && std::equal(std::begin(held.six_values), std::end(held.six_values), std::begin(key.six_values))
            && held.amount_value == key.amount_value && held.amount_flag == key.amount_flag
            && held.offer_date == key.offer_date && held.last_word == key.last_word;
    });
}

void ACTUAL_PERSON::remove_contract_offer_for(const TEAM_BASE* team)
{
    const TEAM_CONTAINER* container = owner_of(team);
    if (!container)
        return;
    contract_offers.remove_matching([container](const CONTRACT_OFFER& offer) {
        return offer.get_contract() && offer.get_contract()->get_team_container() == container;
    });
}

bool ACTUAL_PERSON::replace_contract(CONTRACT* new_contract, CONTRACT* old_contract)
{
    if (!new_contract)
        return false;
    // A contract the person holds already cannot replace itself (it would
    // be deleted as the one it replaces).
    if (std::find(contracts.begin(), contracts.end(), new_contract) != contracts.end())
        return false;
    new_contract->set_person(this);
    uint8_t old_job = 0;
    TEAM_CONTAINER* container = new_contract->get_team_container();

    bool replaced = false;
    for (CONTRACT*& held : contracts) {
        if (held != old_contract && held->get_team_container() != container)
            continue;
        CONTRACT* previous = held;
        old_job = previous->get_job();
        if (container && container->is_club())
            if (CLUB_FINANCE_BASE* finance = static_cast<CLUB*>(container)->get_finance())
                finance->add_to_wage_bill(new_contract->weekly_wage - previous->weekly_wage);
        new_contract->copy_status_from(*previous);
        if (new_contract->get_contract_type() != LOAN_CONTRACT_TYPE)
            if (ACTUAL_PLAYER* player = as_actual_player()) {
                const int32_t rating = std::clamp<int32_t>(
                    calculate_new_contract_rating(*player, previous, new_contract), -100, 100);
                new_contract->rating_byte = uint8_t(int8_t(rating));
            }
        held = new_contract;
        delete previous;
        replaced = true;
        break;
    }
    // The person owns the new contract whatever happens: one that replaced
    // nothing is kept beside the others rather than left to leak.
    if (!replaced && !add_owned_entry(new_contract))
        return false;

    uint8_t new_job = new_contract->get_job();
    if (new_job == old_job)
        return replaced;
    if (job_is_player(new_job) && !is_player()) {
        job_remove_role(new_job, JOB_PLAYER);
        new_contract->set_job(new_job);
    }
    if (container && container->get_team_count() > 0 && container->get_team(0) && container->is_club())
        update_club_lists(*this, *static_cast<CLUB*>(container), old_job, new_job);
    if (get_club_team() && owner_of(get_club_team()) == container)
        set_club_job(new_job);
    return replaced;
}

int32_t ACTUAL_PERSON::get_weekly_wage_paid_by(const TEAM_CONTAINER* club) const
{
    int32_t wage = 0;
    if (const CONTRACT* loan = get_loan_or_trial_contract())
        wage = loan->get_team_container() == club ? loan->weekly_wage : -loan->weekly_wage;
    if (const CONTRACT* current = get_current_contract())
        if (current->get_team_container() == club)
            wage += current->weekly_wage;
    return wage > 0 ? wage : 0;
}
