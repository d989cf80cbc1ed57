/*
 * Builds position masks from a player's ratings, compares them and turns them into text, and gives
 * names, readable values and random numbers for attributes. There are two kinds of mask:
 * POSITION_MASK keeps places and sides in separate bits and is worded by format_position_name,
 * while NEW_POSITION_MASK has one bit for each exact place and is worded here. Both builders lower
 * a threshold from high ratings to low ones until something fits, but they stop on different
 * conditions. The rendering of a place mask relies on append_position_sides, which adds the sides
 * after a word.
 */
#include "database/code/records/people/positions.h"

#include "database/code/records/people/base_playing_data.h"
#include "database/code/records/people/position_names.h"
#include "tqos/system/random.h"
#include "tqos/text/string.h"

#include <cstring>

// [SECTION] POSITION_MASK

POSITION_MASK::~POSITION_MASK() = default;

// The answer is passed through because the general style returns a phrase's gender; the other
// styles answer 0.
int8_t POSITION_MASK::render(STRING& out, const char* option) const
{
    return format_position_name(mask, out, option);
}

const char* POSITION_MASK::get_kind_name() const
{
    return "position";
}

// Two goalkeepers match whatever their other bits are. Otherwise the masks need a common bit in
// both groups: sharing a side without a position, or a position without a side, is not enough.
bool position_masks_match(const POSITION_MASK& a, const POSITION_MASK& b)
{
    if ((a.mask & POSITION_MASK::GOALKEEPER) && (b.mask & POSITION_MASK::GOALKEEPER))
        return true;
    const uint16_t common = a.mask & b.mask;
    return (common & POSITION_MASK::SIDE_GROUP) && (common & POSITION_MASK::POSITION_GROUP);
}

namespace {

// One row of the position-mask builder: a rating, the bits it adds, and
// whether it fixes a place (goalkeeper, sweeper, one side) or is one of the
// general ratings.
struct POSITION_MASK_ROW {
    // An index into the block's values, not the value itself.
    int8_t rating;
    // Place and side together: 0x0084 is the defender bit 0x0004 with the left bit 0x0080.
    uint16_t bits;
    // One such row reaching the threshold ends the builder's count-down.
    bool anchored;
    // Such rows are skipped at threshold 15 unless the caller asks for them.
    bool general;
};

// In the order the ratings are tested.
constexpr POSITION_MASK_ROW POSITION_MASK_ROWS[] = {
    { POSITION_GOALKEEPER, 0x0001, true, false },
    { POSITION_SWEEPER, 0x0202, true, false },
    { POSITION_DEFENDER, 0x0004, false, true },
    { POSITION_DEFENDER_LEFT, 0x0084, true, false },
    { POSITION_DEFENDER_RIGHT, 0x0804, true, false },
    { POSITION_DEFENDER_CENTRE, 0x0204, true, false },
    { POSITION_DEFENSIVE_MIDFIELDER, 0x0008, false, true },
    { POSITION_DEFENSIVE_MIDFIELDER_CENTRE, 0x0208, true, false },
    { POSITION_WING_BACK, 0x0008, false, true },
    { POSITION_WING_BACK_LEFT, 0x0088, true, false },
    { POSITION_WING_BACK_RIGHT, 0x0808, true, false },
    { POSITION_MIDFIELDER, 0x0010, false, true },
    { POSITION_MIDFIELDER_LEFT, 0x0090, true, false },
    { POSITION_MIDFIELDER_RIGHT, 0x0810, true, false },
    { POSITION_MIDFIELDER_CENTRE, 0x0210, true, false },
    { POSITION_ATTACKING_MIDFIELDER, 0x0020, false, true },
    { POSITION_ATTACKING_MIDFIELDER_LEFT, 0x00A0, true, false },
    { POSITION_ATTACKING_MIDFIELDER_RIGHT, 0x0820, true, false },
    { POSITION_ATTACKING_MIDFIELDER_CENTRE, 0x0220, true, false },
    { POSITION_ATTACKER, 0x0040, false, true },
    { POSITION_STRIKER, 0x0240, true, false },
    { POSITION_FREE_ROLE, 0x1000, false, false },
};

// Ratings are read as signed bytes: a stored 200 is -56 and stays below the thresholds 10 to 15 of
// build_position_mask.
int8_t rating_of(const BASE_PLAYING_DATA& block, int8_t index)
{
    return int8_t(block.values[index]);
}

} // namespace

