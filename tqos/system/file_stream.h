#pragma once
#include "tqos/platform/files.h"
#include "tqos/properties/symbol.h"
#include "tqos/system/result_code.h"
#include "tqos/system/stream.h"
#include "tqos/text/string.h"

#include <cstdint>
#include <string>

class BASE_FOLDER;

// File streams: the byte stream over one file of a folder.
//
// Index:
//   [SECTION] FILE_STREAM
//   [SECTION] The opening classes
//   [SECTION] REPLACING_FILE_OUTPUT_STREAM: saving the user's data
//   [SECTION] FILE_LLIST_OFFSETS
//
// Three kinds of file go through it:
//   - versioned files, which start with a 9-byte header: format 2, byte
//     order 1 (0 means every value of the file is byte-swapped), the file
//     type (the extension's first four characters as a four-character code:
//     ".dat" gives 74 61 64 2E), the 16-bit version and a flag byte 0. So a
//     ".dat" file at version 299 starts 02 01 74 61 64 2E 2B 01 00.
//     Positions and sizes count from the first byte after the header;
//   - raw files, without a header (images, foreign formats);
//   - text files, UTF-16 with the byte-order mark FF FE (or FE FF), or 8-bit
//     Latin-1 text when a file has no mark; lines end with CR LF.
//
// Open modes are FILE_MODE values, each named after the C library mode it
// stands for: READ "rb" and WRITE "wb" (versioned or raw, through a
// 4096-byte buffer, or a larger one that set_buffer_capacity asked for),
// UPDATE "r+b" (created with a header when missing), APPEND "ab" (a new
// file gets the byte-order mark), TEXT_READ "r" and TEXT_WRITE "w".
//
// Writes are checked: a write that does not reach the file answers false,
// and so does everything that writes out the buffer afterwards (flush,
// seek, get_size, close_checked). has_write_failed() tells whether any
// write since opening failed. Files that hold the user's data are written
// through REPLACING_FILE_OUTPUT_STREAM.
//
// The checksum word is 0 from construction and nothing ever changes it:
// the database files end with that word, and readers expect 0 there.

// The bytes widened to UTF-16 (Latin-1: each byte becomes the unit of the
// same value), at most `capacity` units. The units written, or -1 when an
// argument is null, capacity is below 1 or there is nothing to convert.
int32_t code_page_to_wide_chars(const char* bytes, int32_t byte_count, char16_t* units, int32_t capacity);

// Where a stream is, for an error to name the place: a file stream's file
// offset (header included), any other stream's position; -1 when unknown.
int64_t stream_place(BASE_STREAM& stream);
// The bytes left to read in an open file stream; -1 for any other stream,
// whose length is not known, and for a file whose size or position the
// system would not give (its read has then failed: has_read_failed).
int64_t stream_bytes_left(INPUT_STREAM& stream);

// [SECTION] FILE_STREAM

enum class FILE_MODE : uint8_t {
    READ,       // "rb": an existing file, buffered
    WRITE,      // "wb": created or emptied, buffered
    UPDATE,     // "r+b": read and written in place; created when missing
    APPEND,     // "ab": text added at the end; created when missing
    TEXT_READ,  // "r": UTF-16 or 8-bit text
    TEXT_WRITE, // "w": UTF-16 text
};

// Why the last open or open_raw of a stream failed; NONE after one that
// succeeded.
enum class FILE_OPEN_FAULT : uint8_t {
    NONE,
    UNKNOWN_MODE,  // the mode is none of FILE_MODE's, or one this stream does not open in
    MISSING,       // a reading mode found no file of that name
    NOT_LOOKED_AT, // the system could not look for the file (nor say it is missing)
    UNREADABLE,    // the file is there but could not be opened, read or positioned
    CANNOT_CREATE, // a writing mode could not make the file
    EMPTY,         // the file holds no byte
    BAD_HEADER,    // the file ends before its header (or byte-order mark) does
    WRONG_TYPE,    // the header's file type is not the extension's
    WRONG_VERSION, // the header's version is not the one asked for
    WRITE_FAILED,  // the header or the byte-order mark did not reach the file
};

// The fault as a clause that names the file, for an error message: "the
// file is missing", "the file's version is not the one asked for" ...
// Empty for NONE.
const char* describe_open_fault(FILE_OPEN_FAULT fault);

class FILE_STREAM : public STREAM {
public:
    static constexpr int32_t BUFFER_SIZE = 4096;

