// The stadium and sponsor record pages and the stadium detail page: what
// the pages may create and delete, the empty places of the table, the
// capacity that lowers the seating in one undo step, the pitch sizes held
// to the pitch, typed numbers refused past their field, the links with
// their chooser, and a stadium shown without being changed.
#include "database/code/data_item_list.h"
#include "database/code/files/database_language.h"
#include "database/code/records/world/language.h"
#include "database/code/records/clubs/sponsor.h"
#include "database/code/records/clubs/stadium.h"
#include "database/editor/panel_framework/data_item_panel.h"
#include "database/editor/panels/clubs/stadium_detail_panel.h"
#include "database/editor/panels/clubs/stadium_panels.h"
#include "database/editor/language_names.h"
#include "database/editor/record_creation.h"
#include "database/editor/setters/stadium_setter_list.h"
#include "database/editor/widgets/editor_titled_boxes.h"
#include "database/editor/widgets/record_link_labels.h"
#include "ui/controls/basic_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/edit_box.h"
#include "tqos/properties/typed_list.h"
#include "ui/controls/popup_button.h"

#include "database/editor/panels/tests/detail_page_rig.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

constexpr PROPERTY_CODE SELECTION = four_char_code("slct");
constexpr PROPERTY_CODE VALUE = four_char_code("valu");

// The detail page inside a stadium panel, with a widget of the class the
// page needs under every id it uses, over two stadiums, a city and a club.
struct STADIUM_RIG : DETAIL_PAGE_RIG<STADIUM_PANEL, STADIUM_DETAIL_PANEL> {
    STADIUM_RIG()
    {
        add_each<EDIT_BOX>({ "name", "capc", "scap", "ecap", "uscp", "dcay", "pwdt", "plth" });
        add(new BASIC_BUTTON, "nmbt");
        add_each<CHECK_BOX>({ "covd", "uslh", "notu", "soon", "ctyv", "ownv", "nbsv", "ctob", "clob", "nsob" });
        add_each<CLICKABLE_LABEL>({ "city", "ownr", "nbys" });
        add_each<POPUP_BUTTON>({ "type", "stat", "used", "uu21" });
        chooser = add(new DATA_ITEM_PANEL, "dtip");
        send_init();

        stadium = world.add_record<STADIUM>(RECORD_TYPE_STADIUM, 40);
        stadium->set_name(STRING("Mill Lane"));
        stadium->set_capacity(20000);
        stadium->set_seating_capacity(15000);
        stadium->set_pitch_type(2);
        stadium->set_state(3);
        other = world.add_record<STADIUM>(RECORD_TYPE_STADIUM, 41);
        other->set_name(STRING("Quay Park"));
        other->set_pitch_type(1);
        other->set_state(1);
        city = world.add_city(7);
        city->set_name(STRING("Harbourton"));
        club = world.add_club(9);
        club->short_name = STRING("Harbour");
        other->set_owner(club);
    }
    void show(STADIUM* shown) { select(shown); }
    int32_t selection(const char* id) { return child(id)->get_property_value(SELECTION).as_long(); }

    DATA_ITEM_PANEL* chooser;
    STADIUM* stadium;
    STADIUM* other;
    CITY* city;
    CLUB* club;
};

} // namespace

// [SECTION] The record pages

struct RECORD_PAGE_CASE {
    const char* name;
    EDITOR_PANEL* (*make)();
    int32_t record_type;
    const char* new_name;
    // Whether choosing an empty place disables the page's widgets.
    bool disables;
};

