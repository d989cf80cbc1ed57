// A value typed into a box and not yet stored (no Return), then a command
// that opens a dialog or another screen, fired by its key or picked from
// the menu bar or the record list's Filter button as a user does, and
// answered with Escape, Cancel or Back to Editor: what was typed is stored,
// never dropped, and survives Ctrl+S and a load. However the command was
// chosen, the user is left in the box he typed in, the one box drawn as
// focused, where Return and what he types next go; a click into another
// box leaves only that one drawn as focused. A dialog that took the keys
// without telling the box left the value shown but never stored, with
// Return going to the File menu and two boxes drawn as focused after the
// next click; a click on the menu bar or the Filter button that took the
// keys left them there, with no caret and typing going nowhere.
#include "database/code/records/clubs/club.h"
#include "database/code/records/clubs/league_body_club.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/clubs/stadium.h"
#include "database/code/records/world/continent.h"
#include "database/editor/panels/clubs/club_competitions_panel.h"
#include "database/editor/screens/editor_menubar_panel.h"
#include "database/editor/tests/club_page_test_support.h"
#include "database/editor/tests/modal_layer_test_support.h"
#include "database/editor/tests/page_stops_test_support.h"
#include "ui/controls/modal_menu.h"
#include "ui/controls/scrolling_box.h"
#include "ui/dialogs/question_dialogs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr uint32_t FOUNDED = four_char_code("yefo");
constexpr uint32_t MORALE = four_char_code("mora");
constexpr int16_t TYPED_YEAR = 1899;
// What the user makes of the year once back in the box: the last digit
// taken back and another typed.
constexpr int16_t RETYPED_YEAR = 1898;
constexpr uint8_t TYPED_MORALE = 7;

struct COMMAND {
    const char* name;
    std::function<void(USER&)> fire; // opens the dialog or the screen
    std::function<void(USER&)> answer; // closes it, changing nothing
};

CLUB* club_of_id(LOADED_EDITOR& world, int32_t unique_id)
{
    return dynamic_cast<CLUB*>(world.rig.world.database.get_table(RECORD_TYPE_CLUB)->find_record_by_id(unique_id));
}

// The club's details page, as the F key of clubs shows it, with the club
// picked in the record list if another is shown; its box of the id.
EDIT_BOX* club_box(USER& user, int32_t unique_id, uint32_t id)
{
    user.open("clbp", nullptr);
    const CLUB* club = club_of_id(user.world, unique_id);
    if (!club)
        return nullptr;
    if (shown_record(user) != club) {
        user.screen()->get_record_list()->select_item(
            club->get_table_index(), DATA_ITEM_PANEL::SCROLL::YES, DATA_ITEM_PANEL::LINK::SEND);
        user.tick();
    }
    return shown_record(user) == club ? dynamic_cast<EDIT_BOX*>(user.child(id)) : nullptr;
}

// The edit boxes of the screen drawn with the focus's frame.
std::vector<const WIDGET*> boxes_drawn_focused(USER& user)
{
    class FOCUSED_BOXES : public WIDGET_ITERATOR {
    public:
        bool visit(WIDGET* widget) override
        {
            if (dynamic_cast<EDIT_BOX*>(widget) && (widget->get_flags() & WIDGET::FOCUSED))
                found.push_back(widget);
            return false;
        }
        std::vector<const WIDGET*> found;
    } finder;
    user.screen()->find_widget(finder, CONTAINER::RECURSIVE);
    return finder.found;
}

// A click on the menu bar's button, then on the item of the menu it opens.
void choose_from_menu(USER& user, uint32_t button, const char* item_id)
{
    auto* bar = dynamic_cast<CONTAINER*>(user.child(code_of("edmb")));
    ASSERT_NE(bar, nullptr);
    user.click(bar->find_child(button));
    MODAL_MENU* menu = top_modal_widget<MODAL_MENU>([](const MODAL_MENU& open) { return !open.is_closing(); });
    ASSERT_NE(menu, nullptr) << "the menu opened";
    MENU_ITEM_SOURCE* items = menu->get_contents();
    const int32_t index = items ? items->index_of_id(code_of(item_id)) : -1;
    ASSERT_GE(index, 0) << "the menu offers " << item_id;
    const MENU_ITEM* item = items->get_item(index);
    ASSERT_FALSE(item->get_bool(four_char_code("disa"))) << item_id << " is offered";
    const RECTANGLE area = menu->item_screen_rectangle(*item);
    user.click_at(int16_t(area.left + area.width / 2), int16_t(area.top + area.height / 2));
}

void press_escape(USER& user) { user.key(INPUT_EVENT::KEY_ESCAPE); }

void click_dialog_button(USER& user, const char* id)
{
    DIALOG* dialog = top_modal_dialog();
    ASSERT_NE(dialog, nullptr);
    user.click(dialog->find_child(code_of(id)));
}

// The widget of the id on the screen the command went to clicked, once
// that screen has settled.
void click_on_screen(USER& user, const char* id)
{
    user.tick(5);
    WIDGET* widget = user.screen() ? nullptr : get_current_screen()->find_child(code_of(id));
    ASSERT_NE(widget, nullptr) << id << " on the screen the command went to";
    user.click(widget);
}

const auto CTRL = [](char16_t letter, uint8_t more = 0) {
    return [letter, more](USER& user) { user.chord(letter, INPUT_EVENT::CONTROL | more); };
};
const auto MENU = [](uint32_t button, const char* item) {
    return [button, item](USER& user) { choose_from_menu(user, button, item); };
};
const auto CANCEL = [](USER& user) { click_dialog_button(user, "canc"); };
const auto NO = [](USER& user) { click_dialog_button(user, "no  "); };

constexpr uint32_t FILE_MENU = EDITOR_MENUBAR_PANEL::FILE_BUTTON;
constexpr uint32_t EDIT_MENU = EDITOR_MENUBAR_PANEL::EDIT_BUTTON;
constexpr uint32_t EDITOR_MENU = EDITOR_MENUBAR_PANEL::PROGRAM_BUTTON;

// The value typed, the command fired and answered, then the checks the
// file header names, each after the other.
void check_typed_value_survives(const COMMAND& command)
{
    SCOPED_TRACE(command.name);
    LOADED_EDITOR world;
    ASSERT_TRUE(world.loaded);
    auto hearing = world.hear_the_editor();
    USER user(world);
    DATABASE_EDITOR& editor = world.rig.world.editor;
    // The club the clubs open on, which has a team besides its first.
    user.open("clbp", nullptr);
    ASSERT_NE(shown_record(user), nullptr);
    const int32_t club_id = shown_record(user)->get_unique_id();
    CLUB* club = club_of_id(world, club_id);
    ASSERT_GT(club->get_team_count(), 1);
    EDIT_BOX* founded = club_box(user, club_id, FOUNDED);
    ASSERT_NE(founded, nullptr);
    const int16_t year_before = club->year_founded;
    ASSERT_NE(year_before, TYPED_YEAR);

    user.click(founded);
    ASSERT_EQ(user.screen()->get_focus_widget(), founded);
    user.chord(u'a', INPUT_EVENT::CONTROL);
    user.type(std::to_string(TYPED_YEAR).c_str());
    ASSERT_EQ(text_in(founded), std::to_string(TYPED_YEAR));
    ASSERT_EQ(club->year_founded, year_before) << "nothing is stored before Return";
    ASSERT_FALSE(editor.is_modified());

    command.fire(user);
    ASSERT_TRUE(top_modal_dialog() || !user.screen()) << "the command opened a dialog or another screen";
    command.answer(user);
    user.tick();
    ASSERT_EQ(top_modal_dialog(), nullptr) << "the answer closed the dialog";
    ASSERT_NE(user.screen(), nullptr) << "back on the editor screen";
    // The screen gone back to may be another object than the one left.
    hearing.reset();
    hearing = world.hear_the_editor();

    EXPECT_EQ(club->year_founded, TYPED_YEAR) << "the typed year is stored";
    EXPECT_TRUE(editor.is_modified());
    // The keys are back in the box, which alone is drawn as focused and
    // still shows the year; Return goes to it and opens nothing. A screen
    // gone back to shows the club's page again with a box of its own.
    EXPECT_EQ(shown_record(user), club) << "the club's page is shown again";
    founded = dynamic_cast<EDIT_BOX*>(user.child(FOUNDED));
    ASSERT_NE(founded, nullptr) << "the Founded box is shown again";
    EXPECT_EQ(user.screen()->get_focus_widget(), founded) << "the keys are back in the box";
    EXPECT_EQ(boxes_drawn_focused(user), std::vector<const WIDGET*> { founded });
    EXPECT_EQ(text_in(founded), std::to_string(TYPED_YEAR));
    user.key(INPUT_EVENT::KEY_RETURN);
    EXPECT_EQ(get_modal_layer_count(), 0) << "Return opened nothing";
    EXPECT_EQ(user.screen()->get_focus_widget(), founded) << "Return went to the box";
    EXPECT_EQ(club->year_founded, TYPED_YEAR);
    // What the user types next reaches the box, and Return stores it.
    user.key(INPUT_EVENT::KEY_END);
    user.key(INPUT_EVENT::KEY_BACKSPACE);
    user.type("8");
    EXPECT_EQ(text_in(founded), std::to_string(RETYPED_YEAR)) << "typing after the command reaches the box";
    user.key(INPUT_EVENT::KEY_RETURN);
    EXPECT_EQ(club->year_founded, RETYPED_YEAR) << "Return stores what was typed after the command";

    // The user goes on in another box of the page: only it is drawn as
    // focused, and Return stores what is typed there.
    ASSERT_NE(club_box(user, club_id, FOUNDED), nullptr);
    EDIT_BOX* morale = club_box(user, club_id, MORALE);
    ASSERT_NE(morale, nullptr);
    user.click(morale);
    EXPECT_EQ(boxes_drawn_focused(user), std::vector<const WIDGET*> { morale });
    user.chord(u'a', INPUT_EVENT::CONTROL);
    user.type(std::to_string(TYPED_MORALE).c_str());
    user.key(INPUT_EVENT::KEY_RETURN);
    EXPECT_EQ(club->morale, TYPED_MORALE);
    EXPECT_EQ(club->year_founded, RETYPED_YEAR);

    user.chord(u's', INPUT_EVENT::CONTROL);
    finish_the_pass(world);
    ASSERT_FALSE(editor.is_modified()) << "Ctrl+S saved";
    open_as_a_user(world, world.scratch.folder());
    finish_the_pass(world);
    ASSERT_TRUE(editor.is_loaded());
    club = club_of_id(world, club_id);
    ASSERT_NE(club, nullptr);
    EXPECT_EQ(club->year_founded, RETYPED_YEAR) << "loaded again";
    EXPECT_EQ(club->morale, TYPED_MORALE);
    founded = club_box(user, club_id, FOUNDED);
    ASSERT_NE(founded, nullptr);
    EXPECT_EQ(text_in(founded), std::to_string(RETYPED_YEAR));
}

} // namespace

