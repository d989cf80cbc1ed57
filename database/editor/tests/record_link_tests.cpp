// Record links on the sample database: the name, the tooltip and the event
// that opens the record's page, and the clickable-label helpers over them.
#include "database/code/records/clubs/club.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/people/person.h"
#include "database/code/records/clubs/stadium.h"
#include "database/code/records/clubs/team.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/records/world/city.h"
#include "database/code/records/world/continent.h"
#include "database/editor/tests/load_save_test_support.h"
#include "database/editor/widgets/record_link.h"
#include "database/editor/widgets/record_link_labels.h"
#include "tqos/properties/event.h"
#include "tqos/text/date.h"
#include "ui/controls/basic_button.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Compares the links made for records of the sample database with text and indexes taken from
// those same records. The fixture loads the sample before a test body runs; the tests then pick
// suitable records with find, build a RECORD_LINK from a table index and a record type, and check
// its name, hint and event. Expected lines come from rendered, so they follow the sample's content
// instead of repeating it. The last test goes through RECORD_LINK_LABEL and reads the result back
// from the label's properties.
class RECORD_LINKS : public testing::Test {
protected:
    RECORD_LINKS()
    {
        // A constructor cannot use the ASSERT macros, since they return from the function. A
        // failed load is therefore reported here and the test body still runs.
        EXPECT_TRUE(world.load_sample());
    }

    // The first record of the table that passes the test.
    template <typename RECORD>
    RECORD* find(int32_t record_type, const std::function<bool(RECORD&)>& test = [](RECORD&) { return true; })
    {
        DATABASE_TABLE_BASE* table = world.database.get_table(record_type);
        // The record type picks the table and RECORD the class; if the two do not belong together
        // every cast fails and the search ends with null.
        for (int32_t i = 0; i < table->get_count(); ++i)
            if (auto* record = dynamic_cast<RECORD*>(table->get_record(i)); record && test(*record))
                return record;
        // Null means that no record passed, so callers check the result before they use it.
        return nullptr;
    }
    static std::vector<std::string> lines_of(const STRING& hint)
    {
        // Splits at each line feed: "a", line feed, "b" gives two lines. The result has at least
        // one element, even for an empty hint, so callers may read the first line without a check.
        std::vector<std::string> lines;
        std::string line;
        for (char16_t unit : hint.view()) {
            if (unit == u'\n') {
                lines.push_back(line);
                line.clear();
                continue;
            }
            // Units outside ASCII become a question mark each, so a character stored as a
            // surrogate pair gives two of them.
            line += unit < 128 ? char(unit) : '?';
        }
        // The last line has no line feed after it and would be lost without this push.
        lines.push_back(line);
        return lines;
    }
    static bool has_line_starting(const std::vector<std::string>& lines, const std::string& start)
    {
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test. An empty start matches every line.
        for (const std::string& line : lines)
            if (line.rfind(start, 0) == 0)
                return true;
        return false;
    }
    // The option is passed on to the record's own render and chooses the form of the text, such as
    // "short" or "nationality".
    static std::string rendered(const STRING_CLIENT& client, const char* option = "")
    {
        STRING text;
        client.render(text, option);
        return plain_text(text);
    }

    // Some cases change records in here. The framework makes a new fixture for each test, so such
    // changes do not reach the other tests.
    LOAD_SAVE_WORLD world;
};

} // namespace

