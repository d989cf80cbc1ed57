#pragma once
#include "database/editor/panels/shared/colour_request.h"
#include "database/editor/panels/shared/linked_record_page.h"
#include "database/editor/panels/shared/record_page_class.h"
#include "tqos/properties/colour.h"

class COMP;

// COMPETITION_DETAIL_PANEL ('cmdp', layout "competition detail"): a
// competition's three names (each also in every language), its type,
// reputation, continent, nation, two colours and whether it uses squad
// numbers, with the media sources that cover it (read only).
//
// The type pop-up names each type as this competition would read under
// it; the record is never changed to find out. With a nation the colours
// are the nation's and cannot be changed here. A colour dialog's reply
// reaches only the colour and the competition it was opened for.
class COMPETITION_DETAIL_PANEL : public LINKED_RECORD_PAGE {
public:
    enum CHILD : int32_t { TYPE, REPUTATION, FOREGROUND, BACKGROUND, SQUAD_NUMBERS, MEDIA, CHILD_COUNT };
    static const uint32_t CHILD_IDS[CHILD_COUNT];
    enum GROUP : int32_t { CONTINENT_GROUP, NATION_GROUP, GROUP_COUNT };
    static constexpr uint32_t COLOUR_REPLY = four_char_code("ncol");
    static constexpr int32_t TYPE_COUNT = 15;

    TQ_PAGE_CLASS_WITH_LAYOUT(COMPETITION_DETAIL_PANEL)

    COMP* get_competition();
    // The name of the type as the competition would read under it.
    static STRING type_name(const COMP& competition, int32_t type);

protected:
    // Shows the competition again.
    void page_initialised() override;
    TQ_LINKED_PAGE_OWN_FIELDS
    const DATABASE_RECORD* linked_record(int32_t group) override;

private:
    WIDGET* get_child(CHILD child);
    void fill_types();
    bool refresh_number();
    bool refresh_colours();
    bool refresh_squad_numbers();
    bool refresh_media();
    bool choose_colour(CHILD button);
    bool store_colour(const EVENT& reply);

    CACHED_CHILD children[CHILD_COUNT];
    // The colour dialog open: for which button, which competition.
    COLOUR_REQUEST colour_request;
};
