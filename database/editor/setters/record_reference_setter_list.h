#pragma once
#include "database/editor/forward.h"

// The setters of the record references of clubs, teams, nations and
// competitions that the detail pages choose from pop-up lists, and of a
// nation's three language slots.
//
// Field rows: SETTER(name, record class, reach, get, set, kind, clamp,
// unchanged, undo), the arguments of DEFINE_FIELD_SETTER (field_setter.h).
// Rows by hand: SETTER(name), written out in record_reference_setters.cpp
// from the same machinery, because they change more than their field.
//
// A reference is a table index of the referenced table; an index outside
// the table is none. A club's division fields live in its first team (type
// 0): a club without one answers false. The marked player of a club is a
// person who plays; anyone else counts as none. Choosing a nation's
// language resets that slot's level to 100; a slot beyond the nation's
// list grows it, the slots between holding no language at level 0.
#define RECORD_REFERENCE_SETTER_LIST(SETTER) \
    RECORD_REFERENCE_FIELD_ROWS(SETTER) \
    RECORD_REFERENCE_HAND_WRITTEN_ROWS(SETTER)

#define RECORD_REFERENCE_FIELD_ROWS(SETTER) \
    SETTER(team_last_division, TEAM, &record, holder.get_last_division(), \
        holder.get_last_division_reference().set(value), COMP_REFERENCE, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(club_nation, CLUB, &record, holder.get_nation(), holder.set_nation(value), NATION_REFERENCE, NO_CLAMP, \
        UNCHANGED_TRUE, UNDO_YES) \
    SETTER(club_last_division, CLUB, record.find_team_by_type(0), holder.get_last_division(), \
        holder.get_last_division_reference().set(value), COMP_REFERENCE, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(club_other_division, CLUB, record.find_team_by_type(0), holder.get_other_division(), \
        holder.get_other_division_reference().set(value), COMP_REFERENCE, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(club_continental_cup, CLUB, record.find_team_by_type(0), holder.get_competition(), \
        holder.set_competition(value, holder.stcs), COMP_REFERENCE, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(club_marked_player, CLUB, &record, holder.get_marked_player(), holder.set_marked_player(value), \
        PERSON_REFERENCE, only_players(value), UNCHANGED_TRUE, UNDO_YES) \
    SETTER(nation_continent, NATION, &record, holder.get_continent(), holder.set_continent(value), \
        CONTINENT_REFERENCE, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(nation_region, NATION, &record, holder.get_region(), holder.set_region(value), REGION_REFERENCE, \
        NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(nation_city, NATION, &record, holder.get_capital(), holder.set_capital(value), CITY_REFERENCE, \
        NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(nation_first_language_level, NATION, &record, holder.get_first_language_level(), \
        set_nation_language_level(holder, 0, value), UNSIGNED_8_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(nation_second_language_level, NATION, &record, holder.get_second_language_level(), \
        set_nation_language_level(holder, 1, value), UNSIGNED_8_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(nation_third_language_level, NATION, &record, holder.get_third_language_level(), \
        set_nation_language_level(holder, 2, value), UNSIGNED_8_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(competition_continent, COMP, &record, dynamic_cast<CONTINENT*>(holder.get_continent()), \
        holder.set_continent(value), CONTINENT_REFERENCE, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(competition_nation, COMP, &record, dynamic_cast<NATION*>(holder.get_nation()), holder.set_nation(value), \
        NATION_REFERENCE, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES)

// Team stadium: an unowned stadium gets the team's club as owner. Team and
// club division: the club takes the competition's nation when it has one.
// Club stadium: the stadium of the club's first listed team (none clears
// that team's own stadium); an unowned stadium gets the club as owner.
// Reserve stadium: the first relationship of type 23. Stadium rented: the
// club's stadium's owner becomes none (rented) or the club; no stadium
// answers false. Starting debt: the club's own starting debt; a negative
// amount removes it, any other amount writes or makes it. Nation stadium:
// the nation's first team plays there too. A nation's language: the slot's
// level becomes 100 in the same group, so that undo gives back the old
// share with the old language. A second record or field changed is
// recorded in the same group, so one undo restores both.
#define RECORD_REFERENCE_HAND_WRITTEN_ROWS(SETTER) \
    SETTER(team_stadium) \
    SETTER(team_division) \
    SETTER(club_division) \
    SETTER(club_stadium) \
    SETTER(club_reserve_stadium) \
    SETTER(club_stadium_rented) \
    SETTER(club_starting_debt) \
    SETTER(nation_stadium) \
    SETTER(nation_first_language) \
    SETTER(nation_second_language) \
    SETTER(nation_third_language)

RECORD_REFERENCE_SETTER_LIST(TQ_DECLARE_FIELD_SETTER)
