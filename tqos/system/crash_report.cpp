#include "tqos/system/crash_report.h"

#include "tqos/platform/clock.h"
#include "tqos/platform/crash_handler.h"
#include "tqos/platform/files.h"
#include "tqos/platform/utf8.h"
#include "tqos/properties/symbol.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/error_report.h"
#include "tqos/system/file_stream.h"
#include "tqos/system/folder.h"
#include "tqos/system/kernel.h"
#include "tqos/system/settings.h"
#include "tqos/system/system_information.h"
#include "tqos/system/version.h"

#include <cstdlib>
#include <cstring>
#include <string>

// [SECTION] STACK_FRAME and CALL_STACK

STACK_FRAME::STACK_FRAME(const STRING& function, const STRING& file, int32_t line) :
    function(function), file(file), line(line)
{
}

STACK_FRAME::~STACK_FRAME() = default;

bool STACK_FRAME::append_text(STRING& out) const
{
    if (!has_function())
        return false;
    // "%s [%s:%ld]\n", built piece by piece: the formatter's 1024 units
    // would cut a long template name, and the line's end with it.
    out += function;
    out += " [";
    out += file;
    out += ':';
    out += STRING(line);
    out += "]\n";
    return true;
}

bool STACK_FRAME::has_function() const
{
    return !function.is_empty();
}

bool STACK_FRAME::has_source_line() const
{
    return has_function() && !file.is_empty() && uint32_t(line) > 0;
}

LEFT_OUT_FRAMES::LEFT_OUT_FRAMES(int32_t count) : count(count) { }

LEFT_OUT_FRAMES::~LEFT_OUT_FRAMES() = default;

bool LEFT_OUT_FRAMES::append_text(STRING& out) const
{
    out += "... ";
    out += STRING(count);
    out += " frames left out ...\n";
    return true;
}

CALL_STACK::~CALL_STACK() = default;

bool CALL_STACK::write_text(STRING& out, int32_t max_frames) const
{
    const uint16_t count = frame_count();
    if (max_frames < 0 || max_frames > int32_t(count))
        max_frames = count;
    for (int32_t index = 0; index < max_frames; ++index)
        if (const STACK_FRAME* frame = get_frame(uint16_t(index)))
            frame->append_text(out);
    return count > 0;
}

uint16_t CALL_STACK::frame_count() const
{
    return get_count();
}

STACK_FRAME* CALL_STACK::get_frame(uint16_t index) const
{
    return get(index);
}

// [SECTION] CRASH_HANDLER

CRASH_HANDLER::~CRASH_HANDLER() = default;

bool CRASH_HANDLER::write_crash_files(FOLDER& folder)
{
    constexpr int32_t DUMP_WITH_DATA = 1;
    return write_crash_report(folder) && write_dump(folder, DUMP_WITH_DATA);
}

bool CRASH_HANDLER::write_crash_report(FOLDER& folder)
{
    STRING text;
    if (!get_call_stack_text(text, -1) || text.is_empty())
        return false;
    // It holds what was in the faulting program's memory: for the user
    // alone, and never written through a link planted at its name.
    PRIVATE_TEXT_FILE_OUTPUT_STREAM stream(folder, STRING("crash report"), SYMBOL(".txt"), 0);
    if (!stream.is_open())
        return false;
    const bool written = succeeded(stream.write_text(text));
    return stream.close_checked() && written;
}

bool CRASH_HANDLER::get_call_stack_text(STRING& out, int32_t max_frames)
{
    const CALL_STACK* call_stack = get_call_stack();
    return call_stack && call_stack->write_text(out, max_frames);
}

bool CRASH_HANDLER::has_call_stack()
{
    const CALL_STACK* call_stack = get_call_stack();
    return call_stack && call_stack->frame_count() > 0;
}

// [SECTION] LINUX_CRASH_HANDLER

// The folder part of a full path (up to its last "/") and the name after it.
static bool split_path(const STRING& path, FOLDER& folder, FILE_NAME& name)
{
    const std::u16string_view text = path.view();
    const size_t slash = text.rfind(u'/');
    if (slash == std::u16string_view::npos || slash + 1 == text.size())
        return false;
    folder.set_path(STRING(text.data(), int32_t(slash + 1)));
    name = STRING(text.data() + slash + 1, int32_t(text.size() - slash - 1));
    return true;
}

// The line's units narrowed back to the bytes they were read from: a file
// without a byte-order mark is read as Latin-1, one unit per byte.
static std::string bytes_of(const STRING& line)
{
    std::string bytes;
    for (char16_t unit : line.view())
        bytes += char(unit & 0xFF);
    return bytes;
}