// Every key of the key table that opens a dialog while a box is edited.
TEST(TYPED_VALUE, a_value_typed_without_return_survives_each_key_that_opens_a_dialog)
{
    const COMMAND commands[] = {
        { "Ctrl+P, Escape", CTRL(u'p'), press_escape },
        { "Ctrl+P, Cancel", CTRL(u'p'), CANCEL },
        { "Ctrl+P, Return to the file dialog, Escape", CTRL(u'p'),
            [](USER& user) {
                user.key(INPUT_EVENT::KEY_RETURN);
                ASSERT_NE(dynamic_cast<FILE_SELECT_DIALOG*>(top_modal_dialog()), nullptr) << "the print's file dialog";
                press_escape(user);
            } },
        { "Ctrl+Shift+S, Escape", CTRL(u's', INPUT_EVENT::SHIFT), press_escape },
        { "Ctrl+Q, Escape", CTRL(u'q'), press_escape },
    };
    for (const COMMAND& command : commands)
        check_typed_value_survives(command);
}

// Every item of the menu bar, and the record list's filter button, that
// opens a dialog or another screen.
TEST(TYPED_VALUE, a_value_typed_without_return_survives_each_menu_command_that_opens_a_dialog_or_a_screen)
{
    const COMMAND commands[] = {
        { "File, Save As..., Cancel", MENU(FILE_MENU, "a100"), CANCEL },
        { "File, Exit, Cancel", MENU(FILE_MENU, "quit"), CANCEL },
        { "Edit, Undo All, Escape", MENU(EDIT_MENU, "edrs"), press_escape },
        { "Edit, Undo All, No", MENU(EDIT_MENU, "edrs"), NO },
        { "Edit, Delete Team, Escape", MENU(EDIT_MENU, "eddt"), press_escape },
        { "Edit, Delete Team, No", MENU(EDIT_MENU, "eddt"), NO },
        { "Editor, Options..., Cancel", MENU(EDITOR_MENU, "edop"), [](USER& user) { click_on_screen(user, "cncl"); } },
        { "Editor, Info, Back to Editor", MENU(EDITOR_MENU, "ibtn"),
            [](USER& user) { click_on_screen(user, "fini"); } },
        { "Editor, Help, Escape", MENU(EDITOR_MENU, "help"), press_escape },
        { "the filter button, Escape",
            [](USER& user) { user.click(user.screen()->get_record_list()->find_child(four_char_code("fdop"))); },
            press_escape },
    };
    for (const COMMAND& command : commands)
        check_typed_value_survives(command);
}

// Each box the club's Details page and the record list show, clicked into,
// then File, Save As... picked with the mouse and cancelled: the keys come
// back to that box. The menu gave them back by the box's id, which hidden
// pages share: ten of the fifteen boxes lost them to a hidden namesake.
TEST(TYPED_VALUE, a_menu_command_gives_the_keys_back_to_each_box_it_was_chosen_from)
{
    LOADED_EDITOR world;
    ASSERT_TRUE(world.loaded);
    auto hearing = world.hear_the_editor();
    USER user(world);
    user.open("clbp", nullptr);
    ASSERT_NE(shown_record(user), nullptr);
    class SHOWN_BOXES : public WIDGET_ITERATOR {
    public:
        bool visit(WIDGET* widget) override
        {
            if (dynamic_cast<EDIT_BOX*>(widget) && shown_to_user(widget) && widget->is_enabled())
                found.push_back(widget);
            return false;
        }
        std::vector<WIDGET*> found;
    } boxes;
    user.screen()->find_widget(boxes, CONTAINER::RECURSIVE);
    ASSERT_GE(boxes.found.size(), 10u);
    for (WIDGET* box : boxes.found) {
        SCOPED_TRACE(id_text(box->get_id()));
        user.scroll_into_sight(box);
        user.click(box);
        ASSERT_EQ(user.screen()->get_focus_widget(), box);
        choose_from_menu(user, FILE_MENU, "a100");
        ASSERT_NE(top_modal_dialog(), nullptr);
        CANCEL(user);
        user.tick();
        ASSERT_EQ(top_modal_dialog(), nullptr);
        EXPECT_EQ(user.screen()->get_focus_widget(), box) << "the keys are back in the box";
        EXPECT_EQ(boxes_drawn_focused(user), std::vector<const WIDGET*> { box });
    }
}

namespace {

constexpr uint32_t NICKNAME = four_char_code("nick");
constexpr uint32_t PAGES_BOX = four_char_code("pgsc");

// The current record type's box of pages, which scrolls sideways in a
// window narrower than the pages.
SCROLLING_BOX* pages_box(USER& user)
{
    EDITOR_PANEL* panel = user.screen()->get_current_panel();
    return panel ? dynamic_cast<SCROLLING_BOX*>(panel->find_child(PAGES_BOX)) : nullptr;
}

// The pages scrolled sideways by a click on the right of the bar's track.
void scroll_pages_sideways(USER& user)
{
    SCROLLING_BOX* box = pages_box(user);
    ASSERT_NE(box, nullptr);
    WIDGET* track = box->get_horizontal_bar();
    ASSERT_TRUE(track && shown_to_user(track)) << "the pages scroll sideways at 1024 x 768";
    const RECTANGLE& area = track->rectangle();
    user.click_at(int16_t(area.left + area.width - 24), int16_t(area.top + area.height / 2));
    ASSERT_GT(box->get_horizontal_scroll_position(), 0);
}

} // namespace

