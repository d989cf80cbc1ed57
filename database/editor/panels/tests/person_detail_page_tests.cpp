// The person detail page: the groups and flags by kind, the linked place
// and nation, typed numbers, the names and the title, the spoken
// languages, and the date dialog's reply.
#include "database/code/records/world/language.h"
#include "database/code/records/people/person_names.h"
#include "database/code/records/people/person_language_links.h"
#include "database/editor/panel_framework/data_item_panel.h"
#include "database/editor/panels/shared/date_field.h"
#include "database/editor/panels/people/person_detail_panel.h"
#include "database/editor/panels/people/person_panel.h"
#include "database/editor/panels/tests/page_test_support.h"
#include "database/editor/panels/tests/detail_page_rig.h"
#include "database/editor/record_deletion.h"
#include "database/editor/setters/person_field_setter_list.h"
#include "database/editor/tests/person_setter_test_support.h"
#include "database/editor/tests/record_operation_test_support.h"
#include "database/code/data_item_list.h"
#include "database/editor/widgets/editor_titled_boxes.h"
#include "tqos/properties/typed_list.h"
#include "ui/controls/basic_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/edit_box.h"
#include "ui/controls/label.h"
#include "ui/controls/menu_item.h"
#include "ui/controls/popup_button.h"
#include "ui/screens/screen.h"
#include "database/code/records/people/base_playing_data.h"

#include <gtest/gtest.h>

#include <string>

using record_operation_tests::CLUB_WORLD;

namespace {

// The detail page inside a person panel (which takes its title), with a
// widget of the class the page needs under every id it uses.
struct DETAIL_RIG : WIDGET_RIG {
    // The order matters: the page is mounted and all its widgets are added before 'init' is sent,
    // because that message makes the page fill its kind pop-up, which must exist by then.
    explicit DETAIL_RIG(EDITOR_WORLD& world) : world(world)
    {
        world.editor.set_loaded(true);
        page = new PERSON_DETAIL_PANEL;
        // The heading is kept because the person's name appears in the panel's title and not on
        // the page, so a test of the title has to read it there.
        heading = mount_detail_page(*this, panel, page, 0).heading;
        add_each<EDIT_BOX>({ "frst", "scnd", "comn", "inta", "intg", "uina", "uing", "sqnm" });
        add_each<CHECK_BOX>({ "fema", "pobv", "natv", "intr", "decn", "plob", "ntob" });
        // The code for the date of birth ends in a space: these codes are four characters long,
        // and the space belongs to the id wherever it is used.
        add_each<CLICKABLE_LABEL>({ "dob ", "plac", "natn", "club" });
        add_each<CONTAINER>({ "iapp", "igol", "uapp", "ugol", "squd", "clbg", "iret", "dena", "lang" });
        add(new POPUP_BUTTON, "type");
        list = add(new DATA_ITEM_PANEL, "dtip");
        send_init();
    }
    // The record travels as an untyped pointer. The cast matters for a null person too, which
    // still arrives as a pointer value.
    void show(PERSON* person) { page->set_record(TYPED_VALUE(static_cast<const void*>(person))); }
    // Reads the caption unless another property is named; the squad number test passes 'hint' to
    // read the hint of the same box.
    std::string text_of(const char* id, PROPERTY_CODE code = four_char_code("text"))
    {
        return plain_text(child(id)->get_property_value(code).as_string());
    }
    bool flag_of(const char* id, const char* code) { return child(id)->get_property_value(code_of(code)).as_bool(); }
    std::string hidden(std::initializer_list<const char*> ids) { return hidden_children(*page, ids); }

    // Only a reference, so the world must outlive the rig. The tests declare the world first and
    // the rig after it, which makes the rig go first at the end of the scope.
    EDITOR_WORLD& world;
    PERSON_PANEL panel;
    ID_TITLED_BOX* heading;
    PERSON_DETAIL_PANEL* page;
    DATA_ITEM_PANEL* list;
};

} // namespace

