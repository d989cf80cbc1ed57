// Kit colour sets, club history rows and coefficients as whole lists
// (list_value_setter_list.h).

#include "database/code/records/clubs/club.h"
#include "database/code/records/clubs/club_coefficient_history.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/database.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/files/starting_data.h"
#include "database/code/records/clubs/team.h"
#include "database/code/records/clubs/team_container.h"
#include "database/editor/editor_record_helpers.h"
#include "database/editor/field_setter.h"
#include "database/editor/record_creation.h"
#include "database/editor/record_deletion.h"
#include "database/editor/setters/kit_colour_pairs.h"
#include "database/editor/setters/list_value_setter_list.h"
#include "database/editor/setters/list_values.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int16_t HISTORY_ROW_ITEMS = 12;
constexpr int16_t LOAN_ROW_ITEMS = 5;
constexpr int32_t CLUB_COEFFICIENT_YEARS = 5;

void add_colour_data(TYPED_LIST& out, int32_t index, const DB_COLOUR_PAIR& pair)
{
    out.add(new TYPED_VALUE(make_colour_data(index, /*add=*/false, /*remove=*/false, pair)));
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

} // namespace

void make_colour_list(const TEAM_CONTAINER& container, TYPED_LIST& out)
{
    make_colour_list_of(pairs_of(container), out);
}

// The files keep a kit's colours in 16 bits: a change stores each colour it
// brings as a save and a load give it back (a top-up's default kits too),
// so that the page shows what the record will keep, and records it so for
// a redo. A colour the list leaves as the record holds it stays as it is.
// Undo and redo write the list recorded as it is.
bool set_container_colours(DATABASE_EDITOR& editor, DATABASE_RECORD* record, TYPED_VALUE* value, bool record_undo)
{
    TEAM_CONTAINER* container = setter_record_as<TEAM_CONTAINER>(record);
    if (!container)
        return false;
    TYPED_VALUE kept_value;
    if (!editor.is_replaying()) {
        const TYPED_LIST& items = setter_value(value).as_typed_list();
        TYPED_LIST kept;
        for (int16_t i = 0; i < items.get_count(); ++i) {
            const TYPED_LIST& item = items.value_at(i).as_typed_list();
            DB_COLOUR_PAIR pair = make_colour_pair_from_list(item);
            DB_COLOUR_PAIR held;
            if (i < container->colour_pairs.get_count())
                held = container->colour_pairs.get(int8_t(i));
            for (COLOUR DB_COLOUR_PAIR::*colour : { &DB_COLOUR_PAIR::foreground_colour,
                     &DB_COLOUR_PAIR::background_colour, &DB_COLOUR_PAIR::outline_colour })
                if (i >= container->colour_pairs.get_count() || pair.*colour != held.*colour)
                    pair.*colour = (pair.*colour).kept_by_stream_form();
            add_colour_data(kept, item.value_at(0).as_char(), pair);
        }
        kept_value = TYPED_VALUE(kept);
        value = &kept_value;
    }
    return run_list_setter(
        editor, &set_container_colours, record, value, record_undo,
        [&](TYPED_LIST& old) { make_colour_list(*container, old); },
        [&](const TYPED_LIST& items) {
            container->colour_pairs.clear(/*delete_elements=*/true, /*free_memory=*/false);
            for (int16_t i = 0; i < items.get_count(); ++i)
                container->colour_pairs.add(make_colour_pair_from_list(items.value_at(i).as_typed_list()));
        });
}

// An index outside the sets changes nothing but an insert at the end. A
// container with fewer than two kits shows the default home and away kits:
// they join the list as part of this one edit, so that its undo gives the
// list back as it was, an empty one included.
bool set_colour_pair(DATABASE_EDITOR& editor, DATABASE_RECORD* record, TYPED_VALUE* value, bool record_undo)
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
    return set_container_colours(editor, record, &list_value, record_undo);
}

// [SECTION] Lines a club keeps in tables of their own
//
// History lines and loans each stand in a table of their own and belong to
// the club through its team. A change arrives as one line's items (0 its
// place in the club's list, outside the list a new line; 1 the delete
// flag; then the line's fields) or, on undo and redo, as all the club's
// lines at once. Either way all the club's lines are recorded whole,
// before and after: one value per line, in table order, its items and the
// line itself with its table index. Undone or redone, a change puts the
// club's lines back as they were, whatever other changes of the same
// club's lines came between; a deleted line comes back in its own place.