// A text typed into a box of the club's Details page without Return, the
// caret left at its end or moved back into it, the page scrolled sideways
// or not, then the options or the info screen shown from the menu bar and
// left with Cancel or Back to Editor: the box has the keys again with the
// text and the caret where the user left them, nothing selected, and the
// page scrolled where it was, so that what he types next goes on from
// there and Return stores the whole. The screen gone back to is built
// anew: its box got the keys with the text selected whole, as a text the
// page sets is, so that the next key replaced it, and its pages stood at
// their left edge.
TEST(TYPED_VALUE, back_from_another_screen_typing_goes_on_where_the_user_left_off)
{
    struct CASE {
        const char* name;
        bool to_options; // else the info screen
        bool scrolled;
        uint32_t box;
        const char* typed;
        int32_t lefts; // Left pressed after typing
        const char* typed_after;
        const char* stored; // Founded's year or the nickname
    };
    const CASE cases[] = {
        { "Options, Cancel: the year", true, false, FOUNDED, "18", 0, "75", "1875" },
        { "Info, Back to Editor: the year, the pages scrolled", false, true, FOUNDED, "18", 0, "75", "1875" },
        { "Options, Cancel: the nickname", true, false, NICKNAME, "The Al", 0, "bions", "The Albions" },
        { "Info, Back to Editor: the nickname, the caret inside it", false, false, NICKNAME, "The Albs", 1, "ion",
            "The Albions" },
        { "Options, Cancel: the nickname, the caret inside it, the pages scrolled", true, true, NICKNAME, "The Als",
            1, "bion", "The Albions" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        LOADED_EDITOR world;
        ASSERT_TRUE(world.loaded);
        auto hearing = world.hear_the_editor();
        USER user(world);
        user.open("clbp", nullptr);
        ASSERT_NE(shown_record(user), nullptr);
        const int32_t club_id = shown_record(user)->get_unique_id();
        CLUB* club = club_of_id(world, club_id);
        EDIT_BOX* box = club_box(user, club_id, c.box);
        ASSERT_NE(box, nullptr);
        if (c.scrolled)
            scroll_pages_sideways(user);
        const int32_t scrolled_to = pages_box(user)->get_horizontal_scroll_position();
        user.click(box);
        ASSERT_EQ(user.screen()->get_focus_widget(), box);
        user.chord(u'a', INPUT_EVENT::CONTROL);
        user.type(c.typed);
        for (int32_t left = 0; left < c.lefts; ++left)
            user.key(INPUT_EVENT::KEY_LEFT);
        const int32_t caret = box->get_caret();
        ASSERT_EQ(caret, int32_t(std::string(c.typed).size()) - c.lefts);
        ASSERT_FALSE(box->has_selection());
        const RECTANGLE place = box->rectangle();

        if (c.to_options) {
            choose_from_menu(user, EDITOR_MENU, "edop");
            click_on_screen(user, "cncl");
        } else {
            choose_from_menu(user, EDITOR_MENU, "ibtn");
            click_on_screen(user, "fini");
        }
        user.tick();
        ASSERT_NE(user.screen(), nullptr) << "back on the editor screen";
        hearing.reset();
        hearing = world.hear_the_editor();
        ASSERT_EQ(shown_record(user), club);
        box = dynamic_cast<EDIT_BOX*>(user.child(c.box));
        ASSERT_NE(box, nullptr);
        ASSERT_EQ(user.screen()->get_focus_widget(), box) << "the keys are back in the box";
        EXPECT_EQ(text_in(box), c.typed);
        EXPECT_EQ(box->get_caret(), caret) << "the caret where it was";
        EXPECT_FALSE(box->has_selection()) << "nothing selected";
        EXPECT_EQ(pages_box(user)->get_horizontal_scroll_position(), scrolled_to) << "the pages where they were";
        EXPECT_TRUE(box->rectangle() == place) << "the box where it was";

        user.type(c.typed_after);
        user.key(INPUT_EVENT::KEY_RETURN);
        EXPECT_EQ(c.box == FOUNDED ? std::to_string(club->year_founded) : plain_text(club->nickname), c.stored);
    }
}

// A print that cannot be written (its folder gone since the file dialog
// listed it), sent with Return in the name box or a click on Save, and the
// message saying why closed with a click on its OK or with Return: the
// keys are in the file dialog's name box again, where the user types
// another name, and Return prints it once the folder is back. The click on
// Save took the keys from the name box and the message gave them back to
// Save.
TEST(TYPED_VALUE, after_a_refused_print_the_keys_are_back_in_the_file_dialogs_name_box)
{
    struct WAY {
        const char* name;
        bool save_clicked;
        bool ok_clicked;
    };
    const WAY ways[] = {
        { "Return in the name box, OK clicked", false, true },
        { "Return in the name box, Return", false, false },
        { "Save clicked, OK clicked", true, true },
        { "Save clicked, Return", true, false },
    };
    for (const WAY& way : ways) {
        SCOPED_TRACE(way.name);
        LOADED_EDITOR world;
        ASSERT_TRUE(world.loaded);
        auto hearing = world.hear_the_editor();
        USER user(world);
        user.open("clbp", nullptr);
        const std::string prints = world.scratch.native("prints");
        std::filesystem::create_directory(prints);
        SYMBOL print_folder("print_folder");
        print_folder.set_property(four_char_code("savf"), TYPED_VALUE(FOLDER(STRING((prints + "/").c_str()))));
        user.chord(u'p', INPUT_EVENT::CONTROL);
        user.key(INPUT_EVENT::KEY_RETURN);
        auto* files = dynamic_cast<FILE_SELECT_DIALOG*>(top_modal_dialog());
        ASSERT_NE(files, nullptr) << "the print's file dialog";
        auto* name = dynamic_cast<EDIT_BOX*>(files->find_descendant(four_char_code("name"), false));
        ASSERT_NE(name, nullptr);
        ASSERT_EQ(user.screen()->get_focus_widget(), name);
        std::filesystem::remove(prints);
        user.chord(u'a', INPUT_EVENT::CONTROL);
        user.type("refused");
        if (way.save_clicked)
            user.click(files->find_descendant(four_char_code("slct"), false));
        else
            user.key(INPUT_EVENT::KEY_RETURN);
        DIALOG* message = top_modal_dialog();
        ASSERT_NE(message, nullptr);
        ASSERT_NE(message, files) << "the refusal is told";
        if (way.ok_clicked)
            user.click(message->find_child(DIALOG::OK));
        else
            user.key(INPUT_EVENT::KEY_RETURN);
        ASSERT_EQ(top_modal_dialog(), files) << "the message closed, the file dialog stays";
        EXPECT_EQ(user.screen()->get_focus_widget(), name) << "the keys are back in the name box";
        EXPECT_TRUE(name->get_flags() & WIDGET::FOCUSED);
        std::filesystem::create_directory(prints);
        user.chord(u'a', INPUT_EVENT::CONTROL);
        user.type("printed");
        EXPECT_EQ(text_in(name), "printed") << "typing reaches the name box";
        user.key(INPUT_EVENT::KEY_RETURN);
        EXPECT_EQ(top_modal_dialog(), nullptr) << "Return printed under the new name";
        EXPECT_TRUE(std::filesystem::is_regular_file(prints + "/printed.html"));
        print_folder.remove_property(four_char_code("savf"));
    }
}

namespace {

constexpr uint32_t CAPACITY = four_char_code("capc");
constexpr uint32_t SEATING = four_char_code("scap");
constexpr uint32_t PITCH_WIDTH = four_char_code("pwdt");
constexpr uint32_t AVERAGE_ATTENDANCE = four_char_code("avga");
constexpr uint32_t LOWEST_ATTENDANCE = four_char_code("mina");

STADIUM* stadium_named(DATABASE& database, const std::string& name)
{
    return first_record<STADIUM>(
        database, RECORD_TYPE_STADIUM, [&](STADIUM& stadium) { return plain_text(stadium.get_name()) == name; });
}

// Ash Field (53200 places, 47348 of them seats) on the stadiums' page,
// picked in the record list.
bool show_ash_field(USER& user)
{
    user.open("stmp", nullptr);
    const STADIUM* ground = stadium_named(user.world.rig.world.database, "Ash Field");
    if (!ground)
        return false;
    EXPECT_EQ(ground->get_capacity(), 53200);
    EXPECT_EQ(ground->get_seating_capacity(), 47348);
    pick_record(user, RECORD_TYPE_STADIUM, ground->get_unique_id());
    return shown_record(user) == ground && text_in(user.child(SEATING)) == "47348";
}

// The page of the club the clubs open on clicked in the Records tree
// ('dtls' its Details, 'cstd' its Stadium), and the box of the id there.
EDIT_BOX* club_page_box(USER& user, const char* page, uint32_t box)
{
    user.open("clbp", nullptr);
    const DATABASE_RECORD* club = shown_record(user);
    if (!club)
        return nullptr;
    PAGE_STOP stop;
    stop.record_type_page = code_of("clbp");
    stop.entries = { { code_of(page), -1 } };
    stop.record_type = RECORD_TYPE_CLUB;
    stop.unique_id = club->get_unique_id();
    stop.name = page;
    return show_stop(user, stop) ? dynamic_cast<EDIT_BOX*>(user.child(box)) : nullptr;
}

// A copy of the sample whose main file is cut short: its load is refused
// once the file is read.
struct REFUSED_FOLDER {
    REFUSED_FOLDER()
    {
        for (const char* name : DATABASE_FILES)
            std::filesystem::copy_file(std::string(SAMPLE_DATABASE_FOLDER) + name, scratch.native(name));
        const std::string main_file = scratch.native("server_db.dat");
        std::filesystem::resize_file(main_file, std::filesystem::file_size(main_file) / 2);
    }
    SCRATCH_FOLDER scratch;
};

// The folders the roads go to: one whose load is refused, one holding a
// database that Save As asks before replacing, and the one prints go to.
struct ROAD_FOLDERS {
    ROAD_FOLDERS()
    {
        for (const char* name : DATABASE_FILES)
            std::filesystem::copy_file(
                std::string(SAMPLE_DATABASE_FOLDER) + name, holding_a_database.native(name));
        print_folder.set_property(four_char_code("savf"), TYPED_VALUE(prints.folder()));
    }
    ~ROAD_FOLDERS() { print_folder.remove_property(four_char_code("savf")); }
    REFUSED_FOLDER refused;
    SCRATCH_FOLDER holding_a_database;
    SCRATCH_FOLDER prints;
    SYMBOL print_folder { "print_folder" };
};

// What a road away from the box needs: the user, the editor's notices
// heard by the editor screen he is on, and the folders it goes to.
struct AWAY {
    USER& user;
    std::unique_ptr<LOADED_EDITOR::HEARING>& hearing;
    const ROAD_FOLDERS& folders;
    // The editor screen the road came to hears the database editor, as
    // the program's does: it may be another object than the one left.
    void hear_the_screen()
    {
        hearing.reset();
        hearing = user.world.hear_the_editor();
    }
};

// Editor, Info, then Open Editor on the info screen: the editor screen
// the user came from asks about his unsaved change.
void open_editor_from_info(AWAY& away)
{
    choose_from_menu(away.user, EDITOR_MENU, "ibtn");
    click_on_screen(away.user, "open");
    away.user.tick();
    away.hear_the_screen();
    ASSERT_EQ(away.user.world.question_title(), "Database Is Modified");
}

enum class FINISH { RETURN, CLICK };

// A field of the typing table: the box, its record shown, and what is
// typed into it before the road and after.
struct FIELD {
    const char* what;
    std::function<EDIT_BOX*(USER&)> show;
    const char* typed_before;
    const char* typed_after;
    uint32_t other_box; // on the same page, clicked to finish
    // The box found again once the road is taken, for a box whose id its
    // neighbours share (a row's box in a table); null: by its id.
    std::function<EDIT_BOX*(USER&)> find = nullptr;
    // A box that stores what was typed only once it is left, whose owner
    // hears no Return, is finished by a click into the other box on every
    // road.
    FINISH finish = FINISH::RETURN;
};
enum class SAVED { NOTHING, INTO_ITS_FOLDER, INTO_ANOTHER_FOLDER };

// A road away from the box and back to it. The first road of a table is
// the typing at once, without one; a road taken by one field only is
// taken by the first field of the table.
struct ROAD {
    std::string name;
    std::function<void(AWAY&)> take; // null: typed at once
    FINISH finish = FINISH::RETURN;
    SAVED saves = SAVED::NOTHING;
    bool every_field = true;
};

// The value typed into each field without Return, each road taken away
// from the box and back, then the value finished with Return or a click
// into another box: the database ends as typing it at once ends, the same
// value in every field, in one undo step that gives back every field, and
// Redo brings it again. Back from the road the box has the keys, showing
// the text typed with the caret where it was, and the next keys reach it.
void walk_roads(const std::vector<FIELD>& fields, const std::vector<ROAD>& roads)
{
    const ROAD_FOLDERS folders;
    LOADED_EDITOR_FOR_CASES cases;
    bool first_field = true;
    for (const FIELD& field : fields) {
        std::vector<std::vector<uint8_t>> typed_at_once;
        for (const ROAD& road : roads) {
            if (road.take && !road.every_field && !first_field)
                continue;
            SCOPED_TRACE(std::string(field.what) + ", " + road.name);
            LOADED_EDITOR& world = cases.next_case();
            auto hearing = world.hear_the_editor();
            USER user(world);
            DATABASE_EDITOR& editor = world.rig.world.editor;
            const std::vector<std::vector<uint8_t>> loaded = database_bytes(world.rig.world.database);
            EDIT_BOX* box = field.show(user);
            ASSERT_NE(box, nullptr);
            const uint32_t box_id = box->get_id();
            user.scroll_into_sight(box);
            user.click(box);
            ASSERT_EQ(user.screen()->get_focus_widget(), box);
            user.chord(u'a', INPUT_EVENT::CONTROL);
            user.type(field.typed_before);
            const int32_t caret = box->get_caret();
            if (road.take) {
                AWAY away { user, hearing, folders };
                road.take(away);
                const std::string saved_into = road.saves == SAVED::INTO_ANOTHER_FOLDER
                    ? folders.holding_a_database.native("server_db.dat")
                    : world.scratch.native("server_db.dat");
                if (road.saves != SAVED::NOTHING) {
                    EXPECT_TRUE(file_bytes(saved_into) != file_bytes(std::string(SAMPLE_DATABASE_FOLDER) + "server_db.dat"))
                        << "what was typed is saved";
                }
                user.tick();
                ASSERT_NE(user.screen(), nullptr) << "back on the editor screen";
                ASSERT_EQ(top_modal_widget<WIDGET>([](const WIDGET&) { return true; }), nullptr)
                    << "nothing open over the screen";
                away.hear_the_screen();
                EXPECT_TRUE(editor.is_loaded());
            }
            box = field.find ? field.find(user) : dynamic_cast<EDIT_BOX*>(user.child(box_id));
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(user.screen()->get_focus_widget(), box) << "the keys are in the box";
            EXPECT_EQ(text_in(box), field.typed_before) << "the box shows what was typed";
            EXPECT_EQ(box->get_caret(), caret) << "the caret where it was";
            EXPECT_FALSE(box->has_selection());
            user.type(field.typed_after);
            EXPECT_EQ(text_in(box), std::string(field.typed_before) + field.typed_after) << "the next keys reach the box";
            if (road.finish == FINISH::RETURN && field.finish == FINISH::RETURN) {
                user.key(INPUT_EVENT::KEY_RETURN);
            } else {
                WIDGET* other = user.child(field.other_box);
                ASSERT_NE(other, nullptr);
                user.scroll_into_sight(other);
                user.click(other);
                ASSERT_EQ(user.screen()->get_focus_widget(), other);
            }
            const std::vector<std::vector<uint8_t>> typed = database_bytes(world.rig.world.database);
            EXPECT_TRUE(typed != loaded);
            if (!road.take)
                typed_at_once = typed;
            else
                EXPECT_TRUE(typed == typed_at_once) << "every field as typing it at once leaves it";
            EXPECT_TRUE(editor.is_modified());
            EXPECT_EQ(text_in(box), std::string(field.typed_before) + field.typed_after);

            user.chord(u'z', INPUT_EVENT::CONTROL);
            EXPECT_TRUE(database_bytes(world.rig.world.database) == loaded) << "one undo gives back every field";
            EXPECT_FALSE(editor.can_undo()) << "one step";
            user.chord(u'y', INPUT_EVENT::CONTROL);
            EXPECT_TRUE(database_bytes(world.rig.world.database) == typed) << "Redo brings it again";
            if (road.saves != SAVED::INTO_ITS_FOLDER)
                continue;
            // Undone and saved, the folder holds the files it was loaded
            // from, byte for byte (and the next case shares the editor).
            user.chord(u'z', INPUT_EVENT::CONTROL);
            user.chord(u's', INPUT_EVENT::CONTROL);
            finish_the_pass(world);
            EXPECT_TRUE(world.folder_as_loaded());
        }
        first_field = false;
    }
}

// The fields of the typing table: a capacity whose setter cuts the seats,
// a pitch width and an attendance held up to their lowest, a year and a
// nickname.
std::vector<FIELD> typing_fields()
{
    return {
        { "Ash Field's capacity, whose setter cuts the seats",
            [](USER& user) { return show_ash_field(user) ? dynamic_cast<EDIT_BOX*>(user.child(CAPACITY)) : nullptr; },
            "5310", "0", PITCH_WIDTH },
        { "Ash Field's pitch width, held up to 45",
            [](USER& user) { return show_ash_field(user) ? dynamic_cast<EDIT_BOX*>(user.child(PITCH_WIDTH)) : nullptr; },
            "7", "2", CAPACITY },
        { "the club's average attendance, held up to its lowest",
            [](USER& user) { return club_page_box(user, "cstd", AVERAGE_ATTENDANCE); }, "1", "9000",
            LOWEST_ATTENDANCE },
        { "the club's year founded", [](USER& user) { return club_page_box(user, "dtls", FOUNDED); }, "18", "75",
            MORALE },
        { "the club's nickname", [](USER& user) { return club_page_box(user, "dtls", NICKNAME); }, "The Al",
            "bions", MORALE },
    };
}

} // namespace

// A value typed into a box without Return, a road taken away from the box
// and back (another screen, a dialog, a menu, a save, a load declined,
// cancelled or refused), then the value finished, with Return or a click
// into another box: the database ends as typing it at once ends (see
// walk_roads). What was typed is stored while the user is away from the
// box, so that it survives the program's end from there (a save writes
// it), and replaced when he finishes. Ash Field's capacity typed "5310",
// across Options, then "0", was 53100 with its seats cut to 5310, as the
// 5310 stored on the way out had cut them, and across a save too, which
// forgot that the typing was put aside; a year typed "18", across a
// screen, then "75", was two undo steps, the first giving back an 18 the
// user never entered. A pitch width typed "7" came back as the 45 it was
// held up to, selected, so that the "2" typed next made it 2 (held up to
// 45 again), not 72. After Open Editor on the info screen the keys were in
// the box behind the question, which the click that answered it took from
// the box, finishing the typing, and then went to the File menu: the next
// keys went nowhere, and the value finished with a click was two undo
// steps.
TEST(TYPED_VALUE, a_value_typed_across_each_road_away_from_its_box_ends_as_typing_it_at_once_ends)
{
    const std::vector<ROAD> roads = {
        { "at once", nullptr },
        { "Editor, Options..., Cancel",
            [](AWAY& away) {
                choose_from_menu(away.user, EDITOR_MENU, "edop");
                click_on_screen(away.user, "cncl");
            } },
        { "Editor, Info, Back to Editor",
            [](AWAY& away) {
                choose_from_menu(away.user, EDITOR_MENU, "ibtn");
                click_on_screen(away.user, "fini");
            } },
        { "Ctrl+P, Escape",
            [](AWAY& away) {
                away.user.chord(u'p', INPUT_EVENT::CONTROL);
                ASSERT_NE(top_modal_dialog(), nullptr) << "the print dialog";
                press_escape(away.user);
            } },
        { "the File menu opened and closed with Escape",
            [](AWAY& away) {
                auto* bar = dynamic_cast<CONTAINER*>(away.user.child(code_of("edmb")));
                ASSERT_NE(bar, nullptr);
                away.user.click(bar->find_child(FILE_MENU));
                ASSERT_NE(top_modal_widget<MODAL_MENU>([](const MODAL_MENU& open) { return !open.is_closing(); }),
                    nullptr)
                    << "the menu opened";
                press_escape(away.user);
                // The menu fades out.
                away.user.rig.clock.advance(1000);
                away.user.tick();
            } },
        { "Ctrl+S",
            [](AWAY& away) {
                away.user.chord(u's', INPUT_EVENT::CONTROL);
                finish_the_pass(away.user.world);
                EXPECT_FALSE(away.user.world.rig.world.editor.is_modified()) << "saved";
            },
            FINISH::RETURN, SAVED::INTO_ITS_FOLDER },
        { "File, Save",
            [](AWAY& away) {
                choose_from_menu(away.user, FILE_MENU, "dbsv");
                finish_the_pass(away.user.world);
                EXPECT_FALSE(away.user.world.rig.world.editor.is_modified()) << "saved";
            },
            FINISH::RETURN, SAVED::INTO_ITS_FOLDER },
        { "Editor, Info, Open Editor, No to the unsaved changes, finished by a click into another box",
            [](AWAY& away) {
                open_editor_from_info(away);
                click_dialog_button(away.user, "no  ");
            },
            FINISH::CLICK },
        { "Editor, Info, Open Editor, Yes, Cancel in the load dialog, Back to Editor",
            [](AWAY& away) {
                open_editor_from_info(away);
                click_dialog_button(away.user, "yes ");
                ASSERT_NE(dynamic_cast<FILE_SELECT_DIALOG*>(top_modal_dialog()), nullptr) << "the load dialog";
                click_dialog_button(away.user, "canc");
                click_on_screen(away.user, "fini");
            } },
        { "Editor, Info, Open Editor, Yes, a folder whose load is refused, OK",
            [](AWAY& away) {
                open_editor_from_info(away);
                click_dialog_button(away.user, "yes ");
                FILE_SELECT_DIALOG* dialog = choose_main_file(away.user.world, away.folders.refused.scratch.folder());
                ASSERT_NE(dialog, nullptr);
                away.user.click(dialog->find_descendant(four_char_code("slct"), false));
                ASSERT_EQ(away.user.world.question_title(), "Backup Database");
                click_dialog_button(away.user, "no  ");
                finish_the_pass(away.user.world);
                ASSERT_EQ(away.user.world.question_title(), "Unable to open the database for editing");
                click_dialog_button(away.user, "ok  ");
            } },
    };
    walk_roads(typing_fields(), roads);
}

namespace {

// How the user answers a question or a dialog: a key, held as a hand may
// hold it (its character late, its repeats, its release: USER::hold_key),
// or a click on one of its buttons.
struct ANSWER {
    const char* name;
    uint32_t key;
    char16_t character;
    const char* button; // clicked, when no key is held
};
const ANSWER RETURN { "Return", INPUT_EVENT::KEY_RETURN, 13, nullptr };
const ANSWER ESCAPE { "Escape", INPUT_EVENT::KEY_ESCAPE, 27, nullptr };
const ANSWER YES_CLICKED { "Yes", 0, 0, "yes " };
const ANSWER NO_CLICKED { "No", 0, 0, "no  " };
const ANSWER OK_CLICKED { "OK", 0, 0, "ok  " };
const ANSWER CANCEL_CLICKED { "Cancel", 0, 0, "canc" };
const ANSWER SELECT_CLICKED { "Select", 0, 0, "slct" };

// A question or a dialog on a road: the title it shows, what the user
// does in it before he answers (a folder chosen), or what must come first
// (the load read to its end), and his answer.
struct STEP {
    const char* dialog;
    ANSWER answer;
    std::function<void(AWAY&)> before = nullptr;
};

struct THROUGH {
    SAVED saves = SAVED::NOTHING;
    bool every_field = false;
};

// The road that starts as given and answers each question and dialog in
// turn, then ends as given (Back to Editor on the info screen).
ROAD through(const char* start_name, const std::function<void(AWAY&)>& start, const std::vector<STEP>& steps,
    const std::function<void(AWAY&)>& end = nullptr, THROUGH how = {})
{
    std::string name = start_name;
    for (const STEP& step : steps)
        name += std::string("; ") + step.dialog + ": " + step.answer.name;
    const auto take = [start, steps, end](AWAY& away) {
        start(away);
        for (const STEP& step : steps) {
            SCOPED_TRACE(step.dialog);
            if (step.before)
                step.before(away);
            DIALOG* dialog = top_modal_dialog();
            ASSERT_NE(dialog, nullptr);
            ASSERT_EQ(away.user.world.question_title(), step.dialog);
            if (step.answer.button) {
                WIDGET* button = dialog->find_descendant(code_of(step.answer.button), false);
                ASSERT_TRUE(button && shown_to_user(button)) << step.answer.button;
                away.user.click(button);
            } else {
                away.user.hold_key(step.answer.key, step.answer.character);
            }
        }
        if (end)
            end(away);
    };
    return ROAD { name, take, FINISH::RETURN, how.saves, how.every_field };
}

constexpr const char* MODIFIED = "Database Is Modified";
constexpr const char* LOAD = "Choose A File";
constexpr const char* BACKUP = "Backup Database";
constexpr const char* REFUSAL = "Unable to open the database for editing";
constexpr const char* PRINT = "Print";
constexpr const char* PRINT_FILE = "Choose a File";
constexpr const char* SAVE_AS = "Choose A New File";
constexpr const char* REPLACE_FILE = "Replace Existing File?";
constexpr const char* REPLACE = "Replace Database?";
constexpr const char* EXIT = "Exit Editor - Unsaved Changes";
constexpr const char* HELP = "Start here";
constexpr const char* UNDO_ALL = "Undo All";

void choose_the_refused_folder(AWAY& away)
{
    ASSERT_NE(choose_main_file(away.user.world, away.folders.refused.scratch.folder()), nullptr);
}

// The refused folder chosen in the list of its parent, to be entered.
void choose_the_refused_folder_in_its_parent(AWAY& away)
{
    auto* dialog = dynamic_cast<FILE_SELECT_DIALOG*>(top_modal_dialog());
    ASSERT_NE(dialog, nullptr);
    const std::filesystem::path refused(away.folders.refused.scratch.native("x"));
    const std::string parent = refused.parent_path().parent_path().string() + "/";
    dialog->set_property(four_char_code("sfol"), TYPED_VALUE(FOLDER(STRING(parent.c_str()))));
    const STRING name(refused.parent_path().filename().string().c_str());
    int32_t listed = -1;
    for (int32_t i = 0; i < dialog->get_entries().get_count(); ++i)
        if (dialog->get_entries().get(i)->name == name)
            listed = i;
    ASSERT_GE(listed, 0) << "the refused folder is listed in its parent";
    dialog->select_entry(listed);
}

// The main file chosen in the list of the folder entered.
void choose_the_refused_folders_main_file(AWAY& away)
{
    auto* dialog = dynamic_cast<FILE_SELECT_DIALOG*>(top_modal_dialog());
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->get_current_folder().same_path(away.folders.refused.scratch.folder()))
        << "Return entered the folder";
    for (int32_t i = 0; i < dialog->get_entries().get_count(); ++i)
        if (dialog->get_entries().get(i)->name == STRING("server_db"))
            dialog->select_entry(i);
}

void choose_the_folder_holding_a_database(AWAY& away)
{
    DIALOG* dialog = top_modal_dialog();
    ASSERT_NE(dialog, nullptr);
    dialog->set_property(four_char_code("sfol"), TYPED_VALUE(away.folders.holding_a_database.folder()));
}

// A menu of the menu bar opened with a click and its item chosen with the
// keys: End, Up to the item, and Return, held.
void choose_with_the_keys(AWAY& away, uint32_t button, const char* item)
{
    auto* bar = dynamic_cast<CONTAINER*>(away.user.child(code_of("edmb")));
    ASSERT_NE(bar, nullptr);
    away.user.click(bar->find_child(button));
    MODAL_MENU* menu = top_modal_widget<MODAL_MENU>([](const MODAL_MENU& open) { return !open.is_closing(); });
    ASSERT_NE(menu, nullptr) << "the menu opened";
    away.user.key(INPUT_EVENT::KEY_END);
    for (int step = 0; step < 20 && menu->get_current_item() && menu->get_current_item()->get_item_id() != code_of(item);
         ++step)
        away.user.key(INPUT_EVENT::KEY_UP);
    ASSERT_TRUE(menu->get_current_item() && menu->get_current_item()->get_item_id() == code_of(item)) << item;
    away.user.hold_key(INPUT_EVENT::KEY_RETURN, 13);
    // The menu fades out beneath what its item opened.
    away.user.rig.clock.advance(1000);
    away.user.tick();
}

void read_the_load(AWAY& away) { finish_the_pass(away.user.world); }

// What a key left to a box must not move: the highlighted rows and the
// top row of each table the box stands in (the list whose row it is in),
// and the record list's current entry and its filter box's text.
std::string lists_around(USER& user, const WIDGET& box)
{
    std::string seen;
    for (CONTAINER* parent = box.get_parent(); parent; parent = parent->get_parent()) {
        auto* table = dynamic_cast<TABLE*>(parent);
        if (!table)
            continue;
        TYPED_LIST highlighted;
        table->get_selected_rows(highlighted);
        seen += "the table '" + id_text(table->get_id()) + "': top row " + std::to_string(table->get_top_row())
            + ", highlighted";
        for (int32_t i = 0; i < highlighted.get_count(); ++i)
            seen += " " + std::to_string(highlighted.get(i)->as_property_list().get(four_char_code("id  ")).as_long());
        seen += "; ";
    }
    DATA_ITEM_PANEL* list = user.screen()->get_record_list();
    const DATA_ITEM_LIST* entries = list ? list->get_data_item_list() : nullptr;
    return seen + "the record list: entry " + std::to_string(entries ? entries->get_current() : -2) + ", filter \""
        + text_in(list ? list->find_child(DATA_ITEM_PANEL::FILTER_BOX) : nullptr) + "\"";
}

// A key of the typing table pressed in the box being typed in: the keys
// stay in it, the one box drawn with the focus, and no widget of the menu
// bar has them or the keyboard's frame; nothing is stored, the page shows
// the record typed in, and no list moves. Home is followed by End, which
// puts the caret back at the end of what was typed.
void key_in_the_box(AWAY& away, uint32_t key)
{
    USER& user = away.user;
    SCREEN* screen = user.screen();
    auto* box = dynamic_cast<EDIT_BOX*>(screen->get_focus_widget());
    ASSERT_NE(box, nullptr);
    const DATABASE_RECORD* shown = shown_record(user);
    const std::string lists = lists_around(user, *box);
    const std::string typed = text_in(box);
    user.key(key);
    ASSERT_EQ(screen->get_focus_widget(), box) << "the keys stay in the box";
    if (key == INPUT_EVENT::KEY_HOME) {
        EXPECT_EQ(box->get_caret(), 0) << "Home";
        user.key(INPUT_EVENT::KEY_END);
    }
    EXPECT_EQ(text_in(box), typed);
    EXPECT_EQ(box->get_caret(), int32_t(typed.size())) << "the caret at the end of what was typed";
    EXPECT_EQ(boxes_drawn_focused(user), std::vector<const WIDGET*> { box }) << "its caret shows";
    EXPECT_FALSE(user.world.rig.world.editor.can_undo()) << "nothing stored";
    EXPECT_EQ(shown_record(user), shown) << "the page shows the record typed in";
    EXPECT_EQ(lists_around(user, *box), lists) << "no list moved";
    class MARKED : public WIDGET_ITERATOR {
    public:
        bool visit(WIDGET* widget) override
        {
            if (widget->get_flags() & (WIDGET::FOCUSED | WIDGET::NAVIGATION_MARK))
                ++count;
            return false;
        }
        int count = 0;
    } marked;
    auto* bar = dynamic_cast<CONTAINER*>(user.child(code_of("edmb")));
    ASSERT_NE(bar, nullptr);
    bar->find_widget(marked, CONTAINER::RECURSIVE);
    EXPECT_EQ(marked.count, 0) << "widgets of the menu bar with the focus or the frame";
}

ROAD key_road(const char* name, uint32_t key)
{
    return { name, [key](AWAY& away) { key_in_the_box(away, key); } };
}

void back_to_editor(AWAY& away) { click_on_screen(away.user, "fini"); }

void save_to_its_end(AWAY& away) { finish_the_pass(away.user.world); }

} // namespace

