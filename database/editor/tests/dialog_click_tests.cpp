// Every dialog of the editor but the date dialog, opened by the road a user
// takes to it on the loaded sample, every control inside it clicked where it
// stands on the screen, the mouse moved, pressed and let go through the
// window as the user's hand does it, a hand's time let pass after each move;
// the dialog then answered by a click. Each click must do what the control
// is for, and the answer must land: in the record the dialog was opened for
// (shown again, saved and loaded back, nothing else moved, every step
// undone), or in the file it names. A pop-up opened and closed, by a choice
// or by Escape, must leave the dialog's other controls taking clicks.
//
// The table notes, for every click while a dialog is on top, the controls
// the dialog offers (shown and enabled) and the one the click reached, the
// widget the screen finds under the pointer: it ends with every control the
// dialogs offered clicked, so that a control added to a dialog is clicked
// here too, or the table names the one left. It notes as well the class of
// every dialog that came on top, and ends with every class of dialog the
// program registers opened by a row, but those it names with the reason.
#include "database/code/files/histories.h"
#include "database/code/records/clubs/club.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/competitions/award.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/records/clubs/team.h"
#include "database/code/records/people/actual_person.h"
#include "database/editor/dialogs/colour_dialog.h"
#include "database/editor/dialogs/data_item_dialog.h"
#include "database/editor/dialogs/editor_filter_dialog.h"
#include "database/editor/dialogs/language_editor_dialog.h"
#include "database/editor/filters/data_item_filter_panel.h"
#include "database/editor/filters/person_rules.h"
#include "database/editor/filters/record_filters.h"
#include "database/editor/filters/saved_filters.h"
#include "database/editor/language_names.h"
#include "database/editor/screens/editor_menubar_panel.h"
#include "database/editor/screens/options_screen.h"
#include "database/editor/setters/award_setter_list.h"
#include "database/editor/setters/club_setter_list.h"
#include "database/editor/setters/competition_setter_list.h"
#include "database/editor/setters/kit_colour_pairs.h"
#include "database/editor/setters/list_value_setter_list.h"
#include "database/editor/setters/playing_history_setter_list.h"
#include "database/editor/tests/club_page_test_support.h"
#include "database/editor/tests/sample_database_test_support.h"
#include "database/editor/widgets/colour_button.h"
#include "database/editor/widgets/hsl_selector.h"
#include "tqos/filters/compare_rule.h"
#include "tqos/filters/filter.h"
#include "tqos/filters/filter_file.h"
#include "tqos/filters/filter_list.h"
#include "tqos/platform/utf8.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/flag_names.h"
#include "tqos/system/process.h"
#include "tqos/system/settings.h"
#include "tqos/text/date_text.h"
#include "tqos/text/money.h"
#include "tqos/text/system_language.h"
#include "ui/controls/column_heading.h"
#include "ui/controls/edit_box.h"
#include "ui/controls/modal_menu.h"
#include "ui/controls/plus_minus_button.h"
#include "ui/controls/popup_button.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/scrolling_box.h"
#include "ui/controls/table.h"
#include "ui/controls/text.h"
#include "ui/dialogs/file_select_dialog.h"
#include "ui/dialogs/options_dialog.h"
#include "ui/dialogs/question_dialogs.h"
#include "ui/dialogs/text_dialogs.h"
#include "ui/filters/filter_list_dialog.h"
#include "ui/filters/filter_table.h"
#include "ui/help/html_help_dialog.h"
#include "ui/help/wrappable_glyph.h"
#include "ui/help/wrappable_glyph_container.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// [SECTION] The hands that note what the dialogs offer and what is clicked

DIALOG* dialog_on_top()
{
    // A menu open over a dialog takes the clicks: nothing of the dialog is
    // offered then.
    if (top_modal_widget<MODAL_MENU>([](const MODAL_MENU& menu) { return !menu.is_closing(); }))
        return nullptr;
    return top_modal_dialog();
}

bool is_row_table(const WIDGET& widget)
{
    const auto* table = dynamic_cast<const TABLE*>(&widget);
    return table
        && (table->get_property_value(four_char_code("mode")).as_unsigned_long() & TABLE_FLAGS::SELECT_ROWS) != 0
        && table->get_row_count() > table->get_first_data_row();
}

// A control: a widget that takes clicks of its own, or a table whose rows
// are picked by a click.
bool is_control(const WIDGET& widget)
{
    // A text takes clicks for the links it may hold: it is no control.
    if (!widget.is_visible() || !widget.is_enabled() || dynamic_cast<const DIALOG*>(&widget)
        || dynamic_cast<const TEXT*>(&widget))
        return false;
    if (dynamic_cast<const TABLE*>(&widget))
        return is_row_table(widget);
    return (widget.get_flags() & WIDGET::CLICKABLE) && !dynamic_cast<const CONTAINER*>(&widget);
}

std::string class_and_id(const WIDGET& widget)
{
    return std::string(widget.get_class_info().get_class_name()) + " '" + id_text(widget.get_id()) + "'";
}

// The dialog's controls shown now, by their names: the dialog's class,
// then a control's class and id, with its place among controls of the same
// class and id (the print dialog's radio buttons have no ids); a control in
// a row of a table is named by the table and its column, whatever its row.
class DIALOG_CONTROLS : public WIDGET_ITERATOR {
public:
    explicit DIALOG_CONTROLS(DIALOG& dialog)
        : dialog(dialog)
    {
        dialog.find_widget(*this, CONTAINER::RECURSIVE);
    }
    bool visit(WIDGET* widget) override
    {
        if (is_control(*widget) && shown_to_user(widget))
            named[widget] = name_of(*widget);
        return false;
    }
    std::string name_of(const WIDGET& control)
    {
        std::string in_row;
        for (const WIDGET* step = &control; step && step != &dialog && in_row.empty(); step = step->get_parent())
            if (auto* table = dynamic_cast<const TABLE*>(step->get_parent()))
                for (int32_t row = 0; row < table->get_row_count() - table->get_first_data_row() && in_row.empty();
                     ++row)
                    for (int32_t column = 0; column < 64 && in_row.empty(); ++column)
                        if (table->get_cell_widget(column, row) == step)
                            in_row = class_and_id(*table) + " column " + std::to_string(column) + ": ";
        std::string name
            = std::string(dialog.get_class_info().get_class_name()) + ": " + in_row + class_and_id(control);
        if (in_row.empty())
            name += " #" + std::to_string(places[name]++);
        return name;
    }

    DIALOG& dialog;
    std::map<const WIDGET*, std::string> named;

private:
    std::map<std::string, int32_t> places;
};

// The names of the controls the dialogs offered, and of those clicked; the
// classes of the dialogs that came on top.
struct CLICK_NOTES {
    std::set<std::string> offered;
    std::set<std::string> clicked;
    std::set<std::string> dialogs;
};

// The user's hands (USER) on the loaded editor, noting the controls each
// dialog offers at each click and the control each click reaches, and
// giving the screen a hand's time after each click and key.
class HANDS {
public:
    HANDS(USER& user, CLICK_NOTES& notes)
        : user(user)
        , notes(notes)
    {
        hear_the_editor();
    }

    // The database editor's notices go to the editor screen shown now,
    // which is another object once the user has been on another screen.
    void hear_the_editor()
    {
        hearing.reset();
        hearing = user.world.hear_the_editor();
    }

    void click_at(int16_t x, int16_t y)
    {
        note_click(x, y);
        user.click_at(x, y);
        let_the_screen_move();
    }
    void click(const WIDGET* widget)
    {
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(shown_to_user(widget)) << class_and_id(*widget) << " is shown";
        const RECTANGLE& area = widget->rectangle();
        click_at(int16_t(area.left + area.width / 2), int16_t(area.top + area.height / 2));
    }
    void key(uint32_t code)
    {
        user.key(code);
        let_the_screen_move();
    }
    void type(const char* text) { user.type(text); }
    void chord(char16_t letter, uint8_t modifiers) { user.chord(letter, modifiers); }
    void tick(int count = 3) { user.tick(count); }
    // As long as a hand waits for another screen to come.
    void wait() { let_the_screen_move(); }

    USER& user;

private:
    // What a hand gives the screen before its next move, a quarter of a
    // second: a dialog or a list that closes fades out, drawn frame by
    // frame over 150 ms, and only then leaves the clicks to what lies
    // beneath. The walk's screen draws only when asked.
    void let_the_screen_move()
    {
        for (int frame = 0; frame < 5; ++frame) {
            user.world.draw_window();
            user.rig.clock.advance(50);
            user.tick(1);
        }
        user.tick(1);
        note_dialog(dialog_on_top());
    }

    void note_dialog(const DIALOG* dialog)
    {
        if (dialog)
            notes.dialogs.insert(dialog->get_class_info().get_class_name());
    }

    void note_click(int16_t x, int16_t y)
    {
        DIALOG* dialog = dialog_on_top();
        note_dialog(dialog);
        if (!dialog)
            return;
        DIALOG_CONTROLS controls(*dialog);
        for (const auto& [control, name] : controls.named)
            notes.offered.insert(name);
        CONTAINER* root = get_root_container();
        WIDGET* reached = root
            ? root->find_widget_at_point(COORDINATE(x, y), WIDGET::VISIBLE | WIDGET::CLICKABLE, WIDGET::VISIBLE)
            : nullptr;
        // A row's own control (a name that is a link) is a click on the
        // row too.
        for (WIDGET* step = reached; step; step = step->get_parent())
            if (auto found = controls.named.find(step); found != controls.named.end())
                notes.clicked.insert(found->second);
    }

    CLICK_NOTES& notes;
    std::unique_ptr<LOADED_EDITOR::HEARING> hearing;
};

// [SECTION] What the user sees and what lands

template <typename DIALOG_CLASS> DIALOG_CLASS* open_dialog_of()
{
    return dynamic_cast<DIALOG_CLASS*>(dialog_on_top());
}

WIDGET* dialog_child(uint32_t id)
{
    DIALOG* dialog = dialog_on_top();
    WIDGET* child = dialog ? dialog->find_descendant(id, false) : nullptr;
    return child && shown_to_user(child) ? child : nullptr;
}

// A dialog that opens with a search or a name box has the keys in it at
// once, what it holds selected whole, so that typing replaces it: the
// record picker opened with the keys nowhere, its last search kept.
void expect_the_keys_in_its_box(uint32_t box_id, const char* dialog)
{
    SCOPED_TRACE(dialog);
    auto* box = dynamic_cast<EDIT_BOX*>(dialog_child(box_id));
    ASSERT_NE(box, nullptr) << "the box " << id_text(box_id);
    EXPECT_EQ(get_current_screen()->get_focus_widget(), box) << "the keys are in the box";
    EXPECT_EQ(box->selection_start(), 0);
    EXPECT_EQ(box->selection_end(), box->get_text().get_length()) << "what it holds is selected whole";
}

// Each part of a table's scroll bar clicked: its arrows step a row, its
// track a page.
void click_each_part_of_the_scroll_bar(HANDS& hands, TABLE& rows)
{
    auto* bar = dynamic_cast<SCROLL_BAR_BASE*>(rows.get_scroll_bar());
    ASSERT_TRUE(bar && shown_to_user(bar)) << "the rows are more than the table shows at once";
    const auto click_part = [&](int32_t part) {
        const RECTANGLE& area = bar->get_part_rectangle(part);
        ASSERT_GT(area.width, 0);
        hands.click_at(int16_t(area.left + area.width / 2), int16_t(area.top + area.height / 2));
    };
    const int32_t top = rows.get_top_row();
    click_part(SCROLL_BAR_BASE::MORE);
    EXPECT_EQ(rows.get_top_row(), top + 1) << "the down arrow";
    click_part(SCROLL_BAR_BASE::TRACK_AFTER);
    const int32_t paged = rows.get_top_row();
    EXPECT_GT(paged, top + 1) << "the track below the thumb";
    click_part(SCROLL_BAR_BASE::LESS);
    EXPECT_EQ(rows.get_top_row(), paged - 1) << "the up arrow";
    click_part(SCROLL_BAR_BASE::TRACK_BEFORE);
    EXPECT_LT(rows.get_top_row(), paged - 1) << "the track above the thumb";
}

// A row of a shown table clicked in its first cell, the table scrolled by
// clicks on its scroll bar's track until the row is in sight. A record
// list makes its rows as they come into sight: a row not made yet lies
// further down.
void click_row_of_id(HANDS& hands, TABLE& table, uint32_t id)
{
    SCROLL_BAR_BASE* bar = dynamic_cast<SCROLL_BAR_BASE*>(table.get_scroll_bar());
    for (int step = 0; step < 40; ++step) {
        const int32_t row = table.find_row_by_id(id);
        const int32_t absolute = row >= 0 ? table.to_absolute(row) : table.get_row_count();
        const WIDGET* cell = row >= 0 ? table.get_cell_widget(0, row) : nullptr;
        if (absolute >= table.get_top_row() && absolute <= table.get_last_visible_row() && cell
            && shown_to_user(cell)) {
            hands.click(cell);
            return;
        }
        ASSERT_TRUE(bar && shown_to_user(bar)) << "the row is out of sight and the table does not scroll";
        const RECTANGLE& track = bar->get_part_rectangle(
            absolute > table.get_top_row() ? SCROLL_BAR_BASE::TRACK_AFTER : SCROLL_BAR_BASE::TRACK_BEFORE);
        ASSERT_GT(track.height, 0) << "the track to click";
        hands.click_at(int16_t(track.left + track.width / 2), int16_t(track.top + track.height / 2));
    }
    FAIL() << "the row never came into sight";
}

// The database as loaded at the row's start, and the change a dialog's
// answer made: the record holds it; it differs from the loaded database as
// the field's own setter alone makes it differ; Ctrl+Z, pressed until there
// is nothing left to undo, gives back every field; a save writes it and a
// fresh load of the saved folder holds it. The files are then saved again
// as loaded, so that the next row may start on the same editor.
struct LANDING {
    std::function<void(DATABASE_EDITOR&)> through_setter;
    std::function<std::string(DATABASE&)> seen_in;
    std::string expected;
};

