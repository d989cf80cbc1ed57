// End to end: the record filters on the editor screen, the program itself on
// SDL's offscreen driver with synthetic input, on a copy of the sample
// database. The load dialog lists folders and "server_db" alone; two words
// typed into the record list's search box and Return narrow the person list
// to the people a direct count finds; a club rule keeps the same people
// after a save that re-sorts the clubs, and after a trip through a filter
// file.
#include "database/code/records/clubs/club.h"
#include "database/code/data_item_list.h"
#include "database/code/database.h"
#include "database/code/records/people/person.h"
#include "database/code/record_types.h"
#include "database/editor/database_editor.h"
#include "database/editor/filters/db_record_filter.h"
#include "database/editor/filters/person_rules.h"
#include "database/editor/filters/record_filters.h"
#include "database/editor/panel_framework/editor_panel.h"
#include "database/editor/record_creation.h"
#include "database/editor/screens/info_screen.h"
#include "database/editor/tests/editor_end_to_end_support.h"
#include "database/editor/tests/load_save_test_support.h"
#include "tqos/filters/filter_file.h"
#include "tqos/filters/filter_list.h"
#include "tqos/platform/utf8.h"
#include "tqos/tests/private_desktop.h"
#include "tqos/tests/scoped_environment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>

using namespace end_to_end;

namespace {

constexpr const char* OUTPUT_VARIABLE = "CORVANE_FILTER_SCRIPT_OUTPUT";
constexpr const char* APPLICATION_VARIABLE = "CORVANE_FILTER_SCRIPT_APPLICATION";
constexpr const char* WORDS_VARIABLE = "CORVANE_FILTER_SCRIPT_WORDS";
constexpr const char* CLUB_VARIABLE = "CORVANE_FILTER_SCRIPT_CLUB";
constexpr uint32_t APPLY_FILTER = four_char_code("FILT");
constexpr const char* NEW_CLUB_NAME = "New Club";

// [SECTION] The script, in the program's process

DATA_ITEM_LIST* shown_list()
{
    EDITOR_SCREEN* screen = editor_screen();
    EDITOR_PANEL* page = screen ? screen->get_current_panel() : nullptr;
    return page ? page->get_panel_data_item_list() : nullptr;
}

// The unique ids of the people the person list shows, in ascending order,
// as one line.
std::string listed_people()
{
    DATA_ITEM_LIST* list = shown_list();
    DATABASE* database = get_database();
    if (!list || !database)
        return "no list";
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < list->get_entry_count(); ++i)
        if (const DATABASE_RECORD* person
            = database->get_table(RECORD_TYPE_PERSON)->get_record(list->get_or_create_option(i)->id))
            ids.push_back(person->get_unique_id());
    std::sort(ids.begin(), ids.end());
    std::ostringstream line;
    for (const int32_t id : ids)
        line << id << " ";
    return line.str();
}

// Each club as unique id@table index, in table order.
std::string club_order()
{
    DATABASE_TABLE_BASE* clubs = get_database()->get_table(RECORD_TYPE_CLUB);
    std::ostringstream line;
    for (int32_t i = 0; i < clubs->get_count(); ++i)
        if (const DATABASE_RECORD* club = clubs->get_record(i))
            line << club->get_unique_id() << "@" << i << " ";
    return line.str();
}

// The filter handed to the shown page, as a page that builds a filter in
// code hands it.
bool apply_to_shown_page(FILTER& filter)
{
    EDITOR_SCREEN* screen = editor_screen();
    EDITOR_PANEL* page = screen ? screen->get_current_panel() : nullptr;
    if (!page)
        return false;
    EVENT apply(APPLY_FILTER, 0);
    apply.set(four_char_code("targ"), TYPED_VALUE(page->get_id()));
    apply.set(four_char_code("filt"), TYPED_VALUE(static_cast<const void*>(&filter)));
    screen->handle_event(apply);
    return true;
}

WIDGET* search_box()
{
    auto* list = static_cast<CONTAINER*>(editor_child(EDITOR_SCREEN::RECORD_LIST));
    return list ? list->find_child(DATA_ITEM_PANEL::FILTER_BOX) : nullptr;
}

// A question's button once the question is up.
WIDGET* question_button(uint32_t id)
{
    DIALOG* dialog = top_dialog();
    return dialog && !dynamic_cast<FILE_SELECT_DIALOG*>(dialog) ? dialog->find_child(id) : nullptr;
}

