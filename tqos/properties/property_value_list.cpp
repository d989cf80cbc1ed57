/*
 * Keeps properties as an array of pointers to pooled entries, so the array can grow without moving
 * a value that a caller points at. Lookup by id runs through one front-to-back scan, on which
 * replacing, removing and the merges build. Copying and reading fill a separate list and swap it
 * in as the last step, so the old contents stay whole until the new ones are complete. Nested
 * lists make the code recursive, and merges that replace values first ask whether their source
 * lives inside the target.
 */
#include "tqos/properties/property_value_list.h"

#include "tqos/properties/symbol.h"
#include "tqos/properties/typed_list.h"
#include "tqos/system/object_pool.h"
#include "tqos/system/stream.h"

#include <cassert>
#include <new>

// How many entries a read reserves before it has seen them: a count read
// from a stream is not trusted with an allocation of its own.
static constexpr int16_t LARGEST_UNREAD_RESERVE = 64;

static OBJECT_POOL* property_value_pool = nullptr;
static OBJECT_POOL* property_list_pool = nullptr;

// [SECTION] PROPERTY_VALUE and the small classes

OBJECT_POOL& PROPERTY_VALUE::get_pool()
{
    return get_named_pool(property_value_pool, "PROPERTY_VALUE", 1024, int32_t(sizeof(PROPERTY_VALUE)));
}

void* PROPERTY_VALUE::operator new(size_t size)
{
    // The pool's slots are exactly this size, so a larger derived object would run past its slot.
    // The cast below keeps `size` used when asserts are compiled out.
    assert(size == sizeof(PROPERTY_VALUE) && "pooled entries are single PROPERTY_VALUEs");
    (void)size;
    return get_pool().allocate();
}

void PROPERTY_VALUE::operator delete(void* item)
{
    get_pool().free(item);
}

PROPERTY_LIST_VISITOR::~PROPERTY_LIST_VISITOR() = default;

bool IDENTIFIER_FINDER::matches(TYPED_VALUE* const* element) const
{
    // A slot of the searched list may be null, so the pointer is tested before the value is
    // converted.
    return *element && (*element)->as_unsigned_long() == code;
}

// [SECTION] Construction and pooled lists

PROPERTY_VALUE_LIST::PROPERTY_VALUE_LIST(const PROPERTY_VALUE_LIST& other)
{
    copy_from(other);
}

PROPERTY_VALUE_LIST::PROPERTY_VALUE_LIST(PROPERTY_CODE id, const TYPED_VALUE& value)
{
    add(id, value);
}

PROPERTY_VALUE_LIST::~PROPERTY_VALUE_LIST() = default;

OBJECT_POOL& PROPERTY_VALUE_LIST::get_pool()
{
    return get_named_pool(property_list_pool, "PROPERTY_LIST", 30000, int32_t(sizeof(PROPERTY_VALUE_LIST)));
}

PROPERTY_VALUE_LIST* PROPERTY_VALUE_LIST::new_pooled(const PROPERTY_VALUE_LIST& source)
{
    // The slot is raw memory, so the copy is constructed in place; delete_pooled undoes both steps
    // in reverse.
    return ::new (get_pool().allocate()) PROPERTY_VALUE_LIST(source);
}

void PROPERTY_VALUE_LIST::delete_pooled(PROPERTY_VALUE_LIST* list)
{
    if (!list)
        return;
    // The pool takes back only memory, so the destructor is called by hand, and before the slot is
    // freed because it still needs the list's array.
    list->~PROPERTY_VALUE_LIST();
    get_pool().free(list);
}


// [SECTION] Access

PROPERTY_CODE PROPERTY_VALUE_LIST::id_at(int16_t index) const
{
    // A null slot within the count gives the same answer as an index outside it.
    const PROPERTY_VALUE* entry = DEL_STEP_ARRAY::get(index);
    return entry ? entry->id : 0;
}

const TYPED_VALUE& PROPERTY_VALUE_LIST::value_at(int16_t index) const
{
    // The reference points into the entry itself and lasts only as long as that entry does.
    const PROPERTY_VALUE* entry = DEL_STEP_ARRAY::get(index);
    return entry ? entry->value : TYPED_VALUE::shared_null();
}