void expect_landed(HANDS& hands, const std::vector<std::vector<uint8_t>>& loaded, const LANDING& landing)
{
    LOADED_EDITOR& world = hands.user.world;
    DATABASE& database = world.rig.world.database;
    DATABASE_EDITOR& editor = world.rig.world.editor;
    EXPECT_EQ(landing.seen_in(database), landing.expected) << "the record holds the answer";
    const auto answered = database_bytes(database);
    EXPECT_TRUE(answered != loaded) << "the answer changed the database";

    for (int step = 0; step < 20 && editor.can_undo(); ++step)
        hands.chord(u'z', INPUT_EVENT::CONTROL);
    EXPECT_FALSE(editor.can_undo());
    EXPECT_TRUE(database_bytes(database) == loaded) << "every step undone gives back every field";
    landing.through_setter(editor);
    EXPECT_TRUE(database_bytes(database) == answered) << "the answer changed its field and nothing else";

    hands.chord(u's', INPUT_EVENT::CONTROL);
    finish_the_pass(world);
    EXPECT_FALSE(editor.is_modified()) << "Ctrl+S saved";
    {
        DATABASE saved;
        ASSERT_TRUE(read_the_saved_folder(world, saved));
        EXPECT_EQ(landing.seen_in(saved), landing.expected) << "the saved files hold the answer";
    }
    register_process(&database);
    editor.undo();
    hands.chord(u's', INPUT_EVENT::CONTROL);
    finish_the_pass(world);
    // Undone and saved, the files are as loaded: what a page counts from
    // the record (a player's career totals from his seasons) goes back too.
    EXPECT_TRUE(world.folder_as_loaded()) << "undone and saved";
}

// [SECTION] The record picker

// The first playing-history line that names a team, of a player.
PLAYING_HISTORY* a_season_with_a_team(DATABASE& database)
{
    const DATABASE_TABLE<PLAYING_HISTORY>* lines = database.get_playing_history_table();
    for (int32_t i = 0; i < lines->get_count(); ++i)
        if (PLAYING_HISTORY* line = lines->get(i); line && line->get_team() && line->get_person())
            return line;
    return nullptr;
}

void walk_the_record_picker(HANDS& hands, const std::vector<std::vector<uint8_t>>& loaded)
{
    USER& user = hands.user;
    DATABASE& database = user.world.rig.world.database;
    PLAYING_HISTORY* line = a_season_with_a_team(database);
    ASSERT_NE(line, nullptr) << "the sample has a season with a team";
    const TEAM* before = dynamic_cast<const TEAM*>(line->get_team());
    user.open("prsp", nullptr);
    pick_record(user, RECORD_TYPE_PERSON, line->get_person()->get_unique_id());
    user.show_page(four_char_code("hist"));
    const auto choose = [&] { return user.child(four_char_code("cotw")); };
    ASSERT_NE(choose(), nullptr) << "the season's Choose";

    // None: the picker replies with nothing picked, and the season keeps
    // its team.
    hands.click(choose());
    ASSERT_NE(open_dialog_of<DATA_ITEM_DIALOG>(), nullptr) << "the picker opened";
    expect_the_keys_in_its_box(DATA_ITEM_PANEL::FILTER_BOX, "the record picker");
    hands.click(dialog_child(DATA_ITEM_DIALOG::CLEAR));
    EXPECT_EQ(dialog_on_top(), nullptr);
    EXPECT_EQ(line->get_team(), before) << "None keeps the season's team";
    // Cancel: nothing.
    hands.click(choose());
    ASSERT_NE(open_dialog_of<DATA_ITEM_DIALOG>(), nullptr);
    hands.click(dialog_child(DIALOG::CANCEL));
    EXPECT_EQ(dialog_on_top(), nullptr);
    EXPECT_EQ(line->get_team(), before);

    hands.click(choose());
    auto* picker = open_dialog_of<DATA_ITEM_DIALOG>();
    ASSERT_NE(picker, nullptr);
    auto* list = dynamic_cast<DATA_ITEM_PANEL*>(dialog_child(DATA_ITEM_DIALOG::PANEL));
    ASSERT_NE(list, nullptr);
    TABLE* rows = list->get_table();
    ASSERT_NE(rows, nullptr);
    EXPECT_FALSE(dialog_child(DATA_ITEM_DIALOG::CONFIRM)->is_enabled()) << "Select is greyed until a row is picked";
    ASSERT_EQ(rows->get_top_row(), rows->get_first_data_row());
    click_each_part_of_the_scroll_bar(hands, *rows);

    // The team picked: the last of the list, brought into sight by the
    // scroll bar.
    DATA_ITEM_LIST* teams = list->get_data_item_list();
    ASSERT_NE(teams, nullptr);
    const int32_t all = teams->get_entry_count();
    ASSERT_GT(all, 2);
    const int32_t last_id = teams->get_or_create_option(all - 1)->id;
    const TEAM* picked = dynamic_cast<const TEAM*>(user.world.rig.world.editor.find_record(RECORD_TYPE_TEAM, last_id));
    ASSERT_TRUE(picked && picked != before);
    click_row_of_id(hands, *rows, uint32_t(last_id));
    EXPECT_EQ(rows->get_first_selected_row_id(), uint32_t(last_id)) << "the click picked the row";
    EXPECT_TRUE(dialog_child(DATA_ITEM_DIALOG::CONFIRM)->is_enabled()) << "a row picked offers Select";

    // The name heading: a first click sorts A to Z as the list stands, the
    // next Z to A, the next A to Z again.
    WIDGET* heading = first_shown<COLUMN_HEADING>(rows);
    ASSERT_NE(heading, nullptr);
    hands.click(heading);
    EXPECT_EQ(rows->find_row_by_id(uint32_t(last_id)), all - 1) << "A to Z";
    hands.click(heading);
    EXPECT_EQ(rows->find_row_by_id(uint32_t(last_id)), 0) << "Z to A";
    hands.click(heading);
    EXPECT_EQ(rows->find_row_by_id(uint32_t(last_id)), all - 1) << "A to Z again";

    // The search box narrows the list to the teams whose names hold what
    // is typed; the team picked stays picked.
    const std::string wanted = name_of(picked);
    hands.click(list->find_child(DATA_ITEM_PANEL::FILTER_BOX));
    hands.type(wanted.c_str());
    hands.key(INPUT_EVENT::KEY_RETURN);
    EXPECT_LT(teams->get_entry_count(), all) << "the search narrowed the list";
    EXPECT_GE(teams->find_option_by_id(last_id), 0) << "the team searched for is listed";
    EXPECT_EQ(rows->get_first_selected_row_id(), uint32_t(last_id)) << "and still picked";
    EXPECT_EQ(dialog_on_top(), picker) << "Return in the search box leaves the picker open";

    // The filter dialog over the picker, cancelled: the picker takes
    // clicks again.
    hands.click(list->find_child(four_char_code("fdop")));
    ASSERT_NE(open_dialog_of<EDITOR_FILTER_DIALOG>(), nullptr) << "the filter dialog opened over the picker";
    hands.click(dialog_child(DIALOG::CANCEL));
    ASSERT_EQ(dialog_on_top(), picker) << "back in the picker";

    hands.click(dialog_child(DATA_ITEM_DIALOG::CONFIRM));
    EXPECT_EQ(dialog_on_top(), nullptr) << "Select closed the picker";
    EXPECT_EQ(text_in(user.child(four_char_code("cwgt"))), wanted) << "the season shows the team picked";

    const int32_t team_index = picked->get_table_index();
    expect_landed(hands, loaded,
        { [line, team_index](DATABASE_EDITOR& editor) {
             TYPED_VALUE value(team_index);
             set_playing_history_team(editor, line, &value, true);
         },
            [person = line->get_person()->get_unique_id(), year = line->year, sequence = line->sequence](DATABASE& in) {
                const DATABASE_TABLE<PLAYING_HISTORY>* lines = in.get_playing_history_table();
                for (int32_t i = 0; i < lines->get_count(); ++i)
                    if (const PLAYING_HISTORY* found = lines->get(i); found && found->get_person()
                        && found->get_person()->get_unique_id() == person && found->year == year
                        && found->sequence == sequence)
                        return name_of(found->get_team());
                return std::string("no such season");
            },
            wanted });
}

// [SECTION] The colour chooser

std::string channels_of(COLOUR colour)
{
    return std::to_string(colour.get_red()) + "," + std::to_string(colour.get_green()) + ","
        + std::to_string(colour.get_blue());
}

std::string kit_foreground_of(DATABASE& database, int32_t club_id)
{
    const auto* club = dynamic_cast<const CLUB*>(database.get_table(RECORD_TYPE_CLUB)->find_record_by_id(club_id));
    COLOUR colour;
    return club ? channels_of(club->get_kit_first_colour(colour, 0, /*for_match=*/false)) : "no such club";
}

// The number an edit box of the dialog shows.
int32_t number_in(uint32_t box)
{
    return std::atoi(text_in(dialog_child(box)).c_str());
}

// A box of the dialog clicked, what it holds taken back and the text typed
// in its place.
void type_into(HANDS& hands, uint32_t box, const char* text)
{
    hands.click(dialog_child(box));
    hands.chord(u'a', INPUT_EVENT::CONTROL);
    hands.type(text);
}

void walk_the_colour_chooser(HANDS& hands, const std::vector<std::vector<uint8_t>>& loaded)
{
    USER& user = hands.user;
    DATABASE& database = user.world.rig.world.database;
    CLUB* club = club_named(database, CLUB_NAME);
    ASSERT_NE(club, nullptr);
    ASSERT_TRUE(show_club_page(user, *club, 0, "Kits", "team container colours"));
    const auto swatch = [&] { return first_shown<COLOUR_BUTTON>(user.screen()); };
    ASSERT_NE(swatch(), nullptr) << "the home kit's foreground";
    const std::string before = kit_foreground_of(database, club->get_unique_id());

    hands.click(swatch());
    ASSERT_NE(open_dialog_of<COLOUR_DIALOG>(), nullptr) << "the colour dialog opened";
    hands.click(dialog_child(DIALOG::CANCEL));
    EXPECT_EQ(dialog_on_top(), nullptr);
    EXPECT_EQ(kit_foreground_of(database, club->get_unique_id()), before) << "Cancel changes nothing";

    hands.click(swatch());
    auto* dialog = open_dialog_of<COLOUR_DIALOG>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(channels_of(dialog->get_colour()), before) << "the dialog opens on the kit's colour";
    auto* selector = dynamic_cast<HSL_SELECTOR*>(dialog_child(COLOUR_DIALOG::SELECTOR));
    ASSERT_NE(selector, nullptr);
    const auto new_colour = [&] {
        return channels_of(
            dialog_child(COLOUR_DIALOG::NEW_COLOUR)->get_property_value(COLOUR_BUTTON::COLOUR_CODE).as_colour());
    };

    // A click in the square picks its saturation (across) and lightness
    // (down) for the hue shown; the hue stays.
    const int32_t hue = number_in(four_char_code("hue "));
    const RECTANGLE square = selector->get_square();
    hands.click_at(int16_t(square.left + (square.width - 1) * 3 / 4), int16_t(square.top + (square.height - 1) / 2));
    EXPECT_EQ(number_in(four_char_code("hue ")), hue) << "the square keeps the hue";
    EXPECT_NEAR(number_in(four_char_code("satr")), 191, 1) << "three quarters across";
    EXPECT_NEAR(number_in(four_char_code("lght")), 127, 1) << "half way down";
    EXPECT_EQ(new_colour(), channels_of(dialog->get_colour()));
    // A click in the hue bar picks the hue at its height.
    const RECTANGLE bar = selector->get_hue_bar();
    hands.click_at(int16_t(bar.left + bar.width / 2), int16_t(bar.top + (bar.height - 1) / 3));
    EXPECT_NEAR(number_in(four_char_code("hue ")), 85, 1) << "a third down the bar";
    EXPECT_NEAR(number_in(four_char_code("satr")), 191, 1) << "the bar keeps the saturation";
    EXPECT_EQ(new_colour(), channels_of(dialog->get_colour()));

    // Each box typed into: the colour follows.
    type_into(hands, four_char_code("hue "), "20");
    type_into(hands, four_char_code("satr"), "200");
    type_into(hands, four_char_code("lght"), "100");
    {
        COLOUR typed;
        typed.from_hsl(COLOUR_VALUES { 20.0 / 255, 200.0 / 255, 100.0 / 255 });
        EXPECT_EQ(channels_of(dialog->get_colour()), channels_of(typed.kept_by_stream_form()))
            << "the hue, saturation and lightness typed, as the files keep the colour";
    }
    type_into(hands, four_char_code("red "), "200");
    type_into(hands, four_char_code("gren"), "96");
    type_into(hands, four_char_code("blue"), "48");
    EXPECT_EQ(channels_of(dialog->get_colour()), "200,96,48") << "the red, green and blue typed";
    EXPECT_EQ(new_colour(), "200,96,48");
    // The new colour's swatch is only shown: a click on it changes nothing.
    hands.click(dialog_child(COLOUR_DIALOG::NEW_COLOUR));
    EXPECT_EQ(dialog_on_top(), dialog);
    EXPECT_EQ(channels_of(dialog->get_colour()), "200,96,48");

    // Every box shows what the colour holds once the typing there is done,
    // however it ends: a number beyond 0 to 255 as the end it is held to,
    // one written otherwise as the number, a kit's red, green and blue as
    // the files keep them (five bits a channel: 255 is 248). While the user
    // types, the box keeps his typing. The red box held "2005" where the
    // colour used 255.
    const uint32_t boxes[] = { four_char_code("red "), four_char_code("gren"), four_char_code("blue"),
        four_char_code("hue "), four_char_code("satr"), four_char_code("lght") };
    const auto boxes_shown = [&] {
        std::string shown;
        for (const uint32_t box : boxes)
            shown += text_in(dialog_child(box)) + " ";
        return shown;
    };
    const auto colour_held = [&] {
        const COLOUR colour = dialog->get_colour();
        const COLOUR_VALUES& held = dialog->get_hsl();
        std::string shown;
        for (const int32_t value : { int32_t(colour.get_red()), int32_t(colour.get_green()), int32_t(colour.get_blue()),
                 int32_t(held.first * 255 + 0.5), int32_t(held.second * 255 + 0.5), int32_t(held.third * 255 + 0.5) })
            shown += std::to_string(value) + " ";
        return shown;
    };
    const auto focused = [&] {
        const WIDGET* focus = user.screen()->get_focus_widget();
        return focus ? id_text(focus->get_id()) : std::string("nothing");
    };
    enum class ENDING : uint8_t { TAB, RETURN, CLICK_ON_ANOTHER_BOX };
    struct TYPED {
        uint32_t box;
        const char* typed;
        ENDING ending;
        const char* shown;
    };
    const TYPED typed_cases[] = {
        { four_char_code("red "), "2005", ENDING::TAB, "248" },
        { four_char_code("gren"), "-7", ENDING::RETURN, "0" },
        { four_char_code("blue"), "0300", ENDING::CLICK_ON_ANOTHER_BOX, "248" },
        { four_char_code("hue "), "999", ENDING::RETURN, "255" },
        { four_char_code("satr"), "256", ENDING::TAB, "255" },
        { four_char_code("lght"), "2005", ENDING::CLICK_ON_ANOTHER_BOX, "255" },
    };
    for (const TYPED& c : typed_cases) {
        SCOPED_TRACE(id_text(c.box) + " typed " + c.typed);
        type_into(hands, c.box, c.typed);
        EXPECT_EQ(text_in(dialog_child(c.box)), c.typed) << "the typing stays while the user types";
        EXPECT_EQ(new_colour(), channels_of(dialog->get_colour())) << "the colour follows the typing";
        switch (c.ending) {
        case ENDING::TAB: hands.key(INPUT_EVENT::KEY_TAB); break;
        case ENDING::RETURN: hands.key(INPUT_EVENT::KEY_RETURN); break;
        case ENDING::CLICK_ON_ANOTHER_BOX: hands.click(dialog_child(c.box == boxes[0] ? boxes[1] : boxes[0])); break;
        }
        ASSERT_EQ(dialog_on_top(), dialog) << "the dialog stays open";
        EXPECT_EQ(text_in(dialog_child(c.box)), c.shown) << "once the typing is done";
        EXPECT_EQ(boxes_shown(), colour_held()) << "every box shows the value the colour holds";
        if (c.ending == ENDING::TAB) {
            EXPECT_EQ(focused(), id_text(*(std::find(std::begin(boxes), std::end(boxes), c.box) + 1)))
                << "Tab went on to the next box";
        }
    }
    // Tab goes round the dialog's own controls, from the last box back to
    // the first, and never to a widget beneath the dialog; Shift+Tab goes
    // back the same way. Tab in a dialog took the keys nowhere.
    const auto in_dialog = [&] {
        for (const WIDGET* step = user.screen()->get_focus_widget(); step; step = step->get_parent())
            if (step == dialog)
                return true;
        return false;
    };
    hands.click(dialog_child(boxes[5]));
    std::vector<std::string> round = { focused() };
    for (int press = 0; press < 10 && round.back() != id_text(boxes[0]); ++press) {
        hands.key(INPUT_EVENT::KEY_TAB);
        round.push_back(focused());
        EXPECT_TRUE(in_dialog()) << round.back() << " is the dialog's";
    }
    ASSERT_EQ(round.back(), id_text(boxes[0])) << "Tab came round to the first box";
    for (auto back = round.rbegin() + 1; back != round.rend(); ++back) {
        user.key(INPUT_EVENT::KEY_TAB, INPUT_EVENT::SHIFT);
        EXPECT_EQ(focused(), *back) << "Shift+Tab goes back";
    }

    // Typed beyond its range and OK clicked at once: the colour chosen is
    // the one the dialog showed, held to its range, as the files keep it.
    type_into(hands, four_char_code("gren"), "96");
    type_into(hands, four_char_code("blue"), "48");
    type_into(hands, four_char_code("red "), "2005");
    EXPECT_EQ(new_colour(), "248,96,48");
    hands.click(dialog_child(DIALOG::OK));
    EXPECT_EQ(dialog_on_top(), nullptr) << "OK closed the dialog";
    ASSERT_NE(swatch(), nullptr);
    EXPECT_EQ(channels_of(swatch()->get_property_value(COLOUR_BUTTON::COLOUR_CODE).as_colour()), "248,96,48")
        << "the page shows the colour chosen";

    const int32_t club_id = club->get_unique_id();
    expect_landed(hands, loaded,
        { [club](DATABASE_EDITOR& editor) {
             DB_COLOUR_PAIR colours;
             club->get_kit_first_colour(colours.foreground_colour, 0, false);
             club->get_kit_second_colour(colours.background_colour, 0, false);
             club->get_kit_third_colour(colours.outline_colour, 0, false);
             colours.kit_style = club->get_kit_style(0, false);
             colours.foreground_colour = COLOUR::from_channels(248, 96, 48);
             TYPED_VALUE value(make_colour_data(0, false, false, colours));
             set_colour_pair(editor, club, &value, true);
         },
            [club_id](DATABASE& in) { return kit_foreground_of(in, club_id); }, "248,96,48" });
}

