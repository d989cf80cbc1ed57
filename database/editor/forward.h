#pragma once
// The editor's class names, for headers that only name them.

class DATABASE_EDITOR;
class DATABASE_EDIT;
class DATABASE_EDIT_HISTORY;
class EDIT_GROUP_MARKER;
class DATABASE_RECORD;
class TYPED_VALUE;

// A field setter of the editor: its identity in the undo history and the
// way the replay calls it back. Null names no setter (the group marker).
using FIELD_SETTER = bool (*)(DATABASE_EDITOR& editor, DATABASE_RECORD* record, TYPED_VALUE* value, bool record_undo);

// The declaration of the setter of one row of a family list
// (setters/<family>_setter_list.h): set_<name>, a FIELD_SETTER. Each list
// declares its own rows, so a changed row reaches only what includes its
// family: the family's setters, its pages and its tests.
#define TQ_DECLARE_FIELD_SETTER(NAME, ...) \
    bool set_##NAME(DATABASE_EDITOR& editor, DATABASE_RECORD* record, TYPED_VALUE* value, bool record_undo);
