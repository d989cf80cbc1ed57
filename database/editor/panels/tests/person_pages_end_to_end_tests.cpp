// The person pages on the sample database, end to end: a person picked in
// the record list, his page chosen in the page menu and the attribute
// tree, one field of every kind edited on each page, each
// edit found in the saved files and undone in one step; all of them redone
// and saved give the files that the same changes made on the records
// themselves give.
#include "database/code/records/people/actual_player.h"
#include "database/code/files/database_reader.h"
#include "database/code/files/database_writer.h"
#include "database/code/records/people/base_playing_data.h"
#include "database/code/data_item_list.h"
#include "database/code/database.h"
#include "database/code/records/people/official.h"
#include "database/code/records/people/person.h"
#include "database/code/records/people/person_data.h"
#include "database/code/records/people/person_names.h"
#include "database/code/rules/contract.h"
#include "database/code/files/histories.h"
#include "database/code/files/starting_data.h"
#include "database/editor/record_creation.h"
#include "database/editor/panels/shared/relationships_panel.h"
#include "database/code/records/people/relationship.h"
#include "database/editor/setters/list_value_setter_list.h"
#include "database/editor/setters/person_field_setter_list.h"
#include "tqos/properties/typed_list.h"
#include "database/editor/setters/contract_setters.h"
#include "database/editor/attribute_scale.h"
#include "database/editor/panel_framework/data_item_panel.h"
#include "database/editor/setters/person_setter_parts.h"
#include "database/editor/panels/people/person_attributes_panel.h"
#include "database/editor/panels/people/person_detail_panel.h"
#include "database/editor/panels/people/person_history_panel.h"
#include "database/editor/panels/people/person_number_page.h"
#include "database/code/records/people/actual_non_player.h"
#include "database/editor/panels/people/person_panel.h"
#include "database/editor/panels/tests/page_end_to_end_support.h"
#include "database/editor/panels/tests/skinned_page_test_support.h"
#include "database/editor/tests/sample_database_test_support.h"
#include "tqos/properties/event.h"
#include "tqos/system/process.h"
#include "tqos/tests/file_test_support.h"
#include "ui/controls/menu_item.h"
#include "ui/controls/table.h"
#include "ui/controls/tree_menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <functional>
#include <string>
#include <vector>

namespace {

// The first stored record of the people table that passes the test.
PERSON* first_person(DATABASE& database, const std::function<bool(PERSON&)>& wanted)
{
    // Walks the table in index order and takes the first match, so two loads of the same sample
    // give the same person. An empty slot or a record that is not a PERSON fails the cast and is
    // passed over before the test sees it. The result is null when nobody matches, which the
    // callers assert against.
    const DATABASE_TABLE_BASE* people = database.get_table(RECORD_TYPE_PERSON);
    for (int32_t i = 0; i < people->get_count(); ++i)
        if (auto* person = dynamic_cast<PERSON*>(people->get_record(i)); person && wanted(*person))
            return person;
    return nullptr;
}

// A player with every part the pages edit: playing data, person data and
// a nation.
bool is_plain_player(PERSON& person)
{
    // The null check on the player comes first, so a person who is not an ACTUAL_PLAYER stops
    // here. The edits below read the playing data and person data without checking them again, and
    // compare the nation with another. A club contract is not part of this test: the wage edit
    // needs one too, and it is asserted separately once the player is picked.
    const ACTUAL_PLAYER* player = person.as_actual_player();
    return player && player->get_playing_data() && stored_person_data_of(person) && !person.is_non_player()
        && person.get_nation();
}

// Someone who is both player and non-player is turned down here and in is_plain_player, so the two
// functions never pick the same record and the coaching edit cannot land on the player.
bool is_plain_non_player(PERSON& person)
{
    return staff_data_of_non_player_part(person) && !person.is_player();
}

bool is_official(PERSON& person)
{
    return person.as_official() != nullptr;
}

// The changes, as the tests make them on the records themselves.
struct CHANGES {
    // The indexes are positions in the nation, competition and club tables, with -1 for not chosen
    // yet; the search for a favourite club runs on while it reads below zero. The fields are
    // filled during the pass through the pages and read again in the pass on the records, so they
    // hold plain values and no pointers into a database.
    int32_t other_nation = -1;
    int32_t league = -1;
    TQ_DATE birth = TQ_DATE(TQ_SHORT_DATE(14, 2, 1984, 0));
    // This and the long throws are kept as the page shows them, and the pass on the records has to
    // turn them into stored bytes. The central rating, ambition and marking below are written to
    // the records just as they stand here.
    int32_t crossing_shown = 0;
    int32_t long_throws_shown = 0;
    int16_t height = 0;
    int8_t central_rating = 0;
    int16_t home_reputation = 0;
    int8_t ambition = 0;
    int8_t coaching_marking = 0;
    int32_t favourite_club = -1;
};

// A value on low to high that differs from the one there.
int32_t other_value(int32_t value, int32_t low, int32_t high)
{
    // A value below high moves up one, while one at or above high, or below low, becomes high - 1.
    // On 1 to 20, 7 gives 8, 19 gives 20, 20 gives 19 and 0 gives 19. The result stays in the
    // range as long as low is less than high.
    return value >= high || value < low ? high - 1 : value + 1;
}

// The entry of a tree's contents at any depth.
MENU_ITEM* find_entry(MENU_ITEM_SOURCE& level, uint32_t id)
{
    // Each entry is compared before its own submenu is searched, and the submenu before the next
    // entry, so with a repeated id the first in reading order wins. The cast to MENU_ITEM_SOURCE
    // is made only when the item says it has a submenu. Null means the id is nowhere below this
    // level.
    for (int32_t i = 0; i < level.item_count(); ++i) {
        MENU_ITEM* item = level.get_item(i);
        if (item->get_item_id() == id)
            return item;
        if (item->has_submenu())
            if (MENU_ITEM* found = find_entry(static_cast<MENU_ITEM_SOURCE&>(*item), id))
                return found;
    }
    return nullptr;
}

EVENT key_event(int32_t code, char16_t character)
{
    // A typed character goes with code 0, as type_over sends it; the editing keys go the other way
    // round, with their own code and character 0: 3 for backspace there and 4 for Return in tell.
    EVENT key(code_of("keyp"), 0);
    key.set(code_of("code"), TYPED_VALUE(code));
    key.set(code_of("key "), TYPED_VALUE(int32_t(character)));
    return key;
}

} // namespace