TEST(PERSON_DETAIL_PANEL, shows_the_groups_and_flags_that_fit_the_persons_kind)
{
    // The type is the item id the pop-up should report, and hidden lists the ids in the order the
    // check below asks for them, separated by spaces.
    struct CASE {
        PERSON_KIND kind;
        int32_t type;
        const char* hidden;
    };
    // The kind shown does not settle the groups alone: a youth has type 2 like a player, yet loses
    // 'iret' and 'dena'. Staff also lose the squad number, and officials and retired people lose
    // all eight groups.
    const CASE cases[] = {
        { PERSON_KIND::PLAYER, 2, "" },
        { PERSON_KIND::YOUTH, 2, "iret dena" },
        { PERSON_KIND::STAFF, 1, "squd iret dena" },
        { PERSON_KIND::BOTH, 3, "" },
        { PERSON_KIND::OFFICIAL, 4, "iapp igol uapp ugol clbg squd iret dena" },
        { PERSON_KIND::RETIRED, 5, "iapp igol uapp ugol clbg squd iret dena" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.type);
        // A new world and rig for each case, so no widget keeps a state left by the kind before
        // it.
        PERSON_SETTER_WORLD people;
        DETAIL_RIG rig(people.world);
        rig.show(people.person(c.kind));
        // A retired person's kind is no item of the pop-up, yet the pop-up
        // names it.
        EXPECT_EQ(rig.child("type")->get_property_value(four_char_code("slct")).as_unsigned_long(), uint32_t(c.type));
        if (c.type == 5) {
            EXPECT_EQ(plain_text(rig.child("type")->get_property_value(four_char_code("text")).as_string()),
                "Retired Person");
        }
        EXPECT_EQ(rig.hidden({ "iapp", "igol", "uapp", "ugol", "clbg", "squd", "iret", "dena" }), c.hidden);
        // Anyone but a stored player has no squad number: the box is
        // empty and greyed.
        if (c.kind != PERSON_KIND::PLAYER && c.kind != PERSON_KIND::BOTH) {
            EXPECT_FALSE(rig.child("sqnm")->is_enabled());
            EXPECT_EQ(rig.text_of("sqnm"), "");
        }
    }
}

TEST(PERSON_DETAIL_PANEL, offers_the_four_kinds_a_person_can_be_given)
{
    PERSON_SETTER_WORLD people;
    DETAIL_RIG rig(people.world);
    const MENU_ITEM_SOURCE* items = dynamic_cast<POPUP_BUTTON*>(rig.child("type"))->get_items();
    ASSERT_NE(items, nullptr);
    // Fatal on purpose, since the loop below reads items 0 to 3 without checking them.
    ASSERT_EQ(items->item_count(), 4);
    // These are in menu order, not sorted, so the test also fixes the order the user sees. Type 5,
    // a retired person, is not among them.
    const uint32_t expected[] = { 2, 1, 3, 4 };
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(items->get_item(i)->get_item_id(), expected[i]);
    // A second 'init' adds nothing.
    EVENT init(four_char_code("init"), 0);
    // The rig has already sent one 'init' when it was built, so this one goes straight to the page
    // as the second.
    rig.page->handle_message(init.get_id(), init);
    EXPECT_EQ(items->item_count(), 4);
}

TEST(PERSON_DETAIL_PANEL, lets_only_a_physio_without_another_nation_job_change_the_female_flag)
{
    struct CASE {
        uint8_t club_job;
        uint8_t nation_job;
        bool enabled;
    };
    // The flag needs club job 12 together with nation job 0 or 12. The last row has the right club
    // job and is still refused because of nation job 5; the rows with 13, 50 and 1 fail on the
    // club job alone.
    const CASE cases[] = { { 12, 0, true }, { 12, 12, true }, { 13, 0, false }, { 50, 0, false }, { 1, 0, false },
        { 12, 5, false } };
    for (const CASE& c : cases) {
        // Puts both jobs into one number for the failure message: club job 12 with nation job 5
        // reads as 1205.
        SCOPED_TRACE(int32_t(c.club_job) * 100 + c.nation_job);
        PERSON_SETTER_WORLD people;
        DETAIL_RIG rig(people.world);
        // Both jobs are set on the record before it is shown, because the page works out the state
        // of the box when it shows the person.
        people.staff->set_club_job(c.club_job);
        people.staff->set_national_job(c.nation_job);
        rig.show(people.staff);
        EXPECT_EQ(rig.child("fema")->is_enabled(), c.enabled);
    }
}

