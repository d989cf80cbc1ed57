#include "database/editor/database_editor.h"

#include "database/code/data_item_list.h"

#include "database/code/database.h"
#include "database/code/database_table.h"
#include "database/code/files/database_reader.h"
#include "database/code/files/database_writer.h"
#include "database/code/record_types.h"
#include "database/editor/editor_messages.h"
#include "database/editor/editor_progress.h"
#include "database/editor/history_file.h"
#include "tqos/properties/event.h"
#include "tqos/properties/symbol.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/file_name.h"
#include "tqos/system/file_stream.h"
#include "tqos/system/replacing_file_set.h"
#include "tqos/system/result_code.h"
#include "tqos/text/date.h"
#include "tqos/text/string.h"
#include "tqos/text/system_language.h"

#include <cstdio>

// [SECTION] Index
//   start_load, the tick (run): the state machine of the two passes
//   load: reset -> open_for_editing -> main file -> people -> dates ->
//     languages -> language of the program -> display order
//   save: rationalise -> unique-id order -> current language -> the files,
//     all or none -> display order -> modified flag
//   reset_database
//   open_for_editing and the backup

// The steps the editor adds to a pass besides the database's own.
static constexpr uint16_t EDITOR_LOAD_STEPS = 4;
static constexpr uint16_t EDITOR_SAVE_STEPS = 7;

static void report_progress_text(const char* literal)
{
    STRING text;
    text.assign_translated(literal);
    report_progress_value(PROGRESS_TEXT, TYPED_VALUE(text));
}

// The editor's own steps join the pass's count; then the bar's maximum and
// its value 0, ahead of the opening list (which carries no value).
static void open_progress_panel(int8_t type, uint16_t editor_steps, const char* caption_literal)
{
    set_progress_step_count(uint16_t(get_progress_step_count() + editor_steps));
    report_progress_value(PROGRESS_MAXIMUM, TYPED_VALUE(int32_t(int16_t(get_progress_step_count()))));
    report_progress_value(PROGRESS_VALUE, TYPED_VALUE(int32_t(0)));
    STRING caption;
    caption.assign_translated(caption_literal);
    show_progress(true, type, caption);
}

static void send_editor_event(uint32_t id)
{
    EVENT event(id, 0);
    send_to_screen_process(&event);
}

// [SECTION] The state machine

bool DATABASE_EDITOR::start_load(const FOLDER& folder, bool backup)
{
    if (!is_idle())
        return false;
    database_folder.copy_location(folder);
    database_folder.copy_path(folder);
    backup_on_open = backup;
    set_progress_step_count(0);
    if (DATABASE* database = get_database()) {
        uint16_t steps = 0;
        (void)DATABASE_READER(*database).load_main_file(
            database_folder, /*server=*/true, /*count_only=*/true, &steps, advance_progress);
        set_progress_step_count(steps);
    }
    state = STATE::LOADING;
    return true;
}

int32_t DATABASE_EDITOR::tick()
{
    return run();
}

int32_t DATABASE_EDITOR::run()
{
    switch (state) {
    case STATE::LOADING:
        open_progress_panel(PROGRESS_LOADING, EDITOR_LOAD_STEPS, "Loading Database");
        state = STATE::LOAD_READING;
        break;
    case STATE::LOAD_READING:
        if (load()) {
            loaded = true;
            set_modified(false);
            if (history)
                history->clear(/*free_memory=*/true);
        }
        state = STATE::LOAD_FINISHING;
        break;
    case STATE::LOAD_FINISHING:
        show_progress(false, 0, STRING());
        state = STATE::IDLE;
        send_editor_event(EVENT_LOADED);
        break;
    case STATE::SAVING:
        open_progress_panel(PROGRESS_SAVING, EDITOR_SAVE_STEPS, "Saving Database");
        state = STATE::SAVE_WRITING;
        break;
    case STATE::SAVE_WRITING:
        (void)save();
        state = STATE::SAVE_FINISHING;
        break;
    case STATE::SAVE_FINISHING:
        show_progress(false, 0, STRING());
        state = STATE::IDLE;
        // Idle now, so the screen hears 'dbms' with the flag as the save
        // left it: cleared after a save that wrote everything, still set
        // after one that failed, and set again by an edit made after the
        // files were written (the keys pressed while the save blocked are
        // handled before this tick).
        set_modified(modified);
        send_editor_event(EVENT_SAVED);
        break;
    default:
        break;
    }
    return TICK_MILLISECONDS;
}

// [SECTION] The load pass

// The dates a load gives the database whatever its files hold: 1 June 2005,
// no time of day.
static TQ_DATE editor_header_date()
{
    TQ_DATE date;
    date.set_date(1, 5, 2005, 0);
    return date;
}

