/*
 * Holds a list of child widgets and passes on to them what reaches the container: events, drawing,
 * movement, searches, saved state, navigation and addressed messages. Events enter at
 * dispatch_event(), which orders the container's own handling and send_to_children();
 * handle_message() ties loading, enabling, showing and killing of the children to what happens to
 * the container. The children are read through child_count() and child_at(), which cope with a
 * list not yet made and with one that shrinks during a call. Lookups by id go through
 * find_child(), which the property helpers, state restoring and message routing share.
 */
#include "ui/widgets/container.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/image_base.h"
#include "tqos/system/process_message.h"
#include "tqos/text/string.h"
#include "ui/descriptions/widget_creation.h"
#include "ui/screens/screen.h"
#include "ui/widgets/navigation_legend.h"
#include "ui/widgets/widget_iterator.h"
#include "ui/widgets/widget_list.h"

static constexpr PROPERTY_CODE ID = four_char_code("id  ");
static constexpr PROPERTY_CODE DEFAULT_PROPERTIES = four_char_code("defp");
static constexpr PROPERTY_CODE DEBUG_INFO = four_char_code("dinf");
static constexpr PROPERTY_CODE LATE_LOADING_CODE = four_char_code("llod");
static constexpr PROPERTY_CODE STATE = four_char_code("stat");
static constexpr PROPERTY_CODE LAYOUT_FILE_CODE = four_char_code("file");
static constexpr PROPERTY_CODE POSITION = four_char_code("posn");
static constexpr PROPERTY_CODE VALUE = four_char_code("valu");
// These two words are the layout of a saved state: save_state() writes under them and
// restore_state() looks them up, so a state saved with other words would restore nothing.
static constexpr PROPERTY_CODE OWN_STATE = four_char_code("osta");
static constexpr PROPERTY_CODE EMBEDDED_STATE = four_char_code("esta");
static constexpr PROPERTY_CODE CURRENT_STATE = four_char_code("csta");
static constexpr PROPERTY_CODE NAVIGATION_DISABLED = four_char_code("nvDI");
static constexpr PROPERTY_CODE CONTAINER_NAVIGATION = four_char_code("nvCO");
static constexpr PROPERTY_CODE OBJECT = four_char_code("objt");
static constexpr PROPERTY_CODE ACTION = four_char_code("acte");
static constexpr PROPERTY_CODE EVENT_ID = four_char_code("evid");
// Unlike the words above, these two are values: they stand under ACTION in a navigation entry and
// tell do_navigation_action() which kind of entry was chosen.
static constexpr uint32_t JUMP = four_char_code("nvJE");
static constexpr uint32_t CONTAINER_ACTION = four_char_code("cnac");

WIDGET_LIST::~WIDGET_LIST() = default;

WIDGET_ITERATOR::~WIDGET_ITERATOR() = default;

// [SECTION] Construction

CONTAINER::CONTAINER() = default;

// No 'kill' is sent from here. Whoever deletes a container sends it first, as remove_child() does,
// and the handling of 'kill' empties the child list.
CONTAINER::~CONTAINER()
{
    delete children;
    PROPERTY_VALUE_LIST::delete_pooled(default_properties);
}

// Never registered: the boxes and panels built on it are.
const PERSISTENT_CLASS_INFO& CONTAINER::class_info()
{
    return CLASS_INFO_TEMPLATE<CONTAINER>::instance(four_char_code("cont"), four_char_code("widg"), "CONTAINER");
}

// [SECTION] Routing

bool CONTAINER::dispatch_event(EVENT& event)
{
    // The event object is shared by all who are offered it, so its flags are remembered here and
    // put back on each way out after a change.
    const uint32_t flags = event.get_flags();
    const bool skip_self = !event.offer_to_self();
    if (!skip_self) {
        // A container without the flags of the mask refuses for its whole subtree: its children
        // are not asked either.
        const uint32_t mask = event.get_mask();
        if (mask != 0 && !has_flags(mask))
            return false;
    } else {
        // The children offer the event to themselves.
        event.set_flags(flags & ~EVENT::SKIP_SELF);
    }

    bool answered = false;
    if (event.children_first()) {
        answered = send_to_children(event);
        // The container comes second here: it is left out when a child has answered, unless the
        // event goes to all.
        if (!skip_self && (!answered || event.goes_to_all()))
            answered = ATTACHABLE_EVENT_HANDLER::dispatch_event(event);
        event.set_flags(flags);
        return answered;
    }
    if (!skip_self) {
        answered = ATTACHABLE_EVENT_HANDLER::dispatch_event(event);
        if (answered && !event.goes_to_all()) {
            event.set_flags(flags);
            return answered;
        }
    }
    // Reached when the container was skipped, did not answer, or answered an event that goes to
    // all.
    if (event.goes_down())
        answered = send_to_children(event);
    event.set_flags(flags);
    return answered;
}