TEST(STADIUM_AND_SPONSOR_PANELS, create_name_and_delete_records_and_treat_empty_places_by_their_kind)
{
    const RECORD_PAGE_CASE cases[] = {
        { "stadiums", [] { return static_cast<EDITOR_PANEL*>(new STADIUM_PANEL); }, RECORD_TYPE_STADIUM,
            "New Stadium", true },
        { "sponsors", [] { return static_cast<EDITOR_PANEL*>(new SPONSOR_PANEL); }, RECORD_TYPE_SPONSOR, nullptr,
            false },
    };
    for (const RECORD_PAGE_CASE& c : cases) {
        SCOPED_TRACE(c.name);
        EDITOR_WORLD world;
        world.editor.set_loaded(true);
        std::unique_ptr<EDITOR_PANEL> panel(c.make());
        // A widget of a page inside, as the record page's layout holds them.
        auto* inner = new CONTAINER;
        panel->add_child(inner, false, -1);
        auto* box = new EDIT_BOX;
        box->set_id(four_char_code("boxx"));
        inner->add_child(box, false, -1);
        EXPECT_TRUE(panel->can_create_record());
        EXPECT_TRUE(panel->has_current_record());
        EXPECT_FALSE(panel->has_several_pages());
        EXPECT_FALSE(panel->can_add_team());
        EXPECT_FALSE(panel->can_delete_team());

        const int32_t first = panel->create_record();
        const int32_t second = panel->create_record();
        ASSERT_EQ(first, 0);
        ASSERT_EQ(second, 1) << "a new record goes at the end";
        const DATABASE_TABLE_BASE* table = world.database.get_table(c.record_type);
        STRING made;
        table->get_record(second)->render(made, "");
        if (c.new_name) {
            EXPECT_EQ(plain_text(made), c.new_name);
        }

        DATA_ITEM_LIST* list = panel->get_panel_data_item_list();
        ASSERT_NE(list, nullptr);
        list->set_current(-1);
        STRING name("kept");
        EXPECT_FALSE(panel->get_current_record_name(name)) << "no current record, no delete question";
        EXPECT_EQ(plain_text(name), "kept");
        EXPECT_FALSE(panel->can_delete_record());
        list->set_current(first);
        EXPECT_TRUE(panel->can_delete_record());
        ASSERT_TRUE(panel->get_current_record_name(name));
        EXPECT_EQ(plain_text(name), plain_text(made)) << "the question names the record";
        ASSERT_TRUE(panel->delete_current_record());
        EXPECT_EQ(table->get_record(first), nullptr);

        // The emptied place: the stadium page disables its widgets until a
        // record is chosen again; the sponsor page never touches them.
        EXPECT_FALSE(panel->select_record(first));
        EXPECT_EQ(box->get_property_value(four_char_code("disa")).as_bool(), c.disables);
        EXPECT_TRUE(panel->select_record(second));
        EXPECT_FALSE(box->get_property_value(four_char_code("disa")).as_bool());
        for (const int32_t outside : { -1, 2, 40 })
            EXPECT_FALSE(panel->select_record(outside)) << outside;
    }
}

// [SECTION] The stadium detail page

TEST(STADIUM_DETAIL_PANEL, a_capacity_below_the_seating_lowers_it_in_the_same_undo_step)
{
    STADIUM_RIG rig;
    rig.show(rig.stadium);
    EXPECT_EQ(rig.text_of("capc"), "20000");
    EXPECT_EQ(rig.text_of("scap"), "15000");
    EXPECT_EQ(plain_text(rig.child("scap")->get_property_value(four_char_code("hint")).as_string()), "0 - 20000");

    rig.type("capc", "12000");
    EXPECT_EQ(rig.stadium->get_capacity(), 12000);
    EXPECT_EQ(rig.stadium->get_seating_capacity(), 12000);
    EXPECT_EQ(rig.text_of("scap"), "12000");
    EXPECT_EQ(plain_text(rig.child("scap")->get_property_value(four_char_code("hint")).as_string()), "0 - 12000");
    EXPECT_TRUE(rig.world.editor.is_modified());

    ASSERT_TRUE(rig.world.editor.undo());
    EXPECT_EQ(rig.stadium->get_capacity(), 20000);
    EXPECT_EQ(rig.stadium->get_seating_capacity(), 15000) << "one undo restores both";

    // The seating may not pass the capacity: refused, the box shows the
    // stored value again.
    rig.show(rig.stadium);
    rig.type("scap", "25000");
    EXPECT_EQ(rig.stadium->get_seating_capacity(), 15000);
    EXPECT_EQ(rig.text_of("scap"), "15000");
    rig.type("scap", "18000");
    EXPECT_EQ(rig.stadium->get_seating_capacity(), 18000);
    ASSERT_TRUE(rig.world.editor.undo());
    EXPECT_EQ(rig.stadium->get_seating_capacity(), 15000);
    EXPECT_EQ(rig.stadium->get_capacity(), 20000);
}

