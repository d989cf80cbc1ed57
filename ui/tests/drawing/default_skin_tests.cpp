// The default skin "metallic2006" as committed in data/: every name the
// toolkit and the widget library look up resolves, and two golden pictures
// show it: a specimen sheet of every text group, size and effect, and a
// contact sheet of every picture in its five states.

#include "tqos/properties/flag_names.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/image_base.h"
#include "tqos/system/standard_folders.h"
#include "ui/controls/plus_minus_button.h"
#include "ui/controls/popup_button.h"
#include "ui/controls/step_lists.h"
#include "ui/skin/appearance.h"
#include "ui/tests/description_test_support.h"
#include "ui/tests/skin_test_support.h"
#include "ui/text/font.h"
#include "ui/text/font_spec.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

namespace {

// The source tree's data folder, beside ui/tests/golden.
std::string source_root()
{
    // Three steps up from ui/tests/golden pass tests and ui and reach the root; the result is the
    // root itself, not the data folder inside it. weakly_canonical folds the dots away without
    // requiring the whole path to exist.
    return std::filesystem::weakly_canonical(std::filesystem::path(TQ_GOLDEN_FOLDER) / ".." / ".." / "..").string();
}

// Points the toolkit at the source tree and loads the skin in the constructor. Google Test makes a
// new fixture for each test, so every test body starts with the skin loaded afresh.
class DEFAULT_SKIN_TEST : public SKIN_TEST {
protected:
    DEFAULT_SKIN_TEST()
    {
        // The canonical path has no closing slash, so one is added. The path is set before the
        // folders are forgotten, so that later lookups start from the new place.
        set_application_folder_path(STRING((source_root() + "/").c_str()));
        forget_standard_folders();
        forget_search_folders();
        // The cache would hide a walk that finds nothing.
        set_setting(SYMBOL("cache_skin"), TYPED_VALUE(false));
        // The skin's classes are made from the toolkit's, registered first.
        register_description_vocabulary();
        // Comes last because it depends on the folder path, the cache setting and the registered
        // classes set up above.
        load_skin(STRING("metallic2006"), false);
    }
};

// The empty suffix is the normal picture. The order is the same as that of the columns on the
// contact sheet.
const char* const STATES[5] = { "", "_over", "_clicked", "_disabled", "_navigated" };

// Pictures drawn in all five states, and pictures with a normal state only.
const std::vector<std::string> STATED_PICTURES = {
    "boxes/collapsable/paper", "toggle/open", "toggle/closed", "checkbox/off", "checkbox/on", "checkbox/mixed",
    "radio/off", "radio/on", "radio/mixed", "button/button", "button/text/button", "icon", "number", "ticker/frame",
    "edit_box/frame", "edit_box/multi", "menu/button", "menu/up", "menu/down", "menu/left", "menu/right",
    "menu/item", "menu/item_alt", "selection/button", "menu/action/item", "menu/action/right", "menu/action/left",
    "menu/action/up", "menu/action/down", "menu/action/button/green", "menu/action/button/red",
    "menu/action/button/blue", "menu/action/button/yellow", "scrollbar/vertical/less", "scrollbar/vertical/more",
    "scrollbar/vertical/thumb", "scrollbar/horizontal/less", "scrollbar/horizontal/more",
    "scrollbar/horizontal/thumb", "scrollbar/vertical/blue/less", "scrollbar/vertical/blue/more",
    "scrollbar/vertical/blue/thumb", "scrollbar/horizontal/blue/less", "scrollbar/horizontal/blue/more",
    "scrollbar/horizontal/blue/thumb", "slider/horizontal/thumb", "slider/vertical/thumb", "tree_menu/item",
    "tree_menu/item_alt", "tree_menu/collapse", "tree_menu/expand",
};

// These are looked up by their bare names, yet the contact sheet still draws them in five states.
// The position in the list decides the cell there, so a name inserted here shifts the later cells
// and changes the golden picture.
const std::vector<std::string> PLAIN_PICTURES = {
    "boxes/plain/paper", "boxes/dialog/paper", "boxes/bordered/paper", "boxes/subsection/paper",
    "boxes/titled/paper", "boxes/titled/overlay", "hints/hint", "borders/thick_border_normal",
    "borders/thick_border_indented", "borders/thin_border_normal", "borders/thin_border_indented",
    "borders/right_border_normal", "borders/right_border_indented", "borders/standard_border_normal",
    "borders/standard_border_indented", "progress/empty", "progress/full", "progress/label", "menu/showing",
    "menu/box", "menu/separator", "menu/line", "menu/tick", "selection/showing", "menu/action/box",
    "menu/action/separator", "menu/action/line", "menu/action/tick", "table/stripe", "table/row",
    "table/row_hilight", "table/row_navigated", "table/bullet", "icons/sort_ascending", "icons/sort_descending",
    "icons/sort_ascending_secondary", "icons/sort_descending_secondary", "icons/folder", "icons/file",
    "icons/custom/dat", "scrollbar/vertical/body", "scrollbar/horizontal/body", "scrollbar/vertical/blue/body",
    "scrollbar/horizontal/blue/body", "slider/horizontal/body", "slider/vertical/body", "slider/horizontal/notch",
    "slider/vertical/notch", "tree_menu/separator", "tree_menu/line", "tree_menu/normal",
};

// Seven groups times four positions make 28 names, such as "table/heading/green/clickable/first".
// The position varies fastest, which keeps the four pictures of a group next to each other.
std::vector<std::string> heading_pictures()
{
    std::vector<std::string> names;
    for (const char* group : { "green/clickable", "green/plain", "blue/clickable", "blue/plain", "green/clickable/sub",
             "blue/clickable/sub", "green/plain/sub" })
        for (const char* position : { "first", "normal", "last", "both" })
            names.push_back(std::string("table/heading/") + group + "/" + position);
    return names;
}

// The load call reports nothing here; a picture that was not found shows up as an image that is
// still empty.
bool loads(const std::string& name)
{
    COMPOSITE_IMAGE image;
    image.load(STRING(name.c_str()));
    return !image.is_empty();
}

} // namespace

