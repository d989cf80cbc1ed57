// The print manager's column table, its HTML and text pages (checked
// against bytes written out here by hand) and the printer's PDF pages.

#include "tqos/platform/files.h"
#include "tqos/platform/utf8.h"
#include "tqos/properties/symbol.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/file_name.h"
#include "tqos/system/folder.h"
#include "tqos/system/image_base.h"
#include "tqos/tests/scoped_environment.h"
#include "tqos/tests/test_support.h"
#include "ui/printing/page_printing.h"
#include "ui/printing/print_manager.h"
#include "ui/tests/skin_test_support.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using TEXTS = std::vector<const char*>;

// A null text becomes a null entry, not an empty string, so the list can tell a cell without text
// from an empty one.
void fill_list(DEL_ARRAY<STRING*, int32_t>& list, const TEXTS& texts)
{
    list.clear(true, true);
    for (const char* text : texts)
        list.add(text ? new STRING(text) : nullptr);
}

// Leaving weights out passes a null list to begin_table, which is different from passing a list
// with no entries: the length of a list that is given has to match the headings.
bool begin(PRINT_MANAGER& manager, const TEXTS& headings, const std::vector<char>* weights = nullptr)
{
    DEL_ARRAY<STRING*, int32_t> list;
    fill_list(list, headings);
    if (!weights)
        return manager.begin_table(list, nullptr);
    ARRAY<char, int32_t> weight_list;
    for (char weight : *weights)
        weight_list.add(weight);
    return manager.begin_table(list, &weight_list);
}

// Puts the texts into one column on consecutive rows from start_row. Row 0 holds the heading, so
// the data starts at row 1.
bool add(PRINT_MANAGER& manager, int32_t start_row, int32_t column, const TEXTS& texts)
{
    DEL_ARRAY<STRING*, int32_t> list;
    fill_list(list, texts);
    return manager.add_to_column(start_row, column, list);
}

// The widths are set by compute_column_widths, so call that first.
std::vector<int32_t> widths_of(const PRINT_MANAGER& manager)
{
    std::vector<int32_t> widths;
    for (int32_t c = 0; c < manager.get_column_count(); ++c)
        widths.push_back(manager.get_column(c)->width);
    return widths;
}

// The file form of a text page: the byte-order mark, then each unit
// little-endian.
std::string utf16_file(const std::u16string& text)
{
    std::string bytes("\xFF\xFE", 2);
    // The low byte comes first: 'A', 0x0041, becomes the bytes 41 00.
    for (char16_t unit : text) {
        bytes += char(unit & 0xFF);
        bytes += char(unit >> 8);
    }
    return bytes;
}

std::u16string spaces(size_t n)
{
    return std::u16string(n, u' ');
}

std::u16string dashes(size_t n)
{
    return std::u16string(n, u'-');
}

// Each line is followed by '|', the last one too, so an empty line shows as a bare '|': "Squad|||"
// is the line "Squad" and two empty lines. The table rows contain '|' of their own, so the result
// is for comparing, not for splitting again.
std::u16string print_lines_of(const PRINT_MANAGER& manager)
{
    std::u16string all;
    for (int32_t i = 0; i < manager.get_print_lines().get_count(); ++i) {
        all += manager.get_print_lines().element(i)->view();
        all += u'|';
    }
    return all;
}

} // namespace

