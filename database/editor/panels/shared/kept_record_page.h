#pragma once
#include "database/editor/panel_framework/editor_panel.h"

#include <cstdint>

class DATABASE_RECORD;

// A page that keeps the record it shows itself and routes its own events:
//
//   handle_message -> 'init': page_initialised (pop-ups filled), then, on a
//   page that asks for it, the record kept shown again -> the page's own
//   ids (is_own_event) -> on_widget_message
//
// How the record is kept, and what set_record does with it, is the page's.
class KEPT_RECORD_PAGE : public EDITOR_DATA_PANEL {
public:
    ~KEPT_RECORD_PAGE() override;

    bool handle_message(uint32_t id, EVENT& event) override;

protected:
    // What 'init' does besides page_initialised.
    enum class ON_INIT : uint8_t { KEEP_FIELDS, SHOW_RECORD_AGAIN };
    explicit KEPT_RECORD_PAGE(ON_INIT on_init);

    // Whether the id is one of the page's own widgets or events.
    virtual bool is_own_event(uint32_t id) const = 0;
    // On 'init', before the record is shown again: the page's pop-ups.
    virtual void page_initialised() { }
    // The record the page keeps, null while it keeps none.
    virtual DATABASE_RECORD* kept_record() = 0;

private:
    const ON_INIT on_init;
};
