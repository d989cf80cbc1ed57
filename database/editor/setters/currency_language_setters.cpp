/*
 * Defines the currency and language setters from their rows; the nation alias must precede the
 * expansion.
 */
#include "database/editor/setters/currency_language_setter_list.h"

#include "database/code/records/world/currency.h"
#include "database/code/records/world/language.h"
#include "database/editor/field_setter.h"

using NATION_TABLE_REFERENCE = RECORD_KIND<DATABASE_RECORD, RECORD_TYPE_NATION>;

CURRENCY_LANGUAGE_FIELD_ROWS(DEFINE_FIELD_SETTER)
