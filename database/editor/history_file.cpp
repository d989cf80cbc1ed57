#include "database/editor/history_file.h"

#include "database/code/files/histories.h"
#include "database/code/files/playing_history_index.h"
#include "tqos/platform/files.h"
#include "tqos/platform/utf8.h"
#include "tqos/properties/symbol.h"
#include "tqos/system/file_name.h"
#include "tqos/system/file_stream.h"
#include "tqos/system/message.h"
#include "tqos/system/replacing_file_set.h"
#include "tqos/system/result_code.h"
#include "tqos/text/string.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

// [SECTION] The pair's forms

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

// A piece of a streamed file: as near a copy's piece as whole heads and
// whole nodes both fit, so that every piece is turned and changed whole.
static constexpr int32_t STREAMED_PIECE_SIZE
    = FILE_COPY_PIECE_SIZE / (HISTORY_FILE::HEAD_SIZE * HISTORY_FILE::NODE_SIZE)
    * (HISTORY_FILE::HEAD_SIZE * HISTORY_FILE::NODE_SIZE);

// The last position a link can name: a node must start there or before.
static constexpr int64_t LAST_LINKED_POSITION = INT32_MAX;

// A piece of a walk over every list, and how many are kept: as many whole
// heads and nodes as fit in a sixteenth of a copy's piece, for a chain
// that jumps about the file costs a piece per jump, and enough of them to
// hold every piece a run of lists reaches in a pair whose seasons were
// added year by year, each list's nodes a year's length apart.
static constexpr int32_t WALK_PIECE_SIZE
    = FILE_COPY_PIECE_SIZE / 16 / (HISTORY_FILE::HEAD_SIZE * HISTORY_FILE::NODE_SIZE)
    * (HISTORY_FILE::HEAD_SIZE * HISTORY_FILE::NODE_SIZE);
static constexpr size_t WALK_PIECES_KEPT = 32;

static STRING file_label(const char* name)
{
    return STRING(name) + ".dat";
}

// Each whole record of the fields' width in the bytes, its fields turned
// end for end.
template <size_t COUNT>
static void turn_fields(uint8_t* bytes, size_t size, const int32_t (&fields)[COUNT])
{
    const size_t width = size_t(width_of(fields));
    for (size_t record = 0; record + width <= size; record += width) {
        uint8_t* field = bytes + record;
        for (int32_t field_width : fields) {
            std::reverse(field, field + field_width);
            field += field_width;
        }
    }
}

static int32_t load_long(const uint8_t* bytes)
{
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | bytes[i];
    return int32_t(value);
}

static void store_long(uint8_t* bytes, int32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[i] = uint8_t(uint32_t(value) >> (8 * i));
}

