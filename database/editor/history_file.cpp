#include "database/editor/history_file.h"

#include "database/code/files/histories.h"
#include "tqos/platform/files.h"
#include "tqos/properties/symbol.h"
#include "tqos/system/file_name.h"
#include "tqos/system/file_stream.h"
#include "tqos/system/message.h"
#include "tqos/system/replacing_file_set.h"
#include "tqos/system/result_code.h"
#include "tqos/text/string.h"

#include <algorithm>
#include <cstring>

static const char* const INDEX_FILE_NAME = "pl_hist_id";
static const char* const DATA_FILE_NAME = "pl_hist_dt";

// The widths of the fields of a head and of a node, in file order: those
// turned in a file of the other byte order.
static constexpr int32_t HEAD_FIELDS[] = { 4, 4 };
static constexpr int32_t NODE_FIELDS[] = { 2, 1, 1, 1, 4, 4, 4 };

template <size_t COUNT>
static constexpr int32_t width_of(const int32_t (&fields)[COUNT])
{
    int32_t width = 0;
    for (int32_t field : fields)
        width += field;
    return width;
}

static_assert(width_of(HEAD_FIELDS) == HISTORY_FILE::HEAD_SIZE);
static_assert(width_of(NODE_FIELDS) == HISTORY_FILE::NODE_SIZE);

static STRING file_label(const char* name)
{
    return STRING(name) + ".dat";
}

HISTORY_FILE::~HISTORY_FILE() = default;

void HISTORY_FILE::reset(const FOLDER& new_folder)
{
    folder = new_folder;
    index.clear();
    data.clear();
    index_tail.clear();
    data_tail.clear();
    read_done = false;
    read_ok = false;
    changed = false;
}

// Each whole record of `width` bytes with its fields, of the widths given,
// turned end for end.
template <size_t COUNT>
static void turn_fields(std::vector<uint8_t>& bytes, const int32_t (&fields)[COUNT])
{
    const size_t width = size_t(width_of(fields));
    for (size_t record = 0; record + width <= bytes.size(); record += width) {
        uint8_t* field = bytes.data() + record;
        for (int32_t field_width : fields) {
            std::reverse(field, field + field_width);
            field += field_width;
        }
    }
}

// Opens a file of the pair: as it lies, header and all (`as_it_lies`), so
// that a copy reads as the file does; else the data after a header of
// VERSION, with `stream` telling its byte order. `there` false for a
// missing file, which reads as an empty one; a file that is there and does
// not open, or that cannot be looked for, makes the pair unusable, so that
// nothing is written over it, and `failure` says why.
static bool open_pair_file(
    FILE_STREAM& stream, FOLDER& folder, const char* name, bool as_it_lies, bool& there, std::string& failure)
{
    there = false;
    const bool opened = as_it_lies
        ? stream.open_raw(folder, STRING(name), SYMBOL(".dat"), /*native_order=*/true, FILE_MODE::READ)
        : stream.open(folder, STRING(name), SYMBOL(".dat"), FILE_MODE::READ, HISTORY_FILE::VERSION);
    if (!opened) {
        failure = describe_open_failure(stream);
        return stream.get_open_fault() == FILE_OPEN_FAULT::MISSING;
    }
    there = true;
    return true;
}

// Why a file of the pair stopped reading short of its size.
static std::string why_not_read_whole(const FILE_STREAM& stream)
{
    return stream.has_read_failed() ? describe_read_failure(stream) : std::string("the file does not read whole");
}

// The data of a file of the pair, each field in the machine's order; an
// empty one for a missing file. Read a piece at a time: no read asks the
// system for more than a piece, whatever the file's size.
template <size_t COUNT>
static bool read_whole_file(FOLDER& folder, const char* name, const int32_t (&fields)[COUNT],
    std::vector<uint8_t>& out, std::string& failure)
{
    out.clear();
    FILE_STREAM stream;
    bool there = false;
    if (!open_pair_file(stream, folder, name, /*as_it_lies=*/false, there, failure))
        return false;
    if (!there)
        return true;
    const int64_t size = stream.get_size();
    if (size < 0) {
        failure = describe_read_failure(stream);
        return false;
    }
    out.resize(size_t(size));
    for (int64_t done = 0; done < size;) {
        const int32_t n = int32_t(std::min<int64_t>(size - done, FILE_COPY_PIECE_SIZE));
        if (!stream.read(out.data() + done, n)) {
            failure = why_not_read_whole(stream);
            return false;
        }
        done += n;
    }
    if (stream.is_swapped())
        turn_fields(out, fields);
    return true;
}