// Every question and dialog that opens while a typing is put aside,
// answered with each key it takes (held: its character late, its repeats)
// and with a click on each of its buttons, on every road it lies on: the
// value then finished ends as typing it at once ends (see walk_roads). The
// roads the fault was found on are taken by every field; the others, whose
// faults lie in where the keys go whatever the field, by Ash Field's
// capacity. Back from Open Editor on the info screen, a question answered
// with Return left the keys with the File menu's button behind it, which
// the load dialog it opened gave them back to: the box had no caret and
// the next keys went nowhere. A key held on a question went on to the
// dialog its answer opened, or to the box once it closed. Up or Down in
// the box, which stay there as Page Up and Page Down do, ended the typing
// and gave the keys to the File menu's button (Down) or to a widget that
// showed no focus (Up), as the navigation began at the screen's top: the
// next keys reached nothing on the page.
TEST(TYPED_VALUE, a_value_typed_across_each_question_and_dialog_answered_by_key_and_by_click_ends_as_typing_it_at_once_ends)
{
    const auto info = [](AWAY& away) { open_editor_from_info(away); };
    // Into a folder without the print's file, which the print would ask
    // to replace.
    const auto print = [](AWAY& away) {
        std::filesystem::remove(away.folders.prints.native("Untitled.html"));
        away.user.chord(u'p', INPUT_EVENT::CONTROL);
    };
    // Into a folder holding the sample, as no road before left it.
    const auto save_as = [](AWAY& away) {
        for (const char* name : DATABASE_FILES)
            std::filesystem::copy_file(std::string(SAMPLE_DATABASE_FOLDER) + name,
                away.folders.holding_a_database.native(name), std::filesystem::copy_options::overwrite_existing);
        away.user.chord(u's', INPUT_EVENT::CONTROL | INPUT_EVENT::SHIFT);
    };
    const auto quit = [](AWAY& away) { away.user.chord(u'q', INPUT_EVENT::CONTROL); };
    const auto help = [](AWAY& away) { choose_from_menu(away.user, EDITOR_MENU, "help"); };
    const char* const open_editor = "Editor, Info, Open Editor";
    const THROUGH every_field { SAVED::NOTHING, true };
    const THROUGH saved_elsewhere { SAVED::INTO_ANOTHER_FOLDER, false };
    const std::vector<ROAD> roads = {
        { "at once", nullptr },
        through(open_editor, info, { { MODIFIED, RETURN }, { LOAD, ESCAPE } }, back_to_editor, every_field),
        through(open_editor, info, { { MODIFIED, RETURN }, { LOAD, CANCEL_CLICKED } }, back_to_editor, every_field),
        through(open_editor, info,
            { { MODIFIED, RETURN }, { LOAD, SELECT_CLICKED, choose_the_refused_folder }, { BACKUP, RETURN },
                { REFUSAL, RETURN, read_the_load } },
            nullptr, every_field),
        through(open_editor, info,
            { { MODIFIED, YES_CLICKED }, { LOAD, SELECT_CLICKED, choose_the_refused_folder }, { BACKUP, YES_CLICKED },
                { REFUSAL, OK_CLICKED, read_the_load } }),
        through(open_editor, info,
            { { MODIFIED, RETURN }, { LOAD, SELECT_CLICKED, choose_the_refused_folder }, { BACKUP, ESCAPE },
                { REFUSAL, ESCAPE, read_the_load } }),
        through(open_editor, info,
            { { MODIFIED, YES_CLICKED }, { LOAD, RETURN, choose_the_refused_folder_in_its_parent },
                { LOAD, SELECT_CLICKED, choose_the_refused_folders_main_file }, { BACKUP, NO_CLICKED },
                { REFUSAL, RETURN, read_the_load } }),
        through(open_editor, info, { { MODIFIED, YES_CLICKED }, { LOAD, ESCAPE } }, back_to_editor),
        through(open_editor, info, { { MODIFIED, ESCAPE } }),
        through(open_editor, info, { { MODIFIED, NO_CLICKED } }),
        through("Ctrl+P", print, { { PRINT, RETURN }, { PRINT_FILE, RETURN } }),
        through("Ctrl+P", print, { { PRINT, OK_CLICKED }, { PRINT_FILE, SELECT_CLICKED } }),
        through("Ctrl+P", print, { { PRINT, RETURN }, { PRINT_FILE, ESCAPE } }),
        through("Ctrl+P", print, { { PRINT, OK_CLICKED }, { PRINT_FILE, CANCEL_CLICKED } }),
        through("Ctrl+P", print, { { PRINT, ESCAPE } }),
        through("Ctrl+P", print, { { PRINT, CANCEL_CLICKED } }),
        through("Ctrl+Shift+S", save_as,
            { { SAVE_AS, RETURN, choose_the_folder_holding_a_database }, { REPLACE_FILE, RETURN }, { REPLACE, RETURN } },
            save_to_its_end, saved_elsewhere),
        through("Ctrl+Shift+S", save_as,
            { { SAVE_AS, SELECT_CLICKED, choose_the_folder_holding_a_database }, { REPLACE_FILE, YES_CLICKED },
                { REPLACE, YES_CLICKED } },
            save_to_its_end, saved_elsewhere),
        through("Ctrl+Shift+S", save_as,
            { { SAVE_AS, RETURN, choose_the_folder_holding_a_database }, { REPLACE_FILE, RETURN }, { REPLACE, ESCAPE } }),
        through("Ctrl+Shift+S", save_as,
            { { SAVE_AS, SELECT_CLICKED, choose_the_folder_holding_a_database }, { REPLACE_FILE, YES_CLICKED },
                { REPLACE, NO_CLICKED } }),
        through("Ctrl+Shift+S", save_as,
            { { SAVE_AS, RETURN, choose_the_folder_holding_a_database }, { REPLACE_FILE, ESCAPE }, { SAVE_AS, ESCAPE } }),
        through("Ctrl+Shift+S", save_as,
            { { SAVE_AS, SELECT_CLICKED, choose_the_folder_holding_a_database }, { REPLACE_FILE, NO_CLICKED },
                { SAVE_AS, CANCEL_CLICKED } }),
        through("Ctrl+Shift+S", save_as, { { SAVE_AS, ESCAPE } }),
        through("Ctrl+Shift+S", save_as, { { SAVE_AS, CANCEL_CLICKED } }),
        through("Ctrl+Q", quit, { { EXIT, ESCAPE } }),
        through("Ctrl+Q", quit, { { EXIT, CANCEL_CLICKED } }),
        through("Editor, Help", help, { { HELP, RETURN } }),
        through("Editor, Help", help, { { HELP, ESCAPE } }),
        through("Editor, Help", help, { { HELP, OK_CLICKED } }),
        through("the File menu, Save As... chosen with the keys",
            [](AWAY& away) { choose_with_the_keys(away, FILE_MENU, "a100"); }, { { SAVE_AS, ESCAPE } }),
        through("the Edit menu, Undo All chosen with the keys",
            [](AWAY& away) { choose_with_the_keys(away, EDIT_MENU, "edrs"); }, { { UNDO_ALL, ESCAPE } }),
        key_road("Down in the box", INPUT_EVENT::KEY_DOWN),
        key_road("Up in the box", INPUT_EVENT::KEY_UP),
        { "Editor, Options..., OK",
            [](AWAY& away) {
                choose_from_menu(away.user, EDITOR_MENU, "edop");
                click_on_screen(away.user, "okay");
            },
            FINISH::RETURN, SAVED::NOTHING, false },
    };
    walk_roads(typing_fields(), roads);
}