// The two boxes behave differently. Unticking the place stores an empty place in one step, whereas
// ticking the nation only opens the way to a choice and then locks the box.
TEST(PERSON_DETAIL_PANEL, clears_the_place_of_birth_from_its_box_and_keeps_the_nation_box_ticked)
{
    PERSON_SETTER_WORLD people;
    CITY* city = people.world.add_city(77);
    NATION* nation = people.world.add_nation(88);
    DETAIL_RIG rig(people.world);
    // Written straight to the record, not through the editor, so the undo further down can only
    // take back the change made from the page.
    people.player->set_city_of_birth(city);
    people.player->set_nation(nullptr);
    rig.show(people.player);
    EXPECT_TRUE(rig.flag_of("pobv", "valu"));
    EXPECT_FALSE(rig.flag_of("plob", "hidn"));

    rig.tell("pobv", TYPED_VALUE(false));
    EXPECT_EQ(people.player->get_city_of_birth(), nullptr);
    EXPECT_EQ(rig.text_of("plac"), "Not Set");
    EXPECT_TRUE(rig.flag_of("plob", "hidn"));
    EXPECT_FALSE(rig.child("plac")->is_enabled());
    ASSERT_TRUE(people.editor().undo());
    EXPECT_EQ(people.player->get_city_of_birth(), city);

    // No nation: ticking the box disables it and offers the chooser; a
    // nation is stored only when one is picked.
    EXPECT_EQ(rig.text_of("natn"), "Not Set");
    // The caption goes from Not Set to empty while the choice is open, and the label stays without
    // a nation to link to until 'stnt' brings the table index of one.
    rig.tell("natv", TYPED_VALUE(true));
    EXPECT_FALSE(rig.child("natv")->is_enabled());
    EXPECT_FALSE(rig.flag_of("ntob", "hidn"));
    EXPECT_EQ(rig.text_of("natn"), "");
    rig.tell("stnt", TYPED_VALUE(int32_t(nation->get_table_index())), four_char_code("slct"));
    EXPECT_EQ(people.player->get_nation(), nation);
    EXPECT_TRUE(rig.child("natn")->is_enabled());
}

// An index of -1 stands for no nation. It is tried by both routes, first through the setter, which
// must return false, and then as a pick on the page, which must put the old name back.
TEST(PERSON_DETAIL_PANEL, refuses_no_nation_and_shows_the_old_one)
{
    PERSON_SETTER_WORLD people;
    NATION* nation = people.world.add_nation(88);
    people.player->set_nation(nation);
    DETAIL_RIG rig(people.world);
    rig.show(people.player);
    const std::string shown = rig.text_of("natn");
    TYPED_VALUE none(int32_t(-1));
    EXPECT_FALSE(set_person_nationality(people.editor(), people.player, &none, true));
    rig.tell("stnt", TYPED_VALUE(int32_t(-1)), four_char_code("slct"));
    EXPECT_EQ(people.player->get_nation(), nation);
    EXPECT_EQ(rig.text_of("natn"), shown);
    // Checks the editor as a whole, so a refusal that stored the old nation again as an extra step
    // would fail here.
    EXPECT_TRUE(people.untouched());
}

// Each case starts from 3, so a refused entry shows itself twice: the record still holds 3 and the
// box has gone back to 3 instead of keeping what was typed.
TEST(PERSON_DETAIL_PANEL, stores_typed_numbers_that_fit_and_shows_the_stored_value_again)
{
    struct CASE {
        const char* id;
        const char* typed;
        const char* shown;
        int32_t stored;
    };
    // The numbers must fit a byte: 255 is the largest accepted and 256 the first refused. A
    // leading zero is accepted and dropped from the box, so 07 becomes 7.
    const CASE cases[] = {
        { "inta", "25", "25", 25 },
        { "inta", "07", "7", 7 }, // the box shows the number stored
        { "inta", "3-1", "3", 3 },  // reads as the number stored, but refused
        { "inta", "256", "3", 3 }, // past a byte: refused
        { "inta", "x", "3", 3 },
        { "inta", "-1", "3", 3 },
        { "uing", "255", "255", 255 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " " + c.typed);
        PERSON_SETTER_WORLD people;
        people.player->set_international_apps(3);
        people.player->u21_international_goals = 3;
        DETAIL_RIG rig(people.world);
        rig.show(people.player);
        rig.type(c.id, c.typed);
        // The first letter of the id picks the field to read back, which is enough for the two
        // boxes in the table. A row for another box would need its own branch: 'intg' also starts
        // with an i and would read the appearances.
        const int32_t stored = c.id[0] == 'i' ? people.player->get_international_apps()
                                              : people.player->get_u21_international_goals();
        EXPECT_EQ(stored, c.stored);
        EXPECT_EQ(rig.text_of(c.id), c.shown);
    }
}

