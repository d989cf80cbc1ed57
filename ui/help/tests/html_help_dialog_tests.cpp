/*
 * Drives the help dialog over a small set of generated pages and checks its history, title, index,
 * search results and scroll positions. The fixture writes the pages, registers them and builds a
 * modal fixture with the dialog fixture on top; a test then opens a page and acts by following
 * links, pressing buttons, selecting rows or sending events. What comes of it is read back as
 * lists of page names, in which a star marks the current history item. After a key or a row
 * selection the tests run a layout before they look at the result.
 */
#include "ui/help/html_help_dialog.h"

#include "ui/help/help_page_rows.h"
#include "ui/help/tests/help_dialog_test_support.h"
#include "ui/help/tests/help_test_support.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Forty numbered lines make the page higher than the box, so that there is something to scroll.
// The links stand before them and the anchor "end" after them, so showing "end" has to move the
// box. The title also goes into the description, as "All about Apple".
std::string page_text(const std::string& title, const std::string& keywords, const std::string& links)
{
    std::string body;
    for (int32_t line = 1; line <= 40; ++line)
        body += "Line " + std::to_string(line) + " of " + title + ".<br>";
    return "<html><head><title>" + title + "</title><meta name=\"description\" content=\"All about " + title
        + "\"/><meta name=\"keywords\" content=\"" + keywords + "\"/></head><body>" + links + "<br>" + body
        + "<a name=\"end\">The end.</a></body></html>";
}

// Owns the pages and the two fixtures, and turns the dialog's state into plain string lists that a
// failed comparison can print.
class HTML_HELP_DIALOG_TEST : public HELP_TEST {
protected:
    HTML_HELP_DIALOG_TEST()
    {
        // The keyword lists differ on purpose: "apple, fruit,tree" has a blank after one comma and
        // none after the other, and "fruit" belongs to two pages. No page links to cherry, so
        // tests that go there pass its name straight to follow.
        write_page("start", page_text("Start", "help, contents", "<a href=\"apple\">Apples</a>"));
        write_page("apple", page_text("Apple", "apple, fruit,tree", "<a href=\"banana\">Bananas</a>"));
        write_page("banana", page_text("Banana", "banana,fruit", ""));
        write_page("cherry", page_text("Cherry", "cherry", ""));
        // This page has neither a title nor keywords. The next one has an attribute value without
        // quotes, which the parser refuses.
        write_page("untitled", "<body>No title.</body>");
        write_page("broken", "<body><p align=left>");
        // Comes after the pages are written; a test that writes another page later has to register
        // again.
        register_data();
        modal = std::make_unique<MODAL_FIXTURE>();
        help = std::make_unique<HELP_DIALOG_FIXTURE>(*modal, 800, 600);
    }
    ~HTML_HELP_DIALOG_TEST() override
    {
        // The dialog fixture keeps a reference to the modal one, so it has to go first.
        help.reset();
        modal.reset();
    }

    // Returns the history from oldest to newest with a star before the current item: two items at
    // position 0 read "*start", "apple". An empty history gives an empty list.
    std::vector<std::string> history() const
    {
        std::vector<std::string> names;
        const HTML_HISTORY& list = help->dialog->get_history();
        for (int32_t i = 0; i < list.get_count(); ++i) {
            const STRING& name = list.get(i)->get_name();
            names.push_back((i == list.get_current_position() ? "*" : "") + std::string(name.view().begin(), name.view().end()));
        }
        return names;
    }
    // Returns the page name behind each data row, in the order shown. The row count includes the
    // rows before the first data row, hence the subtraction, while cells are asked for by a number
    // that starts at the first data row. A table that is not found gives an empty list.
    std::vector<std::string> rows(const char* table_id) const
    {
        std::vector<std::string> pages;
        TABLE* table = help->table(table_id);
        for (int32_t row = 0; table && row < table->get_row_count() - table->get_first_data_row(); ++row) {
            const STRING page = table->get_cell_widget(0, row)->get_property_value(four_char_code("url ")).as_string();
            pages.push_back(std::string(page.view().begin(), page.view().end()));
        }
        return pages;
    }
    // Searches as a user would, by filling the text field and pressing the button; setting the
    // text is only the first half.
    void search_for(const char* text)
    {
        help->child("htst")->set_property(four_char_code("text"), TYPED_VALUE(text));
        help->press("hscc");
    }
    STRING title() const { return help->dialog->get_property_value(four_char_code("titl")).as_string(); }

    // Declared before the dialog fixture, so that it is also destroyed after it when no reset has
    // run.
    std::unique_ptr<MODAL_FIXTURE> modal;
    std::unique_ptr<HELP_DIALOG_FIXTURE> help;
};

using NAMES = std::vector<std::string>;

} // namespace

