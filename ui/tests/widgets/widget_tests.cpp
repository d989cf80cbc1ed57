/*
 * Tests widgets through GoogleTest: placement, invalidation, cursors, properties, event routing,
 * dependents, globals, targeted sends and the modal layer. The placement tests share a fixture
 * with a parent and child on a current screen; the others build their own widgets. Routing tests
 * hand one log to logging widgets, which append entries such as "c:ping", so comparing the log
 * checks both who was reached and in what order. Tables of cases open a trace per row, so that a
 * failure names its row. The current screen and the system globals lie outside the widgets, so the
 * tests that change them must put them back.
 */
#include "ui/widgets/widget.h"

#include "tqos/properties/typed_list.h"
#include "ui/controls/menu_item.h"
#include "ui/tests/toolkit_test_support.h"

#include <gtest/gtest.h>
#include <string>

namespace {

constexpr uint32_t PING = four_char_code("ping");
constexpr PROPERTY_CODE LEFT = four_char_code("left");
// Codes take four characters, so shorter names are padded with a space, here and in "far " and "id
// ".
constexpr PROPERTY_CODE TOP = four_char_code("top ");
constexpr PROPERTY_CODE BOTTOM = four_char_code("botm");
constexpr PROPERTY_CODE RIGHT = four_char_code("rght");
constexpr PROPERTY_CODE CURSOR = four_char_code("curs");

// A parent at (100, 50) holding an initialised child at (110, 60), 20 x 10,
// on a current screen.
class PLACED_WIDGET : public testing::Test {
protected:
    // Builds the tree in the order the tests rely on: place the parent, attach the child, place
    // the child in window coordinates, then initialise.
    PLACED_WIDGET()
    {
        parent.set_rectangle(RECTANGLE(100, 50, 200, 100));
        parent.add_child(child, false, -1);
        child->set_rectangle(RECTANGLE(110, 60, 20, 10));
        // Sent once the child has joined, so that it is initialised along with the parent; an
        // uninitialised child would not invalidate.
        parent.send_init();
        // Cleared last, so that the set-up itself leaves no dirty rectangles for a test to count.
        screen.screen.clear_dirty_rectangles();
    }

    // Declared first, so it is built before the widgets and destroyed after them.
    SCOPED_SCREEN screen;
    CONTAINER parent;
    // The constructor hands it to the parent through add_child; nothing in the fixture deletes it.
    WIDGET* child = new WIDGET;
};

} // namespace

TEST_F(PLACED_WIDGET, position_properties_are_relative_to_the_parent_and_change_only_what_differs)
{
    // The value is relative to the parent at (100, 50), while the expected rectangle is in window
    // coordinates: left 30 gives 100 + 30 = 130.
    struct CASE {
        PROPERTY_CODE code;
        int16_t value;
        RECTANGLE expected;
        bool invalidates;
    };
    // Right and bottom name the last column and row inside the widget and move it without
    // resizing. Right 49 is column 149, so a width of 20 starts at 149 - 20 + 1 = 130; bottom 39
    // is row 89, so a height of 10 starts at 80.
    const CASE cases[] = {
        { LEFT, 10, RECTANGLE(110, 60, 20, 10), false }, // already there
        { LEFT, 30, RECTANGLE(130, 60, 20, 10), true },
        { TOP, 5, RECTANGLE(110, 55, 20, 10), true },
        { RIGHT, 29, RECTANGLE(110, 60, 20, 10), false }, // the right column already is 129
        { RIGHT, 49, RECTANGLE(130, 60, 20, 10), true },
        { BOTTOM, 19, RECTANGLE(110, 60, 20, 10), false },
        { BOTTOM, 39, RECTANGLE(110, 80, 20, 10), true }, // keeps its height
        { four_char_code("widt"), 20, RECTANGLE(110, 60, 20, 10), false },
        { four_char_code("heig"), 30, RECTANGLE(110, 60, 20, 30), true },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(offer_text("", c.code) + " " + std::to_string(c.value));
        // Back to the same start for each row, because the row before may have moved or resized
        // the child.
        child->set_rectangle(RECTANGLE(110, 60, 20, 10));
        // Done after the reset, so that whatever the reset marks is not counted against the
        // property.
        screen.screen.clear_dirty_rectangles();
        // The property counts as handled even in the rows where nothing changes.
        EXPECT_TRUE(child->set_property(c.code, TYPED_VALUE(c.value)));
        EXPECT_EQ(child->rectangle(), c.expected);
        EXPECT_EQ(screen.screen.dirty_rectangle_count() > 0, c.invalidates);
    }
    // Read back in window coordinates.
    child->set_property(LEFT, TYPED_VALUE(int16_t(10)));
    // Writing and reading use different origins: 10 goes in relative to the parent and 110 comes
    // out. Writing the 110 back would move the child to 210.
    EXPECT_EQ(child->get_property_value(LEFT).as_long(), 110);
    // The whole rectangle is relative to the parent too: (1, 2) lands at (101, 52), and the size
    // is taken as it is.
    child->set_property(four_char_code("rect"), TYPED_VALUE(RECTANGLE(1, 2, 3, 4)));
    EXPECT_EQ(child->rectangle(), RECTANGLE(101, 52, 3, 4));
}