// [SECTION] Every kind of colour field

// A colour of a record that the files keep in 16 bits, five bits a
// channel: the page that shows it, its swatch there, the field read and
// written by hand (the fixture), and its setter.
struct COLOUR_FIELD {
    const char* name;
    int32_t record_type;
    const char* panel;
    const char* page;
    // The swatch's id; 0 for the first swatch of the page (the home kit's
    // foreground).
    uint32_t swatch;
    std::function<DATABASE_RECORD*(DATABASE&)> pick;
    std::function<COLOUR(const DATABASE_RECORD&)> read;
    std::function<void(DATABASE_RECORD&, COLOUR)> write;
    std::function<void(DATABASE_EDITOR&, DATABASE_RECORD*, COLOUR)> set;
    // Where the record shows colours of another (an award those of its
    // competition or nation): lets it show its own, and answers what puts
    // it back; null where it always shows its own.
    std::function<std::function<void()>(DATABASE_RECORD&)> show_own_colours;
};

COLOUR home_kit_foreground(const DATABASE_RECORD& record)
{
    COLOUR colour;
    const auto* container = dynamic_cast<const TEAM_CONTAINER*>(&record);
    return container ? container->get_kit_first_colour(colour, 0, /*for_match=*/false) : COLOUR();
}

void write_home_kit_foreground(DATABASE_RECORD& record, COLOUR colour)
{
    auto* container = dynamic_cast<TEAM_CONTAINER*>(&record);
    ASSERT_TRUE(container && container->colour_pairs.get_count() > 0);
    container->colour_pairs.element(0).foreground_colour = colour;
}

void set_home_kit_foreground(DATABASE_EDITOR& editor, DATABASE_RECORD* record, COLOUR colour)
{
    const auto* container = dynamic_cast<const TEAM_CONTAINER*>(record);
    ASSERT_NE(container, nullptr);
    DB_COLOUR_PAIR colours;
    container->get_kit_first_colour(colours.foreground_colour, 0, false);
    container->get_kit_second_colour(colours.background_colour, 0, false);
    container->get_kit_third_colour(colours.outline_colour, 0, false);
    colours.kit_style = container->get_kit_style(0, false);
    colours.foreground_colour = colour;
    TYPED_VALUE value(make_colour_data(0, false, false, colours));
    set_colour_pair(editor, record, &value, true);
}

// The first record of the table that passes.
template <typename RECORD>
RECORD* first_of(DATABASE& database, int32_t record_type, const std::function<bool(const RECORD&)>& passes)
{
    const DATABASE_TABLE_BASE* table = database.get_table(record_type);
    for (int32_t i = 0; table && i < table->get_count(); ++i)
        if (auto* record = dynamic_cast<RECORD*>(table->get_record(i)); record && passes(*record))
            return record;
    return nullptr;
}

bool has_a_kit(const TEAM_CONTAINER& container)
{
    return container.colour_pairs.get_count() > 0;
}

std::string word_of(COLOUR colour)
{
    char text[12];
    std::snprintf(text, sizeof text, "%08X", colour.get_word());
    return text;
}

const COLOUR_FIELD COLOUR_FIELDS[] = {
    { "a club's home kit", RECORD_TYPE_CLUB, "clbp", "tccl", 0,
        [](DATABASE& database) -> DATABASE_RECORD* { return club_named(database, CLUB_NAME); },
        home_kit_foreground, write_home_kit_foreground, set_home_kit_foreground, nullptr },
    { "a nation's home kit", RECORD_TYPE_NATION, "ntnp", "tccl", 0,
        [](DATABASE& database) -> DATABASE_RECORD* {
            return first_of<NATION>(database, RECORD_TYPE_NATION, has_a_kit);
        },
        home_kit_foreground, write_home_kit_foreground, set_home_kit_foreground, nullptr },
    { "a competition's first colour", RECORD_TYPE_COMP, "cmpp", "dtls", four_char_code("fcol"),
        [](DATABASE& database) -> DATABASE_RECORD* {
            return first_of<COMP>(database, RECORD_TYPE_COMP, [](const COMP& comp) { return !comp.get_nation(); });
        },
        [](const DATABASE_RECORD& record) { return static_cast<const COMP&>(record).colours.foreground_colour; },
        [](DATABASE_RECORD& record, COLOUR colour) { static_cast<COMP&>(record).colours.foreground_colour = colour; },
        [](DATABASE_EDITOR& editor, DATABASE_RECORD* record, COLOUR colour) {
            TYPED_VALUE value(colour);
            set_competition_foreground_colour(editor, record, &value, true);
        },
        nullptr },
    // The sample's awards all show a competition's or a nation's colours.
    { "an award's second colour", RECORD_TYPE_AWARD, "awdp", "dtls", four_char_code("bcol"),
        [](DATABASE& database) -> DATABASE_RECORD* {
            return first_of<AWARD>(database, RECORD_TYPE_AWARD, [](const AWARD&) { return true; });
        },
        [](const DATABASE_RECORD& record) { return static_cast<const AWARD&>(record).get_colours().background_colour; },
        [](DATABASE_RECORD& record, COLOUR colour) {
            auto& award = static_cast<AWARD&>(record);
            DB_COLOUR_PAIR colours = award.get_colours();
            colours.background_colour = colour;
            award.set_colours(colours);
        },
        [](DATABASE_EDITOR& editor, DATABASE_RECORD* record, COLOUR colour) {
            TYPED_VALUE value(colour);
            set_award_second_colour(editor, record, &value, true);
        },
        [](DATABASE_RECORD& record) -> std::function<void()> {
            auto& award = static_cast<AWARD&>(record);
            DATABASE_RECORD* competition = award.get_competition();
            DATABASE_RECORD* nation = award.get_nation();
            award.set_competition(nullptr);
            award.set_nation(nullptr);
            return [&award, competition, nation] {
                award.set_competition(competition);
                award.set_nation(nation);
            };
        } },
};

// The field's swatch clicked, 255 typed in the red box and the box left,
// 100 typed in the green one and OK clicked at once: the colour the dialog
// showed as chosen.
COLOUR choose_255_and_100(HANDS& hands, const std::function<WIDGET*()>& swatch)
{
    hands.click(swatch());
    if (!open_dialog_of<COLOUR_DIALOG>()) {
        ADD_FAILURE() << "the colour dialog opened";
        return COLOUR();
    }
    type_into(hands, four_char_code("red "), "255");
    hands.key(INPUT_EVENT::KEY_TAB);
    EXPECT_EQ(text_in(dialog_child(four_char_code("red "))), "248") << "the red the files keep";
    type_into(hands, four_char_code("gren"), "100");
    const COLOUR shown
        = dialog_child(COLOUR_DIALOG::NEW_COLOUR)->get_property_value(COLOUR_BUTTON::COLOUR_CODE).as_colour();
    hands.click(dialog_child(DIALOG::OK));
    EXPECT_EQ(dialog_on_top(), nullptr) << "OK closed the dialog";
    return shown;
}

// Each colour the files keep in 16 bits, chosen by the user: the dialog,
// the page, the record, the dialog opened again, the files saved and
// loaded again all hold the colour as the files keep it (a red of 255 was
// shown and held until a save and a load made it 248); the step undone
// gives back every byte, a colour the files could not keep included.
void walk_every_colour_field(HANDS& hands, const std::vector<std::vector<uint8_t>>&)
{
    USER& user = hands.user;
    LOADED_EDITOR& world = user.world;
    DATABASE& database = world.rig.world.database;
    DATABASE_EDITOR& editor = world.rig.world.editor;
    std::vector<std::function<void()>> put_back;
    for (const COLOUR_FIELD& field : COLOUR_FIELDS) {
        SCOPED_TRACE(field.name);
        DATABASE_RECORD* record = field.pick(database);
        ASSERT_NE(record, nullptr);
        if (field.show_own_colours)
            put_back.push_back(field.show_own_colours(*record));
        const int32_t id = record->get_unique_id();
        const COLOUR before = field.read(*record);
        const auto bytes_before = database_bytes(database);
        user.open(field.panel, nullptr);
        pick_record(user, field.record_type, id);
        user.show_page(code_of(field.page), code_of(field.panel));
        ASSERT_EQ(shown_record(user), record);
        const auto swatch = [&]() -> WIDGET* {
            WIDGET* found = field.swatch ? user.child(field.swatch) : first_shown<COLOUR_BUTTON>(user.screen());
            if (found)
                user.scroll_into_sight(found);
            return found;
        };
        ASSERT_NE(swatch(), nullptr);
        const auto page_shows = [&] { return swatch()->get_property_value(COLOUR_BUTTON::COLOUR_CODE).as_colour(); };
        const std::string kept = word_of(COLOUR::from_channels(248, 96, before.get_blue()));

        EXPECT_EQ(word_of(choose_255_and_100(hands, swatch)), kept) << "the dialog's new colour";
        EXPECT_EQ(word_of(field.read(*record)), kept) << "the record holds the colour chosen";
        EXPECT_EQ(word_of(page_shows()), kept) << "the page shows what the record holds";
        hands.click(swatch());
        ASSERT_NE(open_dialog_of<COLOUR_DIALOG>(), nullptr);
        EXPECT_EQ(word_of(open_dialog_of<COLOUR_DIALOG>()->get_colour()), kept) << "the dialog opened again";
        hands.key(INPUT_EVENT::KEY_ESCAPE);
        EXPECT_EQ(dialog_on_top(), nullptr) << "Escape closed the dialog";
        hands.chord(u's', INPUT_EVENT::CONTROL);
        finish_the_pass(world);
        EXPECT_FALSE(editor.is_modified()) << "Ctrl+S saved";
        {
            DATABASE saved;
            ASSERT_TRUE(read_the_saved_folder(world, saved));
            const DATABASE_RECORD* loaded_again = saved.get_table(field.record_type)->find_record_by_id(id);
            ASSERT_NE(loaded_again, nullptr);
            EXPECT_EQ(word_of(field.read(*loaded_again)), kept) << "the folder loaded again";
        }
        register_process(&database);
        hands.chord(u'z', INPUT_EVENT::CONTROL);
        EXPECT_EQ(word_of(field.read(*record)), word_of(before));
        EXPECT_TRUE(database_bytes(database) == bytes_before) << "Ctrl+Z gives back every byte";
        EXPECT_EQ(word_of(page_shows()), word_of(before)) << "and the page shows it";
        // The swatch answers the next click, the pointer still where it
        // rested, after the dialog was closed by Escape and the step undone
        // made the kit table's rows again: the click went to the table.
        hands.click(swatch());
        EXPECT_NE(open_dialog_of<COLOUR_DIALOG>(), nullptr) << "the swatch clicked after Escape and Ctrl+Z";
        if (dialog_on_top())
            hands.click(dialog_child(DIALOG::CANCEL));
        hands.chord(u'y', INPUT_EVENT::CONTROL);
        EXPECT_EQ(word_of(field.read(*record)), kept) << "Ctrl+Y";
        EXPECT_EQ(word_of(page_shows()), kept);
        hands.chord(u'z', INPUT_EVENT::CONTROL);
        EXPECT_EQ(word_of(field.read(*record)), word_of(before));

        // A colour the files cannot keep (white as a skin names it, as a
        // new record takes it): the setter stores it as they keep it, and
        // Ctrl+Z, after the setter or after the dialog, gives it back as
        // it was.
        const COLOUR white = COLOUR::from_channels(255, 255, 255);
        field.write(*record, white);
        editor.get_history()->clear(/*free_memory=*/true);
        field.set(editor, record, COLOUR::from_channels(255, 100, 7));
        EXPECT_EQ(word_of(field.read(*record)), word_of(COLOUR::from_channels(248, 96, 0))) << "the setter";
        hands.chord(u'z', INPUT_EVENT::CONTROL);
        EXPECT_EQ(word_of(field.read(*record)), word_of(white)) << "the setter's step undone";
        choose_255_and_100(hands, swatch);
        EXPECT_EQ(word_of(field.read(*record)), word_of(COLOUR::from_channels(248, 96, 248))) << "the dialog";
        hands.chord(u'z', INPUT_EVENT::CONTROL);
        EXPECT_EQ(word_of(field.read(*record)), word_of(white)) << "the dialog's step undone";
        field.write(*record, before);
        editor.get_history()->clear(/*free_memory=*/true);
    }
    // The records as loaded, saved: every file of the folder is as loaded.
    for (const auto& put : put_back)
        put();
    editor.set_modified(true);
    hands.chord(u's', INPUT_EVENT::CONTROL);
    finish_the_pass(world);
    EXPECT_TRUE(world.folder_as_loaded());
}