// Every check here is an EXPECT, so one run lists all the missing names instead of stopping at the
// first.
TEST_F(DEFAULT_SKIN_TEST, every_name_the_toolkit_looks_up_resolves)
{
    EXPECT_EQ(get_skin().get_name(), STRING("metallic2006"));
    // Name and suffix are simply joined, as in "checkbox/on_disabled": 51 names with five suffixes
    // give 255 lookups.
    for (const std::string& name : STATED_PICTURES)
        for (const char* state : STATES)
            EXPECT_TRUE(loads(name + state)) << name + state;
    for (const std::string& name : PLAIN_PICTURES)
        EXPECT_TRUE(loads(name)) << name;
    for (const std::string& name : heading_pictures())
        EXPECT_TRUE(loads(name)) << name;
    // The common folder's texture.
    FOLDER textures(SYMBOL("tqos_folder"));
    // The FOLDER object itself moves down with each call, so "graphics" has to be entered before
    // "textures".
    EXPECT_TRUE(succeeded(textures.enter_folder(FILE_NAME("graphics"))));
    EXPECT_TRUE(succeeded(textures.enter_folder(FILE_NAME("textures"))));
    EXPECT_TRUE(succeeded(textures.find_file(FILE_NAME("grass3"), SYMBOL(".png"))));
    // The mouse pointers' pictures.
    FOLDER cursors(SYMBOL("tqos_folder"));
    // A second FOLDER starts again from the common folder, since the first one now stands in
    // "textures".
    EXPECT_TRUE(succeeded(cursors.enter_folder(FILE_NAME("graphics"))));
    EXPECT_TRUE(succeeded(cursors.enter_folder(FILE_NAME("cursors"))));
    for (const char* pointer : { "system", "clickable", "clicked", "draggable", "dragging", "editable", "editing", "busy" })
        EXPECT_TRUE(succeeded(cursors.find_file(FILE_NAME(pointer), SYMBOL(".png")))) << pointer;

    // A named colour is a symbol that carries a "colr" property. Only its presence is tested, so
    // the skin's shades can change without breaking this.
    for (const char* colour : { "black", "white", "blue6", "blue7", "title", "control", "menu", "text", "hint", "html",
             "disabled", "selection", "menu selected", "hilight", "hyperlink", "background", "red1", "green3" })
        EXPECT_TRUE(SYMBOL(colour).has_property(four_char_code("colr"))) << colour;

    // The list starts empty, so whatever it holds afterwards came from the settings resource.
    PROPERTY_VALUE_LIST settings;
    load_property_list_resource(STRING("settings/settings"), settings);
    for (PROPERTY_CODE code : { four_char_code("dcwd"), four_char_code("dcht"), four_char_code("mtcd"),
             four_char_code("hvtm"), four_char_code("sdin"), four_char_code("sdiv"), four_char_code("bltm"),
             four_char_code("rptm"), four_char_code("rpin"), four_char_code("scin"), four_char_code("bgop"),
             four_char_code("usep"), four_char_code("mnop"), four_char_code("date") })
        EXPECT_TRUE(settings.has(code)) << std::hex << code;
    // One bit for each text group, the same six values that the specimen sheet uses for Title to
    // HTML. A fresh spec for each keeps one group's font from standing in for another's.
    for (uint32_t flags : { 0x1u, 0x2u, 0x4u, 0x8u, 0x10u, 0x20u }) {
        FONT_SPEC spec;
        spec.init_from_skin(flags);
        EXPECT_EQ(spec.get_font_name(), SYMBOL("fonts/named/dejavu sans")) << flags;
        // The name alone would match even if no font stood behind it, so the font and its size are
        // checked too.
        EXPECT_NE(spec.get_font(), nullptr) << flags;
        EXPECT_GT(spec.get_horizontal_size(), 0) << flags;
    }

    struct SETTING {
        const char* picture;
        uint32_t code;
    };
    // Pairs of a picture and a property that its image must carry; a picture with several such
    // properties is listed once for each.
    const SETTING picture_settings[] = {
        { "boxes/titled/paper", four_char_code("thin") }, { "boxes/titled/paper", four_char_code("tvin") },
        { "boxes/titled/paper", four_char_code("ttin") }, { "menu/button", four_char_code("darr") },
        { "selection/button", four_char_code("darr") }, { "table/heading/green/clickable/first", four_char_code("fcin") },
        { "table/heading/blue/plain/first", four_char_code("lcin") },
        { "menu/action/box", four_char_code("mnwi") }, { "menu/action/box", four_char_code("ftxi") },
        { "menu/action/item", four_char_code("ilbw") }, { "menu/action/right", four_char_code("arin") },
    };
    for (const SETTING& setting : picture_settings) {
        APPEARANCE appearance(STRING(setting.picture), false, false, false);
        TYPED_VALUE value;
        // The value is fetched but not compared: it is enough that the picture defines the
        // property.
        EXPECT_TRUE(appearance.get_image_property(APPEARANCE::ENABLED_FLAG, setting.code, value)) << setting.picture;
    }
    APPEARANCE item(STRING("menu/action/item"), true, false, false);
    TYPED_VALUE selected;
    // Asked for in the mouse-over state, unlike the settings above, and the type is checked as
    // well, since a value that is not a colour would also count as found.
    EXPECT_TRUE(item.get_image_property(APPEARANCE::ENABLED_FLAG | APPEARANCE::OVER_FLAG, four_char_code("sicl"), selected));
    EXPECT_EQ(selected.type_id(), TYPED_VALUE::TYPE_COLOUR);
    // Look-alike pictures share files through the graphics folder's settings.
    STRING resolved;
    EXPECT_TRUE(follow_mappings(STRING("graphics/menu/action/up_over"), resolved));
    // The mapping drops "action" from the path and keeps the state suffix, so the two menus' up
    // arrows end at one file.
    EXPECT_EQ(std::u16string(resolved.view()), u"graphics/menu/up_over");
    EXPECT_TRUE(get_skin().get_default_appearance()->select_state_image(APPEARANCE::ENABLED_FLAG).get_kind()
        == COMPOSITE_IMAGE::GRID);
}

