#include "database/code/files/people_file.h"

#include "database/code/database.h"
#include "database/code/files/change_files.h"
#include "database/code/files/database_reader.h"
#include "database/code/files/database_writer.h"
#include "database/code/records/stored_fields.h"

#include "database/code/records/people/actual_person.h"
#include "database/code/records/world/common_name_link_list.h"
#include "database/code/files/database_file_error.h"
#include "database/code/files/histories.h"
#include "database/code/key_order.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/files/people_selection.h"
#include "database/code/records/people/person.h"
#include "database/code/records/people/person_names.h"
#include "database/code/files/playing_history_index.h"
#include "tqos/properties/symbol.h"
#include "tqos/system/file_name.h"
#include "tqos/system/file_stream.h"
#include "tqos/system/folder.h"
#include "tqos/text/string.h"
#include "database/code/records/people/person_language_links.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

// Index:
//   [SECTION] Reading the people file
//   [SECTION] The passes after reading
//   [SECTION] Writing the people file
//   [SECTION] The playing-history index

// The persons in the order the people file holds them.
struct PEOPLE_FILE_ORDER {
    std::vector<DATABASE_RECORD*> persons;
    // The slots were in the order compare_persons_by_unique_id gives.
    bool in_id_order = true;
    // Every person's table index was his position.
    bool numbered = true;
};

