#include "ui/dialogs/file_select_dialog.h"

#include "tqos/platform/files.h"
#include "tqos/platform/utf8.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/properties/widget_property_names.h"
#include "tqos/system/error_report.h"
#include "tqos/system/file_name.h"
#include "tqos/system/settings.h"
#include "tqos/text/string.h"
#include "ui/controls/edit_box.h"
#include "ui/controls/label.h"
#include "ui/controls/picture.h"
#include "ui/controls/popup_button.h"
#include "ui/controls/table.h"
#include "ui/descriptions/widget_creation.h"
#include "ui/dialogs/question_dialogs.h"
#include "ui/dialogs/text_dialogs.h"
#include "ui/skin/resource_index.h"

#include <algorithm>
#include <string>
#include <vector>

static constexpr PROPERTY_CODE PROMPT = four_char_code("prpt");
static constexpr PROPERTY_CODE TYPE = four_char_code("type");
static constexpr PROPERTY_CODE START_FOLDER = four_char_code("sfol");
static constexpr PROPERTY_CODE START_FILE = four_char_code("sfil");
static constexpr PROPERTY_CODE KIND_LISTED = four_char_code("filt");
static constexpr PROPERTY_CODE FILE_FILTER = four_char_code("filf");
static constexpr PROPERTY_CODE FILE_KIND = four_char_code("styp");
static constexpr PROPERTY_CODE SHOW_TYPE = four_char_code("styp");
static constexpr PROPERTY_CODE SHOW_DATE = four_char_code("sdat");
static constexpr PROPERTY_CODE SELECTION = four_char_code("slct");
static constexpr PROPERTY_CODE TEXT = four_char_code("text");
static constexpr PROPERTY_CODE CLICK_EVENT = four_char_code("clke");
static constexpr PROPERTY_CODE SAVED_FOLDER = four_char_code("savf");
static constexpr uint32_t NAME_BOX = four_char_code("name");
static constexpr uint32_t NAME_PANEL = four_char_code("namp");
static constexpr uint32_t MAIN_BUTTON = four_char_code("slct");
static constexpr uint32_t OPEN_BUTTON = four_char_code("open");
static constexpr uint32_t DELETE_BUTTON = four_char_code("dele");
static constexpr uint32_t NEW_FOLDER_BUTTON = four_char_code("newf");
static constexpr uint32_t PARENT_BUTTON = four_char_code("prnt");
static constexpr uint32_t PATH_POPUP = four_char_code("path");
static constexpr uint32_t RECENT_POPUP = four_char_code("refo");
static constexpr uint32_t LIST_TABLE = four_char_code("list");
// Over the list: why the folder could not be listed, when it could not.
static constexpr uint32_t LISTING_FAILURE = four_char_code("lerr");
static constexpr uint32_t ROW_CHOSEN = four_char_code("item");
static constexpr int32_t ICON_COLUMN = 0;
static constexpr int32_t NAME_COLUMN = 1;
static constexpr uint32_t DOUBLE_CLICKED = four_char_code("doub");
static constexpr uint32_t UPDATE_BUTTONS = four_char_code("upbt");
// Return in the name box: the default button's press.
static constexpr uint32_t NAME_RETURNED = four_char_code("nmrt");
// Set on the action event by a receiver that could not use the choice.
static constexpr PROPERTY_CODE REFUSED = FILE_SELECT_DIALOG::CHOICE_REFUSED;
static const SYMBOL FOLDER_KIND("fold");
// The dialog's height with the name row; the row's gap above it in the
// layout, given back with the row when a choice of a file or a folder
// hides it.
static constexpr int16_t FULL_HEIGHT = 500;
static constexpr int16_t ROW_GAP = 8;

FILE_SELECT_DIALOG::FILE_SELECT_DIALOG() : DIALOG(2), current_folder(SYMBOL("user_folder"))
{
    DIALOG::set_property(four_char_code("file"), TYPED_VALUE("file select"));
    set_width(600);
    set_height(FULL_HEIGHT);
}

FILE_SELECT_DIALOG::~FILE_SELECT_DIALOG() = default;

FILE_LIST_FILTER::~FILE_LIST_FILTER() = default;

const PERSISTENT_CLASS_INFO& FILE_SELECT_DIALOG::class_info()
{
    return CLASS_INFO_TEMPLATE<FILE_SELECT_DIALOG>::instance(four_char_code("fsdg"), four_char_code("widg"),
        "FILE_SELECT_DIALOG");
}

void FILE_SELECT_DIALOG::register_property_names()
{
    static constexpr PROPERTY_WORD words[] = {
        { "prompt", PROMPT },
        { "start_folder", START_FOLDER },
        { "start_file", START_FILE },
        { "file_kind", KIND_LISTED },
        { "show_date", SHOW_DATE },
    };
    register_property_words(words);
}

