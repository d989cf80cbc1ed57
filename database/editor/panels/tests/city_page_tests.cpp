// The city record panel and the city detail page: creation and deletion
// offered, a deletion that unlinks everything naming the city in one undo
// step, typed numbers refused outside their fields, the inhabitants
// classes, the nation that stays once set, the media sources that cover
// the city, and the names in every language as one undoable edit.
#include "database/code/records/world/city.h"
#include "database/code/files/database_language.h"
#include "database/code/records/world/language.h"
#include "database/code/records/world/media_source.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/clubs/stadium.h"
#include "database/code/records/world/weather.h"
#include "database/editor/language_names.h"
#include "database/editor/panel_framework/data_item_panel.h"
#include "database/editor/panels/world/city_detail_panel.h"
#include "database/editor/panels/world/city_panel.h"
#include "database/editor/setters/city_continent_setter_list.h"
#include "database/editor/tests/record_operation_test_support.h"
#include "database/editor/widgets/editor_titled_boxes.h"
#include "tqos/properties/typed_list.h"
#include "ui/controls/basic_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/edit_box.h"
#include "ui/controls/popup_button.h"

#include "database/editor/panels/tests/detail_page_rig.h"
#include "database/code/records/people/base_playing_data.h"

#include <gtest/gtest.h>

#include <string>

using namespace record_operation_tests;

namespace {

// The detail page inside a city panel, with a widget of the class the page
// needs under every id it uses; a city of the record operations' world
// (whose nation has the unique id 765).
struct CITY_RIG : CLUB_WORLD_DETAIL_PAGE_RIG<CITY_PANEL, CITY_DETAIL_PANEL> {
    // The children are added before send_init so that the page's init runs with them in place. The
    // city comes after it, with no nation, language or weather linked. Its unique id 300 matters
    // later: media sources name it as their area, and the names in each language are filed under
    // it.
    CITY_RIG()
    {
        add_each<EDIT_BOX>({ "name", "cizn", "lati", "long", "alti", "attr" });
        add_each<BASIC_BUTTON>({ "nmbt", "cdbt" });
        add_each<CHECK_BOX>({ "natv", "lanv", "wtrv", "ntob", "laob", "wtob" });
        add_each<CLICKABLE_LABEL>({ "natn", "lang", "wthr" });
        add(new POPUP_BUTTON, "inha");
        add(new CONTAINER, "medi");
        add(new DATA_ITEM_PANEL, "dtip");
        send_init();
        city = clubs.world.add_city(300);
        city->set_name(STRING("Port Avalon"));
    }
    // ASSERT_TRUE returns from this function alone, so a failed selection is reported but the
    // calling test goes on. Call it after the setters, so that the page reads the values they
    // wrote.
    void show() { ASSERT_TRUE(panel.select_record(city->get_table_index())); }

    CITY* city;
};

} // namespace

// create_record gives back the new city's place in the table, or a negative number on failure,
// which is why the index is checked before the record is fetched with it. The new city gets the
// nation of the rig's world and an attraction of 10, with no weather and zero coordinates.
TEST(CITY_PANEL, offers_creation_and_makes_a_new_city_in_the_nation_765)
{
    CITY_RIG rig;
    EXPECT_TRUE(rig.panel.can_create_record());
    EXPECT_FALSE(rig.panel.has_several_pages());
    EXPECT_FALSE(rig.panel.can_add_team());
    EXPECT_FALSE(rig.panel.can_delete_team());
    const int32_t index = rig.panel.create_record();
    ASSERT_GE(index, 0);
    auto* made = dynamic_cast<CITY*>(rig.clubs.world.database.get_table(RECORD_TYPE_CITY)->get_record(index));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(plain_text(made->get_name()), "New City");
    EXPECT_EQ(made->get_nation(), rig.clubs.nation);
    EXPECT_EQ(made->get_weather(), nullptr);
    EXPECT_EQ(made->get_attraction(), 10);
    EXPECT_EQ(made->get_altitude(), 0);
    EXPECT_EQ(made->get_latitude(), 0.0f);
    // The new city is selected by its index before any text of the page is read.
    ASSERT_TRUE(rig.panel.select_record(index));
    EXPECT_EQ(rig.text_of("attr"), "10");
    // Both coordinates are 0, so their boxes must read alike, whatever form the page gives to a
    // real number.
    EXPECT_EQ(rig.text_of("lati"), rig.text_of("long"));
    EXPECT_TRUE(rig.page->is_linked(CITY_DETAIL_PANEL::NATION_GROUP));
}

