#pragma once
// Every record page of the editor screen, as a user reaches it on the
// sample (see loaded_editor_test_support.h):
//
//   PAGE_STOP        a page of the Records tree (a team's page, a season),
//                    an inner page of a page's own tree of pages, and the
//                    record shown on it; stop_of one a page's id names
//   page_stops       every stop of the Records tree for the records the
//                    tours show: each kind of person and one in a national
//                    team, the club with the most teams, the nation that
//                    speaks the most languages; or those of some records
//   WALK_PART        a part of a walk over the stops, by its records, and
//                    stops_of_part its stops
//   show_stop        the record type, its record and the page clicked;
//                    false unless the pages then show that record
//   pick_record      the record picked in the record list, which the
//                    pages must then show
//   show_tree_page   an entry of the tree of pages a record page shows
//                    clicked
//   first_record     the first record of a table that passes a test
//   type_into        a text typed over a box's own, then Return (or Tab)
//   pages_show       whether the pages show the record: handed to them
//                    again, it leaves every field they show as it was
//   controls_of_page the controls of a class (edit boxes, tick boxes,
//                    pop-ups) the page shows outside its tables, with the
//                    layout of the page each stands on; boxes_of_page the
//                    edit boxes
//   turn_on_fields   the ticks and pop-up items that make a page's fields,
//                    turned on as the user does
//   texts_a_user_types  texts a user might type over a box's, for a change
//   dismiss_dialogs  a dialog a change brought up (a question, a chooser)
//                    answered No or Cancel
//   place_seen       where the user is: the record-type page, its record
//                    and the page shown
//   click_button     a button of the page clicked; answer_dialog a button
//                    of the dialog on top; pick_first_rows the first rows
//                    of the record picker on top picked and Select clicked
#include "database/code/data_item_list.h"
#include "database/code/records/clubs/club.h"
#include "database/code/records/clubs/nation.h"
#include "database/editor/dialogs/data_item_dialog.h"
#include "database/editor/panels/clubs/club_panel.h"
#include "database/editor/panels/shared/page_tree_panel.h"
#include "database/editor/tests/loaded_editor_test_support.h"
#include "ui/controls/check_box.h"
#include "ui/controls/edit_box.h"
#include "ui/controls/popup_button.h"
#include "ui/controls/scrolling_box.h"
#include "ui/controls/table.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

// The first record of the table that passes the test.
template <typename RECORD>
RECORD* first_record(DATABASE& database, int32_t record_type, const std::function<bool(RECORD&)>& wanted)
{
    const DATABASE_TABLE_BASE* table = database.get_table(record_type);
    for (int32_t i = 0; i < table->get_count(); ++i)
        if (auto* record = dynamic_cast<RECORD*>(table->get_record(i)); record && wanted(*record))
            return record;
    return nullptr;
}

// The kinds of person the stops show, each the first of its kind in the
// people's table.
enum class PERSON_KIND : uint8_t { NONE, PLAYER, NON_PLAYER, PLAYER_AND_NON_PLAYER, OFFICIAL };

inline PERSON* first_person_of_kind(DATABASE& database, PERSON_KIND kind)
{
    const DATABASE_TABLE_BASE* people = database.get_table(RECORD_TYPE_PERSON);
    for (int32_t i = 0; i < people->get_count(); ++i) {
        auto* person = dynamic_cast<PERSON*>(people->get_record(i));
        if (!person)
            continue;
        const bool player = person->is_player();
        const bool staff = person->is_non_player();
        if ((kind == PERSON_KIND::OFFICIAL && person->is_official())
            || (kind == PERSON_KIND::PLAYER && player && !staff) || (kind == PERSON_KIND::NON_PLAYER && staff && !player)
            || (kind == PERSON_KIND::PLAYER_AND_NON_PLAYER && staff && player))
            return person;
    }
    return nullptr;
}

struct PAGE_STOP {
    uint32_t record_type_page = 0; // the record type's panel ('prsp' ...)
    // The entries of the Records tree below the type: (item id, 'indx').
    std::vector<std::pair<uint32_t, int32_t>> entries;
    uint32_t inner_page = 0; // an entry of the page's own tree, or 0
    int32_t record_type = -1;
    int32_t unique_id = -1;
    std::string name;
};

