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
// - A page with a tree of pages (a person's attributes and preferences, a
//   club's and a nation's preferences) keeps its tree in sight however far
//   its pages scroll sideways, at 1024 x 768 and at 1280 x 1024; an entry
//   clicked then shows its page, from the page's left edge.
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
constexpr const char* TREE_OUTPUT_VARIABLE = "CORVANE_PAGE_TREES_SCRIPT_OUTPUT";
constexpr const char* TREE_APPLICATION_VARIABLE = "CORVANE_PAGE_TREES_SCRIPT_APPLICATION";
constexpr const char* WIDTH_VARIABLE = "CORVANE_PAGE_TREES_SCRIPT_WIDTH";
constexpr const char* HEIGHT_VARIABLE = "CORVANE_PAGE_TREES_SCRIPT_HEIGHT";
constexpr uint32_t PAGES = four_char_code("pags");
constexpr uint32_t TREE = four_char_code("tree");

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

// [SECTION] The trees of pages, in the program's process

// The tree of pages the record page shows, or null.
TREE_MENU* pages_tree()
{
    EDITOR_PANEL* page = current_page();
    return page ? dynamic_cast<TREE_MENU*>(layout_faults::find_shown(*page, TREE)) : nullptr;
}

MENU_ITEM* entry_of(MENU_ITEM_SOURCE& level, const std::string& text)
{
    for (int32_t i = 0; i < level.item_count(); ++i) {
        MENU_ITEM* item = level.get_item(i);
        if (narrow(item->get_text()) == text)
            return item;
        if (!item->has_submenu())
            continue;
        if (MENU_ITEM* found = entry_of(static_cast<MENU_ITEM_SOURCE&>(*item), text))
            return found;
    }
    return nullptr;
}

// Where the entry of the text lies in the tree of pages; empty for none.
RECTANGLE tree_entry(const std::string& text)
{
    TREE_MENU* tree = pages_tree();
    MENU_ITEM* entry = tree && tree->get_contents() ? entry_of(*tree->get_contents(), text) : nullptr;
    return entry ? node_area(*tree, entry) : RECTANGLE();
}

// The window the record pages show in: their box's mask.
RECTANGLE pages_window()
{
    SCROLLING_BOX* box = pages_box();
    return box && box->get_mask() ? box->get_mask()->rectangle() : RECTANGLE();
}

// The bar that scrolls what the record page shows sideways: the first
// horizontal bar that shows, in a scrolling box that shows; null for none.
WIDGET* sideways_bar(CONTAINER& shown)
{
    for (int32_t i = 0; i < shown.child_count(); ++i) {
        WIDGET* child = shown.child_at(i);
        if (!child || !child->is_visible())
            continue;
        if (auto* box = dynamic_cast<SCROLLING_BOX*>(child))
            if (WIDGET* bar = box->get_horizontal_bar(); bar && bar->is_visible())
                return bar;
        if (auto* container = dynamic_cast<CONTAINER*>(child))
            if (WIDGET* bar = sideways_bar(*container))
                return bar;
    }
    return nullptr;
}

// Clicks on the track of the sideways bar, right of its thumb, until it
// stands at its far right; the end noted.
void add_scroll_to_the_far_right()
{
    auto phase = std::make_shared<int32_t>(0);
    auto clicks = std::make_shared<int32_t>(0);
    auto point = std::make_shared<COORDINATE>();
    script->steps.push_back([phase, clicks, point] {
        EDITOR_PANEL* page = current_page();
        if (!page)
            return false;
        if (*phase == 1) {
            push_mouse(point->x, point->y, 1);
            *phase = 2;
            return false;
        }
        if (*phase == 2) {
            push_mouse(point->x, point->y, -1);
            *phase = 0;
            script->waiting = 20;
            return false;
        }
        WIDGET* bar = sideways_bar(*page);
        if (!bar) {
            script->note("nothing scrolls sideways");
            return true;
        }
        if (bar->get_property_value(four_char_code("valu")).as_long()
            >= bar->get_property_value(four_char_code("maxv")).as_long()) {
            script->note("scrolled to the far right");
            return true;
        }
        if (++*clicks > 10) {
            script->note("the bar stops short of its far right");
            return true;
        }
        const RECTANGLE& area = bar->rectangle();
        *point = COORDINATE(int16_t(area.left + area.width - 35), int16_t(area.top + area.height / 2));
        push_mouse(point->x, point->y, 0);
        *phase = 1;
        return false;
    });
}

// A click on the entry of the tree of pages, when it shows in the pages'
// window; an entry out of sight is noted and not clicked.
void add_click_on_tree_entry(const std::string& text)
{
    script->steps.push_back([text] {
        const RECTANGLE entry = tree_entry(text);
        if (entry.width <= 0 || entry.height <= 0)
            return false;
        if (layout_faults::inside(entry, pages_window()))
            return true;
        script->note(text + " is out of sight");
        // Past the three steps of the click.
        script->next += 3;
        return true;
    });
    add_click_on_area([text] { return tree_entry(text); }, text);
}

