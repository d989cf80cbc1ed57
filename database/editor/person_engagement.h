#pragma once
#include "database/code/forward.h"

class DATABASE_EDITOR;

// The marks around a change of the person's engagement (his contracts,
// dates of joining, teams, jobs and seats at his club): each records, when
// recording, the engagement as it stands; the operation's group must hold
// both (see setters/person_move_setter_list.h). The recorded values replay
// through set_person_engagement.
void begin_engagement_change(DATABASE_EDITOR& editor, PERSON& person, bool record_undo);
void end_engagement_change(DATABASE_EDITOR& editor, PERSON& person, bool record_undo);

// The person out of every seat of the club: its teams' lists and managers,
// its chairman, marked player, directors and scouts. Nothing without a club.
void leave_every_seat(CLUB* club, PERSON* person);
