#pragma once
#include "database/code/forward.h"
#include "tqos/system/forward.h"

#include <cstdint>

// TRANSFER_INFO: a transfer or registration term of a club or a nation,
// one class per type code (0 to 14), each with its own body in the files.
//
// FIXME: the term classes come with the people records' transfer terms.
// Until then no type code makes a term, so a club or nation whose body
// lists terms does not read (rather than read on through bytes it cannot
// place).
class TRANSFER_INFO {
public:
    TRANSFER_INFO() = default;
    TRANSFER_INFO(const TRANSFER_INFO&) = delete;
    TRANSFER_INFO& operator=(const TRANSFER_INFO&) = delete;
    virtual ~TRANSFER_INFO();

    virtual uint8_t get_type() const = 0;
    // 0xFFFFFFFF for a term without a key.
    virtual int32_t get_key() const;
    virtual void set_key(int32_t key);
    virtual void set_owner(DATABASE_RECORD* owner);
    // Whether the record the term names left its table.
    virtual bool refers_to_removed_record() const;
    [[nodiscard]] virtual bool read_from_stream(INPUT_STREAM& stream) = 0;
    [[nodiscard]] virtual bool write_to_stream(OUTPUT_STREAM& stream) const = 0;
    virtual bool link(DATABASE* database);
};

// A new term of the type code, or null for a code without a class.
TRANSFER_INFO* create_transfer_info(uint8_t type);