// The upper part has seven groups in rows and three sizes in columns; the lower part has eleven
// effects, three to a row. The two parts share y, which the first loop leaves at 8 + 7 * 22 = 162
// for the second to start from.
TEST_F(DEFAULT_SKIN_TEST, specimen_sheet_of_every_text_group_size_and_effect)
{
    IMAGE sheet;
    fill_image(sheet, 420, 256, 0xFFF7F8F9);
    struct GROUP {
        const char* name;
        uint32_t flags;
    };
    // The last entry is the Text bit 0x4 with 0x400 added, not a group bit of its own.
    const GROUP groups[] = { { "Title", 0x1 }, { "Control", 0x2 }, { "Text", 0x4 }, { "Menu", 0x8 }, { "Hint", 0x10 },
        { "HTML", 0x20 }, { "Disabled", 0x404 } };
    int16_t y = 8;
    // The title group is light text for dark title bands.
    sheet.fill_rectangle_alpha(RECTANGLE(0, 0, 420, 28), COLOUR(0xFF2F6FB5), 255);
    for (const GROUP& group : groups) {
        int16_t x = 4;
        // The size bits are joined to the group's, so Title in the first column is 0x201. Zero, in
        // the middle column, adds no size bit.
        for (uint32_t size : { 0x200u, 0u, 0x100u }) {
            FONT_SPEC spec;
            spec.init_from_skin(group.flags | size);
            STRING text(group.name);
            // "Ag" gives each sample a capital and a descender, and the \x80 byte adds a character
            // outside ASCII.
            text += " Ag\x80";
            spec.draw_text(sheet, text, RECTANGLE(x, y, 136, 20), ALIGNMENT_FLAGS::LEFT | ALIGNMENT_FLAGS::TOP, false,
                nullptr, nullptr, nullptr);
            // Columns start at 4, 142 and 280; each box is 136 wide, which leaves a gap of 2 and
            // ends the last at 416 of 420.
            x = int16_t(x + 138);
        }
        y = int16_t(y + 22);
    }
    struct EFFECT {
        const char* name;
        uint32_t style;
    };
    // Each style is a single bit apart from the first, which has none, and the last, which
    // combines 0x80 and 0x40 to show two effects at once.
    const EFFECT effects[] = { { "Plain", 0 }, { "Semi-bold", 0x1 }, { "Bold", 0x2 }, { "Semi-italic", 0x4 },
        { "Italic", 0x8 }, { "Blurred", 0x10 }, { "Chiseled", 0x20 }, { "Shadowed", 0x40 }, { "Outlined", 0x80 },
        { "Embossed", 0x100 }, { "Outlined, shadowed", 0xC0 } };
    for (size_t i = 0; i < sizeof effects / sizeof effects[0]; ++i) {
        FONT_SPEC spec;
        spec.init_from_skin(FONT_SPEC_FLAGS::TEXT | FONT_SPEC_FLAGS::LARGE);
        // The style and the "ocol" colour are laid over what the skin supplies, so init_from_skin
        // has to come first.
        spec.set_style(effects[i].style);
        // set_property needs these two to report into. They are not read, because this spec
        // belongs to no widget that could be laid out or redrawn.
        bool layout = false;
        bool redraw = false;
        spec.set_property(four_char_code("ocol"), TYPED_VALUE(COLOUR(0xFF6A9CD6)), layout, redraw);
        // The last effect, i = 10, falls in column 1 and row 3, at x 142 and y 162 + 72 = 234. Its
        // 22-high box ends at 256, exactly the sheet's height, so a further row needs a taller
        // sheet.
        const int16_t column = int16_t(i % 3);
        const int16_t row = int16_t(i / 3);
        spec.draw_text(sheet, STRING(effects[i].name), RECTANGLE(int16_t(4 + column * 138), int16_t(y + row * 24), 136, 22),
            ALIGNMENT_FLAGS::LEFT | ALIGNMENT_FLAGS::TOP, false, nullptr, nullptr, nullptr);
    }
    expect_golden_picture("text_specimen", sheet);
}

