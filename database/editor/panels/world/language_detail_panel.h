#pragma once
#include "database/editor/panels/shared/linked_record_page.h"
#include "database/editor/panels/shared/record_page_class.h"

class LANGUAGE;

// LANGUAGE_DETAIL_PANEL ('lgdp', layout "language detail"): a language's
// name (shown, not edited: a typed name is dropped and the stored one
// shown again, so the title and the record lists never show a name the
// database does not hold), its two 8-bit figures 'infl' and 'diff' and
// its nation.
class LANGUAGE_DETAIL_PANEL : public LINKED_RECORD_PAGE {
public:
    enum CHILD : int32_t { NAME, INFLUENCE, DIFFICULTY, CHILD_COUNT };
    static const uint32_t CHILD_IDS[CHILD_COUNT];
    enum GROUP : int32_t { NATION_GROUP, GROUP_COUNT };

    TQ_PAGE_CLASS_WITH_LAYOUT(LANGUAGE_DETAIL_PANEL)

    // The keyboard focus to the name.
    bool set_initial_focus() override;

    LANGUAGE* get_language();

protected:
    TQ_LINKED_PAGE_FIELD_TABLE
    const DATABASE_RECORD* linked_record(int32_t group) override;

private:
    WIDGET* get_child(CHILD child) { return children[child].find(*this, CHILD_IDS[child]); }
    bool refresh_child(CHILD child);

    CACHED_CHILD children[CHILD_COUNT];
};
