// The editor's dialogs over a list: the language editor (a text in every
// language), the record picker and the record list's filter dialog.
#include "database/code/data_item_list.h"
#include "database/code/record_types.h"
#include "database/editor/database_editor.h"
#include "database/editor/dialogs/data_item_dialog.h"
#include "database/editor/dialogs/editor_filter_dialog.h"
#include "database/editor/dialogs/language_editor_dialog.h"
#include "database/editor/filters/record_filters.h"
#include "database/editor/panel_framework/data_item_panel.h"
#include "database/editor/screens/info_screen.h"
#include "database/editor/tests/editor_screen_test_support.h"
#include "database/editor/tests/event_notes_test_support.h"
#include "database/editor/widget_property_codes.h"
#include "tqos/properties/typed_list.h"
#include "ui/controls/label.h"
#include "ui/controls/table.h"
#include "ui/tests/skin_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace widget_property;

namespace {

// The order of the texts is kept, since a text's place in the list stands for its language; an
// empty vector gives an empty list.
TYPED_LIST list_of(const std::vector<const char*>& texts)
{
    TYPED_LIST list;
    for (const char* text : texts)
        list.add_value(TYPED_VALUE(text));
    return list;
}

// Turns the list back into plain strings, so that a failed comparison prints readable text. The
// index is an int16_t, as value_at and get_count are used with short indexes throughout.
std::vector<std::string> strings_of(const TYPED_LIST& list)
{
    std::vector<std::string> out;
    for (int16_t i = 0; i < list.get_count(); ++i)
        out.push_back(plain_text(list.value_at(i).as_string()));
    return out;
}

// Hands the 'clic' event straight to the button, with no mouse and no hit test, so it reaches a
// disabled button too; the copy test counts on that. A null button fails the test, but ASSERT_NE
// leaves only this helper and the calling test runs on.
void click(WIDGET* button)
{
    ASSERT_NE(button, nullptr);
    EVENT event(four_char_code("clic"), 0);
    button->handle_event(event);
}

using TEXTS = std::vector<std::string>;

// The info screen with nothing over it yet.
struct DIALOG_RIG {
    DIALOG_RIG() : editor_rig([] { return new INFO_SCREEN(INFO_SCREEN::START::FRESH); }) { }
    void settle() { editor_rig.rig->settle(); }
    // The dialog as the screen shows it, cut out of the window.
    void expect_picture(const char* name, WIDGET* dialog) { editor_rig.expect_widget_picture(name, dialog); }

    // The dialog's reply target.
    EVENT_NOTES target;
    // Declared after the target, so it is destroyed first: a dialog still open at the end of a
    // test holds the target's address, and the target must outlive it.
    EDITOR_SCREEN_RIG editor_rig;
};

} // namespace

// [SECTION] LANGUAGE_EDITOR_DIALOG

namespace {

// Opens the dialog in its constructor. The dialog may come back null, and every accessor below
// uses it unchecked, so a test asserts it before calling them.
struct LANGUAGE_EDITOR_RIG : DIALOG_RIG {
    LANGUAGE_EDITOR_RIG(const std::vector<const char*>& names, const std::vector<const char*>& texts)
    {
        dialog = open_language_editor_dialog(list_of(names), list_of(texts));
        if (dialog)
            dialog->set_property(four_char_code("evtg"), TYPED_VALUE(static_cast<const void*>(&target)));
        settle();
    }
    TABLE* table() const { return dynamic_cast<TABLE*>(dialog->find_descendant(LANGUAGE_EDITOR_DIALOG::TABLE_ID, false)); }
    WIDGET* copy_button() const { return dialog->find_descendant(LANGUAGE_EDITOR_DIALOG::COPY, false); }
    TEXTS collected() const
    {
        TYPED_LIST texts;
        dialog->collect_texts(texts);
        return strings_of(texts);
    }
    // The texts in the order the rows stand.
    TEXTS shown() const
    {
        TEXTS out;
        TABLE* found = table();
        // The row count takes in the rows above the data, so the first data row's number is taken
        // off: 4 rows with the data starting at 1 leave 3. The cells are then asked for by data
        // row, from 0, with the text box in column 1 and the language name in column 0.
        for (int32_t row = 0; row < found->get_row_count() - found->get_first_data_row(); ++row)
            out.push_back(plain_text(found->get_cell_widget(1, row)->get_property_value(TEXT).as_string()));
        return out;
    }

