/*
 * Checks how a message is addressed, packed into bytes, read back, and handed to the processes of
 * this program. Helpers build addresses, frames and local messages, and the tests compare them
 * with byte lists written out by hand, so the layout on the wire is fixed here. Later tests
 * register recording processes and follow a message from posting, through the queue or straight
 * past it, to delivery. The last ones cover the answers to echo and password requests and the list
 * of banned addresses. The expected bytes count on a little-endian host, where native order is the
 * le form.
 */
#include "tqos/system/process_message.h"

#include "tqos/properties/event.h"
#include "tqos/system/message_queue.h"
#include "tqos/system/network_transport.h"
#include "tqos/tests/network_test_support.h"
#include "tqos/text/string.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

constexpr uint32_t ROOT = four_char_code("root");
constexpr uint32_t MENU = four_char_code("menu");
constexpr uint32_t TERM = four_char_code("TERM");
constexpr uint32_t EXMF = four_char_code("exmf");
constexpr uint32_t EXMT = four_char_code("exmt");

// Uses EXPECT for the ids because ASSERT needs a function that returns void; a refused id fails
// the test, yet an address still comes back.
NETWORK_ADDRESS address_with_path(uint32_t process, uint16_t machine, std::initializer_list<uint32_t> path)
{
    NETWORK_ADDRESS address(process, machine);
    for (uint32_t id : path)
        EXPECT_TRUE(address.add_id(id));
    return address;
}

NET_BYTES address_form(const NETWORK_ADDRESS& address, bool swapped)
{
    BYTES_STREAM stream;
    // The order must be set before the write: it decides how each number is laid down in the
    // stream.
    stream.set_swapped(swapped);
    EXPECT_TRUE(address.write(stream));
    return stream.bytes;
}

// A transport with no connection, there to supply the identification word. pack_framed puts that
// word in front of the frame, and posting to another machine through it fails.
struct WORD_TRANSPORT : NETWORK {
    WORD_TRANSPORT() : NETWORK(1, 0, 0) { set_identification_word(0xCAFEF00D); }
};

NET_BYTES packed(TQOS_MSG& message)
{
    WORD_TRANSPORT transport;
    NET_BYTES buffer(4096);
    const int32_t length = message.pack_framed(transport, buffer.data(), uint32_t(buffer.size()));
    EXPECT_GT(length, 0);
    // A failed pack may answer a length of 0 or less. Cast straight to size_t, a negative one
    // would ask for an enormous buffer, so it becomes an empty one.
    buffer.resize(size_t(length > 0 ? length : 0));
    return buffer;
}

// The frame without its 8-byte frame header.
NET_BYTES frame_of(TQOS_MSG& message)
{
    const NET_BYTES whole = packed(message);
    return NET_BYTES(whole.begin() + 8, whole.end());
}

bool unpack(TQOS_MSG& message, const NET_BYTES& frame)
{
    return message.unpack_frame(frame.data(), uint32_t(frame.size()));
}

}

// [SECTION] NETWORK_ADDRESS

TEST(NETWORK_ADDRESS, a_default_address_is_this_program_and_no_process)
{
    const NETWORK_ADDRESS address;
    EXPECT_EQ(address.get_machine(), 65535);
    EXPECT_EQ(address.get_process(), four_char_code("NULL"));
    EXPECT_EQ(address.path_length(), 0);
    // An empty path has no id at 0 either, so both reads lie outside it and get the same "NULL"
    // code as the missing process.
    EXPECT_EQ(address.id_at(0), four_char_code("NULL"));
    EXPECT_EQ(address.id_at(-1), four_char_code("NULL"));
}

