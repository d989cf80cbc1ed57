#pragma once
#include "database/editor/forward.h"
#include "database/editor/panel_framework/editor_panel.h"
#include "database/editor/panels/shared/record_page.h"

#include <vector>

class DATA_ITEM_DIALOG;
class DATA_ITEM_LIST;
class TABLE;

// The hooks every entry table page answers, declared in its protected part:
// its entries, their rows, their events and the picks of its record picker.
#define TQ_ENTRY_TABLE_PAGE_HOOKS                                                                                       \
    std::vector<DATABASE_RECORD*> collect_entries(DATABASE_RECORD& shown) override;                                     \
    bool is_empty_entry(const DATABASE_RECORD& entry) const override;                                                   \
    DATABASE_RECORD* create_entry(DATABASE_RECORD& shown) override;                                                     \
    void add_row(TABLE& table, int32_t row) override;                                                                   \
    void fill_row(TABLE& table, int32_t row, DATABASE_RECORD& entry) override;                                          \
    bool on_entry_message(uint32_t id, EVENT& event) override;                                                          \
    bool is_entry_event(uint32_t id) const override;                                                                    \
    void on_entry_picked(int32_t index, const EVENT& reply) override;                                                   \
    void entry_picker_closed() override;

// ENTRY_TABLE_PAGE: a detail page that lists a record's entries (history
// lines) in a table the page builds row by row, and adds, deletes and
// clears them through the editor, each an undoable step.
//
// Row n shows entry n; its 'id  ' is n and every cell event carries n as
// 'indx', so a sorted table still edits the right entry. After an entry is
// added, deleted or cleared the table is made anew, keeping its sort.
//
// A record picker the page opens for an entry answers the page: its reply
// goes to on_entry_picked with the entry's index, and after the reply or
// a cancel the page closes the picker (entry_picker_closed).
//
// Entries left empty (a new entry never filled in) are deleted when the
// page turns to another record or its screen is left ('sccl'), never when
// the record shown is shown again (an undo, a redo, a page switch), so
// that no undo deletes a row under the user's hands. An entry a step of
// the history fills (one an undo emptied) is no such entry: deleting it
// would spend the redo.
//
//   set_record -> (another record: the old one's empty entries go)
//     -> collect_entries -> fill_table -> add_row / fill_row per entry
class ENTRY_TABLE_PAGE : public EDITOR_DATA_PANEL {
public:
    static constexpr PROPERTY_CODE ENTRY_INDEX = four_char_code("indx");

    ~ENTRY_TABLE_PAGE() override;

    bool set_record(const TYPED_VALUE& record) override;
    bool set_initial_focus() override { return true; }
    bool handle_message(uint32_t id, EVENT& event) override;
    // The list's events and the page's own; false for any other id.
    bool on_widget_message(uint32_t id, EVENT& event) override;

    DATABASE_RECORD* get_record() { return record.get(); }
    int32_t get_entry_count() const { return int32_t(entries.size()); }
    // Entry n while the editor's table still holds it; null otherwise.
    DATABASE_RECORD* get_entry(int32_t index);
    TABLE* get_table();

    struct IDS {
        uint32_t table;
        uint32_t delete_button;
        // The events: add, delete the selected, the selection changed,
        // clear (asks), the question's yes.
        uint32_t add;
        uint32_t remove;
        uint32_t selection_changed;
        uint32_t clear;
        uint32_t clear_confirmed;
        // The question's title and text; argument 1 is the record.
        const char* clear_title;
        const char* clear_text;
    };

protected:
    ENTRY_TABLE_PAGE(int32_t record_type, int32_t entry_type, const IDS& ids);

    // The record's entries in the order of the editor's table.
    virtual std::vector<DATABASE_RECORD*> collect_entries(DATABASE_RECORD& shown) = 0;
    virtual bool is_empty_entry(const DATABASE_RECORD& entry) const = 0;
    // A new entry of the record, recorded for undo; null when none came.
    virtual DATABASE_RECORD* create_entry(DATABASE_RECORD& shown) = 0;
    // The cells of data row `row` (the entry of that index).
    virtual void add_row(TABLE& table, int32_t row) = 0;
    virtual void fill_row(TABLE& table, int32_t row, DATABASE_RECORD& entry) = 0;
    // Before the rows are made: the columns the entries need.
    virtual void prepare_table(TABLE& table);
    // The page's own events; false for an id it does not know.
    virtual bool on_entry_message(uint32_t id, EVENT& event) = 0;
    virtual bool is_entry_event(uint32_t id) const = 0;

    // The event a row's cell sends: the id with the entry's index.
    static TYPED_VALUE row_event(uint32_t id, int32_t index);
    // A typed year of entry n through the setter, refused when it is no
    // number or past 0 to 9999; the row shows the year stored.
    bool store_year(int32_t index, const STRING& text, FIELD_SETTER setter);
    // The record picker over the list, opened for entry n: one record is
    // picked. Null when no picker opened.
    DATA_ITEM_DIALOG* open_entry_picker(DATA_ITEM_LIST* list, int32_t index);
    // The entry the open picker was opened for; -1 while none is open.
    int32_t get_picker_entry() const { return picker_entry; }
    // The table index of the one record picked in the record picker's
    // reply, when the reply comes from the picker the page has open; false
    // otherwise.
    bool read_picked_index(const EVENT& reply, int32_t& table_index) const;
    // The picker is let go (entry_picker_closed); no entry has it open.
    void close_entry_picker();
    // The reply of the picker opened for entry n.
    virtual void on_entry_picked(int32_t index, const EVENT& reply) = 0;
    // The picker closes: the page lets go of the button that opened it.
    virtual void entry_picker_closed() = 0;

    // The table row of entry n; -1 when none.
    int32_t find_row_of_entry(int32_t index);
    bool refill_row(int32_t index);
    void fill_table();
    void refresh_delete_button();
    // The entries of the record shown, collected again.
    void collect();
    // Turning away from the record shown (to another record, or off the
    // screen): its empty entries go. Nothing without a record.
    virtual void leave_record();
    // The record shown is let go; the rows stay, and ignore their events,
    // until the next record is shown.
    void forget_record();
    // After an entry of the record shown was deleted.
    virtual void entry_deleted() { }

private:
    void add_item();
    void remove_selected();
    void confirm_clear();
    void clear_all();
    void remove_empty_entries();
    bool delete_entry(int32_t index);

    const IDS& ids;
    const int32_t entry_type;
    PAGE_RECORD record;
    std::vector<PAGE_RECORD> entries;
    CACHED_CHILD table;
    CACHED_CHILD delete_button;
    // The record picker open, and the entry it was opened for.
    const void* picker = nullptr;
    int32_t picker_entry = -1;
};
