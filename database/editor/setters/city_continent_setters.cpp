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

CITY_CONTINENT_FIELD_ROWS(DEFINE_FIELD_SETTER)

// The city's name and citizen name in every language, as one list
// (capture_language_names): each reply of the language editor is one step.
DEFINE_LANGUAGE_NAMES_SETTER(city_language_names, CITY_LANGUAGE_NAMES)

// The continent's five names in every language at once, one step a reply.
DEFINE_LANGUAGE_NAMES_SETTER(continent_language_names, CONTINENT_LANGUAGE_NAMES)