TEST(NETWORK_ADDRESS, its_stream_form_is_machine_process_path_and_term)
{
    const NETWORK_ADDRESS address = address_with_path(9, 3, { ROOT, MENU });
    const NET_BYTES native = address_form(address, /*swapped=*/false);
    // Two bytes of machine, four of process, four for each of the two ids and four for TERM: 2 + 4
    // + 8 + 4 = 18.
    ASSERT_EQ(native.size(), 18u);
    EXPECT_EQ(native, joined({ le16(3), le32(9), le32(ROOT), le32(MENU), le32(TERM) }));
    EXPECT_EQ(address_form(address, /*swapped=*/true), joined({ be16(3), be32(9), be32(ROOT), be32(MENU), be32(TERM) }));
    EXPECT_EQ(address.stream_length(), 18u);

    for (bool swapped : { false, true }) {
        SCOPED_TRACE(swapped);
        BYTES_STREAM stream(address_form(address, swapped));
        // The address carries no mark of its byte order, so the reader has to be told the order
        // the writer used.
        stream.set_swapped(swapped);
        NETWORK_ADDRESS back;
        ASSERT_TRUE(back.read(stream));
        EXPECT_TRUE(back == address);
        EXPECT_EQ(back.id_at(1), MENU);
        EXPECT_TRUE(stream.at_end());
    }
}

TEST(NETWORK_ADDRESS, reading_appends_and_stops_at_the_first_fault)
{
    NETWORK_ADDRESS address = address_with_path(1, 1, { ROOT });
    BYTES_STREAM complete(joined({ le16(2), le32(8), le32(MENU), le32(TERM) }));
    ASSERT_TRUE(address.read(complete));
    // ROOT was there before the read and MENU came with it, giving 2. A caller that wants just the
    // path in the stream must start from an empty address.
    EXPECT_EQ(address.path_length(), 2); // not cleared first
    EXPECT_EQ(address.id_at(0), ROOT);

    NETWORK_ADDRESS unterminated;
    BYTES_STREAM cut(joined({ le16(2), le32(8), le32(MENU) }));
    EXPECT_FALSE(unterminated.read(cut));
    // MENU was added before the missing TERM was noticed, so a failed read leaves a partly filled
    // address behind.
    EXPECT_EQ(unterminated.path_length(), 1);

    // A path longer than any receiver can address is refused rather than
    // grown without end.
    NET_BYTES long_path = joined({ le16(2), le32(8) });
    // The <= writes one id more than the limit. The read must stop with exactly MOST_PATH_IDS ids
    // held, before it adds the extra one.
    for (int32_t i = 0; i <= NETWORK_ADDRESS::MOST_PATH_IDS; ++i) {
        const NET_BYTES id = le32(MENU);
        long_path.insert(long_path.end(), id.begin(), id.end());
    }
    BYTES_STREAM too_long(long_path);
    NETWORK_ADDRESS refused;
    EXPECT_FALSE(refused.read(too_long));
    EXPECT_EQ(refused.path_length(), NETWORK_ADDRESS::MOST_PATH_IDS);
}

TEST(NETWORK_ADDRESS, term_cannot_be_part_of_a_path)
{
    NETWORK_ADDRESS address;
    // TERM marks the end of a path in the stream. As an id it would end the path early when read,
    // and what follows would be taken for the next field.
    EXPECT_FALSE(address.add_id(TERM));
    EXPECT_EQ(address.path_length(), 0);
}

TEST(NETWORK_ADDRESS, copies_keep_the_whole_path)
{
    const NETWORK_ADDRESS source = address_with_path(4, 7, { ROOT, MENU });
    NETWORK_ADDRESS copy(source);
    EXPECT_TRUE(copy == source);
    // Three ids against the two of the source, so the assignment must drop the surplus one as well
    // as overwrite. TERM - 1 shows that just the exact value of TERM is barred.
    NETWORK_ADDRESS assigned = address_with_path(1, 1, { TERM - 1, 5, 6 });
    assigned = source;
    EXPECT_TRUE(assigned == source);
    // Growing the copy must not show in the source: each address has a path of its own.
    copy.add_id(5);
    EXPECT_EQ(source.path_length(), 2);
}

