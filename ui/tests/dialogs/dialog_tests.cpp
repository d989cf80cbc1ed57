// Dialogs and the question dialogs: buttons by kind, replies, closing, the
// keys taken and given back.
#include "ui/dialogs/dialog.h"
#include "ui/dialogs/question_dialogs.h"

#include "tqos/platform/clock.h"
#include "tqos/properties/typed_value.h"
#include "ui/controls/edit_box.h"
#include "ui/tests/dialog_test_support.h"
#include "ui/tests/screen_test_support.h"
#include "ui/widgets/widget_transition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Drives dialogs with the key and click events a user would cause, and checks which reply reaches
// the screen and how many modal layers stay open. A test makes a dialog, binds replies to its
// buttons, shows it and sends it an event. Then it reads `log` for the replies that arrived, in
// order, and `last` for the properties of the latest message. Loops over several cases clear `log`
// each time round, as the fixture lives for the whole test. A dialog that slides out replies at
// once but keeps its layer until the end of the slide is sent to it.
struct DIALOG_FIXTURE : ::testing::Test, MODAL_FIXTURE {
    DIALOG_FIXTURE()
    {
        // The reply codes the tests expect to find in `log`. A test waiting for another code adds
        // it itself, as those for 'edtd' and 'rtn!' do.
        screen.logged = { code_of("SAVE"), code_of("EXIT"), code_of("NOEX"), code_of("NONE"), code_of("yes!"),
            code_of("no!!"), code_of("canc"), code_of("ok!!") };
        // Keeps a copy of the event's property list, so a test can read it after the dialog that
        // replied has closed. Each message overwrites the one before.
        screen.on_message = [this](uint32_t, EVENT& event) { last = event; };
    }
    // Makes a dialog without showing it, so that the caller can bind replies or set a slide before
    // show_modal(). The kind goes in as 'type'; the table in the first test lists the buttons of
    // each. The default button is OK unless the caller names another, also for kinds that do not
    // show OK, such as 4.
    DIALOG* make(uint32_t kind, uint32_t default_button = DIALOG::OK)
    {
        PROPERTY_VALUE_LIST properties;
        properties.set(four_char_code("type"), TYPED_VALUE(kind));
        properties.set(four_char_code("dbtn"), TYPED_VALUE(default_button));
        return dynamic_cast<DIALOG*>(create_widget_from_class(&DIALOG::class_info(), properties));
    }
    // Finds hidden buttons too: the first test expects all six ids as children whatever the kind.
    // Ask is_visible(), not for null, to learn whether a button is offered.
    WIDGET* button(DIALOG* dialog, uint32_t id) { return dialog->find_child(id); }
    // Sends the click straight to the button, so it reaches a hidden one as well, which the 'nbtn'
    // test relies on. The function returns void because ASSERT_NE needs that; a failed assertion
    // leaves only this helper, and the test goes on.
    void click(DIALOG* dialog, uint32_t id)
    {
        WIDGET* pressed = button(dialog, id);
        ASSERT_NE(pressed, nullptr);
        send(*pressed, code_of("clic"));
    }

    PROPERTY_VALUE_LIST last;
};

} // namespace

// Checks all six buttons against every kind, so both a missing button and one too many fail.
TEST_F(DIALOG_FIXTURE, each_kind_shows_its_buttons_and_no_other)
{
    const uint32_t all[] = { DIALOG::YES, DIALOG::NO, DIALOG::OK, DIALOG::SELECT, DIALOG::EDIT, DIALOG::CANCEL };
    struct CASE {
        uint32_t kind;
        std::vector<uint32_t> shown;
    };
    const CASE cases[] = {
        { 1, { DIALOG::OK } },
        { 2, { DIALOG::OK, DIALOG::CANCEL } },
        { 3, { DIALOG::YES, DIALOG::NO } },
        { 4, { DIALOG::YES, DIALOG::NO, DIALOG::CANCEL } },
        { 5, { DIALOG::OK, DIALOG::CANCEL, DIALOG::EDIT } },
        { 6, { DIALOG::SELECT, DIALOG::CANCEL } },
        { 7, {} },
    };
    for (const CASE& c : cases) {
        DIALOG* dialog = make(c.kind);
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->show_modal());
        EXPECT_EQ(dialog->get_sheet(), top_sheet());
        EXPECT_TRUE(dialog->is_initialised());
        for (uint32_t id : all) {
            WIDGET* found = button(dialog, id);
            ASSERT_NE(found, nullptr) << "kind " << c.kind;
            // For kind 5, EDIT is in the list and must be visible, while YES is not and must be
            // hidden. Kind 7 has an empty list, so all six must be hidden.
            const bool expected = std::find(c.shown.begin(), c.shown.end(), id) != c.shown.end();
            EXPECT_EQ(found->is_visible(), expected) << "kind " << c.kind << " button " << id;
        }
        // Closed before the next kind is made, or its layer would still be counted in the check
        // below and in the following rounds.
        dialog->close(true);
        EXPECT_EQ(get_modal_layer_count(), 0);
    }
}