TEST_F(DEFAULT_SKIN_TEST, contact_sheet_of_every_picture_in_its_five_states)
{
    // A copy, because the plain pictures and the headings are appended to it.
    std::vector<std::string> names = STATED_PICTURES;
    names.insert(names.end(), PLAIN_PICTURES.begin(), PLAIN_PICTURES.end());
    const std::vector<std::string> headings = heading_pictures();
    names.insert(names.end(), headings.begin(), headings.end());
    constexpr int16_t CELL_WIDTH = 44;
    constexpr int16_t CELL_HEIGHT = 28;
    constexpr int16_t BLOCK_WIDTH = 5 * CELL_WIDTH + 8;
    // Rounded up so that three columns hold every name: 51 + 51 + 28 = 130 names give 132 / 3 = 44
    // rows, and a sheet of 684 by 1232.
    const int16_t rows_per_column = int16_t((names.size() + 2) / 3);
    IMAGE sheet;
    fill_image(sheet, int16_t(3 * BLOCK_WIDTH), int16_t(rows_per_column * CELL_HEIGHT), 0xFFE9ECEF);
    // Disabled is the absence of ENABLED_FLAG, hence 0; the other four states all include that
    // flag.
    const uint32_t state_flags[5] = { APPEARANCE::ENABLED_FLAG, APPEARANCE::ENABLED_FLAG | APPEARANCE::OVER_FLAG,
        APPEARANCE::ENABLED_FLAG | APPEARANCE::PRESSED_FLAG, 0,
        APPEARANCE::ENABLED_FLAG | APPEARANCE::NAVIGATED_FLAG };
    for (size_t i = 0; i < names.size(); ++i) {
        APPEARANCE appearance(STRING(names[i].c_str()), true, false, false);
        // Names run down a column before moving right: number 100 is in column 2, row 12, so its
        // block starts at left 456, top 336.
        const int16_t left = int16_t((i / size_t(rows_per_column)) * BLOCK_WIDTH);
        const int16_t top = int16_t((i % size_t(rows_per_column)) * CELL_HEIGHT);
        for (int state = 0; state < 5; ++state) {
            // Inset by 2 on every side, leaving 40 by 24 inside the 44 by 28 cell.
            RECTANGLE cell(int16_t(left + state * CELL_WIDTH + 2), int16_t(top + 2), CELL_WIDTH - 4, CELL_HEIGHT - 4);
            // Goes before the drawing because it can change the cell's rectangle, which draw then
            // uses.
            appearance.apply_fixed_size(state_flags[state], cell);
            // The clip is the whole cell, not the inset one, so a picture may spill over its
            // margin but not into a neighbouring state.
            sheet.set_clip_rectangle(RECTANGLE(int16_t(left + state * CELL_WIDTH), top, CELL_WIDTH, CELL_HEIGHT));
            appearance.draw(sheet, cell, state_flags[state]);
        }
    }
    // Opens the clip to the whole sheet again; it was left on the last cell drawn.
    sheet.set_clip_rectangle(RECTANGLE(0, 0, sheet.get_width(), sheet.get_height()));
    expect_golden_picture("skin_contact_sheet", sheet);
}

