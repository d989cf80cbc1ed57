/*
 * Routes a page's messages: its own ids go to its widget handler, the rest to the base panel.
 */
#include "database/editor/panels/shared/kept_record_page.h"

#include "tqos/properties/typed_value.h"

KEPT_RECORD_PAGE::KEPT_RECORD_PAGE(ON_INIT on_init) : on_init(on_init) { }

KEPT_RECORD_PAGE::~KEPT_RECORD_PAGE() = default;

bool KEPT_RECORD_PAGE::handle_message(uint32_t id, EVENT& event)
{
    if (id == four_char_code("init")) {
        page_initialised();
        if (on_init == ON_INIT::SHOW_RECORD_AGAIN)
            if (DATABASE_RECORD* shown = kept_record())
                set_record(TYPED_VALUE(static_cast<const void*>(shown)));
        // The base panel gets 'init' too, and returning here means is_own_event is not asked about
        // it.
        return EDITOR_DATA_PANEL::handle_message(id, event);
    }
    if (is_own_event(id))
        return on_widget_message(id, event);
    return EDITOR_DATA_PANEL::handle_message(id, event);
}