// [SECTION] The names in every language

std::string long_names_of(DATABASE& database, int32_t club_id)
{
    auto* club = dynamic_cast<CLUB*>(database.get_table(RECORD_TYPE_CLUB)->find_record_by_id(club_id));
    if (!club)
        return "no such club";
    TYPED_LIST names;
    capture_language_names(database, *club, CLUB_LANGUAGE_NAMES, names);
    std::string shown;
    const int32_t stride = CLUB_LANGUAGE_NAMES.field_count + 1;
    for (int16_t at = 0; at + stride <= names.get_count(); at = int16_t(at + stride))
        shown
            += (shown.empty() ? "" : " | ") + plain_text(names.value_at(int16_t(at + 1 + CLUB_LONG_NAME)).as_string());
    return shown;
}

// Each key of the typing table pressed in a box being typed in, in a row
// of a dialog's list: the keys stay in the box, with its text as typed and
// the caret at its end (Home is followed by End), and the list's highlight
// stays on the row. Up moved the highlight off the row, the typing going
// on in the box, and Copy to Every Language then copied the row above.
void keys_stay_in_the_box_of_a_row(HANDS& hands, TABLE& list, EDIT_BOX& box)
{
    const uint32_t row = list.get_first_selected_row_id();
    const std::string typed = text_in(&box);
    const std::pair<const char*, uint32_t> keys[] = { { "Up", INPUT_EVENT::KEY_UP },
        { "Down", INPUT_EVENT::KEY_DOWN }, { "Page Up", INPUT_EVENT::KEY_PAGE_UP },
        { "Page Down", INPUT_EVENT::KEY_PAGE_DOWN }, { "Home, then End", INPUT_EVENT::KEY_HOME },
        { "End", INPUT_EVENT::KEY_END } };
    for (const auto& [name, key] : keys) {
        SCOPED_TRACE(name);
        hands.key(key);
        ASSERT_EQ(get_current_screen()->get_focus_widget(), &box) << "the keys stay in the box";
        if (key == INPUT_EVENT::KEY_HOME) {
            EXPECT_EQ(box.get_caret(), 0);
            hands.key(INPUT_EVENT::KEY_END);
        }
        EXPECT_EQ(text_in(&box), typed);
        EXPECT_EQ(box.get_caret(), int32_t(typed.size()));
        EXPECT_EQ(list.count_selected_rows(), 1);
        EXPECT_EQ(list.get_first_selected_row_id(), row) << "the highlight stays on the row typed in";
    }
}

void walk_the_language_editor(HANDS& hands, const std::vector<std::vector<uint8_t>>& loaded)
{
    USER& user = hands.user;
    DATABASE& database = user.world.rig.world.database;
    CLUB* club = club_named(database, CLUB_NAME);
    ASSERT_NE(club, nullptr);
    ASSERT_TRUE(show_details(user, *club, 0));
    const int32_t club_id = club->get_unique_id();
    const std::string before = long_names_of(database, club_id);
    const auto names_button = [&] { return user.child(four_char_code("nmbt")); };

    hands.click(names_button());
    ASSERT_NE(open_dialog_of<LANGUAGE_EDITOR_DIALOG>(), nullptr) << "the names in every language";
    hands.click(dialog_child(DIALOG::CANCEL));
    EXPECT_EQ(dialog_on_top(), nullptr);
    EXPECT_EQ(long_names_of(database, club_id), before) << "Cancel changes nothing";

    hands.click(names_button());
    auto* dialog = open_dialog_of<LANGUAGE_EDITOR_DIALOG>();
    ASSERT_NE(dialog, nullptr);
    auto* table = dynamic_cast<TABLE*>(dialog_child(LANGUAGE_EDITOR_DIALOG::TABLE_ID));
    ASSERT_NE(table, nullptr);
    const int32_t languages = table->get_row_count() - table->get_first_data_row();
    ASSERT_GE(languages, 2);
    WIDGET* copy = dialog_child(LANGUAGE_EDITOR_DIALOG::COPY);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->is_enabled()) << "Copy waits for a language picked";
    // The first language picked by its name; then a click into the last
    // language's box picks that row in its place, and the name typed there,
    // the keys of the typing table pressed in it, is copied into every
    // other.
    hands.click(table->get_cell_widget(0, 0));
    EXPECT_EQ(table->get_first_selected_row_id(), 0u) << "the click on the language picked its row";
    EXPECT_TRUE(copy->is_enabled()) << "a language picked offers Copy";
    const int32_t last = languages - 1;
    hands.click(table->get_cell_widget(1, last));
    EXPECT_EQ(table->count_selected_rows(), 1);
    EXPECT_EQ(table->get_first_selected_row_id(), uint32_t(last)) << "the click into its box picked the last row";
    hands.chord(u'a', INPUT_EVENT::CONTROL);
    hands.type("Almena FK");
    auto* typed_in = dynamic_cast<EDIT_BOX*>(table->get_cell_widget(1, last));
    ASSERT_NE(typed_in, nullptr);
    keys_stay_in_the_box_of_a_row(hands, *table, *typed_in);
    hands.click(copy);
    for (int32_t row = 0; row < languages; ++row)
        EXPECT_EQ(text_in(table->get_cell_widget(1, row)), "Almena FK") << "row " << row;
    hands.click(dialog_child(DIALOG::OK));
    EXPECT_EQ(dialog_on_top(), nullptr) << "OK closed the dialog";
    EXPECT_EQ(text_in(user.child(four_char_code("name"))), "Almena FK") << "the page shows the name";

    std::string expected;
    for (int32_t row = 0; row < languages; ++row)
        expected += (row ? " | " : "") + std::string("Almena FK");
    TYPED_LIST answered;
    capture_language_names(database, *club, CLUB_LANGUAGE_NAMES, answered);
    expect_landed(hands, loaded,
        { [club, answered](DATABASE_EDITOR& editor) {
             TYPED_VALUE value(answered);
             set_club_language_names(editor, club, &value, true);
         },
            [club_id](DATABASE& in) { return long_names_of(in, club_id); }, expected });
}

// [SECTION] Lists that pop up

MODAL_MENU* open_menu()
{
    return top_modal_widget<MODAL_MENU>([](const MODAL_MENU& menu) { return !menu.is_closing(); });
}

POPUP_BUTTON* popup_of(WIDGET* widget)
{
    if (auto* list = dynamic_cast<SELECTION_LIST*>(widget))
        return list->get_popup();
    return dynamic_cast<POPUP_BUTTON*>(widget);
}

// The pop-up's list opened by a click and closed by Escape, choosing
// nothing and leaving the dialog open; opened again by a click, and the
// item of the id clicked (the wheel over a long list first).
void choose_in_popup(HANDS& hands, WIDGET* control, uint32_t item_id)
{
    POPUP_BUTTON* popup = popup_of(control);
    ASSERT_NE(popup, nullptr);
    SCOPED_TRACE("the pop-up " + class_and_id(*popup) + " showing " + text_in(popup));
    ASSERT_TRUE(popup->is_enabled()) << "the pop-up offers a list";
    DIALOG* dialog = dialog_on_top();
    const uint32_t before = popup->get_selected_id();
    hands.click(popup);
    ASSERT_NE(open_menu(), nullptr) << "the click opened the list";
    hands.key(INPUT_EVENT::KEY_ESCAPE);
    EXPECT_EQ(open_menu(), nullptr) << "Escape closed the list";
    EXPECT_EQ(dialog_on_top(), dialog) << "and only the list";
    EXPECT_EQ(popup->get_selected_id(), before) << "Escape chose nothing";
    hands.click(popup);
    MODAL_MENU* menu = open_menu();
    ASSERT_NE(menu, nullptr) << "a click opened the list again";
    MENU_ITEM_SOURCE* items = menu->get_contents();
    const int32_t index = items ? items->index_of_id(item_id) : -1;
    ASSERT_GE(index, 0) << "the list offers " << id_text(item_id);
    // A list taller than the window: the wheel over it brings the item
    // into sight.
    const RECTANGLE box = menu->rectangle();
    for (int notch = 0; notch < 60; ++notch) {
        const RECTANGLE area = menu->item_screen_rectangle(*items->get_item(index));
        if (area.top >= box.top && area.top + area.height <= box.top + box.height)
            break;
        hands.user.rig.move_mouse(int16_t(box.left + box.width / 2), int16_t(box.top + box.height / 2));
        hands.tick(1);
        hands.user.rig.window->get_mouse_state().add_wheel(area.top < box.top ? 1 : -1);
        hands.tick(1);
    }
    const RECTANGLE area = menu->item_screen_rectangle(*items->get_item(index));
    hands.click_at(int16_t(area.left + area.width / 2), int16_t(area.top + area.height / 2));
    // The choice may rebuild what holds the pop-up (a condition of the
    // filter dialog): the row checks what it shows.
    EXPECT_EQ(open_menu(), nullptr) << "the choice closed the list";
}

// A button of the menu bar clicked, then the item of the menu it opens.
void choose_from_menu_bar(HANDS& hands, uint32_t button, uint32_t item)
{
    hands.click(hands.user.child(button));
    MODAL_MENU* menu = open_menu();
    ASSERT_NE(menu, nullptr) << "the menu opened";
    MENU_ITEM_SOURCE* items = menu->get_contents();
    const int32_t index = items ? items->index_of_id(item) : -1;
    ASSERT_GE(index, 0) << "the menu offers " << id_text(item);
    ASSERT_FALSE(items->get_item(index)->get_bool(four_char_code("disa"))) << id_text(item) << " is offered";
    const RECTANGLE area = menu->item_screen_rectangle(*items->get_item(index));
    hands.click_at(int16_t(area.left + area.width / 2), int16_t(area.top + area.height / 2));
}

// [SECTION] The filter dialog

FILTER_TABLE* conditions()
{
    return dynamic_cast<FILTER_TABLE*>(dialog_child(FILTER_DIALOG::FIRST_TABLE));
}

// The widget of a column of the conditions' row.
WIDGET* condition_cell(uint32_t column_id, int32_t row)
{
    FILTER_TABLE* table = conditions();
    const int32_t column = table ? table->find_column_by_id(column_id, true) : -1;
    return column >= 0 && row < table->get_row_count() ? table->get_cell_widget(column, row) : nullptr;
}

std::string shown_text(WIDGET* widget)
{
    if (auto* panel = dynamic_cast<DATA_ITEM_FILTER_PANEL*>(widget))
        widget = panel->find_descendant(DATA_ITEM_FILTER_PANEL::NAME_TEXT, false);
    else if (auto* list = dynamic_cast<SELECTION_LIST*>(widget))
        widget = list->get_popup();
    return text_in(widget);
}

// The conditions as the dialog shows them, a row a line: connector,
// subject, comparison, value.
std::string shown_conditions()
{
    FILTER_TABLE* table = conditions();
    std::string rows;
    for (int32_t row = 0; table && row < table->get_row_count() - table->get_first_data_row(); ++row) {
        rows += "\n ";
        for (const uint32_t column : { FILTER_TABLE::CONNECTOR_COLUMN, FILTER_TABLE::SUBJECT_COLUMN,
                 FILTER_TABLE::COMPARISON_COLUMN, FILTER_TABLE::FIRST_VALUE_COLUMN })
            rows += " [" + shown_text(condition_cell(column, row)) + "]";
    }
    return rows;
}

std::string list_heading(USER& user)
{
    WIDGET* heading = user.screen()->get_record_list()->find_child(DATA_ITEM_PANEL::HEADING_BOX);
    return heading ? plain_text(heading->get_property_value(four_char_code("titl")).as_string()) : "no heading";
}

// The people of the club aged at least the age.
int32_t people_at_club_aged(DATABASE& database, const CLUB& club, int32_t age)
{
    const TQ_DATE today = database.get_current_date();
    const DATABASE_TABLE_BASE* people = database.get_table(RECORD_TYPE_PERSON);
    int32_t found = 0;
    for (int32_t i = 0; i < people->get_count(); ++i)
        if (const auto* person = dynamic_cast<const ACTUAL_PERSON*>(people->get_record(i));
            person && person->get_club() == &club && person->get_age(&today) >= age)
            ++found;
    return found;
}

