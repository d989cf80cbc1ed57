#pragma once
#include "tqos/system/forward.h"
#include "tqos/text/string_client.h"

#include <cstdint>

class BASE_PLAYING_DATA;

// Positions and attributes of the attribute block (base_playing_data.h):
// the order and names of its 79 indexes, the two 16-bit masks that sum up
// a player's position ratings, and their texts.
//
// Position ratings are signed bytes on the scale 1-20; COMPETENT_RATING or
// more counts as competent. The rating indexes:
//
//   0 goalkeeper   1 sweeper        2-7 general: defender, defensive
//   8 free role    9 right side     midfielder, midfielder, attacking
//   10 left side   11 central       midfielder, attacker, wing back
//   12-14 defender left/centre/right     15 defensive midfielder
//   16-18 midfielder left/centre/right   19-21 attacking midfielder
//   22 striker     23-24 wing back left/right      left/centre/right

// The position ratings in block order.
enum POSITION_INDEX : int8_t {
    POSITION_GOALKEEPER = 0,
    POSITION_SWEEPER = 1,
    POSITION_DEFENDER = 2,
    POSITION_DEFENSIVE_MIDFIELDER = 3,
    POSITION_MIDFIELDER = 4,
    POSITION_ATTACKING_MIDFIELDER = 5,
    POSITION_ATTACKER = 6,
    POSITION_WING_BACK = 7,
    POSITION_FREE_ROLE = 8,
    POSITION_RIGHT_SIDE = 9,
    POSITION_LEFT_SIDE = 10,
    POSITION_CENTRAL = 11,
    POSITION_DEFENDER_LEFT = 12,
    POSITION_DEFENDER_CENTRE = 13,
    POSITION_DEFENDER_RIGHT = 14,
    POSITION_DEFENSIVE_MIDFIELDER_CENTRE = 15,
    POSITION_MIDFIELDER_LEFT = 16,
    POSITION_MIDFIELDER_CENTRE = 17,
    POSITION_MIDFIELDER_RIGHT = 18,
    POSITION_ATTACKING_MIDFIELDER_LEFT = 19,
    POSITION_ATTACKING_MIDFIELDER_CENTRE = 20,
    POSITION_ATTACKING_MIDFIELDER_RIGHT = 21,
    POSITION_STRIKER = 22,
    POSITION_WING_BACK_LEFT = 23,
    POSITION_WING_BACK_RIGHT = 24,
};
inline constexpr int8_t POSITION_COUNT = 25;
inline constexpr int8_t COMPETENT_RATING = 15;

// [SECTION] POSITION_MASK
//
// Positions and sides in one word. The builder sets only the bits named
// here; the bits between are never set by it.
class POSITION_MASK : public STRING_CLIENT {
public:
    static constexpr uint16_t GOALKEEPER = 0x0001;
    static constexpr uint16_t SWEEPER = 0x0002;
    static constexpr uint16_t DEFENDER = 0x0004;
    // Defensive midfielder or wing back.
    static constexpr uint16_t DEFENSIVE_MIDFIELDER = 0x0008;
    static constexpr uint16_t MIDFIELDER = 0x0010;
    static constexpr uint16_t ATTACKING_MIDFIELDER = 0x0020;
    static constexpr uint16_t ATTACKER = 0x0040;
    static constexpr uint16_t LEFT_SIDE = 0x0080;
    static constexpr uint16_t CENTRE = 0x0200;
    static constexpr uint16_t RIGHT_SIDE = 0x0800;
    static constexpr uint16_t FREE_ROLE = 0x1000;
    // The attribute block's flag byte is not 0.
    static constexpr uint16_t FLAGGED = 0x2000;
    static constexpr uint16_t POSITION_GROUP = 0x007F;
    static constexpr uint16_t SIDE_GROUP = 0x0F80;

    POSITION_MASK() = default;
    explicit POSITION_MASK(uint16_t mask) : mask(mask) { }
    ~POSITION_MASK() override;

    // The position-name text of the mask in the style the option names
    // ("short", "medium", "long", "long-nosides", "alpha", "lowercase",
    // "database", "general"), through format_position_name
    // (position_names.h).
    int8_t render(STRING& out, const char* option) const override;
    // "position".
    const char* get_kind_name() const override;

    uint16_t mask = 0;
};

// The position filter's test: two goalkeepers match; otherwise the common
// bits must hold both a side and a position.
bool position_masks_match(const POSITION_MASK& a, const POSITION_MASK& b);

