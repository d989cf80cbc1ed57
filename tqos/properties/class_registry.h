#pragma once
#include "tqos/properties/forward.h"
#include "tqos/properties/symbol.h"
#include "tqos/text/string.h"

#include <cstdint>

// Every class whose objects are made from data (screens, panels, widgets,
// dialogs, attachments, record filters, the filter list, the screen client,
// the record prototypes) has one class-information record. The record
// names the class three ways and is its factory:
//   class id    four-character code ('labl', 'edit', 'ctyp' ...)
//   base kind   the family: 'widg' (screens, panels, widgets, dialogs),
//               'atch' (attachments), 'filt' (record filters), 'flst' (the
//               filter list), 'sccl' (the screen client), 'dbrc' (records)
//   name        "EDIT_BOX"; its lower-case symbol ("edit_box") carries the
//               record as its 'info' property
//
// Registered records form the class registry, searched by class id and base
// kind in registration order (the first registered wins). A record is also
// found through its name's symbol, registered or not. Records are made once
// per class, on first use, and never destroyed.
//
// A compiled class X gets its record from CLASS_INFO_TEMPLATE<X>:
//
//   // label.h
//   static const PERSISTENT_CLASS_INFO& class_info();
//   const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
//
//   // label.cpp
//   const PERSISTENT_CLASS_INFO& LABEL::class_info()
//   {
//       return CLASS_INFO_TEMPLATE<LABEL>::instance(four_char_code("labl"), four_char_code("widg"), "LABEL");
//   }
//
// and registers at start-up with LABEL::class_info().register_class().

class PERSISTENT_CLASS_INFO {
public:
    // Makes the two code texts and the symbol of the lower-case class name,
    // and points that symbol's 'info' at this record: a later record of the
    // same name takes the name over. `class_name` must outlive the record.
    PERSISTENT_CLASS_INFO(uint32_t class_id, uint32_t base_kind, const char* class_name);
    PERSISTENT_CLASS_INFO(const PERSISTENT_CLASS_INFO&) = delete;
    PERSISTENT_CLASS_INFO& operator=(const PERSISTENT_CLASS_INFO&) = delete;
    virtual ~PERSISTENT_CLASS_INFO();

    // A new object of the class, which the caller owns, or null.
    virtual PERSISTENT* create_instance() const = 0;
    // The class's own property words with their codes. Nothing here.
    virtual void register_property_names() const;
    // Nothing here, and nothing in any class of the system.
    virtual void class_hook() const;
    // The records of classes that objects of this class make themselves (a
    // selection list's pop-up). Nothing here.
    virtual void register_nested_classes() const;

    // Adds the record to the registry (unless its id and kind are taken),
    // then runs register_property_names, class_hook and
    // register_nested_classes, in that order, even when it was not added.
    void register_class() const;

    uint32_t get_class_id() const { return class_id; }
    uint32_t get_base_kind() const { return base_kind; }
    // The codes' non-zero bytes, high byte first: 'labl' gives "labl".
    const STRING& get_class_id_text() const { return class_id_text; }
    const STRING& get_base_kind_text() const { return base_kind_text; }
    // The symbol of the class name in lower case ("EDIT_BOX" gives edit_box).
    SYMBOL get_name_symbol() const { return name_symbol; }
    // The name as the class gave it.
    const char* get_class_name() const { return class_name; }

private:
    uint32_t class_id;
    uint32_t base_kind;
    STRING class_id_text;
    STRING base_kind_text;
    SYMBOL name_symbol;
    const char* class_name;
};

// The record of a compiled class: makes objects with the class's default
// constructor. When the class declares
//   static void register_property_names();
//   static void register_nested_classes();
// the record's operations of those names call them. They are found by
// ordinary name lookup, so a class inherits its base's; a class that must
// not repeat its base's registrations declares its own.
template <typename CLASS>
class CLASS_INFO_TEMPLATE final : public PERSISTENT_CLASS_INFO {
public:
    // The one record of the class, built by the first call; later calls
    // answer it whatever they pass.
    static const CLASS_INFO_TEMPLATE& instance(uint32_t class_id, uint32_t base_kind, const char* class_name)
    {
        static const CLASS_INFO_TEMPLATE* record = new CLASS_INFO_TEMPLATE(class_id, base_kind, class_name);
        return *record;
    }

