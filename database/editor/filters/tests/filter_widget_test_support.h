#pragma once
// What the filter widgets' tests stand on: the editor's screens on the
// default skin with the editor's classes registered (EDITOR_SCREEN_RIG), a
// few named clubs in the editor world, and ways to look at the cells of a
// filter table and at the dialogs on the modal layer.
#include "database/code/records/clubs/club.h"
#include "database/code/record_types.h"
#include "database/editor/screens/info_screen.h"
#include "database/editor/tests/editor_screen_test_support.h"
#include "database/editor/tests/event_notes_test_support.h"
#include "tqos/filters/compare_rule.h"
#include "tqos/properties/property_link.h"
#include "ui/controls/table.h"
#include "ui/dialogs/dialog.h"
#include "ui/filters/filter_table.h"
#include "ui/tests/skin_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

inline constexpr PROPERTY_CODE TEXT_CODE = four_char_code("text");
inline constexpr PROPERTY_CODE INDEX_CODE = four_char_code("indx");
inline constexpr PROPERTY_CODE SPAN_CODE = four_char_code("clsp");

// A rule whose value is typed into an edit box, with a number validator
// (up to 99), under the test's own kind tag and subject; it keeps every
// record.
class TYPED_NUMBER_RULE : public FILTER_COMPARE_RULE {
public:
    TYPED_NUMBER_RULE(uint32_t kind_tag, const char* subject, int32_t level) :
        FILTER_COMPARE_RULE(COMPARE_IS), kind_tag(kind_tag), subject(subject)
    {
        set_number(CODE_LEVEL, level);
        set_number(CODE_HIGHEST_OFFERED, 99);
    }
    uint32_t get_kind_tag() const override { return kind_tag; }
    bool matches(const FILTERABLE&, FILTER_CONTEXT&) const override { return true; }
    STRING get_subject_text() const override { return STRING(subject); }
    uint8_t get_comparison_mask() const override { return COMPARE_IS_OR_NOT; }
    uint8_t get_value_kind() const override { return VALUE_TYPED_TEXT; }

private:
    uint32_t kind_tag;
    const char* subject;
};

// The info screen of the editor on a 1024 x 768 window, nothing over it.
struct FILTER_RIG {
    FILTER_RIG() : editor_rig([] { return new INFO_SCREEN(INFO_SCREEN::START::FRESH); }, 1024, 768) { }
    void settle() { editor_rig.rig->settle(); }
    // A club whose short and long name are the text.
    CLUB* add_club(int32_t unique_id, const char* name)
    {
        CLUB* club = editor_rig.world.add_club(unique_id);
        club->set_names(STRING(name), STRING(name));
        return club;
    }
    WIDGET* top_dialog() const { return editor_rig.top_dialog(); }
    // Clicks the button of the dialog (or any widget) with the id.
    static void click(WIDGET* within, uint32_t id)
    {
        WIDGET* button = within ? within->find_descendant(id, false) : nullptr;
        ASSERT_NE(button, nullptr);
        EVENT event(four_char_code("clic"), 0);
        button->handle_event(event);
    }
    // The part of the window a widget covers.
    void expect_picture(const char* name, WIDGET* widget) { editor_rig.expect_widget_picture(name, widget); }

    EDITOR_SCREEN_RIG editor_rig;
};

// A filter table made from its class, laid out in 860 x 320 and told
// 'init', as a dialog holds it.
inline std::unique_ptr<FILTER_TABLE> make_filter_table(const PROPERTY_VALUE_LIST& properties = PROPERTY_VALUE_LIST())
{
    auto* table = dynamic_cast<FILTER_TABLE*>(create_widget_from_class(&FILTER_TABLE::class_info(), properties));
    if (!table)
        return nullptr;
    table->set_rectangle(RECTANGLE(0, 0, 860, 320));
    table->send_init();
    return std::unique_ptr<FILTER_TABLE>(table);
}

// The cell widget in the column with the id, or null.
inline WIDGET* cell(const TABLE& table, uint32_t column_id, int32_t row)
{
    const int32_t column = table.find_column_by_id(column_id, true);
    return column >= 0 ? table.get_cell_widget(column, row) : nullptr;
}

// The event a cell widget sends for the link code ('sele', 'clke', 'chev').
inline PROPERTY_VALUE_LIST cell_event(WIDGET* widget, PROPERTY_CODE link)
{
    if (!widget)
        return PROPERTY_VALUE_LIST();
    const TYPED_VALUE value = widget->get_property_value(link);
    return value.type_id() == TYPED_VALUE::TYPE_PROPERTY_LIST ? value.as_property_list() : PROPERTY_VALUE_LIST();
}

inline std::string text_of(WIDGET* widget)
{
    return widget ? plain_text(widget->get_property_value(TEXT_CODE).as_string()) : std::string("(none)");
}

// The name of a row's own look ("table/row", "table/stripe"), empty when
// it has none.
inline std::string row_look(const TABLE& table, int32_t row)
{
    const ROW_CELLS* cells = table.cells_of(table.to_absolute(row));
    return cells && cells->appearance ? plain_text(cells->appearance->get_name()) : std::string();
}
