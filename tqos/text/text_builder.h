#pragma once
#include "tqos/system/memory.h"

#include <cstdint>
#include <cstring>

// A run of UTF-16 units built up before it becomes a STRING. Short runs
// stay in the object itself; longer ones grow a heap block by doubling. The
// units are the builder's own, so, unlike a STRING's characters, they stay
// put while other texts are made.
class TEXT_BUILDER {
public:
    TEXT_BUILDER() = default;
    TEXT_BUILDER(const TEXT_BUILDER&) = delete;
    TEXT_BUILDER& operator=(const TEXT_BUILDER&) = delete;
    ~TEXT_BUILDER()
    {
        if (units != inline_units)
            release_memory(units);
    }

    const char16_t* get_units() const { return units; }
    int32_t get_length() const { return length; }
    char16_t last_unit() const { return length > 0 ? units[length - 1] : char16_t(0); }

    void reserve(int32_t n)
    {
        if (n <= capacity)
            return;
        int32_t grown = capacity * 2;
        while (grown < n)
            grown *= 2;
        if (units == inline_units) {
            auto* block = static_cast<char16_t*>(allocate_memory(size_t(grown) * sizeof(char16_t)));
            memcpy(block, inline_units, size_t(length) * sizeof(char16_t));
            units = block;
        } else {
            units = static_cast<char16_t*>(realloc_with_retry(units, size_t(grown) * sizeof(char16_t)));
        }
        capacity = grown;
    }
    void append(const char16_t* source, int32_t n)
    {
        if (n <= 0)
            return;
        reserve(length + n);
        memcpy(units + length, source, size_t(n) * sizeof(char16_t));
        length += n;
    }
    void append_unit(char16_t unit)
    {
        if (length == capacity)
            reserve(length + 1);
        units[length++] = unit;
    }
    void append_bytes(const char* source, int32_t n)
    {
        if (n <= 0)
            return;
        reserve(length + n);
        for (int32_t i = 0; i < n; ++i)
            units[length + i] = char16_t(uint8_t(source[i]));
        length += n;
    }

private:
    static constexpr int32_t INLINE_COUNT = 256;
    char16_t inline_units[INLINE_COUNT];
    char16_t* units = inline_units;
    int32_t length = 0;
    int32_t capacity = INLINE_COUNT;
};
