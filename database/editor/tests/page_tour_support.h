#pragma once
// The tour of every record page as a user makes it, played in the program's
// own process: each record type clicked in the Records tree, the record
// picked in the record list (a player, a non-player and an official among
// the people), and each page clicked in the tree, or in the page's own tree
// of pages. Every page is taken on the first pass, where each page is shown
// for the first time, and, in a tour of two passes, again on the later
// pass, shown again after the whole tour. At each stop the window is written as a PNG and its visible widgets
// as text, and the layout faults found in the widgets are noted in the log.
#include "database/code/data_item_list.h"
#include "database/code/database.h"
#include "database/code/database_table.h"
#include "database/code/record_types.h"
#include "database/code/records/clubs/club.h"
#include "database/code/records/people/person.h"
#include "database/editor/panel_framework/editor_panel.h"
#include "database/editor/panels/shared/page_tree_panel.h"
#include "database/editor/tests/editor_end_to_end_support.h"
#include "ui/controls/tree_menu.h"
#include "ui/tests/layout_fault_support.h"

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace end_to_end {

// The four-character texts that are words the pages show.
inline const std::set<std::string>& page_words()
{
    static const std::set<std::string> words = { "Apps", "Calm", "Cash", "City", "Club", "Cold", "Edit", "File",
        "Fine", "From", "Gale", "Good", "Home", "Mild", "Move", "Name", "None", "Pace", "Rain", "Team", "Type", "Wage",
        "Warm", "Wind", "Year" };
    return words;
}

inline TREE_MENU* records_tree()
{
    return dynamic_cast<TREE_MENU*>(editor_child(four_char_code("smen")));
}

// Where a node of a tree lies in the window.
inline RECTANGLE node_area(TREE_MENU& tree, const MENU_ITEM* node)
{
    const RECTANGLE relative = tree.get_node_rectangle(node);
    const RECTANGLE& area = tree.rectangle();
    return RECTANGLE(int16_t(area.left + TREE_MENU::LEFT_MARGIN + relative.left), int16_t(area.top + relative.top),
        relative.width, relative.height);
}

inline std::string file_word(const std::string& text)
{
    std::string word;
    for (char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            word += char(std::tolower(static_cast<unsigned char>(c)));
        else if (!word.empty() && word.back() != '_')
            word += '_';
    }
    while (!word.empty() && word.back() == '_')
        word.pop_back();
    return word;
}

// A leaf of a tree of pages and the words of its path ("attributes_mental").
struct PAGE_ENTRY {
    std::vector<uint32_t> path; // item ids from the record type down
    std::vector<int32_t> indices; // 'indx' of each level, -1 when none
    std::string name;
};

// The place of the team an entry stands for ('indx'), -1 for none.
inline int32_t index_of_entry(const MENU_ITEM& item)
{
    const TYPED_VALUE* index = item.find(four_char_code("indx"));
    return index ? index->as_long() : -1;
}

// The entries a user can pick: an entry disabled for the record shown (an
// official's playing attributes) is left out, as a click on it shows
// nothing new.
inline void collect_page_entries(
    MENU_ITEM_SOURCE& level, PAGE_ENTRY prefix, std::vector<PAGE_ENTRY>& out)
{
    for (int32_t i = 0; i < level.item_count(); ++i) {
        MENU_ITEM* item = level.get_item(i);
        if (!item || !item->is_visible() || !item->is_enabled())
            continue;
        PAGE_ENTRY entry = prefix;
        entry.path.push_back(item->get_item_id());
        const int32_t index = index_of_entry(*item);
        entry.indices.push_back(index);
        // A team's entries go by its place in the club, not its name.
        const std::string word = index < 0 ? file_word(narrow(item->get_text())) : "team" + std::to_string(index + 1);
        entry.name += (entry.name.empty() ? "" : "_") + word;
        if (item->has_submenu())
            collect_page_entries(*static_cast<MENU_ITEM_SOURCE*>(item), entry, out);
        else
            out.push_back(entry);
    }
}

// The item of a tree found by its path of ids and indices, or null.
inline MENU_ITEM* find_entry(MENU_ITEM_SOURCE* level, const PAGE_ENTRY& entry)
{
    MENU_ITEM* found = nullptr;
    for (size_t depth = 0; level && depth < entry.path.size(); ++depth) {
        found = nullptr;
        for (int32_t i = 0; i < level->item_count() && !found; ++i) {
            MENU_ITEM* item = level->get_item(i);
            if (!item || !item->is_visible() || item->get_item_id() != entry.path[depth])
                continue;
            if (index_of_entry(*item) == entry.indices[depth])
                found = item;
        }
        level = found && found->has_submenu() ? static_cast<MENU_ITEM_SOURCE*>(found) : nullptr;
    }
    return found;
}

class PAGE_TOUR {
public:
    using ACTION = std::function<bool()>;
    static constexpr const char* PASSES[] = { "first", "later" };

    explicit PAGE_TOUR(int32_t passes)
    {
        for (int32_t pass = 0; pass < passes && pass < 2; ++pass)
            actions.push_back([this, pass] {
                plan_pass(pass);
                return true;
            });
    }

    // One pass of the script: true once the tour has ended.
    bool step()
    {
        while (!actions.empty()) {
            ACTION action = std::move(actions.front());
            actions.pop_front();
            std::deque<ACTION> later;
            later.swap(actions);
            const bool done = action();
            // What the action planned comes before what was planned already.
            if (!done)
                actions.push_back(std::move(action));
            for (ACTION& next : later)
                actions.push_back(std::move(next));
            if (!done || script->waiting > 0)
                return false;
        }
        return true;
    }

private:
    // A record the tour shows, and the word for its kind among the people.
    struct RECORD_VISIT {
        int32_t table_index;
        std::string kind;
    };

    void plan(ACTION action) { actions.push_back(std::move(action)); }

    // An action retried until `find` gives an area with a size, then a
    // click on its centre; after `tries` passes in vain the click is noted
    // as missed and the tour goes on.
    void plan_click(std::function<RECTANGLE()> find, std::string what)
    {
        auto state = std::make_shared<std::pair<int32_t, COORDINATE>>(0, COORDINATE(0, 0));
        auto tries = std::make_shared<int32_t>(0);
        plan([find, what, state, tries] {
            if (!editor_screen()) {
                return ++*tries > 60 ? (script->note("missed " + what), true) : false;
            }
            const RECTANGLE area = find();
            if (area.width <= 0 || area.height <= 0) {
                if (++*tries > 60) {
                    script->note("missed " + what);
                    state->first = -1;
                    return true;
                }
                return false;
            }
            state->second = COORDINATE(int16_t(area.left + area.width / 2), int16_t(area.top + area.height / 2));
            push_mouse(state->second.x, state->second.y, 0);
            script->place = what;
            // The pointer rests a moment before the press, as a hand's does.
            script->waiting = 3;
            return true;
        });
        plan([state] {
            if (state->first >= 0)
                push_mouse(state->second.x, state->second.y, 1);
            return true;
        });
        plan([state] {
            if (state->first >= 0) {
                push_mouse(state->second.x, state->second.y, -1);
                script->waiting = 20;
            }
            return true;
        });
    }

    void plan_pass(int32_t pass)
    {
        TREE_MENU* tree = records_tree();
        MENU_ITEM_SOURCE* types = tree ? tree->get_contents() : nullptr;
        if (!types) {
            script->note("no Records tree");
            return;
        }
        for (int32_t t = 0; t < types->item_count(); ++t)
            plan_type(pass, t);
    }

    static MENU_ITEM* type_node(int32_t t)
    {
        TREE_MENU* tree = records_tree();
        MENU_ITEM_SOURCE* types = tree ? tree->get_contents() : nullptr;
        return types && t < types->item_count() ? types->get_item(t) : nullptr;
    }

    static RECTANGLE type_area(int32_t t)
    {
        TREE_MENU* tree = records_tree();
        MENU_ITEM* node = type_node(t);
        return tree && node ? node_area(*tree, node) : RECTANGLE();
    }

    // The folder mark at the left of a type's node.
    static RECTANGLE type_mark_area(int32_t t)
    {
        const RECTANGLE node = type_area(t);
        return node.width > 0 ? RECTANGLE(node.left, node.top, 9, node.height) : RECTANGLE();
    }

    void plan_type(int32_t pass, int32_t t)
    {
        plan([t] {
            MENU_ITEM* node = type_node(t);
            script->note("type " + (node ? narrow(node->get_text()) : std::string("?")));
            return true;
        });
        const MENU_ITEM* node = type_node(t);
        plan_click(
            [t] { return type_area(t); }, "the record type " + (node ? narrow(node->get_text()) : std::string("?")));
        // The type shown already stays closed: its folder mark opens it.
        plan([this, t] {
            MENU_ITEM* node = type_node(t);
            if (node && node->has_submenu() && node->get_bool(four_char_code("cola")))
                plan_click([t] { return type_mark_area(t); }, "the mark of a record type");
            return true;
        });
        plan([this, pass, t] {
            EDITOR_SCREEN* screen = editor_screen();
            if (!screen || !screen->get_current_panel())
                return false;
            MENU_ITEM* node = type_node(t);
            const std::string type_word = node ? file_word(narrow(node->get_text())) : "type";
            if (pass == 0)
                records[t] = choose_records();
            for (size_t r = 0; r < records[t].size(); ++r)
                plan_record(pass, t, type_word, records[t][r], r == 0);
            plan([this, t] {
                // Folded away again, as a user does, so that the types below
                // stay inside the tree's box.
                MENU_ITEM* node = type_node(t);
                if (node && node->has_submenu() && !node->get_bool(four_char_code("cola")))
                    plan_click([t] { return type_mark_area(t); }, "the mark of a record type");
                return true;
            });
            return true;
        });
    }

    static DATA_ITEM_LIST* current_list()
    {
        EDITOR_SCREEN* screen = editor_screen();
        EDITOR_PANEL* panel = screen ? screen->get_current_panel() : nullptr;
        return panel ? panel->get_panel_data_item_list() : nullptr;
    }

    // The kind of a person with a name, as the tour tells them apart.
    static std::string person_kind(DATABASE_RECORD* record)
    {
        auto* person = dynamic_cast<PERSON*>(record);
        STRING name;
        if (person)
            person->render(name, "");
        if (!person || name.is_empty())
            return std::string();
        if (person->is_official())
            return "official";
        if (person->is_player() && !person->is_non_player())
            return "player";
        if (person->is_non_player() && !person->is_player())
            return "non_player";
        return std::string();
    }

    // The record the type opens on first; among the people one of each
    // kind, the one shown first among them; among the clubs also the first
    // with the most teams, for the team pages.
    static std::vector<RECORD_VISIT> choose_records()
    {
        std::vector<RECORD_VISIT> chosen;
        DATA_ITEM_LIST* list = current_list();
        DATABASE* database = get_database();
        if (!list || !database || list->get_current() < 0)
            return chosen;
        const int32_t record_type = list->get_record_type();
        const DATABASE_TABLE_BASE* table = database->get_table(record_type);
        const int32_t first = list->get_current();
        if (record_type != RECORD_TYPE_PERSON) {
            chosen.push_back({ first, std::string() });
            if (record_type == RECORD_TYPE_CLUB) {
                int32_t most = -1;
                int32_t widest = -1;
                for (int32_t position = 0; position < list->get_entry_count(); ++position) {
                    const int32_t index = list->get_or_create_option(position)->id;
                    auto* club = index >= 0 ? dynamic_cast<CLUB*>(table->get_record(index)) : nullptr;
                    if (club && club->get_team_count() > most)
                        most = club->get_team_count(), widest = index;
                }
                auto* opened = dynamic_cast<CLUB*>(table->get_record(first));
                if (widest >= 0 && opened && opened->get_team_count() < most)
                    chosen.push_back({ widest, std::string() });
            }
            return chosen;
        }
        const std::string first_kind = person_kind(table->get_record(first));
        if (!first_kind.empty())
            chosen.push_back({ first, first_kind });
        for (const char* kind : { "player", "non_player", "official" }) {
            if (first_kind == kind)
                continue;
            for (int32_t position = 0; position < list->get_entry_count(); ++position) {
                const int32_t index = list->get_or_create_option(position)->id;
                if (index >= 0 && person_kind(table->get_record(index)) == kind) {
                    chosen.push_back({ index, kind });
                    break;
                }
            }
        }
        return chosen;
    }

    // The record list's row of the record once it is in view; until then
    // the wheel turns over the list, down and, from its end, up again.
    static RECTANGLE record_row_area(int32_t table_index, bool& upwards)
    {
        EDITOR_SCREEN* screen = editor_screen();
        TABLE* rows = screen && screen->get_record_list() ? screen->get_record_list()->get_table() : nullptr;
        if (!rows)
            return RECTANGLE();
        const int32_t row = rows->find_row_by_id(uint32_t(table_index));
        WIDGET* cell = row >= 0 ? rows->get_cell_widget(0, row) : nullptr;
        if (cell && cell->is_visible() && layout_faults::inside(cell->rectangle(), rows->get_content_rectangle()))
            return cell->rectangle();
        if (rows->get_last_visible_row() >= rows->get_row_count() - 1)
            upwards = true;
        else if (rows->get_top_row() <= 0)
            upwards = false;
        const RECTANGLE& area = rows->rectangle();
        push_mouse(area.left + area.width / 2, area.top + area.height / 2, 0);
        SDL_Event wheel {};
        wheel.type = SDL_MOUSEWHEEL;
        wheel.wheel.windowID = window_id();
        wheel.wheel.y = upwards ? 3 : -3;
        wheel.wheel.preciseY = float(wheel.wheel.y);
        SDL_PushEvent(&wheel);
        script->waiting = 2;
        return RECTANGLE();
    }

    void plan_record(int32_t pass, int32_t t, const std::string& type_word, const RECORD_VISIT& visit, bool opened)
    {
        const std::string prefix = type_word + (visit.kind.empty() ? "" : "_" + visit.kind);
        if (pass == 0 && opened) {
            // The page the type opened on, as it first shows, when it opened
            // on this record.
            plan([this, pass, t, prefix, visit] {
                DATA_ITEM_LIST* list = current_list();
                if (list && list->get_current() == visit.table_index)
                    plan_capture(pass, prefix + "_" + shown_entry(t).name);
                return true;
            });
        }
        plan([this, t, visit] {
            DATA_ITEM_LIST* list = current_list();
            if (list && list->get_current() != visit.table_index)
            {
                auto upwards = std::make_shared<bool>(false);
                plan_click([visit, upwards] { return record_row_area(visit.table_index, *upwards); },
                    "record " + std::to_string(visit.table_index));
            }
            return true;
        });
        plan([this, pass, t, prefix] {
            TREE_MENU* tree = records_tree();
            MENU_ITEM* node = type_node(t);
            std::vector<PAGE_ENTRY> entries;
            if (node && node->has_submenu())
                collect_page_entries(*static_cast<MENU_ITEM_SOURCE*>(node), PAGE_ENTRY(), entries);
            if (!tree || entries.empty()) {
                // A type of one page: the page shown is the one to take.
                plan_capture(pass, prefix + "_details");
                return true;
            }
            for (const PAGE_ENTRY& entry : entries)
                plan_page(pass, t, prefix, entry);
            return true;
        });
    }

    // The entry of the page menu ticked now under the type.
    static PAGE_ENTRY shown_entry(int32_t t)
    {
        MENU_ITEM* node = type_node(t);
        std::vector<PAGE_ENTRY> entries;
        if (node && node->has_submenu())
            collect_page_entries(*static_cast<MENU_ITEM_SOURCE*>(node), PAGE_ENTRY(), entries);
        for (const PAGE_ENTRY& entry : entries) {
            MENU_ITEM* item = find_entry(static_cast<MENU_ITEM_SOURCE*>(node), entry);
            if (item && item->get(four_char_code("tick")).as_bool())
                return entry;
        }
        PAGE_ENTRY none;
        none.name = "details";
        return none;
    }

public:
    // The page the window shows, by the name the tour takes it under, the
    // kind of its record left out ("clubs_details", "people_attributes_mental"):
    // the note of a window that never comes to rest names it.
    static std::string shown_page_name()
    {
        EDITOR_SCREEN* screen = editor_screen();
        EDITOR_PANEL* panel = screen ? screen->get_current_panel() : nullptr;
        TREE_MENU* tree = records_tree();
        MENU_ITEM_SOURCE* types = tree ? tree->get_contents() : nullptr;
        for (int32_t t = 0; panel && types && t < types->item_count(); ++t) {
            MENU_ITEM* node = type_node(t);
            if (!node || node->get_item_id() != panel->get_id())
                continue;
            const PAGE_ENTRY entry = shown_entry(t);
            std::string name = file_word(narrow(node->get_text())) + "_" + entry.name;
            auto* grouped
                = entry.path.empty() ? nullptr : dynamic_cast<PAGE_TREE_PANEL*>(panel->find_child(entry.path.back()));
            TREE_MENU* inner = grouped ? dynamic_cast<TREE_MENU*>(grouped->find_child(PAGE_TREE_PANEL::TREE)) : nullptr;
            std::vector<PAGE_ENTRY> pages;
            if (inner && inner->get_contents())
                collect_page_entries(*inner->get_contents(), PAGE_ENTRY(), pages);
            for (const PAGE_ENTRY& page : pages)
                if (page.path.back() == grouped->get_page())
                    name += "_" + page.name;
            return name;
        }
        return "no record page";
    }

private:

    // Whether the type's entry is ticked: the page shown is the one it names.
    static bool is_ticked(int32_t t, const PAGE_ENTRY& entry)
    {
        MENU_ITEM* node = type_node(t);
        MENU_ITEM* item
            = node && node->has_submenu() ? find_entry(static_cast<MENU_ITEM_SOURCE*>(node), entry) : nullptr;
        return item && item->get(four_char_code("tick")).as_bool();
    }

    // The folders on the way to an entry opened by their marks.
    void plan_opening_of(TREE_MENU* (*find_tree)(int32_t), int32_t key, MENU_ITEM_SOURCE* (*find_level)(int32_t),
        const PAGE_ENTRY& entry)
    {
        for (size_t depth = 1; depth < entry.path.size(); ++depth) {
            PAGE_ENTRY folder = entry;
            folder.path.resize(depth);
            folder.indices.resize(depth);
            plan([this, find_tree, key, find_level, folder] {
                MENU_ITEM* item = find_entry(find_level(key), folder);
                if (item && item->has_submenu() && item->get_bool(four_char_code("cola")))
                    plan_click(
                        [find_tree, key, find_level, folder] {
                            TREE_MENU* tree = find_tree(key);
                            MENU_ITEM* node = find_entry(find_level(key), folder);
                            if (!tree || !node)
                                return RECTANGLE();
                            const RECTANGLE area = node_area(*tree, node);
                            return RECTANGLE(area.left, area.top, 9, area.height);
                        },
                        "the mark of " + folder.name);
                return true;
            });
        }
    }

    static TREE_MENU* records_tree_of(int32_t) { return records_tree(); }
    static MENU_ITEM_SOURCE* pages_of_type(int32_t t)
    {
        MENU_ITEM* node = type_node(t);
        return node && node->has_submenu() ? static_cast<MENU_ITEM_SOURCE*>(node) : nullptr;
    }
    static TREE_MENU* tree_of_group(int32_t group)
    {
        EDITOR_SCREEN* screen = editor_screen();
        EDITOR_PANEL* panel = screen ? screen->get_current_panel() : nullptr;
        auto* holder = panel ? dynamic_cast<CONTAINER*>(panel->find_child(uint32_t(group))) : nullptr;
        return holder ? dynamic_cast<TREE_MENU*>(holder->find_child(PAGE_TREE_PANEL::TREE)) : nullptr;
    }
    static MENU_ITEM_SOURCE* pages_of_group(int32_t group)
    {
        TREE_MENU* tree = tree_of_group(group);
        return tree ? tree->get_contents() : nullptr;
    }

    void plan_page(int32_t pass, int32_t t, const std::string& prefix, const PAGE_ENTRY& entry)
    {
        const std::string name = prefix + "_" + entry.name;
        plan_opening_of(records_tree_of, t, pages_of_type, entry);
        plan_click(
            [t, entry] {
                TREE_MENU* tree = records_tree();
                MENU_ITEM* node = type_node(t);
                MENU_ITEM* item
                    = node && node->has_submenu() ? find_entry(static_cast<MENU_ITEM_SOURCE*>(node), entry) : nullptr;
                return tree && item ? node_area(*tree, item) : RECTANGLE();
            },
            "page " + name);
        plan([this, pass, t, name, entry] {
            // A page that holds a tree of pages is taken at each of them.
            EDITOR_SCREEN* screen = editor_screen();
            EDITOR_PANEL* panel = screen ? screen->get_current_panel() : nullptr;
            auto* grouped = panel ? dynamic_cast<PAGE_TREE_PANEL*>(panel->find_child(entry.path.back())) : nullptr;
            TREE_MENU* inner = grouped ? dynamic_cast<TREE_MENU*>(grouped->find_child(PAGE_TREE_PANEL::TREE)) : nullptr;
            if (!inner || !inner->get_contents()) {
                plan_capture(pass, name, [t, entry] { return is_ticked(t, entry); });
                return true;
            }
            std::vector<PAGE_ENTRY> pages;
            collect_page_entries(*inner->get_contents(), PAGE_ENTRY(), pages);
            const uint32_t group = entry.path.back();
            for (const PAGE_ENTRY& page : pages) {
                plan_opening_of(tree_of_group, int32_t(group), pages_of_group, page);
                plan_click(
                    [group, page] {
                        TREE_MENU* tree = tree_of_group(int32_t(group));
                        MENU_ITEM* item = tree ? find_entry(tree->get_contents(), page) : nullptr;
                        return item ? node_area(*tree, item) : RECTANGLE();
                    },
                    "page " + name + "_" + page.name);
                plan_capture(pass, name + "_" + page.name, [group, page] {
                    EDITOR_SCREEN* screen = editor_screen();
                    EDITOR_PANEL* panel = screen ? screen->get_current_panel() : nullptr;
                    auto* grouped = panel ? dynamic_cast<PAGE_TREE_PANEL*>(panel->find_child(group)) : nullptr;
                    return grouped && grouped->get_page() == page.path.back();
                });
            }
            return true;
        });
    }

    // The entries of the Records tree whose names run past its edge: the
    // tree draws its entries itself, with no widget to find them by.
    static std::vector<std::string> cut_tree_entries()
    {
        std::vector<std::string> faults;
        TREE_MENU* tree = records_tree();
        MENU_ITEM_SOURCE* types = tree ? tree->get_contents() : nullptr;
        if (!types)
            return faults;
        std::vector<MENU_ITEM_SOURCE*> levels = { types };
        while (!levels.empty()) {
            MENU_ITEM_SOURCE* level = levels.back();
            levels.pop_back();
            for (int32_t i = 0; i < level->item_count(); ++i) {
                MENU_ITEM* item = level->get_item(i);
                if (!item || !item->is_visible())
                    continue;
                const RECTANGLE area = node_area(*tree, item);
                if (area.width > 0 && area.left + area.width > tree->rectangle().left + tree->rectangle().width)
                    faults.push_back("TREE_MENU 'smen' cuts \"" + narrow(item->get_text()) + "\" at "
                        + layout_faults::rectangle_text(area));
                if (item->has_submenu() && !item->get_bool(four_char_code("cola")))
                    levels.push_back(static_cast<MENU_ITEM_SOURCE*>(item));
            }
        }
        return faults;
    }

    // Whether the record pages hold a widget that shows, besides the pages
    // themselves: a page that hides all it holds for the record has nothing
    // to take, and is noted (the test refuses it unless it lists the page
    // with its reason). A page drawn blank while it holds widgets is taken,
    // and refused.
    static bool holds_anything(CONTAINER& pages)
    {
        for (int32_t i = 0; i < pages.child_count(); ++i) {
            WIDGET* child = pages.child_at(i);
            if (!child || !child->is_visible())
                continue;
            if (!dynamic_cast<EDITOR_BASE_PANEL*>(child))
                return true;
            if (auto* page = dynamic_cast<CONTAINER*>(child); page && holds_anything(*page))
                return true;
        }
        return false;
    }

    // The window taken under the name, once per pass; `shows_it`, when
    // given, tells whether the page shown is the one the name says, and a
    // page that is not is noted as missed instead of taken.
    void plan_capture(int32_t pass, const std::string& name, std::function<bool()> shows_it = {})
    {
        plan([] {
            push_mouse(1010, 760, 0);
            script->waiting = 5;
            return true;
        });
        plan([this, pass, name, shows_it] {
            EDITOR_SCREEN* screen = editor_screen();
            if (!screen)
                return false;
            if (shows_it && !shows_it()) {
                script->note("missed page " + name + ": another page shows");
                return true;
            }
            if (!taken[pass].insert(name).second)
                return true;
            auto* pages = dynamic_cast<CONTAINER*>(layout_faults::find_innermost_shown(*screen, four_char_code("pags")));
            if (pages && !holds_anything(*pages)) {
                script->note("nothing to take: " + name + " shows no field for this record");
                return true;
            }
            const std::string folder = std::string(PASSES[pass]);
            std::filesystem::create_directories(script->folder + "/" + folder);
            TQ_WINDOW* window = get_screen_client_manager().get_window();
            const RECTANGLE whole(0, 0, window ? window->get_width() : 0, window ? window->get_height() : 0);
            for (const std::string& fault : layout_faults::find_layout_faults(*screen, whole, page_words()))
                script->note("fault " + folder + "/" + name + ": " + fault);
            for (const std::string& fault : cut_tree_entries())
                script->note("fault " + folder + "/" + name + ": " + fault);
            // A page that asks for a layout at every layout keeps the
            // window from rest: its timers, a fade among them, never run.
            if (screen->is_layout_requested())
                script->note("fault " + folder + "/" + name + ": the window is laid out at every tick");
            if (pages)
                for (const std::string& fault : layout_faults::find_controls_outside_pages(*pages,
                         [](const WIDGET& widget) { return dynamic_cast<const EDITOR_BASE_PANEL*>(&widget) != nullptr; }))
                    script->note("fault " + folder + "/" + name + ": " + fault);
            // Two shows of a page must agree on the pages' place: what the
            // record list and the tree show around it follows the way there.
            std::ostringstream widgets;
            if (auto* pages = dynamic_cast<CONTAINER*>(screen->find_child(four_char_code("pags")))) {
                widgets << "pages " << layout_faults::rectangle_text(pages->rectangle()) << "\n";
                layout_faults::describe_widgets(*pages, widgets);
            }
            std::ofstream(script->folder + "/" + folder + "/" + name + ".txt") << widgets.str();
            take_screenshot(folder + "/" + name);
            return true;
        });
    }

    std::deque<ACTION> actions;
    std::map<int32_t, std::vector<RECORD_VISIT>> records;
    std::set<std::string> taken[2];
};

// The script of the tour of one or two passes: the editor opened from the
// info screen, the sample loaded through the load dialog, then the tour.
inline void write_the_page_tour(int32_t passes)
{
    add_open_editor_from_info();
    add_load_of_the_sample();
    auto tour = std::make_shared<PAGE_TOUR>(passes);
    script->page_shown = PAGE_TOUR::shown_page_name;
    script->steps.push_back([tour] { return tour->step(); });
    script->steps.push_back([] {
        script->note("the tour ended");
        request_quit();
        return true;
    });
}

} // namespace end_to_end
