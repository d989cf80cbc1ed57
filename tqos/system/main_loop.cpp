#include "tqos/system/main_loop.h"

#include "tqos/platform/process_control.h"
#include "tqos/platform/sdl_window.h"
#include "tqos/platform/utf8.h"
#include "tqos/properties/symbol.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/crash_report.h"
#include "tqos/system/error_report.h"
#include "tqos/system/kernel.h"
#include "tqos/system/platform_services.h"
#include "tqos/system/settings.h"
#include "tqos/text/common_string_heap.h"
#include "tqos/text/string.h"

#include <string>

// [SECTION] The command line

// Kept for the whole run and never freed: the kernel reads them at its
// construction, and tests may store them before any.
static STRING* program_command_line = nullptr;
static STRING* program_arguments = nullptr;
static int32_t program_argument_count = 0;

static void forget_program_arguments()
{
    delete[] program_arguments;
    program_arguments = nullptr;
    program_argument_count = 0;
}

void set_program_command_line(const STRING& command_line)
{
    forget_program_arguments();
    if (!program_command_line)
        program_command_line = new STRING;
    *program_command_line = command_line;
}

int32_t get_program_argument_count()
{
    return program_argument_count;
}

STRING get_program_argument(int32_t index)
{
    if (index < 0 || index >= program_argument_count)
        return STRING();
    return program_arguments[index];
}

STRING get_program_command_line()
{
    return program_command_line ? *program_command_line : STRING();
}

// The argument as one word of the command line: the shell has already
// taken its quotes away, so a blank inside it would cut it in two.
static std::u16string as_command_line_word(const std::u16string& argument)
{
    if (argument.find_first_of(u" \t\r\n") == std::u16string::npos)
        return argument;
    const size_t equals = argument.find(u'=');
    if (!argument.empty() && argument[0] == u'-' && equals != std::u16string::npos)
        return argument.substr(0, equals + 1) + u'"' + argument.substr(equals + 1) + u'"';
    return u'"' + argument + u'"';
}

void store_program_command_line(int argc, char** argv)
{
    std::u16string text;
    for (int i = 1; i < argc; ++i) {
        if (!text.empty())
            text += u' ';
        text += as_command_line_word(path_from_native(argv[i]));
    }
    set_program_command_line(STRING(text.c_str(), int32_t(text.size())));
    // The text alone would not do: a quote inside an argument would open a
    // phrase there and take every later argument into it.
    const int32_t count = argc > 1 ? int32_t(argc - 1) : 0;
    if (count == 0)
        return;
    program_arguments = new STRING[count];
    program_argument_count = count;
    for (int32_t i = 0; i < count; ++i) {
        // A word may be a path, and a path's bytes are kept as they are.
        const std::u16string argument = path_from_native(argv[i + 1]);
        program_arguments[i] = STRING(argument.c_str(), int32_t(argument.size()));
    }
}

// [SECTION] The main loop

static bool program_running = false;

static void wait_for_input(uint32_t milliseconds)
{
    wait_for_window_events(milliseconds);
}

static MAIN_LOOP_WAIT_FUNCTION wait_function = wait_for_input;

void set_main_loop_wait_function(MAIN_LOOP_WAIT_FUNCTION function)
{
    wait_function = function ? function : wait_for_input;
}

bool is_program_running()
{
    return program_running;
}

static constexpr int32_t END_PROGRAM = -1;
static constexpr int32_t LONGEST_POWER_SAVE_WAIT = 10;

bool main_loop()
{
    if (!get_control())
        return false;
    // Read once: the kernel's start has held a cached value to 0 .. 10, and
    // a value read from the store is held here the same way.
    TYPED_VALUE power_save;
    const bool power_save_mode
        = get_setting(SYMBOL("power_save"), power_save, TYPED_VALUE(), /*write_default=*/false, /*use_store=*/true)
        && power_save.type_id() != TYPED_VALUE::TYPE_NULL;
    int32_t power_save_wait = power_save.as_long();
    if (power_save_wait < 0)
        power_save_wait = 0;
    if (power_save_wait > LONGEST_POWER_SAVE_WAIT)
        power_save_wait = LONGEST_POWER_SAVE_WAIT;

    // With a window open, the system's request to end (an interrupt, a
    // log-out) is that window's close: the user interface ends the run as
    // it does for the close box. Without one the run ends at once, and so
    // it does when the request is made again: the user interface is not
    // waited for any longer.
    bool window_asked_to_close = false;
    while (!is_quit_requested()) {
        if (platform_is_termination_insisted()) {
            request_quit();
            break;
        }
        if (platform_is_termination_requested() && !window_asked_to_close) {
            window_asked_to_close = request_window_close(CLOSE_REQUEST::SYSTEM);
            if (!window_asked_to_close) {
                request_quit();
                break;
            }
        }
        dispatch_window_events();
        CONTROL* control = get_control();
        if (!control)
            break;
        const int32_t wait = control->tick();
        if (wait == END_PROGRAM) {
            request_quit();
            break;
        }
        if (power_save_mode)
            wait_function(uint32_t(power_save_wait));
        else if (wait > 0)
            wait_function(uint32_t(wait));
    }
    return true;
}

// [SECTION] The entry point

// The global tables the whole run shared, freed once nothing uses them: the
// settings, then the symbols (which hold texts), then the texts' heaps.
static void release_system_tables()
{
    release_settings();
    symbol_table_destroy();
    tear_down_string_families();
}

int run_program(int argc, char** argv, APPLICATION_START start, APPLICATION_END end)
{
    // The copy of the program that the crash handler of a faulted run starts:
    // it writes that run's report and tells the user, nothing more.
    if (is_crash_report_request(argc, argv))
        return run_crash_report_request(argc, argv);
    // From the first moment, so that a fault in the start is reported too
    // (under the program file's name until the kernel names the program).
    install_crash_handler(CRASH_REPORT_HELPER::THIS_PROGRAM);
    platform_mask_floating_point_exceptions();
    store_program_command_line(argc, argv);
    platform_watch_termination_signals();

    KERNEL* kernel = start();
    prepare_crash_report();
    crash_on_purpose_if_asked();
    program_running = true;
    main_loop();
    program_running = false;
    hide_windows_at_exit();

    const bool refused = kernel && !kernel->is_first_instance();
    end(kernel);
    release_single_instance();
    shut_down_window_platform();
    release_system_tables();
    remove_crash_handler();
    // A run that an error ended (no data folder, no window) did not do what
    // it was started for.
    return refused || is_error_reported() ? 1 : 0;
}
