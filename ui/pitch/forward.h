#pragma once
// The pitch classes, for headers that only name them.

struct GRASS_RECORD;
struct GRASS_PARAMETERS;
class PITCH_INTERPOLATOR;
class WEAR_INTERPOLATOR;
class TOUCHLINE_INTERPOLATOR;
class PITCH;
class PITCH_WITH_PLAYERS;
class MATCH_NOTIFICATION_PANEL;
class MATCH_SCORE_TIME_PANEL;
