/*
 * Shows and edits a club's competition data: the senior team's division, linked competitions and
 * two numbers, the club's weighted divisions and its season coefficients. Events arrive in
 * on_own_message, which hands them to a method that reads the stored data, passes a change to a
 * setter with undo and then redraws from the record, so refused input gives way to what is stored.
 * Weighted divisions and coefficients are written as complete lists even when one entry changes. A
 * weighted division is known by its position in the list, which serves as its row's id, so a
 * change in the list's length needs a complete refill.
 */
#include "database/editor/panels/clubs/club_competitions_panel.h"

#include "database/code/records/clubs/club.h"
#include "database/code/records/clubs/club_coefficient_history.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/records/world/continent.h"
#include "database/code/database.h"
#include "database/code/database_table.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/record_types.h"
#include "database/code/records/clubs/team.h"
#include "database/editor/database_editor.h"
#include "database/editor/dialogs/data_item_dialog.h"
#include "database/editor/panel_framework/panel_helpers.h"
#include "database/editor/panels/clubs/table_cells.h"
#include "database/editor/panels/shared/field_forms.h"
#include "database/editor/panels/shared/list_table.h"
#include "database/editor/setters/club_setter_list.h"
#include "database/editor/setters/list_value_setter_list.h"
#include "database/editor/setters/record_reference_setter_list.h"
#include "database/editor/widget_property_codes.h"
#include "database/editor/widgets/record_link_labels.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "ui/controls/edit_box.h"
#include "ui/controls/label.h"
#include "ui/controls/table.h"

#include <limits>

using namespace widget_property;

namespace {

constexpr uint32_t DIVISION_LABEL = four_char_code("divn");
constexpr uint32_t LAST_POSITION_BOX = four_char_code("lpos");
constexpr uint32_t NUMBER_BOX = four_char_code("succ");
constexpr uint32_t LAST_POSITION_EVENT = four_char_code("stlp");
constexpr uint32_t NUMBER_EVENT = four_char_code("stcs");
constexpr uint32_t DIVISION_PICKED = four_char_code("stdv");
constexpr uint32_t WEIGHT_EVENT = four_char_code("stlv");
constexpr uint32_t WEIGHT_CHOOSER_EVENT = four_char_code("rnob");
constexpr uint32_t WEIGHT_LABEL = four_char_code("rwgt");
constexpr uint32_t WEIGHT_TOGGLE = four_char_code("rotw");
constexpr uint32_t COEFFICIENT_EVENT = four_char_code("suec");
constexpr uint32_t COMPETITION_PAGE = four_char_code("cmpp");
constexpr int32_t HIGHEST_WEIGHT = 10;
constexpr double HIGHEST_COEFFICIENT = 50.0;
constexpr int32_t WEIGHT_COLUMN = 0;
constexpr int32_t COMPETITION_COLUMN = 1;
// The coefficient table: the total in row 0, a season in each row from 2.
constexpr int32_t FIRST_SEASON_ROW = 2;
// Start year of season 0, used for the row captions alone: season 0 reads 2000/2001 and season 4
// reads 2004/2005.
constexpr int32_t FIRST_SEASON_YEAR = 2000;

// The rows stand in the order of the GROUP enum, and linked_record passes its getters in that same
// order. Reordering one without the others would show one competition and store another.
const LINKED_GROUP_ROW COMPETITION_GROUPS[CLUB_COMPETITIONS_PANEL::GROUP_COUNT] = {
    { { four_char_code("ldvv"), four_char_code("ldiv"), four_char_code("ldob"), four_char_code("stld"),
          COMPETITION_PAGE },
        RECORD_TYPE_COMP, four_char_code("cldl"), RECORD_LINK_LABEL::set_link<RECORD_TYPE_COMP>,
        &set_club_last_division },
    { { four_char_code("cocv"), four_char_code("cocu"), four_char_code("ccob"), four_char_code("stcc"),
          COMPETITION_PAGE },
        RECORD_TYPE_COMP, four_char_code("ccdl"), RECORD_LINK_LABEL::set_link<RECORD_TYPE_COMP>,
        &set_club_continental_cup },
    // The other division's list opens no page on a double click.
    { { four_char_code("otdv"), four_char_code("otdi"), four_char_code("odob"), four_char_code("otdi"), 0 },
        RECORD_TYPE_COMP, four_char_code("codl"), RECORD_LINK_LABEL::set_link<RECORD_TYPE_COMP>,
        &set_club_other_division },
};

// A coefficient as typed: digits with at most one decimal point, from 0 to
// 50; false for anything else.
bool read_typed_coefficient(const STRING& text, double& value)
{
    // Tracks whether a digit was seen, because a lone point gets through the loop but is no
    // number. Thus "12.5", "7." and ".5" pass the loop, while an empty text and "." fail the test
    // after it.
    bool digits = false;
    bool point = false;
    for (const char16_t unit : text.view()) {
        if (unit == u'.' && !point) {
            point = true;
            continue;
        }
        // A second point also lands here, since the branch above takes just the first one, and is
        // refused like a sign, a space or a letter.
        if (unit < u'0' || unit > u'9')
            return false;
        digits = true;
    }
    if (!digits)
        return false;
    // The limit is tested on the converted value, so "50.0" is accepted and "50.01" is not. The
    // caller must ignore value when the result is false, as it may already have been overwritten.
    value = text.to_double();
    return value >= 0.0 && value <= HIGHEST_COEFFICIENT;
}

// A label cell: the label's clear picture leaves the row's own background.
PROPERTY_VALUE_LIST plain_label(const STRING& text)
{
    return PROPERTY_VALUE_LIST(TEXT, TYPED_VALUE(text));
}

} // namespace