// Kind 1 has no Cancel button to answer for Escape, so the reply expected is the one bound to OK,
// the default button.
TEST_F(DIALOG_FIXTURE, escape_in_an_ok_dialog_presses_the_default_button)
{
    DIALOG* dialog = make(1);
    dialog->set_button_reply(DIALOG::OK, code_of("ok!!"));
    ASSERT_TRUE(dialog->show_modal());
    key(*dialog, 1);
    EXPECT_EQ(log, OFFERS { "screen:ok!!" });
    // The test bound only a code: set_button_reply() itself adds 'dlev' to the reply, along with a
    // pointer to the dialog.
    EXPECT_TRUE(last.get_bool(four_char_code("dlev")));
    // The cast goes through WIDGET* on purpose. A void pointer keeps the bare address, and a base
    // class may lie at another address than the whole object, so both sides must start from the
    // same type.
    EXPECT_EQ(last.get_pointer(four_char_code("dlog")), static_cast<void*>(static_cast<WIDGET*>(dialog)));
    EXPECT_EQ(get_modal_layer_count(), 0);
}

TEST_F(DIALOG_FIXTURE, a_reply_with_dcld_keeps_the_dialog_open)
{
    DIALOG* dialog = make(2);
    // The reply is built by hand because set_button_reply() takes only a code, and this one has to
    // carry 'dcld' as well. 'dlev' must therefore be set here too.
    PROPERTY_VALUE_LIST reply;
    reply.set(EVENT::CODE_ID, TYPED_VALUE(code_of("ok!!")));
    reply.set(four_char_code("dlev"), TYPED_VALUE(true));
    reply.set(four_char_code("dcld"), TYPED_VALUE(int32_t(1)));
    ASSERT_TRUE(dialog->show_modal());
    button(dialog, DIALOG::OK)->set_property(four_char_code("clke"), TYPED_VALUE(reply));
    click(dialog, DIALOG::OK);
    // The second click shows that the button still answers after the first; a dialog that had
    // closed would leave one entry in `log` and no layer.
    click(dialog, DIALOG::OK);
    EXPECT_EQ(log, (OFFERS { "screen:ok!!", "screen:ok!!" }));
    EXPECT_EQ(get_modal_layer_count(), 1);
}

TEST_F(DIALOG_FIXTURE, a_click_on_the_sheet_cancels_unless_it_comes_from_a_menu)
{
    DIALOG* dialog = make(2);
    dialog->set_button_reply(DIALOG::CANCEL, code_of("canc"));
    ASSERT_TRUE(dialog->show_modal());
    MODAL_SHEET* sheet = top_sheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->is_dark());
    // The cancel marked with 'sfmd' must come first: the dialog has to ignore it and stay open for
    // the plain click on its sheet, which does cancel and close it.
    send(*dialog, code_of("mcan"), four_char_code("sfmd"), TYPED_VALUE(true));
    EXPECT_TRUE(log.empty());
    send(*sheet, code_of("clic"));
    EXPECT_EQ(log, OFFERS { "screen:canc" });
    EXPECT_EQ(get_modal_layer_count(), 0);
}

TEST_F(DIALOG_FIXTURE, leaving_the_screen_cancels_the_dialog)
{
    DIALOG* dialog = make(4);
    // Kind 4 offers both No and Cancel; only Cancel gets a reply here, so the code in `log` shows
    // that leaving the screen counts as Cancel.
    dialog->set_button_reply(DIALOG::CANCEL, code_of("NOEX"));
    ASSERT_TRUE(dialog->show_modal());
    send(*top_sheet(), code_of("sccl"));
    EXPECT_EQ(log, OFFERS { "screen:NOEX" });
    EXPECT_EQ(get_modal_layer_count(), 0);
}

