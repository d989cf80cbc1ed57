/*
 * Builds the one-line text of a file error, and measures a stream's position and remaining bytes
 * for the readers that report one.
 */
#include "database/code/files/database_file_error.h"
#include "tqos/system/file_stream.h"
#include "tqos/system/stream.h"

#include <string>

void DATABASE_FILE_ERROR::clear()
{
    file = STRING();
    table = STRING();
    record = -1;
    offset = -1;
    reason = STRING();
}

STRING DATABASE_FILE_ERROR::describe() const
{
    STRING text = file;
    // The separator depends on the text so far, so an empty file name leaves no leading comma.
    const auto add_part = [&text](const STRING& part) {
        if (!text.is_empty())
            text += ", ";
        text += part;
    };
    if (!table.is_empty())
        add_part(STRING("table ") + table);
    // Zero is a real record or offset; only negatives are left out.
    if (record >= 0)
        add_part(STRING("record ") + STRING(record));
    if (offset >= 0)
        add_part(STRING(("offset " + std::to_string(offset)).c_str()));
    if (!reason.is_empty()) {
        if (!text.is_empty())
            text += ": ";
        text += reason;
    }
    return text;
}

int64_t file_offset_of(BASE_STREAM& stream)
{
    FILE_STREAM* file = dynamic_cast<FILE_STREAM*>(&stream);
    return file ? file_offset_of(*file) : -1;
}

int64_t file_offset_of(FILE_STREAM& stream)
{
    return stream.get_file_offset();
}

bool measure_bytes_left(INPUT_STREAM& stream, int64_t& left)
{
    left = stream_bytes_left(stream);
    if (left >= 0)
        return true;
    // A negative count fails only for a file whose read failed; other streams answer true with
    // `left` still negative.
    const FILE_STREAM* file = dynamic_cast<const FILE_STREAM*>(&stream);
    return !file || !file->has_read_failed();
}
