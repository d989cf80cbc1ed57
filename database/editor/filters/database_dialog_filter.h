#pragma once

class FILE_SELECT_DIALOG_FILTER;

// The filter of the database load and save dialogs: folders, and the main
// database file ("server_db", whatever the type the dialog offers). A new
// filter for each dialog; the caller keeps it while the dialog is open.
//
// FIXME: the editor screen's load and save commands, which open those
// dialogs, come with the editor screen; until then nothing on screen asks
// for this filter.
FILE_SELECT_DIALOG_FILTER* make_database_dialog_filter();