TEST(NETWORK_ADDRESS, sorting_puts_this_program_first_then_orders_paths)
{
    NETWORK_ADDRESS_STEP_ARRAY addresses;
    addresses.add(new NETWORK_ADDRESS(address_with_path(0, 0, { 0xF0000000 })));
    addresses.add(new NETWORK_ADDRESS(address_with_path(0, 0, { 0x10000000 })));
    addresses.add(new NETWORK_ADDRESS(address_with_path(0, 65535, { MENU })));
    addresses.add(new NETWORK_ADDRESS(address_with_path(0, 2, {})));
    NETWORK_ADDRESS::SORT sorter;
    addresses.sort(sorter);
    EXPECT_EQ(addresses.get(0)->get_machine(), 65535);
    // 0xF0000000 - 0x10000000 is 0xE0000000, which is negative as a signed 32-bit number. A
    // comparison by plain difference would put these two the wrong way round.
    EXPECT_EQ(addresses.get(1)->id_at(0), 0x10000000u); // ids far apart still order correctly
    EXPECT_EQ(addresses.get(2)->id_at(0), 0xF0000000u);
    EXPECT_EQ(addresses.get(3)->get_machine(), 2);

    NETWORK_ADDRESS prefix = address_with_path(0, 1, { ROOT });
    NETWORK_ADDRESS longer = address_with_path(0, 1, { ROOT, MENU });
    // The sorter gets the addresses of two array slots, not the elements, hence the pointers to
    // pointers.
    NETWORK_ADDRESS* a = &prefix;
    NETWORK_ADDRESS* b = &longer;
    // Ids are compared as far as both paths reach, so a path and its own prefix rank as equal. A
    // result of 0 therefore does not mean that operator== would hold.
    EXPECT_EQ(sorter.compare(&a, &b), 0);

    EXPECT_EQ(addresses.find(NETWORK_ADDRESS::FIND_BY_MACHINE(2)), 3);
    EXPECT_EQ(addresses.find(NETWORK_ADDRESS::FIND_BY_MACHINE(9)), -1);
}

// [SECTION] TQOS_MSG

TEST(TQOS_MSG, a_reply_goes_back_to_the_sender)
{
    TQOS_MSG received(EXMT, NETWORK_ADDRESS(9, 3), NETWORK_ADDRESS(0, 65535));
    // Gives the received message a body, so that the empty reply below proves the body is not
    // carried over.
    received.write_long(41);
    const TQOS_MSG reply(EXMF, received);
    EXPECT_EQ(reply.get_code(), EXMF);
    EXPECT_EQ(reply.get_source().get_machine(), 65535);
    EXPECT_EQ(reply.get_source().get_process(), 0u);
    EXPECT_EQ(reply.get_destination().get_machine(), 3);
    EXPECT_EQ(reply.get_destination().get_process(), 9u);
    EXPECT_EQ(reply.length(), 0u);
}

TEST(TQOS_MSG, the_header_is_code_addresses_and_flags)
{
    TQOS_MSG message(EXMF, address_with_path(0, 65535, { ROOT }), NETWORK_ADDRESS(9, 3));
    // Swapping shows up as the 1 in the flags at the end of the header. The fields stay
    // little-endian here, since `header` itself is not swapped.
    message.set_swapped(true);
    MESSAGE header;
    ASSERT_TRUE(message.write_header(header));
    // Code 4, sender 2 + 4 + 4 + 4 = 14 with one id, destination 2 + 4 + 4 = 10 without any, flags
    // 4: 32 in all.
    EXPECT_EQ(message.header_length(), 32u);
    EXPECT_EQ(bytes_of(header),
        joined({ le32(EXMF), le16(65535), le32(0), le32(ROOT), le32(TERM), le16(3), le32(9), le32(TERM), le32(1) }));
}

TEST(TQOS_MSG, a_frame_is_laid_out_byte_for_byte)
{
    TQOS_MSG message(EXMF, NETWORK_ADDRESS(0, 65535), NETWORK_ADDRESS(9, 3));
    message.write_long(42);
    const NET_BYTES frame = packed(message);
    // Frame header 8, header part 8 + 28, body part 8 + 4: 56. The length in the frame header
    // leaves out its own 8 bytes, hence 48. That header is big-endian on any host, while both
    // parts say by their first word which order they use.
    ASSERT_EQ(frame.size(), 56u);
    EXPECT_EQ(frame,
        joined({ be32(0xCAFEF00D), be32(48), // frame header
            le32(1), le32(28), // header part: native order, length
            le32(EXMF), le16(65535), le32(0), le32(TERM), le16(3), le32(9), le32(TERM), le32(0),
            le32(1), le32(4), le32(42) })); // body part
}

