// The filter table on a skin that leaves out the classes of its editable
// cells: the cells of a class the skin does not define stay empty, and
// the rest of the row is made as usual. The skin's classes live in the
// class registry for the rest of a run once any skin defined them, so the
// table is built in a process of its own, which loads only the skin
// without them.
#include "database/editor/editor_application.h"
#include "database/editor/filters/person_rules.h"
#include "database/editor/filters/record_filters.h"
#include "database/editor/filters/tests/filter_widget_test_support.h"
#include "database/editor/tests/end_to_end_test_support.h"
#include "tqos/properties/class_registry.h"
#include "tqos/system/settings.h"
#include "tqos/system/standard_folders.h"
#include "tqos/tests/private_desktop.h"
#include "tqos/tests/scoped_environment.h"
#include "ui/controls/check_box.h"
#include "ui/controls/label.h"
#include "ui/skin/skin.h"
#include "ui/tests/description_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace {

constexpr const char* APPLICATION_VARIABLE = "CORVANE_BARE_SKIN_APPLICATION";
constexpr const char* CELL_CLASSES[]
    = { "subtle_popup_blue", "popup_button_blue", "action_button_blue", "blue_selection_list" };

// The program's folder with the default skin whose settings define none of
// the cell classes: every part of the skin is the source tree's, but for
// the settings file without those definitions.
void make_bare_skin_folder(const std::string& root)
{
    namespace fs = std::filesystem;
    const fs::path source = fs::path(SOURCE_ROOT) / "data" / "skins" / "metallic2006";
    const fs::path skin = fs::path(root) / "data" / "skins" / "metallic2006";
    fs::create_directories(skin / "settings");
    for (const auto& entry : fs::directory_iterator(source))
        if (entry.path().filename() != "settings")
            fs::create_symlink(entry.path(), skin / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(source / "settings"))
        if (entry.path().filename() != "settings.xml")
            fs::create_symlink(entry.path(), skin / "settings" / entry.path().filename());
    std::ifstream in(source / "settings" / "settings.xml");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const char* name : CELL_CLASSES)
        text = std::regex_replace(text, std::regex("<class class=\"" + std::string(name) + "\"[^>]*/>"), "");
    std::ofstream(skin / "settings" / "settings.xml") << text;
}

} // namespace

// Run only by the test below, in a process of its own.
TEST(FILTER_TABLE_ON_A_BARE_SKIN, DISABLED_in_a_process_of_its_own)
{
    const char* application = getenv(APPLICATION_VARIABLE);
    if (!application)
        GTEST_SKIP() << "run by the test below";
    PRIVATE_DESKTOP desktop;
    TEST_CONTROL control("Bare Skin Test");
    register_description_vocabulary();
    register_editor_classes();
    set_application_folder_path(STRING(application));
    forget_standard_folders();
    register_data_folders();
    set_setting(SYMBOL("cache_skin"), TYPED_VALUE(false));
    load_skin(STRING("metallic2006"), false);
    for (const char* name : CELL_CLASSES)
        ASSERT_EQ(find_class_info_by_name(SYMBOL(name)), nullptr) << name;

    // Age, then Preferred Foot joined by Or: a number list, then a choice.
    PERSON_FILTER filter;
    filter.add_rule(new PERSON_AGE_FILTER_RULE);
    auto* foot = new PERSON_FOOT_FILTER_RULE;
    foot->set_connector(false);
    filter.add_rule(foot);
    auto table = make_filter_table();
    ASSERT_NE(table, nullptr);
    table->build_rows(&filter);
    ASSERT_EQ(table->get_row_count(), 2);
    for (int32_t row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        EXPECT_NE(dynamic_cast<CHECK_BOX*>(cell(*table, FILTER_TABLE::ENABLED_COLUMN, row)), nullptr);
        for (const uint32_t column : { FILTER_TABLE::CONNECTOR_COLUMN, FILTER_TABLE::SUBJECT_COLUMN,
                 FILTER_TABLE::COMPARISON_COLUMN, FILTER_TABLE::FIRST_VALUE_COLUMN, FILTER_TABLE::DELETE_COLUMN,
                 FILTER_TABLE::INSERT_COLUMN })
            EXPECT_EQ(cell(*table, column, row), nullptr) << "column " << column;
    }

    // Between: the "And" between the value cells is the program's own label.
    filter.get_rule(0)->as_compare_rule()->set_comparison(COMPARE_BETWEEN);
    table->build_rows(&filter);
    EXPECT_NE(dynamic_cast<LABEL*>(cell(*table, FILTER_TABLE::VALUE_JOIN_COLUMN, 0)), nullptr);
    EXPECT_EQ(cell(*table, FILTER_TABLE::FIRST_VALUE_COLUMN, 0), nullptr);
    EXPECT_EQ(cell(*table, FILTER_TABLE::SECOND_VALUE_COLUMN, 0), nullptr);

    // The placeholder row is still made, its pop-ups missing.
    PERSON_FILTER empty;
    table->build_rows(&empty);
    ASSERT_EQ(table->get_row_count(), 1);
    EXPECT_EQ(cell(*table, FILTER_TABLE::SUBJECT_COLUMN, 0), nullptr);
}

TEST(FILTER_TABLE_ON_A_BARE_SKIN, leaves_the_cells_of_classes_the_skin_does_not_define_empty)
{
    PRIVATE_DESKTOP desktop;
    const std::string application = desktop.root.path + "/program/";
    make_bare_skin_folder(application);
    SCOPED_VARIABLE program_folder(APPLICATION_VARIABLE, application.c_str());
    EXPECT_EQ(end_to_end::run_disabled_test(
                  "filter_widget_tests", "FILTER_TABLE_ON_A_BARE_SKIN.DISABLED_in_a_process_of_its_own"),
        0)
        << "the table in its own process: see its output above";
}
