#include "tqos/system/standard_folders.h"

#include "tqos/platform/files.h"
#include "tqos/platform/process_control.h"
#include "tqos/platform/run_folders.h"
#include "tqos/platform/standard_places.h"
#include "tqos/platform/utf8.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/symbol.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/error_report.h"
#include "tqos/system/file_stream.h"
#include "tqos/system/folder.h"
#include "tqos/system/kernel.h"
#include "tqos/system/settings.h"
#include "tqos/text/string.h"

#include <algorithm>
#include <string>
#include <vector>

// Index:
//   [SECTION] The application folder
//   [SECTION] The running copy
//   [SECTION] The platform's places
//   [SECTION] The temporary folder
//   [SECTION] Setting up the standard folders

// [SECTION] The application folder

// Kept for the whole run and never freed, so a folder made at exit still
// finds it.
static STRING* application_folder = nullptr;

namespace {
struct PLACE_TRIED {
    // With its trailing "/".
    std::u16string folder;
    // What its "data" lacked; empty when it had none at all.
    STRING missing;
};
}

// The places looked at, in order; the list names them when none holds a
// usable data folder.
static std::vector<PLACE_TRIED>* folders_tried = nullptr;
static DATA_FOLDER_CHECK data_folder_check = nullptr;

void set_data_folder_check(DATA_FOLDER_CHECK check)
{
    data_folder_check = check;
}

// A data folder that exists but fails the check (no skin in it) would
// start a program that can show nothing: it counts as missing.
static bool holds_data_folder(PLACE_TRIED& place)
{
    const std::u16string data = place.folder + u"data";
    if (!platform_is_folder(data))
        return false;
    return !data_folder_check || data_folder_check(FOLDER(STRING(data.data(), int32_t(data.size()))), place.missing);
}

// The source tree the program was built from, with its trailing "/";
// empty for a program built without one.
static std::u16string* built_source_folder = nullptr;

static std::u16string source_folder()
{
    if (built_source_folder)
        return *built_source_folder;
#ifdef TQ_SOURCE_FOLDER
    return platform_absolute_folder_path(utf8_to_utf16(TQ_SOURCE_FOLDER));
#else
    return {};
#endif
}

void set_built_source_folder(const STRING& path)
{
    if (!built_source_folder)
        built_source_folder = new std::u16string;
    *built_source_folder = path.is_empty() ? std::u16string() : platform_absolute_folder_path(path.view());
}

void restore_built_source_folder()
{
    delete built_source_folder;
    built_source_folder = nullptr;
}

static std::u16string program_folder()
{
    const std::u16string program = platform_executable_path();
    const size_t slash = program.rfind(u'/');
    return slash == std::u16string::npos ? std::u16string() : program.substr(0, slash + 1);
}

// The places the program's data folders may be, in the order they are
// tried: the folder the setting (or the command line's word)
// "application_folder" names, the program's own folder (a build run where
// it was made, or a copy installed with its data beside it), and the
// source tree the program was built from, wherever the build folder is.
static std::vector<std::u16string> application_folder_candidates()
{
    std::vector<std::u16string> candidates;
    const STRING named = get_setting_string(SYMBOL(APPLICATION_FOLDER_SETTING), TYPED_VALUE(""),
        /*write_default=*/false, /*use_store=*/true);
    if (!named.is_empty())
        candidates.push_back(platform_absolute_folder_path(named.view()));
    candidates.push_back(program_folder());
    candidates.push_back(source_folder());
    return candidates;
}

// The first place that holds "data"; without one the program's own folder
// stands, and the data folder's absence is reported when it is asked for.
static std::u16string find_application_folder()
{
    if (!folders_tried)
        folders_tried = new std::vector<PLACE_TRIED>;
    folders_tried->clear();
    for (const std::u16string& candidate : application_folder_candidates()) {
        const auto same = [&](const PLACE_TRIED& place) { return place.folder == candidate; };
        if (candidate.empty() || std::any_of(folders_tried->begin(), folders_tried->end(), same))
            continue;
        folders_tried->push_back({ candidate, STRING() });
        if (holds_data_folder(folders_tried->back()))
            return candidate;
    }
    return program_folder();
}

void get_application_folder_path(STRING& out)
{
    if (!application_folder) {
        const std::u16string found = find_application_folder();
        application_folder = new STRING(found.data(), int32_t(found.size()));
    }
    out = *application_folder;
}

