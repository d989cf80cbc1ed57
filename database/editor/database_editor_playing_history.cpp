#include "database/editor/database_editor.h"

#include "database/code/database.h"
#include "database/code/files/histories.h"
#include "database/code/records/people/actual_player.h"
#include "database/code/records/people/person.h"
#include "database/code/files/playing_history_index.h"
#include "database/editor/editor_record_helpers.h"
#include "database/editor/history_file.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/message.h"

#include <algorithm>
#include <vector>

HISTORY_FILE& DATABASE_EDITOR::get_history_file()
{
    if (!history_file) {
        history_file = new HISTORY_FILE;
        history_file->reset(database_folder);
    }
    return *history_file;
}

// The person's lines the PLAYING_HISTORY table holds, in table order.
static std::vector<PLAYING_HISTORY*> lines_in_table(DATABASE& database, const PERSON* person)
{
    std::vector<PLAYING_HISTORY*> lines;
    DATABASE_TABLE<PLAYING_HISTORY>* table = database.get_playing_history_table();
    for (int32_t i = 0; i < table->get_count(); ++i) {
        PLAYING_HISTORY* record = table->get(i);
        if (record && record->get_person() == person)
            lines.push_back(record);
    }
    return lines;
}

PLAYING_HISTORY_LIST* DATABASE_EDITOR::get_playing_history(PERSON* person)
{
    auto* list = new PLAYING_HISTORY_LIST;
    DATABASE* database = get_database();
    if (!person || !database)
        return list;
    for (PLAYING_HISTORY* record : lines_in_table(*database, person))
        list->add(record);
    if (list->get_count() > 0) {
        note_history_as_first_shown(*person, *list);
        return list;
    }
    DATABASE_TABLE<PLAYING_HISTORY>* table = database->get_playing_history_table();

    // Not read yet: from the history files, into the table.
    uint32_t number = PERSON_PLAYING_HISTORY_INDEX::NO_VALUE;
    if (!database->get_playing_history_index().find_value(person->get_unique_id(), number)) {
        note_history_as_first_shown(*person, *list);
        return list;
    }
    std::vector<PLAYING_HISTORY*> records;
    if (!get_history_file().read_list(int32_t(number), records))
        return list;
    for (PLAYING_HISTORY* record : records) {
        record->set_person(person);
        (void)table->append_record(record);
        list->add(record);
    }
    note_history_as_first_shown(*person, *list);
    return list;
}

// The person's list number, -1 when the index names none; `entry_at` the
// position of his entry, -1 when he has none.
static int32_t find_list_number(const PLAYING_HISTORY_INDEX_LIST& index, int32_t person_id)
{
    uint32_t value = PERSON_PLAYING_HISTORY_INDEX::NO_VALUE;
    if (!index.find_value(person_id, value))
        return -1;
    return value == PERSON_PLAYING_HISTORY_INDEX::NO_VALUE ? -1 : int32_t(value);
}

// Gives the person's entry the list number, adding the entry when he has
// none; the list stays in person-id order, as its search needs.
static void set_list_number(PLAYING_HISTORY_INDEX_LIST& index, int32_t person_id, int32_t number)
{
    std::vector<PERSON_PLAYING_HISTORY_INDEX> entries;
    entries.reserve(size_t(index.get_count()) + 1);
    bool found = false;
    for (int32_t i = 0; i < index.get_count(); ++i) {
        PERSON_PLAYING_HISTORY_INDEX entry = index.get(i);
        if (entry.person_id == person_id) {
            entry.value = uint32_t(number);
            found = true;
        }
        entries.push_back(entry);
    }
    if (!found)
        entries.emplace_back(person_id, uint32_t(number));
    std::stable_sort(entries.begin(), entries.end(),
        [](const PERSON_PLAYING_HISTORY_INDEX& a, const PERSON_PLAYING_HISTORY_INDEX& b) {
            return a.person_id < b.person_id;
        });
    index.clear();
    index.reserve(int32_t(entries.size()));
    for (const PERSON_PLAYING_HISTORY_INDEX& entry : entries)
        index.add(entry);
}

// The table holds a person's history for the rest of the session (and the
// people file carries it), so it must say what the files say: his records
// that left the list leave the table (kept alive by the editor, as a page
// may still show them), and the list's records the table lacks join it as
// copies.
static void keep_table_in_step(DATABASE_EDITOR& editor, DATABASE_TABLE<PLAYING_HISTORY>& table, PERSON* person,
    const std::vector<const PLAYING_HISTORY*>& records)
{
    const auto in_list = [&](const PLAYING_HISTORY* record) {
        return std::find(records.begin(), records.end(), record) != records.end();
    };
    for (int32_t i = 0; i < table.get_count(); ++i) {
        PLAYING_HISTORY* held = table.get(i);
        if (held && held->get_person() == person && !in_list(held)) {
            TYPED_VALUE none;
            (void)editor.store_playing_history(held, &none, /*record_undo=*/false);
        }
    }
    for (const PLAYING_HISTORY* record : records) {
        if (!record)
            continue;
        const int32_t index = record->get_table_index();
        if (index >= 0 && table.get(index) == record)
            continue;
        auto* copy = new PLAYING_HISTORY;
        copy->year = record->year;
        copy->first_byte = record->first_byte;
        copy->second_byte = record->second_byte;
        copy->third_byte = record->third_byte;
        copy->value = record->value;
        copy->sequence = record->sequence;
        copy->team_id = record->team_id;
        copy->set_team(record->get_team());
        copy->set_person(person);
        (void)table.append_record(copy);
    }
}

