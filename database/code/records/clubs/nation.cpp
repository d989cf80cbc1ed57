#include "database/code/records/clubs/nation.h"
#include "database/code/records/stored_fields.h"

#include "database/code/records/world/city.h"
#include "database/code/records/clubs/club.h"
#include "database/code/records/clubs/nation_rules.h"
#include "database/code/records/clubs/nation_staff.h"
#include "database/code/records/world/continent.h"
#include "database/code/database.h"
#include "database/code/database_table.h"
#include "database/code/records/world/language.h"
#include "database/code/record_types.h"
#include "database/code/records/world/region.h"
#include "database/code/records/clubs/stadium.h"
#include "database/code/records/clubs/transfer_term_list.h"
#include "database/code/records/stored_field_repairs.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/random.h"
#include "tqos/system/stream.h"

#include <cstring>

// [SECTION] Entries of the nation's lists

template <typename FIELDS>
bool PLAYER_ID_LIST::transfer_fields(FIELDS& fields)
{
    return fields(value)
        && fields.template list<uint8_t>(ids, 127, [](auto& id_fields, int32_t& id) { return id_fields(id); });
}

FUTURE_REGEN::FUTURE_REGEN(const STRING& first, const STRING& common, const STRING& second,
    const TQ_SHORT_DATE& date_of_birth, const DATABASE_RECORD* club)
    : first_name(first)
    , second_name(second)
    , common_name(common)
    , birth_day(uint16_t(date_of_birth.day_of_month()))
    , birth_month(uint8_t(date_of_birth.month()))
    , age_in_2004(age_in_2004_of(date_of_birth))
    , favourite_club_id(club ? uint32_t(club->get_unique_id()) : 0xFFFFFFFF)
{
}

uint8_t FUTURE_REGEN::age_in_2004_of(const TQ_SHORT_DATE& date_of_birth)
{
    static const TQ_SHORT_DATE REFERENCE_DATE(1, 7, 2004, 0);
    int32_t age = int32_t(REFERENCE_DATE.get_year()) - int32_t(date_of_birth.get_year());
    if (date_of_birth.get_day_of_year() > REFERENCE_DATE.get_day_of_year())
        --age;
    if (age < 0)
        return 0;
    return age > 255 ? uint8_t(255) : uint8_t(age);
}

// Older files kept no age; the game's own rule picks one.
template <typename FIELDS>
bool FUTURE_REGEN::transfer_fields(FIELDS& fields)
{
    return fields(first_name) && fields(second_name) && fields(common_name) && fields(birth_day)
        && fields(birth_month) && fields(favourite_club_id)
        && since_made(fields, FIRST_VERSION_WITH_AGE, age_in_2004,
            [] { return uint8_t(20 + get_global_random().random(15)); });
}

// [SECTION] Construction

NATION::NATION() : LISTED_RECORD(CONTAINER_KIND_NATION) { }

DATABASE_RECORD* NATION::get_geographic_parent(uint32_t) const
{
    return continent.get();
}

void NATION::add_related_references(TYPED_LIST& list) const
{
    const DATABASE* database = get_database();
    const DATABASE_TABLE<NATION>* table = database ? database->get_nation_table() : nullptr;
    if (!table)
        return;
    for (int32_t i = 0; i < table->get_count(); ++i) {
        const NATION* nation = table->get(i);
        if (!nation || nation->continent.get() != continent.get())
            continue;
        list.add_value(nation->get_reference_value());
    }
}

bool NATION::omits_related_items() const
{
    return true;
}

// [SECTION] Reading, linking, writing

