/*
 * Shows one stadium for editing: its names, its links to a city, an owner and a nearby stadium,
 * and its own fields. Tables describe these, and a field's row number ties together its widget,
 * reader and setter. A typed value runs from on_own_field through a range check to the row's
 * setter, and refresh_field then reads the stadium again for display. Capacity and seating limit
 * each other, so a change of capacity also refreshes the seating box and its upper limit. The
 * pop-ups get their entries once, before the page shows its record.
 */
#include "database/editor/panels/clubs/stadium_detail_panel.h"

#include "database/code/records/world/city.h"
#include "database/code/database.h"
#include "database/code/record_types.h"
#include "database/code/records/clubs/stadium.h"
#include "database/editor/database_editor.h"
#include "database/editor/language_names.h"
#include "database/editor/panel_framework/panel_helpers.h"
#include "database/editor/panels/shared/field_forms.h"
#include "database/editor/setters/flag_bit_fields.h"
#include "database/editor/setters/stadium_setter_list.h"
#include "database/editor/widget_property_codes.h"
#include "database/editor/widgets/record_link_labels.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "ui/attachments/is_number_attachment.h"
#include "ui/controls/popup_button.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>

using namespace widget_property;

namespace {

const NAME_FIELD_ROW STADIUM_NAME_ROWS[] = {
    { four_char_code("name"), four_char_code("nmbt"), &set_stadium_name, nullptr },
};

// The test is a double negative: the names are locked when the id list has the stadium and free
// when it lacks it.
bool are_stadium_names_locked(const DATABASE& database, const DATABASE_RECORD& record)
{
    return !database.id_list_lacks_stadium(&record);
}

const LINKED_RECORD_PAGE::NAMES STADIUM_NAMES = { STADIUM_NAME_ROWS, int32_t(std::size(STADIUM_NAME_ROWS)),
    STADIUM_LANGUAGE_NAMES, &set_stadium_language_names, are_stadium_names_locked,
    LINKED_RECORD_PAGE::EVERY_NAME_TITLES };

// A row's place is its group number, and linked_record passes its getters in the same order: city,
// owner, nearby stadium. Moving a row without its getter would pair one link's setter with another
// link's record.
const LINKED_GROUP_ROW STADIUM_GROUPS[STADIUM_DETAIL_PANEL::GROUP_COUNT] = {
    { { four_char_code("ctyv"), four_char_code("city"), four_char_code("ctob"), four_char_code("stcy"),
          four_char_code("ctyp") },
        RECORD_TYPE_CITY, four_char_code("sydl"), RECORD_LINK_LABEL::set_link<RECORD_TYPE_CITY>,
        &set_stadium_city },
    { { four_char_code("ownv"), four_char_code("ownr"), four_char_code("clob"), four_char_code("stcl"),
          four_char_code("clbp") },
        RECORD_TYPE_CLUB, four_char_code("scdl"), RECORD_LINK_LABEL::set_link<RECORD_TYPE_CLUB>,
        &set_stadium_owner },
    { { four_char_code("nbsv"), four_char_code("nbys"), four_char_code("nsob"), four_char_code("stns"),
          four_char_code("stmp") },
        RECORD_TYPE_STADIUM, four_char_code("snsl"), RECORD_LINK_LABEL::set_link<RECORD_TYPE_STADIUM>,
        &set_stadium_neighbour },
};

// The page's own fields in the order they are shown. A typed number outside
// low to high (the field's width) is refused; the pitch's setters then hold
// a kept number to the pitch sizes. The seating's highest is the capacity.
using STADIUM_FIELD_ROW = RECORD_FIELD<STADIUM>;

// Places in STADIUM_FIELDS, kept in step by hand: 'type' is row 11, and the three after it are 12,
// 13 and 14. A field put in before 'type' shifts them all, and the constructor's assertion checks
// the number of rows, not their order.
enum : int32_t { CAPACITY_ROW, SEATING_ROW, TYPE_ROW = 11, STATE_ROW, USE_ROW, UNDER21_USE_ROW };

// The bit is a template argument so that each use is a plain function of the stadium alone, which
// fits the reader column of the field table.
template <uint8_t BIT>
int32_t facility(const STADIUM& stadium)
{
    return has_flag_bits(stadium.get_facility_flags(), BIT) ? 1 : 0;
}

using S = STADIUM;
// Readers of the narrow fields cast to the signed width first, so a decay byte of 255 reads as -1
// and lies within its row's byte range.
const STADIUM_FIELD_ROW STADIUM_FIELDS[] = {
    { four_char_code("capc"), FIELD_FORM::NUMBER, &set_stadium_capacity,
        [](const S& s) { return s.get_capacity(); }, LONG_LOW, LONG_HIGH },
    { four_char_code("scap"), FIELD_FORM::NUMBER, &set_stadium_seating_capacity,
        [](const S& s) { return s.get_seating_capacity(); }, 0, LONG_HIGH },
    { four_char_code("ecap"), FIELD_FORM::NUMBER, &set_stadium_expansion_capacity,
        [](const S& s) { return s.get_expansion_capacity(); }, LONG_LOW, LONG_HIGH },
    { four_char_code("uscp"), FIELD_FORM::NUMBER, &set_stadium_used_capacity,
        [](const S& s) { return s.get_used_capacity(); }, LONG_LOW, LONG_HIGH },
    { four_char_code("covd"), FIELD_FORM::FLAG, &set_stadium_covd_flag, facility<S::FACILITY_COVERED>, 0, 1 },
    { four_char_code("uslh"), FIELD_FORM::FLAG, &set_stadium_uslh_flag, facility<S::FACILITY_USLH>, 0, 1 },
    { four_char_code("notu"), FIELD_FORM::FLAG, &set_stadium_notu_flag, facility<S::FACILITY_NOTU>, 0, 1 },
    { four_char_code("soon"), FIELD_FORM::FLAG, &set_stadium_soon_flag, facility<S::FACILITY_SOON>, 0, 1 },
    { four_char_code("dcay"), FIELD_FORM::NUMBER, &set_stadium_decay,
        [](const S& s) { return int32_t(int8_t(s.get_decay())); }, BYTE_LOW,
        BYTE_HIGH },
    { four_char_code("pwdt"), FIELD_FORM::NUMBER, &set_stadium_pitch_width,
        [](const S& s) { return int32_t(int16_t(s.get_pitch_width())); }, SHORT_LOW, SHORT_HIGH },
    { four_char_code("plth"), FIELD_FORM::NUMBER, &set_stadium_pitch_length,
        [](const S& s) { return int32_t(int16_t(s.get_pitch_length())); }, SHORT_LOW, SHORT_HIGH },
    // A pitch type or state never set reads as grass and good.
    { four_char_code("type"), FIELD_FORM::CHOICE, &set_stadium_pitch_type,
        [](const S& s) { return s.get_pitch_type() == 0 ? 1 : int32_t(int8_t(s.get_pitch_type())); }, 0, 0 },
    { four_char_code("stat"), FIELD_FORM::CHOICE, &set_stadium_state,
        [](const S& s) { return s.get_state() == 0 ? 2 : int32_t(int8_t(s.get_state())); }, 0, 0 },
    { four_char_code("used"), FIELD_FORM::CHOICE, &set_stadium_international_use,
        [](const S& s) { return int32_t(int8_t(s.get_international_use())); }, 0, 0 },
    { four_char_code("uu21"), FIELD_FORM::CHOICE, &set_stadium_under21_international_use,
        [](const S& s) { return int32_t(int8_t(s.get_under21_international_use())); }, 0, 0 },
};

// The first text belongs to value 1, as in STATES below.
const char* const PITCH_TYPES[] = { "Grass<COMMENT - grass pitch>", "Synthetic<COMMENT - synthetic pitch>" };
const char* const STATES[] = { "Very Good<comment - stadium state>", "Good<comment - stadium state>",
    "Average<comment - stadium state>", "Poor<comment - stadium state>", "Very Poor<comment - stadium state>" };
// Counted from 0, unlike the two lists above, so 0 is a real choice here. Both use fields share
// these texts.
const char* const USES[] = { "No Matches<COMMENT - stadium is not used for international matches>",
    "All Matches<COMMENT - stadium used for all international matches>",
    "Major Matches<COMMENT - stadium used for major level international matches>",
    "Medium Matches<COMMENT - stadium used for medium level international matches>",
    "Minor Matches<COMMENT - stadium used for minor level international matches>" };

// The place in the list is value - first. With STATES and first 1, value 3 gives place 2,
// "Average"; 0 and 6 lie outside 1 to 5 and give an empty text.
template <size_t COUNT>
STRING text_of_value(const char* const (&texts)[COUNT], int32_t first, int32_t value)
{
    STRING text;
    if (value >= first && value < first + int32_t(COUNT))
        text.assign_translated(texts[value - first]);
    return text;
}

} // namespace

