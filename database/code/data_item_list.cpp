/*
 * Keeps the editor's choice lists: entries are made when first read, and a stale list is rebuilt
 * just before a read. Public reads go through prepare_entries, which rebuilds if needed, and then
 * fetch entries without checking again. Each list enters one shared registry in its constructor
 * and leaves it in its destructor, so the registry can flag, rebuild, reset or delete them
 * together. Record kinds supply the rebuilding and the id conversion through virtual methods.
 */
#include "database/code/data_item_list.h"

#include "tqos/filters/filter.h"
#include "database/code/record_types.h"

#include <cstring>

// [SECTION] SUB_OPTIONS

SUB_OPTIONS::~SUB_OPTIONS() = default;

// The index is stored unchecked, so NONE or a position past the end is accepted.
int32_t SUB_OPTIONS::set_current(int32_t index)
{
    current = index;
    return current;
}

OPTION* SUB_OPTIONS::create_option(int32_t)
{
    return nullptr;
}

void SUB_OPTIONS::prepare_entries() { }

// Preparing comes first because a rebuild can change the count that the range check uses.
OPTION* SUB_OPTIONS::get_or_create_option(int32_t index)
{
    prepare_entries();
    return fetch_or_create_option(index);
}

OPTION* SUB_OPTIONS::fetch_or_create_option(int32_t index)
{
    if (index < 0 || index >= get_count())
        return nullptr;
    OPTION* option = get(index);
    if (option)
        return option;
    // The base create_option answers null; the slot then stays empty and the next request tries
    // again.
    option = create_option(index);
    set(option, index, /*delete_replaced=*/false);
    return option;
}

int32_t SUB_OPTIONS::find_option_by_id(int32_t id)
{
    // Prepared once, before the count is read; the loop then uses the unprepared fetch, so the
    // bounds are not moved by a rebuild halfway.
    prepare_entries();
    int32_t low = 0;
    int32_t high = get_count() - 1;
    // With ids 2, 5, 9, 12, 20 and 12 wanted, the middle is 2 (id 9), low becomes 3, and the next
    // middle, 3, matches. An empty list starts with high at -1 and skips the loop.
    while (low <= high) {
        const int32_t middle = (low + high) / 2;
        const OPTION* option = fetch_or_create_option(middle);
        if (!option)
            return NONE;
        if (option->id == id)
            return middle;
        if (option->id < id)
            low = middle + 1;
        else
            high = middle - 1;
    }
    return NONE;
}

// [SECTION] DATA_ITEM_LIST

DATA_ITEM_LIST::DATA_ITEM_LIST(uint32_t tag, const STRING& title, const char* format, FILTER* filter) :
    filter(filter), title(title), tag(tag)
{
    // The array is zeroed and one longer than the limit, so a word of 32 or more characters is cut
    // there and still ends in a zero.
    if (format)
        std::strncpy(this->format, format, MAXIMUM_FORMAT_LENGTH);
    // This runs before the derived class's constructor body, so nothing may call the list's pure
    // virtual methods through the registry until construction ends.
    get_list_data_item_list()->add(this);
}

DATA_ITEM_LIST::~DATA_ITEM_LIST()
{
    get_list_data_item_list()->forget(this);
    delete filter;
}

int32_t DATA_ITEM_LIST::set_current(int32_t index)
{
    if (index != current)
        current = index;
    return current;
}

// Any OPTION pointer fetched earlier is invalid after this.
void DATA_ITEM_LIST::clear_options()
{
    clear(/*delete_elements=*/true, /*free_memory=*/true);
}

// The flag is not cleared here: rebuild has to clear it, or every read would rebuild again.
void DATA_ITEM_LIST::prepare_entries()
{
    if (stale)
        rebuild();
}

int32_t DATA_ITEM_LIST::get_record_count()
{
    prepare_entries();
    return get_last_record_count();
}

int32_t DATA_ITEM_LIST::get_entry_count()
{
    prepare_entries();
    return get_count();
}

void DATA_ITEM_LIST::reset()
{
    clear_options();
    current = NONE;
    if (filter)
        filter->reset_rules(/*keep_other_rules=*/true);
    // Only flagged, not rebuilt, so the tables need not be filled yet.
    stale = true;
}

// [SECTION] LIST_DATA_ITEM_LIST

LIST_DATA_ITEM_LIST::~LIST_DATA_ITEM_LIST() = default;

DATA_ITEM_LIST* LIST_DATA_ITEM_LIST::find_list(uint32_t tag, int32_t record_type) const
{
    for (int16_t i = 0; i < get_count(); ++i) {
        DATA_ITEM_LIST* list = get(i);
        if (list && list->get_tag() == tag && list->get_record_type() == record_type)
            return list;
    }
    return nullptr;
}

void LIST_DATA_ITEM_LIST::forget(const DATA_ITEM_LIST* list)
{
    for (int16_t i = 0; i < get_count(); ++i)
        if (get(i) == list) {
            // The list is already being destroyed when it calls this, so deleting it here would
            // destroy it twice.
            remove(i, /*delete_removed=*/false, /*keep_order=*/true);
            return;
        }
}

bool LIST_DATA_ITEM_LIST::flag_all_lists()
{
    for (int16_t i = 0; i < get_count(); ++i)
        if (DATA_ITEM_LIST* list = get(i))
            list->set_stale(true);
    return true;
}

void LIST_DATA_ITEM_LIST::remember_current_items()
{
    for (int16_t i = 0; i < get_count(); ++i)
        if (DATA_ITEM_LIST* list = get(i))
            list->current_to_unique_id();
}

void LIST_DATA_ITEM_LIST::restore_current_items()
{
    for (int16_t i = 0; i < get_count(); ++i)
        if (DATA_ITEM_LIST* list = get(i))
            list->current_from_unique_id();
}

// Rebuilds at once, stale or not, unlike flag_all_lists, which leaves the work to the next read.
void LIST_DATA_ITEM_LIST::rebuild_lists_of_type(int32_t record_type)
{
    for (int16_t i = 0; i < get_count(); ++i) {
        DATA_ITEM_LIST* list = get(i);
        if (!list)
            continue;
        const int32_t type = list->get_record_type();
        if (type == record_type || (record_type == RECORD_TYPE_CLUB && type == RECORD_TYPE_TEAM))
            list->rebuild();
    }
}

void LIST_DATA_ITEM_LIST::reset_all_lists()
{
    for (int16_t i = 0; i < get_count(); ++i)
        if (DATA_ITEM_LIST* list = get(i))
            list->reset();
}

// Made on first use and kept for the whole run: lists enter it from their
// constructors, whoever makes them.
static LIST_DATA_ITEM_LIST* list_of_lists = nullptr;

LIST_DATA_ITEM_LIST* get_list_data_item_list()
{
    if (!list_of_lists)
        list_of_lists = new LIST_DATA_ITEM_LIST;
    return list_of_lists;
}

void delete_all_item_lists()
{
    // With three lists, index 2 is deleted, its destructor calls forget, and the count falls to 2.
    LIST_DATA_ITEM_LIST* lists = get_list_data_item_list();
    // Each list takes itself out as it goes, so the last is deleted first
    // and nothing moves under the loop.
    while (lists->get_count() > 0)
        delete lists->get(int16_t(lists->get_count() - 1));
    // The registry object itself survives, empty, and later calls get the same one.
    lists->clear(/*delete_elements=*/false, /*free_memory=*/true);
}
