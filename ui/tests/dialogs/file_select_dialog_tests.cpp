// The file selection dialog: naming a new file, replacing one only when
// confirmed, refusing names that leave the folder, choosing a folder, the
// recent folders and the icons of the entries.

#include "ui/dialogs/file_select_dialog.h"
#include "ui/dialogs/file_select_dialog_filter.h"
#include "tqos/filters/filter_context.h"

#include "tqos/platform/clock.h"
#include "tqos/platform/files.h"
#include "tqos/platform/utf8.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/file_stream.h"
#include "tqos/system/image_base.h"
#include "tqos/system/settings.h"
#include "tqos/system/standard_folders.h"
#include "tqos/system/window.h"
#include "tqos/tests/file_test_support.h"
#include "tqos/tests/scoped_environment.h"
#include "tqos/tests/test_support.h"
#include "ui/controls/check_box.h"
#include "ui/controls/picture.h"
#include "ui/controls/popup_button.h"
#include "ui/controls/table.h"
#include "ui/skin/appearance.h"
#include "ui/skin/resource_index.h"
#include "ui/skin/skin.h"
#include "ui/tests/dialog_test_support.h"
#include "ui/tests/drawing_test_support.h"
#include "ui/tests/skin_test_support.h"
#include "ui/tests/source_skin_picture_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

void load_layout(const char* name, std::string& holder)
{
    std::ifstream file(std::string(TQ_GOLDEN_FOLDER) + "/../../../data/skins/metallic2006/panels/" + name + ".xml");
    holder.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    SYMBOL symbol(STRING((std::string("panels/") + name).c_str()));
    symbol.remove_property(four_char_code("!xml"));
    set_text_resource(symbol, holder.c_str());
}

void load_file_select_layout(std::string& holder)
{
    load_layout("file select", holder);
}

void make_file(const std::string& path)
{
    std::ofstream(path) << "x";
}

// Accepting stores the recent folders; the setting is put back as it was.
struct KEPT_RECENT_FOLDERS {
    KEPT_RECENT_FOLDERS() { had = get_setting(SYMBOL("recent_folders"), kept, TYPED_VALUE(), false, true); }
    ~KEPT_RECENT_FOLDERS()
    {
        if (had)
            set_setting(SYMBOL("recent_folders"), kept);
        else
            remove_setting(SYMBOL("recent_folders"));
    }
    TYPED_VALUE kept;
    bool had = false;
};

struct FILE_DIALOG_FIXTURE : KEPT_RECENT_FOLDERS, MODAL_FIXTURE, testing::Test {
    FILE_DIALOG_FIXTURE()
    {
        load_layout("dialog", dialog_layout);
        load_layout("text dialog", text_dialog_layout);
        load_file_select_layout(layout_text);
        std::filesystem::create_directories(temporary.path + "/Squads/Old");
        make_file(temporary.path + "/Squads/players.html");
        make_file(temporary.path + "/Squads/notes.txt");
        folder = FOLDER(STRING((temporary.path + "/Squads/").c_str()));
        screen.logged = { four_char_code("chsn") };
        screen.on_message = [this](uint32_t, EVENT& event) { last = event; };
    }

    FILE_SELECT_DIALOG* new_file(const char* start_name, const char* kind = ".html")
    {
        FILE_SELECT_DIALOG* dialog = open_file_select_dialog(STRING("Save the page"), folder, STRING(start_name),
            SYMBOL(kind), EVENT(four_char_code("chsn"), 0));
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }
    static WIDGET* name_box(FILE_SELECT_DIALOG& dialog) { return dialog.find_descendant(four_char_code("name"), false); }
    static void type_name(FILE_SELECT_DIALOG& dialog, const char* name)
    {
        name_box(dialog)->set_property(four_char_code("text"), TYPED_VALUE(name));
    }
    std::string chosen_name() const
    {
        const STRING name = last.get(four_char_code("sfil")).as_string();
        return std::string(name.view().begin(), name.view().end());
    }

    TEMPORARY_FOLDER temporary;
    FOLDER folder;
    std::string dialog_layout;
    std::string text_dialog_layout;
    std::string layout_text;
    PROPERTY_VALUE_LIST last;
};

} // namespace

// A filter of the tests' own: lets through the files whose names start
// with its letter, and counts what it is asked.
class FIRST_LETTER_FILTER : public FILE_LIST_FILTER {
public:
    explicit FIRST_LETTER_FILTER(char16_t letter) : letter(letter) { }
    bool accepts(const FILE_DESC& file) const override
    {
        asked.push_back(std::u16string(file.name.view()));
        return !file.name.is_empty() && file.name.char_at(0) == letter;
    }
    char16_t letter;
    mutable std::vector<std::u16string> asked;
};

TEST_F(FILE_DIALOG_FIXTURE, a_file_filter_is_asked_for_every_file_and_refills_the_shown_list)
{
    make_file(temporary.path + "/Squads/plans.html");
    make_file(temporary.path + "/Squads/reserves.html");
    FILE_SELECT_DIALOG* dialog = new_file("");
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->get_entries().get_count(), 4);

    FIRST_LETTER_FILTER only_p(u'p');
    dialog->set_property(four_char_code("filf"), TYPED_VALUE(static_cast<const void*>(&only_p)));
    // Files of the kind listed only; folders are always there to go into.
    std::vector<std::u16string> asked = only_p.asked;
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, (std::vector<std::u16string> { u"plans", u"players", u"reserves" }));
    std::vector<std::u16string> listed;
    for (int32_t i = 0; i < dialog->get_entries().get_count(); ++i)
        listed.push_back(std::u16string(dialog->get_entries().element(i)->name.view()));
    EXPECT_EQ(listed.front(), u"Old");
    std::sort(listed.begin() + 1, listed.end());
    EXPECT_EQ(listed, (std::vector<std::u16string> { u"Old", u"plans", u"players" }));
    const auto* table = dynamic_cast<TABLE*>(dialog->find_descendant(four_char_code("list"), false));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->get_row_count() - table->get_first_data_row(), 3);

    // Taken away, every file is listed again; the filter is not the dialog's.
    dialog->set_property(four_char_code("filf"), TYPED_VALUE(static_cast<const void*>(nullptr)));
    EXPECT_EQ(dialog->get_entries().get_count(), 4);
}

TEST_F(FILE_DIALOG_FIXTURE, a_new_file_starts_as_untitled_and_lists_folders_then_files_of_its_kind)
{
    FILE_SELECT_DIALOG* dialog = new_file("");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(name_box(*dialog)->get_property_value(four_char_code("text")).as_string(), STRING("Untitled"));
    ASSERT_EQ(dialog->get_entries().get_count(), 2);
    EXPECT_EQ(dialog->get_entries().element(0)->name, STRING("Old"));
    EXPECT_EQ(dialog->get_entries().element(1)->name, STRING("players"));
}

// The list is the dialog's table: choosing a row there selects the entry
// (a file's name goes into the name box), and a double click on a folder
// opens it.
TEST_F(FILE_DIALOG_FIXTURE, rows_chosen_in_the_list_select_entries_and_a_double_click_opens_a_folder)
{
    FILE_SELECT_DIALOG* dialog = new_file("");
    ASSERT_NE(dialog, nullptr);
    auto* list = dynamic_cast<TABLE*>(dialog->find_descendant(four_char_code("list"), false));
    ASSERT_NE(list, nullptr);
    // Each row starts with its entry's icon.
    for (const auto& [row, icon] : { std::pair { 0, "icons/folder" }, std::pair { 1, "icons/file" } }) {
        auto* picture = dynamic_cast<PICTURE*>(list->get_cell_widget(0, row));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->get_file_name(), STRING(icon));
    }

    list->select_row(1, false);
    EXPECT_EQ(dialog->get_selected(), 1);
    EXPECT_EQ(name_box(*dialog)->get_property_value(four_char_code("text")).as_string(), STRING("players"));
    list->select_row(0, false);
    EXPECT_EQ(dialog->get_selected(), 0);
    EXPECT_EQ(name_box(*dialog)->get_property_value(four_char_code("text")).as_string(), STRING("players"))
        << "a folder leaves the typed name";

    // The table's double click, as it sends it, with the folder selected.
    TYPED_VALUE double_click;
    ASSERT_TRUE(list->get_property(four_char_code("dcle"), double_click));
    ASSERT_EQ(double_click.type_id(), TYPED_VALUE::TYPE_PROPERTY_LIST);
    EVENT sent(double_click.as_property_list(), 0);
    list->send_event_to_target(sent);
    EXPECT_EQ(dialog->get_current_folder().get_name(), STRING("Old"));
    EXPECT_EQ(dialog->get_entries().get_count(), 0);
    EXPECT_EQ(dialog->get_selected(), -1);
}

