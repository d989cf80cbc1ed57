#pragma once
#include "database/editor/forward.h"
#include "database/editor/panels/people/person_page.h"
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
class PERSON_ATTRIBUTES_FORMATIONS_PANEL : public PERSON_PAGE {
public:
    static constexpr int32_t FORMATION_COUNT = ::FORMATION_COUNT;
    enum FIELD : int32_t { PREFERRED, SECOND, DEFENSIVE, ATTACKING, FIELD_COUNT };
    static const uint32_t FIELD_IDS[FIELD_COUNT];

    TQ_PAGE_CLASS_WITH_LAYOUT(PERSON_ATTRIBUTES_FORMATIONS_PANEL)

    bool on_widget_message(uint32_t widget_id, EVENT& event) override;

    WIDGET* get_popup(FIELD field);
    bool refresh(FIELD field);
    bool set_formation(FIELD field, int8_t code);

protected:
    // The four ids.
    bool is_own_event(uint32_t id) const override;
    // Fills the pop-ups.
    void page_initialised() override { fill_formations(); }
    void show_person(PERSON& shown) override;

private:
    void fill_formations();

    CACHED_CHILD popups[FIELD_COUNT];
    bool filled = false;
};
