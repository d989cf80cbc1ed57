/*
 * Checks the panel that shows one help page inside a scrolling box, and the index that lists the
 * pages in a table. A page name goes in through the property "valu"; the layout that follows sizes
 * the page and settles the scroll position. On the way the panel sends its root "URLC" for the
 * page being left and "URLU" for a page now shown, and the fixture keeps both the order of these
 * events and their contents. The index tests fill a table of their own and read its cells and row
 * properties.
 */
#include "ui/help/html_panel.h"

#include "tqos/properties/event.h"
#include "ui/attachments/fit_children_attachment.h"
#include "ui/controls/scrolling_box.h"
#include "ui/controls/table.h"
#include "ui/help/html_index_panel.h"
#include "ui/help/tests/help_test_support.h"
#include "ui/help/wrappable_glyph.h"
#include "ui/help/wrappable_glyph_container.h"
#include "ui/tests/toolkit_test_support.h"

#include <string>
#include <vector>

namespace {

// Thirty short lines, with an anchor "middle" before the twentieth.
std::string long_body()
{
    std::string body;
    for (int32_t line = 1; line <= 30; ++line) {
        if (line == 20)
            body += "<a name=\"middle\"></a>";
        body += "Line " + std::to_string(line) + "<br>";
    }
    return body;
}

// A panel in a scrolling box 100 pixels high, over a current screen; the
// root logs what the panel reports.
class HTML_PANEL_TEST : public HELP_TEST {
protected:
    // Builds the tree from the outside in, with the root holding the box and the box the panel,
    // and sends the init event only when all of it is in place.
    HTML_PANEL_TEST()
    {
        write_page("first", "<html><head><title>First</title></head><body>" + long_body() + "</body></html>");
        // This page has two anchors called "middle": its own near the top and the one inside the
        // long body. The first one counts.
        write_page("second", "<body>Second page<br><br><br><a name=\"middle\">here</a><br>" + long_body() + "</body>");
        // The value without quotes stands on the third line, with "\r\n" as the line end, so a
        // reader that counted both characters would report a wrong line.
        write_page("broken", "<body>\r\n<p>fine</p>\r\n<img src=x>\r\n</body>");
        write_page("bodiless", "<html>no body</html>");
        register_data();

        set_current_screen(&screen);
        root.set_rectangle(RECTANGLE(0, 0, 400, 300));
        box = new SCROLLING_BOX;
        box->set_rectangle(RECTANGLE(10, 10, 300, 100));
        root.add_child(box, false, -1);
        panel = new HTML_PANEL;
        // Makes the panel grow to the height of its page; without that the box would have nothing
        // to scroll.
        FIT_CHILDREN_ATTACHMENT* fit = new FIT_CHILDREN_ATTACHMENT;
        fit->set_property(four_char_code("algn"), TYPED_VALUE("vertical,extend"));
        fit->set_property(four_char_code("offs"), TYPED_VALUE(int32_t(5)));
        panel->add_attachment(fit, /*before=*/false);
        box->add_child(panel, false, -1);
        root.logged = { four_char_code("URLC"), four_char_code("URLU") };
        // Turns each report into one line of text, "first" or "first top 40", so that a test can
        // compare the whole sequence at once. The position is added only when the event carries
        // one.
        root.on_message = [this](uint32_t id, EVENT& event) {
            if (id != four_char_code("URLC") && id != four_char_code("URLU"))
                return;
            STRING line = event.get(four_char_code("url ")).as_string();
            if (const TYPED_VALUE* top = event.find(four_char_code("top "))) {
                line += " top ";
                line += STRING(top->as_long());
            }
            reported.push_back(line);
        };
        root.send_init();
    }
    ~HTML_PANEL_TEST() override
    {
        // The children go first, then the widgets waiting on the screen, and the current screen is
        // cleared last, while the screen member still exists.
        root.remove_all_children(true);
        screen.delete_pending_widgets();
        set_current_screen(nullptr);
    }