// A folder whose name is not UTF-8 (an older 8-bit encoding) is listed,
// opened and chosen by its own bytes; its twin, whose name differs only in
// that byte, is another folder.
TEST_F(FILE_DIALOG_FIXTURE, a_folder_whose_name_is_not_utf8_opens_and_is_chosen_by_its_own_bytes)
{
    const std::string squads = temporary.path + "/Squads/";
    for (const char* name : { "Caf\xe9", "Caf\xe8" }) {
        std::filesystem::create_directories(squads + name);
        make_file(squads + name + "/" + (name[3] == '\xe9' ? "home" : "away") + ".html");
    }
    struct CASE {
        const char16_t* listed;
        const char* native;
        const char16_t* file;
    };
    const CASE cases[] = {
        { u"Caf\xdce9", "Caf\xe9", u"home" },
        { u"Caf\xdce8", "Caf\xe8", u"away" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.native);
        FILE_SELECT_DIALOG* dialog = new_file("page");
        ASSERT_NE(dialog, nullptr);
        int32_t row = -1;
        for (int32_t i = 0; i < dialog->get_entries().get_count(); ++i)
            if (std::u16string(dialog->get_entries().element(i)->name.view()) == c.listed)
                row = i;
        ASSERT_GE(row, 0) << "the folder is listed by the name its bytes give";
        auto* list = dynamic_cast<TABLE*>(dialog->find_descendant(four_char_code("list"), false));
        ASSERT_NE(list, nullptr);
        list->select_row(row, false);
        TYPED_VALUE double_click;
        ASSERT_TRUE(list->get_property(four_char_code("dcle"), double_click));
        EVENT sent(double_click.as_property_list(), 0);
        list->send_event_to_target(sent);
        const STRING opened = dialog->get_current_folder().get_name();
        ASSERT_EQ(std::u16string(opened.view()), c.listed);
        ASSERT_EQ(dialog->get_entries().get_count(), 1) << "its own file, not its twin's";
        EXPECT_EQ(std::u16string(dialog->get_entries().element(0)->name.view()), c.file);

        send(*dialog, four_char_code("slct"));
        FOLDER chosen = last.get(four_char_code("sfol")).as_folder();
        std::string native;
        ASSERT_TRUE(path_to_native(chosen.get_path().view(), native));
        EXPECT_EQ(native, squads + c.native + "/");
        // What is written there lands in that folder.
        REFERENCE_COUNTER<REPLACING_FILE_OUTPUT_STREAM> page
            = chosen.open_replacing_output_stream(FILE_NAME(chosen_name().c_str()), SYMBOL(".html"),
                FILE_MODE::TEXT_WRITE, 0);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->write_line(STRING("written")), RESULT_CODE::SUCCESS);
        EXPECT_TRUE(page->commit());
        EXPECT_TRUE(std::filesystem::exists(squads + c.native + "/page.html"));
    }
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(squads))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string> { "Caf\xe8", "Caf\xe9", "Old", "notes.txt", "players.html" }));
}

// The question before deleting names one file, or counts several; folders
// are never deleted, and the answer deletes every chosen file.
TEST_F(FILE_DIALOG_FIXTURE, deleting_asks_about_one_file_or_counts_several_and_deletes_them_all)
{
    struct CASE {
        const char* name;
        std::vector<int32_t> rows; // chosen in the list; Old, notes, players
        const char16_t* title;     // null: nothing is asked
        const char16_t* text;
        std::vector<std::string> left;
    };
    const CASE cases[] = {
        { "one file", { 2 }, u"Delete File", u"Are you sure you want to delete the file 'players'?",
            { "notes.txt" } },
        { "two files", { 1, 2 }, u"Delete Files", u"Are you sure you want to delete the 2 selected files?", {} },
        { "a folder and a file", { 0, 1 }, u"Delete File", u"Are you sure you want to delete the file 'notes'?",
            { "players.html" } },
        { "a folder alone", { 0 }, nullptr, nullptr, { "notes.txt", "players.html" } },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        make_file(temporary.path + "/Squads/players.html");
        make_file(temporary.path + "/Squads/notes.txt");
        FILE_SELECT_DIALOG* dialog = new_file("", "file");
        ASSERT_NE(dialog, nullptr);
        auto* list = dynamic_cast<TABLE*>(dialog->find_descendant(four_char_code("list"), false));
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(dialog->get_entries().get_count(), 3);
        ASSERT_EQ(dialog->get_entries().element(1)->name, STRING("notes"));
        for (const int32_t row : c.rows)
            list->toggle_row_selection(list->to_absolute(row), true, false, false);
        MODAL_SHEET* before = top_sheet();
        send(*dialog, four_char_code("del?"));
        if (!c.title) {
            EXPECT_EQ(top_sheet(), before);
        } else {
            ASSERT_NE(top_sheet(), before);
            DIALOG* question = nullptr;
            for (int32_t i = 0; i < top_sheet()->child_count() && !question; ++i)
                question = dynamic_cast<DIALOG*>(top_sheet()->child_at(i));
            ASSERT_NE(question, nullptr);
            EXPECT_EQ(question->get_property_value(four_char_code("titl")).as_string().to_u16string(), c.title);
            WIDGET* text = question->find_child(four_char_code("text"));
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->get_property_value(four_char_code("text")).as_string().to_u16string(), c.text);
            send(*dialog, four_char_code("del!"));
        }
        std::vector<std::string> left;
        for (const auto& each : std::filesystem::directory_iterator(temporary.path + "/Squads"))
            if (each.is_regular_file())
                left.push_back(each.path().filename().string());
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, c.left);
        EXPECT_TRUE(std::filesystem::is_directory(temporary.path + "/Squads/Old"));
        dialog->close(false);
        layer->remove_all_children(true);
    }
}

namespace {

// The dialog on top of the modal layer, above the file dialog.
DIALOG* top_dialog_of(const MODAL_SHEET* sheet)
{
    for (int32_t i = sheet ? sheet->child_count() : 0; i-- > 0;)
        if (auto* dialog = dynamic_cast<DIALOG*>(sheet->child_at(i)))
            return dialog;
    return nullptr;
}

void press(DIALOG& dialog, uint32_t button)
{
    WIDGET* found = dialog.find_descendant(button, false);
    ASSERT_NE(found, nullptr);
    ASSERT_TRUE(found->is_visible() && found->is_enabled());
    MODAL_FIXTURE::send(*found, four_char_code("clic"));
}

void type_keys(WIDGET& box, const char* typed)
{
    for (const char* c = typed; *c; ++c) {
        EVENT key(four_char_code("keyp"), 0);
        key.set(four_char_code("key "), TYPED_VALUE(uint16_t(*c)));
        box.handle_event(key);
    }
}

std::vector<std::string> files_in(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& each : std::filesystem::directory_iterator(folder))
        names.push_back(each.path().filename().string() + (each.is_directory() ? "/" : ""));
    std::sort(names.begin(), names.end());
    return names;
}

// The dialog asked from the file dialog stands in the middle of the window,
// over the file dialog, not in the window's corner.
void expect_over_the_middle(const DIALOG& asked, const DIALOG& file_dialog, const CONTAINER& window)
{
    const RECTANGLE& box = asked.rectangle();
    const RECTANGLE& under = file_dialog.rectangle();
    const RECTANGLE& area = window.rectangle();
    EXPECT_LE(std::abs(box.left + box.width / 2 - (area.left + area.width / 2)), 1);
    EXPECT_LE(std::abs(box.top + box.height / 2 - (area.top + area.height / 2)), 1);
    EXPECT_GE(box.left, under.left);
    EXPECT_GE(box.top, under.top);
    EXPECT_LE(box.left + box.width, under.left + under.width);
    EXPECT_LE(box.top + box.height, under.top + under.height);
}