WIDGET* FILE_SELECT_DIALOG::child(uint32_t id) const
{
    return const_cast<FILE_SELECT_DIALOG*>(this)->find_descendant(id, /*containers_only=*/false);
}

static STRING translated(const char* literal)
{
    STRING text;
    text.assign_translated(literal);
    return text;
}

static void set_click(WIDGET* button, uint32_t id)
{
    if (button)
        button->set_property(CLICK_EVENT, TYPED_VALUE(static_cast<const PROPERTY_VALUE_LIST&>(EVENT(id, 0))));
}

// [SECTION] Set-up and the list

void FILE_SELECT_DIALOG::set_up_by_type()
{
    if (WIDGET* prompt = child(PROMPT))
        prompt->set_property(TEXT, get_property_value(PROMPT));
    auto show = [this](uint32_t id, bool shown) {
        if (WIDGET* found = child(id))
            found->set_shown(shown);
    };
    switch (type) {
    case CHOOSE_FILE:
        show(OPEN_BUTTON, false);
        show(NAME_PANEL, false);
        // Return answers the row marked as the main button does, which
        // reads Open on a folder and Select on a file; the Open button,
        // hidden here, opens folders alone.
        DIALOG::set_property(four_char_code("dbtn"), TYPED_VALUE(MAIN_BUTTON));
        break;
    case CHOOSE_FOLDER:
        show(OPEN_BUTTON, true);
        show(NAME_PANEL, false);
        show(NEW_FOLDER_BUTTON, false);
        DIALOG::set_property(four_char_code("dbtn"), TYPED_VALUE(MAIN_BUTTON));
        break;
    default: {
        if (WIDGET* main = child(MAIN_BUTTON))
            main->set_property(TEXT, TYPED_VALUE(translated("Save")));
        show(OPEN_BUTTON, true);
        show(NAME_PANEL, true);
        STRING name = get_property_value(START_FILE).as_string();
        if (name.is_empty())
            name = translated("Untitled");
        // The name is what the user is here to give: the box takes the
        // keys at once with the offered name selected, so that typing
        // replaces it; Return there presses Save, and Save follows whether
        // there is a name.
        if (WIDGET* box = child(NAME_BOX)) {
            box->set_property(TEXT, TYPED_VALUE(name));
            box->set_property(four_char_code("rtev"), TYPED_VALUE(NAME_RETURNED));
            box->set_property(four_char_code("chev"), TYPED_VALUE(UPDATE_BUTTONS));
            box->set_property(four_char_code("afoc"), TYPED_VALUE(true));
        }
        DIALOG::set_property(four_char_code("dbtn"), TYPED_VALUE(MAIN_BUTTON));
        break;
    }
    }
    // The buttons move up into the hidden name row's place, and the dialog
    // closes up under them: the same margin below the buttons for every
    // kind, not a band where the row was.
    RECTANGLE row;
    if (const WIDGET* panel = child(NAME_PANEL))
        panel->get_rectangle(row);
    const bool named = type != CHOOSE_FILE && type != CHOOSE_FOLDER;
    set_height(int16_t(named ? FULL_HEIGHT : FULL_HEIGHT - row.height - ROW_GAP));
}

STRING FILE_SELECT_DIALOG::icon_for(const SYMBOL& kind)
{
    if (kind == FOLDER_KIND)
        return STRING("icons/folder");
    STRING name = kind.name();
    if (!name.is_empty() && name.char_at(0) == u'.') {
        STRING custom("icons/custom/");
        custom += STRING(name.get_chars() + 1, name.get_length() - 1);
        if (picture_exists(custom))
            return custom;
    }
    return STRING("icons/file");
}

static int32_t recent_limit(const PROPERTY_VALUE_LIST& stored)
{
    const int32_t limit = stored.get(four_char_code("itms")).as_long();
    return limit >= 5 && limit <= 40 ? limit : 5;
}

void FILE_SELECT_DIALOG::add_recent_folder(TYPED_LIST& list, const FOLDER& folder, int32_t limit)
{
    if (limit < 5 || limit > 40)
        limit = 5;
    if (list.get_count() >= limit)
        list.remove(0, true);
    TYPED_LIST description;
    folder.describe(description, /*use_location=*/false);
    list.add(new TYPED_VALUE(description));
    // Older entries naming the same folder go; the new one stays last.
    for (int16_t i = int16_t(list.get_count() - 2); i >= 0; --i) {
        const TYPED_VALUE* entry = list.element(i);
        FOLDER named;
        if (entry && entry->type_id() == TYPED_VALUE::TYPE_TYPED_LIST
            && succeeded(named.resolve(entry->as_typed_list(), /*create=*/false)) && named.same_path(folder))
            list.remove(i, true);
    }
}