TEST_F(PLACED_WIDGET, invalidation_needs_a_visible_initialised_widget_with_an_area)
{
    struct CASE {
        const char* what;
        RECTANGLE rectangle;
        bool visible;
        bool initialised;
        bool invalidates;
    };
    // The first row meets the conditions together; each row after it breaks one of them, so a
    // failure points at a single condition.
    const CASE cases[] = {
        { "shown", RECTANGLE(110, 60, 20, 10), true, true, true },
        { "no width", RECTANGLE(110, 60, 0, 10), true, true, false },
        { "no height", RECTANGLE(110, 60, 20, 0), true, true, false },
        { "hidden", RECTANGLE(110, 60, 20, 10), false, true, false },
        { "not initialised", RECTANGLE(110, 60, 20, 10), true, false, false },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        child->set_rectangle(c.rectangle);
        child->set_flags(WIDGET::VISIBLE, c.visible);
        // The widget stores the negative, so the row's value is inverted here.
        child->set_flags(WIDGET::NOT_INITIALISED, !c.initialised);
        // Moving the child and switching its flags may mark areas as well; the count below is for
        // invalidate() alone.
        screen.screen.clear_dirty_rectangles();
        child->invalidate();
        // An assertion that stops the test, because the next check reads the rectangle at index 0,
        // which must exist.
        ASSERT_EQ(screen.screen.dirty_rectangle_count(), c.invalidates ? 1 : 0);
        if (c.invalidates) { // grown by 4 on every side
            // From (110, 60, 20, 10): 110 - 4 = 106, 60 - 4 = 56, 20 + 8 = 28 and 10 + 8 = 18.
            EXPECT_EQ(screen.screen.dirty_rectangle_at(0), RECTANGLE(106, 56, 28, 18));
        }
    }
}

TEST(WIDGET, the_cursor_follows_clickable_pressed_and_draggable)
{
    struct CASE {
        uint32_t flags;
        int32_t shape; // 0: absent
    };
    // A clickable widget starts at shape 1; draggable adds 2 and pressed adds 1, so both together
    // give 4. Without ENABLED there is no cursor, whatever else is set.
    const CASE cases[] = {
        { WIDGET::ENABLED, 0 },
        { WIDGET::ENABLED | WIDGET::CLICKABLE, 1 },
        { WIDGET::ENABLED | WIDGET::CLICKABLE | WIDGET::PRESSED, 2 },
        { WIDGET::ENABLED | WIDGET::CLICKABLE | WIDGET::DRAGGABLE, 3 },
        { WIDGET::ENABLED | WIDGET::CLICKABLE | WIDGET::DRAGGABLE | WIDGET::PRESSED, 4 },
        { WIDGET::CLICKABLE, 0 }, // disabled
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.flags);
        WIDGET widget;
        // Clears the flags a new widget starts with, so that the row's flags are the complete
        // state.
        widget.set_flags(0xFFFFFFFF, false);
        widget.set_flags(c.flags, true);
        TYPED_VALUE shape;
        // Absence is told by the return value, and the shape is read only when the property was
        // there.
        EXPECT_EQ(widget.get_property(CURSOR, shape), c.shape != 0);
        if (c.shape != 0) {
            EXPECT_EQ(shape.as_long(), c.shape);
        }
    }
}