bool deletion_refused(PLATFORM_FILE_CHANGE change)
{
    return change != PLATFORM_FILE_CHANGE::DELETE;
}

} // namespace

// New Folder and Delete as the user goes through them: the button, the
// question or the name asked for, its answer pressed, and the folder on
// the disk changed; what the system refuses is said in a message above the
// file dialog, which stays as it was.
TEST_F(FILE_DIALOG_FIXTURE, new_folder_and_delete_change_the_folder_through_their_dialogs)
{
    FILE_SELECT_DIALOG* dialog = new_file("", "file");
    ASSERT_NE(dialog, nullptr);
    const std::string squads = temporary.path + "/Squads";

    // A new folder, named in the text dialog: made, and the dialog in it.
    press(*dialog, four_char_code("newf"));
    DIALOG* naming = top_dialog_of(top_sheet());
    ASSERT_NE(naming, dialog);
    ASSERT_NE(naming, nullptr);
    EXPECT_EQ(naming->get_property_value(four_char_code("titl")).as_string(), STRING("New Folder"));
    expect_over_the_middle(*naming, *dialog, *layer);
    WIDGET* name = naming->find_descendant(four_char_code("edit"), false);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->get_property_value(four_char_code("text")).as_string(), STRING("Untitled Folder"));
    type_keys(*name, "Results");
    press(*naming, DIALOG::OK);
    EXPECT_EQ(top_dialog_of(top_sheet()), dialog) << "the name's dialog closed";
    EXPECT_EQ(files_in(squads), (std::vector<std::string> { "Old/", "Results/", "notes.txt", "players.html" }));
    EXPECT_EQ(dialog->get_current_folder().get_name(), STRING("Results"));
    press(*dialog, four_char_code("prnt"));
    ASSERT_EQ(dialog->get_entries().get_count(), 4);
    EXPECT_EQ(dialog->get_entries().element(1)->name, STRING("Results")) << "listed among the folders";

    // A name the system refuses: a file of that name is in the way.
    press(*dialog, four_char_code("newf"));
    naming = top_dialog_of(top_sheet());
    ASSERT_NE(naming, dialog);
    type_keys(*naming->find_descendant(four_char_code("edit"), false), "notes.txt");
    press(*naming, DIALOG::OK);
    DIALOG* refusal = top_dialog_of(top_sheet());
    ASSERT_NE(refusal, dialog);
    ASSERT_NE(refusal, nullptr);
    EXPECT_EQ(refusal->get_property_value(four_char_code("titl")).as_string(), STRING("Unable to Create Folder"));
    EXPECT_EQ(refusal->find_child(four_char_code("text"))->get_property_value(four_char_code("text")).as_string(),
        STRING("The folder 'notes.txt' could not be created in ") + folder.get_path()
            + STRING(": a file of that name is in the way."));
    press(*refusal, DIALOG::OK);
    EXPECT_EQ(top_dialog_of(top_sheet()), dialog);
    EXPECT_TRUE(dialog->get_current_folder().same_path(folder));

    // Delete: the question, Yes, and the file gone from the disk and the list.
    auto* list = dynamic_cast<TABLE*>(dialog->find_descendant(four_char_code("list"), false));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(dialog->get_entries().element(3)->name, STRING("players"));
    list->select_row(3, false);
    press(*dialog, four_char_code("dele"));
    DIALOG* question = top_dialog_of(top_sheet());
    ASSERT_NE(question, dialog);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->get_property_value(four_char_code("titl")).as_string(), STRING("Delete File"));
    expect_over_the_middle(*question, *dialog, *layer);
    press(*question, DIALOG::YES);
    EXPECT_EQ(top_dialog_of(top_sheet()), dialog);
    EXPECT_EQ(files_in(squads), (std::vector<std::string> { "Old/", "Results/", "notes.txt" }));
    EXPECT_EQ(dialog->get_entries().get_count(), 3);

    // No keeps the file.
    list->select_row(2, false);
    press(*dialog, four_char_code("dele"));
    question = top_dialog_of(top_sheet());
    ASSERT_NE(question, dialog);
    press(*question, DIALOG::NO);
    EXPECT_EQ(files_in(squads), (std::vector<std::string> { "Old/", "Results/", "notes.txt" }));

    // A deletion the system refuses is said, and the file stays listed.
    set_platform_file_change_hook(deletion_refused);
    EXPECT_EQ(dialog->get_selected(), 2) << "the file stays chosen";
    press(*dialog, four_char_code("dele"));
    press(*top_dialog_of(top_sheet()), DIALOG::YES);
    set_platform_file_change_hook(nullptr);
    refusal = top_dialog_of(top_sheet());
    ASSERT_NE(refusal, dialog);
    ASSERT_NE(refusal, nullptr);
    EXPECT_EQ(refusal->get_property_value(four_char_code("titl")).as_string(), STRING("Unable to Delete File"));
    expect_over_the_middle(*refusal, *dialog, *layer);
    WIDGET* said = refusal->find_child(four_char_code("text"));
    ASSERT_NE(said, nullptr);
    EXPECT_EQ(said->get_property_value(four_char_code("text")).as_string(),
        STRING("The file 'notes' could not be deleted: permission denied."));
    press(*refusal, DIALOG::OK);
    EXPECT_EQ(files_in(squads), (std::vector<std::string> { "Old/", "Results/", "notes.txt" }));
    EXPECT_EQ(dialog->get_entries().get_count(), 3);
    EXPECT_EQ(top_dialog_of(top_sheet()), dialog);

    // A second click on the chosen row leaves nothing chosen, not the first
    // folder.
    list->select_row(2, false);
    list->select_row(2, false);
    EXPECT_EQ(dialog->get_selected(), -1);
}

namespace {

// The name box rubbed out and the name typed, key by key, as a user does.
void retype(WIDGET& box, const char* typed)
{
    MODAL_FIXTURE::key(box, int32_t(INPUT_EVENT::KEY_END));
    for (int i = 0; i < 40; ++i)
        MODAL_FIXTURE::key(box, int32_t(INPUT_EVENT::KEY_BACKSPACE));
    type_keys(box, typed);
}

std::string text_of(DIALOG& dialog)
{
    const WIDGET* text = dialog.find_child(four_char_code("text"));
    const STRING shown = text ? text->get_property_value(four_char_code("text")).as_string() : STRING();
    return std::string(shown.view().begin(), shown.view().end());
}

} // namespace

// Naming a new file, Delete acts on the file marked in the list that the
// name box names: while no file is marked (the highlight taken off its
// row, a folder marked, a name only typed or offered), or the box names
// another (a new name, a folder), Delete is greyed and its press asks
// nothing.
TEST_F(FILE_DIALOG_FIXTURE, delete_acts_on_the_marked_file_the_name_box_names_or_is_greyed)
{
    struct CASE {
        const char* what;
        std::vector<int32_t> clicks; // rows clicked in the list: Old, players
        const char* typed;           // then typed into the name box; null: nothing
        const char* asked;           // the question's text; null: Delete greyed
        std::vector<std::string> left;
        const char* offered = "";    // the name the dialog opens with
    };
    const CASE cases[] = {
        { "the file's row clicked", { 1 }, nullptr, "Are you sure you want to delete the file 'players'?",
            { "Old/", "notes.txt" } },
        { "its name typed again in another case", { 1 }, "PLAYERS",
            "Are you sure you want to delete the file 'players'?", { "Old/", "notes.txt" } },
        { "a second click takes the highlight off the file's row", { 1, 1 }, nullptr, nullptr,
            { "Old/", "notes.txt", "players.html" } },
        { "a click on the folder after the file", { 1, 0 }, nullptr, nullptr,
            { "Old/", "notes.txt", "players.html" } },
        { "a listed file's name typed, no row marked", {}, "players", nullptr,
            { "Old/", "notes.txt", "players.html" } },
        { "the name typed in another case, no row marked", {}, "PLAYERS", nullptr,
            { "Old/", "notes.txt", "players.html" } },
        { "the name offered", {}, nullptr, nullptr, { "Old/", "notes.txt", "players.html" } },
        { "a listed file's name offered, no row marked", {}, nullptr, nullptr,
            { "Old/", "notes.txt", "players.html" }, "players" },
        { "a new name typed over the chosen file", { 1 }, "squad", nullptr,
            { "Old/", "notes.txt", "players.html" } },
        { "a folder's name typed", {}, "Old", nullptr, { "Old/", "notes.txt", "players.html" } },
        { "a file of another kind named", {}, "notes", nullptr, { "Old/", "notes.txt", "players.html" } },
    };
    const std::string squads = temporary.path + "/Squads";
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        make_file(squads + "/players.html");
        FILE_SELECT_DIALOG* dialog = new_file(c.offered);
        ASSERT_NE(dialog, nullptr);
        auto* list = dynamic_cast<TABLE*>(dialog->find_descendant(four_char_code("list"), false));
        ASSERT_NE(list, nullptr);
        for (const int32_t row : c.clicks)
            list->select_row(row, false);
        if (c.typed)
            retype(*name_box(*dialog), c.typed);
        WIDGET* remove = dialog->find_descendant(four_char_code("dele"), false);
        ASSERT_NE(remove, nullptr);
        EXPECT_EQ(remove->is_enabled(), c.asked != nullptr);
        MODAL_SHEET* before = top_sheet();
        send(*remove, four_char_code("clic"));
        if (c.asked) {
            DIALOG* question = top_dialog_of(top_sheet());
            ASSERT_NE(question, dialog);
            ASSERT_NE(question, nullptr);
            EXPECT_EQ(text_of(*question), c.asked);
            press(*question, DIALOG::YES);
            EXPECT_EQ(top_dialog_of(top_sheet()), dialog);
            EXPECT_FALSE(remove->is_enabled()) << "the name box now names no listed file";
        } else {
            EXPECT_EQ(top_sheet(), before) << "nothing asked";
            send(*dialog, four_char_code("del!"));
        }
        EXPECT_EQ(files_in(squads), c.left);
        dialog->close(false);
        layer->remove_all_children(true);
    }
}

