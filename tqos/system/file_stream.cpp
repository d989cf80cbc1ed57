#include "tqos/system/file_stream.h"

#include "tqos/system/folder.h"
#include "tqos/system/memory.h"

#include <cstring>
#include <string>

// Index:
//   [SECTION] Modes and helpers
//   [SECTION] Opening and closing
//   [SECTION] The header
//   [SECTION] Positions
//   [SECTION] Bytes
//   [SECTION] Text
//   [SECTION] Run-length packing
//   [SECTION] The opening classes
//   [SECTION] REPLACING_FILE_OUTPUT_STREAM
//   [SECTION] FILE_LLIST_OFFSETS
//
// Call flow of a buffered write (FILE_MODE::WRITE):
//   write_long -> OUTPUT_STREAM::write -> write_bytes -> buffer
//                                                      -> write_raw when full
//   flush / close_checked / seek -> flush_buffer -> write_raw
// Every write_raw that falls short sets write_failed, which stays set until
// the next open.

// [SECTION] Modes and helpers

int32_t code_page_to_wide_chars(const char* bytes, int32_t byte_count, char16_t* units, int32_t capacity)
{
    if (!bytes || !units || capacity < 1 || byte_count < 1)
        return -1;
    const int32_t n = byte_count < capacity ? byte_count : capacity;
    for (int32_t i = 0; i < n; ++i)
        units[i] = char16_t(uint8_t(bytes[i]));
    return n;
}

// A mode is known when it is one of the enumerators: a value cast from
// anything else opens nothing.
static bool is_known_mode(FILE_MODE mode)
{
    switch (mode) {
    case FILE_MODE::READ:
    case FILE_MODE::WRITE:
    case FILE_MODE::UPDATE:
    case FILE_MODE::APPEND:
    case FILE_MODE::TEXT_READ:
    case FILE_MODE::TEXT_WRITE:
        return true;
    }
    return false;
}

// The modes the output classes open and the input classes leave alone.
static bool is_writing_mode(FILE_MODE mode)
{
    return mode == FILE_MODE::WRITE || mode == FILE_MODE::UPDATE || mode == FILE_MODE::APPEND
        || mode == FILE_MODE::TEXT_WRITE;
}

static PLATFORM_OPEN_MODE platform_mode_for(FILE_MODE mode)
{
    switch (mode) {
    case FILE_MODE::WRITE:
    case FILE_MODE::TEXT_WRITE:
        return PLATFORM_OPEN_MODE::WRITE;
    case FILE_MODE::UPDATE:
        return PLATFORM_OPEN_MODE::UPDATE;
    case FILE_MODE::APPEND:
        return PLATFORM_OPEN_MODE::APPEND;
    case FILE_MODE::READ:
    case FILE_MODE::TEXT_READ:
        break;
    }
    return PLATFORM_OPEN_MODE::READ;
}

bool FILE_STREAM::opens_for_writing() const
{
    return is_writing_mode(mode);
}

bool FILE_STREAM::opens_for_reading() const
{
    return mode == FILE_MODE::READ || mode == FILE_MODE::UPDATE || mode == FILE_MODE::TEXT_READ;
}

bool FILE_STREAM::note_write(bool written)
{
    if (written)
        return true;
    if (!write_failed && failure_reason.empty())
        failure_reason = file.get_failure_reason();
    write_failed = true;
    return false;
}

void FILE_STREAM::note_failure_reason(const std::string& reason)
{
    if (failure_reason.empty())
        failure_reason = reason;
}

bool FILE_STREAM::note_place_failure()
{
    // Whatever comes next would read or write somewhere else than the
    // caller thinks: a reading stream has failed to read, a writing one to
    // write, and both say the system's reason.
    if (failure_reason.empty())
        failure_reason = file.get_failure_reason();
    place_failed = true;
    if (opens_for_reading())
        read_failed = true;
    if (opens_for_writing())
        write_failed = true;
    return false;
}

std::string describe_open_failure(const FILE_STREAM& stream)
{
    // The folder's look or listing names the folder, and no file.
    if (stream.has_folder_failed())
        return stream.get_failure_reason();
    const FILE_OPEN_FAULT fault = stream.get_open_fault();
    // "No such file" would only say again that it is missing.
    if (fault == FILE_OPEN_FAULT::MISSING)
        return describe_open_fault(fault);
    return with_failure_reason(describe_open_fault(fault), stream);
}

std::string describe_look_failure(const PLATFORM_FILE_INFO& info)
{
    if (info.folder_failed)
        return info.failure_reason;
    return with_failure_reason(describe_open_fault(FILE_OPEN_FAULT::NOT_LOOKED_AT), info.failure_reason);
}

std::string with_file_named(const char* file, const std::string& what, bool folder_failed)
{
    return folder_failed ? what : std::string(file) + ": " + what;
}

std::string describe_read_failure(const FILE_STREAM& stream)
{
    return with_failure_reason("the file could not be read", stream);
}

std::string with_failure_reason(const char* what, const FILE_STREAM& stream)
{
    return with_failure_reason(what, stream.get_failure_reason());
}

