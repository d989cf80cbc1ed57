/*
 * Lists the teams whose division is the shown competition and exchanges a selected one with a team
 * from the picker. The page keeps table indexes, and each row's id is its position in that list,
 * so selection, list and row lead to one another. exchange_teams does the work on the records and
 * knows nothing of the page; only after it succeeds does swap_team update the list and the rows.
 * Filling follows a fixed order: the list, then the rows, then the buttons that depend on them.
 */
#include "database/editor/panels/nations/competition_team_panel.h"

#include "database/code/records/clubs/club.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/database.h"
#include "database/code/database_table.h"
#include "database/code/record_types.h"
#include "database/code/records/clubs/team.h"
#include "database/editor/database_edit_history.h"
#include "database/editor/database_editor.h"
#include "database/editor/dialogs/data_item_dialog.h"
#include "database/editor/filters/record_filters.h"
#include "database/editor/filters/world_rules.h"
#include "database/editor/panel_framework/panel_helpers.h"
#include "database/editor/panels/shared/list_table.h"
#include "database/editor/setters/record_reference_setter_list.h"
#include "database/editor/setters/team_setter_list.h"
#include "database/editor/widget_property_codes.h"
#include "database/editor/widgets/record_link_labels.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/properties/typed_value.h"
#include "ui/controls/basic_button.h"
#include "ui/controls/table.h"

using namespace widget_property;

namespace {

constexpr uint32_t PICKED = four_char_code("adit");
constexpr uint32_t TEAM_LIST_TAG = four_char_code("ocdl");
constexpr uint32_t CLUB_PAGE = four_char_code("clbp");

// The setters receive a division by its table index, with -1 for a team that has none.
TYPED_VALUE comp_index(const COMP* competition)
{
    return TYPED_VALUE(competition ? competition->get_table_index() : int32_t(-1));
}

// A null widget is passed over, so the result of a child lookup can be handed in directly.
void set_enabled(WIDGET* widget, bool enabled)
{
    if (!widget)
        return;
    if (enabled)
        widget->enable();
    else
        widget->disable();
}

// Null comes back without an editor or when the index does not lead to a team, so callers check
// the one result.
TEAM* team_at(const DATABASE_EDITOR* editor, int32_t table_index)
{
    return editor ? dynamic_cast<TEAM*>(editor->find_record(RECORD_TYPE_TEAM, table_index)) : nullptr;
}

// One change of the exchange: a setter, its record and the value.
struct EXCHANGE_STEP {
    FIELD_SETTER setter;
    // This is the team itself for division and position, but the team's club for the other
    // division.
    DATABASE_RECORD* record;
    TYPED_VALUE value;
};

} // namespace

// [SECTION] The exchange

bool exchange_teams(DATABASE_EDITOR& editor, TEAM& listed, TEAM& picked)
{
    // A team exchanged with itself would change nothing yet leave an undo step behind.
    if (&listed == &picked)
        return false;
    // Every value is read before the first write: each team takes what the
    // other had.
    std::vector<EXCHANGE_STEP> steps = {
        { &set_team_division, &picked, comp_index(listed.get_division()) },
        { &set_team_division, &listed, comp_index(picked.get_division()) },
        { &set_team_last_division, &picked, comp_index(listed.get_last_division()) },
        { &set_team_last_division, &listed, comp_index(picked.get_last_division()) },
        { &set_team_last_position, &picked, TYPED_VALUE(int32_t(int8_t(listed.last_position))) },
        { &set_team_last_position, &listed, TYPED_VALUE(int32_t(int8_t(picked.last_position))) },
    };
    if (listed.get_nation() != picked.get_nation()) {
        // The other divisions belong to the clubs' first teams: a national
        // team, or a club without a first team, cannot take part.
        CLUB* listed_club = listed.get_club();
        CLUB* picked_club = picked.get_club();
        // This refusal comes before the first setter call, so there is nothing to take back.
        if (!listed_club || !picked_club || !listed_club->find_team_by_type(0) || !picked_club->find_team_by_type(0))
            return false;
        // The value is read from the team but written to the club, and crosswise like the steps
        // above: if the listed team has other division 3 and the picked one 8, the picked club
        // receives 3 and the listed club 8.
        steps.push_back({ &set_club_other_division, picked_club,
            comp_index(listed.get_other_division()) });
        steps.push_back({ &set_club_other_division, listed_club,
            comp_index(picked.get_other_division()) });
    }
    // The mark is read before the setters run, as their edits may change it.
    const bool was_modified = editor.is_modified();
    bool refused = false;
    {
        // The marker lives in a block of its own so that the group is closed before the undo
        // below, which then takes back the steps as one.
        EDIT_GROUP_MARKER group(editor.get_history(), /*record=*/true);
        for (EXCHANGE_STEP& step : steps) {
            // The first refusal ends the loop, as the later steps make no sense without the
            // refused one.
            if (!step.setter(editor, step.record, &step.value, true)) {
                refused = true;
                break;
            }
        }
    }
    if (refused && editor.is_recording(/*record_undo=*/true)) {
        // Back to where the exchange began, with nothing left to redo.
        editor.undo();
        editor.get_history()->drop_redo_steps();
        // A refused exchange leaves the mark as it was, so a database without changes does not
        // appear changed.
        editor.set_modified(was_modified);
    }
    return !refused;
}