    LANGUAGE_EDITOR_DIALOG* dialog = nullptr;
};

} // namespace

// A row per language, as far as both lists reach; each row carries its
// language's index.
TEST(LANGUAGE_EDITOR_DIALOG, fills_a_row_per_language_as_far_as_both_lists_reach)
{
    struct CASE {
        std::vector<const char*> names;
        std::vector<const char*> texts;
        TEXTS rows;
    };
    // The shorter list sets the number of rows: 3 names with 2 texts give 2 rows, 1 name with 2
    // texts gives 1, and no names give an empty table whatever the texts.
    const CASE cases[] = {
        { { "English", "French", "German" }, { "Lion", "Lyon", "L\xf6we" }, { "Lion", "Lyon", "L\xf6we" } },
        { { "English", "French", "German" }, { "Lion", "Lyon" }, { "Lion", "Lyon" } },
        { { "English" }, { "Lion", "Lyon" }, { "Lion" } },
        { {}, { "Lion" }, {} },
    };
    for (const CASE& c : cases) {
        // Labels a failure by both lengths, names in the tens and texts in the ones: 33, 32, 12
        // and 1 for the four cases.
        SCOPED_TRACE(c.names.size() * 10 + c.texts.size());
        LANGUAGE_EDITOR_RIG rig(c.names, c.texts);
        ASSERT_NE(rig.dialog, nullptr);
        TABLE* table = rig.table();
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(rig.shown(), c.rows);
        // Nothing has been sorted yet, so a row's place and its language index are still the same
        // number; sorting would part them.
        for (int32_t row = 0; row < int32_t(c.rows.size()); ++row) {
            TYPED_VALUE id;
            ASSERT_TRUE(table->get_row_property(row, ITEM_ID, id));
            EXPECT_EQ(id.as_long(), row);
            EXPECT_EQ(plain_text(table->get_cell_widget(0, row)->get_property_value(TEXT).as_string()), c.names[size_t(row)]);
        }
        EXPECT_EQ(rig.collected(), c.rows);
    }
}

// Copying needs a selected row; then every row takes its text.
TEST(LANGUAGE_EDITOR_DIALOG, copies_the_selected_text_into_every_row)
{
    LANGUAGE_EDITOR_RIG rig({ "English", "French", "German" }, { "Lion", "Lyon", "Lowe" });
    ASSERT_NE(rig.dialog, nullptr);
    WIDGET* copy = rig.copy_button();
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->is_enabled());
    // Without a selected row the call itself refuses and returns false, and the click sent to the
    // disabled button must leave the three texts as they were.
    EXPECT_FALSE(rig.dialog->copy_to_all());
    click(copy);
    EXPECT_EQ(rig.shown(), (TEXTS { "Lion", "Lyon", "Lowe" }));

    // Not quiet, so the dialog hears of the selection and turns the copy button on. Row 1 holds
    // "Lyon", which then replaces the texts of rows 0 and 2.
    rig.table()->select_row(1, /*quiet=*/false);
    EXPECT_TRUE(copy->is_enabled());
    click(copy);
    EXPECT_EQ(rig.shown(), (TEXTS { "Lyon", "Lyon", "Lyon" }));
    EXPECT_EQ(rig.collected(), (TEXTS { "Lyon", "Lyon", "Lyon" }));
    // No row selected again: copying is off.
    rig.table()->clear_selection();
    // The selection event is sent by hand here; on it the dialog looks at the selection again,
    // finds none and turns the button off.
    EVENT changed(four_char_code("tbsl"), 0);
    rig.dialog->handle_event(changed);
    EXPECT_FALSE(copy->is_enabled());
}

