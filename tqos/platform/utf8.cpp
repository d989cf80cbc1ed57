#include "tqos/platform/utf8.h"

#include <cstdint>
#include <string>

static void append_utf8(std::string& out, uint32_t code_point)
{
    if (code_point < 0x80) {
        out += char(code_point);
    } else if (code_point < 0x800) {
        out += char(0xC0 | (code_point >> 6));
        out += char(0x80 | (code_point & 0x3F));
    } else if (code_point < 0x10000) {
        out += char(0xE0 | (code_point >> 12));
        out += char(0x80 | ((code_point >> 6) & 0x3F));
        out += char(0x80 | (code_point & 0x3F));
    } else {
        out += char(0xF0 | (code_point >> 18));
        out += char(0x80 | ((code_point >> 12) & 0x3F));
        out += char(0x80 | ((code_point >> 6) & 0x3F));
        out += char(0x80 | (code_point & 0x3F));
    }
}

// Surrogates that carry a byte that is not UTF-8 (path_from_native).
static constexpr uint32_t FIRST_CARRIED_BYTE = 0xDC80;
static constexpr uint32_t LAST_CARRIED_BYTE = 0xDCFF;

static bool is_carried_byte(uint32_t unit)
{
    return unit >= FIRST_CARRIED_BYTE && unit <= LAST_CARRIED_BYTE;
}

// The UTF-8 of the text; with `carry_bytes`, a lone surrogate that carries
// a byte becomes that byte. False for an unpaired surrogate written as
// U+FFFD.
static bool to_utf8(std::u16string_view text, bool carry_bytes, std::string& out)
{
    bool exact = true;
    out.clear();
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t unit = text[i];
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < text.size()
            && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            const uint32_t low = text[++i];
            append_utf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
            continue;
        }
        if (carry_bytes && is_carried_byte(unit)) {
            out += char(unit - FIRST_CARRIED_BYTE + 0x80);
            continue;
        }
        if (unit >= 0xD800 && unit < 0xE000) {
            unit = 0xFFFD;
            exact = false;
        }
        append_utf8(out, unit);
    }
    return exact;
}

std::string utf16_to_utf8(std::u16string_view text)
{
    std::string out;
    (void)to_utf8(text, /*carry_bytes=*/false, out);
    return out;
}

std::string text_with_paths_to_native(std::u16string_view text)
{
    std::string out;
    (void)to_utf8(text, /*carry_bytes=*/true, out);
    return out;
}

bool path_to_native(std::u16string_view path, std::string& native)
{
    // Carried bytes that join into UTF-8 would come back as other
    // characters: that text names no entry, since the entry of those bytes
    // is named by the characters.
    if (path.find(u'\0') != std::u16string_view::npos || !to_utf8(path, /*carry_bytes=*/true, native)
        || path_from_native(native) != path) {
        native.clear();
        return false;
    }
    return true;
}

// The UTF-16 of the bytes; with `carry_bytes`, each byte that does not
// read as UTF-8 becomes the surrogate that carries it, else U+FFFD.
static std::u16string from_utf8(std::string_view text, bool carry_bytes)
{
    std::u16string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const uint8_t lead = uint8_t(text[i]);
        uint32_t code_point = 0xFFFD;
        size_t length = 1;
        size_t continuation = 0;
        uint32_t minimum = 0;
        if (lead < 0x80) {
            code_point = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            continuation = 1, code_point = lead & 0x1F, minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            continuation = 2, code_point = lead & 0x0F, minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            continuation = 3, code_point = lead & 0x07, minimum = 0x10000;
        }
        if (continuation > 0) {
            bool well_formed = true;
            for (size_t k = 1; well_formed && k <= continuation; ++k) {
                if (i + k >= text.size() || (uint8_t(text[i + k]) & 0xC0) != 0x80)
                    well_formed = false;
                else
                    code_point = (code_point << 6) | (uint8_t(text[i + k]) & 0x3F);
            }
            if (well_formed && code_point >= minimum && code_point <= 0x10FFFF
                && !(code_point >= 0xD800 && code_point < 0xE000)) {
                length = continuation + 1;
            } else {
                code_point = 0xFFFD;
            }
        }
        if (carry_bytes && code_point == 0xFFFD && length == 1 && lead >= 0x80)
            code_point = FIRST_CARRIED_BYTE + (lead - 0x80);
        if (code_point >= 0x10000) {
            code_point -= 0x10000;
            out += char16_t(0xD800 + (code_point >> 10));
            out += char16_t(0xDC00 + (code_point & 0x3FF));
        } else {
            out += char16_t(code_point);
        }
        i += length;
    }
    return out;
}

std::u16string utf8_to_utf16(std::string_view text)
{
    return from_utf8(text, /*carry_bytes=*/false);
}

std::u16string path_from_native(std::string_view native)
{
    return from_utf8(native, /*carry_bytes=*/true);
}

std::u16string text_with_paths_from_native(std::string_view native) { return path_from_native(native); }
