#pragma once
// Help pages in a test's own data folder: a skin with an HTML text group
// (DejaVu Sans, the seven size classes, the named colours "html" and
// "html_hyperlink"), pages written into help/english/ and pictures into
// graphics/, all registered with the skin resource index.
#include "tqos/properties/colour.h"
#include "tqos/properties/typed_value.h"
#include "tqos/tests/test_support.h"
#include "ui/help/html_fonts.h"
#include "ui/tests/skin_test_support.h"

#include <string>

inline constexpr uint32_t TEST_HTML_COLOUR = 0xFF202428;
inline constexpr uint32_t TEST_LINK_COLOUR = 0xFF1B4F8C;
// The sizes of the classes 1 to 7.
inline constexpr uint8_t TEST_HTML_SIZES[7] = { 7, 8, 9, 10, 12, 15, 18 };

class HELP_TEST : public SKIN_TEST {
protected:
    HELP_TEST()
    {
        forget_html_fonts();
        copy_font("DejaVuSans.ttf", "fonts/DejaVuSans.ttf");
        SKIN& skin = get_skin();
        skin.html_font = SYMBOL("fonts/named/dejavu sans");
        for (int32_t i = 0; i < 7; ++i)
            skin.html_sizes[i] = TEST_HTML_SIZES[i];
        SYMBOL("html").set_property(four_char_code("colr"), TYPED_VALUE(COLOUR(TEST_HTML_COLOUR)));
        SYMBOL("html_hyperlink").set_property(four_char_code("colr"), TYPED_VALUE(COLOUR(TEST_LINK_COLOUR)));
        SYMBOL("html_green").set_property(four_char_code("colr"), TYPED_VALUE(COLOUR(0xFF008000)));
    }
    ~HELP_TEST() override
    {
        forget_html_fonts();
        for (const char* name : { "html", "html_hyperlink", "html_green" })
            SYMBOL(name).remove_property(four_char_code("colr"));
    }

    void write_page(const std::string& name, const std::string& text) const
    {
        write_text("help/english/" + name + ".htm", text);
    }
    // Registers everything written so far; pages and pictures written later
    // need another call.
    void register_data() const { register_folder(data_folder()); }
};