// A history of one item has no step in either direction, so both buttons start out disabled. The
// page's title has to arrive in two places, the dialog's own title and the child "htlt".
TEST_F(HTML_HELP_DIALOG_TEST, opens_on_the_start_page_with_nowhere_to_go)
{
    ASSERT_NE(help->open(""), nullptr);
    EXPECT_EQ(history(), (NAMES { "*start" }));
    EXPECT_TRUE(help->disabled("hprv"));
    EXPECT_TRUE(help->disabled("hnxt"));
    EXPECT_EQ(title(), STRING("Start"));
    EXPECT_EQ(help->child("htlt")->get_property_value(four_char_code("text")).as_string(), STRING("Start"));
}

TEST_F(HTML_HELP_DIALOG_TEST, a_new_page_after_going_back_drops_the_pages_ahead)
{
    help->open("start");
    help->follow("apple");
    help->follow("banana");
    // Two steps back move the position from 2 to 0 and leave the list alone; all three names are
    // still there afterwards.
    help->press("hprv");
    help->press("hprv");
    EXPECT_EQ(history(), (NAMES { "*start", "apple", "banana" }));
    EXPECT_TRUE(help->disabled("hprv"));
    EXPECT_FALSE(help->disabled("hnxt"));
    // A page that is not in the history goes in right after the current position. From position 0
    // that drops apple and banana and makes cherry item 1, the new end of the list.
    help->follow("cherry");
    EXPECT_EQ(history(), (NAMES { "start", "*cherry" }));
    EXPECT_TRUE(help->disabled("hnxt"));
    EXPECT_FALSE(help->disabled("hprv"));
    help->press("hnxt");
    EXPECT_EQ(history(), (NAMES { "start", "*cherry" })) << "forward on the last page does nothing";
}

// Key 12 steps back and key 13 steps forward, with the same effect as the two buttons.
TEST_F(HTML_HELP_DIALOG_TEST, steps_through_the_history_with_the_arrow_keys)
{
    help->open("start");
    help->follow("apple");
    EXPECT_TRUE(MODAL_FIXTURE::key(*help->dialog, 12));
    help->lay_out();
    EXPECT_EQ(history(), (NAMES { "*start", "apple" }));
    // Only the history is checked here, not whether the key counts as handled at the first page.
    MODAL_FIXTURE::key(*help->dialog, 12);
    help->lay_out();
    EXPECT_EQ(history(), (NAMES { "*start", "apple" })) << "nothing before the first page";
    EXPECT_TRUE(MODAL_FIXTURE::key(*help->dialog, 13));
    help->lay_out();
    EXPECT_EQ(history(), (NAMES { "start", "*apple" }));
}

// Choosing a page that is already in the history moves the position to it. Nothing is added and
// nothing ahead is dropped, unlike when a new page is followed.
TEST_F(HTML_HELP_DIALOG_TEST, a_page_chosen_in_the_index_becomes_current_where_it_stands)
{
    help->open("start");
    help->follow("apple");
    help->send(four_char_code("hidx"));
    ASSERT_TRUE(help->child("htip")->is_visible());
    // The index is sorted by page name and also holds the page that cannot be parsed, since being
    // listed does not depend on being shown.
    EXPECT_EQ(rows("hirs"), (NAMES { "apple", "banana", "broken", "cherry", "start", "untitled" }));
    TABLE* index = help->table("hirs");
    EXPECT_EQ(get_selected_help_page(*index), STRING("apple")) << "the page on view is selected";
    // Rows count from 0, so row 4 of the list above is start. The selection must not be quiet, or
    // the dialog would not act on it.
    index->select_row(4, /*quiet=*/false);
    help->lay_out();
    EXPECT_EQ(history(), (NAMES { "*start", "apple" }));
    EXPECT_FALSE(help->disabled("hnxt"));
    EXPECT_EQ(get_selected_help_page(*index), STRING("start"));
}

// The history buttons bring back the scroll position a page was left at, while a choice in the
// index starts at the top, even for a page with a remembered position.
TEST_F(HTML_HELP_DIALOG_TEST, back_returns_to_where_a_page_was_scrolled_and_the_index_shows_the_top)
{
    help->open("start");
    help->box()->set_vertical_scroll_position(120);
    help->follow("apple");
    EXPECT_EQ(help->box()->get_vertical_scroll_position(), 0);
    help->press("hprv");
    EXPECT_EQ(history(), (NAMES { "*start", "apple" }));
    EXPECT_EQ(help->box()->get_vertical_scroll_position(), 120);

    help->send(four_char_code("hidx"));
    EXPECT_EQ(help->box()->get_vertical_scroll_position(), 120) << "a new layout keeps the place";
    help->table("hirs")->select_row(0, /*quiet=*/false);
    help->lay_out();
    EXPECT_EQ(history(), (NAMES { "start", "*apple" }));
    EXPECT_EQ(help->box()->get_vertical_scroll_position(), 0) << "a page chosen from a list shows from its top";
    // Apple was left at 0 the first time. Leaving it at 60 now has to replace that value, which
    // the forward step at the end proves.
    help->box()->set_vertical_scroll_position(60);
    help->press("hprv");
    EXPECT_EQ(help->box()->get_vertical_scroll_position(), 120);
    help->press("hnxt");
    EXPECT_EQ(help->box()->get_vertical_scroll_position(), 60);
}

