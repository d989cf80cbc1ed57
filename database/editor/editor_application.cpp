#include "database/editor/editor_application.h"

#include "database/editor/database_editor.h"
#include "tqos/properties/symbol.h"
#include "tqos/system/folder.h"
#include "tqos/text/string.h"
#include "tqos/text/system_language.h"
#include "ui/screen_client_manager.h"

VERSION get_editor_version()
{
    return VERSION(6, 1, 0, VERSION::STAGE_RELEASE, 72440, VERSION::KIND_FULL);
}

DISPLAY_LIMITS get_editor_display_limits()
{
    DISPLAY_LIMITS limits;
    limits.default_width = 1024;
    limits.default_height = 768;
    limits.minimum_width = 1024;
    limits.maximum_width = 1600;
    limits.minimum_height = 768;
    limits.maximum_height = 1200;
    limits.flags = 12;
    return limits;
}

void register_data_folders()
{
    struct DATA_FOLDER {
        const char* symbol;
        const char* subfolders[2];
    };
    static const DATA_FOLDER folders[] = {
        { "app_folder", { "editor data", nullptr } },
        { "tqos_folder", { "data", nullptr } },
        { "database_folder", { "data", "db" } },
        { "language_data_folder", { "data", "languages" } },
    };
    // From the application folder rather than the working folder, so that
    // the program finds its data however it was started.
    const FOLDER base;
    for (const DATA_FOLDER& data : folders) {
        FOLDER folder(base);
        // A subfolder that is missing is simply not entered.
        for (const char* subfolder : data.subfolders)
            if (subfolder)
                folder.enter_folder(FILE_NAME(subfolder));
        set_standard_folder_location(SYMBOL(data.symbol), folder);
    }
}

void register_editor_classes()
{
    // FIXME: register the editor's panels, widgets, attachments, filters
    // and record classes once they exist.
}

KERNEL* create_application()
{
    register_data_folders();
    register_editor_classes();
    // The user interface is process 2 and hands its entry points to the
    // kernel before the kernel starts it.
    set_user_interface_system(&get_screen_client_manager());
    KERNEL* kernel = new KERNEL(STRING(EDITOR_NAME), STRING(EDITOR_SHORT_NAME), EDITOR_DATAGRAM_PORT,
        EDITOR_SETTINGS_VERSION);
    kernel->set_version(get_editor_version());
    // The database editor is process 9; the kernel's start starts it (its
    // start-up reads the language, currency and date format settings).
    new DATABASE_EDITOR;
    // The editor's language files in data/languages are compiled with the
    // default check value; the reader must use the same.
    set_language_table_check_value(DEFAULT_LANGUAGE_TABLE_CHECK_VALUE);
    kernel->start(get_editor_display_limits(), true);
    if (!is_console_server()) {
        // FIXME: make INFO_SCREEN in its start-up form the first screen
        // (start_user_interface) once the editor's screens exist; until then
        // the window opens with no screen in it, and closing it ends the
        // program.
        get_screen_client_manager().open_client(nullptr);
    }
    return kernel;
}

void destroy_application(KERNEL* kernel)
{
    if (!kernel)
        return;
    kernel->prepare_shut_down();
    delete get_database_editor();
    delete kernel;
    set_user_interface_system(nullptr);
}
