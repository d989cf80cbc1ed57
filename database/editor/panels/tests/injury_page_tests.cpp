// The injury record panel and the injury detail page: creation and
// deletion never offered though both work, the pop-ups sorted by text or
// kept in their own order, the flags that touch one bit or store 1 and 2,
// the chance kept as a 32-bit real, typed numbers refused outside their
// fields, and the names in every language as one undoable edit.
#include "database/code/files/database_language.h"
#include "database/code/records/world/injury.h"
#include "database/code/records/world/language.h"
#include "database/editor/language_names.h"
#include "database/editor/panels/world/injury_detail_panel.h"
#include "database/editor/panels/world/injury_panel.h"
#include "database/editor/setters/injury_setter_list.h"
#include "database/editor/widgets/editor_titled_boxes.h"
#include "tqos/properties/typed_list.h"
#include "ui/controls/basic_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/edit_box.h"
#include "ui/controls/menu_item.h"
#include "ui/controls/popup_button.h"

#include "database/editor/panels/tests/detail_page_rig.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drives the injury page through its controls and checks what reaches the record, the title and
// the undo history. The rig adds the controls and sends 'init' before any injury exists, which
// fills the pop-ups, and then adds one injury with id 40. Selecting it loads the controls; typed
// text and told values travel back through the page to the record. Tests that write to the record
// directly must call show() afterwards, or the controls keep the older values.
struct INJURY_RIG : DETAIL_PAGE_RIG<INJURY_PANEL, INJURY_DETAIL_PANEL> {
    INJURY_RIG()
    {
        add_each<EDIT_BOX>({ "name", "sent", "chnc", "mind", "extd", "inat", "mapc", "gkpc", "dcpc" });
        add_each<BASIC_BUTTON>({ "nmbt", "snbt" });
        add_each<POPUP_BUTTON>({ "catg", "caus", "cmse", "sevr" });
        add_each<CHECK_BOX>({ "phys", "spec", "inje", "isol", "isco", "isrc", "oo28" });
        send_init();
        injury = world.add_record<INJURY>(RECORD_TYPE_INJURY, 40);
        injury->set_name(STRING("Hamstring strain"));
        // 1 is the yes value, so the box starts ticked the first time the record is shown.
        injury->set_oo28(1);
    }
    void show() { select(injury); }
    // The item ids in list order, matching texts_of place by place. The id must name a pop-up
    // button; one without items gives an empty list.
    std::vector<uint32_t> ids_of(const char* popup)
    {
        std::vector<uint32_t> ids;
        const MENU_ITEM_SOURCE* items = dynamic_cast<POPUP_BUTTON*>(child(popup))->get_items();
        for (int32_t i = 0; items && i < items->item_count(); ++i)
            ids.push_back(items->get_item(i)->get_item_id());
        return ids;
    }

    INJURY* injury;
};

// Equal neighbours pass, and so does a list of none or one. The comparison is by character code,
// so capitals sort before small letters.
bool is_sorted_by_text(const std::vector<std::string>& texts)
{
    for (size_t i = 1; i < texts.size(); ++i)
        if (texts[i - 1] > texts[i])
            return false;
    return true;
}

} // namespace

TEST(INJURY_PANEL, offers_neither_creation_nor_deletion_though_both_work_when_called)
{
    INJURY_RIG rig;
    rig.show();
    expect_no_creation_or_deletion(rig.panel);
    EXPECT_FALSE(rig.panel.has_several_pages());
    // Selecting by table index chooses nothing in the panel's list, so there is still no current
    // name to give.
    expect_no_current_record_name(rig.panel);

    const int32_t index = rig.panel.create_record();
    ASSERT_GE(index, 0);
    auto* made = dynamic_cast<INJURY*>(rig.world.database.get_table(RECORD_TYPE_INJURY)->get_record(index));
    ASSERT_NE(made, nullptr);
    // The new record has to be selected before its starting values can be read from the boxes.
    ASSERT_TRUE(rig.panel.select_record(index));
    EXPECT_EQ(rig.text_of("name"), "New Injury");
    EXPECT_EQ(rig.text_of("gkpc"), "-1");
    EXPECT_EQ(rig.text_of("dcpc"), "-1");
    EXPECT_EQ(rig.text_of("mind"), "1");
    // The value is an item id, not a place: 4 is "Minor", the third entry of the list.
    EXPECT_EQ(rig.child("sevr")->get_property_value(four_char_code("slct")).as_long(), 4);
    EXPECT_FALSE(rig.child("oo28")->get_property_value(four_char_code("valu")).as_bool()) << "2 is no";

    // With the created record the table holds places 0 and 1, so -1 and 2 lie just outside.
    for (const int32_t outside : { -1, 2 }) {
        SCOPED_TRACE(outside);
        EXPECT_FALSE(rig.panel.select_record(outside));
    }
}