namespace {

constexpr const char* PEOPLE_FILE = "people_db.dat";
constexpr const char* INDEX_FILE = "pl_hist_index.dat";
// A write of the people file failed: the system's reason when the file
// refused the bytes (a full disk), else a slot left empty or a record that
// cannot be written.
std::string write_failure(const FILE_STREAM& stream)
{
    if (stream.has_write_failed())
        return with_failure_reason("writing failed", stream);
    return "a table holds an empty slot or a record that cannot be written";
}
constexpr uint16_t WRITTEN_VERSION = 299;
// The first version whose people file ends with the checksum word.
constexpr uint16_t FIRST_VERSION_WITH_CHECKSUM = 225;
// From the 1000th name of one nation's run on, names nobody uses go.
constexpr int32_t NAMES_KEPT_PER_RUN = 999;
constexpr int32_t PERSONS_PER_PROGRESS = 1000;

// The fewest bytes each item can take in the file, so that a count the
// rest of the file cannot hold is refused before anything is sized by it:
// a person entry (u32 index, kind byte, one flag byte, u32 table index,
// u32 unique id), a record of a table section (class byte and the two
// u32 of the identity), a playing history (class byte, its server fields
// and the identity).
constexpr int64_t SMALLEST_PERSON_ENTRY = 4 + 1 + 1 + 8;
constexpr int64_t SMALLEST_TABLE_RECORD = 1 + 8;
constexpr int64_t SMALLEST_PLAYING_HISTORY = 1 + 4 + 2 + 4 + 1 + 1 + 1 + 4 + 1 + 8;

void report_progress(void (*progress)())
{
    if (progress)
        progress();
}

const SYMBOL& dat_type()
{
    static const SYMBOL type(".dat");
    return type;
}

// The rating that orders the persons of one nation in the file, highest
// first: of the player part when there is one, else of the non-player part.
int32_t people_file_rating(const PERSON* person)
{
    int16_t world = 0;
    int16_t current = 0;
    int16_t ability = 0;
    if (const PLAYER* player = person->as_player()) {
        world = player->get_world_reputation();
        current = player->get_current_reputation();
        ability = player->get_current_ability();
    } else if (const NON_PLAYER* staff = person->as_non_player()) {
        world = staff->get_world_reputation();
        current = staff->get_current_reputation();
        ability = staff->get_current_ability();
    } else {
        return 0;
    }
    // Times 0.5, truncated toward zero.
    const int32_t half_current = int32_t(current) / 2;
    return std::max({ int32_t(world), half_current, int32_t(ability) });
}

int32_t nation_index_of(const PERSON* person)
{
    const NATION* nation = person->get_nation();
    return nation ? nation->get_table_index() : -1;
}

// The people-file order: persons without a nation first, then nation by
// nation (by the nation's table index), each by falling rating. The file
// must be the same on every save of the same database, so level ratings
// go by unique id and an empty slot sorts first. The key is worked out
// once per person, in one pass over the table that also notes how the
// table stands, and the keys are then ordered by a radix sort. A table
// that comes in unique-id order (as a load leaves it) needs no id in its
// keys: the nation and rating parts and the position are packed into one
// word per person as the pass goes, and sorted as they stand. Any other
// table has the full keys made from those words and sorted.

// The person table as it stood, and in the people-file order.

// The table is walked in its own order, which is not the persons' order in
// memory, so each person is fetched some places ahead: first his record
// part, then, once that is in and his kind can be asked, the parts his key
// is read from.
constexpr int32_t FETCH_RECORD_AHEAD = 16;
constexpr int32_t FETCH_KEY_PARTS_AHEAD = 8;

void prefetch_record_part(const DATABASE_RECORD* record)
{
    if (!record)
        return;
    // The person part may straddle two lines.
    const char* part = reinterpret_cast<const char*>(static_cast<const PERSON*>(record));
    __builtin_prefetch(part);
    __builtin_prefetch(part + sizeof(PERSON) - 1);
}

void prefetch_key_parts(const DATABASE_RECORD* record)
{
    const PERSON* person = static_cast<const PERSON*>(record);
    if (!person)
        return;
    if (const ACTUAL_PERSON* stored = person->as_actual_person())
        stored->prefetch_nation();
    // The kinds keep their reputations and ability first in their own part.
    if (const PLAYER* player = person->as_player())
        __builtin_prefetch(player);
    else if (const NON_PLAYER* staff = person->as_non_player())
        __builtin_prefetch(staff);
}

// The parts of a person's key as the key pass packs them, both unsigned
// so that a lower part sorts first. The nation part is 0 for an empty
// slot and otherwise 1 more than the nation's table index with its sign
// bit flipped, so that the empty slots come first, then a person without
// a nation (index -1), then the nations in index order. The rating part
// is 32767 less the rating, so that the higher rating sorts first; a
// rating lies between -16384 (half the lowest current reputation) and
// 32767, so the part takes 16 bits.
constexpr int RATING_PART_WIDTH = 16;
constexpr uint64_t RATING_PART_MASK = (uint64_t(1) << RATING_PART_WIDTH) - 1;

uint64_t nation_part_of(const PERSON* person)
{
    return person ? uint64_t(uint32_t(nation_index_of(person)) ^ 0x80000000u) + 1 : 0;
}

int32_t nation_index_of_part(uint64_t part)
{
    return int32_t(uint32_t(part - 1) ^ 0x80000000u);
}

uint32_t rating_part_of(const PERSON* person)
{
    return uint32_t(32767 - people_file_rating(person));
}

int32_t rating_of_part(uint64_t part)
{
    return 32767 - int32_t(part);
}

PEOPLE_FILE_ORDER people_file_order(const DATABASE_TABLE_BASE& table)
{
    PEOPLE_FILE_ORDER order;
    const int32_t count = table.get_count();
    if (count == 0)
        return order;
    DATABASE_RECORD* const* slots = table.get_records().slots();
    // Each slot's nation and rating parts in one word, the rating part in
    // the low 16 bits.
    std::vector<uint64_t> values(static_cast<size_t>(count));
    uint64_t lowest_nation = UINT64_MAX;
    uint64_t highest_nation = 0;
    uint32_t lowest_rating = UINT32_MAX;
    uint32_t highest_rating = 0;
    // The order compare_persons_by_unique_id gives: an empty slot first.
    std::pair<int32_t, int32_t> previous_id_key;
    for (int32_t i = 0; i < count; ++i) {
        if (i + FETCH_RECORD_AHEAD < count)
            prefetch_record_part(slots[i + FETCH_RECORD_AHEAD]);
        if (i + FETCH_KEY_PARTS_AHEAD < count)
            prefetch_key_parts(slots[i + FETCH_KEY_PARTS_AHEAD]);
        // The person table holds persons only.
        const PERSON* person = static_cast<const PERSON*>(slots[i]);
        std::pair<int32_t, int32_t> id_key(0, 0);
        if (person) {
            const int32_t unique_id = person->get_unique_id();
            const uint64_t nation = nation_part_of(person);
            const uint32_t rating = rating_part_of(person);
            lowest_nation = std::min(lowest_nation, nation);
            highest_nation = std::max(highest_nation, nation);
            lowest_rating = std::min(lowest_rating, rating);
            highest_rating = std::max(highest_rating, rating);
            values[size_t(i)] = nation << RATING_PART_WIDTH | rating;
            id_key = { 1, unique_id };
            order.numbered = order.numbered && person->get_table_index() == i;
        } else {
            lowest_nation = 0;
        }
        order.in_id_order = order.in_id_order && (i == 0 || !(id_key < previous_id_key));
        previous_id_key = id_key;
    }
    if (lowest_rating > highest_rating)
        lowest_rating = highest_rating = 0;

    // A table in unique-id order (as a load leaves it) needs no id in the
    // key: the position, which breaks ties, orders by id already. Then the
    // parts, made relative to their smallest values, and the position fit
    // one word, sorted as they stand. An empty slot's rating part counts
    // for nothing: its nation part sorts it before every person.
    const int nation_width = int(std::bit_width(highest_nation - lowest_nation));
    const int rating_width = int(std::bit_width(highest_rating - lowest_rating));
    const int position_width = int(std::bit_width(uint32_t(count - 1)));
    if (order.in_id_order && nation_width + rating_width + position_width <= 64) {
        for (int32_t i = 0; i < count; ++i) {
            uint64_t& value = values[size_t(i)];
            const uint64_t nation = value >> RATING_PART_WIDTH;
            const uint64_t rating = nation == 0 ? 0 : (value & RATING_PART_MASK) - lowest_rating;
            value = ((nation - lowest_nation) << rating_width | rating) << position_width | uint32_t(i);
        }
        sort_packed_keys(values, position_width, nation_width + rating_width);
        // The list is made only now, so that it takes the memory the sort
        // has just given back rather than pages the system must clear.
        const uint64_t position_mask = (uint64_t(1) << position_width) - 1;
        order.persons.reserve(size_t(count));
        for (const uint64_t value : values)
            order.persons.push_back(slots[value & position_mask]);
        return order;
    }

    // Otherwise the whole key, the unique id last: the four signed parts
    // present, nation index, negated rating (so that the higher rating
    // sorts first) and unique id.
    std::vector<ORDER_KEY> keys(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        const uint64_t value = values[size_t(i)];
        const uint64_t nation = value >> RATING_PART_WIDTH;
        ORDER_KEY& key = keys[size_t(i)];
        if (nation == 0) {
            key.high = key.low = ORDER_KEY::signed_word(0, 0);
            continue;
        }
        key.high = ORDER_KEY::signed_word(1, nation_index_of_part(nation));
        key.low = ORDER_KEY::signed_word(-rating_of_part(value & RATING_PART_MASK), slots[i]->get_unique_id());
    }
    values = {};
    const std::vector<uint32_t> positions = positions_in_key_order(keys);
    order.persons.reserve(size_t(count));
    for (const uint32_t position : positions)
        order.persons.push_back(slots[position]);
    return order;
}

// A person's write reads nearly all of him: the player kinds keep the
// record part at their end, the staff kinds near their start, so as many
// lines are fetched on either side as the largest kind spans.
constexpr int32_t PERSON_LINES_BEFORE = 10;
constexpr int32_t PERSON_LINES_AFTER = 7;

void prefetch_whole_person(const DATABASE_RECORD* record)
{
    if (record)
        record->prefetch_around(PERSON_LINES_BEFORE, PERSON_LINES_AFTER);
}

// The order compare_persons_by_unique_id gives, an empty slot first, with
// the virtual id read once per person.
std::pair<int32_t, int32_t> person_id_key(const DATABASE_RECORD* record)
{
    return record ? std::pair<int32_t, int32_t>(1, record->get_unique_id()) : std::pair<int32_t, int32_t>(0, 0);
}

// The histories section, as DATABASE_WRITER::write_records writes it. The
// histories lie in memory in their table's order, but the person each one
// names could be anywhere: his table index is fetched some histories ahead.
bool write_playing_histories(const DATABASE_TABLE<PLAYING_HISTORY>& table, OUTPUT_STREAM& stream)
{
    RECORD_WRITER writer(stream, RECORD_FILE::SERVER);
    constexpr int32_t FETCH_PERSON_AHEAD = 16;
    const int32_t count = table.get_count();
    // Lines left out stand after every written one (the editor puts them
    // there), so that each written line's index is its place in the file:
    // they are counted from the end, which a save without any looks at
    // once.
    int32_t written = count;
    while (written > 0) {
        const PLAYING_HISTORY* last = table.get(written - 1);
        if (!last || !last->left_out_of_people_file)
            break;
        --written;
    }
    if (!stream.write_unsigned_long(uint32_t(written)))
        return false;
    bool left_out_seen = false;
    for (int32_t i = 0; i < count; ++i) {
        if (i + FETCH_PERSON_AHEAD < count)
            if (const PLAYING_HISTORY* ahead = table.get(i + FETCH_PERSON_AHEAD))
                ahead->get_person_reference().prefetch_for_write();
        // A slot left empty would shift every later record's index.
        const PLAYING_HISTORY* history = table.get(i);
        if (history && history->left_out_of_people_file) {
            left_out_seen = true;
            continue;
        }
        if (!history || left_out_seen || !history->write_to_database(writer, CLASS_BYTE_USE::WRITTEN))
            return false;
    }
    return true;
}

// An error of a whole file, at no table, record or offset: false.
bool whole_file_failed(DATABASE& database, const char* file, const char* reason)
{
    database.note_file_error(file, "", -1, -1, reason);
    return false;
}

// A failure while saving: the error names the file and what went wrong.
bool failed_save(DATABASE& database, const char* file, const char* reason)
{
    return whole_file_failed(database, file, reason);
}

// A failure before the people file's first record is read: what kept the
// file from loading.
bool failed_load(DATABASE& database, const char* file, const char* reason)
{
    return whole_file_failed(database, file, reason);
}

// Puts a record that read whole at its position in the table. False when
// it did not read whole or did not take its place; then it belongs to no
// table and is deleted, unless the table holds it after all. Kept inline:
// it runs for every person and history of a large file, in the read loops.
[[gnu::always_inline]] inline bool place_read_record(
    DATABASE_TABLE_BASE& table, DATABASE_RECORD* record, int32_t position, bool read_whole)
{
    if (read_whole)
        table.put_record_at(record, position, true);
    if (table.get_record(position) == record)
        return read_whole;
    delete record;
    return false;
}

} // namespace

