#pragma once
#include <cstdint>

class CONTAINER;
class DATABASE_RECORD;
class STRING;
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
    // A new greyed label that reads as an unset link does ("None"), for a
    // row of links that links no record: its caption never stands alone.
    static WIDGET* make_no_link_label(const STRING& text);
    // A link (or what stands between links) added at the end of a row of
    // links. The row places its children side by side only: each centres
    // itself in the row's height, or it would stay where it was made, above
    // the row. A label sizes itself to its text, so centred it stands on
    // the line of the row's caption.
    static void add_to_row(CONTAINER& row, WIDGET* child);

    // The link to a record of the record type (record_types.h); a null
    // record clears the link. One function per type, so that a page's rows
    // of fields can hold it.
    template <int32_t RECORD_TYPE>
    static bool set_link(WIDGET* widget, const DATABASE_RECORD* record, const char* option)
    {
        return set_link_of_type(widget, record, RECORD_TYPE, option);
    }

private:
    static bool set_link_of_type(WIDGET* widget, const DATABASE_RECORD* record, int32_t record_type,
        const char* option);
};