// Three kinds of record point at the city: a nation by its capital, a stadium by its city and a
// person by the place of birth. The deletion has to clear these links and put them in the same
// undo step as the removal. The links are made by setters, which leave no undo step, so one undo
// must empty the list.
TEST(CITY_PANEL, deleting_a_city_unlinks_its_capital_stadium_and_person_in_one_undo_step)
{
    CITY_RIG rig;
    rig.clubs.nation->set_capital(rig.city);
    auto* stadium = rig.clubs.world.add_record<STADIUM>(RECORD_TYPE_STADIUM, 301);
    stadium->set_city(rig.city);
    ACTUAL_PLAYER* native = rig.clubs.add_person(1000, nullptr, 1);
    native->set_city_of_birth(rig.city);
    // The string starts with other text, so the name read below can only have been written by
    // get_current_record_name.
    STRING untouched("kept");
    rig.show();
    ASSERT_TRUE(rig.panel.can_delete_record());
    ASSERT_TRUE(rig.panel.get_current_record_name(untouched));
    EXPECT_EQ(plain_text(untouched), "Port Avalon");

    ASSERT_TRUE(rig.panel.delete_current_record());
    EXPECT_EQ(rig.clubs.nation->get_capital(), nullptr);
    EXPECT_EQ(stadium->get_city(), nullptr);
    EXPECT_EQ(native->get_city_of_birth(), nullptr);
    ASSERT_TRUE(rig.clubs.editor().undo());
    EXPECT_FALSE(rig.clubs.editor().can_undo()) << "one step";
    // These compare pointers with the one kept since before the deletion, so the undo has to bring
    // the city back at the same address, not as a copy elsewhere.
    EXPECT_EQ(rig.clubs.nation->get_capital(), rig.city);
    EXPECT_EQ(stadium->get_city(), rig.city);
    EXPECT_EQ(native->get_city_of_birth(), rig.city);
}

// Each case gives a box, the typed text and whether it is accepted. The cases run one after
// another on one city, so a refused text must leave what the last accepted one stored. Altitude is
// a signed 16-bit number, which -32769 misses by one. Attraction is a signed byte: 200 is refused
// although its eight bits equal those of -56, which is accepted. Spaces around a number, as in "
// 7.5 ", do no harm.
TEST(CITY_DETAIL_PANEL, refuses_typed_numbers_that_are_no_numbers_or_do_not_fit_their_fields)
{
    CITY_RIG rig;
    rig.city->set_altitude(120);
    rig.city->set_attraction(10);
    rig.city->set_latitude(51.5f);
    rig.show();
    const std::string latitude_shown = rig.text_of("lati");
    const TYPED_TEXT cases[] = {
        { "alti", "70000", false },
        { "alti", "-32769", false },
        { "alti", "12x", false },
        { "alti", "-40", true },
        { "attr", "300", false },
        { "attr", "200", false },
        { "attr", "", false },
        { "attr", "-56", true },
        { "lati", "north", false },
        { "lati", "1.5.2", false },
        { "lati", "-12.25", true },
        { "long", " 7.5 ", true },
        // Past what a 32-bit real holds: it would be kept as infinity.
        { "lati", "1000000000000000000000000000000000000000", false },
        { "long", "-400000000000000000000000000000000000000.5", false },
    };
    check_typed_texts(rig, cases);
    // The casts read the stored bits as signed numbers, whichever type the getters return.
    EXPECT_EQ(int16_t(rig.city->get_altitude()), -40);
    EXPECT_EQ(int8_t(rig.city->get_attraction()), -56);
    // The overlong numbers came after -12.25 and 7.5 in the list, so these values also show that
    // the two refusals stored nothing.
    EXPECT_EQ(rig.city->get_latitude(), -12.25f);
    EXPECT_EQ(rig.city->get_longitude(), 7.5f);
    EXPECT_NE(rig.text_of("lati"), latitude_shown);
    EXPECT_EQ(rig.text_of("alti"), "-40");
}

