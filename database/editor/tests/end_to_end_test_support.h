#pragma once
// The end-to-end tests: the program itself, on SDL's offscreen driver, in a
// process of its own (the test program started again with one disabled
// test, which runs the program's entry point). A script of steps runs from
// the main loop's wait, the program's test seam: each step plays SDL
// events or notes what it saw, and runs again until its screen is ready.
#include "database/editor/editor_application.h"
#include "database/editor/tests/modal_layer_test_support.h"
#include "tqos/platform/clock.h"
#include "tqos/system/standard_folders.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/system/error_report.h"
#include "tqos/system/main_loop.h"
#include "tqos/system/process.h"
#include "tqos/system/window.h"
#include "tqos/tests/scoped_environment.h"
#include "ui/dialogs/dialog.h"
#include "ui/screen_client_manager.h"
#include "ui/screens/screen.h"
#include "ui/screens/screen_client.h"
#include "ui/drawing/image_importer.h"
#include "ui/tests/drawing_test_support.h"
#include "ui/tests/layout_fault_support.h"
#include "ui/tests/skin_test_support.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <span>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace end_to_end {

// [SECTION] The script, in the program's process

class SCRIPT;

// The script runs from the main loop's wait, and a pass that finds the
// program busy (a tick that asked for no wait: a layout asked for, a
// message waiting) waits for nothing, so runs no step. A window that never
// comes to rest (a page that asks for a layout at every layout) would run
// no step again and no pass limit would be met: the run would spin for
// ever. The keeper, a process of the program ticked at every pass, counts
// the passes in a row that ran no step, and past its limit notes where the
// script was and ends the run.
class SCRIPT_KEEPER : public PROCESS {
public:
    // A slot no process of the program takes.
    static constexpr int32_t PROCESS_ID = 31;
    // Far more busy passes in a row than any screen of the program takes to
    // settle (a handful), and few enough that a run caught ends in seconds.
    static constexpr int32_t BUSY_PASS_LIMIT = 400;

    explicit SCRIPT_KEEPER(SCRIPT& kept) : PROCESS(PROCESS_ID), kept(kept) { }
    int32_t tick() override;
    // A pass that ran the script.
    void script_ran() { busy_passes = 0; }

private:
    SCRIPT& kept;
    int32_t busy_passes = 0;
};

class SCRIPT {
public:
    explicit SCRIPT(std::string folder) : folder(std::move(folder)) { }

    // One pass of the main loop: the clock moves on, the next step runs
    // when its screen is ready.
    void step()
    {
        // The program is running once its loop first waits: the keeper
        // joins its processes then.
        if (!keeper)
            keeper = std::make_unique<SCRIPT_KEEPER>(*this);
        keeper->script_ran();
        clock.advance(30);
        if (++passes > pass_limit) {
            note("the script ran out of time at step " + std::to_string(next));
            request_quit();
            return;
        }
        if (waiting > 0) {
            --waiting;
            return;
        }
        if (next >= steps.size())
            return;
        if (steps[next]())
            ++next;
    }

    void note(const std::string& line) { log << line << "\n"; }
    void write_log() const { std::ofstream(folder + "/log.txt") << log.str(); }

    MANUAL_CLOCK clock;
    std::vector<std::function<bool()>> steps;
    size_t next = 0;
    int32_t waiting = 0;
    int32_t passes = 0;
    int32_t pass_limit = 3000;
    // What the script did last (a click, by what it clicked) and, when the
    // script can tell, the page the program shows: for the note of where
    // the program stopped coming to rest.
    std::string place;
    std::function<std::string()> page_shown;
    std::string folder;
    std::ostringstream log;

private:
    // Made at the first wait; the run ends with _exit, which leaves it in
    // the program's list of processes to the end.
    std::unique_ptr<SCRIPT_KEEPER> keeper;
};

inline int32_t SCRIPT_KEEPER::tick()
{
    if (++busy_passes == BUSY_PASS_LIMIT) {
        const std::string after = kept.place.empty() ? "the start" : "the click on " + kept.place;
        kept.note("fault " + (kept.page_shown ? kept.page_shown() : std::string("the run"))
            + ": the window never comes to rest after " + after + ", " + std::to_string(BUSY_PASS_LIMIT)
            + " passes in a row at step " + std::to_string(kept.next));
        request_quit();
    }
    return PROCESS::tick();
}

inline SCRIPT* script = nullptr;

inline uint32_t window_id()
{
    for (uint32_t id = 1; id < 64; ++id)
        if (SDL_GetWindowFromID(id))
            return id;
    return 0;
}

