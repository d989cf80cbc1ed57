/*
 * Puts one name rule with the pattern "server_db" into a new filter and passes it to the caller.
 */
#include "database/editor/filters/database_dialog_filter.h"

#include "ui/dialogs/file_select_dialog_filter.h"

FILE_SELECT_DIALOG_FILTER* make_database_dialog_filter()
{
    auto* filter = new FILE_SELECT_DIALOG_FILTER;
    auto* rule = new FILE_SELECT_DIALOG_NAME_FILTER_RULE;
    rule->pattern = STRING("server_db");
    filter->add_rule(rule);
    return filter;
}
