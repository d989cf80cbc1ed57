#pragma once
// Shared by the club records' tests.
#include "database/code/tests/byte_builder.h"
#include "database/code/tests/database_test_support.h"
#include "tqos/text/string.h"

#include <cstddef>
#include <cstdint>

// A stream over a copy of the first `length` bytes.
inline BYTES_STREAM stream_of_prefix(const BYTES& bytes, size_t length)
{
    return BYTES_STREAM(BYTES(bytes.begin(), bytes.begin() + std::ptrdiff_t(length)));
}

// Gives a club, a nation or a team its name and short name, each with its
// gender byte.
template <typename NAMED>
void give_names(NAMED& record, const STRING& name, uint8_t name_gender, const STRING& short_name,
    uint8_t short_name_gender)
{
    record.name = name;
    record.name_gender = name_gender;
    record.short_name = short_name;
    record.short_name_gender = short_name_gender;
}