// A wait for the person list, then the people it lists noted after the
// label.
void add_listed_people_note(const std::string& label)
{
    script->steps.push_back([label] {
        if (!shown_list())
            return false;
        script->note(label + listed_people());
        return true;
    });
}

// Clicks the search box and presses Return: the list filtered again.
void add_search_again()
{
    add_click(search_box, "the search box");
    add_key(SDLK_RETURN, 0, "Return");
}

void write_the_script()
{
    const std::string words = getenv(WORDS_VARIABLE);
    const int32_t club_id = std::atoi(getenv(CLUB_VARIABLE));
    auto club_filter = std::make_shared<PERSON_FILTER>();

    add_open_editor_from_info();
    script->steps.push_back([] {
        auto* dialog = dynamic_cast<FILE_SELECT_DIALOG*>(top_dialog());
        if (!dialog || dialog->get_entries().get_count() == 0)
            return false;
        std::string folders;
        std::string files;
        for (int32_t i = 0; i < dialog->get_entries().get_count(); ++i) {
            const auto* entry = dialog->get_entries().element(i);
            (entry->kind == SYMBOL("fold") ? folders : files) += narrow(entry->name) + " ";
        }
        script->note("the load dialog offers the folders " + folders + "and the files " + files);
        return true;
    });
    add_click(first_file_of_load_dialog, "server_db");
    add_click([] { return top_dialog() ? top_dialog()->find_child(four_char_code("slct")) : nullptr; }, "select");
    add_click([] { return question_button(four_char_code("yes ")); }, "yes");
    script->steps.push_back([] {
        const DATABASE_EDITOR* editor = get_database_editor();
        if (!editor || !editor->is_loaded() || !shown_list() || heading_of_record_list().empty())
            return false;
        script->note("loaded: " + heading_of_record_list());
        return true;
    });

    // Two words typed into the search box, then Return.
    add_click(search_box, "the search box");
    script->steps.push_back([words] {
        push_text(words.c_str());
        script->waiting = 5;
        return true;
    });
    add_key(SDLK_RETURN, 0, "Return");
    script->steps.push_back([] {
        if (!shown_list())
            return false;
        script->note("searched: " + heading_of_record_list());
        const auto* filter = dynamic_cast<const DB_RECORD_FILTER*>(shown_list()->get_filter());
        script->note("the box holds " + narrow(search_box()->get_property_value(four_char_code("text")).as_string())
            + ", the name rule " + (filter ? narrow(filter->get_name_rule_text()) : std::string("(none)")));
        script->note("found " + listed_people());
        return true;
    });

    // A club rule, given to the person page.
    script->steps.push_back([club_id, club_filter] {
        DATABASE* database = get_database();
        const DATABASE_RECORD* club
            = database ? database->get_table(RECORD_TYPE_CLUB)->find_record_by_id(club_id) : nullptr;
        if (!club)
            return false;
        auto* rule = new PERSON_CLUB_FILTER_RULE;
        rule->set_chosen_record(club);
        club_filter->add_rule(rule);
        if (!apply_to_shown_page(*club_filter))
            return false;
        script->waiting = 10;
        return true;
    });
    script->steps.push_back([] {
        if (!shown_list())
            return false;
        script->note("club rule: " + listed_people());
        script->note("clubs before the save: " + club_order());
        // A club made now takes the last place; the save sorts it in among
        // the others by name.
        CLUB* made = create_club(*get_database_editor());
        script->note(std::string(made ? "made " : "not made ") + std::to_string(made ? made->get_unique_id() : -1));
        return true;
    });
    add_key(SDLK_s, KMOD_LCTRL, "Ctrl+S");
    script->steps.push_back([] {
        if (!saved_and_at_rest())
            return false;
        script->note("clubs after the save: " + club_order());
        return true;
    });
    add_search_again();
    add_listed_people_note("after the save: ");

    // The person list's filter through a filter file and back.
    script->steps.push_back([] {
        DATA_ITEM_LIST* list = shown_list();
        if (!list || !list->get_filter())
            return false;
        FILTER_LIST written;
        auto* copy = new PERSON_FILTER;
        copy->copy_from(*list->get_filter());
        written.add(copy);
        FOLDER folder(STRING(utf8_to_utf16(script->folder + "/").c_str()));
        STRING error;
        FILTER_LIST read;
        if (!write_filter_file(folder, STRING("club rule"), SYMBOL(".flt"), written, error)
            || !read_filter_file(folder, STRING("club rule"), SYMBOL(".flt"), read, error) || read.get_count() != 1) {
            script->note("the filter file failed: " + narrow(error));
            return true;
        }
        // The list's own filter forgets the rule before the file's comes.
        PERSON_FILTER everyone;
        apply_to_shown_page(everyone);
        apply_to_shown_page(*read.get(0));
        script->waiting = 10;
        return true;
    });
    add_listed_people_note("after the filter file: ");
    add_key(SDLK_q, KMOD_LCTRL, "Ctrl+Q");
    script->steps.push_back([] {
        DIALOG* dialog = top_dialog();
        if (!dialog)
            return false;
        script->note("asked \"" + narrow(dialog->get_property_value(four_char_code("titl")).as_string()) + "\"");
        return true;
    });
    add_click([] { return question_button(four_char_code("yes ")); }, "yes");
}

