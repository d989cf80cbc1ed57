#pragma once
#include <cstdint>

class DATABASE_RECORD;
class WIDGET;

// The record-link helpers of the clickable labels: any label-like widget
// (a CLICKABLE_LABEL on a record panel, a cell of the record list) shows a
// linked record's name, its tooltip, and a click that opens the record's
// page. Each answers true.
//
// The name also goes into the widget's sort text ('stxt'), so that a table
// orders such cells by name; the numeric sort key ('srto') is left alone.
class RECORD_LINK_LABEL {
public:
    // 'text' the name for the option word, 'hint' the tooltip, 'clke' the
    // record's hyperlink event, 'stxt' the name.
    static bool set_record_link(WIDGET* widget, int32_t record_index, int32_t record_type, const char* option);
    // No text, no tooltip, no click event.
    static bool clear_record_link(WIDGET* widget);

    // One per record type: a null record clears the link.
    static bool set_person_link(WIDGET* widget, const DATABASE_RECORD* person, const char* option);
    static bool set_club_link(WIDGET* widget, const DATABASE_RECORD* club, const char* option);
    static bool set_team_link(WIDGET* widget, const DATABASE_RECORD* team, const char* option);
    static bool set_nation_link(WIDGET* widget, const DATABASE_RECORD* nation, const char* option);
    static bool set_language_link(WIDGET* widget, const DATABASE_RECORD* language, const char* option);
    static bool set_injury_link(WIDGET* widget, const DATABASE_RECORD* injury, const char* option);
    static bool set_continent_link(WIDGET* widget, const DATABASE_RECORD* continent, const char* option);
    static bool set_city_link(WIDGET* widget, const DATABASE_RECORD* city, const char* option);
    static bool set_stadium_link(WIDGET* widget, const DATABASE_RECORD* stadium, const char* option);
    static bool set_weather_link(WIDGET* widget, const DATABASE_RECORD* weather, const char* option);
    static bool set_competition_link(WIDGET* widget, const DATABASE_RECORD* competition, const char* option);
    static bool set_media_link(WIDGET* widget, const DATABASE_RECORD* media_source, const char* option);

private:
    static bool set_link_of_type(WIDGET* widget, const DATABASE_RECORD* record, int32_t record_type,
        const char* option);
};