constexpr const char* SAVED_NAME = "Veterans";

void walk_the_filter_dialog(HANDS& hands, const std::vector<std::vector<uint8_t>>&)
{
    USER& user = hands.user;
    DATABASE& database = user.world.rig.world.database;
    // No filter kept yet.
    std::filesystem::remove(plain_text(SAVED_FILTERS::folder().get_path()) + SAVED_FILTERS::FILE_NAME_TEXT + ".flt");
    SAVED_FILTERS::get().forget();
    user.open("prsp", nullptr);
    const std::string everyone = list_heading(user);
    const auto filter_button = [&] { return user.screen()->get_record_list()->find_child(four_char_code("fdop")); };
    CLUB* club = club_named(database, CLUB_NAME);
    ASSERT_NE(club, nullptr);
    const int32_t age = 30;
    const int32_t found = people_at_club_aged(database, *club, age);
    ASSERT_GT(found, 0);

    hands.click(filter_button());
    ASSERT_NE(open_dialog_of<EDITOR_FILTER_DIALOG>(), nullptr) << "the filter dialog opened";
    hands.click(dialog_child(DIALOG::CANCEL));
    EXPECT_EQ(dialog_on_top(), nullptr);
    EXPECT_EQ(list_heading(user), everyone) << "Cancel filters nothing";

    hands.click(filter_button());
    auto* dialog = open_dialog_of<EDITOR_FILTER_DIALOG>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(shown_conditions(), "\n  [] [Add Condition] [] []");
    // The age, at least 30: the value picked, a step up and down.
    choose_in_popup(hands, condition_cell(FILTER_TABLE::SUBJECT_COLUMN, 0), PERSON_AGE_FILTER_RULE::KIND_TAG);
    choose_in_popup(hands, condition_cell(FILTER_TABLE::COMPARISON_COLUMN, 0), COMPARE_AT_LEAST);
    choose_in_popup(hands, condition_cell(FILTER_TABLE::FIRST_VALUE_COLUMN, 0), uint32_t(age));
    auto* ages = dynamic_cast<SELECTION_LIST*>(condition_cell(FILTER_TABLE::FIRST_VALUE_COLUMN, 0));
    ASSERT_NE(ages, nullptr);
    hands.click(ages->get_plus_button());
    EXPECT_EQ(shown_conditions(), "\n  [] [Age] [Is At Least] [31]") << "plus";
    ages = dynamic_cast<SELECTION_LIST*>(condition_cell(FILTER_TABLE::FIRST_VALUE_COLUMN, 0));
    ASSERT_NE(ages, nullptr);
    hands.click(ages->get_minus_button());
    EXPECT_EQ(shown_conditions(), "\n  [] [Age] [Is At Least] [30]") << "minus";
    // The tick turns the condition off and on.
    const auto tick = [] { return condition_cell(FILTER_TABLE::ENABLED_COLUMN, 0); };
    const auto ticked = [&] { return tick()->get_property_value(four_char_code("valu")).as_bool(); };
    ASSERT_TRUE(ticked());
    hands.click(tick());
    EXPECT_FALSE(ticked()) << "the tick turned the condition off";
    hands.click(tick());
    EXPECT_TRUE(ticked()) << "and on";

    // A club condition added after it, its club picked in the record
    // picker; then a third condition added and deleted.
    choose_in_popup(hands, condition_cell(FILTER_TABLE::INSERT_COLUMN, 0), PERSON_CLUB_FILTER_RULE::KIND_TAG);
    EXPECT_EQ(shown_conditions(), "\n  [] [Age] [Is At Least] [30]\n  [And] [Club] [Is] [Not Set]");
    choose_in_popup(hands, condition_cell(FILTER_TABLE::CONNECTOR_COLUMN, 1), 0);
    EXPECT_EQ(shown_text(condition_cell(FILTER_TABLE::CONNECTOR_COLUMN, 1)), "Or");
    choose_in_popup(hands, condition_cell(FILTER_TABLE::CONNECTOR_COLUMN, 1), 1);
    EXPECT_EQ(shown_text(condition_cell(FILTER_TABLE::CONNECTOR_COLUMN, 1)), "And");
    auto* chooser = dynamic_cast<CONTAINER*>(condition_cell(FILTER_TABLE::FIRST_VALUE_COLUMN, 1));
    ASSERT_NE(chooser, nullptr);
    hands.click(chooser->find_descendant(DATA_ITEM_FILTER_PANEL::PICKED_BOX, false));
    chooser = dynamic_cast<CONTAINER*>(condition_cell(FILTER_TABLE::FIRST_VALUE_COLUMN, 1));
    hands.click(chooser->find_descendant(DATA_ITEM_FILTER_PANEL::CHOOSER, false));
    ASSERT_NE(open_dialog_of<DATA_ITEM_DIALOG>(), nullptr) << "the club's picker";
    auto* clubs = dynamic_cast<DATA_ITEM_PANEL*>(dialog_child(DATA_ITEM_DIALOG::PANEL));
    ASSERT_NE(clubs, nullptr);
    click_row_of_id(hands, *clubs->get_table(), uint32_t(club->get_table_index()));
    hands.click(dialog_child(DATA_ITEM_DIALOG::CONFIRM));
    ASSERT_EQ(dialog_on_top(), dialog) << "back in the filter dialog";
    EXPECT_EQ(shown_conditions(), "\n  [] [Age] [Is At Least] [30]\n  [And] [Club] [Is] [" + name_of(club) + "]");
    const std::string two_conditions = shown_conditions();
    choose_in_popup(hands, condition_cell(FILTER_TABLE::INSERT_COLUMN, 1), PERSON_AGE_FILTER_RULE::KIND_TAG);
    EXPECT_EQ(conditions()->get_row_count() - conditions()->get_first_data_row(), 3);
    hands.click(condition_cell(FILTER_TABLE::DELETE_COLUMN, 2));
    EXPECT_EQ(shown_conditions(), two_conditions) << "Del took the third condition away";

    // Apply filters the list and leaves the dialog open.
    const std::string filtered
        = "People: (" + std::to_string(found) + " of " + everyone.substr(everyone.find(" of ") + 4);
    hands.click(dialog_child(FILTER_DIALOG::APPLY));
    EXPECT_EQ(dialog_on_top(), dialog) << "Apply leaves the dialog open";
    EXPECT_EQ(list_heading(user), filtered) << "Apply filtered the list";

    // Saved under a name, Cancel first: the saved filters then offer it.
    hands.click(dialog_child(EDITOR_FILTER_DIALOG::SAVE_FILTER));
    ASSERT_NE(dialog_on_top(), dialog) << "the name is asked";
    hands.click(dialog_child(DIALOG::CANCEL));
    ASSERT_EQ(dialog_on_top(), dialog);
    EXPECT_EQ(SAVED_FILTERS::get().get_list().get_count(), 0) << "Cancel saved nothing";
    hands.click(dialog_child(EDITOR_FILTER_DIALOG::SAVE_FILTER));
    expect_the_keys_in_its_box(four_char_code("edit"), "the filter's name to save it under");
    hands.click(dialog_child(four_char_code("edit")));
    hands.chord(u'a', INPUT_EVENT::CONTROL);
    hands.type(SAVED_NAME);
    hands.click(dialog_child(DIALOG::OK));
    ASSERT_EQ(dialog_on_top(), dialog);
    {
        FILTER_LIST saved;
        STRING error;
        FOLDER folder = SAVED_FILTERS::folder();
        ASSERT_TRUE(
            read_filter_file(folder, STRING(SAVED_FILTERS::FILE_NAME_TEXT), SAVED_FILTERS::file_type(), saved, error))
            << plain_text(error);
        ASSERT_EQ(saved.get_count(), 1) << "the file holds the filter";
        EXPECT_EQ(plain_text(saved.get(0)->get_name()), SAVED_NAME);
    }

    // Clear takes every condition away; the saved filter brings them back.
    hands.click(dialog_child(FILTER_DIALOG::CLEAR_RULES));
    EXPECT_EQ(shown_conditions(), "\n  [] [Add Condition] [] []");
    choose_in_popup(hands, dialog_child(FILTER_DIALOG::IMPORT_MENU), 0);
    EXPECT_EQ(shown_conditions(), two_conditions) << "the saved filter picked";

    hands.click(dialog_child(DIALOG::OK));
    EXPECT_EQ(dialog_on_top(), nullptr) << "OK closed the dialog";
    EXPECT_EQ(list_heading(user), filtered);
    EXPECT_EQ(user.world.current_list()->get_entry_count(), found);
}

// [SECTION] The saved filters

// A file dialog's row of the entry of the name clicked.
void click_entry(HANDS& hands, const char* name)
{
    auto* files = open_dialog_of<FILE_SELECT_DIALOG>();
    ASSERT_NE(files, nullptr) << "a file dialog";
    int32_t index = -1;
    for (int32_t i = 0; i < files->get_entries().get_count(); ++i)
        if (plain_text(files->get_entries().element(i)->name) == name)
            index = i;
    ASSERT_GE(index, 0) << name << " is listed";
    auto* rows = dynamic_cast<TABLE*>(dialog_child(four_char_code("list")));
    ASSERT_NE(rows, nullptr);
    click_row_of_id(hands, *rows, uint32_t(index));
    EXPECT_EQ(files->get_selected(), index) << "the click chose " << name;
}

PERSON_FILTER* person_filter_named(const char* name)
{
    auto* filter = new PERSON_FILTER;
    filter->set_name(STRING(name));
    filter->set_flags(FILTER::EDITABLE);
    return filter;
}

// The names of the filters in the filter file of the folder.
std::string filters_in_file(const FOLDER& where, const char* name)
{
    FILTER_LIST list;
    STRING error;
    FOLDER folder = where;
    if (!read_filter_file(folder, STRING(name), SAVED_FILTERS::file_type(), list, error))
        return "unread: " + plain_text(error);
    std::string names;
    for (int32_t i = 0; i < list.get_count(); ++i)
        names += (i ? ", " : "") + plain_text(list.get(i)->get_name());
    return names;
}

// The saved filters' rows in the order they stand.
std::string filter_rows(TABLE& table)
{
    std::string names;
    for (int32_t row = 0; row < table.get_row_count() - table.get_first_data_row(); ++row)
        names += (row ? ", " : "") + text_in(table.get_cell_widget(0, row));
    return names;
}