// [SECTION] Reading the people file

PEOPLE_FILE_READER::PEOPLE_FILE_READER(DATABASE& database) : database(database) { }

PEOPLE_FILE_READER::~PEOPLE_FILE_READER() = default;

bool PEOPLE_FILE_READER::load(FOLDER& folder, int32_t reduced, bool apply_edits, void (*progress)())
{
    this->progress = progress;
    if (!start(folder, reduced, apply_edits))
        return false;
    READ read = READ::MORE;
    while (read == READ::MORE)
        read = read_some(INT32_MAX);
    return read == READ::ALL && link() && finish(folder);
}

bool PEOPLE_FILE_READER::start(FOLDER& folder, int32_t reduced_load, bool apply_edit_files)
{
    DATABASE& d = database;
    if (!d.has_tables())
        return failed_load(d, PEOPLE_FILE, "the database has no tables");
    stream = std::make_unique<FILE_STREAM>();
    (void)stream->set_buffer_capacity(DATABASE_FILE_BUFFER_SIZE);
    if (!stream->open(folder, STRING("people_db"), dat_type(), FILE_MODE::READ, 0)) {
        d.note_open_failure(PEOPLE_FILE, "", -1, *stream);
        return false;
    }
    if (stream->get_version() != d.file_version) {
        char reason[120];
        std::snprintf(reason, sizeof reason, "the file's version %u is not the main file's version %u",
            unsigned(stream->get_version()), unsigned(d.file_version));
        d.note_file_error(PEOPLE_FILE, "header", -1, 0, reason);
        stream->close();
        return false;
    }
    int64_t left = 0;
    if (!measure_bytes_left(*stream, left)) {
        d.note_file_error(PEOPLE_FILE, "", -1, -1, describe_read_failure(*stream).c_str());
        stream->close();
        return false;
    }
    file_size = int64_t(stream->get_file_offset()) + left;
    reduced = reduced_load;
    apply_edits = apply_edit_files;
    if (!start_person_list()) {
        (void)fail();
        return false;
    }
    part = PART::PERSONS;
    return true;
}

PEOPLE_FILE_READER::READ PEOPLE_FILE_READER::read_some(int32_t records)
{
    DATABASE& d = database;
    DATABASE_TABLE_BASE* const sections[] = { d.person_data_table, d.playing_data_table, d.non_playing_data_table };
    const auto end_of_run = [records](uint32_t next, uint32_t count) {
        return count - next > uint32_t(records) ? next + uint32_t(records) : count;
    };
    switch (part) {
    case PART::PERSONS: {
        const uint32_t end = end_of_run(next_record, record_count);
        if (!read_persons(end))
            return fail();
        next_record = end;
        if (next_record == record_count) {
            end_person_list();
            report_progress(progress);
            part = PART::SECTION_COUNT;
        }
        break;
    }
    case PART::SECTION_COUNT:
        if (!DATABASE_READER(d).start_table(*sections[section], *stream, PEOPLE_FILE, record_count))
            return fail();
        next_record = 0;
        part = PART::SECTION_RECORDS;
        break;
    case PART::SECTION_RECORDS: {
        const uint32_t end = end_of_run(next_record, record_count);
        if (!DATABASE_READER(d).load_table_records(*sections[section], *stream, /*server=*/true, reduced != 0,
                PEOPLE_FILE, int32_t(next_record), int32_t(end)))
            return fail();
        next_record = end;
        if (next_record == record_count) {
            report_progress(progress);
            part = ++section < int32_t(std::size(sections)) ? PART::SECTION_COUNT : PART::HISTORIES;
        }
        break;
    }
    case PART::HISTORIES:
        // The marks of a reduced load were for the sections just read.
        d.clear_needed_marks();
        if (!read_playing_history_table(*stream))
            return fail();
        report_progress(progress);
        // Its value is not looked at, nor whether it is there.
        if (d.file_version >= FIRST_VERSION_WITH_CHECKSUM) {
            uint32_t checksum = 0;
            (void)stream->read_unsigned_long(checksum);
        }
        // What lies after it is told once the load is whole (finish).
        if (!measure_bytes_left(*stream, bytes_after_last_item)) {
            d.note_file_error(PEOPLE_FILE, "", -1, file_offset_of(*stream), UNMEASURED_FILE);
            return fail();
        }
        // A seek, size or position the system would not give, met where
        // the reading went on, fails the file as a read error does.
        if (stream->has_place_failed())
            return fail();
        stream->close();
        part = PART::READ_WHOLE;
        return READ::ALL;
    case PART::READ_WHOLE:
        return READ::ALL;
    case PART::FAILED:
        return READ::FAILED;
    }
    return READ::MORE;
}

PEOPLE_FILE_READER::READ PEOPLE_FILE_READER::fail()
{
    if (stream) {
        database.note_read_failure(PEOPLE_FILE, *stream);
        stream->close();
    }
    abandon_load();
    part = PART::FAILED;
    return READ::FAILED;
}

int64_t PEOPLE_FILE_READER::get_bytes_read() const
{
    if (part == PART::READ_WHOLE)
        return file_size;
    return stream && part != PART::FAILED ? int64_t(stream->get_file_offset()) : 0;
}

bool PEOPLE_FILE_READER::link()
{
    if (!DATABASE_READER(database).link_all_records(PEOPLE_FILE_REFERENCE_PASS)) {
        abandon_load();
        return false;
    }
    report_progress(progress);
    return true;
}

bool PEOPLE_FILE_READER::finish(FOLDER& folder)
{
    DATABASE& d = database;
    d.person_table->remove_empty_slots();
    d.person_data_table->remove_empty_slots();
    d.playing_data_table->remove_empty_slots();
    d.non_playing_data_table->remove_empty_slots();
    d.playing_history_table->remove_empty_slots();

    tidy_person_names();
    report_progress(progress);
    d.person_language_links->clean_and_sort();
    report_progress(progress);
    add_league_contracts();
    report_progress(progress);
    note_bytes_after_last_item(d, PEOPLE_FILE, folder.get_path(), bytes_after_last_item);
    // A reduced load keeps some of the persons only: the file it read from
    // is never written over with them.
    if (reduced != 0)
        d.files_read_in_part.note(PEOPLE_FILE, folder.get_path(), "a reduced load kept only some of its persons");
    // A missing or damaged index does not stop the load; one that cannot
    // be read does.
    if (load_playing_history_index(folder, reduced != 0) == INDEX_READ::REFUSED) {
        abandon_load();
        return false;
    }
    report_progress(progress);
    if (apply_edits) {
        FOLDER edit_folder(folder);
        CHANGE_FILE_REPORT report;
        if (!read_edit_files(d, edit_folder, SYMBOL(".edt"), &report))
            d.note_load_warning(STRING("The change files were not read: ") + report.get_problem(report.get_count() - 1)
                + STRING("."));
    }
    report_progress(progress);
    // A reduced load took empty slots out and edits may add or remove
    // persons: only a whole load without edits keeps the positions the
    // persons were read at.
    collect_actual_players(reduced == 0 && !apply_edits);
    d.file_version = WRITTEN_VERSION;
    return true;
}

