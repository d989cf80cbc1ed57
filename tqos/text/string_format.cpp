// STRING::format and STRING::format_wide.
//
// The formats are written for the design's platform, where long is 32 bits
// and a wide string argument is 16-bit text. Handing them to this C
// library's printf would read a 64-bit long for "%ld" and a 32-bit wchar_t
// string for "%ls", so the format is walked here: literal text is copied,
// each string or character conversion is done here, and each numeric
// conversion is handed to snprintf one at a time with the argument read at
// the design's width. Output stops at 1023 characters plus the terminator;
// nothing is ever written past the buffer.
#include "tqos/text/string.h"

#include <cstdio>
#include <cstring>

namespace {
constexpr int32_t FORMAT_BUFFER_SIZE = 1024;
// Widths and precisions above this cannot change what fits the buffer.
constexpr int32_t LARGEST_FIELD = FORMAT_BUFFER_SIZE * 4;

// Collects the output units for one format call. The array is neither cleared nor terminated, so
// only the first get_length() units may be read.
class FORMAT_OUTPUT {
public:
    void put(char16_t unit)
    {
        // Once the buffer is full, further units are dropped silently while the walk over the
        // format goes on.
        if (length < FORMAT_BUFFER_SIZE - 1)
            units[length++] = unit;
    }
    void put_bytes(const char* bytes, int32_t n)
    {
        // Going through uint8_t keeps a high byte from being sign-extended: 0xE9 becomes the unit
        // 0x00E9, not 0xFFE9.
        for (int32_t i = 0; i < n; ++i)
            put(char16_t(uint8_t(bytes[i])));
    }
    void pad(int32_t n)
    {
        // The second test ends the loop as soon as the buffer is full, so a huge width costs no
        // idle rounds. A zero or negative n adds nothing.
        for (int32_t i = 0; i < n && length < FORMAT_BUFFER_SIZE - 1; ++i)
            put(u' ');
    }
    const char16_t* get_units() const { return units; }
    int32_t get_length() const { return length; }

private:
    char16_t units[FORMAT_BUFFER_SIZE];
    int32_t length = 0;
};

enum class LENGTH_MODIFIER { NONE, CHAR, SHORT, LONG, LONG_LONG, LONG_DOUBLE, INTMAX, SIZE, PTRDIFF, WIDE };

// One parsed conversion. For width and precision, -1 means "not given", which must stay distinct
// from 0: a precision of 0 cuts a text to nothing, -1 leaves it uncut.
struct CONVERSION {
    // Zero-filled, and the parser stores at most seven flags, so this can be used directly as a
    // terminated string.
    char flags[8] = {};
    int32_t flag_count = 0;
    bool left_justified = false;
    int32_t width = -1;
    int32_t precision = -1;
    LENGTH_MODIFIER modifier = LENGTH_MODIFIER::NONE;
};

// Which text width a string or character conversion takes.
enum class TEXT_WIDTH { NARROW, WIDE };

template <typename UNIT>
bool is_digit(UNIT unit)
{
    return unit >= UNIT('0') && unit <= UNIT('9');
}

// Reads decimal digits at i and leaves i on the first non-digit. With no digits it answers 0,
// which is how "%.f" gets precision 0.
template <typename UNIT>
int32_t read_number(const UNIT* format, int32_t& i)
{
    int32_t value = 0;
    while (is_digit(format[i])) {
        // Digits stop counting once the value reaches the limit, but are still skipped. "99999"
        // grows to 9999, ignores the last 9 and is answered as 4096, so no digit run can overflow
        // the integer.
        if (value < LARGEST_FIELD)
            value = value * 10 + int32_t(format[i] - UNIT('0'));
        ++i;
    }
    return value > LARGEST_FIELD ? LARGEST_FIELD : value;
}

template <typename UNIT>
bool is_flag(UNIT unit)
{
    return unit == UNIT('-') || unit == UNIT('+') || unit == UNIT(' ') || unit == UNIT('#') || unit == UNIT('0');
}

// The conversion written out for snprintf, with the resolved width and
// precision and the given length letters.
void build_conversion_text(char* conversion_text, size_t size, const CONVERSION& conversion, const char* length,
    char letter)
{
    // A part that was not given stays empty and disappears from the conversion. Flag "-", width 8,
    // precision 3, length "ll" and letter 'd' give "%-8.3lld".
    char width[16] = "";
    char precision[16] = "";
    if (conversion.width >= 0)
        snprintf(width, sizeof width, "%d", int(conversion.width));
    if (conversion.precision >= 0)
        snprintf(precision, sizeof precision, ".%d", int(conversion.precision));
    snprintf(conversion_text, size, "%%%s%s%s%s%c", conversion.flags, width, precision, length, letter);
}

// Formats one numeric value through snprintf. The length letters must match VALUE exactly, because
// the compiler's check of the format is switched off around the call.
template <typename VALUE>
void put_formatted(FORMAT_OUTPUT& out, const CONVERSION& conversion, const char* length, char letter, VALUE value)
{
    char conversion_text[64];
    build_conversion_text(conversion_text, sizeof conversion_text, conversion, length, letter);
    char text[FORMAT_BUFFER_SIZE + 8];
    // snprintf cuts at the buffer and answers the full length, or a
    // negative number when the field is beyond its range.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    const int written = snprintf(text, sizeof text, conversion_text, value);
#pragma GCC diagnostic pop
    // Zero is a valid result too: "%.0d" with the value 0 produces no characters.
    if (written <= 0)
        return;
    // When the field was cut, the last element of text holds the terminator, so one less than its
    // size is kept. That is still more than the output can take.
    const int32_t kept = written < int(sizeof text) ? int32_t(written) : int32_t(sizeof text) - 1;
    out.put_bytes(text, kept);
}

// Writes the leading half of the padding; put_trailing_padding is its counterpart. Callers call
// both around the text and at most one acts: "abc" under "%5s" gets two spaces before it, under
// "%-5s" two after it.
void put_padded(FORMAT_OUTPUT& out, const CONVERSION& conversion, int32_t length)
{
    if (conversion.width > length && !conversion.left_justified)
        out.pad(conversion.width - length);
}

void put_trailing_padding(FORMAT_OUTPUT& out, const CONVERSION& conversion, int32_t length)
{
    if (conversion.width > length && conversion.left_justified)
        out.pad(conversion.width - length);
}

template <typename TEXT_UNIT>
void put_text(FORMAT_OUTPUT& out, const CONVERSION& conversion, const TEXT_UNIT* text)
{
    static const char null_text[] = "(null)";
    int32_t length = 0;
    // Without a precision, measuring stops at 1024 units, already more than the output can hold.
    const int32_t limit = conversion.precision >= 0 ? conversion.precision : FORMAT_BUFFER_SIZE;
    if (!text) {
        length = int32_t(strlen(null_text));
        // The precision cuts the placeholder like any other text: a null under "%.3s" prints
        // "(nu".
        length = length < limit ? length : limit;
        put_padded(out, conversion, length);
        out.put_bytes(null_text, length);
        put_trailing_padding(out, conversion, length);
        return;
    }
    // The limit is tested before the unit is read, so a text with a precision needs no terminator
    // within that many units.
    while (length < limit && text[length])
        ++length;
    put_padded(out, conversion, length);
    // Each source unit becomes one output unit. Bytes are widened as unsigned and not decoded, so
    // a multi-byte sequence stays several units.
    for (int32_t i = 0; i < length; ++i)
        out.put(char16_t(std::make_unsigned_t<TEXT_UNIT>(text[i])));
    put_trailing_padding(out, conversion, length);
}

// Takes the argument list by reference so that the caller's position moves on with each value
// read; the next conversion depends on that.
void put_signed(FORMAT_OUTPUT& out, const CONVERSION& conversion, char letter, va_list& arguments)
{
    // The modifier decides only how the argument is read. Every value is then widened to long
    // long, so a single "ll" conversion serves all sizes.
    long long value = 0;
    switch (conversion.modifier) {
    // Small types arrive promoted to int and are narrowed again here: 300 under "%hhd" prints 44.
    case LENGTH_MODIFIER::CHAR: value = static_cast<signed char>(va_arg(arguments, int)); break;
    case LENGTH_MODIFIER::SHORT: value = static_cast<short>(va_arg(arguments, int)); break;
    case LENGTH_MODIFIER::LONG_LONG: value = va_arg(arguments, long long); break;
    case LENGTH_MODIFIER::INTMAX: value = static_cast<long long>(va_arg(arguments, intmax_t)); break;
    case LENGTH_MODIFIER::SIZE: value = static_cast<long long>(va_arg(arguments, size_t)); break;
    case LENGTH_MODIFIER::PTRDIFF: value = static_cast<long long>(va_arg(arguments, ptrdiff_t)); break;
    default: value = va_arg(arguments, int32_t); break; // plain, and the design's 32-bit long
    }
    put_formatted(out, conversion, "ll", letter, value);
}

// Counterpart of put_signed that widens without sign: -1 passed to "%x" is read as 32 bits and
// prints ffffffff, not sixteen digits.
void put_unsigned(FORMAT_OUTPUT& out, const CONVERSION& conversion, char letter, va_list& arguments)
{
    unsigned long long value = 0;
    switch (conversion.modifier) {
    case LENGTH_MODIFIER::CHAR: value = static_cast<unsigned char>(va_arg(arguments, unsigned)); break;
    case LENGTH_MODIFIER::SHORT: value = static_cast<unsigned short>(va_arg(arguments, unsigned)); break;
    case LENGTH_MODIFIER::LONG_LONG: value = va_arg(arguments, unsigned long long); break;
    case LENGTH_MODIFIER::INTMAX: value = static_cast<unsigned long long>(va_arg(arguments, uintmax_t)); break;
    case LENGTH_MODIFIER::SIZE: value = va_arg(arguments, size_t); break;
    case LENGTH_MODIFIER::PTRDIFF: value = static_cast<unsigned long long>(va_arg(arguments, ptrdiff_t)); break;
    default: value = va_arg(arguments, uint32_t); break;
    }
    put_formatted(out, conversion, "ll", letter, value);
}

// Walks the format once, consuming arguments strictly in the order the conversions name them. Each
// branch must read exactly the type the caller passed, or all later arguments are misread. A null
// format produces no output and reads no arguments.
template <typename UNIT>
void format_into(FORMAT_OUTPUT& out, const UNIT* format, TEXT_WIDTH default_width, va_list& arguments)
{
    if (!format)
        return;
    const TEXT_WIDTH other_width = default_width == TEXT_WIDTH::WIDE ? TEXT_WIDTH::NARROW : TEXT_WIDTH::WIDE;
    int32_t i = 0;
    while (format[i]) {
        if (format[i] != UNIT('%')) {
            out.put(char16_t(std::make_unsigned_t<UNIT>(format[i])));
            ++i;
            continue;
        }
        // The position of the percent sign is kept so that an unfinished or unknown conversion can
        // be copied out as written.
        const int32_t start = i++;
        CONVERSION conversion;
        while (is_flag(format[i])) {
            if (format[i] == UNIT('-'))
                conversion.left_justified = true;
            // Flags past the seventh are not stored for snprintf, though a '-' among them has
            // already set left_justified for text conversions.
            if (conversion.flag_count < int32_t(sizeof conversion.flags) - 1)
                conversion.flags[conversion.flag_count++] = char(format[i]);
            ++i;
        }
        if (format[i] == UNIT('*')) {
            ++i;
            const int width = va_arg(arguments, int);
            // A negative width argument means left-justify with its magnitude: "%*d" given -6 acts
            // like "%-6d". The flag goes in both places because numbers use the flag text and
            // strings use left_justified.
            if (width < 0) {
                conversion.left_justified = true;
                if (conversion.flag_count < int32_t(sizeof conversion.flags) - 1)
                    conversion.flags[conversion.flag_count++] = '-';
            }
            // Negated as long long, since the magnitude of the smallest int does not fit an int.
            const long long magnitude = width < 0 ? -static_cast<long long>(width) : width;
            conversion.width = int32_t(magnitude > LARGEST_FIELD ? LARGEST_FIELD : magnitude);
        } else if (is_digit(format[i])) {
            conversion.width = read_number(format, i);
        }
        if (format[i] == UNIT('.')) {
            ++i;
            if (format[i] == UNIT('*')) {
                ++i;
                const int precision = va_arg(arguments, int);
                // A negative precision argument counts as none given.
                conversion.precision = precision < 0 ? -1 : (precision > LARGEST_FIELD ? LARGEST_FIELD : precision);
            } else {
                conversion.precision = read_number(format, i);
            }
        }
        switch (format[i]) {
        case UNIT('h'):
            ++i;
            conversion.modifier = LENGTH_MODIFIER::SHORT;
            if (format[i] == UNIT('h')) {
                ++i;
                conversion.modifier = LENGTH_MODIFIER::CHAR;
            }
            break;
        case UNIT('l'):
            ++i;
            conversion.modifier = LENGTH_MODIFIER::LONG;
            if (format[i] == UNIT('l')) {
                ++i;
                conversion.modifier = LENGTH_MODIFIER::LONG_LONG;
            }
            break;
        case UNIT('q'): ++i; conversion.modifier = LENGTH_MODIFIER::LONG_LONG; break;
        case UNIT('L'): ++i; conversion.modifier = LENGTH_MODIFIER::LONG_DOUBLE; break;
        case UNIT('j'): ++i; conversion.modifier = LENGTH_MODIFIER::INTMAX; break;
        case UNIT('z'): ++i; conversion.modifier = LENGTH_MODIFIER::SIZE; break;
        case UNIT('t'): ++i; conversion.modifier = LENGTH_MODIFIER::PTRDIFF; break;
        case UNIT('w'): ++i; conversion.modifier = LENGTH_MODIFIER::WIDE; break;
        // "I64" reads 64 bits. "I32" leaves the modifier at NONE, which already reads 32. A lone
        // 'I' is not skipped, so it becomes the conversion letter and ends in the default case
        // below. The tests short-circuit, so the lookahead never passes the terminator.
        case UNIT('I'):
            if (format[i + 1] == UNIT('6') && format[i + 2] == UNIT('4')) {
                i += 3;
                conversion.modifier = LENGTH_MODIFIER::LONG_LONG;
            } else if (format[i + 1] == UNIT('3') && format[i + 2] == UNIT('2')) {
                i += 3;
            }
            break;
        default: break;
        }

        const UNIT letter = format[i];
        // Must leave the loop here: i stands on the terminator, and stepping over it would read
        // past the format. "abc%-5" prints in full as "abc%-5".
        if (letter == 0) {
            // A format that ends inside a conversion: show what was there.
            for (int32_t k = start; k < i; ++k)
                out.put(char16_t(std::make_unsigned_t<UNIT>(format[k])));
            break;
        }
        ++i;
        // "%hs" takes bytes and "%ls" or "%ws" takes 16-bit text in either kind of format; without
        // one of these modifiers the default width applies.
        const bool explicit_narrow = conversion.modifier == LENGTH_MODIFIER::SHORT;
        const bool explicit_wide = conversion.modifier == LENGTH_MODIFIER::LONG || conversion.modifier == LENGTH_MODIFIER::WIDE;
        TEXT_WIDTH text_width = explicit_narrow ? TEXT_WIDTH::NARROW : explicit_wide ? TEXT_WIDTH::WIDE : default_width;
        switch (letter) {
        case UNIT('%'): out.put(u'%'); break;
        case UNIT('d'):
        case UNIT('i'): put_signed(out, conversion, char(letter), arguments); break;
        case UNIT('u'):
        case UNIT('o'):
        case UNIT('x'):
        case UNIT('X'): put_unsigned(out, conversion, char(letter), arguments); break;
        case UNIT('f'):
        case UNIT('F'):
        case UNIT('e'):
        case UNIT('E'):
        case UNIT('g'):
        case UNIT('G'):
        case UNIT('a'):
        case UNIT('A'):
            // A float argument is promoted to double, so these two widths cover all the
            // floating-point conversions.
            if (conversion.modifier == LENGTH_MODIFIER::LONG_DOUBLE)
                put_formatted(out, conversion, "L", char(letter), va_arg(arguments, long double));
            else
                put_formatted(out, conversion, "", char(letter), va_arg(arguments, double));
            break;
        // Capital 'C' and 'S' take the opposite width of the format unless a modifier says
        // otherwise: 16-bit text in a narrow format, bytes in a wide one.
        case UNIT('C'):
            if (!explicit_narrow && !explicit_wide)
                text_width = other_width;
            [[fallthrough]];
        case UNIT('c'): {
            const int value = va_arg(arguments, int);
            // A narrow character keeps only its low byte, so a negative char such as -23 becomes
            // 0x00E9.
            const char16_t unit = text_width == TEXT_WIDTH::NARROW ? char16_t(uint8_t(value)) : char16_t(value);
            put_padded(out, conversion, 1);
            out.put(unit);
            put_trailing_padding(out, conversion, 1);
            break;
        }
        case UNIT('S'):
            if (!explicit_narrow && !explicit_wide)
                text_width = other_width;
            [[fallthrough]];
        case UNIT('s'):
            if (text_width == TEXT_WIDTH::NARROW)
                put_text(out, conversion, va_arg(arguments, const char*));
            else
                put_text(out, conversion, va_arg(arguments, const char16_t*));
            break;
        case UNIT('p'): put_formatted(out, conversion, "", 'p', va_arg(arguments, void*)); break;
        case UNIT('n'): (void)va_arg(arguments, void*); break; // never stores through a pointer
        // An unknown letter is copied out with its whole conversion, so "%5y" prints "%5y". No
        // value is read for it, but arguments taken by '*' are already consumed.
        default:
            for (int32_t k = start; k < i; ++k)
                out.put(char16_t(std::make_unsigned_t<UNIT>(format[k])));
            break;
        }
    }
}
}

