/*
 * Turns the actions that widgets offer into records and shares them out among eight controller
 * buttons. Each accepted offer appends its records, sorts the whole set again and works out the
 * button table from nothing, so a later offer can move earlier ones. The records are owned here;
 * the button table only points at them.
 */
#include "ui/widgets/navigation_legend.h"

#include "tqos/properties/four_char_code.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/error_report.h"
#include "ui/widgets/widget.h"

#include <algorithm>
#include <vector>

static constexpr PROPERTY_CODE OBJECT = four_char_code("objt");
static constexpr PROPERTY_CODE ACTION = four_char_code("acte");
static constexpr PROPERTY_CODE DESCRIPTION = four_char_code("nvDS");
static constexpr PROPERTY_CODE SORT_ORDER = four_char_code("nvSO");
static constexpr PROPERTY_CODE BUTTON = four_char_code("nvBT");
static constexpr uint32_t NO_BUTTON = four_char_code("NULL");

const uint32_t NAVIGATION_LEGEND::BUTTON_CODES[BUTTON_COUNT] = {
    four_char_code("xGRa"),
    four_char_code("xBLa"),
    four_char_code("xYLa"),
    four_char_code("xRDa"),
    four_char_code("xUPa"),
    four_char_code("xDOa"),
    four_char_code("xLEa"),
    four_char_code("xRIa"),
};

NAVIGATION_LEGEND::~NAVIGATION_LEGEND() = default;

NAVIGATION_LEGEND& get_navigation_legend()
{
    static NAVIGATION_LEGEND legend;
    return legend;
}

void NAVIGATION_LEGEND::rebuild()
{
    // The button table points at the records deleted here, so both are emptied together; pointers
    // from button_record die too.
    records.clear(/*delete_elements=*/true, /*free_memory=*/true);
    std::fill(std::begin(buttons), std::end(buttons), nullptr);
}

const XBOX_NAVIGATION_ACTION* NAVIGATION_LEGEND::button_record(int32_t button) const
{
    return button >= 0 && button < BUTTON_COUNT ? buttons[button] : nullptr;
}

bool NAVIGATION_LEGEND::accept(WIDGET* widget)
{
    if (!widget)
        return false;
    TYPED_LIST actions;
    if (!widget->add_navigation_actions(actions))
        return false;
    // Checked before a record is made, so an offer is taken whole or not at all: with 120 records,
    // 7 more reach 127 and pass, while 8 would make 128, beyond an int8_t.
    if (records.get_count() + int32_t(actions.get_count()) > MAXIMUM_RECORDS) {
        report_error_text(/*warning=*/true, "navigation legend: more than 127 actions offered; the rest are left out",
            NO_ERROR_CODE);
        return false;
    }
    for (int16_t i = 0; i < actions.get_count(); ++i) {
        const PROPERTY_VALUE_LIST& offered = actions.value_at(i).as_property_list();
        XBOX_NAVIGATION_ACTION* record = new XBOX_NAVIGATION_ACTION;
        record->widget = static_cast<WIDGET*>(offered.get_pointer(OBJECT));
        record->action = offered.get(ACTION).as_unsigned_long();
        record->text = offered.get(DESCRIPTION).as_string();
        // The action's own order wins over the widget's. The button below follows the same rule,
        // and with neither set the record keeps its default, 'NULL'.
        if (const TYPED_VALUE* order = offered.find(SORT_ORDER))
            record->priority = order->as_long();
        else
            record->priority = widget->get_property_value(SORT_ORDER).as_long();
        if (const TYPED_VALUE* button = offered.find(BUTTON))
            record->wanted_button = button->as_unsigned_long();
        else if (TYPED_VALUE own; widget->get_property(BUTTON, own))
            record->wanted_button = own.as_unsigned_long();
        // The count before adding is a number unique until the next rebuild, since nothing else
        // removes records.
        record->arrival = int8_t(records.get_count());
        records.add(record);
    }
    if (records.get_count() >= 2)
        sort_records();
    assign_buttons();
    return true;
}

// Sorts copies of the pointers and writes them back, so no record moves in memory. Widget records
// of priority 5 and 3 come out 5 first; one without a widget comes last even at 9.
void NAVIGATION_LEGEND::sort_records()
{
    const int32_t count = records.get_count();
    std::vector<XBOX_NAVIGATION_ACTION*> sorted;
    for (int32_t i = 0; i < count; ++i)
        sorted.push_back(records.get(int8_t(i)));
    std::stable_sort(sorted.begin(), sorted.end(), [](const XBOX_NAVIGATION_ACTION* a, const XBOX_NAVIGATION_ACTION* b) {
        if ((a->widget == nullptr) != (b->widget == nullptr))
            return a->widget != nullptr;
        if (a->priority != b->priority)
            return a->priority > b->priority;
        return a->arrival < b->arrival;
    });
    for (int32_t i = 0; i < count; ++i)
        *records.get_pointer(int8_t(i)) = sorted[size_t(i)];
}

void NAVIGATION_LEGEND::assign_buttons()
{
    std::fill(std::begin(buttons), std::end(buttons), nullptr);
    const int32_t count = records.get_count();
    for (int32_t i = 0; i < count; ++i) {
        XBOX_NAVIGATION_ACTION* record = records.get(int8_t(i));
        if (record->wanted_button == NO_BUTTON)
            continue;
        for (int32_t b = 0; b < BUTTON_COUNT; ++b) {
            if (BUTTON_CODES[b] != record->wanted_button)
                continue;
            // Widget records come first in the order, so a holder has the lower priority only when
            // it has a widget and the newcomer has none. The loser's wish becomes 'NULL', which
            // sends it to the face buttons below and lasts into later offers.
            if (!buttons[b]) {
                buttons[b] = record;
            } else if (buttons[b]->priority < record->priority) {
                buttons[b]->wanted_button = NO_BUTTON;
                buttons[b] = record;
            } else {
                record->wanted_button = NO_BUTTON;
            }
            break;
        }
    }
    int32_t next_face = 0;
    for (int32_t i = 0; i < count; ++i) {
        XBOX_NAVIGATION_ACTION* record = records.get(int8_t(i));
        // A record asking for a code outside BUTTON_CODES is passed over here too, so it gets no
        // button.
        if (record->wanted_button != NO_BUTTON)
            continue;
        while (next_face < FACE_BUTTON_COUNT && buttons[next_face])
            ++next_face;
        if (next_face >= FACE_BUTTON_COUNT)
            break;
        buttons[next_face] = record;
    }
    // The global is set through the record's widget, so a record without one publishes no text.
    for (int32_t b = 0; b < FACE_BUTTON_COUNT; ++b)
        if (buttons[b] && buttons[b]->widget)
            buttons[b]->widget->set_global(BUTTON_CODES[b], TYPED_VALUE(buttons[b]->text));
}
