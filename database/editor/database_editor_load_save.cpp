#include "database/editor/database_editor.h"

#include "database/code/data_item_list.h"

#include "database/code/database.h"
#include "database/code/database_table.h"
#include "database/code/files/database_reader.h"
#include "database/code/files/database_writer.h"
#include "database/code/files/folder_load.h"
#include "database/code/files/language_file.h"
#include "database/code/record_types.h"
#include "database/editor/editor_messages.h"
#include "database/editor/editor_progress.h"
#include "database/editor/history_file.h"
#include "tqos/properties/event.h"
#include "tqos/properties/symbol.h"
#include "tqos/platform/clock.h"
#include "tqos/platform/files.h"
#include "tqos/platform/utf8.h"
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
//   start_load, the tick (run): the state machine of the two passes, each
//     run a few steps a tick
//   load: reset -> open_for_editing (its backup a file a step) -> the
//     folder's files (FOLDER_LOAD, a part of a file a step) -> languages
//     -> language of the program -> dates and display order
//   save: rationalise -> unique-id order -> current language -> the files,
//     all or none (FOLDER_SAVE, a part of a file a step) -> display order
//     -> modified flag
//   reset_database
//   open_for_editing and the backup

// The bar of the progress panel counts to this, whatever the pass.
static constexpr int32_t PASS_PROGRESS_END = 1000;
// Where the folder's files start and end on the bar of a load, and the
// files on the bar of a save: what comes before and after them is quick.
static constexpr int32_t LOAD_FILES_FROM = 20;
static constexpr int32_t LOAD_FILES_TO = 900;
static constexpr int32_t SAVE_FILES_FROM = 150;
static constexpr int32_t SAVE_FILES_TO = 900;

static void report_progress_text(const char* literal)
{
    STRING text;
    text.assign_translated(literal);
    report_progress_value(PROGRESS_TEXT, TYPED_VALUE(text));
}

// The bar's maximum and its value 0, ahead of the opening list (which
// carries no value).
static void open_progress_panel(int8_t type, const char* caption_literal)
{
    set_progress_step_count(uint16_t(PASS_PROGRESS_END));
    report_progress_value(PROGRESS_MAXIMUM, TYPED_VALUE(int32_t(PASS_PROGRESS_END)));
    report_progress_value(PROGRESS_VALUE, TYPED_VALUE(int32_t(0)));
    STRING caption;
    caption.assign_translated(caption_literal);
    show_progress(true, type, caption);
}

// A share of the files' part of the bar.
static int32_t progress_between(int32_t from, int32_t to, int32_t done, int32_t end)
{
    return from + int32_t(int64_t(to - from) * done / (end > 0 ? end : 1));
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
    pass_folder.copy_location(folder);
    pass_folder.copy_path(folder);
    backup_on_open = backup;
    set_progress_step_count(0);
    state = STATE::LOADING;
    return true;
}

int32_t DATABASE_EDITOR::tick()
{
    return run();
}

void DATABASE_EDITOR::shut_down()
{
    folder_load.reset();
    folder_save.reset();
    if (is_running_pass()) {
        if (history)
            history->set_locked(false);
        pass_step = PASS_STEP::OVER;
        state = STATE::IDLE;
    }
}

bool DATABASE_EDITOR::is_running_pass() const
{
    return state == STATE::LOADING || state == STATE::LOAD_READING || state == STATE::LOAD_FINISHING
        || state == STATE::SAVING || state == STATE::SAVE_WRITING || state == STATE::SAVE_FINISHING;
}

