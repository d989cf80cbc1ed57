// The nation statistics page on the sample database, laid out by the skin:
// languages chosen for a position past the nation's list, unticked into an
// empty entry, shares typed alone; the figures typed, refused past their
// width and undone one step each; group membership as 2 and 1; the youth
// generation's default by unique id.
#include "database/code/records/world/language.h"
#include "database/code/records/clubs/nation.h"
#include "database/editor/panels/nations/nation_statistics_panel.h"
#include "database/editor/panels/tests/sample_page_test_support.h"
#include "ui/controls/popup_button.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The language group of a position: its label, whether it is ticked, and
// its share with whether the share may be typed.
struct GROUP_SHOWN {
    std::string label;
    bool ticked;
    std::string share;
    // Read as the opposite of the box's disabled flag, so true means that the user can type.
    bool share_open;
};

// The language groups are read through their widgets' ids and changed through the same events the
// widgets send, while the figures are also read from the nation directly.
class STATISTICS_PAGE : public SAMPLE_PAGE_TEST<NATION_STATISITICS_PANEL> {
protected:
    NATION* nation_named(const char* short_name)
    {
        return dynamic_cast<NATION*>(find_record_by_text(world.database, RECORD_TYPE_NATION, "short", short_name));
    }
    // The choosers expect a language's place in the table, so the name is looked up by a walk
    // through the table. The name must exist there, since callers use the result unchecked.
    int32_t language_index(const char* name)
    {
        const DATABASE_TABLE_BASE* languages = world.database.get_table(RECORD_TYPE_LANGUAGE);
        for (int32_t i = 0; i < languages->get_count(); ++i)
            if (auto* language = dynamic_cast<LANGUAGE*>(languages->get_record(i));
                language && plain_text(language->get_name()) == name)
                return i;
        // ADD_FAILURE marks the test as failed but does not stop it, hence the -1 for the caller.
        ADD_FAILURE() << "no language " << name;
        return -1;
    }
    // The language's name as a label shows it.
    std::string shown_name(const char* name)
    {
        STRING text;
        // The label is compared with the rendered text and not with get_name(), so the tests hold
        // whatever form render() gives the name.
        world.database.get_table(RECORD_TYPE_LANGUAGE)->get_record(language_index(name))->render(text, "");
        return plain_text(text);
    }
    GROUP_SHOWN group(const char* box, const char* label, const char* share)
    {
        // With one argument flag_of reads the tick of the box, with "disa" the disabled state of
        // the share.
        return { text_of(label), flag_of(box), text_of(share), !flag_of(share, "disa") };
    }
};

void expect_group(const char* what, const GROUP_SHOWN& shown, const std::string& label, bool ticked,
    const char* share)
{
    // The trace names the group, since a failed check in here would otherwise point at this helper
    // and not at the position meant.
    SCOPED_TRACE(what);
    EXPECT_EQ(shown.label, label);
    EXPECT_EQ(shown.ticked, ticked);
    EXPECT_EQ(shown.share, share);
    EXPECT_EQ(shown.share_open, ticked) << "a share is typed only while its language is ticked";
}

} // namespace

TEST_F(STATISTICS_PAGE, a_second_language_for_a_nation_without_languages_leaves_the_first_empty)
{
    NATION* nation = nation_named("Aldoria");
    // The list is emptied directly on the record, so it makes no step and the step counts below
    // start from 0.
    nation->languages.clear();
    show(nation);
    expect_group("first before", group("flgv", "frst", "firp"), "Not Set", false, "0");
    expect_group("second before", group("slgv", "scnd", "secp"), "Not Set", false, "0");

    tell("slgv", TYPED_VALUE(true));
    EXPECT_FALSE(flag_of("slob", "hidn")) << "ticking shows the chooser and stores nothing";
    EXPECT_EQ(steps(), 0);
    choose("stsl", language_index("Norwegian"));
    EXPECT_EQ(steps(), 1);
    // A choice for the second position has to lengthen the list from 0 to 2, and the first place
    // is filled with an entry of no language and share 0.
    ASSERT_EQ(nation->languages.get_count(), 2);
    EXPECT_EQ(nation->get_first_language(), nullptr);
    EXPECT_EQ(nation->get_first_language_level(), 0);
    EXPECT_EQ(plain_text(nation->get_second_language()->get_name()), "Norwegian");
    // A newly chosen language starts at share 100, whatever the other positions hold.
    EXPECT_EQ(nation->get_second_language_level(), 100);
    expect_group("first after", group("flgv", "frst", "firp"), "Not Set", false, "0");
    expect_group("second after", group("slgv", "scnd", "secp"), shown_name("Norwegian"), true, "100");

    ASSERT_TRUE(world.editor.undo());
    EXPECT_EQ(nation->get_second_language(), nullptr);
}

