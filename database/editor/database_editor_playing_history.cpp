#include "database/editor/database_editor.h"

#include "database/code/database.h"
#include "database/code/files/histories.h"
#include "database/code/records/people/actual_player.h"
#include "database/code/records/people/person.h"
#include "database/code/files/playing_history_index.h"
#include "database/editor/editor_record_helpers.h"
#include "database/editor/history_file.h"
#include "database/editor/record_creation.h"
#include "database/editor/setters/playing_history_setter_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/text/string_client.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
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
    // Once read, his lines are the table's, none left included: reading
    // the files again would bring back, as new records, seasons the steps
    // took out of the table since, which their redo and undo then double.
    if (list->get_count() > 0 || histories_as_first_shown.count(person->get_unique_id())) {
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
    if (!get_history_file().read_list(int32_t(number), records)) {
        // Shown without them; never written over from what was shown.
        histories_not_read.insert(person->get_unique_id());
        return list;
    }
    histories_not_read.erase(person->get_unique_id());
    for (PLAYING_HISTORY* record : records) {
        record->set_person(person);
        (void)table->append_record(record);
        list->add(record);
    }
    note_history_as_first_shown(*person, *list);
    return list;
}

// The person's list number, -1 when the index names none.
static int32_t find_list_number(const PLAYING_HISTORY_INDEX_LIST& index, int32_t person_id)
{
    uint32_t value = PERSON_PLAYING_HISTORY_INDEX::NO_VALUE;
    if (!index.find_value(person_id, value))
        return -1;
    return value == PERSON_PLAYING_HISTORY_INDEX::NO_VALUE || value > uint32_t(INT32_MAX) ? -1 : int32_t(value);
}

// Whether an entry of another person names the list.
static bool named_by_another(const PLAYING_HISTORY_INDEX_LIST& index, int32_t person_id, int32_t number)
{
    for (int32_t i = 0; i < index.get_count(); ++i) {
        const PERSON_PLAYING_HISTORY_INDEX& entry = index.get(i);
        if (entry.person_id != person_id && entry.value == uint32_t(number))
            return true;
    }
    return false;
}

// The first number past the lists of the pair that no entry of the index
// names: a new list never takes a number another person's entry names,
// which would give the two persons one history.
static int32_t first_free_list_number(const PLAYING_HISTORY_INDEX_LIST& index, int32_t from)
{
    std::vector<uint32_t> named;
    for (int32_t i = 0; i < index.get_count(); ++i)
        if (index.get(i).value >= uint32_t(from) && index.get(i).value <= uint32_t(INT32_MAX))
            named.push_back(index.get(i).value);
    std::sort(named.begin(), named.end());
    int32_t number = from;
    for (const uint32_t taken : named) {
        if (taken > uint32_t(number))
            break;
        if (taken == uint32_t(number))
            ++number;
    }
    return number;
}

DATABASE_EDITOR::INDEX_ENTRY DATABASE_EDITOR::index_entry_as_saved(int32_t person_id) const
{
    const auto noted = index_entries_as_saved.find(person_id);
    if (noted != index_entries_as_saved.end())
        return noted->second;
    INDEX_ENTRY entry;
    const DATABASE* database = get_database();
    uint32_t value = PERSON_PLAYING_HISTORY_INDEX::NO_VALUE;
    if (database && database->get_playing_history_index().find_value(person_id, value))
        entry = { true, value };
    return entry;
}