// A share is 76 x weight / the sum of the weights, rounded down: three equal columns get 25, and
// weights 1 and 3 get 19 and 57. A cell or heading of n characters needs n + 1, so 30 characters
// widen their column to 31. The other columns do not shrink to make up for it, and the total may
// pass 76.
TEST(PRINT_MANAGER_COLUMNS, widths_come_from_weights_on_a_line_of_76_and_widen_for_long_cells)
{
    struct CASE {
        const char* name;
        TEXTS headings;
        std::vector<char> weights;
        // Tells a missing weight list from a given one, since an empty vector alone could mean
        // either.
        bool with_weights;
        int32_t long_cell_column; // -1 for none
        size_t long_cell_length;
        std::vector<int32_t> widths;
    };
    const CASE cases[] = {
        { "three of weight 1", { "a", "b", "c" }, { 1, 1, 1 }, true, -1, 0, { 25, 25, 25 } },
        { "weights 1 and 3", { "a", "b" }, { 1, 3 }, true, -1, 0, { 19, 57 } },
        { "no weights count as 1", { "a", "b", "c", "d" }, {}, false, -1, 0, { 19, 19, 19, 19 } },
        { "weight 0 and -1 count as 1", { "a", "b" }, { 0, -1 }, true, -1, 0, { 38, 38 } },
        { "a 30-character cell", { "a", "b", "c" }, { 1, 1, 1 }, true, 1, 30, { 25, 31, 25 } },
        { "a heading longer than its share", { "a", "b", "c" }, { 1, 1, 1 }, true, 0, 26, { 27, 25, 25 } },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        PRINT_MANAGER manager;
        ASSERT_TRUE(begin(manager, c.headings, c.with_weights ? &c.weights : nullptr));
        if (c.long_cell_column >= 0) {
            // Must outlive the call below, which is handed a pointer into it.
            const std::string text(c.long_cell_length, 'x');
            ASSERT_TRUE(add(manager, 1, c.long_cell_column, { text.c_str() }));
        }
        // Runs after the cells are in, because their lengths decide the widths.
        ASSERT_TRUE(manager.compute_column_widths());
        EXPECT_EQ(widths_of(manager), c.widths);
    }
}

// A failed begin_table still leaves the table active, but with no columns. Adding to column 0 is
// then out of range, and there are no widths to compute.
TEST(PRINT_MANAGER_COLUMNS, a_weight_list_of_the_wrong_length_leaves_no_columns)
{
    PRINT_MANAGER manager;
    const std::vector<char> weights = { 1 };
    EXPECT_FALSE(begin(manager, { "a", "b" }, &weights));
    EXPECT_TRUE(manager.is_table_active());
    EXPECT_EQ(manager.get_column_count(), 0);
    EXPECT_FALSE(add(manager, 1, 0, { "x" }));
    EXPECT_FALSE(manager.compute_column_widths());
}

// With two columns, index 2 is the first one past the end. A count of 1 in both columns afterwards
// means only the headings are there, so a refused call has added nothing anywhere.
TEST(PRINT_MANAGER_COLUMNS, add_to_column_refuses_columns_and_rows_out_of_range)
{
    struct CASE {
        int32_t start_row;
        int32_t column;
    };
    for (const CASE c : { CASE { 1, 2 }, CASE { 1, -1 }, CASE { -1, 0 }, CASE { 1, 99 } }) {
        SCOPED_TRACE(testing::Message() << "row " << c.start_row << " column " << c.column);
        PRINT_MANAGER manager;
        ASSERT_TRUE(begin(manager, { "a", "b" }));
        EXPECT_FALSE(add(manager, c.start_row, c.column, { "x" }));
        EXPECT_EQ(manager.get_column(0)->cells.get_count(), 1);
        EXPECT_EQ(manager.get_column(1)->cells.get_count(), 1);
    }
    // Before a table is begun there is no column to add to, so even column 0 is refused.
    PRINT_MANAGER without_table;
    EXPECT_FALSE(add(without_table, 1, 0, { "x" }));
}

// Writing over filled rows is allowed: the call returns true and the new text wins, with one
// warning for each row. The row numbers in the warnings count the heading as row 0, so the first
// data row is reported as row 1.
TEST(PRINT_MANAGER_COLUMNS, duplicate_rows_warn_with_the_row_and_the_old_text_and_keep_the_new)
{
    PRINT_MANAGER manager;
    ASSERT_TRUE(begin(manager, { "a" }));
    ASSERT_TRUE(add(manager, 1, 0, { "one", "two", "three" }));
    REPORT_CAPTURE reports;
    ASSERT_TRUE(add(manager, 1, 0, { "uno", "dos", "tres" }));
    ASSERT_EQ(reports.boxes.size(), 3u);
    EXPECT_EQ(reports.boxes[0].title, u"Warning");
    EXPECT_EQ(reports.boxes[0].text,
        u"PRINT_MANAGER::add_to_column - Adding duplicate entry to row 1, existing data was one ");
    EXPECT_EQ(reports.boxes[2].text,
        u"PRINT_MANAGER::add_to_column - Adding duplicate entry to row 3, existing data was three ");
    EXPECT_EQ(*manager.get_column(0)->cells.element(2), STRING("dos"));
}

