#pragma once
#include "tqos/system/stream.h"

#include <cassert>
#include <cstdint>

// The two halves of writing and reading a record's fixed runs of fields as
// blocks: FIELD_BLOCK for the write, FIXED_FIELD_BLOCK and FIXED_FIELDS for
// the read.

// FIELD_BLOCK: a run of fixed-width fields put in order in a buffer of the
// block's own and handed to the stream in one write.
//
// Each primitive of OUTPUT_STREAM looks up the stream's swap bit (behind its
// virtual base) and the room left in its window, and a byte stored through
// the window may alias anything, so the compiler keeps nothing in registers
// across it: a record of fifty single bytes and short values paid for all
// of that fifty times. A block asks for the swap bit once, and its stores go
// to its own bytes, which alias nothing; the one write at the end is one
// check and a copy.
//
// The values take the stream form the primitives give them: a value of 2, 4
// or 8 bytes is byte-reversed when the stream is swapped. Nothing reaches
// the stream before write_to, so a writer that stops half-way leaves none of
// the block behind.
//
// CAPACITY is the most the block holds; a writer sizes it for the largest
// run it puts together (putting more is a broken invariant, caught by the
// assertion in debug builds).
template <int32_t CAPACITY>
class FIELD_BLOCK {
public:
    static_assert(CAPACITY > 0, "a block holds at least one byte");

    // Takes the byte order from the stream the block will be written to.
    explicit FIELD_BLOCK(const OUTPUT_STREAM& stream) : swapped(stream.is_swapped()) { }
    FIELD_BLOCK(const FIELD_BLOCK&) = delete;
    FIELD_BLOCK& operator=(const FIELD_BLOCK&) = delete;

    [[gnu::always_inline]] void put_byte(uint8_t value) { put(value); }
    [[gnu::always_inline]] void put_short(int16_t value) { put(value); }
    [[gnu::always_inline]] void put_unsigned_short(uint16_t value) { put(value); }
    [[gnu::always_inline]] void put_long(int32_t value) { put(value); }
    [[gnu::always_inline]] void put_unsigned_long(uint32_t value) { put(value); }
    [[gnu::always_inline]] void put_large(int64_t value) { put(value); }
    [[gnu::always_inline]] void put_double(double value) { put(value); }
    // n bytes as they lie, never swapped.
    void put_bytes(const void* source, int32_t n)
    {
        assert(n >= 0 && n <= CAPACITY - fill && "the block is too small for its run");
        __builtin_memcpy(bytes + fill, source, size_t(n));
        fill += n;
    }

    // The bytes put so far.
    int32_t get_size() const { return fill; }
    // Writes the block; true when all of it went.
    [[nodiscard]] bool write_to(OUTPUT_STREAM& stream) const
    {
        if (stream.write_into_window(bytes, fill))
            return true;
        // The stream's write gets a copy: were the block's own address handed
        // to a call the compiler cannot see into, it would keep the count in
        // memory and reload it after every value put.
        uint8_t copy[CAPACITY];
        __builtin_memcpy(copy, bytes, size_t(fill));
        return stream.write(copy, fill);
    }

private:
    template <typename VALUE>
    [[gnu::always_inline]] void put(VALUE value)
    {
        assert(int32_t(sizeof(VALUE)) <= CAPACITY - fill && "the block is too small for its run");
        if constexpr (sizeof(VALUE) > 1)
            if (swapped)
                value = byte_swapped(value);
        __builtin_memcpy(bytes + fill, &value, sizeof(VALUE));
        fill += int32_t(sizeof(VALUE));
    }

    uint8_t bytes[CAPACITY];
    int32_t fill = 0;
    const bool swapped;
};

// A run of fixed-width fields read from a stream in one go and then taken
// apart in memory, in the order they were written: one check of the
// stream's window for the run instead of one per field. Each multi-byte
// value is byte-reversed when the stream is swapped, as the stream's own
// primitives do.
//
//   FIXED_FIELD_BLOCK<6> block;
//   if (!block.read(stream))
//       return false;
//   FIXED_FIELDS fields = block.fields();
//   fields.take_into(count);          // a u16
//   index = fields.take<uint32_t>();
//   assert(fields.is_used_up());
//
// The fields are taken through a cursor of their own: the compiler then
// knows every field's place in the run, and a reader's fields cost a load
// and a store each. Where the stream's window holds the whole run, the
// fields are taken from the stream's own buffer, not copied first (a copy
// read back at other widths and offsets stalls the processor until the
// copy has landed); so they are taken before the stream is read on.
class FIXED_FIELDS {
public:
    FIXED_FIELDS(const uint8_t* bytes, const uint8_t* end, bool swapped) : next(bytes), end(end), swapped(swapped)
    {
    }

    template <typename VALUE>
    [[gnu::always_inline]] VALUE take()
    {
        static_assert(std::is_trivially_copyable_v<VALUE> && sizeof(VALUE) <= 8);
        assert(next + sizeof(VALUE) <= end && "a field taken past the end of its run");
        VALUE value;
        __builtin_memcpy(&value, next, sizeof(VALUE));
        next += sizeof(VALUE);
        if (sizeof(VALUE) > 1 && swapped)
            value = byte_swapped(value);
        return value;
    }
    // n bytes as they lie, never swapped.
    [[gnu::always_inline]] void take_bytes(void* destination, int32_t n)
    {
        assert(n >= 0 && next + n <= end && "bytes taken past the end of their run");
        __builtin_memcpy(destination, next, size_t(n));
        next += n;
    }
    // Takes a value of the field's own width into it.
    template <typename VALUE>
    [[gnu::always_inline]] void take_into(VALUE& field)
    {
        field = take<VALUE>();
    }
    // Every byte of the run taken: a reader checks its fields add up to
    // the run it read.
    bool is_used_up() const { return next == end; }

private:
    const uint8_t* next;
    const uint8_t* end;
    bool swapped;
};

template <int32_t SIZE>
class FIXED_FIELD_BLOCK {
public:
    // False when the stream ends inside the run: it then stands where
    // field-by-field reads would have stopped, at the end of its bytes.
    [[nodiscard, gnu::always_inline]] bool read(INPUT_STREAM& stream)
    {
        bool complete = true;
        start = stream.take_from_window(SIZE);
        if (!start) {
            complete = stream.read(bytes, SIZE);
            start = bytes;
        }
        swapped = stream.is_swapped();
        return complete;
    }
    // The fields from the first, as the stream's order gives them; taken
    // before the stream is read on.
    FIXED_FIELDS fields() const { return FIXED_FIELDS(start, start + SIZE, swapped); }

private:
    const uint8_t* start = nullptr;
    uint8_t bytes[SIZE];
    bool swapped = false;
};
