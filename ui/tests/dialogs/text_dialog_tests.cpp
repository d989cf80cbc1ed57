// The text, edit-box and list dialogs: the entered text or the chosen row
// travels with the answer.

#include "ui/dialogs/text_dialogs.h"

#include "tqos/properties/event.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "ui/controls/table.h"
#include "ui/tests/dialog_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// The constructor registers the layouts before a test opens a dialog, so unlike hand-built dialogs
// these come with their entry, buttons and table. Tests then check two things: log, for which
// answers reached the screen and in what number, and last, for what the latest one carried.
struct TEXT_DIALOG_FIXTURE : MODAL_FIXTURE, testing::Test {
    TEXT_DIALOG_FIXTURE()
    {
        for (const char* name : { "text dialog", "editbox", "list dialog" }) {
            std::ifstream file(std::string(TQ_GOLDEN_FOLDER) + "/../../../data/skins/metallic2006/panels/" + name
                + ".xml");
            // The texts are kept in a member so that the characters passed to set_text_resource
            // outlast the constructor.
            layouts.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
            SYMBOL symbol(STRING((std::string("panels/") + name).c_str()));
            // Clears what an earlier test may have left under '!xml' on the symbol of the same
            // name, before the text is set again.
            symbol.remove_property(four_char_code("!xml"));
            set_text_resource(symbol, layouts.back().c_str());
        }
        // Answers that the tests expect to be absent have to be listed too: an empty log only
        // proves something about codes that would have been written to it.
        screen.logged = { four_char_code("okok"), four_char_code("canc"), four_char_code("yyyy"),
            four_char_code("nnnn"), four_char_code("NONE"), four_char_code("pick") };
        // Each message overwrites the one before, so last is to be read right after the answer it
        // belongs to.
        screen.on_message = [this](uint32_t, EVENT& event) { last = event; };
    }
    static WIDGET* child(DIALOG& dialog, uint32_t id) { return dialog.find_descendant(id, false); }
    static STRING text_of(const PROPERTY_VALUE_LIST& list) { return list.get(four_char_code("edit")).as_string(); }

    std::vector<std::string> layouts;
    PROPERTY_VALUE_LIST last;
};

} // namespace

// Runs the same dialog twice, once answered by a click on OK and once by Return in the entry, and
// expects the same single answer with the same text from both.
TEST_F(TEXT_DIALOG_FIXTURE, a_text_dialog_answers_ok_with_the_entered_text_and_return_does_the_same)
{
    for (const bool by_return : { false, true }) {
        SCOPED_TRACE(by_return);
        // The first pass leaves its answer in the log, and the comparison below expects exactly
        // one entry.
        log.clear();
        TEXT_DIALOG* dialog = show_text_dialog(STRING("New Folder"), STRING("Please enter a name for the new folder."),
            STRING("Untitled Folder"), four_char_code("okok"), four_char_code("canc"), -1);
        ASSERT_NE(dialog, nullptr);
        WIDGET* entry = child(*dialog, four_char_code("edit"));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->get_property_value(four_char_code("text")).as_string(), STRING("Untitled Folder"));
        // Replaces the offered name, so the answer shows that the text is read when the user
        // answers and not when the dialog opens.
        entry->set_property(four_char_code("text"), TYPED_VALUE("Squads"));
        if (by_return)
            key(*entry, 5);
        else
            send(*child(*dialog, DIALOG::OK), four_char_code("clic"));
        EXPECT_EQ(log, OFFERS { "screen:okok" });
        EXPECT_EQ(text_of(last), STRING("Squads"));
    }
}