    // Setting the property loads the page, but the scroll position only holds after a layout, so
    // the two are done together.
    void load(const char* name)
    {
        panel->set_property(four_char_code("valu"), TYPED_VALUE(name));
        lay_out();
    }
    // A sizing pass, then the placing pass that positions the page.
    void lay_out()
    {
        root.relayout();
        EVENT layout(four_char_code("layo"), EVENT::BROADCAST);
        // Limits the broadcast to visible widgets.
        layout.set(EVENT::CODE_MASK, TYPED_VALUE(uint32_t(WIDGET::VISIBLE)));
        root.handle_event(layout);
    }
    int32_t scrolled() const { return box->get_vertical_scroll_position(); }
    // How far the anchor's glyph stands below the page's first glyph.
    int32_t anchor_offset(const char* anchor) const
    {
        const WRAPPABLE_GLYPH_CONTAINER* page = panel->get_page_container();
        // The map gives the number of a glyph, not a place, so the glyph's position has to be
        // looked up and a layout must have run before. An anchor that is not in the map throws
        // here and fails the test.
        const int32_t index = panel->get_anchor_map().at(STRING(anchor));
        return page->find_positioned_glyph(index)->rectangle.top - page->find_positioned_glyph(0)->rectangle.top;
    }

    // The screen and the root keep a reference to this log, so it has to be declared before them.
    OFFERS log;
    LOGGING<SCREEN> screen { "screen", log };
    LOGGING_CONTAINER root { "root", log };
    SCROLLING_BOX* box = nullptr;
    HTML_PANEL* panel = nullptr;
    std::vector<STRING> reported;
};

using REPORTED = std::vector<STRING>;

} // namespace

TEST_F(HTML_PANEL_TEST, shows_a_page_and_reports_it)
{
    load("first");
    ASSERT_NE(panel->get_page_container(), nullptr);
    EXPECT_EQ(panel->get_current_page(), STRING("first"));
    EXPECT_EQ(reported, (REPORTED { STRING("first") }));
    EXPECT_EQ(log, (OFFERS { "root:URLU" }));
    // Thirty lines need more than 300 pixels, three times the height of the box, which leaves room
    // for the scroll positions used in the other tests.
    EXPECT_GT(panel->rectangle().height, 300) << "the panel is as high as its page";
    // The page keeps four pixels of space to the edge of its panel.
    EXPECT_EQ(panel->get_page_container()->rectangle().top, panel->rectangle().top + 4);
}

// Loading the same name again counts as leaving the page and coming back: it is reported left at
// 40, then shown again, and the box returns to 0.
TEST_F(HTML_PANEL_TEST, loading_the_page_shown_leaves_it_and_shows_it_again_from_the_top)
{
    load("first");
    box->set_vertical_scroll_position(40);
    ASSERT_EQ(scrolled(), 40);
    load("first");
    EXPECT_EQ(reported, (REPORTED { STRING("first"), STRING("first top 40"), STRING("first") }));
    EXPECT_EQ(log, (OFFERS { "root:URLU", "root:URLC", "root:URLU" }));
    EXPECT_EQ(scrolled(), 0);
}

TEST_F(HTML_PANEL_TEST, scrolls_to_the_anchor_at_every_layout)
{
    load("first#middle");
    const int32_t anchor = anchor_offset("middle");
    EXPECT_GT(anchor, 100);
    EXPECT_EQ(scrolled(), anchor);
    // Scrolling away by hand does not last, because the anchor stays in force and the next layout
    // goes back to it.
    box->set_vertical_scroll_position(0);
    lay_out();
    EXPECT_EQ(scrolled(), anchor);

    load("#middle");
    EXPECT_EQ(panel->get_current_page(), STRING("first#middle")) << "an anchor alone is a place in the page shown";
    EXPECT_EQ(scrolled(), anchor);

    load("first#nowhere");
    EXPECT_EQ(scrolled(), 0) << "an anchor the page lacks shows the top";
}

