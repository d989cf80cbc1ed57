/*
 * Gathers tables column by column and writes them as HTML rows, as padded text rows or as lines
 * for a PDF. A job first opens its destination with a begin call; each table is then filled
 * through begin_table and add_to_column and written by the writer of that form, and the end call
 * finishes the file. HTML and text pages pass through one buffer, pending, into a stream that is
 * committed only at the end, while printer jobs keep their lines in print_lines until then. The
 * column table is shared by the three forms and stays filled until the next begin_table.
 */
#include "ui/printing/print_manager.h"

#include "tqos/platform/utf8.h"
#include "tqos/properties/symbol.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/error_report.h"
#include "tqos/system/file_name.h"
#include "tqos/system/folder.h"
#include "tqos/system/settings.h"
#include "ui/printing/page_printing.h"

#include <bit>
#include <string>

// Text is written to the document once this many units are gathered.
static constexpr size_t DOCUMENT_BLOCK_UNITS = 32768;

// Made on the first call and kept until the program exits. Columns, open page and printer lines
// live in this one object, so two jobs writing pages cannot overlap: opening a second page closes
// the first.
PRINT_MANAGER& get_print_manager()
{
    static PRINT_MANAGER manager;
    return manager;
}

PRINT_MANAGER::PRINT_MANAGER() = default;

PRINT_MANAGER::~PRINT_MANAGER()
{
    // Dropping an uncommitted page throws its new file away.
    document.reset();
}

// Out-of-range indexes give null. The pointer is good only until the next begin_table, which
// deletes the columns.
const PRINT_MANAGER::PRINT_COLUMN* PRINT_MANAGER::get_column(int32_t index) const
{
    return index >= 0 && index < columns.get_count() ? columns.element(index) : nullptr;
}

void PRINT_MANAGER::clear_columns()
{
    columns.clear(/*delete_elements=*/true, /*free_memory=*/true);
}

// [SECTION] The column table

bool PRINT_MANAGER::begin_table(const DEL_ARRAY<STRING*, int32_t>& headings, const ARRAY<char, int32_t>* weights)
{
    if (table_active) {
        clear_columns();
        table_active = false;
    }
    table_active = true;
    // The table counts as active even when this fails, but it has no columns, so add_to_column
    // then refuses every column index.
    if (weights && weights->get_count() != headings.get_count())
        return false;
    for (int32_t i = 0; i < headings.get_count(); ++i) {
        auto* column = new PRINT_COLUMN;
        // Going through int8_t gives the same result where plain char is unsigned: a byte of -1
        // becomes 0xFFFF, a byte of 5 stays 5.
        column->weight = weights ? uint16_t(int16_t(int8_t(weights->element(i)))) : uint16_t(0xFFFF);
        // A null heading leaves the column without any entry, so row 0 is missing there until
        // add_to_column fills it.
        if (const STRING* heading = headings.element(i))
            column->cells.add(new STRING(*heading));
        columns.add(column);
    }
    return true;
}

bool PRINT_MANAGER::add_to_column(int32_t start_row, int32_t column, const DEL_ARRAY<STRING*, int32_t>& values)
{
    if (!table_active || column < 0 || column >= columns.get_count() || start_row < 0)
        return false;
    const int32_t count = values.get_count();
    // Added in 64 bits so that a start row near the top of the range cannot wrap; after this check
    // start_row + i always fits 32 bits.
    if (int64_t(start_row) + count > INT32_MAX)
        return false;
    auto& cells = columns.element(column)->cells;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t row = start_row + i;
        // Rows skipped on the way are filled with null. In a column that holds only its heading,
        // start row 5 adds entries 1 to 5 and then sets entry 5. Filling such a null entry later
        // gives no warning, since nothing is lost.
        if (row < cells.get_count()) {
            if (const STRING* existing = cells.element(row)) {
                STRING warning("PRINT_MANAGER::add_to_column - Adding duplicate entry to row <%number#1>, "
                               "existing data was <%string#1> ");
                warning.substitute_number(1, row);
                warning.substitute_string(1, *existing);
                report_error(/*warning=*/true, &warning, NO_ERROR_CODE);
            }
        } else {
            // Grown by doubling, not one step of ten at a time: a table of
            // a quarter of a million rows fills in one pass.
            while (cells.get_count() <= row)
                cells.add(nullptr);
        }
        // A null value is stored as an empty string, so the cell counts as present; only rows that
        // were never given stay null.
        const STRING* value = values.element(i);
        cells.set(value ? new STRING(*value) : new STRING(), row, true);
    }
    return true;
}

