/*
 * Supplies the tables and the few overrides with which LINKED_RECORD_PAGE edits a nation's
 * details. The constant rows tie widget ids to setters and reach the base class through the
 * constructor, while region and reputation, being neither names nor linked groups, are handled
 * here. A change to one of those two runs from on_own_message to its setter and back through the
 * matching refresh method, which reads the nation again. The rows of NATION_GROUPS, the GROUP enum
 * and the getters in linked_record are matched by position, so the three must keep one order.
 */
#include "database/editor/panels/nations/nation_detail_panel.h"

#include "database/code/records/world/city.h"
#include "database/code/records/world/continent.h"
#include "database/code/database.h"
#include "database/code/database_table.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/people/person.h"
#include "database/code/record_types.h"
#include "database/code/records/world/region.h"
#include "database/code/records/clubs/stadium.h"
#include "database/code/rules/transfer_info.h"
#include "database/editor/database_editor.h"
#include "database/editor/editor_record_helpers.h"
#include "database/editor/language_names.h"
#include "database/editor/panel_framework/panel_helpers.h"
#include "database/editor/panels/shared/field_forms.h"
#include "database/editor/setters/nation_setter_list.h"
#include "database/editor/setters/person_move_setter_list.h"
#include "database/editor/setters/record_holder_setter_list.h"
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

const NAME_FIELD_ROW NATION_NAME_ROWS[] = {
    { four_char_code("name"), four_char_code("nmbt"), &set_nation_name, "long" },
    { four_char_code("shnm"), four_char_code("snbt"), &set_nation_short_name, "short" },
    { four_char_code("tla "), four_char_code("tnbt"), &set_nation_three_letter_name, "3letter" },
    { four_char_code("natn"), four_char_code("nabt"), &set_nation_nationality_name, "nationality" },
};

// The test is inverted: the names are locked unless the database's id list lacks this nation.
bool are_nation_names_locked(const DATABASE& database, const DATABASE_RECORD& record)
{
    return !database.id_list_lacks_nation(&record);
}

const LINKED_RECORD_PAGE::NAMES NATION_NAMES = { NATION_NAME_ROWS, int32_t(std::size(NATION_NAME_ROWS)),
    NATION_LANGUAGE_NAMES, &set_nation_language_names, are_nation_names_locked, NATION_SHORT_NAME };

// One row per kind of record, appearances first and goals second; NATION_HOLDER_LISTS must keep
// the same order, since both are sized by KIND_COUNT.
const RECORD_HOLDERS::SETTERS NATION_HOLDER_SETTERS[RECORD_HOLDERS::KIND_COUNT] = {
    { &set_nation_appearances_record_holder,
        &set_nation_appearances_record_first_name,
        &set_nation_appearances_record_second_name,
        &set_nation_appearances_record_count },
    { &set_nation_goals_record_holder, &set_nation_goals_record_first_name,
        &set_nation_goals_record_second_name, &set_nation_goals_record_count },
};
const uint32_t NATION_HOLDER_LISTS[RECORD_HOLDERS::KIND_COUNT] = { four_char_code("nadl"), four_char_code("ngdl") };

const LINKED_RECORD_PAGE::HOLDERS NATION_HOLDERS = { NATION_HOLDER_SETTERS, NATION_HOLDER_LISTS,
    RECORD_HOLDERS::records_of };

// In GROUP order. The manager's row alone ends with a list limit; the other three leave that
// member at its default.
const LINKED_GROUP_ROW NATION_GROUPS[NATION_DETAIL_PANEL::GROUP_COUNT] = {
    { { four_char_code("cntv"), four_char_code("cont"), four_char_code("cnob"), four_char_code("stcn"),
          four_char_code("ctnp") },
        RECORD_TYPE_CONTINENT, four_char_code("ntdl"), RECORD_LINK_LABEL::set_link<RECORD_TYPE_CONTINENT>,
        &set_nation_continent },
    { { four_char_code("ctyv"), four_char_code("city"), four_char_code("ctob"), four_char_code("stcy"),
          four_char_code("ctyp") },
        RECORD_TYPE_CITY, four_char_code("ncyl"), RECORD_LINK_LABEL::set_link<RECORD_TYPE_CITY>,
        &set_nation_city },
    { { four_char_code("stdv"), four_char_code("stad"), four_char_code("stob"), four_char_code("stst"),
          four_char_code("stmp") },
        RECORD_TYPE_STADIUM, four_char_code("nnsl"), RECORD_LINK_LABEL::set_link<RECORD_TYPE_STADIUM>,
        &set_nation_stadium },
    { { four_char_code("mngv"), four_char_code("mngr"), four_char_code("mnob"), four_char_code("stmg"),
          four_char_code("prsp") },
        RECORD_TYPE_PERSON, four_char_code("nnml"), RECORD_LINK_LABEL::set_link<RECORD_TYPE_PERSON>,
        &set_nation_manager, LIST_LIMIT::NON_PLAYERS },
};

} // namespace

// Indexed by CHILD, so a new child needs its id at the same place here as in the enum.
const uint32_t NATION_DETAIL_PANEL::CHILD_IDS[CHILD_COUNT] = { four_char_code("regn"), four_char_code("rept") };

NATION_DETAIL_PANEL::NATION_DETAIL_PANEL()
    : LINKED_RECORD_PAGE(RECORD_TYPE_NATION, NATION_GROUPS, GROUP_COUNT,
          &NATION_NAMES,
          &NATION_HOLDERS)
{
}

TQ_DEFINE_PAGE_CLASS_WITH_LAYOUT(NATION_DETAIL_PANEL, "ndtp", "nation detail")

