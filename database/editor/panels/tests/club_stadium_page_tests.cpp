// The club stadium page: the club's ground made the old ground of its
// planned changes in one step, the rent box that follows the ground, the
// attendances and figures held to their ranges, and the planned expansion
// and move made whole and deleted, each in one undoable step.
#include "database/code/records/people/relationship.h"
#include "database/code/records/clubs/stadium.h"
#include "database/code/records/clubs/stadium_change.h"
#include "database/editor/panel_framework/data_item_panel.h"
#include "database/editor/panels/clubs/club_stadium_panel.h"
#include "database/editor/tests/record_operation_test_support.h"
#include "database/editor/widgets/record_link_labels.h"
#include "ui/controls/check_box.h"
#include "ui/controls/edit_box.h"
#include "ui/controls/popup_button.h"

#include "database/editor/panels/tests/widget_rig.h"
#include "database/editor/widget_property_codes.h"

#include <gtest/gtest.h>

#include <string>

using namespace record_operation_tests;

namespace {

constexpr PROPERTY_CODE SELECTION = four_char_code("slct");
constexpr PROPERTY_CODE VALUE = four_char_code("valu");

// The page with a widget of the class it needs under every id, over a club
// of the record operations' world and two stadiums.
struct CLUB_STADIUM_RIG : WIDGET_RIG {
    CLUB_STADIUM_RIG()
    {
        clubs.world.editor.set_loaded(true);
        page = &panel;
        add_each<EDIT_BOX>({ "avga", "mina", "maxa", "hfpc", "tfac", "yoac", "yose", "newc" });
        add_each<CHECK_BOX>({ "stmv", "resv", "easv", "nesv", "masv", "stob", "reob", "eaob", "nsob", "maob", "rent",
            "nwcv" });
        add_each<CLICKABLE_LABEL>({ "stad", "ress", "eals", "news", "mals", "exsd", "exed", "lead", "mvid" });
        add_each<CONTAINER>({ "ccgb", "nsgb" });
        add(new POPUP_BUTTON, "homd");
        chooser = add(new DATA_ITEM_PANEL, "dtip");
        EVENT init(four_char_code("init"), 0);
        panel.handle_message(init.get_id(), init);

        club = clubs.home;
        ground = clubs.world.add_record<STADIUM>(RECORD_TYPE_STADIUM, 60);
        ground->set_name(STRING("Mill Lane"));
        other = clubs.world.add_record<STADIUM>(RECORD_TYPE_STADIUM, 61);
        other->set_name(STRING("Quay Park"));
        CLUB_WORLD::first_team(club)->set_stadium(ground);
        ground->set_owner(club);
    }
    void show() { panel.set_record(TYPED_VALUE(static_cast<const void*>(club))); }
    DATABASE_EDITOR& editor() { return clubs.world.editor; }
    int32_t steps() { return editor().get_history()->get_step_count(); }
    bool value_of(const char* id) { return child(id)->get_property_value(VALUE).as_bool(); }

    CLUB_WORLD clubs;
    CLUB_STADIUM_PANEL panel;
    DATA_ITEM_PANEL* chooser;
    CLUB* club;
    STADIUM* ground;
    STADIUM* other;
};

} // namespace

TEST(CLUB_STADIUM_PANEL, a_planned_change_is_made_whole_in_one_step_and_deleted_by_unticking)
{
    CLUB_STADIUM_RIG rig;
    rig.show();
    EXPECT_FALSE(rig.value_of("nwcv"));
    EXPECT_TRUE(rig.disabled("ccgb"));
    EXPECT_EQ(rig.text_of("newc"), "");

    rig.tell("nwcv", TYPED_VALUE(true));
    STADIUM_CHANGE* expansion = rig.panel.get_expansion();
    ASSERT_NE(expansion, nullptr);
    EXPECT_EQ(expansion->get_change_type(), 2);
    EXPECT_EQ(expansion->get_new_capacity(), 0);
    EXPECT_EQ(expansion->get_team(), CLUB_WORLD::first_team(rig.club));
    EXPECT_EQ(expansion->get_old_stadium(), rig.ground);
    EXPECT_EQ(rig.steps(), 1) << "the change is stored whole";
    EXPECT_TRUE(rig.value_of("nwcv"));
    EXPECT_FALSE(rig.disabled("ccgb"));
    EXPECT_EQ(rig.text_of("newc"), "0");
    EXPECT_EQ(rig.text_of("exsd"), "Not Set");
    EXPECT_EQ(rig.text_of("exed"), "Not Set");
    EXPECT_FALSE(rig.disabled("exsd")) << "the date's button stays usable";

    // Undo and redo never leave a bare record: it goes and comes back whole.
    ASSERT_TRUE(rig.editor().undo());
    EXPECT_EQ(rig.panel.get_expansion(), nullptr);
    ASSERT_TRUE(rig.editor().redo());
    expansion = rig.panel.get_expansion();
    ASSERT_NE(expansion, nullptr);
    EXPECT_EQ(expansion->get_change_type(), 2);
    EXPECT_EQ(expansion->get_old_stadium(), rig.ground);

    // A move keeps its capacity unset, and offers its new stadium at once.
    rig.show();
    rig.tell("nesv", TYPED_VALUE(true));
    STADIUM_CHANGE* move = rig.panel.get_move();
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->get_change_type(), 1);
    EXPECT_EQ(move->get_new_capacity(), -1);
    EXPECT_TRUE(rig.child("nsob")->is_visible());
    EXPECT_FALSE(rig.child("maob")->is_visible());
    rig.tell("news", TYPED_VALUE(rig.other->get_table_index()), SELECTION);
    EXPECT_EQ(move->get_new_stadium(), rig.other);
    EXPECT_EQ(rig.text_of("news"), "Quay Park");

    rig.tell("nwcv", TYPED_VALUE(false));
    EXPECT_EQ(rig.panel.get_expansion(), nullptr);
    EXPECT_TRUE(rig.disabled("ccgb"));
    ASSERT_TRUE(rig.editor().undo());
    ASSERT_NE(rig.panel.get_expansion(), nullptr) << "one undo brings the deleted expansion back";
    EXPECT_EQ(rig.panel.get_expansion()->get_change_type(), 2);
}