TEST_F(RECORD_LINKS, tooltips_say_what_applies_to_the_record)
{
    // The player needs both a club and a nation, because the expected lines below dereference the
    // two.
    PERSON* player = find<PERSON>(RECORD_TYPE_PERSON,
        [](PERSON& person) { return person.get_club() && !person.is_non_player() && person.get_nation(); });
    PERSON* staff = find<PERSON>(
        RECORD_TYPE_PERSON, [](PERSON& person) { return person.get_club() && person.is_non_player(); });
    PERSON* clubless = find<PERSON>(RECORD_TYPE_PERSON, [](PERSON& person) { return !person.get_club(); });
    STADIUM* ground = find<STADIUM>(RECORD_TYPE_STADIUM, [](STADIUM& stadium) { return stadium.get_city(); });
    // Has to come before the expected lines are put together, as these already read through the
    // pointers.
    ASSERT_TRUE(player && staff && clubless && ground);
    CLUB* club = find<CLUB>(RECORD_TYPE_CLUB, [](CLUB& candidate) { return candidate.get_nation(); });
    TEAM* team = find<TEAM>(RECORD_TYPE_TEAM, [](TEAM& candidate) { return candidate.get_nation() != nullptr; });
    NATION* nation = find<NATION>(RECORD_TYPE_NATION, [](NATION& candidate) { return candidate.get_continent(); });
    CITY* city = find<CITY>(RECORD_TYPE_CITY, [](CITY& candidate) { return candidate.get_nation(); });
    ASSERT_NE(club, nullptr);
    ASSERT_NE(team, nullptr);
    ASSERT_NE(nation, nullptr);
    ASSERT_NE(city, nullptr);

    // One row of the table: prepare brings the record into the wanted state, and the line starts
    // are then looked for in its hint.
    struct CASE {
        const char* what;
        std::function<void()> prepare;
        int32_t record_type;
        DATABASE_RECORD* record;
        std::vector<std::string> wanted; // line starts that must be there
        std::vector<std::string> unwanted;
        size_t lines; // 0: any number
    };
    const std::string club_line = "Club: " + rendered(*player->get_club());
    // A club's and a team's lines: the nation, the division and the manager
    // each where there is one, and nothing else.
    const auto club_lines = [&](const NATION* of_nation, const COMP* division, const PERSON* manager) {
        // The nation is dereferenced without a check; the searches above accept only a club and a
        // team that have one. Division and manager may be null and then add no line.
        std::vector<std::string> wanted { rendered(*of_nation) };
        if (division)
            wanted.push_back(rendered(*division));
        if (manager)
            wanted.push_back("Manager: " + rendered(*manager));
        return wanted;
    };
    // The wanted list leaves out the name line, which is why the rows below expect its size plus
    // one: a club with nation and division but no manager has two wanted lines and three in all.
    const std::vector<std::string> club_wanted
        = club_lines(club->get_nation(), club->get_division(), club->get_manager());
    // For a team a caretaker counts as the manager too, so the expectation must ask with the same
    // flag.
    const std::vector<std::string> team_wanted
        = club_lines(team->get_nation(), team->get_division(), team->get_manager(/*caretakers_allowed=*/true));
    // The expected texts are rendered while this table is built, before any prepare has run, so
    // they must not depend on what prepare changes. The birth dates are therefore rendered from
    // the literal dates. Rows that share a record, such as the three for the player and the two
    // for the stadium, each set the field they test and do not rely on the row before.
    const CASE cases[] = {
        { "a player with a club: a club line, no job line",
            [&] { player->set_date_of_birth(TQ_DATE(TQ_SHORT_DATE(12, 5, 1984, 0))); }, RECORD_TYPE_PERSON, player,
            { rendered(*player, ""), rendered(TQ_DATE(TQ_SHORT_DATE(12, 5, 1984, 0))),
                rendered(*player->get_nation(), "nationality"), club_line },
            { "Job: " }, 0 },
        { "born in 1900: no birth-date line",
            [&] { player->set_date_of_birth(TQ_DATE(TQ_SHORT_DATE(12, 5, 1900, 0))); }, RECORD_TYPE_PERSON, player,
            {}, { rendered(TQ_DATE(TQ_SHORT_DATE(12, 5, 1900, 0))) }, 0 },
        { "the null date: no birth-date line", [&] { player->set_date_of_birth(TQ_DATE()); }, RECORD_TYPE_PERSON,
            player, {}, { rendered(TQ_DATE()) }, 0 },
        { "staff: job and club lines", [] {}, RECORD_TYPE_PERSON, staff, { "Job: ", "Club: " }, {}, 0 },
        { "no club: neither line", [] {}, RECORD_TYPE_PERSON, clubless, {}, { "Job: ", "Club: " }, 0 },
        { "capacity 0: no capacity line", [&] { ground->set_capacity(0); }, RECORD_TYPE_STADIUM, ground,
            { rendered(*ground), rendered(*ground->get_city()) }, { "Capacity: " }, 0 },
        { "capacity 45000", [&] { ground->set_capacity(45000); }, RECORD_TYPE_STADIUM, ground,
            { "Capacity: 45000" }, {}, 0 },
        { "a club: its nation, division and manager", [] {}, RECORD_TYPE_CLUB, club, club_wanted, {},
            club_wanted.size() + 1 },
        { "a full team: its nation, division and manager", [] {}, RECORD_TYPE_TEAM, team, team_wanted, {},
            team_wanted.size() + 1 },
        { "a nation: its continent", [] {}, RECORD_TYPE_NATION, nation,
            { rendered(*nation->get_continent(), "continentality") }, {}, 0 },
        { "a city: its nation", [] {}, RECORD_TYPE_CITY, city, { rendered(*city->get_nation()) }, {}, 2 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // The record is changed before the link is made, so the hint is sure to be built from the
        // prepared state.
        c.prepare();
        RECORD_LINK link(c.record->get_table_index(), c.record_type);
        const std::vector<std::string> lines = lines_of(link.get_hint());
        // Joined only for the failure messages, to show the whole hint beside the line that was
        // missing or unexpected.
        std::string all;
        for (const std::string& line : lines)
            all += line + " | ";
        for (const std::string& start : c.wanted)
            EXPECT_TRUE(has_line_starting(lines, start)) << start << " in " << all;
        for (const std::string& start : c.unwanted)
            EXPECT_FALSE(has_line_starting(lines, start)) << start << " in " << all;
        // The name always comes first.
        EXPECT_EQ(lines[0], rendered(*c.record, ""));
        if (c.lines != 0) {
            EXPECT_EQ(lines.size(), c.lines) << all;
        }
    }
}

TEST_F(RECORD_LINKS, a_link_opens_the_page_of_its_record)
{
    // Two kinds of team are needed, since a team's link leads to its club where it has one and
    // otherwise to its nation.
    TEAM* club_team = find<TEAM>(RECORD_TYPE_TEAM, [](TEAM& team) { return team.get_club() != nullptr; });
    TEAM* national_team = find<TEAM>(
        RECORD_TYPE_TEAM, [](TEAM& team) { return team.get_club() == nullptr && team.get_nation() != nullptr; });
    NATION* nation = find<NATION>(RECORD_TYPE_NATION);
    ASSERT_TRUE(club_team && national_team && nation);
    struct CASE {
        const char* what;
        int32_t record_type;
        int32_t index;
        uint32_t target;
        int32_t selection;
    };
    // For the team rows the selection is the index of the club or nation and not that of the team.
    // The last three rows use fixed indexes, which are expected to come back unchanged as the
    // selection.
    const CASE cases[] = {
        { "a club's team: the club's page", RECORD_TYPE_TEAM, club_team->get_table_index(), four_char_code("clbp"),
            club_team->get_club()->get_table_index() },
        { "a national team: the nation's page", RECORD_TYPE_TEAM, national_team->get_table_index(),
            four_char_code("ntnp"), national_team->get_nation()->get_table_index() },
        { "a nation", RECORD_TYPE_NATION, nation->get_table_index(), four_char_code("ntnp"), nation->get_table_index() },
        { "a person", RECORD_TYPE_PERSON, 3, four_char_code("prsp"), 3 },
        { "a sponsor", RECORD_TYPE_SPONSOR, 1, four_char_code("sprp"), 1 },
        { "a currency", RECORD_TYPE_CURRENCY, 2, four_char_code("curp"), 2 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        RECORD_LINK link(c.index, c.record_type);
        EVENT* event = link.get_hyperlink_event();
        // Ends the test on a null event, as the lines below read through the pointer.
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(event->get_id(), four_char_code("hypr"));
        EXPECT_EQ(event->get(four_char_code("targ")).as_unsigned_long(), c.target);
        EXPECT_EQ(event->get(four_char_code("slct")).as_long(), c.selection);
        EXPECT_EQ(event->get(EVENT::CODE_TARGET).as_unsigned_long(), EVENT::TARGET_SCREEN);
        // Built once: the same event again, whatever is asked.
        EXPECT_EQ(link.get_hyperlink_event(), event);
        EXPECT_EQ(link.make_hyperlink_event(four_char_code("xxxx"), 99), event);
    }
    // A type without a page: no name, no tooltip, an event nothing handles.
    RECORD_LINK unknown(0, RECORD_TYPE_PLAYING_DATA);
    EXPECT_TRUE(unknown.get_name("").is_empty());
    EXPECT_TRUE(unknown.get_hint().is_empty());
    // Even a type without a page gives an event object, here with id 0, so the caller has no null
    // to deal with.
    EXPECT_EQ(unknown.get_hyperlink_event()->get_id(), 0u);
    // An index with no record: no name, but the event is made from it.
    RECORD_LINK beyond(100000, RECORD_TYPE_CLUB);
    EXPECT_TRUE(beyond.get_name("").is_empty());
    EXPECT_TRUE(beyond.get_hint().is_empty());
    // The index is passed on without a lookup: 100000 comes back as the selection. An event is
    // therefore no proof that the record exists; the empty name is what shows that it does not.
    EXPECT_EQ(beyond.get_hyperlink_event()->get(four_char_code("slct")).as_long(), 100000);
}

// A table orders link cells by their sort text; the name must never land in
// the numeric sort key.
TEST_F(RECORD_LINKS, a_label_shows_the_link_and_a_null_record_empties_it)
{
    CLUB* club = find<CLUB>(RECORD_TYPE_CLUB);
    ASSERT_NE(club, nullptr);
    CLICKABLE_LABEL label;
    // Put in before the link is set, so that the check for 7 further down shows set_link left the
    // numeric key alone.
    label.set_property(four_char_code("srto"), TYPED_VALUE(int32_t(7)));
    // The record type is a template argument and must fit the record passed, as it decides which
    // page the label opens.
    EXPECT_TRUE(RECORD_LINK_LABEL::set_link<RECORD_TYPE_CLUB>(&label, club, "short"));
    const std::string name = rendered(*club, "short");
    // The text and the sort text both take the form asked for, here "short", while the first line
    // of the hint keeps the form of the empty option.
    EXPECT_EQ(plain_text(label.get_property_value(four_char_code("text")).as_string()), name);
    EXPECT_EQ(plain_text(label.get_property_value(four_char_code("stxt")).as_string()), name);
    EXPECT_EQ(label.get_property_value(four_char_code("srto")).as_long(), 7);
    EXPECT_EQ(lines_of(label.get_property_value(four_char_code("hint")).as_string())[0], rendered(*club, ""));
    ASSERT_NE(label.get_click_event(), nullptr);
    EXPECT_EQ(label.get_click_event()->get_id(), four_char_code("hypr"));
    EXPECT_EQ(label.get_click_event()->get(four_char_code("targ")).as_unsigned_long(), four_char_code("clbp"));

    // The same label is used again, now with another type and no record. Text, hint and click
    // event of the club must all go, or a reused table cell would still open the earlier record.
    EXPECT_TRUE(RECORD_LINK_LABEL::set_link<RECORD_TYPE_CITY>(&label, nullptr, ""));
    EXPECT_TRUE(label.get_property_value(four_char_code("text")).as_string().is_empty());
    EXPECT_TRUE(label.get_property_value(four_char_code("hint")).as_string().is_empty());
    EXPECT_EQ(label.get_click_event(), nullptr);
    // A null label is accepted as well and still reports success.
    EXPECT_TRUE(RECORD_LINK_LABEL::set_link<RECORD_TYPE_CITY>(nullptr, nullptr, ""));
}
