#include "tqos/text/string_client.h"

#include "tqos/text/string.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Renders "<kind>:<option>" unless told to leave its text alone, and
// remembers the option it was handed.
class RECORDING_CLIENT : public STRING_CLIENT {
public:
    explicit RECORDING_CLIENT(bool renders) : renders(renders) { }

    int8_t render(STRING& out, const char* option) const override
    {
        last_option = option ? option : "(null)";
        if (renders) {
            out = "club:";
            out.append_c_string(option);
        }
        return 3;
    }
    const char* get_kind_name() const override { return "club"; }

    bool renders;
    mutable std::string last_option;
};

}

TEST(STRING_CLIENT, renders_into_a_fresh_text_for_to_string)
{
    const RECORDING_CLIENT client(/*renders=*/true);
    STRING out("previous text");
    STRING& result = STRING_CLIENT::to_string(client, out, "short");
    EXPECT_EQ(&result, &out);
    EXPECT_EQ(out, "club:short");
    EXPECT_EQ(client.last_option, "short");

    // A null option reaches the client as the empty word.
    STRING_CLIENT::to_string(client, out, nullptr);
    EXPECT_EQ(client.last_option, "");
    EXPECT_EQ(out, "club:");
}

TEST(STRING_CLIENT, yields_the_empty_text_when_render_leaves_its_text_untouched)
{
    const RECORDING_CLIENT client(/*renders=*/false);
    STRING out("previous text");
    STRING_CLIENT::to_string(client, out, "long");
    EXPECT_TRUE(out.is_empty());
    EXPECT_STREQ(client.get_kind_name(), "club");
}