bool CONTAINER::send_to_children(EVENT& event)
{
    // Handlers may add or remove children while the loop runs, so the count is read again after
    // each child. With A, B, C, when A removes itself at i = 0 the count drops to 2 and B stands
    // at 0; i steps back to -1 and the loop's increment offers B next. A child appended meanwhile
    // is offered too.
    int32_t count = child_count();
    if (count < 1)
        return false;
    bool answered = false;
    const uint32_t mask = event.get_mask();
    for (int32_t i = 0; i < count; ++i) {
        WIDGET* child = child_at(i);
        if (child && (mask == 0 || child->has_flags(mask)))
            answered |= child->dispatch_event(event);
        if (answered && !event.goes_to_all())
            break;
        // After the dispatch, child may point to a deleted widget. It is only compared from here
        // on, not used.
        const int32_t now = child_count();
        if (now != count) {
            count = now;
            // The child offered may have left: the one now at i has not
            // been offered yet.
            if (i < count && child_at(i) != child)
                --i;
        }
    }
    return answered;
}

bool CONTAINER::handle_message(uint32_t id, EVENT& event)
{
    switch (id) {
    // The layout file is loaded at 'new ' or, for a late loading container, put off until 'init'.
    // The flag therefore has to be set before 'new ' arrives.
    case four_char_code("init"):
        if (has_flags(LATE_LOADING))
            load_layout_from_property();
        break;
    case four_char_code("new "):
        if (!has_flags(LATE_LOADING))
            load_layout_from_property();
        break;
    case four_char_code("kill"):
        // The children go before the base class handles the same message below.
        remove_all_children(/*kill=*/true);
        break;
    case four_char_code("dsbd"):
        // Marks which children were enabled, so that 'enbd' brings back just those. With A enabled
        // and B disabled, A is marked and disabled while B loses any old mark; enabling the
        // container later enables A and leaves B as it was.
        for (int32_t i = 0; i < child_count(); ++i) {
            WIDGET* child = child_at(i);
            if (!child)
                continue;
            if (child->is_enabled()) {
                child->set_flags(ENABLE_WITH_PARENT, true);
                child->disable();
            } else {
                child->set_flags(ENABLE_WITH_PARENT, false);
            }
        }
        break;
    case four_char_code("enbd"):
        for (int32_t i = 0; i < child_count(); ++i) {
            WIDGET* child = child_at(i);
            if (child && !child->is_enabled() && child->has_flags(ENABLE_WITH_PARENT)) {
                // The mark is used up before enable(), so a later 'enbd' does not enable a child
                // again that was disabled on its own in between.
                child->set_flags(ENABLE_WITH_PARENT, false);
                child->enable();
            }
        }
        break;
    case four_char_code("shwn"):
    case four_char_code("hidn"): {
        // The children hear 'shwp' or 'hidp' instead of the container's own message. SKIP_SELF
        // keeps the container from getting it, and the VISIBLE mask leaves out children that are
        // hidden themselves, with everything inside them.
        EVENT told(id == four_char_code("shwn") ? four_char_code("shwp") : four_char_code("hidp"),
            EVENT::BROADCAST | EVENT::SKIP_SELF);
        told.set(EVENT::CODE_MASK, TYPED_VALUE(uint32_t(VISIBLE)));
        handle_event(told);
        break;
    }
    }
    return WIDGET::handle_message(id, event);
}

// [SECTION] Children

int32_t CONTAINER::child_count() const
{
    // The list is made with the first child, so no list means no children.
    return children ? children->get_count() : 0;
}

// Answers null outside the range instead of failing. Loops here depend on that, and they also test
// for null because a slot itself may be empty.
WIDGET* CONTAINER::child_at(int32_t index) const
{
    if (!children || index < 0 || index >= children->get_count())
        return nullptr;
    return children->get(index);
}