// Choosing an existing file, Delete acts on the chosen rows alone: with
// the highlight taken off, it is greyed.
TEST_F(FILE_DIALOG_FIXTURE, choosing_a_file_delete_is_greyed_without_a_chosen_file)
{
    FILE_SELECT_DIALOG* dialog = open_file_dialog(STRING("Open"), folder, SYMBOL(".html"),
        EVENT(four_char_code("chsn"), 0));
    ASSERT_NE(dialog, nullptr);
    auto* list = dynamic_cast<TABLE*>(dialog->find_descendant(four_char_code("list"), false));
    ASSERT_NE(list, nullptr);
    WIDGET* remove = dialog->find_descendant(four_char_code("dele"), false);
    ASSERT_NE(remove, nullptr);
    EXPECT_FALSE(remove->is_enabled()) << "nothing chosen";
    list->select_row(1, false);
    EXPECT_TRUE(remove->is_enabled());
    list->select_row(0, false);
    EXPECT_FALSE(remove->is_enabled()) << "a folder";
    list->select_row(1, false);
    list->select_row(1, false);
    EXPECT_FALSE(remove->is_enabled()) << "the highlight taken off";
}

// New Folder where the system refuses it says why in the system's words,
// and the file dialog stays where it was. A folder of the system's own is
// refused to every user, root included.
TEST_F(FILE_DIALOG_FIXTURE, a_new_folder_the_system_refuses_is_told_with_its_reason)
{
    for (const char* place : { "/sys/", "/proc/" }) {
        SCOPED_TRACE(place);
        FILE_SELECT_DIALOG* dialog = new_file("");
        ASSERT_NE(dialog, nullptr);
        dialog->set_property(four_char_code("sfol"), TYPED_VALUE(FOLDER(STRING(place))));
        press(*dialog, four_char_code("newf"));
        DIALOG* naming = top_dialog_of(top_sheet());
        ASSERT_NE(naming, dialog);
        ASSERT_NE(naming, nullptr);
        type_keys(*naming->find_descendant(four_char_code("edit"), false), "Squads");
        press(*naming, DIALOG::OK);
        DIALOG* refusal = top_dialog_of(top_sheet());
        ASSERT_NE(refusal, dialog);
        ASSERT_NE(refusal, nullptr);
        const std::string said = text_of(*refusal);
        const std::string plain = std::string("The folder 'Squads' could not be created in ") + place + ": ";
        ASSERT_EQ(said.substr(0, plain.size()), plain);
        EXPECT_GT(said.size(), plain.size() + 1) << "a reason follows: " << said;
        EXPECT_EQ(said.back(), '.');
        // Where the system refuses the folder to everyone, it says so,
        // not that the user lacks rights.
        if (std::string(place) == "/sys/") {
            EXPECT_EQ(said, plain + words_for_a_folder_refused_in_sys() + ".");
        }
        press(*refusal, DIALOG::OK);
        EXPECT_EQ(top_dialog_of(top_sheet()), dialog);
        EXPECT_EQ(dialog->get_current_folder().get_path(), STRING(place));
        EXPECT_FALSE(std::filesystem::exists(std::string(place) + "Squads"));
        dialog->close(false);
        layer->remove_all_children(true);
    }
}

namespace {

// Keys as the window sends them: to whichever widget has the keys.
void type_to_focus(SCREEN& screen, const char* typed)
{
    for (const char* c = typed; *c; ++c) {
        EVENT key(four_char_code("keyp"), 0);
        key.set(four_char_code("key "), TYPED_VALUE(uint16_t(*c)));
        key.set(four_char_code("code"), TYPED_VALUE(int32_t(0)));
        screen.send_to_focus(key);
    }
}

std::string text_in(const WIDGET& box)
{
    const STRING text = box.get_property_value(four_char_code("text")).as_string();
    return utf16_to_utf8(text.view());
}

// A click as the window gives it: the press gives the widget the keys,
// the release clicks it.
void click_as_the_user(SCREEN& screen, DIALOG& dialog, uint32_t id)
{
    WIDGET* found = dialog.find_descendant(id, false);
    ASSERT_NE(found, nullptr);
    ASSERT_TRUE(found->is_visible() && found->is_enabled());
    screen.focus_by_pointer(found);
    MODAL_FIXTURE::send(*found, four_char_code("clic"));
}

void press_key_to_focus(SCREEN& screen, int32_t code)
{
    EVENT key(four_char_code("keyp"), 0);
    key.set(four_char_code("code"), TYPED_VALUE(code));
    screen.send_to_focus(key);
}

// Tab, as the screen client moves the keys on it, until the dialog's
// widget of the id has them.
void tab_to(SCREEN& screen, DIALOG& dialog, uint32_t id)
{
    WIDGET* wanted = dialog.find_descendant(id, false);
    ASSERT_NE(wanted, nullptr);
    for (int tab = 0; tab < 20 && screen.get_focus_widget() != wanted; ++tab)
        if (screen.move_focus(/*backward=*/false, get_root_container(), nullptr, 0))
            screen.mark_focus_for_keyboard();
    ASSERT_EQ(screen.get_focus_widget(), wanted) << "Tab reaches it";
}

} // namespace