void walk_the_saved_filters(HANDS& hands, const std::vector<std::vector<uint8_t>>&)
{
    USER& user = hands.user;
    // The user has kept two filters; a filter file to import and another
    // that is none lie beside them.
    FOLDER user_folder = SAVED_FILTERS::folder();
    const std::string folder_path = plain_text(user_folder.get_path());
    {
        FILTER_LIST kept;
        kept.add(person_filter_named("Veterans"));
        kept.add(person_filter_named("Youth"));
        FILTER_LIST to_import;
        to_import.add(person_filter_named("Keepers"));
        STRING error;
        ASSERT_TRUE(write_filter_file(
            user_folder, STRING(SAVED_FILTERS::FILE_NAME_TEXT), SAVED_FILTERS::file_type(), kept, error));
        ASSERT_TRUE(write_filter_file(user_folder, STRING("to import"), SAVED_FILTERS::file_type(), to_import, error));
        std::ofstream(folder_path + "not a filter.flt") << "no filter here";
    }
    SAVED_FILTERS::get().forget();
    user.open("prsp", nullptr);
    hands.click(user.screen()->get_record_list()->find_child(four_char_code("fdop")));
    auto* filters = open_dialog_of<EDITOR_FILTER_DIALOG>();
    ASSERT_NE(filters, nullptr);
    const auto open_manager = [&] {
        hands.click(dialog_child(EDITOR_FILTER_DIALOG::MANAGE_FILTERS));
        return open_dialog_of<FILTER_LIST_DIALOG>();
    };

    // Cancel, as OK, leaves the saved filters as the last change left them.
    ASSERT_NE(open_manager(), nullptr) << "Manage... opened the saved filters";
    hands.click(dialog_child(DIALOG::CANCEL));
    ASSERT_EQ(dialog_on_top(), filters) << "back in the filter dialog";
    EXPECT_EQ(filters_in_file(user_folder, SAVED_FILTERS::FILE_NAME_TEXT), "Veterans, Youth");

    FILTER_LIST_DIALOG* manager = open_manager();
    ASSERT_NE(manager, nullptr);
    auto* rows = dynamic_cast<TABLE*>(dialog_child(FILTER_LIST_DIALOG::TABLE_ID));
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(filter_rows(*rows), "Veterans, Youth");
    for (const uint32_t button : { FILTER_LIST_DIALOG::RENAME, FILTER_LIST_DIALOG::COPY, FILTER_LIST_DIALOG::DELETE,
             FILTER_LIST_DIALOG::EXPORT })
        EXPECT_FALSE(dialog_child(button)->is_enabled()) << id_text(button) << " waits for a filter picked";
    // The name heading sorts Z to A and back.
    WIDGET* heading = first_shown<COLUMN_HEADING>(rows);
    ASSERT_NE(heading, nullptr);
    hands.click(heading);
    EXPECT_EQ(filter_rows(*rows), "Youth, Veterans");
    hands.click(heading);
    EXPECT_EQ(filter_rows(*rows), "Veterans, Youth");

    // Renamed: Cancel keeps the name, OK takes the one typed.
    const auto pick = [&](const char* name) {
        for (int32_t row = 0; row < rows->get_row_count() - rows->get_first_data_row(); ++row)
            if (text_in(rows->get_cell_widget(0, row)) == name) {
                hands.click(rows->get_cell_widget(0, row));
                EXPECT_EQ(rows->count_selected_rows(), 1) << name << " picked";
                return;
            }
        ADD_FAILURE() << "no row " << name;
    };
    pick("Veterans");
    hands.click(dialog_child(FILTER_LIST_DIALOG::RENAME));
    ASSERT_NE(open_dialog_of<EDIT_BOX_DIALOG>(), nullptr) << "the new name is asked";
    hands.click(dialog_child(DIALOG::CANCEL));
    ASSERT_EQ(dialog_on_top(), manager) << "Cancel closed the name's dialog";
    EXPECT_EQ(filter_rows(*rows), "Veterans, Youth");
    hands.click(dialog_child(FILTER_LIST_DIALOG::RENAME));
    expect_the_keys_in_its_box(four_char_code("edit"), "a saved filter's new name");
    hands.click(dialog_child(four_char_code("edit")));
    hands.chord(u'a', INPUT_EVENT::CONTROL);
    hands.type("Old Hands");
    hands.click(dialog_child(DIALOG::OK));
    ASSERT_EQ(dialog_on_top(), manager);
    EXPECT_EQ(filter_rows(*rows), "Old Hands, Youth");

    // Copied: Cancel takes the copy back, OK keeps it under its own name;
    // then it is deleted.
    pick("Youth");
    hands.click(dialog_child(FILTER_LIST_DIALOG::COPY));
    ASSERT_NE(open_dialog_of<EDIT_BOX_DIALOG>(), nullptr) << "the copy's name is asked";
    hands.click(dialog_child(DIALOG::CANCEL));
    ASSERT_EQ(dialog_on_top(), manager);
    EXPECT_EQ(filter_rows(*rows), "Old Hands, Youth");
    pick("Youth");
    hands.click(dialog_child(FILTER_LIST_DIALOG::COPY));
    expect_the_keys_in_its_box(four_char_code("edit"), "a copy's name");
    hands.click(dialog_child(DIALOG::OK));
    ASSERT_EQ(dialog_on_top(), manager);
    EXPECT_EQ(filter_rows(*rows), "Old Hands, Youth, Youth (2)");
    pick("Youth (2)");
    hands.click(dialog_child(FILTER_LIST_DIALOG::DELETE));
    EXPECT_EQ(filter_rows(*rows), "Old Hands, Youth");

    // Exported: the filter picked written to the file named.
    pick("Youth");
    hands.click(dialog_child(FILTER_LIST_DIALOG::EXPORT));
    ASSERT_NE(open_dialog_of<FILE_SELECT_DIALOG>(), nullptr) << "the export's file dialog";
    expect_the_keys_in_its_box(four_char_code("name"), "the export's file name");
    hands.click(dialog_child(four_char_code("name")));
    hands.chord(u'a', INPUT_EVENT::CONTROL);
    hands.type("exported");
    hands.click(dialog_child(four_char_code("slct")));
    ASSERT_EQ(dialog_on_top(), manager) << "the file dialog closed";
    EXPECT_EQ(filters_in_file(user_folder, "exported"), "Youth");

    // Imported: a file that holds no filters list is refused in words;
    // the filter file's filter joins the list.
    hands.click(dialog_child(FILTER_LIST_DIALOG::IMPORT));
    ASSERT_NE(open_dialog_of<FILE_SELECT_DIALOG>(), nullptr) << "the import's file dialog";
    click_entry(hands, "not a filter");
    hands.click(dialog_child(four_char_code("slct")));
    ASSERT_NE(dialog_on_top(), manager) << "the refusal is told";
    const std::string refusal = user.world.question_text();
    EXPECT_EQ(refusal.rfind("This file could not be imported\nnot a filter\n", 0), 0u) << refusal;
    EXPECT_NE(refusal.find("another type of file"), std::string::npos) << "and why: " << refusal;
    hands.click(dialog_child(DIALOG::OK));
    ASSERT_EQ(dialog_on_top(), manager);
    EXPECT_EQ(filter_rows(*rows), "Old Hands, Youth");
    hands.click(dialog_child(FILTER_LIST_DIALOG::IMPORT));
    click_entry(hands, "to import");
    hands.click(dialog_child(four_char_code("slct")));
    ASSERT_EQ(dialog_on_top(), manager);
    EXPECT_EQ(filter_rows(*rows), "Keepers, Old Hands, Youth");

    hands.click(dialog_child(DIALOG::OK));
    ASSERT_EQ(dialog_on_top(), filters) << "OK closed the saved filters";
    EXPECT_EQ(filters_in_file(user_folder, SAVED_FILTERS::FILE_NAME_TEXT), "Old Hands, Youth, Keepers")
        << "the saved filters' file";
    // The filter dialog offers them.
    auto* saved = dynamic_cast<POPUP_BUTTON*>(dialog_child(FILTER_DIALOG::IMPORT_MENU));
    ASSERT_NE(saved, nullptr);
    std::string offered;
    for (int32_t i = 0; saved->get_items() && i < saved->get_items()->item_count(); ++i)
        if (const std::string text = plain_text(saved->get_items()->get_item(i)->get_text()); !text.empty())
            offered += (offered.empty() ? "" : ", ") + text;
    EXPECT_EQ(offered, "Keepers, Old Hands, Youth");
    hands.click(dialog_child(DIALOG::CANCEL));
}

// [SECTION] Help

std::string help_title()
{
    return text_in(dialog_child(four_char_code("htlt")));
}

// The help page's word, clicked where it stands (a link's first word).
void click_word(HANDS& hands, const char* word)
{
    auto* page = first_shown<WRAPPABLE_GLYPH_CONTAINER>(dialog_on_top());
    ASSERT_NE(page, nullptr);
    for (int32_t i = 0; i < page->get_glyph_count(); ++i)
        if (auto* glyph = dynamic_cast<TEXT_GLYPH*>(page->get_glyph(i));
            glyph && glyph->is_positioned() && plain_text(glyph->get_text()) == word) {
            const RECTANGLE& area = glyph->rectangle;
            hands.click_at(int16_t(area.left + area.width / 2), int16_t(area.top + area.height / 2));
            return;
        }
    FAIL() << "no word " << word << " on the page";
}

// A shown table's first row that holds the text, clicked.
void click_row_with_text(HANDS& hands, TABLE& table, const std::string& text)
{
    for (int32_t row = 0; row < table.get_row_count() - table.get_first_data_row(); ++row)
        if (WIDGET* cell = table.get_cell_widget(0, row); cell && text_in(cell) == text) {
            TYPED_VALUE id;
            ASSERT_TRUE(table.get_row_property(row, four_char_code("id  "), id));
            click_row_of_id(hands, table, id.as_unsigned_long());
            return;
        }
    FAIL() << "no row " << text;
}

void walk_the_help(HANDS& hands, const std::vector<std::vector<uint8_t>>&)
{
    choose_from_menu_bar(hands, EDITOR_MENUBAR_PANEL::PROGRAM_BUTTON, four_char_code("help"));
    auto* help = open_dialog_of<HTML_HELP_DIALOG>();
    ASSERT_NE(help, nullptr) << "Editor, Help opened the help";
    const std::string start = help_title();
    EXPECT_FALSE(dialog_child(four_char_code("hprv"))->is_enabled()) << "nothing to go back to";

    // The page scrolls by its bar: the track below the thumb, then above.
    auto* box = dynamic_cast<SCROLLING_BOX*>(dialog_child(four_char_code("hbox")));
    ASSERT_NE(box, nullptr);
    auto* bar = dynamic_cast<SCROLL_BAR_BASE*>(box->find_child(four_char_code("VBAR")));
    ASSERT_TRUE(bar && shown_to_user(bar)) << "the start page is longer than the window";
    const auto click_part = [&](int32_t part) {
        const RECTANGLE& area = bar->get_part_rectangle(part);
        hands.click_at(int16_t(area.left + area.width / 2), int16_t(area.top + area.height / 2));
    };
    click_part(SCROLL_BAR_BASE::TRACK_AFTER);
    EXPECT_GT(bar->get_value(), 0) << "scrolled down";
    click_part(SCROLL_BAR_BASE::TRACK_BEFORE);
    EXPECT_EQ(bar->get_value(), 0) << "and up";

    // A link, then Back and Forward.
    click_word(hands, "Undo");
    EXPECT_EQ(help_title(), "Undo and redo") << "the link opened its page";
    hands.click(dialog_child(four_char_code("hprv")));
    EXPECT_EQ(help_title(), start) << "Back";
    hands.click(dialog_child(four_char_code("hnxt")));
    EXPECT_EQ(help_title(), "Undo and redo") << "Forward";

    // The contents: a page picked there, then closed.
    hands.click(dialog_child(four_char_code("hidx")));
    auto* contents = dynamic_cast<TABLE*>(dialog_child(four_char_code("hirs")));
    ASSERT_NE(contents, nullptr) << "Contents shows the pages";
    click_row_with_text(hands, *contents, "Skins");
    EXPECT_EQ(help_title(), "Skins") << "the page picked in the contents";
    hands.click(dialog_child(four_char_code("hipc")));
    EXPECT_EQ(dialog_child(four_char_code("hirs")), nullptr) << "Close hid the contents";

    // A search: the words typed, Search clicked, a page found picked.
    hands.click(dialog_child(four_char_code("htst")));
    hands.type("currency");
    hands.click(dialog_child(four_char_code("hscc")));
    auto* found = dynamic_cast<TABLE*>(dialog_child(four_char_code("hsrs")));
    ASSERT_NE(found, nullptr) << "the results are shown";
    ASSERT_GT(found->get_row_count() - found->get_first_data_row(), 0) << "a page speaks of currency";
    const std::string first_found = text_in(found->get_cell_widget(0, 0));
    click_row_with_text(hands, *found, first_found);
    EXPECT_EQ(help_title(), first_found) << "the page found";
    hands.click(dialog_child(four_char_code("hspc")));
    EXPECT_EQ(dialog_child(four_char_code("hsrs")), nullptr) << "Close hid the results";

    hands.click(dialog_child(DIALOG::OK));
    EXPECT_EQ(dialog_on_top(), nullptr) << "OK closed the help";
}

// [SECTION] Printing

std::string home_folder()
{
    const char* home = getenv("HOME");
    return std::string(home ? home : "") + "/";
}

std::string file_text(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The text file is UTF-16: its ASCII read by dropping the zero bytes.
    std::string text;
    for (const char c : bytes)
        if (c != 0)
            text += c;
    return text;
}

void walk_the_print(HANDS& hands, const std::vector<std::vector<uint8_t>>&)
{
    USER& user = hands.user;
    SYMBOL("print_folder").remove_property(four_char_code("savf"));
    user.open("clbp", nullptr);
    const std::string heading = list_heading(user);
    const auto forms = [] {
        auto* options = dynamic_cast<CONTAINER*>(dialog_on_top()->find_descendant(four_char_code("itms"), true));
        std::vector<WIDGET*> buttons;
        for (int32_t i = 0; options && i < options->child_count(); ++i)
            buttons.push_back(options->child_at(i));
        return buttons;
    };
    const auto chosen = [&] {
        std::string marks;
        for (WIDGET* button : forms())
            marks += button->get_property_value(four_char_code("valu")).as_bool() ? "x" : ".";
        return marks;
    };

    hands.chord(u'p', INPUT_EVENT::CONTROL);
    ASSERT_NE(open_dialog_of<OPTIONS_DIALOG>(), nullptr) << "Ctrl+P asks how to print";
    ASSERT_EQ(forms().size(), 3u);
    EXPECT_EQ(chosen(), ".x.") << "a web page unless chosen otherwise";
    for (const auto& [form, marks] : { std::pair { 0, "x.." }, { 2, "..x" }, { 1, ".x." } }) {
        hands.click(forms()[size_t(form)]);
        EXPECT_EQ(chosen(), marks) << "one form at a time";
    }
    hands.click(dialog_child(DIALOG::CANCEL));
    EXPECT_EQ(dialog_on_top(), nullptr) << "Cancel prints nothing";

    hands.chord(u'p', INPUT_EVENT::CONTROL);
    hands.click(forms()[2]);
    hands.click(dialog_child(DIALOG::OK));
    ASSERT_NE(open_dialog_of<FILE_SELECT_DIALOG>(), nullptr) << "the print's file dialog";
    hands.click(dialog_child(four_char_code("name")));
    hands.chord(u'a', INPUT_EVENT::CONTROL);
    hands.type("clubs");
    hands.click(dialog_child(four_char_code("slct")));
    EXPECT_EQ(dialog_on_top(), nullptr) << "Select printed";
    const std::string written = home_folder() + "clubs.txt";
    const std::string text = file_text(written);
    EXPECT_NE(text.find(heading), std::string::npos) << "the text file holds the list's title: " << text;
    EXPECT_NE(text.find(CLUB_NAME), std::string::npos) << "and its clubs";
    std::filesystem::remove(written);
    SYMBOL("print_folder").remove_property(four_char_code("savf"));
}

// [SECTION] Save As

void walk_save_as(HANDS& hands, const std::vector<std::vector<uint8_t>>&)
{
    USER& user = hands.user;
    LOADED_EDITOR& world = user.world;
    const auto save_as = [&] {
        choose_from_menu_bar(hands, EDITOR_MENUBAR_PANEL::FILE_BUTTON, four_char_code("a100"));
        return open_dialog_of<FILE_SELECT_DIALOG>();
    };
    ASSERT_NE(save_as(), nullptr) << "File, Save As... asks where";
    hands.click(dialog_child(DIALOG::CANCEL));
    EXPECT_EQ(dialog_on_top(), nullptr);

    // Into a new folder, made in the dialog.
    FILE_SELECT_DIALOG* files = save_as();
    ASSERT_NE(files, nullptr);
    expect_the_keys_in_its_box(four_char_code("name"), "Save As's file name");
    hands.click(dialog_child(four_char_code("newf")));
    ASSERT_NE(open_dialog_of<TEXT_DIALOG>(), nullptr) << "the new folder's name is asked";
    expect_the_keys_in_its_box(four_char_code("edit"), "the new folder's name");
    hands.click(dialog_child(DIALOG::CANCEL));
    ASSERT_EQ(dialog_on_top(), files) << "Cancel made no folder";
    hands.click(dialog_child(four_char_code("newf")));
    hands.click(dialog_child(four_char_code("edit")));
    hands.chord(u'a', INPUT_EVENT::CONTROL);
    hands.type("a copy");
    hands.click(dialog_child(DIALOG::OK));
    ASSERT_EQ(dialog_on_top(), files);
    const std::string copy = world.scratch.native("a copy");
    EXPECT_TRUE(std::filesystem::is_directory(copy)) << "the folder made";
    EXPECT_EQ(plain_text(files->get_current_folder().get_name()), "a copy") << "and entered";
    EXPECT_EQ(text_in(dialog_child(four_char_code("name"))), "server_db") << "the main file's name offered";
    hands.click(dialog_child(four_char_code("slct")));
    finish_the_pass(world);
    EXPECT_EQ(dialog_on_top(), nullptr) << "saved";
    // The folder holds the whole database: each file there, and a load of
    // them saves back the same bytes.
    {
        DATABASE saved;
        saved.create_tables();
        FOLDER folder(STRING(utf8_to_utf16(copy + "/").c_str()));
        ASSERT_TRUE(DATABASE_READER(saved).load_folder(folder, /*server=*/true));
        for (const int32_t type : { RECORD_TYPE_PERSON, RECORD_TYPE_CLUB, RECORD_TYPE_TEAM })
            EXPECT_EQ(saved.get_table(type)->get_count(), world.rig.world.database.get_table(type)->get_count());
        FOLDER again = folder_in(world.scratch, "saved again");
        ASSERT_TRUE(DATABASE_WRITER(saved).save_folder(again));
        EXPECT_TRUE(same_folder_files(files_of_folder(copy), files_of_folder(world.scratch.native("saved again"))));
    }
    register_process(&world.rig.world.database);

    // Saved there again, the folder entered from its parent: the question
    // before a file is replaced, No.
    files = save_as();
    ASSERT_NE(files, nullptr);
    EXPECT_EQ(plain_text(files->get_current_folder().get_name()), "a copy") << "where the database is now";
    hands.click(dialog_child(four_char_code("prnt")));
    click_entry(hands, "a copy");
    hands.click(dialog_child(four_char_code("open")));
    EXPECT_EQ(plain_text(files->get_current_folder().get_name()), "a copy") << "Open entered the folder";
    hands.click(dialog_child(four_char_code("slct")));
    ASSERT_NE(dialog_on_top(), files) << "asked before replacing";
    hands.click(dialog_child(four_char_code("no  ")));
    ASSERT_EQ(dialog_on_top(), files) << "No goes back to the file dialog";
    hands.click(dialog_child(DIALOG::CANCEL));
    EXPECT_EQ(dialog_on_top(), nullptr);
}

