#pragma once
#include "tqos/text/forward.h"
#include "ui/controls/menu_item.h"
#include "ui/dialogs/dialog.h"

#include <cstdint>

// OPTIONS_DIALOG ('opdl'): options to tick, one check box per item of a
// menu item source ('itms'), with OK and Cancel (kind 5, layout
// "options", centred). A submenu becomes a titled group of its own
// options. Clicking an option ('citm' with the 'item') inverts its tick.
// A source with 'tkex' is one choice: its options are radio buttons, and
// a click ticks the option clicked and unticks every other. The dialog
// shares the source with whoever gave it, so the caller reads the ticks
// from its own source when the OK answer comes.
class OPTIONS_DIALOG : public DIALOG {
public:
    static constexpr uint32_t OPTION_CLICKED = four_char_code("citm");

    OPTIONS_DIALOG();
    ~OPTIONS_DIALOG() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }

    bool handle_message(uint32_t id, EVENT& event) override;
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    MENU_ITEM_SOURCE& get_items() const { return *item_source; }

private:
    void fill_options();

    MENU_ITEM_SOURCE_REF item_source;
};

// OPTIONS_PANEL ('optp'): the same options inside a screen or panel
// (layout "options panel"), made from the classes the skin registers as
// "exclusive_option" (for a source with 'tkex') or "normal_option"; with
// neither no option is shown. On 'init' it shows its 'titl' in the child
// 'text' and its 'text' and 'clke' on the button 'ok  '. An option click
// ('citm') carries every property of its item.
class OPTIONS_PANEL : public CONTAINER {
public:
    OPTIONS_PANEL();
    ~OPTIONS_PANEL() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }

    bool handle_message(uint32_t id, EVENT& event) override;
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    MENU_ITEM_SOURCE& get_items() const { return *item_source; }

private:
    void fill_options();

    MENU_ITEM_SOURCE_REF item_source;
};

// Inverts the clicked item's tick, or, when the source's 'tkex' holds,
// ticks it and unticks the others; marks the click event with 'item' and
// 'slct'. Shared by the dialog and the options panel.
void apply_option_click(MENU_ITEM_SOURCE& source, MENU_ITEM* item, EVENT& event);
// Fills the container with one option of `option_class` per item and a
// titled group per submenu.
void fill_option_widgets(CONTAINER& container, const MENU_ITEM_SOURCE& source,
    const PERSISTENT_CLASS_INFO* option_class);
// Shows every option's tick again after a click changed the source.
void refresh_option_widgets(CONTAINER& container, const MENU_ITEM_SOURCE& source);

// The dialog with the title, the text and the options of `items`; OK sends
// `ok_event`, Cancel `cancel_event` ('NONE' binds nothing). Null when it
// could not be made or shown.
OPTIONS_DIALOG* show_options_dialog(
    const STRING& title, const STRING& text, MENU_ITEM_SOURCE* items, uint32_t ok_event, uint32_t cancel_event);
