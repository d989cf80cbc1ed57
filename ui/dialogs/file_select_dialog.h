#pragma once
#include "tqos/properties/property_value_list.h"
#include "tqos/properties/symbol.h"
#include "tqos/system/folder.h"
#include "ui/controls/forward.h"
#include "ui/dialogs/dialog.h"

#include <cstdint>
#include <vector>

class TYPED_LIST;

// What the file dialog asks of the filter it is given as 'filf': whether
// a file of the current folder is listed. Folders are always listed, so
// that the user can still move about. The dialog does not own its filter.
class FILE_LIST_FILTER {
public:
    virtual ~FILE_LIST_FILTER();
    virtual bool accepts(const FILE_DESC& file) const = 0;
};

// FILE_SELECT_DIALOG ('fsdg'): the program's own file chooser (layout
// "file select", 600 x 500). Its 'type' chooses the purpose: 0 an existing
// file, 1 a folder, 2 a new file's name (asking before an existing file is
// replaced). It lists the folders, then the files of the kind 'filt' of
// the current folder ('sfol') that its filter ('filf', a pointer to a
// FILE_LIST_FILTER) lets through, with a path pop-up, the recently used
// folders ("recent_folders"), up one level, a new folder and deletion. A
// folder the system could not list shows no entries and says so over the
// list ('lerr'), with the system's reason, never as an empty folder; a new
// file is not named there (it could replace a file no one saw): the dialog
// says so in a message, asks nothing and stays open for another choice. On
// success it fills its action event ('acte') with 'sfol', 'sfil' and
// 'styp' and sends it.
//
// A typed name is one name inside the current folder: names holding "/"
// or "\", and "." and "..", are refused (with the warning sound) and the
// dialog stays open; "aux" in any case becomes "aux0". A new file's name
// box has the keys from the start, and again after New Folder, with its
// name selected (after a New Folder refused, as it was typed); Return
// there presses the default button. Return with a row of the list marked
// answers it as the main button does (Open on a folder, Select on a file,
// Save for a new file's name). The questions it asks (replacing,
// deleting, the new folder's name) answer the dialog itself, and a folder
// or file the system will not make or delete is said in a message with the
// system's reason.
//
// Delete acts on the files marked in the list, and is greyed while no file
// is marked; naming a new file, it is greyed too while the name box names
// none of them (the name the dialog offers, a name typed over a marked
// row).
//
// The receiver of the action event may refuse the choice by setting
// CHOICE_REFUSED on it, once it has told the user why (a file it could not
// write there): the dialog then stays open where it was for another
// choice, and the folder is neither remembered nor added to the recent
// folders, which hold only folders that were used. A receiver that learns
// only later whether the folder can be used (a database that may yet fail
// to load) sets CHOICE_ON_TRIAL: the dialog closes without making it a
// recent folder, and the receiver calls add_to_recent_folders once it was
// used.
class FILE_SELECT_DIALOG : public DIALOG {
public:
    static constexpr uint32_t CHOOSE_FILE = 0;
    static constexpr uint32_t CHOOSE_FOLDER = 1;
    static constexpr uint32_t NEW_FILE = 2;
    // As a dialog's reply keeps its dialog open with "dont_close_dialog".
    static constexpr PROPERTY_CODE CHOICE_REFUSED = four_char_code("dcld");
    static constexpr PROPERTY_CODE CHOICE_ON_TRIAL = four_char_code("dtry");

    FILE_SELECT_DIALOG();
    ~FILE_SELECT_DIALOG() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
    static void register_property_names();

    bool handle_message(uint32_t id, EVENT& event) override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    const FOLDER& get_current_folder() const { return current_folder; }
    const FILE_DESC_LIST& get_entries() const { return entries; }
    int32_t get_selected() const { return selected; }
    void select_entry(int32_t index);
    void fill_list();
    // The entries Delete would delete (indexes into get_entries), in order;
    // empty when Delete is greyed.
    std::vector<int32_t> files_to_delete() const;

    // The picture of an entry kind: "icons/folder", "icons/custom/<kind
    // without its dot>" when the skin has it, else "icons/file".
    static STRING icon_for(const SYMBOL& kind);
    // Appends the folder's description to the recent folders `list`
    // (oldest first), first removing the oldest when the list holds `limit`
    // or more, then every older entry naming the same folder. A limit
    // outside 5 ... 40 counts as 5.
    static void add_recent_folder(TYPED_LIST& list, const FOLDER& folder, int32_t limit);
    // The folder made the newest of the recent folders ("recent_folders").
    static void add_to_recent_folders(const FOLDER& folder);

private:
    void set_up_by_type();
    void update_buttons();
    bool selected_is_folder() const;
    // The listed file the name box names, or -1 (and always -1 unless a
    // new file is named).
    int32_t named_file() const;
    void accept(bool replace_confirmed);
    // False, having said so with the system's reason, when the current
    // folder stands there and cannot be listed; true otherwise.
    bool tell_when_unlisted();
    void open_selected_folder();
    void go_up(int32_t levels);
    // Makes the folder in the current folder and enters it; says why when
    // the name or the system refuses.
    void make_folder(const STRING& name);
    // The message that the folder was not made, with the keys given back to
    // a new file's name when it closes.
    void tell_folder_refused(const STRING& text);
    // The dialog's questions and messages answer the dialog itself.
    void answer_here(DIALOG* asked);
    WIDGET* child(uint32_t id) const;

    POPUP_BUTTON* recent_folders = nullptr;
    FOLDER current_folder;
    FILE_DESC_LIST entries;
    int32_t selected = -1;
    bool show_type = false;
    bool show_date = true;
    SYMBOL kind_listed { "file" };
    const FILE_LIST_FILTER* filter = nullptr;
    SYMBOL remembered_folder;
    uint32_t type = CHOOSE_FILE;
    // The event sent on success, as given ('acte').
    PROPERTY_VALUE_LIST action_event;
    bool has_action_event = false;
};

// Choosing an existing file ("Choose A File") and naming a new one
// ("Choose A New File"); the action event is sent on success ('NONE' for
// none). Null when the dialog could not be made or shown.
FILE_SELECT_DIALOG* open_file_dialog(const STRING& prompt, const FOLDER& start, const SYMBOL& kind,
    const EVENT& action);
// Choosing an existing file, starting in the folder kept on `remembered`
// (its 'savf'; "user_folder" when none is kept) and keeping there the
// folder of the choice taken (one its receiver refused is not kept).
FILE_SELECT_DIALOG* open_file_dialog_remembering(const STRING& prompt, const SYMBOL& kind, const EVENT& action,
    const SYMBOL& remembered);
FILE_SELECT_DIALOG* open_file_select_dialog(const STRING& prompt, const FOLDER& start, const STRING& start_name,
    const SYMBOL& kind, const EVENT& action);
