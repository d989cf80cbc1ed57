#pragma once
#include "tqos/containers/step_array.h"

#include <cstdint>

// Intrusive reference counting of shared objects (streams, messages,
// resources, saved screen states, menu items). A new object has the count 0;
// the release that takes the count from 1 to 0 deletes it. An object that
// never gets a holder (one on the stack, a member) keeps the count 0 and is
// destroyed by its owner in the ordinary way. One thread: the count is a
// plain integer.
class REFERENCE_COUNTED {
public:
    REFERENCE_COUNTED() = default;
    // A copy is a new object: it starts without holders, whatever the
    // source's count.
    REFERENCE_COUNTED(const REFERENCE_COUNTED&) { }
    REFERENCE_COUNTED& operator=(const REFERENCE_COUNTED&) { return *this; }
    virtual ~REFERENCE_COUNTED();

    void add_reference() { ++reference_count; }

    // Gives up one reference; answers the count left, 0 when the object was
    // deleted (the caller must not touch it then).
    uint32_t release();

    uint32_t get_reference_count() const { return reference_count; }

    // Called once after the count reached 0, before the object is deleted.
    virtual void last_reference_gone();
    // Called at the start of every release, before the count changes; it may
    // itself release other references to this object.
    virtual void about_to_release();

private:
    uint32_t reference_count = 0;
};

// A handle that holds one reference to a T and gives it up when destroyed
// or made to hold another object.
template <typename T>
class REFERENCE_COUNTER {
public:
    REFERENCE_COUNTER() = default;
    REFERENCE_COUNTER(T* object) : held(object) { take(); }
    REFERENCE_COUNTER(const REFERENCE_COUNTER& other) : held(other.held) { take(); }
    template <typename OTHER>
    REFERENCE_COUNTER(const REFERENCE_COUNTER<OTHER>& other) : held(other.get()) { take(); }
    REFERENCE_COUNTER& operator=(const REFERENCE_COUNTER& other) { return assign(other.held); }
    REFERENCE_COUNTER& operator=(T* object) { return assign(object); }
    virtual ~REFERENCE_COUNTER() { drop(); }

    REFERENCE_COUNTER& assign(T* object)
    {
        if (object == held)
            return *this;
        // Take the new reference before dropping the old one: the old object
        // may be the new object's last holder.
        T* previous = held;
        held = object;
        take();
        if (previous)
            counted(previous)->release();
        return *this;
    }

    T* get() const { return held; }
    T* operator->() const { return held; }
    T& operator*() const { return *held; }
    explicit operator bool() const { return held != nullptr; }
    bool is_empty() const { return held == nullptr; }

private:
    static REFERENCE_COUNTED* counted(T* object) { return object; }
    void take()
    {
        if (held)
            counted(held)->add_reference();
    }
    void drop()
    {
        if (held) {
            T* previous = held;
            held = nullptr;
            counted(previous)->release();
        }
    }

    T* held = nullptr;
};

// An owning stepped array in which every element holds one reference:
// dropping an element with the delete flag releases it.
template <typename T, typename INDEX, auto STEP>
class REFERENCE_ARRAY : public DEL_STEP_ARRAY<T*, INDEX, STEP> {
    using BASE = DEL_STEP_ARRAY<T*, INDEX, STEP>;

public:
    ~REFERENCE_ARRAY() override { this->clear(/*delete_elements=*/true, /*free_memory=*/true); }

    INDEX add(T* object) override
    {
        const INDEX index = BASE::add(object);
        if (index != NONE_INDEX<INDEX> && object)
            object->add_reference();
        return index;
    }

    INDEX insert(T* object, INDEX index) override
    {
        const INDEX result = BASE::insert(object, index);
        if (result != NONE_INDEX<INDEX> && object)
            object->add_reference();
        return result;
    }

    // With `delete_replaced` the old element is released; without, its
    // reference passes to the caller. The new reference is taken before the
    // store, since releasing the old element may drop the new object's last
    // other holder, and only when the array keeps it: a refused store leaves
    // the caller's object and its count alone, and a store over itself with
    // `delete_replaced` keeps the reference the slot already holds.
    void set(T* object, INDEX index, bool delete_replaced = true) override
    {
        const bool over_itself = index_in_range(index, this->count) && this->data[index] == object;
        if (object && this->can_set_at(index) && !(over_itself && delete_replaced))
            object->add_reference();
        BASE::set(object, index, delete_replaced);
    }

    // Releases the object the slot holds; the slot keeps its value.
    void delete_element(T** slot) override
    {
        if (*slot)
            static_cast<REFERENCE_COUNTED*>(*slot)->release();
    }
};