CLUB_COMPETITIONS_PANEL::CLUB_COMPETITIONS_PANEL()
    : LINKED_RECORD_PAGE(RECORD_TYPE_CLUB, COMPETITION_GROUPS, GROUP_COUNT, nullptr, nullptr)
{
}

TQ_DEFINE_PAGE_CLASS_WITH_LAYOUT(CLUB_COMPETITIONS_PANEL, "ccmp", "club competitions")

CLUB* CLUB_COMPETITIONS_PANEL::get_club()
{
    return dynamic_cast<CLUB*>(get_record());
}

// Null without a club as well as for a club that has no team of the main type, so callers test the
// team alone.
TEAM* CLUB_COMPETITIONS_PANEL::get_senior_team()
{
    CLUB* club = get_club();
    return club ? club->find_team_by_type(TEAM_TYPE_MAIN) : nullptr;
}

TABLE* CLUB_COMPETITIONS_PANEL::get_weights_table()
{
    return weights_table.find_as<TABLE>(*this, WEIGHTS_TABLE);
}

// Returns a copy, so callers can change the entries freely and nothing reaches the club until
// store_weighted_divisions is called. Without a club the list is empty, which makes the range
// checks on an entry number fail.
std::vector<CLUB_COMPETITIONS_PANEL::WEIGHTED_DIVISION> CLUB_COMPETITIONS_PANEL::get_weighted_divisions()
{
    std::vector<WEIGHTED_DIVISION> entries;
    const CLUB* club = get_club();
    for (int8_t i = 0; club && i < club->regional_divisions.get_count(); ++i) {
        const CLUB_REGIONAL_DIVISION entry = club->regional_divisions.get(i);
        entries.push_back({ int8_t(entry.level), entry.competition_id });
    }
    return entries;
}

// [SECTION] Showing the club

void CLUB_COMPETITIONS_PANEL::refresh_fields()
{
    refresh_division();
    refresh_number(LAST_POSITION_BOX);
    refresh_number(NUMBER_BOX);
    refresh_coefficients();
    fill_weights();
}

bool CLUB_COMPETITIONS_PANEL::refresh_division()
{
    CLUB* club = get_club();
    WIDGET* label = division_label.find(*this, DIVISION_LABEL);
    if (!club || !label)
        return false;
    const DATABASE_RECORD* division = club->get_division();
    // The link is set before the hint is read, because the lines below extend the hint that the
    // label carries at that point.
    RECORD_LINK_LABEL::set_link<RECORD_TYPE_COMP>(label, division, "");
    // The division follows the competitions' own pages: the hint says where.
    // A competition's link may carry no hint of its own, so whether the
    // club has a division decides between setting and changing it.
    const STRING hint = label->get_property_value(HINT).as_string();
    STRING text;
    if (!division)
        return label->set_property(HINT, TYPED_VALUE(text.assign_translated("Use the competition panel to set division")));
    text.assign_translated("Use the competition panel to change the division");
    if (hint.is_empty())
        return label->set_property(HINT, TYPED_VALUE(text));
    // The link's own hint stays on the first line and the advice follows in brackets on the
    // second.
    return label->set_property(HINT, TYPED_VALUE(hint + STRING("\n(") + text + STRING(")")));
}

