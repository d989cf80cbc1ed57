// The person pages on the sample database, end to end: a person opened
// from the record list, one field of every kind edited on each page, each
// edit found in the saved files and undone in one step; all of them redone
// and saved give the files that the same changes made on the records
// themselves give.
#include "database/code/actual_player.h"
#include "database/code/base_playing_data.h"
#include "database/code/database.h"
#include "database/code/official.h"
#include "database/code/person.h"
#include "database/code/person_names.h"
#include "database/editor/attribute_scale.h"
#include "database/editor/panels/people/person_attributes_panel.h"
#include "database/editor/panels/people/person_detail_panel.h"
#include "database/editor/panels/people/person_panel.h"
#include "database/editor/panels/tests/skinned_page_test_support.h"
#include "database/editor/tests/sample_database_test_support.h"
#include "tqos/properties/event.h"
#include "tqos/system/process.h"
#include "tqos/tests/file_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

const char* const SAVED_FILES[] = { "server_db.dat", "client_db.dat", "people_db.dat", "lang_db.dat" };

// The first stored record of the people table that passes the test.
PERSON* first_person(DATABASE& database, const std::function<bool(PERSON&)>& wanted)
{
    const DATABASE_TABLE_BASE* people = database.get_table(RECORD_TYPE_PERSON);
    for (int32_t i = 0; i < people->get_count(); ++i)
        if (auto* person = dynamic_cast<PERSON*>(people->get_record(i)); person && wanted(*person))
            return person;
    return nullptr;
}

bool is_plain_player(PERSON& person)
{
    return person.as_actual_player() && !person.is_non_player() && person.get_nation();
}

bool is_official(PERSON& person)
{
    return person.as_official() != nullptr;
}

// The changes, as the tests make them on the records themselves.
struct CHANGES {
    int32_t other_nation = -1;
    int32_t league = -1;
    TQ_DATE birth = TQ_DATE(TQ_SHORT_DATE(14, 2, 1984, 0));
    int32_t crossing_shown = 0;
};

bool load_folder(DATABASE& database, const SCRATCH_FOLDER& scratch, const std::string& name)
{
    FOLDER folder = folder_in(scratch, name);
    return database.load_database_folder(folder, true);
}

bool save_folder(DATABASE& database, const SCRATCH_FOLDER& scratch, const std::string& name)
{
    FOLDER folder = folder_in(scratch, name);
    return database.save_database_folder(folder);
}

void copy_sample_into(const SCRATCH_FOLDER& scratch, const std::string& name)
{
    scratch.make_folder(name);
    for (const char* file : SAMPLE_FILES)
        std::filesystem::copy_file(std::string(SAMPLE_DATABASE_FOLDER) + file, scratch.native(name + "/" + file));
}

// One edit through a page: what the user does, and what a fresh load of
// the saved files must then hold.
struct PAGE_EDIT {
    const char* name;
    std::function<void()> make;
    std::function<bool(DATABASE&)> saved;
};

} // namespace

