/*
 * Exercises a container's work for its children: passing events on, finding them, enabling,
 * saving, drawing and loading them, and walking the tree. Most tests build a small tree, drive it
 * through its root and compare a complete record, so a wrong order fails as surely as a missing
 * entry. The routing tests share a log to which the widgets add "name:event"; the drawing and
 * iterator tests keep records of their own. Child order matters throughout: it sets the routing,
 * the drawing order, who lies on top and the "#nnn" ids.
 */
#include "ui/widgets/container.h"

#include "tqos/properties/class_registry.h"
#include "tqos/system/image_base.h"
#include "ui/descriptions/widget_creation.h"
#include "ui/tests/toolkit_test_support.h"
#include "ui/widgets/widget_iterator.h"

#include <gtest/gtest.h>
#include <string>

namespace {

constexpr uint32_t PING = four_char_code("ping");

// parent -> { first, middle (a container) -> { inner }, last }, all logging
// to one log; nothing answers unless a test says so.
class CONTAINER_ROUTING : public testing::Test {
protected:
    // The order of adding fixes the indexes the tests rely on: first is 0, middle 1, last 2. The
    // inner widget can be reached only through middle.
    CONTAINER_ROUTING()
    {
        parent.add_child(first, false, -1);
        parent.add_child(middle, false, -1);
        parent.add_child(last, false, -1);
        middle->add_child(inner, false, -1);
    }

    // Must come before the widgets below, whose initialisers take it by reference. They are all
    // built before the constructor's body links them into a tree.
    OFFERS log;
    LOGGING_CONTAINER parent { "parent", log };
    LOGGING_WIDGET* first = new LOGGING_WIDGET("first", log);
    LOGGING_CONTAINER* middle = new LOGGING_CONTAINER("middle", log);
    LOGGING_WIDGET* inner = new LOGGING_WIDGET("inner", log);
    LOGGING_WIDGET* last = new LOGGING_WIDGET("last", log);
};

} // namespace

TEST_F(CONTAINER_ROUTING, who_is_offered_an_event_by_its_flags)
{
    // `answering` names the one widget that answers the event, or is empty when none does;
    // `answered` is what the root's handle_event must return.
    struct CASE {
        const char* what;
        uint32_t flags;
        const char* answering;
        OFFERS offered;
        bool answered;
    };
    // In the broadcast case the parent answers, yet the walk goes on to "last" and the result is
    // false, since no child answered. With children first, middle turns to inner before itself,
    // giving first, inner, middle, last, and the parent at the end.
    const CASE cases[] = {
        { "not down: the container alone", EVENT::NO_BUBBLE, "", { "parent:ping" }, false },
        { "down, depth first in child order", EVENT::NO_BUBBLE | EVENT::DOWN, "",
            { "parent:ping", "first:ping", "middle:ping", "inner:ping", "last:ping" }, false },
        { "down: an answer stops the walk", EVENT::NO_BUBBLE | EVENT::DOWN, "middle",
            { "parent:ping", "first:ping", "middle:ping" }, true },
        { "down, the container answers: children never see it", EVENT::NO_BUBBLE | EVENT::DOWN, "parent",
            { "parent:ping" }, true },
        { "all and down: the children's result replaces the container's", EVENT::BROADCAST, "parent",
            { "parent:ping", "first:ping", "middle:ping", "inner:ping", "last:ping" }, false },
        { "skip self: only below", EVENT::BROADCAST | EVENT::SKIP_SELF, "",
            { "first:ping", "middle:ping", "inner:ping", "last:ping" }, false },
        // Each container below offers its own children first too.
        { "children first, even without down", EVENT::NO_BUBBLE | EVENT::CHILDREN_FIRST, "",
            { "first:ping", "inner:ping", "middle:ping", "last:ping", "parent:ping" }, false },
        { "children first: a child's answer keeps it from the container",
            EVENT::NO_BUBBLE | EVENT::CHILDREN_FIRST, "last",
            { "first:ping", "inner:ping", "middle:ping", "last:ping" }, true },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases run on the same tree, so the log is emptied and every widget's answer is set
        // anew, to 0 where it must not answer; otherwise one case would leak into the next.
        log.clear();
        // Made a string so that the comparisons below look at the characters and not at the
        // addresses of two literals.
        const std::string answering = c.answering;
        parent.answers = answering == "parent" ? PING : 0;
        middle->answers = answering == "middle" ? PING : 0;
        last->answers = answering == "last" ? PING : 0;
        EVENT event(PING, c.flags);
        EXPECT_EQ(parent.handle_event(event), c.answered);
        EXPECT_EQ(log, c.offered);
        // Flags may be changed for the way down, but the caller must get its event back with the
        // flags it was sent with.
        EXPECT_EQ(event.get_flags(), c.flags);
    }
}