TEST(PRINT_MANAGER_COLUMNS, a_quarter_of_a_million_rows_are_kept_whole)
{
    PRINT_MANAGER manager;
    ASSERT_TRUE(begin(manager, { "number" }));
    constexpr int32_t ROWS = 250000;
    DEL_ARRAY<STRING*, int32_t> values;
    // One allocation for the whole list: adding one at a time reallocates
    // each time.
    values.set(nullptr, ROWS - 1);
    for (int32_t i = 0; i < ROWS; ++i)
        values.set(new STRING(i), i);
    ASSERT_TRUE(manager.add_to_column(1, 0, values));
    // One more than the values added, for the heading in row 0.
    ASSERT_EQ(manager.get_column(0)->cells.get_count(), ROWS + 1);
    // The values count from 0 but sit from row 1 on, so the last row, ROWS, holds the number ROWS
    // - 1.
    EXPECT_EQ(*manager.get_column(0)->cells.element(ROWS), STRING(ROWS - 1));
}

// The folder does not exist, and that does no harm here: the lines are only gathered, and the job
// is not ended, which is when its file would be written.
TEST(PRINT_MANAGER_PRINTER, rows_are_padded_to_their_columns_with_a_rule_under_each)
{
    PRINT_MANAGER manager;
    manager.begin_printer_job(FOLDER(STRING("/nonexistent/")), FILE_NAME("x"), STRING("Squad"));
    ASSERT_TRUE(begin(manager, { "Name", "Age" }, nullptr));
    ASSERT_TRUE(add(manager, 1, 0, { "Ann" }));
    ASSERT_TRUE(add(manager, 2, 1, { "30" }));
    ASSERT_TRUE(manager.add_table_to_print_lines(TYPED_VALUE(STRING("Players"))));
    // Widths 38 and 38; row 1 has no age and row 2 no name.
    const std::u16string rule = u"| " + dashes(38 + 38 + 2) + u"| ";
    // A cell is "| " and its text padded to the column's width: "Name" takes 34 spaces to reach
    // 38. A row without a cell gets 38 spaces, so the columns stay in line. The rule has 38 + 38
    // dashes and 2 more in place of the "| " between the columns. The title is followed by two
    // empty lines, and so is the table.
    const std::u16string expected = u"Squad|||Players|"
        u"| Name" + spaces(34) + u"| Age" + spaces(35) + u"| |" + rule + u"|"
        u"| Ann" + spaces(35) + u"| " + spaces(38) + u"| |" + rule + u"|"
        u"| " + spaces(38) + u"| 30" + spaces(36) + u"| |" + rule + u"|"
        u"||";
    EXPECT_EQ(print_lines_of(manager), expected);
    // 76 characters wide.
    EXPECT_TRUE(manager.is_landscape());
}

TEST(PRINT_MANAGER_PRINTER, a_table_of_72_characters_turns_to_landscape_and_the_next_job_starts_in_portrait)
{
    // Eleven columns of weight 1 are 6 wide each (66); a cell of n
    // characters widens its column to n + 1.
    struct CASE {
        const char* cell;
        bool landscape;
    };
    // Ten characters make one column 11 wide: 66 - 6 + 11 = 71, still portrait. Eleven characters
    // make it 12, and 72 turns the page.
    for (const CASE c : { CASE { "0123456789", false }, CASE { "0123456789a", true } }) {
        SCOPED_TRACE(c.cell);
        PRINT_MANAGER manager;
        manager.begin_printer_job(FOLDER(STRING("/nonexistent/")), FILE_NAME("x"), STRING("t"));
        ASSERT_TRUE(begin(manager, { "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k" }));
        ASSERT_TRUE(add(manager, 1, 0, { c.cell }));
        ASSERT_TRUE(manager.add_table_to_print_lines(TYPED_VALUE(STRING("t"))));
        EXPECT_EQ(manager.is_landscape(), c.landscape);
        // The same manager is used again, so the landscape setting of the job before has to be
        // cleared by starting a new one.
        manager.begin_printer_job(FOLDER(STRING("/nonexistent/")), FILE_NAME("x"), STRING("t"));
        EXPECT_FALSE(manager.is_landscape());
    }
}