void FILE_SELECT_DIALOG::fill_list()
{
    if (auto* path = dynamic_cast<POPUP_BUTTON*>(child(PATH_POPUP))) {
        path->clear_items();
        std::vector<FOLDER> levels;
        for (FOLDER level = current_folder; levels.size() < 64; ) {
            levels.push_back(level);
            if (level.is_root() || !succeeded(level.go_to_parent()))
                break;
        }
        for (size_t i = levels.size(); i-- > 0;) {
            STRING name = levels[i].get_name();
            if (name.is_empty())
                name = "/";
            path->add_item(name, uint32_t(i));
        }
        // The face shows the folder listed. The current level's id is 0 at
        // every fill, so choosing it by id would keep the face of the
        // folder listed before.
        path->choose_item(path->find_item(0), /*quiet=*/true);
    }
    if (WIDGET* up = child(PARENT_BUTTON))
        current_folder.is_root() ? up->disable() : up->enable();

    if (!recent_folders)
        recent_folders = dynamic_cast<POPUP_BUTTON*>(child(RECENT_POPUP));
    if (recent_folders) {
        recent_folders->clear_items();
        MENU_ITEM* shown = nullptr;
        TYPED_VALUE stored;
        get_setting(SYMBOL("recent_folders"), stored, TYPED_VALUE(), /*write_default=*/false, /*use_store=*/true);
        const bool full_path = get_setting_bool(SYMBOL("recent_folders_show_full_path"), TYPED_VALUE(false),
            /*write_default=*/false, /*use_store=*/true);
        if (stored.type_id() == TYPED_VALUE::TYPE_PROPERTY_LIST) {
            const TYPED_VALUE list = stored.as_property_list().get(four_char_code("valu"));
            if (list.type_id() == TYPED_VALUE::TYPE_TYPED_LIST) {
                const TYPED_LIST& folders = list.as_typed_list();
                for (int16_t i = 0; i < folders.get_count(); ++i) {
                    FOLDER folder;
                    const TYPED_VALUE* entry = folders.element(i);
                    if (!entry || entry->type_id() != TYPED_VALUE::TYPE_TYPED_LIST
                        || !succeeded(folder.resolve(entry->as_typed_list(), /*create=*/false)))
                        continue;
                    MENU_ITEM* item = recent_folders->add_item(full_path ? folder.get_path() : folder.get_name(),
                        uint32_t(i));
                    item->set(START_FOLDER, TYPED_VALUE(folder));
                    if (folder.same_path(current_folder))
                        shown = item;
                }
            }
        }
        // Its face names the folder listed when that is a recent one, and
        // is empty otherwise, never another folder than the one listed.
        recent_folders->choose_item(shown, /*quiet=*/true);
    }

    // A folder the system could not list is no empty folder: the list
    // stays empty and says why, in the system's words; the user goes up or
    // elsewhere as from any folder.
    entries.clear(/*delete_elements=*/true, /*free_memory=*/true);
    FILE_DESC_LIST files;
    std::string unlisted;
    if (!succeeded(current_folder.get_every_entry(FOLDER_KIND, entries, unlisted, /*include_hidden=*/false))
        || !succeeded(current_folder.get_every_entry(kind_listed, files, unlisted, /*include_hidden=*/false))) {
        entries.clear(/*delete_elements=*/true, /*free_memory=*/true);
        files.clear(/*delete_elements=*/true, /*free_memory=*/true);
    }
    if (WIDGET* said = child(LISTING_FAILURE)) {
        STRING text(path_from_native(unlisted).c_str());
        if (!text.is_empty()) {
            text.to_upper(0);
            text += ".";
        }
        said->set_property(TEXT, TYPED_VALUE(text));
        said->set_shown(!text.is_empty());
    }
    for (int32_t i = 0; i < files.get_count(); ++i) {
        const FILE_DESC& file = *files.element(i);
        if (file.kind != FOLDER_KIND && (!filter || filter->accepts(file)))
            entries.add(new FILE_DESC(file));
    }

    if (auto* table = dynamic_cast<TABLE*>(child(LIST_TABLE))) {
        // Rows are chosen whole: a click answers 'item' (the row under
        // 'slct'), a double click 'doub'.
        table->set_property(four_char_code("mode"),
            TYPED_VALUE(table->get_property_value(four_char_code("mode")).as_unsigned_long()
                | TABLE_FLAGS::SELECT_ROWS));
        table->set_property(EVENT_LINK::SELECT, TYPED_VALUE(ROW_CHOSEN));
        table->set_property(EVENT_LINK::DOUBLE_CLICK, TYPED_VALUE(DOUBLE_CLICKED));
        table->clear(true);
        // The icon, the name, the date and the type.
        if (table->get_column_count() < 4) {
            table->set_property(four_char_code("layo"), TYPED_VALUE("20,-1,90,60"));
            TYPED_LIST headings;
            headings.add_value(TYPED_VALUE(STRING()));
            for (const char* heading : { "Name", "Date", "Type" })
                headings.add_value(TYPED_VALUE(translated(heading)));
            table->set_property(four_char_code("hdgs"), TYPED_VALUE(headings));
        }
        table->set_column_property(2, four_char_code("hidn"), TYPED_VALUE(!show_date));
        table->set_column_property(3, four_char_code("hidn"), TYPED_VALUE(!show_type));
        for (int32_t i = 0; i < entries.get_count(); ++i) {
            const FILE_DESC& entry = *entries.element(i);
            PROPERTY_VALUE_LIST icon(four_char_code("file"), TYPED_VALUE(icon_for(entry.kind)));
            table->create_cell_widget(ICON_COLUMN, i, &PICTURE::class_info(), icon);
            PROPERTY_VALUE_LIST name(TEXT, TYPED_VALUE(entry.name));
            table->create_cell_widget(NAME_COLUMN, i, &LABEL::class_info(), name);
            STRING date("<%date#1-short>");
            date.substitute_client(1, &entry.date, NO_LINK_KIND);
            PROPERTY_VALUE_LIST when(TEXT, TYPED_VALUE(date));
            table->create_cell_widget_sorted(2, i, &LABEL::class_info(), when,
                int32_t(entry.date.get_year()) * 400 + entry.date.get_day_of_year());
            PROPERTY_VALUE_LIST kind(TEXT, TYPED_VALUE(entry.kind == FOLDER_KIND ? STRING() : entry.kind.name()));
            table->create_cell_widget(3, i, &LABEL::class_info(), kind);
            table->set_row_property(i, four_char_code("id  "), TYPED_VALUE(i));
        }
        table->layout_rows();
    }
    if (selected >= entries.get_count())
        selected = -1;
    update_buttons();
}