// The parent and inner carry the SELECTED flag the mask asks for, and middle between them does
// not. Inner would pass the mask itself but is never offered the event, because its container is
// not entered.
TEST_F(CONTAINER_ROUTING, a_container_that_fails_the_mask_hides_the_event_from_every_descendant)
{
    middle->set_flags(WIDGET::SELECTED, false);
    inner->set_flags(WIDGET::SELECTED, true);
    EVENT event(PING, EVENT::BROADCAST);
    event.set(EVENT::CODE_MASK, TYPED_VALUE(uint32_t(WIDGET::SELECTED)));
    parent.set_flags(WIDGET::SELECTED, true);
    parent.handle_event(event);
    EXPECT_EQ(log, OFFERS({ "parent:ping" }));
}

TEST_F(CONTAINER_ROUTING, children_see_a_skip_self_event_without_skip_self)
{
    // A start value that stands for "never called", as the handler overwrites it.
    uint32_t seen_flags = 0xFFFF;
    inner->on_message = [&](uint32_t, EVENT& event) { seen_flags = event.get_flags(); };
    EVENT event(PING, EVENT::BROADCAST | EVENT::SKIP_SELF);
    parent.handle_event(event);
    // Inner sits two levels down, so the flag has to be gone on the whole way. Were it kept,
    // middle would take it as an order to skip itself too.
    EXPECT_EQ(seen_flags, EVENT::BROADCAST);
    EXPECT_EQ(event.get_flags(), EVENT::BROADCAST | EVENT::SKIP_SELF);
}

// A plain widget has nobody below to pass the event to, so skipping itself would lose the event;
// the flag has no effect there.
TEST_F(CONTAINER_ROUTING, a_handler_without_children_handles_a_down_event_with_skip_self)
{
    EVENT event(PING, EVENT::NO_BUBBLE | EVENT::DOWN | EVENT::SKIP_SELF);
    first->handle_event(event);
    EXPECT_EQ(log, OFFERS({ "first:ping" }));
}

TEST_F(CONTAINER_ROUTING, a_child_that_removes_itself_during_a_broadcast_skips_no_sibling)
{
    // A removed widget is handed to the screen for later deletion, which is what the last check
    // counts. It cannot be destroyed at once, as its own handler is still running.
    SCOPED_SCREEN screen;
    first->on_message = [&](uint32_t, EVENT&) { first->remove_from_parent(); };
    EVENT event(PING, EVENT::BROADCAST);
    parent.handle_event(event);
    // Removing first moves middle from index 1 to 0. A walk that simply went on with index 1 would
    // reach last and miss middle and inner.
    EXPECT_EQ(log, OFFERS({ "parent:ping", "first:ping", "middle:ping", "inner:ping", "last:ping" }));
    EXPECT_EQ(parent.child_count(), 2);
    EXPECT_EQ(screen.screen.pending_deletion_count(), 1);
}

TEST_F(CONTAINER_ROUTING, finds_children_by_id_index_and_upwards)
{
    inner->set_id(four_char_code("innr"));
    last->set_id(four_char_code("innr")); // a direct child wins over a deeper one
    // '#' and three decimal digits give an index among the direct children. An index past the end,
    // or digits that are not decimal, finds nothing.
    EXPECT_EQ(parent.find_child(four_char_code("#002")), last);
    EXPECT_EQ(parent.find_child(four_char_code("#000")), first);
    EXPECT_EQ(parent.find_child(four_char_code("#999")), nullptr);
    EXPECT_EQ(parent.find_child(four_char_code("#0x1")), nullptr);
    EXPECT_EQ(parent.find_child(four_char_code("innr")), last);
    // With the direct child's id gone, the same search goes on into middle and finds inner.
    last->set_id(WIDGET::NO_ID);
    EXPECT_EQ(parent.find_child(four_char_code("innr")), inner);
    first->set_id(four_char_code("frst"));
    // Middle has no such child itself; the search climbs to the parent and finds middle's sibling.
    EXPECT_EQ(middle->find_child_upwards(four_char_code("frst")), first);
    EXPECT_EQ(middle->find_child_upwards(four_char_code("none")), nullptr);
    EXPECT_EQ(parent.find_child_container(four_char_code("#001")), middle);
    // Index 0 exists but is a plain widget, so a search for a container gives null.
    EXPECT_EQ(parent.find_child_container(four_char_code("#000")), nullptr);
}