TEST(TQOS_MSG, a_frame_unpacks_into_the_same_message)
{
    TQOS_MSG message(EXMT, address_with_path(2, 65535, { ROOT, MENU }), address_with_path(0, 7, { MENU }));
    message.get_flags().set(TQOS_MSG::FROM_EVENT);
    message.write_long(-5);
    // The body holds bare values with no types or names, so the reads below must come in the order
    // of these writes: four bytes, then two.
    message.write_short(300);

    TQOS_MSG back;
    ASSERT_TRUE(unpack(back, frame_of(message)));
    EXPECT_EQ(back.get_code(), EXMT);
    EXPECT_TRUE(back.get_source() == message.get_source());
    EXPECT_TRUE(back.get_destination() == message.get_destination());
    EXPECT_TRUE(back.get_flags().is_set(TQOS_MSG::FROM_EVENT));
    EXPECT_TRUE(back.has_same_bytes(message));
    EXPECT_TRUE(back.at_end()); // rewound by each delivery
    // Unpacking leaves the position at the end of the body. Without this the reads would find
    // nothing left.
    back.rewind();
    int32_t first = 0;
    int16_t second = 0;
    ASSERT_TRUE(back.read_long(first) && back.read_short(second));
    EXPECT_EQ(first, -5);
    EXPECT_EQ(second, 300);
}

TEST(TQOS_MSG, a_big_endian_frame_is_read_in_its_own_order)
{
    // A frame from a peer that writes big-endian: both native-order words 0,
    // every length and value reversed.
    const NET_BYTES frame = joined({ le32(0), be32(28), // header part
        be32(EXMF), be16(4), be32(8), be32(TERM), be16(65535), be32(0), be32(TERM), be32(1),
        le32(0), be32(4), be32(0x00000102) }); // body part
    TQOS_MSG message;
    ASSERT_TRUE(unpack(message, frame));
    EXPECT_EQ(message.get_code(), EXMF);
    EXPECT_EQ(message.get_source().get_machine(), 4);
    EXPECT_EQ(message.get_source().get_process(), 8u);
    EXPECT_EQ(message.get_destination().get_process(), 0u);
    EXPECT_TRUE(message.is_swapped());
    message.rewind();
    uint32_t value = 0;
    ASSERT_TRUE(message.read_unsigned_long(value));
    // The bytes are 00 00 01 02. Read in the host's order they would give 0x02010000, so the body
    // part's order word has to reach the later reads too.
    EXPECT_EQ(value, 0x102u);
}

TEST(TQOS_MSG, a_received_frame_never_asks_for_delivery_inside_the_send)
{
    TQOS_MSG message(EXMF, NETWORK_ADDRESS(0, 65535), NETWORK_ADDRESS(0, 65535));
    message.set_deliver_at_once(true);
    TQOS_MSG back;
    ASSERT_TRUE(unpack(back, frame_of(message)));
    // If the wish survived the trip, posting such a message on would run its receiver inside the
    // post instead of at the next drain.
    EXPECT_FALSE(back.is_deliver_at_once());
}

