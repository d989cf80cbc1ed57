#pragma once
#include "database/editor/panels/shared/linked_record_page.h"
#include "database/editor/panels/shared/record_page_class.h"

class NATION;

// NATION_STATISITICS_PANEL ('ntsp', layout "nation statisitics", the
// skin's own spelling): a nation's three languages, each ticked while set,
// chosen in the page's record list 'dtip' and spoken by a share of its
// people, and nine figures: clubs, staff, 'supd', group membership (a box:
// 2 ticked, 1 not), importance, development state (a pop-up), league
// standard, economic factor and youth generation (a nation that stores 0
// shows the default of its unique id).
//
// A language chosen for a position takes the share 100; a share typed
// changes that position alone, so shares need not add up to 100. A
// position chosen past the nation's languages leaves the ones before it
// empty. Every change is one undoable edit.
class NATION_STATISITICS_PANEL : public LINKED_RECORD_PAGE {
public:
    enum FIELD : int32_t {
        CLUBS,
        STAFF,
        SUPD,
        GROUP_MEMBERSHIP,
        IMPORTANCE,
        DEVELOPMENT,
        LEAGUE_STANDARD,
        ECONOMIC_FACTOR,
        YOUTH_GENERATION,
        FIRST_SHARE,
        SECOND_SHARE,
        THIRD_SHARE,
        FIELD_COUNT
    };
    enum GROUP : int32_t { FIRST_LANGUAGE, SECOND_LANGUAGE, THIRD_LANGUAGE, GROUP_COUNT };
    static constexpr uint8_t GROUP_MEMBER = 2;
    static constexpr uint8_t NO_GROUP_MEMBER = 1;

    TQ_PAGE_CLASS_WITH_LAYOUT(NATION_STATISITICS_PANEL)

    NATION* get_nation();
    // The translated name of a development state; empty for a value other
    // than 1, 2 and 3.
    static STRING development_text(int32_t state);

protected:
    // Fills the development pop-up and shows the nation again.
    void page_initialised() override;
    TQ_LINKED_PAGE_FIELD_TABLE
    const DATABASE_RECORD* linked_record(int32_t group) override;
    // The position's share follows its language.
    void group_refreshed(int32_t group, WIDGET* box, WIDGET* button) override;

private:
    void fill_development();
    bool refresh_field(int32_t field);

    CACHED_CHILD fields[FIELD_COUNT];
    bool development_filled = false;
};
