// The name filter boxes of the record lists, on a copy of the sample in the
// program's window, as a user meets them: a club's Founded changed on its
// Details page, then letters typed into a filter box and Ctrl+Z pressed
// there more often than letters were typed. Ctrl+Z in a filter box takes
// back what was typed there and nothing more: the database's last change
// stays, whatever page and list are on screen.
#include "database/code/records/clubs/club.h"
#include "database/editor/database_edit_history.h"
#include "database/editor/tests/club_page_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

WIDGET* filter_box_of(DATA_ITEM_PANEL* list)
{
    return list ? list->find_child(DATA_ITEM_PANEL::FILTER_BOX) : nullptr;
}

} // namespace

// Each filter box: the Clubs list's own beside the pages, and the chooser
// of the club's Stadium page with its grounds. Two letters typed, then
// Ctrl+Z three times: the box is empty again, and Founded keeps the year
// typed, the step still there to undo. The third Ctrl+Z undid Founded,
// which neither page on screen showed.
TEST(FILTER_BOXES, ctrl_z_in_a_filter_box_takes_back_only_what_was_typed_there)
{
    struct CASE {
        const char* name;
        // The page the user goes to after the change, and the filter box
        // he then types into.
        std::function<WIDGET*(USER&, const CLUB&)> go_to_box;
    };
    const CASE cases[] = {
        { "the Clubs list's own filter box, the Details page on screen",
            [](USER& user, const CLUB&) { return filter_box_of(user.screen()->get_record_list()); } },
        { "the Stadium page's chooser of grounds",
            [](USER& user, const CLUB& club) -> WIDGET* {
                if (!show_club_page(user, club, 0, "Stadium", "club stadium"))
                    return nullptr;
                WIDGET* choose = user.child(four_char_code("stob"));
                if (!choose)
                    return nullptr;
                user.scroll_into_sight(choose);
                user.click(choose);
                CONTAINER* page = page_of(choose);
                auto* chooser
                    = dynamic_cast<DATA_ITEM_PANEL*>(page ? page->find_descendant(four_char_code("dtip"), false) : nullptr);
                return chooser && shown_to_user(chooser) ? filter_box_of(chooser) : nullptr;
            } },
    };
    LOADED_EDITOR_FOR_CASES editors;
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        LOADED_EDITOR& world = editors.next_case();
        ASSERT_TRUE(world.loaded);
        const auto hearing = world.hear_the_editor();
        USER user(world);
        DATABASE_EDITOR& editor = world.rig.world.editor;
        CLUB* club = club_named(world.rig.world.database, CLUB_NAME);
        ASSERT_NE(club, nullptr);
        ASSERT_TRUE(show_details(user, *club, 0));
        const int32_t founded = int32_t(club->year_founded) == 1899 ? 1901 : 1899;
        type_into(user, "yefo", std::to_string(founded).c_str());
        ASSERT_EQ(int32_t(club->year_founded), founded) << "Founded stored";
        const int16_t changed = editor.get_history()->get_step_position();
        ASSERT_GE(changed, 0);

        WIDGET* box = c.go_to_box(user, *club);
        ASSERT_NE(box, nullptr) << "the filter box is on screen";
        ASSERT_TRUE(shown_to_user(box));
        user.click(box);
        user.type("ak");
        ASSERT_EQ(text_in(box), "ak");
        for (int press = 1; press <= 3; ++press) {
            SCOPED_TRACE("Ctrl+Z number " + std::to_string(press));
            user.chord(u'z', INPUT_EVENT::CONTROL);
            EXPECT_EQ(text_in(box), press == 1 ? "a" : "");
            EXPECT_EQ(int32_t(club->year_founded), founded) << "Founded keeps the year typed";
            EXPECT_EQ(editor.get_history()->get_step_position(), changed) << "no step of the database undone";
        }
        EXPECT_TRUE(editor.can_undo());
        EXPECT_FALSE(editor.can_redo());
    }
}
