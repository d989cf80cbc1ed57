#include "database/editor/screens/editor_screen.h"

#include "database/code/records/clubs/club.h"
#include "database/code/data_item_list.h"
#include "database/code/database.h"
#include "database/code/database_table.h"
#include "database/code/database_record.h"
#include "database/code/record_types.h"
#include "database/code/records/clubs/team.h"
#include "database/editor/database_editor.h"
#include "database/editor/editor_messages.h"
#include "database/editor/filters/database_dialog_filter.h"
#include "database/editor/panel_framework/data_item_panel.h"
#include "database/editor/panel_framework/editor_panel.h"
#include "database/editor/panels/clubs/club_panel.h"
#include "database/editor/record_creation.h"
#include "database/editor/record_deletion.h"
#include "database/editor/screens/info_screen.h"
#include "database/editor/screens/options_screen.h"
#include "database/editor/widget_property_codes.h"
#include "database/editor/widgets/record_link.h"
#include "tqos/filters/filter.h"
#include "tqos/properties/event.h"
#include "tqos/properties/symbol.h"
#include "tqos/system/file_name.h"
#include "tqos/system/window.h"
#include "ui/controls/edit_box.h"
#include "ui/dialogs/file_select_dialog.h"
#include "ui/dialogs/file_select_dialog_filter.h"
#include "ui/dialogs/question_dialogs.h"
#include "ui/help/html_help_dialog.h"
#include "ui/screen_client_manager.h"

#include <memory>

// [SECTION] Index
//   handle_message: the table of commands and notices
//   the menu states
//   loading: the question, the dialog, its reply, the backup question
//   saving: the dialog, Save As into another folder, the save
//   records and teams: create, the delete questions, delete
//   links, filters, records changed by undo and redo
//
// The road of a load:
//   'OPN?' -> ("Database Is Modified" -> 'apor') -> the file dialog ->
//   'OPEN' -> ("Backup Database" -> 'bkup' / 'dntb') -> start_load ->
//   the database editor's passes -> 'dbld' -> the person page
// The road of a save:
//   'SAVE' (menu, Ctrl+S, the quit question) or 'SAVA' -> the folder
//   dialog -> 'SAVE' with 'sfol' -> start_save -> 'dbsv'

using namespace widget_property;

namespace {

constexpr PROPERTY_CODE START_FOLDER = four_char_code("sfol");
constexpr PROPERTY_CODE START_FILE = four_char_code("sfil");
constexpr PROPERTY_CODE FILE_FILTER = four_char_code("filf");
constexpr uint32_t CANCEL_REPLY = four_char_code("cnfd");
constexpr uint32_t NO_REPLY = four_char_code("NONE");
constexpr uint32_t UNDO_ALL_CONFIRMED = four_char_code("rsty");
constexpr uint32_t SAVE_AS_CONFIRMED = four_char_code("svcf");
constexpr uint32_t OPEN_HELP = four_char_code("HELP");
constexpr uint32_t OPEN_INFO = four_char_code("ibtn");
constexpr uint32_t OPEN_OPTIONS = four_char_code("edop");
// The main file's name, which a save writes whatever the user typed.
constexpr const char* MAIN_FILE_NAME = "server_db";

// The load and save dialogs list folders and the main database file. One
// filter serves both: a single file dialog is open at a time, and the
// filter keeps nothing between the entries it is asked about.
TYPED_VALUE filter_value()
{
    static const std::unique_ptr<FILE_SELECT_DIALOG_FILTER> filter(make_database_dialog_filter());
    return TYPED_VALUE(static_cast<const void*>(static_cast<const FILE_LIST_FILTER*>(filter.get())));
}

MOUSE_STATE* mouse_state()
{
    TQ_WINDOW* window = get_screen_client_manager().get_window();
    return window ? &window->get_mouse_state() : nullptr;
}

void set_busy_pointer()
{
    if (MOUSE_STATE* mouse = mouse_state())
        mouse->set_busy_pointer();
}

// The files a save into the folder would replace, as one line each.
STRING files_a_save_replaces(DATABASE_EDITOR& editor, const FOLDER& folder)
{
    STRING files;
    for (const STRING& name : editor.find_files_a_save_replaces(folder)) {
        files += name;
        files += STRING("\n");
    }
    return files;
}

} // namespace

// [SECTION] The table of commands and notices

