/*
 * Shows a nation's ranking points and its coefficients by season, and stores what is typed into
 * them. The page works on its own copy of the coefficients: set_record loads it from the nation,
 * an edit changes one value and sends the whole list to the setter, and then set_record loads it
 * again. The table is built from that copy, so the copy must be filled before refresh_box runs.
 * Cells are reused between refreshes and made anew only when the number of seasons changes.
 */
#include "database/editor/panels/nations/nation_coefficients_panel.h"

#include "database/code/records/world/continent.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/record_types.h"
#include "database/editor/database_editor.h"
#include "database/editor/panel_framework/panel_helpers.h"
#include "database/editor/panels/shared/field_forms.h"
#include "database/editor/panels/shared/list_table.h"
#include "database/editor/setters/list_value_setter_list.h"
#include "database/editor/setters/nation_setter_list.h"
#include "database/editor/widget_property_codes.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "ui/attachments/is_number_attachment.h"
#include "ui/controls/edit_box.h"
#include "ui/controls/label.h"
#include "ui/controls/table.h"

#include <limits>

using namespace widget_property;

namespace {

// The season the last coefficient ends in: the most recent is 2004/2005.
constexpr int32_t LAST_SEASON_END = 2005;

PROPERTY_VALUE_LIST text_properties(const STRING& text)
{
    PROPERTY_VALUE_LIST properties;
    properties.set(TEXT, TYPED_VALUE(text));
    return properties;
}

} // namespace

NATION_COEFFICIENTS_PANEL::NATION_COEFFICIENTS_PANEL()
    : KEPT_RECORD_PAGE(ON_INIT::KEEP_FIELDS), nation(RECORD_TYPE_NATION)
{
}

TQ_DEFINE_PAGE_CLASS_WITH_LAYOUT(NATION_COEFFICIENTS_PANEL, "ntcp", "nation coefficients")

NATION* NATION_COEFFICIENTS_PANEL::get_nation()
{
    return dynamic_cast<NATION*>(nation.get());
}

TABLE* NATION_COEFFICIENTS_PANEL::get_table()
{
    return table.find_as<TABLE>(*this, four_char_code("prvc"));
}

// [SECTION] Messages

bool NATION_COEFFICIENTS_PANEL::is_own_event(uint32_t id) const
{
    // Both ids have a branch in on_widget_message; an id added to one place needs adding to the
    // other.
    return id == RANKING_POINTS || id == COEFFICIENT_CHANGED;
}

DATABASE_RECORD* NATION_COEFFICIENTS_PANEL::kept_record()
{
    return get_nation();
}

bool NATION_COEFFICIENTS_PANEL::on_widget_message(uint32_t widget_id, EVENT& event)
{
    if (!is_database_loaded())
        return true;
    if (widget_id == RANKING_POINTS) {
        set_ranking_points(event.get(TEXT).as_string());
        return true;
    }
    if (widget_id == COEFFICIENT_CHANGED) {
        // The index was put into the event by fill_seasons and says which season's box was edited.
        set_coefficient(event.get(INDEX).as_short(), event.get(TEXT).as_string());
        return true;
    }
    return false;
}

bool NATION_COEFFICIENTS_PANEL::set_record(const TYPED_VALUE& record)
{
    auto* shown = static_cast<DATABASE_RECORD*>(const_cast<void*>(record.as_pointer()));
    // A null record leaves the present nation on the page and still counts as handled.
    if (!shown)
        return true;
    nation.set(shown);
    const NATION* held = get_nation();
    // A record that is not a nation stops here, before the coefficients are touched.
    if (!held)
        return true;
    // The former nation's values are dropped first, as the new ones are appended.
    coefficients.clear();
    for (int32_t i = 0; i < held->uefa_coefficients.get_count(); ++i)
        coefficients.push_back(double(held->uefa_coefficients.get(uint8_t(i))));
    refresh_ranking_points();
    refresh_box();
    return true;
}

// [SECTION] Ranking points

bool NATION_COEFFICIENTS_PANEL::set_ranking_points(const STRING& text)
{
    // A refused text gives way to the stored value.
    if (NATION* shown = get_nation())
        store_typed_number(shown, &set_nation_fifa_ranking_points, text, SHORT_LOW, SHORT_HIGH);
    // The field is written again whether or not the number was stored, which is how a refused text
    // disappears.
    return refresh_ranking_points();
}

bool NATION_COEFFICIENTS_PANEL::refresh_ranking_points()
{
    const NATION* shown = get_nation();
    WIDGET* field = ranking_points.find(*this, RANKING_POINTS);
    if (!shown || !field)
        return false;
    // The points are shown as a signed 16-bit number, in line with the limits used when they are
    // typed.
    return set_widget_text(field, STRING(int32_t(int16_t(shown->fifa_ranking_points))));
}

// [SECTION] Coefficients

bool NATION_COEFFICIENTS_PANEL::set_coefficient(int32_t season, const STRING& text)
{
    NATION* shown = get_nation();
    double value = 0.0;
    // The number is read only once the season is known to be in range, and the bounds are tested
    // only if the text could be read. Both 0 and HIGHEST_COEFFICIENT are accepted.
    const bool stored = shown && season >= 0 && season < int32_t(coefficients.size())
        && read_typed_real(text, value) && value >= 0.0 && value <= HIGHEST_COEFFICIENT;
    if (stored) {
        // The setter takes the complete list, so one edit sends every season: with 1.5, 2.0, 0.5
        // and 3 typed for season 1, it receives 1.5, 3.0, 0.5. The copy changed here is loaded
        // again from the nation below, so it cannot drift from the stored values.
        coefficients[size_t(season)] = value;
        TYPED_LIST list;
        for (double coefficient : coefficients)
            list.add(new TYPED_VALUE(coefficient));
        TYPED_VALUE whole(list);
        set_nation_coefficients(*get_database_editor(), shown, &whole, /*record_undo=*/true);
    }
    // Shows what the nation holds, a refused text included.
    if (shown)
        set_record(TYPED_VALUE(static_cast<const void*>(shown)));
    // False tells the caller that the text was refused, although the table has been refreshed all
    // the same.
    return stored;
}

