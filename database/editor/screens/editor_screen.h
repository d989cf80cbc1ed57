#pragma once
#include "database/editor/screens/global_screen.h"

#include <cstdint>

// EDITOR_SCREEN: the screen on which a database is edited (layout
// "editor"), screen id 2.
//
// FIXME: the record list, the record-type pages, the menu bar and the
// commands (load, save, undo, create, delete, links, filters) come with
// the editor screen; until then it is a global screen that keeps its
// open-load-dialog wish and does nothing with it.
class EDITOR_SCREEN : public GLOBAL_SCREEN {
public:
    static constexpr uint32_t SCREEN_ID = 2;
    enum class LOAD_DIALOG : uint8_t { NO, OPEN };

    explicit EDITOR_SCREEN(LOAD_DIALOG load_dialog = LOAD_DIALOG::NO);
    ~EDITOR_SCREEN() override;

    void get_layout_name(TYPED_VALUE& out) const override;

    bool opens_load_dialog() const { return load_dialog == LOAD_DIALOG::OPEN; }

private:
    LOAD_DIALOG load_dialog;
};
