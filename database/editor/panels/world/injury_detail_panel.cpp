/*
 * Shows and edits one injury from a table that gives each field its kind, its setter and its
 * getter. A message from an own field passes through on_own_field to store_field, which reads the
 * input by kind, calls the setter and ends in refresh_field, so the widget shows what the record
 * holds and not what was typed. The names take a separate path, through the name table handed to
 * the base page. FIELD, FIELD_IDS and INJURY_FIELD_ROWS are parallel and must keep one order. The
 * pop-ups are filled before the record is shown.
 */
#include "database/editor/panels/world/injury_detail_panel.h"

#include "database/code/records/world/injury.h"
#include "database/code/record_types.h"
#include "database/editor/database_editor.h"
#include "database/editor/language_names.h"
#include "database/editor/panel_framework/panel_helpers.h"
#include "database/editor/panels/shared/field_forms.h"
#include "database/editor/setters/injury_setter_list.h"
#include "database/editor/widget_property_codes.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "ui/controls/menu_item.h"
#include "ui/controls/popup_button.h"

#include <cmath>
#include <iterator>
#include <limits>

using namespace widget_property;

namespace {

const NAME_FIELD_ROW INJURY_NAME_ROWS[] = {
    { four_char_code("name"), four_char_code("nmbt"), &set_injury_name, nullptr },
    { four_char_code("sent"), four_char_code("snbt"), &set_injury_sentence_name, nullptr },
};

const LINKED_RECORD_PAGE::NAMES INJURY_NAMES = { INJURY_NAME_ROWS, int32_t(std::size(INJURY_NAME_ROWS)),
    INJURY_LANGUAGE_NAMES, &set_injury_language_names, NAME_FIELDS::never_locked, INJURY_NAME };

// How a field is shown and read: a pop-up's item id, a check box, a real
// number, or a whole number of 16 or 8 bits.
enum class INJURY_FIELD_KIND : uint8_t { CHOICE, FLAG, REAL, SHORT_NUMBER, BYTE_NUMBER };

// One row for each FIELD. Only a REAL row may leave the getter null, because refresh_field calls
// it for the other kinds without a test.
struct INJURY_FIELD_ROW {
    INJURY_FIELD_KIND kind;
    FIELD_SETTER setter;
    // The value shown: a number, or a flag as 0 or 1; null for the chance,
    // a real number shown as a fraction.
    int32_t (*get)(const INJURY& injury);
};

// Reduces a masked bit to 0 or 1: with flags of 0x06, bit 0x04 gives 1 and bit 0x08 gives 0.
int32_t flag_bit(const INJURY& injury, uint8_t bit)
{
    return (injury.get_injury_flags() & bit) != 0;
}

// In the order of INJURY_DETAIL_PANEL::FIELD.
const INJURY_FIELD_ROW INJURY_FIELD_ROWS[INJURY_DETAIL_PANEL::FIELD_COUNT] = {
    { INJURY_FIELD_KIND::CHOICE, &set_injury_category,
        [](const INJURY& injury) { return int32_t(int8_t(injury.get_category())); } },
    { INJURY_FIELD_KIND::CHOICE, &set_injury_cause,
        [](const INJURY& injury) { return int32_t(int8_t(injury.get_cause())); } },
    { INJURY_FIELD_KIND::CHOICE, &set_injury_common_season,
        [](const INJURY& injury) { return int32_t(int8_t(injury.get_common_season())); } },
    { INJURY_FIELD_KIND::FLAG, &set_injury_phys_flag,
        [](const INJURY& injury) { return flag_bit(injury, 0x01); } },
    { INJURY_FIELD_KIND::FLAG, &set_injury_spec_flag,
        [](const INJURY& injury) { return flag_bit(injury, 0x02); } },
    { INJURY_FIELD_KIND::FLAG, &set_injury_inje_flag,
        [](const INJURY& injury) { return flag_bit(injury, 0x04); } },
    { INJURY_FIELD_KIND::FLAG, &set_injury_isol_flag,
        [](const INJURY& injury) { return flag_bit(injury, 0x08); } },
    { INJURY_FIELD_KIND::FLAG, &set_injury_isco_flag,
        [](const INJURY& injury) { return int32_t(injury.get_isco_flag() != 0); } },
    { INJURY_FIELD_KIND::REAL, &set_injury_chance, nullptr },
    { INJURY_FIELD_KIND::SHORT_NUMBER, &set_injury_minimum_days,
        [](const INJURY& injury) { return int32_t(injury.get_minimum_days()); } },
    { INJURY_FIELD_KIND::SHORT_NUMBER, &set_injury_extra_days,
        [](const INJURY& injury) { return int32_t(injury.get_extra_days()); } },
    { INJURY_FIELD_KIND::BYTE_NUMBER, &set_injury_inat,
        [](const INJURY& injury) { return int32_t(int8_t(injury.get_inat())); } },
    { INJURY_FIELD_KIND::FLAG, &set_injury_isrc_flag,
        [](const INJURY& injury) { return int32_t(injury.get_isrc_flag() != 0); } },
    { INJURY_FIELD_KIND::CHOICE, &set_injury_severity,
        [](const INJURY& injury) { return int32_t(int8_t(injury.get_severity())); } },
    { INJURY_FIELD_KIND::BYTE_NUMBER, &set_injury_mapc_percentage,
        [](const INJURY& injury) { return int32_t(int8_t(injury.get_mapc_percentage())); } },
    { INJURY_FIELD_KIND::BYTE_NUMBER, &set_injury_gkpc_percentage,
        [](const INJURY& injury) { return int32_t(int8_t(injury.get_gkpc_percentage())); } },
    { INJURY_FIELD_KIND::BYTE_NUMBER, &set_injury_dcpc_percentage,
        [](const INJURY& injury) { return int32_t(int8_t(injury.get_dcpc_percentage())); } },
    // Ticked only for 1 (yes); 2 is no, and so is any other value.
    { INJURY_FIELD_KIND::FLAG, &set_injury_oo28,
        [](const INJURY& injury) { return int32_t(injury.get_oo28() == 1); } },
};

// Translators: the causes of an injury, in the pop-up of the injury page.
const char* const CAUSE_TEXTS[] = {
    "Not Set",
    "Impact With Player<COMMENT - injury cause: a collision with another player>",
    "Fall Impact<COMMENT - injury cause: a fall>",
    "Lifting Weights<COMMENT - injury cause: training in the gym>",
    "Turning Sharply<COMMENT - injury cause>",
    "Sprinting<COMMENT - injury cause>",
    "Jumping<COMMENT - injury cause>",
    "Wear And Tear<COMMENT - injury cause: years of strain>",
    "Kicking Ball<COMMENT - injury cause>",
    "Catching Ball<COMMENT - injury cause: a goalkeeper's hands>",
};

// Translators: when an injury is common, in the pop-up of the injury page.
const char* const SEASON_TEXTS[] = {
    "Not Set",
    "Any<COMMENT - injury common in any season>",
    "Summer",
    "Winter",
};

// Translators: how serious an injury is, in the pop-up of the injury page,
// from the least serious down; the number is the value stored.
const struct {
    // Becomes the item id in the pop-up, which lets the items stand in display order while the
    // numbers after "Not Set" run down from 5 to 1.
    int32_t value;
    const char* text;
} SERIOUSNESS_ITEMS[] = {
    { 0, "Not Set" },
    { 5, "Walking Wounded<COMMENT - injury seriousness: the player can still play>" },
    { 4, "Minor<COMMENT - injury seriousness>" },
    { 3, "Moderate<COMMENT - injury seriousness>" },
    { 2, "Serious<COMMENT - injury seriousness>" },
    { 1, "Potentially Career Threatening<COMMENT - injury seriousness>" },
};

// Categories run from 0 to 12. A category added to the database code needs a higher count here, or
// the pop-up has no item for it.
constexpr int32_t INJURY_CATEGORY_COUNT = 13;

} // namespace