// A keyword matches when it contains the text or the text contains it, without regard to case:
// "FRU" lies within "fruit", and "cherry pie" has "cherry" in it.
TEST_F(HTML_HELP_DIALOG_TEST, finds_pages_by_keywords_containing_the_text_or_contained_in_it)
{
    help->open("start");
    struct CASE {
        const char* text;
        NAMES pages;
        bool none_found;
    };
    const CASE cases[] = {
        { "fruit", { "apple", "banana" }, false },
        { "FRU", { "apple", "banana" }, false },
        { "tree", { "apple" }, false },
        { "cherry pie", { "cherry" }, false },
        { "contents", { "start" }, false },
        { "kiwi", {}, true },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.text);
        search_for(c.text);
        EXPECT_EQ(rows("hsrs"), c.pages);
        // The results panel opens for every search, with or without a hit; the child "hnsr" is
        // visible only when nothing was found.
        EXPECT_TRUE(help->child("htsp")->is_visible());
        EXPECT_EQ(help->child("hnsr")->is_visible(), c.none_found);
    }
    search_for("");
    EXPECT_EQ(rows("hsrs"), NAMES {}) << "an empty search clears the results";

    // Row 1 of the results is banana, after apple in row 0. It is not in the history yet, so it is
    // added after start instead of being moved to.
    search_for("fruit");
    help->table("hsrs")->select_row(1, /*quiet=*/false);
    help->lay_out();
    EXPECT_EQ(history(), (NAMES { "start", "*banana" }));
    const WIDGET* cell = help->table("hsrs")->get_cell_widget(0, 1);
    EXPECT_EQ(cell->get_property_value(four_char_code("text")).as_string(), STRING("Banana"));
    EXPECT_EQ(cell->get_property_value(four_char_code("hint")).as_string(), STRING("All about Banana"));
}

// The index and the results share one place, so opening either hides the other. Each has its own
// closing button, "hipc" for the index and "hspc" for the results.
TEST_F(HTML_HELP_DIALOG_TEST, opens_and_closes_the_index_and_the_results)
{
    help->open("start");
    EXPECT_FALSE(help->child("htip")->is_visible());
    help->send(four_char_code("hidx"));
    EXPECT_TRUE(help->child("htip")->is_visible());
    search_for("fruit");
    EXPECT_FALSE(help->child("htip")->is_visible()) << "the results take the index's place";
    EXPECT_TRUE(help->child("htsp")->is_visible());
    help->send(four_char_code("hidx"));
    EXPECT_TRUE(help->child("htip")->is_visible());
    EXPECT_FALSE(help->child("htsp")->is_visible());
    help->press("hipc");
    EXPECT_FALSE(help->child("htip")->is_visible());
    search_for("fruit");
    help->press("hspc");
    EXPECT_FALSE(help->child("htsp")->is_visible());
}

// The anchor is part of the name the history keeps, so "apple" and "apple#end" are two items
// although they show the same page under the same title.
TEST_F(HTML_HELP_DIALOG_TEST, keeps_a_page_with_an_anchor_as_an_item_of_its_own)
{
    help->open("apple");
    help->follow("apple#end");
    EXPECT_EQ(history(), (NAMES { "apple", "*apple#end" }));
    EXPECT_EQ(title(), STRING("Apple"));
    EXPECT_GT(help->box()->get_vertical_scroll_position(), 0);
}

