#pragma once
#include "tqos/containers/owning_array.h"
#include "tqos/containers/step_array.h"
#include "tqos/properties/forward.h"
#include "tqos/system/file_stream.h"
#include "tqos/system/forward.h"
#include "tqos/text/string.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// PRINT_MANAGER: the one object through which the user interface prints.
// A job goes to the printer (a PDF file here), an HTML page (".html") or a
// text page (".txt").
// Between the start and the end of a job every table asked to print lays
// its visible columns into the column table (begin_table, add_to_column)
// and has it written in the destination's form.
//
// Columns are sized in characters from relative weights on a line of 76.
// The printer form is a list of whole lines, at most 114 characters each;
// a table of 72 characters or more turns the job to landscape. Every
// printer job starts in portrait again.
//
// Document pages are UTF-16 text files with a byte-order mark and CR LF
// line ends. They are written to a new file beside the target and renamed
// over it only when every write reached the disk; a failure leaves an older
// file of that name as it was, and get_failure says why, for the print
// command to tell the user (nothing is shown from here).
// Cell texts and titles of HTML pages are escaped (&, <, >, ").
class PRINT_MANAGER {
public:
    static constexpr int32_t LINE_CHARACTERS = 76;
    static constexpr int32_t PRINTER_LINE_CHARACTERS = 114;
    static constexpr int32_t LANDSCAPE_WIDTH = 72;

    class PRINT_COLUMN {
    public:
        // The caller's signed byte sign-extended: -1 (no weight) is 0xFFFF.
        uint16_t weight = 0xFFFF;
        int32_t width = 0;
        // Entry 0 is the heading, entry r the cell of row r; rows never
        // filled hold null.
        DEL_STEP_ARRAY<STRING*, int32_t, 10> cells;
    };

    PRINT_MANAGER();
    PRINT_MANAGER(const PRINT_MANAGER&) = delete;
    PRINT_MANAGER& operator=(const PRINT_MANAGER&) = delete;
    ~PRINT_MANAGER();

    // [SECTION] The column table
    // Replaces any table before. False when weights are given and their
    // count differs from the headings' (the table is then empty).
    bool begin_table(const DEL_ARRAY<STRING*, int32_t>& headings, const ARRAY<char, int32_t>* weights);
    // Rows start_row, start_row + 1 ... of the column take copies of the
    // values; a cell already there is replaced after a warning. False
    // without a table, or for a column or start row out of range.
    bool add_to_column(int32_t start_row, int32_t column, const DEL_ARRAY<STRING*, int32_t>& values);
    bool compute_column_widths();
    // Into the open document page; false when none is open.
    bool write_html_table(const TYPED_VALUE& title);
    bool write_text_table(const TYPED_VALUE& title);
    // Onto the printer lines.
    bool add_table_to_print_lines(const TYPED_VALUE& title);

    int32_t get_column_count() const { return columns.get_count(); }
    const PRINT_COLUMN* get_column(int32_t index) const;
    bool is_table_active() const { return table_active; }

    // [SECTION] Jobs
    // The printer job's pages go to `name` + ".pdf" in `folder`.
    void begin_printer_job(const FOLDER& folder, const FILE_NAME& name, const STRING& title);
    // Prints the lines and empties the list; true unless the PDF file could
    // not be written.
    bool end_printer_job();
    bool begin_html_page(BASE_FOLDER& folder, const FILE_NAME& name, const STRING& title);
    bool end_html_page();
    bool begin_text_page(BASE_FOLDER& folder, const FILE_NAME& name, const STRING& title);
    bool end_text_page();

    void add_print_line(const STRING& text);
    using LINE_LIST = DEL_STEP_ARRAY<STRING*, int32_t, 64>;
    const LINE_LIST& get_print_lines() const { return print_lines; }
    bool is_landscape() const { return landscape; }
    bool is_document_open() const { return document != nullptr; }
    // Why the file of the job begun last could not be written, naming the
    // file and the system's reason: "The file squad.html could not be
    // written: permission denied."; empty while nothing failed.
    const STRING& get_failure() const { return failure; }

    // The web address in the foot of HTML pages: the setting
    // "print_footer_link", or our default.
    static STRING footer_link();

private:
    void clear_columns();
    int32_t row_count() const;
    // Text for the document, gathered and written in large blocks: a table
    // of many rows costs a few writes, not one per cell.
    void put_text(std::u16string_view text);
    void put_text(const char16_t* text) { put_text(std::u16string_view(text)); }
    void put_text(const STRING& text) { put_text(text.view()); }
    void put_line(std::u16string_view text);
    void put_line(const char16_t* text) { put_line(std::u16string_view(text)); }
    void put_line(const STRING& text) { put_line(text.view()); }
    void put_line(const std::u16string& text) { put_line(std::u16string_view(text)); }
    void put_escaped(const STRING& text);
    bool flush_document();
    bool open_document(BASE_FOLDER& folder, const FILE_NAME& name, const char* extension);
    bool close_document();
    // Keeps the failure to write the document named last; the folder's
    // alone when its listing or look failed while the file was looked for.
    void note_failure(const std::string& reason, bool folder_failed = false);

    std::unique_ptr<REPLACING_FILE_OUTPUT_STREAM> document;
    STRING document_name;
    STRING failure;
    std::u16string pending;
    std::vector<uint8_t> bytes;
    bool write_failed = false;
    bool table_active = false;
    bool landscape = false;
    DEL_STEP_ARRAY<PRINT_COLUMN*, int32_t, 10> columns;
    // Grown by doubling: a printed table of many rows adds two lines a row.
    LINE_LIST print_lines;
    std::unique_ptr<FOLDER> printer_folder;
    STRING printer_name;
};

// The program's one print manager.
PRINT_MANAGER& get_print_manager();
