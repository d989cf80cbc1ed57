#pragma once

class FILE_SELECT_DIALOG_FILTER;

// The filter of the database load and save dialogs: folders, and the main
// database file ("server_db", whatever the type the dialog offers). A new
// filter for each caller, who keeps it while its dialog is open.
FILE_SELECT_DIALOG_FILTER* make_database_dialog_filter();