// Lowers the threshold from 15 to 10 and stops after the first pass by which an anchored rating
// has been found. Bits from higher passes are kept. With a general midfielder rating of 14, a left
// defender rating of 12 and all else below 10, pass 14 adds 0x0010, pass 12 adds 0x0084, and the
// result is 0x0094. Without an anchored rating all six passes run, and the general and free-role
// bits found remain; if no rating reaches 10, no rating bits are added.
POSITION_MASK build_position_mask(const BASE_PLAYING_DATA& block, bool include_general)
{
    POSITION_MASK result;
    int32_t found = 0;
    int32_t anchored = 0;
    for (int32_t threshold = 15; threshold >= 10; --threshold) {
        const bool general_counts = include_general || threshold < 15;
        for (const POSITION_MASK_ROW& row : POSITION_MASK_ROWS) {
            if (row.general && !general_counts)
                continue;
            if (rating_of(block, row.rating) < threshold)
                continue;
            result.mask |= row.bits;
            ++found;
            if (row.anchored)
                ++anchored;
        }
        // Tested after the whole table, so each rating that reaches this threshold is included,
        // not just the first anchored one.
        if (found > 0 && anchored > 0)
            break;
    }
    // Set apart from the ratings, so the flag can neither end the count-down nor keep it going.
    if (block.flag_byte != 0)
        result.mask |= POSITION_MASK::FLAGGED;
    return result;
}

// [SECTION] NEW_POSITION_MASK

namespace {

struct PLACE {
    uint16_t bit;
    int8_t rating;
};

// The single pairing of place bits and rating indices, used in both directions:
// build_new_position_mask goes from rating to bit and get_rating_index from bit to rating. A new
// place needs a row here to be seen by either.
constexpr PLACE PLACES[] = {
    { NEW_POSITION_MASK::GOALKEEPER, POSITION_GOALKEEPER },
    { NEW_POSITION_MASK::SWEEPER, POSITION_SWEEPER },
    { NEW_POSITION_MASK::DEFENDER_RIGHT, POSITION_DEFENDER_RIGHT },
    { NEW_POSITION_MASK::DEFENDER_LEFT, POSITION_DEFENDER_LEFT },
    { NEW_POSITION_MASK::DEFENDER_CENTRE, POSITION_DEFENDER_CENTRE },
    { NEW_POSITION_MASK::WING_BACK_RIGHT, POSITION_WING_BACK_RIGHT },
    { NEW_POSITION_MASK::WING_BACK_LEFT, POSITION_WING_BACK_LEFT },
    { NEW_POSITION_MASK::DEFENSIVE_MIDFIELDER, POSITION_DEFENSIVE_MIDFIELDER_CENTRE },
    { NEW_POSITION_MASK::MIDFIELDER_RIGHT, POSITION_MIDFIELDER_RIGHT },
    { NEW_POSITION_MASK::MIDFIELDER_LEFT, POSITION_MIDFIELDER_LEFT },
    { NEW_POSITION_MASK::MIDFIELDER_CENTRE, POSITION_MIDFIELDER_CENTRE },
    { NEW_POSITION_MASK::ATTACKING_MIDFIELDER_RIGHT, POSITION_ATTACKING_MIDFIELDER_RIGHT },
    { NEW_POSITION_MASK::ATTACKING_MIDFIELDER_LEFT, POSITION_ATTACKING_MIDFIELDER_LEFT },
    { NEW_POSITION_MASK::ATTACKING_MIDFIELDER_CENTRE, POSITION_ATTACKING_MIDFIELDER_CENTRE },
    { NEW_POSITION_MASK::STRIKER, POSITION_STRIKER },
    { NEW_POSITION_MASK::FREE_ROLE, POSITION_FREE_ROLE },
};

} // namespace

