#pragma once
#include "tqos/text/forward.h"

#include <cstdint>

class TABLE;

// The tables that list help pages (the index, the search results): one row
// per page, with a TEXT in column 0 showing the page's title, its
// description as the hint and 'url ' = the page's name; the row's id is its
// index.

void add_help_page_row(TABLE& table, int32_t row, const STRING& title, const STRING& description, const STRING& page);
// The 'url ' of the selected row, or "" when no row with one is selected.
STRING get_selected_help_page(const TABLE& table);
// Selects, without telling anyone, the rows of the page (its name before
// any "." or "#"); rows selected already stay so.
void select_help_page_rows(TABLE& table, const STRING& page);
