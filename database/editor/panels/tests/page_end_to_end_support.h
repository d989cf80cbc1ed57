#pragma once
// What the end-to-end tests of the record pages share: the sample copied
// into a scratch folder, a folder loaded, saved as the editor saves, and
// records found by table index or by a test; a record opened on one of its
// pages, the page's widgets told what a user does, a table's row chosen, a
// date or a colour given in its dialog; and the edits made through the
// pages checked one by one in the saved files, and the same changes made
// on the records saving the same files.
#include "database/code/database.h"
#include "database/code/files/database_reader.h"
#include "database/code/files/database_writer.h"
#include "database/editor/database_edit_history.h"
#include "database/editor/database_editor.h"
#include "database/editor/dialogs/colour_dialog.h"
#include "database/editor/panels/shared/paged_record_panel.h"
#include "database/editor/screens/editor_screen.h"
#include "database/editor/tests/editor_screen_test_support.h"
#include "database/editor/tests/folder_files_test_support.h"
#include "database/editor/tests/modal_layer_test_support.h"
#include "database/editor/tests/sample_database_test_support.h"
#include "tqos/properties/colour.h"
#include "tqos/properties/event.h"
#include "tqos/system/process.h"
#include "tqos/text/date.h"
#include "ui/controls/table.h"
#include "ui/dialogs/date_dialog.h"
#include "ui/screens/screen.h"
#include "ui/widgets/container.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// Saved as the editor saves: the tables compacted (a deleted team leaves
// an empty place) and in unique-id order, the current language given the
// records' names, so that a load gives them back.
inline bool save_folder(
    DATABASE_EDITOR& editor, DATABASE& database, const SCRATCH_FOLDER& scratch, const std::string& name)
{
    editor.rationalise_database();
    editor.prepare_loaded_database(/*by_name=*/false, /*with_people=*/true);
    (void)editor.save_current_language();
    FOLDER folder = folder_in(scratch, name);
    return DATABASE_WRITER(database).save_folder(folder);
}

template <typename RECORD>
RECORD* record_at(DATABASE& database, int32_t record_type, int32_t index)
{
    return dynamic_cast<RECORD*>(database.get_table(record_type)->get_record(index));
}

// The table index of the first record of the table that passes the test.
template <typename RECORD>
int32_t first_index(DATABASE& database, int32_t record_type, const std::function<bool(RECORD&)>& wanted)
{
    const DATABASE_TABLE_BASE* table = database.get_table(record_type);
    for (int32_t i = 0; i < table->get_count(); ++i)
        if (auto* record = dynamic_cast<RECORD*>(table->get_record(i)); record && wanted(*record))
            return i;
    return -1;
}

// The database in the folder (the sample copied into "sample" unless
// named) loaded by the editor of the rig, as the load dialog loads it; the
// editor screen it shows, or null.
inline EDITOR_SCREEN* load_sample_on_screen(
    EDITOR_SCREEN_RIG& rig, const SCRATCH_FOLDER& scratch, const std::string& name = "sample")
{
    DATABASE_EDITOR& editor = rig.world.editor;
    FOLDER sample = folder_in(scratch, name);
    editor.get_database_folder().copy_location(sample);
    editor.get_database_folder().copy_path(sample);
    if (!DATABASE_READER(rig.world.database).load_folder(sample, true))
        return nullptr;
    editor.set_loaded(true);
    rig.send(DATABASE_EDITOR::EVENT_LOADED);
    return dynamic_cast<EDITOR_SCREEN*>(rig.current());
}

// A record opened as the record list opens it: the record page shown, the
// list's entry made current and the page sent 'dits'. A page of it named
// by `shown` is made the page shown first. Null when the screen shows no
// record page of that id.
inline EDITOR_PANEL* open_record(EDITOR_SCREEN& screen, uint32_t page_id, int32_t index, uint32_t shown = 0)
{
    screen.show_sub_screen(page_id);
    EDITOR_PANEL* page = screen.get_current_panel();
    if (!page || page->get_id() != page_id)
        return nullptr;
    if (shown != 0)
        page->set_property(PAGED_RECORD_PANEL::SHOWN_PAGE, TYPED_VALUE(shown));
    page->get_panel_data_item_list()->set_current(index);
    EVENT pick(EDITOR_PANEL::SELECT_RECORD, 0);
    pick.set(four_char_code("slct"), TYPED_VALUE(index));
    page->handle_event(pick);
    return page;
}

