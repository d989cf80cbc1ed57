#pragma once
#include "database/editor/panels/shared/creatable_record_panel.h"
#include "database/editor/panels/shared/record_page_class.h"

class PERSON;

// PERSON_PANEL ('prsp', layout "person"): the editor screen's page of
// people. The record list picks a person by table index; the pages under
// the container named by 'asub' show him (the detail page 'dtls' first
// after a person is made, the page named by 'dsub' at the start). Only the
// page shown gets the person; a page shown later gets him when the editor
// screen selects him again.
//
// 'poss' is the page shown: 'NULL' until a page has been shown; writing
// it shows the page of that id (an id that names no page changes
// nothing). The contract page's entry is greyed while the person shown is
// an official, who has nothing on it; the details are shown instead.
class PERSON_PANEL : public CREATABLE_RECORD_PANEL {
public:
    TQ_PAGE_CLASS_WITH_LAYOUT(PERSON_PANEL)

    // 'init' shows the first page once; until a person is shown the pages
    // are disabled.
    bool handle_message(uint32_t id, EVENT& event) override;
    // The pages are disabled while the record is no person (the editor
    // screen's reset hands over none) and enabled again with one.
    bool set_record(const TYPED_VALUE& record) override;

    // Shows the detail page, ticks it in the page menu and gives every
    // page below its first focus.
    bool set_initial_focus() override;
    bool has_several_pages() override { return true; }
    // False for an index outside the table or an empty place.
    bool select_record(int32_t table_index) override;

private:
    // The contract page's entry greyed while the person is one it shows
    // nothing for.
    void fit_contract_entry(const PERSON& person);

    bool showing_person = false;
};
