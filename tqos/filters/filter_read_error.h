#pragma once
#include "tqos/text/string.h"

#include <cstdint>

// Where a filter stream stopped being readable, and why: the class of the
// filter whose form failed (its class id and kind, empty when the fault
// lies outside a filter's form), the filter's and the rule's place
// (counted from 0, -1 when the fault lies outside one), the stream place
// where the fault was found (a file offset, header included, for a file)
// and the reason.
struct FILTER_READ_ERROR {
    STRING filter_class;
    int32_t filter = -1;
    int32_t rule = -1;
    int64_t offset = -1;
    STRING reason;

    void clear();
    // "class 'perf' 'filt', filter 2, rule 1, offset 84: the rule kind
    // 'abcd' is not one this filter has", counting filters and rules from 1
    // as a user does.
    STRING describe() const;
};