// Serves both number boxes, with id choosing the cached box as well as the team's field. The
// result tells whether the box could be filled.
bool CLUB_COMPETITIONS_PANEL::refresh_number(uint32_t id)
{
    const TEAM* team = get_senior_team();
    WIDGET* box = id == LAST_POSITION_BOX ? last_position_box.find(*this, id) : number_box.find(*this, id);
    if (!team || !box)
        return false;
    // Both fields are read as signed bytes, so a byte of 255 shows as -1. The range that
    // set_number passes on is that of a byte too.
    const int32_t number = id == LAST_POSITION_BOX ? int8_t(team->last_position) : int8_t(team->stcs);
    // A refused text gives way to the stored value, 0 included.
    return set_widget_text(box, STRING(number));
}

// The box is rewritten whether or not the text was stored, and the result speaks of the redraw,
// not of the store.
bool CLUB_COMPETITIONS_PANEL::set_number(uint32_t id, const STRING& text)
{
    if (CLUB* club = get_club())
        store_typed_number(club,
            id == LAST_POSITION_BOX ? &set_club_last_position : &set_club_stcs, text,
            BYTE_LOW, BYTE_HIGH);
    return refresh_number(id);
}

// [SECTION] Linked competitions

const DATABASE_RECORD* CLUB_COMPETITIONS_PANEL::linked_record(int32_t group)
{
    // The position of a getter is its group number: 0 is the last division, 1 the competition and
    // 2 the other division.
    return record_linked_by(
        get_senior_team(), group, &TEAM::get_last_division, &TEAM::get_competition, &TEAM::get_other_division);
}

// [SECTION] Messages

void CLUB_COMPETITIONS_PANEL::page_initialised()
{
    show_record_again();
}

// Each id accepted here has a case in on_own_message, so an event added to one has to be added to
// the other.
bool CLUB_COMPETITIONS_PANEL::is_own_event(uint32_t id) const
{
    switch (id) {
    case DIVISION_PICKED:
    case LAST_POSITION_EVENT:
    case NUMBER_EVENT:
    case WEIGHT_EVENT:
    case WEIGHT_CHOOSER_EVENT:
    case COEFFICIENT_EVENT:
    case four_char_code("add "):
    case four_char_code("remv"):
    case four_char_code("cler"):
    case four_char_code("adit"):
    case four_char_code("canc"): return true;
    default: return false;
    }
}

bool CLUB_COMPETITIONS_PANEL::on_own_message(uint32_t widget_id, EVENT& event)
{
    CLUB* club = get_club();
    const STRING text = event.get(TEXT).as_string();
    switch (widget_id) {
    case DIVISION_PICKED: {
        TYPED_VALUE division(event.get(SELECTION).as_long());
        set_club_division(*get_database_editor(), club, &division, /*record_undo=*/true);
        // The setter's result is not needed, since the label is drawn again from the club and
        // shows the division it really has.
        return refresh_division();
    }
    case LAST_POSITION_EVENT: return set_number(LAST_POSITION_BOX, text);
    case NUMBER_EVENT: return set_number(NUMBER_BOX, text);
    case four_char_code("add "): {
        std::vector<WEIGHTED_DIVISION> entries = get_weighted_divisions();
        // The id -1 stands for no competition, and refresh_weight_row does not look it up. The
        // table is refilled only if the store succeeds, so a refusal leaves the rows as they were.
        entries.push_back({ 0, -1 });
        return store_weighted_divisions(entries) && fill_weights();
    }
    case four_char_code("remv"): return remove_selected_weight();
    case four_char_code("cler"): return store_weighted_divisions({}) && fill_weights();
    case WEIGHT_EVENT: return set_weight(event.get(INDEX).as_long(), text);
    case WEIGHT_CHOOSER_EVENT: open_weight_chooser(event.get(INDEX).as_long()); return true;
    // The toggle is released after the pick has been handled, whether or not it was stored, so a
    // refused pick does not leave the cell's button pressed. A cancel does the same without
    // storing anything.
    case four_char_code("adit"): on_weight_chosen(event); release_weight_toggle(event); return true;
    case four_char_code("canc"): release_weight_toggle(event); return true;
    case COEFFICIENT_EVENT: return set_coefficient(event.get(INDEX).as_long(), text);
    }
    return false;
}