bool FILE_SELECT_DIALOG::selected_is_folder() const
{
    return selected >= 0 && selected < entries.get_count() && entries.element(selected)->kind == FOLDER_KIND;
}

void FILE_SELECT_DIALOG::update_buttons()
{
    WIDGET* main = child(MAIN_BUTTON);
    WIDGET* open = child(OPEN_BUTTON);
    WIDGET* remove = child(DELETE_BUTTON);
    auto enable = [](WIDGET* widget, bool on) {
        if (widget)
            on ? widget->enable() : widget->disable();
    };
    const bool folder = selected_is_folder();
    // Greyed while there is nothing it would delete, so that a press never
    // passes without a word.
    enable(remove, !files_to_delete().empty());
    switch (type) {
    case CHOOSE_FILE:
        if (main) {
            main->set_property(TEXT, TYPED_VALUE(translated(folder ? "Open" : "Select")));
            set_click(main, folder ? OPEN_BUTTON : MAIN_BUTTON);
        }
        enable(main, selected >= 0);
        break;
    case CHOOSE_FOLDER:
        enable(main, folder);
        enable(open, folder);
        break;
    default: {
        WIDGET* box = child(NAME_BOX);
        const bool empty = !box || box->get_property_value(TEXT).as_string().is_empty();
        enable(main, !empty && !current_folder.get_path().is_empty());
        enable(open, folder);
        break;
    }
    }
}

void FILE_SELECT_DIALOG::select_entry(int32_t index)
{
    if (index == selected)
        return;
    selected = index >= 0 && index < entries.get_count() ? index : -1;
    if (type == NEW_FILE && selected >= 0 && !selected_is_folder())
        if (WIDGET* box = child(NAME_BOX))
            box->set_property(TEXT, TYPED_VALUE(entries.element(selected)->name));
    update_buttons();
}

// [SECTION] Moving between folders

void FILE_SELECT_DIALOG::open_selected_folder()
{
    if (!selected_is_folder())
        return;
    FOLDER entered = current_folder;
    if (!succeeded(entered.enter_folder(entries.element(selected)->name)))
        return;
    current_folder = entered;
    selected = -1;
    fill_list();
}

void FILE_SELECT_DIALOG::go_up(int32_t levels)
{
    FOLDER up = current_folder;
    for (int32_t i = 0; i < levels; ++i)
        if (up.is_root() || !succeeded(up.go_to_parent()))
            break;
    current_folder = up;
    selected = -1;
    fill_list();
}

// [SECTION] Accepting

// One name inside the current folder: no separator, not "." or "..".
static bool is_usable_name(const STRING& name)
{
    if (name.is_empty() || name == "." || name == "..")
        return false;
    return name.view().find_first_of(u"/\\") == std::u16string_view::npos;
}

