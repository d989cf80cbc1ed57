#include "database/editor/editor_application.h"

#include "database/code/database.h"
#include "database/code/records/world/game_records.h"
#include "database/editor/database_editor.h"
#include "database/editor/dialogs/colour_dialog.h"
#include "database/editor/dialogs/data_item_dialog.h"
#include "database/editor/dialogs/editor_filter_dialog.h"
#include "database/editor/filters/data_item_filter_panel.h"
#include "database/editor/dialogs/language_editor_dialog.h"
#include "database/editor/filters/record_filters.h"
#include "database/editor/panel_framework/data_item_panel.h"
#include "database/editor/panels/clubs/club_page_classes.h"
#include "database/editor/panels/nations/award_page_classes.h"
#include "database/editor/panels/clubs/club_panel.h"
#include "database/editor/panels/clubs/stadium_panels.h"
#include "database/editor/panels/nations/competition_panel.h"
#include "database/editor/panels/nations/nation_panel.h"
#include "database/editor/panels/world/city_panel.h"
#include "database/editor/panels/world/continent_panel.h"
#include "database/editor/panels/world/currency_panel.h"
#include "database/editor/panels/world/injury_panel.h"
#include "database/editor/panels/world/language_panel.h"
#include "database/editor/panels/world/media_panel.h"
#include "database/editor/panels/world/weather_panel.h"
#include "database/editor/panels/world/world_page_classes.h"
#include "database/editor/panels/nations/nation_page_classes.h"
#include "database/editor/screens/editor_menubar_panel.h"
#include "database/editor/panels/people/person_page_classes.h"
#include "database/editor/screens/editor_screen.h"
#include "database/editor/screens/progress_panel.h"
#include "database/editor/screens/info_screen.h"
#include "database/editor/screens/options_screen.h"
#include "database/editor/widgets/editor_titled_boxes.h"
#include "database/editor/widgets/cash_selection_list.h"
#include "database/editor/widgets/colour_button.h"
#include "database/editor/widgets/hsl_selector.h"
#include "database/editor/widgets/is_cash_attachment.h"
#include "database/editor/widgets/option_toggle_button.h"
#include "tqos/properties/class_registry.h"
#include "ui/controls/basic_button.h"
#include "ui/screens/screen_state.h"
#include "tqos/properties/symbol.h"
#include "tqos/system/folder.h"
#include "tqos/system/error_report.h"
#include "tqos/system/standard_folders.h"
#include "tqos/system/window.h"
#include "tqos/text/string.h"
#include "tqos/text/system_language.h"
#include "ui/screen_client_manager.h"
#include "ui/skin/skin.h"

VERSION get_editor_version()
{
    return VERSION(6, 1, 0, VERSION::STAGE_RELEASE, 72440, VERSION::KIND_FULL);
}

// The main window's client size: the editor's pages are laid out for at
// least 1024 x 768 and stretch to 1600 x 1200.
constexpr int16_t EDITOR_DEFAULT_WIDTH = 1024;
constexpr int16_t EDITOR_DEFAULT_HEIGHT = 768;
constexpr int16_t EDITOR_MINIMUM_WIDTH = 1024;
constexpr int16_t EDITOR_MAXIMUM_WIDTH = 1600;
constexpr int16_t EDITOR_MINIMUM_HEIGHT = 768;
constexpr int16_t EDITOR_MAXIMUM_HEIGHT = 1200;
// Full screen, unless the last run's placement says otherwise.
constexpr uint8_t EDITOR_WINDOW_FLAGS = TQ_WINDOW::FULL_SCREEN | TQ_WINDOW::RESTORE_PLACEMENT;

DISPLAY_LIMITS get_editor_display_limits()
{
    DISPLAY_LIMITS limits;
    limits.default_width = EDITOR_DEFAULT_WIDTH;
    limits.default_height = EDITOR_DEFAULT_HEIGHT;
    limits.minimum_width = EDITOR_MINIMUM_WIDTH;
    limits.maximum_width = EDITOR_MAXIMUM_WIDTH;
    limits.minimum_height = EDITOR_MINIMUM_HEIGHT;
    limits.maximum_height = EDITOR_MAXIMUM_HEIGHT;
    limits.flags = EDITOR_WINDOW_FLAGS;
    return limits;
}