// Naming a file to save, the user presses New Folder for it, with a click
// (which leaves the keys in the name box) or by Tab and Return (which
// take them there), and the folder is refused (by the system, or for its
// name): once the message is closed, by a click on OK or by Return, the
// name box still holds the name typed, and has the keys to go on with it.
TEST_F(FILE_DIALOG_FIXTURE, a_refused_new_folder_keeps_the_typed_file_name_with_the_keys)
{
    struct CASE {
        const char* folder_name;
        bool by_return;
        bool by_keys; // New Folder pressed by Tab and Return, else clicked
    };
    const CASE cases[] = { { "notes.txt", false, false }, { "notes.txt", true, false }, { "Old/New", false, false },
        { "..", true, false }, { "notes.txt", false, true }, { "..", true, true } };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << c.folder_name << (c.by_keys ? ", New Folder by Tab and Return" : "")
                                        << (c.by_return ? ", closed by Return" : ", closed by OK"));
        FILE_SELECT_DIALOG* dialog = new_file("squad");
        ASSERT_NE(dialog, nullptr);
        WIDGET* box = name_box(*dialog);
        ASSERT_NE(box, nullptr);
        ASSERT_EQ(screen.get_focus_widget(), box);
        press_key_to_focus(screen, int32_t(INPUT_EVENT::KEY_END));
        type_to_focus(screen, " list");
        ASSERT_EQ(text_in(*box), "squad list");

        if (c.by_keys) {
            tab_to(screen, *dialog, four_char_code("newf"));
            press_key_to_focus(screen, int32_t(INPUT_EVENT::KEY_RETURN));
        } else {
            click_as_the_user(screen, *dialog, four_char_code("newf"));
        }
        DIALOG* naming = top_dialog_of(top_sheet());
        ASSERT_NE(naming, dialog);
        ASSERT_NE(naming, nullptr);
        WIDGET* folder_name = naming->find_descendant(four_char_code("edit"), false);
        ASSERT_EQ(screen.get_focus_widget(), folder_name);
        retype(*folder_name, c.folder_name);
        press_key_to_focus(screen, int32_t(INPUT_EVENT::KEY_RETURN));
        DIALOG* refusal = top_dialog_of(top_sheet());
        ASSERT_NE(refusal, nullptr);
        ASSERT_NE(refusal, dialog);
        ASSERT_NE(refusal, naming);
        EXPECT_EQ(refusal->get_property_value(four_char_code("titl")).as_string(), STRING("Unable to Create Folder"));
        if (c.by_return)
            press_key_to_focus(screen, int32_t(INPUT_EVENT::KEY_RETURN));
        else
            click_as_the_user(screen, *refusal, DIALOG::OK);

        ASSERT_EQ(top_dialog_of(top_sheet()), dialog);
        EXPECT_EQ(text_in(*box), "squad list");
        EXPECT_EQ(screen.get_focus_widget(), box);
        EXPECT_TRUE(box->get_flags() & WIDGET::FOCUSED);
        type_to_focus(screen, "s");
        EXPECT_EQ(text_in(*box), "squad lists");
        dialog->close(false);
        layer->remove_all_children(true);
    }
}

namespace {

// The recent folders stored, by path, oldest first.
std::vector<std::u16string> recent_paths()
{
    TYPED_VALUE stored;
    std::vector<std::u16string> paths;
    if (!get_setting(SYMBOL("recent_folders"), stored, TYPED_VALUE(), false, true)
        || stored.type_id() != TYPED_VALUE::TYPE_PROPERTY_LIST)
        return paths;
    const TYPED_VALUE list = stored.as_property_list().get(four_char_code("valu"));
    if (list.type_id() != TYPED_VALUE::TYPE_TYPED_LIST)
        return paths;
    for (int16_t i = 0; i < list.as_typed_list().get_count(); ++i) {
        FOLDER folder;
        if (succeeded(folder.resolve(list.as_typed_list().element(i)->as_typed_list(), false)))
            paths.push_back(std::u16string(folder.get_path().view()));
    }
    return paths;
}

// Takes the file dialog's choice and refuses it while `refusing`, as a
// print does that cannot write its file.
struct REFUSING_RECEIVER : EVENT_HANDLER {
    bool handle_message(uint32_t, EVENT& event) override
    {
        ++heard;
        if (refusing)
            event.set(FILE_SELECT_DIALOG::CHOICE_REFUSED, TYPED_VALUE(true));
        return true;
    }
    uint32_t get_class_code() const override { return four_char_code("test"); }
    bool refusing = true;
    int heard = 0;
};

} // namespace

// A choice its receiver refuses keeps the dialog open where it was, with
// its name, and the folder is neither remembered nor a recent one; the
// next choice, taken, closes the dialog and only then joins the recent
// folders.
TEST_F(FILE_DIALOG_FIXTURE, a_refused_choice_keeps_the_dialog_open_and_out_of_the_recent_folders)
{
    remove_setting(SYMBOL("recent_folders"));
    SYMBOL remembered("FILE_DIALOG_TEST_REFUSED");
    remembered.remove_property(four_char_code("savf"));
    const FOLDER old(STRING((temporary.path + "/Squads/Old/").c_str()));
    for (const uint32_t type : { FILE_SELECT_DIALOG::NEW_FILE, FILE_SELECT_DIALOG::CHOOSE_FOLDER }) {
        SCOPED_TRACE(type);
        remove_setting(SYMBOL("recent_folders"));
        REFUSING_RECEIVER receiver;
        FILE_SELECT_DIALOG* dialog = type == FILE_SELECT_DIALOG::NEW_FILE ? new_file("squad")
            : dynamic_cast<FILE_SELECT_DIALOG*>(create_widget_from_class(&FILE_SELECT_DIALOG::class_info(), [&] {
                  PROPERTY_VALUE_LIST properties;
                  properties.set(four_char_code("type"), TYPED_VALUE(type));
                  properties.set(four_char_code("sfol"), TYPED_VALUE(folder));
                  properties.set(four_char_code("acte"),
                      TYPED_VALUE(static_cast<const PROPERTY_VALUE_LIST&>(EVENT(four_char_code("chsn"), 0))));
                  return properties;
              }()));
        ASSERT_NE(dialog, nullptr);
        if (type == FILE_SELECT_DIALOG::CHOOSE_FOLDER) {
            ASSERT_TRUE(dialog->show_modal());
        }
        dialog->set_property(four_char_code("rmbr"), TYPED_VALUE(remembered));
        dialog->set_property(EVENT::CODE_TARGET,
            TYPED_VALUE(static_cast<const void*>(static_cast<EVENT_HANDLER*>(&receiver))));
        if (type == FILE_SELECT_DIALOG::CHOOSE_FOLDER)
            send(*dialog, four_char_code("item"), four_char_code("id  "), TYPED_VALUE(int32_t(0)));

        press(*dialog, four_char_code("slct"));
        EXPECT_EQ(receiver.heard, 1);
        EXPECT_EQ(top_dialog_of(top_sheet()), dialog) << "still open";
        EXPECT_TRUE(dialog->get_current_folder().same_path(folder)) << "where it was";
        if (type == FILE_SELECT_DIALOG::NEW_FILE) {
            EXPECT_EQ(name_box(*dialog)->get_property_value(four_char_code("text")).as_string(), STRING("squad"));
        }
        EXPECT_TRUE(recent_paths().empty());
        EXPECT_EQ(remembered.get_property(four_char_code("savf")).type_id(), TYPED_VALUE::TYPE_NULL);

        receiver.refusing = false;
        press(*dialog, four_char_code("slct"));
        EXPECT_EQ(receiver.heard, 2);
        EXPECT_EQ(top_sheet(), nullptr) << "closed";
        const FOLDER& used = type == FILE_SELECT_DIALOG::NEW_FILE ? folder : old;
        EXPECT_EQ(recent_paths(), std::vector<std::u16string> { std::u16string(used.get_path().view()) });
        ASSERT_EQ(remembered.get_property(four_char_code("savf")).type_id(), TYPED_VALUE::TYPE_FOLDER);
        EXPECT_TRUE(remembered.get_property(four_char_code("savf")).as_folder().same_path(used));
        remembered.remove_property(four_char_code("savf"));
    }
}

