// A record page whose record lacks the part the page shows, on a copy of
// the sample in the program's window, as a user meets it: a club that
// keeps no accounts on its Finance page, a youth player, who keeps no
// playing data, on his Details page and the pages of a player's
// attributes, and a person without a club contract, a full one or a
// national one on his Contract page. Shown after a record that has the
// part, the page shows nothing of that record: each field of the part
// empty and greyed, and every other field the same whichever record came
// before. A click on such a field opens no menu, takes no keys, records
// no step and stores nothing: saved, every file of the folder is as
// loaded. The record with the part, shown again, shows its figures and
// still takes a change, one step, which its files then hold and one Ctrl+Z
// gives back.
#include "database/code/records/clubs/club.h"
#include "database/code/records/people/person.h"
#include "database/code/rules/contract.h"
#include "database/editor/database_edit_history.h"
#include "database/editor/panels/shared/list_table.h"
#include "database/editor/setters/contract_setters.h"
#include "database/editor/tests/club_page_test_support.h"
#include "ui/controls/modal_menu.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A control of the page by its id; for a table, the tick of one of its
// rows.
struct CONTROL_AT {
    const char* id;
    int32_t row = -1;
};

// A page, the records that have its part and one that lacks it, what the
// record lacks there, and the changes made on the record with the part.
struct CASE {
    const char* name;
    PAGE_STOP page; // shown for the record with the part
    std::function<DATABASE_RECORD*(DATABASE&)> with_part;
    std::function<DATABASE_RECORD*(DATABASE&)> other_with_part;
    std::function<DATABASE_RECORD*(DATABASE&)> without_part;
    // Changed on the record with the part before the other is shown, so
    // that they show what the record lacking the part must not: a tick
    // clicked, "7" typed into a box.
    std::vector<CONTROL_AT> prepared;
    // The fields of the part; a table's id stands for the tick of each of
    // its rows.
    std::vector<const char*> lacking;
    // Whether every box, tick and pop-up the page shows is of the part too.
    bool every_control = false;
    // Changed on the record with the part at the end: a tick clicked, or
    // the text typed into a box.
    CONTROL_AT changed;
    const char* typed = nullptr;
    // Clicked on the record lacking the part each time it is shown: a
    // tick that opens the side the part stands on, and stores nothing.
    std::vector<CONTROL_AT> turned_on = {};
};

int16_t step_position(LOADED_EDITOR& world)
{
    return world.rig.world.editor.get_history()->get_step_position();
}

WIDGET* control_at(USER& user, const CONTROL_AT& at)
{
    WIDGET* widget = user.child(code_of(at.id));
    auto* table = dynamic_cast<TABLE*>(widget);
    if (at.row < 0 || !table)
        return widget;
    return at.row < count_data_rows(*table) ? table->get_cell_widget(0, at.row) : nullptr;
}

// What a control shows of its record: a box its text, a tick whether it
// is ticked; nothing for a button or a pop-up of the page's commands
// (Increase All, Set All), which names the command.
std::string shown_in(const WIDGET* control)
{
    if (const auto* tick = dynamic_cast<const CHECK_BOX*>(control))
        return tick->get_state() != 0 ? "ticked" : "";
    if (dynamic_cast<const EDIT_BOX*>(control))
        return text_in(control);
    return "";
}

// A control of the part on the page the user sees, named; a table's
// further rows are looked at, not clicked.
struct LACKING {
    WIDGET* control;
    std::string name;
    bool clicked;
};

std::vector<LACKING> lacking_controls(USER& user, const CASE& c)
{
    std::vector<LACKING> found;
    const auto add = [&found](const auto& controls) {
        for (const auto& each : controls)
            found.push_back({ each.control, id_text(each.control->get_id()), true });
    };
    if (c.every_control) {
        add(controls_of_page<EDIT_BOX>(user));
        add(controls_of_page<CHECK_BOX>(user));
        add(controls_of_page<POPUP_BUTTON>(user));
    }
    for (const char* id : c.lacking) {
        WIDGET* widget = user.child(code_of(id));
        EXPECT_NE(widget, nullptr) << "the page shows '" << id << "'";
        auto* table = dynamic_cast<TABLE*>(widget);
        if (!table) {
            found.push_back({ widget, id, true });
            continue;
        }
        for (int32_t row = 0; row < count_data_rows(*table); ++row)
            found.push_back({ table->get_cell_widget(0, row), std::string(id) + " row " + std::to_string(row), row == 0 });
    }
    return found;
}

