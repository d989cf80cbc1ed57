#pragma once
#include "database/code/forward.h"
#include "tqos/text/chunk_parser.h"
#include "tqos/text/string.h"

#include <cstdint>
#include <vector>

class FOLDER;
class SYMBOL;

// Change files: text files of one-line commands that adjust a loaded
// database. A line that does not start with a double quote is a comment.
// Otherwise its first blank-separated chunk (double quotes keep blanks
// inside one chunk) names the command by holding its keyword anywhere, and
// the following chunks, their quotes removed, fill the command's fields in
// order; the command runs when the last field is filled, and chunks after
// that are not read:
//
//   "LOAN" "Ann" "" "Smith" "Rovers" "United" 1 8 2004 31 5 2005
//
// The ".ddt" files know three commands (what the reduced people loading
// retains); the ".edt" and ".lnc" files know the others. The files are
// read by the functions below ("Reading change files"), a line at a time.
//
// Failure: a command whose records are not found does nothing. A line that
// names no command, ends before its last field or leaves a double quote
// open changes nothing, and is noted in the report with its file and line.

// What went wrong while change files were read: one text per bad line,
// "<file>, line <n>: <what>", in reading order.
class CHANGE_FILE_REPORT {
public:
    void add_problem(const STRING& file_name, int32_t line_number, const char* what);
    // A problem of no line (a folder that could not be listed), as said.
    void add_problem(const STRING& text) { problems.push_back(text); }
    bool is_empty() const { return problems.empty(); }
    int32_t get_count() const { return int32_t(problems.size()); }
    const STRING& get_problem(int32_t index) const { return problems.at(size_t(index)); }
    // The lines that ran a command, of every file read.
    int32_t commands_run = 0;

private:
    std::vector<STRING> problems;
};

// [SECTION] Reading change files
//
// The ".ddt" files of a folder only mark what the reduced people loading
// retains; the ".edt" files (with the people file) and the ".lnc" files
// (with a language) carry edits and starting data. A file that does not
// open is passed over; a bad line changes nothing and the rest of the
// file still applies. Each bad line is noted in `report` (may be null)
// with its file name and line number, for the caller to show.
//
// The ".ddt" files of the folder, in the order of their names compared
// in lower case.
//
// A folder that cannot be listed is no folder without change files: the
// functions that read a folder's files then read none of them, note the
// folder and the system's reason in the report (a problem of no line), and
// answer false.
bool import_ddt_files(DATABASE& database, FOLDER& folder, CHANGE_FILE_REPORT* report = nullptr);
// False when the file did not open.
bool read_ddt_file(DATABASE& database, const STRING& name, FOLDER& folder, CHANGE_FILE_REPORT* report = nullptr);
// The files of the type in the folder, then each subfolder in turn,
// depth first, both in name order. A subfolder that is a symbolic link
// is not entered, so a link back up the tree cannot make the walk loop.
// False, nothing read, when a folder of the tree could not be listed.
bool read_edit_files(DATABASE& database, FOLDER& folder, const SYMBOL& type, CHANGE_FILE_REPORT* report = nullptr);
bool read_edit_file(DATABASE& database, const STRING& name, const SYMBOL& type, FOLDER& folder,
    CHANGE_FILE_REPORT* report = nullptr);
// The ".lnc" files of the folder tree for the current language, once
// per load of that language: the name-change lists are emptied and the
// files read; selecting the language again later reads nothing, as the
// files would add their starting data a second time. False when
// nothing was read (no current language, or already applied). A tree that
// could not be listed is read not at all; without a report, the database
// notes a load warning naming the folder.
bool apply_language_change_files(DATABASE& database, FOLDER& folder, CHANGE_FILE_REPORT* report = nullptr);

// [SECTION] The line level
//
// The parser of one line. It holds no state beyond the line.
class CHANGE_FILE_LINE_PARSER : public CONFIG_PARSER {
public:
    // `restricted` for a ".ddt" file.
    CHANGE_FILE_LINE_PARSER(DATABASE& database, int32_t line_number, bool restricted);
    ~CHANGE_FILE_LINE_PARSER() override;

    // The field's text; empty when the line did not give it.
    STRING get_text(uint32_t code) const;
    bool has_field(uint32_t code) const;
    // Whether the command ran.
    bool has_run() const { return run; }
    // What the command found wrong, or null.
    const char* get_problem() const { return problem; }

protected:
    void match_keyword(const STRING& keyword_chunk) override;
    void run_command() override;

private:
    DATABASE& database;
    bool run = false;
    const char* problem = nullptr;
};

// One line; answers what was wrong with it (null when nothing was: also for
// comment lines and for commands that found no records).
const char* parse_change_file_line(DATABASE& database, const STRING& line, int32_t line_number, bool restricted,
    bool* command_ran = nullptr);
inline const char* parse_ddt_line(DATABASE& database, const STRING& line, int32_t line_number)
{
    return parse_change_file_line(database, line, line_number, /*restricted=*/true);
}
inline const char* parse_edit_line(DATABASE& database, const STRING& line, int32_t line_number)
{
    return parse_change_file_line(database, line, line_number, /*restricted=*/false);
}

// [SECTION] Lookups by text
//
// Each answers the first match in table order, or null.
//
// A person by his three names (a missing name record matches only the
// empty text); with a team text, the long or short name of the club or
// nation of his contract team must equal it too (no team: only the empty
// text); with a date of birth, the first name match born on that day wins
// over the first name match.
PERSON* find_person_by_names(const DATABASE& database, const STRING& first, const STRING& common,
    const STRING& second, const STRING* team_text, const STRING* date_of_birth_text);
// A first team whose club or nation has the text as long or short name,
// or whose unique id the text (or its part before the first "-") writes.
TEAM_BASE* find_team_by_text(const DATABASE& database, const STRING& text);
NATION* find_nation_by_text(const DATABASE& database, const STRING& text);
// Three old names stand for fixed competitions.
COMP* find_comp_by_text(const DATABASE& database, const STRING& text);
CONTINENT* find_continent_by_text(const DATABASE& database, const STRING& text);
STADIUM* find_stadium_by_text(const DATABASE& database, const STRING& text);
// By English name without regard to case, or by unique id; none for "".
LANGUAGE* find_language_by_text(const DATABASE& database, const STRING& text);
// The unique id of an injury's change-file name (case-sensitive), -1 for
// none.
int32_t injury_id_of_name(const STRING& name);
// "bank" 1, else "chairman" 2, else 1; any case.
uint8_t lender_of_text(const STRING& text);

// The first value minus the second, as a signed number (sorting and
// searching of id lists).
int compare_ids(const void* first, const void* second);
