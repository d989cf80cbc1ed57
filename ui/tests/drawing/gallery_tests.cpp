// A gallery of the scrolling box, tab strip, sliders, radio buttons,
// collapsable box, tree menu, ticker and text and keyboard buttons, drawn
// with the default skin after a few synthetic inputs and compared with a
// golden picture of our own.
#include "tqos/platform/clock.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/image_base.h"
#include "tqos/system/settings.h"
#include "tqos/system/standard_folders.h"
#include "ui/controls/boxes.h"
#include "ui/controls/label.h"
#include "ui/controls/radio_button.h"
#include "ui/controls/scrolling_box.h"
#include "ui/controls/slider.h"
#include "ui/controls/tab_strip.h"
#include "ui/controls/text_button.h"
#include "ui/controls/ticker.h"
#include "ui/controls/tree_menu.h"
#include "ui/skin/appearance.h"
#include "ui/tests/skin_test_support.h"
#include "ui/tests/toolkit_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// The labels' column keeps its own height, as a laid-out list would.
class LABEL_COLUMN : public GROUP_BOX {
public:
    void set_layout_rectangle(const RECTANGLE& given) override
    {
        RECTANGLE kept = given;
        kept.height = 240;
        set_rectangle(kept);
    }
};

class GALLERY : public SKIN_TEST {
protected:
    GALLERY()
    {
        const std::string root
            = std::filesystem::weakly_canonical(std::filesystem::path(TQ_GOLDEN_FOLDER) / ".." / ".." / "..").string();
        set_application_folder_path(STRING((root + "/").c_str()));
        forget_standard_folders();
        forget_search_folders();
        set_setting(SYMBOL("cache_skin"), TYPED_VALUE(false));
        load_skin(STRING("metallic2006"), false);
        reload_appearances();
        set_clock(&clock);
        clock.set_ticks(1000);
        set_current_screen(&screen);
    }
    ~GALLERY() override
    {
        screen.delete_pending_widgets();
        set_current_screen(nullptr);
        set_clock(nullptr);
        for (MENU_ITEM_SOURCE* source : sources)
            source->release();
        forget_all();
        reload_appearances();
    }
    template <typename CLASS>
    CLASS* place(CLASS* widget, RECTANGLE area)
    {
        root.add_child(widget, false, -1);
        widget->set_rectangle(area);
        widget->send_init();
        widget->set_layout_rectangle(area);
        return widget;
    }
    // The screen's layout pass: down the tree to every visible widget.
    void lay_out()
    {
        EVENT event(four_char_code("layo"), EVENT::BROADCAST);
        event.set(EVENT::CODE_MASK, TYPED_VALUE(uint32_t(WIDGET::VISIBLE)));
        root.handle_event(event);
    }
    MENU_ITEM_SOURCE* menu(std::initializer_list<const char*> texts)
    {
        MENU_ITEM_SOURCE* source = new MENU_ITEM_SOURCE;
        source->add_reference();
        sources.push_back(source);
        uint32_t id = code_of("it_0");
        for (const char* text : texts)
            source->add_item(STRING(text), id++);
        return source;
    }
    static void send(WIDGET& widget, const char* id, COORDINATE point = COORDINATE(0, 0), int32_t code = 0)
    {
        EVENT event(code_of(id), 0);
        event.set(four_char_code("posn"), TYPED_VALUE(point));
        event.set(four_char_code("code"), TYPED_VALUE(code));
        event.set(four_char_code("mods"), TYPED_VALUE(int32_t(0)));
        event.set(four_char_code("dlta"), TYPED_VALUE(int32_t(-1)));
        widget.handle_event(event);
    }

    MANUAL_CLOCK clock;
    SCREEN screen;
    CONTAINER root;
    std::vector<MENU_ITEM_SOURCE*> sources;
};

} // namespace