// The list under the code, when the entry holds one there; null otherwise.
static const PROPERTY_VALUE_LIST* list_in(const PROPERTY_VALUE_LIST& entry, uint32_t code)
{
    const TYPED_VALUE* found = entry.find(code);
    return found && found->type_id() == TYPED_VALUE::TYPE_PROPERTY_LIST ? &found->as_property_list() : nullptr;
}

bool EDITOR_SCREEN::handle_message(uint32_t id, EVENT& event)
{
    DATABASE_EDITOR* editor = get_database_editor();
    switch (id) {
    // Open, save and undo read or change the open database: while a load
    // or a save is under way they wait (a save asked during a save) or are
    // refused with a word to the user, so that no save writes one database
    // over the folder of another and every pass ends with its notice.
    case four_char_code("OPN?"):
        finish_pending_edits();
        return !refuse_while_busy() && ask_load_database(event);
    case four_char_code("apor"): return !refuse_while_busy() && show_load_dialog(event);
    case four_char_code("OPEN"):
    case CANCEL_REPLY: return on_load_reply(event);
    case four_char_code("bkup"): return !refuse_while_busy() && load_database(/*backup=*/true);
    case four_char_code("dntb"): return !refuse_while_busy() && load_database(/*backup=*/false);
    case four_char_code("SAVA"): return !refuse_while_busy() && show_save_dialog();
    case four_char_code("SAVE"): return save_database(event);
    case SAVE_AS_CONFIRMED:
        save_as_pending = false;
        return !refuse_while_busy() && start_save_into(&save_as_folder);
    case four_char_code("QUIT"): finish_pending_edits(); break;
    case four_char_code("UNDO"):
        if (editor && editor->is_loaded() && !refuse_while_busy())
            editor->undo();
        break;
    case four_char_code("REDO"):
        if (editor && editor->is_loaded() && !refuse_while_busy())
            editor->redo();
        break;
    case four_char_code("rset"):
        if (!refuse_while_busy())
            confirm_undo_all();
        break;
    case UNDO_ALL_CONFIRMED:
        if (editor && editor->is_loaded() && !refuse_while_busy())
            editor->undo_all();
        break;
    case four_char_code("adti"): create_record(); break;
    case four_char_code("cdti"): confirm_delete_record(); break;
    case four_char_code("ddti"): delete_record(); break;
    case four_char_code("adct"): add_team(); break;
    case four_char_code("cdct"): confirm_delete_team(); break;
    case four_char_code("dect"): delete_team(); break;
    case four_char_code("hypr"):
        follow_hyperlink(event.get(TARGET_PANEL).as_unsigned_long(), event.get(SELECTION).as_long());
        return true;
    case four_char_code("FILT"):
        return apply_filter(event.get(TARGET_PANEL).as_unsigned_long(),
            static_cast<FILTER*>(const_cast<void*>(event.get(FILTER_VALUE).as_pointer())));
    case DATABASE_EDITOR::EVENT_RECORD_EDITED:
        return open_record(event.get(TYPE).as_long(), event.get(ITEM_ID).as_long(),
            list_in(event, DATABASE_EDITOR::PROPERTY_GROUP_RECORDS), list_in(event, DATABASE_EDITOR::PROPERTY_PLACE),
            list_in(event, DATABASE_EDITOR::PROPERTY_PLACE_RECORD));
    case SHOW_PAGE: return on_sub_option(event);
    case four_char_code("clok"):
        // A message closed over the open database (a load refused) names no
        // page: the user stays where he was.
        if (editor && editor->is_loaded())
            return !event.find(ITEM_ID) || on_sub_option(event);
        go_to_info_screen();
        return true;
    case four_char_code("keyp"):
        if (on_key(event))
            return true;
        break;
    case four_char_code("scst"): on_screen_start(); break;
    case DATABASE_EDITOR::EVENT_MODIFIED:
    case EDITOR_PANEL::SELECT_RECORD: update_menu_state(); break;
    case DATABASE_EDITOR::EVENT_LOADED:
        if (editor && !editor->did_last_load_succeed() && editor->is_loaded()) {
            // A refused load left the open database, its page, list and
            // tree as the user had them.
            load_on_trial = false;
            refresh_menus();
            break;
        }
        // The folder chosen in the load dialog is a recent one now that
        // it has opened.
        if (load_on_trial && editor && editor->did_last_load_succeed())
            FILE_SELECT_DIALOG::add_to_recent_folders(editor->get_database_folder());
        load_on_trial = false;
        update_screen_menu(editor && editor->is_loaded());
        reset_panels();
        // The Records tree follows: a screen put back from its saved state
        // still ticks the page the user left.
        if (editor && editor->is_loaded()) {
            select_sub_screen_menu(PERSON_PAGE);
            show_sub_screen(PERSON_PAGE);
        }
        refresh_after_change();
        break;
    case DATABASE_EDITOR::EVENT_RECORDS_CHANGED: refresh_after_change(); break;
    case DATABASE_EDITOR::EVENT_SAVED:
        // The folder a Save As wrote whole is a recent one, now the
        // database's own.
        if (save_as_on_trial && editor && editor->did_last_save_succeed())
            FILE_SELECT_DIALOG::add_to_recent_folders(editor->get_database_folder());
        save_as_on_trial = false;
        // A save that moved no record leaves every list as it was; the page
        // shows its record again all the same, as a page that let go of its
        // rows before the save (the History page) shows nothing until then.
        if (editor && !editor->did_last_save_move_records()) {
            connect_record_list(FORCE::NO);
            refresh_menus();
        } else
            refresh_after_change();
        // A save asked while this one ran writes what changed since.
        if (save_wanted) {
            save_wanted = false;
            if (editor && editor->is_modified())
                (void)start_save_into(nullptr);
        }
        break;
    case DATABASE_EDITOR::EVENT_RESETTING: reset_panels(); return true;
    case EDIT_BOX::TYPING_NOTICE: return on_typing_notice(event);
    case OPEN_HELP: open_help_dialog(STRING()); return true;
    case OPEN_INFO: {
        // The info screen comes from the editor: its "Back to Editor" button
        // brings the user back here.
        EVENT go(four_char_code("GOTO"), 0);
        make_goto_event(go, new INFO_SCREEN(INFO_SCREEN::START::FROM_HISTORY));
        handle_event(go);
        return true;
    }
    case OPEN_OPTIONS: {
        // The options screen goes back here when it is done.
        EVENT go(four_char_code("GOTO"), 0);
        make_goto_event(go, new OPTIONS_SCREEN);
        handle_event(go);
        return true;
    }
    }
    return GLOBAL_SCREEN::handle_message(id, event);
}

