#pragma once
#include "database/editor/panels/shared/linked_record_page.h"
#include "database/editor/panels/shared/record_page_class.h"

class CONTINENT;

// CONTINENT_DETAIL_PANEL ('cndp', layout "continent detail"): a
// continent's name, three-letter name (always stored in capitals when
// typed here), continentality and federation names, each also in every
// language; its 'rgns' figure; the media sources that cover it.
//
// 'rgns' keeps the text as typed until another continent is shown; a text
// that is no number is refused and the stored figure shown again.
class CONTINENT_DETAIL_PANEL : public LINKED_RECORD_PAGE {
public:
    enum CHILD : int32_t { RGNS, MEDIA, CHILD_COUNT };
    static const uint32_t CHILD_IDS[CHILD_COUNT];

    TQ_PAGE_CLASS_WITH_LAYOUT(CONTINENT_DETAIL_PANEL)


    CONTINENT* get_continent();

protected:
    TQ_LINKED_PAGE_OWN_FIELDS
    void record_shown(DATABASE_RECORD& shown) override;
    STRING name_typed(int32_t field, const STRING& text) override;

private:
    WIDGET* get_child(CHILD child);
    void show_stored_rgns();

    CACHED_CHILD children[CHILD_COUNT];
    STRING rgns_text;
};