// The counts are held to what the lists' index types can count; a
// nation drops a transfer term it cannot read and goes on with the next.
template <typename FIELDS>
bool NATION::transfer_server_fields(FIELDS& fields)
{
    constexpr int32_t MOST_LARGE = 32767;
    const auto value = [](auto& entry_fields, auto& entry) { return entry_fields(entry); };
    const auto regen = [](auto& regen_fields, FUTURE_REGEN& entry) { return regen_fields(entry); };
    return fields(club_count) && fields(staff_count) && fields(preserved_server_long_1)
        && fields.since(FIRST_VERSION_WITH_CITY_COUNT, city_count, 0u) && fields(preserved_server_long_2)
        && fields(preserved_server_long_3) && fields(preserved_server_short_1) && fields(fifa_ranking_points)
        && fields(national_stadium) && dropped_field(fields, uint8_t(255)) && fields(preserved_server_value)
        && fields(preserved_server_short_2) && fields(preserved_server_longs) && fields(preserved_server_byte_1)
        && fields(preserved_server_byte_2) && fields(supd_value) && fields(flags)
        && fields.template list<uint8_t>(recent_values, 255, value, MENDED_VALUE::CONTAINER_LIST_OVERFLOW)
        && fields.template owned_list<uint8_t>(fifa_ranking_match_points, 127,
            [](auto& entry_fields, NATION_FIFA_RANKING_MATCH_POINTS& entry) {
                return entry_fields(entry.first_byte) && entry_fields(entry.second_byte) && entry_fields(entry.points);
            })
        && fields.template list<uint8_t>(uefa_coefficients, 255, value) && after_reading(fields, [&] {
               // Only the last seasons count, and a save writes those alone.
               if (uefa_coefficients.get_count() <= COEFFICIENT_SEASONS)
                   return;
               if constexpr (FIELDS::READING)
                   note_mended_value(fields.database(), MENDED_VALUE::CONTAINER_LIST_OVERFLOW);
               uefa_coefficients.remove_range(0, uint8_t(uefa_coefficients.get_count() - COEFFICIENT_SEASONS - 1),
                   /*delete_removed=*/true);
           })
        && fields.template list<uint16_t>(manager_player_indices, MOST_LARGE, value) && fields(player_lists)
        && transfer_term_list(fields, transfer_infos, UNREADABLE_TERM::IS_DROPPED)
        && (!fields.has(FIRST_VERSION_WITH_PRESERVED_IDS)
            || fields.template list<uint16_t>(preserved_id_list, MOST_LARGE, value))
        && (!fields.has(FIRST_VERSION_WITH_FUTURE_REGENS)
            || fields.template owned_list<uint16_t>(future_regens, MOST_LARGE, regen))
        && (!fields.has(FIRST_VERSION_WITH_OLDER_FUTURE_REGENS)
            || fields.template owned_list<uint16_t>(older_future_regens, MOST_LARGE, regen))
        && (!fields.has(FIRST_VERSION_WITH_WORLDCLASS_PLAYERS)
            || fields.template list<uint16_t>(worldclass_players, MOST_LARGE,
                [](auto& player_fields, NATION_WORLDCLASS_PLAYER& player) {
                    return player_fields(player.person) && player_fields(player.value);
                }));
}

template <typename FIELDS>
bool NATION::transfer_fields(FIELDS& fields)
{
    return (!fields.is_server_file() || transfer_server_fields(fields)) && fields(reputation) && fields(preserved_byte_1) && fields(development_state) && fields(group_membership)
        && fields(importance) && fields(league_standard) && fields(preserved_byte_2) && fields(economic_factor)
        && fields(youth_generation) && fields(continent) && fields(region) && fields(capital)
        && fields.template list<uint8_t>(languages, 255, [](auto& entry_fields, NATION_LANGUAGE& entry) {
               return entry_fields(entry.language) && entry_fields(entry.level);
           });
}

template class LISTED_RECORD<NATION, TEAM_CONTAINER, CLASS_BYTE_RULE::ALWAYS_WRITTEN>;

bool NATION::read_from_database(RECORD_READER& reader, RECORD_PARTS parts)
{
    if (!LISTED_RECORD::read_from_database(reader, parts))
        return false;
    cities_counted = false;
    city_count_read = city_count;
    return true;
}

