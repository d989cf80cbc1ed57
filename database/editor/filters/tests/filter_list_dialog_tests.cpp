// The filter list dialog: the saved filters by name, renamed, copied,
// deleted, imported from and exported to filter files.
#include "database/editor/filters/person_rules.h"
#include "database/editor/filters/record_filters.h"
#include "database/editor/filters/tests/filter_widget_test_support.h"
#include "tqos/filters/filter_file.h"
#include "tqos/filters/filter_list.h"
#include "tqos/platform/utf8.h"
#include "tqos/tests/scoped_environment.h"
#include "ui/filters/filter_list_dialog.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using BYTES = std::vector<uint8_t>;
using NAMES = std::vector<std::string>;

constexpr PROPERTY_CODE DISABLED = four_char_code("disa");
constexpr PROPERTY_CODE ENTRY = four_char_code("edit");

// The flags are set outright, not added to, so a filter that is not editable has none at all. The
// dialog's table leaves such filters out.
PERSON_FILTER* saved_filter(const char* name, bool editable = true)
{
    auto* filter = new PERSON_FILTER;
    filter->set_name(STRING(name));
    filter->set_flags(editable ? FILTER::EDITABLE : 0);
    return filter;
}

// The dialog on the modal layer, managing a list of the names given.
struct LIST_RIG {
    // The list is filled before the dialog gets it, so the names take indices 0, 1, 2 in the order
    // given. List, folder and type are all set before the dialog is shown. If creation fails,
    // dialog stays null and no other member may be called.
    explicit LIST_RIG(std::initializer_list<const char*> names, bool editable = true)
    {
        auto* list = new FILTER_LIST;
        for (const char* name : names)
            list->add(saved_filter(name, editable));
        dialog = dynamic_cast<FILTER_LIST_DIALOG*>(
            create_widget_from_class(&FILTER_LIST_DIALOG::class_info(), PROPERTY_VALUE_LIST()));
        if (!dialog)
            return;
        dialog->set_property(FILTER_LIST_DIALOG::LIST_CODE, TYPED_VALUE(static_cast<const void*>(list)));
        dialog->set_property(FILTER_LIST_DIALOG::FOLDER_CODE, TYPED_VALUE(folder()));
        dialog->set_property(FILTER_LIST_DIALOG::TYPE_CODE, TYPED_VALUE(SYMBOL(".flt")));
        EXPECT_TRUE(dialog->show_modal());
        rig.settle();
    }
    FOLDER folder() const { return FOLDER(STRING((temporary.path + "/").c_str())); }
    FILTER_LIST& list() const { return *dialog->get_filter_list(); }
    TABLE* table() const { return dynamic_cast<TABLE*>(dialog->find_descendant(FILTER_LIST_DIALOG::TABLE_ID, false)); }
    // These are in list order, which is the order that indices in events and row ids refer to;
    // rows() gives the sorted order on screen.
    NAMES names() const
    {
        NAMES out;
        for (int32_t i = 0; i < list().get_count(); ++i)
            out.push_back(plain_text(list().get(i)->get_name()));
        return out;
    }
    // The rows' names in the order they stand.
    NAMES rows()
    {
        NAMES out;
        // The rows are put in order first, so the reading does not depend on whether the table has
        // sorted itself yet. The table's row count includes the rows above the data, which the
        // loop takes off.
        table()->sort_rows();
        for (int32_t row = 0; row < table()->get_row_count() - table()->get_first_data_row(); ++row)
            out.push_back(text_of(table()->get_cell_widget(0, row)));
        return out;
    }
    // Selects the rows of the filters at these list indices.
    void select(std::initializer_list<int32_t> indices)
    {
        table()->clear_selection();
        for (const int32_t index : indices) {
            const int32_t row = table()->find_row_by_id(uint32_t(index));
            ASSERT_GE(row, 0);
            table()->toggle_row_selection(table()->to_absolute(row), /*keep_others=*/true, false, true);
        }
        // Sent once, after the last row is toggled, so that the dialog sets its buttons by the
        // complete selection.
        send(FILTER_LIST_DIALOG::ROWS_SELECTED);
    }
    // Export, rename, copy, delete: "1" enabled, "0" disabled.
    std::string buttons() const
    {
        std::string out;
        for (const uint32_t id : { FILTER_LIST_DIALOG::EXPORT, FILTER_LIST_DIALOG::RENAME, FILTER_LIST_DIALOG::COPY,
                 FILTER_LIST_DIALOG::DELETE })
            out += dialog->find_descendant(id, false)->is_enabled() ? '1' : '0';
        return out;
    }
    bool send(uint32_t id, std::initializer_list<std::pair<PROPERTY_CODE, TYPED_VALUE>> entries = {})
    {
        EVENT event(id, 0);
        for (const auto& [code, value] : entries)
            event.set(code, value);
        const bool answer = dialog->handle_event(event);
        // Events may open or close a dialog on top. Settling here lets callers ask for the top
        // dialog, the rows or the buttons straight away.
        rig.settle();
        return answer;
    }
    // The file the dialogs would have chosen.
    bool send_file(uint32_t id, const char* name)
    {
        return send(id, { { four_char_code("sfol"), TYPED_VALUE(folder()) }, { four_char_code("sfil"), TYPED_VALUE(name) },
                            { four_char_code("styp"), TYPED_VALUE(SYMBOL(".flt")) } });
    }
    // The text of the OK dialog on top, closing it.
    std::string take_message()
    {
        WIDGET* top = rig.top_dialog();
        // With only the list dialog on top there is no message, so an empty string means that
        // nothing was reported. Otherwise the text is read before the click, since OK closes the
        // dialog that holds it.
        if (!top || top == dialog)
            return std::string();
        const std::string text = text_of(top->find_descendant(TEXT_CODE, false));
        FILTER_RIG::click(top, DIALOG::OK);
        rig.settle();
        return text;
    }
    BYTES file(const char* name) const
    {
        std::ifstream in(temporary.path + "/" + name, std::ios::binary);
        // The braces still pick the constructor taking two iterators, as stream iterators cannot
        // become bytes. A file that does not open gives an empty vector.
        return BYTES { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
    }

    FILTER_RIG rig;
    TEMPORARY_FOLDER temporary;
    FILTER_LIST_DIALOG* dialog = nullptr;
};

} // namespace

