#pragma once
#include "tqos/containers/array.h"

// A loop array keeps the N most recent elements of a rolling history in a
// ring of fixed size: adding to a full ring drops the oldest element, and
// the elements are always seen oldest first (logical index 0). The block is
// allocated once, at N elements, on the first add and never resized.
//
// A history is written as its count and its elements oldest first, and read
// back by adding them in the same order.
template <typename T, typename INDEX, auto N>
class LOOP_ARRAY : public ARRAY<T, INDEX> {
    static_assert(N > 0, "a ring holds at least one element");
    static_assert(2 * int64_t(N) - 2 <= largest_count<INDEX>(), "ring positions must fit the index type");

public:
    ~LOOP_ARRAY() override
    {
        release_memory(this->data);
        this->data = nullptr;
        this->count = 0;
        start = 0;
    }

    // Appends as the newest element, dropping the oldest from a full ring;
    // answers the position in the block where the element went.
    INDEX add(T element) override
    {
        if (!this->data)
            this->data = static_cast<T*>(realloc_with_retry(nullptr, size_t(N) * sizeof(T)));
        if (this->count == N) {
            start = wrap(int64_t(start) + 1);
            this->count = INDEX(N - 1);
        }
        const INDEX p = position(this->count);
        this->data[p] = element;
        this->count = INDEX(this->count + 1);
        return p;
    }

    // A ring has no positions to insert at or to set.
    INDEX insert(T, INDEX) override { return 0; }
    void set(T, INDEX, bool = true) override { }
    void remove_range(INDEX, INDEX, bool = true) override { }

    // Removes logical element `index`, always keeping the order of the rest.
    void remove(INDEX index, bool = true, bool = true) override
    {
        if (!index_in_range(index, this->count)) {
            report_array_access_out_of_bounds();
            return;
        }
        for (int64_t j = index; j + 1 < int64_t(this->count); ++j)
            this->data[position(INDEX(j))] = this->data[position(INDEX(j + 1))];
        this->count = INDEX(this->count - 1);
    }

    void clear(bool = true, bool free_memory = true) override
    {
        if (free_memory && this->data) {
            release_memory(this->data);
            this->data = nullptr;
        }
        this->count = 0;
        start = 0;
    }

    T* get_pointer(INDEX index) override
    {
        return index_in_range(index, this->count) ? &this->data[position(index)] : nullptr;
    }

    T& element(INDEX index) override
    {
        if (index_in_range(index, this->count))
            return this->data[position(index)];
        report_array_access_out_of_bounds();
        static T dummy {};
        return dummy;
    }

    const T& element(INDEX index) const override
    {
        if (index_in_range(index, this->count))
            return this->data[position(index)];
        report_array_access_out_of_bounds();
        static const T dummy {};
        return dummy;
    }

    T get(INDEX index) const override
    {
        if (index_in_range(index, this->count))
            return this->data[position(index)];
        report_array_access_out_of_bounds();
        return this->zero_element();
    }

    void delete_element_at(INDEX) override { }

    INDEX get_start() const { return start; }

protected:
    // The block position of logical index i.
    INDEX position(INDEX logical) const { return wrap(int64_t(start) + int64_t(logical)); }
    static INDEX wrap(int64_t p) { return INDEX(p >= int64_t(N) ? p - int64_t(N) : p); }

    INDEX start = 0;
};

template <typename T, typename INDEX, auto N>
class BASE_DEL_LOOP_ARRAY : public LOOP_ARRAY<T, INDEX, N> {
    static_assert(std::is_pointer_v<T>, "owning arrays hold pointers");
    using LOOP = LOOP_ARRAY<T, INDEX, N>;

public:
    // On a full ring the oldest element is deleted before its slot is reused.
    INDEX add(T element) override
    {
        if (this->count == N && this->data[this->start])
            delete_element(&this->data[this->start]);
        return LOOP::add(element);
    }

    void remove(INDEX index, bool delete_removed = true, bool keep_order = true) override
    {
        if (delete_removed && index_in_range(index, this->count) && this->data[this->position(index)])
            delete_element(&this->data[this->position(index)]);
        LOOP::remove(index, /*delete_removed=*/false, keep_order);
    }

    // Deletes oldest first.
    void clear(bool delete_elements = true, bool free_memory = true) override
    {
        if (delete_elements)
            for (int64_t j = 0; j < int64_t(this->count); ++j)
                if (T* slot = &this->data[this->position(INDEX(j))]; *slot)
                    delete_element(slot);
        LOOP::clear(/*delete_elements=*/false, free_memory);
    }

    virtual void delete_element(T* slot) = 0;
};

template <typename T, typename INDEX, auto N>
class DEL_LOOP_ARRAY : public BASE_DEL_LOOP_ARRAY<T, INDEX, N> {
public:
    ~DEL_LOOP_ARRAY() override { this->clear(/*delete_elements=*/true, /*free_memory=*/true); }

    void delete_element(T* slot) override { delete *slot; }
};
