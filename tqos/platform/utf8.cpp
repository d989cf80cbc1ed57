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

std::string utf16_to_utf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t unit = text[i];
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < text.size()
            && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            const uint32_t low = text[++i];
            append_utf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
            continue;
        }
        if (unit >= 0xD800 && unit < 0xE000)
            unit = 0xFFFD;
        append_utf8(out, unit);
    }
    return out;
}

std::u16string utf8_to_utf16(std::string_view text)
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