// Zero lies outside the hinted range of 1 to 99 but is accepted as the way to remove the number.
// It is stored as -1 and shown as an empty box, while 150 is refused and leaves 14 in place.
TEST(PERSON_DETAIL_PANEL, squad_number_hints_its_range_and_stores_none_for_zero)
{
    CLUB_WORLD clubs;
    // One player is put in the home club's first team and the other in no team, because the box is
    // only open to somebody with a club contract.
    ACTUAL_PLAYER* signed_player = clubs.add_person(1000, CLUB_WORLD::first_team(clubs.home));
    ACTUAL_PLAYER* free_player = clubs.add_person(1001, nullptr);
    DETAIL_RIG rig(clubs.world);
    rig.show(free_player);
    EXPECT_FALSE(rig.child("sqnm")->is_enabled());
    EXPECT_EQ(rig.text_of("sqnm", four_char_code("hint")), "cannot set squad number, has no club contract");

    rig.show(signed_player);
    EXPECT_TRUE(rig.child("sqnm")->is_enabled());
    EXPECT_EQ(rig.text_of("sqnm", four_char_code("hint")), "Range: 1-99");
    rig.type("sqnm", "14");
    EXPECT_EQ(signed_player->get_club_squad_number(0), 14);
    rig.type("sqnm", "150");
    EXPECT_EQ(signed_player->get_club_squad_number(0), 14);
    EXPECT_EQ(rig.text_of("sqnm"), "14");
    rig.type("sqnm", "0");
    EXPECT_EQ(signed_player->get_club_squad_number(0), -1);
    EXPECT_EQ(rig.text_of("sqnm"), "");
    EXPECT_EQ(rig.text_of("sqnm", four_char_code("hint")), "Range: 1-99");
}

TEST(PERSON_DETAIL_PANEL, a_first_name_retitles_the_panel_and_the_record_list_and_undoes_in_one_step)
{
    PERSON_SETTER_WORLD people;
    DETAIL_RIG rig(people.world);
    TYPED_VALUE second(STRING("Kettle"));
    // The surname is set first and makes a step of its own, so the title can be checked with both
    // names and the single undo at the end must take back the first name only.
    ASSERT_TRUE(set_person_second_name(people.editor(), people.player, &second, true));
    // The screen's record list of people.
    SCREEN screen;
    // The record list sits on the current screen, so the screen has to be made current before the
    // name is typed.
    set_current_screen(&screen);
    auto* record_list = new DATA_ITEM_PANEL;
    screen.add_child(record_list, false, -1);
    DATA_ITEM_LIST* list = rig.panel.get_panel_data_item_list();
    ASSERT_TRUE(record_list->set_data_item_list(list));
    // Looks the player up by his table index and reads the entry's text afresh on each call, so it
    // sees the list after an update. A missing entry gives an empty string, which passes the first
    // check but fails the second one, where the new name must be found.
    const auto listed_name = [&] {
        const OPTION* entry = list->get_or_create_option(list->find_option_by_id(people.player->get_table_index()));
        return entry ? plain_text(entry->text) : std::string();
    };
    EXPECT_EQ(listed_name().find("Amos"), std::string::npos);
    rig.show(people.player);
    rig.type("frst", "Amos");
    EXPECT_EQ(plain_text(people.player->get_first_name()->get_name()), "Amos");
    EXPECT_EQ(plain_text(rig.heading->get_property_value(four_char_code("titl")).as_string()), ": Amos Kettle");
    EXPECT_NE(listed_name().find("Amos"), std::string::npos) << listed_name();
    EXPECT_EQ(rig.text_of("frst"), "Amos");
    // The screen is a local object, so it must stop being the current one before the test ends and
    // destroys it.
    set_current_screen(nullptr);
    const int32_t steps = people.history().get_step_count();
    ASSERT_TRUE(people.editor().undo());
    // Undoing moves back through the history without removing the step, so the count stays the
    // same; the empty first name is what shows that the undo worked.
    EXPECT_EQ(people.history().get_step_count(), steps);
    EXPECT_EQ(people.player->get_first_name(), nullptr);
}

