// The media record panel and the media detail page: a new source made and
// deleted, the covered record chosen by scope (a chooser of the scope's
// records, the region pop-up, or nothing), a change of scope and the
// clearing of the covered record as one undo step, the pop-ups sorted by
// text, and the names, which the title and the lists follow as the source
// renders.
#include "database/code/records/world/city.h"
#include "database/code/records/clubs/club.h"
#include "database/code/files/database_language.h"
#include "database/code/records/world/language.h"
#include "database/code/records/world/media_source.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/world/region.h"
#include "database/editor/language_names.h"
#include "database/editor/panel_framework/data_item_panel.h"
#include "database/editor/panels/world/media_detail_panel.h"
#include "database/editor/panels/world/media_panel.h"
#include "database/editor/setters/media_source_setter_list.h"
#include "database/editor/widgets/editor_titled_boxes.h"
#include "tqos/properties/typed_list.h"
#include "ui/controls/basic_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/edit_box.h"
#include "ui/controls/label.h"
#include "ui/controls/menu_item.h"
#include "ui/controls/popup_button.h"

#include "database/code/data_item_list.h"
#include "database/editor/panels/tests/detail_page_rig.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Sets up the media panel and its detail page with a club, a nation, a city, many regions and one
// source, then plays the user's picks as messages. A source's covered record is a bare number
// whose meaning depends on the scope, so much of the testing is about keeping the two in step: a
// new scope clears the number, swaps the row on the page and changes what the chooser lists. Picks
// go in as positions or stored values, and the tests check the record, the page and the undo
// history after them.
struct MEDIA_RIG : DETAIL_PAGE_RIG<MEDIA_PANEL, MEDIA_DETAIL_PANEL> {
    MEDIA_RIG()
    {
        // Control names are four characters long, so a shorter one is filled up with a blank, as
        // in "url ", and has to be written that way wherever it is looked up.
        add_each<EDIT_BOX>({ "name", "shrt", "url " });
        add_each<BASIC_BUTTON>({ "nmbt", "snbt" });
        add_each<POPUP_BUTTON>({ "type", "perd", "scop", "rgna" });
        add_each<CHECK_BOX>({ "aerv", "laob" });
        add(new CLICKABLE_LABEL, "area");
        add(new LABEL, "albl");
        add(new CONTAINER, "notr");
        add(new CONTAINER, "rgno");
        add(new DATA_ITEM_PANEL, "dtip");
        club = world.add_club(10);
        club->set_names(STRING("Westhaven Rovers"), STRING("Rovers"));
        nation = world.add_nation(20);
        city = world.add_city(30);
        // Makes regions with the unique ids 401 to 530. That is more than a signed 8-bit number
        // can count, so a pop-up position kept in one would go wrong near the end of the list.
        for (int32_t id = 1; id <= 130; ++id)
            world.add_record<REGION>(RECORD_TYPE_REGION, 400 + id);
        source = world.add_record<MEDIA_SOURCE>(RECORD_TYPE_MEDIA_SOURCE, 50);
        source->set_name(STRING("Westhaven Evening Post"));
        source->set_short_name(STRING("Evening Post"));
        source->set_media_type(1);
        source->set_period(2);
        // Scope and area belong together: under scope 1 the area is the unique id of a club, here
        // the 10 given above.
        source->set_scope(1);
        source->set_area(10);
        // Sent last, when the controls and records are in place. The pop-ups can be read from here
        // on, even before a source is selected.
        send_init();
    }
    void show() { select(source); }
    DATA_ITEM_LIST* chooser_list() { return dynamic_cast<DATA_ITEM_PANEL*>(child("dtip"))->get_data_item_list(); }

    CLUB* club;
    NATION* nation;
    CITY* city;
    MEDIA_SOURCE* source;
};

} // namespace