STRING get_application_folders_tried()
{
    STRING list;
    if (!folders_tried)
        return list;
    for (const PLACE_TRIED& place : *folders_tried) {
        if (!list.is_empty())
            list += STRING("\n");
        list += STRING(place.folder.data(), int32_t(place.folder.size()));
        if (place.missing.is_empty())
            continue;
        list += STRING(" (");
        list += place.missing;
        list += STRING(")");
    }
    return list;
}

// A folder given by set_application_folder_path is kept whatever the
// command line says.
static bool application_folder_given = false;

void look_for_application_folder_again()
{
    if (application_folder_given)
        return;
    delete application_folder;
    application_folder = nullptr;
}

void set_application_folder_path(const STRING& path)
{
    if (!application_folder)
        application_folder = new STRING;
    *application_folder = path;
    application_folder_given = true;
    if (folders_tried)
        folders_tried->clear();
}

void forget_application_folder_path()
{
    application_folder_given = false;
    delete application_folder;
    application_folder = nullptr;
}

// [SECTION] The running copy

// The first running copy of a named application: only it makes the
// per-user folders and owns the application's temporary subfolder. Without
// a control this cannot be told, so nothing is made.
static bool is_first_running_copy()
{
    const CONTROL* control = get_control();
    return control && control->is_first_instance() && !control->get_name().is_empty();
}

STRING as_single_folder_name(const STRING& name)
{
    if (name == "." || name == "..")
        return STRING("_");
    STRING folder_name = name;
    for (int32_t i = 0; i < folder_name.get_length(); ++i)
        if (folder_name.char_at(i) == u'/' || folder_name.char_at(i) == 0)
            folder_name.set_char(i, u'_');
    return folder_name;
}

static STRING application_folder_name()
{
    const CONTROL* control = get_control();
    return control ? as_single_folder_name(control->get_name()) : STRING();
}

// [SECTION] The platform's places

RESULT_CODE FOLDER::go_to_application_folder()
{
    STRING application;
    get_application_folder_path(application);
    return set_path(application);
}

RESULT_CODE FOLDER::go_to_data_folder()
{
    if (!succeeded(go_to_application_folder()))
        return RESULT_CODE::FAILURE;
    return enter_folder(FILE_NAME("data"));
}

RESULT_CODE go_to_required_data_folder(FOLDER& folder)
{
    if (!succeeded(folder.go_to_application_folder()))
        return RESULT_CODE::FAILURE;
    // When no place passed the check the search left the program's own
    // folder, whose "data" may be there and still fail it.
    STRING missing;
    if (succeeded(folder.enter_folder(FILE_NAME("data"))) && (!data_folder_check || data_folder_check(folder, missing)))
        return RESULT_CODE::SUCCESS;
    STRING message;
    message.assign_translated(
        "Unable to find data folder!<COMMENT: error string displayed if game cannot find data>");
    const STRING tried = get_application_folders_tried();
    if (!tried.is_empty()) {
        STRING where;
        where.assign_translated("The folder \"data\" was looked for in:<COMMENT: followed by the folders the "
                                "program looked in, one a line>");
        message += STRING("\n\n");
        message += where;
        message += STRING("\n");
        message += tried;
    }
    report_error(/*warning=*/false, &message, NO_ERROR_CODE);
    return RESULT_CODE::FAILURE;
}

RESULT_CODE BASE_FOLDER::go_to_user_data_location()
{
    // Neither written nor read from the store: only the command line or the
    // skin may move the user's data.
    const STRING location = get_setting_string(SYMBOL("user_data_location"), TYPED_VALUE(""), /*write_default=*/false,
        /*use_store=*/false);
    if (location.is_empty())
        return RESULT_CODE::FAILURE;
    return result_of(follow_relative_path(location, /*create=*/false));
}

RESULT_CODE FOLDER::go_to_user_folder()
{
    if (succeeded(go_to_user_data_location()))
        return RESULT_CODE::SUCCESS;
    if (!succeeded(go_to_application_folder()))
        return RESULT_CODE::FAILURE;
    if (succeeded(enter_folder(FILE_NAME("user data"))))
        return RESULT_CODE::SUCCESS;
    if (!is_first_running_copy())
        return RESULT_CODE::FAILURE;
    const std::u16string data_home = platform_user_data_home(/*create=*/true);
    if (data_home.empty())
        return RESULT_CODE::FAILURE;
    set_path(STRING(data_home.data(), int32_t(data_home.size())));
    if (!succeeded(create_folder(FILE_NAME("Corvane"), /*enter=*/true)))
        return RESULT_CODE::FAILURE;
    return create_folder(application_folder_name(), /*enter=*/true);
}

RESULT_CODE FOLDER::go_to_shared_user_folder()
{
    go_to_application_folder();
    return RESULT_CODE::FAILURE;
}

