#pragma once
#include "database/editor/panels/shared/page_tree_panel.h"
#include "database/editor/panels/shared/record_page_class.h"

// CLUB_PREFERENCES_PANEL ('cpdp', layout "club preferences"): the club's
// likes, dislikes and rivals behind the tree 'tree', one group of pages
// for each entry, the layout deciding which pages each group holds:
//
//   'favr' favourites   'clbc' clubs   'disl' dislikes   'rivl' rivals
//
// The rivals are shown until the user picks another entry ('cpse') or
// 'sopt' names another; the choice stays from club to club. Every page
// below gets the club, the hidden ones too, and the group shown is shown
// again for it. The page itself changes nothing.
class CLUB_PREFERENCES_PANEL : public PAGE_TREE_PANEL {
public:
    static constexpr uint32_t PAGE_CHOSEN = four_char_code("cpse");
    static constexpr uint32_t FAVOURITES = four_char_code("favr");
    static constexpr uint32_t CLUBS = four_char_code("clbc");
    static constexpr uint32_t DISLIKES = four_char_code("disl");
    static constexpr uint32_t RIVALS = four_char_code("rivl");

    TQ_PAGE_CLASS_WITH_LAYOUT(CLUB_PREFERENCES_PANEL)
};