TEST(MEDIA_PANEL, makes_a_new_source_that_is_listed_by_its_name_and_can_be_deleted_again)
{
    MEDIA_RIG rig;
    EXPECT_TRUE(rig.panel.can_create_record());
    EXPECT_FALSE(rig.panel.has_several_pages());
    const int32_t index = rig.panel.create_record();
    ASSERT_GE(index, 0);
    auto* made = dynamic_cast<MEDIA_SOURCE*>(rig.world.database.get_table(RECORD_TYPE_MEDIA_SOURCE)->get_record(index));
    ASSERT_NE(made, nullptr);
    // A new source starts out worldwide, scope 6, and so has no covered record, which is stored as
    // -1.
    EXPECT_EQ(made->get_media_type(), 1);
    EXPECT_EQ(made->get_period(), 4);
    EXPECT_EQ(made->get_scope(), 6);
    EXPECT_EQ(made->get_area(), -1);
    STRING listed;
    made->render(listed, "");
    EXPECT_EQ(plain_text(listed), "New Media Source");

    // The page's selection and the list's current row are set one after the other, as deleting and
    // naming work on the panel's current record.
    ASSERT_TRUE(rig.panel.select_record(index));
    rig.panel.get_panel_data_item_list()->set_current(index);
    STRING name;
    ASSERT_TRUE(rig.panel.can_delete_record());
    ASSERT_TRUE(rig.panel.get_current_record_name(name));
    EXPECT_EQ(plain_text(name), "New Media Source");
    EXPECT_TRUE(rig.hidden("notr")) << "a worldwide source covers nothing";
    EXPECT_TRUE(rig.hidden("rgno"));
    ASSERT_TRUE(rig.panel.delete_current_record());
    EXPECT_EQ(rig.world.database.get_table(RECORD_TYPE_MEDIA_SOURCE)->find_record_by_id(made->get_unique_id()), nullptr);
}

TEST(MEDIA_DETAIL_PANEL, a_new_scope_clears_the_covered_record_in_the_same_undo_step)
{
    MEDIA_RIG rig;
    rig.show();
    // The club is shown by the second of its two names, "Rovers", not by "Westhaven Rovers".
    EXPECT_EQ(rig.text_of("area"), "Rovers");
    EXPECT_EQ(rig.text_of("albl"), "Local Club");
    rig.child("laob")->set_property(four_char_code("sltd"), TYPED_VALUE(true));
    // Ticking this box opens the chooser, which takes its record type from the scope: clubs for
    // scope 1.
    rig.tell("laob", TYPED_VALUE(true));
    ASSERT_NE(rig.chooser_list(), nullptr);
    EXPECT_EQ(rig.chooser_list()->get_record_type(), RECORD_TYPE_CLUB);

    // The position is kept rather than the count, because undone steps stay available for redo
    // while the position moves back with each undo.
    const int32_t steps = rig.world.editor.get_history()->get_step_position();
    rig.tell("scop", TYPED_VALUE(4), four_char_code("slct"));
    EXPECT_EQ(rig.source->get_scope(), 4);
    // The old area has to go with the old scope: left at 10, the club's unique id would be read as
    // that of a nation.
    EXPECT_EQ(rig.source->get_area(), -1);
    EXPECT_EQ(rig.text_of("albl"), "Nation");
    EXPECT_EQ(rig.text_of("area"), "");
    ASSERT_NE(rig.chooser_list(), nullptr);
    EXPECT_EQ(rig.chooser_list()->get_record_type(), RECORD_TYPE_NATION) << "the open chooser lists nations";
    EXPECT_FALSE(rig.hidden("dtip"));

    // The chooser sends the index in the nation table, and the page turns it into the unique id 20
    // before storing it.
    rig.tell("sara", TYPED_VALUE(rig.nation->get_table_index()), four_char_code("slct"));
    EXPECT_EQ(rig.source->get_area(), 20);

    // The first undo takes back the pick of the nation, from 20 to -1. The second takes back the
    // scope and the clearing of the area at once, which brings the history to where it was before
    // the change.
    ASSERT_TRUE(rig.world.editor.undo());
    EXPECT_EQ(rig.source->get_area(), -1);
    ASSERT_TRUE(rig.world.editor.undo());
    EXPECT_EQ(rig.source->get_scope(), 1) << "scope and covered record come back together";
    EXPECT_EQ(rig.source->get_area(), 10);
    EXPECT_EQ(rig.world.editor.get_history()->get_step_position(), steps);
    ASSERT_TRUE(rig.world.editor.redo());
    EXPECT_EQ(rig.source->get_scope(), 4);
    EXPECT_EQ(rig.source->get_area(), -1);

    // The same scope again records nothing.
    rig.show();
    const int32_t before = rig.steps();
    rig.tell("scop", TYPED_VALUE(4), four_char_code("slct"));
    EXPECT_EQ(rig.steps(), before);
}

