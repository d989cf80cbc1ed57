#include "database/editor/setters/media_source_setter_list.h"

#include "database/code/records/world/media_source.h"
#include "database/editor/field_setter.h"
#include "database/editor/language_names.h"

MEDIA_SOURCE_FIELD_ROWS(DEFINE_FIELD_SETTER)

// The source's name and short name in every language, as one list
// (capture_language_names): each reply of the language editor is one step.
DEFINE_LANGUAGE_NAMES_SETTER(media_source_language_names, MEDIA_SOURCE_LANGUAGE_NAMES)
