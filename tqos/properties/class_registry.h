#pragma once
#include "tqos/properties/forward.h"
#include "tqos/properties/symbol.h"
#include "tqos/text/string.h"

#include <cstdint>

// FIXME: the least of the class registry that persistent objects need: the
// class-information record with its names and factory, and registration
// and lookup by class id and base kind. Lookup by name or typed value,
// CLASS_INFO_TEMPLATE, the registration operations (property names, hook,
// nested classes), data-defined classes and the registry walk come with the
// registry itself.

// The record of one class whose objects are made from data: it names the
// class three ways and is its factory. The base kinds are 'widg' (screens,
// panels, widgets, dialogs), 'atch' (attachments), 'filt' (record filters),
// 'flst' (the filter list), 'sccl' (the screen client) and 'dbrc' (database
// records). Records are made once per class and never destroyed.
class PERSISTENT_CLASS_INFO {
public:
    // Makes the two code texts and the symbol of the lower-case class name,
    // and points that symbol's 'info' property at this record (a later
    // record of the same name takes the name over).
    PERSISTENT_CLASS_INFO(uint32_t class_id, uint32_t base_kind, const char* class_name);
    PERSISTENT_CLASS_INFO(const PERSISTENT_CLASS_INFO&) = delete;
    PERSISTENT_CLASS_INFO& operator=(const PERSISTENT_CLASS_INFO&) = delete;
    virtual ~PERSISTENT_CLASS_INFO();

    // A new object of the class, or null.
    virtual PERSISTENT* create_instance() const = 0;

    uint32_t get_class_id() const { return class_id; }
    uint32_t get_base_kind() const { return base_kind; }
    // The codes' non-zero bytes, high byte first: 'labl' gives "labl".
    const STRING& get_class_id_text() const { return class_id_text; }
    const STRING& get_base_kind_text() const { return base_kind_text; }
    // The symbol of the class name in lower case ("EDIT_BOX" gives edit_box).
    SYMBOL get_name_symbol() const { return name_symbol; }
    const char* get_class_name() const { return class_name; }

private:
    uint32_t class_id;
    uint32_t base_kind;
    STRING class_id_text;
    STRING base_kind_text;
    SYMBOL name_symbol;
    const char* class_name;
};

// Adds the record unless one with the same class id and base kind is
// registered already; answers the index of the record found or added.
int32_t register_class_in_registry(const PERSISTENT_CLASS_INFO* info);
// The first registered record with both codes, or null (also before any
// registration).
const PERSISTENT_CLASS_INFO* find_class_info_by_id(uint32_t class_id, uint32_t base_kind);
// Forgets the registry (not the records).
void delete_class_registry();