void EDITOR_SCREEN::finish_pending_edits()
{
    // Losing the focus makes a box send what was typed into it. It gets the
    // keys back, still being edited, where it still stands: the command's
    // dialog gives them back to it when it closes, and after a save the
    // user goes on typing where he was.
    WIDGET* typing = get_focus_widget();
    set_focus(nullptr);
    EVENT before_save(four_char_code("dbbs"), EVENT::DOWN | EVENT::ALL | EVENT::NO_BUBBLE);
    handle_event(before_save);
    if (typing && holds(typing))
        set_focus(typing);
}

bool EDITOR_SCREEN::on_typing_notice(EVENT& event)
{
    DATABASE_EDITOR* editor = get_database_editor();
    if (!editor)
        return false;
    const std::vector<uint32_t> box = get_id_path(dynamic_cast<const WIDGET*>(event.get_sender()));
    switch (event.get(EDIT_BOX::TYPING_PHASE).as_long()) {
    case EDIT_BOX::PUTTING_ASIDE: editor->begin_putting_typing_aside(box); break;
    case EDIT_BOX::PUT_ASIDE: editor->end_putting_typing_aside(); break;
    case EDIT_BOX::FINISHING:
        typing_taken_back = editor->take_back_typing_put_aside(box);
        event.set(EDIT_BOX::TYPING_TAKEN_BACK, TYPED_VALUE(typing_taken_back));
        break;
    case EDIT_BOX::FINISHED:
        // What was taken back was never told: every list and page shows
        // the records again, the finished value stored.
        if (typing_taken_back)
            refresh_after_change();
        typing_taken_back = false;
        break;
    case EDIT_BOX::STILL_PUT_ASIDE:
        if (!editor->holds_typing_put_aside(box))
            event.set(EDIT_BOX::TYPING_ENDED, TYPED_VALUE(true));
        break;
    }
    return true;
}

void EDITOR_SCREEN::release_busy_pointer()
{
    for (; busy_count > 0; --busy_count)
        if (MOUSE_STATE* mouse = mouse_state())
            mouse->unlock_mouse_pointer();
}

