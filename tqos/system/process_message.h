#pragma once
#include "tqos/containers/finder.h"
#include "tqos/containers/step_array.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/system/message.h"

#include <cstdint>

class EVENT;
class NETWORK;

// The path of an address: four-character ids, outermost first.
using ID_LIST = STEP_ARRAY<uint32_t, int32_t, 10>;

// NETWORK_ADDRESS names a machine (this program, or one of its network
// connections), a process on it and, inside that process, a path of
// four-character ids (the screen system routes a message down its widget
// tree along it).
//
// Stream form, each value in the stream's byte order:
//   machine  16 bits
//   process  32 bits
//   path ids 32 bits each, outermost first
//   'TERM'   32 bits
class NETWORK_ADDRESS {
public:
    // The machine of local delivery: this program itself.
    static constexpr uint16_t THIS_PROGRAM = 65535;
    // No destination: sending is refused.
    static constexpr uint16_t NO_MACHINE = 65534;
    static constexpr uint32_t EVERY_PROCESS = 5;
    static constexpr uint32_t NO_PROCESS = four_char_code("NULL");
    static constexpr uint32_t PATH_END = four_char_code("TERM");
    // A receiver reads path ids at an 8-bit position, so an id beyond the
    // 256th can never be addressed; a longer path read from a stream is
    // refused instead of growing with whatever a peer sends.
    static constexpr int32_t MOST_PATH_IDS = 256;

    // This program, no process, no path.
    NETWORK_ADDRESS() = default;
    NETWORK_ADDRESS(uint32_t process, uint16_t machine) : machine(machine), process(process) { }
    NETWORK_ADDRESS(const NETWORK_ADDRESS& other);
    NETWORK_ADDRESS& operator=(const NETWORK_ADDRESS& other);
    ~NETWORK_ADDRESS();

    uint16_t get_machine() const { return machine; }
    void set_machine(uint16_t value) { machine = value; }
    uint32_t get_process() const { return process; }
    void set_process(uint32_t value) { process = value; }

    // Appends an id to the path. 'TERM' cannot be part of a path (it ends
    // the stream form), and the path holds at most MOST_PATH_IDS ids.
    bool add_id(uint32_t id);
    // The id at position i, or 'NULL' beyond the path.
    uint32_t id_at(int32_t i) const;
    int32_t path_length() const { return path.get_count(); }
    void clear_path() { path.clear(/*delete_elements=*/true, /*free_memory=*/true); }

    // 2 + 4 + 4 x path length + 4.
    uint32_t stream_length() const { return 10 + 4 * uint32_t(path_length()); }
    [[nodiscard]] bool write(OUTPUT_STREAM& stream) const;
    // Appends the ids read to the path (which is not cleared first). False
    // at the first failed read or when the path would pass MOST_PATH_IDS;
    // the path then holds the ids read so far.
    [[nodiscard]] bool read(INPUT_STREAM& stream);

    bool operator==(const NETWORK_ADDRESS& other) const;

    // Matches the address whose machine is the key.
    class FIND_BY_MACHINE : public FINDER<NETWORK_ADDRESS*> {
    public:
        explicit FIND_BY_MACHINE(uint16_t machine) : key(machine) { }
        bool matches(NETWORK_ADDRESS* const* candidate) const override;

    private:
        uint16_t key;
    };

    // By machine as a signed 16-bit number (this program, 65535, first as
    // -1), then by the first differing path id; a path that is a prefix of
    // the other compares equal.
    class SORT : public SORTER<NETWORK_ADDRESS*> {
    public:
        int compare(NETWORK_ADDRESS* const* a, NETWORK_ADDRESS* const* b) override;
    };

private:
    uint16_t machine = THIS_PROGRAM;
    uint32_t process = NO_PROCESS;
    ID_LIST path;
};

// An owning list of addresses.
class NETWORK_ADDRESS_STEP_ARRAY : public DEL_STEP_ARRAY<NETWORK_ADDRESS*, int32_t, 5> {
public:
    ~NETWORK_ADDRESS_STEP_ARRAY() override;
};