TEST(MEDIA_DETAIL_PANEL, shows_the_row_of_each_way_of_choosing_the_covered_record)
{
    MEDIA_RIG rig;
    rig.show();
    // Scopes 1, 2, 4, 5 and 7 show the row with the chooser, 3 the row with the region pop-up and
    // 6 neither. The first case picks the scope that the source already has, so the row must be
    // right without a change as well.
    const struct {
        int32_t scope;
        bool record_row_hidden;
        bool region_row_hidden;
        const char* caption;
    } cases[] = {
        { 1, false, true, "Local Club" },
        { 2, false, true, "Local City" },
        { 3, true, false, "" },
        { 4, false, true, "Nation" },
        { 5, false, true, "Continent" },
        { 6, true, true, "" },
        { 7, false, true, "Competition" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scope);
        rig.tell("scop", TYPED_VALUE(c.scope), four_char_code("slct"));
        EXPECT_EQ(rig.hidden("notr"), c.record_row_hidden);
        EXPECT_EQ(rig.hidden("rgno"), c.region_row_hidden);
        EXPECT_EQ(rig.text_of("albl"), c.caption);
    }

    // Regional: every region in the pop-up, past any 8-bit count; a pick
    // stores the region's unique id.
    rig.tell("scop", TYPED_VALUE(3), four_char_code("slct"));
    ASSERT_EQ(rig.texts_of("rgna").size(), 130u);
    // Positions count from 0, so 129 is the last of the 130 regions and its unique id is 400 + 130
    // = 530.
    rig.tell("rgna", TYPED_VALUE(129), four_char_code("slct"));
    EXPECT_EQ(rig.source->get_area(), 530);
    rig.show();
    // Selecting the source again goes the other way, from the stored id 530 back to position 129.
    EXPECT_EQ(rig.child("rgna")->get_property_value(four_char_code("slct")).as_long(), 129);

    // Worldwide: a pick in either stores nothing.
    rig.tell("scop", TYPED_VALUE(6), four_char_code("slct"));
    // Counted after the change of scope, which is a step of its own, so that the two picks below
    // are measured alone.
    const int32_t steps = rig.steps();
    rig.tell("rgna", TYPED_VALUE(3), four_char_code("slct"));
    rig.tell("sara", TYPED_VALUE(0), four_char_code("slct"));
    EXPECT_EQ(rig.steps(), steps);
    EXPECT_EQ(rig.source->get_area(), -1);

    // A city: picked in the chooser, stored by unique id.
    rig.tell("scop", TYPED_VALUE(2), four_char_code("slct"));
    rig.tell("aerv", TYPED_VALUE(true));
    rig.tell("sara", TYPED_VALUE(rig.city->get_table_index()), four_char_code("slct"));
    EXPECT_EQ(rig.source->get_area(), 30);
    // The area keeps the city picked before: a bad index neither clears it nor replaces it.
    rig.tell("sara", TYPED_VALUE(5), four_char_code("slct"));
    EXPECT_EQ(rig.source->get_area(), 30) << "an index outside the table stores nothing";
}