// Save As opens naming the main file, which its folder holds: Delete is
// greyed all the same until the file's row is marked in the list, and
// again once a second click takes the mark off; a click on it greyed asks
// nothing. Marked, it asks first, and No keeps every file.
void walk_save_as_delete(HANDS& hands, const std::vector<std::vector<uint8_t>>&)
{
    LOADED_EDITOR& world = hands.user.world;
    choose_from_menu_bar(hands, EDITOR_MENUBAR_PANEL::FILE_BUTTON, four_char_code("a100"));
    auto* files = open_dialog_of<FILE_SELECT_DIALOG>();
    ASSERT_NE(files, nullptr) << "File, Save As... asks where";
    ASSERT_EQ(text_in(dialog_child(four_char_code("name"))), "server_db");
    const auto remove = [] { return dialog_child(four_char_code("dele")); };
    // Greyed: a click on it asks nothing (a question asked is answered No).
    const auto expect_greyed = [&](const char* when) {
        ASSERT_NE(remove(), nullptr);
        EXPECT_FALSE(remove()->is_enabled()) << when;
        hands.click(remove());
        if (dialog_on_top() != files) {
            ADD_FAILURE() << when << ": Delete asked";
            hands.click(dialog_child(four_char_code("no  ")));
        }
    };
    expect_greyed("no row marked");

    click_entry(hands, "server_db");
    ASSERT_NE(remove(), nullptr);
    EXPECT_TRUE(remove()->is_enabled()) << "the file's row marked";
    auto* rows = dynamic_cast<TABLE*>(dialog_child(four_char_code("list")));
    ASSERT_NE(rows, nullptr);
    click_row_of_id(hands, *rows, uint32_t(files->get_selected()));
    EXPECT_EQ(rows->count_selected_rows(), 0) << "a second click takes the mark off";
    expect_greyed("no row marked again");

    click_entry(hands, "server_db");
    hands.click(remove());
    ASSERT_NE(dialog_on_top(), files) << "marked, Delete asks first";
    hands.click(dialog_child(four_char_code("no  ")));
    ASSERT_EQ(dialog_on_top(), files);
    hands.click(dialog_child(DIALOG::CANCEL));
    EXPECT_EQ(dialog_on_top(), nullptr);
    EXPECT_TRUE(world.folder_as_loaded()) << "every file kept";
}

// [SECTION] The load dialog

std::string listed_folder()
{
    auto* files = open_dialog_of<FILE_SELECT_DIALOG>();
    return files ? plain_text(files->get_current_folder().get_path()) : "no file dialog";
}

std::string first_listed()
{
    auto* rows = dynamic_cast<TABLE*>(dialog_child(four_char_code("list")));
    auto* files = open_dialog_of<FILE_SELECT_DIALOG>();
    if (!rows || !files)
        return "no list";
    for (int32_t i = 0; i < files->get_entries().get_count(); ++i)
        if (rows->find_row_by_id(uint32_t(i)) == 0)
            return plain_text(files->get_entries().element(i)->name);
    return "none";
}

constexpr int16_t OTHER_YEAR = 1234;

void walk_the_load_dialog(HANDS& hands, const std::vector<std::vector<uint8_t>>&)
{
    USER& user = hands.user;
    LOADED_EDITOR& world = user.world;
    // Another database, whose club was founded in another year, and a
    // spare copy, among folders of old seasons; the folder that holds them
    // used before.
    SCRATCH_FOLDER place;
    const std::string archive = place.native("archive") + "/";
    {
        DATABASE other;
        other.create_tables();
        FOLDER sample(STRING(utf8_to_utf16(SAMPLE_DATABASE_FOLDER).c_str()));
        ASSERT_TRUE(DATABASE_READER(other).load_folder(sample, /*server=*/true));
        CLUB* club = club_named(other, CLUB_NAME);
        ASSERT_NE(club, nullptr);
        club->year_founded = OTHER_YEAR;
        place.make_folder("archive/other");
        FOLDER into(STRING(utf8_to_utf16(archive + "other/").c_str()));
        ASSERT_TRUE(DATABASE_WRITER(other).save_folder(into));
    }
    register_process(&world.rig.world.database);
    place.make_folder("archive/spare");
    for (const char* name : DATABASE_FILES)
        std::filesystem::copy_file(std::string(SAMPLE_DATABASE_FOLDER) + name, archive + "spare/" + name);
    for (int season = 1; season <= 14; ++season)
        place.make_folder("archive/season " + std::string(season < 10 ? "0" : "") + std::to_string(season));
    FILE_SELECT_DIALOG::add_to_recent_folders(FOLDER(STRING(utf8_to_utf16(archive).c_str())));

    // A database is opened from the info screen.
    const auto screen_child = [&](const char* id) {
        hands.wait();
        return user.screen() ? nullptr : get_current_screen()->find_child(code_of(id));
    };
    const auto open = [&]() -> FILE_SELECT_DIALOG* {
        choose_from_menu_bar(hands, EDITOR_MENUBAR_PANEL::PROGRAM_BUTTON, four_char_code("ibtn"));
        WIDGET* open_editor = screen_child("open");

        EXPECT_NE(open_editor, nullptr) << "Editor, Info shows Open Editor";
        if (!open_editor)
            return nullptr;
        hands.click(open_editor);
        hands.tick(5);
        hands.hear_the_editor();
        return open_dialog_of<FILE_SELECT_DIALOG>();
    };
    // Cancel: the info screen, the database still loaded behind it.
    ASSERT_NE(open(), nullptr) << "Open Editor opened the load dialog";
    hands.click(dialog_child(DIALOG::CANCEL));
    EXPECT_EQ(dialog_on_top(), nullptr);
    EXPECT_EQ(user.screen(), nullptr) << "the info screen";
    EXPECT_TRUE(world.rig.world.editor.is_loaded());
    WIDGET* back = screen_child("fini");
    ASSERT_NE(back, nullptr) << "Back to Editor";
    hands.click(back);
    hands.tick(5);
    ASSERT_NE(user.screen(), nullptr) << "back on the editor";
    hands.hear_the_editor();

    FILE_SELECT_DIALOG* files = open();
    ASSERT_NE(files, nullptr);
    const std::string start = listed_folder();
    // Up, and the path's pop-up a level higher still.
    hands.click(dialog_child(four_char_code("prnt")));
    const std::string up = listed_folder();
    EXPECT_EQ(up + plain_text(FOLDER(STRING(utf8_to_utf16(start).c_str())).get_name()) + "/", start) << "Up";
    choose_in_popup(hands, dialog_child(four_char_code("path")), 1);
    EXPECT_EQ(listed_folder() + plain_text(FOLDER(STRING(utf8_to_utf16(up).c_str())).get_name()) + "/", up)
        << "a level up by the path";
    // The recent folders: the archive.
    auto* recent = dynamic_cast<POPUP_BUTTON*>(dialog_child(four_char_code("refo")));
    ASSERT_TRUE(recent && recent->is_enabled()) << "a folder used before";
    MENU_ITEM_SOURCE* recent_items = recent->get_items();
    ASSERT_TRUE(recent_items && recent_items->item_count() > 0);
    choose_in_popup(hands, recent, recent_items->get_item(recent_items->item_count() - 1)->get_item_id());
    ASSERT_EQ(listed_folder(), archive) << "the recent folder picked";

    // The list: sorted by its headings, scrolled by its bar.
    auto* rows = dynamic_cast<TABLE*>(dialog_child(four_char_code("list")));
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(first_listed(), "other");
    // Each heading clicked, which sorts by its column.
    std::vector<COLUMN_HEADING*> headings;
    {
        class HEADINGS : public WIDGET_ITERATOR {
        public:
            bool visit(WIDGET* widget) override
            {
                if (auto* heading = dynamic_cast<COLUMN_HEADING*>(widget); heading && shown_to_user(heading))
                    found.push_back(heading);
                return false;
            }
            std::vector<COLUMN_HEADING*> found;
        } finder;
        rows->find_widget(finder, CONTAINER::RECURSIVE);
        headings = finder.found;
    }
    ASSERT_GE(headings.size(), 2u);
    for (COLUMN_HEADING* heading : headings)
        hands.click(heading);
    // The name's heading turns the order at each click.
    hands.click(headings[1]);
    const std::string by_name = first_listed();
    hands.click(headings[1]);
    EXPECT_NE(first_listed(), by_name) << "the name's heading turned the order";
    hands.click(headings[1]);
    EXPECT_EQ(first_listed(), by_name);
    click_each_part_of_the_scroll_bar(hands, *rows);

    // A file deleted: No keeps it, Yes deletes it.
    // A folder picked turns Select into Open.
    click_entry(hands, "spare");
    EXPECT_EQ(text_in(dialog_child(four_char_code("slct"))), "Open");
    hands.click(dialog_child(four_char_code("slct")));
    ASSERT_EQ(listed_folder(), archive + "spare/") << "Open entered the folder";
    click_entry(hands, "server_db");
    hands.click(dialog_child(four_char_code("dele")));
    ASSERT_NE(dialog_on_top(), files) << "asked before deleting";
    hands.click(dialog_child(four_char_code("no  ")));
    ASSERT_EQ(dialog_on_top(), files);
    EXPECT_TRUE(std::filesystem::exists(archive + "spare/server_db.dat")) << "No deletes nothing";
    EXPECT_GE(files->get_selected(), 0) << "and leaves the file chosen";
    hands.click(dialog_child(four_char_code("dele")));
    hands.click(dialog_child(four_char_code("yes ")));
    ASSERT_EQ(dialog_on_top(), files);
    EXPECT_FALSE(std::filesystem::exists(archive + "spare/server_db.dat")) << "Yes deleted the file";

    // A new folder, entered as it is made.
    hands.click(dialog_child(four_char_code("prnt")));
    ASSERT_EQ(listed_folder(), archive);
    hands.click(dialog_child(four_char_code("newf")));
    expect_the_keys_in_its_box(four_char_code("edit"), "the new folder's name");
    hands.click(dialog_child(four_char_code("edit")));
    hands.chord(u'a', INPUT_EVENT::CONTROL);
    hands.type("made here");
    hands.click(dialog_child(DIALOG::OK));
    EXPECT_EQ(listed_folder(), archive + "made here/");
    EXPECT_TRUE(std::filesystem::is_directory(archive + "made here"));
    hands.click(dialog_child(four_char_code("prnt")));

    // The other database chosen, and no backup.
    click_entry(hands, "other");
    hands.click(dialog_child(four_char_code("slct")));
    click_entry(hands, "server_db");
    EXPECT_EQ(text_in(dialog_child(four_char_code("slct"))), "Select");
    hands.click(dialog_child(four_char_code("slct")));
    ASSERT_EQ(world.question_title(), "Backup Database");
    hands.click(dialog_child(four_char_code("no  ")));
    finish_the_pass(world);
    hands.tick(5);
    EXPECT_EQ(dialog_on_top(), nullptr);
    ASSERT_TRUE(world.rig.world.editor.is_loaded());
    EXPECT_EQ(plain_text(world.rig.world.editor.get_database_folder().get_path()), archive + "other/")
        << "the database of the folder chosen";
    CLUB* club = club_named(world.rig.world.database, CLUB_NAME);
    ASSERT_NE(club, nullptr);
    EXPECT_EQ(club->year_founded, OTHER_YEAR);
    ASSERT_TRUE(show_details(user, *club, 0));
    EXPECT_EQ(text_in(user.child(four_char_code("yefo"))), std::to_string(OTHER_YEAR)) << "its club shown";
}

// [SECTION] Options

// The first item of the pop-up other than the one it shows.
uint32_t another_item(POPUP_BUTTON& popup)
{
    MENU_ITEM_SOURCE* items = popup.get_items();
    for (int32_t i = 0; items && i < items->item_count(); ++i)
        if (items->get_item(i)->get_item_id() != popup.get_selected_id())
            return items->get_item(i)->get_item_id();
    return popup.get_selected_id();
}

// The setting as its file holds it.
uint32_t stored_setting(const char* name)
{
    remove_setting(SYMBOL(name));
    TYPED_VALUE value;
    return get_setting(SYMBOL(name), value, TYPED_VALUE(), /*write_default=*/false, /*use_store=*/true)
        ? value.as_unsigned_long()
        : 0xFFFFFFFFu;
}