TEST(WIDGET, unknown_properties_are_kept_and_hints_make_a_widget_clickable)
{
    WIDGET widget;
    // A property that was not set reads as a value that converts to false. Once set, the same code
    // gives its value back, although the widget has no meaning for it.
    EXPECT_FALSE(widget.get_property_value(four_char_code("colr")).as_bool());
    widget.set_property(four_char_code("colr"), TYPED_VALUE(int32_t(7)));
    EXPECT_EQ(widget.get_property_value(four_char_code("colr")).as_long(), 7);
    // Setting a hint has a side effect on the flags: the widget becomes clickable.
    widget.set_property(four_char_code("hint"), TYPED_VALUE("Help"));
    EXPECT_TRUE(widget.has_flags(WIDGET::CLICKABLE));
    widget.set_property(four_char_code("asiz"), TYPED_VALUE("vertical"));
    // Masking with both flags also proves that the automatic width is off, not just that the
    // height is on.
    EXPECT_EQ(widget.get_flags() & (WIDGET::AUTO_WIDTH | WIDGET::AUTO_HEIGHT), WIDGET::AUTO_HEIGHT);
    // The sort text falls back to the text.
    widget.set_property(four_char_code("text"), TYPED_VALUE("Name"));
    EXPECT_EQ(widget.get_property_value(four_char_code("stxt")).as_string(), STRING("Name"));
}

TEST(WIDGET, an_event_whose_mask_the_widget_lacks_reaches_neither_it_nor_its_attachments_nor_its_parent)
{
    OFFERS log;
    LOGGING_CONTAINER parent("p", log);
    LOGGING_WIDGET* child = new LOGGING_WIDGET("c", log);
    child->add_attachment(new LOGGING_ATTACHMENT("a", log), true);
    parent.add_child(child, false, -1);
    child->set_flags(WIDGET::VISIBLE, false);
    // The event carries the flags its receiver must have, here VISIBLE. The same event is sent
    // twice, so only the widget's flag differs between the two results.
    EVENT event(PING, EVENT::CODE_MASK, TYPED_VALUE(uint32_t(WIDGET::VISIBLE)), 0);
    EXPECT_FALSE(child->handle_event(event));
    EXPECT_TRUE(log.empty());
    child->set_flags(WIDGET::VISIBLE, true);
    // False again, but for another reason: the event was delivered, and none of the three
    // receivers answered it. The log gives the order: attachment, widget, then the parent by
    // bubbling.
    EXPECT_FALSE(child->handle_event(event));
    EXPECT_EQ(log, OFFERS({ "a:ping", "c:ping", "p:ping" }));
}

TEST(WIDGET, showing_a_widget_never_initialised_initialises_it)
{
    OFFERS log;
    LOGGING_WIDGET widget("w", log);
    widget.logged = { four_char_code("init"), four_char_code("shwn") };
    widget.set_flags(WIDGET::VISIBLE, false);
    // The first show initialises and sends no 'shwn'. After hide() the widget is already
    // initialised, so the second show sends 'shwn' and no second 'init'.
    widget.show();
    EXPECT_EQ(log, OFFERS({ "w:init" }));
    EXPECT_TRUE(widget.is_initialised());
    widget.hide();
    widget.show();
    EXPECT_EQ(log, OFFERS({ "w:init", "w:shwn" }));
}

