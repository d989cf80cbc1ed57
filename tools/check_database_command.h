#pragma once
// check_database: loads and links a database folder without the window
// and says whether it is whole.
//
//   check_database FOLDER
//   check_database --save-to OUTPUT_FOLDER FOLDER
//
// A save that a crash cut short is finished first. Prints the number of
// records of every table and what the load found wanting without failing
// ("warning: ..."), or the first error with its file, table, record and
// offset. With --save-to the database loaded is
// then saved into OUTPUT_FOLDER (made when missing), so that a load and a
// save can be checked from the command line: the files written are those
// the program would write, the playing-history files among them, and a
// folder the program would refuse to open for editing (a database file
// whose header is damaged, and, when OUTPUT_FOLDER is FOLDER, one that
// cannot be written) is refused. Exit status 0 when the folder loaded (and
// was saved), 1 when it did not, 2 for a wrong command line. Only a folder
// with a server file can be saved. Output that cannot be written (a full
// disk) fails the check as well.

#include <cstdio>
#include <string>
#include <vector>

// The command with its words (the command line after the program's name),
// printing to `out`; the exit status.
int run_check_database(const std::vector<std::string>& words, FILE* out);