// The result is built in a local buffer and assigned last, so an argument may point into this
// string's own text.
STRING& STRING::vformat(const char* format, va_list arguments)
{
    FORMAT_OUTPUT out;
    va_list copy;
    // Works on a copy, so the caller's list keeps its position. The copy is also a true local
    // va_list: where that type is an array, the parameter has decayed to a pointer and could not
    // bind to the reference format_into takes.
    va_copy(copy, arguments);
    format_into(out, format, TEXT_WIDTH::NARROW, copy);
    va_end(copy);
    assign(out.get_units(), out.get_length());
    return *this;
}

// Same steps as vformat, but a plain "%s" or "%c" takes 16-bit text and "%S" or "%C" takes bytes.
STRING& STRING::vformat_wide(const char16_t* format, va_list arguments)
{
    FORMAT_OUTPUT out;
    va_list copy;
    va_copy(copy, arguments);
    format_into(out, format, TEXT_WIDTH::WIDE, copy);
    va_end(copy);
    assign(out.get_units(), out.get_length());
    return *this;
}

// The arguments are unchecked: a "%ld" here needs a 32-bit value, and a 64-bit one needs "%lld" or
// "%I64d".
STRING& STRING::format(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    vformat(format, arguments);
    va_end(arguments);
    return *this;
}

// Wide counterpart of format; a byte string passed to it needs "%hs" or "%S".
STRING& STRING::format_wide(const char16_t* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    vformat_wide(format, arguments);
    va_end(arguments);
    return *this;
}
