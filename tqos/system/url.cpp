/*
 * Normalises text into a web address, escapes values for a query and decides whether an address
 * counts as a web link. The click-through address joins the target with the system, version and
 * application texts, each passed through append_query_value.
 */
#include "tqos/system/url.h"

#include "tqos/platform/utf8.h"
#include "tqos/system/kernel.h"
#include "tqos/system/system_information.h"

#include <string>

// The running kernel's version text and application name; empty before
// the kernel exists (a link opened that early carries neither).
static STRING get_running_version_text()
{
    const KERNEL* kernel = get_kernel();
    return kernel ? kernel->get_version_text() : STRING();
}

static STRING get_running_application_name()
{
    const KERNEL* kernel = get_kernel();
    return kernel ? kernel->get_name() : STRING();
}

URL::URL(const STRING& text) : STRING(text)
{
    // Trimming comes first, or leading blanks would end up between the default scheme and the
    // address.
    trim_left();
    trim_right();
    // A forward search answers the length when nothing is found.
    if (find_char(0, u':') >= get_length()) {
        STRING address(DEFAULT_SCHEME);
        address += *this;
        STRING::operator=(address);
    }
}

URL::~URL() = default;

static bool is_unreserved(uint8_t byte)
{
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9')
        || byte == '-' || byte == '.' || byte == '_' || byte == '~';
}

void append_query_value(STRING& out, const STRING& value)
{
    static const char hexadecimal[] = "0123456789ABCDEF";
    const std::string bytes = utf16_to_utf8(value.view());
    for (const char character : bytes) {
        // A plain char may be signed; the cast keeps bytes above 0x7F from giving a negative table
        // index. "é" is C3 A9 in UTF-8 and becomes "%C3%A9".
        const uint8_t byte = uint8_t(character);
        if (is_unreserved(byte)) {
            out += char16_t(byte);
            continue;
        }
        out += u'%';
        out += char16_t(hexadecimal[byte >> 4]);
        out += char16_t(hexadecimal[byte & 0x0F]);
    }
}

void URL::get_click_through_address(STRING& out) const
{
    const SYSTEM_INFORMATION& system = get_system_information();
    STRING system_text;
    system.get_platform_name(system_text);
    system_text.to_lower();
    STRING version_text;
    system.get_version_text(version_text);
    system_text += version_text;

    STRING address(CLICK_THROUGH_ADDRESS);
    append_query_value(address, *this);
    address += "&os=";
    append_query_value(address, system_text);
    address += "&version=";
    append_query_value(address, get_running_version_text());
    address += "&app=";
    append_query_value(address, get_running_application_name());
    // Written only at the end, so `out` may be this URL itself.
    out = address;
}

// Whether the text starts with `scheme` (lower-case ASCII), ignoring case.
static bool starts_with_scheme(const STRING& text, const char* scheme)
{
    int32_t i = 0;
    for (; scheme[i]; ++i) {
        char16_t unit = text.char_at(i);
        if (unit >= u'A' && unit <= u'Z')
            unit = char16_t(unit - u'A' + u'a');
        if (unit != char16_t(scheme[i]))
            return false;
    }
    return text.get_length() > i;
}

bool URL::is_web_address() const
{
    if (!starts_with_scheme(*this, "http://") && !starts_with_scheme(*this, "https://"))
        return false;
    // The constructor trims only the ends, so a line end inside the text is caught here.
    for (const char16_t unit : view()) {
        if (unit < 0x20 || unit == 0x7F)
            return false;
    }
    return true;
}
