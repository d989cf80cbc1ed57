#pragma once
#include "tqos/properties/forward.h"
#include "tqos/system/stream.h"
#include "tqos/text/forward.h"

#include <cstdint>

// The interfaces through which objects are streamed and driven one property
// at a time. WRITEABLE, READABLE and STREAMABLE are the byte streams' own
// (stream.h); this layer adds:
//   PROPERTIED              state read and changed by four-character code
//   PERSISTENT              a STREAMABLE that knows its registered class
//   PERSISTENT_PROPERTIED   both, streamed as the property list of the
//                           properties its 'pspr' names
// Widgets, screens, panels, attachments, filters and database records
// stream themselves as PERSISTENT_PROPERTIED unless they override it.

class PROPERTIED {
public:
    virtual ~PROPERTIED();

    // Whether the object knows the property; when it does, `value` holds it.
    virtual bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const = 0;
    // Whether the object took the value.
    virtual bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) = 0;

    // set_property for every entry, in the list's order; refusals are
    // ignored. Answers true.
    bool apply_properties(const PROPERTY_VALUE_LIST& list);
    bool has_property(PROPERTY_CODE code) const;
    // False also when the object does not know the property.
    bool get_bool_property(PROPERTY_CODE code) const;
    // For every code of the list, in order, the object's value stored in
    // `output` under the code, a property the object does not know as the
    // null value. Answers true.
    bool get_properties(PROPERTY_VALUE_LIST& output, const TYPED_LIST& codes) const;
    // get_properties with the codes the object names in its 'pspr'; false,
    // with `output` unchanged, when it names none.
    bool get_persistent_properties(PROPERTY_VALUE_LIST& output) const;
};

// A STREAMABLE that knows its class, so it can be written with its class
// code and made again from it (write_persistent_object). Everything but the
// class information itself is taken from the class information.
class PERSISTENT : public STREAMABLE {
public:
    ~PERSISTENT() override;

    // Every registered class answers its own record; a class that does not
    // override it answers the record of its nearest base that does.
    virtual const PERSISTENT_CLASS_INFO& get_class_info() const = 0;

    virtual uint32_t class_id() const;
    virtual uint32_t base_kind() const;
    virtual const STRING& class_id_text() const;
    virtual const STRING& base_kind_text() const;
    // The registered class name in lower case.
    virtual const STRING& class_name() const;
    // The class name, a blank and the object's address in hexadecimal (at
    // least eight digits) in parentheses: "action_button (7f3a0c001230)".
    virtual STRING debug_name() const;
};

// Streamed as exactly the property-list stream form of its persistent
// properties, in 'pspr' order. An object without 'pspr' writes an empty list.
class PERSISTENT_PROPERTIED : public PROPERTIED, public PERSISTENT {
public:
    ~PERSISTENT_PROPERTIED() override;

    bool write(OUTPUT_STREAM& stream) const override;
    // Reads the whole list first and applies it only when it was read
    // completely: a stream that ends inside the list leaves the object
    // unchanged. Properties the object refuses are skipped.
    bool read(INPUT_STREAM& stream) override;
};

// The persistent object stream form: the 32-bit class id, the 32-bit base
// kind, then the object's own stream form. An object (or null) whose class
// is not registered is written as 'NULL' twice with nothing after.
[[nodiscard]] bool write_persistent_object(const PERSISTENT* object, OUTPUT_STREAM& stream);
// A new object, which the caller owns, or null: when a word cannot be read,
// the class is not registered (then the stream is left after the two words,
// since a body of unknown form cannot be skipped), the class makes no
// object, or the object cannot read itself (it is deleted).
PERSISTENT* read_persistent_object(INPUT_STREAM& stream);
