#pragma once
#include "tqos/properties/forward.h"
#include "tqos/properties/four_char_code.h"

#include <cstdint>

class EVENT;
// The toolkit's skin picture set of a widget. This layer holds and owns
// appearances but never looks inside one: everything it does with them goes
// through the hooks the toolkit installs (APPEARANCE_LINK_HOOKS).
class APPEARANCE;

// Property links hold one property of their owner whose value is an event or
// an appearance, and answer the owner's property calls for it, so every
// owner handles such a property the same way. An owner offers each
// get_property and set_property to its links first and handles the code
// itself only when no link took it.

// [SECTION] EVENT_LINK
//
// Holds the event a control fires for one event code (its click, double
// click, selection, close ...). The event comes from the "EVENT" pool and is
// owned; a link may hold none, and then the control sends nothing for that
// code.
class EVENT_LINK {
public:
    static constexpr PROPERTY_CODE CLICK = four_char_code("clke");
    static constexpr PROPERTY_CODE DOUBLE_CLICK = four_char_code("dcle");
    static constexpr PROPERTY_CODE SELECT = four_char_code("sele");
    static constexpr PROPERTY_CODE CLOSED = four_char_code("clos");

    // `target` is what an event set from a bare id is sent to: 'this' (the
    // control itself) for every link but the modal sheet's, which use
    // 'scrn'.
    explicit EVENT_LINK(PROPERTY_CODE code, uint32_t target = four_char_code("this"));
    ~EVENT_LINK();
    EVENT_LINK(const EVENT_LINK&) = delete;
    EVENT_LINK& operator=(const EVENT_LINK&) = delete;

    PROPERTY_CODE get_code() const { return code; }
    uint32_t get_default_target() const { return target; }
    // Null when no event is held.
    EVENT* get_event() const { return event; }

    // For the link's code: the held event is replaced from the value and the
    // answer is true. For 'evtf' the held event's target becomes the value;
    // for 'evtg' only when the event has no target yet. Both answer false,
    // so the owner may treat the code as well; with no event held they
    // change nothing. Any other code: false.
    bool set_property(PROPERTY_CODE tag, const TYPED_VALUE& value);
    // For the link's code: true, with `out` a property-list value holding a
    // copy of the event's list (left alone when no event is held). Any other
    // code: false.
    bool get_property(PROPERTY_CODE tag, TYPED_VALUE& out) const;

    // Replaces the held event from a value: a pointer to an EVENT is copied
    // (a null pointer leaves no event); a property list becomes
    // EVENT(list, 0), its id and flags read from the list; anything else is
    // read as the event id of a new event aimed at the default target.
    void set_event(const TYPED_VALUE& value);
    // Replaces the held event by EVENT(id, 0), with no target: how owners
    // install their default event.
    void set_event(uint32_t id);
    void clear_event();

private:
    EVENT* event = nullptr;
    PROPERTY_CODE code;
    uint32_t target;
};

// [SECTION] APPEARANCE_LINK

// What the toolkit does with appearances on the link's behalf. Until the
// toolkit installs its hooks, setting an appearance property makes nothing
// and answers false.
struct APPEARANCE_LINK_HOOKS {
    // A new appearance with an empty name and flags (1, 0, 0).
    APPEARANCE* (*create)();
    // Applies one property; `changed` tells whether the appearance changed.
    bool (*set_property)(APPEARANCE& appearance, PROPERTY_CODE code, const TYPED_VALUE& value, bool& changed);
    // Loads the state images of the appearance.
    void (*load_images)(APPEARANCE& appearance);
    // Destroys and frees an appearance made by `create`.
    void (*destroy)(APPEARANCE* appearance);
};

// The toolkit installs its hooks once at start-up; null removes them. The
// table must outlive every link.
void set_appearance_link_hooks(const APPEARANCE_LINK_HOOKS* hooks);
const APPEARANCE_LINK_HOOKS* get_appearance_link_hooks();

// Holds the appearance of its owner: one owned appearance, made when its
// property is first set, and otherwise the owner's defaults, which it never
// deletes. Widgets that keep their default appearance allocate nothing.
class APPEARANCE_LINK_BASE {
public:
    APPEARANCE_LINK_BASE() = default;
    virtual ~APPEARANCE_LINK_BASE();
    APPEARANCE_LINK_BASE(const APPEARANCE_LINK_BASE&) = delete;
    APPEARANCE_LINK_BASE& operator=(const APPEARANCE_LINK_BASE&) = delete;

    // The owner's default appearance at `position`, or null.
    virtual APPEARANCE* get_appearance(int32_t position) const = 0;
    virtual bool handles_property(PROPERTY_CODE code) const = 0;

    // False, making nothing, for a code the link does not handle. Otherwise
    // the owned appearance is made when there is none yet and takes the
    // property; its answer is returned.
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value, bool& changed);
    // The owned appearance, else the default at `position`; its state images
    // are loaded before it is returned. Null when there is neither.
    APPEARANCE* get(int32_t position);

    APPEARANCE* get_owned_appearance() const { return appearance; }

private:
    APPEARANCE* appearance = nullptr;
};

// N default appearances (positions 0 ... N - 1), for the property CODE
// ('aprn' in every link of the system).
template <int32_t N, PROPERTY_CODE CODE = four_char_code("aprn")>
class APPEARANCE_LINK : public APPEARANCE_LINK_BASE {
    static_assert(N > 0, "a link has at least one default");

public:
    ~APPEARANCE_LINK() override = default;

    // A position outside 0 ... N - 1 has no default.
    APPEARANCE* get_appearance(int32_t position) const override
    {
        return position >= 0 && position < N ? defaults[position] : nullptr;
    }
    bool handles_property(PROPERTY_CODE code) const override { return code == CODE; }

    // Not owned: the owner keeps the default alive for the link's life.
    void set_default(int32_t position, APPEARANCE* appearance)
    {
        if (position >= 0 && position < N)
            defaults[position] = appearance;
    }

private:
    APPEARANCE* defaults[N] = {};
};
