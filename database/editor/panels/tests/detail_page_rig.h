#pragma once
// A record panel of a small editor world (counted as loaded) holding its
// heading and, in its pages container, the detail page under the panel's
// DETAIL_PAGE id: the page's children are added by the test's own rig,
// by id, as the skin would make them; COLOUR_PROBE stands for a colour
// button.
#include "database/editor/panels/tests/widget_rig.h"
#include "database/editor/widgets/editor_titled_boxes.h"
#include "tqos/properties/colour.h"
#include "tqos/properties/event.h"
#include "ui/controls/menu_item.h"
#include "ui/controls/popup_button.h"

#include <cstdint>
#include <string>
#include <vector>

// A colour button as far as the page drives it: it keeps the colour.
class COLOUR_PROBE : public CONTAINER {
public:
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override
    {
        if (code == four_char_code("colr"))
            colour = value.as_colour();
        return CONTAINER::set_property(code, value);
    }
    COLOUR colour;
};

template <typename PANEL, typename PAGE>
struct DETAIL_PAGE_RIG : WIDGET_RIG {
    // Pages containers that the panel must find carry the id 'pags'; 0
    // leaves the container without one.
    explicit DETAIL_PAGE_RIG(uint32_t pages_id = four_char_code("pags"))
    {
        world.editor.set_loaded(true);
        heading = new ID_TITLED_BOX;
        heading->set_id(EDITOR_PANEL::HEADING);
        panel.add_child(heading, false, -1);
        auto* pages = new CONTAINER;
        if (pages_id)
            pages->set_id(pages_id);
        panel.add_child(pages, false, -1);
        page = new PAGE;
        WIDGET_RIG::page = page;
        page->set_id(PANEL::DETAIL_PAGE);
        pages->add_child(page, false, -1);
    }

    // The page's 'init', once its children are there.
    void send_init()
    {
        EVENT init(four_char_code("init"), 0);
        page->handle_message(init.get_id(), init);
    }
    void select(const DATABASE_RECORD* shown) { ASSERT_TRUE(panel.select_record(shown->get_table_index())); }
    int32_t steps() { return world.editor.get_history()->get_step_count(); }
    std::string title() { return plain_text(heading->get_property_value(four_char_code("titl")).as_string()); }
    bool hidden(const char* id) { return child(id)->get_property_value(four_char_code("hidn")).as_bool(); }
    std::vector<std::string> texts_of(const char* popup)
    {
        std::vector<std::string> texts;
        const MENU_ITEM_SOURCE* items = dynamic_cast<POPUP_BUTTON*>(child(popup))->get_items();
        for (int32_t i = 0; items && i < items->item_count(); ++i)
            texts.push_back(plain_text(items->get_item(i)->get_text()));
        return texts;
    }

    EDITOR_WORLD world;
    PANEL panel;
    ID_TITLED_BOX* heading = nullptr;
    PAGE* page = nullptr;
};
