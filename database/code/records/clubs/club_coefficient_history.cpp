#include "database/code/records/clubs/club_coefficient_history.h"
#include "database/code/files/mended_values.h"
#include "database/code/records/clubs/nation.h"
#include "tqos/system/error_report.h"
#include "tqos/system/stream.h"
#include "tqos/text/string.h"

// A coefficient held as a float, in thousandths truncated toward zero. The
// product is formed in double precision, as the extended-precision
// arithmetic the stored histories were computed with formed it: in single
// precision 3.2999999 x 1000 rounds up to 3300 before the truncation.
static int32_t to_thousandths(float value)
{
    return int32_t(double(value) * double(1000.0f));
}

CLUB_COEFFICIENT_HISTORY* CLUB_COEFFICIENT_HISTORY::create_from_seasons(const float* seasons, int32_t season_count,
    bool from_next_season, bool has_nation)
{
    CLUB_COEFFICIENT_HISTORY* history = new CLUB_COEFFICIENT_HISTORY;
    const int32_t offset = from_next_season ? 1 : 0;
    for (int32_t i = 0; has_nation && i < SEASON_COUNT; ++i) {
        // The next season's share looks one season past the nation's list,
        // which it often does not reach (a nation made in the editor has
        // five seasons): that season counts as 0, quietly, as it is a
        // normal case and no fault of the data.
        const int32_t season = i + offset;
        const float coefficient = seasons && season < season_count ? seasons[season] : 0.0f;
        const float share = float(double(coefficient) * 0.33);
        history->add(new UEFA_TEAM_YEAR_COEFFICIENT(to_thousandths(share)));
    }
    history->recompute_total();
    history->first_byte = 0;
    history->second_byte = 0;
    return history;
}

CLUB_COEFFICIENT_HISTORY* CLUB_COEFFICIENT_HISTORY::create_from_nation(const NATION* nation, bool from_next_season)
{
    if (!nation)
        return create_from_seasons(nullptr, 0, /*from_next_season=*/false, /*has_nation=*/false);
    // Only the seasons the history can look at are taken, and each is
    // asked for within the list's count.
    float seasons[SEASON_COUNT + 1] = {};
    const int32_t available = nation->uefa_coefficients.get_count();
    const int32_t count = available < SEASON_COUNT + 1 ? available : SEASON_COUNT + 1;
    for (int32_t i = 0; i < count; ++i)
        seasons[i] = nation->uefa_coefficients.get(uint8_t(i));
    return create_from_seasons(seasons, count, from_next_season, /*has_nation=*/true);
}

void CLUB_COEFFICIENT_HISTORY::set_year_coefficient(int32_t index, float value)
{
    if (index < 0 || index >= get_count()) {
        STRING message("invalid year <%number#1>, count <%number#2>");
        message.substitute_number(1, index);
        message.substitute_number(2, get_count());
        report_error(/*warning=*/true, &message, NO_ERROR_CODE);
        return;
    }
    get(int8_t(index))->thousandths = to_thousandths(value);
}

void CLUB_COEFFICIENT_HISTORY::recompute_total()
{
    float sum = 0.0f;
    for (int8_t i = 0; i < get_count(); ++i)
        sum = float(double(sum) + double(get(i)->thousandths) * 0.001);
    total = sum;
    total_thousandths = to_thousandths(sum);
}

template <typename FIELDS>
bool CLUB_COEFFICIENT_HISTORY::transfer_fields(FIELDS& fields)
{
    uint8_t count = uint8_t(get_count());
    if (!fields(first_byte) || !fields(second_byte) || !fields(total) || !fields(total_thousandths)
        || !fields(count))
        return false;
    for (int32_t i = 0; i < count; ++i) {
        if constexpr (FIELDS::READING) {
            int32_t thousandths = 0;
            if (!fields(thousandths))
                return false;
            // The ring keeps the last seasons; a save counts those alone.
            if (i == SEASON_COUNT)
                note_mended_value(fields.database(), MENDED_VALUE::CONTAINER_LIST_OVERFLOW);
            add(new UEFA_TEAM_YEAR_COEFFICIENT(thousandths));
        } else if (!fields(get(int8_t(i))->thousandths)) {
            return false;
        }
    }
    return true;
}

// A club's field list reads and writes its history in place.
template bool CLUB_COEFFICIENT_HISTORY::transfer_fields(RECORD_READER&);
template bool CLUB_COEFFICIENT_HISTORY::transfer_fields(RECORD_WRITER&);

bool CLUB_COEFFICIENT_HISTORY::read(INPUT_STREAM& stream)
{
    return read_part(*this, stream);
}

bool CLUB_COEFFICIENT_HISTORY::write(OUTPUT_STREAM& stream) const
{
    return write_part(*this, stream);
}

double get_year_coefficient(const CLUB_COEFFICIENT_HISTORY* history, int32_t index)
{
    if (!history || index < 0 || index >= history->get_count())
        return 0.0;
    return double(history->get(int8_t(index))->thousandths) * 0.001;
}
