#pragma once
#include "tqos/containers/array.h"

// Owning arrays: arrays of pointers to objects the array is responsible for.
// Removing, replacing or clearing with the delete flag deletes the objects,
// and destroying the array deletes every object it still holds. How an
// element dies is the virtual `delete_element`, so each owning template
// decides; it receives the slot, not the element, so it can clear it.
//
// Null elements are allowed and skipped by every deletion.

template <typename T, typename INDEX>
class BASE_DEL_ARRAY : public ARRAY<T, INDEX> {
    static_assert(std::is_pointer_v<T>, "owning arrays hold pointers");

public:
    void set(T element, INDEX index, bool delete_replaced = true) override
    {
        if (delete_replaced && index_in_range(index, this->count)) {
            if (this->data[index] == element)
                return; // deleting it would leave the slot dangling
            delete_element(&this->data[index]);
        }
        ARRAY<T, INDEX>::set(element, index, /*delete_replaced=*/false);
    }

    void remove(INDEX index, bool delete_removed = true, bool keep_order = true) override
    {
        if (!index_in_range(index, this->count)) {
            report_array_access_out_of_bounds();
            return;
        }
        if (delete_removed)
            delete_element(&this->data[index]);
        this->remove_checked(index, keep_order);
    }

    void remove_range(INDEX from, INDEX to, bool delete_removed = true) override
    {
        if (!this->check_range_arguments(from, to))
            return;
        if (delete_removed)
            for (int64_t i = from; i <= int64_t(to); ++i)
                delete_element(&this->data[i]);
        this->close_range_gap(from, to);
    }

    void clear(bool delete_elements = true, bool free_memory = true) override
    {
        if (delete_elements && this->data) {
            // The count is read again after each element: deleting one may
            // change the list.
            for (int64_t i = 0; i < int64_t(this->count); ++i) {
                delete_element(&this->data[i]);
                this->data[i] = nullptr;
            }
        }
        ARRAY<T, INDEX>::clear(/*delete_elements=*/false, free_memory);
    }

    void delete_element_at(INDEX index) override
    {
        if (!index_in_range(index, this->count)) {
            report_array_access_out_of_bounds();
            return;
        }
        delete_element(&this->data[index]);
    }

    virtual void delete_element(T* slot) = 0;
};

// Deletes its elements with `delete`; the slot of a deleted element is left
// null, so `delete_element_at` leaves nothing dangling behind.
template <typename T, typename INDEX>
class DEL_ARRAY : public BASE_DEL_ARRAY<T, INDEX> {
public:
    ~DEL_ARRAY() override { this->clear(/*delete_elements=*/true, /*free_memory=*/true); }

    void delete_element(T* slot) override
    {
        delete *slot;
        *slot = nullptr;
    }
};