// [SECTION] The page

COMPETITION_TEAM_PANEL::COMPETITION_TEAM_PANEL()
    : KEPT_RECORD_PAGE(ON_INIT::KEEP_FIELDS), competition(RECORD_TYPE_COMP)
{
}

TQ_DEFINE_PAGE_CLASS_WITH_LAYOUT(COMPETITION_TEAM_PANEL, "cmtp", "competition team")

TABLE* COMPETITION_TEAM_PANEL::get_table()
{
    return table.find_as<TABLE>(*this, TEAM_TABLE);
}

DATA_ITEM_LIST* COMPETITION_TEAM_PANEL::get_team_list_choices()
{
    // The list is fetched at the first swap and kept for the later ones.
    if (!choices)
        choices = DATABASE_EDITOR::get_item_list(RECORD_TYPE_TEAM, TEAM_LIST_TAG);
    return choices;
}

bool COMPETITION_TEAM_PANEL::set_record(const TYPED_VALUE& value)
{
    auto* shown = given_record<COMP>(value);
    // The record is set before the null check, so a null value also lets go of the competition
    // shown before.
    competition.set(shown);
    if (!shown)
        return false;
    // The order matters: the rows are drawn from the list, 'filt' is enabled only if the list has
    // teams, and 'swap' depends on the selection in the newly filled table.
    fill_team_list();
    fill_table();
    set_enabled(filter_button.find(*this, SHOW_CLUBS), !teams.empty());
    refresh_swap();
    return true;
}

void COMPETITION_TEAM_PANEL::fill_team_list()
{
    // The list is emptied first, so that a missing competition or table leaves no teams of the
    // former one.
    teams.clear();
    const COMP* shown = dynamic_cast<COMP*>(competition.get());
    const DATABASE* database = get_database();
    const DATABASE_TABLE_BASE* team_table = database ? database->get_table(RECORD_TYPE_TEAM) : nullptr;
    if (!shown || !team_table)
        return;
    for (int32_t index = 0; index < team_table->get_count(); ++index) {
        const auto* team = dynamic_cast<const TEAM*>(team_table->get_record(index));
        // Only the current division counts, not the last or the other one. The index is kept
        // rather than the pointer, and team_at turns it back into a team when needed.
        if (team && team->get_division() == shown)
            teams.push_back(index);
    }
}

void COMPETITION_TEAM_PANEL::fill_table()
{
    TABLE* rows = get_table();
    if (!rows)
        return;
    // A table not yet initialised would keep its rows.
    rows->set_flags(WIDGET::NOT_INITIALISED, false);
    clear_list_table(*rows);
    for (int32_t row = 0; row < int32_t(teams.size()); ++row) {
        rows->create_cell_widget(0, row, &CLICKABLE_LABEL::class_info(), plain_link_label());
        // The id ties the row to its entry in teams, and both fill_row and swap_team rely on it
        // rather than on the row's position.
        rows->set_row_property(row, ITEM_ID, TYPED_VALUE(row));
        fill_row(row);
    }
}

