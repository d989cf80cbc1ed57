// The help drawn with the default skin and the shipped pages: golden
// pictures of the help window on the start page, on a page with a floating
// picture and justified text, with the contents and with search results;
// and the picture of the skin that the pages themselves show.
#include "tqos/system/image_base.h"
#include "ui/controls/basic_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/edit_box.h"
#include "ui/controls/label.h"
#include "ui/drawing/image_importer.h"
#include "ui/help/help_pages.h"
#include "ui/help/html_fonts.h"
#include "ui/help/tests/help_dialog_test_support.h"
#include "ui/tests/source_skin_picture_test.h"
#include "ui/widgets/titled_box.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

class HELP_PICTURES : public SOURCE_SKIN_PICTURE_TEST {
protected:
    HELP_PICTURES()
    {
        forget_html_fonts();
        help = std::make_unique<HELP_DIALOG_FIXTURE>(*modal, 800, 600);
    }
    ~HELP_PICTURES() override
    {
        help.reset();
        forget_html_fonts();
    }

    const IMAGE& draw_window()
    {
        window.allocate(800, 600);
        window.fill_rectangle_alpha(RECTANGLE(0, 0, 800, 600), COLOUR(0xFFE9ECEF), 255);
        modal->root.draw(window);
        return window;
    }

    IMAGE window;

    std::unique_ptr<HELP_DIALOG_FIXTURE> help;
};

// The contrast ratio of two colours, as the web's accessibility guidelines
// define it: 1 for the same colour, 21 for black on white.
double relative_luminance(uint32_t colour)
{
    const auto channel = [](uint32_t value) {
        const double c = double(value & 0xFF) / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour >> 16) + 0.7152 * channel(colour >> 8) + 0.0722 * channel(colour);
}

double contrast(uint32_t a, uint32_t b)
{
    const double la = relative_luminance(a);
    const double lb = relative_luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

TEST_F(HELP_PICTURES, the_help_on_its_start_page)
{
    ASSERT_NE(help->open(""), nullptr);
    expect_golden_picture("help_dialog_start", draw_window());

    // The skin names both colours; text and links are legible on the
    // page's background.
    EXPECT_TRUE(SYMBOL("html").has_property(four_char_code("colr")));
    EXPECT_TRUE(SYMBOL("html_hyperlink").has_property(four_char_code("colr")));
    const RECTANGLE page = help->panel()->rectangle();
    const uint32_t background = draw_window().get_pixel(int16_t(page.left + 2), int16_t(page.top + 2));
    EXPECT_GE(contrast(COLOUR::from_named_colour(SYMBOL("html")).get_word(), background), 4.5);
    EXPECT_GE(contrast(COLOUR::from_named_colour(SYMBOL("html_hyperlink")).get_word(), background), 4.5);
}

TEST_F(HELP_PICTURES, a_page_with_a_floating_picture_and_justified_text)
{
    ASSERT_NE(help->open("skins"), nullptr);
    expect_golden_picture("help_dialog_floating_picture", draw_window());
}

TEST_F(HELP_PICTURES, the_contents_beside_the_page)
{
    ASSERT_NE(help->open("undo_and_redo"), nullptr);
    help->send(four_char_code("hidx"));
    expect_golden_picture("help_dialog_contents", draw_window());
}

TEST_F(HELP_PICTURES, search_results_beside_the_page)
{
    ASSERT_NE(help->open("start"), nullptr);
    help->child("htst")->set_property(four_char_code("text"), TYPED_VALUE("club"));
    help->press("hscc");
    expect_golden_picture("help_dialog_search", draw_window());
}

// The picture of the skin in the pages (data/graphics/help) is drawn here
// with the skin it shows, and checked like a golden picture: a change to the
// skin that changes it fails until it is drawn again (TQ_UPDATE_GOLDEN=1).
TEST_F(HELP_PICTURES, the_picture_of_the_skin_the_pages_show)
{
    CONTAINER root;
    root.set_rectangle(RECTANGLE(0, 0, 240, 150));
    TITLED_BOX* box = new TITLED_BOX;
    root.add_child(box, false, -1);
    box->set_rectangle(RECTANGLE(4, 4, 232, 142));
    box->set_property(four_char_code("titl"), TYPED_VALUE("Harbour Town"));
    box->send_init();
    const auto place = [box](WIDGET* widget, RECTANGLE area, const char* text) {
        box->add_child(widget, false, -1);
        widget->send_init();
        widget->set_rectangle(area);
        widget->set_property(four_char_code("text"), TYPED_VALUE(text));
        return widget;
    };
    place(new LABEL, RECTANGLE(16, 34, 70, 22), "Nickname");
    place(new EDIT_BOX, RECTANGLE(90, 34, 132, 22), "The Gulls");
    place(new CHECK_BOX, RECTANGLE(16, 64, 200, 22), "Plays in white")->set_property(four_char_code("slct"), TYPED_VALUE(1));
    place(new CHECK_BOX, RECTANGLE(16, 88, 200, 22), "Second team");
    for (const auto& [x, text] : { std::pair<int16_t, const char*> { 74, "OK" }, { 152, "Cancel" } }) {
        WIDGET* button = place(new CLICKABLE_LABEL, RECTANGLE(x, 116, 70, 22), text);
        button->set_property(four_char_code("aprn"), TYPED_VALUE("button/button"));
        button->set_property(four_char_code("algn"), TYPED_VALUE("centre"));
    }
    IMAGE image;
    image.allocate(240, 150);
    image.fill_rectangle_alpha(RECTANGLE(0, 0, 240, 150), COLOUR(0xFFE9ECEF), 255);
    root.draw(image);

    const std::string folder = std::string(TQ_SOURCE_DATA_FOLDER) + "/graphics/help";
    const std::string path = folder + "/skin_controls.png";
    if (const char* update = std::getenv("TQ_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        std::filesystem::create_directories(folder);
        ASSERT_TRUE(write_test_png(path, image.get_width(), image.get_height(), pixels_of(image)));
        return;
    }
    IMAGE shipped;
    IMAGE_IMPORTER_PNG importer;
    FOLDER graphics(STRING((folder + "/").c_str()));
    ASSERT_TRUE(importer.read_image(graphics, FILE_NAME("skin_controls"), &shipped, 0,
        PROPERTY_VALUE_LIST()))
        << path;
    EXPECT_EQ(pixels_of(shipped), pixels_of(image)) << path << " is not the skin as it draws now";
}
