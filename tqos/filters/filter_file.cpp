/*
 * Saves one filter list to a file and loads one back, turning a failure into a text for the user.
 * Writing goes to a replacing stream that takes the old file's place only on commit. Reading opens
 * the stream and leaves the parsing to the list, which reports the place of a fault. On success
 * the caller's error text is left untouched.
 */
#include "tqos/filters/filter_file.h"

#include "tqos/filters/filter_list.h"
#include "tqos/filters/filter_read_error.h"
#include "tqos/properties/symbol.h"
#include "tqos/system/file_stream.h"
#include "tqos/system/folder.h"
#include "tqos/text/string.h"

static STRING file_label(const STRING& name, const SYMBOL& type)
{
    // The type's name brings its own dot: "mine" and ".flt" give "filter file mine.flt".
    return STRING("filter file ") + name + type.name();
}

bool write_filter_file(BASE_FOLDER& folder, const STRING& name, const SYMBOL& type, const FILTER_LIST& list,
    STRING& error)
{
    REPLACING_FILE_OUTPUT_STREAM stream(folder, name, type, FILE_MODE::WRITE, FILTER_FILE_VERSION);
    if (!stream.is_open()) {
        error = file_label(name, type) + STRING(": the file could not be made");
        return false;
    }
    // The order matters: a failed write ends the test, so commit is not reached with half a list.
    if (!list.write(stream) || !stream.commit()) {
        error = file_label(name, type) + STRING(": the filters could not be written whole; the old file is kept");
        return false;
    }
    return true;
}

bool read_filter_file(BASE_FOLDER& folder, const STRING& name, const SYMBOL& type, FILTER_LIST& list, STRING& error)
{
    FILE_STREAM stream;
    if (!stream.open(folder, name, type, FILE_MODE::READ, 0)) {
        // A folder that could not be listed is named, and no file.
        const STRING said(describe_open_failure(stream).c_str());
        error = stream.has_folder_failed() ? said : file_label(name, type) + STRING(": ") + said;
        return false;
    }
    FILTER_READ_ERROR where;
    if (!list.read_checked(stream, &where)) {
        error = file_label(name, type) + STRING(", ") + where.describe();
        return false;
    }
    return true;
}