void FILE_SELECT_DIALOG::add_to_recent_folders(const FOLDER& folder)
{
    TYPED_VALUE stored;
    get_setting(SYMBOL("recent_folders"), stored, TYPED_VALUE(), /*write_default=*/false, /*use_store=*/true);
    PROPERTY_VALUE_LIST record;
    if (stored.type_id() == TYPED_VALUE::TYPE_PROPERTY_LIST)
        record = stored.as_property_list();
    TYPED_LIST list;
    const TYPED_VALUE held = record.get(four_char_code("valu"));
    if (held.type_id() == TYPED_VALUE::TYPE_TYPED_LIST)
        list = held.as_typed_list();
    add_recent_folder(list, folder, recent_limit(record));
    record.set(four_char_code("valu"), TYPED_VALUE(list));
    set_setting(SYMBOL("recent_folders"), TYPED_VALUE(record));
}

void FILE_SELECT_DIALOG::accept(bool replace_confirmed)
{
    STRING name;
    if (WIDGET* box = child(NAME_BOX))
        name = box->get_property_value(TEXT).as_string();
    replace_reserved_device_name(name);
    // Choosing a folder moves into it; a refusal comes back to the list.
    const FOLDER listed = current_folder;
    if (type == CHOOSE_FOLDER) {
        if (!selected_is_folder())
            return;
        FOLDER entered = current_folder;
        if (!succeeded(entered.enter_folder(entries.element(selected)->name)))
            return;
        current_folder = entered;
    }
    if (type == NEW_FILE) {
        if (!is_usable_name(name)) {
            play_warning_beep();
            return;
        }
        // A folder whose names cannot be seen may hold a file of that name
        // that no question could show: the user is told why, and chooses
        // another folder or name, nothing asked and nothing written.
        if (!tell_when_unlisted())
            return;
        // A file that cannot be looked at may be there: asked about all the
        // same.
        if (!replace_confirmed && current_folder.look_for_file(FILE_NAME(name), kind_listed) != PLATFORM_LOOK::NO) {
            STRING text = translated("The file '<%string#1 - file to replace>' already exists.\n\nAre you sure that "
                                     "you want to replace it?");
            text.substitute_string(1, name);
            answer_here(ask_question(translated("Replace Existing File?"), text, four_char_code("conr"),
                four_char_code("abrt")));
            return;
        }
    }
    if (!has_action_event)
        return;
    EVENT action(action_event, 0);
    if (type == NEW_FILE) {
        action.set(START_FILE, TYPED_VALUE(name));
        action.set(FILE_KIND, TYPED_VALUE(kind_listed));
    } else if (type == CHOOSE_FOLDER) {
        action.set(START_FILE, TYPED_VALUE(current_folder.get_name()));
        action.set(FILE_KIND, TYPED_VALUE(FOLDER_KIND));
    } else {
        if (selected < 0)
            return;
        action.set(START_FILE, TYPED_VALUE(entries.element(selected)->name));
        action.set(FILE_KIND, TYPED_VALUE(entries.element(selected)->kind));
    }
    action.set(START_FOLDER, TYPED_VALUE(current_folder));
    const TYPED_VALUE target = get_property_value(EVENT::CODE_TARGET);
    if (target.type_id() == TYPED_VALUE::TYPE_POINTER && target.as_pointer()) {
        action.set(four_char_code("dlog"), TYPED_VALUE(static_cast<const void*>(this)));
        static_cast<EVENT_HANDLER*>(target.as_pointer())->handle_event(action);
    } else {
        send_event_to_target(action);
    }
    // Refused (a file that could not be written there): the receiver has
    // said why, and the user chooses again from the same place. The folder
    // was not used, so it is neither remembered nor a recent one.
    if (action.get_bool(REFUSED)) {
        current_folder = listed;
        return;
    }
    if (!remembered_folder.is_null())
        remembered_folder.set_property(SAVED_FOLDER, TYPED_VALUE(current_folder));
    if (!action.get_bool(CHOICE_ON_TRIAL))
        add_to_recent_folders(current_folder);
    close(true);
}

// [SECTION] Questions, new folders and deletion

void FILE_SELECT_DIALOG::answer_here(DIALOG* asked)
{
    // Asked from the file dialog, answered to it: the answer left to go to
    // the screen would never reach the dialog that asked.
    if (asked)
        asked->set_property(EVENT::CODE_TARGET, TYPED_VALUE(static_cast<const void*>(static_cast<EVENT_HANDLER*>(this))));
}

void FILE_SELECT_DIALOG::tell_folder_refused(const STRING& text)
{
    DIALOG* told = show_ok_dialog(translated("Unable to Create Folder"), text, four_char_code("NONE"));
    answer_here(told);
    // Naming a new file, the user goes on with its name, as typed, once the
    // message is read: the keys go back to the name box, not to the New
    // Folder button the click gave them to.
    if (told && type == NEW_FILE)
        if (WIDGET* box = child(NAME_BOX))
            told->give_keys_on_closing_to(box);
}

