#pragma once
#include "tqos/text/string.h"

#include <cstdint>

class EVENT;
class PERSON;

// RECORD_LINK: what the editor shows for a reference to a record, made on
// the stack for one label or table row from a record-type code and a table
// index:
//   get_name                the record's text for an option word
//   get_hint                a tooltip of a few lines that tells the record
//                           apart (people, cities, clubs, nations, stadiums,
//                           teams)
//   get_hyperlink_event     'hypr' to the screen: open the record's page on
//                           the record ('targ' the page's class tag, 'slct'
//                           the table index); a team opens its club's page,
//                           a national team its nation's
// A code the editor has no page for gives no name, no hint and an event
// with no id.
class RECORD_LINK {
public:
    RECORD_LINK(int32_t record_index, int32_t record_type);
    // The event goes back to its pool.
    ~RECORD_LINK();
    RECORD_LINK(const RECORD_LINK&) = delete;
    RECORD_LINK& operator=(const RECORD_LINK&) = delete;

    // Unchanged (empty) when no record stands at the index.
    const STRING& get_name(const char* option);
    // Lines separated by "\n": the name, then what applies.
    const STRING& get_hint();
    // Built once; later calls answer the same event.
    EVENT* get_hyperlink_event();
    // The event when there is none yet: 'hypr' with 'targ' = the page's
    // tag, 'evtg' = 'scrn' and 'slct' = the selection (the link's own
    // index when negative). An existing event is answered unchanged.
    EVENT* make_hyperlink_event(uint32_t target_panel, int32_t selection);

    int32_t get_record_type() const { return record_type; }
    int32_t get_record_index() const { return record_index; }

private:
    void build_person_hint();
    void build_club_hint();
    void build_team_hint();
    void build_nation_hint();
    void build_city_hint();
    void build_stadium_hint();
    void link_for_team();
    // The linked record as the class, its name the hint's first line; null,
    // and no hint, for a record of another class or none.
    template <typename RECORD_CLASS>
    const RECORD_CLASS* start_hint();
    // A club's or a full team's lines under its name: its nation, its
    // division and its manager.
    template <typename HOLDER>
    void add_club_lines(const HOLDER& holder, const PERSON* manager);
    void add_hint_line(const STRING& line);

    int32_t record_type;
    int32_t record_index;
    STRING name;
    STRING hint;
    EVENT* hyperlink_event = nullptr;
};
