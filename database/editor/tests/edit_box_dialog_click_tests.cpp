// The edit-box dialog's buttons clicked through the window, as the user's
// hand clicks them: each button its kind shows closes it, whatever answers
// its caller gives.
#include "database/editor/screens/info_screen.h"
#include "database/editor/tests/editor_screen_test_support.h"
#include "database/editor/tests/event_notes_test_support.h"
#include "database/editor/tests/loaded_editor_test_support.h"
#include "tqos/properties/event.h"
#include "tqos/system/window.h"
#include "ui/dialogs/text_dialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// The edit-box dialog over the info screen, its answers noted.
struct EDIT_BOX_DIALOG_RIG {
    EDIT_BOX_DIALOG_RIG() : editor_rig([] { return new INFO_SCREEN(INFO_SCREEN::START::FRESH); }) { }
    // A hand's time after its move: a dialog that closes fades out over
    // 150 ms before it leaves the modal layer.
    void let_time_pass()
    {
        for (int frame = 0; frame < 5; ++frame) {
            editor_rig.rig->clock.advance(50);
            editor_rig.rig->client->tick();
        }
    }
    void click(const WIDGET* button)
    {
        ASSERT_TRUE(button && shown_to_user(button));
        CLIENT_RIG& rig = *editor_rig.rig;
        const RECTANGLE& area = button->rectangle();
        rig.move_mouse(int16_t(area.left + area.width / 2), int16_t(area.top + area.height / 2));
        rig.client->tick();
        rig.press(true);
        rig.client->tick();
        rig.press(false);
        rig.client->tick();
        let_time_pass();
    }
    void escape()
    {
        editor_rig.rig->window->queue_key(INPUT_EVENT::KEY_ESCAPE, 0);
        editor_rig.rig->window->end_keystroke();
        editor_rig.rig->client->tick();
        let_time_pass();
    }

    EVENT_NOTES caller;
    EDITOR_SCREEN_RIG editor_rig;
};

} // namespace

// The kind of the dialog (OK and Cancel, or Yes, No and Cancel) shows its
// buttons whatever answers the caller gives: a button the caller gives no
// answer closes the dialog on a click as Escape does. The saved filters'
// name dialogs give Cancel none: it showed and took no click, while Escape
// closed them.
TEST(EDIT_BOX_DIALOG_CLICKS, every_button_it_shows_takes_a_click_whether_its_caller_answers_it_or_not)
{
    constexpr uint32_t NONE = four_char_code("NONE");
    struct CASE {
        const char* name;
        uint32_t ok, cancel, yes, no;
        uint32_t clicked;
    };
    const CASE cases[] = {
        { "Cancel with no answer", four_char_code("okok"), NONE, NONE, NONE, DIALOG::CANCEL },
        { "OK with no answer", NONE, four_char_code("cccc"), NONE, NONE, DIALOG::OK },
        { "No with no answer", four_char_code("okok"), four_char_code("cccc"), four_char_code("yyyy"), NONE,
            DIALOG::NO },
        { "Cancel with no answer beside Yes and No", four_char_code("okok"), NONE, four_char_code("yyyy"),
            four_char_code("nnnn"), DIALOG::CANCEL },
    };
    EDIT_BOX_DIALOG_RIG rig;
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint32_t> answers[2];
        for (const bool by_click : { false, true }) {
            rig.caller.ids.clear();
            EDIT_BOX_DIALOG* dialog
                = show_edit_box_dialog(STRING("Rename Filter"), STRING("Enter a new name for this filter"),
                    EVENT(c.ok, 0), EVENT(c.cancel, 0), false, EVENT(c.yes, 0), EVENT(c.no, 0), -1);
            ASSERT_NE(dialog, nullptr);
            dialog->set_property(EVENT::CODE_TARGET, TYPED_VALUE(static_cast<const void*>(&rig.caller)));
            rig.let_time_pass();
            if (by_click)
                rig.click(dialog->find_descendant(c.clicked, false));
            else
                rig.escape();
            EXPECT_EQ(top_modal_dialog(), nullptr) << (by_click ? "the click" : "Escape") << " closed the dialog";
            answers[by_click] = rig.caller.ids;
            if (top_modal_dialog())
                rig.escape();
        }
        EXPECT_EQ(answers[1], answers[0]) << "the click answers as Escape";
        for (const uint32_t own : { c.ok, c.yes, c.no })
            EXPECT_TRUE(own == NONE || std::count(answers[1].begin(), answers[1].end(), own) == 0)
                << "never the caller's own answer " << std::hex << own;
    }
}
