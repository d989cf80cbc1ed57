#pragma once
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/property_value_list.h"

#include <cstddef>
#include <cstdint>

// The toolkit's event handler. This layer only carries pointers to handlers
// inside events; the toolkit defines the class and does all routing.
class EVENT_HANDLER;

// EVENT: a user-interface event. The property list holds its arguments
// together with its id ('evid') and routing flags ('evfl'); next to the list
// an event keeps five words:
//   id               always equal to the list's 'evid' entry
//   flags            the routing flags in force; loaded from 'evfl' each
//                    time a handler receives the event, and changed only for
//                    the duration of a pass to a parent, child or
//                    attachment chain
//   mask             widget flags a receiver must all have (0: none),
//                    loaded from 'mask' on receipt
//   sender           the handler that last received the event (not owned)
//   current_handler  the attachable handler whose dispatch is running
//                    (not owned)
//
// Events are handed straight to a handler and handled at once: there is no
// queue. Events made with `new` (those that controls keep to fire later)
// come from the "EVENT" pool, blocks of 1024.
class EVENT : public PROPERTY_VALUE_LIST {
public:
    // [SECTION] Property codes the routing reads
    static constexpr PROPERTY_CODE CODE_ID = four_char_code("evid");     // "event_id"
    static constexpr PROPERTY_CODE CODE_FLAGS = four_char_code("evfl");  // "event_flags"
    static constexpr PROPERTY_CODE CODE_MASK = four_char_code("mask");   // "event_mask"
    static constexpr PROPERTY_CODE CODE_TARGET = four_char_code("evtg"); // "event_target"
    static constexpr PROPERTY_CODE CODE_DIRECT = four_char_code("evdt"); // "event_direct"
    static constexpr PROPERTY_CODE CODE_LEVEL = four_char_code("evlv");  // "event_level"
    // Sets the target even when the event already names one.
    static constexpr PROPERTY_CODE CODE_FORCE_TARGET = four_char_code("evtf");

    // [SECTION] Routing flags
    //
    // DOWN: a container also offers the event to its children; a handler
    //   without children handles it even when SKIP_SELF is set.
    // ALL: an answer does not stop delivery; later stages still run.
    // NO_BUBBLE: an unanswered event is not passed to the parent.
    // NO_ATTACHMENTS: the handler's attachment chains are not tried.
    // SKIP_SELF: the receiver does not offer the event to itself; cleared
    //   while the event is passed on to the parent or the children.
    // CHILDREN_FIRST: a container offers the event to its children first.
    static constexpr uint32_t DOWN = 0x01;
    static constexpr uint32_t ALL = 0x02;
    static constexpr uint32_t NO_BUBBLE = 0x04;
    static constexpr uint32_t NO_ATTACHMENTS = 0x08;
    static constexpr uint32_t SKIP_SELF = 0x10;
    static constexpr uint32_t CHILDREN_FIRST = 0x20;
    // A broadcast down a subtree ('init', 'layo').
    static constexpr uint32_t BROADCAST = DOWN | ALL | NO_BUBBLE;

    // [SECTION] Targets of a targeted send ('evtg')
    static constexpr uint32_t TARGET_PARENT = four_char_code("prnt");
    static constexpr uint32_t TARGET_DIRECT = four_char_code("drct");
    static constexpr uint32_t TARGET_ANCESTOR = four_char_code("ancs");
    static constexpr uint32_t TARGET_FOCUS = four_char_code("focu");
    static constexpr uint32_t TARGET_ROOT = four_char_code("root");
    static constexpr uint32_t TARGET_SCREEN = four_char_code("scrn");
    static constexpr uint32_t TARGET_THIS = four_char_code("this");

    // The id of no event (a window with nothing pending holds it).
    static constexpr uint32_t NO_EVENT = four_char_code("NULL");

    // [SECTION] Construction
    //
    // Every constructor but the copy leaves sender and current handler null
    // and the mask 0 (a handler loads it on receipt).

    // 'evid' and 'evfl' appended, nothing else.
    EVENT(uint32_t id, uint32_t flags);
    // A copy of the list with 'evid' and 'evfl' replaced.
    EVENT(uint32_t id, const PROPERTY_VALUE_LIST& properties, uint32_t flags);
    // A copy of the description; the id read from its 'evid' (0 when it has
    // none) and the flags its 'evfl' ORed with `extra_flags`, written back.
    EVENT(const PROPERTY_VALUE_LIST& description, uint32_t extra_flags);
    // As EVENT(id, flags) with one further property.
    EVENT(uint32_t id, PROPERTY_CODE tag, const TYPED_VALUE& value, uint32_t flags);
    // The list and all five words.
    EVENT(const EVENT& other);
    EVENT& operator=(const EVENT& other);
    ~EVENT() override;

    // [SECTION] The id
    uint32_t get_id() const { return id; }
    // Loads the id from 'evid' (0 when absent) and answers it.
    uint32_t read_id();
    // Stores the id and replaces 'evid'.
    void set_id(uint32_t new_id);
    // Stores the id and appends 'evid' without looking: for an empty list.
    void add_id(uint32_t new_id);

    // [SECTION] The routing words
    uint32_t get_flags() const { return flags; }
    void set_flags(uint32_t new_flags) { flags = new_flags; }
    uint32_t get_mask() const { return mask; }
    void set_mask(uint32_t new_mask) { mask = new_mask; }
    EVENT_HANDLER* get_sender() const { return sender; }
    void set_sender(EVENT_HANDLER* handler) { sender = handler; }
    EVENT_HANDLER* get_current_handler() const { return current_handler; }
    void set_current_handler(EVENT_HANDLER* handler) { current_handler = handler; }

    bool goes_down() const { return (flags & DOWN) != 0; }
    bool goes_to_all() const { return (flags & ALL) != 0; }
    bool may_bubble() const { return (flags & NO_BUBBLE) == 0; }
    bool attachments_allowed() const { return (flags & NO_ATTACHMENTS) == 0; }
    bool offer_to_self() const { return (flags & SKIP_SELF) == 0; }
    bool children_first() const { return (flags & CHILDREN_FIRST) != 0; }

    // [SECTION] Storage
    static OBJECT_POOL& get_pool();
    static void* operator new(size_t size);
    static void operator delete(void* item);
    static void* operator new(size_t, void* place) { return place; }

private:
    uint32_t id = 0;
    uint32_t flags = 0;
    uint32_t mask = 0;
    EVENT_HANDLER* sender = nullptr;
    EVENT_HANDLER* current_handler = nullptr;
};

// Registers the skin names of the routing codes ("event_id", "event_flags",
// "event_mask", "event_target", "event_direct", "event_level") and of the
// event-link codes ("click_event", "double_click_event", "select_event",
// "closed_event") in the symbol table, so that description files can name
// them. Called once at start-up; calling it again changes nothing.
void register_event_symbols();
