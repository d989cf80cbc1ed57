#pragma once

class DATABASE_RECORD;
class POPUP_BUTTON;
class STADIUM;
class WIDGET;

// A team's home ground as the club and team pages show it.

// The home match day of a team as its pages offer it: 0 "Unknown", then
// the days of the week from Sunday (1) to Saturday (7); the item id is the
// stored day.
void fill_home_match_days(POPUP_BUTTON& popup);

// The rent box: ticked while the stadium belongs to anyone but the club,
// unticked and disabled without a stadium.
bool show_stadium_rented(WIDGET& box, const STADIUM* stadium, const DATABASE_RECORD* club);
