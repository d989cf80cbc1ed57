/*
 * Captures what a screen needs to be shown again, keeps such states in a navigable list, and
 * passes requests about screen kinds to one installed factory function. A state loads its
 * properties from the settings by name, and save refreshes it from a live screen and writes
 * defaults back. The list holds the states and a current position; push and insert add entries,
 * while select moves the position and can drop what lies ahead. The factory helpers each fill a
 * call record, run the factory and read the answer from that record.
 */
#include "ui/screens/screen_state.h"

#include "tqos/properties/four_char_code.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/settings.h"
#include "ui/screens/screen.h"

static constexpr uint32_t TITLE = four_char_code("titl");
static constexpr uint32_t CURRENT_STATE = four_char_code("csta");
static constexpr uint32_t DEFAULT_STATE = four_char_code("defs");
static constexpr uint32_t STATE = four_char_code("stat");

// [SECTION] SCREEN_STATE_IMP

SCREEN_STATE_IMP::SCREEN_STATE_IMP(const SYMBOL& name)
    : name(name), title(name.is_null() ? STRING() : name.name()), link(four_char_code("NONE"), 0)
{
    TYPED_VALUE stored;
    // A null name skips the settings altogether. For a named state, a stored value that is missing
    // or not a property list is replaced by an empty list.
    if (!name.is_null() && get_setting(name, stored, TYPED_VALUE(), /*write_default=*/false, /*use_store=*/true)
        && stored.type_id() == TYPED_VALUE::TYPE_PROPERTY_LIST) {
        properties = stored.as_property_list();
    } else if (!name.is_null()) {
        set_setting(name, TYPED_VALUE(PROPERTY_VALUE_LIST()));
    }
}

// The base is default-constructed, so the copy starts its own reference count. The owner is copied
// although the copy itself is not put in that owner's list.
SCREEN_STATE_IMP::SCREEN_STATE_IMP(const SCREEN_STATE_IMP& other)
    : REFERENCE_COUNTED(), name(other.name), owner(other.owner), stream(other.stream), title(other.title),
      properties(other.properties), link(other.link), focus_path(other.focus_path), focus_place(other.focus_place)
{
}

SCREEN_STATE_IMP::~SCREEN_STATE_IMP() = default;

void SCREEN_STATE_IMP::update_identity(SCREEN& screen)
{
    const TYPED_VALUE screen_title = screen.get_property_value(TITLE);
    // A screen without a title leaves the earlier one in place, at first the name given to the
    // constructor.
    if (screen_title.type_id() != TYPED_VALUE::TYPE_NULL) {
        title = screen_title.as_string();
        title.strip_link_markers();
    }
    // Starting from a new 'NONE' event keeps parts of the previous link from surviving when the
    // screen fills in its own.
    EVENT fresh(four_char_code("NONE"), 0);
    screen.get_link(fresh);
    link = fresh;
}

void SCREEN_STATE_IMP::save(SCREEN& screen)
{
    save(screen, screen.get_focus_id_path());
}

void SCREEN_STATE_IMP::save(SCREEN& screen, const std::vector<uint32_t>& keys_path)
{
    update_identity(screen);
    focus_path = keys_path;
    // Cleared first, so that a place from an earlier save does not remain when the path finds no
    // shown widget.
    focus_place = TYPED_VALUE();
    if (WIDGET* had_keys = screen.find_shown_by_id_path(keys_path))
        had_keys->get_property(WIDGET::KEYS_PLACE, focus_place);
    stream.clear();
    screen.save_extra_state(stream);
    const TYPED_VALUE current = screen.get_property_value(CURRENT_STATE);
    // Any other type leaves the properties from the constructor or an earlier save untouched.
    if (current.type_id() == TYPED_VALUE::TYPE_PROPERTY_LIST)
        properties = current.as_property_list();
    const TYPED_VALUE defaults = screen.get_property_value(DEFAULT_STATE);
    // Only a named state with defaults goes on to write settings; the fields above are updated
    // either way.
    if (defaults.type_id() == TYPED_VALUE::TYPE_NULL || name.is_null())
        return;
    TYPED_VALUE stored;
    get_setting(name, stored, TYPED_VALUE(), /*write_default=*/false, /*use_store=*/true);
    if (stored.type_id() == TYPED_VALUE::TYPE_PROPERTY_LIST
        && defaults.type_id() == TYPED_VALUE::TYPE_PROPERTY_LIST) {
        PROPERTY_VALUE_LIST merged = stored.as_property_list();
        PROPERTY_VALUE_LIST added = defaults.as_property_list();
        // Taken out of the defaults before merging, so the 'stat' entry already in the settings is
        // not affected by them.
        added.remove(STATE);
        merged.deep_merge(added);
        set_setting(name, TYPED_VALUE(merged));
    } else {
        // Without two property lists there is nothing to merge, so the defaults replace the whole
        // setting.
        set_setting(name, defaults);
    }
}

// [SECTION] SCREEN_STATE_LIST

SCREEN_STATE_LIST::~SCREEN_STATE_LIST()
{
    clear();
}

