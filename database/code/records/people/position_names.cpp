/*
 * Turns a position mask into text in the style that an option string names. format_position_name
 * empties the output and picks the style; the general style then takes its words from the player
 * types, while the others go through a POSITION_NAME_WRITER. write_positions sends position words
 * straight to the output, write_sides collects side words in a separate text, and finish puts the
 * two together, so it has to come last and run once.
 */
#include "database/code/records/people/position_names.h"

#include "database/code/records/people/player_type.h"
#include "tqos/text/string.h"

#include <cstring>

namespace {

enum class POSITION_STYLE : uint8_t { SHORT, MEDIUM, ALPHA, LONG, LONG_WITHOUT_SIDES, NONE };

// The words of one position or side in each style. The short words carry a
// translator comment naming what the letters stand for.
struct POSITION_WORDS {
    const char* short_word;
    const char* long_word;
    // Added without translation, so the sort order is the same in each language. The letters rise
    // from goalkeeper to striker; sides reuse A to C and are told apart by the space before them.
    const char* alpha_letter;
};

constexpr POSITION_WORDS GOALKEEPER_WORDS = { "GK<(goalkeeper)>", "Goalkeeper", "A" };
constexpr POSITION_WORDS SWEEPER_WORDS = { "SW<(sweeper)>", "Sweeper", "B" };
constexpr POSITION_WORDS DEFENDER_WORDS = { "D<(defender)>", "Defender", "C" };
constexpr POSITION_WORDS DEFENSIVE_MIDFIELDER_WORDS = { "DM<(defensive midfielder)>", "Defensive Midfielder", "D" };
constexpr POSITION_WORDS MIDFIELDER_WORDS = { "M<(midfielder)>", "Midfielder", "E" };
constexpr POSITION_WORDS ATTACKING_MIDFIELDER_WORDS = { "AM<(attacking midfielder)>", "Attacking Midfielder", "F" };
constexpr POSITION_WORDS FORWARD_WORDS = { "F<(forward)>", "Forward", "G" };
constexpr POSITION_WORDS STRIKER_WORDS = { "S<(striker)>", "Striker", "H" };
constexpr POSITION_WORDS RIGHT_WORDS = { "R<(right)>", "Right", "A" };
constexpr POSITION_WORDS LEFT_WORDS = { "L<(left)>", "Left", "B" };
constexpr POSITION_WORDS CENTRE_WORDS = { "C<(centre)>", "Centre", "C" };

constexpr uint16_t GOALKEEPER_BIT = 0x0001;
constexpr uint16_t SWEEPER_BIT = 0x0002;
constexpr uint16_t DEFENDER_BIT = 0x0004;
constexpr uint16_t DEFENSIVE_MIDFIELDER_BIT = 0x0008;
constexpr uint16_t MIDFIELDER_BIT = 0x0010;
constexpr uint16_t ATTACKING_MIDFIELDER_BIT = 0x0020;
constexpr uint16_t STRIKER_BIT = 0x0040;
constexpr uint16_t LEFT_BIT = 0x0080;
// Three bits share one word: whichever of them are set, the side is named once.
constexpr uint16_t CENTRE_BITS = 0x0700;
constexpr uint16_t RIGHT_BIT = 0x0800;
// Has no word of its own: it makes a striker a forward.
constexpr uint16_t FREE_ROLE_BIT = 0x1000;

// The player types whose phrases name the broad areas.
constexpr int32_t DEFENCE_PLAYER_TYPE = 400;
constexpr int32_t MIDFIELD_PLAYER_TYPE = 401;
constexpr int32_t ATTACK_PLAYER_TYPE = 402;

bool style_contains(const char* style, const char* word)
{
    return style != nullptr && std::strstr(style, word) != nullptr;
}

// The first matching area decides, so a mask of 0x0014 (defender and midfielder) gives the defence
// phrase. With none of the three bits set, `out` stays empty and the form number itself is the
// answer. The style must not be null here; the caller's search for "general" has ensured that.
int8_t format_general(uint16_t mask, STRING& out, const char* style)
{
    const int32_t form = STRING(style).parse_first_number();
    if (mask & DEFENDER_BIT)
        return player_type_phrase(DEFENCE_PLAYER_TYPE, out, form);
    if (mask & MIDFIELDER_BIT)
        return player_type_phrase(MIDFIELD_PLAYER_TYPE, out, form);
    if (mask & STRIKER_BIT)
        return player_type_phrase(ATTACK_PLAYER_TYPE, out, form);
    return int8_t(form);
}

// Writes the words of a mask in one style: positions into `out`, sides into
// a text of their own, joined at the end.
class POSITION_NAME_WRITER {
public:
    // Keeps a reference to the caller's text, which must outlive the writer and be empty at the
    // start, or the first word would get a "/" before it.
    POSITION_NAME_WRITER(STRING& out, POSITION_STYLE style) : out(out), style(style) { }

    void add_position(const POSITION_WORDS& words)
    {
        switch (style) {
        case POSITION_STYLE::SHORT:
            append_joined(out, translated(words.short_word));
            return;
        case POSITION_STYLE::MEDIUM:
        case POSITION_STYLE::LONG:
        case POSITION_STYLE::LONG_WITHOUT_SIDES:
            append_joined(out, translated(words.long_word));
            return;
        case POSITION_STYLE::ALPHA:
            out += words.alpha_letter;
            return;
        case POSITION_STYLE::NONE:
            return;
        }
    }