TEST(CONTAINER, the_topmost_child_at_a_point_wins)
{
    CONTAINER parent;
    parent.set_rectangle(RECTANGLE(0, 0, 100, 100));
    WIDGET* below = sized_widget(50, 50, four_char_code("belo"));
    WIDGET* above = sized_widget(50, 50, four_char_code("abov"));
    above->set_rectangle(RECTANGLE(25, 25, 50, 50));
    parent.add_child(below, false, -1);
    parent.add_child(above, false, -1);
    // The point lies in both children, as the upper one starts at 25; the one added later wins. At
    // (10, 10) only the lower one is hit, at (90, 10) only the container itself, and at (200, 10)
    // nothing.
    EXPECT_EQ(parent.find_widget_at_point(COORDINATE(30, 30), WIDGET::VISIBLE, WIDGET::VISIBLE), above);
    EXPECT_EQ(parent.find_widget_at_point(COORDINATE(10, 10), WIDGET::VISIBLE, WIDGET::VISIBLE), below);
    EXPECT_EQ(parent.find_widget_at_point(COORDINATE(90, 10), WIDGET::VISIBLE, WIDGET::VISIBLE), &parent);
    EXPECT_EQ(parent.find_widget_at_point(COORDINATE(200, 10), WIDGET::VISIBLE, WIDGET::VISIBLE), nullptr);
    // The last two arguments ask for widgets with the VISIBLE flag set, so without it the upper
    // child no longer covers the lower one.
    above->set_flags(WIDGET::VISIBLE, false);
    EXPECT_EQ(parent.find_widget_at_point(COORDINATE(30, 30), WIDGET::VISIBLE, WIDGET::VISIBLE), below);
}

TEST(CONTAINER, disabling_and_enabling_restores_exactly_the_children_that_were_enabled)
{
    CONTAINER parent;
    WIDGET* enabled = new WIDGET;
    WIDGET* disabled = new WIDGET;
    parent.add_child(enabled, false, -1);
    parent.add_child(disabled, false, -1);
    // Disabled on its own account before the container is, so that enabling the container must not
    // bring it back.
    disabled->disable();
    parent.disable();
    EXPECT_FALSE(enabled->is_enabled());
    // Enabled inside a disabled container: only noted.
    WIDGET* added = new WIDGET;
    parent.add_child(added, false, -1);
    EXPECT_FALSE(added->is_enabled());
    // Calls made while the container is disabled change only what will be restored. The last one
    // counts: enabled, then disabled again, it stays disabled at the end.
    disabled->enable();
    EXPECT_FALSE(disabled->is_enabled());
    disabled->disable();
    parent.enable();
    EXPECT_TRUE(enabled->is_enabled());
    EXPECT_TRUE(added->is_enabled());
    EXPECT_FALSE(disabled->is_enabled());
}

TEST(CONTAINER, saves_and_restores_the_state_of_the_widgets_inside)
{
    CONTAINER parent;
    WIDGET* named = sized_widget(1, 1, four_char_code("name"));
    WIDGET* unnamed = sized_widget(1, 1);
    parent.add_child(named, false, -1);
    parent.add_child(unnamed, false, -1);
    parent.add_child(sized_widget(1, 1), false, -1); // keeps no state
    for (WIDGET* widget : { named, unnamed }) {
        TYPED_LIST names;
        names.add_value(TYPED_VALUE(uint32_t(four_char_code("colr"))));
        // 'scst' lists the properties a widget wants kept, here just 'colr'. The third child has
        // no such list and must not appear in the saved state.
        widget->set_property(four_char_code("scst"), TYPED_VALUE(names));
    }
    // Has to come before saving: initialisation is what sets the container's flag that something
    // inside it keeps state.
    parent.send_init(); // the children mark the container
    EXPECT_TRUE(parent.has_flags(WIDGET::DESCENDANT_SAVES_STATE));
    named->set_property(four_char_code("colr"), TYPED_VALUE(int32_t(1)));
    unnamed->set_property(four_char_code("colr"), TYPED_VALUE(int32_t(2)));

    TYPED_VALUE state;
    ASSERT_TRUE(parent.save_state(state, four_char_code("csta")));
    const PROPERTY_VALUE_LIST& embedded = state.as_property_list().get(four_char_code("esta")).as_property_list();
    EXPECT_EQ(embedded.get_count(), 2);
    EXPECT_TRUE(embedded.has(four_char_code("name")));
    // A child without an id is saved under its index, here 1, so its state finds its way back only
    // while the children keep their order.
    EXPECT_TRUE(embedded.has(four_char_code("#001")));

    // Other values than the saved ones, so that the 1 and 2 read at the end can only come from
    // restoring.
    named->set_property(four_char_code("colr"), TYPED_VALUE(int32_t(8)));
    unnamed->set_property(four_char_code("colr"), TYPED_VALUE(int32_t(9)));
    parent.restore_state(state);
    EXPECT_EQ(named->get_property_value(four_char_code("colr")).as_long(), 1);
    EXPECT_EQ(unnamed->get_property_value(four_char_code("colr")).as_long(), 2);
}

