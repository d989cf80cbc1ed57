#pragma once
#include "database/code/forward.h"
#include "tqos/text/forward.h"

#include <cstdint>

class TEAM_BASE;

// The names of teams. A team with its own name or short name shows it;
// otherwise its name is built from its container's name and a suffix its
// type chooses, as argument markup ("<%club#1-short> Reserves") expanded
// with the container. The option words, each tested as "the option
// contains", in this order: "typeonly", "short_abb" / "breadcrumb",
// "short", "nickname_no_the_english_only", "nickname",
// "long_limited_length", "six_letter", and anything else for the long
// form. "notype" (or the main team) gives the container's bare name in
// every form.
//
// Answers the grammatical gender code of the text produced: the team's own
// name's, or its container's name's.
int8_t team_name_text(const TEAM_BASE& team, STRING& out, const char* option);

// One nation writes the lettered teams of its clubs in its own style
// ("Sevilla Atlético B" becomes "Sevilla Atlético\"B\""): the rewrite, for a
// team whose nation is that nation.
inline constexpr int32_t LETTERED_TEAM_STYLE_NATION_ID = 796;
void apply_nation_team_suffixes(const TEAM_BASE& team, STRING& text);
// The rewrite itself, whatever the nation.
void rewrite_lettered_team_suffixes(STRING& text);
