#include "database/editor/history_file.h"

#include "database/code/files/histories.h"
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
    read_done = false;
    read_ok = false;
    changed = false;
}

// A missing file is an empty one; a file that is there and does not read
// whole, or that cannot be looked for, makes the pair unusable, so that
// nothing is written over it, and `failure` says why.
static bool read_whole_file(FOLDER& folder, const char* name, std::vector<uint8_t>& out, std::string& failure)
{
    out.clear();
    FILE_STREAM stream;
    if (!stream.open(folder, STRING(name), SYMBOL(".dat"), FILE_MODE::READ, HISTORY_FILE::VERSION)) {
        if (stream.get_open_fault() == FILE_OPEN_FAULT::MISSING)
            return true;
        failure = describe_open_failure(stream);
        return false;
    }
    const int32_t size = stream.get_size();
    out.resize(size_t(size < 0 ? 0 : size));
    if (size >= 0 && (size == 0 || stream.read(out.data(), size)))
        return true;
    failure = stream.has_read_failed() ? describe_read_failure(stream) : std::string("the file does not read whole");
    return false;
}

bool HISTORY_FILE::ensure_read()
{
    if (read_done)
        return read_ok;
    read_done = true;
    read_failure.clear();
    read_ok = read_whole_file(folder, INDEX_FILE_NAME, index, read_failure);
    read_failed_file = INDEX_FILE_NAME;
    if (read_ok) {
        read_ok = read_whole_file(folder, DATA_FILE_NAME, data, read_failure);
        read_failed_file = DATA_FILE_NAME;
    }
    // A partial head or node at the end is no head or node.
    index.resize(index.size() / HEAD_SIZE * HEAD_SIZE);
    data.resize(data.size() / NODE_SIZE * NODE_SIZE);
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
    if (position < 0 || position >= int32_t(data.size()) || position % NODE_SIZE != 0)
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
// file, when one could not be looked at.
static PLATFORM_LOOK holds_history_files(const FOLDER& folder, STRING& failed_file, std::string& failure)
{
    for (const char* name : { INDEX_FILE_NAME, DATA_FILE_NAME }) {
        STRING path;
        PLATFORM_FILE_INFO info;
        const PLATFORM_LOOK look = folder.look_for_file(FILE_NAME(name), SYMBOL(".dat"), path, info);
        if (look == PLATFORM_LOOK::NO)
            continue;
        if (look == PLATFORM_LOOK::FAILED) {
            failed_file = file_label(name);
            failure = with_failure_reason(describe_open_fault(FILE_OPEN_FAULT::NOT_LOOKED_AT), info.failure_reason);
        }
        return look;
    }
    return PLATFORM_LOOK::NO;
}

PLATFORM_LOOK HISTORY_FILE::is_written_into(const FOLDER& target, STRING& failed_file, std::string& failure)
{
    if (changed)
        return PLATFORM_LOOK::YES;
    const PLATFORM_LOOK same = target.is_same_folder(folder, failure);
    if (same != PLATFORM_LOOK::NO) {
        failed_file = file_label(INDEX_FILE_NAME);
        return same == PLATFORM_LOOK::YES ? PLATFORM_LOOK::NO : same;
    }
    const PLATFORM_LOOK here = holds_history_files(folder, failed_file, failure);
    return here != PLATFORM_LOOK::NO ? here : holds_history_files(target, failed_file, failure);
}

bool HISTORY_FILE::write_into(REPLACING_FILE_SET& set, const FOLDER& target)
{
    STRING failed_file;
    std::string failure;
    const PLATFORM_LOOK written = is_written_into(target, failed_file, failure);
    if (written == PLATFORM_LOOK::FAILED)
        return set.fail_file(failed_file, failure);
    if (written == PLATFORM_LOOK::NO)
        return true;
    // Into another folder the files go whole, as read; files that cannot be
    // read fail the save, saying why. Files that failed to read before are
    // read again, as the device or the rights may let them be read now:
    // nothing was changed in them, since nothing can be changed unread.
    if (read_done && !read_ok)
        read_done = false;
    if (!ensure_read())
        return set.fail_file(file_label(read_failed_file), read_failure);
    const std::pair<const char*, const std::vector<uint8_t>*> files[] = { { DATA_FILE_NAME, &data },
        { INDEX_FILE_NAME, &index } };
    for (const auto& [name, bytes] : files) {
        REPLACING_FILE_OUTPUT_STREAM* stream = set.open(STRING(name), SYMBOL(".dat"), VERSION);
        if (!stream)
            return false;
        if (!bytes->empty() && !stream->write(bytes->data(), int32_t(bytes->size())))
            return set.fail_writing(*stream);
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
