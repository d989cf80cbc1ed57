#pragma once
#include "database/editor/panels/clubs/team_container_record.h"
#include "database/editor/panels/shared/kept_record_page.h"
#include "database/editor/panels/shared/record_page.h"
#include "database/editor/panels/shared/record_page_class.h"

class TEAM_CONTAINER;

// TEAM_CONTAINER_ATTRIBUTES_PANEL ('tcap', layout "team container
// attributes"): the playing style of a club or a nation, the page both
// record pages hold. Thirteen style values typed as numbers, four
// formations chosen by name, a club's 'tefo' (in the group 'tfoc', hidden
// for a nation) and the media sources covering the record as links in
// 'medi'.
//
// A typed style value that is no number or does not fit a signed byte
// stores nothing and the stored value is shown again; 'tefo' takes any
// whole number and stores it held to 0 to 20. Each change is one undoable
// edit, and an unchanged value records none.
class TEAM_CONTAINER_ATTRIBUTES_PANEL : public KEPT_RECORD_PAGE {
public:
    enum STYLE : int32_t { ATTK, DEPT, DIRE, FLAM, FLEX, FRRO, MARK, OFFS, PRES, SIBA, TEMP, PLAY, WIDT, STYLE_COUNT };
    static const uint32_t STYLE_IDS[STYLE_COUNT];
    enum FORMATION : int32_t { PREFERRED, SECOND, DEFENSIVE, ATTACKING, FORMATION_FIELD_COUNT };
    static const uint32_t FORMATION_IDS[FORMATION_FIELD_COUNT];
    static constexpr uint32_t TEFO = four_char_code("tefo");
    static constexpr uint32_t TEFO_GROUP = four_char_code("tfoc");
    static constexpr uint32_t MEDIA = four_char_code("medi");
    static constexpr int32_t LOWEST_TEFO = 0;
    static constexpr int32_t HIGHEST_TEFO = 20;

    TQ_PAGE_CLASS_WITH_LAYOUT(TEAM_CONTAINER_ATTRIBUTES_PANEL)

    // The club or nation (null allowed: the fields keep what they show and
    // 'tfoc' hides).
    bool set_record(const TYPED_VALUE& record) override;
    bool on_widget_message(uint32_t widget_id, EVENT& event) override;

    // Null once its table no longer holds the record shown.
    TEAM_CONTAINER* get_container() { return record.get(); }

    bool refresh_style(STYLE style);
    bool set_style(STYLE style, const STRING& text);
    // Only a club's: a nation's box keeps what it shows.
    bool refresh_tefo();
    bool set_tefo(const STRING& text);
    bool refresh_formation(FORMATION formation);
    bool set_formation(FORMATION formation, int32_t code);
    // The media sources covering the record; false without a record or
    // 'medi'.
    bool fill_medi();

protected:
    // The page's ids.
    bool is_own_event(uint32_t id) const override;
    // Fills the formation pop-ups.
    void page_initialised() override { fill_formations(); }

private:
    DATABASE_RECORD* kept_record() override;
    void fill_formations();

    TEAM_CONTAINER_RECORD record;
    CACHED_CHILD style_boxes[STYLE_COUNT];
    CACHED_CHILD formation_popups[FORMATION_FIELD_COUNT];
    CACHED_CHILD tefo_box;
    CACHED_CHILD tefo_group;
    CACHED_CHILD media;
    bool formations_filled = false;
};
