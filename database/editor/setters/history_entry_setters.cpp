/*
 * Defines the award and competition history setters by expanding their rows.
 */
#include "database/editor/setters/history_entry_setter_list.h"

#include "database/code/files/histories.h"
#include "database/editor/field_setter.h"

using PERSON_TABLE_REFERENCE = RECORD_KIND<DATABASE_RECORD, RECORD_TYPE_PERSON>;
using TEAM_TABLE_REFERENCE = RECORD_KIND<DATABASE_RECORD, RECORD_TYPE_TEAM>;
using STADIUM_TABLE_REFERENCE = RECORD_KIND<DATABASE_RECORD, RECORD_TYPE_STADIUM>;

// The rows name the three aliases above, so this expansion must follow them.
HISTORY_ENTRY_SETTER_LIST(DEFINE_FIELD_SETTER)