TEST(PERSON_PAGES_END_TO_END, edits_on_every_page_save_undo_in_one_step_and_match_the_records_changed_directly)
{
    SCRATCH_FOLDER scratch;
    copy_sample_into(scratch, "sample");
    CHANGES changes;
    int32_t player_index = -1;
    int32_t official_index = -1;
    int32_t edit_count = 0;
    {
        EDITOR_WORLD world;
        ASSERT_TRUE(load_folder(world.database, scratch, "sample"));
        world.editor.set_loaded(true);
        LAYOUT_RIG rig;
        auto* panel = rig.make<PERSON_PANEL>();
        ASSERT_NE(panel, nullptr);
        rig.root.send_init();
        PERSON* player = first_person(world.database, is_plain_player);
        PERSON* official = first_person(world.database, is_official);
        ASSERT_NE(player, nullptr);
        ASSERT_NE(official, nullptr);
        player_index = player->get_table_index();
        official_index = official->get_table_index();
        changes.other_nation = world.database.get_table(RECORD_TYPE_NATION)->get_count() - 1;
        if (world.database.get_table(RECORD_TYPE_NATION)->get_record(changes.other_nation) == player->get_nation())
            --changes.other_nation;
        changes.league = world.database.get_table(RECORD_TYPE_COMP)->get_count() - 1;

        auto* detail = dynamic_cast<PERSON_DETAIL_PANEL*>(panel->find_child(PERSON_PANEL::DETAIL_PAGE));
        auto* attributes = dynamic_cast<PERSON_ATTRIBUTES_PANEL*>(panel->find_child(code_of("attr")));
        ASSERT_NE(detail, nullptr);
        ASSERT_NE(attributes, nullptr);
        // The record list picks a person as it does on screen.
        const auto open = [&](int32_t index, uint32_t page, uint32_t attribute_page) {
            panel->set_property(PERSON_PANEL::SHOWN_PAGE, TYPED_VALUE(page));
            if (attribute_page != 0)
                attributes->show_page(attribute_page);
            EVENT pick(EDITOR_PANEL::SELECT_RECORD, 0);
            pick.set(code_of("slct"), TYPED_VALUE(index));
            panel->handle_message(pick.get_id(), pick);
        };
        const auto tell = [&](CONTAINER& page, const char* id, PROPERTY_CODE code, const TYPED_VALUE& value) {
            // A text is typed into its box and sent with Return, as the
            // box tells the page.
            if (WIDGET* box = page.find_child(code_of(id)); box && code == code_of("text")) {
                box->set_property(code, value);
                EVENT key(code_of("keyp"), 0);
                key.set(code_of("code"), TYPED_VALUE(int32_t(4)));
                box->handle_event(key);
                return;
            }
            EVENT event(code_of(id), 0);
            event.set(code, value);
            page.handle_message(event.get_id(), event);
        };
        const auto saved_player = [&](DATABASE& saved) {
            return dynamic_cast<PERSON*>(saved.get_table(RECORD_TYPE_PERSON)->get_record(player_index));
        };
        const auto saved_official = [&](DATABASE& saved) {
            return dynamic_cast<OFFICIAL*>(saved.get_table(RECORD_TYPE_PERSON)->get_record(official_index));
        };
        auto* technical = dynamic_cast<CONTAINER*>(attributes->find_child(code_of("tchp")));
        auto* official_page = dynamic_cast<CONTAINER*>(attributes->find_child(code_of("offc")));
        ASSERT_NE(technical, nullptr);
        ASSERT_NE(official_page, nullptr);

        const std::vector<PAGE_EDIT> edits = {
            { "a name, text",
                [&] {
                    open(player_index, PERSON_PANEL::DETAIL_PAGE, 0);
                    tell(*detail, "frst", code_of("text"), TYPED_VALUE("Ansel"));
                },
                [&](DATABASE& saved) {
                    const PERSON_NAME* name = saved_player(saved)->get_first_name();
                    return name && plain_text(name->get_name()) == "Ansel";
                } },
            { "caps, a number",
                [&] { tell(*detail, "inta", code_of("text"), TYPED_VALUE("12")); },
                [&](DATABASE& saved) { return saved_player(saved)->get_international_apps() == 12; } },
            { "the date of birth, a date",
                [&] {
                    detail->get_date_chooser().remember(code_of("dob "), *detail->get_person());
                    tell(*detail, "sldt", code_of("date"), TYPED_VALUE(changes.birth));
                },
                [&](DATABASE& saved) {
                    const TQ_DATE& birth = saved_player(saved)->get_date_of_birth();
                    return birth.get_year() == changes.birth.get_year()
                        && birth.get_day_of_year() == changes.birth.get_day_of_year();
                } },
            { "the nation, a reference",
                [&] { tell(*detail, "stnt", code_of("slct"), TYPED_VALUE(changes.other_nation)); },
                [&](DATABASE& saved) {
                    const NATION* nation = saved_player(saved)->get_nation();
                    return nation && nation->get_table_index() == changes.other_nation;
                } },
            { "crossing, an attribute as shown",
                [&] {
                    open(player_index, code_of("attr"), code_of("tchp"));
                    auto* shown = dynamic_cast<ACTUAL_PLAYER*>(detail->get_person());
                    changes.crossing_shown = shown_attribute(*shown, 25) == 20 ? 19 : shown_attribute(*shown, 25) + 1;
                    tell(*technical, "cros", code_of("text"), TYPED_VALUE(STRING(changes.crossing_shown)));
                },
                [&](DATABASE& saved) {
                    return shown_attribute(*saved_player(saved)->as_actual_player(), 25) == changes.crossing_shown;
                } },
            { "the FIFA flag, a choice",
                [&] {
                    open(official_index, code_of("attr"), code_of("offc"));
                    tell(*official_page, "fifa", code_of("valu"), TYPED_VALUE(true));
                },
                [&](DATABASE& saved) { return saved_official(saved)->fifa_flag == 1; } },
            { "the league, a reference",
                [&] { tell(*official_page, "stlg", code_of("slct"), TYPED_VALUE(changes.league)); },
                [&](DATABASE& saved) {
                    return saved_official(saved)->league_id
                        == saved.get_table(RECORD_TYPE_COMP)->get_record(changes.league)->get_unique_id();
                } },
        };
        DATABASE_EDITOR& editor = world.editor;
        // Whether a fresh load of the saved folder passes the test: 1 yes,
        // 0 no, -1 the folder did not load. The loading database takes the
        // process slot while it lives; the editor's gets it back.
        const auto holds = [&](DATABASE& own, const std::string& name, const std::function<bool(DATABASE&)>& test) {
            int32_t answer = -1;
            {
                DATABASE saved;
                saved.create_tables();
                if (load_folder(saved, scratch, name))
                    answer = test(saved) ? 1 : 0;
            }
            register_process(&own);
            return answer;
        };
        for (const PAGE_EDIT& edit : edits) {
            SCOPED_TRACE(edit.name);
            const int32_t steps = editor.get_history()->get_step_count();
            edit.make();
            ASSERT_EQ(editor.get_history()->get_step_count(), steps + 1) << "one undo step";
            const std::string name = std::string("edit") + std::to_string(edit_count++);
            ASSERT_TRUE(save_folder(world.database, scratch, name));
            EXPECT_EQ(holds(world.database, name, edit.saved), 1);
            ASSERT_TRUE(editor.undo());
            ASSERT_TRUE(save_folder(world.database, scratch, name + "undone"));
            EXPECT_EQ(holds(world.database, name + "undone", edit.saved), 0) << "the undo took it back";
            ASSERT_TRUE(editor.redo());
        }
        ASSERT_TRUE(save_folder(world.database, scratch, "through the pages"));
    }

    // The same changes on the records themselves, in a fresh load of the
    // sample. Names are rows of shared name tables, so the first name goes
    // through its setter, undone and redone as on the pages: a name made
    // again by a redo takes the table's next ids. Everything else is
    // written into the records.
    {
        EDITOR_WORLD world;
        ASSERT_TRUE(load_folder(world.database, scratch, "sample"));
        auto* player = dynamic_cast<ACTUAL_PLAYER*>(world.database.get_table(RECORD_TYPE_PERSON)->get_record(player_index));
        auto* official = dynamic_cast<OFFICIAL*>(world.database.get_table(RECORD_TYPE_PERSON)->get_record(official_index));
        ASSERT_NE(player, nullptr);
        ASSERT_NE(official, nullptr);
        TYPED_VALUE first_name(STRING("Ansel"));
        ASSERT_TRUE(world.editor.set_person_first_name(player, &first_name, true));
        ASSERT_TRUE(world.editor.undo());
        ASSERT_TRUE(world.editor.redo());
        player->set_international_apps(12);
        player->set_date_of_birth(changes.birth);
        player->set_nation(dynamic_cast<NATION*>(world.database.get_table(RECORD_TYPE_NATION)->get_record(changes.other_nation)));
        int8_t crossing = 0;
        ASSERT_TRUE(stored_attribute_byte(*player, 25, changes.crossing_shown, crossing));
        player->get_playing_data()->values[25] = uint8_t(crossing);
        official->fifa_flag = 1;
        official->league_id = world.database.get_table(RECORD_TYPE_COMP)->get_record(changes.league)->get_unique_id();
        ASSERT_TRUE(save_folder(world.database, scratch, "on the records"));
    }
    for (const char* file : SAVED_FILES) {
        SCOPED_TRACE(file);
        EXPECT_TRUE(scratch.read(std::string("through the pages/") + file)
            == scratch.read(std::string("on the records/") + file));
    }
}