// The person's entry becomes the one given (none when it is not there); the
// list stays in person-id order, as its search needs.
void DATABASE_EDITOR::set_index_entry(int32_t person_id, const INDEX_ENTRY& wanted)
{
    DATABASE* database = get_database();
    if (!database)
        return;
    const INDEX_ENTRY saved = index_entry_as_saved(person_id);
    if (wanted == saved)
        index_entries_as_saved.erase(person_id);
    else
        index_entries_as_saved.emplace(person_id, saved);
    PLAYING_HISTORY_INDEX_LIST& index = database->get_playing_history_index();
    std::vector<PERSON_PLAYING_HISTORY_INDEX> entries;
    entries.reserve(size_t(index.get_count()) + 1);
    for (int32_t i = 0; i < index.get_count(); ++i)
        if (index.get(i).person_id != person_id)
            entries.push_back(index.get(i));
    if (wanted.there)
        entries.emplace_back(person_id, wanted.value);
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
// people file carries it while it holds his seasons as loaded), so it must
// say what the files say: his records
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
        copy->set_unique_id(record->get_unique_id());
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

// A record as the history file stores it, as the lines first shown keep it.
static std::vector<uint8_t> stored_form(const PLAYING_HISTORY& record)
{
    const HISTORY_FILE::RECORD_BYTES stored = HISTORY_FILE::stored_form(record);
    return std::vector<uint8_t>(stored.begin(), stored.end());
}

bool DATABASE_EDITOR::leaves_season_out_of_files(const PLAYING_HISTORY& line) const
{
    return seasons_added.count(&line) != 0 && is_season_given_nothing(line);
}

// The lines the files get of the records: a season added and given
// nothing is left out of them, while the table and the steps keep it.
static std::vector<const PLAYING_HISTORY*> lines_written(std::vector<const PLAYING_HISTORY*> records)
{
    const DATABASE_EDITOR* editor = get_database_editor();
    records.erase(std::remove_if(records.begin(), records.end(),
                      [&](const PLAYING_HISTORY* record) {
                          return !record || (editor && editor->leaves_season_out_of_files(*record));
                      }),
        records.end());
    return records;
}

// The lines in their stored form, in the order a hand-back writes them.
static std::vector<std::vector<uint8_t>> stored_lines(std::vector<const PLAYING_HISTORY*> records)
{
    records = lines_written(std::move(records));
    sort_into_history_order(records);
    std::vector<std::vector<uint8_t>> lines;
    for (const PLAYING_HISTORY* record : records)
        lines.push_back(stored_form(*record));
    return lines;
}

static std::vector<std::vector<uint8_t>> stored_lines(const PLAYING_HISTORY_LIST& list)
{
    std::vector<const PLAYING_HISTORY*> records;
    for (int16_t i = 0; i < list.get_count(); ++i)
        records.push_back(list.get(i));
    return stored_lines(records);
}

void DATABASE_EDITOR::note_history_as_first_shown(PERSON& person, const PLAYING_HISTORY_LIST& lines)
{
    if (histories_as_first_shown.count(person.get_unique_id()))
        return;
    HISTORY_AS_FIRST_SHOWN& noted = histories_as_first_shown[person.get_unique_id()];
    noted.lines = stored_lines(lines);
    for (int16_t i = 0; i < lines.get_count(); ++i)
        noted.in_people_file = noted.in_people_file || (lines.get(i) && lines.get(i)->read_from_people_file);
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
    if (!player || first == histories_as_first_shown.end() || stored_lines(lines) != first->second.lines) {
        // Counted from the lines the files hold.
        PLAYING_HISTORY_LIST written;
        for (int16_t i = 0; i < lines.get_count(); ++i)
            if (PLAYING_HISTORY* line = lines.get(i); line && !leaves_season_out_of_files(*line))
                written.add(line);
        return recount_player_history_totals(&person, &written);
    }
    if (!first->second.had_totals)
        player->delete_career_totals();
    else if (uint16_t* totals = player->get_career_totals(/*create=*/true))
        std::copy(first->second.totals.begin(), first->second.totals.end(), totals);
    return true;
}

// Whether the lines are those get_playing_history first gave the person,
// and the folder holds of him what it held then (no save has written his
// history since).
bool DATABASE_EDITOR::is_history_as_first_shown(
    const PERSON& person, const std::vector<const PLAYING_HISTORY*>& lines) const
{
    if (histories_saved_since_shown.count(person.get_unique_id()))
        return false;
    const auto first = histories_as_first_shown.find(person.get_unique_id());
    return first != histories_as_first_shown.end() && stored_lines(lines) == first->second.lines;
}

// The list the person's entry names now when it is one made for him since
// the files were read (and no other entry names it); -1 otherwise.
static int32_t list_made_since(HISTORY_FILE& file, const PLAYING_HISTORY_INDEX_LIST& index, int32_t person_id)
{
    const int32_t made = find_list_number(index, person_id);
    if (made < file.get_saved_list_count() || !file.has_change(made) || named_by_another(index, person_id, made))
        return -1;
    return made;
}

// Who needs the pair, with what, and the way out: a save refused for him
// alone saves the rest once his change is undone.
static std::string pair_needed_by(const PERSON& person, const std::vector<const PLAYING_HISTORY*>& records)
{
    STRING name;
    STRING_CLIENT::to_string(person, name, "");
    std::string seasons;
    for (const PLAYING_HISTORY* record : records) {
        if (!seasons.empty())
            seasons += ", ";
        seasons += int16_t(record->year) <= int16_t(FIRST_HISTORY_YEAR) ? std::string("a season without a year")
                                                                         : std::to_string(record->year);
    }
    if (seasons.empty())
        seasons = "none left";
    return ". The seasons of " + name.to_utf8() + " as changed (" + seasons
        + ") need it: undo that change to save the rest";
}

void DATABASE_EDITOR::refuse_hand_back(const PERSON& person, const std::vector<const PLAYING_HISTORY*>& records)
{
    hand_back_failure += pair_needed_by(person, records);
    hand_back_failed = true;
}

std::string DATABASE_EDITOR::name_pair_change() const
{
    DATABASE* database = get_database();
    if (!database || !history_file)
        return std::string();
    const DATABASE_TABLE_BASE* people = database->get_table(RECORD_TYPE_PERSON);
    for (const int32_t id : handed_back_people) {
        const int32_t number = find_list_number(database->get_playing_history_index(), id);
        if (number < 0 || !history_file->has_change(number))
            continue;
        auto* person = dynamic_cast<PERSON*>(people->find_record_by_id(id));
        if (!person)
            continue;
        const std::vector<PLAYING_HISTORY*> lines = lines_in_table(*database, person);
        std::vector<const PLAYING_HISTORY*> records = lines_written({ lines.begin(), lines.end() });
        sort_into_history_order(records);
        return pair_needed_by(*person, records);
    }
    return std::string();
}

bool DATABASE_EDITOR::write_playing_history(PERSON* person, PLAYING_HISTORY_LIST* list)
{
    DATABASE* database = get_database();
    if (!list || !person || !database)
        return false;
    // The table keeps every line; the files get those given something.
    std::vector<const PLAYING_HISTORY*> lines;
    for (int16_t i = 0; i < list->get_count(); ++i)
        if (list->get(i))
            lines.push_back(list->get(i));
    std::vector<const PLAYING_HISTORY*> records = lines_written(lines);
    sort_into_history_order(records);

    HISTORY_FILE& file = get_history_file();
    PLAYING_HISTORY_INDEX_LIST& index = database->get_playing_history_index();
    const int32_t id = person->get_unique_id();
    // He is handed back whatever happens next: a hand-back the files could
    // not take is tried again by the next undo, redo or save, which is
    // refused while it fails. Files that cannot be read are never taken for
    // a pair without his list.
    if (std::find(handed_back_people.begin(), handed_back_people.end(), id) == handed_back_people.end())
        handed_back_people.push_back(id);
    // His list as the folder's index names it: his own when the pair holds
    // it and no other person's entry names it too.
    const INDEX_ENTRY saved = index_entry_as_saved(id);
    const int32_t saved_number = saved.there && saved.value <= uint32_t(INT32_MAX) ? int32_t(saved.value) : -1;
    // The people file carries the seasons of a person it held seasons of
    // when loaded, changed or not: the pair makes no list for him, and is
    // read only when his entry names a list of it.
    const auto first = histories_as_first_shown.find(id);
    bool in_people_file = first != histories_as_first_shown.end() && first->second.in_people_file;
    if (first == histories_as_first_shown.end())
        for (const PLAYING_HISTORY* line : lines_in_table(*database, person))
            in_people_file = in_people_file || line->read_from_people_file;
    // Seasons given back as first shown need nothing of the pair either:
    // whatever was changed of him goes. A person whose list could not be
    // read was shown none of its seasons: given back none (a season added
    // and undone), he is as shown too.
    const bool as_first_shown = is_history_as_first_shown(*person, records)
        || (histories_not_read.count(id) != 0 && records.empty());
    const bool needs_pair = !as_first_shown && (saved_number >= 0 || !in_people_file);
    if (needs_pair && !file.is_readable(hand_back_failed_file, hand_back_failure)) {
        refuse_hand_back(*person, records);
        return false;
    }
    const bool readable = needs_pair || file.is_readable();
    const bool owns_saved_list = readable && saved_number >= 0 && saved_number < file.get_saved_list_count()
        && !named_by_another(index, id, saved_number);
    const int32_t made = readable ? list_made_since(file, index, id) : -1;
    if (!as_first_shown && owns_saved_list && histories_not_read.count(id)) {
        // His page showed none of the seasons his list holds: written from
        // the page, they would be lost.
        hand_back_failed_file = STRING("pl_hist_dt.dat");
        hand_back_failure = "the seasons of a person whose History page was shown could not be read from it then, "
                            "and writing what the page showed would lose them";
        refuse_hand_back(*person, records);
        return false;
    }
    if (as_first_shown) {
        // The seasons he was first shown with, wherever they were read from
        // (his list, or the people file alone): the files and the index go
        // back to what they held of him, so that undoing every change saves
        // every file as it was.
        if (owns_saved_list)
            file.drop_change(saved_number);
        if (made >= 0)
            file.drop_change(made);
        set_index_entry(id, saved);
    } else if (owns_saved_list) {
        int32_t number = saved_number;
        if (!file.clear_list(number) || !file.write_list(number, records))
            return false;
        set_index_entry(id, saved);
    } else if (records.empty()) {
        // Nothing to write, and no list of his own to empty: a list made for
        // him since goes, and his entry names no list (never one another
        // person's entry names).
        if (made >= 0)
            file.drop_change(made);
        set_index_entry(id, saved_number < 0 || saved_number >= file.get_saved_list_count()
                ? saved
                : INDEX_ENTRY { true, PERSON_PLAYING_HISTORY_INDEX::NO_VALUE });
    } else if (in_people_file) {
        // His seasons stay in the people file alone.
        set_index_entry(id, saved);
    } else {
        // No list of his own in the files: the list made for him since, or
        // a new one.
        int32_t number = made;
        if (number >= 0 && !file.clear_list(number))
            return false;
        if (number < 0)
            number = first_free_list_number(index, file.get_list_count());
        if (!file.write_list(number, records))
            return false;
        set_index_entry(id, { true, uint32_t(number) });
    }
    keep_table_in_step(*this, *database->get_playing_history_table(), person, lines);
    histories_handed_back_as[id] = stored_lines(records);
    set_modified(true);
    return settle_career_totals(*person, *list);
}

// Whether the files, the index and the career totals were last given the
// person's lines as they are: an undo or a redo changes lines alone.
bool DATABASE_EDITOR::is_history_written(const PERSON& person, const std::vector<const PLAYING_HISTORY*>& lines)
{
    const auto handed = histories_handed_back_as.find(person.get_unique_id());
    return handed != histories_handed_back_as.end() && handed->second == stored_lines(lines);
}

bool DATABASE_EDITOR::hand_back_playing_histories_again()
{
    DATABASE* database = get_database();
    hand_back_failed = false;
    if (!database)
        return true;
    // write_playing_history may add to the list: walk a copy.
    const std::vector<int32_t> people = handed_back_people;
    for (const int32_t id : people) {
        auto* person = dynamic_cast<PERSON*>(database->get_table(RECORD_TYPE_PERSON)->find_record_by_id(id));
        if (!person)
            continue;
        const std::vector<PLAYING_HISTORY*> lines = lines_in_table(*database, person);
        if (is_history_written(*person, std::vector<const PLAYING_HISTORY*>(lines.begin(), lines.end())))
            continue;
        PLAYING_HISTORY_LIST list;
        for (PLAYING_HISTORY* line : lines)
            list.add(line);
        (void)write_playing_history(person, &list);
    }
    return !hand_back_failed;
}

void DATABASE_EDITOR::leave_paired_histories_out_of_people_file()
{
    DATABASE* database = get_database();
    if (!database)
        return;
    DATABASE_TABLE<PLAYING_HISTORY>& table = *database->get_playing_history_table();
    // A line read from the people file stays in it. Only the others (read
    // from the pair, or made since) ask whether the people file holds
    // seasons of their person: most saves have none, and then this is one
    // pass over the lines.
    std::set<const DATABASE_RECORD*> asked;
    for (int32_t i = 0; i < table.get_count(); ++i) {
        PLAYING_HISTORY* line = table.get(i);
        if (!line)
            continue;
        line->left_out_of_people_file = false;
        if (!line->read_from_people_file)
            asked.insert(line->get_person());
    }
    if (asked.empty())
        return;
    // Of the persons asked about, those the folder's people file holds
    // seasons of: those of the lines read from it, in the table or taken
    // out of it since.
    std::set<const DATABASE_RECORD*> in_people_file;
    for (int32_t i = 0; i < table.get_count(); ++i)
        if (const PLAYING_HISTORY* line = table.get(i);
            line && line->read_from_people_file && asked.count(line->get_person()))
            in_people_file.insert(line->get_person());
    for (const DATABASE_RECORD* removed : removed_records)
        if (const auto* line = dynamic_cast<const PLAYING_HISTORY*>(removed); line && line->read_from_people_file)
            in_people_file.insert(line->get_person());

    // A season added and given nothing is written nowhere: the table keeps
    // it for the steps that name it.
    const auto kept = [&](const PLAYING_HISTORY& line) {
        if (line.read_from_people_file)
            return true;
        if (leaves_season_out_of_files(line))
            return false;
        return line.get_person() && in_people_file.count(line.get_person()) != 0;
    };
    std::vector<uint8_t> keys(size_t(table.get_count()), 0);
    bool out_of_place = false;
    bool left_out_seen = false;
    for (int32_t i = 0; i < table.get_count(); ++i) {
        PLAYING_HISTORY* line = table.get(i);
        if (!line)
            continue;
        line->left_out_of_people_file = !kept(*line);
        keys[size_t(i)] = line->left_out_of_people_file ? 1 : 0;
        out_of_place = out_of_place || (left_out_seen && !line->left_out_of_people_file);
        left_out_seen = left_out_seen || line->left_out_of_people_file;
    }
    // The lines written keep their order, so that a save with lines read
    // or made since writes what a save without them would.
    if (out_of_place) {
        table.sort_records_by_slot_keys(keys);
        table.renumber_records();
    }
}

void DATABASE_EDITOR::note_histories_saved()
{
    const DATABASE* database = get_database();
    if (!database)
        return;
    HISTORY_FILE& file = get_history_file();
    for (const int32_t id : handed_back_people) {
        const int32_t number = find_list_number(database->get_playing_history_index(), id);
        if (index_entries_as_saved.count(id) || (number >= 0 && file.has_change(number)))
            histories_saved_since_shown.insert(id);
    }
    index_entries_as_saved.clear();
}