// [SECTION] The test's own count

// What the run is asked to look for, and what a count made directly over
// the sample's records finds.
struct EXPECTED {
    std::string words;
    int32_t club_id = -1;
    int32_t people = 0;
    std::string found;
    std::string club_people;
};

std::string id_line(std::set<int32_t> ids)
{
    std::ostringstream line;
    for (const int32_t id : ids)
        line << id << " ";
    return line.str();
}

// Two word beginnings of one person's name ("Surname, First"), typed in the
// other order; and the club after "New Club" by name with the most people,
// whose place a new club's sorting-in moves.
EXPECTED count_directly()
{
    EXPECTED expected;
    LOAD_SAVE_WORLD world;
    EXPECT_TRUE(world.load_sample());
    const DATABASE_TABLE_BASE* people = world.database.get_table(RECORD_TYPE_PERSON);
    std::map<const CLUB*, std::set<int32_t>> by_club;
    std::u16string first;
    std::u16string second;
    for (int32_t i = 0; i < people->get_count(); ++i) {
        const auto* person = dynamic_cast<const PERSON*>(people->get_record(i));
        if (!person)
            continue;
        ++expected.people;
        if (const CLUB* club = person->get_club())
            if (club->get_name().without_accents().to_u16string() > std::u16string_view(u"New Club"))
                by_club[club].insert(person->get_unique_id());
        STRING shown;
        person->render(shown, "reversed");
        const std::u16string text(shown.view());
        const size_t comma = text.find(u", ");
        if (!first.empty() || comma == std::u16string::npos || comma < 3 || text.size() < comma + 4)
            continue;
        const std::u16string surname = text.substr(0, 3);
        const std::u16string given = text.substr(comma + 2, 2);
        if (std::all_of(surname.begin(), surname.end(), [](char16_t c) { return c < 128 && c != ' '; })
            && std::all_of(given.begin(), given.end(), [](char16_t c) { return c < 128 && c != ' '; })) {
            first = surname;
            second = given;
        }
    }
    expected.words = narrow(STRING(second.c_str())) + " " + narrow(STRING(first.c_str()));
    const std::u16string folded_first = search_fold(STRING(first.c_str()), false).to_u16string();
    const std::u16string folded_second = search_fold(STRING(second.c_str()), false).to_u16string();
    std::set<int32_t> found;
    for (int32_t i = 0; i < people->get_count(); ++i)
        if (const auto* person = dynamic_cast<const PERSON*>(people->get_record(i))) {
            STRING shown;
            person->render(shown, "reversed");
            // A person with nothing to show under the list's format is
            // never hidden by a search.
            const std::u16string folded = search_fold(shown, false).to_u16string();
            if (folded.empty()
                || (folded.find(folded_first) != std::u16string::npos
                    && folded.find(folded_second) != std::u16string::npos))
                found.insert(person->get_unique_id());
        }
    expected.found = id_line(found);
    const CLUB* most = nullptr;
    for (const auto& [club, ids] : by_club)
        if (!most || ids.size() > by_club[most].size())
            most = club;
    if (most) {
        expected.club_id = most->get_unique_id();
        expected.club_people = id_line(by_club[most]);
    }
    return expected;
}