// However the rows are sorted, the texts come back in language order,
// each with its own language; edits made in the boxes come back too.
TEST(LANGUAGE_EDITOR_DIALOG, collects_the_texts_in_language_order_however_the_rows_are_sorted)
{
    LANGUAGE_EDITOR_RIG rig({ "English", "French", "German" }, { "Lion", "Lyon", "Lowe" });
    ASSERT_NE(rig.dialog, nullptr);
    TABLE* table = rig.table();
    // By language name, Z to A.
    PROPERTY_VALUE_LIST state;
    state.set(four_char_code("itms"), TYPED_VALUE(int32_t(1)));
    state.set(PROPERTY_CODE(0), TYPED_VALUE(int32_t(0)));
    state.set(four_char_code("srta"), TYPED_VALUE(false));
    table->set_sort_state(TYPED_VALUE(state));
    // The state only says how to sort; this call moves the rows. Names descending put German,
    // French and English in that order, hence the texts Lowe, Lyon, Lion.
    table->sort_rows();
    ASSERT_EQ(rig.shown(), (TEXTS { "Lowe", "Lyon", "Lion" }));
    // Row 0 is now the German row, whose language index is 2, so the edit has to come back as the
    // third text. Collecting by row position would put it first.
    table->get_cell_widget(1, 0)->set_property(TEXT, TYPED_VALUE("L\xf6we"));
    EXPECT_EQ(rig.collected(), (TEXTS { "Lion", "Lyon", "L\xf6we" }));
}

TEST(LANGUAGE_EDITOR_DIALOG, the_language_editor_dialog)
{
    // The literal for French is split after \xe7 because a hex escape takes every hex digit that
    // follows, and the "a" of "ais" is one. In "Espa\xf1ol" the "o" is not, so it stays whole.
    LANGUAGE_EDITOR_RIG rig({ "English", "Fran\xe7" "ais", "Deutsch", "Italiano", "Espa\xf1ol" },
        { "Harbour Town Rovers", "Harbour Town Rovers", "Hafenstadt Rovers", "Harbour Town Rovers", "Rovers del Puerto" });
    ASSERT_NE(rig.dialog, nullptr);
    // The picture is taken with a row selected, so it shows the highlight and the copy button
    // turned on; settling first lets the change be drawn.
    rig.table()->select_row(2, /*quiet=*/false);
    rig.settle();
    rig.expect_picture("language_editor_dialog", rig.dialog);
}

// [SECTION] DATA_ITEM_DIALOG