// Shares the 76 characters of a line by weight, then widens columns whose cells need more. Weights
// 1, 3 and none count as 1, 3 and 1: the total is 5, the unit 76 / 5 = 15 and the widths 15, 45
// and 15, with one character left over. The default weight of 1 is written back into the column.
// Both the text and the printer form need this before they build a row.
bool PRINT_MANAGER::compute_column_widths()
{
    uint16_t total = 0;
    for (int32_t c = 0; c < columns.get_count(); ++c) {
        PRINT_COLUMN* column = columns.element(c);
        if (column->weight == 0 || column->weight == 0xFFFF)
            column->weight = 1;
        total = uint16_t(total + column->weight);
    }
    // Without columns the total is 0, and the division below must not be reached.
    if (total == 0)
        return false;
    // Whole-number division: a total above 76 gives a unit of 0, and the widths then come from the
    // longest cells alone.
    const int32_t unit = LINE_CHARACTERS / total;
    for (int32_t c = 0; c < columns.get_count(); ++c) {
        PRINT_COLUMN* column = columns.element(c);
        column->width = int16_t(column->weight * unit);
        int32_t longest = 0;
        for (int32_t r = 0; r < column->cells.get_count(); ++r)
            if (const STRING* cell = column->cells.element(r); cell && cell->get_length() > longest)
                longest = cell->get_length();
        // A cell exactly as long as the width leaves it alone; a longer one gets a space after it.
        // At width 15, a longest cell of 15 keeps 15 and one of 16 makes it 17. The line may so
        // grow past 76.
        if (longest > column->width)
            column->width = longest + 1;
    }
    return true;
}

// Columns may differ in length, so the longest one decides. The heading row counts: a table with
// headings only has one row.
int32_t PRINT_MANAGER::row_count() const
{
    int32_t rows = 0;
    for (int32_t c = 0; c < columns.get_count(); ++c)
        if (columns.element(c)->cells.get_count() > rows)
            rows = columns.element(c)->cells.get_count();
    return rows;
}

// The cell of a row with its link markers removed (in the table too), or
// null for a missing cell.
static const STRING* stripped_cell(PRINT_MANAGER::PRINT_COLUMN& column, int32_t row)
{
    // Shorter columns are asked for rows they do not have, because the callers run to the longest
    // column's count.
    if (row >= column.cells.get_count())
        return nullptr;
    STRING* cell = column.cells.element(row);
    if (cell)
        cell->strip_link_markers();
    return cell;
}

// Writes the title and then one table row per entry, the headings as row 0 in the same form.
// Column widths are not computed here, as the HTML carries none.
bool PRINT_MANAGER::write_html_table(const TYPED_VALUE& title)
{
    if (!document)
        return false;
    STRING text = title.as_string();
    text.strip_link_markers();
    put_text(u"<center><B>");
    if (text.is_empty())
        put_text(u"<br/>\n");
    else
        put_escaped(text);
    put_line(u"</center></B>");
    put_line(u"<p>");
    put_line(u"<table bordercolor=\"#000000\" width=\"90%\" align=\"center\">");
    const int32_t rows = row_count();
    for (int32_t r = 0; r < rows; ++r) {
        put_line(u"<tr bgcolor=\"#EEEEEE\">");
        for (int32_t c = 0; c < columns.get_count(); ++c) {
            // A row that was never filled gets no <td>, while a cell stored as an empty string
            // gets an empty one.
            const STRING* cell = stripped_cell(*columns.element(c), r);
            if (!cell)
                continue;
            put_text(u"\t<td>");
            put_escaped(*cell);
            put_line(u"</td>\n");
        }
        put_line(u"</tr>");
    }
    put_line(u"</table>");
    put_line(u"<p>");
    return true;
}

// The rule under each row: "| ", a dash for every place of the table, "| ".
static std::u16string rule_line(int32_t places)
{
    std::u16string rule(u"| ");
    rule.append(size_t(places > 0 ? places : 0), u'-');
    rule += u"| ";
    return rule;
}

