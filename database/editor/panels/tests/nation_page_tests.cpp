// The nation record panel and the nation detail page: no creation or
// deletion offered, the page kept for an unknown id, the three-letter
// name in capitals, the continent that stays once ticked, the manager
// taken off the staff, and a holder's names kept after unlinking him.
#include "database/code/records/people/actual_non_player.h"
#include "database/code/records/world/continent.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/people/person_names.h"
#include "database/code/rules/transfer_info.h"
#include "database/editor/panel_framework/data_item_panel.h"
#include "database/editor/panels/nations/nation_detail_panel.h"
#include "database/editor/panels/nations/nation_panel.h"
#include "database/editor/setters/person_field_setter_list.h"
#include "database/editor/setters/person_move_setter_list.h"
#include "database/editor/tests/record_operation_test_support.h"
#include "database/editor/widgets/editor_titled_boxes.h"
#include "ui/controls/basic_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/edit_box.h"
#include "ui/controls/popup_button.h"

#include "database/editor/panels/tests/detail_page_rig.h"

#include <gtest/gtest.h>

#include <string>

using namespace record_operation_tests;

namespace {

// The detail page inside a nation panel, with a widget of the class the
// page needs under every id it uses; the nation of the record operations'
// world, with a national team.
struct NATION_RIG : CLUB_WORLD_DETAIL_PAGE_RIG<NATION_PANEL, NATION_DETAIL_PANEL> {
    // The widgets are added before any nation is selected, because showing a record fills them
    // through their ids. Ids are four characters long, so a shorter one such as "tla " is padded
    // with a blank.
    NATION_RIG()
    {
        add_each<EDIT_BOX>({ "name", "shnm", "tla ", "natn", "rept", "mafn", "masn", "maap", "mgfn", "mgsn", "mggo" });
        add_each<BASIC_BUTTON>({ "nmbt", "snbt", "tnbt", "nabt" });
        add_each<CHECK_BOX>({ "cntv", "ctyv", "stdv", "mngv", "mapv", "mgov", "cnob", "ctob", "stob", "mnob", "maob",
            "moob" });
        add_each<CLICKABLE_LABEL>({ "cont", "city", "stad", "mngr", "mapp", "mgop" });
        add(new POPUP_BUTTON, "regn");
        add(new DATA_ITEM_PANEL, "dtip");
        nation = clubs.nation;
        nation->name = STRING("Freedonia");
        nation->short_name = STRING("Freedonia");
        // An EXPECT is used since the fatal ASSERT macros return from the function and cannot be
        // used in a constructor.
        EXPECT_TRUE(nation->add_team(0, 0));
    }
    // A failed ASSERT in here leaves only this method; the test that called it runs on.
    void show() { ASSERT_TRUE(panel.select_record(nation->get_table_index())); }

    // Points at the nation of the rig's own world, so it is good only as long as the rig lives.
    NATION* nation;
};

} // namespace

TEST(NATION_PANEL, offers_no_creation_or_deletion_and_refuses_places_outside_the_table)
{
    EDITOR_WORLD empty;
    empty.editor.set_loaded(true);
    NATION_PANEL bare;
    // With no records at all even place 0 is outside the table.
    EXPECT_FALSE(bare.select_record(0)) << "an empty table";

    NATION_RIG rig;
    expect_no_creation_or_deletion(rig.panel);
    EXPECT_FALSE(rig.panel.can_add_team());
    EXPECT_FALSE(rig.panel.can_delete_team());
    EXPECT_TRUE(rig.panel.has_several_pages());
    expect_no_current_record_name(rig.panel);
    // The rig's table holds one nation, at place 0, so 1 is the first place past the end and -1
    // the last one before the start.
    expect_places_refused(rig.panel, { -1, 1, 50 });
    rig.show();
    EXPECT_EQ(rig.page->get_nation(), rig.nation);
    EXPECT_EQ(plain_text(rig.heading->get_property_value(four_char_code("titl")).as_string()), ": Freedonia");
}

TEST(NATION_PANEL, an_unknown_page_id_keeps_the_page_shown)
{
    NATION_RIG rig;
    // No page is shown until one is asked for, which makes the change to the detail page below
    // visible.
    EXPECT_EQ(rig.panel.get_shown_page(), NATION_PANEL::NO_PAGE);
    rig.panel.set_property(NATION_PANEL::SHOWN_PAGE, TYPED_VALUE(NATION_PANEL::DETAIL_PAGE));
    EXPECT_EQ(rig.panel.get_shown_page(), NATION_PANEL::DETAIL_PAGE);
    rig.panel.set_property(NATION_PANEL::SHOWN_PAGE, TYPED_VALUE(four_char_code("zzzz")));
    // The unknown id is dropped, so reading the property gives the page in view. The nation
    // preferences page differs here: it hands back the unknown id.
    EXPECT_EQ(rig.panel.get_property_value(NATION_PANEL::SHOWN_PAGE).as_unsigned_long(), NATION_PANEL::DETAIL_PAGE);
    EXPECT_TRUE(rig.page->is_visible());
}

