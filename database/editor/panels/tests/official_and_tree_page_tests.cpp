// The official attributes page and the attribute pages tree.
#include "database/code/records/competitions/comp.h"
#include "database/code/data_item_list.h"
#include "database/editor/panels/people/person_attributes_official_panel.h"
#include "database/editor/panels/people/person_attributes_panel.h"
#include "database/editor/panels/tests/page_test_support.h"
#include "database/editor/panel_framework/data_item_panel.h"
#include "database/editor/tests/person_setter_test_support.h"
#include "ui/controls/check_box.h"
#include "ui/controls/label.h"
#include "ui/controls/menu_item.h"
#include "ui/controls/tree_menu.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The official page with its flags, its league group and a record list.
struct OFFICIAL_RIG {
    // The widgets are put on the page before an official is shown, so that the page finds them by
    // id when it fills them. The people are only referred to and must outlive the rig.
    explicit OFFICIAL_RIG(PERSON_SETTER_WORLD& people) : people(people), rig(people.world)
    {
        league_box = add(new CHECK_BOX, "algv");
        league = add(new LABEL, "leag");
        button = add(new CHECK_BOX, "alob");
        list = add(new DATA_ITEM_PANEL, "dtip");
    }
    // Gives back the same widget in its own class, so the rig can keep a typed pointer to each.
    // The id is set before the widget joins the page.
    template <typename WIDGET_CLASS>
    WIDGET_CLASS* add(WIDGET_CLASS* widget, const char* id)
    {
        widget->set_id(code_of(id));
        rig.page.add_child(widget, false, -1);
        return widget;
    }
    // Speaks to the page as a widget would, without touching the widget itself. A tick travels
    // under "valu", the default; a pick from the list passes "slct" instead.
    void tell(const char* id, const TYPED_VALUE& value, PROPERTY_CODE code = four_char_code("valu"))
    {
        EVENT event(code_of(id), 0);
        event.set(code, value);
        rig.page.handle_message(event.get_id(), event);
    }
    std::string league_text() { return plain_text(league->get_property_value(four_char_code("text")).as_string()); }

    PERSON_SETTER_WORLD& people;
    PAGE_RIG<PERSON_ATTRIBUTES_OFFICIAL_PANEL> rig;
    CHECK_BOX* league_box;
    LABEL* league;
    CHECK_BOX* button;
    // The list serves as the league chooser: it is visible while the chooser is open and carries
    // the event that a pick will send.
    DATA_ITEM_PANEL* list;
};

} // namespace

TEST(PERSON_ATTRIBUTES_OFFICIAL_PANEL, steps_and_sets_the_numbers_on_their_own_scales)
{
    PERSON_SETTER_WORLD people;
    OFFICIAL_RIG official(people);
    PAGE_RIG<PERSON_ATTRIBUTES_OFFICIAL_PANEL>& rig = official.rig;
    rig.show(people.official);
    // One press with 15 gives 150 to the abilities and the reputation, which run on a scale ten
    // times as wide, and 15 to flow and time.
    rig.press(PERSON_NUMBER_PAGE::SET_ALL, 15);
    EXPECT_EQ(people.official->current_ability, 150);
    EXPECT_EQ(people.official->potential_ability, 150);
    EXPECT_EQ(people.official->current_reputation, 150);
    EXPECT_EQ(people.official->flow, 15);
    EXPECT_EQ(people.official->time, 15);
    rig.type(four_char_code("curr"), "300");
    EXPECT_EQ(people.official->current_ability, 300);
    // Stepping up holds an ability to 200, so the typed 300 comes down to 200 even though the
    // press is an increase. Typing has no such limit, as the 300 above shows.
    rig.press(PERSON_NUMBER_PAGE::INCREASE_ALL);
    EXPECT_EQ(people.official->current_ability, 200);
    EXPECT_EQ(people.official->flow, 16);
    // A number that does not fit its byte is refused.
    rig.type(four_char_code("flow"), "130");
    // 130 is past 127, the largest signed byte, so both the record and the box stay at 16.
    EXPECT_EQ(people.official->flow, 16);
    EXPECT_EQ(rig.text_of(four_char_code("flow")), "16");
    official.tell("fifa", TYPED_VALUE(true));
    EXPECT_EQ(people.official->fifa_flag, 1);
}

