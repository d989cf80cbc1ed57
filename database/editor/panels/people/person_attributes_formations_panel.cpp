/*
 * Shows four formation choices of a non-player in pop-ups and stores a new choice at once. One
 * FIELD number indexes the widget ids, the cached pop-ups and the table of setters and getters, so
 * these must keep the same order. page_initialised fills the pop-ups, show_person selects the
 * stored codes, and a widget message goes through set_formation, which stores the code and then
 * refreshes that pop-up from the record.
 */
#include "database/editor/panels/people/person_attributes_formations_panel.h"

#include "database/code/records/people/actual_non_player.h"
#include "database/code/records/people/person.h"
#include "database/code/record_types.h"
#include "database/editor/database_editor.h"
#include "database/editor/setters/non_player_formation_setter_list.h"
#include "database/editor/widget_property_codes.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "ui/controls/popup_button.h"

using namespace widget_property;

namespace {

// Keeps the writer and the reader of one formation together, so that set_formation and refresh
// cannot use different fields for the same index.
struct FORMATION_FIELD {
    FIELD_SETTER setter;
    int8_t (ACTUAL_NON_PLAYER::*read)() const;
};

// The rows follow enum FIELD: DEFENSIVE is 2, so row 2 must hold the defensive setter and getter,
// and FIELD_IDS[2] must be 'defo'.
const FORMATION_FIELD FIELDS[PERSON_ATTRIBUTES_FORMATIONS_PANEL::FIELD_COUNT] = {
    { &set_non_player_preferred_formation, &ACTUAL_NON_PLAYER::get_preferred_formation },
    { &set_non_player_second_preferred_formation, &ACTUAL_NON_PLAYER::get_second_preferred_formation },
    { &set_non_player_defensive_formation, &ACTUAL_NON_PLAYER::get_defensive_formation },
    { &set_non_player_attacking_formation, &ACTUAL_NON_PLAYER::get_attacking_formation },
};

} // namespace

const uint32_t PERSON_ATTRIBUTES_FORMATIONS_PANEL::FIELD_IDS[FIELD_COUNT] = { four_char_code("prfo"),
    four_char_code("spfo"), four_char_code("defo"), four_char_code("atfo") };

PERSON_ATTRIBUTES_FORMATIONS_PANEL::PERSON_ATTRIBUTES_FORMATIONS_PANEL() : PERSON_PAGE(ON_INIT::SHOW_RECORD_AGAIN) { }

TQ_DEFINE_PAGE_CLASS_WITH_LAYOUT(PERSON_ATTRIBUTES_FORMATIONS_PANEL, "pafp", "person att formations")

WIDGET* PERSON_ATTRIBUTES_FORMATIONS_PANEL::get_popup(FIELD field)
{
    return popups[field].find_as<POPUP_BUTTON>(*this, FIELD_IDS[field]);
}

bool PERSON_ATTRIBUTES_FORMATIONS_PANEL::is_own_event(uint32_t id) const
{
    return index_of_id(FIELD_IDS, id) >= 0;
}

bool PERSON_ATTRIBUTES_FORMATIONS_PANEL::on_widget_message(uint32_t widget_id, EVENT& event)
{
    // Without a loaded database the message counts as handled, and nothing is read from the event
    // or stored.
    if (!is_database_loaded())
        return true;
    for (int32_t field = 0; field < FIELD_COUNT; ++field)
        if (FIELD_IDS[field] == widget_id)
            return set_formation(FIELD(field), event.get(SELECTION).as_char());
    return false;
}

void PERSON_ATTRIBUTES_FORMATIONS_PANEL::show_person(PERSON&)
{
    for (int32_t field = 0; field < FIELD_COUNT; ++field)
        refresh(FIELD(field));
}

void PERSON_ATTRIBUTES_FORMATIONS_PANEL::fill_formations()
{
    // All four pop-ups are looked up before one is filled. If one is missing, the method leaves
    // with filled still false, so a later call can start again without having filled some of them
    // twice.
    POPUP_BUTTON* found[FIELD_COUNT] = {};
    for (int32_t field = 0; field < FIELD_COUNT; ++field) {
        found[field] = dynamic_cast<POPUP_BUTTON*>(get_popup(FIELD(field)));
        if (!found[field])
            return;
    }
    if (filled)
        return;
    filled = true;
    for (POPUP_BUTTON* popup : found)
        fill_formation_popup(*popup);
}

bool PERSON_ATTRIBUTES_FORMATIONS_PANEL::refresh(FIELD field)
{
    PERSON* shown = get_person();
    WIDGET* popup = get_popup(field);
    ACTUAL_NON_PLAYER* staff = shown ? shown->as_actual_non_player() : nullptr;
    // A person without a non-player part has no code to read, so the selection is not touched and
    // the caller gets false.
    if (!popup || !staff)
        return false;
    return popup->set_property(SELECTION, TYPED_VALUE(int32_t((staff->*FIELDS[field].read)())));
}

bool PERSON_ATTRIBUTES_FORMATIONS_PANEL::set_formation(FIELD field, int8_t code)
{
    PERSON* shown = get_person();
    // Only the codes the pop-ups offer.
    if (!shown || code < 0 || code >= FORMATION_COUNT)
        return false;
    // With 26 formations the codes 0 to 25 get this far; -1 and 26 have been refused before the
    // setter is reached.
    TYPED_VALUE value(code);
    const FIELD_SETTER setter = FIELDS[field].setter;
    setter(*get_database_editor(), shown, &value, true);
    // The pop-up is set from the record and not from code, so it shows what is really stored after
    // the setter has run.
    return refresh(field);
}
