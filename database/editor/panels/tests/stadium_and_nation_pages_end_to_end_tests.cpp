// The stadium, club stadium and nation statistics, coefficients and
// preferences pages on the sample database, end to end, as the editor
// screen holds them: a stadium, a club and a nation opened from the record
// list, one field of every kind edited on their pages (text, number,
// choice, date, reference, colour, the lists of planned changes, kits,
// coefficients and rival nations), each edit found in the saved files and
// undone in one step; all of them redone and saved give the files that the
// same changes made on the records themselves give. The club's and the
// nation's playing style and kits are on the pages both record pages share.
#include "database/code/records/world/city.h"
#include "database/code/records/clubs/club.h"
#include "database/code/data_item_list.h"
#include "database/code/records/world/language.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/clubs/stadium.h"
#include "database/code/records/clubs/stadium_change.h"
#include "database/code/records/clubs/team.h"
#include "database/editor/panels/clubs/team_container_colours_panel.h"
#include "database/editor/panels/nations/nation_coefficients_panel.h"
#include "database/editor/panels/shared/formation_popup.h"
#include "database/editor/panels/shared/paged_record_panel.h"
#include "database/editor/panels/shared/relationships_panel.h"
#include "database/editor/panels/tests/page_end_to_end_support.h"
#include "database/editor/record_creation.h"
#include "database/editor/screens/editor_screen.h"
#include "database/editor/setters/kit_colour_pairs.h"
#include "database/editor/setters/list_value_setter_list.h"
#include "database/editor/tests/editor_screen_test_support.h"
#include "tqos/properties/colour.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_list.h"
#include "tqos/text/date.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The club's planned change of the type, or null.
STADIUM_CHANGE* planned_change(DATABASE& database, const CLUB& club, uint8_t type)
{
    // A change names a team, not a club, so the search goes from each change to its team and from
    // there to the team's club. The first match in table order wins.
    const DATABASE_TABLE_BASE* changes = database.get_table(RECORD_TYPE_STADIUM_CHANGE);
    for (int32_t i = 0; i < changes->get_count(); ++i) {
        auto* change = dynamic_cast<STADIUM_CHANGE*>(changes->get_record(i));
        // A record that is no STADIUM_CHANGE, or whose team is null or no TEAM, leaves this null
        // and is passed over by the test below.
        const auto* team = change ? dynamic_cast<const TEAM*>(change->get_team()) : nullptr;
        // Clubs are compared by address, so the club has to come from the same database as the
        // table searched. That is why the checks on a saved file pass the club of that saved
        // database and not the one being edited.
        if (team && team->get_club() == &club && change->get_change_type() == type)
            return change;
    }
    return nullptr;
}

// The records the edits are made on, and what they are changed to.
struct CHANGES {
    // Records are kept as table indices and not as pointers, because the same values are used on
    // the edited database, on each saved one and on the fresh load changed directly. A pointer
    // would fit only one of them. -1 stands for not yet picked.
    int32_t stadium = -1;
    int32_t club = -1;
    int32_t nation = -1;
    int32_t capacity = 0;
    uint8_t pitch_type = 0;
    int32_t city = -1;
    int32_t attendance = 0;
    uint16_t club_count = 0;
    uint8_t group_membership = 0;
    uint8_t development = 0;
    int32_t second_language = -1;
    int32_t rival = -1;
    uint8_t attacking = 0;
    uint8_t formation = 0;
    // Counts the default home and away kits too when the club has fewer than two of its own. A
    // club with no kits counts 2, so this becomes 3 and the added kit is looked for at index 2.
    int8_t kits_after_addition = 0;
    COLOUR away_background;
    uint8_t home_style = 0;
    uint8_t nation_tempo = 0;
};

// 10.5 has an exact binary form, so the saved float can be compared with ==. The coefficient edit
// types the same number as the text "10.5", and the two have to be changed together.
constexpr float NEW_COEFFICIENT = 10.5f;
// Counted from 0, so 2 is the third of the five seasons that the test asserts the nation to have.
constexpr int32_t CHANGED_SEASON = 2;
constexpr uint8_t THIRD_SHARE = 30;
const TQ_SHORT_DATE EXPANSION_START(1, 6, 2012, 0);

} // namespace

