// The award record panel and detail page: places outside the table
// refused, the maximum age and the reputations as typed, the warnings of
// rules that do not fit together, the date under its rule, the pop-ups'
// order, the links and the colours they bring.
#include "database/code/records/competitions/award.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/records/world/continent.h"
#include "database/code/data_item_list.h"
#include "database/code/records/clubs/nation.h"
#include "database/editor/panel_framework/data_item_panel.h"
#include "database/editor/panels/nations/award_detail_panel.h"
#include "database/editor/panels/nations/award_panel.h"
#include "database/editor/panels/tests/detail_page_rig.h"
#include "database/editor/widgets/editor_titled_boxes.h"
#include "tqos/text/date.h"
#include "ui/controls/basic_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/edit_box.h"
#include "ui/controls/label.h"
#include "ui/controls/menu_item.h"
#include "ui/controls/popup_button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The detail page inside an award panel, with a widget of the class the
// page needs under every id, over one award.
struct AWARD_RIG : DETAIL_PAGE_RIG<AWARD_PANEL, AWARD_DETAIL_PANEL> {
    // The children go in before send_init, so the page's init runs with a widget under each id
    // listed here. The award is made afterwards and is not selected: a test first sets the fields
    // it needs and then calls show().
    AWARD_RIG() : DETAIL_PAGE_RIG<AWARD_PANEL, AWARD_DETAIL_PANEL>(0)
    {
        add_each<EDIT_BOX>({ "name", "shnm", "maxa", "rept", "nrep", "hrep", "wrep" });
        add_each<BASIC_BUTTON>({ "nmbt", "snbt" });
        add_each<CHECK_BOX>({ "cotv", "natv", "cmpv", "ctob", "naob", "cpob", "maav" });
        add_each<CLICKABLE_LABEL>({ "cont", "nati", "comp", "date" });
        add_each<LABEL>({ "tyer", "drer", "fmer", "frmg", "sidr" });
        add_each<POPUP_BUTTON>({ "type", "dtrl", "base", "runb", "vote", "form", "side" });
        // Probes take the place of the two colour boxes, so that a test can read back the colour
        // the page gave them.
        first = add(new COLOUR_PROBE, "fcol");
        second = add(new COLOUR_PROBE, "bcol");
        add(new DATA_ITEM_PANEL, "dtip");
        send_init();
        award = world.add_record<AWARD>(RECORD_TYPE_AWARD, 500);
        award->set_name(STRING("Player Of The Year"));
        award->set_short_name(STRING("Player"));
        // The continent is left unlinked; a test that wants a continental award passes it to
        // set_continent.
        continent = world.add_record<CONTINENT>(RECORD_TYPE_CONTINENT, 3);
    }
    // With no argument this selects the rig's own award. Tests call it after changing the record
    // through its setters, since those write to the record and not to the page.
    void show(AWARD* shown = nullptr) { select(shown ? shown : award); }
    // Sends the page what a pop-up reports on a choice. The value is the item's id, not its row:
    // pick("type", 1) stores category 1 although the types are listed by text.
    void pick(const char* popup, int32_t id) { tell(popup, TYPED_VALUE(id), four_char_code("slct")); }

    COLOUR_PROBE* first;
    COLOUR_PROBE* second;
    AWARD* award;
    CONTINENT* continent;
};

} // namespace

// The rig's award is the one record in the table, at place 0, so -1 and 1 are the nearest places
// on either side of it. The lambda lets the helper see which award the page holds. After the
// refusals a valid selection still has to fill the page.
TEST(AWARD_PANEL, refuses_places_outside_the_table_and_offers_no_creation_or_deletion)
{
    AWARD_RIG rig;
    expect_no_creation_or_deletion(rig.panel);
    expect_places_refused(rig.panel, { -1, 1 }, [&] { return rig.page->get_award(); });
    rig.show();
    EXPECT_EQ(rig.page->get_award(), rig.award);
    EXPECT_EQ(rig.text_of("name"), "Player Of The Year");
    EXPECT_EQ(rig.text_of("shnm"), "Player");
}

