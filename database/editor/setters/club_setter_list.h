/*
 * Keeps a club's editable fields as one table of rows, to which a caller applies a macro of its
 * own, so declarations and definitions come from the same names. In a field row the reach
 * expression gives the object that get and set then use as holder: the club, its finance or its
 * main team. Many bytes are stored unsigned but read signed, so a stored 255 reads as -1, and
 * writing -1 stores 255 again. The founding year goes the other way, from signed storage to an
 * unsigned value. Morale and two other fields also carry limits: a morale of 25 becomes 20.
 */
#pragma once
#include "database/editor/forward.h"

// The setters of a club (CLUB, record type 3). The last position and the
// byte kept with the competition live on the club's main team (type 0) but
// are kept under the club, so that undo finds the club and looks its main
// team up again.
//
// Rows: SETTER(name, FIELD, record class, reach, get, set, kind, clamp,
// unchanged, undo) expands through DEFINE_FIELD_SETTER; SETTER(name,
// BY_HAND) is a setter with other effects, written in club_setters.cpp.
#define CLUB_SETTER_LIST(SETTER) \
    SETTER(club_name, FIELD, CLUB, &record, holder.name, holder.name = value, STRING_KIND, NO_CLAMP, \
        UNCHANGED_TRUE, UNDO_YES) \
    SETTER(club_short_name, FIELD, CLUB, &record, holder.short_name, holder.short_name = value, STRING_KIND, \
        NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(club_six_letter_name, FIELD, CLUB, &record, holder.six_letter_name, holder.six_letter_name = value, \
        STRING_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(club_nickname, FIELD, CLUB, &record, holder.nickname, holder.nickname = value, STRING_KIND, NO_CLAMP, \
        UNCHANGED_TRUE, UNDO_YES) \
    SETTER(club_second_nickname, FIELD, CLUB, &record, holder.second_nickname, holder.second_nickname = value, \
        STRING_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(club_cash, FIELD, CLUB, record.get_finance(), holder.get_balance(), holder.set_balance(value), \
        LONG_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(club_keep_given_balance, BY_HAND) \
    SETTER(club_has_benefactor, FIELD, CLUB, record.get_finance(), holder.has_benefactor != 0, \
        holder.has_benefactor = uint8_t(value ? 1 : 0), FLAG_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(club_professional_status, FIELD, CLUB, &record, int8_t(holder.professional_status), \
        holder.professional_status = uint8_t(value), SIGNED_8_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(club_plc, FIELD, CLUB, &record, (holder.flags & CLUB::FLAG_PUBLIC_LIMITED_COMPANY) != 0, \
        holder.flags = club_flags_with_plc(holder.flags, value), FLAG_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(club_last_position, FIELD, CLUB, record.find_team_by_type(TEAM_TYPE_MAIN), \
        int8_t(holder.last_position), holder.last_position = uint8_t(value), SIGNED_8_KIND, NO_CLAMP, \
        UNCHANGED_TRUE, UNDO_YES) \
    SETTER(club_stcs, FIELD, CLUB, record.find_team_by_type(TEAM_TYPE_MAIN), int8_t(holder.stcs), \
        holder.set_competition(holder.get_competition(), uint8_t(value)), SIGNED_8_KIND, NO_CLAMP, \
        UNCHANGED_TRUE, UNDO_YES) \
    SETTER(club_training_facilities, FIELD, CLUB, &record, int8_t(holder.training_facilities), \
        holder.training_facilities = uint8_t(value), SIGNED_8_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(club_youth_academy, FIELD, CLUB, &record, int8_t(holder.youth_academy), \
        holder.youth_academy = uint8_t(value), SIGNED_8_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(club_youth_setup, FIELD, CLUB, &record, int8_t(holder.youth_setup), \
        holder.youth_setup = uint8_t(value), SIGNED_8_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(club_reputation, BY_HAND) \
    SETTER(club_language_names, BY_HAND) \
    SETTER(club_morale, FIELD, CLUB, &record, int8_t(holder.morale), holder.morale = uint8_t(value), \
        SIGNED_8_KIND, CLAMP_TO(0, 20), UNCHANGED_TRUE, UNDO_YES) \
    SETTER(club_year_founded, FIELD, CLUB, &record, uint16_t(holder.year_founded), \
        holder.year_founded = int16_t(value), UNSIGNED_16_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(club_hfpc_percentage, FIELD, CLUB, &record, int8_t(holder.hfpc_percentage), \
        holder.hfpc_percentage = uint8_t(value), SIGNED_8_KIND, CLAMP_TO(0, 100), UNCHANGED_TRUE, UNDO_YES) \
    SETTER(club_tefo_rating, FIELD, CLUB, &record, int8_t(holder.tefo_rating), \
        holder.tefo_rating = uint8_t(value), SIGNED_8_KIND, CLAMP_TO(0, 20), UNCHANGED_TRUE, UNDO_YES)

// Declares a setter for each row, the BY_HAND ones included, so a new row of that kind also needs
// a body written for it. The macro applied has to accept both row shapes, two arguments for
// BY_HAND and ten for FIELD. Commas inside parentheses, as in CLAMP_TO(0, 20), stay within one
// argument; a bare comma would shift the arguments after it. Rows other than the last end in a
// backslash, so a note between them must use the block form: a line comment would swallow the rows
// that follow.
CLUB_SETTER_LIST(TQ_DECLARE_FIELD_SETTER)
