/*
 * Gives messages their addresses, their byte form and their delivery to processes. An address is a
 * machine, a process and a path of ids. A framed message is a frame header followed by two parts,
 * the packed header (code, both addresses, flags) and the body; send_framed and pack_framed build
 * this layout and unpack_frame takes it apart, accepting it only when the parts fill the frame
 * exactly. On arrival, deliver_process_message picks the receivers from the destination's process
 * id.
 */
#include "tqos/system/process_message.h"

#include "tqos/properties/event.h"
#include "tqos/system/kernel.h"
#include "tqos/system/process.h"

// [SECTION] NETWORK_ADDRESS

NETWORK_ADDRESS::NETWORK_ADDRESS(const NETWORK_ADDRESS& other) : machine(other.machine), process(other.process)
{
    for (int32_t i = 0; i < other.path_length(); ++i)
        path.add(other.path.get(i));
}

NETWORK_ADDRESS& NETWORK_ADDRESS::operator=(const NETWORK_ADDRESS& other)
{
    // Without this check, assigning an address to itself would clear the path before copying it.
    if (&other == this)
        return *this;
    machine = other.machine;
    process = other.process;
    path.clear(/*delete_elements=*/true, /*free_memory=*/false);
    for (int32_t i = 0; i < other.path_length(); ++i)
        path.add(other.path.get(i));
    return *this;
}

NETWORK_ADDRESS::~NETWORK_ADDRESS() = default;

bool NETWORK_ADDRESS::add_id(uint32_t id)
{
    // PATH_END closes the path in the byte form, so as an ordinary id it would end the reading
    // early and the ids behind it would be taken for the next field.
    if (id == PATH_END || path_length() >= MOST_PATH_IDS)
        return false;
    return path.add(id) >= 0;
}

uint32_t NETWORK_ADDRESS::id_at(int32_t i) const
{
    // An index outside the path answers NO_PROCESS and does not reach the array.
    if (i < 0 || i >= path_length())
        return NO_PROCESS;
    return path.get(i);
}

bool NETWORK_ADDRESS::write(OUTPUT_STREAM& stream) const
{
    if (!stream.write_unsigned_short(machine) || !stream.write_unsigned_long(process))
        return false;
    // No count is written: a path of 5 and 7 goes out as 5, 7, PATH_END.
    for (int32_t i = 0; i < path_length(); ++i)
        if (!stream.write_unsigned_long(path.get(i)))
            return false;
    return stream.write_unsigned_long(PATH_END);
}

// Ids are appended to whatever path is there, so the address must start out empty; unpack_frame
// sees to that with its reset. A path longer than MOST_PATH_IDS fails in add_id, which also bounds
// the loop.
bool NETWORK_ADDRESS::read(INPUT_STREAM& stream)
{
    if (!stream.read_unsigned_short(machine) || !stream.read_unsigned_long(process))
        return false;
    for (;;) {
        uint32_t id = 0;
        if (!stream.read_unsigned_long(id))
            return false;
        if (id == PATH_END)
            return true;
        if (!add_id(id))
            return false;
    }
}

bool NETWORK_ADDRESS::operator==(const NETWORK_ADDRESS& other) const
{
    if (machine != other.machine || process != other.process || path_length() != other.path_length())
        return false;
    for (int32_t i = 0; i < path_length(); ++i)
        if (path.get(i) != other.path.get(i))
            return false;
    return true;
}

bool NETWORK_ADDRESS::FIND_BY_MACHINE::matches(NETWORK_ADDRESS* const* candidate) const
{
    // An empty slot in the array matches no machine.
    return *candidate && (*candidate)->get_machine() == key;
}