    void add_side(const POSITION_WORDS& words)
    {
        switch (style) {
        case POSITION_STYLE::SHORT:
            sides += translated(words.short_word);
            return;
        case POSITION_STYLE::MEDIUM:
        case POSITION_STYLE::LONG:
            append_joined(sides, translated(words.long_word));
            return;
        // The side text stays empty, so finish adds neither a space nor brackets.
        case POSITION_STYLE::LONG_WITHOUT_SIDES:
            return;
        case POSITION_STYLE::ALPHA:
        case POSITION_STYLE::NONE:
            // Sorting wants one letter: the first side only.
            if (sides.is_empty())
                sides += words.alpha_letter;
            return;
        }
    }

    // For mask 0x0894 (defender, midfielder, left, right) the short style ends as "D/M RL", the
    // long one as "Defender/Midfielder (Right/Left)" and the alpha one as "CE A".
    void finish()
    {
        if (sides.is_empty())
            return;
        if (style == POSITION_STYLE::LONG) {
            out += " (";
            out += sides;
            out += ")";
            return;
        }
        out += " ";
        out += sides;
    }

private:
    static STRING translated(const char* literal)
    {
        STRING text;
        text.assign_translated(literal, 0);
        return text;
    }

    static void append_joined(STRING& text, const STRING& word)
    {
        if (!text.is_empty())
            text += "/";
        text += word;
    }

    STRING& out;
    POSITION_STYLE style;
    STRING sides;
};

// At most one of the three midfield words is written. An attacking midfielder who is also a
// striker but no plain midfielder gets no midfield word, as the striker part then says forward:
// 0x0060 gives "F" in the short style, while 0x0070 gives "AM/F".
void write_positions(uint16_t mask, POSITION_NAME_WRITER& writer)
{
    if (mask & GOALKEEPER_BIT) {
        writer.add_position(GOALKEEPER_WORDS);
        return;
    }
    if (mask & SWEEPER_BIT)
        writer.add_position(SWEEPER_WORDS);
    if (mask & DEFENDER_BIT)
        writer.add_position(DEFENDER_WORDS);
    // A player rated both defensive and attacking midfielder shows only the
    // attacking role, and either midfield role hides the plain one.
    if ((mask & DEFENSIVE_MIDFIELDER_BIT) && !(mask & ATTACKING_MIDFIELDER_BIT))
        writer.add_position(DEFENSIVE_MIDFIELDER_WORDS);
    else if ((mask & ATTACKING_MIDFIELDER_BIT) && ((mask & MIDFIELDER_BIT) || !(mask & STRIKER_BIT)))
        writer.add_position(ATTACKING_MIDFIELDER_WORDS);
    else if (mask & MIDFIELDER_BIT)
        writer.add_position(MIDFIELDER_WORDS);
    if (mask & STRIKER_BIT) {
        // The centre bits do not count here: 0x0240 stays a striker, but 0x00C0, with the left
        // bit, becomes a forward.
        const bool forward = mask & (ATTACKING_MIDFIELDER_BIT | LEFT_BIT | RIGHT_BIT | FREE_ROLE_BIT);
        writer.add_position(forward ? FORWARD_WORDS : STRIKER_WORDS);
    }
}

// The order right, left, centre is also the order of choice in the alpha style, which keeps just
// the first side it is given.
void write_sides(uint16_t mask, POSITION_NAME_WRITER& writer)
{
    if (mask & RIGHT_BIT)
        writer.add_side(RIGHT_WORDS);
    if (mask & LEFT_BIT)
        writer.add_side(LEFT_WORDS);
    if (mask & CENTRE_BITS)
        writer.add_side(CENTRE_WORDS);
}

} // namespace

int8_t format_position_name(uint16_t mask, STRING& out, const char* style)
{
    out = "";
    if (style_contains(style, "general"))
        return format_general(mask, out, style);

    // The tests look for a word anywhere in the style, so their order matters: "long-nosides" also
    // contains "long" and has to be tested first. A style that matches none of them keeps NONE,
    // which skips the positions but still writes a side letter.
    POSITION_STYLE chosen = POSITION_STYLE::NONE;
    if (style_contains(style, "short"))
        chosen = POSITION_STYLE::SHORT;
    else if (style_contains(style, "medium"))
        chosen = POSITION_STYLE::MEDIUM;
    else if (style_contains(style, "alpha"))
        chosen = POSITION_STYLE::ALPHA;
    else if (style == nullptr || style[0] == '\0')
        chosen = POSITION_STYLE::LONG;
    else if (style_contains(style, "long-nosides"))
        chosen = POSITION_STYLE::LONG_WITHOUT_SIDES;
    else if (style_contains(style, "long"))
        chosen = POSITION_STYLE::LONG;
    else if (style_contains(style, "lowercase") || style_contains(style, "database"))
        return 0;

    POSITION_NAME_WRITER writer(out, chosen);
    if (chosen != POSITION_STYLE::NONE)
        write_positions(mask, writer);
    write_sides(mask, writer);
    writer.finish();
    return 0;
}