    // Closed, in mode TEXT_READ, version 0.
    FILE_STREAM();
    // Then open.
    FILE_STREAM(BASE_FOLDER& folder, const STRING& name, const SYMBOL& extension, FILE_MODE mode,
        uint16_t version);
    FILE_STREAM(const FILE_STREAM&) = delete;
    FILE_STREAM& operator=(const FILE_STREAM&) = delete;
    // Closes as close() does.
    ~FILE_STREAM() override;

    // Opens the file folder + name + extension, closing any file open
    // before. A versioned mode writes the header (WRITE, or UPDATE on a new
    // file) or reads and checks it (READ, UPDATE): the file type must be the
    // extension's, and the version the one asked for unless that is 0.
    // TEXT_READ reads the byte-order mark; TEXT_WRITE writes FF FE (not for a
    // stream that last read 8-bit text). False, with the stream closed, on
    // any failure: get_open_fault() tells which.
    [[nodiscard]] bool open(BASE_FOLDER& folder, const STRING& name, const SYMBOL& extension, FILE_MODE mode,
        uint16_t version);
    // Opens without a header; `native_order` false makes every value
    // byte-swapped.
    [[nodiscard]] bool open_raw(BASE_FOLDER& folder, const STRING& name, const SYMBOL& extension,
        bool native_order, FILE_MODE mode);
    bool is_open() const { return file.is_open(); }
    FILE_OPEN_FAULT get_open_fault() const { return open_fault; }
    // The open was NOT_LOOKED_AT for a folder the file was looked for in
    // (its look or its listing, PLATFORM_FILE_INFO::folder_failed), not
    // for the file: the failure reason names that folder, and the file may
    // well not be there.
    bool has_folder_failed() const { return folder_failed; }
    // The size of the buffer of modes READ and WRITE, for a stream not yet
    // open: BUFFER_SIZE unless set larger. A stream that moves many
    // megabytes in one go (a database file) takes a larger one, so that it
    // costs a system call per block of that size; blocks larger than the
    // buffer bypass it. False, changing nothing, for an open stream or a
    // size below BUFFER_SIZE.
    bool set_buffer_capacity(int32_t capacity);
    int32_t get_buffer_capacity() const { return buffer_capacity; }

    // Writes out a pending run and the buffer, then closes. A write that
    // fails here is remembered (has_write_failed) but cannot be answered:
    // code that must know uses close_checked.
    void close() override;
    // The same, answering whether every write since opening reached the
    // file, closing included.
    [[nodiscard]] bool close_checked();
    // Writes out a pending run and the buffered bytes; false when they did
    // not all go (or an earlier write failed).
    [[nodiscard]] bool flush();
    bool has_write_failed() const { return write_failed; }
    // A read since opening met an error of the system rather than the end
    // of the file: what a reader took for a short file is the device's (or
    // the system's) failure, whose reason get_failure_reason gives. A seek,
    // a size or a position the system would not give counts as such a read
    // (and, in a writing mode, as a failed write).
    bool has_read_failed() const { return read_failed; }
    // A seek, a size or a position the system would not give since
    // opening: a reader that went on past it fails all the same, as it did
    // not read the file where it meant to.
    bool has_place_failed() const { return place_failed; }
    // The system's reason for the first failure since the last open began
    // (the open itself, a read, a write, closing), in the program's words ("no space
    // is left on the device"); empty when there was none or the system gave
    // no reason.
    const std::string& get_failure_reason() const { return failure_reason; }

    // From the first byte after the header. Seeking writes out the buffer
    // first and fails when that fails; the position counts buffered bytes
    // as written. A seek, position or size the system does not give fails
    // (false, -1) as a read or a write does (note_place_failure).
    bool seek(int64_t offset) override;
    int64_t position() override;
    // The bytes after the header; -1 when closed or unknown.
    int64_t get_size();
    // True when closed, or when nothing unread is left and a read has met
    // the end of the file: a stream standing at the end may answer false
    // until it tries to read further.
    bool at_end() override;

    bool read_bytes(void* buffer, int32_t n, int32_t* count) override;
    bool write_bytes(const void* buffer, int32_t n, int32_t* count) override;
    // Straight to the file, past the buffer: the whole items moved.
    int32_t write_raw(const void* buffer, int32_t item_size, int32_t item_count);
    int32_t read_raw(void* buffer, int32_t item_size, int32_t item_count);

    // Always 0; in mode WRITE it first writes out the buffer.
    uint32_t get_checksum();