// The folder pop-up's face names the folder whose files are listed, after
// going into a folder, up again, or to a recent folder; the recent
// folders' face names the listed folder when it is one of them.
TEST_F(FILE_DIALOG_FIXTURE, the_folder_pop_ups_show_the_folder_listed)
{
    TYPED_LIST recent;
    std::vector<FOLDER> databases;
    for (const char* season : { "Spring", "Autumn" }) {
        std::filesystem::create_directories(temporary.path + "/" + season + "/db");
        make_file(temporary.path + "/" + season + "/db/server_db.dat");
        databases.emplace_back(STRING((temporary.path + "/" + season + "/db/").c_str()));
        FILE_SELECT_DIALOG::add_recent_folder(recent, databases.back(), 5);
    }
    PROPERTY_VALUE_LIST stored;
    stored.set(four_char_code("valu"), TYPED_VALUE(recent));
    set_setting(SYMBOL("recent_folders"), TYPED_VALUE(stored));

    FILE_SELECT_DIALOG* dialog = new_file("", "file");
    ASSERT_NE(dialog, nullptr);
    auto* path = dynamic_cast<POPUP_BUTTON*>(dialog->find_descendant(four_char_code("path"), false));
    auto* recents = dynamic_cast<POPUP_BUTTON*>(dialog->find_descendant(four_char_code("refo"), false));
    ASSERT_NE(path, nullptr);
    ASSERT_NE(recents, nullptr);
    auto face = [](POPUP_BUTTON* popup) { return popup->get_label_text().to_u16string(); };
    // The levels from the top down to the folder listed, as the pop-up
    // offers them.
    auto chain = [path] {
        std::u16string levels;
        for (int32_t i = 0; i < path->get_items()->item_count(); ++i)
            levels += path->get_items()->get_item(i)->get_text().to_u16string() + u"|";
        return levels;
    };
    EXPECT_EQ(face(path), u"Squads");
    EXPECT_EQ(face(recents), u"") << "the folder listed is no recent one";

    auto* list = dynamic_cast<TABLE*>(dialog->find_descendant(four_char_code("list"), false));
    ASSERT_NE(list, nullptr);
    list->select_row(0, false);
    TYPED_VALUE double_click;
    ASSERT_TRUE(list->get_property(four_char_code("dcle"), double_click));
    EVENT opened(double_click.as_property_list(), 0);
    list->send_event_to_target(opened);
    ASSERT_EQ(dialog->get_current_folder().get_name(), STRING("Old"));
    EXPECT_EQ(face(path), u"Old");
    EXPECT_NE(chain().find(u"|Squads|Old|"), std::u16string::npos) << std::string(chain().begin(), chain().end());

    press(*dialog, four_char_code("prnt"));
    EXPECT_EQ(face(path), u"Squads");

    // The recent Autumn database: both recent folders are named "db", and
    // the chain tells them apart.
    MENU_ITEM* autumn = nullptr;
    for (int32_t i = 0; i < recents->get_items()->item_count(); ++i)
        if (MENU_ITEM* item = recents->get_items()->get_item(i);
            item->get(four_char_code("sfol")).as_folder().same_path(databases[1]))
            autumn = item;
    ASSERT_NE(autumn, nullptr);
    recents->choose_item(autumn, /*quiet=*/false);
    ASSERT_TRUE(dialog->get_current_folder().same_path(databases[1]));
    EXPECT_EQ(face(path), u"db");
    EXPECT_NE(chain().find(u"|Autumn|db|"), std::u16string::npos) << std::string(chain().begin(), chain().end());
    EXPECT_EQ(face(recents), u"db");
    ASSERT_EQ(dialog->get_entries().get_count(), 1);
    EXPECT_EQ(dialog->get_entries().element(0)->name, STRING("server_db"));
}

// The remembering opener starts where the last chosen file was and keeps
// the final folder for the next time.
TEST_F(FILE_DIALOG_FIXTURE, the_remembering_opener_starts_in_the_folder_kept_last_time)
{
    SYMBOL remembered("FILE_DIALOG_TEST_REMEMBERED");
    remembered.remove_property(four_char_code("savf"));
    FILE_SELECT_DIALOG* first = open_file_dialog_remembering(STRING("Open"), SYMBOL(".html"),
        EVENT(four_char_code("chsn"), 0), remembered);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->get_current_folder().same_path(FOLDER(SYMBOL("user_folder"))));
    first->set_property(four_char_code("sfol"), TYPED_VALUE(folder));
    first->select_entry(1);
    send(*first, four_char_code("slct"));
    EXPECT_EQ(log, OFFERS { "screen:chsn" });
    EXPECT_EQ(chosen_name(), "players");

    FILE_SELECT_DIALOG* second = open_file_dialog_remembering(STRING("Open"), SYMBOL(".html"),
        EVENT(four_char_code("chsn"), 0), remembered);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->get_current_folder().same_path(folder));
    EXPECT_EQ(second->get_property_value(four_char_code("titl")).as_string(), STRING("Choose A File"));
    remembered.remove_property(four_char_code("savf"));
}

TEST_F(FILE_DIALOG_FIXTURE, replacing_an_existing_file_asks_first_and_no_keeps_the_dialog_open)
{
    FILE_SELECT_DIALOG* dialog = new_file("players");
    ASSERT_NE(dialog, nullptr);
    send(*dialog, four_char_code("slct"));
    EXPECT_TRUE(log.empty()) << "nothing is chosen before the answer";
    DIALOG* question = top_dialog_of(top_sheet());
    ASSERT_NE(question, nullptr);
    ASSERT_NE(question, dialog);
    EXPECT_EQ(question->get_property_value(four_char_code("titl")).as_string(), STRING("Replace Existing File?"));

    press(*question, DIALOG::NO);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(top_dialog_of(top_sheet()), dialog);
    EXPECT_EQ(dialog->get_current_folder().get_path(), folder.get_path());

    send(*dialog, four_char_code("slct"));
    question = top_dialog_of(top_sheet());
    ASSERT_NE(question, dialog);
    press(*question, DIALOG::YES);
    EXPECT_EQ(log, OFFERS { "screen:chsn" });
    EXPECT_EQ(get_modal_layer_count(), 0) << "the question and the file dialog closed";
    EXPECT_EQ(chosen_name(), "players");
    EXPECT_EQ(last.get(four_char_code("styp")).as_symbol(), SYMBOL(".html"));
    EXPECT_TRUE(last.get(four_char_code("sfol")).as_folder().same_path(folder));
}

TEST_F(FILE_DIALOG_FIXTURE, typed_names_stay_inside_the_folder_and_aux_becomes_aux0)
{
    struct CASE {
        const char* typed;
        const char* chosen; // null: refused
    };
    const CASE cases[] = {
        { "aux", "aux0" }, { "AUX", "aux0" }, { "auxiliary", "auxiliary" }, { "../escape", nullptr },
        { "a/b", nullptr }, { "a\\b", nullptr }, { ".", nullptr }, { "..", nullptr },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.typed);
        log.clear();
        REPORT_CAPTURE reports;
        FILE_SELECT_DIALOG* dialog = new_file("");
        ASSERT_NE(dialog, nullptr);
        type_name(*dialog, c.typed);
        send(*dialog, four_char_code("slct"));
        if (c.chosen) {
            EXPECT_EQ(log, OFFERS { "screen:chsn" });
            EXPECT_EQ(chosen_name(), c.chosen);
        } else {
            EXPECT_TRUE(log.empty());
            EXPECT_EQ(reports.beeps, 1);
            EXPECT_EQ(top_sheet(), dialog->get_sheet()) << "the dialog stays open";
            dialog->close(true);
        }
    }
}

TEST_F(FILE_DIALOG_FIXTURE, choosing_a_folder_needs_a_selected_folder_and_answers_with_it)
{
    PROPERTY_VALUE_LIST properties;
    properties.set(four_char_code("type"), TYPED_VALUE(uint32_t(1)));
    properties.set(four_char_code("sfol"), TYPED_VALUE(folder));
    auto* dialog = dynamic_cast<FILE_SELECT_DIALOG*>(
        create_widget_from_class(&FILE_SELECT_DIALOG::class_info(), properties));
    ASSERT_NE(dialog, nullptr);
    dialog->set_property(four_char_code("acte"),
        TYPED_VALUE(static_cast<const PROPERTY_VALUE_LIST&>(EVENT(four_char_code("chsn"), 0))));
    ASSERT_TRUE(dialog->show_modal());
    send(*dialog, four_char_code("slct"));
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(dialog->find_descendant(four_char_code("slct"), false)->is_enabled());
    send(*dialog, four_char_code("item"), four_char_code("id  "), TYPED_VALUE(int32_t(0)));
    EXPECT_TRUE(dialog->find_descendant(four_char_code("slct"), false)->is_enabled());
    send(*dialog, four_char_code("slct"));
    EXPECT_EQ(log, OFFERS { "screen:chsn" });
    EXPECT_EQ(chosen_name(), "Old");
    EXPECT_EQ(last.get(four_char_code("sfol")).as_folder().get_name(), STRING("Old"));
}

TEST_F(FILE_DIALOG_FIXTURE, an_accepted_folder_joins_the_recent_folders)
{
    FILE_SELECT_DIALOG* dialog = new_file("page");
    ASSERT_NE(dialog, nullptr);
    send(*dialog, four_char_code("slct"));
    TYPED_VALUE stored;
    ASSERT_TRUE(get_setting(SYMBOL("recent_folders"), stored, TYPED_VALUE(), false, true));
    const TYPED_LIST& list = stored.as_property_list().get(four_char_code("valu")).as_typed_list();
    ASSERT_GE(list.get_count(), 1);
    FOLDER remembered;
    ASSERT_TRUE(succeeded(remembered.resolve(list.element(int16_t(list.get_count() - 1))->as_typed_list(), false)));
    EXPECT_TRUE(remembered.same_path(folder)) << "the newest is last";
}

