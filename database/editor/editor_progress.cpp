/*
 * Turns the progress of a pass into events broadcast to the screens. show_progress,
 * advance_progress and report_progress_value each build a list of values and end in
 * post_progress_update, which wraps the list in an event and sends it. The step count is the one
 * state kept here; it has to be set before show_progress, which copies it into the opening list.
 */
#include "database/editor/editor_progress.h"

#include "database/editor/database_editor.h"
#include "database/editor/widget_property_codes.h"
#include "ui/screens/screen_server.h"
#include "tqos/properties/event.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/process_message.h"
#include "tqos/text/string.h"

static uint16_t progress_step_count = 0;

uint16_t get_progress_step_count()
{
    return progress_step_count;
}

void set_progress_step_count(uint16_t count)
{
    progress_step_count = count;
}

void post_progress_update(const PROPERTY_VALUE_LIST& values)
{
    EVENT event(PROGRESS_EVENT_ID, 0);
    event.set(widget_property::ITEM_ID, TYPED_VALUE(PROGRESS_GLOBAL));
    // The same code serves on two levels: here it holds the whole list, while inside the list of
    // advance_progress it holds -1.
    event.set(PROGRESS_VALUE, TYPED_VALUE(values));

    const NETWORK_ADDRESS from(uint32_t(DATABASE_EDITOR::PROCESS_ID), NETWORK_ADDRESS::THIS_PROGRAM);
    const NETWORK_ADDRESS to(uint32_t(SCREEN_SERVER::PROCESS_ID), NETWORK_ADDRESS::THIS_PROGRAM);
    TQOS_MSG message(PROGRESS_EVENT_ID, from, to);
    message.from_event(event);
    message.set_deliver_at_once(true);
    // Local clients only: a remote screen has no business with this
    // machine's load. Without a kernel (a command-line tool) nothing can be
    // posted, and progress has no one to show it to.
    (void)get_screen_server().broadcast(message, /*local_only=*/true);
}

void report_progress_value(uint32_t code, const TYPED_VALUE& value)
{
    PROPERTY_VALUE_LIST values;
    values.add(code, value);
    post_progress_update(values);
}

void advance_progress()
{
    report_progress_value(PROGRESS_VALUE, TYPED_VALUE(int32_t(-1)));
}

void show_progress(bool show, int8_t type, const STRING& caption)
{
    PROPERTY_VALUE_LIST values;
    if (show) {
        values.add(PROGRESS_TYPE, TYPED_VALUE(int32_t(type)));
        // Passing through int16_t keeps counts up to 32767 as they are; 40000 would arrive as
        // -25536.
        values.add(PROGRESS_MAXIMUM, TYPED_VALUE(int32_t(int16_t(progress_step_count))));
        values.add(PROGRESS_TEXT, TYPED_VALUE(caption));
    }
    post_progress_update(values);
}
