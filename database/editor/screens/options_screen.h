#pragma once
#include "database/editor/panel_framework/layout_child.h"
#include "database/editor/screens/global_screen.h"
#include "tqos/text/string.h"

#include <cstdint>

class POPUP_BUTTON;

// OPTIONS_SCREEN: the program's preferences: the interface language
// ('lang'), the display currency ('curr'), the date format ('dtfr'), full
// screen ('full'), the skin image cache ('cach') and the skin ('skin', with
// its author 'skat', version 'skve' and description 'skde'). Picks are only
// remembered; 'conf' applies and stores them and goes back, 'canc' goes
// back without. A new skin or language is carried out over the next ticks,
// one step per tick ('idle'), a new skin under "Changing Skin".
//
// The pop-ups send 'lgms', 'crms', 'dfms' and 'skms' with 'slct'.
class OPTIONS_SCREEN : public GLOBAL_SCREEN {
public:
    static constexpr uint32_t SCREEN_ID = 3;
    static constexpr uint32_t SKIN = four_char_code("skin");
    static constexpr uint32_t LANGUAGE = four_char_code("lang");
    static constexpr uint32_t CURRENCY = four_char_code("curr");
    static constexpr uint32_t DATE_FORMAT = four_char_code("dtfr");
    static constexpr uint32_t SKIN_AUTHOR = four_char_code("skat");
    static constexpr uint32_t SKIN_DESCRIPTION = four_char_code("skde");
    static constexpr uint32_t SKIN_VERSION = four_char_code("skve");
    static constexpr uint32_t FULL_SCREEN = four_char_code("full");
    static constexpr uint32_t CACHE_SKIN = four_char_code("cach");

    // The steps of a change carried out over the ticks, counting down.
    static constexpr int32_t NOTHING_PENDING = 0;
    static constexpr int32_t NEW_LANGUAGE_STEP = 1;
    static constexpr int32_t NEW_SKIN_STEP = 4;

    OPTIONS_SCREEN();
    ~OPTIONS_SCREEN() override;

    bool handle_message(uint32_t id, EVENT& event) override;
    void get_layout_name(TYPED_VALUE& out) const override;

    // The lists and controls from the current preferences and the menu
    // bar's globals; the first time only.
    void init_options();
    void fill_skin_list();
    void fill_language_list();
    void fill_currency_list();
    void fill_date_format_list();
    // The skin at the index becomes the chosen one, its details shown.
    void show_skin_details(int32_t skin_index);
    // Applies and stores the picks; goes back unless steps remain. True.
    bool apply_options();
    // One step of a pending change.
    void change_skin();

    const STRING& get_chosen_skin() const { return chosen_skin; }
    int8_t get_chosen_language() const { return chosen_language; }
    int32_t get_pending_step() const { return pending_step; }

private:
    POPUP_BUTTON* popup(LAYOUT_CHILD<>& cached);
    void leave();

    LAYOUT_CHILD<> skin { SKIN };
    LAYOUT_CHILD<> language { LANGUAGE };
    LAYOUT_CHILD<> currency { CURRENCY };
    LAYOUT_CHILD<> date_format { DATE_FORMAT };
    LAYOUT_CHILD<> skin_author { SKIN_AUTHOR };
    LAYOUT_CHILD<> skin_description { SKIN_DESCRIPTION };
    LAYOUT_CHILD<> skin_version { SKIN_VERSION };
    STRING chosen_skin;
    int8_t chosen_language = -1;
    int8_t chosen_currency = 0;
    int8_t chosen_date_format = 0;
    int32_t pending_step = NOTHING_PENDING;
    bool initialised = false;
    bool pointer_locked = false;
};