TEST(FILE_SELECT_DIALOG_RECENT, keeps_at_most_its_limit_and_moves_a_repeated_folder_to_the_end)
{
    TEMPORARY_FOLDER temporary;
    std::vector<FOLDER> folders;
    for (const char* name : { "a", "b", "c", "d", "e", "f" }) {
        std::filesystem::create_directories(temporary.path + "/" + name);
        folders.emplace_back(STRING((temporary.path + "/" + name + "/").c_str()));
    }
    auto names = [](const TYPED_LIST& list) {
        std::string out;
        for (int16_t i = 0; i < list.get_count(); ++i) {
            FOLDER folder;
            EXPECT_TRUE(succeeded(folder.resolve(list.element(i)->as_typed_list(), false)));
            const STRING name = folder.get_name();
            out += std::string(name.view().begin(), name.view().end());
        }
        return out;
    };
    TYPED_LIST list;
    for (int i = 0; i < 5; ++i)
        FILE_SELECT_DIALOG::add_recent_folder(list, folders[size_t(i)], 3);
    EXPECT_EQ(names(list), "abcde") << "a limit of 3 counts as 5";
    FILE_SELECT_DIALOG::add_recent_folder(list, folders[5], 3);
    EXPECT_EQ(names(list), "bcdef") << "the oldest goes first";
    FILE_SELECT_DIALOG::add_recent_folder(list, folders[2], 40);
    EXPECT_EQ(names(list), "bdefc") << "a repeated folder moves to the end";
}

TEST(FILE_SELECT_DIALOG_ICONS, a_kind_with_a_picture_of_its_own_uses_it)
{
    TEMPORARY_FOLDER temporary;
    std::filesystem::create_directories(temporary.path + "/graphics/icons/custom");
    ASSERT_TRUE(write_test_png(temporary.path + "/graphics/icons/custom/dat.png", 2, 2, { 0, 0, 0, 0 }));
    clear_resource_index();
    register_folder(FOLDER(STRING((temporary.path + "/").c_str())));
    EXPECT_EQ(FILE_SELECT_DIALOG::icon_for(SYMBOL(".dat")), STRING("icons/custom/dat"));
    EXPECT_EQ(FILE_SELECT_DIALOG::icon_for(SYMBOL(".txt")), STRING("icons/file"));
    EXPECT_EQ(FILE_SELECT_DIALOG::icon_for(SYMBOL("fold")), STRING("icons/folder"));
    clear_resource_index();
}

// [SECTION] The picture

namespace {

class FILE_DIALOG_PICTURE : public SOURCE_SKIN_PICTURE_TEST {
protected:
    FILE_DIALOG_PICTURE()
    {
        load_file_select_layout(layout_text);
    }

    std::string layout_text;
};

} // namespace

TEST_F(FILE_DIALOG_PICTURE, naming_a_new_page)
{
    TEMPORARY_FOLDER temporary;
    std::filesystem::create_directories(temporary.path + "/Squads/Old");
    make_file(temporary.path + "/Squads/players.html");
    make_file(temporary.path + "/Squads/notes.txt");
    // The date column is hidden: the files' dates change from run to run.
    modal->root.set_rectangle(RECTANGLE(0, 0, 640, 540));
    modal->layer->set_rectangle(RECTANGLE(0, 0, 640, 540));
    FILE_SELECT_DIALOG* dialog = open_file_select_dialog(STRING("Save the page as"),
        FOLDER(STRING((temporary.path + "/Squads/").c_str())), STRING(""), SYMBOL(".html"),
        EVENT(four_char_code("chsn"), 0));
    ASSERT_NE(dialog, nullptr);
    dialog->set_property(four_char_code("sdat"), TYPED_VALUE(false));
    dialog->fill_list();
    modal->root.relayout();
    modal->root.relayout();
    IMAGE image;
    image.allocate(640, 540);
    image.fill_rectangle_alpha(RECTANGLE(0, 0, 640, 540), COLOUR(0xFFE9ECEF), 255);
    modal->root.draw(image);
    expect_golden_picture("file_select_dialog", image);
}

// [SECTION] The file-dialog filter

namespace {

FILE_DESC entry_of(const char* kind, const char* name)
{
    FILE_DESC entry;
    entry.kind = SYMBOL(kind);
    entry.name = FILE_NAME(name);
    return entry;
}

} // namespace

TEST(FILE_SELECT_DIALOG_FILTER, lets_through_folders_and_the_one_name_without_its_type)
{
    FILE_SELECT_DIALOG_FILTER filter;
    EXPECT_TRUE(filter.get_name() == "File");
    EXPECT_FALSE(filter.is_editable());
    EXPECT_EQ(filter.get_kind_tag(), four_char_code("ffsd"));
    EXPECT_EQ(filter.build_rule_menu(), nullptr);
    // Without rules everything passes.
    EXPECT_TRUE(filter.accepts(entry_of(".dat", "anything")));

    FILTER_RULE* made = filter.create_rule(four_char_code("fsrn"));
    ASSERT_NE(made, nullptr);
    static_cast<FILE_SELECT_DIALOG_NAME_FILTER_RULE*>(made)->pattern = STRING("server_db");
    filter.add_rule(made);
    EXPECT_EQ(filter.create_rule(four_char_code("dbrn")), nullptr);

    struct CASE {
        const char* kind;
        const char* name;
        bool passes;
    };
    const CASE cases[] = {
        { ".dat", "server_db", true },
        { ".bak", "server_db", true },    // the type the dialog offers is not part of the name
        { "fold", "Old seasons", true },  // folders always, to move about
        { "fold", "server_dbx", true },
        { ".dat", "Server_db", false },   // one letter's case
        { ".dat", "server_dbx", false },  // one character more
        { ".dat", "server_d", false },
        { ".dat", "people_db", false },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.name);
        EXPECT_EQ(filter.accepts(entry_of(c.kind, c.name)), c.passes);
    }
    // Anything else than a folder entry fails the name rule.
    struct OTHER_ITEM : FILTERABLE {
        uint32_t get_filter_tag() const override { return four_char_code("othr"); }
    } other;
    FILTER_CONTEXT context;
    EXPECT_FALSE(filter.matches(other, context));
    EXPECT_FALSE(filter.matches(FILE_SELECT_DIALOG_FILTER_ITEM(nullptr), context));
}

TEST(FILE_SELECT_DIALOG_NAME_FILTER_RULE, stores_its_pattern_as_a_string)
{
    FILE_SELECT_DIALOG_NAME_FILTER_RULE rule;
    rule.pattern = STRING("db");
    BYTES_STREAM stream;
    ASSERT_TRUE(rule.write(stream));
    const std::vector<uint8_t> expected { 0x02, 0x00, 0x00, 0x00, 'd', 0x00, 'b', 0x00, 0x00, 0x00 };
    EXPECT_EQ(stream.bytes, expected);
    FILE_SELECT_DIALOG_NAME_FILTER_RULE read;
    BYTES_STREAM in(expected);
    ASSERT_TRUE(read.read(in));
    EXPECT_TRUE(read.pattern == "db");
    FILE_SELECT_DIALOG_NAME_FILTER_RULE copy;
    copy.copy_from(read);
    EXPECT_TRUE(copy.pattern == "db");
}

TEST_F(FILE_DIALOG_FIXTURE, a_name_filter_lists_folders_and_the_named_file_only)
{
    make_file(temporary.path + "/Squads/server_db.dat");
    make_file(temporary.path + "/Squads/Server_db.dat");
    make_file(temporary.path + "/Squads/people_db.dat");
    make_file(temporary.path + "/Squads/server_db2.dat");
    FILE_SELECT_DIALOG* dialog = new_file("", ".dat");
    ASSERT_NE(dialog, nullptr);
    auto filter = std::make_unique<FILE_SELECT_DIALOG_FILTER>();
    auto* rule = new FILE_SELECT_DIALOG_NAME_FILTER_RULE;
    rule->pattern = STRING("server_db");
    filter->add_rule(rule);
    dialog->set_property(four_char_code("filf"), TYPED_VALUE(static_cast<const void*>(
        static_cast<const FILE_LIST_FILTER*>(filter.get()))));
    std::vector<std::u16string> listed;
    for (int32_t i = 0; i < dialog->get_entries().get_count(); ++i)
        listed.push_back(std::u16string(dialog->get_entries().element(i)->name.view()));
    EXPECT_EQ(listed, (std::vector<std::u16string> { u"Old", u"server_db" }));
    dialog->set_property(four_char_code("filf"), TYPED_VALUE(static_cast<const void*>(nullptr)));
}