bool NATION::link_references(const RECORD_LINKER& linker, RECORD_PARTS)
{
    DATABASE* const database = linker.database();
    const bool server = linker.is_server_file();
    if (!database)
        return true;
    link_world_reference(continent, database, database->get_continent_table());
    link_world_reference(region, database, database->get_region_table());
    link_world_reference(capital, database, database->get_city_table());
    for (int32_t i = 0; i < languages.get_count(); ++i)
        link_world_reference(languages.element(uint8_t(i)).language, database, database->get_language_table());
    if (server) {
        link_world_reference(national_stadium, database, database->get_stadium_table());
        for (int32_t i = 0; i < worldclass_players.get_count(); ++i)
            link_people_reference(worldclass_players.element(int16_t(i)).person, database, database->get_person_table());
        link_transfer_terms(transfer_infos, database);
    }
    return TEAM_CONTAINER::link_references(linker, RECORD_PARTS::OWN);
}

// [SECTION] Properties and text

bool NATION::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    COLOUR colour;
    switch (code) {
    case four_char_code("TC3n"): value = TYPED_VALUE(three_letter_name); return true;
    case four_char_code("TCnm"): value = TYPED_VALUE(nationality_name); return true;
    case four_char_code("Nnat"): value = TYPED_VALUE(int32_t(table_index)); return true;
    case four_char_code("bkcl"):
        value = TYPED_VALUE(get_kit_second_colour(colour, 0, /*for_match=*/false));
        return true;
    case four_char_code("fcol"):
        value = TYPED_VALUE(get_kit_first_colour(colour, 0, /*for_match=*/false));
        return true;
    case four_char_code("Nnam"): return true;
    }
    return false;
}

uint8_t NATION::render_text(STRING& out, const char* option) const
{
    const char* words = option ? option : "";
    if (std::strstr(words, "3letter")) {
        out = three_letter_name;
        return 0;
    }
    if (const char* found = std::strstr(words, "nationality")) {
        const char digit = found[std::strlen("nationality")];
        const int32_t form = digit >= '1' && digit <= '6' ? digit - '1' : -1;
        if (form >= 0 && size_t(form) < nationality_forms.size())
            out = nationality_forms[size_t(form)];
        else
            out = nationality_name;
        return 0;
    }
    if (std::strstr(words, "path")) {
        STRING text;
        render_text(text, "");
        out = text.without_accents();
        return 0;
    }
    return TEAM_CONTAINER::render_text(out, option);
}

// [SECTION] The container operations

bool NATION::add_person(PERSON* person, uint8_t job, TEAM_BASE* team, const TQ_SHORT_DATE* date, uint8_t mode, bool)
{
    return add_person_to_nation(*this, person, job, team, date, mode);
}

bool NATION::remove_person(PERSON* person, uint8_t job, TEAM_BASE* team, bool, bool)
{
    return remove_person_from_nation(*this, person, job, team);
}

bool NATION::is_club() const
{
    return false;
}

int32_t NATION::get_inherited_value() const
{
    const DATABASE* database = get_database();
    if (!database || !database->get_full_data_flag())
        return 0;
    const CONTINENT* own = get_continent();
    if (!own) {
        const DATABASE_TABLE<CONTINENT>* table = database->get_continent_table();
        own = table ? table->find(DEFAULT_CONTINENT_ID) : nullptr;
    }
    return own ? int32_t(own->get_inherited_value()) : 0;
}

// [SECTION] Queries

uint8_t NATION::get_youth_generation() const
{
    return youth_generation != 0 ? youth_generation : default_youth_generation(get_unique_id());
}

CONTINENT* NATION::get_continent() const
{
    return record_as<CONTINENT>(continent.get());
}

REGION* NATION::get_region() const
{
    return record_as<REGION>(region.get());
}

CITY* NATION::get_capital() const
{
    return record_as<CITY>(capital.get());
}

STADIUM* NATION::get_national_stadium() const
{
    return record_as<STADIUM>(national_stadium.get());
}

LANGUAGE* NATION::get_language(int32_t index) const
{
    if (index < 0 || index >= languages.get_count())
        return nullptr;
    return record_as<LANGUAGE>(languages.element(uint8_t(index)).language.get());
}

uint8_t NATION::get_language_level(int32_t index) const
{
    if (index < 0 || index >= languages.get_count())
        return 0;
    return languages.element(uint8_t(index)).level;
}

