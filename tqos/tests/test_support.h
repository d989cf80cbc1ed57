/*
 * Doubles that let a test watch and steer message boxes, time and stream storage. The first two
 * register themselves globally in their constructor and set the global pointer to null, not to its
 * former value, when they go. So two of the same type must not be nested: the end of the inner one
 * would unregister the outer one too. The stream touches no global state.
 */
#pragma once
#include "tqos/platform/clock.h"
#include "tqos/platform/message_box.h"
#include "tqos/system/stream.h"

#include <string>
#include <vector>

// Catches every message box and beep while it lives, instead of the user.
class REPORT_CAPTURE : public MESSAGE_BOX_OBSERVER {
public:
    struct BOX {
        std::u16string title;
        std::u16string text;
    };

    REPORT_CAPTURE() { set_message_box_observer(this); }
    ~REPORT_CAPTURE() override { set_message_box_observer(nullptr); }

    void message_box_shown(std::u16string_view title, std::u16string_view text) override
    {
        // Copied into owned strings, because a view may not outlive the call while the tests read
        // the boxes afterwards.
        boxes.push_back({ std::u16string(title), std::u16string(text) });
    }
    void warning_beep() override { ++beeps; }

    size_t count_of(std::u16string_view text) const
    {
        size_t n = 0;
        for (const BOX& box : boxes)
            n += box.text == text;
        return n;
    }
    size_t bounds_reports() const { return count_of(u"array access out of bounds"); }
    size_t range_reports() const { return count_of(u"ARRAY::remove_range() - arguments out of range"); }

    std::vector<BOX> boxes;
    int beeps = 0;
};

// A hand-moved clock that is the system's clock for as long as it lives.
struct SCOPED_CLOCK : MANUAL_CLOCK {
    explicit SCOPED_CLOCK(uint32_t start_ticks = 1000)
    {
        // Set before the clock is installed, so nobody can read a tick count from before the
        // start.
        set_ticks(start_ticks);
        set_clock(this);
    }
    ~SCOPED_CLOCK() override { set_clock(nullptr); }
};

// An in-memory stream over a byte vector, for checking stream forms byte by
// byte. `write_limit` makes writes fail after that many bytes.
class BYTES_STREAM : public STREAM {
public:
    BYTES_STREAM() = default;
    explicit BYTES_STREAM(std::vector<uint8_t> initial) : bytes(std::move(initial)) { }

    bool seek(int64_t offset) override
    {
        // The end itself is a valid target, where writes append. A refused seek leaves the cursor
        // alone, so it never passes the end, which the subtraction in read_bytes() relies on.
        if (offset < 0 || size_t(offset) > bytes.size())
            return false;
        cursor = size_t(offset);
        return true;
    }
    int64_t position() override { return int64_t(cursor); }
    bool at_end() override { return cursor >= bytes.size(); }
    bool read_bytes(void* buffer, int32_t n, int32_t* count) override
    {
        // A short read still succeeds: with 5 bytes, the cursor at 3 and n = 4, count becomes 2.
        const size_t available = bytes.size() - cursor;
        const size_t wanted = n > 0 ? size_t(n) : 0;
        const size_t taken = wanted < available ? wanted : available;
        for (size_t i = 0; i < taken; ++i)
            static_cast<uint8_t*>(buffer)[i] = bytes[cursor + i];
        cursor += taken;
        *count = int32_t(taken);
        return true;
    }
    bool write_bytes(const void* buffer, int32_t n, int32_t* count) override
    {
        *count = 0;
        for (int32_t i = 0; i < n; ++i) {
            // Compared with the whole vector's size, initial bytes included. Bytes stored before
            // the failure stay and are counted: an empty stream with limit 3 given 5 bytes keeps
            // 3.
            if (bytes.size() >= write_limit)
                return false;
            if (cursor == bytes.size())
                bytes.push_back(static_cast<const uint8_t*>(buffer)[i]);
            else
                bytes[cursor] = static_cast<const uint8_t*>(buffer)[i];
            ++cursor;
            ++*count;
        }
        return true;
    }

    std::vector<uint8_t> bytes;
    size_t cursor = 0;
    size_t write_limit = SIZE_MAX;
};
