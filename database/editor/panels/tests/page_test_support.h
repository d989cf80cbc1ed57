#pragma once
// A record page on its own, in a small editor world whose database counts
// as loaded:
//
//   PAGE_RIG<PAGE>  the page, with a plain edit box under each id it asks
//                   for, its boxes by id, typing into a box (the box's
//                   change event as the page receives it) and the page's
//                   buttons
//   CLUB_WORLD_PAGE_RIG<PAGE>
//                   the page held as a screen holds it, in the record
//                   operations' world of clubs, its children added by id
//                   (WIDGET_RIG), its buttons pressed
//   pick_event_of   the event a record chooser sends for a pick
#include "database/editor/panel_framework/data_item_panel.h"
#include "database/editor/panels/people/person_number_page.h"
#include "database/editor/panels/tests/widget_rig.h"
#include "database/editor/tests/editor_test_support.h"
#include "database/editor/tests/record_operation_test_support.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "ui/controls/edit_box.h"

#include <cstdint>
#include <map>
#include <string>

template <typename PAGE>
class PAGE_RIG {
public:
    explicit PAGE_RIG(EDITOR_WORLD& world) : world(world)
    {
        world.editor.set_loaded(true);
        for (int32_t i = 0; i < page.get_field_count(); ++i)
            add_box(page.get_field(i).id);
    }

    EDIT_BOX* add_box(uint32_t id)
    {
        auto* box = new EDIT_BOX;
        box->set_id(id);
        page.add_child(box, false, -1);
        boxes[id] = box;
        return box;
    }

    void show(PERSON* person) { page.set_record(TYPED_VALUE(static_cast<const void*>(person))); }

    // The box takes the text and tells the page, as an edit does.
    void type(uint32_t id, const char* text)
    {
        boxes[id]->set_property(four_char_code("text"), TYPED_VALUE(text));
        EVENT changed(id, 0);
        changed.set(four_char_code("text"), TYPED_VALUE(text));
        page.handle_message(id, changed);
    }
    void press(uint32_t id, int32_t selection = 0)
    {
        EVENT pressed(id, 0);
        pressed.set(four_char_code("slct"), TYPED_VALUE(selection));
        page.handle_message(id, pressed);
    }
    std::string text_of(uint32_t id) { return plain_text(boxes[id]->get_property_value(four_char_code("text")).as_string()); }
    int32_t steps() const { return world.editor.get_history()->get_step_count(); }
    // The steps a user can undo: a group counts once.
    int32_t undo_steps() const { return count_undo_steps(*world.editor.get_history()); }

    EDITOR_WORLD& world;
    PAGE page;
    std::map<uint32_t, EDIT_BOX*> boxes;
};

// The page made by the test and held in a container (a FILTER_HOLDER for a
// page that sends filters), in the record operations' world of clubs.
template <typename PAGE, typename HOLDER = CONTAINER>
struct CLUB_WORLD_PAGE_RIG : WIDGET_RIG {
    CLUB_WORLD_PAGE_RIG()
    {
        clubs.world.editor.set_loaded(true);
        page = new PAGE;
        WIDGET_RIG::page = page;
        holder.add_child(page, false, -1);
    }
    // A press of the page's button: its bare event.
    void press(const char* id)
    {
        EVENT pressed(code_of(id), 0);
        page->handle_message(pressed.get_id(), pressed);
    }

    record_operation_tests::CLUB_WORLD clubs;
    HOLDER holder;
    PAGE* page = nullptr;
};

// The event the record list sends for a pick: its id, 0 for none.
inline uint32_t pick_event_of(const DATA_ITEM_PANEL& list)
{
    const TYPED_VALUE value = list.get_property_value(four_char_code("sele"));
    if (value.type_id() != TYPED_VALUE::TYPE_PROPERTY_LIST)
        return 0;
    const TYPED_VALUE* id = value.as_property_list().find(EVENT::CODE_ID);
    return id ? id->as_unsigned_long() : 0;
}