TEST(TQOS_MSG, a_malformed_frame_yields_no_message)
{
    // A good frame: header part (8 + 28) then body part (8 + 2).
    TQOS_MSG good(EXMF, NETWORK_ADDRESS(1, 2), NETWORK_ADDRESS(3, 4));
    good.write_short(7);
    const NET_BYTES frame = frame_of(good);
    ASSERT_EQ(frame.size(), 46u);

    // Answers a copy of the good frame with `bytes` written over it at offset `at`. Offset 4 is
    // the header length, 18 the sender's TERM (8 of part head, 4 code, 2 machine, 4 process), and
    // 40 the body length.
    auto with = [&](size_t at, const NET_BYTES& bytes) {
        NET_BYTES changed = frame;
        std::copy(bytes.begin(), bytes.end(), changed.begin() + long(at));
        return changed;
    };
    struct CASE {
        const char* what;
        NET_BYTES frame;
    };
    // 0xFFFFFFF0 plus the two 8-byte part heads wraps to 0 in 32 bits, so a check on the sum would
    // let it through. 28 is the least a header can be, 4 + 10 + 10 + 4, so 27 is too short and 29
    // leaves a byte over. Without the sender's TERM the ids are read from 18, 22, 26 and 30,
    // stepping over the destination's TERM at 28 until the header runs out.
    const CASE cases[] = {
        { "empty", {} },
        { "cut in the header part", NET_BYTES(frame.begin(), frame.begin() + 20) },
        { "cut in the body", NET_BYTES(frame.begin(), frame.end() - 1) },
        { "a byte too many", joined({ frame, { 0 } }) },
        { "header length beyond the frame", with(4, le32(0xFFFFFFF0)) },
        { "header shorter than any header", with(4, le32(27)) },
        { "header longer than its fields", with(4, le32(29)) },
        { "body length beyond the frame", with(40, le32(3)) },
        { "no TERM in the sender", with(18, le32(MENU)) },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts with a code, addresses and a body, so that the checks show a failed unpack
        // clearing the old message and not just leaving it alone.
        TQOS_MSG message(EXMT, NETWORK_ADDRESS(5, 5), NETWORK_ADDRESS(5, 5));
        message.write_long(1);
        EXPECT_FALSE(unpack(message, c.frame));
        EXPECT_EQ(message.get_code(), TQOS_MSG::NO_CODE);
        EXPECT_EQ(message.length(), 0u);
        EXPECT_EQ(message.get_source().get_machine(), 65535);
    }
}

TEST(TQOS_MSG, a_datagram_must_carry_our_word_and_its_own_length)
{
    TQOS_MSG message(EXMF, NETWORK_ADDRESS(0, 65535), NETWORK_ADDRESS(0, 65535));
    message.write_long(3);
    const NET_BYTES datagram = packed(message);
    TQOS_MSG back;
    EXPECT_TRUE(back.unpack_datagram(0xCAFEF00D, datagram.data(), uint32_t(datagram.size())));
    EXPECT_EQ(back.get_code(), EXMF);

    EXPECT_FALSE(back.unpack_datagram(0xCAFEF00E, datagram.data(), uint32_t(datagram.size())));
    // Seven bytes do not even hold the 8-byte frame header.
    EXPECT_FALSE(back.unpack_datagram(0xCAFEF00D, datagram.data(), 7));
    NET_BYTES longer_field = datagram;
    // Byte 7 is the low byte of the big-endian length, so the field now claims 49 bytes where 48
    // follow.
    longer_field[7] = uint8_t(longer_field[7] + 1);
    EXPECT_FALSE(back.unpack_datagram(0xCAFEF00D, longer_field.data(), uint32_t(longer_field.size())));
    // The good message unpacked first is gone: a refused datagram empties the receiver as a
    // refused frame does.
    EXPECT_EQ(back.get_code(), TQOS_MSG::NO_CODE);
}

TEST(TQOS_MSG, an_event_travels_as_its_property_list)
{
    const EVENT event(four_char_code("QUIT"), four_char_code("valu"), TYPED_VALUE(int32_t(77)), 0);

    TQOS_MSG message;
    message.write_large(0x1122334455667788); // an earlier, longer body
    message.write_large(0x1122334455667788);
    // Must replace the body, not append to it or write over its front: the 16 older bytes would
    // otherwise travel along behind the property list.
    message.from_event(event);
    EXPECT_EQ(message.get_code(), four_char_code("QUIT"));
    EXPECT_TRUE(message.get_flags().is_set(TQOS_MSG::FROM_EVENT));

    TQOS_MSG received;
    ASSERT_TRUE(unpack(received, frame_of(message)));
    EVENT back(four_char_code("none"), 0);
    ASSERT_TRUE(received.to_event(back));
    EXPECT_EQ(back.get_id(), four_char_code("QUIT"));
    EXPECT_EQ(back.get(four_char_code("valu")).as_long(), 77);
    EXPECT_TRUE(back.equals(event));
    EXPECT_TRUE(received.at_end()); // nothing of the older body followed

    TQOS_MSG cut;
    // All but the last byte of a valid property list. On failure to_event leaves its target as it
    // was, unlike unpacking, which clears the message.
    cut.write(received.get_bytes(), int32_t(received.length() - 1));
    EVENT untouched(four_char_code("keep"), 0);
    EXPECT_FALSE(cut.to_event(untouched));
    EXPECT_EQ(untouched.get_id(), four_char_code("keep"));
}

