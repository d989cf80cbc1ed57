/*
 * Defines the setters of a playing history line from their list and adds, tests and removes whole
 * lines, handing creation, deletion and recording to the editor's helpers.
 */
#include "database/editor/setters/playing_history_setter_list.h"

#include "database/code/files/histories.h"
#include "database/code/records/clubs/team.h"
#include "database/code/records/people/person.h"
#include "database/code/record_types.h"
#include "database/editor/database_editor.h"
#include "database/editor/field_setter.h"
#include "database/editor/record_creation.h"
#include "database/editor/record_deletion.h"

namespace {

using PLAYING_HISTORY_TEAM_REFERENCE = RECORD_KIND<TEAM, RECORD_TYPE_TEAM>;

} // namespace

PLAYING_HISTORY_SETTER_LIST(DEFINE_FIELD_SETTER)

PLAYING_HISTORY* add_playing_history_line(DATABASE_EDITOR& editor, PERSON* person)
{
    if (!person)
        return nullptr;
    PLAYING_HISTORY* line = create_playing_history(editor, person);
    if (!line)
        return nullptr;
    // Reached only once the line exists, so a failed creation leaves no step and no modified flag.
    record_added_record(editor, RECORD_TYPE_PLAYING_HISTORY, *line, /*record_undo=*/true);
    editor.note_season_added(*line);
    editor.set_modified(true);
    return line;
}

bool is_season_given_nothing(const PLAYING_HISTORY& line)
{
    // The year is compared as signed: a stored 65535 reads as -1 and so counts as no year.
    return int16_t(line.year) <= int16_t(FIRST_HISTORY_YEAR) && !line.get_team() && line.value == -1 && line.first_byte == 0
        && line.second_byte == 0 && line.third_byte == 0;
}

bool remove_playing_history_line(DATABASE_EDITOR& editor, PLAYING_HISTORY* line)
{
    if (!line)
        return false;
    return delete_playing_history(editor, line->get_table_index(), /*record_undo=*/true);
}
