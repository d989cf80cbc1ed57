#pragma once
#include <string>
#include <string_view>

// The one place where the system's UTF-16 text meets the UTF-8 of the
// operating system, SDL, Expat and FreeType. Unpaired surrogates become
// U+FFFD on the way out; malformed UTF-8 becomes U+FFFD on the way in.
std::string utf16_to_utf8(std::u16string_view text);
std::u16string utf8_to_utf16(std::string_view text);
