// Edit > Undo All on a copy of the sample in the program's window, as a
// user meets it: a club's Reputation typed on its Details page, saved or
// not, undone or not, then Undo All chosen from the Edit menu. It reaches
// back to the load whatever was saved since, and its question says so when
// the last save wrote changes: those go too, and the files keep them until
// the next save (a load of those files starts from them). No changes
// nothing; Yes gives back every field, offers nothing to redo, and the next
// save writes every file of the folder as loaded; the next change after it
// undoes and redoes on its own record.
#include "database/editor/screens/editor_menubar_panel.h"
#include "database/editor/tests/club_page_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* SECOND_CLUB_NAME = "Brevik Athletic";

constexpr const char* NOTHING_SAVED = "Do you want to undo every change since the database was loaded? The changes "
                                      "cannot be redone.";
constexpr const char* CHANGES_SAVED = "Do you want to undo every change since the database was loaded, including "
                                      "those you have saved? The saved changes stay in the files until you save "
                                      "again. The changes cannot be redone.";

CONTAINER* question_on_top(LOADED_EDITOR& world)
{
    return static_cast<CONTAINER*>(world.rig.top_dialog());
}

// Edit > Undo All chosen, the question read; it stays open.
std::string ask_undo_all(USER& user)
{
    choose_from_menu_bar(user, EDITOR_MENUBAR_PANEL::EDIT_BUTTON, four_char_code("edrs"));
    if (!question_on_top(user.world))
        return "no question";
    EXPECT_EQ(user.world.question_title(), "Undo All");
    return user.world.question_text();
}

void answer(USER& user, const char* button)
{
    CONTAINER* question = question_on_top(user.world);
    ASSERT_NE(question, nullptr);
    user.click(question->find_child(code_of(button)));
    ASSERT_EQ(question_on_top(user.world), nullptr) << "the answer closed the question";
}

// What the last load gave the user: the two clubs, every field of the
// database and every file of the folder, and the first club's Reputation
// as its page shows it.
struct AS_LOADED {
    CLUB* first = nullptr;
    CLUB* second = nullptr;
    std::vector<std::vector<uint8_t>> fields;
    FOLDER_FILES files;
    std::string first_reputation;

    void take(USER& user)
    {
        LOADED_EDITOR& world = user.world;
        DATABASE& database = world.rig.world.database;
        first = club_named(database, CLUB_NAME);
        second = club_named(database, SECOND_CLUB_NAME);
        ASSERT_TRUE(first && second);
        fields = database_bytes(database);
        files = files_of_folder(world.scratch.path);
        ASSERT_TRUE(show_details(user, *first, 0));
        first_reputation = text_in(user.child(four_char_code("rept")));
    }
};

// One step of the user's, by its letter:
//   1  Almena Albion's Reputation "1234" + Return on its Details page
//   2  the second club's Reputation "4321" + Return on its Details page
//   s  Ctrl+S, the save run to its end
//   z  Ctrl+Z
//   u  Edit > Undo All, answered Yes
//   o  File > Open of the folder, its load run to its end
void take_step(USER& user, char step, AS_LOADED& loaded)
{
    LOADED_EDITOR& world = user.world;
    switch (step) {
    case '1':
    case '2':
        ASSERT_TRUE(show_details(user, step == '1' ? *loaded.first : *loaded.second, 0));
        type_into(user, "rept", step == '1' ? "1234" : "4321");
        break;
    case 's':
        user.chord(u's', INPUT_EVENT::CONTROL);
        finish_the_pass(world);
        ASSERT_TRUE(world.rig.world.editor.did_last_save_succeed());
        break;
    case 'z': user.chord(u'z', INPUT_EVENT::CONTROL); break;
    case 'u':
        ASSERT_NE(ask_undo_all(user), "no question");
        answer(user, "yes ");
        break;
    case 'o':
        open_as_a_user(world, world.scratch.folder());
        finish_the_pass(world);
        ASSERT_TRUE(world.rig.world.editor.did_last_load_succeed());
        loaded.take(user);
        break;
    default: FAIL() << "no step " << step;
    }
}

} // namespace