void EDITOR_SCREEN::refresh_after_change()
{
    broadcast_data_item_update(-1, -1);
    // Showing the lists again is quiet: the page shows its record itself.
    connect_record_list(FORCE::NO);
    refresh_menus();
}

void EDITOR_SCREEN::refresh_menus()
{
    update_menu_state();
    release_busy_pointer();
    invalidate();
}

// [SECTION] The menu states

bool EDITOR_SCREEN::update_menu_state()
{
    const DATABASE_EDITOR* editor = get_database_editor();
    const bool loaded = editor && editor->is_loaded();
    EDITOR_PANEL* page = loaded ? current_panel : nullptr;
    DATA_ITEM_LIST* list = page ? page->get_panel_data_item_list() : nullptr;
    const bool can_undo = loaded && editor->can_undo();
    set_global(four_char_code("dbld"), TYPED_VALUE(loaded));
    set_global(four_char_code("dbsv"), TYPED_VALUE(!loaded));
    set_global(four_char_code("ibtn"), TYPED_VALUE(false));
    set_global(four_char_code("edad"), TYPED_VALUE(!(page && page->can_create_record())));
    set_global(four_char_code("eddl"),
        TYPED_VALUE(!(page && page->can_delete_record() && list && list->get_entry_count() > 0)));
    set_global(four_char_code("edat"), TYPED_VALUE(!(page && page->can_add_team())));
    set_global(four_char_code("eddt"), TYPED_VALUE(!(page && page->can_delete_team())));
    set_global(four_char_code("edun"), TYPED_VALUE(!can_undo));
    set_global(four_char_code("edre"), TYPED_VALUE(!(loaded && editor->can_redo())));
    set_global(four_char_code("edrs"), TYPED_VALUE(!can_undo));
    const STRING title = current_panel ? current_panel->get_title() : STRING();
    STRING create = translated_text("Create <%string#1>[comment - menu bar|editor screen - add current data item type]");
    create.substitute_string(1, title);
    set_global(four_char_code("addl"), TYPED_VALUE(create));
    STRING remove = translated_text("Delete <%string#1>[comment - menu bar|editor screen - delete current data item type]");
    remove.substitute_string(1, title);
    set_global(four_char_code("dell"), TYPED_VALUE(remove));
    return true;
}

// [SECTION] Loading

bool EDITOR_SCREEN::ask_load_database(EVENT& event)
{
    const DATABASE_EDITOR* editor = get_database_editor();
    if (editor && editor->is_loaded() && editor->is_modified()) {
        ask_question(translated_text("Database Is Modified"),
            translated_text("There are unsaved changes. You will lose these changes if you load another database. Do "
                       "you want to proceed?"),
            four_char_code("apor"), NO_REPLY);
        return true;
    }
    return show_load_dialog(event);
}

bool EDITOR_SCREEN::show_load_dialog(EVENT&)
{
    // The dialog starts in the program's database folder every time.
    EVENT reply(four_char_code("OPEN"), 0);
    FILE_SELECT_DIALOG* dialog = open_file_dialog(translated_text("Please select a database to load"),
        FOLDER(SYMBOL("database_folder")), SYMBOL(".dat"), reply);
    if (!dialog)
        return true;
    dialog->set_property(FILE_FILTER, filter_value());
    dialog->set_button_reply(four_char_code("canc"), CANCEL_REPLY);
    dialog->set_property(EVENT::CODE_TARGET, TYPED_VALUE(static_cast<const void*>(static_cast<WIDGET*>(this))));
    return true;
}

bool EDITOR_SCREEN::on_load_reply(EVENT& event)
{
    const TYPED_VALUE& reply = event.get(EVENT::CODE_ID);
    const bool cancelled = reply.type_id() == TYPED_VALUE::TYPE_PROPERTY_LIST
        && reply.as_property_list().get(EVENT::CODE_ID).as_unsigned_long() == CANCEL_REPLY;
    const bool chosen = !cancelled && event.get_id() != CANCEL_REPLY && event.find(START_FOLDER);
    // A folder chosen while a pass runs is not taken: the pass keeps its
    // own, and the user opens again once it has ended.
    if (chosen && refuse_while_busy())
        return false;
    if (!chosen) {
        go_to_info_screen();
        return true;
    }
    database_folder = event.get(START_FOLDER).as_folder();
    // The folder becomes a recent one only once it has loaded.
    event.set(FILE_SELECT_DIALOG::CHOICE_ON_TRIAL, TYPED_VALUE(true));
    // Nothing is asked, and nothing starts, for a folder that cannot be
    // opened: the check says why and which folder.
    DATABASE_EDITOR* editor = get_database_editor();
    if (!editor || !editor->check_files_for_editing(database_folder))
        return true;
    if (!DATABASE_EDITOR::backup_folder_exists(database_folder)) {
        ask_question(translated_text("Backup Database"),
            translated_text("Do you wish to backup the database before editing?"), four_char_code("bkup"),
            four_char_code("dntb"));
        return true;
    }
    return load_database(/*backup=*/false);
}

