// The city, continent, injury, language, currency, media source and
// weather pages on the sample database, end to end, as the editor screen
// holds them: a record of each type opened from the record list, a field
// of every kind edited on its page (text, number, real number, choice,
// reference; a city, a media source and a weather record created and
// deleted), each edit found in the saved files and undone in one step;
// all of them redone and saved give the files that the same changes made
// on the records themselves give.
#include "database/code/records/world/city.h"
#include "database/code/records/world/continent.h"
#include "database/code/records/world/currency.h"
#include "database/code/data_item_list.h"
#include "database/code/database.h"
#include "database/code/records/world/injury.h"
#include "database/code/records/world/language.h"
#include "database/code/records/world/media_source.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/world/weather.h"
#include "database/editor/panel_framework/editor_panel.h"
#include "database/editor/panels/tests/page_end_to_end_support.h"
#include "database/editor/record_creation.h"
#include "database/editor/record_deletion.h"
#include "database/editor/screens/editor_screen.h"
#include "database/editor/tests/editor_screen_test_support.h"
#include "database/editor/tests/sample_database_test_support.h"
#include "tqos/properties/event.h"
#include "tqos/system/process.h"
#include "ui/screens/screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Whether the table holds a record whose default text is the name.
bool holds_named(DATABASE& database, int32_t record_type, const char* name)
{
    const DATABASE_TABLE_BASE* table = database.get_table(record_type);
    for (int32_t i = 0; i < table->get_count(); ++i) {
        STRING text;
        // An index that gives no record is passed over, so a gap in the table does not end the
        // search.
        if (const DATABASE_RECORD* record = table->get_record(i)) {
            record->render(text, "");
            if (plain_text(text) == name)
                return true;
        }
    }
    return false;
}

// The records the edits are made on (table indices) and what they become.
struct CHANGES {
    // Index 0, the first record of the table, is what the edits are made on; this holds for the
    // indices down to weather.
    int32_t city = 0;
    int32_t continent = 0;
    int32_t injury = 0;
    int32_t language = 0;
    int32_t currency = 0;
    int32_t source = 0;
    int32_t weather = 0;
    // Table index of the weather the city is given, 0 or 1. It is not the record edited under
    // weather above, though both may be index 0.
    int32_t city_weather = 0;
    int32_t language_nation = 0;
    // Table index of the nation the media source ends up covering; the source itself stores the
    // nation's unique id.
    int32_t covered_nation = 0;
    // This value and the three below are worked out from the loaded sample, so that each differs
    // from what the record holds.
    uint8_t inhabitants = 0;
    uint8_t cause = 0;
    uint8_t media_type = 0;
    uint8_t injury_flags = 0;
};

} // namespace