// The records in the order of a person's history file: by year where both
// years are set; otherwise in the order given.
static void sort_into_history_order(std::vector<const PLAYING_HISTORY*>& records)
{
    // "Before" is no strict order when some years are unset, so a plain
    // insertion sort (stable, and the lists are short) rather than the
    // library's sorts.
    const auto before = [](const PLAYING_HISTORY* a, const PLAYING_HISTORY* b) {
        return a && b && a->year != PLAYING_HISTORY::YEAR_NOT_SET && b->year != PLAYING_HISTORY::YEAR_NOT_SET
            && a->year < b->year;
    };
    for (size_t i = 1; i < records.size(); ++i)
        for (size_t j = i; j > 0 && before(records[j], records[j - 1]); --j)
            std::swap(records[j], records[j - 1]);
}

// A record as the history file stores it.
static std::vector<uint8_t> stored_form(const PLAYING_HISTORY& record)
{
    MESSAGE bytes;
    (void)record.write(bytes);
    return std::vector<uint8_t>(bytes.get_bytes(), bytes.get_bytes() + bytes.length());
}

// The lines in their stored form, in the order a hand-back writes them.
static std::vector<std::vector<uint8_t>> stored_lines(const PLAYING_HISTORY_LIST& list)
{
    std::vector<const PLAYING_HISTORY*> records;
    for (int16_t i = 0; i < list.get_count(); ++i)
        if (const PLAYING_HISTORY* record = list.get(i))
            records.push_back(record);
    sort_into_history_order(records);
    std::vector<std::vector<uint8_t>> lines;
    for (const PLAYING_HISTORY* record : records)
        lines.push_back(stored_form(*record));
    return lines;
}

void DATABASE_EDITOR::note_history_as_first_shown(PERSON& person, const PLAYING_HISTORY_LIST& lines)
{
    if (histories_as_first_shown.count(person.get_unique_id()))
        return;
    HISTORY_AS_FIRST_SHOWN& noted = histories_as_first_shown[person.get_unique_id()];
    noted.lines = stored_lines(lines);
    if (ACTUAL_PLAYER* player = person.as_actual_player())
        if (const uint16_t* totals = player->get_career_totals(/*create=*/false)) {
            noted.had_totals = true;
            noted.totals.assign(totals, totals + ACTUAL_PLAYER::CAREER_TOTAL_COUNT);
        }
}

bool DATABASE_EDITOR::settle_career_totals(PERSON& person, const PLAYING_HISTORY_LIST& lines)
{
    const auto first = histories_as_first_shown.find(person.get_unique_id());
    ACTUAL_PLAYER* player = person.as_actual_player();
    if (!player || first == histories_as_first_shown.end() || stored_lines(lines) != first->second.lines)
        return recount_player_history_totals(&person, &lines);
    if (!first->second.had_totals)
        player->delete_career_totals();
    else if (uint16_t* totals = player->get_career_totals(/*create=*/true))
        std::copy(first->second.totals.begin(), first->second.totals.end(), totals);
    return true;
}

bool DATABASE_EDITOR::write_playing_history(PERSON* person, PLAYING_HISTORY_LIST* list)
{
    DATABASE* database = get_database();
    if (!list || !person || !database)
        return false;
    std::vector<const PLAYING_HISTORY*> records;
    for (int16_t i = 0; i < list->get_count(); ++i)
        records.push_back(list->get(i));
    sort_into_history_order(records);

    HISTORY_FILE& file = get_history_file();
    PLAYING_HISTORY_INDEX_LIST& index = database->get_playing_history_index();
    int32_t number = find_list_number(index, person->get_unique_id());
    const int32_t old_number = number;
    if (!file.clear_list(number) || !file.write_list(number, records))
        return false;
    if (number != old_number)
        set_list_number(index, person->get_unique_id(), number);
    keep_table_in_step(*this, *database->get_playing_history_table(), person, records);
    if (std::find(handed_back_people.begin(), handed_back_people.end(), person->get_unique_id())
        == handed_back_people.end())
        handed_back_people.push_back(person->get_unique_id());
    set_modified(true);
    return settle_career_totals(*person, *list);
}

// Whether the person's history file holds the lines, in the order a
// hand-back writes them.
static bool file_holds_lines(HISTORY_FILE& file, const PLAYING_HISTORY_INDEX_LIST& index, const PERSON& person,
    std::vector<const PLAYING_HISTORY*> lines)
{
    sort_into_history_order(lines);
    std::vector<PLAYING_HISTORY*> held;
    const bool read = file.read_list(find_list_number(index, person.get_unique_id()), held);
    bool same = read && held.size() == lines.size();
    for (size_t i = 0; same && i < lines.size(); ++i)
        same = stored_form(*held[i]) == stored_form(*lines[i]);
    for (PLAYING_HISTORY* record : held)
        delete record;
    return same;
}

void DATABASE_EDITOR::hand_back_playing_histories_again()
{
    DATABASE* database = get_database();
    if (!database)
        return;
    // write_playing_history may add to the list: walk a copy.
    const std::vector<int32_t> people = handed_back_people;
    for (const int32_t id : people) {
        auto* person = dynamic_cast<PERSON*>(database->get_table(RECORD_TYPE_PERSON)->find_record_by_id(id));
        if (!person)
            continue;
        const std::vector<PLAYING_HISTORY*> lines = lines_in_table(*database, person);
        if (file_holds_lines(get_history_file(), database->get_playing_history_index(), *person,
                std::vector<const PLAYING_HISTORY*>(lines.begin(), lines.end())))
            continue;
        PLAYING_HISTORY_LIST list;
        for (PLAYING_HISTORY* line : lines)
            list.add(line);
        (void)write_playing_history(person, &list);
    }
}
