/*
 * Two widgets that load a named skin layout when they are built and show or hide themselves
 * without moving. The notification panel first collects its texts and picture name through
 * set_property, then writes them into the layout's children when 'hdnl' arrives, so the values
 * have to be set before that property. Both panels go through set_visible_in_place, which marks
 * the area for redrawing around the change of visibility.
 */
#include "ui/pitch/match_panels.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/typed_value.h"

static constexpr PROPERTY_CODE LAYOUT_FILE = four_char_code("file");
static constexpr PROPERTY_CODE TEXT = four_char_code("text");
static constexpr PROPERTY_CODE MESSAGE_TEXT = four_char_code("MNPm");
static constexpr PROPERTY_CODE TYPE_TEXT = four_char_code("MNPy");
static constexpr PROPERTY_CODE PLAYER_TEXT = four_char_code("MNPp");
static constexpr PROPERTY_CODE TEAM_TEXT = four_char_code("MNPt");
static constexpr PROPERTY_CODE PICTURE_NAME = four_char_code("MNPc");
static constexpr PROPERTY_CODE HIDDEN_NO_LAYOUT = four_char_code("hdnl");
static constexpr PROPERTY_CODE HIDDEN = four_char_code("hidn");

// The ids of the notification layout's children, in CHILD order.
static constexpr uint32_t CHILD_IDS[] = { four_char_code("MNmn"), four_char_code("MNty"), four_char_code("MNpn"),
    four_char_code("MNtn"), four_char_code("MNpc") };

// A panel shown or hidden in place redraws where it is (or was); the
// widget's own handling of the flag does not.
static void set_visible_in_place(CONTAINER& panel, PROPERTY_CODE code, const TYPED_VALUE& value, bool visible)
{
    // Called on both sides of the change, so that the area is marked under the old state as well
    // as the new one, whichever way the panel is switched.
    panel.invalidate();
    if (code == HIDDEN)
        panel.set_flags(WIDGET::VISIBLE, visible);
    else
        panel.CONTAINER::set_property(code, value);
    panel.invalidate();
    panel.request_layout();
}

// [SECTION] MATCH_NOTIFICATION_PANEL

MATCH_NOTIFICATION_PANEL::MATCH_NOTIFICATION_PANEL()
{
    CONTAINER::set_property(LAYOUT_FILE, TYPED_VALUE("match notification"));
}

MATCH_NOTIFICATION_PANEL::~MATCH_NOTIFICATION_PANEL() = default;

const PERSISTENT_CLASS_INFO& MATCH_NOTIFICATION_PANEL::class_info()
{
    return CLASS_INFO_TEMPLATE<MATCH_NOTIFICATION_PANEL>::instance(
        four_char_code("mntp"), four_char_code("widg"), "MATCH_NOTIFICATION_PANEL");
}

WIDGET* MATCH_NOTIFICATION_PANEL::child(CHILD which)
{
    if (!looked_up[which]) {
        // Marked before the search and whatever its result, so a null answer is cached too. The
        // first answer stands for the life of the panel.
        looked_up[which] = true;
        ++child_lookups;
        children[which] = find_child(CHILD_IDS[which]);
    }
    return children[which];
}

void MATCH_NOTIFICATION_PANEL::fill_children()
{
    // The order must match CHILD and CHILD_IDS, since one index picks the text and the child.
    const STRING* texts[4] = { &message, &event_type, &player_name, &team_name };
    for (int32_t i = MESSAGE; i <= TEAM_NAME; ++i)
        if (WIDGET* shown = child(CHILD(i)))
            shown->set_property(TEXT, TYPED_VALUE(*texts[i]));
    if (WIDGET* picture = child(PICTURE))
        picture->set_property(LAYOUT_FILE, TYPED_VALUE(picture_name.name()));
}

bool MATCH_NOTIFICATION_PANEL::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    switch (code) {
    case MESSAGE_TEXT: message = value.as_string(); return true;
    case TYPE_TEXT: event_type = value.as_string(); return true;
    case PLAYER_TEXT: player_name = value.as_string(); return true;
    case TEAM_TEXT: team_name = value.as_string(); return true;
    case PICTURE_NAME: picture_name = value.as_symbol(); return true;
    case HIDDEN_NO_LAYOUT:
        // Filled before the visibility changes, so that the panel never appears with the texts of
        // the previous event.
        fill_children();
        set_visible_in_place(*this, code, value, !value.as_bool());
        return true;
    }
    // 'hidn' also ends up here: it leaves the children as they were last filled.
    return CONTAINER::set_property(code, value);
}

// [SECTION] MATCH_SCORE_TIME_PANEL

MATCH_SCORE_TIME_PANEL::MATCH_SCORE_TIME_PANEL()
{
    CONTAINER::set_property(LAYOUT_FILE, TYPED_VALUE("match score time"));
}

MATCH_SCORE_TIME_PANEL::~MATCH_SCORE_TIME_PANEL() = default;

const PERSISTENT_CLASS_INFO& MATCH_SCORE_TIME_PANEL::class_info()
{
    return CLASS_INFO_TEMPLATE<MATCH_SCORE_TIME_PANEL>::instance(
        four_char_code("mstp"), four_char_code("widg"), "MATCH_SCORE_TIME_PANEL");
}

bool MATCH_SCORE_TIME_PANEL::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    if (code == HIDDEN) {
        // Handled without the base class, which would not mark the area for redrawing.
        set_visible_in_place(*this, code, value, !value.as_bool());
        return true;
    }
    return CONTAINER::set_property(code, value);
}