void EDITOR_SCREEN::go_to_info_screen()
{
    // While a database is loaded (another load given up) it and its edits
    // stay, and so does the way back to them: this screen stays in the
    // history behind an info screen that shows its "Back to Editor".
    const DATABASE_EDITOR* editor = get_database_editor();
    const bool loaded = editor && editor->is_loaded();
    EVENT go(four_char_code("GOTO"), 0);
    make_goto_event(go, new INFO_SCREEN(loaded ? INFO_SCREEN::START::FROM_HISTORY : INFO_SCREEN::START::FRESH));
    handle_event(go);
    if (!loaded)
        drop_saved_state();
}

bool EDITOR_SCREEN::load_database(bool backup)
{
    DATABASE_EDITOR* editor = get_database_editor();
    if (!editor)
        return false;
    if (!editor->start_load(database_folder, backup))
        return false;
    load_on_trial = true;
    set_busy_pointer();
    ++busy_count;
    return true;
}

// [SECTION] Saving

bool EDITOR_SCREEN::show_save_dialog()
{
    finish_pending_edits();
    DATABASE_EDITOR* editor = get_database_editor();
    if (!editor || !editor->is_loaded())
        return false;
    EVENT reply(four_char_code("SAVE"), 0);
    FILE_SELECT_DIALOG* dialog = open_file_select_dialog(translated_text("Where would you like to save the database?"),
        editor->get_database_folder(), STRING(MAIN_FILE_NAME), SYMBOL(".dat"), reply);
    if (!dialog)
        return true;
    dialog->set_property(FILE_FILTER, filter_value());
    dialog->set_property(EVENT::CODE_TARGET, TYPED_VALUE(static_cast<const void*>(static_cast<WIDGET*>(this))));
    return true;
}

bool EDITOR_SCREEN::save_database(EVENT& event)
{
    finish_pending_edits();
    DATABASE_EDITOR* editor = get_database_editor();
    if (!editor || !editor->is_loaded()) {
        // Nothing to save: the quit question's save leaves nothing pending.
        set_exit_question_pending(false);
        return false;
    }
    const bool into_another_folder = event.find(START_FOLDER) != nullptr;
    // A save asked while one runs (the same key twice, the quit question
    // answered meanwhile) follows it; the quit question's exit waits.
    if (editor->is_saving() && !into_another_folder) {
        save_wanted = true;
        return true;
    }
    if (refuse_while_busy()) {
        set_exit_question_pending(false);
        return false;
    }
    if (!into_another_folder)
        return start_save_into(nullptr);
    // The folder chosen becomes a recent one only once the save has
    // written every file there.
    event.set(FILE_SELECT_DIALOG::CHOICE_ON_TRIAL, TYPED_VALUE(true));
    // Save As chooses a folder: the files keep the database's own names.
    const STRING typed = event.get(START_FILE).as_string();
    if (typed.compare(STRING(MAIN_FILE_NAME), /*case_sensitive=*/false) != 0) {
        show_editor_message("Unable to save the database",
            "The database is saved under its own file names: please choose a folder and keep the name "
            "server_db.",
            nullptr);
        set_exit_question_pending(false);
        return false;
    }
    const FOLDER& chosen = event.get(START_FOLDER).as_folder();
    // A folder that cannot be listed is said so before anything is asked:
    // the files the question would name could not be seen.
    if (!editor->check_folder_for_saving(chosen)) {
        set_exit_question_pending(false);
        return false;
    }
    const STRING replaced
        = chosen.same_path(editor->get_database_folder()) ? STRING() : files_a_save_replaces(*editor, chosen);
    if (!replaced.is_empty()) {
        save_as_folder = chosen;
        save_as_pending = true;
        STRING text = translated_text("The folder already holds a database. Saving will replace these files:\n\n"
                                 "<%string#1>\nDo you want to replace them?");
        text.substitute_string(1, replaced);
        ask_question(translated_text("Replace Database?"), text, SAVE_AS_CONFIRMED, NO_REPLY);
        return true;
    }
    return start_save_into(&chosen);
}

