// The per-language names: English, the current language, holds every
// record's own names; the other languages carry their own for a few kinds
// of record, or for every record in the named shape of the large database.
#include "tools/database_generator/database_generator.h"

#include "database/code/records/world/city.h"
#include "database/code/records/clubs/club.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/people/player_type.h"
#include "database/code/records/world/region.h"
#include "database/code/database.h"
#include "database/code/files/database_language.h"
#include "database/code/records/world/language.h"

namespace {

// The cities, nations and clubs under the language's words for them while
// the block takes its entries, and under their own names again after.
class LOCAL_NAMES {
public:
    LOCAL_NAMES(GENERATED_WORLD& world, bool spanish) : world(world)
    {
        for (CITY* city : world.cities) {
            kept.push_back({ city->get_name(), STRING() });
            STRING local = spanish ? STRING("Ciudad de ") : STRING("Byen ");
            local += city->get_name();
            city->set_name(local);
        }
        for (NATION* nation : world.nations)
            rename(*nation, spanish ? STRING(u"Naci\u00f3n de ") : STRING("Nasjonen "));
        for (CLUB* club : world.clubs)
            rename(*club, spanish ? STRING("Club Deportivo ") : STRING("Fotballklubb "));
    }
    ~LOCAL_NAMES()
    {
        size_t next = 0;
        for (CITY* city : world.cities)
            city->set_name(kept[next++].name);
        for (NATION* nation : world.nations)
            restore(*nation, kept[next++]);
        for (CLUB* club : world.clubs)
            restore(*club, kept[next++]);
    }
    LOCAL_NAMES(const LOCAL_NAMES&) = delete;
    LOCAL_NAMES& operator=(const LOCAL_NAMES&) = delete;

private:
    struct NAMES {
        STRING name;
        STRING short_name;
    };
    template <typename CONTAINER>
    void rename(CONTAINER& container, const STRING& word)
    {
        kept.push_back({ container.get_name(), container.get_short_name() });
        STRING local = word;
        local += container.get_short_name();
        container.set_names(local, container.get_short_name());
    }
    template <typename CONTAINER>
    static void restore(CONTAINER& container, const NAMES& names)
    {
        container.set_names(names.name, names.short_name);
    }

    GENERATED_WORLD& world;
    std::vector<NAMES> kept;
};

template <typename ENTRY, typename RECORD>
void add_entry(DATABASE_LANGUAGE_LIST<ENTRY>& list, RECORD* record)
{
    ENTRY* entry = new ENTRY;
    entry->set_from_record(record);
    list.add_if_not_empty(entry);
}

template <typename ENTRY, typename RECORD>
void add_entries(DATABASE_LANGUAGE_LIST<ENTRY>& list, DATABASE_TABLE<RECORD>& table)
{
    for (int32_t i = 0; i < table.get_count(); ++i)
        add_entry(list, table.get(i));
}

// The generated records alone, in the order they were made.
template <typename ENTRY, typename RECORD>
void add_entries(DATABASE_LANGUAGE_LIST<ENTRY>& list, const std::vector<RECORD*>& records)
{
    for (RECORD* record : records)
        add_entry(list, record);
}

} // namespace

void generate_language_blocks(DATABASE& database, GENERATED_WORLD& world, const GENERATOR_SETTINGS& settings)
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
        const LOCAL_NAMES local(world, language == world.languages[1]);
        if (settings.named) {
            block->capture_names(database);
        } else {
            // The phrases of the player types and the regions' adjectives
            // live in the language blocks alone; the cities, nations and
            // clubs go by the language's own names.
            add_entries(block->player_type_names, *database.get_player_type_table());
            add_entries(block->region_names, *database.get_region_table());
            add_entries(block->city_names, world.cities);
            add_entries(block->nation_names, world.nations);
            add_entries(block->club_names, world.clubs);
        }
        database.add_language(block);
    }
    database.set_current_language(world.languages[0]);
}
