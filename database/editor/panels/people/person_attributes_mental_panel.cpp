/*
 * Shows and changes the personality values of a person through a table of number fields given to
 * PERSON_NUMBER_PAGE. A row's entry is the index that read_shown passes to PERSON_DATA::get_value,
 * while its setter does the writing, so the two must name the same value. There is no conversion
 * of its own for storing, since the number shown is the number kept.
 */
#include "database/editor/panels/people/person_attributes_mental_panel.h"

#include "database/code/records/people/person_data.h"
#include "database/editor/database_editor.h"
#include "database/editor/setters/person_detail_setter_list.h"
#include "database/editor/setters/person_setter_parts.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/typed_value.h"

#include <iterator>

// Both pairs of limits are 1 to 20, so 0 lies outside the scale.
const FIELD_SCALE PERSON_ATTRIBUTES_MENTAL_PANEL::SCALE = { 1, 20, 1, 20, 1 };

namespace {

const FIELD_SCALE* const SCALE = &PERSON_ATTRIBUTES_MENTAL_PANEL::SCALE;

const NUMBER_FIELD MENTAL_FIELDS[] = {
    { four_char_code("adpt"), &set_person_adaptability, PERSON_DATA::ADAPTABILITY, SCALE },
    { four_char_code("ambt"), &set_person_ambition, PERSON_DATA::AMBITION, SCALE },
    { four_char_code("loyl"), &set_person_loyalty, PERSON_DATA::LOYALTY, SCALE },
    { four_char_code("pres"), &set_person_pressure, PERSON_DATA::PRESSURE, SCALE },
    { four_char_code("prof"), &set_person_professionalism, PERSON_DATA::PROFESSIONALISM, SCALE },
    { four_char_code("sprt"), &set_person_sportsmanship, PERSON_DATA::SPORTSMANSHIP, SCALE },
    { four_char_code("temp"), &set_person_temperament, PERSON_DATA::TEMPERAMENT, SCALE },
    { four_char_code("cntv"), &set_person_controversy, PERSON_DATA::CONTROVERSY, SCALE },
};

} // namespace

PERSON_ATTRIBUTES_MENTAL_PANEL::PERSON_ATTRIBUTES_MENTAL_PANEL()
    : PERSON_NUMBER_PAGE(MENTAL_FIELDS, int32_t(std::size(MENTAL_FIELDS)))
{
}

TQ_DEFINE_PAGE_CLASS_WITH_LAYOUT(PERSON_ATTRIBUTES_MENTAL_PANEL, "pamn", "person attributes mental")

bool PERSON_ATTRIBUTES_MENTAL_PANEL::read_shown(PERSON& person, const NUMBER_FIELD& field, int32_t& shown)
{
    const PERSON_DATA* data = stored_person_data_of(person);
    // Without the data record shown is left unset, and false tells the caller not to use it.
    if (!data)
        return false;
    shown = data->get_value(field.entry);
    return true;
}