bool HISTORY_FILE::ensure_read()
{
    if (read_done)
        return read_ok;
    read_done = true;
    read_failure.clear();
    read_ok = read_whole_file(folder, INDEX_FILE_NAME, HEAD_FIELDS, index, read_failure);
    read_failed_file = INDEX_FILE_NAME;
    if (read_ok) {
        read_ok = read_whole_file(folder, DATA_FILE_NAME, NODE_FIELDS, data, read_failure);
        read_failed_file = DATA_FILE_NAME;
    }
    // A partial head or node at the end is no head or node; its bytes are
    // kept as they lie and written back after the whole ones, so that a
    // changed pair saved keeps every byte it was read with.
    const auto set_tail_aside = [](std::vector<uint8_t>& bytes, size_t width, std::vector<uint8_t>& tail) {
        const size_t whole = bytes.size() / width * width;
        tail.assign(bytes.begin() + std::ptrdiff_t(whole), bytes.end());
        bytes.resize(whole);
    };
    set_tail_aside(index, HEAD_SIZE, index_tail);
    set_tail_aside(data, NODE_SIZE, data_tail);
    return read_ok;
}

static int32_t load_long(const std::vector<uint8_t>& bytes, size_t offset)
{
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | bytes[offset + size_t(i)];
    return int32_t(value);
}

static void store_long(std::vector<uint8_t>& bytes, size_t offset, int32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + size_t(i)] = uint8_t(uint32_t(value) >> (8 * i));
}

int32_t HISTORY_FILE::check_position(int32_t position) const
{
    if (position < 0 || size_t(position) >= data.size() || position % NODE_SIZE != 0)
        return -1;
    return position;
}

HISTORY_FILE::HEAD HISTORY_FILE::read_head(int32_t number) const
{
    HEAD head;
    if (number < 0 || number >= get_list_count())
        return head;
    head.first = check_position(load_long(index, size_t(number) * HEAD_SIZE));
    head.last = check_position(load_long(index, size_t(number) * HEAD_SIZE + 4));
    return head;
}

void HISTORY_FILE::write_head(int32_t number, const HEAD& head)
{
    if (number >= get_list_count())
        index.resize(size_t(number + 1) * HEAD_SIZE, 0xFF);
    store_long(index, size_t(number) * HEAD_SIZE, head.first);
    store_long(index, size_t(number) * HEAD_SIZE + 4, head.last);
    changed = true;
}

int32_t HISTORY_FILE::read_next(int32_t position) const
{
    return check_position(load_long(data, size_t(position) + RECORD_SIZE));
}

void HISTORY_FILE::write_next(int32_t position, int32_t next)
{
    store_long(data, size_t(position) + RECORD_SIZE, next);
    changed = true;
}

void HISTORY_FILE::write_record(int32_t position, const PLAYING_HISTORY& record)
{
    MESSAGE bytes;
    (void)record.write(bytes);
    std::memcpy(data.data() + position, bytes.get_bytes(), size_t(std::min<uint32_t>(bytes.length(), RECORD_SIZE)));
    changed = true;
}

int32_t HISTORY_FILE::append_node(const PLAYING_HISTORY& record)
{
    const int32_t position = int32_t(data.size());
    data.resize(data.size() + NODE_SIZE, 0);
    write_record(position, record);
    write_next(position, -1);
    return position;
}

bool HISTORY_FILE::read_list(int32_t number, std::vector<PLAYING_HISTORY*>& out)
{
    out.clear();
    if (number < 0)
        return true;
    if (!ensure_read() || number >= get_list_count())
        return false;
    const HEAD head = read_head(number);
    if (head.last < 0)
        return true;
    if (head.first < 0)
        return false;
    int32_t position = head.first;
    // More steps than nodes means the chain loops.
    for (int32_t steps = 0; steps < get_node_count(); ++steps) {
        MESSAGE bytes;
        (void)bytes.write(data.data() + position, RECORD_SIZE);
        (void)bytes.rewind();
        auto* record = new PLAYING_HISTORY;
        if (!record->read(bytes)) {
            delete record;
            break;
        }
        out.push_back(record);
        if (position == head.last)
            return true;
        position = read_next(position);
        if (position < 0)
            break;
    }
    for (PLAYING_HISTORY* record : out)
        delete record;
    out.clear();
    return false;
}

