/*
 * Turns the editor's progress messages and screen events into short texts, and drives whole load
 * and save passes. The progress recorder and the screen append to one timeline owned by the world,
 * so the order between the two kinds is kept. The world installs its clock, screen and user folder
 * on construction, before a pass can start. Loads and saves only start their pass; a shared loop
 * ticks the editor until it is idle.
 */
#include "database/editor/tests/load_save_test_support.h"

#include "tqos/platform/utf8.h"

#include "tqos/properties/event.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/properties/symbol.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/process_message.h"

#include <filesystem>
#include <string>

// Works per UTF-16 unit, so a character outside the basic plane becomes two question marks.
std::string narrow(const STRING& text)
{
    std::string out;
    for (char16_t unit : text.view())
        out += unit < 128 ? char(unit) : '?';
    return out;
}

// Highest byte first: 0x76616C75 gives "valu".
static std::string four_chars(uint32_t code)
{
    std::string out;
    // The shift must be signed: the loop ends when it falls from 0 to -8.
    for (int shift = 24; shift >= 0; shift -= 8)
        out += char((code >> shift) & 0xFF);
    return out;
}

PROGRESS_RECORDER::~PROGRESS_RECORDER() = default;

void PROGRESS_RECORDER::handle_message(TQOS_MSG& message, uint8_t)
{
    EVENT event(0, 0);
    const bool from_editor = message.get_source().get_process() == uint32_t(DATABASE_EDITOR::PROCESS_ID);
    const NETWORK_ADDRESS& to = message.get_destination();
    const bool to_local_manager = to.get_process() == uint32_t(SCREEN_CLIENT_MANAGER::PROCESS_ID)
        && to.get_machine() == NETWORK_ADDRESS::THIS_PROGRAM;
    // The order matters: to_event fills the event, so its id can be read only afterwards.
    if (!from_editor || !to_local_manager || message.get_code() != PROGRESS_EVENT_ID || !message.is_deliver_at_once()
        || !message.to_event(event) || event.get(four_char_code("id  ")).as_unsigned_long() != PROGRESS_GLOBAL) {
        ++foreign_messages;
        return;
    }
    const PROPERTY_VALUE_LIST& values = event.get(PROGRESS_VALUE).as_property_list();
    if (values.get_count() == 0) {
        timeline.push_back("close");
        return;
    }
    // An opening list becomes one entry; without this branch each of its values would be noted
    // separately.
    if (values.has(PROGRESS_TYPE)) {
        timeline.push_back("open " + std::to_string(values.get(PROGRESS_TYPE).as_long()) + " "
            + std::to_string(values.get(PROGRESS_MAXIMUM).as_long()) + " "
            + narrow(values.get(PROGRESS_TEXT).as_string()));
        return;
    }
    for (int16_t i = 0; i < values.get_count(); ++i) {
        const std::string code = four_chars(values.id_at(i));
        const TYPED_VALUE& value = values.value_at(i);
        timeline.push_back(code + "="
            + (code == "text" ? narrow(value.as_string()) : std::to_string(value.as_long())));
    }
}

bool TIMELINE_SCREEN::handle_message(uint32_t id, EVENT&)
{
    timeline.push_back(four_chars(id));
    return true;
}

LOAD_SAVE_WORLD::LOAD_SAVE_WORLD()
{
    set_clock(&clock);
    progress.set_current_screen_handler(&timeline_screen);
    FOLDER user = scratch.folder();
    set_standard_folder_location(SYMBOL("user_folder"), user);
}

LOAD_SAVE_WORLD::~LOAD_SAVE_WORLD()
{
    // The clock is a member, so the global pointer to it must be cleared before it is destroyed.
    set_clock(nullptr);
    progress.set_current_screen_handler(nullptr);
}

void LOAD_SAVE_WORLD::copy_sample(const std::string& subfolder)
{
    const std::filesystem::path target(scratch.native(subfolder));
    std::filesystem::create_directories(target);
    for (const auto& entry : std::filesystem::directory_iterator(SAMPLE_DATABASE_FOLDER))
        std::filesystem::copy_file(entry.path(), target / entry.path().filename(),
            std::filesystem::copy_options::overwrite_existing);
}

FOLDER LOAD_SAVE_WORLD::folder(const std::string& subfolder) const
{
    if (subfolder.empty())
        return scratch.folder();
    // By its bytes, which need not be UTF-8.
    return FOLDER(STRING(path_from_native(scratch.path + "/" + subfolder + "/").c_str()));
}

int32_t LOAD_SAVE_WORLD::run_load(const FOLDER& folder, bool backup)
{
    editor.start_load(folder, backup);
    return run_pass();
}

int32_t LOAD_SAVE_WORLD::run_pass()
{
    // A pass that never ends fails the test instead of hanging it.
    constexpr int32_t TICK_LIMIT = 100000;
    int32_t ticks = 0;
    while (editor.is_running_pass() && ticks < TICK_LIMIT) {
        ++ticks;
        const int32_t wait = editor.tick();
        // The state is read after the tick, so a pass of three ticks must answer 0, 0 and 20.
        EXPECT_EQ(wait, editor.is_running_pass() ? 0 : 20) << "tick " << ticks;
    }
    EXPECT_LT(ticks, TICK_LIMIT);
    return ticks;
}

bool LOAD_SAVE_WORLD::load_sample()
{
    copy_sample();
    run_load(folder());
    // This speaks for the load just run only if nothing was loaded before, since a failed load
    // keeps the earlier database open.
    return editor.is_loaded();
}

int32_t LOAD_SAVE_WORLD::run_save()
{
    editor.start_save();
    return run_pass();
}