// The table index of the club in a line of club_order().
int32_t index_in(const std::string& line, int32_t unique_id)
{
    const std::string key = " " + std::to_string(unique_id) + "@";
    const size_t at = (" " + line).find(key);
    return at == std::string::npos ? -1 : std::atoi(line.c_str() + at + key.size() - 1);
}

std::string line_after(const std::string& log, const std::string& start)
{
    const size_t at = log.find("\n" + start);
    if (at == std::string::npos)
        return "(missing)";
    const size_t from = at + 1 + start.size();
    return log.substr(from, log.find('\n', from) - from);
}

} // namespace

// Run only by the test below, in a process of its own.
TEST(RECORD_FILTER_END_TO_END, DISABLED_the_program_played_by_its_script)
{
    play_the_editor_script(OUTPUT_VARIABLE, APPLICATION_VARIABLE, { WORDS_VARIABLE, CLUB_VARIABLE }, write_the_script);
}

TEST(RECORD_FILTER_END_TO_END, the_load_dialog_the_search_box_and_a_club_rule_across_a_save_and_a_file)
{
    const EXPECTED expected = count_directly();
    ASSERT_NE(expected.club_id, -1) << "the sample should have a club after \"New Club\" with people";
    ASSERT_FALSE(expected.club_people.empty());
    const int32_t found_count = int32_t(std::count(expected.found.begin(), expected.found.end(), ' '));
    ASSERT_GT(found_count, 0);
    ASSERT_LT(found_count, expected.people) << "the two words should narrow the list";

    PRIVATE_DESKTOP desktop;
    const std::string folder = desktop.root.path + "/script";
    const std::string application = desktop.root.path + "/program/";
    std::filesystem::create_directories(folder);
    make_application_folder(application);
    // Beside the database: a folder, and files the dialog must leave out
    // (the main file's name in other case, and one character longer).
    std::filesystem::create_directory(application + "data/db/older");
    for (const char* other : { "Server_db.dat", "server_db2.dat" })
        std::filesystem::copy_file(application + "data/db/server_db.dat", application + "data/db/" + other);
    const std::string club = std::to_string(expected.club_id);
    SCOPED_VARIABLE driver("SDL_VIDEODRIVER", "offscreen");
    SCOPED_VARIABLE output(OUTPUT_VARIABLE, folder.c_str());
    SCOPED_VARIABLE program_folder(APPLICATION_VARIABLE, application.c_str());
    SCOPED_VARIABLE words(WORDS_VARIABLE, expected.words.c_str());
    SCOPED_VARIABLE club_variable(CLUB_VARIABLE, club.c_str());
    EXPECT_EQ(run_disabled_test(
                  "database_editor_tests", "RECORD_FILTER_END_TO_END.DISABLED_the_program_played_by_its_script"),
        0);

    const std::string log = read_text(folder + "/log.txt");
    SCOPED_TRACE("searched for \"" + expected.words + "\"\n" + log);
    EXPECT_EQ(line_after(log, "the load dialog offers "), "the folders older and the files server_db ");
    const std::string all = std::to_string(expected.people);
    EXPECT_EQ(line_after(log, "loaded: "), "People: (" + all + " of " + all + ")");
    EXPECT_EQ(line_after(log, "searched: "), "People: (" + std::to_string(found_count) + " of " + all + ")");
    EXPECT_EQ(line_after(log, "the box holds "), expected.words + ", the name rule " + expected.words);
    EXPECT_EQ(line_after(log, "found "), expected.found);

    EXPECT_EQ(line_after(log, "club rule: "), expected.club_people);
    // The save really moved the club: the new club sorted in before it.
    const std::string before = line_after(log, "clubs before the save: ");
    const std::string after = line_after(log, "clubs after the save: ");
    const int32_t made = std::atoi(line_after(log, "made ").c_str());
    EXPECT_EQ(index_in(before, made), -1);
    EXPECT_NE(index_in(after, made), -1);
    EXPECT_LT(index_in(after, made), index_in(after, expected.club_id));
    EXPECT_EQ(index_in(after, expected.club_id), index_in(before, expected.club_id) + 1);
    EXPECT_EQ(line_after(log, "after the save: "), expected.club_people);
    EXPECT_EQ(line_after(log, "after the filter file: "), expected.club_people);
    EXPECT_NE(log.find("asked \"Exit Editor?\"\nclick yes\nthe script ran to its end\n"), std::string::npos);
}