// A load lifts a ground whose capacity and seats make less than 750 to a
// capacity of 750: the boxes refuse such a ground, so that what is shown
// is what the next load gives back.
TEST(STADIUM_DETAIL_PANEL, refuses_a_ground_a_load_would_enlarge)
{
    STADIUM_RIG rig;
    rig.show(rig.stadium);
    // Seats of 15000: the capacity may come down to 375, the seats with it.
    rig.type("capc", "374");
    EXPECT_EQ(rig.stadium->get_capacity(), 20000);
    EXPECT_EQ(rig.text_of("capc"), "20000");
    rig.type("capc", "375");
    EXPECT_EQ(rig.stadium->get_capacity(), 375);
    EXPECT_EQ(rig.stadium->get_seating_capacity(), 375);
    // Fewer seats would leave less than the least ground.
    rig.type("scap", "374");
    EXPECT_EQ(rig.stadium->get_seating_capacity(), 375);
    EXPECT_EQ(rig.text_of("scap"), "375");
    // Without seats the capacity alone makes the ground.
    ASSERT_TRUE(rig.world.editor.undo());
    rig.show(rig.stadium);
    rig.type("scap", "0");
    ASSERT_EQ(rig.stadium->get_seating_capacity(), 0);
    rig.type("capc", "749");
    EXPECT_EQ(rig.stadium->get_capacity(), 20000);
    rig.type("capc", "750");
    EXPECT_EQ(rig.stadium->get_capacity(), 750);
}

TEST(STADIUM_DETAIL_PANEL, holds_typed_numbers_to_their_fields_and_the_pitch_sizes)
{
    const struct {
        const char* box;
        const char* typed;
        int32_t stored;
        const char* shown;
        bool changes;
    } cases[] = {
        { "pwdt", "30", 45, "45", true },
        { "pwdt", "120", 100, "100", true },
        { "pwdt", "0", 0, "0", false },
        { "plth", "80", 90, "90", true },
        { "plth", "150", 130, "130", true },
        { "plth", "70000", 0, "0", false }, // past the field: refused
        { "dcay", "-1", -1, "-1", true },
        { "dcay", "300", 5, "5", false }, // past the field: refused, not cut to 44
        { "dcay", "abc", 5, "5", false },
        { "ecap", "5000", 5000, "5000", true },
        { "uscp", "", 0, "0", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed);
        STADIUM_RIG rig;
        rig.show(rig.stadium);
        rig.type(c.box, c.typed);
        const STADIUM& s = *rig.stadium;
        const int32_t stored = std::string(c.box) == "pwdt" ? int16_t(s.get_pitch_width())
            : std::string(c.box) == "plth"                  ? int16_t(s.get_pitch_length())
            : std::string(c.box) == "dcay"                  ? int8_t(s.get_decay())
            : std::string(c.box) == "ecap"                  ? s.get_expansion_capacity()
                                                            : s.get_used_capacity();
        EXPECT_EQ(stored, c.stored);
        EXPECT_EQ(rig.text_of(c.box), c.shown);
        EXPECT_EQ(rig.world.editor.is_modified(), c.changes);
        EXPECT_EQ(rig.steps(), c.changes ? 1 : 0);
    }
}