void PEOPLE_FILE_READER::abandon_load()
{
    DATABASE& d = database;
    d.clear_needed_marks();
    d.person_table->clear_records();
    d.person_data_table->clear_records();
    d.playing_data_table->clear_records();
    d.non_playing_data_table->clear_records();
    d.playing_history_table->clear_records();
    d.actual_player_list.clear(/*delete_elements=*/false, /*free_memory=*/true);
    d.playing_history_index.clear();
    d.files_read_in_part.forget(PEOPLE_FILE);
    d.files_read_in_part.forget(INDEX_FILE);
    d.pending_people_links.clear();
    d.pending_people_links.shrink_to_fit();
    d.people_links_pending = false;
    d.reading_person_position = -1;
    forget_names_in_use();
}

bool PEOPLE_FILE_READER::start_person_list()
{
    DATABASE& d = database;
    // The text change files of the standard database folder, never the
    // root of the computer standing in for an unregistered one.
    static const SYMBOL database_folder_name("database_folder");
    if (apply_edits && is_standard_folder(database_folder_name)) {
        FOLDER standard_folder(database_folder_name);
        CHANGE_FILE_REPORT report;
        if (!import_ddt_files(d, standard_folder, &report))
            d.note_load_warning(STRING("The change files were not read: ") + report.get_problem(report.get_count() - 1)
                + STRING("."));
    }
    // The selection's lists are prepared in every mode; only a reduced
    // read uses them.
    selection = std::make_unique<REDUCED_PEOPLE_SELECTION>(d);
    selection->prepare();

    const int64_t counts_offset = file_offset_of(*stream);
    uint32_t counts[4] = {};
    for (uint32_t& count : counts)
        if (!stream->read_unsigned_long(count)) {
            d.note_file_error(PEOPLE_FILE, "PERSON", -1, counts_offset, "the file ends inside the four counts");
            return false;
        }
    const uint32_t person_count = counts[0];
    const int64_t needed = int64_t(person_count) * SMALLEST_PERSON_ENTRY
        + (int64_t(counts[1]) + int64_t(counts[2]) + int64_t(counts[3])) * SMALLEST_TABLE_RECORD;
    int64_t left = 0;
    if (!measure_bytes_left(*stream, left)) {
        d.note_file_error(PEOPLE_FILE, "PERSON", -1, counts_offset, UNMEASURED_FILE);
        return false;
    }
    if (counts[0] > uint32_t(INT32_MAX) || counts[1] > uint32_t(INT32_MAX) || counts[2] > uint32_t(INT32_MAX)
        || counts[3] > uint32_t(INT32_MAX) || (left >= 0 && needed > left)) {
        char reason[160];
        std::snprintf(reason, sizeof reason,
            "the counts (%u persons, %u, %u and %u data records) are more than the %lld bytes left can hold",
            unsigned(counts[0]), unsigned(counts[1]), unsigned(counts[2]), unsigned(counts[3]), (long long)left);
        d.note_file_error(PEOPLE_FILE, "PERSON", -1, counts_offset, reason);
        return false;
    }

    // Each table sized once, all slots empty, before any record is placed.
    DATABASE_TABLE_BASE* tables[]
        = { d.person_table, d.person_data_table, d.playing_data_table, d.non_playing_data_table };
    for (int32_t i = 0; i < 4; ++i)
        if (counts[i] > 0)
            tables[i]->put_record_at(nullptr, int32_t(counts[i] - 1), false);
    // Each person is linked as he is read: the names he uses are marked for
    // tidy_person_names, an actual player is left at his table position in
    // the actual player list for collect_actual_players, and what must wait
    // for later records goes on the pending list, which link_all_records
    // resolves after the sections.
    d.pending_people_links.clear();
    // About one data record and one or two more references a person.
    d.pending_people_links.reserve(size_t(person_count) * 2);
    d.people_links_pending = true;
    start_marking_names_in_use();
    d.actual_player_list.clear(/*delete_elements=*/false, /*free_memory=*/false);
    if (person_count > 0)
        d.actual_player_list.set(nullptr, int32_t(person_count) - 1, /*delete_replaced=*/false);
    record_count = person_count;
    next_record = 0;
    return true;
}

bool PEOPLE_FILE_READER::read_persons(uint32_t end)
{
    DATABASE& d = database;
    FILE_STREAM& stream = *this->stream;
    const uint32_t person_count = record_count;
    // The people file holds the server form of every person.
    RECORD_READER reader(stream, d.get_file_version(), RECORD_FILE::SERVER, &d);
    const RECORD_LINKER linker(&d, RECORD_FILE::SERVER);
    for (uint32_t i = next_record; i < end; ++i) {
        if (i % PERSONS_PER_PROGRESS == 0)
            report_progress(progress);
        const int64_t entry_offset = stream.get_file_offset();
        uint32_t table_index = 0;
        uint8_t kind = 0;
        if (!stream.read_unsigned_long(table_index) || !stream.read_byte(kind)) {
            d.note_file_error(PEOPLE_FILE, "PERSON", int32_t(i), entry_offset, "the file ends inside a person entry");
            return false;
        }
        char reason[160];
        if (table_index >= person_count) {
            std::snprintf(reason, sizeof reason, "person entry %u names table index %u of a table of %u persons",
                unsigned(i), unsigned(table_index), unsigned(person_count));
            d.note_file_error(PEOPLE_FILE, "PERSON", int32_t(table_index), entry_offset, reason);
            return false;
        }
        const int32_t position = int32_t(table_index);
        if (d.person_table->get_record(position)) {
            std::snprintf(reason, sizeof reason, "two person entries name table index %u", unsigned(table_index));
            d.note_file_error(PEOPLE_FILE, "PERSON", position, entry_offset, reason);
            return false;
        }
        PERSON* person = create_person(kind);
        if (!person) {
            std::snprintf(reason, sizeof reason,
                kind >= PERSON::CLASS_ACTUAL_NON_PLAYER && kind <= PERSON::CLASS_HUMAN_NON_PLAYER
                    ? "person kind %u cannot be made by this program yet"
                    : "unknown person kind %u",
                unsigned(kind));
            d.note_file_error(PEOPLE_FILE, "PERSON", position, entry_offset, reason);
            return false;
        }
        const bool body_read = person->read_from_database(reader, RECORD_PARTS::WHOLE);
        if (!place_read_record(*d.person_table, person, position, body_read)) {
            // A body may have said why it does not read.
            std::string why = body_read ? "the person did not take its place in the person table"
                                        : "the person's body cannot be read";
            const STRING detail = d.take_record_read_reason();
            if (!body_read && !detail.is_empty())
                why += ": " + detail.to_utf8();
            d.note_file_error(PEOPLE_FILE, "PERSON", position, entry_offset, why.c_str());
            return false;
        }
        // Linked here, outside link_all_records, so a bad index of a world
        // record noted now (a contract's employer, say) is reported here
        // too: the reference is linked to none and would not be checked
        // again, leaving a person that loads but cannot be saved.
        d.set_reference_mode(PEOPLE_FILE_READING_PASS);
        d.bad_reference_seen = false;
        d.reading_person_position = position;
        const size_t pending_before = d.pending_people_links.size();
        const bool linked = person->link_references(linker, RECORD_PARTS::WHOLE);
        d.set_reference_mode(MAIN_FILE_REFERENCE_PASS);
        if (!linked) {
            d.note_file_error(
                PEOPLE_FILE, "PERSON", position, entry_offset, "the person's references cannot be linked");
            return false;
        }
        if (d.report_bad_reference(PEOPLE_FILE, "PERSON", position, entry_offset))
            return false;
        // A person left out is deleted here, with what he left waiting; his
        // histories and links go with the later passes, his data records
        // with the table loaders.
        if (reduced != 0 && !selection->select(person)) {
            d.drop_pending_people_links(pending_before);
            continue;
        }
        mark_names_in_use(*person);
        if (ACTUAL_PLAYER* player = person->as_actual_player())
            d.actual_player_list.set(player, position, /*delete_replaced=*/false);
    }
    return true;
}