// One row of the text form: "| " and the cell padded to its width, per
// column, then "| ".
static void append_text_row(std::u16string& line, DEL_STEP_ARRAY<PRINT_MANAGER::PRINT_COLUMN*, int32_t, 10>& columns,
    int32_t row)
{
    // A missing cell is padded as if it were empty, so the columns after it stay lined up. The
    // widths must be computed already; a cell longer than its width would be written whole and
    // push the rest to the right.
    for (int32_t c = 0; c < columns.get_count(); ++c) {
        PRINT_MANAGER::PRINT_COLUMN& column = *columns.element(c);
        line += u"| ";
        const STRING* cell = stripped_cell(column, row);
        const int32_t length = cell ? cell->get_length() : 0;
        if (cell)
            line += cell->view();
        if (column.width > length)
            line.append(size_t(column.width - length), u' ');
    }
    line += u"| ";
}

// Gives the number of dashes that makes the rule as long as a row. Widths 15, 45 and 15 add up to
// 75, and 75 + 6 - 2 = 79 dashes; with "| " at both ends that is 83, the same as three "| ", 75
// places and the closing "| ". The bare sum of the widths goes back through total_width for the
// landscape test.
static int32_t table_places(const DEL_STEP_ARRAY<PRINT_MANAGER::PRINT_COLUMN*, int32_t, 10>& columns, int32_t& total_width)
{
    total_width = 0;
    for (int32_t c = 0; c < columns.get_count(); ++c)
        total_width += columns.element(c)->width;
    return total_width + 2 * columns.get_count() - 2;
}

bool PRINT_MANAGER::write_text_table(const TYPED_VALUE& title)
{
    if (!document)
        return false;
    // A table without columns is nothing to write and counts as success, unlike a missing
    // document.
    if (!compute_column_widths())
        return true;
    int32_t total_width = 0;
    const std::u16string rule = rule_line(table_places(columns, total_width));
    STRING text = title.as_string();
    text.strip_link_markers();
    put_line(text.is_empty() ? STRING("\n") : text);
    put_line(u"\n");
    put_line(u"\n");
    const int32_t rows = row_count();
    std::u16string line;
    for (int32_t r = 0; r < rows; ++r) {
        line.clear();
        append_text_row(line, columns, r);
        put_line(line);
        put_line(rule);
    }
    put_line(u"");
    return true;
}

// Lays rows out as write_text_table does, but needs no open document: the lines wait in
// print_lines for end_printer_job.
bool PRINT_MANAGER::add_table_to_print_lines(const TYPED_VALUE& title)
{
    if (!compute_column_widths())
        return true;
    int32_t total_width = 0;
    const std::u16string rule = rule_line(table_places(columns, total_width));
    STRING text = title.as_string();
    text.strip_link_markers();
    add_print_line(text);
    const STRING rule_text(rule.data(), int32_t(rule.size()));
    const int32_t rows = row_count();
    std::u16string line;
    for (int32_t r = 0; r < rows; ++r) {
        line.clear();
        append_text_row(line, columns, r);
        // A STRING holds at most 65535 units; a printed line is cut at 114
        // anyway.
        if (line.size() > 65535)
            line.resize(65535);
        add_print_line(STRING(line.data(), int32_t(line.size())));
        add_print_line(rule_text);
    }
    // The test uses the column widths without their separators. Four columns of equal weight and
    // short cells take 4 * 19 = 76 and turn the job; seven take 7 * 10 = 70 and do not. One wide
    // table turns the whole job, earlier lines too, because the flag is read only when the PDF is
    // made.
    if (!landscape && total_width >= LANDSCAPE_WIDTH)
        landscape = true;
    add_print_line(STRING());
    add_print_line(STRING());
    return true;
}

// [SECTION] The document

void PRINT_MANAGER::put_text(std::u16string_view text)
{
    // Text put while no page is open is dropped, so it cannot turn up in the next page.
    if (!document)
        return;
    pending.append(text);
    // Checked after appending, so the buffer can pass the limit by the length of one piece.
    if (pending.size() >= DOCUMENT_BLOCK_UNITS)
        flush_document();
}

void PRINT_MANAGER::put_line(std::u16string_view text)
{
    put_text(text);
    put_text(u"\r\n");
}