TEST(PERSON_DETAIL_PANEL, lists_the_spoken_languages_as_links_between_commas_or_reads_none)
{
    // Covers no language, one and two: the greyed word, a single link without a comma, and two
    // links with a comma between them.
    for (int32_t count = 0; count <= 2; ++count) {
        SCOPED_TRACE(count);
        PERSON_SETTER_WORLD people;
        auto* first = people.world.add_record<LANGUAGE>(RECORD_TYPE_LANGUAGE, 601);
        auto* second = people.world.add_record<LANGUAGE>(RECORD_TYPE_LANGUAGE, 602);
        PERSON_LANGUAGE_LINK_LIST& links = people.world.database.get_person_language_links();
        people.player->set_nation(people.world.add_nation(765));
        if (count > 0) {
            ASSERT_TRUE(links.add(people.player, first, 6, true));
        }
        if (count > 1) {
            ASSERT_TRUE(links.add(people.player, second, 3, true));
        }
        // Built after the links are in place, because the page makes its row of languages from
        // them when the person is shown.
        DETAIL_RIG rig(people.world);
        rig.show(people.player);
        auto* languages = dynamic_cast<CONTAINER*>(rig.child("lang"));
        if (count == 0) {
            // The caption never stands alone: a greyed None beside it.
            ASSERT_EQ(languages->child_count(), 1);
            WIDGET* none = languages->child_at(0);
            EXPECT_EQ(plain_text(none->get_property_value(four_char_code("text")).as_string()), "None");
            EXPECT_TRUE(none->get_property_value(four_char_code("disa")).as_bool());
            continue;
        }
        // Each link after the first brings a comma with it, so 1 language gives 1 child and 2 give
        // 3. The formula does not hold for 0, which is why that case has left the loop already.
        ASSERT_EQ(languages->child_count(), 2 * count - 1);
        for (int32_t i = 0; i < languages->child_count(); ++i) {
            WIDGET* widget = languages->child_at(i);
            // Links stand at the even positions and commas at the odd ones.
            if (i % 2 == 1) {
                EXPECT_EQ(plain_text(widget->get_property_value(four_char_code("text")).as_string()), ",  ");
                continue;
            }
            EXPECT_NE(dynamic_cast<CLICKABLE_LABEL*>(widget), nullptr);
            EXPECT_NE(plain_text(widget->get_property_value(four_char_code("hint")).as_string())
                          .find("Use the Attributes panel to change the spoken languages"),
                std::string::npos) << plain_text(widget->get_property_value(four_char_code("hint")).as_string());
        }
    }
}

// Changing the kind puts a new record in the table in place of the one shown, so a page that kept
// its pointer would go on editing a record that is no longer part of the database.
TEST(PERSON_DETAIL_PANEL, drops_a_change_of_kind_at_once_and_keeps_what_it_shows)
{
    PERSON_SETTER_WORLD people;
    DETAIL_RIG rig(people.world);
    rig.show(people.player);
    rig.tell("type", TYPED_VALUE(int32_t(PERSON_DETAIL_PANEL::TYPE_OFFICIAL)), four_char_code("slct"));
    ASSERT_NE(people.world.database.get_table(RECORD_TYPE_PERSON)->get_record(0), people.player);
    // The old record left the table: the page no longer reads it.
    EXPECT_EQ(rig.page->get_person(), nullptr);
    // Counted after the change of kind, so that any step made by the change itself is not mistaken
    // for one made by the typing below.
    const int32_t steps = people.history().get_step_count();
    rig.type("inta", "9");
    EXPECT_EQ(people.history().get_step_count(), steps);
}

TEST(PERSON_DETAIL_PANEL, drops_a_deleted_person_and_stores_nothing_for_him)
{
    PERSON_SETTER_WORLD people;
    DETAIL_RIG rig(people.world);
    rig.show(people.staff);
    // The deletion goes through the editor and not through the page, so the page has to learn of
    // it by itself and let go of the person.
    ASSERT_TRUE(delete_person(people.editor(), people.staff->get_table_index()));
    EXPECT_EQ(rig.page->get_person(), nullptr);
    const int32_t steps = people.history().get_step_count();
    // A text box and a check box are both tried, since each reaches the page by its own message;
    // with no person held, neither may add a step.
    rig.type("frst", "Nobody");
    rig.tell("pobv", TYPED_VALUE(false));
    EXPECT_EQ(people.history().get_step_count(), steps);
}