static bool read_frame_count(const STRING& line, int32_t& count)
{
    const std::string text = bytes_of(line);
    constexpr std::string_view HEADING = "frames ";
    if (!text.starts_with(HEADING) || text.size() == HEADING.size())
        return false;
    int64_t value = 0;
    for (size_t i = HEADING.size(); i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9' || value > INT32_MAX)
            return false;
        value = value * 10 + (text[i] - '0');
    }
    if (value > INT32_MAX)
        return false;
    count = int32_t(value);
    return true;
}

LINUX_CRASH_HANDLER::LINUX_CRASH_HANDLER(const STRING& dump_path) : dump_path(dump_path) { }

LINUX_CRASH_HANDLER::~LINUX_CRASH_HANDLER()
{
    release_symbols();
}

bool LINUX_CRASH_HANDLER::capture()
{
    call_stack.clear();
    FOLDER folder;
    FILE_NAME name;
    if (!split_path(dump_path, folder, name))
        return false;
    FILE_INPUT_STREAM stream(folder, name, SYMBOL("*"), FILE_MODE::TEXT_READ, 0);
    if (!stream.is_open())
        return false;

    STRING line;
    int32_t frames_left = -1;
    while (frames_left < 0) {
        if (!succeeded(stream.read_line(line)) || (line.is_empty() && stream.at_end()))
            return false;
        (void)read_frame_count(line, frames_left);
    }
    // The count comes from a file: the frames must also be there, and the
    // list stops one short of its index type's "none".
    constexpr uint16_t MOST_FRAMES = 65534;
    for (; frames_left > 0 && call_stack.frame_count() < MOST_FRAMES; --frames_left) {
        if (!succeeded(stream.read_line(line)) || (line.is_empty() && stream.at_end()))
            break;
        const std::string bytes = bytes_of(line);
        uint64_t left_out = 0;
        if (platform_frames_left_out(bytes, left_out)) {
            call_stack.add(new LEFT_OUT_FRAMES(int32_t(left_out < uint64_t(INT32_MAX) ? left_out : INT32_MAX)));
            continue;
        }
        const std::string_view symbol = platform_frame_symbol(bytes);
        if (symbol.empty())
            continue; // a frame without a symbol tells nothing
        const std::u16string function = utf8_to_utf16(platform_undecorate_symbol(symbol));
        call_stack.add(new STACK_FRAME(STRING(function.c_str(), int32_t(function.size())), STRING(), -1));
    }
    return has_call_stack();
}

void LINUX_CRASH_HANDLER::release_symbols() { }

bool LINUX_CRASH_HANDLER::write_dump(FOLDER& folder, int32_t)
{
    FOLDER dump_folder;
    FILE_NAME name;
    if (!split_path(dump_path, dump_folder, name))
        return false;
    if (dump_folder.same_path(folder))
        return succeeded(folder.find_file(name, SYMBOL("*")));
    return succeeded(dump_folder.copy_file(name, SYMBOL("*"), name, SYMBOL("*"), folder));
}

// [SECTION] Names and texts

// Not translated: the name is the same in every language, so that a dump can
// be found by it.
static constexpr const char* DUMP_NAME_MARKUP = "<%string#1> v<%number#7>.<%number#8>.<%number#9>.<%number#10> "
                                                "(<%number#1>.<%number#2-02>.<%number#3-02> "
                                                "<%number#4-02>.<%number#5-02>.<%number#6-02>).dmp";

static STRING as_one_file_name(const STRING& short_name)
{
    std::u16string name(short_name.view());
    for (char16_t& unit : name)
        if (unit == u'/' || unit < 0x20)
            unit = u'_';
    return STRING(name.c_str(), int32_t(name.size()));
}

static STRING dump_name_without_time(const STRING& short_name, const VERSION& version)
{
    STRING name(DUMP_NAME_MARKUP);
    name.substitute_string(1, as_one_file_name(short_name));
    name.substitute_number(7, version.get_major());
    name.substitute_number(8, version.get_minor());
    name.substitute_number(9, version.get_revision());
    name.substitute_number(10, int32_t(version.get_build()));
    return name;
}

STRING make_crash_dump_name(const STRING& short_name, const VERSION& version, const LOCAL_DATE_TIME& time)
{
    STRING name = dump_name_without_time(short_name, version);
    name.substitute_number(1, time.year);
    name.substitute_number(2, time.month);
    name.substitute_number(3, time.day);
    name.substitute_number(4, time.hour);
    name.substitute_number(5, time.minute);
    name.substitute_number(6, time.second);
    return name;
}

