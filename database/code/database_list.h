#pragma once
#include "database/code/data_item_list.h"
#include "database/code/database_table.h"

#include <cstdint>
#include <vector>

// DATABASE_LIST<RECORD>: the records of one table as a choice list (the record
// list of the editor screen, the record pickers, the drop-down fields of
// the record panels). It holds an entry for every record of the table that
// passes its filter, in table order; an entry's text is the record rendered
// with the list's display format word, its id the record's table index,
// so the ids ascend. Only the table indices are kept; an entry's OPTION
// is made when it is first asked for.
//
// The current value is a table index (NONE for none), except between
// current_to_unique_id and current_from_unique_id around a save, which
// compacts and re-sorts the tables: it then holds the record's unique id.
//
// Everything but the table's class is the same for every table, so the work
// is done here over DATABASE_TABLE_BASE.
class DATABASE_LIST_BASE : public DATA_ITEM_LIST {
public:
    ~DATABASE_LIST_BASE() override;

    // Renders the record at the entry's table index; null at or beyond
    // the number of entries, and for a record whose slot has been emptied
    // since the last rebuild.
    OPTION* create_option(int32_t position) override;
    // False, the text untouched, when the option's id names no record.
    bool refresh_option_text(OPTION& option) const override;
    int32_t get_record_type() const override;
    // NONE stays NONE; a value naming no record becomes NONE.
    void current_to_unique_id() override;
    // The record with the id, found through the table's unique-id index,
    // gives its index; an id no record has leaves the value as it is.
    void current_from_unique_id() override;
    // Reads the table afresh: every option goes, the entries are chosen
    // again. The current value is kept; the list is no longer stale.
    void rebuild() override;
    void reset() override;

    const DATABASE_TABLE_BASE* get_table() const { return table; }
    // The table index shown at a list position; NONE outside the list.
    int32_t get_table_index(int32_t position);

protected:
    int32_t get_last_record_count() const override { return total_count; }

    DATABASE_LIST_BASE(DATABASE_TABLE_BASE* table, uint32_t list_id, const STRING& title, FILTER* filter,
        const char* format);

private:
    void render_record(const DATABASE_RECORD& record, STRING& out) const;

    DATABASE_TABLE_BASE* table;
    std::vector<int32_t> index_map;
    int32_t total_count = 0;
};

// RECORD, not T: the option array's bases name their element type T.
template <typename RECORD>
class DATABASE_LIST : public DATABASE_LIST_BASE {
public:
    // The list builds itself at once. It owns the filter, not the table.
    DATABASE_LIST(DATABASE_TABLE<RECORD>* table, uint32_t list_id, const STRING& title, FILTER* filter,
        const char* format)
        : DATABASE_LIST_BASE(table, list_id, title, filter, format)
    {
        rebuild();
    }
    ~DATABASE_LIST() override = default;
};