std::string with_failure_reason(const char* what, const std::string& reason)
{
    return reason.empty() ? std::string(what) : std::string(what) + ": " + reason;
}

// [SECTION] Opening and closing

const char* describe_open_fault(FILE_OPEN_FAULT fault)
{
    switch (fault) {
    case FILE_OPEN_FAULT::NONE:
        break;
    case FILE_OPEN_FAULT::UNKNOWN_MODE:
        return "the file cannot be opened in the mode asked for";
    case FILE_OPEN_FAULT::MISSING:
        return "the file is missing";
    case FILE_OPEN_FAULT::NOT_LOOKED_AT:
        return "the file could not be looked at";
    case FILE_OPEN_FAULT::UNREADABLE:
        return "the file is there but cannot be read";
    case FILE_OPEN_FAULT::CANNOT_CREATE:
        return "the file cannot be created";
    case FILE_OPEN_FAULT::EMPTY:
        return "the file is empty";
    case FILE_OPEN_FAULT::BAD_HEADER:
        return "the file ends inside its header";
    case FILE_OPEN_FAULT::WRONG_TYPE:
        return "the file's header names another type of file";
    case FILE_OPEN_FAULT::WRONG_VERSION:
        return "the file's version is not the one asked for";
    case FILE_OPEN_FAULT::WRITE_FAILED:
        return "the file's header could not be written";
    }
    return "";
}

FILE_STREAM::FILE_STREAM()
{
    get_flags().set(STREAM_FLAGS::IS_FILE);
}

FILE_STREAM::FILE_STREAM(BASE_FOLDER& folder, const STRING& name, const SYMBOL& extension, FILE_MODE mode,
    uint16_t version)
    : FILE_STREAM()
{
    (void)open(folder, name, extension, mode, version);
}

FILE_STREAM::~FILE_STREAM()
{
    FILE_STREAM::close();
    release_memory(buffer);
}

bool FILE_STREAM::set_buffer_capacity(int32_t capacity)
{
    if (is_open() || capacity < BUFFER_SIZE)
        return false;
    if (capacity == buffer_capacity)
        return true;
    empty_buffer();
    release_memory(buffer);
    buffer = nullptr;
    buffer_capacity = capacity;
    return true;
}

void FILE_STREAM::prepare_buffer(bool want_buffer)
{
    empty_buffer();
    buffered = want_buffer;
    if (want_buffer && !buffer)
        buffer = static_cast<uint8_t*>(allocate_memory(buffer_capacity));
    if (!want_buffer && buffer) {
        release_memory(buffer);
        buffer = nullptr;
    }
}

// The file is the folder's name + extension. Only a FOLDER of the file
// system has files that the platform can open.
bool FILE_STREAM::find_file_path(
    BASE_FOLDER& folder, const STRING& name, const SYMBOL& extension, STRING& path, PLATFORM_FILE_INFO& info)
{
    auto* file_system_folder = dynamic_cast<FOLDER*>(&folder);
    if (!file_system_folder)
        return false;
    if (file_system_folder->look_for_file(FILE_NAME(name), extension, path, info) == PLATFORM_LOOK::FAILED) {
        open_fault = FILE_OPEN_FAULT::NOT_LOOKED_AT;
        folder_failed = info.folder_failed;
        note_failure_reason(info.failure_reason);
        return false;
    }
    return !path.is_empty();
}

bool FILE_STREAM::open_platform_file(BASE_FOLDER& folder, const STRING& name, const SYMBOL& extension,
    PLATFORM_OPEN_MODE platform_mode)
{
    STRING path;
    PLATFORM_FILE_INFO info;
    return find_file_path(folder, name, extension, path, info) && file.open(path.view(), platform_mode);
}

bool FILE_STREAM::may_create_after_failed_open() const
{
    // Creating empties what is there: only where nothing was found (or the
    // system was never asked) is a new file made, never where the system
    // could not look.
    if (open_fault != FILE_OPEN_FAULT::NONE)
        return false;
    return file.failed_as_missing() || (file.get_failure_reason().empty() && failure_reason.empty());
}

FILE_OPEN_FAULT FILE_STREAM::fault_of_unopened_file(BASE_FOLDER& folder, const STRING& name,
    const SYMBOL& extension, FILE_MODE kind) const
{
    if (open_fault != FILE_OPEN_FAULT::NONE)
        return open_fault;
    // An update opens a file that is there before it would make one.
    const bool reads_what_is_there = kind == FILE_MODE::UPDATE && !file.failed_as_missing()
        && !file.get_failure_reason().empty();
    if (kind != FILE_MODE::READ && kind != FILE_MODE::TEXT_READ && !reads_what_is_there)
        return FILE_OPEN_FAULT::CANNOT_CREATE;
    // The system's answer decides where it gave one: a file of no rights,
    // a folder or a pipe in the file's place is there, and is no missing
    // file.
    if (file.failed_as_missing())
        return FILE_OPEN_FAULT::MISSING;
    if (!file.get_failure_reason().empty() || !failure_reason.empty())
        return FILE_OPEN_FAULT::UNREADABLE;
    return succeeded(folder.find_file(FILE_NAME(name), extension)) ? FILE_OPEN_FAULT::UNREADABLE
                                                                     : FILE_OPEN_FAULT::MISSING;
}