// Works on a bare panel with no page inside it: the current record comes from the panel's item
// list, not from what a page shows.
TEST(AWARD_PANEL, has_a_current_record_only_while_its_list_has_a_chosen_award)
{
    EDITOR_WORLD world;
    world.editor.set_loaded(true);
    AWARD_PANEL panel;
    EXPECT_FALSE(panel.has_current_record()) << "an empty award table";
    world.add_record<AWARD>(RECORD_TYPE_AWARD, 1);
    DATA_ITEM_LIST* list = nullptr;
    panel.get_item_list(list);
    ASSERT_NE(list, nullptr);
    // The award was added straight to the table after the panel was made, so the list is rebuilt
    // before row 0 is chosen.
    list->rebuild();
    list->set_current(0);
    EXPECT_TRUE(panel.has_current_record());
}

// The panel has a detail page as its one child while its first page names "hist". Init must then
// leave NO_PAGE rather than an id with no child behind it, and a later choice of a page that does
// exist must still work.
TEST(AWARD_PANEL, a_first_page_that_names_no_child_leaves_the_page_unset)
{
    AWARD_PANEL panel;
    auto* details = new CONTAINER;
    details->set_id(AWARD_PANEL::DETAIL_PAGE);
    panel.add_child(details, false, -1);
    panel.set_property(AWARD_PANEL::FIRST_PAGE, TYPED_VALUE(four_char_code("hist")));
    // The panel stands in no window here, so the init message is handed to it directly, after the
    // child and the first page are in place.
    EVENT init(four_char_code("init"), 0);
    panel.handle_message(init.get_id(), init);
    EXPECT_EQ(panel.get_property_value(AWARD_PANEL::SHOWN_PAGE).as_unsigned_long(), AWARD_PANEL::NO_PAGE);
    panel.set_property(AWARD_PANEL::SHOWN_PAGE, TYPED_VALUE(AWARD_PANEL::DETAIL_PAGE));
    EXPECT_EQ(panel.get_property_value(AWARD_PANEL::SHOWN_PAGE).as_unsigned_long(), AWARD_PANEL::DETAIL_PAGE);
}

// Zero stands for no maximum; other numbers are brought into 16 to 40 instead of being refused.
// The limit has to be applied before the value is narrowed to its byte: 256 cut to eight bits
// would be 0, no maximum, where 40 is expected. Text that is no number ends as 0.
TEST(AWARD_DETAIL_PANEL, holds_the_maximum_age_to_none_or_sixteen_to_forty)
{
    struct CASE {
        const char* typed;
        uint8_t stored;
    };
    const CASE cases[] = { { "30", 30 }, { "300", 40 }, { "256", 40 }, { "10", 16 }, { "-5", 16 }, { "0", 0 },
        { "abc", 0 } };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.typed);
        AWARD_RIG rig;
        // A new award holds 255 here, so the field is set to a known start before the page is
        // shown.
        rig.award->set_maximum_age(0);
        rig.show();
        rig.type("maxa", c.typed);
        EXPECT_EQ(rig.award->get_maximum_age(), c.stored);
        EXPECT_EQ(rig.text_of("maxa"), std::to_string(c.stored));
        // Box and tick follow the stored value: with 0 the box is disabled and the tick is off,
        // with 16 to 40 it is the other way round.
        EXPECT_EQ(rig.disabled("maxa"), c.stored == 0);
        EXPECT_EQ(rig.child("maav")->get_property_value(four_char_code("valu")).as_bool(), c.stored != 0);
    }
}

// A new award's 255 counts as no maximum, just as 0 does. Ticking stores 16, the lowest age
// allowed, and unticking stores 0. The single undo takes back the unticking alone, so 16 returns
// and not the 255 from before the tick.
TEST(AWARD_DETAIL_PANEL, ticking_the_maximum_age_stores_sixteen_and_unticking_none)
{
    AWARD_RIG rig;
    rig.show();
    EXPECT_TRUE(rig.disabled("maxa")) << "a new award's 255 is no maximum";
    rig.tell("maav", TYPED_VALUE(true));
    EXPECT_EQ(rig.award->get_maximum_age(), 16);
    EXPECT_FALSE(rig.disabled("maxa"));
    rig.tell("maav", TYPED_VALUE(false));
    EXPECT_EQ(rig.award->get_maximum_age(), 0);
    EXPECT_TRUE(rig.disabled("maxa"));
    ASSERT_TRUE(rig.world.editor.undo());
    EXPECT_EQ(rig.award->get_maximum_age(), 16);
}