TEST_F(DIALOG_FIXTURE, with_a_slide_out_the_sheet_stays_until_the_slide_ends)
{
    // The slide needs an attached client. Without one the dialog would close at once, as a later
    // test checks, and the layer count of 1 below would fail.
    ATTACHED_CLIENT attached(screen);
    DIALOG* dialog = make(1);
    dialog->set_property(four_char_code("trot"), TYPED_VALUE(code_of("slid")));
    dialog->set_button_reply(DIALOG::OK, code_of("ok!!"));
    ASSERT_TRUE(dialog->show_modal());
    key(*dialog, 5);
    // The reply goes out as the slide begins; only the removal of the sheet waits for its end.
    EXPECT_EQ(log, OFFERS { "screen:ok!!" });
    EXPECT_EQ(get_modal_layer_count(), 1);
    // No clock is moved in this test: the end of the slide is announced to the dialog by hand.
    send(*dialog, code_of("TRAE"));
    EXPECT_EQ(get_modal_layer_count(), 0);
}

TEST_F(DIALOG_FIXTURE, slides_run_one_height_above_and_need_a_client_to_run)
{
    // Sets a manual clock for this test and takes it away in the destructor, which also runs when
    // an ASSERT returns early. Being declared before the client, it is destroyed after it, so the
    // client never outlives the clock it may read.
    struct STEPPED_CLOCK {
        STEPPED_CLOCK() { set_clock(&clock); clock.set_ticks(1000); }
        ~STEPPED_CLOCK() { set_clock(nullptr); }
        MANUAL_CLOCK clock;
    } stepped;
    MANUAL_CLOCK& clock = stepped.clock;
    ATTACHED_CLIENT attached(screen);
    // make() passes only the kind and the default button, and 'trin' has to be there at creation:
    // the transition is expected to run even before show_modal().
    PROPERTY_VALUE_LIST properties;
    properties.set(four_char_code("trin"), TYPED_VALUE(code_of("slid")));
    properties.set(four_char_code("trot"), TYPED_VALUE(code_of("slid")));
    auto* dialog = dynamic_cast<DIALOG*>(create_widget_from_class(&DIALOG::class_info(), properties));
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->get_transition(), nullptr) << "made with 'trin': it slides in";
    EXPECT_EQ(attached.client->get_running_transitions(), 1);
    dialog->set_button_reply(DIALOG::OK, code_of("ok!!"));
    ASSERT_TRUE(dialog->show_modal());

    // The first frame lies one dialog height above the dialog's place:
    // painted above it, nothing in it.
    const RECTANGLE place = dialog->rectangle();
    // With a height of 0 the later check that no row inside the place is painted would pass over
    // an empty range and prove nothing.
    ASSERT_GT(place.height, 0);
    // No skin paints the paper here: a painted child stands in for it.
    auto* paper = new PAINTED_WIDGET(0xFFFF0000u);
    // The child covers exactly the dialog's place, so where its red pixels land shows how far the
    // slide has shifted the drawing.
    paper->set_rectangle(place);
    dialog->add_child(paper, false, 0);
    IMAGE image;
    image.resize_and_fill(640, 480, COLOUR(0xFF000000u));
    image.set_clip_rectangle(RECTANGLE(0, 0, 640, 480));
    // The clock has not moved since the dialog was made, so this draws the slide at its very
    // start.
    dialog->draw(image);
    // Counts the rows from top up to, but not including, bottom that have at least one pixel other
    // than the black background, within the dialog's width. The break makes a row count once. A
    // negative top is raised to 0, the first row of the image: a range of -20 to 10 reads rows 0
    // to 9.
    const auto painted_rows = [&](int32_t top, int32_t bottom) {
        int32_t rows = 0;
        for (int32_t y = std::max(top, 0); y < bottom; ++y)
            for (int32_t x = place.left; x < place.left + place.width; ++x)
                if (pixel_at(image, int16_t(x), int16_t(y)) != 0xFF000000u) {
                    ++rows;
                    break;
                }
        return rows;
    };
    EXPECT_GT(painted_rows(0, place.top), 0);
    EXPECT_EQ(painted_rows(place.top, place.top + place.height), 0);

    key(*dialog, 5);
    EXPECT_EQ(log, OFFERS { "screen:ok!!" });
    EXPECT_EQ(get_modal_layer_count(), 1) << "sliding out";
    EXPECT_EQ(attached.client->get_running_transitions(), 1) << "the slide out replaced the slide in";
    // One frame at the time the slide out begins and one a full duration later, so the second
    // finds the slide's time used up.
    dialog->draw(image);
    clock.advance(WIDGET_TRANSITION::DURATION_MS);
    dialog->draw(image);
    send(*dialog, code_of("TRAN"));
    EXPECT_EQ(get_modal_layer_count(), 0) << "the end of the slide removes the sheet";
    EXPECT_EQ(attached.client->get_running_transitions(), 0);
}

