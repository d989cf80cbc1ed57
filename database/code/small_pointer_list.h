#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>

// SMALL_POINTER_LIST: a list of pointers that holds its first pointer in
// place and takes heap storage only from the second on. Nearly every
// person holds one contract, and a vector would take a heap block for that
// one pointer in each of them. The list does not own what it points to.
// The part of the vector interface the persons use, with the same meaning.
template <typename T>
class SMALL_POINTER_LIST {
public:
    SMALL_POINTER_LIST() = default;
    SMALL_POINTER_LIST(const SMALL_POINTER_LIST&) = delete;
    SMALL_POINTER_LIST& operator=(const SMALL_POINTER_LIST&) = delete;
    SMALL_POINTER_LIST(SMALL_POINTER_LIST&& other) noexcept { take(other); }
    SMALL_POINTER_LIST& operator=(SMALL_POINTER_LIST&& other) noexcept
    {
        if (&other != this) {
            release();
            take(other);
        }
        return *this;
    }
    ~SMALL_POINTER_LIST() { release(); }

    size_t size() const { return count; }
    bool empty() const { return count == 0; }
    T* operator[](size_t index) const { return data()[index]; }
    T*& operator[](size_t index) { return data()[index]; }

    T** begin() { return data(); }
    T** end() { return data() + count; }
    T* const* begin() const { return data(); }
    T* const* end() const { return data() + count; }

    void push_back(T* item)
    {
        if (count == capacity)
            grow();
        data()[count++] = item;
    }
    // Keeps the order of the rest; the position after the removed one.
    T** erase(T** position)
    {
        T** items = data();
        for (T** at = position; at + 1 < items + count; ++at)
            *at = *(at + 1);
        --count;
        return position;
    }
    // Empties the list and gives back its heap storage.
    void clear() { release(); }

private:
    T** data() { return capacity == 1 ? &single : many; }
    T* const* data() const { return capacity == 1 ? &single : many; }

    void grow()
    {
        const uint32_t new_capacity = capacity == 1 ? 4 : capacity * 2;
        T** items = new T*[new_capacity];
        for (uint32_t i = 0; i < count; ++i)
            items[i] = data()[i];
        if (capacity > 1)
            delete[] many;
        many = items;
        capacity = new_capacity;
    }
    void release()
    {
        if (capacity > 1)
            delete[] many;
        single = nullptr;
        count = 0;
        capacity = 1;
    }
    void take(SMALL_POINTER_LIST& other)
    {
        count = std::exchange(other.count, 0);
        capacity = std::exchange(other.capacity, 1);
        if (capacity == 1)
            single = std::exchange(other.single, nullptr);
        else
            many = std::exchange(other.many, nullptr);
        other.single = nullptr;
    }

    // `single` while the capacity is 1, else `many`.
    union {
        T* single = nullptr;
        T** many;
    };
    uint32_t count = 0;
    uint32_t capacity = 1;
};
