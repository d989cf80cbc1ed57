// The language record panel and the language detail page: nothing offered
// to create or delete, a deletion that empties a nation's language in one
// undo step, a name that is shown but never retitles, the 8-bit figures
// refused past their field, and the nation group.
#include "database/code/records/world/language.h"
#include "database/code/records/clubs/nation.h"
#include "database/editor/panel_framework/data_item_panel.h"
#include "database/editor/panels/world/language_detail_panel.h"
#include "database/editor/panels/world/language_panel.h"
#include "database/editor/setters/currency_language_setter_list.h"
#include "database/editor/widgets/editor_titled_boxes.h"
#include "ui/controls/basic_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/edit_box.h"

#include "database/editor/panels/tests/detail_page_rig.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds the language panel and its detail page with the controls they look for, one nation and
// one selected language, and drives them by typed texts and control messages. The tests then
// compare three things: the record, what the page shows, and the undo history. A test calls show()
// to select the language before it uses the page, and may change the records or link a nation
// first so that the page opens on that state.
struct LANGUAGE_RIG : DETAIL_PAGE_RIG<LANGUAGE_PANEL, LANGUAGE_DETAIL_PANEL> {
    LANGUAGE_RIG()
    {
        add_each<EDIT_BOX>({ "name", "infl", "diff" });
        add_each<CHECK_BOX>({ "ntvl", "ntob" });
        add(new CLICKABLE_LABEL, "nati");
        add(new DATA_ITEM_PANEL, "dtip");
        nation = world.add_nation(765);
        language = world.add_record<LANGUAGE>(RECORD_TYPE_LANGUAGE, 5000);
        language->set_name(STRING("Avalonian"));
    }
    void show() { select(language); }

    NATION* nation;
    LANGUAGE* language;
};

} // namespace

TEST(LANGUAGE_PANEL, offers_nothing_and_a_deletion_empties_a_nations_language_in_one_step)
{
    LANGUAGE_RIG rig;
    LANGUAGE* first = rig.world.add_record<LANGUAGE>(RECORD_TYPE_LANGUAGE, 5001);
    // The nation gets two languages so that the deletion can be seen to clear the matching one,
    // here the second, and to leave the first in its place.
    rig.nation->add_language(first, 3);
    rig.nation->add_language(rig.language, 2);
    rig.show();
    expect_no_creation_or_deletion(rig.panel);
    EXPECT_FALSE(rig.panel.has_several_pages());
    // Deletes the selected language, hence the show() above. Removing the record and clearing the
    // nation's reference have to share a step, or the one undo below would not bring back both.
    ASSERT_TRUE(rig.panel.delete_current_record());
    EXPECT_EQ(rig.nation->get_second_language(), nullptr);
    EXPECT_EQ(rig.nation->get_first_language(), first);
    ASSERT_TRUE(rig.world.editor.undo());
    EXPECT_FALSE(rig.world.editor.can_undo()) << "one step";
    EXPECT_EQ(rig.nation->get_second_language(), rig.language);
}

TEST(LANGUAGE_DETAIL_PANEL, a_typed_name_is_dropped_and_the_stored_name_shown_again)
{
    LANGUAGE_RIG rig;
    rig.show();
    EXPECT_EQ(rig.text_of("name"), "Avalonian");
    EXPECT_EQ(rig.title(), ": Avalonian");
    rig.type("name", "Elvish");
    EXPECT_EQ(plain_text(rig.language->get_name()), "Avalonian");
    // The box falls back to the stored name, so the page does not go on showing a text that the
    // database never took.
    EXPECT_EQ(rig.text_of("name"), "Avalonian");
    EXPECT_EQ(rig.title(), ": Avalonian") << "the title names what the database holds";
    EXPECT_FALSE(rig.world.editor.is_modified());
}

TEST(LANGUAGE_DETAIL_PANEL, refuses_figures_that_do_not_fit_eight_bits)
{
    LANGUAGE_RIG rig;
    rig.show();
    // A signed 8-bit field runs from -128 to 127, so -129 and 128 are the first values past each
    // end and 127 is the last that fits. The last member tells whether the text is taken.
    const TYPED_TEXT cases[] = {
        { "infl", "300", false },
        { "infl", "-129", false },
        { "infl", "ten", false },
        { "infl", "-5", true },
        { "diff", "128", false },
        { "diff", "127", true },
    };
    check_typed_texts(rig, cases, TYPED_SHOWN::AS_TYPED);
    // The cast reads the low 8 bits as a signed number, so the check holds even if the getter
    // hands the byte back unsigned, as 251 for -5.
    EXPECT_EQ(int8_t(rig.language->get_influence()), -5);
    EXPECT_EQ(int8_t(rig.language->get_difficulty()), 127);
}

TEST(LANGUAGE_DETAIL_PANEL, unticking_the_nation_removes_it_in_one_step_and_ticking_waits_for_a_pick)
{
    LANGUAGE_RIG rig;
    // The setter takes the nation's index in its table, not its unique id 765; the pick at the end
    // of this test sends the same kind of number.
    TYPED_VALUE index(rig.nation->get_table_index());
    ASSERT_TRUE(set_language_nation(rig.world.editor, rig.language, &index, true));
    rig.show();
    EXPECT_TRUE(rig.page->is_linked(LANGUAGE_DETAIL_PANEL::NATION_GROUP));
    int32_t steps = rig.steps();
    rig.tell("ntvl", TYPED_VALUE(false));
    EXPECT_EQ(rig.steps(), steps + 1);
    EXPECT_EQ(rig.language->get_nation(), nullptr);
    EXPECT_EQ(rig.text_of("nati"), "Not Set");
    steps = rig.steps();
    // Ticking alone names no nation, so there is nothing to store and no step is added until the
    // pick below supplies one.
    rig.tell("ntvl", TYPED_VALUE(true));
    EXPECT_EQ(rig.steps(), steps);
    EXPECT_EQ(rig.language->get_nation(), nullptr);
    rig.tell("nati", TYPED_VALUE(rig.nation->get_table_index()), four_char_code("slct"));
    EXPECT_EQ(rig.language->get_nation(), rig.nation);
}