// Copies the stretches between special characters in one go. For a<b the loop stops at index 1,
// appends "a" and the entity, and sets run to 2; the "b" is appended after the loop. Quotes are
// replaced too, because the footer puts text inside a quoted attribute.
void PRINT_MANAGER::put_escaped(const STRING& text)
{
    if (!document)
        return;
    const char16_t* units = text.get_chars();
    const int32_t length = text.get_length();
    int32_t run = 0;
    for (int32_t i = 0; i < length; ++i) {
        const char16_t* entity = nullptr;
        switch (units[i]) {
        case u'&': entity = u"&amp;"; break;
        case u'<': entity = u"&lt;"; break;
        case u'>': entity = u"&gt;"; break;
        case u'"': entity = u"&quot;"; break;
        default: continue;
        }
        pending.append(units + run, size_t(i - run));
        pending.append(entity);
        run = i + 1;
    }
    pending.append(units + run, size_t(length - run));
    if (pending.size() >= DOCUMENT_BLOCK_UNITS)
        flush_document();
}

// The gathered units, little-endian, in one write.
bool PRINT_MANAGER::flush_document()
{
    if (!document)
        return false;
    if (!pending.empty()) {
        const void* data = pending.data();
        const int32_t size = int32_t(pending.size() * 2);
        // On a big-endian machine the low byte is put first by hand: unit 0x20AC goes out as AC
        // 20.
        if constexpr (std::endian::native != std::endian::little) {
            bytes.resize(pending.size() * 2);
            for (size_t i = 0; i < pending.size(); ++i) {
                bytes[2 * i] = uint8_t(pending[i]);
                bytes[2 * i + 1] = uint8_t(pending[i] >> 8);
            }
            data = bytes.data();
        }
        // A short write sets a flag that stays set until the next open_document, and the text is
        // dropped rather than tried again. The return value therefore speaks for every write of
        // the page so far, not just this one.
        if (document->write_raw(data, 1, size) != size)
            write_failed = true;
        pending.clear();
    }
    return !write_failed;
}

void PRINT_MANAGER::note_failure(const std::string& reason, bool folder_failed)
{
    // The reason names the folder ("the folder F could not be listed:
    // ..."): no file is named, as the load, the save and the file dialogs
    // say it.
    if (folder_failed && !reason.empty()) {
        failure = STRING(text_with_paths_from_native(reason).c_str());
        failure.to_upper(0);
        failure += ".";
        return;
    }
    // These messages use document_name, which open_document or begin_printer_job must have set
    // before. A folder failure without a reason also ends up here.
    if (reason.empty()) {
        failure.assign_translated("The file <%string#1 - file name> could not be written.");
    } else {
        failure.assign_translated(
            "The file <%string#1 - file name> could not be written: <%string#2 - the system's reason>.");
        failure.substitute_string(2, STRING(text_with_paths_from_native(reason).c_str()));
    }
    failure.substitute_string(1, document_name);
}

bool PRINT_MANAGER::open_document(BASE_FOLDER& folder, const FILE_NAME& name, const char* extension)
{
    // A page still open is finished and committed first. Its failure text is cleared with the rest
    // below, as get_failure speaks of the job begun last.
    close_document();
    write_failed = false;
    failure.clear();
    pending.clear();
    // The full name is kept for messages only; the stream gets name and extension apart.
    document_name = name;
    document_name += extension;
    auto stream = std::make_unique<REPLACING_FILE_OUTPUT_STREAM>();
    if (!stream->open(folder, name, SYMBOL(extension), FILE_MODE::TEXT_WRITE, 0)) {
        std::string reason = stream->get_failure_reason();
        // The stream gives no system reason for a name it will not open
        // because a folder has it.
        if (const auto* listed = dynamic_cast<const FOLDER*>(&folder); reason.empty() && listed) {
            // A copy does the entering, so the caller's folder stays where it is.
            FOLDER probe = *listed;
            if (succeeded(probe.enter_folder(FILE_NAME(document_name))))
                reason = "a folder of that name is in the way";
        }
        note_failure(reason, stream->has_folder_failed());
        return false;
    }
    // Set only after a successful open: after a failure no document is open and the put functions
    // do nothing.
    document = std::move(stream);
    return true;
}