bool FILE_SELECT_DIALOG::tell_when_unlisted()
{
    FOLDER listed = current_folder;
    FILE_DESC_LIST names;
    std::string unlisted;
    if (succeeded(listed.get_every_entry(kind_listed, names, unlisted, /*include_hidden=*/false)))
        return true;
    // Where no folder stands any more (gone, or a file in its place) no
    // file is there unseen: the receiver's own writing says what fails.
    PLATFORM_FILE_INFO info;
    const PLATFORM_LOOK there = platform_look_at(current_folder.get_path().view(), info);
    if (there == PLATFORM_LOOK::NO || (there == PLATFORM_LOOK::YES && !info.is_folder))
        return true;
    // In the words of the list's own note and of a save refused there:
    // "The folder F could not be listed: the system's reason."
    STRING text(text_with_paths_from_native(unlisted).c_str());
    text.to_upper(0);
    text += ".";
    DIALOG* told = show_ok_dialog(translated("Unable to Save File"), text, four_char_code("NONE"));
    answer_here(told);
    // The keys go back to the name, as typed, once the message is read.
    if (told)
        if (WIDGET* box = child(NAME_BOX))
            told->give_keys_on_closing_to(box);
    return false;
}

void FILE_SELECT_DIALOG::make_folder(const STRING& name)
{
    if (!is_usable_name(name)) {
        STRING text = translated("A folder cannot be named '<%string#1 - folder name>': a name is not empty, . or .. "
                                 "and holds neither / nor \\.");
        text.substitute_string(1, name);
        tell_folder_refused(text);
        return;
    }
    FOLDER made = current_folder;
    STRING reason;
    if (!succeeded(made.create_folder(FILE_NAME(name), /*enter=*/true, reason))) {
        STRING text = translated("The folder '<%string#1 - folder name>' could not be created in "
                                 "<%string#2 - folder path>: <%string#3 - the system's reason>.");
        text.substitute_string(1, name);
        text.substitute_string(2, current_folder.get_path());
        text.substitute_string(3, reason);
        tell_folder_refused(text);
        return;
    }
    current_folder = made;
    selected = -1;
    fill_list();
    // A folder made to save in: the keys go on to the file's name.
    if (type == NEW_FILE)
        if (auto* box = dynamic_cast<EDIT_BOX*>(child(NAME_BOX))) {
            box->select_all(/*caret_at_end=*/true);
            box->take_focus();
        }
}

// [SECTION] Messages and properties

// The files among the rows marked in the list (each row's id is its entry's
// index), none while no row is marked; the selected entry only for a layout
// without a list. Folders are never among them.
static std::vector<int32_t> chosen_files(const FILE_SELECT_DIALOG& dialog, const TABLE* list)
{
    const FILE_DESC_LIST& entries = dialog.get_entries();
    std::vector<int32_t> indexes;
    if (list) {
        TYPED_LIST rows;
        list->get_selected_rows(rows);
        for (int16_t i = 0; i < rows.get_count(); ++i)
            if (const TYPED_VALUE* row = rows.element(i); row && row->type_id() == TYPED_VALUE::TYPE_PROPERTY_LIST)
                indexes.push_back(row->as_property_list().get(four_char_code("id  ")).as_long());
    } else {
        indexes.push_back(dialog.get_selected());
    }
    std::vector<int32_t> files;
    for (const int32_t index : indexes)
        if (index >= 0 && index < entries.get_count() && entries.element(index)->kind != FOLDER_KIND
            && std::find(files.begin(), files.end(), index) == files.end())
            files.push_back(index);
    std::sort(files.begin(), files.end());
    return files;
}

int32_t FILE_SELECT_DIALOG::named_file() const
{
    if (type != NEW_FILE)
        return -1;
    const WIDGET* box = child(NAME_BOX);
    if (!box)
        return -1;
    STRING name = box->get_property_value(TEXT).as_string();
    replace_reserved_device_name(name);
    if (!is_usable_name(name))
        return -1;
    // The exact name first: the folder finds a name in another case only
    // when no entry has it exactly.
    int32_t in_other_case = -1;
    for (int32_t i = 0; i < entries.get_count(); ++i) {
        const FILE_DESC& entry = *entries.element(i);
        if (entry.kind == FOLDER_KIND)
            continue;
        if (entry.name == name)
            return i;
        if (in_other_case < 0 && entry.name.compare(name, /*case_sensitive=*/false) == 0)
            in_other_case = i;
    }
    return in_other_case;
}

