#pragma once
#include "database/editor/panels/shared/linked_record_page.h"
#include "database/editor/panels/shared/record_page_class.h"

class MEDIA_SOURCE;

// MEDIA_DETAIL_PANEL ('mddp', layout "media detail"): a media source's name
// and short name (each also in every language), web address, type,
// period and scope, and the record its scope covers: a club, city,
// nation, continent or competition picked in the record chooser 'dtip',
// or a region picked in the region pop-up; a worldwide source covers
// none.
//
// A change of scope and the clearing of the covered record are one undo
// step, so that no undo leaves a club's id under a national scope. The
// record lists and the title show the source as it renders, its short
// name: both follow either name.
class MEDIA_DETAIL_PANEL : public LINKED_RECORD_PAGE {
public:
    enum CHILD : int32_t { URL, TYPE, PERIOD, SCOPE, REGION, COVERED, COVERED_LABEL, CHOOSER_BUTTON, CAPTION,
        RECORD_ROW, REGION_ROW, CHILD_COUNT };
    static const uint32_t CHILD_IDS[CHILD_COUNT];
    // The scopes (1 to 7) of which the covered record is picked in the
    // chooser, and the one whose record is a region.
    static constexpr int32_t REGIONAL_SCOPE = 3;
    static constexpr int32_t WORLDWIDE_SCOPE = 6;

    TQ_PAGE_CLASS_WITH_LAYOUT(MEDIA_DETAIL_PANEL)

    // The chooser of covered records is the page's own: closing it comes
    // before the shared events.
    bool on_widget_message(uint32_t widget_id, EVENT& event) override;

    MEDIA_SOURCE* get_source();
    // Whether the source counts as covering a record (its box ticked).
    bool is_covering() const { return covering; }

protected:
    // Fills the pop-ups and shows the source again.
    void page_initialised() override;
    bool is_own_event(uint32_t id) const override;
    void record_shown(DATABASE_RECORD& record) override;
    void name_stored(int32_t field, const STRING& text) override;
    void refresh_fields() override;

private:
    WIDGET* get_child(CHILD child);
    void fill_choices();
    bool store_choice(CHILD child, int32_t value);
    bool set_scope(int32_t scope);
    bool set_area(int32_t table_index);
    bool refresh_choice(CHILD child);
    bool refresh_area();
    bool refresh_caption();
    void toggle_record_chooser(bool pressed);
    void close_record_chooser();
    void restore_record_chooser();
    DATA_ITEM_LIST* get_scope_list(int32_t scope);

    CACHED_CHILD children[CHILD_COUNT];
    RECORD_CHOOSER chooser;
    static constexpr int32_t SCOPE_COUNT = 7;
    DATA_ITEM_LIST* lists[SCOPE_COUNT + 1] = {};
    bool covering = false;
    int32_t shown_id = -1;
};