namespace {

constexpr uint32_t FIRST_NAME = four_char_code("frst");
constexpr uint32_t SECOND_NAME = four_char_code("scnd");
constexpr uint32_t COMPETITIONS_PAGE = four_char_code("ccmp");
constexpr int32_t WEIGHT_COLUMN = 0;
constexpr uint32_t LEAGUE_POSITION = four_char_code("lpos");

// The record found as a user finds one by its name: its type's page shown,
// the name typed into the record list's filter box with Return, its row
// clicked in the list the filter leaves, then the page of the Records
// tree's entry (none: the type's first page).
bool find_through_the_filter(
    USER& user, const char* type_page, const DATABASE_RECORD* record, const char* name, uint32_t page = 0)
{
    if (!record)
        return false;
    user.open(type_page, nullptr);
    DATA_ITEM_PANEL* list = user.screen()->get_record_list();
    user.click(list->find_child(DATA_ITEM_PANEL::FILTER_BOX));
    user.chord(u'a', INPUT_EVENT::CONTROL);
    user.type(name);
    user.key(INPUT_EVENT::KEY_RETURN);
    TABLE* rows = list->get_table();
    const int32_t row = rows->find_row_by_id(uint32_t(record->get_table_index()));
    if (row < 0 || !rows->get_cell_widget(0, row))
        return false;
    user.click(rows->get_cell_widget(0, row));
    if (shown_record(user) != record)
        return false;
    if (page)
        user.show_page(page);
    return true;
}

PERSON* person_named(DATABASE& database, const char* name)
{
    return first_record<PERSON>(
        database, RECORD_TYPE_PERSON, [name](PERSON& person) { return name_of(&person) == name; });
}

// The first club that weighs two regional divisions or more (a league
// body is no club of the record list).
CLUB* a_club_weighing_divisions(DATABASE& database)
{
    return first_record<CLUB>(database, RECORD_TYPE_CLUB, [](CLUB& club) {
        return club.regional_divisions.get_count() >= 2 && !dynamic_cast<const LEAGUE_BODY_CLUB*>(&club);
    });
}

// The box of its second division's weight, in its row of the club's table
// of weighed divisions.
EDIT_BOX* second_divisions_weight(USER& user)
{
    auto* divisions = dynamic_cast<TABLE*>(user.child(CLUB_COMPETITIONS_PANEL::WEIGHTS_TABLE));
    return divisions ? dynamic_cast<EDIT_BOX*>(divisions->get_cell_widget(WEIGHT_COLUMN, 1)) : nullptr;
}

} // namespace