WIDGET_LIST& CONTAINER::get_or_create_child_list()
{
    if (!children)
        children = new WIDGET_LIST;
    return *children;
}

// Looks at direct children only; -1 for a widget deeper down. holds() is the test for any depth.
int32_t CONTAINER::index_of_child(const WIDGET* widget) const
{
    for (int32_t i = 0; i < child_count(); ++i)
        if (child_at(i) == widget)
            return i;
    return -1;
}

// Compares addresses without using the widget. A container does not hold itself.
bool CONTAINER::holds(const WIDGET* widget) const
{
    for (int32_t i = 0; i < child_count(); ++i) {
        const WIDGET* child = child_at(i);
        if (child == widget)
            return true;
        if (const auto* inner = dynamic_cast<const CONTAINER*>(child); inner && inner->holds(widget))
            return true;
    }
    return false;
}

// '#' and three digits (or more): the index, read as decimal text.
static bool read_index_id(uint32_t id, int32_t& index)
{
    // The '#' is the top byte, which leaves three digits: '#012' gives 0, then 1, then 12. The
    // highest index is 999, and a character that is not a digit makes the id unreadable.
    if ((id >> 24) != '#')
        return false;
    index = 0;
    for (int shift = 16; shift >= 0; shift -= 8) {
        const char digit = char((id >> shift) & 0xFF);
        if (digit < '0' || digit > '9')
            return false;
        index = index * 10 + (digit - '0');
    }
    return true;
}

// An id starting with '#' is an index among the direct children and is never searched for as a
// name, so a malformed one gives null. Other ids are searched for at any depth.
WIDGET* CONTAINER::find_child(uint32_t wanted_id)
{
    if ((wanted_id >> 24) == '#') {
        int32_t index = 0;
        return read_index_id(wanted_id, index) ? child_at(index) : nullptr;
    }
    return find_descendant(wanted_id, /*containers_only=*/false);
}

// Goes through all direct children before looking inside one of them, so a near match beats a
// deeper one. Both passes run from the last child back: of two direct children with the same id,
// the one later in the list is found. With containers_only, a match that is no container is passed
// over and the search goes on.
WIDGET* CONTAINER::find_descendant(uint32_t wanted_id, bool containers_only)
{
    for (int32_t i = child_count() - 1; i >= 0; --i) {
        WIDGET* child = child_at(i);
        if (!child || child->get_id() != wanted_id)
            continue;
        if (!containers_only || dynamic_cast<CONTAINER*>(child))
            return child;
    }
    for (int32_t i = child_count() - 1; i >= 0; --i)
        if (WIDGET* child = child_at(i))
            if (WIDGET* found = child->find_descendant(wanted_id, containers_only))
                return found;
    return nullptr;
}

// Each step searches the whole subtree of one ancestor, so the match under the nearest container
// wins. A '#' id is tried as an index in each: '#002' gives the third child of the first container
// that has one.
WIDGET* CONTAINER::find_child_upwards(uint32_t wanted_id)
{
    for (CONTAINER* container = this; container; container = container->get_parent())
        if (WIDGET* found = container->find_child(wanted_id))
            return found;
    return nullptr;
}

CONTAINER* CONTAINER::find_child_container(uint32_t wanted_id)
{
    // An index names one exact child, so if that child is no container the answer is null. By
    // name, other widgets with the same id are passed over.
    if ((wanted_id >> 24) == '#')
        return dynamic_cast<CONTAINER*>(find_child(wanted_id));
    return dynamic_cast<CONTAINER*>(find_descendant(wanted_id, /*containers_only=*/true));
}

// Counts from the parent: 1 is the parent, 2 its parent. Null for n below 1 and when the chain
// ends early.
CONTAINER* CONTAINER::nth_ancestor_container(int32_t n) const
{
    CONTAINER* container = get_parent();
    for (int32_t level = 1; container && level < n; ++level)
        container = container->get_parent();
    return n < 1 ? nullptr : container;
}

void CONTAINER::add_child(WIDGET* widget, bool initialise, int32_t index)
{
    if (!widget)
        return;
    WIDGET_LIST& list = get_or_create_child_list();
    // An index outside the list, -1 included, appends.
    if (index < 0 || index >= list.get_count())
        list.add(widget);
    else
        list.insert(widget, index);
    widget->set_next_handler(this);
    // A child joining a disabled container is disabled by its flag alone, and marked so that the
    // container's 'enbd' enables it.
    if (!is_enabled()) {
        widget->set_flags(ENABLED, false);
        widget->set_flags(ENABLE_WITH_PARENT, true);
    }
    // A container not yet initialised sends nothing here, and neither does one given a hidden
    // child or one already initialised.
    if (initialise && is_initialised() && widget->is_visible() && !widget->is_initialised())
        widget->send_init();
}

