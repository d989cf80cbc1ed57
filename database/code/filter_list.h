#pragma once
#include "tqos/containers/owning_array.h"
#include "tqos/containers/step_array.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/system/forward.h"

#include <cstdint>

// The saved record filters of a human manager, as the people file holds
// them: a list of filter lists, each stored as a persistent object (u32
// class id, u32 base kind, then the body).
//
// FIXME: the record filters (the filter classes, their rules and the
// filter list's naming and copying) come later. Until then a filter list
// is the least that lets a stored list be read and written back: its
// body, u32 filter count and then each filter as a persistent object, can
// hold only the no-object form ('NULL' 'NULL', no body), which reads as
// nothing. A filter of any class fails the read, since a body of a form
// this program does not know cannot be skipped and guessing would put the
// rest of the file out of step.
class FILTER_LIST {
public:
    static constexpr uint32_t CLASS_ID = four_char_code("flst");
    static constexpr uint32_t BASE_KIND = four_char_code("flst");
    // The words of the no-object form.
    static constexpr uint32_t NO_OBJECT = four_char_code("NULL");

    int32_t get_filter_count() const { return 0; }

    // The body alone.
    [[nodiscard]] bool read(INPUT_STREAM& stream);
    [[nodiscard]] bool write(OUTPUT_STREAM& stream) const;
};

// The owning list of a human manager's filter lists.
class LIST_OF_FILTER_LISTS {
public:
    LIST_OF_FILTER_LISTS();
    ~LIST_OF_FILTER_LISTS();
    LIST_OF_FILTER_LISTS(const LIST_OF_FILTER_LISTS&) = delete;
    LIST_OF_FILTER_LISTS& operator=(const LIST_OF_FILTER_LISTS&) = delete;

    // The list takes the filter list.
    void add(FILTER_LIST* list) { lists.add(list); }
    int32_t get_count() const { return lists.get_count(); }
    const FILTER_LIST* get(int32_t index) const { return lists.element(index); }

private:
    DEL_STEP_ARRAY<FILTER_LIST*, int32_t, 10> lists;
};

// A filter list in the persistent-object form. Only the filter-list class
// and the no-object form are read: `out` is the new list (the caller owns
// it), or null for the no-object form; any other class fails, the stream
// left after the two words.
[[nodiscard]] bool read_filter_list_object(INPUT_STREAM& stream, FILTER_LIST*& out);
[[nodiscard]] bool write_filter_list_object(const FILTER_LIST& list, OUTPUT_STREAM& stream);