TEST_F(DIALOG_FIXTURE, without_a_client_to_run_a_slide_the_dialog_comes_and_goes_at_once)
{
    DIALOG* dialog = make(1);
    // The same slide out as in the tests above; the one difference is that no client is attached.
    dialog->set_property(four_char_code("trot"), TYPED_VALUE(code_of("slid")));
    dialog->set_button_reply(DIALOG::OK, code_of("ok!!"));
    ASSERT_TRUE(dialog->show_modal());
    key(*dialog, 5);
    EXPECT_EQ(log, OFFERS { "screen:ok!!" });
    EXPECT_EQ(get_modal_layer_count(), 0) << "no frame would ever end the slide";
}

TEST_F(DIALOG_FIXTURE, ask_question_answers_yes_on_return_and_no_on_escape_and_beside_it)
{
    struct CASE {
        const char* what;
        int32_t key;       // 0: a click on the sheet
        const char* reply;
    };
    const CASE cases[] = { { "Return", 5, "screen:yes!" }, { "Escape", 1, "screen:no!!" }, { "sheet", 0, "screen:no!!" } };
    for (const CASE& c : cases) {
        log.clear();
        // ask_question() shows the dialog itself, so there is no show_modal() here.
        YES_NO_DIALOG* dialog = ask_question("Delete", "Delete this player?", code_of("yes!"), code_of("no!!"));
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(dialog->get_centre());
        EXPECT_EQ(dialog->get_default_button(), DIALOG::YES);
        // No and Cancel share one reply, which is why Escape and a click on the sheet both answer
        // as No would.
        EXPECT_EQ(dialog->get_cancel_reply(), code_of("no!!"));
        WIDGET* text = dialog->find_child(code_of("text"));
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text->get_class_info().get_class_name(), "TEXT");
        EXPECT_EQ(text->get_property_value(four_char_code("text")).as_string(), STRING("Delete this player?"));
        EXPECT_EQ(dialog->get_property_value(four_char_code("titl")).as_string(), STRING("Delete"));
        if (c.key != 0)
            key(*dialog, c.key);
        else
            send(*top_sheet(), code_of("clic"));
        EXPECT_EQ(log, OFFERS { c.reply }) << c.what;
        EXPECT_EQ(get_modal_layer_count(), 0) << c.what;
    }
}

TEST_F(DIALOG_FIXTURE, the_exit_question_answers_save_exit_and_noex)
{
    struct CASE {
        const char* what;
        int32_t key;           // 0: the 'no  ' button
        const char* reply;
    };
    const CASE cases[] = {
        { "Return", 5, "screen:SAVE" },
        { "No", 0, "screen:EXIT" },
        { "Escape", 1, "screen:NOEX" },
    };
    for (const CASE& c : cases) {
        log.clear();
        // The three codes belong to Yes, No and Cancel in that order. Return gives the first and
        // Escape the last; No is reached by neither key, so its case clicks the button.
        YES_NO_CANCEL_DIALOG* dialog = show_yes_no_cancel_dialog("Exit Editor - Unsaved Changes",
            "Do you wish to save before leaving the editor?", code_of("SAVE"), code_of("EXIT"), code_of("NOEX"));
        ASSERT_NE(dialog, nullptr);
        if (c.key != 0)
            key(*dialog, c.key);
        else
            click(dialog, DIALOG::NO);
        EXPECT_EQ(log, OFFERS { c.reply }) << c.what;
        EXPECT_TRUE(last.get_bool(four_char_code("dlev"))) << c.what;
        EXPECT_EQ(get_modal_layer_count(), 0) << c.what;
    }
}