// [SECTION] Delivery and queues

namespace {

// Processes 0, 2 and 8 recording what reaches them.
struct PROCESSES {
    // Comes first because members are built in the order of declaration and each process below is
    // handed its record. The index is the place in this array, not the process id: process 8
    // writes to records[2].
    PROCESS_RECORD records[3];
    RECORDING_PROCESS kernel { 0, records[0] };
    RECORDING_PROCESS screens { 2, records[1] };
    RECORDING_PROCESS database { 8, records[2] };
};

// Both ends are machine 65535, this program, so posting the message queues it instead of handing
// it to the transport. `argument` is the first word that the receivers record.
TQOS_MSG local_message(uint32_t code, uint32_t process, uint32_t argument)
{
    TQOS_MSG message(code, NETWORK_ADDRESS(0, 65535), NETWORK_ADDRESS(process, 65535));
    message.write_unsigned_long(argument);
    return message;
}

}

TEST(TQOS_MSG, delivery_follows_the_process_id)
{
    REPORT_CAPTURE reports;
    PROCESSES processes;
    struct CASE {
        const char* what;
        uint32_t process;
        // Indices into `records`, not process ids.
        std::vector<size_t> receivers;
    };
    const CASE cases[] = {
        { "one process", 8, { 2 } },
        { "every process, each from the start", NETWORK_ADDRESS::EVERY_PROCESS, { 0, 1, 2 } },
        { "no process", four_char_code("NULL"), {} },
        { "an empty slot", 5 - 1, {} },
        { "an id far beyond the list", 0x41414141, {} },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // The processes live through all cases, so what the previous case delivered has to be
        // dropped first.
        for (PROCESS_RECORD& record : processes.records)
            record.messages.clear();
        TQOS_MSG message = local_message(EXMT, c.process, 99);
        deliver_process_message(message);
        for (size_t i = 0; i < 3; ++i) {
            const bool expected = std::find(c.receivers.begin(), c.receivers.end(), i) != c.receivers.end();
            ASSERT_EQ(processes.records[i].messages.size(), expected ? 1u : 0u) << i;
            if (expected) {
                // Writing the argument left the position at the end, and each receiver may read on
                // from there. Delivery must rewind before every receiver, or the second one would
                // not see 99.
                EXPECT_EQ(processes.records[i].messages[0].position, 0);
                EXPECT_EQ(processes.records[i].messages[0].first_word, 99u);
            }
        }
    }
    EXPECT_EQ(reports.boxes.size(), 0u); // no bounds report for ids from outside
}

TEST(MESSAGE_QUEUE, draining_delivers_what_was_queued_before_it_began)
{
    PROCESSES processes;
    MESSAGE_QUEUE queue;
    processes.screens.on_message = [&](TQOS_MSG& message) {
        if (message.get_code() == EXMT) {
            // A local of the handler that is gone when it returns, so the queue has to take a
            // copy.
            TQOS_MSG follow_up = local_message(EXMF, 2, 2);
            queue.queue_message(&follow_up, /*copy=*/true);
        }
    };
    TQOS_MSG first = local_message(EXMT, 2, 1);
    EXPECT_NE(queue.queue_message(&first, /*copy=*/true), &first); // a copy: the caller keeps its own
    // Without a copy the queue takes over the message itself. It must come from new, and the
    // caller must not delete it.
    queue.queue_message(new TQOS_MSG(local_message(EXMT, 8, 7)), /*copy=*/false);
    EXPECT_EQ(queue.get_count(), 2);

    // The handler adds a third message while the first is delivered, yet the answer is 2. A drain
    // that also took new arrivals might not end if a handler kept posting to itself.
    EXPECT_EQ(queue.drain(), 2);
    ASSERT_EQ(processes.records[1].messages.size(), 1u);
    EXPECT_EQ(processes.records[2].messages.size(), 1u);
    EXPECT_EQ(queue.get_count(), 1); // posted during the drain: next time

    EXPECT_EQ(queue.drain(), 1);
    ASSERT_EQ(processes.records[1].messages.size(), 2u);
    EXPECT_EQ(processes.records[1].messages[1].code, EXMF);
    EXPECT_TRUE(queue.is_empty());
    EXPECT_EQ(first.length(), 4u);
}

