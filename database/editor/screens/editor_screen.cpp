#include "database/editor/screens/editor_screen.h"

EDITOR_SCREEN::EDITOR_SCREEN(LOAD_DIALOG load_dialog) : GLOBAL_SCREEN(SCREEN_ID), load_dialog(load_dialog) { }

EDITOR_SCREEN::~EDITOR_SCREEN() = default;

void EDITOR_SCREEN::get_layout_name(TYPED_VALUE& out) const
{
    out = TYPED_VALUE("editor");
}
