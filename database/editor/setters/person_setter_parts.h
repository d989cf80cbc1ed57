#pragma once
#include "database/code/records/people/actual_non_player.h"
#include "database/code/records/people/official.h"
#include "database/code/records/people/person.h"
#include "database/code/records/people/person_data.h"

#include <cstdint>

// What the person setters reach inside a person, shared by their families.
// Each answers null when the person has no such part, which the setter
// answers with false.

// The places of a non-player's staff attributes in the forty bytes of his
// NON_PLAYING_DATA record, as the coaching page edits them. Byte 38 has no
// name: nothing edits it.
enum NON_PLAYING_DATA_BYTE : int32_t {
    STAFF_ATTACKING,
    STAFF_BUSINESS,
    STAFF_TECHNIQUE,
    STAFF_DIRECTNESS,
    STAFF_DISCIPLINE,
    STAFF_FREE_ROLES,
    STAFF_INTERFERENCE,
    STAFF_MARKING,
    STAFF_OFFSIDE,
    STAFF_PATIENCE,
    STAFF_PRESSING,
    STAFF_RESOURCES,
    STAFF_YOUNGSTERS,
    STAFF_DETERMINATION,
    STAFF_BUYING_PLAYERS,
    STAFF_MIND_GAMES,
    STAFF_SIT_BACK,
    STAFF_USE_PLAYMAKER,
    STAFF_USE_SUBSTITUTES,
    STAFF_DEPTH,
    STAFF_FLAMBOYANCE,
    STAFF_FLEXIBILITY,
    STAFF_HARD_TACKLING,
    STAFF_SQUAD_ROTATION,
    STAFF_TEMPO,
    STAFF_WIDTH,
    STAFF_CCHG,
    STAFF_CHGK,
    STAFF_JUDGING_ABILITY,
    STAFF_JUDGING_POTENTIAL,
    STAFF_MAN_MANAGEMENT,
    STAFF_MOTIVATION,
    STAFF_PHYSIOTHERAPY,
    STAFF_TACTICS,
    STAFF_COACHING_ATTACKING,
    STAFF_COACHING_DEFENDING,
    STAFF_COACHING_FITNESS,
    STAFF_COACHING_MENTAL,
    STAFF_UNEDITED_BYTE,
    STAFF_COACHING_TACTICAL,
};

// The staff record of the person's stored non-player part, asked of the
// person (stored non-players, players who also hold a staff job, the human
// manager; a placeholder member of staff stores none).
inline NON_PLAYING_DATA* staff_data_of_non_player_part(PERSON& person)
{
    const ACTUAL_NON_PLAYER* part = person.as_actual_non_player();
    return part ? part->get_non_playing_data() : nullptr;
}

// The same part found by casting the person.
inline NON_PLAYING_DATA* staff_data_by_cast(PERSON& person)
{
    const ACTUAL_NON_PLAYER* part = dynamic_cast<ACTUAL_NON_PLAYER*>(&person);
    return part ? part->get_non_playing_data() : nullptr;
}

// The PERSON_DATA record of the person's stored-person part.
inline PERSON_DATA* stored_person_data_of(PERSON& person)
{
    const ACTUAL_PERSON* part = person.as_actual_person();
    return part ? part->get_person_data() : nullptr;
}

// The person's stored-person part when it is an official.
inline OFFICIAL* official_of(PERSON& person)
{
    return dynamic_cast<OFFICIAL*>(person.as_actual_person());
}
