/*
 * Describes a player's technical page purely as data: a table ties each widget id to a setter, an
 * entry number and a scale, and the base class does the reading, stepping and storing. The class
 * adds no behaviour of its own, so a change to how the numbers work belongs in the base.
 */
#include "database/editor/panels/people/person_attributes_playing_techical_panel.h"

#include "database/editor/database_editor.h"
#include "database/editor/setters/player_attribute_setter_list.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/typed_value.h"

#include <iterator>

namespace {

// A short name for the base page's scale; the rows hold its address, so one change there reaches
// them all.
const FIELD_SCALE* const SCALE = &PLAYING_ATTRIBUTE_PAGE::SCALE;

// The setter and the entry number of a row must mean the same attribute, since one writes the
// value and the other says where to read it. A mismatch would show one attribute and change
// another.
const NUMBER_FIELD TECHNICAL_FIELDS[] = {
    { four_char_code("cros"), &set_player_crossing, 25, SCALE },
    { four_char_code("drbl"), &set_player_dribbling, 26, SCALE },
    { four_char_code("fnsh"), &set_player_finishing, 27, SCALE },
    { four_char_code("head"), &set_player_heading, 28, SCALE },
    { four_char_code("long"), &set_player_long_shots, 29, SCALE },
    { four_char_code("mark"), &set_player_marking, 30, SCALE },
    { four_char_code("move"), &set_player_movement, 31, SCALE },
    { four_char_code("pass"), &set_player_passing, 32, SCALE },
    { four_char_code("pens"), &set_player_penalties, 33, SCALE },
    { four_char_code("tack"), &set_player_tackling, 34, SCALE },
    { four_char_code("visn"), &set_player_vision, 35, SCALE },
    { four_char_code("hand"), &set_player_handling, 36, SCALE },
    { four_char_code("arel"), &set_player_aerial_ability, 37, SCALE },
    { four_char_code("cmnd"), &set_player_command_of_area, 38, SCALE },
    { four_char_code("comm"), &set_player_communication, 39, SCALE },
    { four_char_code("kick"), &set_player_kicking, 40, SCALE },
    { four_char_code("thrw"), &set_player_throwing, 41, SCALE },
    { four_char_code("antp"), &set_player_anticipation, 42, SCALE },
    { four_char_code("desc"), &set_player_decisions, 43, SCALE },
    { four_char_code("oneo"), &set_player_one_on_ones, 44, SCALE },
    { four_char_code("spos"), &set_player_positioning, 45, SCALE },
    { four_char_code("rflx"), &set_player_reflexes, 46, SCALE },
    { four_char_code("frst"), &set_player_first_touch, 47, SCALE },
    { four_char_code("tcnq"), &set_player_technique, 48, SCALE },
};

} // namespace

// The base receives the address of the table, which has static storage and so outlives each page
// made from it.
PERSON_ATTRIBUTES_PLAYING_TECHICAL_PANEL::PERSON_ATTRIBUTES_PLAYING_TECHICAL_PANEL()
    : PLAYING_ATTRIBUTE_PAGE(TECHNICAL_FIELDS, int32_t(std::size(TECHNICAL_FIELDS)))
{
}

TQ_DEFINE_PAGE_CLASS_WITH_LAYOUT(PERSON_ATTRIBUTES_PLAYING_TECHICAL_PANEL, "papt", "person attrib play tech")