HISTORY_FILE::RECORD_BYTES HISTORY_FILE::stored_form(const PLAYING_HISTORY& record)
{
    MESSAGE bytes;
    (void)record.write(bytes);
    HISTORY_FILE::RECORD_BYTES stored {};
    const size_t length = std::min<uint32_t>(bytes.length(), HISTORY_FILE::RECORD_SIZE);
    std::memcpy(stored.data(), bytes.get_bytes(), length);
    return stored;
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
        // Another version's layout is not known: its lists are not read.
        if (stream.get_open_fault() == FILE_OPEN_FAULT::WRONG_VERSION)
            failure = "the file is of version " + std::to_string(stream.get_version()) + ", and only version "
                + std::to_string(HISTORY_FILE::VERSION) + " is read";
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

// [SECTION] Reading the pair where it lies

namespace {

// Pieces of one file of the pair read for a walk and kept for its next
// reads, the one used longest ago making room for the next.
class KEPT_PIECES {
public:
    // The bytes at the place, when a piece kept holds all of them.
    const uint8_t* find(int64_t at, int32_t width)
    {
        // The piece found last first: a walk mostly reads on in it.
        size_t found = last_found;
        if (found >= pieces.size() || !pieces[found].holds(at, width)) {
            found = 0;
            while (found < pieces.size() && !pieces[found].holds(at, width))
                ++found;
            if (found == pieces.size())
                return nullptr;
        }
        last_found = found;
        pieces[found].used = ++uses;
        return pieces[found].bytes.data() + (at - pieces[found].start);
    }
    // A piece's room for `size` bytes from `start`, which read_piece fills.
    std::vector<uint8_t>& make_room(int64_t start, int32_t size)
    {
        if (pieces.size() < WALK_PIECES_KEPT)
            pieces.emplace_back();
        PIECE* room = &pieces.front();
        for (PIECE& piece : pieces)
            if (piece.used < room->used)
                room = &piece;
        room->start = start;
        room->size = 0;
        room->used = ++uses;
        room->bytes.resize(size_t(size));
        last_found = size_t(room - pieces.data());
        return room->bytes;
    }
    // The bytes read into the room last made: fewer than it holds when the
    // file ended first.
    void set_read(int32_t size) { pieces[last_found].size = size; }

private:
    struct PIECE {
        int64_t start = -1;
        int32_t size = 0;
        uint64_t used = 0;
        std::vector<uint8_t> bytes;
        bool holds(int64_t at, int32_t width) const { return start >= 0 && at >= start && at + width <= start + size; }
    };
    std::vector<PIECE> pieces;
    uint64_t uses = 0;
    size_t last_found = 0;
};

} // namespace

// Both files of the pair opened for reading at their data, each when first
// needed, read a head or a node at a time (BY_RECORD: the reads of one
// list, which need no more), or in pieces kept for the next reads
// (IN_PIECES: a walk over every list); every head and node in the
// machine's order.
struct HISTORY_FILE::DISK {
    enum class READING : uint8_t { BY_RECORD, IN_PIECES };

    DISK(FOLDER& folder, const PART& index_part, const PART& data_part, READING reading = READING::BY_RECORD)
        : folder(folder), index_part(index_part), data_part(data_part), reading(reading)
    {
    }

    int32_t list_count() const { return int32_t(std::min<int64_t>(index_part.whole / HEAD_SIZE, INT32_MAX)); }
    // The position when it names a whole node of the file, else -1.
    int32_t checked(int32_t position) const
    {
        if (position < 0 || position >= data_part.whole || position % NODE_SIZE != 0)
            return -1;
        return position;
    }
    // Whether the position names a place on the node grid past the whole
    // nodes: where a file cut short held the rest of a list.
    bool is_past_end(int32_t position) const { return position >= data_part.whole && position % NODE_SIZE == 0; }
    // The head of a list the file holds, its positions checked.
    bool read_head(int32_t number, HEAD& head)
    {
        uint8_t bytes[HEAD_SIZE];
        if (number < 0 || number >= list_count()
            || !read_at(index, index_open, index_pieces, index_part, INDEX_FILE_NAME, HEAD_FIELDS,
                int64_t(number) * HEAD_SIZE, bytes))
            return false;
        const int32_t first = load_long(bytes);
        const int32_t last = load_long(bytes + 4);
        head.first = checked(first);
        head.last = checked(last);
        head.first_past_end = is_past_end(first);
        head.last_past_end = is_past_end(last) ? last : -1;
        return true;
    }
    bool read_node(int32_t position, uint8_t (&node)[NODE_SIZE])
    {
        return checked(position) >= 0
            && read_at(data, data_open, data_pieces, data_part, DATA_FILE_NAME, NODE_FIELDS, position, node);
    }

    // Whether a read met a file that would not open or read, which, and why.
    bool has_failed() const { return failed_file != nullptr; }
    const char* get_failed_file() const { return failed_file ? failed_file : ""; }
    const std::string& get_failure() const { return failure; }

private:
    template <size_t COUNT, size_t WIDTH>
    bool read_at(FILE_STREAM& stream, bool& opened, KEPT_PIECES& pieces, const PART& part, const char* name,
        const int32_t (&fields)[COUNT], int64_t at, uint8_t (&bytes)[WIDTH])
    {
        if (!opened) {
            bool there = false;
            std::string why;
            if (!open_pair_file(stream, folder, name, /*as_it_lies=*/false, there, why) || !there)
                return fail(name, why);
            opened = true;
        }
        if (reading == READING::IN_PIECES) {
            const uint8_t* kept = pieces.find(at, int32_t(WIDTH));
            if (!kept && read_piece(stream, pieces, part, fields, at))
                kept = pieces.find(at, int32_t(WIDTH));
            if (!kept)
                return fail(name, why_not_read_whole(stream));
            std::memcpy(bytes, kept, WIDTH);
            return true;
        }
        if (!stream.seek(at) || !stream.read(bytes, int32_t(WIDTH)))
            return fail(name, why_not_read_whole(stream));
        if (stream.is_swapped())
            turn_fields(bytes, WIDTH, fields);
        return true;
    }
    // The piece of the file's whole heads or nodes that holds the place,
    // read and turned into the machine's order. A piece starts on a
    // multiple of both widths, so that no head or node lies across two.
    template <size_t COUNT>
    static bool read_piece(
        FILE_STREAM& stream, KEPT_PIECES& pieces, const PART& part, const int32_t (&fields)[COUNT], int64_t at)
    {
        const int64_t start = at / WALK_PIECE_SIZE * WALK_PIECE_SIZE;
        const int32_t size = int32_t(std::min<int64_t>(WALK_PIECE_SIZE, part.whole - start));
        std::vector<uint8_t>& room = pieces.make_room(start, size);
        int32_t read = 0;
        if (size <= 0 || !stream.seek(start) || !stream.read_bytes(room.data(), size, &read)
            || stream.has_read_failed())
            return false;
        if (stream.is_swapped())
            turn_fields(room.data(), size_t(read), fields);
        pieces.set_read(read);
        return true;
    }
    bool fail(const char* name, const std::string& why)
    {
        if (!failed_file) {
            failed_file = name;
            failure = why;
        }
        return false;
    }

    FOLDER& folder;
    const PART& index_part;
    const PART& data_part;
    const READING reading;
    FILE_STREAM index;
    FILE_STREAM data;
    bool index_open = false;
    bool data_open = false;
    KEPT_PIECES index_pieces;
    KEPT_PIECES data_pieces;
    const char* failed_file = nullptr;
    std::string failure;
};

// Walks the chain of a list from its head: the positions it passes, in
// chain order, and whether it reaches the head's last node (a chain that
// breaks or loops does not, nor does one that runs on past the end). The
// records too, when asked for.
template <typename DISK_FILES, typename LIST_HEAD>
static bool walk_chain(DISK_FILES& disk, const LIST_HEAD& head, std::vector<int32_t>& positions,
    std::vector<HISTORY_FILE::RECORD_BYTES>* records)
{
    positions.clear();
    if (records)
        records->clear();
    const bool past_end = head.runs_past_end();
    if (head.last < 0 && !past_end)
        return true;
    // A loop is met by a mark left on the chain at doubling distances: a
    // walk that comes round to it loops, and one in a loop comes round
    // once the distance is the loop's length, with no memory of each node.
    int32_t mark = -1;
    size_t mark_distance = 1;
    size_t since_mark = 0;
    for (int32_t position = head.first; position >= 0;) {
        if (position == mark)
            return false;
        if (++since_mark == mark_distance) {
            mark = position;
            mark_distance *= 2;
            since_mark = 0;
        }
        uint8_t node[HISTORY_FILE::NODE_SIZE];
        if (!disk.read_node(position, node))
            return false;
        positions.push_back(position);
        if (records) {
            HISTORY_FILE::RECORD_BYTES record;
            std::memcpy(record.data(), node, HISTORY_FILE::RECORD_SIZE);
            records->push_back(record);
        }
        if (position == head.last && !past_end)
            return true;
        position = disk.checked(load_long(node + HISTORY_FILE::RECORD_SIZE));
    }
    return false;
}

HISTORY_FILE::~HISTORY_FILE() = default;

void HISTORY_FILE::reset(const FOLDER& new_folder)
{
    folder = new_folder;
    shape_known = false;
    reach = REACH();
    lists_past_end = LISTS_PAST_END();
    changes.clear();
}

// The sizes of a file of the pair; false, with `failure` saying why, when
// it is there and cannot be read or measured. A missing file is an empty
// one.
template <size_t COUNT>
static bool measure_part(FOLDER& folder, const char* name, const int32_t (&fields)[COUNT], bool& there,
    int64_t& whole, int64_t& tail, std::string& failure)
{
    FILE_STREAM stream;
    whole = tail = 0;
    if (!open_pair_file(stream, folder, name, /*as_it_lies=*/false, there, failure))
        return false;
    if (!there)
        return true;
    const int64_t size = stream.get_size();
    if (size < 0) {
        failure = describe_read_failure(stream);
        return false;
    }
    const int64_t width = width_of(fields);
    whole = size / width * width;
    tail = size - whole;
    return true;
}

bool HISTORY_FILE::ensure_shape()
{
    if (shape_known)
        return true;
    // A file that could not be read is tried again at the next need: a
    // read error the device does not repeat stops nothing for good. Both
    // are looked at, so that the load names each that fails.
    shape_failures.clear();
    std::string failure;
    if (!measure_part(folder, INDEX_FILE_NAME, HEAD_FIELDS, index_part.there, index_part.whole, index_part.tail,
            failure))
        shape_failures.emplace_back(INDEX_FILE_NAME, failure);
    if (!measure_part(folder, DATA_FILE_NAME, NODE_FIELDS, data_part.there, data_part.whole, data_part.tail,
            failure))
        shape_failures.emplace_back(DATA_FILE_NAME, failure);
    shape_known = shape_failures.empty();
    return shape_known;
}

bool HISTORY_FILE::is_readable()
{
    return ensure_shape();
}

bool HISTORY_FILE::is_readable(STRING& failed_file, std::string& failure)
{
    if (ensure_shape())
        return true;
    failed_file = file_label(shape_failures.front().first);
    failure = shape_failures.front().second;
    return false;
}

std::vector<STRING> HISTORY_FILE::describe_files_not_read_whole(const PLAYING_HISTORY_INDEX_LIST& index)
{
    std::vector<STRING> told;
    const auto tell = [&told](const std::string& what) {
        told.emplace_back(text_with_paths_from_native(what).c_str());
    };
    const char* const pair_kept
        = ". The playing histories it holds are not shown, and a save leaves the pair as it is.";
    if (!ensure_shape()) {
        for (const auto& [name, failure] : shape_failures)
            tell(file_label(name).to_utf8() + ": " + failure + pair_kept);
        return told;
    }
    std::vector<int32_t> named;
    for (int32_t i = 0; i < index.get_count(); ++i)
        if (index.get(i).value <= uint32_t(INT32_MAX))
            named.push_back(int32_t(index.get(i).value));
    DISK disk(folder, index_part, data_part, DISK::READING::IN_PIECES);
    if (!find_lists_past_end(disk, &named)) {
        tell(file_label(disk.get_failed_file()).to_utf8() + ": " + disk.get_failure() + pair_kept);
        return told;
    }
    const size_t cut = lists_past_end.lasts.size();
    if (cut == 0)
        return told;
    tell(file_label(DATA_FILE_NAME).to_utf8() + " is not read whole: it is cut short, and "
        + (cut == 1 ? std::string("a list of seasons runs on past its end. Its seasons are")
                    : std::to_string(cut) + " lists of seasons run on past its end. Their seasons are")
        + " not shown, and a save writes nothing over them.");
    return told;
}

int32_t HISTORY_FILE::get_saved_list_count()
{
    return ensure_shape() ? int32_t(std::min<int64_t>(index_part.whole / HEAD_SIZE, INT32_MAX)) : 0;
}

int32_t HISTORY_FILE::get_list_count()
{
    const int32_t saved = get_saved_list_count();
    if (changes.empty())
        return saved;
    const int32_t last_changed = changes.rbegin()->first;
    return last_changed == INT32_MAX ? INT32_MAX : std::max(saved, last_changed + 1);
}

// The records of a list as the files hold it.
bool HISTORY_FILE::read_saved_list(DISK& disk, int32_t number, std::vector<RECORD_BYTES>& out)
{
    out.clear();
    HEAD head;
    if (!disk.read_head(number, head))
        return false;
    if (head.last >= 0 && head.first < 0)
        return false;
    std::vector<int32_t> positions;
    if (walk_chain(disk, head, positions, &out))
        return true;
    out.clear();
    return false;
}

// The records of a list as the save would write it: its change, or what
// the files hold.
bool HISTORY_FILE::read_current_list(DISK& disk, int32_t number, std::vector<RECORD_BYTES>& out)
{
    const auto change = changes.find(number);
    if (change == changes.end())
        return read_saved_list(disk, number, out);
    out.clear();
    if (!change->second.cleared && !read_saved_list(disk, number, out))
        return false;
    out.insert(out.end(), change->second.appended.begin(), change->second.appended.end());
    return true;
}

bool HISTORY_FILE::read_list(int32_t number, std::vector<PLAYING_HISTORY*>& out)
{
    out.clear();
    if (number < 0)
        return true;
    if (!ensure_shape())
        return false;
    DISK disk(folder, index_part, data_part);
    std::vector<RECORD_BYTES> records;
    if (!read_current_list(disk, number, records))
        return false;
    for (const RECORD_BYTES& stored : records) {
        MESSAGE bytes;
        (void)bytes.write(stored.data(), RECORD_SIZE);
        (void)bytes.rewind();
        auto* record = new PLAYING_HISTORY;
        if (!record->read(bytes)) {
            delete record;
            for (PLAYING_HISTORY* read : out)
                delete read;
            out.clear();
            return false;
        }
        out.push_back(record);
    }
    return true;
}

// [SECTION] Changes kept beside the files

void HISTORY_FILE::settle(DISK& disk, int32_t number)
{
    const auto change = changes.find(number);
    if (change == changes.end())
        return;
    if (!change->second.cleared) {
        if (change->second.appended.empty())
            changes.erase(change);
        return;
    }
    // A list the files do not hold is an empty one.
    std::vector<RECORD_BYTES> saved;
    const bool held = number < disk.list_count() ? read_saved_list(disk, number, saved) : true;
    if (held && saved == change->second.appended)
        changes.erase(change);
}

bool HISTORY_FILE::write_list(int32_t& number, const std::vector<const PLAYING_HISTORY*>& records)
{
    if (!ensure_shape())
        return false;
    if (number < 0)
        number = get_list_count();
    DISK disk(folder, index_part, data_part);
    LIST_CHANGE& change = changes[number];
    // A new list empties nothing the files hold.
    if (number >= disk.list_count())
        change.cleared = true;
    for (const PLAYING_HISTORY* record : records)
        if (record)
            change.appended.push_back(stored_form(*record));
    settle(disk, number);
    return true;
}

bool HISTORY_FILE::clear_list(int32_t number)
{
    if (!ensure_shape())
        return false;
    // A number the pair does not have (an index older than the files) has
    // nothing to clear; writing then makes the list anew.
    if (number < 0 || number >= get_list_count())
        return true;
    LIST_CHANGE& change = changes[number];
    change.cleared = true;
    change.appended.clear();
    DISK disk(folder, index_part, data_part);
    settle(disk, number);
    return true;
}

// [SECTION] The plan of a save

bool HISTORY_FILE::find_reach(DISK& disk)
{
    if (reach.known)
        return true;
    const size_t nodes = size_t(data_part.whole / NODE_SIZE);
    reach.reached.assign(nodes, false);
    reach.kept.assign(nodes, false);
    std::vector<int32_t> positions;
    for (int32_t number = 0; number < disk.list_count(); ++number) {
        HEAD head;
        if (!disk.read_head(number, head))
            return false;
        const bool whole = walk_chain(disk, head, positions, nullptr);
        if (disk.has_failed())
            return false;
        for (const int32_t position : positions) {
            const size_t node = size_t(position / NODE_SIZE);
            if (reach.reached[node] || !whole)
                reach.kept[node] = true;
            reach.reached[node] = true;
        }
    }
    reach.known = true;
    return true;
}

bool HISTORY_FILE::find_lists_past_end(DISK& disk, const std::vector<int32_t>* numbers)
{
    if (lists_past_end.known)
        return true;
    // In the order of the file, each once.
    std::vector<int32_t> read;
    if (numbers) {
        read = *numbers;
        std::sort(read.begin(), read.end());
        read.erase(std::unique(read.begin(), read.end()), read.end());
    }
    const int32_t count = numbers ? int32_t(read.size()) : disk.list_count();
    lists_past_end.lasts.clear();
    for (int32_t i = 0; i < count; ++i) {
        const int32_t number = numbers ? read[size_t(i)] : i;
        if (number < 0 || number >= disk.list_count())
            continue;
        HEAD head;
        if (!disk.read_head(number, head))
            return false;
        if (head.runs_past_end())
            lists_past_end.lasts.emplace_back(number, head.last_past_end);
    }
    lists_past_end.known = true;
    return true;
}

// Where the changed lists go: the heads written, the nodes of the files
// written over (whole, with their next), the new nodes after the whole
// ones, and the lists of the new index.
struct HISTORY_FILE::PLAN {
    std::map<int32_t, HEAD> heads;
    std::map<int32_t, std::array<uint8_t, NODE_SIZE>> nodes;
    std::vector<uint8_t> added;
    int64_t list_count = 0;
    bool too_large = false;
    // The place a list running on past the end names as its last, the
    // nearest such: no new node may take or pass it.
    int64_t nearest_last_past_end = INT64_MAX;
    bool onto_list_past_end = false;

    PLAN(DISK& disk, int64_t data_whole, const REACH& reach) : disk(disk), data_whole(data_whole), reach(reach) { }

    DISK& get_disk() { return disk; }

    int64_t data_size() const { return data_whole + int64_t(added.size()); }
    int32_t checked(int32_t position) const
    {
        if (position < 0 || position >= data_size() || position % NODE_SIZE != 0)
            return -1;
        return position;
    }
    // The node as the plan leaves it; null when it cannot be read.
    uint8_t* node(int32_t position)
    {
        if (position >= data_whole)
            return added.data() + (position - data_whole);
        const auto found = nodes.find(position);
        if (found != nodes.end())
            return found->second.data();
        uint8_t read[NODE_SIZE];
        if (!disk.read_node(position, read))
            return nullptr;
        std::array<uint8_t, NODE_SIZE>& kept = nodes[position];
        std::memcpy(kept.data(), read, NODE_SIZE);
        return kept.data();
    }
    int32_t read_next(int32_t position)
    {
        const uint8_t* bytes = node(position);
        return bytes ? checked(load_long(bytes + RECORD_SIZE)) : -1;
    }
    // Whether a node of the files may take a record of the list whose own
    // old nodes are `own`: one of them that no other list reaches, or one
    // no list reaches at all; never one the plan gave a record already.
    bool may_use(int32_t position, const std::set<int32_t>& own) const
    {
        if (position < 0 || position >= data_whole || used.count(position))
            return false;
        const size_t at = size_t(position / NODE_SIZE);
        if (!reach.known || at >= reach.reached.size())
            return false;
        return own.count(position) ? !reach.kept[at] : !reach.reached[at];
    }
    void write_record(int32_t position, const RECORD_BYTES& record)
    {
        used.insert(position);
        if (uint8_t* bytes = node(position))
            std::memcpy(bytes, record.data(), RECORD_SIZE);
    }
    void write_next(int32_t position, int32_t next)
    {
        if (uint8_t* bytes = node(position))
            store_long(bytes + RECORD_SIZE, next);
    }
    // A new node after the others; -1, the plan refused, when it would
    // lie past the last position a link can name, or take or pass the last
    // place of a list that runs on past the end.
    int32_t append_node(const RECORD_BYTES& record)
    {
        const int64_t position = data_size();
        if (position > LAST_LINKED_POSITION) {
            too_large = true;
            return -1;
        }
        if (position >= nearest_last_past_end) {
            onto_list_past_end = true;
            return -1;
        }
        added.resize(added.size() + NODE_SIZE);
        uint8_t* bytes = added.data() + (position - data_whole);
        std::memcpy(bytes, record.data(), RECORD_SIZE);
        store_long(bytes + RECORD_SIZE, -1);
        return int32_t(position);
    }
    // The record after the list's last: into the node its last links on
    // to, or the first node of an emptied list, when it may be used; else
    // into a new node.
    void append_record(HEAD& head, const RECORD_BYTES& record, const std::set<int32_t>& own)
    {
        if (head.first >= 0 && head.last >= 0) {
            const int32_t spare = read_next(head.last);
            if (may_use(spare, own)) {
                write_record(spare, record);
                head.last = spare;
                return;
            }
            const int32_t added_at = append_node(record);
            if (added_at < 0)
                return;
            write_next(head.last, added_at);
            head.last = added_at;
            return;
        }
        if (head.first >= 0 && may_use(head.first, own)) {
            write_record(head.first, record);
            head.last = head.first;
            return;
        }
        head.first = head.last = append_node(record);
    }

private:
    DISK& disk;
    const int64_t data_whole;
    const REACH& reach;
    // The nodes of the files the plan gave a record.
    std::set<int32_t> used;
};

bool HISTORY_FILE::make_plan(PLAN& plan, STRING& failed_file, std::string& failure)
{
    DISK& disk = plan.get_disk();
    // The lists that run on past the end and keep their heads bound the
    // new nodes.
    if (!changes.empty() && find_lists_past_end(disk))
        for (const auto& [number, last] : lists_past_end.lasts) {
            const auto change = changes.find(number);
            if (last >= 0 && (change == changes.end() || !change->second.cleared))
                plan.nearest_last_past_end = std::min<int64_t>(plan.nearest_last_past_end, last);
        }
    const auto cannot_grow = [&plan] { return plan.too_large || plan.onto_list_past_end; };
    for (const auto& [number, change] : changes) {
        if (disk.has_failed())
            break;
        HEAD head;
        if (number < disk.list_count() && !disk.read_head(number, head))
            break;
        std::vector<RECORD_BYTES> appended;
        std::set<int32_t> own;
        if (head.first >= 0 || head.runs_past_end()) {
            // What the files hold of the list, and who else reaches its
            // nodes, before any of them is written over.
            if (!find_reach(disk))
                break;
            std::vector<int32_t> positions;
            std::vector<RECORD_BYTES> held;
            const bool whole = walk_chain(disk, head, positions, &held);
            if (disk.has_failed())
                break;
            own.insert(positions.begin(), positions.end());
            bool shared = !whole;
            for (const int32_t position : positions)
                shared = shared || reach.kept[size_t(position / NODE_SIZE)];
            if (shared) {
                // Its nodes stay as they lie: the list goes into new ones.
                if (!change.cleared && !whole) {
                    failed_file = file_label(DATA_FILE_NAME);
                    failure = "a list of seasons changed does not read whole, and nothing is written over it";
                    return false;
                }
                if (!change.cleared)
                    appended = held;
                head = HEAD();
                own.clear();
            }
        }
        if (change.cleared)
            head.last = -1;
        appended.insert(appended.end(), change.appended.begin(), change.appended.end());
        for (const RECORD_BYTES& record : appended) {
            plan.append_record(head, record, own);
            if (cannot_grow() || disk.has_failed())
                break;
        }
        if (cannot_grow() || disk.has_failed())
            break;
        plan.heads[number] = head;
    }
    if (plan.too_large) {
        failed_file = file_label(DATA_FILE_NAME);
        failure = "the seasons added cannot be written: the file is over 2 GiB long, and no link of the pair can "
                  "name a place past that";
        return false;
    }
    if (plan.onto_list_past_end) {
        failed_file = file_label(DATA_FILE_NAME);
        failure = "the seasons added cannot be written: the file is cut short, and a list of seasons that runs on "
                  "past its end ends where they would go";
        return false;
    }
    if (disk.has_failed()) {
        failed_file = file_label(disk.get_failed_file());
        failure = disk.get_failure();
        return false;
    }
    plan.list_count = disk.list_count();
    if (!changes.empty())
        plan.list_count = std::max<int64_t>(plan.list_count, int64_t(changes.rbegin()->first) + 1);
    return true;
}

bool HISTORY_FILE::check_changes(STRING& failed_file, std::string& failure)
{
    if (changes.empty())
        return true;
    if (!is_readable(failed_file, failure))
        return false;
    DISK disk(folder, index_part, data_part, DISK::READING::IN_PIECES);
    PLAN plan(disk, data_part.whole, reach);
    return make_plan(plan, failed_file, failure);
}

int32_t HISTORY_FILE::get_node_count()
{
    if (!ensure_shape())
        return 0;
    DISK disk(folder, index_part, data_part, DISK::READING::IN_PIECES);
    PLAN plan(disk, data_part.whole, reach);
    STRING failed_file;
    std::string failure;
    const int64_t size = make_plan(plan, failed_file, failure) ? plan.data_size() : data_part.whole;
    return int32_t(std::min<int64_t>(size / NODE_SIZE, INT32_MAX));
}

// [SECTION] Saving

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
    if (has_changes())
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

// A changed file of the pair into its new file in the set: its whole heads
// or nodes streamed a piece at a time from the old file, each piece turned
// into the machine's order and changed (`change`, with the piece's offset),
// then `after` (the new heads or nodes), then the partial head or node of
// its end as it was read. The old file is never held whole.
template <size_t COUNT, typename CHANGE>
static bool stream_changed_part(REPLACING_FILE_SET& set, FOLDER& folder, const char* name,
    const int32_t (&fields)[COUNT], int64_t whole, int64_t tail, bool there, const CHANGE& change,
    const std::vector<uint8_t>& after)
{
    FILE_STREAM source;
    if (there) {
        bool opened = false;
        std::string failure;
        if (!open_pair_file(source, folder, name, /*as_it_lies=*/false, opened, failure) || !opened)
            return set.fail_file(file_label(name), failure, source.has_folder_failed());
    }
    REPLACING_FILE_OUTPUT_STREAM* target = set.open(STRING(name), SYMBOL(".dat"), HISTORY_FILE::VERSION);
    if (!target)
        return false;
    std::vector<uint8_t> piece(size_t(std::min<int64_t>(whole, STREAMED_PIECE_SIZE)));
    for (int64_t done = 0; done < whole;) {
        const int32_t n = int32_t(std::min<int64_t>(whole - done, STREAMED_PIECE_SIZE));
        if (!source.read(piece.data(), n))
            return set.fail_file(file_label(name), why_not_read_whole(source));
        if (source.is_swapped())
            turn_fields(piece.data(), size_t(n), fields);
        change(done, piece.data(), n);
        if (!target->write(piece.data(), n))
            return set.fail_writing(*target);
        done += n;
    }
    if (!write_in_pieces(*target, after))
        return set.fail_writing(*target);
    if (tail > 0) {
        uint8_t end[HISTORY_FILE::NODE_SIZE];
        if (!source.read(end, int32_t(tail)))
            return set.fail_file(file_label(name), why_not_read_whole(source));
        if (!target->write(end, int32_t(tail)))
            return set.fail_writing(*target);
    }
    return true;
}

bool HISTORY_FILE::write_changed_into(REPLACING_FILE_SET& set)
{
    if (!ensure_shape())
        return set.fail_file(file_label(shape_failures.front().first), shape_failures.front().second);
    STRING failed_file;
    std::string failure;
    DISK disk(folder, index_part, data_part, DISK::READING::IN_PIECES);
    PLAN plan(disk, data_part.whole, reach);
    if (!make_plan(plan, failed_file, failure))
        return set.fail_file(failed_file, failure);

    // The nodes the plan changed over those of each piece.
    const auto change_nodes = [&](int64_t offset, uint8_t* bytes, int32_t n) {
        if (offset > LAST_LINKED_POSITION)
            return;
        for (auto node = plan.nodes.lower_bound(int32_t(offset)); node != plan.nodes.end() && node->first < offset + n;
             ++node)
            std::memcpy(bytes + (node->first - offset), node->second.data(), NODE_SIZE);
    };
    if (!stream_changed_part(set, folder, DATA_FILE_NAME, NODE_FIELDS, data_part.whole, data_part.tail,
            data_part.there, change_nodes, plan.added))
        return false;

    // New lists after the whole heads, those between them empty.
    std::vector<uint8_t> new_heads;
    const int64_t saved_lists = index_part.whole / HEAD_SIZE;
    for (int64_t number = saved_lists; number < plan.list_count; ++number) {
        const auto planned = plan.heads.find(int32_t(number));
        const HEAD head = planned != plan.heads.end() ? planned->second : HEAD();
        uint8_t bytes[HEAD_SIZE];
        store_long(bytes, head.first);
        store_long(bytes + 4, head.last);
        new_heads.insert(new_heads.end(), bytes, bytes + HEAD_SIZE);
    }
    const auto change_heads = [&](int64_t offset, uint8_t* bytes, int32_t n) {
        if (offset / HEAD_SIZE > INT32_MAX)
            return;
        for (auto head = plan.heads.lower_bound(int32_t(offset / HEAD_SIZE));
             head != plan.heads.end() && int64_t(head->first) * HEAD_SIZE < offset + n; ++head) {
            uint8_t* at = bytes + (int64_t(head->first) * HEAD_SIZE - offset);
            store_long(at, head->second.first);
            store_long(at + 4, head->second.last);
        }
    };
    return stream_changed_part(set, folder, INDEX_FILE_NAME, HEAD_FIELDS, index_part.whole, index_part.tail,
        index_part.there, change_heads, new_heads);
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
    if (has_changes())
        return write_changed_into(set);
    // Others as they lie, streamed from the old file into the new one a
    // piece at a time, never held whole: a file of any size is copied whole.
    // Both are opened before anything is made.
    const char* const names[] = { DATA_FILE_NAME, INDEX_FILE_NAME };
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
    changes.clear();
    shape_known = false;
    reach = REACH();
    folder = target;
}

bool HISTORY_FILE::commit(const char** failed_file)
{
    if (!has_changes())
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