NATION* NATION_DETAIL_PANEL::get_nation()
{
    // Null when the page holds no record or one that is not a nation; the refresh methods test for
    // it and then leave their widget alone.
    return dynamic_cast<NATION*>(get_record());
}

WIDGET* NATION_DETAIL_PANEL::get_child(CHILD child)
{
    WIDGET* widget = children[child].find(*this, CHILD_IDS[child]);
    // The region's widget must be a pop-up: one of another class under the same id counts as
    // missing.
    if (child == REGION)
        return dynamic_cast<POPUP_BUTTON*>(widget);
    return widget;
}

const DATABASE_RECORD* NATION_DETAIL_PANEL::linked_record(int32_t group)
{
    // The getters stand in GROUP order: continent 0, capital 1, stadium 2, manager 3.
    return record_linked_by(get_nation(), group, &NATION::get_continent, &NATION::get_capital,
        &NATION::get_national_stadium, &NATION::get_manager);
}

// [SECTION] Messages

void NATION_DETAIL_PANEL::page_initialised()
{
    // The items have to exist before the nation is shown again, because refresh_region selects by
    // a region's table index, which is the id of an item.
    fill_regions();
    show_record_again();
}

bool NATION_DETAIL_PANEL::is_own_event(uint32_t id) const
{
    return id == CHILD_IDS[REGION] || id == CHILD_IDS[REPUTATION];
}

bool NATION_DETAIL_PANEL::on_own_message(uint32_t widget_id, EVENT& event)
{
    NATION* shown = get_nation();
    DATABASE_EDITOR* editor = get_database_editor();
    if (widget_id == CHILD_IDS[REGION]) {
        // The selection is an item id and so the region's table index: item 4 stores the region at
        // index 4. The setter's result is not tested, as the refresh shows whatever region the
        // nation then has.
        TYPED_VALUE region(event.get(SELECTION).as_long());
        set_nation_region(*editor, shown, &region, /*record_undo=*/true);
        return refresh_region();
    }
    if (widget_id == CHILD_IDS[REPUTATION]) {
        // The limits are those of a signed 16-bit number, the width in which refresh_reputation
        // reads the field back.
        store_typed_number(
            shown, &set_nation_reputation, event.get(TEXT).as_string(), SHORT_LOW, SHORT_HIGH);
        // The result says whether the box could be refreshed, not whether the typed number was
        // stored.
        return refresh_reputation();
    }
    return false;
}

// [SECTION] Fields

void NATION_DETAIL_PANEL::refresh_fields()
{
    refresh_region();
    refresh_reputation();
}

void NATION_DETAIL_PANEL::fill_regions()
{
    auto* popup = dynamic_cast<POPUP_BUTTON*>(get_child(REGION));
    const DATABASE_TABLE_BASE* regions = find_table(RECORD_TYPE_REGION);
    if (!popup || !regions || regions_filled)
        return;
    // Set only when both the pop-up and the region table were found, so a call that came too early
    // can be repeated. Without the flag a second call would add the regions twice.
    regions_filled = true;
    // Every region, however many: the item id is the table index.
    for (int32_t index = 0; index < regions->get_count(); ++index) {
        // An index without a record is passed over and the later regions keep their own numbers:
        // with index 1 empty the items are 0, 2, 3 and so on.
        const DATABASE_RECORD* region = regions->get_record(index);
        if (!region)
            continue;
        STRING text;
        region->render(text, "");
        popup->add_item(text, uint32_t(index), four_char_code("NONE"));
    }
}

bool NATION_DETAIL_PANEL::refresh_region()
{
    const NATION* shown = get_nation();
    WIDGET* popup = get_child(REGION);
    if (!shown || !popup)
        return false;
    // A nation without a region selects -1, which is no item's id, as the ids start at 0.
    const DATABASE_RECORD* region = shown->get_region();
    return popup->set_property(SELECTION, TYPED_VALUE(region ? region->get_table_index() : int32_t(-1)));
}

bool NATION_DETAIL_PANEL::refresh_reputation()
{
    // The stored bits are read as a signed 16-bit number, so 0xFFFF shows as -1.
    const NATION* shown = get_nation();
    WIDGET* box = get_child(REPUTATION);
    if (!shown || !box)
        return false;
    // A refused text gives way to the stored value, 0 included.
    return set_widget_text(box, STRING(int32_t(int16_t(shown->reputation))));
}

STRING NATION_DETAIL_PANEL::name_typed(int32_t field, const STRING& text)
{
    // Works on a copy because the typed text is const; the other names go back exactly as typed.
    STRING stored(text);
    if (field == NATION_THREE_LETTER_NAME)
        stored.to_upper();
    return stored;
}

// [SECTION] Linked records

void NATION_DETAIL_PANEL::group_refreshed(int32_t group, WIDGET* box, WIDGET*)
{
    // Once ticked the continent stays: a nation always has one.
    if (group == CONTINENT_GROUP)
        box->set_property(DISABLED, TYPED_VALUE(is_linked(group)));
}

void NATION_DETAIL_PANEL::clear_link(int32_t group)
{
    NATION* shown = get_nation();
    // For the other groups -1 takes the place of a table index and means no record.
    if (group != MANAGER_GROUP) {
        store_link(group, -1);
        return;
    }
    // Here -1 means no nation: the edit is made on the person, whose employing nation is cleared,
    // and not through set_nation_manager. A nation without a manager stores nothing.
    TYPED_VALUE none(int32_t(-1));
    // The manager leaves the nation's staff: the nation is never left with
    // a manager the page no longer shows.
    if (PERSON* manager = shown->get_manager())
        set_person_employing_nation(*get_database_editor(), manager, &none, /*record_undo=*/true);
}