TEST(PERSON_ATTRIBUTES_OFFICIAL_PANEL, counts_any_league_but_none_as_set_and_clears_it_from_the_box)
{
    PERSON_SETTER_WORLD people;
    // The first competition gets id 0, the value most easily mistaken for no league; only -1 means
    // none.
    COMP* first = people.world.add_record<COMP>(RECORD_TYPE_COMP, 0);
    OFFICIAL_RIG official(people);
    people.official->league_id = 0; // a league of id 0 is a league
    official.rig.show(people.official);
    EXPECT_TRUE(official.rig.page.is_league_set());
    EXPECT_TRUE(official.league_box->get_property_value(four_char_code("valu")).as_bool());
    // The id is also resolved to its record, which shows that 0 is really looked up and not just
    // counted as set.
    ASSERT_EQ(people.official->get_league(), first);

    official.tell("algv", TYPED_VALUE(false));
    // Unticking stores -1 at once and as one step, unlike ticking, which waits for a pick.
    EXPECT_EQ(people.official->league_id, -1);
    EXPECT_EQ(official.league_text(), "Not Set");
    EXPECT_TRUE(official.button->get_property_value(four_char_code("hidn")).as_bool());
    ASSERT_TRUE(people.editor().undo());
    EXPECT_EQ(people.official->league_id, 0);

    // Ticking stores nothing until a league is picked in the list.
    official.tell("algv", TYPED_VALUE(true));
    // The earlier step was undone, so nothing is left to undo; a tick that stored something would
    // show up here.
    EXPECT_FALSE(people.editor().can_undo());
    EXPECT_EQ(people.official->league_id, 0);
    // A pick of -1 from the list is the entry for no league. It is stored like any other pick and
    // can be undone.
    official.tell("stlg", TYPED_VALUE(int32_t(-1)), four_char_code("slct"));
    EXPECT_EQ(people.official->league_id, -1);
    EXPECT_TRUE(people.editor().can_undo());
}

TEST(PERSON_ATTRIBUTES_OFFICIAL_PANEL, closes_its_chooser_when_the_box_is_unticked)
{
    PERSON_SETTER_WORLD people;
    OFFICIAL_RIG official(people);
    people.official->league_id = -1;
    official.rig.show(people.official);
    official.tell("algv", TYPED_VALUE(true));
    // The event alone does not press the button, so its own state is set first and the page is
    // told afterwards.
    official.button->set_property(four_char_code("slct"), TYPED_VALUE(true));
    official.tell("alob", TYPED_VALUE(true));
    EXPECT_TRUE(official.list->is_visible());
    official.tell("algv", TYPED_VALUE(false));
    EXPECT_FALSE(official.list->is_visible());
    // The press was written under "slct" and is read back under "sltd". Closing the list must also
    // release the button, or it would look pressed with no chooser open.
    EXPECT_FALSE(official.button->get_property_value(four_char_code("sltd")).as_bool());
}