// [SECTION] The table and the buttons

TEST(FILTER_LIST_DIALOG, lists_the_editable_filters_by_name)
{
    LIST_RIG rig({ "Youth", "Attackers", "Keepers" });
    ASSERT_NE(rig.dialog, nullptr);
    EXPECT_EQ(rig.rows(), (NAMES { "Attackers", "Keepers", "Youth" }));
    EXPECT_EQ(rig.buttons(), "0000");
    // Two selected filters can be exported or deleted together, but renaming and copying need
    // exactly one, hence "1001" here and "1111" for the single row below.
    rig.select({ 0, 2 });
    EXPECT_EQ(rig.buttons(), "1001");
    rig.select({ 1 });
    EXPECT_EQ(rig.buttons(), "1111");
}

TEST(FILTER_LIST_DIALOG, shows_no_fixed_filter_and_offers_nothing_for_them)
{
    // The list does hold both filters, but without rows they cannot be selected, so rename and
    // copy have nothing to work on and are refused.
    LIST_RIG fixed({ "Built In", "Another" }, /*editable=*/false);
    ASSERT_NE(fixed.dialog, nullptr);
    EXPECT_TRUE(fixed.rows().empty());
    EXPECT_EQ(fixed.buttons(), "0000");
    EXPECT_FALSE(fixed.send(FILTER_LIST_DIALOG::RENAME));
    EXPECT_FALSE(fixed.send(FILTER_LIST_DIALOG::COPY));
}

