// The saved filters: one filter file in the user folder, read when first
// needed, written whenever they change, and offered by the record list's
// filter dialog.
#include "database/editor/dialogs/editor_filter_dialog.h"
#include "database/editor/filters/person_rules.h"
#include "database/editor/filters/record_filters.h"
#include "database/editor/filters/saved_filters.h"
#include "database/editor/filters/tests/filter_widget_test_support.h"
#include "tqos/filters/filter_list.h"
#include "tqos/platform/files.h"
#include "tqos/system/standard_folders.h"
#include "tqos/tests/scoped_environment.h"
#include "ui/controls/menu_item.h"
#include "ui/controls/popup_button.h"
#include "ui/filters/filter_list_dialog.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using NAMES = std::vector<std::string>;

// A private user folder for the saved filters while the rig lives.
struct SAVED_RIG {
    SAVED_RIG()
    {
        FOLDER user(STRING((temporary.path + "/").c_str()));
        set_standard_folder_location(SYMBOL("user_folder"), user);
        SAVED_FILTERS::get().forget();
    }
    ~SAVED_RIG() { SAVED_FILTERS::get().forget(); }
    std::string path(const char* name) const { return temporary.path + "/" + name; }
    // The file of the saved filters, holding one kept as "Young".
    std::string file_of_one_filter()
    {
        PERSON_FILTER filter;
        STRING kept;
        STRING error;
        EXPECT_TRUE(SAVED_FILTERS::get().keep(filter, STRING("Young"), kept, error));
        return path("saved filters.flt");
    }
    NAMES saved_names()
    {
        NAMES out;
        const FILTER_LIST& list = SAVED_FILTERS::get().get_list();
        for (int32_t i = 0; i < list.get_count(); ++i)
            out.push_back(plain_text(list.get(i)->get_name()));
        return out;
    }
    // What a later run reads.
    NAMES names_on_disk()
    {
        SAVED_FILTERS::get().forget();
        return saved_names();
    }

    FILTER_RIG rig;
    TEMPORARY_FOLDER temporary;
};

PERSON_FILTER* person_filter(const char* name)
{
    auto* filter = new PERSON_FILTER;
    filter->set_name(STRING(name));
    filter->set_flags(FILTER::EDITABLE);
    return filter;
}

// The record list's dialog on a copy of the filter.
EDITOR_FILTER_DIALOG* open_on(const FILTER& filter)
{
    EVENT reply(DIALOG::OK, 0);
    reply.set(four_char_code("dlev"), TYPED_VALUE(true));
    return open_editor_filter_dialog(&filter, reply);
}

NAMES menu_texts(WIDGET* dialog)
{
    NAMES out;
    auto* menu = dynamic_cast<POPUP_BUTTON*>(dialog->find_descendant(FILTER_DIALOG::IMPORT_MENU, false));
    MENU_ITEM_SOURCE* items = menu ? menu->get_items() : nullptr;
    for (int32_t i = 0; items && i < items->item_count(); ++i)
        out.push_back(items->get_item(i)->is_separator() ? "-" : plain_text(items->get_item(i)->get_text()));
    return out;
}

} // namespace

// [SECTION] SAVED_FILTERS

