// End to end: how the record pages show a record as the user moves about,
// the program itself on SDL's offscreen driver with synthetic input, on a
// copy of the sample database.
//
// - A person's common name typed letter by letter and stored with Return
//   names the person in the page's heading at once, as in the record list;
//   Ctrl+Z brings the old heading back.
// - A row of record links ("Languages: None" on a person, "Media: None" on
//   a city) reads the same when its record is shown again after another.
// - A page scrolled sideways is shown from its left edge when another
//   record or another page comes up.
#include "database/code/data_item_list.h"
#include "database/editor/panel_framework/editor_panel.h"
#include "database/editor/tests/editor_end_to_end_support.h"
#include "database/editor/tests/page_tour_support.h"
#include "ui/controls/scrolling_box.h"
#include "ui/controls/tree_menu.h"

#include <gtest/gtest.h>

#include <string>

using namespace end_to_end;

namespace {

constexpr const char* OUTPUT_VARIABLE = "CORVANE_PAGE_VIEWS_SCRIPT_OUTPUT";
constexpr const char* APPLICATION_VARIABLE = "CORVANE_PAGE_VIEWS_SCRIPT_APPLICATION";
constexpr uint32_t DETAILS = four_char_code("dtls");
constexpr uint32_t COMMON_NAME = four_char_code("comn");
constexpr uint32_t LANGUAGES = four_char_code("lang");
constexpr uint32_t CITY_MEDIA = four_char_code("medi");
constexpr uint32_t PAGES_BOX = four_char_code("pgsc");

// [SECTION] The script, in the program's process

EDITOR_PANEL* current_page()
{
    EDITOR_SCREEN* screen = editor_screen();
    return screen ? screen->get_current_panel() : nullptr;
}

std::string heading()
{
    EDITOR_PANEL* page = current_page();
    WIDGET* box = page ? page->find_child(EDITOR_PANEL::HEADING) : nullptr;
    return box ? narrow(box->get_property_value(four_char_code("titl")).as_string()) : std::string();
}

WIDGET* page_child(uint32_t id)
{
    EDITOR_PANEL* page = current_page();
    return page ? page->find_child(id) : nullptr;
}

SCROLLING_BOX* pages_box()
{
    return dynamic_cast<SCROLLING_BOX*>(page_child(PAGES_BOX));
}

// The text a row of links of the page reads: the texts of its children
// that stand, with a size, inside the row, as the user sees them.
std::string row_reads(uint32_t page_id, uint32_t id)
{
    auto* page = dynamic_cast<CONTAINER*>(page_child(page_id));
    auto* row = page ? dynamic_cast<CONTAINER*>(page->find_child(id)) : nullptr;
    if (!row)
        return "(no row)";
    std::string read;
    for (int32_t i = 0; i < row->child_count(); ++i) {
        const WIDGET* child = row->child_at(i);
        const RECTANGLE& area = child->rectangle();
        if (child->is_visible() && area.width > 0 && area.height > 0 && layout_faults::inside(area, row->rectangle()))
            read += narrow(child->get_property_value(four_char_code("text")).as_string());
    }
    return read;
}

TABLE* record_list_table()
{
    EDITOR_SCREEN* screen = editor_screen();
    return screen && screen->get_record_list() ? screen->get_record_list()->get_table() : nullptr;
}

// The record list's row at the position, or null.
WIDGET* list_row(int32_t position)
{
    TABLE* table = record_list_table();
    return table && position < table->get_row_count() ? table->get_cell_widget(0, position) : nullptr;
}

// The record list's row of the record shown, or null.
WIDGET* shown_row()
{
    TABLE* table = record_list_table();
    const int32_t row = table ? table->get_first_selected_row() : -1;
    return row >= 0 ? table->get_cell_widget(0, row) : nullptr;
}

void add_note(const std::string& what, const std::function<std::string()>& read)
{
    script->steps.push_back([what, read] {
        if (!editor_screen())
            return false;
        script->note(what + ": " + read());
        return true;
    });
}

// The pages scrolled sideways by a click on the track of the bar, right
// of its thumb, and the place noted.
void add_sideways_scroll()
{
    add_click_on_area(
        [] {
            SCROLLING_BOX* box = pages_box();
            WIDGET* bar = box ? box->get_horizontal_bar() : nullptr;
            if (!bar || !bar->is_visible())
                return RECTANGLE();
            const RECTANGLE& area = bar->rectangle();
            return RECTANGLE(int16_t(area.left + area.width - 40), area.top, 10, area.height);
        },
        "the pages' scroll bar");
    add_note("scrolled", [] {
        SCROLLING_BOX* box = pages_box();
        return std::string(box && box->get_horizontal_scroll_position() > 0 ? "sideways" : "at the left edge");
    });
}

void add_left_edge_check(const std::string& when)
{
    add_note(when, [] {
        SCROLLING_BOX* box = pages_box();
        if (!box)
            return std::string("no pages");
        return box->get_horizontal_scroll_position() == 0 ? std::string("at the left edge") : std::string("sideways");
    });
}

// A node of the Records tree, by the text of a record type (and of one of
// its pages).
RECTANGLE records_node(const std::string& type, const std::string& page = std::string())
{
    TREE_MENU* tree = records_tree();
    MENU_ITEM_SOURCE* types = tree ? tree->get_contents() : nullptr;
    for (int32_t t = 0; types && t < types->item_count(); ++t) {
        MENU_ITEM* node = types->get_item(t);
        if (narrow(node->get_text()) != type)
            continue;
        if (page.empty())
            return node_area(*tree, node);
        if (!node->has_submenu() || node->get_bool(four_char_code("cola")))
            return RECTANGLE();
        auto* pages = static_cast<MENU_ITEM_SOURCE*>(node);
        for (int32_t p = 0; p < pages->item_count(); ++p)
            if (narrow(pages->get_item(p)->get_text()) == page)
                return node_area(*tree, pages->get_item(p));
    }
    return RECTANGLE();
}

void write_the_script()
{
    add_open_editor_from_info();
    add_load_of_the_sample();
    add_note("the heading", heading);

    // The common name, a letter at a time, then Return.
    add_click([] { return page_child(COMMON_NAME); }, "the common name");
    for (const char* letter : { "D", "a", "z", "z", "a" })
        script->steps.push_back([letter] {
            push_text(letter);
            script->waiting = 3;
            return true;
        });
    add_key(SDLK_RETURN, 0, "Return");
    add_note("the heading", heading);
    // The user moves on from the box, to the person's row, and undoes.
    add_click(shown_row, "the person's row");
    add_key(SDLK_z, KMOD_LCTRL, "Ctrl+Z");
    add_note("the heading", heading);

    // The languages, shown again after another person.
    add_note("languages", [] { return row_reads(DETAILS, LANGUAGES); });
    add_click([] { return list_row(1); }, "the second person");
    add_click([] { return list_row(0); }, "the first person again");
    add_note("languages", [] { return row_reads(DETAILS, LANGUAGES); });

    // Sideways: another person, then another page.
    add_sideways_scroll();
    add_click([] { return list_row(1); }, "the second person");
    add_left_edge_check("the second person's details");
    add_sideways_scroll();
    add_click_on_area([] { return records_node("People"); }, "People");
    add_click_on_area([] { return records_node("People", "Contract"); }, "Contract");
    add_left_edge_check("the contract");
    add_sideways_scroll();
    add_click([] { return list_row(2); }, "the third person");
    add_left_edge_check("the third person's contract");

    // The media of a city, shown again after another city.
    add_click_on_area([] { return records_node("Cities"); }, "Cities");
    add_note("media", [] { return row_reads(DETAILS, CITY_MEDIA); });
    add_click([] { return list_row(1); }, "the second city");
    add_click([] { return list_row(0); }, "the first city again");
    add_note("media", [] { return row_reads(DETAILS, CITY_MEDIA); });

    add_key(SDLK_q, KMOD_LCTRL, "Ctrl+Q");
    add_click(
        [] {
            DIALOG* dialog = top_dialog();
            return dialog ? dialog->find_child(four_char_code("no  ")) : nullptr;
        },
        "no");
}

} // namespace