int16_t PROPERTY_VALUE_LIST::index_of(PROPERTY_CODE id) const
{
    // Null slots are skipped, so callers may dereference data[index] for any result that is not
    // negative.
    for (int16_t i = 0; i < count; ++i)
        if (data[i] && data[i]->id == id)
            return i;
    return -1;
}

const TYPED_VALUE* PROPERTY_VALUE_LIST::find(PROPERTY_CODE id) const
{
    const int16_t index = index_of(id);
    return index < 0 ? nullptr : &data[index]->value;
}

// The pointer stays good while entries are appended, but not after this entry is removed or the
// contents are swapped away.
TYPED_VALUE* PROPERTY_VALUE_LIST::find(PROPERTY_CODE id)
{
    const int16_t index = index_of(id);
    return index < 0 ? nullptr : &data[index]->value;
}

const TYPED_VALUE& PROPERTY_VALUE_LIST::get(PROPERTY_CODE id) const
{
    const TYPED_VALUE* value = find(id);
    return value ? *value : TYPED_VALUE::shared_null();
}

bool PROPERTY_VALUE_LIST::get_bool(PROPERTY_CODE id) const
{
    const TYPED_VALUE* value = find(id);
    // A missing entry and a stored false look alike here; use has() to tell them apart.
    return value && value->as_bool();
}

void* PROPERTY_VALUE_LIST::get_pointer(PROPERTY_CODE id) const
{
    const TYPED_VALUE* value = find(id);
    return value ? value->as_pointer() : nullptr;
}

// [SECTION] Changing

int16_t PROPERTY_VALUE_LIST::add(PROPERTY_CODE id, const TYPED_VALUE& value)
{
    PROPERTY_VALUE* entry = new PROPERTY_VALUE(id, value);
    const int16_t index = DEL_STEP_ARRAY::add(entry);
    // The array owns only what it accepted, so a refused entry goes back to the pool here.
    if (index < 0)
        delete entry;
    return index;
}

void PROPERTY_VALUE_LIST::set(PROPERTY_CODE id, const TYPED_VALUE& value)
{
    // Assigning in place keeps the entry's position and leaves later duplicates alone: in A=1,
    // B=2, A=3, setting A to 9 gives A=9, B=2, A=3.
    if (TYPED_VALUE* found = find(id)) {
        *found = value;
        return;
    }
    add(id, value);
}

// The key is what get_id answers now. If the symbol is given another id later, this entry stays
// under the old one.
void PROPERTY_VALUE_LIST::set_by_symbol(SYMBOL symbol, const TYPED_VALUE& value)
{
    set(symbol.get_id(), value);
}

void PROPERTY_VALUE_LIST::remove(PROPERTY_CODE id)
{
    const int16_t index = index_of(id);
    // Keeping the order lets a later duplicate take over: removing A from A=1, B=2, A=3 leaves
    // B=2, A=3, and find(A) then gives 3.
    if (index >= 0)
        DEL_STEP_ARRAY::remove(index, /*delete_removed=*/true, /*keep_order=*/true);
}

void PROPERTY_VALUE_LIST::copy_from(const PROPERTY_VALUE_LIST& other)
{
    if (&other == this)
        return;
    // Build the copy apart, then take it: the other list may be held inside
    // one of this list's values, which clearing first would destroy.
    PROPERTY_VALUE_LIST copy;
    // An upper bound: null slots of the other list are not copied, so the count may end up lower.
    copy.set_capacity(other.count);
    for (int16_t i = 0; i < other.count; ++i)
        if (const PROPERTY_VALUE* entry = other.data[i])
            copy.add(entry->id, entry->value);
    // The old entries move into `copy` and are destroyed when it goes out of scope, after the last
    // use of `other`.
    swap_contents(copy);
}

PROPERTY_VALUE_LIST& PROPERTY_VALUE_LIST::assign(const PROPERTY_VALUE_LIST& other)
{
    copy_from(other);
    return *this;
}