// Both name dialogs open with the keys in their entry and its text
// selected: what the user types replaces the offered name, and Return
// answers OK with it, with no click first.
TEST_F(TEXT_DIALOG_FIXTURE, a_name_dialog_takes_the_keys_at_once_and_typing_replaces_the_offered_name)
{
    // One opener for each dialog, typed as the common base DIALOG, so that a single loop can put
    // both through the same steps.
    struct CASE {
        const char* dialog;
        std::function<DIALOG*()> open;
    };
    const CASE cases[] = {
        { "text dialog",
            [] {
                return show_text_dialog(STRING("New Folder"), STRING("Please enter a name for the new folder."),
                    STRING("Untitled Folder"), four_char_code("okok"), four_char_code("canc"), -1);
            } },
        { "edit-box dialog",
            [this] {
                // The two 'NONE' events stand where the Yes and No answers would go. Given so, the
                // dialog shows OK.
                EDIT_BOX_DIALOG* dialog = show_edit_box_dialog(STRING("Rename Filter"),
                    STRING("Enter a new name for this filter"), EVENT(four_char_code("okok"), 0),
                    EVENT(four_char_code("canc"), 0), false, EVENT(four_char_code("NONE"), 0),
                    EVENT(four_char_code("NONE"), 0), -1);
                // As the filter list offers the filter's name once shown.
                if (dialog)
                    child(*dialog, four_char_code("edit"))->set_property(four_char_code("text"), TYPED_VALUE("Strikers"));
                return dialog;
            } },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.dialog);
        log.clear();
        DIALOG* dialog = c.open();
        ASSERT_NE(dialog, nullptr);
        WIDGET* entry = child(*dialog, four_char_code("edit"));
        ASSERT_NE(entry, nullptr);
        // The test has not touched the focus itself, so the dialog must have set it on opening.
        EXPECT_EQ(screen.get_focus_widget(), entry);
        // This c hides the CASE of the same name until the loop ends.
        for (const char* c = "Squads"; *c; ++c) {
            EVENT typed(four_char_code("keyp"), 0);
            // A typed character travels in 'key ' with a 'code' of 0, whereas Return below has
            // only a 'code'.
            typed.set(four_char_code("key "), TYPED_VALUE(uint16_t(*c)));
            typed.set(four_char_code("code"), TYPED_VALUE(int32_t(0)));
            // Goes to whichever widget has the focus rather than to entry, so the typing arrives
            // only if the dialog placed the focus well.
            screen.send_to_focus(typed);
        }
        // Only the typed letters are left. Had the offered name not been selected, they would have
        // been added to it.
        EXPECT_EQ(entry->get_property_value(four_char_code("text")).as_string(), STRING("Squads"));
        EVENT pressed(four_char_code("keyp"), 0);
        pressed.set(four_char_code("code"), TYPED_VALUE(int32_t(5)));
        screen.send_to_focus(pressed);
        EXPECT_EQ(log, OFFERS { "screen:okok" });
        EXPECT_EQ(text_of(last), STRING("Squads"));
    }
}

// An OK event of 'NONE' silences Return but not the button: the click at the end still sends
// 'NONE'. The dialog must therefore still be open after the Return.
TEST_F(TEXT_DIALOG_FIXTURE, with_ok_none_return_in_the_entry_sends_nothing_and_a_maximum_length_holds)
{
    // The last argument is the maximum length, here 3. Other tests pass -1 and offer "Untitled
    // Folder", which has fifteen characters.
    TEXT_DIALOG* dialog = show_text_dialog(STRING("t"), STRING("p"), STRING(""), four_char_code("NONE"),
        four_char_code("canc"), 3);
    ASSERT_NE(dialog, nullptr);
    WIDGET* entry = child(*dialog, four_char_code("edit"));
    ASSERT_NE(entry, nullptr);
    key(*entry, 5);
    EXPECT_TRUE(log.empty());
    // The entry gives its verdict by writing 'nvld' into the event it was handed, so the test
    // reads it back from the same object.
    EVENT check(four_char_code("vldt"), 0);
    check.set(four_char_code("text"), TYPED_VALUE("abcd"));
    entry->handle_event(check);
    EXPECT_TRUE(check.get(four_char_code("nvld")).as_bool()) << "four characters past a maximum of three";
    send(*child(*dialog, DIALOG::OK), four_char_code("clic"));
    EXPECT_EQ(log, OFFERS { "screen:NONE" });
}

// Switches the text between empty and filled, and OK must follow each change, not just the first.
// The text is set through the dialog's own 'edit' property, which hands it on to the entry.
TEST_F(TEXT_DIALOG_FIXTURE, an_edit_box_dialog_refusing_empty_text_disables_ok_until_text_is_there)
{
    EDIT_BOX_DIALOG* dialog = show_edit_box_dialog(STRING("Rename Filter"), STRING("Enter a new name for this filter"),
        EVENT(four_char_code("okok"), 0), EVENT(four_char_code("canc"), 0), false, EVENT(four_char_code("NONE"), 0),
        EVENT(four_char_code("NONE"), 0), -1);
    ASSERT_NE(dialog, nullptr);
    // Set after the dialog is shown, and with its entry still empty. OK has to turn grey at once,
    // without waiting for a change of the text.
    dialog->set_property(four_char_code("ales"), TYPED_VALUE(false));
    WIDGET* ok = child(*dialog, DIALOG::OK);
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->is_visible());
    EXPECT_FALSE(ok->is_enabled());
    dialog->set_property(four_char_code("edit"), TYPED_VALUE("Young players"));
    EXPECT_TRUE(ok->is_enabled());
    dialog->set_property(four_char_code("edit"), TYPED_VALUE(""));
    EXPECT_FALSE(ok->is_enabled());
    // OK was disabled again by the empty text, so it needs a text before the click can count.
    dialog->set_property(four_char_code("edit"), TYPED_VALUE("Keepers"));
    send(*ok, four_char_code("clic"));
    EXPECT_EQ(log, OFFERS { "screen:okok" });
    EXPECT_EQ(text_of(last), STRING("Keepers"));
    // The event given for OK was made with an id alone, so 'dlev' was added on the way to the
    // screen.
    EXPECT_TRUE(last.get(four_char_code("dlev")).as_bool());
}

