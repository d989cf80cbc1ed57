#pragma once
// A record panel of a small editor world (counted as loaded) holding its
// heading and, in its pages container, the detail page under the panel's
// DETAIL_PAGE id: the page's children are added by the test's own rig,
// by id, as the skin would make them; COLOUR_PROBE stands for a colour
// button. CLUB_WORLD_DETAIL_PAGE_RIG holds the same in the record
// operations' world of clubs; mount_detail_page lays a panel out so for
// rigs of their own; change_language_names puts a record's names in other
// languages in.
#include "database/editor/database_edit_history.h"
#include "database/editor/language_names.h"
#include "database/editor/panel_framework/editor_panel.h"
#include "database/editor/panels/tests/widget_rig.h"
#include "database/editor/tests/record_operation_test_support.h"
#include "database/editor/widgets/editor_titled_boxes.h"
#include "tqos/properties/colour.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "ui/controls/menu_item.h"
#include "ui/controls/popup_button.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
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

// The record's names in every language, as the names dialog answers them
// (per language: the flag, then each name; `count` values in all), with
// the values at the places given changed, put in through the setter: it
// must take them in one undo step.
inline testing::AssertionResult change_language_names(EDITOR_WORLD& world, FIELD_SETTER setter,
    DATABASE_RECORD& record, const LANGUAGE_NAME_KIND& kind, int32_t count,
    std::initializer_list<std::pair<int16_t, TYPED_VALUE>> changes)
{
    TYPED_LIST names;
    capture_language_names(world.database, record, kind, names);
    if (names.get_count() != count)
        return testing::AssertionFailure() << names.get_count() << " names in every language, not " << count;
    TYPED_LIST changed;
    for (int16_t i = 0; i < names.get_count(); ++i) {
        TYPED_VALUE value = names.value_at(i);
        for (const auto& [place, new_value] : changes)
            if (place == i)
                value = new_value;
        changed.add_value(value);
    }
    TYPED_VALUE value(changed);
    const int32_t steps = world.editor.get_history()->get_step_count();
    if (!setter(world.editor, &record, &value, true))
        return testing::AssertionFailure() << "the setter refused the names";
    if (world.editor.get_history()->get_step_count() != steps + 1)
        return testing::AssertionFailure() << "not one undo step";
    return testing::AssertionSuccess();
}

// A panel over a table the user neither grows nor shrinks: it offers no
// creation or deletion of a record.
template <typename PANEL>
void expect_no_creation_or_deletion(PANEL& panel)
{
    EXPECT_FALSE(panel.can_create_record());
    EXPECT_FALSE(panel.can_delete_record());
}

// A panel refuses to select each place given, one its table does not hold;
// with a reading of the record its page shows, the page shows none after
// each.
template <typename PANEL>
void expect_places_refused(
    PANEL& panel, std::initializer_list<int32_t> places, const std::function<const void*()>& shown = nullptr)
{
    for (const int32_t index : places) {
        SCOPED_TRACE(index);
        EXPECT_FALSE(panel.select_record(index));
        if (shown) {
            EXPECT_EQ(shown(), nullptr);
        }
    }
}

// A panel whose list has no record chosen names none: the text it is
// given stays as it was.
template <typename PANEL>
void expect_no_current_record_name(PANEL& panel)
{
    STRING untouched("kept");
    EXPECT_FALSE(panel.get_current_record_name(untouched));
    EXPECT_EQ(plain_text(untouched), "kept");
}

// Where a record panel keeps its detail page.
struct DETAIL_PAGE_PLACES {
    ID_TITLED_BOX* heading;
    CONTAINER* pages;
};

// A record panel as the skin lays it out: the heading, then the pages
// container (its id `pages_id`, none for 0), still empty.
inline DETAIL_PAGE_PLACES lay_out_record_panel(CONTAINER& panel, uint32_t pages_id = four_char_code("pags"))
{
    auto* heading = new ID_TITLED_BOX;
    heading->set_id(EDITOR_PANEL::HEADING);
    panel.add_child(heading, false, -1);
    auto* pages = new CONTAINER;
    if (pages_id)
        pages->set_id(pages_id);
    panel.add_child(pages, false, -1);
    return { heading, pages };
}

// The page in a record panel laid out so, under the panel's DETAIL_PAGE
// id. The page is the rig's page.
template <typename PANEL>
DETAIL_PAGE_PLACES mount_detail_page(
    WIDGET_RIG& rig, PANEL& panel, CONTAINER* page, uint32_t pages_id = four_char_code("pags"))
{
    const DETAIL_PAGE_PLACES places = lay_out_record_panel(panel, pages_id);
    rig.page = page;
    page->set_id(PANEL::DETAIL_PAGE);
    places.pages->add_child(page, false, -1);
    return places;
}

template <typename PANEL, typename PAGE>
struct DETAIL_PAGE_RIG : WIDGET_RIG {
    // Pages containers that the panel must find carry the id 'pags'; 0
    // leaves the container without one.
    explicit DETAIL_PAGE_RIG(uint32_t pages_id = four_char_code("pags"))
    {
        world.editor.set_loaded(true);
        page = new PAGE;
        heading = mount_detail_page(*this, panel, page, pages_id).heading;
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

// The panel and its detail page in the record operations' world of clubs.
template <typename PANEL, typename PAGE>
struct CLUB_WORLD_DETAIL_PAGE_RIG : WIDGET_RIG {
    explicit CLUB_WORLD_DETAIL_PAGE_RIG(uint32_t pages_id = four_char_code("pags"))
    {
        clubs.world.editor.set_loaded(true);
        page = new PAGE;
        const DETAIL_PAGE_PLACES places = mount_detail_page(*this, panel, page, pages_id);
        heading = places.heading;
        pages = places.pages;
    }
    int32_t steps() { return clubs.history().get_step_count(); }

    record_operation_tests::CLUB_WORLD clubs;
    PANEL panel;
    ID_TITLED_BOX* heading = nullptr;
    CONTAINER* pages = nullptr;
    PAGE* page = nullptr;
};
