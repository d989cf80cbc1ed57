// The keyboard, user name and password, and screen resize dialogs: what
// their keys do, and what their answers carry.
#include "ui/dialogs/keyboard_dialog.h"
#include "ui/controls/text_button.h"
#include "ui/dialogs/small_dialogs.h"

#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "ui/tests/dialog_test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

constexpr PROPERTY_CODE TEXT = four_char_code("text");

// A widget that keeps its 'text' like an edit box.
WIDGET* text_box(uint32_t id, const char* text = "")
{
    // Made with new, and nothing in these tests deletes it: callers pass it straight to add_child.
    WIDGET* box = new WIDGET;
    box->set_id(id);
    box->set_property(TEXT, TYPED_VALUE(text));
    return box;
}

// Tests open a dialog, send it events and then read from answers what arrived at the screen. An
// event is stored as a PROPERTY_VALUE_LIST, so a test looks at the properties it carried.
struct SMALL_DIALOG_FIXTURE : ::testing::Test, MODAL_FIXTURE {
    SMALL_DIALOG_FIXTURE()
    {
        screen.logged = { code_of("dUPD"), code_of("fine"), code_of("nope"), code_of("area") };
        screen.on_message = [this](uint32_t, EVENT& event) { answers.push_back(event); };
    }
    // The default skin's layout of that name, as the dialogs load it.
    void use_skin_layout(const std::string& name)
    {
        // The path climbs three folders from TQ_GOLDEN_FOLDER to reach the real skin data. A file
        // that can't be opened raises no error here, it just yields an empty string.
        std::ifstream file(std::string(TQ_GOLDEN_FOLDER) + "/../../../data/skins/metallic2006/panels/" + name + ".xml");
        layouts.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        // Catches a missing or empty layout file. A fatal assertion in a helper leaves only the
        // helper, so the calling test still runs on, without this layout.
        ASSERT_FALSE(layouts.back().empty()) << name;
        SYMBOL symbol(("panels/" + name).c_str());
        // Drops what the symbol may still hold under '!xml' before it gets the new text, so that
        // nothing from an earlier layout of the same name is left on it.
        symbol.remove_property(four_char_code("!xml"));
        // The string lives in layouts, a member, so the characters passed here outlast this
        // function.
        set_text_resource(symbol, layouts.back().c_str());
    }
    static EVENT answer(uint32_t id)
    {
        // 'dlev' set to true is what sets these replies apart from the passing event in the
        // password test, which lacks it and gets no password.
        EVENT reply(id, 0);
        reply.set(four_char_code("dlev"), TYPED_VALUE(true));
        return reply;
    }
    // Whether the dialog itself took every key (an unanswered key would go
    // on to the sheet).
    static bool typed(SCREEN_RESIZE_DIALOG& dialog, const char* keys)
    {
        // An empty string of keys gives true.
        bool all = true;
        for (const char* key = keys; *key; ++key) {
            EVENT event(four_char_code("keyp"), 0);
            event.set(four_char_code("key "), TYPED_VALUE(int32_t(*key)));
            // The dialog is called before 'all' is looked at, so every key is sent even after one
            // was refused. With the operands swapped, the 'j' of "dj" would never reach the dialog
            // once 'd' had failed.
            all = dialog.handle_message(four_char_code("keyp"), event) && all;
        }
        return all;
    }

    std::vector<PROPERTY_VALUE_LIST> answers;
    std::vector<std::string> layouts;
};

} // namespace

// This test loads no layout, so it adds the box the dialog works on itself, under the id 'kdTX'.
// It then spoils the text, resets it, clears it and answers, and the answer must carry the cleared
// text and not the offered one.
TEST_F(SMALL_DIALOG_FIXTURE, the_keyboard_dialog_resets_clears_and_answers_the_text_of_its_box)
{
    KEYBOARD_DIALOG* dialog = show_keyboard_dialog(STRING("Edit text"), STRING("Arsenal"), code_of("dUPD"));
    ASSERT_NE(dialog, nullptr);
    WIDGET* box = text_box(code_of("kdTX"));
    dialog->add_child(box, false, -1);
    // The dialog was shown before it had a box, so the default text is set once more to make it
    // reach the box just added.
    dialog->set_property(four_char_code("dfTX"), TYPED_VALUE("Arsenal"));
    EXPECT_TRUE(box->get_property_value(TEXT).as_string() == "Arsenal");
    // A text other than the default, so that the reset below has something to undo.
    box->set_property(TEXT, TYPED_VALUE("Arse"));
    EXPECT_TRUE(send(*dialog, code_of("rset")));
    EXPECT_TRUE(box->get_property_value(TEXT).as_string() == "Arsenal");
    EXPECT_TRUE(send(*dialog, code_of("cler")));
    EVENT reply = answer(code_of("dUPD"));
    dialog->handle_event(reply);
    // Fatal, because answers[0] below needs an element to exist.
    ASSERT_EQ(answers.size(), 1u);
    // find gives a pointer, which tells an answer without 'edit' from one whose 'edit' is empty.
    // Here the property must be there and hold an empty text.
    const TYPED_VALUE* edited = answers[0].find(four_char_code("edit"));
    ASSERT_NE(edited, nullptr);
    EXPECT_TRUE(edited->as_string().is_empty());
    EXPECT_EQ(get_modal_layer_count(), 0) << "the answer closes the dialog";
}

