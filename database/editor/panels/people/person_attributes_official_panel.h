#pragma once
#include "database/editor/panels/people/person_number_page.h"
#include "database/editor/panels/shared/record_chooser.h"
#include "database/editor/panels/shared/record_page_class.h"

class DATA_ITEM_LIST;

// PERSON_ATTRIBUTES_OFFICIAL_PANEL ('paof', layout "person attributes
// official"): a match official's abilities and reputation (stepped within
// 0 to 200, set all gives ten times the chosen value), his seven match
// attributes (stepped within 0 to 20), his three list flags and his
// league, a competition chosen in the page's record list. A typed number
// must fit its field.
class PERSON_ATTRIBUTES_OFFICIAL_PANEL : public PERSON_NUMBER_PAGE {
public:
    static constexpr uint32_t LEAGUE_CHOSEN = four_char_code("stlg");

    TQ_PAGE_CLASS_WITH_LAYOUT(PERSON_ATTRIBUTES_OFFICIAL_PANEL)
    // A different official sets the league flag from his league (an id of
    // -1 is none); the same one keeps the flag as the user left it.
    bool set_record(const TYPED_VALUE& record) override;
    bool on_widget_message(uint32_t widget_id, EVENT& event) override;

    bool is_league_set() const { return league_set; }
    bool refresh_league();

protected:
    bool read_shown(PERSON& person, const NUMBER_FIELD& field, int32_t& shown) override;
    bool is_own_event(uint32_t id) const override;
    void refresh_others() override;

private:
    bool refresh_flag(int32_t flag);
    DATA_ITEM_LIST* get_competition_list();
    void toggle_chooser(bool shown);

    CACHED_CHILD flag_widgets[3];
    CACHED_CHILD league_widgets[3];
    RECORD_CHOOSER chooser;
    DATA_ITEM_LIST* competitions = nullptr;
    const DATABASE_RECORD* last_person = nullptr;
    bool league_set = false;
};
