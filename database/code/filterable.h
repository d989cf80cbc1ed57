#pragma once
#include <cstdint>

// Anything the record filters can be asked about. The filter system tells
// the objects it is handed apart by their tag: every database record
// answers 'srch'; the filter item of the record lists answers 'dbrc'.
class FILTERABLE {
public:
    virtual ~FILTERABLE();
    virtual uint32_t get_filter_tag() const = 0;
};