TEST(INJURY_DETAIL_PANEL, sorts_category_and_cause_by_text_and_keeps_season_and_seriousness_in_order)
{
    INJURY_RIG rig;
    // Read without showing a record, because the pop-ups are filled by the rig's 'init' alone.
    const std::vector<std::string> categories = rig.texts_of("catg");
    ASSERT_EQ(categories.size(), 13u);
    EXPECT_TRUE(is_sorted_by_text(categories));
    EXPECT_EQ(categories.front(), "Arm injury");
    const std::vector<std::string> causes = rig.texts_of("caus");
    ASSERT_EQ(causes.size(), 10u);
    EXPECT_TRUE(is_sorted_by_text(causes));
    // Searched for because "Not Set" is sorted in with the rest: "Impact With Player" comes before
    // it.
    EXPECT_NE(std::find(causes.begin(), causes.end(), "Not Set"), causes.end());
    EXPECT_NE(std::find(causes.begin(), causes.end(), "Impact With Player"), causes.end()) << "comments removed";

    EXPECT_EQ(rig.texts_of("cmse"), (std::vector<std::string> { "Not Set", "Any", "Summer", "Winter" }));
    EXPECT_EQ(rig.ids_of("cmse"), (std::vector<uint32_t> { 0, 1, 2, 3 }));
    EXPECT_EQ(rig.texts_of("sevr"),
        (std::vector<std::string> { "Not Set", "Walking Wounded", "Minor", "Moderate", "Serious",
            "Potentially Career Threatening" }));
    // Apart from "Not Set", the codes run against the list: 5 is "Walking Wounded" and 1 the
    // gravest. Sorting by code would turn the order round.
    EXPECT_EQ(rig.ids_of("sevr"), (std::vector<uint32_t> { 0, 5, 4, 3, 2, 1 }));

    // A second 'init' fills the pop-ups afresh, not twice over.
    EVENT init(four_char_code("init"), 0);
    rig.page->handle_message(init.get_id(), init);
    EXPECT_EQ(rig.texts_of("caus").size(), 10u);

    rig.show();
    // A choice is told under 'slct' as the item's id, which is the code the record stores.
    rig.tell("caus", TYPED_VALUE(9), four_char_code("slct"));
    rig.tell("sevr", TYPED_VALUE(1), four_char_code("slct"));
    EXPECT_EQ(rig.injury->get_cause(), 9);
    EXPECT_EQ(rig.injury->get_severity(), 1);
    // Takes back the later edit only, returning the seriousness from 1 to 0.
    ASSERT_TRUE(rig.world.editor.undo());
    EXPECT_EQ(rig.injury->get_severity(), 0);
}

TEST(INJURY_DETAIL_PANEL, flag_boxes_change_one_bit_and_oo28_stores_1_or_2)
{
    INJURY_RIG rig;
    // Each row gives the whole flag byte before and after, so a neighbouring bit that changed
    // would show. Ticking "spec" takes 0x0D to 0x0F, bit 0x02 alone; "phys" is 0x01, "inje" 0x04
    // and "isol" 0x08.
    const struct {
        const char* box;
        uint8_t flags_before;
        bool ticked;
        uint8_t flags_after;
    } cases[] = {
        { "spec", 0x0D, true, 0x0F },
        { "spec", 0x0F, false, 0x0D },
        { "phys", 0x0E, true, 0x0F },
        { "isol", 0x08, false, 0x00 },
        { "inje", 0x00, true, 0x04 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + std::to_string(c.flags_before));
        rig.injury->set_injury_flags(c.flags_before);
        rig.show();
        // The box must start opposite to the value about to be told, otherwise the row would test
        // no change.
        EXPECT_EQ(rig.child(c.box)->get_property_value(four_char_code("valu")).as_bool(), !c.ticked);
        rig.tell(c.box, TYPED_VALUE(c.ticked));
        EXPECT_EQ(rig.injury->get_injury_flags(), c.flags_after);
        EXPECT_EQ(rig.child(c.box)->get_property_value(four_char_code("valu")).as_bool(), c.ticked);
    }

    rig.show();
    EXPECT_TRUE(rig.child("oo28")->get_property_value(four_char_code("valu")).as_bool());
    rig.tell("oo28", TYPED_VALUE(false));
    EXPECT_EQ(rig.injury->get_oo28(), 2) << "no is 2, not 0";
    rig.tell("oo28", TYPED_VALUE(true));
    EXPECT_EQ(rig.injury->get_oo28(), 1);
    // Written directly because the box itself stores just 1 or 2; this checks how another value is
    // shown.
    rig.injury->set_oo28(3);
    rig.show();
    EXPECT_FALSE(rig.child("oo28")->get_property_value(four_char_code("valu")).as_bool()) << "only 1 is yes";

    rig.tell("isco", TYPED_VALUE(true));
    rig.tell("isrc", TYPED_VALUE(true));
    EXPECT_EQ(rig.injury->get_isco_flag(), 1);
    EXPECT_EQ(rig.injury->get_isrc_flag(), 1);
}

