#pragma once
#include "database/editor/panels/shared/page_tree_panel.h"
#include "database/editor/panels/shared/record_page_class.h"

// PERSON_PREFERENCES_PANEL ('pprp', layout "person preferences"): a
// person's likes and dislikes behind the tree 'tree', every entry open to
// every person:
//
//   'ppfc' favourite clubs   'ppdc' disliked clubs
//   'ppfs' favourite staff   'ppds' disliked staff   (relationships pages)
//   'ppon' preferred nations
//
// Every page below gets the person; the page shown is shown again, so
// that its list is rebuilt for him.
class PERSON_PREFERENCES_PANEL : public PAGE_TREE_PANEL {
public:
    static constexpr uint32_t PAGE_CHOSEN = four_char_code("ppse");

    TQ_PAGE_CLASS_WITH_LAYOUT(PERSON_PREFERENCES_PANEL)
};