// Both pages have an anchor "middle" at different glyphs. If the first page's entry stayed in the
// map, the second page would scroll to the wrong place.
TEST_F(HTML_PANEL_TEST, keeps_the_anchors_of_the_page_shown_only)
{
    load("first#middle");
    const int32_t in_first = panel->get_anchor_map().at(STRING("middle"));
    load("second#middle");
    EXPECT_NE(panel->get_anchor_map().at(STRING("middle")), in_first);
    EXPECT_EQ(scrolled(), anchor_offset("middle"));
    EXPECT_LT(anchor_offset("middle"), 100) << "the second page's own anchor, near its top";
}

// A positive value is applied at the next layout. Zero and negative values mean no position to
// restore, so the 55 set by hand survives both.
TEST_F(HTML_PANEL_TEST, restores_a_position_set_through_top)
{
    load("first");
    panel->set_property(four_char_code("top "), TYPED_VALUE(int32_t(30)));
    lay_out();
    EXPECT_EQ(scrolled(), 30);
    box->set_vertical_scroll_position(55);
    panel->set_property(four_char_code("top "), TYPED_VALUE(int32_t(0)));
    lay_out();
    EXPECT_EQ(scrolled(), 55) << "0 leaves the box where it is";
    panel->set_property(four_char_code("top "), TYPED_VALUE(int32_t(-3)));
    lay_out();
    EXPECT_EQ(scrolled(), 55);
}

// The page on view is reported as left before the new one turns out to be missing, so the log ends
// with "URLC" although the old page is still there. Loading it again sends a fresh "URLU".
TEST_F(HTML_PANEL_TEST, keeps_the_view_when_a_page_is_missing)
{
    load("first");
    WRAPPABLE_GLYPH_CONTAINER* shown = panel->get_page_container();
    load("nosuch");
    EXPECT_EQ(panel->get_page_container(), shown);
    EXPECT_EQ(panel->get_current_page(), STRING("first")) << "only a page shown is current";
    EXPECT_EQ(log, (OFFERS { "root:URLU", "root:URLC" }));
    load("first");
    EXPECT_EQ(reported.back(), STRING("first"));
}

TEST_F(HTML_PANEL_TEST, reports_a_page_it_cannot_read_with_its_line)
{
    // Catches the report boxes, so that the test can read their title and text.
    REPORT_CAPTURE reports;
    load("first");
    WRAPPABLE_GLYPH_CONTAINER* shown = panel->get_page_container();
    load("broken");
    ASSERT_EQ(reports.boxes.size(), 1u);
    EXPECT_EQ(reports.boxes[0].title, u"HTML Parser Error");
    EXPECT_EQ(reports.boxes[0].text, u"Error occurred on line 3\n\nValue has no open quote");
    EXPECT_EQ(panel->get_page_container(), shown);
    EXPECT_EQ(panel->get_current_page(), STRING("first"));
}

// "URLC" tells of a page that was on view, so two failed loads in an empty panel send nothing, and
// the first good page sends a single "URLU".
TEST_F(HTML_PANEL_TEST, reports_nothing_before_a_page_was_shown)
{
    REPORT_CAPTURE reports;
    load("broken");
    load("nosuch");
    EXPECT_TRUE(log.empty()) << "no page was left, so no 'URLC'";
    load("first");
    EXPECT_EQ(log, (OFFERS { "root:URLU" }));
}

// A page without a body is no error: it parses and yields no container. The old page is therefore
// removed, not kept as it is for a missing or broken page, and no "URLU" follows.
TEST_F(HTML_PANEL_TEST, empties_itself_for_a_page_without_a_body)
{
    load("first");
    load("bodiless");
    EXPECT_EQ(panel->get_page_container(), nullptr);
    EXPECT_EQ(panel->child_count(), 0);
    EXPECT_EQ(log, (OFFERS { "root:URLU", "root:URLC" }));
}

