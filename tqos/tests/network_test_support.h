#pragma once
#include "tqos/system/message.h"
#include "tqos/system/process.h"
#include "tqos/system/process_message.h"
#include "tqos/tests/test_support.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Shared by the message and network tests: byte vectors, a process that
// records what reaches it, and a bounded wait for loopback traffic.

using NET_BYTES = std::vector<uint8_t>;

inline NET_BYTES bytes_of(const MESSAGE& message)
{
    return NET_BYTES(message.get_bytes(), message.get_bytes() + message.length());
}

// The four bytes of a code as a little-endian stream writes it, and as a
// big-endian one does.
inline NET_BYTES le32(uint32_t value)
{
    return { uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24) };
}
inline NET_BYTES be32(uint32_t value)
{
    return { uint8_t(value >> 24), uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value) };
}
inline NET_BYTES le16(uint16_t value)
{
    return { uint8_t(value), uint8_t(value >> 8) };
}
inline NET_BYTES be16(uint16_t value)
{
    return { uint8_t(value >> 8), uint8_t(value) };
}

// Joins pieces of a hand-written byte layout.
inline NET_BYTES joined(std::initializer_list<NET_BYTES> pieces)
{
    NET_BYTES all;
    for (const NET_BYTES& piece : pieces)
        all.insert(all.end(), piece.begin(), piece.end());
    return all;
}

// What reached a process: each message (code and first 32-bit argument,
// read from the rewound message) and each connection opened or closed.
struct PROCESS_RECORD {
    struct RECEIVED {
        uint32_t code;
        uint32_t first_word;
        bool had_first_word;
        uint16_t from_machine;
        int32_t position;
    };
    std::vector<RECEIVED> messages;
    std::vector<uint16_t> opened;
    std::vector<uint16_t> closed;
};

class RECORDING_PROCESS : public PROCESS {
public:
    RECORDING_PROCESS(int32_t id, PROCESS_RECORD& record) : PROCESS(id), record(record) { }

    void handle_message(TQOS_MSG& message, uint8_t) override
    {
        PROCESS_RECORD::RECEIVED received {};
        received.code = message.get_code();
        received.position = message.position();
        received.from_machine = message.get_source().get_machine();
        received.had_first_word = message.read_unsigned_long(received.first_word);
        record.messages.push_back(received);
        if (on_message) {
            const std::function<void(TQOS_MSG&)> action = on_message;
            action(message);
        }
    }
    void connection_opened(uint16_t connection) override { record.opened.push_back(connection); }
    void connection_closed(uint16_t connection) override { record.closed.push_back(connection); }

    std::function<void(TQOS_MSG&)> on_message;

private:
    PROCESS_RECORD& record;
};

// Polls until `done` answers true; false when it never did. Loopback
// traffic is there as soon as the sending call returns, so the cap is only
// a guard against a hang, never a timing.
inline bool poll_until(const std::function<bool()>& done, int32_t most_polls = 200000)
{
    for (int32_t i = 0; i < most_polls; ++i)
        if (done())
            return true;
    return false;
}