bool FILE_STREAM::open(BASE_FOLDER& folder, const STRING& name, const SYMBOL& extension,
    FILE_MODE kind, uint16_t requested_version)
{
    if (is_open())
        close();
    open_fault = FILE_OPEN_FAULT::NONE;
    folder_failed = false;
    failure_reason.clear();
    read_failed = false;
    place_failed = false;
    empty_buffer();
    if (!is_known_mode(kind))
        return abandon(FILE_OPEN_FAULT::UNKNOWN_MODE);
    prepare_buffer(kind == FILE_MODE::READ || kind == FILE_MODE::WRITE);

    const bool may_create = kind == FILE_MODE::UPDATE || kind == FILE_MODE::APPEND;
    bool created = false;
    if (!open_platform_file(folder, name, extension, platform_mode_for(kind))) {
        if (!may_create || !may_create_after_failed_open()
            || !open_platform_file(folder, name, extension, PLATFORM_OPEN_MODE::CREATE_FOR_UPDATE))
            return abandon(fault_of_unopened_file(folder, name, extension, kind));
        created = true;
    }
    mode = kind;
    version = requested_version;
    header_flags = 0;
    write_failed = false;
    pushed_back_char = -1;
    const uint32_t extension_type = uint32_t(extension.name().to_long());
    file_type = extension_type;

    if (kind == FILE_MODE::WRITE || created) {
        if (!write_header())
            return abandon(FILE_OPEN_FAULT::WRITE_FAILED);
    } else if (kind == FILE_MODE::READ || kind == FILE_MODE::UPDATE) {
        const int64_t size = file.get_size();
        if (size < 0)
            return abandon(FILE_OPEN_FAULT::UNREADABLE);
        if (size == 0)
            return abandon(FILE_OPEN_FAULT::EMPTY);
        // A header the system could not read is no short one.
        if (!read_header())
            return abandon(read_failed ? FILE_OPEN_FAULT::UNREADABLE : FILE_OPEN_FAULT::BAD_HEADER);
    }
    // A versioned file must carry the type of its extension.
    if (file_type != extension_type)
        return abandon(FILE_OPEN_FAULT::WRONG_TYPE);
    if (kind == FILE_MODE::READ && requested_version != 0 && version != requested_version)
        return abandon(FILE_OPEN_FAULT::WRONG_VERSION);
    if (kind == FILE_MODE::UPDATE && !created && !file.seek(0, PLATFORM_SEEK::FROM_END))
        return abandon(FILE_OPEN_FAULT::UNREADABLE);

    if (kind == FILE_MODE::TEXT_READ) {
        uint8_t mark[2];
        const int32_t got = read_raw(mark, 1, 2);
        if (got != 2 && read_failed)
            return abandon(FILE_OPEN_FAULT::UNREADABLE);
        if (got != 2)
            return abandon(got == 0 ? FILE_OPEN_FAULT::EMPTY : FILE_OPEN_FAULT::BAD_HEADER);
        const uint16_t unit = uint16_t(mark[0] | mark[1] << 8);
        get_flags().clear(STREAM_FLAGS::EIGHT_BIT_TEXT);
        if (unit == 0xFEFF) {
            set_swapped(false);
        } else if (unit == 0xFFFE) {
            set_swapped(true);
        } else {
            // No mark: 8-bit text, read again from its first byte.
            set_swapped(false);
            get_flags().set(STREAM_FLAGS::EIGHT_BIT_TEXT);
            if (!file.seek(0, PLATFORM_SEEK::FROM_START))
                return abandon(FILE_OPEN_FAULT::UNREADABLE);
        }
        return true;
    }
    const int64_t size = kind == FILE_MODE::APPEND ? file.get_size() : 0;
    if (size < 0)
        return abandon(FILE_OPEN_FAULT::UNREADABLE);
    const bool new_text = kind == FILE_MODE::TEXT_WRITE || (kind == FILE_MODE::APPEND && size == 0);
    if (new_text && !get_flags().is_set(STREAM_FLAGS::EIGHT_BIT_TEXT)) {
        static const uint8_t mark[2] = { 0xFF, 0xFE };
        if (write_raw(mark, 1, 2) != 2)
            return abandon(FILE_OPEN_FAULT::WRITE_FAILED);
    }
    return true;
}

