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
// class byte as CLASS_BYTE says (a class byte of 0). It answers
// RECORD::RECORD_TYPE as its record type and names its kind in messages by
// RECORD::KIND_NAME, each when the class declares it (BASE's answer
// otherwise). A record whose read does more once its body is in (values
// mended or derived from what was read) overrides read_from_database and
// calls this one first.
//
// The lists are defined in the records' .cpp files, so each record's .cpp
// instantiates its LISTED_RECORD once (`template class ...`, after the
// list) and its header declares that instantiation `extern`; the members
// are defined outside the class, so a caller elsewhere calls that one
// instantiation.
template <typename RECORD, typename BASE = DATABASE_RECORD, CLASS_BYTE_RULE CLASS_BYTE = CLASS_BYTE_RULE::AS_ASKED>
class LISTED_RECORD : public BASE {
public:
    using BASE::BASE;

    int32_t get_record_type() const override;
    bool read_from_database(RECORD_READER& reader, RECORD_PARTS parts) override;
    bool write_to_database(RECORD_WRITER& writer, CLASS_BYTE_USE class_byte) const override;
    const char* get_kind_name() const override;
};

template <typename RECORD, typename BASE, CLASS_BYTE_RULE CLASS_BYTE>
int32_t LISTED_RECORD<RECORD, BASE, CLASS_BYTE>::get_record_type() const
{
    if constexpr (requires { RECORD::RECORD_TYPE; })
        return RECORD::RECORD_TYPE;
    else
        return BASE::get_record_type();
}

template <typename RECORD, typename BASE, CLASS_BYTE_RULE CLASS_BYTE>
bool LISTED_RECORD<RECORD, BASE, CLASS_BYTE>::read_from_database(RECORD_READER& reader, RECORD_PARTS)
{
    return read_listed_record<BASE>(static_cast<RECORD&>(*this), reader);
}

template <typename RECORD, typename BASE, CLASS_BYTE_RULE CLASS_BYTE>
bool LISTED_RECORD<RECORD, BASE, CLASS_BYTE>::write_to_database(RECORD_WRITER& writer, CLASS_BYTE_USE class_byte) const
{
    if constexpr (CLASS_BYTE == CLASS_BYTE_RULE::ALWAYS_WRITTEN)
        class_byte = CLASS_BYTE_USE::WRITTEN;
    else if constexpr (CLASS_BYTE == CLASS_BYTE_RULE::ALWAYS_OMITTED)
        class_byte = CLASS_BYTE_USE::OMITTED;
    return write_listed_record<BASE>(static_cast<const RECORD&>(*this), writer, class_byte);
}

template <typename RECORD, typename BASE, CLASS_BYTE_RULE CLASS_BYTE>
const char* LISTED_RECORD<RECORD, BASE, CLASS_BYTE>::get_kind_name() const
{
    if constexpr (requires { RECORD::KIND_NAME; })
        return RECORD::KIND_NAME;
    else
        return BASE::get_kind_name();
}