namespace {

// A picker over the club list, its record table made by hand inside the
// record list (the list's own table comes with the record list).
struct PICKER_RIG : DIALOG_RIG {
    // The clubs 101 to 104 are added before the list is asked for. Each early return leaves the
    // later pointers null, so the tests assert the pointers they need before using them.
    PICKER_RIG()
    {
        for (int32_t id = 1; id <= 4; ++id)
            editor_rig.world.add_club(100 + id);
        list = DATABASE_EDITOR::get_item_list(RECORD_TYPE_CLUB, four_char_code("pick"));
        // Gives the list a current record beforehand, so that finding none after the dialog opens
        // shows that opening cleared it.
        if (list)
            list->set_current(2);
        dialog = open_data_item_dialog(list);
        if (!dialog)
            return;
        dialog->set_property(four_char_code("evtg"), TYPED_VALUE(static_cast<const void*>(&target)));
        panel = dynamic_cast<DATA_ITEM_PANEL*>(dialog->find_descendant(DATA_ITEM_DIALOG::PANEL, false));
        if (!panel)
            return;
        table = new TABLE;
        table->set_id(DATA_ITEM_DIALOG::RECORD_TABLE);
        table->set_property(four_char_code("layo"), TYPED_VALUE("-1"));
        panel->add_child(table, true, -1);
        for (int32_t row = 0; row < 4; ++row) {
            table->create_cell_widget(0, row, &LABEL::class_info(), PROPERTY_VALUE_LIST(TEXT, TYPED_VALUE("Club")));
            // The row's id is its position, 0 to 3, and not the club's id 101 to 104, so the picks
            // the tests compare are positions.
            table->set_row_property(row, ITEM_ID, TYPED_VALUE(row));
            table->set_row_property(row, four_char_code("intd"), TYPED_VALUE(true));
        }
        // The selection is read inside the reply, while the dialog can still be asked. Other
        // events, such as Cancel's, leave it empty. The handler holds this rig's address, so the
        // rig must stay where it was built.
        target.on_event = [this](uint32_t id, const EVENT&) {
            if (id == DATA_ITEM_DIALOG::REPLY)
                dialog->get_selection(selection);
        };
        settle();
    }
    WIDGET* button(uint32_t id) const { return dialog->find_descendant(id, false); }
    // Each entry of the selection is a property list with the id under ITEM_ID; a cleared choice
    // reads as the single id -1.
    std::vector<int32_t> picked_ids() const
    {
        std::vector<int32_t> out;
        for (int16_t i = 0; i < selection.get_count(); ++i)
            out.push_back(selection.value_at(i).as_property_list().get(ITEM_ID).as_long());
        return out;
    }
    // The layer count is checked first, so the top dialog is compared only when some modal layer
    // is up.
    bool is_open() const { return get_modal_layer_count() > 0 && editor_rig.top_dialog() == dialog; }

    DATA_ITEM_LIST* list = nullptr;
    DATA_ITEM_DIALOG* dialog = nullptr;
    DATA_ITEM_PANEL* panel = nullptr;
    TABLE* table = nullptr;
    TYPED_LIST selection;
};

} // namespace

TEST(DATA_ITEM_DIALOG, opens_on_its_list_with_nothing_selected)
{
    PICKER_RIG rig;
    ASSERT_NE(rig.list, nullptr);
    ASSERT_NE(rig.dialog, nullptr);
    ASSERT_NE(rig.panel, nullptr);
    EXPECT_TRUE(rig.is_open());
    EXPECT_EQ(rig.list->get_current(), SUB_OPTIONS::NONE);
    EXPECT_EQ(rig.panel->get_data_item_list(), rig.list);
    EXPECT_FALSE(rig.button(DATA_ITEM_DIALOG::CONFIRM)->is_enabled());
    // The first pick enables the confirm button.
    rig.table->select_row(1, /*quiet=*/false);
    EXPECT_TRUE(rig.button(DATA_ITEM_DIALOG::CONFIRM)->is_enabled());
    // Without a list the dialog is made but not shown.
    DATA_ITEM_DIALOG* unshown = open_data_item_dialog(nullptr);
    ASSERT_NE(unshown, nullptr);
    EXPECT_EQ(rig.editor_rig.top_dialog(), rig.dialog);
    // It never joined the modal layers, so the test deletes it itself.
    delete unshown;
}