STADIUM_DETAIL_PANEL::STADIUM_DETAIL_PANEL()
    : LINKED_RECORD_PAGE(RECORD_TYPE_STADIUM, STADIUM_GROUPS, GROUP_COUNT, &STADIUM_NAMES, nullptr)
{
    // Stops the build when a row is added without raising FIELD_COUNT, the count refresh_fields
    // loops to.
    static_assert(std::size(STADIUM_FIELDS) == FIELD_COUNT);
    own_fields_are(STADIUM_FIELDS);
}

TQ_DEFINE_PAGE_CLASS_WITH_LAYOUT(STADIUM_DETAIL_PANEL, "sdtp", "stadium detail")

STADIUM* STADIUM_DETAIL_PANEL::get_stadium()
{
    // Null when the page has no record or the record is not a stadium; refresh_field relies on
    // this to show nothing.
    return dynamic_cast<STADIUM*>(get_record());
}

STRING STADIUM_DETAIL_PANEL::pitch_type_text(int32_t type)
{
    return text_of_value(PITCH_TYPES, 1, type);
}

STRING STADIUM_DETAIL_PANEL::stadium_state_text(int32_t state)
{
    return text_of_value(STATES, 1, state);
}

STRING STADIUM_DETAIL_PANEL::international_use_text(int32_t use)
{
    return text_of_value(USES, 0, use);
}