// An item's id is the class number itself, and the loop checks that it equals the item's row. The
// last class is therefore 15, and 16 is the first number past the list.
TEST(CITY_DETAIL_PANEL, offers_sixteen_inhabitant_classes_and_stores_the_class_picked)
{
    CITY_RIG rig;
    auto* popup = dynamic_cast<POPUP_BUTTON*>(rig.child("inha"));
    const MENU_ITEM_SOURCE* items = popup->get_items();
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->item_count(), CITY_DETAIL_PANEL::INHABITANT_CLASSES);
    for (int32_t i = 0; i < items->item_count(); ++i)
        EXPECT_EQ(items->get_item(i)->get_item_id(), uint32_t(i));
    EXPECT_EQ(plain_text(items->get_item(15)->get_text()), "20,000,001+");
    EXPECT_EQ(plain_text(items->get_item(0)->get_text()), "Unknown");
    rig.city->set_inhabitants(4);
    rig.show();
    EXPECT_EQ(popup->get_property_value(four_char_code("slct")).as_long(), 4);
    // The order matters: 15 and 0 are stored, then 16 must change nothing, so the city ends at 0.
    for (const int32_t picked : { 15, 0, 16 }) {
        SCOPED_TRACE(picked);
        rig.tell("inha", TYPED_VALUE(picked), four_char_code("slct"));
    }
    EXPECT_EQ(rig.city->get_inhabitants(), 0) << "a class past the list stores nothing";
    // One undo brings back 15. Had the refused 16 left a step of its own, this undo would have
    // used it up and the class would still be 0.
    ASSERT_TRUE(rig.clubs.editor().undo());
    EXPECT_EQ(rig.city->get_inhabitants(), 15);
}

// The nation can be set and replaced but not cleared: its tick box is free while there is none and
// is disabled once a nation is stored. Language and weather can be cleared by unticking, each in
// an undo step of its own.
TEST(CITY_DETAIL_PANEL, keeps_the_nation_once_set_while_language_and_weather_clear_in_one_step_each)
{
    CITY_RIG rig;
    NATION* other = rig.clubs.world.add_nation(766);
    auto* language = rig.clubs.world.add_record<LANGUAGE>(RECORD_TYPE_LANGUAGE, 5);
    auto* weather = rig.clubs.world.add_record<WEATHER>(RECORD_TYPE_WEATHER, 6);
    rig.city->set_local_language(language);
    rig.city->set_weather(weather);
    rig.show();
    EXPECT_FALSE(rig.disabled("natv"));
    EXPECT_EQ(rig.text_of("natn"), "Not Set");
    rig.tell("natv", TYPED_VALUE(true));
    // The nation chosen arrives under the id "snat" as a place in the nation table, not as the
    // unique id 766.
    rig.tell("snat", TYPED_VALUE(other->get_table_index()), four_char_code("slct"));
    EXPECT_EQ(rig.city->get_nation(), other);
    EXPECT_TRUE(rig.disabled("natv")) << "a nation once set cannot be unticked";
    rig.tell("snat", TYPED_VALUE(rig.clubs.nation->get_table_index()), four_char_code("slct"));
    EXPECT_EQ(rig.city->get_nation(), rig.clubs.nation) << "only replaced";

    const struct {
        const char* box;
        const char* label;
    } groups[] = { { "lanv", "lang" }, { "wtrv", "wthr" } };
    for (const auto& g : groups) {
        SCOPED_TRACE(g.box);
        EXPECT_FALSE(rig.disabled(g.box));
        // The count is taken again for each group, so an untick that made two steps, or none,
        // would show up under the group's own trace.
        const int32_t steps = rig.steps();
        rig.tell(g.box, TYPED_VALUE(false));
        EXPECT_EQ(rig.steps(), steps + 1);
        EXPECT_EQ(rig.text_of(g.label), "Not Set");
        EXPECT_TRUE(rig.disabled(g.label));
    }
    EXPECT_EQ(rig.city->get_local_language(), nullptr);
    EXPECT_EQ(rig.city->get_weather(), nullptr);
    // Weather was cleared last, so it alone comes back; the language stays empty, which shows that
    // the two were not joined in one step.
    ASSERT_TRUE(rig.clubs.editor().undo());
    EXPECT_EQ(rig.city->get_weather(), weather);
    EXPECT_EQ(rig.city->get_local_language(), nullptr);

    // A language is picked under its label's id; ticking alone stores none.
    const int32_t steps = rig.steps();
    // The tick by itself changes no record, so the count of undo steps stays as it was until a
    // language is chosen.
    rig.tell("lanv", TYPED_VALUE(true));
    EXPECT_EQ(rig.steps(), steps);
    rig.tell("lang", TYPED_VALUE(language->get_table_index()), four_char_code("slct"));
    EXPECT_EQ(rig.city->get_local_language(), language);
}