TEST(PERSON_ATTRIBUTES_OFFICIAL_PANEL, an_open_chooser_refills_for_the_next_official_and_forgets_its_pick_when_closed)
{
    PERSON_SETTER_WORLD people;
    COMP* first = people.world.add_record<COMP>(RECORD_TYPE_COMP, 0);
    COMP* second = people.world.add_record<COMP>(RECORD_TYPE_COMP, 1);
    // A second official with another league is needed to see the open list move from one person's
    // league to the next one's.
    OFFICIAL* next = people.world.add_record<OFFICIAL>(RECORD_TYPE_PERSON, 1099);
    people.official->league_id = 0;
    next->league_id = 1;
    OFFICIAL_RIG official(people);
    official.rig.show(people.official);
    official.button->set_property(four_char_code("slct"), TYPED_VALUE(true));
    official.tell("alob", TYPED_VALUE(true));
    // These two are ASSERTs because the lines below use the list's contents through the pointer.
    ASSERT_TRUE(official.list->is_visible());
    ASSERT_NE(official.list->get_data_item_list(), nullptr);
    EXPECT_EQ(official.list->get_data_item_list()->get_current(), first->get_table_index());
    EXPECT_EQ(pick_event_of(*official.list), PERSON_ATTRIBUTES_OFFICIAL_PANEL::LEAGUE_CHOSEN);

    official.rig.show(next);
    EXPECT_TRUE(official.list->is_visible()) << "the chooser stays open";
    // The list's current entry follows the new official's league; left on the first league it
    // would show the wrong person's choice.
    EXPECT_EQ(official.list->get_data_item_list()->get_current(), second->get_table_index());
    EXPECT_EQ(pick_event_of(*official.list), PERSON_ATTRIBUTES_OFFICIAL_PANEL::LEAGUE_CHOSEN);

    official.tell("dilc", TYPED_VALUE(false));
    EXPECT_FALSE(official.list->is_visible());
    // With the event cleared to 0, a list that is closed can no longer send a league pick to the
    // page.
    EXPECT_EQ(pick_event_of(*official.list), 0u) << "no later refresh of the list stores the old pick";
    EXPECT_EQ(people.official->league_id, 0);
    EXPECT_EQ(next->league_id, 1);
    // Opening, refilling and closing the chooser stored nothing for either official.
    EXPECT_FALSE(people.editor().can_undo());
}

namespace {

// The tree with every entry of the pages, and a plain container under
// each page's id.
struct TREE_RIG {
    // Builds the menu first and hands it to the tree as a property, then adds a page for each
    // leaf. The texts of the entries are their ids, since no test reads them.
    explicit TREE_RIG(EDITOR_WORLD& world)
    {
        world.editor.set_loaded(true);
        entries = new MENU_ITEM_SOURCE;
        // The rig holds a reference of its own, because it goes on reading the entries through its
        // pointer; the destructor gives it back.
        entries->add_reference();
        for (const char* id : { "mntl", "rept", "offc", "lang" })
            entries->add_item(STRING(id), code_of(id));
        // "play" and "coch" are headings with entries beneath them. They have no page of their own
        // and so are missing from the page ids below.
        MENU_ITEM_SOURCE* playing = entries->add_submenu(STRING("play"), four_char_code("play"));
        for (const char* id : { "posn", "tchp", "nonp", "prmo" })
            playing->add_item(STRING(id), code_of(id));
        MENU_ITEM_SOURCE* coaching = entries->add_submenu(STRING("coch"), four_char_code("coch"));
        for (const char* id : { "coat", "form" })
            coaching->add_item(STRING(id), code_of(id));
        tree = new TREE_MENU;
        tree->set_id(four_char_code("tree"));
        panel.add_child(tree, false, -1);
        tree->set_property(four_char_code("itms"), entries->as_value());
        for (const char* id : { "mntl", "rept", "posn", "tchp", "nonp", "prmo", "coat", "form", "offc", "lang" }) {
            CONTAINER* page = new CONTAINER;
            page->set_id(code_of(id));
            panel.add_child(page, false, -1);
        }
    }
    ~TREE_RIG() { entries->release(); }