bool FILE_STREAM::open_raw(BASE_FOLDER& folder, const STRING& name, const SYMBOL& extension, bool native_order,
    FILE_MODE kind)
{
    if (is_open())
        close();
    open_fault = FILE_OPEN_FAULT::NONE;
    folder_failed = false;
    failure_reason.clear();
    read_failed = false;
    place_failed = false;
    if (!is_known_mode(kind))
        return abandon(FILE_OPEN_FAULT::UNKNOWN_MODE);
    prepare_buffer(kind == FILE_MODE::READ || kind == FILE_MODE::WRITE);
    header_flags = 0;
    const bool may_create = kind == FILE_MODE::UPDATE || kind == FILE_MODE::APPEND;
    if (!open_platform_file(folder, name, extension, platform_mode_for(kind))) {
        if (!may_create || !may_create_after_failed_open()
            || !open_platform_file(folder, name, extension, PLATFORM_OPEN_MODE::CREATE_FOR_UPDATE))
            return abandon(fault_of_unopened_file(folder, name, extension, kind));
    }
    mode = kind;
    data_start = 0;
    write_failed = false;
    pushed_back_char = -1;
    // An update must keep the byte order the stream had.
    if (kind == FILE_MODE::UPDATE && native_order == is_swapped())
        return abandon(FILE_OPEN_FAULT::UNKNOWN_MODE);
    set_swapped(!native_order);
    empty_buffer();
    return true;
}

void FILE_STREAM::close()
{
    if (!is_open())
        return;
    if (opens_for_writing()) {
        flush_packed_run();
        flush_buffer();
        note_write(file.close());
    } else {
        // Unread bytes need not go back to a file about to be closed.
        file.close();
    }
    reset_after_close();
}

bool FILE_STREAM::abandon(FILE_OPEN_FAULT fault)
{
    // The reason of the step that failed, not of the closing after it.
    std::string reason = failure_reason.empty() ? file.get_failure_reason() : failure_reason;
    close();
    open_fault = fault;
    failure_reason = std::move(reason);
    return false;
}

bool FILE_STREAM::close_checked()
{
    FILE_STREAM::close();
    return !write_failed;
}

void FILE_STREAM::reset_after_close()
{
    header_flags = 0;
    mode = FILE_MODE::TEXT_READ;
    run_byte = run_count = 0;
    empty_buffer();
    pushed_back_char = -1;
    data_start = 0;
    if (buffer)
        std::memset(buffer, 0, buffer_capacity);
}

bool FILE_STREAM::flush()
{
    if (!is_open())
        return !write_failed;
    const bool run_written = flush_packed_run();
    const bool buffer_written = flush_buffer();
    return run_written && buffer_written && !write_failed;
}

void FILE_STREAM::take_back_windows()
{
    if (const uint8_t* next = get_read_window_next())
        buffer_position = int32_t(next - buffer);
    if (const uint8_t* next = get_write_window_next()) {
        buffer_fill = int32_t(next - buffer);
        buffer_position = buffer_fill;
    }
    clear_read_window();
    clear_write_window();
}

void FILE_STREAM::open_windows()
{
    if (!buffered || !buffer)
        return;
    if (mode == FILE_MODE::READ)
        set_read_window(buffer + buffer_position, buffer + buffer_fill);
    else if (mode == FILE_MODE::WRITE)
        set_write_window(buffer + buffer_fill, buffer + buffer_capacity);
}

bool FILE_STREAM::flush_buffer()
{
    take_back_windows();
    bool done = true;
    if (mode == FILE_MODE::WRITE && buffer_fill > 0)
        done = write_raw(buffer, 1, buffer_fill) == buffer_fill;
    else if (mode == FILE_MODE::READ && buffer_position < buffer_fill)
        done = file.seek(-int64_t(buffer_fill - buffer_position), PLATFORM_SEEK::FROM_CURRENT)
            || note_place_failure();
    empty_buffer();
    return done;
}

// [SECTION] The header

bool FILE_STREAM::write_header()
{
    set_swapped(false);
    const bool written = write_byte(2) && write_byte(1) && write_unsigned_long(file_type)
        && write_unsigned_short(version) && write_byte(header_flags);
    if (!written)
        return false;
    take_back_windows();
    if (data_start == 0) {
        // Every later place counts from here: a place the system would not
        // give would put the data over the header.
        const int64_t at = file.tell();
        if (at < 0 || at + buffer_fill > INT32_MAX)
            return note_place_failure();
        data_start = int32_t(at) + buffer_fill;
    }
    return true;
}

bool FILE_STREAM::read_header()
{
    // A rewind or a place the system would not give is no short header.
    if (!file.seek(0, PLATFORM_SEEK::FROM_START))
        return note_place_failure();
    empty_buffer();
    uint8_t format = 0;
    if (!read_byte(format))
        return false;
    if (format < 2) {
        // The older header: 0 native, 1 swapped.
        set_swapped(format == 1);
        if (!read_old_header())
            return false;
    } else {
        uint8_t byte_order = 0;
        if (!read_byte(byte_order))
            return false;
        set_swapped(byte_order == 0);
        if (!read_unsigned_long(file_type) || !read_unsigned_short(version) || !read_byte(header_flags))
            return false;
    }
    take_back_windows();
    const int64_t at = file.tell();
    if (at < 0 || at > INT32_MAX)
        return note_place_failure();
    data_start = int32_t(at) - (buffer_fill - buffer_position);
    return true;
}

