#pragma once
#include "tqos/text/string.h"
#include "ui/screens/forward.h"

#include <cstdint>

class EVENT;
class FILE_NAME;

// The print commands ask for the file with the file selection dialog;
// tests put a chooser of their own in its place.

// Shows the file dialog for the extension, in the folder printed to last
// or else the home folder; the chosen file is sent as the print event,
// with 'sfol' and 'sfil' set.
using PRINT_FILE_CHOOSER = void (*)(SCREEN_CLIENT& client, const EVENT& print_event, const STRING& title,
    const STRING& extension, const FILE_NAME& default_name);

void set_print_file_chooser(PRINT_FILE_CHOOSER chooser);