// Two lambdas make the same changes, one through the pages and one on the records, and share the
// CHANGES by reference. The first fills in the values that depend on the sample and the second
// only reads them, so the pages have to run first; with the order turned round the records would
// be given the zeros of the defaults. A new edit has to be added to both lambdas, or the two sets
// of files no longer match.
TEST(WORLD_PAGES_END_TO_END, edits_of_every_kind_save_undo_in_one_step_and_match_the_records_changed_directly)
{
    CHANGES changes;
    // Returns nothing, as the ASSERT macros need. A failed one leaves only the lambda it stands
    // in, which is also true of the smaller lambdas below.
    const auto through_pages = [&](DATABASE& database, DATABASE_EDITOR& editor, EDITOR_SCREEN* screen,
                                   const SCRATCH_FOLDER& scratch) {

        CITY* city = record_at<CITY>(database, RECORD_TYPE_CITY, changes.city);
        INJURY* injury = record_at<INJURY>(database, RECORD_TYPE_INJURY, changes.injury);
        LANGUAGE* language = record_at<LANGUAGE>(database, RECORD_TYPE_LANGUAGE, changes.language);
        MEDIA_SOURCE* source = record_at<MEDIA_SOURCE>(database, RECORD_TYPE_MEDIA_SOURCE, changes.source);
        ASSERT_NE(city, nullptr);
        ASSERT_NE(injury, nullptr);
        ASSERT_NE(language, nullptr);
        ASSERT_NE(source, nullptr);
        // The references switch between index 0 and index 1, so weather and nations need two
        // records each.
        ASSERT_GE(database.get_table(RECORD_TYPE_WEATHER)->get_count(), 2);
        ASSERT_GE(database.get_table(RECORD_TYPE_NATION)->get_count(), 2);
        // Picks a weather the city does not have yet: 1 when it has record 0, and 0 when it has
        // another or none. An edit that chose the present weather would change nothing, and the
        // saved file could not show that it had worked.
        changes.city_weather = city->get_weather() && city->get_weather()->get_table_index() == 0 ? 1 : 0;
        // The same choice for the language's nation: 1 if it is nation 0 now, otherwise 0.
        changes.language_nation = language->get_nation() && language->get_nation()->get_table_index() == 0 ? 1 : 0;
        // A city at 7 goes to 8 and one at any other value goes to 7, so the choice is a change
        // whatever the sample holds. The cause and the media type follow the same pattern.
        changes.inhabitants = city->get_inhabitants() == 7 ? 8 : 7;
        changes.cause = injury->get_cause() == 9 ? 8 : 9;
        changes.media_type = source->get_media_type() == 5 ? 6 : 5;
        // Needs no comparison with the present value: the scope edit that comes before it in the
        // list clears the area to -1, so covering nation 1 is a change.
        changes.covered_nation = 1;
        // Flips the one bit behind the 'spec' box and keeps the others: 0x05 becomes 0x07, and
        // 0x07 becomes 0x05.
        changes.injury_flags = uint8_t(injury->get_injury_flags() ^ 0x02);

        // A record is opened as the record list opens it.
        const auto open
            = [&](const char* page_id, int32_t index) { return open_record(*screen, code_of(page_id), index); };
        // Opens the record afresh and then finds the detail page inside its record page. Since
        // each edit comes through here or through open, none depends on which page or record the
        // edit before it left on the screen.
        const auto details
            = [&](const char* page_id, int32_t index) { return page_in(open(page_id, index), code_of("dtls")); };
        const auto type = [&](const char* page_id, int32_t index, const char* id, const char* text) {
            tell_page(details(page_id, index), id, code_of("text"), TYPED_VALUE(text));
        };
        // The number sent is the value itself for a plain choice such as the cause, and a table
        // index where the choice is a record.
        const auto choose = [&](const char* page_id, int32_t index, const char* id, int32_t value) {
            tell_page(details(page_id, index), id, code_of("slct"), TYPED_VALUE(value));
        };
        // A new record made by the page, then chosen in the record list.
        const auto create = [&](const char* page_id) {
            // Record 0 is opened only to bring the record page up, since the page is what makes
            // the new record.
            EDITOR_PANEL* page = open(page_id, 0);
            ASSERT_NE(page, nullptr);
            // The result is the new record's table index, negative when none was made; the same
            // index then opens it.
            const int32_t made = page->create_record();
            ASSERT_GE(made, 0);
            open(page_id, made);
        };
        // The record of that name chosen in the record list and deleted.
        const auto remove = [&](const char* page_id, int32_t record_type, const char* name) {
            const DATABASE_TABLE_BASE* table = database.get_table(record_type);
            // Runs from the end of the table, so of several records with the name the one with the
            // highest index is deleted.
            for (int32_t i = table->get_count() - 1; i >= 0; --i) {
                STRING text;
                table->get_record(i)->render(text, "");
                if (plain_text(text) != name)
                    continue;
                // Opening the record makes it the current one, which is what can_delete_record and
                // delete_current_record act on.
                EDITOR_PANEL* page = open(page_id, i);
                ASSERT_NE(page, nullptr);
                ASSERT_TRUE(page->can_delete_record());
                ASSERT_TRUE(page->delete_current_record());
                // Stops after one deletion, before the loop can go on with indices taken from the
                // table as it was.
                return;
            }
            // Reached only when the whole table was searched without a match, for example when the
            // creation before it did not happen.
            FAIL() << "no record named " << name;
        };
        // This lambda and the three below look in the database they are handed, the one read back
        // from the saved files, and not in the one being edited. The table index is the same in
        // both.
        const auto saved_city = [&](DATABASE& saved) { return record_at<CITY>(saved, RECORD_TYPE_CITY, changes.city); };
        const auto saved_injury
            = [&](DATABASE& saved) { return record_at<INJURY>(saved, RECORD_TYPE_INJURY, changes.injury); };
        const auto saved_source
            = [&](DATABASE& saved) { return record_at<MEDIA_SOURCE>(saved, RECORD_TYPE_MEDIA_SOURCE, changes.source); };
        const auto saved_weather
            = [&](DATABASE& saved) { return record_at<WEATHER>(saved, RECORD_TYPE_WEATHER, changes.weather); };

        // Each entry holds a name, the edit and a check on the saved database. The order matters
        // in places: a "New ..." record is made by one entry and deleted by the next, and the
        // media source's scope is set before the nation it covers. Creations are the entries
        // marked UNDO::NONE.
        const std::vector<PAGE_EDIT> edits = {
            { "the city's name, text", [&] { type("ctyp", changes.city, "name", "Port Avalon"); },
                [&](DATABASE& saved) { return plain_text(saved_city(saved)->get_name()) == "Port Avalon"; } },
            { "the city's altitude, a number", [&] { type("ctyp", changes.city, "alti", "-40"); },
                [&](DATABASE& saved) { return int16_t(saved_city(saved)->get_altitude()) == -40; } },
            { "the city's latitude, a real number", [&] { type("ctyp", changes.city, "lati", "12.25"); },
                [&](DATABASE& saved) { return saved_city(saved)->get_latitude() == 12.25f; } },
            { "the city's inhabitants, a choice",
                [&] { choose("ctyp", changes.city, "inha", changes.inhabitants); },
                [&](DATABASE& saved) { return saved_city(saved)->get_inhabitants() == changes.inhabitants; } },
            { "the city's weather, a reference",
                [&] {
                    CONTAINER* page = details("ctyp", changes.city);
                    // One edit made of two events: the box that says the city has weather is
                    // ticked, then the weather is chosen by its table index.
                    tell_page(page, "wtrv", code_of("valu"), TYPED_VALUE(true));
                    tell_page(page, "swhr", code_of("slct"), TYPED_VALUE(changes.city_weather));
                },
                [&](DATABASE& saved) { return is_record_at(saved_city(saved)->get_weather(), changes.city_weather); } },
            { "a new city", [&] { create("ctyp"); },
                [&](DATABASE& saved) { return holds_named(saved, RECORD_TYPE_CITY, "New City"); }, PAGE_EDIT::UNDO::NONE },
            { "the new city deleted", [&] { remove("ctyp", RECORD_TYPE_CITY, "New City"); },
                [&](DATABASE& saved) { return !holds_named(saved, RECORD_TYPE_CITY, "New City"); } },
            { "the continent's figure, a real number", [&] { type("ctnp", changes.continent, "rgns", "1.5"); },
                [&](DATABASE& saved) {
                    // An exact comparison works here because 1.5, like the 12.25 and 0.25 used
                    // elsewhere in the list, has an exact binary form. A figure such as 0.1 would
                    // not compare equal to its double literal.
                    return record_at<CONTINENT>(saved, RECORD_TYPE_CONTINENT, changes.continent)->get_regional_strength()
                        == 1.5f;
                } },
            { "the injury's sentence name, text", [&] { type("ijyp", changes.injury, "sent", "a torn calf"); },
                [&](DATABASE& saved) { return plain_text(saved_injury(saved)->get_sentence_name()) == "a torn calf"; } },
            { "the injury's minimum days, a number", [&] { type("ijyp", changes.injury, "mind", "-300"); },
                [&](DATABASE& saved) { return saved_injury(saved)->get_minimum_days() == -300; } },
            { "the injury's chance, a real number", [&] { type("ijyp", changes.injury, "chnc", "0.25"); },
                [&](DATABASE& saved) { return saved_injury(saved)->get_chance() == 0.25f; } },
            { "the injury's cause, a choice", [&] { choose("ijyp", changes.injury, "caus", changes.cause); },
                [&](DATABASE& saved) { return saved_injury(saved)->get_cause() == changes.cause; } },
            { "the injury's flag 'spec', a box",
                [&] {
                    // The box is told the state the flipped bit should have: for flags going from
                    // 0x05 to 0x07 it is told true, for 0x07 to 0x05 false. The check compares the
                    // whole set of flags, so a page that disturbed another bit would fail too.
                    tell_page(details("ijyp", changes.injury), "spec", code_of("valu"),
                        TYPED_VALUE((changes.injury_flags & 0x02) != 0));
                },
                [&](DATABASE& saved) { return saved_injury(saved)->get_injury_flags() == changes.injury_flags; } },
            { "the language's influence, a number", [&] { type("lngp", changes.language, "infl", "-12"); },
                [&](DATABASE& saved) {
                    // The influence is kept as a byte, where -12 is stored as 244; the cast turns
                    // it back before the comparison.
                    return int8_t(record_at<LANGUAGE>(saved, RECORD_TYPE_LANGUAGE, changes.language)->get_influence()) == -12;
                } },
            { "the language's nation, a reference",
                [&] {
                    CONTAINER* page = details("lngp", changes.language);
                    // Tick first and choice second, as for the city's weather, with the nation's
                    // table index as the value.
                    tell_page(page, "ntvl", code_of("valu"), TYPED_VALUE(true));
                    tell_page(page, "nati", code_of("slct"), TYPED_VALUE(changes.language_nation));
                },
                [&](DATABASE& saved) {
                    return is_record_at(record_at<LANGUAGE>(saved, RECORD_TYPE_LANGUAGE, changes.language)->get_nation(),
                        changes.language_nation);
                } },
            { "the currency's exchange rate, a real number", [&] { type("curp", changes.currency, "exra", "1.5"); },
                [&](DATABASE& saved) {
                    return record_at<CURRENCY_RECORD>(saved, RECORD_TYPE_CURRENCY, changes.currency)->get_exchange_rate()
                        == 1.5f;
                } },
            { "the currency's symbol, text", [&] { type("curp", changes.currency, "symb", "AV$"); },
                [&](DATABASE& saved) {
                    return plain_text(record_at<CURRENCY_RECORD>(saved, RECORD_TYPE_CURRENCY, changes.currency)->get_symbol())
                        == "AV$";
                } },
            { "the media source's web address, text", [&] { type("mdap", changes.source, "url ", "www.avalon.example"); },
                [&](DATABASE& saved) { return plain_text(saved_source(saved)->get_url()) == "www.avalon.example"; } },
            { "the media source's type, a choice", [&] { choose("mdap", changes.source, "type", changes.media_type); },
                [&](DATABASE& saved) { return saved_source(saved)->get_media_type() == changes.media_type; } },
            { "the media source's scope, a choice that clears what it covered",
                [&] { choose("mdap", changes.source, "scop", 4); },
                [&](DATABASE& saved) { return saved_source(saved)->get_scope() == 4 && saved_source(saved)->get_area() == -1; } },
            { "the nation the media source covers, a reference",
                [&] {
                    CONTAINER* page = details("mdap", changes.source);
                    // The entry before has set the scope to 4, under which the area is a nation's
                    // id, and has emptied the area. The tick and the choice then fill it again.
                    tell_page(page, "aerv", code_of("valu"), TYPED_VALUE(true));
                    tell_page(page, "sara", code_of("slct"), TYPED_VALUE(changes.covered_nation));
                },
                [&](DATABASE& saved) {
                    const auto* nation = record_at<NATION>(saved, RECORD_TYPE_NATION, changes.covered_nation);
                    // The page was given a table index but the source stores a unique id, so the
                    // nation is looked up in the saved database and its id compared.
                    return saved_source(saved)->get_area() == nation->get_unique_id();
                } },
            { "a new media source", [&] { create("mdap"); },
                [&](DATABASE& saved) { return holds_named(saved, RECORD_TYPE_MEDIA_SOURCE, "New Media Source"); },
                PAGE_EDIT::UNDO::NONE },
            { "the new media source deleted", [&] { remove("mdap", RECORD_TYPE_MEDIA_SOURCE, "New Media Source"); },
                [&](DATABASE& saved) { return !holds_named(saved, RECORD_TYPE_MEDIA_SOURCE, "New Media Source"); } },
            { "the weather's name, text", [&] { type("wthp", changes.weather, "name", "Atlantic"); },
                [&](DATABASE& saved) { return plain_text(saved_weather(saved)->get_name()) == "Atlantic"; } },
            { "autumn's calm, a number in the season picked in the page menu",
                [&] {
                    // The weather page has to be on the screen before its season menu can be used.
                    open("wthp", changes.weather);
                    EVENT autumn(code_of("SUBO"), 0);
                    // 2 is the menu item's id and autumn's index, with spring as 0 and summer as
                    // 1.
                    autumn.set(code_of("id  "), TYPED_VALUE(uint32_t(2)));
                    autumn.set(code_of("pase"), TYPED_VALUE(code_of("wthp")));
                    // Sent to the screen, not to the page, so the way from the menu pick through
                    // the screen to the page is covered as well.
                    screen->handle_message(autumn.get_id(), autumn);
                    // This opens the same record once more before it types, so the season picked
                    // has to outlast the reopening. If the page fell back to spring, the 50 would
                    // land in season 0 and the check on season 2 would miss it.
                    type("wthp", changes.weather, "calm", "50");
                },
                [&](DATABASE& saved) {
                    return saved_weather(saved)->get_season(2)->calm == 50
                        && saved_weather(saved)->get_season(0)->calm
                        == record_at<WEATHER>(database, RECORD_TYPE_WEATHER, changes.weather)->get_season(0)->calm;
                } },
            { "a new weather record", [&] { create("wthp"); },
                [&](DATABASE& saved) { return holds_named(saved, RECORD_TYPE_WEATHER, "New Weather"); }, PAGE_EDIT::UNDO::NONE },
            { "the new weather record deleted", [&] { remove("wthp", RECORD_TYPE_WEATHER, "New Weather"); },
                [&](DATABASE& saved) { return !holds_named(saved, RECORD_TYPE_WEATHER, "New Weather"); } },
        };
        // The edits hold references to this lambda's own locals, such as details and choose, so
        // they have to be run before it returns.
        check_page_edits(edits, editor, database, scratch);
    };

    // The same changes on the records themselves, in a fresh load of the
    // sample. Records are made and deleted through the database editor, as
    // the pages make and delete them, so that the ids they take are the
    // same; everything else is written into the records.
    const auto on_records = [&](EDITOR_WORLD& world, DATABASE& database) {
        CITY* city = record_at<CITY>(database, RECORD_TYPE_CITY, changes.city);
        city->set_name(STRING("Port Avalon"));
        // The setter takes an unsigned number: -40 goes in as 65496, the same sixteen bits the
        // page's check reads back as -40.
        city->set_altitude(uint16_t(int16_t(-40)));
        city->set_latitude(12.25f);
        city->set_inhabitants(changes.inhabitants);
        // Here the reference is set with the record itself, found by the index that the page was
        // given as its choice.
        city->set_weather(record_at<WEATHER>(database, RECORD_TYPE_WEATHER, changes.city_weather));
        // Creations and deletions come in the same sequence as in the list of edits: city, media
        // source, weather. The record is deleted by the index it reports, with no search by name.
        CITY* new_city = create_city(world.editor);
        ASSERT_NE(new_city, nullptr);
        ASSERT_TRUE(delete_city(world.editor, new_city->get_table_index()));
        record_at<CONTINENT>(database, RECORD_TYPE_CONTINENT, changes.continent)->set_regional_strength(1.5f);
        INJURY* injury = record_at<INJURY>(database, RECORD_TYPE_INJURY, changes.injury);
        injury->set_sentence_name(STRING("a torn calf"));
        injury->set_minimum_days(-300);
        injury->set_chance(0.25f);
        injury->set_cause(changes.cause);
        // Writes the complete flags with the bit already flipped, where the page changes the one
        // bit through its box.
        injury->set_injury_flags(changes.injury_flags);
        LANGUAGE* language = record_at<LANGUAGE>(database, RECORD_TYPE_LANGUAGE, changes.language);
        // Stored as the byte 244, which is -12 when read as signed.
        language->set_influence(uint8_t(int8_t(-12)));
        language->set_nation(database.get_table(RECORD_TYPE_NATION)->get_record(changes.language_nation));
        auto* currency = record_at<CURRENCY_RECORD>(database, RECORD_TYPE_CURRENCY, changes.currency);
        currency->set_exchange_rate(1.5f);
        currency->set_symbol(STRING("AV$"));
        MEDIA_SOURCE* source = record_at<MEDIA_SOURCE>(database, RECORD_TYPE_MEDIA_SOURCE, changes.source);
        source->set_url(STRING("www.avalon.example"));
        source->set_media_type(changes.media_type);
        // The scope goes in before the area, as on the page, where choosing a scope clears the
        // area. The nation's id is thus the last thing written.
        source->set_scope(4);
        // Converts the nation's table index into the unique id the source stores.
        source->set_area(database.get_table(RECORD_TYPE_NATION)->get_record(changes.covered_nation)->get_unique_id());
        MEDIA_SOURCE* new_source = create_media_source(world.editor);
        ASSERT_NE(new_source, nullptr);
        ASSERT_TRUE(delete_media_source(world.editor, new_source->get_table_index()));
        WEATHER* weather = record_at<WEATHER>(database, RECORD_TYPE_WEATHER, changes.weather);
        weather->set_name(STRING("Atlantic"));
        // Season 2 is autumn, the one picked in the menu on the pages' side; the other seasons
        // keep the sample's values.
        weather->get_season(2)->calm = 50;
        WEATHER* new_weather = create_weather(world.editor);
        ASSERT_NE(new_weather, nullptr);
        ASSERT_TRUE(delete_weather(world.editor, new_weather->get_table_index()));
    };
    // Both lambdas refer to the changes declared at the top of the test, which live until this
    // call is done.
    check_pages_against_records(through_pages, on_records);
}