namespace {

struct CLUB_LINE_KIND {
    int32_t record_type;
    // The items of one line: place, delete flag and the fields.
    int16_t item_count;
    std::vector<DATABASE_RECORD*> (DATABASE_EDITOR::*find)(const DATABASE_RECORD* club) const;
    // Appends the line's fields; a null line gives a new line's.
    void (*read)(const DATABASE_RECORD* line, TYPED_LIST& items);
    DATABASE_RECORD* (*create)(DATABASE_EDITOR& editor, CLUB& club);
    // Whether a line can take the fields; a refused change makes no line.
    bool (*accepts)(const TYPED_LIST& items);
    void (*write)(DATABASE_RECORD& line, const TYPED_LIST& items, CLUB& club);
    bool (*remove)(DATABASE_EDITOR& editor, int32_t index, bool record_undo);
};

TYPED_LIST line_items(const CLUB_LINE_KIND& kind, int16_t position, bool erase, const DATABASE_RECORD* line)
{
    TYPED_LIST items;
    items.add(new TYPED_VALUE(position));
    items.add(new TYPED_VALUE(erase));
    kind.read(line, items);
    return items;
}

TYPED_LIST club_lines_value(const DATABASE_EDITOR& editor, const CLUB_LINE_KIND& kind, const CLUB& club)
{
    TYPED_LIST lines_value;
    const std::vector<DATABASE_RECORD*> lines = (editor.*kind.find)(&club);
    for (size_t i = 0; i < lines.size(); ++i) {
        TYPED_LIST item = line_items(kind, int16_t(i), /*erase=*/false, lines[i]);
        item.add(new TYPED_VALUE(static_cast<const void*>(lines[i])));
        item.add(new TYPED_VALUE(lines[i]->get_table_index()));
        lines_value.add(new TYPED_VALUE(item));
    }
    return lines_value;
}

void apply_club_lines_value(DATABASE_EDITOR& editor, const CLUB_LINE_KIND& kind, CLUB& club, const TYPED_LIST& value)
{
    std::vector<const void*> wanted;
    for (int16_t i = 0; i < value.get_count(); ++i)
        wanted.push_back(value.value_at(i).as_typed_list().value_at(kind.item_count).as_pointer());
    for (DATABASE_RECORD* line : (editor.*kind.find)(&club))
        if (std::find(wanted.begin(), wanted.end(), static_cast<const void*>(line)) == wanted.end())
            (void)kind.remove(editor, line->get_table_index(), /*record_undo=*/false);
    for (int16_t i = 0; i < value.get_count(); ++i) {
        const TYPED_LIST& item = value.value_at(i).as_typed_list();
        auto* kept = static_cast<DATABASE_RECORD*>(item.value_at(kind.item_count).as_pointer());
        DATABASE_RECORD* line = nullptr;
        if (stands_in_table(kept, kind.record_type)) {
            line = kept;
        } else if (kept && editor.holds_removed_record(kept)) {
            // Back in the slot it stood in, when that is still free.
            const int32_t place = item.value_at(int16_t(kind.item_count + 1)).as_long();
            if (editor.put_back_in_table(kind.record_type, kept, place))
                line = kept;
        }
        if (!line)
            line = kind.create(editor, club);
        if (line)
            kind.write(*line, item, club);
    }
}

bool set_club_lines(DATABASE_EDITOR& editor, const CLUB_LINE_KIND& kind, FIELD_SETTER setter, DATABASE_RECORD* record,
    TYPED_VALUE* value, bool record_undo)
{
    CLUB* club = setter_record_as<CLUB>(record);
    const TYPED_LIST given = setter_value(value).as_typed_list();
    if (!club)
        return false;
    const bool whole = given.get_count() == 0 || given.value_at(0).type_id() == TYPED_VALUE::TYPE_TYPED_LIST;
    if (!whole && given.get_count() != kind.item_count)
        return false;
    const TYPED_LIST before = club_lines_value(editor, kind, *club);
    bool result = true;
    if (whole) {
        apply_club_lines_value(editor, kind, *club, given);
    } else {
        const int16_t position = given.value_at(0).as_short();
        const std::vector<DATABASE_RECORD*> lines = (editor.*kind.find)(club);
        DATABASE_RECORD* line = position >= 0 && position < int16_t(lines.size()) ? lines[size_t(position)] : nullptr;
        if (given.value_at(1).as_bool()) {
            result = line && kind.remove(editor, line->get_table_index(), /*record_undo=*/false);
        } else {
            if (!kind.accepts(given))
                return false;
            if (!line)
                line = kind.create(editor, *club);
            if (line)
                kind.write(*line, given, *club);
            result = line != nullptr;
        }
    }
    if (result && editor.is_recording(record_undo))
        record_field_change(editor, record, setter, new TYPED_VALUE(before),
            new TYPED_VALUE(club_lines_value(editor, kind, *club)));
    editor.set_modified(true);
    return result;
}

// History lines: the division (a competition's table index), the year,
// the five byte figures and the three 16-bit figures.
void read_history_line(const DATABASE_RECORD* record, TYPED_LIST& items)
{
    const auto* line = dynamic_cast<const STARTING_CLUB_HISTORY*>(record);
    items.add(new TYPED_VALUE(int32_t(line ? index_of(line->competition.get()) : -1)));
    items.add(new TYPED_VALUE(uint16_t(line ? line->season_year : 0)));
    items.add(new TYPED_VALUE(int8_t(line ? line->position : 0)));
    items.add(new TYPED_VALUE(int8_t(line ? line->played : 0)));
    items.add(new TYPED_VALUE(int8_t(line ? line->won : 0)));
    items.add(new TYPED_VALUE(int8_t(line ? line->drawn : 0)));
    items.add(new TYPED_VALUE(int8_t(line ? line->lost : 0)));
    items.add(new TYPED_VALUE(int16_t(line ? line->goals_for : 0)));
    items.add(new TYPED_VALUE(int16_t(line ? line->goals_against : 0)));
    items.add(new TYPED_VALUE(int16_t(line ? line->points : 0)));
}

bool any_line(const TYPED_LIST&)
{
    return true;
}

void write_history_line(DATABASE_RECORD& record, const TYPED_LIST& value, CLUB& club)
{
    auto* row = dynamic_cast<STARTING_CLUB_HISTORY*>(&record);
    if (!row)
        return;
    const DATABASE* database = get_database();
    const DATABASE_TABLE_BASE* competitions = database ? database->get_table(RECORD_TYPE_COMP) : nullptr;
    const int32_t competition = value.value_at(2).as_long();
    row->competition.set(competitions && competition >= 0 ? competitions->get_record(competition) : nullptr);
    row->season_year = value.value_at(3).as_unsigned_short();
    row->team.set(club.find_team_by_type(TEAM_TYPE_MAIN));
    row->position = uint8_t(value.value_at(4).as_char());
    row->played = uint8_t(value.value_at(5).as_char());
    row->won = uint8_t(value.value_at(6).as_char());
    row->drawn = uint8_t(value.value_at(7).as_char());
    row->lost = uint8_t(value.value_at(8).as_char());
    row->goals_for = uint16_t(value.value_at(9).as_short());
    row->goals_against = uint16_t(value.value_at(10).as_short());
    row->points = uint16_t(value.value_at(11).as_short());
}

const CLUB_LINE_KIND HISTORY_LINES = {
    RECORD_TYPE_STARTING_CLUB_HISTORY,
    HISTORY_ROW_ITEMS,
    &DATABASE_EDITOR::find_club_history_records,
    read_history_line,
    [](DATABASE_EDITOR& editor, CLUB& club) -> DATABASE_RECORD* { return create_starting_club_history(editor, &club); },
    any_line,
    write_history_line,
    [](DATABASE_EDITOR& editor, int32_t index, bool record_undo) {
        return delete_starting_club_history(editor, index, record_undo);
    },
};

// Loans: the amount, the months and the lender (a bank or the chairman;
// lender 0 marks the club's own debt entry, which is no loan).
void read_loan(const DATABASE_RECORD* record, TYPED_LIST& items)
{
    const auto* loan = dynamic_cast<const STARTING_CLUB_DEBT*>(record);
    items.add(new TYPED_VALUE(int32_t(loan ? loan->amount : 0)));
    items.add(new TYPED_VALUE(int32_t(loan ? loan->months : 0)));
    items.add(new TYPED_VALUE(int32_t(loan ? loan->lender : STARTING_CLUB_DEBT::LENDER_BANK)));
}

bool is_loan(const TYPED_LIST& items)
{
    const int32_t months = items.value_at(3).as_long();
    const int32_t lender = items.value_at(4).as_long();
    return months >= 0 && months <= UINT16_MAX
        && (lender == STARTING_CLUB_DEBT::LENDER_BANK || lender == STARTING_CLUB_DEBT::LENDER_CHAIRMAN);
}

void write_loan(DATABASE_RECORD& record, const TYPED_LIST& items, CLUB& club)
{
    auto* loan = dynamic_cast<STARTING_CLUB_DEBT*>(&record);
    if (!loan)
        return;
    loan->amount = items.value_at(2).as_long();
    loan->months = uint16_t(items.value_at(3).as_long());
    loan->lender = uint8_t(items.value_at(4).as_long());
    // A loan made here is the club's first team's; one of another team of
    // the club stays that team's.
    if (!loan->team.get())
        loan->team.set(club.find_team_by_type(TEAM_TYPE_MAIN));
}

const CLUB_LINE_KIND LOANS = {
    RECORD_TYPE_STARTING_CLUB_DEBT,
    LOAN_ROW_ITEMS,
    &DATABASE_EDITOR::find_club_debt_records,
    read_loan,
    [](DATABASE_EDITOR& editor, CLUB& club) -> DATABASE_RECORD* {
        return club.find_team_by_type(TEAM_TYPE_MAIN) ? create_starting_club_debt(editor) : nullptr;
    },
    is_loan,
    write_loan,
    [](DATABASE_EDITOR& editor, int32_t index, bool record_undo) {
        return delete_starting_club_debt(editor, index, record_undo);
    },
};

} // namespace