TEST(CLUB_STADIUM_PANEL, the_clubs_ground_is_the_old_ground_of_its_plans_and_unticked_ends_the_rent)
{
    CLUB_STADIUM_RIG rig;
    rig.show();
    rig.tell("nwcv", TYPED_VALUE(true));
    rig.tell("nesv", TYPED_VALUE(true));
    EXPECT_EQ(rig.text_of("stad"), "Mill Lane");
    EXPECT_FALSE(rig.value_of("rent")) << "the club owns its ground";
    EXPECT_FALSE(rig.disabled("rent"));

    rig.tell("stst", TYPED_VALUE(rig.other->get_table_index()), SELECTION);
    EXPECT_EQ(rig.club->get_stadium(), rig.other);
    EXPECT_EQ(rig.panel.get_expansion()->get_old_stadium(), rig.other);
    EXPECT_EQ(rig.panel.get_move()->get_old_stadium(), rig.other);
    // One undo restores all three.
    ASSERT_TRUE(rig.editor().undo());
    EXPECT_EQ(rig.club->get_stadium(), rig.ground);
    EXPECT_EQ(rig.panel.get_expansion()->get_old_stadium(), rig.ground);
    EXPECT_EQ(rig.panel.get_move()->get_old_stadium(), rig.ground);

    rig.show();
    rig.tell("stmv", TYPED_VALUE(false));
    EXPECT_EQ(rig.club->get_stadium(), nullptr);
    EXPECT_EQ(rig.text_of("stad"), "Not Set");
    EXPECT_FALSE(rig.value_of("rent"));
    EXPECT_TRUE(rig.disabled("rent"));

    // The chooser of this page opens no record on a double click.
    rig.tell("stmv", TYPED_VALUE(true));
    rig.tell("stob", TYPED_VALUE(true));
    EXPECT_TRUE(rig.chooser->is_visible());
    const TYPED_VALUE double_click = rig.chooser->get_property_value(four_char_code("dcle"));
    if (double_click.type_id() == TYPED_VALUE::TYPE_PROPERTY_LIST) {
        EXPECT_NE(
            double_click.as_property_list().get(widget_property::ITEM_ID).as_unsigned_long(), four_char_code("hypr"));
        EXPECT_EQ(double_click.as_property_list().get(four_char_code("targ")).as_unsigned_long(), 0u);
    }
}

// Each attendance is held where a reading keeps it beside the other two
// (the new club's are 10000 each), and a rating to 1 to 20: a reading
// lifts the average to 250 and to the minimum, the minimum to 150, the
// maximum to 5000 and to the average and a quarter, and makes a rating
// outside its scale anew.
TEST(CLUB_STADIUM_PANEL, holds_attendances_and_figures_to_their_ranges_and_records_each_change)
{
    const TYPED_ENTRY cases[] = {
        { "maxa", "maxa", "600000", "500000", true },
        { "maxa", "maxa", "100", "12500", true },
        { "maxa", "maxa", "ten", "10000", false },
        { "avga", "avga", "600000", "10000", false },
        { "avga", "avga", "-5", "10000", false },
        { "mina", "mina", "2500", "2500", true },
        { "mina", "mina", "-5", "150", true },
        { "mina", "mina", "20000", "10000", false },
        { "hfpc", "hfpc", "150", "100", true },
        { "hfpc", "hfpc", "20", "20", false },
        { "tfac", "sttf", "12", "12", true },
        { "tfac", "sttf", "0", "1", true },
        { "yoac", "stya", "300", "20", true },
        { "yose", "stys", "-3", "1", true },
    };
    for (const TYPED_ENTRY& entry : cases) {
        CLUB_STADIUM_RIG rig;
        rig.show();
        check_typed_entry(rig, entry);
        EXPECT_EQ(rig.editor().is_modified(), entry.stored) << entry.box << " '" << entry.typed << "'";
    }
}

TEST(CLUB_STADIUM_PANEL, keeps_the_reserve_stadium_and_the_home_day_of_the_main_team)
{
    CLUB_STADIUM_RIG rig;
    rig.show();
    EXPECT_FALSE(rig.value_of("resv"));
    rig.tell("resv", TYPED_VALUE(true));
    rig.tell("ress", TYPED_VALUE(rig.other->get_table_index()), SELECTION);
    const RELATIONSHIP* entry = rig.club->find_relationship_by_type(23);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->get_target(), rig.other);
    EXPECT_EQ(rig.text_of("ress"), "Quay Park");
    rig.tell("resv", TYPED_VALUE(false));
    EXPECT_EQ(rig.club->find_relationship_by_type(23), nullptr);

    rig.tell("homd", TYPED_VALUE(int32_t(7)), SELECTION);
    EXPECT_EQ(CLUB_WORLD::first_team(rig.club)->homd, 7);
    EXPECT_EQ(rig.child("homd")->get_property_value(SELECTION).as_long(), 7);
}
