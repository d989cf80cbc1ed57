/*
 * Joins the separate family lists into one X-macro, so code that needs something for every listed
 * setter passes a row macro once and gets one expansion per row. Rows differ in length: a stadium
 * field row carries nine arguments, a hand-written one such as stadium_capacity only its name, so
 * a row macro used here must be variadic. Including a family header can also declare functions, as
 * the stadium one does by expanding its own list at its end.
 */
#pragma once

// Every field setter of the editor, family by family. Each family list
// holds one row per setter, SETTER(name, ...): the name makes
// DATABASE_EDITOR::set_<name>; the rest of the row is read only by the
// family's own definitions.

#include "database/editor/setters/person_detail_setter_list.h"
#include "database/editor/setters/coaching_setter_list.h"
#include "database/editor/setters/non_player_formation_setter_list.h"
#include "database/editor/setters/official_setter_list.h"
#include "database/editor/setters/player_attribute_setter_list.h"
#include "database/editor/setters/position_rating_setter_list.h"
#include "database/editor/setters/contract_setter_list.h"
#include "database/editor/setters/team_setter_list.h"
#include "database/editor/setters/club_setter_list.h"
#include "database/editor/setters/nation_setter_list.h"
#include "database/editor/setters/competition_setter_list.h"
#include "database/editor/setters/stadium_setter_list.h"
#include "database/editor/setters/award_setter_list.h"
#include "database/editor/setters/injury_setter_list.h"
#include "database/editor/setters/media_source_setter_list.h"
#include "database/editor/setters/city_continent_setter_list.h"
#include "database/editor/setters/weather_setter_list.h"
#include "database/editor/setters/currency_language_setter_list.h"
#include "database/editor/setters/starting_data_setter_list.h"
#include "database/editor/setters/playing_history_setter_list.h"
#include "database/editor/setters/record_reference_setter_list.h"
#include "database/editor/setters/person_field_setter_list.h"
#include "database/editor/setters/person_move_setter_list.h"
#include "database/editor/setters/record_operation_setter_list.h"
#include "database/editor/setters/record_holder_setter_list.h"
#include "database/editor/setters/list_value_setter_list.h"
#include "database/editor/setters/history_entry_setter_list.h"

// A new family needs both its include above and a line here; with the include alone, its setters
// are absent from every expansion of this list. Nothing separates the rows, so SETTER must supply
// its own semicolon or comma. Names must be unique across families, since stadium_city, for
// example, becomes set_stadium_city in the one editor class. The last row also ends in a
// backslash, so the blank line after it closes the macro and must stay blank.
#define ALL_FIELD_SETTER_LISTS(SETTER) \
    PERSON_DETAIL_SETTER_LIST(SETTER) \
    COACHING_SETTER_LIST(SETTER) \
    NON_PLAYER_FORMATION_SETTER_LIST(SETTER) \
    OFFICIAL_SETTER_LIST(SETTER) \
    PLAYER_ATTRIBUTE_SETTER_LIST(SETTER) \
    POSITION_RATING_SETTER_LIST(SETTER) \
    CONTRACT_SETTER_LIST(SETTER) \
    TEAM_SETTER_LIST(SETTER) \
    CLUB_SETTER_LIST(SETTER) \
    NATION_SETTER_LIST(SETTER) \
    COMPETITION_SETTER_LIST(SETTER) \
    STADIUM_SETTER_LIST(SETTER) \
    AWARD_SETTER_LIST(SETTER) \
    INJURY_SETTER_LIST(SETTER) \
    MEDIA_SOURCE_SETTER_LIST(SETTER) \
    CITY_CONTINENT_SETTER_LIST(SETTER) \
    WEATHER_SETTER_LIST(SETTER) \
    CURRENCY_LANGUAGE_SETTER_LIST(SETTER) \
    STARTING_DATA_SETTER_LIST(SETTER) \
    PLAYING_HISTORY_SETTER_LIST(SETTER) \
    RECORD_REFERENCE_SETTER_LIST(SETTER) \
    PERSON_FIELD_SETTER_LIST(SETTER) \
    PERSON_MOVE_SETTER_LIST(SETTER) \
    RECORD_OPERATION_SETTER_LIST(SETTER) \
    RECORD_HOLDER_SETTER_LIST(SETTER) \
    LIST_VALUE_SETTER_LIST(SETTER) \
    HISTORY_ENTRY_SETTER_LIST(SETTER) \