class PRINT_MANAGER_PAGES : public testing::Test {
protected:
    // Reads the file called "page" with the given extension, so a test that uses this must give
    // its page that name, and must end the page first: the file is put in place only then.
    std::string page_bytes(const char* extension) const { return read_whole_file(temporary.file(std::string("page") + extension)); }

    // Declared before folder, whose initial value is built from this path; members are initialised
    // in the order they are declared.
    TEMPORARY_FOLDER temporary;
    FOLDER folder { STRING((temporary.path + "/").c_str()) };
};

// The same table is written twice, so writing it must not use up its cells. The second time the
// caption is empty and a line break takes its place.
TEST_F(PRINT_MANAGER_PAGES, an_html_page_matches_its_bytes_with_cells_and_titles_escaped)
{
    PRINT_MANAGER manager;
    ASSERT_TRUE(manager.begin_html_page(folder, FILE_NAME("page"), STRING("Fish & \"Chips\"")));
    ASSERT_TRUE(begin(manager, { "Name", "Club" }));
    ASSERT_TRUE(add(manager, 1, 0, { "<b>Ann</b>" }));
    ASSERT_TRUE(add(manager, 1, 1, { "" }));
    ASSERT_TRUE(manager.write_html_table(TYPED_VALUE(STRING("A<B"))));
    ASSERT_TRUE(manager.write_html_table(TYPED_VALUE(STRING())));
    ASSERT_TRUE(manager.end_html_page());

    // The address is taken from the manager, so the expected page follows it if it changes. The
    // text shown for the link is the address without its scheme.
    const STRING link = PRINT_MANAGER::footer_link();
    std::u16string shown(link.view());
    shown.erase(0, shown.find(u"://") + 3);
    // A cell's line carries a "\n" of its own before the usual "\r\n", so both must stay in the
    // expected text. The empty cell still gets its pair of tags.
    const std::u16string table = u"<p>\r\n"
                                 u"<table bordercolor=\"#000000\" width=\"90%\" align=\"center\">\r\n"
                                 u"<tr bgcolor=\"#EEEEEE\">\r\n"
                                 u"\t<td>Name</td>\n\r\n"
                                 u"\t<td>Club</td>\n\r\n"
                                 u"</tr>\r\n"
                                 u"<tr bgcolor=\"#EEEEEE\">\r\n"
                                 u"\t<td>&lt;b&gt;Ann&lt;/b&gt;</td>\n\r\n"
                                 u"\t<td></td>\n\r\n"
                                 u"</tr>\r\n"
                                 u"</table>\r\n"
                                 u"<p>\r\n";
    const std::u16string expected = u"<html>\r\n<head>\r\n<title>Fish &amp; &quot;Chips&quot;</title> \r\n"
                                    u"<style type =\"text/css\">\r\n<!--\r\nbody,td,th {\r\n"
                                    u"font-family: sans-serif;\r\nfont-size: 12px;\r\n}\r\ntd {\r\n"
                                    u"padding: 2px;\r\nborder-style: solid;\r\nborder-width: 1px\r\n}\r\n-->\r\n"
                                    u"</style>\r\n</head>\r\n<body>\r\n"
                                    u"<center><B>A&lt;B</center></B>\r\n"
        + table + u"<center><B><br/>\n</center></B>\r\n" + table + u"<p align=\"center\">\r\n<a HREF=\""
        + std::u16string(link.view()) + u"\">" + shown + u"</a></p>\r\n</body>\r\n</html>\r\n";
    // Compares whole files as bytes, so the byte-order mark and the line ends count too.
    EXPECT_EQ(page_bytes(".html"), utf16_file(expected));
    EXPECT_NE(link.view().find(u"https://"), std::u16string_view::npos);
    // Ending the page closes it, so a later table has nowhere to go and is refused, though the
    // columns are still there.
    EXPECT_FALSE(manager.write_html_table(TYPED_VALUE(STRING("after the end"))));
}