TEST(WIDGET, address_ids_name_the_index_of_a_widget_without_id)
{
    CONTAINER parent;
    // Thirteen children make 12 the last index, which shows the padding to three digits in "#012".
    for (int i = 0; i < 13; ++i)
        parent.add_child(new WIDGET, false, -1);
    EXPECT_EQ(parent.child_at(12)->get_address_id(), four_char_code("#012"));
    parent.child_at(3)->set_id(four_char_code("name"));
    // An id of its own takes the place of the index.
    EXPECT_EQ(parent.child_at(3)->get_address_id(), four_char_code("name"));
    WIDGET alone;
    // Without a parent there is no index to name, and the number is zero.
    EXPECT_EQ(alone.get_address_id(), four_char_code("#000"));
}

TEST(WIDGET, killing_tells_the_dependents_last_first_and_forgets_them)
{
    OFFERS log;
    WIDGET widget;
    LOGGING_WIDGET first("first", log);
    LOGGING_WIDGET second("second", log);
    const void* told_about[2] = {};
    // The message carries a pointer to the widget being killed, which lets a dependent tell which
    // one is going.
    first.on_message = [&](uint32_t, EVENT& event) { told_about[0] = event.get_pointer(four_char_code("targ")); };
    widget.add_dependent(&first);
    widget.add_dependent(&second);
    widget.send_event(four_char_code("kill"), EVENT::NO_BUBBLE);
    EXPECT_EQ(log, OFFERS({ "second:dpdl", "first:dpdl" }));
    EXPECT_EQ(told_about[0], &widget);
    // The list is emptied by the kill, so the widget keeps no pointers to its former dependents.
    EXPECT_EQ(widget.get_dependent_count(), 0);
}

TEST(WIDGET, a_context_request_appends_the_contextual_items_to_the_menu_offered)
{
    TYPED_LIST items;
    // Each item is a property list with a text and an id, wrapped as one value of the list.
    for (const auto& [text, id] : { std::pair { "Copy", "COPY" }, std::pair { "Paste", "PAST" } }) {
        PROPERTY_VALUE_LIST item;
        item.set(four_char_code("text"), TYPED_VALUE(STRING(text)));
        item.set(four_char_code("id  "), TYPED_VALUE(code_of(id)));
        items.add_value(TYPED_VALUE(item));
    }
    WIDGET with_items;
    with_items.set_property(four_char_code("coni"), TYPED_VALUE(items));
    WIDGET without_items;

    struct CASE {
        const char* name;
        WIDGET* widget;
        bool offer_menu;
        bool handled;
        std::vector<std::string> texts;
    };
    // The request is handled only when the widget has items and the event brings a menu; the other
    // two rows leave the menu with its own "Open".
    const CASE cases[] = {
        { "items and a menu", &with_items, true, true, { "Open", "Copy", "Paste" } },
        { "no contextual items", &without_items, true, false, { "Open" } },
        { "no menu offered", &with_items, false, false, { "Open" } },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        // A new menu for each row, since items appended in one row would still be there in the
        // next.
        MENU_ITEM_SOURCE_REF menu(new MENU_ITEM_SOURCE);
        menu->add_item(STRING("Open"), code_of("open"));
        EVENT request(four_char_code("cntx"), 0);
        // The menu travels inside the event. The test later reads its own reference, so the items
        // must be appended to that same source and not to a copy.
        if (c.offer_menu)
            request.set(four_char_code("itms"), menu->as_value());
        EXPECT_EQ(c.widget->handle_event(request), c.handled);
        std::vector<std::string> texts;
        for (int32_t i = 0; i < menu->item_count(); ++i) {
            std::string text;
            const STRING units = menu->get_item(i)->get_text();
            for (char16_t unit : units.view())
                text += char(unit);
            texts.push_back(text);
        }
        EXPECT_EQ(texts, c.texts);
    }
}

