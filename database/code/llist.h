#pragma once
#include "tqos/system/error_report.h"

#include <cstdint>

// LLIST: a small doubly linked list that owns its items, with an 8-bit
// count (so at most 255 items) and a cursor for walks that may remove the
// node they stand on. A person keeps its contract offers and its plain
// values in one.
template <typename T>
class LLIST {
public:
    // The count is a byte in the files.
    static constexpr int32_t MAXIMUM_COUNT = 255;

    struct NODE {
        T* item = nullptr;
        NODE* next = nullptr;
        NODE* previous = nullptr;
    };

    LLIST() = default;
    // A list whose owner stores its count as a signed byte passes 127.
    explicit LLIST(int32_t limit) : limit(limit < MAXIMUM_COUNT ? limit : MAXIMUM_COUNT) { }
    LLIST(const LLIST&) = delete;
    LLIST& operator=(const LLIST&) = delete;
    ~LLIST() { clear(); }

    int32_t get_count() const { return count; }
    int32_t get_limit() const { return limit; }
    NODE* get_first() const { return first; }
    NODE* get_last() const { return last; }

    // Takes the item (the list owns it afterwards) and answers it. A full
    // list refuses it with a warning, deletes it and answers null.
    T* append(T* item)
    {
        if (!item)
            return nullptr;
        if (count >= limit) {
            report_error_text(/*warning=*/true, "List is full: the entry was not added.", 0);
            delete item;
            return nullptr;
        }
        NODE* node = new NODE;
        node->item = item;
        link_last(node);
        return item;
    }
    // A copy of the value in storage of its own.
    T* append_copy(const T& value) { return append(new T(value)); }

    // Moves every node of the other list to the end of this one, in order
    // (as far as this list has room; the rest stay in the other list).
    // True.
    bool append_all(LLIST& other)
    {
        if (&other == this)
            return true;
        while (other.first && count < limit) {
            NODE* node = other.first;
            other.unlink(node);
            link_last(node);
        }
        if (other.first)
            report_error_text(/*warning=*/true, "List is full: entries were not moved.", 0);
        return true;
    }

    // Unlinks the first node whose item the predicate accepts, deletes the
    // item and the node; true when one was found.
    template <typename PREDICATE>
    bool remove_matching(PREDICATE accepts)
    {
        for (NODE* node = first; node; node = node->next) {
            if (accepts(*node->item)) {
                unlink(node);
                delete node->item;
                delete node;
                return true;
            }
        }
        return false;
    }

    // Deletes every item and node.
    void clear()
    {
        while (first) {
            NODE* node = first;
            unlink(node);
            delete node->item;
            delete node;
        }
    }

    // A walk: the cursor holds the next node to visit, so a walk may
    // remove the item it was just given; removing the node the cursor
    // holds moves the cursor to that node's successor. Null at the end.
    T* start_walk()
    {
        cursor = first;
        return next_in_walk();
    }
    T* next_in_walk()
    {
        NODE* node = cursor;
        if (!node)
            return nullptr;
        cursor = node->next;
        return node->item;
    }

private:
    // Puts a node that is in no list at the end of this one.
    void link_last(NODE* node)
    {
        node->previous = last;
        node->next = nullptr;
        if (last)
            last->next = node;
        else
            first = node;
        last = node;
        ++count;
    }
    void unlink(NODE* node)
    {
        if (cursor == node)
            cursor = node->next;
        if (node->previous)
            node->previous->next = node->next;
        else
            first = node->next;
        if (node->next)
            node->next->previous = node->previous;
        else
            last = node->previous;
        node->next = node->previous = nullptr;
        --count;
    }

    int32_t limit = MAXIMUM_COUNT;
    int32_t count = 0;
    NODE* first = nullptr;
    NODE* last = nullptr;
    NODE* cursor = nullptr;
};

// LAZY_LLIST: an LLIST made on first use. Most persons hold no values and
// no offers, and an empty list costs four words in every one of them; this
// costs one. Reads of a list never made see an empty list.
template <typename T, int32_t LIMIT = LLIST<T>::MAXIMUM_COUNT>
class LAZY_LLIST {
public:
    using NODE = typename LLIST<T>::NODE;

    LAZY_LLIST() = default;
    LAZY_LLIST(const LAZY_LLIST&) = delete;
    LAZY_LLIST& operator=(const LAZY_LLIST&) = delete;
    ~LAZY_LLIST() { delete list; }

    int32_t get_count() const { return list ? list->get_count() : 0; }
    NODE* get_first() const { return list ? list->get_first() : nullptr; }

    // The list, made now when it was not yet.
    LLIST<T>& get_list()
    {
        if (!list)
            list = new LLIST<T>(LIMIT);
        return *list;
    }

    T* append(T* item) { return get_list().append(item); }
    T* append_copy(const T& value) { return get_list().append_copy(value); }
    bool append_all(LAZY_LLIST& other)
    {
        if (&other == this || !other.list || other.list->get_count() == 0)
            return true;
        return get_list().append_all(*other.list);
    }
    template <typename PREDICATE>
    bool remove_matching(PREDICATE accepts)
    {
        return list && list->remove_matching(accepts);
    }

private:
    LLIST<T>* list = nullptr;
};
