/*
 * Edits a nation's languages and figures from two tables, one row per language and one per figure,
 * so that a few methods serve all of them. A message from a figure reaches on_own_field, which
 * reads the value in the row's form, gives it to the row's setter and refreshes the widget through
 * the row's reader. Languages go through the base class, which learns from linked_record what is
 * set; group_refreshed then brings the matching share up to date. Rows and the header's enums are
 * matched by position and must keep the same order.
 */
#include "database/editor/panels/nations/nation_statistics_panel.h"

#include "database/code/records/world/language.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/record_types.h"
#include "database/editor/database_editor.h"
#include "database/editor/panels/shared/field_forms.h"
#include "database/editor/setters/nation_setter_list.h"
#include "database/editor/setters/record_reference_setter_list.h"
#include "database/editor/widget_property_codes.h"
#include "database/editor/widgets/record_link_labels.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "ui/controls/popup_button.h"

#include <iterator>
#include <limits>

using namespace widget_property;

namespace {

// In GROUP order, the number linked_record passes to get_language. The three rows share the id
// 'lngp' and the record type; their other ids, their lists and their setters differ.
const LINKED_GROUP_ROW LANGUAGE_GROUPS[NATION_STATISITICS_PANEL::GROUP_COUNT] = {
    { { four_char_code("flgv"), four_char_code("frst"), four_char_code("flob"), four_char_code("stfl"),
          four_char_code("lngp") },
        RECORD_TYPE_LANGUAGE, four_char_code("nfll"), RECORD_LINK_LABEL::set_link<RECORD_TYPE_LANGUAGE>,
        &set_nation_first_language },
    { { four_char_code("slgv"), four_char_code("scnd"), four_char_code("slob"), four_char_code("stsl"),
          four_char_code("lngp") },
        RECORD_TYPE_LANGUAGE, four_char_code("nsll"), RECORD_LINK_LABEL::set_link<RECORD_TYPE_LANGUAGE>,
        &set_nation_second_language },
    { { four_char_code("tlgv"), four_char_code("thrd"), four_char_code("tlob"), four_char_code("sttl"),
          four_char_code("lngp") },
        RECORD_TYPE_LANGUAGE, four_char_code("ntll"), RECORD_LINK_LABEL::set_link<RECORD_TYPE_LANGUAGE>,
        &set_nation_third_language },
};

// The page's own fields, in the order of NATION_STATISITICS_PANEL::FIELD.
// A byte is shown signed, and a typed number must fit the field's width.
using STATISTICS_ROW = RECORD_FIELD<NATION>;

using N = NATION;
// The casts supply the sign: a club count with the bits 0xFFFF shows as -1 and an importance byte
// of 0xC8 as -56. Youth generation and the language levels are read through getters instead of
// straight from the field.
const STATISTICS_ROW STATISTICS_FIELDS[] = {
    { four_char_code("clbs"), FIELD_FORM::NUMBER, &set_nation_club_count,
        [](const N& n) { return int32_t(int16_t(n.club_count)); }, SHORT_LOW, SHORT_HIGH },
    { four_char_code("staf"), FIELD_FORM::NUMBER, &set_nation_staff_count,
        [](const N& n) { return n.staff_count; }, LONG_LOW, LONG_HIGH },
    { four_char_code("supd"), FIELD_FORM::NUMBER, &set_nation_supd_value,
        [](const N& n) { return int32_t(int8_t(n.supd_value)); }, BYTE_LOW, BYTE_HIGH },
    { four_char_code("grpm"), FIELD_FORM::FLAG, &set_nation_group_membership,
        [](const N& n) {
            // Only the stored value 2 ticks the box; 0 and 1 both leave it clear.
            return int32_t(n.get_group_membership() == NATION_STATISITICS_PANEL::GROUP_MEMBER);
        },
        0, 1 },
    { four_char_code("impt"), FIELD_FORM::NUMBER, &set_nation_importance,
        [](const N& n) { return int32_t(int8_t(n.importance)); }, BYTE_LOW, BYTE_HIGH },
    { four_char_code("devl"), FIELD_FORM::CHOICE, &set_nation_development_state,
        [](const N& n) { return int32_t(int8_t(n.development_state)); }, 0, 0 },
    { four_char_code("stnd"), FIELD_FORM::NUMBER, &set_nation_league_standard,
        [](const N& n) { return int32_t(int8_t(n.league_standard)); }, BYTE_LOW, BYTE_HIGH },
    { four_char_code("ecfa"), FIELD_FORM::NUMBER, &set_nation_economic_factor,
        [](const N& n) { return int32_t(int8_t(n.economic_factor)); }, BYTE_LOW, BYTE_HIGH },
    // What the nation uses: its default while the byte is 0.
    { four_char_code("ytgn"), FIELD_FORM::NUMBER, &set_nation_youth_generation,
        [](const N& n) { return int32_t(int8_t(n.get_youth_generation())); }, BYTE_LOW, BYTE_HIGH },
    { four_char_code("firp"), FIELD_FORM::NUMBER, &set_nation_first_language_level,
        [](const N& n) { return int32_t(int8_t(n.get_first_language_level())); }, BYTE_LOW, BYTE_HIGH },
    { four_char_code("secp"), FIELD_FORM::NUMBER, &set_nation_second_language_level,
        [](const N& n) { return int32_t(int8_t(n.get_second_language_level())); }, BYTE_LOW, BYTE_HIGH },
    { four_char_code("thip"), FIELD_FORM::NUMBER, &set_nation_third_language_level,
        [](const N& n) { return int32_t(int8_t(n.get_third_language_level())); }, BYTE_LOW, BYTE_HIGH },
};

// States count from 1 while this array counts from 0, so the order of the names is the order of
// the stored values.
const char* const DEVELOPMENT_STATES[] = { "Developed<comment - A nations decelopment state>",
    "Developing<comment - A nations decelopment state>", "Third world<comment - A nations decelopment state>" };

} // namespace