void COMPETITION_TEAM_PANEL::fill_row(int32_t row)
{
    TABLE* rows = get_table();
    // The entry number is turned into the present row through the id. An unknown id or an entry
    // outside the list changes nothing.
    const int32_t at = rows ? rows->find_row_by_id(uint32_t(row)) : -1;
    WIDGET* cell = at >= 0 ? rows->get_cell_widget(0, at) : nullptr;
    const TEAM* team = row >= 0 && row < int32_t(teams.size()) ? team_at(get_database_editor(), teams[size_t(row)])
                                                                 : nullptr;
    if (cell && team)
        RECORD_LINK_LABEL::set_link<RECORD_TYPE_TEAM>(cell, team, "short");
}

// [SECTION] Messages

bool COMPETITION_TEAM_PANEL::is_own_event(uint32_t id) const
{
    // The ids here have to match those handled in on_widget_message.
    return id == SWAP || id == PICKED || id == SHOW_CLUBS || id == SELECTION_CHANGED;
}

bool COMPETITION_TEAM_PANEL::on_widget_message(uint32_t widget_id, EVENT& event)
{
    if (!is_database_loaded())
        return true;
    // Messages are taken as handled while no database is loaded; past that point each id has one
    // handler.
    if (widget_id == SWAP)
        return on_swap();
    if (widget_id == PICKED)
        return swap_team(event);
    if (widget_id == SHOW_CLUBS)
        return show_clubs();
    if (widget_id == SELECTION_CHANGED)
        return refresh_swap();
    return false;
}

bool COMPETITION_TEAM_PANEL::refresh_swap()
{
    const TABLE* rows = get_table();
    // The answer tells whether a row is selected, and swap_team passes it on even when it refuses
    // an exchange.
    const bool selected = rows && rows->count_selected_rows() > 0;
    set_enabled(swap_button.find(*this, SWAP), selected);
    return selected;
}

bool COMPETITION_TEAM_PANEL::on_swap()
{
    // Nothing is exchanged yet; the picker's answer comes back later as a message and leads to
    // swap_team.
    open_record_picker(get_team_list_choices(), *this, PICKS::ONE);
    return true;
}

bool COMPETITION_TEAM_PANEL::swap_team(const EVENT& reply)
{
    DATABASE_EDITOR* editor = get_database_editor();
    TABLE* rows = get_table();
    // Only a record picker's answer: its first picked team.
    const std::vector<int32_t> picked = read_picked_records(reply);
    // The selection and the competition are checked again here, since either may have changed
    // while the picker was open.
    if (!editor || !rows || !competition.get() || picked.empty() || rows->count_selected_rows() == 0)
        return refresh_swap();
    const uint32_t row = rows->get_first_selected_row_id();
    TEAM* replacement = team_at(editor, picked.front());
    // The row id is unsigned, so the one comparison also turns away an id that stands for no row.
    TEAM* listed = row < teams.size() ? team_at(editor, teams[row]) : nullptr;
    if (!replacement || !listed || !exchange_teams(*editor, *listed, *replacement))
        return refresh_swap();
    // A picked team of this competition gives its row to the listed one,
    // which plays here still: the two rows change places.
    for (uint32_t other = 0; other < teams.size(); ++other) {
        // With the list 4, 9, 12 and the first row selected, picking team 9 gives 9, 4, 12.
        // Without this loop team 9 would stand twice and team 4 would be missing.
        if (other != row && teams[other] == replacement->get_table_index()) {
            teams[other] = listed->get_table_index();
            fill_row(int32_t(other));
        }
    }
    // The new team takes the old one's position and the list is not sorted again; the next
    // set_record brings back the order of the team table.
    teams[row] = replacement->get_table_index();
    fill_row(int32_t(row));
    return refresh_swap();
}

bool COMPETITION_TEAM_PANEL::show_clubs()
{
    const COMP* shown = dynamic_cast<COMP*>(competition.get());
    if (!shown)
        return false;
    CLUB_FILTER filter(1, FILTER::EDITING::EDITABLE);
    auto* rule = new CLUB_DIVISION_FILTER_RULE;
    rule->set_chosen_index(shown->get_table_index());
    filter.add_rule(rule);
    // The filter lives only until this method returns, so a receiver that needs it longer has to
    // keep a copy.
    return send_filter_event(this, CLUB_PAGE, &filter);
}