bool set_club_history_row(DATABASE_EDITOR& editor, DATABASE_RECORD* record, TYPED_VALUE* value, bool record_undo)
{
    return set_club_lines(editor, HISTORY_LINES, &set_club_history_row, record, value, record_undo);
}

bool set_club_loan(DATABASE_EDITOR& editor, DATABASE_RECORD* record, TYPED_VALUE* value, bool record_undo)
{
    return set_club_lines(editor, LOANS, &set_club_loan, record, value, record_undo);
}

// The whole list of coefficients is recorded, however many the nation
// holds, so that undo gives back every one of them.
bool set_nation_coefficients(DATABASE_EDITOR& editor, DATABASE_RECORD* record, TYPED_VALUE* value, bool record_undo)
{
    NATION* nation = setter_record_as<NATION>(record);
    if (!nation)
        return false;
    return run_list_setter(
        editor, &set_nation_coefficients, record, value, record_undo,
        [&](TYPED_LIST& old) {
            for (int32_t i = 0; i < nation->uefa_coefficients.get_count(); ++i)
                old.add(new TYPED_VALUE(double(nation->uefa_coefficients.get(uint8_t(i)))));
        },
        [&](const TYPED_LIST& items) {
            nation->uefa_coefficients.clear(/*delete_elements=*/true, /*free_memory=*/false);
            for (int16_t i = 0; i < items.get_count(); ++i)
                nation->uefa_coefficients.add(float(items.value_at(i).as_real()));
        });
}