// The position of a code is the field number used by on_own_field and the index into
// INJURY_FIELD_ROWS. A code moved on its own would send one widget's input to another field's
// setter.
const uint32_t INJURY_DETAIL_PANEL::FIELD_IDS[FIELD_COUNT] = { four_char_code("catg"), four_char_code("caus"),
    four_char_code("cmse"), four_char_code("phys"), four_char_code("spec"), four_char_code("inje"),
    four_char_code("isol"), four_char_code("isco"), four_char_code("chnc"), four_char_code("mind"),
    four_char_code("extd"), four_char_code("inat"), four_char_code("isrc"), four_char_code("sevr"),
    four_char_code("mapc"), four_char_code("gkpc"), four_char_code("dcpc"), four_char_code("oo28") };

// The null and 0 stand where a page with linked records passes its groups: an injury links to no
// other record here.
INJURY_DETAIL_PANEL::INJURY_DETAIL_PANEL()
    : LINKED_RECORD_PAGE(RECORD_TYPE_INJURY, nullptr, 0, &INJURY_NAMES, nullptr)
{
    own_fields_are(FIELD_IDS);
}

TQ_DEFINE_PAGE_CLASS_WITH_LAYOUT(INJURY_DETAIL_PANEL, "ijdp", "injury detail")

INJURY* INJURY_DETAIL_PANEL::get_injury()
{
    // Gives null when the page holds no record or one of another type; refresh_field tests for
    // that before it reads.
    return dynamic_cast<INJURY*>(get_record());
}

// [SECTION] Messages

void INJURY_DETAIL_PANEL::page_initialised()
{
    // Choices are shown by selecting an item id, so the items have to exist before the record is
    // shown.
    fill_choices();
    show_record_again();
}

bool INJURY_DETAIL_PANEL::on_own_field(int32_t field, EVENT& event)
{
    return store_field(FIELD(field), event);
}

// [SECTION] Fields

