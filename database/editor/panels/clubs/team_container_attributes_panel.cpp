/*
 * Shows and edits the playing style, formations and one club-only rating of a club or nation.
 * Parallel tables join each widget id to a field and its setter, so one position found from an id
 * serves for reading, storing and showing. A widget's message is matched to its field and stored
 * through the setter, after which the widget is filled again from the record. Showing another
 * record refreshes every field in the same way and rebuilds the media links.
 */
#include "database/editor/panels/clubs/team_container_attributes_panel.h"

#include "database/code/records/clubs/club.h"
#include "database/code/records/clubs/team_container.h"
#include "database/editor/database_editor.h"
#include "database/editor/panel_framework/panel_helpers.h"
#include "database/editor/panels/shared/field_forms.h"
#include "database/editor/panels/shared/formation_popup.h"
#include "database/editor/panels/shared/media_links.h"
#include "database/editor/setters/club_setter_list.h"
#include "database/editor/setters/team_setter_list.h"
#include "database/editor/widget_property_codes.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "ui/controls/popup_button.h"
#include "ui/widgets/container.h"

#include <algorithm>
#include <limits>

using namespace widget_property;

namespace {

// A style value or a formation: the byte it shows and the setter that
// stores it.
struct STYLE_FIELD {
    // A pointer to a member, so that one function can read whichever field the table row names.
    uint8_t TEAM_CONTAINER::*value;
    FIELD_SETTER setter;
};

// The order must match STYLE_IDS, since both are read with the same STYLE position. A row moved in
// one table alone would make a box show and store another box's value.
const STYLE_FIELD STYLE_FIELDS[TEAM_CONTAINER_ATTRIBUTES_PANEL::STYLE_COUNT] = {
    { &TEAM_CONTAINER::attacking, &set_team_container_attacking },
    { &TEAM_CONTAINER::depth, &set_team_container_depth },
    { &TEAM_CONTAINER::directness, &set_team_container_directness },
    { &TEAM_CONTAINER::flamboyance, &set_team_container_flamboyance },
    { &TEAM_CONTAINER::flexibility, &set_team_container_flexibility },
    { &TEAM_CONTAINER::free_roles, &set_team_container_free_roles },
    { &TEAM_CONTAINER::marking, &set_team_container_marking },
    { &TEAM_CONTAINER::offside_trap, &set_team_container_offside_trap },
    { &TEAM_CONTAINER::pressing, &set_team_container_pressing },
    { &TEAM_CONTAINER::sitting_back, &set_team_container_sitting_back },
    { &TEAM_CONTAINER::tempo, &set_team_container_tempo },
    { &TEAM_CONTAINER::play, &set_team_container_play },
    { &TEAM_CONTAINER::width, &set_team_container_width },
};

// Runs in step with FORMATION_IDS: position 2, for instance, is 'defo' there and the defensive
// formation here.
const STYLE_FIELD FORMATION_FIELDS[TEAM_CONTAINER_ATTRIBUTES_PANEL::FORMATION_FIELD_COUNT] = {
    { &TEAM_CONTAINER::preferred_formation, &set_team_container_preferred_formation },
    { &TEAM_CONTAINER::second_preferred_formation, &set_team_container_second_preferred_formation },
    { &TEAM_CONTAINER::defensive_formation, &set_team_container_defensive_formation },
    { &TEAM_CONTAINER::attacking_formation, &set_team_container_attacking_formation },
};

} // namespace

const uint32_t TEAM_CONTAINER_ATTRIBUTES_PANEL::STYLE_IDS[STYLE_COUNT] = { four_char_code("attk"),
    four_char_code("dept"), four_char_code("dire"), four_char_code("flam"), four_char_code("flex"),
    four_char_code("frro"), four_char_code("mark"), four_char_code("offs"), four_char_code("pres"),
    four_char_code("siba"), four_char_code("temp"), four_char_code("play"), four_char_code("widt") };