TEST(MESSAGE_QUEUE, a_handler_may_clear_the_queue_being_drained)
{
    PROCESSES processes;
    MESSAGE_QUEUE queue;
    processes.screens.on_message = [&](TQOS_MSG&) { queue.clear(); };
    for (uint32_t i = 0; i < 3; ++i) {
        TQOS_MSG message = local_message(EXMT, 2, i);
        queue.queue_message(&message, /*copy=*/true);
    }
    // Three were queued, but the first delivery clears the rest. The drain has to notice that and
    // answers how many it delivered, not how many it found at the start.
    EXPECT_EQ(queue.drain(), 1);
    EXPECT_TRUE(queue.is_empty());
    EXPECT_EQ(queue.get_head(), nullptr);
}

TEST(MESSAGE_QUEUE, posting_queues_local_messages_and_refuses_no_destination)
{
    PROCESSES processes;
    WORD_TRANSPORT transport;
    MESSAGE_QUEUE local;

    // A default message is queued, then dropped on delivery.
    TQOS_MSG nothing;
    // Its machine is 65535, so it counts as local and is accepted. Its process is "NULL", which no
    // registered process answers to.
    EXPECT_TRUE(post_process_message(nothing, local, transport));
    EXPECT_EQ(local.get_count(), 1);

    TQOS_MSG queued = local_message(EXMT, 8, 5);
    EXPECT_TRUE(post_process_message(queued, local, transport));
    EXPECT_EQ(processes.records[2].messages.size(), 0u); // not before the drain

    TQOS_MSG at_once = local_message(EXMF, 8, 6);
    at_once.set_deliver_at_once(true);
    // Overtakes the message queued before it: 6 arrives now, 5 with the drain. Code that needs the
    // order of posting must not mix the two ways.
    EXPECT_TRUE(post_process_message(at_once, local, transport));
    ASSERT_EQ(processes.records[2].messages.size(), 1u); // inside the post
    EXPECT_EQ(processes.records[2].messages[0].first_word, 6u);

    TQOS_MSG nowhere(EXMT, NETWORK_ADDRESS(), NETWORK_ADDRESS(8, NETWORK_ADDRESS::NO_MACHINE));
    EXPECT_FALSE(post_process_message(nowhere, local, transport));

    local.drain();
    ASSERT_EQ(processes.records[2].messages.size(), 2u);
    EXPECT_EQ(processes.records[2].messages[1].first_word, 5u);
    // Refusing a message without a destination is not a lost connection, so no process is told
    // that one closed.
    for (const PROCESS_RECORD& record : processes.records)
        EXPECT_TRUE(record.closed.empty());
}

TEST(MESSAGE_QUEUE, posting_to_a_connection_that_is_not_there_tells_every_process)
{
    PROCESSES processes;
    WORD_TRANSPORT transport;
    MESSAGE_QUEUE local;
    // The second 0 is the machine. As it is not 65535, the message goes to the transport, which
    // has no such connection, although process 0 exists here.
    TQOS_MSG message(EXMT, NETWORK_ADDRESS(0, 65535), NETWORK_ADDRESS(0, 0));
    EXPECT_FALSE(post_process_message(message, local, transport));
    // Each process is told once, with the number of the machine that could not be reached.
    for (const PROCESS_RECORD& record : processes.records)
        EXPECT_EQ(record.closed, (std::vector<uint16_t> { 0 }));
    EXPECT_TRUE(local.is_empty());
}

// [SECTION] The kernel's own messages

