#pragma once
#include <string>
#include <string_view>

// The one place where the system's UTF-16 text meets the UTF-8 of the
// operating system, SDL, Expat and FreeType. Unpaired surrogates become
// U+FFFD on the way out; malformed UTF-8 becomes U+FFFD on the way in.
std::string utf16_to_utf8(std::u16string_view text);
std::u16string utf8_to_utf16(std::string_view text);

// Paths, names listed in a folder, the command line and the environment:
// a name on this system is any run of bytes, and one that is not UTF-8 (a
// folder named in an older 8-bit encoding) is still that folder. Each byte
// that does not read as UTF-8 rides in the text as a lone low surrogate,
// U+DC80 + (byte - 0x80), and goes back out as the same byte, so that every
// name read comes back as itself and two names stay two. Never for text
// meant as text: a file's contents, a window title.
std::u16string path_from_native(std::string_view native);
// The bytes of the path, into `native`; false when no name on this system
// is the path (`native` then empty): it holds a NUL, an unpaired surrogate
// that carries no byte, or carried bytes that would read back as other
// characters (the bytes of an "é" carried one by one).
[[nodiscard]] bool path_to_native(std::u16string_view path, std::string& native);
// A text that may hold paths, as the bytes to show the user where output
// is bytes (a terminal, a log): carried bytes go out as themselves, as the
// user typed or listed them, and anything else as utf16_to_utf8.
std::string text_with_paths_to_native(std::u16string_view text);
// The same way in: words that may name a path (a failure's reason from the
// file layer) as text, with the bytes of such a path carried as by
// path_from_native, so that the words show the path the user gave.
std::u16string text_with_paths_from_native(std::string_view native);
