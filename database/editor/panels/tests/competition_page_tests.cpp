// The competition record panel and detail page: places outside the table
// refused, the continent cleared in one step, the nation's colours shown
// and locked, the type pop-up built without touching the record, the
// media links between commas.
#include "database/code/records/competitions/comp.h"
#include "database/code/records/world/continent.h"
#include "database/code/records/world/media_source.h"
#include "database/code/records/clubs/nation.h"
#include "database/editor/panel_framework/data_item_panel.h"
#include "database/editor/panels/nations/competition_detail_panel.h"
#include "database/editor/panels/nations/competition_panel.h"
#include "database/editor/panels/tests/detail_page_rig.h"
#include "database/editor/widgets/editor_titled_boxes.h"
#include "ui/controls/basic_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/edit_box.h"
#include "ui/controls/label.h"
#include "ui/controls/popup_button.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The detail page inside a competition panel, with a widget of the class
// the page needs under every id, over one competition.
struct COMPETITION_RIG : DETAIL_PAGE_RIG<COMPETITION_PANEL, COMPETITION_DETAIL_PANEL> {
    COMPETITION_RIG() : DETAIL_PAGE_RIG<COMPETITION_PANEL, COMPETITION_DETAIL_PANEL>(0)
    {
        // Ids are four characters long, so the shorter "tla " carries a trailing space; without it
        // the code would be a different one.
        add_each<EDIT_BOX>({ "name", "shnm", "tla ", "rept" });
        add_each<BASIC_BUTTON>({ "nmbt", "snbt", "tnbt" });
        add_each<CHECK_BOX>({ "cntv", "natv", "cnob", "ntob", "usqn" });
        add_each<CLICKABLE_LABEL>({ "cont", "natn" });
        // Both colour widgets are kept as members because the colour test reads their colour and
        // hint directly instead of looking them up by id.
        foreground = add(new COLOUR_PROBE, "fcol");
        background = add(new COLOUR_PROBE, "bcol");
        add(new POPUP_BUTTON, "type");
        add(new CONTAINER, "medi");
        add(new DATA_ITEM_PANEL, "dtip");
        // The unique id 900 matters beyond this constructor: the media test gives its sources the
        // area 900 to tie them to this competition.
        competition = world.add_record<COMP>(RECORD_TYPE_COMP, 900);
        competition->set_name(STRING("Premier League"), 0);
        competition->set_short_name(STRING("Premier"), 0);
        competition->reputation = 7000;
    }
    // Selects the competition in the panel. Tests that change the record directly call it
    // afterwards, and may call it again to have the page filled anew.
    void show() { select(competition); }

    COLOUR_PROBE* foreground;
    COLOUR_PROBE* background;
    COMP* competition;
};

} // namespace

TEST(COMPETITION_PANEL, refuses_places_outside_the_table_and_offers_no_creation_or_deletion)
{
    COMPETITION_RIG rig;
    expect_no_creation_or_deletion(rig.panel);
    // The rig adds a single competition, at place 0, so -1 and 1 are the nearest places on either
    // side of it.
    expect_places_refused(rig.panel, { -1, 1 }, [&] { return rig.page->get_competition(); });
    // A valid selection after the refused ones shows that the panel still works and passes the
    // record on to the page.
    rig.show();
    EXPECT_EQ(rig.page->get_competition(), rig.competition);
    EXPECT_EQ(rig.text_of("name"), "Premier League");
}

TEST(COMPETITION_DETAIL_PANEL, unticking_the_continent_clears_it_in_one_step)
{
    COMPETITION_RIG rig;
    auto* continent = rig.world.add_record<CONTINENT>(RECORD_TYPE_CONTINENT, 3);
    // The continent is put on the record directly, not through the editor, so the only step to
    // undo later is the one made by unticking.
    rig.competition->set_continent(continent);
    rig.show();
    EXPECT_TRUE(rig.page->is_linked(COMPETITION_DETAIL_PANEL::CONTINENT_GROUP));
    // Sends the box's new value to the page as if the user had unticked it. The record loses its
    // continent, the link reads "Not Set" and is disabled, and the button beside it is hidden.
    rig.tell("cntv", TYPED_VALUE(false));
    EXPECT_EQ(rig.competition->get_continent(), nullptr);
    EXPECT_EQ(rig.text_of("cont"), "Not Set");
    EXPECT_TRUE(rig.disabled("cont"));
    EXPECT_FALSE(rig.child("cnob")->is_visible());
    // One undo brings the continent back and leaves nothing more to undo, which proves that the
    // clearing was recorded as a single step.
    ASSERT_TRUE(rig.world.editor.undo());
    EXPECT_EQ(rig.competition->get_continent(), continent);
    EXPECT_FALSE(rig.world.editor.can_undo());
}

