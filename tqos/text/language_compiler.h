#pragma once
#include "tqos/system/forward.h"
#include "tqos/text/forward.h"

// The language compiler: turns a language text file ("French.ltf") into the
// compiled language file the program reads ("French.ltc", in the same
// folder; the format is described in system_language.h).
//
// The text file is UTF-16 with a byte-order mark, or 8-bit Latin-1 text.
// Each line is one of:
//
//   LANGNAME: Français             the display name (one of the first 10
//                                  lines, where the program looks for it)
//   # anything                     a comment; empty lines are skipped too
//   GENDER: 2<TAB>le<TAB>la <TAB><blank>
//                                  a word of grammatical class 2 with its
//                                  prefix and suffix forms
//   Stadium<TAB>Stade[<TAB>...]    an English literal, exactly as the code
//                                  holds it, and its translations
//
// In literals, translations and forms "\t", "\n", "\r", "\\" and "\uXXXX"
// (four hexadecimal digits) stand for that character, so that any literal
// can be written, and a file can be kept in plain ASCII. Translations are
// numbered from 1 in file order; the compiled file is written at the
// newest version, with check bytes, and replaces the old one only when it
// was written completely.

// False, with `error` naming the file and the line, when the text file
// cannot be read or holds a line that is none of the above, or when the
// compiled file cannot be written (the old one then stays).
[[nodiscard]] bool compile_language(const FOLDER& folder, const FILE_NAME& name, STRING& error);