TEST(SAVED_FILTERS, keeps_copies_under_unique_names_in_the_user_folder)
{
    SAVED_RIG rig;
    EXPECT_TRUE(rig.saved_names().empty());
    PERSON_FILTER young;
    young.add_rule(new PERSON_AGE_FILTER_RULE);
    young.set_flags(FILTER::EDITABLE | FILTER::MODIFIED);
    STRING kept;
    STRING error;
    ASSERT_TRUE(SAVED_FILTERS::get().keep(young, STRING("Young"), kept, error));
    ASSERT_TRUE(SAVED_FILTERS::get().keep(young, STRING("Young"), kept, error));
    EXPECT_EQ(kept, STRING("Young (2)"));
    EXPECT_TRUE(std::filesystem::exists(rig.path("saved filters.flt")));
    EXPECT_EQ(rig.names_on_disk(), (NAMES { "Young", "Young (2)" }));
    const FILTER* saved = SAVED_FILTERS::get().get_list().get(0);
    EXPECT_EQ(saved->get_rule_count(), 2);
    EXPECT_EQ(saved->get_flags(), FILTER::EDITABLE);
    EXPECT_EQ(young.get_name(), STRING());

    // Copies of one class only.
    std::unique_ptr<FILTER_LIST> clubs(SAVED_FILTERS::get().copy_filters_of(CLUB_FILTER::class_info()));
    EXPECT_EQ(clubs->get_count(), 0);
    std::unique_ptr<FILTER_LIST> people(SAVED_FILTERS::get().copy_filters_of(PERSON_FILTER::class_info()));
    ASSERT_EQ(people->get_count(), 2);
    EXPECT_NE(people->get(0), saved);

    FILTER_LIST replacement;
    replacement.add(person_filter("Only"));
    ASSERT_TRUE(SAVED_FILTERS::get().replace_with(replacement, error));
    EXPECT_EQ(rig.names_on_disk(), (NAMES { "Only" }));
}

// A damaged file is refused and set aside, never written over; the run
// starts without saved filters.
TEST(SAVED_FILTERS, a_damaged_file_is_set_aside_and_the_run_starts_without_saved_filters)
{
    SAVED_RIG rig;
    const std::string file = rig.file_of_one_filter();
    STRING kept;
    STRING error;
    PERSON_FILTER filter;
    std::filesystem::resize_file(file, std::filesystem::file_size(file) - 2);
    const auto damaged_size = std::filesystem::file_size(file);

    EXPECT_TRUE(rig.names_on_disk().empty());
    const std::string aside = rig.path("saved filters (damaged).flt");
    ASSERT_TRUE(std::filesystem::exists(aside));
    EXPECT_EQ(std::filesystem::file_size(aside), damaged_size);
    EXPECT_FALSE(std::filesystem::exists(file));

    // Keeping a filter now writes a new file; the damaged one stays aside.
    ASSERT_TRUE(SAVED_FILTERS::get().keep(filter, STRING("Fresh"), kept, error));
    EXPECT_EQ(rig.names_on_disk(), (NAMES { "Fresh" }));
    EXPECT_EQ(std::filesystem::file_size(aside), damaged_size);

    // A second damaged file takes the next name.
    std::filesystem::resize_file(file, std::filesystem::file_size(file) - 2);
    EXPECT_TRUE(rig.names_on_disk().empty());
    EXPECT_TRUE(std::filesystem::exists(rig.path("saved filters (damaged) 2.flt")));
}