// Sends two events through the same open dialog. The dialog writes the user name into both, but
// the password only into the one marked as an answer, so other events passing through don't spread
// it.
TEST_F(SMALL_DIALOG_FIXTURE, only_answers_of_the_password_dialog_carry_the_password)
{
    USERNAME_PASSWORD_DIALOG* dialog = dynamic_cast<USERNAME_PASSWORD_DIALOG*>(
        create_widget_from_class(&USERNAME_PASSWORD_DIALOG::class_info(), PROPERTY_VALUE_LIST()));
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->show_modal());
    dialog->add_child(text_box(code_of("usrt"), "manager"), false, -1);
    dialog->add_child(text_box(code_of("pswt"), "secret"), false, -1);
    // No 'dlev' here, and the id is not one of an answer. The dialog changes the event in place,
    // so the test can read the result from its own object.
    EVENT passing(code_of("othr"), 0);
    dialog->handle_event(passing);
    EXPECT_TRUE(passing.get(code_of("usrt")).as_string() == "manager");
    EXPECT_FALSE(passing.has(code_of("pswt")));
    EVENT reply = answer(code_of("fine"));
    dialog->handle_event(reply);
    // Exactly one: the passing event above must not have been recorded as an answer.
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].get(code_of("usrt")).as_string() == "manager");
    EXPECT_TRUE(answers[0].get(code_of("pswt")).as_string() == "secret");
}

TEST_F(SMALL_DIALOG_FIXTURE, the_resize_dialog_moves_then_sizes_with_lower_case_letters_only)
{
    SCREEN_RESIZE_DIALOG* dialog = dynamic_cast<SCREEN_RESIZE_DIALOG*>(
        create_widget_from_class(&SCREEN_RESIZE_DIALOG::class_info(), PROPERTY_VALUE_LIST()));
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->show_modal());
    // Without a layout the dialog has no buttons, so the test provides the YES child itself.
    WIDGET* yes = new WIDGET;
    yes->set_id(DIALOG::YES);
    dialog->add_child(yes, false, -1);
    // The last two numbers of this rectangle act as width and height: they end as 1 and 4, which
    // is what 'widt' and 'heig' of the answer hold. The second argument becomes the id of that
    // answer.
    dialog->start(RECTANGLE(10, 20, 3, 2), code_of("area"));
    struct STEP {
        const char* keys;
        bool handled;
        int32_t step;
        RECTANGLE area;
    };
    // The rows build on each other, so their order matters. In step 0 the letters move the area:
    // "ddw" takes left from 10 to 12 and top from 20 to 19. 'j' goes on to step 1, where the same
    // letters change the size: five times 'a' takes the width from 3 to 1, and "ss" the height
    // from 2 to 4. In step 2 'j' does nothing more either.
    const STEP steps[] = {
        { "ddw", true, 0, RECTANGLE(12, 19, 3, 2) },
        { "A", false, 0, RECTANGLE(12, 19, 3, 2) },  // upper case does nothing
        { "j", true, 1, RECTANGLE(12, 19, 3, 2) },
        { "aaaaa", true, 1, RECTANGLE(12, 19, 1, 2) }, // a size stays at least 1
        { "ss", true, 1, RECTANGLE(12, 19, 1, 4) },
        { "j", true, 2, RECTANGLE(12, 19, 1, 4) },
        { "dj", false, 2, RECTANGLE(12, 19, 1, 4) },  // confirming: letters do nothing
    };
    for (const STEP& step : steps) {
        EXPECT_EQ(typed(*dialog, step.keys), step.handled) << step.keys;
        EXPECT_EQ(dialog->get_step(), step.step) << step.keys;
        EXPECT_EQ(dialog->get_area(), step.area) << step.keys;
    }
    // The dialog itself has taken on the size of the area, not only stored it.
    EXPECT_EQ(dialog->rectangle().width, 1);
    EXPECT_EQ(dialog->rectangle().height, 4);
    // Read straight from the dialog, without confirming: the answer already describes the final
    // area.
    const EVENT& answer_event = dialog->get_answer();
    EXPECT_EQ(answer_event.get_id(), code_of("area"));
    EXPECT_EQ(answer_event.get(four_char_code("top ")).as_long(), 19);
    EXPECT_EQ(answer_event.get(four_char_code("left")).as_long(), 12);
    EXPECT_EQ(answer_event.get(four_char_code("heig")).as_long(), 4);
    EXPECT_EQ(answer_event.get(four_char_code("widt")).as_long(), 1);
    EXPECT_TRUE(answer_event.get_bool(four_char_code("dlev")));
}