STRING make_crash_dump_name_template(const STRING& short_name, const VERSION& version)
{
    STRING name = dump_name_without_time(short_name, version);
    for (int16_t field = 1; field <= 6; ++field)
        name.substitute_string(field, STRING(char16_t(field)), nullptr, "number");
    return name;
}

STRING make_crash_message_title()
{
    STRING title;
    return title.assign_translated("Application Error[COMMENT: Fatal Error Dialog title when the game encounters a "
                                   "crash or serious error from which it cannot continue]");
}

STRING make_crash_message_text(const STRING& folder_path_from_root, bool dump_written)
{
    STRING text;
    if (!dump_written) {
        return text.assign_translated("A serious error was encountered and the application will close. No error "
                                      "file could be written.[COMMENT: Fatal Error Dialog text when the game "
                                      "encounters a serious error and must close, and its error file could not be "
                                      "written]");
    }
    text.assign_translated("A serious error was encountered and the application will close. An error file has been "
                           "generated in:\n<%string#1>[COMMENT: Fatal Error Dialog text when game encounters a "
                           "serious error and must close] ");
    return text.substitute_string(1, folder_path_from_root);
}

// [SECTION] The program's crash handling

static CRASH_REPORT_HELPER report_helper = CRASH_REPORT_HELPER::NONE;

// Cut at a character's start so that a shortened text stays UTF-8. False
// when it had to be cut.
template <size_t SIZE>
static bool copy_text(char (&to)[SIZE], const std::string& text)
{
    size_t length = text.size();
    if (length >= SIZE) {
        length = SIZE - 1;
        while (length > 0 && (uint8_t(text[length]) & 0xC0) == 0x80)
            --length;
    }
    memcpy(to, text.data(), length);
    to[length] = 0;
    return length == text.size();
}

template <size_t SIZE>
static void copy_text(char (&to)[SIZE], const STRING& text)
{
    (void)copy_text(to, utf16_to_utf8(text.view()));
}

// The user folder once the control exists: the standard folders are set up
// from its name. Before that, or when there is no user folder, the
// application folder. A second running copy sets up no standard folders:
// that would make folders, and it must change nothing.
static FOLDER crash_folder()
{
    const CONTROL* control = get_control();
    if (control && control->is_first_instance()) {
        FOLDER user(SYMBOL("user_folder"));
        if (!user.is_root())
            return user;
    }
    return FOLDER();
}

static constexpr const char* REPORT_NAME = "crash report.txt";
static constexpr const char* NOTICE_NAME = "crash notice";
static constexpr const char* NOTICE_EXTENSION = ".txt";

static STRING program_file_name()
{
    const std::u16string path = platform_executable_path();
    const std::u16string name = path.substr(path.rfind(u'/') + 1);
    return STRING(name.c_str(), int32_t(name.size()));
}

// What a reader of the dump asks first about the machine.
static STRING machine_description()
{
    const SYSTEM_INFORMATION& system = get_system_information();
    STRING text;
    system.get_os_description(text);
    STRING figures;
    figures.format(", %u processors, %ld MB", unsigned(system.get_processor_count()), system.get_physical_memory());
    text += figures;
    return text;
}

void prepare_crash_report()
{
    const CONTROL* control = get_control();
    const KERNEL* kernel = get_kernel();
    const STRING short_name = control ? control->get_short_name() : program_file_name();
    const VERSION version = kernel ? kernel->get_version() : VERSION();
    const FOLDER folder = crash_folder();
    // The folder as the user would type it: the path, without the
    // computer's name in front.
    const STRING folder_path = folder.get_typed_path();

    PLATFORM_CRASH_FACTS facts;
    // A folder cut short, or one no name is, would be another folder:
    // better no files at all.
    std::string native_folder;
    if (!path_to_native(folder.get_path().view(), native_folder) || !copy_text(facts.folder, native_folder))
        facts.folder[0] = 0;
    // And a name cut short would lose its ".dmp".
    const STRING name_template = make_crash_dump_name_template(short_name, version);
    std::string native_template;
    if (!path_to_native(name_template.view(), native_template)
        || !copy_text(facts.dump_name_template, native_template))
        facts.dump_name_template[0] = 0;
    copy_text(facts.report_name, STRING(REPORT_NAME));
    copy_text(facts.notice_name, std::string(NOTICE_NAME) + NOTICE_EXTENSION);
    copy_text(facts.program_name, short_name);
    STRING version_text;
    version_text.format("%u.%u.%u.%lu", unsigned(version.get_major()), unsigned(version.get_minor()),
        unsigned(version.get_revision()), version.get_build());
    copy_text(facts.version, version_text);
    copy_text(facts.system, machine_description());
    copy_text(facts.title, make_crash_message_title());
    copy_text(facts.written_text, make_crash_message_text(folder_path, /*dump_written=*/true));
    copy_text(facts.not_written_text, make_crash_message_text(folder_path, /*dump_written=*/false));
    facts.has_report_helper = report_helper == CRASH_REPORT_HELPER::THIS_PROGRAM;
    platform_set_crash_facts(facts);
}

