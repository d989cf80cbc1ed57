/*
 * Moves an injury record between memory and the two kinds of file, then repairs and completes what
 * was read. One field list serves both reading and writing, so its order is the file layout. After
 * a read, finish_reading adjusts values by file version and has derive_days fill the table that
 * get_derived_days answers from. That table changes only when derive_days runs; the day setters
 * leave it alone.
 */
#include "database/code/records/world/injury.h"
#include "database/code/records/stored_fields.h"

#include "database/code/database.h"
#include "database/code/database_table.h"
#include "tqos/system/stream.h"

// The server file's part: files before the full part's version carry the
// days and two flags between two bytes that are not kept.
template <typename FIELDS>
bool INJURY::transfer_fields(FIELDS& fields)
{
    if (!(fields(name) && fields(name_gender) && fields(category) && fields(sentence_name)
            && fields(sentence_name_gender)))
        return false;
    // The shorter file ends here, so a record read from it keeps its current days, chance, cause
    // and flags.
    if (!fields.is_server_file())
        return true;
    if (!fields.has(FULL_SERVER_PART_VERSION)) {
        uint8_t dropped = 0;
        return fields(dropped) && fields(minimum_days) && fields(extra_days) && fields(inat) && fields(isrc_flag)
            && fields(dropped);
    }
    return fields(minimum_days) && fields(extra_days) && fields(inat) && fields(isrc_flag) && fields(chance)
        && fields(mapc_percentage) && fields(cause) && fields(oo28) && fields(common_season) && fields(isco_flag)
        && fields(severity) && fields(gkpc_percentage) && fields(dcpc_percentage) && fields(injury_flags);
}

template class LISTED_RECORD<INJURY>;

void INJURY::finish_reading(const RECORD_READER& reader)
{
    if (!reader.is_server_file())
        return;
    const uint16_t version = reader.version();
    // Only files of exactly this version are touched: flags 0 become 1 and 4 become 5, while any
    // other value stays as read.
    if (version == FULL_SERVER_PART_VERSION && (injury_flags == 0 || injury_flags == 4))
        injury_flags |= 0x01;
    if (version >= FULL_SERVER_PART_VERSION && category == CATEGORY_HAND) {
        if (cause == 0)
            cause = CAUSE_CATCHING_BALL;
        // The unique id is stored after the body, so this test relies on the base fields having
        // been read already.
        if (unique_id != KEEPS_GOALKEEPER_PERCENTAGE_ID)
            gkpc_percentage = 100;
    }
    derive_days();
}

// A derived day count cut toward zero and held to the range of a day
// count: the days read are anything the file holds.
static int16_t day_count(double days)
{
    // Converting a double outside the int16_t range is undefined, so the limits are tested before
    // the cast: 1.5 * 30000 = 45000 gives 32767.
    if (days >= double(INT16_MAX))
        return INT16_MAX;
    if (days <= double(INT16_MIN))
        return INT16_MIN;
    return int16_t(days);
}

void INJURY::derive_days()
{
    const double minimum = minimum_days;
    const double extra = extra_days;
    // With minimum 10 and extra 5 the six slots become 12, 2, 15, 7 (from 7.5), 15 and 5.
    derived_days[0] = day_count(1.2 * minimum);
    derived_days[1] = day_count(0.2 * minimum);
    derived_days[2] = day_count(1.5 * minimum);
    derived_days[3] = day_count(1.5 * extra);
    derived_days[4] = day_count(minimum + extra);
    derived_days[5] = extra_days;
}

int16_t INJURY::get_derived_days(int32_t index) const
{
    if (index < 0 || index >= DERIVED_DAY_COUNT)
        return 0;
    return derived_days[index];
}

bool injury_category_text(int32_t category, STRING& out)
{
    static const char* const CATEGORY_NAMES[] = {
        "Internal injury", "Foot injury", "Shin injury", "Knee injury", "Thigh injury", "Groin injury",
        "Upper body injury", "Hand injury", "Arm injury", "Shoulder injury", "Neck injury", "Head injury",
        "Rehabilitation",
    };
    constexpr int32_t count = int32_t(sizeof(CATEGORY_NAMES) / sizeof(CATEGORY_NAMES[0]));
    out.assign_translated(category >= 0 && category < count ? CATEGORY_NAMES[category] : "Injury");
    return false;
}

// [SECTION] INJURY_LANG

template class LISTED_LANGUAGE_ENTRY<INJURY_LANG, INJURY, NAME_LANGUAGE_ENTRY>;
