/*
 * Fills a table with help pages and translates between its selected rows and page names. The page
 * name is stored as an extra property on the TEXT cell in column 0, and both lookups read it back
 * from there.
 */
#include "ui/help/help_page_rows.h"

#include "tqos/properties/property_value_list.h"
#include "tqos/properties/typed_value.h"
#include "ui/controls/table.h"
#include "ui/controls/text.h"
#include "ui/help/help_pages.h"

static constexpr PROPERTY_CODE URL = four_char_code("url ");
static constexpr PROPERTY_CODE ID = four_char_code("id  ");

void add_help_page_row(TABLE& table, int32_t row, const STRING& title, const STRING& description, const STRING& page)
{
    PROPERTY_VALUE_LIST cell;
    cell.set(four_char_code("text"), TYPED_VALUE(title));
    cell.set(four_char_code("hint"), TYPED_VALUE(description));
    cell.set(URL, TYPED_VALUE(page));
    table.create_cell_widget(0, row, &TEXT::class_info(), cell);
    table.set_row_property(row, ID, TYPED_VALUE(uint32_t(row)));
}

STRING get_selected_help_page(const TABLE& table)
{
    const uint32_t id = table.get_first_selected_row_id();
    if (id == ROW::NO_ID)
        return STRING();
    const WIDGET* cell = table.get_cell_widget(0, table.find_row_by_id(id));
    return cell ? cell->get_property_value(URL).as_string() : STRING();
}

void select_help_page_rows(TABLE& table, const STRING& page)
{
    // Only the wanted name is cut, the stored ones are compared whole: "undo#limits" finds a row
    // added as "undo", not one added as "undo.htm".
    const STRING wanted = help_page_of(page);
    // The row count includes the rows before the first data row, while the cells are addressed
    // from data row 0.
    for (int32_t row = 0; row < table.get_row_count() - table.get_first_data_row(); ++row) {
        const WIDGET* cell = table.get_cell_widget(0, row);
        const ROW* found = table.find_row(row);
        if (!cell || !found || found->has(ROW::SELECTED) || !(cell->get_property_value(URL).as_string() == wanted))
            continue;
        table.select_rows_by_id(TYPED_VALUE(found->id), /*quiet=*/true);
    }
}