// The stop of a page of the type's Records tree (and of an entry of the
// page's own tree), its record given later.
inline PAGE_STOP stop_of(const char* type_page, int32_t record_type, const char* page, const char* inner_page = nullptr)
{
    PAGE_STOP stop;
    stop.record_type_page = code_of(type_page);
    stop.record_type = record_type;
    stop.entries = { { code_of(page), -1 } };
    stop.inner_page = inner_page ? code_of(inner_page) : 0;
    stop.name = std::string(type_page) + " / " + page + (inner_page ? std::string(" / ") + inner_page : "");
    return stop;
}

// A Records tree entry (or a page's own tree entry) clicked where the user
// sees it; a folder is opened by its mark instead.
inline void click_tree_entry(USER& user, TREE_MENU& tree, MENU_ITEM& entry, bool open_folder)
{
    // A tree taller than its box: the wheel over it brings the entry into
    // view first.
    SCROLLING_BOX* box = nullptr;
    for (CONTAINER* parent = tree.get_parent(); parent && !box; parent = parent->get_parent())
        box = dynamic_cast<SCROLLING_BOX*>(parent);
    for (int notch = 0; box && box->get_mask() && notch < 60; ++notch) {
        const RECTANGLE window = box->get_mask()->rectangle();
        const RECTANGLE node = tree.get_node_rectangle(&entry);
        const int32_t top = tree.rectangle().top + node.top;
        const int32_t direction = top < window.top ? 1 : top + node.height > window.top + window.height ? -1 : 0;
        if (direction == 0)
            break;
        user.rig.move_mouse(int16_t(window.left + 20), int16_t(window.top + 20));
        user.tick(1);
        user.rig.window->get_mouse_state().add_wheel(direction);
        user.tick(1);
    }
    const RECTANGLE relative = tree.get_node_rectangle(&entry);
    const RECTANGLE& area = tree.rectangle();
    const int16_t left = int16_t(area.left + TREE_MENU::LEFT_MARGIN + relative.left);
    user.click_at(open_folder ? int16_t(left + 4) : int16_t(left + relative.width / 2),
        int16_t(area.top + relative.top + relative.height / 2));
    user.tick();
}

inline int32_t entry_index(const MENU_ITEM& entry)
{
    const TYPED_VALUE* index = entry.find(four_char_code("indx"));
    return index ? index->as_long() : -1;
}

// A text typed over a box's own on the page shown (the box brought into
// sight, clicked, its text selected), then Return, or the key given (Tab
// to leave the box).
inline void type_into(USER& user, WIDGET* box, const std::string& typed, uint32_t last_key = INPUT_EVENT::KEY_RETURN)
{
    ASSERT_NE(box, nullptr);
    user.scroll_into_sight(box);
    user.click(box);
    user.chord(u'a', INPUT_EVENT::CONTROL);
    user.type(typed.c_str());
    user.key(last_key);
}

// The same into the box of the id.
inline void type_into(USER& user, const char* box_id, const std::string& typed)
{
    WIDGET* box = user.child(code_of(box_id));
    ASSERT_NE(box, nullptr) << box_id;
    type_into(user, box, typed);
}

// The record panel's current record, or null.
inline const DATABASE_RECORD* shown_record(USER& user)
{
    EDITOR_PANEL* panel = user.screen()->get_current_panel();
    return panel ? panel->get_current_record() : nullptr;
}

// What the record panel's pages show, by the layout of each page, one
// line per widget the user sees (the record choosers' lists left out): its
// id, its text, a tick's state, a pop-up's chosen item and whether it is
// greyed.
inline std::map<std::string, std::vector<std::string>> shown_fields(USER& user)
{
    class SHOWN_FIELDS : public WIDGET_ITERATOR {
    public:
        bool visit(WIDGET* widget) override
        {
            if (!shown_to_user(widget))
                return false;
            for (const WIDGET* step = widget; step; step = step->get_parent())
                if (dynamic_cast<const DATA_ITEM_PANEL*>(step))
                    return false;
            const CONTAINER* page = dynamic_cast<EDITOR_DATA_PANEL*>(widget) ? static_cast<CONTAINER*>(widget)
                                                                                : page_of(widget);
            TYPED_VALUE layout;
            if (!page || !page->get_property(four_char_code("file"), layout))
                return false;
            std::string line;
            for (int shift = 24; shift >= 0; shift -= 8)
                line += char((widget->get_id() >> shift) & 0xFF);
            TYPED_VALUE text;
            if (widget->get_property(four_char_code("text"), text) && text.type_id() == TYPED_VALUE::TYPE_STRING)
                line += " \"" + plain_text(text.as_string()) + "\"";
            if (const auto* tick = dynamic_cast<const CHECK_BOX*>(widget))
                line += " ticked " + std::to_string(tick->get_state());
            if (const auto* popup = dynamic_cast<const POPUP_BUTTON*>(widget))
                line += " item " + std::to_string(popup->get_selected_id());
            if (widget->get_property_value(four_char_code("disa")).as_bool())
                line += " greyed";
            found[plain_text(layout.as_string())].push_back(line);
            return false;
        }
        std::map<std::string, std::vector<std::string>> found;
    } finder;
    if (EDITOR_PANEL* panel = user.screen()->get_current_panel())
        panel->find_widget(finder, CONTAINER::RECURSIVE);
    return finder.found;
}