const DATABASE_RECORD* STADIUM_DETAIL_PANEL::linked_record(int32_t group)
{
    return record_linked_by(get_stadium(), group, &STADIUM::get_city, &STADIUM::get_owner, &STADIUM::get_nearby_stadium);
}

// [SECTION] Messages

void STADIUM_DETAIL_PANEL::page_initialised()
{
    // Entries first, then the record, so that a stored choice finds its entry in the pop-up.
    fill_popups();
    show_record_again();
}

// [SECTION] Fields

void STADIUM_DETAIL_PANEL::fill_popups()
{
    // Entries are added to what is there, so a second run would list each choice twice. The flag
    // is raised before the buttons are looked up, so a button missing now is not filled later.
    if (popups_filled)
        return;
    popups_filled = true;
    const struct {
        int32_t row;
        int32_t first;
        int32_t count;
        STRING (*text)(int32_t);
    } POPUPS[] = {
        { TYPE_ROW, 1, int32_t(std::size(PITCH_TYPES)), pitch_type_text },
        { STATE_ROW, 1, int32_t(std::size(STATES)), stadium_state_text },
        { USE_ROW, 0, int32_t(std::size(USES)), international_use_text },
        { UNDER21_USE_ROW, 0, int32_t(std::size(USES)), international_use_text },
    };
    for (const auto& popup : POPUPS) {
        auto* button = fields[popup.row].find_as<POPUP_BUTTON>(*this, STADIUM_FIELDS[popup.row].id);
        // An entry's id is the field's value, not its place in the list: "Grass" is 1 and "No
        // Matches" is 0. Without a button the loop ends at once.
        for (int32_t value = popup.first; button && value < popup.first + popup.count; ++value)
            button->add_item(popup.text(value), uint32_t(value), four_char_code("NONE"));
    }
}