WIDGET* CONTAINER::create_child(const PERSISTENT_CLASS_INFO* info, const PROPERTY_VALUE_LIST& properties)
{
    // A copy, because the container's defaults are filled in. They add only what is missing, so
    // the caller's properties win over them.
    PROPERTY_VALUE_LIST merged(properties);
    add_default_properties(merged);
    WIDGET* widget = create_widget_from_class(info, merged);
    if (!widget)
        return nullptr;
    // Moved to the container's corner before it is added, so the widget is already in place if
    // add_child() sends its init.
    RECTANGLE placed = widget->rectangle();
    placed.left = rectangle().left;
    placed.top = rectangle().top;
    widget->set_rectangle(placed);
    // 'posn' is an index in the child list, not a place on the screen; without it the widget is
    // appended. It may also come from the container's defaults.
    const TYPED_VALUE* position = merged.find(POSITION);
    add_child(widget, /*initialise=*/true, position ? position->as_long() : -1);
    widget->invalidate();
    return widget;
}

void CONTAINER::remove_child(int32_t index, bool destroy)
{
    WIDGET* child = child_at(index);
    if (!child)
        return;
    // The widget leaves the list and the handler chain before anything else happens to it. Without
    // destroy it is only detached, and the caller becomes responsible for it.
    children->remove(index, false);
    child->set_next_handler(nullptr);
    if (!destroy)
        return;
    // With a current screen the deletion is left to the screen, so a child removed from within its
    // own handler is not deleted under it by this call. Without one, it gets its 'kill' and is
    // deleted at once.
    if (SCREEN* screen = get_current_screen()) {
        screen->delete_later(child);
        return;
    }
    child->send_event(four_char_code("kill"), EVENT::NO_BUBBLE);
    delete child;
}

void CONTAINER::remove_all_children(bool kill)
{
    if (!children)
        return;
    // Taken out of the list first: a killed child's own handling must not
    // find itself among its parent's children.
    WIDGET_LIST* removed = children;
    // A child added while the old ones are being killed goes into a new list and is not touched by
    // this loop.
    children = nullptr;
    SCREEN* screen = get_current_screen();
    for (int32_t i = 0; i < removed->get_count(); ++i) {
        WIDGET* child = removed->get(i);
        if (!child)
            continue;
        child->set_next_handler(nullptr);
        if (!kill)
            continue;
        if (screen) {
            screen->delete_later(child);
            continue;
        }
        // Its destructor takes it off the global watchers' list.
        child->send_event(four_char_code("kill"), EVENT::NO_BUBBLE);
        delete child;
    }
    // By now the children are queued, deleted or merely detached, so the list must not delete its
    // elements again when it goes.
    removed->clear(/*delete_elements=*/false, /*free_memory=*/true);
    delete removed;
}

void CONTAINER::add_default_properties(PROPERTY_VALUE_LIST& list) const
{
    if (default_properties)
        list.add_missing_from(*default_properties);
}

// [SECTION] Layout files

void CONTAINER::load_layout(const STRING& name)
{
    load_widget_file(SYMBOL(STRING("panels/") + name), this);
}

void CONTAINER::load_layout_from_property()
{
    if (has_flags(LAYOUT_FILE_LOADED))
        return;
    // Set before loading, so that a call made during the load does not start a second one. It
    // stays set when there is no 'file' property, so one given later is not loaded from here.
    set_flags(LAYOUT_FILE_LOADED, true);
    TYPED_VALUE file;
    if (get_property(LAYOUT_FILE_CODE, file))
        load_layout(file.as_string());
}

// [SECTION] Moving and drawing

void CONTAINER::move_by(COORDINATE delta)
{
    // Children hold their rectangles in the same coordinates as the container, not relative to it,
    // so each has to move by the same amount.
    WIDGET::move_by(delta);
    for (int32_t i = 0; i < child_count(); ++i)
        if (WIDGET* child = child_at(i))
            child->move_by(delta);
}