// The type as four 16-bit units, the first character first.
bool FILE_STREAM::read_old_header()
{
    uint32_t type = 0;
    for (int32_t i = 0; i < 4; ++i) {
        uint16_t unit = 0;
        if (!read_unsigned_short(unit))
            return false;
        type = type << 8 | unit;
    }
    file_type = type;
    return read_unsigned_short(version) && read_byte(header_flags);
}

// [SECTION] Positions

bool FILE_STREAM::seek(int64_t offset)
{
    if (!is_open())
        return false;
    if (!flush_buffer())
        return false;
    pushed_back_char = -1;
    return file.seek(int64_t(data_start) + offset, PLATFORM_SEEK::FROM_START) || note_place_failure();
}

int64_t FILE_STREAM::position()
{
    if (!is_open())
        return -1;
    // A reader asks where it is before every record it reads, so that an
    // error can name the place: with the block's offset known, the answer
    // comes from the read window as it stands, which stays open for the
    // next field instead of costing that read a trip through read_bytes.
    if (mode == FILE_MODE::READ) {
        if (const int64_t at = read_window_file_offset(); at >= 0)
            return at - data_start;
    }
    take_back_windows();
    const bool tracked = buffered && (mode == FILE_MODE::READ || mode == FILE_MODE::WRITE);
    if (!tracked || buffer_file_offset < 0) {
        const int64_t at = file.tell();
        if (at < 0) {
            (void)note_place_failure();
            return -1;
        }
        // The buffer counts as written (or, when reading, as not yet read).
        const int64_t buffered_bytes
            = mode == FILE_MODE::WRITE ? buffer_fill : -(buffer_fill - buffer_position);
        if (tracked)
            buffer_file_offset = mode == FILE_MODE::WRITE ? at : at - buffer_fill;
        return at + buffered_bytes - data_start;
    }
    return buffer_file_offset + buffer_position - data_start;
}

int64_t FILE_STREAM::get_size()
{
    if (!is_open())
        return -1;
    // Buffered writes must reach the file to count; a read buffer is left
    // alone, as the size does not depend on it, and a reader that asks for
    // the size before each table would otherwise read every block twice.
    if (mode != FILE_MODE::READ && !flush_buffer())
        return -1;
    const int64_t file_size = file.get_size();
    if (file_size < 0) {
        (void)note_place_failure();
        return -1;
    }
    const int64_t size = file_size - data_start;
    return size < 0 ? -1 : size;
}

bool FILE_STREAM::at_end()
{
    if (!is_open())
        return true;
    take_back_windows();
    if (pushed_back_char >= 0 || buffer_position < buffer_fill)
        return false;
    return file.has_met_end();
}

uint32_t FILE_STREAM::get_checksum()
{
    if (mode == FILE_MODE::WRITE)
        flush_buffer();
    return checksum;
}

// [SECTION] Bytes

int32_t FILE_STREAM::write_raw(const void* bytes, int32_t item_size, int32_t item_count)
{
    if (!bytes || item_size <= 0 || item_count <= 0 || !is_open())
        return 0;
    const int64_t total = int64_t(item_size) * item_count;
    if (total > INT32_MAX)
        return 0;
    buffer_file_offset = -1;
    const int32_t written = file.write(bytes, int32_t(total));
    const int32_t items = written < 0 ? 0 : written / item_size;
    note_write(items == item_count);
    return items;
}

int32_t FILE_STREAM::read_raw(void* bytes, int32_t item_size, int32_t item_count)
{
    if (!bytes || item_size <= 0 || item_count <= 0 || !is_open())
        return 0;
    const int64_t total = int64_t(item_size) * item_count;
    if (total > INT32_MAX)
        return 0;
    buffer_file_offset = -1;
    const int32_t got = file.read(bytes, int32_t(total));
    if (file.has_read_failed() && !read_failed) {
        read_failed = true;
        if (failure_reason.empty())
            failure_reason = file.get_failure_reason();
    }
    return got < 0 ? 0 : got / item_size;
}

bool FILE_STREAM::read_bytes(void* destination, int32_t n, int32_t* count)
{
    *count = 0;
    if (n == 0)
        return true;
    if (!is_open() || n < 0 || !opens_for_reading())
        return false;
    take_back_windows();
    auto* out = static_cast<uint8_t*>(destination);
    if (buffered && n <= buffer_capacity) {
        while (*count < n) {
            if (buffer_position >= buffer_fill) {
                // The next block starts where this one ended.
                const int64_t next_offset = buffer_file_offset >= 0 ? buffer_file_offset + buffer_fill : -1;
                buffer_fill = read_raw(buffer, 1, buffer_capacity);
                buffer_position = 0;
                buffer_file_offset = next_offset;
                if (buffer_fill == 0) {
                    open_windows();
                    return file.has_met_end() && *count > 0; // a partial block at the end
                }
            }
            int32_t take = buffer_fill - buffer_position;
            if (take > n - *count)
                take = n - *count;
            std::memcpy(out + *count, buffer + buffer_position, size_t(take));
            buffer_position += take;
            *count += take;
        }
        open_windows();
        return true;
    }
    // Large blocks skip the buffer after taking what it still holds.
    if (buffer_position < buffer_fill) {
        int32_t take = buffer_fill - buffer_position;
        if (take > n)
            take = n;
        std::memcpy(out, buffer + buffer_position, size_t(take));
        buffer_position += take;
        *count = take;
    }
    if (buffer_position >= buffer_fill)
        empty_buffer();
    if (*count < n)
        *count += read_raw(out + *count, 1, n - *count);
    return *count > 0;
}

