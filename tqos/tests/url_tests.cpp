/*
 * Checks how an address is made from loose text, how a query value is percent-escaped, how the
 * click-through address is put together from both, and which addresses may be opened as web pages.
 * Three of the tests walk a table and name the failing row through SCOPED_TRACE. The remaining one
 * builds its expected text from the running system's version, because that part differs from
 * machine to machine.
 */
#include "tqos/system/url.h"
#include "tqos/system/system_information.h"
#include "tqos/text/string.h"

#include <gtest/gtest.h>

#include <string>

TEST(URL, made_from_a_text)
{
    struct CASE {
        const char16_t* text;
        const char16_t* address;
    };
    const CASE cases[] = {
        { u" \t example.com/page\r\n", u"http://example.com/page" }, // trimmed first
        { u"https://example.com", u"https://example.com" },
        { u"  HTTP://example.com  ", u"HTTP://example.com" },
        { u"example.com:8080/x", u"example.com:8080/x" }, // any colon counts as a scheme
        { u"mailto:someone@example.com", u"mailto:someone@example.com" },
        { u"a b", u"http://a b" },
        { u"", u"http://" },
        { u" \t\r\n ", u"http://" },
    };
    for (const CASE& c : cases) {
        // The row number is the distance from the start of the array, so the loop variable has to
        // stay a reference; a copy would lie outside the array and give no usable number.
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        EXPECT_EQ(URL(STRING(c.text)).to_u16string(), c.address);
    }
}

TEST(URL, query_values_are_escaped)
{
    struct CASE {
        std::u16string value;
        const char16_t* escaped;
    };
    const CASE cases[] = {
        { u"AZaz09-._~", u"AZaz09-._~" },
        { u"a b", u"a%20b" },
        { u"&=?#/:%+;'\"", u"%26%3D%3F%23%2F%3A%25%2B%3B%27%22" },
        { u"\u00E9\u20AC", u"%C3%A9%E2%82%AC" },
        { u"\U0001F600", u"%F0%9F%98%80" },
        { std::u16string(1, char16_t(0xD800)), u"%EF%BF%BD" }, // half a pair is no character
        { u"", u"" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value.size() << " units");
        STRING out("x=");
        // Escaping works on UTF-8 bytes: U+00E9 is the two bytes C3 A9 and so becomes %C3%A9. The
        // "x=" already in the string must survive, which shows that the call appends.
        append_query_value(out, STRING(c.value.data(), int32_t(c.value.size())));
        EXPECT_EQ(out.view(), u"x=" + std::u16string(c.escaped));
    }
}

TEST(URL, click_through_address_carries_the_target_and_the_system)
{
    STRING version_text;
    get_system_information().get_version_text(version_text);
    std::u16string escaped_version;
    // Only blanks are escaped here, so the comparison relies on the version text holding no other
    // character that a query value would escape.
    for (const char16_t unit : version_text.view())
        escaped_version += unit == u' ' ? std::u16string(u"%20") : std::u16string(1, unit);

    // The target's own query and fragment must stay inside the url value:
    // unescaped, "&app=evil" would name the application and "#" would cut
    // the rest of the query off.
    const URL url(STRING(u"example.com/a?b=1&app=evil#top"));
    STRING address;
    url.get_click_through_address(address);
    // The system name is spelled out as linux, so this expectation holds for a Linux build.
    const std::u16string expected_start = std::u16string(URL::CLICK_THROUGH_ADDRESS)
        + u"http%3A%2F%2Fexample.com%2Fa%3Fb%3D1%26app%3Devil%23top&os=linux" + escaped_version + u"&version=";
    const std::u16string text(address.view());
    ASSERT_EQ(text.substr(0, expected_start.size()), expected_start);
    EXPECT_EQ(text.find(u'#'), std::u16string::npos);
    EXPECT_EQ(text.find(u' '), std::u16string::npos);
    const size_t app = text.find(u"&app=");
    ASSERT_NE(app, std::u16string::npos);
    // A second search from just past the first hit shows that one literal "&app=" exists; the
    // target's own copy has become "%26app%3D".
    EXPECT_EQ(text.find(u"&app=", app + 1), std::u16string::npos);

    // The address may be written into the URL it is made from.
    URL same(STRING(u"example.com"));
    // Source and destination are one object here. The call must finish reading "example.com"
    // before it overwrites the text, or the escaped target would be missing from the result.
    same.get_click_through_address(same);
    EXPECT_TRUE(same.view().starts_with(std::u16string(URL::CLICK_THROUGH_ADDRESS) + u"http%3A%2F%2Fexample.com&os="));
}

TEST(URL, only_http_and_https_are_web_addresses)
{
    struct CASE {
        const char16_t* text;
        bool web;
    };
    const CASE cases[] = {
        { u"http://example.com", true },
        { u"HTTPS://example.com/a b", true },
        { u"  https://example.com  ", true }, // trimmed
        { u"www.example.com", true },         // the default scheme goes in front
        { u"http://", false },                // nothing to open
        { u"", false },
        { u"http:/example.com", false },
        { u"httpx://example.com", false },
        { u"file:///etc/passwd", false },
        { u"javascript:alert(1)", false },
        { u"JavaScript:alert(document.cookie)", false },
        { u"data:text/html,<script>alert(1)</script>", false },
        { u"ftp://example.com", false },
        { u"mailto:someone@example.com", false },
        { u"example.com:80", false }, // the colon makes "example.com" the scheme
        { u"http://example.com/a\nb", false },
        { u"http://example.com/a\x7F", false },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        EXPECT_EQ(URL(STRING(c.text)).is_web_address(), c.web);
    }
}