void HISTORY_FILE::append_record(HEAD& head, const PLAYING_HISTORY& record)
{
    if (head.first < 0 && head.last < 0) {
        head.first = head.last = append_node(record);
        return;
    }
    if (head.first >= 0 && head.last < 0) {
        // A cleared list: its first node again.
        write_record(head.first, record);
        head.last = head.first;
        return;
    }
    if (head.first >= 0 && head.last >= head.first) {
        const int32_t spare = read_next(head.last);
        if (spare >= 0) {
            write_record(spare, record);
            head.last = spare;
            return;
        }
        const int32_t added = append_node(record);
        write_next(head.last, added);
        head.last = added;
        return;
    }
    head.first = head.last = append_node(record);
}

bool HISTORY_FILE::write_list(int32_t& number, const std::vector<const PLAYING_HISTORY*>& records)
{
    if (!ensure_read())
        return false;
    // A node is named by a 32-bit position: nodes the records may need past
    // the last a position can name are refused before anything changes.
    const uint64_t most_needed = uint64_t(data.size()) + uint64_t(records.size()) * NODE_SIZE;
    if (!records.empty() && most_needed - NODE_SIZE > uint64_t(INT32_MAX))
        return false;
    // A new list goes at the end. A cleared list is never handed to
    // another person: the index may still name it for the person who
    // cleared it, and the two would then share one history.
    HEAD head;
    if (number < 0 || number >= get_list_count())
        number = get_list_count();
    else
        head = read_head(number);
    for (const PLAYING_HISTORY* record : records)
        if (record)
            append_record(head, *record);
    write_head(number, head);
    return true;
}

bool HISTORY_FILE::clear_list(int32_t number)
{
    if (!ensure_read())
        return false;
    // A number the files do not have (an index older than the files) has
    // nothing to clear; writing then makes the list anew.
    if (number < 0 || number >= get_list_count())
        return true;
    HEAD head = read_head(number);
    head.last = -1;
    write_head(number, head);
    return true;
}

// YES when the folder holds either file of the pair; FAILED, naming the
// file, when one could not be looked at, or the folder when what failed was
// its look or its listing (`folder_failed`).
static PLATFORM_LOOK holds_history_files(
    const FOLDER& folder, STRING& failed_file, std::string& failure, bool* folder_failed)
{
    for (const char* name : { INDEX_FILE_NAME, DATA_FILE_NAME }) {
        STRING path;
        PLATFORM_FILE_INFO info;
        const PLATFORM_LOOK look = folder.look_for_file(FILE_NAME(name), SYMBOL(".dat"), path, info);
        if (look == PLATFORM_LOOK::NO)
            continue;
        if (look == PLATFORM_LOOK::FAILED) {
            failed_file = file_label(name);
            failure = describe_look_failure(info);
            if (folder_failed)
                *folder_failed = info.folder_failed;
        }
        return look;
    }
    return PLATFORM_LOOK::NO;
}

PLATFORM_LOOK HISTORY_FILE::is_written_into(
    const FOLDER& target, STRING& failed_file, std::string& failure, bool* folder_failed)
{
    if (folder_failed)
        *folder_failed = false;
    if (changed)
        return PLATFORM_LOOK::YES;
    const PLATFORM_LOOK same = target.is_same_folder(folder, failure);
    if (same != PLATFORM_LOOK::NO) {
        failed_file = file_label(INDEX_FILE_NAME);
        if (folder_failed)
            *folder_failed = same == PLATFORM_LOOK::FAILED;
        return same == PLATFORM_LOOK::YES ? PLATFORM_LOOK::NO : same;
    }
    const PLATFORM_LOOK here = holds_history_files(folder, failed_file, failure, folder_failed);
    return here != PLATFORM_LOOK::NO ? here : holds_history_files(target, failed_file, failure, folder_failed);
}