// [SECTION] Weighted divisions

bool CLUB_COMPETITIONS_PANEL::store_weighted_divisions(const std::vector<WEIGHTED_DIVISION>& entries)
{
    // The setter takes a list of pairs, weight first and competition id second. Entries of weight
    // 3 for id 120 and weight 0 without competition become ((3, 120), (0, -1)). An empty vector
    // gives an empty list, which is how the clear command works.
    TYPED_LIST list;
    for (const WEIGHTED_DIVISION& entry : entries) {
        TYPED_LIST pair;
        pair.add_value(TYPED_VALUE(entry.weight));
        pair.add_value(TYPED_VALUE(entry.competition_id));
        list.add_value(TYPED_VALUE(pair));
    }
    TYPED_VALUE value(list);
    return set_club_weighted_divisions(*get_database_editor(), get_club(), &value, /*record_undo=*/true);
}

bool CLUB_COMPETITIONS_PANEL::fill_weights()
{
    TABLE* rows = get_weights_table();
    if (!rows || !get_club())
        return false;
    rows->show();
    // The old rows go and the table's sort is kept aside. While the loop runs, entry number and
    // row number are the same, and the cells and the row id below are set on that basis.
    const KEPT_SORT sort = empty_for_refill(*rows);
    const int32_t count = int32_t(get_weighted_divisions().size());
    for (int32_t entry = 0; entry < count; ++entry) {
        STRING hint;
        add_number_cell(*rows, WEIGHT_COLUMN, entry, WEIGHT_EVENT, entry, 0, HIGHEST_WEIGHT,
            hint.assign_translated("Range: 0-10"));
        add_link_cell(*rows, COMPETITION_COLUMN, entry, WEIGHT_LABEL, WEIGHT_TOGGLE, WEIGHT_CHOOSER_EVENT, entry,
            "show division list", "hide division list");
        // The id has to be in place before refresh_weight_row, which finds the row by it. It is
        // also how a removal finds its entry once a sort has moved the rows.
        rows->set_row_property(entry, ITEM_ID, TYPED_VALUE(uint32_t(entry)));
        refresh_weight_row(entry);
    }
    // The sort returns last, when the weight cells have received their sort keys.
    sort.put_back(*rows);
    return true;
}

// Redraws one entry in place, without touching the other rows. The entry number is checked against
// the current list, so a number from a longer, earlier list is turned down.
bool CLUB_COMPETITIONS_PANEL::refresh_weight_row(int32_t entry)
{
    TABLE* rows = get_weights_table();
    const std::vector<WEIGHTED_DIVISION> entries = get_weighted_divisions();
    if (!rows || entry < 0 || entry >= int32_t(entries.size()))
        return false;
    // An entry number is not a row number once the table is sorted: entry 0 may stand in row 4.
    const int32_t row = rows->find_row_by_id(uint32_t(entry));
    WIDGET* weight = row >= 0 ? rows->get_cell_widget(WEIGHT_COLUMN, row) : nullptr;
    if (!weight)
        return false;
    set_widget_text(weight, STRING(entries[size_t(entry)].weight));
    // The number is given for sorting beside the text, because as text "10" would come before "2".
    weight->set_property(SORT_VALUE, TYPED_VALUE(entries[size_t(entry)].weight));
    rows->set_cell_sort_key(WEIGHT_COLUMN, row, entries[size_t(entry)].weight, STRING());
    const DATABASE* database = get_database();
    const DATABASE_TABLE_BASE* competitions = database ? database->get_table(RECORD_TYPE_COMP) : nullptr;
    const int32_t competition_id = entries[size_t(entry)].competition_id;
    // An unset id, an id that is not found and a missing database all end as null, and the cell is
    // still drawn, just without a competition.
    const DATABASE_RECORD* competition
        = competitions && competition_id != -1 ? competitions->find_record_by_id(competition_id) : nullptr;
    return show_competition_cell(*rows, COMPETITION_COLUMN, entry, WEIGHT_LABEL, competition);
}