bool EDITOR_SCREEN::start_save_into(const FOLDER* folder)
{
    DATABASE_EDITOR* editor = get_database_editor();
    if (!editor || !editor->is_loaded())
        return false;
    // The folder chosen becomes the database's only once the save has
    // written every file there.
    if (!(folder ? editor->start_save_into(*folder) : editor->start_save()))
        return false;
    save_as_on_trial = folder != nullptr;
    set_busy_pointer();
    ++busy_count;
    return true;
}

// [SECTION] Records and teams

bool EDITOR_SCREEN::create_record()
{
    if (!current_panel)
        return false;
    const int32_t index = current_panel->create_record();
    const bool broadcast = index >= 0 && broadcast_data_item_update(index, current_panel->get_record_type());
    current_panel->set_initial_focus();
    if (DATA_ITEM_LIST* list = current_panel->get_panel_data_item_list())
        list->set_current(index);
    connect_record_list(FORCE::YES);
    return broadcast;
}

bool EDITOR_SCREEN::confirm_delete_record()
{
    STRING name;
    if (!current_panel || !current_panel->get_current_record_name(name))
        return false;
    const DATABASE_RECORD* record = current_panel->get_current_record();
    if (!record)
        return false;
    // The question carries its record: an undo while it is open may change
    // what is current.
    delete_record_type = current_panel->get_record_type();
    delete_unique_id = record->get_unique_id();
    return ask_delete_question(name, four_char_code("ddti"));
}

bool EDITOR_SCREEN::ask_delete_question(const STRING& name, uint32_t reply)
{
    STRING title = translated_text("Delete <%string#1>");
    title.substitute_string(1, name);
    STRING text = translated_text("Are you sure you want to delete <%string#1>?");
    text.substitute_string(1, name);
    YES_NO_DIALOG* question = ask_question(title, text, reply, NO_REPLY);
    return question
        && question->set_property(EVENT::CODE_TARGET, TYPED_VALUE(static_cast<const void*>(static_cast<WIDGET*>(this))));
}

bool EDITOR_SCREEN::delete_record()
{
    DATABASE_EDITOR* editor = get_database_editor();
    EDITOR_PANEL* page = find_page_of_type(delete_record_type);
    DATA_ITEM_LIST* list = page ? page->get_panel_data_item_list() : nullptr;
    const DATABASE* database = editor ? get_database() : nullptr;
    const DATABASE_TABLE_BASE* table = database ? database->get_table(delete_record_type) : nullptr;
    DATABASE_RECORD* record = table ? table->find_record_by_id(delete_unique_id) : nullptr;
    delete_record_type = -1;
    delete_unique_id = -1;
    if (!page || !list || !record || list->get_record_count() <= 0)
        return false;
    list->set_current(record->get_table_index());
    const bool deleted = page->delete_current_record();
    const bool broadcast = deleted && broadcast_data_item_update(-1, page->get_record_type());
    bool connected = true;
    if (list->get_entry_count() > 0) {
        const OPTION* first = list->get_or_create_option(0);
        const int32_t first_id = first ? first->id : 0;
        list->set_current(first_id);
        if (page == current_panel && deleted && broadcast)
            connected = connect_record_list(FORCE::YES);
    }
    if (list->get_record_count() <= 0)
        set_global(four_char_code("eddl"), TYPED_VALUE(true));
    return deleted && broadcast && connected;
}

bool EDITOR_SCREEN::add_team()
{
    auto* clubs = dynamic_cast<CLUB_PANEL*>(current_panel);
    // The page answers 0 both for a team added to the first club and for
    // none added, so the screen asks first.
    if (!clubs || !clubs->is_database_loaded() || !clubs->can_add_team())
        return false;
    const int32_t index = clubs->add_team();
    // The club's row, and every team list with the new team.
    broadcast_data_item_update(index, RECORD_TYPE_CLUB);
    if (DATA_ITEM_LIST* list = clubs->get_panel_data_item_list())
        list->set_current(index);
    connect_record_list(FORCE::NO);
    update_menu_state();
    return true;
}