bool DATABASE_EDITOR::load()
{
    DATABASE* database = get_database();
    if (history)
        history->set_locked(true);
    // The screen lets go of its record lists; the 'dbld' that ends the pass
    // makes them again from whatever database is open then.
    send_editor_event(EVENT_RESETTING);
    advance_progress();

    // A save that a crash cut short is finished before anything reads the
    // folder, the backup copy included: a copy of half a save is no copy.
    if (database && !database->finish_interrupted_save(database_folder)) {
        STRING reason = database->get_file_error().describe();
        show_editor_message("Unable to open the database for editing", "[%string#1]", &reason);
        if (history)
            history->set_locked(false);
        return false;
    }
    // The folder is read into a database of its own, which takes the place
    // of the open one only when every file was read and linked whole: a
    // load that fails leaves the open database, its edits and its undo
    // history as they were.
    const bool opened = database && open_for_editing(database_folder);
    bool ok = opened && DATABASE_READER(*database).load_folder(database_folder, /*server=*/true, advance_progress);
    advance_progress();
    if (ok)
        forget_replaced_database();

    report_progress_text("Loading People Data");
    advance_progress();

    report_progress_text("Loading Language Database");
    if (ok && !database->select_language_by_name(get_system_language().get_current_entry(), database_folder))
        (void)database->select_language_by_name(STRING("english"), database_folder);
    advance_progress();

    report_progress_text("Sorting Data");
    if (ok) {
        const TQ_DATE header_date = editor_header_date();
        database->set_header_dates(header_date, header_date);
        ok = prepare_loaded_database(/*by_name=*/true, /*with_people=*/true);
    }
    advance_progress();

    if (opened && !ok) {
        STRING reason = database->get_file_error().describe();
        show_editor_message("Unable to open the database for editing", "[%string#1]", &reason);
    }
    // What loaded short of whole is told: the user knows before saving.
    if (ok && !database->get_load_warnings().empty()) {
        STRING warnings;
        for (const STRING& warning : database->get_load_warnings())
            warnings += (warnings.is_empty() ? STRING() : STRING("\n")) + warning;
        show_editor_message("Warning", "[%string#1]", &warnings);
    }
    if (history)
        history->set_locked(false);
    return ok;
}

void DATABASE_EDITOR::forget_replaced_database()
{
    release_removed_records();
    // Histories written since the last save go with the database they
    // belonged to.
    get_history_file().reset(database_folder);
    handed_back_people.clear();
    // The lists' entries name records of the database that went: they are
    // emptied in place and fill again from this one at their next read.
    get_list_data_item_list()->reset_all_lists();
    if (history)
        history->clear(/*free_memory=*/true);
}

// [SECTION] The save pass

bool DATABASE_EDITOR::save()
{
    DATABASE* database = get_database();
    last_save_succeeded = false;
    if (!database || !loaded) {
        // Nothing loaded (or a load that failed): writing would put an
        // empty database over the user's files.
        show_editor_message("Unable to save the database", "No database is loaded.", nullptr);
        return false;
    }
    // The pass reorders the tables twice: every choice list remembers its
    // current entry by the record's unique id until the display order is
    // back.
    get_list_data_item_list()->remember_current_items();

    report_progress_text("Rationalising Database");
    rationalise_database();
    advance_progress();

    report_progress_text("Sorting Data");
    const std::vector<std::vector<DATABASE_RECORD*>> display_order = keep_display_order();
    prepare_loaded_database(/*by_name=*/false, /*with_people=*/true);
    advance_progress();

    report_progress_text("Saving Current Language");
    (void)save_current_language();
    advance_progress();

    // The three files (with the playing-history index and the language
    // file), and the playing histories written since the last save, are
    // written beside the old ones and put in place together only when every
    // one was written whole.
    report_progress_text("Saving Server Database");
    HISTORY_FILE& histories = get_history_file();
    const bool ok = DATABASE_WRITER(*database).save_folder(database_folder,
        [this, &histories](REPLACING_FILE_SET& set) { return histories.write_into(set, database_folder); });
    if (ok)
        histories.mark_saved(database_folder);
    advance_progress();
    report_progress_text("Saving Client Database");
    advance_progress();
    report_progress_text("Saving People Data");
    advance_progress();

    report_progress_text("Sorting Data");
    if (!restore_display_order(display_order))
        prepare_loaded_database(/*by_name=*/true, /*with_people=*/true);
    advance_progress();

    // The entries' table indices may have moved with the compaction: each
    // list finds its record again and is rebuilt by its next read.
    LIST_DATA_ITEM_LIST* lists = get_list_data_item_list();
    lists->restore_current_items();
    lists->flag_all_lists();

    if (!ok) {
        STRING reason = database->get_file_error().describe();
        show_editor_message("Unable to save the database", "[%string#1]", &reason);
        return false;
    }
    last_save_succeeded = true;
    set_modified(false);
    return true;
}