TEST_F(PRINT_MANAGER_PAGES, a_text_page_matches_its_bytes)
{
    PRINT_MANAGER manager;
    ASSERT_TRUE(manager.begin_text_page(folder, FILE_NAME("page"), STRING("Report")));
    ASSERT_TRUE(begin(manager, { "Name", "Age" }, nullptr));
    ASSERT_TRUE(add(manager, 1, 0, { "Ann" }));
    ASSERT_TRUE(manager.write_text_table(TYPED_VALUE(STRING())));
    ASSERT_TRUE(manager.end_text_page());
    // 78 dashes are the two widths of 38 and 2 for the "| " between them, as in the printer's
    // lines, with a line end added.
    const std::u16string rule = u"| " + dashes(78) + u"| \r\n";
    const std::u16string expected = u"Report\r\n"
                                    u"\n\r\n\n\r\n\n\r\n"
                                    u"| Name" + spaces(34) + u"| Age" + spaces(35) + u"| \r\n" + rule +
        u"| Ann" + spaces(35) + u"| " + spaces(38) + u"| \r\n" + rule + u"\r\n";
    EXPECT_EQ(page_bytes(".txt"), utf16_file(expected));
}

// The failure is kept, naming the file and the system's reason, for the
// print command to tell; the manager itself shows nothing. A folder that
// could not be listed while the file was looked for in it is what failed:
// it alone is named, as the load and the save name it.
TEST_F(PRINT_MANAGER_PAGES, a_page_that_cannot_be_written_is_reported_by_name_and_reason_and_writes_nothing)
{
    // Sets up the obstacles: a plain file where a path needs a folder, a folder with the very name
    // the page would get, and an ordinary empty folder whose listing is made to fail further down.
    std::ofstream(temporary.file("taken")) << "x";
    std::filesystem::create_directories(temporary.file("squad.html"));
    std::filesystem::create_directories(temporary.file("Locked"));
    struct CASE {
        const char* what;
        // Ends with a slash, because the file's name is joined straight onto it below.
        std::string folder;
        const char* name;
        std::u16string failure;
        // The folder whose listing fails, by its name.
        const char* unlisted = nullptr;
    };
    const CASE cases[] = {
        { "a missing folder", temporary.path + "/missing/", "lost",
            u"The file lost.html could not be written: no such file or folder." },
        { "a file where the folder should be", temporary.path + "/taken/", "lost",
            u"The file lost.html could not be written: a file stands where a folder should be." },
        { "a folder of the file's name", temporary.path + "/", "squad",
            u"The file squad.html could not be written: a folder of that name is in the way." },
        { "a folder that cannot be listed", temporary.path + "/Locked/", "squad",
            u"The folder " + utf8_to_utf16(temporary.path)
                + u"/Locked could not be listed: the device reported an input or output error.",
            "Locked" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        PRINT_MANAGER manager;
        REPORT_CAPTURE reports;
        FOLDER refused(STRING(c.folder.c_str()));
        // The fault is set outside the manager and matched by the folder's name, so it stays in
        // force until it is set again, whatever happens to the manager.
        if (c.unlisted)
            set_platform_file_fault(c.unlisted, PLATFORM_FILE_FAULT::LIST, EIO);
        // An HTML page that cannot be written fails at its beginning, so the caller learns of it
        // before any table is built.
        EXPECT_FALSE(manager.begin_html_page(refused, FILE_NAME(c.name), STRING("t")));
        EXPECT_EQ(manager.get_failure().to_u16string(), c.failure);
        // Building a table does not depend on an open page, so this succeeds. The writes and the
        // end that follow are refused for want of a page.
        ASSERT_TRUE(begin(manager, { "a" }));
        EXPECT_FALSE(manager.write_html_table(TYPED_VALUE(STRING("t"))));
        EXPECT_FALSE(manager.write_text_table(TYPED_VALUE(STRING("t"))));
        EXPECT_FALSE(manager.end_html_page());
        // Cleared before the checks on the disk and before the next job, which has to be able to
        // list its folder.
        set_platform_file_fault("", PLATFORM_FILE_FAULT::OPEN, 0);
        // The refused calls in between must not replace the first reason with one of their own.
        EXPECT_EQ(manager.get_failure().to_u16string(), c.failure) << "kept to the end of the job";
        // Asks for a regular file rather than for the name alone, because in the "squad" case a
        // folder of that name is there and is meant to stay.
        EXPECT_FALSE(std::filesystem::is_regular_file(c.folder + c.name + ".html"));
        // Only this case has a folder that exists and starts out empty; is_empty throws for a path
        // that is not there.
        if (c.unlisted) {
            EXPECT_TRUE(std::filesystem::is_empty(c.folder)) << "nothing made beside it";
        }
        EXPECT_TRUE(reports.boxes.empty());

        // The next job starts with no failure.
        ASSERT_TRUE(manager.begin_text_page(folder, FILE_NAME("page"), STRING("t")));
        EXPECT_TRUE(manager.get_failure().is_empty());
        EXPECT_TRUE(manager.end_text_page());
    }
}

// A page whose writes fail on the way keeps the older file and says why.
TEST_F(PRINT_MANAGER_PAGES, a_page_whose_writes_fail_says_why)
{
    PRINT_MANAGER manager;
    ASSERT_TRUE(manager.begin_text_page(folder, FILE_NAME("page"), STRING("Report")));
    // Set only after the page has begun, so the failure comes from writing and not from opening
    // the file.
    set_platform_write_limit(0);
    ASSERT_TRUE(begin(manager, { "Name" }));
    ASSERT_TRUE(add(manager, 1, 0, { "Ann" }));
    // The result is not looked at here: what the test requires is that the end of the page reports
    // the failure.
    manager.write_text_table(TYPED_VALUE(STRING()));
    const bool ended = manager.end_text_page();
    // Lifted before the checks, since the limit is shared by the whole program and would hit
    // whatever writes next.
    set_platform_write_limit(-1);
    EXPECT_FALSE(ended);
    EXPECT_EQ(manager.get_failure(), STRING("The file page.txt could not be written: no space is left on the device."));
    // No page existed before, so after the failure there must be none under the final name, not
    // even a partial one.
    EXPECT_FALSE(file_exists(temporary.file("page.txt")));
}

// A printer job only gathers lines until end_printer_job, which writes the PDF and empties the
// list. A bad folder therefore shows at the end of the job, while an HTML page reports it at the
// beginning.
TEST_F(PRINT_MANAGER_PAGES, a_printer_job_writes_its_pages_as_a_pdf_file_and_empties_its_lines)
{
    PRINT_MANAGER manager;
    REPORT_CAPTURE reports;
    manager.begin_printer_job(folder, FILE_NAME("page"), STRING("Squad"));
    ASSERT_TRUE(begin(manager, { "Name" }));
    ASSERT_TRUE(add(manager, 1, 0, { "Ann" }));
    ASSERT_TRUE(manager.add_table_to_print_lines(TYPED_VALUE(STRING("Players"))));
    EXPECT_TRUE(manager.end_printer_job());
    EXPECT_TRUE(reports.boxes.empty());
    EXPECT_EQ(page_bytes(".pdf").substr(0, 5), "%PDF-");
    EXPECT_EQ(manager.get_print_lines().get_count(), 0);

    FOLDER missing(STRING((temporary.path + "/missing/").c_str()));
    manager.begin_printer_job(missing, FILE_NAME("lost"), STRING("Squad"));
    EXPECT_FALSE(manager.end_printer_job());
    EXPECT_EQ(manager.get_failure(), STRING("The file lost.pdf could not be written: no such file or folder."));
    EXPECT_TRUE(reports.boxes.empty()) << "told by the print command, not here";
    // A folder that could not be listed while the file was looked for in it
    // is named alone, and holds nothing more.
    std::filesystem::create_directories(temporary.file("Locked"));
    FOLDER locked(STRING((temporary.path + "/Locked/").c_str()));
    manager.begin_printer_job(locked, FILE_NAME("lost"), STRING("Squad"));
    // Set after the job has begun, because it is the end of the job that looks in the folder.
    set_platform_file_fault("Locked", PLATFORM_FILE_FAULT::LIST, EIO);
    EXPECT_FALSE(manager.end_printer_job());
    set_platform_file_fault("", PLATFORM_FILE_FAULT::OPEN, 0);
    EXPECT_EQ(manager.get_failure(),
        STRING(("The folder " + temporary.path
            + "/Locked could not be listed: the device reported an input or output error.")
                   .c_str()));
    // Looking for the file failed before anything was created, so no temporary file is left
    // either.
    EXPECT_TRUE(std::filesystem::is_empty(temporary.file("Locked")));
    // The same manager has two failed jobs behind it; beginning another clears the reason they
    // left.
    manager.begin_printer_job(folder, FILE_NAME("page"), STRING("Squad"));
    EXPECT_TRUE(manager.get_failure().is_empty());
}

TEST_F(PRINT_MANAGER_PAGES, a_new_page_replaces_an_old_file_only_when_complete)
{
    {
        PRINT_MANAGER manager;
        ASSERT_TRUE(manager.begin_text_page(folder, FILE_NAME("page"), STRING("first")));
        ASSERT_TRUE(manager.end_text_page());
    }
    // Read between the two managers, while the first page is the only one ever completed.
    const std::string first = page_bytes(".txt");
    {
        PRINT_MANAGER manager;
        // This job is begun but not ended. The manager goes at the closing brace, and the old file
        // must come through both the beginning and the dropping of the new page.
        ASSERT_TRUE(manager.begin_text_page(folder, FILE_NAME("page"), STRING("second")));
        // Dropped before its end: the page in progress is thrown away.
    }
    EXPECT_EQ(page_bytes(".txt"), first);
}

// [SECTION] The printer's pages

namespace {

std::string pdf_of(const DEL_ARRAY<STRING*, int32_t>& lines, bool landscape)
{
    std::string bytes;
    // An EXPECT and not an ASSERT, because gtest's ASSERT macros return without a value and cannot
    // be used in a function that returns one. After a failure the callers still get whatever bytes
    // were made.
    EXPECT_TRUE(make_pdf_document(lines, PRINT_MANAGER::PRINTER_LINE_CHARACTERS, landscape, bytes));
    return bytes;
}

// Counts the page entries in the PDF's plain text. "/Type /Pages", the node that groups the pages,
// begins with the same 11 characters, so the twelfth is looked at to leave it out.
size_t count_pages(const std::string& pdf)
{
    size_t pages = 0;
    for (size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
        pages += pdf.compare(at, 12, "/Type /Pages") != 0;
    return pages;
}

} // namespace

// Empty lines at the end must not bring in a second page, and a job with no more than a title
// still gives a complete document.
TEST(PRINT_PAGES, a_job_without_tables_is_one_pdf_page)
{
    DEL_ARRAY<STRING*, int32_t> lines;
    fill_list(lines, { "Title", "", "" });
    const std::string pdf = pdf_of(lines, false);
    EXPECT_EQ(pdf.compare(0, 5, "%PDF-"), 0);
    EXPECT_EQ(count_pages(pdf), 1u);
}

TEST(PRINT_PAGES, only_non_empty_lines_start_a_page)
{
    PRINT_PAGE_LAYOUT layout;
    // One line is enough to learn the page's measures. The number of lines to a page is worked out
    // from them, so the test holds if the font or the margins change.
    DEL_ARRAY<STRING*, int32_t> probe;
    fill_list(probe, { "x" });
    ASSERT_TRUE(lay_out_print_pages(probe, PRINT_MANAGER::PRINTER_LINE_CHARACTERS, false, layout));
    const int32_t per_page = int32_t((layout.page_height - 2 * layout.margin) / layout.line_height);
    // Keeps the five empty lines below from filling a page by themselves.
    ASSERT_GT(per_page, 10);

    // A full page, then empty lines that run past its end, then text.
    DEL_ARRAY<STRING*, int32_t> lines;
    for (int32_t i = 0; i < per_page; ++i)
        lines.add(new STRING("line"));
    for (int32_t i = 0; i < 5; ++i)
        lines.add(new STRING());
    lines.add(new STRING("next"));
    ASSERT_TRUE(lay_out_print_pages(lines, PRINT_MANAGER::PRINTER_LINE_CHARACTERS, false, layout));
    // With 50 lines to a page, the text lines are 0 to 49, the empty ones 50 to 54 and "next" is
    // 55. The second page starts at 55, not at 50, so the empty lines take no room at its top.
    EXPECT_EQ(layout.page_starts, (std::vector<int32_t> { 0, per_page + 5 }));
    EXPECT_EQ(count_pages(pdf_of(lines, false)), 2u);

    PRINT_PAGE_LAYOUT wide;
    // Landscape is seen in the page's measures themselves: the width is now the larger one.
    ASSERT_TRUE(lay_out_print_pages(lines, PRINT_MANAGER::PRINTER_LINE_CHARACTERS, true, wide));
    EXPECT_GT(wide.page_width, wide.page_height);
}

// draw_print_page is the one routine behind both the PDF's pages and this
// picture: here it draws the whole first page onto an image at the PDF's
// page size (a point to a pixel), and the PDF made from the same lines is
// checked for its header, its one page and that page's size.
TEST(PRINT_PAGES, a_page_matches_its_golden_picture_with_long_lines_cut)
{
    DEL_ARRAY<STRING*, int32_t> lines;
    // 150 characters, more than a line holds, and starting with digits so that the picture shows
    // it is the end that is cut.
    const std::string long_line = "0123456789" + std::string(140, '=');
    fill_list(lines, { "Players of Example United", "", "", "| Name            | Age | ",
                          "| --------------------- | ", "| Ann Example     | 30  | ", long_line.c_str(), "short" });
    PRINT_PAGE_LAYOUT layout;
    ASSERT_TRUE(lay_out_print_pages(lines, PRINT_MANAGER::PRINTER_LINE_CHARACTERS, false, layout));
    ASSERT_EQ(layout.page_starts.size(), 1u);
    // Adding 0.5 before the cut to a whole number rounds to the nearest pixel. The expected 595 x
    // 842 is A4 in points.
    const int width = int(layout.page_width + 0.5);
    const int height = int(layout.page_height + 0.5);
    EXPECT_EQ(width, 595);
    EXPECT_EQ(height, 842);

    const std::string pdf = pdf_of(lines, false);
    EXPECT_EQ(pdf.compare(0, 5, "%PDF-"), 0);
    EXPECT_EQ(count_pages(pdf), 1u);
    // The page's size is read back from the PDF's text. In the sscanf format a space matches any
    // run of white space, even none, so the exact spacing inside the bracket does not matter.
    const size_t box = pdf.find("/MediaBox [");
    ASSERT_NE(box, std::string::npos);
    double corner[4] = {};
    ASSERT_EQ(std::sscanf(pdf.c_str() + box, "/MediaBox [ %lf %lf %lf %lf", &corner[0], &corner[1], &corner[2],
                  &corner[3]),
        4);
    // A difference of corners, so the box need not start at 0.
    EXPECT_NEAR(corner[2] - corner[0], layout.page_width, 0.01);
    EXPECT_NEAR(corner[3] - corner[1], layout.page_height, 0.01);

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* context = cairo_create(surface);
    ASSERT_TRUE(draw_print_page(context, lines, PRINT_MANAGER::PRINTER_LINE_CHARACTERS, layout, 0));
    cairo_destroy(context);
    // Cairo asks for a flush before a surface's memory is read directly; without it, drawing still
    // pending might be missing.
    cairo_surface_flush(surface);
    IMAGE image;
    image.allocate(int16_t(width), int16_t(height));
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // Cairo's stride counts bytes, while image_stride below counts pixels, so the two are applied
    // to pointers of different types.
    const int stride = cairo_image_surface_get_stride(surface);
    uint16_t image_stride = 0;
    uint32_t* pixels = image.region_address(RECTANGLE(0, 0, int16_t(width), int16_t(height)), image_stride);
    ASSERT_NE(pixels, nullptr);
    // Copies the colours and forces alpha to 255. A surface starts fully transparent, so a spot
    // the page did not paint would turn into opaque black here and count as ink below.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[y * image_stride + x] = reinterpret_cast<const uint32_t*>(data + y * stride)[x] | 0xFF000000u;
    // The cut line's 114 characters fill the width between the margins.
    int rightmost = -1;
    // Any colour other than pure white counts as ink, the pale edge pixels of smoothed letters
    // included.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if ((pixels[y * image_stride + x] & 0xFFFFFFu) != 0xFFFFFFu)
                rightmost = std::max(rightmost, x);
    // The last character need not touch the margin, so a little space is allowed before it, and
    // one pixel beyond it for rounding. A line cut too early or not at all falls outside these
    // limits.
    EXPECT_GT(rightmost, int(layout.page_width - layout.margin) - 8);
    EXPECT_LE(rightmost, int(layout.page_width - layout.margin) + 1);
    image.end_write();
    // Comes after the last read through data, which points into the surface's own memory.
    cairo_surface_destroy(surface);
    expect_golden_picture("print_page", image);
}