// Two passes start from the same copied sample. The first makes the edits through the panel,
// checking the save, undo and redo of each, and notes the indexes and values it chose; the second
// writes those values into a fresh load. The first pass must run to its end, since the second has
// no choices of its own to fall back on.
TEST(PERSON_PAGES_END_TO_END, edits_on_every_page_save_undo_in_one_step_and_match_the_records_changed_directly)
{
    // Declared outside both blocks because the sample copy, the saves of single edits and the two
    // final saves all live in it, and the last comparison reads it after both worlds are gone.
    SCRATCH_FOLDER scratch;
    copy_sample_into(scratch, "sample");
    CHANGES changes;
    // Table indexes are kept in place of pointers, because the records of the first world are
    // destroyed at the end of its block while the second pass still has to find the same three
    // people.
    int32_t player_index = -1;
    int32_t non_player_index = -1;
    int32_t official_index = -1;
    int32_t edit_count = 0;
    {
        EDITOR_WORLD world;
        ASSERT_TRUE(load_folder(world.database, scratch, "sample"));
        // load_folder is handed the database alone, so the editor is marked as loaded separately,
        // before the panel is made.
        world.editor.set_loaded(true);
        LAYOUT_RIG rig;
        auto* panel = rig.make<PERSON_PANEL>();
        ASSERT_NE(panel, nullptr);
        // The record list of people and the page menu, joined to the panel
        // as the editor screen joins them: the menu made from the pages
        // before they start.
        auto* record_list = rig.make<DATA_ITEM_PANEL>();
        ASSERT_NE(record_list, nullptr);
        record_list->set_rectangle(RECTANGLE(0, 0, 270, 600));
        MENU_ITEM_SOURCE_REF screen_menu(new MENU_ITEM_SOURCE);
        MENU_ITEM_SOURCE* page_menu = screen_menu->add_submenu(STRING("People"), PERSON_PANEL::class_info().get_class_id());
        ASSERT_TRUE(panel->build_page_menu(screen_menu.get(), page_menu));
        rig.root.send_init();
        // Both properties are read from the panel and set unchanged on the record list, so the two
        // widgets hold the same values. This comes after send_init, when the widgets have started.
        for (const PROPERTY_CODE link : { code_of("sele"), code_of("dcle") }) {
            TYPED_VALUE value;
            ASSERT_TRUE(panel->get_property(link, value));
            ASSERT_TRUE(record_list->set_property(link, value));
        }
        // The record list shows the panel's own list of people and not a copy, which is why a row
        // selected in the table can be checked through that list's current item in open.
        ASSERT_TRUE(record_list->set_data_item_list(panel->get_panel_data_item_list()));
        TABLE* rows = record_list->get_table();
        ASSERT_NE(rows, nullptr);
        PERSON* player = first_person(world.database, is_plain_player);
        PERSON* non_player = first_person(world.database, is_plain_non_player);
        PERSON* official = first_person(world.database, is_official);
        ASSERT_NE(player, nullptr);
        ASSERT_NE(non_player, nullptr);
        ASSERT_NE(official, nullptr);
        player_index = player->get_table_index();
        non_player_index = non_player->get_table_index();
        official_index = official->get_table_index();
        // The last nation of the table, or the one before it when the player already has the last:
        // with 200 nations that is index 199, or 198. A nation he already had would make the check
        // still hold after the undo, and the edit would prove nothing.
        changes.other_nation = world.database.get_table(RECORD_TYPE_NATION)->get_count() - 1;
        if (world.database.get_table(RECORD_TYPE_NATION)->get_record(changes.other_nation) == player->get_nation())
            --changes.other_nation;
        changes.league = world.database.get_table(RECORD_TYPE_COMP)->get_count() - 1;
        // A club the player has no relationship with.
        const DATABASE_TABLE_BASE* clubs = world.database.get_table(RECORD_TYPE_CLUB);
        // Searches from the end of the table and stops at the first club that is neither his own
        // nor the target of one of his relationships, whatever their type. An existing tie could
        // leave the saved check true after the undo, where it has to be false.
        for (int32_t i = clubs->get_count() - 1; i >= 0 && changes.favourite_club < 0; --i) {
            bool named = clubs->get_record(i) == player->get_club();
            for (int32_t r = 0; r < player->get_relationship_count(); ++r)
                named = named || player->get_relationship(r)->get_target() == clubs->get_record(i);
            if (!named)
                changes.favourite_club = i;
        }
        ASSERT_GE(changes.favourite_club, 0);

        auto* detail = dynamic_cast<PERSON_DETAIL_PANEL*>(panel->find_child(PERSON_PANEL::DETAIL_PAGE));
        auto* attributes = dynamic_cast<PERSON_ATTRIBUTES_PANEL*>(panel->find_child(code_of("attr")));
        ASSERT_NE(detail, nullptr);
        ASSERT_NE(attributes, nullptr);
        auto* tree = dynamic_cast<TREE_MENU*>(attributes->find_child(code_of("tree")));
        ASSERT_NE(tree, nullptr);
        ASSERT_NE(tree->get_contents(), nullptr);

        // Keys typed into a box over its whole text, as a user selects the
        // text and deletes it first.
        const auto type_over = [&](WIDGET& box, const std::string& text) {
            // The box first gets the message to select its whole text and then one backspace, so
            // the old text goes in a single key press whatever its length. Leaving this out would
            // mix the new characters with the old value. Going through uint8_t keeps a char above
            // 127 from turning into a large char16_t by sign extension.
            EVENT all(code_of("ALL "), 0);
            box.handle_message(all.get_id(), all);
            EVENT backspace = key_event(3, 0);
            box.handle_event(backspace);
            for (const char character : text) {
                EVENT key = key_event(0, char16_t(uint8_t(character)));
                box.handle_event(key);
            }
        };
        DATA_ITEM_LIST* people = panel->get_panel_data_item_list();
        ASSERT_NE(people, nullptr);
        // The user scrolls the record list to the person and clicks his
        // row, chooses the page in the page menu (the editor screen shows
        // it and selects the person again) and the attribute page in the
        // tree.
        const auto open = [&](int32_t index, uint32_t page, uint32_t attribute_page) {
            // The list's option id is the person's table index, and place is where he stands in
            // the list, which need not be the same number. The scroll is the distance from the top
            // row: with place 40 and the top at 10 it is 30, and it is negative for a person above
            // the top. A failed ASSERT in here leaves only this lambda, so the test goes on to its
            // next statement.
            const int32_t place = people->find_option_by_id(index);
            ASSERT_GE(place, 0);
            rows->scroll_down(place - rows->to_relative(rows->get_top_row()));
            // The rows in view are made as the list is laid out.
            rig.root.relayout();
            const int32_t row = rows->find_row_by_id(uint32_t(index));
            ASSERT_GE(row, 0);
            rows->select_row(row, false);
            ASSERT_EQ(people->get_current(), index);
            const int32_t item = page_menu->index_of_id(page);
            ASSERT_GE(item, 0);
            panel->set_property(PERSON_PANEL::SHOWN_PAGE, TYPED_VALUE(page_menu->get_item(item)->get_item_id()));
            EVENT again(EDITOR_PANEL::SELECT_RECORD, 0);
            again.set(code_of("slct"), TYPED_VALUE(index));
            panel->handle_message(again.get_id(), again);
            // Zero stands for a page outside the attribute tree, such as the details or the
            // contract, and ends the lambda before the tree is searched.
            if (attribute_page == 0)
                return;
            MENU_ITEM* tree_entry = find_entry(*tree->get_contents(), attribute_page);
            ASSERT_NE(tree_entry, nullptr);
            tree->select_node(tree_entry, false, false);
            // Checks that the choice in the tree reached the attributes panel; otherwise the text
            // would be typed into a page that is not the one shown.
            ASSERT_EQ(attributes->get_page(), attribute_page);
        };
        // A text typed into its box and sent with Return, as the box tells
        // the page (a text the page put there itself is no change, and
        // Return hands nothing over); anything else as its widget sends it.
        const auto tell = [&](CONTAINER& page, const char* id, PROPERTY_CODE code, const TYPED_VALUE& value) {
            // Both conditions are needed to type keys: the page has a child of that id and the
            // value is a text. Otherwise the page gets an event whose id is the child's. For the
            // nation that is an event "stnt" carrying the table index under "slct". Texts must be
            // passed as strings, since the value is read with as_string.
            if (WIDGET* box = page.find_child(code_of(id)); box && code == code_of("text")) {
                type_over(*box, plain_text(value.as_string()));
                EVENT key = key_event(4, 0);
                box->handle_event(key);
                return;
            }
            EVENT event(code_of(id), 0);
            event.set(code, value);
            page.handle_message(event.get_id(), event);
        };
        // The user selects the box's text, types over it and moves on: the
        // box tells the page as it loses the focus.
        const auto type_and_leave = [&](CONTAINER& page, const char* id, const std::string& text) {
            WIDGET* box = page.find_child(code_of(id));
            ASSERT_NE(box, nullptr) << id;
            type_over(*box, text);
            EVENT left(code_of("focl"), 0);
            box->handle_message(left.get_id(), left);
        };
        // The saved databases are separate loads with records of their own, so people are looked
        // up by table index and never compared with pointers from the world being edited.
        const auto saved_player = [&](DATABASE& saved) {
            return dynamic_cast<PERSON*>(saved.get_table(RECORD_TYPE_PERSON)->get_record(player_index));
        };
        const auto saved_official = [&](DATABASE& saved) {
            return dynamic_cast<OFFICIAL*>(saved.get_table(RECORD_TYPE_PERSON)->get_record(official_index));
        };
        const auto saved_non_player = [&](DATABASE& saved) {
            return dynamic_cast<PERSON*>(saved.get_table(RECORD_TYPE_PERSON)->get_record(non_player_index));
        };
        // The lambda returns a value, and a gtest ASSERT can only be used in a function returning
        // void, so a missing page is reported with EXPECT here and the test is stopped by the
        // ASSERT_TRUE over all seven pages.
        const auto attribute_page = [&](const char* id) {
            auto* page = dynamic_cast<CONTAINER*>(attributes->find_child(code_of(id)));
            EXPECT_NE(page, nullptr) << id;
            return page;
        };
        CONTAINER* technical = attribute_page("tchp");
        CONTAINER* non_technical = attribute_page("nonp");
        CONTAINER* positions = attribute_page("posn");
        CONTAINER* reputation = attribute_page("rept");
        CONTAINER* mental = attribute_page("mntl");
        CONTAINER* coaching = attribute_page("coat");
        CONTAINER* official_page = attribute_page("offc");
        ASSERT_TRUE(technical && non_technical && positions && reputation && mental && coaching && official_page);
        // Looks the player up afresh at each call, so the values read from him already include the
        // edits made before.
        const auto shown_player = [&] {
            return dynamic_cast<ACTUAL_PLAYER*>(world.database.get_table(RECORD_TYPE_PERSON)->get_record(player_index));
        };
        auto* contract = dynamic_cast<CONTAINER*>(panel->find_child(code_of("cont")));
        auto* set_up = dynamic_cast<CONTAINER*>(panel->find_child(code_of("conf")));
        ASSERT_NE(contract, nullptr);
        ASSERT_NE(set_up, nullptr);
        ASSERT_NE(club_contract_of(*player), nullptr) << "the player has a contract with his club";
        auto* favourites = dynamic_cast<RELATIONSHIPS_PANEL*>(panel->find_child(code_of("ppfc")));
        ASSERT_NE(favourites, nullptr);
        auto* history = dynamic_cast<PERSON_HISTORY_PANEL*>(panel->find_child(code_of("hist")));
        ASSERT_NE(history, nullptr);
        // The player's lines in a saved file, in table order.
        const auto saved_seasons = [&](DATABASE& saved) {
            std::vector<const PLAYING_HISTORY*> found;
            const DATABASE_TABLE_BASE* lines = saved.get_table(RECORD_TYPE_PLAYING_HISTORY);
            for (int32_t i = 0; i < lines->get_count(); ++i)
                if (const auto* line = dynamic_cast<const PLAYING_HISTORY*>(lines->get_record(i));
                    line && line->get_person() == saved_player(saved))
                    found.push_back(line);
            return found;
        };
        // Set when the season is added and read later by that edit's saved check. Both lambdas
        // capture it by reference, so it has to be declared before the list and outlive it.
        size_t seasons_before = 0;

        // The order of the entries matters. An edit without an open of its own works on the page
        // the entry before it left open, and the season's year needs the season added just before.
        // Each make must leave exactly one undo step, and each saved check must be false for the
        // untouched sample, true after the edit and false again after the undo.
        const std::vector<PAGE_EDIT> edits = {
            { "a name, text",
                [&] {
                    open(player_index, PERSON_PANEL::DETAIL_PAGE, 0);
                    tell(*detail, "frst", code_of("text"), TYPED_VALUE("Ansel"));
                },
                [&](DATABASE& saved) {
                    // The name record is checked for null first, so a person saved without one
                    // counts as not holding the edit.
                    const PERSON_NAME* name = saved_player(saved)->get_first_name();
                    return name && plain_text(name->get_name()) == "Ansel";
                } },
            { "caps, a number",
                [&] { tell(*detail, "inta", code_of("text"), TYPED_VALUE("12")); },
                [&](DATABASE& saved) { return saved_player(saved)->get_international_apps() == 12; } },
            { "the date of birth, a date",
                [&] {
                    // The date event carries nothing but a date, so the chooser has to be told
                    // beforehand which field and which person it is for.
                    detail->get_date_chooser().remember(code_of("dob "), *detail->get_person());
                    tell(*detail, "sldt", code_of("date"), TYPED_VALUE(changes.birth));
                },
                [&](DATABASE& saved) {
                    // The year and the day of the year together settle the calendar day; other
                    // parts a TQ_DATE may carry are left out of the comparison.
                    const TQ_DATE& birth = saved_player(saved)->get_date_of_birth();
                    return birth.get_year() == changes.birth.get_year()
                        && birth.get_day_of_year() == changes.birth.get_day_of_year();
                } },
            { "the nation, a reference",
                [&] { tell(*detail, "stnt", code_of("slct"), TYPED_VALUE(changes.other_nation)); },
                [&](DATABASE& saved) {
                    return is_record_at(saved_player(saved)->get_nation(), changes.other_nation);
                } },
            { "the club wage, money",
                [&] {
                    open(player_index, code_of("cont"), 0);
                    tell(*contract, "wage", code_of("text"), TYPED_VALUE("25000"));
                },
                [&](DATABASE& saved) {
                    const CONTRACT* held = club_contract_of(*saved_player(saved));
                    return held && held->weekly_wage == 25000;
                } },
            { "a starting ban, a record added",
                [&] {
                    open(player_index, code_of("conf"), 0);
                    tell(*set_up, "add ", code_of("slct"), TYPED_VALUE(code_of("ban ")));
                },
                [&](DATABASE& saved) {
                    // Looks for a ban whose person is the saved player. The player must have none
                    // in the sample, or the check would still find one after the undo.
                    const DATABASE_TABLE_BASE* bans = saved.get_table(RECORD_TYPE_STARTING_BAN);
                    for (int32_t i = 0; i < bans->get_count(); ++i)
                        if (const auto* ban = dynamic_cast<const STARTING_BAN*>(bans->get_record(i));
                            ban && ban->person.get() == saved_player(saved))
                            return true;
                    return false;
                } },
            { "a favourite club, a list row added",
                [&] {
                    open(player_index, code_of("pref"), 0);
                    // The favourites panel stands inside the preference page, so an owner here
                    // shows that the selection travelled down to it. Without an owner there would
                    // be nobody to add the club to.
                    ASSERT_NE(favourites->get_owner(), nullptr);
                    ASSERT_TRUE(favourites->add_entries({ changes.favourite_club }));
                },
                [&](DATABASE& saved) {
                    const PERSON* held = saved_player(saved);
                    // The type and the target must match in the same relationship: 3 is also the
                    // type that the second pass gives to make_relationship_data.
                    for (int32_t i = 0; i < held->get_relationship_count(); ++i)
                        if (held->get_relationship(i)->type == 3
                            && held->get_relationship(i)->get_target()
                                == saved.get_table(RECORD_TYPE_CLUB)->get_record(changes.favourite_club))
                            return true;
                    return false;
                } },
            { "crossing, an attribute as shown",
                [&] {
                    open(player_index, code_of("attr"), code_of("tchp"));
                    auto* shown = dynamic_cast<ACTUAL_PLAYER*>(detail->get_person());
                    // The value is worked out when the edit runs, from what the page shows at that
                    // moment: 12 becomes 13, and 20 becomes 19 because the scale ends there. The
                    // number 25 selects crossing in shown_attribute and is also its index in the
                    // playing data's values, as 55 is for long throws.
                    changes.crossing_shown = shown_attribute(*shown, 25) == 20 ? 19 : shown_attribute(*shown, 25) + 1;
                    tell(*technical, "cros", code_of("text"), TYPED_VALUE(STRING(changes.crossing_shown)));
                },
                [&](DATABASE& saved) {
                    // Compared on the scale the page shows and not as a byte, since the stored
                    // value has to be converted before it can be held against the number typed.
                    return shown_attribute(*saved_player(saved)->as_actual_player(), 25) == changes.crossing_shown;
                } },
            { "long throws, an attribute as shown, typed and left",
                [&] {
                    open(player_index, code_of("attr"), code_of("nonp"));
                    changes.long_throws_shown = other_value(shown_attribute(*shown_player(), 55), 1, 20);
                    type_and_leave(*non_technical, "long", std::to_string(changes.long_throws_shown));
                },
                [&](DATABASE& saved) {
                    return shown_attribute(*saved_player(saved)->as_actual_player(), 55) == changes.long_throws_shown;
                } },
            { "the height, a plain number",
                [&] {
                    // There is no open here: the page of the long throws edit is still showing and
                    // holds this box as well. A height of 180 becomes 181 and 210 becomes 209,
                    // while one outside 150 to 210 becomes 209.
                    changes.height = int16_t(other_value(shown_player()->height, 150, 210));
                    tell(*non_technical, "heig", code_of("text"), TYPED_VALUE(STRING(int32_t(changes.height))));
                },
                [&](DATABASE& saved) { return saved_player(saved)->as_actual_player()->height == changes.height; } },
            { "the central rating, a position rating",
                [&] {
                    open(player_index, code_of("attr"), code_of("posn"));
                    // The byte at index 11 is used as it is, without the conversion that crossing
                    // needs, so the number typed is the number expected in the saved file.
                    changes.central_rating = int8_t(other_value(shown_player()->get_playing_data()->values[11], 1, 20));
                    tell(*positions, "cent", code_of("text"), TYPED_VALUE(STRING(int32_t(changes.central_rating))));
                },
                [&](DATABASE& saved) {
                    return saved_player(saved)->as_actual_player()->get_playing_data()->values[11]
                        == uint8_t(changes.central_rating);
                } },
            { "the home reputation, typed and left",
                [&] {
                    open(player_index, code_of("attr"), code_of("rept"));
                    // The range ends at 10000, so a player already there gets 9999; the results
                    // fit in an int16_t.
                    changes.home_reputation = int16_t(other_value(shown_player()->get_home_reputation(), 1, 10000));
                    type_and_leave(*reputation, "home", std::to_string(changes.home_reputation));
                },
                [&](DATABASE& saved) {
                    return saved_player(saved)->as_actual_player()->get_home_reputation() == changes.home_reputation;
                } },
            { "the ambition, a mental attribute",
                [&] {
                    open(player_index, code_of("attr"), code_of("mntl"));
                    changes.ambition = int8_t(other_value(stored_person_data_of(*shown_player())->ambition, 1, 20));
                    tell(*mental, "ambt", code_of("text"), TYPED_VALUE(STRING(int32_t(changes.ambition))));
                },
                [&](DATABASE& saved) {
                    return stored_person_data_of(*saved_player(saved))->ambition == changes.ambition;
                } },
            { "a non-player's marking, a coaching attribute, typed and left",
                [&] {
                    open(non_player_index, code_of("attr"), code_of("coat"));
                    const NON_PLAYING_DATA* staff = staff_data_of_non_player_part(
                        *dynamic_cast<PERSON*>(world.database.get_table(RECORD_TYPE_PERSON)->get_record(non_player_index)));
                    ASSERT_NE(staff, nullptr);
                    // The byte is read as signed before a new value is chosen, so 200 would count
                    // as -56, fall below the range and give 19. The result lies between 1 and 20,
                    // where signed and unsigned bytes agree, so the cast in the saved check
                    // changes nothing.
                    changes.coaching_marking = int8_t(other_value(int8_t(staff->values[STAFF_MARKING]), 1, 20));
                    type_and_leave(*coaching, "mark", std::to_string(changes.coaching_marking));
                },
                [&](DATABASE& saved) {
                    return staff_data_of_non_player_part(*saved_non_player(saved))->values[STAFF_MARKING]
                        == uint8_t(changes.coaching_marking);
                } },
            { "the FIFA flag, a choice",
                [&] {
                    open(official_index, code_of("attr"), code_of("offc"));
                    // The official must start with the flag unset: setting it has to make an undo
                    // step, and the saved check has to fail once that step is undone.
                    tell(*official_page, "fifa", code_of("valu"), TYPED_VALUE(true));
                },
                [&](DATABASE& saved) { return saved_official(saved)->fifa_flag == 1; } },
            { "the league, a reference",
                [&] { tell(*official_page, "stlg", code_of("slct"), TYPED_VALUE(changes.league)); },
                [&](DATABASE& saved) {
                    // The page is given the competition's table index, but the official stores its
                    // unique id, so the index is turned into an id before comparing. The second
                    // pass makes the same conversion when it writes the field.
                    return saved_official(saved)->league_id
                        == saved.get_table(RECORD_TYPE_COMP)->get_record(changes.league)->get_unique_id();
                } },
            { "a season, a list row added",
                [&] {
                    open(player_index, code_of("hist"), 0);
                    // The count has to be taken before the line is added. With 3 seasons the
                    // edited save must hold 4, and the save after the undo 3 again.
                    seasons_before = size_t(history->get_entry_count());
                    tell(*history, "add ", code_of("slct"), TYPED_VALUE(int32_t(0)));
                },
                [&](DATABASE& saved) { return saved_seasons(saved).size() == seasons_before + 1; } },
            { "the season's year, a number in a row",
                [&] {
                    // A redo puts the line back anew: the page shows the
                    // player again, as a click on his row does.
                    open(player_index, code_of("hist"), 0);
                    EVENT typed(code_of("styr"), 0);
                    // The last entry is the season just added: with 4 entries it is index 3. The
                    // saved check reads the last of the player's lines in table order, which must
                    // be that same season.
                    typed.set(ENTRY_TABLE_PAGE::ENTRY_INDEX, TYPED_VALUE(history->get_entry_count() - 1));
                    typed.set(code_of("text"), TYPED_VALUE("2019"));
                    history->handle_message(typed.get_id(), typed);
                },
                [&](DATABASE& saved) {
                    const std::vector<const PLAYING_HISTORY*> seasons = saved_seasons(saved);
                    return !seasons.empty() && seasons.back()->year == 2019;
                } },
        };
        DATABASE_EDITOR& editor = world.editor;
        for (const PAGE_EDIT& edit : edits) {
            SCOPED_TRACE(edit.name);
            // Counted afresh for each edit, because the redo at the end of the round leaves the
            // earlier edits in the history. An edit that split into two steps, or made none, would
            // stop here before its undo could take back the wrong thing.
            const int32_t steps = editor.get_history()->get_step_count();
            edit.make();
            ASSERT_EQ(editor.get_history()->get_step_count(), steps + 1) << "one undo step";
            // The running number keeps the folders apart: the first edit saves into edit0 and,
            // after its undo, into edit0undone.
            const std::string name = std::string("edit") + std::to_string(edit_count++);
            ASSERT_TRUE(save_records_into(world.database, scratch, name));
            EXPECT_EQ(saved_folder_holds(world.database, scratch, name, edit.saved), 1);
            ASSERT_TRUE(editor.undo());
            // An undone addition leaves its slot empty: the editor's own
            // save tidies the tables first, as this does.
            editor.rationalise_database();
            ASSERT_TRUE(save_records_into(world.database, scratch, name + "undone"));
            EXPECT_EQ(saved_folder_holds(world.database, scratch, name + "undone", edit.saved), 0)
                << "the undo took it back";
            // The redo leaves the change in place for the edits that follow, so the final save
            // holds all of them together. It also tests the redo itself, since that save is
            // compared with the one made on the records.
            ASSERT_TRUE(editor.redo());
        }
        ASSERT_TRUE(save_records_into(world.database, scratch, "through the pages"));
    }

    // The same changes on the records themselves, in a fresh load of the
    // sample. Names are rows of shared name tables, so the first name goes
    // through its setter, undone and redone as on the pages: a name made
    // again by a redo takes the table's next ids. Everything else is
    // written into the records.
    {
        EDITOR_WORLD world;
        ASSERT_TRUE(load_folder(world.database, scratch, "sample"));
        // The index noted in the first pass finds the same player because both worlds load the
        // same sample folder, and no edit has been made here yet.
        auto* player = dynamic_cast<ACTUAL_PLAYER*>(world.database.get_table(RECORD_TYPE_PERSON)->get_record(player_index));
        auto* official = dynamic_cast<OFFICIAL*>(world.database.get_table(RECORD_TYPE_PERSON)->get_record(official_index));
        ASSERT_NE(player, nullptr);
        ASSERT_NE(official, nullptr);
        TYPED_VALUE first_name(STRING("Ansel"));
        ASSERT_TRUE(set_person_first_name(world.editor, player, &first_name, true));
        ASSERT_TRUE(world.editor.undo());
        ASSERT_TRUE(world.editor.redo());
        // These writes go straight to the record and leave no undo steps, so the saved files show
        // what the values alone should give, without the page code having a part in them.
        player->set_international_apps(12);
        player->set_date_of_birth(changes.birth);
        player->set_nation(dynamic_cast<NATION*>(world.database.get_table(RECORD_TYPE_NATION)->get_record(changes.other_nation)));
        int8_t crossing = 0;
        // Turns the shown value back into the byte that is stored, and takes the player as well as
        // the attribute and the value. Writing the shown number itself would put it on the wrong
        // scale. The two conversions run in the same order as the edits on the pages.
        ASSERT_TRUE(stored_attribute_byte(*player, 25, changes.crossing_shown, crossing));
        player->get_playing_data()->values[25] = uint8_t(crossing);
        int8_t long_throws = 0;
        ASSERT_TRUE(stored_attribute_byte(*player, 55, changes.long_throws_shown, long_throws));
        player->get_playing_data()->values[55] = uint8_t(long_throws);
        player->height = uint16_t(changes.height);
        player->get_playing_data()->values[11] = uint8_t(changes.central_rating);
        player->set_home_reputation(changes.home_reputation);
        stored_person_data_of(*player)->ambition = changes.ambition;
        auto* non_player = dynamic_cast<PERSON*>(world.database.get_table(RECORD_TYPE_PERSON)->get_record(non_player_index));
        ASSERT_NE(non_player, nullptr);
        staff_data_of_non_player_part(*non_player)->values[STAFF_MARKING] = uint8_t(changes.coaching_marking);
        club_contract_of(*player)->weekly_wage = 25000;
        // The relationship list is the person's own array, which only the
        // list setter makes: it is used here as the page used it.
        TYPED_LIST favourite;
        // The club and type 3 are what the favourite club's saved check looks for. The remaining
        // arguments must also agree with what the page's add_entries stores, because a difference
        // in the relationship would show up when the files are compared.
        make_relationship_data(
            favourite, -1, world.database.get_table(RECORD_TYPE_CLUB)->get_record(changes.favourite_club), 3, 1, 100);
        TYPED_VALUE favourite_value(favourite);
        ASSERT_TRUE(set_person_relationship(world.editor, player, &favourite_value, true));
        // The ban is created without a person and has to be tied to the player by hand, unlike the
        // season below, which is given him when it is created.
        STARTING_BAN* ban = create_starting_ban(world.editor);
        ASSERT_NE(ban, nullptr);
        ban->person.set(player);
        official->fifa_flag = 1;
        official->league_id = world.database.get_table(RECORD_TYPE_COMP)->get_record(changes.league)->get_unique_id();
        PLAYING_HISTORY* season = create_playing_history(world.editor, player);
        ASSERT_NE(season, nullptr);
        season->year = 2019;
        // The first pass tidied its tables after each undo, so this pass tidies them too before
        // saving; otherwise the two sets of files could differ in their layout and not in their
        // data.
        world.editor.rationalise_database();
        ASSERT_TRUE(save_records_into(world.database, scratch, "on the records"));
    }
    expect_same_saved_files(scratch);
}