void PEOPLE_FILE_READER::end_person_list()
{
    DATABASE& d = database;
    d.reading_person_position = -1;
    d.always_keep_ids.clear(/*delete_elements=*/false, /*free_memory=*/true);
    selection.reset();
}

bool PEOPLE_FILE_READER::read_playing_history_table(FILE_STREAM& stream)
{
    DATABASE& d = database;
    RECORD_READER reader(stream, d.get_file_version(), RECORD_FILE::SERVER, &d);
    const RECORD_LINKER linker(&d, RECORD_FILE::SERVER);
    const int64_t count_offset = file_offset_of(stream);
    uint32_t count = 0;
    if (!stream.read_unsigned_long(count)) {
        d.note_file_error(PEOPLE_FILE, "PLAYING_HISTORY", -1, count_offset, "the file ends before the count");
        return false;
    }
    int64_t left = 0;
    if (!measure_bytes_left(stream, left)) {
        d.note_file_error(PEOPLE_FILE, "PLAYING_HISTORY", -1, count_offset, UNMEASURED_FILE);
        return false;
    }
    if (count > uint32_t(INT32_MAX) || (left >= 0 && int64_t(count) * SMALLEST_PLAYING_HISTORY > left)) {
        char reason[120];
        std::snprintf(reason, sizeof reason, "a count of %u histories is more than the %lld bytes left can hold",
            unsigned(count), (long long)left);
        d.note_file_error(PEOPLE_FILE, "PLAYING_HISTORY", -1, count_offset, reason);
        return false;
    }
    if (count > 0)
        d.playing_history_table->put_record_at(nullptr, int32_t(count - 1), false);

    const uint32_t person_slots = uint32_t(d.person_table->get_count());
    for (uint32_t i = 0; i < count; ++i) {
        const int32_t position = int32_t(i);
        const int64_t record_offset = stream.get_file_offset();
        // Every history is of the table's own class; the byte is not looked at.
        uint8_t class_byte = 0;
        if (!stream.read_byte(class_byte)) {
            d.note_file_error(PEOPLE_FILE, "PLAYING_HISTORY", position, record_offset,
                "the file ends before the record");
            return false;
        }
        PLAYING_HISTORY* history = new PLAYING_HISTORY;
        if (!place_read_record(*d.playing_history_table, history, position,
                history->read_from_database(reader, RECORD_PARTS::WHOLE))) {
            d.note_file_error(PEOPLE_FILE, "PLAYING_HISTORY", position, record_offset,
                "the playing history cannot be read");
            return false;
        }
        history->read_from_people_file = true;
        // A history whose person is not in the file is dropped.
        const uint32_t person_index = history->get_person_reference().get_stored_index();
        if (person_index < person_slots && d.person_table->get_record(int32_t(person_index))) {
            d.set_reference_mode(MAIN_FILE_REFERENCE_PASS);
            d.bad_reference_seen = false;
            history->link_references(linker, RECORD_PARTS::WHOLE);
            if (d.report_bad_reference(PEOPLE_FILE, "PLAYING_HISTORY", position, record_offset))
                return false;
        } else {
            d.playing_history_table->put_record_at(nullptr, position, true);
        }
    }
    return true;
}

// [SECTION] The passes after reading

void PEOPLE_FILE_READER::add_league_contracts()
{
    // Nothing to do: the players of a division whose league holds their
    // contracts would each take a LEAGUE_CONTRACT in place of their club
    // contract, but no division says so. The competition record keeps no
    // such flag: the two bytes after its reputation are written as 0 and
    // dropped when read, and nothing else it stores could carry it.
}

void PEOPLE_FILE_READER::collect_actual_players(bool noted_by_position)
{
    DATABASE& d = database;
    const int32_t count = d.person_table->get_count();
    if (noted_by_position && d.actual_player_list.get_count() == count) {
        ACTUAL_PLAYER** slots = d.actual_player_list.get_pointer(0);
        int32_t kept = 0;
        for (int32_t i = 0; i < count; ++i)
            if (slots[i])
                slots[kept++] = slots[i];
        if (kept < count)
            d.actual_player_list.remove_range(kept, count - 1, /*delete_removed=*/false);
        return;
    }
    d.actual_player_list.clear(/*delete_elements=*/false, /*free_memory=*/true);
    if (count > 0)
        d.actual_player_list.set_capacity(count);
    // The persons lie in memory in the order they were read, not in table
    // order, so nearly every one asked for its kind is a cache miss: those
    // a few places ahead are fetched meanwhile, and the misses overlap.
    constexpr int32_t FETCH_AHEAD = 16;
    for (int32_t i = 0; i < count; ++i) {
        if (i + FETCH_AHEAD < count)
            __builtin_prefetch(d.person_table->get(i + FETCH_AHEAD));
        PERSON* person = d.person_table->get(i);
        if (!person)
            continue;
        if (ACTUAL_PLAYER* player = person->as_actual_player())
            d.actual_player_list.add(player);
    }
}

void PEOPLE_FILE_READER::start_marking_names_in_use()
{
    DATABASE& d = database;
    const DATABASE_TABLE_BASE* tables[NATION::NAME_KIND_COUNT]
        = { d.first_name_table, d.second_name_table, d.common_name_table };
    for (int32_t kind = 0; kind < NATION::NAME_KIND_COUNT; ++kind)
        names_in_use[kind].assign(size_t(tables[kind]->get_count()), false);
    names_in_use_marked = true;
}

