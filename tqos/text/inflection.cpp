#include "tqos/text/inflection.h"

#include "tqos/text/string.h"

// FIXME: the rule sets of the languages and their gender information. Until
// they exist the value stands alone: the blocks are dropped, as English
// drops every block it has no rule for.
STRING inflect_word(const STRING&, const STRING& value, const STRING&, int16_t)
{
    return value;
}