bool CLUB_COMPETITIONS_PANEL::set_weight(int32_t entry, const STRING& text)
{
    std::vector<WEIGHTED_DIVISION> entries = get_weighted_divisions();
    int32_t weight = 0;
    // The entry is checked before the text is read, and a text refused for the range 0 to 10
    // leaves the list unwritten. The row is refreshed either way, so typing "11" over a stored 4
    // brings back the 4.
    if (entry >= 0 && entry < int32_t(entries.size()) && read_typed_number(text, 0, HIGHEST_WEIGHT, weight)) {
        entries[size_t(entry)].weight = weight;
        store_weighted_divisions(entries);
    }
    return refresh_weight_row(entry);
}

bool CLUB_COMPETITIONS_PANEL::remove_selected_weight()
{
    TABLE* rows = get_weights_table();
    if (!rows || rows->count_selected_rows() == 0)
        return false;
    // The row's id names the entry, wherever a sort has put the row.
    const int32_t entry = int32_t(rows->get_first_selected_row_id());
    std::vector<WEIGHTED_DIVISION> entries = get_weighted_divisions();
    if (entry < 0 || entry >= int32_t(entries.size()))
        return false;
    // Later entries move up by one: with four entries, removing entry 1 turns old entries 2 and 3
    // into 1 and 2. The row ids no longer match then, so the table is refilled rather than one row
    // deleted.
    entries.erase(entries.begin() + entry);
    return store_weighted_divisions(entries) && fill_weights();
}

void CLUB_COMPETITIONS_PANEL::open_weight_chooser(int32_t entry)
{
    // The list is fetched on first use and the pointer kept, so later openings for other entries
    // share it. The entry number goes along with the picker and is read back from its events.
    if (!weight_list)
        weight_list = DATABASE_EDITOR::get_item_list(RECORD_TYPE_COMP, four_char_code("crdl"));
    open_link_cell_picker(weight_list, *this, entry);
}

bool CLUB_COMPETITIONS_PANEL::on_weight_chosen(EVENT& event)
{
    const int32_t entry = entry_of_link_cell_picker(event);
    if (entry < 0)
        return false;
    const std::vector<int32_t> picked = read_picked_records(event);
    const DATABASE_EDITOR* editor = get_database_editor();
    // One competition is taken even if several were picked. An empty pick becomes -1, and the
    // entry stays unchanged if no record is found for it.
    const int32_t index = picked.empty() ? -1 : picked.front();
    const DATABASE_RECORD* competition = editor ? editor->find_record(RECORD_TYPE_COMP, index) : nullptr;
    std::vector<WEIGHTED_DIVISION> entries = get_weighted_divisions();
    if (!competition || entry < 0 || entry >= int32_t(entries.size()))
        return false;
    // The pick arrives as an index for find_record, but the club's list holds unique ids, so the
    // record is looked up to translate one into the other. Storing the index would link a
    // different competition or none.
    entries[size_t(entry)].competition_id = competition->get_unique_id();
    // The number of entries is unchanged, so the row ids still hold and redrawing one row is
    // enough.
    return store_weighted_divisions(entries) && refresh_weight_row(entry);
}

void CLUB_COMPETITIONS_PANEL::release_weight_toggle(EVENT& event)
{
    // The entry comes from the event, not from the selection, and a negative number means there is
    // no cell to release.
    const int32_t entry = entry_of_link_cell_picker(event);
    if (TABLE* rows = get_weights_table(); rows && entry >= 0)
        release_link_toggle(*rows, COMPETITION_COLUMN, entry, WEIGHT_TOGGLE);
}

// [SECTION] Coefficients