RESULT_CODE FOLDER::go_to_fonts_folder()
{
    const std::u16string fonts = platform_fonts_folder();
    if (!fonts.empty() && succeeded(set_path(STRING(fonts.data(), int32_t(fonts.size())))))
        return RESULT_CODE::SUCCESS;
    return go_to_application_folder();
}

RESULT_CODE FOLDER::go_to_home_folder()
{
    const std::u16string home = platform_home_folder();
    if (home.empty())
        return RESULT_CODE::FAILURE;
    return set_path(STRING(home.data(), int32_t(home.size())));
}

RESULT_CODE BASE_FOLDER::go_to_skin_cache_folder()
{
    if (!succeeded(go_to_user_folder())) {
        if (!succeeded(go_to_application_folder()) || !succeeded(go_to_data_folder()))
            go_to_application_folder();
    }
    return create_folder(FILE_NAME("cache"), /*enter=*/true);
}

// [SECTION] The temporary folder
//
// The run's folder is made once, on first use, with mkdtemp: a new folder
// only this user can enter, whose name no other run can have. The system's
// temporary folder is shared by every user, so nothing in it is ever
// emptied but this run's own folder, and the folders of this user's runs
// that ended without removing theirs (a crash): each run holds a lock in
// its folder while it lives (run_folders.h), so a folder whose lock is free
// is provably no living run's.

// The run's private folder, with its trailing "/"; null until made.
static STRING* run_temporary_folder = nullptr;
// Where and why the run's folder could not be made, the last time it could
// not; empty after one that was.
static STRING* temporary_folder_failure = nullptr;

static bool can_write_in(FOLDER& folder)
{
    FILE_STREAM test;
    if (!test.open(folder, STRING("test_temp"), SYMBOL(".tmp"), FILE_MODE::WRITE, 1))
        return false;
    const bool written = test.close_checked();
    folder.delete_file(FILE_NAME("test_temp"), SYMBOL(".tmp"));
    return written;
}

// The start of every run folder's name: the application's name, its blanks
// made underscores, and a dot ("Corvane_Data_Editor.").
static STRING run_folder_name_prefix()
{
    STRING prefix = application_folder_name();
    if (prefix.is_empty())
        prefix = "corvane";
    for (int32_t i = 0; i < prefix.get_length(); ++i)
        if (prefix.char_at(i) == u' ')
            prefix.set_char(i, u'_');
    return prefix + ".";
}

// A new private folder inside `parent`, named after the application, its
// lock held for the run; the empty text when none could be made there or
// it cannot be written in, with where and why in `failure`. The folders
// ended runs left there go first.
static STRING make_run_folder(const STRING& parent, STRING& failure)
{
    const STRING prefix = run_folder_name_prefix();
    (void)platform_remove_ended_run_folders(parent.view(), prefix.view());
    const STRING stem = parent + prefix;
    std::string reason;
    const std::u16string made = platform_make_run_folder(stem.view(), reason);
    if (made.empty()) {
        failure = parent + ": " + STRING(text_with_paths_from_native(reason).c_str());
        return STRING();
    }
    return FOLDER(STRING(made.data(), int32_t(made.size()))).get_path();
}

STRING describe_temporary_folder_failure()
{
    return temporary_folder_failure ? *temporary_folder_failure : STRING();
}

// A run that a third request to end stops at once (process_control.h)
// removes the folder all the same.
static void remember_run_folder(const STRING& path)
{
    if (!run_temporary_folder)
        run_temporary_folder = new STRING;
    *run_temporary_folder = path;
    platform_remove_on_forced_end(path.view());
}

RESULT_CODE FOLDER::go_to_temporary_folder()
{
    if (run_temporary_folder && !run_temporary_folder->is_empty()) {
        FOLDER kept(*run_temporary_folder);
        if (platform_is_folder(kept.get_path().view()) && can_write_in(kept)) {
            path = kept.get_path();
            return RESULT_CODE::SUCCESS;
        }
    }
    if (!temporary_folder_failure)
        temporary_folder_failure = new STRING;
    // The system's temporary folder's failure is the one told: the user
    // folder is only the fallback.
    STRING& failure = *temporary_folder_failure;
    failure.clear();
    const std::u16string root = platform_temporary_root();
    STRING made = make_run_folder(STRING(root.data(), int32_t(root.size())), failure);
    if (made.is_empty()) {
        // The system's temporary folder cannot be written in: "temp" in the
        // user folder, with this run's own folder inside it all the same.
        STRING fallback_failure;
        if (!succeeded(go_to_user_folder()) || !succeeded(create_folder(FILE_NAME("temp"), /*enter=*/true)))
            return RESULT_CODE::FAILURE;
        made = make_run_folder(path, fallback_failure);
        if (made.is_empty())
            return RESULT_CODE::FAILURE;
    }
    failure.clear();
    remember_run_folder(made);
    path = made;
    return RESULT_CODE::SUCCESS;
}