TEST_F(GALLERY, every_control_after_a_few_inputs)
{
    root.set_rectangle(RECTANGLE(0, 0, 480, 360));
    root.send_init();

    // A scrolling box of twelve labels, scrolled down one step by the wheel.
    SCROLLING_BOX* scrolling = new SCROLLING_BOX;
    LABEL_COLUMN* column = new LABEL_COLUMN;
    column->set_rectangle(RECTANGLE(8, 8, 120, 240));
    for (int32_t i = 0; i < 12; ++i) {
        LABEL* label = new LABEL;
        label->set_property(four_char_code("text"), TYPED_VALUE((std::string("Player ") + std::to_string(i + 1)).c_str()));
        label->set_rectangle(RECTANGLE(12, int16_t(8 + i * 20), 100, 18));
        column->add_child(label, false, -1);
    }
    scrolling->add_child(column, false, -1);
    place(scrolling, RECTANGLE(8, 8, 140, 100));
    lay_out();
    send(*scrolling, "whlm");

    // A tab strip with the second tab clicked.
    TAB_STRIP* tabs = place(new TAB_STRIP, RECTANGLE(160, 8, 300, 24));
    tabs->set_layout_rectangle(RECTANGLE(160, 8, 300, 24));
    tabs->set_property(four_char_code("itms"), menu({ "Squad", "Tactics", "Finances" })->as_value());
    send(*tabs, "msmv", COORDINATE(300, 16));
    send(*tabs, "clic", COORDINATE(300, 16));

    // A slider moved twice to the right, with notches.
    SLIDER_HORIZONTAL* slider = place(new SLIDER_HORIZONTAL, RECTANGLE(160, 44, 300, 24));
    slider->set_property(four_char_code("maxv"), TYPED_VALUE(int32_t(10)));
    slider->set_property(four_char_code("dnot"), TYPED_VALUE(true));
    slider->set_property(four_char_code("freq"), TYPED_VALUE(int32_t(5)));
    send(*slider, "layo");
    send(*slider, "keyp", COORDINATE(0, 0), 13);
    send(*slider, "keyp", COORDINATE(0, 0), 13);

    // Two radio buttons; the second clicked.
    RADIO_BUTTON* first = place(new RADIO_BUTTON, RECTANGLE(160, 80, 140, 20));
    first->set_property(four_char_code("text"), TYPED_VALUE("Attack"));
    first->set_property(four_char_code("valu"), TYPED_VALUE(int32_t(1)));
    RADIO_BUTTON* second = place(new RADIO_BUTTON, RECTANGLE(310, 80, 140, 20));
    second->set_property(four_char_code("text"), TYPED_VALUE("Defend"));
    send(*second, "clic");

    // A collapsable box, folded by a double click in its title band.
    COLLAPSABLE_BOX* box = place(new COLLAPSABLE_BOX, RECTANGLE(8, 120, 200, 120));
    box->set_property(four_char_code("titl"), TYPED_VALUE("Contract"));
    send(*box, "dclc", COORDINATE(100, 121));
    send(*box, "layo");
    COLLAPSABLE_BOX* open_box = place(new COLLAPSABLE_BOX, RECTANGLE(8, 180, 200, 80));
    open_box->set_property(four_char_code("titl"), TYPED_VALUE("Wages"));

    // A tree menu with an open folder and its second node chosen by keys.
    TREE_MENU* tree = place(new TREE_MENU, RECTANGLE(220, 120, 240, 140));
    MENU_ITEM_SOURCE* tree_items = menu({ "Leagues" });
    MENU_ITEM_SOURCE* nations = tree_items->add_submenu(STRING("Nations"), code_of("natn"));
    nations->add_item(STRING("England"), code_of("engl"));
    nations->add_item(STRING("Scotland"), code_of("scot"));
    tree->set_property(four_char_code("itms"), tree_items->as_value());
    send(*tree, "layo");
    send(*tree, "keyp", COORDINATE(0, 0), 8);
    send(*tree, "keyp", COORDINATE(0, 0), 15);
    send(*tree, "keyp", COORDINATE(0, 0), 15);
    send(*tree, "keyp", COORDINATE(0, 0), 15);

    // A ticker that has moved 40 pixels, and the two buttons.
    TICKER* ticker = place(new TICKER, RECTANGLE(8, 280, 300, 24));
    ticker->set_property(four_char_code("text"), TYPED_VALUE("Transfer deadline day"));
    send(*ticker, "TICK");
    clock.advance(40 * 20 + 1);
    send(*ticker, "TICK");
    // A text button in the light lettering its tile asks for, as the
    // calendar's days have it, and three keys of the on-screen keyboard.
    TEXT_BUTTON* text_button = place(new TEXT_BUTTON, RECTANGLE(320, 280, 70, 24));
    text_button->set_property(four_char_code("text"), TYPED_VALUE("Save"));
    text_button->set_property(four_char_code("colr"), TYPED_VALUE(COLOUR::from_named_colour(SYMBOL("white"))));
    int16_t key_left = 400;
    for (const char* letter : { "Q", "W", "E" }) {
        KEYBOARD_BUTTON* key = place(new KEYBOARD_BUTTON, RECTANGLE(key_left, 280, 24, 24));
        key->set_property(four_char_code("kbCD"), TYPED_VALUE(letter));
        key_left = int16_t(key_left + 26);
    }

    lay_out();
    IMAGE image;
    image.allocate(480, 320);
    image.fill_rectangle_alpha(RECTANGLE(0, 0, 480, 320), COLOUR(0xFFE9ECEF), 255);
    root.draw(image);
    expect_golden_picture("peripheral_gallery", image);
}

// The moving text stays inside the ticker's frame: nothing of it is drawn
// on the frame's border.
TEST_F(GALLERY, a_tickers_text_is_cut_at_the_inside_of_its_frame)
{
    root.set_rectangle(RECTANGLE(0, 0, 200, 40));
    root.send_init();
    const auto draw = [&](const char* text, IMAGE& image) {
        TICKER* ticker = place(new TICKER, RECTANGLE(0, 0, 200, 24));
        ticker->set_property(four_char_code("text"), TYPED_VALUE(text));
        send(*ticker, "TICK");
        // Far enough for the text to stand across the right border.
        clock.advance(30 * 20 + 1);
        send(*ticker, "TICK");
        fill_image(image, 200, 40, 0xFFFFFFFF);
        ticker->draw(image);
        RECTANGLE label;
        ticker->get_label_rectangle(label);
        ticker->remove_from_parent();
        screen.delete_pending_widgets();
        return label;
    };
    IMAGE with_text;
    const RECTANGLE label = draw("Transfer deadline day", with_text);
    IMAGE frame_only;
    draw("", frame_only);
    ASSERT_LT(label.left + label.width, 200);
    for (int16_t x = int16_t(label.left + label.width); x < 200; ++x)
        for (int16_t y = 0; y < 24; ++y)
            EXPECT_EQ(with_text.get_pixel(x, y), frame_only.get_pixel(x, y)) << x << ", " << y;
}
