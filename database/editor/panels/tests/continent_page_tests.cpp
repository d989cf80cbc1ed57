// The continent record panel and the continent detail page: neither
// creation nor deletion offered, the three-letter name in capitals when
// typed (as typed in the language editor), the world continent's fixed
// name, 'rgns' kept as typed, and the media sources of the continent scope.
#include "database/code/records/world/continent.h"
#include "database/code/files/database_language.h"
#include "database/code/records/world/language.h"
#include "database/code/records/world/media_source.h"
#include "database/editor/language_names.h"
#include "database/editor/panels/world/continent_detail_panel.h"
#include "database/editor/panels/world/continent_panel.h"
#include "database/editor/setters/city_continent_setter_list.h"
#include "database/editor/widgets/editor_titled_boxes.h"
#include "tqos/properties/typed_list.h"
#include "ui/controls/basic_button.h"
#include "ui/controls/edit_box.h"

#include "database/editor/panels/tests/detail_page_rig.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The detail page inside a continent panel, with a widget under every id
// it uses; two languages, English current.
struct CONTINENT_RIG : DETAIL_PAGE_RIG<CONTINENT_PANEL, CONTINENT_DETAIL_PANEL> {
    CONTINENT_RIG()
    {
        add_each<EDIT_BOX>({ "name", "shnm", "cnnm", "fdnm", "fsnm", "rgns" });
        add_each<BASIC_BUTTON>({ "nmbt", "tnbt", "cobt", "febt", "ftbt" });
        add(new CONTAINER, "medi");
        // An EXPECT is used because the ASSERT macros return from the function and can't be used
        // in a constructor.
        EXPECT_TRUE(world.add_languages({ 1, 2 }));
        // The id 3 is used again further down, to find the continent's entry in a language and as
        // the area of the media sources.
        continent = world.add_record<CONTINENT>(RECORD_TYPE_CONTINENT, 3);
        continent->set_name(STRING("Oceania"));
    }
    void show(CONTINENT* shown) { select(shown); }

    CONTINENT* continent;
};

} // namespace

TEST(CONTINENT_PANEL, offers_neither_creation_nor_deletion)
{
    CONTINENT_RIG rig;
    rig.show(rig.continent);
    expect_no_creation_or_deletion(rig.panel);
    EXPECT_FALSE(rig.panel.has_several_pages());
    expect_no_current_record_name(rig.panel);
    EXPECT_EQ(plain_text(rig.heading->get_property_value(four_char_code("titl")).as_string()), ": Oceania");
}

TEST(CONTINENT_DETAIL_PANEL, stores_a_typed_three_letter_name_in_capitals_but_the_language_editors_as_typed)
{
    CONTINENT_RIG rig;
    rig.show(rig.continent);
    // Typing goes through the page, which upper-cases the text before storing it; the box then
    // shows the stored form.
    rig.type("shnm", "oce");
    EXPECT_EQ(plain_text(rig.continent->get_three_letter_name()), "OCE");
    EXPECT_EQ(rig.text_of("shnm"), "OCE");
    // "Oce" becomes "OCE", which is already stored, so the step count taken here must not move.
    const int32_t steps = rig.steps();
    rig.type("shnm", "Oce");
    EXPECT_EQ(rig.steps(), steps) << "the same name after upper-casing records nothing";

    // The names in every language: the second language's three-letter
    // name, as typed, in a new entry; one step.
    ASSERT_TRUE(change_language_names(rig.world, &set_continent_language_names, *rig.continent,
        CONTINENT_LANGUAGE_NAMES, 2 * 6, { { 6, TYPED_VALUE(true) }, { 8, TYPED_VALUE("oze") } }));
    // The change covers two languages with six values each. Values 6 and 8 are the first and third
    // of the second language's six: a tick and the three-letter name. Both together count as one
    // step.
    EXPECT_EQ(rig.steps(), steps + 1);
    // Languages are counted from 0, so this is the second one. Its entry is looked up by the
    // continent's unique id.
    auto* entry = dynamic_cast<CONTINENT_LANG*>(rig.world.database.get_language_at(1)->continent_names.find_entry_by_id(3));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(plain_text(entry->get_texts().three_letter_name), "oze");
    ASSERT_TRUE(rig.world.editor.undo());
    // Undo has to remove the entry that the change created, not just empty its texts.
    EXPECT_EQ(rig.world.database.get_language_at(1)->continent_names.find_entry_by_id(3), nullptr);
}