void remove_temporary_folder()
{
    if (!run_temporary_folder || run_temporary_folder->is_empty())
        return;
    FOLDER folder(*run_temporary_folder);
    const FILE_NAME application = application_folder_name();
    if (is_first_running_copy() && !application.is_empty() && succeeded(folder.enter_folder(application))) {
        clear_folder_contents(folder);
        folder.go_to_parent();
        folder.delete_folder(application);
    }
    clear_folder_contents(folder);
    const STRING name = folder.get_name();
    if (succeeded(folder.go_to_parent()))
        folder.delete_folder(name);
    run_temporary_folder->clear();
    platform_remove_on_forced_end(std::u16string_view());
    platform_release_run_folder();
}

// [SECTION] Setting up the standard folders

static bool standard_folders_ready = false;

static const char* const SYSTEM_STANDARD_FOLDERS[] = {
    "working_folder",
    "tqos_folder",
    "app_folder",
    "user_folder",
    "prefs_folder",
    "skin_cache_folder",
    "temp_folder",
    "system_fonts_folder",
    "shared_fonts_folder",
    "user_fonts_folder",
    "shared_user_folder",
    "help_folder",
    "invalid_folder",
};

// The temporary folder of the running copy: the run's folder and, for the
// first copy, the application's subfolder in it, which starts empty.
static void go_to_application_temporary_folder(FOLDER& folder)
{
    // Without a temporary folder the folder stands wherever the fallbacks
    // left it (the user's or the program's folder): nothing there is the
    // run's to empty.
    if (!succeeded(folder.go_to_temporary_folder()) || !is_first_running_copy())
        return;
    if (succeeded(folder.create_folder(application_folder_name(), /*enter=*/true)))
        clear_folder_contents(folder);
}

void initialise_standard_folders()
{
    // The folders depend on the application (its name, whether it is the
    // first running copy): set up before its control exists, they would be
    // wrong for the whole run. Until then only the folders the application
    // registered itself are known.
    if (standard_folders_ready || !get_control())
        return;
    // Set first: the steps below make folders of their own.
    standard_folders_ready = true;

    struct STEP {
        const char* name;
        void (*go)(FOLDER& folder);
    };
    // One folder walks through the steps in order, each starting where the
    // one before left it; their results are not tested, so a symbol holds
    // wherever its step's fallbacks ended.
    static const STEP steps[] = {
        { "working_folder", [](FOLDER& f) { f.go_to_application_folder(); } },
        { "tqos_folder", [](FOLDER& f) { go_to_required_data_folder(f); } },
        { "app_folder",
            [](FOLDER& f) {
                if (succeeded(f.go_to_application_folder()))
                    f.go_to_data_folder();
            } },
        { "user_folder", [](FOLDER& f) { f.go_to_user_folder(); } },
        { "prefs_folder", [](FOLDER& f) { f.go_to_application_folder(); } },
        { "skin_cache_folder", [](FOLDER& f) { f.go_to_skin_cache_folder(); } },
        { "temp_folder", go_to_application_temporary_folder },
        { "system_fonts_folder", [](FOLDER& f) { f.go_to_fonts_folder(); } },
        { "shared_fonts_folder", [](FOLDER& f) { f.go_to_fonts_folder(); } },
        { "user_fonts_folder", [](FOLDER& f) { f.go_to_fonts_folder(); } },
        { "shared_user_folder", [](FOLDER& f) { f.go_to_shared_user_folder(); } },
        { "help_folder",
            [](FOLDER& f) {
                if (succeeded(f.go_to_application_folder()))
                    f.go_to_data_folder();
                f.enter_folder(FILE_NAME("help"));
            } },
    };
    FOLDER folder;
    for (const STEP& step : steps) {
        const SYMBOL name(step.name);
        // A folder the application registered first keeps its place.
        if (is_standard_folder(name))
            continue;
        step.go(folder);
        set_standard_folder_location(name, folder);
    }
}

void forget_standard_folders()
{
    standard_folders_ready = false;
    for (const char* name : SYSTEM_STANDARD_FOLDERS)
        SYMBOL(name).remove_property(four_char_code("floc"));
}