    // The ids of the disabled entries, in the tree's order.
    std::string disabled()
    {
        std::string ids;
        // A heading stands before its entries here. The expected texts in the tests must follow
        // the same order, as the ids are joined with blanks and compared as one string.
        const char* all[] = { "mntl", "rept", "offc", "lang", "play", "posn", "tchp", "nonp", "prmo", "coch", "coat",
            "form" };
        for (const char* id : all) {
            const MENU_ITEM* entry = find(*entries, code_of(id));
            if (entry && entry->get(four_char_code("disa")).as_bool())
                ids += std::string(ids.empty() ? "" : " ") + id;
        }
        return ids;
    }
    // Searches depth first: an entry is compared before its submenu is entered, and null means
    // that the id is nowhere below this level.
    static const MENU_ITEM* find(const MENU_ITEM_SOURCE& level, uint32_t id)
    {
        for (int32_t i = 0; i < level.item_count(); ++i) {
            const MENU_ITEM* item = level.get_item(i);
            if (item->get_item_id() == id)
                return item;
            if (item->has_submenu())
                if (const MENU_ITEM* found = find(static_cast<const MENU_ITEM_SOURCE&>(*item), id))
                    return found;
        }
        return nullptr;
    }
    // The record travels as a bare pointer, so its type is lost on the way. It is made from a
    // PERSON pointer, and whoever takes it out must read it back as one.
    void show(PERSON* person) { panel.set_record(TYPED_VALUE(static_cast<const void*>(person))); }

    PERSON_ATTRIBUTES_PANEL panel;
    MENU_ITEM_SOURCE* entries;
    TREE_MENU* tree;
};

} // namespace

TEST(PERSON_ATTRIBUTES_PANEL, offers_the_pages_that_fit_the_persons_kind)
{
    // One person shown on a tree that already has a page chosen: the page before, the page
    // expected after, and the entries that must be disabled.
    struct CASE {
        PERSON_KIND kind;
        const char* page_before;
        const char* page_after;
        const char* disabled;
    };
    // A page that fits the person is kept, as "tchp" is for a player. Otherwise the page falls
    // back to "offc" for an official and to "mntl" for the others. A heading is disabled together
    // with all its entries.
    const CASE cases[] = {
        { PERSON_KIND::OFFICIAL, "tchp", "offc", "mntl rept play posn tchp nonp prmo coch coat form" },
        { PERSON_KIND::PLAYER, "form", "mntl", "offc coch coat form" },
        { PERSON_KIND::PLAYER, "tchp", "tchp", "offc coch coat form" },
        { PERSON_KIND::STAFF, "posn", "mntl", "offc play posn tchp nonp prmo" },
        { PERSON_KIND::BOTH, "offc", "mntl", "offc" },
        { PERSON_KIND::BOTH, "coat", "coat", "offc" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.page_before);
        // Each case gets a new world and a new tree, so no disabled entry or chosen page is
        // carried over from the case before.
        PERSON_SETTER_WORLD people;
        TREE_RIG rig(people.world);
        // The page is chosen before any person is shown, which leaves it to the showing of the
        // person to keep or replace it.
        rig.panel.set_property(PERSON_ATTRIBUTES_PANEL::SHOWN_PAGE, TYPED_VALUE(code_of(c.page_before)));
        rig.show(people.person(c.kind));
        EXPECT_EQ(rig.panel.get_page(), code_of(c.page_after));
        EXPECT_EQ(rig.disabled(), c.disabled);
        EXPECT_TRUE(rig.panel.find_child(code_of(c.page_after))->is_visible());
    }
}

TEST(PERSON_ATTRIBUTES_PANEL, leaves_entries_and_page_as_they_were_for_a_retired_person)
{
    PERSON_SETTER_WORLD people;
    TREE_RIG rig(people.world);
    // An official comes first because he disables most of the tree and moves the page to "offc".
    // Both would visibly change if the retired person were treated as a player or as staff.
    rig.show(people.official);
    const std::string disabled = rig.disabled();
    rig.show(people.retired);
    EXPECT_EQ(rig.panel.get_page(), four_char_code("offc"));
    EXPECT_EQ(rig.disabled(), disabled);
}
