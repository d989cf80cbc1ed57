#pragma once
#include "database/code/forward.h"
#include "tqos/containers/step_array.h"
#include "tqos/text/string.h"

#include <cstdint>

// FIXME: the choice lists of the editor application (the cache of every
// list, the list panels) come later; OPTION, SUB_OPTIONS and DATA_ITEM_LIST
// are here as far as the choice lists of records build on them. The cache
// of lists is not yet kept: a list does not enter itself anywhere.

// One entry of a choice list.
struct OPTION {
    STRING text;
    int32_t value = 0;
    uint8_t flag = 0;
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
    virtual OPTION* make_option(int32_t index);

    int32_t get_current() const { return current; }
    // The entry at the position, made when its slot is still empty; null
    // for a position outside the list.
    OPTION* get_or_create_option(int32_t index);
    // The position of the entry with the value, by halving over entries in
    // ascending value order (making the entries it looks at); NONE when no
    // entry has it.
    int32_t find_option_by_id(int32_t value);

protected:
    int32_t current = NONE;
};

// A choice list kept for the editor: a title, a list id, an optional
// filter (owned) and display format word, and a flag asking for a rebuild.
class DATA_ITEM_LIST : public SUB_OPTIONS {
public:
    // The longest display format word kept.
    static constexpr int32_t MAXIMUM_FORMAT_LENGTH = 32;

    DATA_ITEM_LIST(uint32_t list_id, const STRING& title, const char* format, FILTER* filter);
    // Deletes the options and the filter.
    ~DATA_ITEM_LIST() override;

    // Stores the index only when it differs; answers it.
    int32_t set_current(int32_t index) override;
    FILTER* get_filter() const { return filter; }
    // Deletes every option and frees the option array's storage.
    virtual void clear_options();

    // The operations each kind of list gives.
    virtual bool update_option_text(OPTION& option) const = 0;
    virtual int32_t get_total_count() const = 0;
    virtual int32_t get_record_type() const = 0;
    virtual void current_to_unique_id() = 0;
    virtual void current_from_unique_id() = 0;
    virtual void rebuild() = 0;

    uint32_t get_list_id() const { return list_id; }
    const STRING& get_title() const { return title; }
    // Empty when the list has none.
    const char* get_format() const { return format; }
    bool needs_rebuild() const { return rebuild_needed; }
    void set_rebuild_needed(bool value) { rebuild_needed = value; }

private:
    FILTER* filter;
    STRING title;
    char format[MAXIMUM_FORMAT_LENGTH + 1] = {};
    uint32_t list_id;
    bool rebuild_needed = false;
};