// A link event without an address is left unhandled, while one with a page name is handled and the
// page is current at once, before any layout.
TEST_F(HTML_PANEL_TEST, follows_a_link_from_its_page)
{
    EVENT empty(four_char_code("IURL"), four_char_code("url "), TYPED_VALUE(""), 0);
    EXPECT_FALSE(panel->handle_message(four_char_code("IURL"), empty));
    EVENT link(four_char_code("IURL"), four_char_code("url "), TYPED_VALUE("second"), 0);
    EXPECT_TRUE(panel->handle_message(four_char_code("IURL"), link));
    EXPECT_EQ(panel->get_current_page(), STRING("second"));
}

// [SECTION] The index

namespace {

// Gives the index panel a table with the id "hirs", the one the dialog's index uses too, and reads
// the rows back as text.
class HTML_INDEX_TEST : public HELP_TEST {
protected:
    HTML_INDEX_TEST()
    {
        index.set_rectangle(RECTANGLE(0, 0, 200, 300));
        table = new TABLE;
        table->set_id(four_char_code("hirs"));
        table->set_property(four_char_code("layo"), TYPED_VALUE("-1"));
        index.add_child(table, false, -1);
    }
    // Returns one property of a row's cell. A row without a cell gives "(none)", so a missing row
    // fails the comparison instead of ending the run.
    std::string row_text(int32_t row, const char* code) const
    {
        const WIDGET* cell = table->get_cell_widget(0, row);
        const STRING text = cell ? cell->get_property_value(code_of(code)).as_string() : STRING("(none)");
        return std::string(text.view().begin(), text.view().end());
    }

    HTML_INDEX_PANEL index;
    TABLE* table = nullptr;
};

} // namespace

// Beta has no title and gamma no description, and each follows a page that has one, so a value
// carried over from the page before would show. The text file in the same folder must not become a
// row.
TEST_F(HTML_INDEX_TEST, lists_every_page_by_its_title_and_an_untitled_one_by_its_name)
{
    write_page("Alpha", "<head><title>The alpha page</title><meta name=\"description\" content=\"About alpha\"/></head>");
    write_page("beta", "<head><meta name=\"description\" content=\"No title here\"/></head>");
    write_page("gamma", "<title>Gamma</title>");
    write_text("help/english/notes.txt", "not a page");
    register_data();
    // The init event alone fills the table; the direct call further down checks that a second
    // filling replaces the rows and does not add three more.
    EVENT init(four_char_code("init"), EVENT::BROADCAST);
    index.handle_event(init);
    ASSERT_EQ(table->get_row_count() - table->get_first_data_row(), 3);
    EXPECT_EQ(row_text(0, "text"), "The alpha page");
    EXPECT_EQ(row_text(0, "hint"), "About alpha");
    EXPECT_EQ(row_text(0, "url "), "Alpha");
    EXPECT_EQ(row_text(1, "text"), "beta") << "not the title of the page before it";
    EXPECT_EQ(row_text(1, "hint"), "No title here");
    EXPECT_EQ(row_text(2, "text"), "Gamma");
    EXPECT_EQ(row_text(2, "hint"), "");
    for (int32_t row = 0; row < 3; ++row) {
        // Each row keeps its own number, from 0, in the property "id  ".
        TYPED_VALUE id;
        ASSERT_TRUE(table->get_row_property(row, four_char_code("id  "), id));
        EXPECT_EQ(id.as_long(), row);
    }

    index.fill_index();
    EXPECT_EQ(table->get_row_count() - table->get_first_data_row(), 3) << "filled again from the first row";
}

// The only page lies outside the help folder, so the index stays empty and the call simply
// returns.
TEST_F(HTML_INDEX_TEST, lists_nothing_without_a_language_folder)
{
    write_text("elsewhere/page.htm", "<title>Not help</title>");
    register_data();
    index.fill_index();
    EXPECT_EQ(table->get_row_count() - table->get_first_data_row(), 0);
}