// The last text must be flushed before the commit, since that write can fail as well. One failed
// write anywhere prevents the commit.
bool PRINT_MANAGER::close_document()
{
    if (!document)
        return false;
    flush_document();
    const bool committed = !write_failed && document->commit();
    if (!committed) {
        // The reason is fetched before the stream is closed and destroyed.
        const std::string reason = document->get_failure_reason();
        document->close();
        note_failure(reason);
    }
    document.reset();
    return committed;
}

STRING PRINT_MANAGER::footer_link()
{
    return get_setting_string(SYMBOL("print_footer_link"), TYPED_VALUE(STRING("https://www.tq-database-editor.org/")),
        /*write_default=*/false, /*use_store=*/true);
}

// [SECTION] Jobs

void PRINT_MANAGER::add_print_line(const STRING& text)
{
    print_lines.add(new STRING(text));
}

// Starts the list afresh with the title and two empty lines. The folder is copied because the file
// is written only in end_printer_job. printer_name stays without ".pdf", which write_pdf_pages
// adds itself, while document_name carries it for messages.
void PRINT_MANAGER::begin_printer_job(const FOLDER& folder, const FILE_NAME& name, const STRING& title)
{
    landscape = false;
    failure.clear();
    printer_folder = std::make_unique<FOLDER>(folder);
    printer_name = name;
    document_name = name;
    document_name += ".pdf";
    print_lines.clear(/*delete_elements=*/true, /*free_memory=*/true);
    add_print_line(title);
    add_print_line(STRING());
    add_print_line(STRING());
}

bool PRINT_MANAGER::end_printer_job()
{
    bool printed = true;
    // An empty list means no job was begun, which counts as success. Lines added without
    // begin_printer_job have no folder and fail below.
    if (!print_lines.is_empty()) {
        std::string reason;
        bool folder_failed = false;
        printed = printer_folder
            && write_pdf_pages(*printer_folder, FILE_NAME(printer_name), print_lines, PRINTER_LINE_CHARACTERS,
                landscape, &reason, &folder_failed);
        if (!printed)
            note_failure(reason, folder_failed);
    }
    // Lines and folder go after a failure too, so printing again means building the job again.
    print_lines.clear(/*delete_elements=*/true, /*free_memory=*/true);
    printer_folder.reset();
    return printed;
}

bool PRINT_MANAGER::begin_html_page(BASE_FOLDER& folder, const FILE_NAME& name, const STRING& title)
{
    if (!open_document(folder, name, ".html"))
        return false;
    put_line(u"<html>");
    put_line(u"<head>");
    put_text(u"<title>");
    // Stripping changes the string, so it works on a copy of the caller's title.
    STRING text(title);
    text.strip_link_markers();
    if (text.is_empty())
        put_text(u"<br/>");
    else
        put_escaped(text);
    put_line(u"</title> ");
    static const char16_t* const style_sheet[] = {
        u"<style type =\"text/css\">",
        u"<!--",
        u"body,td,th {",
        u"font-family: sans-serif;",
        u"font-size: 12px;",
        u"}",
        u"td {",
        u"padding: 2px;",
        u"border-style: solid;",
        u"border-width: 1px",
        u"}",
        u"-->",
        u"</style>",
    };
    for (const char16_t* line : style_sheet)
        put_line(line);
    put_line(u"</head>");
    put_line(u"<body>");
    return true;
}

bool PRINT_MANAGER::end_html_page()
{
    if (!document)
        return false;
    put_line(u"<p align=\"center\">");
    const STRING link = footer_link();
    std::u16string_view shown = link.view();
    if (const size_t scheme = shown.find(u"://"); scheme != std::u16string_view::npos)
        shown.remove_prefix(scheme + 3);
    put_text(u"<a HREF=\"");
    put_escaped(link);
    put_text(u"\">");
    put_escaped(STRING(shown.data(), int32_t(shown.size())));
    put_line(u"</a></p>");
    put_line(u"</body>");
    put_line(u"</html>");
    // The page takes its place under its final name only here, so this result tells whether the
    // whole page was written.
    return close_document();
}

bool PRINT_MANAGER::begin_text_page(BASE_FOLDER& folder, const FILE_NAME& name, const STRING& title)
{
    // Plain text, named so that whatever opens it reads it as text.
    if (!open_document(folder, name, ".txt"))
        return false;
    put_line(title.is_empty() ? STRING("\n") : title);
    return true;
}

bool PRINT_MANAGER::end_text_page()
{
    return close_document();
}
