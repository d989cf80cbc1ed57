#pragma once
#include "database/editor/forward.h"

// The setters of a currency (the currency detail page) and of a language
// (the language detail page).
//
// Field rows: SETTER(name, record class, reach, get, set, kind, clamp,
// unchanged, undo), the arguments of DEFINE_FIELD_SETTER (field_setter.h).
//
// An exchange rate is rounded to single precision before it is compared,
// recorded and stored, so an entry that differs from the stored rate only
// beyond single precision changes nothing.
#define CURRENCY_LANGUAGE_SETTER_LIST(SETTER) CURRENCY_LANGUAGE_FIELD_ROWS(SETTER)

#define CURRENCY_LANGUAGE_FIELD_ROWS(SETTER) \
    SETTER(currency_name, CURRENCY_RECORD, &record, holder.get_name(), holder.set_name(value), STRING_KIND, \
        NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(currency_short_name, CURRENCY_RECORD, &record, holder.get_short_name(), holder.set_short_name(value), \
        STRING_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(currency_three_letter_code, CURRENCY_RECORD, &record, holder.get_three_letter_code(), \
        holder.set_three_letter_code(value), STRING_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(currency_symbol, CURRENCY_RECORD, &record, holder.get_symbol(), holder.set_symbol(value), STRING_KIND, \
        NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(currency_exchange_rate, CURRENCY_RECORD, &record, double(holder.get_exchange_rate()), \
        holder.set_exchange_rate(float(value)), REAL_KIND, double(float(value)), UNCHANGED_TRUE, UNDO_YES) \
    SETTER(currency_second_exchange_rate, CURRENCY_RECORD, &record, double(holder.get_second_exchange_rate()), \
        holder.set_second_exchange_rate(float(value)), REAL_KIND, double(float(value)), UNCHANGED_TRUE, UNDO_YES) \
    SETTER(currency_third_exchange_rate, CURRENCY_RECORD, &record, double(holder.get_third_exchange_rate()), \
        holder.set_third_exchange_rate(float(value)), REAL_KIND, double(float(value)), UNCHANGED_TRUE, UNDO_YES) \
    /* Languages. */ \
    SETTER(language_influence, LANGUAGE, &record, holder.get_influence(), holder.set_influence(value), \
        SIGNED_8_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(language_difficulty, LANGUAGE, &record, holder.get_difficulty(), holder.set_difficulty(value), \
        SIGNED_8_KIND, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES) \
    SETTER(language_nation, LANGUAGE, &record, holder.get_nation(), holder.set_nation(value), \
        NATION_TABLE_REFERENCE, NO_CLAMP, UNCHANGED_TRUE, UNDO_YES)

CURRENCY_LANGUAGE_SETTER_LIST(TQ_DECLARE_FIELD_SETTER)
