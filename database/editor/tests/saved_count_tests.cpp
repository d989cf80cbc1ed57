// The counts a load makes from the records, where the files store them too
// (a nation's city count), on a copy of the sample in the program's window:
// after the change that moves a count, made as the user makes it, Ctrl+S
// stores in the saved server file the count the saved records make; a load
// of the saved folder, saved unchanged, writes every file with the same
// bytes; Ctrl+Z then Ctrl+S gives back every file as loaded, Ctrl+Y then
// Ctrl+S the files of the change again.
#include "database/code/records/clubs/nation.h"
#include "database/code/records/world/city.h"
#include "database/code/tests/byte_builder.h"
#include "database/editor/screens/editor_menubar_panel.h"
#include "database/editor/tests/club_page_test_support.h"
#include "database/editor/tests/page_stops_test_support.h"
#include "tqos/system/process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

// The city count the server file stores for the nation at table position
// `at` of the database read from it; -1 when the file does not hold the
// nation's body once. The body is found by the bytes before the count: the
// end of the record before it, its table index and unique id (before the
// first nation, the last language's, then the nation table's count), the
// class byte 0, then the club count (u16), the staff count (i32) and a
// preserved long (u32). The count (u32) follows them.
int64_t stored_city_count(const BYTES& server_file, const DATABASE& read, int32_t at)
{
    const DATABASE_TABLE<NATION>& nations = *read.get_nation_table();
    const NATION& nation = *nations.get(at);
    const DATABASE_TABLE_BASE& languages = *read.get_language_table();
    const DATABASE_RECORD* record_before
        = at > 0 ? nations.get(at - 1) : languages.get_record(languages.get_count() - 1);
    BYTE_BUILDER built;
    built.u32(uint32_t(record_before->get_table_index())).u32(uint32_t(record_before->get_unique_id()));
    if (at == 0)
        built.u32(uint32_t(nations.get_count()));
    built.u8(0).u16(nation.club_count).i32(nation.staff_count).u32(nation.preserved_server_long_1);
    const BYTES& before = built.bytes;
    int64_t found = -1;
    for (auto at_byte = std::search(server_file.begin(), server_file.end(), before.begin(), before.end());
         at_byte != server_file.end();
         at_byte = std::search(at_byte + 1, server_file.end(), before.begin(), before.end())) {
        const size_t count_at = size_t(at_byte - server_file.begin()) + before.size();
        if (found >= 0 || count_at + 4 > server_file.size())
            return -1;
        found = int64_t(server_file[count_at]) | int64_t(server_file[count_at + 1]) << 8
            | int64_t(server_file[count_at + 2]) << 16 | int64_t(server_file[count_at + 3]) << 24;
    }
    return found;
}

// Per nation of the folder, in its order: the city count its server file
// stores and the number of its cities that name the nation.
struct CITY_COUNTS {
    std::vector<int64_t> stored;
    std::vector<int64_t> named;
};

CITY_COUNTS city_counts_of_folder(LOADED_EDITOR& world)
{
    CITY_COUNTS counts;
    DATABASE saved;
    const bool read = read_the_saved_folder(world, saved);
    register_process(&world.rig.world.database);
    EXPECT_TRUE(read) << "the folder reads";
    if (!read)
        return counts;
    const BYTES server_file = world.scratch.read("server_db.dat");
    const DATABASE_TABLE<NATION>& nations = *saved.get_nation_table();
    const DATABASE_TABLE<CITY>& cities = *saved.get_city_table();
    for (int32_t i = 0; i < nations.get_count(); ++i) {
        counts.stored.push_back(stored_city_count(server_file, saved, i));
        int64_t named = 0;
        for (int32_t c = 0; c < cities.get_count(); ++c)
            named += cities.get(c)->get_nation() == nations.get(i) ? 1 : 0;
        counts.named.push_back(named);
    }
    return counts;
}

void press(USER& user, char16_t letter)
{
    user.chord(letter, INPUT_EVENT::CONTROL);
    finish_the_pass(user.world);
}

CITY* first_listed_city(USER& user)
{
    DATA_ITEM_LIST* cities = user.world.current_list();
    DATABASE_TABLE_BASE* table = user.world.rig.world.database.get_table(RECORD_TYPE_CITY);
    return cities && cities->get_record_count() > 0
        ? dynamic_cast<CITY*>(table->get_record(cities->get_or_create_option(0)->id))
        : nullptr;
}

// What the user does to move a count: on the city page of the first city
// listed, shown as the user picks it.
struct CASE {
    const char* name;
    std::function<void(USER&, CITY&)> change;
};

const CASE CASES[] = {
    { "a city given another nation on its page",
        [](USER& user, CITY& city) {
            const NATION* other = first_record<NATION>(user.world.rig.world.database, RECORD_TYPE_NATION,
                [&](NATION& nation) { return &nation != city.get_nation(); });
            ASSERT_NE(other, nullptr);
            pick_in_chooser(user, "natv", "ntob", *other);
            EXPECT_EQ(city.get_nation(), other);
        } },
    { "a city deleted",
        [](USER& user, CITY& city) {
            const int32_t unique_id = city.get_unique_id();
            choose_from_menu_bar(user, EDITOR_MENUBAR_PANEL::EDIT_BUTTON, four_char_code("eddl"));
            user.world.answer("yes ");
            EXPECT_EQ(user.world.rig.world.database.get_table(RECORD_TYPE_CITY)->find_record_by_id(unique_id),
                nullptr);
        } },
};

} // namespace

TEST(SAVED_COUNTS, a_save_stores_each_count_a_load_makes_as_the_saved_records_make_it)
{
    LOADED_EDITOR_FOR_CASES editors;
    for (const CASE& c : CASES) {
        SCOPED_TRACE(c.name);
        LOADED_EDITOR& world = editors.next_case();
        ASSERT_TRUE(world.loaded);
        const auto hearing = world.hear_the_editor();
        USER user(world);
        const CITY_COUNTS loaded = city_counts_of_folder(world);
        ASSERT_EQ(loaded.stored, loaded.named) << "the sample's counts";

        user.open("ctyp", nullptr);
        CITY* city = first_listed_city(user);
        ASSERT_NE(city, nullptr);
        pick_record(user, RECORD_TYPE_CITY, city->get_unique_id());
        c.change(user, *city);
        press(user, u's');
        ASSERT_TRUE(world.rig.world.editor.did_last_save_succeed());
        const FOLDER_FILES changed = files_of_folder(world.scratch.path);
        const CITY_COUNTS saved = city_counts_of_folder(world);
        EXPECT_EQ(saved.stored, saved.named) << "each nation's count stored as its cities in the saved files";
        EXPECT_NE(saved.named, loaded.named) << "the change moved a count";
        EXPECT_TRUE(saves_unchanged_as_it_is(world)) << "the saved folder loaded and saved unchanged";

        press(user, u'z');
        press(user, u's');
        EXPECT_TRUE(world.folder_as_loaded()) << "Ctrl+Z, Ctrl+S";
        press(user, u'y');
        press(user, u's');
        EXPECT_TRUE(same_folder_files(files_of_folder(world.scratch.path), changed)) << "Ctrl+Y, Ctrl+S";
        press(user, u'z');
        press(user, u's');
        EXPECT_TRUE(world.folder_as_loaded()) << "Ctrl+Z, Ctrl+S again";
    }
}
