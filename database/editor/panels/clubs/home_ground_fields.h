#pragma once

class POPUP_BUTTON;

// The home match day of a team as its pages offer it: 0 "Unknown", then
// the days of the week from Sunday (1) to Saturday (7); the item id is the
// stored day.
void fill_home_match_days(POPUP_BUTTON& popup);
