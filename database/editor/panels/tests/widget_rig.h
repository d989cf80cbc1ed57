#pragma once
// A detail page's children by their four-character ids, as a test drives
// them: widgets added under ids, events told to the page as its children
// send them, texts typed, and what the children show read back.
// Tables of typed texts check each text stored in one undo step or refused
// with the stored value shown again. FILTER_HOLDER stands for the editor
// screen a page sends its filters to.
#include "database/editor/tests/editor_test_support.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "ui/tests/toolkit_test_support.h"
#include "ui/widgets/container.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

class FILTER;

// Keys typed into a box over its whole text, as a user selects the text
// and types: each character a key press the box and its validators see.
inline void type_keys_over(WIDGET& box, const std::string& text)
{
    const auto key = [&](int32_t code, char16_t character) {
        EVENT pressed(four_char_code("keyp"), 0);
        pressed.set(four_char_code("code"), TYPED_VALUE(code));
        pressed.set(four_char_code("key "), TYPED_VALUE(int32_t(character)));
        box.handle_event(pressed);
    };
    EVENT all(four_char_code("ALL "), 0);
    box.handle_message(all.get_id(), all);
    key(3, 0); // backspace
    for (const char character : text)
        key(0, char16_t(uint8_t(character)));
}

// The box loses the focus, as when the user moves on: it sends its edit.
inline void leave_box(WIDGET& box)
{
    EVENT left(four_char_code("focl"), 0);
    box.handle_message(left.get_id(), left);
}

// The ids among those given of the page's children that are hidden, in
// that order, between spaces.
inline std::string hidden_children(CONTAINER& page, std::initializer_list<const char*> ids)
{
    std::string out;
    for (const char* id : ids)
        if (!page.find_child(code_of(id))->is_visible())
            out += std::string(out.empty() ? "" : " ") + id;
    return out;
}

// A page's holder standing for the editor screen: it reads each filter
// the page sends, with the record page it is for, while the filter lives.
struct FILTER_HOLDER : CONTAINER {
    std::function<void(const FILTER&, uint32_t)> on_filter;
    bool handle_message(uint32_t id, EVENT& event) override
    {
        if (id != four_char_code("FILT"))
            return CONTAINER::handle_message(id, event);
        if (on_filter)
            on_filter(*static_cast<const FILTER*>(event.get(four_char_code("filt")).as_pointer()),
                event.get(four_char_code("targ")).as_unsigned_long());
        return true;
    }
};

struct WIDGET_RIG {
    template <typename CLASS>
    CLASS* add(CLASS* widget, const char* id)
    {
        widget->set_id(code_of(id));
        page->add_child(widget, false, -1);
        return widget;
    }
    // A new widget of the class under each id.
    template <typename CLASS>
    void add_each(std::initializer_list<const char*> ids)
    {
        for (const char* id : ids)
            add(new CLASS, id);
    }
    WIDGET* child(const char* id) { return page->find_child(code_of(id)); }
    void tell(const char* id, const TYPED_VALUE& value, PROPERTY_CODE code = four_char_code("valu"))
    {
        EVENT event(code_of(id), 0);
        event.set(code, value);
        page->handle_message(event.get_id(), event);
    }
    // The box takes the text and tells the page under the event id (the
    // box's own id when none is given).
    void type(const char* box, const char* text, const char* event_id = nullptr)
    {
        child(box)->set_property(four_char_code("text"), TYPED_VALUE(text));
        tell(event_id ? event_id : box, TYPED_VALUE(text), four_char_code("text"));
    }
    std::string text_of(const char* id)
    {
        return plain_text(child(id)->get_property_value(four_char_code("text")).as_string());
    }
    bool disabled(const char* id) { return child(id)->get_property_value(four_char_code("disa")).as_bool(); }
    // The page's 'init', once its children are there.
    void send_init()
    {
        EVENT init(four_char_code("init"), 0);
        page->handle_message(init.get_id(), init);
    }

    CONTAINER* page = nullptr;
};

// A text typed into a page's box, and whether the page stores it (one
// undo step) or refuses it.
struct TYPED_TEXT {
    const char* box;
    const char* typed;
    bool stored;
};

// What a box shows after a typed text: a refused one the stored value
// again; AS_TYPED also a stored one exactly as typed.
enum class TYPED_SHOWN : uint8_t { REFUSED_RESTORED, AS_TYPED };

// A text typed into a page's box and told to the page under the event id
// (the box's own when none), what the box shows afterwards, and whether the
// page stores it (one undo step).
struct TYPED_ENTRY {
    const char* box;
    const char* event;
    const char* typed;
    const char* shown;
    bool stored;
};

template <typename RIG>
void check_typed_entry(RIG& rig, const TYPED_ENTRY& entry)
{
    SCOPED_TRACE(std::string(entry.box) + " '" + entry.typed + "'");
    const int32_t steps = rig.steps();
    rig.type(entry.box, entry.typed, entry.event);
    EXPECT_EQ(rig.text_of(entry.box), entry.shown);
    EXPECT_EQ(rig.steps(), steps + (entry.stored ? 1 : 0));
}

// Each text typed in turn into the rig's page.
template <typename RIG, size_t N>
void check_typed_texts(RIG& rig, const TYPED_TEXT (&cases)[N], TYPED_SHOWN shown = TYPED_SHOWN::REFUSED_RESTORED)
{
    for (const TYPED_TEXT& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " '" + c.typed + "'");
        const std::string before = rig.text_of(c.box);
        const int32_t steps = rig.steps();
        rig.type(c.box, c.typed);
        EXPECT_EQ(rig.steps(), steps + (c.stored ? 1 : 0));
        if (shown == TYPED_SHOWN::AS_TYPED) {
            EXPECT_EQ(rig.text_of(c.box), c.stored ? std::string(c.typed) : before);
        } else if (!c.stored) {
            EXPECT_EQ(rig.text_of(c.box), before) << "the stored value is shown again";
        }
    }
}