// Appends the records of `table` that name `nation` as theirs; answers how
// many.
template <typename RECORD>
static int32_t collect_records_of(
    const NATION* nation, const DATABASE_TABLE<RECORD>* table, ARRAY<RECORD*, int32_t>& records)
{
    if (!table)
        return 0;
    const int32_t before = records.get_count();
    for (int32_t i = 0; i < table->get_count(); ++i) {
        RECORD* record = table->get(i);
        if (record && record->get_nation() == nation)
            records.add(record);
    }
    return records.get_count() - before;
}

int32_t NATION::collect_clubs(ARRAY<CLUB*, int32_t>& clubs) const
{
    const DATABASE* database = get_database();
    return collect_records_of(this, database ? database->get_club_table() : nullptr, clubs);
}

int32_t NATION::collect_cities(ARRAY<CITY*, int32_t>& cities) const
{
    const DATABASE* database = get_database();
    return collect_records_of(this, database ? database->get_city_table() : nullptr, cities);
}

void NATION::count_city()
{
    // The first city of a load starts the count afresh: the number read is
    // the count of the last save, and adding to it would grow the count on
    // every load and save.
    if (!cities_counted) {
        city_count = 0;
        cities_counted = true;
    }
    ++city_count;
}

void NATION::settle_city_count(uint32_t cities)
{
    if (cities > 0)
        city_count = cities;
    else
        city_count = cities_counted ? 0 : city_count_read;
}

// [SECTION] Changes

void NATION::add_future_regen(FUTURE_REGEN* regen)
{
    if (regen && future_regens.add(regen) < 0)
        delete regen;
}

void NATION::add_older_future_regen(FUTURE_REGEN* regen)
{
    if (regen && older_future_regens.add(regen) < 0)
        delete regen;
}

bool NATION::add_change_file_regen(const STRING& first, const STRING& common, const STRING& second,
    const TQ_SHORT_DATE& date_of_birth, const DATABASE_RECORD* club)
{
    if (first.is_empty() && common.is_empty() && second.is_empty())
        return false;
    FUTURE_REGEN* regen = new FUTURE_REGEN(first, common, second, date_of_birth, club);
    if (2004 - int32_t(date_of_birth.get_year()) > 25)
        add_older_future_regen(regen);
    else
        add_future_regen(regen);
    return true;
}

void NATION::set_fake_national_team(bool on)
{
    if (on)
        flags = uint8_t(flags | FLAG_FAKE_NATIONAL_TEAM);
    else
        flags = uint8_t(flags & ~FLAG_FAKE_NATIONAL_TEAM);
}

TRANSFER_INFO* NATION::find_or_create_transfer_info(uint8_t type, bool create, int32_t key)
{
    return find_or_create_transfer_term(transfer_infos, type, create, key, this);
}

// [SECTION] NATION_LANG

template <typename FIELDS>
bool NATION_LANG::transfer_fields(FIELDS& fields)
{
    return fields(name, &NATION::name) && fields(name_gender, &NATION::name_gender)
        && fields(short_name, &NATION::short_name) && fields(short_name_gender, &NATION::short_name_gender)
        && fields(three_letter_name, &NATION::three_letter_name)
        && fields(nationality_name, &NATION::nationality_name)
        && fields(nationality_forms, &NATION::nationality_forms);
}

bool NATION_LANG::read_from_stream(INPUT_STREAM* stream)
{
    if (!read_entry_fields(*this, stream))
        return false;
    if (name.equals_c_string("Kosovo") && current_language_id(get_database()) == SCG_KOSOVO_LANGUAGE_ID) {
        name = "SCG/Kosovo";
        nationality_name = "SCG/Kosovar";
    }
    return true;
}

bool NATION_LANG::apply_to_database(DATABASE* database) const
{
    const DATABASE_TABLE<NATION>* table = database ? database->get_nation_table() : nullptr;
    NATION* nation = table ? table->find(unique_id) : nullptr;
    if (!nation)
        return true;
    copy_to_record(*this, nation);
    const int32_t language_id = current_language_id(database);
    if (language_id != -1 && language_id != SCG_KOSOVO_LANGUAGE_ID)
        nation->name_copy = nation->name;
    return true;
}

template class LISTED_LANGUAGE_ENTRY<NATION_LANG, NATION>;