// Orders by machine, then by the ids both paths have. The process takes no part, and a path that
// begins another compares equal to it, so 0 does not mean that operator== holds.
int NETWORK_ADDRESS::SORT::compare(NETWORK_ADDRESS* const* a, NETWORK_ADDRESS* const* b)
{
    const NETWORK_ADDRESS& first = **a;
    const NETWORK_ADDRESS& second = **b;
    // Machines compare as signed 16-bit numbers: 65535 counts as -1 and sorts before 0. Widened to
    // int, the difference cannot overflow.
    const int machine_order = int(int16_t(first.machine)) - int(int16_t(second.machine));
    if (machine_order != 0)
        return machine_order;
    const int32_t shorter = first.path_length() < second.path_length() ? first.path_length() : second.path_length();
    for (int32_t i = 0; i < shorter; ++i) {
        const uint32_t own = first.path.get(i);
        const uint32_t other = second.path.get(i);
        // Compared, not subtracted: the difference of two ids far apart
        // does not fit a signed word and would sort them the wrong way.
        if (own != other)
            return own < other ? -1 : 1;
    }
    return 0;
}

NETWORK_ADDRESS_STEP_ARRAY::~NETWORK_ADDRESS_STEP_ARRAY() = default;

// [SECTION] TQOS_MSG

TQOS_MSG::TQOS_MSG(uint32_t code, const NETWORK_ADDRESS& from, const NETWORK_ADDRESS& to) :
    code(code), from(from), to(to)
{
}

// Starts a reply: the addresses change places, while the received body and flags are not taken
// over.
TQOS_MSG::TQOS_MSG(uint32_t code, const TQOS_MSG& received) : code(code), from(received.to), to(received.from) { }

TQOS_MSG& TQOS_MSG::operator=(const TQOS_MSG& other)
{
    if (&other == this)
        return *this;
    MESSAGE::operator=(other);
    code = other.code;
    from = other.from;
    to = other.to;
    return *this;
}

TQOS_MSG::~TQOS_MSG() = default;

bool TQOS_MSG::send()
{
    KERNEL* kernel = get_kernel();
    // Answers false when there is no kernel to post to.
    return kernel && kernel->post_message(*this);
}

void TQOS_MSG::reset()
{
    clear();
    get_flags().set_bits(0);
    code = NO_CODE;
    from = NETWORK_ADDRESS();
    to = NETWORK_ADDRESS();
}

bool TQOS_MSG::write_header(OUTPUT_STREAM& stream) const
{
    // read_header takes the fields in this same order, so the two must change together.
    return stream.write_unsigned_long(code) && from.write(stream) && to.write(stream)
        && stream.write_unsigned_long(get_flags().get_bits());
}

bool TQOS_MSG::read_header(INPUT_STREAM& stream)
{
    uint32_t flags = 0;
    if (!stream.read_unsigned_long(code) || !from.read(stream) || !to.read(stream) || !stream.read_unsigned_long(flags))
        return false;
    // Handling a message inside its send is the local sender's choice; a
    // message read from elsewhere never carries it.
    get_flags().set_bits(flags & ~DELIVER_AT_ONCE);
    return true;
}

uint32_t TQOS_MSG::frame_length() const
{
    // Counts both parts but not the frame header in front of them, which is why unpack_datagram
    // subtracts FRAME_HEADER_BYTES before comparing.
    return PART_HEADER_BYTES + header_length() + body_part_length();
}

int32_t TQOS_MSG::send_framed(NETWORK& transport, uint16_t connection)
{
    // Checked before the first byte goes out, so a message that is too long puts nothing on the
    // connection.
    if (frame_length() > MOST_FRAME_BYTES)
        return -1;
    // The header fields are written into a message of their own, so they travel as a part packed
    // the same way as the body.
    MESSAGE header;
    if (!write_header(header))
        return -1;
    const int32_t frame_header = send_frame_header(transport, connection, frame_length());
    // Here and below, the first piece that does not go out ends the sending, and its result, 0 or
    // negative, is passed on to the caller.
    if (frame_header <= 0)
        return frame_header;
    const int32_t header_part = header.send_body(transport, connection);
    if (header_part <= 0)
        return header_part;
    const int32_t body_part = send_body(transport, connection);
    if (body_part <= 0)
        return body_part;
    return frame_header + header_part + body_part;
}