    PERSISTENT* create_instance() const override { return new CLASS; }

    void register_property_names() const override
    {
        if constexpr (requires { CLASS::register_property_names(); })
            CLASS::register_property_names();
    }

    void register_nested_classes() const override
    {
        if constexpr (requires { CLASS::register_nested_classes(); })
            CLASS::register_nested_classes();
    }

private:
    CLASS_INFO_TEMPLATE(uint32_t class_id, uint32_t base_kind, const char* class_name)
        : PERSISTENT_CLASS_INFO(class_id, base_kind, class_name)
    {
    }
};

// A class defined by data: an existing class plus default properties that
// every new object receives (a skin's "class" element). Its objects come
// from the base record; defaults apply to PERSISTENT_PROPERTIED objects.
class PERSISTENT_SUBCLASS_INFO final : public PERSISTENT_CLASS_INFO {
public:
    // Copies the name and the defaults.
    PERSISTENT_SUBCLASS_INFO(uint32_t class_id, uint32_t base_kind, const STRING& class_name,
        const PERSISTENT_CLASS_INFO* base, const PROPERTY_VALUE_LIST& defaults);
    ~PERSISTENT_SUBCLASS_INFO() override;

    // The base record's object, with the defaults applied.
    PERSISTENT* create_instance() const override;
    // The base record's.
    void register_property_names() const override;
    void class_hook() const override;
    void register_nested_classes() const override;

    // Redefines the class.
    void set_definition(const PERSISTENT_CLASS_INFO* new_base, const PROPERTY_VALUE_LIST& new_defaults);
    const PERSISTENT_CLASS_INFO* get_base() const { return base; }
    const PROPERTY_VALUE_LIST& get_defaults() const { return *defaults; }
    // Whether `record` is this class or one of the bases it is made from.
    bool is_made_from(const PERSISTENT_CLASS_INFO* record) const;

private:
    const PERSISTENT_CLASS_INFO* base;
    PROPERTY_VALUE_LIST* defaults;
    char* owned_name;
};

// [SECTION] The registry

// Adds the record unless one with the same class id and base kind is
// registered already; answers the index of the record found or added. The
// first registration makes the registry.
int32_t register_class_in_registry(const PERSISTENT_CLASS_INFO* info);
// The first registered record with both codes, or null (also while there is
// no registry).
const PERSISTENT_CLASS_INFO* find_class_info_by_id(uint32_t class_id, uint32_t base_kind);
// The record the symbol names through its 'info', or null; null while there
// is no registry.
const PERSISTENT_CLASS_INFO* find_class_info_by_name(SYMBOL class_name);
// A record named by a value: a pointer value is the record itself; a symbol
// is looked up by name; a text is looked up by name in any letter case
// ("LABEL", "label") and otherwise read as a class id ("labl", "0x6c61626c")
// and looked up with the base kind; any other value is read as a class id.
const PERSISTENT_CLASS_INFO* find_class_info(const TYPED_VALUE& which, uint32_t base_kind);

// The record's new object, or null (also for a null record).
PERSISTENT* create_from_class_info(const PERSISTENT_CLASS_INFO* info);
// A new object of a class whose objects are PERSISTENT_PROPERTIED (widgets,
// attachments, filters, records) with the properties applied. Null for a
// null record, no object, or an object of another kind (deleted).
PERSISTENT_PROPERTIED* create_object_from_class(const PERSISTENT_CLASS_INFO* info,
    const PROPERTY_VALUE_LIST& properties);

// Defines or redefines, from data, the class named by the definition's
// 'clas' as the class named by its 'prnt' (names in any letter case) with
// the definition's other entries ('id  ' aside) as its defaults. A new class
// takes the id of its name's symbol and the base kind of its parent. Nothing
// happens without a registry, when the parent is not registered, when the
// name is a compiled class's, or when the parent is made from the class
// being redefined (its objects could never be made).
void define_subclass(const PROPERTY_VALUE_LIST& definition);

// The registry in order, for writing it out; 0 and null without registry.
int32_t class_registry_count();
const PERSISTENT_CLASS_INFO* class_registry_get(int32_t index);

// Forgets the registry (not the records); the kernel's shut-down calls it.
void delete_class_registry();