bool register_data_folders()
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
    // Without "data" nothing of the program can be shown: the user is told
    // where it was looked for, and the run ends before its window opens.
    FOLDER data;
    if (!succeeded(go_to_required_data_folder(data)))
        return false;
    for (const DATA_FOLDER& data_folder : folders) {
        FOLDER folder(base);
        // A subfolder that is missing is simply not entered.
        for (const char* subfolder : data_folder.subfolders)
            if (subfolder)
                folder.enter_folder(FILE_NAME(subfolder));
        set_standard_folder_location(SYMBOL(data_folder.symbol), folder);
    }
    return true;
}

// The editor's classes in the order the registry gets them; a class made
// by a later part of the editor takes its place in the list when it comes:
//    1 EDITOR_MENUBAR_PANEL        'edmp'
//    2 DATA_ITEM_PANEL             'dtip'
//    3 CLUB_PANEL ... 65 PROGRESS_PANEL: the record-type pages and the
//                                   progress panel; the detail pages later
//                                   (CLUB_STAFF_PANEL, 17th, and
//                                   CLUB_STADIUM_PANEL, 60th, share 'cstp':
//                                   the code finds the first, the name the
//                                   second)
//   66 OPTION_TOGGLE_BUTTON        'optg'
//   67 COLOUR_BUTTON               'colb'
//   68 HSL_SELECTOR                'hsls'
//   69 CLICKABLE_LABEL             'clkl'
//   70 ID_TITLED_BOX               'idtb'
//   71 DATA_ITEM_TITLED_BOX        'ditb'
//   72 IS_CASH_ATTACHMENT          'isch'
//   73 ... 81 the record filters   'filt'   with the classes of stored
//      DB_RECORD_FILTER            'dbrf'   filter lists
//      FILTER_LIST                 'flst'   (register_stored_filter_classes)
//   82 DB_RECORD_NAME_FILTER_PANEL 'rnfp'
//   83 DATA_ITEM_FILTER_PANEL      'difp'
//   84 EDITOR_FILTER_DIALOG        'efdg'
//   85 DATA_ITEM_DIALOG            'dtid'
//   86 COLOUR_DIALOG               'colr'
//   87 LANGUAGE_EDITOR_DIALOG      'laed'
//   88 CASH_SELECTION_LIST         'cssl'
//   89 GAME_GAME_DATABASE_RECORD   'gdrc'
//   90 GAME_APP_DATABASE_RECORD    'adrc'
// SPONSOR_PANEL ('sprp') is registered with the record-type pages, so that
// the editor's layout can name the sponsor page by its code.
static const PERSISTENT_CLASS_INFO& (*const EDITOR_CLASSES[])() = {
    EDITOR_MENUBAR_PANEL::class_info,
    DATA_ITEM_PANEL::class_info,
    CLUB_PANEL::class_info,
    NATION_PANEL::class_info,
    CONTINENT_PANEL::class_info,
    CITY_PANEL::class_info,
    STADIUM_PANEL::class_info,
    WEATHER_PANEL::class_info,
    COMPETITION_PANEL::class_info,
    MEDIA_PANEL::class_info,
    LANGUAGE_PANEL::class_info,
    INJURY_PANEL::class_info,
    CURRENCY_PANEL::class_info,
    PROGRESS_PANEL::class_info,
    SPONSOR_PANEL::class_info,
    OPTION_TOGGLE_BUTTON::class_info,
    COLOUR_BUTTON::class_info,
    HSL_SELECTOR::class_info,
    CLICKABLE_LABEL::class_info,
    ID_TITLED_BOX::class_info,
    DATA_ITEM_TITLED_BOX::class_info,
    IS_CASH_ATTACHMENT::class_info,
};

// After the record filters.
static const PERSISTENT_CLASS_INFO& (*const EDITOR_CLASSES_AFTER_FILTERS[])() = {
    DB_RECORD_NAME_FILTER_PANEL::class_info,
    DATA_ITEM_FILTER_PANEL::class_info,
    EDITOR_FILTER_DIALOG::class_info,
    DATA_ITEM_DIALOG::class_info,
    COLOUR_DIALOG::class_info,
    LANGUAGE_EDITOR_DIALOG::class_info,
    CASH_SELECTION_LIST::class_info,
    GAME_GAME_DATABASE_RECORD::class_info,
    GAME_APP_DATABASE_RECORD::class_info,
};

void register_editor_classes()
{
    for (const auto class_info : EDITOR_CLASSES)
        class_info().register_class();
    register_stored_filter_classes();
    for (const auto class_info : EDITOR_CLASSES_AFTER_FILTERS)
        class_info().register_class();
    register_person_page_classes();
    register_club_page_classes();
    register_award_page_classes();
    register_world_page_classes();
    register_nation_page_classes();
}