    FILE_MODE get_mode() const { return mode; }
    // After opening a versioned file for reading: its header's version.
    uint16_t get_version() const { return version; }
    uint32_t get_file_type() const { return file_type; }
    uint8_t get_header_flags() const { return header_flags; }
    // The file offset of the first byte after the header (0 without one):
    // readers add it to positions to name a place in the file.
    int32_t get_data_start() const { return data_start; }
    // The file offset of the next byte, header included: get_data_start()
    // + position(), -1 when closed or unknown. Inline while a read goes
    // through the buffer: a reader asks for it before every record, so
    // that an error can name the place.
    int64_t get_file_offset()
    {
        const int64_t at = read_window_file_offset();
        if (at >= 0)
            return at;
        const int64_t after_header = is_open() ? position() : -1;
        return after_header < 0 ? -1 : data_start + after_header;
    }

    // [SECTION] Text
    // The next UTF-16 unit, or -1 at the end. 8-bit text widens each byte
    // (0xFF is the character U+00FF like any other).
    int32_t read_char();
    // In mode TEXT_READ: the units up to CR, LF or CR LF (or the end). SUCCESS
    // also at the end of the file, with an empty line: at_end tells the two
    // apart.
    RESULT_CODE read_line(STRING& line);
    // In mode TEXT_WRITE or APPEND: the units as they are in memory (UTF-16
    // little-endian, never swapped), or one byte each (the low byte) for a
    // stream that read 8-bit text. An empty text writes nothing and
    // succeeds.
    RESULT_CODE write_text(const STRING& text);
    // The text, then CR LF.
    RESULT_CODE write_line(const STRING& text);

    // [SECTION] Run-length packing (the byte scheme of PCX image data)
    // Mode READ only.
    bool read_packed_byte(char& byte);
    // Mode WRITE only; a run is written when it ends, by flush_packed_run
    // or by closing.
    bool write_packed_byte(char byte);
    // False when the bytes of the run did not reach the buffer.
    bool flush_packed_run();

protected:
    // Opens the platform file for the folder's name + extension. A stream
    // that writes somewhere else first (REPLACING_FILE_OUTPUT_STREAM)
    // overrides it.
    virtual bool open_platform_file(BASE_FOLDER& folder, const STRING& name, const SYMBOL& extension,
        PLATFORM_OPEN_MODE platform_mode);
    // The platform file itself, for the subclasses.
    PLATFORM_FILE& get_platform_file() { return file; }
    // For an open_platform_file that refuses the mode: open then answers
    // UNKNOWN_MODE rather than taking the refusal for a missing file.
    void refuse_mode() { open_fault = FILE_OPEN_FAULT::UNKNOWN_MODE; }
    // For an open_platform_file: the path of the folder's name + extension
    // (FOLDER::look_for_file), and what stands there. False when there is no
    // such path, or when the system could not look: open then answers
    // NOT_LOOKED_AT with the system's reason, and never takes the file for
    // a missing one.
    bool find_file_path(BASE_FOLDER& folder, const STRING& name, const SYMBOL& extension, STRING& path,
        PLATFORM_FILE_INFO& info);
    // Notes a write (or a step that puts written bytes on the disk) that
    // failed, with the platform file's reason; answers `written`.
    bool note_write(bool written);
    // Keeps the reason of a step after the writing (a rename) that failed,
    // unless an earlier failure gave one.
    void note_failure_reason(const std::string& reason);
    // A seek, a size or a position the system would not give: a failed
    // read for a stream that reads, a failed write for one that writes,
    // with the platform file's reason. False, for the caller to answer.
    bool note_place_failure();

private:
    // The file offset of the next byte, header included, as the open read
    // window shows it; -1 without one or while the buffer's place in the
    // file is not known.
    int64_t read_window_file_offset() const
    {
        const uint8_t* next = get_read_window_next();
        return next && buffer_file_offset >= 0 ? buffer_file_offset + (next - buffer) : -1;
    }
    bool opens_for_writing() const;
    bool opens_for_reading() const;
    // Writes the buffer out (mode WRITE) or gives unread bytes back to the
    // file (mode READ); then the buffer is empty.
    bool flush_buffer();
    void prepare_buffer(bool buffered);
    void empty_buffer()
    {
        buffer_position = buffer_fill = 0;
        buffer_file_offset = -1;
        clear_read_window();
        clear_write_window();
    }
    // The buffer is shown to the inline primitives through the stream
    // windows (the unread bytes in mode READ, the free room in WRITE). Every
    // member that looks at buffer_position or buffer_fill first takes back
    // what went through them, which also closes the windows; only
    // read_bytes and write_bytes open them again, once the buffer is in
    // order.
    void take_back_windows();
    void open_windows();
    bool write_header();
    bool read_header();
    bool read_old_header();
    void reset_after_close();
    // Closes without writing anything out, noting why: for a failed open.
    // Answers false, for the open to pass on.
    bool abandon(FILE_OPEN_FAULT fault);
    // After open_platform_file failed in a mode that creates a missing file:
    // whether the file may be made (nothing was there).
    bool may_create_after_failed_open() const;
    // After open_platform_file failed: why, unless it said so itself.
    FILE_OPEN_FAULT fault_of_unopened_file(BASE_FOLDER& folder, const STRING& name, const SYMBOL& extension,
        FILE_MODE kind) const;