// The record typed in found through the record list's filter box: its
// name typed there with Return and its row clicked in the list. Each key
// of the typing table (Up, Down, Page Up, Page Down, Home, End) pressed in
// the box leaves the typing there, and the value then finished ends as
// typing it at once ends (see walk_roads), on a stadium's page, a
// person's, and in a row of a table of a club's page. Page Up and Page
// Down, which no box takes, went on to the row clicked in the record list,
// which stayed the screen's selected widget when a click gave the box the
// keys: its table moved through the list and gave the keys to the filter
// box, so that Ash Field's capacity typed "5310" was stored with its seats
// cut to it, the rest typed went into the filter, and Page Down showed the
// list's last record in place of the one typed in. A record shown without
// a click in the list left no row selected, and the keys in the box. In a
// row of a table, Up, Down and the page keys moved the table's highlight
// off the row typed in, while the typing went on there.
TEST(TYPED_VALUE, every_key_of_the_typing_table_leaves_the_typing_in_the_box_of_a_record_found_through_the_lists_filter)
{
    const auto stadium = [](USER& user) {
        const STADIUM* ground = stadium_named(user.world.rig.world.database, "Ash Field");
        return find_through_the_filter(user, "stmp", ground, "Ash") ? dynamic_cast<EDIT_BOX*>(user.child(CAPACITY))
                                                                    : nullptr;
    };
    const auto person = [](USER& user) {
        const PERSON* dario = person_named(user.world.rig.world.database, "Ashdown");
        return find_through_the_filter(user, "prsp", dario, "Dario") ? dynamic_cast<EDIT_BOX*>(user.child(FIRST_NAME))
                                                                     : nullptr;
    };
    const auto weight = [](USER& user) {
        const CLUB* club = a_club_weighing_divisions(user.world.rig.world.database);
        return find_through_the_filter(user, "clbp", club, name_of(club).c_str(), COMPETITIONS_PAGE)
            ? second_divisions_weight(user)
            : nullptr;
    };
    const std::vector<FIELD> fields = {
        { "Ash Field's capacity, whose setter cuts the seats", stadium, "5310", "0", PITCH_WIDTH },
        { "Dario Ashdown's first name", person, "Dar", "ius", SECOND_NAME },
        { "a club's weight of a division, in its row of the club's table of weighed divisions", weight, "1", "0",
            LEAGUE_POSITION, second_divisions_weight, FINISH::CLICK },
    };
    const std::vector<ROAD> roads = {
        { "at once", nullptr },
        key_road("Up in the box", INPUT_EVENT::KEY_UP),
        key_road("Down in the box", INPUT_EVENT::KEY_DOWN),
        key_road("Page Up in the box", INPUT_EVENT::KEY_PAGE_UP),
        key_road("Page Down in the box", INPUT_EVENT::KEY_PAGE_DOWN),
        key_road("Home in the box, then End", INPUT_EVENT::KEY_HOME),
        key_road("End in the box", INPUT_EVENT::KEY_END),
    };
    walk_roads(fields, roads);
}