int32_t DATABASE_EDITOR::run()
{
    switch (state) {
    case STATE::LOADING:
        open_progress_panel(PROGRESS_LOADING, "Loading Database");
        begin_pass();
        state = STATE::LOAD_READING;
        break;
    case STATE::LOAD_READING:
        if (run_pass_steps(&DATABASE_EDITOR::load_step))
            break;
        last_load_succeeded = pass_succeeded;
        if (pass_succeeded) {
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
        open_progress_panel(PROGRESS_SAVING, "Saving Database");
        begin_pass();
        state = STATE::SAVE_WRITING;
        break;
    case STATE::SAVE_WRITING:
        if (!run_pass_steps(&DATABASE_EDITOR::save_step))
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
    // While a pass runs the window is given its turn between the steps,
    // and the pass goes on at once after it.
    return is_running_pass() ? 0 : TICK_MILLISECONDS;
}

void DATABASE_EDITOR::begin_pass()
{
    pass_step = PASS_STEP::START;
    pass_succeeded = true;
    shown_progress = 0;
}

bool DATABASE_EDITOR::run_pass_steps(bool (DATABASE_EDITOR::*step)())
{
    // Steps until the tick's share of time is used; at least one.
    const uint32_t started = get_tick_count();
    bool more = true;
    do
        more = (this->*step)();
    while (more && get_tick_count() - started < PASS_TICK_MILLISECONDS);
    // A pass that ran to its end shows the bar full in the frame before the
    // panel closes; one that failed leaves it where it was.
    if ((more || pass_progress == PASS_PROGRESS_END) && pass_progress != shown_progress) {
        shown_progress = pass_progress;
        report_progress_value(PROGRESS_VALUE, TYPED_VALUE(pass_progress));
    }
    return more;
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
    pass_folder.copy_location(database_folder);
    pass_folder.copy_path(database_folder);
    begin_pass();
    while (load_step())
        continue;
    return pass_succeeded;
}

bool DATABASE_EDITOR::load_step()
{
    DATABASE* database = get_database();
    switch (pass_step) {
    case PASS_STEP::START:
        if (history)
            history->set_locked(true);
        pass_progress = 0;
        backup_copies_made.clear();
        backup_folders_made = 0;
        // A save that a crash cut short is finished before anything reads
        // the folder, the backup copy included: a copy of half a save is
        // no copy.
        if (database && !database->finish_interrupted_save(pass_folder)) {
            show_load_refusal(pass_folder, database->get_file_error().describe(), 0);
            return end_load(/*opened=*/false);
        }
        if (!database || !check_files_for_editing(pass_folder))
            return end_load(/*opened=*/false);
        if (backup_on_open && !enter_backup_folder(pass_folder))
            return end_load(/*opened=*/false);
        next_backup_file = 0;
        pass_step = PASS_STEP::BACKUP;
        return true;
    case PASS_STEP::BACKUP:
        // One copy a step: the copies of a large database take a while.
        if (backup_on_open && next_backup_file < int32_t(files_for_editing.size())) {
            if (!back_up_file(pass_folder, files_for_editing[size_t(next_backup_file++)]))
                return end_load(/*opened=*/false);
            pass_progress = progress_between(0, LOAD_FILES_FROM, next_backup_file, int32_t(files_for_editing.size()));
            return true;
        }
        // The folder is read into a database of its own, which takes the
        // place of the open one only when every file was read and linked
        // whole: a load that fails leaves the open database, its edits and
        // its undo history as they were.
        folder_load = std::make_unique<FOLDER_LOAD>(*database, pass_folder, /*server=*/true);
        pass_step = PASS_STEP::FILES;
        return true;
    case PASS_STEP::FILES: {
        // Until the new database takes the open one's place, the screen
        // keeps showing the open one, so that a load that fails leaves the
        // user where he was; just before, it lets go of the records and
        // lists that are about to go, and the 'dbld' that ends the pass
        // makes them again from the new database.
        if (folder_load->is_read_whole())
            send_editor_event(EVENT_RESETTING);
        const FOLDER_LOAD::FILE before = folder_load->get_file();
        const FOLDER_LOAD::STATE read = folder_load->step();
        if (read == FOLDER_LOAD::STATE::READING && before == FOLDER_LOAD::FILE::MAIN
            && folder_load->get_file() != before)
            report_progress_text("Loading People Data");
        pass_progress = progress_between(LOAD_FILES_FROM, LOAD_FILES_TO, folder_load->get_progress(),
            FOLDER_LOAD::PROGRESS_END);
        if (read == FOLDER_LOAD::STATE::READING)
            return true;
        folder_load.reset();
        if (read == FOLDER_LOAD::STATE::FAILED)
            return end_load(/*opened=*/true);
        // The database read is the open one now, and its folder the one a
        // save writes into.
        database_folder.copy_location(pass_folder);
        database_folder.copy_path(pass_folder);
        forget_replaced_database();
        warn_of_unreadable_history_pair(*database);
        pass_step = PASS_STEP::LANGUAGE;
        return true;
    }
    case PASS_STEP::LANGUAGE:
        report_progress_text("Loading Language Database");
        if (!database->select_language_by_name(get_system_language().get_current_entry(), database_folder))
            (void)database->select_language_by_name(STRING("english"), database_folder);
        pass_progress = LOAD_FILES_TO + (PASS_PROGRESS_END - LOAD_FILES_TO) / 3;
        pass_step = PASS_STEP::ORDER;
        return true;
    case PASS_STEP::ORDER: {
        // prepare_loaded_database by name, people included, in two steps:
        // the people make one of their own.
        report_progress_text("Sorting Data");
        const TQ_DATE header_date = editor_header_date();
        database->set_header_dates(header_date, header_date);
        order_tables(ORDER_PART::DISPLAY_TABLES_BY_NAME);
        order_tables(ORDER_PART::NAMES_BY_TEXT);
        pass_progress = LOAD_FILES_TO + 2 * (PASS_PROGRESS_END - LOAD_FILES_TO) / 3;
        pass_step = PASS_STEP::PEOPLE_ORDER;
        return true;
    }
    case PASS_STEP::PEOPLE_ORDER:
        order_tables(ORDER_PART::PEOPLE_BY_NAME);
        settle_order(/*display_order_whole=*/true);
        pass_progress = PASS_PROGRESS_END;
        return end_load(/*opened=*/true, /*succeeded=*/true);
    default:
        return false;
    }
}

bool DATABASE_EDITOR::end_load(bool opened, bool succeeded)
{
    folder_load.reset();
    files_for_editing.clear();
    DATABASE* database = get_database();
    if (opened && !succeeded && database)
        show_load_refusal(pass_folder, database->get_file_error().describe(), 0);
    if (!succeeded)
        remove_backup_copies_made();
    // What loaded short of whole is told: the user knows before saving.
    if (opened && succeeded && database && !database->get_load_warnings().empty()) {
        STRING warnings;
        for (const STRING& warning : database->get_load_warnings())
            warnings += (warnings.is_empty() ? STRING() : STRING("\n")) + warning;
        show_editor_message("Warning", "[%string#1]", &warnings);
    }
    if (history)
        history->set_locked(false);
    pass_succeeded = succeeded;
    pass_step = PASS_STEP::OVER;
    return false;
}

void DATABASE_EDITOR::warn_of_unreadable_history_pair(DATABASE& database)
{
    // Read only when a page asks for a person's seasons: a pair the
    // program does not read (another version, a file the system refuses),
    // or a data file cut short under some lists, is told now, as every
    // other file that loads short of whole is.
    for (const STRING& told : get_history_file().describe_files_not_read_whole(database.get_playing_history_index()))
        database.note_load_warning(told);
}

void DATABASE_EDITOR::forget_replaced_database()
{
    release_removed_records();
    // Histories written since the last save go with the database they
    // belonged to.
    get_history_file().reset(database_folder);
    handed_back_people.clear();
    histories_as_first_shown.clear();
    index_entries_as_saved.clear();
    histories_saved_since_shown.clear();
    histories_not_read.clear();
    histories_handed_back_as.clear();
    seasons_added.clear();
    field_places.clear();
    typing_put_aside = false;
    saved_changes_since_load = false;
    // The lists' entries name records of the database that went: they are
    // emptied in place and fill again from this one at their next read.
    get_list_data_item_list()->reset_all_lists();
    if (history)
        history->clear(/*free_memory=*/true);
}

// [SECTION] The save pass

bool DATABASE_EDITOR::save()
{
    pass_folder.copy_location(database_folder);
    pass_folder.copy_path(database_folder);
    begin_pass();
    while (save_step())
        continue;
    return last_save_succeeded;
}

bool DATABASE_EDITOR::save_step()
{
    DATABASE* database = get_database();
    switch (pass_step) {
    case PASS_STEP::START:
        last_save_succeeded = false;
        if (!database || !loaded) {
            // Nothing loaded (or a load that failed): writing would put an
            // empty database over the user's files.
            show_editor_message("Unable to save the database", "No database is loaded.", nullptr);
            pass_step = PASS_STEP::OVER;
            return false;
        }
        // Nothing is changed, in the database or in the folder, for a
        // folder whose files cannot be seen.
        if (!check_folder_for_saving(pass_folder)) {
            pass_step = PASS_STEP::OVER;
            return false;
        }
        // Playing histories the pair cannot take (a data file past where
        // its links reach) refuse the save before anything is moved or
        // written, rather than the save losing them.
        {
            STRING failed_file;
            std::string failure;
            // Every history handed back is in the pair's changes first: one
            // the files could not take (a read the system refused) refuses
            // the save, never taken for a person without a list.
            const bool handed_back = hand_back_playing_histories_again();
            if (!handed_back) {
                failed_file = hand_back_failed_file;
                failure = hand_back_failure;
            }
            if (!handed_back || !get_history_file().check_changes(failed_file, failure)) {
                if (handed_back)
                    failure += name_pair_change();
                database->note_file_error(failed_file.to_utf8().c_str(), "", -1, -1, failure.c_str());
                show_save_refusal(pass_folder, database->get_file_error().describe());
                pass_step = PASS_STEP::OVER;
                return false;
            }
        }
        // The pass reorders the tables twice: every choice list remembers
        // its current entry by the record's unique id until the display
        // order is back.
        get_list_data_item_list()->remember_current_items();
        report_progress_text("Rationalising Database");
        slots_before_save = count_reordered_slots();
        rationalise_database();
        leave_paired_histories_out_of_people_file();
        pass_progress = SAVE_FILES_FROM / 3;
        pass_step = PASS_STEP::ORDER;
        return true;
    case PASS_STEP::ORDER:
        report_progress_text("Sorting Data");
        kept_display_order = keep_display_order();
        prepare_loaded_database(/*by_name=*/false, /*with_people=*/true);
        pass_progress = 2 * SAVE_FILES_FROM / 3;
        pass_step = PASS_STEP::LANGUAGE;
        return true;
    case PASS_STEP::LANGUAGE:
        report_progress_text("Saving Current Language");
        (void)save_current_language();
        pass_progress = SAVE_FILES_FROM;
        pass_step = PASS_STEP::OPEN_FILES;
        return true;
    case PASS_STEP::OPEN_FILES:
        // The three files (with the playing-history index and the language
        // file), and the playing histories written since the last save, are
        // written beside the old ones and put in place together only when
        // every one was written whole.
        report_progress_text("Saving Server Database");
        folder_save = std::make_unique<FOLDER_SAVE>(*database, pass_folder,
            [this](REPLACING_FILE_SET& set) { return get_history_file().write_into(set, pass_folder); });
        pass_step = PASS_STEP::FILES;
        return true;
    case PASS_STEP::FILES: {
        const FOLDER_SAVE::FILE before = folder_save->get_file();
        const FOLDER_SAVE::STATE written = folder_save->step();
        const FOLDER_SAVE::FILE after = folder_save->get_file();
        if (written == FOLDER_SAVE::STATE::WRITING && after != before && after == FOLDER_SAVE::FILE::CLIENT)
            report_progress_text("Saving Client Database");
        if (written == FOLDER_SAVE::STATE::WRITING && after != before && after == FOLDER_SAVE::FILE::PEOPLE)
            report_progress_text("Saving People Data");
        pass_progress = progress_between(SAVE_FILES_FROM, SAVE_FILES_TO, folder_save->get_progress(),
            FOLDER_SAVE::PROGRESS_END);
        if (written == FOLDER_SAVE::STATE::WRITING)
            return true;
        folder_save.reset();
        last_save_succeeded = written == FOLDER_SAVE::STATE::SAVED;
        // Only a save that wrote every file makes the folder saved into
        // the database's own: after a failed Save As the next save goes
        // where the database came from, not into the folder that refused.
        if (last_save_succeeded) {
            // The history's steps since the load are what the files hold
            // now beyond what was loaded; none in effect, and the files
            // are as loaded as far as the history goes.
            saved_changes_since_load = history && history->get_step_position() >= 0;
            note_histories_saved();
            get_history_file().mark_saved(pass_folder);
            database_folder.copy_location(pass_folder);
            database_folder.copy_path(pass_folder);
        }
        pass_step = PASS_STEP::DISPLAY_ORDER;
        return true;
    }
    case PASS_STEP::DISPLAY_ORDER: {
        report_progress_text("Sorting Data");
        const bool restored = restore_display_order(kept_display_order);
        if (!restored)
            prepare_loaded_database(/*by_name=*/true, /*with_people=*/true);
        kept_display_order.clear();
        // Each list finds its current record again. The entries' table
        // indices moved when a deletion's slot was closed up or the
        // display order made anew: then every list is rebuilt by its next
        // read; otherwise the lists still hold, and rebuilding the person
        // list would cost as much as a good part of the save.
        last_save_moved_records = !restored || count_reordered_slots() != slots_before_save;
        LIST_DATA_ITEM_LIST* lists = get_list_data_item_list();
        lists->restore_current_items();
        if (last_save_moved_records)
            lists->flag_all_lists();
        pass_progress = PASS_PROGRESS_END;
        pass_step = PASS_STEP::OVER;
        if (!last_save_succeeded) {
            show_save_refusal(pass_folder, database->get_file_error().describe());
            return false;
        }
        set_modified(false);
        // A typing put aside stays so across the save, which wrote what it
        // stored: taken back, the database differs from its files again.
        typing_before.modified = true;
        return false;
    }
    default:
        return false;
    }
}

bool DATABASE_EDITOR::check_folder_for_saving(const FOLDER& folder)
{
    FOLDER listed = folder;
    FILE_DESC_LIST entries;
    std::string failure;
    if (succeeded(listed.get_every_entry(SYMBOL("*"), entries, failure)))
        return true;
    // In the words the load and the file dialogs use: "The folder F could
    // not be listed: the system's reason."
    STRING reason(text_with_paths_from_native(failure).c_str());
    reason.to_upper(0);
    reason += ".";
    show_save_refusal(folder, reason);
    return false;
}

std::vector<STRING> DATABASE_EDITOR::find_files_a_save_replaces(const FOLDER& folder)
{
    std::vector<STRING> replaced;
    DATABASE* database = get_database();
    // What cannot be looked at may be there and written over: it is named.
    STRING failed_file;
    std::string failure;
    const bool histories_written
        = get_history_file().is_written_into(folder, failed_file, failure) != PLATFORM_LOOK::NO;
    FOLDER target = folder;
    for (const STRING& name : DATABASE::get_folder_file_names()) {
        const STRING base = name.left(name.get_length() - 4); // less ".dat"
        STRING path;
        PLATFORM_FILE_INFO info;
        const PLATFORM_LOOK there = folder.look_for_file(FILE_NAME(base), SYMBOL(".dat"), path, info);
        // A folder or a pipe under a file's name is no file of a database:
        // the save replaces none, and is refused naming it.
        if (there == PLATFORM_LOOK::NO || (there == PLATFORM_LOOK::YES && !info.not_a_file.empty()))
            continue;
        // The language file and the index as the save decides them; the
        // history pair as the histories say; every other file always.
        if (base == STRING("lang_db")
            && !(database && LANGUAGE_FILE_WRITER(*database).is_wanted(target, failure) != PLATFORM_LOOK::NO))
            continue;
        if (base == STRING("pl_hist_index")
            && !(database
                && PEOPLE_FILE_WRITER(*database).playing_history_index_wanted(target, failure) != PLATFORM_LOOK::NO))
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
    histories_as_first_shown.clear();
    index_entries_as_saved.clear();
    histories_saved_since_shown.clear();
    histories_not_read.clear();
    histories_handed_back_as.clear();
    typing_put_aside = false;
    saved_changes_since_load = false;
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
    if (!check_files_for_editing(folder))
        return false;
    if (!backup_on_open)
        return true;
    if (!enter_backup_folder(folder))
        return false;
    for (const STRING& name : files_for_editing)
        if (!back_up_file(folder, name))
            return false;
    return true;
}

bool DATABASE_EDITOR::check_files_for_editing(FOLDER& folder)
{
    STRING failed;
    std::string why;
    if (check_database_files(folder, FILE_MODE::UPDATE, files_for_editing, failed, why))
        return true;
    files_for_editing.clear();
    STRING text;
    // No file is named where the folder could not be listed: the words
    // name the folder.
    if (failed.is_empty())
        text.assign_translated("The database folder cannot be opened for editing: [%string#1].")
            .substitute_string(1, STRING(text_with_paths_from_native(why).c_str()));
    else
        text.assign_translated("The database file '[%string#1]' cannot be opened for editing: [%string#2].")
            .substitute_string(1, failed)
            .substitute_string(2, STRING(text_with_paths_from_native(why).c_str()));
    // The editor screen goes back to the info screen on it when no
    // database is open.
    show_load_refusal(folder, text, four_char_code("clok"));
    return false;
}

void DATABASE_EDITOR::show_load_refusal(
    const FOLDER& folder, const STRING& reason, uint32_t reply, const char* title_literal)
{
    STRING text = reason;
    text += STRING("\n\n");
    // Where a database stays open, the user is told which: a save writes
    // into its folder, not into the one refused.
    if (loaded && !database_folder.same_path(folder)) {
        text += translated_text("The folder '<%string#1>' was not opened. The database of '<%string#2>' stays open.")
                    .substitute_string(1, folder.get_path())
                    .substitute_string(2, database_folder.get_path());
    } else {
        text += translated_text("The folder '<%string#1>' was not opened.").substitute_string(1, folder.get_path());
    }
    STRING title;
    title.assign_translated(title_literal);
    show_editor_text(title, text, reply);
}

// Into the folder of the name inside `folder`, made when missing; whether
// it had to be made goes to `made`.
static bool enter_or_make_folder(FOLDER& folder, const STRING& name, bool& made)
{
    FOLDER existing = folder;
    const bool there = existing.enter_folder(FILE_NAME(name)) == RESULT_CODE::SUCCESS;
    if (folder.create_folder(FILE_NAME(name), /*enter=*/true) != RESULT_CODE::SUCCESS)
        return false;
    made = !there;
    return true;
}

void DATABASE_EDITOR::show_save_refusal(const FOLDER& folder, const STRING& reason)
{
    STRING text = reason;
    text += STRING("\n\n");
    // As a refused load: the user is told which folder the save could not
    // write into and, after a Save As, that the database and its next save
    // stay with its own folder.
    if (!database_folder.same_path(folder)) {
        text += translated_text("The database was not saved into the folder '<%string#1>'. It stays with its own "
                                "folder '<%string#2>'.")
                    .substitute_string(1, folder.get_path())
                    .substitute_string(2, database_folder.get_path());
    } else {
        text += translated_text("The database was not saved into the folder '<%string#1>'.")
                    .substitute_string(1, folder.get_path());
    }
    STRING title;
    title.assign_translated("Unable to save the database");
    show_editor_text(title, text);
}

bool DATABASE_EDITOR::enter_backup_folder(const FOLDER& folder)
{
    // Each database folder has its own folder of copies under "backup", so
    // a second database with the same file names is backed up too, and a
    // copy once made is never replaced.
    backup_folder = FOLDER(SYMBOL("user_folder"));
    const STRING user_folder_name = backup_folder.get_name();
    bool made = false;
    STRING reason;
    if (!enter_or_make_folder(backup_folder, STRING("backup"), made)) {
        reason.assign_translated("Unable to create the backup folder '[%string#1]'")
            .substitute_string(1, user_folder_name);
        show_load_refusal(folder, reason, EDITOR_MESSAGE_NO_REPLY);
        return false;
    }
    backup_folders_made = made ? 1 : 0;
    if (!enter_or_make_folder(backup_folder, get_backup_folder_name(folder), made)) {
        reason.assign_translated("Unable to create the backup folder '[%string#1]'")
            .substitute_string(1, STRING("backup"));
        show_load_refusal(folder, reason, EDITOR_MESSAGE_NO_REPLY);
        return false;
    }
    // The folders made are the innermost on the way to the copies: their
    // own, and "backup" too when that was missing.
    backup_folders_made = made ? backup_folders_made + 1 : 0;
    return true;
}

bool DATABASE_EDITOR::back_up_file(FOLDER& folder, const STRING& name)
{
    const SYMBOL extension(".dat");
    // A copy once made is never replaced, nor one that may be there.
    STRING path;
    PLATFORM_FILE_INFO info;
    const PLATFORM_LOOK copy = backup_folder.look_for_file(name, extension, path, info);
    if (copy == PLATFORM_LOOK::YES)
        return true;
    STRING failure;
    if (copy == PLATFORM_LOOK::NO
        && folder.copy_file(name, extension, name, extension, backup_folder, failure) == RESULT_CODE::SUCCESS) {
        backup_copies_made.push_back(name);
        return true;
    }
    if (copy == PLATFORM_LOOK::FAILED)
        failure = STRING(text_with_paths_from_native(describe_look_failure(info)).c_str());
    STRING reason;
    // The backup folder that could not be looked at or listed while the
    // copy was looked for is named, and no copy that may not be there.
    if (copy == PLATFORM_LOOK::FAILED && info.folder_failed) {
        reason.assign_translated("Unable to look for a copy of the database in the backup folder: [%string#1].")
            .substitute_string(1, STRING(text_with_paths_from_native(info.failure_reason).c_str()));
        show_load_refusal(folder, reason, EDITOR_MESSAGE_NO_REPLY, "Unable to make a copy of the database");
        return false;
    }
    STRING shown = name;
    shown += ".dat";
    reason.assign_translated("Unable to copy the database file '[%string#1]' into the backup folder: [%string#2].")
        .substitute_string(1, shown)
        .substitute_string(2, failure);
    show_load_refusal(folder, reason, EDITOR_MESSAGE_NO_REPLY, "Unable to make a copy of the database");
    return false;
}

void DATABASE_EDITOR::remove_backup_copies_made()
{
    for (const STRING& name : backup_copies_made)
        (void)backup_folder.delete_file(FILE_NAME(name), SYMBOL(".dat"));
    backup_copies_made.clear();
    // Then the folders this load made, the copies' own and "backup" when it
    // made that too, each empty by then: a folder that was there before
    // stays with what it holds.
    FOLDER made = backup_folder;
    for (; backup_folders_made > 0; --backup_folders_made) {
        const STRING name = made.get_name();
        if (made.go_to_parent() != RESULT_CODE::SUCCESS || made.delete_folder(FILE_NAME(name)) != RESULT_CODE::SUCCESS)
            break;
    }
    backup_folders_made = 0;
}
