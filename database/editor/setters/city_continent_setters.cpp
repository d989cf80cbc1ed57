#include "database/editor/setters/city_continent_setter_list.h"

#include "database/code/records/world/city.h"
#include "database/code/records/world/continent.h"
#include "database/code/records/world/language.h"
#include "database/code/records/world/weather.h"
#include "database/editor/field_setter.h"
#include "database/editor/language_names.h"

using NATION_TABLE_REFERENCE = RECORD_KIND<DATABASE_RECORD, RECORD_TYPE_NATION>;
using LANGUAGE_REFERENCE = RECORD_KIND<LANGUAGE, RECORD_TYPE_LANGUAGE>;
using WEATHER_REFERENCE = RECORD_KIND<WEATHER, RECORD_TYPE_WEATHER>;

#define CITY_CONTINENT_DEFINE(NAME, ...) DEFINE_FIELD_SETTER(NAME, __VA_ARGS__)
CITY_CONTINENT_FIELD_ROWS(CITY_CONTINENT_DEFINE)
#undef CITY_CONTINENT_DEFINE

// The city's name and citizen name in every language, as one list
// (capture_language_names): each reply of the language editor is one step.
bool DATABASE_EDITOR::set_city_language_names(DATABASE_RECORD* record, TYPED_VALUE* value, bool record_undo)
{
    return store_language_names(
        *this, &DATABASE_EDITOR::set_city_language_names, record, value, record_undo, CITY_LANGUAGE_NAMES);
}

// The continent's five names in every language at once, one step a reply.
bool DATABASE_EDITOR::set_continent_language_names(DATABASE_RECORD* record, TYPED_VALUE* value, bool record_undo)
{
    return store_language_names(*this, &DATABASE_EDITOR::set_continent_language_names, record, value, record_undo,
        CONTINENT_LANGUAGE_NAMES);
}
