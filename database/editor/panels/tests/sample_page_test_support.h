#pragma once
// A record page as the skin lays it out, on the sample database, with the
// ways its tests talk to it:
//
//   SAMPLE_PAGE_TEST<PAGE>  the page made and initialised; a person shown,
//                           an event as a widget sends it, a text typed,
//                           what a child shows (through WIDGET_RIG), and the
//                           steps a user can undo (a group counts once)
#include "database/editor/database_edit_history.h"
#include "database/editor/panels/tests/skinned_page_test_support.h"
#include "database/editor/panels/tests/widget_rig.h"
#include "database/editor/tests/sample_database_test_support.h"
#include "tqos/properties/event.h"

#include <gtest/gtest.h>

#include <string>

// The first record of the table whose text under the option reads `text`;
// null (and a failure) for none.
inline DATABASE_RECORD* find_record_by_text(
    const DATABASE& database, int32_t record_type, const char* option, const std::string& text)
{
    const DATABASE_TABLE_BASE* table = database.get_table(record_type);
    for (int32_t i = 0; table && i < table->get_count(); ++i) {
        DATABASE_RECORD* record = table->get_record(i);
        STRING shown;
        if (record && (record->render(shown, option), plain_text(shown) == text))
            return record;
    }
    ADD_FAILURE() << "no record of type " << record_type << " reads " << text;
    return nullptr;
}

template <typename PAGE>
class SAMPLE_PAGE_TEST : public SAMPLE_DATABASE_TEST, public WIDGET_RIG {
protected:
    void SetUp() override
    {
        SAMPLE_DATABASE_TEST::SetUp();
        ASSERT_TRUE(load_sample());
        world.editor.set_loaded(true);
        page = rig.make<PAGE>();
        ASSERT_NE(page, nullptr);
        WIDGET_RIG::page = page;
        rig.root.send_init();
    }

    void show(DATABASE_RECORD* record) { page->set_record(TYPED_VALUE(static_cast<const void*>(record))); }
    // The record shown, then the page brought forward on its own ('shwx').
    void show_exclusively(DATABASE_RECORD* record)
    {
        show(record);
        EVENT shown(four_char_code("shwx"), 0);
        page->handle_message(shown.get_id(), shown);
    }
    void choose(const char* id, int32_t selection) { tell(id, TYPED_VALUE(selection), four_char_code("slct")); }
    bool flag_of(const char* id, const char* code = "valu") { return child(id)->get_property_value(code_of(code)).as_bool(); }
    int32_t steps() { return count_undo_steps(*world.editor.get_history()); }

    LAYOUT_RIG rig;
    PAGE* page = nullptr;
};
