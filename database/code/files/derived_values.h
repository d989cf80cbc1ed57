#pragma once

class DATABASE;

// What a load derives from the records rather than taking as the files hold
// it, made again from the records as they stand, before a save writes them:
// a load of the saved files then derives what was written, so that a load
// and an unchanged save leave every byte as it was.
//   - every nation's city count, from the cities that name it
//     (NATION::settle_city_count);
//   - the order of the club-history lines, by team then season
//     (sort_starting_club_histories): a line added or given another
//     season since the load stands where the load of the saved file puts
//     it.
// What it derives depends only on the records and on what the load read,
// never on a save before: records put back as loaded write as loaded.
void derive_values_for_saving(DATABASE& database);
