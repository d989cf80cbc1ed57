#pragma once
#include "tqos/containers/step_array.h"
#include "tqos/text/forward.h"

#include <cstdint>

class NETWORK;
class TQOS_MSG;
struct MESSAGE_QUEUE_NODE;

// The kernel's post office, without the kernel: its message queues, the
// posting rules, and the answers to the kernel's own messages.
//
// Index:
//   [SECTION] MESSAGE_QUEUE
//   [SECTION] Posting
//   [SECTION] The kernel's own messages

// [SECTION] MESSAGE_QUEUE
//
// A doubly linked list of messages, oldest first, that owns every message
// it holds. Draining delivers the messages that were queued when it began;
// a message posted during a delivery waits for the next drain.
class MESSAGE_QUEUE {
public:
    MESSAGE_QUEUE() = default;
    MESSAGE_QUEUE(const MESSAGE_QUEUE&) = delete;
    MESSAGE_QUEUE& operator=(const MESSAGE_QUEUE&) = delete;
    // Deletes every message still waiting.
    ~MESSAGE_QUEUE();

    // Appends at the tail: with `copy` a new copy of the message (the
    // caller keeps its own), otherwise the message itself, which the queue
    // then owns. Answers the message held.
    TQOS_MSG* queue_message(TQOS_MSG* message, bool copy);
    // Delivers (deliver_process_message) and deletes as many messages as
    // were queued at the start; answers how many were delivered.
    int32_t drain();
    // Deletes every message without delivering it.
    void clear();

    int32_t get_count() const { return count; }
    bool is_empty() const { return count == 0; }
    // The oldest message, or null.
    TQOS_MSG* get_head() const;

private:
    // Unlinks the oldest node; the caller deletes it.
    MESSAGE_QUEUE_NODE* take_head();

    int32_t count = 0;
    MESSAGE_QUEUE_NODE* head = nullptr;
    MESSAGE_QUEUE_NODE* tail = nullptr;
};

// [SECTION] Posting
//
// The kernel's post_message: a message to this program is handled at once
// when it says so (TQOS_MSG::DELIVER_AT_ONCE), else a copy is queued on
// `local_queue`; one to NO_MACHINE is refused; any other machine is a
// connection, and the message is framed onto it, every process being told
// that the connection closed when that fails. Answers whether the message
// was accepted.
bool post_process_message(TQOS_MSG& message, MESSAGE_QUEUE& local_queue, NETWORK& transport);

// [SECTION] The kernel's own messages

// Answers an 'exmt' request carrying n with an 'exmf' reply (addresses
// swapped) carrying n + 1. False when the request holds no number.
bool make_echo_reply(TQOS_MSG& request, TQOS_MSG& reply);

// The results of a password request ('PWVD'): 0 accepted, else the byte
// of the 'PWFL' reply.
enum PASSWORD_RESULT : uint8_t {
    PASSWORD_ACCEPTED = 0,
    PASSWORD_BANNED = 251,
    PASSWORD_MISSING = 253,
    PASSWORD_WRONG = 254,
    PASSWORD_WRONG_VERSION = 255,
};

// Checks a 'PWVD' request (password text, 16-bit network version, 32-bit
// identification word) against the hosted game's password (empty: none)
// and this program's network version and word; `is_banned` says whether
// the requesting peer's address is banned. A request that cannot be read
// whole is answered as a wrong version: the peer does not speak our form.
uint8_t check_password_request(TQOS_MSG& request, const STRING& password, uint16_t network_version,
    uint32_t identification_word, bool is_banned);

// Builds the 'PWVD' request a joining program sends.
void write_password_request(TQOS_MSG& request, const STRING& password, uint16_t network_version,
    uint32_t identification_word);

// The peer addresses whose password requests are refused.
class BANNED_ADDRESS_LIST : public DEL_STEP_ARRAY<STRING*, int16_t, 1> {
public:
    ~BANNED_ADDRESS_LIST() override;
    void ban(const STRING& address_text);
    bool is_banned(const STRING& address_text) const;
};