TEST(MEDIA_DETAIL_PANEL, unticking_the_covered_record_stores_minus_1_and_reads_not_set)
{
    MEDIA_RIG rig;
    rig.show();
    EXPECT_TRUE(rig.page->is_covering());
    EXPECT_TRUE(rig.child("aerv")->get_property_value(four_char_code("valu")).as_bool());
    rig.tell("aerv", TYPED_VALUE(false));
    EXPECT_EQ(rig.source->get_area(), -1);
    // Here the text reads "Not Set", while after a change of scope it is empty, although the area
    // is -1 in both cases.
    EXPECT_EQ(rig.text_of("area"), "Not Set");
    EXPECT_TRUE(rig.disabled("area"));
    EXPECT_TRUE(rig.hidden("laob"));
    ASSERT_TRUE(rig.world.editor.undo());
    EXPECT_EQ(rig.source->get_area(), 10);
    // The record is checked right after the undo; the page is read once the source has been
    // selected again.
    rig.show();
    EXPECT_EQ(rig.text_of("area"), "Rovers");
}

TEST(MEDIA_DETAIL_PANEL, lists_type_period_and_scope_by_text_and_stores_the_value_picked)
{
    MEDIA_RIG rig;
    // Read before a source is selected, so the texts do not depend on a record.
    for (const char* popup : { "type", "perd", "scop" }) {
        SCOPED_TRACE(popup);
        const std::vector<std::string> texts = rig.texts_of(popup);
        ASSERT_FALSE(texts.empty());
        EXPECT_TRUE(std::is_sorted(texts.begin(), texts.end()));
    }
    EXPECT_EQ(rig.texts_of("type").size(), 9u);
    EXPECT_EQ(rig.texts_of("perd").size(), 15u);
    EXPECT_EQ(rig.texts_of("scop").front(), "Club");
    rig.show();
    rig.tell("type", TYPED_VALUE(7), four_char_code("slct"));
    // The message carries the stored value and not the row: with 15 entries the rows run from 0 to
    // 14, so 15 could not be one. This matters because sorting by text moves the entries away from
    // the order of their values.
    rig.tell("perd", TYPED_VALUE(15), four_char_code("slct"));
    rig.type("url ", "www.post.example");
    EXPECT_EQ(rig.source->get_media_type(), 7);
    EXPECT_EQ(rig.source->get_period(), 15);
    EXPECT_EQ(plain_text(rig.source->get_url()), "www.post.example");
}

TEST(MEDIA_DETAIL_PANEL, each_name_box_edits_its_own_name_and_the_title_follows_the_short_name)
{
    MEDIA_RIG rig;
    // Unique id 1 lands at position 0 and 2 at position 1, the second language that the last part
    // of this test writes to.
    ASSERT_TRUE(rig.world.add_languages({ 1, 2 }));
    rig.show();
    EXPECT_EQ(rig.text_of("name"), "Westhaven Evening Post");
    EXPECT_EQ(rig.text_of("shrt"), "Evening Post");
    EXPECT_EQ(rig.title(), ": Evening Post");
    rig.type("name", "Westhaven Morning Post");
    EXPECT_EQ(plain_text(rig.source->get_name()), "Westhaven Morning Post");
    EXPECT_EQ(rig.text_of("name"), "Westhaven Morning Post");
    rig.type("shrt", "Morning Post");
    EXPECT_EQ(plain_text(rig.source->get_short_name()), "Morning Post");
    EXPECT_EQ(rig.title(), ": Morning Post");

    // The short name in the second language: its entry holds the short
    // name first.
    ASSERT_TRUE(change_language_names(rig.world, &set_media_source_language_names, *rig.source,
        MEDIA_SOURCE_LANGUAGE_NAMES, 2 * 3, { { 3, TYPED_VALUE(true) }, { 5, TYPED_VALUE("Morgenpost") } }));
    auto* entry = dynamic_cast<MEDIA_SOURCE_LANG*>(
        rig.world.database.get_language_at(1)->media_source_names.find_entry_by_id(50));
    ASSERT_NE(entry, nullptr);
    // The list has 3 values for each language, so 3 is the flag of the second one and 5 the last
    // of its two texts. That last text comes out as name 0 of the entry, and name 1 stays empty.
    // An award's entry is numbered the other way, with the full name at 0.
    EXPECT_EQ(plain_text(entry->get_name(0)), "Morgenpost");
    EXPECT_EQ(plain_text(entry->get_name(1)), "");
}