TEST(WIDGET, saves_and_restores_the_properties_its_state_list_names)
{
    WIDGET widget;
    TYPED_LIST names;
    names.add_value(TYPED_VALUE(uint32_t(four_char_code("colr"))));
    widget.set_property(four_char_code("colr"), TYPED_VALUE(int32_t(3)));
    TYPED_VALUE state;
    // Without the flag nothing is saved.
    EXPECT_TRUE(widget.get_property(four_char_code("csta"), state));
    EXPECT_EQ(state.type_id(), TYPED_VALUE::TYPE_NULL);
    // The list holds the codes to save, and setting it is what makes the state non-empty.
    widget.set_property(four_char_code("scst"), TYPED_VALUE(names));
    EXPECT_TRUE(widget.get_property(four_char_code("csta"), state));
    EXPECT_EQ(state.as_property_list().get(four_char_code("colr")).as_long(), 3);

    // Changed in between, so that the 3 read at the end can only come from the restored state.
    widget.set_property(four_char_code("colr"), TYPED_VALUE(int32_t(9)));
    widget.set_property(four_char_code("csta"), state);
    EXPECT_EQ(widget.get_property_value(four_char_code("colr")).as_long(), 3);
}

TEST(WIDGET, globals_live_on_the_current_screen_with_the_system_globals_behind)
{
    WIDGET widget;
    TYPED_VALUE value;
    // Runs before the scoped screen exists: with no current screen there is nowhere to keep a
    // global, so both writing and reading fail.
    EXPECT_FALSE(widget.set_global(four_char_code("glob"), TYPED_VALUE(int32_t(1))));
    EXPECT_FALSE(widget.get_global(four_char_code("glob"), value));

    SCOPED_SCREEN screen;
    get_system_globals().set(four_char_code("sysg"), TYPED_VALUE(int32_t(5)));
    EXPECT_TRUE(widget.get_global(four_char_code("sysg"), value));
    EXPECT_EQ(value.as_long(), 5);
    // The write goes to the screen and hides the system value of 5 behind it, so the next read
    // gives 6.
    EXPECT_TRUE(widget.set_global(four_char_code("sysg"), TYPED_VALUE(int32_t(6))));
    EXPECT_TRUE(widget.get_global(four_char_code("sysg"), value));
    EXPECT_EQ(value.as_long(), 6);
    EXPECT_TRUE(screen.screen.get_globals_event()->get_bool(four_char_code("sysg")));
    // The system globals outlive this test, so the entry is taken out again.
    get_system_globals().remove(four_char_code("sysg"));
}

