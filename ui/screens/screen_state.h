#pragma once
#include "tqos/containers/reference.h"
#include "tqos/properties/event.h"
#include "tqos/properties/symbol.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/process_message.h"
#include "tqos/text/string.h"
#include "ui/forward.h"

#include <cstdint>
#include <vector>

class SCREEN_STATE_LIST;

// SCREEN_STATE_IMP: one entry of the navigation history. It remembers
// which screen it was (its link: 'LINK' with 'scid' and whatever the
// screen adds), its title, the bytes the screen wrote about itself, and a
// property list ('osta' options to reapply, 'esta' embedded widget state)
// that also lives between runs in the setting named after the screen's
// class, and the way to the widget that had the keys with where they
// stood in it (WIDGET::KEYS_PLACE), which the screen shown again gives
// them back to.
class SCREEN_STATE_IMP : public REFERENCE_COUNTED {
public:
    static constexpr uint32_t OPTIONS = four_char_code("osta");
    static constexpr uint32_t EMBEDDED_STATE = four_char_code("esta");

    // Title = the name, link 'NONE'; the properties are read from the
    // setting of that name, and an empty list is stored there when there
    // is none yet.
    explicit SCREEN_STATE_IMP(const SYMBOL& name);
    // Every field but the holders.
    SCREEN_STATE_IMP(const SCREEN_STATE_IMP& other);
    ~SCREEN_STATE_IMP() override;

    // The title from the screen's 'titl' (link markers removed) and the
    // link from its get_link.
    void update_identity(SCREEN& screen);
    // update_identity, the stream rewritten by save_extra_state, the
    // properties from 'csta', the setting rewritten from 'defs', and the
    // focus's ids (SCREEN::get_focus_id_path) with its place.
    void save(SCREEN& screen);
    // The same, the keys' place read from the widget the ids lead to: the
    // widget that had them before the screen took them away.
    void save(SCREEN& screen, const std::vector<uint32_t>& keys_path);

    const SYMBOL& get_name() const { return name; }
    SCREEN_STATE_LIST* get_owner() const { return owner; }
    void set_owner(SCREEN_STATE_LIST* list) { owner = list; }
    TQOS_MSG& get_stream() { return stream; }
    const STRING& get_title() const { return title; }
    PROPERTY_VALUE_LIST& get_properties() { return properties; }
    const EVENT& get_link() const { return link; }
    EVENT& get_link() { return link; }
    const std::vector<uint32_t>& get_focus_path() const { return focus_path; }
    // Null when the focus kept no place.
    const TYPED_VALUE& get_focus_place() const { return focus_place; }

private:
    SYMBOL name;
    SCREEN_STATE_LIST* owner = nullptr;
    TQOS_MSG stream;
    STRING title;
    PROPERTY_VALUE_LIST properties;
    EVENT link;
    std::vector<uint32_t> focus_path;
    TYPED_VALUE focus_place;
};

// A handle on one state (or none).
using SCREEN_STATE = REFERENCE_COUNTER<SCREEN_STATE_IMP>;

// SCREEN_STATE_LIST: the history, entries oldest first, and the position
// of the screen shown (-1 for none).
class SCREEN_STATE_LIST {
public:
    // The 'scin' values of a 'GOTO'.
    static constexpr int32_t CURRENT = -6;
    static constexpr int32_t LAST = -5;
    static constexpr int32_t FIRST = -4;
    static constexpr int32_t BACK = -3;
    static constexpr int32_t FORWARD = -2;
    static constexpr int32_t NO_POSITION = -1;

    SCREEN_STATE_LIST() = default;
    SCREEN_STATE_LIST(const SCREEN_STATE_LIST&) = delete;
    SCREEN_STATE_LIST& operator=(const SCREEN_STATE_LIST&) = delete;
    ~SCREEN_STATE_LIST();

    // The entry a 'scin' value names; empty for none.
    SCREEN_STATE get_at(int32_t index) const;
    // Drops every entry after the position and appends; the position stays.
    void push(const SCREEN_STATE& state);
    // Inserts at the position (0 when the position is outside the entries).
    void insert(const SCREEN_STATE& state);
    // The position becomes the state's index when this list holds it;
    // `truncate` drops every later entry.
    void select(const SCREEN_STATE& state, bool truncate);
    // From the position down to 0: the first entry whose link holds every
    // id of the list with an equal value.
    SCREEN_STATE find_matching(const PROPERTY_VALUE_LIST& properties) const;
    // From the last entry to the first: the first whose link equals it.
    SCREEN_STATE find_link(const EVENT& link) const;
    void clear();

    int32_t get_position() const { return position; }
    void set_position(int32_t value) { position = value; }
    int32_t get_count() const { return entries.get_count(); }
    int32_t index_of(const SCREEN_STATE_IMP* state) const;

private:
    void remove_after(int32_t index);

    REFERENCE_ARRAY<SCREEN_STATE_IMP, int32_t, 10> entries;
    int32_t position = NO_POSITION;
};

// [SECTION] The application's screen factory
//
// One function answers for every screen kind: operation 0 whether the kind
// exists, 1 its class name, 2 a screen built from a property list, 3 asked
// for the kind of a peer's client manager, 4 a screen built from a stream.
struct SCREEN_FACTORY_CALL {
    static constexpr int32_t EXISTS = 0;
    static constexpr int32_t CLASS_NAME = 1;
    static constexpr int32_t BUILD_FROM_PROPERTIES = 2;
    static constexpr int32_t PEER_KIND = 3;
    static constexpr int32_t BUILD_FROM_STREAM = 4;

    uint32_t kind = 0;
    int32_t operation = EXISTS;
    const PROPERTY_VALUE_LIST* properties = nullptr;
    INPUT_STREAM* stream = nullptr;
    // Answers.
    bool exists = false;
    const char* class_name = nullptr;
    SCREEN* screen = nullptr;
};
using SCREEN_FACTORY = void (*)(SCREEN_FACTORY_CALL& call);
// Null: no screen kinds at all.
void set_global_screen_factory(SCREEN_FACTORY factory);
SCREEN_FACTORY get_global_screen_factory();
// Convenience calls; each answers false, null or none without a factory.
bool screen_kind_exists(uint32_t kind);
const char* screen_class_name(uint32_t kind);
SCREEN* build_screen(uint32_t kind, const PROPERTY_VALUE_LIST* properties, INPUT_STREAM* stream);