void STADIUM_DETAIL_PANEL::attach_seating_check()
{
    // One check for the life of the page, owned by the box it checks.
    WIDGET* seating = fields[SEATING_ROW].find(*this, STADIUM_FIELDS[SEATING_ROW].id);
    // When the box is not found, seating_check stays null and the next refresh tries again.
    if (seating_check || !seating)
        return;
    seating_check = new IS_NUMBER_ATTACHMENT;
    seating->add_attachment(seating_check, /*before=*/true);
}

void STADIUM_DETAIL_PANEL::refresh_fields()
{
    // The check has to exist before the capacity row is refreshed, because that refresh sets the
    // check's maximum.
    attach_seating_check();
    // The seating first: a lowered capacity has lowered it too.
    refresh_field(SEATING_ROW);
    for (int32_t row = 0; row < FIELD_COUNT; ++row)
        if (row != SEATING_ROW)
            refresh_field(row);
}

// Shows the stored value of one row, and for the capacity also moves the seating's upper limit: a
// capacity of 30000 makes both the check's maximum and the hint's upper number 30000. Answers
// false without a stadium or a widget.
bool STADIUM_DETAIL_PANEL::refresh_field(int32_t row)
{
    const STADIUM* shown = get_stadium();
    const STADIUM_FIELD_ROW& field = STADIUM_FIELDS[row];
    WIDGET* widget = fields[row].find(*this, field.id);
    if (!shown || !widget)
        return false;
    const int32_t value = field.read(*shown);
    // Until the check is attached, neither the maximum nor the hint is touched.
    if (row == CAPACITY_ROW && seating_check) {
        seating_check->set_property(MAXIMUM, TYPED_VALUE(value));
        if (WIDGET* seating = fields[SEATING_ROW].find(*this, STADIUM_FIELDS[SEATING_ROW].id)) {
            STRING hint("0 - [%number#1]");
            hint.substitute_number(1, value);
            seating->set_property(HINT, TYPED_VALUE(hint));
        }
    }
    return show_field_value(widget, field.form, value);
}

// Works out the limits, reads the entry within them, stores it and shows the field again from the
// record. Expects a shown stadium and a database editor, as it uses both directly.
bool STADIUM_DETAIL_PANEL::on_own_field(int32_t row, EVENT& event)
{
    STADIUM* shown = get_stadium();
    const STADIUM_FIELD_ROW& field = STADIUM_FIELDS[row];
    // The table's upper limit for the seating is only the field's width; the one that counts is
    // the present capacity, so a ground for 20000 takes at most 20000 seats.
    const int32_t high = row == SEATING_ROW ? shown->get_capacity() : field.high;
    // A ground a load would enlarge is refused: capacity and seats together
    // make at least the least ground.
    int32_t low = field.low;
    // The least seating is what the capacity lacks of the minimum: were the minimum 1000 and the
    // capacity 600, at least 400 seats would be needed, and from a capacity of 1000 on the limit
    // is 0. The subtraction runs in 64 bits because a capacity may be as low as LONG_LOW, where 32
    // bits would overflow.
    if (row == CAPACITY_ROW)
        low = STADIUM::lowest_capacity(shown->get_seating_capacity());
    else if (row == SEATING_ROW)
        low = int32_t(std::max<int64_t>(low, int64_t(STADIUM::MINIMUM_CAPACITY) - shown->get_capacity()));
    TYPED_VALUE value;
    // A refused text gives way to the stored value.
    if (!read_field_value(event, field.form, low, high, value))
        return refresh_field(row);
    // The setter may keep another number than the one typed, as with the pitch sizes, so the
    // refresh below shows what the record holds and not the entry.
    field.setter(*get_database_editor(), shown, &value, true);
    // Same order as in refresh_fields: seats lowered along with the capacity are shown before the
    // check's maximum comes down.
    if (row == CAPACITY_ROW)
        refresh_field(SEATING_ROW);
    return refresh_field(row);
}
