#pragma once
// Record pages drawn on the sample database into pictures 760 pixels wide,
// as the skin lays them out, compared with golden pictures: the sample
// loaded, a root of the picture's size, pages made as the editor screen
// holds them (with their entries in a screen menu) or a whole panel (made
// before each test by PANEL_PICTURE_TEST), and the passes a screen makes
// before it draws.
#include "database/code/database_table.h"
#include "database/editor/panel_framework/editor_panel.h"
#include "database/editor/panels/tests/skinned_page_test_support.h"
#include "database/editor/tests/sample_database_test_support.h"
#include "tqos/properties/event.h"
#include "ui/controls/check_box.h"
#include "ui/controls/menu_item.h"
#include "ui/skin/skin.h"
#include "ui/tests/layout_fault_support.h"
#include "ui/tests/skin_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

class PAGE_PICTURE_TEST : public SAMPLE_DATABASE_TEST {
protected:
    static constexpr int16_t PICTURE_WIDTH = 760;
    static constexpr int16_t SHORT_PICTURE = 560;
    static constexpr int16_t TALL_PICTURE = 680;

    explicit PAGE_PICTURE_TEST(int16_t picture_height) : picture_height(picture_height) {}

    // Derived fixtures that go on after this return when it failed.
    void SetUp() override
    {
        SAMPLE_DATABASE_TEST::SetUp();
        ASSERT_TRUE(load_sample());
        world.editor.set_loaded(true);
        rig.root.set_rectangle(picture_area());
        screen_menu = new MENU_ITEM_SOURCE;
        screen_menu->add_reference();
    }
    void TearDown() override
    {
        if (screen_menu)
            screen_menu->release();
        SAMPLE_DATABASE_TEST::TearDown();
    }

    RECTANGLE picture_area() const { return RECTANGLE(0, 0, PICTURE_WIDTH, picture_height); }

    // The record page as the editor screen holds it: its layout and its
    // entries in the screen menu (their submenu in page_menu); the root's
    // 'init' follows.
    template <typename PAGE>
    PAGE* make_page(const char* title)
    {
        auto* page = rig.make<PAGE>();
        if (!page)
            return nullptr;
        page->set_rectangle(picture_area());
        page_menu = screen_menu->add_submenu(STRING(title), page->get_class_info().get_class_id());
        EXPECT_TRUE(page->build_page_menu(screen_menu, page_menu));
        return page;
    }

    // A whole record panel filling the picture, 'init' sent.
    template <typename PANEL>
    PANEL* make_panel()
    {
        auto* panel = rig.make<PANEL>();
        if (!panel)
            return nullptr;
        panel->set_rectangle(picture_area());
        rig.root.send_init();
        return panel;
    }

    // The first record of the sample's table that passes the test.
    template <typename RECORD>
    RECORD* first_record(int32_t record_type, const std::function<bool(RECORD&)>& wanted)
    {
        return ::first_record<RECORD>(world.database, record_type, wanted);
    }

    // The record chosen in the record list, the page laid out.
    void show(EDITOR_PANEL& page, const DATABASE_RECORD& record)
    {
        EVENT pick(EDITOR_PANEL::SELECT_RECORD, 0);
        pick.set(code_of("slct"), TYPED_VALUE(record.get_table_index()));
        page.handle_message(pick.get_id(), pick);
        rig.root.relayout();
        rig.root.relayout();
    }

    // The full pass a screen makes before it draws: the visible tables
    // place their rows.
    void place_rows()
    {
        EVENT placing(four_char_code("layo"), EVENT::BROADCAST);
        placing.set(EVENT::CODE_MASK, TYPED_VALUE(uint32_t(WIDGET::VISIBLE)));
        placing.set(four_char_code("szng"), TYPED_VALUE(false));
        rig.root.handle_event(placing);
    }

    // The screen's layout pass sent to every widget, shown or not, and the
    // layout made again.
    void place_all_rows()
    {
        EVENT place_rows(four_char_code("layo"), EVENT::BROADCAST);
        rig.root.handle_event(place_rows);
        rig.root.relayout();
    }

    // The root drawn on the skin's background, against the golden picture;
    // the record pages shown (the layout's 'pags') must not be blank.
    void expect_picture(const std::string& name)
    {
        IMAGE image;
        image.resize_and_fill(PICTURE_WIDTH, picture_height, COLOUR::from_named_colour(SYMBOL("background")));
        rig.root.draw(image);
        const WIDGET* pages = layout_faults::find_innermost_shown(rig.root, four_char_code("pags"));
        ASSERT_NE(pages, nullptr) << name << ": no record pages shown";
        expect_golden_page_picture(name, image, layout_faults::shown_area(*pages));
    }

    // A click on the page's box, as the user gives it.
    void click(EDITOR_PANEL& page, const char* id)
    {
        auto* box = dynamic_cast<CHECK_BOX*>(page.find_child(code_of(id)));
        ASSERT_NE(box, nullptr) << id;
        EVENT event(four_char_code("clik"), 0);
        box->on_click(event);
    }

    // The record shown on the page, the rows placed, the page drawn.
    void draw(EDITOR_PANEL& page, const DATABASE_RECORD& record, const std::string& name)
    {
        show(page, record);
        place_rows();
        expect_picture(name);
    }

    const int16_t picture_height;
    LAYOUT_RIG rig;
    MENU_ITEM_SOURCE* screen_menu = nullptr;
    MENU_ITEM_SOURCE* page_menu = nullptr;
};

// A whole record panel of the class filling the picture, made before each
// test.
template <typename PANEL>
class PANEL_PICTURE_TEST : public PAGE_PICTURE_TEST {
protected:
    using PAGE_PICTURE_TEST::PAGE_PICTURE_TEST;

    void SetUp() override
    {
        PAGE_PICTURE_TEST::SetUp();
        if (HasFatalFailure())
            return;
        panel = make_panel<PANEL>();
        ASSERT_NE(panel, nullptr);
    }

    PANEL* panel = nullptr;
};
