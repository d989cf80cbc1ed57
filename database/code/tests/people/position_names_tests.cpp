#include "database/code/records/people/position_names.h"

#include "database/code/records/people/player_type.h"
#include "database/code/tests/world_record_test_support.h"

#include <gtest/gtest.h>
#include <string>

namespace {

std::u16string position_text(uint16_t mask, const char* style)
{
    STRING out("old text");
    EXPECT_EQ(format_position_name(mask, out, style), 0);
    return text_of(out);
}

TEST(POSITION_NAMES, positions_and_sides_in_every_style)
{
    struct CASE {
        uint16_t mask;
        const char* style;
        const char16_t* text;
    };
    const CASE cases[] = {
        // Defender and midfielder, right and left.
        { 0x0894, "short", u"D/M RL" },
        { 0x0894, "medium", u"Defender/Midfielder Right/Left" },
        { 0x0894, "long", u"Defender/Midfielder (Right/Left)" },
        { 0x0894, nullptr, u"Defender/Midfielder (Right/Left)" },
        { 0x0894, "", u"Defender/Midfielder (Right/Left)" },
        { 0x0894, "alpha", u"CE A" },
        { 0x0894, "long-nosides", u"Defender/Midfielder" },
        // A goalkeeper is shown alone, whatever else is set.
        { 0x0031, "short", u"GK" },
        { 0x0031, "long", u"Goalkeeper" },
        { 0x0031, "medium", u"Goalkeeper" },
        { 0x0031, "alpha", u"A" },
        { 0x0831, "long", u"Goalkeeper (Right)" },
        // Defensive and attacking midfielder: only the attacking role.
        { 0x0028, "long", u"Attacking Midfielder" },
        { 0x0028, "short", u"AM" },
        // With a striker and no plain midfielder neither midfield word, and
        // the striker becomes a forward.
        { 0x0068, "long", u"Forward" },
        // An attacking midfielder who is also a midfielder and a striker.
        { 0x0070, "short", u"AM/F" },
        { 0x0018, "short", u"DM" },
        { 0x0010, "short", u"M" },
        { 0x0040, "long", u"Striker" },
        { 0x00C0, "long", u"Forward (Left)" },
        { 0x0840, "short", u"F R" },
        { 0x1040, "long", u"Forward" },
        { 0x0300, "long", u" (Centre)" },
        { 0x0300, "short", u" C" },
        { 0x0804, "long-nosides", u"Defender" },
        { 0x0804, "long", u"Defender (Right)" },
        { 0x0A86, "short", u"SW/D RLC" },
        { 0x0A86, "medium", u"Sweeper/Defender Right/Left/Centre" },
        { 0x0A86, "alpha", u"BC A" },
        { 0x007E, "alpha", u"BCFG" },
        // Bits 13 to 15 are not read.
        { 0xE004, "short", u"D" },
        { 0x0000, "long", u"" },
        { 0x0000, "short", u"" },
        // Styles are found by a word they contain; "long-nosides" is tried
        // before "long".
        { 0x0804, "very short please", u"D R" },
        { 0x0804, "medium long", u"Defender Right" },
        { 0x0804, "x-long-nosides", u"Defender" },
        // No style: only the first side's letter, after a blank.
        { 0x0884, "nothing", u" A" },
        { 0x0004, "nothing", u"" },
        { 0x0300, "nothing", u" C" },
        { 0x0884, "lowercase", u"" },
        { 0x0884, "database", u"" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.style ? c.style : "(null)");
        SCOPED_TRACE(c.mask);
        EXPECT_EQ(position_text(c.mask, c.style), c.text);
    }
}

class POSITION_NAMES_GENERAL : public WORLD_RECORD_TEST {
protected:
    void SetUp() override
    {
        WORLD_RECORD_TEST::SetUp();
        add_player_type(400, 1, { "defence", "", "the defence" });
        add_player_type(401, 2, { "midfield", "", "the midfield" });
        add_player_type(402, 0, { "attack", "", "the attack" });
    }

    void add_player_type(int32_t id, uint8_t gender, std::initializer_list<const char*> texts)
    {
        PLAYER_TYPE* player_type = new PLAYER_TYPE;
        player_type->set_unique_id(id);
        player_type->set_phrase_gender(gender);
        TEXT_FORMS forms;
        for (const char* text : texts)
            forms.push_back(STRING(text));
        player_type->set_forms(forms);
        database.get_player_type_table()->add_record_in_order(player_type);
    }
};

TEST_F(POSITION_NAMES_GENERAL, names_the_area_in_the_player_types_words)
{
    struct CASE {
        uint16_t mask;
        const char* style;
        const char16_t* text;
        int8_t result;
    };
    const CASE cases[] = {
        { 0x0004, "general", u"defence", 1 },
        { 0x0004, "general 2", u"the defence", 1 },
        // The defender bit wins over the others; nothing else is read.
        { 0x0054, "general", u"defence", 1 },
        { 0x0051, "general", u"midfield", 2 },
        { 0x0040, "general", u"attack", 0 },
        { 0x0840, "general 2", u"the attack", 0 },
        // "general" wins over every other word of the style.
        { 0x0010, "short general", u"midfield", 2 },
        // None of the three area bits: the style's number, no text.
        { 0x0029, "general", u"", 0 },
        { 0x0001, "general 7", u"", 7 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.style);
        SCOPED_TRACE(c.mask);
        STRING out("old text");
        EXPECT_EQ(format_position_name(c.mask, out, c.style), c.result);
        EXPECT_EQ(text_of(out), c.text);
    }
}

using POSITION_NAMES_WITHOUT_TYPES = WORLD_RECORD_TEST;

TEST_F(POSITION_NAMES_WITHOUT_TYPES, a_missing_player_type_reads_player)
{
    STRING out;
    EXPECT_EQ(format_position_name(0x0004, out, "general"), 0);
    EXPECT_EQ(text_of(out), u"player");
}

} // namespace
