#pragma once
#include "database/code/forward.h"
#include "tqos/containers/step_array.h"
#include "tqos/filters/forward.h"
#include "tqos/text/string.h"

#include <cstdint>

// The choice lists: every field of a record that refers to another record
// is edited by choosing from a list of the records of one type. The lists
// are shared and cached: one DATA_ITEM_LIST per list tag and record type,
// kept in the one list of lists (LIST_DATA_ITEM_LIST) in the order they
// were made.
//
// Life of a list:
//   made by its first request (the editor's get_item_list), built at once
//   -> stale after a save (its entries' table indices may have moved) and
//      rebuilt by the first read after that
//   -> emptied in place when the editor resets for another database, and
//      rebuilt by the first read after the load
//   -> deleted only with the editor. Panels, filter rules and dialogs keep
//      the pointers they fetched once, so a list must outlive every
//      database it has shown.

// One entry of a choice list.
struct OPTION {
    STRING text;
    // In a record list, the record's table index; an item id otherwise.
    int32_t id = 0;
    // 1 for an entry that can be chosen.
    uint8_t enabled = 0;
};

// The entries of a choice list, made one at a time as they are first asked
// for, and the current entry.
class SUB_OPTIONS : public DEL_STEP_ARRAY<OPTION*, int32_t, 100> {
public:
    static constexpr int32_t NONE = -1;

    ~SUB_OPTIONS() override;

    // Answers the index.
    virtual int32_t set_current(int32_t index);
    // A new entry for a position, or null; the list stores it.
    virtual OPTION* create_option(int32_t index);

    int32_t get_current() const { return current; }
    // The entry at the position, made when its slot is still empty; null
    // for a position outside the list.
    OPTION* get_or_create_option(int32_t index);
    // The position of the entry with the id, by halving over entries in
    // ascending id order (making the entries it looks at); NONE when no
    // entry has it.
    int32_t find_option_by_id(int32_t id);

protected:
    // Called before the entries are read: a list whose entries are out of
    // date makes them again here.
    virtual void prepare_entries();
    // get_or_create_option for a list already prepared.
    OPTION* fetch_or_create_option(int32_t index);

    int32_t current = NONE;
};

// A choice list kept for the editor: a tag, a title, an optional filter
// (owned) and display format word, and the stale flag.
class DATA_ITEM_LIST : public SUB_OPTIONS {
public:
    // The longest display format word kept.
    static constexpr int32_t MAXIMUM_FORMAT_LENGTH = 32;

    // Enters itself in the list of lists.
    DATA_ITEM_LIST(uint32_t tag, const STRING& title, const char* format, FILTER* filter);
    // Deletes the options and the filter, and leaves the list of lists.
    ~DATA_ITEM_LIST() override;

    // Stores the index only when it differs; answers it.
    int32_t set_current(int32_t index) override;
    FILTER* get_filter() const { return filter; }
    // Deletes every option and frees the option array's storage.
    virtual void clear_options();

    // The operations each kind of list gives.
    virtual bool refresh_option_text(OPTION& option) const = 0;
    // The records of the table at the last rebuild, empty slots not
    // counted, the filter not applied; the list is rebuilt first when it
    // is stale.
    int32_t get_record_count();
    virtual int32_t get_record_type() const = 0;
    virtual void current_to_unique_id() = 0;
    virtual void current_from_unique_id() = 0;
    // Fills the list again from its table; the list is no longer stale.
    virtual void rebuild() = 0;
    // For another database: no entries, no current entry, the filter back
    // to its own rules (its search text kept), and stale, so that the
    // first read after the load fills it again.
    virtual void reset();

    // The number of entries, after a rebuild when the list is stale.
    int32_t get_entry_count();

    uint32_t get_tag() const { return tag; }
    const STRING& get_title() const { return title; }
    void set_title(const STRING& new_title) { title = new_title; }
    // Empty when the list has none.
    const char* get_format() const { return format; }
    bool is_stale() const { return stale; }
    void set_stale(bool value) { stale = value; }

protected:
    void prepare_entries() override;
    // The record count of the last rebuild, as it is.
    virtual int32_t get_last_record_count() const = 0;

private:
    FILTER* filter;
    STRING title;
    char format[MAXIMUM_FORMAT_LENGTH + 1] = {};
    uint32_t tag;
    bool stale = false;
};

// The one list of every choice list, in the order they were made. It owns
// them: a list leaves it when deleted, and deleting the list of lists'
// entries deletes the lists.
class LIST_DATA_ITEM_LIST : public DEL_STEP_ARRAY<DATA_ITEM_LIST*, int16_t, 1> {
public:
    ~LIST_DATA_ITEM_LIST() override;

    // The first list with the tag over the table of the record type; null
    // when there is none. A tag reused for another type names another
    // list, so a caller never gets a list of the wrong type.
    DATA_ITEM_LIST* find_list(uint32_t tag, int32_t record_type) const;
    // Takes the list out without deleting it (its destructor calls this).
    void forget(const DATA_ITEM_LIST* list);
    // Marks every list stale. True.
    bool flag_all_lists();
    // Around a reordering of the tables (the save): every list's current
    // entry as the record's unique id, and back to its new table index.
    void remember_current_items();
    void restore_current_items();
    // Rebuilds every list of the record type, and every team list when
    // the type is the club's (a team's text is made from its club's).
    void rebuild_lists_of_type(int32_t record_type);
    // Every list emptied in place for another database (DATA_ITEM_LIST::reset).
    void reset_all_lists();
};

// The list of lists, made empty on the first call.
LIST_DATA_ITEM_LIST* get_list_data_item_list();
// Deletes every choice list and frees the list of lists' storage; only when
// nothing can hold a list any more (the editor's end).
void delete_all_item_lists();
