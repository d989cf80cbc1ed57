#pragma once
#include "database/code/records/clubs/club.h"
#include "database/code/records/clubs/club_finance.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/clubs/national_team.h"
#include "database/code/record_types.h"
#include "database/code/records/clubs/team.h"
#include "database/editor/database_edit_history.h"
#include "database/editor/database_editor.h"
#include "database/editor/tests/editor_test_support.h"
#include "tqos/properties/typed_value.h"
#include "tqos/text/string.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

// Shared by the tests of the team, club, nation and competition setters: a
// small world of linked records and one table form for every setter.
//
//   club          CLUB 41 "Rovers FC" / "Rovers United", with
//   main_team       TEAM 41 (type 0, reputation 5000),
//   reserves        TEAM 501 (type 1) and
//   a_team          TEAM 502 (type 2, reputation 5000)
//   nation        NATION 757 "Republic of Testland" / "Testland", with
//   national_team   NATIONAL_TEAM 757 (type 0)
//   competition   COMP 900
//
// Every record sits in its table with its unique id, so that undo finds it
// again. The names live in their own namespace: other setter families'
// test helpers are linked into the same test program.
namespace team_club_setter_tests {

class TEAM_CLUB_WORLD {
public:
    TEAM_CLUB_WORLD()
    {
        nation = world.add_nation(757);
        nation->name = "Republic of Testland";
        nation->short_name = "Testland";
        nation->three_letter_name = "TST";
        club = world.add_club(41);
        club->name = "Rovers FC";
        club->short_name = "Rovers United";
        club->six_letter_name = "ROVUTD";
        club->set_nation(nation);
        main_team = add_team(club, 41, TEAM_TYPE_MAIN);
        reserves = add_team(club, 501, TEAM_TYPE_RESERVES);
        a_team = add_team(club, 502, TEAM_TYPE_A);
        main_team->reputation = 5000;
        a_team->reputation = 5000;
        national_team = world.add_record<NATIONAL_TEAM>(RECORD_TYPE_TEAM, 757);
        national_team->set_container(nation);
        (void)nation->append_team(national_team);
        competition = world.add_record<COMP>(RECORD_TYPE_COMP, 900);
    }

    TEAM* add_team(TEAM_CONTAINER* container, int32_t unique_id, int32_t type)
    {
        TEAM* team = world.add_team(container, unique_id);
        team->team_type = type;
        return team;
    }

    DATABASE_EDITOR& editor() { return world.editor; }
    DATABASE_EDIT_HISTORY& history() { return *world.editor.get_history(); }

    // A fresh start for the next row: no history, not modified.
    void forget()
    {
        history().clear(true);
        world.editor.set_modified(false);
    }

    EDITOR_WORLD world;
    NATION* nation = nullptr;
    CLUB* club = nullptr;
    TEAM* main_team = nullptr;
    TEAM* reserves = nullptr;
    TEAM* a_team = nullptr;
    NATIONAL_TEAM* national_team = nullptr;
    COMP* competition = nullptr;
};


inline std::u16string text_of(const STRING& text)
{
    return std::u16string(text.view());
}

// The row's field set to its `before` on a fresh start (no history, not
// modified), then the row's setter called with the value: its answer.
template <typename ROW>
bool call_setter_from_before(TEAM_CLUB_WORLD& w, const ROW& row, TYPED_VALUE value)
{
    row.field.write(w, row.before);
    w.forget();
    return row.setter(w.editor(), row.field.record(w), &value, true);
}

// Undo puts the row's `before` back, redo the value after.
template <typename ROW, typename VALUE>
void expect_undo_and_redo(TEAM_CLUB_WORLD& w, const ROW& row, const VALUE& after)
{
    EXPECT_TRUE(w.editor().undo());
    EXPECT_EQ(row.field.read(w), row.before);
    EXPECT_TRUE(w.editor().redo());
    EXPECT_EQ(row.field.read(w), after);
}

// How a test reaches a field of a record of the world, straight from the
// record (not through the setter's own getter): the record, a reading and
// a writing of the field as a 32-bit number.
struct NUMBER_FIELD {
    DATABASE_RECORD* (*record)(TEAM_CLUB_WORLD&);
    int32_t (*read)(TEAM_CLUB_WORLD&);
    void (*write)(TEAM_CLUB_WORLD&, int32_t);
};

// NUMBER_FIELD of the world's record MEMBER (club, nation ...) and an
// expression of it, written back as TYPE.
#define WORLD_NUMBER_FIELD(MEMBER, FIELD, TYPE) WORLD_HELD_NUMBER_FIELD(MEMBER, MEMBER, FIELD, TYPE)

// The same for a field the setter's record keeps on another record HOLDER
// (a club's field on its main team).
#define WORLD_HELD_NUMBER_FIELD(MEMBER, HOLDER, FIELD, TYPE) \
    NUMBER_FIELD { \
        [](TEAM_CLUB_WORLD& w) -> DATABASE_RECORD* { return w.MEMBER; }, \
        [](TEAM_CLUB_WORLD& w) { return int32_t(w.HOLDER->FIELD); }, \
        [](TEAM_CLUB_WORLD& w, int32_t v) { w.HOLDER->FIELD = TYPE(v); } \
    }

// One row of a setter table: the field before, the value a panel passes,
// what the setter answers and stores, whether a step is recorded (then its
// edit carries `record_type` and the stored value as the new value) and
// whether the database is marked modified.
struct NUMBER_SETTER_CASE {
    const char* name;
    FIELD_SETTER setter;
    NUMBER_FIELD field;
    int32_t before;
    int32_t value_in;
    bool answer;
    int32_t stored;
    bool recorded;
    bool modified;
    int32_t record_type;
};

// The whole life of one row: the call, the stored value, the history and
// the modified flag; then, for a recorded step, undo puts `before` back and
// redo `stored`; for an unrecorded change undo has nothing to do and the
// field keeps `stored`.
inline void check_case(TEAM_CLUB_WORLD& w, const NUMBER_SETTER_CASE& row)
{
    SCOPED_TRACE(row.name);
    EXPECT_EQ(call_setter_from_before(w, row, TYPED_VALUE(row.value_in)), row.answer);
    EXPECT_EQ(row.field.read(w), row.stored);
    EXPECT_EQ(w.editor().is_modified(), row.modified);
    ASSERT_EQ(w.history().get_step_count(), row.recorded ? 1 : 0);
    if (!row.recorded) {
        EXPECT_FALSE(w.editor().undo());
        EXPECT_EQ(row.field.read(w), row.stored);
        return;
    }
    const DATABASE_EDIT* edit = w.history().get_edit(w.history().get_step_edit_index(0));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->get_record_type(), row.record_type);
    ASSERT_EQ(edit->get_count(), 2);
    EXPECT_EQ(edit->get(1)->as_long(), row.stored) << "the value written is the value recorded";
    expect_undo_and_redo(w, row, row.stored);
}