const uint32_t TEAM_CONTAINER_ATTRIBUTES_PANEL::FORMATION_IDS[FORMATION_FIELD_COUNT] = { four_char_code("prfo"),
    four_char_code("sprf"), four_char_code("defo"), four_char_code("atfo") };

TEAM_CONTAINER_ATTRIBUTES_PANEL::TEAM_CONTAINER_ATTRIBUTES_PANEL() : KEPT_RECORD_PAGE(ON_INIT::SHOW_RECORD_AGAIN) { }

TQ_DEFINE_PAGE_CLASS_WITH_LAYOUT(TEAM_CONTAINER_ATTRIBUTES_PANEL, "tcap", "team container attributes")

// [SECTION] Messages

bool TEAM_CONTAINER_ATTRIBUTES_PANEL::is_own_event(uint32_t id) const
{
    // Tests the same three groups that on_widget_message() handles; a field added to one must be
    // added to the other.
    return id == TEFO || index_of_id(STYLE_IDS, id) >= 0 || index_of_id(FORMATION_IDS, id) >= 0;
}

DATABASE_RECORD* TEAM_CONTAINER_ATTRIBUTES_PANEL::kept_record()
{
    return get_container();
}

bool TEAM_CONTAINER_ATTRIBUTES_PANEL::on_widget_message(uint32_t widget_id, EVENT& event)
{
    // Without a database there is no record to change, so the message is answered with true and
    // goes no further.
    if (!is_database_loaded())
        return true;
    if (widget_id == TEFO)
        return set_tefo(event.get(TEXT).as_string());
    // The id's position picks the field: 'dept' is at 1, so its text reaches
    // set_team_container_depth, the setter at 1 in STYLE_FIELDS.
    if (const int32_t style = index_of_id(STYLE_IDS, widget_id); style >= 0)
        return set_style(STYLE(style), event.get(TEXT).as_string());
    // Pop-ups report a selected number, where the boxes above report text.
    if (const int32_t formation = index_of_id(FORMATION_IDS, widget_id); formation >= 0)
        return set_formation(FORMATION(formation), event.get(SELECTION).as_long());
    return false;
}

bool TEAM_CONTAINER_ATTRIBUTES_PANEL::set_record(const TYPED_VALUE& shown)
{
    record.set(shown);
    TEAM_CONTAINER* container = get_container();
    // The cast gives null for a nation and also for no record at all, so the rating's group is
    // hidden in both cases. It runs before the early return below for that reason.
    show_widget(tefo_group.find(*this, TEFO_GROUP), dynamic_cast<CLUB*>(container) != nullptr);
    // With no record the title, boxes and pop-ups are left as they were.
    if (!container)
        return true;
    set_title_id(uint32_t(container->get_unique_id()));
    for (int32_t style = 0; style < STYLE_COUNT; ++style)
        refresh_style(STYLE(style));
    refresh_tefo();
    for (int32_t formation = 0; formation < FORMATION_FIELD_COUNT; ++formation)
        refresh_formation(FORMATION(formation));
    fill_medi();
    return true;
}

// [SECTION] Fields

bool TEAM_CONTAINER_ATTRIBUTES_PANEL::refresh_style(STYLE style)
{
    TEAM_CONTAINER* shown = get_container();
    WIDGET* box = style_boxes[style].find(*this, STYLE_IDS[style]);
    if (!shown || !box)
        return false;
    // The field is unsigned but holds a signed number, so it is cast before being shown: a stored
    // 236 appears as -20.
    return set_widget_number_text(box, int8_t(shown->*STYLE_FIELDS[style].value), WHEN_EMPTY::WRITE);
}

bool TEAM_CONTAINER_ATTRIBUTES_PANEL::set_style(STYLE style, const STRING& text)
{
    TEAM_CONTAINER* shown = get_container();
    if (!shown)
        return false;
    store_typed_number(shown, STYLE_FIELDS[style].setter, text, BYTE_LOW, BYTE_HIGH);
    // Refused or stored, the box shows what the record now holds.
    return refresh_style(style);
}