void CONTAINER::draw_children(IMAGE_BASE& image)
{
    if (child_count() == 0)
        return;
    // The clip belongs to the image that all share, so it is put back after the last child.
    const RECTANGLE remembered = image.get_clip_rectangle();
    RECTANGLE own = rectangle();
    intersect_rectangles(own, remembered);
    for (int32_t i = 0; i < child_count(); ++i) {
        WIDGET* child = child_at(i);
        if (!child)
            continue;
        RECTANGLE clip = child->rectangle();
        // Ordinary children are cut to the container, embedded ones only to the clip that was set
        // on entry. Horizontally, with a container from 0 to 100 and an entry clip from 20 to 200,
        // a child from 90 to 130 is drawn from 90 to 100, or whole when it is embedded.
        if (child->has_flags(EMBEDDED_IN_FRAME)) {
            intersect_rectangles(clip, remembered);
        } else {
            if (!rectangles_intersect(clip, own))
                continue;
            intersect_rectangles(clip, own);
        }
        image.set_clip_rectangle(clip);
        child->draw(image);
    }
    image.set_clip_rectangle(remembered);
}

// [SECTION] Searches

bool CONTAINER::find_widget_inside(WIDGET_ITERATOR& iterator, uint32_t mode)
{
    const bool backward = (mode & BACKWARD) != 0;
    const bool deepest_first = (mode & DEEPEST_FIRST) != 0;
    // The count is taken once and backward positions are worked out from it, so visit() should
    // leave the child list alone.
    const int32_t count = child_count();
    for (int32_t k = 0; k < count; ++k) {
        WIDGET* child = child_at(backward ? count - 1 - k : k);
        if (!child)
            continue;
        CONTAINER* inner = dynamic_cast<CONTAINER*>(child);
        if (!deepest_first && iterator.visit(child))
            return true;
        // Levels below always run deepest first. If A holds B and B holds C, a search without the
        // flag visits A, C, B; with it, C, B, A.
        if (inner && inner->find_widget_inside(iterator, mode | DEEPEST_FIRST))
            return true;
        if (deepest_first && iterator.visit(child))
            return true;
    }
    return false;
}

// True if the iterator stopped the search or holds a result at its end. The second case serves
// iterators that look at all candidates and keep one. Without RECURSIVE only direct children are
// visited.
bool CONTAINER::find_widget(WIDGET_ITERATOR& iterator, uint32_t mode)
{
    if (mode & RECURSIVE)
        return find_widget_inside(iterator, mode) || iterator.has_result();
    const bool backward = (mode & BACKWARD) != 0;
    const int32_t count = child_count();
    for (int32_t k = 0; k < count; ++k)
        if (WIDGET* child = child_at(backward ? count - 1 - k : k))
            if (iterator.visit(child))
                return true;
    return iterator.has_result();
}

bool CONTAINER::find_visible_widget(WIDGET_ITERATOR& iterator, int32_t direction)
{
    // Directions 2 and 4 search forward; every other value searches backward.
    const bool stopped = direction == 2 || direction == 4 ? find_visible_widget_forward(iterator)
                                                          : find_visible_widget_backward(iterator);
    return stopped || iterator.has_result();
}

static bool is_searched_inside(WIDGET* child)
{
    // Decides only about the contents. A container that fails this is still offered to the
    // iterator itself, which has to judge its visibility on its own.
    return child->is_visible() && !child->get_property_value(NAVIGATION_DISABLED).as_bool();
}

bool CONTAINER::find_visible_widget_forward(WIDGET_ITERATOR& iterator)
{
    for (int32_t i = 0; i < child_count(); ++i) {
        WIDGET* child = child_at(i);
        if (!child)
            continue;
        CONTAINER* inner = dynamic_cast<CONTAINER*>(child);
        if (inner && is_searched_inside(child) && inner->find_visible_widget_forward(iterator))
            return true;
        if (iterator.visit(child))
            return true;
    }
    return false;
}

// Not the exact reverse of the forward search, since contents come before their container in both.
// For A holding B, followed by C, forward visits B, A, C and backward C, B, A.
bool CONTAINER::find_visible_widget_backward(WIDGET_ITERATOR& iterator)
{
    for (int32_t i = child_count() - 1; i >= 0; --i) {
        WIDGET* child = child_at(i);
        if (!child)
            continue;
        CONTAINER* inner = dynamic_cast<CONTAINER*>(child);
        if (inner && is_searched_inside(child) && inner->find_visible_widget_backward(iterator))
            return true;
        if (iterator.visit(child))
            return true;
    }
    return false;
}

