// Kit colour sets, club history rows and coefficients as whole lists
// (list_value_setter_list.h).

#include "database/code/club.h"
#include "database/code/club_coefficient_history.h"
#include "database/code/comp.h"
#include "database/code/database.h"
#include "database/code/nation.h"
#include "database/code/starting_data.h"
#include "database/code/team.h"
#include "database/code/team_container.h"
#include "database/editor/editor_record_helpers.h"
#include "database/editor/field_setter.h"
#include "database/editor/record_creation.h"
#include "database/editor/record_deletion.h"
#include "database/editor/setters/kit_colour_pairs.h"
#include "database/editor/setters/list_values.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int16_t HISTORY_ROW_ITEMS = 12;
constexpr int32_t CLUB_COEFFICIENT_YEARS = 5;

void add_colour_data(TYPED_LIST& out, int32_t index, const DB_COLOUR_PAIR& pair)
{
    out.add(new TYPED_VALUE(make_colour_data(index, false, false, pair)));
}

void make_colour_list_of(const std::vector<DB_COLOUR_PAIR>& pairs, TYPED_LIST& out)
{
    out.clear();
    for (size_t i = 0; i < pairs.size(); ++i)
        add_colour_data(out, int32_t(i), pairs[i]);
}

std::vector<DB_COLOUR_PAIR> pairs_of(const TEAM_CONTAINER& container)
{
    std::vector<DB_COLOUR_PAIR> pairs;
    for (int8_t i = 0; i < container.colour_pairs.get_count(); ++i)
        pairs.push_back(container.colour_pairs.get(i));
    return pairs;
}

int32_t index_of(const DATABASE_RECORD* record)
{
    return record ? record->get_table_index() : -1;
}

// The twelve items of a row (competition as its table index).
TYPED_LIST row_value(int16_t position, bool erase, const STARTING_CLUB_HISTORY* row)
{
    TYPED_LIST value;
    value.add(new TYPED_VALUE(position));
    value.add(new TYPED_VALUE(erase));
    value.add(new TYPED_VALUE(int32_t(row ? index_of(row->competition.get()) : -1)));
    value.add(new TYPED_VALUE(uint16_t(row ? row->season_year : 0)));
    value.add(new TYPED_VALUE(int8_t(row ? row->position : 0)));
    value.add(new TYPED_VALUE(int8_t(row ? row->played : 0)));
    value.add(new TYPED_VALUE(int8_t(row ? row->won : 0)));
    value.add(new TYPED_VALUE(int8_t(row ? row->drawn : 0)));
    value.add(new TYPED_VALUE(int8_t(row ? row->lost : 0)));
    value.add(new TYPED_VALUE(int16_t(row ? row->goals_for : 0)));
    value.add(new TYPED_VALUE(int16_t(row ? row->goals_against : 0)));
    value.add(new TYPED_VALUE(int16_t(row ? row->points : 0)));
    return value;
}

void write_row(STARTING_CLUB_HISTORY& row, const TYPED_LIST& value, TEAM* first_team)
{
    const DATABASE* database = get_database();
    const DATABASE_TABLE_BASE* competitions = database ? database->get_table(RECORD_TYPE_COMP) : nullptr;
    const int32_t competition = value.value_at(2).as_long();
    row.competition.set(competitions && competition >= 0 ? competitions->get_record(competition) : nullptr);
    row.season_year = value.value_at(3).as_unsigned_short();
    row.team.set(first_team);
    row.position = uint8_t(value.value_at(4).as_char());
    row.played = uint8_t(value.value_at(5).as_char());
    row.won = uint8_t(value.value_at(6).as_char());
    row.drawn = uint8_t(value.value_at(7).as_char());
    row.lost = uint8_t(value.value_at(8).as_char());
    row.goals_for = uint16_t(value.value_at(9).as_short());
    row.goals_against = uint16_t(value.value_at(10).as_short());
    row.points = uint16_t(value.value_at(11).as_short());
}

TYPED_LIST coefficient_value(const std::vector<double>& numbers)
{
    TYPED_LIST value;
    for (double number : numbers)
        value.add(new TYPED_VALUE(number));
    return value;
}

} // namespace

void make_colour_list(const TEAM_CONTAINER& container, TYPED_LIST& out)
{
    make_colour_list_of(pairs_of(container), out);
}

