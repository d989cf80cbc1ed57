#pragma once
#include "database/editor/forward.h"

// The setters of the starting-data records a person's configuration page
// edits: a starting injury, the starting confidence of board and fans, a
// future transfer, a starting loan, a starting ban and a retirement date.
//
// Field rows: SETTER(name, record class, reach, get, set, kind, clamp,
// unchanged, undo), the arguments of DEFINE_FIELD_SETTER (field_setter.h).
//
// Most of these are never compared: every call records a step and writes.
// Nothing is clamped; numbers keep the low bits of their width and dates
// drop the time of day. The ban's end date and the retirement date are
// compared as dates with their time of day (TIMED_DATE_KIND), so the same
// day entered with a time still makes a step.
//
// The two club rows take a CLUB table index and store that club's first
// team; their old value is the stored team's club.
#define STARTING_DATA_SETTER_LIST(SETTER) STARTING_DATA_FIELD_ROWS(SETTER)

#define STARTING_DATA_FIELD_ROWS(SETTER) \
    SETTER(starting_injury_start_date, STARTING_INJURY, &record, holder.start_date, holder.start_date.assign(value), \
        DATE_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(starting_injury_end_date, STARTING_INJURY, &record, holder.end_date, holder.end_date.assign(value), \
        DATE_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(starting_injury_injf_flag, STARTING_INJURY, &record, holder.is_future != 0, \
        holder.is_future = uint8_t(value), FLAG_KIND, NO_CLAMP, UNCHANGED_NOT_TESTED, UNDO_YES) \
    SETTER(starting_injury_injp_flag, STARTING_INJURY, &record, holder.is_permanent != 0, \
        holder.is_permanent = uint8_t(value), FLAG_KIND, NO_CLAMP, UNCHANGED_NOT_TESTED, UNDO_YES) \
    SETTER(starting_injury_injv, STARTING_INJURY, &record, holder.severity, holder.severity = value, SIGNED_8_KIND, \
        NO_CLAMP, UNCHANGED_NOT_TESTED, UNDO_YES) \
    SETTER(starting_injury_injury, STARTING_INJURY, &record, holder.injury.get(), holder.injury.set(value), \
        INJURY_TABLE_REFERENCE, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    /* Confidence. */ \
    SETTER(starting_confidence_board_confidence, STARTING_CONFIDENCE, &record, holder.board_confidence, \
        holder.board_confidence = value, SIGNED_16_KIND, NO_CLAMP, UNCHANGED_NOT_TESTED, UNDO_YES) \
    SETTER(starting_confidence_fan_confidence, STARTING_CONFIDENCE, &record, holder.fan_confidence, \
        holder.fan_confidence = value, SIGNED_16_KIND, NO_CLAMP, UNCHANGED_NOT_TESTED, UNDO_YES) \
    /* Future transfer. */ \
    SETTER(starting_future_transfer_start_date, STARTING_FUTURE_TRANSFER, &record, holder.transfer_date, \
        holder.transfer_date.assign(value), DATE_KIND, NO_CLAMP, UNCHANGED_NOT_TESTED, UNDO_YES) \
    SETTER(starting_future_transfer_end_date, STARTING_FUTURE_TRANSFER, &record, holder.second_date, \
        holder.second_date.assign(value), DATE_KIND, NO_CLAMP, UNCHANGED_NOT_TESTED, UNDO_YES) \
    SETTER(starting_future_transfer_transfer_fee, STARTING_FUTURE_TRANSFER, &record, holder.fee, \
        holder.fee = value, LONG_KIND, NO_CLAMP, UNCHANGED_NOT_TESTED, UNDO_YES) \
    SETTER(starting_future_transfer_trfs, STARTING_FUTURE_TRANSFER, &record, holder.wage, holder.wage = value, \
        LONG_KIND, NO_CLAMP, UNCHANGED_NOT_TESTED, UNDO_YES) \
    SETTER(starting_future_transfer_club, STARTING_FUTURE_TRANSFER, &record, club_of_team(holder.buying_team), \
        holder.buying_team.set(first_team_of(value)), CLUB_REFERENCE, NO_CLAMP, UNCHANGED_NOT_TESTED, UNDO_YES) \
    /* Loan. */ \
    SETTER(starting_loan_start_date, STARTING_LOAN, &record, holder.start_date, holder.start_date.assign(value), \
        DATE_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(starting_loan_end_date, STARTING_LOAN, &record, holder.end_date, holder.end_date.assign(value), \
        DATE_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(starting_loan_locr_flag, STARTING_LOAN, &record, has_flag_bits(holder.recall_option, 0x04), \
        holder.recall_option = with_flag_bits(holder.recall_option, 0x04, value), FLAG_KIND, NO_CLAMP, \
        UNCHANGED_NOT_TESTED, UNDO_YES) \
    SETTER(starting_loan_fee, STARTING_LOAN, &record, holder.loan_fee, holder.loan_fee = value, LONG_KIND, \
        NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(starting_loan_losq, STARTING_LOAN, &record, holder.squad_option, holder.squad_option = value, \
        SIGNED_8_KIND, NO_CLAMP, UNCHANGED_NOT_TESTED, UNDO_YES) \
    SETTER(starting_loan_club, STARTING_LOAN, &record, club_of_team(holder.loan_team), \
        holder.loan_team.set(first_team_of(value)), CLUB_REFERENCE, NO_CLAMP, UNCHANGED_NOT_TESTED, UNDO_YES) \
    /* Ban and retirement. */ \
    SETTER(starting_ban_type, STARTING_BAN, &record, holder.ban_kind, holder.ban_kind = value, SIGNED_8_KIND, \
        NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(starting_ban_end_date, STARTING_BAN, &record, TQ_DATE(holder.date), holder.date.assign(value), \
        TIMED_DATE_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(starting_ban_bnmb, STARTING_BAN, &record, holder.matches, holder.matches = value, SIGNED_8_KIND, \
        NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(starting_retirement_date, STARTING_RETIREMENT, &record, TQ_DATE(holder.date), holder.date.assign(value), \
        TIMED_DATE_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES)

STARTING_DATA_SETTER_LIST(TQ_DECLARE_FIELD_SETTER)