// A control changed as the user changes it: a tick clicked, a box clicked
// and the text typed over its own, then Return.
void change(USER& user, WIDGET* control, const char* typed)
{
    ASSERT_NE(control, nullptr);
    user.scroll_into_sight(control);
    if (dynamic_cast<CHECK_BOX*>(control)) {
        user.click(control);
        return;
    }
    type_into(user, control, typed ? typed : "");
}

// Ctrl+S as the user presses it, and the save run to its end.
void save_as_a_user(USER& user, LOADED_EDITOR& world)
{
    user.chord(u's', INPUT_EVENT::CONTROL);
    finish_the_pass(world);
    ASSERT_FALSE(world.rig.world.editor.is_modified()) << "Ctrl+S saved";
}

// Every file of the folder as the sample's: the world loads its four
// database files, and a save must leave no other file beside them.
::testing::AssertionResult files_as_loaded(LOADED_EDITOR& world)
{
    FOLDER_FILES sample;
    for (const char* name : DATABASE_FILES)
        sample[name] = file_bytes(std::string(SAMPLE_DATABASE_FOLDER) + name);
    return same_folder_files(files_of_folder(world.scratch.path), sample);
}

PERSON* nth_person(DATABASE& database, int32_t wanted, const std::function<bool(PERSON&)>& admits)
{
    const DATABASE_TABLE_BASE* people = database.get_table(RECORD_TYPE_PERSON);
    for (int32_t i = 0; i < people->get_count(); ++i)
        if (auto* person = dynamic_cast<PERSON*>(people->get_record(i)); person && admits(*person) && wanted-- == 0)
            return person;
    return nullptr;
}

// A player who keeps a player's data, the first or the second; and a
// youth player, who keeps none.
std::function<DATABASE_RECORD*(DATABASE&)> player(int32_t wanted)
{
    return [wanted](DATABASE& database) {
        return nth_person(database, wanted, [](PERSON& person) { return person.as_actual_player() && !person.is_non_player(); });
    };
}
DATABASE_RECORD* youth_player(DATABASE& database)
{
    return nth_person(database, 0, [](PERSON& person) { return person.as_youth_player() != nullptr; });
}

// A player whose contract with his club is of the kind, the first or the
// second.
std::function<DATABASE_RECORD*(DATABASE&)> player_contracted(int8_t kind, int32_t wanted)
{
    return [kind, wanted](DATABASE& database) {
        return nth_person(database, wanted, [kind](PERSON& person) {
            const CONTRACT* contract = person.is_non_player() ? nullptr : club_contract_of(person);
            return contract && contract->get_contract_type() == kind;
        });
    };
}

// A non-player who holds a contract with a nation, or who has no national
// team at all.
std::function<DATABASE_RECORD*(DATABASE&)> non_player_with_national_contract(bool holds_one)
{
    return [holds_one](DATABASE& database) {
        return nth_person(database, 0, [holds_one](PERSON& person) {
            if (!person.is_non_player() || person.is_player())
                return false;
            return holds_one ? national_contract_of(person) != nullptr : person.get_national_team() == nullptr;
        });
    };
}

std::function<DATABASE_RECORD*(DATABASE&)> club(const char* name)
{
    return [name](DATABASE& database) { return club_named(database, name); };
}