// The page the tree shows, and whether the box it scrolls in stands at
// its left edge.
std::string page_shown_by_the_tree()
{
    EDITOR_PANEL* record_page = current_page();
    auto* pages
        = record_page ? dynamic_cast<CONTAINER*>(layout_faults::find_innermost_shown(*record_page, PAGES)) : nullptr;
    WIDGET* shown = nullptr;
    for (int32_t i = 0; pages && i < pages->child_count() && !shown; ++i)
        if (pages->child_at(i) && pages->child_at(i)->is_visible())
            shown = pages->child_at(i);
    if (!shown)
        return "none";
    const SCROLLING_BOX* box = nullptr;
    for (WIDGET* up = shown->get_parent(); up && !box; up = up->get_parent())
        box = dynamic_cast<SCROLLING_BOX*>(up);
    const bool at_left_edge = !box || box->get_horizontal_scroll_position() == 0;
    return layout_faults::name_of(*shown) + (at_left_edge ? ", from its left edge" : ", scrolled sideways");
}

void write_the_tree_script()
{
    add_open_editor_from_info();
    add_load_of_the_sample();
    struct TREE_PAGE {
        const char* type;
        const char* page;
        const char* first_entry;
        const char* later_entry;
    };
    // The first entry shows a page wider than the room left at 1024 x 768;
    // the later one is clicked once that page is scrolled to its far right.
    const TREE_PAGE pages[] = {
        { "People", "Attributes", "Technical", "Mental" },
        { "People", "Preferences", "Favourite Clubs", "Disliked Staff" },
        { "Clubs", "Preferences", "Dislikes", "Favourite Clubs" },
        { "Nations", "Preferences", "Rival Nations", "Favourite Clubs" },
    };
    std::string type_open;
    for (const TREE_PAGE& tree_page : pages) {
        const std::string type = tree_page.type;
        const std::string page = tree_page.page;
        if (type != type_open)
            add_click_on_area([type] { return records_node(type); }, type);
        type_open = type;
        add_click_on_area([type, page] { return records_node(type, page); }, type + " " + page);
        add_click_on_tree_entry(tree_page.first_entry);
        add_scroll_to_the_far_right();
        add_note("the tree", [] {
            TREE_MENU* tree = pages_tree();
            if (!tree)
                return std::string("none");
            return std::string(layout_faults::inside(tree->rectangle(), pages_window()) ? "in sight" : "out of sight");
        });
        add_click_on_tree_entry(tree_page.later_entry);
        add_note("the page shown", page_shown_by_the_tree);
    }

    add_key(SDLK_q, KMOD_LCTRL, "Ctrl+Q");
    add_click(
        [] {
            DIALOG* dialog = top_dialog();
            return dialog ? dialog->find_child(four_char_code("yes ")) : nullptr;
        },
        "yes");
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

// Run only by the test below, in a process of its own.
TEST(RECORD_PAGE_VIEWS_END_TO_END, DISABLED_the_program_played_by_its_tree_script)
{
    play_the_editor_script(TREE_OUTPUT_VARIABLE, TREE_APPLICATION_VARIABLE, { WIDTH_VARIABLE, HEIGHT_VARIABLE },
        write_the_tree_script, window_size_words(WIDTH_VARIABLE, HEIGHT_VARIABLE));
}

TEST(RECORD_PAGE_VIEWS_END_TO_END, a_tree_of_pages_stays_in_sight_however_far_its_pages_scroll_sideways)
{
    struct CASE {
        const char* width;
        const char* height;
        // At 1024 x 768 every page behind a tree is wider than the room
        // beside the tree; at 1280 x 1024 there is room for it.
        const char* scrolled;
    };
    const CASE cases[] = {
        { "1024", "768", "scrolled to the far right\n" },
        { "1280", "1024", "nothing scrolls sideways\n" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::string(c.width) + " x " + c.height);
        SCOPED_VARIABLE width(WIDTH_VARIABLE, c.width);
        SCOPED_VARIABLE height(HEIGHT_VARIABLE, c.height);
        const std::string scrolled = c.scrolled;
        EXPECT_EQ(run_script_on_the_sample(TREE_OUTPUT_VARIABLE, TREE_APPLICATION_VARIABLE,
                      "RECORD_PAGE_VIEWS_END_TO_END.DISABLED_the_program_played_by_its_tree_script"),
            "click open editor\n"
            "click server_db\n"
            "click select\n"
            "click yes\n"
            "loaded: People: (108 of 108)\n"
            "click People\n"
            "click People Attributes\n"
            "click Technical\n"
                + scrolled
                + "the tree: in sight\n"
                  "click Mental\n"
                  "the page shown: PERSON_ATTRIBUTES_MENTAL_PANEL 'mntl', from its left edge\n"
                  "click People Preferences\n"
                  "click Favourite Clubs\n"
                + scrolled
                + "the tree: in sight\n"
                  "click Disliked Staff\n"
                  "the page shown: RELATIONSHIPS_PANEL 'ppds', from its left edge\n"
                  "click Clubs\n"
                  "click Clubs Preferences\n"
                  "click Dislikes\n"
                + scrolled
                + "the tree: in sight\n"
                  "click Favourite Clubs\n"
                  "the page shown: GROUP_BOX 'clbc', from its left edge\n"
                  "click Nations\n"
                  "click Nations Preferences\n"
                  "click Rival Nations\n"
                + scrolled
                + "the tree: in sight\n"
                  "click Favourite Clubs\n"
                  "the page shown: RELATIONSHIPS_PANEL 'npnc', from its left edge\n"
                  "key Ctrl+Q\n"
                  "click yes\n"
                  "the script ran to its end\n");
    }
}