TEST_F(DIALOG_FIXTURE, an_ok_dialog_answers_the_same_to_every_key_and_nbtn_shows_no_button)
{
    for (const int32_t code : { 5, 4, 1 }) {
        log.clear();
        OK_DIALOG* dialog = show_ok_dialog("Saved", "The database was saved.", code_of("NONE"));
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(button(dialog, DIALOG::OK)->is_visible());
        key(*dialog, code);
        EXPECT_EQ(log, OFFERS { "screen:NONE" }) << code;
        EXPECT_EQ(get_modal_layer_count(), 0);
    }

    log.clear();
    // 'nbtn' stands where a reply code would, and asks for a dialog without buttons rather than
    // for a reply.
    OK_DIALOG* waiting = show_ok_dialog("Skin", "Loading the new skin...", code_of("nbtn"));
    ASSERT_NE(waiting, nullptr);
    for (const uint32_t id : { DIALOG::YES, DIALOG::NO, DIALOG::OK, DIALOG::SELECT, DIALOG::EDIT, DIALOG::CANCEL })
        EXPECT_FALSE(button(waiting, id)->is_visible());
    key(*waiting, 5);
    // Neither Return nor a click sent to the hidden OK button may reply or close the dialog.
    click(waiting, DIALOG::OK);
    EXPECT_EQ(log, OFFERS {});
    EXPECT_EQ(get_modal_layer_count(), 1);
    // No answer closes this dialog, so whoever shows it has to close it from code.
    waiting->close(true);
}

// A box with the keys, typed into without Return: a dialog shown takes the
// keys and tells the box, which hands over what was typed (its edit event)
// and is no longer drawn as focused. Closing gives the keys back to it, to
// go on editing, also when a dialog its answer opened closes last; a box
// hidden meanwhile is passed over for the first widget that takes them. A
// dialog that took the keys without a word left the typing unstored, the
// box drawn as focused and the keys with the first widget of the screen.
TEST_F(DIALOG_FIXTURE, a_box_hands_over_its_typing_to_a_dialog_and_has_the_keys_again_when_it_closes)
{
    enum class CLOSING { ESCAPE, A_DIALOG_THE_ANSWER_OPENED, THE_BOX_HIDDEN_MEANWHILE };
    // Added once, before the loop, so that the hand-over appears in `log` beside the dialogs'
    // replies.
    screen.logged.push_back(code_of("edtd"));
    for (const CLOSING closing :
        { CLOSING::ESCAPE, CLOSING::A_DIALOG_THE_ANSWER_OPENED, CLOSING::THE_BOX_HIDDEN_MEANWHILE }) {
        SCOPED_TRACE(int(closing));
        log.clear();
        // The hand-over itself, not the notices of the typing around it.
        screen.on_message = [this](uint32_t id, EVENT& event) {
            if (id == code_of("edtd"))
                last = event;
        };
        // The order matters: `first` is added before `box`, which makes it the widget expected to
        // get the keys when `box` is hidden.
        auto* first = new EDIT_BOX;
        auto* box = new EDIT_BOX;
        for (EDIT_BOX* added : { first, box }) {
            // Added uninitialised, and initialised by hand only once the rectangle is set.
            screen.add_child(added, /*initialise=*/false, -1);
            added->set_rectangle(RECTANGLE(0, 0, 200, 20));
            added->send_init();
        }
        box->set_property(four_char_code("edev"), TYPED_VALUE(code_of("edtd")));
        screen.set_focus(box);
        // Typed through the screen's focus rather than sent to the box, so the text arrives only
        // if the box really has the keys. Code 0 goes with a plain character.
        for (const char* c = "1899"; *c; ++c) {
            EVENT typed(four_char_code("keyp"), 0);
            typed.set(four_char_code("key "), TYPED_VALUE(int32_t(*c)));
            typed.set(four_char_code("code"), TYPED_VALUE(int32_t(0)));
            screen.send_to_focus(typed);
        }
        EXPECT_TRUE(log.empty()) << "nothing handed over while typing";

        DIALOG* dialog = make(2);
        dialog->set_button_reply(DIALOG::OK, code_of("ok!!"));
        dialog->set_button_reply(DIALOG::CANCEL, code_of("canc"));
        ASSERT_TRUE(dialog->show_modal());
        EXPECT_EQ(log, OFFERS { "screen:edtd" }) << "the typing handed over as the dialog opened";
        EXPECT_EQ(last.get(four_char_code("text")).as_string(), STRING("1899"));
        EXPECT_NE(screen.get_focus_widget(), box);
        EXPECT_FALSE(box->get_flags() & WIDGET::FOCUSED) << "not drawn as focused under the dialog";

        DIALOG* opened = nullptr;
        switch (closing) {
        case CLOSING::ESCAPE: key(*dialog, 1); break;
        case CLOSING::A_DIALOG_THE_ANSWER_OPENED:
            // Opens a second dialog from within the first one's reply. The test on `opened` keeps
            // it to one, and the second dialog's own reply, 'NONE', passes through here without
            // opening another.
            screen.on_message = [&](uint32_t id, EVENT& event) {
                last = event;
                if (id != code_of("ok!!") || opened)
                    return;
                opened = make(1);
                opened->set_button_reply(DIALOG::OK, code_of("NONE"));
                opened->show_modal();
            };
            key(*dialog, 5);
            ASSERT_NE(opened, nullptr);
            EXPECT_EQ(get_modal_layer_count(), 1) << "the first closed, the one it opened stays";
            EXPECT_NE(screen.get_focus_widget(), box);
            // Escape in this OK dialog answers and closes it; as the last one open, it has to hand
            // the keys back to the box that had them before the first dialog.
            key(*opened, 1);
            break;
        case CLOSING::THE_BOX_HIDDEN_MEANWHILE:
            // Hidden while the dialog holds the keys, so the box can no longer take them when the
            // dialog closes.
            box->hide();
            key(*dialog, 1);
            break;
        }
        EXPECT_EQ(get_modal_layer_count(), 0);
        WIDGET* keys = closing == CLOSING::THE_BOX_HIDDEN_MEANWHILE ? first : box;
        EXPECT_EQ(screen.get_focus_widget(), keys);
        EXPECT_TRUE(keys->get_flags() & WIDGET::FOCUSED);
        EXPECT_EQ(box->get_text(), STRING("1899"));
        // Counted rather than compared as a whole, since the dialogs' replies are in `log` too and
        // differ by case. A second hand-over on closing would make it 2.
        EXPECT_EQ(std::count(log.begin(), log.end(), "screen:edtd"), 1) << "handed over once";

        // The handler set in the switch refers to `opened`, a local of this round, so it is
        // replaced before that variable goes.
        screen.on_message = [this](uint32_t, EVENT& event) { last = event; };
        screen.set_focus(nullptr);
        screen.remove_all_children(true);
        screen.delete_pending_widgets();
    }
}