namespace {

// The folder's files once the value is typed into the box and the program
// is left: with Return and Ctrl+S, then File, Exit and Yes; or without
// Return, straight through File, Exit and the answer given to saving the
// changes (Yes, or No).
FOLDER_FILES files_left_by_typing(
    const std::function<EDIT_BOX*(USER&)>& show, const char* typed, bool finished, const ANSWER& answer = YES_CLICKED)
{
    FOLDER_FILES files;
    LOADED_EDITOR world;
    EXPECT_TRUE(world.loaded);
    auto hearing = world.hear_the_editor();
    USER user(world);
    EDIT_BOX* box = show(user);
    EXPECT_NE(box, nullptr);
    if (!box)
        return files;
    user.scroll_into_sight(box);
    user.click(box);
    user.chord(u'a', INPUT_EVENT::CONTROL);
    user.type(typed);
    if (finished) {
        user.key(INPUT_EVENT::KEY_RETURN);
        user.chord(u's', INPUT_EVENT::CONTROL);
        finish_the_pass(world);
    }
    choose_from_menu(user, FILE_MENU, "quit");
    EXPECT_EQ(world.question_title(), finished ? "Exit Editor?" : "Exit Editor - Unsaved Changes");
    if (answer.button)
        click_dialog_button(user, answer.button);
    else
        user.hold_key(answer.key, answer.character);
    if (!finished)
        world.finish_save();
    world.rig.rig->settle();
    EXPECT_EQ(world.rig.rig->client->get_quit_state(), SCREEN_CLIENT::EXIT_REQUESTED) << world.question_title();
    return files_of_folder(world.scratch.path);
}

} // namespace