TEST_F(STATISTICS_PAGE, unticking_the_third_language_keeps_an_empty_entry_at_share_100)
{
    NATION* nation = nation_named("Brevania");
    ASSERT_EQ(nation->languages.get_count(), 3) << "the sample's nation of three languages";
    show(nation);
    expect_group("third", group("tlgv", "thrd", "thip"), shown_name("Spanish"), true, "4");
    tell("tlgv", TYPED_VALUE(false));
    EXPECT_EQ(steps(), 1);
    // The entry is emptied, not removed, so the count stays 3. Its share goes from 4 to 100,
    // although no language is left to have it.
    ASSERT_EQ(nation->languages.get_count(), 3);
    EXPECT_EQ(nation->get_third_language(), nullptr);
    EXPECT_EQ(nation->get_third_language_level(), 100);
    expect_group("third unticked", group("tlgv", "thrd", "thip"), "Not Set", false, "100");
    EXPECT_TRUE(flag_of("tlob", "hidn"));

    ASSERT_TRUE(world.editor.undo());
    EXPECT_EQ(steps(), 0) << "the language and its share were one step";
    // The nation is shown again before the group is read, so that the widgets are filled from the
    // record as undo left it.
    show(nation);
    expect_group("third again", group("tlgv", "thrd", "thip"), shown_name("Spanish"), true, "4");
}

TEST_F(STATISTICS_PAGE, a_typed_share_changes_its_position_alone)
{
    NATION* nation = nation_named("Brevania");
    // The shares add up to 150 on purpose: a page that balanced them to 100 would change the other
    // two positions when the first is typed.
    nation->languages.element(0).level = 100;
    nation->languages.element(1).level = 40;
    nation->languages.element(2).level = 10;
    show(nation);
    type("firp", "60");
    EXPECT_EQ(nation->get_first_language_level(), 60);
    EXPECT_EQ(nation->get_second_language_level(), 40);
    EXPECT_EQ(nation->get_third_language_level(), 10);
    EXPECT_EQ(plain_text(nation->get_first_language()->get_name()), "English") << "the language stays";
    EXPECT_EQ(text_of("firp"), "60");
    EXPECT_EQ(steps(), 1);
    // A language chosen again takes the share 100; the same one stores
    // nothing.
    choose("stfl", language_index("English"));
    EXPECT_EQ(steps(), 1);
    // Choosing English again keeps the typed 60; a fresh choice would have put 100 here.
    EXPECT_EQ(nation->get_first_language_level(), 60);
    // Spanish is already this nation's third language and is still accepted for the first
    // position.
    choose("stfl", language_index("Spanish"));
    EXPECT_EQ(nation->get_first_language_level(), 100);
    EXPECT_EQ(text_of("firp"), "100");
}

// Every figure is one undo step, refused (the stored value shown again)
// when it is no number or does not fit its field.
TEST_F(STATISTICS_PAGE, typed_figures_are_held_to_their_fields_and_undone_one_by_one)
{
    NATION* nation = nation_named("Costamar");
    // The starting figures are written straight to the record and make no steps, so the undo loop
    // at the end must arrive exactly at them.
    nation->club_count = 12;
    nation->staff_count = 300;
    nation->supd_value = 4;
    nation->importance = 9;
    nation->league_standard = 11;
    nation->economic_factor = 8;
    show(nation);
    // Each case gives the box, the text typed, whether that makes a step, and the text the box
    // must show afterwards. The order matters, as a later case starts from what an earlier one
    // stored: "16" is a step the first time and none the second.
    const struct {
        const char* box;
        const char* typed;
        bool stored;
        const char* shown;
    } cases[] = {
        { "clbs", "40000", false, "12" },
        { "clbs", "-2", true, "-2" },
        { "staf", "many", false, "300" },
        { "staf", "150000", true, "150000" },
        { "supd", "300", false, "4" },
        { "supd", "-7", true, "-7" },
        { "impt", "128", false, "9" },
        { "impt", "14", true, "14" },
        { "stnd", "", false, "11" },
        { "stnd", "127", true, "127" },
        { "ecfa", "0x10", false, "8" },
        { "ecfa", "16", true, "16" },
        { "ecfa", "16", false, "16" },
    };
    world.editor.set_modified(false);
    // Counts the steps expected so far; six of the thirteen cases store something. Checking after
    // each case pins a wrong step to the text that caused it.
    int32_t stored = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " '" + c.typed + "'");
        type(c.box, c.typed);
        stored += c.stored ? 1 : 0;
        EXPECT_EQ(steps(), stored);
        EXPECT_EQ(text_of(c.box), c.shown);
    }
    EXPECT_TRUE(world.editor.is_modified());
    // The cast reads the sixteen bits as a signed number, so -2 compares equal even if the field
    // is unsigned and holds 65534. The cast to int8_t below does the same for one byte.
    EXPECT_EQ(int16_t(nation->club_count), -2);
    EXPECT_EQ(nation->staff_count, 150000);
    EXPECT_EQ(int8_t(nation->supd_value), -7);
    EXPECT_EQ(nation->importance, 14);
    EXPECT_EQ(nation->league_standard, 127);
    EXPECT_EQ(nation->economic_factor, 16);
    // One undo for each stored figure. Every field changed only once, so all must be back at their
    // starting figures.
    for (int32_t step = 0; step < stored; ++step)
        ASSERT_TRUE(world.editor.undo());
    EXPECT_EQ(nation->club_count, 12);
    EXPECT_EQ(nation->staff_count, 300);
    EXPECT_EQ(nation->supd_value, 4);
    EXPECT_EQ(nation->importance, 9);
    EXPECT_EQ(nation->league_standard, 11);
    EXPECT_EQ(nation->economic_factor, 8);
}

