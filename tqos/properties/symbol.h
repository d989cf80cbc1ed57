#pragma once
#include "tqos/properties/forward.h"
#include "tqos/text/forward.h"

#include <cstdint>

// SYMBOL: an interned name. One table maps every distinct text to one entry
// for the whole run, so names compare by handle: one pointer comparison.
// Texts are not folded: "Button" and "button" are two symbols.
//
// A symbol may carry a small property list of its own; that is how meaning
// is attached to names:
//   'id  '  unsigned long  the four-character code registered for the name
//   'info'  pointer        the class registered under the lower-case class name
//   'colr'  colour         a named colour of the skin
//   'floc'  folder         a named folder location
//
// The null symbol is the symbol of the empty name, what a default SYMBOL
// holds and what values that are neither strings nor symbols convert to.
//
// Entries live until the table is destroyed at the end of the run (see
// symbol_table_destroy); a handle must not be used after that.
class SYMBOL {
public:
    // The null symbol.
    SYMBOL();
    // The symbol of the text, made when it does not exist yet. An 8-bit
    // text is widened byte for byte.
    explicit SYMBOL(const STRING& name);
    explicit SYMBOL(const char* name);
    // The symbol of the text with its 'id  ' property set to the code;
    // registering a name twice keeps the last code.
    SYMBOL(const char* name, uint32_t id);
    // The symbol behind a handle kept elsewhere (a type-14 value's word).
    explicit SYMBOL(SYMBOL_ENTRY* entry) : entry(entry) { }

    // The name, unchanged; empty for the null symbol.
    const STRING& name() const;

    // The registered code ('id  ') when there is one; otherwise a number
    // unique to this symbol for this run, which is never written to a file.
    // Such numbers have the top bit set, which no code made of printable
    // characters has.
    uint32_t get_id() const;

    bool has_property(PROPERTY_CODE code) const;
    // The shared null value when the symbol has no such property.
    const TYPED_VALUE& get_property(PROPERTY_CODE code) const;
    // Makes the symbol's list (from the "PROPERTY_LIST" pool) on first use.
    void set_property(PROPERTY_CODE code, const TYPED_VALUE& value);
    void remove_property(PROPERTY_CODE code);
    // The symbol's whole list, or null when it has none.
    const PROPERTY_VALUE_LIST* get_property_list() const;

    SYMBOL_ENTRY* get_entry() const { return entry; }
    bool is_null() const { return *this == SYMBOL(); }

    bool operator==(const SYMBOL&) const = default;

private:
    SYMBOL_ENTRY* entry;
};

// The table's use count. Parts of the system that make symbols while
// starting acquire the table first and release it at exit; the first
// acquisition makes the table, and the release that brings the count to 0
// destroys it. A symbol made without an acquisition makes the table too.
void symbol_table_acquire();
void symbol_table_release();
// Destroys the table now, with every entry and its properties; the final
// shut-down calls it. Nothing happens when there is no table. Every handle
// made before is invalid afterwards; a later symbol makes a new table.
void symbol_table_destroy();

// Removes the parsed description ('prop') and the description document
// ('!xml') that symbols cache for the files they name, so that every
// description is parsed again: a change of language changes the texts they
// were parsed with. The symbols and their other properties stay.
void clear_symbol_caches();

// Calls `visit` with every symbol that holds properties, in table order:
// bucket by bucket, each chain from its head. The visitor may change the
// symbol's properties but must not make new symbols.
void visit_symbols_with_properties(void (*visit)(SYMBOL symbol, void* context), void* context);