void walk_the_options(HANDS& hands, const std::vector<std::vector<uint8_t>>&)
{
    USER& user = hands.user;
    DATABASE& database = user.world.rig.world.database;
    // A player's contract: his wage and the day he joined his club.
    PERSON* player = first_record<PERSON>(
        database, RECORD_TYPE_PERSON, [](PERSON& person) { return person.is_player() && person.get_club(); });
    ASSERT_NE(player, nullptr);
    const auto show_contract = [&] {
        user.open("prsp", nullptr);
        pick_record(user, RECORD_TYPE_PERSON, player->get_unique_id());
        user.show_page(four_char_code("cont"));
    };
    show_contract();
    const auto shown = [&] {
        return text_in(user.child(four_char_code("wage"))) + " | " + text_in(user.child(four_char_code("cljj")));
    };
    const std::string before = shown();
    // The languages the program offers, as it finds them when it starts.
    get_system_language().find_languages();
    get_system_language().select_language_from_setting();
    const int32_t currency = cash_get_currency_index();
    const uint8_t date_format = get_date_format();
    const bool cached = get_setting_bool(SYMBOL("cache_skin"), TYPED_VALUE(false), false, true);
    const auto open_options = [&]() -> OPTIONS_SCREEN* {
        choose_from_menu_bar(hands, EDITOR_MENUBAR_PANEL::PROGRAM_BUTTON, four_char_code("edop"));
        hands.wait();
        return dynamic_cast<OPTIONS_SCREEN*>(get_current_screen());
    };
    const auto back_on_the_editor = [&] {
        hands.wait();
        ASSERT_NE(user.screen(), nullptr) << "back on the editor";
        hands.hear_the_editor();
    };

    // Cancel: nothing changes.
    OPTIONS_SCREEN* options = open_options();
    ASSERT_NE(options, nullptr) << "Editor, Options... shows the options";
    const auto popup = [&](uint32_t id) { return dynamic_cast<POPUP_BUTTON*>(options->find_child(id)); };
    const auto tick_box = [&](uint32_t id) { return options->find_child(id); };
    choose_in_popup(hands, popup(OPTIONS_SCREEN::CURRENCY), another_item(*popup(OPTIONS_SCREEN::CURRENCY)));
    choose_in_popup(hands, popup(OPTIONS_SCREEN::DATE_FORMAT), another_item(*popup(OPTIONS_SCREEN::DATE_FORMAT)));
    hands.click(options->find_child(four_char_code("cncl")));
    back_on_the_editor();
    show_contract();
    EXPECT_EQ(shown(), before) << "Cancel changed nothing";
    EXPECT_EQ(cash_get_currency_index(), currency);
    EXPECT_EQ(get_date_format(), date_format);

    // OK: the language and the skin kept, another currency and date
    // format, the ticks clicked.
    options = open_options();
    ASSERT_NE(options, nullptr);
    for (const uint32_t kept : { OPTIONS_SCREEN::LANGUAGE, OPTIONS_SCREEN::SKIN })
        choose_in_popup(hands, popup(kept), popup(kept)->get_selected_id());
    const uint32_t new_currency = another_item(*popup(OPTIONS_SCREEN::CURRENCY));
    const uint32_t new_format = another_item(*popup(OPTIONS_SCREEN::DATE_FORMAT));
    choose_in_popup(hands, popup(OPTIONS_SCREEN::CURRENCY), new_currency);
    choose_in_popup(hands, popup(OPTIONS_SCREEN::DATE_FORMAT), new_format);
    const auto ticked = [&](uint32_t id) { return tick_box(id)->get_property_value(four_char_code("valu")).as_bool(); };
    // Full screen ticked and cleared again; the skin's cache turned over.
    EXPECT_FALSE(ticked(OPTIONS_SCREEN::FULL_SCREEN));
    hands.click(tick_box(OPTIONS_SCREEN::FULL_SCREEN));
    EXPECT_TRUE(ticked(OPTIONS_SCREEN::FULL_SCREEN));
    hands.click(tick_box(OPTIONS_SCREEN::FULL_SCREEN));
    EXPECT_FALSE(ticked(OPTIONS_SCREEN::FULL_SCREEN));
    EXPECT_EQ(ticked(OPTIONS_SCREEN::CACHE_SKIN), cached);
    hands.click(tick_box(OPTIONS_SCREEN::CACHE_SKIN));
    EXPECT_EQ(ticked(OPTIONS_SCREEN::CACHE_SKIN), !cached);
    hands.click(options->find_child(four_char_code("okay")));
    back_on_the_editor();
    show_contract();
    EXPECT_EQ(cash_get_currency_index(), int32_t(new_currency));
    EXPECT_EQ(get_date_format(), uint8_t(new_format));
    const std::string after = shown();
    EXPECT_NE(after.substr(0, after.find(" | ")), before.substr(0, before.find(" | ")))
        << "the wage in the new currency";
    EXPECT_NE(after.substr(after.find(" | ")), before.substr(before.find(" | "))) << "the date in the new order";
    EXPECT_EQ(stored_setting("Currency"), new_currency) << "the settings' files hold the choices";
    EXPECT_EQ(stored_setting("Date Format"), new_format);
    EXPECT_EQ(stored_setting("cache_skin"), uint32_t(!cached));

    // The preferences as they were, for the tests after.
    if (currency >= 0)
        cash_set_currency(currency);
    else
        cash_deselect_currency();
    set_date_format(date_format);
    set_setting(SYMBOL("cache_skin"), TYPED_VALUE(cached));
    get_system_language().reset();
}

// [SECTION] Questions

// File, Exit with a change unsaved: the question about it, or null.
DIALOG* ask_about_leaving(HANDS& hands)
{
    choose_from_menu_bar(hands, EDITOR_MENUBAR_PANEL::FILE_BUTTON, four_char_code("quit"));
    DIALOG* asked = open_dialog_of<YES_NO_CANCEL_DIALOG>();
    EXPECT_EQ(hands.user.world.question_title(), "Exit Editor - Unsaved Changes");
    return asked;
}

void walk_the_questions(HANDS& hands, const std::vector<std::vector<uint8_t>>& loaded)
{
    USER& user = hands.user;
    LOADED_EDITOR& world = user.world;
    DATABASE& database = world.rig.world.database;
    DATABASE_EDITOR& editor = world.rig.world.editor;
    CLUB* club = club_named(database, CLUB_NAME);
    ASSERT_NE(club, nullptr);
    const int16_t founded = club->year_founded;
    const auto change_the_club = [&] {
        ASSERT_TRUE(show_details(user, *club, 0));
        hands.click(user.child(four_char_code("yefo")));
        hands.chord(u'a', INPUT_EVENT::CONTROL);
        hands.type("1888");
        hands.key(INPUT_EVENT::KEY_RETURN);
        ASSERT_EQ(club->year_founded, 1888);
    };

    // Yes or No: Undo All.
    change_the_club();
    const auto undo_all = [&] {
        choose_from_menu_bar(hands, EDITOR_MENUBAR_PANEL::EDIT_BUTTON, four_char_code("edrs"));
        return open_dialog_of<YES_NO_DIALOG>();
    };
    ASSERT_NE(undo_all(), nullptr) << "Undo All asks first";
    hands.click(dialog_child(four_char_code("no  ")));
    EXPECT_EQ(dialog_on_top(), nullptr);
    EXPECT_EQ(club->year_founded, 1888) << "No undoes nothing";
    ASSERT_NE(undo_all(), nullptr);
    hands.click(dialog_child(four_char_code("yes ")));
    EXPECT_EQ(dialog_on_top(), nullptr);
    EXPECT_TRUE(database_bytes(database) == loaded) << "Yes gives back every field";
    EXPECT_EQ(text_in(user.child(four_char_code("yefo"))), std::to_string(founded)) << "the page shows it";

    // Yes, No or Cancel: leaving with a change unsaved. Cancel stays; Yes
    // saves, then the program ends.
    change_the_club();
    ASSERT_NE(ask_about_leaving(hands), nullptr) << "Exit asks about the change";
    hands.click(dialog_child(DIALOG::CANCEL));
    EXPECT_EQ(dialog_on_top(), nullptr);
    EXPECT_EQ(world.rig.rig->client->get_quit_state(), SCREEN_CLIENT::RUNNING) << "Cancel stays";
    ASSERT_NE(ask_about_leaving(hands), nullptr);
    hands.click(dialog_child(four_char_code("yes ")));
    world.finish_save();
    world.rig.rig->settle();
    EXPECT_EQ(world.rig.rig->client->get_quit_state(), SCREEN_CLIENT::EXIT_REQUESTED) << "Yes saves and leaves";
    EXPECT_FALSE(editor.is_modified());
    {
        DATABASE saved;
        ASSERT_TRUE(read_the_saved_folder(world, saved));
        const CLUB* in_file = club_named(saved, CLUB_NAME);
        ASSERT_NE(in_file, nullptr);
        EXPECT_EQ(in_file->year_founded, 1888) << "the files hold the change";
    }
    register_process(&database);
}

// No to saving on the way out: the program ends, its files as they were.
void walk_leaving_without_saving(HANDS& hands, const std::vector<std::vector<uint8_t>>&)
{
    USER& user = hands.user;
    LOADED_EDITOR& world = user.world;
    CLUB* club = club_named(world.rig.world.database, CLUB_NAME);
    ASSERT_NE(club, nullptr);
    ASSERT_TRUE(show_details(user, *club, 0));
    hands.click(user.child(four_char_code("yefo")));
    hands.chord(u'a', INPUT_EVENT::CONTROL);
    hands.type("1888");
    hands.key(INPUT_EVENT::KEY_RETURN);
    ASSERT_TRUE(world.rig.world.editor.is_modified());
    ASSERT_NE(ask_about_leaving(hands), nullptr);
    hands.click(dialog_child(four_char_code("no  ")));
    world.rig.rig->settle();
    EXPECT_EQ(world.rig.rig->client->get_quit_state(), SCREEN_CLIENT::EXIT_REQUESTED) << "No leaves";
    EXPECT_TRUE(world.folder_as_loaded()) << "every file as it was";
}

// [SECTION] The table

// The classes of dialog the program registers, by the names their dialogs
// go by: each class of widget made once and asked whether it is a dialog.
std::set<std::string> registered_dialog_classes()
{
    std::set<std::string> names;
    for (int32_t i = 0; i < class_registry_count(); ++i) {
        const PERSISTENT_CLASS_INFO* info = class_registry_get(i);
        if (!info || info->get_base_kind() != four_char_code("widg"))
            continue;
        const std::unique_ptr<PERSISTENT> made(create_from_class_info(info));
        if (const auto* dialog = dynamic_cast<const DIALOG*>(made.get()))
            names.insert(dialog->get_class_info().get_class_name());
    }
    return names;
}

// The dialog classes the program registers that the table never opens,
// and why: any other the rows leave unopened fails the table, so that a
// dialog of the program cannot drop out of it unseen.
struct DIALOG_LEFT_OUT {
    const char* class_name;
    const char* reason;
};

const DIALOG_LEFT_OUT DIALOGS_LEFT_OUT[] = {
    { "DATE_DIALOG", "date_field_dialog_tests.cpp clicks it on every date field" },
    { "DIALOG", "the base of every dialog: the program opens only its kinds" },
    { "FILTER_DIALOG", "the base of the editor's filter dialog, which the program opens in its place" },
    { "KEYBOARD_DIALOG", "a pad's navigation action opens it, and no screen of the editor holds an action panel" },
    { "LIST_DIALOG", "the toolkit registers it; nothing in the editor opens one" },
    { "SCREEN_RESIZE_DIALOG", "the toolkit registers it; nothing in the editor opens one" },
    { "USERNAME_PASSWORD_DIALOG", "the toolkit registers it; nothing in the editor opens one" },
};

bool is_left_out(const std::string& class_name)
{
    return std::any_of(std::begin(DIALOGS_LEFT_OUT), std::end(DIALOGS_LEFT_OUT),
        [&](const DIALOG_LEFT_OUT& left_out) { return class_name == left_out.class_name; });
}

struct DIALOG_ROW {
    const char* name;
    std::function<void(HANDS&, const std::vector<std::vector<uint8_t>>& loaded)> walk;
};

} // namespace

// One row a dialog, or a few that meet on one road; one loaded editor for
// the table, loaded again after a row that leaves it otherwise (another
// folder, the program left). Cancel in the saved filters' name dialogs
// showed and took no click.
TEST(DIALOG_CLICKS, every_control_of_every_dialog_takes_the_click_where_it_stands_and_the_answer_lands)
{
    const DIALOG_ROW rows[] = {
        { "the record picker of a season's team", walk_the_record_picker },
        { "the colour chooser of a club's home kit", walk_the_colour_chooser },
        { "the colour chooser of every kind of colour field", walk_every_colour_field },
        { "the names of a club in every language", walk_the_language_editor },
        { "the filter dialog of the person list", walk_the_filter_dialog },
        { "the saved filters of the filter dialog", walk_the_saved_filters },
        { "the help", walk_the_help },
        { "the print dialog and the print's file dialog", walk_the_print },
        { "Save As", walk_save_as },
        { "Save As's Delete, greyed until a file is marked", walk_save_as_delete },
        { "the load dialog", walk_the_load_dialog },
        { "the options", walk_the_options },
        { "the questions: Yes or No, and Yes, No or Cancel", walk_the_questions },
        { "the question on leaving, answered No", walk_leaving_without_saving },
    };
    LOADED_EDITOR_FOR_CASES editors(LOADED_EDITOR::walk_screen);
    CLICK_NOTES notes;
    for (const DIALOG_ROW& row : rows) {
        SCOPED_TRACE(row.name);
        LOADED_EDITOR& world = editors.next_case();
        ASSERT_TRUE(world.loaded);
        USER user(world);
        HANDS hands(user, notes);
        row.walk(hands, database_bytes(world.rig.world.database));
        EXPECT_EQ(dialog_on_top(), nullptr) << "the row answered every dialog it opened";
    }
    // The saved filters the rows kept are the rig's user folder's.
    SAVED_FILTERS::get().forget();
    std::string left;
    for (const std::string& name : notes.offered)
        if (!notes.clicked.count(name))
            left += "\n  " + name;
    EXPECT_TRUE(left.empty()) << "offered by a dialog and never clicked:" << left;

    // Every dialog of the program opened by a row, but those left out for
    // their reason; one left out that a row opens is listed no longer.
    const std::set<std::string> registered = registered_dialog_classes();
    EXPECT_TRUE(registered.count("COLOUR_DIALOG") && registered.count("HTML_HELP_DIALOG"))
        << "the program's dialog classes are found";
    std::string unopened;
    for (const std::string& name : registered)
        if (!notes.dialogs.count(name) && !is_left_out(name))
            unopened += "\n  " + name;
    EXPECT_TRUE(unopened.empty()) << "a dialog of the program no row opens:" << unopened;
    for (const DIALOG_LEFT_OUT& left_out : DIALOGS_LEFT_OUT) {
        EXPECT_TRUE(registered.count(left_out.class_name)) << left_out.class_name << " is a dialog of the program";
        EXPECT_FALSE(notes.dialogs.count(left_out.class_name)) << left_out.class_name << " is opened by a row";
    }
}