    PLATFORM_FILE file;
    FILE_MODE mode = FILE_MODE::TEXT_READ;
    FILE_OPEN_FAULT open_fault = FILE_OPEN_FAULT::NONE;
    bool folder_failed = false;
    uint8_t run_byte = 0;
    uint8_t run_count = 0;
    int32_t buffer_position = 0;
    int32_t buffer_fill = 0;
    // The file offset of the buffer's first byte in modes READ and WRITE, so
    // that position() needs no system call for every record a reader
    // places; -1 while unknown (after a seek, a flush or a raw transfer),
    // when position() asks the file and learns it again.
    int64_t buffer_file_offset = -1;
    uint8_t* buffer = nullptr;
    int32_t buffer_capacity = BUFFER_SIZE;
    int32_t pushed_back_char = -1;
    uint32_t file_type = 0;
    uint16_t version = 0;
    uint8_t header_flags = 0;
    int32_t data_start = 0;
    bool buffered = false;
    bool write_failed = false;
    bool read_failed = false;
    bool place_failed = false;
    std::string failure_reason;
    uint32_t checksum = 0;
};

// Why the stream did not open, with the system's reason when it gave one:
// "the file is there but cannot be read: permission denied". Every reader
// of the program's files words a failed open through it. Where what failed
// was the folder's look or listing, the words name the folder alone ("the
// folder /a/b could not be listed: ..."), and no file.
std::string describe_open_failure(const FILE_STREAM& stream);
// The same for a look for a file (FOLDER::look_for_file) that FAILED: "the
// file could not be looked at: ...", or the folder's words.
std::string describe_look_failure(const PLATFORM_FILE_INFO& info);
// `what` after the file's name ("people_db.dat: the file is missing"), or
// alone where the failure is a folder's, which the words already name.
std::string with_file_named(const char* file, const std::string& what, bool folder_failed);
// A read that met an error of the system, with its reason: "the file could
// not be read: the device reported an input or output error".
std::string describe_read_failure(const FILE_STREAM& stream);

// What failed ("writing failed"), then the system's reason for the stream's
// failure when it gave one: "writing failed: no space is left on the
// device".
std::string with_failure_reason(const char* what, const FILE_STREAM& stream);
// The same with the reason given: what failed alone when it is empty.
std::string with_failure_reason(const char* what, const std::string& reason);

// [SECTION] The opening classes
//
// Each only chooses, in its constructor, whether and how the stream opens.
// A stream that did not open stays closed; its owner tests is_open().

// Opens for reading unless the mode is a writing one, in the mode given.
class FILE_INPUT_STREAM : public FILE_STREAM {
public:
    FILE_INPUT_STREAM(BASE_FOLDER& folder, const STRING& name, const SYMBOL& extension, FILE_MODE mode,
        uint16_t version);
    ~FILE_INPUT_STREAM() override;
};

// Opens only for a writing mode.
class FILE_OUTPUT_STREAM : public FILE_STREAM {
public:
    FILE_OUTPUT_STREAM(BASE_FOLDER& folder, const STRING& name, const SYMBOL& extension, FILE_MODE mode,
        uint16_t version);
    ~FILE_OUTPUT_STREAM() override;

protected:
    FILE_OUTPUT_STREAM() = default;
};

class RAW_FILE_INPUT_STREAM : public FILE_STREAM {
public:
    RAW_FILE_INPUT_STREAM(BASE_FOLDER& folder, const STRING& name, const SYMBOL& extension, bool native_order,
        FILE_MODE mode);
    ~RAW_FILE_INPUT_STREAM() override;
};

class RAW_FILE_OUTPUT_STREAM : public FILE_STREAM {
public:
    RAW_FILE_OUTPUT_STREAM(BASE_FOLDER& folder, const STRING& name, const SYMBOL& extension, bool native_order,
        FILE_MODE mode);
    ~RAW_FILE_OUTPUT_STREAM() override;
};

// A text file written in mode TEXT_WRITE.
class TEXT_FILE_OUTPUT_STREAM : public FILE_STREAM {
public:
    TEXT_FILE_OUTPUT_STREAM(BASE_FOLDER& folder, const STRING& name, const SYMBOL& extension, uint16_t version);
    ~TEXT_FILE_OUTPUT_STREAM() override;
};

