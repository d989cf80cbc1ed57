#pragma once
#include "database/editor/panels/shared/page_tree_panel.h"
#include "database/editor/panels/shared/record_page.h"
#include "database/editor/panels/shared/record_page_class.h"

// PERSON_ATTRIBUTES_PANEL ('patp', layout "person attributes"): the
// person's attribute pages behind one tree menu 'tree'. Picking an entry
// ('pase') shows the page of the same id; the entries that do not fit the
// person's kind are disabled, and a page that does not fit falls back to
// the mental page ('mntl'). Every page below gets the person, shown or
// not.
//
//   entry      page                     enabled for
//   'mntl'     mental attributes        every stored person but officials
//   'rept'     reputation and ability   the same
//   'play'     (group) 'posn' 'tchp' 'nonp' 'prmo'   players
//   'coch'     (group) 'coat' 'form'                 non-players
//   'offc'     official attributes      officials
//   'lang'     spoken languages         everyone
class PERSON_ATTRIBUTES_PANEL : public PAGE_TREE_PANEL {
public:
    static constexpr uint32_t PAGE_CHOSEN = four_char_code("pase");

    TQ_PAGE_CLASS_WITH_LAYOUT(PERSON_ATTRIBUTES_PANEL)

    // A person who is no stored person (a retired one) reaches the pages
    // but leaves the entries and the page as they were.
    bool set_record(const TYPED_VALUE& record) override;

private:
    void enable_entries(bool official, bool player, bool non_player);

    PAGE_RECORD person;
};
