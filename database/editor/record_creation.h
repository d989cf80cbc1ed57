#pragma once
#include "database/code/forward.h"

#include <cstdint>

// The year a new history line (a season, a year of a competition's or an
// award's history) holds until one is given: the page shows it empty.
inline constexpr uint16_t FIRST_HISTORY_YEAR = 1900;

class DATABASE_EDITOR;

// New records of the record-type pages and of the detail pages that add
// sub-records. Each creator builds the record with its start values, takes
// the next unique id from the database's counter and stores it through
// the editor's store for its table (appended, the database marked
// modified). Creating a record is not an edit: nothing is recorded for
// undo. Each answers the new record, null when none could be made.

// "New Club" (long and short name), the nation of unique id 765, its full
// finance, and its first team (type 0, no competition) stored after it.
CLUB* create_club(DATABASE_EDITOR& editor);
// A further team for the club, taken from a club made for the purpose
// (which stays in the CLUB table, named after the team, without nation or
// teams, and shares its unique id): type 3 for the second team, 13 for the
// third. Unlike the creations above, one undoable step: an undo takes the
// team and its club away again. Null for no club or a club with 3 teams.
TEAM* add_team_to_club(DATABASE_EDITOR& editor, CLUB* club);
CONTINENT* create_continent(DATABASE_EDITOR& editor);
// "New Stadium" in the city of unique id 100023; no owner or neighbour;
// decay 5, pitch 100 by 70, type 1, state 1.
STADIUM* create_stadium(DATABASE_EDITOR& editor);
// "New City" in the nation of unique id 765; attraction 10.
CITY* create_city(DATABASE_EDITOR& editor);
// "New Weather", every period 0.
WEATHER* create_weather(DATABASE_EDITOR& editor);
COMP* create_competition(DATABASE_EDITOR& editor);
SPONSOR* create_sponsor(DATABASE_EDITOR& editor);
// "New Media Source"; type 1, period 4, scope 6.
MEDIA_SOURCE* create_media_source(DATABASE_EDITOR& editor);
// "New Language" (set as it stands); influence and difficulty 0.
LANGUAGE* create_language(DATABASE_EDITOR& editor);
// A planned change of the club's ground, stored whole as one step: its
// team the club's main team, the type (1 a move, 2 an expansion), the old
// stadium the club's, and the capacity (-1 not set). Null for a club
// without main team.
STADIUM_CHANGE* create_planned_stadium_change(
    DATABASE_EDITOR& editor, const CLUB& club, uint8_t change_type, int32_t capacity);
// A history row for the club's first team: no competition, year 1900,
// every count 0. Null for no club or a club without first team.
STARTING_CLUB_HISTORY* create_starting_club_history(DATABASE_EDITOR& editor, CLUB* club);
// No team, every value 0.
STARTING_CLUB_DEBT* create_starting_club_debt(DATABASE_EDITOR& editor);
// The continent of unique id 3, its own first team, five coefficients of
// 0, reputation 8000, no ranking points.
NATION* create_nation(DATABASE_EDITOR& editor);
// "New Award"; voting 1, type 1, date rule 3; run by, maximum age and the
// reputations 0.
AWARD* create_award(DATABASE_EDITOR& editor);
// "New Injury"; the four kind flags set, 'oo28' 2 (no), common season 1,
// severity 4, goalkeeper and outfield shares -1, minimum 1 day.
INJURY* create_injury(DATABASE_EDITOR& editor);
// The starting records of a person: no person; the dates from the
// database's first header date (an end one year later).
STARTING_INJURY* create_starting_injury(DATABASE_EDITOR& editor);
STARTING_CONFIDENCE* create_starting_confidence(DATABASE_EDITOR& editor);
STARTING_FUTURE_TRANSFER* create_starting_future_transfer(DATABASE_EDITOR& editor);
STARTING_LOAN* create_starting_loan(DATABASE_EDITOR& editor);
STARTING_BAN* create_starting_ban(DATABASE_EDITOR& editor);
STARTING_RETIREMENT* create_starting_retirement(DATABASE_EDITOR& editor);
// History lines of the year 1900 for the person, award or competition.
PLAYING_HISTORY* create_playing_history(DATABASE_EDITOR& editor, PERSON* person);
// These two are undoable steps: an undo takes the new entry out of its
// table again, a redo puts it back.
PERSON_AWARD_HISTORY* create_person_award_history(DATABASE_EDITOR& editor, AWARD* award);
COMP_HISTORY* create_comp_history(DATABASE_EDITOR& editor, COMP* competition);
