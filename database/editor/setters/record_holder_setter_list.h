#pragma once
#include "database/editor/forward.h"

// The record holders of a nation and of a club: who holds the record for
// appearances and for goals, with his names and count, kept in one
// STARTING_PLAYER_RECORD_INFO among the container's transfer terms
// (record_holder_setters.cpp). The entry is made by the first value that
// is not a default and goes when every field is back at its default.
// There is no comparison: every call is recorded.
//
// Rows: SETTER(name, container class, field).
#define RECORD_HOLDER_SETTER_LIST(SETTER) \
    SETTER(nation_appearances_record_holder, NATION, APPEARANCES_HOLDER) \
    SETTER(nation_appearances_record_first_name, NATION, APPEARANCES_FIRST_NAME) \
    SETTER(nation_appearances_record_second_name, NATION, APPEARANCES_SECOND_NAME) \
    SETTER(nation_appearances_record_count, NATION, APPEARANCES_COUNT) \
    SETTER(nation_goals_record_holder, NATION, GOALS_HOLDER) \
    SETTER(nation_goals_record_first_name, NATION, GOALS_FIRST_NAME) \
    SETTER(nation_goals_record_second_name, NATION, GOALS_SECOND_NAME) \
    SETTER(nation_goals_record_count, NATION, GOALS_COUNT) \
    SETTER(club_appearances_record_holder, CLUB, APPEARANCES_HOLDER) \
    SETTER(club_appearances_record_first_name, CLUB, APPEARANCES_FIRST_NAME) \
    SETTER(club_appearances_record_second_name, CLUB, APPEARANCES_SECOND_NAME) \
    SETTER(club_appearances_record_count, CLUB, APPEARANCES_COUNT) \
    SETTER(club_goals_record_holder, CLUB, GOALS_HOLDER) \
    SETTER(club_goals_record_first_name, CLUB, GOALS_FIRST_NAME) \
    SETTER(club_goals_record_second_name, CLUB, GOALS_SECOND_NAME) \
    SETTER(club_goals_record_count, CLUB, GOALS_COUNT)

RECORD_HOLDER_SETTER_LIST(TQ_DECLARE_FIELD_SETTER)