void PEOPLE_FILE_READER::mark_names_in_use(const PERSON& person)
{
    DATABASE& d = database;
    const DATABASE_TABLE_BASE* tables[NATION::NAME_KIND_COUNT]
        = { d.first_name_table, d.second_name_table, d.common_name_table };
    const PERSON_NAME* names[NATION::NAME_KIND_COUNT]
        = { person.get_first_name(), person.get_second_name(), person.get_common_name() };
    for (int32_t kind = 0; kind < NATION::NAME_KIND_COUNT; ++kind) {
        const PERSON_NAME* name = names[kind];
        if (!name)
            continue;
        const int32_t position = name->get_table_index();
        if (position >= 0 && position < tables[kind]->get_count() && tables[kind]->get_record(position) == name)
            names_in_use[kind][size_t(position)] = true;
    }
}

void PEOPLE_FILE_READER::forget_names_in_use()
{
    for (std::vector<bool>& marks : names_in_use) {
        marks.clear();
        marks.shrink_to_fit();
    }
    names_in_use_marked = false;
}

void PEOPLE_FILE_READER::tidy_person_names()
{
    DATABASE& d = database;
    DATABASE_TABLE<PERSON_NAME>* tables[NATION::NAME_KIND_COUNT]
        = { d.first_name_table, d.second_name_table, d.common_name_table };

    // The names some person uses, by table and position: marked already
    // when a load has just read and linked the persons.
    if (!names_in_use_marked) {
        start_marking_names_in_use();
        for (int32_t i = 0; i < d.person_table->get_count(); ++i)
            if (const PERSON* person = d.person_table->get(i))
                mark_names_in_use(*person);
    }
    const std::vector<bool>* used = names_in_use;

    // From the 1000th name of a nation's run on, a name with a use count
    // that no person uses goes. A fixed name never goes.
    std::vector<PERSON_NAME*> removed;
    for (int32_t kind = 0; kind < NATION::NAME_KIND_COUNT; ++kind) {
        DATABASE_TABLE<PERSON_NAME>* table = tables[kind];
        const NATION* run_nation = nullptr;
        int32_t run = 0;
        for (int32_t i = 0; i < table->get_count(); ++i) {
            PERSON_NAME* name = table->get(i);
            if (!name)
                continue;
            if (name->get_nation() != run_nation) {
                run_nation = name->get_nation();
                run = 0;
            }
            ++run;
            const uint16_t use_count = name->get_use_count();
            const bool counted = use_count != PERSON_NAME::FIXED_USE_COUNT && int16_t(use_count) >= 1;
            if (!used[kind][size_t(i)] && counted && run > NAMES_KEPT_PER_RUN) {
                name->set_unique_id(-1);
                removed.push_back(name);
                table->put_record_at(nullptr, i, false);
            }
        }
        table->remove_empty_slots();
    }

    if (!removed.empty()) {
        COMMON_NAME_LINK_LIST& links = *d.common_name_links;
        for (int32_t i = links.get_count() - 1; i >= 0; --i) {
            const COMMON_NAME_LINK* link = links.get(i);
            const PERSON_NAME* name = link ? link->get_name() : nullptr;
            const PERSON_NAME* common = link ? link->get_common_name() : nullptr;
            if ((name && name->get_unique_id_field() == -1) || (common && common->get_unique_id_field() == -1))
                links.remove_at(i);
        }
        for (PERSON_NAME* name : removed)
            delete name;
        for (DATABASE_TABLE<PERSON_NAME>* table : tables)
            table->note_unique_ids_changed();
    }
    forget_names_in_use();

    // Every nation's name ranges, from the tables as they now stand.
    for (int32_t i = 0; i < d.nation_table->get_count(); ++i)
        if (NATION* nation = d.nation_table->get(i))
            for (NATION::NAME_RANGE& range : nation->name_ranges)
                range = NATION::NAME_RANGE();
    for (int32_t kind = 0; kind < NATION::NAME_KIND_COUNT; ++kind) {
        DATABASE_TABLE<PERSON_NAME>* table = tables[kind];
        const NATION* previous = nullptr;
        for (int32_t i = 0; i < table->get_count(); ++i) {
            PERSON_NAME* name = table->get(i);
            if (!name)
                continue;
            name->set_table_index(i);
            NATION* nation = name->get_nation();
            if (nation && nation != previous)
                nation->name_ranges[kind].first = i;
            if (nation)
                ++nation->name_ranges[kind].count;
            previous = nation;
        }
    }
}

// [SECTION] Writing the people file

bool PEOPLE_FILE_WRITER::save(FOLDER& folder)
{
    DATABASE& d = database;
    if (!d.has_tables())
        return failed_save(d, PEOPLE_FILE, "the database has no tables");
    if (!may_write_over(d, folder, { PEOPLE_FILE }))
        return false;
    // A save cut short would otherwise put its people file over this one:
    // it is finished first.
    return save_database_file(
        d, folder, "people_db", PEOPLE_FILE, WRITTEN_VERSION, [this](FILE_STREAM& stream) { return write(stream); });
}

PEOPLE_FILE_WRITER::PEOPLE_FILE_WRITER(DATABASE& database) : database(database) { }

PEOPLE_FILE_WRITER::~PEOPLE_FILE_WRITER() = default;

bool PEOPLE_FILE_WRITER::write(FILE_STREAM& stream)
{
    bool written = start(stream);
    WRITE wrote = WRITE::MORE;
    while (written && wrote == WRITE::MORE)
        wrote = write_some(INT32_MAX);
    finish();
    return written && wrote == WRITE::ALL;
}

bool PEOPLE_FILE_WRITER::start(FILE_STREAM& into)
{
    DATABASE& d = database;
    if (!d.has_tables())
        return failed_save(d, PEOPLE_FILE, "the database has no tables");
    stream = &into;
    // Written in file order straight from the sorted keys; the table keeps
    // its slots meanwhile, and every person his table index, so the
    // references written stay right.
    order = std::make_unique<PEOPLE_FILE_ORDER>(people_file_order(*d.get_person_table()));
    part = PART::PERSONS;
    next_record = 0;
    section = 0;
    const DATABASE_TABLE_BASE* tables[] = { d.get_person_table(), d.get_person_data_table(), d.get_playing_data_table(),
        d.get_non_playing_data_table() };
    for (const DATABASE_TABLE_BASE* table : tables)
        if (!stream->write_unsigned_long(uint32_t(table->get_count())))
            return failed_save(d, PEOPLE_FILE, write_failure(*stream).c_str());
    return true;
}

PEOPLE_FILE_WRITER::WRITE PEOPLE_FILE_WRITER::write_some(int32_t records)
{
    const WRITE wrote = write_part(records);
    if (wrote == WRITE::FAILED)
        (void)failed_save(database, PEOPLE_FILE, write_failure(*stream).c_str());
    return wrote;
}