NEW_POSITION_MASK::~NEW_POSITION_MASK() = default;

int8_t NEW_POSITION_MASK::render(STRING& out, const char* option) const
{
    // The answer of the call carries nothing, as it is false on every path.
    render_new_position_mask(mask, out, option);
    return 0;
}

const char* NEW_POSITION_MASK::get_kind_name() const
{
    return "new_position";
}

// Compares the whole value, so it takes the bit of one place, not a combined mask. Answers -1 when
// no row has the bit, which callers must check before using it as an index.
int8_t NEW_POSITION_MASK::get_rating_index(uint16_t bit)
{
    for (const PLACE& place : PLACES)
        if (place.bit == bit)
            return place.rating;
    return -1;
}

// Answers the places at the highest threshold that any rating reaches, without adding lower ones.
// With a lowest threshold of 10, a striker rating of 13 and a central midfielder rating of 12, the
// passes at 15 and 14 find nothing and the pass at 13 returns the striker alone. A lowest
// threshold of 16 or more gives a single pass at that value.
NEW_POSITION_MASK build_new_position_mask(const BASE_PLAYING_DATA& block, int8_t lowest_threshold)
{
    NEW_POSITION_MASK result;
    // In 32 bits: a lowest threshold of -128 must not wrap the count-down.
    int32_t threshold = lowest_threshold < 16 ? 15 : lowest_threshold;
    for (;;) {
        for (const PLACE& place : PLACES)
            if (rating_of(block, place.rating) >= threshold)
                result.mask |= place.bit;
        // The second test ends the search after the pass at the lowest threshold itself, so that
        // value is still tried and the mask may come back without any place.
        if (result.mask != 0 || threshold - 1 < lowest_threshold)
            return result;
        --threshold;
    }
}

// [SECTION] Place-mask texts

namespace {

// Separate from the enum of the same name in position_names.cpp: each lies in an unnamed
// namespace, and the two differ in their members.
enum class POSITION_STYLE { SHORT, MEDIUM, LONG, ALPHA, NONE };

// The first word found decides, so a format with both "short" and "long" is short. There is no
// style without sides here: "long-nosides" contains "long" and counts as long. Null and empty
// formats are long too; anything else is NONE.
POSITION_STYLE position_style_of(const char* format)
{
    if (format && std::strstr(format, "short"))
        return POSITION_STYLE::SHORT;
    if (format && std::strstr(format, "medium"))
        return POSITION_STYLE::MEDIUM;
    if (format && std::strstr(format, "alpha"))
        return POSITION_STYLE::ALPHA;
    if (!format || !*format || std::strstr(format, "long"))
        return POSITION_STYLE::LONG;
    return POSITION_STYLE::NONE;
}

struct POSITION_WORD {
    const char* short_word;
    const char* long_word;
    const char* letter;
    // Whether a set joined flag joins this word to the one before by "/".
    bool can_join;
};

constexpr POSITION_WORD WORD_GOALKEEPER = { "GK<(goalkeeper)>", "Goalkeeper", "A", false };
constexpr POSITION_WORD WORD_SWEEPER = { "SW<(sweeper)>", "Sweeper", "B", false };
constexpr POSITION_WORD WORD_DEFENDER = { "D<(defender)>", "Defender", "C", false };
constexpr POSITION_WORD WORD_WING_BACK = { "WB<(wing back)>", "Wing Back", "D", true };
constexpr POSITION_WORD WORD_DEFENSIVE_MIDFIELDER
    = { "DM<(defensive midfielder)>", "Defensive Midfielder", "E", false };
constexpr POSITION_WORD WORD_MIDFIELDER = { "M<(midfielder)>", "Midfielder", "F", true };
constexpr POSITION_WORD WORD_ATTACKING_MIDFIELDER
    = { "AM<(attacking midfielder)>", "Attacking Midfielder", "G", true };
constexpr POSITION_WORD WORD_FORWARD = { "F<(forward)>", "Forward", "H", true };
constexpr POSITION_WORD WORD_STRIKER = { "ST<(striker)>", "Striker", "I", false };

// Adds one word with its separator. The slash needs both the caller's joined flag and a word that
// can join; otherwise a comma follows the text before. The alpha style adds bare letters with no
// separator, and NONE adds nothing.
void append_position_word(STRING& out, POSITION_STYLE style, bool joined, const POSITION_WORD& word)
{
    if (style == POSITION_STYLE::NONE)
        return;
    if (style == POSITION_STYLE::ALPHA) {
        out += word.letter;
        return;
    }
    if (!out.is_empty())
        out += joined && word.can_join ? "/" : ", ";
    // Translated into a text of its own, since assigning to `out` directly would replace the words
    // already there.
    STRING text;
    text.assign_translated(style == POSITION_STYLE::SHORT ? word.short_word : word.long_word);
    out += text;
}

// ALPHA and NONE leave all three style flags false, which append_position_sides takes as the
// request for a single sorting letter.
void append_sides(STRING& out, POSITION_STYLE style, bool left, bool centre, bool right)
{
    append_position_sides(out, left, centre, right, style == POSITION_STYLE::SHORT, style == POSITION_STYLE::LONG,
        style == POSITION_STYLE::MEDIUM, /*no_words=*/false);
}

} // namespace