TEST_F(DEFAULT_SKIN_TEST, the_step_buttons_and_the_view_pop_up_are_the_skin_classes)
{
    struct CASE {
        const char* name;
        const PERSISTENT_CLASS_INFO* list;
        std::u16string minus;
        std::u16string plus;
    };
    // In the arrow lists minus is the up or left arrow and plus is the down or right one.
    const CASE cases[] = {
        { "selection", &SELECTION_LIST::class_info(), u"-", u"+" },
        { "up_down", &UP_DOWN_LIST::class_info(), u"\u25B2", u"\u25BC" },
        { "left_right", &LEFT_RIGHT_LIST::class_info(), u"\u25C0", u"\u25B6" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        // The pointer owns the widget for one pass; the list and the two buttons below point into
        // it and must not be used after that.
        std::unique_ptr<WIDGET> made(create_widget_from_class(c.list, PROPERTY_VALUE_LIST()));
        // All three lists are examined through SELECTION_LIST, so each class has to be that type
        // or derive from it.
        const SELECTION_LIST* list = dynamic_cast<SELECTION_LIST*>(made.get());
        ASSERT_NE(list, nullptr);
        for (const auto& [side, text] : { std::pair { list->get_minus_button(), c.minus },
                 std::pair { list->get_plus_button(), c.plus } }) {
            ASSERT_NE(side, nullptr);
            // Checks the class of the button as well as its text, since a different kind of button
            // could show the same sign.
            EXPECT_NE(dynamic_cast<PLUS_MINUS_BUTTON::INTERNAL_BUTTON*>(side), nullptr);
            EXPECT_EQ(side->get_property_value(four_char_code("text")).as_string().to_u16string(), text);
        }
    }
    // Found by its name, as no C++ class is named for it here. The object made from it must be a
    // POPUP_BUTTON that already has the embedded flag, although the property list passed in is
    // empty.
    const PERSISTENT_CLASS_INFO* view = find_class_info(TYPED_VALUE("embedded_popup_button"), four_char_code("widg"));
    ASSERT_NE(view, nullptr);
    std::unique_ptr<WIDGET> popup(create_widget_from_class(view, PROPERTY_VALUE_LIST()));
    ASSERT_NE(dynamic_cast<POPUP_BUTTON*>(popup.get()), nullptr);
    EXPECT_TRUE(popup->has_flags(WIDGET::EMBEDDED_IN_FRAME));
}

// Every text colour of the skin against the picture it is drawn on, sampled
// where the text stands: WCAG 2 AA, 4.5:1, and 3:1 for disabled text.
TEST_F(DEFAULT_SKIN_TEST, every_text_colour_reads_against_the_fill_it_is_drawn_on)
{
    constexpr uint32_t NORMAL = APPEARANCE::ENABLED_FLAG;
    constexpr uint32_t OVER = APPEARANCE::ENABLED_FLAG | APPEARANCE::OVER_FLAG;
    constexpr uint32_t CLICKED = APPEARANCE::ENABLED_FLAG | APPEARANCE::PRESSED_FLAG;
    constexpr uint32_t NAVIGATED = APPEARANCE::ENABLED_FLAG | APPEARANCE::NAVIGATED_FLAG;
    // No flag at all: a picture counts as disabled when ENABLED_FLAG is missing.
    constexpr uint32_t DISABLED = 0;
    struct CASE {
        const char* colour;
        std::string picture;
        uint32_t state;
        // Where the text stands in a 160 x 60 drawing of the picture: the
        // title band at the top, else the middle.
        bool in_title_band;
    };
    std::vector<CASE> cases = {
        { "title", "boxes/titled/paper", NORMAL, true },
        { "selection", "boxes/titled/paper", NORMAL, true },
        { "selection", "boxes/dialog/paper", NORMAL, true },
        { "selection", "menu/action/box", NORMAL, true },
        { "text", "boxes/subsection/paper", NORMAL, true },
        { "text", "boxes/collapsable/paper", NORMAL, true },
        { "hint", "hints/hint", NORMAL, false },
        // A ticker's moving text.
        { "green3", "ticker/frame", NORMAL, false },
        { "menu", "menu/box", NORMAL, false },
        { "text", "menu/action/box", NORMAL, false },
        { "disabled", "menu/action/box", NORMAL, false },
    };
    for (const char* paper : { "boxes/plain/paper", "boxes/dialog/paper", "boxes/bordered/paper", "boxes/titled/paper",
             "boxes/subsection/paper", "boxes/collapsable/paper" })
        for (const char* colour : { "text", "html", "hyperlink", "red1", "disabled" })
            cases.push_back({ colour, paper, NORMAL, false });
    for (const char* field : { "edit_box/frame", "edit_box/multi", "ticker/frame", "number", "progress/label",
             "table/row", "table/stripe", "table/row_hilight", "table/row_navigated" })
        cases.push_back({ "text", field, NORMAL, false });
    for (const char* field : { "edit_box/frame", "edit_box/multi", "number" })
        cases.push_back({ "disabled", field, DISABLED, false });
    // The calendar's day tiles: choosable days white, the shown day in the
    // selection colour, refused days "grey1".
    for (uint32_t state : { NORMAL, OVER, CLICKED, NAVIGATED }) {
        // Both day colours are tried in all four enabled states, because the tile's fill can
        // change beneath them.
        cases.push_back({ "white", "button/text/button", state, false });
        cases.push_back({ "selection", "button/text/button", state, false });
    }
    cases.push_back({ "grey1", "button/text/button", NORMAL, false });
    for (const char* button : { "button/button", "menu/button", "selection/button" }) {
        for (uint32_t state : { NORMAL, OVER, CLICKED, NAVIGATED })
            cases.push_back({ "control", button, state, false });
        cases.push_back({ "disabled", button, DISABLED, false });
    }
    for (const char* item : { "menu/item", "menu/item_alt", "tree_menu/item", "tree_menu/item_alt" }) {
        // The text colour changes with the state here: "menu" on the normal item, and "menu
        // selected" once it is pointed at, clicked or navigated.
        cases.push_back({ "menu", item, NORMAL, false });
        for (uint32_t state : { OVER, CLICKED, NAVIGATED })
            cases.push_back({ "menu selected", item, state, false });
        cases.push_back({ "disabled", item, DISABLED, false });
    }
    // All 28 headings are tried in the normal state. The 16 with "clickable" in their names get
    // three more states each, which makes 76 cases in all.
    for (const std::string& heading : heading_pictures()) {
        cases.push_back({ "control", heading, NORMAL, false });
        if (heading.find("clickable") != std::string::npos)
            for (uint32_t state : { OVER, CLICKED, NAVIGATED })
                cases.push_back({ "control", heading, state, false });
    }

    for (const CASE& c : cases) {
        SCOPED_TRACE(std::string(c.colour) + " on " + c.picture + " state " + std::to_string(c.state));
        APPEARANCE appearance(STRING(c.picture.c_str()), true, false, false);
        IMAGE image;
        // Filled first, so that a see-through part of the picture is judged against this grey and
        // not against undefined pixels.
        fill_image(image, 160, 60, 0xFFE9ECEF);
        RECTANGLE area(0, 0, 160, 60);
        // May change the area, which is why the sample point below is worked out from the area and
        // not from 160 by 60.
        appearance.apply_fixed_size(c.state, area);
        appearance.draw(image, area, c.state);
        const int16_t y = c.in_title_band ? 8 : int16_t(area.top + area.height / 2);
        // No text has been drawn, so this pixel is pure background. With the area unchanged it is
        // taken at 80, 30, or at 80, 8 in the title band.
        const uint32_t fill = image.get_pixel(int16_t(area.left + area.width / 2), y);
        const uint32_t text = COLOUR::from_named_colour(SYMBOL(c.colour)).get_word();
        // The lower limit goes by the colour's name, not by the state: "disabled" on a paper in
        // its normal state gets it too, and so does "grey1".
        const double needed = std::string(c.colour) == "disabled" || std::string(c.colour) == "grey1"
            ? DISABLED_TEXT_CONTRAST
            : NORMAL_TEXT_CONTRAST;
        EXPECT_GE(contrast_ratio(text, fill), needed) << std::hex << text << " on " << fill;
    }
}
