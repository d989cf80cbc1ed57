#pragma once
#include "tqos/properties/four_char_code.h"

#include <cstdint>

class CONTAINER;
class DATABASE_RECORD;
class TQ_DATE;
class WIDGET;

// A date on a record page: a label, and for a date that may be unset a
// check box beside it. The unset date is day 0 of 1900: the label reads
// "Not Set" and is disabled, the box is unticked. A set date reads as its
// long form without the weekday, and a click on the label opens the date
// dialog.
//
// Shows the date in the label and the box (null: none). False without a
// label.
// A date label without a box is also the button that sets the date: it
// may stay enabled while the date is unset.
enum class UNSET_DATE_LABEL : uint8_t { DISABLES_LABEL, KEEPS_LABEL_ENABLED };
bool refresh_date_field(
    WIDGET* label, WIDGET* box, const TQ_DATE& date, UNSET_DATE_LABEL unset = UNSET_DATE_LABEL::DISABLES_LABEL);
bool is_unset_date(const TQ_DATE& date);
// What a date's box stores: the database's reference date (with its time)
// when ticked, the unset date when not. False without a database.
bool read_ticked_date(bool ticked, TQ_DATE& out);

// How far the years a date dialog offers reach past the database's own
// today (its current date): a date of what has happened
// (a birth, a signing, an award) up to that year, one of what is planned (a
// contract's end, an injury's end, a loan, a stadium's move) years beyond.
enum class DATE_REACH : uint8_t { UP_TO_TODAY, YEARS_AHEAD };

// The last year a date dialog offers for a date of the reach: never before
// `fewest_last_year`, the date's own year nor the year the reach needs from
// the database's today (its year, or YEARS_AHEAD_OFFERED beyond it).
constexpr int32_t YEARS_AHEAD_OFFERED = 20;
uint16_t last_year_offered(const TQ_DATE& date, DATE_REACH reach, uint16_t fewest_last_year);

// The date dialog of a page, answering the page with 'sldt'. The page
// keeps which field and which record the dialog was opened for, so that a
// reply reaches only that record: another record shown meanwhile, or the
// record gone, and the reply is dropped.
class DATE_CHOOSER {
public:
    static constexpr uint32_t REPLY = four_char_code("sldt");

    // Opens the dialog on the date, offering years up to
    // last_year_offered. False when no dialog could be shown.
    bool open(CONTAINER& page, uint32_t field, const DATABASE_RECORD& record, const TQ_DATE& date,
        DATE_REACH reach, uint16_t fewest_last_year);
    // The dialog now open is for the field of the record.
    void remember(uint32_t field, const DATABASE_RECORD& record);
    // The field the reply is for when `shown` is the record it was opened
    // for; 0 otherwise. Either way the dialog is no longer pending.
    uint32_t take_reply(const DATABASE_RECORD* shown);
    bool is_pending() const { return field != 0; }
    // The field the open dialog is for; 0 for none.
    uint32_t get_pending_field() const { return field; }

private:
    uint32_t field = 0;
    int32_t record_type = -1;
    int32_t unique_id = -1;
};