void NATION_COEFFICIENTS_PANEL::refresh_box()
{
    const NATION* shown = get_nation();
    WIDGET* holder = box.find(*this, four_char_code("uebo"));
    if (!shown || !holder)
        return;
    const CONTINENT* continent = shown->get_continent();
    // Coefficients are kept on view for one continent only; for nations elsewhere, or without a
    // continent, the box is hidden and its cells are left alone.
    const bool has_coefficients = continent && continent->get_unique_id() == COEFFICIENT_CONTINENT_ID;
    show_widget(holder, has_coefficients);
    // The row count is compared without the rows before relative row 0. With 5 coefficients the
    // table is kept if it has FIRST_SEASON_ROW + 5 rows, and cleared otherwise.
    TABLE* cells = get_table();
    if (!has_coefficients || !cells)
        return;
    // Another number of seasons names every row's seasons anew.
    if (cells->get_row_count() - cells->to_absolute(0) != FIRST_SEASON_ROW + int32_t(coefficients.size()))
        clear_list_table(*cells);
    refresh_total(*cells);
    fill_seasons(*cells);
}

void NATION_COEFFICIENTS_PANEL::refresh_total(TABLE& cells)
{
    // The total is added up from the page's copy at each refresh and is not stored anywhere.
    double total = 0.0;
    for (double coefficient : coefficients)
        total += coefficient;
    if (!cells.get_cell_widget(0, TOTAL_ROW)) {
        STRING title;
        cells.create_cell_widget(
            0, TOTAL_ROW, &LABEL::class_info(), text_properties(title.assign_translated("Total Coefficient")));
    }
    // An existing cell just gets a new text; the code below runs the first time and after the
    // table was cleared.
    if (WIDGET* sum = cells.get_cell_widget(1, TOTAL_ROW)) {
        sum->set_property(TEXT, TYPED_VALUE(fraction_text(total)));
        return;
    }
    PROPERTY_VALUE_LIST properties = text_properties(fraction_text(total));
    // The sum follows from the seasons, so its box takes no typing.
    properties.set(DISABLED, TYPED_VALUE(true));
    cells.create_cell_widget(1, TOTAL_ROW, &EDIT_BOX::class_info(), properties);
}

void NATION_COEFFICIENTS_PANEL::fill_seasons(TABLE& cells)
{
    const int32_t count = int32_t(coefficients.size());
    for (int32_t season = 0; season < count; ++season) {
        const int32_t row = FIRST_SEASON_ROW + season;
        // A title is written once and then kept, which holds good only while the number of seasons
        // stays the same; refresh_box clears the table when it changes.
        if (!cells.get_cell_widget(0, row)) {
            STRING title;
            title.assign_translated("Coefficient <%number#1>/<%number#2>");
            // The seasons are counted back from the last one. With 5 coefficients, season 0
            // becomes 2005 - 5 + 0 = 2000 and is titled 2000/2001, and season 4 becomes 2004/2005.
            title.substitute_number(1, LAST_SEASON_END - count + season);
            title.substitute_number(2, LAST_SEASON_END + 1 - count + season);
            cells.create_cell_widget(0, row, &LABEL::class_info(), text_properties(title));
        }
        // A cell that exists keeps its event and its number check, so neither is added a second
        // time.
        if (WIDGET* cell = cells.get_cell_widget(1, row)) {
            cell->set_property(TEXT, TYPED_VALUE(fraction_text(coefficients[size_t(season)])));
            continue;
        }
        EVENT edited(COEFFICIENT_CHANGED, 0);
        // The season travels as an int8_t, so the highest number it can carry is 127.
        edited.set(INDEX, TYPED_VALUE(int8_t(season)));
        STRING hint;
        hint.assign_translated("Range: 0.00 - <%fraction#1>");
        hint.substitute_fraction(1, HIGHEST_COEFFICIENT);
        PROPERTY_VALUE_LIST properties = text_properties(fraction_text(coefficients[size_t(season)]));
        properties.set(HINT, TYPED_VALUE(hint));
        properties.set(EDIT_EVENT, TYPED_VALUE(static_cast<const PROPERTY_VALUE_LIST&>(edited)));
        WIDGET* cell = cells.create_cell_widget(1, row, &EDIT_BOX::class_info(), properties);
        if (!cell)
            continue;
        auto* range = new IS_NUMBER_ATTACHMENT;
        range->set_property(four_char_code("allf"), TYPED_VALUE(true));
        range->set_property(four_char_code("minv"), TYPED_VALUE(int32_t(0)));
        // The limit is passed as a whole number, so a fraction in HIGHEST_COEFFICIENT would be cut
        // off here; set_coefficient makes the exact check when the text is stored.
        range->set_property(four_char_code("maxv"), TYPED_VALUE(int32_t(HIGHEST_COEFFICIENT)));
        cell->add_attachment(range, /*before=*/true);
    }
}