// Whether the pages show the record: what each page shows stays as it is
// when the record is handed to them again, as the program hands a record
// picked. A page that still shows another record (or none, or an older
// state of it) changes; `difference` then tells the first field that did.
// A page the record's kind sends the user away from (an official's
// attribute pages come up on his official page) is not compared.
inline bool pages_show(USER& user, const DATABASE_RECORD& record, std::string& difference)
{
    EDITOR_PANEL* panel = user.screen()->get_current_panel();
    if (!panel || panel->get_current_record() != &record) {
        difference = "the record list has another record current";
        return false;
    }
    const auto before = shown_fields(user);
    panel->set_record(TYPED_VALUE(static_cast<const void*>(&record)));
    user.tick();
    const auto after = shown_fields(user);
    for (const auto& [layout, was] : before) {
        const auto again = after.find(layout);
        if (again == after.end())
            continue;
        const std::vector<std::string>& now = again->second;
        for (size_t i = 0; i < std::max(was.size(), now.size()); ++i)
            if (i >= was.size() || i >= now.size() || was[i] != now[i]) {
                difference = "the " + layout + " page showed " + (i < was.size() ? was[i] : "nothing more")
                    + ", and once the record was handed to it again " + (i < now.size() ? now[i] : "nothing more");
                return false;
            }
    }
    return true;
}

// The record of the stop's type the user picks in the record list: its
// row brought into view and clicked, unless the list has it current
// already. Either way the pages must then show it.
inline void pick_record(USER& user, int32_t record_type, int32_t unique_id)
{
    DATABASE& database = user.world.rig.world.database;
    const DATABASE_TABLE_BASE* table = database.get_table(record_type);
    ASSERT_NE(table, nullptr) << "no table of type " << record_type;
    const DATABASE_RECORD* record = table->find_record_by_id(unique_id);
    ASSERT_NE(record, nullptr) << "record " << unique_id << " of type " << record_type;
    if (shown_record(user) != record) {
        // The row brought into view as the wheel brings it, the selection
        // left alone: a record made current quietly first would make the
        // click no change, and the pages would never hear of it.
        DATA_ITEM_PANEL* list = user.screen()->get_record_list();
        TABLE* rows = list->get_table();
        // The table holds the rows about the one in view: a record further
        // down the list is scrolled to first, as the scroll bar takes it
        // there, a neighbour marked quietly so that the click is a pick.
        if (rows->find_row_by_id(uint32_t(record->get_table_index())) < 0) {
            DATA_ITEM_LIST* items = list->get_data_item_list();
            const int32_t position = items ? items->find_option_by_id(record->get_table_index()) : -1;
            ASSERT_GE(position, 0) << "the record is in the list";
            for (const int32_t shown : { position, position == 0 ? 1 : position - 1 })
                list->select_item(items->get_or_create_option(shown)->id, DATA_ITEM_PANEL::SCROLL::YES,
                    DATA_ITEM_PANEL::LINK::QUIET);
            user.tick();
        } else {
            rows->bring_row_into_view(rows->find_row_by_id(uint32_t(record->get_table_index())));
            user.tick();
        }
        const int32_t row = rows->find_row_by_id(uint32_t(record->get_table_index()));
        ASSERT_GE(row, 0) << "the record's row";
        user.click(rows->get_cell_widget(0, row));
    }
    std::string difference;
    EXPECT_TRUE(pages_show(user, *record, difference))
        << "record " << unique_id << " of type " << record_type << " picked: " << difference;
}

// The page tree panel the record panel shows, or null.
inline PAGE_TREE_PANEL* shown_page_tree(USER& user)
{
    return first_shown<PAGE_TREE_PANEL>(user.screen()->get_current_panel());
}

