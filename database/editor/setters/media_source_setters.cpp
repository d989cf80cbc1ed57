#include "database/editor/setters/media_source_setter_list.h"

#include "database/code/media_source.h"
#include "database/editor/field_setter.h"

#define MEDIA_SOURCE_DEFINE(NAME, ...) DEFINE_FIELD_SETTER(NAME, __VA_ARGS__)
MEDIA_SOURCE_FIELD_ROWS(MEDIA_SOURCE_DEFINE)
#undef MEDIA_SOURCE_DEFINE