TEST(INJURY_DETAIL_PANEL, keeps_the_chance_as_a_32_bit_real_and_refuses_numbers_that_do_not_fit)
{
    INJURY_RIG rig;
    rig.injury->set_minimum_days(10);
    rig.show();
    rig.type("chnc", "0.25");
    // 0.25 is exact as a 32-bit real, so plain equality holds.
    EXPECT_EQ(rig.injury->get_chance(), 0.25f);
    STRING shown("<%fraction#1>");
    shown.substitute_fraction(1, 0.25);
    EXPECT_EQ(rig.text_of("chnc"), plain_text(shown));

    // The last value tells whether the text is stored. "1e60" is beyond a 32-bit real, whose limit
    // is about 3.4e38. The days are signed 16-bit, -32768 to 32767, so 40000 and -32769 fail while
    // -300 passes. 128 is one past a signed byte, and 300 fits no byte at all. The whole text must
    // be a plain decimal number, which rules out "12 days", "0x10" and an empty box.
    const TYPED_TEXT cases[] = {
        { "chnc", "often", false },
        { "chnc", "1e60", false },
        { "mind", "40000", false },
        { "mind", "-32769", false },
        { "mind", "12 days", false },
        { "mind", "-300", true },
        { "extd", "32767", true },
        { "inat", "300", false },
        { "mapc", "128", false },
        { "gkpc", "", false },
        { "gkpc", "-1", true },
        { "dcpc", "127", true },
        { "inat", "0x10", false },
    };
    check_typed_texts(rig, cases);
    EXPECT_EQ(rig.injury->get_chance(), 0.25f);
    EXPECT_EQ(rig.injury->get_minimum_days(), -300);
    EXPECT_EQ(rig.injury->get_extra_days(), 32767);
    // The cast reads the byte as signed; as an unsigned byte, -1 would be 255.
    EXPECT_EQ(int8_t(rig.injury->get_gkpc_percentage()), -1);
    EXPECT_EQ(int8_t(rig.injury->get_dcpc_percentage()), 127);
    EXPECT_EQ(rig.injury->get_inat(), 0);
}

TEST(INJURY_DETAIL_PANEL, a_name_retitles_the_page_and_the_names_in_every_language_are_one_edit)
{
    INJURY_RIG rig;
    // Needed before the names are listed, as each language adds three values: flag, name, sentence
    // name. Two languages give 6, and the second one's start at place 3, so 3 is its flag and 5
    // its sentence name.
    ASSERT_TRUE(rig.world.add_languages({ 1, 2 }));
    rig.show();
    rig.type("name", "Torn hamstring");
    EXPECT_EQ(plain_text(rig.injury->get_name()), "Torn hamstring");
    EXPECT_EQ(rig.title(), ": Torn hamstring");
    rig.type("sent", "a torn hamstring");
    EXPECT_EQ(plain_text(rig.injury->get_sentence_name()), "a torn hamstring");
    EXPECT_EQ(rig.title(), ": Torn hamstring") << "the sentence name does not retitle";

    // The sentence name in the second language: a new entry, one step.
    ASSERT_TRUE(change_language_names(rig.world, &set_injury_language_names, *rig.injury,
        INJURY_LANGUAGE_NAMES, 2 * 3, { { 3, TYPED_VALUE(true) }, { 5, TYPED_VALUE("la blessure") } }));
    DATABASE_LANGUAGE* second = rig.world.database.get_language_at(1);
    // Entries are found by the injury's id, the 40 given in the rig, not by its place in the
    // table.
    auto* entry = dynamic_cast<INJURY_LANG*>(second->injury_names.find_entry_by_id(40));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(plain_text(entry->get_name(1)), "la blessure");
    // Place 4, the second language's plain name, was not changed, so it stays empty beside the new
    // sentence name.
    EXPECT_EQ(plain_text(entry->get_name(0)), "");
    ASSERT_TRUE(rig.world.editor.undo());
    // Undo removes the entry itself; one left behind with empty names would fail here.
    EXPECT_EQ(second->injury_names.find_entry_by_id(40), nullptr);
}
