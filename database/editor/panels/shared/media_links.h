#pragma once
#include <cstdint>

class CONTAINER;

// What a media source covers, by its scope.
enum class MEDIA_SCOPE : uint8_t { CLUB = 1, CITY = 2, NATION = 4, CONTINENT = 5, COMPETITION = 7 };

// The media sources that cover a record, as record links separated by
// ",  ", in the media table's order: the sources of the scope whose covered
// record is the unique id; a greyed "None" when no source covers it. What
// the container held before goes. False, with the container emptied, when
// the database has no media table.
bool fill_media_links(CONTAINER& links, MEDIA_SCOPE scope, int32_t unique_id);