std::vector<int32_t> FILE_SELECT_DIALOG::files_to_delete() const
{
    std::vector<int32_t> files = chosen_files(*this, dynamic_cast<const TABLE*>(child(LIST_TABLE)));
    if (type != NEW_FILE)
        return files;
    // The name box says which file is meant, among those marked: the name
    // the dialog offers names a file no one marked, and a name typed over
    // a marked row names another.
    const int32_t named = named_file();
    if (std::find(files.begin(), files.end(), named) == files.end())
        return {};
    return files;
}

bool FILE_SELECT_DIALOG::handle_message(uint32_t id, EVENT& event)
{
    switch (id) {
    case four_char_code("init"):
        selected = -1;
        set_up_by_type();
        fill_list();
        return DIALOG::handle_message(id, event);
    case ROW_CHOSEN: {
        // The list's row comes as the row's properties under 'slct'; a list
        // left with no row chosen sends neither, and chooses nothing.
        const TYPED_VALUE& row = event.get(SELECTION);
        const TYPED_VALUE* id = event.find(four_char_code("id  "));
        const int32_t index = row.type_id() == TYPED_VALUE::TYPE_PROPERTY_LIST
            ? row.as_property_list().get(four_char_code("id  ")).as_long()
            : id ? id->as_long() : -1;
        if (index != selected)
            select_entry(index);
        // The rows chosen with it may have changed all the same.
        update_buttons();
        return true;
    }
    case DOUBLE_CLICKED:
        if (selected_is_folder())
            open_selected_folder();
        else
            accept(false);
        return true;
    case OPEN_BUTTON: open_selected_folder(); return true;
    case MAIN_BUTTON: accept(false); return true;
    case four_char_code("conr"): accept(true); return true;
    // Cancel closes without a word to whoever opened the dialog: a reply
    // would reach the action event, which takes it for a file chosen.
    case DIALOG::CANCEL: close(true); return true;
    case four_char_code("abrt"): return true;
    case four_char_code("del?"): {
        const std::vector<int32_t> files = files_to_delete();
        if (files.empty())
            return true;
        if (files.size() == 1) {
            STRING text = translated("Are you sure you want to delete the file '<%string#1 - name of file>'?");
            text.substitute_string(1, entries.element(files[0])->name);
            answer_here(ask_question(translated("Delete File"), text, four_char_code("del!"), four_char_code("abrt")));
            return true;
        }
        STRING text = translated(
            "Are you sure you want to delete the <%number#1 - number of files selected> selected files?");
        text.substitute_number(1, int32_t(files.size()));
        answer_here(ask_question(translated("Delete Files"), text, four_char_code("del!"), four_char_code("abrt")));
        return true;
    }
    case four_char_code("del!"): {
        const std::vector<int32_t> files = files_to_delete();
        if (files.empty())
            return true;
        // Each file kept, with the system's reason.
        std::vector<std::pair<STRING, STRING>> kept;
        for (const int32_t index : files) {
            const FILE_DESC& entry = *entries.element(index);
            STRING reason;
            if (!succeeded(current_folder.delete_file(entry.name, entry.kind, reason)))
                kept.emplace_back(entry.name, reason);
        }
        selected = -1;
        fill_list();
        if (kept.size() == 1) {
            STRING text = translated(
                "The file '<%string#1 - name of file>' could not be deleted: <%string#2 - the system's reason>.");
            text.substitute_string(1, kept.front().first);
            text.substitute_string(2, kept.front().second);
            answer_here(show_ok_dialog(translated("Unable to Delete File"), text, four_char_code("NONE")));
        } else if (!kept.empty()) {
            STRING text = translated("<%number#1 - number of files> of the selected files could not be deleted:");
            text.substitute_number(1, int32_t(kept.size()));
            text += "\n";
            for (const auto& [name, reason] : kept) {
                text += "\n";
                text += name;
                text += ": ";
                text += reason;
            }
            answer_here(show_ok_dialog(translated("Unable to Delete Files"), text, four_char_code("NONE")));
        }
        return true;
    }
    case four_char_code("new?"):
        answer_here(show_text_dialog(translated("New Folder"), translated("Please enter a name for the new folder."),
            translated("Untitled Folder"), four_char_code("newf"), four_char_code("abrt"), -1));
        return true;
    case NEW_FOLDER_BUTTON: make_folder(event.get(four_char_code("edit")).as_string()); return true;
    case PARENT_BUTTON: go_up(1); return true;
    case PATH_POPUP: go_up(event.get(SELECTION).as_long()); return true;
    case RECENT_POPUP:
        if (recent_folders) {
            const MENU_ITEM* item = recent_folders->find_item(event.get(SELECTION).as_unsigned_long());
            if (item && item->get(START_FOLDER).type_id() == TYPED_VALUE::TYPE_FOLDER) {
                current_folder = item->get(START_FOLDER).as_folder();
                selected = -1;
                fill_list();
            }
        }
        return true;
    case UPDATE_BUTTONS: update_buttons(); return true;
    case NAME_RETURNED: DIALOG::accept(); return true;
    }
    return DIALOG::handle_message(id, event);
}

