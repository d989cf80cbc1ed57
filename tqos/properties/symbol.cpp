/*
 * Interns names: equal names lead to one shared entry, and a SYMBOL is little more than a pointer
 * to it. Properties hang on the entry, so what is set through one symbol shows in every symbol of
 * that name. The first symbol or acquire creates the table, and the last release or an explicit
 * destroy frees it with all entries. Symbols kept beyond that point hold dangling pointers and
 * must not be used.
 */
#include "tqos/properties/symbol.h"

#include "tqos/properties/four_char_code.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/memory.h"
#include "tqos/text/characters.h"
#include "tqos/text/string.h"

// [SECTION] The table
//
// Separate chaining over a fixed array of buckets sized for the thousands of
// names of skins, widgets, settings and classes. New entries go to the head
// of their chain; nothing is ever removed before the whole table goes.

static constexpr int32_t BUCKET_COUNT = 15393;
static constexpr uint32_t ID_PROPERTY = four_char_code("id  ");
// Ids of unregistered symbols: the serial number with the top bit set.
static constexpr uint32_t UNREGISTERED_ID_BIT = 0x80000000u;

struct SYMBOL_ENTRY {
    STRING name;
    // The name's hash with the top bit cleared.
    uint32_t hash = 0;
    // Counts symbols over the whole run, across tables, so an unregistered
    // symbol's id is never reused.
    uint32_t serial = 0;
    // Owned by the entry and null until the first property is set.
    PROPERTY_VALUE_LIST* properties = nullptr;
    SYMBOL_ENTRY* next = nullptr;
};

struct SYMBOL_TABLE {
    SYMBOL_ENTRY** buckets = nullptr;
    // Also linked into its bucket like other entries, so it is freed with its chain and not
    // separately.
    SYMBOL_ENTRY* null_symbol = nullptr;
};

static SYMBOL_TABLE* symbol_table = nullptr;
// Counts acquires only; a table created by constructing a symbol leaves it at 0.
static int32_t symbol_table_use_count = 0;
static uint32_t symbol_serial = 0;

static SYMBOL_ENTRY* find_or_make_entry(SYMBOL_TABLE& table, const STRING& name)
{
    const uint32_t hash = string_hash(name.get_chars(), name.get_length()) & 0x7FFFFFFFu;
    // A reference to the bucket slot itself, so assigning `head` below links the new entry in.
    // Hashes 5 and 15398 both land in bucket 5, which is why the chain compares hash and name.
    SYMBOL_ENTRY*& head = table.buckets[hash % BUCKET_COUNT];
    for (SYMBOL_ENTRY* entry = head; entry; entry = entry->next)
        if (entry->hash == hash && entry->name == name)
            return entry;
    SYMBOL_ENTRY* entry = new SYMBOL_ENTRY;
    entry->name = name;
    entry->hash = hash;
    entry->serial = ++symbol_serial;
    entry->next = head;
    head = entry;
    return entry;
}

static SYMBOL_TABLE& get_symbol_table()
{
    if (symbol_table)
        return *symbol_table;
    symbol_table = new SYMBOL_TABLE;
    const size_t bytes = sizeof(SYMBOL_ENTRY*) * size_t(BUCKET_COUNT);
    symbol_table->buckets = static_cast<SYMBOL_ENTRY**>(allocate_memory(bytes));
    // Chains end at null, so each bucket must be cleared before the first lookup, which is the one
    // for the null symbol below.
    for (int32_t i = 0; i < BUCKET_COUNT; ++i)
        symbol_table->buckets[i] = nullptr;
    symbol_table->null_symbol = find_or_make_entry(*symbol_table, STRING());
    return *symbol_table;
}

void symbol_table_acquire()
{
    get_symbol_table();
    ++symbol_table_use_count;
}

void symbol_table_release()
{
    // Destroying the table resets the count, so holders that release afterwards end up here and
    // change nothing.
    if (symbol_table_use_count <= 0)
        return;
    if (--symbol_table_use_count == 0)
        symbol_table_destroy();
}