TEST_F(STATISTICS_PAGE, group_membership_is_2_ticked_and_1_unticked)
{
    NATION* nation = nation_named("Costamar");
    // 0 is a third state the page itself never writes here: it reads as unticked, but unticking
    // stores 1.
    nation->set_group_membership(0);
    show(nation);
    EXPECT_FALSE(flag_of("grpm")) << "a stored 0 is no membership";
    tell("grpm", TYPED_VALUE(true));
    EXPECT_EQ(nation->get_group_membership(), 2);
    EXPECT_TRUE(flag_of("grpm"));
    tell("grpm", TYPED_VALUE(false));
    EXPECT_EQ(nation->get_group_membership(), 1);
    EXPECT_FALSE(flag_of("grpm"));
    EXPECT_EQ(steps(), 2);
    world.editor.set_modified(false);
    // The byte is already 1, so telling the page the same thing again must neither add a step nor
    // mark the database as modified.
    tell("grpm", TYPED_VALUE(false));
    EXPECT_EQ(steps(), 2) << "an unchanged byte is no step";
    EXPECT_FALSE(world.editor.is_modified());
    ASSERT_TRUE(world.editor.undo());
    // The undo takes back the untick, the last real change, and so returns to 2 and not to the
    // first 0.
    EXPECT_EQ(nation->get_group_membership(), 2);
}

TEST_F(STATISTICS_PAGE, the_development_state_is_picked_from_its_three_names)
{
    NATION* nation = nation_named("Costamar");
    nation->development_state = 2;
    show(nation);
    auto* popup = dynamic_cast<POPUP_BUTTON*>(child("devl"));
    ASSERT_NE(popup, nullptr);
    // The popup's selection is the stored state itself, counted from 1, so 2 is the second name.
    EXPECT_EQ(popup->get_property_value(four_char_code("slct")).as_long(), 2);
    const char* const names[] = { "Developed", "Developing", "Third world" };
    for (int32_t state = 1; state <= 3; ++state)
        EXPECT_EQ(plain_text(NATION_STATISITICS_PANEL::development_text(state)), names[state - 1]);
    // A state outside 1 to 3 gives an empty text, not the nearest name.
    EXPECT_EQ(plain_text(NATION_STATISITICS_PANEL::development_text(4)), "");
    choose("devl", 3);
    EXPECT_EQ(nation->development_state, 3);
    EXPECT_EQ(steps(), 1);
    ASSERT_TRUE(world.editor.undo());
    EXPECT_EQ(nation->development_state, 2);
}

TEST_F(STATISTICS_PAGE, a_youth_generation_of_0_shows_the_default_of_the_unique_id)
{
    const struct {
        int32_t unique_id;
        const char* shown;
    } cases[] = { { 135, "100" }, { 757, "4" }, { 797, "3" }, { 802, "3" }, { 900000, "5" } };
    NATION* nation = nation_named("Farrowland");
    nation->youth_generation = 0;
    // The test changes the unique id of a live record, so the real one is kept here and put back
    // before anything is typed.
    const int32_t own_id = nation->get_unique_id();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unique_id);
        nation->set_unique_id(c.unique_id);
        // The page must be shown again for each id, because the default is worked out when the
        // nation is shown and the id was changed behind the page's back.
        show(nation);
        EXPECT_EQ(text_of("ytgn"), c.shown);
    }
    nation->set_unique_id(own_id);
    show(nation);
    // The value shown, typed back, is stored in the byte.
    type("ytgn", "5");
    // The text equals the default on display, but the byte held 0, so storing 5 is a real change
    // and makes a step.
    EXPECT_EQ(nation->youth_generation, 5);
    EXPECT_EQ(steps(), 1);
    ASSERT_TRUE(world.editor.undo());
    EXPECT_EQ(nation->youth_generation, 0);
}