TEST(COMPETITION_DETAIL_PANEL, shows_a_nations_colours_locked_with_the_nation_hints)
{
    COMPETITION_RIG rig;
    rig.show();
    // Without a nation the colour is open to change. Checking this first ties the lock further
    // down to the nation and not to the page's starting state.
    EXPECT_FALSE(rig.disabled("fcol"));
    EXPECT_EQ(plain_text(rig.foreground->get_property_value(four_char_code("hint")).as_string()),
        "Select to modify competition foreground colour.");

    NATION* nation = rig.world.add_nation(765);
    rig.competition->set_nation(nation);
    // The page is shown again because the nation was set on the record behind its back.
    rig.show();
    COLOUR first, second;
    // The expected colours come from the competition's own getters, so the test holds whatever
    // colours the nation has: the first belongs to the foreground, the second to the background.
    rig.competition->get_colour_first(first);
    rig.competition->get_colour_second(second);
    EXPECT_EQ(rig.foreground->colour.get_word(), first.get_word());
    EXPECT_EQ(rig.background->colour.get_word(), second.get_word());
    EXPECT_TRUE(rig.disabled("fcol"));
    EXPECT_TRUE(rig.disabled("bcol"));
    EXPECT_EQ(plain_text(rig.foreground->get_property_value(four_char_code("hint")).as_string()),
        "Nation foreground colour used.\nCan not modify colour.");
    EXPECT_EQ(plain_text(rig.background->get_property_value(four_char_code("hint")).as_string()),
        "Nation background colour used.\nCan not modify colour.");
}

TEST(COMPETITION_DETAIL_PANEL, names_the_types_for_the_competition_shown_without_changing_it)
{
    COMPETITION_RIG rig;
    // A type other than 0 is set before the page is shown, so that building the names by trying
    // each type on the record would be noticed if the old value were not there afterwards.
    rig.competition->type = 1;
    rig.show();
    auto* popup = dynamic_cast<POPUP_BUTTON*>(rig.child("type"));
    ASSERT_NE(popup, nullptr);
    // The count must stop the test when it is wrong, since the lines below fetch items by position
    // up to TYPE_COUNT.
    ASSERT_EQ(popup->get_items()->item_count(), COMPETITION_DETAIL_PANEL::TYPE_COUNT);
    EXPECT_EQ(rig.competition->type, 1);
    EXPECT_EQ(plain_text(popup->get_items()->get_item(0)->get_text()), "Original database name");
    EXPECT_EQ(plain_text(popup->get_items()->get_item(4)->get_text()), "Name on server only");
    for (int32_t type = 0; type < COMPETITION_DETAIL_PANEL::TYPE_COUNT; ++type) {
        SCOPED_TRACE(type);
        const std::string text = plain_text(popup->get_items()->get_item(type)->get_text());
        ASSERT_FALSE(text.empty());
        EXPECT_TRUE(text[0] >= 'A' && text[0] <= 'Z');
    }
    // Another competition gets its own names.
    COMP* other = rig.world.add_record<COMP>(RECORD_TYPE_COMP, 901);
    other->set_name(STRING("Southern Cup"), 0);
    // The panel selects by place in the table, not by unique id, so 901 itself can't be passed
    // here.
    ASSERT_TRUE(rig.panel.select_record(other->get_table_index()));
    // The pop-up fetched earlier is read again: its item 1 now has to differ from the name that
    // type 1 gives for the Premier League.
    EXPECT_NE(plain_text(popup->get_items()->get_item(1)->get_text()),
        plain_text(COMPETITION_DETAIL_PANEL::type_name(*rig.competition, 1)));

    // The edit goes to the competition now shown, whose reputation was never set in this test, so
    // it has to keep its starting value of 1.
    rig.type("rept", "70000");
    EXPECT_EQ(other->reputation, 1) << "a reputation past the field is refused";
}

TEST(COMPETITION_DETAIL_PANEL, lists_its_media_sources_between_commas)
{
    COMPETITION_RIG rig;
    for (const int32_t id : { 70, 71, 72 }) {
        auto* source = rig.world.add_record<MEDIA_SOURCE>(RECORD_TYPE_MEDIA_SOURCE, id);
        // All three sources share the area 900 and differ only in scope: 70 and 72 get 7, while 71
        // gets 6 and must be left out.
        source->set_scope(id == 71 ? 6 : 7);
        source->set_area(900);
    }
    rig.show();
    auto* media = dynamic_cast<CONTAINER*>(rig.child("medi"));
    ASSERT_NE(media, nullptr);
    // Two listed sources make three children: link, comma, link. The count is asserted first
    // because the children are then fetched by position.
    ASSERT_EQ(media->child_count(), 3);
    EXPECT_NE(dynamic_cast<CLICKABLE_LABEL*>(media->child_at(0)), nullptr);
    EXPECT_EQ(plain_text(media->child_at(1)->get_property_value(four_char_code("text")).as_string()), ",  ");
    EXPECT_NE(dynamic_cast<CLICKABLE_LABEL*>(media->child_at(2)), nullptr);
    // Shown again, the list is made anew, not added to.
    rig.show();
    EXPECT_EQ(media->child_count(), 3);
}
