// The playing-style page shared by clubs and nations: typed style values
// refused outside a signed byte, the club's team form held to 0 to 20, the
// group of the team form only for a club, formations stored by code, and
// the media sources covering the record as links.
#include "database/code/records/world/media_source.h"
#include "database/editor/panels/clubs/team_container_attributes_panel.h"
#include "database/editor/tests/record_operation_test_support.h"
#include "ui/controls/edit_box.h"
#include "ui/controls/menu_item.h"
#include "ui/controls/popup_button.h"

#include "database/editor/panels/tests/widget_rig.h"

#include <gtest/gtest.h>

#include <string>

using namespace record_operation_tests;

namespace {

constexpr PROPERTY_CODE SELECTION = four_char_code("slct");

// The page with a widget of the class it needs under every id, over the
// record operations' world: the clubs 41 and 42 of the nation 765.
struct PLAYING_STYLE_RIG : WIDGET_RIG {
    PLAYING_STYLE_RIG()
    {
        clubs.world.editor.set_loaded(true);
        page = &panel;
        add_each<EDIT_BOX>({ "attk", "dept", "dire", "flam", "flex", "frro", "mark", "offs", "pres", "siba", "temp",
            "play", "widt", "tefo" });
        add_each<POPUP_BUTTON>({ "prfo", "sprf", "defo", "atfo" });
        add_each<CONTAINER>({ "tfoc", "medi" });
        EVENT init(four_char_code("init"), 0);
        panel.handle_message(init.get_id(), init);
    }
    void show(DATABASE_RECORD* record) { panel.set_record(TYPED_VALUE(static_cast<const void*>(record))); }
    DATABASE_EDITOR& editor() { return clubs.world.editor; }
    int32_t steps() { return editor().get_history()->get_step_count(); }
    bool tefo_group_shown() { return !child("tfoc")->get_property_value(four_char_code("hidn")).as_bool(); }
    int32_t selection_of(const char* id) { return child(id)->get_property_value(SELECTION).as_long(); }
    void add_media_source(int32_t unique_id, uint8_t scope, int32_t area)
    {
        auto* source = clubs.world.add_record<MEDIA_SOURCE>(RECORD_TYPE_MEDIA_SOURCE, unique_id);
        source->set_scope(scope);
        source->set_area(area);
        source->set_short_name(STRING("Source ") += STRING(unique_id));
    }
    std::string media_texts()
    {
        auto* links = dynamic_cast<CONTAINER*>(child("medi"));
        std::string texts;
        for (int32_t i = 0; i < links->child_count(); ++i)
            texts += plain_text(links->child_at(i)->get_property_value(four_char_code("text")).as_string()) + "|";
        return texts;
    }

    CLUB_WORLD clubs;
    TEAM_CONTAINER_ATTRIBUTES_PANEL panel;
};

} // namespace

TEST(TEAM_CONTAINER_ATTRIBUTES_PANEL, typed_numbers_are_stored_refused_or_held_to_their_range)
{
    const struct {
        const char* id;
        const char* typed;
        int32_t stored;
        const char* shown;
        int32_t new_steps;
    } cases[] = {
        { "attk", "14", 14, "14", 1 },
        { "attk", "-3", -3, "-3", 1 },      // a style value is a plain signed byte
        { "attk", "300", 9, "9", 0 },       // too big for the byte: refused, not wrapped to 44
        { "attk", "-129", 9, "9", 0 },
        { "widt", "abc", 9, "9", 0 },       // no number at all
        { "widt", "", 9, "9", 0 },
        { "widt", "9", 9, "9", 0 },         // the same value again records nothing
        { "tefo", "25", 20, "20", 1 },      // the team form takes the whole number, held to 0 to 20
        { "tefo", "-3", 0, "0", 1 },
        { "tefo", "300", 20, "20", 1 },
        { "tefo", "7", 7, "7", 1 },
        { "tefo", "x7", 10, "10", 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " <- '" + c.typed + "'");
        PLAYING_STYLE_RIG rig;
        CLUB* club = rig.clubs.home;
        club->attacking = 9;
        club->width = 9;
        ASSERT_EQ(club->tefo_rating, 10);
        rig.show(club);
        rig.type(c.id, c.typed);
        const int32_t stored = std::string(c.id) == "tefo" ? int8_t(club->tefo_rating)
            : std::string(c.id) == "attk"                  ? int8_t(club->attacking)
                                                           : int8_t(club->width);
        EXPECT_EQ(stored, c.stored);
        EXPECT_EQ(rig.text_of(c.id), c.shown);
        EXPECT_EQ(rig.steps(), c.new_steps);
        EXPECT_EQ(rig.editor().is_modified(), c.new_steps > 0);
    }
}