// Draws nothing, but notes which child ran under which clip.
class CLIP_RECORDING_WIDGET : public WIDGET {
public:
    // Inside the initialisers the name in front is the member and the one in brackets the
    // parameter. The list belongs to the test, which declares it before the container so that it
    // outlives the children.
    CLIP_RECORDING_WIDGET(std::vector<std::pair<int, RECTANGLE>>& drawn, int number) : drawn(drawn), number(number) { }
    void draw_content(IMAGE_BASE& image) override { drawn.push_back({ number, image.get_clip_rectangle() }); }

    std::vector<std::pair<int, RECTANGLE>>& drawn;
    int number;
};

TEST(CONTAINER, draws_children_in_order_clipped_to_the_container_unless_embedded_in_the_frame)
{
    std::vector<std::pair<int, RECTANGLE>> drawn;
    CONTAINER parent;
    parent.set_rectangle(RECTANGLE(10, 10, 50, 50));
    // These places are in the image's coordinates, not relative to the container. It spans 10 to
    // 60 each way, so 0 to 30 is cut to 10 to 30, a 20 x 20 clip, and the child at 100 is wholly
    // outside.
    const RECTANGLE places[] = { RECTANGLE(0, 0, 30, 30), RECTANGLE(100, 100, 5, 5), RECTANGLE(0, 0, 30, 30) };
    for (int i = 0; i < 3; ++i) {
        CLIP_RECORDING_WIDGET* child = new CLIP_RECORDING_WIDGET(drawn, i);
        child->set_rectangle(places[i]);
        parent.add_child(child, false, -1);
    }
    // 'einf' puts this child in the frame. It has the same rectangle as the first, so the
    // difference in clip comes from this property alone.
    parent.child_at(2)->set_property(four_char_code("einf"), TYPED_VALUE(true));
    IMAGE image;
    image.resize_and_fill(200, 200, COLOUR(0));
    image.set_clip_rectangle(RECTANGLE(0, 0, 200, 200));
    parent.draw(image);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0], std::make_pair(0, RECTANGLE(10, 10, 20, 20))); // clipped to the container
    // The second lies outside the container and is skipped; the third, in
    // its frame, keeps its whole rectangle.
    EXPECT_EQ(drawn[1], std::make_pair(2, RECTANGLE(0, 0, 30, 30)));
    // Each child was drawn under a clip of its own; the caller's clip must be back afterwards.
    EXPECT_EQ(image.get_clip_rectangle(), RECTANGLE(0, 0, 200, 200));
}

namespace {

// Counts how often its layout file was asked for.
class LAYOUT_COUNTING_CONTAINER : public CONTAINER {
public:
    // Static because the class is handed to the creating function before any object exists; the
    // override below gives the same information from an object.
    static const PERSISTENT_CLASS_INFO& class_info()
    {
        return CLASS_INFO_TEMPLATE<LAYOUT_COUNTING_CONTAINER>::instance(four_char_code("tlcc"), four_char_code("widg"),
            "LAYOUT_COUNTING_CONTAINER");
    }
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
    // Takes the place of the real loading and does not call it, so no file is read and only the
    // request is counted.
    void load_layout(const STRING& name) override
    {
        ++loads;
        loaded_name = name;
    }
    int loads = 0;
    STRING loaded_name;
};

} // namespace

