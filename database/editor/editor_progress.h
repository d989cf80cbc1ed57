#pragma once
#include "tqos/properties/four_char_code.h"

#include <cstdint>

class PROPERTY_VALUE_LIST;
class STRING;
class TYPED_VALUE;

// Progress of the editor's load and save passes. A pass blocks the kernel
// tick for as long as the files take, so the user interface cannot poll
// it: each report is a small property list, wrapped in a 'SETG' event for
// the screens' global 'prgp' and sent as a message marked for delivery at
// once, so that the progress panel follows the pass while it runs.
//
// The lists:
//   'type', 'maxv', 'text'  open the display (show_progress)
//   empty                   close it
//   'valu' = -1             one step on (advance_progress)
//   'valu' = n, 'maxv' = n, 'text' = s   one value (report_progress_value)

constexpr uint32_t PROGRESS_EVENT_ID = four_char_code("SETG");
constexpr uint32_t PROGRESS_GLOBAL = four_char_code("prgp");
constexpr uint32_t PROGRESS_TYPE = four_char_code("type");
constexpr uint32_t PROGRESS_MAXIMUM = four_char_code("maxv");
constexpr uint32_t PROGRESS_VALUE = four_char_code("valu");
constexpr uint32_t PROGRESS_TEXT = four_char_code("text");

// The passes 'type' names; the panel takes its title from it.
constexpr int8_t PROGRESS_SAVING = 0;
constexpr int8_t PROGRESS_LOADING = 1;

// The number of steps of the pass being prepared: reset by start_load and
// start_save, raised by the tick that opens the panel, read by
// show_progress as the bar's maximum.
uint16_t get_progress_step_count();
void set_progress_step_count(uint16_t count);

// Sends the list to the screens: the event 'SETG' ('id  ' = 'prgp',
// 'valu' = a copy of the list) as a message from process 9, delivered at
// once, which the screen server broadcasts to the screen client managers
// of this machine. A failed hand-over is not reported.
void post_progress_update(const PROPERTY_VALUE_LIST& values);
// A list of the one property.
void report_progress_value(uint32_t code, const TYPED_VALUE& value);
// 'valu' = -1. A plain function: the database's loading calls it after
// each of its steps.
void advance_progress();
// With `show`: 'type', 'maxv' = the step count, 'text' = the caption;
// without: the empty list, whatever the other arguments.
void show_progress(bool show, int8_t type, const STRING& caption);