TEST(NATION_DETAIL_PANEL, stores_the_three_letter_name_in_capitals_and_refuses_a_reputation_past_its_field)
{
    NATION_RIG rig;
    rig.nation->reputation = 8000;
    rig.show();
    rig.type("tla ", "fre");
    EXPECT_EQ(plain_text(rig.nation->three_letter_name), "FRE");
    // The box is rewritten as well as the record; the user sees "FRE" at once after typing "fre".
    EXPECT_EQ(rig.text_of("tla "), "FRE");
    // 70000 does not fit sixteen bits, even unsigned ones, which end at 65535.
    rig.type("rept", "70000");
    EXPECT_EQ(rig.nation->reputation, 8000);
    EXPECT_EQ(rig.text_of("rept"), "8000");
    rig.type("rept", "9100");
    EXPECT_EQ(rig.nation->reputation, 9100);
}

TEST(NATION_DETAIL_PANEL, a_ticked_continent_stays_disabled_until_another_nation_is_shown)
{
    NATION_RIG rig;
    auto* continent = rig.clubs.world.add_record<CONTINENT>(RECORD_TYPE_CONTINENT, 3);
    NATION* other = rig.clubs.world.add_nation(766);
    // The second nation has its continent from the start, so showing it must disable the box
    // without any tick.
    other->set_continent(continent);
    rig.show();
    EXPECT_FALSE(rig.page->is_linked(NATION_DETAIL_PANEL::CONTINENT_GROUP));
    EXPECT_FALSE(rig.disabled("cntv"));
    // The tick alone disables the box and brings up the chooser's button; no continent is stored
    // until the pick below.
    rig.tell("cntv", TYPED_VALUE(true));
    EXPECT_TRUE(rig.disabled("cntv"));
    EXPECT_TRUE(rig.child("cnob")->is_visible());
    // The pick arrives as an event of its own that carries the continent's table index under
    // "slct".
    rig.tell("stcn", TYPED_VALUE(continent->get_table_index()), four_char_code("slct"));
    EXPECT_EQ(rig.nation->get_continent(), continent);
    EXPECT_TRUE(rig.disabled("cntv"));
    // Undo takes the continent away: the next nation shown sets the box
    // from its own record.
    ASSERT_TRUE(rig.clubs.editor().undo());
    ASSERT_TRUE(rig.panel.select_record(other->get_table_index()));
    EXPECT_TRUE(rig.disabled("cntv"));
    // Back on the first nation, which has no continent after the undo, the box can be ticked
    // again. Its state follows the record shown and nothing left over from the earlier tick.
    rig.show();
    EXPECT_FALSE(rig.disabled("cntv"));
}

TEST(NATION_DETAIL_PANEL, unticking_the_manager_takes_him_off_the_staff_and_a_holders_names_stay)
{
    NATION_RIG rig;
    auto* manager = rig.clubs.add_person<ACTUAL_NON_PLAYER>(1000, nullptr);
    TYPED_VALUE index(manager->get_table_index());
    // The manager is linked through the setter before the page is shown, so the page meets a link
    // that already exists.
    ASSERT_TRUE(set_nation_manager(rig.clubs.editor(), rig.nation, &index, true));
    ASSERT_EQ(rig.nation->get_manager(), manager);
    rig.show();
    EXPECT_TRUE(rig.page->is_linked(NATION_DETAIL_PANEL::MANAGER_GROUP));
    rig.tell("mngv", TYPED_VALUE(false));
    EXPECT_EQ(rig.nation->get_manager(), nullptr);
    EXPECT_EQ(rig.text_of("mngr"), "Not Set");

    TYPED_VALUE first(STRING("Ann")), second(STRING("Striker"));
    // The person is given known names before he is made a holder, so the texts left after
    // unlinking can be traced to him.
    ASSERT_TRUE(set_person_first_name(rig.clubs.editor(), manager, &first, true));
    ASSERT_TRUE(set_person_second_name(rig.clubs.editor(), manager, &second, true));
    rig.tell("mapv", TYPED_VALUE(true));
    // Linking a holder takes two events: the tick opens the choice and the pick, with the person's
    // table index, stores him.
    rig.tell("mapp", TYPED_VALUE(manager->get_table_index()), four_char_code("slct"));
    EXPECT_TRUE(rig.page->is_holder_linked(RECORD_HOLDERS::APPEARANCES));
    // While a person is linked his name cannot be typed over; the box opens again once he is
    // unlinked.
    EXPECT_TRUE(rig.disabled("mafn"));
    rig.tell("mapv", TYPED_VALUE(false));
    const STARTING_PLAYER_RECORD_INFO* records = rig.page->get_player_records();
    ASSERT_NE(records, nullptr);
    // -1 stands for no holder. The link is gone from the record, but the names remain as plain
    // text.
    EXPECT_EQ(records->appearances_holder_id, -1);
    EXPECT_EQ(rig.text_of("mafn"), "Ann");
    EXPECT_EQ(rig.text_of("masn"), "Striker");
    EXPECT_FALSE(rig.disabled("mafn"));
    EXPECT_EQ(rig.text_of("mapp"), "Not Set");
}