TEST(CONTAINER, a_layout_file_is_read_once_on_creation_or_with_late_loading_on_initialisation)
{
    PROPERTY_VALUE_LIST properties(four_char_code("file"), TYPED_VALUE("editor"));
    WIDGET* made = create_widget_from_class(&LAYOUT_COUNTING_CONTAINER::class_info(), properties);
    LAYOUT_COUNTING_CONTAINER* early = static_cast<LAYOUT_COUNTING_CONTAINER*>(made);
    EXPECT_EQ(early->loads, 1);
    EXPECT_EQ(early->loaded_name, STRING("editor"));
    // Neither initialisation nor the 'new ' event may load again what creation has already loaded.
    early->send_init();
    early->send_event(four_char_code("new "), EVENT::NO_BUBBLE);
    EXPECT_EQ(early->loads, 1);
    // No parent was given to the widget, so the test deletes it itself.
    delete early;

    // The same properties with 'llod' added: creation now leaves the file alone, and the first
    // initialisation asks for it.
    properties.set(four_char_code("llod"), TYPED_VALUE(true));
    LAYOUT_COUNTING_CONTAINER* late
        = static_cast<LAYOUT_COUNTING_CONTAINER*>(create_widget_from_class(&LAYOUT_COUNTING_CONTAINER::class_info(), properties));
    EXPECT_EQ(late->loads, 0);
    late->send_init();
    EXPECT_EQ(late->loads, 1);
    late->hide();
    late->show();
    // Neither hiding and showing nor a second initialisation repeats the load.
    late->send_event(four_char_code("init"), EVENT::NO_BUBBLE);
    EXPECT_EQ(late->loads, 1);
    delete late;
}

namespace {

// Visits by recording; stops at the widget named `stop_at`.
class RECORDING_ITERATOR : public WIDGET_ITERATOR {
public:
    // Returning true ends the walk, and the widget set as the result is what the caller can fetch
    // afterwards. With `stop_at` left at 0 nothing in this test's tree matches, so the whole walk
    // is recorded.
    bool visit(WIDGET* widget) override
    {
        visited.push_back(widget->get_id());
        if (widget->get_id() == stop_at) {
            set_result(widget);
            return true;
        }
        return false;
    }
    std::vector<uint32_t> visited;
    uint32_t stop_at = 0;
};

} // namespace

TEST(CONTAINER, iterator_searches_walk_in_the_order_their_mode_gives)
{
    // top -> { a, box -> { b, c }, d }
    CONTAINER top;
    CONTAINER* box = new CONTAINER;
    box->set_id(four_char_code("box "));
    top.add_child(sized_widget(1, 1, four_char_code("a   ")), false, -1);
    top.add_child(box, false, -1);
    box->add_child(sized_widget(1, 1, four_char_code("b   ")), false, -1);
    box->add_child(sized_widget(1, 1, four_char_code("c   ")), false, -1);
    top.add_child(sized_widget(1, 1, four_char_code("d   ")), false, -1);

    // Packs four characters with the first in the top byte, as the ids are: "a   " becomes
    // 0x61202020. The cast to an unsigned byte keeps a negative char from spreading its sign into
    // the other bytes.
    auto ids = [](std::initializer_list<const char*> names) {
        std::vector<uint32_t> codes;
        for (const char* name : names)
            codes.push_back(uint32_t(uint8_t(name[0])) << 24 | uint32_t(uint8_t(name[1])) << 16
                | uint32_t(uint8_t(name[2])) << 8 | uint32_t(uint8_t(name[3])));
        return codes;
    };
    struct CASE {
        uint32_t mode;
        std::vector<uint32_t> visited;
    };
    // Without RECURSIVE the inner box is visited but not entered. BACKWARD reverses the siblings
    // on both levels yet still visits the box before its contents; only DEEPEST_FIRST puts it
    // after them.
    const CASE cases[] = {
        { 0, ids({ "a   ", "box ", "d   " }) },
        { CONTAINER::BACKWARD, ids({ "d   ", "box ", "a   " }) },
        { CONTAINER::RECURSIVE, ids({ "a   ", "box ", "b   ", "c   ", "d   " }) },
        { CONTAINER::RECURSIVE | CONTAINER::DEEPEST_FIRST, ids({ "a   ", "b   ", "c   ", "box ", "d   " }) },
        { CONTAINER::RECURSIVE | CONTAINER::BACKWARD, ids({ "d   ", "box ", "c   ", "b   ", "a   " }) },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.mode);
        RECORDING_ITERATOR iterator;
        EXPECT_FALSE(top.find_widget(iterator, c.mode));
        EXPECT_EQ(iterator.visited, c.visited);
    }
    RECORDING_ITERATOR stopping;
    stopping.stop_at = four_char_code("b   ");
    // The walk ends at its third widget, after a and the box, and the search returns true because
    // the visit did.
    EXPECT_TRUE(top.find_widget(stopping, CONTAINER::RECURSIVE));
    EXPECT_EQ(stopping.get_result()->get_id(), four_char_code("b   "));

    RECORDING_ITERATOR visible;
    box->set_flags(WIDGET::VISIBLE, true);
    EXPECT_FALSE(top.find_visible_widget(visible, 2));
    // The box comes after its own children here, the same order as the recursive walk with the
    // deepest first.
    EXPECT_EQ(visible.visited, ids({ "a   ", "b   ", "c   ", "box ", "d   " }));
}
