#include "database/code/records/people/actual_person.h"
#include "database/code/records/world/city.h"
#include "database/code/records/clubs/club.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/records/world/continent.h"
#include "database/code/files/database_language.h"
#include "database/code/records/world/language.h"
#include "database/code/database.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/people/person.h"
#include "database/code/records/people/person_data.h"
#include "database/code/record_types.h"
#include "database/code/records/clubs/stadium.h"
#include "database/code/tests/database_test_support.h"
#include "database/editor/editor_messages.h"
#include "database/editor/setters/city_continent_setter_list.h"
#include "database/editor/setters/person_detail_setter_list.h"
#include "database/editor/setters/record_reference_setter_list.h"
#include "database/editor/setters/stadium_setter_list.h"
#include "database/editor/tests/folder_files_test_support.h"
#include "database/editor/tests/load_save_test_support.h"
#include "tqos/platform/files.h"
#include "tqos/platform/utf8.h"
#include "tqos/properties/typed_value.h"
#include "tqos/text/string_client.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sys/stat.h>
#include <string>

// [SECTION] The passes and their messages

TEST(DATABASE_EDITOR_PASSES, a_load_of_a_folder_without_a_main_file_sends_every_step_then_dbld)
{
    LOAD_SAVE_WORLD world;
    world.editor.set_loaded(true); // an earlier load
    world.run_load(world.folder());

    // The bar counts to 1000 whatever the pass; the main file fails to
    // open, and nothing after it runs. The screen is never told to let go
    // of the open database, which stays.
    const TIMELINE expected = { "maxv=1000", "valu=0", "open 1 1000 Loading Database", "close", "dbld" };
    EXPECT_EQ(world.timeline, expected);
    EXPECT_EQ(world.progress.foreign_messages, 0);
    EXPECT_TRUE(world.editor.is_loaded()) << "the database open before stays open";
    EXPECT_EQ(world.editor.get_state(), DATABASE_EDITOR::STATE::IDLE);
    EXPECT_EQ(world.editor.get_history()->get_step_count(), 0);
}

TEST(DATABASE_EDITOR_PASSES, a_load_of_the_sample_ends_loaded_unmodified_in_display_order)
{
    LOAD_SAVE_WORLD world;
    world.copy_sample();
    world.editor.set_modified(true);
    world.timeline.clear();
    world.run_load(world.folder());

    ASSERT_TRUE(world.editor.is_loaded()) << narrow(get_last_editor_message());
    EXPECT_FALSE(world.editor.is_modified());
    EXPECT_EQ(world.editor.get_history()->get_step_count(), 0);
    // The clock stands still: every step runs in the pass's first tick,
    // and the bar is filled once before the panel closes. The screen lets
    // go of the open database only once the new one was read whole.
    EXPECT_EQ(world.timeline,
        (TIMELINE { "maxv=1000", "valu=0", "open 1 1000 Loading Database", "text=Loading People Data", "rsdi",
            "text=Loading Language Database", "text=Sorting Data", "valu=1000", "close", "dbld" }));
    // The load does not tell the screen about the modified flag.
    EXPECT_EQ(std::count(world.timeline.begin(), world.timeline.end(), "dbms"), 0);

    // Whatever the files held, both header dates are 1 June 2005.
    for (const TQ_DATE* date : { &world.database.get_first_header_date(), &world.database.get_second_header_date() }) {
        TQ_DATE expected;
        expected.set_date(1, 5, 2005, 0);
        EXPECT_EQ(date->get_day_of_year(), expected.get_day_of_year());
        EXPECT_EQ(date->get_year(), 2005);
        EXPECT_EQ(date->get_time(), 0);
    }

    // Clubs and nations in the order of the names their record lists show
    // (accents aside), every index word its position: the lists take this
    // order as sorted by name.
    const auto listed_name = [](const DATABASE_RECORD& record) {
        STRING text;
        STRING_CLIENT::to_string(record, text, "");
        return text.without_accents();
    };
    for (const DATABASE_TABLE_BASE* table : { static_cast<const DATABASE_TABLE_BASE*>(world.database.get_club_table()),
             static_cast<const DATABASE_TABLE_BASE*>(world.database.get_nation_table()) }) {
        ASSERT_GE(table->get_count(), 2);
        for (int32_t i = 0; i < table->get_count(); ++i) {
            EXPECT_EQ(table->get_record(i)->get_table_index(), i);
            if (i > 0) {
                EXPECT_LE(listed_name(*table->get_record(i - 1)).compare(listed_name(*table->get_record(i))), 0)
                    << narrow(listed_name(*table->get_record(i - 1))) << " before " << narrow(listed_name(*table->get_record(i)));
            }
        }
    }
    // The sample's long names ("Republic of Aldoria", "Costamar") order
    // otherwise.
    std::vector<std::string> nations;
    for (int32_t i = 0; i < world.database.get_nation_table()->get_count(); ++i)
        nations.push_back(narrow(listed_name(*world.database.get_nation_table()->get(i))));
    EXPECT_EQ(nations, (std::vector<std::string> { "Aldoria", "Brevania", "Costamar", "Dunmere", "Estovia", "Farrowland" }));
}