// While a dialog holds the keys, none goes to a widget beneath it,
// whatever has the focus: a box that took the focus as the page it stands
// on was built beneath a question is offered no key, and Return answers
// the question. Once the dialog lets go of the keys, closing, they go
// where it gave them back, while it slides out too. The box beneath took
// the typing and the Return meant for the question; a dialog that held on
// to the keys as it slid out lost what was typed meanwhile.
TEST_F(DIALOG_FIXTURE, the_keys_go_to_the_dialog_that_holds_them_and_where_it_gives_them_back)
{
    ATTACHED_CLIENT attached(screen);
    screen.logged.push_back(code_of("rtn!"));
    EDIT_BOX* box = add_box();
    // A Return that reached the box would send 'rtn!', and since that code is logged, it would
    // show up beside the question's reply.
    box->set_property(four_char_code("rtev"), TYPED_VALUE(code_of("rtn!")));
    screen.set_focus(box);

    DIALOG* question = make(1);
    question->set_property(four_char_code("trot"), TYPED_VALUE(code_of("slid")));
    question->set_button_reply(DIALOG::OK, code_of("ok!!"));
    ASSERT_TRUE(question->show_modal());
    // Takes the focus after the question is shown, so the focus and the dialog holding the keys
    // are at odds: the keys must follow the dialog.
    box->take_focus();
    ASSERT_EQ(screen.get_focus_widget(), box) << "the box beneath has the focus";
    press_key(0, u'x');
    press_key(5, 13);
    EXPECT_EQ(log, OFFERS { "screen:ok!!" }) << "Return answered the question";
    EXPECT_EQ(box->get_text(), STRING()) << "nothing typed beneath the question";
    ASSERT_EQ(get_modal_layer_count(), 1) << "sliding out";
    press_key(0, u'y');
    // The text is 'y' and not 'xy': the 'x' was pressed while the question held the keys, the 'y'
    // after it had answered and let them go.
    EXPECT_EQ(box->get_text(), STRING("y")) << "typed while the question slides out";
    send(*question, code_of("TRAE"));
    ASSERT_EQ(get_modal_layer_count(), 0);

    EXPECT_EQ(std::count(log.begin(), log.end(), "screen:rtn!"), 0) << "no Return reached the box";

    screen.set_focus(nullptr);
    screen.remove_all_children(true);
    screen.delete_pending_widgets();
}

