#pragma once
#include "database/editor/editor_progress.h"
#include "database/editor/tests/editor_test_support.h"
#include "tqos/platform/clock.h"
#include "tqos/system/kernel.h"
#include "tqos/tests/file_test_support.h"
#include "tqos/tests/private_desktop.h"
#include "ui/screen_client_manager.h"

#include <string>
#include <vector>

// What the editor tells the user interface during a pass, in the order it
// is told, as short texts:
//   "maxv=15" "valu=0" "valu=-1" "text=Sorting Data"   single reports
//   "open 1 15 Loading Database"                       the opening list
//   "close"                                            the empty list
//   "dbld" "dbsv" "dbms" "rsdi" "dbrs" "dbed"           screen events
using TIMELINE = std::vector<std::string>;

// Stands in for this machine's screen client manager (process 2), which
// the screen server broadcasts the progress to: reads each progress
// message's event back and notes its list. As the manager it also names
// the current screen.
class PROGRESS_RECORDER : public SCREEN_CLIENT_MANAGER {
public:
    explicit PROGRESS_RECORDER(TIMELINE& timeline) : timeline(timeline) { }
    ~PROGRESS_RECORDER() override;
    void handle_message(TQOS_MSG& message, uint8_t path_position) override;

    // Messages that were not a 'SETG' for 'prgp' from process 9 to this
    // program's process 2.
    int32_t foreign_messages = 0;

private:
    TIMELINE& timeline;
};

// The current screen: notes the editor's events in the same timeline.
class TIMELINE_SCREEN : public EVENT_HANDLER {
public:
    explicit TIMELINE_SCREEN(TIMELINE& timeline) : timeline(timeline) { }
    bool handle_message(uint32_t id, EVENT& event) override;
    uint32_t get_class_code() const override { return 0; }

private:
    TIMELINE& timeline;
};

// An editor world whose screen and screen client manager write one timeline, and
// a scratch folder holding a copy of the sample database.
class LOAD_SAVE_WORLD : public EDITOR_WORLD {
public:
    LOAD_SAVE_WORLD();
    ~LOAD_SAVE_WORLD();

    // Copies the sample database's files into the scratch folder (or its
    // subfolder).
    void copy_sample(const std::string& subfolder = "");
    // start_load (or start_save) and the ticks of the pass, until the
    // editor is idle again; the number of ticks. Each tick but the last
    // asks to run again at once.
    int32_t run_load(const FOLDER& folder, bool backup = false);
    int32_t run_save();
    // The ticks until the editor is idle.
    int32_t run_pass();
    // The sample copied into the scratch folder and loaded from there:
    // whether the editor holds it loaded.
    bool load_sample();
    // The scratch folder is the user folder while the world lives, so
    // backups go there.
    FOLDER folder(const std::string& subfolder = "") const;

    // Time stands still unless a test moves it: a pass's steps all run in
    // its first tick.
    MANUAL_CLOCK clock;
    // The broadcast posts through the kernel, which needs a desktop of its
    // own for its single-instance lock.
    PRIVATE_DESKTOP desktop;
    KERNEL kernel { STRING("Editor Progress Test"), STRING("Editor Progress Test"), 9095, 1 };
    TIMELINE timeline;
    PROGRESS_RECORDER progress { timeline };
    TIMELINE_SCREEN timeline_screen { timeline };
    SCRATCH_FOLDER scratch;
    FOLDER previous_user_folder;
};

std::string narrow(const STRING& text);