inline void push_mouse(int32_t x, int32_t y, int32_t button_state)
{
    SDL_Event event {};
    if (button_state == 0) {
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = window_id();
        event.motion.x = x;
        event.motion.y = y;
    } else {
        event.type = button_state > 0 ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.windowID = window_id();
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = button_state > 0 ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = x;
        event.button.y = y;
    }
    SDL_PushEvent(&event);
}

inline void push_key(SDL_Keycode code, uint16_t modifiers, bool down)
{
    SDL_Event event {};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = window_id();
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = code;
    event.key.keysym.mod = modifiers;
    SDL_PushEvent(&event);
}

// The window's close button pressed.
inline void push_window_close()
{
    SDL_Event event {};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = window_id();
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&event);
}

// The dialog on top of the modal layer, or null.
inline DIALOG* top_dialog()
{
    return top_modal_dialog();
}

// A settled screen of the class: opened, nothing coming in.
template <typename SCREEN_CLASS>
SCREEN_CLASS* settled()
{
    SCREEN_CLIENT* client = get_screen_client_manager().get_client(0);
    if (!client || client->get_incoming())
        return nullptr;
    auto* screen = dynamic_cast<SCREEN_CLASS*>(client->get_current());
    return screen && !(screen->get_screen_flags() & SCREEN::OPENED) ? screen : nullptr;
}

// A wait for a settled screen of the class, noted when a note is given,
// and a few passes more to draw it.
template <typename SCREEN_CLASS>
void add_wait_for_screen(const char* note = nullptr)
{
    script->steps.push_back([note] {
        if (!settled<SCREEN_CLASS>())
            return false;
        if (note)
            script->note(note);
        script->waiting = 10;
        return true;
    });
}

// The steps of a click on an area's centre: there, down, up, then a wait
// long enough that the next click is no double click. The area is looked
// for until it has a size.
inline void add_click_on_area(const std::function<RECTANGLE()>& find, const std::string& what, int32_t wait_after = 20)
{
    auto centre = std::make_shared<COORDINATE>();
    script->steps.push_back([find, centre, what] {
        const RECTANGLE area = find();
        if (area.width <= 0 || area.height <= 0)
            return false;
        *centre = COORDINATE(int16_t(area.left + area.width / 2), int16_t(area.top + area.height / 2));
        script->note("click " + what);
        script->place = what;
        push_mouse(centre->x, centre->y, 0);
        return true;
    });
    script->steps.push_back([centre] {
        push_mouse(centre->x, centre->y, 1);
        return true;
    });
    script->steps.push_back([centre, wait_after] {
        push_mouse(centre->x, centre->y, -1);
        script->waiting = wait_after;
        return true;
    });
}

// A click on a widget's centre, once the widget is there.
inline void add_click(const std::function<WIDGET*()>& find, const std::string& what, int32_t wait_after = 20)
{
    add_click_on_area(
        [find] {
            WIDGET* widget = find();
            return widget ? widget->rectangle() : RECTANGLE();
        },
        what, wait_after);
}

// Where the record pages of the current screen show in the window: the
// part in view of the record panel's 'pags' (inside the screen's own
// 'pags', which holds the panels), or an empty area when none shows.
inline RECTANGLE shown_pages()
{
    SCREEN_CLIENT* client = get_screen_client_manager().get_client(0);
    SCREEN* screen = client ? client->get_current() : nullptr;
    WIDGET* pages = screen ? layout_faults::find_innermost_shown(*screen, four_char_code("pags")) : nullptr;
    return pages ? layout_faults::shown_area(*pages) : RECTANGLE();
}

// The area of a screenshot's record pages, kept beside it as <name>.pages
// while the program runs, read back by the test; empty for none.
inline void write_pages_area(const std::string& path, const RECTANGLE& pages)
{
    if (pages.width > 0 && pages.height > 0)
        std::ofstream(path + ".pages") << pages.left << " " << pages.top << " " << pages.width << " " << pages.height
                                       << "\n";
}
inline RECTANGLE read_pages_area(const std::string& path)
{
    std::ifstream in(path + ".pages");
    int32_t left = 0, top = 0, width = 0, height = 0;
    if (!(in >> left >> top >> width >> height))
        return RECTANGLE();
    return RECTANGLE(int16_t(left), int16_t(top), int16_t(width), int16_t(height));
}

// A screenshot against its golden picture; one that shows record pages
// must not show them blank.
inline void expect_golden_screenshot(
    const std::string& golden, const IMAGE& shot, const RECTANGLE& pages, const std::string& drawn_name)
{
    if (pages.width > 0 && pages.height > 0)
        expect_golden_page_picture(golden, shot, pages, drawn_name);
    else
        expect_golden_picture(golden, shot, drawn_name);
}