// Run only by the test below, in a process of its own.
TEST(RECORD_PAGE_VIEWS_END_TO_END, DISABLED_the_program_played_by_its_script)
{
    play_the_editor_script(OUTPUT_VARIABLE, APPLICATION_VARIABLE, {}, write_the_script);
}

TEST(RECORD_PAGE_VIEWS_END_TO_END, headings_links_and_the_sideways_place_follow_the_record_and_page_shown)
{
    EXPECT_EQ(run_script_on_the_sample(OUTPUT_VARIABLE, APPLICATION_VARIABLE,
                  "RECORD_PAGE_VIEWS_END_TO_END.DISABLED_the_program_played_by_its_script"),
        "click open editor\n"
        "click server_db\n"
        "click select\n"
        "click yes\n"
        "loaded: People: (108 of 108)\n"
        "the heading: People: Dario Ashdown\n"
        "click the common name\n"
        "key Return\n"
        "the heading: People: Dazza\n"
        "click the person's row\n"
        "key Ctrl+Z\n"
        "the heading: People: Dario Ashdown\n"
        "languages: None\n"
        "click the second person\n"
        "click the first person again\n"
        "languages: None\n"
        "click the pages' scroll bar\n"
        "scrolled: sideways\n"
        "click the second person\n"
        "the second person's details: at the left edge\n"
        "click the pages' scroll bar\n"
        "scrolled: sideways\n"
        "click People\n"
        "click Contract\n"
        "the contract: at the left edge\n"
        "click the pages' scroll bar\n"
        "scrolled: sideways\n"
        "click the third person\n"
        "the third person's contract: at the left edge\n"
        "click Cities\n"
        "media: None\n"
        "click the second city\n"
        "click the first city again\n"
        "media: None\n"
        "key Ctrl+Q\n"
        "click no\n"
        "the script ran to its end\n");
}
