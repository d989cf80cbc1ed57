/*
 * Defines the line list's destructor out of line; the base list deletes the strings.
 */
#include "tqos/text/line_list.h"

LINE_LIST::~LINE_LIST() = default;