// A text file written in mode TEXT_WRITE that only its owner may read or write
// (PLATFORM_OPEN_MODE::WRITE_PRIVATE): for what holds the program's memory
// or the user's secrets. A link at its name is refused, not followed.
class PRIVATE_TEXT_FILE_OUTPUT_STREAM : public FILE_STREAM {
public:
    PRIVATE_TEXT_FILE_OUTPUT_STREAM(BASE_FOLDER& folder, const STRING& name, const SYMBOL& extension,
        uint16_t version);
    ~PRIVATE_TEXT_FILE_OUTPUT_STREAM() override;

protected:
    bool open_platform_file(BASE_FOLDER& folder, const STRING& name, const SYMBOL& extension,
        PLATFORM_OPEN_MODE platform_mode) override;
};

// [SECTION] REPLACING_FILE_OUTPUT_STREAM: saving the user's data
//
// Writes into a new hidden file in the same folder as the file it will
// replace. commit() writes out everything, checks that every write and the
// final flush reached the disk, and only then renames the new file over the
// old one, in one step. Any failure, or closing or dropping the stream
// without commit, deletes the new file: a failed save leaves the old file
// exactly as it was.
//
// Waiting for the disk at commit would cost a save as long as the disk
// takes to write every byte, after all of them were made. So the disk is
// set to work early: each WRITEBACK_WINDOW bytes handed to the system are
// sent on to the disk at once, without waiting, while the program makes
// the next ones; and start_writing_out() sends the rest of a file that is
// complete. commit() still waits until every byte is on the disk.
//
// Opens with WRITE (versioned, or raw through open_raw) or TEXT_WRITE;
// other modes update a file in place and are refused.
class REPLACING_FILE_OUTPUT_STREAM : public FILE_OUTPUT_STREAM {
public:
    // Large enough that the disk gets long runs, small enough that it starts
    // well before a file of tens of megabytes is complete.
    static constexpr int64_t WRITEBACK_WINDOW = 8 * 1024 * 1024;

    // Closed; open or open_raw it.
    REPLACING_FILE_OUTPUT_STREAM();
    REPLACING_FILE_OUTPUT_STREAM(BASE_FOLDER& folder, const STRING& name, const SYMBOL& extension,
        FILE_MODE mode, uint16_t version);
    // Without commit, the new file is thrown away.
    ~REPLACING_FILE_OUTPUT_STREAM() override;

    // For a file that is complete while more of the same save is still to
    // be made: writes out the buffer and sends every byte of the new file
    // on to the disk without waiting for it. Nothing is put in place; the
    // stream stays open and may still be written to. False when the buffer
    // could not be written out (commit will then fail too).
    bool start_writing_out();
    // Writes out everything, waits until the new file is on the disk and
    // closes it, without putting it in place: a save of several files puts
    // any of them in place only once all of them got this far. False, the
    // new file thrown away, on any failure. commit() then only renames.
    [[nodiscard]] bool write_out();
    // Writes out as write_out does, unless that was done, then renames. True
    // when the new file replaced the old one. The stream is closed
    // afterwards either way.
    [[nodiscard]] bool commit();
    // Throws the new file away; the old one stays.
    void close() override;

    // For files put in place together (REPLACING_FILE_SET), which renames
    // them itself: the new file's path and the path it replaces, while the
    // stream holds a new file; and, once the set has taken the new file
    // over, release_new_file, after which closing the stream leaves it.
    const STRING& get_new_file_path() const { return new_file_path; }
    const STRING& get_target_path() const { return target_path; }
    void release_new_file();

protected:
    bool open_platform_file(BASE_FOLDER& folder, const STRING& name, const SYMBOL& extension,
        PLATFORM_OPEN_MODE platform_mode) override;

private:
    void discard_new_file();

    STRING target_path;
    STRING new_file_path;
    // write_out() succeeded: the new file is closed and whole on the disk.
    bool written_out = false;
};

// [SECTION] FILE_LLIST_OFFSETS

// The file offsets of the first and the last record of a chain of records
// in a file; both -1 for an empty chain. Stream form: the two as signed
// 32-bit values.
class FILE_LLIST_OFFSETS : public STREAMABLE {
public:
    ~FILE_LLIST_OFFSETS() override;

    [[nodiscard]] bool write(OUTPUT_STREAM& stream) const override;
    [[nodiscard]] bool read(INPUT_STREAM& stream) override;

    int32_t first = -1;
    int32_t last = -1;
};