bool FILE_STREAM::write_bytes(const void* source, int32_t n, int32_t* count)
{
    *count = 0;
    if (!is_open() || n < 0 || !opens_for_writing())
        return false;
    if (n == 0)
        return true;
    take_back_windows();
    const auto* in = static_cast<const uint8_t*>(source);
    if (buffered && n <= buffer_capacity) {
        while (*count < n) {
            int32_t take = buffer_capacity - buffer_fill;
            if (take > n - *count)
                take = n - *count;
            std::memcpy(buffer + buffer_fill, in + *count, size_t(take));
            buffer_fill += take;
            buffer_position = buffer_fill;
            *count += take;
            if (buffer_fill == buffer_capacity) {
                const int64_t next_offset = buffer_file_offset >= 0 ? buffer_file_offset + buffer_capacity : -1;
                const bool written = write_raw(buffer, 1, buffer_capacity) == buffer_capacity;
                empty_buffer();
                if (!written)
                    return false;
                buffer_file_offset = next_offset;
            }
        }
        open_windows();
        return true;
    }
    if (buffer_fill > 0) {
        const int32_t pending = buffer_fill;
        const bool written = write_raw(buffer, 1, pending) == pending;
        empty_buffer();
        if (!written)
            return false;
    }
    *count = write_raw(in, 1, n);
    return *count == n;
}

// [SECTION] Text

int32_t FILE_STREAM::read_char()
{
    if (pushed_back_char >= 0) {
        const int32_t unit = pushed_back_char;
        pushed_back_char = -1;
        return unit;
    }
    if (get_flags().is_set(STREAM_FLAGS::EIGHT_BIT_TEXT)) {
        char byte = 0;
        if (read_raw(&byte, 1, 1) != 1)
            return -1;
        char16_t unit = 0;
        code_page_to_wide_chars(&byte, 1, &unit, 1);
        return unit;
    }
    uint8_t bytes[2];
    if (read_raw(bytes, 1, 2) != 2)
        return -1;
    const uint16_t unit = uint16_t(bytes[0] | bytes[1] << 8);
    return is_swapped() ? byte_swapped(unit) : unit;
}

RESULT_CODE FILE_STREAM::read_line(STRING& line)
{
    if (mode != FILE_MODE::TEXT_READ || !is_open())
        return RESULT_CODE::FAILURE;
    line = STRING();
    static constexpr int32_t BLOCK_SIZE = 4096;
    char16_t block[BLOCK_SIZE];
    int32_t used = 0;
    int32_t unit = 0;
    for (;;) {
        unit = read_char();
        if (unit == -1 || unit == 13 || unit == 10)
            break;
        block[used++] = char16_t(unit);
        if (used == BLOCK_SIZE - 1) {
            line.append(block, used);
            used = 0;
        }
    }
    line.append(block, used);
    if (unit == 13) {
        const int32_t next = read_char();
        if (next != 10)
            pushed_back_char = next;
    }
    return RESULT_CODE::SUCCESS;
}

RESULT_CODE FILE_STREAM::write_text(const STRING& text)
{
    if ((mode != FILE_MODE::TEXT_WRITE && mode != FILE_MODE::APPEND) || !is_open())
        return RESULT_CODE::FAILURE;
    const int32_t length = text.get_length();
    if (length == 0)
        return RESULT_CODE::SUCCESS;
    if (get_flags().is_set(STREAM_FLAGS::EIGHT_BIT_TEXT)) {
        const PLATFORM_C_STRING bytes(text);
        return result_of(write_raw(bytes.get_text(), 1, length) == length);
    }
    // Little-endian whatever the machine, a block at a time.
    static constexpr int32_t BLOCK_UNITS = 2048;
    uint8_t block[BLOCK_UNITS * 2];
    const char16_t* units = text.get_chars();
    for (int32_t done = 0; done < length;) {
        int32_t n = length - done;
        if (n > BLOCK_UNITS)
            n = BLOCK_UNITS;
        for (int32_t i = 0; i < n; ++i) {
            block[2 * i] = uint8_t(units[done + i]);
            block[2 * i + 1] = uint8_t(units[done + i] >> 8);
        }
        if (write_raw(block, 2, n) != n)
            return RESULT_CODE::FAILURE;
        done += n;
    }
    return RESULT_CODE::SUCCESS;
}

