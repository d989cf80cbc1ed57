/*
 * Holds process messages in a linked first-in, first-out queue and decides where a posted message
 * goes: straight to its handler, into the local queue, or over a connection. Queued messages
 * belong to the queue until drain delivers and deletes them or clear drops them. The rest builds
 * and checks the kernel's echo and password messages and keeps the list of banned addresses.
 */
#include "tqos/system/message_queue.h"

#include "tqos/properties/four_char_code.h"
#include "tqos/system/network_transport.h"
#include "tqos/system/process.h"
#include "tqos/system/process_message.h"
#include "tqos/text/string.h"

struct MESSAGE_QUEUE_NODE {
    TQOS_MSG* message = nullptr;
    MESSAGE_QUEUE_NODE* next = nullptr;
    MESSAGE_QUEUE_NODE* previous = nullptr;
};

// [SECTION] MESSAGE_QUEUE

MESSAGE_QUEUE::~MESSAGE_QUEUE()
{
    clear();
}

TQOS_MSG* MESSAGE_QUEUE::queue_message(TQOS_MSG* message, bool copy)
{
    if (!message)
        return nullptr;
    auto* node = new MESSAGE_QUEUE_NODE;
    // Without copy the queue takes over the caller's message and later deletes it, so it must come
    // from new and must not be queued twice.
    node->message = copy ? new TQOS_MSG(*message) : message;
    node->previous = tail;
    if (tail)
        tail->next = node;
    else
        head = node;
    tail = node;
    ++count;
    return node->message;
}

TQOS_MSG* MESSAGE_QUEUE::get_head() const
{
    return head ? head->message : nullptr;
}

// Hands the node and its message over to the caller, who deletes both.
MESSAGE_QUEUE_NODE* MESSAGE_QUEUE::take_head()
{
    MESSAGE_QUEUE_NODE* node = head;
    if (!node)
        return nullptr;
    head = node->next;
    if (head)
        head->previous = nullptr;
    else
        tail = nullptr;
    --count;
    return node;
}

int32_t MESSAGE_QUEUE::drain()
{
    // Fixed before the first delivery, so messages posted by handlers wait for the next drain.
    // With 3 waiting and each handler posting one more, 3 are delivered and 3 remain; looping
    // until empty might never end.
    const int32_t waiting = count;
    int32_t delivered = 0;
    for (int32_t i = 0; i < waiting; ++i) {
        // Unlinked before delivery: a handler may post to this queue, or
        // clear it, while its message is being handled.
        MESSAGE_QUEUE_NODE* node = take_head();
        if (!node)
            break;
        deliver_process_message(*node->message);
        delete node->message;
        delete node;
        ++delivered;
    }
    return delivered;
}

void MESSAGE_QUEUE::clear()
{
    while (MESSAGE_QUEUE_NODE* node = take_head()) {
        delete node->message;
        delete node;
    }
}

// [SECTION] Posting

bool post_process_message(TQOS_MSG& message, MESSAGE_QUEUE& local_queue, NETWORK& transport)
{
    const uint16_t machine = message.get_destination().get_machine();
    if (machine == NETWORK_ADDRESS::THIS_PROGRAM) {
        // Delivery at once overtakes whatever is already queued. Otherwise a copy is queued, so
        // the caller keeps its own message either way.
        if (message.is_deliver_at_once())
            deliver_process_message(message);
        else
            local_queue.queue_message(&message, /*copy=*/true);
        return true;
    }
    if (machine == NETWORK_ADDRESS::NO_MACHINE)
        return false;
    const int32_t result = message.send_framed(transport, machine);
    if (result == -1 || result == -2)
        notify_connection_closed(machine);
    return result > 0;
}

// [SECTION] The kernel's own messages

bool make_echo_reply(TQOS_MSG& request, TQOS_MSG& reply)
{
    request.rewind();
    uint32_t n = 0;
    if (!request.read_unsigned_long(n))
        return false;
    reply = TQOS_MSG(four_char_code("exmf"), request);
    // A request carrying 41 is answered with 42.
    return reply.write_unsigned_long(n + 1);
}

uint8_t check_password_request(TQOS_MSG& request, const STRING& password, uint16_t network_version,
    uint32_t identification_word, bool is_banned)
{
    request.rewind();
    STRING offered;
    uint16_t offered_version = 0;
    uint32_t offered_word = 0;
    if (!offered.read(request) || !request.read_unsigned_short(offered_version)
        || !request.read_unsigned_long(offered_word))
        return PASSWORD_WRONG_VERSION;
    // An empty password lets any offer through. The password is judged before the version and the
    // ban last, so a banned sender with a wrong password is told only about the password.
    if (!password.is_empty() && !(offered == password))
        return offered.is_empty() ? PASSWORD_MISSING : PASSWORD_WRONG;
    if (offered_version != network_version || offered_word != identification_word)
        return PASSWORD_WRONG_VERSION;
    return is_banned ? PASSWORD_BANNED : PASSWORD_ACCEPTED;
}

void write_password_request(TQOS_MSG& request, const STRING& password, uint16_t network_version,
    uint32_t identification_word)
{
    // The fields must go out in the order check_password_request reads them: password, version,
    // identification word.
    request.set_code(four_char_code("PWVD"));
    (void)password.write(request);
    request.write_unsigned_short(network_version);
    request.write_unsigned_long(identification_word);
}

BANNED_ADDRESS_LIST::~BANNED_ADDRESS_LIST() = default;

void BANNED_ADDRESS_LIST::ban(const STRING& address_text)
{
    // Keeps repeated bans from filling the list with copies of one address.
    if (is_banned(address_text))
        return;
    auto* kept = new STRING(address_text);
    if (add(kept) < 0)
        delete kept; // the list is full
}

bool BANNED_ADDRESS_LIST::is_banned(const STRING& address_text) const
{
    for (int32_t i = int32_t(get_count()) - 1; i >= 0; --i) {
        const STRING* banned = get(int16_t(i));
        if (banned && *banned == address_text)
            return true;
    }
    return false;
}
