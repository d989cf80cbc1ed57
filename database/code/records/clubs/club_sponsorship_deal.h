#pragma once
#include "database/code/forward.h"
#include "database/code/records/stored_fields.h"
#include "database/code/references/stored_reference.h"
#include "tqos/system/forward.h"
#include "tqos/text/date.h"

#include <cstdint>

// What a generated sponsorship deal is worth depends on, gathered from the
// club, its nation, its division and its stadium's city.
struct SPONSOR_DEAL_INPUTS {
    int32_t reputation = 1500;      // the club's (its first team's)
    int32_t league_standard = 0;    // the nation's
    int32_t development_state = 0;  // the nation's: 1 developed, 2 developing
    int32_t nation_id = -1;         // the nation's unique id
    bool has_division = false;
    int32_t division_reputation = 0;
    bool top_division = false;      // a division whose group number is 0 or less
    int32_t city_id = -1;           // the unique id of the stadium's city
    int32_t average_attendance = 0;
    uint8_t professional_status = 1;
};

// CLUB_SPONSOR_DEAL: a club's one sponsorship deal: its sponsor, value,
// end date and length in years. The club owns it.
//
// Stream form (after the club's presence value): sponsor (u32 table index,
// 0xFFFFFFFF none), value (i32), end date (day, year: u16 each), years (u8).
class CLUB_SPONSOR_DEAL {
public:
    CLUB_SPONSOR_DEAL() = default;
    CLUB_SPONSOR_DEAL(const CLUB_SPONSOR_DEAL&) = delete;
    CLUB_SPONSOR_DEAL& operator=(const CLUB_SPONSOR_DEAL&) = delete;

    [[nodiscard]] bool read(INPUT_STREAM& stream);
    [[nodiscard]] bool write(OUTPUT_STREAM& stream) const;
    // The stored fields, in stream order, for reading and writing; they
    // depend on no file version.
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields)
    {
        return fields(sponsor) && fields(value) && fields(end_date) && fields(years);
    }
    // Resolves the sponsor in the database's sponsor table. True.
    bool link(DATABASE* database);

    // Fills the deal for the club: its value from the club's standing, a
    // length of 2 to 5 years (longer for large deals) and, with a base date,
    // an end date that many years on. A generated deal names no sponsor.
    // Nothing happens for a missing club or a club without a nation.
    void generate(const CLUB* club, const TQ_SHORT_DATE* base_date);
    // The same from gathered inputs and the drawn numbers (each 0 to 3):
    // `value_draw` moves the score, `years_draw` the length.
    void generate_from(const SPONSOR_DEAL_INPUTS& inputs, int32_t value_draw, int32_t years_draw,
        const TQ_SHORT_DATE* base_date);

    // The score of a club before and after the draw: the product of its
    // division's reputation, its reputation and its standing against its
    // nation, moved by the draw and kept within 500 to 12500.
    static int32_t calculate_score(const SPONSOR_DEAL_INPUTS& inputs, int32_t value_draw);
    // The value a score is worth before the nation's adjustment. The curve
    // is the game's: it steps down after 500 (12500 at 500, 2550 at 501).
    static int32_t value_for_score(int32_t score);
    // The value after the adjustment of the club's nation.
    static int32_t adjust_for_nation(int32_t value, int32_t score, const SPONSOR_DEAL_INPUTS& inputs);
    // The length for a value: 2 + the draw, at least 3 above 15000000, and
    // one more above 5000000.
    static uint8_t years_for_value(int32_t value, int32_t years_draw);

    // The sponsor record (a SPONSOR once linked), or null.
    DATABASE_RECORD* get_sponsor() const { return sponsor.get(); }
    void set_sponsor(DATABASE_RECORD* new_sponsor) { sponsor.set(new_sponsor); }
    const STORED_REFERENCE& get_sponsor_reference() const { return sponsor; }

    STORED_REFERENCE sponsor;
    int32_t value = 0;
    TQ_SHORT_DATE end_date;
    uint8_t years = 0;
};
