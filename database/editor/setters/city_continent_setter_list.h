#pragma once
#include "database/editor/forward.h"

// The setters of a city (the city detail page) and of a continent (the
// continent detail page).
//
// Field rows: SETTER(name, record class, reach, get, set, kind, clamp,
// unchanged, undo), the arguments of DEFINE_FIELD_SETTER (field_setter.h).
//
// Real fields are compared as the double entered against the stored
// single-precision value widened, and stored rounded: an entry that only
// rounds to the stored value (0.1) still makes a step. Bytes and 16-bit
// fields keep the low bits of the value. The gender bytes beside the
// names are not touched.
// The names of a city and of a continent in every language at once are
// written by hand (city_continent_setters.cpp).
#define CITY_CONTINENT_SETTER_LIST(SETTER) \
    SETTER(city_language_names) SETTER(continent_language_names) CITY_CONTINENT_FIELD_ROWS(SETTER)

#define CITY_CONTINENT_FIELD_ROWS(SETTER) \
    SETTER(city_name, CITY, &record, holder.get_name(), holder.set_name(value), STRING_KIND, NO_CLAMP, \
        UNCHANGED_TRUE, UNDO_YES) \
    SETTER(city_latitude, CITY, &record, double(holder.get_latitude()), holder.set_latitude(float(value)), \
        REAL_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(city_longitude, CITY, &record, double(holder.get_longitude()), holder.set_longitude(float(value)), \
        REAL_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(city_attraction, CITY, &record, holder.get_attraction(), holder.set_attraction(value), SIGNED_8_KIND, \
        NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(city_inhabitants, CITY, &record, holder.get_inhabitants(), holder.set_inhabitants(value), \
        SIGNED_8_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(city_citizen_name, CITY, &record, holder.get_citizen_name(), holder.set_citizen_name(value), \
        STRING_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(city_altitude, CITY, &record, holder.get_altitude(), holder.set_altitude(value), SIGNED_16_KIND, \
        NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    /* City references: a table index, -1 for none. */ \
    SETTER(city_nation, CITY, &record, holder.get_nation(), holder.set_nation(value), NATION_TABLE_REFERENCE, \
        NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(city_language, CITY, &record, holder.get_local_language(), holder.set_local_language(value), \
        LANGUAGE_REFERENCE, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(city_weather, CITY, &record, holder.get_weather(), holder.set_weather(value), WEATHER_REFERENCE, \
        NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    /* Continents. */ \
    SETTER(continent_name, CONTINENT, &record, holder.get_name(), holder.set_name(value), STRING_KIND, NO_CLAMP, \
        UNCHANGED_TRUE, UNDO_YES) \
    SETTER(continent_three_letter_name, CONTINENT, &record, holder.get_three_letter_name(), \
        holder.set_three_letter_name(value), STRING_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(continent_continentality, CONTINENT, &record, holder.get_continentality(), \
        holder.set_continentality(value), STRING_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(continent_federation_name, CONTINENT, &record, holder.get_federation_name(), \
        holder.set_federation_name(value), STRING_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(continent_federation_short_name, CONTINENT, &record, holder.get_federation_short_name(), \
        holder.set_federation_short_name(value), STRING_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(continent_regional_strength, CONTINENT, &record, double(holder.get_regional_strength()), \
        holder.set_regional_strength(float(value)), REAL_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES)

CITY_CONTINENT_SETTER_LIST(TQ_DECLARE_FIELD_SETTER)