// take_reply() returns the code that was remembered, or 0 when nothing is pending or the record
// differs. It clears the request in each case, so a wrong record costs the request and it must be
// remembered again.
TEST(DATE_CHOOSER, hands_a_reply_only_to_the_record_it_was_opened_for)
{
    PERSON_SETTER_WORLD people;
    DATE_CHOOSER chooser;
    EXPECT_EQ(chooser.take_reply(people.player), 0u) << "no dialog open";
    chooser.remember(four_char_code("dob "), *people.player);
    EXPECT_TRUE(chooser.is_pending());
    EXPECT_EQ(chooser.take_reply(people.staff), 0u);
    EXPECT_FALSE(chooser.is_pending()) << "a reply for another record is dropped";
    chooser.remember(four_char_code("dob "), *people.player);
    EXPECT_EQ(chooser.take_reply(people.player), four_char_code("dob "));
    EXPECT_EQ(chooser.take_reply(people.player), 0u) << "one reply per dialog";

    // A reply that no dialog of the page asked for stores nothing.
    DETAIL_RIG rig(people.world);
    rig.show(people.player);
    // The page has a person but its own chooser was never asked for a date, so the reply finds
    // nothing pending.
    rig.tell("sldt", TYPED_VALUE(TQ_DATE(10, 1980, 0)), four_char_code("date"));
    EXPECT_TRUE(people.untouched());
}

// Works on two loose widgets without a page. The label carries the text and is enabled only for a
// set date, and the box is ticked to match.
TEST(DATE_FIELD, shows_an_unset_date_as_not_set_and_a_set_one_in_full)
{
    CLICKABLE_LABEL label;
    CHECK_BOX box;
    ASSERT_TRUE(refresh_date_field(&label, &box, TQ_DATE()));
    EXPECT_EQ(plain_text(label.get_property_value(four_char_code("text")).as_string()), "Not Set");
    EXPECT_FALSE(label.is_enabled());
    EXPECT_FALSE(box.get_property_value(four_char_code("valu")).as_bool());
    // Months count from 0 here, so the 5 is June and the date reads 30th June 2007.
    ASSERT_TRUE(refresh_date_field(&label, &box, TQ_DATE(TQ_SHORT_DATE(30, 5, 2007, 0))));
    EXPECT_EQ(plain_text(label.get_property_value(four_char_code("text")).as_string()), "30th June 2007");
    EXPECT_TRUE(label.is_enabled());
    EXPECT_TRUE(box.get_property_value(four_char_code("valu")).as_bool());
    // Without a label the call reports failure, even though the box is there.
    EXPECT_FALSE(refresh_date_field(nullptr, &box, TQ_DATE()));
}

TEST(PERSON_DETAIL_PANEL, an_open_chooser_follows_the_next_person_and_forgets_its_pick_when_closed)
{
    PERSON_SETTER_WORLD people;
    NATION* first = people.world.add_nation(88);
    NATION* second = people.world.add_nation(89);
    // The two people get different nations, so the current entry has to move when the page goes
    // from one to the other. Both are set on the records directly, which keeps the editor
    // untouched for the last check.
    people.player->set_nation(first);
    people.staff->set_nation(second);
    DETAIL_RIG rig(people.world);
    rig.show(people.player);
    // Selected by hand before its message, so that the check after closing can tell that the page
    // has deselected the button.
    rig.child("ntob")->set_property(four_char_code("slct"), TYPED_VALUE(true));
    rig.tell("ntob", TYPED_VALUE(true));
    ASSERT_TRUE(rig.list->is_visible());
    ASSERT_NE(rig.list->get_data_item_list(), nullptr);
    EXPECT_EQ(pick_event_of(*rig.list), PERSON_DETAIL_PANEL::NATIONALITY.select_event);
    EXPECT_EQ(rig.list->get_data_item_list()->get_current(), first->get_table_index());

    rig.show(people.staff);
    EXPECT_TRUE(rig.list->is_visible()) << "the chooser stays open";
    EXPECT_EQ(rig.list->get_data_item_list()->get_current(), second->get_table_index());
    EXPECT_EQ(pick_event_of(*rig.list), PERSON_DETAIL_PANEL::NATIONALITY.select_event);

    // Closing must reset three things: the list is hidden, the button is deselected and the pick
    // event goes back to 0. With the event left in place, a later selection in the list would
    // still be sent to the page as a nation.
    rig.tell("dilc", TYPED_VALUE(false));
    EXPECT_FALSE(rig.list->is_visible());
    EXPECT_EQ(pick_event_of(*rig.list), 0u) << "no later refresh of the list stores the old pick";
    EXPECT_FALSE(rig.flag_of("ntob", "sltd"));
    EXPECT_TRUE(people.untouched());
}