// Finds the topmost widget at the point: children are drawn in list order, so the search starts at
// the last. A container counts as hit only if nothing inside it answers, and one without the
// required flags lets the search go on to the siblings beneath it.
WIDGET* CONTAINER::find_widget_at_point(COORDINATE point, uint32_t required, uint32_t to_search_inside)
{
    if (!rectangle().contains(point))
        return nullptr;
    // Without the flags to be searched inside, the container answers for itself and its children
    // stay unseen.
    if (!has_flags(to_search_inside))
        return has_flags(required) ? this : nullptr;
    for (int32_t i = child_count() - 1; i >= 0; --i) {
        WIDGET* child = child_at(i);
        if (!child)
            continue;
        if (CONTAINER* inner = dynamic_cast<CONTAINER*>(child)) {
            if (WIDGET* found = inner->find_widget_at_point(point, required, to_search_inside))
                return found;
            continue;
        }
        if (child->has_flags(required) && child->rectangle().contains(point))
            return child;
    }
    return has_flags(required) ? this : nullptr;
}

// [SECTION] Properties

bool CONTAINER::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    switch (code) {
    case DEFAULT_PROPERTIES:
        if (!default_properties)
            return false;
        value = TYPED_VALUE(*default_properties);
        return true;
    case DEBUG_INFO: {
        TYPED_VALUE own;
        WIDGET::get_property(DEBUG_INFO, own);
        STRING text = own.as_string();
        text += "\n children: ";
        text += STRING(int32_t(child_count()));
        value = TYPED_VALUE(text);
        return true;
    }
    }
    return WIDGET::get_property(code, value);
}

bool CONTAINER::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    switch (code) {
    case DEFAULT_PROPERTIES: {
        // A copy first: the value may live inside the list it replaces.
        PROPERTY_VALUE_LIST* replacement = PROPERTY_VALUE_LIST::new_pooled(value.as_property_list());
        PROPERTY_VALUE_LIST::delete_pooled(default_properties);
        default_properties = replacement;
        // An id among the defaults would be given to each child created without one, and lookups
        // by id could not tell them apart.
        default_properties->remove(ID);
        return true;
    }
    case LATE_LOADING_CODE: set_flags(LATE_LOADING, value.as_bool()); return true;
    case STATE: return restore_state(value);
    }
    return WIDGET::set_property(code, value);
}

// [SECTION] State

bool CONTAINER::save_state(TYPED_VALUE& out, uint32_t kind)
{
    PROPERTY_VALUE_LIST state;
    TYPED_VALUE own;
    WIDGET::save_state(own, kind);
    if (own.type_id() != TYPED_VALUE::TYPE_NULL)
        state.add(OWN_STATE, own);
    TYPED_VALUE embedded;
    // The flag spares containers with no saving descendants the walk through their children.
    if (has_flags(DESCENDANT_SAVES_STATE) && save_embedded_state(embedded, kind))
        state.add(EMBEDDED_STATE, embedded);
    if (state.get_count() == 0)
        return false;
    out = TYPED_VALUE(state);
    return true;
}

bool CONTAINER::restore_state(const TYPED_VALUE& state)
{
    const PROPERTY_VALUE_LIST list(state.as_property_list());
    if (const TYPED_VALUE* own = list.find(OWN_STATE)) {
        PROPERTY_VALUE_LIST own_state(own->as_property_list());
        if (own_state.get(ID) == *own)
            own_state.remove(ID);
        WIDGET::restore_state(TYPED_VALUE(own_state));
    }
    if (const TYPED_VALUE* embedded = list.find(EMBEDDED_STATE))
        restore_embedded_state(*embedded);
    // True even if the state held neither part.
    return true;
}

bool CONTAINER::save_embedded_state(TYPED_VALUE& out, uint32_t kind)
{
    PROPERTY_VALUE_LIST states;
    for (int32_t i = 0; i < child_count(); ++i) {
        WIDGET* child = child_at(i);
        // One of the three flags is enough; the last lets a container take part for the sake of
        // what it holds.
        if (!child || !(child->get_flags() & (SAVES_CURRENT_STATE | SAVES_DEFAULT_STATE | DESCENDANT_SAVES_STATE)))
            continue;
        TYPED_VALUE child_state;
        // The kind of state is itself the property code asked of the child, so nested containers
        // are saved by the same kind.
        child->get_property(kind, child_state);
        states.add(child->get_address_id(), child_state);
    }
    if (states.get_count() == 0)
        return false;
    out = TYPED_VALUE(states);
    return true;
}