// Works from the back of the field to the front, adding a word for each line and then its sides.
// When the next word has the same sides, they are held back and written once after it: left
// defender, left wing back and left midfielder give "D/WB/M L" in the short style. A goalkeeper
// bit hides everything else. Answers false on every path.
bool render_new_position_mask(uint16_t mask, STRING& out, const char* format)
{
    out = "";
    const POSITION_STYLE style = position_style_of(format);
    const auto has = [mask](uint16_t bits) { return (mask & bits) != 0; };

    if (has(NEW_POSITION_MASK::GOALKEEPER)) {
        append_position_word(out, style, /*joined=*/false, WORD_GOALKEEPER);
        return false;
    }
    const bool dr = has(NEW_POSITION_MASK::DEFENDER_RIGHT);
    const bool dl = has(NEW_POSITION_MASK::DEFENDER_LEFT);
    const bool dc = has(NEW_POSITION_MASK::DEFENDER_CENTRE);
    const bool wbr = has(NEW_POSITION_MASK::WING_BACK_RIGHT);
    const bool wbl = has(NEW_POSITION_MASK::WING_BACK_LEFT);
    const bool dm = has(NEW_POSITION_MASK::DEFENSIVE_MIDFIELDER);
    const bool mr = has(NEW_POSITION_MASK::MIDFIELDER_RIGHT);
    const bool ml = has(NEW_POSITION_MASK::MIDFIELDER_LEFT);
    const bool mc = has(NEW_POSITION_MASK::MIDFIELDER_CENTRE);
    const bool amr = has(NEW_POSITION_MASK::ATTACKING_MIDFIELDER_RIGHT);
    const bool aml = has(NEW_POSITION_MASK::ATTACKING_MIDFIELDER_LEFT);
    const bool amc = has(NEW_POSITION_MASK::ATTACKING_MIDFIELDER_CENTRE);
    const bool st = has(NEW_POSITION_MASK::STRIKER);
    const bool free_role = has(NEW_POSITION_MASK::FREE_ROLE);
    const bool any_midfield = mr || ml || mc;
    // True while the last word's sides are held back for the next word to write. Each part that
    // sets it must therefore be sure that a word with the same sides follows.
    bool joined = false;

    if (has(NEW_POSITION_MASK::SWEEPER))
        append_position_word(out, style, joined, WORD_SWEEPER);

    if (dr || dl || dc) {
        append_position_word(out, style, joined, WORD_DEFENDER);
        joined = false;
        // Wing backs have no centre, so a defender with the centre bit cannot share sides with
        // them.
        if ((wbr || wbl) && wbl == dl && wbr == dr && !dc)
            joined = true;
        // A defensive midfielder would put its own word between the two, so the sides are not
        // shared then. Without one, central defender and central midfielder give "D/M C".
        if (any_midfield && !dm && ml == dl && mr == dr && mc == dc)
            joined = true;
        if (!joined)
            append_sides(out, style, dl, dc, dr);
    }

    // A defender in the centre hides the wing backs.
    if ((wbr || wbl) && !dc) {
        append_position_word(out, style, joined, WORD_WING_BACK);
        joined = false;
        // Shares the sides only when the midfield has the same left and right and no centre, which
        // the wing backs could not show.
        if (any_midfield && !dm && ml == wbl && mr == wbr && !mc)
            joined = true;
        else
            append_sides(out, style, wbl, /*centre=*/false, wbr);
    }

    if (dm)
        append_position_word(out, style, joined, WORD_DEFENSIVE_MIDFIELDER);
    // A central midfielder adds nothing to a defensive midfielder, so the pair shows as "DM"
    // alone. With a left midfielder as well the word returns: "DM, M LC".
    const bool midfield_word_suppressed = dm && mc && !mr && !ml;

    if (amr || aml || amc) {
        // The midfield bits only widen the attacking midfielder's sides.
        append_position_word(out, style, joined, WORD_ATTACKING_MIDFIELDER);
        joined = false;
        // At this point no wide bit is set, so the attacking midfielder is central and the test
        // comes down to whether a striker follows. If so, the forward part writes the common
        // centre: "AM/F C". A left attacking midfielder with a striker keeps its own side instead:
        // "AM L, ST".
        if (!ml && !aml && !mr && !amr && (mc || amc) == st)
            joined = true;
        else
            append_sides(out, style, ml || aml, mc || amc, mr || amr);
    } else if (any_midfield && !midfield_word_suppressed) {
        append_position_word(out, style, joined, WORD_MIDFIELDER);
        append_sides(out, style, ml, mc, mr);
    }

    if (st) {
        // A free role shows only through this choice of word; without the striker bit it adds no
        // text. The forward is given the centre side in each case, the striker none.
        if (free_role || amc) {
            append_position_word(out, style, joined, WORD_FORWARD);
            append_sides(out, style, /*left=*/false, /*centre=*/true, /*right=*/false);
        } else {
            append_position_word(out, style, joined, WORD_STRIKER);
        }
    }
    return false;
}

