#pragma once
// A club's pages on the loaded editor (see page_stops_test_support.h), as a
// user reaches and uses them:
//
//   club_named        the club of the sample by its short name
//   show_club_page    Clubs shown, the club picked in the record list and
//                     a page of the club or of one of its teams clicked in
//                     the Records tree; show_details its Details page,
//                     show_ground_page the page holding its ground
//   pick_in_chooser   a record picked in a page's chooser: tick, Choose,
//                     the record's row
//   click_record_row  the record's row of an open chooser clicked
//   undo_everything   Ctrl+Z until Undo has nothing left
//   name_of           a record's short name as lists show it, or "none"
#include "database/code/records/clubs/club.h"
#include "database/code/records/clubs/team.h"
#include "database/editor/tests/page_stops_test_support.h"

#include <string>

inline std::string name_of(const DATABASE_RECORD* record)
{
    STRING text;
    if (!record)
        return "none";
    record->render(text, "short");
    return plain_text(text);
}

inline CLUB* club_named(DATABASE& database, const char* name)
{
    const DATABASE_TABLE_BASE* clubs = database.get_table(RECORD_TYPE_CLUB);
    for (int32_t i = 0; i < clubs->get_count(); ++i)
        if (auto* club = dynamic_cast<CLUB*>(clubs->get_record(i)); club && plain_text(club->short_name) == name)
            return club;
    return nullptr;
}

// The club the club list opens on: it rents its ground, and its B team
// plays there too, having no ground of its own.
inline constexpr const char* CLUB_NAME = "Almena Albion";

// The Records tree of the Clubs page, its entry of the text below the
// parent (the tree's top level when null).
inline MENU_ITEM* tree_entry(TREE_MENU& tree, MENU_ITEM* parent, const std::string& text)
{
    MENU_ITEM_SOURCE* level = parent ? static_cast<MENU_ITEM_SOURCE*>(parent) : tree.get_contents();
    for (int32_t i = 0; level && i < level->item_count(); ++i)
        if (MENU_ITEM* item = level->get_item(i); item && item->is_visible() && plain_text(item->get_text()) == text)
            return item;
    return nullptr;
}

// A folder of the Records tree opened by its mark, when it is closed.
inline void open_folder(USER& user, TREE_MENU& tree, MENU_ITEM& folder)
{
    if (folder.get_bool(four_char_code("cola")))
        click_tree_entry(user, tree, folder, /*open_folder=*/true);
}

// Clubs shown, the club picked in the record list and the page of the
// entry clicked in the Records tree, the club's (position 0) or its team's
// at the position. False unless the pages then show the club with the
// page of that layout.
inline bool show_club_page(USER& user, const CLUB& club, int32_t position, const char* entry, const char* layout)
{
    user.screen()->show_sub_screen(four_char_code("clbp"));
    user.tick();
    pick_record(user, RECORD_TYPE_CLUB, club.get_unique_id());
    auto* tree = dynamic_cast<TREE_MENU*>(user.child(four_char_code("smen")));
    MENU_ITEM* clubs = tree ? tree_entry(*tree, nullptr, "Clubs") : nullptr;
    if (!clubs)
        return false;
    open_folder(user, *tree, *clubs);
    MENU_ITEM* folder = clubs;
    if (position > 0) {
        STRING team_name;
        club.get_team(position)->render(team_name, "short_abb");
        folder = tree_entry(*tree, clubs, plain_text(team_name));
        if (!folder)
            return false;
        open_folder(user, *tree, *folder);
    }
    MENU_ITEM* page = tree_entry(*tree, folder, entry);
    if (!page)
        return false;
    click_tree_entry(user, *tree, *page, /*open_folder=*/false);
    return shown_record(user) == &club && shown_pages(user).count(layout) == 1;
}

// The Details page of the club (position 0) or of its team.
inline bool show_details(USER& user, const CLUB& club, int32_t position)
{
    return show_club_page(user, club, position, "Details", position > 0 ? "team detail" : "club detail");
}

// The page on which the user picks the ground: the club's Stadium page, a
// team's Details page.
inline bool show_ground_page(USER& user, const CLUB& club, int32_t position)
{
    return position > 0 ? show_details(user, club, position)
                        : show_club_page(user, club, 0, "Stadium", "club stadium");
}

inline bool ticked(const WIDGET* box)
{
    return box && box->get_property_value(four_char_code("valu")).as_bool();
}

// The record's row clicked in the open chooser: the row brought into sight
// and left unselected, so that the click selects it, as a pick does.
inline void click_record_row(USER& user, DATA_ITEM_PANEL& chooser, const DATABASE_RECORD& record)
{
    DATA_ITEM_LIST* items = chooser.get_data_item_list();
    ASSERT_NE(items, nullptr);
    const int32_t position = items->find_option_by_id(record.get_table_index());
    ASSERT_GE(position, 0) << "the record is offered";
    chooser.select_item(record.get_table_index(), DATA_ITEM_PANEL::SCROLL::YES, DATA_ITEM_PANEL::LINK::QUIET);
    user.tick();
    chooser.get_table()->clear_selection();
    user.tick();
    TABLE* rows = chooser.get_table();
    const int32_t row = rows->find_row_by_id(uint32_t(record.get_table_index()));
    ASSERT_GE(row, 0) << "the record's row is in sight";
    user.click(rows->get_cell_widget(0, row));
}

// The group's tick clicked when it is clear (which only shows the Choose
// button), the Choose button clicked unless its chooser is open still
// from a pick before (a second click would close it), and the record's
// row clicked in the chooser.
inline void pick_in_chooser(USER& user, const char* tick, const char* button, const DATABASE_RECORD& record)
{
    WIDGET* tick_box = user.child(code_of(tick));
    ASSERT_NE(tick_box, nullptr) << tick;
    if (!ticked(tick_box))
        user.click(tick_box);
    WIDGET* choose = user.child(code_of(button));
    ASSERT_NE(choose, nullptr) << button;
    // The page's own chooser (the record list beside it has the same id).
    CONTAINER* page = page_of(choose);
    ASSERT_NE(page, nullptr);
    auto* chooser = dynamic_cast<DATA_ITEM_PANEL*>(page->find_descendant(four_char_code("dtip"), false));
    ASSERT_NE(chooser, nullptr);
    if (!ticked(choose) || !shown_to_user(chooser)) {
        user.scroll_into_sight(choose);
        user.click(choose);
    }
    ASSERT_TRUE(shown_to_user(chooser)) << "the chooser opened";
    click_record_row(user, *chooser, record);
}

// Ctrl+Z until Undo has nothing left.
inline void undo_everything(USER& user, LOADED_EDITOR& world)
{
    DATABASE_EDITOR& editor = world.rig.world.editor;
    for (int step = 0; step < 20 && editor.can_undo(); ++step)
        user.chord(u'z', INPUT_EVENT::CONTROL);
    ASSERT_FALSE(editor.can_undo());
}
