#include "database/editor/setters/award_setter_list.h"

#include "database/code/records/competitions/award.h"
#include "database/editor/field_setter.h"
#include "database/editor/language_names.h"

using CONTINENT_TABLE_REFERENCE = RECORD_KIND<DATABASE_RECORD, RECORD_TYPE_CONTINENT>;
using NATION_TABLE_REFERENCE = RECORD_KIND<DATABASE_RECORD, RECORD_TYPE_NATION>;
using COMPETITION_TABLE_REFERENCE = RECORD_KIND<DATABASE_RECORD, RECORD_TYPE_COMP>;

namespace {

// One colour of the award's own set; the third colour and the style byte
// stay.
void set_award_colour(AWARD& award, COLOUR DB_COLOUR_PAIR::*colour, COLOUR value)
{
    DB_COLOUR_PAIR colours = award.get_colours();
    colours.*colour = value;
    award.set_colours(colours);
}

} // namespace

#define AWARD_DEFINE(NAME, ...) DEFINE_FIELD_SETTER(NAME, __VA_ARGS__)
AWARD_FIELD_ROWS(AWARD_DEFINE)
#undef AWARD_DEFINE

// The award's two names in every language at once, as one list
// (capture_language_names): each reply of the language editor is one step.
bool DATABASE_EDITOR::set_award_language_names(DATABASE_RECORD* record, TYPED_VALUE* value, bool record_undo)
{
    return store_language_names(
        *this, &DATABASE_EDITOR::set_award_language_names, record, value, record_undo, AWARD_LANGUAGE_NAMES);
}
