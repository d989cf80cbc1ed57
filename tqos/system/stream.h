#pragma once
#include "tqos/containers/reference.h"
#include "tqos/system/flags.h"

#include <cstdint>
#include <type_traits>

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

    // Positions count bytes from the stream's start over the whole range a
    // file may have (64 bits); -1 from position when it is not known.
    virtual bool seek(int64_t offset) = 0;
    virtual int64_t position() = 0;
    virtual void close();
    virtual bool is_valid();

    STREAM_FLAGS& get_flags() { return flags; }
    const STREAM_FLAGS& get_flags() const { return flags; }
    bool is_swapped() const { return flags.is_set(STREAM_FLAGS::SWAP); }
    void set_swapped(bool swapped) { flags.set(STREAM_FLAGS::SWAP, swapped); }

private:
    STREAM_FLAGS flags;
};

// A stream that holds bytes in memory may show them through a window
// (set_read_window, set_write_window): the fixed-width primitives then take
// from or put into the window inline, with no virtual call, and fall back
// to read or write when a value does not fit in what the window has left.
// The stream keeps the window in step with its own state: it reads the
// cursor back (get_read_window_next, get_write_window_next) before it looks
// at its buffer, and narrows or clears the window whenever the buffer
// changes under it.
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
    bool read_byte(uint8_t& value) { return read_through_window(&value, 1); }
    bool read_byte(int8_t& value) { return read_through_window(&value, 1); }
    bool read_byte(char& value) { return read_through_window(&value, 1); }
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

    // As read, but from the window inline when all n bytes are there: for a
    // fixed run of bytes a record keeps as they are. Forced inline, so that
    // a constant n copies without a call.
    [[gnu::always_inline]] bool read_inline(void* buffer, int32_t n) { return read_through_window(buffer, n); }

    bool read_object(READABLE& object) { return object.read(*this); }
    // A value with a read of its own that is no READABLE (a date, which
    // stays small without the interface's vtable pointers).
    template <typename OBJECT>
        requires(!std::is_base_of_v<READABLE, OBJECT>)
    bool read_object(OBJECT& object)
    {
        return object.read(*this);
    }

protected:
    // The unread bytes [next, end) the primitives may take directly; both
    // null for none.
    void set_read_window(const uint8_t* next, const uint8_t* end)
    {
        read_window_next = next;
        read_window_end = end;
    }
    void clear_read_window() { read_window_next = read_window_end = nullptr; }
    // Where the next byte of the window is; null without a window.
    const uint8_t* get_read_window_next() const { return read_window_next; }

private:
    template <int32_t SIZE>
    friend class FIXED_FIELD_BLOCK;

    // The next n bytes where the window shows them, taken as read; null,
    // taking nothing, when it holds fewer. They stay as they are until the
    // stream is next called.
    [[gnu::always_inline]] const uint8_t* take_from_window(int32_t n)
    {
        if (read_window_end - read_window_next < n)
            return nullptr;
        const uint8_t* run = read_window_next;
        read_window_next += n;
        return run;
    }
    // From the window when all n bytes are there, else through read.
    // Forced inline: it is the whole cost of a field read, and compilers
    // otherwise keep it out of line in the larger record readers.
    [[gnu::always_inline]] bool read_through_window(void* buffer, int32_t n)
    {
        if (read_window_end - read_window_next >= n) {
            __builtin_memcpy(buffer, read_window_next, size_t(n));
            read_window_next += n;
            return true;
        }
        return read(buffer, n);
    }
    template <typename VALUE>
    [[gnu::always_inline]] bool read_value(VALUE& value);

    const uint8_t* read_window_next = nullptr;
    const uint8_t* read_window_end = nullptr;
};

class OUTPUT_STREAM : public virtual BASE_STREAM {
public:
    ~OUTPUT_STREAM() override;

    // Writes n bytes and stores how many went.
    virtual bool write_bytes(const void* buffer, int32_t n, int32_t* count) = 0;
    // True only when all n bytes went.
    virtual bool write(const void* buffer, int32_t n);
    virtual bool write_some(const void* buffer, int32_t n, int32_t* count);

    bool write_byte(uint8_t value) { return write_through_window(&value, 1); }
    bool write_short(int16_t value) { return write_value(value); }
    bool write_unsigned_short(uint16_t value) { return write_value(value); }
    bool write_long(int32_t value) { return write_value(value); }
    bool write_unsigned_long(uint32_t value) { return write_value(value); }
    bool write_int(int32_t value) { return write_value(value); }
    bool write_double(double value) { return write_value(value); }
    bool write_large(int64_t value) { return write_value(value); }
    // Refuses, as the read does, a count too large to write at once.
    bool write_wide_chars(const char16_t* units, int32_t n);
    // n bytes as they lie, never swapped, into the window when they all fit
    // there; false, writing nothing, when they do not (the caller then uses
    // write). For a block of fields that a writer put in order itself
    // (FIELD_BLOCK), which then costs one check instead of one per field.
    bool write_into_window(const void* bytes, int32_t n)
    {
        if (write_window_end - write_window_next < n)
            return false;
        __builtin_memcpy(write_window_next, bytes, size_t(n));
        write_window_next += n;
        return true;
    }

    bool write_object(const WRITEABLE& object) { return object.write(*this); }
    // A value with a write of its own that is no WRITEABLE (a date).
    template <typename OBJECT>
        requires(!std::is_base_of_v<WRITEABLE, OBJECT>)
    bool write_object(const OBJECT& object)
    {
        return object.write(*this);
    }

protected:
    // The free room [next, end) the primitives may fill directly; both null
    // for none.
    void set_write_window(uint8_t* next, uint8_t* end)
    {
        write_window_next = next;
        write_window_end = end;
    }
    void clear_write_window() { write_window_next = write_window_end = nullptr; }
    // Where the next byte written through the window goes; null without one.
    uint8_t* get_write_window_next() const { return write_window_next; }

private:
    // Into the window when all n bytes fit, else through write.
    [[gnu::always_inline]] bool write_through_window(const void* buffer, int32_t n)
    {
        if (write_window_end - write_window_next >= n) {
            __builtin_memcpy(write_window_next, buffer, size_t(n));
            write_window_next += n;
            return true;
        }
        return write(buffer, n);
    }
    // Swaps a copy, never the caller's variable.
    template <typename VALUE>
    [[gnu::always_inline]] bool write_value(VALUE value);

    uint8_t* write_window_next = nullptr;
    uint8_t* write_window_end = nullptr;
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
    bool seek(int64_t) override { return false; }
    int64_t position() override { return 0; }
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
inline bool INPUT_STREAM::read_value(VALUE& value)
{
    const bool complete = read_through_window(&value, int32_t(sizeof(VALUE)));
    if (is_swapped())
        value = byte_swapped(value);
    return complete;
}

template <typename VALUE>
inline bool OUTPUT_STREAM::write_value(VALUE value)
{
    if (is_swapped())
        value = byte_swapped(value);
    return write_through_window(&value, int32_t(sizeof(VALUE)));
}