// The entries of a tree that are pages (not folders), shown and enabled.
inline void collect_tree_pages(MENU_ITEM_SOURCE& level, std::vector<MENU_ITEM*>& out)
{
    for (int32_t i = 0; i < level.item_count(); ++i) {
        MENU_ITEM* item = level.get_item(i);
        if (!item || !item->is_visible() || item->get_bool(four_char_code("disa")))
            continue;
        if (item->has_submenu())
            collect_tree_pages(*static_cast<MENU_ITEM_SOURCE*>(item), out);
        else
            out.push_back(item);
    }
}

// The record type shown, the stop's record picked, its entries clicked in
// the Records tree and its inner page picked in the page's own tree. False
// when an entry is not there.
inline bool show_stop(USER& user, const PAGE_STOP& stop)
{
    user.screen()->show_sub_screen(stop.record_type_page);
    user.tick();
    pick_record(user, stop.record_type, stop.unique_id);
    int32_t folders_opened = 0;
    for (size_t depth = 0; depth < stop.entries.size(); ++depth) {
        if (folders_opened > 8)
            return false;
        auto* tree = dynamic_cast<TREE_MENU*>(user.child(four_char_code("smen")));
        if (!tree)
            return false;
        // The type's own entry first, then the entries down to this one.
        MENU_ITEM_SOURCE* level = tree->get_contents();
        MENU_ITEM* type = nullptr;
        for (int32_t i = 0; level && i < level->item_count() && !type; ++i)
            if (MENU_ITEM* item = level->get_item(i); item && item->get_item_id() == stop.record_type_page)
                type = item;
        if (!type || !type->has_submenu())
            return false;
        if (type->get_bool(four_char_code("cola"))) {
            click_tree_entry(user, *tree, *type, /*open_folder=*/true);
            ++folders_opened;
            --depth;
            continue;
        }
        MENU_ITEM* entry = type;
        bool clicked = false;
        for (size_t d = 0; d <= depth && !clicked; ++d) {
            auto* below = static_cast<MENU_ITEM_SOURCE*>(entry);
            entry = nullptr;
            for (int32_t i = 0; i < below->item_count() && !entry; ++i) {
                MENU_ITEM* item = below->get_item(i);
                if (item && item->is_visible() && item->get_item_id() == stop.entries[d].first
                    && entry_index(*item) == stop.entries[d].second)
                    entry = item;
            }
            if (!entry)
                return false;
            if (d < depth && entry->get_bool(four_char_code("cola"))) {
                click_tree_entry(user, *tree, *entry, /*open_folder=*/true);
                ++folders_opened;
                clicked = true;
            }
        }
        if (clicked) {
            --depth;
            continue;
        }
        if (!entry->has_submenu())
            click_tree_entry(user, *tree, *entry, /*open_folder=*/false);
    }
    const DATABASE_RECORD* shown = shown_record(user);
    if (!shown || shown->get_unique_id() != stop.unique_id)
        return false;
    std::string difference;
    if (!pages_show(user, *shown, difference)) {
        ADD_FAILURE() << stop.name << ": " << difference;
        return false;
    }
    if (stop.inner_page != 0) {
        PAGE_TREE_PANEL* pages = shown_page_tree(user);
        auto* inner = pages ? dynamic_cast<TREE_MENU*>(pages->find_descendant(PAGE_TREE_PANEL::TREE, false)) : nullptr;
        if (!inner)
            return false;
        std::vector<MENU_ITEM*> entries;
        collect_tree_pages(*inner->get_contents(), entries);
        user.scroll_into_sight(inner);
        for (MENU_ITEM* entry : entries)
            if (entry->get_item_id() == stop.inner_page)
                click_tree_entry(user, *inner, *entry, /*open_folder=*/false);
        WIDGET* page = pages->find_descendant(stop.inner_page, false);
        if (!page || !page->is_visible())
            return false;
    }
    return shown_record(user) == shown;
}

// Whether a stop's name starts with one of the records' names ("Clubs",
// "People (player)", "People" for every person): the name whole, or
// followed by a page or a kind.
inline bool is_stop_of(const std::string& name, const std::vector<std::string>& records)
{
    for (const std::string& record : records)
        if (name.rfind(record, 0) == 0
            && (name.size() == record.size() || name.compare(record.size(), 3, " / ") == 0
                || name.compare(record.size(), 2, " (") == 0))
            return true;
    return false;
}