// The notice's text (a path, UTF-8), at most a few kilobytes; false when
// there is no notice in the folder.
static bool read_notice(const FOLDER& folder, STRING& written_path)
{
    constexpr int32_t LONGEST_NOTICE = 4096;
    const STRING path = folder.get_file_path(FILE_NAME(NOTICE_NAME), SYMBOL(NOTICE_EXTENSION));
    PLATFORM_FILE file;
    if (!file.open(path.view(), PLATFORM_OPEN_MODE::READ))
        return false;
    char bytes[LONGEST_NOTICE];
    const int32_t length = file.read(bytes, LONGEST_NOTICE);
    const std::u16string text = path_from_native(std::string(bytes, size_t(length > 0 ? length : 0)));
    written_path = STRING(text.c_str(), int32_t(text.size()));
    return true;
}

void tell_of_last_crash()
{
    const CONTROL* control = get_control();
    if (!control || !control->is_first_instance())
        return;
    FOLDER folders[2] = { crash_folder(), FOLDER() };
    for (int i = 0; i < 2; ++i) {
        FOLDER& folder = folders[i];
        STRING written_path;
        if ((i > 0 && folder.same_path(folders[0])) || !read_notice(folder, written_path))
            continue;
        // Removed before the box, so that a run that ends while the box is
        // up does not tell it again.
        folder.delete_file(FILE_NAME(NOTICE_NAME), SYMBOL(NOTICE_EXTENSION));
        STRING text;
        if (written_path.is_empty()) {
            text.assign_translated("<%string#1> ended unexpectedly the last time it ran. No report of it could be "
                                   "written.[COMMENT: Told at start when the program crashed in its last run and "
                                   "could not write its error file; string#1 is the program's name]");
        } else {
            text.assign_translated("<%string#1> ended unexpectedly the last time it ran. A report of what happened "
                                   "was written to:\n<%string#2>[COMMENT: Told at start when the program crashed in "
                                   "its last run; string#1 is the program's name, string#2 the error file's path]");
            text.substitute_string(2, written_path);
        }
        text.substitute_string(1, control->get_name());
        STRING title;
        title.assign_translated("Unexpected End[COMMENT: Title of the box told at start when the program crashed in "
                                "its last run]");
        play_warning_beep();
        show_message_box(title, text);
    }
}

bool install_crash_handler(CRASH_REPORT_HELPER helper)
{
    report_helper = helper;
    prepare_crash_report();
    return platform_install_crash_handler();
}

void remove_crash_handler()
{
    platform_remove_crash_handler();
    report_helper = CRASH_REPORT_HELPER::NONE;
}

bool is_crash_report_request(int argc, char** argv)
{
    return argc == CRASH_REPORT_ARGUMENT_COUNT && argv && argv[1] && strcmp(argv[1], CRASH_REPORT_REQUEST) == 0;
}

static STRING argument_text(const char* argument)
{
    const std::u16string text = path_from_native(argument ? argument : "");
    return STRING(text.c_str(), int32_t(text.size()));
}

int run_crash_report_request(int argc, char** argv)
{
    if (!is_crash_report_request(argc, argv))
        return CRASH_REPORT_NOT_WRITTEN;
    const STRING dump_path = argument_text(argv[2]);
    FOLDER folder(argument_text(argv[3]));
    bool written = false;
    if (!dump_path.is_empty()) {
        LINUX_CRASH_HANDLER handler(dump_path);
        written = handler.capture() && handler.write_crash_report(folder);
    }
    play_warning_beep();
    show_message_box(argument_text(argv[4]), argument_text(argv[5]));
    return written ? CRASH_REPORT_WRITTEN : CRASH_REPORT_NOT_WRITTEN;
}

#ifdef NDEBUG
void crash_on_purpose_if_asked() { }
#else
void crash_on_purpose_if_asked()
{
    TYPED_VALUE value;
    if (!get_setting(SYMBOL("crash_on_purpose"), value, TYPED_VALUE(), /*write_default=*/false, /*use_store=*/false))
        return;
    if (value.as_string() == "abort")
        abort();
    // Not null and aligned, so that neither sanitiser stops the store as a
    // mistake of its own: the fault is a real one.
    *reinterpret_cast<volatile int32_t*>(uintptr_t(8)) = 0;
}
#endif
