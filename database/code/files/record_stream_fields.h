#pragma once
#include "tqos/system/stream.h"
#include "tqos/text/string.h"

#include <bit>
#include <cstdint>
#include <vector>

// Stream forms shared by the bodies of the world records and by their
// language entries.

// A 32-bit float travels as its bit pattern, swapped like a 32-bit integer.
inline bool read_float_field(INPUT_STREAM& stream, float& value)
{
    uint32_t bits = 0;
    if (!stream.read_unsigned_long(bits))
        return false;
    value = std::bit_cast<float>(bits);
    return true;
}

inline bool write_float_field(OUTPUT_STREAM& stream, float value)
{
    return stream.write_unsigned_long(std::bit_cast<uint32_t>(value));
}

// An owning list of texts whose count travels as one signed byte: at most
// 127 texts.
using TEXT_FORMS = std::vector<STRING>;
inline constexpr int32_t MAXIMUM_TEXT_FORMS = 127;

// Empties the list, then reads the count byte and that many texts. A
// negative count is refused; a text that fails to read is dropped and
// stops the read. False at the first failed step.
inline bool read_text_forms(INPUT_STREAM& stream, TEXT_FORMS& forms)
{
    forms.clear();
    int8_t count = 0;
    if (!stream.read_byte(count) || count < 0)
        return false;
    for (int32_t i = 0; i < count; ++i) {
        STRING form;
        if (!form.read(stream))
            return false;
        forms.push_back(form);
    }
    return true;
}

// The count byte and the texts; a list longer than the count byte can say
// writes its first 127 texts.
inline bool write_text_forms(OUTPUT_STREAM& stream, const TEXT_FORMS& forms)
{
    const int32_t count = forms.size() > size_t(MAXIMUM_TEXT_FORMS) ? MAXIMUM_TEXT_FORMS : int32_t(forms.size());
    if (!stream.write_byte(uint8_t(count)))
        return false;
    for (int32_t i = 0; i < count; ++i)
        if (!forms[size_t(i)].write(stream))
            return false;
    return true;
}

// Adds a text to a list unless it is full; whether it was added.
inline bool add_text_form(TEXT_FORMS& forms, const STRING& form)
{
    if (forms.size() >= size_t(MAXIMUM_TEXT_FORMS))
        return false;
    forms.push_back(form);
    return true;
}