bool CONTAINER::restore_embedded_state(const TYPED_VALUE& state)
{
    const PROPERTY_VALUE_LIST list(state.as_property_list());
    // States of children that no longer exist are passed over. Whatever kind was saved, it is
    // restored as the child's current state.
    for (int16_t i = 0; i < list.get_count(); ++i)
        if (WIDGET* child = find_child(list.id_at(i)))
            child->set_property(CURRENT_STATE, list.value_at(i));
    return true;
}

// [SECTION] Addressed messages

bool CONTAINER::route_message(TQOS_MSG& message, int32_t depth)
{
    // id_at answers 'NULL' for any depth outside the path, negative ones
    // included, so a depth taken from a peer's message cannot read beyond it.
    const uint32_t wanted = message.get_destination().id_at(depth);
    // The path is used up, so the message is for this container. For a path 'menu', 'list', this
    // container finds 'menu' at depth 0, 'menu' finds 'list' at depth 1, and 'list' sees the end
    // at depth 2. As find_child() searches at any depth, the path may leave out containers in
    // between.
    if (wanted == NO_ID)
        return deliver_message(message);
    if (WIDGET* child = find_child(wanted))
        return child->route_message(message, depth + 1);
    return false;
}

// [SECTION] Navigation

static bool takes_part_in_navigation(const CONTAINER& container, const PROPERTY_VALUE_LIST& navigation)
{
    return container.get_property_value(CONTAINER_NAVIGATION).type_id() != TYPED_VALUE::TYPE_NULL
        || navigation.get_count() > 0;
}

bool CONTAINER::has_navigation_target()
{
    // The question is handed up to the outermost container, and only that one's navigation counts.
    if (CONTAINER* parent = get_parent())
        return parent->has_navigation_target();
    return takes_part_in_navigation(*this, navigation_properties) && get_navigation_legend().accept(this);
}

// Adds up to three kinds of entry: one for the container's own navigation properties, and then
// either one for a single 'nvCO' description or one for each description in an 'nvCO' list.
// Entries are copies, so the stored properties stay unchanged. The object in them is a plain
// pointer and must not be used once the container is gone.
bool CONTAINER::add_navigation_actions(TYPED_LIST& actions)
{
    bool added = false;
    if (navigation_properties.get_count() > 0 && !navigation_properties.get_bool(NAVIGATION_DISABLED)) {
        PROPERTY_VALUE_LIST action(navigation_properties);
        action.set(ACTION, TYPED_VALUE(JUMP));
        action.set(OBJECT, TYPED_VALUE(static_cast<const void*>(this)));
        actions.add_value(TYPED_VALUE(action));
        added = true;
    }
    const TYPED_VALUE navigation = get_property_value(CONTAINER_NAVIGATION);
    if (navigation.type_id() == TYPED_VALUE::TYPE_PROPERTY_LIST) {
        if (!navigation.as_property_list().get_bool(NAVIGATION_DISABLED)) {
            PROPERTY_VALUE_LIST action(navigation.as_property_list());
            action.set(ACTION, TYPED_VALUE(CONTAINER_ACTION));
            action.set(OBJECT, TYPED_VALUE(static_cast<const void*>(this)));
            actions.add_value(TYPED_VALUE(action));
            added = true;
        }
    } else if (navigation.type_id() == TYPED_VALUE::TYPE_TYPED_LIST) {
        const TYPED_LIST& entries = navigation.as_typed_list();
        for (int16_t i = 0; i < entries.get_count(); ++i) {
            const TYPED_VALUE& entry = entries.value_at(i);
            if (entry.type_id() != TYPED_VALUE::TYPE_PROPERTY_LIST || entry.as_property_list().get_bool(NAVIGATION_DISABLED))
                continue;
            PROPERTY_VALUE_LIST action(entry.as_property_list());
            // In the copy the description's own action is replaced by its event id.
            // do_navigation_action() uses that id to find the original description again.
            action.set(ACTION, action.get(EVENT_ID));
            action.set(OBJECT, TYPED_VALUE(static_cast<const void*>(this)));
            actions.add_value(TYPED_VALUE(action));
            added = true;
        }
    }
    return added;
}