void PROPERTY_VALUE_LIST::merge(const PROPERTY_VALUE_LIST& other)
{
    // Replacing a value may destroy the other list when it is held inside
    // that value: merge from a copy then.
    if (&other != this && holds_list(&other)) {
        // The copy lies outside this list, so the inner call goes straight to the loop.
        const PROPERTY_VALUE_LIST copy(other);
        merge(copy);
        return;
    }
    // Where the other list repeats an id, its last value wins: A=1, A=2 merged into an empty list
    // leaves the single entry A=2.
    for (int16_t i = 0; i < other.count; ++i)
        if (const PROPERTY_VALUE* entry = other.data[i])
            set(entry->id, entry->value);
}

void PROPERTY_VALUE_LIST::add_missing_from(const PROPERTY_VALUE_LIST& other)
{
    // Only appends, and never from this list (every id of its own is
    // present), so the other list is never disturbed.
    const int16_t n = other.count;
    for (int16_t i = 0; i < n; ++i) {
        const PROPERTY_VALUE* entry = other.data[i];
        // Entries added earlier in this loop count as present, so of A=1, A=2 in the other list
        // only A=1 is taken, unlike in merge.
        if (entry && !has(entry->id))
            add(entry->id, entry->value);
    }
}

static bool is_replaced_whole(PROPERTY_CODE id, const TYPED_LIST* replace_whole)
{
    return replace_whole && !replace_whole->is_empty() && replace_whole->find(IDENTIFIER_FINDER(id)) >= 0;
}

void PROPERTY_VALUE_LIST::deep_merge(const PROPERTY_VALUE_LIST& other, const TYPED_LIST* replace_whole)
{
    // The codes need the same care as the other list, since replacing a value could destroy them
    // too. Both are copied before anything changes; a merge with itself also comes this way.
    if (holds_list(&other) || (replace_whole && holds_list(replace_whole))) {
        const PROPERTY_VALUE_LIST copy(other);
        const TYPED_LIST codes = replace_whole ? *replace_whole : TYPED_LIST();
        deep_merge(copy, replace_whole ? &codes : nullptr);
        return;
    }
    for (int16_t i = 0; i < other.count; ++i) {
        const PROPERTY_VALUE* entry = other.data[i];
        if (!entry)
            continue;
        TYPED_VALUE* found = find(entry->id);
        if (!found) {
            add(entry->id, entry->value);
            continue;
        }
        const bool both_lists = found->type_id() == TYPED_VALUE::TYPE_PROPERTY_LIST
            && entry->value.type_id() == TYPED_VALUE::TYPE_PROPERTY_LIST;
        // With a=1, b=2 nested under s here and b=3 under s in the other list, s becomes a=1, b=3;
        // if s is among the codes to replace whole, it becomes just b=3.
        if (!both_lists || is_replaced_whole(entry->id, replace_whole)) {
            *found = entry->value;
            continue;
        }
        PROPERTY_VALUE_LIST merged(found->as_property_list());
        // The codes are passed down unchanged, so they apply at every depth.
        merged.deep_merge(entry->value.as_property_list(), replace_whole);
        *found = TYPED_VALUE(merged);
    }
}

// [SECTION] Comparison and search

bool PROPERTY_VALUE_LIST::equals(const PROPERTY_VALUE_LIST& other) const
{
    if (count != other.count)
        return false;
    for (int16_t i = 0; i < count; ++i) {
        const PROPERTY_VALUE* entry = data[i];
        if (!entry)
            continue;
        bool matched = false;
        // Looks through the whole other list for each entry, so the work grows with the square of
        // the count; the first match ends the inner scan.
        for (int16_t j = 0; j < other.count && !matched; ++j) {
            const PROPERTY_VALUE* candidate = other.data[j];
            matched = candidate && candidate->id == entry->id && entry->value == candidate->value;
        }
        if (!matched)
            return false;
    }
    return true;
}

void PROPERTY_VALUE_LIST::find_lists_containing(PROPERTY_CODE id, TYPED_LIST& result, bool recurse) const
{
    for (int16_t i = 0; i < count; ++i) {
        const PROPERTY_VALUE* entry = data[i];
        if (!entry)
            continue;
        if (entry->id == id)
            result.add_value(TYPED_VALUE(*this));
        if (!recurse)
            continue;
        // Every level appends to the same `result`, so the matches come out in depth-first order.
        if (entry->value.type_id() == TYPED_VALUE::TYPE_TYPED_LIST)
            entry->value.as_typed_list().find_lists_containing(id, result, /*recurse=*/true);
        else if (entry->value.type_id() == TYPED_VALUE::TYPE_PROPERTY_LIST)
            entry->value.as_property_list().find_lists_containing(id, result, /*recurse=*/true);
    }
}