// A Yes event other than 'NONE' changes the set of buttons: Yes, No and Cancel take the place of
// OK. The OK button still exists, only hidden, and its event remains the one that Return sends.
TEST_F(TEXT_DIALOG_FIXTURE, an_edit_box_dialog_with_a_yes_answer_shows_yes_no_and_cancel)
{
    EDIT_BOX_DIALOG* dialog = show_edit_box_dialog(STRING("Copy Filter"),
        STRING("Enter a new name for this new filter"), EVENT(four_char_code("okok"), 0),
        EVENT(four_char_code("canc"), 0), false, EVENT(four_char_code("yyyy"), 0), EVENT(four_char_code("nnnn"), 0),
        -1);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(child(*dialog, DIALOG::OK)->is_visible());
    for (const uint32_t shown : { DIALOG::YES, DIALOG::NO, DIALOG::CANCEL })
        EXPECT_TRUE(child(*dialog, shown)->is_visible());
    dialog->set_property(four_char_code("edit"), TYPED_VALUE("Copy"));
    WIDGET* entry = child(*dialog, four_char_code("edit"));
    key(*entry, 5);
    EXPECT_EQ(log, OFFERS { "screen:okok" }) << "Return still answers with the OK event";
}

TEST_F(TEXT_DIALOG_FIXTURE, a_list_dialog_needs_a_chosen_row_before_ok_and_escape_leaves_without_one)
{
    // Builds the dialog from a property list, since there is no show function for it here. Title,
    // message and rows must be in the list before the widget is created from it.
    auto make = [this](bool with_items) {
        PROPERTY_VALUE_LIST properties;
        properties.set(four_char_code("titl"), TYPED_VALUE("Choose"));
        properties.set(four_char_code("mesg"), TYPED_VALUE("Pick a club"));
        if (with_items) {
            TYPED_LIST items;
            // The second row has the id 'NULL'. It is listed like any other, but choosing it
            // counts as no choice.
            for (const auto& [id, text] : { std::pair { "ars ", "Arsenal" }, std::pair { "NULL", "None" } }) {
                PROPERTY_VALUE_LIST entry;
                entry.set(four_char_code("id  "), TYPED_VALUE(uint32_t(code_of(id))));
                entry.set(four_char_code("text"), TYPED_VALUE(text));
                items.add(new TYPED_VALUE(entry));
            }
            properties.set(four_char_code("itms"), TYPED_VALUE(items));
        }
        auto* dialog = dynamic_cast<LIST_DIALOG*>(create_widget_from_class(&LIST_DIALOG::class_info(), properties));
        // The OK button gets its click event by hand, before the dialog opens. The event has no
        // 'id  ' yet, so the one found in the answer at the end comes from the chosen row.
        EVENT pick(four_char_code("pick"), 0);
        pick.set(four_char_code("dlev"), TYPED_VALUE(true));
        dialog->find_descendant(DIALOG::OK, false)
            ->set_property(four_char_code("clke"), TYPED_VALUE(static_cast<const PROPERTY_VALUE_LIST&>(pick)));
        // Not an ASSERT: a fatal assertion returns without a value, which a lambda returning a
        // pointer can't do.
        EXPECT_TRUE(dialog->show_modal());
        return dialog;
    };

    // Without 'itms' the table is still there but has no rows. OK is disabled, and key code 1,
    // Escape, is the way out.
    LIST_DIALOG* empty = make(false);
    auto* table = dynamic_cast<TABLE*>(empty->find_descendant(four_char_code("tabl"), false));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->get_row_count(), 0);
    EXPECT_FALSE(child(*empty, DIALOG::OK)->is_enabled());
    key(*empty, 1);
    EXPECT_EQ(log, OFFERS { "screen:canc" });

    // Removes the Cancel of the first dialog, as the final check expects 'pick' alone.
    log.clear();
    LIST_DIALOG* dialog = make(true);
    table = dynamic_cast<TABLE*>(dialog->find_descendant(four_char_code("tabl"), false));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->get_row_count(), 2);
    EXPECT_EQ(child(*dialog, four_char_code("mesg"))->get_property_value(four_char_code("text")).as_string(),
        STRING("Pick a club"));
    WIDGET* ok = child(*dialog, DIALOG::OK);
    // Rows alone are not enough: until one is chosen, OK stays disabled.
    EXPECT_FALSE(ok->is_enabled());
    // Hands the dialog the selection event directly, with a row that holds nothing but its id.
    // That is all the dialog needs to decide about OK.
    auto choose = [&](const char* id) {
        EVENT chosen(four_char_code("seit"), 0);
        PROPERTY_VALUE_LIST row;
        row.set(four_char_code("id  "), TYPED_VALUE(uint32_t(code_of(id))));
        chosen.set(four_char_code("slct"), TYPED_VALUE(row));
        dialog->handle_event(chosen);
    };
    choose("NULL");
    EXPECT_FALSE(ok->is_enabled());
    choose("ars ");
    EXPECT_TRUE(ok->is_enabled());
    // The table itself answers a chosen row the same way.
    table->select_row(1, false);
    // Rows keep the order of the items, so row 1 is 'NULL'. OK was enabled just before, which
    // shows that moving to this row takes the choice back.
    EXPECT_FALSE(ok->is_enabled()) << "the row of 'NULL'";
    table->select_row(0, false);
    EXPECT_TRUE(ok->is_enabled());
    key(*dialog, 5);
    EXPECT_EQ(log, OFFERS { "screen:pick" });
    // The dialog copies the id of the chosen row into the answer, so the receiver learns which one
    // it was.
    EXPECT_EQ(last.get(four_char_code("id  ")).as_unsigned_long(), four_char_code("ars "));
}