// The bytes into the stream a piece at a time: no write hands the system
// more than a piece, and no length is ever cut to fit one.
static bool write_in_pieces(OUTPUT_STREAM& stream, const std::vector<uint8_t>& bytes)
{
    for (size_t done = 0; done < bytes.size();) {
        const size_t n = std::min(bytes.size() - done, size_t(FILE_COPY_PIECE_SIZE));
        if (!stream.write(bytes.data() + done, int32_t(n)))
            return false;
        done += n;
    }
    return true;
}

// The whole of an open file of the pair into its new file in the set,
// streamed a piece at a time and never held whole, so that a file of any
// size is copied whole. False, the set's failure noted, when the file does
// not read whole or the new file cannot be written.
static bool copy_in_pieces(
    FILE_STREAM& source, const char* name, REPLACING_FILE_OUTPUT_STREAM& target, REPLACING_FILE_SET& set)
{
    const int64_t size = source.get_size();
    if (size < 0)
        return set.fail_file(file_label(name), describe_read_failure(source));
    std::vector<uint8_t> piece(size_t(std::min<int64_t>(size, FILE_COPY_PIECE_SIZE)));
    for (int64_t done = 0; done < size;) {
        const int32_t n = int32_t(std::min<int64_t>(size - done, FILE_COPY_PIECE_SIZE));
        if (!source.read(piece.data(), n))
            return set.fail_file(file_label(name), why_not_read_whole(source));
        if (!target.write(piece.data(), n))
            return set.fail_writing(target);
        done += n;
    }
    return true;
}

bool HISTORY_FILE::write_into(REPLACING_FILE_SET& set, const FOLDER& target)
{
    STRING failed_file;
    std::string failure;
    bool folder_failed = false;
    const PLATFORM_LOOK written = is_written_into(target, failed_file, failure, &folder_failed);
    if (written == PLATFORM_LOOK::FAILED)
        return set.fail_file(failed_file, failure, folder_failed);
    if (written == PLATFORM_LOOK::NO)
        return true;
    const char* const names[] = { DATA_FILE_NAME, INDEX_FILE_NAME };
    if (changed) {
        // As they stand in memory (nothing can be changed unread, so they
        // are whole), under a header of the machine's order, with a ragged
        // end after them as it was read.
        const std::vector<uint8_t>* const contents[] = { &data, &index };
        const std::vector<uint8_t>* const tails[] = { &data_tail, &index_tail };
        for (int32_t i = 0; i < 2; ++i) {
            REPLACING_FILE_OUTPUT_STREAM* stream = set.open(STRING(names[i]), SYMBOL(".dat"), VERSION);
            if (!stream)
                return false;
            if (!write_in_pieces(*stream, *contents[i]) || !write_in_pieces(*stream, *tails[i]))
                return set.fail_writing(*stream);
        }
        return true;
    }
    // Others as they lie, streamed from the old file into the new one a
    // piece at a time, never held whole: a file of any size is copied whole.
    // Both are opened before anything is made.
    FILE_STREAM sources[2];
    bool there[2] = { false, false };
    for (int32_t i = 0; i < 2; ++i)
        if (!open_pair_file(sources[i], folder, names[i], /*as_it_lies=*/true, there[i], failure))
            return set.fail_file(file_label(names[i]), failure, sources[i].has_folder_failed());
    for (int32_t i = 0; i < 2; ++i) {
        // A missing file goes as an empty one.
        REPLACING_FILE_OUTPUT_STREAM* stream = there[i] ? set.open_raw(STRING(names[i]), SYMBOL(".dat"))
                                                        : set.open(STRING(names[i]), SYMBOL(".dat"), VERSION);
        if (!stream)
            return false;
        if (there[i] && !copy_in_pieces(sources[i], names[i], *stream, set))
            return false;
    }
    return true;
}

void HISTORY_FILE::mark_saved(const FOLDER& target)
{
    changed = false;
    folder = target;
}

bool HISTORY_FILE::commit(const char** failed_file)
{
    if (!changed)
        return true;
    REPLACING_FILE_SET set(folder);
    if (write_into(set, folder) && set.commit()) {
        mark_saved(folder);
        return true;
    }
    if (failed_file)
        *failed_file = set.get_failed_file() == "pl_hist_id.dat" ? "pl_hist_id.dat" : "pl_hist_dt.dat";
    return false;
}