// A source belongs to the city when its scope is 2 and its area is the city's unique id. For city
// 300 that leaves sources 1 and 4: source 2 has another scope and source 3 names city 301. Two
// links with a comma between them make three children.
TEST(CITY_DETAIL_PANEL, lists_the_media_sources_of_the_city_scope_that_cover_it)
{
    CITY_RIG rig;
    const struct {
        int32_t unique_id;
        uint8_t scope;
        int32_t area;
    } sources[] = { { 1, 2, 300 }, { 2, 5, 300 }, { 3, 2, 301 }, { 4, 2, 300 } };
    for (const auto& s : sources) {
        auto* source = rig.clubs.world.add_record<MEDIA_SOURCE>(RECORD_TYPE_MEDIA_SOURCE, s.unique_id);
        source->set_scope(s.scope);
        source->set_area(s.area);
    }
    rig.show();
    auto* media = dynamic_cast<CONTAINER*>(rig.child("medi"));
    ASSERT_EQ(media->child_count(), 3) << "two links and the comma between them";
    EXPECT_NE(dynamic_cast<CLICKABLE_LABEL*>(media->child_at(0)), nullptr);
    EXPECT_EQ(plain_text(media->child_at(1)->get_property_value(four_char_code("text")).as_string()), ",  ");
    EXPECT_NE(dynamic_cast<CLICKABLE_LABEL*>(media->child_at(2)), nullptr);
    // Another city shows its own list, not one added to the last.
    CITY* other = rig.clubs.world.add_city(301);
    ASSERT_TRUE(rig.panel.select_record(other->get_table_index()));
    // City 301 has source 3 alone, so one child is expected; had the children of city 300 been
    // kept, there would be more.
    EXPECT_EQ(media->child_count(), 1);
    // A city no source covers reads "None" beside the row's caption.
    CITY* uncovered = rig.clubs.world.add_city(302);
    ASSERT_TRUE(rig.panel.select_record(uncovered->get_table_index()));
    ASSERT_EQ(media->child_count(), 1);
    EXPECT_EQ(plain_text(media->child_at(0)->get_property_value(four_char_code("text")).as_string()), "None");
}

// The list of names holds three values for each language, so two languages take 2 * 3. Index 3 is
// 1 * 3 + 0, the tick of the second language, and 5 is 1 * 3 + 2, its name for the citizens. Index
// 4 is not in the edit, and so name 0 of the new entry stays empty.
TEST(CITY_DETAIL_PANEL, a_name_retitles_the_page_and_the_names_in_every_language_are_one_edit)
{
    CITY_RIG rig;
    ASSERT_TRUE(rig.clubs.world.add_languages({ 1, 2 }));
    rig.show();
    rig.type("name", "Avalon Harbour");
    EXPECT_EQ(plain_text(rig.city->get_name()), "Avalon Harbour");
    // The heading has to follow the typed name at once, without the city being selected again.
    EXPECT_EQ(plain_text(rig.heading->get_property_value(four_char_code("titl")).as_string()), ": Avalon Harbour");
    rig.type("cizn", "Avalonians");
    EXPECT_EQ(plain_text(rig.city->get_citizen_name()), "Avalonians");

    // The citizens' name in the second language: a new entry, one step.
    ASSERT_TRUE(change_language_names(rig.clubs.world, &set_city_language_names, *rig.city,
        CITY_LANGUAGE_NAMES, 2 * 3, { { 3, TYPED_VALUE(true) }, { 5, TYPED_VALUE("Avalonier") } }));
    // Languages are counted from 0, so place 1 is the second one. Its entry is looked up by the
    // city's unique id, not by its place in the city table.
    DATABASE_LANGUAGE* second = rig.clubs.world.database.get_language_at(1);
    auto* entry = dynamic_cast<CITY_LANG*>(second->city_names.find_entry_by_id(300));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(plain_text(entry->get_name(1)), "Avalonier");
    EXPECT_EQ(plain_text(entry->get_name(0)), "");
    ASSERT_TRUE(rig.clubs.editor().undo());
    // The edit made the entry, so undoing it must remove the entry altogether and not just empty
    // its names.
    EXPECT_EQ(second->city_names.find_entry_by_id(300), nullptr);
}