// Adds the sides after a space, or nothing at all when none is present. Left and centre give " LC"
// in the short style, " (Left, Centre)" in the long one, " Left, Centre" in the medium one and "
// B" with no style set. The short flag wins over the others. With no_words the long and medium
// styles collect nothing and leave `out` alone; the other two cases do not look at it.
void append_position_sides(STRING& out, bool left, bool centre, bool right, bool short_style, bool long_style,
    bool medium_style, bool no_words)
{
    struct SIDE {
        bool present;
        const char* short_letter;
        const char* word;
        const char* sorting_letter;
    };
    // The order decides both the order of the words and which sorting letter is kept: right before
    // left before centre.
    const SIDE sides[] = {
        { right, "R<(right)>", "Right", "A" },
        { left, "L<(left)>", "Left", "B" },
        { centre, "C<(centre)>", "Centre", "C" },
    };
    // Collected apart from `out`, so that the tests for an empty list see just the sides and not
    // the position words before them.
    STRING list;
    for (const SIDE& side : sides) {
        if (!side.present)
            continue;
        STRING text;
        if (short_style) {
            list += text.assign_translated(side.short_letter);
        } else if (long_style || medium_style) {
            if (!list.is_empty())
                list += ", ";
            if (!no_words)
                list += text.assign_translated(side.word);
        } else if (list.is_empty()) {
            list = side.sorting_letter;
        }
    }
    if (list.is_empty())
        return;
    if (long_style) {
        out += " (";
        out += list;
        out += ")";
        return;
    }
    out += " ";
    out += list;
}

// [SECTION] Attributes