// Tab and Shift+Tab take the keys round the controls of the dialog on top,
// whatever its kind, from the last back to the first, and never to the box
// beneath it. Tab in a dialog took the keys nowhere: a number typed into a
// box stayed as typed, never handed over.
TEST_F(DIALOG_FIXTURE, tab_takes_the_keys_round_the_dialogs_own_controls_and_never_beneath_it)
{
    ATTACHED_CLIENT attached(screen);
    for (const uint32_t kind : { 1u, 2u, 4u }) {
        SCOPED_TRACE(kind);
        EDIT_BOX* beneath = add_box();
        screen.set_focus(beneath);
        DIALOG* dialog = make(kind);
        EDIT_BOX* boxes[2] = { new EDIT_BOX, new EDIT_BOX };
        for (int16_t i = 0; i < 2; ++i) {
            dialog->add_child(boxes[i], /*initialise=*/false, -1);
            // The boxes lie one under the other without touching, at tops 10 and 40 with a height
            // of 20.
            boxes[i]->set_rectangle(RECTANGLE(10, int16_t(10 + 30 * i), 100, 20));
        }
        ASSERT_TRUE(dialog->show_modal());
        // Climbs from the focused widget through its parents, so controls nested at any depth in
        // the dialog count. With no focus at all the answer is false.
        const auto in_dialog = [&] {
            for (const WIDGET* step = screen.get_focus_widget(); step; step = step->get_parent())
                if (step == dialog)
                    return true;
            return false;
        };
        // Goes through send_key() rather than straight to the focused widget, as moving the focus
        // is the screen's work. Code 2 is Tab and modifier 1 is Shift.
        const auto tab = [&](bool backward) {
            EVENT event(four_char_code("keyp"), 0);
            event.set(four_char_code("code"), TYPED_VALUE(int32_t(2)));
            event.set(four_char_code("mods"), TYPED_VALUE(uint32_t(backward ? 1 : 0)));
            screen.send_key(event);
        };

        // Collects the widgets Tab visits until it is back at the first. With controls A, B and C,
        // three presses fill the list and the fourth lands on A and ends the loop. The limit of 12
        // stops a Tab that never comes round, and the assertion after the loop then fails.
        std::vector<const WIDGET*> round;
        for (int press = 0; press < 12; ++press) {
            tab(/*backward=*/false);
            ASSERT_TRUE(in_dialog()) << "Tab " << press + 1 << " kept the keys in the dialog";
            if (!round.empty() && screen.get_focus_widget() == round.front())
                break;
            round.push_back(screen.get_focus_widget());
        }
        ASSERT_EQ(screen.get_focus_widget(), round.front()) << "Tab came round to where it began";
        for (EDIT_BOX* box : boxes)
            EXPECT_EQ(std::count(round.begin(), round.end(), box), 1) << "each box once in the round";
        // The keys are on the first widget again here, so Shift+Tab must visit the list from its
        // end: from A to C, then B, then A.
        for (auto back = round.rbegin(); back != round.rend(); ++back) {
            tab(/*backward=*/true);
            EXPECT_EQ(screen.get_focus_widget(), *back) << "Shift+Tab goes back the same way";
        }
        EXPECT_EQ(beneath->get_flags() & WIDGET::FOCUSED, 0u) << "the box beneath never had the keys";

        key(*dialog, 1);
        send(*dialog, code_of("TRAE"));
        screen.set_focus(nullptr);
        screen.remove_all_children(true);
        screen.delete_pending_widgets();
    }
}

TEST_F(DIALOG_FIXTURE, without_a_screen_nothing_is_shown_and_nothing_is_left_behind)
{
    set_current_screen(nullptr);
    // Counted beforehand and compared afterwards, so a dialog made but not shown, and then not
    // deleted, would be noticed.
    const int32_t before = DIALOG::get_live_count();
    EXPECT_EQ(ask_question("Title", "Text", code_of("yes!"), code_of("no!!")), nullptr);
    EXPECT_EQ(DIALOG::get_live_count(), before);
    // The screen is put back for whatever runs after this. The checks above are EXPECTs, which
    // carry on after a failure, so this line is still reached.
    set_current_screen(&screen);
}
