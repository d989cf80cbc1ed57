#pragma once
#include <vector>

// An element that records its own deletion, for checking what owning
// containers delete, how often and in which order.
struct TRACKED {
    static inline std::vector<int> deleted;

    explicit TRACKED(int object_id) : id(object_id) { }
    virtual ~TRACKED() { deleted.push_back(id); }

    int id;
};