bool get_attribute_name(int8_t index, STRING& out)
{
    // Index 22, the striker rating, has no name of its own.
    static const char* const NAMES[BASE_PLAYING_DATA::VALUE_COUNT] = {
        "Goalkeeper",
        "Sweeper",
        "Defender",
        "Defensive Midfielder",
        "Midfielder",
        "Attacking Midfielder",
        "Attacker",
        "Wing Back",
        "Free Role",
        "Right Side",
        "Left Side",
        "Central",
        "Left Back",
        "Centre Back",
        "Right Back",
        "Defensive Midfielder",
        "Left Midfielder",
        "Central Midfielder",
        "Right Midfielder",
        "Left Winger",
        "Attacking Midfielder",
        "Right Winger",
        nullptr,
        "Left Wing Back",
        "Right Wing Back",
        "Crossing",
        "Dribbling",
        "Finishing",
        "Heading",
        "Long Shots",
        "Marking",
        "Movement",
        "Passing",
        "Penalties",
        "Tackling",
        "Vision",
        "Handling",
        "Aerial Ability",
        "Command Of Area",
        "Communication",
        "Kicking",
        "Throwing",
        "Anticipation",
        "Decisions",
        "One On Ones",
        "Positioning",
        "Reflexes",
        "First Touch",
        "Technique",
        "Left Foot",
        "Right Foot",
        "Flair",
        "Corners",
        "Teamwork",
        "Work Rate",
        "Long Throws",
        "Eccentricity",
        "Rushing out",
        "Tendency To Punch Ball",
        "Acceleration",
        "Free Kicks",
        "Strength",
        "Stamina",
        "Pace",
        "Jumping",
        "Leadership",
        "Dirtiness",
        "Balance<COMMENT - playing attribute>",
        "Bravery",
        "Consistency",
        "Aggression",
        "Agility",
        "Important Matches",
        "Injury Proneness",
        "Versatility",
        "Natural Fitness",
        "Determination",
        "Composure",
        "Concentration<COMMENT - player's ability to concentrate during a match>",
    };
    // The range is tested first because the index goes straight into the table. On false `out` is
    // untouched. Names are not unique: indices 3 and 15 are both "Defensive Midfielder", so a name
    // cannot be turned back into an index.
    if (index < 0 || index >= BASE_PLAYING_DATA::VALUE_COUNT || !NAMES[index])
        return false;
    out.assign_translated(NAMES[index]);
    return true;
}

bool is_position_index(int8_t index)
{
    return index >= 0 && index < POSITION_COUNT;
}

// Answers 0 for an index outside the block, but a value kept as stored may be 0 too, so 0 alone
// does not prove a bad index.
uint8_t read_attribute_value(const BASE_PLAYING_DATA& block, int8_t index)
{
    if (index < 0 || index >= BASE_PLAYING_DATA::VALUE_COUNT)
        return 0;
    const uint8_t stored = block.values[index];
    // These indices skip the limits below and give the raw byte, up to 255.
    const bool kept_as_stored = (index >= 25 && index <= 48 && index != 33) || index == 77 || index == 78;
    if (kept_as_stored)
        return stored;
    // The other values are read as signed and limited to 1 to 100: a stored 0 gives 1, 120 gives
    // 100, and 200 reads as -56 and gives 1.
    const int8_t value = int8_t(stored);
    if (value < 1)
        return 1;
    if (value > 100)
        return 100;
    return uint8_t(value);
}

// The ends may come in either order: 9 and 4 give a low end of 4 and a span of 5, so the draw is
// random(5) plus 4. A null generator means the global one.
int32_t random_between(RANDOM* generator, int32_t a, int32_t b)
{
    const int32_t low = a < b ? a : b;
    const int32_t high = a < b ? b : a;
    // The span in 64 bits: the ends may lie further apart than 32 bits hold.
    const int64_t span = int64_t(high) - int64_t(low);
    // The generator is given a 32-bit bound, so a wider span is cut to INT32_MAX and the top of
    // such a range is out of reach.
    const int32_t n = span > INT32_MAX ? INT32_MAX : int32_t(span);
    RANDOM& source = generator ? *generator : get_global_random();
    // Added in 64 bits, so the sum cannot overflow before it is narrowed.
    return int32_t(int64_t(source.random(n)) + low);
}
