#pragma once

// Registers the dialogs that ask for a choice, a date, a file or a text
// (options, date, file selection, text, edit box, list) with the class
// registry.
void register_choice_dialog_classes();