// Every way out replies 'adit' to the caller while the dialog still lives:
// clearing with the single entry -1, a double click and the confirm button
// with the rows picked.
TEST(DATA_ITEM_DIALOG, replies_with_the_rows_picked_or_none)
{
    struct CASE {
        const char* how;
        bool several;
        std::vector<int32_t> rows;
        uint32_t action;
        std::vector<int32_t> picked;
    };
    // Several picks come back in the reverse of the order they were made: 0, 1, 3 reply as 3, 1,
    // 0. Confirming with no row picked replies the same -1 as clearing.
    const CASE cases[] = {
        { "clear", false, {}, DATA_ITEM_DIALOG::CLEAR, { -1 } },
        { "double click", false, { 2 }, four_char_code("didc"), { 2 } },
        { "confirm", false, { 3 }, DATA_ITEM_DIALOG::CONFIRM, { 3 } },
        { "confirm several", true, { 0, 1, 3 }, DATA_ITEM_DIALOG::CONFIRM, { 3, 1, 0 } },
        { "confirm nothing", false, {}, DATA_ITEM_DIALOG::CONFIRM, { -1 } },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.how);
        PICKER_RIG rig;
        ASSERT_NE(rig.table, nullptr);
        if (c.several) {
            rig.dialog->set_property(DATA_ITEM_DIALOG::SEVERAL, TYPED_VALUE(true));
            // The property is set on the dialog and read from the panel, which shows that the
            // dialog passes it on.
            EXPECT_TRUE(rig.panel->get_property_value(DATA_ITEM_DIALOG::SEVERAL).as_bool());
        }
        // The cases name data rows, while toggling takes the table's absolute row numbers, hence
        // the conversion.
        for (const int32_t row : c.rows)
            rig.table->toggle_row_selection(rig.table->to_absolute(row), c.several, false, false);
        if (c.action == DATA_ITEM_DIALOG::CONFIRM) {
            // With nothing picked the button is still off, so it is turned on by hand to let the
            // "confirm nothing" case go through the same click as the others.
            rig.button(DATA_ITEM_DIALOG::CONFIRM)->enable();
            click(rig.button(DATA_ITEM_DIALOG::CONFIRM));
        } else if (c.action == DATA_ITEM_DIALOG::CLEAR) {
            click(rig.button(DATA_ITEM_DIALOG::CLEAR));
            // The record list was told to select nothing.
            EXPECT_EQ(rig.panel->get_property_value(DATA_ITEM_DIALOG::SELECT).as_long(), -1);
        } else {
            // The double click is an event for the dialog itself and has no button of its own to
            // go through.
            EVENT event(c.action, 0);
            rig.dialog->handle_event(event);
        }
        // Exactly one reply is wanted; a second would show as an extra id. The assertion stops the
        // test before it reads a selection that no reply filled.
        ASSERT_EQ(rig.target.ids, std::vector<uint32_t> { DATA_ITEM_DIALOG::REPLY });
        EXPECT_EQ(rig.picked_ids(), c.picked);
        // The closed dialog leaves the modal layer only as time passes, so the top dialog is
        // checked after settling.
        rig.settle();
        EXPECT_EQ(rig.editor_rig.top_dialog(), nullptr);
    }
}

TEST(DATA_ITEM_DIALOG, the_clear_button_shows_as_asked_and_cancel_replies_nothing_picked)
{
    PICKER_RIG rig;
    ASSERT_NE(rig.dialog, nullptr);
    WIDGET* clear = rig.button(DATA_ITEM_DIALOG::CLEAR);
    ASSERT_NE(clear, nullptr);
    EXPECT_TRUE(clear->is_visible());
    rig.dialog->set_property(DATA_ITEM_DIALOG::SHOW_CLEAR, TYPED_VALUE(false));
    EXPECT_FALSE(clear->is_visible());
    rig.dialog->set_property(DATA_ITEM_DIALOG::SHOW_CLEAR, TYPED_VALUE(true));
    EXPECT_TRUE(clear->is_visible());
    // Cancel sends its own id and not REPLY, so the rig's handler never asks for the selection and
    // its count stays 0.
    click(rig.button(DIALOG::CANCEL));
    EXPECT_EQ(rig.target.ids, std::vector<uint32_t> { DIALOG::CANCEL });
    EXPECT_EQ(rig.selection.get_count(), 0);
}

// [SECTION] EDITOR_FILTER_DIALOG

