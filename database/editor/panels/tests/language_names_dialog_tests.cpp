// The names-in-every-language road on a page: the language editor lists
// the database's languages but those that carry no names, and its reply is
// one undoable edit that adds no entry for an empty text.
#include "database/code/records/clubs/club.h"
#include "database/code/files/database_language.h"
#include "database/code/records/world/language.h"
#include "database/editor/dialogs/language_editor_dialog.h"
#include "database/editor/panels/clubs/club_detail_panel.h"
#include "database/editor/panels/tests/widget_rig.h"
#include "database/editor/screens/info_screen.h"
#include "database/editor/tests/editor_screen_test_support.h"
#include "database/editor/tests/modal_layer_test_support.h"
#include "tqos/properties/typed_list.h"
#include "ui/controls/basic_button.h"
#include "ui/controls/edit_box.h"
#include "ui/controls/table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The dialog on top of the modal layer, or null.
LANGUAGE_EDITOR_DIALOG* open_language_editor()
{
    return top_modal_widget<LANGUAGE_EDITOR_DIALOG>([](const LANGUAGE_EDITOR_DIALOG&) { return true; });
}

// The info screen with the skin, a club detail page beside it, and four
// languages: English (unique id 1, current), German (2, where the club has
// names), a language that carries none (16) and French (3).
struct DIALOG_PAGE_RIG : WIDGET_RIG {
    DIALOG_PAGE_RIG() : screen([] { return new INFO_SCREEN(INFO_SCREEN::START::FRESH); })
    {
        EDITOR_WORLD& world = screen.world;
        world.editor.set_loaded(true);
        for (const int32_t id : { 1, 2, 16, 3 }) {
            LANGUAGE* language = world.add_record<LANGUAGE>(RECORD_TYPE_LANGUAGE, id);
            language->set_name(STRING(id == 1 ? "English" : id == 2 ? "German" : id == 16 ? "Hidden" : "French"));
            EXPECT_TRUE(world.database.add_language(new DATABASE_LANGUAGE(language)));
            if (id == 1)
                world.database.set_current_language(language);
        }
        club = world.add_club(41);
        club->name = STRING("Home United");
        german()->club_names.add_entry_for_record(club);
        entry(german())->name = STRING("Heim Vereinigt");
        page = new CLUB_DETAIL_PANEL;
        WIDGET_RIG::page = page;
        holder.add_child(page, false, -1);
        add(new EDIT_BOX, "name");
        add(new BASIC_BUTTON, "nmbt");
        page->set_record(TYPED_VALUE(static_cast<const void*>(club)));
    }
    DATABASE_LANGUAGE* german() { return screen.world.database.get_language_at(1); }
    DATABASE_LANGUAGE* french() { return screen.world.database.get_language_at(3); }
    static CLUB_LANG* entry(DATABASE_LANGUAGE* language)
    {
        return static_cast<CLUB_LANG*>(language->club_names.find_entry_by_id(41));
    }
    std::vector<std::string> rows(LANGUAGE_EDITOR_DIALOG& dialog)
    {
        TYPED_LIST texts;
        dialog.collect_texts(texts);
        std::vector<std::string> out;
        for (int16_t i = 0; i < texts.get_count(); ++i)
            out.push_back(plain_text(texts.value_at(i).as_string()));
        return out;
    }
    // The row's text box takes the text, as the user types it.
    static void type_row(LANGUAGE_EDITOR_DIALOG& dialog, int32_t row, const char* text)
    {
        auto* table = dynamic_cast<TABLE*>(dialog.find_descendant(LANGUAGE_EDITOR_DIALOG::TABLE_ID, false));
        ASSERT_NE(table, nullptr);
        table->get_cell_widget(LANGUAGE_EDITOR_DIALOG::TEXT_COLUMN, row)->set_property(four_char_code("text"), TYPED_VALUE(text));
    }
    void reply(LANGUAGE_EDITOR_DIALOG& dialog)
    {
        EVENT ok(four_char_code("ok  "), 0);
        ok.set(four_char_code("dlog"), TYPED_VALUE(static_cast<const void*>(static_cast<WIDGET*>(&dialog))));
        page->handle_message(ok.get_id(), ok);
    }

    EDITOR_SCREEN_RIG screen;
    CONTAINER holder;
    CLUB_DETAIL_PANEL* page;
    CLUB* club;
};

} // namespace

TEST(LANGUAGE_NAMES_EDITOR, lists_no_row_for_the_left_out_languages_and_stores_the_reply_as_one_step)
{
    DIALOG_PAGE_RIG rig;
    rig.tell("nmbt", TYPED_VALUE(true));
    LANGUAGE_EDITOR_DIALOG* dialog = open_language_editor();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(rig.rows(*dialog), (std::vector<std::string> { "Home United", "Heim Vereinigt", "" }));

    rig.type_row(*dialog, 0, "Home FC");
    rig.type_row(*dialog, 1, "Heim");
    DATABASE_EDITOR& editor = rig.screen.world.editor;
    editor.set_modified(false);
    const int32_t steps = editor.get_history()->get_step_count();
    rig.reply(*dialog);
    EXPECT_EQ(plain_text(rig.club->name), "Home FC");
    EXPECT_EQ(rig.text_of("name"), "Home FC");
    EXPECT_EQ(plain_text(DIALOG_PAGE_RIG::entry(rig.german())->name), "Heim");
    EXPECT_EQ(DIALOG_PAGE_RIG::entry(rig.french()), nullptr) << "an empty text adds no entry";
    EXPECT_EQ(editor.get_history()->get_step_count(), steps + 1);
    EXPECT_TRUE(editor.is_modified());
    ASSERT_TRUE(editor.undo());
    EXPECT_EQ(plain_text(rig.club->name), "Home United");
    EXPECT_EQ(plain_text(DIALOG_PAGE_RIG::entry(rig.german())->name), "Heim Vereinigt");
    // A second reply from the same dialog is not taken again.
    rig.reply(*dialog);
    EXPECT_EQ(plain_text(rig.club->name), "Home United");
}
