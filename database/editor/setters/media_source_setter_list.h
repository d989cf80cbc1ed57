#pragma once
#include "database/editor/forward.h"

// The setters of a media source (the media detail page).
//
// Field rows: SETTER(name, record class, reach, get, set, kind, clamp,
// unchanged, undo), the arguments of DEFINE_FIELD_SETTER (field_setter.h).
//
// The area is the unique id of the club, city, region, nation, continent
// or competition the source covers (-1 for none), taken as it comes: it is
// not a reference and is not looked up. The page clears it with a second
// call after a change of the scope, both in one group. The name and short
// name in every language at once are written by hand
// (media_source_setters.cpp).
#define MEDIA_SOURCE_SETTER_LIST(SETTER) SETTER(media_source_language_names) MEDIA_SOURCE_FIELD_ROWS(SETTER)

#define MEDIA_SOURCE_FIELD_ROWS(SETTER) \
    SETTER(media_source_name, MEDIA_SOURCE, &record, holder.get_name(), holder.set_name(value), STRING_KIND, \
        NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(media_source_short_name, MEDIA_SOURCE, &record, holder.get_short_name(), holder.set_short_name(value), \
        STRING_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(media_source_url, MEDIA_SOURCE, &record, holder.get_url(), holder.set_url(value), STRING_KIND, \
        NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(media_source_media_type, MEDIA_SOURCE, &record, holder.get_media_type(), holder.set_media_type(value), \
        SIGNED_8_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(media_source_period, MEDIA_SOURCE, &record, holder.get_period(), holder.set_period(value), \
        SIGNED_8_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(media_source_scope, MEDIA_SOURCE, &record, holder.get_scope(), holder.set_scope(value), SIGNED_8_KIND, \
        NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(media_source_area, MEDIA_SOURCE, &record, holder.get_area(), holder.set_area(value), LONG_KIND, \
        NO_CLAMP, UNCHANGED_TRUE, UNDO_YES)

MEDIA_SOURCE_SETTER_LIST(TQ_DECLARE_FIELD_SETTER)
