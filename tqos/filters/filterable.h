#pragma once
#include <cstdint>

// Anything a filter can be asked about. A filter tells the items it is
// handed apart by their tag: every database record answers 'srch' (a
// person kind its own); the record lists hand their records wrapped in an
// item that answers 'dbrc', the file dialogs their entries in one that
// answers 'ffsd'. Items are made by the caller for one test and never kept.
class FILTERABLE {
public:
    virtual ~FILTERABLE();
    virtual uint32_t get_filter_tag() const = 0;
};