// [SECTION] The screen factory
//
//   id  class            new screen (operations 2 and 4)
//   2   EDITOR_SCREEN    without the load dialog
//   3   OPTIONS_SCREEN
//   4   INFO_SCREEN      rebuilt from history: not a fresh start

namespace {

struct EDITOR_SCREEN_KIND {
    uint32_t kind;
    const char* class_name;
    SCREEN* (*make)(INPUT_STREAM* saved_state);
};

const EDITOR_SCREEN_KIND EDITOR_SCREEN_KINDS[] = {
    { EDITOR_SCREEN::SCREEN_ID, "EDITOR_SCREEN",
        [](INPUT_STREAM* saved_state) -> SCREEN* {
            return saved_state ? new EDITOR_SCREEN(*saved_state) : new EDITOR_SCREEN;
        } },
    { OPTIONS_SCREEN::SCREEN_ID, "OPTIONS_SCREEN", [](INPUT_STREAM*) -> SCREEN* { return new OPTIONS_SCREEN; } },
    { INFO_SCREEN::SCREEN_ID, "INFO_SCREEN",
        [](INPUT_STREAM*) -> SCREEN* { return new INFO_SCREEN(INFO_SCREEN::START::FROM_HISTORY); } },
};

} // namespace

void global_screen_factory(SCREEN_FACTORY_CALL& call)
{
    const EDITOR_SCREEN_KIND* found = nullptr;
    for (const EDITOR_SCREEN_KIND& kind : EDITOR_SCREEN_KINDS)
        if (kind.kind == call.kind)
            found = &kind;
    if (!found)
        return;
    switch (call.operation) {
    case SCREEN_FACTORY_CALL::EXISTS: call.exists = true; return;
    case SCREEN_FACTORY_CALL::CLASS_NAME: call.class_name = found->class_name; return;
    // Of a saved state only the editor screen reads anything back: the
    // page it showed.
    case SCREEN_FACTORY_CALL::BUILD_FROM_PROPERTIES: call.screen = found->make(nullptr); return;
    case SCREEN_FACTORY_CALL::BUILD_FROM_STREAM: call.screen = found->make(call.stream); return;
    }
}

KERNEL* create_application()
{
    // The kernel first: it reads the command line, which like the stored
    // settings may name the folder the data folders are in.
    KERNEL* kernel = new KERNEL(STRING(EDITOR_NAME), STRING(EDITOR_SHORT_NAME), EDITOR_DATAGRAM_PORT,
        EDITOR_SETTINGS_VERSION);
    // A second running copy has been told that the first runs: it goes no
    // further, so that it makes and writes nothing (no folders, no skin
    // cache, no settings), and the entry point ends it.
    if (!kernel->is_first_instance())
        return kernel;
    // A data folder without the skin would start a program that can show
    // nothing: such a place is passed over like one without "data".
    set_data_folder_check(data_folder_holds_default_skin);
    if (!register_data_folders()) {
        set_data_folder_check(nullptr);
        delete kernel;
        return nullptr;
    }
    register_editor_classes();
    set_global_screen_factory(global_screen_factory);
    // The user interface is process 2 and hands its entry points to the
    // kernel before the kernel starts it.
    set_user_interface_system(&get_screen_client_manager());
    kernel->set_version(get_editor_version());
    // The database is process 8 and the database editor process 9; the
    // kernel's start starts them (the editor's start-up reads the language,
    // currency and date format settings).
    new DATABASE;
    new DATABASE_EDITOR;
    // The editor's language files in data/languages are compiled with the
    // default check value; the reader must use the same.
    set_language_table_check_value(DEFAULT_LANGUAGE_TABLE_CHECK_VALUE);
    kernel->start(get_editor_display_limits(), true);
    // A start that ended in an error (no skin, no temporary folder) opens
    // no window only to close it.
    if (!is_console_server() && !is_quit_requested())
        start_user_interface(new INFO_SCREEN(INFO_SCREEN::START::FRESH));
    return kernel;
}

void destroy_application(KERNEL* kernel)
{
    if (!kernel)
        return;
    kernel->prepare_shut_down();
    delete get_database_editor();
    delete get_database();
    delete kernel;
    set_user_interface_system(nullptr);
    set_data_folder_check(nullptr);
}