// A text field, read and written as UTF-16.
struct TEXT_FIELD {
    DATABASE_RECORD* (*record)(TEAM_CLUB_WORLD&);
    std::u16string (*read)(TEAM_CLUB_WORLD&);
    void (*write)(TEAM_CLUB_WORLD&, const char16_t*);
};

#define WORLD_TEXT_FIELD(MEMBER, FIELD) \
    TEXT_FIELD { \
        [](TEAM_CLUB_WORLD& w) -> DATABASE_RECORD* { return w.MEMBER; }, \
        [](TEAM_CLUB_WORLD& w) { return text_of(w.MEMBER->FIELD); }, \
        [](TEAM_CLUB_WORLD& w, const char16_t* v) { w.MEMBER->FIELD = STRING(v); } \
    }

struct TEXT_SETTER_CASE {
    const char* name;
    FIELD_SETTER setter;
    TEXT_FIELD field;
    const char16_t* before;
    const char16_t* value_in;
    bool recorded;
    int32_t record_type;
};

// A text setter answers true whether it changes the field or not; an equal
// text records nothing and leaves the modified flag clear.
inline void check_case(TEAM_CLUB_WORLD& w, const TEXT_SETTER_CASE& row)
{
    SCOPED_TRACE(row.name);
    EXPECT_TRUE(call_setter_from_before(w, row, TYPED_VALUE(STRING(row.value_in))));
    EXPECT_EQ(row.field.read(w), row.value_in);
    EXPECT_EQ(w.editor().is_modified(), row.recorded);
    ASSERT_EQ(w.history().get_step_count(), row.recorded ? 1 : 0);
    if (!row.recorded)
        return;
    EXPECT_EQ(w.history().get_edit(0)->get_record_type(), row.record_type);
    expect_undo_and_redo(w, row, row.value_in);
}

// A setter given a record of another class (or none) answers false and
// touches nothing: no step, no modified mark.
struct WRONG_RECORD_CASE {
    const char* name;
    FIELD_SETTER setter;
    DATABASE_RECORD* (*record)(TEAM_CLUB_WORLD&);
};

inline void check_case(TEAM_CLUB_WORLD& w, const WRONG_RECORD_CASE& row)
{
    SCOPED_TRACE(row.name);
    w.forget();
    TYPED_VALUE value(int32_t(7));
    EXPECT_FALSE(row.setter(w.editor(), row.record(w), &value, true));
    EXPECT_EQ(w.history().get_step_count(), 0);
    EXPECT_FALSE(w.editor().is_modified());
}

// The record of a row that passes none.
inline DATABASE_RECORD* no_record(TEAM_CLUB_WORLD&)
{
    return nullptr;
}

// Every row of a table in turn on the one world, each from a fresh start.
template <typename ROW, size_t COUNT>
void check_cases(TEAM_CLUB_WORLD& w, const ROW (&rows)[COUNT])
{
    for (const ROW& row : rows)
        check_case(w, row);
}

template <typename ROW, size_t COUNT>
void check_cases(const ROW (&rows)[COUNT])
{
    TEAM_CLUB_WORLD w;
    check_cases(w, rows);
}

} // namespace team_club_setter_tests

#define WORLD_RECORD(MEMBER) [](TEAM_CLUB_WORLD& w) -> DATABASE_RECORD* { return w.MEMBER; }
