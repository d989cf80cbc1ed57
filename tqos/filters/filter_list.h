#pragma once
#include "tqos/containers/step_array.h"
#include "tqos/filters/forward.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/persistent.h"
#include "tqos/text/forward.h"

#include <cstdint>

// FILTER_LIST: an owning list of filters: removing with deletion, clearing
// with deletion and destroying the list delete them. The filter list
// dialog exports a list to a filter file and imports one back; a human
// manager keeps his own lists in the database (LIST_OF_FILTER_LISTS).
//
// Stream form: u32 filter count, then each filter as a persistent object
// (u32 class id, u32 base kind 'filt', the filter's own form). A filter of
// a class the registry does not know is written as 'NULL' 'NULL' without a
// body, and that form reads as nothing.
class FILTER_LIST : public DEL_STEP_ARRAY<FILTER*, int32_t, 10>, public PERSISTENT {
public:
    static constexpr uint32_t CLASS_ID = four_char_code("flst");
    static constexpr uint32_t BASE_KIND = four_char_code("flst");
    // The words of the no-object form.
    static constexpr uint32_t NO_OBJECT = four_char_code("NULL");

    FILTER_LIST();
    ~FILTER_LIST() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }

    [[nodiscard]] bool write(OUTPUT_STREAM& stream) const override;
    // As read_checked without a report.
    [[nodiscard]] bool read(INPUT_STREAM& stream) override;
    // Reads every filter before it changes anything. A damaged list is
    // refused whole, the list left as it was: a count the rest of the
    // stream cannot hold, a class this program lacks (other than the
    // no-object form), an object that is no filter, a filter whose form
    // does not read. `error`, when given, says where.
    [[nodiscard]] bool read_checked(INPUT_STREAM& stream, FILTER_READ_ERROR* error);

    // The first index at or after `start` whose filter has exactly that
    // name, skipping the filters that are not editable when asked; -1 when
    // none has.
    int32_t find_filter(const STRING& name, int32_t start, bool editable_only) const;
    // For a filter of the list whose name another filter has: the name
    // followed by " (2)", " (3)" ... whichever no filter has yet.
    void make_name_unique(FILTER* filter);
    // Appends a copy of every filter of the other list (of the same class,
    // made through its class record, with the combine mode its class
    // gives), each under a name no filter of this list has. Stops at a
    // filter whose class makes no object.
    void add_copies(const FILTER_LIST& other);
    // Moves the other list's filters to the end of this one.
    void take_filters_of(FILTER_LIST& other);

private:
    // The name followed by " (n)" for the first n from 2 that no filter of
    // the list has.
    STRING unique_name_for(const STRING& name) const;
};

// The owning list of a human manager's filter lists.
class LIST_OF_FILTER_LISTS : public DEL_STEP_ARRAY<FILTER_LIST*, int32_t, 10> {
public:
    ~LIST_OF_FILTER_LISTS() override;
};

// A filter list in the persistent-object form ('flst' 'flst', then the
// list): where a human manager keeps his lists. `out` is the new list,
// which the caller owns, or null for the no-object form; any other class,
// or a list that does not read, answers false with `out` null.
[[nodiscard]] bool read_filter_list_object(INPUT_STREAM& stream, FILTER_LIST*& out, FILTER_READ_ERROR* error);
[[nodiscard]] bool write_filter_list_object(const FILTER_LIST& list, OUTPUT_STREAM& stream);