// Unlike the maximum age, a reputation out of range is dropped and the box goes back to the stored
// value: 300 typed in "hrep" shows 7 again, not 255. The field behind "rept" accepts negative
// numbers, as -300 shows, while "wrep" turns down -1.
TEST(AWARD_DETAIL_PANEL, refuses_reputations_that_do_not_fit_their_field)
{
    struct CASE {
        const char* box;
        const char* typed;
        const char* shown;
    };
    const CASE cases[] = { { "rept", "70000", "1200" }, { "rept", "-300", "-300" }, { "nrep", "x1", "0" },
        { "hrep", "300", "7" }, { "hrep", "255", "255" }, { "wrep", "-1", "0" }, { "wrep", "40", "40" } };
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed);
        AWARD_RIG rig;
        rig.award->set_reputation(1200);
        rig.award->set_home_reputation(7);
        rig.show();
        rig.type(c.box, c.typed);
        EXPECT_EQ(rig.text_of(c.box), c.shown);
    }
}

// Each case gives the record a type, a date rule and links, then names the text expected in the
// date label "drer" and the formation label "fmer"; a null text means that label is hidden. An
// award is global when it has neither competition, continent nor nation, so rule 0 brings a
// warning without the continent and none with it.
TEST(AWARD_DETAIL_PANEL, shows_each_warning_while_its_rule_is_broken)
{
    struct CASE {
        const char* name;
        uint8_t type;
        uint8_t date_rule;
        bool with_competition;
        bool with_continent;
        const char* date_warning;
        const char* formation_warning;
    };
    const char* const END_OF_COMPETITION = "An award for the end of a competition must have a competition set.";
    const char* const CALENDAR_YEAR = "Awards set for the end of the calendar year cannot have a competition set.";
    const char* const WEEKLY_PLAYER = "A player award cannot be of weekly type.";
    const char* const GLOBAL = "Global awards must have a valid date rule set.";
    const char* const TEAM = "Team awards must have a valid formation set.";
    const CASE cases[] = {
        { "end of competition without one", 3, 4, false, true, END_OF_COMPETITION, nullptr },
        { "end of competition with one", 3, 4, true, false, nullptr, nullptr },
        { "calendar year with a competition", 3, 5, true, false, CALENDAR_YEAR, nullptr },
        { "weekly player", 6, 1, false, true, WEEKLY_PLAYER, nullptr },
        { "monthly player", 6, 2, false, true, nullptr, nullptr },
        { "global without a date rule", 3, 0, false, false, GLOBAL, nullptr },
        { "continental without a date rule", 3, 0, false, true, nullptr, nullptr },
        { "team without a formation", 1, 3, false, true, nullptr, TEAM },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        AWARD_RIG rig;
        COMP* competition = rig.world.add_record<COMP>(RECORD_TYPE_COMP, 900);
        rig.award->set_category(c.type);
        rig.award->set_date_rule(c.date_rule);
        rig.award->set_competition(c.with_competition ? competition : nullptr);
        rig.award->set_continent(c.with_continent ? rig.continent : nullptr);
        // The page is shown after the setters have run, so the warnings are worked out from the
        // finished combination and not from a step on the way to it.
        rig.show();
        // Visibility is checked in both directions, but the text just for a label that shows.
        EXPECT_EQ(rig.hidden("drer"), c.date_warning == nullptr);
        if (c.date_warning) {
            EXPECT_EQ(rig.text_of("drer"), c.date_warning);
        }
        EXPECT_EQ(rig.hidden("fmer"), c.formation_warning == nullptr);
        if (c.formation_warning) {
            EXPECT_EQ(rig.text_of("fmer"), c.formation_warning);
        }
    }
}