// A tree for targeted sends:
//   root
//   +-- screen 'scrn' (the current screen)
//       +-- outer 'outr'
//           +-- sender 'sndr'
//           +-- sibling 'sibl'
//       +-- far 'far '
TEST(WIDGET, a_targeted_send_reaches_the_receiver_its_target_names)
{
    OFFERS log;
    SCOPED_SCREEN current;
    LOGGING_CONTAINER root("root", log);
    LOGGING<SCREEN>* screen = new LOGGING<SCREEN>("screen", log);
    LOGGING_CONTAINER* outer = new LOGGING_CONTAINER("outer", log);
    // The last argument is the code the widget answers. The containers and the screen are built
    // without one, so they log the event but the send returns false.
    LOGGING_WIDGET* sender = new LOGGING_WIDGET("sender", log, PING);
    LOGGING_WIDGET* sibling = new LOGGING_WIDGET("sibling", log, PING);
    LOGGING_WIDGET* far = new LOGGING_WIDGET("far", log, PING);
    root.add_child(screen, false, -1);
    screen->add_child(outer, false, -1);
    outer->add_child(sender, false, -1);
    outer->add_child(sibling, false, -1);
    screen->add_child(far, false, -1);
    outer->set_id(four_char_code("outr"));
    sibling->set_id(four_char_code("sibl"));
    far->set_id(four_char_code("far "));
    set_current_screen(screen);
    set_root_container(&root);
    screen->set_focus_widget(sibling);

    struct CASE {
        uint32_t target;
        int16_t level;
        const char* receiver; // "" for none
        bool answered;
    };
    // The level counts steps up from the sender: 0 is the sender itself, 1 would be outer and 2 is
    // the screen. An unknown id falls back to the sender, whereas a level beyond the tree or a
    // direct send without a handler reaches nobody.
    const CASE cases[] = {
        { 0, 0, "sender", true },
        { four_char_code("this"), 0, "sender", true },
        { four_char_code("prnt"), 0, "outer", false },
        { four_char_code("ancs"), 0, "sender", true },
        { four_char_code("ancs"), 2, "screen", false },
        { four_char_code("ancs"), 9, "", false }, // deeper than the tree
        { four_char_code("focu"), 0, "sibling", true },
        { four_char_code("root"), 0, "root", false },
        { four_char_code("scrn"), 0, "screen", false },
        { four_char_code("sibl"), 0, "sibling", true },
        { four_char_code("far "), 0, "far", true }, // found from the grandparent
        { four_char_code("none"), 0, "sender", true }, // no such widget: the sender
        { four_char_code("drct"), 0, "", false }, // no handler named
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(offer_text("", c.target) + " " + std::to_string(c.level));
        log.clear();
        // Without bubbling the log holds one entry, the receiver itself.
        EVENT event(PING, EVENT::NO_BUBBLE);
        event.set(EVENT::CODE_TARGET, TYPED_VALUE(c.target));
        event.set(EVENT::CODE_LEVEL, TYPED_VALUE(c.level));
        // The sibling overwrites the target in the event it is given, so the last check of the row
        // shows that the sender's event still names the original target.
        sibling->on_message = [](uint32_t, EVENT& seen) { seen.set(EVENT::CODE_TARGET, TYPED_VALUE(uint32_t(1))); };
        EXPECT_EQ(sender->send_event_to_target(event), c.answered);
        const std::string receiver = c.receiver;
        EXPECT_EQ(log, receiver.empty() ? OFFERS() : OFFERS({ receiver + ":ping" }));
        // Whatever the receiver did with it.
        EXPECT_EQ(event.get(EVENT::CODE_TARGET).as_unsigned_long(), c.target);
    }

    EVENT direct(PING, EVENT::NO_BUBBLE);
    direct.set(EVENT::CODE_TARGET, TYPED_VALUE(uint32_t(four_char_code("drct"))));
    // Cast to EVENT_HANDLER first, because a void pointer must be turned back into the type it was
    // made from, and a base class may lie at another address than the whole object.
    direct.set(EVENT::CODE_DIRECT, TYPED_VALUE(static_cast<const void*>(static_cast<EVENT_HANDLER*>(far))));
    log.clear();
    EXPECT_TRUE(sender->send_event_to_target(direct));
    EXPECT_EQ(log, OFFERS({ "far:ping" }));
    // The tree and its screen are local to this test, so the scoped screen is made current again
    // before they go.
    set_current_screen(&current.screen);
}

TEST(WIDGET, modal_widgets_are_stacked_on_the_modal_layer_and_closed_from_the_top)
{
    SCOPED_SCREEN current;
    CONTAINER root;
    CONTAINER* layer = new CONTAINER;
    layer->set_id(four_char_code("modl"));
    // A plain container comes first, so a lookup that simply took the root's first child would
    // fail.
    root.add_child(new CONTAINER, false, -1);
    root.add_child(layer, false, -1);
    set_root_container(&root);
    EXPECT_EQ(get_modal_layer(), layer);
    // Focus is given to the layer, so that the null focus below shows that opening a modal widget
    // takes it away.
    current.screen.set_focus_widget(layer);

    WIDGET* first = create_on_modal_layer(&WIDGET::class_info(), PROPERTY_VALUE_LIST());
    WIDGET* second = create_on_modal_layer(&WIDGET::class_info(), PROPERTY_VALUE_LIST());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(get_modal_layer_count(), 2);
    // The newest widget goes to the end of the layer, which is the top of the stack.
    EXPECT_EQ(layer->child_at(1), second);
    EXPECT_EQ(current.screen.get_focus_widget(), nullptr);
    close_top_modal();
    EXPECT_EQ(get_modal_layer_count(), 1);
    EXPECT_EQ(layer->child_at(0), first);
    // The closed widget leaves the layer at once but waits on the current screen to be deleted.
    EXPECT_EQ(current.screen.pending_deletion_count(), 1);
}