bool DATABASE_EDITOR::set_container_colours(DATABASE_RECORD* record, TYPED_VALUE* value, bool record_undo)
{
    TEAM_CONTAINER* container = setter_record_as<TEAM_CONTAINER>(record);
    if (!container)
        return false;
    const TYPED_LIST items = setter_value(value).as_typed_list();
    record_list_change(*this, record, &DATABASE_EDITOR::set_container_colours, record_undo, items,
        [&](TYPED_LIST& old) { make_colour_list(*container, old); });
    container->colour_pairs.clear(true, false);
    for (int16_t i = 0; i < items.get_count(); ++i)
        container->colour_pairs.add(make_colour_pair_from_list(items.value_at(i).as_typed_list()));
    set_modified(true);
    return true;
}

// An index outside the sets changes nothing but an insert at the end. A
// container with fewer than two kits shows the default home and away kits:
// they join the list as part of this one edit, so that its undo gives the
// list back as it was, an empty one included.
bool DATABASE_EDITOR::set_colour_pair(DATABASE_RECORD* record, TYPED_VALUE* value, bool record_undo)
{
    TEAM_CONTAINER* container = setter_record_as<TEAM_CONTAINER>(record);
    if (!container)
        return false;
    const TYPED_LIST& data = setter_value(value).as_typed_list();
    const int32_t index = data.value_at(0).as_char();
    const bool insert = data.value_at(1).as_bool();
    const bool remove = data.value_at(2).as_bool();
    std::vector<DB_COLOUR_PAIR> pairs = pairs_of(*container);
    for (int32_t kit = int32_t(pairs.size()); kit < 2; ++kit)
        pairs.push_back(default_colour_pair(*container, kit));
    const int32_t count = int32_t(pairs.size());
    if (remove && index >= 0 && index < count)
        pairs.erase(pairs.begin() + index);
    else if (!remove && insert && index >= 0 && index <= count)
        pairs.insert(pairs.begin() + index, make_colour_pair_from_list(data));
    else if (!remove && !insert && index >= 0 && index < count)
        pairs[size_t(index)] = make_colour_pair_from_list(data);
    else
        return false;
    TYPED_LIST list;
    make_colour_list_of(pairs, list);
    TYPED_VALUE list_value(list);
    return set_container_colours(record, &list_value, record_undo);
}

// The club's rows are recorded whole, before and after each change: one
// value per row, in table order, its twelve items and the row itself. A
// single-row change (the twelve items) undone or redone is then the club's
// rows put back as they were, whatever other changes of the same club's
// rows came between; a deleted row comes back in its own place.
static TYPED_LIST club_rows_value(const DATABASE_EDITOR& editor, const CLUB& club)
{
    TYPED_LIST rows_value;
    const std::vector<DATABASE_RECORD*> rows = editor.find_club_history_records(&club);
    for (size_t i = 0; i < rows.size(); ++i) {
        TYPED_LIST item = row_value(int16_t(i), false, dynamic_cast<STARTING_CLUB_HISTORY*>(rows[i]));
        item.add(new TYPED_VALUE(static_cast<const void*>(rows[i])));
        item.add(new TYPED_VALUE(rows[i]->get_table_index()));
        rows_value.add(new TYPED_VALUE(item));
    }
    return rows_value;
}

static void apply_club_rows_value(DATABASE_EDITOR& editor, CLUB& club, const TYPED_LIST& rows_value)
{
    std::vector<const void*> wanted;
    for (int16_t i = 0; i < rows_value.get_count(); ++i)
        wanted.push_back(rows_value.value_at(i).as_typed_list().value_at(HISTORY_ROW_ITEMS).as_pointer());
    for (DATABASE_RECORD* row : editor.find_club_history_records(&club))
        if (std::find(wanted.begin(), wanted.end(), static_cast<const void*>(row)) == wanted.end())
            (void)delete_starting_club_history(editor, row->get_table_index(), /*record_undo=*/false);
    TEAM* first_team = club.find_team_by_type(TEAM_TYPE_MAIN);
    for (int16_t i = 0; i < rows_value.get_count(); ++i) {
        const TYPED_LIST& item = rows_value.value_at(i).as_typed_list();
        auto* kept = static_cast<DATABASE_RECORD*>(item.value_at(HISTORY_ROW_ITEMS).as_pointer());
        STARTING_CLUB_HISTORY* row = nullptr;
        if (stands_in_table(kept, RECORD_TYPE_STARTING_CLUB_HISTORY)) {
            row = dynamic_cast<STARTING_CLUB_HISTORY*>(kept);
        } else if (kept && editor.holds_removed_record(kept)) {
            // Back in the slot it stood in, when that is still free.
            const int32_t place = item.value_at(int16_t(HISTORY_ROW_ITEMS + 1)).as_long();
            if (editor.put_back_in_table(RECORD_TYPE_STARTING_CLUB_HISTORY, kept, place))
                row = dynamic_cast<STARTING_CLUB_HISTORY*>(kept);
        }
        if (!row)
            row = create_starting_club_history(editor, &club);
        if (row)
            write_row(*row, item, first_team);
    }
}