TEST(DATABASE_EDITOR_PASSES, a_save_reports_its_steps_then_dbms_once_and_dbsv)
{
    LOAD_SAVE_WORLD world;
    ASSERT_TRUE(world.load_sample());
    world.editor.set_modified(true);
    world.timeline.clear();
    world.run_save();

    const TIMELINE expected = { "maxv=1000", "valu=0", "open 0 1000 Saving Database",
        "text=Rationalising Database", "text=Sorting Data", "text=Saving Current Language",
        "text=Saving Server Database", "text=Saving Client Database", "text=Saving People Data", "text=Sorting Data",
        "valu=1000", "close", "dbms", "dbsv" };
    EXPECT_EQ(world.timeline, expected);
    EXPECT_FALSE(world.editor.is_modified());
    EXPECT_TRUE(world.editor.did_last_save_succeed());
}

TEST(DATABASE_EDITOR_PASSES, the_sample_is_saved_back_byte_for_byte_after_a_load_with_no_edits)
{
    // The sample holds what the editor writes: its header dates, its tables
    // in the order a save leaves them, and the current language's names as
    // a save captures them.
    LOAD_SAVE_WORLD world;
    world.copy_sample();
    std::map<std::string, BYTES> sample;
    for (const std::string& name : world.scratch.names())
        sample[name] = world.scratch.read(name);
    world.run_load(world.folder());
    ASSERT_TRUE(world.editor.is_loaded()) << narrow(get_last_editor_message());
    world.run_save();
    ASSERT_TRUE(world.editor.did_last_save_succeed()) << narrow(get_last_editor_message());
    EXPECT_EQ(world.scratch.names().size(), sample.size()) << "no file more, none less";
    for (const auto& [name, bytes] : sample) {
        SCOPED_TRACE(name);
        const BYTES saved = world.scratch.read(name);
        EXPECT_EQ(saved.size(), bytes.size());
        EXPECT_TRUE(saved == bytes) << "run make_database data/db after changing the generator";
    }
}