RESULT_CODE FILE_STREAM::write_line(const STRING& text)
{
    if (!text.is_empty() && !succeeded(write_text(text)))
        return RESULT_CODE::FAILURE;
    if ((mode != FILE_MODE::TEXT_WRITE && mode != FILE_MODE::APPEND) || !is_open())
        return RESULT_CODE::FAILURE;
    if (get_flags().is_set(STREAM_FLAGS::EIGHT_BIT_TEXT)) {
        static const uint8_t line_end[2] = { 13, 10 };
        return result_of(write_raw(line_end, 1, 2) == 2);
    }
    static const uint8_t line_end[4] = { 13, 0, 10, 0 };
    return result_of(write_raw(line_end, 1, 4) == 4);
}

// [SECTION] Run-length packing
//
// A byte with both top bits set is a count (its low six bits) for the byte
// that follows; any other byte stands for itself. So a single byte of 0xC0
// or more is written as a run of one.

bool FILE_STREAM::write_packed_byte(char value)
{
    if (mode != FILE_MODE::WRITE)
        return false;
    const uint8_t byte = uint8_t(value);
    if (run_count > 0 && byte == run_byte && run_count < 63) {
        ++run_count;
        return true;
    }
    const bool flushed = flush_packed_run();
    run_byte = byte;
    run_count = 1;
    return flushed;
}

bool FILE_STREAM::flush_packed_run()
{
    if (mode != FILE_MODE::WRITE || run_count == 0)
        return true;
    bool written = true;
    if (run_count > 1 || run_byte >= 0xC0)
        written = write_byte(uint8_t(0xC0 + run_count));
    written = write_byte(run_byte) && written;
    run_count = 0;
    return written;
}

bool FILE_STREAM::read_packed_byte(char& value)
{
    if (mode != FILE_MODE::READ)
        return false;
    // A count of 0 announces an empty run: it is skipped rather than taken
    // as a run of 256.
    while (run_count == 0) {
        uint8_t byte = 0;
        if (!read_byte(byte))
            return false;
        if ((byte & 0xC0) != 0xC0) {
            value = char(byte);
            return true;
        }
        run_count = byte & 0x3F;
        if (!read_byte(run_byte))
            return false;
    }
    value = char(run_byte);
    --run_count;
    return true;
}

// [SECTION] The opening classes

FILE_INPUT_STREAM::FILE_INPUT_STREAM(BASE_FOLDER& folder, const STRING& name, const SYMBOL& extension,
    FILE_MODE mode, uint16_t version)
{
    // Opened in the mode asked for: a versioned file read in READ has its
    // header checked and its bytes buffered, never taken for text.
    if (!is_writing_mode(mode))
        (void)open(folder, name, extension, mode, version);
}

FILE_INPUT_STREAM::~FILE_INPUT_STREAM() = default;

FILE_OUTPUT_STREAM::FILE_OUTPUT_STREAM(BASE_FOLDER& folder, const STRING& name, const SYMBOL& extension,
    FILE_MODE mode, uint16_t version)
{
    if (is_writing_mode(mode))
        (void)open(folder, name, extension, mode, version);
}

FILE_OUTPUT_STREAM::~FILE_OUTPUT_STREAM() = default;

RAW_FILE_INPUT_STREAM::RAW_FILE_INPUT_STREAM(BASE_FOLDER& folder, const STRING& name, const SYMBOL& extension,
    bool native_order, FILE_MODE mode)
{
    if (!is_writing_mode(mode))
        (void)open_raw(folder, name, extension, native_order, mode);
}

RAW_FILE_INPUT_STREAM::~RAW_FILE_INPUT_STREAM() = default;

RAW_FILE_OUTPUT_STREAM::RAW_FILE_OUTPUT_STREAM(BASE_FOLDER& folder, const STRING& name, const SYMBOL& extension,
    bool native_order, FILE_MODE mode)
{
    if (is_writing_mode(mode))
        (void)open_raw(folder, name, extension, native_order, mode);
}

RAW_FILE_OUTPUT_STREAM::~RAW_FILE_OUTPUT_STREAM() = default;

TEXT_FILE_OUTPUT_STREAM::TEXT_FILE_OUTPUT_STREAM(BASE_FOLDER& folder, const STRING& name,
    const SYMBOL& extension, uint16_t version)
{
    (void)open(folder, name, extension, FILE_MODE::TEXT_WRITE, version);
}

TEXT_FILE_OUTPUT_STREAM::~TEXT_FILE_OUTPUT_STREAM() = default;

PRIVATE_TEXT_FILE_OUTPUT_STREAM::PRIVATE_TEXT_FILE_OUTPUT_STREAM(BASE_FOLDER& folder, const STRING& name,
    const SYMBOL& extension, uint16_t version)
{
    // Called here, not in the base: only now does opening reach this
    // class's open_platform_file.
    (void)open(folder, name, extension, FILE_MODE::TEXT_WRITE, version);
}

PRIVATE_TEXT_FILE_OUTPUT_STREAM::~PRIVATE_TEXT_FILE_OUTPUT_STREAM() = default;

