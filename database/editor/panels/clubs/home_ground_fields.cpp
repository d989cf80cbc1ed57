/*
 * Fills the match day popup and sets the rent box, so that pages using these helpers show a home
 * ground alike.
 */
#include "database/editor/panels/clubs/home_ground_fields.h"

#include "database/code/records/clubs/stadium.h"
#include "database/editor/panels/shared/field_forms.h"
#include "database/editor/widget_property_codes.h"
#include "tqos/properties/typed_value.h"
#include "ui/controls/popup_button.h"
#include "ui/widgets/widget.h"

using namespace widget_property;

void fill_home_match_days(POPUP_BUTTON& popup)
{
    // An item's place here is the day that gets stored, so "Unknown" has to stay first and the
    // order must not change.
    static const char* const DAYS[] = { "Unknown", "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday",
        "Saturday" };
    add_translated_items(popup, DAYS);
}

bool show_stadium_rented(WIDGET& box, const STADIUM* stadium, const DATABASE_RECORD* club)
{
    box.set_property(DISABLED, TYPED_VALUE(stadium == nullptr));
    return box.set_property(VALUE, TYPED_VALUE(stadium && stadium->get_owner() != club));
}