// An index the load could not read whole (cut short, or its count zeroed
// with every entry whole after it) keeps the entries it holds and says so;
// a save into its folder leaves the file byte for byte, and a save into
// another folder writes every entry read as it was.
TEST(DATABASE_EDITOR_PASSES, a_playing_history_index_not_read_whole_says_so_and_a_save_into_its_folder_leaves_it)
{
    std::ifstream in(std::string(SAMPLE_DATABASE_FOLDER) + "pl_hist_index.dat", std::ios::binary);
    const BYTES sample { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
    constexpr size_t ENTRIES_AT = 9 + 4; // the file-stream header, the count
    const size_t count = (sample.size() - ENTRIES_AT) / 8;
    ASSERT_GE(count, 2u);
    BYTES zeroed = sample;
    std::fill(zeroed.begin() + 9, zeroed.begin() + ENTRIES_AT, 0);
    const std::string kept_here = " A save into this folder leaves the file as it is, and one into another folder ";
    struct CASE {
        const char* what;
        BYTES index;
        std::string warning;
        size_t entries_read;
    };
    const CASE cases[] = {
        { "the last entry cut after 5 of its 8 bytes", BYTES(sample.begin(), sample.end() - 3),
            "pl_hist_index.dat is cut short: " + std::to_string(count - 1) + " of its " + std::to_string(count)
                + " playing-history entries could be read." + kept_here + "takes the " + std::to_string(count - 1)
                + " read.",
            count - 1 },
        { "the count zeroed", zeroed,
            "pl_hist_index.dat is damaged: its count of 0 playing-history entries leaves "
                + std::to_string(count * 8) + " bytes after them." + kept_here + "takes none of its entries.",
            0 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        LOAD_SAVE_WORLD world;
        world.copy_sample();
        world.scratch.write("pl_hist_index.dat", c.index);
        forget_last_editor_message();

        world.run_load(world.folder());
        ASSERT_TRUE(world.editor.is_loaded()) << narrow(get_last_editor_message());
        EXPECT_EQ(narrow(get_last_editor_message()), c.warning);
        EXPECT_EQ(world.database.get_playing_history_index().get_count(), int32_t(c.entries_read));

        world.run_save();
        ASSERT_TRUE(world.editor.did_last_save_succeed()) << narrow(get_last_editor_message());
        EXPECT_TRUE(world.scratch.read("pl_hist_index.dat") == c.index) << "the file as it was";

        world.scratch.make_folder("another");
        world.editor.get_database_folder().copy_location(world.folder("another"));
        world.editor.get_database_folder().copy_path(world.folder("another"));
        world.run_save();
        ASSERT_TRUE(world.editor.did_last_save_succeed()) << narrow(get_last_editor_message());
        const std::string elsewhere = "another/pl_hist_index.dat";
        ASSERT_EQ(world.scratch.exists(elsewhere), c.entries_read > 0);
        if (c.entries_read > 0) {
            const BYTES saved = world.scratch.read(elsewhere);
            ASSERT_EQ(saved.size(), ENTRIES_AT + 8 * c.entries_read);
            EXPECT_TRUE(std::equal(saved.begin() + ENTRIES_AT, saved.end(), sample.begin() + ENTRIES_AT))
                << "every entry read is written as it was";
        }
    }
}

namespace {

std::vector<const DATABASE_RECORD*> order_of(const DATABASE_TABLE_BASE& table)
{
    std::vector<const DATABASE_RECORD*> order;
    for (int32_t i = 0; i < table.get_count(); ++i)
        order.push_back(table.get_record(i));
    return order;
}

} // namespace

// A save writes in unique-id order and then shows the tables in display
// order again: an unchanged database gets back the order it had, and one
// changed since the last sort by name is sorted by name anew.
TEST(DATABASE_EDITOR_PASSES, a_save_leaves_the_tables_in_display_order)
{
    LOAD_SAVE_WORLD world;
    ASSERT_TRUE(world.load_sample());
    const DATABASE_TABLE<CLUB>* clubs = world.database.get_club_table();
    const DATABASE_TABLE_BASE* people = world.database.get_table(RECORD_TYPE_PERSON);
    ASSERT_GE(clubs->get_count(), 3);
    const std::vector<const DATABASE_RECORD*> clubs_before = order_of(*clubs);
    const std::vector<const DATABASE_RECORD*> people_before = order_of(*people);

    world.run_save();
    ASSERT_TRUE(world.editor.did_last_save_succeed());
    EXPECT_EQ(order_of(*clubs), clubs_before);
    EXPECT_EQ(order_of(*people), people_before);
    EXPECT_TRUE(indices_match_positions(*clubs));
    EXPECT_TRUE(indices_match_positions(*people));

    // The first club renamed to come last, as an edit would leave it.
    CLUB* renamed = clubs->get(0);
    renamed->set_names(STRING("Zzz Athletic"), STRING("Zzz"));
    world.editor.set_modified(true);
    world.run_save();
    ASSERT_TRUE(world.editor.did_last_save_succeed());
    EXPECT_EQ(clubs->get(clubs->get_count() - 1), renamed);
    EXPECT_TRUE(indices_match_positions(*clubs));
}

TEST(DATABASE_EDITOR_PASSES, a_failed_save_keeps_the_modified_flag_names_the_file_and_every_old_file)
{
    LOAD_SAVE_WORLD world;
    ASSERT_TRUE(world.load_sample());
    const std::vector<std::string> names_before = world.scratch.names();
    std::map<std::string, BYTES> files_before;
    for (const std::string& name : names_before)
        if (name.size() > 4 && name.substr(name.size() - 4) == ".dat")
            files_before[name] = world.scratch.read(name);

    world.editor.set_modified(true);
    forget_last_editor_message();
    {
        SCOPED_WRITE_LIMIT writes(100);
        world.run_save();
    }
    EXPECT_TRUE(world.editor.is_modified());
    EXPECT_FALSE(world.editor.did_last_save_succeed());
    // The box names the file the database layer says failed.
    const std::string failed_file = narrow(world.database.get_file_error().file);
    EXPECT_NE(failed_file, "");
    EXPECT_NE(narrow(get_last_editor_message()).find(failed_file), std::string::npos)
        << narrow(get_last_editor_message());
    // And what failed: the write, for the system's reason.
    EXPECT_NE(narrow(get_last_editor_message()).find("writing failed: no space is left on the device"),
        std::string::npos)
        << narrow(get_last_editor_message());
    EXPECT_EQ(world.scratch.names(), names_before);
    for (const auto& [name, bytes] : files_before)
        EXPECT_EQ(world.scratch.read(name), bytes) << name;
    // The screen still hears the flag (set) and the end of the pass.
    EXPECT_EQ(std::vector<std::string>(world.timeline.end() - 2, world.timeline.end()), (TIMELINE { "dbms", "dbsv" }));
}

TEST(DATABASE_EDITOR_PASSES, a_failed_load_keeps_the_open_database_its_edits_and_its_undo_history)
{
    LOAD_SAVE_WORLD world;
    ASSERT_TRUE(world.load_sample());
    DATABASE_TABLE_BASE* cities = world.database.get_table(RECORD_TYPE_CITY);
    ASSERT_GT(cities->get_count(), 0);
    DATABASE_RECORD* city = cities->get_record(0);
    const int32_t city_count = cities->get_count();
    const int32_t person_count = world.database.get_table(RECORD_TYPE_PERSON)->get_count();
    TYPED_VALUE altitude(int32_t(1234));
    ASSERT_TRUE(set_city_altitude(world.editor, city, &altitude, true));
    const int32_t steps = world.editor.get_history()->get_step_count();

    // The folder's main file goes bad, then its people file: each load
    // fails, and what was open stays open as it was.
    for (const char* name : { "server_db.dat", "people_db.dat" }) {
        SCOPED_TRACE(name);
        const BYTES good = world.scratch.read(name);
        BYTES damaged = good;
        damaged.resize(damaged.size() / 2);
        world.scratch.write(name, damaged);
        world.run_load(world.folder());
        world.scratch.write(name, good);
        EXPECT_TRUE(world.editor.is_loaded());
        EXPECT_TRUE(world.editor.is_modified());
        EXPECT_EQ(world.editor.get_history()->get_step_count(), steps);
        EXPECT_EQ(cities->get_record(0), city);
        EXPECT_EQ(cities->get_count(), city_count);
        EXPECT_EQ(world.database.get_table(RECORD_TYPE_PERSON)->get_count(), person_count);
        EXPECT_EQ(dynamic_cast<CITY*>(city)->get_altitude(), 1234);
    }
    EXPECT_NE(narrow(get_last_editor_message()).find("people_db.dat"), std::string::npos)
        << "the box names the file that failed";

    // The edit still undoes, and a good folder replaces it all.
    ASSERT_TRUE(world.editor.undo());
    EXPECT_NE(dynamic_cast<CITY*>(city)->get_altitude(), 1234);
    ASSERT_TRUE(set_city_altitude(world.editor, city, &altitude, true));
    world.run_load(world.folder());
    EXPECT_TRUE(world.editor.is_loaded());
    EXPECT_FALSE(world.editor.is_modified());
    EXPECT_EQ(world.editor.get_history()->get_step_count(), 0);
}

namespace {

// A clock that moves on by a few milliseconds at every reading, as if
// each step of a pass took that long.
class STEPPING_CLOCK : public MANUAL_CLOCK {
public:
    uint32_t tick_count() override
    {
        advance(STEP_MILLISECONDS);
        return MANUAL_CLOCK::tick_count();
    }
    static constexpr uint32_t STEP_MILLISECONDS = 17;
};

// How far the bar went, report by report, and the step texts in order.
struct PASS_SEEN {
    std::vector<int32_t> values;
    TIMELINE texts;
};

PASS_SEEN pass_seen(const TIMELINE& timeline)
{
    PASS_SEEN seen;
    for (const std::string& entry : timeline) {
        if (entry.rfind("valu=", 0) == 0)
            seen.values.push_back(std::stoi(entry.substr(5)));
        else if (entry.rfind("text=", 0) == 0)
            seen.texts.push_back(entry.substr(5));
    }
    return seen;
}

} // namespace

TEST(DATABASE_EDITOR_PASSES, a_long_load_and_save_run_a_few_steps_a_tick_and_move_the_bar_between)
{
    LOAD_SAVE_WORLD world;
    STEPPING_CLOCK clock;
    set_clock(&clock);
    world.copy_sample();
    const std::vector<std::string> names = world.scratch.names();
    std::map<std::string, BYTES> sample;
    for (const std::string& name : names)
        sample[name] = world.scratch.read(name);

    // Between the ticks the open database is the one the program knows,
    // holding nothing or everything: what is read goes into a database of
    // its own, whose contents it takes over whole.
    world.editor.start_load(world.folder(), /*backup=*/false);
    int32_t ticks = 0;
    std::vector<int32_t> people_seen;
    while (world.editor.is_running_pass() && ticks < 10000) {
        ++ticks;
        const int32_t wait = world.editor.tick();
        EXPECT_EQ(wait, world.editor.is_running_pass() ? 0 : 20);
        EXPECT_EQ(get_database(), &world.database);
        people_seen.push_back(world.database.get_table(RECORD_TYPE_PERSON)->get_count());
    }
    ASSERT_TRUE(world.editor.is_loaded()) << narrow(get_last_editor_message());
    const int32_t people = world.database.get_table(RECORD_TYPE_PERSON)->get_count();
    EXPECT_GT(people, 0);
    for (const int32_t count : people_seen)
        EXPECT_TRUE(count == 0 || count == people) << count;
    EXPECT_GT(ticks, 4) << "the steps of a tick stop once its time is used";
    PASS_SEEN seen = pass_seen(world.timeline);
    ASSERT_GE(seen.values.size(), 3u);
    EXPECT_EQ(seen.values.front(), 0);
    EXPECT_TRUE(std::is_sorted(seen.values.begin(), seen.values.end())) << "the bar only moves on";
    EXPECT_GT(seen.values.back(), 500);
    EXPECT_LE(seen.values.back(), 1000);
    EXPECT_EQ(seen.texts, (TIMELINE { "Loading People Data", "Loading Language Database", "Sorting Data" }));

    // The save, a few steps a tick too, writes the same files back.
    world.timeline.clear();
    EXPECT_GT(world.run_save(), 4);
    ASSERT_TRUE(world.editor.did_last_save_succeed()) << narrow(get_last_editor_message());
    seen = pass_seen(world.timeline);
    ASSERT_GE(seen.values.size(), 3u);
    EXPECT_TRUE(std::is_sorted(seen.values.begin(), seen.values.end()));
    EXPECT_EQ(seen.texts,
        (TIMELINE { "Rationalising Database", "Sorting Data", "Saving Current Language", "Saving Server Database",
            "Saving Client Database", "Saving People Data", "Sorting Data" }));
    for (const auto& [name, bytes] : sample)
        EXPECT_TRUE(world.scratch.read(name) == bytes) << name;
    set_clock(&world.clock);
}

TEST(DATABASE_EDITOR_PASSES, the_tick_answers_20_in_every_state_outside_a_pass)
{
    EDITOR_WORLD world;
    // The states of the passes are run above: their ticks answer 0 until
    // the pass is over.
    for (const DATABASE_EDITOR::STATE state : { DATABASE_EDITOR::STATE::IDLE, DATABASE_EDITOR::STATE::RESETTING,
             DATABASE_EDITOR::STATE::UNDOING_ALL, DATABASE_EDITOR::STATE::REPLAYING_GROUP }) {
        world.editor.set_state(state);
        EXPECT_EQ(world.editor.tick(), 20) << int(state);
        EXPECT_EQ(world.editor.get_state(), state);
    }
}

TEST(EDITOR_PROGRESS, each_report_is_one_list_delivered_at_once)
{
    LOAD_SAVE_WORLD world;
    set_progress_step_count(12);
    struct CASE {
        const char* name;
        void (*report)();
        const char* expected;
    };
    const CASE cases[] = {
        { "closing ignores its other arguments", [] { show_progress(false, 1, STRING("Loading Database")); },
            "close" },
        { "opening carries the step count", [] { show_progress(true, 7, STRING("Working")); }, "open 7 12 Working" },
        { "a step", [] { advance_progress(); }, "valu=-1" },
        { "a maximum", [] { report_progress_value(PROGRESS_MAXIMUM, TYPED_VALUE(int32_t(40))); }, "maxv=40" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        world.timeline.clear();
        c.report();
        EXPECT_EQ(world.timeline, (TIMELINE { c.expected })) << "handled inside the call, not on a later tick";
    }
    EXPECT_EQ(world.progress.foreign_messages, 0);
}

// [SECTION] Opening for editing and the backup

TEST(OPEN_FOR_EDITING, refuses_the_first_file_that_does_not_open_for_update_by_name)
{
    LOAD_SAVE_WORLD world;
    world.copy_sample();
    // "a_broken" sorts first; "zz_broken" after every database file.
    world.scratch.write("a_broken.dat", std::string("not a database file"));
    world.scratch.write("zz_broken.dat", std::string("nor this"));
    world.scratch.write("notes.txt", std::string("other files are not tried"));
    forget_last_editor_message();
    FOLDER folder = world.folder();
    EXPECT_FALSE(world.editor.open_for_editing(folder));
    EXPECT_EQ(narrow(get_last_editor_message()),
        "The database file 'a_broken.dat' cannot be opened for editing: the file's header names another type of "
        "file.\n\nThe folder '"
            + narrow(folder.get_path()) + "' was not opened.");
}

// Why a database file does not open for editing is said as the system
// said it: a file may refuse for many reasons besides being read-only. The
// file is left as it was.
TEST(OPEN_FOR_EDITING, says_the_systems_reason_a_file_does_not_open_for_editing)
{
    struct CASE {
        const char* what;
        int error;
        const char* reason;
    };
    const CASE cases[] = {
        { "a read-only file", EACCES, "permission denied" },
        { "a read-only file system", EROFS, "the file system is read-only" },
        { "a read error", EIO, "the device reported an input or output error" },
        { "a named pipe", 0, "it is a named pipe, not a file" },
        { "a folder", -1, "a folder of that name is in the way" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        LOAD_SAVE_WORLD world;
        world.copy_sample();
        const BYTES index = world.scratch.read("pl_hist_index.dat");
        if (c.error > 0) {
            set_platform_file_fault("pl_hist_index.dat",
                c.error == EIO ? PLATFORM_FILE_FAULT::READ : PLATFORM_FILE_FAULT::OPEN, c.error);
        } else {
            std::filesystem::remove(world.scratch.native("pl_hist_index.dat"));
            if (c.error == 0) {
                ASSERT_EQ(mkfifo(world.scratch.native("pl_hist_index.dat").c_str(), 0600), 0);
            } else {
                std::filesystem::create_directory(world.scratch.native("pl_hist_index.dat"));
            }
        }
        forget_last_editor_message();
        FOLDER folder = world.folder();
        EXPECT_FALSE(world.editor.open_for_editing(folder));
        set_platform_file_fault("", PLATFORM_FILE_FAULT::OPEN, 0);
        EXPECT_EQ(narrow(get_last_editor_message()),
            std::string("The database file 'pl_hist_index.dat' cannot be opened for editing: ") + c.reason
                + ".\n\nThe folder '" + narrow(folder.get_path()) + "' was not opened.");
        if (c.error > 0) {
            EXPECT_EQ(world.scratch.read("pl_hist_index.dat"), index);
        }
    }
}

TEST(OPEN_FOR_EDITING, makes_one_backup_per_database_folder_and_never_replaces_a_copy)
{
    LOAD_SAVE_WORLD world;
    world.copy_sample("first");
    world.copy_sample("second");
    world.scratch.write("second/extra.dat", world.scratch.read("second/lang_db.dat"));

    struct CASE {
        const char* folder;
        bool backup;
    };
    const CASE cases[] = { { "first", false }, { "first", true }, { "second", true } };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.folder);
        world.run_load(world.folder(c.folder), c.backup);
        ASSERT_TRUE(world.editor.is_loaded()) << narrow(get_last_editor_message());
        EXPECT_EQ(world.scratch.exists("backup"), c.backup) << "no backup folder without a wish for one";
    }
    const std::string first_copies = "backup/" + narrow(DATABASE_EDITOR::get_backup_folder_name(world.folder("first")));
    const std::string second_copies
        = "backup/" + narrow(DATABASE_EDITOR::get_backup_folder_name(world.folder("second")));
    ASSERT_NE(first_copies, second_copies);
    EXPECT_EQ(world.scratch.names(first_copies),
        (std::vector<std::string> { "client_db.dat", "lang_db.dat", "people_db.dat", "pl_hist_index.dat",
            "server_db.dat" }));
    EXPECT_EQ(world.scratch.names(second_copies).size(), 6u);

    // A later session's changes never reach the first copy. (A city's
    // name lives in the language file only.)
    const BYTES original = world.scratch.read("first/lang_db.dat");
    world.run_load(world.folder("first"), true);
    TYPED_VALUE name(STRING("Renamed"));
    ASSERT_TRUE(set_city_name(world.editor, world.database.get_city_table()->get(0), &name, true));
    world.run_save();
    ASSERT_TRUE(world.editor.did_last_save_succeed()) << narrow(get_last_editor_message());
    ASSERT_NE(world.scratch.read("first/lang_db.dat"), original);
    FOLDER first = world.folder("first");
    (void)world.editor.open_for_editing(first);
    EXPECT_EQ(world.scratch.read(first_copies + "/lang_db.dat"), original);
}

// A copy the system could not look at may well be there: it is never taken
// for no copy, so never written over (nor counted among the copies this
// opening made, which a refusal removes); the opening is refused. Walked
// over every look the opening makes.
TEST(OPEN_FOR_EDITING, a_copy_that_cannot_be_looked_at_is_never_written_over)
{
    LOAD_SAVE_WORLD world;
    world.copy_sample("first");
    world.run_load(world.folder("first"), true);
    ASSERT_TRUE(world.editor.is_loaded()) << narrow(get_last_editor_message());
    const std::string copies = "backup/" + narrow(DATABASE_EDITOR::get_backup_folder_name(world.folder("first")));
    const std::vector<std::string> names = world.scratch.names(copies);
    ASSERT_EQ(names.size(), 5u);
    // Bytes of the first opening's own, which no later copy has.
    for (const std::string& name : names)
        world.scratch.write(copies + "/" + name, "the first copy of " + name);
    int32_t refused = 0;
    for (int32_t place = 0;; ++place) {
        SCOPED_TRACE(testing::Message() << "a failed look at place " << place);
        set_platform_file_fault("*", PLATFORM_FILE_FAULT::LOOK, EIO, place, /*once=*/true);
        FOLDER first = world.folder("first");
        const bool opened = world.editor.open_for_editing(first);
        const bool met = !is_platform_file_fault_set();
        set_platform_file_fault("", PLATFORM_FILE_FAULT::OPEN, 0);
        refused += opened ? 0 : 1;
        EXPECT_EQ(world.scratch.names(copies), names);
        for (const std::string& name : names) {
            const BYTES copy = world.scratch.read(copies + "/" + name);
            EXPECT_TRUE(std::string(copy.begin(), copy.end()) == "the first copy of " + name)
                << name << " written over";
        }
        if (!met)
            break;
        ASSERT_LT(place, 1000) << "a place looked at again and again";
    }
    EXPECT_GE(refused, int32_t(names.size())) << "each copy's look failed once at least";
}

// A listing that fails while the opening, the backup, the load or a save
// looks for a file in another case is what the refusal names: the folder
// that could not be listed, and no file it may not hold. Walked over every
// listing of a load with a backup, then of a save; every refusal leaves no
// copy behind it. The folders' names are not UTF-8 (a name in an older
// 8-bit encoding), and the refusal gives them byte for byte.
TEST(OPEN_FOR_EDITING, a_folder_that_cannot_be_listed_is_named_in_the_refusal_and_no_file_of_it)
{
    LOAD_SAVE_WORLD world;
    const std::string database = "db\xfe";
    world.copy_sample(database);
    const std::string backup = world.scratch.path + "/backup";
    const std::string out = world.scratch.path + "/out\xff";
    const auto no_file_named = [&](const std::string& message, const std::string& folder) {
        EXPECT_NE(message.find("could not be listed: the device reported an input or output error"),
            std::string::npos)
            << message;
        EXPECT_EQ(message.find(".dat"), std::string::npos) << message;
        // The words of the listing that failed, not the line after them
        // that names the folder loaded as it was chosen.
        const size_t listed = message.find(" could not be listed");
        const std::string named = message.substr(0, listed);
        EXPECT_TRUE(named.find(world.scratch.path + "/" + database) != std::string::npos
            || named.find(out) != std::string::npos || named.find(backup) != std::string::npos)
            << "a folder named by its bytes: " << message << " (" << folder << ")";
    };
    struct ROAD {
        const char* what;
        bool save;
    };
    const ROAD roads[] = { { "a load with a backup", false }, { "a save into another folder", true } };
    for (const ROAD& road : roads) {
        int32_t refused = 0;
        for (int32_t place = 0;; ++place) {
            SCOPED_TRACE(testing::Message() << road.what << ", a failed listing at place " << place);
            std::filesystem::remove_all(backup);
            std::filesystem::remove_all(out);
            std::filesystem::create_directory(out);
            if (road.save) {
                world.run_load(world.folder(database));
                ASSERT_TRUE(world.editor.is_loaded()) << narrow(get_last_editor_message());
            }
            forget_last_editor_message();
            set_platform_file_fault("*", PLATFORM_FILE_FAULT::LIST, EIO, place, /*once=*/true);
            if (road.save) {
                world.editor.start_save_into(world.folder("out\xff"));
                world.run_pass();
            } else
                world.run_load(world.folder(database), /*backup=*/true);
            const bool met = !is_platform_file_fault_set();
            set_platform_file_fault("", PLATFORM_FILE_FAULT::OPEN, 0);
            // A refused load keeps an earlier one open: its message tells.
            const STRING said = get_last_editor_message();
            const std::string message = text_with_paths_to_native(said.view());
            const bool done = road.save ? world.editor.did_last_save_succeed() : message.empty();
            if (!done) {
                ++refused;
                no_file_named(message, road.what);
                if (road.save) {
                    EXPECT_TRUE(std::filesystem::is_empty(out)) << "a refused save writes nothing";
                } else if (std::filesystem::exists(backup)) {
                    for (const auto& entry : std::filesystem::recursive_directory_iterator(backup)) {
                        EXPECT_TRUE(entry.is_directory()) << entry.path() << " left by a refused opening";
                    }
                }
            }
            if (!met)
                break;
            ASSERT_LT(place, 1000) << "a folder listed again and again";
        }
        EXPECT_GT(refused, 0) << road.what;
    }
}

TEST(OPEN_FOR_EDITING, an_empty_folder_passes_and_a_backup_wish_makes_its_folder)
{
    LOAD_SAVE_WORLD world;
    world.scratch.make_folder("empty");
    world.editor.start_load(world.folder("empty"), true);
    FOLDER folder = world.folder("empty");
    EXPECT_TRUE(world.editor.open_for_editing(folder));
    const std::string copies = "backup/" + narrow(DATABASE_EDITOR::get_backup_folder_name(folder));
    EXPECT_TRUE(world.scratch.exists(copies));
    EXPECT_TRUE(world.scratch.names(copies).empty());
}

// [SECTION] The round trip through the editor

namespace {

// The record of a table by unique id, as its class.
template <typename T>
T* by_id(const DATABASE& database, int32_t code, int32_t unique_id)
{
    return dynamic_cast<T*>(database.get_table(code)->find_record_by_id(unique_id));
}

// A record of the table other than `not_this`, as a table-index value.
TYPED_VALUE other_index(const DATABASE& database, int32_t code, const DATABASE_RECORD* not_this)
{
    const DATABASE_TABLE_BASE* table = database.get_table(code);
    for (int32_t i = 0; i < table->get_count(); ++i)
        if (table->get_record(i) && table->get_record(i) != not_this)
            return TYPED_VALUE(int32_t(i));
    return TYPED_VALUE(int32_t(-1));
}

} // namespace

TEST(EDITOR_ROUND_TRIP, edits_undone_and_kept_survive_a_save_and_a_new_load_field_for_field)
{
    LOAD_SAVE_WORLD world;
    ASSERT_TRUE(world.load_sample()) << narrow(get_last_editor_message());
    DATABASE& database = world.database;
    DATABASE_EDITOR& editor = world.editor;

    // Six edits of six record types, each through its setter.
    CLUB* club = database.get_club_table()->get(0);
    NATION* nation = database.get_nation_table()->get(0);
    CITY* city = database.get_city_table()->get(0);
    STADIUM* stadium = database.get_stadium_table()->get(0);
    COMP* comp = database.get_comp_table()->get(0);
    ASSERT_TRUE(club && nation && city && stadium && comp);
    const int32_t club_id = club->get_unique_id(), nation_id = nation->get_unique_id(),
                  city_id = city->get_unique_id(), stadium_id = stadium->get_unique_id(),
                  comp_id = comp->get_unique_id();
    const STRING stadium_name = stadium->get_name();
    const STRING city_original = city->get_name();
    const DATABASE_RECORD* comp_nation = comp->get_nation();
    const int32_t comp_nation_id = comp_nation ? comp_nation->get_unique_id() : -1;

    const auto id_at = [&](int32_t code, const TYPED_VALUE& index) {
        const DATABASE_RECORD* record = database.get_table(code)->get_record(index.as_long());
        return record ? record->get_unique_id() : -1;
    };
    const auto id_of = [](const DATABASE_RECORD* record) { return record ? record->get_unique_id() : -1; };
    TYPED_VALUE club_nation = other_index(database, RECORD_TYPE_NATION, club->get_nation());
    const int32_t new_club_nation_id = id_at(RECORD_TYPE_NATION, club_nation);
    const int32_t continent_before_id = id_of(nation->get_continent());
    TYPED_VALUE nation_continent = other_index(database, RECORD_TYPE_CONTINENT, nation->get_continent());
    const int32_t new_continent_id = id_at(RECORD_TYPE_CONTINENT, nation_continent);
    ASSERT_NE(new_continent_id, continent_before_id);
    TYPED_VALUE city_name(STRING("Edited Town"));
    TYPED_VALUE new_stadium_name(STRING("Edited Ground"));
    TYPED_VALUE comp_nation_value = other_index(database, RECORD_TYPE_NATION, comp->get_nation());

    const auto ambition_of = [](PERSON* someone) {
        ACTUAL_PERSON* actual = dynamic_cast<ACTUAL_PERSON*>(someone);
        PERSON_DATA* data = actual ? actual->get_person_data() : nullptr;
        return data ? int32_t(data->ambition) : -999;
    };
    PERSON* person = nullptr;
    int32_t person_id = -1;
    int32_t ambition_before = 0;
    for (int32_t i = 0; i < database.get_person_table()->get_count() && !person; ++i) {
        PERSON* candidate = database.get_person_table()->get(i);
        const int32_t before = ambition_of(candidate);
        TYPED_VALUE ambition(int32_t(before == 7 ? 8 : 7));
        if (candidate && set_person_ambition(editor, candidate, &ambition, true)) {
            person = candidate;
            person_id = candidate->get_unique_id();
            ambition_before = before;
        }
    }
    ASSERT_NE(person, nullptr);
    const int32_t ambition_after = ambition_of(person);

    ASSERT_TRUE(set_club_nation(editor, club, &club_nation, true));
    ASSERT_TRUE(set_nation_continent(editor, nation, &nation_continent, true));
    ASSERT_TRUE(set_city_name(editor, city, &city_name, true));
    ASSERT_TRUE(set_stadium_name(editor, stadium, &new_stadium_name, true));
    ASSERT_TRUE(set_competition_nation(editor, comp, &comp_nation_value, true));
    EXPECT_TRUE(editor.is_modified());

    // The last two are undone before the save.
    EXPECT_TRUE(editor.undo());
    EXPECT_TRUE(editor.undo());

    world.run_save();
    ASSERT_TRUE(editor.did_last_save_succeed()) << narrow(get_last_editor_message());
    const FOLDER_FILES first_save = files_of_folder(world.scratch.path);

    // The save sorted the tables twice: undo and redo of the city's name
    // still find the city by id.
    EXPECT_TRUE(editor.undo());
    EXPECT_EQ(by_id<CITY>(database, RECORD_TYPE_CITY, city_id)->get_name(), city_original);
    EXPECT_TRUE(editor.redo());
    EXPECT_EQ(by_id<CITY>(database, RECORD_TYPE_CITY, city_id)->get_name(), STRING("Edited Town"));

    world.run_load(world.folder());
    ASSERT_TRUE(editor.is_loaded());
    EXPECT_EQ(id_of(by_id<CLUB>(database, RECORD_TYPE_CLUB, club_id)->get_nation()), new_club_nation_id);
    EXPECT_EQ(id_of(by_id<NATION>(database, RECORD_TYPE_NATION, nation_id)->get_continent()), new_continent_id);
    EXPECT_EQ(by_id<CITY>(database, RECORD_TYPE_CITY, city_id)->get_name(), STRING("Edited Town"));
    EXPECT_EQ(ambition_of(by_id<PERSON>(database, RECORD_TYPE_PERSON, person_id)), ambition_after);
    EXPECT_NE(ambition_after, ambition_before);
    EXPECT_EQ(by_id<STADIUM>(database, RECORD_TYPE_STADIUM, stadium_id)->get_name(), stadium_name);
    const DATABASE_RECORD* reloaded_comp_nation = by_id<COMP>(database, RECORD_TYPE_COMP, comp_id)->get_nation();
    EXPECT_EQ(reloaded_comp_nation ? reloaded_comp_nation->get_unique_id() : -1, comp_nation_id);

    // Every other field: the database read back writes the same bytes.
    world.run_save();
    ASSERT_TRUE(editor.did_last_save_succeed());
    EXPECT_TRUE(same_folder_files(files_of_folder(world.scratch.path), first_save));
}

TEST(EDITOR_ROUND_TRIP, undo_after_a_language_switch_reaches_the_record_it_changed)
{
    LOAD_SAVE_WORLD world;
    ASSERT_TRUE(world.load_sample());
    DATABASE& database = world.database;
    DATABASE_TABLE<CLUB>* clubs = database.get_club_table();

    // In unique-id order, a club that the switch (which ends in display
    // order) will move.
    std::map<int32_t, int32_t> display_index;
    for (int32_t i = 0; i < clubs->get_count(); ++i)
        display_index[clubs->get(i)->get_unique_id()] = i;
    clubs->sort_records(compare_records_by_unique_id, true);
    CLUB* club = nullptr;
    for (int32_t i = 0; i < clubs->get_count() && !club; ++i)
        if (display_index[clubs->get(i)->get_unique_id()] != i)
            club = clubs->get(i);
    ASSERT_NE(club, nullptr) << "the sample's clubs must not be in name order by unique id";
    const int32_t club_id = club->get_unique_id();
    const int32_t index_when_edited = club->get_table_index();
    const DATABASE_RECORD* nation_before = club->get_nation();
    TYPED_VALUE new_nation = other_index(database, RECORD_TYPE_NATION, nation_before);
    ASSERT_TRUE(set_club_nation(world.editor, club, &new_nation, true));

    STRING language;
    STRING_CLIENT::to_string(*static_cast<DATABASE_RECORD*>(database.get_current_language()), language, "");
    (void)world.editor.switch_database_language(language);
    ASSERT_NE(club->get_table_index(), index_when_edited);
    const DATABASE_RECORD* now_at_old_index = clubs->get(index_when_edited);
    const DATABASE_RECORD* its_nation = dynamic_cast<const CLUB*>(now_at_old_index)->get_nation();

    EXPECT_TRUE(world.editor.undo());
    EXPECT_EQ(by_id<CLUB>(database, RECORD_TYPE_CLUB, club_id)->get_nation(), nation_before);
    EXPECT_EQ(dynamic_cast<const CLUB*>(now_at_old_index)->get_nation(), its_nation)
        << "the club now at the edit's old index is not touched";
}

TEST(EDITOR_ROUND_TRIP, the_current_language_captures_the_names_as_they_stand)
{
    LOAD_SAVE_WORLD world;
    ASSERT_TRUE(world.load_sample());
    DATABASE& database = world.database;
    const int8_t slot = database.find_language_index(database.get_current_language());
    ASSERT_GE(slot, 0) << "the sample has names for the language it opens in";

    CITY* city = database.get_city_table()->get(0);
    TYPED_VALUE name(STRING("Captured Town"));
    ASSERT_TRUE(set_city_name(world.editor, city, &name, true));
    EXPECT_TRUE(world.editor.save_current_language());
    const CITY_LANG* entry = database.get_language_at(slot)->city_names.find_entry_for_record(city);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->get_name(0), STRING("Captured Town"));

    // A language without an entry in the list captures nothing.
    LANGUAGE* other = nullptr;
    for (int32_t i = 0; i < database.get_language_table()->get_count() && !other; ++i)
        if (database.find_language_index(database.get_language_table()->get(i)) < 0)
            other = database.get_language_table()->get(i);
    if (other) {
        database.set_current_language(other);
        EXPECT_FALSE(world.editor.save_current_language());
    }
}