TEST(MESSAGE_QUEUE, an_echo_request_is_answered_with_one_more)
{
    TQOS_MSG request(EXMT, NETWORK_ADDRESS(9, 3), NETWORK_ADDRESS(0, 65535));
    request.write_unsigned_long(41);
    TQOS_MSG reply;
    ASSERT_TRUE(make_echo_reply(request, reply));
    EXPECT_EQ(reply.get_code(), EXMF);
    EXPECT_EQ(reply.get_destination().get_machine(), 3);
    EXPECT_EQ(reply.get_destination().get_process(), 9u);
    reply.rewind();
    uint32_t n = 0;
    ASSERT_TRUE(reply.read_unsigned_long(n));
    EXPECT_EQ(n, 42u);
    EXPECT_TRUE(reply.at_end());

    TQOS_MSG empty(EXMT, NETWORK_ADDRESS(9, 3), NETWORK_ADDRESS(0, 65535));
    // There is no number to add one to, so no reply may be sent. `reply` was used before, so the
    // return value is what a caller has to go by.
    EXPECT_FALSE(make_echo_reply(empty, reply));
}

TEST(MESSAGE_QUEUE, password_requests_are_checked_in_order)
{
    struct CASE {
        const char* what;
        const char* offered;
        uint16_t version;
        uint32_t word;
        bool banned;
        const char* password;
        uint8_t result;
    };
    // The banned address with a wrong password gets 254, not 251, so the password is judged before
    // the ban. An empty password of our own accepts whatever is offered, while an empty offer
    // against a set one has its own answer, 253.
    const CASE cases[] = {
        { "right password", "letmein", 65535, 0xCAFEF00D, false, "letmein", PASSWORD_ACCEPTED },
        { "no password set", "anything", 65535, 0xCAFEF00D, false, "", PASSWORD_ACCEPTED },
        { "banned address", "letmein", 65535, 0xCAFEF00D, true, "letmein", 251 },
        { "wrong password", "guess", 65535, 0xCAFEF00D, true, "letmein", 254 },
        { "no password offered", "", 65535, 0xCAFEF00D, false, "letmein", 253 },
        { "other network version", "letmein", 1, 0xCAFEF00D, false, "letmein", 255 },
        { "other identification", "letmein", 65535, 0xBAD, false, "letmein", 255 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // The code is 0 here because write_password_request sets it, as the check of the code
        // below shows.
        TQOS_MSG request(0, NETWORK_ADDRESS(0, 4), NETWORK_ADDRESS(0, 65535));
        write_password_request(request, STRING(c.offered), c.version, c.word);
        EXPECT_EQ(request.get_code(), four_char_code("PWVD"));
        EXPECT_EQ(check_password_request(request, STRING(c.password), 65535, 0xCAFEF00D, c.banned), c.result);
    }

    // A request that stops short is answered, not read past its end.
    TQOS_MSG cut(0, NETWORK_ADDRESS(0, 4), NETWORK_ADDRESS(0, 65535));
    write_password_request(cut, STRING("letmein"), 65535, 0xCAFEF00D);
    TQOS_MSG shorter(0, NETWORK_ADDRESS(0, 4), NETWORK_ADDRESS(0, 65535));
    shorter.write(cut.get_bytes(), int32_t(cut.length() - 1));
    // The same answer as for another version or identification word, so the asking side cannot
    // tell these cases apart.
    EXPECT_EQ(check_password_request(shorter, STRING("letmein"), 65535, 0xCAFEF00D, /*is_banned=*/false), 255);
}

TEST(MESSAGE_QUEUE, banned_addresses_are_found_by_text)
{
    BANNED_ADDRESS_LIST banned;
    banned.ban(STRING("10.0.0.1"));
    // Banning the same text again adds no second entry, hence the count of 2 after three calls.
    banned.ban(STRING("10.0.0.1"));
    banned.ban(STRING("192.168.1.20"));
    EXPECT_EQ(banned.get_count(), 2);
    EXPECT_TRUE(banned.is_banned(STRING("192.168.1.20")));
    EXPECT_FALSE(banned.is_banned(STRING("10.0.0.10")));
}
