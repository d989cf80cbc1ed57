/*
 * Lists a city's stored fields once for both reading and writing, then resolves its references to
 * other records. Reading must come before linking, which looks up the nation, weather and local
 * language that the list took in. Linking also adds the city to its nation's count.
 */
#include "database/code/records/world/city.h"
#include "database/code/records/stored_fields.h"

#include "database/code/database.h"
#include "database/code/database_table.h"
#include "database/code/records/world/language.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/record_types.h"
#include "database/code/records/world/weather.h"
#include "tqos/system/stream.h"

template <typename FIELDS>
bool CITY::transfer_fields(FIELDS& fields)
{
    // This order is the file's layout, so moving a field breaks existing files. Files before
    // INHABITANTS_VERSION leave inhabitants as it was, since it is assigned to itself; those
    // before LOCAL_LANGUAGE_VERSION set local_language to NONE.
    return fields(name_gender) && fields(latitude) && fields(longitude) && fields(attraction) && fields(nation)
        && fields(weather) && fields(citizen_name) && fields(citizen_name_gender) && fields(altitude)
        && fields.since(INHABITANTS_VERSION, inhabitants, inhabitants)
        && fields.since(LOCAL_LANGUAGE_VERSION, local_language, STORED_REFERENCE::unread(STORED_REFERENCE::NONE));
}

template class LISTED_RECORD<CITY>;

bool CITY::link_references(const RECORD_LINKER& linker, RECORD_PARTS)
{
    // Answers true even when there is no database or the nation is not found.
    return linker.link_in_database([&](DATABASE* database) {
        // Must be asked before the next call links the nation, or no city would be counted.
        const bool nation_was_linked = nation.is_linked();
        link_world_reference(nation, database, database->get_nation_table());
        // Linking happens once per load, so each city counts itself once.
        if (!nation_was_linked && nation.get())
            static_cast<NATION*>(nation.get())->count_city();
        link_world_reference(weather, database, database->get_weather_table());
        link_world_reference(local_language, database, database->get_language_table());
    });
}

WEATHER* CITY::get_weather() const
{
    // The cast relies on this reference being linked only against the weather table or set from a
    // WEATHER.
    return static_cast<WEATHER*>(weather.get());
}

void CITY::set_weather(WEATHER* new_weather)
{
    weather.set(new_weather);
}

LANGUAGE* CITY::get_local_language() const
{
    return static_cast<LANGUAGE*>(local_language.get());
}

void CITY::set_local_language(LANGUAGE* language)
{
    local_language.set(language);
}

// [SECTION] CITY_LANG

template class LISTED_LANGUAGE_ENTRY<CITY_LANG, CITY, NAME_LANGUAGE_ENTRY>;
