#pragma once
#include "database/editor/panels/shared/page_tree_panel.h"
#include "database/editor/panels/shared/record_page_class.h"

// NATION_PREFERENCES_PANEL ('ntpp', layout "nation preferences"): a
// nation's relationships behind the tree 'tree', picked with 'npse':
//
//   'nprn' its rival nations (shown first)   'npnc' its clubs
//
// Every page below gets the nation, shown or not; the page shown stays
// shown from nation to nation and is shown again, so that its list is
// rebuilt for the nation.
class NATION_PREFERENCES_PANEL : public PAGE_TREE_PANEL {
public:
    static constexpr uint32_t PAGE_CHOSEN = four_char_code("npse");
    static constexpr uint32_t RIVAL_NATIONS = four_char_code("nprn");
    static constexpr uint32_t CLUBS = four_char_code("npnc");

    TQ_PAGE_CLASS_WITH_LAYOUT(NATION_PREFERENCES_PANEL)
};