TEST(STADIUM_DETAIL_PANEL, shows_a_pitch_never_set_as_grass_and_good_without_changing_the_stadium)
{
    STADIUM_RIG rig;
    rig.stadium->set_pitch_type(0);
    rig.stadium->set_state(0);
    rig.show(rig.stadium);
    EXPECT_EQ(rig.selection("type"), 1);
    EXPECT_EQ(rig.selection("stat"), 2);
    EXPECT_EQ(rig.stadium->get_pitch_type(), 0);
    EXPECT_EQ(rig.stadium->get_state(), 0);
    EXPECT_FALSE(rig.world.editor.is_modified());
    EXPECT_EQ(rig.steps(), 0);

    // The pop-ups and flags store through their setters, one step each.
    rig.tell("stat", TYPED_VALUE(int32_t(5)), SELECTION);
    rig.tell("used", TYPED_VALUE(int32_t(3)), SELECTION);
    rig.tell("soon", TYPED_VALUE(true));
    EXPECT_EQ(rig.stadium->get_state(), 5);
    EXPECT_EQ(rig.stadium->get_international_use(), 3);
    EXPECT_EQ(rig.stadium->get_facility_flags(), STADIUM::FACILITY_SOON);
    EXPECT_EQ(rig.steps(), 3);
    EXPECT_TRUE(rig.child("soon")->get_property_value(VALUE).as_bool());

    // The texts of the values: empty beyond the lists.
    EXPECT_EQ(plain_text(STADIUM_DETAIL_PANEL::pitch_type_text(2)), "Synthetic");
    EXPECT_EQ(plain_text(STADIUM_DETAIL_PANEL::stadium_state_text(5)), "Very Poor");
    EXPECT_EQ(plain_text(STADIUM_DETAIL_PANEL::international_use_text(0)), "No Matches");
    for (const int32_t outside : { -1, 6, 0 })
        EXPECT_EQ(plain_text(STADIUM_DETAIL_PANEL::stadium_state_text(outside)), "") << outside;
    EXPECT_EQ(plain_text(STADIUM_DETAIL_PANEL::international_use_text(5)), "");
}

TEST(STADIUM_DETAIL_PANEL, unticking_the_city_clears_it_and_an_open_chooser_closes_for_the_next_stadium)
{
    STADIUM_RIG rig;
    rig.stadium->set_city(rig.city);
    rig.show(rig.stadium);
    EXPECT_EQ(rig.text_of("city"), "Harbourton");
    EXPECT_TRUE(rig.child("ctob")->is_visible());

    rig.tell("ctyv", TYPED_VALUE(false));
    EXPECT_EQ(rig.stadium->get_city(), nullptr);
    EXPECT_EQ(rig.text_of("city"), "Not Set");
    EXPECT_TRUE(rig.disabled("city"));
    EXPECT_FALSE(rig.child("ctob")->is_visible());
    EXPECT_EQ(rig.steps(), 1);
    ASSERT_TRUE(rig.world.editor.undo());
    EXPECT_EQ(rig.stadium->get_city(), rig.city);

    // Ticking only offers the chooser; a pick links.
    rig.show(rig.stadium);
    rig.tell("ownv", TYPED_VALUE(true));
    EXPECT_TRUE(rig.child("clob")->is_visible());
    EXPECT_EQ(rig.stadium->get_owner(), nullptr);
    rig.tell("clob", TYPED_VALUE(true));
    EXPECT_TRUE(rig.chooser->is_visible());
    // The owner chooser closes for the next stadium; opened again, its
    // current entry is that stadium's owner.
    rig.child("clob")->set_property(four_char_code("sltd"), TYPED_VALUE(true));
    rig.show(rig.other);
    EXPECT_FALSE(rig.chooser->is_visible());
    rig.tell("clob", TYPED_VALUE(true));
    ASSERT_TRUE(rig.chooser->is_visible());
    ASSERT_NE(rig.chooser->get_data_item_list(), nullptr);
    EXPECT_EQ(rig.chooser->get_data_item_list()->get_current(), rig.club->get_table_index());

    // Any stadium may be the neighbour, this one included.
    rig.tell("nbsv", TYPED_VALUE(true));
    rig.tell("stns", TYPED_VALUE(rig.other->get_table_index()), SELECTION);
    EXPECT_EQ(rig.other->get_nearby_stadium(), rig.other);
    EXPECT_EQ(rig.text_of("nbys"), "Quay Park");
    rig.tell("stns", TYPED_VALUE(int32_t(7)), SELECTION);
    EXPECT_EQ(rig.other->get_nearby_stadium(), nullptr) << "an index past the table links nothing";
}

