#pragma once
#include "database/code/database_record.h"
#include "database/code/record_types.h"
#include "database/code/records/stored_fields.h"

#include <cstdint>

// Whether a listed record's write starts with its class byte.
enum class CLASS_BYTE_RULE : uint8_t {
    // As the caller asks: the loader's tables ask for it, a class writing
    // its base's part does not.
    AS_ASKED,
    // Always: no class derives from the record, so its byte (0, its
    // table's own) stands before every record of its table whoever asks.
    ALWAYS_WRITTEN,
    // Never: the record's part follows its owner's class byte and fields.
    ALWAYS_OMITTED,
};

// A record whose stored body is its own field list (RECORD::transfer_fields,
// in file order) followed by BASE's part, and nothing more: its read and
// write are those of read_listed_record / write_listed_record, with the
// class byte as BYTE_RULE says. What the class declares settles the rest,
// BASE's answer standing where it declares nothing:
// - RECORD_TYPE, its record type, and KIND_NAME, its kind in messages;
// - CLASS_BYTE, the class byte it writes (0 otherwise; a derived class
//   writing a byte of its own declares its own or writes for itself);
// - `bool start_reading(const RECORD_READER&)`, run before a read takes a
//   byte; false stops the read (a record that needs the database while
//   reading refuses a reader without one);
// - `void finish_reading(const RECORD_READER&)`, run once the whole record
//   is read, its base's part too: values mended or derived from what was
//   read (a listed class deriving from the record inherits it, so it would
//   run once more after the derived read);
// - NAME_TEXT_RENDERED true: its name text is what it renders for the
//   option, whatever gender that answers (such a class renders for itself,
//   as the base's render asks for the name text).
//
// The lists are defined in the records' .cpp files, so each record's .cpp
// instantiates its LISTED_RECORD once (`template class ...`, after the
// list) and its header declares that instantiation `extern`; the members
// are defined outside the class, so a caller elsewhere calls that one
// instantiation.
template <typename RECORD, typename BASE = DATABASE_RECORD, CLASS_BYTE_RULE BYTE_RULE = CLASS_BYTE_RULE::AS_ASKED>
class LISTED_RECORD : public BASE {
public:
    using BASE::BASE;

    int32_t get_record_type() const override;
    bool read_from_database(RECORD_READER& reader, RECORD_PARTS parts) override;
    bool write_to_database(RECORD_WRITER& writer, CLASS_BYTE_USE class_byte) const override;
    const char* get_kind_name() const override;
    bool get_name_text(STRING& out, const char* option) const override;
};

template <typename RECORD, typename BASE, CLASS_BYTE_RULE BYTE_RULE>
int32_t LISTED_RECORD<RECORD, BASE, BYTE_RULE>::get_record_type() const
{
    if constexpr (requires { RECORD::RECORD_TYPE; })
        return RECORD::RECORD_TYPE;
    else
        return BASE::get_record_type();
}

template <typename RECORD, typename BASE, CLASS_BYTE_RULE BYTE_RULE>
bool LISTED_RECORD<RECORD, BASE, BYTE_RULE>::read_from_database(RECORD_READER& reader, RECORD_PARTS)
{
    RECORD& record = static_cast<RECORD&>(*this);
    if constexpr (requires { record.start_reading(reader); }) {
        if (!record.start_reading(reader))
            return false;
    }
    if (!read_listed_record<BASE>(record, reader))
        return false;
    if constexpr (requires { record.finish_reading(reader); })
        record.finish_reading(reader);
    return true;
}

template <typename RECORD, typename BASE, CLASS_BYTE_RULE BYTE_RULE>
bool LISTED_RECORD<RECORD, BASE, BYTE_RULE>::write_to_database(RECORD_WRITER& writer, CLASS_BYTE_USE class_byte) const
{
    if constexpr (BYTE_RULE == CLASS_BYTE_RULE::ALWAYS_WRITTEN)
        class_byte = CLASS_BYTE_USE::WRITTEN;
    else if constexpr (BYTE_RULE == CLASS_BYTE_RULE::ALWAYS_OMITTED)
        class_byte = CLASS_BYTE_USE::OMITTED;
    uint8_t class_value = 0;
    if constexpr (requires { RECORD::CLASS_BYTE; })
        class_value = RECORD::CLASS_BYTE;
    return write_listed_record<BASE>(static_cast<const RECORD&>(*this), writer, class_byte, class_value);
}

template <typename RECORD, typename BASE, CLASS_BYTE_RULE BYTE_RULE>
const char* LISTED_RECORD<RECORD, BASE, BYTE_RULE>::get_kind_name() const
{
    if constexpr (requires { RECORD::KIND_NAME; })
        return RECORD::KIND_NAME;
    else
        return BASE::get_kind_name();
}

template <typename RECORD, typename BASE, CLASS_BYTE_RULE BYTE_RULE>
bool LISTED_RECORD<RECORD, BASE, BYTE_RULE>::get_name_text(STRING& out, const char* option) const
{
    if constexpr (requires { requires RECORD::NAME_TEXT_RENDERED; }) {
        this->render(out, option);
        return true;
    } else {
        return BASE::get_name_text(out, option);
    }
}
