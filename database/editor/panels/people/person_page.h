#pragma once
#include "database/editor/panel_framework/editor_panel.h"
#include "database/editor/panels/shared/record_page.h"

#include <cstdint>

class PERSON;

// What the person pages share: the person shown, kept by his place and
// unique id, and the road of their messages:
//
//   handle_message -> 'init': page_initialised (pop-ups filled), then, on a
//   page that asks for it, the person shown again -> the page's own ids
//   (is_own_event) -> on_widget_message
//   set_record -> the person kept -> show_person, while there is one
class PERSON_PAGE : public EDITOR_DATA_PANEL {
public:
    ~PERSON_PAGE() override;

    bool handle_message(uint32_t id, EVENT& event) override;
    // Null keeps what the page shows.
    bool set_record(const TYPED_VALUE& record) override;

    // The person shown, null once his table no longer holds him (a change
    // of kind replaces the record).
    PERSON* get_person();

protected:
    // What 'init' does besides page_initialised.
    enum class ON_INIT : uint8_t { KEEP_FIELDS, SHOW_PERSON_AGAIN };
    explicit PERSON_PAGE(ON_INIT on_init = ON_INIT::KEEP_FIELDS);

    // Whether the id is one of the page's own widgets or events.
    virtual bool is_own_event(uint32_t id) const = 0;
    // On 'init', before the person is shown again: the page's pop-ups.
    virtual void page_initialised() { }
    // A person was given: the page's fields show him.
    virtual void show_person(PERSON& shown) = 0;

private:
    PAGE_RECORD person;
    const ON_INIT on_init;
};