// A page that fits the box has no lower place to scroll to: a link into its
// lower part shows it whole from its top, and the box has no bar to scroll
// it by, now or when it is chosen in the index.
TEST_F(HTML_HELP_DIALOG_TEST, a_link_into_a_page_that_fits_shows_it_from_its_top)
{
    write_page("short", "<html><head><title>Short</title></head><body>First line.<br>Second line.<br>"
                        "<a name=\"low\">Last line.</a></body></html>");
    register_data();
    help->open("start");
    // Starts from a scrolled box, so that a position left over from the page before would show up
    // as a value other than 0.
    help->box()->set_vertical_scroll_position(100);
    ASSERT_EQ(help->box()->get_vertical_scroll_position(), 100);
    // Compares where the page really stands with the top of the visible area. The scroll position
    // alone could read 0 while the page is placed too high.
    const auto page_top_in_sight = [this] {
        const WIDGET* page = help->box()->get_content();
        return page->rectangle().top == help->box()->get_mask()->rectangle().top;
    };
    // Apple comes between the two visits only to make the second one start from a page that needs
    // the scroll bar.
    for (const char* link : { "short#low", "apple", "short#low" }) {
        SCOPED_TRACE(link);
        help->follow(link);
        if (std::string(link) == "apple")
            continue;
        EXPECT_EQ(help->box()->get_vertical_scroll_position(), 0);
        EXPECT_FALSE(help->box()->get_vertical_bar()->is_visible());
        EXPECT_TRUE(page_top_in_sight());
        help->lay_out();
        EXPECT_TRUE(page_top_in_sight()) << "a later layout keeps the top in sight";
    }
}

// A page without a title shows the dialog's base title. That title stays "Help" while Cherry is on
// view, so it is still there for the next untitled page.
TEST_F(HTML_HELP_DIALOG_TEST, titles_itself_by_the_page_or_by_its_own_title)
{
    help->open("untitled");
    EXPECT_EQ(title(), STRING("Help"));
    help->follow("cherry");
    EXPECT_EQ(title(), STRING("Cherry"));
    EXPECT_EQ(help->dialog->get_base_title(), STRING("Help"));
}

TEST_F(HTML_HELP_DIALOG_TEST, a_page_that_fails_first_adds_nothing)
{
    // Has to exist before the page is opened, as the parse error is reported during open.
    REPORT_CAPTURE reports;
    help->open("broken");
    EXPECT_EQ(reports.boxes.size(), 1u);
    EXPECT_EQ(history(), NAMES {});
    // Reports a page left at 50 while the history is empty. There is no item to keep the value in,
    // and it must not turn up later as the position of apple, the first page that loads.
    help->send(four_char_code("URLC"), four_char_code("top "), TYPED_VALUE(int32_t(50)));
    help->follow("missing");
    help->follow("apple");
    EXPECT_EQ(history(), (NAMES { "*apple" }));
    EXPECT_EQ(help->dialog->get_history().get(0)->get_scroll_position(), 0);
}

TEST_F(HTML_HELP_DIALOG_TEST, ok_closes_it)
{
    help->open("start");
    ASSERT_NE(help->modal.top_sheet(), nullptr);
    help->press("ok  ");
    // The closed dialog may still be waiting to be deleted, so the pending widgets are cleared
    // before looking for a sheet.
    help->modal.screen.delete_pending_widgets();
    EXPECT_EQ(help->modal.top_sheet(), nullptr);
}

TEST_F(HTML_HELP_DIALOG_TEST, leaves_web_links_to_the_screen_client)
{
    help->open("start");
    // What stands above the root of the window's widgets.
    OFFERS log;
    // Stands in for the screen's client and logs the two events that the dialog should pass on.
    LOGGING_CONTAINER client("client", log);
    client.logged = { four_char_code("OURL"), four_char_code("GOTO") };
    help->modal.root.set_next_handler(&client);
    // Both events enter at the panel, where a link in a page would send them, and have to travel
    // up through the whole dialog.
    EVENT web(four_char_code("OURL"), four_char_code("url "), TYPED_VALUE("https://example.org/"), 0);
    help->panel()->handle_event(web);
    EVENT screen(four_char_code("GOTO"), four_char_code("scid"), TYPED_VALUE(int32_t(3)), 0);
    help->panel()->handle_event(screen);
    // The client is a local that ends with this test while the root lives on in the fixture, so
    // the pointer to it has to be cleared.
    help->modal.root.set_next_handler(nullptr);
    EXPECT_EQ(log, (OFFERS { "client:OURL", "client:GOTO" }));
    EXPECT_EQ(history(), (NAMES { "*start" }));
}

TEST_F(HTML_HELP_DIALOG_TEST, a_choice_that_loads_nothing_leaves_the_history_as_it_was)
{
    help->open("start");
    help->box()->set_vertical_scroll_position(90);
    help->follow("apple");
    help->send(four_char_code("hidx"));
    TABLE* index = help->table("hirs");
    // Apple is row 0 and already selected as the page on view, so selecting it again clears the
    // selection and loads nothing. If that counted as leaving a page, the 90 kept for start could
    // be lost.
    index->select_row(0, /*quiet=*/false);
    help->lay_out();
    EXPECT_EQ(get_selected_help_page(*index), STRING()) << "a click on the page on view unselects it";
    help->press("hprv");
    EXPECT_EQ(help->box()->get_vertical_scroll_position(), 90) << "back still returns to where the page was";
}