PEOPLE_FILE_WRITER::WRITE PEOPLE_FILE_WRITER::write_part(int32_t records)
{
    DATABASE& d = database;
    const DATABASE_TABLE_BASE* const sections[]
        = { d.get_person_data_table(), d.get_playing_data_table(), d.get_non_playing_data_table() };
    const auto end_of_run = [records](int32_t next, int32_t count) {
        return count - next > records ? next + records : count;
    };
    switch (part) {
    case PART::PERSONS: {
        const int32_t count = int32_t(order->persons.size());
        const int32_t end = end_of_run(next_record, count);
        if (!write_persons(end))
            return WRITE::FAILED;
        next_record = end;
        if (next_record == count)
            part = PART::SECTION_COUNT;
        return WRITE::MORE;
    }
    case PART::SECTION_COUNT:
        if (!stream->write_unsigned_long(uint32_t(sections[section]->get_count())))
            return WRITE::FAILED;
        next_record = 0;
        part = PART::SECTION_RECORDS;
        return WRITE::MORE;
    case PART::SECTION_RECORDS: {
        const int32_t count = sections[section]->get_count();
        const int32_t end = end_of_run(next_record, count);
        if (!DATABASE_WRITER::write_record_range(*sections[section], *stream, /*server=*/true, next_record, end))
            return WRITE::FAILED;
        next_record = end;
        if (next_record == count)
            part = ++section < int32_t(std::size(sections)) ? PART::SECTION_COUNT : PART::HISTORIES;
        return WRITE::MORE;
    }
    case PART::HISTORIES:
        if (!write_playing_histories(*d.get_playing_history_table(), *stream)
            || !stream->write_unsigned_long(stream->get_checksum()))
            return WRITE::FAILED;
        part = PART::WRITTEN;
        return WRITE::ALL;
    case PART::WRITTEN:
        return WRITE::ALL;
    }
    return WRITE::FAILED;
}

void PEOPLE_FILE_WRITER::finish()
{
    DATABASE& d = database;
    if (!order)
        return;
    // The table is left in unique-id order and numbered whatever happened;
    // one already so (as a load leaves it) is not touched.
    if (!order->in_id_order) {
        d.get_person_table()->sort_records_by_key(person_id_key);
        d.get_person_table()->renumber_records();
    } else if (!order->numbered) {
        d.get_person_table()->renumber_records();
    }
    order.reset();
}

int64_t PEOPLE_FILE_WRITER::get_records_written() const
{
    if (!order)
        return 0;
    int64_t written = 0;
    switch (part) {
    case PART::WRITTEN:
    case PART::HISTORIES: return get_record_count();
    case PART::SECTION_COUNT:
    case PART::SECTION_RECORDS: {
        const DATABASE& d = database;
        const DATABASE_TABLE_BASE* const sections[]
            = { d.get_person_data_table(), d.get_playing_data_table(), d.get_non_playing_data_table() };
        written = int64_t(order->persons.size());
        for (int32_t i = 0; i < section; ++i)
            written += sections[i]->get_count();
        return written + (part == PART::SECTION_RECORDS ? next_record : 0);
    }
    case PART::PERSONS: return next_record;
    }
    return 0;
}

int64_t PEOPLE_FILE_WRITER::get_record_count() const
{
    const DATABASE& d = database;
    return int64_t(d.get_person_table()->get_count()) + d.get_person_data_table()->get_count()
        + d.get_playing_data_table()->get_count() + d.get_non_playing_data_table()->get_count();
}

bool PEOPLE_FILE_WRITER::write_persons(int32_t end)
{
    OUTPUT_STREAM& out = *stream;
    const std::vector<DATABASE_RECORD*>& persons = order->persons;
    RECORD_WRITER writer(out, RECORD_FILE::SERVER);
    // The persons go in an order of their own, not that of memory: each
    // write is preceded by a fetch, some persons ahead, of the person and
    // then of what his references name, so that few writes wait on memory.
    // The relationships take two more steps, each reading only what the
    // step before brought in: the entries (apart from the list), then what
    // their targets write. The stored part each step works on is kept from
    // the first, so that his kind is asked once.
    constexpr int32_t FETCH_PERSON_AHEAD = 16;
    constexpr int32_t FETCH_TARGETS_AHEAD = 8;
    constexpr int32_t FETCH_RELATIONSHIP_ENTRIES_AHEAD = 4;
    constexpr int32_t FETCH_RELATIONSHIP_TARGETS_AHEAD = 2;
    static_assert(STORED_PLACES > FETCH_TARGETS_AHEAD && (STORED_PLACES & (STORED_PLACES - 1)) == 0);
    const ACTUAL_PERSON** stored_ahead = this->stored_ahead;
    const int32_t count = int32_t(persons.size());
    for (int32_t i = next_record; i < end; ++i) {
        if (i + FETCH_PERSON_AHEAD < count)
            prefetch_whole_person(persons[size_t(i + FETCH_PERSON_AHEAD)]);
        if (i + FETCH_TARGETS_AHEAD < count) {
            const PERSON* ahead = static_cast<const PERSON*>(persons[size_t(i + FETCH_TARGETS_AHEAD)]);
            const ACTUAL_PERSON* stored = ahead ? ahead->as_actual_person() : nullptr;
            stored_ahead[(i + FETCH_TARGETS_AHEAD) & (STORED_PLACES - 1)] = stored;
            if (stored)
                stored->prefetch_for_write();
        }
        if (i + FETCH_RELATIONSHIP_ENTRIES_AHEAD < count)
            if (const ACTUAL_PERSON* stored
                = stored_ahead[(i + FETCH_RELATIONSHIP_ENTRIES_AHEAD) & (STORED_PLACES - 1)])
                stored->prefetch_relationship_entries();
        if (i + FETCH_RELATIONSHIP_TARGETS_AHEAD < count)
            if (const ACTUAL_PERSON* stored
                = stored_ahead[(i + FETCH_RELATIONSHIP_TARGETS_AHEAD) & (STORED_PLACES - 1)])
                stored->prefetch_relationship_targets();
        const DATABASE_RECORD* person = persons[size_t(i)];
        // The editor closes up the tables before saving; a slot left
        // empty would shift every index written after it.
        if (!person || person->get_table_index() < 0)
            return false;
        if (!out.write_unsigned_long(uint32_t(person->get_table_index()))
            || !person->write_to_database(writer, CLASS_BYTE_USE::WRITTEN))
            return false;
    }
    return true;
}

// [SECTION] The playing-history index