// Opens each dialog with the layout the default skin ships, and checks the ids and properties that
// the dialogs look for. A skin change that renames or drops one of these children shows up here.
TEST_F(SMALL_DIALOG_FIXTURE, the_skin_layouts_give_the_dialogs_the_children_they_rely_on)
{
    use_skin_layout("keyboard dialog");
    use_skin_layout("username password");
    use_skin_layout("screen_resize_dialog");
    KEYBOARD_DIALOG* keyboard = show_keyboard_dialog(STRING("Edit text"), STRING("Rangers"), code_of("dUPD"));
    ASSERT_NE(keyboard, nullptr);
    WIDGET* box = keyboard->find_child(code_of("kdTX"));
    ASSERT_NE(box, nullptr);
    // Unlike the first test, nothing sets 'dfTX' here: the layout's box exists when the dialog is
    // shown, so the offered text reaches it at once.
    EXPECT_TRUE(box->get_property_value(TEXT).as_string() == "Rangers");
    // Every character key sends 'kdIC' with the code of the character it
    // shows.
    int32_t keys = 0;
    for (const char* shown : { "q", "z", "7" }) {
        bool found = false;
        // The keys sit two levels down, in rows that are containers. A child that is no container
        // casts to null, and the inner loop then ends before its first pass. Setting found stops
        // both loops, so a character counts once at most.
        for (int32_t row = 0; row < keyboard->child_count() && !found; ++row) {
            CONTAINER* line = dynamic_cast<CONTAINER*>(keyboard->child_at(row));
            for (int32_t i = 0; line && i < line->child_count() && !found; ++i) {
                KEYBOARD_BUTTON* key = dynamic_cast<KEYBOARD_BUTTON*>(line->child_at(i));
                if (!key || !(key->get_label_text() == shown))
                    continue;
                found = true;
                ++keys;
                ASSERT_NE(key->get_click_event(), nullptr) << shown;
                EXPECT_EQ(key->get_click_event()->get_id(), code_of("kdIC")) << shown;
                // The code is that of the label's first character, for example 113 for "q" and 55
                // for "7".
                EXPECT_EQ(key->get_click_event()->get(four_char_code("kbCD")).as_long(), int32_t(shown[0])) << shown;
            }
        }
        EXPECT_TRUE(found) << shown;
    }
    EXPECT_EQ(keys, 3);
    // The space bar shows no character and types a blank.
    KEYBOARD_BUTTON* space = dynamic_cast<KEYBOARD_BUTTON*>(keyboard->find_child(code_of("spce")));
    ASSERT_NE(space, nullptr);
    ASSERT_NE(space->get_click_event(), nullptr);
    // Found by its id, since there is no label to search for.
    EXPECT_EQ(space->get_click_event()->get(four_char_code("kbCD")).as_long(), 32);
    for (uint32_t id : { DIALOG::OK, DIALOG::CANCEL })
        EXPECT_NE(keyboard->find_child(id), nullptr);

    USERNAME_PASSWORD_DIALOG* account = dynamic_cast<USERNAME_PASSWORD_DIALOG*>(
        create_widget_from_class(&USERNAME_PASSWORD_DIALOG::class_info(), PROPERTY_VALUE_LIST()));
    ASSERT_NE(account, nullptr);
    ASSERT_TRUE(account->show_modal());
    // Ids are four characters long, so "ok  " needs its two blanks.
    for (const char* id : { "usrt", "pswt", "ok  ", "canc" }) {
        WIDGET* child = account->find_child(code_of(id));
        ASSERT_NE(child, nullptr) << id;
        EXPECT_TRUE(child->is_visible()) << id;
    }
    // The layout has to set 'hdtx' on the password box, as nothing in this test does.
    EXPECT_TRUE(account->find_child(code_of("pswt"))->get_property_value(four_char_code("hdtx")).as_bool());

    SCREEN_RESIZE_DIALOG* resize = dynamic_cast<SCREEN_RESIZE_DIALOG*>(
        create_widget_from_class(&SCREEN_RESIZE_DIALOG::class_info(), PROPERTY_VALUE_LIST()));
    ASSERT_NE(resize, nullptr);
    ASSERT_TRUE(resize->show_modal());
    // Right after opening only the first of the four panels shows. The others must exist all the
    // same, but hidden.
    const bool shown[4] = { true, false, false, false };
    const char* const panels[4] = { "ulcP", "lrcP", "ccCN", "btns" };
    for (int32_t i = 0; i < 4; ++i) {
        WIDGET* panel = resize->find_child(code_of(panels[i]));
        ASSERT_NE(panel, nullptr) << panels[i];
        EXPECT_EQ(panel->is_visible(), shown[i]) << panels[i];
    }
}