// The case on the loaded editor: the page shown for the record with the
// part, then for the record without it, and for the first again.
void check_case(LOADED_EDITOR& world, const CASE& c)
{
    ASSERT_TRUE(world.loaded);
    const auto hearing = world.hear_the_editor();
    USER user(world);
    DATABASE& database = world.rig.world.database;
    DATABASE_EDITOR& editor = world.rig.world.editor;
    DATABASE_RECORD* with_part = c.with_part(database);
    DATABASE_RECORD* other = c.other_with_part(database);
    DATABASE_RECORD* without_part = c.without_part(database);
    ASSERT_TRUE(with_part && other && without_part);
    PAGE_STOP stop = c.page;
    stop.unique_id = with_part->get_unique_id();
    ASSERT_TRUE(show_stop(user, stop)) << stop.name;
    const auto as_loaded = shown_fields(user);

    // The record with the part made to show what the other must not,
    // a step each.
    std::vector<int16_t> undone_to;
    for (const CONTROL_AT& at : c.prepared) {
        undone_to.push_back(step_position(world));
        change(user, control_at(user, at), "7");
        EXPECT_NE(step_position(world), undone_to.back()) << "'" << at.id << "' changed on the record with the part";
    }
    const int16_t prepared_steps = step_position(world);

    // Shown after it, the record without the part: its fields empty and
    // greyed, and the page as it shows after another record.
    const auto show_without_part = [&] {
        pick_record(user, stop.record_type, without_part->get_unique_id());
        for (const CONTROL_AT& at : c.turned_on)
            change(user, control_at(user, at), nullptr);
    };
    show_without_part();
    const auto after_the_first = shown_fields(user);
    const std::vector<LACKING> lacking = lacking_controls(user, c);
    EXPECT_FALSE(lacking.empty());
    for (const LACKING& field : lacking) {
        ASSERT_NE(field.control, nullptr) << field.name;
        EXPECT_EQ(shown_in(field.control), "") << "'" << field.name << "' shows what the record shown before holds";
        EXPECT_FALSE(field.control->is_enabled())
            << "'" << field.name << "' is open to a change the record cannot take";
    }
    pick_record(user, stop.record_type, other->get_unique_id());
    show_without_part();
    const auto shown = shown_fields(user);
    EXPECT_TRUE(shown == after_the_first) << "the page shows other fields after another record";

    // Clicked, and typed into should it take the keys, they take
    // nothing.
    for (const LACKING& field : lacking_controls(user, c)) {
        if (!field.clicked || !shown_to_user(field.control))
            continue;
        user.scroll_into_sight(field.control);
        user.click(field.control);
        if (top_modal_widget<MODAL_MENU>([](const MODAL_MENU& open) { return !open.is_closing(); })) {
            ADD_FAILURE() << "'" << field.name << "' opens its menu";
            user.key(INPUT_EVENT::KEY_ESCAPE);
        }
        if (user.screen()->get_focus_widget() == field.control) {
            ADD_FAILURE() << "'" << field.name << "' takes the keys";
            user.chord(u'a', INPUT_EVENT::CONTROL);
            user.type("7");
            user.key(INPUT_EVENT::KEY_RETURN);
        }
        EXPECT_EQ(step_position(world), prepared_steps) << "'" << field.name << "' clicked";
        EXPECT_EQ(shown_in(field.control), "") << "'" << field.name << "' clicked";
    }
    EXPECT_EQ(shown_record(user), without_part);
    EXPECT_TRUE(shown_fields(user) == shown) << "the page changed";

    // Undone to as loaded and saved: every file as loaded.
    for (auto step = undone_to.rbegin(); step != undone_to.rend(); ++step) {
        user.chord(u'z', INPUT_EVENT::CONTROL);
        EXPECT_EQ(step_position(world), *step) << "Ctrl+Z undoes one change";
    }
    EXPECT_FALSE(editor.can_undo());
    save_as_a_user(user, world);
    EXPECT_TRUE(files_as_loaded(world)) << "every file of the folder as loaded";

    // The record with the part: its figures, and a change it takes.
    ASSERT_TRUE(show_stop(user, stop)) << stop.name;
    EXPECT_TRUE(shown_fields(user) == as_loaded) << "the record with the part shows its own figures";
    WIDGET* changed = control_at(user, c.changed);
    ASSERT_NE(changed, nullptr) << c.changed.id;
    const std::string before = shown_in(changed);
    const int16_t unchanged = step_position(world);
    change(user, changed, c.typed);
    EXPECT_NE(step_position(world), unchanged) << "'" << c.changed.id << "' changed on the record with the part";
    const std::string after = shown_in(changed);
    EXPECT_NE(after, before);
    user.screen()->get_current_panel()->set_record(TYPED_VALUE(static_cast<const void*>(with_part)));
    user.tick();
    EXPECT_EQ(shown_in(control_at(user, c.changed)), after) << "the record shown again holds the change";
    save_as_a_user(user, world);
    EXPECT_FALSE(files_as_loaded(world)) << "the change saved";
    user.chord(u'z', INPUT_EVENT::CONTROL);
    EXPECT_FALSE(editor.can_undo());
    save_as_a_user(user, world);
    EXPECT_TRUE(files_as_loaded(world)) << "the change undone, every file of the folder as loaded";
}

} // namespace