PEOPLE_FILE_READER::INDEX_READ PEOPLE_FILE_READER::load_playing_history_index(FOLDER& folder, bool reduced)
{
    DATABASE& d = database;
    d.playing_history_index.clear();
    d.files_read_in_part.forget(INDEX_FILE);
    FILE_INPUT_STREAM stream(folder, STRING("pl_hist_index"), dat_type(), FILE_MODE::READ, 0);
    // What the system would not let the load read stops the load; what the
    // file holds (a short or damaged file) is told and what is whole kept.
    const auto refuse = [&](const std::string& reason) {
        d.playing_history_index.clear();
        d.files_read_in_part.forget(INDEX_FILE);
        d.note_file_error(stream.has_folder_failed() ? "" : INDEX_FILE, "", -1, -1, reason.c_str());
        return INDEX_READ::REFUSED;
    };
    // A file that is there and that the list does not hold whole stays as
    // it is in its folder: a save there never writes the entries that
    // could be read over those that could not. `saves` says what becomes
    // of the file at a save.
    const auto note_read_in_part = [&](const std::string& what, const std::string& saves) {
        d.files_read_in_part.note(INDEX_FILE, folder.get_path(), what);
        const std::string warning = what + " " + saves;
        d.note_load_warning(STRING(warning.c_str()));
        return INDEX_READ::NONE_OR_PART;
    };
    const auto keep_file = [&](const std::string& what) {
        const uint32_t kept = uint32_t(d.playing_history_index.get_count());
        char taken[120];
        if (kept == 0)
            std::snprintf(taken, sizeof taken, "one into another folder takes none of its entries.");
        else
            std::snprintf(taken, sizeof taken, "one into another folder takes the %u read.", unsigned(kept));
        return note_read_in_part(what, std::string("A save into this folder leaves the file as it is, and ") + taken);
    };
    if (!stream.is_open()) {
        // A missing index is no index; one that is there and does not open
        // (cut inside its header, say) is told. A database file that does
        // not open is one the program will not open a folder for editing
        // with, nor save from (check_database_files).
        const FILE_OPEN_FAULT fault = stream.get_open_fault();
        if (fault == FILE_OPEN_FAULT::UNREADABLE || fault == FILE_OPEN_FAULT::NOT_LOOKED_AT)
            return refuse(describe_open_failure(stream));
        if (fault == FILE_OPEN_FAULT::MISSING)
            return INDEX_READ::NONE_OR_PART;
        return note_read_in_part("pl_hist_index.dat cannot be read (" + describe_open_failure(stream)
                + "): none of its playing-history entries could be read.",
            "Until the file is mended or removed, the folder is not opened for editing, and the database is not "
            "saved from it into any folder.");
    }
    uint32_t count = 0;
    if (!stream.read_unsigned_long(count)) {
        if (stream.has_read_failed())
            return refuse(describe_read_failure(stream));
        return keep_file(
            "pl_hist_index.dat is cut short before its entry count: none of its playing-history entries could be "
            "read.");
    }
    int64_t left = 0;
    if (!measure_bytes_left(stream, left))
        return refuse(describe_read_failure(stream));
    // A file cut short keeps the entries before the cut; one whose count
    // leaves bytes after its entries keeps the entries it counts. Either
    // says so.
    const int64_t counted = int64_t(count) * PERSON_PLAYING_HISTORY_INDEX::FILE_SIZE;
    const uint32_t whole = counted > left ? uint32_t(left / PERSON_PLAYING_HISTORY_INDEX::FILE_SIZE) : count;
    char damage[200] = "";
    if (whole < count)
        std::snprintf(damage, sizeof damage,
            "pl_hist_index.dat is cut short: %u of its %u playing-history entries could be read.", unsigned(whole),
            unsigned(count));
    else if (counted < left)
        std::snprintf(damage, sizeof damage,
            "pl_hist_index.dat is damaged: its count of %u playing-history entries leaves %lld bytes after them.",
            unsigned(count), (long long)(left - counted));
    // The entries fit in what is left of the file, so an entry that does
    // not read met an error of the system (or a file cut meanwhile).
    const auto entry_failed = [&](uint32_t read) {
        if (stream.has_read_failed())
            return refuse(describe_read_failure(stream));
        std::snprintf(damage, sizeof damage,
            "pl_hist_index.dat is cut short: %u of its %u playing-history entries could be read.", unsigned(read),
            unsigned(count));
        return keep_file(damage);
    };
    const auto read_whole = [&] {
        if (stream.has_read_failed())
            return refuse(describe_read_failure(stream));
        return damage[0] ? keep_file(damage) : INDEX_READ::WHOLE;
    };
    if (reduced) {
        // Each value goes to its person, when he was kept; the list stays
        // empty, and does not stand for the file.
        d.files_read_in_part.note(INDEX_FILE, folder.get_path(), "a reduced load gave its values to the persons kept");
        for (uint32_t i = 0; i < whole; ++i) {
            PERSON_PLAYING_HISTORY_INDEX entry;
            if (!entry.read(stream))
                return entry_failed(i);
            if (uint32_t(entry.person_id) == PERSON_PLAYING_HISTORY_INDEX::NO_VALUE)
                continue;
            PERSON* person = d.person_table->find(entry.person_id);
            if (ACTUAL_PERSON* stored = person ? person->as_actual_person() : nullptr)
                stored->spare_word = int32_t(entry.value);
        }
        return read_whole();
    }
    d.playing_history_index.reserve(int32_t(whole));
    for (uint32_t i = 0; i < whole; ++i) {
        PERSON_PLAYING_HISTORY_INDEX entry;
        if (!entry.read(stream))
            return entry_failed(i);
        d.playing_history_index.add(entry);
    }
    return read_whole();
}

PLATFORM_LOOK PEOPLE_FILE_WRITER::playing_history_index_wanted(
    FOLDER& folder, std::string& failure, bool* folder_failed) const
{
    if (folder_failed)
        *folder_failed = false;
    DATABASE& d = database;
    const PLAYING_HISTORY_INDEX_LIST& index = d.get_playing_history_index();
    // The folder's own file, which the list does not hold whole, stays;
    // a folder that may be that one is no other.
    if (const PLATFORM_LOOK may = d.get_files_read_in_part().may_replace(INDEX_FILE, folder, failure);
        may != PLATFORM_LOOK::YES) {
        // What failed is the look at a folder, which the failure names.
        if (folder_failed)
            *folder_failed = may == PLATFORM_LOOK::FAILED;
        return may;
    }
    if (!index.is_empty())
        return PLATFORM_LOOK::YES;
    STRING path;
    PLATFORM_FILE_INFO info;
    const PLATFORM_LOOK there = folder.look_for_file(FILE_NAME("pl_hist_index"), dat_type(), path, info);
    if (there == PLATFORM_LOOK::FAILED) {
        failure = describe_look_failure(info);
        if (folder_failed)
            *folder_failed = info.folder_failed;
    }
    return there;
}

bool PEOPLE_FILE_WRITER::write_playing_history_index(FILE_STREAM& stream) const
{
    DATABASE& d = database;
    return d.get_playing_history_index().write(stream);
}

bool PEOPLE_FILE_WRITER::save_playing_history_index(FOLDER& folder)
{
    std::string failure;
    bool folder_failed = false;
    const PLATFORM_LOOK wanted = playing_history_index_wanted(folder, failure, &folder_failed);
    if (wanted == PLATFORM_LOOK::FAILED)
        database.note_file_error(folder_failed ? "" : INDEX_FILE, "", -1, -1, failure.c_str());
    if (wanted != PLATFORM_LOOK::YES)
        return wanted == PLATFORM_LOOK::NO;
    return save_database_file(
        database, folder, "pl_hist_index", INDEX_FILE, WRITTEN_VERSION,
        [this](FILE_STREAM& stream) { return write_playing_history_index(stream); }, "writing failed");
}
