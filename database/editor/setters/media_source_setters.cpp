#include "database/editor/setters/media_source_setter_list.h"

#include "database/code/records/world/media_source.h"
#include "database/editor/field_setter.h"
#include "database/editor/language_names.h"

#define MEDIA_SOURCE_DEFINE(NAME, ...) DEFINE_FIELD_SETTER(NAME, __VA_ARGS__)
MEDIA_SOURCE_FIELD_ROWS(MEDIA_SOURCE_DEFINE)
#undef MEDIA_SOURCE_DEFINE

// The source's name and short name in every language, as one list
// (capture_language_names): each reply of the language editor is one step.
bool DATABASE_EDITOR::set_media_source_language_names(DATABASE_RECORD* record, TYPED_VALUE* value, bool record_undo)
{
    return store_language_names(*this, &DATABASE_EDITOR::set_media_source_language_names, record, value,
        record_undo, MEDIA_SOURCE_LANGUAGE_NAMES);
}
