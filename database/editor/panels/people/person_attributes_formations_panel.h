#pragma once
#include "database/editor/forward.h"
#include "database/editor/panel_framework/editor_panel.h"
#include "database/editor/panels/shared/formation_popup.h"
#include "database/editor/panels/shared/record_page.h"
#include "database/editor/panels/shared/record_page_class.h"

class PERSON;

// PERSON_ATTRIBUTES_FORMATIONS_PANEL ('pafp', layout "person att
// formations"): the four formations a non-player prefers, each chosen in a
// pop-up of the 26 formations ordered by name: 'prfo' preferred, 'spfo'
// second, 'defo' defensive, 'atfo' attacking. The code is what is stored;
// choosing the stored one again records nothing. A person without a
// non-player part shows nothing chosen and changes nothing.
class PERSON_ATTRIBUTES_FORMATIONS_PANEL : public EDITOR_DATA_PANEL {
public:
    static constexpr int32_t FORMATION_COUNT = ::FORMATION_COUNT;
    enum FIELD : int32_t { PREFERRED, SECOND, DEFENSIVE, ATTACKING, FIELD_COUNT };
    static const uint32_t FIELD_IDS[FIELD_COUNT];

    TQ_PAGE_CLASS_WITH_LAYOUT(PERSON_ATTRIBUTES_FORMATIONS_PANEL)

    // 'init' fills the pop-ups; the four ids go to on_widget_message.
    bool handle_message(uint32_t id, EVENT& event) override;
    bool set_record(const TYPED_VALUE& record) override;
    bool on_widget_message(uint32_t widget_id, EVENT& event) override;

    PERSON* get_person();
    WIDGET* get_popup(FIELD field);
    bool refresh(FIELD field);
    bool set_formation(FIELD field, int8_t code);

private:
    void fill_formations();

    CACHED_CHILD popups[FIELD_COUNT];
    PAGE_RECORD person;
    bool filled = false;
};