// [SECTION] A folder that cannot be listed

// A folder the system could not list is no empty folder: the dialog says so
// over its empty list, in the system's words, and nothing else changes: Up
// lists the folder above as ever, and the dialog answers each of its keys
// and buttons as from any folder. A new file is not named there, by Return
// or by Save: a file of its name may be there unseen, which the dialog
// asked about ("Replace Existing File?") and then answered with. It says
// that the folder could not be listed, in the same words, asks nothing,
// answers nothing and stays open, the name as typed with the keys once the
// message is closed. A folder whose name is not UTF-8 is named by its own
// bytes, never with U+FFFD in their place.
TEST_F(FILE_DIALOG_FIXTURE, a_folder_that_cannot_be_listed_is_said_so_and_the_dialog_answers_as_ever)
{
    enum class ANSWER { RETURN, ESCAPE, MAIN_BUTTON, CANCEL_BUTTON };
    struct CASE {
        const char* what;
        uint32_t type;
        ANSWER answer;
        // The dialog answers with the folder and closes; else it closes
        // without an answer, or stays open when it has nothing to answer.
        bool chosen;
        bool closes;
        // The name of the folder that cannot be listed, in Squads.
        const char* name = "Locked";
        // The folder is shut as one of mode 000 (nothing in it can be
        // looked at either), not only unlisted as one of mode 0333.
        bool shut = false;
    };
    const CASE cases[] = {
        { "a new file, Return", FILE_SELECT_DIALOG::NEW_FILE, ANSWER::RETURN, false, false },
        { "a new file, Escape", FILE_SELECT_DIALOG::NEW_FILE, ANSWER::ESCAPE, false, true },
        { "a new file, Save clicked", FILE_SELECT_DIALOG::NEW_FILE, ANSWER::MAIN_BUTTON, false, false },
        { "a new file, Cancel clicked", FILE_SELECT_DIALOG::NEW_FILE, ANSWER::CANCEL_BUTTON, false, true },
        { "a file, Return", FILE_SELECT_DIALOG::CHOOSE_FILE, ANSWER::RETURN, false, false },
        { "a file, Escape", FILE_SELECT_DIALOG::CHOOSE_FILE, ANSWER::ESCAPE, false, true },
        { "a file, Cancel clicked", FILE_SELECT_DIALOG::CHOOSE_FILE, ANSWER::CANCEL_BUTTON, false, true },
        { "a new file in a folder whose name is not UTF-8, Save clicked", FILE_SELECT_DIALOG::NEW_FILE,
            ANSWER::MAIN_BUTTON, false, false, "Locked\xfe" },
        { "a new file in a folder whose name is not UTF-8, Return", FILE_SELECT_DIALOG::NEW_FILE, ANSWER::RETURN,
            false, false, "Locked\xfe" },
        { "a new file in a shut folder, Return", FILE_SELECT_DIALOG::NEW_FILE, ANSWER::RETURN, false, false,
            "Locked", true },
        { "a new file in a shut folder, Save clicked", FILE_SELECT_DIALOG::NEW_FILE, ANSWER::MAIN_BUTTON, false,
            false, "Locked", true },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::create_directories(temporary.path + "/Squads/" + c.name);
        make_file(temporary.path + "/Squads/" + c.name + "/kept.html");
        const FOLDER locked(STRING(path_from_native(temporary.path + "/Squads/" + c.name + "/").c_str()));
        const STRING said(path_from_native("The folder " + temporary.path + "/Squads/" + c.name
            + " could not be listed: the device reported an input or output error.")
                              .c_str());
        last = PROPERTY_VALUE_LIST();
        set_platform_file_fault(c.name, c.shut ? PLATFORM_FILE_FAULT::SHUT : PLATFORM_FILE_FAULT::LIST, EIO);
        FILE_SELECT_DIALOG* dialog = c.type == FILE_SELECT_DIALOG::NEW_FILE
            ? open_file_select_dialog(STRING("Save the page"), locked, STRING("squad"), SYMBOL(".html"),
                  EVENT(four_char_code("chsn"), 0))
            : open_file_dialog(STRING("Choose a page"), locked, SYMBOL(".html"), EVENT(four_char_code("chsn"), 0));
        ASSERT_NE(dialog, nullptr);
        WIDGET* words = dialog->find_descendant(four_char_code("lerr"), false);
        ASSERT_NE(words, nullptr);
        const auto shows_the_failure = [&] {
            EXPECT_EQ(dialog->get_entries().get_count(), 0);
            EXPECT_TRUE(words->is_visible());
            EXPECT_EQ(words->get_property_value(four_char_code("text")).as_string(), said);
        };
        shows_the_failure();
        // Up, and back in by a double click on its row, the keys left
        // where the dialog put them.
        press(*dialog, four_char_code("prnt"));
        ASSERT_TRUE(dialog->get_current_folder().same_path(folder));
        EXPECT_FALSE(words->is_visible());
        int32_t row = -1;
        for (int32_t i = 0; i < dialog->get_entries().get_count(); ++i)
            if (dialog->get_entries().element(i)->name == STRING(path_from_native(c.name).c_str()))
                row = i;
        ASSERT_GE(row, 0);
        dialog->select_entry(row);
        send(*dialog, four_char_code("doub"));
        ASSERT_TRUE(dialog->get_current_folder().same_path(locked));
        shows_the_failure();

        switch (c.answer) {
        case ANSWER::RETURN: press_key_to_focus(screen, int32_t(INPUT_EVENT::KEY_RETURN)); break;
        case ANSWER::ESCAPE: press_key_to_focus(screen, int32_t(INPUT_EVENT::KEY_ESCAPE)); break;
        case ANSWER::MAIN_BUTTON: click_as_the_user(screen, *dialog, four_char_code("slct")); break;
        case ANSWER::CANCEL_BUTTON: click_as_the_user(screen, *dialog, DIALOG::CANCEL); break;
        }
        // A new file: the folder said to be unlisted, in a message that
        // Return closes; nothing asked.
        if (c.type == FILE_SELECT_DIALOG::NEW_FILE && !c.closes) {
            ASSERT_EQ(layer->child_count(), 2) << "a message over the dialog";
            DIALOG* told = top_dialog_of(top_sheet());
            ASSERT_NE(told, nullptr);
            EXPECT_EQ(told->get_property_value(four_char_code("titl")).as_string().to_u16string(),
                u"Unable to Save File");
            const WIDGET* words_told = told->find_child(four_char_code("text"));
            ASSERT_NE(words_told, nullptr);
            EXPECT_EQ(words_told->get_property_value(four_char_code("text")).as_string().to_u16string(),
                said.to_u16string());
            press_key_to_focus(screen, int32_t(INPUT_EVENT::KEY_RETURN));
            EXPECT_EQ(screen.get_focus_widget(), name_box(*dialog)) << "the keys back in the name";
            EXPECT_EQ(text_in(*name_box(*dialog)), "squad");
        }
        set_platform_file_fault("", PLATFORM_FILE_FAULT::OPEN, 0);
        if (c.closes) {
            EXPECT_EQ(top_sheet(), nullptr) << "closed";
        } else {
            ASSERT_EQ(layer->child_count(), 1);
            EXPECT_EQ(top_dialog_of(top_sheet()), dialog) << "still open";
            shows_the_failure();
        }
        EXPECT_EQ(last.get(four_char_code("sfol")).type_id() == TYPED_VALUE::TYPE_FOLDER, c.chosen);
        if (c.chosen) {
            EXPECT_TRUE(last.get(four_char_code("sfol")).as_folder().same_path(locked));
            EXPECT_EQ(chosen_name(), "squad");
        }
        layer->remove_all_children(true);
        screen.delete_pending_widgets();
    }
}
