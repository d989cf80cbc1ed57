#include "database/editor/panels/people/person_attributes_playing_techical_panel.h"

#include "database/editor/database_editor.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/typed_value.h"

#include <iterator>

namespace {

const FIELD_SCALE* const SCALE = &PLAYING_ATTRIBUTE_PAGE::SCALE;

const NUMBER_FIELD TECHNICAL_FIELDS[] = {
    { four_char_code("cros"), &DATABASE_EDITOR::set_player_crossing, 25, SCALE },
    { four_char_code("drbl"), &DATABASE_EDITOR::set_player_dribbling, 26, SCALE },
    { four_char_code("fnsh"), &DATABASE_EDITOR::set_player_finishing, 27, SCALE },
    { four_char_code("head"), &DATABASE_EDITOR::set_player_heading, 28, SCALE },
    { four_char_code("long"), &DATABASE_EDITOR::set_player_long_shots, 29, SCALE },
    { four_char_code("mark"), &DATABASE_EDITOR::set_player_marking, 30, SCALE },
    { four_char_code("move"), &DATABASE_EDITOR::set_player_movement, 31, SCALE },
    { four_char_code("pass"), &DATABASE_EDITOR::set_player_passing, 32, SCALE },
    { four_char_code("pens"), &DATABASE_EDITOR::set_player_penalties, 33, SCALE },
    { four_char_code("tack"), &DATABASE_EDITOR::set_player_tackling, 34, SCALE },
    { four_char_code("visn"), &DATABASE_EDITOR::set_player_vision, 35, SCALE },
    { four_char_code("hand"), &DATABASE_EDITOR::set_player_handling, 36, SCALE },
    { four_char_code("arel"), &DATABASE_EDITOR::set_player_aerial_ability, 37, SCALE },
    { four_char_code("cmnd"), &DATABASE_EDITOR::set_player_command_of_area, 38, SCALE },
    { four_char_code("comm"), &DATABASE_EDITOR::set_player_communication, 39, SCALE },
    { four_char_code("kick"), &DATABASE_EDITOR::set_player_kicking, 40, SCALE },
    { four_char_code("thrw"), &DATABASE_EDITOR::set_player_throwing, 41, SCALE },
    { four_char_code("antp"), &DATABASE_EDITOR::set_player_anticipation, 42, SCALE },
    { four_char_code("desc"), &DATABASE_EDITOR::set_player_decisions, 43, SCALE },
    { four_char_code("oneo"), &DATABASE_EDITOR::set_player_one_on_ones, 44, SCALE },
    { four_char_code("spos"), &DATABASE_EDITOR::set_player_positioning, 45, SCALE },
    { four_char_code("rflx"), &DATABASE_EDITOR::set_player_reflexes, 46, SCALE },
    { four_char_code("frst"), &DATABASE_EDITOR::set_player_first_touch, 47, SCALE },
    { four_char_code("tcnq"), &DATABASE_EDITOR::set_player_technique, 48, SCALE },
};

} // namespace

PERSON_ATTRIBUTES_PLAYING_TECHICAL_PANEL::PERSON_ATTRIBUTES_PLAYING_TECHICAL_PANEL()
    : PLAYING_ATTRIBUTE_PAGE(TECHNICAL_FIELDS, int32_t(std::size(TECHNICAL_FIELDS)))
{
}

TQ_DEFINE_PAGE_CLASS_WITH_LAYOUT(PERSON_ATTRIBUTES_PLAYING_TECHICAL_PANEL, "papt", "person attrib play tech")
