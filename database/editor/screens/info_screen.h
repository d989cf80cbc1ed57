#pragma once
#include "database/editor/panel_framework/layout_child.h"
#include "database/editor/screens/global_screen.h"

#include <cstdint>

// INFO_SCREEN: the first screen the program shows, and the one the editor
// screen's info command opens: the about, disclaimer and legal pages with
// buttons between them, one that opens the editor ('OPN?') and, when the
// screen came from the editor, one that goes back ('fini', sending
// 'done').
//
// Layout "info" (screens/info): the title box 'tibx' takes the shown
// page's 'name' (its 'titl' when it has none); the pages 'abot', 'disc' and
// 'lega' are siblings, one shown at a time ('SUBO' with 'id  ').
class INFO_SCREEN : public GLOBAL_SCREEN {
public:
    static constexpr uint32_t SCREEN_ID = 4;
    static constexpr PROPERTY_CODE FRESH_START = four_char_code("stsc");
    static constexpr uint32_t FINISHED = four_char_code("fini");
    static constexpr uint32_t TITLE_BOX = four_char_code("tibx");
    static constexpr uint32_t ABOUT = four_char_code("abot");
    static constexpr uint32_t DISCLAIMER = four_char_code("disc");
    static constexpr uint32_t LEGAL = four_char_code("lega");

    enum class START : uint8_t { FROM_HISTORY = 0, FRESH = 1 };

    // FRESH at start-up and from the editor's info command; FROM_HISTORY
    // when the screen client builds it again from its saved state.
    explicit INFO_SCREEN(START start = START::FROM_HISTORY);
    ~INFO_SCREEN() override;

    bool handle_message(uint32_t id, EVENT& event) override;
    void get_layout_name(TYPED_VALUE& out) const override;
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    // Titles the title box from the page and shows the page alone; false
    // when the page or the title box is missing.
    bool show_info_page(uint32_t page_id);
    // The editor screen, asked to open a database once it has started,
    // replaces this one, and the history before it is dropped; with a
    // database loaded it is the editor screen the user came from, as he
    // left it. True.
    bool open_editor_screen();
    // 'fini' shown only when the screen came back from history, the menu
    // bar's globals, and the pages' texts.
    void fill_texts();
    void fill_info_texts();

    bool is_fresh_start() const { return fresh_start; }

private:

    LAYOUT_CHILD<> finished { FINISHED };
    LAYOUT_CHILD<> title_box { TITLE_BOX };
    LAYOUT_CHILD<> about { ABOUT };
    LAYOUT_CHILD<> disclaimer { DISCLAIMER };
    LAYOUT_CHILD<> legal { LEGAL };
    bool fresh_start;
};
