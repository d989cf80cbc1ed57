// The colours the clubs and nations play in, and the links between
// records: clubs' rivals, and people's favourite clubs and staff.
#include "tools/database_generator/database_generator.h"

#include "database/code/records/clubs/club.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/database.h"
#include "database/code/records/people/person.h"
#include "database/code/records/people/person_relationships.h"
#include "database/code/records/people/relationship.h"
#include "database/code/records/clubs/team_container.h"

namespace {

// Colours as the files keep them: each channel a multiple of 8, opaque.
COLOUR kit_colour(uint32_t red, uint32_t green, uint32_t blue)
{
    return COLOUR(0xFF000000u | ((red & 0xF8u) << 16) | ((green & 0xF8u) << 8) | (blue & 0xF8u));
}

const COLOUR KIT_COLOURS[] = { kit_colour(200, 16, 32), kit_colour(248, 248, 248), kit_colour(16, 40, 120),
    kit_colour(0, 0, 0), kit_colour(248, 200, 0), kit_colour(0, 120, 64), kit_colour(120, 32, 96),
    kit_colour(96, 176, 232), kit_colour(232, 112, 16) };

} // namespace

void generate_links(GENERATED_WORLD& world, GENERATOR_RANDOM& random)
{
    const int32_t colour_count = int32_t(std::size(KIT_COLOURS));
    for (size_t c = 0; c < world.clubs.size(); ++c) {
        CLUB* club = world.clubs[c];
        // Home and away, and a third kit for every third club.
        const int32_t home = random.between(0, colour_count - 1);
        const int32_t trim = (home + 1 + random.between(0, colour_count - 2)) % colour_count;
        const int32_t kit_total = c % 3 == 0 ? 3 : 2;
        for (int32_t kit = 0; kit < kit_total; ++kit) {
            DB_COLOUR_PAIR pair;
            const int32_t main = kit == 0 ? home : kit == 1 ? trim : (home + 4) % colour_count;
            pair.foreground_colour = KIT_COLOURS[main];
            pair.background_colour = KIT_COLOURS[kit == 1 ? home : trim];
            pair.outline_colour = KIT_COLOURS[3];
            // Plain, stripes or hoops.
            pair.kit_style = uint8_t(random.between(1, 3));
            club->colour_pairs.add(pair);
        }

        // A local rival: the next club of the same nation.
        const std::vector<int32_t>& neighbours = world.clubs_of_nation[c % world.nations.size()];
        if (neighbours.size() >= 2) {
            size_t at = 0;
            while (at < neighbours.size() && size_t(neighbours[at]) != c)
                ++at;
            CLUB* rival = world.clubs[size_t(neighbours[(at + 1) % neighbours.size()])];
            RELATIONSHIP relationship;
            relationship.set_target(rival, RELATIONSHIP::KIND_CLUB);
            relationship.type = PERSON_RELATIONSHIPS::TYPE_RIVAL_CLUB;
            relationship.level = int8_t(random.between(40, 100));
            club->add_relationship(relationship);
        }
    }

    // The national sides wear a home and an away kit, in colours of their
    // own taken in turn from the list: the sample's other records stay as
    // they were.
    // The shirt is the background colour, its pattern the foreground.
    static const int32_t NATION_HOME[] = { 0, 2, 5, 8, 6, 7 };
    static const int32_t NATION_AWAY[] = { 1, 4, 1, 2, 1, 2 };
    for (size_t n = 0; n < world.nations.size(); ++n) {
        const int32_t home = NATION_HOME[n % std::size(NATION_HOME)];
        const int32_t away = NATION_AWAY[n % std::size(NATION_AWAY)];
        for (int32_t kit = 0; kit < 2; ++kit) {
            DB_COLOUR_PAIR pair;
            pair.foreground_colour = KIT_COLOURS[kit == 0 ? away : home];
            pair.background_colour = KIT_COLOURS[kit == 0 ? home : away];
            pair.outline_colour = KIT_COLOURS[3];
            // Plain, stripes or hoops at home, plain away.
            pair.kit_style = uint8_t(kit == 0 ? 1 + n % 3 : 1);
            world.nations[n]->colour_pairs.add(pair);
        }
    }

    // Every fourth person has a favourite club, every eighth a favourite
    // member of staff from the people before him.
    for (size_t p = 0; p < world.people.size(); p += 4) {
        PERSON* person = world.people[p];
        PERSON_RELATIONSHIPS* list = person->get_relationship_list(/*create=*/true);
        if (!list)
            continue;
        list->add_entry(world.clubs[(p * 7) % world.clubs.size()], PERSON_RELATIONSHIPS::TYPE_FAVOURITE_CLUB,
            int8_t(random.between(30, 90)), RELATIONSHIP::KIND_CLUB);
        if (p % 8 == 4)
            list->add_entry(world.people[p - 3], PERSON_RELATIONSHIPS::TYPE_FAVOURITE_STAFF,
                int8_t(random.between(30, 90)), RELATIONSHIP::KIND_PERSON);
    }
}