// The window's back buffer as a PNG in the script's folder, now, with the
// area of the record pages it shows.
inline bool take_screenshot(const std::string& name)
{
    TQ_WINDOW* window = get_screen_client_manager().get_window();
    if (!window)
        return false;
    uint16_t stride = 0;
    const uint32_t* pixels
        = window->region_address_for_read(RECTANGLE(0, 0, window->get_width(), window->get_height()), stride);
    // Made whole first and written through a pointer: a pixel pushed on at
    // a time took longer than the tour's drawing under the sanitizers.
    const size_t width = size_t(window->get_width());
    std::vector<uint32_t> copied(pixels ? width * size_t(window->get_height()) : 0);
    uint32_t* into = copied.data();
    for (int16_t y = 0; pixels && y < window->get_height(); ++y) {
        const uint32_t* row = pixels + size_t(y) * stride;
        for (size_t x = 0; x < width; ++x)
            *into++ = row[x] | 0xFF000000;
    }
    write_test_png(script->folder + "/" + name + ".png", window->get_width(), window->get_height(), copied);
    write_pages_area(script->folder + "/" + name, shown_pages());
    script->note("screenshot " + name);
    return true;
}

// The pointer rests where nothing reacts to it, and the picture is taken a
// few passes later.
inline void add_screenshot(const std::string& name)
{
    script->steps.push_back([] {
        push_mouse(1010, 760, 0);
        script->waiting = 5;
        return true;
    });
    script->steps.push_back([name] { return take_screenshot(name); });
}

// [SECTION] Playing the program

inline void script_step(uint32_t)
{
    script->step();
}

// In the program's process: the program's own entry point, on the data of
// the application folder, with the script written by `write` played from
// the main loop's wait. The log goes into the script's folder, and the
// process ends with the program's status: the program has torn down what
// the test framework would still use.
// Extra words of the command line follow "-windowed".
[[noreturn]] inline void play_the_program(SCRIPT& played, const std::string& application_folder,
    const std::function<void()>& write, const std::vector<std::string>& extra_arguments = {})
{
    script = &played;
    set_clock(&played.clock);
    played.clock.set_ticks(5000000);
    set_application_folder_path(STRING(application_folder.c_str()));
    set_main_loop_wait_function(script_step);
    write();
    std::vector<std::string> words = { "corvane_editor", "-windowed" };
    words.insert(words.end(), extra_arguments.begin(), extra_arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const int status = run_program(int(words.size()), argv.data(), create_application, destroy_application);
    played.note(played.next == played.steps.size() ? "the script ran to its end" : "the script stopped early");
    played.write_log();
    std::fflush(nullptr);
    _exit(status);
}

// [SECTION] Running the program

class PROGRAM_RUN {
public:
    explicit PROGRAM_RUN(const std::vector<std::string>& arguments)
    {
        std::vector<char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv.data(), environ) != 0)
            pid = -1;
    }
    ~PROGRAM_RUN()
    {
        if (pid > 0 && !exited) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    // The exit status; -1 after a signal or when it took longer than the
    // seconds given.
    int wait_for_exit(int32_t seconds = 180)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (pid > 0 && std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                exited = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return -1;
    }

private:
    pid_t pid = -1;
    bool exited = false;
};

// The test program started again with only its disabled test `test`
// ("SUITE.DISABLED_name"), which no sharding of this run may leave out; its
// exit status as PROGRAM_RUN answers it, within the seconds given.
inline int run_disabled_test(const std::string& program, const std::string& test, int32_t seconds = 180)
{
    SCOPED_VARIABLE shards("GTEST_TOTAL_SHARDS", nullptr);
    SCOPED_VARIABLE shard("GTEST_SHARD_INDEX", nullptr);
    PROGRAM_RUN run({ program, "--gtest_filter=" + test, "--gtest_also_run_disabled_tests" });
    return run.wait_for_exit(seconds);
}

inline std::string read_text(const std::string& path)
{
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// In the test's process: each screenshot the script took compared with its
// golden picture.
inline void expect_golden_screenshots(const std::string& folder, std::span<const char* const> names)
{
    for (const char* name : names) {
        SCOPED_TRACE(name);
        IMAGE shot;
        FOLDER shots(STRING((folder + "/").c_str()));
        IMAGE_IMPORTER_PNG importer;
        ASSERT_TRUE(importer.read_image(shots, FILE_NAME(name), &shot, 0, PROPERTY_VALUE_LIST()));
        expect_golden_screenshot(name, shot, read_pages_area(folder + "/" + name), name);
    }
}

} // namespace end_to_end
