#include "database/code/records/clubs/stadium.h"
#include "database/code/records/stored_fields.h"

#include "database/code/records/world/city.h"
#include "database/code/database.h"
#include "database/code/database_table.h"
#include "database/code/record_types.h"
#include "tqos/system/stream.h"

#include <algorithm>
#include <cstdint>

template <typename FIELDS>
bool STADIUM::transfer_fields(FIELDS& fields)
{
    const bool server_part = !fields.is_server_file()
        || (fields(capacity) && fields(seating_capacity) && fields(expansion_capacity) && fields(facility_flags)
            && fields(owner) && fields(decay) && fields(used_capacity) && fields(pitch_length)
            && fields(pitch_width) && fields(pitch_type) && fields(state) && fields(preserved_byte)
            && fields(international_use)
            && fields.since(UNDER21_USE_VERSION, under21_international_use, under21_international_use));
    return server_part && fields(name_gender) && fields(city) && fields(nearby_stadium);
}

template class LISTED_RECORD<STADIUM>;

int32_t STADIUM::lowest_capacity(int32_t seating_capacity)
{
    // Capacity and seats together, halves cut upward: with seats of at
    // least half the least ground, a capacity of that half, the seats cut
    // to it, makes the least ground too.
    const int32_t half = (MINIMUM_CAPACITY + 1) / 2;
    if (seating_capacity >= half)
        return half;
    return int32_t(std::max<int64_t>(int64_t(MINIMUM_CAPACITY) - seating_capacity, seating_capacity));
}

void STADIUM::finish_reading(const RECORD_READER& reader)
{
    // A ground never holds fewer than it seats, and none is smaller than
    // the game's least ground.
    if (reader.is_server_file()) {
        if (capacity < seating_capacity)
            capacity = seating_capacity;
        if (int64_t(capacity) + seating_capacity < MINIMUM_CAPACITY)
            capacity = MINIMUM_CAPACITY;
    }
}

bool STADIUM::link_references(const RECORD_LINKER& linker, RECORD_PARTS)
{
    DATABASE* const database = linker.database();
    const bool server = linker.is_server_file();
    if (!database)
        return true;
    link_world_reference(city, database, database->get_city_table());
    link_world_reference(nearby_stadium, database, database->get_stadium_table());
    // The client file carries no owner.
    if (server)
        link_world_reference(owner, database, database->get_club_table());
    return true;
}

DATABASE_RECORD* STADIUM::get_nation() const
{
    const CITY* stadium_city = get_city();
    return stadium_city ? stadium_city->get_nation() : nullptr;
}

CITY* STADIUM::get_city() const
{
    return static_cast<CITY*>(city.get());
}

void STADIUM::set_city(CITY* new_city)
{
    city.set(new_city);
}

STADIUM* STADIUM::get_nearby_stadium() const
{
    return static_cast<STADIUM*>(nearby_stadium.get());
}

// [SECTION] STADIUM_LANG

template class LISTED_LANGUAGE_ENTRY<STADIUM_LANG, STADIUM, NAME_LANGUAGE_ENTRY>;
