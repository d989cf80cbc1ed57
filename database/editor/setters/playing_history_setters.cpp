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
    record_added_record(editor, RECORD_TYPE_PLAYING_HISTORY, *line, /*record_undo=*/true);
    editor.set_modified(true);
    return line;
}

bool remove_playing_history_line(DATABASE_EDITOR& editor, PLAYING_HISTORY* line)
{
    if (!line)
        return false;
    return delete_playing_history(editor, line->get_table_index(), /*record_undo=*/true);
}