// The mask a player's ratings earn: the thresholds 15 down to 10 are tried
// in turn, each adding the bits of every rating that reaches it, until a
// pass has found a position that fixes a place (goalkeeper, sweeper or a
// one-side place). The general ratings count at 15 only with
// `include_general`, and can never stop the descent by themselves. A set
// flag byte adds FLAGGED.
POSITION_MASK build_position_mask(const BASE_PLAYING_DATA& block, bool include_general);

// [SECTION] NEW_POSITION_MASK
//
// One bit per place on the pitch, each standing for one rating index.
class NEW_POSITION_MASK : public STRING_CLIENT {
public:
    static constexpr uint16_t GOALKEEPER = 0x0001;                  // GK, rating 0
    static constexpr uint16_t SWEEPER = 0x0002;                     // SW, 1
    static constexpr uint16_t DEFENDER_RIGHT = 0x0004;              // DR, 14
    static constexpr uint16_t DEFENDER_LEFT = 0x0008;               // DL, 12
    static constexpr uint16_t DEFENDER_CENTRE = 0x0010;             // DC, 13
    static constexpr uint16_t WING_BACK_RIGHT = 0x0020;             // WBR, 24
    static constexpr uint16_t WING_BACK_LEFT = 0x0040;              // WBL, 23
    static constexpr uint16_t DEFENSIVE_MIDFIELDER = 0x0080;        // DM, 15
    static constexpr uint16_t MIDFIELDER_RIGHT = 0x0100;            // MR, 18
    static constexpr uint16_t MIDFIELDER_LEFT = 0x0200;             // ML, 16
    static constexpr uint16_t MIDFIELDER_CENTRE = 0x0400;           // MC, 17
    static constexpr uint16_t ATTACKING_MIDFIELDER_RIGHT = 0x0800;  // AMR, 21
    static constexpr uint16_t ATTACKING_MIDFIELDER_LEFT = 0x1000;   // AML, 19
    static constexpr uint16_t ATTACKING_MIDFIELDER_CENTRE = 0x2000; // AMC, 20
    static constexpr uint16_t STRIKER = 0x4000;                     // ST, 22
    static constexpr uint16_t FREE_ROLE = 0x8000;                   // 8

    NEW_POSITION_MASK() = default;
    explicit NEW_POSITION_MASK(uint16_t mask) : mask(mask) { }
    ~NEW_POSITION_MASK() override;

    // render_new_position_mask of the mask; answers 0.
    int8_t render(STRING& out, const char* option) const override;
    // "new_position".
    const char* get_kind_name() const override;

    // The rating index that a single place bit stands for; -1 for a word
    // that is not exactly one bit.
    static int8_t get_rating_index(uint16_t bit);

    uint16_t mask = 0;
};

// The places rated at least a threshold: from 15 (or from `lowest` when it
// is above 15) down to `lowest`, the first threshold that any place
// reaches gives the mask. The player list asks with 10.
NEW_POSITION_MASK build_new_position_mask(const BASE_PLAYING_DATA& block, int8_t lowest_threshold);

// The text of a place mask: position words ("GK", "D", "AM" ... or the
// full words, or single letters) with the sides after them. The format
// names the style by a word it contains: "short", "medium", "alpha", else
// "long" (also for a null or empty format); any other format writes no
// words, only the side letters. A goalkeeper bit hides everything else.
// Answers false, always: the answer carries nothing.
bool render_new_position_mask(uint16_t mask, STRING& out, const char* format);

// Appends the sides of one position, right, left, centre: letters
// ("RL") in the short style, words ("Right, Left") in the long and medium
// styles (in brackets in the long style), else the first side's sorting
// letter only. Nothing when no side is present.
void append_position_sides(STRING& out, bool left, bool centre, bool right, bool short_style, bool long_style,
    bool medium_style, bool no_words);

// [SECTION] Attributes

// The translated name of an index of the block; false, `out` untouched,
// for 22 (the striker rating has no name of its own) and outside 0-78.
bool get_attribute_name(int8_t index, STRING& out);
// 0 <= index < 25.
bool is_position_index(int8_t index);
// The byte as stored for the attributes 25-48 (but 33) and 77-78; for every
// other index of the block the byte taken as signed and kept within
// 1-100. Outside the block, 0.
uint8_t read_attribute_value(const BASE_PLAYING_DATA& block, int8_t index);

// A whole number from min(a, b) up to but not including max(a, b); min
// when they are equal. From the global generator when `generator` is null.
int32_t random_between(RANDOM* generator, int32_t a, int32_t b);