TEST(FILTER_LIST_DIALOG, deleting_the_first_and_third_of_four_keeps_the_second_and_fourth)
{
    LIST_RIG rig({ "One", "Two", "Three", "Four" });
    ASSERT_NE(rig.dialog, nullptr);
    // Indices shift as filters go. If 0 were removed first and then 2, "Three" would have moved to
    // 1 and "Four" would be lost in its place. The expected names catch that mistake.
    rig.select({ 0, 2 });
    rig.send(FILTER_LIST_DIALOG::DELETE);
    EXPECT_EQ(rig.names(), (NAMES { "Two", "Four" }));
    EXPECT_EQ(rig.rows(), (NAMES { "Four", "Two" }));
    EXPECT_EQ(rig.buttons(), "0000");
}

// [SECTION] Renaming and copying

TEST(FILTER_LIST_DIALOG, a_rename_to_another_filters_name_is_made_unique)
{
    LIST_RIG rig({ "Youth", "Veterans" });
    ASSERT_NE(rig.dialog, nullptr);
    rig.select({ 1 });
    EXPECT_TRUE(rig.send(FILTER_LIST_DIALOG::RENAME));
    WIDGET* asking = rig.rig.top_dialog();
    ASSERT_NE(asking, rig.dialog);
    WIDGET* entry = asking->find_descendant(ENTRY, false);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(text_of(entry), "Veterans");
    // The new name clashes with filter 0, so the confirmed name becomes "Youth (2)"; the other
    // filter keeps its own.
    entry->set_property(TEXT_CODE, TYPED_VALUE("Youth"));
    FILTER_RIG::click(asking, DIALOG::OK);
    rig.rig.settle();
    EXPECT_EQ(rig.names(), (NAMES { "Youth", "Youth (2)" }));
    EXPECT_EQ(rig.rig.top_dialog(), rig.dialog);
    // A name for no filter is refused.
    EXPECT_FALSE(rig.send(FILTER_LIST_DIALOG::NEW_NAME, { { INDEX_CODE, TYPED_VALUE(int32_t(5)) } }));
}

TEST(FILTER_LIST_DIALOG, a_copy_is_kept_under_a_unique_name_only_when_confirmed)
{
    struct CASE {
        uint32_t answer;
        NAMES names;
    };
    const CASE cases[] = {
        { DIALOG::CANCEL, { "Youth" } },
        { DIALOG::OK, { "Youth", "Youth (2)" } },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.answer == DIALOG::OK ? "OK" : "Cancel");
        // Each case gets a fresh rig, so a copy kept by one answer cannot show up in the other.
        LIST_RIG rig({ "Youth" });
        ASSERT_NE(rig.dialog, nullptr);
        rig.list().get(0)->add_rule(new PERSON_AGE_FILTER_RULE);
        rig.select({ 0 });
        EXPECT_TRUE(rig.send(FILTER_LIST_DIALOG::COPY));
        WIDGET* asking = rig.rig.top_dialog();
        ASSERT_NE(asking, rig.dialog);
        // The name offered is already the unique one, before anything has been confirmed.
        EXPECT_EQ(text_of(asking->find_descendant(ENTRY, false)), "Youth (2)");
        FILTER_RIG::click(asking, c.answer);
        rig.rig.settle();
        EXPECT_EQ(rig.names(), c.names);
        if (c.names.size() == 2) {
            // The age rule added above and the name rule make two, so the copy took the rules
            // along. It must also be a separate object, or later edits would reach both.
            EXPECT_EQ(rig.list().get(1)->get_rule_count(), 2);
            EXPECT_NE(rig.list().get(1), rig.list().get(0));
        }
    }
}

// [SECTION] Filter files

