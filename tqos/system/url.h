#pragma once
#include "tqos/text/string.h"

// A web address, held as its text. Its stream form is the STRING's.
//
// A link either goes straight to its address or through the click-through
// page of the program's web site, which is told the target, the operating
// system, the program's version and the application's name.
class URL : public STRING {
public:
    // Put in front of a text that names no scheme.
    static constexpr const char16_t* DEFAULT_SCHEME = u"http://";
    // The click-through page; the target address follows the final "url=".
    static constexpr const char16_t* CLICK_THROUGH_ADDRESS = u"http://www.corvane.com/clickthru.php?url=";

    URL() = default;
    // The text without leading and trailing blanks, tabs and line ends; when
    // it holds no colon anywhere, the default scheme goes in front ("" and
    // "   " become "http://"). A colon anywhere, even only before a port
    // number, counts as a scheme already given.
    explicit URL(const STRING& text);
    ~URL() override;

    // The click-through page's address with this URL as its target:
    // url=<this address>&os=<platform in lower case><system version
    // text>&version=<program version>&app=<application name>. Every value is
    // escaped (UTF-8, then "%XX" for each byte but letters, digits and
    // "-._~"), so a target's own "&" or "#" cannot add or cut off a part of
    // the query.
    void get_click_through_address(STRING& out) const;

    // An address a browser may be handed: "http://" or "https://" (in any
    // case) followed by something, and no control characters anywhere.
    // Addresses of other schemes (file:, javascript:, data:, mailto: ...)
    // are not web links and are never opened.
    bool is_web_address() const;
};

// Appends `value` to `out` escaped for a URL query (see above).
void append_query_value(STRING& out, const STRING& value);