bool PRIVATE_TEXT_FILE_OUTPUT_STREAM::open_platform_file(BASE_FOLDER& folder, const STRING& name,
    const SYMBOL& extension, PLATFORM_OPEN_MODE platform_mode)
{
    if (platform_mode != PLATFORM_OPEN_MODE::WRITE) {
        refuse_mode();
        return false;
    }
    STRING path;
    PLATFORM_FILE_INFO info;
    return find_file_path(folder, name, extension, path, info)
        && get_platform_file().open(path.view(), PLATFORM_OPEN_MODE::WRITE_PRIVATE);
}

// [SECTION] REPLACING_FILE_OUTPUT_STREAM

REPLACING_FILE_OUTPUT_STREAM::REPLACING_FILE_OUTPUT_STREAM() = default;

REPLACING_FILE_OUTPUT_STREAM::REPLACING_FILE_OUTPUT_STREAM(BASE_FOLDER& folder, const STRING& name,
    const SYMBOL& extension, FILE_MODE mode, uint16_t version)
{
    // Called here, not in the base: only now does opening reach this
    // class's open_platform_file.
    (void)open(folder, name, extension, mode, version);
}

REPLACING_FILE_OUTPUT_STREAM::~REPLACING_FILE_OUTPUT_STREAM()
{
    REPLACING_FILE_OUTPUT_STREAM::close();
}

bool REPLACING_FILE_OUTPUT_STREAM::open_platform_file(BASE_FOLDER& folder, const STRING& name,
    const SYMBOL& extension, PLATFORM_OPEN_MODE platform_mode)
{
    discard_new_file();
    if (platform_mode != PLATFORM_OPEN_MODE::WRITE) {
        refuse_mode(); // updating in place cannot keep the old file
        return false;
    }
    PLATFORM_FILE_INFO info;
    if (!find_file_path(folder, name, extension, target_path, info))
        return false;
    // A folder, a pipe or a device in the file's place is the user's, and
    // no old file for the save to move aside.
    if (!info.not_a_file.empty()) {
        note_failure_reason(info.not_a_file);
        return false;
    }
    std::u16string made;
    if (!get_platform_file().create_beside(target_path.view(), made))
        return false;
    get_platform_file().set_writeback_window(WRITEBACK_WINDOW);
    new_file_path = STRING(made.data(), int32_t(made.size()));
    return true;
}

void REPLACING_FILE_OUTPUT_STREAM::discard_new_file()
{
    written_out = false;
    if (new_file_path.is_empty())
        return;
    platform_delete_file(new_file_path.view());
    new_file_path = STRING();
}

void REPLACING_FILE_OUTPUT_STREAM::close()
{
    FILE_STREAM::close();
    discard_new_file();
}

void REPLACING_FILE_OUTPUT_STREAM::release_new_file()
{
    FILE_STREAM::close();
    written_out = false;
    new_file_path = STRING();
}

bool REPLACING_FILE_OUTPUT_STREAM::start_writing_out()
{
    if (!is_open() || new_file_path.is_empty())
        return false;
    const bool written = flush();
    get_platform_file().start_writeback();
    return written;
}

bool REPLACING_FILE_OUTPUT_STREAM::write_out()
{
    if (written_out)
        return true;
    if (!is_open() || new_file_path.is_empty()) {
        close();
        return false;
    }
    bool saved = flush();
    // On the disk, not only handed to the system, before it replaces
    // anything: a crash after the rename must not leave an empty file.
    saved = note_write(get_platform_file().sync()) && saved;
    saved = close_checked() && saved;
    if (!saved) {
        discard_new_file();
        return false;
    }
    written_out = true;
    return true;
}

bool REPLACING_FILE_OUTPUT_STREAM::commit()
{
    if (!write_out())
        return false;
    std::string reason;
    if (!platform_rename(new_file_path.view(), target_path.view(), reason)) {
        note_failure_reason(reason);
        discard_new_file();
        return false;
    }
    written_out = false;
    new_file_path = STRING();
    return true;
}

// [SECTION] FILE_LLIST_OFFSETS

FILE_LLIST_OFFSETS::~FILE_LLIST_OFFSETS() = default;

bool FILE_LLIST_OFFSETS::write(OUTPUT_STREAM& stream) const
{
    return stream.write_long(first) && stream.write_long(last);
}

bool FILE_LLIST_OFFSETS::read(INPUT_STREAM& stream)
{
    return stream.read_long(first) && stream.read_long(last);
}

// [SECTION] Places in streams

int64_t stream_place(BASE_STREAM& stream)
{
    if (FILE_STREAM* file = dynamic_cast<FILE_STREAM*>(&stream))
        return file->get_file_offset();
    return stream.position();
}

int64_t stream_bytes_left(INPUT_STREAM& stream)
{
    FILE_STREAM* file = dynamic_cast<FILE_STREAM*>(&stream);
    if (!file || !file->is_open())
        return -1;
    const int64_t size = file->get_size();
    const int64_t position = file->position();
    if (size < 0 || position < 0)
        return -1;
    return size > position ? size - position : 0;
}