NATION_STATISITICS_PANEL::NATION_STATISITICS_PANEL()
    : LINKED_RECORD_PAGE(RECORD_TYPE_NATION, LANGUAGE_GROUPS, GROUP_COUNT, nullptr, nullptr)
{
    // Stops the build when a row or an enumerator is added without the other. It compares the
    // counts only, so two rows in the wrong order would still pass.
    static_assert(std::size(STATISTICS_FIELDS) == FIELD_COUNT);
    own_fields_are(STATISTICS_FIELDS);
}

TQ_DEFINE_PAGE_CLASS_WITH_LAYOUT(NATION_STATISITICS_PANEL, "ntsp", "nation statisitics")

NATION* NATION_STATISITICS_PANEL::get_nation()
{
    return dynamic_cast<NATION*>(get_record());
}

STRING NATION_STATISITICS_PANEL::development_text(int32_t state)
{
    STRING text;
    // The range is tested before the subtraction: state 2 reads element 1, "Developing", while 0
    // and 4 leave the text empty.
    if (state >= 1 && state <= int32_t(std::size(DEVELOPMENT_STATES)))
        text.assign_translated(DEVELOPMENT_STATES[state - 1]);
    return text;
}

// [SECTION] Messages

void NATION_STATISITICS_PANEL::page_initialised()
{
    // The pop-up gets its items first, so that the state of the nation shown next has an item to
    // select.
    fill_development();
    show_record_again();
}

// [SECTION] Fields

void NATION_STATISITICS_PANEL::fill_development()
{
    auto* popup = fields[DEVELOPMENT].find_as<POPUP_BUTTON>(*this, STATISTICS_FIELDS[DEVELOPMENT].id);
    if (!popup || development_filled)
        return;
    // Set only after the pop-up was found, so a call without it can be repeated, while a second
    // successful one does not add the states again.
    development_filled = true;
    add_translated_items(*popup, DEVELOPMENT_STATES, 1);
}

void NATION_STATISITICS_PANEL::refresh_fields()
{
    // Covers the shares too, whose widgets are enabled or disabled on the way.
    for (int32_t field = 0; field < FIELD_COUNT; ++field)
        refresh_field(field);
}

bool NATION_STATISITICS_PANEL::refresh_field(int32_t field)
{
    // The shares are the last three fields, in GROUP order, so taking FIRST_SHARE away gives the
    // language: SECOND_SHARE is 10, and 10 - 9 = 1 is SECOND_LANGUAGE. A disabled share still
    // shows its stored value.
    const NATION* shown = get_nation();
    const STATISTICS_ROW& row = STATISTICS_FIELDS[field];
    WIDGET* widget = fields[field].find(*this, row.id);
    if (!shown || !widget)
        return false;
    // A share is typed only while its language is ticked.
    if (field >= FIRST_SHARE)
        widget->set_property(DISABLED, TYPED_VALUE(!is_linked(field - FIRST_SHARE)));
    return show_field_value(widget, row.form, row.read(*shown));
}

bool NATION_STATISITICS_PANEL::on_own_field(int32_t field, EVENT& event)
{
    const STATISTICS_ROW& row = STATISTICS_FIELDS[field];
    TYPED_VALUE value;
    // A refused text gives way to the stored value.
    if (!read_field_value(event, row.form, row.low, row.high, value))
        return refresh_field(field);
    // The box answers ticked or not, but the nation stores 2 or 1, so the value is translated
    // before the setter sees it.
    if (field == GROUP_MEMBERSHIP)
        value = TYPED_VALUE(int32_t(value.as_bool() ? GROUP_MEMBER : NO_GROUP_MEMBER));
    // The widget is refreshed from the nation and not from the typed value, since the two may
    // differ: a youth generation of 0 shows as the nation's default.
    row.setter(*get_database_editor(), get_nation(), &value, true);
    return refresh_field(field);
}

// [SECTION] Languages

const DATABASE_RECORD* NATION_STATISITICS_PANEL::linked_record(int32_t group)
{
    const NATION* shown = get_nation();
    // Without a nation there is no linked language, so each group counts as empty.
    return shown ? shown->get_language(group) : nullptr;
}

void NATION_STATISITICS_PANEL::group_refreshed(int32_t group, WIDGET*, WIDGET*)
{
    // Setting or clearing a language changes whether its share may be typed, so that one field is
    // refreshed: group 2 refreshes field 11, THIRD_SHARE.
    refresh_field(FIRST_SHARE + group);
}
