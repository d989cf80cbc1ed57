#pragma once
#include "tqos/containers/container_instances.h"
#include "tqos/containers/finder.h"
#include "tqos/properties/forward.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/forward.h"

#include <cstddef>
#include <cstdint>

// One entry of a property list: a four-character code and its value, which
// the entry owns. Entries come from the "PROPERTY_VALUE" pool (blocks of
// 1024, created on first use) and go back to it when deleted.
class PROPERTY_VALUE {
public:
    PROPERTY_VALUE(PROPERTY_CODE id, const TYPED_VALUE& value) : id(id), value(value) { }

    static OBJECT_POOL& get_pool();
    static void* operator new(size_t size);
    static void operator delete(void* item);
    static void* operator new(size_t, void* place) { return place; }

    PROPERTY_CODE id;
    TYPED_VALUE value;
};

// Receives the lists that visit_lists_containing finds.
class PROPERTY_LIST_VISITOR {
public:
    virtual ~PROPERTY_LIST_VISITOR();
    virtual void visit(PROPERTY_VALUE_LIST& list) = 0;
};

// Matches a value whose as_unsigned_long is the code: how a typed list of
// property codes is searched.
class IDENTIFIER_FINDER : public FINDER<TYPED_VALUE*> {
public:
    explicit IDENTIFIER_FINDER(PROPERTY_CODE code) : code(code) { }
    bool matches(TYPED_VALUE* const* element) const override;

private:
    PROPERTY_CODE code;
};

// Built once, in container_instances.cpp: nearly every file makes a list.
TQ_EXTERN_DEL_STEP_ARRAY(int16_t, 5, PROPERTY_VALUE*);

// PROPERTY_VALUE_LIST: an ordered list of (code, value) entries, the carrier
// of everything exchanged as properties: widget and object state, events,
// the properties of symbols, nested lists, settings, parsed descriptions.
//
// Entries keep their insertion order and ids may repeat (adding and reading
// never look for an existing id); every lookup, replacement and removal by
// id takes the first entry with that id. At most 32767 entries (a 16-bit
// count). Lookups are linear scans from the front: lists are short.
//
// Stream form, in the stream's byte order: a 16-bit count, then per entry
// the 32-bit code and the value's stream form (TYPED_VALUE::write).
class PROPERTY_VALUE_LIST : public DEL_STEP_ARRAY<PROPERTY_VALUE*, int16_t, 5> {
public:
    PROPERTY_VALUE_LIST() = default;
    // A deep copy of every entry, in order.
    PROPERTY_VALUE_LIST(const PROPERTY_VALUE_LIST& other);
    // A list of one entry.
    PROPERTY_VALUE_LIST(PROPERTY_CODE id, const TYPED_VALUE& value);
    PROPERTY_VALUE_LIST& operator=(const PROPERTY_VALUE_LIST& other) { return assign(other); }
    ~PROPERTY_VALUE_LIST() override;

    // [SECTION] Pooled lists
    //
    // The lists owned by type-10 values and by symbols come from the
    // "PROPERTY_LIST" pool (blocks of 30000, created on first use).
    static OBJECT_POOL& get_pool();
    static PROPERTY_VALUE_LIST* new_pooled(const PROPERTY_VALUE_LIST& source);
    // Null does nothing.
    static void delete_pooled(PROPERTY_VALUE_LIST* list);

    // [SECTION] Access by position
    //
    // Outside the count: the container's report ("array access out of
    // bounds"), then 0 or the shared null value.
    PROPERTY_CODE id_at(int16_t index) const;
    const TYPED_VALUE& value_at(int16_t index) const;

    // [SECTION] Access by id (first match)
    const TYPED_VALUE* find(PROPERTY_CODE id) const;
    TYPED_VALUE* find(PROPERTY_CODE id);
    // The shared null value when there is no entry.
    const TYPED_VALUE& get(PROPERTY_CODE id) const;
    bool has(PROPERTY_CODE id) const { return find(id) != nullptr; }
    bool get_bool(PROPERTY_CODE id) const;
    void* get_pointer(PROPERTY_CODE id) const;

    // [SECTION] Changing
    //
    // Appends without looking for the id; the new index, or -1 when the
    // list is full (nothing is kept then).
    int16_t add(PROPERTY_CODE id, const TYPED_VALUE& value);
    // Replaces the value of the first entry with the id, or appends.
    void set(PROPERTY_CODE id, const TYPED_VALUE& value);
    void set_by_symbol(SYMBOL symbol, const TYPED_VALUE& value);
    // The first entry with the id only; later ones stay.
    void remove(PROPERTY_CODE id);
    // Becomes a copy of the other list, sized to its count.
    void copy_from(const PROPERTY_VALUE_LIST& other);
    PROPERTY_VALUE_LIST& assign(const PROPERTY_VALUE_LIST& other);
    // set() of every entry of the other list, in order.
    void merge(const PROPERTY_VALUE_LIST& other);
    // Appends the other list's entries whose ids this list lacks.
    void add_missing_from(const PROPERTY_VALUE_LIST& other);
    // Like merge, but where both sides hold a property list under the same
    // id the nested lists are merged the same way, unless the id is one of
    // `replace_whole`, whose nested lists are replaced whole.
    void deep_merge(const PROPERTY_VALUE_LIST& other, const TYPED_LIST* replace_whole = nullptr);

    // The merges, copies and assignments above are safe when the other list
    // is this list or is held inside one of its values.

    // [SECTION] Comparison and search
    //
    // Equal counts and, for every entry of this list, an entry of the other
    // with its id whose value this entry's value equals (this list's value on
    // the left). The order of entries does not matter.
    bool equals(const PROPERTY_VALUE_LIST& other) const;

    // Collects (as property-list values holding copies) or visits every list,
    // this one and with `recurse` every nested one, that holds an entry with
    // the id; a list is met once per matching entry. Order: for each entry,
    // first the list itself when the entry matches, then the entry's nested
    // lists.
    void find_lists_containing(PROPERTY_CODE id, TYPED_LIST& result, bool recurse) const;
    // The visitor may change the list it is handed.
    void visit_lists_containing(PROPERTY_CODE id, PROPERTY_LIST_VISITOR& visitor, bool recurse);

    // Whether `list` is this list or is held, at any depth, in its values.
    bool holds_list(const void* list) const;

    // [SECTION] Stream form
    [[nodiscard]] bool write(OUTPUT_STREAM& stream) const;
    // Replaces the entries with those read. A count of 32768 or more, or an
    // entry that cannot be read, answers false and leaves the list exactly as
    // it was: nothing the caller had is lost to a bad stream.
    [[nodiscard]] bool read(INPUT_STREAM& stream);

private:
    int16_t index_of(PROPERTY_CODE id) const;
};
