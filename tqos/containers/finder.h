#pragma once
#include <cstdint>

// Searching and sorting are written once, in the array template; the rule
// that decides is a small object with virtual operations, made on the stack
// for one call.

template <typename T>
class FINDER {
public:
    virtual ~FINDER() = default;
    // Whether the element, given by its address in the block, is the one
    // looked for.
    virtual bool matches(const T* element) const = 0;
};

// Matches an element equal to a value of the caller's; the finder refers to
// that value and does not copy it.
template <typename T>
class EQUALITY_FINDER : public FINDER<T> {
public:
    explicit EQUALITY_FINDER(const T& value_sought) : value(&value_sought) { }
    bool matches(const T* element) const override { return *element == *value; }
    const T& get_value() const { return *value; }

private:
    const T* value;
};

class BASE_SORTER {
public:
    virtual ~BASE_SORTER();
    // The untyped comparison the sort calls with two addresses in the block.
    virtual int compare_entry(const void* a, const void* b) = 0;
    // Whether the sort must show every element to the sorter before sorting,
    // so it can compute sort keys once instead of once per comparison.
    virtual bool wants_preparation() const { return false; }
};

template <typename T>
class SORTER : public BASE_SORTER {
public:
    int compare_entry(const void* a, const void* b) override
    {
        return compare(static_cast<const T*>(a), static_cast<const T*>(b));
    }
    // Negative when a sorts before b, 0 when equal, positive after.
    virtual int compare(const T* a, const T* b) = 0;
    virtual void prepare_element(const T& /*element*/) { }
};

template <typename T>
class SIMPLE_SORTER : public SORTER<T> {
public:
    int compare(const T* a, const T* b) override
    {
        if (*a < *b)
            return -1;
        if (*a > *b)
            return 1;
        return 0;
    }
};

// The sorter of the sort in progress; null outside a sort. The C library's
// qsort has no room for a context argument, so sorts cannot nest.
extern BASE_SORTER* current_sorter;
int compare_with_current_sorter(const void* a, const void* b);
