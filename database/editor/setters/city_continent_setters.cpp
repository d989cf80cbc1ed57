#include "database/editor/setters/city_continent_setter_list.h"

#include "database/code/city.h"
#include "database/code/continent.h"
#include "database/code/language.h"
#include "database/code/weather.h"
#include "database/editor/field_setter.h"

using NATION_TABLE_REFERENCE = RECORD_KIND<DATABASE_RECORD, RECORD_TYPE_NATION>;
using LANGUAGE_REFERENCE = RECORD_KIND<LANGUAGE, RECORD_TYPE_LANGUAGE>;
using WEATHER_REFERENCE = RECORD_KIND<WEATHER, RECORD_TYPE_WEATHER>;

#define CITY_CONTINENT_DEFINE(NAME, ...) DEFINE_FIELD_SETTER(NAME, __VA_ARGS__)
CITY_CONTINENT_FIELD_ROWS(CITY_CONTINENT_DEFINE)
#undef CITY_CONTINENT_DEFINE