// Every page of the Records tree for the record a type opens on, every
// kind of person and the club and the nation that show the most of their
// pages; a page with its own tree of pages once for each of its pages.
// Given the names of some of those records ("Clubs", "People (player)"),
// the stops of those records alone, and of none named `but`, so that a
// walk can be taken in parts, each on an editor of its own.
inline std::vector<PAGE_STOP> page_stops(
    USER& user, const std::vector<std::string>& records = {}, const std::vector<std::string>& but = {})
{
    DATABASE& database = user.world.rig.world.database;
    std::vector<PAGE_STOP> stops;
    auto* tree = dynamic_cast<TREE_MENU*>(user.child(four_char_code("smen")));
    if (!tree)
        return stops;
    std::vector<std::pair<uint32_t, std::string>> types;
    for (int32_t t = 0; t < tree->get_contents()->item_count(); ++t)
        types.emplace_back(tree->get_contents()->get_item(t)->get_item_id(),
            plain_text(tree->get_contents()->get_item(t)->get_text()));
    const auto asked = [&](const std::string& name) {
        return (records.empty() || is_stop_of(name, records)) && !is_stop_of(name, but);
    };
    for (const auto& [type, type_name] : types) {
        // A type none of whose records is asked for is not shown.
        const auto of_type = [&](const std::string& record) { return record.rfind(type_name, 0) == 0; };
        if ((!records.empty() && std::none_of(records.begin(), records.end(), of_type))
            || std::find(but.begin(), but.end(), type_name) != but.end())
            continue;
        user.screen()->show_sub_screen(type);
        user.tick();
        // A type that opens on no record: the first of its list, clicked.
        DATA_ITEM_LIST* list = user.screen()->get_current_panel()->get_panel_data_item_list();
        if (!shown_record(user) && list && list->get_entry_count() > 0) {
            user.screen()->get_record_list()->select_item(
                list->get_or_create_option(0)->id, DATA_ITEM_PANEL::SCROLL::YES, DATA_ITEM_PANEL::LINK::SEND);
            user.tick();
        }
        const DATABASE_RECORD* first = shown_record(user);
        if (!first) {
            ADD_FAILURE() << "the page of type " << type << " shows no record";
            continue;
        }
        std::vector<std::pair<const DATABASE_RECORD*, std::string>> shown;
        const int32_t record_type = user.screen()->get_current_panel()->get_record_type();
        if (record_type == RECORD_TYPE_PERSON) {
            for (const auto& [kind, word] : { std::pair(PERSON_KIND::PLAYER, "player"),
                     std::pair(PERSON_KIND::NON_PLAYER, "non-player"),
                     std::pair(PERSON_KIND::PLAYER_AND_NON_PLAYER, "player and non-player"),
                     std::pair(PERSON_KIND::OFFICIAL, "official") })
                if (const PERSON* person = first_person_of_kind(database, kind))
                    shown.emplace_back(person, word);
            // Someone in a national team too, for the national contract.
            bool national = false;
            for (const auto& [record, word] : shown)
                national = national || static_cast<const PERSON*>(record)->get_national_team();
            const DATABASE_TABLE_BASE* people = database.get_table(RECORD_TYPE_PERSON);
            for (int32_t i = 0; i < people->get_count() && !national; ++i)
                if (const auto* person = dynamic_cast<const PERSON*>(people->get_record(i));
                    person && person->get_national_team()) {
                    shown.emplace_back(person, "in a national team");
                    national = true;
                }
        } else if (record_type == RECORD_TYPE_CLUB || record_type == RECORD_TYPE_NATION) {
            // The club with the most teams shows every team page; the nation
            // with the most languages every language's level.
            const DATABASE_TABLE_BASE* table = database.get_table(record_type);
            const DATABASE_RECORD* best = first;
            int32_t most = -1;
            for (int32_t i = 0; i < table->get_count(); ++i) {
                const DATABASE_RECORD* record = table->get_record(i);
                const auto* club = dynamic_cast<const CLUB*>(record);
                const auto* nation = dynamic_cast<const NATION*>(record);
                const int32_t count = club ? club->get_team_count()
                    : nation ? int32_t(nation->get_first_language() != nullptr) + int32_t(nation->get_second_language() != nullptr)
                            + int32_t(nation->get_third_language() != nullptr)
                             : -1;
                if (count > most)
                    most = count, best = record;
            }
            shown.emplace_back(best, std::string());
        } else {
            shown.emplace_back(first, std::string());
        }
        for (const auto& [record, word] : shown) {
            if (!asked(type_name + (word.empty() ? "" : " (" + word + ")")))
                continue;
            pick_record(user, record_type, record->get_unique_id());
            tree = dynamic_cast<TREE_MENU*>(user.child(four_char_code("smen")));
            MENU_ITEM* node = nullptr;
            for (int32_t i = 0; i < tree->get_contents()->item_count(); ++i)
                if (tree->get_contents()->get_item(i)->get_item_id() == type)
                    node = tree->get_contents()->get_item(i);
            PAGE_STOP base;
            base.record_type_page = type;
            base.record_type = record_type;
            base.unique_id = record->get_unique_id();
            base.name = plain_text(node->get_text()) + (word.empty() ? "" : " (" + word + ")");
            if (!node->has_submenu()) {
                stops.push_back(base);
                continue;
            }
            std::function<void(MENU_ITEM_SOURCE&, PAGE_STOP)> walk = [&](MENU_ITEM_SOURCE& level, PAGE_STOP prefix) {
                for (int32_t i = 0; i < level.item_count(); ++i) {
                    MENU_ITEM* item = level.get_item(i);
                    if (!item || !item->is_visible())
                        continue;
                    PAGE_STOP stop = prefix;
                    stop.entries.emplace_back(item->get_item_id(), entry_index(*item));
                    stop.name += " / " + plain_text(item->get_text());
                    if (item->has_submenu()) {
                        walk(*static_cast<MENU_ITEM_SOURCE*>(item), stop);
                        continue;
                    }
                    // A page with pages of its own: each of them.
                    if (!show_stop(user, stop)) {
                        ADD_FAILURE() << stop.name << " cannot be shown";
                        continue;
                    }
                    PAGE_TREE_PANEL* pages = shown_page_tree(user);
                    auto* inner
                        = pages ? dynamic_cast<TREE_MENU*>(pages->find_descendant(PAGE_TREE_PANEL::TREE, false)) : nullptr;
                    if (!inner) {
                        stops.push_back(stop);
                        continue;
                    }
                    std::vector<MENU_ITEM*> entries;
                    collect_tree_pages(*inner->get_contents(), entries);
                    for (MENU_ITEM* entry : entries) {
                        PAGE_STOP page = stop;
                        page.inner_page = entry->get_item_id();
                        page.name += " / " + plain_text(entry->get_text());
                        stops.push_back(page);
                    }
                }
            };
            walk(*static_cast<MENU_ITEM_SOURCE*>(node), base);
        }
    }
    return stops;
}

