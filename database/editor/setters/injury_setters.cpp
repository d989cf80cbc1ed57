#include "database/editor/setters/injury_setter_list.h"

#include "database/code/records/world/injury.h"
#include "database/editor/field_setter.h"
#include "database/editor/language_names.h"
#include "database/editor/setters/flag_bit_fields.h"

namespace {

// `oo28` as the page sets it: a flag, stored as 1 for yes and 2 for no, the
// two compared as flags (a stored 0 already reads as no). The history keeps
// the old byte itself as a number, and a number passed back by undo is
// written as it is, so a field that held 0 gets its 0 back rather than 2.
struct OO28_KIND {
    using TYPE = uint8_t;
    static constexpr uint8_t YES = 1;
    static constexpr uint8_t NO = 2;
    static TYPE read(const TYPED_VALUE& value)
    {
        if (value.type_id() == TYPED_VALUE::TYPE_BOOL)
            return value.as_bool() ? YES : NO;
        return value.as_unsigned_char();
    }
    static TYPED_VALUE* copy(TYPE value) { return new TYPED_VALUE(int32_t(value)); }
    static bool same(TYPE a, TYPE b) { return (a == YES) == (b == YES); }
};

} // namespace

INJURY_FIELD_ROWS(DEFINE_FIELD_SETTER)

// The injury's name and sentence name in every language, as one list
// (capture_language_names): each reply of the language editor is one step.
DEFINE_LANGUAGE_NAMES_SETTER(injury_language_names, INJURY_LANGUAGE_NAMES)