// Turns a symbolic index into a real one, then checks the range once for both sorts. At position
// 0, BACK gives -1 and so an empty state; FORWARD from the last entry gives count and ends the
// same way.
SCREEN_STATE SCREEN_STATE_LIST::get_at(int32_t index) const
{
    const int32_t count = entries.get_count();
    switch (index) {
    case CURRENT: index = position < 0 ? count - 1 : position; break;
    case LAST: index = count - 1; break;
    case FIRST: index = 0; break;
    case BACK: index = position - 1; break;
    case FORWARD: index = position + 1; break;
    default: break;
    }
    if (index < 0 || index >= count)
        return SCREEN_STATE();
    return SCREEN_STATE(entries.get(index));
}

void SCREEN_STATE_LIST::remove_after(int32_t index)
{
    for (int32_t i = entries.get_count() - 1; i > index; --i) {
        // The owner is cleared while the entry is still held, and only if it is this list, because
        // another list may have taken the state over since.
        if (SCREEN_STATE_IMP* state = entries.get(i))
            if (state->get_owner() == this)
                state->set_owner(nullptr);
        entries.remove(i, true);
    }
}

void SCREEN_STATE_LIST::push(const SCREEN_STATE& state)
{
    if (!state)
        return;
    // Entries ahead of the position are dropped, as a new step replaces the old way forward. With
    // five entries and position 2, entries 4 and 3 go and the new state lands at 3; the position
    // stays 2 until select moves it.
    remove_after(position);
    entries.add(state.get());
    state->set_owner(this);
}

void SCREEN_STATE_LIST::insert(const SCREEN_STATE& state)
{
    if (!state)
        return;
    // The new state takes the position's slot and becomes current, pushing the former one up by
    // one. An unset or outdated position falls back to the front.
    if (position < 0 || position >= entries.get_count())
        position = 0;
    entries.insert(state.get(), position);
    state->set_owner(this);
}

int32_t SCREEN_STATE_LIST::index_of(const SCREEN_STATE_IMP* state) const
{
    for (int32_t i = 0; i < entries.get_count(); ++i)
        if (entries.get(i) == state)
            return i;
    return -1;
}

void SCREEN_STATE_LIST::select(const SCREEN_STATE& state, bool truncate)
{
    if (!state || state->get_owner() != this)
        return;
    const int32_t index = index_of(state.get());
    // The owner test alone does not prove membership, since a copied state carries the owner
    // without being an entry.
    if (index < 0)
        return;
    position = index;
    if (truncate)
        remove_after(index);
}

SCREEN_STATE SCREEN_STATE_LIST::find_matching(const PROPERTY_VALUE_LIST& properties) const
{
    // The search runs from the current entry back to the first, so entries ahead of it are not
    // considered unless the position is past the end.
    const int32_t from = position < entries.get_count() ? position : entries.get_count() - 1;
    for (int32_t i = from; i >= 0; --i) {
        SCREEN_STATE_IMP* state = entries.get(i);
        if (!state)
            continue;
        bool all = true;
        // Each requested property must be in the link with an equal value; extra ones in the link
        // are ignored, and an empty request matches the nearest entry.
        for (int16_t p = 0; all && p < properties.get_count(); ++p) {
            const TYPED_VALUE* held = state->get_link().find(properties.id_at(p));
            all = held && *held == properties.value_at(p);
        }
        if (all)
            return SCREEN_STATE(state);
    }
    return SCREEN_STATE();
}

SCREEN_STATE SCREEN_STATE_LIST::find_link(const EVENT& link) const
{
    for (int32_t i = entries.get_count() - 1; i >= 0; --i) {
        SCREEN_STATE_IMP* state = entries.get(i);
        // Asked in both directions, so a match that holds from one side only is not enough. The
        // newest entry wins.
        if (state && state->get_link().equals(link) && link.equals(state->get_link()))
            return SCREEN_STATE(state);
    }
    return SCREEN_STATE();
}

void SCREEN_STATE_LIST::clear()
{
    // An index of -1 lies before the first entry, so all of them are removed and disowned.
    remove_after(-1);
    position = NO_POSITION;
}

// [SECTION] The application's screen factory

static SCREEN_FACTORY global_screen_factory = nullptr;

void set_global_screen_factory(SCREEN_FACTORY factory)
{
    global_screen_factory = factory;
}

SCREEN_FACTORY get_global_screen_factory()
{
    return global_screen_factory;
}

bool screen_kind_exists(uint32_t kind)
{
    // With no factory installed, no kind exists.
    if (!global_screen_factory)
        return false;
    SCREEN_FACTORY_CALL call;
    call.kind = kind;
    call.operation = SCREEN_FACTORY_CALL::EXISTS;
    global_screen_factory(call);
    return call.exists;
}

const char* screen_class_name(uint32_t kind)
{
    if (!global_screen_factory)
        return nullptr;
    SCREEN_FACTORY_CALL call;
    call.kind = kind;
    call.operation = SCREEN_FACTORY_CALL::CLASS_NAME;
    global_screen_factory(call);
    return call.class_name;
}

SCREEN* build_screen(uint32_t kind, const PROPERTY_VALUE_LIST* properties, INPUT_STREAM* stream)
{
    if (!global_screen_factory)
        return nullptr;
    SCREEN_FACTORY_CALL call;
    call.kind = kind;
    // A stream takes precedence: when both sources are given, the operation is the stream one,
    // though the properties are still passed along.
    call.operation = stream ? SCREEN_FACTORY_CALL::BUILD_FROM_STREAM : SCREEN_FACTORY_CALL::BUILD_FROM_PROPERTIES;
    call.properties = properties;
    call.stream = stream;
    global_screen_factory(call);
    return call.screen;
}