// A part of a walk over every page, taken on an editor of its own: the
// records whose stops it takes, by page_stops' names; none for the part
// that takes every record no other part names.
struct WALK_PART {
    const char* name;
    std::vector<std::string> records;
};

// The records the parts name.
inline std::vector<std::string> records_of_parts(const std::vector<WALK_PART>& parts)
{
    std::vector<std::string> named;
    for (const WALK_PART& part : parts)
        named.insert(named.end(), part.records.begin(), part.records.end());
    return named;
}

// Whether the part takes the stop of the name.
inline bool is_stop_of_part(const std::string& name, const std::vector<WALK_PART>& parts, const WALK_PART& part)
{
    return part.records.empty() ? !is_stop_of(name, records_of_parts(parts)) : is_stop_of(name, part.records);
}

// The stops of the part of the walk.
inline std::vector<PAGE_STOP> stops_of_part(USER& user, const std::vector<WALK_PART>& parts, const WALK_PART& part)
{
    return part.records.empty() ? page_stops(user, {}, records_of_parts(parts)) : page_stops(user, part.records);
}

// A widget's id or an event's, as its four characters.
inline std::string id_text(uint32_t id)
{
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8)
        text += char((id >> shift) & 0xFF);
    return text;
}

// The entry of the id clicked in the tree of pages the record page shows.
inline void show_tree_page(USER& user, uint32_t id)
{
    PAGE_TREE_PANEL* pages = shown_page_tree(user);
    ASSERT_NE(pages, nullptr) << "a tree of pages shown";
    auto* tree = dynamic_cast<TREE_MENU*>(pages->find_child(PAGE_TREE_PANEL::TREE));
    ASSERT_NE(tree, nullptr);
    std::vector<MENU_ITEM*> entries;
    collect_tree_pages(*tree->get_contents(), entries);
    for (MENU_ITEM* entry : entries)
        if (entry->get_item_id() == id) {
            click_tree_entry(user, *tree, *entry, /*open_folder=*/false);
            return;
        }
    FAIL() << "no entry " << id_text(id) << " in the tree of pages";
}

// A control of a page (an edit box, a tick box, a pop-up), and the layout
// of the page it stands on.
template <typename CONTROL>
struct PAGE_CONTROL {
    CONTROL* control;
    std::string layout;
};

