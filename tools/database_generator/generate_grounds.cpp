// The grounds of the clubs and nations, set as the editor sets them: through
// its setters and its creation of planned stadium changes, so that what a
// ground brings with it (the owner of a ground nobody owned, the nation's
// first team at the national stadium, the old ground of a planned change)
// is what the editor itself would have made.
#include "tools/database_generator/database_generator.h"

#include "database/code/database.h"
#include "database/code/records/clubs/club.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/clubs/stadium.h"
#include "database/code/records/clubs/stadium_change.h"
#include "database/code/records/world/city.h"
#include "database/editor/database_editor.h"
#include "database/editor/record_creation.h"
#include "database/editor/setters/record_reference_setter_list.h"
#include "database/editor/setters/stadium_setter_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/process.h"
#include "tqos/text/date.h"

#include <map>
#include <vector>

namespace {

// A record as the setters take it: its table index.
TYPED_VALUE index_of(const DATABASE_RECORD* record)
{
    return TYPED_VALUE(int32_t(record ? record->get_table_index() : -1));
}

// The stadiums of a city, in table order.
std::vector<STADIUM*> stadiums_in(const GENERATED_WORLD& world, const CITY* city)
{
    std::vector<STADIUM*> found;
    for (STADIUM* stadium : world.stadiums)
        if (city && stadium->get_city() == city)
            found.push_back(stadium);
    return found;
}

// The last city of the nation: none of the sample's clubs is named after
// it, so its stadium is free for a club to move to.
const CITY* last_city_of(const GENERATED_WORLD& world, const DATABASE_RECORD* nation)
{
    const CITY* last = nullptr;
    for (const CITY* city : world.cities)
        if (city->get_nation() == nation)
            last = city;
    return last;
}

// The stadium change the club stadium page plans when its box is ticked
// (a new expansion with capacity 0, a new move with none), dated as the
// page's date dialog dates it.
STADIUM_CHANGE* plan_change(DATABASE_EDITOR& editor, const CLUB& club, uint8_t change_type, const TQ_DATE& start,
    const TQ_DATE& end)
{
    STADIUM_CHANGE* change = create_planned_stadium_change(
        editor, club, change_type, change_type == STADIUM_CHANGE::CHANGE_EXPANSION ? 0 : -1);
    if (!change)
        return nullptr;
    TYPED_VALUE first(start);
    TYPED_VALUE second(end);
    (void)set_stadium_change_start_date(editor, change, &first, /*record_undo=*/false);
    (void)set_stadium_change_end_date(editor, change, &second, /*record_undo=*/false);
    return change;
}

// Each club's first team plays at a stadium of the city the club is named
// after, the clubs of one city taking its stadiums in turn; the club owns
// the ground (the setter gives a club the ground nobody owned), except that
// every third club rents its ground from the city. A nation plays at a
// stadium of its capital, and so does its first team.
void set_home_grounds(DATABASE_EDITOR& editor, const GENERATED_WORLD& world)
{
    std::map<const CITY*, size_t> taken;
    for (size_t c = 0; c < world.clubs.size() && c < world.club_cities.size(); ++c) {
        CLUB* club = world.clubs[c];
        const CITY* city = world.club_cities[c];
        const std::vector<STADIUM*> grounds = stadiums_in(world, city);
        if (grounds.empty())
            continue;
        TYPED_VALUE ground = index_of(grounds[taken[city]++ % grounds.size()]);
        (void)set_club_stadium(editor, club, &ground, /*record_undo=*/false);
        if (c % 3 == 1) {
            TYPED_VALUE rented(true);
            (void)set_club_stadium_rented(editor, club, &rented, /*record_undo=*/false);
        }
    }
    for (NATION* nation : world.nations) {
        const std::vector<STADIUM*> grounds = stadiums_in(world, nation->get_capital());
        if (grounds.empty())
            continue;
        TYPED_VALUE ground = index_of(grounds.front());
        (void)set_nation_stadium(editor, nation, &ground, /*record_undo=*/false);
    }
}

// The club the club list opens on keeps its reserves at a neighbour's
// ground and plans to move to the free stadium of its nation's last city
// next summer; the first club plans to expand its own ground to what the
// ground can hold (and to hold more, were it full already).
void plan_ground_changes(DATABASE_EDITOR& editor, const GENERATED_WORLD& world)
{
    if (world.clubs.size() > size_t(CLUB_LISTED_FIRST)) {
        CLUB& club = *world.clubs[size_t(CLUB_LISTED_FIRST)];
        const size_t nation = size_t(CLUB_LISTED_FIRST) % world.nations.size();
        for (int32_t neighbour : world.clubs_of_nation[nation]) {
            STADIUM* ground = world.clubs[size_t(neighbour)]->get_stadium();
            if (neighbour == CLUB_LISTED_FIRST || !ground || ground == club.get_stadium())
                continue;
            TYPED_VALUE reserve = index_of(ground);
            (void)set_club_reserve_stadium(editor, &club, &reserve, /*record_undo=*/false);
            break;
        }
        const std::vector<STADIUM*> free_grounds = stadiums_in(world, last_city_of(world, club.get_nation()));
        STADIUM_CHANGE* move
            = plan_change(editor, club, STADIUM_CHANGE::CHANGE_MOVE, TQ_DATE(180, 2027, 0), TQ_DATE(200, 2027, 0));
        if (move && !free_grounds.empty()) {
            TYPED_VALUE new_ground = index_of(free_grounds.front());
            (void)set_stadium_change_new_stadium(editor, move, &new_ground, /*record_undo=*/false);
        }
    }
    if (world.clubs.empty() || !world.clubs[0]->get_stadium())
        return;
    CLUB& club = *world.clubs[0];
    STADIUM_CHANGE* expansion
        = plan_change(editor, club, STADIUM_CHANGE::CHANGE_EXPANSION, TQ_DATE(134, 2027, 0), TQ_DATE(211, 2027, 0));
    if (expansion) {
        const STADIUM& ground = *club.get_stadium();
        const int32_t can_hold = ground.get_expansion_capacity();
        TYPED_VALUE capacity(can_hold > ground.get_capacity() ? can_hold : ground.get_capacity() + 5000);
        (void)set_stadium_change_new_capacity(editor, expansion, &capacity, /*record_undo=*/false);
    }
}

// The setters reach records through the database of process 8 and report
// to the editor of process 9: the database being made is that database,
// and an editor of its own does the work, for as long as it takes;
// whatever held the two ids before holds them again afterwards.
void with_editor_of(DATABASE& database, void (*work)(DATABASE_EDITOR&, const GENERATED_WORLD&),
    const GENERATED_WORLD& world)
{
    DATABASE* earlier_database = get_database();
    DATABASE_EDITOR* earlier_editor = get_database_editor();
    register_process(&database);
    {
        DATABASE_EDITOR editor;
        work(editor, world);
    }
    if (earlier_database)
        register_process(earlier_database);
    if (earlier_editor)
        register_process(earlier_editor);
}

} // namespace

void generate_home_grounds(DATABASE& database, const GENERATED_WORLD& world)
{
    with_editor_of(database, set_home_grounds, world);
}

void generate_ground_changes(DATABASE& database, const GENERATED_WORLD& world)
{
    with_editor_of(database, plan_ground_changes, world);
}
