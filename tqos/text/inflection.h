#pragma once
#include "tqos/text/forward.h"

#include <cstdint>

// The text that replaces one argument tag: the rendered value with what its
// grammar blocks ("{an}<%club#1>", "<%person#1>{s}") ask for in the current
// language, chosen with the value's grammatical info.
STRING inflect_word(const STRING& before, const STRING& value, const STRING& after, int16_t grammatical_info);