// The controls of the class the record panel shows outside its tables
// (whose cells the page's code makes, not its layout), in the order of the
// widget tree.
template <typename CONTROL>
std::vector<PAGE_CONTROL<CONTROL>> controls_of_page(USER& user)
{
    class SHOWN_CONTROLS : public WIDGET_ITERATOR {
    public:
        bool visit(WIDGET* widget) override
        {
            auto* control = dynamic_cast<CONTROL*>(widget);
            if (!control)
                return false;
            if (!shown_to_user(widget))
                return false;
            for (const CONTAINER* parent = widget->get_parent(); parent; parent = parent->get_parent())
                if (dynamic_cast<const TABLE*>(parent) || dynamic_cast<const DATA_ITEM_PANEL*>(parent))
                    return false;
            CONTAINER* page = page_of(control);
            TYPED_VALUE layout;
            if (page && page->get_property(four_char_code("file"), layout))
                found.push_back({ control, plain_text(layout.as_string()) });
            return false;
        }
        std::vector<PAGE_CONTROL<CONTROL>> found;
    } finder;
    if (EDITOR_PANEL* panel = user.screen()->get_current_panel())
        panel->find_widget(finder, CONTAINER::RECURSIVE);
    return finder.found;
}

// An edit box a page shows, and the layout of the page it stands on.
struct PAGE_BOX {
    EDIT_BOX* box;
    std::string layout;
};

// The edit boxes the record panel shows outside its tables.
inline std::vector<PAGE_BOX> boxes_of_page(USER& user)
{
    std::vector<PAGE_BOX> boxes;
    for (const PAGE_CONTROL<EDIT_BOX>& found : controls_of_page<EDIT_BOX>(user))
        boxes.push_back({ found.control, found.layout });
    return boxes;
}

// The record pages the panel shows, by their layouts.
inline std::map<std::string, CONTAINER*> shown_pages(USER& user)
{
    class SHOWN_PAGES : public WIDGET_ITERATOR {
    public:
        bool visit(WIDGET* widget) override
        {
            auto* page = dynamic_cast<EDITOR_DATA_PANEL*>(widget);
            if (!page || dynamic_cast<EDITOR_PANEL*>(widget))
                return false;
            if (!shown_to_user(widget))
                return false;
            TYPED_VALUE layout;
            if (page->get_property(four_char_code("file"), layout))
                found[plain_text(layout.as_string())] = page;
            return false;
        }
        std::map<std::string, CONTAINER*> found;
    } finder;
    if (EDITOR_PANEL* panel = user.screen()->get_current_panel())
        panel->find_widget(finder, CONTAINER::RECURSIVE);
    return finder.found;
}

// Widgets a page turns on before its boxes can be typed into: a tick
// that makes the field (an award's maximum age, a club's expansion), an
// item of a pop-up that adds a record (a person's starting data).
struct TURN_ON {
    const char* layout;
    const char* widget;
    const char* item; // the pop-up's item; null for a tick box
};
inline const TURN_ON TURN_ONS[] = {
    { "award detail", "maav", nullptr },
    { "club stadium", "nwcv", nullptr },
    { "person configuration", "add ", "injy" },
    { "person configuration", "add ", "cnfd" },
    { "person configuration", "add ", "trnf" },
    { "person configuration", "add ", "loan" },
    { "person configuration", "add ", "ban " },
    { "person configuration", "lffv", nullptr },
};

// The user turns the page's fields on, as the page offers them.
inline void turn_on_fields(USER& user)
{
    for (const TURN_ON& turn_on : TURN_ONS) {
        const std::map<std::string, CONTAINER*> pages = shown_pages(user);
        const auto page = pages.find(turn_on.layout);
        WIDGET* widget = page != pages.end() ? page->second->find_descendant(code_of(turn_on.widget), false) : nullptr;
        if (!widget || !widget->is_enabled())
            continue;
        if (auto* tick = dynamic_cast<CHECK_BOX*>(widget)) {
            if (tick->get_property_value(four_char_code("valu")).as_bool())
                continue;
            user.scroll_into_sight(tick);
            user.click(tick);
        } else if (auto* popup = dynamic_cast<POPUP_BUTTON*>(widget)) {
            MENU_ITEM* item = popup->find_item(code_of(turn_on.item));
            if (item && !item->get_bool(four_char_code("disa")))
                popup->choose_item(item, /*quiet=*/false);
            user.tick();
        }
    }
}