// The sheet under a dialog swallows keys, so the screen client never turns
// them into its editing commands: the sheet hands Ctrl+A and its kin to the
// focused box on it itself, as the client does on a page, and keeps the
// commands from the screen beneath.
TEST_F(TEXT_DIALOG_FIXTURE, the_editing_shortcuts_work_in_a_dialogs_box_and_stop_at_its_sheet)
{
    // Adds the two commands to the logged codes. Without this the checks for an empty log would
    // pass even if a command had got through.
    screen.logged.push_back(four_char_code("ALL "));
    screen.logged.push_back(four_char_code("UNDO"));
    TEXT_DIALOG* dialog = show_text_dialog(STRING("New Folder"), STRING("Please enter a name for the new folder."),
        STRING("Untitled Folder"), four_char_code("okok"), four_char_code("canc"), -1);
    ASSERT_NE(dialog, nullptr);
    WIDGET* entry = child(*dialog, four_char_code("edit"));
    ASSERT_NE(entry, nullptr);
    // Sends a key as the screen does, to the widget with the focus. A shortcut is the plain letter
    // in 'key ' with CTRL in 'mods'.
    auto press = [this](uint16_t character, int32_t code, uint32_t modifiers) {
        EVENT key(four_char_code("keyp"), 0);
        key.set(four_char_code("key "), TYPED_VALUE(character));
        key.set(four_char_code("code"), TYPED_VALUE(code));
        key.set(four_char_code("mods"), TYPED_VALUE(modifiers));
        screen.send_to_focus(key);
    };
    auto type = [&press](const char* typed) {
        for (const char* c = typed; *c; ++c)
            press(uint16_t(*c), 0, 0);
    };
    // Reads the entry afresh at each call, so it can be used after every step.
    auto text = [entry] { return entry->get_property_value(four_char_code("text")).as_string().to_u16string(); };
    constexpr uint32_t CTRL = 0x02;
    constexpr int32_t END = 9;
    screen.set_focus_widget(entry);

    // End drops the selection the box starts with; typing then adds.
    press(0, END, 0);
    type("s");
    // Without End the 's' would have replaced the whole selected name and left just "s".
    EXPECT_EQ(text(), u"Untitled Folders");
    // Ctrl+A selects it all, and typing replaces it.
    press('a', 0, CTRL);
    type("Squads");
    EXPECT_EQ(text(), u"Squads");
    // Ctrl+Z undoes the box's last typing.
    press('z', 0, CTRL);
    // Undo takes back one typed letter, not the whole word: "Squads" becomes "Squad".
    EXPECT_EQ(text(), u"Squad");
    EXPECT_TRUE(log.empty()) << "no command reached the screen";

    // With the focus on a button, nothing takes them, and they still stop
    // at the sheet.
    screen.set_focus_widget(child(*dialog, DIALOG::OK));
    press('z', 0, CTRL);
    press('a', 0, CTRL);
    EXPECT_TRUE(log.empty());
    // The entry kept its text, so the sheet did not look for some other box to give the undo to.
    EXPECT_EQ(text(), u"Squad");
}