// The question's words as the saves since the load leave the files, and
// what No and Yes then do.
TEST(UNDO_ALL, the_question_says_whether_saved_changes_go_too_and_yes_gives_back_the_loaded_files)
{
    struct CASE {
        const char* steps;
        const char* question;
    };
    const CASE cases[] = {
        { "1", NOTHING_SAVED },
        { "12", NOTHING_SAVED },
        // The change saved: it goes too, however much follows.
        { "1s", CHANGES_SAVED },
        { "1s2", CHANGES_SAVED },
        // Undone back to the load and saved: the files are as loaded.
        { "1zs2", NOTHING_SAVED },
        // Undone past the saved change and a new change made: the files
        // still hold the one saved, saved again they hold the new one.
        { "1sz2", CHANGES_SAVED },
        { "1sz2s", CHANGES_SAVED },
        // Undo All leaves the files as they are until the next save.
        { "1su2", CHANGES_SAVED },
        { "1sus2", NOTHING_SAVED },
        // A load of the files saved: what they hold is what was loaded.
        { "1so2", NOTHING_SAVED },
    };
    LOADED_EDITOR_FOR_CASES editors;
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.steps);
        LOADED_EDITOR& world = editors.next_case();
        ASSERT_TRUE(world.loaded);
        const auto hearing = world.hear_the_editor();
        USER user(world);
        DATABASE& database = world.rig.world.database;
        DATABASE_EDITOR& editor = world.rig.world.editor;
        AS_LOADED loaded;
        loaded.take(user);
        for (const char* step = c.steps; *step; ++step)
            take_step(user, *step, loaded);
        const CLUB* shown = dynamic_cast<const CLUB*>(shown_record(user));
        ASSERT_TRUE(shown == loaded.first || shown == loaded.second);

        // No: nothing changes, in the records, the history or the files.
        const auto changed = database_bytes(database);
        const FOLDER_FILES files_before = files_of_folder(world.scratch.path);
        const int16_t position = editor.get_history()->get_step_position();
        EXPECT_EQ(ask_undo_all(user), c.question);
        answer(user, "no  ");
        EXPECT_TRUE(database_bytes(database) == changed) << "No undoes nothing";
        EXPECT_EQ(editor.get_history()->get_step_position(), position);
        EXPECT_TRUE(editor.can_undo());
        EXPECT_TRUE(same_folder_files(files_of_folder(world.scratch.path), files_before));

        // Yes: every field as loaded, on the page the user was on.
        EXPECT_EQ(ask_undo_all(user), c.question);
        answer(user, "yes ");
        EXPECT_TRUE(database_bytes(database) == loaded.fields) << "Yes gives back every field";
        EXPECT_EQ(shown_record(user), shown) << "the same club shown";
        EXPECT_EQ(shown_pages(user).count("club detail"), 1u) << "on its Details page";
        pick_record(user, RECORD_TYPE_CLUB, loaded.first->get_unique_id());
        EXPECT_EQ(text_in(user.child(four_char_code("rept"))), loaded.first_reputation)
            << "the page shows it as loaded";
        EXPECT_FALSE(editor.can_undo());
        EXPECT_FALSE(editor.can_redo());
        user.chord(u'y', INPUT_EVENT::CONTROL);
        EXPECT_TRUE(database_bytes(database) == loaded.fields) << "Ctrl+Y has nothing to make again";
        EXPECT_EQ(text_in(user.child(four_char_code("rept"))), loaded.first_reputation);
        user.chord(u's', INPUT_EVENT::CONTROL);
        finish_the_pass(world);
        ASSERT_TRUE(editor.did_last_save_succeed());
        EXPECT_TRUE(same_folder_files(files_of_folder(world.scratch.path), loaded.files))
            << "Ctrl+S writes every file of the folder as loaded";

        // The next change undoes and redoes on its own record.
        type_into(user, "rept", "777");
        const auto retyped = database_bytes(database);
        EXPECT_TRUE(retyped != loaded.fields);
        EXPECT_EQ(text_in(user.child(four_char_code("rept"))), "777");
        user.chord(u'z', INPUT_EVENT::CONTROL);
        EXPECT_TRUE(database_bytes(database) == loaded.fields) << "Ctrl+Z after Undo All";
        EXPECT_EQ(shown_record(user), loaded.first);
        EXPECT_EQ(text_in(user.child(four_char_code("rept"))), loaded.first_reputation);
        user.chord(u'y', INPUT_EVENT::CONTROL);
        EXPECT_TRUE(database_bytes(database) == retyped) << "Ctrl+Y after Undo All";
        EXPECT_EQ(shown_record(user), loaded.first);
        EXPECT_EQ(text_in(user.child(four_char_code("rept"))), "777");
        EXPECT_EQ(ask_undo_all(user), NOTHING_SAVED) << "the last save wrote the files as loaded";
        answer(user, "no  ");
    }
}