// Makes the changes through the page's own messages, with no new selection between them, so the
// warnings have to be worked out again after each edit. The edits run in order: type 1 brings the
// formation warning, formation 3 removes it, and type 10 hides the formation label and shows the
// side label.
TEST(AWARD_DETAIL_PANEL, mends_warnings_as_the_fields_change_and_never_refuses_a_value)
{
    AWARD_RIG rig;
    COMP* competition = rig.world.add_record<COMP>(RECORD_TYPE_COMP, 900);
    rig.award->set_continent(rig.continent);
    rig.show();
    rig.pick("type", 1);
    EXPECT_EQ(rig.award->get_category(), 1) << "a warning never stops a value";
    EXPECT_FALSE(rig.hidden("fmer"));
    EXPECT_FALSE(rig.hidden("frmg"));
    rig.pick("form", 3);
    EXPECT_TRUE(rig.hidden("fmer"));
    rig.pick("type", 10);
    EXPECT_TRUE(rig.hidden("frmg"));
    EXPECT_FALSE(rig.hidden("sidr"));

    // Rule 4 needs a competition and the award has none yet, so the value is stored and the
    // warning appears beside it.
    rig.pick("dtrl", 4);
    EXPECT_EQ(rig.award->get_date_rule(), 4);
    EXPECT_FALSE(rig.hidden("drer"));
    rig.tell("cmpv", TYPED_VALUE(true));
    // The choice arrives under the id "scmp", not under the label's "comp", and carries the
    // competition's place in its table, not its unique id 900.
    rig.tell("scmp", TYPED_VALUE(competition->get_table_index()), four_char_code("slct"));
    EXPECT_EQ(rig.award->get_competition(), competition);
    EXPECT_TRUE(rig.hidden("drer")) << "picking a competition mends the rule";
    // With the competition now set, rule 5 breaks the opposite condition: the link that mended
    // rule 4 is what this one forbids.
    rig.pick("dtrl", 5);
    EXPECT_EQ(rig.text_of("drer"), "Awards set for the end of the calendar year cannot have a competition set.");
}

// The stored date stays in the record whatever the rule is; the rule decides just whether its
// label shows. The last step sends a dialog's answer with the year 1999 while no dialog is open,
// and the year must still read 2001.
TEST(AWARD_DETAIL_PANEL, shows_the_date_only_under_its_rule_and_stores_the_dialogs_answer)
{
    AWARD_RIG rig;
    rig.award->set_award_date(TQ_SHORT_DATE(45, 2001));
    rig.show();
    EXPECT_TRUE(rig.hidden("date"));
    rig.pick("dtrl", AWARD_DETAIL_PANEL::DATE_RULE_AT_DATE);
    EXPECT_FALSE(rig.hidden("date"));
    // The expected text is built with a date tag from the same day, so the test spells out no date
    // format of its own.
    STRING expected("[%date#1-short_no_year]");
    const TQ_DATE day(TQ_SHORT_DATE(45, 2001));
    expected.substitute_client(1, &day, NO_LINK_KIND);
    EXPECT_EQ(rig.text_of("date"), plain_text(expected));
    // Guards against the comparison above passing with two empty strings.
    EXPECT_FALSE(rig.text_of("date").empty());
    rig.pick("dtrl", 3);
    EXPECT_TRUE(rig.hidden("date"));
    // An answer for no open dialog stores nothing.
    rig.tell("sldt", TYPED_VALUE(TQ_DATE(100, 1999, 0)), four_char_code("date"));
    EXPECT_EQ(rig.award->get_award_date().get_year(), 2001);
}

// The two lists treat "Not Set" differently: among the types it is held at the top, outside the
// sorting, while among the formations it is sorted with the rest and comes last.
TEST(AWARD_DETAIL_PANEL, lists_the_types_by_text_after_not_set_and_sorts_not_set_among_the_formations)
{
    AWARD_RIG rig;
    const std::vector<std::string> types = rig.texts_of("type");
    ASSERT_EQ(types.size(), 37u);
    EXPECT_EQ(types[0], "Not Set");
    // Starts at 2 so that the first pair compared is rows 1 and 2; row 0 holds "Not Set", which is
    // not in text order.
    for (size_t i = 2; i < types.size(); ++i)
        EXPECT_LE(types[i - 1], types[i]) << i;
    EXPECT_EQ(types[1], "100th League Goal");
    const std::vector<std::string> formations = rig.texts_of("form");
    ASSERT_EQ(formations.size(), 26u);
    EXPECT_EQ(formations.back(), "Not Set");
    EXPECT_EQ(rig.texts_of("vote").size(), 8u);
    // The date rules are not sorted by text: "Of The Month" at row 2 comes before "At Specified
    // Date" at row 6.
    EXPECT_EQ(rig.texts_of("dtrl")[6], "At Specified Date");
    EXPECT_EQ(rig.texts_of("dtrl")[2], "Of The Month");
}

