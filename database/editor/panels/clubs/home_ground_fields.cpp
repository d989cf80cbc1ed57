#include "database/editor/panels/clubs/home_ground_fields.h"

#include "database/code/records/clubs/stadium.h"
#include "database/editor/widget_property_codes.h"
#include "tqos/properties/typed_value.h"
#include "tqos/text/string.h"
#include "ui/controls/popup_button.h"
#include "ui/widgets/widget.h"

#include <iterator>

using namespace widget_property;

void fill_home_match_days(POPUP_BUTTON& popup)
{
    static const char* const DAYS[] = { "Unknown", "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday",
        "Saturday" };
    for (uint32_t day = 0; day < std::size(DAYS); ++day) {
        STRING text;
        popup.add_item(text.assign_translated(DAYS[day]), day, four_char_code("NONE"));
    }
}

bool show_stadium_rented(WIDGET& box, const STADIUM* stadium, const DATABASE_RECORD* club)
{
    box.set_property(DISABLED, TYPED_VALUE(stadium == nullptr));
    return box.set_property(VALUE, TYPED_VALUE(stadium && stadium->get_owner() != club));
}