TEST(EDITOR_FILTER_DIALOG, edits_a_copy_of_the_filter_and_replies_with_it)
{
    DIALOG_RIG rig;
    // Counted beforehand, so the refused call can be shown to have left no layer behind.
    const int32_t layers = get_modal_layer_count();
    // The id under 'evid' is the one the target receives on OK, as the 'fltr' checked below shows;
    // Cancel does not use it.
    PROPERTY_VALUE_LIST reply(four_char_code("evid"), TYPED_VALUE(four_char_code("fltr")));
    reply.set(four_char_code("dlev"), TYPED_VALUE(true));
    EXPECT_EQ(open_editor_filter_dialog(nullptr, reply), nullptr);
    EXPECT_EQ(get_modal_layer_count(), layers);

    CLUB_FILTER filter;
    filter.set_name_rule_text(STRING("harbour"));
    // Starting from no flags shows both halves: the copy gains EDITABLE, and the caller's filter
    // still reads 0 afterwards.
    filter.set_flags(0);
    EDITOR_FILTER_DIALOG* dialog = open_editor_filter_dialog(&filter, reply);
    ASSERT_NE(dialog, nullptr);
    dialog->set_property(four_char_code("evtg"), TYPED_VALUE(static_cast<const void*>(&rig.target)));
    // The cast succeeds only if the copy kept the filter's own class and was not cut down to a
    // base.
    auto* copy = dynamic_cast<CLUB_FILTER*>(dialog->get_filter());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &filter);
    EXPECT_EQ(copy->get_name_rule_text(), STRING("harbour"));
    EXPECT_TRUE((copy->get_flags() & FILTER::EDITABLE) != 0);
    EXPECT_EQ(filter.get_flags(), 0);
    // The confirming reply carries the copy; it lives as long as the
    // dialog, which is still there while the reply is handled.
    std::string text_seen;
    // The parameter hides the outer reply list of the same name. The text is taken out as a string
    // here, because the edited filter goes when the dialog does.
    rig.target.on_event = [&](uint32_t, const EVENT& reply) {
        auto* edited = static_cast<DB_RECORD_FILTER*>(reply.get(FILTER_DIALOG::FILTER_CODE).as_pointer());
        text_seen = edited ? plain_text(edited->get_name_rule_text()) : "(none)";
    };
    // Stands in for the user's edit. OK must then deliver "town" while the caller's own filter
    // still says "harbour".
    copy->set_name_rule_text(STRING("town"));
    click(dialog->find_descendant(DIALOG::OK, false));
    EXPECT_EQ(rig.target.ids, std::vector<uint32_t> { four_char_code("fltr") });
    EXPECT_EQ(text_seen, "town");
    EXPECT_EQ(filter.get_name_rule_text(), STRING("harbour"));
    rig.settle();
}

TEST(EDITOR_FILTER_DIALOG, cancelling_leaves_the_lists_filter_as_it_was)
{
    DIALOG_RIG rig;
    PERSON_FILTER filter;
    filter.set_name_rule_text(STRING("smith"));
    PROPERTY_VALUE_LIST reply(four_char_code("evid"), TYPED_VALUE(four_char_code("fltr")));
    EDITOR_FILTER_DIALOG* dialog = open_editor_filter_dialog(&filter, reply);
    ASSERT_NE(dialog, nullptr);
    dialog->set_property(four_char_code("evtg"), TYPED_VALUE(static_cast<const void*>(&rig.target)));
    // Two fields are changed, the name and the name rule, so the checks below cover both: the rule
    // must still be "smith" and the name, never set on the original, still empty.
    dialog->get_filter()->set_name("changed");
    static_cast<DB_RECORD_FILTER*>(dialog->get_filter())->set_name_rule_text(STRING("jones"));
    click(dialog->find_descendant(DIALOG::CANCEL, false));
    rig.settle();
    EXPECT_EQ(rig.target.ids, std::vector<uint32_t> { DIALOG::CANCEL });
    EXPECT_EQ(filter.get_name_rule_text(), STRING("smith"));
    EXPECT_EQ(filter.get_name(), STRING());
    EXPECT_EQ(rig.editor_rig.top_dialog(), nullptr);
}