// Produces the same layout as send_framed in memory, but answers 0 for every failure. Each piece
// is packed behind the previous one, into the room that is left.
int32_t TQOS_MSG::pack_framed(const NETWORK& transport, uint8_t* buffer, uint32_t size)
{
    if (frame_length() > MOST_FRAME_BYTES)
        return 0;
    MESSAGE header;
    if (!write_header(header))
        return 0;
    const int32_t frame_header = pack_frame_header(transport, buffer, size, frame_length());
    if (frame_header <= 0)
        return 0;
    uint32_t used = uint32_t(frame_header);
    const int32_t header_part = header.pack_body(buffer + used, size - used);
    if (header_part <= 0)
        return 0;
    used += uint32_t(header_part);
    const int32_t body_part = pack_body(buffer + used, size - used);
    if (body_part <= 0)
        return 0;
    return int32_t(used + uint32_t(body_part));
}

// Expects the bytes that follow the frame header. The message is reset first and again on each
// later failure, so a refused frame leaves neither the earlier contents nor half of the new ones.
bool TQOS_MSG::unpack_frame(const uint8_t* bytes, uint32_t frame_length)
{
    reset();
    if (!bytes || frame_length > MOST_FRAME_BYTES)
        return false;
    MESSAGE header;
    const uint32_t header_part = header.unpack_body(bytes, frame_length);
    if (header_part == 0 || header.length() < SHORTEST_HEADER) {
        reset();
        return false;
    }
    header.rewind();
    // Bytes left over behind the flags word also make the header invalid.
    if (!read_header(header) || !header.at_end()) {
        reset();
        return false;
    }
    // The header's flags word said which bits the message carries; the
    // body part says in which order its bytes are.
    const uint32_t body_part = unpack_body(bytes + header_part, frame_length - header_part);
    // In a frame of 100 bytes with a header part of 40, the body part must take exactly 60; at 55
    // the frame is refused.
    if (body_part == 0 || header_part + body_part != frame_length) {
        reset();
        return false;
    }
    return true;
}

bool TQOS_MSG::unpack_datagram(uint32_t identification_word, const uint8_t* bytes, uint32_t size)
{
    reset();
    // The size test must come first: it keeps both loads inside the buffer and the unsigned
    // subtraction from wrapping round. The second word must equal the number of bytes behind the
    // frame header.
    if (!bytes || size < FRAME_HEADER_BYTES || load_big_endian(bytes) != identification_word
        || load_big_endian(bytes + 4) != size - FRAME_HEADER_BYTES)
        return false;
    return unpack_frame(bytes + FRAME_HEADER_BYTES, size - FRAME_HEADER_BYTES);
}

void TQOS_MSG::from_event(const EVENT& event)
{
    get_flags().set(FROM_EVENT);
    // The whole body becomes the event: a longer earlier body must not
    // leave its tail behind the list.
    empty_content();
    code = event.get_id();
    if (!event.write(*this))
        empty_content(); // a list too long for a message: no half-written body
}

// Reads from the start of the body, wherever an earlier reader stopped. The message's own code is
// not consulted.
bool TQOS_MSG::to_event(EVENT& event)
{
    rewind();
    if (!event.read(*this))
        return false;
    event.read_id();
    return true;
}

// [SECTION] Delivery

static void hand_to(PROCESS& process, TQOS_MSG& message)
{
    // A message to every process is one object handed round, so without the rewind a second
    // handler would start where the first stopped reading.
    message.rewind();
    process.handle_message(message, 0);
}

void deliver_process_message(TQOS_MSG& message)
{
    const uint32_t receiver = message.get_destination().get_process();
    if (receiver == NETWORK_ADDRESS::EVERY_PROCESS) {
        // The list is read again at each step: a handler may add or remove
        // processes.
        for (int32_t id = 0; id < process_count(); ++id)
            if (PROCESS* process = get_process(id))
                hand_to(*process, message);
        return;
    }
    if (receiver == NETWORK_ADDRESS::NO_PROCESS)
        return;
    // Checked first: an id beyond the list would be reported as a bad
    // array access, and a peer must not be able to raise boxes.
    if (receiver >= uint32_t(process_count()))
        return;
    // An id inside the list whose slot is empty drops the message silently.
    if (PROCESS* process = get_process(int32_t(receiver)))
        hand_to(*process, message);
}