bool FILE_SELECT_DIALOG::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    switch (code) {
    case TYPE:
        // The purpose; the dialog's own kind of buttons stays 2.
        type = value.as_unsigned_long();
        return true;
    case START_FOLDER:
    case SELECTION:
        if (value.type_id() != TYPED_VALUE::TYPE_FOLDER)
            return DIALOG::set_property(code, value);
        current_folder = value.as_folder();
        selected = -1;
        if (is_initialised())
            fill_list();
        return true;
    case KIND_LISTED: kind_listed = value.as_symbol(); return true;
    case FILE_FILTER:
        filter = static_cast<const FILE_LIST_FILTER*>(value.as_pointer());
        if (is_initialised())
            fill_list();
        return true;
    case four_char_code("acte"):
        if (value.type_id() == TYPED_VALUE::TYPE_PROPERTY_LIST) {
            action_event = value.as_property_list();
            has_action_event = true;
        } else if (value.type_id() == TYPED_VALUE::TYPE_POINTER && value.as_pointer()) {
            action_event = *static_cast<const EVENT*>(value.as_pointer());
            has_action_event = true;
        }
        // Sent to the current screen unless it names a target.
        if (has_action_event && !action_event.has(EVENT::CODE_TARGET))
            action_event.set(EVENT::CODE_TARGET, TYPED_VALUE(EVENT::TARGET_SCREEN));
        return true;
    case SHOW_TYPE: show_type = value.as_bool(); return true;
    case SHOW_DATE: show_date = value.as_bool(); return true;
    case four_char_code("rmbr"): remembered_folder = value.as_symbol(); return true;
    }
    return DIALOG::set_property(code, value);
}

static FILE_SELECT_DIALOG* open_dialog(const STRING& prompt, const FOLDER& start, const STRING* start_name,
    const SYMBOL& kind, const EVENT& action, uint32_t type, const char* title)
{
    PROPERTY_VALUE_LIST properties;
    properties.set(four_char_code("titl"), TYPED_VALUE(translated(title)));
    properties.set(PROMPT, TYPED_VALUE(prompt));
    properties.set(TYPE, TYPED_VALUE(type));
    properties.set(START_FOLDER, TYPED_VALUE(start));
    properties.set(KIND_LISTED, TYPED_VALUE(kind));
    if (start_name)
        properties.set(START_FILE, TYPED_VALUE(*start_name));
    auto* dialog = dynamic_cast<FILE_SELECT_DIALOG*>(
        create_widget_from_class(&FILE_SELECT_DIALOG::class_info(), properties));
    if (!dialog)
        return nullptr;
    if (action.get_id() != four_char_code("NONE")) {
        EVENT sent(action);
        if (!sent.has(EVENT::CODE_TARGET))
            sent.set(EVENT::CODE_TARGET, TYPED_VALUE(EVENT::TARGET_SCREEN));
        dialog->set_property(four_char_code("acte"), TYPED_VALUE(static_cast<const PROPERTY_VALUE_LIST&>(sent)));
    }
    if (dialog->show_modal())
        return dialog;
    delete dialog;
    return nullptr;
}

FILE_SELECT_DIALOG* open_file_dialog(const STRING& prompt, const FOLDER& start, const SYMBOL& kind,
    const EVENT& action)
{
    return open_dialog(prompt, start, nullptr, kind, action, FILE_SELECT_DIALOG::CHOOSE_FILE, "Choose A File");
}

FILE_SELECT_DIALOG* open_file_dialog_remembering(const STRING& prompt, const SYMBOL& kind, const EVENT& action,
    const SYMBOL& remembered)
{
    FOLDER start(SYMBOL("user_folder"));
    if (!remembered.is_null()) {
        const TYPED_VALUE& kept = remembered.get_property(SAVED_FOLDER);
        if (kept.type_id() == TYPED_VALUE::TYPE_FOLDER)
            start = kept.as_folder();
    }
    FILE_SELECT_DIALOG* dialog
        = open_dialog(prompt, start, nullptr, kind, action, FILE_SELECT_DIALOG::CHOOSE_FILE, "Choose A File");
    if (dialog)
        dialog->set_property(four_char_code("rmbr"), TYPED_VALUE(remembered));
    return dialog;
}

FILE_SELECT_DIALOG* open_file_select_dialog(const STRING& prompt, const FOLDER& start, const STRING& start_name,
    const SYMBOL& kind, const EVENT& action)
{
    return open_dialog(prompt, start, &start_name, kind, action, FILE_SELECT_DIALOG::NEW_FILE, "Choose A New File");
}
