/*
 * Recomputes, from the records now in memory, the values a save needs settled first: it tallies
 * cities per nation, then has the starting club histories put in order when that table exists.
 */
#include "database/code/files/derived_values.h"

#include "database/code/database.h"
#include "database/code/database_table.h"
#include "database/code/files/starting_data.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/world/city.h"

#include <cstdint>
#include <vector>

// The cities are counted in one walk of their table, by the nation's table
// index, rather than a walk for each nation.
static void settle_city_counts(DATABASE& database)
{
    const DATABASE_TABLE<NATION>* nations = database.get_nation_table();
    const DATABASE_TABLE<CITY>* cities = database.get_city_table();
    if (!nations || !cities)
        return;
    std::vector<uint32_t> counts(size_t(nations->get_count()), 0);
    for (int32_t i = 0; i < cities->get_count(); ++i) {
        const CITY* city = cities->get(i);
        const DATABASE_RECORD* nation = city ? city->get_nation() : nullptr;
        const int32_t at = nation ? nation->get_table_index() : -1;
        // A city counts only when its nation is the very record at that index of this table. With
        // 3 nations, an index of 3 or of -1 is passed over, so counts is never indexed out of
        // range.
        if (at >= 0 && at < nations->get_count() && nations->get(at) == nation)
            ++counts[size_t(at)];
    }
    // Nations without cities are settled too, at 0, replacing an older count.
    for (int32_t i = 0; i < nations->get_count(); ++i)
        if (NATION* nation = nations->get(i))
            nation->settle_city_count(counts[size_t(i)]);
}

void derive_values_for_saving(DATABASE& database)
{
    settle_city_counts(database);
    if (DATABASE_TABLE_BASE* club_histories = database.get_starting_club_history_table())
        sort_starting_club_histories(*club_histories);
}
