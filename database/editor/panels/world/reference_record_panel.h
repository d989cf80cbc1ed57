#pragma once
#include "database/editor/panels/shared/listed_record_panel.h"

// REFERENCE_RECORD_PANEL: the editor screen's page of one kind of
// reference record (cities, continents, languages ...) with its one detail
// page 'dtls'. The record list's current entry is the record shown. Pages
// whose records the user may make and remove offer "Create" and "Delete";
// the others offer neither, though the operations still work when called.
class REFERENCE_RECORD_PANEL : public LISTED_RECORD_PANEL {
public:
    enum class OFFERS : uint8_t { NOTHING, CREATE_AND_DELETE };

    ~REFERENCE_RECORD_PANEL() override;

    void get_layout_name(TYPED_VALUE& out) const override;
    bool has_several_pages() override { return false; }
    bool can_create_record() override { return offers == OFFERS::CREATE_AND_DELETE; }
    // The name of the record the list has chosen; false for none.
    bool get_current_record_name(STRING& out) override;
    // While the list holds records and one is chosen.
    bool can_delete_record() override;

protected:
    REFERENCE_RECORD_PANEL(int32_t record_type, uint32_t list_tag, CREATOR creator, DELETER deleter,
        const char* layout, OFFERS offers);

private:
    const char* layout;
    const OFFERS offers;
};
