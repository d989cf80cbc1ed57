#pragma once
#include "tqos/filters/forward.h"
#include "tqos/properties/symbol.h"
#include "tqos/text/string.h"

#include <cstdint>
#include <memory>

class FOLDER;
class PERSISTENT_CLASS_INFO;

// SAVED_FILTERS: the filters the user keeps, one filter list held as the
// filter file "saved filters" (type ".flt") in the user folder. The file is
// read when the list is first needed and written through the filter-file
// writer whenever the list changes, so a failed write leaves the old file
// as it was.
//
// A file that does not read whole is refused: the user is told why, the
// file is moved aside under another name ("saved filters (damaged).flt",
// then " 2" ...) and never written over, and the run starts with no saved
// filters.
class SAVED_FILTERS {
public:
    static constexpr const char* FILE_NAME_TEXT = "saved filters";
    static constexpr const char* DAMAGED_NAME_TEXT = "saved filters (damaged)";

    // The run's saved filters.
    static SAVED_FILTERS& get();
    // The file type of filter files: the saved filters' and what the filter
    // list dialog offers.
    static SYMBOL file_type();
    // The folder the file lives in: the user folder.
    static FOLDER folder();

    SAVED_FILTERS();
    ~SAVED_FILTERS();

    // The list, read from the file on first use.
    const FILTER_LIST& get_list();
    // Copies of the saved filters of one class, in list order; the caller
    // owns the list.
    FILTER_LIST* copy_filters_of(const PERSISTENT_CLASS_INFO& info);
    // A copy of every saved filter, for the filter list dialog.
    FILTER_LIST* copy_all();
    // Keeps a copy of the filter (editable, not modified) under the name,
    // made unique among the saved filters, and writes the file. `kept_name`
    // is the name it got. False, with `error`, when the file could not be
    // written; the filter is kept for the run all the same.
    bool keep(const FILTER& filter, const STRING& name, STRING& kept_name, STRING& error);
    // The list becomes copies of the other's filters, and the file is
    // written.
    bool replace_with(const FILTER_LIST& contents, STRING& error);
    // Forgets the list, so that the next use reads the file again.
    void forget();

private:
    void load();
    bool write(STRING& error);

    std::unique_ptr<FILTER_LIST> list;
    // Why the file is kept as it is, never written over: a damaged file
    // that could not be moved aside, or one that could not be looked at.
    // Empty while it may be written.
    STRING file_kept;
};