bool CLUB_COMPETITIONS_PANEL::refresh_coefficients()
{
    CLUB* club = get_club();
    WIDGET* box = coefficient_box.find(*this, COEFFICIENT_BOX);
    TABLE* rows = coefficient_table.find_as<TABLE>(*this, COEFFICIENT_TABLE);
    if (!club || !box)
        return false;
    const NATION* nation = club->get_nation();
    const DATABASE_RECORD* continent = nation ? nation->get_continent() : nullptr;
    const bool shown = continent && continent->get_unique_id() == COEFFICIENT_CONTINENT;
    // The box is hidden for a club without a nation or continent and for one of another continent.
    // The method then returns before it touches the table, whose old contents stay out of sight.
    box->set_property(HIDDEN, TYPED_VALUE(!shown));
    if (!shown || !rows)
        return shown;
    // The total is shown as the seasons add up; showing the club writes
    // nothing into it.
    const CLUB_COEFFICIENT_HISTORY* history = club->get_coefficient_history(/*create=*/false,
        /*from_next_season=*/false);
    double total = 0.0;
    // A club without a history adds nothing and shows a total of 0, as do its seasons below.
    for (int32_t season = 0; history && season < SEASON_COUNT; ++season)
        total += get_year_coefficient(history, season);
    STRING label;
    // Cells are created on the first pass and found again on later ones. Captions and hints are
    // therefore set once, while the numbers are rewritten on each pass that gets this far.
    if (!rows->get_cell_widget(0, 0))
        rows->create_cell_widget(0, 0, &LABEL::class_info(),
            plain_label(label.assign_translated("Total Coefficient")));
    if (!rows->get_cell_widget(1, 0))
        rows->create_cell_widget(1, 0, &EDIT_BOX::class_info(), PROPERTY_VALUE_LIST(DISABLED, TYPED_VALUE(true)));
    set_widget_text(rows->get_cell_widget(1, 0), fraction_text(total));
    // Captions stand in column 0 and boxes in column 1. Season 0 goes into row 2 and season 4 into
    // row 6.
    for (int32_t season = 0; season < SEASON_COUNT; ++season) {
        const int32_t row = FIRST_SEASON_ROW + season;
        if (!rows->get_cell_widget(0, row)) {
            STRING name;
            name.assign_translated("Coefficient <%number#1>/<%number#2>");
            name.substitute_number(1, FIRST_SEASON_YEAR + season);
            name.substitute_number(2, FIRST_SEASON_YEAR + season + 1);
            rows->create_cell_widget(0, row, &LABEL::class_info(), plain_label(name));
        }
        if (!rows->get_cell_widget(1, row)) {
            STRING hint;
            hint.assign_translated("Range: 0.00 - <%fraction#1>");
            hint.substitute_fraction(1, HIGHEST_COEFFICIENT);
            // The season travels with the cell's event and comes back as the index that
            // set_coefficient receives, so it must be the season and not the row.
            delay_edits(add_number_cell(*rows, 1, row, COEFFICIENT_EVENT, season, 0, int32_t(HIGHEST_COEFFICIENT),
                hint, NUMBER_FORM::WITH_FRACTION));
        }
        set_widget_text(rows->get_cell_widget(1, row), fraction_text(history ? get_year_coefficient(history, season) : 0.0));
    }
    return true;
}

bool CLUB_COMPETITIONS_PANEL::set_coefficient(int32_t season, const STRING& text)
{
    CLUB* club = get_club();
    double value = 0.0;
    if (club && season >= 0 && season < SEASON_COUNT && read_typed_coefficient(text, value)) {
        const CLUB_COEFFICIENT_HISTORY* history = club->get_coefficient_history(/*create=*/false,
            /*from_next_season=*/false);
        TYPED_LIST seasons;
        // The setter takes the five seasons together, so the other four are copied from the
        // history. Setting season 2 to 7.5 for a club without a history sends 0, 0, 7.5, 0, 0.
        for (int32_t other = 0; other < SEASON_COUNT; ++other)
            seasons.add_number(other == season ? value : history ? get_year_coefficient(history, other) : 0.0);
        TYPED_VALUE list(seasons);
        set_club_coefficients(*get_database_editor(), club, &list, /*record_undo=*/true);
    }
    // Refreshing everything also brings the total up to date, and puts the stored number back if
    // the text was refused.
    return refresh_coefficients();
}
