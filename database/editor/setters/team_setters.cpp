// The setters of a team and the playing-style setters of a team container.
//
//   rows (team_setter_list.h) -> DEFINE_FIELD_SETTER
//   set_team_type, set_team_name, set_team_short_name -> the team's field,
//     then the twin club's names through its own setters, in one group
//   default_colour_pair, ensure_two_colour_pairs, make_colour_data
//     (kit_colour_pairs.h)

#include "database/code/records/clubs/club.h"
#include "database/code/database.h"
#include "database/code/records/clubs/team.h"
#include "database/code/records/clubs/team_container.h"
#include "database/editor/field_setter.h"
#include "database/editor/setters/club_setter_list.h"
#include "database/editor/setters/kit_colour_pairs.h"
#include "database/editor/setters/team_setter_list.h"

#define TEAM_DEFINE(NAME, FORM, ...) TEAM_DEFINE_##FORM(NAME, __VA_ARGS__)
#define TEAM_DEFINE_FIELD(NAME, ...) DEFINE_FIELD_SETTER(NAME, __VA_ARGS__)
#define TEAM_DEFINE_BY_HAND(NAME, ...)
TEAM_SETTER_LIST(TEAM_DEFINE)
#undef TEAM_DEFINE
#undef TEAM_DEFINE_FIELD
#undef TEAM_DEFINE_BY_HAND

// [SECTION] The twin club
//
// Some teams exist twice: as a team and as a club of the club table with the
// same unique id, whose names follow the team's. The club's names are
// changed through the club's own setters, before the team's own step is
// recorded, all in one group: undo replays the team's step first (which
// makes the club's names again from the restored team) and then the club's
// steps, which put back exactly the names the club had; redo runs forward
// and ends where the change ended.

static CLUB* find_twin_club(const TEAM& team)
{
    const DATABASE* database = get_database();
    const DATABASE_TABLE_BASE* clubs = database ? database->get_table(RECORD_TYPE_CLUB) : nullptr;
    return clubs ? dynamic_cast<CLUB*>(clubs->find_record_by_id(team.get_unique_id())) : nullptr;
}

// The team's own text for the option, as it reads now.
static STRING team_text(const TEAM& team, const char* option)
{
    STRING text;
    team.render(text, option);
    return text;
}

static void set_club_text(DATABASE_EDITOR& editor, FIELD_SETTER club_setter, CLUB& club, const STRING& text,
    bool record_undo)
{
    TYPED_VALUE value(text);
    club_setter(editor, &club, &value, record_undo);
}

// [SECTION] Setters with other effects

bool set_team_type(DATABASE_EDITOR& editor, DATABASE_RECORD* record, TYPED_VALUE* value, bool record_undo)
{
    TEAM* team = setter_record_as<TEAM>(record);
    if (!team)
        return false;
    // The byte as given, widened with its sign.
    const int32_t new_type = SIGNED_8_KIND::read(setter_value(value));
    if (LONG_KIND::same(team->team_type, new_type))
        return true;
    const int32_t old_type = team->team_type;
    // Stored first: a derived name (a reserve team's) follows the new type.
    team->team_type = new_type;
    CLUB* twin = find_twin_club(*team);
    EDIT_GROUP_MARKER group(twin ? editor.get_history() : nullptr, record_undo);
    if (twin) {
        set_club_text(editor, &set_club_name, *twin, team_text(*team, ""), record_undo);
        set_club_text(editor, &set_club_short_name, *twin, team_text(*team, "short_abb"),
            record_undo);
    }
    if (editor.is_recording(record_undo))
        record_field_change(editor, team, &set_team_type, LONG_KIND::copy(old_type),
            LONG_KIND::copy(new_type));
    editor.set_modified(true);
    return true;
}

// A name or the short name of a team: compared exactly (an empty text
// equals only an empty one); the twin club takes the text, or, for an empty
// one, the text the team now shows for the option.
static bool set_team_name_field(DATABASE_EDITOR& editor, FIELD_SETTER identity, STRING TEAM_BASE::*field,
    const char* option, FIELD_SETTER club_setter, DATABASE_RECORD* record, const TYPED_VALUE* value,
    bool record_undo)
{
    TEAM* team = setter_record_as<TEAM>(record);
    if (!team)
        return false;
    const STRING new_text = STRING_KIND::read(setter_value(value));
    if (STRING_KIND::same(team->*field, new_text))
        return true;
    const STRING old_text = team->*field;
    team->*field = new_text;
    CLUB* twin = find_twin_club(*team);
    EDIT_GROUP_MARKER group(twin ? editor.get_history() : nullptr, record_undo);
    if (twin)
        set_club_text(editor, club_setter, *twin, new_text.is_empty() ? team_text(*team, option) : new_text,
            record_undo);
    if (editor.is_recording(record_undo))
        record_field_change(editor, team, identity, STRING_KIND::copy(old_text), STRING_KIND::copy(new_text));
    editor.set_modified(true);
    return true;
}

DEFINE_SETTER_THROUGH(team_name, set_team_name_field, &TEAM_BASE::name, "", &set_club_name)
DEFINE_SETTER_THROUGH(team_short_name, set_team_name_field,
    &TEAM_BASE::short_name, "short_abb", &set_club_short_name)

// [SECTION] Kit colours

DB_COLOUR_PAIR default_colour_pair(const TEAM_CONTAINER& container, int32_t kit)
{
    DB_COLOUR_PAIR pair;
    container.get_kit_first_colour(pair.foreground_colour, kit, /*for_match=*/false);
    container.get_kit_second_colour(pair.background_colour, kit, /*for_match=*/false);
    container.get_kit_third_colour(pair.outline_colour, kit, /*for_match=*/false);
    pair.kit_style = 0;
    return pair;
}

bool ensure_two_colour_pairs(TEAM_CONTAINER* container)
{
    if (!container)
        return true;
    for (int32_t kit = container->colour_pairs.get_count(); kit < 2; ++kit)
        container->colour_pairs.add(default_colour_pair(*container, kit));
    return true;
}

TYPED_LIST make_colour_data(int32_t kit, bool add, bool remove, const DB_COLOUR_PAIR& colours)
{
    TYPED_LIST data;
    data.add(new TYPED_VALUE(int8_t(kit)));
    data.add(new TYPED_VALUE(add));
    data.add(new TYPED_VALUE(remove));
    data.add(new TYPED_VALUE(colours.foreground_colour));
    data.add(new TYPED_VALUE(colours.background_colour));
    data.add(new TYPED_VALUE(colours.outline_colour));
    data.add(new TYPED_VALUE(int8_t(colours.kit_style)));
    return data;
}