bool set_club_coefficients(DATABASE_EDITOR& editor, DATABASE_RECORD* record, TYPED_VALUE* value, bool record_undo)
{
    CLUB* club = setter_record_as<CLUB>(record);
    if (!club)
        return false;
    return run_list_setter(
        editor, &set_club_coefficients, record, value, record_undo,
        [&](TYPED_LIST& old) {
            const CLUB_COEFFICIENT_HISTORY* history
                = club->get_coefficient_history(/*create=*/false, /*from_next_season=*/false);
            for (int32_t year = 0; year < CLUB_COEFFICIENT_YEARS; ++year)
                old.add(new TYPED_VALUE(history ? get_year_coefficient(history, year) : 0.0));
        },
        [&](const TYPED_LIST& items) {
            float sum = 0.0f;
            for (int16_t year = 0; year < CLUB_COEFFICIENT_YEARS && year < items.get_count(); ++year)
                sum += float(items.value_at(year).as_real());
            if (sum <= 0.0f) {
                club->delete_coefficient_history();
                return;
            }
            if (CLUB_COEFFICIENT_HISTORY* history
                = club->get_coefficient_history(/*create=*/true, /*from_next_season=*/false)) {
                for (int16_t year = 0; year < CLUB_COEFFICIENT_YEARS; ++year)
                    history->set_year_coefficient(year, float(items.value_at(year).as_real()));
                history->recompute_total();
            }
        });
}