bool CONTAINER::do_navigation_action(const PROPERTY_VALUE_LIST& action)
{
    const TYPED_VALUE navigation = get_property_value(CONTAINER_NAVIGATION);
    const bool has_navigation = navigation.type_id() != TYPED_VALUE::TYPE_NULL;
    if (!has_navigation && navigation_properties.get_count() == 0)
        return false;
    const uint32_t id = action.get(ACTION).as_unsigned_long();
    if (id == JUMP && navigation_properties.get_count() > 0)
        // The jump has no effect of its own here.
        return get_current_screen() != nullptr;
    // Points into navigation, which has to live until the event is built. The first list entry
    // with a matching event id is taken.
    const PROPERTY_VALUE_LIST* description = nullptr;
    if (navigation.type_id() == TYPED_VALUE::TYPE_PROPERTY_LIST && id == CONTAINER_ACTION) {
        description = &navigation.as_property_list();
    } else if (navigation.type_id() == TYPED_VALUE::TYPE_TYPED_LIST) {
        const TYPED_LIST& entries = navigation.as_typed_list();
        for (int16_t i = 0; i < entries.get_count() && !description; ++i) {
            const TYPED_VALUE& entry = entries.value_at(i);
            if (entry.type_id() == TYPED_VALUE::TYPE_PROPERTY_LIST
                && entry.as_property_list().get(EVENT_ID).as_unsigned_long() == id)
                description = &entry.as_property_list();
        }
    }
    if (!description)
        return false;
    // A description may carry the event to send as a property list under its action; otherwise the
    // description itself becomes the event.
    const TYPED_VALUE* nested = description->find(ACTION);
    EVENT event(nested && nested->type_id() == TYPED_VALUE::TYPE_PROPERTY_LIST ? nested->as_property_list()
                                                                                : *description,
        0);
    return send_event_to_target(event);
}

// True if the container or something inside it can be navigated to. It does not test whether it is
// visible or enabled itself: the parent does that before asking.
bool CONTAINER::is_navigable()
{
    if (takes_part_in_navigation(*this, navigation_properties) && get_navigation_legend().accept(this))
        return true;
    for (int32_t i = 0; i < child_count(); ++i) {
        WIDGET* child = child_at(i);
        if (child && child->is_visible() && child->is_enabled()
            && !child->get_property_value(NAVIGATION_DISABLED).as_bool() && child->is_navigable())
            return true;
    }
    return false;
}

// [SECTION] Child helpers

void CONTAINER::set_child_property(uint32_t child_id, PROPERTY_CODE code, const TYPED_VALUE& value)
{
    // An id that is not found is ignored without a sign to the caller.
    if (WIDGET* child = find_child(child_id))
        child->set_property(code, value);
}

bool CONTAINER::get_child_property(uint32_t child_id, PROPERTY_CODE code, TYPED_VALUE& out)
{
    WIDGET* child = find_child(child_id);
    return child && child->get_property(code, out);
}

static bool child_value(CONTAINER& container, uint32_t child_id, TYPED_VALUE& value)
{
    // A missing child, a missing property and a null value all count as no value, so the getters
    // below answer their default. A stored 0 or false is a value and is returned as such.
    return container.get_child_property(child_id, VALUE, value) && value.type_id() != TYPED_VALUE::TYPE_NULL;
}

int32_t CONTAINER::get_child_long(uint32_t child_id, int32_t default_value)
{
    TYPED_VALUE value;
    return child_value(*this, child_id, value) ? value.as_long() : default_value;
}

bool CONTAINER::get_child_bool(uint32_t child_id, bool default_value)
{
    TYPED_VALUE value;
    return child_value(*this, child_id, value) ? value.as_bool() : default_value;
}

STRING CONTAINER::get_child_string(uint32_t child_id, const STRING& default_value)
{
    TYPED_VALUE value;
    return child_value(*this, child_id, value) ? value.as_string() : default_value;
}

STRING CONTAINER::get_child_text(uint32_t child_id)
{
    // Empty text therefore means either an empty value or none at all.
    return get_child_string(child_id, STRING());
}

void CONTAINER::set_child_value(uint32_t child_id, const TYPED_VALUE& value)
{
    set_child_property(child_id, VALUE, value);
}