TEST(STADIUM_DETAIL_PANEL, a_locked_name_disables_the_name_and_its_button)
{
    STADIUM_RIG rig;
    rig.show(rig.stadium);
    EXPECT_EQ(rig.text_of("name"), "Mill Lane");
    EXPECT_FALSE(rig.disabled("name"));
    rig.type("name", "Mill Road");
    EXPECT_EQ(plain_text(rig.stadium->get_name()), "Mill Road");
    EXPECT_EQ(plain_text(rig.heading->get_property_value(four_char_code("titl")).as_string()), ": Mill Road");

    rig.world.database.add_stadium_name_change_id(rig.stadium);
    rig.show(rig.stadium);
    EXPECT_TRUE(rig.disabled("name"));
    EXPECT_TRUE(rig.disabled("nmbt"));
    rig.show(rig.other);
    EXPECT_FALSE(rig.disabled("name"));
}

// A stadium's one name in every language: a reply makes, changes and
// empties entries as one undoable edit.
TEST(STADIUM_LANGUAGE_NAMES, a_reply_changes_and_makes_entries_in_one_step)
{
    EDITOR_WORLD world;
    ASSERT_TRUE(world.add_languages({ 1, 2, 3 }));
    STADIUM* stadium = world.add_record<STADIUM>(RECORD_TYPE_STADIUM, 40);
    stadium->set_name(STRING("Mill Lane"));
    DATABASE_LANGUAGE* german = world.database.get_language_at(1);
    DATABASE_LANGUAGE* french = world.database.get_language_at(2);
    german->stadium_names.add_entry_for_record(stadium);
    auto entry = [&](DATABASE_LANGUAGE* language) {
        return static_cast<NAME_LANGUAGE_ENTRY*>(language->stadium_names.find_entry_by_id(40));
    };
    entry(german)->set_name(0, STRING("Muehlweg"), 0);

    // Per language: the flag, then the one name.
    TYPED_LIST names;
    capture_language_names(world.database, *stadium, STADIUM_LANGUAGE_NAMES, names);
    ASSERT_EQ(names.get_count(), 6);
    EXPECT_EQ(plain_text(names.value_at(1).as_string()), "Mill Lane");
    EXPECT_EQ(plain_text(names.value_at(3).as_string()), "Muehlweg");
    EXPECT_FALSE(names.value_at(4).as_bool()) << "no French name yet";

    TYPED_LIST reply;
    for (const TYPED_VALUE& value : { TYPED_VALUE(true), TYPED_VALUE("Mill Road"), TYPED_VALUE(true), TYPED_VALUE(""),
             TYPED_VALUE(true), TYPED_VALUE("Chemin du Moulin") })
        reply.add_value(value);
    TYPED_VALUE value(reply);
    ASSERT_TRUE(set_stadium_language_names(world.editor, stadium, &value, true));
    EXPECT_EQ(plain_text(stadium->get_name()), "Mill Road");
    ASSERT_NE(entry(german), nullptr) << "an emptied name keeps its entry";
    EXPECT_EQ(plain_text(entry(german)->get_name(0)), "");
    ASSERT_NE(entry(french), nullptr);
    EXPECT_EQ(plain_text(entry(french)->get_name(0)), "Chemin du Moulin");

    ASSERT_TRUE(world.editor.undo());
    EXPECT_EQ(plain_text(stadium->get_name()), "Mill Lane");
    EXPECT_EQ(plain_text(entry(german)->get_name(0)), "Muehlweg");
    EXPECT_EQ(entry(french), nullptr);
}