// The page of the id in a record page that open_record opened, or null.
inline CONTAINER* page_in(EDITOR_PANEL* record_page, uint32_t id)
{
    return record_page ? dynamic_cast<CONTAINER*>(record_page->find_child(id)) : nullptr;
}

// A record opened by open_record on the page of the id, which is shown
// first; that page, or null.
inline CONTAINER* open_record_page(EDITOR_SCREEN& screen, uint32_t page_id, int32_t index, uint32_t shown)
{
    return page_in(open_record(screen, page_id, index, shown), shown);
}

// The page's widget of the id tells it the value under the code; a text is
// first typed into its box. A widget of a table's row also names the row's
// entry ('indx'), unless `entry` is negative.
inline void tell_page(CONTAINER* page, uint32_t id, PROPERTY_CODE code, const TYPED_VALUE& value, int32_t entry = -1)
{
    ASSERT_NE(page, nullptr);
    if (WIDGET* box = page->find_child(id); box && code == four_char_code("text"))
        box->set_property(code, value);
    EVENT event(id, 0);
    event.set(code, value);
    if (entry >= 0)
        event.set(four_char_code("indx"), TYPED_VALUE(entry));
    page->handle_message(event.get_id(), event);
}
inline void tell_page(CONTAINER* page, const char* id, PROPERTY_CODE code, const TYPED_VALUE& value, int32_t entry = -1)
{
    tell_page(page, code_of(id), code, value, entry);
}

// The entry's row of the page's table chosen, alone.
inline void select_entry_row(CONTAINER* page, const char* table_id, int32_t entry)
{
    auto* table = page ? dynamic_cast<TABLE*>(page->find_descendant(code_of(table_id), false)) : nullptr;
    ASSERT_NE(table, nullptr);
    table->clear_selection();
    table->select_row(table->find_row_by_id(uint32_t(entry)), true);
}

// The entry's row chosen, then the page's button pressed.
inline void select_and_press(CONTAINER* page, const char* table_id, int32_t entry, const char* button)
{
    select_entry_row(page, table_id, entry);
    tell_page(page, button, four_char_code("valu"), TYPED_VALUE(true));
}

// The dialog of the class on top of the modal layer, or null.
template <typename DIALOG_CLASS>
DIALOG_CLASS* open_dialog()
{
    return top_modal_widget<DIALOG_CLASS>([](const DIALOG_CLASS&) { return true; });
}

// The date given in the date dialog that the page's button opens: the
// button pressed, the dialog's date told to the page, the dialog closed.
inline void give_date(CONTAINER* page, const char* button, const TQ_DATE& date)
{
    tell_page(page, button, four_char_code("valu"), TYPED_VALUE(true));
    auto* dialog = open_dialog<DATE_DIALOG>();
    ASSERT_NE(dialog, nullptr);
    tell_page(page, "sldt", four_char_code("date"), TYPED_VALUE(date));
    dialog->close(0);
}

// The colour chosen in the colour dialog the page has opened: the dialog's
// reply, under the page's reply id, told to the page; the dialog closed.
inline void choose_colour(CONTAINER* page, uint32_t reply_id, const COLOUR& colour)
{
    ASSERT_NE(page, nullptr);
    auto* dialog = open_dialog<COLOUR_DIALOG>();
    ASSERT_NE(dialog, nullptr);
    EVENT reply(reply_id, 0);
    reply.set(four_char_code("dlog"), TYPED_VALUE(static_cast<const void*>(static_cast<WIDGET*>(dialog))));
    reply.set(four_char_code("colr"), TYPED_VALUE(colour));
    page->handle_message(reply.get_id(), reply);
    dialog->close(0);
}

// Whether a reference that a fresh load resolved names the record at the
// table index.
inline bool is_record_at(const DATABASE_RECORD* record, int32_t index)
{
    return record && record->get_table_index() == index;
}

// One edit through a page: what the user does, and what a fresh load of
// the saved files must then hold.
struct PAGE_EDIT {
    const char* name;
    std::function<void()> make;
    std::function<bool(DATABASE&)> saved;
    // A new team is a new record, which the editor's history does not
    // take back.
    enum class UNDO : uint8_t { ONE_STEP, NONE } undo = UNDO::ONE_STEP;
};