// Presses one button through the editor screen, checks each field in the box and in the record,
// then writes the resulting bytes into a fresh load and has the saved files compared. Each button
// gets its own pair of passes, so the increase is not carried over into the decrease.
TEST(PERSON_PAGES_END_TO_END, increase_and_decrease_all_on_the_coaching_page_move_every_rating_and_nothing_else)
{
    for (const uint32_t button : { PERSON_NUMBER_PAGE::INCREASE_ALL, PERSON_NUMBER_PAGE::DECREASE_ALL }) {
        const int32_t step = button == PERSON_NUMBER_PAGE::INCREASE_ALL ? 1 : -1;
        SCOPED_TRACE(step > 0 ? "increase all" : "decrease all");
        // These two carry the result from the pass through the pages to the pass on the records.
        // Until the first has run they hold -1 and an empty list, which would give the second
        // nobody to change.
        int32_t staff_index = -1;
        std::vector<uint8_t> stepped;
        const auto through_pages = [&](DATABASE& database, DATABASE_EDITOR& editor, EDITOR_SCREEN* screen,
                                       const SCRATCH_FOLDER& scratch) {
            // A member of staff whose rated entries read neither 1 nor 20,
            // so that each can move either way.
            PERSON* staff = first_person(database, [](PERSON& person) {
                // Players are left out, including those who are also staff. The rating of an entry
                // comes from the person and the byte together, so the limits are tested on the
                // rating and not on the byte. A rating of 1 or 20 is turned down because a step
                // down or up would be cut off there. Entries before FIRST_RATED_ATTRIBUTE are not
                // tested.
                const NON_PLAYING_DATA* data = staff_data_of_non_player_part(person);
                if (!data || person.is_player())
                    return false;
                for (int32_t entry = ACTUAL_NON_PLAYER::FIRST_RATED_ATTRIBUTE; entry < NON_PLAYING_DATA::VALUE_COUNT;
                     ++entry) {
                    const int32_t rating = person.get_staff_rating(int8_t(data->values[entry]));
                    if (rating <= 1 || rating >= 20)
                        return false;
                }
                return true;
            });
            ASSERT_NE(staff, nullptr) << "the sample has a member of staff in the middle of his scale";
            staff_index = staff->get_table_index();
            const uint32_t people_page = PERSON_PANEL::class_info().get_class_id();
            CONTAINER* attributes = open_record_page(*screen, people_page, staff_index, code_of("attr"));
            ASSERT_NE(attributes, nullptr);
            // The attributes panel is told to show the coaching page as its tree would tell it;
            // the visibility check below makes sure that the button is pressed on a page the user
            // could see.
            tell_page(attributes, "pase", code_of("slct"), TYPED_VALUE(code_of("coat")));
            auto* coaching = dynamic_cast<PERSON_NUMBER_PAGE*>(attributes->find_child(code_of("coat")));
            ASSERT_NE(coaching, nullptr);
            ASSERT_TRUE(coaching->is_visible());
            // What the user reads before, field by field.
            std::vector<int32_t> before;
            // Read before the button is pressed and kept in field order, so that before[i] belongs
            // to the same field as index i in the loop after the press. std::stoi throws if a box
            // holds no number.
            for (int32_t i = 0; i < coaching->get_field_count(); ++i)
                before.push_back(std::stoi(plain_text(
                    coaching->get_field_widget(i)->get_property_value(code_of("text")).as_string())));
            // A copy, because the press changes the record's own array and the old bytes would be
            // gone by the time they are compared.
            const std::vector<uint8_t> bytes_before(std::begin(staff_data_of_non_player_part(*staff)->values),
                std::end(staff_data_of_non_player_part(*staff)->values));
            tell_page(coaching, step > 0 ? "incm" : "decm", code_of("valu"), TYPED_VALUE(true));
            const NON_PLAYING_DATA* data = staff_data_of_non_player_part(*staff);
            for (int32_t i = 0; i < coaching->get_field_count(); ++i) {
                const NUMBER_FIELD& field = coaching->get_field(i);
                SCOPED_TRACE(field.entry);
                // The bounds matter for the entries before FIRST_RATED_ATTRIBUTE, which were not
                // limited when the person was chosen: there 0 stays 0 on a decrease and 20 stays
                // 20 on an increase. The rated ones start between 2 and 19, so they move a full
                // step, 10 to 11 or 10 to 9.
                const int32_t lowest = field.entry < ACTUAL_NON_PLAYER::FIRST_RATED_ATTRIBUTE ? 0 : 1;
                const int32_t expected = std::clamp(before[size_t(i)] + step, lowest, 20);
                EXPECT_EQ(plain_text(coaching->get_field_widget(i)->get_property_value(code_of("text")).as_string()),
                    std::to_string(expected));
                const int8_t byte = int8_t(data->values[field.entry]);
                // Entries before the first rated one hold the shown number in the byte itself,
                // while the others have to be read through get_staff_rating. This catches a box
                // that shows the new number while the record holds something else.
                EXPECT_EQ(field.entry < ACTUAL_NON_PLAYER::FIRST_RATED_ATTRIBUTE ? byte : staff->get_staff_rating(byte),
                    expected) << "what the records read";
            }
            // The loop above covers only entries that have a field on the page, so this byte is
            // compared by itself with its value before the press.
            EXPECT_EQ(data->values[STAFF_UNEDITED_BYTE], bytes_before[STAFF_UNEDITED_BYTE]);
            // The whole array is kept, not just the stepped entries, so the second pass can set it
            // in one copy. A change the press made outside this array is not repeated there and
            // would show as a difference between the saved files.
            stepped.assign(std::begin(data->values), std::end(data->values));
            check_page_edits({}, editor, database, scratch);
        };
        // The same bytes written into a fresh load: the saved files are the
        // same, so the steps changed those bytes and nothing else.
        const auto on_records = [&](EDITOR_WORLD&, DATABASE& database) {
            auto* staff = dynamic_cast<PERSON*>(database.get_table(RECORD_TYPE_PERSON)->get_record(staff_index));
            ASSERT_NE(staff, nullptr);
            NON_PLAYING_DATA* data = staff_data_of_non_player_part(*staff);
            ASSERT_NE(data, nullptr);
            std::copy(stepped.begin(), stepped.end(), data->values);
        };
        // The pass through the pages has to be the one that runs first, since on_records takes its
        // person and bytes from what that pass left behind.
        check_pages_against_records(through_pages, on_records);
    }
}