// A file that cannot be looked at (an input or output error) is no missing
// one: the run starts without saved filters, says why, and never writes the
// file over with the filters it keeps.
TEST(SAVED_FILTERS, a_file_that_cannot_be_looked_at_is_kept_and_never_written_over)
{
    SAVED_RIG rig;
    const std::string file = rig.file_of_one_filter();
    STRING kept;
    STRING error;
    PERSON_FILTER filter;
    std::ifstream in(file, std::ios::binary);
    const std::string before((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SAVED_FILTERS::get().forget();

    set_platform_file_fault("saved filters.flt", PLATFORM_FILE_FAULT::LOOK, EIO);
    EXPECT_TRUE(rig.saved_names().empty());
    EXPECT_FALSE(SAVED_FILTERS::get().keep(filter, STRING("Fresh"), kept, error));
    set_platform_file_fault("", PLATFORM_FILE_FAULT::OPEN, 0);
    EXPECT_EQ(plain_text(error),
        "saved filters: the file could not be looked at (the device reported an input or output error) and is "
        "kept as it is");
    std::ifstream again(file, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>()), before);
    EXPECT_EQ(rig.names_on_disk(), (NAMES { "Young" }));
}

// [SECTION] The record list's filter dialog

TEST(EDITOR_FILTER_DIALOG, offers_the_saved_filters_of_its_class_and_keeps_the_working_copy)
{
    SAVED_RIG rig;
    FILTER_LIST saved;
    saved.add(person_filter("Veterans"));
    saved.get(0)->add_rule(new PERSON_AGE_FILTER_RULE);
    auto* club = new CLUB_FILTER;
    club->set_name(STRING("Rich"));
    saved.add(club);
    STRING error;
    ASSERT_TRUE(SAVED_FILTERS::get().replace_with(saved, error));

    PERSON_FILTER own;
    own.set_name_rule_text(STRING("smith"));
    EDITOR_FILTER_DIALOG* dialog = open_on(own);
    ASSERT_NE(dialog, nullptr);
    rig.rig.settle();
    EXPECT_EQ(menu_texts(dialog), (NAMES { "Veterans", "-" }));

    // Picking it takes its name and rules into the working copy.
    EVENT picked(FILTER_DIALOG::IMPORT_MENU, 0);
    picked.set(four_char_code("id  "), TYPED_VALUE(int32_t(0)));
    EXPECT_TRUE(dialog->handle_event(picked));
    EXPECT_EQ(dialog->get_filter()->get_name(), STRING("Veterans"));
    EXPECT_EQ(dialog->get_filter()->get_rule_count(), 2);

    // Save: the name typed, made unique among the saved filters.
    FILTER_RIG::click(dialog, EDITOR_FILTER_DIALOG::SAVE_FILTER);
    rig.rig.settle();
    WIDGET* asking = rig.rig.top_dialog();
    ASSERT_NE(asking, dialog);
    FILTER_RIG::click(asking, DIALOG::OK);
    rig.rig.settle();
    EXPECT_EQ(rig.names_on_disk(), (NAMES { "Veterans", "Rich", "Veterans (2)" }));
    EXPECT_EQ(dialog->get_filter()->get_name(), STRING("Veterans (2)"));
    EXPECT_EQ(menu_texts(dialog), (NAMES { "Veterans", "Veterans (2)", "-" }));
    FILTER_RIG::click(dialog, DIALOG::CANCEL);
    rig.rig.settle();
    EXPECT_EQ(own.get_name(), STRING());
}

// The manager works on a copy; closing it by OK or Cancel hands the copy's
// contents to the saved filters, as its changes are made at once.
TEST(EDITOR_FILTER_DIALOG, the_filter_manager_changes_the_saved_filters_when_it_closes)
{
    for (const uint32_t closing : { DIALOG::OK, DIALOG::CANCEL }) {
        SCOPED_TRACE(closing == DIALOG::OK ? "OK" : "Cancel");
        SAVED_RIG rig;
        FILTER_LIST saved;
        saved.add(person_filter("One"));
        saved.add(person_filter("Two"));
        STRING error;
        ASSERT_TRUE(SAVED_FILTERS::get().replace_with(saved, error));
        PERSON_FILTER own;
        EDITOR_FILTER_DIALOG* dialog = open_on(own);
        ASSERT_NE(dialog, nullptr);
        rig.rig.settle();
        FILTER_RIG::click(dialog, EDITOR_FILTER_DIALOG::MANAGE_FILTERS);
        rig.rig.settle();
        auto* manager = dynamic_cast<FILTER_LIST_DIALOG*>(rig.rig.top_dialog());
        ASSERT_NE(manager, nullptr);
        EXPECT_EQ(manager->get_file_type(), SYMBOL(".flt"));
        auto* table = dynamic_cast<TABLE*>(manager->find_descendant(FILTER_LIST_DIALOG::TABLE_ID, false));
        ASSERT_NE(table, nullptr);
        table->select_row(table->find_row_by_id(0), /*quiet=*/true);
        FILTER_RIG::click(manager, FILTER_LIST_DIALOG::DELETE);
        // Nothing is saved while the manager is open.
        EXPECT_EQ(rig.saved_names(), (NAMES { "One", "Two" }));
        FILTER_RIG::click(manager, closing);
        rig.rig.settle();
        EXPECT_EQ(rig.rig.top_dialog(), dialog);
        EXPECT_EQ(rig.names_on_disk(), (NAMES { "Two" }));
        EXPECT_EQ(menu_texts(dialog), (NAMES { "Two", "-" }));
        FILTER_RIG::click(dialog, DIALOG::CANCEL);
        rig.rig.settle();
    }
}
