// The per-language names: English, the current language, holds every
// record's own names; the other languages carry their own for a few kinds
// of record.
#include "tools/database_generator/database_generator.h"

#include "database/code/records/world/city.h"
#include "database/code/records/clubs/club.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/people/player_type.h"
#include "database/code/records/world/region.h"
#include "database/code/database.h"
#include "database/code/files/database_language.h"
#include "database/code/records/world/language.h"

void generate_language_blocks(DATABASE& database, GENERATED_WORLD& world)
{
    for (LANGUAGE* language : world.languages) {
        DATABASE_LANGUAGE* block = new DATABASE_LANGUAGE(language);
        if (language == world.languages[0]) {
            // English, the current language, holds every record's names, as
            // the editor's save keeps the current language.
            block->capture_names(database);
            database.add_language(block);
            continue;
        }
        // The phrases of the player types and the regions' adjectives live
        // in the language blocks alone.
        DATABASE_TABLE<PLAYER_TYPE>& player_types = *database.get_player_type_table();
        for (int32_t i = 0; i < player_types.get_count(); ++i) {
            PLAYER_TYPE_LANG* entry = new PLAYER_TYPE_LANG;
            entry->set_from_record(player_types.get(i));
            block->player_type_names.add_if_not_empty(entry);
        }
        DATABASE_TABLE<REGION>& regions = *database.get_region_table();
        for (int32_t i = 0; i < regions.get_count(); ++i) {
            REGION_LANG* entry = new REGION_LANG;
            entry->set_from_record(regions.get(i));
            block->region_names.add_if_not_empty(entry);
        }
        // The cities under a local form of their names.
        for (CITY* city : world.cities) {
            const STRING own = city->get_name();
            STRING local = language == world.languages[1] ? STRING("Ciudad de ") : STRING("Byen ");
            local += own;
            city->set_name(local);
            CITY_LANG* entry = new CITY_LANG;
            entry->set_from_record(city);
            block->city_names.add_if_not_empty(entry);
            city->set_name(own);
        }
        // The nations and clubs under the language's word for them.
        const bool spanish = language == world.languages[1];
        for (NATION* nation : world.nations) {
            const STRING own_name = nation->get_name();
            const STRING own_short = nation->get_short_name();
            STRING local = spanish ? STRING(u"Naci\u00f3n de ") : STRING("Nasjonen ");
            local += own_short;
            nation->set_names(local, own_short);
            NATION_LANG* entry = new NATION_LANG;
            entry->set_from_record(nation);
            block->nation_names.add_if_not_empty(entry);
            nation->set_names(own_name, own_short);
        }
        for (CLUB* club : world.clubs) {
            const STRING own_name = club->get_name();
            const STRING own_short = club->get_short_name();
            STRING local = spanish ? STRING("Club Deportivo ") : STRING("Fotballklubb ");
            local += own_short;
            club->set_names(local, own_short);
            CLUB_LANG* entry = new CLUB_LANG;
            entry->set_from_record(club);
            block->club_names.add_if_not_empty(entry);
            club->set_names(own_name, own_short);
        }
        database.add_language(block);
    }
    database.set_current_language(world.languages[0]);
}
