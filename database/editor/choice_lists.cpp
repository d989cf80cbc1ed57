/*
 * Hands out the lists of records a user can choose from, one for each pair of tag and record type.
 * A request first looks for an existing list in the shared list of lists and makes a new one only
 * when none is found and the database has its tables. The record type decides the table, the
 * filter and the optional format of a new list. Titles are fixed when a list is made, so a
 * separate pass rebuilds the existing lists and gives them fresh titles.
 */
#include "database/editor/database_editor.h"

#include "database/code/records/competitions/award.h"
#include "database/code/records/world/city.h"
#include "database/code/records/clubs/club.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/records/world/continent.h"
#include "database/code/records/world/currency.h"
#include "database/code/data_item_list.h"
#include "database/code/database.h"
#include "database/code/database_list.h"
#include "database/code/records/world/injury.h"
#include "database/code/records/world/language.h"
#include "database/code/records/world/media_source.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/people/person.h"
#include "database/code/record_types.h"
#include "database/code/records/clubs/sponsor.h"
#include "database/code/records/clubs/stadium.h"
#include "database/code/records/clubs/team_base.h"
#include "database/code/records/world/weather.h"
#include "database/editor/filters/record_filters.h"

// [SECTION] The choice lists of the record types
//
//   code  list over       filter                           format
//   0     awards          AWARD_FILTER (1, editable)
//   1     people          PERSON_FILTER (1, editable)      "reversed"
//   2     cities          CITY_FILTER (1, editable)
//   3     clubs           CLUB_FILTER (1, editable)
//   5     continents      none
//   6     injuries        INJURY_FILTER (1, editable)
//   7     media sources   MEDIA_FILTER (1, editable)
//   8     languages       DB_RECORD_FILTER (1, fixed)
//   9     nations         NATION_FILTER (1, editable)
//   20    sponsors        DB_RECORD_FILTER (1, fixed)
//   21    stadiums        STADIUM_FILTER (1, editable)
//   24    teams           TEAM_FILTER (0, 1, fixed)        "short"
//   25    competitions    COMPETITION_FILTER (1, editable)
//   27    weather         DB_RECORD_FILTER (1, fixed)
//   41    currencies      DB_RECORD_FILTER (1, fixed)

namespace {

// Takes over `filter` in every case: it goes to the new list, or is deleted here when there is no
// table. Callers build the filter in the argument list, before the table has been tested, so an
// early return without the delete would leak it. A null filter is fine, as deleting null does
// nothing.
template <typename RECORD>
DATA_ITEM_LIST* make_record_list(
    DATABASE_TABLE<RECORD>* table, uint32_t tag, int32_t record_type, FILTER* filter, const char* format = nullptr)
{
    if (!table) {
        delete filter;
        return nullptr;
    }
    return new DATABASE_LIST<RECORD>(table, tag, get_record_type_plural_name(record_type), filter, format);
}

// Each case must pair a table with the filter made for its records, and pass on the same
// `record_type`, which also picks the title. A type without a case falls out of the switch and
// gives null, so a new record type has no choice list until it gets a case here.
DATA_ITEM_LIST* make_choice_list(const DATABASE& database, int32_t record_type, uint32_t tag)
{
    constexpr auto EDITABLE = FILTER::EDITING::EDITABLE;
    constexpr uint8_t COMBINE = FILTER::COMBINE_BY_CONNECTORS;
    switch (record_type) {
    case RECORD_TYPE_AWARD:
        return make_record_list(database.get_award_table(), tag, record_type, new AWARD_FILTER(COMBINE, EDITABLE));
    case RECORD_TYPE_PERSON:
        return make_record_list(
            database.get_person_table(), tag, record_type, new PERSON_FILTER(COMBINE, EDITABLE), "reversed");
    case RECORD_TYPE_CITY:
        return make_record_list(database.get_city_table(), tag, record_type, new CITY_FILTER(COMBINE, EDITABLE));
    case RECORD_TYPE_CLUB:
        return make_record_list(database.get_club_table(), tag, record_type, new CLUB_FILTER(COMBINE, EDITABLE));
    case RECORD_TYPE_CONTINENT:
        // Continents are listed without a filter.
        return make_record_list(database.get_continent_table(), tag, record_type, nullptr);
    case RECORD_TYPE_INJURY:
        return make_record_list(database.get_injury_table(), tag, record_type, new INJURY_FILTER(COMBINE, EDITABLE));
    case RECORD_TYPE_MEDIA_SOURCE:
        return make_record_list(
            database.get_media_source_table(), tag, record_type, new MEDIA_FILTER(COMBINE, EDITABLE));
    case RECORD_TYPE_LANGUAGE:
        return make_record_list(database.get_language_table(), tag, record_type, new DB_RECORD_FILTER);
    case RECORD_TYPE_NATION:
        return make_record_list(database.get_nation_table(), tag, record_type, new NATION_FILTER(COMBINE, EDITABLE));
    case RECORD_TYPE_SPONSOR:
        return make_record_list(database.get_sponsor_table(), tag, record_type, new DB_RECORD_FILTER);
    case RECORD_TYPE_STADIUM:
        return make_record_list(
            database.get_stadium_table(), tag, record_type, new STADIUM_FILTER(COMBINE, EDITABLE));
    case RECORD_TYPE_TEAM:
        // Unlike the other filters with a class of their own, this one is made with its default
        // arguments, so it gets neither COMBINE nor EDITABLE.
        return make_record_list(database.get_team_table(), tag, record_type, new TEAM_FILTER, "short");
    case RECORD_TYPE_COMP:
        return make_record_list(
            database.get_comp_table(), tag, record_type, new COMPETITION_FILTER(COMBINE, EDITABLE));
    case RECORD_TYPE_WEATHER:
        return make_record_list(database.get_weather_table(), tag, record_type, new DB_RECORD_FILTER);
    case RECORD_TYPE_CURRENCY:
        return make_record_list(database.get_currency_table(), tag, record_type, new DB_RECORD_FILTER);
    }
    return nullptr;
}

} // namespace

// Asking twice with the same tag and type gives the same list, while another tag gives a separate
// list of the same records with its own filter. Null means that the database is not there, has no
// tables, or has no list for the type, so callers must test the result.
DATA_ITEM_LIST* DATABASE_EDITOR::get_item_list(uint32_t record_type, uint32_t tag)
{
    const int32_t type = int32_t(record_type);
    if (DATA_ITEM_LIST* list = get_list_data_item_list()->find_list(tag, type)) {
        (void)list->get_entry_count(); // a stale list is brought up to date before it is handed out
        return list;
    }
    const DATABASE* database = get_database();
    // Tested only after the search, so a list that already exists is returned without this check.
    if (!database || !database->has_tables())
        return nullptr;
    // A new list enters the list of lists itself and is built at once.
    return make_choice_list(*database, type, tag);
}

// Goes over every list in the list of lists, whatever its tag. The title is looked up again from
// the record type because a list keeps the one it was given when made, and the plural name may
// since have changed.
void DATABASE_EDITOR::retitle_item_lists()
{
    LIST_DATA_ITEM_LIST* lists = get_list_data_item_list();
    for (int16_t i = 0; i < lists->get_count(); ++i) {
        DATA_ITEM_LIST* list = lists->get(i);
        // An empty place is skipped and does not end the pass.
        if (!list)
            continue;
        list->rebuild();
        list->set_title(get_record_type_plural_name(list->get_record_type()));
    }
}
