#pragma once
#include "tqos/containers/container_instances.h"
#include "tqos/system/stream.h"

// Gives an array of 8-bit or 16-bit numbers a stream form for one write or
// read: a signed 8-bit count, then the elements, element 0 first. It refers
// to the caller's array and owns nothing.
template <typename T, typename INDEX>
class STREAM_ARRAY : public STREAMABLE {
    static_assert(sizeof(T) == 1 || sizeof(T) == 2, "stream arrays hold 8-bit or 16-bit numbers");
    static_assert(sizeof(INDEX) == 1, "the count is written as one byte");

public:
    explicit STREAM_ARRAY(ARRAY<T, INDEX>& streamed) : array(streamed) { }

    bool write(OUTPUT_STREAM& stream) const override
    {
        if (!stream.write_byte(uint8_t(array.get_count())))
            return false;
        for (int64_t i = 0; i < int64_t(array.get_count()); ++i) {
            const T value = *array.get_pointer(INDEX(i));
            const bool written = sizeof(T) == 1 ? stream.write_byte(uint8_t(value)) : stream.write_short(int16_t(value));
            if (!written)
                return false;
        }
        return true;
    }

    // Appends what it reads to whatever the array holds. A count byte of
    // 0x80 or more counts as negative: nothing to read.
    bool read(INPUT_STREAM& stream) override
    {
        int8_t count = 0;
        if (!stream.read_byte(count))
            return false;
        for (int32_t i = 0; i < count; ++i) {
            T value {};
            if constexpr (sizeof(T) == 1) {
                uint8_t byte = 0;
                if (!stream.read_byte(byte))
                    return false;
                value = T(byte);
            } else {
                uint16_t unit = 0;
                if (!stream.read_unsigned_short(unit))
                    return false;
                value = T(unit);
            }
            array.add(value);
        }
        return true;
    }

private:
    ARRAY<T, INDEX>& array;
};

// The stream forms of 8-bit and 16-bit number lists with an 8-bit count,
// built once, in container_instances.cpp.
extern template class STREAM_ARRAY<int8_t, int8_t>;
extern template class STREAM_ARRAY<int16_t, int8_t>;
