/*
 * Enters the four pitch and match panel classes in the class registry, each through the class info
 * it supplies itself.
 */
#include "ui/pitch/pitch_classes.h"

#include "tqos/properties/class_registry.h"
#include "ui/pitch/match_panels.h"
#include "ui/pitch/pitch.h"
#include "ui/pitch/pitch_with_players.h"

void register_pitch_classes()
{
    PITCH::class_info().register_class();
    PITCH_WITH_PLAYERS::class_info().register_class();
    MATCH_NOTIFICATION_PANEL::class_info().register_class();
    MATCH_SCORE_TIME_PANEL::class_info().register_class();
}