void symbol_table_destroy()
{
    if (!symbol_table)
        return;
    SYMBOL_TABLE* table = symbol_table;
    // Forget the table first: destroying a property may convert a value,
    // which must not find a half-destroyed table.
    symbol_table = nullptr;
    symbol_table_use_count = 0;
    for (int32_t i = 0; i < BUCKET_COUNT; ++i) {
        for (SYMBOL_ENTRY* entry = table->buckets[i]; entry;) {
            // Read before the entry is deleted.
            SYMBOL_ENTRY* next = entry->next;
            PROPERTY_VALUE_LIST::delete_pooled(entry->properties);
            delete entry;
            entry = next;
        }
    }
    release_memory(table->buckets);
    delete table;
}

void clear_symbol_caches()
{
    if (!symbol_table)
        return;
    static constexpr uint32_t PARSED_DESCRIPTION = four_char_code("prop");
    static constexpr uint32_t DESCRIPTION_DOCUMENT = four_char_code("!xml");
    for (int32_t i = 0; i < BUCKET_COUNT; ++i) {
        for (SYMBOL_ENTRY* entry = symbol_table->buckets[i]; entry; entry = entry->next) {
            if (!entry->properties)
                continue;
            // Removing the first match is enough, since set_property replaces a value and never
            // adds a second entry with the same code.
            entry->properties->remove(PARSED_DESCRIPTION);
            entry->properties->remove(DESCRIPTION_DOCUMENT);
        }
    }
}

void visit_symbols_with_properties(void (*visit)(SYMBOL symbol, void* context), void* context)
{
    if (!symbol_table)
        return;
    // The chain is followed after each visit, so the callback may create symbols, which join at
    // the head of a chain, but must not destroy the table.
    for (int32_t i = 0; i < BUCKET_COUNT; ++i)
        for (SYMBOL_ENTRY* entry = symbol_table->buckets[i]; entry; entry = entry->next)
            if (entry->properties && entry->properties->get_count() > 0)
                visit(SYMBOL(entry), context);
}

// [SECTION] SYMBOL

SYMBOL::SYMBOL() : entry(get_symbol_table().null_symbol) { }

SYMBOL::SYMBOL(const STRING& name) : entry(find_or_make_entry(get_symbol_table(), name)) { }

SYMBOL::SYMBOL(const char* name) : SYMBOL(STRING(name)) { }

// Gives the id to the name rather than to this one object: other symbols of the name answer it
// too, and a later registration replaces it.
SYMBOL::SYMBOL(const char* name, uint32_t id) : SYMBOL(STRING(name))
{
    set_property(ID_PROPERTY, TYPED_VALUE(id));
}

const STRING& SYMBOL::name() const
{
    if (!entry)
        return get_empty_string();
    return entry->name;
}

uint32_t SYMBOL::get_id() const
{
    if (!entry)
        return 0;
    // Looked up on each call, so a new id takes effect at once. Without one, serial 5 gives
    // 0x80000005.
    if (const TYPED_VALUE* id = entry->properties ? entry->properties->find(ID_PROPERTY) : nullptr)
        return id->as_unsigned_long();
    return UNREGISTERED_ID_BIT | entry->serial;
}

bool SYMBOL::has_property(PROPERTY_CODE code) const
{
    return entry && entry->properties && entry->properties->has(code);
}

const TYPED_VALUE& SYMBOL::get_property(PROPERTY_CODE code) const
{
    if (!entry || !entry->properties)
        return TYPED_VALUE::shared_null();
    return entry->properties->get(code);
}

void SYMBOL::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    if (!entry)
        return;
    // The pool makes lists only by copying, so an empty one serves as the source.
    if (!entry->properties)
        entry->properties = PROPERTY_VALUE_LIST::new_pooled(PROPERTY_VALUE_LIST());
    entry->properties->set(code, value);
}

const PROPERTY_VALUE_LIST* SYMBOL::get_property_list() const
{
    return entry->properties;
}

// The list stays allocated when its last property goes, which is why visit_symbols_with_properties
// also checks the count.
void SYMBOL::remove_property(PROPERTY_CODE code)
{
    if (entry && entry->properties)
        entry->properties->remove(code);
}
