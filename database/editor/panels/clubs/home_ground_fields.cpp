#include "database/editor/panels/clubs/home_match_days.h"

#include "tqos/text/string.h"
#include "ui/controls/popup_button.h"

#include <iterator>

void fill_home_match_days(POPUP_BUTTON& popup)
{
    static const char* const DAYS[] = { "Unknown", "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday",
        "Saturday" };
    for (uint32_t day = 0; day < std::size(DAYS); ++day) {
        STRING text;
        popup.add_item(text.assign_translated(DAYS[day]), day, four_char_code("NONE"));
    }
}