TEST(STADIUM_AND_NATION_PAGES_END_TO_END, edits_of_every_kind_save_undo_in_one_step_and_match_the_records_changed_directly)
{
    // Shared by both lambdas: through_pages picks the records and values and fills this in,
    // on_records only reads it. The pages therefore have to run first, or the direct changes would
    // look up index -1.
    CHANGES changes;
    const auto through_pages = [&](DATABASE& database, DATABASE_EDITOR& editor, EDITOR_SCREEN* screen,
                                   const SCRATCH_FOLDER& scratch) {

        // The stadium needs a city, since the new city is chosen by comparing with the index of
        // the present one.
        changes.stadium = first_index<STADIUM>(database, RECORD_TYPE_STADIUM, [](STADIUM& s) { return s.get_city(); });
        // The club needs a team of type 0 and no expansion planned yet. An expansion found in the
        // saved file can then only come from the edit.
        changes.club = first_index<CLUB>(database, RECORD_TYPE_CLUB, [&](CLUB& club) {
            return club.find_team_by_type(0) && !planned_change(database, club, STADIUM_CHANGE::CHANGE_EXPANSION);
        });
        // A third language is asked for so that the third share edited below belongs to a language
        // the nation has.
        changes.nation = first_index<NATION>(database, RECORD_TYPE_NATION, [](NATION& n) { return n.get_third_language(); });
        // A failed ASSERT returns from this lambda alone, not from the whole test. Here it stops
        // before a record is looked up by a negative index.
        ASSERT_GE(changes.stadium, 0);
        ASSERT_GE(changes.club, 0);
        ASSERT_GE(changes.nation, 0);
        STADIUM* stadium = record_at<STADIUM>(database, RECORD_TYPE_STADIUM, changes.stadium);
        CLUB* club = record_at<CLUB>(database, RECORD_TYPE_CLUB, changes.club);
        NATION* nation = record_at<NATION>(database, RECORD_TYPE_NATION, changes.nation);
        // Keeps CHANGED_SEASON, index 2, inside the list.
        ASSERT_EQ(nation->uefa_coefficients.get_count(), 5);
        // Lies above both present figures, so it differs from the old capacity and does not fall
        // below the seats. A capacity of 20000 with 18000 seats gives 21000.
        changes.capacity = std::max(stadium->get_capacity(), stadium->get_seating_capacity()) + 1000;
        // Like the other values picked here with a second choice, this differs from what the
        // record holds: 2 in general, 1 when it is 2 already. An edit to the value already there
        // could pass its check without changing anything.
        changes.pitch_type = stadium->get_pitch_type() == 2 ? 1 : 2;
        // Index 0, or 1 when the stadium's city is the one at 0, so the sample has to hold at
        // least two cities.
        changes.city = stadium->get_city()->get_table_index() == 0 ? 1 : 0;
        // An average the page keeps beside the club's maximum.
        const int32_t highest_average = CLUB::highest_average_attendance(club->maximum_attendance);
        changes.attendance = club->average_attendance == highest_average ? highest_average - 1 : highest_average;
        changes.club_count = uint16_t(nation->club_count + 5);
        // 2 is the value of a ticked box and 1 of a cleared one: the edit below sends true exactly
        // when this is 2.
        changes.group_membership = nation->get_group_membership() == 2 ? 1 : 2;
        // Stays within 1 to 3 and differs from the present state: 0 gives 1, 1 gives 2, 2 gives 3,
        // and 3 wraps round to 1.
        changes.development = uint8_t(nation->development_state % 3 + 1);
        // The nation's own first language is taken, as its index is certain to exist in the
        // language table.
        changes.second_language = nation->get_first_language()->get_table_index();
        changes.rival = first_index<NATION>(database, RECORD_TYPE_NATION, [&](NATION& n) { return &n != nation; });
        changes.attacking = club->attacking == 12 ? 13 : 12;
        // The next formation in order. The last one, FORMATION_COUNT - 1, wraps round to 0, so the
        // index stays valid.
        changes.formation = uint8_t((club->preferred_formation + 1) % FORMATION_COUNT);
        // A club with fewer than two kits shows the default home and away
        // kits, which join its list with the kit added.
        changes.kits_after_addition = int8_t(club->get_kit_count(/*at_least_two=*/true) + 1);
        COLOUR away_background;
        // Asked of the club and not read from colour_pairs, because a club with fewer than two
        // kits has no entry at index 1 of its list.
        club->get_kit_second_colour(away_background, 1, /*for_match=*/false);
        const COLOUR violet(0xFF8A2BE2u);
        // Colours are compared by stream word, the same measure as the check on the saved file. If
        // the kit is violet by that measure already, the other colour is used so that the edit
        // still makes a difference.
        changes.away_background
            = away_background.to_stream_word() == violet.to_stream_word() ? COLOUR(0xFF2E8B57u) : violet;
        changes.home_style = club->get_kit_style(0, /*for_match=*/false) == 3 ? 4 : 3;
        changes.nation_tempo = nation->tempo == 10 ? 11 : 10;

        // A record opened from the record list, on the page of its record
        // page that the edit is made on.
        const auto open = [&](uint32_t page_id, int32_t index, uint32_t shown = PAGED_RECORD_PANEL::DETAIL_PAGE) {
            // The page is opened when an edit runs, not when the list of edits is built, since
            // each edit calls these helpers inside its own lambda.
            return open_record_page(*screen, page_id, index, shown);
        };
        const auto stadium_page = [&] { return open(code_of("stmp"), changes.stadium); };
        const auto club_stadium_page = [&] { return open(code_of("clbp"), changes.club, code_of("cstd")); };
        const auto nation_page = [&](const char* page) { return open(code_of("ntnp"), changes.nation, code_of(page)); };
        // The saved_ helpers look the record up again by index in the database they are given, so
        // that a check reads what was loaded from the files and not the edited record.
        const auto saved_stadium
            = [&](DATABASE& saved) { return record_at<STADIUM>(saved, RECORD_TYPE_STADIUM, changes.stadium); };
        const auto saved_club = [&](DATABASE& saved) { return record_at<CLUB>(saved, RECORD_TYPE_CLUB, changes.club); };
        const auto saved_nation
            = [&](DATABASE& saved) { return record_at<NATION>(saved, RECORD_TYPE_NATION, changes.nation); };
        const auto kits_page = [&] { return open(code_of("clbp"), changes.club, code_of("tccl")); };
        // The kit's style or colour as a fresh load holds it; a kit beyond
        // the list is none.
        const auto saved_kit = [&](DATABASE& saved, int8_t kit, DB_COLOUR_PAIR& out) {
            // The list itself is read here, not the club's kit getters, which would answer with a
            // default kit where the file holds none.
            const CLUB* saved_one = saved_club(saved);
            // Returns before out is written. The checks test this result first and join it with
            // &&, so they do not judge a kit that was not found.
            if (kit >= saved_one->colour_pairs.get_count())
                return false;
            out = saved_one->colour_pairs.get(kit);
            return true;
        };

        // Each entry has a name, the edit made through a page, and a check on a database loaded
        // from the saved files. The start date is looked for on the expansion planned by the entry
        // before it, so those two have to keep their order.
        const std::vector<PAGE_EDIT> edits = {
            { "the stadium's name, text",
                [&] { tell_page(stadium_page(), "name", code_of("text"), TYPED_VALUE("Harbour Park")); },
                [&](DATABASE& saved) { return plain_text(saved_stadium(saved)->get_name()) == "Harbour Park"; } },
            { "the stadium's capacity, a number",
                [&] { tell_page(stadium_page(), "capc", code_of("text"), TYPED_VALUE(STRING(changes.capacity))); },
                [&](DATABASE& saved) { return saved_stadium(saved)->get_capacity() == changes.capacity; } },
            { "the stadium's pitch, a choice",
                [&] { tell_page(stadium_page(), "type", code_of("slct"), TYPED_VALUE(int32_t(changes.pitch_type))); },
                [&](DATABASE& saved) { return saved_stadium(saved)->get_pitch_type() == changes.pitch_type; } },
            { "the stadium's city, a reference",
                [&] { tell_page(stadium_page(), "stcy", code_of("slct"), TYPED_VALUE(changes.city)); },
                [&](DATABASE& saved) { return is_record_at(saved_stadium(saved)->get_city(), changes.city); } },
            { "the club's average attendance, a number",
                [&] { tell_page(club_stadium_page(), "avga", code_of("text"), TYPED_VALUE(STRING(changes.attendance))); },
                [&](DATABASE& saved) { return saved_club(saved)->average_attendance == changes.attendance; } },
            { "an expansion planned for the club, a list",
                [&] { tell_page(club_stadium_page(), "nwcv", code_of("valu"), TYPED_VALUE(true)); },
                [&](DATABASE& saved) {
                    // Enough to prove the edit, because the club was picked for having no
                    // expansion planned.
                    return planned_change(saved, *saved_club(saved), STADIUM_CHANGE::CHANGE_EXPANSION) != nullptr;
                } },
            { "the expansion's start, a date",
                [&] { give_date(club_stadium_page(), "exsd", TQ_DATE(EXPANSION_START)); },
                [&](DATABASE& saved) {
                    const STADIUM_CHANGE* change
                        = planned_change(saved, *saved_club(saved), STADIUM_CHANGE::CHANGE_EXPANSION);
                    // Only the year and the day of the year are compared. A missing change fails
                    // the check instead of being dereferenced.
                    return change && change->get_start_date().get_year() == EXPANSION_START.get_year()
                        && change->get_start_date().get_day_of_year() == EXPANSION_START.get_day_of_year();
                } },
            { "the nation's club count, a number",
                [&] {
                    // Number fields are told of their new value as text, as when it is typed, so
                    // the count is turned into a STRING first.
                    tell_page(nation_page("nsta"), "clbs", code_of("text"), TYPED_VALUE(STRING(int32_t(changes.club_count))));
                },
                [&](DATABASE& saved) { return saved_nation(saved)->club_count == changes.club_count; } },
            { "the nation's group membership, a check box",
                [&] { tell_page(nation_page("nsta"), "grpm", code_of("valu"), TYPED_VALUE(changes.group_membership == 2)); },
                [&](DATABASE& saved) { return saved_nation(saved)->get_group_membership() == changes.group_membership; } },
            { "the nation's development state, a choice",
                [&] { tell_page(nation_page("nsta"), "devl", code_of("slct"), TYPED_VALUE(int32_t(changes.development))); },
                [&](DATABASE& saved) { return saved_nation(saved)->development_state == changes.development; } },
            { "the nation's second language, a reference",
                [&] { tell_page(nation_page("nsta"), "stsl", code_of("slct"), TYPED_VALUE(changes.second_language)); },
                [&](DATABASE& saved) {
                    // The language is compared by index, since the saved database has records of
                    // its own. The level is checked as well: choosing a second language on the
                    // page also has to set it to 100, though the edit sends only the language.
                    const LANGUAGE* second = saved_nation(saved)->get_second_language();
                    return second && second->get_table_index() == changes.second_language
                        && saved_nation(saved)->get_second_language_level() == 100;
                } },
            { "the nation's third share, a number",
                [&] {
                    tell_page(nation_page("nsta"), "thip", code_of("text"), TYPED_VALUE(STRING(int32_t(THIRD_SHARE))));
                },
                [&](DATABASE& saved) { return saved_nation(saved)->get_third_language_level() == THIRD_SHARE; } },
            { "a season's coefficient, a list",
                [&] {
                    // The coefficients are edited in a list, so the page is sent the event itself
                    // with two values: the index of the season and the text typed for it.
                    CONTAINER* page = nation_page("ncoe");
                    // Leaves only this edit's lambda, so a page that did not open is reported here
                    // and not dereferenced.
                    ASSERT_NE(page, nullptr);
                    EVENT edited(NATION_COEFFICIENTS_PANEL::COEFFICIENT_CHANGED, 0);
                    edited.set(code_of("indx"), TYPED_VALUE(int8_t(CHANGED_SEASON)));
                    edited.set(code_of("text"), TYPED_VALUE("10.5"));
                    page->handle_message(edited.get_id(), edited);
                },
                [&](DATABASE& saved) {
                    return saved_nation(saved)->uefa_coefficients.get(uint8_t(CHANGED_SEASON)) == NEW_COEFFICIENT;
                } },
            { "a rival nation added, a list",
                [&] {
                    CONTAINER* preferences = nation_page("npre");
                    ASSERT_NE(preferences, nullptr);
                    // The list of rivals is a panel inside the preferences page, so it is searched
                    // for among the page's descendants.
                    auto* rivals = dynamic_cast<RELATIONSHIPS_PANEL*>(preferences->find_descendant(code_of("nprn"), false));
                    ASSERT_NE(rivals, nullptr);
                    // The picked index is handed straight to the panel, in place of the answer of
                    // a picker dialog.
                    ASSERT_TRUE(rivals->add_entries({ changes.rival }));
                },
                [&](DATABASE& saved) { return saved_nation(saved)->get_relationship_count() == 1; } },
            { "the club's attacking style, a number",
                [&] {
                    // The club and the nation open this page under the same code, "tcap"; only the
                    // record page around it differs.
                    tell_page(open(code_of("clbp"), changes.club, code_of("tcap")), "attk", code_of("text"),
                        TYPED_VALUE(STRING(int32_t(changes.attacking))));
                },
                [&](DATABASE& saved) { return saved_club(saved)->attacking == changes.attacking; } },
            { "the club's preferred formation, a choice",
                [&] {
                    tell_page(open(code_of("clbp"), changes.club, code_of("tcap")), "prfo", code_of("slct"),
                        TYPED_VALUE(int32_t(changes.formation)));
                },
                [&](DATABASE& saved) { return saved_club(saved)->preferred_formation == changes.formation; } },
            { "a kit added to the club, a list",
                [&] { tell_page(kits_page(), "add ", code_of("valu"), TYPED_VALUE(true)); },
                [&](DATABASE& saved) {
                    // The new kit has to be the last in the list, with black foreground and
                    // outline, a white background and style 0. Checking the count as well shows
                    // that the default kits were stored with it and that just one was added.
                    DB_COLOUR_PAIR added;
                    return saved_club(saved)->colour_pairs.get_count() == changes.kits_after_addition
                        && saved_kit(saved, int8_t(changes.kits_after_addition - 1), added)
                        && added.foreground_colour.to_stream_word() == COLOUR(0xFF000000u).to_stream_word()
                        && added.background_colour.to_stream_word() == COLOUR(0xFFFFFFFFu).to_stream_word()
                        && added.outline_colour.to_stream_word() == COLOUR(0xFF000000u).to_stream_word()
                        && added.kit_style == 0;
                } },
            { "the away kit's background, a colour",
                [&] {
                    // A colour takes two steps on the same page: the press says which kit and
                    // which of its colours, then the chosen colour arrives without either. The
                    // page has to remember the press in between, so it is opened once and kept in
                    // a variable.
                    CONTAINER* page = kits_page();
                    ASSERT_NE(page, nullptr);
                    EVENT pressed(TEAM_CONTAINER_COLOURS_PANEL::COLOUR_PRESSED, 0);
                    // Kit 1 is the away kit and kit 0 the home kit, here and in the style edit
                    // below.
                    pressed.set(code_of("indx"), TYPED_VALUE(int8_t(1)));
                    pressed.set(code_of("type"), TYPED_VALUE(code_of("back")));
                    page->handle_message(pressed.get_id(), pressed);
                    choose_colour(page, TEAM_CONTAINER_COLOURS_PANEL::COLOUR_CHOSEN, changes.away_background);
                },
                [&](DATABASE& saved) {
                    // The files keep five bits of each channel.
                    DB_COLOUR_PAIR away;
                    // Both sides are reduced to stream words, because the full colour asked for
                    // would not come back from five bits a channel.
                    return saved_kit(saved, 1, away)
                        && away.background_colour.to_stream_word() == changes.away_background.to_stream_word();
                } },
            { "the home kit's style, a choice",
                [&] {
                    CONTAINER* page = kits_page();
                    ASSERT_NE(page, nullptr);
                    // A style comes in a single event that names both the kit and the style, so
                    // nothing has to be remembered between two events as for a colour.
                    EVENT chosen(TEAM_CONTAINER_COLOURS_PANEL::STYLE_CHOSEN, 0);
                    chosen.set(code_of("indx"), TYPED_VALUE(int8_t(0)));
                    chosen.set(code_of("slct"), TYPED_VALUE(int8_t(changes.home_style)));
                    page->handle_message(chosen.get_id(), chosen);
                },
                [&](DATABASE& saved) {
                    DB_COLOUR_PAIR home;
                    return saved_kit(saved, 0, home) && home.kit_style == changes.home_style;
                } },
            { "the nation's tempo, a number",
                [&] {
                    tell_page(nation_page("tcap"), "temp", code_of("text"),
                        TYPED_VALUE(STRING(int32_t(changes.nation_tempo))));
                },
                [&](DATABASE& saved) { return saved_nation(saved)->tempo == changes.nation_tempo; } },
        };
        // The check on the rival expects exactly one relationship in the saved file, which proves
        // the edit only if the nation starts with none. It has to be tested before the edits run.
        ASSERT_EQ(nation->get_relationship_count(), 0);
        check_page_edits(edits, editor, database, scratch);
    };

    // The same changes on the records themselves, in a fresh load of the
    // sample. The planned expansion and the rival are made through the
    // database editor, as the pages make them, so that the ids they take
    // are the same; everything else is written into the records.
    const auto on_records = [&](EDITOR_WORLD& world, DATABASE& database) {
        // The indices found in the first load point to the same records here, because both loads
        // come from the same sample.
        STADIUM* stadium = record_at<STADIUM>(database, RECORD_TYPE_STADIUM, changes.stadium);
        CLUB* club = record_at<CLUB>(database, RECORD_TYPE_CLUB, changes.club);
        NATION* nation = record_at<NATION>(database, RECORD_TYPE_NATION, changes.nation);
        stadium->set_name(STRING("Harbour Park"));
        stadium->set_capacity(changes.capacity);
        stadium->set_pitch_type(changes.pitch_type);
        stadium->set_city(record_at<CITY>(database, RECORD_TYPE_CITY, changes.city));
        club->average_attendance = changes.attendance;
        // The database editor finds a place and an id for the new change; the start date is then
        // written into the record it returns.
        STADIUM_CHANGE* expansion
            = create_planned_stadium_change(world.editor, *club, STADIUM_CHANGE::CHANGE_EXPANSION, 0);
        ASSERT_NE(expansion, nullptr);
        expansion->set_start_date(EXPANSION_START);
        nation->club_count = changes.club_count;
        nation->set_group_membership(changes.group_membership);
        nation->development_state = changes.development;
        // Languages are counted from 0, so element 1 is the second and element 2 the third.
        nation->languages.element(1).language.set(
            database.get_table(RECORD_TYPE_LANGUAGE)->get_record(changes.second_language));
        // The page sets this level itself when a second language is chosen, so the direct change
        // has to write it too or the files would differ.
        nation->languages.element(1).level = 100;
        nation->languages.element(2).level = THIRD_SHARE;
        // The value comes first and the index second, as in the colour_pairs.set calls below.
        nation->uefa_coefficients.set(NEW_COEFFICIENT, uint8_t(CHANGED_SEASON));
        TYPED_LIST rival;
        // Kind 6 with target kind 2 is a rival nation, the same pair the relationships page uses
        // for "rival_nation". The level is the page's own constant, so both ways store the same
        // one.
        make_relationship_data(rival, -1, database.get_table(RECORD_TYPE_NATION)->get_record(changes.rival), 6, 2,
            RELATIONSHIPS_PANEL::NEW_LEVEL);
        TYPED_VALUE rival_value(rival);
        ASSERT_TRUE(set_container_relationship(world.editor, nation, &rival_value, false));
        club->attacking = changes.attacking;
        club->preferred_formation = changes.formation;
        // The default home and away kits join the list before the new kit.
        ASSERT_TRUE(ensure_two_colour_pairs(club));
        // The style is left as the constructor sets it; the kit added through the page is expected
        // to have style 0.
        DB_COLOUR_PAIR added;
        added.foreground_colour = COLOUR(0xFF000000u);
        added.background_colour = COLOUR(0xFFFFFFFFu);
        added.outline_colour = COLOUR(0xFF000000u);
        club->colour_pairs.add(added);
        // This is a copy, so the changed pair has to be put back with set, or the club's list
        // would keep the old colour. The home kit is changed in the same way.
        DB_COLOUR_PAIR away = club->colour_pairs.get(1);
        away.background_colour = changes.away_background;
        club->colour_pairs.set(away, 1);
        DB_COLOUR_PAIR home = club->colour_pairs.get(0);
        home.kit_style = changes.home_style;
        club->colour_pairs.set(home, 0);
        nation->tempo = changes.nation_tempo;
    };
    // The pages are passed first and the direct changes second, and the changes captured by
    // reference carry the picked indices and values from one to the other.
    check_pages_against_records(through_pages, on_records);
}
