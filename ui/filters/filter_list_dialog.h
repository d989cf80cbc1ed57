#pragma once
#include "tqos/filters/forward.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/symbol.h"
#include "tqos/system/folder.h"
#include "ui/dialogs/dialog.h"

#include <cstdint>

class TABLE;

// FILTER_LIST_DIALOG ('flsd', layout "filter list dialog", 700 x 400, OK
// and Cancel): manages a list of saved filters. The table 'fltb' lists the
// editable filters by name (a row's 'id  ' is the filter's index in the
// list); 'rena' and 'copy' act on exactly one selected row, 'dele' and
// 'expo' on any. 'impo' appends copies of the filters of a filter file,
// each under a unique name; 'expo' writes the selected filters to one.
// Every change is made at once, so OK and Cancel both leave the list as
// the last action left it.
//
// Whoever opens it hands over the list ('flls', owned by the dialog from
// then on and deleted with it), the folder the file dialogs start in
// ('flfd') and the file type they offer ('flty').
class FILTER_LIST_DIALOG : public DIALOG {
public:
    static constexpr uint32_t CLASS_ID = four_char_code("flsd");
    static constexpr PROPERTY_CODE LIST_CODE = four_char_code("flls");
    static constexpr PROPERTY_CODE FOLDER_CODE = four_char_code("flfd");
    static constexpr PROPERTY_CODE TYPE_CODE = four_char_code("flty");
    static constexpr uint32_t TABLE_ID = four_char_code("fltb");
    static constexpr uint32_t EXPORT = four_char_code("expo");
    static constexpr uint32_t IMPORT = four_char_code("impo");
    static constexpr uint32_t DELETE = four_char_code("dele");
    static constexpr uint32_t COPY = four_char_code("copy");
    static constexpr uint32_t RENAME = four_char_code("rena");
    static constexpr uint32_t NEW_NAME = four_char_code("ncff");
    static constexpr uint32_t DELETE_ONE = four_char_code("delf");
    static constexpr uint32_t IMPORT_CHOSEN = four_char_code("imfc");
    static constexpr uint32_t EXPORT_CHOSEN = four_char_code("exfc");
    static constexpr uint32_t ROWS_SELECTED = four_char_code("slrw");

    FILTER_LIST_DIALOG();
    // Deletes the list and every filter in it.
    ~FILTER_LIST_DIALOG() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }

    bool handle_message(uint32_t id, EVENT& event) override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    FILTER_LIST* get_filter_list() const { return filter_list; }
    const FOLDER& get_folder() const { return folder; }
    const SYMBOL& get_file_type() const { return file_type; }

    void fill_table();
    void update_buttons();

private:
    TABLE* get_table();
    WIDGET* child(uint32_t id, WIDGET*& cached, bool& looked_up);
    // The index in the list of the one selected row's filter; -1 unless
    // exactly one row is selected and its filter exists.
    int32_t single_selected_filter();
    void delete_selected();
    void delete_filter(int32_t index);
    bool ask_for_name(const char* title, const char* prompt, int32_t index, bool delete_on_cancel);
    bool rename(const EVENT& event);
    bool copy_selected();
    bool import_file(const EVENT& event);
    bool export_selected(const EVENT& event);
    // The events the dialogs this one opens send back to it.
    EVENT reply_event(uint32_t id) const;

    FILTER_LIST* filter_list = nullptr;
    SYMBOL file_type;
    FOLDER folder;
    WIDGET* table = nullptr;
    WIDGET* export_button = nullptr;
    WIDGET* delete_button = nullptr;
    WIDGET* copy_button = nullptr;
    WIDGET* rename_button = nullptr;
    bool table_looked_up = false;
    bool export_looked_up = false;
    bool delete_looked_up = false;
    bool copy_looked_up = false;
    bool rename_looked_up = false;
};
