#pragma once
// Shared by the club records' tests.
#include "database/code/tests/byte_builder.h"
#include "database/code/tests/database_test_support.h"

#include <cstddef>

// A stream over a copy of the first `length` bytes.
inline BYTES_STREAM stream_of_prefix(const BYTES& bytes, size_t length)
{
    return BYTES_STREAM(BYTES(bytes.begin(), bytes.begin() + std::ptrdiff_t(length)));
}
