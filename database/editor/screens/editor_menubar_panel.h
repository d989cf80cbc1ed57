#pragma once
#include "database/editor/panel_framework/layout_child.h"
#include "database/editor/widget_class.h"
#include "ui/widgets/container.h"

#include <cstdint>

class EVENT;
class POPUP_BUTTON;

// EDITOR_MENUBAR_PANEL ('edmp'): the editor's menu bar, three pop-up
// buttons whose menus come from the skin's "menu bar" layout: File 'filo',
// Edit 'edop' and the program's own menu 'edpr'. The items send the events
// the layout names to the screen; the panel only keeps them enabled, shown
// and titled as the screen globals of the menu states say, on each 'updg':
//
//   File   'dbld' open, 'dbsv' save, 'a100' save as       'disa'
//   Edit   'edad' create, 'eddl' delete                     'disa', 'text'
//          'edat' add team, 'eddt' delete team              'hidn'
//          'edun' undo, 'edre' redo, 'edrs' undo all        'disa'
//   Editor 'edop' options, 'ibtn' info                      'disa'
//
// The File button is disabled when none of its items is enabled; an update
// that names none of the File globals leaves it as it was. The Edit button
// is disabled without a database or when nothing in it can be used.
class EDITOR_MENUBAR_PANEL : public CONTAINER {
public:
    static constexpr uint32_t FILE_BUTTON = four_char_code("filo");
    static constexpr uint32_t EDIT_BUTTON = four_char_code("edop");
    static constexpr uint32_t PROGRAM_BUTTON = four_char_code("edpr");

    TQ_WIDGET_CLASS(EDITOR_MENUBAR_PANEL)

    bool handle_message(uint32_t id, EVENT& event) override;
    // 'file' the layout name.
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;

    void update_menu_bar(const EVENT& update);

private:
    LAYOUT_CHILD<POPUP_BUTTON> buttons[3] { LAYOUT_CHILD<POPUP_BUTTON>(FILE_BUTTON),
        LAYOUT_CHILD<POPUP_BUTTON>(EDIT_BUTTON), LAYOUT_CHILD<POPUP_BUTTON>(PROGRAM_BUTTON) };
};
