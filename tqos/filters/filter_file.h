#pragma once
#include "tqos/filters/forward.h"
#include "tqos/properties/forward.h"
#include "tqos/text/forward.h"

class BASE_FOLDER;

// Filter files: a versioned file (version 1, the type the user gave it)
// holding one filter list, what the filter list dialog exports and imports.
// The one writer and the one reader of the format.

inline constexpr uint16_t FILTER_FILE_VERSION = 1;

// Writes the list to a new file beside the old one and puts it in place
// only once every byte and the final flush reached the disk: a failed write
// answers false with `error` saying so, and the old file stays as it was.
[[nodiscard]] bool write_filter_file(BASE_FOLDER& folder, const STRING& name, const SYMBOL& type,
    const FILTER_LIST& list, STRING& error);
// Reads the list the file holds, of any version. A file that does not
// open or does not read whole answers false with `error` naming the file,
// the filter and the offset, and leaves `list` as it was.
[[nodiscard]] bool read_filter_file(BASE_FOLDER& folder, const STRING& name, const SYMBOL& type, FILTER_LIST& list,
    STRING& error);