// TQOS_MSG: the message one process sends another. Its MESSAGE bytes are
// the arguments, written and read with the stream operations; it adds a
// four-character code and a sender and a receiver address.
//
// A message to this program is queued by the kernel and handled on its
// next tick; any other destination is framed onto the network connection
// the address names. Frame layout:
//   identification  32 bits big-endian  the same word in every peer
//   frame length    32 bits big-endian  bytes that follow
//   header part     (MESSAGE body part) the message header below
//   body part       (MESSAGE body part) the message's bytes
// Message header, in the header part's order: code (32 bits), from and to
// (address forms), the message's stream flags word (32 bits); it is
// 28 + 4 x (path ids of both addresses) bytes long.
//
// As a STREAMABLE a message writes only its MESSAGE part; code and
// addresses travel only in frames.
class TQOS_MSG : public MESSAGE {
public:
    // The message was made from a user-interface event.
    static constexpr uint32_t FROM_EVENT = 1u << 26;
    // A message to this program with this flag is handled inside the send,
    // not queued.
    static constexpr uint32_t DELIVER_AT_ONCE = 1u << 28;
    // Read by the screen client: the receiving screen runs its update at
    // once, and a message for the current screen goes to the incoming one
    // too.
    static constexpr uint32_t UPDATE_AFTER_DELIVERY = 1u << 27;
    static constexpr uint32_t ALSO_TO_INCOMING_SCREEN = 1u << 29;
    static constexpr uint32_t NO_CODE = four_char_code("NULL");
    // The message header without path ids.
    static constexpr uint32_t SHORTEST_HEADER = 28;

    TQOS_MSG() = default;
    TQOS_MSG(uint32_t code, const NETWORK_ADDRESS& from, const NETWORK_ADDRESS& to);
    // A reply to `received`: from its receiver back to its sender; no bytes.
    TQOS_MSG(uint32_t code, const TQOS_MSG& received);
    // Code, both addresses, the bytes, the position and the flags word.
    TQOS_MSG(const TQOS_MSG& other) = default;
    TQOS_MSG& operator=(const TQOS_MSG& other);
    ~TQOS_MSG() override;

    uint32_t get_code() const { return code; }
    void set_code(uint32_t value) { code = value; }
    const NETWORK_ADDRESS& get_source() const { return from; }
    NETWORK_ADDRESS& get_source() { return from; }
    const NETWORK_ADDRESS& get_destination() const { return to; }
    NETWORK_ADDRESS& get_destination() { return to; }
    void set_source(const NETWORK_ADDRESS& address) { from = address; }
    void set_destination(const NETWORK_ADDRESS& address) { to = address; }
    bool is_deliver_at_once() const { return get_flags().is_set(DELIVER_AT_ONCE); }
    void set_deliver_at_once(bool on) { get_flags().set(DELIVER_AT_ONCE, on); }

    // Hands the message to the kernel; false when there is no kernel or
    // the destination refuses it.
    bool send();

    // [SECTION] Header and frames
    uint32_t header_length() const { return 4 + from.stream_length() + to.stream_length() + 4; }
    [[nodiscard]] bool write_header(OUTPUT_STREAM& stream) const;
    // Reads code, addresses (appended to the paths) and the flags word.
    [[nodiscard]] bool read_header(INPUT_STREAM& stream);
    // The number of bytes after the frame header.
    uint32_t frame_length() const;

    // The bytes sent (the whole frame), -1 for a bad connection, nothing to
    // send or a message longer than a frame may be, -2 when the connection
    // failed.
    int32_t send_framed(NETWORK& transport, uint16_t connection);
    // The frame in a buffer: its length, or 0 when it does not fit.
    int32_t pack_framed(const NETWORK& transport, uint8_t* buffer, uint32_t size);
    int32_t send(NETWORK& transport, uint16_t connection) override { return send_framed(transport, connection); }
    int32_t pack(const NETWORK& transport, uint8_t* buffer, uint32_t size) override
    {
        return pack_framed(transport, buffer, size);
    }

    // Becomes the message carried by the bytes of a received frame that
    // follow the frame header (`frame_length` of them). Every length is
    // checked against the bytes there are; the two parts must fill the
    // frame exactly and the header must fill its part. False on any fault,
    // and the message is then left as a default message.
    [[nodiscard]] bool unpack_frame(const uint8_t* bytes, uint32_t frame_length);
    // A whole datagram: frame header and frame. False when it is shorter
    // than a frame header, its identification differs, or its frame length
    // is not the rest of the datagram.
    [[nodiscard]] bool unpack_datagram(uint32_t identification_word, const uint8_t* bytes, uint32_t size);

    // [SECTION] Events
    //
    // A user-interface event travels as the stream form of its property
    // list, with the event's id as the code.
    void from_event(const EVENT& event);
    // Reads the property list back into the event and takes its id from
    // it. A failed read leaves the event as it was.
    [[nodiscard]] bool to_event(EVENT& event);

private:
    void reset();

    uint32_t code = NO_CODE;
    NETWORK_ADDRESS from;
    NETWORK_ADDRESS to;
};

// Hands a message to its receiving process, rewound first: to every
// process in id order for EVERY_PROCESS, to none for NO_PROCESS, else to the
// process with that id. A message for a process that does not exist is
// dropped without notice (the id may come from a peer, so it is checked
// against the process list before it is looked up).
void deliver_process_message(TQOS_MSG& message);