void PROPERTY_VALUE_LIST::visit_lists_containing(PROPERTY_CODE id, PROPERTY_LIST_VISITOR& visitor, bool recurse)
{
    // The visitor may change this list: the count and each entry are read
    // again after every visit.
    for (int16_t i = 0; i < count; ++i) {
        if (!data[i])
            continue;
        if (data[i]->id == id) {
            visitor.visit(*this);
            // The list object itself must survive the visit, because its count and slots are read
            // again here. `continue` serves both cases: a null slot is passed over, and a shrunken
            // count ends the loop at its own test.
            if (i >= count || !data[i])
                continue;
        }
        if (!recurse)
            continue;
        // Nested lists are owned by the value; the visitor gets them to change
        // in place, as the search hands out the lists themselves.
        TYPED_VALUE& value = data[i]->value;
        if (value.type_id() == TYPED_VALUE::TYPE_TYPED_LIST)
            const_cast<TYPED_LIST&>(value.as_typed_list()).visit_lists_containing(id, visitor, /*recurse=*/true);
        else if (value.type_id() == TYPED_VALUE::TYPE_PROPERTY_LIST)
            const_cast<PROPERTY_VALUE_LIST&>(value.as_property_list()).visit_lists_containing(id, visitor,
                /*recurse=*/true);
    }
}

bool PROPERTY_VALUE_LIST::holds_list(const void* list) const
{
    // Compares addresses, not contents, so an equal copy is not a match. The untyped pointer lets
    // one search serve both property lists and typed lists.
    if (list == this)
        return true;
    for (int16_t i = 0; i < count; ++i) {
        if (!data[i])
            continue;
        const TYPED_VALUE& value = data[i]->value;
        if (value.type_id() == TYPED_VALUE::TYPE_PROPERTY_LIST && value.as_property_list().holds_list(list))
            return true;
        if (value.type_id() == TYPED_VALUE::TYPE_TYPED_LIST && value.as_typed_list().holds_list(list))
            return true;
    }
    return false;
}

// [SECTION] Stream form

bool PROPERTY_VALUE_LIST::write(OUTPUT_STREAM& stream) const
{
    if (!stream.write_unsigned_short(uint16_t(count)))
        return false;
    for (int16_t i = 0; i < count; ++i) {
        const PROPERTY_VALUE* entry = data[i];
        // A null slot still needs its place in the stream, because the count is already written.
        // It goes out as id 0 with the null value and reads back as a real entry.
        const PROPERTY_CODE id = entry ? entry->id : 0;
        const TYPED_VALUE& value = entry ? entry->value : TYPED_VALUE::shared_null();
        if (!stream.write_unsigned_long(id) || !value.write(stream))
            return false;
    }
    return true;
}

bool PROPERTY_VALUE_LIST::read(INPUT_STREAM& stream)
{
    uint16_t announced = 0;
    // The limit must be tested before the cast below: 40000 would turn into -25536 there.
    if (!stream.read_unsigned_short(announced) || announced > 32767)
        return false;
    const int16_t n = int16_t(announced);
    PROPERTY_VALUE_LIST entries;
    // A count of 10 reserves 10, while 20000 reserves 64 and the list grows only as entries really
    // arrive.
    entries.set_capacity(n < LARGEST_UNREAD_RESERVE ? n : LARGEST_UNREAD_RESERVE);
    for (int16_t i = 0; i < n; ++i) {
        PROPERTY_CODE id = 0;
        TYPED_VALUE value;
        // Leaving here destroys just the entries gathered so far; this list has not been touched
        // yet.
        if (!stream.read_unsigned_long(id) || !value.read(stream))
            return false;
        // The result needs no test, since `n` cannot exceed what a list can hold.
        entries.add(id, value);
    }
    swap_contents(entries);
    return true;
}
