/*
 * Shows a record's date in a label and check box, and runs the dialog that changes it. A
 * DATE_CHOOSER opens the dialog with the years last_year_offered allows, remembers the field and
 * record, and gives the field back when the reply comes while that record is still shown. Storing
 * the date is left to the page.
 */
#include "database/editor/panels/shared/date_field.h"

#include "database/code/database.h"
#include "database/code/database_record.h"
#include "database/editor/widget_property_codes.h"
#include "tqos/properties/event.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/text/date.h"
#include "tqos/text/string.h"
#include "ui/dialogs/date_dialog.h"
#include "ui/widgets/container.h"

#include <algorithm>
#include <cstdint>

using namespace widget_property;

namespace {

constexpr PROPERTY_CODE LAST_YEAR = four_char_code("lsyr");
constexpr PROPERTY_CODE REPLY_ID = four_char_code("evid");

} // namespace

bool is_unset_date(const TQ_DATE& date)
{
    // The time of day is not looked at: day 0 of 1900 is unset whatever its time.
    return date.get_day_of_year() == 0 && date.get_year() == 1900;
}

bool read_ticked_date(bool ticked, TQ_DATE& out)
{
    const DATABASE* database = get_database();
    if (!database)
        return false;
    out = ticked ? database->get_second_header_date() : TQ_DATE();
    return true;
}

bool refresh_date_field(WIDGET* label, WIDGET* box, const TQ_DATE& date, UNSET_DATE_LABEL unset)
{
    if (!label)
        return false;
    const bool is_set = !is_unset_date(date);
    if (box)
        box->set_property(VALUE, TYPED_VALUE(is_set));
    label->set_property(DISABLED, TYPED_VALUE(!is_set && unset == UNSET_DATE_LABEL::DISABLES_LABEL));
    STRING text;
    if (!is_set) {
        text.assign_translated("Not Set <comment no date set>");
    } else {
        text = "[%date#1-long_no_day]";
        text.substitute_client(1, &date, NO_LINK_KIND);
    }
    return label->set_property(TEXT, TYPED_VALUE(text));
}

uint16_t last_year_offered(const TQ_DATE& date, DATE_REACH reach, uint16_t fewest_last_year)
{
    // With a date in 2012, a fewest_last_year of 2010 and a today in 2024, the result is 2024 for
    // UP_TO_TODAY and 2044 for YEARS_AHEAD. An unset today is passed over, leaving 2012.
    int32_t last = std::max<int32_t>(fewest_last_year, date.get_year());
    if (const DATABASE* database = get_database(); database && !is_unset_date(database->get_current_date())) {
        const int32_t today = database->get_current_date().get_year();
        last = std::max(last, reach == DATE_REACH::YEARS_AHEAD ? today + YEARS_AHEAD_OFFERED : today);
    }
    // Worked out in 32 bits and capped here, as a year past 65535 would wrap round in the 16-bit
    // result.
    return uint16_t(std::min<int32_t>(last, UINT16_MAX));
}

bool DATE_CHOOSER::open(CONTAINER& page, uint32_t field_id, const DATABASE_RECORD& record, const TQ_DATE& date,
    DATE_REACH reach, uint16_t fewest_last_year)
{
    PROPERTY_VALUE_LIST extra;
    extra.set(EVENT::CODE_TARGET, TYPED_VALUE(static_cast<const void*>(static_cast<EVENT_HANDLER*>(&page))));
    extra.set(REPLY_ID, TYPED_VALUE(REPLY));
    extra.set(LAST_YEAR, TYPED_VALUE(last_year_offered(date, reach, fewest_last_year)));
    // No time of day: the dialog picks days.
    const TQ_DATE day(date.get_day_of_year(), date.get_year(), 0);
    if (!show_date_dialog(day, TQ_DATE(), &extra))
        return false;
    // Remembered only once the dialog is up; a failed opening leaves what was pending before as it
    // was.
    remember(field_id, record);
    return true;
}

void DATE_CHOOSER::remember(uint32_t field_id, const DATABASE_RECORD& record)
{
    field = field_id;
    record_type = record.get_record_type();
    unique_id = record.get_unique_id();
}

uint32_t DATE_CHOOSER::take_reply(const DATABASE_RECORD* shown)
{
    const uint32_t answered = field;
    // Cleared before the record is compared, so a dropped reply ends the request too. With nothing
    // pending the answer is 0 in any case, which is why 0 cannot serve as a field id.
    field = 0;
    if (!shown || shown->get_record_type() != record_type || shown->get_unique_id() != unique_id)
        return 0;
    return answered;
}