TEST(CONTINENT_DETAIL_PANEL, shows_the_world_continent_as_world_whatever_its_name)
{
    CONTINENT_RIG rig;
    // The page tells the world continent by its id, so the record is given a quite different name
    // to show that the name plays no part.
    auto* everywhere = rig.world.add_record<CONTINENT>(RECORD_TYPE_CONTINENT, CONTINENT::WORLD_ID);
    everywhere->set_name(STRING("Globe"));
    rig.show(everywhere);
    EXPECT_EQ(rig.text_of("name"), "World");
    // The typed name does reach the record, yet the box goes back to "World": what is shown and
    // what is stored differ on purpose for this continent.
    rig.type("name", "Planet");
    EXPECT_EQ(plain_text(everywhere->get_name()), "Planet");
    EXPECT_EQ(rig.text_of("name"), "World");
}

TEST(CONTINENT_DETAIL_PANEL, keeps_rgns_as_typed_and_refuses_a_text_that_is_no_number_or_past_a_32_bit_real)
{
    CONTINENT_RIG rig;
    rig.continent->set_regional_strength(2.0f);
    rig.show(rig.continent);
    // The text shown for 2.0 is kept for the last check, which makes sure that it differs from the
    // text for 1.5.
    const std::string stored_text = rig.text_of("rgns");
    rig.type("rgns", "1.5");
    // 1.5 has an exact binary form, so comparing for plain equality is sound here.
    EXPECT_EQ(rig.continent->get_regional_strength(), 1.5f);
    EXPECT_EQ(rig.text_of("rgns"), "1.5");
    rig.type("rgns", "1.50");
    EXPECT_EQ(rig.text_of("rgns"), "1.50") << "the text as typed, though the figure is the same";
    // Counted after "1.50" was typed, so the checks below hold whether or not that entry made a
    // step of its own.
    const int32_t steps = rig.steps();
    rig.type("rgns", "strong");
    EXPECT_EQ(rig.steps(), steps);
    EXPECT_EQ(rig.continent->get_regional_strength(), 1.5f);
    EXPECT_NE(rig.text_of("rgns"), "strong") << "the stored figure shown again";
    // A figure no 32-bit real holds would be kept as infinity: refused.
    rig.type("rgns", "1000000000000000000000000000000000000000");
    // The largest finite 32-bit real is about 3.4 times ten to the 38th. The figure typed is
    // beyond it, so no step may be recorded and 1.5 must stay.
    EXPECT_EQ(rig.steps(), steps);
    EXPECT_EQ(rig.continent->get_regional_strength(), 1.5f);
    STRING stored;
    // The expected text is made by the string class from the same figure, so the test doesn't
    // depend on how many digits it writes.
    stored.assign_double(1.5);
    EXPECT_EQ(rig.text_of("rgns"), plain_text(stored)) << "the stored figure shown again";
    // Showing the continent again drops the text as typed; the box is filled from the stored
    // figure.
    rig.show(rig.continent);
    STRING written;
    written.assign_double(1.5);
    EXPECT_EQ(rig.text_of("rgns"), plain_text(written));
    EXPECT_NE(stored_text, plain_text(written));
}

TEST(CONTINENT_DETAIL_PANEL, lists_only_the_media_sources_of_the_continent_scope)
{
    CONTINENT_RIG rig;
    // All three sources have the continent's id as their area, so only the scope can decide which
    // is listed.
    const struct {
        int32_t unique_id;
        uint8_t scope;
    } sources[] = { { 11, 5 }, { 12, 2 }, { 13, 7 } };
    for (const auto& s : sources) {
        auto* source = rig.world.add_record<MEDIA_SOURCE>(RECORD_TYPE_MEDIA_SOURCE, s.unique_id);
        source->set_scope(s.scope);
        source->set_area(3);
    }
    rig.show(rig.continent);
    // One source gives one link and no comma; a second one would add both a comma and a link.
    EXPECT_EQ(dynamic_cast<CONTAINER*>(rig.child("medi"))->child_count(), 1);
}