// Whether a fresh load of the saved folder passes the test: 1 yes, 0 no,
// -1 the folder did not load. The loading database takes the process slot
// while it lives; the editor's gets it back.
inline int32_t saved_folder_holds(DATABASE& database, const SCRATCH_FOLDER& scratch, const std::string& name,
    const std::function<bool(DATABASE&)>& test)
{
    int32_t answer = -1;
    {
        DATABASE saved;
        saved.create_tables();
        if (load_folder(saved, scratch, name))
            answer = test(saved) ? 1 : 0;
    }
    register_process(&database);
    return answer;
}

// Each edit in turn: made, saved and found in the saved files; undone in
// one step, saved and found gone; redone, so that the next edit builds on
// it. The folders are named after the edit's place in the list and the
// prefix. All of them made, the database is saved into "through the
// pages".
inline void check_page_edits(const std::vector<PAGE_EDIT>& edits, DATABASE_EDITOR& editor, DATABASE& database,
    const SCRATCH_FOLDER& scratch, const std::string& prefix = "edit")
{
    int32_t edit_count = 0;
    for (const PAGE_EDIT& edit : edits) {
        SCOPED_TRACE(edit.name);
        const int32_t before = editor.get_history()->get_step_position();
        edit.make();
        const std::string name = prefix + std::to_string(edit_count++);
        ASSERT_TRUE(save_folder(editor, database, scratch, name));
        EXPECT_EQ(saved_folder_holds(database, scratch, name, edit.saved), 1);
        if (edit.undo == PAGE_EDIT::UNDO::NONE)
            continue;
        ASSERT_NE(editor.get_history()->get_step_position(), before) << "the edit is in the history";
        ASSERT_TRUE(editor.undo());
        ASSERT_EQ(editor.get_history()->get_step_position(), before) << "one undo step";
        ASSERT_TRUE(save_folder(editor, database, scratch, name + "undone"));
        EXPECT_EQ(saved_folder_holds(database, scratch, name + "undone", edit.saved), 0) << "the undo took it back";
        ASSERT_TRUE(editor.redo());
    }
    ASSERT_TRUE(save_folder(editor, database, scratch, "through the pages"));
}

// The database in the folder ("sample" unless named) loaded into the
// world, as the same changes are then made on the records themselves.
inline bool load_for_records(EDITOR_WORLD& world, const SCRATCH_FOLDER& scratch, const std::string& name = "sample")
{
    if (!load_folder(world.database, scratch, name))
        return false;
    world.editor.set_loaded(true);
    return true;
}

// The folders saved after the edits through the pages and after the same
// changes made on the records themselves: every file of them byte for byte
// the same, and none in one but not the other.
inline void expect_same_saved_files(const SCRATCH_FOLDER& scratch, const std::string& through_pages = "through the pages",
    const std::string& on_records = "on the records")
{
    EXPECT_TRUE(same_folder_files(
        files_of_folder(scratch.native(through_pages)), files_of_folder(scratch.native(on_records))));
}

// The whole check of a set of pages: the sample copied into "sample" and
// loaded on an editor screen, where `through_pages` makes its edits
// (check_page_edits saves them into "through the pages"); then a fresh
// load of the sample, where `on_records` makes the same changes on the
// records themselves, saved into "on the records"; the two saves byte for
// byte the same.
using THROUGH_PAGES
    = std::function<void(DATABASE& database, DATABASE_EDITOR& editor, EDITOR_SCREEN* screen, const SCRATCH_FOLDER&)>;
using ON_RECORDS = std::function<void(EDITOR_WORLD& world, DATABASE& database)>;

inline void check_pages_against_records(const THROUGH_PAGES& through_pages, const ON_RECORDS& on_records)
{
    SCRATCH_FOLDER scratch;
    copy_sample_into(scratch, "sample");
    {
        EDITOR_SCREEN_RIG rig([] { return new EDITOR_SCREEN; }, 1024, 768);
        EDITOR_SCREEN* screen = load_sample_on_screen(rig, scratch);
        ASSERT_NE(screen, nullptr);
        through_pages(rig.world.database, rig.world.editor, screen, scratch);
        if (testing::Test::HasFatalFailure())
            return;
    }
    {
        EDITOR_WORLD world;
        ASSERT_TRUE(load_for_records(world, scratch));
        on_records(world, world.database);
        if (testing::Test::HasFatalFailure())
            return;
        ASSERT_TRUE(save_folder(world.editor, world.database, scratch, "on the records"));
    }
    expect_same_saved_files(scratch);
}