// A value typed and never finished, the program then left through File,
// Exit and Yes to saving (clicked, or Return held), is in the files as
// typing it at once and saving leaves it: Ash Field's capacity with its
// seats cut to it, a pitch width held up to its lowest. No to saving
// leaves the files as they were.
TEST(TYPED_VALUE, a_value_typed_and_never_finished_is_saved_as_typed_at_once_when_the_program_is_left)
{
    struct FIELD {
        const char* what;
        uint32_t box;
        const char* typed;
        std::vector<ANSWER> answers; // to saving the changes
    };
    const FIELD fields[] = {
        { "Ash Field's capacity, whose setter cuts the seats", CAPACITY, "5310",
            { YES_CLICKED, RETURN, NO_CLICKED } },
        { "Ash Field's pitch width, held up to 45", PITCH_WIDTH, "7", { YES_CLICKED } },
    };
    // The folder a load copies the sample into.
    FOLDER_FILES sample;
    for (const char* name : DATABASE_FILES)
        sample[name] = file_bytes(std::string(SAMPLE_DATABASE_FOLDER) + name);
    for (const FIELD& field : fields) {
        const auto show = [&field](USER& user) {
            return show_ash_field(user) ? dynamic_cast<EDIT_BOX*>(user.child(field.box)) : nullptr;
        };
        const auto at_once = files_left_by_typing(show, field.typed, true);
        EXPECT_TRUE(at_once.at("server_db.dat") != sample.at("server_db.dat")) << field.what << ": the value is saved";
        for (const ANSWER& answer : field.answers) {
            SCOPED_TRACE(std::string(field.what) + ", " + answer.name);
            const auto never_finished = files_left_by_typing(show, field.typed, false, answer);
            if (answer.button == NO_CLICKED.button)
                EXPECT_TRUE(same_folder_files(never_finished, sample)) << "every file as it was";
            else
                EXPECT_TRUE(same_folder_files(never_finished, at_once))
                    << "every file as typing at once and saving leaves it";
        }
    }
}

// Ash Field's pitch width (74) typed "7", saved with Ctrl+S (the 45 it is
// held up to is what the files hold), then "4" and Return: the database is
// as loaded, its files are not, and the mark says so. The quit asks about
// the unsaved change, and Yes writes the 74 back: every file as loaded.
// Taking back what the typing stored left the database marked as it was
// before the typing, unmodified, and the quit left the 45 in the files
// without a word.
TEST(TYPED_VALUE, a_value_typed_back_to_its_old_one_across_a_save_is_an_unsaved_change)
{
    LOADED_EDITOR world;
    ASSERT_TRUE(world.loaded);
    auto hearing = world.hear_the_editor();
    USER user(world);
    DATABASE_EDITOR& editor = world.rig.world.editor;
    const std::vector<std::vector<uint8_t>> loaded = database_bytes(world.rig.world.database);
    ASSERT_TRUE(show_ash_field(user));
    auto* box = dynamic_cast<EDIT_BOX*>(user.child(PITCH_WIDTH));
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(text_in(box), "74");
    user.scroll_into_sight(box);
    user.click(box);
    user.chord(u'a', INPUT_EVENT::CONTROL);
    user.type("7");
    user.chord(u's', INPUT_EVENT::CONTROL);
    finish_the_pass(world);
    ASSERT_FALSE(editor.is_modified()) << "saved";
    ASSERT_TRUE(file_bytes(world.scratch.native("server_db.dat"))
        != file_bytes(std::string(SAMPLE_DATABASE_FOLDER) + "server_db.dat"))
        << "the 45 the typing stored is saved";
    ASSERT_EQ(user.screen()->get_focus_widget(), box);
    user.type("4");
    user.key(INPUT_EVENT::KEY_RETURN);
    EXPECT_TRUE(database_bytes(world.rig.world.database) == loaded) << "74 again";
    EXPECT_TRUE(editor.is_modified()) << "the files hold the 45";

    choose_from_menu(user, FILE_MENU, "quit");
    EXPECT_EQ(world.question_title(), "Exit Editor - Unsaved Changes");
    click_dialog_button(user, "yes ");
    world.finish_save();
    world.rig.rig->settle();
    EXPECT_EQ(world.rig.rig->client->get_quit_state(), SCREEN_CLIENT::EXIT_REQUESTED);
    EXPECT_TRUE(world.folder_as_loaded());
}


// Ash Field's pitch width (74) typed "7" and put aside by Editor,
// Options... and Cancel: back, the box shows the "7" over the 45 its field
// holds. Ctrl+Z then ends the typing, whatever it takes back (leaving the
// editor screen handed the typing over twice: the menu, then the screen
// going, the second a step of 45 over 45): the box shows what its field
// holds, and no more a typing the database editor holds no more, which the
// next keys would have gone on from and Return stored as a new step.
TEST(TYPED_VALUE, a_typing_put_aside_and_ended_by_an_undo_shows_what_its_field_holds)
{
    LOADED_EDITOR world;
    ASSERT_TRUE(world.loaded);
    auto hearing = world.hear_the_editor();
    USER user(world);
    ASSERT_TRUE(show_ash_field(user));
    auto* box = dynamic_cast<EDIT_BOX*>(user.child(PITCH_WIDTH));
    ASSERT_NE(box, nullptr);
    user.scroll_into_sight(box);
    user.click(box);
    user.chord(u'a', INPUT_EVENT::CONTROL);
    user.type("7");
    choose_from_menu(user, EDITOR_MENU, "edop");
    click_on_screen(user, "cncl");
    user.tick();
    ASSERT_NE(user.screen(), nullptr);
    hearing.reset();
    hearing = world.hear_the_editor();
    const STADIUM* ground = stadium_named(world.rig.world.database, "Ash Field");
    ASSERT_NE(ground, nullptr);
    box = dynamic_cast<EDIT_BOX*>(user.child(PITCH_WIDTH));
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(user.screen()->get_focus_widget(), box);
    ASSERT_EQ(text_in(box), "7") << "the typing put aside";
    ASSERT_EQ(ground->get_pitch_width(), 45);

    user.chord(u'z', INPUT_EVENT::CONTROL);
    EXPECT_EQ(text_in(box), std::to_string(ground->get_pitch_width())) << "what the field holds";
    user.chord(u'z', INPUT_EVENT::CONTROL);
    EXPECT_EQ(ground->get_pitch_width(), 74) << "undone whole";
    EXPECT_EQ(text_in(box), "74");
}