// Texts a user might type over the box's: a number one either side of the
// shown one, the shown text with its last letter changed, small numbers.
inline std::vector<std::string> texts_a_user_types(const std::string& shown)
{
    std::vector<std::string> texts;
    char* end = nullptr;
    const long number = shown.empty() ? 0 : std::strtol(shown.c_str(), &end, 10);
    if (!shown.empty() && end && *end == '\0') {
        texts.push_back(std::to_string(number + 1));
        texts.push_back(std::to_string(number - 1));
    } else if (!shown.empty()) {
        std::string changed = shown;
        char& last = changed.back();
        last = last >= '0' && last <= '8' ? char(last + 1) : last == '9' ? '8' : last == 'a' ? 'b' : 'a';
        texts.push_back(changed);
    }
    for (const char* text : { "7", "12", "Abc" })
        if (text != shown)
            texts.emplace_back(text);
    return texts;
}

// A dialog a change brought up answered No or Cancel: what it asks about
// is not the change under test.
inline void dismiss_dialogs(LOADED_EDITOR& world)
{
    for (int round = 0; round < 3 && world.rig.top_dialog(); ++round) {
        auto* dialog = static_cast<CONTAINER*>(world.rig.top_dialog());
        for (const char* button : { "no  ", "cncl", "canc" })
            if (dialog->find_child(code_of(button))) {
                world.answer(button);
                break;
            }
    }
}

// Where the user is, as the screen shows it: the record-type page and its
// record, the page it shows (with the team a team page shows) and the page
// a tree of pages in it shows.
inline std::string place_seen(USER& user)
{
    EDITOR_PANEL* panel = user.screen()->get_current_panel();
    if (!panel)
        return "no page";
    const uint32_t inner = panel->get_property_value(PAGED_RECORD_PANEL::SHOWN_PAGE).as_unsigned_long();
    std::string seen = id_text(panel->get_id()) + " " + std::to_string(shown_record(user) ? shown_record(user)->get_unique_id() : -1)
        + " / " + id_text(inner);
    WIDGET* page = panel->find_child(inner);
    if (page && CLUB_PANEL::is_team_page(inner))
        seen += " of team " + std::to_string(page->get_property_value(CLUB_PANEL::TEAM_POSITION).as_long());
    if (auto* tree = dynamic_cast<PAGE_TREE_PANEL*>(page))
        seen += " / " + id_text(tree->get_page());
    return seen;
}

// A button of the page the user sees clicked, brought into sight first.
inline void click_button(USER& user, uint32_t id)
{
    WIDGET* button = user.child(id);
    ASSERT_NE(button, nullptr) << "the button " << id_text(id);
    user.scroll_into_sight(button);
    user.click(button);
    user.tick();
}

// A button of the dialog on top clicked (a question answered), and the
// time its fade takes let pass.
inline void answer_dialog(USER& user, uint32_t button_id)
{
    auto* dialog = dynamic_cast<CONTAINER*>(user.world.rig.top_dialog());
    ASSERT_NE(dialog, nullptr) << "a question is asked";
    user.click(dialog->find_child(button_id));
    for (int frame = 0; frame < 5; ++frame) {
        user.rig.clock.advance(50);
        user.tick(1);
    }
    ASSERT_EQ(user.world.rig.top_dialog(), nullptr) << "the answer closed it";
}

// The record picker on top: the first rows of its list picked (each after
// the first with Ctrl held, which keeps the rows picked before), then
// Select clicked.
inline void pick_first_rows(USER& user, int32_t count)
{
    auto* picker = dynamic_cast<DATA_ITEM_DIALOG*>(user.world.rig.top_dialog());
    ASSERT_NE(picker, nullptr) << "the record picker opened";
    auto* list = dynamic_cast<DATA_ITEM_PANEL*>(picker->find_child(DATA_ITEM_DIALOG::PANEL));
    TABLE* rows = list ? list->get_table() : nullptr;
    ASSERT_NE(rows, nullptr);
    for (int32_t row = 0; row < count; ++row) {
        user.rig.window->get_mouse_state().set_modifiers(row > 0 ? INPUT_EVENT::CONTROL : 0);
        user.click(rows->get_cell_widget(0, row));
    }
    user.rig.window->get_mouse_state().set_modifiers(0);
    ASSERT_EQ(rows->count_selected_rows(), count) << "the rows picked together";
    user.click(picker->find_child(DATA_ITEM_DIALOG::CONFIRM));
    for (int frame = 0; frame < 5; ++frame) {
        user.rig.clock.advance(50);
        user.tick(1);
    }
    ASSERT_EQ(user.world.rig.top_dialog(), nullptr) << "Select closed the picker";
}