bool EDITOR_SCREEN::confirm_delete_team()
{
    auto* clubs = dynamic_cast<CLUB_PANEL*>(current_panel);
    STRING name;
    if (!clubs || !clubs->get_last_team_name(name))
        return false;
    const CLUB* club = clubs->get_club();
    const TEAM* last = club->get_team(club->get_team_count() - 1);
    // The question carries the club and the team it names: an undo while
    // it is open may change the club shown or its teams.
    delete_team_club_id = club->get_unique_id();
    delete_team_id = last->get_unique_id();
    return ask_delete_question(name, four_char_code("dect"));
}

bool EDITOR_SCREEN::delete_team()
{
    const int32_t club_id = delete_team_club_id;
    const int32_t team_id = delete_team_id;
    delete_team_club_id = -1;
    delete_team_id = -1;
    auto* clubs = dynamic_cast<CLUB_PANEL*>(find_page_of_type(RECORD_TYPE_CLUB));
    const DATABASE* database = get_database_editor() ? get_database() : nullptr;
    const DATABASE_TABLE_BASE* table = database ? database->get_table(RECORD_TYPE_CLUB) : nullptr;
    auto* club = dynamic_cast<CLUB*>(table ? table->find_record_by_id(club_id) : nullptr);
    // Nothing when the club, or the team as its last, is gone by now.
    const TEAM* last = club && club->get_team_count() >= 2 ? club->get_team(club->get_team_count() - 1) : nullptr;
    if (!clubs || !last || last->get_unique_id() != team_id)
        return false;
    if (clubs->get_club() != club) {
        if (DATA_ITEM_LIST* list = clubs->get_panel_data_item_list())
            list->set_current(club->get_table_index());
        clubs->select_record(club->get_table_index());
    }
    const bool deleted = clubs->delete_last_team() >= 0;
    // The team's slot empties: the club lists are rebuilt, and with them
    // every team list.
    broadcast_data_item_update(-1, RECORD_TYPE_TEAM);
    broadcast_data_item_update(-1, RECORD_TYPE_CLUB);
    connect_record_list(FORCE::NO);
    update_menu_state();
    return deleted;
}

bool EDITOR_SCREEN::confirm_undo_all()
{
    const DATABASE_EDITOR* editor = get_database_editor();
    if (!editor || !editor->is_loaded() || !editor->can_undo())
        return false;
    // Undo All reaches back to the load, past every save: when a save
    // wrote changes, the question says that they go too, and that the
    // files keep them only until the next save.
    const STRING text = editor->has_saved_changes_since_load()
        ? translated_text("Do you want to undo every change since the database was loaded, including those you have "
                          "saved? The saved changes stay in the files until you save again. The changes cannot be "
                          "redone.")
        : translated_text("Do you want to undo every change since the database was loaded? The changes cannot be "
                          "redone.");
    ask_question(translated_text("Undo All"), text, UNDO_ALL_CONFIRMED, NO_REPLY);
    return true;
}

// [SECTION] Links, filters and records changed by undo and redo

bool EDITOR_SCREEN::follow_hyperlink(uint32_t target_panel, int32_t table_index)
{
    const bool switched
        = select_sub_screen_menu(target_panel) && GLOBAL_SCREEN::show_sub_screen(target_panel) && find_current_panel();
    if (current_panel)
        if (DATA_ITEM_LIST* list = current_panel->get_panel_data_item_list())
            list->set_current(table_index);
    if (switched)
        connect_record_list(FORCE::YES);
    return true;
}

bool EDITOR_SCREEN::apply_filter(uint32_t target_panel, FILTER* filter)
{
    const bool switched
        = select_sub_screen_menu(target_panel) && GLOBAL_SCREEN::show_sub_screen(target_panel) && find_current_panel();
    DATA_ITEM_LIST* list = current_panel ? current_panel->get_panel_data_item_list() : nullptr;
    if (filter && list && list->get_filter()) {
        list->get_filter()->set_name(filter->get_name());
        list->get_filter()->copy_from(*filter);
        list->rebuild();
        list->set_stale(false);
    }
    return switched && connect_record_list(FORCE::NO);
}