// The continent is linked by its setter, which leaves no undo step, so after one undo nothing may
// remain to be undone.
TEST(AWARD_DETAIL_PANEL, unticking_the_continent_clears_it_in_one_step)
{
    AWARD_RIG rig;
    rig.award->set_continent(rig.continent);
    rig.show();
    EXPECT_TRUE(rig.page->is_linked(AWARD_DETAIL_PANEL::CONTINENT_GROUP));
    rig.tell("cotv", TYPED_VALUE(false));
    EXPECT_EQ(rig.award->get_continent(), nullptr);
    EXPECT_EQ(rig.text_of("cont"), "Not Set");
    EXPECT_TRUE(rig.disabled("cont"));
    EXPECT_FALSE(rig.child("ctob")->is_visible());
    // Without its continent the award has become global, and a new award has no date rule, so the
    // warning appears as a result of the unticking.
    EXPECT_EQ(rig.text_of("drer"), "Global awards must have a valid date rule set.");
    ASSERT_TRUE(rig.world.editor.undo());
    EXPECT_EQ(rig.award->get_continent(), rig.continent);
    EXPECT_FALSE(rig.world.editor.can_undo());
}

// An award without a competition leaves its colour boxes open to change. Once it has one, the
// boxes show the competition's colours and are locked.
TEST(AWARD_DETAIL_PANEL, shows_a_competitions_colours_locked_with_a_hint_naming_it)
{
    AWARD_RIG rig;
    rig.show();
    EXPECT_FALSE(rig.disabled("fcol"));
    COMP* competition = rig.world.add_record<COMP>(RECORD_TYPE_COMP, 900);
    competition->colours.foreground_colour = COLOUR(0x0A141Eu);
    competition->colours.background_colour = COLOUR(0xC8D2DCu);
    rig.award->set_competition(competition);
    rig.show();
    // The expected colours come from the competition's own getters, so the test does not settle
    // which of foreground and background counts as the first.
    COLOUR first, second;
    competition->get_colour_first(first);
    competition->get_colour_second(second);
    EXPECT_EQ(rig.first->colour.get_word(), first.get_word());
    EXPECT_EQ(rig.second->colour.get_word(), second.get_word());
    EXPECT_TRUE(rig.disabled("fcol"));
    EXPECT_TRUE(rig.disabled("bcol"));
    EXPECT_EQ(plain_text(rig.first->get_property_value(four_char_code("hint")).as_string()),
        "Competition first colour used.\nCan not modify colour.");
    // Pressing the locked button opens nothing and stores nothing.
    rig.tell("fcol", TYPED_VALUE(true));
    EXPECT_FALSE(rig.world.editor.can_undo());
}

// A chooser opened for one award is not left open over the next one, whose
// link it would seem to be offering; its button pops out with it.
TEST(AWARD_DETAIL_PANEL, closes_an_open_chooser_for_the_next_award)
{
    AWARD_RIG rig;
    NATION* nation = rig.world.add_nation(765);
    NATION* other_nation = rig.world.add_nation(766);
    rig.award->set_nation(nation);
    AWARD* other = rig.world.add_record<AWARD>(RECORD_TYPE_AWARD, 501);
    other->set_nation(other_nation);
    rig.show();
    rig.tell("naob", TYPED_VALUE(true));
    // The button's pressed state is set by hand after the message, so that the switch to the other
    // award has something to clear.
    rig.child("naob")->set_property(four_char_code("sltd"), TYPED_VALUE(true));
    auto* chooser = dynamic_cast<DATA_ITEM_PANEL*>(rig.child("dtip"));
    ASSERT_TRUE(chooser->is_visible());
    rig.show(other);
    EXPECT_FALSE(chooser->is_visible());
    EXPECT_FALSE(rig.child("naob")->get_property_value(four_char_code("sltd")).as_bool());
    // Opened again, it offers the shown award's nation.
    rig.tell("naob", TYPED_VALUE(true));
    ASSERT_TRUE(chooser->is_visible());
    ASSERT_NE(chooser->get_data_item_list(), nullptr);
    // The chooser's current entry is a table index; it must be that of nation 766, not the one of
    // 765 left from the first opening.
    EXPECT_EQ(chooser->get_data_item_list()->get_current(), other_nation->get_table_index());
}