TEST(TEAM_CONTAINER_ATTRIBUTES_PANEL, every_style_value_reaches_its_own_byte_and_one_undo_restores_it)
{
    PLAYING_STYLE_RIG rig;
    CLUB* club = rig.clubs.home;
    rig.show(club);
    const struct {
        const char* id;
        uint8_t TEAM_CONTAINER::*value;
    } fields[] = {
        { "attk", &TEAM_CONTAINER::attacking }, { "dept", &TEAM_CONTAINER::depth },
        { "dire", &TEAM_CONTAINER::directness }, { "flam", &TEAM_CONTAINER::flamboyance },
        { "flex", &TEAM_CONTAINER::flexibility }, { "frro", &TEAM_CONTAINER::free_roles },
        { "mark", &TEAM_CONTAINER::marking }, { "offs", &TEAM_CONTAINER::offside_trap },
        { "pres", &TEAM_CONTAINER::pressing }, { "siba", &TEAM_CONTAINER::sitting_back },
        { "temp", &TEAM_CONTAINER::tempo }, { "play", &TEAM_CONTAINER::play }, { "widt", &TEAM_CONTAINER::width },
    };
    for (size_t i = 0; i < std::size(fields); ++i)
        rig.type(fields[i].id, std::to_string(i + 1).c_str());
    for (size_t i = 0; i < std::size(fields); ++i)
        EXPECT_EQ(club->*fields[i].value, i + 1) << fields[i].id;
    EXPECT_EQ(rig.steps(), int32_t(std::size(fields)));

    ASSERT_TRUE(rig.editor().undo());
    EXPECT_EQ(club->width, 0);
    EXPECT_EQ(club->play, 12);
    // Undo reaches the page through set_record: the box shows the record.
    rig.show(club);
    EXPECT_EQ(rig.text_of("widt"), "0");
}

TEST(TEAM_CONTAINER_ATTRIBUTES_PANEL, the_team_form_is_a_clubs_only)
{
    PLAYING_STYLE_RIG rig;
    rig.show(rig.clubs.home);
    EXPECT_TRUE(rig.tefo_group_shown());
    EXPECT_EQ(rig.text_of("tefo"), "10");

    NATION* nation = rig.clubs.nation;
    nation->attacking = 5;
    rig.show(nation);
    EXPECT_FALSE(rig.tefo_group_shown());
    EXPECT_EQ(rig.text_of("attk"), "5");
    EXPECT_EQ(rig.text_of("tefo"), "10") << "a nation's box keeps what it shows";
    rig.type("tefo", "3");
    EXPECT_EQ(rig.steps(), 0);
    EXPECT_FALSE(rig.editor().is_modified());
    rig.type("attk", "6");
    EXPECT_EQ(nation->attacking, 6);

    rig.show(nullptr);
    EXPECT_FALSE(rig.tefo_group_shown());
    rig.type("attk", "7");
    EXPECT_EQ(nation->attacking, 6) << "no record, no change";
}

TEST(TEAM_CONTAINER_ATTRIBUTES_PANEL, formations_are_offered_by_name_and_stored_by_code)
{
    PLAYING_STYLE_RIG rig;
    CLUB* club = rig.clubs.home;
    club->preferred_formation = 3;
    club->attacking_formation = 25;
    rig.show(club);
    EXPECT_EQ(rig.selection_of("prfo"), 3);
    EXPECT_EQ(rig.selection_of("atfo"), 25);
    MENU_ITEM_SOURCE* items = dynamic_cast<POPUP_BUTTON*>(rig.child("sprf"))->get_items();
    ASSERT_EQ(items->item_count(), 26);
    // Ordered by name: the numbered formations before "Not Set".
    EXPECT_EQ(plain_text(items->get_item(items->item_count() - 1)->get_text()), "Not Set");

    rig.tell("prfo", TYPED_VALUE(int32_t(0)), SELECTION);
    EXPECT_EQ(club->preferred_formation, 0) << "\"Not Set\" stores 0";
    rig.tell("defo", TYPED_VALUE(int32_t(24)), SELECTION);
    EXPECT_EQ(club->defensive_formation, 24);
    EXPECT_EQ(rig.steps(), 2);
    rig.tell("sprf", TYPED_VALUE(int32_t(26)), SELECTION);
    EXPECT_EQ(club->second_preferred_formation, 0) << "a code no pop-up offers";
    EXPECT_EQ(rig.steps(), 2);
}

TEST(TEAM_CONTAINER_ATTRIBUTES_PANEL, the_media_sources_covering_the_record_are_links_between_commas_or_none)
{
    PLAYING_STYLE_RIG rig;
    const int32_t club_id = rig.clubs.home->get_unique_id();
    const int32_t nation_id = rig.clubs.nation->get_unique_id();
    rig.add_media_source(1, 1, club_id);
    rig.add_media_source(2, 4, club_id);   // a nation's kind with the club's id
    rig.add_media_source(3, 1, club_id);
    rig.add_media_source(4, 1, 42);        // the other club
    rig.add_media_source(5, 1, club_id);
    rig.add_media_source(6, 4, nation_id);
    rig.add_media_source(7, 1, nation_id); // a club's kind with the nation's id
    rig.show(rig.clubs.home);
    EXPECT_EQ(rig.media_texts(), "Source 1|,  |Source 3|,  |Source 5|");
    rig.show(rig.clubs.nation);
    EXPECT_EQ(rig.media_texts(), "Source 6|");
    // A record no source covers says so, greyed as an unset link is.
    rig.show(rig.clubs.add_club(43));
    EXPECT_EQ(rig.media_texts(), "None|");
    EXPECT_FALSE(dynamic_cast<CONTAINER*>(rig.child("medi"))->child_at(0)->is_enabled());
}
