#pragma once
#include "database/code/records/named_record.h"
#include "database/code/records/stored_fields.h"
#include "tqos/text/string.h"

#include <cstdint>

// SPONSOR: a company that sponsors clubs. Record type 20 (not sent in
// messages). Body (after the class byte; both files, every version): name,
// its gender, second name, its gender, a kept byte, then the base fields.
class SPONSOR : public NAMED_RECORD<SPONSOR> {
public:
    static constexpr const char* KIND_NAME = "sponsor";

    // The stored fields of the body, in file order, for reading and writing.
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields);

    const STRING& get_second_name() const { return second_name; }
    void set_second_name(const STRING& text) { second_name = text; }
    uint8_t get_second_name_gender() const { return second_name_gender; }
    uint8_t get_extra_byte() const { return extra_byte; }

private:
    STRING second_name;
    uint8_t second_name_gender = 0;
    uint8_t extra_byte = 0;
};
extern template class LISTED_RECORD<SPONSOR>;