TEST(PAGES_OF_A_LACKING_PART, show_nothing_of_the_record_before_take_no_change_and_let_the_record_with_the_part_change)
{
    const CASE cases[] = {
        { "a club that keeps no accounts, on its Finance page", stop_of("clbp", RECORD_TYPE_CLUB, "cfin"),
            club("Westhaven Athletic"), club("Kestrel Bay City"), club("Port Farrow United"),
            { { "chin" }, { "suda" }, { "plc " } }, { "cash", "chin", "suda" }, false, { "cash" }, "1000000" },
        { "a youth player, on his Details page", stop_of("prsp", RECORD_TYPE_PERSON, "dtls"), player(0), player(1),
            youth_player, { { "sqnm" } }, { "sqnm" }, false, { "sqnm" }, "8" },
        { "a youth player, on the Reputation and Ability page",
            stop_of("prsp", RECORD_TYPE_PERSON, "attr", "rept"), player(0), player(1), youth_player, {},
            { "incm", "decm" }, true, { "home" }, "10" },
        { "a youth player, on the Positions page", stop_of("prsp", RECORD_TYPE_PERSON, "attr", "posn"), player(0),
            player(1), youth_player, {}, { "incm", "decm" }, true, { "goal" }, "12" },
        { "a youth player, on the Technical page", stop_of("prsp", RECORD_TYPE_PERSON, "attr", "tchp"), player(0),
            player(1), youth_player, {}, { "incm", "decm" }, true, { "cros" }, "12" },
        { "a youth player, on the Non-Technical page", stop_of("prsp", RECORD_TYPE_PERSON, "attr", "nonp"),
            player(0), player(1), youth_player, {}, { "incm", "decm" }, true, { "left" }, "12" },
        { "a youth player, on the Preferred Moves page", stop_of("prsp", RECORD_TYPE_PERSON, "attr", "prmo"),
            player(0), player(1), youth_player, { { "pmtb", 0 } }, { "pmtb" }, false, { "pmtb", 1 } },
        { "a youth player without a club contract, on his Contract page", stop_of("prsp", RECORD_TYPE_PERSON, "cont"),
            player_contracted(CONTRACT::TYPE_FULL, 0), player_contracted(CONTRACT::TYPE_FULL, 1), youth_player,
            { { "futi" }, { "mire" } }, { "wage", "futi", "mire", "clbj", "cjsv", "cjev", "coov" }, false, { "wage" },
            "12345" },
        { "a player on trial, whose contract keeps no clauses, on his Contract page",
            stop_of("prsp", RECORD_TYPE_PERSON, "cont"), player_contracted(CONTRACT::TYPE_FULL, 0),
            player_contracted(CONTRACT::TYPE_FULL, 1), player_contracted(CONTRACT::TYPE_TRIAL, 0), { { "mire" } },
            { "mire" }, false, { "mire" }, "50000" },
        // The sample's one national contract stands for the other too.
        { "a non-player without a national contract, on his Contract page with National Team ticked",
            stop_of("prsp", RECORD_TYPE_PERSON, "cont"), non_player_with_national_contract(true),
            non_player_with_national_contract(true), non_player_with_national_contract(false), { { "natw" } },
            { "natw" }, false, { "natw" }, "12345", { { "natv" } } },
    };
    LOADED_EDITOR_FOR_CASES loaded(LOADED_EDITOR::walk_screen);
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        check_case(loaded.next_case(), c);
    }
}
