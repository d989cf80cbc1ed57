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