// Export writes the selected filters through the filter-file writer and
// leaves them in the list; with nothing selected the file holds no filter.
TEST(FILTER_LIST_DIALOG, exports_the_selected_filters_and_keeps_them)
{
    LIST_RIG rig({ "Youth", "Veterans", "Keepers" });
    ASSERT_NE(rig.dialog, nullptr);
    EXPECT_TRUE(rig.send_file(FILTER_LIST_DIALOG::EXPORT_CHOSEN, "none"));
    // Format 2, byte order 1, the type ".flt", version 1, flags, then the
    // count 0.
    EXPECT_EQ(rig.file("none.flt"), (BYTES { 0x02, 0x01, 't', 'l', 'f', '.', 0x01, 0x00, 0x00, 0, 0, 0, 0 }));

    rig.select({ 2, 0 });
    EXPECT_TRUE(rig.send_file(FILTER_LIST_DIALOG::EXPORT_CHOSEN, "two"));
    EXPECT_EQ(rig.names(), (NAMES { "Youth", "Veterans", "Keepers" }));
    FILTER_LIST read;
    STRING error;
    FOLDER folder = rig.folder();
    ASSERT_TRUE(read_filter_file(folder, STRING("two"), SYMBOL(".flt"), read, error));
    ASSERT_EQ(read.get_count(), 2);
    NAMES exported { plain_text(read.get(0)->get_name()), plain_text(read.get(1)->get_name()) };
    // The order of filters within the file is not what is tested, so both sides are compared
    // sorted.
    std::sort(exported.begin(), exported.end());
    EXPECT_EQ(exported, (NAMES { "Keepers", "Youth" }));
    EXPECT_EQ(rig.take_message(), "");
}

// A file that cannot be written (here: its folder is missing) is
// reported with its name; the writer leaves any old file as it was.
TEST(FILTER_LIST_DIALOG, a_failed_export_says_so_with_the_files_name)
{
    LIST_RIG rig({ "Youth" });
    ASSERT_NE(rig.dialog, nullptr);
    rig.select({ 0 });
    // send_file() uses the rig's own folder, which exists, so the event is put together here with
    // a folder that was not created.
    EXPECT_TRUE(rig.send(FILTER_LIST_DIALOG::EXPORT_CHOSEN,
        { { four_char_code("sfol"), TYPED_VALUE(FOLDER(STRING((rig.temporary.path + "/missing/").c_str()))) },
            { four_char_code("sfil"), TYPED_VALUE("kept") }, { four_char_code("styp"), TYPED_VALUE(SYMBOL(".flt")) } }));
    const std::string message = rig.take_message();
    EXPECT_NE(message.find("This file could not be created"), std::string::npos);
    EXPECT_NE(message.find("kept"), std::string::npos);
    EXPECT_EQ(rig.names(), (NAMES { "Youth" }));
}

// Import reads the whole file first: a damaged file adds nothing and is
// named in the message; a good one adds copies under unique names.
TEST(FILTER_LIST_DIALOG, imports_a_whole_file_or_nothing)
{
    LIST_RIG rig({ "Youth", "Veterans" });
    ASSERT_NE(rig.dialog, nullptr);
    rig.select({ 0, 1 });
    ASSERT_TRUE(rig.send_file(FILTER_LIST_DIALOG::EXPORT_CHOSEN, "both"));
    // Both names in the file are still taken by the filters it was written from, so each import
    // has to find a new name.
    EXPECT_TRUE(rig.send_file(FILTER_LIST_DIALOG::IMPORT_CHOSEN, "both"));
    NAMES names = rig.names();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (NAMES { "Veterans", "Veterans (2)", "Youth", "Youth (2)" }));
    EXPECT_EQ(rig.rows().size(), 4u);

    // The second filter is cut short: neither comes in.
    const std::string path = rig.temporary.path + "/both.flt";
    // Three bytes off the end leave the first filter whole and damage only the last. An import
    // that added filters while reading would end with five names instead of four.
    std::filesystem::resize_file(path, std::filesystem::file_size(path) - 3);
    EXPECT_TRUE(rig.send_file(FILTER_LIST_DIALOG::IMPORT_CHOSEN, "both"));
    EXPECT_EQ(rig.names().size(), 4u);
    const std::string message = rig.take_message();
    EXPECT_NE(message.find("This file could not be imported"), std::string::npos);
    EXPECT_NE(message.find("both"), std::string::npos);

    EXPECT_TRUE(rig.send_file(FILTER_LIST_DIALOG::IMPORT_CHOSEN, "missing"));
    EXPECT_NE(rig.take_message().find("missing"), std::string::npos);
    EXPECT_EQ(rig.names().size(), 4u);
}
