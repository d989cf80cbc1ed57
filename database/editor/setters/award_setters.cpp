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

AWARD_FIELD_ROWS(DEFINE_FIELD_SETTER)

// The award's two names in every language at once, as one list
// (capture_language_names): each reply of the language editor is one step.
DEFINE_LANGUAGE_NAMES_SETTER(award_language_names, AWARD_LANGUAGE_NAMES)