bool EDITOR_SCREEN::page_showing(int32_t record_type, int32_t table_index, uint32_t& page_id, int32_t& index)
{
    // A team is shown on its club's page, a national team on its nation's.
    RECORD_LINK link(table_index, record_type);
    const EVENT* target = link.get_hyperlink_event();
    page_id = target ? target->get(TARGET_PANEL).as_unsigned_long() : 0;
    index = target ? target->get(SELECTION).as_long() : table_index;
    if (page_id == 0) {
        EDITOR_PANEL* page = find_page_of_type(record_type);
        page_id = page ? page->get_id() : 0;
        index = table_index;
    }
    return page_id != 0;
}

// The record a place of a field shows (a club whose Squad page cleared a
// player's club) when the place is on that record's page, which is not the
// page of the record changed; false otherwise, and nothing changes.
static bool take_record_of_place(EDITOR_SCREEN& screen, const PROPERTY_VALUE_LIST* place,
    const PROPERTY_VALUE_LIST* place_record, uint32_t& page_id, int32_t& index, int32_t& field_record_type,
    int32_t& field_record_index)
{
    if (!place || !place_record || place->get_count() < 1 || place->value_at(0).as_unsigned_long() == page_id)
        return false;
    const int32_t type = place_record->get(TYPE).as_long();
    const int32_t at = place_record->get(ITEM_ID).as_long();
    uint32_t place_page = 0;
    int32_t place_index = -1;
    if (!screen.page_showing(type, at, place_page, place_index) || place_page != place->value_at(0).as_unsigned_long())
        return false;
    page_id = place_page;
    index = place_index;
    field_record_type = type;
    field_record_index = at;
    return true;
}

bool EDITOR_SCREEN::open_record(int32_t record_type, int32_t table_index, const PROPERTY_VALUE_LIST* group_records,
    const PROPERTY_VALUE_LIST* place, const PROPERTY_VALUE_LIST* place_record)
{
    uint32_t page_id = 0;
    int32_t index = -1;
    if (!page_showing(record_type, table_index, page_id, index))
        return false;
    // The record whose field the page to show holds.
    int32_t field_record_type = record_type;
    int32_t field_record_index = table_index;
    // A group changes several records (a club's ground and the ground's
    // owner): when the page shown shows one of them, or the place one of
    // them was changed at (a club's Squad page, whose clearing changed its
    // players), the user stays there rather than being taken to the
    // record the group changed last.
    const DATA_ITEM_LIST* shown_list = current_panel ? current_panel->get_panel_data_item_list() : nullptr;
    bool stays = false;
    for (int16_t i = 0; group_records && shown_list && i < group_records->get_count() && !stays; ++i) {
        const TYPED_VALUE* entry = group_records->find(uint32_t(i));
        if (!entry || entry->type_id() != TYPED_VALUE::TYPE_PROPERTY_LIST)
            continue;
        const PROPERTY_VALUE_LIST& changed = entry->as_property_list();
        uint32_t changed_page = 0;
        int32_t changed_index = -1;
        int32_t changed_type = changed.get(TYPE).as_long();
        int32_t changed_at = changed.get(ITEM_ID).as_long();
        const PROPERTY_VALUE_LIST* changed_place = list_in(changed, DATABASE_EDITOR::PROPERTY_PLACE);
        if (!page_showing(changed_type, changed_at, changed_page, changed_index))
            continue;
        const auto shown_here = [&] {
            return changed_page == current_panel->get_id() && changed_index == shown_list->get_current();
        };
        if (!shown_here()
            && !(take_record_of_place(*this, changed_place, list_in(changed, DATABASE_EDITOR::PROPERTY_PLACE_RECORD),
                     changed_page, changed_index, changed_type, changed_at)
                && shown_here()))
            continue;
        page_id = changed_page;
        index = changed_index;
        field_record_type = changed_type;
        field_record_index = changed_at;
        place = changed_place;
        stays = true;
    }
    if (!stays)
        take_record_of_place(*this, place, place_record, page_id, index, field_record_type, field_record_index);
    current_panel = nullptr;
    const bool followed = follow_hyperlink(page_id, index);
    if (place)
        show_place_of_field(*place, field_record_type, field_record_index);
    if (current_panel) {
        const int32_t shown_type = current_panel->get_record_type();
        broadcast_data_item_update(index, shown_type);
        if (record_type == RECORD_TYPE_TEAM)
            broadcast_data_item_update(-1, RECORD_TYPE_CLUB);
    }
    return followed;
}
