#pragma once
#include "tqos/containers/reference.h"
#include "tqos/system/flags.h"

#include <cstdint>

// Byte streams: everything the system persists or sends goes through them.
// The fixed-width primitives handle values in the machine's order
// (little-endian) and byte-reverse every multi-byte value, on read and on
// write, when the stream's swap bit is set. No primitive reports anything:
// a failure is a false answer and the caller decides.

class STREAM_FLAGS : public FLAGS {
public:
    using FLAGS::FLAGS;

    // Every multi-byte value is byte-reversed on read and on write.
    static constexpr uint32_t SWAP = 1u << 0;
    // The stream is a file: references to database records travel by id.
    static constexpr uint32_t IS_FILE = 1u << 1;
    // The open text file has no byte-order mark and is 8-bit text.
    static constexpr uint32_t EIGHT_BIT_TEXT = 1u << 30;
};

class INPUT_STREAM;
class OUTPUT_STREAM;

class WRITEABLE {
public:
    virtual ~WRITEABLE();
    virtual bool write(OUTPUT_STREAM& stream) const = 0;
};

class READABLE {
public:
    virtual ~READABLE();
    virtual bool read(INPUT_STREAM& stream) = 0;
};

// Every object with a stream form; each writes and reads itself field by
// field and answers false as soon as one primitive fails.
class STREAMABLE : public WRITEABLE, public READABLE {
public:
    ~STREAMABLE() override;
};

// The part every stream shares, once, whichever side a holder sees: the
// flags word and the reference count.
class BASE_STREAM : public REFERENCE_COUNTED {
public:
    BASE_STREAM() = default;
    // Keeps the initial flags except the swap bit, which always starts clear.
    explicit BASE_STREAM(STREAM_FLAGS initial) : flags(initial.get_bits() & ~STREAM_FLAGS::SWAP) { }
    BASE_STREAM(const BASE_STREAM&) = default;
    ~BASE_STREAM() override;

    virtual bool seek(int32_t offset) = 0;
    virtual int32_t position() = 0;
    virtual void close();
    virtual bool is_valid();

    STREAM_FLAGS& get_flags() { return flags; }
    const STREAM_FLAGS& get_flags() const { return flags; }
    bool is_swapped() const { return flags.is_set(STREAM_FLAGS::SWAP); }
    void set_swapped(bool swapped) { flags.set(STREAM_FLAGS::SWAP, swapped); }

private:
    STREAM_FLAGS flags;
};

class INPUT_STREAM : public virtual BASE_STREAM {
public:
    ~INPUT_STREAM() override;

    virtual bool at_end() = 0;
    // Reads up to n bytes and stores how many came.
    virtual bool read_bytes(void* buffer, int32_t n, int32_t* count) = 0;
    // True only when all n bytes came: a short read is a failure.
    virtual bool read(void* buffer, int32_t n);
    virtual bool read_some(void* buffer, int32_t n, int32_t* count);

    // After a failed read the target holds whatever bytes arrived.
    bool read_byte(uint8_t& value) { return read(&value, 1); }
    bool read_byte(int8_t& value) { return read(&value, 1); }
    bool read_byte(char& value) { return read(&value, 1); }
    bool read_short(int16_t& value) { return read_value(value); }
    bool read_unsigned_short(uint16_t& value) { return read_value(value); }
    bool read_long(int32_t& value) { return read_value(value); }
    bool read_unsigned_long(uint32_t& value) { return read_value(value); }
    bool read_int(int32_t& value) { return read_value(value); }
    bool read_double(double& value) { return read_value(value); }
    bool read_large(int64_t& value) { return read_value(value); }
    // n UTF-16 units; a count whose 2n bytes pass the largest 32-bit count
    // is refused (false) without reading anything.
    bool read_wide_chars(char16_t* units, int32_t n);

    bool read_object(READABLE& object) { return object.read(*this); }

private:
    template <typename VALUE>
    bool read_value(VALUE& value);
};

class OUTPUT_STREAM : public virtual BASE_STREAM {
public:
    ~OUTPUT_STREAM() override;

    // Writes n bytes and stores how many went.
    virtual bool write_bytes(const void* buffer, int32_t n, int32_t* count) = 0;
    // True only when all n bytes went.
    virtual bool write(const void* buffer, int32_t n);
    virtual bool write_some(const void* buffer, int32_t n, int32_t* count);

    bool write_byte(uint8_t value) { return write(&value, 1); }
    bool write_short(int16_t value) { return write_value(value); }
    bool write_unsigned_short(uint16_t value) { return write_value(value); }
    bool write_long(int32_t value) { return write_value(value); }
    bool write_unsigned_long(uint32_t value) { return write_value(value); }
    bool write_int(int32_t value) { return write_value(value); }
    bool write_double(double value) { return write_value(value); }
    bool write_large(int64_t value) { return write_value(value); }
    // Refuses, as the read does, a count too large to write at once.
    bool write_wide_chars(const char16_t* units, int32_t n);

    bool write_object(const WRITEABLE& object) { return object.write(*this); }

private:
    // Swaps a copy, never the caller's variable.
    template <typename VALUE>
    bool write_value(VALUE value);
};

// Both sides over one shared BASE_STREAM.
class STREAM : public INPUT_STREAM, public OUTPUT_STREAM {
public:
    ~STREAM() override;

    // Compares the rest of this stream with the other stream, byte for byte
    // (further bytes of the other stream are not looked at); both positions
    // are put back afterwards.
    virtual bool contents_equal(STREAM& other);
};

// Reads nothing and refuses every write; always at its end.
class NULL_STREAM final : public STREAM {
public:
    ~NULL_STREAM() override;
    bool seek(int32_t) override { return false; }
    int32_t position() override { return 0; }
    bool at_end() override { return true; }
    bool read_bytes(void*, int32_t, int32_t* count) override;
    bool write_bytes(const void*, int32_t, int32_t* count) override;
};

NULL_STREAM& get_null_stream();

// The handles that folders and file containers answer, built once, in
// container_instances.cpp.
extern template class REFERENCE_COUNTER<INPUT_STREAM>;
extern template class REFERENCE_COUNTER<OUTPUT_STREAM>;

// Byte order reversal of a value of 2, 4 or 8 bytes.
template <typename VALUE>
VALUE byte_swapped(VALUE value)
{
    unsigned char bytes[sizeof(VALUE)];
    __builtin_memcpy(bytes, &value, sizeof(VALUE));
    for (size_t i = 0; i < sizeof(VALUE) / 2; ++i) {
        const unsigned char held = bytes[i];
        bytes[i] = bytes[sizeof(VALUE) - 1 - i];
        bytes[sizeof(VALUE) - 1 - i] = held;
    }
    __builtin_memcpy(&value, bytes, sizeof(VALUE));
    return value;
}

template <typename VALUE>
bool INPUT_STREAM::read_value(VALUE& value)
{
    const bool complete = read(&value, int32_t(sizeof(VALUE)));
    if (is_swapped())
        value = byte_swapped(value);
    return complete;
}

template <typename VALUE>
bool OUTPUT_STREAM::write_value(VALUE value)
{
    if (is_swapped())
        value = byte_swapped(value);
    return write(&value, int32_t(sizeof(VALUE)));
}