void INJURY_DETAIL_PANEL::fill_choices()
{
    // Filled again on every 'init', so the texts follow the language.
    if (auto* popup = dynamic_cast<POPUP_BUTTON*>(get_field_widget(CATEGORY))) {
        // Without this, each further 'init' would append a second set of items.
        popup->clear_items();
        for (int32_t category = 0; category < INJURY_CATEGORY_COUNT; ++category) {
            STRING text;
            injury_category_text(category, text);
            // The category number travels with the item as its id, so sorting by text moves the
            // entry but leaves the value it stores unchanged.
            popup->add_item(text, uint32_t(category));
        }
        sort_by_text(*popup);
    }
    if (auto* popup = dynamic_cast<POPUP_BUTTON*>(get_field_widget(CAUSE))) {
        popup->clear_items();
        add_translated_items(*popup, CAUSE_TEXTS);
        sort_by_text(*popup);
    }
    if (auto* popup = dynamic_cast<POPUP_BUTTON*>(get_field_widget(SEASON))) {
        popup->clear_items();
        // Not sorted, so "Not Set" and "Any" stay ahead of the two seasons in each language.
        add_translated_items(*popup, SEASON_TEXTS);
    }
    if (auto* popup = dynamic_cast<POPUP_BUTTON*>(get_field_widget(SERIOUSNESS))) {
        popup->clear_items();
        for (const auto& item : SERIOUSNESS_ITEMS) {
            STRING text;
            // The id comes from the table and not from the position: "Minor" is the third item but
            // stores 4.
            popup->add_item(text.assign_translated(item.text), uint32_t(item.value));
        }
    }
}

// Turns the event into the value its row's kind needs and passes it to the row's setter. Each way
// out goes through refresh_field, so refused input is overwritten too, and the answer tells
// whether the widget could be refreshed, not whether anything was stored.
bool INJURY_DETAIL_PANEL::store_field(FIELD field, const EVENT& event)
{
    INJURY* shown = get_injury();
    const INJURY_FIELD_ROW& row = INJURY_FIELD_ROWS[field];
    const STRING typed = event.get(TEXT).as_string();
    TYPED_VALUE value;
    int32_t number = 0;
    // A text that is no number, or a number the field cannot hold, stores
    // nothing: the stored value is shown again.
    switch (row.kind) {
    case INJURY_FIELD_KIND::CHOICE: value = TYPED_VALUE(event.get(SELECTION).as_long()); break;
    case INJURY_FIELD_KIND::FLAG: value = TYPED_VALUE(event.get(VALUE).as_bool()); break;
    case INJURY_FIELD_KIND::REAL:
        // Parsing and storing both happen in this call, so the case returns at once; falling
        // through to the setter call below would pass it an empty value.
        store_typed_real(shown, row.setter, typed);
        return refresh_field(field);
    case INJURY_FIELD_KIND::SHORT_NUMBER:
        if (!read_typed_number(typed, SHORT_LOW, SHORT_HIGH, number))
            return refresh_field(field);
        value = TYPED_VALUE(number);
        break;
    case INJURY_FIELD_KIND::BYTE_NUMBER:
        // The same steps as for 16 bits with narrower limits. These fields are read back through
        // int8_t, so a stored byte of 0xFF is shown as -1.
        if (!read_typed_number(typed, BYTE_LOW, BYTE_HIGH, number))
            return refresh_field(field);
        value = TYPED_VALUE(number);
        break;
    }
    // The setter's answer is not needed: the refresh reads the record again, which shows the new
    // value if it was taken and the old one if not. The last argument asks for an undo step.
    row.setter(*get_database_editor(), shown, &value, true);
    return refresh_field(field);
}

// Copies the stored value into the widget in the form its kind needs. Answers false, and changes
// nothing, when no injury is shown or the layout has no such widget.
bool INJURY_DETAIL_PANEL::refresh_field(FIELD field)
{
    const INJURY* shown = get_injury();
    WIDGET* widget = get_field_widget(field);
    if (!shown || !widget)
        return false;
    const INJURY_FIELD_ROW& row = INJURY_FIELD_ROWS[field];
    switch (row.kind) {
    // The getters narrow to a signed byte, so a stored 0xFF selects item -1 and not item 255.
    case INJURY_FIELD_KIND::CHOICE: return widget->set_property(SELECTION, TYPED_VALUE(row.get(*shown)));
    case INJURY_FIELD_KIND::FLAG: return widget->set_property(VALUE, TYPED_VALUE(row.get(*shown) != 0));
    // Reads the chance directly, whichever REAL field is asked for. It is the only one now; a
    // second would need its own getter here.
    case INJURY_FIELD_KIND::REAL: return set_widget_text(widget, fraction_text(shown->get_chance()));
    // Both whole-number kinds end here, since they differ only in the limits checked on input.
    default: return set_widget_text(widget, STRING(row.get(*shown)));
    }
}

// Ignores each answer, so one missing widget does not stop the fields after it from being shown.
void INJURY_DETAIL_PANEL::refresh_fields()
{
    for (int32_t field = 0; field < FIELD_COUNT; ++field)
        refresh_field(FIELD(field));
}