std::vector<STRING> DATABASE_EDITOR::find_files_a_save_replaces(const FOLDER& folder)
{
    std::vector<STRING> replaced;
    const DATABASE* database = get_database();
    const bool histories_written = get_history_file().is_written_into(folder);
    for (const STRING& name : DATABASE::get_folder_file_names()) {
        const STRING base = name.left(name.get_length() - 4); // less ".dat"
        if (folder.find_file(FILE_NAME(base), SYMBOL(".dat")) != RESULT_CODE::SUCCESS)
            continue;
        // The language file goes with the language names a load read; the
        // history pair as the histories say; every other file always.
        if (base == STRING("lang_db") && !(database && database->has_language_list()))
            continue;
        if ((base == STRING("pl_hist_id") || base == STRING("pl_hist_dt")) && !histories_written)
            continue;
        replaced.push_back(name);
    }
    return replaced;
}

// [SECTION] Reset

void DATABASE_EDITOR::reset_database(bool notify)
{
    const STATE previous_state = state;
    state = STATE::RESETTING;
    // The screen lets go of its records and lists while they still stand.
    if (notify)
        send_editor_event(EVENT_RESETTING);
    display_order_current = false;
    if (DATABASE* database = get_database())
        database->clear_records();
    release_removed_records();
    // Histories written since the last save go with the database they
    // belonged to.
    get_history_file().reset(database_folder);
    handed_back_people.clear();
    // Panels, filter rules and dialogs keep the lists they fetched, so the
    // lists are emptied in place, never freed, and fill again from the next
    // database at their next read.
    get_list_data_item_list()->reset_all_lists();
    if (history)
        history->clear(/*free_memory=*/true);
    loaded = false;
    state = previous_state;
}

// [SECTION] Opening for editing and the backup

STRING DATABASE_EDITOR::get_backup_folder_name(const FOLDER& folder)
{
    // FNV-1a over the UTF-16 units of the whole path: the same folder
    // always gets the same backup folder, another one (almost surely)
    // another.
    uint32_t hash = 2166136261u;
    const STRING& path = folder.get_path();
    for (int32_t i = 0; i < path.get_length(); ++i) {
        const char16_t unit = path.get_chars()[i];
        hash = (hash ^ uint32_t(unit & 0xFF)) * 16777619u;
        hash = (hash ^ uint32_t(unit >> 8)) * 16777619u;
    }
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, " %08x", unsigned(hash));
    STRING name = folder.get_name();
    name += suffix;
    return name;
}

bool DATABASE_EDITOR::open_for_editing(FOLDER& folder)
{
    FILE_DESC_LIST files;
    (void)folder.get_entries(SYMBOL(".dat"), &files);
    const SYMBOL extension(".dat");

    for (int32_t i = 0; i < files.get_count(); ++i) {
        const FILE_DESC* file = files.get(i);
        FILE_STREAM stream;
        const bool opened = stream.open(folder, file->name, extension, FILE_MODE::UPDATE, 0);
        stream.close();
        if (!opened) {
            STRING name = file->name;
            name += ".dat";
            show_editor_message("Unable to open the database for editing",
                "The database file '[%string#1]' is read-only and cannot be opened for editing.", &name,
                // The editor screen goes back to the info screen on it.
                four_char_code("clok"));
            return false;
        }
    }
    if (!backup_on_open)
        return true;

    // Each database folder has its own folder of copies under "backup", so
    // a second database with the same file names is backed up too, and a
    // copy once made is never replaced.
    FOLDER backup(SYMBOL("user_folder"));
    const STRING user_folder_name = backup.get_name();
    if (backup.create_folder(FILE_NAME("backup"), /*enter=*/true) != RESULT_CODE::SUCCESS) {
        show_editor_message("Unable to open the database for editing",
            "Unable to create the backup folder '[%string#1]'", &user_folder_name);
        return false;
    }
    const STRING copies_name = get_backup_folder_name(folder);
    if (backup.create_folder(FILE_NAME(copies_name), /*enter=*/true) != RESULT_CODE::SUCCESS) {
        const STRING backup_name("backup");
        show_editor_message("Unable to open the database for editing",
            "Unable to create the backup folder '[%string#1]'", &backup_name);
        return false;
    }
    for (int32_t i = 0; i < files.get_count(); ++i) {
        const FILE_DESC* file = files.get(i);
        if (backup.find_file(file->name, extension) == RESULT_CODE::SUCCESS)
            continue;
        if (folder.copy_file(file->name, extension, file->name, extension, backup) != RESULT_CODE::SUCCESS) {
            STRING name = file->name;
            name += ".dat";
            show_editor_message("Unable to make a copy of the database",
                "Unable to copy the database file '[%string#1]' into the backup folder.", &name);
            return false;
        }
    }
    return true;
}
