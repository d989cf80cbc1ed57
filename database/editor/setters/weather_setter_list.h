#pragma once
#include "database/editor/forward.h"

// The setters of a weather pattern (the weather detail page, one tab per
// season).
//
// Field rows: SETTER(name, record class, reach, get, set, kind, clamp,
// unchanged, undo), the arguments of DEFINE_FIELD_SETTER (field_setter.h).
//
// Season rows: SETTER(name, field of WEATHER_SEASON). One setter serves the
// field in all four seasons; the season travels in the value: bits 16 to
// 23, read as a signed byte, are the season index and the low bits the
// number (the page packs its typed number OR (season << 16)). Written out
// in weather_setters.cpp: never compared, every call records a step.
#define WEATHER_SETTER_LIST(SETTER) \
    WEATHER_FIELD_ROWS(SETTER) \
    WEATHER_SEASON_ROWS(SETTER)

#define WEATHER_FIELD_ROWS(SETTER) \
    SETTER(weather_name, WEATHER, &record, holder.get_name(), holder.set_name(value), STRING_KIND, NO_CLAMP, \
        UNCHANGED_TRUE, UNDO_YES)

#define WEATHER_SEASON_ROWS(SETTER) \
    SETTER(weather_sday, sday) \
    SETTER(weather_calm, calm) \
    SETTER(weather_breezy, breezy) \
    SETTER(weather_gusty, gusty) \
    SETTER(weather_strong, strong) \
    SETTER(weather_gale, gale) \
    SETTER(weather_dry, dry) \
    SETTER(weather_wet, wet) \
    SETTER(weather_drizzle, drizzle) \
    SETTER(weather_showers, showers) \
    SETTER(weather_downpour, downpour) \
    SETTER(weather_freezing, freezing) \
    SETTER(weather_cold, cold) \
    SETTER(weather_mild, mild) \
    SETTER(weather_fine, fine) \
    SETTER(weather_warm, warm) \
    SETTER(weather_hot, hot) \
    SETTER(weather_very_hot, very_hot)

WEATHER_SETTER_LIST(TQ_DECLARE_FIELD_SETTER)