bool DATABASE_EDITOR::set_club_history_row(DATABASE_RECORD* record, TYPED_VALUE* value, bool record_undo)
{
    CLUB* club = setter_record_as<CLUB>(record);
    const TYPED_LIST given = setter_value(value).as_typed_list();
    if (!club)
        return false;
    const bool whole = given.get_count() == 0 || given.value_at(0).type_id() == TYPED_VALUE::TYPE_TYPED_LIST;
    if (!whole && given.get_count() != HISTORY_ROW_ITEMS)
        return false;
    const TYPED_LIST before = club_rows_value(*this, *club);
    bool result = true;
    if (whole) {
        apply_club_rows_value(*this, *club, given);
    } else {
        const int16_t position = given.value_at(0).as_short();
        const std::vector<DATABASE_RECORD*> rows = find_club_history_records(club);
        auto* row = position >= 0 && position < int16_t(rows.size())
            ? dynamic_cast<STARTING_CLUB_HISTORY*>(rows[size_t(position)])
            : nullptr;
        if (given.value_at(1).as_bool()) {
            result = row && delete_starting_club_history(*this, row->get_table_index(), /*record_undo=*/false);
        } else {
            if (!row)
                row = create_starting_club_history(*this, club);
            if (row)
                write_row(*row, given, club->find_team_by_type(TEAM_TYPE_MAIN));
            result = row != nullptr;
        }
    }
    if (result && is_recording(record_undo))
        record_field_change(*this, record, &DATABASE_EDITOR::set_club_history_row, new TYPED_VALUE(before),
            new TYPED_VALUE(club_rows_value(*this, *club)));
    set_modified(true);
    return result;
}

// The whole list of coefficients is recorded, however many the nation
// holds, so that undo gives back every one of them.
bool DATABASE_EDITOR::set_nation_coefficients(DATABASE_RECORD* record, TYPED_VALUE* value, bool record_undo)
{
    NATION* nation = setter_record_as<NATION>(record);
    if (!nation)
        return false;
    const TYPED_LIST items = setter_value(value).as_typed_list();
    if (is_recording(record_undo)) {
        std::vector<double> old;
        for (int32_t i = 0; i < nation->uefa_coefficients.get_count(); ++i)
            old.push_back(double(nation->uefa_coefficients.get(uint8_t(i))));
        record_field_change(*this, record, &DATABASE_EDITOR::set_nation_coefficients,
            new TYPED_VALUE(coefficient_value(old)), new TYPED_VALUE(items));
    }
    nation->uefa_coefficients.clear(true, false);
    for (int16_t i = 0; i < items.get_count(); ++i)
        nation->uefa_coefficients.add(float(items.value_at(i).as_real()));
    set_modified(true);
    return true;
}

bool DATABASE_EDITOR::set_club_coefficients(DATABASE_RECORD* record, TYPED_VALUE* value, bool record_undo)
{
    CLUB* club = setter_record_as<CLUB>(record);
    if (!club)
        return false;
    const TYPED_LIST items = setter_value(value).as_typed_list();
    if (is_recording(record_undo)) {
        const CLUB_COEFFICIENT_HISTORY* history = club->get_coefficient_history(false, false);
        std::vector<double> old;
        for (int32_t year = 0; year < CLUB_COEFFICIENT_YEARS; ++year)
            old.push_back(history ? get_year_coefficient(history, year) : 0.0);
        record_field_change(*this, record, &DATABASE_EDITOR::set_club_coefficients,
            new TYPED_VALUE(coefficient_value(old)), new TYPED_VALUE(items));
    }
    float sum = 0.0f;
    for (int16_t year = 0; year < CLUB_COEFFICIENT_YEARS && year < items.get_count(); ++year)
        sum += float(items.value_at(year).as_real());
    if (sum > 0.0f) {
        if (CLUB_COEFFICIENT_HISTORY* history = club->get_coefficient_history(true, false)) {
            for (int16_t year = 0; year < CLUB_COEFFICIENT_YEARS; ++year)
                history->set_year_coefficient(year, float(items.value_at(year).as_real()));
            history->recompute_total();
        }
    } else {
        club->delete_coefficient_history();
    }
    set_modified(true);
    return true;
}