bool TEAM_CONTAINER_ATTRIBUTES_PANEL::refresh_tefo()
{
    auto* club = dynamic_cast<CLUB*>(get_container());
    WIDGET* box = tefo_box.find(*this, TEFO);
    // For a nation the cast is null and the answer false, which is then also the result of
    // set_tefo().
    if (!club || !box)
        return false;
    return set_widget_number_text(box, int8_t(club->tefo_rating), WHEN_EMPTY::WRITE);
}

bool TEAM_CONTAINER_ATTRIBUTES_PANEL::set_tefo(const STRING& text)
{
    TEAM_CONTAINER* shown = get_container();
    if (!shown)
        return false;
    // A nation has none: the editor refuses it.
    store_typed_held_number(shown, &set_club_tefo_rating, text, { LOWEST_TEFO, HIGHEST_TEFO });
    return refresh_tefo();
}

bool TEAM_CONTAINER_ATTRIBUTES_PANEL::refresh_formation(FORMATION formation)
{
    TEAM_CONTAINER* shown = get_container();
    WIDGET* popup = formation_popups[formation].find(*this, FORMATION_IDS[formation]);
    if (!shown || !popup)
        return false;
    // Signed like the style values: a stored 255 selects -1, not 255. The widening to int32_t
    // gives the property a plain number.
    return popup->set_property(SELECTION, TYPED_VALUE(int32_t(int8_t(shown->*FORMATION_FIELDS[formation].value))));
}

// FORMATION_COUNT limits the codes a pop-up may hold, while FORMATION_FIELD_COUNT is the number of
// pop-ups; the two must not be exchanged.
bool TEAM_CONTAINER_ATTRIBUTES_PANEL::set_formation(FORMATION formation, int32_t code)
{
    TEAM_CONTAINER* shown = get_container();
    // Only the codes the pop-ups offer.
    if (!shown || code < 0 || code >= FORMATION_COUNT)
        return false;
    const FIELD_SETTER setter = FORMATION_FIELDS[formation].setter;
    // Narrowed only after the range check. Done before it, a code of 256 would turn into 0 and
    // pass for a valid one.
    TYPED_VALUE value { int8_t(code) };
    setter(*get_database_editor(), shown, &value, true);
    // Reads the record again instead of trusting the code just sent, so a change that was not
    // stored does not stay on show.
    return refresh_formation(formation);
}

// Does its work once per page: the options are the same for every record, and only the selection
// changes as records are shown.
void TEAM_CONTAINER_ATTRIBUTES_PANEL::fill_formations()
{
    if (formations_filled)
        return;
    for (int32_t formation = 0; formation < FORMATION_FIELD_COUNT; ++formation) {
        // A pop-up that is absent, or is a widget of another kind, is skipped without stopping the
        // others.
        auto* popup = dynamic_cast<POPUP_BUTTON*>(formation_popups[formation].find(*this, FORMATION_IDS[formation]));
        if (popup)
            fill_formation_popup(*popup);
    }
    formations_filled = true;
}

bool TEAM_CONTAINER_ATTRIBUTES_PANEL::fill_medi()
{
    TEAM_CONTAINER* shown = get_container();
    auto* links = dynamic_cast<CONTAINER*>(media.find(*this, MEDIA));
    if (!shown || !links)
        return false;
    // The scope goes along with the unique id, telling whether that id is meant as a club's or a
    // nation's. Any container that is not a club counts as a nation here.
    const MEDIA_SCOPE scope = dynamic_cast<CLUB*>(shown) ? MEDIA_SCOPE::CLUB : MEDIA_SCOPE::NATION;
    return fill_media_links(*links, scope, shown->get_unique_id());
}
