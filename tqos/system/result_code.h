#pragma once
#include <cstdint>

// The answer of the folder and text-file operations: 0 for success and 1
// for failure, kept as 32-bit codes. Nothing is shown to the user at this
// level; the caller decides what a failure means.
enum class RESULT_CODE : uint32_t {
    SUCCESS = 0,
    FAILURE = 1,
};

constexpr bool succeeded(RESULT_CODE code)
{
    return code == RESULT_CODE::SUCCESS;
}

constexpr RESULT_CODE result_of(bool success)
{
    return success ? RESULT_CODE::SUCCESS : RESULT_CODE::FAILURE;
}
